/*
 * Turns the type registry into a reference document. RegistryToJson walks the types in name order
 * and builds one JSON tree; RegistryToText renders that same tree as indented lines, so the text
 * can only show what the JSON holds. The keys "base", "abstract" and "raisesLater" are left out
 * where they do not apply, and the text side tests for them before reading.
 */
#include "engine/data/registry_dump.h"

#include "engine/data/codec.h"
#include "engine/data/type_registry.h"

namespace engine {

namespace {

const char* KindName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Component:
            return "component";
        case TypeKind::Asset:
            return "asset";
        case TypeKind::Record:
            return "record";
    }
    return "?";
}

}  // namespace

nlohmann::json RegistryToJson() {
    nlohmann::json types = nlohmann::json::array();
    for (const TypeInfo* t : TypeRegistry::Get().All()) {
        // Stays null for a type without a default instance, such as an abstract one; its fields
        // then get a null default.
        nlohmann::json defaults;
        if (t->withDefaultInstance)
            t->withDefaultInstance([&](void* self) { defaults = WriteFields(*t, self); });
        nlohmann::json fields = nlohmann::json::array();
        // t->fields includes the inherited fields, base first, so they appear again under each
        // derived type.
        for (const FieldInfo* f : t->fields)
            fields.push_back(
                {{"name", f->name},
                 {"type", f->typeName()},
                 {"default", defaults.is_object() ? defaults[f->name] : nlohmann::json()}});
        nlohmann::json handlers = nlohmann::json::array();
        for (const HandlerInfo* h : t->handlers) {
            nlohmann::json handler = {
                {"name", h->name},
                {"arg", h->argType.empty() ? nlohmann::json() : nlohmann::json(h->argType)}};
            // Null: may raise any signal of the component's fields.
            handler["raises"] = h->raises ? nlohmann::json(*h->raises) : nlohmann::json();
            if (!h->raisesLater.empty()) handler["raisesLater"] = h->raisesLater;
            handlers.push_back(handler);
        }
        nlohmann::json entry = {{"name", t->name},
                                {"kind", KindName(t->kind)},
                                {"fields", fields},
                                {"handlers", handlers}};
        if (t->base) entry["base"] = t->base->name;
        if (t->abstract) entry["abstract"] = true;
        types.push_back(entry);
    }
    return {{"types", types}};
}

std::string RegistryToText() {
    std::string out;
    // On a const json, operator[] cannot add a missing key, so optional keys need the contains
    // checks below.
    const nlohmann::json dump = RegistryToJson();
    for (const auto& t : dump["types"]) {
        out += t["name"].get<std::string>() + " (" + t["kind"].get<std::string>();
        if (t.contains("base")) out += ", derives from " + t["base"].get<std::string>();
        if (t.contains("abstract")) out += ", abstract";
        out += ")\n";
        // dump() writes the default as JSON: a string keeps its quotes and an absent default reads
        // null.
        for (const auto& f : t["fields"])
            out += "    " + f["name"].get<std::string>() + ": " + f["type"].get<std::string>() +
                   " = " + f["default"].dump() + "\n";
        for (const auto& h : t["handlers"]) {
            out += "    handler " + h["name"].get<std::string>() + "(" +
                   (h["arg"].is_null() ? std::string() : h["arg"].get<std::string>()) + ")";
            auto names = [](const nlohmann::json& list) {
                std::string text;
                for (const auto& n : list)
                    text += (text.empty() ? "" : ", ") + n.get<std::string>();
                return text;
            };
            if (h["raises"].is_array() && !h["raises"].empty())
                out += ", raises " + names(h["raises"]);
            if (h.contains("raisesLater")) out += ", raises later " + names(h["raisesLater"]);
            out += "\n";
        }
    }
    return out;
}

}  // namespace engine

/*
 * Converts between JSON values and the fields of registered types. ReadFields finds each key in
 * the type's registration and calls that field's reader, and the codecs here do the work for
 * numbers, rotations and object references; WriteFields goes the other way. Readers report a bad
 * value through the LoadContext and leave the target as it was, so one load can report many
 * problems.
 */
#include "engine/data/codec.h"

#include <limits>

namespace engine {

// The names carry their article because they end messages such as "expected a number, found a
// list".
std::string JsonKindName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

std::optional<int> IntValue(const json& j) {
    // Numbers above the largest signed 64-bit value are stored unsigned; read as signed they
    // would wrap to negative numbers.
    if (j.is_number_unsigned()) {
        // 2147483647 passes and 2147483648 gives nullopt. This branch must come first, because
        // is_number_integer is also true for unsigned numbers.
        auto v = j.get<unsigned long long>();
        if (v <= unsigned(std::numeric_limits<int>::max())) return int(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return int(v);
    }
    return std::nullopt;
}

void Codec<int>::Read(const json& j, int& out, LoadContext& ctx) {
    // Goes by how the number is stored, so 3.0 is refused although its value is whole.
    if (!j.is_number_integer()) {
        ctx.Error("expected a whole number, found " + JsonKindName(j));
    } else if (auto v = IntValue(j)) {
        out = *v;
    } else {
        ctx.Error("whole number out of range");
    }
}

bool ReadFloat(const json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number, found " + JsonKindName(j));
        return false;
    }
    double v = j.get<double>();
    // Checked after narrowing: 1e39 is finite as a double but becomes infinite as a float.
    if (!std::isfinite(float(v))) {
        ctx.Error("number out of range");
        return false;
    }
    out = float(v);
    return true;
}

void Codec<float>::Read(const json& j, float& out, LoadContext& ctx) {
    ReadFloat(j, out, ctx);
}

// All or nothing: out changes only when every element is good. count may be at most 4, the size of
// the buffer, and out must have room for count floats in a row.
bool ReadFloats(const json& j, float* out, size_t count, LoadContext& ctx) {
    if (!j.is_array() || j.size() != count) {
        ctx.Error("expected a list of " + std::to_string(count) + " numbers, found " +
                  JsonKindName(j));
        return false;
    }
    float values[4] = {};
    bool ok = true;
    for (size_t i = 0; i < count && i < 4; ++i) {
        LoadContext::At at(ctx, i);
        // ReadFloat stands left of && so that it still runs after a failure and each bad element
        // gets its own message.
        ok = ReadFloat(j[i], values[i], ctx) && ok;
    }
    if (ok) std::copy(values, values + count, out);
    return ok;
}

void Codec<quat>::Read(const json& j, quat& out, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        vec3 euler;
        if (ReadFloats(j, &euler.x, 3, ctx)) out = EulerDegrees(euler);
    } else if (j.is_array() && j.size() == 4) {
        vec4 q;
        if (!ReadFloats(j, &q.x, 4, ctx)) return;
        // Must precede normalize, which would divide by a length of zero.
        if (glm::length(q) < kEpsilonNormal) {
            ctx.Error("a rotation quaternion may not be zero");
            return;
        }
        // The data has w last, but the constructor takes it first. Any other length is scaled to
        // one: [0, 0, 0, 2] becomes the identity rotation.
        out = glm::normalize(quat(q.w, q.x, q.y, q.z));
    } else {
        ctx.Error("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], found " +
                  JsonKindName(j));
    }
}

// null clears the reference, whereas a path or template that cannot be resolved leaves it
// unchanged. The template form must have "template" as its only key.
void Codec<Ref<Object>>::Read(const json& j, Ref<Object>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = Ref<Object>();
    } else if (j.is_string()) {
        if (Object* o = ctx.ResolveObject(j.get<std::string>())) out = Ref<Object>(o);
    } else if (j.is_object() && j.size() == 1 && j.contains("template") &&
               j["template"].is_string()) {
        LoadContext::At at(ctx, "template");
        if (Object* o = ctx.ResolveTemplate(j["template"].get<std::string>())) out = Ref<Object>(o);
    } else {
        ctx.Error("expected an object path or {\"template\": \"Name\"}, found " + JsonKindName(j));
    }
}

// Writes the forms that Read accepts: null, a template's name, or the object's path.
json Codec<Ref<Object>>::Write(const Ref<Object>& v) {
    Object* o = v.Get();
    if (!o) return nullptr;
    if (o->Template()) return json{{"template", o->Template()->TemplateName()}};
    return o->Path();
}

Component* ReadComponentPath(const json& j, const std::type_info& wanted, LoadContext& ctx,
                             const std::function<bool(Component*)>& isWanted) {
    if (!j.is_string()) {
        ctx.Error("expected \"path:Type\", found " + JsonKindName(j));
        return nullptr;
    }
    std::string text = j.get<std::string>();
    // Splits at the last colon: "Player/Gun:Weapon" gives "Player/Gun" and "Weapon". Without a
    // colon the whole text is the path, and ":Weapon" leaves the path empty, which the code below
    // turns into ".".
    size_t colon = text.rfind(':');
    std::string path = colon == std::string::npos ? text : text.substr(0, colon);
    std::string typeName = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (path.empty()) path = ".";
    Object* o = ctx.ResolveObject(path);
    if (!o) return nullptr;
    const TypeInfo* named = nullptr;
    if (!typeName.empty() && !(named = TypeRegistry::Get().Find(typeName))) {
        ctx.Error("unknown component type '" + typeName + "'");
        return nullptr;
    }
    for (const auto& c : o->Components()) {
        if (named) {
            const TypeInfo* actual = TypeRegistry::Get().Find(c->TypeName());
            // IsA lets a component of a derived type match the type that was named.
            if (!actual || !actual->IsA(*named)) continue;
        }
        if (isWanted(c.get())) return c.get();
        // The first component of the named type settles the matter: if it is not of the wanted
        // kind, the search ends with an error. Without a named type, the loop moves on to the next
        // component.
        if (named) {
            ctx.Error("'" + c->TypeName() + "' on '" + path + "' is not a " +
                      DemangledName(wanted));
            return nullptr;
        }
    }
    ctx.Error("no " + (named ? named->name : DemangledName(wanted)) + " on '" + path + "'");
    return nullptr;
}

void ReadFields(const TypeInfo& type, void* self, const json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object of fields of " + type.name + ", found " + JsonKindName(j));
        return;
    }
    // Goes through the keys in the data, not the type's fields, so a field that is left out keeps
    // its value. An unknown key is reported and the others are still read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::At at(ctx, it.key());
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            ctx.Error("'" + type.name + "' has no field '" + it.key() + "'");
            continue;
        }
        field->read(self, it.value(), ctx);
    }
}

json WriteFields(const TypeInfo& type, const void* self) {
    // Starts as an object so that a type without fields is written as {} and not as null.
    json out = json::object();
    for (const FieldInfo* f : type.fields) out[f->name] = f->write(self);
    return out;
}

// ctx may be null; a missing type then shows only in the null result.
const TypeInfo* RecordType(const std::type_info& type, LoadContext* ctx) {
    const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(type));
    if (!t && ctx) ctx->Error("field type " + DemangledName(type) + " is not registered");
    return t;
}

}  // namespace engine

/*
 * Turns template and scene documents into live objects, components and signal listeners. The first
 * pass creates the tree and queues fields and overrides as pointers into the document, which must
 * stay unchanged until the build ends; the second reads them once the file's scope is filled in,
 * and the third connects the bindings. A nested template runs all its passes inside the first pass
 * of the file that instances it, so its values are in place before that file's overrides change
 * them. Mistakes in the data are reported and the piece at fault is skipped, while going over a
 * build limit abandons the tree.
 */
#include "engine/data/object_builder.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/asset_database.h"
#include "engine/data/codec.h"
#include "engine/data/running_handler.h"
#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

namespace {

// Compared with the number of templates under construction, the outermost included: the 16th in a
// chain still builds, and one more inside it is refused.
constexpr size_t kMaxTemplateDepth = 16;

// Only reports; the caller goes on building with the keys it knows. j must be an object, because
// asking an array's iterator for a key throws, so callers check the kind first.
void CheckKeys(const json& j, std::initializer_list<const char*> allowed, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&](const char* k) { return it.key() == k; });
        if (!known) {
            LoadContext::At at(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "'");
        }
    }
}

// Callers use the result without a null check, so the component's type name has to be registered.
const TypeInfo* TypeOf(const Component& c) {
    return TypeRegistry::Get().Find(c.TypeName());
}

// A handler's argument from the binding's "arg"; nothing when it is missing or wrong (reported).
std::optional<HandlerArg> ReadHandlerArg(const HandlerInfo& handler, const json& j,
                                         LoadContext& ctx) {
    const std::string& argType = handler.argType;
    // Asset handlers are told apart by their predicate, not by argType, which then only names the
    // expected kind in messages.
    if (handler.acceptsAsset) {
        if (!j.is_string()) {
            ctx.Error("the handler takes the name of a " + argType + ", found " + JsonKindName(j));
            return std::nullopt;
        }
        Asset* asset = ReadAssetName<Asset>(j, ctx);
        if (!asset) return std::nullopt;
        if (!handler.acceptsAsset(*asset)) {
            ctx.Error("asset '" + asset->name + "' is a " + asset->KindName() + ", expected a " +
                      argType);
            return std::nullopt;
        }
        return HandlerArg(asset);
    }
    // JSON integers are up to 64 bits wide, so a whole number can still fail to fit. 3.0 is not an
    // integer in JSON terms and ends at the mismatch message below, while a float handler takes
    // both 3 and 3.5.
    if (argType == "int" && j.is_number_integer()) {
        if (auto v = IntValue(j)) return HandlerArg(*v);
        ctx.Error("whole number out of range");
        return std::nullopt;
    }
    if (argType == "float" && j.is_number()) {
        float v = 0.f;
        if (ReadFloat(j, v, ctx)) return HandlerArg(v);
        return std::nullopt;
    }
    if (argType == "bool" && j.is_boolean()) return HandlerArg(j.get<bool>());
    if (argType == "string" && j.is_string()) return HandlerArg(j.get<std::string>());
    if (argType == "vec2") {
        vec2 v;
        if (ReadFloats(j, &v.x, 2, ctx)) return HandlerArg(v);
        return std::nullopt;
    }
    if (argType == "vec3") {
        vec3 v;
        if (ReadFloats(j, &v.x, 3, ctx)) return HandlerArg(v);
        return std::nullopt;
    }
    // Reached when the JSON kind does not suit argType, such as true for an int. The branches
    // above that return nothing leave the report to the reader they called, or have made it
    // themselves.
    ctx.Error("the handler takes " +
              (argType.empty() ? std::string("no argument") : "a " + argType) + ", found " +
              JsonKindName(j));
    return std::nullopt;
}

// Values in j, counting stopped once past limit.
size_t CountValues(const json& j, size_t limit) {
    size_t count = 0;
    // An explicit stack avoids recursion on nested data. Containers count as well as their
    // contents, but keys do not: {"a": [1, 2]} is 4 values. With a limit of 2 the loop ends at 3,
    // enough to show that the limit is passed.
    std::vector<const json*> pending{&j};
    while (!pending.empty() && count <= limit) {
        const json* v = pending.back();
        pending.pop_back();
        ++count;
        if (v->is_structured())
            for (const json& child : *v) pending.push_back(&child);
    }
    return count;
}

}  // namespace

// The world, the database and the diagnostics are held by reference and must outlive the builder.
ObjectBuilder::ObjectBuilder(World& world, AssetDatabase& db, Diagnostics& diag, BuildLimits limits)
    : world_(world), db_(db), diag_(diag), limits_(limits) {}

// Runs the three passes for one template file. BuildInstance calls back into this for nested
// templates, so building_ acts as the stack of templates in progress, and each call has its own
// FileBuild to keep the paths of different files apart.
Object* ObjectBuilder::BuildTemplate(const TemplateAsset& tmpl, Object* parent) {
    // Must be read before the push below. The call that finds the stack empty starts the counts
    // and cleans up at the end; nested calls add to the same counts.
    const bool outermost = building_.empty();
    if (outermost) StartInstantiation("template '" + tmpl.TemplateName() + "'", tmpl.File());
    building_.push_back(tmpl.TemplateName());
    FileBuild fb{tmpl.File(), {}, {}, {}};
    // The context keeps a pointer to fb.scope, so the root stored there after the first pass is
    // visible when this same context resolves binding targets.
    LoadContext ctx(db_, diag_, fb.file, &fb.scope);
    Object* root;
    {
        LoadContext::At at(ctx, "root");
        root = BuildNode(tmpl.Document()["root"], parent, fb, ctx, tmpl.TemplateName());
    }
    // From here paths resolve against the finished tree, so a field may name an object that
    // appears later in the file.
    fb.scope.root = root;
    ReadPendingFields(fb);
    ApplyOverrides(fb);
    if (tmpl.Document().contains("bindings") && !overLimit_) {
        LoadContext::At at(ctx, "bindings");
        Bind(tmpl.Document()["bindings"], ctx);
    }
    building_.pop_back();
    // A nested call returns its partial tree instead, which hangs under the outer one and goes
    // when the outermost call destroys its root. root is null when not even the first object was
    // built.
    if (outermost && overLimit_) {
        if (root) world_.Destroy(*root);
        return nullptr;
    }
    return root;
}

// Clearing overLimit_ as well lets the same builder be used again after a build that was
// abandoned.
void ObjectBuilder::StartInstantiation(std::string what, std::string file) {
    instantiation_ = {std::move(what), std::move(file)};
    objectsBuilt_ = 0;
    valuesRead_ = 0;
    overLimit_ = false;
}

// Counts before the object is created. With a limit of 10000 the 10000th passes and the next one
// reports; after that the flag short-circuits the test, so the error is not repeated.
bool ObjectBuilder::SpendObject(LoadContext& ctx) {
    if (!overLimit_ && ++objectsBuilt_ > limits_.maxObjects)
        ReportOverLimit(ctx, std::to_string(limits_.maxObjects) + " objects");
    return !overLimit_;
}

bool ObjectBuilder::SpendValues(const json& values, LoadContext& ctx) {
    if (overLimit_) return false;
    // Cannot wrap below zero, because valuesRead_ only grows by counts that fitted into what was
    // left. With 10 left, an entry of 500 values is counted to 11 and refused.
    size_t left = limits_.maxValues - valuesRead_;
    size_t count = CountValues(values, left);
    if (count > left) {
        ReportOverLimit(ctx, std::to_string(limits_.maxValues) + " data values");
        return false;
    }
    valuesRead_ += count;
    return true;
}

void ObjectBuilder::ReportOverLimit(LoadContext& ctx, const std::string& limit) {
    overLimit_ = true;
    std::string reached = ctx.file + "#" + ctx.Pointer();
    // The error is filed under the document whose instantiation was asked for, while the message
    // names the spot reached, which may lie in a nested template's file.
    diag_.Error(instantiation_.file, "",
                "building " + instantiation_.what + " goes over the limit of " + limit +
                    " for one instantiation (reached at " + reached +
                    "; templates instanced inside templates multiply); nothing of it is built");
}

std::vector<Object*> ObjectBuilder::BuildScene(const json& doc, const std::string& file) {
    StartInstantiation("the scene", file);
    FileBuild fb{file, {}, {}, {}};
    LoadContext ctx(db_, diag_, file, &fb.scope);
    std::vector<Object*> roots;
    if (!doc.is_object()) {
        ctx.Error("a scene is an object with \"scene\", \"objects\" and \"bindings\"");
        return roots;
    }
    CheckKeys(doc, {"scene", "objects", "bindings"}, ctx);
    if (doc.contains("objects")) {
        LoadContext::At at(ctx, "objects");
        const json& objects = doc["objects"];
        if (!objects.is_array())
            ctx.Error("expected a list of objects");
        else
            for (size_t i = 0; i < objects.size(); ++i) {
                LoadContext::At item(ctx, i);
                // A node that fails is left out of the roots and the objects after it are still
                // built.
                if (Object* o = BuildNode(objects[i], nullptr, fb, ctx, "Object"))
                    roots.push_back(o);
            }
    }
    // Set only after every top-level object exists, so fields, overrides and bindings can refer to
    // any of them regardless of order.
    fb.scope.sceneRoots = roots;
    ReadPendingFields(fb);
    ApplyOverrides(fb);
    if (doc.contains("bindings") && !overLimit_) {
        LoadContext::At at(ctx, "bindings");
        Bind(doc["bindings"], ctx);
    }
    if (overLimit_) {
        for (Object* r : roots) world_.Destroy(*r);
        // Keeps the destroyed objects out of the returned list.
        roots.clear();
    }
    return roots;
}

Object* ObjectBuilder::BuildNode(const json& node, Object* parent, FileBuild& fb, LoadContext& ctx,
                                 const std::string& defaultName) {
    if (!node.is_object()) {
        ctx.Error("expected an object node, found " + JsonKindName(node));
        return nullptr;
    }
    // Decided before the key check because the two node forms allow different keys: "components"
    // or "children" next to "instance" is reported as unknown.
    if (node.contains("instance")) return BuildInstance(node, parent, fb, ctx);
    CheckKeys(node,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
               "children"},
              ctx);
    // An instance node does not spend an object of its own; the root node of its template is
    // counted here when that is built.
    if (!SpendObject(ctx)) return nullptr;
    std::string name = defaultName;
    if (node.contains("name")) {
        LoadContext::At at(ctx, "name");
        Codec<std::string>::Read(node["name"], name, ctx);
    }
    Object& o = world_.CreateObject(name, parent);
    // The pointer is taken while no key of the node is open, so it names the node itself, such as
    // "/root/children/0". Objects from a nested template are recorded under that template's file,
    // since fb belongs to it.
    if (places_) (*places_)[&o] = {fb.file, ctx.Pointer()};
    ApplyObjectProperties(node, o, ctx);
    if (node.contains("components")) {
        LoadContext::At at(ctx, "components");
        AddComponents(node["components"], o, fb, ctx);
    }
    if (node.contains("children")) {
        LoadContext::At at(ctx, "children");
        const json& children = node["children"];
        if (!children.is_array())
            ctx.Error("expected a list of child objects");
        else
            for (size_t i = 0; i < children.size(); ++i) {
                LoadContext::At item(ctx, i);
                // The result is not needed: a child that was built is already attached to o, and
                // one that failed does not stop its siblings.
                BuildNode(children[i], &o, fb, ctx, "Object");
            }
    }
    return &o;
}

Object* ObjectBuilder::BuildInstance(const json& node, Object* parent, FileBuild& fb,
                                     LoadContext& ctx) {
    CheckKeys(node,
              {"instance", "name", "tag", "layer", "active", "position", "rotation", "scale",
               "overrides"},
              ctx);
    // Stays open to the end of the method, which is why the properties further down are read
    // through a second context.
    LoadContext::At at(ctx, "instance");
    if (!node["instance"].is_string()) {
        ctx.Error("expected a template name");
        return nullptr;
    }
    std::string name = node["instance"];
    const TemplateAsset* tmpl = db_.FindTemplate(name);
    if (!tmpl) {
        ctx.Error("unknown template '" + name + "'");
        return nullptr;
    }
    // The name test catches a loop such as A in B in A, the size test a long chain of different
    // templates. Names leave building_ when their template is done, so two sibling instances of
    // one template are fine.
    if (std::find(building_.begin(), building_.end(), name) != building_.end() ||
        building_.size() >= kMaxTemplateDepth) {
        ctx.Error("template '" + name + "' contains itself");
        return nullptr;
    }
    // The template's own fields, overrides and bindings are finished when this returns. Its paths
    // have thus been resolved with the authored names, before the node below can rename the root.
    Object* instance = BuildTemplate(*tmpl, parent);
    if (!instance) return nullptr;
    std::string base = ctx.Pointer();
    // Cuts the key that is still open: "/root/children/2/instance" becomes "/root/children/2", the
    // node that holds the name, the properties and the overrides.
    base.resize(base.size() - std::string("/instance").size());
    LoadContext nodeCtx(db_, diag_, fb.file, &fb.scope);
    nodeCtx.basePointer = base;
    if (node.contains("name")) {
        LoadContext::At n(nodeCtx, "name");
        Codec<std::string>::Read(node["name"], instance->name, nodeCtx);
    }
    ApplyObjectProperties(node, *instance, nodeCtx);
    if (node.contains("overrides"))
        fb.overrides.push_back({instance, &node["overrides"], base + "/overrides"});
    return instance;
}

// Shared by plain nodes and instances. An absent key leaves the object as it is, so an instance
// node with just "position" moves the object and keeps the template's rotation and scale.
void ObjectBuilder::ApplyObjectProperties(const json& node, Object& o, LoadContext& ctx) {
    if (node.contains("tag")) {
        LoadContext::At at(ctx, "tag");
        Codec<std::string>::Read(node["tag"], o.tag, ctx);
    }
    if (node.contains("layer")) {
        LoadContext::At at(ctx, "layer");
        int layer = o.Layer();
        Codec<int>::Read(node["layer"], layer, ctx);
        o.SetLayer(layer);
    }
    if (node.contains("active")) {
        LoadContext::At at(ctx, "active");
        bool active = true;
        Codec<bool>::Read(node["active"], active, ctx);
        o.SetActive(active);
    }
    if (node.contains("position")) {
        LoadContext::At at(ctx, "position");
        vec3 p = o.transform.LocalPosition();
        Codec<vec3>::Read(node["position"], p, ctx);
        o.transform.SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
        LoadContext::At at(ctx, "rotation");
        quat q = o.transform.LocalRotation();
        Codec<quat>::Read(node["rotation"], q, ctx);
        o.transform.SetLocalRotation(q);
    }
    if (node.contains("scale")) {
        LoadContext::At at(ctx, "scale");
        vec3 s = o.transform.LocalScale();
        Codec<vec3>::Read(node["scale"], s, ctx);
        o.transform.SetLocalScale(s);
    }
}

void ObjectBuilder::AddComponents(const json& list, Object& o, FileBuild& fb, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.Error("expected a list of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::At item(ctx, i);
        const json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx.Error("a component needs a \"type\"");
            continue;
        }
        CheckKeys(entry, {"type", "enabled", "fields"}, ctx);
        // Charges the whole entry at once, fields included, so the second pass need not count them
        // again. {"type": "T", "fields": {"speed": 2}} costs 4: the entry, the type, the fields
        // record and the number.
        if (!SpendValues(entry, ctx)) return;
        std::string typeName = entry["type"];
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type || type->kind != TypeKind::Component) {
            LoadContext::At at(ctx, "type");
            ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        if (type->abstract || !type->makeComponent) {
            LoadContext::At at(ctx, "type");
            ctx.Error("'" + typeName + "' is abstract; use a type derived from it");
            continue;
        }
        // Looked up by C++ type and dereferenced at once, so a component type that can be made
        // must also have its class registered.
        const ComponentClass* cls = ComponentClasses::Find(type->type);
        Component& c = o.AddComponent(type->makeComponent(), *cls);
        if (entry.contains("enabled")) {
            LoadContext::At at(ctx, "enabled");
            bool enabled = true;
            Codec<bool>::Read(entry["enabled"], enabled, ctx);
            c.SetEnabled(enabled);
        }
        // Static because the queued entry keeps a pointer to it after this method returns. Queuing
        // a component without "fields" still gets its OnValidate called.
        static const json kNoFields = json::object();
        fb.fields.push_back({&c, type, entry.contains("fields") ? &entry["fields"] : &kNoFields,
                             ctx.Pointer() + "/fields"});
    }
}

void ObjectBuilder::ReadPendingFields(FileBuild& fb) {
    for (const auto& p : fb.fields) {
        // Past a limit the tree is incomplete, and paths into it would give misleading errors.
        if (overLimit_) return;
        LoadContext ctx(db_, diag_, fb.file, &fb.scope);
        ctx.basePointer = p.pointer;
        ctx.currentObject = &p.component->object();
        // The void pointer is made from a Component*, so it has to be cast back to exactly that
        // type before any cast to the derived one. The override pass does the same.
        ReadFields(*p.type, static_cast<void*>(p.component), *p.fields, ctx);
        // Runs right after this component's fields are read, in queue order: a component queued
        // later in the same file still has its initial values at this point.
        Guarded(p.component, "OnValidate", [&] { p.component->OnValidate(); });
    }
}

void ObjectBuilder::ApplyOverrides(FileBuild& fb) {
    for (const auto& o : fb.overrides) {
        LoadContext ctx(db_, diag_, fb.file, &fb.scope);
        ctx.basePointer = o.pointer;
        if (!SpendValues(*o.overrides, ctx)) return;
        if (!o.overrides->is_array()) {
            ctx.Error("expected a list of overrides");
            continue;
        }
        // Two scopes are in play: the target path starts at the instance's root, while the values
        // in "fields" resolve in the file that wrote the override.
        ObjectScope instanceScope{o.instance, {}};
        for (size_t i = 0; i < o.overrides->size(); ++i) {
            LoadContext::At item(ctx, i);
            const json& entry = (*o.overrides)[i];
            if (!entry.is_object() || !entry.contains("target") ||
                !(entry.contains("fields") || entry.contains("enabled"))) {
                ctx.Error("an override needs a \"target\" and \"fields\" or \"enabled\"");
                continue;
            }
            CheckKeys(entry, {"target", "fields", "enabled"}, ctx);
            LoadContext targetCtx(db_, diag_, fb.file, &instanceScope);
            targetCtx.basePointer = ctx.Pointer() + "/target";
            Component* target = ReadComponentPath(entry["target"], typeid(Component), targetCtx,
                                                  [](Component*) { return true; });
            if (!target) continue;
            if (entry.contains("enabled")) {
                LoadContext::At at(ctx, "enabled");
                bool enabled = true;
                Codec<bool>::Read(entry["enabled"], enabled, ctx);
                target->SetEnabled(enabled);
            }
            if (!entry.contains("fields")) continue;
            LoadContext fieldCtx(db_, diag_, fb.file, &fb.scope);
            fieldCtx.basePointer = ctx.Pointer() + "/fields";
            // Per-object copies go to the copy scope of the file doing the override: its
            // template's root, or in a scene the top-level object above the target.
            fieldCtx.currentObject = &target->object();
            ReadFields(*TypeOf(*target), static_cast<void*>(target), entry["fields"], fieldCtx);
            // A second call for this component, whose OnValidate already ran with the template's
            // values, so OnValidate must cope with being repeated.
            Guarded(target, "OnValidate", [&] { target->OnValidate(); });
        }
    }
}

void ObjectBuilder::Bind(const json& bindings, LoadContext& ctx) {
    if (!bindings.is_array()) {
        ctx.Error("expected a list of bindings");
        return;
    }
    // The list is charged as a whole before the first binding is made, so a list that goes over
    // the limit connects nothing.
    if (!SpendValues(bindings, ctx)) return;
    for (size_t i = 0; i < bindings.size(); ++i) {
        LoadContext::At item(ctx, i);
        BindOne(bindings[i], ctx);
    }
}

// Checks every part before adding a listener, so a refused binding leaves no connection behind.
// The target comes first because its type decides which handlers exist.
void ObjectBuilder::BindOne(const json& b, LoadContext& ctx) {
    if (!b.is_object() || !b.contains("signal") || !b.contains("target") ||
        !b.contains("handler")) {
        ctx.Error("a binding needs \"signal\", \"target\" and \"handler\"");
        return;
    }
    CheckKeys(b, {"signal", "target", "handler", "arg", "local", "order"}, ctx);

    Component* target;
    {
        LoadContext::At at(ctx, "target");
        target =
            ReadComponentPath(b["target"], typeid(Component), ctx, [](Component*) { return true; });
    }
    if (!target) return;

    const TypeInfo* type = TypeOf(*target);
    const HandlerInfo* handler = nullptr;
    {
        LoadContext::At at(ctx, "handler");
        if (!b["handler"].is_string())
            ctx.Error("expected a handler name");
        else if (!(handler = type->FindHandler(b["handler"].get<std::string>())))
            ctx.Error("'" + type->name + "' has no handler '" + b["handler"].get<std::string>() +
                      "'");
    }

    Asset* signal = nullptr;
    {
        LoadContext::At at(ctx, "signal");
        signal = ReadAssetName<Asset>(b["signal"], ctx);
        // These four kinds must match the chain at the end of the method; a kind accepted here
        // without a branch there would be recorded but never connected.
        if (signal && !dynamic_cast<Signal*>(signal) && !dynamic_cast<IntSignal*>(signal) &&
            !dynamic_cast<Vec2Signal*>(signal) && !dynamic_cast<AssetSignal*>(signal)) {
            ctx.Error("asset '" + signal->name + "' is a " + signal->KindName() + ", not a signal");
            signal = nullptr;
        }
    }
    bool local = false;
    if (b.contains("local")) {
        LoadContext::At at(ctx, "local");
        Codec<bool>::Read(b["local"], local, ctx);
    }
    int order = 0;
    if (b.contains("order")) {
        LoadContext::At at(ctx, "order");
        Codec<int>::Read(b["order"], order, ctx);
    }
    // Checked this late so that a wrong handler and a wrong signal are both reported in one go.
    if (!handler || !signal) return;
    if (local) {
        // CopyScope needs this in a scene, where it climbs from the target to its top-level
        // object. In a template the file's root is used.
        ctx.currentObject = &target->object();
        Object* scope = ctx.CopyScope();
        signal = &scope->LocalCopy(*signal);
    }

    std::optional<HandlerArg> fixedArg;
    if (b.contains("arg")) {
        LoadContext::At at(ctx, "arg");
        if (handler->argType.empty()) {
            ctx.Error("handler '" + handler->name + "' takes no argument");
            return;
        }
        fixedArg = ReadHandlerArg(*handler, b["arg"], ctx);
        if (!fixedArg) return;
    }

    // The failure names the object as it is when the handler runs (instances get their names
    // after their template was built).
    std::string label = type->name + "." + handler->name;
    // Captures by value, since the listener outlives this call; nothing here may refer to ctx or
    // the binding's JSON.
    auto call = [target, handler, label](const HandlerArg& arg) {
        RunningHandlerScope running(*target, *handler);
        Guarded(target, label, [&] { handler->invoke(*target, arg); });
    };
    // True when the handler has to live on the signal's payload. An int handler on a plain Signal
    // is refused without "arg", but with "arg": 3 it runs with 3 each time.
    const bool needsArg = !handler->argType.empty() && !fixedArg;
    auto mismatch = [&](const std::string& payload) {
        LoadContext::At at(ctx, "handler");
        ctx.Error("handler '" + handler->name + "' takes a " + handler->argType +
                  " but the signal carries " + payload + "; give \"arg\"");
    };

    if (auto* s = dynamic_cast<Signal*>(signal)) {
        if (needsArg) return mismatch("nothing");
        HandlerArg arg = fixedArg.value_or(HandlerArg{});
        s->AddListener([call, arg] { call(arg); }, label, order, target);
    } else if (auto* is = dynamic_cast<IntSignal*>(signal)) {
        if (needsArg && handler->argType != "int") return mismatch("an int");
        // A fixed argument replaces the payload. Without one the payload is passed on, even to a
        // handler that takes no argument.
        is->AddListener([call, fixedArg](int v) { call(fixedArg ? *fixedArg : HandlerArg(v)); },
                        label, order, target);
    } else if (auto* vs = dynamic_cast<Vec2Signal*>(signal)) {
        if (needsArg && handler->argType != "vec2") return mismatch("a vec2");
        vs->AddListener([call, fixedArg](vec2 v) { call(fixedArg ? *fixedArg : HandlerArg(v)); },
                        label, order, target);
    } else if (auto* as = dynamic_cast<AssetSignal*>(signal)) {
        // Kinds are compared by exact name, so a payload of a related kind does not match.
        if (needsArg && handler->argType != as->PayloadKind())
            return mismatch("a " + as->PayloadKind());
        as->AddAssetListener(
            [call, fixedArg](Asset* a) { call(fixedArg ? *fixedArg : HandlerArg(a)); }, label,
            order, target);
    }
    // Reached only by bindings that passed every check. With "local" the signal noted is the copy,
    // not the shared asset, and the pointer is that of the binding itself, such as "/bindings/0".
    if (bindings_) bindings_->push_back({signal, target, handler, ctx.file, ctx.Pointer()});
}

}  // namespace engine

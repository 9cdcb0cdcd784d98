/*
 * Turns the bytes of a .glb into a Document by splitting off the JSON and BIN chunks, parsing the
 * JSON and checking each section in turn. Every problem leaves through Fail as a
 * std::runtime_error, so a caller never receives a half-read Document. The Object wrapper carries
 * a JSON value together with its path, which is how errors can name their place. The sections are
 * read in dependency order: buffers, views, accessors, then materials, meshes, nodes and the
 * scene, because each reader checks its indices against the size of a list already built. Views
 * are temporary, while accessors keep raw pointers into Document::buffers.
 */
#include "engine/render/gltf_document.h"

#include "engine/data/codec.h"
#include "engine/data/json_text.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::gltf {

namespace {

using json = nlohmann::json;

// The three tags are compared with what U32 returns, so they are written as little-endian numbers:
// the bytes 67 6C 54 46 in the file read as 0x46546C67.
constexpr uint32_t kGlbMagic = 0x46546C67;   // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
constexpr int kMaxJsonDepth = 32;
constexpr size_t kMaxBuffers = 16;
// Limits the sum of all buffers, not each one.
constexpr uint64_t kMaxBufferBytes = 64u << 20;

// With an empty `where` the message stands alone, without a leading ": ". Since it never returns,
// callers may dereference or index right after the check that calls it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

// Little-endian, and the caller must have made sure that at + 4 bytes exist. The step through
// uint8_t keeps a byte of 0x80 or more from being sign-extended into the higher bits.
uint32_t U32(std::string_view b, size_t at) {
    auto byte = [&](size_t i) { return uint32_t(uint8_t(b[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Nonzero for every enumerator. ReadAccessors divides by a stride that may come from this size, so
// a new component type needs its case here as well as in ComponentTypeOf.
size_t ComponentSize(ComponentType type) {
    switch (type) {
        case ComponentType::Byte:
        case ComponentType::UnsignedByte:
            return 1;
        case ComponentType::Short:
        case ComponentType::UnsignedShort:
            return 2;
        case ComponentType::UnsignedInt:
        case ComponentType::Float:
            return 4;
    }
    return 0;
}

// Goes through the known enumerators instead of casting, so a code such as 5124, which lies
// between two valid ones, gives nullopt and never becomes an enum value without a name.
std::optional<ComponentType> ComponentTypeOf(uint64_t code) {
    for (ComponentType t :
         {ComponentType::Byte, ComponentType::UnsignedByte, ComponentType::Short,
          ComponentType::UnsignedShort, ComponentType::UnsignedInt, ComponentType::Float})
        if (code == uint64_t(t)) return t;
    return std::nullopt;
}

// 0 means the name is unknown. A missing "type" arrives as an empty string and gets 0 too, so
// ReadAccessors refuses both with one test.
int ComponentsOf(const std::string& type) {
    static const std::pair<const char*, int> kTypes[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3},
                                                         {"VEC4", 4},   {"MAT2", 4}, {"MAT3", 9},
                                                         {"MAT4", 16}};
    for (const auto& [name, n] : kTypes)
        if (type == name) return n;
    return 0;
}

// One JSON object of the document, read member by member; every failure names the member's
// place ("meshes/0/primitives/1/material").
class Object {
  public:
    // Keeps a reference to the JSON value, not a copy, so the parsed document must outlive each
    // Object made from it. Once constructed, the value is known to be an object and Find needs no
    // type check.
    Object(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) Fail(where_, "expected an object, found " + JsonKindName(j_));
    }

    const std::string& Where() const { return where_; }
    std::string At(const std::string& key) const {
        return where_.empty() ? key : where_ + "/" + key;
    }

    // Null means the member is absent. A member written as JSON null is still found, so it goes on
    // to the type checks and is refused there instead of counting as left out.
    const json* Find(const char* key) const {
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    const json& Require(const char* key) const {
        const json* v = Find(key);
        if (!v) Fail(where_, std::string("\"") + key + "\" is missing");
        return *v;
    }

    // An absent member and an empty string give the same result; a caller that must tell them
    // apart has to use Find.
    std::string String(const char* key) const {
        const json* v = Find(key);
        if (!v) return {};
        if (!v->is_string()) Fail(At(key), "expected a string, found " + JsonKindName(*v));
        return v->get<std::string>();
    }

    bool Bool(const char* key) const {
        const json* v = Find(key);
        if (!v) return false;
        if (!v->is_boolean()) Fail(At(key), "expected true or false, found " + JsonKindName(*v));
        return v->get<bool>();
    }

    // Without a fallback the member is mandatory: Require is reached only when it is absent, and
    // then throws. The fallback stands in for an absent member only, never for one of the wrong
    // kind.
    uint64_t Count(const char* key, std::optional<uint64_t> fallback = std::nullopt) const {
        const json* v = Find(key);
        if (!v && fallback) return *fallback;
        return Whole(v ? *v : Require(key), At(key));
    }

    // nullopt for an absent member; a present one is either below count or an error. With a count
    // of 0 any present index fails, which ReadScene relies on.
    std::optional<size_t> Index(const char* key, size_t count, const char* what) const {
        const json* v = Find(key);
        if (!v) return std::nullopt;
        return IndexOf(*v, At(key), count, what);
    }
    size_t RequireIndex(const char* key, size_t count, const char* what) const {
        // Throws when the member is absent, so the optional dereferenced next always holds a
        // value.
        Require(key);
        return *Index(key, count, what);
    }

    std::vector<size_t> Indices(const char* key, size_t count, const char* what) const {
        std::vector<size_t> out;
        const json* v = Find(key);
        if (!v) return out;
        if (!v->is_array()) Fail(At(key), "expected a list, found " + JsonKindName(*v));
        for (size_t i = 0; i < v->size(); ++i)
            out.push_back(IndexOf((*v)[i], At(key) + "/" + std::to_string(i), count, what));
        return out;
    }

    // All or nothing: nullopt when absent, otherwise exactly N numbers. A shorter or longer list
    // is an error and is not padded or cut.
    template <size_t N>
    std::optional<std::array<float, N>> Floats(const char* key) const {
        const json* v = Find(key);
        if (!v) return std::nullopt;
        if (!v->is_array() || v->size() != N)
            Fail(At(key), fmt::format("expected a list of {} numbers", N));
        std::array<float, N> out{};
        for (size_t i = 0; i < N; ++i) {
            const json& x = (*v)[i];
            if (!x.is_number()) Fail(At(key), fmt::format("expected a list of {} numbers", N));
            const double d = x.get<double>();
            // Written as a negated <= so that NaN, for which every comparison is false, fails
            // along with infinities and values beyond the float range. Converting such an
            // out-of-range double to float would be undefined.
            if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
                Fail(At(key), "a number too large for a float");
            out[i] = float(d);
        }
        return out;
    }

    // The objects of a list member; none when it is absent.
    std::vector<Object> Objects(const char* key) const {
        // The elements refer into the same JSON and each gets its own path, such as "meshes/0". An
        // element that is not an object fails in the constructor, so callers can loop without
        // checking.
        std::vector<Object> out;
        const json* v = Find(key);
        if (!v) return out;
        if (!v->is_array()) Fail(At(key), "expected a list, found " + JsonKindName(*v));
        out.reserve(v->size());
        for (size_t i = 0; i < v->size(); ++i)
            out.emplace_back((*v)[i], At(key) + "/" + std::to_string(i));
        return out;
    }

    Object Child(const char* key) const { return Object(Require(key), At(key)); }

  private:
    // Refuses negative numbers and also numbers stored as floating point, even whole ones such as
    // 2.0.
    static uint64_t Whole(const json& v, const std::string& where) {
        if (!v.is_number_unsigned())
            Fail(where, "expected a whole number of at least 0, found " + JsonKindName(v));
        return v.get<uint64_t>();
    }
    static size_t IndexOf(const json& v, const std::string& where, size_t count, const char* what) {
        // Compared as 64 bits before the cast to size_t, so a huge index cannot be shortened into
        // a valid one.
        const uint64_t i = Whole(v, where);
        if (i >= count) Fail(where, fmt::format("{} is not one of the {} {}", i, count, what));
        return size_t(i);
    }

    const json& j_;
    std::string where_;
};

// Both views look into the bytes given to ReadGlb. ReadBuffers copies the BIN part, so the
// finished Document does not depend on them.
struct Glb {
    std::string_view json;
    std::optional<std::string_view> bin;
};

// The header takes 12 bytes (magic, version, total length), and each chunk then starts with 8
// bytes of length and type.
Glb SplitGlb(std::string_view bytes) {
    if (bytes.size() < 12 || U32(bytes, 0) != kGlbMagic)
        Fail("", "not a glTF binary (no \"glTF\" header)");
    if (const uint32_t version = U32(bytes, 4); version != 2)
        Fail("", fmt::format("GLB version {}; only version 2 (glTF 2.0) is read", version));
    const uint32_t length = U32(bytes, 8);
    if (length > bytes.size())
        Fail("", fmt::format("the header gives {} bytes, the file has {}", length, bytes.size()));
    // Bytes after the stated length are ignored. A stated length too small to hold a chunk header
    // is not caught here, but makes the chunk lookup below return nothing.
    bytes = bytes.substr(0, length);
    // A chunk: its length, its type, its bytes.
    auto chunk = [&](size_t at, uint32_t& type) -> std::optional<std::string_view> {
        // Tested in this order so that neither subtraction wraps, here or in the size check below.
        // nullopt means there is no room for a chunk header; a header whose data is cut short is
        // an error instead.
        if (bytes.size() < 8 || at > bytes.size() - 8) return std::nullopt;
        const uint32_t size = U32(bytes, at);
        type = U32(bytes, at + 4);
        if (size > bytes.size() - at - 8)
            Fail("", fmt::format("the chunk at byte {} runs past the end of the file", at));
        return bytes.substr(at + 8, size);
    };
    Glb glb;
    uint32_t type = 0;
    const auto first = chunk(12, type);
    if (!first || type != kJsonChunk) Fail("", "the first chunk is not the JSON chunk");
    glb.json = *first;
    // The second chunk starts right after the first: JSON of 100 bytes puts it at byte 120. One of
    // another type is passed over, and `bin` stays empty, which matters only if a buffer without a
    // uri asks for it.
    if (const auto second = chunk(12 + 8 + first->size(), type); second && type == kBinChunk)
        glb.bin = second;
    return glb;
}

void ReadAsset(const Object& root) {
    const Object asset = root.Child("asset");
    const std::string version = asset.String("version");
    // A prefix test: "2.0" and "2.1" pass, while "2", "20.0" and a missing version fail.
    if (version.rfind("2.", 0) != 0)
        Fail(asset.At("version"), "glTF '" + version + "' is not read, only glTF 2.0");
    if (const json* required = root.Find("extensionsRequired");
        required && required->is_array() && !required->empty())
        Fail("extensionsRequired",
             "the model needs " + required->front().dump() + ", which this reader does not know");
}

std::vector<std::string> ReadBuffers(const Object& root, const Glb& glb,
                                     const BufferReader& readBuffer) {
    std::vector<std::string> buffers;
    const auto list = root.Objects("buffers");
    if (list.size() > kMaxBuffers)
        Fail("buffers", fmt::format("{} buffers is more than the {} a model may have", list.size(),
                                    kMaxBuffers));
    uint64_t total = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Object& b = list[i];
        const uint64_t length = b.Count("byteLength");
        // total never exceeds the limit, so the subtraction cannot wrap, whereas total + length
        // could. With 40 MiB counted, a further 30 MiB is refused because only 24 MiB remain. This
        // happens before the buffer is fetched.
        if (length > kMaxBufferBytes - total)
            Fail(b.At("byteLength"), fmt::format("{} bytes takes the model's buffers past {} bytes",
                                                 length, kMaxBufferBytes));
        total += length;
        const std::string uri = b.String("uri");
        std::string bytes;
        if (uri.empty()) {
            // Only the first buffer may be the file's own BIN chunk.
            if (i != 0 || !glb.bin) Fail(b.Where(), "has no uri, and is not the file's BIN chunk");
            bytes = std::string(*glb.bin);
        } else {
            if (uri.rfind("data:", 0) == 0)
                Fail(b.At("uri"), "data URIs are not read: keep the bytes in the .glb");
            // A std::runtime_error from the callback is thrown again with the place of the uri in
            // front; other exception types pass through unchanged.
            try {
                bytes = readBuffer(uri);
            } catch (const std::runtime_error& e) {
                Fail(b.At("uri"), e.what());
            }
        }
        if (bytes.size() < length)
            Fail(b.At("byteLength"),
                 fmt::format("{} bytes, but the buffer holds {}", length, bytes.size()));
        // Cuts the buffer to its declared length, so padding at the end of the BIN chunk or extra
        // bytes in a file lie outside what a view may reach.
        bytes.resize(size_t(length));
        buffers.push_back(std::move(bytes));
    }
    return buffers;
}

// Borrowed bytes of one buffer. A stride of 0 means the elements are packed, and the accessor then
// uses its own element size.
struct View {
    const uint8_t* data;
    uint64_t length;
    uint64_t stride;
};

// Takes pointers into the strings, so `buffers` must be complete: adding one later could move the
// strings and leave the views dangling.
std::vector<View> ReadViews(const Object& root, const std::vector<std::string>& buffers) {
    std::vector<View> views;
    for (const Object& v : root.Objects("bufferViews")) {
        const size_t buffer = v.RequireIndex("buffer", buffers.size(), "buffers");
        const uint64_t size = buffers[buffer].size();
        const uint64_t offset = v.Count("byteOffset", 0);
        const uint64_t length = v.Count("byteLength");
        const uint64_t stride = v.Count("byteStride", 0);
        // The offset is tested first so that size - offset cannot wrap. In a buffer of 100 bytes,
        // offset 90 with length 20 fails because only 10 bytes remain.
        if (offset > size || length > size - offset)
            Fail(v.Where(),
                 fmt::format("byteOffset {} and byteLength {} reach past the {} bytes of buffer {}",
                             offset, length, size, buffer));
        // Asks whether the member is present, because 0 is also the value for an absent stride:
        // leaving it out is fine, writing 0 is an error.
        if (v.Find("byteStride") && (stride < 1 || stride > 252))
            Fail(v.At("byteStride"), fmt::format("{} is not a stride of 1 to 252 bytes", stride));
        views.push_back(
            {reinterpret_cast<const uint8_t*>(buffers[buffer].data()) + offset, length, stride});
    }
    return views;
}

std::vector<Accessor> ReadAccessors(const Object& root, const std::vector<View>& views) {
    std::vector<Accessor> accessors;
    for (const Object& a : root.Objects("accessors")) {
        if (a.Find("sparse")) Fail(a.At("sparse"), "sparse accessors are not read");
        if (!a.Find("bufferView"))
            Fail(a.Where(), "has no bufferView (accessors of zeros are not read)");
        const size_t viewIndex = *a.Index("bufferView", views.size(), "buffer views");
        const View& view = views[viewIndex];
        Accessor out;
        const uint64_t code = a.Count("componentType");
        const auto type = ComponentTypeOf(code);
        if (!type)
            Fail(a.At("componentType"), fmt::format("{} is not a glTF component type", code));
        out.componentType = *type;
        out.components = ComponentsOf(a.String("type"));
        if (out.components == 0)
            Fail(a.At("type"), "'" + a.String("type") + "' is not a glTF accessor type");
        out.normalized = a.Bool("normalized");
        out.count = a.Count("count");
        const uint64_t offset = a.Count("byteOffset", 0);
        const uint64_t element = out.ElementSize();
        // Never 0, since the component size and count were both checked, so the division below is
        // defined. Example: float VEC3 (12 bytes), stride 16, offset 4, view of 64 bytes. (64 - 4
        // - 12) / 16 = 3, so up to 4 elements fit, the last one ending exactly at byte 64.
        const uint64_t stride = view.stride ? view.stride : element;
        if (stride < element)
            Fail(a.Where(),
                 fmt::format("the stride {} of buffer view {} is less than an element's {} bytes",
                             stride, viewIndex, element));
        // Element count-1 starts (count-1)*stride past the first; asked without overflow.
        if (out.count > 0 && (offset > view.length || element > view.length - offset ||
                              out.count - 1 > (view.length - offset - element) / stride))
            Fail(a.Where(),
                 fmt::format(
                     "{} elements from byteOffset {} do not fit the {} bytes of buffer view {}",
                     out.count, offset, view.length, viewIndex));
        // The offset of an empty accessor has not been checked, so it is not added to the pointer.
        // Such an accessor has no element that may be read.
        out.data = out.count > 0 ? view.data + offset : view.data;
        out.stride = size_t(stride);
        accessors.push_back(out);
    }
    return accessors;
}

// Absent factors leave the defaults of Material in place.
std::vector<Material> ReadMaterials(const Object& root) {
    std::vector<Material> materials;
    for (const Object& m : root.Objects("materials")) {
        Material out;
        out.name = m.String("name");
        if (m.Find("pbrMetallicRoughness"))
            if (auto f = m.Child("pbrMetallicRoughness").Floats<4>("baseColorFactor"))
                out.baseColorFactor = {(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
        if (auto e = m.Floats<3>("emissiveFactor"))
            out.emissiveFactor = {(*e)[0], (*e)[1], (*e)[2]};
        materials.push_back(std::move(out));
    }
    return materials;
}

// An accessor a primitive uses, checked for the kind of data it must hold.
size_t Attribute(const Object& at, const char* key, const std::vector<Accessor>& accessors) {
    // The caller must have found the key already, as the optional is dereferenced unchecked. The
    // rule applied depends on the key: anything other than "indices" and "COLOR_0" must be float
    // triples.
    const size_t index = *at.Index(key, accessors.size(), "accessors");
    const Accessor& a = accessors[index];
    const std::string where = at.At(key);
    const bool isFloat = a.componentType == ComponentType::Float;
    if (std::string_view(key) == "indices") {
        if (a.components != 1 || (a.componentType != ComponentType::UnsignedByte &&
                                  a.componentType != ComponentType::UnsignedShort &&
                                  a.componentType != ComponentType::UnsignedInt))
            Fail(where,
                 fmt::format("accessor {} must hold unsigned 8, 16 or 32 bit scalars", index));
    } else if (std::string_view(key) == "COLOR_0") {
        if ((a.components != 3 && a.components != 4) ||
            (!isFloat && a.componentType != ComponentType::UnsignedByte &&
             a.componentType != ComponentType::UnsignedShort))
            Fail(where, fmt::format("accessor {} must hold 3 or 4 floats, bytes or shorts", index));
    } else if (a.components != 3 || !isFloat) {
        Fail(where, fmt::format("accessor {} must hold float triples", index));
    }
    return index;
}

std::vector<Mesh> ReadMeshes(const Object& root, const std::vector<Accessor>& accessors,
                             size_t materialCount) {
    std::vector<Mesh> meshes;
    for (const Object& m : root.Objects("meshes")) {
        Mesh out;
        out.name = m.String("name");
        for (const Object& p : m.Objects("primitives")) {
            // An absent mode counts as 4, so only a primitive that names another mode is refused.
            if (const uint64_t mode = p.Count("mode", 4); mode != 4)
                Fail(p.At("mode"),
                     fmt::format("mode {} is not triangles (4), the only kind drawn", mode));
            const Object attributes = p.Child("attributes");
            Primitive prim;
            if (!attributes.Find("POSITION")) Fail(attributes.Where(), "has no POSITION");
            prim.position = Attribute(attributes, "POSITION", accessors);
            if (attributes.Find("NORMAL")) prim.normal = Attribute(attributes, "NORMAL", accessors);
            if (attributes.Find("COLOR_0"))
                prim.color = Attribute(attributes, "COLOR_0", accessors);
            // "indices" sits beside "attributes" in the primitive, so it is looked up in p.
            if (p.Find("indices")) prim.indices = Attribute(p, "indices", accessors);
            prim.material = p.Index("material", materialCount, "materials");
            out.primitives.push_back(prim);
        }
        meshes.push_back(std::move(out));
    }
    return meshes;
}

std::vector<Node> ReadNodes(const Object& root, size_t meshCount) {
    const auto list = root.Objects("nodes");
    if (list.size() > kMaxNodes)
        Fail("nodes",
             fmt::format("{} nodes is more than the {} a model may have", list.size(), kMaxNodes));
    std::vector<Node> nodes;
    nodes.reserve(list.size());
    for (const Object& n : list) {
        Node out;
        out.name = n.String("name");
        out.mesh = n.Index("mesh", meshCount, "meshes");
        // Checked against the length of the whole list, not the nodes read so far, because a node
        // may name children that come after it.
        out.children = n.Indices("children", list.size(), "nodes");
        if (auto m = n.Floats<16>("matrix")) {
            mat4 matrix;
            // glTF lists a matrix column by column, so number 13 of the list lands in
            // matrix[3][1], the y of the translation.
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = (*m)[size_t(i)];
            out.matrix = matrix;
        }
        if (auto t = n.Floats<3>("translation")) out.translation = {(*t)[0], (*t)[1], (*t)[2]};
        // glTF stores a rotation as x, y, z, w, but the constructor takes w first: [0, 0, 0, 1]
        // becomes quat(1, 0, 0, 0).
        if (auto r = n.Floats<4>("rotation"))
            out.rotation = quat((*r)[3], (*r)[0], (*r)[1], (*r)[2]);
        if (auto s = n.Floats<3>("scale")) out.scale = {(*s)[0], (*s)[1], (*s)[2]};
        nodes.push_back(std::move(out));
    }
    return nodes;
}

// Records each node's parent first, then picks the roots, then walks down from them. The walk
// cannot enter a cycle: it starts only at nodes without a parent, and each node of a cycle has its
// single parent inside that cycle.
std::vector<SceneNode> ReadScene(const Object& root, const std::vector<Node>& nodes) {
    // Every node has at most one parent.
    std::vector<std::optional<size_t>> parent(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t child : nodes[i].children) {
            const std::string where = fmt::format("nodes/{}/children", i);
            if (child == i) Fail(where, fmt::format("node {} is its own child", i));
            // Also catches a child named twice in the same list, as the first mention has already
            // set its parent.
            if (parent[child])
                Fail(where,
                     fmt::format("node {} is already a child of node {}", child, *parent[child]));
            parent[child] = i;
        }
    const auto scenes = root.Objects("scenes");
    std::vector<size_t> roots;
    std::string rootsAt = "nodes";
    if (scenes.empty()) {
        // There are no scenes to choose from, so a "scene" member cannot be valid; the count of 0
        // makes this call throw.
        if (root.Find("scene")) root.Index("scene", 0, "scenes");
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!parent[i]) roots.push_back(i);
    } else {
        // Without a "scene" member the first scene is used.
        const size_t s = root.Index("scene", scenes.size(), "scenes").value_or(0);
        roots = scenes[s].Indices("nodes", nodes.size(), "nodes");
        rootsAt = scenes[s].At("nodes");
        for (size_t r : roots)
            if (parent[r])
                Fail(rootsAt,
                     fmt::format("node {} is a child of node {}, not a root", r, *parent[r]));
    }
    // Depth first without recursion; a node met twice is listed twice among the roots.
    std::vector<SceneNode> order;
    std::vector<bool> seen(nodes.size(), false);
    struct Pending {
        size_t node;
        int parent;
        int depth;
    };
    std::vector<Pending> stack;
    // Pushed in reverse so that the first root is popped first. A root has parent -1 and depth 1,
    // so a chain of exactly kMaxNodeDepth nodes still passes.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back({*r, -1, 1});
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        if (seen[p.node]) Fail(rootsAt, fmt::format("node {} is listed twice", p.node));
        if (p.depth > kMaxNodeDepth)
            Fail(fmt::format("nodes/{}", p.node),
                 fmt::format("nodes nest more than {} deep", kMaxNodeDepth));
        seen[p.node] = true;
        // The position this node takes in `order`, handed to its children as their parent. If node
        // 0 has children 1 and 2, and 1 has child 3, the order is 0, 1, 3, 2 with parents -1, 0,
        // 1, 0.
        const int self = int(order.size());
        order.push_back({p.node, p.parent});
        const auto& children = nodes[p.node].children;
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            stack.push_back({*c, self, p.depth + 1});
    }
    return order;
}

}  // namespace

// Bytes of one element without any gap to the next: a float VEC3 gives 4 * 3 = 12.
size_t Accessor::ElementSize() const {
    return ComponentSize(componentType) * size_t(components);
}

Document ReadGlb(std::string_view bytes, const BufferReader& readBuffer) {
    const Glb glb = SplitGlb(bytes);
    auto parsed = ParseJsonText<json>(glb.json, kMaxJsonDepth);
    if (!parsed.value)
        Fail("", fmt::format("invalid JSON at line {}, column {}: {}", parsed.error.line,
                             parsed.error.column, parsed.error.message));
    // Refers into `parsed`, which therefore has to live until the last section is read.
    const Object root(*parsed.value, "");
    ReadAsset(root);
    Document doc;
    // Stored in the Document before any view is made. Moving a vector hands over its storage with
    // the strings in place, so accessor pointers stay valid when the Document is returned, even
    // for short strings that hold their bytes inside themselves.
    doc.buffers = ReadBuffers(root, glb, readBuffer);
    const std::vector<View> views = ReadViews(root, doc.buffers);
    doc.accessors = ReadAccessors(root, views);
    doc.materials = ReadMaterials(root);
    doc.meshes = ReadMeshes(root, doc.accessors, doc.materials.size());
    doc.nodes = ReadNodes(root, doc.meshes.size());
    doc.scene = ReadScene(root, doc.nodes);
    return doc;
}

}  // namespace engine::gltf

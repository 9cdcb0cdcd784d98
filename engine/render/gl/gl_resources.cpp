/*
 * Turns shaders, meshes, textures and sprites into GL objects and keeps them in maps for later
 * frames. Sprites take two steps: decoding reads, flips and makes mipmaps without touching GL, and
 * the GL thread uploads the result, either when a frame asks for the sprite or in
 * UploadAllSprites. The decoded images are handed over through a future. Paths and names that
 * failed are remembered, so the disk is not tried again and the warning is logged once.
 */
#include "engine/render/gl/gl_resources.h"

#include "engine/core/log.h"
#include "engine/render/asset_root.h"
#include "engine/render/gl/gl_targets.h"
#include "engine/render/gl/gl_texture_upload.h"
#include "engine/render/gl/image_file.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// An image file read, turned to GL's bottom-up rows and its mipmap made, off the GL thread if
// need be (each level then goes up in one call); the reason in `error` when it cannot be read.
struct DecodedImage {
    ImagePixels pixels;  // rows from the bottom up
    std::vector<MipLevel> mipLevels;
    std::string error;
};

namespace {

constexpr int kVertexFloats = 12;  // position 3, normal 3, colour 4, uv 2
// Threads that decode the sprites while the game starts.
constexpr size_t kDecodeThreads = 8;
// A browser build without threads decodes each sprite when the first frame asks for the set.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

// Swaps rows in place from both ends towards the middle. With a height of 5 it swaps rows 0 and 4,
// then 1 and 3, and leaves row 2; a height of 0 or 1 swaps nothing.
void FlipRows(ImagePixels& image) {
    const size_t row = size_t(image.width) * 4;
    uint8_t* rows = image.rgba.data();
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rows + size_t(top) * row, rows + size_t(top + 1) * row,
                         rows + size_t(bottom) * row);
}

// May run on a worker thread, so it makes no GL calls and keeps a failure as text, which Upload
// throws again on the GL thread.
DecodedImage Decode(const std::filesystem::path& file) {
    DecodedImage image;
    try {
        image.pixels = ReadImageFile(file);
        FlipRows(image.pixels);
        image.mipLevels =
            MakeMipChain(image.pixels.width, image.pixels.height, image.pixels.rgba.data());
    } catch (const std::exception& e) {
        image.error = e.what();
    }
    return image;
}

// Decodes every file on a few threads at once; the results in the order of the files.
std::vector<DecodedImage> DecodeAll(const std::vector<std::filesystem::path>& paths) {
    std::vector<DecodedImage> images(paths.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands out each index once, so no two threads write the same element
        // and the vector, sized beforehand, needs no lock.
        for (size_t i; (i = next++) < paths.size();) images[i] = Decode(paths[i]);
    };
    // With 6 hardware threads and 40 files this is 6: five new threads plus the calling one. A
    // result of 0, from an empty list or an unknown number of cores, starts none and leaves the
    // work to the caller.
    const size_t helpers =
        std::min<size_t>({std::thread::hardware_concurrency(), kDecodeThreads, paths.size()});
    std::vector<std::thread> threads;
    for (size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return images;
}

// An image file's texture; throws what reading it throws.
GLuint Upload(const DecodedImage& image, Texture* texture) {
    if (!image.error.empty()) throw std::runtime_error(image.error);
    const ImagePixels& img = image.pixels;
    const GLuint t = UploadTexture(
        {img.width, img.height, img.rgba.data(), GL_RGBA, false, true, &image.mipLevels});
    if (texture) texture->SetLoaded(img.width, img.height);
    return t;
}

std::string SpritePath(const std::string& name) {
    return "sprites/" + name + ".png";
}

}  // namespace

// Every sprite file of the assets, decoding on other threads from the device's start.
struct GlResources::SpriteDecoding {
    std::vector<std::string> names;
    std::future<std::vector<DecodedImage>> pending;
    std::map<std::string, DecodedImage, std::less<>> ready;  // once waited for

    // The sprite's decoded image when it is one of the files, waiting for the decoding.
    std::optional<DecodedImage> Take(const std::string& name) {
        Wait();
        auto it = ready.find(name);
        if (it == ready.end()) return std::nullopt;
        DecodedImage image = std::move(it->second);
        ready.erase(it);
        return image;
    }
    // Blocks until the decoding ends; a deferred launch runs it here. get() leaves the future
    // invalid, so later calls return at once. Names and images pair up by index.
    void Wait() {
        if (!pending.valid()) return;
        std::vector<DecodedImage> images = pending.get();
        for (size_t i = 0; i < names.size(); ++i) ready.emplace(names[i], std::move(images[i]));
    }
};

GlResources::GlResources(GlTargets& targets, const AssetRoot& assets)
    : targets_(targets), assets_(assets) {
    for (const Shader& s : Shader::All()) Program(s);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadTexture({1, 1, white});
    glGenVertexArrays(1, &emptyVao_);
    StartDecodingSprites();
}

// The GL context must still be current, also for the programs, which are deleted with their map
// after this body. If decoding is still running, the future's destructor waits for it.
GlResources::~GlResources() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : pixelTextures_) glDeleteTextures(1, &t);
    for (auto& [name, t] : files_) glDeleteTextures(1, &t);
    for (auto& [name, t] : sprites_) glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Keyed by the shader's address, so a Shader must not move. The program sits behind a pointer and
// keeps its address too, which lets callers compare programs by address.
GlProgram& GlResources::Program(const Shader& shader) {
    auto& p = programs_[&shader];
    if (!p) p = std::make_unique<GlProgram>(shader);
    return *p;
}

// Uploads when the stored version differs from the mesh's; a new entry holds ~0 so that it differs
// on first sight. Normals, colours and uvs may be empty, but when present they need one entry per
// vertex. The returned reference stays valid when more meshes are added to the map.
GlResources::GpuMesh& GlResources::Mesh(const engine::Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.Id()];
    if (g.version == mesh.Version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<float> data(size_t(mesh.VertexCount()) * kVertexFloats);
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        float* v = &data[size_t(i) * kVertexFloats];
        const vec3 p = mesh.positions[size_t(i)];
        const vec3 n = mesh.normals.empty() ? kUp : mesh.normals[size_t(i)];
        const vec4 c = mesh.colors.empty() ? vec4(1.f) : mesh.colors[size_t(i)];
        const vec2 uv = mesh.uvs.empty() ? vec2(0.f) : mesh.uvs[size_t(i)];
        const float values[kVertexFloats] = {p.x, p.y, p.z, n.x, n.y,  n.z,
                                             c.x, c.y, c.z, c.w, uv.x, uv.y};
        std::copy(std::begin(values), std::end(values), v);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    // Float counts of attributes 0 to 3, which start at floats 0, 3, 6 and 10. They must follow
    // the order of values above and add up to kVertexFloats.
    const int sizes[4] = {3, 3, 4, 2};
    for (int i = 0, offset = 0; i < 4; offset += sizes[i], ++i) {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(uintptr_t(offset) * sizeof(float)));
    }
    // The vertex array stores the index buffer binding, so this has to happen while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = GLsizei(mesh.indices.size());
    g.version = mesh.Version();
    return g;
}

GLuint GlResources::FileTexture(const std::string& path, Texture* texture) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    if (missingFiles_.count(path)) return white_;
    try {
        // The right side runs first, so when decoding or uploading fails no empty entry is left in
        // files_ to be taken for a texture.
        return files_[path] = Upload(Decode(assets_.Resolve(path)), texture);
    } catch (const std::exception& e) {
        missingFiles_.insert(path);
        LogWarning("texture '{}' cannot be shown: {}", path, e.what());
        return white_;
    }
}

// Tries the uploaded sprites, the known failures, the decoded files and last the disk. The last
// step serves names the folder scan did not list, and calls made after UploadAllSprites has
// dropped the decoding.
GLuint GlResources::Sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (missingSprites_.count(name)) return 0;
    if (decoding_)
        if (std::optional<DecodedImage> image = decoding_->Take(name))
            return AddSprite(name, *image);
    return AddSprite(name, Decode(assets_.Resolve(SpritePath(name))));
}

GLuint GlResources::AddSprite(const std::string& name, const DecodedImage& image) {
    try {
        return sprites_[name] = Upload(image, nullptr);
    } catch (const std::exception& e) {
        missingSprites_.insert(name);
        LogWarning("sprite '{}' is missing ({}); drawing a plain rounded rectangle", name,
                   e.what());
        return 0;
    }
}

void GlResources::StartDecodingSprites() {
    decoding_ = std::make_unique<SpriteDecoding>();
    std::error_code error;
    std::vector<std::filesystem::path> paths;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and sprites are then read one by one in Sprite.
    for (const auto& entry :
         std::filesystem::directory_iterator(assets_.Resolve("sprites"), error)) {
        if (entry.path().extension() != ".png") continue;
        decoding_->names.push_back(entry.path().stem().string());
        paths.push_back(assets_.Resolve(SpritePath(decoding_->names.back())));
    }
    // The future must be kept: one from an async launch waits in its destructor, so dropping it
    // would block here.
    decoding_->pending = std::async(kDecodeLaunch, DecodeAll, std::move(paths));
}

void GlResources::UploadAllSprites() {
    if (!decoding_) return;
    decoding_->Wait();
    for (auto& [name, image] : decoding_->ready)
        if (!sprites_.count(name) && !missingSprites_.count(name)) AddSprite(name, image);
    decoding_.reset();
}

// Targets and depth are asked of GlTargets on each call, as their GL names are not cached here.
// Textures of pixels are uploaded once per id and found by it afterwards.
GLuint GlResources::TextureFor(const Texture* texture) {
    switch (texture->GetKind()) {
        case Texture::Kind::RenderTarget: {
            const GLuint color = targets_.ColorOf(*static_cast<const RenderTexture*>(texture));
            return color ? color : white_;
        }
        case Texture::Kind::Depth:
            return targets_.CameraDepth() ? targets_.CameraDepth() : white_;
        case Texture::Kind::File:
            return FileTexture(texture->Name(), const_cast<Texture*>(texture));
        case Texture::Kind::Pixels:
            break;
    }
    if (auto it = pixelTextures_.find(texture->Id()); it != pixelTextures_.end()) return it->second;
    return pixelTextures_[texture->Id()] =
               UploadTexture({texture->Width(), texture->Height(), texture->Pixels().data()});
}

}  // namespace engine

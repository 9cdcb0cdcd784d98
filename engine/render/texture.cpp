/*
 * Makes textures either from caller-supplied pixels or as a bare record of an image path, with
 * size 0 and no pixels yet. Each one draws its id from a shared atomic counter that starts at 1.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}  // namespace

Texture::Texture(Kind kind, std::string name, int width, int height)
    : kind_(kind), name_(std::move(name)), width_(width), height_(height), id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<uint8_t> rgba) {
    // Widening before the multiplication keeps large sizes from overflowing int; a 2x2 image needs
    // exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("texture '" + name + "': " + std::to_string(rgba.size()) +
                                    " bytes for " + std::to_string(width) + "x" +
                                    std::to_string(height) + " RGBA pixels");
    auto t = std::make_shared<Texture>(Kind::Pixels, std::move(name), width, height);
    t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(std::string_view relativePath) {
    static std::mutex mutex;
    // Holds a strong reference per path, so a file texture outlives its last user and later calls
    // get the same object, id included.
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> files;
    std::lock_guard lock(mutex);
    auto it = files.find(relativePath);
    if (it != files.end()) return it->second;
    auto t = std::make_shared<Texture>(Kind::File, std::string(relativePath), 0, 0);
    files.emplace(std::string(relativePath), t);
    return t;
}

}  // namespace engine

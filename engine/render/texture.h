#pragma once
// A texture as materials name it: pixels the CPU made, an image file of the assets (loaded by the
// device on first use), or a render target the device owns (camera pictures, depth).

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture {
  public:
    enum class Kind { Pixels, File, RenderTarget, Depth };

    // RGBA8 pixels, rows from the bottom up; throws std::invalid_argument on a size mismatch.
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<uint8_t> rgba);
    // A PNG below the assets root, e.g. "sprites/place_1.png" or "textures/mask.png". One shared
    // texture per path.
    static std::shared_ptr<Texture> FromFile(std::string_view relativePath);

    Texture(Kind kind, std::string name, int width, int height);
    virtual ~Texture() = default;

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    // 0 for a file not loaded yet.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    uint64_t Id() const { return id_; }

    // Devices fill these in when they load a file texture.
    void SetLoaded(int width, int height) {
        width_ = width;
        height_ = height;
    }

  private:
    Kind kind_;
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
};

// A picture a camera or an image pass renders into; made and owned by the graphics device.
class RenderTexture : public Texture {
  public:
    RenderTexture(std::string name, int width, int height, Kind kind = Kind::RenderTarget)
        : Texture(kind, std::move(name), width, height) {}
    // The device's own handle for it (an FBO index for GL; 0 with the null device).
    uint32_t deviceHandle = 0;
};

}  // namespace engine

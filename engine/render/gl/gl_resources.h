#pragma once
// What the device keeps on the GPU between frames: a program per shader, meshes uploaded on first
// sight (and again after they change), textures of pixels, files and sprites made on first use.
// A file or sprite that cannot be read is reported once and stands in as white (textures) or as
// missing (sprites: the UI then draws a plain rounded rectangle).

#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/mesh.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class AssetRoot;
class GlTargets;
class Shader;
class Texture;
struct DecodedImage;

class GlResources {
  public:
    // Compiles every shader of the build: throws std::runtime_error when one does not compile.
    // Files and sprites are read below assets.
    GlResources(GlTargets& targets, const AssetRoot& assets);
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = ~0ull;
        GLsizei indexCount = 0;
    };

    GlProgram& Program(const Shader& shader);
    GpuMesh& Mesh(const engine::Mesh& mesh);
    // The texture a material names (a render target's picture included), white when none.
    GLuint TextureFor(const Texture* texture);
    // A sprite below "sprites/" by name, 0 when it cannot be read.
    GLuint Sprite(const std::string& name);
    // Every sprite of the assets is decoded on other threads from the start; a frame uploads the
    // ones it draws, and this the rest, once the first frame is shown: none is read while a race
    // runs.
    void UploadAllSprites();
    GLuint White() const { return white_; }
    // A vertex array without attributes, for full-screen triangles made in the vertex shader.
    GLuint EmptyVao() const { return emptyVao_; }

  private:
    GLuint FileTexture(const std::string& path, Texture* texture);
    // The sprite's texture, or 0 (reported once) when the image could not be read.
    GLuint AddSprite(const std::string& name, const DecodedImage& image);
    void StartDecodingSprites();

    GlTargets& targets_;
    const AssetRoot& assets_;
    std::map<const Shader*, std::unique_ptr<GlProgram>> programs_;
    std::map<uint64_t, GpuMesh> meshes_;
    std::map<uint64_t, GLuint> pixelTextures_;
    std::map<std::string, GLuint, std::less<>> files_;
    std::set<std::string, std::less<>> missingFiles_;
    std::map<std::string, GLuint, std::less<>> sprites_;
    std::set<std::string, std::less<>> missingSprites_;
    GLuint white_ = 0;
    GLuint emptyVao_ = 0;
    struct SpriteDecoding;
    std::unique_ptr<SpriteDecoding> decoding_;  // until every sprite is uploaded
};

}  // namespace engine

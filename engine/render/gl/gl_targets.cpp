/*
 * Makes and sizes the offscreen pictures a frame is drawn through, and binds them or the surface's
 * own framebuffer for drawing. The constructor gives each RenderTexture a fixed handle, by which
 * Bind and ColorOf find the GL objects through PictureOf. Fit must run before a picture is first
 * bound and again when the surface changes size, since no framebuffer exists until Make has run.
 */
#include "engine/render/gl/gl_targets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr uint32_t kScreenHandle = 0xFFFFFFFFu;

// Acts on the texture bound at the time. The minifying filter must be one without mipmaps: the
// pictures have level 0 alone, and GL's default filter would leave them incomplete.
void Sampling(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlTargets::GlTargets(GlSurface& surface) : surface_(surface) {
    screen_.deviceHandle = kScreenHandle;
    camera_.deviceHandle = 1;
    scratchA_.deviceHandle = 2;
    scratchB_.deviceHandle = 3;
    cameraDepth_.deviceHandle = 4;
}

GlTargets::~GlTargets() {
    for (Picture* p : {&cameraPicture_, &scratch0_, &scratch1_}) {
        glDeleteFramebuffers(1, &p->fbo);
        glDeleteTextures(1, &p->color);
        glDeleteTextures(1, &p->depth);
    }
}

// Storage is made anew under the same GL names, so ids handed out by ColorOf survive a resize.
// Leaves p's framebuffer bound when it had work to do.
void GlTargets::Make(Picture& p, int w, int h, bool depth) {
    if (p.fbo && p.width == w && p.height == h) return;
    if (!p.fbo) glGenFramebuffers(1, &p.fbo);
    if (!p.color) glGenTextures(1, &p.color);
    glBindTexture(GL_TEXTURE_2D, p.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Sampling(GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.color, 0);
    if (depth) {
        if (!p.depth) glGenTextures(1, &p.depth);
        glBindTexture(GL_TEXTURE_2D, p.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        Sampling(GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, p.depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the device cannot make a " + std::to_string(w) + "x" +
                                 std::to_string(h) + " picture");
    // Recorded only once the framebuffer is complete, so after a throw the next Fit at this size
    // tries again.
    p.width = w;
    p.height = h;
}

void GlTargets::Fit() {
    const vec2 size = surface_.Size();
    // A surface of zero size still gets 1x1 pictures, as a zero-sized attachment is incomplete in
    // GL.
    const int w = std::max(1, int(size.x)), h = std::max(1, int(size.y));
    Make(cameraPicture_, w, h, true);
    Make(scratch0_, w, h, false);
    Make(scratch1_, w, h, false);
    for (RenderTexture* t : {&camera_, &scratchA_, &scratchB_, &screen_, &cameraDepth_})
        t->SetLoaded(w, h);
}

// The cases must match the constructor's handles. The screen and the depth texture (4) have no
// Picture and give null.
const GlTargets::Picture* GlTargets::PictureOf(const RenderTexture& texture) const {
    switch (texture.deviceHandle) {
        case 1:
            return &cameraPicture_;
        case 2:
            return &scratch0_;
        case 3:
            return &scratch1_;
        default:
            return nullptr;
    }
}

void GlTargets::Bind(const RenderTexture& texture) {
    if (texture.deviceHandle == kScreenHandle) {
        const vec2 size = surface_.Size();
        glBindFramebuffer(GL_FRAMEBUFFER, surface_.Framebuffer());
        glViewport(0, 0, int(size.x), int(size.y));
        return;
    }
    const Picture* p = PictureOf(texture);
    if (!p)
        throw std::invalid_argument("picture '" + texture.Name() + "' is not one of this device's");
    glBindFramebuffer(GL_FRAMEBUFFER, p->fbo);
    glViewport(0, 0, p->width, p->height);
}

GLuint GlTargets::ColorOf(const RenderTexture& texture) const {
    const Picture* p = PictureOf(texture);
    return p ? p->color : 0;
}

}  // namespace engine

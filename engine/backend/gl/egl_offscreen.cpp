/*
 * Sets up OpenGL ES 3 without a window and gives it a framebuffer to draw into. Open goes from
 * display to configuration to context, makes the context current, and only then creates the colour
 * and depth storage, because GL calls need a current context. Until the object exists each failing
 * step undoes the earlier ones by hand; from there on the destructor does it. Open leaves the
 * context current and the framebuffer bound.
 */
#include "engine/backend/gl/egl_offscreen.h"

#include "engine/render/gl/gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace engine {

namespace {

// The code is written in hex, as the EGL headers list their errors: 12296 reads 0x3008,
// EGL_BAD_DISPLAY.
std::string EglError(const char* what) {
    return std::string(what) + " failed (EGL error 0x" + [] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", eglGetError());
        return std::string(buf);
    }() + ")";
}

}  // namespace

std::unique_ptr<EglOffscreen> EglOffscreen::Open(int width, int height, std::string* why) {
    auto fail = [&](std::string reason) -> std::unique_ptr<EglOffscreen> {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the picture needs a size above 0");
    // An extension function, so it is looked up at run time instead of being linked.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail("EGL has no surfaceless platform");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(EglError("eglInitialize"));
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, so the count is checked as well as the
    // result.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        // Surfaceless contexts need no surface type; some drivers only list configs without one.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyAttribs, &config, 1, &count) || count == 0) {
            eglTerminate(display);
            return fail("EGL offers no OpenGL ES 3 configuration");
        }
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        eglTerminate(display);
        return fail(EglError("eglBindAPI"));
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return fail(EglError("eglCreateContext"));
    }
    // With no surface there is no default framebuffer to draw on; the picture exists only in the
    // framebuffer object made below.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return fail(EglError("eglMakeCurrent"));
    }
    // From here a return that drops s runs the destructor, so the display and context are handed
    // over before any GL object is made.
    std::unique_ptr<EglOffscreen> s(new EglOffscreen());
    s->display_ = display;
    s->context_ = context;
    s->width_ = width;
    s->height_ = height;
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    // Storage goes to whichever renderbuffer is bound, so each is bound before it is sized. Both
    // take the same width and height.
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Stored before the completeness check, so that the destructor also frees them when the check
    // fails.
    s->fbo_ = fbo;
    s->color_ = color;
    s->depth_ = depth;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("the offscreen picture cannot be made");
    return s;
}

// The GL objects go first, while the context is still there to delete them in, and this context
// has to be the current one. It is then released, destroyed, and its display shut down.
EglOffscreen::~EglOffscreen() {
    GLuint fbo = fbo_, rbs[2] = {color_, depth_};
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(2, rbs);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

void EglOffscreen::Present() {
    // Nothing to swap: the frame stays in the framebuffer until the next one.
    glFlush();
}

}  // namespace engine

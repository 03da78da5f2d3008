/*
 * Provides an offscreen multisampled framebuffer and copies its colours to the window's
 * framebuffer. bind() comes before drawing and rebuilds the storage when size or sample count
 * changes; resolve() comes after it. A zero fbo_ means drawing goes straight to the window, and
 * resolve() then has nothing to do.
 */
#include "platform/backends/gl/GlMultisampleTarget.hpp"
#include <epoxy/gl.h>
#include <algorithm>
#include "platform/core/Log.hpp"

GlMultisampleTarget::~GlMultisampleTarget() { release(); }

void GlMultisampleTarget::release() {
    if (!fbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
}

void GlMultisampleTarget::bind(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The clamped count is what gets compared and stored, so asking for 8 where 4 is the maximum
    // does not rebuild the target every frame.
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (samples <= 1 || width <= 0 || height <= 0) {
        // Releasing clears fbo_, which keeps resolve() from copying an old picture over the one
        // drawn directly.
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!fbo_ || width != width_ || height != height_ || samples != samples_) {
        release();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        // The renderbuffer holds depth and stencil in one format, so it is attached to both points
        // at once.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::line("Renderer: multisampling unavailable, drawing without it");
            release();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        // Recorded after the completeness check, so these values describe a target that exists.
        width_ = width;
        height_ = height;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlMultisampleTarget::resolve() {
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples needs source and destination rectangles of the same size. Depth is left
    // behind, as only the colours are shown.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The window's framebuffer is bound for reading and drawing again, so what follows does not
    // land in the multisampled one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

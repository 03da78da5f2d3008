#pragma once

/// An offscreen multisampled colour + depth target the size of the screen. Frames are drawn
/// into it and resolved into the window's back buffer, so the sample count can change at
/// any time without reopening the window.
class GlMultisampleTarget {
public:
    GlMultisampleTarget() = default;
    ~GlMultisampleTarget();
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

    /// Makes the target match (re-creating it when anything changed) and binds it for
    /// drawing; with 0 samples it is released and the window's own buffer is bound.
    void bind(int width, int height, int samples);
    /// Copies the drawn samples into the window's back buffer (no-op when off).
    void resolve();
    bool active() const { return fbo_ != 0; }

private:
    void release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

/*
 * Declares the OpenGL backend that the renderer hands its frames to. It owns the shaders, GPU
 * caches, quad batch and multisample target, and these release GL objects when destroyed, so the
 * context has to outlive the backend. The window is borrowed.
 */
#pragma once
#include <cstdint>
#include <memory>
#include "platform/backends/gl/GlMeshCache.hpp"
#include "platform/backends/gl/GlMultisampleTarget.hpp"
#include "platform/backends/gl/GlQuadBatch.hpp"
#include "platform/backends/gl/GlShader.hpp"
#include "platform/backends/gl/GlTextureCache.hpp"
#include "platform/render/RendererBackend.hpp"

class Window;
class UiDrawList;

/// Draws frames with OpenGL 3.3 core into a window's context (which must be current).
class GlBackend : public RendererBackend {
public:
    explicit GlBackend(Window& window);
    ~GlBackend() override;

    ScreenSize screenSize() const override;
    bool draws() const override { return true; }
    void draw(const RendererFrame& frame) override;
    void present() override;
    bool capture(RendererCapture& out) override;
    // Takes effect at the next draw(), which passes the count to the multisample target; 1 or less
    // draws without multisampling.
    void setMsaaSamples(int samples) override { samples_ = samples; }

private:
    void drawView(const RendererFrame& frame, const RendererView& view);
    void drawMeshes(const RendererFrame& frame, const RendererView& view, const std::vector<RendererDrawItem>& items);
    void drawShadows(const RendererView& view);
    void drawSprites(const RendererView& view);
    void drawUi(const UiDrawList& ui, ScreenSize screen);
    /// Binds a texture for the quad program and draws what the batch holds.
    void flushQuads(const Texture* texture);

    // Not owned; it must outlive the backend, which asks it for its size and swaps it.
    Window& window_;
    GlShader meshShader_;
    GlShader quadShader_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlQuadBatch quads_;
    GlMultisampleTarget msaa_;
    int samples_ = 0;
    // Counts draw() calls and serves as the time of last use in both caches.
    std::uint64_t frame_ = 0;
    // True from draw() to present(), the span in which capture() has a picture to read.
    bool drawn_ = false;
};

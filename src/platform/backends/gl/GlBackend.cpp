/*
 * Draws a prepared frame with two shader programs, one for meshes and one for the quads of
 * shadows, sprites and UI. draw() binds the target, runs through the views in order, lays the UI
 * on top and resolves multisampling into the window's back buffer; present() then swaps it. Within
 * a view opaque meshes come first, then shadows, blended meshes and sprites. The passes share GL
 * state such as depth mask, culling and blending, so each sets what it needs. The frame counter
 * stamps cached GPU copies so that idle ones can be freed.
 */
#include "platform/backends/gl/GlBackend.hpp"
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include "platform/backends/gl/GlShaderSources.hpp"
#include "platform/backends/sdl/Window.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace {
constexpr std::uint64_t kSweepEvery = 300;   // frames between frees of unused GPU copies
constexpr std::uint64_t kKeepUnused = 600;   // frames a GPU copy survives without use

using QuadVertex = GlQuadBatch::Vertex;

void blending(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target stays opaque: a source alpha of 0.5 over 1
        // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}
} // namespace

// The shaders are built in the initialiser list, so the window's context must already be current.
// The sampler uniforms stay with their programs and need setting once, to texture unit 0.
GlBackend::GlBackend(Window& window)
    : window_(window),
      meshShader_(GlShaderSources::kMeshVertex, GlShaderSources::kMeshFragment),
      quadShader_(GlShaderSources::kQuadVertex, GlShaderSources::kQuadFragment) {
    meshShader_.use();
    meshShader_.set("uTexture", 0);
    quadShader_.use();
    quadShader_.set("uTexture", 0);
}

GlBackend::~GlBackend() = default;

ScreenSize GlBackend::screenSize() const { return window_.size(); }

void GlBackend::draw(const RendererFrame& frame) {
    ++frame_;
    msaa_.bind(frame.screen.width, frame.screen.height, samples_);
    // glClear ignores the viewport but obeys the scissor box, which is what keeps a view's clear
    // inside its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    if (!frame.viewsCoverScreen) {
        // Whatever no camera covers is black, not last frame's leftovers.
        glViewport(0, 0, frame.screen.width, frame.screen.height);
        glScissor(0, 0, frame.screen.width, frame.screen.height);
        // Depth clears have no effect while depth writes are masked off.
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    for (const RendererView& v : frame.views) drawView(frame, v);
    if (frame.ui) drawUi(*frame.ui, frame.screen);

    msaa_.resolve();
    drawn_ = true;
    // Copies go at the first sweep that finds them idle for more than 600 frames: one last used in
    // frame 1 survives frame 600 and is freed in frame 900.
    if (frame_ % kSweepEvery == 0) {
        meshes_.sweep(frame_, kKeepUnused);
        textures_.sweep(frame_, kKeepUnused);
    }
}

void GlBackend::drawView(const RendererFrame& frame, const RendererView& v) {
    const PixelRect& r = v.viewport;
    glViewport(r.x, r.y, r.width, r.height);
    glScissor(r.x, r.y, r.width, r.height);
    glDepthMask(GL_TRUE);
    switch (v.clear) {
    case Camera::ClearFlags::Sky:
    case Camera::ClearFlags::SolidColor:
        glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours of earlier views but forgets their depth, so this view draws over them.
    case Camera::ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearFlags::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    blending(false);
    drawMeshes(frame, v, v.opaque);

    // Blended things are still tested against the opaque depth but write none, so one see-through
    // surface does not cut out another behind it that is drawn later.
    glDepthMask(GL_FALSE);
    blending(true);
    drawShadows(v);
    // drawShadows() turns culling off when it has something to draw.
    glEnable(GL_CULL_FACE);
    drawMeshes(frame, v, v.blended);
    drawSprites(v);
    glDepthMask(GL_TRUE);
}

void GlBackend::drawMeshes(const RendererFrame& f, const RendererView& v, const std::vector<RendererDrawItem>& items) {
    if (items.empty()) return;
    GlShader& s = meshShader_;
    s.use();
    s.set("uViewProjection", v.projection * v.view);
    s.set("uEye", v.eye);
    s.set("uLightDirection", f.lightDirection);
    s.set("uLightColor", f.lightColor);
    s.set("uAmbient", f.ambient);
    s.set("uFog", f.fog ? 1 : 0);
    s.set("uFogColor", Vec3(f.fogColor));
    s.set("uFogRange", Vec2{f.fogStart, f.fogEnd});
    for (const RendererDrawItem& item : items) {
        const MeshRenderer& mr = *item.renderer;
        const Material& m = mr.material;
        // A mirrored object (negative scale) turns its winding inside out.
        glFrontFace(glm::determinant(Mat4(item.model)) < 0 ? GL_CCW : GL_CW);
        s.set("uModel", item.model);
        s.set("uColor", m.color);
        s.set("uUvScale", m.textureScale);
        s.set("uUvOffset", m.textureOffset);
        s.set("uUnlit", m.unlit ? 1 : 0);
        s.set("uCoverage", textures_.bind(m.texture.get(), frame_) ? 1 : 0);
        int count = meshes_.bind(*mr.mesh, frame_);
        // The null pointer is an offset of zero into the index buffer that belongs to the vertex
        // array just bound.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    }
    glFrontFace(GL_CW);
}

// Expects quadShader_ to be in use with its view-projection set, as each caller does first. An
// empty batch returns before any texture is bound.
void GlBackend::flushQuads(const Texture* texture) {
    if (quads_.empty()) return;
    quadShader_.set("uCoverage", textures_.bind(texture, frame_) ? 1 : 0);
    quads_.flush();
}

void GlBackend::drawShadows(const RendererView& v) {
    if (v.shadows.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the quads towards the viewer in depth, so they do not flicker
    // against the surface they lie on.
    glPolygonOffset(-1, -1);
    quadShader_.use();
    quadShader_.set("uViewProjection", v.projection * v.view);
    for (const RendererShadow& s : v.shadows) {
        Vec3 n = Math::normalized(s.normal);
        // Any direction across the normal will do. A normal close to the z axis takes the other
        // helper axis, because the cross product of nearly parallel vectors is too short to
        // normalise well.
        Vec3 a = glm::normalize(glm::cross(n, std::fabs(n.z) < 0.9f ? Math::Forward : Math::Right)) * s.radius;
        // n has length 1 and is perpendicular to a, so b is as long as a and the quad is a square
        // with sides of twice the radius.
        Vec3 b = glm::cross(n, a);
        Vec4 c{0, 0, 0, s.alpha};
        quads_.add({s.center - a - b, {0, 0}, c, 1}, {s.center - a + b, {0, 1}, c, 1}, {s.center + a + b, {1, 1}, c, 1},
                   {s.center + a - b, {1, 0}, c, 1});
    }
    flushQuads(nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::drawSprites(const RendererView& v) {
    if (v.sprites.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL); // flat marks lie on the road without flicker
    glPolygonOffset(-1, -2);
    quadShader_.use();
    quadShader_.set("uViewProjection", v.projection * v.view);
    for (const RendererSprite& s : v.sprites) {
        // Horizontal sprites lie along fixed world axes, the others along the view's right and up
        // so that they face the camera. Size is the full edge: 2 reaches 1 to either side of the
        // centre.
        Vec3 a = (s.horizontal ? Math::Right : v.right) * (s.size * 0.5f);
        Vec3 b = (s.horizontal ? Math::Forward : v.up) * (s.size * 0.5f);
        float shape = s.round ? 1.0f : 0.0f;
        quads_.add({s.center - a - b, {0, 0}, s.color, shape}, {s.center - a + b, {0, 1}, s.color, shape},
                   {s.center + a + b, {1, 1}, s.color, shape}, {s.center + a - b, {1, 0}, s.color, shape});
    }
    flushQuads(nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::drawUi(const UiDrawList& ui, ScreenSize screen) {
    if (ui.quads.empty()) return;
    glViewport(0, 0, screen.width, screen.height);
    glScissor(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    blending(true);
    quadShader_.use();
    // One unit is one pixel, with the origin at the bottom left and y going up.
    quadShader_.set("uViewProjection", glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height)));
    const Texture* bound = nullptr;
    for (const UiQuad& q : ui.quads) {
        // Only neighbours with the same texture share a draw, which keeps the list's order where
        // quads overlap. Textures A, A, B, A take three draws; sorting them would change what lies
        // on top.
        if (q.texture.get() != bound) {
            flushQuads(bound);
            bound = q.texture.get();
        }
        const UiRect& r = q.rect;
        Vec2 tl = q.uvTopLeft, br = q.uvBottomRight;
        // Texture coordinates are given from the top left while y goes up, so the lower corners
        // take the v of uvBottomRight.
        quads_.add({{r.xMin(), r.yMin(), 0}, {tl.x, br.y}, q.color, 0}, {{r.xMin(), r.yMax(), 0}, tl, q.color, 0},
                   {{r.xMax(), r.yMax(), 0}, {br.x, tl.y}, q.color, 0}, {{r.xMax(), r.yMin(), 0}, br, q.color, 0});
    }
    flushQuads(bound);
}

void GlBackend::present() {
    window_.swap();
    // The back buffer's contents are undefined after a swap, so capture() refuses until the next
    // draw().
    drawn_ = false;
}

// Works between draw() and present(), when the resolved picture is in the window's back buffer. It
// returns false without touching the output otherwise.
bool GlBackend::capture(RendererCapture& out) {
    if (!drawn_) return false;
    ScreenSize s = screenSize();
    out.width = s.width;
    out.height = s.height;
    std::size_t row = static_cast<std::size_t>(s.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(s.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.rgba.resize(bottomUp.size());
    // GL delivers the bottom row first and the capture wants the top one first: with a height of
    // 3, output row 0 comes from row 2.
    for (int y = 0; y < s.height; ++y)
        std::copy_n(bottomUp.data() + row * static_cast<std::size_t>(s.height - 1 - y), row, out.rgba.data() + row * static_cast<std::size_t>(y));
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255; // the picture is opaque
    return true;
}

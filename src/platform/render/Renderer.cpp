/*
 * Turns the current scene into a RendererFrame and passes it to a backend, and steps the awake
 * particle systems once per frame. Both render and capture go through drawFrame, which takes the
 * backend's size, builds views and UI for it and draws them; only render presents. The awake_ list
 * and each system's renderer_ pointer describe the same fact from two sides, so wake, forget,
 * afterFrame and the destructor change them together.
 */
#include "platform/render/Renderer.hpp"
#include <algorithm>
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/RendererNullBackend.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {
/// The six planes of a view-projection matrix, each (normal, offset) with inside ≥ 0.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // GLM matrices are indexed column first, so a row has to be collected across the four
        // columns.
        auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
        Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A clip-space point is inside when -w <= x, y, z <= w, so each plane is the w row plus or
        // minus another row.
        Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Dividing by the normal's length makes the plane test yield a distance in world units,
        // comparable with a radius. The small minimum avoids dividing by zero.
        for (int i = 0; i < 6; ++i) planes[i] = raw[i] / std::max(glm::length(Vec3(raw[i])), 1e-12f);
    }
    // Rejects a sphere only when it lies wholly behind one plane: a centre 3 units behind is out
    // with radius 2 but kept with radius 4. Near a corner a sphere outside the frustum can still
    // pass, which costs a draw but loses nothing visible.
    bool touchesSphere(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// The range check comes first because shifting by a negative amount or by 32 and more is
// undefined; such layers match no mask.
bool onLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

bool clearsColor(const RendererView& v) { return v.clear == Camera::ClearFlags::Sky || v.clear == Camera::ClearFlags::SolidColor; }

/// Whether the colour-clearing views leave no pixel of the screen uncovered: each cell of
/// the grid their edges make must lie inside one of them.
bool coverScreen(const std::vector<RendererView>& views, ScreenSize screen) {
    // Two side-by-side 640 x 720 views on a 1280 x 720 screen give xs 0, 640, 1280 and ys 0, 720,
    // so two cells, each inside one view. If the right view does not clear colour, the cell from
    // 640 to 1280 stays uncovered and the result is false.
    std::vector<int> xs{0, screen.width}, ys{0, screen.height};
    for (const RendererView& v : views) {
        if (!clearsColor(v)) continue;
        xs.insert(xs.end(), {v.viewport.x, v.viewport.x + v.viewport.width});
        ys.insert(ys.end(), {v.viewport.y, v.viewport.y + v.viewport.height});
    }
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            bool covered = false;
            for (const RendererView& v : views) {
                const PixelRect& r = v.viewport;
                // No clearing view's edge crosses a cell, so a cell is either wholly inside a view
                // or wholly outside it and comparing its bounds is enough.
                covered = covered || (clearsColor(v) && r.x <= xs[i] && xs[i + 1] <= r.x + r.width && r.y <= ys[j] && ys[j + 1] <= r.y + r.height);
            }
            if (!covered) return false;
        }
    return true;
}
} // namespace

Renderer::Renderer() : backend_(std::make_unique<RendererNullBackend>()) {}

Renderer::~Renderer() {
    // Systems that outlive the engine (a scene it does not own) must not call back.
    for (ParticleSystem* p : awake_) p->renderer_ = nullptr;
}

void Renderer::setBackend(std::unique_ptr<RendererBackend> backend) {
    // A null argument selects the null backend, which keeps backend_ dereferenceable everywhere
    // else.
    backend_ = backend ? std::move(backend) : std::make_unique<RendererNullBackend>();
    backend_->setMsaaSamples(msaa_);
}

ScreenSize Renderer::screenSize() {
    if (Engine::exists())
        if (Renderer* r = Engine::current().findSystem<Renderer>()) return r->backend_->screenSize();
    return ScreenSize{};
}

bool Renderer::drawing() {
    if (!Engine::exists()) return false;
    const Renderer* r = Engine::current().findSystem<Renderer>();
    return r && r->backend_->draws();
}

void Renderer::setMsaaSamples(int samples) {
    msaa_ = std::clamp(samples, 0, 16);
    backend_->setMsaaSamples(msaa_);
}

void Renderer::afterFrame(float dt) {
    // The loop works by index and rereads the size, so it stays valid if wake appends to the list
    // during simulate.
    for (std::size_t i = 0; i < awake_.size();) {
        ParticleSystem& p = *awake_[i];
        // A disabled or inactive system is not advanced, but it stays listed while it is playing,
        // paused or holding particles, and carries on once active again.
        if (p.isActiveAndEnabled()) p.simulate(dt);
        if (!p.dormant()) {
            ++i;
            continue;
        }
        // Clearing the pointer lets a later wake list the system again. The last entry then fills
        // the gap and i stays put: with A, B, C and A dormant the list becomes C, B, and C is
        // handled next. List order is therefore not kept.
        p.renderer_ = nullptr;
        awake_[i] = awake_.back();
        awake_.pop_back();
    }
}

void Renderer::wake(ParticleSystem& p) {
    // A set pointer means the system is already listed; a second entry would simulate it twice per
    // frame.
    if (p.renderer_) return;
    p.renderer_ = this;
    awake_.push_back(&p);
}

void Renderer::forget(ParticleSystem& p) {
    if (p.renderer_ != this) return;
    p.renderer_ = nullptr;
    std::erase(awake_, &p);
}

RendererFrame Renderer::buildFrame(ScreenSize screen) const {
    Scene& scene = Engine::current().scene();
    RendererFrame frame;
    frame.screen = screen;
    // The first enabled light found supplies all the lighting; without one the defaults of
    // RendererFrame remain.
    for (Light* l : scene.findAll<Light>()) {
        if (!l->enabled) continue;
        frame.lightDirection = Math::normalized(l->transform().forward());
        frame.lightColor = l->color * l->intensity;
        frame.ambient = l->ambient;
        break;
    }
    const RenderSettings& look = RenderSettings::current();
    frame.fog = look.fog;
    frame.fogColor = look.fogColor;
    frame.fogStart = look.fogStart;
    // Keeps the fog range positive: a start of 60 with an end of 50 gives an end of 60.01.
    frame.fogEnd = std::max(look.fogEnd, look.fogStart + 0.01f);

    std::vector<Camera*> cameras;
    for (Camera* c : scene.findAll<Camera>())
        if (c->draws()) cameras.push_back(c);
    // Without cameras the frame still carries light and fog, but has no views and viewsCoverScreen
    // stays false.
    if (cameras.empty()) return frame;
    // Lower depths come first and so are drawn beneath later views. The stable sort leaves cameras
    // of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    std::vector<MeshRenderer*> meshes;
    for (MeshRenderer* m : scene.findAll<MeshRenderer>())
        if (m->enabled && m->mesh && !m->mesh->indices.empty()) meshes.push_back(m);
    // Each shadow is placed once here and the result shared by all cameras; its layer is kept
    // alongside for the culling masks.
    std::vector<std::pair<int, BlobShadow::Placement>> shadows;
    for (BlobShadow* b : scene.findAll<BlobShadow>())
        if (BlobShadow::Placement p = b->place(); p.visible) shadows.emplace_back(b->gameObject().layer, p);
    std::vector<ParticleSystem*> particles;
    for (ParticleSystem* p : scene.findAll<ParticleSystem>())
        if (p->enabled && p->particleCount() > 0) particles.push_back(p);

    for (Camera* cam : cameras) {
        RendererView v;
        v.viewport = cam->pixelRect(screen.width, screen.height);
        if (v.viewport.empty()) continue;
        v.view = cam->viewMatrix();
        v.projection = cam->projectionMatrix(cam->aspect(screen.width, screen.height));
        v.eye = cam->transform().position();
        v.right = cam->transform().right();
        v.up = cam->transform().up();
        v.clear = cam->clearFlags;
        v.clearColor = cam->clearFlags == Camera::ClearFlags::Sky ? look.skyColor : cam->clearColor;
        // Projection times view takes world-space points, so the tests below use world positions
        // directly.
        Frustum frustum(v.projection * v.view);

        for (MeshRenderer* m : meshes) {
            if (!onLayer(cam->cullingMask, m->gameObject().layer)) continue;
            Vec3 c = m->worldCenter();
            if (!frustum.touchesSphere(c, m->worldRadius())) continue;
            RendererDrawItem item{m, m->transform().localToWorld(), glm::length(c - v.eye)};
            (m->material.transparent() ? v.blended : v.opaque).push_back(item);
        }
        // Blending needs what lies behind to be drawn already, so these go far to near by bounding
        // centre. Opaque items keep the order they were gathered in.
        std::sort(v.blended.begin(), v.blended.end(), [](const auto& a, const auto& b) { return a.distance > b.distance; });

        for (const auto& [layer, p] : shadows)
            if (onLayer(cam->cullingMask, layer) && frustum.touchesSphere(p.point, p.radius))
                v.shadows.push_back({p.point, p.normal, p.radius, p.alpha});

        for (ParticleSystem* ps : particles) {
            if (!onLayer(cam->cullingMask, ps->gameObject().layer)) continue;
            for (const ParticleSystem::Particle& p : ps->particles()) {
                Vec3 at = ps->worldPosition(p);
                float size = ps->sizeOf(p);
                // The quad's full edge serves as the radius. Its corners are only about 0.71 edges
                // from the centre, so the sphere encloses the whole quad.
                if (frustum.touchesSphere(at, size)) v.sprites.push_back({at, size, ps->colorOf(p), ps->round, ps->horizontal});
            }
        }
        // Particles of all systems share this list, so they blend correctly by depth across
        // systems too.
        std::sort(v.sprites.begin(), v.sprites.end(), [&](const RendererSprite& a, const RendererSprite& b) {
            return glm::length(a.center - v.eye) > glm::length(b.center - v.eye);
        });
        frame.views.push_back(std::move(v));
    }
    frame.viewsCoverScreen = coverScreen(frame.views, screen);
    return frame;
}

void Renderer::drawFrame() {
    ScreenSize size = backend_->screenSize();
    // The UI must have the new size before its draw list is built below.
    if (!(UiSystem::screenSize() == size)) UiSystem::setScreenSize(size.width, size.height);
    RendererFrame frame = buildFrame(size);
    UiDrawList ui = UiDrawList::build(size.width, size.height);
    // The frame borrows a local draw list, so the pointer is valid only until this method returns
    // and a backend must not keep it.
    frame.ui = &ui;
    backend_->draw(frame);
}

void Renderer::render() {
    if (!backend_->draws()) return;
    drawFrame();
    backend_->present();
}

bool Renderer::capture(RendererCapture& out) {
    if (!backend_->draws()) return false;
    // Reading back happens without a present, because the contents of a back buffer are not
    // guaranteed after a swap.
    drawFrame();
    return backend_->capture(out);
}

void Renderer::sceneUnloading(Scene&) { RenderSettings::reset(); }

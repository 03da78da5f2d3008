#pragma once
#include <memory>
#include <vector>
#include "platform/render/RendererBackend.hpp"
#include "platform/scene/Subsystem.hpp"

/// The presentation service. After every onFrame and routine it advances the awake
/// particle systems (headless too); at render time it turns the scene's enabled
/// cameras into views (in increasing depth), draws them and the UI through its backend
/// and presents. Made on first use with a null backend; a window installs a real one.
class ParticleSystem;

class Renderer : public Subsystem {
public:
    Renderer();
    ~Renderer() override;

    void setBackend(std::unique_ptr<RendererBackend> backend);
    RendererBackend& backend() { return *backend_; }

    /// Drawable size of the current engine's renderer (1280 × 720 when there is none).
    static ScreenSize screenSize();
    /// Whether the current engine's frames are drawn anywhere (false headless): work that
    /// only changes the picture can then be left out.
    static bool drawing();

    /// Multisample anti-aliasing samples (0 = off); kept across backend changes.
    void setMsaaSamples(int samples);
    int msaaSamples() const { return msaa_; }

    /// What the cameras of the active scene would draw at `screen` (no UI).
    RendererFrame buildFrame(ScreenSize screen) const;
    /// Draws the current state again without presenting and reads it back; false headless.
    bool capture(RendererCapture& out);

    void afterFrame(float frameSeconds) override;
    void render() override;
    void sceneUnloading(Scene&) override;

    /// A particle system that started playing or got particles: simulated each frame until it
    /// has stopped and its last particle is gone. A race holds hundreds of dormant ones.
    void wake(ParticleSystem& p);
    void forget(ParticleSystem& p);

private:
    void drawFrame();
    std::vector<ParticleSystem*> awake_;
    std::unique_ptr<RendererBackend> backend_;
    int msaa_ = 0;
};

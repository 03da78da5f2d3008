#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/RendererNullBackend.hpp"
#include "platform/scene/Engine.hpp"

/// A fresh engine on a fixed 1/60 s clock, with scripted input and quiet logs.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Log::setEcho(false);
        Input::reset();
        Input::setBackend(&input);
        engine.system<InputSystem>();
    }
    ~EngineFixture() override {
        Input::setBackend(nullptr);
        Log::setEcho(true);
    }
    Scene& scene() { return engine.scene(); }
    void frames(int n) { engine.runFrames(n); }
    void runSeconds(double s) { engine.runFrames(static_cast<int>(s * 60.0 + 0.5)); }
    /// Frames go somewhere from now on, as in a window: what only changes the picture is done.
    void drawFrames() {
        struct Drawing : RendererNullBackend {
            bool draws() const override { return true; }
        };
        engine.system<Renderer>().setBackend(std::make_unique<Drawing>());
    }

    ScriptedInput input;
    Engine engine;
};

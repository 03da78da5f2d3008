#pragma once
#include "platform/render/RendererBackend.hpp"

/// Headless backend: a fixed-size screen that draws nothing and reads nothing back.
class RendererNullBackend : public RendererBackend {
public:
    explicit RendererNullBackend(ScreenSize size = {}) : size_(size) {}
    ScreenSize screenSize() const override { return size_; }
    void setScreenSize(ScreenSize size) { size_ = size; }
    bool draws() const override { return false; }
    void draw(const RendererFrame&) override {}
    void present() override {}
    bool capture(RendererCapture&) override { return false; }
    void setMsaaSamples(int) override {}

private:
    ScreenSize size_;
};

#pragma once
#include <cstdint>
#include <vector>
#include "platform/render/RendererFrame.hpp"

/// Pixels read back from the screen: RGBA, rows from the top.
struct RendererCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Where frames go: a GPU API, or nowhere (headless).
class RendererBackend {
public:
    virtual ~RendererBackend() = default;
    /// The drawable size in pixels.
    virtual ScreenSize screenSize() const = 0;
    /// False when drawing is pointless (headless): the renderer then skips building frames.
    virtual bool draws() const = 0;
    virtual void draw(const RendererFrame& frame) = 0;
    /// Shows the drawn frame (swaps buffers).
    virtual void present() = 0;
    /// Reads the drawn, not yet presented frame; false when there is nothing to read.
    virtual bool capture(RendererCapture& out) = 0;
    /// Multisample anti-aliasing: 0 = off, else 2, 4, 8.
    virtual void setMsaaSamples(int samples) = 0;
};

/*
 * Reads the current frame back through the engine's Renderer and writes it as a PNG with
 * stb_image_write.
 */
#include "platform/render/Screenshot.hpp"
#include <stb_image_write.h>
#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Engine.hpp"

bool Screenshot::capture(RendererCapture& out) {
    if (!Engine::exists()) return false;
    return Engine::current().system<Renderer>().capture(out);
}

bool Screenshot::save(const std::string& path) {
    RendererCapture c;
    if (!capture(c) || c.width <= 0 || c.height <= 0) {
        Log::line("Screenshot: nothing to capture (no window)");
        return false;
    }
    return writePng(path, c.width, c.height, c.rgba);
}

bool Screenshot::writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The size check keeps the encoder from reading past the buffer. Casting width first makes the
    // product use size_t rather than int. The last argument is the row stride in bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4 ||
        !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::line("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

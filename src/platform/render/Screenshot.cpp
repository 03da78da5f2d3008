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
    if (!stbi_write_png(path.c_str(), c.width, c.height, 4, c.rgba.data(), c.width * 4)) {
        Log::line("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

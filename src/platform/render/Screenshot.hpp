#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/render/RendererBackend.hpp"

/// Pictures of what the window shows.
class Screenshot {
public:
    /// Draws the current state of the scene and UI and reads it back (RGBA, rows from the
    /// top); false headless or without a window.
    static bool capture(RendererCapture& out);
    /// Captures and writes a PNG; false (and a log line) when nothing could be captured or
    /// the file could not be written.
    static bool save(const std::string& path);
    /// Writes an RGBA picture (rows from the top) as a PNG; false (and a log line) when the
    /// file could not be written.
    static bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

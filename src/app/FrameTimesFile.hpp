#pragma once
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <string>
#include "platform/backends/RendererWindow.hpp"

/// The `--frame-times` file of a windowed run: a header, then one CSV row per timed frame
/// (frame, scene, interval_ms, work_ms, swap_ms, quality), written as the frames go. Frames
/// count from 0, the first, which has no start to time from and so no row.
class FrameTimesFile {
public:
    /// False, with a message to `err`, when `path` cannot be written.
    bool open(const std::filesystem::path& path, std::ostream& err);
    /// The frame just paced, shown in `scene`; the first frame, which has no times, is left out.
    void add(const std::string& scene, const RendererWindow::FrameTime& t);
    /// Writes out what is pending; false, with a message to `err`, when a row could not be
    /// written (a full disk).
    bool close(std::ostream& err);

private:
    std::filesystem::path path_;
    std::ofstream out_;
    long frame_ = 0;
};

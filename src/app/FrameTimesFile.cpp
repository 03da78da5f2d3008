#include "app/FrameTimesFile.hpp"
#include <cstdio>
#include <ostream>

namespace {
/// A CSV field: quoted, with its quotes doubled, where a comma, quote or line break would
/// otherwise split it (a track of one's own may be named anything).
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}
} // namespace

bool FrameTimesFile::open(const std::filesystem::path& path, std::ostream& err) {
    path_ = path;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (out_) out_ << "frame,scene,interval_ms,work_ms,swap_ms,quality\n";
    if (out_.good()) return true;
    err << "toyracer: --frame-times: cannot write " << path.string() << "\n";
    return false;
}

void FrameTimesFile::add(const std::string& scene, const RendererWindow::FrameTime& t) {
    const long frame = frame_++;
    if (t.intervalMs <= 0 || !out_.is_open()) return;
    char times[96];
    std::snprintf(times, sizeof times, "%.3f,%.3f,%.3f,%d", t.intervalMs, t.workMs, t.swapMs, t.quality);
    out_ << frame << ',' << field(scene) << ',' << times << '\n';
}

bool FrameTimesFile::close(std::ostream& err) {
    out_.close();
    if (!out_.fail()) return true;
    err << "toyracer: --frame-times: could not write all of " << path_.string() << "\n";
    return false;
}

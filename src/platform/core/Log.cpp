/*
 * Sends each line to stderr, to an open file and to the live captures, all under one mutex. The
 * captures form a linked list from the innermost outwards, which line() walks to its end so that
 * nested captures each get a copy.
 */
#include "platform/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex; // audio and loader threads may log too
    bool echo = true;
    std::ofstream file;
    Log::Capture* innermost = nullptr;
};

// Built on first use, so logging also works while other statics are being initialised.
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

Log::Capture::Capture() {
    std::lock_guard lock(state().mutex);
    outer_ = state().innermost;
    state().innermost = this;
}

Log::Capture::~Capture() {
    std::lock_guard lock(state().mutex);
    // Captures are scoped objects, so the one ending is always the innermost.
    state().innermost = outer_;
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard lock(state().mutex);
    return lines_;
}

// Built directly in the caller's object: the constructor registers its own address in the list,
// which a copy would leave dangling.
Log::Capture Log::capture() { return Capture(); }

void Log::line(std::string_view text) {
    std::string out(text);
    out += '\n';
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fwrite(out.data(), 1, out.size(), stderr);
    if (s.file.is_open()) s.file.write(out.data(), static_cast<std::streamsize>(out.size())).flush();
    for (Capture* c = s.innermost; c; c = c->outer_) c->lines_.emplace_back(text);
}

bool Log::openFile(const std::filesystem::path& file) {
    // A link there would write the log wherever it points, outside the data directory.
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        closeFile();
        line("Log file " + file.string() + " is a symbolic link; it is not followed, logging to stderr only");
        return false;
    }
    {
        // This scope must end before the failure is logged, because line() locks the same
        // non-recursive mutex.
        std::lock_guard lock(state().mutex);
        state().file.close();
        // Closing a stream that was not open sets its fail bit, which is dropped here.
        state().file.clear();
        state().file.open(file, std::ios::binary | std::ios::app);
        if (state().file.is_open()) return true;
    }
    line("Log file " + file.string() + " cannot be opened; logging to stderr only");
    return false;
}

void Log::closeFile() {
    std::lock_guard lock(state().mutex);
    state().file.close();
}

void Log::setEcho(bool on) {
    std::lock_guard lock(state().mutex);
    state().echo = on;
}

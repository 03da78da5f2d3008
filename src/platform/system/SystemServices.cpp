/*
 * Vets web addresses and hands accepted ones to the desktop's opener, and passes quit requests to
 * the engine. An address goes through isOpenableUrl, then through the replaceable starter held in
 * launcher(), which is startProgram unless setLauncher swapped it. Refusals and failed starts are
 * logged and return false.
 */
#include "platform/system/SystemServices.hpp"
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cctype>
#include <thread>
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"

extern char** environ;

namespace {
constexpr std::size_t kMaxUrlLength = 2048;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

/// The address as it can be shown in a log line: unprintable bytes become '?'.
std::string printable(std::string_view s) {
    std::string out(s.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return out;
}
} // namespace

bool SystemServices::isOpenableUrl(std::string_view a) {
    if (a.empty() || a.size() > kMaxUrlLength) return false;
    // Printable ASCII only: no spaces, no control characters, no raw non-ASCII bytes
    // (an address that needs them arrives percent-encoded).
    if (!std::all_of(a.begin(), a.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u > 0x20 && u < 0x7f;
        }))
        return false;
    std::string_view rest;
    if (startsWithNoCase(a, "https://")) rest = a.substr(8);
    else if (startsWithNoCase(a, "http://")) rest = a.substr(7);
    else return false;
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

SystemServices::Launcher& SystemServices::launcher() {
    static Launcher l = &SystemServices::startProgram;
    return l;
}

void SystemServices::setLauncher(Launcher l) { launcher() = l ? std::move(l) : Launcher(&SystemServices::startProgram); }

bool SystemServices::openUrl(std::string_view address) {
    if (!isOpenableUrl(address)) {
        Log::line("System: refused to open \"" + printable(address) + "\" (only http and https addresses open)");
        return false;
    }
    if (!launcher()({"xdg-open", std::string(address)})) {
        Log::line("System: could not start xdg-open for " + std::string(address));
        return false;
    }
    return true;
}

bool SystemServices::startProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // These pointers borrow from `argv`, which outlives the spawn call; the closing null marks the
    // end of the list.
    std::vector<char*> args;
    for (const auto& s : argv) args.push_back(const_cast<char*>(s.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands the page to the browser and exits; reap it off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void SystemServices::quit() {
    // Without an engine there is nothing to stop, so the call does nothing.
    if (Engine::exists()) Engine::current().quit();
}

#include "replay/BuildIdentity.hpp"
#include <cstdio>
#include <fstream>
#include <set>
#include "replay/Fnv1a.hpp"

namespace {
/// Libraries that do arithmetic for the race; the windowed game maps GL and audio
/// libraries a headless run does not, so those stay out of the fingerprint.
bool simulates(const std::string& file) {
    const std::string base = file.substr(file.find_last_of('/') + 1);
    for (const char* prefix : {"libBullet", "libLinearMath", "libm.", "libm-", "libc.", "libc-", "libstdc++", "libgcc_s"})
        if (base.rfind(prefix, 0) == 0) return true;
    return false;
}

void addFile(Fnv1a& hash, const std::string& file) {
    hash.add(file);
    hash.addFile(file);
}

std::string compute() {
    Fnv1a hash;
    addFile(hash, "/proc/self/exe");
    std::set<std::string> libraries; // sorted: the mapping order does not matter
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        if (std::string file = line.substr(slash); simulates(file)) libraries.insert(file);
    }
    for (const std::string& file : libraries) addFile(hash, file);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.value()));
    return text;
}
} // namespace

const std::string& BuildIdentity::get() {
    static const std::string identity = compute();
    return identity;
}

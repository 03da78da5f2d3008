/*
 * Looks a track up by the name stored inside its file, not by the file's own name, loading files
 * in sorted order until one matches, and hashes the bytes of that file.
 */
#include "content/TrackFingerprint.hpp"
#include <map>
#include <vector>
#include "content/TrackFile.hpp"
#include "platform/core/AssetNode.hpp"
#include "replay/Fnv1a.hpp"

std::uint64_t TrackFingerprint::ofFile(const std::filesystem::path& file) {
    Fnv1a h;
    h.addFile(file);
    return h.value();
}

std::optional<TrackFingerprint::Installed> TrackFingerprint::installed(const std::string& name) {
    for (const std::filesystem::path& file : TrackFile::files()) {
        try {
            TrackData t = TrackFile::load(file);
            if (t.name == name) return Installed{std::move(t), ofFile(file)};
        } catch (const AssetError&) {
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> TrackFingerprint::ofInstalled(const std::string& name) {
    // A miss is kept too, as an empty optional, so a name is searched for once per process whether
    // or not it was found.
    static std::map<std::string, std::optional<std::uint64_t>> known;
    auto it = known.find(name);
    if (it == known.end()) {
        std::optional<Installed> t = installed(name);
        it = known.emplace(name, t ? std::optional(t->hash) : std::nullopt).first;
    }
    return it->second;
}

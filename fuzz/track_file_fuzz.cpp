// Track files: refused naming the field, or raced for a few seconds without fault.
#include <cstdlib>
#include <string>
#include "FuzzTarget.hpp"
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::setEcho(false);
    TrackData track;
    try {
        track = TrackFile::parse(std::string(fuzzText(data, size)), "fuzz.json");
    } catch (const AssetError&) {
        return 0;
    }
    HeadlessOptions options;
    options.race = track.name;
    options.maxSeconds = 3;
    HeadlessRace race(options, std::move(track));
    std::string error;
    if (!race.start(error)) std::abort(); // an in-memory store always starts
    for (int frame = 0; frame < 300 && !race.over(); ++frame) race.frame();
    return 0;
}

/*
 * Loads a recorded race, refuses it when the build or the track differs from the recording, and
 * races it again headless. open() fills the file and track that options() and run() then read.
 */
#include "app/ReplayRun.hpp"
#include <string>
#include "app/HeadlessRace.hpp"
#include "content/TrackFingerprint.hpp"
#include "replay/BuildIdentity.hpp"
#include "replay/ReplayError.hpp"

ReplayRun ReplayRun::open(const std::filesystem::path& path) {
    ReplayRun r;
    r.file = ReplayFile::load(path);
    const std::string name = path.string();
    // Checked before the track lookup, so a file from another build reports that even when its
    // track is missing as well.
    if (r.file.build != BuildIdentity::get())
        throw ReplayError(name + ": recorded by another build (" + r.file.build + "; this one is " + BuildIdentity::get() +
                          "), so it would not race the same");
    std::optional<TrackFingerprint::Installed> installed = TrackFingerprint::installed(r.file.track);
    if (!installed) throw ReplayError(name + ": its track \"" + r.file.track + "\" is not installed (see --list-tracks)");
    if (installed->hash != r.file.trackHash)
        throw ReplayError(name + ": its track \"" + r.file.track + "\" has changed since the recording");
    // The track data that came with the matching hash is what run() races.
    r.track = std::move(installed->track);
    return r;
}

HeadlessOptions ReplayRun::options() const {
    HeadlessOptions o;
    o.race = file.track;
    o.mode = file.mode;
    o.players = file.players;
    o.difficulty = file.difficulty;
    o.laps = file.laps;
    o.cars = file.cars;
    o.seed = file.seed;
    o.maxSeconds = file.maxSeconds;
    return o;
}

RaceReport ReplayRun::run(std::optional<ReplayFile>* recording) const {
    HeadlessRace race(options(), track);
    // The race keeps a pointer to the file, which outlives it as a member of this object. replay()
    // and record() must both come before start().
    race.replay(file);
    if (recording) race.record(file.trackHash);
    std::string error;
    race.start(error); // an in-memory store: nothing on disk can refuse it
    RaceReport report = race.run();
    if (recording) *recording = race.finishRecording();
    return report;
}

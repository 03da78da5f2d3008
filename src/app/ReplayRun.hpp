#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include "app/HeadlessOptions.hpp"
#include "app/RaceReport.hpp"
#include "data/TrackData.hpp"
#include "replay/ReplayFile.hpp"

/// Re-running a recorded race headless: the file checked against this build and the
/// installed tracks, then raced again on its recorded settings and controls.
class ReplayRun {
public:
    /// Reads `file` and checks that this build recorded it and that its track is installed
    /// unchanged; throws ReplayError naming the file and the problem.
    static ReplayRun open(const std::filesystem::path& file);

    /// The headless settings the recording was made with.
    HeadlessOptions options() const;
    /// Races it again; the report is what the recorded run reported. With `recording`, the
    /// re-run is recorded there too (its poses and inputs are the file's own up to the end
    /// of the re-run).
    RaceReport run(std::optional<ReplayFile>* recording = nullptr) const;

    ReplayFile file;
    TrackData track;
};

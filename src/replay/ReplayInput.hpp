#pragma once
#include <cstdint>
#include "platform/input/InputState.hpp"
#include "replay/ReplayFile.hpp"

/// Plays a replay's controls as the input backend. The first poll reports the keys held
/// before the race's first tick (poll once before the first frame); poll k + 1 then reports
/// tick k's state of the recorded channels; past the last tick nothing is held.
class ReplayInput : public InputBackend {
public:
    explicit ReplayInput(const ReplayFile& file) : file_(file) {}
    void poll(InputState& state) override;

private:
    const ReplayFile& file_;
    std::size_t run_ = 0;
    std::uint32_t inRun_ = 0;
    bool primed_ = false;
};

/*
 * Walks through the runs one tick a poll, with run_ as the current run and inRun_ as the ticks of
 * it already reported. The first poll replaces the keys with heldBefore and returns before the
 * counters move, so tick 0 is left for the second.
 */
#include "replay/ReplayInput.hpp"

void ReplayInput::poll(InputState& state) {
    static const ReplayFile::Controls kNothing;
    ReplayFile::Controls c = run_ < file_.runs.size() ? file_.runs[run_].controls : kNothing;
    if (!primed_) {
        state.padNames = file_.padNames;
        c.keys = file_.heldBefore;
    }
    for (std::size_t i = 0; i < file_.keyChannels.size(); ++i)
        state.setHeld(keyFromName(file_.keyChannels[i]), (c.keys >> i) & 1u);
    for (std::size_t a = 0; a < file_.axisChannels.size(); ++a)
        if (auto axis = InputState::parsePadAxis(file_.axisChannels[a]))
            state.padAxis(axis->pad, axis->axis) = a < c.axes.size() ? c.axes[a] : 0.0f;
    if (!primed_) {
        primed_ = true;
        return;
    }
    if (run_ < file_.runs.size() && ++inRun_ >= file_.runs[run_].ticks) {
        ++run_;
        inRun_ = 0;
    }
}

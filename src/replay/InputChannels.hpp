#pragma once
#include <string>
#include <vector>
#include "replay/ReplayFile.hpp"

/// The controls a race reads from outside: every key, pad button and pad axis bound to an
/// action of a human player, the pause key P, the pages' Submit and Cancel keys and the
/// pads' sticks that move the focus. Recording them per tick is recording the race's input.
class InputChannels {
public:
    /// The channels of `players` human players, their bindings read from the store.
    static void choose(int players, ReplayFile& file);
    /// This tick's state of the file's channels, as the input layer reports it.
    static ReplayFile::Controls sample(const ReplayFile& file);
    /// The key channels that were held at the poll before this one.
    static std::uint64_t heldAtPreviousPoll(const ReplayFile& file);
};

#pragma once
#include <memory>
#include "platform/audio/AudioClip.hpp"

/// One sound being played: a clip and a read position. Shared by an AudioSource (game
/// thread) and the mixer (audio thread); every field is guarded by the mixer's lock.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;   ///< frames into the clip
    float pitch = 1;       ///< playback speed; >= 0
    float gainLeft = 1;    ///< volume, mute, distance and pan folded together (master excluded)
    float gainRight = 1;
    bool loop = false;
    bool playing = true;   ///< false once stopped or, without loop, past the end
    bool paused = false;
    bool ignoreGlobalPause = false;

    bool audible(bool globalPause) const { return playing && !paused && (!globalPause || ignoreGlobalPause); }
};

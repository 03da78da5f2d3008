#pragma once
#include <string>

/// The kind of race a scene runs, read from the stored mode name.
enum class RaceMode { Unknown, Arcade, TimeTrial, Championship, Online };

/// The mode a stored name stands for; a name no mode has gives Unknown.
RaceMode raceModeNamed(const std::string& name);

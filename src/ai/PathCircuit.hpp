#pragma once
#include "platform/scene/Component.hpp"

/// Marks route objects in scenes; it has no fields and no behaviour.
class PathCircuit : public Component {};

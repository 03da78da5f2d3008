#pragma once
#include "platform/scene/Component.hpp"

/// Marks the point of a car template that the car selection screen turns the car around.
class pivotCarSelection : public Component {};

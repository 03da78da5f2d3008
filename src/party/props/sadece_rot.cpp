/*
 * Turns the object in its own space, so a tilted one spins about its tilted z axis.
 */
#include "party/props/sadece_rot.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Transform.hpp"

void sadece_rot::onFrame() { transform().rotate(Math::Forward, rotfloat, Space::Self); }

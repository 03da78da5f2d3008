/*
 * Scales the turn by frame time, keeping its speed independent of frame rate.
 */
#include "frontend/PreviewTurntable.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"

void PreviewTurntable::onFrame() { transform().rotate(Math::Up, degreesPerSecond * Time::frame(), Space::World); }

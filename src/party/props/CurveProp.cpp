/*
 * Advances t without wrapping it and reads the curve at its fraction, so 2.25 reads at 0.25.
 */
#include "party/props/CurveProp.hpp"
#include <cmath>
#include "platform/core/Time.hpp"

float CurveProp::advance() {
    t += Time::frame() * speed;
    return curve.evaluate(std::fmod(t, 1.0f));
}

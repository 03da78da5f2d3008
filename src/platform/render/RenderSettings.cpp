/*
 * Holds the one shared settings object, created on first use.
 */
#include "platform/render/RenderSettings.hpp"

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

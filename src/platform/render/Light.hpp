#pragma once
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

/// The scene's directional light: it shines along its object's forward axis.
/// The first enabled one in the scene lights everything; without one a default light is used.
class Light : public Component {
public:
    Vec3 color{1, 0.96f, 0.9f};
    float intensity = 1;           ///< multiplies `color` on lit faces
    Vec3 ambient{0.42f, 0.45f, 0.5f}; ///< light every face gets, lit or not
};

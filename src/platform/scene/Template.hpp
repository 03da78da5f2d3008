#pragma once
#include <functional>
#include <string>
#include "platform/core/Math.hpp"

class GameObject;
class Scene;
class Transform;

/// A named recipe that builds an object tree with its design-time values.
/// Data-asset lists hold these by value; an empty template builds nothing.
struct Template {
    std::string name;
    std::function<GameObject&(Scene&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

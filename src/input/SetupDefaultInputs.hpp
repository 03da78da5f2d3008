#pragma once
#include <memory>
#include "platform/scene/Component.hpp"

class DefaultInputsValues;

/// Holds a scene's default bindings asset for whoever writes the defaults.
class SetupDefaultInputs : public Component {
public:
    std::shared_ptr<const DefaultInputsValues> defaultInputsValues;
};

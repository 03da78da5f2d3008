#pragma once
#include <memory>
#include "platform/scene/Component.hpp"
#include "data/grip_Datas.hpp"

/// Holds the scene's surface table on the object "Surface_Manager"; cars take it at start.
class SurfaceManager : public Component {
public:
    std::shared_ptr<const grip_Datas> grip;
};

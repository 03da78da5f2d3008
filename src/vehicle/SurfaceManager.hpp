#pragma once
#include <memory>
#include "data/grip_Datas.hpp"
#include "platform/scene/Component.hpp"

/// Holds the scene's surface table on the object "Surface_Manager"; cars take it at start.
class SurfaceManager : public Component {
public:
    std::shared_ptr<const grip_Datas> grip;
};

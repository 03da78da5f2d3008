#pragma once
#include <string>
#include <vector>

/// One ground type of a track's surface table and the grip values it gives a car.
struct _Surface {
    std::string _Tag = "Asphalt"; ///< tag of the ground objects this entry stands for
    float CoeffZWhenCarIsSlow = 1.5f;
    float GripForward = 1;
    float BrakeForce = 20;
    float SlideCoeff = 0.12f;
    float SlideEulerAngleY = 10;
};

/// Surface table (data asset). Entry 0 is the fallback ground.
class grip_Datas {
public:
    std::vector<_Surface> listOfSurface;
};

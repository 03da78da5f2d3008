#pragma once
#include "platform/core/Object.hpp"

class GameObject;
class Text;

/// One car slot of the car-selection screen.
struct _ListOfCars {
    /// Index into the slot's list of cars.
    int currentCarSelection = 0;
    /// Where the slot's preview is placed (optional).
    Ref<GameObject> pivotToSpawnCar;
    /// The label under the slot's preview that names its car (optional).
    Ref<Text> txt_CarName;
};

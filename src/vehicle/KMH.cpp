/*
 * Writes the speeds of the first two listed cars to their text widgets each frame. The second is
 * refreshed only while its camera object is active, and otherwise keeps its last text.
 */
#include "vehicle/KMH.hpp"
#include "camera/Cam_Follow.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "race/Game_Manager.hpp"
#include "vehicle/CarController.hpp"

namespace {
// The cast drops the fraction, so 99.9 reads as 99.
std::string readout(const CarController& car) { return "KMH: " + std::to_string(static_cast<int>(car.VKZ_KMH())); }
} // namespace

void KMH::onFrame() {
    if (!gManager) return;
    const auto& cars = gManager->list_Cars;
    if (!cars.empty() && cars[0] && txtP1) txtP1->text = readout(*cars[0]);
    if (cars.size() > 1 && cars[1] && txtP2 && gManager->cam_P2 && gManager->cam_P2->gameObject().activeInHierarchy())
        txtP2->text = readout(*cars[1]);
}

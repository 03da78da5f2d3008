/*
 * Polls the scene manager every frame and copies the load's progress to the label and the bar,
 * while showTrack fills in the track on request.
 */
#include "frontend/LoadingProgress.hpp"
#include <algorithm>
#include <cmath>
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

void LoadingProgress::onFrame() {
    const std::shared_ptr<const AsyncLoad> load = Engine::current().scenes().backgroundLoad();
    if (!load) return;
    // A progress of 0.45 gives 0.5, shown as 50%; the clamp keeps anything past kLoadedAndWaiting
    // at 100%.
    const float share = std::clamp(load->progress / kLoadedAndWaiting, 0.0f, 1.0f);
    if (LoadingText) LoadingText->text = "Loading " + std::to_string(std::lround(share * 100)) + "%";
    if (LoadingBar) LoadingBar->fillAmount = share;
}

void LoadingProgress::showTrack(const std::string& name, std::shared_ptr<Texture> picture) {
    if (trackName) trackName->text = name;
    if (trackPicture && picture) trackPicture->sprite = std::move(picture);
}

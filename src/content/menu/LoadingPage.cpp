/*
 * Builds the loading page and wires its name, picture, text and bar into the LoadingProgress it
 * returns, all starting in the state for 0%.
 */
#include "content/menu/LoadingPage.hpp"
#include "content/menu/MenuStyle.hpp"
#include "frontend/LoadingProgress.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/widgets/Image.hpp"
#include "platform/ui/widgets/Text.hpp"

namespace LoadingPage {

LoadingProgress& build(Scene& scene, Transform& canvas) {
    using namespace MenuStyle;
    GameObject& p = page(scene, canvas, "Page_Loading");
    LoadingProgress& progress = *p.add<LoadingProgress>();
    progress.trackName = &heading(scene, p.transform, "");
    progress.trackPicture = &framedPicture(scene, p.transform, "TrackPicture", {0, 90}, PagePicture);
    progress.LoadingText =
        &label(scene, p.transform, "LoadingText", "Loading 0%", ButtonSize, {0.5f, 0.5f}, {0, -90}, {600, 44});
    // Four units larger than the bar on every side (648 by 28 against 640 by 20), which leaves a
    // rim around it.
    MenuStyle::panel(scene, p.transform, "LoadingBar_Back", {0.5f, 0.5f}, {0, -140}, {648, 28});
    Image& bar = picture(scene, p.transform, "LoadingBar", {0, -140}, {640, 20}, Focus);
    // Filled makes fillAmount decide how much of the image is drawn; at 0 the bar starts empty.
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0;
    progress.LoadingBar = &bar;
    return progress;
}

} // namespace LoadingPage

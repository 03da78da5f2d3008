#pragma once

class LoadingProgress;
class Scene;
class Transform;

/// The loading page of the menu and of the race scenes: the track's name and picture, and
/// "Loading N%" over a bar, filled by its LoadingProgress.
namespace LoadingPage {
/// Builds the page "Page_Loading" under `canvas` (hidden, a CanvasGroup).
LoadingProgress& build(Scene& scene, Transform& canvas);
} // namespace LoadingPage

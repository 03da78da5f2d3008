#pragma once
#include "platform/core/Object.hpp"

class LoadingProgress;
class Menu_Manager;
class MenuTransition;
class Scene;
class Transform;

/// The press-any-key page before a championship track, in the menu and in the race scenes:
/// the championship's name, the track that comes with its picture, and the prompt. A key
/// opens `loading` and loads the track.
namespace PressAnyKeyPage {
/// Builds the page "Page_PressAnyKey" under `canvas` (hidden, a CanvasGroup).
MenuTransition& build(Scene& scene, Transform& canvas, Ref<Menu_Manager> menu, LoadingProgress& loading,
                      bool isMainMenu);
} // namespace PressAnyKeyPage

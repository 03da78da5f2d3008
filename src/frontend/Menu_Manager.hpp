#pragma once
#include <vector>
#include "platform/core/Object.hpp"
#include "platform/scene/Component.hpp"

class CanvasGroup;
class GameObject;

/// The page manager: pages are canvas groups shown one at a time, addressed by number
/// (their index in List_GroupCanvas) or by reference. A switch completes in the frame in
/// which it is asked for.
class Menu_Manager : public Component {
public:
    /// Number of human players read at start.
    int whatplayer = 1;
    /// Hidden when two players are configured (optional).
    Ref<GameObject> floorgame;
    /// True while a page switch runs; requests made meanwhile are dropped.
    bool b_Coutine = false;
    /// The pages in page-number order (page 0 first).
    std::vector<Ref<CanvasGroup>> List_GroupCanvas;
    /// Index in List_GroupCanvas of the page shown.
    int CurrentPage = 0;

    void onStart() override;

    void GoToOtherPage(CanvasGroup* newCanvas);
    void GoToOtherPageWithHisNumber(int newCanvasNumber);
    /// The page-switch routine: hides `from`, shows `to`, then waits one frame.
    Routine MoveToPosition(Ref<CanvasGroup> from, Ref<CanvasGroup> to);

    /// Fills List_GroupCanvas with the canvas groups of this object's direct children,
    /// in child order (the recipes build the pages in page-number order).
    void collectPages();
};

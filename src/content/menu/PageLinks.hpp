#pragma once
#include <functional>
#include "content/menu/MenuPages.hpp"
#include "platform/core/Math.hpp"

class Button;

/// Buttons that lead from one menu page to another.
namespace PageLinks {
/// A click handler that shows `page`.
std::function<void()> to(Ref<Menu_Manager> menu, MenuPage page);
/// The page's Back button to `target`, which Escape and a pad's B press too; by default
/// at the bottom centre, where every page has it.
Button& back(MenuBuild& b, GameObject& page, MenuPage target, Vec2 anchor = {0.5f, 0}, Vec2 position = {0, 80});
} // namespace PageLinks

#include "frontend/LoadAScene.hpp"
#include "platform/scene/Engine.hpp"

void LoadAScene::LoadASceneWithThisNumber(int value) { startRoutine("E_Load_LCD_With_Int", E_Load_LCD_With_Int(value)); }

void LoadAScene::ReloadAScene() { startRoutine("E_Load_LCD", E_Load_LCD()); }

// Activation is never held back past the load itself, so the load is left free to
// activate from the start.
Routine LoadAScene::E_Load_LCD_With_Int(int value) {
    Engine::current().scenes().loadAsync(value);
    co_return;
}

Routine LoadAScene::E_Load_LCD() {
    Engine& engine = Engine::current();
    engine.scenes().loadAsync(engine.scenes().indexOf(engine.scene().name()));
    co_return;
}

/*
 * Runs the obstacle course with a real runner, moved by the up arrow or placed by hand near what
 * is tested. The course lies along z: the camera follows at a smaller z, the checkpoints come at
 * rising z, and the finish ends the run. Passing a gate hands its checkpoint to the runner, and
 * loading the checkpoint puts the runner back there. After the finish the course stays open until
 * Return leads to the party menu.
 */
#include <gtest/gtest.h>
#include "content/party/ObstacleCourse.hpp"
#include "party/course/CameraManager.hpp"
#include "party/course/CharacterControls.hpp"
#include "party/course/CourseFinish.hpp"
#include "party/course/SavePos.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/system/Display.hpp"
#include "platform/ui/widgets/Text.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "support/EngineFixture.hpp"
#include "support/ExpectVec.hpp"

class ObstacleCourseTest : public EngineFixture {
protected:
    ObstacleCourseTest() {
        // The finish loads this scene by name, so it has to be registered; one object in it is
        // enough.
        engine.scenes().add("PartyMenu", [](Scene& s) { s.create("Menu"); });
        engine.scenes().add(ObstacleCourse::kName, ObstacleCourse::build);
        engine.scenes().loadNow(engine.scenes().indexOf(ObstacleCourse::kName));
        frames(2);
        player = scene().find("Player")->get<CharacterControls>();
    }
    // The finish makes the cursor visible, and that display state is global: without the reset it
    // would reach the next test.
    ~ObstacleCourseTest() override { Display::reset(); }
    // Belongs to the course scene, so it must not be used after the party menu has replaced it.
    CharacterControls* player = nullptr;
};

TEST_F(ObstacleCourseTest, RunnerStartsOnTheGroundAndRunsWithTheCameraBehind) {
    ASSERT_NE(player, nullptr);
    frames(30);
    EXPECT_TRUE(player->IsGrounded());
    const float startZ = player->transform().position().z;
    input.press(KeyCode::UpArrow);
    runSeconds(1.5);
    // Eight units in 1.5 seconds is an average of more than 5.3 units per second, starting from
    // rest.
    EXPECT_GT(player->transform().position().z, startZ + 8) << "runs forward, away from the camera";
    CameraManager* rig = CameraManager::singleton;
    ASSERT_NE(rig, nullptr);
    EXPECT_LT(rig->camTrans->transform.position().z, player->transform().position().z);
}

TEST_F(ObstacleCourseTest, EveryCheckpointHasGroundToStandOn) {
    const auto gates = scene().findAll<SavePos>();
    ASSERT_EQ(gates.size(), 4u);
    // Lower than any checkpoint, so the first comparison passes.
    float lastZ = -1e9f;
    for (SavePos* gate : gates) {
        SCOPED_TRACE(gate->gameObject().name);
        ASSERT_TRUE(gate->checkPoint);
        const Vec3 spawn = gate->checkPoint->transform.position();
        EXPECT_GT(spawn.z, lastZ) << "checkpoints run in course order";
        lastZ = spawn.z;
        // Sets the checkpoint directly, without running through the gate, so each spawn point is
        // tested by itself.
        player->checkPoint = spawn;
        player->LoadCheckPoint();
        frames(40);
        EXPECT_TRUE(player->IsGrounded());
        // Catches a runner that fell or was pushed up: it must rest within 0.15 of the spawn
        // height.
        EXPECT_NEAR(player->transform().position().y, spawn.y, 0.15f);
    }
}

TEST_F(ObstacleCourseTest, FinishShowsThePanelAndGoesBackToThePartyMenu) {
    GameObject* finishVolume = scene().find("Finish");
    ASSERT_NE(finishVolume, nullptr);
    auto* finish = finishVolume->get<CourseFinish>();
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(finish->panel);
    EXPECT_FALSE(finish->panel->activeSelf());
    frames(60);

    // Placed 1.5 units short of the volume, so the runner enters it by running.
    player->transform().setPosition(finishVolume->transform.position() - Vec3{0, 0, 1.5f});
    input.press(KeyCode::UpArrow);
    ASSERT_TRUE(engine.runUntil([&] { return finish->finished; }, 120));
    EXPECT_TRUE(finish->panel->activeSelf());
    EXPECT_TRUE(finish->fanfare && finish->fanfare->isPlaying());
    EXPECT_GT(finish->courseTime, 1);
    EXPECT_EQ(finish->resultLabel->text, finish->clockLabel->text);
    EXPECT_FALSE(player->enabled) << "the runner stops at the finish";
    EXPECT_TRUE(Display::cursorVisible());
    input.release(KeyCode::UpArrow);
    // With the arrow released and nothing else pressed, the course must still be open: it waits
    // for a key.
    frames(2);
    EXPECT_EQ(scene().name(), ObstacleCourse::kName);
    input.tap(KeyCode::Return);
    frames(3);
    EXPECT_EQ(scene().name(), "PartyMenu");
}

TEST_F(ObstacleCourseTest, RunningThroughAGateSavesItAndTurnsItsFlagGreen) {
    SavePos* gate = scene().findAll<SavePos>().front();
    ASSERT_TRUE(gate->flag);
    // A copy, taken before the gate changes the flag's colour.
    const Vec4 before = gate->flag->material.color;
    ASSERT_TRUE(gate->sound);
    EXPECT_FALSE(gate->sound->isPlaying());
    // Three units before the gate, and lowered from the gate's own height so the runner starts
    // near the ground.
    player->transform().setPosition(gate->transform().position() + Vec3{0, -1.05f, -3});
    input.press(KeyCode::UpArrow);
    ASSERT_TRUE(engine.runUntil([&] { return gate->reached; }, 60));
    EXPECT_TRUE(gate->sound->isPlaying()) << "it chimes";
    // The flag gets half a second to change before its colour is compared.
    runSeconds(0.5);
    // What is saved is the gate's own checkpoint, not the place where the runner crossed.
    expectNear(player->checkPoint, gate->checkPoint->transform.position());
    const Vec4 after = gate->flag->material.color;
    EXPECT_GT(after.g, before.g + 0.1f);
    EXPECT_LT(after.r, before.r - 0.1f);
}

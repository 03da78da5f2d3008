#include <atomic>
#include <cstdlib>
#include <new>
#include "input/InputDefaults.hpp"
#include "platform/audio/AudioSource.hpp"
#include "vehicle/CarFixture.hpp"
#include "vehicle/SlowDownCar.hpp"
#include "vehicle/VKZ_Skid.hpp"
#include "vehicle/impact.hpp"

// Counts heap allocations while a test asks for it; everything else passes straight through.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing form too: the standard library pairs it with the deletes below, which
// must free what came from the same allocator.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class CarStepAllocationTest : public CarFixture {};

TEST_F(CarStepAllocationTest, TheDriveStepAndTheCarsOtherStepsAllocateNothing) {
    InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
    drawFrames(); // the look and the skid marks are steps too
    road();
    CarTuning first = firstSpec();
    CarTuning sliding = first;
    sliding.b_UseSlidingSystem = true;
    CarController& a = spawn(first, {0, 0, 0});
    CarController& b = spawn(sliding, {2, 0, 0});
    runSeconds(0.5);
    input.press(KeyCode::UpArrow);
    input.press(KeyCode::RightArrow);
    runSeconds(0.5);
    pollInput();

    // Skid marks under the wheels of one car: a running trail allocates nothing either.
    b.objSkid_Sound->mute = false;
    frames(2);
    VKZ_Skid* skids[] = {a.gameObject().get<VKZ_Skid>(), b.gameObject().get<VKZ_Skid>()};
    SlowDownCar* sensors[] = {a.gameObject().getInChildren<SlowDownCar>(), b.gameObject().getInChildren<SlowDownCar>()};
    impact* impacts[] = {a.gameObject().get<impact>(), b.gameObject().get<impact>()};
    ASSERT_TRUE(skids[0] && skids[1] && sensors[0] && sensors[1] && impacts[0] && impacts[1]);
    ASSERT_TRUE(skids[1]->listCurrentTrail[0]) << "b's trails run";

    allocations = 0;
    counting = true;
    for (int i = 0; i < 200; ++i) {
        a.driveFirstModel();
        b.driveSlidingModel();
        for (int k = 0; k < 2; ++k) {
            skids[k]->onStep();
            sensors[k]->onStep();
            impacts[k]->onFrame();
        }
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(Math::magnitude(a.rb->velocity()), 0.5f) << "the cars were really driving";
}

} // namespace

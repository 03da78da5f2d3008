#include <atomic>
#include <cstdlib>
#include <new>
#include "input/InputDefaults.hpp"
#include "vehicle/CarFixture.hpp"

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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class CarStepAllocationTest : public CarFixture {};

TEST_F(CarStepAllocationTest, TheDriveStepAllocatesNothing) {
    InputDefaults::InputsNoData(InputDefaults::Writer::RaceScene);
    road();
    CarSpec first = firstSpec();
    CarSpec sliding = first;
    sliding.b_UseSlidingSystem = true;
    CarController& a = spawn(first, {0, 0, 0});
    CarController& b = spawn(sliding, {2, 0, 0});
    runSeconds(0.5);
    input.press(KeyCode::UpArrow);
    input.press(KeyCode::RightArrow);
    runSeconds(0.5);
    pollInput();

    allocations = 0;
    counting = true;
    for (int i = 0; i < 200; ++i) {
        a.VKZ_carV1();
        b.VKZ_carV2();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(Math::magnitude(a.rb->velocity()), 0.5f) << "the cars were really driving";
}

} // namespace

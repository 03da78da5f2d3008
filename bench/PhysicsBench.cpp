// Physics cost of a race step: four boxes hover over a 2,400-triangle ring road, each held
// up by four spring rays and casting sixteen sensor rays per step, as the cars do.
//
// BM_RaceRays/<kind>: the rays the cars of a 16-car Pinewood race cast, taken from the race
// 20 s after the start and cast again as they were: 0 the wheel rays, 1 the long probes
// straight down (slope and surface), 2 the bots' obstacle rays. `ray` is the time of one.
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>
#include "ai/CarAI.hpp"
#include "app/HeadlessRace.hpp"
#include "content/TrackFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/bullet/PhysicsWorld.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

namespace {
constexpr int kSegments = 200, kLanes = 6; // 2 * 200 * 6 = 2,400 triangles
constexpr float kInner = 90, kWidth = 12;
// The rays reach 1.5 but the spring rests at 1, so a hit between the two gives a negative spring
// term that only damping of a fall can outweigh: at distance 1.2, falling at 6, the push is -6 +
// 18 = 12.
constexpr float kSpring = 30, kDamping = 3, kRestLength = 1, kRayLength = 1.5f;
constexpr int kSensorRays = 16;
constexpr int kBarriers = 230;

// The constructor builds the whole scene and lets it settle, so a benchmark only has to call
// step() or cast rays against what stands there.
class Hover {
public:
    /// `props` adds what a track has besides the road: barrier boxes and checkpoint triggers.
    explicit Hover(bool props = false) {
        Scene& s = engine.scene();
        auto* road = s.create("road").add<MeshCollider>();
        for (int i = 0; i < kSegments; ++i) {
            float a = 2 * Math::PI * i / kSegments;
            for (int j = 0; j <= kLanes; ++j) {
                float r = kInner + kWidth * j / kLanes;
                // The height depends on the angle alone, so the road is level across its lanes and
                // rises and dips by 0.2 three times round the ring.
                road->vertices.push_back({r * std::cos(a), 0.2f * std::sin(3 * a), r * std::sin(a)});
            }
        }
        for (int i = 0; i < kSegments; ++i)
            for (int j = 0; j < kLanes; ++j) {
                // Each segment owns a row of kLanes + 1 = 7 vertices, so segment 1, lane 2 gives a
                // = 9, b = 10, c = 16, d = 17. The modulo joins the last segment to row 0 and
                // closes the ring. Both triangles are wound so that their normals point up.
                unsigned a = i * (kLanes + 1) + j, b = a + 1;
                unsigned c = ((i + 1) % kSegments) * (kLanes + 1) + j, d = c + 1;
                road->indices.insert(road->indices.end(), {a, c, b, b, c, d});
            }
        // Without `props` the condition fails at once and nothing is added. With it, every seventh
        // box from 0 to 224 is a trigger, which makes 33 triggers and 197 solid barriers.
        for (int i = 0; props && i < kBarriers; ++i) {
            float a = 2 * Math::PI * i / kBarriers;
            GameObject& g = s.create(i % 7 == 0 ? "checkpoint" : "barrier");
            g.transform.localPosition = {(kInner + kWidth + 1) * std::cos(a), 1, (kInner + kWidth + 1) * std::sin(a)};
            // Turning by -a points the box's x axis away from the centre and its z axis along the
            // road. The centres lie about 2.8 apart at radius 103, less than the box length of 3,
            // so neighbours overlap into a closed wall.
            g.transform.setRotation(Math::euler(0, -a * Math::Rad2Deg, 0));
            auto* c = g.add<BoxCollider>();
            c->size = {1, 2, 3};
            c->isTrigger = i % 7 == 0;
        }
        for (int k = 0; k < 4; ++k) {
            float a = Math::PI * 0.5f * k;
            GameObject& g = s.create("box");
            // The boxes start a quarter turn apart on the middle of the road. The road there is at
            // 0, -0.2, 0 and 0.2, so they start 0.7 to 1.1 above it, within reach of the spring
            // rays.
            g.transform.localPosition = {(kInner + kWidth / 2) * std::cos(a), 0.9f, (kInner + kWidth / 2) * std::sin(a)};
            g.transform.setRotation(Math::euler(0, -a * Math::Rad2Deg, 0));
            g.add<BoxCollider>()->size = {2, 0.5f, 4};
            auto* rb = g.add<Rigidbody>();
            rb->angularDrag = 1;
            boxes.push_back(rb);
        }
        world = &engine.system<PhysicsWorld>();
        // Settling casts rays too, so rayHits already counts these 100 steps when a benchmark
        // begins.
        for (int i = 0; i < 100; ++i) step(true); // settle on the springs
    }

    /// Spring forces from the four down rays, then the sensor fan; returns the hits.
    int castAndPush(Rigidbody& rb) {
        int hits = 0;
        const Transform& t = rb.transform();
        RaycastHit hit;
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.8f, 1.8f}) {
                Vec3 origin = t.transformPoint({x, 0, z});
                if (!Physics::raycast(origin, -Math::Up, kRayLength, Physics::kDefaultRaycastLayers, &hit)) continue;
                ++hits;
                // Rising reduces the push and sinking adds to it: at distance 0.8, rising at 1, it
                // is 30 * 0.2 - 3 = 3.
                float push = kSpring * (kRestLength - hit.distance) - kDamping * rb.pointVelocity(origin).y;
                // The clamp lets a spring push but never pull the box down. Applying the force at
                // the corner rather than the centre is what levels a tilted box.
                rb.addForceAtPosition(Math::Up * std::max(push, 0.0f), origin);
            }
        for (int i = 0; i < kSensorRays; ++i) {
            // Dividing by kSensorRays - 1 puts rays on both ends of the fan: -60, -52 and so on up
            // to 60 degrees.
            float yaw = -60 + 120.0f * i / (kSensorRays - 1);
            Vec3 dir = t.rotation() * (Math::euler(8, yaw, 0) * Math::Forward);
            // The box reaches 2 ahead of its centre, so starting at 2.1 keeps the ray outside its
            // own collider.
            hits += Physics::raycast(t.position() + t.forward() * 2.1f, dir, 30, Physics::kDefaultRaycastLayers, &hit);
        }
        return hits;
    }

    // Without rays, a plain upward acceleration takes the place of the springs, so the time is
    // that of the world step with hardly any other work. Forces are added before the world
    // advances.
    void step(bool withRays) {
        for (Rigidbody* rb : boxes) {
            if (withRays) rayHits += castAndPush(*rb);
            else rb->addForce({0, 9.81f, 0}, ForceMode::Acceleration);
        }
        world->afterStep(Time::kStep);
    }

    // Declared first and so destroyed last: `world` and `boxes` point at things that live in the
    // engine.
    Engine engine{std::make_unique<FixedClock>(Time::kStep)};
    PhysicsWorld* world = nullptr;
    std::vector<Rigidbody*> boxes;
    long rayHits = 0;
};

/// Seconds per iteration (shown with its unit prefix, e.g. "3.1u" for 3.1 microseconds).
benchmark::Counter perIteration(const benchmark::State& state) {
    // kIsRate divides the count by the elapsed time and kInvert turns the result over: 1,000
    // iterations in 3.1 ms give 3.1 microseconds.
    return benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WorldStep(benchmark::State& state) {
    Hover h;
    for (auto _ : state) h.step(false);
    state.counters["step"] = perIteration(state);
}
BENCHMARK(BM_WorldStep);

// Differs from BM_WorldStep only in the 230 props, so the gap between the two is what they cost.
void BM_WorldStepWithTrackProps(benchmark::State& state) {
    Hover h(true);
    for (auto _ : state) h.step(false);
    state.counters["step"] = perIteration(state);
}
BENCHMARK(BM_WorldStepWithTrackProps);

// Four boxes with 4 spring and 16 sensor rays each make the 80. The reported height shows whether
// the first box still hovers.
void BM_StepWith80Rays(benchmark::State& state) {
    Hover h;
    for (auto _ : state) h.step(true);
    benchmark::DoNotOptimize(h.rayHits);
    state.counters["step"] = perIteration(state);
    state.counters["hover_height"] = h.boxes[0]->transform().position().y;
}
BENCHMARK(BM_StepWith80Rays);

// The world is not stepped in the loop, so every iteration repeats the same ray.
void BM_SuspensionRay(benchmark::State& state) {
    Hover h;
    const Vec3 origin = h.boxes[1]->transform().position();
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::raycast(origin, -Math::Up, kRayLength, Physics::kDefaultRaycastLayers, &hit));
    state.counters["ray"] = perIteration(state);
}
BENCHMARK(BM_SuspensionRay);

void BM_SensorRay(benchmark::State& state) {
    Hover h;
    const Transform& t = h.boxes[2]->transform();
    const Vec3 origin = t.position() + t.forward() * 2.1f;
    const Vec3 dir = t.rotation() * (Math::euler(8, 30, 0) * Math::Forward);
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::raycast(origin, dir, 30, Physics::kDefaultRaycastLayers, &hit));
    state.counters["ray"] = perIteration(state);
}
BENCHMARK(BM_SensorRay);

struct Ray {
    Vec3 origin, dir;
    float length;
    int mask;
};

/// The rays of every car of a race in mid-field, by kind as in BM_RaceRays.
std::vector<Ray> raceRays(HeadlessRace& race, int kind) {
    std::vector<Ray> rays;
    for (CarController* car : race.engine().scene().findAll<CarController>()) {
        const Rigidbody* rb = car->rb.get();
        if (!rb) continue;
        if (kind == 0)
            for (const Ref<GameObject>& w : car->RayCastWheels)
                if (w) rays.push_back({w->transform.position(), -w->transform.up(), car->dis, car->myLayerMask});
        if (kind == 1) {
            rays.push_back({rb->position(), rb->rotation() * -Math::Up, 10, car->myLayerMask});
            // The first ray follows the car's own tilt, this one the world's vertical. Clearing
            // the bit of the car's layer hides that layer from it: for layer 8, bit 256 is
            // removed.
            rays.push_back({rb->position(), -Math::Up, 10, Physics::kDefaultRaycastLayers & ~(1 << car->gameObject().layer)});
        }
        const CarAI* ai = car->gameObject().get<CarAI>();
        if (kind == 2 && ai && ai->enabled) {
            const float l = ai->raycastLength;
            // Five rays per bot: the centre one at full length, the side ones at half and the
            // angled ones at 0.7, so a length of 10 gives 10, 5, 5, 7 and 7.
            rays.push_back({ai->PosCenter, ai->DirCenter, l, ai->myLayerMask});
            rays.push_back({ai->PosLeft, ai->DirCenter, l * 0.5f, ai->myLayerMask});
            rays.push_back({ai->PosRight, ai->DirCenter, l * 0.5f, ai->myLayerMask});
            rays.push_back({ai->PosRight, -ai->DirAngleRight, l * 0.7f, ai->myLayerMask});
            rays.push_back({ai->PosLeft, -ai->DirAngleLeft, l * 0.7f, ai->myLayerMask});
        }
    }
    return rays;
}

void BM_RaceRays(benchmark::State& state) {
    Log::setEcho(false);
    HeadlessOptions o;
    o.race = "Pinewood";
    o.cars = 16;
    HeadlessRace race(o, *TrackFile::resolve(o.race));
    std::string error;
    if (!race.start(error)) {
        Log::setEcho(true);
        state.SkipWithError(error.c_str());
        return;
    }
    // These frames run before the timed loop. The rays are then copied out once, and the race
    // stands still while they are cast.
    LapCounter& lc = *race.engine().scene().find("StartLine_lapCounter")->get<LapCounter>();
    while (!lc.startTimer || lc.Timer < 20) race.frame();
    const std::vector<Ray> rays = raceRays(race, static_cast<int>(state.range(0)));
    RaycastHit hit;
    long hits = 0;
    for (auto _ : state)
        for (const Ray& r : rays) hits += Physics::raycast(r.origin, r.dir, r.length, r.mask, &hit);
    benchmark::DoNotOptimize(hits);
    // Counts single rays, not passes over the list: 32 rays over 1,000 iterations are 32,000
    // casts.
    state.counters["ray"] = benchmark::Counter(double(state.iterations() * rays.size()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = rays.empty() ? 0 : double(hits) / double(state.iterations() * rays.size());
    Log::setEcho(true);
}
BENCHMARK(BM_RaceRays)->DenseRange(0, 2);
} // namespace

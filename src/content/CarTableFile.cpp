#include "content/CarTableFile.hpp"
#include "platform/core/AssetDir.hpp"
#include "platform/core/AssetNode.hpp"

namespace {
AnimationCurve curve(const AssetNode& n) {
    AnimationCurve c;
    for (const AssetNode& key : n.items()) {
        const Vec2 timeValue = key.asVec2();
        c.addKey(timeValue.x, timeValue.y);
    }
    if (c.empty()) n.fail("needs at least one [time, value] key");
    return c;
}

/// Overwrites the values `n` names; everything else keeps what `s` had.
void readSpec(const AssetNode& n, CarTuning& s) {
    s.name = n.getString("name", s.name);
    using Shape = CarTuning::Shape;
    if (n.has("shape"))
        s.shape = n["shape"].asEnum<Shape>(
            "shape", {{"Coupe", Shape::Coupe}, {"Buggy", Shape::Buggy}, {"Van", Shape::Van}, {"Racer", Shape::Racer}});
    s.bodyColor = n.getColor("bodyColor", s.bodyColor);
    s.accentColor = n.getColor("accentColor", s.accentColor);
    s.bodySize = n.getVec3("bodySize", s.bodySize);
    s.com = n.getVec3("com", s.com);
    if (n.has("curveRotation")) s.curveRotation = curve(n["curveRotation"]);
    if (n.has("curveAcceleration")) s.curveAcceleration = curve(n["curveAcceleration"]);
    if (n.has("curve_01")) s.curve_01 = curve(n["curve_01"]);
    s.b_UseSlidingSystem = n.getBool("b_UseSlidingSystem", s.b_UseSlidingSystem);
    struct Field {
        const char* name;
        float CarTuning::*value;
    };
    static const Field fields[] = {
        {"wheelRadius", &CarTuning::wheelRadius},     {"wheelBase", &CarTuning::wheelBase},
        {"trackWidth", &CarTuning::trackWidth},       {"mass", &CarTuning::mass},
        {"MaxSpeed", &CarTuning::MaxSpeed},           {"Force", &CarTuning::Force},
        {"CarRotationSpeed", &CarTuning::CarRotationSpeed}, {"turnRate", &CarTuning::turnRate},
        {"springConstant", &CarTuning::springConstant}, {"damperConstant", &CarTuning::damperConstant},
        {"restLength", &CarTuning::restLength},       {"dis", &CarTuning::dis},
        {"Coeff", &CarTuning::Coeff},                 {"refCoeffZ_Min", &CarTuning::refCoeffZ_Min},
        {"refCoeffZ_Max", &CarTuning::refCoeffZ_Max}, {"SlideEulerAngleY", &CarTuning::SlideEulerAngleY},
        {"BodyRotationValue", &CarTuning::BodyRotationValue},
    };
    for (const Field& f : fields) s.*f.value = n.getFloat(f.name, s.*f.value);
    if (s.mass <= 0) n["mass"].fail("must be above 0");
    if (s.dis <= 0) n["dis"].fail("must be above 0");
}

/// The cars of every slot, each from the defaults plus what it names.
std::vector<std::vector<CarTuning>> readSlots(const AssetNode& root) {
    CarTuning base;
    if (root.has("defaults")) readSpec(root["defaults"], base);
    std::vector<std::vector<CarTuning>> slots;
    for (const AssetNode& item : root["inventoryItem"].items()) {
        std::vector<CarTuning>& cars = slots.emplace_back();
        for (const AssetNode& entry : item["Cars"].items()) {
            CarTuning tuning = base;
            readSpec(entry, tuning);
            if (tuning.name.empty()) entry["name"].fail("missing car name");
            cars.push_back(std::move(tuning));
        }
        if (cars.empty()) item["Cars"].fail("needs at least one car");
    }
    if (slots.empty()) root["inventoryItem"].fail("needs at least one slot");
    return slots;
}
} // namespace

std::filesystem::path CarTableFile::defaultFile() { return AssetDir::path() / "cars.json"; }

CarTable CarTableFile::load(const std::filesystem::path& file) {
    const AssetNode root = AssetNode::loadFile(file);
    CarTable table;
    table.b_mobile = root.getBool("b_mobile", table.b_mobile);
    table.mobileMaxSpeedOffset = root.getFloat("mobileMaxSpeedOffset", table.mobileMaxSpeedOffset);
    table.mobileWheelStearingOffsetReactivity =
        root.getFloat("mobileWheelStearingOffsetReactivity", table.mobileWheelStearingOffsetReactivity);
    table.b_Countdown = root.getBool("b_Countdown", table.b_Countdown);
    table.b_LapCounter = root.getBool("b_LapCounter", table.b_LapCounter);
    table.slots = readSlots(root);
    return table;
}

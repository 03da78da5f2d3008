/*
 * Turns the JSON car table into a CarTable. Both load and parse end in fromRoot, which reads the
 * table-wide options and leaves the cars to readSlots. There the "defaults" entry is read first,
 * and each car starts as a copy of it that readSpec overwrites with the values the entry names.
 * Values are checked as they are read, against the node they came from, so that a failure can
 * point at the field.
 */
#include "content/CarTableFile.hpp"
#include <cmath>
#include "platform/core/AssetDir.hpp"
#include "platform/core/AssetNode.hpp"

namespace {
// Builds a new curve from [time, value] pairs; a curve an entry names therefore replaces the
// default one whole instead of adding keys to it. An empty list is refused.
AnimationCurve curve(const AssetNode& n) {
    AnimationCurve c;
    for (const AssetNode& key : n.items()) {
        const Vec2 timeValue = key.asVec2();
        c.addKey(timeValue.x, timeValue.y);
    }
    if (c.empty()) n.fail("needs at least one [time, value] key");
    return c;
}

// The lower bound a value must respect; the upper limit kLargest holds for each of the three.
enum class Sign { Positive, NonNegative, Any };
/// Beyond this a value makes no car and overflows the race's arithmetic (speeds times
/// forces times seconds), so it is refused like a missing one.
constexpr float kLargest = 10000;

/// Refuses what makes no car: a size, mass, spring or ray length of 0 or less, a rate
/// below 0, or any value past ±kLargest.
void inRange(const AssetNode& n, float v, Sign sign) {
    // Written as a negated comparison so that NaN, for which v > 0 is false, is refused too.
    if (sign == Sign::Positive && !(v > 0)) n.fail("must be above 0");
    if (sign == Sign::NonNegative && v < 0) n.fail("must be 0 or more");
    if (std::fabs(v) > kLargest) n.fail("must lie within ±10000");
}

/// Overwrites the values `n` names; everything else keeps what `s` had.
void readSpec(const AssetNode& n, CarTuning& s) {
    s.name = n.getString("name", s.name);
    using Shape = CarTuning::Shape;
    // Looked up only when named, so an entry without a shape keeps the one it was copied with.
    if (n.has("shape"))
        s.shape = n["shape"].asEnum<Shape>(
            "shape", {{"Coupe", Shape::Coupe}, {"Buggy", Shape::Buggy}, {"Van", Shape::Van}, {"Racer", Shape::Racer}});
    s.bodyColor = n.getColor("bodyColor", s.bodyColor);
    s.accentColor = n.getColor("accentColor", s.accentColor);
    s.bodySize = n.getVec3("bodySize", s.bodySize);
    if (n.has("bodySize")) {
        const AssetNode& size = n["bodySize"];
        // Checks each edge against its own element, so the message points at the wrong component
        // and not at the whole vector.
        for (std::size_t i = 0; i < 3; ++i) inRange(size.at(i), s.bodySize[static_cast<int>(i)], Sign::Positive);
    }
    // The centre of mass may lie on either side of the root, so its components are limited in size
    // but not in sign.
    s.com = n.getVec3("com", s.com);
    if (n.has("com"))
        for (std::size_t i = 0; i < 3; ++i) inRange(n["com"].at(i), s.com[static_cast<int>(i)], Sign::Any);
    if (n.has("curveRotation")) s.curveRotation = curve(n["curveRotation"]);
    if (n.has("curveAcceleration")) s.curveAcceleration = curve(n["curveAcceleration"]);
    if (n.has("curve_01")) s.curve_01 = curve(n["curve_01"]);
    s.b_UseSlidingSystem = n.getBool("b_UseSlidingSystem", s.b_UseSlidingSystem);
    // Ties a JSON key to the CarTuning member it fills and to its lower bound; a further plain
    // float needs just one more row in the table below.
    struct Field {
        const char* name;
        float CarTuning::*value;
        Sign sign;
    };
    static const Field fields[] = {
        {"wheelRadius", &CarTuning::wheelRadius, Sign::Positive},
        {"wheelBase", &CarTuning::wheelBase, Sign::Positive},
        {"trackWidth", &CarTuning::trackWidth, Sign::Positive},
        {"mass", &CarTuning::mass, Sign::Positive},
        {"MaxSpeed", &CarTuning::MaxSpeed, Sign::NonNegative},
        {"Force", &CarTuning::Force, Sign::NonNegative},
        {"CarRotationSpeed", &CarTuning::CarRotationSpeed, Sign::NonNegative},
        {"turnRate", &CarTuning::turnRate, Sign::NonNegative},
        {"springConstant", &CarTuning::springConstant, Sign::Positive},
        {"damperConstant", &CarTuning::damperConstant, Sign::NonNegative},
        {"restLength", &CarTuning::restLength, Sign::Positive},
        {"dis", &CarTuning::dis, Sign::Positive},
        {"Coeff", &CarTuning::Coeff, Sign::NonNegative},
        {"refCoeffZ_Min", &CarTuning::refCoeffZ_Min, Sign::NonNegative},
        {"refCoeffZ_Max", &CarTuning::refCoeffZ_Max, Sign::NonNegative},
        {"SlideEulerAngleY", &CarTuning::SlideEulerAngleY, Sign::Any},
        {"BodyRotationValue", &CarTuning::BodyRotationValue, Sign::Any},
    };
    // Only what this entry names is checked: the defaults it builds on were checked as they were read.
    for (const Field& f : fields)
        if (n.has(f.name)) inRange(n[f.name], s.*f.value = n[f.name].asFloat(), f.sign);
}

/// The cars of every slot, each from the defaults plus what it names.
std::vector<std::vector<CarTuning>> readSlots(const AssetNode& root) {
    // Must be complete before the slots are read, since each car copies it.
    CarTuning base;
    if (root.has("defaults")) readSpec(root["defaults"], base);
    std::vector<std::vector<CarTuning>> slots;
    for (const AssetNode& item : root["inventoryItem"].items()) {
        std::vector<CarTuning>& cars = slots.emplace_back();
        for (const AssetNode& entry : item["Cars"].items()) {
            // A fresh copy per car, so one car's values do not leak into the next: with a default
            // mass of 10, a first car naming 12 gets 12 and a second naming none gets 10.
            CarTuning tuning = base;
            readSpec(entry, tuning);
            // Tested after merging, so a name given in the defaults also counts.
            if (tuning.name.empty()) entry["name"].fail("missing car name");
            cars.push_back(std::move(tuning));
        }
        // Together with the slot check below, this means a returned table has at least one slot
        // and no slot without a car.
        if (cars.empty()) item["Cars"].fail("needs at least one car");
    }
    if (slots.empty()) root["inventoryItem"].fail("needs at least one slot");
    return slots;
}
} // namespace

std::filesystem::path CarTableFile::defaultFile() { return AssetDir::path() / "cars.json"; }

CarTable CarTableFile::load(const std::filesystem::path& file) { return fromRoot(AssetNode::loadFile(file)); }

CarTable CarTableFile::parse(std::string_view text, const std::string& name) { return fromRoot(AssetNode::parse(text, name)); }

CarTable CarTableFile::fromRoot(const AssetNode& root) {
    // The fresh table's own member values serve as fallbacks for options the file leaves out.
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

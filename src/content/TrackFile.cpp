/*
 * Turns a track's JSON into a TrackData, checking each part as it is read and reporting a fault at
 * the node that caused it. load and parse both go through fromRoot, which runs the readers in a
 * fixed order because later ones test against values stored by earlier ones. The code after a fail
 * call uses the value as if it were valid, so it relies on fail not returning. The lookup
 * functions at the end find files in a directory and pass them to load.
 */
#include "content/TrackFile.hpp"
#include <algorithm>
#include <cmath>
#include <set>
#include <cstdio>
#include "ai/AiVolumes.hpp"
#include "content/TrackCrossings.hpp"
#include "content/TrackGeometry.hpp"
#include "platform/core/AssetDir.hpp"
#include "platform/core/AssetNode.hpp"
#include "platform/render/RoadRibbon.hpp"

namespace {
constexpr float kMinStartLine = 0.5f;
/// Shortest grid row: a car is about 0.5 long, and slots past the list repeat the row.
constexpr float kMinGridRow = 0.6f;
/// Steeper banks tip the cars over before their side grip holds them.
constexpr float kMaxBank = 30;

using Limits = TrackFile::Limits;

// Formats with %g, so limits read naturally in messages: 0.25 stays 0.25 and 30 has no trailing
// zeros.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

/// An optional field in (0, max].
float positive(const AssetNode& obj, std::string_view field, float def, float max) {
    // A missing field returns def as it is; the range applies to values from the file.
    if (!obj.has(field)) return def;
    AssetNode n = obj[field];
    float v = n.asFloat();
    if (v <= 0) n.fail("must be greater than 0");
    if (v > max) n.fail("must be at most " + number(max));
    return v;
}

/// An optional field in [0, max].
float notNegative(const AssetNode& obj, std::string_view field, float def, float max) {
    if (!obj.has(field)) return def;
    AssetNode n = obj[field];
    float v = n.asFloat();
    if (v < 0) n.fail("must not be negative");
    if (v > max) n.fail("must be at most " + number(max));
    return v;
}

// Checks x, y and z in turn and fails on the entry that is out of range, not on the whole point.
// Waypoints and props share it.
Vec3 place(const AssetNode& n, const Vec3& p) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(p[k]) > Limits::kCoordinate)
            n.at(static_cast<std::size_t>(k)).fail("must lie within ±" + number(Limits::kCoordinate));
    return p;
}

// Reads each entry as x, y, z and an optional bank in degrees, which is 0 when left out. Each
// point is compared with the one before it, since two points in one place would leave a route
// segment with no length and no direction.
void readWaypoints(const AssetNode& root, TrackData& t) {
    AssetNode list = root["waypoints"];
    if (list.size() < 4) list.fail("a closed route needs at least 4 waypoints");
    std::vector<float> banks;
    for (const AssetNode& w : list.items(Limits::kWaypoints)) {
        const Vec4 xyzBank = w.asVec3Or4("bank", 0);
        const Vec3 p = place(w, Vec3{xyzBank});
        if (!t.waypoints.empty() && glm::length(p - t.waypoints.back()) < 0.01f) w.fail("same place as the waypoint before it");
        const float bank = xyzBank.w;
        if (std::fabs(bank) > kMaxBank) w.at(3).fail("bank must lie within ±30 degrees");
        t.waypoints.push_back(p);
        banks.push_back(bank);
    }
    // Banks are kept when at least one is not zero, and then there is one for each waypoint, in
    // the same order. On a flat track t.banking stays empty.
    if (std::any_of(banks.begin(), banks.end(), [](float b) { return b != 0; })) t.banking = std::move(banks);
    // The loop joins the last waypoint to the first by itself, so repeating waypoint 0 at the end
    // would make that closing segment empty. The pairwise check above never compares these two.
    if (glm::length(t.waypoints.front() - t.waypoints.back()) < 0.01f)
        list.at(list.size() - 1).fail("same place as waypoint 0; the loop closes by itself");
}

/// The inner edge of a bend tighter than half the road folds back over itself: the
/// road's surface, kerbs and walls turn inside out there.
void checkTurns(const AssetNode& root, const TrackData& t) {
    // Tested on the smoothed line and not on the raw waypoints, because the smoothed curve is what
    // the road follows. The road and kerb widths must have been read by now.
    const std::vector<Vec3> line = RoadRibbon::centreLine(t.waypoints, TrackGeometry::kSamplesPerSegment);
    const float halfRoad = t.roadWidth * 0.5f + t.kerbWidth;
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a{line[(i + n - 1) % n].x, line[(i + n - 1) % n].z}, b{line[i].x, line[i].z},
            c{line[(i + 1) % n].x, line[(i + 1) % n].z};
        // Radius of the circle through three neighbouring samples, seen from above.
        const Vec2 ab = b - a, bc = c - b, ca = a - c;
        // The radius is the product of the three sides over four times the triangle's area. For
        // (0,0), (1,0), (1,1) the sides are 1, 1 and 1.414 and twiceArea is 1, which gives 0.707.
        // On a straight the area is 0; the small floor avoids a division by zero and yields a huge
        // radius, which passes.
        const float twiceArea = std::fabs(ab.x * bc.y - ab.y * bc.x);
        const float radius = glm::length(ab) * glm::length(bc) * glm::length(ca) / std::max(2 * twiceArea, 1e-12f);
        if (radius >= halfRoad) continue;
        // Each waypoint starts a run of kSamplesPerSegment samples, so the division finds the
        // waypoint at the start of the segment. With S samples per segment, sample 2S + 1 belongs
        // to waypoint 2.
        const std::size_t waypoint = i / TrackGeometry::kSamplesPerSegment;
        root["waypoints"].at(waypoint).fail("the bend here turns on a radius of " + number(radius) +
                                             ", tighter than half the road and its kerbs (" + number(halfRoad) +
                                             "): widen the bend or narrow the road");
    }
}

/// A road that meets itself must pass over at bridge height.
void checkCrossings(const AssetNode& root, const TrackData& t) {
    // The footprint covers road, kerbs and walls, so this check has to run after all of their
    // sizes are read.
    const TrackCrossings crossings(RoadRibbon::centreLine(t.waypoints, TrackGeometry::kSamplesPerSegment),
                                   t.halfFootprint());
    if (!crossings.conflict()) return;
    const TrackCrossings::Conflict& c = *crossings.conflict();
    char text[160];
    std::snprintf(text, sizeof text, "the road meets itself near (%.1f, %.1f) with %.2f between the levels; a bridge needs %.1f",
                  c.at.x, c.at.z, c.gap, TrackCrossings::kClearance);
    root["waypoints"].fail(text);
}

// A track without the field gets one surface with default values, so t.surfaces is never empty
// afterwards. A list that is present but empty is refused instead.
void readSurfaces(const AssetNode& root, TrackData& t) {
    if (!root.has("surfaces")) {
        t.surfaces.push_back({});
        return;
    }
    AssetNode list = root["surfaces"];
    if (list.size() == 0) list.fail("needs at least the road's own surface");
    std::set<std::string> tags;
    for (const AssetNode& s : list.items(Limits::kSurfaces)) {
        TrackData::Surface out;
        AssetNode tag = s["tag"];
        out.grip._Tag = tag.asString();
        if (out.grip._Tag.empty()) tag.fail("must not be empty");
        // insert reports false for a tag already in the set. Tags must be unique because sections
        // refer to a surface by its tag.
        if (!tags.insert(out.grip._Tag).second) tag.fail("\"" + out.grip._Tag + "\" is listed twice");
        // Each getFloat passes the field's present value as the default, so a surface lists just
        // the numbers it changes.
        out.grip.CoeffZWhenCarIsSlow = s.getFloat("CoeffZWhenCarIsSlow", out.grip.CoeffZWhenCarIsSlow);
        out.grip.GripForward = s.getFloat("GripForward", out.grip.GripForward);
        out.grip.BrakeForce = s.getFloat("BrakeForce", out.grip.BrakeForce);
        out.grip.SlideCoeff = s.getFloat("SlideCoeff", out.grip.SlideCoeff);
        out.grip.SlideEulerAngleY = s.getFloat("SlideEulerAngleY", out.grip.SlideEulerAngleY);
        out.color = s.getColor("color", out.color);
        t.surfaces.push_back(out);
    }
}

// Runs after the waypoints and surfaces, since it checks indices against the first and tags
// against the second. A "from" greater than "to" is accepted; equal ones are refused.
void readSections(const AssetNode& root, TrackData& t) {
    if (!root.has("sections")) return;
    const int n = static_cast<int>(t.waypoints.size());
    for (const AssetNode& s : root["sections"].items(Limits::kSections)) {
        TrackData::Section out;
        AssetNode from = s["from"], to = s["to"], surface = s["surface"];
        out.from = from.asInt();
        out.to = to.asInt();
        if (out.from < 0 || out.from >= n) from.fail("must be a waypoint index 0 … " + std::to_string(n - 1));
        if (out.to < 0 || out.to >= n) to.fail("must be a waypoint index 0 … " + std::to_string(n - 1));
        if (out.to == out.from) to.fail("must differ from \"from\"");
        out.surface = surface.asString();
        bool known = std::any_of(t.surfaces.begin(), t.surfaces.end(),
                                 [&](const TrackData::Surface& x) { return x.grip._Tag == out.surface; });
        if (!known) surface.fail("names no entry of \"surfaces\"");
        t.sections.push_back(out);
    }
}

// Distances count along the route from waypoint 0, so a slot behind that point is negative. On a
// loop of 100 with the start line at 2, a slot may lie from -50 up to just below 2. Needs the
// start line and the road width to be set already.
void readGrid(const AssetNode& root, TrackData& t, float length) {
    AssetNode list = root["startGrid"];
    if (list.size() < 4) list.fail("needs at least 4 slots (Start_Position_01 … 04)");
    for (const AssetNode& g : list.items(Limits::kGridSlots)) {
        TrackData::GridSlot slot;
        AssetNode d = g["distance"];
        slot.distance = d.asFloat();
        if (slot.distance >= t.startLineDistance) d.fail("must lie behind the start line");
        // The same bound as in StartGrid::fitting, so the slots listed here all pass there.
        if (slot.distance < -length * 0.5f) d.fail("must lie within half a lap behind the start line");
        slot.offset = g.getFloat("offset", 0);
        if (std::fabs(slot.offset) > t.roadWidth * 0.5f) g["offset"].fail("puts the car off the road");
        t.startGrid.push_back(slot);
    }
    // StartGrid::slot moves repeated slots back by this row. A row of zero would stack the cars of
    // a large field on one another, and a negative one would move them forward.
    if (t.gridRow() < kMinGridRow)
        list.at(list.size() - 1)["distance"].fail("must lie one grid row (at least 0.6) behind the slot two before it");
}

void readProps(const AssetNode& root, TrackData& t) {
    if (!root.has("props")) return;
    for (const AssetNode& p : root["props"].items(Limits::kProps)) {
        TrackData::Prop out;
        using Shape = TrackData::PropShape;
        out.shape = p["shape"].asEnum<Shape>(
            "shape", {{"box", Shape::Box}, {"cylinder", Shape::Cylinder}, {"sphere", Shape::Sphere}, {"tree", Shape::Tree}});
        // The node goes along with the value so that a bad coordinate is reported at its own
        // entry.
        out.position = place(p["position"], p["position"].asVec3());
        if (p.has("size")) {
            out.size = p["size"].asVec3();
            if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0) p["size"].fail("every entry must be greater than 0");
            if (std::max({out.size.x, out.size.y, out.size.z}) > Limits::kPropSize)
                p["size"].fail("every entry must be at most " + number(Limits::kPropSize));
        }
        out.yaw = p.getFloat("yaw", 0);
        out.color = p.getColor("color", out.color);
        out.solid = p.getBool("solid", false);
        t.props.push_back(out);
    }
}
/// The names and times the track's time-trial board starts with. A name becomes one field
/// of a comma-separated record, so it may hold no comma, and is as long as a name the
/// leaderboard's wheel can compose.
void readLeaderboard(const AssetNode& root, TrackData& t) {
    // No field leaves the track's board without seeds.
    if (!root.has("leaderboard")) return;
    constexpr std::size_t kMaxName = 5;
    for (const AssetNode& e : root["leaderboard"].items(Limits::kLeaderboard)) {
        TrackData::LeaderboardSeed out;
        AssetNode name = e["name"], time = e["time"];
        out.name = name.asString();
        // size counts bytes, so in UTF-8 text a letter outside ASCII uses up more than one of the
        // five.
        if (out.name.empty() || out.name.size() > kMaxName) name.fail("must have 1 to 5 characters");
        if (out.name.find(',') != std::string::npos) name.fail("must not contain a comma");
        const double seconds = time.asDouble();
        if (seconds <= 0 || seconds > 3600) time.fail("must lie between 0 and 3600 seconds");
        // Rounded to the nearest millisecond, not cut off: 83.4567 seconds become 83457.
        out.milliseconds = static_cast<int>(std::lround(seconds * 1000));
        t.leaderboard.push_back(out);
    }
}

// The order of the steps matters. Waypoints come first because the route length is measured from
// them; widths and walls come before the turn and crossing checks; the start line comes before the
// grid, and surfaces before sections. Optional fields pass the value already in t as their
// default, so a field left out keeps what TrackData starts with.
TrackData fromRoot(const AssetNode& root, const std::filesystem::path& file) {
    TrackData t;
    t.file = file;
    AssetNode name = root["name"];
    t.name = name.asString();
    if (t.name.empty()) name.fail("must not be empty");
    if (t.name.find_first_of("/\\") != std::string::npos) name.fail("must not contain a slash");
    t.displayName = root.getString("displayName", t.name);
    if (t.displayName.empty()) root["displayName"].fail("must not be empty");
    t.openAtStart = root.getBool("open", false);
    t.menuOrder = root.getInt("menuOrder", 0);
    readLeaderboard(root, t);
    readWaypoints(root, t);
    const float length = t.routeLength();
    // Refused before the turn and crossing checks, which walk the whole smoothed loop.
    if (length > Limits::kRouteLength)
        root["waypoints"].fail("the loop is " + number(length) + " long; at most " + number(Limits::kRouteLength));
    t.roadWidth = positive(root, "roadWidth", t.roadWidth, Limits::kRoadWidth);
    t.kerbWidth = notNegative(root, "kerbWidth", t.kerbWidth, Limits::kKerbWidth);
    if (root.has("walls")) {
        AssetNode w = root["walls"];
        t.walls.gap = notNegative(w, "gap", t.walls.gap, Limits::kWall);
        t.walls.height = positive(w, "height", t.walls.height, Limits::kWall);
        t.walls.thickness = positive(w, "thickness", t.walls.thickness, Limits::kWall);
    }
    checkTurns(root, t);
    AssetNode line = root["startLine"];
    t.startLineDistance = line.asFloat();
    // The line sits just past the wrap, far enough that a car's colliders reach it only
    // after its tracker has counted the lap.
    if (t.startLineDistance < kMinStartLine || t.startLineDistance > length * 0.25f)
        line.fail("must lie just past waypoint 0 (at least 0.5, within a quarter lap)");
    readGrid(root, t, length);
    checkCrossings(root, t);
    readSurfaces(root, t);
    readSections(root, t);
    readProps(root, t);
    t.groundColor = root.getColor("groundColor", t.groundColor);
    if (root.has("ai")) t.ai = AiVolumes::read(root["ai"]);
    if (root.has("laps")) {
        AssetNode laps = root["laps"];
        t.laps = laps.asInt();
        if (t.laps < 1) laps.fail("must be at least 1");
    }
    return t;
}
} // namespace

std::filesystem::path TrackFile::defaultDir() { return AssetDir::path() / "tracks"; }

TrackData TrackFile::load(const std::filesystem::path& file) { return fromRoot(AssetNode::loadFile(file), file); }

// The name stands in for the path, both as the parser's source name and as t.file.
TrackData TrackFile::parse(const std::string& text, const std::string& name) {
    return fromRoot(AssetNode::parse(text, name), name);
}

// A directory that is missing or cannot be opened gives an empty list, because the error code form
// of the iterator does not throw on opening. The extension must match ".json" exactly, including
// case.
std::vector<std::filesystem::path> TrackFile::files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the result, and which file wins in resolve,
    // the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<TrackData> TrackFile::loadAll(const std::filesystem::path& dir) {
    std::vector<TrackData> out;
    for (const auto& f : files(dir)) out.push_back(load(f));
    return out;
}

// Tries a path, then a file name, then a track name. For "oval" it loads a regular file of that
// name if there is one, then oval.json in dir, then the first track whose "name" is "oval". The
// last round has to load every file in dir.
std::optional<TrackData> TrackFile::resolve(const std::string& nameOrPath, const std::filesystem::path& dir) {
    const std::filesystem::path asPath(nameOrPath);
    std::error_code ec;
    if (asPath.extension() == ".json" || std::filesystem::is_regular_file(asPath, ec)) {
        // Text ending in .json counts as a path even if no such file exists, and the search by
        // name is then skipped.
        if (!std::filesystem::exists(asPath, ec)) return std::nullopt;
        return load(asPath);
    }
    // The file named so first, then the name written inside each file.
    for (const auto& f : files(dir))
        if (f.stem() == nameOrPath) return load(f);
    // The vector is a temporary that lives until the loop ends, so the match can be moved out of
    // it instead of copied.
    for (TrackData& t : loadAll(dir))
        if (t.name == nameOrPath) return std::move(t);
    return std::nullopt;
}

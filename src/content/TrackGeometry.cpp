/*
 * Turns track data into scene objects under one "Track" root: ground, road and walls that both
 * draw and collide, then paint, gantry and props whose meshes are only drawn. One TrackMeshBuilder
 * supplies the samples for road and walls and the height for the ground, so the pieces meet at
 * shared sample positions. Road and walls are cut into short runs for the sake of collision
 * queries, while gantry parts and props are merged by append into one mesh each. Solid props get
 * separate, undrawn box colliders.
 */
#include "content/TrackGeometry.hpp"
#include <algorithm>
#include "ai/WaypointCircuit.hpp"
#include "camera/CameraOccluder.hpp"
#include "content/TrackMeshBuilder.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/MeshShapes.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace {
// Creates a named child of `parent` that draws `mesh`, with a collider of the same triangles when
// `collide` is set. The collider is filled first because the renderer is then handed the pointer
// by move, after which `mesh` must not be read.
GameObject& meshObject(Scene& scene, Transform& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                       const Vec4& color, const std::string& tag, bool collide) {
    GameObject& obj = scene.create(name, &parent);
    obj.tag = tag;
    if (collide) {
        auto* c = obj.add<MeshCollider>();
        c->vertices = mesh->vertices;
        c->indices = mesh->indices;
    }
    obj.add<MeshRenderer>(std::move(mesh), color);
    return obj;
}

/// Waypoint segments per road or wall piece: a ray or a car meets only the few pieces
/// around it, where one piece per loop would be met by every query.
constexpr int kSegmentsPerPiece = 4;

// Cuts the loop into pieces of one surface and at most four segments. Starting where the surface
// changes keeps a stretch that spans index 0 together: for surfaces 0,0,1,1,1,1,1,0 the start is
// 2, and the pieces are segments 2-5, 6, and 7,0,1. With a single surface no change is found and
// the start stays 0.
void buildRoad(Scene& scene, Transform& root, const TrackData& t, const TrackMeshBuilder& lines) {
    const std::vector<int> surf = t.segmentSurfaces();
    const int n = static_cast<int>(surf.size()), per = lines.perSegment();
    int start = 0;
    for (int k = 0; k < n; ++k)
        if (surf[k] != surf[(k + n - 1) % n]) {
            start = k;
            break;
        }
    const float half = t.roadWidth * 0.5f;
    int piece = 0;
    for (int done = 0; done < n;) {
        const int first = (start + done) % n, id = surf[first];
        // The first segment matches its own id, so a run is at least 1 and the outer loop
        // advances. The bound on done + run stops the last piece from covering the first one
        // again.
        int run = 0;
        while (done + run < n && run < kSegmentsPerPiece && surf[(first + run) % n] == id) ++run;
        const TrackData::Surface& s = t.surfaces[id];
        // Segments become samples through `per`. The surface colour is stored in the vertices, so
        // the renderer's own colour stays white.
        meshObject(scene, root, "Road_" + std::to_string(piece++),
                   lines.road(first * per, run * per, half, t.kerbWidth, t.walls.gap, s.color), Vec4{1}, s.grip._Tag, true)
            .layer = TrackGeometry::kRoadLayer;
        done += run;
    }
}

void buildWalls(Scene& scene, Transform& root, const TrackData& t, const TrackMeshBuilder& lines, float groundY) {
    // The same sum as the outer edge of the shoulder in TrackMeshBuilder::road, so the inner wall
    // face stands where the road piece ends. With a road 4 wide, kerb 0.3 and gap 0.5 it is 2.8.
    // Change both together.
    const float offset = t.roadWidth * 0.5f + t.kerbWidth + t.walls.gap;
    // Counted in samples: four segments of 4 samples make 16, and a loop of 40 samples gives
    // pieces of 16, 16 and 8.
    const int samples = lines.sampleCount(), chunk = kSegmentsPerPiece * lines.perSegment();
    for (int side : {-1, 1})
        for (int first = 0, piece = 0; first < samples; first += chunk, ++piece)
            meshObject(scene, root, (side < 0 ? "Wall_Left_" : "Wall_Right_") + std::to_string(piece),
                       lines.wall(side, offset, t.walls.thickness, t.walls.height, groundY, first,
                                  std::min(chunk, samples - first)),
                       Vec4{1}, TrackGeometry::kWallTag, true);
}

void buildGround(Scene& scene, Transform& root, const TrackData& t, float groundY) {
    // Needs at least one waypoint. The bounds start from a real waypoint, so a track far from the
    // origin does not get a ground stretching back to it.
    Vec3 lo = t.waypoints.front(), hi = lo;
    for (const Vec3& p : t.waypoints) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The bounds hold waypoints alone, so this margin also has to cover the road's width, the
    // walls and any bulge of the smoothed line. Waypoints from x = -10 to 30 give a plane 76 wide
    // centred on 10.
    const float margin = 18;
    const Vec3 size = hi - lo + Vec3{2 * margin};
    GameObject& g = meshObject(scene, root, "Ground", MeshShapes::plane(size.x, size.z, 1), t.groundColor,
                               TrackGeometry::kGroundTag, true);
    g.transform.localPosition = Vec3{(lo.x + hi.x) * 0.5f, groundY, (lo.z + hi.z) * 0.5f};
}

/// Appends a shape, moved by `place`, to a combined mesh in one colour: the static
/// dressing of a track is drawn by a single renderer.
void append(Mesh& out, const Mesh& shape, const Mat4& place, const Vec4& color) {
    // Taken before any vertex is added: the shape's indices count from 0 and must be shifted past
    // what the mesh already holds. The caller runs changed() once, after its last append.
    const unsigned base = static_cast<unsigned>(out.vertices.size());
    for (std::size_t v = 0; v < shape.vertices.size(); ++v) {
        const Vec2 uv = v < shape.uvs.size() ? shape.uvs[v] : Vec2{0};
        out.vertex(Vec3(place * Vec4(shape.vertices[v], 1)), uv, color);
    }
    for (std::size_t k = 0; k + 2 < shape.indices.size(); k += 3)
        out.triangle(base + shape.indices[k], base + shape.indices[k + 1], base + shape.indices[k + 2]);
}

// Read from right to left: the offset applies first, in the shape's own frame, then the turn, then
// the move. A gantry post offset sideways therefore swings round with the line.
Mat4 placed(const Vec3& at, float yaw, const Vec3& offset = Vec3{0}) {
    return Math::translation(at) * glm::mat4_cast(Math::angleAxis(yaw, Math::Up)) * Math::translation(offset);
}

void buildStartLine(Scene& scene, Transform& root, const TrackData& t, WaypointCircuit& route) {
    const WaypointCircuit::RoutePoint at = route.GetRoutePoint(t.startLineDistance);
    meshObject(scene, root, "StartLine_Paint", TrackMeshBuilder::startLine(at.position, at.direction, t.roadWidth, 0.3f),
               Vec4{1}, "Untagged", false);

    // The gantry over the line: two posts and a banner.
    const float yaw = Math::eulerAngles(Math::lookRotation(Vec3{at.direction.x, 0, at.direction.z}, Math::Up)).y;
    // The distance between the middles of the two walls, so each post stands centred on a wall's
    // thickness. With road 4, kerb 0.3, gap 0.5 and thickness 0.2 it is 5.8, which puts the posts
    // at 2.9 either side.
    const float span = t.roadWidth + 2 * (t.kerbWidth + t.walls.gap) + t.walls.thickness, top = 1.6f;
    auto gantry = std::make_shared<Mesh>();
    const Vec4 grey{0.25f, 0.25f, 0.28f, 1};
    for (int side : {-1, 1})
        append(*gantry, *MeshShapes::box({0.1f, top, 0.1f}), placed(at.position, yaw, {side * span * 0.5f, top * 0.5f, 0}),
               grey);
    // Longer than the span by one post's width, so the banner ends flush with the outer faces of
    // the posts. Its centre is at the post tops, so it reaches from 1.49 to 1.71 above the line.
    append(*gantry, *MeshShapes::box({span + 0.1f, 0.22f, 0.06f}), placed(at.position, yaw, {0, top, 0}),
           Vec4{0.9f, 0.2f, 0.15f, 1});
    gantry->changed();
    GameObject& obj = meshObject(scene, root, "Gantry", gantry, Vec4{1}, "Untagged", false);
    // The banner would hide a car just past the line from its chase camera. Only the
    // cameras see it: a collider, however far above the cars, changes how the race runs.
    GameObject& banner = scene.create("Gantry_Banner", &obj.transform);
    banner.tag = CameraOccluder::kTag;
    banner.transform.setPositionAndRotation(at.position + Vec3{0, top, 0}, Math::angleAxis(yaw, Math::Up));
    // Must stay equal to the banner box drawn above, or the cameras would react to a different
    // shape from the visible one.
    banner.add<CameraOccluder>()->size = Vec3{span + 0.1f, 0.22f, 0.06f};
}

// The position of a prop is the point it stands on, so each part is raised to rest there.
// Cylinder, sphere and tree take their diameters from size.x and ignore size.z.
void appendProp(Mesh& out, const TrackData::Prop& p) {
    const Vec3 s = p.size;
    auto part = [&](const std::shared_ptr<Mesh>& shape, const Vec4& color, float y) {
        append(out, *shape, placed(p.position, p.yaw, {0, y, 0}), color);
    };
    switch (p.shape) {
    case TrackData::PropShape::Box: part(MeshShapes::box(s), p.color, s.y * 0.5f); break;
    case TrackData::PropShape::Cylinder: part(MeshShapes::cylinder(s.x * 0.5f, s.y, 16), p.color, s.y * 0.5f); break;
    case TrackData::PropShape::Sphere: part(MeshShapes::sphere(s.x * 0.5f, 8, 14), p.color, s.x * 0.5f); break;
    case TrackData::PropShape::Tree: {
        // For a tree of width 2 and height 4 the trunk is 1.4 high and the crown radius 1. The
        // lower ball is centred at 2.2 and reaches down to 1.2, overlapping the trunk, and the
        // smaller upper one ends at 3.8.
        const float trunk = s.y * 0.35f, crown = s.x * 0.5f;
        part(MeshShapes::cylinder(s.x * 0.1f, trunk, 8), Vec4{0.42f, 0.28f, 0.16f, 1}, trunk * 0.5f);
        part(MeshShapes::sphere(crown, 6, 10), p.color, trunk + crown * 0.8f);
        part(MeshShapes::sphere(crown * 0.7f, 6, 10), p.color, trunk + crown * 1.7f);
        break;
    }
    }
}

void buildProps(Scene& scene, Transform& root, const TrackData& t) {
    auto mesh = std::make_shared<Mesh>();
    for (const TrackData::Prop& p : t.props) appendProp(*mesh, p);
    mesh->changed();
    GameObject& props = meshObject(scene, root, "Props", mesh, Vec4{1}, "Untagged", false);
    int solid = 0;
    for (const TrackData::Prop& p : t.props) {
        if (!p.solid) continue;
        GameObject& obj = scene.create("Prop_Collider_" + std::to_string(solid++), &props.transform);
        obj.transform.localPosition = p.position;
        obj.transform.localRotation = Math::angleAxis(p.yaw, Math::Up);
        auto* box = obj.add<BoxCollider>();
        // A sphere is drawn from size.x alone, so its box is a cube of that side. Other shapes use
        // their full size, which for a tree includes the crown.
        box->size = p.shape == TrackData::PropShape::Sphere ? Vec3{p.size.x} : p.size;
        box->center = Vec3{0, box->size.y * 0.5f, 0};
    }
}
} // namespace

void TrackGeometry::build(Scene& scene, const TrackData& track, WaypointCircuit& route) {
    GameObject& sun = scene.create("Directional Light");
    sun.transform.setRotation(Math::euler(50, -35, 0));
    sun.add<Light>();

    GameObject& root = scene.create("Track");
    TrackMeshBuilder lines(track, kSamplesPerSegment);
    // Slightly below the lowest centre-line sample, so that a flat road there does not share a
    // plane with the ground and flicker. The walls get the same height for their skirts.
    const float groundY = lines.lowestY() - 0.03f;
    buildGround(scene, root.transform, track, groundY);
    buildRoad(scene, root.transform, track, lines);
    buildWalls(scene, root.transform, track, lines, groundY);
    buildStartLine(scene, root.transform, track, route);
    buildProps(scene, root.transform, track);
}

#pragma once
#include <vector>
#include "platform/core/Math.hpp"

/// Streams quads (four corners each) to the GPU and draws them in one call: particles,
/// blob shadows and UI. The caller binds the shader and texture before `flush()`.
class GlQuadBatch {
public:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
        float shape; ///< 0 = plain (textured), 1 = soft disc from the uv's distance to the centre
    };

    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    /// Corners in order around the quad.
    void add(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    bool empty() const { return vertices_.empty(); }
    /// Draws everything added since the last flush, then forgets it.
    void flush();

private:
    std::vector<Vertex> vertices_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t indexCapacity_ = 0;
};

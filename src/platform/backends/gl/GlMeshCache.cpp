/*
 * Keeps one vertex array with its two buffers per mesh id and draws from them until the mesh
 * changes. bind() uploads when the entry is new or its revision differs, stamps it with the frame
 * and leaves its vertex array bound for the draw. sweep() uses those stamps to free idle entries.
 * A current GL context is needed throughout, including in the destructor.
 */
#include "platform/backends/gl/GlMeshCache.hpp"
#include <epoxy/gl.h>
#include <vector>
#include "platform/render/Mesh.hpp"

namespace {
/// Interleaved vertex: position, texture coordinate, colour.
struct PackedVertex {
    // Nine floats without padding: a stride of 36 bytes, with the texture coordinate at byte 12
    // and the colour at byte 20. The attribute set-up in upload() must match this layout.
    float x, y, z, u, v, r, g, b, a;
};
} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ebo);
    glDeleteVertexArrays(1, &e.vao);
    e = {};
}

void GlMeshCache::upload(Entry& e, const Mesh& m) {
    // Names and attribute layout are made once; a later revision refills the same buffers. The
    // vertex array is bound first because it records the attribute pointers and the index buffer.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ebo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, r)));
    }
    std::vector<PackedVertex> packed(m.vertices.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        Vec3 p = m.vertices[i];
        // Meshes may have fewer texture coordinates or colours than vertices; the rest get (0, 0)
        // and opaque white.
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{0};
        Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4{1};
        packed[i] = {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    }
    // This also brings back the entry's index buffer, which is vertex array state. GL_ARRAY_BUFFER
    // is not, so it is bound separately.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(unsigned)), m.indices.data(), GL_STATIC_DRAW);
    e.count = static_cast<int>(m.indices.size());
    e.revision = m.revision();
}

int GlMeshCache::bind(const Mesh& mesh, std::uint64_t frame) {
    // An unknown id creates an empty entry here, whose zero vao leads to the upload.
    Entry& e = entries_[mesh.id()];
    if (!e.vao || e.revision != mesh.revision()) upload(e, mesh);
    else glBindVertexArray(e.vao);
    e.lastUsed = frame;
    return e.count;
}

void GlMeshCache::sweep(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With frames at 600, a copy last used in frame 300 stays in frame 900 and goes in frame
        // 901. The subtraction is unsigned, so the frame passed must not be below a stored stamp.
        if (frame - it->second.lastUsed > frames) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

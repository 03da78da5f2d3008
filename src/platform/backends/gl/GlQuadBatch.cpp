/*
 * Collects quad corners on the CPU and draws them as indexed triangles with one draw call. Corners
 * pile up in a vector through add; flush copies them to the vertex buffer, draws in the order they
 * were added and empties the vector. A GL context must be current from construction to
 * destruction.
 */
#include "platform/backends/gl/GlQuadBatch.hpp"
#include <epoxy/gl.h>

GlQuadBatch::GlQuadBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array is bound first because it records the index buffer binding and, for each
    // attribute, the vertex buffer bound at that moment; flush then only has to bind the array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, shape)));
}

GlQuadBatch::~GlQuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlQuadBatch::add(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices_.insert(vertices_.end(), {a, b, c, d});
}

void GlQuadBatch::flush() {
    if (vertices_.empty()) return;
    std::size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    // Capacity is counted in indices, six per quad: a first batch of 10 quads makes room for 256
    // (1536 indices), and a later one of 300 needs 1800, so it grows to 600 quads.
    if (quads * 6 > indexCapacity_) {
        // The index pattern never changes, so it is only rebuilt when the batch outgrows it.
        std::vector<unsigned> indices;
        std::size_t capacity = std::max<std::size_t>(quads * 2, 256);
        for (unsigned q = 0; q < capacity; ++q) {
            unsigned base = q * 4;
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                     GL_STATIC_DRAW);
        indexCapacity_ = indices.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    vertices_.clear();
}

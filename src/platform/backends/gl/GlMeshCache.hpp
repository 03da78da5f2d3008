#pragma once
#include <cstdint>
#include <unordered_map>

class Mesh;

/// GPU copies of meshes, keyed by mesh id and refreshed when a mesh's revision changes.
/// Copies unused for a while are freed (the CPU mesh may be long gone by then).
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// Binds the mesh's vertex array (uploading first if needed); returns its index count.
    int bind(const Mesh& mesh, std::uint64_t frame);
    /// Frees copies not bound during the last `frames` frames.
    void sweep(std::uint64_t frame, std::uint64_t frames);

private:
    struct Entry {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int count = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };
    static void upload(Entry& e, const Mesh& mesh);
    static void release(Entry& e);
    std::unordered_map<std::uint64_t, Entry> entries_;
};

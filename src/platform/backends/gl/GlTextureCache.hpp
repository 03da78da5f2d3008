#pragma once
#include <cstdint>
#include <unordered_map>

class Texture;

/// GPU copies of textures, keyed by texture id and refreshed when a texture's revision
/// changes; copies unused for a while are freed. Drawing without a texture binds white.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// Binds `texture` (or plain white for nullptr) on texture unit 0; true when the
    /// texture holds coverage only (Alpha8), which shaders read as white with that alpha.
    bool bind(const Texture* texture, std::uint64_t frame);
    void sweep(std::uint64_t frame, std::uint64_t frames);

private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
        bool alpha = false;
    };
    static void upload(Entry& e, const Texture& t);
    std::unordered_map<std::uint64_t, Entry> entries_;
    unsigned white_ = 0;
};

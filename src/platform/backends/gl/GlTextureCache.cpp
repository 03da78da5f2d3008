/*
 * Keeps one GL texture per Texture id and uploads pixels only when they are needed. A bind creates
 * a missing entry, uploads it again if the revision differs, and stamps it with the frame number
 * that sweep later compares. All GL calls need the context current, including those in the
 * destructor.
 */
#include "platform/backends/gl/GlTextureCache.hpp"
#include <epoxy/gl.h>
#include "platform/core/Texture.hpp"

GlTextureCache::GlTextureCache() {
    // White multiplies to no change, so untextured draws can use the same shaders.
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

void GlTextureCache::upload(Entry& e, const Texture& t) {
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Rows are tightly packed; with GL's default alignment of 4, a one-byte-per-pixel image 5 wide
    // would be read with 8-byte rows and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    e.alpha = t.format() == Texture::Format::Alpha8;
    glTexImage2D(GL_TEXTURE_2D, 0, e.alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, e.alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, t.pixels().data());
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        // Mipmaps keep distant ground textures and small glyphs from shimmering.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    e.revision = t.revision();
}

bool GlTextureCache::bind(const Texture* t, std::uint64_t frame) {
    glActiveTexture(GL_TEXTURE0);
    if (!t) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return false;
    }
    Entry& e = entries_[t->id()];
    // A new entry has id 0 and is uploaded whatever its revision; upload leaves the texture bound,
    // so both branches end in the same state.
    if (!e.id || e.revision != t->revision()) upload(e, *t);
    else glBindTexture(GL_TEXTURE_2D, e.id);
    e.lastUsed = frame;
    return e.alpha;
}

void GlTextureCache::sweep(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The subtraction is unsigned, so frame must not lie before any lastUsed. With frames =
        // 60, an entry last used at 100 survives frame 160 and is freed at 161; a later bind
        // uploads it afresh.
        if (frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

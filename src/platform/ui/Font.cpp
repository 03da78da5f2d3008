/*
 * Bakes the glyphs of a TrueType face into one coverage texture and answers metric queries by
 * scaling what was baked. Loading reads the file, takes the first face in it, initialises
 * stb_truetype and packs the glyph ranges; a failure on the way leaves the glyph table empty,
 * which is what valid() tests. Later queries look glyphs up in that table and multiply by the
 * ratio of wanted to baked size, while kerning goes back to the face data.
 */
#include "platform/ui/Font.hpp"
#include <fstream>
#include <iterator>
#include <vector>
#include <stb/stb_truetype.h>
#include "platform/core/Log.hpp"
#include "platform/ui/UiUtf8.hpp"

struct Font::Face {
    // stb_truetype keeps a pointer into these bytes inside info, so they must stay alive and
    // unmoved as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitScale = 0; ///< font units to pixels at the baked size
};

namespace {
// Printable ASCII, then Latin-1 Supplement and Latin Extended-A in one run, then the
// dashes, quotes and ellipsis of General Punctuation that messages are written with.
struct CodeRange {
    char32_t first;
    int count;
};
// Each count is an exclusive end minus the start: 0x7F - 0x20 is 95 characters, 0x20 up to 0x7E.
constexpr CodeRange kRanges[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x180 - 0xA0}, {0x2010, 0x2027 - 0x2010}};

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// The one-pixel empty texture gives atlas() something to return for a font that failed to load.
Font::Font() : face_(std::make_unique<Face>()), atlas_(std::make_shared<Texture>(1, 1, Texture::Format::Alpha8, std::vector<std::uint8_t>(1, 0))) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, float bakePixelHeight) {
    std::shared_ptr<Font> font(new Font());
    font->face_->data = readFile(path);
    const unsigned char* data = font->face_->data.data();
    // An empty buffer becomes offset -1, which short-circuits the test below before stb_truetype
    // reads any data.
    const int offset = font->face_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset) || !font->bake(bakePixelHeight)) {
        Log::line("Font: cannot use " + path);
        font->glyphs_.clear();
        return font;
    }
    return font;
}

const std::shared_ptr<Font>& Font::defaultFont() {
    // Built once on the first call; a failed load is kept too, so the file is not tried again.
    static const std::shared_ptr<Font> font = load(kDefaultPath);
    return font;
}

bool Font::bake(float size) {
    stbtt_fontinfo& info = face_->info;
    int total = 0;
    for (const CodeRange& r : kRanges) total += r.count;
    // One slot per code point, 95 + 224 + 23 = 342. The ranges below hold pointers into this
    // vector, so it must not be resized after they are set.
    std::vector<stbtt_packedchar> packed(total);
    std::vector<stbtt_pack_range> ranges;
    int at = 0;
    for (const CodeRange& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = size;
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        pr.chardata_for_range = packed.data() + at;
        ranges.push_back(pr);
        at += r.count;
    }
    // Grow the atlas until every glyph fits (one try is enough at the default size).
    int width = 1024, height = 512;
    std::vector<std::uint8_t> pixels;
    for (;; height *= 2) {
        // Heights tried are 512, 1024, 2048, 4096 and 8192; after that the bake fails. Every try
        // packs again from a cleared bitmap.
        if (height > 8192) return false;
        pixels.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows, and one pixel of padding keeps filtered sampling
        // from picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&pc, pixels.data(), width, height, 0, 1, nullptr)) return false;
        const bool fits = stbtt_PackFontRanges(&pc, face_->data.data(), 0, ranges.data(),
                                               static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pc);
        if (fits) break;
    }
    atlas_ = std::make_shared<Texture>(width, height, Texture::Format::Alpha8, std::move(pixels));
    atlas_->repeat = false;

    at = 0;
    for (const CodeRange& r : kRanges) {
        for (int i = 0; i < r.count; ++i) {
            const char32_t cp = r.first + i;
            // Glyph index 0 is the face's "missing" glyph. Skipping it keeps the code point out of
            // the table, so that glyph() can fall back to '?'.
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue; // not in the face
            const stbtt_packedchar& p = packed[at + i];
            Glyph g;
            // stb_truetype offsets grow downward and glyph boxes grow upward, so signs flip and
            // top and bottom swap: yoff -40 and yoff2 10 become a box from -10 to 40.
            g.boxMin = {p.xoff, -p.yoff2};
            g.boxMax = {p.xoff2, -p.yoff};
            g.uvTopLeft = {p.x0 / float(width), p.y0 / float(height)};
            g.uvBottomRight = {p.x1 / float(width), p.y1 / float(height)};
            g.advance = p.xadvance;
            glyphs_[cp] = g;
        }
        at += r.count;
    }
    bakeSize_ = size;
    face_->unitScale = stbtt_ScaleForPixelHeight(&info, size);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = asc * face_->unitScale;
    descent_ = desc * face_->unitScale;
    // The descent is negative, so subtracting it adds its depth: 1900 - (-500) + 0 gives 2400 font
    // units.
    lineHeight_ = (asc - desc + gap) * face_->unitScale;
    // If the face has no '?', missing_ stays an empty box with zero advance and unknown characters
    // take no room.
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) missing_ = it->second;
    return !glyphs_.empty();
}

const Font::Glyph* Font::find(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const Font::Glyph& Font::glyph(char32_t c) const {
    const Glyph* g = find(c);
    return g ? *g : missing_;
}

float Font::kerning(char32_t left, char32_t right, float fontSize) const {
    // An invalid font may hold a face that was never initialised, so this test has to come before
    // the stb_truetype call.
    if (!valid()) return 0;
    const int k = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right));
    // Two scalings: font units to baked pixels, then baked to requested size. With k = -100, a
    // unit scale of 0.03 and a bake at 64, size 16 gives -3 * 0.25 = -0.75 pixels.
    return k * face_->unitScale * scaleFor(fontSize);
}

float Font::lineWidth(std::u32string_view line, float fontSize) const {
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        w += advance(line[i], fontSize);
        if (i + 1 < line.size()) w += kerning(line[i], line[i + 1], fontSize);
    }
    return w;
}

Vec2 Font::measure(std::string_view utf8, float fontSize) const {
    const std::u32string text = UiUtf8::decode(utf8);
    float widest = 0;
    int lines = 1;
    std::size_t start = 0;
    // Runs one step past the last character so the final line is measured too. Empty text counts
    // as one line, and "ab\n" as two.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') continue;
        widest = std::max(widest, lineWidth(std::u32string_view(text).substr(start, i - start), fontSize));
        if (i < text.size()) ++lines;
        start = i + 1;
    }
    return {widest, lines * lineHeight(fontSize)};
}

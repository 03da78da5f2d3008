/*
 * Turns marked-up text into code points that each carry a colour. The parser keeps a stack with
 * the base colour at the bottom: an opening tag pushes, a closing tag pops, and characters take
 * the colour on top. A tag left open colours the text to its end.
 */
#include "platform/ui/UiRichText.hpp"
#include "platform/ui/UiUtf8.hpp"

namespace {
int hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

constexpr std::u32string_view kOpen = U"<color=";
constexpr std::u32string_view kClose = U"</color>";
} // namespace

std::optional<Vec4> UiRichText::parseHexColor(std::u32string_view t) {
    // The lengths are '#' plus six or eight digits, so the loop below can read digits in pairs
    // without running past the end.
    if ((t.size() != 7 && t.size() != 9) || t[0] != U'#') return std::nullopt;
    float channel[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < t.size(); i += 2, ++c) {
        const int hi = hexDigit(t[i]), lo = hexDigit(t[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The digits "80" give 8 * 16 + 0 = 128, or about 0.502. With six digits the alpha keeps
        // its preset 1.
        channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Vec4{channel[0], channel[1], channel[2], channel[3]};
}

std::vector<UiRichText::Char> UiRichText::parse(std::string_view utf8, Vec4 baseColor, bool markup) {
    const std::u32string text = UiUtf8::decode(utf8);
    const std::u32string_view view(text);
    std::vector<Char> out;
    out.reserve(text.size());
    std::vector<Vec4> stack{baseColor};
    for (std::size_t i = 0; i < text.size();) {
        if (markup && text[i] == U'<') {
            if (view.substr(i).starts_with(kClose)) {
                // The base colour is never popped, so back() stays valid; a stray closing tag is
                // still removed from the text.
                if (stack.size() > 1) stack.pop_back();
                i += kClose.size();
                continue;
            }
            if (view.substr(i).starts_with(kOpen)) {
                const std::size_t end = view.find(U'>', i);
                if (end != std::u32string_view::npos) {
                    std::u32string_view value = view.substr(i + kOpen.size(), end - i - kOpen.size());
                    // Quotes around the value are optional. The length test keeps a single quote
                    // mark from counting as both ends.
                    if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"')
                        value = value.substr(1, value.size() - 2);
                    if (auto color = parseHexColor(value)) {
                        stack.push_back(*color);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // A malformed tag passes only its '<' here and scanning resumes at the next character, so
        // in "<<color=#FF0000>" the second '<' still opens a tag.
        out.push_back({text[i], stack.back()});
        ++i;
    }
    return out;
}

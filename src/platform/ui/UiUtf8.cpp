/*
 * Converts between UTF-8 bytes and code points, putting kReplacement wherever the input has no
 * valid counterpart.
 */
#include "platform/ui/UiUtf8.hpp"

std::u32string UiUtf8::decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room for the result.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int extra;
        char32_t cp, minimum;
        if (b0 < 0x80) { out.push_back(b0); ++i; continue; }
        // The lead byte gives the number of continuation bytes and the smallest value that needs
        // this length. For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9, above the
        // minimum of 0x80.
        if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
        else { out.push_back(kReplacement); ++i; continue; }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // j is at least i + 1 here, so the loop moves on even when the very next byte is wrong.
        if (!ok) { out.push_back(kReplacement); i = j; continue; } // resume at the offending byte
        // Catches overlong forms: C0 80 decodes to 0, below its minimum of 0x80.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string UiUtf8::encode(std::u32string_view cps) {
    std::string out;
    for (char32_t c : cps) {
        // The replacement then takes the three-byte branch and comes out as EF BF BD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

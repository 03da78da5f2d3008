#pragma once
#include <string>
#include <string_view>

/// UTF-8 text as code points, for the glyph lookup of labels.
class UiUtf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    /// Malformed, overlong, surrogate or out-of-range sequences each become one U+FFFD,
    /// so a bad byte never swallows the characters after it.
    static std::u32string decode(std::string_view utf8);
    static std::string encode(std::u32string_view codePoints);
};

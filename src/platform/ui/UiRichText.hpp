#pragma once
#include <optional>
#include <string_view>
#include <vector>
#include "platform/core/Math.hpp"

/// Colour markup of labels: `<color=#RRGGBBAA>` or `<color=#RRGGBB>` (alpha 1) starts a
/// coloured run, `</color>` ends the innermost one; runs nest. Anything that is not a
/// well-formed tag stays in the text as typed.
class UiRichText {
public:
    struct Char {
        char32_t code;
        Vec4 color;
        bool operator==(const Char&) const = default;
    };
    /// Code points of `utf8` with their colours; untagged text takes `baseColor`.
    static std::vector<Char> parse(std::string_view utf8, Vec4 baseColor, bool markup = true);
    /// "#RRGGBB" or "#RRGGBBAA" (hex digits of either case) as a colour.
    static std::optional<Vec4> parseHexColor(std::u32string_view text);
};

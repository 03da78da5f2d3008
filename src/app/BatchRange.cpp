/*
 * Parses a seed range and refuses one that is malformed, reversed or too long.
 */
#include "app/BatchRange.hpp"
#include "app/Decimal.hpp"

std::optional<BatchRange> BatchRange::parse(std::string_view text, std::string& error) {
    const std::string got = " (got \"" + std::string(text) + "\")";
    const std::size_t dots = text.find("..");
    const std::optional<std::uint64_t> first = dots == std::string_view::npos ? std::nullopt : parseDecimal(text.substr(0, dots));
    // The right side is parsed only when the left one succeeded, so testing last covers both.
    const std::optional<std::uint64_t> last = first ? parseDecimal(text.substr(dots + 2)) : std::nullopt;
    if (!last) {
        error = "must be FIRST..LAST, two whole numbers in decimal" + got;
        return std::nullopt;
    }
    if (*first > *last) {
        error = "must not end before it starts" + got;
        return std::nullopt;
    }
    const BatchRange range{*first, *last};
    // Compares the difference because count() wraps to 0 for the full 64-bit range: 1..100000
    // differs by 99999 and passes, 0..100000 is refused.
    if (*last - *first >= kMaxRaces) {
        error = "runs at most " + std::to_string(kMaxRaces) + " races" + got;
        return std::nullopt;
    }
    return range;
}

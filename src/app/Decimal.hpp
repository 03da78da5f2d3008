#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

/// A whole number as people write it: decimal digits only (no sign, no 0x, no exponent)
/// that fit 64 bits, so that "-1", "0x10" or a 30-digit seed is refused instead of read as
/// another number.
inline std::optional<std::uint64_t> parseDecimal(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The seeds of a batch of races, `--seeds FIRST..LAST`, both ends included.
struct BatchRange {
    /// More races than this is taken for a slip of the keyboard.
    static constexpr std::uint64_t kMaxRaces = 100000;

    std::uint64_t first = 0;
    std::uint64_t last = 0;

    std::uint64_t count() const { return last - first + 1; }

    /// "FIRST..LAST" with whole decimal numbers, FIRST ≤ LAST, at most kMaxRaces seeds.
    /// Nothing otherwise, with the message in `error` ("must not end before it starts (got
    /// \"5..2\")"), for the option's name to go before it.
    static std::optional<BatchRange> parse(std::string_view text, std::string& error);
};

/*
 * Runs the parser of the FIRST..LAST seed range over a table of good and bad texts. A good text
 * yields the range and its count; a bad one yields no range and an error holding the row's
 * message.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include "app/BatchRange.hpp"

using testing::HasSubstr;

TEST(BatchRange, ReadsFirstDotDotLastAndRefusesTheRestSayingWhy) {
    const struct {
        const char* text;
        // Left at 0 in the refused rows, where they are not compared.
        std::uint64_t first, last; // when read
        const char* error;         // when refused
    } cases[] = {
        {"1..200", 1, 200, nullptr},
        {"7..7", 7, 7, nullptr},
        {"0..99999", 0, 99999, nullptr}, // the most races there may be
        {"18446744073709551610..18446744073709551615", 18446744073709551610u, 18446744073709551615u, nullptr},
        {"5..2", 0, 0, "must not end before it starts (got \"5..2\")"},
        {"a..b", 0, 0, "must be FIRST..LAST"},
        {"1..", 0, 0, "must be FIRST..LAST"},
        {"..5", 0, 0, "must be FIRST..LAST"},
        {"5", 0, 0, "must be FIRST..LAST"},
        {"1...5", 0, 0, "must be FIRST..LAST"},
        {"-1..5", 0, 0, "must be FIRST..LAST"},
        {"1..0x10", 0, 0, "must be FIRST..LAST"},
        {"1..18446744073709551616", 0, 0, "must be FIRST..LAST"}, // past 64 bits
        {" 1..5", 0, 0, "must be FIRST..LAST"},
        {"0..100000", 0, 0, "at most 100000 races"},
        {"0..18446744073709551615", 0, 0, "at most 100000 races"}, // the count itself would not fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<BatchRange> range = BatchRange::parse(c.text, error);
        if (c.error) {
            EXPECT_FALSE(range);
            EXPECT_THAT(error, HasSubstr(c.error));
            continue;
        }
        ASSERT_TRUE(range) << error;
        EXPECT_EQ(range->first, c.first);
        EXPECT_EQ(range->last, c.last);
        // Both ends belong to the range: 1..200 counts 200, 7..7 counts 1, and the range ending at
        // the largest 64-bit value counts 6, with no step past that value.
        EXPECT_EQ(range->count(), c.last - c.first + 1);
    }
}

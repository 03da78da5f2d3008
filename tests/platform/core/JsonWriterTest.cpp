/*
 * Checks the text JsonWriter streams out and the calls it refuses. The writer places commas and
 * colons itself from the order of calls, so a test just chains begin, key, value and end calls and
 * compares the resulting string.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include "platform/core/JsonWriter.hpp"

TEST(JsonWriter, WritesCompactTextInTheOrderGiven) {
    std::ostringstream out;
    JsonWriter w(out);
    w.beginObject();
    // The quotes and the line break must be escaped, while the accented letter passes through
    // unchanged.
    w.key("name").value("Crimson \"Coupe\"\n\u00e9");
    w.key("bot").value(false);
    w.key("laps").value(-3);
    // Going through a double would lose digits, as a double holds whole numbers exactly only up to
    // 2^53.
    w.key("seed").value(std::numeric_limits<std::uint64_t>::max());
    w.key("time").value(35.649627685546875f); // a float keeps the digits of its exact value
    w.key("ratio").value(0.1);
    // Keeps its ".0" in the output, so it still reads as a fraction rather than an integer.
    w.key("whole").value(5.0);
    // JSON has no form for NaN, so null is written.
    w.key("broken").value(std::nan(""));
    w.key("none").null();
    w.key("lists").beginArray().beginObject().endObject().beginArray().endArray().value(1).value("a").endArray();
    w.endObject();
    EXPECT_EQ(out.str(), "{\"name\":\"Crimson \\\"Coupe\\\"\\n\u00e9\",\"bot\":false,\"laps\":-3,"
                         "\"seed\":18446744073709551615,\"time\":35.649627685546875,\"ratio\":0.1,\"whole\":5.0,"
                         "\"broken\":null,\"none\":null,\"lists\":[{},[],1,\"a\"]}");
}

TEST(JsonWriter, RawTextGoesInAsItStands) {
    std::ostringstream out;
    JsonWriter w(out);
    // Raw text counts as one element: its spacing and the 1.50 are kept, and the comma before 7 is
    // still added.
    w.beginArray().raw(R"({"b":1.50,"a":[ ]})").raw("7").endArray();
    EXPECT_EQ(out.str(), R"([{"b":1.50,"a":[ ]},7])");
}

TEST(JsonWriter, CallsOutOfPlaceThrow) {
    const struct {
        const char* what;
        std::function<void(JsonWriter&)> calls;
    } cases[] = {
        {"a member without its key", [](JsonWriter& w) { w.beginObject().value(1); }},
        {"a key in an array", [](JsonWriter& w) { w.beginArray().key("a"); }},
        {"a key at the top", [](JsonWriter& w) { w.key("a"); }},
        {"two keys in a row", [](JsonWriter& w) { w.beginObject().key("a").key("b"); }},
        {"an object closed with its key left open", [](JsonWriter& w) { w.beginObject().key("a").endObject(); }},
        {"an array closed as an object", [](JsonWriter& w) { w.beginArray().endObject(); }},
        {"an end with nothing open", [](JsonWriter& w) { w.endArray(); }},
        {"a second text", [](JsonWriter& w) { w.beginObject().endObject().value(true); }},
        {"raw text of two values", [](JsonWriter& w) { w.beginArray().raw("1 2"); }},
        {"raw text cut short", [](JsonWriter& w) { w.beginArray().raw("{\"a\":"); }},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        // Each case gets a new writer, so a call refused in one cannot affect the next.
        JsonWriter w(out);
        EXPECT_THROW(c.calls(w), std::logic_error) << c.what;
    }
}

#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

/// Writes one compact JSON text to a stream as it is built: members and entries in the
/// order given, no spaces. Strings and numbers are spelled as the asset reader reads them
/// back (a float with every digit it needs; NaN and infinities as null). A call out of
/// place (a member without its key, an end that closes the wrong thing, a second text)
/// throws std::logic_error.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out);

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    /// Names the next value; inside an object, once before each value.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool b);
    JsonWriter& value(int n) { return value(std::int64_t{n}); }
    JsonWriter& value(std::int64_t n);
    JsonWriter& value(std::uint64_t n);
    JsonWriter& value(double x);
    JsonWriter& null();
    /// One complete value already spelled as JSON (another writer's text), written as it
    /// stands so that it keeps every byte; text that is not exactly one value throws.
    JsonWriter& raw(std::string_view json);

private:
    struct Level {
        bool object;
        bool empty = true;
    };
    void beforeValue();
    void afterValue();
    JsonWriter& scalar(const std::string& text);
    JsonWriter& begin(bool object, char bracket);
    JsonWriter& end(bool object, char bracket);

    std::ostream& out_;
    std::vector<Level> open_;
    bool keyGiven_ = false;
    bool done_ = false;
};

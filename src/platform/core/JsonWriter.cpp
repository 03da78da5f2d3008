/*
 * Streams JSON token by token while a stack of open containers checks that each call is legal at
 * that point. Values pass through beforeValue, which writes an array's comma or uses up the
 * pending key, and then afterValue, which marks the text finished once no container is open.
 * Object commas come from key instead. A misplaced call throws before it writes anything of its
 * own.
 */
#include "platform/core/JsonWriter.hpp"
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

namespace {
/// The reader's own spelling, so that what is written reads back as it was.
std::string spelled(const nlohmann::json& j) { return j.dump(); }

[[noreturn]] void misuse(const char* what) { throw std::logic_error(std::string("JsonWriter: ") + what); }
} // namespace

JsonWriter::JsonWriter(std::ostream& out) : out_(out) {}

void JsonWriter::beforeValue() {
    if (done_) misuse("a value after the end of the text");
    if (open_.empty()) return;
    Level& level = open_.back();
    if (level.object) {
        if (!keyGiven_) misuse("an object member without its key");
        // One key serves one value, so a second value in a row throws. Its comma, if needed, was
        // already written by key().
        keyGiven_ = false;
        return;
    }
    if (!level.empty) out_ << ',';
    level.empty = false;
}

// A scalar with no container open finishes the text at once, and so does the end of the outermost
// container.
void JsonWriter::afterValue() { done_ = open_.empty(); }

JsonWriter& JsonWriter::scalar(const std::string& text) {
    beforeValue();
    out_ << text;
    afterValue();
    return *this;
}

JsonWriter& JsonWriter::begin(bool object, char bracket) {
    beforeValue();
    out_ << bracket;
    // The level starts empty, so in [1,2] the 1 gets no comma and the 2 does.
    open_.push_back({object});
    return *this;
}

JsonWriter& JsonWriter::end(bool object, char bracket) {
    if (open_.empty() || open_.back().object != object) misuse("an end that closes nothing of its kind");
    if (keyGiven_) misuse("a key without its value");
    out_ << bracket;
    open_.pop_back();
    afterValue();
    return *this;
}

JsonWriter& JsonWriter::beginObject() { return begin(true, '{'); }
JsonWriter& JsonWriter::endObject() { return end(true, '}'); }
JsonWriter& JsonWriter::beginArray() { return begin(false, '['); }
JsonWriter& JsonWriter::endArray() { return end(false, ']'); }

JsonWriter& JsonWriter::key(std::string_view name) {
    if (open_.empty() || !open_.back().object) misuse("a key outside an object");
    if (keyGiven_) misuse("a key without its value");
    Level& level = open_.back();
    if (!level.empty) out_ << ',';
    level.empty = false;
    out_ << spelled(name) << ':';
    keyGiven_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) { return scalar(spelled(text)); }
JsonWriter& JsonWriter::value(bool b) { return scalar(b ? "true" : "false"); }
JsonWriter& JsonWriter::value(std::int64_t n) { return scalar(spelled(n)); }
JsonWriter& JsonWriter::value(std::uint64_t n) { return scalar(spelled(n)); }
JsonWriter& JsonWriter::value(double x) { return scalar(spelled(x)); }
JsonWriter& JsonWriter::null() { return scalar("null"); }

JsonWriter& JsonWriter::raw(std::string_view json) {
    // Checked before scalar() runs, so rejected text leaves the stream untouched.
    if (!nlohmann::json::accept(json)) misuse("raw text that is not one JSON value");
    return scalar(std::string(json));
}

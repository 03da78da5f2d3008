#include "frontend/PlayerScoreCompare.hpp"
#include <algorithm>
#include <charconv>
#include <optional>

namespace {
constexpr std::size_t kFields = 4;

/// Decimal digits only, within int: what the game writes as a time.
std::optional<int> milliseconds(const std::string& field) {
    int value = 0;
    const char* end = field.data() + field.size();
    if (field.empty() || field.front() < '0' || field.front() > '9') return std::nullopt;
    const auto [at, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

std::vector<std::string> fieldsOf(const std::string& stored) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = stored.find(','); comma != std::string::npos; comma = stored.find(',', start)) {
        fields.push_back(stored.substr(start, comma - start));
        start = comma + 1;
    }
    // What follows the last comma is no field of a record: a complete string ends with one.
    return fields;
}
} // namespace

std::string PlayerScoreCompare::text() const { return name + "," + score + "," + _loop + "," + std::to_string(total) + ","; }

PlayerScoreCompare PlayerScoreCompare::of(const std::string& name, int ms) {
    return {name, std::to_string(ms), "", ms};
}

std::vector<PlayerScoreCompare> PlayerScoreCompare::parseAll(const std::string& stored) {
    const std::vector<std::string> fields = fieldsOf(stored);
    std::vector<PlayerScoreCompare> records;
    std::size_t i = 0;
    while (i + kFields <= fields.size()) {
        const std::optional<int> score = milliseconds(fields[i + 1]);
        const std::optional<int> total = milliseconds(fields[i + 3]);
        if (!score || !total || *score != *total) {
            ++i; // out of step: the next record may begin at the next field
            continue;
        }
        records.push_back({fields[i], fields[i + 1], fields[i + 2], *total});
        i += kFields;
    }
    return records;
}

void PlayerScoreCompare::sortFastestFirst(std::vector<PlayerScoreCompare>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const PlayerScoreCompare& a, const PlayerScoreCompare& b) { return a.compare(&b) < 0; });
}

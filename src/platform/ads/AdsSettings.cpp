#include "platform/ads/AdsSettings.hpp"
#include <fstream>
#include <nlohmann/json.hpp>
#include "platform/core/Log.hpp"

namespace {
using nlohmann::json;

template <class T, class Valid>
void read(const json& j, const char* key, T& out, Valid valid, const std::filesystem::path& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) { out = it->get<std::string>(); ok = true; }
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        if (it->is_number_unsigned()) { out = it->get<std::uint32_t>(); ok = true; }
    } else {
        if (it->is_number() && valid(it->get<T>())) { out = it->get<T>(); ok = true; }
    }
    if (!ok) Log::line("Ads: " + file.string() + ": \"" + key + "\" has an unusable value, default kept");
}
} // namespace

AdsSettings AdsSettings::load(const std::filesystem::path& file) {
    AdsSettings s;
    std::ifstream in(file);
    if (!in) return s;
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::line("Ads: " + file.string() + " is not a JSON object, defaults used");
        return s;
    }
    auto any = [](auto) { return true; };
    read(j, "latencySeconds", s.latencySeconds, [](double v) { return v >= 0; }, file);
    read(j, "failRate", s.failRate, [](double v) { return v >= 0 && v <= 1; }, file);
    read(j, "showSeconds", s.showSeconds, [](double v) { return v > 0; }, file);
    read(j, "rewardType", s.rewardType, any, file);
    read(j, "rewardAmount", s.rewardAmount, [](double v) { return v >= 0; }, file);
    read(j, "seed", s.seed, any, file);
    return s;
}

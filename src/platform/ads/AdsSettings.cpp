#include "platform/ads/AdsSettings.hpp"
#include <optional>
#include "platform/core/AssetNode.hpp"
#include "platform/core/Log.hpp"

namespace {
/// `out` takes the value of `key` when it has the right type and passes `valid`; otherwise
/// a log line, and `out` keeps its default.
template <class T, class Valid>
void read(const AssetNode& root, const char* key, T (AssetNode::*as)() const, T& out, Valid valid,
          const std::string& file) {
    if (!root.has(key)) return;
    try {
        const T v = (root[key].*as)();
        if (valid(v)) {
            out = v;
            return;
        }
    } catch (const AssetError&) {
        // the wrong type: reported below like a value out of range
    }
    Log::line("Ads: " + file + ": \"" + key + "\" has an unusable value, default kept");
}
} // namespace

AdsSettings AdsSettings::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    std::optional<AssetNode> root;
    try {
        root = AssetNode::loadFile(file);
    } catch (const AssetError&) {
        // unreadable JSON: reported below with a root that is not an object
    }
    return fromRoot(root, file.string());
}

AdsSettings AdsSettings::parse(std::string_view text, const std::string& name) {
    std::optional<AssetNode> root;
    try {
        root = AssetNode::parse(text, name);
    } catch (const AssetError&) {
        // as in load
    }
    return fromRoot(root, name);
}

AdsSettings AdsSettings::fromRoot(const std::optional<AssetNode>& root, const std::string& name) {
    AdsSettings s;
    if (!root || !root->isObject()) {
        Log::line("Ads: " + name + " is not a JSON object, defaults used");
        return s;
    }
    auto any = [](const auto&) { return true; };
    read(*root, "latencySeconds", &AssetNode::asDouble, s.latencySeconds, [](double v) { return v >= 0; }, name);
    read(*root, "failRate", &AssetNode::asDouble, s.failRate, [](double v) { return v >= 0 && v <= 1; }, name);
    read(*root, "showSeconds", &AssetNode::asDouble, s.showSeconds, [](double v) { return v > 0; }, name);
    read(*root, "rewardType", &AssetNode::asString, s.rewardType, any, name);
    read(*root, "rewardAmount", &AssetNode::asDouble, s.rewardAmount, [](double v) { return v >= 0; }, name);
    read(*root, "seed", &AssetNode::asUnsigned, s.seed, any, name);
    return s;
}

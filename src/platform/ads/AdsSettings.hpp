#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class AssetNode;

/// Behaviour of the simulated ad network. Read from a JSON file (ads.json in the data
/// directory), for example
///   { "latencySeconds": 1.5, "failRate": 0.25, "showSeconds": 3,
///     "rewardType": "coins", "rewardAmount": 10, "seed": 7 }
/// Every key is optional; a missing file gives the defaults.
struct AdsSettings {
    double latencySeconds = 1.0; ///< from load to loaded / failed (s, >= 0)
    double failRate = 0.0;       ///< chance that a load of a non-test unit fails, 0..1
    double showSeconds = 3.0;    ///< how long a full-screen ad stays up unless closed (s, > 0)
    std::string rewardType = "coins";
    double rewardAmount = 10;
    std::uint32_t seed = 1;      ///< of the failure draws, so a run replays

    /// The settings of `file`; a value of the wrong type or range is reported in the
    /// log with the file and the key and replaced by its default; unreadable JSON
    /// gives all defaults, also with a log line.
    static AdsSettings load(const std::filesystem::path& file);
    /// The same from text; `name` stands for the file in log lines.
    static AdsSettings parse(std::string_view text, const std::string& name);

private:
    static AdsSettings fromRoot(const std::optional<AssetNode>& root, const std::string& name);
};

#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include "platform/ads/AdsSettings.hpp"
#include "platform/ads/AdsUnit.hpp"
#include "platform/scene/Subsystem.hpp"

class AdsBanner;
class AdsOverlay;
class AdsRewardedVideo;

/// The simulated advertising network. Loads finish after a latency and fail at a rate,
/// both from AdsSettings; units whose identifier starts with "test-" always load. A
/// full-screen ad stays up for showSeconds or until the player closes it (Escape, or B
/// on a pad); Return, A or a click on it counts as following the ad. Timing runs on
/// game time, so a fixed clock replays exactly. What is on screen is drawn as UI by
/// AdsOverlay; the state machine runs the same with or without a screen.
class AdsNetwork : public Subsystem {
public:
    AdsNetwork();
    ~AdsNetwork() override;

    static AdsNetwork& get();

    /// The published test unit of each format ("test-banner", "test-interstitial",
    /// "test-rewarded-video"): they always fill. A game's own units come from its settings.
    static std::string testUnitId(AdsFormat format);
    static bool isTestUnit(std::string_view unitId);

    /// Starts the network; `done` is called on the next frame update.
    void initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }

    const AdsSettings& settings() const { return settings_; }
    void setSettings(const AdsSettings& s);
    /// Reads ads.json-style settings (see AdsSettings::load).
    void loadSettings(const std::filesystem::path& file) { setSettings(AdsSettings::load(file)); }
    void setLatency(double seconds);
    void setFailRate(double rate);
    void setShowSeconds(double seconds);

    /// The application's one rewarded video.
    AdsRewardedVideo& rewardedVideo();

    /// The full-screen ad now up, or nullptr.
    AdsUnit* showing() const;
    /// Seconds until the full-screen ad closes by itself (0 when none is up).
    double showSecondsLeft() const;
    /// Banners that are loaded and not hidden.
    std::vector<const AdsBanner*> visibleBanners() const;
    /// As the player would: close the full-screen ad / follow it.
    void closeShowing() { closeRequested_ = true; }
    void clickShowing();
    /// The player clicked a screen point (pixels, y up): a visible banner there is followed.
    bool clickAt(float x, float y, int screenWidth, int screenHeight);

    /// Player input for a full-screen ad (which then takes the frame's input from the
    /// game), loads that came due, notifications.
    void beginFrame(double frameSeconds) override;
    /// The drawn overlay follows what is on screen now.
    void afterLateFrame() override;

    // Used by the ad units.
    double now() const;
    /// The failure message of a load about to start, or empty when it will succeed.
    std::string drawLoadFailure(std::string_view unitId);
    /// Puts a full-screen ad up; false (with a log line) while another is up.
    bool present(AdsUnit& unit);
    void enlist(AdsUnit& unit);
    void dismiss(AdsUnit& unit);

private:
    void readPlayerInput();
    AdsSettings settings_;
    std::mt19937 rng_;
    bool initialized_ = false;
    bool initPending_ = false;
    std::function<void()> initDone_;
    std::vector<AdsUnit*> units_;
    AdsUnit* showing_ = nullptr;
    double showEnds_ = 0;
    bool closeRequested_ = false;
    std::unique_ptr<AdsRewardedVideo> rewarded_;
    std::unique_ptr<AdsOverlay> overlay_;
};

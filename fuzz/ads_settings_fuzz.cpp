// The ads settings of the data directory: a defaulted value with a log line, never a fault.
#include <cmath>
#include <cstdlib>
#include "FuzzTarget.hpp"
#include "platform/ads/AdsSettings.hpp"
#include "platform/core/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Log::setEcho(false);
    const AdsSettings s = AdsSettings::parse(fuzzText(data, size), "ads.json");
    const bool sane = std::isfinite(s.latencySeconds) && s.latencySeconds >= 0 && s.failRate >= 0 && s.failRate <= 1 &&
                      std::isfinite(s.showSeconds) && s.showSeconds > 0 && s.rewardAmount >= 0;
    if (!sane) std::abort();
    return 0;
}

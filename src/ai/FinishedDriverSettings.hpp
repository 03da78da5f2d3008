#pragma once

/// Tuning of a bot's driving once its race is finished.
struct FinishedDriverSettings {
    /// Road edge to the car's middle, units: half a car and a margin, so the car stays on
    /// the tarmac, clear of the kerb.
    float edgeClearance = 0.3f;
    /// Speed it crawls at along the edge, units per second.
    float crawlSpeed = 0.8f;
    /// How fast it eases off from its speed at the line to the crawl, units per second per
    /// second: gently, so a car right behind it at the flag is not met by a wall.
    float easeOff = 0.5f;
};

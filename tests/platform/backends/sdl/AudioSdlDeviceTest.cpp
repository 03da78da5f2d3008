/*
 * Plays a looping clip through a real SDL audio device whose driver writes to a file, then reads
 * the file back to show that sound was mixed into it. The test skips itself where that driver
 * cannot be opened.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/backends/sdl/AudioSdlDevice.hpp"
#include "support/EngineFixture.hpp"

namespace {
using AudioSdlDeviceTest = EngineFixture;

// The real SDL path, through SDL's file-writing driver: what the callback mixes lands on disk.
TEST_F(AudioSdlDeviceTest, MixesIntoTheOutputStream) {
    const auto file = std::filesystem::temp_directory_path() / ("toyracer-audio-" + std::to_string(::getpid()) + ".raw");
    // SDL picks its driver from the environment while opening, so both variables are set before
    // attachTo and cleared before the skip can return.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const bool opened = AudioSdlDevice::attachTo(Audio::get());
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    if (!opened) GTEST_SKIP() << "SDL has no disk audio driver here";
    EXPECT_TRUE(Audio::get().hasDevice());

    AudioSource& s = *scene().create("Speaker").add<AudioSource>();
    s.playOnAwake = false;
    s.clip = AudioClip::engine();
    s.loop = true;
    s.play();
    const float before = s.time();
    frames(1);
    // Playback moves on in real time from the device callback, so the test has to wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GT(s.time(), before) << "the device callback moves playback on";
    Audio::get().setDevice(nullptr);
    EXPECT_FALSE(Audio::get().hasDevice());

    std::ifstream in(file, std::ios::binary);
    // Reads whole floats; a partial one at the end fails the read and is dropped.
    std::vector<float> out;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) out.push_back(v);
    std::filesystem::remove(file);
    ASSERT_FALSE(out.empty());
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float x) { return std::fabs(x) > 0.05f; }));
}
} // namespace

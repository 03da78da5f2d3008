// BM_TrackPicture/<track>: what the menu pays per installed track when it opens: the track's
// meshes turned into a top view, drawn once as the carousel's thumbnail (512 × 288) and
// once as the page background (640 × 360), each with 2 × 2 samples per pixel. Tracks are
// numbered by file name (0 Crossover, 1 Dunes, 2 Harbour, 3 Pinewood, 4 Speedway, 5 Switchback).
#include <benchmark/benchmark.h>
#include "content/TrackFile.hpp"
#include "content/TrackPicture.hpp"
#include "platform/core/Texture.hpp"

static void BM_TrackPicture(benchmark::State& state) {
    const TrackData track = TrackFile::loadAll().at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const TrackPicture picture(track);
        benchmark::DoNotOptimize(picture.render(512, 288));
        benchmark::DoNotOptimize(picture.render(640, 360));
    }
    state.SetLabel(track.name);
}
BENCHMARK(BM_TrackPicture)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

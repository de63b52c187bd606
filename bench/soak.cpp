// The soak: 200 screen switches (the world map to the garage and to the raid lobby, and back) and 50
// battles of the first stage in one run of the client, with the store's shop opened between them,
// and its resident memory and the textures alive on the GPU measured after a first round (every
// cache warm: that round also meets the raid boss appearing, fights its raid and asks friends for
// help) and at the end. What grows may grow only within bounded caches: the engine keeps one
// texture per picture shown, and the same screens show the same pictures, so the textures stay
// where the first round left them and the memory within the bound printed.
#include "PlayMeasures.h"

#include <cstdio>

int main()
{
    // Beyond the first round, what the allocator keeps back and the log's buffers may move.
    constexpr long RSS_BOUND_MB = 64;
    const auto measures = strellbench::runPlayMeasures("soak");
    if (!measures)
        return 1;
    const strellbench::PlayMeasure* start = nullptr;
    const strellbench::PlayMeasure* end = nullptr;
    for (const auto& m : *measures) {
        if (m.name == "soak-start")
            start = &m;
        if (m.name == "soak-end")
            end = &m;
    }
    if (!start || !end) {
        std::fprintf(stderr, "soak: the play stopped before its %s measure\n", start ? "last" : "first");
        return 1;
    }
    std::printf("%-12s %-18s %8s %8s %10s\n", "measure", "screen", "RSS MB", "heap MB", "textures");
    for (const auto* m : {start, end})
        std::printf("%-12s %-18s %8ld %8ld %10ld\n", m->name.c_str(), m->top.c_str(), m->rssMb, m->heapMb, m->textures);
    const long rssGrowth = end->rssMb - start->rssMb;
    const long textureGrowth = end->textures - start->textures;
    std::printf("after 200 screen switches and 50 battles: RSS %+ld MB (bound %ld MB: %s), textures %+ld (bound 0: %s)\n",
                rssGrowth, RSS_BOUND_MB, rssGrowth <= RSS_BOUND_MB ? "within" : "BEYOND", textureGrowth,
                textureGrowth <= 0 ? "within" : "BEYOND");
    // The heap's own growth tells what stays referenced from what the allocator only keeps back.
    std::printf("heap in use %+ld MB\n", end->heapMb - start->heapMb);
    return 0;
}

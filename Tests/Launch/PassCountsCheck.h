// The program's per-pass counts (log category "PassCounts") read back from
// its log, and the check that a long run does not grow from one pass to a
// later one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace VdkPassCounts
{
struct FPass
{
    int64_t Objects = 0, Actors = 0, Components = 0, Windows = 0, Texts = 0, Particles = 0, Audio = 0,
            ResidentKB = 0;
};

inline std::vector<FPass> PassesOf(const std::string& Log)
{
    std::vector<FPass> Out;
    const std::regex Line(R"(pass [0-9]+: objects=([0-9]+) actors=([0-9]+) components=([0-9]+) windows=([0-9]+) )"
                          R"(texts=([0-9]+) particles=([0-9]+) audio=([0-9]+) residentkb=([0-9]+))");
    for (std::sregex_iterator It(Log.begin(), Log.end(), Line), End; It != End; ++It)
    {
        const auto N = [&](int I) { return std::stoll((*It)[I].str()); };
        Out.push_back({N(1), N(2), N(3), N(4), N(5), N(6), N(7), N(8)});
    }
    return Out;
}

// The counts after the second pass (the first warms the caches) against
// those after the last: equal within a few objects, and the resident
// memory within a small margin.
inline void ExpectNoGrowth(const FPass& Second, const FPass& Last)
{
    const auto Near = [](int64_t A, int64_t B, int64_t Slack) { return B <= A + Slack && A <= B + Slack; };
    EXPECT_TRUE(Near(Second.Objects, Last.Objects, 16)) << Second.Objects << " -> " << Last.Objects;
    EXPECT_TRUE(Near(Second.Actors, Last.Actors, 2)) << Second.Actors << " -> " << Last.Actors;
    EXPECT_TRUE(Near(Second.Components, Last.Components, 4)) << Second.Components << " -> " << Last.Components;
    EXPECT_EQ(Second.Windows, Last.Windows);
    EXPECT_TRUE(Near(Second.Texts, Last.Texts, 2)) << Second.Texts << " -> " << Last.Texts;
    EXPECT_TRUE(Near(Second.Particles, Last.Particles, 2)) << Second.Particles << " -> " << Last.Particles;
    EXPECT_TRUE(Near(Second.Audio, Last.Audio, 2)) << Second.Audio << " -> " << Last.Audio;
    EXPECT_GT(Last.ResidentKB, 0);
    EXPECT_LE(Last.ResidentKB, Second.ResidentKB + Second.ResidentKB / 20 + 32 * 1024)
        << "resident memory " << Second.ResidentKB << " KB -> " << Last.ResidentKB << " KB";
}
} // namespace VdkPassCounts

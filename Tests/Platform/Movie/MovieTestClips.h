// The clips the build makes for the movie tests (Content/Movies/Recipes).
#pragma once

#include <string>

struct FMovieTestClip
{
    const char* Name;
    int Frames;
    double FrameRate;
    bool bSound;
};

inline constexpr FMovieTestClip MovieFixtureTone{"MovieFixture_Tone", 30, 15.0, true};
inline constexpr FMovieTestClip MovieFixtureSilent{"MovieFixture_Silent", 30, 15.0, false};
inline constexpr FMovieTestClip MovieFixtureShort{"MovieFixture_Short", 10, 10.0, false};

// The clip's file in the build's fixture folder.
inline std::string MovieFixturePath(const FMovieTestClip& Clip)
{
    return std::string(VDK_BINARY_DIR) + "/Fixtures/Movies/" + Clip.Name + ".mkv";
}

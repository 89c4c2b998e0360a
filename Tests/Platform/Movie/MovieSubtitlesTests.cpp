/*
 * Checks FMovieSubtitles from text to lookup. Parse turns "<start> <end> <text>" lines with times
 * in seconds into entries with millisecond times, and GetActiveLine picks the text to show at a
 * given moment. LoadForMovie takes the text from the .txt file that shares the movie's folder and
 * base name. Refused lines are checked through captured warnings.
 */
#include "Platform/Movie/MovieSubtitles.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(MovieSubtitlesTest, LinesAreReadWithTheirTimesAndBadOnesWarnNamingFileAndLine)
{
    const FString Text = FString::FromUtf8("# a comment\r\n"
                                           "0.5 1.5 旅の始まり\r\n"
                                           "\n"
                                           "  2 3.25   two words  \n"
                                           "4 3 backwards\n"
                                           "5 6\n"
                                           "x 7 not a time\n"
                                           "8. 9 no fraction digits\n"
                                           "10 11.5last no space\n"
                                           "12 13 last");
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FMovieSubtitles Subs;
    EXPECT_EQ(Subs.Parse(Text, TEXT("clip.txt")), 3);
    ASSERT_EQ(Subs.GetLines().size(), 3u);
    EXPECT_EQ(Subs.GetLines()[0].StartMs, 500);
    EXPECT_EQ(Subs.GetLines()[0].EndMs, 1500);
    EXPECT_EQ(Subs.GetLines()[0].Text, FString::FromUtf8("旅の始まり"));
    EXPECT_EQ(Subs.GetLines()[1].StartMs, 2000);
    EXPECT_EQ(Subs.GetLines()[1].EndMs, 3250);
    EXPECT_EQ(Subs.GetLines()[1].Text, FString(TEXT("two words")));
    EXPECT_EQ(Subs.GetLines()[2].Text, FString(TEXT("last")));
    const std::vector<std::string> Expected = {
        "Subtitles clip.txt, line 5: the end is not after the start; line skipped",
        "Subtitles clip.txt, line 6: no text; line skipped",
        "Subtitles clip.txt, line 7: expected \"<start> <end> <text>\" with times in seconds; line skipped",
        "Subtitles clip.txt, line 8: expected \"<start> <end> <text>\" with times in seconds; line skipped",
        "Subtitles clip.txt, line 9: expected \"<start> <end> <text>\" with times in seconds; line skipped",
    };
    EXPECT_EQ(Warnings.Lines, Expected);
}

TEST(MovieSubtitlesTest, TheActiveLineIsTheFirstWhoseSpanHoldsTheTime)
{
    FMovieSubtitles Subs;
    // The first two spans overlap from 1500 to 2000 ms. At 1600 both hold the time and the earlier
    // line wins. A span includes its start but not its end, so at 2000 "one" is over and "two"
    // shows.
    Subs.Parse(TEXT("1 2 one\n1.5 3 two\n5 6 three\n"), TEXT("t.txt"));
    const struct
    {
        int32 TimeMs;
        const TCHAR* Line;
    } Cases[] = {
        {0, TEXT("")},       {999, TEXT("")},     {1000, TEXT("one")}, {1600, TEXT("one")},
        {2000, TEXT("two")}, {2999, TEXT("two")}, {3000, TEXT("")},    {5500, TEXT("three")},
        {6000, TEXT("")},    {-5, TEXT("")},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Subs.GetActiveLine(C.TimeMs), FString(C.Line)) << C.TimeMs;
}

TEST(MovieSubtitlesTest, HugeTimesAreRefusedAndAMissingFileLeavesNoLines)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FMovieSubtitles Subs;
    // The end is after the start here, so it is the size of the times that gets the line refused.
    EXPECT_EQ(Subs.Parse(TEXT("99999999999999 99999999999999.5 far\n"), TEXT("t.txt")), 0);
    EXPECT_EQ(Warnings.Lines.size(), 1u);
    FTestScratchDir Dir;
    Dir.Write("clip.txt", "1 2 beside\n");
    // Leaves a line behind, so that the failed load below has something to clear.
    Subs.Parse(TEXT("1 2 old\n"), TEXT("t.txt"));
    EXPECT_FALSE(Subs.LoadForMovie(FString::FromUtf8((Dir.Path / "other.bik").string())));
    EXPECT_TRUE(Subs.GetLines().empty());
    EXPECT_TRUE(Subs.LoadForMovie(FString::FromUtf8((Dir.Path / "clip.bik").string())));
    EXPECT_EQ(Subs.GetActiveLine(1500), FString(TEXT("beside")));
}
} // namespace

/*
 * Turns the text of a movie's subtitle file into timed lines and finds the one to show at a given
 * time. LoadForMovie derives the file's path, reads it and hands the text to Parse, which cuts it
 * into lines and has the helpers read both times, moving one shared position along until it stands
 * at the words. Both empty the stored lines first, so nothing of an earlier clip survives a failed
 * load.
 */
#include "Platform/Movie/MovieSubtitles.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"
#include "Platform/Movie/MovieDecoder.h"

#include <optional>

namespace
{
// Longest time a subtitle may name, in seconds (keeps milliseconds in 32 bits).
constexpr int64 MaxSeconds = 2000000;

bool IsSpace(TCHAR C)
{
    return C == u' ' || C == u'\t';
}

// Seconds as "12" or "12.345" at Pos, in milliseconds; Pos moves past it.
std::optional<int32> ReadSeconds(std::u16string_view Line, size_t& Pos)
{
    int64 Whole = 0;
    size_t Start = Pos;
    while (Pos < Line.size() && Line[Pos] >= u'0' && Line[Pos] <= u'9')
    {
        // Checking the limit at each digit stops a long run of digits before it can overflow. At
        // the limit, 2000000 seconds is 2000000000 ms, which with a fraction of .999 still fits
        // int32.
        Whole = Whole * 10 + (Line[Pos++] - u'0');
        if (Whole > MaxSeconds)
            return std::nullopt;
    }
    if (Pos == Start)
        return std::nullopt;
    int64 Millis = Whole * 1000;
    if (Pos < Line.size() && Line[Pos] == u'.')
    {
        ++Pos;
        int64 Scale = 100;
        const size_t FracStart = Pos;
        while (Pos < Line.size() && Line[Pos] >= u'0' && Line[Pos] <= u'9')
        {
            // "12.345" adds 300, 40 and 5 to 12000. From the fourth decimal on Scale is 0, so
            // further digits are read but dropped, not rounded.
            Millis += (Line[Pos++] - u'0') * Scale;
            Scale /= 10;
        }
        if (Pos == FracStart)
            return std::nullopt;
    }
    // A number must end at a blank or the line's end, so "12s" fails instead of leaving "s" as
    // text.
    if (Pos < Line.size() && !IsSpace(Line[Pos]))
        return std::nullopt;
    return int32(Millis);
}

void SkipSpace(std::u16string_view Line, size_t& Pos)
{
    while (Pos < Line.size() && IsSpace(Line[Pos]))
        ++Pos;
}
} // namespace

int32 FMovieSubtitles::Parse(const FString& Text, const FString& SourceName)
{
    Lines.clear();
    const std::u16string_view All = Text.Str();
    size_t LineStart = 0;
    int32 LineNumber = 0;
    while (LineStart < All.size())
    {
        size_t LineEnd = All.find(u'\n', LineStart);
        if (LineEnd == std::u16string_view::npos)
            LineEnd = All.size();
        std::u16string_view Line = All.substr(LineStart, LineEnd - LineStart);
        // Without a final newline LineEnd is the text's size, so this steps past it and ends the
        // loop.
        LineStart = LineEnd + 1;
        ++LineNumber;
        if (!Line.empty() && Line.back() == u'\r')
            Line.remove_suffix(1);
        size_t Pos = 0;
        SkipSpace(Line, Pos);
        if (Pos == Line.size() || Line[Pos] == u'#')
            continue;
        const std::optional<int32> Start = ReadSeconds(Line, Pos);
        SkipSpace(Line, Pos);
        const std::optional<int32> End = Start ? ReadSeconds(Line, Pos) : std::nullopt;
        SkipSpace(Line, Pos);
        const TCHAR* Why = nullptr;
        // The missing times are ruled out first, since the next test reads both values.
        if (!Start || !End)
            Why = TEXT("expected \"<start> <end> <text>\" with times in seconds");
        else if (*End <= *Start)
            Why = TEXT("the end is not after the start");
        else if (Pos == Line.size())
            Why = TEXT("no text");
        if (Why)
        {
            GLog->Logf(NAME_Warning, TEXT("Subtitles %s, line %d: %s; line skipped"), *SourceName, LineNumber,
                       Why);
            continue;
        }
        std::u16string_view Body = Line.substr(Pos);
        while (!Body.empty() && IsSpace(Body.back()))
            Body.remove_suffix(1);
        Lines.push_back({*Start, *End, FString(Body)});
    }
    return int32(Lines.size());
}

bool FMovieSubtitles::LoadForMovie(const FString& MoviePath)
{
    Lines.clear();
    const FString Path = GetMovieSubtitlePath(MoviePath);
    FString Text;
    if (!GetFileManager().FileExists(Path) || !GetFileManager().LoadFileToString(Text, Path))
        return false;
    Parse(Text, Path);
    return true;
}

// The result refers to a stored line or to the shared empty string, so a caller must not keep it
// across a new Parse, LoadForMovie or Clear.
const FString& FMovieSubtitles::GetActiveLine(int32 TimeMs) const
{
    static const FString None;
    // The end is exclusive: with lines of 1000-2000 and 2000-3000 ms, time 2000 shows the second.
    for (const FMovieSubtitleLine& Line : Lines)
        if (TimeMs >= Line.StartMs && TimeMs < Line.EndMs)
            return Line.Text;
    return None;
}

FString GetMovieSubtitlePath(const FString& MoviePath)
{
    return GetMoviePathStem(MoviePath) + TEXT(".txt");
}

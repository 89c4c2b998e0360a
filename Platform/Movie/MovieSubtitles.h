// Timed subtitle lines of a movie, read from a UTF-8 text file beside the
// clip (the clip's name with ".txt"). One line per subtitle:
//   <start> <end> <text>
// with the times in seconds from the clip's start (decimals allowed); the
// line is shown while start <= time < end. Blank lines and lines starting
// with '#' are skipped; a line that does not read is skipped with a warning
// naming the file and the line.
#pragma once

#include "Platform/Core/FString.h"

struct FMovieSubtitleLine
{
    int32 StartMs = 0;
    int32 EndMs = 0;
    FString Text;
};

class FMovieSubtitles
{
public:
    // Replaces the lines by those of Text; SourceName names it in warnings.
    // Returns the number of lines read.
    int32 Parse(const FString& Text, const FString& SourceName);
    // Reads the file beside the movie at MoviePath (a game path); without
    // one the storage is empty. False when there is no such file.
    bool LoadForMovie(const FString& MoviePath);
    void Clear() { Lines.clear(); }

    // The line active at TimeMs (the first in the file when several are),
    // empty when none is.
    const FString& GetActiveLine(int32 TimeMs) const;
    const TArray<FMovieSubtitleLine>& GetLines() const { return Lines; }

private:
    TArray<FMovieSubtitleLine> Lines;
};

// The subtitle file of a movie path: the same name with ".txt".
FString GetMovieSubtitlePath(const FString& MoviePath);

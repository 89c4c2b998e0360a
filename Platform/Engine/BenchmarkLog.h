// The frame times of a benchmark run and the log line made from them.
#pragma once

#include "Platform/Core/FString.h"

class FBenchmarkFrameLog
{
public:
    // The first frames of a run are warm-up and not counted.
    static constexpr int32 SkippedFrames = 10;

    void AddFrame(double Seconds) { FrameTimes.push_back(Seconds); }
    // Forgets the frames and the note.
    void Reset()
    {
        FrameTimes.clear();
        Note.Empty();
    }
    int32 Num() const { return int32(FrameTimes.size()); }
    // Forgets the frames from First on (those of a run that did not count).
    void DropFramesFrom(int32 First)
    {
        if (First >= 0 && First < Num())
            FrameTimes.resize(size_t(First));
    }
    const TArray<double>& GetFrameTimes() const { return FrameTimes; }

    // "min= %6.2f   avg= %6.2f   max= %6.2f\n": frames per second from the
    // largest, mean and smallest frame time after the skipped frames. False
    // (and no line) with SkippedFrames frames or fewer, or when a counted
    // frame time is not above zero.
    bool MakeLine(FString& Out) const;

    // A line written after the figures, saying what they measure when that
    // is not what a reader would take them for; empty for none.
    void SetNote(const FString& InNote) { Note = InNote; }
    const FString& GetNote() const { return Note; }

    // Writes the line, then the note on a line of its own, to Path through a
    // temporary file renamed into place; false when there is no line or the
    // file cannot be written.
    bool Write(const FString& Path) const;

private:
    TArray<double> FrameTimes;
    FString Note;
};

// The engine loop's log of the current run, written at exit.
FBenchmarkFrameLog& GetBenchmarkFrameLog();

// The benchmark run overlay: its keys (lock, prompt, abandon on Escape), the
// end of the loading movie and the figures it draws.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchOverlay.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
// Runs the overlay of a measured run on values its panel owns and on the shared benchmark
// counters. Each tick passes through gates in a fixed order: measuring, no pending jump, loading
// movie, key lock, and only then the prompt and Escape. Drawing works out its figures afresh from
// the counters and changes none of them. Abandoning a run zeroes those same counters, which also
// hides the figures.
constexpr int32 Anchor = 71;

// A missing field manager counts as a pending jump, so callers that get false may rely on
// GQuorField being set.
bool IsJumpPending()
{
    return !GQuorField || GQuorField->MapJumpState != 0;
}
} // namespace

void DaxBenchOverlay_AbandonRun()
{
    PellWindow_PlaySound(2);
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (UDaxMenuInfo* Info = Menus ? Menus->GetMenuInfo() : nullptr)
        Info->AbandonBenchmarkMeasure();
    FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    // GetFigures needs at least one frame and one second, so these zeros hide the overlay even
    // while the measuring flag is still set.
    C.Seconds = 0.0;
    C.Frames = 0;
    C.PrevSeconds = 0.0;
    C.PrevFrames = 0;
    C.RunFrames = 0;
    C.RunSeconds = 0;
    if (GQuorField)
        GQuorField->RequestMapJump(DAXBENCHOVERLAY_ABANDON_MAP, -1, 1, 0, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0);
}

namespace
{
// The whole part, separator and two decimals of a value.
void DrawValue(UPellMenuScreenPanel& Panel, FCanvas* Canvas, double Value, int32 Whole, int32 Separator,
               int32 Tenths, int32 Hundredths)
{
    const FDaxScoreDigits Digits = DaxBenchOverlay_Digits(Value);
    Panel.DrawWidgetNumber(Canvas, Whole, Anchor, Digits.Whole);
    Panel.DrawWidget(Canvas, Separator, Anchor);
    Panel.DrawWidgetNumber(Canvas, Tenths, Anchor, Digits.Tenths);
    Panel.DrawWidgetNumber(Canvas, Hundredths, Anchor, Digits.Hundredths);
}
} // namespace

// Cuts the digits off instead of rounding: 59.947 gives 59, then 599 % 10 = 9 and 5994 % 10 = 4.
// Each scaled value is capped at the int32 maximum before the conversion, so a huge value cannot
// overflow; fmin also turns a NaN into that cap.
FDaxScoreDigits DaxBenchOverlay_Digits(double Value)
{
    FDaxScoreDigits Out;
    const auto Clamped = [](double V) { return int64(std::trunc(std::fmin(V, 2147483647.0))); };
    Out.Whole = int32(Clamped(Value));
    Out.Tenths = int32(Clamped(Value * 10.0) % 10);
    Out.Hundredths = int32(Clamped(Value * 100.0) % 10);
    return Out;
}

FDaxBenchOverlayFigures DaxBenchOverlay_GetFigures(uint32 Flags)
{
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    FDaxBenchOverlayFigures Out;
    Out.bShown = (Flags & DAXBENCHOVERLAY_MEASURING) && !IsJumpPending() && C.Frames >= 1 && C.Seconds >= 1.0;
    double Sum = 0.0;
    for (double Time : C.FrameTimes)
        Sum += Time;
    Out.Rate = Sum > 0.0 ? double(FDaxBenchmarkCounters::RingSize) / Sum : 0.0;
    if (Benchtitle_GetLoopFlag() == 1)
    {
        // Whole seconds only: 30.8 s and 1800 frames on top of a carried 60 s and 3600 frames give
        // 5400 / 90 = 60. The zero test below keeps the division defined.
        const uint32 Seconds = uint32(int32(std::trunc(C.Seconds)) + C.RunSeconds);
        const uint32 Frames = uint32(C.Frames + C.RunFrames);
        Out.bLoopShown = Seconds != 0 && Frames != 0;
        Out.LoopAverage = Out.bLoopShown ? double(Frames) / double(Seconds) : 0.0;
    }
    return Out;
}

void DaxBenchOverlay_Tick(const FDaxBenchOverlayValues& Values, float DeltaSeconds)
{
    if (!(Values.Flags & DAXBENCHOVERLAY_MEASURING))
        return;
    if (IsJumpPending())
    {
        Values.PromptTime = 0.0f;
        return;
    }
    // The loading movie of the start plays until the level's fade lifts.
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString LastMovie = Movie.GameThreadGetLastMovieName();
    const bool bMoviePlaying = !LastMovie.IsEmpty() && !Movie.GameThreadIsMovieFinished(LastMovie);
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The size test guards the layer lookup. An alpha below 1 means the black layer has begun to
    // lift.
    if (bMoviePlaying && Windows && Windows->GetFadeLayers().size() > size_t(PELLFADE_BLACK) &&
        Windows->GetFadeAlpha(PELLFADE_BLACK) < 1.0f)
    {
        UTexture2D::FlushResourceStreaming();
        Movie.GameThreadStopMovie(0.0f, false, true);
    }

    UQuorPlayerInput* Input = DaxBenchResult_FirstGameInput();
    // bMoviePlaying still holds the value from before the stop above, so the lock does not run on
    // the tick that stops the movie. The history is also cleared on the tick the lock reaches
    // zero, so no key pressed under the lock gets through to the prompt below.
    if (!bMoviePlaying && Values.KeyLock > 0.0f)
    {
        Values.KeyLock = std::max(0.0f, Values.KeyLock - DeltaSeconds);
        if (Input)
            Input->ClearHistKey();
    }
    if (Values.KeyLock > 0.0f)
        return;

    bool bEscape = false;
    // Taken on every unlocked tick, prompt or not, so that old keys do not pile up and act later.
    const FName Key = DaxBenchResult_TakeCapturedKey(Input, &bEscape);
    if (Values.PromptTime > 0.0f)
        Values.PromptTime -= DeltaSeconds;
    // Tested after the countdown: with 0.01 s left and a 0.016 s tick, Escape comes too late and
    // opens a new prompt instead. The first Escape therefore only opens the prompt, and a second
    // one abandons the run.
    if (Values.PromptTime > 0.0f && bEscape)
        DaxBenchOverlay_AbandonRun();
    else if (Values.PromptTime <= 0.0f && !Key.ToString().Equals(TEXT("None"), ESearchCase::IgnoreCase))
    {
        // Any key opens the prompt; keys while it shows do not extend it.
        PellWindow_PlaySound(2);
        Values.PromptTime = DAXBENCHOVERLAY_PROMPT_SECONDS;
    }
}

void DaxBenchOverlay_Draw(UPellMenuScreenPanel& Panel, FCanvas* Canvas, uint32 Flags, float PromptTime)
{
    if (!Panel.IsActive())
        return;
    const FDaxBenchOverlayFigures Figures = DaxBenchOverlay_GetFigures(Flags);
    if (!Figures.bShown)
        return;
    Panel.DrawWidget(Canvas, 6, Anchor);
    Panel.DrawWidget(Canvas, 2, Anchor);
    if (PromptTime > 0.0f)
        Panel.DrawWidget(Canvas, 15, Anchor);
    Panel.DrawWidget(Canvas, 18, Anchor);
    DrawValue(Panel, Canvas, Figures.Rate, 25, 27, 26, 78);
    // The loop average appears only together with the current rate, as the test of bShown above
    // has already returned otherwise.
    if (!Figures.bLoopShown)
        return;
    Panel.DrawWidget(Canvas, 86, Anchor);
    Panel.DrawWidget(Canvas, 85, Anchor);
    DrawValue(Panel, Canvas, Figures.LoopAverage, 81, 82, 83, 84);
}

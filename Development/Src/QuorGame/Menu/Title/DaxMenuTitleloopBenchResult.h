// The benchmark result screen: the last screen of a run. Opening it ends the
// frame measurement; it shows the run's average frame rate over the screen
// art in a 1280 x 720 window and waits for any key, which turns the screen
// black and closes it. While a harness asks for another run no key is
// awaited: the screen jumps to the title map, once for each request.
#pragma once

#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

inline constexpr int32 DAXBENCHRESULT_SCENE = 75;
inline constexpr int32 DAXBENCHRESULT_PANEL_BG = 0;
// Controller states: fade in, the result, and the closing state a key
// requests (it has no handler).
inline constexpr uint8 DAXBENCHRESULT_STATE_FADE_IN = 0;
inline constexpr uint8 DAXBENCHRESULT_STATE_RESULT = 1;
inline constexpr uint8 DAXBENCHRESULT_STATE_CLOSING = 3;
// The map jump that starts a harness's next run from the title screen.
inline constexpr const TCHAR* DAXBENCHRESULT_NEXT_RUN = TEXT("MJ TTL_0000");

// The score's three shown parts: the whole part and the first two decimals,
// each truncated (never rounded), in single precision.
struct FDaxScoreDigits
{
    int32 Whole = 0;
    int32 Tenths = 0;
    int32 Hundredths = 0;
};
FDaxScoreDigits DaxBenchResult_Digits(float Score);
// Frames over seconds; 0 unless seconds are above 0.01 and a frame counted.
float DaxBenchResult_Score(double Seconds, int32 Frames);

// The first key recorded by the input's key capture, in the order keyboard,
// mouse, Xbox pad, game pad ("None" when all are empty or there is no game
// input); every list is emptied. bOutEscape (when given) is set when the
// keyboard's list is the one used and holds "Escape".
FName DaxBenchResult_TakeCapturedKey(UObject* Input, bool* bOutEscape = nullptr);
// The game input of the world's first player controller, null when none.
class UQuorPlayerInput* DaxBenchResult_FirstGameInput();

class UDaxMenuTitleloopBenchResultPanelBg : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuTitleloopBenchResultPanelBg, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the frame's panel, then the score taken from the measurement.
    void Init() override;
    uint8 GetPanelLayer() const override { return 4; }
    // All three layers: the scene's "bench_and_result".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void DrawWidgets(FCanvas* Canvas) override;

    // Fields, in their order.
    float Score = 0.0f;
    float Seconds = 0.0f;
    int32 Frames = 0;
};

class UDaxMenuTitleloopBenchResultCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuTitleloopBenchResultCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, black at once, the scene and music.
    void Init() override;
    // The measurement ended, the game window back to 1280 x 720 windowed,
    // then the frame's opening.
    void CreatePanels() override;
    // The frame's close; a key capture the result state began ends too (the
    // closing controller never leaves that state).
    void Close() override;

    int32 GetSceneNumber() const override { return DAXBENCHRESULT_SCENE; }
    UClass* GetPanelClass(int32 Slot) const override;
    bool IsPanelShown(int32 Slot, uint8 S) const override;
    bool UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds) override;
    bool CallsLeaveHandler() const override { return true; }
    bool GetMusicName(FString& OutPackage, FString& OutObject) const override;

    UDaxMenuTitleloopBenchResultPanelBg* GetBackground() const;
    // The result state's handler; leaving only ends the key capture.
    bool OnStateResult(bool bEnter, bool bLeave, float DeltaSeconds);

    // Set when the next run's map jump was given for the standing request;
    // cleared once the harness asks for nothing.
    bool bNextRunSent = false;

private:
    bool IsBackgroundOpen() const;
};

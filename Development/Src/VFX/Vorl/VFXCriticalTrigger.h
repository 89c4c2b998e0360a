// The critical trigger: a timed pad-button input during an action, armed by
// the battle script and measured frame by frame inside the battle effect
// actor's tick. It decides one of four results, shows the prompt and the
// result in the battle HUD and ends after its length.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

// Battle effect actor state bits the trigger owns.
inline constexpr uint32 VBATTLE_TriggerRunning = 0x800;
inline constexpr uint32 VBATTLE_TriggerPromptShown = 0x1000;
inline constexpr uint32 VBATTLE_TriggerPromptWaits = 0x2000;
inline constexpr uint32 VBATTLE_TriggerDecided = 0x4000;
inline constexpr uint32 VBATTLE_TriggerOption = 0x8000;
inline constexpr uint32 VBATTLE_TriggerReported = 0x10000;

enum EVorlTriggerResult : int32
{
    VTRIGGER_Early = 0,
    VTRIGGER_Success = 1,
    VTRIGGER_Late = 2,
    VTRIGGER_Miss = 3,
};

// Trigger buttons 1..5 are these pad buttons of the game's button table.
inline constexpr int32 VorlTriggerButtonCount = 5;
inline constexpr int32 VorlTriggerPadButtons[VorlTriggerButtonCount] = {24, 25, 26, 27, 28};

// What the trigger asks of the game around it; an empty slot: no button is
// pressed, the times go nowhere.
struct FVorlCriticalTriggerLinks
{
    // Whether the pad button was pressed this frame.
    std::function<bool(int32 PadButton)> IsPadButtonPressed;
    // The battle logic's trigger callback: frame counts of elapsed, window
    // start, window end and length, then the required button.
    std::function<void(int32 Elapsed, int32 Start, int32 End, int32 Length, int32 Button)> ReportTimes;
};

struct FVorlCriticalTrigger
{
    static FVorlCriticalTriggerLinks& Links();
    // The debug console's "CTPERFECT": every trigger succeeds once its window opened.
    static bool& AlwaysPerfect();

    // Arms the trigger (the battle script's start): times in frames, the
    // chance in percent, option bit 0 passed on with the result.
    void Start(uint32& StateFlags, int32 InOwner, int32 Button, int32 StartFrame, int32 EndFrame,
               int32 LengthFrames, int32 ChancePercent, int32 Option);
    // One frame while the running bit is set.
    void Step(uint32& StateFlags);

    int32 Result = VTRIGGER_Miss;
    float Elapsed = 0.0f;
    float Length = 0.0f;
    float WindowStart = 0.0f;
    float WindowEnd = 0.0f;
    float SuccessChance = 0.0f;
    int32 Owner = 0; // only stored
    int32 RequiredButton = 0;
    int32 ResultButton = -1;
    int32 PressedButton = 0; // -1: several in one frame
    int32 ShownButton = 0;

private:
    void ReadButtons();
    void Decide(uint32& StateFlags, bool bAutoEnd);
    void Report(uint32& StateFlags, int32 Button);
};

/*
 * Runs a timed button check, or a chance roll when no button is required, in steps of a thirtieth
 * of a second. Start arms it and sets the state bits in the caller's flag word; Step then reads
 * the pad, decides, reports to the battle menu and finally clears the running bit. The bits move
 * from running to decided to reported, and a result is reported once. The caller must pass the
 * same flag word to Start and to Step, since the progress lives there and not in the struct.
 */
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"

#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Random.h"

#include <cmath>

namespace
{
// Step adds this fixed amount per call whatever the real frame time, so window lengths hold when
// it is called thirty times a second.
constexpr float TriggerFrame = 1.0f / 30.0f;
// The auto-end switch counts the window's end as reached this close to it.
constexpr float AutoEndSlack = 0.0000001f;

int32 _Frames(float Seconds)
{
    return int32(std::floor(Seconds * 30.0f + 0.5f));
}
} // namespace

// One set of links shared by all triggers, made on the first call.
FVorlCriticalTriggerLinks& FVorlCriticalTrigger::Links()
{
    static FVorlCriticalTriggerLinks TheLinks;
    return TheLinks;
}

bool& FVorlCriticalTrigger::AlwaysPerfect()
{
    static bool bPerfect = false;
    return bPerfect;
}

// Frames become seconds and percent a fraction: a window of 15 to 30 with length 45 and chance 25
// is stored as 0.5, 1.0, 1.5 and 0.25. Result begins as a miss, which is what stands if nothing is
// pressed. Arming again overwrites a trigger that is still running.
void FVorlCriticalTrigger::Start(uint32& StateFlags, int32 InOwner, int32 Button, int32 StartFrame,
                                 int32 EndFrame, int32 LengthFrames, int32 ChancePercent, int32 Option)
{
    Owner = InOwner;
    WindowStart = float(StartFrame) / 30.0f;
    WindowEnd = float(EndFrame) / 30.0f;
    Length = float(LengthFrames) / 30.0f;
    SuccessChance = float(ChancePercent) * 0.01f;
    RequiredButton = Button;
    StateFlags &= ~(VBATTLE_TriggerDecided | VBATTLE_TriggerOption | VBATTLE_TriggerReported);
    StateFlags |= VBATTLE_TriggerRunning | VBATTLE_TriggerPromptShown | VBATTLE_TriggerPromptWaits;
    if (Option & 1)
        StateFlags |= VBATTLE_TriggerOption;
    Result = VTRIGGER_Miss;
    ResultButton = -1;
    Elapsed = 0.0f;
    PressedButton = 0;
    ShownButton = 0;
    if (IPellBattleMenu* Menu = PellMenu_GetBtlMenu(); Menu && Button != 0)
        Menu->StartCriticalTriger();
}

// The first press is final: once PressedButton is set, nothing more is read until the next Start.
void FVorlCriticalTrigger::ReadButtons()
{
    const auto& IsPressed = Links().IsPadButtonPressed;
    if (PressedButton != 0 || RequiredButton == 0 || !IsPressed)
        return;
    for (int32 Button = 1; Button <= VorlTriggerButtonCount; ++Button)
    {
        if (!IsPressed(VorlTriggerPadButtons[Button - 1]))
            continue;
        if (PressedButton == 0)
        {
            PressedButton = ShownButton = Button;
            // The scan goes on after a hit to catch a second button. With 2 required and 2 and 4
            // pressed together, ShownButton becomes 4 and PressedButton -1; with 1 and 2 pressed
            // it stays 1.
            continue;
        }
        // Several at once: a miss that shows the wrong one.
        if (PressedButton == RequiredButton)
            ShownButton = Button;
        PressedButton = -1;
        break;
    }
}

// The order of the tests matters. A wrong button is a miss at any time, even before the window
// opens, and the right one too soon is early. The right button inside the window is left undecided
// here, because Step settles it in the same frame.
void FVorlCriticalTrigger::Decide(uint32& StateFlags, bool bAutoEnd)
{
    if (StateFlags & VBATTLE_TriggerDecided)
        return;
    const bool bRequiredPressed = RequiredButton != 0 && PressedButton == RequiredButton;
    bool bDecided = true;
    if (PressedButton != 0 && PressedButton != RequiredButton)
    {
        Result = VTRIGGER_Miss;
        ResultButton = ShownButton;
    }
    else if (Elapsed < WindowStart)
    {
        bDecided = bRequiredPressed;
        if (bDecided)
            Result = VTRIGGER_Early;
    }
    else if (AlwaysPerfect())
    {
        Result = VTRIGGER_Success;
        ResultButton = 0;
    }
    else if (bAutoEnd && RequiredButton == 0 && Elapsed >= WindowEnd - AutoEndSlack)
        Result = VTRIGGER_Success;
    else if (Elapsed > WindowEnd && bRequiredPressed)
        Result = VTRIGGER_Late;
    else
        bDecided = false;
    if (bDecided)
        StateFlags |= VBATTLE_TriggerDecided;
}

// Result is settled before the menu sees it. The reported bit is set even without a menu, so the
// trigger can still finish.
void FVorlCriticalTrigger::Report(uint32& StateFlags, int32 Button)
{
    StateFlags |= VBATTLE_TriggerReported;
    // Without a button only a success counts; a failed chance is a miss.
    if (RequiredButton == 0 && Result != VTRIGGER_Success)
        Result = VTRIGGER_Miss;
    if (IPellBattleMenu* Menu = PellMenu_GetBtlMenu())
        Menu->ResultCriticalTriger(Button, Result, (StateFlags & VBATTLE_TriggerOption) ? 1 : 0);
}

// With a window of frames 15 to 30 and button 2 required, a press at frame 20 passes Decide,
// becomes a success in the window branch and is reported at frame 21.
void FVorlCriticalTrigger::Step(uint32& StateFlags)
{
    if (!(StateFlags & VBATTLE_TriggerRunning))
        return;
    if (Links().ReportTimes)
        Links().ReportTimes(_Frames(Elapsed), _Frames(WindowStart), _Frames(WindowEnd), _Frames(Length),
                            RequiredButton);
    IPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    if (Elapsed <= Length)
    {
        const bool bAutoEnd = Builtin_GetSettings().CTAutoEndTrigger != 0;
        // Taken before Decide, so a result decided in this call waits for the next one.
        const bool bWasDecided = (StateFlags & VBATTLE_TriggerDecided) != 0;
        ReadButtons();
        Decide(StateFlags, bAutoEnd);
        // A result is shown the frame after it was decided.
        if (bWasDecided && !(StateFlags & VBATTLE_TriggerReported))
            Report(StateFlags, ShownButton);

        const bool bReported = (StateFlags & VBATTLE_TriggerReported) != 0;
        // Both ends of the window count. The waiting bit makes the prompt start once, on the first
        // frame inside.
        if (Elapsed >= WindowStart && Elapsed <= WindowEnd)
        {
            if (StateFlags & VBATTLE_TriggerPromptWaits)
            {
                StateFlags &= ~VBATTLE_TriggerPromptWaits;
                if (Menu && !bReported && RequiredButton != 0)
                    Menu->StartJTCriticalTriger();
            }
            // Once shown, a result stands: the battle logic reads the same one.
            if (!bReported && RequiredButton == 0 && !bAutoEnd)
            {
                // A 0 % chance never succeeds, not even on a draw of 0.
                const float Draw = float(appRand()) / 32767.0f;
                // With a chance of 0.25, a draw of 8000 / 32767 (about 0.244) succeeds and 9000 /
                // 32767 (about 0.275) fails. The failure is stored as early and Report turns it
                // into a miss.
                Result = SuccessChance > 0.0f && SuccessChance >= Draw ? VTRIGGER_Success : VTRIGGER_Early;
                ResultButton = 0;
                StateFlags |= VBATTLE_TriggerDecided;
            }
            else if (!bReported && RequiredButton != 0 && PressedButton == RequiredButton)
            {
                Result = VTRIGGER_Success;
                ResultButton = PressedButton;
                StateFlags |= VBATTLE_TriggerDecided;
            }
        }
        else if (Elapsed > WindowEnd && (StateFlags & VBATTLE_TriggerPromptShown))
        {
            if (Menu && !bReported && RequiredButton != 0)
                Menu->EndJTCriticalTriger();
            StateFlags &= ~VBATTLE_TriggerPromptShown;
        }
    }
    else
    {
        // The length has run out. A trigger nobody answered is reported now with button 0 and the
        // miss set by Start. If a result was already reported but the length ended before the
        // window did, the prompt is still up and is closed here.
        if (!(StateFlags & VBATTLE_TriggerReported))
            Report(StateFlags, 0);
        else if (StateFlags & VBATTLE_TriggerPromptShown)
        {
            if (Menu)
                Menu->EndJTCriticalTriger();
            StateFlags &= ~VBATTLE_TriggerPromptShown;
        }
        StateFlags &= ~VBATTLE_TriggerRunning;
    }
    // Advanced last, so the first Step after Start works with an elapsed time of 0.
    Elapsed += TriggerFrame;
}

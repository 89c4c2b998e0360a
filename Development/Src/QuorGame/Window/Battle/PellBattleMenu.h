// The battle menu controller: the sequence message window and the critical
// trigger's prompt and result in the battle HUD.
//
// Least body until the battle windows are built: every call is recorded in
// order, nothing is shown.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "Platform/Core/FString.h"

class FCanvas;

class UPellBattleMenu
{
public:
    enum class ECall : uint8
    {
        OpenSeqMsg,
        CloseSeqMsg,
        PrepareTriggerPrompt,
        ShowTriggerPrompt,
        HideTriggerPrompt,
        ShowTriggerResult,
        Initialize,
        Shutdown,
    };
    struct FCall
    {
        ECall Kind;
        int32 A = 0;
        int32 B = 0;
        int32 C = 0;
        bool operator==(const FCall&) const = default;
    };

    void OpenSeqMsg(int32 MessageId) { Calls.push_back({ECall::OpenSeqMsg, MessageId}); }
    void CloseSeqMsg() { Calls.push_back({ECall::CloseSeqMsg}); }
    // The prompt made ready for a trigger that wants a button.
    void PrepareTriggerPrompt() { Calls.push_back({ECall::PrepareTriggerPrompt}); }
    void ShowTriggerPrompt() { Calls.push_back({ECall::ShowTriggerPrompt}); }
    void HideTriggerPrompt() { Calls.push_back({ECall::HideTriggerPrompt}); }
    // Button 0..5, result 0..3, option 0/1.
    void ShowTriggerResult(int32 Button, int32 Result, int32 Option)
    {
        Calls.push_back({ECall::ShowTriggerResult, Button, Result, Option});
    }

    // Made for a battle and ended with it by the menu manager.
    void Initialize() { Calls.push_back({ECall::Initialize}); }
    void Shutdown() { Calls.push_back({ECall::Shutdown}); }
    // Counted, not recorded: they come every frame.
    void Tick(float) { ++TickCount; }
    void Draw(FCanvas*) { ++DrawCount; }

    TArray<FCall> Calls;
    int32 TickCount = 0;
    int32 DrawCount = 0;
};

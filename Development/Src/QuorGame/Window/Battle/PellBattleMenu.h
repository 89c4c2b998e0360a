// The battle menu controller as the effect timeline uses it: the sequence
// message window and the critical-trigger prompt.
//
// Least body until the battle menu is built: every call is recorded, in
// order ("OpenSeqMsg 12", "ShowTriggerResult 2 1 0"), and nothing is shown.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <string>
#include <utility>
#include <vector>

class UPellBattleMenu
{
public:
    // Closes the sequence message window when it exists.
    void CloseSeqMsg() { Record("CloseSeqMsg"); }
    // Creates the sequence message window showing message MessageId.
    void OpenSeqMsg(int32 MessageId) { Record("OpenSeqMsg " + std::to_string(MessageId)); }
    // The critical-trigger prompt in the battle HUD's trigger window.
    void ShowTriggerPrompt() { Record("ShowTriggerPrompt"); }
    void HideTriggerPrompt() { Record("HideTriggerPrompt"); }
    // The trigger's result: Button 0-5, Result 0-3, Option 0/1.
    void ShowTriggerResult(int32 Button, int32 Result, int32 Option)
    {
        Record("ShowTriggerResult " + std::to_string(Button) + " " + std::to_string(Result) + " " +
               std::to_string(Option));
    }

    std::vector<std::string> Calls;

private:
    void Record(std::string Call) { Calls.push_back(std::move(Call)); }
};

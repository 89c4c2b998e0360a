/*
 * Each override records its name, and SetResult its three arguments too, before it hands the call
 * to the base class, so a call made from inside a base method is logged after the one that caused
 * it.
 */
#include "VorlRecordingTrigger.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

IMPLEMENT_CLASS(UVorlTestRecordingTrigger)

void UVorlTestRecordingTrigger::Start()
{
    Record("Start");
    UPellBattleCriticalTrigger::Start();
}

void UVorlTestRecordingTrigger::End()
{
    Record("End");
    UPellBattleCriticalTrigger::End();
}

void UVorlTestRecordingTrigger::StartJT()
{
    Record("StartJT");
    UPellBattleCriticalTrigger::StartJT();
}

void UVorlTestRecordingTrigger::EndJT()
{
    Record("EndJT");
    UPellBattleCriticalTrigger::EndJT();
}

void UVorlTestRecordingTrigger::SetResult(int32 Button, int32 Verdict, int32 Defence)
{
    Record("SetResult", {Button, Verdict, Defence});
    UPellBattleCriticalTrigger::SetResult(Button, Verdict, Defence);
}

UVorlTestRecordingTrigger& VorlTest_RecordingTrigger(UPellBattleMenu& Menu)
{
    // Later calls find the recording window by its type and return it with its log kept.
    if (auto* Recording = Cast<UVorlTestRecordingTrigger>(Menu.GetCriticalTrigger()))
        return *Recording;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    Windows->DestroyWindow(Menu.Ids.CriticalTrigger);
    // The new id must be stored in the menu, because the last line looks the window up through the
    // menu again.
    Menu.Ids.CriticalTrigger = Windows->CreateWindow<UVorlTestRecordingTrigger>();
    return *Cast<UVorlTestRecordingTrigger>(Menu.GetCriticalTrigger());
}

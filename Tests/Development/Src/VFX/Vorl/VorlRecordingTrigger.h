// A critical-trigger window for the effect tests: the real window that also
// records the judge's calls.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleCriticalTrigger.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"

class UPellBattleMenu;

// The battle menu's critical-trigger window that also records, in order, the
// calls the judge passes on through the battle menu.
class UVorlTestRecordingTrigger : public UPellBattleCriticalTrigger, public FPellCallLog
{
    DECLARE_CLASS(UVorlTestRecordingTrigger, UPellBattleCriticalTrigger, CLASS_Transient, QuorGame)

public:
    void Start() override;
    void End() override;
    void StartJT() override;
    void EndJT() override;
    void SetResult(int32 Button, int32 Verdict, int32 Defence) override;
};
// Puts a recording window in place of the battle menu's own (once) and
// answers it.
UVorlTestRecordingTrigger& VorlTest_RecordingTrigger(UPellBattleMenu& Menu);

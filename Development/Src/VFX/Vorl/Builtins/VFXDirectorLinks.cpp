// The director track's and the critical trigger's calls into the battle
// logic: the trigger windows, the range damage, the trigger callback and the
// pad test.
#include "Development/Src/VFX/Vorl/Builtins/VFXVorlBuiltins.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"

namespace
{
FBattleFunctionRef GCT1Start{"Script_CT1Start", 4};
FBattleFunctionRef GCT1End{"Script_CT1End", 3};
FBattleFunctionRef GCT2Start{"Script_CT2Start", 4};
FBattleFunctionRef GCT2End{"Script_CT2End", 3};
FBattleFunctionRef GCalcUnitRangeDamage{"Script_CalcUnitRangeDamage", 5};
FBattleFunctionRef GCriticalTriggerCallback{"Script_CriticalTrigger_Callback", 0};

} // namespace

void VFXVorl_InstallDirectorLinks()
{
    // A function that is not linked in is not called; the range damage then
    // answers 0 (no valid target).
    FVorlDirectorLinks& Director = UVFXTrackDirector::Links();
    Director.CT1Start = [](int32 Seq, int32 Count, int32 Open, int32 Close)
    {
        int32 Ignored = 0;
        GCT1Start.Call(Ignored, Seq, Count, Open, Close);
    };
    Director.CT1End = [](int32 Seq, int32 Count, int32 Result)
    {
        int32 Ignored = 0;
        GCT1End.Call(Ignored, Seq, Count, Result);
    };
    Director.CT2Start = [](int32 Seq, int32 Count, int32 Open, int32 Close)
    {
        int32 Ignored = 0;
        GCT2Start.Call(Ignored, Seq, Count, Open, Close);
    };
    Director.CT2End = [](int32 Seq, int32 Count, int32 Result)
    {
        int32 Ignored = 0;
        GCT2End.Call(Ignored, Seq, Count, Result);
    };
    Director.CalcUnitRangeDamage = [](int32 Seq, int32 Count, int32 Caster, int32 Action, int32 Unit)
    {
        int32 Code = 0;
        GCalcUnitRangeDamage.Call(Code, Seq, Count, Caster, Action, Unit);
        return Code;
    };

    FVorlCriticalTriggerLinks& Trigger = FVorlCriticalTrigger::Links();
    // The callback is an empty entry of the battle logic: it takes no values.
    Trigger.ReportTimes = [](int32, int32, int32, int32, int32)
    {
        int32 Ignored = 0;
        GCriticalTriggerCallback.Call(Ignored);
    };
    Trigger.IsPadButtonPressed = [](int32 PadButton)
    { return Battle_Builtin(EBuiltin::_Prog_GetGamePadTrg, 2, 0, PadButton) > 0; };
}

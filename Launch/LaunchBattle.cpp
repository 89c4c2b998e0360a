#include "Launch/LaunchBattle.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Log.h"

namespace
{
// The benchmark's battle waits for no player: the turn's command input is
// decided at once while the switch is on. It lives in the sheets' debug
// work, so nothing is written while no sheet set is loaded.
void SetBenchmarkAutoDecide(int32 Value)
{
    if (Game_IsBenchmarkMap() && PlanData_GetSheetSet())
        DebugBattle_SetMenuAutoDecide(Value);
}

// Who won by the battle records: the side whose foes can no longer act.
const TCHAR* WinnerName(int32 DeadTeam)
{
    switch (DeadTeam)
    {
        case 2:
            return TEXT("the party");
        case 1:
            return TEXT("the enemies");
        case 3:
            return TEXT("neither side (both fell)");
        default:
            return TEXT("neither side (undecided)");
    }
}

// The battle-data row of the field's encounter information; -1 with no field.
int32 FieldBattleRow()
{
    if (!GQuorField)
        return -1;
    TArray<FQuorEncountEntry> Entries;
    FQuorEncountInfo Info;
    GQuorField->GetEncountInfo(Entries, Info);
    return int32(appLoadLittle32(Info.Bytes.data()));
}
} // namespace

void Launch_InstallBattleHooks()
{
    FVorlManagerLinks& Links = FVFXVorlManager::Links();
    // Before the battle logic starts: every battle plays alike from its start.
    Links.OnBattleStart = []
    {
        VFXBattle_SeedGenerators(VFXBATTLE_GAME_SEED);
        SetBenchmarkAutoDecide(1);
        GLog->Log(NAME_Log, TEXT("Battle: started"));
    };
    // The battle's outcome in the log, so that runs can be compared.
    Links.OnBattleEnd = []
    {
        SetBenchmarkAutoDecide(0);
        if (PlanData_GetSheetSet())
            GLog->Logf(TEXT("Battle: ended, won by %s after %d turns"), WinnerName(BattleUnion_GetDeadTeam()),
                       BattleMain_GetRow().km_turn + 1);
        else
            GLog->Log(NAME_Log, TEXT("Battle: ended with no sheet set"));
    };
    // The battle's flags are the field manager's work values (0 with no field).
    FBuiltinServices& Services = Builtin_GetServices();
    Services.GetFieldWork = [](int32 Id) { return GQuorField ? GQuorField->GetWorkById(Id) : 0; };
    Services.SetFieldWork = [](int32 Id, int32 Value)
    {
        if (GQuorField)
            GQuorField->SetWorkById(Id, Value);
    };
    // An event battle's encounter is decided: the battle logic takes the
    // field's encounter information, its special battle the event's row.
    GetFieldLinks().EventBattleDecided = [] { BattleEncounter_PlayDispLinkNum(FieldBattleRow(), 0); };
    GetQuorCourseLinks().EncounterBattleRow = FieldBattleRow;
    // The battle's entry reads the field's joined enemies, one 32-byte entry each.
    GetQuorCourseLinks().EncounterRecords = [](TArray<uint8>& Out)
    {
        Out.clear();
        if (!GQuorField)
            return 0;
        TArray<FQuorEncountEntry> Entries;
        FQuorEncountInfo Info;
        GQuorField->GetEncountInfo(Entries, Info);
        for (const FQuorEncountEntry& Entry : Entries)
            Out.insert(Out.end(), Entry.Bytes.begin(), Entry.Bytes.end());
        return int32(Entries.size());
    };
}

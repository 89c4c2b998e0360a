#include "Launch/LaunchBattle.h"

#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleBuiltins.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/ByteOrder.h"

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
    };
    Links.OnBattleEnd = [] { SetBenchmarkAutoDecide(0); };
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

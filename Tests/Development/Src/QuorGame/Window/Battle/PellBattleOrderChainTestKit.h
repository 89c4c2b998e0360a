// The tests of the action order list, the enemy union list and the chain
// number: over the common windows' kit (the game's UI scenes imported in
// memory, sheets, menu manager, world), the battle work sheets these
// windows read, laid out as the game's generated records lay them, and the
// effect templates they load, made empty in memory under their names.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleChainNum.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleEnemyUnionList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <cstddef>
#include <vector>

// The battle's chain count as the chain window reads it in these tests.
inline int32 GTestChainCount = 0;
inline const bool GTestChainInstalled = []
{
    BattleFunction_Override(0, "BattleChain_GetChainCount", [](const int32*) { return GTestChainCount; });
    return true;
}();

// One action-list row as a test writes it.
struct FTestActionRow
{
    int32 Caster = -1;
    int32 ActionId = -1;
    int32 Turn = 0;
    int32 SPFlag = 0;
    std::vector<int32> Targets; // unions, -1 padded to 16
};

class FPellBattleOrderChainTest : public FPellCommonWindowTest
{
protected:
    using FActionRow = FQuorPlanDatat_battle_menu_action_listSt;
    using FUnionRow = FQuorPlanDatat_union_battleSt;
    using FUnitRow = FQuorPlanDatat_unit_battleSt;

    void SetUp() override
    {
        UVFXParticleSystem::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        UPellBattleActionOrderList::StaticClass();
        UPellBattleEnemyUnionList::StaticClass();
        UPellBattleChainNum::StaticClass();
        FPellCommonWindowTest::SetUp();
        // 16 unions (0-7 own side of type 0, 8-15 enemies of type 3), 80 units (monsters).
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 16);
        for (int32 U = 0; U < 16; ++U)
            SetUnion(U, U < 8 ? 0 : 3, U);
        Sheets.SetRows(QuorPlanSheet::t_unit_battle, int32(sizeof(FUnitRow)), 80);
        for (int32 Unit = 0; Unit < 80; ++Unit)
        {
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, Unit, offsetof(FUnitRow, km_id_pc), -1);
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_battle, Unit, offsetof(FUnitRow, km_id_mons), 0);
        }
        SetActionRows({});
        // The effect templates, empty, under the names the windows load.
        for (const char* Name :
             {"ui_btl_special_control_001", "ui_btl_special_control_011", "ui_btl_special_control_002",
              "ui_btl_special_control_012", "ui_btl_special_control_004", "ui_btl_special_control_014",
              "ui_btl_special_control_005", "ui_btl_special_control_015", "ui_btl_special_control_003",
              "ui_btl_special_control_021", "ui_btl_name_flash_001", "ui_btl_name_flash_002"})
            MakeTemplate(TEXT("MENU_1030_01") + Pell_CurrentLanguageSuffix(), Name);
        for (const char* Name :
             {"ui_btl_special_control_201", "ui_btl_special_control_202", "ui_btl_special_control_203"})
            MakeTemplate(TEXT("MENU_1030_00_INTER"), Name);
    }

    static void MakeTemplate(const FString& Package, const char* Name)
    {
        UPackage* Outer = CreatePackage(Package);
        if (!StaticFindObject(UVFXParticleSystem::StaticClass(), Outer, FString::FromUtf8(Name)))
            ConstructObject<UVFXParticleSystem>(UVFXParticleSystem::StaticClass(), Outer,
                                                FName(*FString::FromUtf8(Name)));
    }

    void SetUnion(int32 Union, int32 Type, int32 OrderKey)
    {
        Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, Union, offsetof(FUnionRow, km_union_type),
                           int16(Type));
        Sheets.Poke<int16>(QuorPlanSheet::t_union_battle, Union, offsetof(FUnionRow, km_sort_id),
                           int16(OrderKey));
    }

    void SetActionRows(const std::vector<FTestActionRow>& Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_battle_menu_action_list;
        Sheets.SetRows(Sheet, int32(sizeof(FActionRow)), int32(Rows.size()));
        for (int32 R = 0; R < int32(Rows.size()); ++R)
            WriteActionRow(R, Rows[size_t(R)]);
    }
    // The row's 80 unit slots hold caster + slot, so that a test can tell them.
    void WriteActionRow(int32 R, const FTestActionRow& Row)
    {
        const int32 Sheet = QuorPlanSheet::t_battle_menu_action_list;
        Sheets.Poke<int16>(Sheet, R, offsetof(FActionRow, km_caster), int16(Row.Caster));
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_action_id), Row.ActionId);
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_turn), Row.Turn);
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_sp_flag), Row.SPFlag);
        for (int32 S = 0; S < 80; ++S)
            Sheets.Poke<int16>(Sheet, R, int32(offsetof(FActionRow, km_target)) + 2 * S,
                               int16(Row.Caster + S));
        for (int32 T = 0; T < 16; ++T)
            Sheets.Poke<int16>(Sheet, R, int32(offsetof(FActionRow, km_influence_union)) + 2 * T,
                               int16(T < int32(Row.Targets.size()) ? Row.Targets[size_t(T)] : -1));
    }
    // Turn and special bits of one row, as the battle logic updates them.
    void UpdateActionRow(int32 R, int32 Turn, int32 SPFlag)
    {
        const int32 Sheet = QuorPlanSheet::t_battle_menu_action_list;
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_turn), Turn);
        Sheets.Poke<int32>(Sheet, R, offsetof(FActionRow, km_sp_flag), SPFlag);
    }

    // The window ticked on its own by Seconds, Steps times.
    template <class T> static void TickWindow(T* Window, float Seconds, int32 Steps = 1)
    {
        for (int32 I = 0; I < Steps; ++I)
            Window->Tick(Seconds);
    }
    // Ticks until the window is open, at most a few seconds.
    template <class T> static void OpenNow(T* Window)
    {
        for (int32 I = 0; I < 200 && Window->GetState() != PELLWINDOW_OPEN; ++I)
            Window->Tick(1.0f / 30.0f);
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    }
};

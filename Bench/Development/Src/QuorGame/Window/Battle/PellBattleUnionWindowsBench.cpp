// One frame of the battle windows that show the unions in the command input:
// the union status list of the player's side, the switch-target strip of the
// other side, and the active and target union windows, made by the battle
// menu over the content's UI scenes and ticked and drawn one after the other;
// against a plain loop that submits the tiles that frame left, one call each.
// Both flush to the counting backend, so neither pays for a real device.
#include "Bench/Development/Src/QuorGame/Window/Battle/PellBattleBenchScene.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float FrameSeconds = 1.0f / 30.0f;
constexpr int32 OpenFrames = 60; // the windows open and their counters settled
constexpr int32 ActingUnion = 1; // the player's union of three units
constexpr int32 TargetUnion = 9; // an enemy union of three units

// A listed union: its row, type, order, units and figures.
struct FBenchUnion
{
    int32 Id, Type, Sort;
    std::vector<int16> Units;
    int32 Hp, HpMax, Ap, ApMax, Morale;
};
// Three unions of the player (the third a guest) and four enemy unions.
const FBenchUnion GUnions[] = {
    {0, 0, 0, {0, 1}, 820, 1000, 60, 100, 700},      {1, 0, 1, {5, 6, 7}, 450, 1000, 35, 100, 350},
    {2, 1, 2, {10}, 1000, 1000, 80, 100, 900},       {8, 3, 0, {40, 41}, 3000, 3000, 0, 0, 500},
    {9, 3, 1, {45, 46, 47}, 2400, 4000, 0, 0, 500}, {10, 3, 2, {50}, 900, 1000, 0, 0, 500},
    {11, 4, 3, {55, 56, 57, 58}, 5000, 6000, 0, 0, 500}};

class FUnionScene : public FPellBattleBenchScene
{
public:
    UPellBattleUnionStatusList* Unions = nullptr;
    UPellBattleSwitchTargetList* Targets = nullptr;
    UPellBattleActiveUnionWindow* Active = nullptr;
    UPellBattleTargetUnionWindow* Target = nullptr;

    FUnionScene()
    {
        UPellBattleMenu::StaticClass();
        UPellBattleUnionStatusList::StaticClass();
        UPellBattleSwitchTargetList::StaticClass();
        UPellBattleActiveUnionWindow::StaticClass();
        UPellBattleTargetUnionWindow::StaticClass();
        Start([this] { MakeBattle(); });
    }

    void Tick(float Seconds) override
    {
        for (UPellWindow* Window : Shown())
            Window->Tick(Seconds);
    }
    void Draw(FCanvas& Canvas) override
    {
        for (UPellWindow* Window : Shown())
            Window->Draw(&Canvas);
    }

private:
    std::array<UPellWindow*, 4> Shown() const { return {Unions, Targets, Active, Target}; }

    void MakeBattle()
    {
        UseGameTree();
        const int32 Sheet = QuorPlanSheet::t_union_battle;
        for (int32 U = 0; U < 16; ++U)
            Sheets.Poke<uint8>(Sheet, U, offsetof(FUnionRow, km_is_enable_menu), 0);
        for (const FBenchUnion& U : GUnions)
        {
            SetUnion(U.Id, U.Type, U.Sort);
            Sheets.Poke<uint8>(Sheet, U.Id, offsetof(FUnionRow, km_is_enable_menu), 1);
            Sheets.Poke<int16>(Sheet, U.Id, offsetof(FUnionRow, km_target_union_id_default), -1);
            for (int32 K = 0; K < 5; ++K)
                Sheets.Poke<int16>(Sheet, U.Id, int32(offsetof(FUnionRow, km_unit_id0)) + 2 * K,
                                   K < int32(U.Units.size()) ? U.Units[size_t(K)] : int16(-1));
            Sheets.Poke<int32>(Sheet, U.Id, offsetof(FUnionRow, km_hp_now), U.Hp);
            Sheets.Poke<int32>(Sheet, U.Id, offsetof(FUnionRow, km_hp_max), U.HpMax);
            Sheets.Poke<int32>(Sheet, U.Id, offsetof(FUnionRow, km_ap_now), U.Ap);
            Sheets.Poke<int32>(Sheet, U.Id, offsetof(FUnionRow, km_ap_max), U.ApMax);
            Sheets.Poke<int16>(Sheet, U.Id, offsetof(FUnionRow, km_tension_menu), int16(U.Morale));
        }
        using FMainRow = FQuorPlanDatat_battle_mainworkSt;
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainRow)), 1);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_caster),
                           ActingUnion);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_target),
                           TargetUnion);
        Sheets.SetRows(QuorPlanSheet::battle_lockup, int32(sizeof(FQuorPlanDatabattle_lockupSt)), 4);
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);

        Menu->CreateBtlMenu();
        Battle = Menu->GetBtlMenu();
        if (!Battle)
        {
            Error = "the menu manager made no battle menu";
            return;
        }
        Unions = Battle->GetUnionStatusList();
        Targets = Battle->GetSwitchTargetList();
        Active = Battle->GetActiveUnionWindow();
        Target = Battle->GetTargetUnionWindow();
        if (!Unions || !Targets || !Active || !Target)
        {
            Error = "the battle menu made not all four windows";
            return;
        }
        // The command input: every row of both lists, the cursor on the first union.
        Battle->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
        Unions->CreatePanels();
        Targets->CreatePanels();
        Unions->SetSituation(PELLBTLMENU_SITUATION_COMMAND);
        Targets->SetSituation(PELLBTLMENU_SITUATION_COMMAND);
        FPellUnionInfo* Acting = Unions->FindRow(ActingUnion);
        FPellUnionInfo* Aimed = nullptr;
        for (FPellUnionInfo& Entry : Targets->m_UnionInfo)
            if (Entry.m_UnionId == TargetUnion)
                Aimed = &Entry;
        if (!Acting || !Aimed)
        {
            Error = "the lists hold no record of the acting union or its target";
            return;
        }
        Active->SetUnionInfo(Acting);
        Target->SetUnionInfo(Aimed);
        Active->OpenWindow();
        Target->OpenWindow();
        for (int32 I = 0; I < OpenFrames; ++I)
            Tick(FrameSeconds);
        const std::pair<const char*, UPellWindow*> Open[] = {{"union status list", Unions},
                                                             {"switch-target list", Targets},
                                                             {"active union window", Active},
                                                             {"target union window", Target}};
        for (const auto& [Name, Window] : Open)
            if (Window->GetState() != PELLWINDOW_OPEN)
                Error += std::string(Error.empty() ? "not open:" : ",") + " " + Name;
    }
};

FUnionScene& Scene()
{
    static FUnionScene S;
    return S;
}

void BM_UnionWindowsFrame(benchmark::State& State)
{
    PellBattleBench_Frame(State, Scene());
}
BENCHMARK(BM_UnionWindowsFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTileLoop(benchmark::State& State)
{
    PellBattleBench_PlainTiles(State, Scene());
}
BENCHMARK(BM_PlainTileLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return PellBattleBench_Main(argc, argv, "BM_UnionWindowsFrame", "union windows", Scene);
}

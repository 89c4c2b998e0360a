// One frame of the battle HUD as a turn shows it: the battle menu made by the
// menu manager over the content's UI scenes, its command situation (tension
// gauge, situation signal, chain number, action order, player unit list),
// the enemy list, the pop-ups and a sequence message, ticked and drawn
// through the window manager's passes; against a plain loop that submits
// the tiles that frame left, one call each. Both flush to the counting
// backend, so neither pays for a real device.
//
// The HUD is caught mid-animation (the pop-ups and the message still on
// their way) and every timed frame ticks by no time, so that each iteration
// does the same frame's work and draws the same tiles.
#include "Bench/Development/Src/QuorGame/Window/Battle/PellBattleBenchScene.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"

#include <cstddef>
#include <string>
#include <string_view>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float FrameSeconds = 1.0f / 30.0f;
constexpr int32 OpenFrames = 60; // the situation's windows open and settled
constexpr int32 PopupFrames = 3; // pop-ups and message on their way in
constexpr int32 ActionRows = 8;  // the action order's entries
constexpr int32 PartyUnits = 4;

// The battle HUD over the window tests' scene.
class FHudScene : public FPellBattleBenchScene
{
public:
    FPellUnionInfo Party;

    FHudScene()
    {
        UPellBattleMenu::StaticClass();
        UPellBattlePcUnitList::StaticClass();
        UPellBattleSeqMsg::StaticClass();
        Start([this] { MakeBattle(); });
    }

    // The game's frame: the menu manager (the battle menu's tick), the
    // windows, then the window passes of a drawn viewport.
    void Tick(float Seconds) override
    {
        Menu->Tick(Seconds);
        Windows->Tick(Seconds);
    }
    void Draw(FCanvas& Canvas) override
    {
        Menu->Draw(&Canvas);
        Windows->DrawWindows(&Canvas);
        Windows->DrawPreFadeWindows(&Canvas);
        Windows->DrawPostFadeWindows(&Canvas);
        Windows->DrawTopLayerWindows(&Canvas);
    }

private:
    void MakeBattle()
    {
        // The pop-ups' scenes and the work rows the gauge, signal and link
        // number read.
        ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);
        if (HasFatalFailure())
        {
            Error = "the pop-up scenes did not import";
            return;
        }
        if (auto* Digits =
                FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits")))
        {
            Digits->Init(64, 64, TArray<uint8>(64 * 64 * 4, 255), false);
            Digits->UpdateResource();
        }
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, 64, 1);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 44, 650); // tension
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 52, 0);   // marked pair
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 56, 8);
        Sheets.SetRows(QuorPlanSheet::t_encount_info, 16, 1);
        Sheets.Poke<uint8>(QuorPlanSheet::t_encount_info, 0, 6, 3); // linked unions
        GTestChainCount = 12;

        // The command situation shows the union list (with the player units),
        // the gauge, the chain, the action order and, with the active union,
        // the signal; at once.
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        for (int32 Show : {1, 12, 16, 20, 28})
            Sheets.Poke<uint8>(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_COMMAND, Show, 1);

        // The action order: own and enemy casters in turn, each at a union;
        // the head's targets (three enemy unions) go to the enemy list.
        std::vector<FTestActionRow> Rows;
        for (int32 R = 0; R < ActionRows; ++R)
            Rows.push_back({R % 2 == 0 ? R / 2 : 40 + R, 1 + R, 1 + R, 0, {R % 2 == 0 ? 8 + R / 2 : R / 2}});
        Rows[0].Targets = {8, 9, 10};
        SetActionRows(Rows);

        SheetRows(
            QuorPlanSheet::msg_battle_seqmes,
            {{TEXT("seq_0"), FCodes().Text(u"Enemy reinforcements arrive").Code(PELLCODE_MessageEnd).C}});

        UseGameTree();
        // The party's command list: one block aimed at union 8, each unit's
        // first command an action named by the word sheet.
        using FCommandRow = FQuorPlanDatat_battle_menu_command_listSt;
        const int32 Commands = QuorPlanSheet::t_battle_menu_command_list;
        Sheets.SetRows(Commands, int32(sizeof(FCommandRow)), 1);
        Sheets.SetRows(QuorPlanSheet::battle_action_data, 4, PartyUnits);
        Sheets.SetRows(QuorPlanSheet::word_battle_action, 4, PartyUnits);
        const char16_t* const ActionNames[PartyUnits] = {u"Slash", u"Fire", u"Guard", u"Heal"};
        const int32 Block = int32(offsetof(FCommandRow, km_record_0));
        for (int32 B = 1; B < 8; ++B)
            Sheets.Poke<int32>(Commands, 0, Block + 384 * B, -100); // aimed at no union
        Sheets.Poke<int32>(Commands, 0, Block, 8);
        for (int32 K = 0; K < 5; ++K)
        {
            Sheets.Poke<int32>(Commands, 0, Block + 4 * (1 + K), K < PartyUnits ? K : -1);
            for (int32 C = 0; C < 15; ++C)
                Sheets.Poke<int32>(Commands, 0, Block + 4 * (21 + 15 * K + C),
                                   C == 0 && K < PartyUnits ? K : -1);
        }
        for (int32 A = 0; A < PartyUnits; ++A)
        {
            Sheets.Poke<uint16>(QuorPlanSheet::battle_action_data, A, 0, uint16(A));
            const FPellCodes Name = FCodes().Text(ActionNames[A]).End();
            Sheets.Poke<int32>(
                QuorPlanSheet::word_battle_action, A, 0,
                Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Name.data()), Name.size())));
        }

        Menu->CreateBtlMenu();
        Battle = Menu->GetBtlMenu();
        if (!Battle)
        {
            Error = "the menu manager made no battle menu";
            return;
        }
        Battle->OpenMainMenu();
        if (UPellBattleEnemyUnionList* Enemies = Battle->GetEnemyUnionList())
            Enemies->ResetAndOpen();
        Party.m_UnionId = 0;
        Party.m_TargetUnion = 8;
        for (int32 K = 0; K < PartyUnits; ++K)
        {
            FPellUnitInfo& Unit = Party.m_UnitInfo.emplace_back();
            Unit.m_Slot = K;
            Unit.m_UnitId = K;
        }
        if (UPellBattlePcUnitList* Players = Battle->GetPcUnitList())
        {
            for (FPellUnitInfo& Unit : Party.m_UnitInfo)
                Battle->RefreshUnitStatusDisplay(Unit);
            Players->SetUnion(&Party);
            Players->Open();
        }
        for (int32 I = 0; I < OpenFrames; ++I)
            Tick(FrameSeconds);

        Battle->OpenSeqMsg(0);
        Windows->FindWindow<UPellBattleApRecoverNum>(Windows->CreateWindow<UPellBattleApRecoverNum>())
            ->SetNumber(42);
        Windows->FindWindow<UPellBattleChainBonusMoney>(Windows->CreateWindow<UPellBattleChainBonusMoney>())
            ->SetNumber(1500);
        Windows->FindWindow<UPellBattleChainBonusNum>(Windows->CreateWindow<UPellBattleChainBonusNum>())
            ->SetNumber(7);
        Windows->FindWindow<UPellBattleLinkNum>(Windows->CreateWindow<UPellBattleLinkNum>())->Display();
        for (int32 I = 0; I < PopupFrames; ++I)
            Tick(FrameSeconds);

        const std::pair<const char*, UPellWindow*> Shown[] = {
            {"tension gauge", Battle->GetTotalTensionGauge()},
            {"situation signal", Battle->GetSituationSignal()},
            {"chain number", Battle->GetChainNum()},
            {"action order", Battle->GetActOrderList()},
            {"player unit list", Battle->GetPcUnitList()},
            {"enemy list", Battle->GetEnemyUnionList()},
            {"sequence message", Battle->GetSeqMsg()}};
        for (const auto& [Name, Window] : Shown)
            if (!Window || !Window->IsOpen())
                Error += std::string(Error.empty() ? "not shown:" : ",") + " " + Name;
    }
};

FHudScene& Scene()
{
    static FHudScene S;
    return S;
}

void BM_BattleHudFrame(benchmark::State& State)
{
    PellBattleBench_Frame(State, Scene());
}
BENCHMARK(BM_BattleHudFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTileLoop(benchmark::State& State)
{
    PellBattleBench_PlainTiles(State, Scene());
}
BENCHMARK(BM_PlainTileLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return PellBattleBench_Main(argc, argv, "BM_BattleHudFrame", "battle HUD", Scene);
}

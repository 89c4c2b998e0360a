// One frame of the battle navigation map during a command input: made by
// the window manager for the battle menu over the game's scene 65, an icon
// per union the menu shows (some past the map's edge), the attack signals
// of the commanding pair, waiting reinforcements on the frame, the attack
// line on its Bézier with a trail of segments, and the speed key's text;
// its tick (icons placed from the union rows, signals, markers, the line)
// and draw (background, trail, text) against a plain loop that submits the
// elements that frame left, one call each. Both flush to the counting
// backend, so neither pays for a real device.
//
// The line is caught in flight, and every timed frame starts from that
// moment (the line's progress, timer and trail put back: a copy of a dozen
// segments into room already held) and ticks one frame of 1/30 s, so that
// each iteration does the same frame's work, a segment added at the head,
// and draws the same elements. (A tick by no time would not do: in flight
// each tick adds a segment and none ages out.)
#include "Bench/Development/Src/QuorGame/Window/HelpMap/PellNaviMapBenchElements.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellBattleNaviMap.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// The battle's answers: normal speed, no lock-up situation.
int32 BattleMain_SpeedCtrl_IsHiSpeed()
{
    return 0;
}
BATTLE_FUNCTION_OVERRIDE(BattleMain_SpeedCtrl_IsHiSpeed, 0)
int32 Script2Menu_Lockup_GetMainSituation(int32, int32)
{
    return -1;
}
BATTLE_FUNCTION_OVERRIDE(Script2Menu_Lockup_GetMainSituation, 2)

using FUnionRow = FQuorPlanDatat_union_battleSt;
using FMainWork = FQuorPlanDatat_battle_mainworkSt;
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;
using FCommandRecord = FQuorPlanDatat_battle_menu_command_tempSt;
using FCommandListRow = FQuorPlanDatat_battle_menu_command_listSt;

constexpr int32 Unions = 16;
constexpr int32 Reinforcements = 4;
constexpr float FrameSeconds = 1.0f / 30.0f;
constexpr int32 FlightFrames = 12; // the line part way, its trail drawn

class FBattleNaviScene : public TNaviBenchScene<FBattleNaviScene, FPellBattleHudTest>
{
public:
    UPellBattleMenu* Battle = nullptr;
    UPellBattleNaviMap* Map = nullptr;

    FBattleNaviScene()
    {
        UPellBattleMenu::StaticClass();
        UPellBattleNaviMap::StaticClass();
        UPellBattleCommandWindow::StaticClass();
        UPellBattleSituationSignal::StaticClass();
        // The line's travel time and the colours of the union types.
        Table(TEXT("DEFINE_MENU"), TEXT("define_menu"))->SetCell(13, 1, TEXT("0.6"));
        UPellMenuData* Types = Table(TEXT("BTL_MENU_DAT"), TEXT("union_type"));
        for (int32 Row = 0; Row < 7; ++Row)
            for (int32 C = 0; C < 3; ++C)
                Types->SetCell(Row, 17 + C, FString::Printf(TEXT("0.%d"), Row + C));
        if (!SetUpKit("the battle window kit could not be set up"))
            return;
        StartCounting();
        Make();
        if (Error.empty())
        {
            SaveLine();
            Tick();
        }
        CaptureFrame();
    }
    ~FBattleNaviScene() override
    {
        if (Backend)
        {
            if (Battle)
                Menu->ReleaseBtlMenu();
            StopGame();
        }
        TearDown();
    }

    // The frame measured: from the caught moment, one frame on.
    void Tick()
    {
        RestoreLine();
        Map->Tick(FrameSeconds);
    }
    void Draw(FCanvas& Canvas) { Map->Draw(&Canvas); }

private:
    // The attack line's moment.
    struct FLine
    {
        TArray<FPellNaviMapTrailSegment> Trail;
        float Progress = 0.0f, SegmentTimer = 0.0f;
        uint32 Flags = 0;
    } Saved;
    void SaveLine()
    {
        Saved.Trail = Map->m_Trail;
        Saved.Progress = Map->m_LineProgress;
        Saved.SegmentTimer = Map->m_SegmentTimer;
        Saved.Flags = Map->m_NaviFlags;
        Map->m_Trail.reserve(Saved.Trail.size() + 1);
    }
    void RestoreLine()
    {
        Map->m_Trail = Saved.Trail;
        Map->m_LineProgress = Saved.Progress;
        Map->m_SegmentTimer = Saved.SegmentTimer;
        Map->m_NaviFlags = Saved.Flags;
    }

    static UPellMenuData* Table(const TCHAR* Package, const TCHAR* Name)
    {
        UPackage* Outer = CreatePackage(Package + Pell_CurrentLanguageSuffix());
        auto* Found = FindObject<UPellMenuData>(Outer, Name);
        return Found ? Found
                     : ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Outer, FName(Name));
    }

    void Union(int32 Row, int32 Type, int32 X, int32 Y, int32 Angle)
    {
        const int32 S = QuorPlanSheet::t_union_battle;
        Sheets.Poke<uint8>(S, Row, offsetof(FUnionRow, km_is_enable_menu), 1);
        Sheets.Poke<int16>(S, Row, offsetof(FUnionRow, km_union_type), int16(Type));
        Sheets.Poke<int32>(S, Row, offsetof(FUnionRow, km_navi_pos_x), X);
        Sheets.Poke<int32>(S, Row, offsetof(FUnionRow, km_navi_pos_y), Y);
        Sheets.Poke<int32>(S, Row, offsetof(FUnionRow, km_navi_angle), Angle);
    }

    void Make()
    {
        // The effects and the trail's texture the map loads.
        UPackage* Effects = CreatePackage(TEXT("MENU_1030_00_INTER"));
        for (const TCHAR* Name :
             {TEXT("me1v_btl_naviicon01a_v101_vfx01"), TEXT("me1v_btl_naviicon11a_v101_vfx01"),
              TEXT("me1v_btl_naviicon21a_v001_vfx01"), TEXT("me1v_btl_naviicon03a_v001_vfx02"),
              TEXT("me1v_btl_naviicon02a_v101_vfx01")})
            if (!FindObject<UVFXParticleSystem>(Effects, Name))
                ConstructObject<UVFXParticleSystem>(UVFXParticleSystem::StaticClass(), Effects, FName(Name));
        auto* Trail = FindObject<UTexture2D>(Effects, TEXT("me1v_btl_naviicon31a"));
        if (!Trail)
            Trail = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Effects,
                                                FName(TEXT("me1v_btl_naviicon31a")));
        Trail->Init(16, 16, TArray<uint8>(16 * 16 * 4, 255), false);
        Trail->UpdateResource();
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_btl_turbo_off"), FCodes().Text(u"normal").Code(PELLCODE_MessageEnd).C},
                   {TEXT("ks_btl_turbo_on"), FCodes().Text(u"fast").Code(PELLCODE_MessageEnd).C}});

        // Sixteen unions about the centre, the player's side (types 0-2) to
        // the west, the others (3-6) to the east, the farthest past the edge.
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainWork)), 1);
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), Unions);
        for (int32 U = 0; U < Unions; ++U)
        {
            const bool bPlayer = U < Unions / 2;
            const int32 Rank = U % (Unions / 2);
            Union(U, bPlayer ? Rank % 3 : 3 + Rank % 4, -3000 + 800 * Rank,
                  (bPlayer ? -1 : 1) * (1000 + 600 * Rank), 4096 * U);
        }
        // Waiting reinforcements on four sides.
        Sheets.SetRows(QuorPlanSheet::t_encount_reinforce, int32(sizeof(FReinforceRow)), Reinforcements);
        for (int32 R = 0; R < Reinforcements; ++R)
        {
            const int32 S = QuorPlanSheet::t_encount_reinforce;
            Sheets.Poke<int16>(S, R, offsetof(FReinforceRow, km_stat), 0);
            Sheets.Poke<uint16>(S, R, offsetof(FReinforceRow, km_appear_angle), uint16(16384 * R + 4096));
            Sheets.Poke<int16>(S, R, offsetof(FReinforceRow, km_turn), int16(R + 1));
            Sheets.Poke<uint8>(S, R, offsetof(FReinforceRow, km_is_friend_call), R == 0 ? 1 : 0);
        }
        // Union 0 commands against union 9; its command list bends the line.
        const int32 S = QuorPlanSheet::t_battle_menu_command_list;
        Sheets.SetRows(S, int32(sizeof(FCommandListRow)), 4);
        for (int32 Row = 0; Row < 4; ++Row)
            Sheets.Poke<int32>(S, Row, offsetof(FCommandListRow, km_union_id), -1);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_active_union_caster),
                           0);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_active_union_target),
                           9);
        Sheets.Poke<int32>(S, 0, offsetof(FCommandListRow, km_union_id), 0);
        for (int32 E = 0; E < 8; ++E)
            Sheets.Poke<int32>(S, 0, offsetof(FCommandListRow, km_record_0) + E * sizeof(FCommandRecord), -1);
        const size_t Record = offsetof(FCommandListRow, km_record_0);
        Sheets.Poke<int32>(S, 0, Record + offsetof(FCommandRecord, km_target_union), 9);
        for (int32 Line = 1; Line < 5; ++Line)
            Sheets.Poke<int32>(S, 0,
                               int32(Record + offsetof(FCommandRecord, km_option_sub_target) + 4 * Line), -1);
        Sheets.Poke<int32>(S, 0, Record + offsetof(FCommandRecord, km_option_sub_target), 9);
        Sheets.Poke<int32>(S, 0, Record + offsetof(FCommandRecord, km_option_navi_curved), 1);

        Menu->CreateBtlMenu();
        Battle = Menu->GetBtlMenu();
        if (!Battle)
        {
            Error = "the menu manager made no battle menu";
            return;
        }
        auto* Command = Create<UPellBattleCommandWindow>();
        auto* Signal = Create<UPellBattleSituationSignal>();
        Map = Create<UPellBattleNaviMap>();
        if (!Command || !Signal || !Map)
        {
            Error = "the window manager made no command window, signal or map";
            return;
        }
        Battle->Ids.CommandWindow = Command->WindowId;
        Battle->Ids.SituationSignal = Signal->WindowId;
        Battle->Ids.NaviMap = Map->WindowId;
        Map->SetUpdateEnabled(1);
        Map->OpenAndRebuild();
        Battle->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
        Command->Cursor = 0;
        for (int32 I = 0; I < FlightFrames; ++I)
            Map->Tick(FrameSeconds);

        int32 Drawn = 0;
        for (const FPellNaviMapTrailSegment& Segment : Map->m_Trail)
            Drawn += Segment.IsDrawn() ? 1 : 0;
        if (Map->m_Icons.size() != size_t(Unions))
            Error = "the map made " + std::to_string(Map->m_Icons.size()) + " icons for " +
                    std::to_string(Unions) + " unions";
        else if (Map->m_Markers.size() != size_t(Reinforcements))
            Error = "the map made " + std::to_string(Map->m_Markers.size()) + " reinforcement markers";
        else if (Map->m_LineStyle != 1 || Drawn == 0 || (Map->m_NaviFlags & PELLNAVI_ARRIVED))
            Error = "the attack line is not in flight with a drawn trail";
    }
};

FBattleNaviScene& Scene()
{
    static FBattleNaviScene S;
    return S;
}

// The map drew, and a frame from the caught moment draws the very same
// elements, which the baseline submits again.
bool IsReady(benchmark::State& State, FBattleNaviScene& S)
{
    return NaviSceneReady(State, S, !S.Elements.empty(), "the map drew no element",
                          "a frame from the caught moment drew other elements than the captured one");
}

void BM_BattleNaviMapFrame(benchmark::State& State)
{
    RunNaviBench(State, Scene(), IsReady, TimeNaviMapFrames<FBattleNaviScene>,
                 SetNaviCounters<FBattleNaviScene>);
}
BENCHMARK(BM_BattleNaviMapFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainElementLoop(benchmark::State& State)
{
    RunNaviBench(State, Scene(), IsReady, TimePlainElementLoop<FBattleNaviScene>,
                 SetNaviCounters<FBattleNaviScene>);
}
BENCHMARK(BM_PlainElementLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(argc, argv, "BM_BattleNaviMapFrame", "BM_PlainElementLoop",
                        [&](double Map, double Plain)
                        {
                            std::printf("battle navigation map, %d unions, %zu elements: map tick and draw "
                                        "%.2f us, plain element loop "
                                        "%.2f us; map / plain = %.2f\n",
                                        Unions, size_t(Scene().Elements.size()), Map, Plain, Map / Plain);
                        });
}

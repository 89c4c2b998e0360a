// The battle navigation map over the battle windows' kit: the game's scene
// 65, empty effect templates, and the work rows it reads written by hand.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSituationSignal.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellBattleNaviMap.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Core/Object/Class.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

// The kit's pause controller, once in each test program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
int32 BattleMain_SpeedCtrl_IsHiSpeed()
{
    return BattleStandIn("BattleMain_SpeedCtrl_IsHiSpeed", 0);
}
BATTLE_FUNCTION_OVERRIDE(BattleMain_SpeedCtrl_IsHiSpeed, 0)
int32 Script2Menu_Lockup_GetMainSituation(int32 A, int32 B)
{
    return BattleStandIn("Script2Menu_Lockup_GetMainSituation", -1, A, B);
}
BATTLE_FUNCTION_OVERRIDE(Script2Menu_Lockup_GetMainSituation, 2)

using FUnionRow = FQuorPlanDatat_union_battleSt;
using FMainWork = FQuorPlanDatat_battle_mainworkSt;
using FReinforceRow = FQuorPlanDatat_encount_reinforceSt;
using FCommandRecord = FQuorPlanDatat_battle_menu_command_tempSt;
using FCommandListRow = FQuorPlanDatat_battle_menu_command_listSt;

constexpr float TRAVEL = 0.6f;
constexpr float DT = 0.05f;

class PellBattleNaviMapTest : public FPellBattleHudTest
{
protected:
    void SetUp() override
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
                Types->SetCell(Row, 17 + C, FString::Printf(TEXT("%d.%d"), 0, Row + C));
        FPellBattleHudTest::SetUp();
        ASSERT_FLOAT_EQ(Menu->Resources.GetConstants().GetDefineMenuFloat(13), TRAVEL);
        UPackage* Effects = CreatePackage(TEXT("MENU_1030_00_INTER"));
        for (const TCHAR* Name :
             {TEXT("me1v_btl_naviicon01a_v101_vfx01"), TEXT("me1v_btl_naviicon11a_v101_vfx01"),
              TEXT("me1v_btl_naviicon21a_v001_vfx01"), TEXT("me1v_btl_naviicon03a_v001_vfx02"),
              TEXT("me1v_btl_naviicon02a_v101_vfx01")})
            if (!FindObject<UVFXParticleSystem>(Effects, Name))
                ConstructObject<UVFXParticleSystem>(UVFXParticleSystem::StaticClass(), Effects, FName(Name));
        if (!FindObject<UTexture2D>(Effects, TEXT("me1v_btl_naviicon31a")))
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Effects,
                                        FName(TEXT("me1v_btl_naviicon31a")));
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_btl_turbo_off"), FCodes().Text(u"normal").Code(PELLCODE_MessageEnd).C},
                   {TEXT("ks_btl_turbo_on"), FCodes().Text(u"fast").Code(PELLCODE_MessageEnd).C}});
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, int32(sizeof(FMainWork)), 1);
        // Sixteen unions, none shown; no reinforcement; command lists of nobody.
        Sheets.SetRows(QuorPlanSheet::t_union_battle, int32(sizeof(FUnionRow)), 16);
        Sheets.SetRows(QuorPlanSheet::t_encount_reinforce, int32(sizeof(FReinforceRow)), 0);
        Sheets.SetRows(QuorPlanSheet::t_battle_menu_command_list, int32(sizeof(FCommandListRow)), 4);
        for (int32 Row = 0; Row < 4; ++Row)
            Sheets.Poke<int32>(QuorPlanSheet::t_battle_menu_command_list, Row,
                               offsetof(FCommandListRow, km_union_id), -1);
        SetPair(-1, -1);
        Menu->CreateBtlMenu();
        B = Menu->GetBtlMenu();
        ASSERT_NE(B, nullptr);
        Command = Create<UPellBattleCommandWindow>();
        Signal = Create<UPellBattleSituationSignal>();
        ASSERT_TRUE(Command && Signal);
        B->Ids.CommandWindow = Command->WindowId;
        B->Ids.SituationSignal = Signal->WindowId;
    }
    void TearDown() override
    {
        Menu->ReleaseBtlMenu();
        FPellBattleHudTest::TearDown();
    }

    static UPellMenuData* Table(const TCHAR* Package, const TCHAR* Name)
    {
        UPackage* Outer = CreatePackage(Package + Pell_CurrentLanguageSuffix());
        auto* Found = FindObject<UPellMenuData>(Outer, Name);
        return Found ? Found
                     : ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Outer, FName(Name));
    }

    // The map, made by the window manager as the battle menu makes it.
    UPellBattleNaviMap* MakeMap()
    {
        Map = Create<UPellBattleNaviMap>();
        B->Ids.NaviMap = Map ? Map->WindowId : -1;
        return Map;
    }

    // Union row Row, shown on the menu (or not), of a type at a place.
    void Union(int32 Row, int32 Type, int32 X, int32 Y, int32 Angle = 0, bool bShown = true)
    {
        const int32 S = QuorPlanSheet::t_union_battle;
        Sheets.Poke<uint8>(S, Row, offsetof(FUnionRow, km_is_enable_menu), bShown ? 1 : 0);
        Sheets.Poke<int16>(S, Row, offsetof(FUnionRow, km_union_type), int16(Type));
        Sheets.Poke<int32>(S, Row, offsetof(FUnionRow, km_navi_pos_x), X);
        Sheets.Poke<int32>(S, Row, offsetof(FUnionRow, km_navi_pos_y), Y);
        Sheets.Poke<int32>(S, Row, offsetof(FUnionRow, km_navi_angle), Angle);
    }
    void SetCentre(int16 X, int16 Y)
    {
        Sheets.Poke<int16>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_all_union_center_x),
                           X);
        Sheets.Poke<int16>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_all_union_center_y),
                           Y);
    }
    void SetPair(int32 A, int32 Target)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_active_union_caster),
                           A);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainWork, km_active_union_target),
                           Target);
    }
    // A command list row of union A whose record for Target offers, at line
    // 0, a line to LineTarget in Style.
    void CommandLine(int32 Row, int32 A, int32 Target, int32 LineTarget, int32 Style)
    {
        const int32 S = QuorPlanSheet::t_battle_menu_command_list;
        Sheets.Poke<int32>(S, Row, offsetof(FCommandListRow, km_union_id), A);
        for (int32 E = 0; E < 8; ++E)
            Sheets.Poke<int32>(S, Row, offsetof(FCommandListRow, km_record_0) + E * sizeof(FCommandRecord),
                               -1);
        const size_t Record = offsetof(FCommandListRow, km_record_0);
        Sheets.Poke<int32>(S, Row, Record + offsetof(FCommandRecord, km_target_union), Target);
        for (int32 Line = 1; Line < 5; ++Line)
            Sheets.Poke<int32>(S, Row,
                               int32(Record + offsetof(FCommandRecord, km_option_sub_target) + 4 * Line), -1);
        Sheets.Poke<int32>(S, Row, Record + offsetof(FCommandRecord, km_option_sub_target), LineTarget);
        Sheets.Poke<int32>(S, Row, Record + offsetof(FCommandRecord, km_option_navi_curved), Style);
    }
    // Count rows of reinforcements, all waiting (state 0) until written.
    void Reinforcements(int32 Count)
    {
        Sheets.SetRows(QuorPlanSheet::t_encount_reinforce, int32(sizeof(FReinforceRow)), Count);
    }
    void Reinforcement(int32 Row, int16 State, uint16 Angle, int16 Turn, bool bFriend = false)
    {
        const int32 S = QuorPlanSheet::t_encount_reinforce;
        Sheets.Poke<int16>(S, Row, offsetof(FReinforceRow, km_stat), State);
        Sheets.Poke<uint16>(S, Row, offsetof(FReinforceRow, km_appear_angle), Angle);
        Sheets.Poke<int16>(S, Row, offsetof(FReinforceRow, km_turn), Turn);
        Sheets.Poke<uint8>(S, Row, offsetof(FReinforceRow, km_is_friend_call), bFriend ? 1 : 0);
    }

    // The map open and built with the update bit on.
    void OpenMap()
    {
        ASSERT_NE(MakeMap(), nullptr);
        Map->SetUpdateEnabled(1);
        Map->OpenAndRebuild();
        Map->Tick(0.0f);
    }
    const UParticleSystem* Template(int32 T) const { return Map->m_Templates[size_t(T)]; }
    FVector2D ScreenOf(const UParticleSystemComponent* Effect) const
    {
        const FVector P = GetComponentScreenPosition(*Effect);
        return {P.X, P.Y};
    }
    // An icon's place on the screen as the map works it out from its record.
    FVector2D Expected(const FPellNaviMapIcon& Icon) const
    {
        return {Map->m_OriginX + Icon.X + Map->m_MapSize / 2, Map->m_OriginY + Icon.Y + Map->m_MapSize / 2};
    }
    void ExpectAt(const UParticleSystemComponent* Effect, FVector2D Want, const char* What) const
    {
        ASSERT_NE(Effect, nullptr) << What;
        const FVector2D At = ScreenOf(Effect);
        EXPECT_NEAR(At.X, Want.X, 0.01f) << What;
        EXPECT_NEAR(At.Y, Want.Y, 0.01f) << What;
    }
    // The command input as the script opens it.
    void StartCommandInput() { B->StateFlags |= PELLBTLMENU_COMMAND_INPUT; }

    UPellBattleMenu* B = nullptr;
    UPellBattleNaviMap* Map = nullptr;
    UPellBattleCommandWindow* Command = nullptr;
    UPellBattleSituationSignal* Signal = nullptr;
    FRecordingStandIns StandIns;
};

// ---------------------------------------------------------------------------
// Icons

TEST_F(PellBattleNaviMapTest, InitLoadsTheSixTemplatesAndHidesTheRelationSignals)
{
    ASSERT_NE(MakeMap(), nullptr);
    ASSERT_EQ(Map->m_Templates.size(), 6u);
    for (int32 T = 0; T < 6; ++T)
        EXPECT_NE(Template(T), nullptr) << T;
    EXPECT_EQ(Template(0), Template(1));
    EXPECT_NE(Map->m_TrailTexture, nullptr);
    for (UParticleSystemComponent* Signal : Map->m_RelationSignals)
    {
        ASSERT_NE(Signal, nullptr);
        EXPECT_FALSE(Signal->bDisp);
        EXPECT_TRUE(IsOnEffectActor(Signal));
        EXPECT_TRUE(Signal->HasAnyFlags(RF_Transient));
        EXPECT_TRUE(Signal->VFXFlags & PELLNAVI_WINDOW_EFFECT_FLAG);
        EXPECT_EQ(Signal->Template, Template(PELLNAVI_T_ATTACK_SIGNAL));
    }
    // Colours of rows 0 and 3 (the table holds 0.r, 0.r+1, 0.r+2).
    EXPECT_FLOAT_EQ(Map->m_RelationSignals[0]->ComponentColour.R, 0.0f);
    EXPECT_FLOAT_EQ(Map->m_RelationSignals[1]->ComponentColour.R, 0.3f);
    EXPECT_FLOAT_EQ(Map->m_RelationSignals[1]->ComponentColour.B, 0.5f);
    EXPECT_FLOAT_EQ(Map->m_RelationSignals[1]->ComponentColour.A, 1.0f);
    EXPECT_FALSE(Map->IsUpdateEnabled()) << "the update bit starts clear";
}

// The map shows 9000 world units around the centre point: a union up to 4500
// away on an axis is inside with the normal icon; farther it sticks to the
// edge with the outside icon, and it gets its own icon back on return.
TEST_F(PellBattleNaviMapTest, UnionsPastTheEdgeStickToItAndComeBack)
{
    SetCentre(1000, -2000);
    struct FCase
    {
        int32 DX, DY; // world units from the centre point
        bool bInside;
        float X, Y; // map units from the centre (90 = the edge of 180)
    };
    // Map x follows world y, map y the negative world x.
    const FCase Cases[] = {
        {0, 0, true, 0.0f, 0.0f},           {4500, 0, true, 0.0f, -90.0f},
        {-4500, 4500, true, 90.0f, 90.0f},  {4600, 0, false, 0.0f, -90.0f},
        {0, -4600, false, -90.0f, 0.0f},    {9000, 9000, false, 90.0f, -90.0f},
        {2250, -900, true, -18.0f, -45.0f},
    };
    for (size_t I = 0; I < std::size(Cases); ++I)
        Union(int32(I), 0, 1000 + Cases[I].DX, -2000 + Cases[I].DY);
    OpenMap();
    ASSERT_EQ(Map->m_MapSize, 180.0f) << "widget 4 of scene 65";
    ASSERT_EQ(Map->m_Icons.size(), std::size(Cases));
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        SCOPED_TRACE(I);
        const FPellNaviMapIcon& Icon = Map->m_Icons[I];
        EXPECT_NEAR(Icon.X, Cases[I].X, 0.01f);
        EXPECT_NEAR(Icon.Y, Cases[I].Y, 0.01f);
        EXPECT_EQ((Icon.LookFlags & 1u) != 0, Cases[I].bInside);
        ASSERT_NE(Icon.Effect, nullptr);
        EXPECT_EQ(Icon.Effect->Template,
                  Template(Cases[I].bInside ? PELLNAVI_T_ICON : PELLNAVI_T_ICON_OUTSIDE));
        ExpectAt(Icon.Effect, Expected(Icon), "placed at its map point");
    }
    // The far union comes in, a near one goes out.
    Union(3, 0, 1000 + 100, -2000);
    Union(0, 0, 1000 - 5000, -2000);
    Map->Tick(DT);
    EXPECT_EQ(Map->m_Icons[3].Effect->Template, Template(PELLNAVI_T_ICON));
    EXPECT_NEAR(Map->m_Icons[3].Y, -2.0f, 0.01f);
    EXPECT_EQ(Map->m_Icons[0].Effect->Template, Template(PELLNAVI_T_ICON_OUTSIDE));
    EXPECT_NEAR(Map->m_Icons[0].Y, 90.0f, 0.01f);
    ExpectAt(Map->m_Icons[0].Effect, Expected(Map->m_Icons[0]), "on the edge");
    // A look swap keeps the colour and the shown bit.
    UParticleSystemComponent* Outside = Map->m_Icons[0].Effect;
    Outside->SetVFXColor(0.2f, 0.4f, 0.6f, 1.0f);
    Outside->SetDisp2(false, true);
    Union(0, 0, 1000, -2000);
    Map->Tick(DT);
    const UParticleSystemComponent* Back = Map->m_Icons[0].Effect;
    EXPECT_EQ(Back->Template, Template(PELLNAVI_T_ICON));
    EXPECT_FLOAT_EQ(Back->ComponentColour.G, 0.4f);
    EXPECT_FALSE(Back->bDisp);
}

TEST_F(PellBattleNaviMapTest, TheIconTurnsByItsAngleAndOnlyShownUnionsGetOne)
{
    Union(0, 0, 0, 0, 16384);
    Union(1, 3, 100, 0, 0, false);
    Union(2, 3, 200, 0, -32768);
    OpenMap();
    ASSERT_EQ(Map->m_Icons.size(), 2u);
    EXPECT_EQ(Map->m_Icons[0].Union, 0);
    EXPECT_EQ(Map->m_Icons[1].Union, 2);
    EXPECT_FLOAT_EQ(Map->m_Icons[0].Angle, 16384.0f);
    // (angle + 32768) / 65536 turns: 270 and 0 degrees, the screen's roll.
    EXPECT_NEAR(float(Map->m_Icons[0].Effect->Rotation.Roll), 49152.0f, 1.0f);
    EXPECT_NEAR(float(Map->m_Icons[1].Effect->Rotation.Roll), 0.0f, 1.0f);
}

// A shown icon is drawn, in its type's colour: the render data made from its
// emitter is visible and carries the icon's tint.
TEST_F(PellBattleNaviMapTest, ShownIconsAreDrawnInTheirTypeColours)
{
    auto* System = FindObject<UVFXParticleSystem>(CreatePackage(TEXT("MENU_1030_00_INTER")),
                                                  TEXT("me1v_btl_naviicon01a_v101_vfx01"));
    ASSERT_NE(System, nullptr);
    auto* Emitter = ConstructObject<UVFXParticleSpriteEmitter>(UVFXParticleSpriteEmitter::StaticClass(), System);
    auto* Level = ConstructObject<UParticleLODLevel>(UParticleLODLevel::StaticClass(), Emitter);
    Level->RequiredModule =
        ConstructObject<UVFXParticleModuleRequired>(UVFXParticleModuleRequired::StaticClass(), Emitter);
    Emitter->LODLevels.push_back(Level);
    System->Emitters = {Emitter};
    Union(0, 4, 0, 0);
    OpenMap();
    ASSERT_EQ(Map->m_Icons.size(), 1u);
    UParticleSystemComponent* Icon = Map->m_Icons[0].Effect;
    ASSERT_TRUE(Icon && !Icon->EmitterInstances.empty() && Icon->EmitterInstances[0]);
    const FDynamicVFXSubUVEmitterData Data(Icon->EmitterInstances[0], 0, 0, nullptr);
    System->Emitters.clear();
    EXPECT_TRUE(Data.Flags & VFXRF_Visible) << "shown, so drawn";
    // Row 4 of the union-type colours: (0.4, 0.5, 0.6).
    EXPECT_FLOAT_EQ(Data.ComponentTint.R, 0.4f);
    EXPECT_FLOAT_EQ(Data.ComponentTint.G, 0.5f);
    EXPECT_FLOAT_EQ(Data.ComponentTint.B, 0.6f);
}

// With the update bit clear (as made), positions are not taken: the icons
// Rebuild makes stay off screen at (-100, -100) and do not follow; in the
// command and confirm situations only the forced placements move them.
TEST_F(PellBattleNaviMapTest, TheUpdateBitGatesEveryPlacement)
{
    Union(0, 0, 500, 500);
    ASSERT_NE(MakeMap(), nullptr);
    Map->OpenAndRebuild();
    Map->Tick(DT);
    ASSERT_EQ(Map->m_Icons.size(), 1u);
    ExpectAt(Map->m_Icons[0].Effect, FVector2D(-100.0f, -100.0f), "not placed without the bit");
    EXPECT_EQ(Map->m_Icons[0].X, 0.0f);

    Map->SetUpdateEnabled(2); // bit 0 only
    Map->Tick(DT);
    EXPECT_EQ(Map->m_Icons[0].X, 0.0f);
    Map->SetUpdateEnabled(1);
    Map->Tick(DT);
    EXPECT_NEAR(Map->m_Icons[0].X, 10.0f, 0.01f);
    EXPECT_NEAR(Map->m_Icons[0].Y, -10.0f, 0.01f);
    ExpectAt(Map->m_Icons[0].Effect, Expected(Map->m_Icons[0]), "placed once the bit is set");

    for (int32 Situation : {8, 10})
    {
        Map->SetSituation(Situation);
        Map->SetIconPosition(0, 0.0f, 0.0f, 0.0f, false);
        EXPECT_NEAR(Map->m_Icons[0].X, 10.0f, 0.01f) << Situation << ": held";
    }
    Map->SetIconPosition(0, 0.0f, 0.0f, 0.0f, true);
    EXPECT_NEAR(Map->m_Icons[0].X, 0.0f, 0.01f) << "forced";
    Map->SetSituation(5);
    Map->SetIconPosition(0, 450.0f, 0.0f, 0.0f, false);
    EXPECT_NEAR(Map->m_Icons[0].Y, -9.0f, 0.01f) << "other situations follow";
    Map->SetUpdateEnabled(0);
    Map->SetIconPosition(0, 0.0f, 0.0f, 0.0f, true);
    EXPECT_NEAR(Map->m_Icons[0].Y, -9.0f, 0.01f) << "cleared again: even forced placements stop";
}

TEST_F(PellBattleNaviMapTest, SituationEightDrawsInPlaceOthersFiftyHigher)
{
    ASSERT_NE(MakeMap(), nullptr);
    for (auto [Situation, Offset] : {std::pair{8, 0.0f}, std::pair{5, -50.0f}, std::pair{10, -50.0f}})
    {
        Map->SetSituation(Situation);
        EXPECT_EQ(Map->m_Situation, Situation);
        EXPECT_EQ(Map->DrawOffsetX, 0.0f);
        EXPECT_EQ(Map->DrawOffsetY, Offset) << Situation;
    }
}

// ---------------------------------------------------------------------------
// Sides: attack signals and lock-up highlights

// Types 0, 1 and 2 are the player's side, every other type the enemy's: the
// commanding union gets an attack signal only on the player's side, the
// targeted one only on the enemy's, and a signal goes when its union stops
// being commanded or targeted.
TEST_F(PellBattleNaviMapTest, AttackSignalsFollowTheCommandPairBySide)
{
    for (int32 Type = 0; Type <= 6; ++Type)
        Union(Type, Type, 100 * Type, 0);
    OpenMap();
    ASSERT_EQ(Map->m_Icons.size(), 7u);
    for (int32 Type = 0; Type <= 6; ++Type)
        EXPECT_EQ(Map->m_Icons[size_t(Type)].Side, Type <= 2 ? 0 : 1) << Type;

    struct FCase
    {
        int32 A, Target;
        std::vector<int32> Signalled;
    };
    const FCase Cases[] = {
        {1, 4, {1, 4}}, // player commands, enemy targeted
        {2, 0, {2}},    // a player union targeted: no signal for it
        {5, 3, {3}},    // an enemy commanding: none for it
        {-1, -1, {}},   // nobody
        {0, 6, {0, 6}},
    };
    for (const FCase& C : Cases)
    {
        SetPair(C.A, C.Target);
        Map->Tick(DT);
        for (const FPellNaviMapIcon& Icon : Map->m_Icons)
        {
            const bool bWant =
                std::find(C.Signalled.begin(), C.Signalled.end(), Icon.Union) != C.Signalled.end();
            EXPECT_EQ(Icon.AttackSignal != nullptr, bWant)
                << "pair " << C.A << "," << C.Target << " union " << Icon.Union;
            if (Icon.AttackSignal)
            {
                EXPECT_EQ(Icon.AttackSignal->Template, Template(PELLNAVI_T_ATTACK_SIGNAL));
                ExpectAt(Icon.AttackSignal, Expected(Icon), "on its icon");
                // Row 0's colour on the player's side, row 3's on the enemy's.
                EXPECT_FLOAT_EQ(Icon.AttackSignal->ComponentColour.R, Icon.Side ? 0.3f : 0.0f);
            }
        }
    }
}

// A player/enemy pair whose main lock-up situation has big-signal kind 0
// lights both icons; kind 1 or no situation does not, and a pair that is no
// longer locked goes back to the normal icon at the next rebuild.
TEST_F(PellBattleNaviMapTest, LockUpHighlightsLightPairsOfBigKindZero)
{
    Union(0, 0, 0, 0);
    Union(1, 1, 0, 100);
    Union(2, 3, 0, 200);
    Union(3, 4, 0, 300);
    Sheets.SetRows(QuorPlanSheet::battle_lockup, 8, 3);
    Sheets.Poke<uint8>(QuorPlanSheet::battle_lockup, 1, 3, 0);
    Sheets.Poke<uint8>(QuorPlanSheet::battle_lockup, 2, 3, 1);
    int32 Locked = 1;
    StandIns.On("Script2Menu_Lockup_GetMainSituation",
                [&Locked](int32 A, int32 B)
                {
                    if (A == 0 && B == 3)
                        return Locked;
                    return A == 1 && B == 2 ? 2 : -1;
                });
    OpenMap();
    const auto Lit = [this](size_t I) { return (Map->m_Icons[I].HighlightFlags & 1u) != 0; };
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1)) << "its pair's kind is 1";
    EXPECT_FALSE(Lit(2));
    EXPECT_TRUE(Lit(3));
    EXPECT_EQ(Map->m_Icons[0].Effect->Template, Template(PELLNAVI_T_ICON_HIGHLIGHT));
    EXPECT_EQ(Map->m_Icons[3].Effect->Template, Template(PELLNAVI_T_ICON_HIGHLIGHT));
    EXPECT_EQ(Map->m_Icons[1].Effect->Template, Template(PELLNAVI_T_ICON));
    // Only player-enemy pairs are asked, each once.
    for (const FStandInCall& Call : StandIns.CallsOf("Script2Menu_Lockup_GetMainSituation"))
        EXPECT_TRUE(Call.Args[0] <= 1 && Call.Args[1] >= 2) << Call.Args[0] << "," << Call.Args[1];
    EXPECT_EQ(StandIns.CountOf("Script2Menu_Lockup_GetMainSituation"), 4);

    UParticleSystemComponent* Kept = Map->m_Icons[1].Effect;
    Locked = -1;
    Map->UpdateLockupHighlights();
    EXPECT_FALSE(Lit(0));
    EXPECT_EQ(Map->m_Icons[0].Effect->Template, Template(PELLNAVI_T_ICON));
    EXPECT_EQ(Map->m_Icons[1].Effect, Kept) << "an unchanged icon keeps its effect";
}

// ---------------------------------------------------------------------------
// Reinforcements

// A waiting reinforcement (state 0) gets a marker on the frame in the
// direction it comes from, hidden on the tick it is made and shown from the
// next; a row of another state gets none. The marker blinks faster as its
// count falls (time scale 8 / (count + 1)).
TEST_F(PellBattleNaviMapTest, WaitingReinforcementsGetMarkersOnTheFrame)
{
    struct FCase
    {
        int16 State;
        uint16 Angle;
        int16 Turn;
        float X, Y; // from the frame's centre (100 = its edge)
        float Rate;
    };
    const FCase Cases[] = {
        {0, 0, 1, 0.0f, -100.0f, 4.0f},      // straight up
        {0, 16384, 3, 100.0f, 0.0f, 2.0f},   // a quarter turn: right
        {0, 8192, 0, 100.0f, -100.0f, 8.0f}, // an eighth: the corner
        {1, 0, 1, 0.0f, 0.0f, 0.0f},         // arrived: no marker
        {0, 49152, -1, -100.0f, 0.0f, 8.0f}, // a count of 0 blinks fastest
        {-1, 0, 1, 0.0f, 0.0f, 0.0f},
    };
    Reinforcements(int32(std::size(Cases)));
    for (size_t I = 0; I < std::size(Cases); ++I)
        Reinforcement(int32(I), Cases[I].State, Cases[I].Angle, Cases[I].Turn, I == 1);
    OpenMap();
    ASSERT_EQ(Map->m_FrameSize, 200.0f) << "widget 0 of scene 65";
    ASSERT_EQ(Map->m_Markers.size(), 4u);
    for (const FPellNaviMapIcon& Marker : Map->m_Markers)
    {
        const FCase& C = Cases[size_t(Marker.Union)];
        SCOPED_TRACE(Marker.Union);
        ASSERT_EQ(C.State, 0);
        EXPECT_NEAR(Marker.X, C.X, 0.01f);
        EXPECT_NEAR(Marker.Y, C.Y, 0.01f);
        EXPECT_EQ(Marker.MarkerCount, C.Turn + 1);
        ASSERT_NE(Marker.Effect, nullptr);
        EXPECT_EQ(Marker.Effect->Template, Template(PELLNAVI_T_REINFORCEMENT));
        EXPECT_FLOAT_EQ(Marker.Effect->EffectRate, C.Rate);
        EXPECT_FALSE(Marker.Effect->bDisp) << "hidden on its first tick";
        ExpectAt(Marker.Effect, FVector2D(Map->X + C.X + 100.0f, Map->Y + C.Y + 100.0f), "on the frame");
    }
    // Row 1 calls a friend: the player's colour.
    EXPECT_FLOAT_EQ(Map->m_Markers[1].Effect->ComponentColour.R, 0.0f);
    EXPECT_FLOAT_EQ(Map->m_Markers[0].Effect->ComponentColour.R, 0.3f);
    Reinforcement(0, 0, 0, 4);
    Map->Tick(DT);
    ASSERT_EQ(Map->m_Markers.size(), 4u) << "no second marker for a row";
    for (const FPellNaviMapIcon& Marker : Map->m_Markers)
        EXPECT_TRUE(Marker.Effect->bDisp) << Marker.Union;
    EXPECT_EQ(Map->m_Markers[0].MarkerCount, 5);
    EXPECT_FLOAT_EQ(Map->m_Markers[0].Effect->EffectRate, 1.6f);
}

// ---------------------------------------------------------------------------
// Speed key signal and history

// The key signal names the speed the key switches to: "ks_btl_turbo_off"
// while the battle runs fast, taken from the battle at Init.
TEST_F(PellBattleNaviMapTest, TheKeySignalShowsTheOtherSpeed)
{
    for (int32 bFast : {0, 1})
    {
        StandIns.Fixed("BattleMain_SpeedCtrl_IsHiSpeed", bFast);
        UPellBattleNaviMap* Made = MakeMap();
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->IsHiSpeed(), bFast == 1);
        EXPECT_EQ(Made->GetKeySignalText(),
                  (bFast ? FCodes().Text(u"normal") : FCodes().Text(u"fast")).Code(PELLCODE_MessageEnd).C);
        Made->ToggleHiSpeed();
        EXPECT_EQ(Made->IsHiSpeed(), bFast == 0);
        EXPECT_EQ(Made->GetKeySignalText(),
                  (bFast ? FCodes().Text(u"fast") : FCodes().Text(u"normal")).Code(PELLCODE_MessageEnd).C);
        Made->Close();
        Made->Tick(0.0f);
    }
}

TEST_F(PellBattleNaviMapTest, TheHistoryGrowsAndShrinksTogetherAndRebuildEmptiesIt)
{
    ASSERT_NE(MakeMap(), nullptr);
    Map->PopTargetHistory();
    EXPECT_TRUE(Map->m_HistoryActors.empty()) << "nothing to take back";
    Map->m_LineActor = 1;
    Map->m_LineTarget = 4;
    Map->m_LineStyle = 1;
    Map->PushTargetHistory();
    Map->m_LineActor = 2;
    Map->m_LineTarget = -1;
    Map->m_LineStyle = -1;
    Map->PushTargetHistory();
    EXPECT_EQ(Map->m_HistoryActors, (TArray<int32>{1, 2}));
    EXPECT_EQ(Map->m_HistoryTargets, (TArray<int32>{4, -1}));
    EXPECT_EQ(Map->m_HistoryStyles, (TArray<int32>{1, -1}));
    Map->PopTargetHistory();
    EXPECT_EQ(Map->m_HistoryActors, (TArray<int32>{1}));
    EXPECT_EQ(Map->m_HistoryStyles, (TArray<int32>{1}));
    Map->Rebuild();
    EXPECT_TRUE(Map->m_HistoryActors.empty() && Map->m_HistoryTargets.empty() &&
                Map->m_HistoryStyles.empty());
    EXPECT_EQ(Map->m_LineActor, -1);
}

// ---------------------------------------------------------------------------
// The attack line

class PellBattleNaviMapLineTest : public PellBattleNaviMapTest
{
protected:
    // Player union 0 at map (-45, 0), enemy union 1 at map (45, 0), union 0
    // commanding and targeting 1, the line at the command cursor of Style.
    void Line(int32 Style)
    {
        Union(0, 0, 0, -2250);
        Union(1, 3, 0, 2250);
        SetPair(0, 1);
        CommandLine(0, 0, 1, 1, Style);
        OpenMap();
        StartCommandInput();
        Command->Cursor = 0;
    }
};

// The head leaves the actor and reaches the target in the travel time: on
// the straight line for style 0, on the quadratic Bézier through the bend
// point for style 1 (off to the side away from the centre); then the line
// holds and its trail fades out.
TEST_F(PellBattleNaviMapLineTest, TheHeadTravelsStraightOrOnTheBezierInTheTravelTime)
{
    for (int32 Style : {0, 1})
    {
        SCOPED_TRACE(Style);
        Line(Style);
        Map->Tick(DT);
        EXPECT_EQ(Map->m_LineActor, 0);
        EXPECT_EQ(Map->m_LineTarget, 1);
        EXPECT_EQ(Map->m_LineStyle, Style);
        EXPECT_NEAR(Map->m_LineStart.X, -45.0f, 0.01f);
        EXPECT_NEAR(Map->m_LineEnd.X, 45.0f, 0.01f);
        if (Style == 0)
            EXPECT_NEAR(Map->m_LineControl.Y, 0.0f, 0.01f);
        else
            EXPECT_NEAR(std::abs(Map->m_LineControl.Y), 45.0f, 0.01f) << "bent by half the line's length";
        // Half way: t = 0.5.
        while (Map->m_LineProgress + DT <= TRAVEL / 2 + 1e-4f)
            Map->Tick(DT);
        const FVector Head = Map->m_Trail.front().Position;
        EXPECT_NEAR(Head.X, 0.0f, 0.01f);
        EXPECT_NEAR(Head.Y, Style == 0 ? 0.0f : Map->m_LineControl.Y / 2, 0.01f);
        EXPECT_FALSE(Map->m_NaviFlags & PELLNAVI_ARRIVED);
        for (int32 I = 0; I < 20 && !(Map->m_NaviFlags & PELLNAVI_ARRIVED); ++I)
            Map->Tick(DT);
        ASSERT_TRUE(Map->m_NaviFlags & PELLNAVI_ARRIVED);
        EXPECT_NEAR(Map->m_Trail.front().Position.X, 45.0f, 0.01f) << "the head ends on the target";
        EXPECT_FLOAT_EQ(Map->m_LineProgress, TRAVEL);
        // Held while the trail fades; once it is gone the head leaves the
        // actor again.
        int32 Held = 0;
        for (; Held < 20 && (Map->m_NaviFlags & PELLNAVI_ARRIVED); ++Held)
            Map->Tick(DT);
        EXPECT_EQ(Held, 10) << "the newest segment goes half a second after the arrival";
        ASSERT_EQ(Map->m_Trail.size(), 2u);
        EXPECT_NEAR(Map->m_Trail.back().Position.X, -45.0f, 0.01f);
        Map->Close();
        Map->Tick(0.0f);
    }
}

// Segments are inserted at the front, marked drawn every 0.1 s, fade by
// twice their age and go at 0.5 s; their corners are the 16-unit square
// turned to the line's heading.
TEST_F(PellBattleNaviMapLineTest, TrailSegmentsFadeAndGoAtHalfASecond)
{
    Line(0);
    for (int32 I = 0; I < 8; ++I)
        Map->Tick(DT);
    ASSERT_GE(Map->m_Trail.size(), 8u);
    int32 Drawn = 0;
    for (size_t I = 0; I + 1 < Map->m_Trail.size(); ++I)
    {
        const FPellNaviMapTrailSegment& S = Map->m_Trail[I];
        EXPECT_GE(S.Position.X, Map->m_Trail[I + 1].Position.X) << "newest first";
        EXPECT_NEAR(S.Alpha, 1.0f - 2.0f * S.Age, 1e-4f);
        EXPECT_LE(S.Age, PELLNAVI_SEGMENT_LIFE);
        Drawn += S.IsDrawn() ? 1 : 0;
    }
    EXPECT_EQ(Drawn, 4) << "every other tick: one each 0.1 s";
    // Heading right (+x): a quarter turn; the square's corners around the head.
    const FPellNaviMapTrailSegment& Head = Map->m_Trail.front();
    EXPECT_NEAR(std::abs(Head.Heading), 16384, 2);
    const float CX = Map->m_OriginX + 90.0f + Head.Position.X, CY = Map->m_OriginY + 90.0f + Head.Position.Y;
    for (const FVector& Corner : Head.Corners)
    {
        EXPECT_NEAR(std::abs(Corner.X - CX), 8.0f, 0.01f);
        EXPECT_NEAR(std::abs(Corner.Y - CY), 8.0f, 0.01f);
    }
}

// Ticks of no time (a pause) or of tiny time cannot grow the trail: a pause
// adds no segment and leaves the head where it was; with fine ticks the
// trail stays bounded yet keeps every segment that is drawn, and the head
// still arrives in the travel time.
TEST_F(PellBattleNaviMapLineTest, TheTrailStaysBoundedWhateverTheTicks)
{
    Line(0);
    Map->Tick(DT);
    Map->Tick(DT);
    const size_t Before = Map->m_Trail.size();
    const FVector Head = Map->m_Trail.front().Position;
    for (int32 I = 0; I < 2000; ++I)
        Map->Tick(0.0f);
    EXPECT_EQ(Map->m_Trail.size(), Before) << "a paused tick adds nothing";
    EXPECT_FLOAT_EQ(Map->m_Trail.front().Position.X, Head.X);
    Map->Tick(DT);
    EXPECT_GT(Map->m_Trail.front().Position.X, Head.X) << "the head moves on after the pause";

    Map->Close();
    Map->Tick(0.0f);
    Line(0);
    constexpr float FINE = 0.001f;
    for (int32 I = 0; I < 350; ++I)
        Map->Tick(FINE);
    EXPECT_LE(Map->m_Trail.size(), PELLNAVI_TRAIL_MAX);
    int32 Drawn = 0;
    for (const FPellNaviMapTrailSegment& S : Map->m_Trail)
        Drawn += S.IsDrawn() ? 1 : 0;
    EXPECT_EQ(Drawn, 3) << "one each 0.1 s, none lost to the bound";
    int32 Ticks = 0;
    for (; Ticks < 1000 && !(Map->m_NaviFlags & PELLNAVI_ARRIVED); ++Ticks)
        Map->Tick(FINE);
    EXPECT_NEAR(350 + Ticks, TRAVEL / FINE, 2.0f);
    EXPECT_NEAR(Map->m_Trail.front().Position.X, 45.0f, 0.01f);
    EXPECT_LE(Map->m_Trail.size(), PELLNAVI_TRAIL_MAX);
}

// No line without the main menu's flag, without a command list match, or
// to the actor itself; a new pair starts the line afresh.
TEST_F(PellBattleNaviMapLineTest, ALineNeedsTheMenuAMatchAndTwoUnions)
{
    Line(0);
    B->StateFlags &= ~PELLBTLMENU_COMMAND_INPUT;
    Map->Tick(DT);
    EXPECT_EQ(Map->m_LineStyle, -1);
    EXPECT_TRUE(Map->m_Trail.empty());
    StartCommandInput();
    Command->Cursor = 1; // line 1 offers no target
    Map->Tick(DT);
    EXPECT_EQ(Map->m_LineTarget, -1);
    EXPECT_EQ(Map->m_LineStyle, -1);
    Command->Cursor = 0;
    CommandLine(0, 0, 1, 0, 0); // to itself
    Map->Tick(DT);
    EXPECT_EQ(Map->m_LineStyle, -1);
    CommandLine(0, 0, 1, 1, 0);
    Map->Tick(DT);
    Map->Tick(DT);
    EXPECT_EQ(Map->m_LineStyle, 0);
    EXPECT_EQ(Map->m_Trail.size(), 3u);
    for (UParticleSystemComponent* Signal : Map->m_RelationSignals)
        EXPECT_FALSE(Signal->bDisp) << "relation signals only in the replay";
}

// In the confirmation (situation 10) the decided lines replay one after the
// other in their order and loop; the relation signals mark the replayed
// actor and target. With no history there is no line and no signal.
TEST_F(PellBattleNaviMapLineTest, TheConfirmationReplaysTheDecidedLinesInOrderAndLoops)
{
    Union(0, 0, 0, -2250);
    Union(1, 3, 0, 2250);
    Union(2, 1, 2250, 0);
    OpenMap();
    StartCommandInput();
    Map->SetSituation(10);
    for (int32 I = 0; I < 10; ++I)
        Map->Tick(DT);
    EXPECT_EQ(Map->m_LineStyle, -1);
    EXPECT_FALSE(Map->m_RelationSignals[0]->bDisp);
    EXPECT_FALSE(Map->m_RelationSignals[1]->bDisp);

    Map->m_HistoryActors = {0, 2};
    Map->m_HistoryTargets = {1, 1};
    Map->m_HistoryStyles = {0, 1};
    Map->SetSituation(10);
    std::vector<int32> Actors;
    for (int32 I = 0; I < 200 && Actors.size() < 5; ++I)
    {
        Map->Tick(DT);
        if (Actors.empty() || Actors.back() != Map->m_LineActor)
            Actors.push_back(Map->m_LineActor);
        if (Map->m_LineActor >= 0)
        {
            EXPECT_TRUE(Map->m_RelationSignals[0]->bDisp);
            EXPECT_TRUE(Map->m_RelationSignals[1]->bDisp);
        }
    }
    EXPECT_EQ(Actors, (std::vector<int32>{0, 2, 0, 2, 0}));
    ExpectAt(Map->m_RelationSignals[1], Expected(*Map->FindIcon(1)), "on the target");
}

// ---------------------------------------------------------------------------
// Drawing and removal

// The trail is drawn as two triangles a drawn segment in the trail texture,
// its alpha the window's times the segment's; every effect takes the
// window's alpha.
TEST_F(PellBattleNaviMapLineTest, DrawPutsTheTrailOnTheCanvasAndTheWindowAlphaOnTheEffects)
{
    Line(0);
    ASSERT_TRUE(Map->m_TrailTexture->Init(4, 4, TArray<uint8>(4 * 4 * 4, 255), false));
    Map->m_TrailTexture->UpdateResource();
    for (int32 I = 0; I < 6; ++I)
        Map->Tick(DT);
    Map->SetState(PELLWINDOW_OPEN);
    Map->Color = FLinearColor(1.0f, 1.0f, 1.0f, 0.5f);
    FCanvas Canvas(&Target);
    Map->Draw(&Canvas);
    int32 Triangles = 0;
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
        if (Batch.Texture == Map->m_TrailTexture->Resource)
            Triangles += int32(Batch.Indices.size() / 3);
    int32 Drawn = 0;
    for (const FPellNaviMapTrailSegment& S : Map->m_Trail)
        Drawn += S.IsDrawn() ? 1 : 0;
    ASSERT_GT(Drawn, 0);
    EXPECT_EQ(Triangles, 2 * Drawn);
    for (const FPellNaviMapIcon& Icon : Map->m_Icons)
        EXPECT_FLOAT_EQ(Icon.Effect->ComponentColour.A, 0.5f);
    EXPECT_FLOAT_EQ(Map->m_RelationSignals[0]->ComponentColour.A, 0.5f);
    Canvas.TakeDrawCommand();
}

// Closed, the map lets go of every effect it made and of its scene.
TEST_F(PellBattleNaviMapTest, ClosingReleasesEveryEffect)
{
    Union(0, 0, 0, 0);
    Union(1, 3, 0, 500);
    Reinforcements(1);
    Reinforcement(0, 0, 0, 1);
    SetPair(0, 1);
    OpenMap();
    Map->Tick(DT);
    TArray<UParticleSystemComponent*> Made = {Map->m_RelationSignals[0], Map->m_RelationSignals[1]};
    for (const TArray<FPellNaviMapIcon>* List : {&Map->m_Icons, &Map->m_Markers})
        for (const FPellNaviMapIcon& Icon : *List)
            for (UParticleSystemComponent* Effect : {Icon.Effect, Icon.AttackSignal})
                if (Effect)
                    Made.push_back(Effect);
    ASSERT_EQ(Made.size(), 2u + 2u + 2u + 1u);
    const auto Attached = [this](UParticleSystemComponent* Effect)
    {
        const TArray<UActorComponent*>& List = EffectActor()->GetComponents();
        return std::find(List.begin(), List.end(), Effect) != List.end();
    };
    for (UParticleSystemComponent* Effect : Made)
        EXPECT_TRUE(Attached(Effect));
    Map->Close();
    for (int32 I = 0; I < 60 && Map->GetState() != PELLWINDOW_CLOSED; ++I)
        Map->Tick(DT);
    Map->Tick(DT);
    ASSERT_EQ(Map->GetState(), PELLWINDOW_CLOSED);
    EXPECT_TRUE(Map->m_Icons.empty());
    EXPECT_TRUE(Map->m_Markers.empty());
    EXPECT_EQ(Map->m_RelationSignals[0], nullptr);
    EXPECT_EQ(Map->UIScene, nullptr);
    for (UParticleSystemComponent* Effect : Made)
        EXPECT_FALSE(Attached(Effect));
}

// The status display's column 47 switches a union's marker.
TEST_F(PellBattleNaviMapTest, UnionMarkersAreSwitchedPerUnion)
{
    ASSERT_NE(MakeMap(), nullptr);
    EXPECT_TRUE(Map->IsUnionMarkerVisible(3));
    Map->SetUnionMarkerVisible(3, false);
    Map->SetUnionMarkerVisible(3, false);
    EXPECT_FALSE(Map->IsUnionMarkerVisible(3));
    EXPECT_TRUE(Map->IsUnionMarkerVisible(4));
    Map->SetUnionMarkerVisible(3, true);
    EXPECT_TRUE(Map->IsUnionMarkerVisible(3));
}
} // namespace

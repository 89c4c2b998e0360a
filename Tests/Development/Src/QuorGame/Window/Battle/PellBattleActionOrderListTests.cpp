/*
 * Checks the on-screen list of coming battle actions, from the rows of the action table to entries
 * that slide in, play effects, change their names, leave and pass their targets to the union
 * lists. SetActionRows has to come before CreatePanels, which builds the entries; after that,
 * UpdateActionRow changes the table alone, UpdateFromActionList takes the change over, and
 * TickWindow lets time act on it. A test row gives caster, action id, position, effect bits and
 * targets, with position 1 as the head of the list. Menu, world, canvas and sheets come from the
 * base fixture.
 */
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleOrderChainTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// One frame at 30 frames a second.
constexpr float Dt = 1.0f / 30.0f;

class PellBattleActionOrderListTest : public FPellBattleOrderChainTest
{
protected:
    UPellBattleActionOrderList* Open(const std::vector<FTestActionRow>& Rows)
    {
        // The rows go in first, as the entries are built from them in CreatePanels. OpenNow
        // already lets effects start, so tests that need an untouched entry do not use this
        // helper.
        SetActionRows(Rows);
        auto* List = Create<UPellBattleActionOrderList>();
        List->CreatePanels();
        OpenNow(List);
        return List;
    }
    // The template index an effect was made from, -1 for none.
    static int32 TemplateOf(const UPellBattleActionOrderList* List, const UParticleSystemComponent* Effect)
    {
        if (!Effect)
            return -1;
        // The first match wins: places 9 and 10 share one template, so an effect made from either
        // is reported as 9.
        for (int32 I = 0; I < PELLACTORD_EFFECT_TEMPLATES; ++I)
            if (Effect->Template == List->m_EffectTemplates[size_t(I)])
                return I;
        // An effect whose template is not in the list differs from no effect, so a test that
        // expects -1 fails on it.
        return -2;
    }
};

TEST_F(PellBattleActionOrderListTest, InitLoadsTheSceneTheTemplatesAndTheUnionTypeColours)
{
    // The table has to exist before the list is created, because the colours are read then. Its
    // package name carries the suffix of the current language.
    UPellMenuData* Table = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("BTL_MENU_DAT") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("union_type")));
    // Each cell holds a number that tells its row and column apart: row 3 gives 38, 39, 40 and 41
    // for columns 8 to 11.
    for (int32 Row = 0; Row < 7; ++Row)
        for (int32 Column = 8; Column <= 11; ++Column)
            Table->SetCell(Row, Column, FString::Printf(TEXT("%d"), Row * 10 + Column));
    auto* List = Create<UPellBattleActionOrderList>();
    EXPECT_EQ(List->UIScene, Menu->GetUIScene(PELLACTORD_SCENE));
    for (int32 I = 0; I < PELLACTORD_EFFECT_TEMPLATES; ++I)
        EXPECT_NE(List->m_EffectTemplates[size_t(I)], nullptr) << I;
    EXPECT_EQ(List->m_EffectTemplates[9], List->m_EffectTemplates[10]) << "two places, one template";
    // Red column 9, green 10, blue 11, alpha 8, as fractions of 255.
    const FLinearColor C = List->m_UnionTypeColors[3];
    EXPECT_FLOAT_EQ(C.R, 39.0f / 255.0f);
    EXPECT_FLOAT_EQ(C.G, 40.0f / 255.0f);
    EXPECT_FLOAT_EQ(C.B, 41.0f / 255.0f);
    EXPECT_FLOAT_EQ(C.A, 38.0f / 255.0f);
}

TEST_F(PellBattleActionOrderListTest, BuildingMakesOneEntryPerValidRowWithItsSlideIn)
{
    // Positions run against the row order here: caster 0 stands at 2 and caster 45 at 1. The
    // entries keep the order of the rows, and the position is data in them.
    UPellBattleActionOrderList* List = Open({{0, -1, 2, 0, {}}, {-1, -1, 1, 0, {}}, {45, -1, 1, 0, {}}});
    ASSERT_EQ(List->m_ActOrdList.size(), 2u) << "the row of caster -1 is no entry";
    const FPellActOrdInfo& A = List->m_ActOrdList[0];
    const FPellActOrdInfo& B = List->m_ActOrdList[1];
    EXPECT_EQ(A.m_Caster, 0);
    EXPECT_EQ(B.m_Caster, 45);
    EXPECT_EQ(A.m_UnionType, 0);
    EXPECT_EQ(B.m_UnionType, 3) << "caster 45 is of union 9";
    // The slots count up from the first unit of the caster's union, so slot 3 is 3 for caster 0
    // and slot 0 is 45 for caster 45.
    EXPECT_EQ(A.m_UnitSlots[3], 3);
    EXPECT_EQ(B.m_UnitSlots[0], 45);
    EXPECT_EQ(List->m_ListFlags & PELLACTORD_LIST_EMPTY, 0u);
    // Built afresh (not yet ticked): starts 20 px left per position, waits 0.05 s per position.
    List->RebuildList();
    for (const FPellActOrdInfo& E : List->m_ActOrdList)
    {
        EXPECT_TRUE(E.m_bFirstSlide);
        // A negative move time is the wait: -0.05 at position 1 and -0.1 at position 2, counted up
        // to 0 before the entry moves.
        EXPECT_FLOAT_EQ(E.m_MoveTime, -0.05f * float(E.m_Turn));
        for (int32 Element = 0; Element < PELLACTORD_ELEMENTS; ++Element)
        {
            // Position 2 starts 40 px left of its end. All elements of a row share the shift and Y
            // does not change, so a row slides in sideways as one piece.
            EXPECT_FLOAT_EQ(E.m_StartPos[size_t(Element)].X,
                            E.m_EndPos[size_t(Element)].X - 20.0f * float(E.m_Turn));
            EXPECT_FLOAT_EQ(E.m_StartPos[size_t(Element)].Y, E.m_EndPos[size_t(Element)].Y);
        }
    }
    EXPECT_GT(A.m_EndPos[0].Y, B.m_EndPos[0].Y) << "position 2 sits a row below position 1";
}

TEST_F(PellBattleActionOrderListTest, AListWithoutValidRowsIsEmptyAndFlagged)
{
    UPellBattleActionOrderList* List = Open({{-1, -1, 1, 0, {}}});
    EXPECT_TRUE(List->m_ActOrdList.empty());
    EXPECT_NE(List->m_ListFlags & PELLACTORD_LIST_EMPTY, 0u);
    // With no entry at position 1 the head queries answer -1 and null, which callers have to check
    // before using the slots.
    EXPECT_EQ(List->GetHeadCaster(), -1);
    EXPECT_EQ(List->GetHeadUnitSlots(), nullptr);
    List->Draw(Canvas.get());
}

TEST_F(PellBattleActionOrderListTest, TargetsSplitBySideAndOwnSideSortsByOrderKey)
{
    struct FCase
    {
        const char* Name;
        std::vector<std::pair<int32, int32>> Keys; // own union, order key
        std::vector<int32> Targets;
        std::vector<int32> Own;
        std::vector<int32> Enemy;
    };
    // Own-side targets are sorted by key, lowest first: keys 5, 1 and 3 for unions 1, 2 and 3 give
    // 2, 3, 1. Equal keys need a stable sort to stay in row order. Enemies are not sorted, and -1
    // marks a gap.
    const FCase Cases[] = {
        {"enemies keep row order", {}, {12, 9, 14}, {}, {12, 9, 14}},
        {"own side by key", {{1, 5}, {2, 1}, {3, 3}}, {1, 2, 3}, {2, 3, 1}, {}},
        {"equal keys keep row order", {{4, 2}, {5, 2}, {6, 1}}, {4, 5, 6}, {6, 4, 5}, {}},
        {"mixed, gaps skipped", {{0, 7}, {7, 0}}, {0, -1, 10, 7}, {7, 0}, {10}},
    };
    for (const FCase& C : Cases)
    {
        // The keys have to be set before Open, because the targets are sorted while the entries
        // are built.
        for (const auto& [Union, Key] : C.Keys)
            SetUnion(Union, 0, Key);
        UPellBattleActionOrderList* List = Open({{20, -1, 2, 0, C.Targets}});
        ASSERT_EQ(List->m_ActOrdList.size(), 1u);
        EXPECT_EQ(List->m_ActOrdList[0].m_PcTargets, C.Own) << C.Name;
        EXPECT_EQ(List->m_ActOrdList[0].m_EnemyTargets, C.Enemy) << C.Name;
    }
}

TEST_F(PellBattleActionOrderListTest, FirstSlideStartsAfterItsDelayAndTakesHalfASecond)
{
    // Opened by hand and not through Open, whose ticks would use up part of the delay measured
    // here.
    UPellBattleActionOrderList* List = Create<UPellBattleActionOrderList>();
    SetActionRows({{0, -1, 3, 0, {}}});
    List->CreatePanels();
    List->State = PELLWINDOW_OPEN; // the layers' own opening aside
    FPellActOrdInfo& E = List->m_ActOrdList[0];
    const FVector2D Start = E.m_StartPos[0], End = E.m_EndPos[0];
    // Position 3 starts at -0.15 s. The ticks bring it to -0.05, 0.05, 0.35 and 0.65; the rate is
    // that time over 0.5, held between 0 and 1: 0, 0.1, 0.7 and 1.
    TickWindow(List, 0.1f);
    EXPECT_FLOAT_EQ(E.m_MoveRate, 0.0f) << "still within its 0.15 s delay";
    EXPECT_FLOAT_EQ(E.m_CurPos[0].X, Start.X);
    TickWindow(List, 0.1f);
    EXPECT_NEAR(E.m_MoveRate, 0.1f, 1e-5f);
    EXPECT_NEAR(E.m_CurPos[0].X, Start.X + (End.X - Start.X) * 0.1f, 1e-3f);
    TickWindow(List, 0.3f);
    EXPECT_NEAR(E.m_MoveRate, 0.7f, 1e-5f);
    TickWindow(List, 0.3f);
    EXPECT_FLOAT_EQ(E.m_MoveRate, 1.0f) << "the move time stops at 0.5 s";
    EXPECT_FLOAT_EQ(E.m_CurPos[0].X, End.X);
}

TEST_F(PellBattleActionOrderListTest, SpecialBitsStartOneAtATimeHalfASecondApart)
{
    // Own-side caster (union type 0) at the head; every bit at once.
    UPellBattleActionOrderList* List = Open({{0, -1, 1, 4 | 8 | 1 | 2 | 16 | 32 | 64, {}}});
    FPellActOrdInfo& E = List->m_ActOrdList[0];
    struct FStep
    {
        uint32 Bit;
        int32 Face;  // template, -1 none
        int32 Flash; // template, -1 none
    };
    // The order in which waiting bits are taken, which is not that of their values: 4 and 8 come
    // before 1 and 2. A -1 means that the effect of the bit before is gone as well.
    const FStep Steps[] = {{4, 0, -1},  {8, 2, -1},  {1, 9, 11}, {2, -1, 12},
                           {16, 8, -1}, {32, 4, 12}, {64, 6, 12}};
    // The first bit started while the window opened.
    float Waited = 0.0f;
    for (size_t S = 0; S < std::size(Steps); ++S)
    {
        if (S > 0)
        {
            // Nothing new before 0.5 s, the next bit once it is reached.
            for (Waited = 0.0f; Waited < 0.375f; Waited += 0.125f)
            {
                // Three ticks of 0.125 s reach 0.375 s and the one after the loop 0.5 s. An eighth
                // is exact in binary, so the sum meets the limit without rounding.
                TickWindow(List, 0.125f);
                ASSERT_EQ(TemplateOf(List, E.m_FacePSC), Steps[S - 1].Face) << "bit " << Steps[S - 1].Bit;
            }
            TickWindow(List, 0.125f);
        }
        EXPECT_EQ(TemplateOf(List, E.m_FacePSC), Steps[S].Face) << "bit " << Steps[S].Bit;
        EXPECT_EQ(TemplateOf(List, E.m_FlashPSC), Steps[S].Flash) << "bit " << Steps[S].Bit;
        // Pending stays set as long as another bit waits, and drops when the last one starts.
        EXPECT_EQ(E.m_bPending, S + 1 < std::size(Steps)) << "bit " << Steps[S].Bit;
    }
    EXPECT_EQ(E.m_SPRest, 0u);
    // No bit is left, but the name has still to follow the last effect; the flag keeps that step
    // open.
    EXPECT_NE(E.m_State & PELLACTORD_NAME_PENDING, 0u);
}

TEST_F(PellBattleActionOrderListTest, OtherSideFacesTakeTheirOwnTemplates)
{
    // For bits 4, 8, 32 and 64 the other side uses the template after the own side's, as 0 becomes
    // 1. Bit 16 takes 8 on both sides. Bit 1 reads as 9 for either of the two places that share a
    // template.
    const std::pair<int32, int32> Cases[] = {{4, 1}, {8, 3}, {32, 5}, {64, 7}, {1, 9}, {16, 8}};
    for (const auto& [Bit, Template] : Cases)
    {
        UPellBattleActionOrderList* List = Open({{45, -1, 1, Bit, {}}});
        EXPECT_EQ(TemplateOf(List, List->m_ActOrdList[0].m_FacePSC), Template) << "bit " << Bit;
    }
}

TEST_F(PellBattleActionOrderListTest, NewBitsWhileBitsWaitReplaceTheWaitingOnes)
{
    UPellBattleActionOrderList* List = Open({{0, -1, 1, 4 | 8 | 1, {}}});
    FPellActOrdInfo& E = List->m_ActOrdList[0];
    ASSERT_EQ(TemplateOf(List, E.m_FacePSC), 0);
    // Bits 8 and 1 are still waiting at this point. A new set does not join the queue but takes
    // its place, and its first bit does not wait out the half second.
    UpdateActionRow(0, 1, 64);
    List->UpdateFromActionList();
    TickWindow(List, Dt);
    EXPECT_EQ(TemplateOf(List, E.m_FacePSC), 6) << "bit 64 at once";
    EXPECT_FALSE(E.m_bPending) << "bits 8 and 1 are gone";
    // One second is room for two more bits, so a leftover 8 or 1 would show by now.
    TickWindow(List, 0.1f, 10);
    EXPECT_EQ(TemplateOf(List, E.m_FacePSC), 6);
}

TEST_F(PellBattleActionOrderListTest, AStoppedActionStaysOneAndAHalfSecondsAndTheRowsBelowCloseUp)
{
    UPellBattleActionOrderList* List = Open({{0, -1, 1, 0, {}}, {5, -1, 2, 0, {}}, {10, -1, 3, 0, {}}});
    // One second is more than the longest delay and slide here, 0.15 + 0.5 s, so the rows rest
    // before the change.
    TickWindow(List, 0.1f, 10);
    // Position 0 marks an action that has stopped. Its bit 32 still plays on the leaving row,
    // while the third row moves up from 3 to 2.
    UpdateActionRow(1, 0, 32);
    UpdateActionRow(2, 2, 0);
    List->UpdateFromActionList();
    TickWindow(List, Dt);
    FPellActOrdInfo& Stopped = List->m_ActOrdList[1];
    FPellActOrdInfo& Below = List->m_ActOrdList[2];
    EXPECT_TRUE(Stopped.IsLeaving());
    EXPECT_GT(Stopped.m_Turn, 0) << "it keeps a place";
    EXPECT_EQ(Below.m_Turn, 2);
    EXPECT_EQ(TemplateOf(List, Stopped.m_FacePSC), 4);
    // Updates of a leaving row leave it alone.
    List->UpdateFromActionList();
    EXPECT_TRUE(Stopped.IsLeaving());
    float T = Dt;
    // Starts from the tick that began the leaving. Fourteen steps bring T to about 1.43 s with the
    // row in place, and the next one passes 1.5 s and removes it.
    while (T + 0.1f < 1.5f)
    {
        TickWindow(List, 0.1f);
        T += 0.1f;
        ASSERT_GT(Stopped.m_Turn, 0) << T;
    }
    TickWindow(List, 0.1f);
    EXPECT_FALSE(Stopped.IsLeaving());
    EXPECT_EQ(Stopped.m_Turn, 0);
    EXPECT_EQ(Below.m_Turn, 2);
    // The shown position has caught up with the real one now that the leaving row has given up its
    // place.
    EXPECT_EQ(Below.m_ShowTurn, 2);
}

TEST_F(PellBattleActionOrderListTest, OnlyPositionsOneToTenAreDrawnAndOnlyOneToThreeCarryTheFlash)
{
    std::vector<FTestActionRow> Rows;
    for (int32 P = 1; P <= 11; ++P)
        Rows.push_back({P * 2 % 40, -1, P, 1, {}}); // bit 1 makes a face and a flash effect
    UPellBattleActionOrderList* List = Open(Rows);
    TickWindow(List, 0.1f, 10);
    // Far off the screen, so an effect that Draw has placed is told from one it left alone by an X
    // below 2000.
    const FVector Far(9999.0f, 9999.0f, 0.0f);
    for (FPellActOrdInfo& E : List->m_ActOrdList)
        for (UParticleSystemComponent* Effect : {E.m_FacePSC, E.m_FlashPSC})
            if (Effect)
                SetComponentScreenPosition(*Effect, Far.X, Far.Y, 0.0f);
    List->Draw(Canvas.get());
    for (const FPellActOrdInfo& E : List->m_ActOrdList)
    {
        ASSERT_NE(E.m_FacePSC, nullptr);
        ASSERT_NE(E.m_FlashPSC, nullptr);
        const bool bFaceMoved = GetComponentScreenPosition(*E.m_FacePSC).X < 2000.0f;
        const bool bFlashMoved = GetComponentScreenPosition(*E.m_FlashPSC).X < 2000.0f;
        // Position 11 has a face effect as well, but Draw leaves it where it was.
        EXPECT_EQ(bFaceMoved, E.m_Turn <= 10) << "position " << E.m_Turn;
        EXPECT_EQ(bFlashMoved, E.m_Turn <= 3) << "position " << E.m_Turn;
        // Beyond position 3 the flash exists and is switched off, so the entry can show it again
        // once it moves up.
        EXPECT_EQ(E.m_FlashPSC->bDisp, E.m_Turn <= 3) << "position " << E.m_Turn;
    }
}

TEST_F(PellBattleActionOrderListTest, HitEffectsByKindOnTheCastersRow)
{
    UPellBattleActionOrderList* List = Open({{0, -1, 1, 0, {}}, {7, -1, 2, 0, {}}});
    // Kinds 0 to 2 take templates 13 to 15. The cases run on one entry in turn, so the -1 of kind
    // 3 also shows that an unknown kind removes the effect of kind 2.
    const std::pair<int32, int32> Cases[] = {{0, 13}, {1, 14}, {2, 15}, {3, -1}, {-1, -1}};
    for (const auto& [Kind, Template] : Cases)
    {
        List->StartHitEffect(7, Kind);
        EXPECT_EQ(TemplateOf(List, List->m_ActOrdList[1].m_HitPSC), Template) << "kind " << Kind;
        EXPECT_EQ(List->m_ActOrdList[0].m_HitPSC, nullptr);
    }
    List->StartHitEffect(99, 0); // no entry: nothing
    EXPECT_EQ(List->m_ActOrdList[0].m_HitPSC, nullptr);
    List->StartHitEffect(0, 1);
    ASSERT_NE(List->m_ActOrdList[0].m_HitPSC, nullptr);
    // The effect belongs to the keyed UI effect actor of the world and not to the list, so closing
    // the list has to take it off there.
    EXPECT_EQ(List->m_ActOrdList[0].m_HitPSC->GetOwner(), World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY));
}

TEST_F(PellBattleActionOrderListTest, HeadQueriesAnswerThePositionOneEntry)
{
    // The head is the second row: position 1 decides, not the place in the table.
    UPellBattleActionOrderList* List = Open({{5, -1, 2, 0, {}}, {30, -1, 1, 0, {}}});
    EXPECT_EQ(List->GetHeadCaster(), 30);
    ASSERT_NE(List->GetHeadUnitSlots(), nullptr);
    EXPECT_EQ(List->GetHeadUnitSlots()[2], 32);
}

TEST_F(PellBattleActionOrderListTest, ANameChangesOnceTheRowHasSettledAndASixthOfASecondPassed)
{
    // Two actions named by the word sheet through battle_action_data.
    SheetRows(QuorPlanSheet::word_battle_action,
              {{u"w0", PellMessage_FromString(u"Slash")}, {u"w1", PellMessage_FromString(u"Guard")}});
    // Two actions, each with the index of its word in the first two bytes: action 0 is named by w0
    // and action 1 by w1.
    Sheets.SetRows(QuorPlanSheet::battle_action_data, int32(sizeof(FQuorPlanDatabattle_action_dataSt)), 2);
    Sheets.Poke<uint16>(QuorPlanSheet::battle_action_data, 0, 0, 0);
    Sheets.Poke<uint16>(QuorPlanSheet::battle_action_data, 1, 0, 1);
    UPellBattleActionOrderList* List = Open({{0, 0, 1, 0, {}}});
    FPellActOrdInfo& E = List->m_ActOrdList[0];
    EXPECT_EQ(E.m_ActName, PellMessage_FromString(u"Slash"));
    TickWindow(List, 0.1f, 10);
    UpdateActionRow(0, 1, 16);
    // UpdateActionRow takes no action id, so the new one is written straight into the sheet,
    // before the list reads the row.
    Sheets.Poke<int32>(QuorPlanSheet::t_battle_menu_action_list, 0, offsetof(FActionRow, km_action_id), 1);
    List->UpdateFromActionList();
    // The count begins with the effect: 0.1 s later is short of a sixth of a second, about 0.167
    // s, and 0.2 s is past it. The old name stays up until then.
    TickWindow(List, 0.1f); // the effect starts
    TickWindow(List, 0.1f);
    EXPECT_EQ(E.m_ActName, PellMessage_FromString(u"Slash")) << "0.1 s after the effect";
    TickWindow(List, 0.1f);
    EXPECT_EQ(E.m_ActName, PellMessage_FromString(u"Guard"));
    EXPECT_EQ(E.m_ShowActionId, 1);
}

TEST_F(PellBattleActionOrderListTest, HidingClearsEveryEffectsActiveFlagAndClosingReleasesEverything)
{
    UPellBattleActionOrderList* List = Open({{0, -1, 1, 1, {}}});
    TickWindow(List, Dt);
    UParticleSystemComponent* Face = List->m_ActOrdList[0].m_FacePSC;
    ASSERT_NE(Face, nullptr);
    EXPECT_TRUE(Face->bDisp);
    List->Hide();
    // At most 100 frames, about 3.3 s, so a window that does not finish hiding fails the check
    // below instead of looping forever.
    for (int32 I = 0; I < 100 && List->GetState() != PELLWINDOW_HIDDEN; ++I)
        TickWindow(List, Dt);
    ASSERT_EQ(List->GetState(), PELLWINDOW_HIDDEN);
    // Hiding switches the effect off and keeps its component; closing is what releases it.
    EXPECT_FALSE(Face->bDisp);
    List->Show();
    OpenNow(List);
    List->Close();
    for (int32 I = 0; I < 100 && List->GetState() != PELLWINDOW_CLOSED; ++I)
        TickWindow(List, Dt);
    EXPECT_TRUE(List->m_ActOrdList.empty());
    EXPECT_EQ(List->UIScene, nullptr);
    AActor* Holder = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY);
    ASSERT_NE(Holder, nullptr);
    // Face was fetched before closing, since the list has no entry left to reach it through.
    EXPECT_TRUE(Face->IsPendingKill());
    const TArray<UActorComponent*>& Left = Holder->GetComponents();
    EXPECT_EQ(std::find(Left.begin(), Left.end(), Face), Left.end()) << "off the UI effect actor";
}

TEST_F(PellBattleActionOrderListTest, TheHeadsTargetsGoToTheUnionListsOneHeadAtATime)
{
    UPellBattleMenu::StaticClass();
    Menu->CreateBtlMenu();
    UPellBattleMenu* Battle = Menu->GetBtlMenu();
    ASSERT_NE(Battle, nullptr);
    UPellBattleEnemyUnionList* Enemy = Battle->GetEnemyUnionList();
    UPellBattleUnionStatusList* Own = Battle->GetUnionStatusList();
    ASSERT_NE(Enemy, nullptr);
    ASSERT_NE(Own, nullptr);
    Own->CreatePanels();
    // Union 2 is on the own side, 9 and 12 are enemies, so the head's targets are split between
    // the two lists. Those of the second row have to wait.
    UPellBattleActionOrderList* List = Open({{0, -1, 1, 0, {2, 9, 12}}, {5, -1, 2, 0, {14}}});
    EXPECT_EQ(Enemy->m_UnionIds, (TArray<int32>{9, 12}));
    EXPECT_EQ(Enemy->GetState(), PELLWINDOW_SHOWING);
    EXPECT_EQ(Own->m_Situation, 0);
    EXPECT_EQ(Own->m_OrderList, (TArray<int32>{2})) << "the own-side targets";
    OpenNow(Enemy);
    OpenNow(Own);
    // The head leaves and the next one starts an event at the head: its
    // targets wait until the first ones are hidden.
    UpdateActionRow(0, 0, 0);
    UpdateActionRow(1, 1, 16);
    List->UpdateFromActionList();
    bool bHidden = false;
    for (int32 I = 0; I < 150 && Enemy->m_UnionIds != TArray<int32>{14}; ++I)
    {
        TickWindow(List, Dt);
        TickWindow(Enemy, Dt);
        TickWindow(Own, Dt);
        // Collected in every frame, because by the end of the loop the list is already showing the
        // new targets.
        bHidden |= Enemy->GetState() == PELLWINDOW_HIDING || Enemy->GetState() == PELLWINDOW_HIDDEN;
    }
    EXPECT_TRUE(bHidden) << "the old targets went first";
    EXPECT_EQ(Enemy->m_UnionIds, (TArray<int32>{14}));
    // The entry that was the head gives up its targets, so they cannot be sent a second time.
    EXPECT_TRUE(List->m_ActOrdList[0].m_EnemyTargets.empty());
    Menu->ReleaseBtlMenu();
}

TEST_F(PellBattleActionOrderListTest, MissingSceneAndTemplatesDropTheirElements)
{
    // No templates at all and no scene: the rows still build, tick and draw.
    auto* List = Create<UPellBattleActionOrderList>();
    // Creating the list loads its scene and templates, so they are taken away afterwards, and
    // before CreatePanels makes use of them.
    List->UIScene = nullptr;
    List->m_EffectTemplates.fill(nullptr);
    List->ChildWidgets.clear();
    // Two effect bits and an enemy target, so that building and ticking run into the missing
    // parts.
    SetActionRows({{0, -1, 1, 4 | 1, {9}}, {3, -1, 2, 0, {}}});
    List->CreatePanels();
    List->State = PELLWINDOW_OPEN;
    // 1.2 s is long enough for both bits to come up and the slide to end.
    TickWindow(List, 0.1f, 12);
    List->StartHitEffect(0, 1);
    List->Draw(Canvas.get());
    ASSERT_EQ(List->m_ActOrdList.size(), 2u);
    // A missing template gives a null effect, which ticking and drawing have to expect.
    EXPECT_EQ(List->m_ActOrdList[0].m_FacePSC, nullptr);
    EXPECT_EQ(List->m_ActOrdList[0].m_HitPSC, nullptr);
    EXPECT_EQ(List->m_ActOrdList[0].m_FaceMatIns, nullptr) << "no face widget, no material";
}
} // namespace

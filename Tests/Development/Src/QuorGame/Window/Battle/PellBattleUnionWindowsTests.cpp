// The active and target union windows over the game's scene 56: the unit
// columns, the AP recovery with and without the battle menu's command
// input, the clean-up of a record left, the situation table, gauges of an
// empty maximum and windows without a record.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleHudTestKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{
// The battle's count of AP gained, as the active window resets it.
int32 BattleUnion_ResetApAdd(int32 Union)
{
    // The call goes through BattleStandIn under its own name with Union as argument, which is how
    // the recovery test can count the resets and read the union back from StandIns.
    return BattleStandIn("BattleUnion_ResetApAdd", 0, Union);
}
BATTLE_FUNCTION_OVERRIDE(BattleUnion_ResetApAdd, 1)

constexpr float Dt = 1.0f / 30.0f;

// The fixture owns the two records, while the windows belong to the battle menu and merely point
// at First or Second. The records are members, so they are still valid while TearDown releases the
// menu and its windows.
class PellBattleUnionWindowsTest : public FPellBattleHudTest
{
protected:
    void SetUp() override
    {
        // The class objects are asked for first, so that they exist before the base set-up runs
        // and before CreateBtlMenu builds the menu.
        UPellBattleActiveUnionWindow::StaticClass();
        UPellBattleTargetUnionWindow::StaticClass();
        UPellBattleApRecoverNum::StaticClass();
        UPellBattleMenu::StaticClass();
        FPellBattleHudTest::SetUp();
        // GIsGame is global to the process. Its value is taken after the base set-up and put back
        // before the base tear-down, so a change made here does not reach the tests that follow.
        SavedIsGame = GIsGame;
        GIsGame = true;
        const FString Local = TEXT("MENU_1030_01") + Pell_CurrentLanguageSuffix();
        for (const TCHAR* Name : {TEXT("ui_btl_union_status_001"), TEXT("ui_btl_union_status_002"),
                                  TEXT("ui_btl_union_status_003")})
            System(*Local, Name);
        // Fill makes its effects from this template, so it has to be set before the first Fill.
        Effect = System(TEXT("MENU_1030_00_INTER"), TEXT("ui_btl_union_status_002"));
        Sheets.SetRows(PELLBTLMENU_SITUATION_SHEET, PELLBTLMENU_SITUATION_ROW_BYTES, 16);
        Menu->CreateBtlMenu();
        Battle = Menu->GetBtlMenu();
        // The next lines dereference Battle, so a null has to stop here. A fatal failure in SetUp
        // skips the test body, but TearDown still runs.
        ASSERT_NE(Battle, nullptr);
        // The battle's acting union and its target: union 0 of a zeroed work row.
        Active = Battle->GetActiveUnionWindow();
        Target = Battle->GetTargetUnionWindow();
        ASSERT_NE(Active, nullptr);
        ASSERT_NE(Target, nullptr);
    }
    void TearDown() override
    {
        // The effects that Fill made are released while the menu still exists.
        for (FPellUnionInfo* Info : {&First, &Second})
            Release(*Info);
        Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        FPellBattleHudTest::TearDown();
    }

    // The battle's acting union and its target in the main work row.
    void SetActing(int32 Caster, int32 Target)
    {
        using FMainRow = FQuorPlanDatat_battle_mainworkSt;
        // Poke writes an int32 at a byte offset in row 0, so the type given must match the
        // field's. Target below is the parameter, which hides the window member of the same name.
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_caster),
                           Caster);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, offsetof(FMainRow, km_active_union_target),
                           Target);
    }

    // A record of Units units, each with its down signal, a status effect and a fumble.
    void Fill(FPellUnionInfo& Info, int32 Units)
    {
        // Effects from an earlier Fill go first, because the assignments below overwrite the
        // pointers to them. Fields not set here, such as m_ApAdd, m_ApRecoverState, m_UnionType
        // and m_TotalDamage, keep their old values when a record is filled again.
        Release(Info);
        Info.m_UnionId = 4;
        // The values are chosen for easy fractions: HP 50 of 100 and AP 30 of 60 are both one
        // half.
        Info.m_HpMax = 100.0f;
        Info.m_Hp.SetValue(50);
        Info.m_ApMax = 60.0f;
        Info.m_Ap.SetValue(30);
        Info.m_Morale.SetValue(500);
        // The list is replaced by default units before the loop, so the signals are made in the
        // units that stay. Resizing it later would lose them.
        Info.m_UnitInfo.assign(size_t(Units), FPellUnitInfo{});
        for (FPellUnitInfo& Unit : Info.m_UnitInfo)
            Unit.m_DeathSgnl[0] = PellBattle_CreateScreenEffect(Effect);
        Info.m_StatSgnl1 = {PellBattle_CreateScreenEffect(Effect)};
        Info.m_StatSgnlOffset = {{10.0f, 4.0f}};
        Info.m_Fumble[0] = PellBattle_CreateScreenEffect(Effect);
    }
    // Walks the same slots that Fill writes: the first death signal of each unit, the status
    // effects and the first fumble. An effect added to Fill has to be added here too.
    static void Release(FPellUnionInfo& Info)
    {
        for (FPellUnitInfo& Unit : Info.m_UnitInfo)
            PellBattle_ReleaseScreenEffect(Unit.m_DeathSgnl[0]);
        for (UParticleSystemComponent*& Component : Info.m_StatSgnl1)
            PellBattle_ReleaseScreenEffect(Component);
        PellBattle_ReleaseScreenEffect(Info.m_Fumble[0]);
    }

    // The window open on the record.
    template <class T> void OpenOn(T* Window, FPellUnionInfo& Info)
    {
        // The record is attached before opening, so the ticks below already run with it. The 200
        // ticks, a little under 7 seconds at 1/30, make a window that never opens fail the
        // assertion instead of hanging the test.
        Window->SetUnionInfo(&Info);
        Window->OpenWindow();
        for (int32 I = 0; I < 200 && Window->GetState() != PELLWINDOW_OPEN; ++I)
            Window->Tick(Dt);
        // ASSERT_EQ returns from the function it stands in, so this helper has to stay void.
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    }

    FVector ScreenOf(const UParticleSystemComponent* Component) const
    {
        return GetComponentScreenPosition(*Component);
    }

    // The "Scale" vector of the scene's material of widget Id.
    FLinearColor ScaleOf(int32 Id)
    {
        // Starts at -1, a value no gauge test expects. If the widget, its image or a material of
        // the right class is not found, the result stays -1 and cannot be taken for the 0 of an
        // empty gauge.
        FLinearColor Scale(-1.0f, -1.0f, -1.0f, -1.0f);
        auto* Image = SceneWidget<UUIImage>(PELLUNIONWIN_SCENE, Id);
        auto* Material = Image && Image->ImageComponent
                             ? Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface())
                             : nullptr;
        if (Material)
            Material->GetVectorParameterValue(FName(TEXT("Scale")), Scale);
        return Scale;
    }

    UParticleSystem* Effect = nullptr;
    UPellBattleMenu* Battle = nullptr;
    UPellBattleActiveUnionWindow* Active = nullptr;
    UPellBattleTargetUnionWindow* Target = nullptr;
    // The windows hold the address of these records, so tests refill them in place and never move
    // them.
    FPellUnionInfo First;
    FPellUnionInfo Second;
    bool SavedIsGame = false;
    FRecordingStandIns StandIns;
};

TEST_F(PellBattleUnionWindowsTest, InitTakesSceneFiftySixTheLayersAndTheCriticalEffects)
{
    EXPECT_EQ(Active->UIScene, Menu->GetUIScene(PELLUNIONWIN_SCENE));
    EXPECT_EQ(Target->UIScene, Menu->GetUIScene(PELLUNIONWIN_SCENE));
    EXPECT_TRUE(Active->AreLayersBound());
    EXPECT_TRUE(Target->AreLayersBound());
    EXPECT_EQ(Active->FrameStyle, 0);
    for (UParticleSystemComponent* Component : Active->m_CriticalPSC)
    {
        ASSERT_NE(Component, nullptr);
        EXPECT_TRUE(IsOnEffectActor(Component));
        EXPECT_FALSE(Component->bDisp) << "held hidden until played";
    }
    // Index 2 is the last of the three, so this call and the one with 3 test both sides of the
    // limit. The refused call must also leave m_CriticalIndex at 2.
    Active->PlayCriticalTriggerEffect(2);
    EXPECT_EQ(Active->m_CriticalIndex, 2);
    EXPECT_TRUE(Active->m_CriticalPSC[2]->bDisp);
    EXPECT_FALSE(Active->m_CriticalPSC[0]->bDisp) << "the others as they were";
    Active->PlayCriticalTriggerEffect(3);
    EXPECT_EQ(Active->m_CriticalIndex, 2) << "an index past the three is ignored";
}

// With n units, unit i sits in column 5 - n + i.
TEST_F(PellBattleUnionWindowsTest, UnitsFillTheRightHandColumns)
{
    for (auto* Window : std::vector<UPellBattleUnionWindowBase*>{Active, Target})
    {
        SCOPED_TRACE(Window == Active ? "active" : "target");
        // Refills First, attaches it again, draws once and returns the screen X of each unit's
        // down signal in unit order.
        auto Columns = [&](int32 Units)
        {
            Fill(First, Units);
            // First has the same address on each call, so null goes in between to make the next
            // call a real change of record.
            Window->SetUnionInfo(nullptr);
            Window->SetUnionInfo(&First);
            Window->Draw(Canvas.get());
            std::vector<float> Xs;
            for (const FPellUnitInfo& Unit : First.m_UnitInfo)
            {
                EXPECT_TRUE(Unit.m_DeathSgnl[0]->bDisp);
                Xs.push_back(ScreenOf(Unit.m_DeathSgnl[0]).X);
            }
            return Xs;
        };
        // On the first pass First has no units yet. The window is opened on it as it is, and
        // Columns fills it afterwards.
        if (Window == Active)
            OpenOn(Active, First);
        else
            OpenOn(Target, First);
        // With five units the column is 5 - 5 + i = i, so All[c] is the X of column c and serves
        // as the reference for the smaller unions.
        const std::vector<float> All = Columns(5);
        ASSERT_EQ(All.size(), 5u);
        // Guards the comparison below: if the units shared one X, any column would match any
        // other.
        EXPECT_GT(All[1], All[0]);
        struct FCase
        {
            int32 Units;
            std::vector<int32> Columns;
        };
        // One unit gives 5 - 1 + 0 = 4. Three units give 2, 3 and 4.
        for (const FCase& C : {FCase{1, {4}}, FCase{3, {2, 3, 4}}})
        {
            const std::vector<float> Xs = Columns(C.Units);
            ASSERT_EQ(Xs.size(), C.Columns.size());
            for (size_t I = 0; I < Xs.size(); ++I)
                EXPECT_FLOAT_EQ(Xs[I], All[size_t(C.Columns[I])]) << C.Units << " units, unit " << I;
        }
    }
}

TEST_F(PellBattleUnionWindowsTest, ApRecoveryShowsTheNumberOnlyWhileCommandsAreTaken)
{
    struct FCase
    {
        bool bCommands;
        bool bWindow;
    };
    for (const FCase& C : {FCase{true, true}, FCase{false, false}})
    {
        SCOPED_TRACE(C.bCommands ? "command input" : "no command input");
        // The recorded calls are cleared for each case, so the count of one reset below belongs to
        // this case alone.
        StandIns.Reset();
        if (C.bCommands)
            Battle->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
        else
            Battle->StateFlags &= ~PELLBTLMENU_COMMAND_INPUT;
        Fill(First, 2);
        // The fraction tells truncation from rounding: 12.7 must count as 12, where rounding would
        // give 13 and an AP target of 43.
        First.m_ApAdd = 12.7f;
        // -1 is the armed state. With command input the record goes to 0 while the number is up
        // and to 1 when done; without it, the same tick takes it straight to 1.
        First.m_ApRecoverState = -1;
        // Detaching also matters for the second case: leaving a record drops the active window's
        // AP line and number effects, so those of the first case cannot be mistaken for new ones.
        Active->SetUnionInfo(nullptr);
        OpenOn(Active, First);
        // OpenOn stops on the tick that reaches the open state, so this tick is one that starts
        // with the window already open.
        Active->Tick(Dt);
        const std::vector<FStandInCall> Resets = StandIns.CallsOf("BattleUnion_ResetApAdd");
        // Resets[0] is read next, so any other count has to end the test here.
        ASSERT_EQ(Resets.size(), 1u);
        EXPECT_EQ(Resets[0].Args, (std::vector<int32>{4})) << "the record's union";
        UPellBattleApRecoverNum* Number = Active->GetApRecoverNum();
        EXPECT_EQ(Number != nullptr, C.bWindow);
        if (Number)
        {
            EXPECT_EQ(First.m_ApRecoverState, 0);
            EXPECT_EQ(Number->m_Number, 12) << "the AP gained, truncated";
            // Until the pop-up has gone the count waits.
            for (int32 I = 0; I < 600 && Active->GetApRecoverNum(); ++I)
                Frame();
            // The wait is bounded at 600 frames. If the number were still there, the checks on the
            // finished state below would mean nothing.
            ASSERT_EQ(Active->GetApRecoverNum(), nullptr);
            // With the number gone, one more tick lets the waiting record finish, from state 0 to
            // 1.
            Active->Tick(Dt);
        }
        EXPECT_EQ(First.m_ApRecoverState, 1);
        EXPECT_EQ(Active->m_ApRecoverId, -1);
        EXPECT_EQ(First.m_ApAdd, 0.0f);
        // The target is compared and not the shown value, which may still be counting up from 30.
        EXPECT_EQ(First.m_Ap.Target, 42) << "30 shown + 12";
        EXPECT_EQ(Active->m_ApLinePSC != nullptr, C.bCommands);
        EXPECT_EQ(Active->m_ApNumPSC != nullptr, C.bCommands);
        // Done: no second recovery until the owner re-arms the record.
        First.m_ApAdd = 5.0f;
        // The record is in state 1, so the new 5 AP must not start anything: the count stays at
        // the one reset of this case.
        Active->Tick(Dt);
        EXPECT_EQ(StandIns.CountOf("BattleUnion_ResetApAdd"), 1);
    }
}

TEST_F(PellBattleUnionWindowsTest, SetUnionInfoCleansUpTheRecordLeft)
{
    Battle->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
    Fill(First, 3);
    Fill(Second, 1);
    OpenOn(Active, First);
    // Drawing turns the down signals on, so finding them off later is the work of the clean-up.
    Active->Draw(Canvas.get());
    // SetTarget starts a count instead of setting the value, so the clean-up has to stop a running
    // count as well as return to 0.
    First.m_TotalDamage.SetTarget(300);
    // The finished state and the two AP effects are set by hand, which spares the test a whole
    // recovery.
    First.m_ApRecoverState = 1;
    Active->m_ApLinePSC = PellBattle_CreateScreenEffect(Effect);
    Active->m_ApNumPSC = PellBattle_CreateScreenEffect(Effect);
    // The fumble and status effects are switched on explicitly, so that the checks for hidden ones
    // cannot pass by default.
    First.m_Fumble[0]->SetDisp2(true, true);
    First.m_StatSgnl1[0]->SetDisp2(true, true);

    Active->SetUnionInfo(&Second);
    EXPECT_EQ(Active->m_UnionInfo, &Second);
    EXPECT_FALSE(First.m_StatSgnl1[0]->bDisp);
    EXPECT_FALSE(First.m_Fumble[0]->bDisp);
    for (const FPellUnitInfo& Unit : First.m_UnitInfo)
        EXPECT_FALSE(Unit.m_DeathSgnl[0]->bDisp);
    EXPECT_EQ(First.m_TotalDamage.GetValue(), 0);
    EXPECT_FALSE(First.m_TotalDamage.IsCounting()) << "cleared at once";
    EXPECT_EQ(First.m_ApRecoverState, -1) << "re-armed";
    EXPECT_EQ(Active->m_ApLinePSC, nullptr);
    EXPECT_EQ(Active->m_ApNumPSC, nullptr);
    EXPECT_NE(Second.m_StatSgnl1[0], nullptr) << "the new record is left alone";

    // A pointer the owner cleared first: nothing is cleaned.
    Second.m_TotalDamage.SetValue(80);
    // Writing the member directly goes round SetUnionInfo, so the window no longer knows of Second
    // and the 80 must survive the next call.
    Active->m_UnionInfo = nullptr;
    Active->SetUnionInfo(&First);
    EXPECT_EQ(Second.m_TotalDamage.GetValue(), 80);

    // The target window keeps the AP state of the record it leaves.
    Target->SetUnionInfo(&Second);
    // Set after attaching, so that a change could come only from the call that leaves the record.
    // Second still carries its damage of 80 here, so the 0 found below shows that the target
    // window clears the damage while it leaves the AP state alone.
    Second.m_ApRecoverState = 1;
    Target->SetUnionInfo(&First);
    EXPECT_EQ(Second.m_ApRecoverState, 1);
    EXPECT_EQ(Second.m_TotalDamage.GetValue(), 0);
}

TEST_F(PellBattleUnionWindowsTest, SituationsShowTheTotalDamageOutsideZeroAndFiveToNine)
{
    // The pairs 4 and 5, and 9 and 10, test both edges of the hidden range. -1 shows the count, so
    // a negative situation is not treated like 0.
    const std::pair<int32, bool> Cases[] = {{0, false}, {1, true},  {4, true},  {5, false}, {6, false},
                                            {7, false}, {8, false}, {9, false}, {10, true}, {-1, true}};
    for (auto* Window : std::vector<UPellBattleUnionWindowBase*>{Active, Target})
        for (const auto& [Situation, bShows] : Cases)
        {
            Window->SetSituation(Situation);
            EXPECT_EQ(Window->ShowsDamage(), bShows) << Situation;
        }
    // Situation 10 turns the count on first; otherwise it could already be off and the check after
    // OpenWindow would prove nothing.
    Active->SetSituation(10);
    Active->OpenWindow();
    EXPECT_FALSE(Active->ShowsDamage()) << "opening hides the count";
    EXPECT_EQ(Active->GetState(), PELLWINDOW_OPENING);
}

TEST_F(PellBattleUnionWindowsTest, AHiddenWindowClearsTheTotalDamage)
{
    for (auto* Window : std::vector<UPellBattleUnionWindowBase*>{Active, Target})
    {
        Fill(First, 1);
        Window->SetUnionInfo(nullptr);
        if (Window == Active)
            OpenOn(Active, First);
        else
            OpenOn(Target, First);
        // The damage is set once the window is open, so opening has no part in the result. The
        // tick that follows must keep it.
        First.m_TotalDamage.SetValue(250);
        Window->Tick(Dt);
        EXPECT_EQ(First.m_TotalDamage.GetValue(), 250) << "kept while open";
        Window->Hide();
        // Hiding takes several ticks, so the loop runs until the hidden state is reached, within
        // 200 ticks.
        for (int32 I = 0; I < 200 && Window->GetState() != PELLWINDOW_HIDDEN; ++I)
            Window->Tick(Dt);
        ASSERT_EQ(Window->GetState(), PELLWINDOW_HIDDEN);
        // One more tick, begun in the hidden state, is allowed before the damage has to be 0.
        Window->Tick(Dt);
        EXPECT_EQ(First.m_TotalDamage.GetValue(), 0);
    }
}

TEST_F(PellBattleUnionWindowsTest, AnEmptyMaximumFillsNothing)
{
    Fill(First, 1);
    OpenOn(Active, First);
    // The gauges are read from the scene's materials, so each change to the record needs a Draw
    // before ScaleOf can see it.
    Active->Draw(Canvas.get());
    // The AP gauge writes the first component, the morale gauge the second.
    EXPECT_FLOAT_EQ(ScaleOf(220).R, 0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(215).G, 0.5f) << "morale 500 fills half";
    // AP stays at 30 while the maximum becomes 0. A plain division would not give a finite fill,
    // and the gauge has to read 0.
    First.m_ApMax = 0.0f;
    Active->Draw(Canvas.get());
    EXPECT_FLOAT_EQ(ScaleOf(220).R, 0.0f);
    First.m_Morale.SetValue(1000);
    Active->Draw(Canvas.get());
    EXPECT_FLOAT_EQ(ScaleOf(215).G, 1.0f);

    // The target's measured gauge (types 3 and 6).
    Fill(Second, 1);
    // Fill does not touch the union type, so it is set after Fill and before the window opens on
    // the record.
    Second.m_UnionType = 3;
    // 25 of the maximum of 100 gives the 0.25 expected below, distinct from the one half that
    // Fill's own HP would give.
    Second.m_Hp.SetValue(25);
    OpenOn(Target, Second);
    Target->Draw(Canvas.get());
    EXPECT_FLOAT_EQ(ScaleOf(183).R, 0.25f);
    Second.m_HpMax = 0.0f;
    Target->Draw(Canvas.get());
    EXPECT_FLOAT_EQ(ScaleOf(183).R, 0.0f);
}

TEST_F(PellBattleUnionWindowsTest, WindowsWithoutARecordOrUnitsDrawNothing)
{
    for (auto* Window : std::vector<UPellBattleUnionWindowBase*>{Active, Target})
    {
        // Opening is run with no record at all, so neither OpenWindow nor the ticks up to the open
        // state may depend on one.
        Window->SetUnionInfo(nullptr);
        Window->OpenWindow();
        for (int32 I = 0; I < 200 && Window->GetState() != PELLWINDOW_OPEN; ++I)
            Window->Tick(Dt);
        ASSERT_EQ(Window->GetState(), PELLWINDOW_OPEN);
        Window->Draw(Canvas.get()); // no record: skipped
        Fill(First, 1);
        // Emptying the units leaves the status effect and the fumble in the record, and these two
        // show whether Draw went past the check for units.
        First.m_UnitInfo.clear();
        Window->SetUnionInfo(&First);
        Window->Draw(Canvas.get());
        EXPECT_FALSE(First.m_StatSgnl1[0]->bDisp) << "a record without units is not drawn";
        EXPECT_FALSE(First.m_Fumble[0]->bDisp);
        // Detached so that the next pass refills First while this window no longer points at it.
        Window->SetUnionInfo(nullptr);
    }
}

TEST_F(PellBattleUnionWindowsTest, ShowWaitsForAnActingUnion)
{
    SetActing(-1, -1);
    for (auto* Window : std::vector<UPellBattleUnionWindowBase*>{Active, Target})
    {
        // The state is forced, so the test starts from hidden whatever the set-up left. With -1 as
        // caster and target, Show must not move it.
        Window->SetState(PELLWINDOW_HIDDEN);
        Window->Show();
        EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDDEN);
    }
    SetActing(2, 9);
    for (auto* Window : std::vector<UPellBattleUnionWindowBase*>{Active, Target})
    {
        Window->Show();
        EXPECT_EQ(Window->GetState(), PELLWINDOW_SHOWING);
        // Hide is called without a tick in between, so it has to turn round a window that is still
        // on its way to being shown.
        Window->Hide();
        EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDING);
    }
}

TEST_F(PellBattleUnionWindowsTest, ClosingLetsGoOfTheEffectsTheRecordAndTheScene)
{
    Battle->StateFlags |= PELLBTLMENU_COMMAND_INPUT;
    Fill(First, 2);
    OpenOn(Active, First);
    Active->m_ApLinePSC = PellBattle_CreateScreenEffect(Effect);
    Active->Close();
    // Closing is finished over several ticks. The loop waits for the scene pointer to go, since
    // that is what the test is about, and gives up after 200 ticks.
    for (int32 I = 0; I < 200 && Active->UIScene; ++I)
        Active->Tick(Dt);
    EXPECT_EQ(Active->UIScene, nullptr);
    // The window lets go of its pointer only; First itself stays with the fixture, and TearDown
    // releases the effects in it.
    EXPECT_EQ(Active->m_UnionInfo, nullptr);
    EXPECT_EQ(Active->m_ApLinePSC, nullptr);
    for (UParticleSystemComponent* Component : Active->m_CriticalPSC)
        EXPECT_EQ(Component, nullptr);
}
} // namespace

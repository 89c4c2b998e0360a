/*
 * Runs hit tracks in a battle world and compares the script damage calls they make with expected
 * call texts. PlayAttack starts a timeline whose play is its own hit root, Run advances it in
 * fixed frames, and the calls made on the way are collected in Calls. The root's play parameters
 * hold the counters AttackIdx, HitCount and HitSerial, which decide when a final hit may fire and
 * which numbers go into a call. A play started during a damage call shares the attack's root,
 * while one started after it gets its own.
 */
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

namespace
{
// One hit track: name, flags, delay, window end, side swap, position source.
struct FHitDesc
{
    const char* Name;
    uint32 Flags = 0;
    float Delay = 0.0f;
    float End = 1.0f;
    int32 SideSwap = 0;
    const char* PositionSource = "";
};

class VFXTrackHitTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        FVorlBattleTrackTest::SetUp();
        Battle = MakeBattle();
        // The entry count appears as the second argument, 6, in the expected calls.
        Battle->SequenceEntryCount = 6;
    }
    // A timeline of Hits and a point track P at (12.9, -3.7, 0.5).
    UVFXVorl* HitVorl(const char* Name, const TArray<FHitDesc>& Hits)
    {
        // The point track comes first and is part of the timeline even when Hits is empty, so a
        // timeline without hits still has something to run.
        TArray<FVorlTrackDesc> Tracks{{"VorlTestTrack", "P", VORLTRACK_Enabled, 0.0f, 2.0f}};
        for (const FHitDesc& H : Hits)
            Tracks.push_back(
                {"VFXTrackHit", H.Name, VORLTRACK_Enabled, 0.0f, H.End,
                 "        HitFlags=" + std::to_string(H.Flags) + "\n        HitDelay=" +
                     std::to_string(H.Delay) + "\n        SideSwap=" + std::to_string(H.SideSwap) +
                     "\n        PositionSource=" + (*H.PositionSource ? H.PositionSource : "None") + "\n"});
        return MakeVorl(VorlText(Name, 2.0f, Tracks));
    }
    // An attack play (its own hit root) of row 2, action 40.
    UVFXVorlComponent* PlayAttack(UVFXVorl* Asset, const FVorlPlayParam& R)
    {
        UVFXVorlComponent* Play = PlayVorl(Asset, R);
        if (!Play)
            return nullptr;
        // The play is made its own hit root after it starts and before its first frame, so the
        // counters of its hits are kept in its own parameters.
        Play->GetPlayParam().HitRoot = Play;
        // The fractions show how a position gets into a call: 12.9, -3.7 and 0.5 arrive as 12, -3
        // and 0, cut toward zero. A hit with no position source passes 0, 0, 0.
        if (UVFXTrackInstance* Point = InstanceOf(Play, "P"))
            Point->Location = FVector(12.9f, -3.7f, 0.5f);
        return Play;
    }
    FVorlPlayParam AttackRequest(uint8 ActionCount)
    {
        // Row 2 and action 40 are the same numbers that Damage writes into its text, so they have
        // to be changed together.
        FVorlPlayParam R = Request();
        R.SeqIdx = 2;
        R.ActionIdx = 40;
        R.ActionCount = ActionCount;
        return R;
    }
    static void Run(UVFXVorlComponent* Play, float Seconds)
    {
        // The time is rounded up to whole frames of 0.1 seconds. Run(0.25) makes three frames and
        // Run(0.15) makes two.
        for (float T = 0.0f; T < Seconds; T += 0.1f)
            Frame(Play, 0.1f);
    }
    static std::string Damage(int32 Reaction, int32 Flag6, int32 U1, int32 X, int32 Y, int32 Z, int32 U2,
                              int32 AttackIdx, int32 Step, int32 HitCount)
    {
        // The text has to match the recorded call character by character, because the tests
        // compare plain strings. HitCount is the root's count before this hit is added, so a first
        // hit passes 0.
        char Text[160];
        std::snprintf(Text, sizeof(Text), "Script_SetUnitDamage(2,6,%d,%d,%d,%d,%d,%d,%d,40,%d,%d,%d,99)",
                      Reaction, Flag6, U1, X, Y, Z, U2, AttackIdx, Step, HitCount);
        return Text;
    }

    AVFXBattleActor* Battle = nullptr;
};

struct FHitCase
{
    const char* Name;
    TArray<FHitDesc> Hits;
    uint8 ActionCount;
    // Bit N stands for the hit made while AttackIdx is N. A cleared bit turns that step's reaction
    // into 3, an avoid.
    uint32 HitMask;
    // With 2 here, the step at index 1 keeps its reaction even if its mask bit is cleared. The
    // value 127 is far beyond the indexes used in these cases, so the exception does not apply.
    uint8 LastAttackIdx;
    uint8 Reaction;
    uint32 PlayFlags;
    TArray<std::string> Calls;
    uint8 AttackIdx, HitCount, HitSerial; // the root's counters at the end
};

TEST_F(VFXTrackHitTest, HitsFireInStepOrderWithTheRootsCounters)
{
    const uint32 All = 0xFFFFFFFFu;
    const FHitDesc Final{"F", 0, 0.0f, 1.0f, 0, "P"};
    const FHitDesc Step1{"S1", VORLHIT_AttackStep, 0.2f};
    const FHitDesc Step2{"S2", VORLHIT_AttackStep, 0.4f};
    // The final hit stands first and has no delay, so neither list order nor time would put it
    // last. It comes last because it waits until AttackIdx reaches ActionCount - 1, which is 2 for
    // three actions.
    const TArray<FHitDesc> Attack{Final, Step1, Step2};
    // Step hits raise AttackIdx, and both steps and final hits raise HitSerial, so two steps and a
    // final end at 2 and 3. HitCount grows only for a hit that is not a step and ends with
    // reaction 1. A counter blow leaves HitSerial alone, and its reaction is changed from 4 to 6
    // or from 3 to 8, while 1 stays as it is.
    const FHitCase Cases[] = {
        {"a final hit of one action fires at once",
         {Final},
         1,
         All,
         127,
         1,
         0,
         {Damage(1, 0, 7, 12, -3, 0, 3, 0, 0, 0)},
         0,
         1,
         1},
        {"ActionCount 0 fires at once too",
         {Final},
         0,
         All,
         127,
         1,
         0,
         {Damage(1, 0, 7, 12, -3, 0, 3, 0, 0, 0)},
         0,
         1,
         1},
        {"the final hit waits for both steps",
         Attack,
         3,
         All,
         127,
         1,
         0,
         {Damage(1, 0, 7, 0, 0, 0, 3, 0, 1, 0), Damage(1, 0, 7, 0, 0, 0, 3, 1, 1, 0),
          Damage(1, 0, 7, 12, -3, 0, 3, 2, 0, 0)},
         2,
         1,
         3},
        {"a step that misses is an avoid",
         Attack,
         3,
         All & ~0x2u,
         127,
         1,
         0,
         {Damage(1, 0, 7, 0, 0, 0, 3, 0, 1, 0), Damage(3, 0, 7, 0, 0, 0, 3, 1, 1, 0),
          Damage(1, 0, 7, 12, -3, 0, 3, 2, 0, 0)},
         2,
         1,
         3},
        {"the last step is never turned into an avoid",
         Attack,
         3,
         All & ~0x2u,
         2,
         1,
         0,
         {Damage(1, 0, 7, 0, 0, 0, 3, 0, 1, 0), Damage(1, 0, 7, 0, 0, 0, 3, 1, 1, 0),
          Damage(1, 0, 7, 12, -3, 0, 3, 2, 0, 0)},
         2,
         1,
         3},
        {"a counter blow turns a guard into a bash",
         {{"C", VORLHIT_CounterReaction}},
         1,
         All,
         127,
         4,
         0,
         {Damage(6, 0, 7, 0, 0, 0, 3, 0, 0, 0)},
         0,
         0,
         0},
        {"a counter blow turns an avoid into a counter",
         {{"C", VORLHIT_CounterReaction}},
         1,
         All,
         127,
         3,
         0,
         {Damage(8, 0, 7, 0, 0, 0, 3, 0, 0, 0)},
         0,
         0,
         0},
        {"a counter blow keeps a hit",
         {{"C", VORLHIT_CounterReaction}},
         1,
         All,
         127,
         1,
         0,
         {Damage(1, 0, 7, 0, 0, 0, 3, 0, 0, 0)},
         0,
         1,
         0},
        {"no damage: no calls, counters still move", Attack, 3, All, 127, 1, VORLPLAY_NoDamage, {}, 2, 1, 3},
        {"side swap exchanges the units",
         {{"F", 0, 0.0f, 1.0f, 1}},
         1,
         All,
         127,
         1,
         0,
         {Damage(1, 0, 3, 0, 0, 0, 7, 0, 0, 0)},
         0,
         1,
         1},
        {"bit 6 is passed on",
         {Final},
         1,
         All,
         127,
         2,
         VORLPLAY_PassedToDamage,
         {Damage(2, 1, 7, 12, -3, 0, 3, 0, 0, 0)},
         0,
         0,
         1},
        {"range damage",
         {Final},
         1,
         All,
         127,
         1,
         VORLPLAY_RangeDamage,
         {"Script_SetUnitRangeDamage(2,6,7,12,-3,0,3,40,327683)"},
         0,
         1,
         1},
        {"a hit delay past the track's end never fires",
         {{"F", 0, 1.0f, 0.5f}},
         1,
         All,
         127,
         1,
         0,
         {},
         0,
         0,
         0},
    };
    for (const FHitCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Calls.clear();
        FVorlPlayParam R = AttackRequest(C.ActionCount);
        R.HitMask = C.HitMask;
        R.LastAttackIdx = C.LastAttackIdx;
        R.vfxReaction = C.Reaction;
        R.PlayFlags = C.PlayFlags;
        // This is 327683 in decimal, the last argument of the range damage call. It is set for
        // every case but shows up only where the range flag is on.
        R.RangeDamageCode = 0x50003;
        UVFXVorlComponent* Play = PlayAttack(HitVorl("VT_Hits", C.Hits), R);
        ASSERT_NE(Play, nullptr);
        // This is longer than the 1 second window of the tracks, so a hit that has not fired by
        // now is not going to.
        Run(Play, 1.5f);
        EXPECT_EQ(Calls, C.Calls);
        // The counters are read from the play itself, since it is its own root, and before EndVorl
        // stops it.
        const FVorlPlayParam& Root = Play->GetPlayParam();
        EXPECT_EQ(Root.AttackIdx, C.AttackIdx);
        EXPECT_EQ(Root.HitCount, C.HitCount);
        EXPECT_EQ(Root.HitSerial, C.HitSerial);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackHitTest, AWaitingFinalHitStandsStillUntilTheStepsAreIn)
{
    UVFXVorlComponent* Play =
        PlayAttack(HitVorl("VT_Wait", {{"F"}, {"S1", VORLHIT_AttackStep, 0.3f}}), AttackRequest(2));
    auto* FinalHit = Cast<UVFXTrackInstanceHit>(InstanceOf(Play, "F"));
    ASSERT_NE(FinalHit, nullptr);
    // The final hit has no delay of its own and would have fired in these three frames. With two
    // actions it needs AttackIdx to reach 1 first, which only the step can bring about.
    Run(Play, 0.25f);
    EXPECT_FALSE(FinalHit->HasFired());
    // Because its local time stands still, the wait does not use up the track's window, and the
    // hit can still fire once the step is in.
    EXPECT_NEAR(FinalHit->LocalTime, 0.0f, 1e-5f) << "its time is held";
    Run(Play, 0.3f);
    EXPECT_TRUE(FinalHit->HasFired());
    EXPECT_EQ(Calls.size(), 2u);
}

TEST_F(VFXTrackHitTest, WithoutHostOrPawnsOrWhenTheBattleFinishesAHitDoesNothingMore)
{
    struct FCase
    {
        const char* Name;
        bool bHost, bPawnTarget, bFinish;
        bool bFired;
        uint8 HitCount;
    };
    // Without a host or a pawn as target the hit counts as fired although it calls nothing and
    // adds nothing. While the battle is finishing it does not fire at all.
    const FCase Cases[] = {
        {"no battle host", false, true, false, true, 0},
        {"the target is no battle pawn", true, false, false, true, 0},
        {"the battle is finishing", true, true, true, false, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Calls.clear();
        // The host is set up anew for each case, because the first one removes it and the later
        // ones need it back.
        if (C.bHost)
            FVFXVorlManager::SpawnQuorBattle();
        else
            FVFXVorlManager::DestroyQuorBattle();
        Manager->SetFinishBattle(C.bFinish ? 1 : 0, 0);
        FVorlPlayParam R = AttackRequest(1);
        // A plain actor stands in for the target, so there is a target but not a battle pawn.
        if (!C.bPawnTarget)
            R.Target = Keep(World->SpawnActor<AActor>());
        UVFXVorlComponent* Play = PlayAttack(HitVorl("VT_Lone", {{"F"}}), R);
        Run(Play, 0.3f);
        EXPECT_TRUE(Calls.empty());
        EXPECT_EQ(Cast<UVFXTrackInstanceHit>(InstanceOf(Play, "F"))->HasFired(), C.bFired);
        EXPECT_EQ(Play->GetPlayParam().HitCount, C.HitCount);
        FVFXVorlManager::EndVorl(Play);
    }
    // The last case leaves the battle marked as finishing, so the manager is set back before the
    // test ends.
    Manager->SetFinishBattle(0, 0);
}

TEST_F(VFXTrackHitTest, AReactionStartedDuringTheDamageCallSharesTheHitRoot)
{
    UVFXVorl* Reaction = HitVorl("VT_Reaction", {{"R"}});
    // StartVorl looks a timeline up by its full name, so the package and the object name are
    // joined with a dot.
    const FString ReactionName = Reaction->GetOutermost()->GetName() + TEXT(".") + Reaction->GetName();
    UVFXVorlComponent* Attack = PlayAttack(HitVorl("VT_Attack", {{"F"}}), AttackRequest(1));
    int32 ReactionSerial = 0;
    UVFXVorlComponent* RootDuringCall = nullptr;
    // This runs inside the damage call, which is the only time GCurrentHitRoot is set. Starting
    // the reaction from here is what hands it the attack's root.
    OnCall = [&](const std::string&)
    {
        RootDuringCall = GCurrentHitRoot;
        // The reaction's own hit makes a damage call too and comes back here. Without this check
        // that call would start another reaction.
        if (ReactionSerial == 0)
        {
            FVorlPlayParam R = AttackRequest(0);
            ReactionSerial = FVFXVorlManager::StartVorl(R, ReactionName);
        }
    };
    Run(Attack, 0.15f);
    EXPECT_EQ(RootDuringCall, Attack);
    EXPECT_EQ(GCurrentHitRoot, nullptr) << "only for the call";
    UVFXVorlComponent* ReactionPlay = FVFXVorlManager::FindRunningVorl(ReactionSerial);
    ASSERT_NE(ReactionPlay, nullptr);
    EXPECT_EQ(ReactionPlay->GetPlayParam().HitRoot, Attack);

    // The reaction has a hit of its own but no counters of its own in use. It fires under the
    // attack's root and raises that root's numbers, so its own HitSerial stays 0.
    Run(ReactionPlay, 0.15f);
    EXPECT_EQ(RootDuringCall, Attack);
    const FVorlPlayParam& Root = Attack->GetPlayParam();
    EXPECT_EQ(Root.HitSerial, 2) << "both hits counted on the attack";
    EXPECT_EQ(Root.HitCount, 2);
    EXPECT_EQ(ReactionPlay->GetPlayParam().HitSerial, 0);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1], Damage(1, 0, 7, 0, 0, 0, 3, 0, 0, 1)) << "the second hit sees the first";
}

TEST_F(VFXTrackHitTest, FollowUpsOfTheSequenceRowStartAfterTheDamageWithTheSameUnits)
{
    UVFXVorl* FollowA = HitVorl("VT_FollowA", {});
    UVFXVorl* FollowB = HitVorl("VT_FollowB", {});
    FVorlSheetSet Sheets;
    // The follow-up words are indexes into this sheet's rows. FollowA is added first and becomes
    // 0, FollowB becomes 1.
    Sheets.Sheet("define_effect_name", {"$vorl_name", "hide"});
    for (UVFXVorl* Asset : {FollowA, FollowB})
        Sheets.Row("define_effect_name",
                   {(Asset->GetOutermost()->GetName() + TEXT(".") + Asset->GetName()).ToUtf8(), "0"});
    int32 Row[32] = {};
    // An entry of -1 is skipped and does not end the list, while 0 is a valid index. The words -1,
    // 1, 0 therefore start FollowB and then FollowA, in the order of the words and not of the
    // sheet.
    Row[VORLSEQ_FollowUpWord] = -1;
    Row[VORLSEQ_FollowUpWord + 1] = 1;
    Row[VORLSEQ_FollowUpWord + 2] = 0;

    for (const uint32 Flags : {0u, VORLPLAY_NoDamage})
    {
        SCOPED_TRACE(Flags);
        FVorlPlayParam R = AttackRequest(1);
        R.SequenceCommand = Row;
        R.PlayFlags = Flags;
        UVFXVorlComponent* Attack = PlayAttack(HitVorl("VT_Attack", {{"F"}}), R);
        // The count is taken after the attack has started, so it includes the attack and whatever
        // an earlier pass left running. What is added beyond it are the follow-ups.
        const size_t Before = FVFXVorlManager::GetRunningVorls().size();
        Run(Attack, 0.15f);
        const TArray<UVFXVorlComponent*>& Running = FVFXVorlManager::GetRunningVorls();
        if (Flags)
        {
            EXPECT_EQ(Running.size(), Before) << "no damage, no follow-ups";
            continue;
        }
        ASSERT_EQ(Running.size(), Before + 2);
        EXPECT_EQ(Running[Before]->GetAsset(), FollowB);
        EXPECT_EQ(Running[Before + 1]->GetAsset(), FollowA);
        for (size_t I = Before; I < Running.size(); ++I)
        {
            const FVorlPlayParam& P = Running[I]->GetPlayParam();
            EXPECT_EQ(P.Caster, Caster);
            EXPECT_EQ(P.Target, Target);
            EXPECT_EQ(P.HitRoot, Running[I]) << "started after the call: a root of its own";
        }
    }
}

TEST_F(VFXTrackHitTest, InTheEditorHitsRecordTheirPreviewTimeAndCallNothing)
{
    GIsEditor = true;
    // Both flags are changed for the run and put back before the checks, so a failed check cannot
    // leave later tests in editor mode.
    const bool bSavedGame = GIsGame;
    GIsGame = false;
    // The recorded times are kept outside the fixture, so they are cleared before the run and
    // again at the end.
    VorlEditorHitTimes().Times.clear();
    VorlEditorHitTimes().PreviewTime = 0.75f;
    UVFXVorlComponent* Play =
        PlayAttack(HitVorl("VT_Editor", {{"F"}, {"S1", VORLHIT_AttackStep}}), AttackRequest(2));
    Run(Play, 0.3f);
    GIsEditor = false;
    GIsGame = bSavedGame;
    EXPECT_TRUE(Calls.empty());
    // Both hits record the preview time of 0.75 and not their own track time. The counters below
    // still move, and the final hit depends on that, since it waits for AttackIdx to reach 1.
    EXPECT_EQ(VorlEditorHitTimes().Times, (TArray<float>{0.75f, 0.75f}));
    EXPECT_EQ(Play->GetPlayParam().AttackIdx, 1);
    EXPECT_EQ(Play->GetPlayParam().HitCount, 1);
    VorlEditorHitTimes().Times.clear();
}
} // namespace

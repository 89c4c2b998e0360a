/*
 * Plays a short two-track timeline whose callback track carries a numeric id, then checks what
 * that id did to the battle. PlayCallback builds and starts the timeline, and the tests advance it
 * with Frame. Battle functions show up as text in Calls, with their arguments, and Answers
 * supplies what they return. Other effects are read from GVorlStageEnd, the caster's state bits,
 * the battle actor's flags or the movie hooks. This state outlives a single play, so a test that
 * loops over cases resets what it compares before each one.
 */
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXTrackJxCallBack.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"

namespace
{
class VFXTrackJxCallBackTest : public FVorlBattleTrackTest
{
protected:
    // A play of one callback track with Id over [Start, End], sequence row 5.
    UVFXVorlComponent* PlayCallback(int32 Id, FVorlPlayParam R, float Start = 0.0f, float End = 1.0f,
                                    uint32 Flags = VORLTRACK_Enabled, const std::string& Extra = {})
    {
        // The row number 5 comes back as the argument of the sequence calls, such as
        // ChangeStyleCallBack(5), and as the first argument of the summon.
        R.SeqIdx = 5;
        const std::string Props = "        CallbackId=" + std::to_string(Id) + "\n" + Extra;
        // Track "Pt" is there to be named by Extra as a place source. It runs the full 2 seconds,
        // so by default it outlasts the callback's window.
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Callback", 2.0f,
                                            {{"VFXTrackJxCallBack", "Cb", Flags, Start, End, Props},
                                             {"VorlTestTrack", "Pt", VORLTRACK_Enabled, 0.0f, 2.0f}}));
        return Asset ? PlayVorl(Asset, R) : nullptr;
    }
};

struct FCallbackCase
{
    int32 Id;
    bool bPawnCaster;
    TArray<std::string> Calls;
    // Expected GVorlStageEnd after the play, counted up from 0.
    int32 StageEnd;
};

TEST_F(VFXTrackJxCallBackTest, EachIdCallsItsBattleFunctionOnceAtTheStart)
{
    // Ids 9, 10 and 11 pass the caster's unit number, 3, so they are tried with a pawn and with a
    // plain actor, which has none to give and yields no call. Ids 2 and 17 also raise the stage
    // end counter, 17 without calling a function. Ids such as 0 and 255 stand for values that do
    // nothing here.
    const FCallbackCase Cases[] = {
        {0, true, {}, 0},
        {1, true, {"Script_BattleMain_BattleEnd()"}, 0},
        {2, true, {"Script_BattleSequence_ChangeStyleCallBack(5)"}, 1},
        {3, true, {"Script_BattleSound_FadeOut_from_Vorl_Time30F()"}, 0},
        {8, true, {}, 0},
        {9, true, {"MonsSpActionCBFfunc_HellGate_ChangeMode_close(3)"}, 0},
        {9, false, {}, 0},
        {10, true, {"MonsSpActionCBFfunc_HellGate_ChangeMode_open(3)"}, 0},
        {10, false, {}, 0},
        {11, true, {"MonsSpActionCBFfunc_Conqueror_ChangeMode_Demon(3)"}, 0},
        {11, false, {}, 0},
        {12, true, {"Script_BattleMain_GodSpecialArts_EndCallback()"}, 0},
        {13, true, {"Script_BattleSequence_GodSpecialArtsCallback(5)"}, 0},
        {14, true, {"Script_BattleSound_SetBGMVolumeVoiceStart()"}, 0},
        {15, true, {"Script_BattleSound_SetBGMVolumeVoiceEnd()"}, 0},
        {16, true, {}, 0},
        {17, true, {}, 1},
        {18, true, {"Script_BattleMain_CutTerminateVorl()"}, 0},
        {19, true, {}, 0},
        {255, true, {}, 0},
    };
    AActor* NotAPawn = Keep(World->SpawnActor<AActor>());
    for (const FCallbackCase& C : Cases)
    {
        SCOPED_TRACE("id " + std::to_string(C.Id) + (C.bPawnCaster ? " pawn" : " actor"));
        Calls.clear();
        GVorlStageEnd = 0;
        FVorlPlayParam R = Request();
        if (!C.bPawnCaster)
            R.Caster = NotAPawn;
        UVFXVorlComponent* Play = PlayCallback(C.Id, R);
        ASSERT_NE(Play, nullptr);
        // All four frames lie inside the window from 0 to 1, so an id that fired on each update
        // would record its call four times. The loop variable hides the Frame method, hence the
        // qualified call.
        for (int32 Frame = 0; Frame < 4; ++Frame)
            FVorlTest::Frame(Play, 0.1f);
        EXPECT_EQ(Calls, C.Calls);
        EXPECT_EQ(GVorlStageEnd, C.StageEnd);
        FVFXVorlManager::EndVorl(Play);
    }
}

TEST_F(VFXTrackJxCallBackTest, MotionSetSwitchClearsOnlyTheLowHpBitOfABattlePawn)
{
    // Two bits are set so that the check tells clearing one bit from wiping the whole word.
    Caster->BattleStateBits = BATTLESTATE_LowHp | BATTLESTATE_Idle;
    Frame(PlayCallback(VORLCB_MotionSet, Request()), 0.1f);
    EXPECT_EQ(Caster->BattleStateBits, BATTLESTATE_Idle);
}

TEST_F(VFXTrackJxCallBackTest, FiresOnceWhenItsWindowIsSkippedAndOncePerStartWhenLooping)
{
    // The single step of 1.0 jumps from before the window at 0.2 to past its end at 0.3. The call
    // must still be made, and the extra frame must not repeat it.
    UVFXVorlComponent* Skipped = PlayCallback(1, Request(), 0.2f, 0.3f);
    Frame(Skipped, 1.0f);
    Frame(Skipped, 0.1f);
    EXPECT_EQ(Calls, TArray<std::string>{"Script_BattleMain_BattleEnd()"});

    Calls.clear();
    UVFXVorlComponent* Looping = PlayCallback(1, Request(), 0.0f, 0.3f, VORLTRACK_Enabled | VORLTRACK_Loop,
                                              "        LoopStart=0.0\n        LoopEnd=0.3\n");
    // Twelve frames of 0.1 cover the 0.3 second loop about four times, yet one call is expected:
    // going round the loop is not a new start.
    for (int32 Frame = 0; Frame < 12; ++Frame)
        FVorlTest::Frame(Looping, 0.1f);
    EXPECT_EQ(Calls, TArray<std::string>{"Script_BattleMain_BattleEnd()"});
}

TEST_F(VFXTrackJxCallBackTest, InTheEditorNoIdHasAnyEffect)
{
    GIsEditor = true;
    // A battle actor is present, so a missing one cannot be the reason that nothing happens.
    MakeBattle();
    Caster->BattleStateBits = BATTLESTATE_LowHp;
    for (int32 Id : {1, 2, 6, 7, 9, 16, 17, 18})
    {
        SCOPED_TRACE(Id);
        Frame(PlayCallback(Id, Request()), 0.1f);
    }
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(GVorlStageEnd, 0);
    EXPECT_EQ(Caster->BattleStateBits, BATTLESTATE_LowHp);
}

TEST_F(VFXTrackJxCallBackTest, PoisonTickSetsTheAbortBitFromTheLowestBitOfTheAnswer)
{
    struct FCase
    {
        int32 Answer;
        uint32 FlagsBefore;
        uint32 FlagsAfter;
    };
    // Only bit 0 of the answer counts: 1 and 3 set the abort bit, 2 clears it although it is not
    // zero, and 0 leaves it clear. The 0x1 in the first two cases shows that the other flags stay.
    const uint32 Abort = AVFXBattleActor::FlagAbortRow;
    const FCase Cases[] = {{1, 0x1, 0x1 | Abort}, {2, 0x1 | Abort, 0x1}, {3, Abort, Abort}, {0, 0, 0}};
    AVFXBattleActor* Battle = MakeBattle();
    ASSERT_NE(Battle, nullptr);
    // These two values become the second and third arguments of the expected call (3,4,9), after
    // the caster's unit number.
    Battle->CurrentIndex = 4;
    Battle->SequenceEntryCount = 9;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Answer);
        Calls.clear();
        Answers["Script_PoisonDamageCallback"] = C.Answer;
        Battle->BattleState.Flags = C.FlagsBefore;
        Frame(PlayCallback(VORLCB_Poison, Request()), 0.1f);
        EXPECT_EQ(Calls, TArray<std::string>{"Script_PoisonDamageCallback(3,4,9)"});
        EXPECT_EQ(Battle->BattleState.Flags, C.FlagsAfter);
    }
}

TEST_F(VFXTrackJxCallBackTest, PoisonTickNeedsABattleActorAndAPawnCaster)
{
    // This half must run before MakeBattle, while there is still no battle actor to find.
    Frame(PlayCallback(VORLCB_Poison, Request()), 0.1f);
    EXPECT_TRUE(Calls.empty()) << "no battle effect actor";
    MakeBattle();
    FVorlPlayParam R = Request();
    R.Caster = Keep(World->SpawnActor<AActor>());
    Frame(PlayCallback(VORLCB_Poison, R), 0.1f);
    EXPECT_TRUE(Calls.empty()) << "the caster is no battle pawn";
}

TEST_F(VFXTrackJxCallBackTest, SummonTruncatesTheSourcePlaceAndKeepsTheNewUnit)
{
    struct FCase
    {
        bool bSources;
        std::string Call;
    };
    // Without sources the place is all zeros. With them 12.9 becomes 12, -3.7 becomes -3 (rounding
    // down would give -4) and 0.5 becomes 0. Of the rotation only the yaw, 1200, is passed on.
    const FCase Cases[] = {
        {false, "Script_CreateBattleUnionSummon(5,0,0,0,0)"},
        {true, "Script_CreateBattleUnionSummon(5,12,-3,0,1200)"},
    };
    Answers["Script_CreateBattleUnionSummon"] = 11;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Call);
        Calls.clear();
        UVFXVorlComponent* Play =
            PlayCallback(VORLCB_Summon, Request(), 0.0f, 1.0f, VORLTRACK_Enabled,
                         C.bSources ? "        LocationPoint=Pt\n        RotationPoint=Pt\n" : std::string());
        UVFXTrackInstance* Point = InstanceOf(Play, "Pt");
        ASSERT_NE(Point, nullptr);
        // The point is moved after the play has begun but before the first frame, and the expected
        // call shows these values.
        Point->Location = FVector(12.9f, -3.7f, 0.5f);
        Point->Rotation = FRotator(300, 1200, 5);
        Frame(Play, 0.1f);
        EXPECT_EQ(Calls, TArray<std::string>{C.Call});
        EXPECT_EQ(Play->GetPlayParam().SummonedUnit, 11);
    }
}

TEST_F(VFXTrackJxCallBackTest, MovieIdsPlayAndEndTheEncounterMovie)
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    // The movie object is shared, and the hooks below capture the local list by reference, so the
    // old hooks must be back before this test returns.
    const FFullScreenMovieHooks Saved = Movie.GetHooks();
    TArray<std::string> Movies;
    Movie.GetHooks().PlayRequested = [&](const FString& Name) { Movies.push_back("play " + Name.ToUtf8()); };
    Movie.GetHooks().StopRequested = [&] { Movies.push_back("stop"); };

    Frame(PlayCallback(VORLCB_PlayMovie, Request()), 0.1f);
    EXPECT_TRUE(Movie.GameThreadIsMoviePlaying(TEXT("encount_01")));
    Frame(PlayCallback(VORLCB_EndMovie, Request()), 0.1f);
    Movie.GameThreadTick(0.2f);
    EXPECT_EQ(Movies, (TArray<std::string>{"play encount_01", "stop"}));
    EXPECT_TRUE(Calls.empty());

    // The movie is stopped and ticked while the local hooks are still in place, so a late stop
    // request still finds the list alive.
    Movie.GameThreadStopMovie(0.0f, false, true);
    Movie.GameThreadTick(0.1f);
    Movie.GetHooks() = Saved;
}
} // namespace

/*
 * Checks how a death track takes a dead unit out of the battle: handed to the timeline's director
 * if there is one, otherwise flagged as dead without a director. PlayDeath builds and starts the
 * timeline, frames bring the track into its window, and ending the play applies the death if that
 * hasn't happened yet. Results are read from the unit's flags, from the battle actor's list of
 * stopped units and from the director's own list.
 */
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXTrackDeath.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"

namespace
{
class VFXTrackDeathTest : public FVorlBattleTrackTest
{
protected:
    // A play whose death track (unit Selector, window from Start) is its own
    // hit root; with bDirector the timeline has a director.
    UVFXVorlComponent* PlayDeath(const FVorlPlayParam& R, bool bDirector, float Start = 0.0f,
                                 int32 Selector = 1)
    {
        // UnitSelector goes in as text: 0 stands for the caster and 1, the default here, for the
        // target.
        const std::string Extra = "        UnitSelector=" + std::to_string(Selector) + "\n";
        UVFXVorl* Asset = MakeVorl(
            VorlText("VT_Death", 2.0f, {{"VFXTrackDeath", "Death", VORLTRACK_Enabled, Start, 1.0f, Extra}},
                     bDirector ? FVorlTrackDesc("VorlTestDirectorTrack", "Dir", VORLTRACK_Enabled, 0.0f, 2.0f)
                               : FVorlTrackDesc()));
        UVFXVorlComponent* Play = Asset ? PlayVorl(Asset, R) : nullptr;
        // The play has to exist before it can be named as its own hit root, so this is set after
        // the start but before the first frame updates the track.
        if (Play)
            Play->GetPlayParam().HitRoot = Play;
        return Play;
    }
    static UVFXTrackInstanceDeath* DeathOf(UVFXVorlComponent* Play)
    {
        return Cast<UVFXTrackInstanceDeath>(InstanceOf(Play, "Death"));
    }
};

TEST_F(VFXTrackDeathTest, ADeadUnitGoesToTheDirectorOrIsFlaggedDeadWithoutOne)
{
    struct FCase
    {
        const char* Name;
        bool bEditor, bHost, bPawn, bDirector;
        bool bTouched;  // idle bit cleared, idle timelines stopped
        bool bFlagged;  // dead without director
        bool bHandedOn; // faded out and on the director's list
    };
    // The editor, a missing host and a unit that isn't a battle pawn each block the effect on
    // their own, even with a director present.
    const FCase Cases[] = {
        {"director", false, true, true, true, true, false, true},
        {"no director", false, true, true, false, true, true, false},
        {"editor", true, true, true, true, false, false, false},
        {"no battle host", false, false, true, true, false, false, false},
        {"not a battle pawn", false, true, false, true, false, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UseBattle(C.bHost);
        // A global that outlasts the case; it is set back to false right after the play ends, so
        // that later cases and tests don't run as in the editor.
        GIsEditor = C.bEditor;
        AActor* Unit = C.bPawn ? static_cast<AActor*>(MakePawn(7)) : Keep(World->SpawnActor<AActor>());
        auto* Pawn = Cast<AQuorPawnBase>(Unit);
        // The step bit serves as a witness: only the idle bit may go, so a write that cleared the
        // whole word would show.
        if (Pawn)
            Pawn->BattleStateBits = BATTLESTATE_Idle | BATTLESTATE_Step;
        const uint32 FlagsBefore = Unit->ActorFlags;
        FVorlPlayParam R = Request();
        R.Target = Unit;

        UVFXVorlComponent* Play = PlayDeath(R, C.bDirector);
        UVFXTrackInstanceDeath* Death = DeathOf(Play);
        ASSERT_NE(Death, nullptr);
        const UVFXTrackInstanceDirector* Director = Play->GetDirectorInstance();
        // The loop counter hides the fixture's Frame method, which is why the call in the body is
        // qualified with FVorlTest.
        for (int32 Frame = 0; Frame < 3; ++Frame)
            FVorlTest::Frame(Play, 0.1f);
        // The director's own units leave the battle when it stops.
        const TArray<AQuorPawnBase*> Owned = Director ? Director->OwnedUnits : TArray<AQuorPawnBase*>{};
        FVFXVorlManager::EndVorl(Play);
        GIsEditor = false;

        // True in the blocked cases too: the flag says that the death was dealt with, not that the
        // unit was changed.
        EXPECT_TRUE(Death->IsApplied());
        AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor();
        // A director stops its units' idle timelines at its start too.
        const int32 Stops = int32(C.bTouched) + int32(C.bDirector && !C.bEditor && Battle);
        EXPECT_EQ(Battle ? std::count(Battle->IdleStoppedUnits.begin(), Battle->IdleStoppedUnits.end(), Unit)
                         : 0,
                  Stops);
        if (Pawn)
        {
            EXPECT_EQ(Pawn->BattleStateBits,
                      C.bTouched ? BATTLESTATE_Step : BATTLESTATE_Idle | BATTLESTATE_Step);
        }
        EXPECT_EQ((Unit->ActorFlags & ACTORBATTLE_DeadWithoutDirector) != 0, C.bFlagged);
        const TArray<AQuorPawnBase*> Expected =
            C.bHandedOn ? TArray<AQuorPawnBase*>{Cast<AQuorPawnBase>(Unit)} : TArray<AQuorPawnBase*>{};
        EXPECT_EQ(Owned, Expected);
        if (C.bHandedOn)
        {
            // Both the actor's and the mesh's alpha are checked, since the fade has to reach the
            // two separate values, and the unit also loses its shown flag.
            EXPECT_EQ(Unit->ActorAlpha, 0.0f);
            EXPECT_EQ(Pawn->MeshAlpha, 0.0f);
            EXPECT_EQ(Unit->ActorFlags & ACTORBATTLE_Shown, 0u);
        }
        else
        {
            // The director's held mark aside, nothing but the dead flag changes.
            EXPECT_EQ(Unit->ActorFlags & ~ACTORBATTLE_Held,
                      FlagsBefore | (C.bFlagged ? ACTORBATTLE_DeadWithoutDirector : 0u));
        }
    }
}

TEST_F(VFXTrackDeathTest, StoppedBeforeItsWindowItStillAppliesTheDeathOnce)
{
    MakeBattle();
    // The window opens at 0.5 s and the play is ended after 0.1 s, so the death can only come from
    // the stop.
    UVFXVorlComponent* Play = PlayDeath(Request(), false, 0.5f);
    UVFXTrackInstanceDeath* Death = DeathOf(Play);
    ASSERT_NE(Death, nullptr);
    Frame(Play, 0.1f);
    EXPECT_FALSE(Death->IsApplied()) << "not yet in range";
    EXPECT_EQ(Target->ActorFlags & ACTORBATTLE_DeadWithoutDirector, 0u);
    FVFXVorlManager::EndVorl(Play);
    EXPECT_TRUE(Death->IsApplied());
    EXPECT_NE(Target->ActorFlags & ACTORBATTLE_DeadWithoutDirector, 0u);
    // Comparing the whole list proves that the unit was entered exactly once and that no other
    // unit was.
    EXPECT_EQ(FVFXVorlManager::GetBattleActor()->IdleStoppedUnits, TArray<AActor*>{Target});
}

TEST_F(VFXTrackDeathTest, TheSelectorPicksCasterOrTarget)
{
    MakeBattle();
    Frame(PlayDeath(Request(), false, 0.0f, 0), 0.1f);
    EXPECT_NE(Caster->ActorFlags & ACTORBATTLE_DeadWithoutDirector, 0u);
    // The target must stay unflagged, or a track that ignored the selector and marked both would
    // pass.
    EXPECT_EQ(Target->ActorFlags & ACTORBATTLE_DeadWithoutDirector, 0u);
}

TEST_F(VFXTrackDeathTest, TheInstanceIsFinishedOnlyOnceApplied)
{
    MakeBattle();
    UVFXVorlComponent* Play = PlayDeath(Request(), false, 0.5f);
    UVFXTrackInstance* Death = InstanceOf(Play, "Death");
    ASSERT_NE(Death, nullptr);
    // Time alone would finish an ordinary track here. This one stays unfinished until its death is
    // applied, so a long frame that jumps over the window can't lose it.
    Death->LocalTime = 1.5f; // past its end, never updated
    EXPECT_FALSE(Death->IsFinished());
    FVFXVorlManager::EndVorl(Play);
    // The end of the play applies the death, and only this turns the answer, as LocalTime was past
    // the end before.
    EXPECT_TRUE(Death->IsFinished());
}
} // namespace

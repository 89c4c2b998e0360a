/*
 * Runs the tracks that animate a held weapon, change a mesh's animation rate and swap equipment,
 * and checks what they do to the pawn during play and after the stop. The base fixture puts a
 * sword in slot 1 and gives it a sequence and a blend tree. Its Play helper builds a timeline with
 * one track named T, lets the test fill that track in, and only then starts it with the pawn as
 * caster. Tests then step frames, read the instance through Inst and call StopAll. Table tests
 * reuse one pawn and weapon, so state left by one case matters to the next.
 */
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/VFX/Vorl/VFXTrackEquip.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Platform/Core/Object/Class.h"
#include "Tests/Development/Src/VFX/Vorl/VorlEquipTestKit.h"

#include <functional>

// Registers the test curve class that the rate test constructs. It belongs in one source file
// only, since a second copy in the same program would define the same symbols again.
IMPLEMENT_CLASS(UVorlTestTimeCurve)

namespace
{
// A caster pawn holding a weapon in its right hand (slot 1) whose mesh has
// the blend tree and a 2 s "Swing".
class VFXTrackEquipTest : public FVorlAnimTrackTest
{
protected:
    void SetUp() override
    {
        FVorlAnimTrackTest::SetUp();
        Pawn = Keep(MakeUnitPawn("CA0100_00_00.CA0100_SK_00", ""));
        Sword = MakeNamed<USkeletalMesh>("WP_000000000.WLA001_SK_00");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Weapon
        // without checking it.
        ASSERT_TRUE(AttachUnitWeapon(Pawn, Sword, true, false, false, 0, -1));
        Weapon = Pawn->WeaponSlots[1].Mesh;
        SwingSet = MakeAnimSet({{u"Swing", 2.0f}});
        // The set is kept in a member as well, because tests compare the weapon's and the
        // component's set lists against it later.
        Weapon->AnimSets.push_back(SwingSet);
        Weapon->SetAnimTreeTemplate(MakeVorlBlendTree());
    }

    // One track of Class on 0..End of a 10 s timeline played with the pawn as caster.
    template <class TTrack>
    TTrack* Play(const char* Class, float End, const std::function<void(TTrack*)>& Setup)
    {
        // End is the end of the track and not of the timeline, which always lasts 10 s, so a test
        // can go past the track while the play continues.
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Equip", 10.0f, {{Class, "T", VORLTRACK_Enabled, 0.0f, End}}));
        auto* Track = Asset ? Cast<TTrack>(Asset->Tracks[0]) : nullptr;
        // Null means that the asset could not be made or that its track is not a TTrack. Component
        // is then left as it was.
        if (!Track)
            return nullptr;
        // Setup runs before the play begins, so the instance starts with the values the test has
        // chosen.
        Setup(Track);
        FVorlPlayParam Request;
        // Only the caster is filled in. Tests that ask for unit 1, the target, rely on there being
        // none.
        Request.Caster = Pawn;
        Component = PlayVorl(Asset, Request);
        return Track;
    }
    template <class TInstance> TInstance* Inst() const
    {
        // Looks in the latest play, since each Play replaces Component. The result is null if T's
        // instance is of another class.
        return Cast<TInstance>(Component->FindInstanceByTrackName(FName(TEXT("T"))));
    }
    // The pawn is the caster of every play, and Weapon is the mesh component in its slot 1, which
    // shows Sword until a track swaps it.
    AQuorPawnBase* Pawn = nullptr;
    USkeletalMesh* Sword = nullptr;
    USkeletalMeshComponent* Weapon = nullptr;
    UAnimSet* SwingSet = nullptr;
};

// ---- Equipment animation ----

TEST_F(VFXTrackEquipTest, EquipAnimationBlendsInAndDrivesTheSecondNode)
{
    // The track runs for 5 s while the sequence lasts only 2 s, so the duration checked further
    // down cannot be mistaken for the track's own length.
    Play<UVFXTrackAnimEquip>("VFXTrackAnimEquip", 5.0f,
                             [](UVFXTrackAnimEquip* T)
                             {
                                 T->EquipSlot = 1;
                                 T->EquipAnimName = FName(TEXT("Swing"));
                                 T->EquipBlendInTime = 0.0f;
                                 T->EquipSubBlendTime = 0.3f;
                                 T->EquipBlendOutTime = 0.4f;
                             });
    // Three frames of 0.25 s are longer than the sub-blend of 0.3 s, so both blend targets are
    // expected at 1 by now.
    Frames(3, 0.25f);
    const FVorlBlendNodes N = FindVorlBlendNodes(Weapon);
    ASSERT_NE(N.Blend, nullptr);
    // The play lists the set in which the named sequence was found, and lists it once.
    EXPECT_EQ(Component->AnimSets, TArray<UAnimSet*>{SwingSet});
    for (UAnimNodeSequence* Node : {N.A, N.B})
    {
        EXPECT_EQ(Node->AnimSeqName, FName(TEXT("Swing")));
        EXPECT_TRUE(Node->bPlaying);
        EXPECT_FALSE(Node->bLooping);
    }
    EXPECT_FLOAT_EQ(N.Blend->TargetA, 1.0f);
    EXPECT_FLOAT_EQ(N.Blend->TargetB, 1.0f);
    // Both nodes play the same sequence, but A rests at its first moment while B is moved along by
    // the instance's PlayTime.
    EXPECT_FLOAT_EQ(N.A->CurrentTime, 0.0f);
    EXPECT_FLOAT_EQ(N.B->CurrentTime, Inst<UVFXTrackInstanceAnimEquip>()->PlayTime);
    EXPECT_GT(N.B->CurrentTime, 0.0f);
    EXPECT_FLOAT_EQ(Component->GetAsset()->Tracks[0]->GetDuration(Component), 2.0f);

    Component->StopAll();
    // Stopping sends the first blend target back to 0, which hands the mesh back to what lies
    // under the track.
    EXPECT_FLOAT_EQ(N.Blend->TargetA, 0.0f);
}

TEST_F(VFXTrackEquipTest, ARagdollPawnIsLeftAloneAtStartEveryFrameAndStop)
{
    struct FCase
    {
        const char* Name;
        int32 FramesBefore; // frames played before the ragdoll bit is set
    };
    for (const FCase& C : TArray<FCase>{{"from the start", 0}, {"set while playing", 2}})
    {
        SCOPED_TRACE(C.Name);
        // The bit from the previous case would otherwise still hold, and the second case could not
        // play its two frames first. The new tree likewise removes the node state left by the
        // first case.
        Pawn->BattleStateBits = 0;
        Weapon->SetAnimTreeTemplate(MakeVorlBlendTree());
        Play<UVFXTrackAnimEquip>("VFXTrackAnimEquip", 5.0f,
                                 [](UVFXTrackAnimEquip* T)
                                 {
                                     T->EquipSlot = 1;
                                     T->EquipAnimName = FName(TEXT("Swing"));
                                 });
        Frames(C.FramesBefore, 0.25f);
        // In the first case no frame has run yet, so the bit is there before the track starts. In
        // the second case it arrives after two frames of normal play.
        Pawn->BattleStateBits |= BATTLESTATE_MoveLocked;
        const FVorlBlendNodes N = FindVorlBlendNodes(Weapon);
        // The values are noted after the bit is set and before more frames run, so any later
        // change must come from the track acting on a ragdoll.
        const float TargetBefore = N.Blend->TargetA;
        const float PositionBefore = N.B->CurrentTime;
        const float PlayTimeBefore = Inst<UVFXTrackInstanceAnimEquip>()->PlayTime;
        Frames(2, 0.25f);
        EXPECT_FLOAT_EQ(N.B->CurrentTime, PositionBefore);
        EXPECT_FLOAT_EQ(Inst<UVFXTrackInstanceAnimEquip>()->PlayTime, PlayTimeBefore);
        Component->StopAll();
        // An ordinary stop sets this target to 0. Here it must keep the value it had, so the stop
        // leaves the tree alone too.
        EXPECT_FLOAT_EQ(N.Blend->TargetA, TargetBefore);
        // Only the first case never started, so only there must the set list be empty and the node
        // not playing.
        if (C.FramesBefore == 0)
        {
            EXPECT_TRUE(Component->AnimSets.empty());
            EXPECT_FALSE(N.B->bPlaying);
        }
    }
}

TEST_F(VFXTrackEquipTest, LoopWrapsTheAppliedPositionOnlyAndTheRateScalesTheClock)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float Rate;
        int32 Frames;
        float PlayTime;
        float Position;
    };
    // Five frames of 0.5 s at rate 1 give a play time of 2.5 s, and the loop shows 2.5 - 2 = 0.5 s
    // of the sequence. The play time itself is not wrapped. Without the loop the position is held
    // at 2 s. Rate 0.5 gives 1.25 s for both, and rate -1 leaves both at 0.
    const TArray<FCase> Cases = {
        {"a loop of 2.5 s on a 2 s sequence shows 0.5 s", EQUIPANIM_Loop, 1.0f, 5, 2.5f, 0.5f},
        {"without a loop the node stops at the end", 0, 1.0f, 5, 2.5f, 2.0f},
        {"half rate runs half as fast", EQUIPANIM_Loop, 0.5f, 5, 1.25f, 1.25f},
        {"a negative rate never goes below 0", EQUIPANIM_Loop, -1.0f, 3, 0.0f, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Every case sets its own rate, so nothing has to be put back in between.
        Weapon->GlobalAnimRateScale = C.Rate;
        Play<UVFXTrackAnimEquip>("VFXTrackAnimEquip", 5.0f,
                                 [&](UVFXTrackAnimEquip* T)
                                 {
                                     T->EquipSlot = 1;
                                     T->EquipAnimName = FName(TEXT("Swing"));
                                     T->EquipAnimFlags = C.Flags;
                                 });
        // The empty frame starts the track without using up time, so all the frames that follow
        // count in full towards the play time.
        Frame(Component, 0.0f); // starts at time 0
        Frames(C.Frames, 0.5f);
        const FVorlBlendNodes N = FindVorlBlendNodes(Weapon);
        EXPECT_EQ(N.B->bLooping, (C.Flags & EQUIPANIM_Loop) != 0);
        EXPECT_FLOAT_EQ(Inst<UVFXTrackInstanceAnimEquip>()->PlayTime, C.PlayTime);
        EXPECT_FLOAT_EQ(N.B->CurrentTime, C.Position);
        Component->StopAll();
    }
}

// The track ends at 0.5 s but the sequence lasts 2 s. With Hold the instance is finished only when
// its local time has passed the sequence: 0.4 and 1.9 are too early and 2.1 is enough.
TEST_F(VFXTrackEquipTest, HoldWaitsForTheSequenceOnTheLocalTimeNotThePlayTime)
{
    UVFXTrackAnimEquip* Track = Play<UVFXTrackAnimEquip>("VFXTrackAnimEquip", 0.5f,
                                                         [](UVFXTrackAnimEquip* T)
                                                         {
                                                             T->EquipSlot = 1;
                                                             T->EquipAnimName = FName(TEXT("Swing"));
                                                             T->EquipAnimFlags = EQUIPANIM_Hold;
                                                         });
    Weapon->GlobalAnimRateScale = 0.25f; // the play time lags far behind
    // With Hold the track must ask for updates beyond its end, or the sequence would freeze at 0.5
    // s.
    EXPECT_TRUE(Track->UpdatesPastEnd());
    auto* I = Inst<UVFXTrackInstanceAnimEquip>();
    struct FCase
    {
        float LocalTime;
        bool bFinished;
    };
    Frame(Component, 0.1f);
    for (const FCase& C : TArray<FCase>{{0.4f, false}, {1.9f, false}, {2.1f, true}})
    {
        I->LocalTime = C.LocalTime;
        EXPECT_EQ(I->IsFinished(), C.bFinished) << C.LocalTime;
    }
    // The instance was already finished at local time 2.1 while the play time is still short of 2,
    // so the play time cannot be what decides.
    EXPECT_LT(I->PlayTime, 2.0f);
    // Without Hold the base rule alone decides.
    Track->EquipAnimFlags = 0;
    // The flag is read from the track at the time of the call, so clearing it acts on the running
    // instance. 0.6 lies past the track's end of 0.5 and now counts as finished, although the
    // sequence is not over.
    I->LocalTime = 0.6f;
    EXPECT_TRUE(I->IsFinished());
}

TEST_F(VFXTrackEquipTest, EquipAnimationDoesNothingWithoutMeshTreeOrSequence)
{
    struct FCase
    {
        const char* Name;
        uint8 Slot;
        const char16_t* Anim;
        bool bPlainTree;
    };
    // Each row takes away one thing the track needs: the mesh in two ways, then the blend node,
    // then the sequence. The remaining parts are valid, so each is tested by itself.
    const TArray<FCase> Cases = {
        {"an empty slot", 0, u"Swing", false},
        {"a slot number out of range", 9, u"Swing", false},
        {"a tree without the blend node", 1, u"Swing", true},
        {"an unknown sequence", 1, u"Nothing", false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Weapon->SetAnimTreeTemplate(C.bPlainTree ? ConstructObject<UAnimTree>() : MakeVorlBlendTree());
        Play<UVFXTrackAnimEquip>("VFXTrackAnimEquip", 5.0f,
                                 [&](UVFXTrackAnimEquip* T)
                                 {
                                     T->EquipSlot = C.Slot;
                                     T->EquipAnimName = FName(C.Anim);
                                 });
        Frames(3, 0.25f);
        // The clock must not run either: after 0.75 s of frames the play time is still 0.
        EXPECT_FLOAT_EQ(Inst<UVFXTrackInstanceAnimEquip>()->PlayTime, 0.0f);
        Component->StopAll();
        // This looks at the sword in slot 1 when the track was aimed at slot 0 or 9, to show that
        // a wrong slot does not fall back to another weapon. The plain tree has no blend node, so
        // it is left out.
        if (const FVorlBlendNodes N = FindVorlBlendNodes(Weapon); N.Blend && C.Slot != 1)
        {
            EXPECT_FLOAT_EQ(N.Blend->TargetA, 0.0f);
        }
    }
}

// ---- Animation rate ----

TEST_F(VFXTrackEquipTest, RateFollowsTheCurveOnTrackTimeAndIsRestoredAtStop)
{
    struct FCase
    {
        const char* Name;
        uint8 Unit;
        float RateWhilePlaying;
        float RateAfterStop;
    };
    const TArray<FCase> Cases = {
        {"the caster's mesh takes the curve and goes back to 1", 0, 0.75f, 1.0f},
        {"no unit touches no mesh", ANIMRATE_NoUnit, 0.3f, 0.3f},
        {"a missing target touches no mesh", 1, 0.3f, 0.3f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        USkeletalMeshComponent* Body = Pawn->GetBodyMesh();
        // A start value of 0.3 differs from both the curve's 0.75 and the normal 1. It shows that
        // the stop sets the rate to 1 and does not bring back the earlier value, and that an
        // untouched mesh keeps its 0.3.
        Body->GlobalAnimRateScale = 0.3f;
        // The timeline is built here and not through Play, because the helper always starts its
        // track at 0. This track starts at 0.5, so track time and timeline time differ.
        UVFXVorl* Asset =
            MakeVorl(VorlText("VT_Rate", 10.0f, {{"VFXTrackAnimRate", "T", VORLTRACK_Enabled, 0.5f, 2.0f}}));
        auto* Track = Cast<UVFXTrackAnimRate>(Asset->Tracks[0]);
        ASSERT_NE(Track, nullptr);
        Track->RateUnit = C.Unit;
        Track->RateCurve.Distribution = ConstructObject<UVorlTestTimeCurve>();
        FVorlPlayParam Request;
        Request.Caster = Pawn;
        Component = PlayVorl(Asset, Request);
        for (int32 I = 0; I < 5; ++I)
            Frame(Component, 0.25f); // local time 1.25: 0.75 into the track
        auto* Inst = Cast<UVFXTrackInstanceAnimRate>(Component->FindInstanceByTrackName(FName(TEXT("T"))));
        // The instance works out the rate in every case, even when there is no unit. Only the step
        // that writes it to a mesh depends on the unit.
        EXPECT_FLOAT_EQ(Inst->CurrentRate, 0.75f);
        EXPECT_FLOAT_EQ(Body->GlobalAnimRateScale, C.RateWhilePlaying);
        Component->StopAll();
        EXPECT_FLOAT_EQ(Body->GlobalAnimRateScale, C.RateAfterStop);
    }
}

// ---- Equipment ----

class VFXTrackEquipSwapTest : public VFXTrackEquipTest
{
protected:
    void SetUp() override
    {
        // The weapon and its first tree come from the base set-up, so it has to run before OldTree
        // is read from them.
        VFXTrackEquipTest::SetUp();
        Staff = MakeNamed<USkeletalMesh>("WP_000000000.WST002_SK_00");
        OldTree = Weapon->AnimTreeTemplate;
        NewTree = ConstructObject<UAnimTree>();
        SharedSet = MakeAnimSet({{u"Shared", 1.0f}});
        NewSet = MakeAnimSet({{u"Cast", 1.0f}});
        // The weapon owns this set before the track runs, and the track lists it as well. The stop
        // must therefore not remove it.
        Weapon->AnimSets.push_back(SharedSet);
    }
    UVFXTrackEquip* PlayEquip(uint8 Slot, uint32 Flags, USkeletalMesh* Mesh)
    {
        return Play<UVFXTrackEquip>("VFXTrackEquip", 1.0f,
                                    [&](UVFXTrackEquip* T)
                                    {
                                        T->EquipSlot = Slot;
                                        T->EquipFlags = Flags;
                                        T->EquipMesh = Mesh;
                                        T->EquipAnimTree = NewTree;
                                        // SharedSet is already on the weapon and NewSet is listed
                                        // twice, so of three entries only one may be added.
                                        T->EquipAnimSets = {SharedSet, NewSet, NewSet};
                                    });
    }
    // Reads the slot at each call, since a track can fill a slot that was empty before.
    USkeletalMeshComponent* SlotMesh(int32 I) const { return Pawn->WeaponSlots[size_t(I)].Mesh; }

    // Staff and NewTree are what the track puts on; OldTree is kept to check that the stop brings
    // the first tree back.
    USkeletalMesh* Staff = nullptr;
    UAnimTree* OldTree = nullptr;
    UAnimTree* NewTree = nullptr;
    UAnimSet* SharedSet = nullptr;
    UAnimSet* NewSet = nullptr;
};

TEST_F(VFXTrackEquipSwapTest, StopPutsBackTheMeshTreeAndOnlyTheSetsItAdded)
{
    PlayEquip(1, EQUIP_RightHand, Staff);
    Frame(Component, 0.1f);
    EXPECT_EQ(Weapon->SkeletalMesh, Staff);
    EXPECT_EQ(Weapon->AnimTreeTemplate, NewTree);
    EXPECT_EQ(Weapon->AnimSets, (TArray<UAnimSet*>{SwingSet, SharedSet, NewSet}));
    EXPECT_EQ(Pawn->WeaponSlots[1].Socket, FName(TEXT("R_Wep")));
    auto* I = Inst<UVFXTrackInstanceEquip>();
    EXPECT_EQ(I->SavedMesh, Sword);
    EXPECT_EQ(I->SavedTree, OldTree);
    // Only the sets that were really added are remembered. The stop removes exactly these, so
    // SharedSet survives although the track named it.
    EXPECT_EQ(I->AddedSets, TArray<UAnimSet*>{NewSet});

    Component->StopAll();
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
    EXPECT_EQ(Weapon->AnimTreeTemplate, OldTree);
    EXPECT_NE(FindVorlBlendNodes(Weapon).Blend, nullptr); // the old tree is instanced again
    EXPECT_EQ(Weapon->AnimSets, (TArray<UAnimSet*>{SwingSet, SharedSet}));
    // The saved values are cleared once they have been put back, so the instance no longer refers
    // to the old mesh and tree.
    EXPECT_EQ(I->SavedMesh, nullptr);
    EXPECT_EQ(I->SavedTree, nullptr);
    EXPECT_TRUE(I->AddedSets.empty());
}

// Slot 0 held nothing when the track started, so there is no earlier mesh to return to. The staff,
// its tree and its sets all stay after the stop, and the sword in slot 1 is never involved.
TEST_F(VFXTrackEquipSwapTest, AnEmptySlotRestoresNothing)
{
    PlayEquip(0, 0, Staff); // left hand: slot 0, empty before
    Frame(Component, 0.1f);
    // The component is looked up after the frame, because the slot was empty until the track
    // attached the staff.
    USkeletalMeshComponent* Left = SlotMesh(0);
    ASSERT_NE(Left, nullptr);
    EXPECT_EQ(Left->SkeletalMesh, Staff);
    EXPECT_EQ(Pawn->WeaponSlots[0].Socket, FName(TEXT("L_Wep")));
    Component->StopAll();
    EXPECT_EQ(Left->SkeletalMesh, Staff);
    EXPECT_EQ(Left->AnimTreeTemplate, NewTree);
    EXPECT_EQ(Left->AnimSets, (TArray<UAnimSet*>{SharedSet, NewSet}));
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
}

// EquipSlot chooses the slot that is saved and restored, while the flags choose the slot that
// receives the mesh. Here they differ: slot 1 gets the new tree and slot 2 gets the staff.
TEST_F(VFXTrackEquipSwapTest, TheSavedSlotAndTheAttachedSlotAreIndependent)
{
    // Save slot 1 (the sword), attach to the left shield's second socket (slot 2).
    PlayEquip(1, EQUIP_Shield | EQUIP_SecondSocket, Staff);
    Frame(Component, 0.1f);
    ASSERT_NE(SlotMesh(2), nullptr);
    EXPECT_EQ(SlotMesh(2)->SkeletalMesh, Staff);
    EXPECT_EQ(Pawn->WeaponSlots[2].Socket, FName(TEXT("L_Shield2")));
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
    EXPECT_EQ(Weapon->AnimTreeTemplate, NewTree); // tree and sets go to the saved slot
    Component->StopAll();
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
    EXPECT_EQ(Weapon->AnimTreeTemplate, OldTree);
    // Slot 2 was not the saved slot, so the stop leaves the staff there.
    EXPECT_EQ(SlotMesh(2)->SkeletalMesh, Staff);
}

TEST_F(VFXTrackEquipSwapTest, NoMeshOrNoPawnChangesNothing)
{
    // Without a mesh to attach, the whole swap is skipped, including the tree, although the track
    // names one.
    PlayEquip(1, EQUIP_RightHand, nullptr);
    Frame(Component, 0.1f);
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
    EXPECT_EQ(Pawn->GetBodyMesh()->GetAttachments().size(), 1u); // the sword stays in the hand
    EXPECT_EQ(Weapon->AnimTreeTemplate, OldTree);
    Component->StopAll();
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
    // The count is taken again after the stop, because a restore that attached the sword once more
    // would leave it on the body twice.
    EXPECT_EQ(Pawn->GetBodyMesh()->GetAttachments().size(), 1u);

    Play<UVFXTrackEquip>("VFXTrackEquip", 1.0f,
                         [&](UVFXTrackEquip* T)
                         {
                             // The request has only a caster, so this unit yields no pawn. The
                             // mesh is valid this time, which leaves the missing pawn as the
                             // reason that nothing changes.
                             T->EquipUnit = 1; // no target
                             T->EquipMesh = Staff;
                         });
    Frame(Component, 0.1f);
    Component->StopAll();
    EXPECT_EQ(Weapon->SkeletalMesh, Sword);
}
} // namespace

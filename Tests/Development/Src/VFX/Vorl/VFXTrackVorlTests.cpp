// The nested timeline and window tracks.
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackVorl.h"
#include "Development/Src/VFX/Vorl/VFXTrackWindow.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/VFX/Vorl/BattleTrackTestKit.h"

namespace
{
// Plays a looping child timeline inside a parent, so that a test can see which of the two keeps
// the other running.
class VFXTrackVorlTest : public FVorlBattleTrackTest
{
protected:
    void SetUp() override
    {
        // Comes first because MakeVorl below is inherited from the base fixture.
        FVorlBattleTrackTest::SetUp();
        // The child: one track looping over [0, 0.5] until its loop is released
        // (neither timeline ends by time).
        Child = MakeVorl(VorlText("VT_Child", -1.0f,
                                  {{"VorlTestTrack", "Loop", VORLTRACK_Enabled | VORLTRACK_Loop, 0.0f, 0.5f,
                                    "        LoopStart=0.0\n        LoopEnd=0.5\n"}}));
    }
    // A parent whose nested track N ([0, 0.2], SubVorlFlags, StopTime) plays
    // Entry, placed on point track A.
    UVFXVorlComponent* PlayParent(const TArray<FVorlSubVorlEntry>& Entries, uint32 Flags = 0,
                                  float StopTime = 0.0f, const FVorlPlayParam& R = FVorlPlayParam())
    {
        UVFXVorl* Asset = MakeVorl(VorlText("VT_Parent", -1.0f,
                                            {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 0.2f},
                                             {"VFXTrackVorl", "N", VORLTRACK_Enabled, 0.0f, 0.2f,
                                              "        LocationPoint=A\n        RotationPoint=A\n"}}));
        // Index 1 is N, as A is written first. The entries, flags and stop time are set on the
        // track object before PlayVorl, so they are in place when the play starts.
        auto* Track = Cast<UVFXTrackVorl>(Asset->Tracks[1]);
        Track->SubVorls = Entries;
        Track->SubVorlFlags = Flags;
        Track->StopTime = StopTime;
        return PlayVorl(Asset, R);
    }
    static UVFXTrackInstanceVorl* NestedOf(UVFXVorlComponent* Play)
    {
        return Cast<UVFXTrackInstanceVorl>(InstanceOf(Play, "N"));
    }
    // An entry names its timeline either directly by asset or, with a null asset, by a template
    // text that is resolved during the play.
    FVorlSubVorlEntry Entry(UVFXVorl* Asset, const std::string& Template = {}, uint32 Flags = 0)
    {
        FVorlSubVorlEntry E;
        E.Vorl = Asset;
        E.VorlNameA = FString::FromUtf8(Template);
        E.EntryFlags = Flags;
        return E;
    }
    // Each frame is 0.1 s, so 15 frames make 1.5 s.
    static void Run(UVFXVorlComponent* Play, int32 Frames)
    {
        for (int32 I = 0; I < Frames; ++I)
            Frame(Play, 0.1f);
    }

    UVFXVorl* Child = nullptr;
};

TEST_F(VFXTrackVorlTest, TheChildSharesTheRequestAndFollowsTheTracksPoint)
{
    FVorlPlayParam R = Request();
    R.SeqIdx = 4;
    UVFXVorlComponent* Parent = PlayParent({Entry(Child)}, 0, 0.0f, R);
    // HitRoot is the parent component itself, which doesn't exist until PlayVorl returns, so it
    // can't be part of R. It is set before the first frame, in which the child is made and takes
    // over the request.
    Parent->GetPlayParam().HitRoot = Parent;
    Parent->Asset->LoadName = TEXT("EF_Test.VT_Parent");
    InstanceOf(Parent, "A")->Location = FVector(10, 0, 0);
    Frame(Parent, 0.1f);
    UVFXVorlComponent* Nested = NestedOf(Parent)->ChildComponent;
    ASSERT_NE(Nested, nullptr);
    EXPECT_EQ(Nested->GetAsset(), Child);
    EXPECT_EQ(Nested->Parent, Parent);
    EXPECT_EQ(Child->LoadName.ToUtf8(), "EF_Test.VT_Parent");
    const FVorlPlayParam& P = Nested->GetPlayParam();
    EXPECT_EQ(P.HitRoot, Parent);
    EXPECT_EQ(P.Caster, Caster);
    EXPECT_EQ(P.Target, Target);
    EXPECT_EQ(P.SeqIdx, 4);
    EXPECT_EQ(Cast<UVFXTrackVorl>(Parent->Asset->Tracks[1])->ResolvedVorl, Child);

    // Moving A after the child has started shows that the child is placed again in later frames,
    // not just at its start. This frame reaches 0.2, the end of N's window.
    InstanceOf(Parent, "A")->Location = FVector(0, 30, 0);
    Frame(Parent, 0.1f);
    EXPECT_EQ(Nested->GetParentToWorld().GetOrigin(), FVector(0, 30, 0));
}

// N's window closes at 0.2, yet the parent lasts as long as its child. The flag decides whether
// loops are released, and StopTime only says when: 0.0 without the flag releases nothing. Once
// released, the child's track runs on to its end at 0.5, well within the 1.5 s; a stop time of 5 s
// is not reached.
TEST_F(VFXTrackVorlTest, TheParentRunsUntilTheChildHasFinishedOrIsStoppedWithIt)
{
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        float StopTime;
        bool bRunningAfter; // the parent still plays after 1.5 s
    };
    const FCase Cases[] = {
        {"a looping child holds the parent", 0, 0.0f, true},
        {"loops released at once: the child runs out", VORLSUB_StopChildAt, 0.0f, false},
        {"loops released from 5 s on: not yet", VORLSUB_StopChildAt, 5.0f, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UVFXVorlComponent* Parent = PlayParent({Entry(Child)}, C.Flags, C.StopTime);
        Run(Parent, 15);
        UVFXVorlComponent* Nested = NestedOf(Parent) ? NestedOf(Parent)->ChildComponent : nullptr;
        EXPECT_EQ(IsRunning(Parent), C.bRunningAfter);
        // Only a parent that still runs has a child left to examine.
        if (!C.bRunningAfter)
            continue;
        ASSERT_NE(Nested, nullptr);
        EXPECT_FALSE(Nested->IsStopped());
        // Nested was fetched beforehand, so the child can still be asked after its parent has
        // ended.
        FVFXVorlManager::EndVorl(Parent);
        EXPECT_TRUE(Nested->IsStopped()) << "ended with its parent";
    }
}

// Each case leaves N without a timeline in a different way. With no child to wait for, nothing
// holds the parent beyond the window's end at 0.2.
TEST_F(VFXTrackVorlTest, WithoutAnAssetTheInstanceHasNoChildAndEndsWithTheTrack)
{
    struct FCase
    {
        const char* Name;
        TArray<FVorlSubVorlEntry> Entries;
        bool bCaster;
    };
    const FCase Cases[] = {
        {"no entry", {}, true},
        {"no asset and no pawn to build one for", {Entry(nullptr, "VT_Child")}, false},
        {"a template that finds nothing", {Entry(nullptr, "NoPkg.NoVorl")}, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FVorlPlayParam R = Request();
        // The entry has no flags, so its template would be resolved for the caster; the target
        // that remains in the request doesn't stand in for it.
        if (!C.bCaster)
            R.Caster = nullptr;
        UVFXVorlComponent* Parent = PlayParent(C.Entries, 0, 0.0f, R);
        // The first frame ends at 0.1, inside N's window, so the missing child is seen while the
        // track is active. Two more frames pass 0.2.
        Run(Parent, 1);
        EXPECT_EQ(NestedOf(Parent)->ChildComponent, nullptr);
        Run(Parent, 2);
        EXPECT_FALSE(IsRunning(Parent));
    }
}

TEST_F(VFXTrackVorlTest, ATemplateIsResolvedForTheCasterOrTheTarget)
{
    // The template is the full name, package and object joined by a dot.
    const std::string ChildName = (Child->GetOutermost()->GetName() + TEXT(".") + Child->GetName()).ToUtf8();
    // Flag 0 picks the caster and VORLSUB_UseTarget the target. The other unit is cleared in each
    // round, so a mix-up would find no unit and make no child.
    for (const uint32 Flags : {0u, VORLSUB_UseTarget})
    {
        SCOPED_TRACE(Flags);
        FVorlPlayParam R = Request();
        (Flags ? R.Caster : R.Target) = nullptr; // only the chosen unit is there
        UVFXVorlComponent* Parent = PlayParent({Entry(nullptr, ChildName, Flags)}, 0, 0.0f, R);
        Frame(Parent, 0.1f);
        ASSERT_NE(NestedOf(Parent)->ChildComponent, nullptr);
        EXPECT_EQ(NestedOf(Parent)->ChildComponent->GetAsset(), Child);
        // The child loops and would hold its parent forever, so the play is ended before the next
        // round.
        FVFXVorlManager::EndVorl(Parent);
    }
}

TEST_F(VFXTrackVorlTest, AWindowTrackKeepsItsCurvesAndOnlyTimesItsTimeline)
{
    UVFXVorl* Asset =
        MakeVorl(VorlText("VT_Window", -1.0f,
                          {{"VFXTrackWindow", "W", VORLTRACK_Enabled, 0.0f, 0.3f,
                            "        Begin Object Class=DistributionVectorConstant Name=CurveA\n"
                            "            Constant=(X=1.000000,Y=2.000000,Z=3.000000)\n"
                            "        End Object\n"
                            "        WindowCurveA=(Distribution=DistributionVectorConstant'CurveA')\n"}}));
    auto* Track = Cast<UVFXTrackWindow>(Asset->Tracks[0]);
    ASSERT_NE(Track, nullptr);
    // The curve is a constant, so the time asked for doesn't matter; the value shows that the
    // nested object was read and linked.
    EXPECT_EQ(Track->WindowCurveA.Evaluate(0.0f), FVector(1, 2, 3));
    TArray<UObject*> Curves;
    Track->AddCurvesToEditor(Curves);
    EXPECT_EQ(Curves.size(), 1u);

    UVFXVorlComponent* Play = PlayVorl(Asset);
    ASSERT_NE(Cast<UVFXTrackInstanceWindow>(InstanceOf(Play, "W")), nullptr);
    EXPECT_EQ(InstanceOf(Play, "W")->Track->TypeId, VORLTYPE_Window);
    // The timeline has no length of its own, so only the window [0, 0.3] can end it. The checks
    // fall at 0.2 and 0.4, clear of the edge at 0.3, where rounding of the summed deltas could
    // decide the result.
    Run(Play, 2);
    EXPECT_TRUE(IsRunning(Play));
    Run(Play, 2);
    EXPECT_FALSE(IsRunning(Play)) << "finished with its window";
}
} // namespace

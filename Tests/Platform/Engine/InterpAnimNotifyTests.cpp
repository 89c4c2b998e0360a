// The notify-receiving Matinee track base: while its instance lives it hears
// the footstep notifies of the group actor's mesh, and nothing else.
#include "AnimTestKit.h"

#include "Platform/Engine/AnimNodeBlendBySpeed.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/World.h"

namespace
{
// Records what it is told. Feet and Instances grow together, so the entries at one index belong to
// the same call.
class UTestNotifyTrack : public UInterpTrackQvAnimNotifyReceiver
{
    DECLARE_CLASS(UTestNotifyTrack, UInterpTrackQvAnimNotifyReceiver, CLASS_None, Engine)
public:
    int32 Notify(const FAnimNotifyEvent& Notify, UInterpTrackInst* TrInst, UAnimNodeSequence*) override
    {
        Feet.push_back(Notify.FootDown);
        Instances.push_back(TrInst);
        return 1;
    }
    std::vector<int32> Feet;
    std::vector<UInterpTrackInst*> Instances;
};
IMPLEMENT_CLASS(UTestNotifyTrack)

class InterpAnimNotifyTest : public FAnimTest
{
protected:
    void SetUp() override
    {
        FAnimTest::SetUp();
        // The classes must be known before StaticInitClasses runs, and the objects below are built
        // only after it.
        appRegisterInterpClasses();
        UTestNotifyTrack::StaticClass();
        UObject::StaticInitClasses();
        Actor = ConstructObject<AActor>();
        // Rooted, as the fixture holds only plain pointers, which do not keep an object from
        // garbage collection. The track needs no root of its own: the group lists it.
        Actor->AddToRoot();
        Actor->AttachComponent(Comp);
        Group = ConstructObject<UInterpGroup>();
        Group->AddToRoot();
        Track = ConstructObject<UTestNotifyTrack>(Group);
        Group->InterpTracks.push_back(Track);
        GroupInst = ConstructObject<UInterpGroupInst>();
        GroupInst->AddToRoot();
    }
    void TearDown() override
    {
        GroupInst->RemoveFromRoot();
        Group->RemoveFromRoot();
        Actor->RemoveFromRoot();
        FAnimTest::TearDown();
    }
    static FAnimNotifyEvent Step(int32 Foot) { return FAnimNotifyEvent::Footstep(Foot); }

    AActor* Actor = nullptr;
    UInterpGroup* Group = nullptr;
    UTestNotifyTrack* Track = nullptr;
    UInterpGroupInst* GroupInst = nullptr;
};

TEST_F(InterpAnimNotifyTest, FootstepNotifiesReachTheTrackWhileTheInstanceLives)
{
    // Makes one instance for each track of the group and starts the listening on the actor's mesh.
    GroupInst->InitGroupInst(Group, Actor);
    ASSERT_EQ(GroupInst->TrackInst.size(), 1u);
    EXPECT_TRUE(GroupInst->TrackInst[0]->IsA<UInterpTrackInstQvAnimNotifyReceiver>());

    // Has a name but is no footstep. It is sent between two footsteps, and Feet must still be
    // exactly 0, 1.
    FAnimNotifyEvent Other;
    Other.NotifyName = FName(TEXT("Sparkle"));
    Comp->NotifyAnim(nullptr, Step(0));
    Comp->NotifyAnim(nullptr, Other);
    Comp->NotifyAnim(nullptr, Step(1));
    EXPECT_EQ(Track->Feet, (std::vector<int32>{0, 1}));
    EXPECT_EQ(Track->Instances.front(), GroupInst->TrackInst[0]);

    GroupInst->TermGroupInst(true);
    Comp->NotifyAnim(nullptr, Step(0));
    // Still the two from before: the footstep sent after the term was not heard.
    EXPECT_EQ(Track->Feet.size(), 2u);
}

TEST_F(InterpAnimNotifyTest, AGroupWithoutAMeshHearsNothing)
{
    // Comp is attached to Actor, not to this one, so its notifies must not reach a group that
    // plays on Bare.
    AActor* Bare = ConstructObject<AActor>();
    GroupInst->InitGroupInst(Group, Bare);
    Comp->NotifyAnim(nullptr, Step(0));
    EXPECT_TRUE(Track->Feet.empty());
    GroupInst->TermGroupInst(true);
}

TEST_F(InterpAnimNotifyTest, ADestroyedInstanceStopsListening)
{
    GroupInst->InitGroupInst(Group, Actor);
    UInterpTrackInst* Inst = GroupInst->TrackInst[0];
    // Destroyed without TermGroupInst: the instance has to unhook itself, or the mesh would go on
    // calling a dead object.
    Inst->ConditionalDestroy();
    Comp->NotifyAnim(nullptr, Step(0));
    EXPECT_TRUE(Track->Feet.empty());
}

TEST(AnimNodeBlendBySpeed, PicksTheChildOfTheSpeedBand)
{
    appRegisterAnimationClasses();
    UObject::StaticInitClasses();
    auto* Node = ConstructObject<UAnimNodeBlendBySpeed>();
    for (int32 I = 0; I < 3; ++I)
        Node->AddChild(FName(TEXT("Child")), nullptr);
    Node->Constraints = {0.0f, 100.0f, 400.0f, 1000.0f};
    const struct
    {
        float Speed;
        int32 Child;
    } Cases[] = {{0.0f, 0}, {99.9f, 0}, {100.0f, 1}, {399.0f, 1}, {400.0f, 2}, {5000.0f, 2}};
    for (const auto& C : Cases)
        EXPECT_EQ(Node->ChildForSpeed(C.Speed), C.Child) << C.Speed;
    // A plain TEST without a fixture, so it has to shut the object system down itself.
    UObject::StaticExit();
}
} // namespace

// The natives of the mesh component and the game's animation classes: the
// table rows reach the operations with the parameters as the script lays
// them out.
#include "Development/Src/QuorGame/Anim/AnimNodeQuorBlendPerBone.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "EngineHooks/Integration/EngineGameClasses.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

// A component of the game's that replaces one overlay operation.
class UAnimNativesTestMesh : public USkeletalMeshComponent
{
    // The class defers to the base for all but one operation, so a native that calls through the
    // component's virtual functions lands in this override, and one that bypassed them would run
    // the base code.
    DECLARE_CLASS(UAnimNativesTestMesh, USkeletalMeshComponent, CLASS_Transient, Engine)
public:
    // Does not call the base finish, so FaceOverlayCount stays as it was and Finishes goes up by
    // one. Together the two values tell which body ran.
    void QuorFaceFxFinish() override { ++Finishes; }
    int32 Finishes = 0;
};
IMPLEMENT_CLASS(UAnimNativesTestMesh)

namespace
{
// The tree has the shape the overlays look for by node name: the root's "Body" child is
// FaceAnimHub, whose "Body" child is EventAnimHub, whose "Game" child plays the Idle sequence. The
// face overlay therefore sits above the event overlay. A renamed node here would no longer be
// found by name.
class AnimationNativesTest : public FQuorAnimTest
{
protected:
    void SetUp() override
    {
        FQuorAnimTest::SetUp();
        // The game's classes are asked for before StaticInitClasses, so they exist when the
        // classes are initialised. The native lookups are emptied before the registrant fills them
        // and again in TearDown, so no test depends on what an earlier one registered.
        UAnimNodeQuorHub::StaticClass();
        UAnimNodeQuorBlendPerBone::StaticClass();
        UQvFBXCameraData::StaticClass();
        UObject::StaticInitClasses();
        ClearNativeLookups();
        EnginePackageGameClassRegistrant();
        // The face set is made with no outer and is held by a plain C++ pointer, so it is rooted
        // to outlive a garbage collection. TearDown has to undo that, or the set would stay for
        // the rest of the run.
        Face = MakeFiveBoneFaceSet(nullptr);
        Face->AddToRoot();
        auto* Tree = ConstructObject<UAnimTree>(Comp);
        Hub = MakeNode<UAnimNodeQuorHub>(Tree, TEXT("EventAnimHub"));
        Hub->AddChild(FName(TEXT("Game")), MakeSeqNode(Tree, TEXT("Idle"), TEXT("Idle")));
        FaceHub = MakeNode<UAnimNodeBlendPerBone>(Tree, TEXT("FaceAnimHub"));
        FaceHub->AddChild(FName(TEXT("Body")), Hub);
        Tree->AddChild(FName(TEXT("Body")), FaceHub);
        // The tree is complete before the component initialises it, so InitAnimTree sees the hubs
        // and the sequence node together.
        Comp->Animations = Tree;
        Comp->InitAnimTree();
    }
    void TearDown() override
    {
        ClearNativeLookups();
        Face->RemoveFromRoot();
        FQuorAnimTest::TearDown();
    }
    // Calls the native of that function through the engine's lookup.
    void Call(UObject* Self, const char* Class, const char* Function, void* Params = nullptr)
    {
        // The key is "int", the class, "exec" and the function run together, for example
        // "intUSkeletalMeshComponentexecQuorFaceFxBegin". The class is the one the native was
        // registered under, not necessarily the class of Self.
        const std::string Text = std::string("int") + Class + "exec" + Function;
        FNativeThunk Thunk = FindNativeByLookupText(Text.c_str());
        // A failed assertion returns from this helper alone; the calling test goes on and its
        // later checks fail as well.
        ASSERT_NE(Thunk, nullptr) << Text;
        Thunk(Self, Params);
    }
    void CallMesh(const char* Function, void* Params = nullptr)
    {
        Call(Comp, "USkeletalMeshComponent", Function, Params);
    }
    UAnimSet* Face = nullptr;
    UAnimNodeQuorHub* Hub = nullptr;
    UAnimNodeBlendPerBone* FaceHub = nullptr;
};

TEST_F(AnimationNativesTest, EveryRowOfTheAnimationTablesHasItsHandler)
{
    for (const char* Class : {"USkeletalMeshComponent", "UAnimNodeQuorBlendPerBone", "UQvFBXCameraData"})
        for (const FNativeTableRow& Row : GetEngineNativeTable(Class))
        {
            // The lookup has to give back this very row's handler, so two rows with the same text
            // and different handlers would fail here as well as a row that was not registered.
            EXPECT_NE(Row.Handler, nullptr) << Row.Text;
            EXPECT_EQ(FindNativeByLookupText(Row.Text), Row.Handler) << Row.Text;
        }
    // Calls by script name reach the same handlers.
    EXPECT_NE(Comp->FindFunction(FName(TEXT("QuorFaceFxBegin"))), nullptr);
    EXPECT_NE(UQvFBXCameraData::StaticClass()->FindFunction(FName(TEXT("GetDuration"))), nullptr);
}

TEST_F(AnimationNativesTest, TheOverlayNativesPassTheirParametersThrough)
{
    // FaceOverlayCount reads 1 after a begin, 0 after the finish and -1 once a tick function has
    // run after the blend-out. The event overlay's count goes the same way.
    FMeshNativeObjectParms Begin{Face};
    CallMesh("QuorFaceFxBegin", &Begin);
    EXPECT_EQ(Comp->FaceOverlayCount, 1);
    EXPECT_EQ(Cast<UAnimTree>(Comp->Animations)->FaceFXAnimations, Face);
    // The native's block has the group before the animation, the reverse of the pawn event's block
    // used further down. The leading 1 picks the main face node.
    FMeshNativeFaceTimeParms Time{1, FName(TEXT("FX_EVT")), FName(TEXT("Idle_01")), 0.75f};
    CallMesh("QuorFaceFxSetAnimTime", &Time);
    EXPECT_FLOAT_EQ(Cast<UAnimNodeFaceFX>(Comp->FindAnimNode(NAME_FaceAnimSeqMain))->CurrentTime, 0.75f);
    // The second value is the blend time. With 0 the hub's Position is at the new weight at once,
    // so no tick is needed before the check.
    FMeshNativeBlendParms Main{0.5f, 0.0f};
    CallMesh("QuorFaceFxSetBlendMain", &Main);
    EXPECT_FLOAT_EQ(Cast<UAnimNodeQuorHub>(Comp->FindAnimNode(NAME_FaceAnimCoreMain))->Position, 0.5f);

    FMeshNativeAnimSetsParms Sets;
    // The overlay's sets go behind those the component already has, which is why the check looks
    // at the last entry.
    Sets.AnimSets = {Face};
    CallMesh("AnimControlBegin", &Sets);
    EXPECT_EQ(Comp->EventOverlayCount, 1);
    EXPECT_EQ(Comp->AnimSets.back(), Face);
    // The second value is not read.
    FMeshNativePositionParms Position{FName(TEXT("Main")), -77, FName(TEXT("Nod")), 0.4f, 0};
    CallMesh("AnimControlSetAnimPosition", &Position);
    // The slot name "Main" led to the node named NAME_EventAnimSeqMain; the sequence name and the
    // time are both set on it by the one call.
    auto* Seq = Cast<UAnimNodeSequence>(Comp->FindAnimNode(NAME_EventAnimSeqMain));
    EXPECT_EQ(Seq->AnimSeqName, FName(TEXT("Nod")));
    EXPECT_FLOAT_EQ(Seq->CurrentTime, 0.4f);
    CallMesh("AnimControlSetAnimWeights"); // does nothing

    // The finish only starts the blend-out, with the counts at 0. The tick of 0.2 s carries the
    // tree past it, and the tick functions, called after that, bring the counts to -1. Without the
    // tick the blends would not have moved.
    CallMesh("QuorFaceFxFinish");
    CallMesh("AnimControlFinish");
    EXPECT_EQ(Comp->FaceOverlayCount, 0);
    EXPECT_EQ(Comp->EventOverlayCount, 0);
    Comp->TickAnimation(0.2f);
    CallMesh("QuorFaceFxExecTickFunc");
    CallMesh("AnimControlExecTickFunc");
    EXPECT_EQ(Comp->FaceOverlayCount, -1);
    EXPECT_EQ(Comp->EventOverlayCount, -1);
}

TEST_F(AnimationNativesTest, TheMeshNativesCallTheComponentsOwnOperations)
{
    auto* Mine = ConstructObject<UAnimNativesTestMesh>();
    Mine->AddToRoot();
    // The count is set by hand, without a begin, so that a run of the base finish would show as a
    // change from 1.
    Mine->FaceOverlayCount = 1;
    // The lookup names the base class although Mine is of a derived class: the thunk found is the
    // base's, and the override is reached from inside it.
    Call(Mine, "USkeletalMeshComponent", "QuorFaceFxFinish");
    EXPECT_EQ(Mine->Finishes, 1);
    EXPECT_EQ(Mine->FaceOverlayCount, 1) << "the game's finish did not run";
    Mine->RemoveFromRoot();
}

TEST_F(AnimationNativesTest, ThePawnsOverlayEventsReachItsBodyMesh)
{
    auto* Pawn = ConstructObject<AQuorPawnBase>();
    Pawn->AddToRoot();
    // The pawn gets the fixture's component as its mesh, so what its events do can be read from
    // the same nodes as in the tests above.
    Pawn->Mesh = Comp;
    ASSERT_EQ(Pawn->GetBodyMesh(), Comp);
    // The begin event below brings no set of its own, so the face set is put among the component's
    // sets first.
    Comp->AnimSets.push_back(Face);

    // The face: begun without a set; the time goes to the main node with
    // flag 1 and to the blend target with flag 0 (names in the block's order:
    // animation, then group).
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxBegin")));
    EXPECT_EQ(Comp->FaceOverlayCount, 1);
    FQuorFaceFxAnimTimeParams Time{1, FName(TEXT("Idle_01")), FName(TEXT("FX_EVT")), 0.25f};
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetAnimTime")), &Time);
    auto* MainFace = Cast<UAnimNodeFaceFX>(Comp->FindAnimNode(NAME_FaceAnimSeqMain));
    auto* BlendFace = Cast<UAnimNodeFaceFX>(Comp->FindAnimNode(NAME_FaceAnimSeqBlend));
    ASSERT_TRUE(MainFace && BlendFace);
    EXPECT_EQ(MainFace->FaceFXAnimName, FName(TEXT("Idle_01")));
    EXPECT_EQ(MainFace->FaceFXGroupName, FName(TEXT("FX_EVT")));
    EXPECT_FLOAT_EQ(MainFace->CurrentTime, 0.25f);
    FQuorFaceFxAnimTimeParams Target{0, FName(TEXT("Idle_01")), FName(TEXT("FX_EVT")), 0.5f};
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetAnimTime")), &Target);
    EXPECT_FLOAT_EQ(BlendFace->CurrentTime, 0.5f);
    EXPECT_FLOAT_EQ(MainFace->CurrentTime, 0.25f) << "the blend target leaves the main node alone";
    FQuorDroneBlendParams FaceMain{0.5f, 0.0f};
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetBlendMain")), &FaceMain);
    EXPECT_FLOAT_EQ(Cast<UAnimNodeQuorHub>(Comp->FindAnimNode(NAME_FaceAnimCoreMain))->Position, 0.5f);
    // The game weight is turned round on its way to the hub: 0.25 for the game gives the overlay's
    // child a target of 1 - 0.25 = 0.75. The blend takes 0.2 s, so the target is checked and not
    // the current weight.
    FQuorDroneBlendParams FaceGame{0.25f, 0.2f};
    Pawn->ProcessEvent(FName(TEXT("QuorFaceFxSetBlendGame")), &FaceGame);
    EXPECT_FLOAT_EQ(FaceHub->Child2WeightTarget, 0.75f);

    // The timeline's event overlay, on the nodes its begin built.
    FMeshNativeAnimSetsParms Sets;
    CallMesh("AnimControlBegin", &Sets);
    // The event hub's position runs opposite to the weight passed: 0.25 gives 1 - 0.25 = 0.75. The
    // time of 0 makes it show in Position without a tick.
    FQuorDroneBlendParams Main{0.25f, 0.0f};
    Pawn->ProcessEvent(FName(TEXT("AnimControlSetBlendMain")), &Main);
    EXPECT_FLOAT_EQ(Cast<UAnimNodeQuorHub>(Comp->FindAnimNode(NAME_EventAnimCoreMain))->Position, 0.75f);
    FAnimControlSetPositionParams Position;
    Position.SlotName = FName(TEXT("Main"));
    Position.AnimSeqName = FName(TEXT("Nod"));
    Position.Position = 0.4f;
    Pawn->ProcessEvent(FName(TEXT("SetAnimPosition")), &Position);
    auto* Seq = Cast<UAnimNodeSequence>(Comp->FindAnimNode(NAME_EventAnimSeqMain));
    EXPECT_EQ(Seq->AnimSeqName, FName(TEXT("Nod")));
    EXPECT_FLOAT_EQ(Seq->CurrentTime, 0.4f);
    FQuorDroneBlendParams Game{0.5f, 0.2f};
    Pawn->ProcessEvent(FName(TEXT("AnimControlSetBlendGame")), &Game);
    EXPECT_FLOAT_EQ(Hub->TargetPosition, 0.5f);
    // The event's name differs from that of the native, AnimControlFinish, but the effect on the
    // count is the same: from 1 to 0, with no tick yet to take it to -1.
    Pawn->ProcessEvent(FName(TEXT("FinishAnimControl")));
    EXPECT_EQ(Comp->EventOverlayCount, 0);
    Pawn->RemoveFromRoot();
}

TEST_F(AnimationNativesTest, BlendGameOfAFullWeightReachesTheOperationUnchanged)
{
    // With no overlay up the operation acts on a full weight: the hubs go to 0 over 0.2 s.
    Hub->SetTargetPosition(1.0f, 0.0f);
    FaceHub->SetBlendTarget(1.0f, 0.0f);
    FMeshNativeBlendParms Game{1.0f, 0.2f};
    CallMesh("AnimControlSetBlendGame", &Game);
    CallMesh("QuorFaceFxSetBlendGame", &Game);
    EXPECT_FLOAT_EQ(Hub->TargetPosition, 0.0f);
    EXPECT_FLOAT_EQ(Hub->BlendTimeToGo, 0.2f);
    EXPECT_FLOAT_EQ(FaceHub->Child2WeightTarget, 0.0f);
    EXPECT_FLOAT_EQ(FaceHub->BlendTimeToGo, 0.2f);
}

TEST_F(AnimationNativesTest, BattleNoFixedWithoutARagdollDoesNothing)
{
    // Two empty cases are covered: no physics instance at all, then an instance with no bodies. In
    // the second, body index 0 is already out of range and its flags read as 0.
    ASSERT_EQ(Comp->PhysicsAssetInstance, nullptr);
    CallMesh("SetQuorBattleNoFixed");
    auto* Instance = ConstructObject<UPhysicsAssetInstance>(Comp);
    Comp->PhysicsAssetInstance = Instance;
    CallMesh("SetQuorBattleNoFixed"); // no bodies: nothing to mark
    EXPECT_EQ(Instance->GetNumBodies(), 0);
    EXPECT_EQ(Instance->GetBodyFlags(0), 0u);
}

TEST_F(AnimationNativesTest, SetMaskWeightReachesTheMaskNode)
{
    auto* Mask = MakeBlendNode<UAnimNodeQuorBlendPerBone>(2, TEXT("Mask"));
    // One mask makes 0 the only valid index. The first call uses it with a weight of 1.5, which is
    // limited to 1.0; the second uses index 3, which must neither write nor make the array grow.
    Mask->Masks.resize(1);
    UseTree(Mask);
    FMaskWeightNativeParms Weight{0, 1.5f, 0.4f};
    Call(Mask, "UAnimNodeQuorBlendPerBone", "SetMaskWeight", &Weight);
    EXPECT_FLOAT_EQ(Mask->Masks[0].TargetWeight, 1.0f) << "clamped";
    FMaskWeightNativeParms Outside{3, 1.0f, 0.4f};
    Call(Mask, "UAnimNodeQuorBlendPerBone", "SetMaskWeight", &Outside); // ignored
    EXPECT_EQ(Mask->Masks.size(), 1u);
}
} // namespace

// The game's steps in the engine's animation code: node values bound into
// the mesh's expression asset by the pose update, the crossfader natives
// refusing, and the static mesh LOD colour check.
#include "Development/Src/QuorGame/Anim/AnimEngineHooks.h"

#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

using namespace QuorAnimKit;

namespace
{
// A node that offers two expression values: 10 x index + sub-index + 1.
class UExprValueNode : public UAnimNodeSequence
{
    DECLARE_CLASS(UExprValueNode, UAnimNodeSequence, CLASS_None, Engine)
public:
    // Makes indices 0 and 1 valid, so index 2 in the case table is the first one past the end and
    // -1 lies before the start. Both must be passed over.
    int32 GetExpressionValueCount() const override { return 2; }
    float GetExpressionValue(int32 Index, int32 SubIndex) const override
    {
        // The two arguments weigh differently, so swapping them would show: (1, 2) gives 13, which
        // the binding's scale of 2 turns into 26, while (0, 0) gives 1 and then 2.
        return float(10 * Index + SubIndex + 1);
    }
};
IMPLEMENT_CLASS(UExprValueNode)

class AnimEngineHooksTest : public FQuorAnimTest
{
protected:
    void SetUp() override
    {
        FQuorAnimTest::SetUp();
        // The hook tables outlive the test, so both functions are saved before the install below.
        // Saved after it, they would be whatever was installed, and TearDown could not put the
        // earlier ones back.
        SavedPose = GetSkeletalMeshHooks().PoseExpressions;
        SavedAttach = GetStaticMeshHooks().Attach;
        Anim_InstallEngineHooks();
    }
    void TearDown() override
    {
        GetSkeletalMeshHooks().PoseExpressions = SavedPose;
        GetStaticMeshHooks().Attach = SavedAttach;
        // The editor test ends on a case that leaves GIsEditor true, so it is cleared here for the
        // tests that follow.
        GIsEditor = false;
        FQuorAnimTest::TearDown();
    }
    std::function<void(USkeletalMeshComponent&)> SavedPose;
    std::function<void(UStaticMeshComponent&)> SavedAttach;
};

// For an op that reads a bone channel, Left is a slot in the asset's BoneNames and not the index
// of another node.
FAnimExprNode ReadNode(uint8 Op, int32 Slot)
{
    FAnimExprNode N;
    N.Op = Op;
    N.Left = Slot;
    return N;
}

// Follows a value the whole way: from the node, through the binding's scale into the "Driver"
// slot, and from there by an expression to the jaw. A binding that is passed over leaves the
// driver at zero.
TEST_F(AnimEngineHooksTest, PoseUpdateWritesBoundValuesAndAppliesTheAsset)
{
    struct FCase
    {
        const char* Name;
        int32 ValueIndex, SubIndex;
        const TCHAR* Entry;
        uint8 Kind;
        FVector Rotation, Translation; // of "Driver" afterwards
    };
    // Kind 4 lands on rotation y (13 x 2 = 26) and kind 6 on translation x (1 x 2 = 2). The
    // remaining rows spoil the kind, the value index or the entry name.
    const FCase Cases[] = {
        {"RotationY", 1, 2, TEXT("Driver"), 4, {0, 26, 0}, {0, 0, 0}},
        {"TranslationX", 0, 0, TEXT("Driver"), 6, {0, 0, 0}, {2, 0, 0}},
        {"KindNinePassedOver", 1, 2, TEXT("Driver"), 9, {0, 0, 0}, {0, 0, 0}},
        {"IndexAtTheCountPassedOver", 2, 0, TEXT("Driver"), 4, {0, 0, 0}, {0, 0, 0}},
        {"NegativeIndexPassedOver", -1, 0, TEXT("Driver"), 4, {0, 0, 0}, {0, 0, 0}},
        {"UnknownEntryPassedOver", 1, 2, TEXT("Nobody"), 4, {0, 0, 0}, {0, 0, 0}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        auto* Node = MakeNode<UExprValueNode>(Comp, TEXT("Values"));
        Node->AnimSeqName = FName(TEXT("Idle"));
        FAnimExpressionBinding Binding;
        Binding.ValueIndex = C.ValueIndex;
        Binding.ValueSubIndex = C.SubIndex;
        Binding.EntryName = FName(C.Entry);
        Binding.Kind = C.Kind;
        Binding.Scale = 2.0f;
        Node->ExpressionBindings = {Binding};
        UseTree(Node);

        auto* Asset = ConstructObject<UAnimExpressionAsset>(Comp);
        // "Driver" is no bone of the skeleton. A slot needs only a name to hold values, which
        // expressions of other slots can then read.
        Asset->BoneNames = {FString(TEXT("jaw")), FString(TEXT("Driver"))};
        // A scale other than 1 shows which units a bound translation has: GetTranslation gives
        // back the 2 itself, not 8 or 0.5.
        Asset->UnitScale = 4.0f;
        // The jaw's rotation y follows the driver's.
        Asset->ExprNodes = {ReadNode(EXPR_RotationX + 1, 1)};
        // Slot 0 (the jaw), channel 5 (rotation y), root node 0.
        Asset->Expressions = {{0, 5, 0}};
        Comp->AnimExpressionAsset = Asset;
        Comp->bEnableExpressions = 1;
        Comp->TickAnimNodes(0.0f);
        Comp->UpdateSkeletonPose();
        ExpectVectorNear(C.Rotation, Asset->GetRotation(1));
        ExpectVectorNear(C.Translation, Asset->GetTranslation(1));
        EXPECT_NEAR(Asset->GetRotation(0).Y, C.Rotation.Y, 1e-3f) << "the asset was applied";
    }
}

TEST_F(AnimEngineHooksTest, ExpressionsRunWhenEnabledOrInTheEditorAlone)
{
    struct FCase
    {
        const char* Name;
        int32 bEnabled;
        bool bEditor, bPlayInEditor, bApplied;
    };
    // Expressions run when the component enables them, or when GIsEditor is set without
    // play-in-editor. The last row shows that play-in-editor counts as the game, where the
    // component's flag decides.
    const FCase Cases[] = {
        {"GameEnabled", 1, false, false, true},
        {"GameDisabled", 0, false, false, false},
        {"EditorAlone", 0, true, false, true},
        {"PlayInEditor", 0, true, true, false},
    };
    UseTree(MakeSeqNode(Comp, TEXT("Still"), TEXT("Idle")));
    auto* Asset = ConstructObject<UAnimExpressionAsset>(Comp);
    Asset->BoneNames = {FString(TEXT("spine"))};
    FAnimExprNode Up;
    Up.Op = EXPR_Constant;
    Up.Constant = 50;
    Asset->ExprNodes = {Up};
    Asset->Expressions = {{0, 9, 0}}; // translation z = 50
    Comp->AnimExpressionAsset = Asset;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Comp->bEnableExpressions = C.bEnabled;
        GIsEditor = C.bEditor;
        GIsPlayInEditorWorld = C.bPlayInEditor;
        Comp->TickAnimNodes(0.0f);
        Comp->UpdateSkeletonPose();
        // 10 is the spine's z without the asset. The pose starts afresh on each update:
        // "GameDisabled" follows a case that gave 50 and still expects 10.
        EXPECT_NEAR(Comp->LocalAtoms[Spine].Translation.Z, C.bApplied ? 50.0f : 10.0f, 1e-3f);
    }
    // The last case leaves this flag true, and the fixture's TearDown resets only GIsEditor.
    GIsPlayInEditorWorld = false;
}

TEST_F(AnimEngineHooksTest, CrossfaderNativesRefuseTheReservedNameAndBadTrees)
{
    // The reserved name is refused even when the set has such a sequence.
    MakeSequence(Set, TEXT("QuorAnmBld"), 1.0f, FiveBoneStillTracks());
    struct FCase
    {
        const char* Name;
        const TCHAR* Anim;
        int32 NumChildren;
        bool bMissingChild, bLoop, bPlays;
    };
    // A blend needs a known, unreserved sequence and exactly the two-child form with a node in
    // child 1. Each refusing row breaks one of these, and the reserved name is tried through both
    // natives.
    const FCase Cases[] = {
        {"OneShotPlays", TEXT("Nod"), 2, false, false, true},
        {"LoopPlays", TEXT("Lift"), 2, false, true, true},
        {"OneShotReserved", TEXT("QuorAnmBld"), 2, false, false, false},
        {"LoopReserved", TEXT("QuorAnmBld"), 2, false, true, false},
        {"NoSuchAnim", TEXT("Dance"), 2, false, false, false},
        {"ThreeChildren", TEXT("Nod"), 3, false, false, false},
        {"ChildWithoutNode", TEXT("Nod"), 2, true, true, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        auto* Fader = MakeBlendNode<UAnimNodeCrossfader>(C.NumChildren, TEXT("Fader"));
        if (C.bMissingChild)
            Fader->Children[1].Anim = nullptr;
        UseTree(Fader);
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        bool bCalled;
        if (C.bLoop)
        {
            FCrossfaderBlendToLoopingParms Parms{FName(C.Anim), 0.2f, 1.0f};
            bCalled = Fader->CallFunctionByName(FName(TEXT("BlendToLoopingAnim")), &Parms);
        }
        else
        {
            FCrossfaderPlayOneShotParms Parms{FName(C.Anim), 0.2f, 0.1f, 0, 1.0f};
            bCalled = Fader->CallFunctionByName(FName(TEXT("PlayOneShotAnim")), &Parms);
        }
        // True for refusals too: the native was found and ran. A refusal shows only in the blend
        // state, which stays at zero.
        EXPECT_TRUE(bCalled);
        // An accepted call aims child 1 at full weight over the blend-in time of 0.2 passed in the
        // parameters.
        EXPECT_FLOAT_EQ(Fader->Child2WeightTarget, C.bPlays ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Fader->BlendTimeToGo, C.bPlays ? 0.2f : 0.0f);
        // Child 1 receives the new sequence. After a refusal it must still hold "Idle" unlooped,
        // so a refused call may not change it halfway. The case without a node there has nothing
        // to look at.
        if (auto* Hidden = Cast<UAnimNodeSequence>(Fader->Children[1].Anim))
        {
            EXPECT_EQ(Hidden->AnimSeqName, FName(C.bPlays ? C.Anim : TEXT("Idle")));
            EXPECT_EQ(Hidden->bLooping, C.bPlays && C.bLoop);
        }
        if (C.bPlays)
        {
            // A looping animation has no end to blend out at, so the loop native sets this flag
            // and the one-shot native leaves it clear.
            EXPECT_EQ(Fader->bDontBlendOutOneShot, C.bLoop);
        }
    }
}

TEST_F(AnimEngineHooksTest, OverrideColoursThatDoNotFitTheirLODAreDropped)
{
    auto* StaticMesh = ConstructObject<UStaticMesh>(Comp, FName(TEXT("Rock")));
    StaticMesh->LODModels.resize(1);
    StaticMesh->LODModels[0].Vertices.resize(3);
    struct FCase
    {
        const char* Name;
        std::vector<size_t> Colours; // per LOD entry; 0 for none
        std::vector<bool> Kept;
        size_t Warnings;
    };
    // With 3 vertices in the mesh's only LOD, 3 colours fit and 2 do not. A second entry has no
    // LOD to match, so even 3 colours are dropped there. An entry without colours has nothing to
    // drop and gives no warning.
    const FCase Cases[] = {
        {"Fits", {3}, {true}, 0},
        {"TooFew", {2}, {false}, 1},
        {"LODTheMeshLacks", {3, 3}, {true, false}, 1},
        {"EntryWithoutColours", {0}, {false}, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        auto* Component = ConstructObject<UStaticMeshComponent>(Comp);
        Component->StaticMesh = StaticMesh;
        std::vector<std::shared_ptr<const TArray<FColor>>> Held;
        for (size_t Count : C.Colours)
        {
            FStaticMeshComponentLODInfo Info;
            if (Count)
                Info.OverrideVertexColors = std::make_shared<const TArray<FColor>>(Count, FColor(1, 2, 3, 4));
            // Holds a second reference, so that the count after Attach tells what happened: 2
            // while the component keeps the colours, 1 once its entry let go.
            Held.push_back(Info.OverrideVertexColors);
            Component->LODData.push_back(Info);
        }
        TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
        Component->Attach(nullptr, nullptr, FMatrix::Identity);
        for (size_t L = 0; L < C.Kept.size(); ++L)
            EXPECT_EQ(Component->LODData[L].OverrideVertexColors != nullptr, bool(C.Kept[L])) << "LOD " << L;
        // An assertion, not an expectation, because the first line is read next and must exist.
        ASSERT_EQ(Warnings.Lines.size(), C.Warnings);
        if (C.Warnings)
        {
            EXPECT_NE(Warnings.Lines[0].find("Rock"), std::string::npos) << Warnings.Lines[0];
        }
        // Only the entry's reference went: the colours live while held.
        for (size_t L = 0; L < Held.size(); ++L)
            if (Held[L])
            {
                EXPECT_EQ(Held[L].use_count(), C.Kept[L] ? 2 : 1) << "LOD " << L;
            }
        Component->Detach();
    }
}
} // namespace

/*
 * Checks the single-bone control twice over: asked directly which bones it affects and which new
 * matrices they get, and run by the component while it ticks. The direct tests read a still pose
 * in SpaceBases, and the two answers go together by index, with the controlled bone first.
 * Expected matrices are built by hand from the bone's present one, so the pose has to be rebuilt
 * before each case. The later tests cover an empty skeleton, the strength ramp and the editor
 * widget.
 */
#include "Development/Src/QuorGame/Anim/SkelControlSingleBoneQuor.h"

#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

#include <functional>

namespace
{
using namespace QuorAnimKit;

class FSingleBoneQuorTest : public FQuorAnimTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below already use Comp.
        FQuorAnimTest::SetUp();
        UseTree(MakeSeqNode(Comp, TEXT("Still"), TEXT("Idle")));
        Comp->UpdateSkeletonPose();
    }
    // Only the bone's name is set here; each test turns on the flags it is about.
    USkelControlSingleBoneQuor* MakeControl(const TCHAR* Bone)
    {
        auto* Control = ConstructObject<USkelControlSingleBoneQuor>(Comp);
        Control->ControlledBoneName = FName(Bone);
        return Control;
    }
    // The whole pose turned a quarter about Z, so that no bone's own axes
    // are the component's.
    void TurnPose()
    {
        // 65536 units make a full circle, so 16384 is 90 degrees. Multiplying on the right turns
        // axes and origins in component space, and leaves each bone's pose relative to its parent
        // as it was.
        const FMatrix Turn = FRotationMatrix(FRotator(0, 16384, 0));
        for (FMatrix& M : Comp->SpaceBases)
            M = M * Turn;
    }
};

FMatrix WithOrigin(FMatrix M, const FVector& Origin)
{
    // M is a copy, so the caller's matrix keeps its origin; the axes pass through unchanged.
    M.SetOrigin(Origin);
    return M;
}
} // namespace

// A bone comes before its children, and Head's branch is finished before Arm. A name that matches
// no bone gives the whole tree below Root, the index passed to the call.
TEST_F(FSingleBoneQuorTest, AffectsTheBoneAndItsSubtreeDepthFirst)
{
    struct FCase
    {
        const TCHAR* Bone;
        std::vector<int32> Expected;
    };
    const FCase Cases[] = {
        {TEXT("spine"), {Spine, Head, Jaw, Arm}},
        {TEXT("head"), {Head, Jaw}},
        {TEXT("jaw"), {Jaw}},
        {TEXT("root"), {Root, Spine, Head, Jaw, Arm}},
        {TEXT("NoSuchBone"), {Root, Spine, Head, Jaw, Arm}},
    };
    for (const FCase& C : Cases)
    {
        TArray<int32> Bones;
        MakeControl(C.Bone)->GetAffectedBones(Root, Comp, Bones);
        EXPECT_EQ(std::vector<int32>(Bones.begin(), Bones.end()), C.Expected) << FString(C.Bone).ToUtf8();
    }
}

TEST_F(FSingleBoneQuorTest, NewTransformsMoveAndTurnTheBoneAndCarryItsSubtree)
{
    const FRotator Quarter(0, 0, 16384); // a quarter roll
    struct FCase
    {
        const char* Name;
        const TCHAR* Bone;
        // The apply flags switch a part on; the add flags only choose between relative and
        // absolute. So the "no flag" case, with both add flags set, must return the bone
        // unchanged.
        bool bApplyTranslation, bAddTranslation, bApplyRotation, bAddRotation;
        FVector Translation;
        // The controlled bone's new matrix from its present one.
        std::function<FMatrix(const FMatrix&)> Expected;
    };
    // A relative turn is multiplied on the left, in the bone's own frame, which leaves the origin
    // alone. An absolute rotation replaces the axes outright, so its expected matrix has to put
    // the old origin back.
    const FCase Cases[] = {
        {"no flag", TEXT("spine"), false, true, false, true, {5, 5, 5}, [](const FMatrix& B) { return B; }},
        {"offset along the bone's own axis", TEXT("spine"), true, true, false, false, {0, 0, 10},
         [](const FMatrix& B) { return WithOrigin(B, B.GetOrigin() + B.TransformNormal({0, 0, 10})); }},
        {"own axis of a turned leaf", TEXT("arm"), true, true, false, false, {0, 0, 10},
         [](const FMatrix& B) { return WithOrigin(B, B.GetOrigin() + B.TransformNormal({0, 0, 10})); }},
        // An absolute translation is the bone's position in component space.
        {"position", TEXT("spine"), true, false, false, false, {1, 2, 3},
         [](const FMatrix& B) { return WithOrigin(B, {1, 2, 3}); }},
        {"position of a turned leaf", TEXT("arm"), true, false, false, false, {1, 2, 3},
         [](const FMatrix& B) { return WithOrigin(B, {1, 2, 3}); }},
        {"turn in the bone's frame", TEXT("arm"), false, false, true, true, {0, 0, 0},
         [&](const FMatrix& B) { return FRotationMatrix(Quarter) * B; }},
        {"component-space rotation", TEXT("spine"), false, false, true, false, {0, 0, 0},
         [&](const FMatrix& B) { return WithOrigin(FRotationMatrix(Quarter), B.GetOrigin()); }},
        {"rotation and position", TEXT("head"), true, false, true, false, {7, 0, 0},
         [&](const FMatrix&) { return WithOrigin(FRotationMatrix(Quarter), {7, 0, 0}); }},
    };
    for (bool bTurned : {false, true})
        for (const FCase& C : Cases)
        {
            SCOPED_TRACE(testing::Message() << C.Name << (bTurned ? ", turned pose" : ""));
            // Rebuilds the pose, so that the turn of an earlier case does not add up with this
            // one.
            Comp->UpdateSkeletonPose();
            if (bTurned)
                TurnPose();
            USkelControlSingleBoneQuor* Control = MakeControl(C.Bone);
            Control->bApplyTranslation = C.bApplyTranslation;
            Control->bAddTranslation = C.bAddTranslation;
            Control->bApplyRotation = C.bApplyRotation;
            Control->bAddRotation = C.bAddRotation;
            Control->BoneTranslation = C.Translation;
            // Set in every case, so a control that ignored bApplyRotation would fail the
            // translation cases.
            Control->BoneRotation = Quarter;

            TArray<int32> Bones;
            TArray<FMatrix> New;
            Control->GetAffectedBones(Root, Comp, Bones);
            Control->CalculateNewBoneTransforms(Root, Comp, New);
            ASSERT_EQ(New.size(), Bones.size());
            // Read after the calculation, which holds only because the control writes to New and
            // leaves SpaceBases alone. Below, a child's matrix times the inverse of the bone's is
            // the child in the bone's space, and it must be the same before and after.
            const FMatrix Old = Comp->SpaceBases[size_t(Bones[0])];
            ExpectMatrixNear(C.Expected(Old), New[0]);
            // Every descendant keeps its pose relative to the bone.
            for (size_t I = 1; I < Bones.size(); ++I)
                ExpectMatrixNear(Comp->SpaceBases[size_t(Bones[I])] * Old.Inverse(), New[I] * New[0].Inverse());
        }
}

TEST_F(FSingleBoneQuorTest, AMeshWithoutBonesGetsNoBonesAndNoMatrices)
{
    // Skeleton, inverse matrices and pose are emptied together, so that they agree on zero bones.
    Mesh->RefSkeleton.clear();
    Mesh->CalculateInvRefMatrices();
    Comp->SpaceBases.clear();
    USkelControlSingleBoneQuor* Control = MakeControl(TEXT("spine"));
    Control->bApplyTranslation = true;
    // Both arrays start with an entry, so they end up empty only if the calls clear them.
    TArray<int32> Bones{7};
    TArray<FMatrix> New{FMatrix()};
    Control->GetAffectedBones(Root, Comp, Bones);
    Control->CalculateNewBoneTransforms(Root, Comp, New);
    EXPECT_TRUE(Bones.empty());
    EXPECT_TRUE(New.empty());
}

TEST_F(FSingleBoneQuorTest, AsAGameBoneControllerItMovesThePoseByItsStrength)
{
    USkelControlSingleBoneQuor* Control = MakeControl(TEXT("head"));
    Control->bApplyTranslation = true;
    Control->bAddTranslation = true;
    Control->BoneTranslation = {0, 0, 10};
    // A blend time of 0 sets the strength at once, giving the ramp to 1 over 0.2 seconds a known
    // start.
    Control->SetSkelControlStrength(0.0f, 0.0f);
    Control->SetSkelControlStrength(1.0f, 0.2f);
    Comp->GameBoneControllers.push_back(Control);

    struct FStep
    {
        float HeadZ, JawZ;
    };
    // Each tick of 0.1 adds half the strength. The head rests at 15, so it goes to 15 + 0.5 * 10 =
    // 20, then to 15 + 10 = 25; the jaw follows from 14. Offsets do not pile up from tick to tick.
    for (const FStep& S : {FStep{20.0f, 19.0f}, FStep{25.0f, 24.0f}})
    {
        Comp->TickAnimation(0.1f);
        EXPECT_NEAR(Comp->SpaceBases[Head].GetOrigin().Z, S.HeadZ, 1e-3f);
        EXPECT_NEAR(Comp->SpaceBases[Jaw].GetOrigin().Z, S.JawZ, 1e-3f);
        EXPECT_NEAR(Comp->SpaceBases[Spine].GetOrigin().Z, 10.0f, 1e-3f) << "the parent stays";
    }
    // A control naming no bone of the mesh is passed over.
    Control->ControlledBoneName = FName(TEXT("NoSuchBone"));
    Comp->TickAnimation(0.1f);
    EXPECT_NEAR(Comp->SpaceBases[Head].GetOrigin().Z, 15.0f, 1e-3f);
}

TEST_F(FSingleBoneQuorTest, TheWidgetMovesTheTranslation)
{
    USkelControlSingleBoneQuor* Control = MakeControl(TEXT("head"));
    EXPECT_EQ(Control->GetWidgetCount(), 0);
    Control->bApplyTranslation = true;
    // The widget exists only while the translation is applied.
    EXPECT_EQ(Control->GetWidgetCount(), 1);
    Control->HandleWidgetDrag(0, {1, 2, 3});
    // Drags add up: (1, 2, 3) and then (1, 0, 0) leave (2, 2, 3).
    Control->HandleWidgetDrag(0, {1, 0, 0});
    ExpectVectorNear({2, 2, 3}, Control->BoneTranslation);

    // Without an owner the widget keeps the world's axes, at the bone.
    Comp->LocalToWorld = FRotationMatrix(FRotator(0, 16384, 0));
    // With the component turned and moved, a widget that took the component's axes or a
    // component-space position would not match.
    Comp->LocalToWorld.SetOrigin({100, 0, 0});
    const FMatrix Widget = Control->GetWidgetTM(0, Comp, Head);
    ExpectMatrixNear(WithOrigin(FMatrix::Identity, Comp->GetBoneMatrix(Head).GetOrigin()), Widget);
}

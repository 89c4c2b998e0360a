/*
 * Checks how two animation blend nodes share out weight among their children: one by two alphas
 * over three children, one by the weapon type of the pawn that owns the mesh. Each test builds a
 * node with empty children, drives it through alpha calls, ticks or slider moves, and reads back
 * the child weights. No pose is evaluated, so the weights and the node's own fields are the whole
 * result.
 */
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "VorlTestKit.h"

namespace
{
class VFXAnimNodeBlendTest : public FVorlTest
{
protected:
    template <class T> T* MakeNode(int32 ChildCount)
    {
        T* Node = Keep(ConstructObject<T>());
        for (int32 I = 0; I < ChildCount; ++I)
            Node->AddChild(FName(TEXT("Child"), I, FNAME_Add), nullptr);
        return Node;
    }
    static TArray<float> Weights(const UAnimNodeBlendBase* Node)
    {
        TArray<float> Out;
        for (const FAnimBlendChild& Child : Node->Children)
            Out.push_back(Child.Weight);
        return Out;
    }
};
} // namespace

TEST_F(VFXAnimNodeBlendTest, ABlendOverHalfASecondStepsByAFifthAndSnapsAtTheEnd)
{
    auto* Node = MakeNode<UVFXAnimNodeBlend>(3);
    // Each 0.1 s frame covers its share of the time left: 0.1/0.5 of the distance 1.0, then
    // 0.1/0.4 of the remaining 0.8, which is 0.2 every time.
    Node->SetBlendAlpha(1.0f, 0.5f);
    EXPECT_FLOAT_EQ(Node->AlphaA, 0.0f);
    const float Expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (float Alpha : Expected)
    {
        Node->TickAnim(0.1f, 1.0f);
        EXPECT_NEAR(Node->AlphaA, Alpha, 1e-5f);
        EXPECT_NEAR(Node->Children[0].Weight, 1.0f - Alpha, 1e-5f);
    }
    // In single precision a sliver of time is left after the fifth frame;
    // alpha is within the snap distance, so the next frame snaps.
    EXPECT_LT(Node->TimeA, 1e-6f);
    Node->TickAnim(0.1f, 1.0f);
    EXPECT_EQ(Node->AlphaA, 1.0f);
    EXPECT_EQ(Node->TimeA, 0.0f);
}

TEST_F(VFXAnimNodeBlendTest, AnImmediateAlphaIsClampedAndWeighsTheChildrenAtOnce)
{
    auto* Node = MakeNode<UVFXAnimNodeBlend>(3);
    Node->SetSubBlendAlpha(0.25f, 0.0f);
    Node->SetBlendAlpha(1.5f, 0.0f);
    EXPECT_FLOAT_EQ(Node->AlphaA, 1.0f);
    // Alpha B splits what alpha A gives away from child 0: 1 * (1 - 0.25) = 0.75 and 1 * 0.25. The
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(Weights(Node), (TArray<float>{0.0f, 0.75f, 0.25f}));
    Node->SetBlendAlpha(-2.0f, -1.0f);
    EXPECT_EQ(Weights(Node), (TArray<float>{1.0f, 0.0f, 0.0f}));
}

TEST_F(VFXAnimNodeBlendTest, ANodeWithoutThreeChildrenDoesNothing)
{
    auto* Node = MakeNode<UVFXAnimNodeBlend>(2);
    // The call still stores the blend time, but the tick neither counts it down nor moves alpha,
    // and the weights stay as built.
    Node->SetBlendAlpha(1.0f, 0.5f);
    Node->TickAnim(0.1f, 1.0f);
    EXPECT_FLOAT_EQ(Node->AlphaA, 0.0f);
    EXPECT_FLOAT_EQ(Node->TimeA, 0.5f);
    EXPECT_EQ(Weights(Node), (TArray<float>{1.0f, 0.0f}));
}

TEST_F(VFXAnimNodeBlendTest, SlidersShowAndMoveEachAlpha)
{
    auto* Node = MakeNode<UVFXAnimNodeBlend>(3);
    // A move picks the alpha by its first argument, while GetSliderPosition below picks it by its
    // second.
    Node->HandleSliderMove(0, 0, 0.5f);
    Node->HandleSliderMove(1, 0, 0.25f);
    EXPECT_FLOAT_EQ(Node->TargetA, 0.5f);
    EXPECT_FLOAT_EQ(Node->TargetB, 0.0f); // moved alpha B keeps its target
    EXPECT_FLOAT_EQ(Node->GetSliderPosition(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Node->GetSliderPosition(0, 1), 0.25f);
    EXPECT_EQ(Node->GetSliderDrawValue(0), FString(TEXT("0.50")));
    EXPECT_EQ(Node->GetSliderDrawValue(1), FString(TEXT("0.25")));
}

TEST_F(VFXAnimNodeBlendTest, TheWeaponTypeOfTheOwningPawnPicksTheBranchWhenItNamesOne)
{
    auto* Pawn = Keep(ConstructObject<AQuorPawnBase>());
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(Pawn);
    Mesh->Attach(Pawn, nullptr, FMatrix());
    auto* Node = MakeNode<UVFXAnimNodeBlendByWeapon>(4);
    Node->SkelComponent = Mesh;
    // The order of the cases matters, as the active child carries over: types 6 and -1 name none
    // of the four children and leave 2 active, and type 4 leaves 3.
    struct FCase
    {
        int32 WeaponType;
        int32 Active;
    } Cases[] = {{2, 2}, {6, 2}, {-1, 2}, {0, 0}, {3, 3}, {4, 3}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.WeaponType);
        Pawn->WeaponType = C.WeaponType;
        Node->TickAnim(0.1f, 1.0f);
        EXPECT_EQ(Node->ActiveChild, C.Active);
        TArray<float> Expected(4, 0.0f);
        Expected[size_t(C.Active)] = 1.0f;
        EXPECT_EQ(Weights(Node), Expected);
    }
    // An active child past the children weighs the first.
    Node->SkelComponent = nullptr;
    Node->ActiveChild = 9;
    Node->TickAnim(0.1f, 1.0f);
    EXPECT_EQ(Weights(Node), (TArray<float>{1.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(VFXAnimNodeBlendTest, TheWeaponSliderMapsItsValueOntoTheChildren)
{
    auto* Node = MakeNode<UVFXAnimNodeBlendByWeapon>(4);
    // The value times the child count is cut to a whole number: 0.49 * 4 = 1.96 gives 1. A value
    // of 1.0 would give 4 and is held to the last child, 3, whose position then reads back as 3/4.
    struct FCase
    {
        float Value;
        int32 Active;
    } Cases[] = {{0.0f, 0}, {0.49f, 1}, {0.5f, 2}, {1.0f, 3}};
    for (const FCase& C : Cases)
    {
        Node->HandleSliderMove(0, 0, C.Value);
        EXPECT_EQ(Node->ActiveChild, C.Active) << C.Value;
    }
    EXPECT_FLOAT_EQ(Node->GetSliderPosition(0, 0), 0.75f);
    EXPECT_EQ(Node->GetSliderDrawValue(0), FString(TEXT(" 3")));
    EXPECT_FLOAT_EQ(MakeNode<UVFXAnimNodeBlendByWeapon>(0)->GetSliderPosition(0, 0), 0.0f);
}

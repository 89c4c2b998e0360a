// The per-bone mask node's bone atoms on a 60-bone skeleton with two masks,
// and an expression asset's Apply (a jaw and two fingers driven by the head
// and the hand), each against a plain loop of the same blends and the same
// arithmetic.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/AnimNodeQuorBlendPerBone.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>
#include <cstdio>

namespace
{
// The scenes below name bones up to b42 and index up to 42, so the count must stay above that.
constexpr int32 NumBones = 60;

// A child of a fixed pose.
class UBenchPose : public UAnimNode
{
    DECLARE_CLASS(UBenchPose, UAnimNode, CLASS_Transient, Engine)
public:
    // The fetch is one array copy. The plain loop copies the same three poses in each iteration to
    // pay the same cost.
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override { Atoms = Pose; }
    TArray<FBoneAtom> Pose;
};
IMPLEMENT_CLASS(UBenchPose)

// Bone i hangs from i / 2 (a branching tree), each a little turned.
USkeletalMesh* MakeBenchMesh()
{
    USkeletalMesh* Mesh = ConstructObject<USkeletalMesh>(nullptr, FName(TEXT("BenchMesh")));
    for (int32 I = 0; I < NumBones; ++I)
    {
        FMeshBone Bone;
        Bone.Name = FName(*FString::Printf(TEXT("b%02d"), I));
        // Bones 2 and 3 hang from 1, bones 4 and 5 from 2, and bone 0 names itself as parent. A
        // parent's index is never above its child's. The branch of bone 2 holds 31 of the 60
        // bones: 2, 4-5, 8-11, 16-23 and 32-47.
        Bone.ParentIndex = I / 2;
        Bone.Position = FVector(1.0f + I % 3, 0.5f * (I % 5), 2.0f);
        Bone.Orientation = FQuat(FVector(0, 0, 1), 0.01f * I);
        Mesh->RefSkeleton.push_back(Bone);
    }
    // Comes after the loop because it needs the complete skeleton.
    Mesh->CalculateInvRefMatrices();
    return Mesh;
}

// Turns each reference orientation about X and stretches each position by 1 + Turn, with the scale
// left at 1. A Turn of 0 gives the reference pose; 0.2 makes a position of 2 into 2.4.
TArray<FBoneAtom> MakePose(const USkeletalMesh* Mesh, float Turn)
{
    TArray<FBoneAtom> Pose;
    for (const FMeshBone& Bone : Mesh->RefSkeleton)
        Pose.push_back(
            {FQuat(FVector(1, 0, 0), Turn) * Bone.Orientation, Bone.Position * (1.0f + Turn), 1.0f});
    return Pose;
}

// Shared by both mask benchmarks. Poses[0] is the source pose, and Poses[1] and Poses[2] belong to
// masks 0 and 1, so child C goes with Masks[C - 1].
struct FMaskScene
{
    USkeletalMesh* Mesh = nullptr;
    USkeletalMeshComponent* Comp = nullptr;
    UAnimNodeQuorBlendPerBone* Node = nullptr;
    TArray<UBenchPose*> Poses;
};

FMaskScene& MaskScene()
{
    // Built once, on the first call. Classes are registered before any object is made, and the
    // children and mask branches are in place before the node is initialised.
    static FMaskScene S = []
    {
        appRegisterAnimationClasses();
        UObject::StaticInitClasses();
        FMaskScene Out;
        Out.Mesh = MakeBenchMesh();
        // Mesh and component are rooted because the static scene keeps plain pointers to them for
        // the whole run.
        Out.Mesh->AddToRoot();
        Out.Comp = ConstructObject<USkeletalMeshComponent>();
        Out.Comp->AddToRoot();
        Out.Comp->SetSkeletalMesh(Out.Mesh);
        Out.Node = ConstructObject<UAnimNodeQuorBlendPerBone>(Out.Comp);
        for (int32 I = 0; I < 3; ++I)
        {
            UBenchPose* Pose = ConstructObject<UBenchPose>(Out.Comp);
            Pose->Pose = MakePose(Out.Mesh, 0.2f * I);
            Out.Poses.push_back(Pose);
            Out.Node->AddChild(FName(), Pose);
        }
        // Mask 0 grows down from bone 1, mask 1 covers the branch of bone 2.
        Out.Node->Masks[0].Branches = {{FName(TEXT("b01")), 0.25f}};
        Out.Node->Masks[1].Branches = {{FName(TEXT("b02")), 0.5f}};
        Out.Node->InitAnim(Out.Comp, nullptr);
        // These two weights are repeated by hand in ChildWeights of the plain loop; a change here
        // must be made there too.
        Out.Node->SetMaskWeight(0, 0.8f, 0.0f);
        Out.Node->SetMaskWeight(1, 0.6f, 0.0f);
        return Out;
    }();
    return S;
}

void BM_MaskNodeBoneAtoms(benchmark::State& State)
{
    FMaskScene& S = MaskScene();
    TArray<FBoneAtom> Atoms;
    for (auto _ : State)
    {
        S.Node->GetBoneAtoms(Atoms); // the component never ticks: no cache
        benchmark::DoNotOptimize(Atoms.data());
    }
    State.counters["bones"] = NumBones;
}
BENCHMARK(BM_MaskNodeBoneAtoms)->Unit(benchmark::kMicrosecond);

// The same three poses fetched and blended by the same weights, highest
// mask first, in a plain loop.
void BM_PlainMaskBlendLoop(benchmark::State& State)
{
    FMaskScene& S = MaskScene();
    const float ChildWeights[3] = {1.0f, 0.8f, 0.6f};
    TArray<FBoneAtom> Atoms(NumBones), Source, Mask0, Mask1;
    for (auto _ : State)
    {
        // Copied inside the timed loop, as the node's children copy their poses on each fetch.
        Source = S.Poses[0]->Pose;
        Mask0 = S.Poses[1]->Pose;
        Mask1 = S.Poses[2]->Pose;
        const TArray<FBoneAtom>* Children[3] = {&Source, &Mask0, &Mask1};
        for (int32 B = 0; B < NumBones; ++B)
        {
            float Used = 0.0f;
            bool bAdded = false;
            FBoneAtom& Out = Atoms[size_t(B)];
            // Each mask takes its share of what the higher ones left, and the source takes the
            // rest. For a bone with weight 1 in both masks: 0.6, then 0.8 * 0.4 = 0.32, then 1 -
            // 0.92 = 0.08, which add up to 1.
            for (int32 C = 2; C >= 0; --C)
            {
                const float BoneWeight = C == 0 ? 1.0f : S.Node->Masks[size_t(C - 1)].BoneWeights[size_t(B)];
                float W = C == 0 ? 1.0f - Used : BoneWeight * ChildWeights[C] * (1.0f - Used);
                W = Clamp(W, 0.0f, 1.0f);
                if (C > 0)
                    Used += W;
                if (W <= 0.00001f)
                    continue;
                const FBoneAtom& A = (*Children[C])[size_t(B)];
                // A child with practically the whole weight is copied as it is. A bone that
                // neither mask weighs gets here with C = 0 and W = 1. bAdded stays false, so the
                // copy is not normalised.
                if (W >= 0.99999f)
                    Out = A;
                else if (!bAdded)
                {
                    // The first child that counts overwrites the atom, so the results of the last
                    // iteration need no clearing.
                    Out.Rotation = A.Rotation * W;
                    Out.Translation = A.Translation * W;
                    Out.Scale = A.Scale * W;
                    bAdded = true;
                }
                else
                {
                    // A quaternion and its negative are the same rotation. Flipping the added one
                    // to the side of the sum keeps the two from cancelling out.
                    const float Sign = (Out.Rotation | A.Rotation) < 0.0f ? -1.0f : 1.0f;
                    Out.Rotation = Out.Rotation + A.Rotation * (W * Sign);
                    Out.Translation += A.Translation * W;
                    Out.Scale += A.Scale * W;
                }
            }
            // A weighted sum of unit quaternions is generally shorter than one. Translation and
            // scale need no such step.
            if (bAdded)
                Out.Rotation.Normalize();
        }
        benchmark::DoNotOptimize(Atoms.data());
    }
    State.counters["bones"] = NumBones;
}
BENCHMARK(BM_PlainMaskBlendLoop)->Unit(benchmark::kMicrosecond);

// ---- Expressions ----

FAnimExprNode Node(uint8 Op, float Constant = 0.0f, int32 Left = -1, int32 Right = -1)
{
    FAnimExprNode N;
    N.Op = Op;
    N.Constant = Constant;
    N.Left = Left;
    N.Right = Right;
    return N;
}

// Slots: 0 "b05" (head), 1 "b11" (jaw), 2 "b20" (hand), 3 "b41", 4 "b42"
// (fingers). The jaw opens by 0.4 of the head's pitch past 5 degrees; each
// finger bends by half the hand's roll plus 10, and moves with the sine of it.
struct FExprScene
{
    // Borrowed from the mask scene, which keeps it rooted; the first use of this scene therefore
    // builds that one as well.
    USkeletalMesh* Mesh = nullptr;
    UAnimExpressionAsset* Asset = nullptr;
    TArray<FBoneAtom> Pose;
};

FExprScene& ExprScene()
{
    static FExprScene S = []
    {
        FExprScene Out;
        Out.Mesh = MaskScene().Mesh;
        Out.Pose = MakePose(Out.Mesh, 0.3f);
        UAnimExpressionAsset* A = ConstructObject<UAnimExpressionAsset>(nullptr, FName(TEXT("BenchExpr")));
        A->AddToRoot();
        A->BoneNames = {FString(TEXT("b05")), FString(TEXT("b11")), FString(TEXT("b20")),
                        FString(TEXT("b41")), FString(TEXT("b42"))};
        // Operands stand before the nodes that use them. A head pitch of 30 gives max(25, 0) * 0.4
        // = 10 for the jaw, and a hand roll of 40 gives 40 * 0.5 + 10 = 30 for the fingers.
        A->ExprNodes = {
            Node(EXPR_RotationX + 1, 0, 0),    // 0: head pitch
            Node(EXPR_Constant, 5),            // 1
            Node(EXPR_Sub, 0, 0, 1),           // 2: pitch - 5
            Node(EXPR_Constant, 0),            // 3
            Node(EXPR_Max, 0, 2, 3),           // 4: max(pitch - 5, 0)
            Node(EXPR_Constant, 0.4f),         // 5
            Node(EXPR_Mul, 0, 4, 5),           // 6: jaw opening
            Node(EXPR_RotationX, 0, 2),        // 7: hand roll
            Node(EXPR_Constant, 0.5f),         // 8
            Node(EXPR_Mul, 0, 7, 8),           // 9
            Node(EXPR_Constant, 10),           // 10
            Node(EXPR_Add, 0, 9, 10),          // 11: finger bend
            Node(EXPR_Sin, 0, 7),              // 12
            Node(EXPR_TranslationX + 2, 0, 2), // 13: hand z
            Node(EXPR_Add, 0, 12, 13),         // 14: finger z
        };
        // Slot, channel and root node. As the plain loop writes them out, channel 5 is the Y
        // rotation, 4 the X rotation and 9 the Z translation, so {1, 5, 6} puts node 6 into the
        // jaw's pitch.
        A->Expressions = {{1, 5, 6}, {3, 4, 11}, {4, 4, 11}, {3, 9, 14}, {4, 9, 14}};
        // Slot 2, the hand, uses rotation order 1; the Orders array of the plain loop repeats
        // this.
        A->RotationModes = {{2, 1}};
        // One run on a copy, so that any work done on first use falls outside the timed loop and
        // Out.Pose stays as it was.
        TArray<FBoneAtom> Warm = Out.Pose;
        A->Apply(Out.Mesh, Warm, false);
        Out.Asset = A;
        return Out;
    }();
    return S;
}

void BM_ExpressionAssetApply(benchmark::State& State)
{
    FExprScene& S = ExprScene();
    TArray<FBoneAtom> Atoms;
    for (auto _ : State)
    {
        // Apply changes the atoms in place, so each iteration starts from a new copy. The plain
        // loop makes the same copy.
        Atoms = S.Pose;
        S.Asset->Apply(S.Mesh, Atoms, false);
        benchmark::DoNotOptimize(Atoms.data());
    }
}
BENCHMARK(BM_ExpressionAssetApply)->Unit(benchmark::kMicrosecond);

// The same conversions and the same arithmetic written out.
void BM_PlainExpressionLoop(benchmark::State& State)
{
    FExprScene& S = ExprScene();
    // Bone indices in slot order, matching BoneNames, so Rot[1] is the jaw and Rot[2] the hand.
    const int32 Bones[5] = {5, 11, 20, 41, 42};
    const int32 Orders[5] = {0, 0, 1, 0, 0};
    TArray<FBoneAtom> Atoms;
    for (auto _ : State)
    {
        Atoms = S.Pose;
        FVector Rot[5], Trans[5], Scale[5];
        for (int32 I = 0; I < 5; ++I)
        {
            const FBoneAtom& A = Atoms[size_t(Bones[I])];
            // Mirrors the Y axis: Y and W of the rotation and Y of the translation change sign.
            // The same flips after the arithmetic bring the result back.
            FMatrix M = FQuat(A.Rotation.X, -A.Rotation.Y, A.Rotation.Z, -A.Rotation.W).ToMatrix();
            M.SetOrigin(FVector(A.Translation.X, -A.Translation.Y, A.Translation.Z));
            // Changes no value but costs the loop a matrix product, as does the one on the way
            // back.
            M = M * FMatrix::Identity;
            Rot[I] = FVector(0, 0, 0);
            FVector Unused;
            QvMatrixToEuler(M, Orders[I], Trans[I], Unused, Rot[I]);
            Scale[I] = FVector(A.Scale, A.Scale, A.Scale);
        }
        // Degrees to radians, needed for the sine alone; the other sums stay in degrees.
        constexpr long double D = 3.14159265358979323846L / 180.0L;
        Rot[1].Y = float(std::max((long double)Rot[0].Y - 5.0L, 0.0L) * 0.4L);
        const float Bend = float((long double)Rot[2].X * 0.5L + 10.0L);
        Rot[3].X = Bend;
        Rot[4].X = Bend;
        // A roll of 30 degrees and a hand z of 2.6 give 0.5 + 2.6 = 3.1.
        const float Z = float(std::sin((long double)Rot[2].X * D) + (long double)Trans[2].Z);
        Trans[3].Z = Z;
        Trans[4].Z = Z;
        // All five bones are written back, including the head and hand, which are only read by the
        // expressions.
        for (int32 I = 0; I < 5; ++I)
        {
            FMatrix M;
            QvEulerToMatrix(FVector(1, 1, 1), Rot[I], Trans[I], Orders[I], M);
            M = M * FMatrix::Identity;
            FQuat Q(M);
            Q = FQuat(Q.X, -Q.Y, Q.Z, -Q.W);
            Q.Normalize();
            FBoneAtom& A = Atoms[size_t(Bones[I])];
            // Both signs mean the same rotation; the one nearer to the bone's former rotation is
            // kept.
            if ((Q | A.Rotation) < 0.0f)
                Q = Q * -1.0f;
            const FVector T = M.GetOrigin();
            A.Rotation = Q;
            A.Translation = FVector(T.X, -T.Y, T.Z);
            // An atom holds one scale, so the three axes are averaged. They are equal here, and
            // the value comes back unchanged apart from rounding.
            A.Scale = (Scale[I].X + Scale[I].Y + Scale[I].Z) / 3.0f;
        }
        benchmark::DoNotOptimize(Atoms.data());
    }
}
BENCHMARK(BM_PlainExpressionLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Mask = Reporter.SecondsOf("BM_MaskNodeBoneAtoms");
    const double PlainMask = Reporter.SecondsOf("BM_PlainMaskBlendLoop");
    // Each pair is reported on its own, and only when both of its times are positive, so the
    // division is never by zero.
    if (Mask > 0 && PlainMask > 0)
        std::printf(
            "mask node, %d bones, two masks: %.2f us, plain blend loop %.2f us; node / plain = %.2f\n",
            NumBones, Mask, PlainMask, Mask / PlainMask);
    const double Expr = Reporter.SecondsOf("BM_ExpressionAssetApply");
    const double PlainExpr = Reporter.SecondsOf("BM_PlainExpressionLoop");
    if (Expr > 0 && PlainExpr > 0)
        std::printf("expression asset Apply, 5 slots, 5 expressions: %.2f us, plain loop %.2f us; "
                    "asset / plain = %.2f\n",
                    Expr, PlainExpr, Expr / PlainExpr);
    return 0;
}

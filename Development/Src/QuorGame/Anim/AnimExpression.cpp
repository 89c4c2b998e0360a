/*
 * Evaluates authored expression trees over bone channels and writes the results into a skeleton's
 * pose. Prepare matches the asset's bone names to a mesh; Apply turns the atoms into scale,
 * rotation and translation channels, runs the expressions on them in order and builds the atoms
 * again. Evaluate walks the node array recursively, with a memo for shared nodes and a depth limit
 * that ends cycles. The two anim nodes take their base class's blend first, then call Apply and
 * keep the result for the tick; the IK node also places targets in the asset before that.
 */
#include "Development/Src/QuorGame/Anim/AnimExpression.h"

#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_STRUCT(FAnimExpression)
IMPLEMENT_STRUCT(FAnimExprNode)
IMPLEMENT_STRUCT(FAnimExprRestMatrix)
IMPLEMENT_STRUCT(FAnimExprRestRotation)
IMPLEMENT_STRUCT(FAnimExprRotationMode)
IMPLEMENT_CLASS(UAnimExpressionAsset)
IMPLEMENT_CLASS(UAnimNodeExpression)
IMPLEMENT_STRUCT(FAnimExprIKEntry)
IMPLEMENT_CLASS(UAnimNodeExpression4IK)

void FAnimExpression::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExpression, BoneSlot, CPF_Edit);
    VDK_PROPERTY(FAnimExpression, Channel, CPF_Edit);
    VDK_PROPERTY(FAnimExpression, RootNode, CPF_Edit);
}

void FAnimExprNode::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExprNode, Op, CPF_Edit);
    VDK_PROPERTY(FAnimExprNode, Constant, CPF_Edit);
    VDK_PROPERTY(FAnimExprNode, Left, CPF_Edit);
    VDK_PROPERTY(FAnimExprNode, Right, CPF_Edit);
}

void FAnimExprRestMatrix::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExprRestMatrix, BoneSlot, CPF_Edit);
    VDK_PROPERTY(FAnimExprRestMatrix, Matrix, CPF_Edit);
}

// The 16 values lie row by row: Matrix[7] goes to row 1, column 3, as 1 * 4 + 3 = 7.
FMatrix FAnimExprRestMatrix::ToMatrix() const
{
    FMatrix Out;
    for (int32 R = 0; R < 4; ++R)
        for (int32 C = 0; C < 4; ++C)
            Out.M[R][C] = Matrix[R * 4 + C];
    return Out;
}

void FAnimExprRestRotation::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExprRestRotation, BoneSlot, CPF_Edit);
    VDK_PROPERTY(FAnimExprRestRotation, Rotation, CPF_Edit);
}

void FAnimExprRotationMode::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExprRotationMode, BoneSlot, CPF_Edit);
    VDK_PROPERTY(FAnimExprRotationMode, Mode, CPF_Edit);
}

void UAnimExpressionAsset::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimExpressionAsset, UnitScale, CPF_Edit);
    VDK_PROPERTY(UAnimExpressionAsset, Expressions, CPF_Edit);
    VDK_PROPERTY(UAnimExpressionAsset, ExprNodes, CPF_Edit);
    VDK_PROPERTY(UAnimExpressionAsset, RestMatrices, CPF_Edit);
    VDK_PROPERTY(UAnimExpressionAsset, RestRotations, CPF_Edit);
    VDK_PROPERTY(UAnimExpressionAsset, RotationModes, CPF_Edit);
    VDK_PROPERTY(UAnimExpressionAsset, BoneNames, CPF_Edit);
}

namespace
{
constexpr long double DegToRad = 3.14159265358979323846264338327950288L / 180.0L;

// The Euler order a rotation mode selects: 0 or 1; other modes read as 0.
int32 _EulerOrder(uint8 Mode)
{
    return Mode == 1 ? 1 : 0;
}

// The unit scale, guarded: 0 would divide by zero.
float _SafeUnitScale(float UnitScale)
{
    return UnitScale != 0.0f ? UnitScale : 1.0f;
}

// The remainder of the truncated operands; 0 for a truncated divisor of 0
// (or an operand too large to have one).
long double _IMod(long double L, long double R)
{
    // Both operands lose their fraction first, so 7.9 and 3.2 give 7 mod 3 = 1. The sign follows
    // the dividend: -7.5 and 2 give -1.
    const long double TL = std::trunc(L), TR = std::trunc(R);
    if (TR == 0.0L || !std::isfinite(TL) || !std::isfinite(TR))
        return 0.0L;
    return std::fmod(TL, TR);
}
} // namespace

// ---- Preparation and channels ----

void UAnimExpressionAsset::Prepare(USkeletalMesh* Mesh)
{
    // A slot is an index into BoneNames. Bones are matched again when another mesh comes, when the
    // skeleton's serial changes or when the number of names changes. A null Mesh stays with the
    // mesh prepared last.
    if ((Mesh && (Mesh != PreparedMesh || Mesh->GetSkeletonSerial() != PreparedSerial)) ||
        SlotBones.size() != BoneNames.size())
    {
        SlotBones.assign(BoneNames.size(), INDEX_NONE);
        const USkeletalMesh* Target = Mesh ? Mesh : PreparedMesh;
        if (Target)
            for (size_t I = 0; I < BoneNames.size(); ++I)
                SlotBones[I] = Target->MatchRefBone(FName(*BoneNames[I]));
        if (Mesh)
        {
            PreparedMesh = Mesh;
            PreparedSerial = Mesh->GetSkeletonSerial();
        }
    }
    // The states belong to the slots, not to the mesh, so channels and rest data survive a mesh
    // change and are reset only when the slot count changes. From here on BoneNames, SlotBones and
    // States have the same size, which the passes in Apply rely on.
    if (States.size() != SlotBones.size())
    {
        States.assign(SlotBones.size(), FBoneState());
        const auto InRange = [&](int32 Slot) { return Slot >= 0 && size_t(Slot) < States.size(); };
        for (const FAnimExprRestMatrix& Rest : RestMatrices)
            if (InRange(Rest.BoneSlot))
            {
                FBoneState& S = States[size_t(Rest.BoneSlot)];
                S.RestMatrix = Rest.ToMatrix();
                S.InvRestMatrix = S.RestMatrix.InverseSafe();
            }
        for (const FAnimExprRestRotation& Rest : RestRotations)
            if (InRange(Rest.BoneSlot))
                States[size_t(Rest.BoneSlot)].RestRotation = Rest.Rotation;
        for (const FAnimExprRotationMode& Mode : RotationModes)
            if (InRange(Mode.BoneSlot))
                States[size_t(Mode.BoneSlot)].RotationMode = Mode.Mode;
    }
}

int32 UAnimExpressionAsset::FindSlot(USkeletalMesh* Mesh, const FString& BoneName)
{
    Prepare(Mesh);
    for (size_t I = 0; I < BoneNames.size(); ++I)
        if (BoneNames[I] == BoneName)
            return int32(I);
    return -1;
}

int32 UAnimExpressionAsset::GetSlotBone(int32 Slot) const
{
    return Slot >= 0 && size_t(Slot) < SlotBones.size() ? SlotBones[size_t(Slot)] : INDEX_NONE;
}

// A slot out of range reads as zero, for the scale too, and the setters ignore it, so a -1 from
// FindSlot reads zeros and writes nothing.
FVector UAnimExpressionAsset::GetScale(int32 Slot) const
{
    return Slot >= 0 && size_t(Slot) < States.size() ? States[size_t(Slot)].Scale : FVector(0, 0, 0);
}

void UAnimExpressionAsset::SetScale(int32 Slot, const FVector& Value)
{
    if (Slot >= 0 && size_t(Slot) < States.size())
        States[size_t(Slot)].Scale = Value;
}

FVector UAnimExpressionAsset::GetRotation(int32 Slot) const
{
    return Slot >= 0 && size_t(Slot) < States.size() ? States[size_t(Slot)].Rotation : FVector(0, 0, 0);
}

void UAnimExpressionAsset::SetRotation(int32 Slot, const FVector& Value)
{
    if (Slot >= 0 && size_t(Slot) < States.size())
        States[size_t(Slot)].Rotation = Value;
}

FVector UAnimExpressionAsset::GetTranslation(int32 Slot) const
{
    return Slot >= 0 && size_t(Slot) < States.size()
               ? States[size_t(Slot)].Translation * _SafeUnitScale(UnitScale)
               : FVector(0, 0, 0);
}

// Translations are stored in expression units: with a UnitScale of 10, setting 50 stores 5, and
// GetTranslation gives 50 again. ReadChannel hands expressions the stored 5.
void UAnimExpressionAsset::SetTranslation(int32 Slot, const FVector& Value)
{
    if (Slot >= 0 && size_t(Slot) < States.size())
        States[size_t(Slot)].Translation = Value * (1.0f / _SafeUnitScale(UnitScale));
}

// ---- Evaluation ----

bool UAnimExpressionAsset::DepthExceeded(int32 Depth)
{
    // A path without a cycle visits each node at most once, so with 3 nodes the depths 0, 1 and 2
    // are possible and 3 proves a cycle. bAborted then makes further calls fail until the next
    // Evaluate clears it; bReportedCycle isn't cleared there, which keeps the warning from
    // repeating on each evaluation.
    if (Depth < int32(ExprNodes.size()) && !bAborted)
        return false;
    bAborted = true;
    if (!bReportedCycle)
    {
        warnf(TEXT("%s: expression nodes chain deeper than the %d nodes (a cycle); it gives 0"),
              *GetPathName(), int32(ExprNodes.size()));
        bReportedCycle = true;
    }
    return true;
}

long double UAnimExpressionAsset::ReadChannel(uint8 Op, int32 Slot) const
{
    if (Slot < 0 || size_t(Slot) >= States.size())
        return 0.0L;
    const FBoneState& S = States[size_t(Slot)];
    // Relies on the order of the op codes: translation, rotation, scale, each as X, Y, Z in a row.
    // EXPR_TranslationX + 4 then falls in the rotation group, and 4 % 3 = 1 picks its Y.
    const FVector& V = Op >= EXPR_ScaleX ? S.Scale : Op >= EXPR_RotationX ? S.Rotation : S.Translation;
    const int32 Axis = (Op - EXPR_TranslationX) % 3;
    return Axis == 0 ? V.X : Axis == 1 ? V.Y : V.Z;
}

float UAnimExpressionAsset::Evaluate(int32 NodeIndex)
{
    bAborted = false;
    // Raising Stamp voids every memo entry without touching the arrays, which is needed because
    // Apply changes channels between two expressions. When the counter wraps to 0 the stamps are
    // cleared, since 0 marks entries never filled and stamps of old rounds could match again.
    if (++Stamp == 0)
    {
        MemoStamps.clear();
        Stamp = 1;
    }
    MemoStamps.resize(ExprNodes.size(), 0);
    MemoValues.resize(ExprNodes.size(), 0.0L);
    const long double Value = EvaluateAt(NodeIndex, 0);
    return bAborted ? 0.0f : float(Value);
}

long double UAnimExpressionAsset::EvaluateAt(int32 NodeIndex, int32 Depth)
{
    if (bAborted)
        return 0.0L;
    if (NodeIndex < 0 || size_t(NodeIndex) >= ExprNodes.size())
        return 0.0L;
    // Without the memo, a chain of nodes that each use the next one twice would double the work at
    // every level. Values computed during an abort are incomplete and so aren't stored below.
    if (MemoStamps[size_t(NodeIndex)] == Stamp)
        return MemoValues[size_t(NodeIndex)];
    const long double Value = Compute(NodeIndex, Depth);
    if (!bAborted)
    {
        MemoStamps[size_t(NodeIndex)] = Stamp;
        MemoValues[size_t(NodeIndex)] = Value;
    }
    return Value;
}

long double UAnimExpressionAsset::Compute(int32 NodeIndex, int32 Depth)
{
    const auto Node = [&](int32 Index) -> const FAnimExprNode*
    { return Index >= 0 && size_t(Index) < ExprNodes.size() ? &ExprNodes[size_t(Index)] : nullptr; };

    for (;;)
    {
        const FAnimExprNode* N = Node(NodeIndex);
        if (!N || DepthExceeded(Depth))
            return 0.0L;
        // A choice is a chain of cells linked by Right: N's Left names the condition cell, that
        // cell's Right the "then" cell, and its Right the "else" cell. Left of each cell is the
        // root of its value. Only the chosen branch is evaluated, and a missing cell on the way
        // gives 0.
        if (N->Op == EXPR_Choice)
        {
            // The chosen value node is taken without a further level of
            // recursion; each step still counts toward the depth.
            const FAnimExprNode* Cond = Node(N->Left);
            const FAnimExprNode* Then = Cond ? Node(Cond->Right) : nullptr;
            if (!Then)
                return 0.0L;
            if (EvaluateAt(Cond->Left, Depth + 1) != 0.0L)
                NodeIndex = Then->Left;
            else
            {
                const FAnimExprNode* Else = Node(Then->Right);
                if (!Else)
                    return 0.0L;
                NodeIndex = Else->Left;
            }
            ++Depth;
            continue;
        }
        if (N->Op == EXPR_Average)
        {
            // The values hang on a list: Left is a value, Right the next cell. Cells holding 1, 2
            // and 6 give 9 / 3 = 3, and an empty list gives 0. The cell count goes into the depth
            // test because a list whose Right links loop would otherwise never end.
            long double Sum = 0.0L;
            int32 Count = 0;
            for (const FAnimExprNode* Cell = Node(N->Left); Cell; Cell = Node(Cell->Right))
            {
                if (DepthExceeded(Depth + Count + 1))
                    return 0.0L;
                Sum += EvaluateAt(Cell->Left, Depth + 1);
                ++Count;
            }
            return Count > 0 ? Sum / Count : 0.0L;
        }
        // For the channel ops Left is a bone slot, not a node index.
        if (N->Op >= EXPR_TranslationX && N->Op <= EXPR_LastOp)
            return ReadChannel(N->Op, N->Left);
        if (N->Op == EXPR_Constant)
            return N->Constant;

        // As lambdas, operands are evaluated only when an op asks for them. Where both are needed
        // A is taken first, as C++ leaves open which side of most operators is evaluated first.
        const auto L = [&] { return EvaluateAt(N->Left, Depth + 1); };
        const auto R = [&] { return EvaluateAt(N->Right, Depth + 1); };
        switch (N->Op)
        {
            case EXPR_Sin:
                return std::sin(L() * DegToRad);
            case EXPR_Cos:
                return std::cos(L() * DegToRad);
            case EXPR_Tan:
                return std::tan(L() * DegToRad);
            case EXPR_ASin:
                return std::asin(L()) / DegToRad;
            case EXPR_ACos:
                return std::acos(L()) / DegToRad;
            case EXPR_ATan:
            case EXPR_ATan2:
                return std::atan(L()) / DegToRad;
            case EXPR_Exp:
                return std::exp(L());
            case EXPR_Abs:
                return std::fabs(L());
            case EXPR_Pow:
            {
                const long double A = L();
                return std::pow(A, R());
            }
            case EXPR_Sqrt:
                return std::pow(L(), 0.5L);
            case EXPR_Min:
            {
                const long double A = L();
                return std::min(A, R());
            }
            case EXPR_Max:
            {
                const long double A = L();
                return std::max(A, R());
            }
            // fmod keeps the fraction and the sign of the dividend: -7.5 and 2 give -1.5, where
            // EXPR_IMod gives -1. A divisor of 0 gives NaN here and 0 there.
            case EXPR_FMod:
            {
                const long double A = L();
                return std::fmod(A, R());
            }
            case EXPR_Add:
            {
                const long double A = L();
                return A + R();
            }
            case EXPR_Sub:
            {
                const long double A = L();
                return A - R();
            }
            case EXPR_Mul:
            {
                const long double A = L();
                return A * R();
            }
            case EXPR_Div:
            {
                const long double A = L();
                return A / R();
            }
            case EXPR_IMod:
            {
                const long double A = L();
                return _IMod(A, R());
            }
            case EXPR_Equal:
            {
                const long double A = L();
                return A == R() ? 1.0L : 0.0L;
            }
            case EXPR_Greater:
            {
                const long double A = L();
                return A > R() ? 1.0L : 0.0L;
            }
            case EXPR_GreaterEqual:
            {
                const long double A = L();
                return A >= R() ? 1.0L : 0.0L;
            }
            case EXPR_Less:
            {
                const long double A = L();
                return A < R() ? 1.0L : 0.0L;
            }
            case EXPR_LessEqual:
            {
                const long double A = L();
                return A <= R() ? 1.0L : 0.0L;
            }
            // And and Or take any non-zero value as true and answer 1 or 0, so 5 and 2 give 1. The
            // right operand is skipped when the left one settles the result.
            case EXPR_And:
                return L() == 0.0L ? 0.0L : (R() != 0.0L ? 1.0L : 0.0L);
            case EXPR_Or:
                return L() != 0.0L ? 1.0L : (R() != 0.0L ? 1.0L : 0.0L);
            default:
                return 0.0L; // 0, 16, 17, 31 and above 41
        }
    }
}

// ---- Apply ----

void UAnimExpressionAsset::Apply(USkeletalMesh* Mesh, TArray<FBoneAtom>& Atoms, bool bAdditive)
{
    Prepare(Mesh);
    const float Unit = _SafeUnitScale(UnitScale);
    const auto HasBone = [&](size_t Slot)
    { return SlotBones[Slot] != INDEX_NONE && size_t(SlotBones[Slot]) < Atoms.size(); };

    // The pose into the channels, in the expression frame (Y mirrored).
    for (size_t Slot = 0; Slot < SlotBones.size(); ++Slot)
    {
        if (!HasBone(Slot))
            continue;
        const FBoneAtom& Atom = Atoms[size_t(SlotBones[Slot])];
        FBoneState& S = States[Slot];
        // Negating Y and W mirrors the rotation across the XZ plane: (X, -Y, Z, -W) is the same
        // rotation as (-X, Y, -Z, W). Doing it twice restores the original, so the last pass uses
        // the same step on the way back.
        const FQuat Q(Atom.Rotation.X, -Atom.Rotation.Y, Atom.Rotation.Z, -Atom.Rotation.W);
        FMatrix Pose = Q.ToMatrix();
        Pose.SetOrigin(FVector(Atom.Translation.X, -Atom.Translation.Y, Atom.Translation.Z) * (1.0f / Unit));
        S.Working = Pose * S.RestMatrix;
        S.Rotation = S.RestRotation;
        FVector Scale;
        QvMatrixToEuler(S.Working, _EulerOrder(S.RotationMode), S.Translation, Scale, S.Rotation);
        // The scale comes straight from the atom; the one from QvMatrixToEuler isn't used, as the
        // pose matrix is built without the atom's scale.
        S.Scale = FVector(Atom.Scale, Atom.Scale, Atom.Scale);
    }

    // Order matters: each result goes into its channel at once, so later expressions read it.
    // Slots without an atom aren't written here but can still be read, which makes them inputs
    // holding what the setters put there.
    for (const FAnimExpression& Expr : Expressions)
    {
        if (Expr.BoneSlot < 0 || size_t(Expr.BoneSlot) >= SlotBones.size() ||
            !HasBone(size_t(Expr.BoneSlot)) || Expr.Channel < 1 || Expr.Channel > 9)
            continue;
        const float V = Evaluate(Expr.RootNode);
        FBoneState& S = States[size_t(Expr.BoneSlot)];
        // Channels run from 1 to 9 through scale, rotation and translation: 5 selects the
        // rotation, and (5 - 1) % 3 = 1 its Y. In additive mode the result is added to the pose
        // value, otherwise it replaces it.
        FVector& Channel = Expr.Channel <= 3 ? S.Scale : Expr.Channel <= 6 ? S.Rotation : S.Translation;
        float& Component = (&Channel.X)[(Expr.Channel - 1) % 3];
        Component = bAdditive ? Component + V : V;
    }

    // The channels back into the atoms, in the engine frame.
    for (size_t Slot = 0; Slot < SlotBones.size(); ++Slot)
    {
        if (!HasBone(Slot))
            continue;
        FBoneAtom& Atom = Atoms[size_t(SlotBones[Slot])];
        FBoneState& S = States[Slot];
        // Built with scale 1 to keep the scale channels out of the matrix FQuat reads; they go
        // into the atom on their own below. InvRestMatrix then takes out the RestMatrix that the
        // first pass multiplied in.
        QvEulerToMatrix(FVector(1, 1, 1), S.Rotation, S.Translation, _EulerOrder(S.RotationMode), S.Working);
        const FMatrix Out = S.Working * S.InvRestMatrix;
        const FVector T = Out.GetOrigin();
        FQuat Q(Out);
        Q = FQuat(Q.X, -Q.Y, Q.Z, -Q.W);
        Q.Normalize();
        // Keep the input's hemisphere: the same rotation, the same sign.
        if ((Q | Atom.Rotation) < 0.0f)
            Q = Q * -1.0f;
        Atom.Rotation = Q;
        Atom.Translation = FVector(T.X, -T.Y, T.Z) * Unit;
        // The atom's scale is uniform: the mean of the three channels.
        Atom.Scale = (S.Scale.X + S.Scale.Y + S.Scale.Z) / 3.0f;
    }
}

// ---- UAnimNodeExpression ----

void UAnimNodeExpression::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeExpression, ExpressionAsset, CPF_Edit);
    VDK_PROPERTY(UAnimNodeExpression, OptionFlags, CPF_Edit);
}

// Reuses the pose while the component's tick tag stays the same, so a node asked for its atoms
// twice under one tag computes them once. Tag 0 means there is no usable tag, as without a
// component, and never matches.
bool UAnimNodeExpression::TakeCached(TArray<FBoneAtom>& Atoms)
{
    const uint32 Tag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    if (!bCacheValid || Tag == 0 || Tag != CachedTickTag)
        return false;
    Atoms = CachedAtoms;
    return true;
}

void UAnimNodeExpression::StoreCache(const TArray<FBoneAtom>& Atoms)
{
    CachedTickTag = SkelComponent ? SkelComponent->GetTickTag() : 0;
    CachedAtoms = Atoms;
    bCacheValid = CachedTickTag != 0;
}

// The blend comes first because Apply changes the atoms in place. Bit 0 of OptionFlags selects
// additive mode. Without a component Apply gets no mesh and stays with the bones it matched last.
void UAnimNodeExpression::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    if (TakeCached(Atoms))
        return;
    UAnimNodeBlendBase::GetBoneAtoms(Atoms);
    if (ExpressionAsset)
        ExpressionAsset->Apply(SkelComponent ? SkelComponent->SkeletalMesh : nullptr, Atoms,
                               (OptionFlags & 1) != 0);
    StoreCache(Atoms);
}

// ---- UAnimNodeExpression4IK ----

void FAnimExprIKEntry::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimExprIKEntry, BoneName, CPF_Edit);
    VDK_PROPERTY(FAnimExprIKEntry, EntryName, CPF_Edit);
    VDK_PROPERTY(FAnimExprIKEntry, Rotation, CPF_Edit);
    VDK_PROPERTY(FAnimExprIKEntry, Offset, CPF_Edit);
}

void UAnimNodeExpression4IK::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeExpression4IK, IKEntries, CPF_Edit);
    VDK_PROPERTY(UAnimNodeExpression4IK, TraceHalfHeight, CPF_Edit);
}

FVector UAnimNodeExpression4IK::GetTarget(int32 Entry) const
{
    return Entry >= 0 && size_t(Entry) < Targets.size() ? Targets[size_t(Entry)] : FVector(0, 0, 0);
}

void UAnimNodeExpression4IK::RebuildCaches(USkeletalMesh* Mesh)
{
    CachedMesh = Mesh;
    BoneIndices.assign(IKEntries.size(), INDEX_NONE);
    EntryIndices.assign(IKEntries.size(), INDEX_NONE);
    TArray<bool> Needed(Mesh ? Mesh->RefSkeleton.size() : 0, false);
    for (size_t I = 0; I < IKEntries.size(); ++I)
    {
        const FAnimExprIKEntry& Entry = IKEntries[I];
        if (!Mesh || Entry.BoneName.IsNone() || Entry.EntryName.IsNone())
            continue;
        BoneIndices[I] = Mesh->MatchRefBone(Entry.BoneName);
        EntryIndices[I] = ExpressionAsset->FindEntryIndex(Mesh, Entry.EntryName);
        // The bone and every ancestor (parents come before children).
        for (int32 B = BoneIndices[I]; B != INDEX_NONE && !Needed[size_t(B)];)
        {
            // A bone already marked ends the walk, since its ancestors were marked with it. A root
            // that is its own parent ends it too.
            Needed[size_t(B)] = true;
            const int32 Parent = Mesh->RefSkeleton[size_t(B)].ParentIndex;
            B = Parent == B ? INDEX_NONE : Parent;
        }
    }
    RequiredBones.clear();
    // Ascending order puts parents ahead of children, which the matrix loop in GetBoneAtoms needs.
    // Indices are stored as uint8, so the list stops at bone 255.
    for (size_t B = 0; B < Needed.size() && B < 256; ++B)
        if (Needed[B])
            RequiredBones.push_back(uint8(B));
}

FVector UAnimNodeExpression4IK::PlaceTarget(int32 Entry, const TArray<FMatrix>& SpaceBases) const
{
    const int32 Bone = BoneIndices[size_t(Entry)];
    if (Bone == INDEX_NONE || size_t(Bone) >= SpaceBases.size())
        return FVector(0, 0, 0);
    const FAnimExprIKEntry& E = IKEntries[size_t(Entry)];
    const FMatrix& ToWorld = SkelComponent->LocalToWorld;
    const FMatrix ToComponent = ToWorld.InverseSafe();
    const FMatrix BoneWorld = SpaceBases[size_t(Bone)] * ToWorld;
    constexpr float UnitsPerDegree = 182.04445f;
    // Rotation is in degrees and is scaled to whole rotator units, the fraction being cut off: 90
    // * 182.04445 gives 16384.
    const FRotator Turn(int32(E.Rotation.X * UnitsPerDegree), int32(E.Rotation.Z * UnitsPerDegree),
                        int32(E.Rotation.Y * UnitsPerDegree));
    // The turn stands on the left, so it is applied first, in the bone's own frame, and the offset
    // is measured along the turned axes. Y and Z of the offset are swapped, (1, 2, 3) becoming (1,
    // 3, 2); GetBoneAtoms swaps them again when it stores the target.
    const FMatrix Frame = FRotationMatrix(Turn) * BoneWorld;
    const FVector4 P4 = Frame.TransformFVector(FVector(E.Offset.X, E.Offset.Z, E.Offset.Y));
    const FVector P(P4.X, P4.Y, P4.Z);
    const FVector4 Default = ToComponent.TransformFVector(P);

    AActor* Owner = SkelComponent->GetOwner();
    UWorld* World = Owner ? Owner->GetWorld() : nullptr;
    // Only a running game traces the world; the editor has no ground for it.
    if (World && World->IsGameWorld())
    {
        const FVector Up(0, 0, TraceHalfHeight);
        FCheckResult Hit;
        // The line spans TraceHalfHeight to either side of P: with 50 and P at height 100 it
        // covers 50 to 150. A false answer means a hit; without one the target stays at the
        // untraced point.
        if (!World->SingleLineCheck(Hit, Owner, P - Up, P + Up, AnimExprIKTraceFlags))
        {
            const FVector4 H = ToComponent.TransformFVector(Hit.Location);
            return FVector(H.X, H.Y, H.Z);
        }
    }
    return FVector(Default.X, Default.Y, Default.Z);
}

// The order is fixed: blend, component-space matrices, targets, Apply. Targets go into the asset's
// translation channels before Apply so that expressions can read them. Apply reloads slots whose
// bone has an atom from the pose, so a target lasts only in a slot without one.
void UAnimNodeExpression4IK::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    if (TakeCached(Atoms))
        return;
    UAnimNodeBlendBase::GetBoneAtoms(Atoms);
    USkeletalMesh* Mesh = SkelComponent ? SkelComponent->SkeletalMesh : nullptr;
    if (ExpressionAsset && Mesh)
    {
        if (Mesh != CachedMesh || BoneIndices.size() != IKEntries.size() ||
            EntryIndices.size() != IKEntries.size())
            RebuildCaches(Mesh);
        // Component space of the bones the entries need, from the blend.
        TArray<FMatrix> SpaceBases(Atoms.size());
        for (uint8 B : RequiredBones)
        {
            if (B >= Atoms.size())
                continue;
            const int32 Parent = Mesh->RefSkeleton[B].ParentIndex;
            // Bone 0 has no parent to multiply with. For the others the parent's matrix is ready,
            // because RequiredBones is in ascending order.
            SpaceBases[B] = B == 0 ? Atoms[B].ToMatrix() : Atoms[B].ToMatrix() * SpaceBases[size_t(Parent)];
        }
        Targets.assign(IKEntries.size(), FVector(0, 0, 0));
        for (size_t I = 0; I < IKEntries.size(); ++I)
        {
            if (EntryIndices[I] == INDEX_NONE)
                continue;
            Targets[I] = PlaceTarget(int32(I), SpaceBases);
            const FVector& T = Targets[I];
            ExpressionAsset->SetTranslation(EntryIndices[I], FVector(T.X, T.Z, T.Y));
        }
        ExpressionAsset->Apply(Mesh, Atoms, (OptionFlags & 1) != 0);
    }
    else if (ExpressionAsset)
        ExpressionAsset->Apply(nullptr, Atoms, (OptionFlags & 1) != 0);
    StoreCache(Atoms);
}

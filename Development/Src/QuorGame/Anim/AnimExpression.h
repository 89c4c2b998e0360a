// The animation-expression asset: small arithmetic expressions, stored as a
// tree of nodes, that set the scale, rotation or translation of named bones
// from the pose of the same and other bones; and the two nodes that apply
// an asset to their blended pose, the second after placing IK targets on
// the ground by traces.
#pragma once

#include "Platform/Engine/AnimNode.h"

// One driven channel: slot BoneSlot's Channel (1-3 scale, 4-6 rotation,
// 7-9 translation, x y z) receives the value of node RootNode.
struct FAnimExpression
{
    DECLARE_STRUCT(FAnimExpression)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 BoneSlot = 0;
    uint8 Channel = 0;
    int32 RootNode = -1;
};

// One expression node (ops in EAnimExprOp). Left and Right are node
// indices or, for the bone-reading ops, a bone slot; -1 ends a list.
struct FAnimExprNode
{
    DECLARE_STRUCT(FAnimExprNode)
    static void StaticRegisterProperties(UScriptStruct*);
    uint8 Op = 0;
    float Constant = 0.0f;
    int32 Left = -1;
    int32 Right = -1;
};

// The expression ops; angles in degrees.
enum EAnimExprOp : uint8
{
    EXPR_Zero = 0,
    EXPR_Sin = 1,
    EXPR_Cos = 2,
    EXPR_Tan = 3,
    EXPR_ASin = 4,
    EXPR_ACos = 5,
    EXPR_ATan = 6,
    EXPR_ATan2 = 7, // the same as EXPR_ATan
    EXPR_Exp = 8,
    EXPR_Abs = 9,
    EXPR_Pow = 10,
    EXPR_Sqrt = 11,
    EXPR_Min = 12,
    EXPR_Max = 13,
    EXPR_Average = 14, // list cells: Left a value node, Right the next cell
    EXPR_Choice = 15,  // Left: (condition, Right: (then, Right: (else)))
    EXPR_FMod = 18,
    EXPR_Add = 19,
    EXPR_Sub = 20,
    EXPR_Mul = 21,
    EXPR_Div = 22,
    EXPR_IMod = 23,
    EXPR_Equal = 24,
    EXPR_Greater = 25,
    EXPR_GreaterEqual = 26,
    EXPR_Less = 27,
    EXPR_LessEqual = 28,
    EXPR_And = 29,
    EXPR_Or = 30,
    EXPR_Constant = 32,
    EXPR_TranslationX = 33, // 33-35 translation, 36-38 rotation, 39-41 scale of slot Left
    EXPR_RotationX = 36,
    EXPR_ScaleX = 39,
    EXPR_LastOp = 41,
};

struct FAnimExprRestMatrix
{
    DECLARE_STRUCT(FAnimExprRestMatrix)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 BoneSlot = 0;
    float Matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // row by row
    FMatrix ToMatrix() const;
};

struct FAnimExprRestRotation
{
    DECLARE_STRUCT(FAnimExprRestRotation)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 BoneSlot = 0;
    FVector Rotation = FVector(0, 0, 0); // degrees
};

struct FAnimExprRotationMode
{
    DECLARE_STRUCT(FAnimExprRotationMode)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 BoneSlot = 0;
    uint8 Mode = 0; // the Euler order (0 or 1)
};

class USkeletalMesh;

class UAnimExpressionAsset : public UObject
{
    DECLARE_CLASS(UAnimExpressionAsset, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // Prepares the asset for Mesh and rewrites the atoms (indexed by mesh
    // bone) of the slots' bones; with bAdditive the expressions add to the
    // decomposed channels.
    void Apply(USkeletalMesh* Mesh, TArray<FBoneAtom>& Atoms, bool bAdditive);
    // Prepares the asset for Mesh; the slot of the name, -1 when absent.
    int32 FindSlot(USkeletalMesh* Mesh, const FString& BoneName);
    int32 FindEntryIndex(USkeletalMesh* Mesh, FName EntryName)
    {
        return FindSlot(Mesh, EntryName.ToString());
    }

    // The channels of a slot (zero vectors for a slot out of range; a set
    // out of range does nothing). Translation is in engine units: the getter
    // multiplies by UnitScale, the setter divides by it.
    FVector GetScale(int32 Slot) const;
    void SetScale(int32 Slot, const FVector& Value);
    FVector GetRotation(int32 Slot) const;
    void SetRotation(int32 Slot, const FVector& Value);
    FVector GetTranslation(int32 Slot) const;
    void SetTranslation(int32 Slot, const FVector& Value);

    // The value of node NodeIndex. A node outside ExprNodes gives 0; so does
    // a whole evaluation whose chain runs deeper than the node count (a
    // cycle), reported once. Each node is computed once per evaluation.
    float Evaluate(int32 NodeIndex);

    // Slots and their bones as resolved for the last mesh.
    int32 GetSlotBone(int32 Slot) const;

    float UnitScale = 1.0f; // engine units per expression unit
    TArray<FAnimExpression> Expressions;
    TArray<FAnimExprNode> ExprNodes;
    TArray<FAnimExprRestMatrix> RestMatrices;
    TArray<FAnimExprRestRotation> RestRotations;
    TArray<FAnimExprRotationMode> RotationModes;
    TArray<FString> BoneNames;

private:
    struct FBoneState
    {
        uint8 RotationMode = 0;
        FMatrix RestMatrix;
        FMatrix InvRestMatrix; // the inverse of the rest matrix
        FVector RestRotation = FVector(0, 0, 0);
        FMatrix Working;
        FVector Scale = FVector(1, 1, 1);
        FVector Rotation = FVector(0, 0, 0);    // degrees
        FVector Translation = FVector(0, 0, 0); // expression units
    };
    void Prepare(USkeletalMesh* Mesh);
    long double EvaluateAt(int32 NodeIndex, int32 Depth);
    long double Compute(int32 NodeIndex, int32 Depth);
    long double ReadChannel(uint8 Op, int32 Slot) const;
    bool DepthExceeded(int32 Depth);

    const USkeletalMesh* PreparedMesh = nullptr;
    uint32 PreparedSerial = 0;
    TArray<int32> SlotBones;
    TArray<FBoneState> States;
    bool bReportedCycle = false;
    bool bAborted = false; // the present evaluation met a cycle
    // Values of the present evaluation, valid where the stamp is its own.
    TArray<uint32> MemoStamps;
    TArray<long double> MemoValues;
    uint32 Stamp = 0;
};

// The binding kinds of a node's expression bindings: kind / 3 picks the
// channel (scale, rotation, translation), kind % 3 the component.
inline constexpr uint8 AnimExprBindingKinds = 9;

// A blend node that applies an expression asset to its children's blend.
class UAnimNodeExpression : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeExpression, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    // The children blended as the blend base does, then the asset applied
    // with bit 0 of OptionFlags as the additive flag; once per tick.
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;

    UAnimExpressionAsset* ExpressionAsset = nullptr;
    uint32 OptionFlags = 0; // bit 0: additive

protected:
    // The children's blend, kept for the tick: true when Atoms came from
    // this tick's cache.
    bool TakeCached(TArray<FBoneAtom>& Atoms);
    void StoreCache(const TArray<FBoneAtom>& Atoms);

private:
    TArray<FBoneAtom> CachedAtoms;
    uint32 CachedTickTag = 0;
    bool bCacheValid = false;
};

// A target placed for the asset: the bone's point (Offset in its frame
// turned by Rotation) dropped onto the ground below, into the translation
// channel of entry EntryName.
struct FAnimExprIKEntry
{
    DECLARE_STRUCT(FAnimExprIKEntry)
    static void StaticRegisterProperties(UScriptStruct*);
    FName BoneName;
    FName EntryName;
    FVector Rotation = FVector(0, 0, 0); // degrees: pitch, roll, yaw
    FVector Offset = FVector(0, 0, 0);   // taken as (X, Z, Y)
};

// The trace flags of the IK ground traces.
inline constexpr uint32 AnimExprIKTraceFlags = 8414;

class UAnimNodeExpression4IK : public UAnimNodeExpression
{
    DECLARE_CLASS(UAnimNodeExpression4IK, UAnimNodeExpression, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;

    // The component-space target of IK entry i in the last query.
    FVector GetTarget(int32 Entry) const;

    TArray<FAnimExprIKEntry> IKEntries;
    float TraceHalfHeight = 50.0f;

    // Working state: resolved for CachedMesh.
    const USkeletalMesh* CachedMesh = nullptr;
    TArray<int32> BoneIndices;
    TArray<int32> EntryIndices;
    TArray<uint8> RequiredBones; // ascending, each once

private:
    void RebuildCaches(USkeletalMesh* Mesh);
    // Where entry i's point lands: the hit below it, else the point itself
    // (component space).
    FVector PlaceTarget(int32 Entry, const TArray<FMatrix>& SpaceBases) const;
    TArray<FVector> Targets;
};

// The game's per-bone mask node: child 0 is the source pose and every
// further child is laid over it through a mask of per-bone weights that
// grow bone by bone down branches of the skeleton. Each mask's child weight
// moves toward a target set by SetMaskWeight, can be switched by rules on
// the weights of other blend nodes, or limited to a locally controlled
// player. Rotations blend in each bone's parent frame or in mesh space.
#pragma once

#include "Platform/Engine/AnimNode.h"

// One branch of a mask: from BoneName down, the weight grows by
// PerBoneWeightIncrease (0..1) at each bone.
struct FQuorMaskBranch
{
    DECLARE_STRUCT(FQuorMaskBranch)
    static void StaticRegisterProperties(UScriptStruct*);
    FName BoneName;
    float PerBoneWeightIncrease = 0.0f;
};

// What a rule half asks of the tested child's weight.
enum EQuorMaskWeightTest : uint8
{
    MASKTEST_Full = 0,    // >= 0.99999
    MASKTEST_NotFull = 1, // < 0.99999
    MASKTEST_Some = 2,    // > 0.00001
    MASKTEST_Nothing = 3, // <= 0.00001
};

// One half of a rule: a blend node of the tree, one of its children and a
// test of that child's weight.
struct FQuorMaskRuleHalf
{
    DECLARE_STRUCT(FQuorMaskRuleHalf)
    static void StaticRegisterProperties(UScriptStruct*);
    FName NodeName;
    UAnimNodeBlendBase* ResolvedNode = nullptr;
    uint8 WeightTest = MASKTEST_Full;
    int32 TestedChild = 0;

    // Set and its tested child's weight passes the test.
    bool Holds() const;
};

struct FQuorMaskRule
{
    DECLARE_STRUCT(FQuorMaskRule)
    static void StaticRegisterProperties(UScriptStruct*);
    FQuorMaskRuleHalf First;
    FQuorMaskRuleHalf Second;
};

// The mask of child i + 1.
struct FQuorBlendMask
{
    DECLARE_STRUCT(FQuorBlendMask)
    static void StaticRegisterProperties(UScriptStruct*);
    TArray<FQuorMaskBranch> Branches;
    float TargetWeight = 0.0f;
    float BlendTimeToGo = 0.0f; // 0: no change running
    TArray<FQuorMaskRule> NodeRules;
    bool bRulesDecide = false;     // the rules switch the mask on and off
    bool bLocalPlayerOnly = false; // only for a locally controlled player
    bool bBlendPending = false;    // a started change waits for the child's permission

    // Working state, rebuilt at run time.
    TArray<float> BoneWeights;   // per bone of the mesh
    TArray<FBoneAtom> MaskAtoms; // the child's pose of the frame
    TArray<FMatrix> MaskMeshRotations;
    TArray<uint8> ChangeBones; // ascending: where the weight changes, with their parents
    int32 ChangeCursor = 0;
};

// A node whose pose carries a root-motion delta (the bone-atom query's
// second output); the mask node blends the deltas of such children.
class IQuorRootMotionSource
{
public:
    virtual ~IQuorRootMotionSource() = default;
    // The delta of the last bone-atom query; false when the node has none.
    virtual bool GetRootMotion(FBoneAtom& OutDelta) const = 0;
};

class UAnimNodeQuorBlendPerBone : public UAnimNodeBlendBase, public IQuorRootMotionSource
{
    DECLARE_CLASS(UAnimNodeQuorBlendPerBone, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void PostEditChange(FProperty* PropertyThatChanged) override;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;
    bool GetRootMotion(FBoneAtom& OutDelta) const override;
    bool CanBlendTo() override;
    bool CanBlendOutFrom() override;
    float SetChildrenTotalWeightAccumulator(int32 ChildIndex) override;
    void OnAddChild(int32 ChildIndex) override;
    void OnRemoveChild(int32 ChildIndex) override;
    FName GetChildName(int32 ChildIndex) const override;

    // Rebuilds the bone weights (and the mesh-space bone list) of mask m.
    virtual void RebuildMaskWeights(int32 MaskIndex);
    // Finds the blend node of every rule half by name below this node.
    virtual void ResolveRuleNodes();

    // Drives mask m's child toward Weight (clamped to 0..1); BlendTime is
    // that of a full 0-to-1 change. An index outside the masks is ignored.
    void SetMaskWeight(int32 MaskIndex, float Weight, float BlendTime);

    TArray<FQuorBlendMask> Masks;
    uint8 RotationBlendType = 0; // 0 parent frame, 1 mesh space where the weights change

    // Working state.
    TArray<FBoneAtom> SourceAtoms;
    TArray<FMatrix> SourceMeshRotations;
    TArray<FMatrix> BlendedMeshRotations;

private:
    // The weight of each mask's child in the frame; the rules and the local
    // player test first.
    void TickMask(int32 MaskIndex, float DeltaSeconds);
    bool IsLocallyControlled() const;
    void ComputeBoneAtoms(TArray<FBoneAtom>& Atoms);

    // The last query's result, kept for the component's tick.
    TArray<FBoneAtom> CachedAtoms;
    FBoneAtom CachedRootMotion;
    bool bCachedRootMotion = false;
    uint32 CachedTickTag = 0;
    bool bCacheValid = false;
};

// Animation nodes: a tree whose leaves sample sequences and whose inner
// nodes blend their children's local bone transforms by weight.
#pragma once

#include "Platform/Engine/SkeletalMesh.h"

class USkeletalMeshComponent;
class UAnimNodeBlendBase;
class UAnimNodeSequence;

// A value of a node that the pose update writes into one component of an
// expression-asset entry's vector: kinds 0-2 the first vector's x, y, z,
// 3-5 the second's, 6-8 the third's; other kinds are passed over.
struct FAnimExpressionBinding
{
    DECLARE_STRUCT(FAnimExpressionBinding)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 ValueIndex = 0;
    int32 ValueSubIndex = 0;
    FName EntryName;
    uint8 Kind = 0;
    float Scale = 1.0f;
};

class UAnimNode : public UObject
{
    DECLARE_CLASS(UAnimNode, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // Binds the node (and its children) to a component; after the tree or
    // the mesh changed.
    virtual void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent);
    // Advances the node by DeltaSeconds; TotalWeight is its share of the
    // final pose. Each node acts once per component tick.
    virtual void TickAnim(float DeltaSeconds, float TotalWeight);
    // The local transform of every bone of the component's mesh.
    virtual void GetBoneAtoms(TArray<FBoneAtom>& Atoms);
    // This node and every node below it, each once.
    virtual void GetNodes(TArray<UAnimNode*>& Nodes);
    // Values this node offers to an expression asset (none by default).
    virtual int32 GetExpressionValueCount() const { return 0; }
    virtual float GetExpressionValue(int32 Index, int32 SubIndex) const;

    // The node of that name at or below this one, nullptr when none.
    UAnimNode* FindAnimNode(FName InNodeName);
    // The sequence nodes at or below this one.
    void GetAnimSeqNodes(TArray<UAnimNodeSequence*>& Nodes);
    // The nodes at or below this one that are Class or derive from it.
    void GetNodesByClass(TArray<UAnimNode*>& Nodes, UClass* Class);

    // Whether a parent may now raise (CanBlendTo) or lower (CanBlendOutFrom)
    // the weight it gives this node.
    virtual bool CanBlendTo() { return true; }
    virtual bool CanBlendOutFrom() { return true; }

    // The sliders of the animation-tree editor: how many, each one's
    // position (value index 0 for X, 1 for Y), a move to a new position and
    // the text shown beside it.
    virtual int32 GetNumSliders() const { return 0; }
    virtual float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const;
    virtual void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue);
    virtual FString GetSliderDrawValue(int32 SliderIndex) const;

    // Float controls by (index, sub-index), as the node-control curve track
    // drives them: a node without any reads 0 and ignores a set.
    virtual float GetFloatControl(int32 Index, int32 SubIndex) const;
    virtual void SetFloatControl(int32 Index, int32 SubIndex, float Value);

    // Adds a parent's share to the weight accumulated in the present tick
    // (the first share of a tick starts the sum afresh).
    void AccumulateTotalWeight(float Weight);

    FName NodeName;
    USkeletalMeshComponent* SkelComponent = nullptr;
    TArray<UAnimNodeBlendBase*> ParentNodes;
    float NodeTotalWeight = 0.0f;
    // The sum of the shares of every parent in the present tick.
    float TotalWeightAccumulator = 0.0f;
    // The node's values that drive the component's expression asset.
    TArray<FAnimExpressionBinding> ExpressionBindings;
    // The game's action id of the node; -1 for none.
    int32 ActionId = -1;
    // Where the animation-tree editor draws the node (graph units).
    int32 NodePosX = 0;
    int32 NodePosY = 0;

protected:
    // True the first time a node is reached in the component's present tick.
    bool TakeTick();
    // True once the node has acted in the component's present tick.
    bool HasTickedThisFrame() const;
    // The reference pose of the component's mesh.
    void FillRefPose(TArray<FBoneAtom>& Atoms) const;
    uint32 NodeTickTag = 0;
    uint32 AccumulatorTickTag = 0;
};

struct FAnimBlendChild
{
    DECLARE_STRUCT(FAnimBlendChild)
    static void StaticRegisterProperties(UScriptStruct*);
    FName Name;
    UAnimNode* Anim = nullptr;
    float Weight = 0.0f;
};

class UAnimNodeBlendBase : public UAnimNode
{
    DECLARE_CLASS(UAnimNodeBlendBase, UAnimNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    // The children blended by their weights (normalised); the reference
    // pose when no child weighs anything.
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;
    void GetNodes(TArray<UAnimNode*>& Nodes) override;

    // Appends a child (named by GetChildName when ChildName is none), then
    // OnAddChild.
    void AddChild(FName ChildName, UAnimNode* Child);
    // Removes a child, then OnRemoveChild; nothing for an index out of range.
    void RemoveChild(int32 ChildIndex);
    // What a child's tick is scaled by (the play-rate node changes it).
    virtual float GetChildDeltaScale() const { return 1.0f; }
    // Hooks after a child was added at or removed from ChildIndex.
    virtual void OnAddChild(int32 /*ChildIndex*/) {}
    virtual void OnRemoveChild(int32 /*ChildIndex*/) {}
    // The name a new child at ChildIndex gets: "Child<n>" from 1.
    virtual FName GetChildName(int32 ChildIndex) const;
    // Gives child ChildIndex its share of this node's total weight (its
    // weight times it) and returns the share; the child's tick gets it.
    virtual float SetChildrenTotalWeightAccumulator(int32 ChildIndex);
    // True when every child node allows it (children without a node pass).
    bool ChildrenCanBlendTo();
    bool ChildrenCanBlendOutFrom();

protected:
    // Records TotalWeight and ticks every child with its share; the tick of
    // a node that sets weights itself, after its own once-per-tick check.
    void TickChildren(float DeltaSeconds, float TotalWeight);

public:

    TArray<FAnimBlendChild> Children;
    bool bFixNumChildren = false;
};

// Two children; the weight of the second moves toward a target over a time.
class UAnimNodeBlend : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeBlend, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    // Target clamped to 0..1; a time of 0 or less applies it at once.
    void SetBlendTarget(float BlendTarget, float BlendTime);

    float Child2Weight = 0.0f;
    float Child2WeightTarget = 0.0f;
    float BlendTimeToGo = 0.0f;

protected:
    void ApplyChildWeights();
};

// One active child among many; switching blends over a time.
class UAnimNodeBlendList : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeBlendList, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    // An index past the children is refused with a warning.
    virtual void SetActiveChild(int32 ChildIndex, float BlendTime);

    int32 ActiveChildIndex = 0;
    float BlendTimeToGo = 0.0f;
    bool bPlayActiveChild = false; // restart a sequence child when it becomes active
};

// The second child over the branches that start at the named bones, the
// first child elsewhere.
class UAnimNodeBlendPerBone : public UAnimNodeBlend
{
    DECLARE_CLASS(UAnimNodeBlendPerBone, UAnimNodeBlend, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;

    TArray<FName> BranchStartBoneName;
    TArray<float> Child2PerBoneWeight; // 1 inside a branch, 0 outside
};

// Two sequence children: one-shots and loops cross-fade between them.
class UAnimNodeCrossfader : public UAnimNodeBlend
{
    DECLARE_CLASS(UAnimNodeCrossfader, UAnimNodeBlend, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    // Plays AnimName once on the hidden child and fades to it; near its end
    // fades back unless bDontBlendOut. False (nothing changed) without two
    // sequence children, a mesh or an animation of that name.
    bool PlayOneShotAnim(FName AnimName, float BlendInTime = 0.0f, float BlendOutTime = 0.0f,
                         bool bDontBlendOut = false, float Rate = 1.0f);
    bool BlendToLoopingAnim(FName AnimName, float BlendInTime = 0.0f, float Rate = 1.0f);
    // The animation of the child shown now.
    FName GetAnimName() const;

    bool bDontBlendOutOneShot = false;
    float PendingBlendOutTime = 0.0f;

private:
    bool PlayOnHiddenChild(FName AnimName, float BlendInTime, bool bLoop, float Rate);
    UAnimNodeSequence* ChildSequence(int32 Index) const;
    bool bPlayingOneShot = false;
};

struct FAimRotation
{
    DECLARE_STRUCT(FAimRotation)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 Pitch = 0, Yaw = 0, Roll = 0;
};

// Offsets of one bone at the nine aim directions (left/centre/right by
// up/centre/down).
struct FAimComponent
{
    DECLARE_STRUCT(FAimComponent)
    static void StaticRegisterProperties(UScriptStruct*);
    FName BoneName;
    FAimRotation LU, LC, LD, CU, CC, CD, RU, RC, RD;
};

struct FAimOffsetProfile
{
    DECLARE_STRUCT(FAimOffsetProfile)
    static void StaticRegisterProperties(UScriptStruct*);
    FName ProfileName;
    TArray<FAimComponent> AimComponents;
};

// Turns bones of its child's pose by the aim (X right, Y up, each -1..1),
// interpolating the current profile's nine offsets.
class UAnimNodeAimOffset : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeAimOffset, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;
    // The profiles in use: the template's when it has them, else the node's.
    const TArray<FAimOffsetProfile>& GetProfiles() const;
    // The profile of that name becomes current; false when none.
    bool SetActiveProfileByName(FName ProfileName);

    float AimX = 0.0f, AimY = 0.0f;
    TArray<FAimOffsetProfile> Profiles;
    int32 CurrentProfileIndex = 0;
    UAnimNodeAimOffset* TemplateNode = nullptr;
};

// Plays its child at ScaleByValue times the rate.
class UAnimNodeScalePlayRate : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeScalePlayRate, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    float GetChildDeltaScale() const override { return ScaleByValue; }
    float ScaleByValue = 1.0f;
};

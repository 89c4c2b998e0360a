// The face part of a unit's animation tree: under the per-bone hub
// "FaceAnimHub" the node "FaceAnimCore", whose first child is a cross-fade
// hub over two face animation nodes. The nodes and the sub-tree builder are
// the least forms the face tracks need; their full behaviour belongs to the
// animation extensions.
#pragma once

#include "Platform/Engine/AnimNode.h"

class UAnimNodeFaceFX;
class USkeletalMeshComponent;

// The cross-fade hub of the face: SetBlendTarget clamps the target to 0..1
// and applies it at once for a time of 0 or less.
class UAnimNodeQuorHub : public UAnimNodeBlend
{
    DECLARE_CLASS(UAnimNodeQuorHub, UAnimNodeBlend, CLASS_None, QuorGame)
};

// The node behind "EyeRandTime": an active child and the blend time it
// was last switched with.
class UAnimNodeQuorChangeRandTime : public UAnimNodeBlendList
{
    DECLARE_CLASS(UAnimNodeQuorChangeRandTime, UAnimNodeBlendList, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    float RandBlendTime = 0.0f;
};

// The node names of the face part.
extern const FName NAME_FaceAnimHub;
extern const FName NAME_FaceAnimCore;

// Builds the face part of the component's tree from Template: a copy of
// the template's "FaceAnimCore" sub-tree becomes the second child of
// "FaceAnimHub", and the tree is initialised again. Nothing without a hub
// or a template that has the node.
void BuildFaceSubTree(USkeletalMeshComponent* SkelComp, UObject* Template);

struct FVorlFaceNodes
{
    UAnimNodeBlendPerBone* Hub = nullptr;
    UAnimNodeQuorHub* CrossFade = nullptr;
    UAnimNodeFaceFX* A = nullptr;
    UAnimNodeFaceFX* B = nullptr;
};
// The face nodes, building the face part from Template once when the core
// or its cross-fade node is missing (the hub's weight is then reset to 0).
// True only when the hub, the cross-fade node and both face nodes exist.
bool FindFaceFXNodes(USkeletalMeshComponent* SkelComp, UObject* Template, FVorlFaceNodes& Out);
// The face playing scheme of the face tracks: what the face showed
// (CurrentGroup/CurrentAnim; none for a face at rest, whose hub weight goes
// to 0) moves to node A at node B's position, Group/Anim plays on node B
// from 0 (looping with bLoop), the cross-fade node fades from A to B and
// the hub blends the face layer in (a time of 0 meaning 0.0001); the tree
// is initialised again. With bKeepNodeFlags a node keeps its playing and
// looping bits when it takes a clip, else taking a clip plays it once.
void PlayFaceScheme(USkeletalMeshComponent* SkelComp, const FVorlFaceNodes& Nodes, FName CurrentGroup,
                    FName CurrentAnim, FName Group, FName Anim, bool bLoop, float BlendInTime,
                    float CrossFadeTime, bool bKeepNodeFlags);
// Whether the mesh plays a face clip: the second face node holds a clip
// that loops or has not reached its end.
bool IsPlayingFaceFXAnim(USkeletalMeshComponent* SkelComp);

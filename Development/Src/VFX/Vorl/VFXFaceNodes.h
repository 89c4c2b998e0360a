// The face part of a unit's animation tree, as the face tracks use it:
// under the per-bone hub "FaceAnimHub" the core "FaceAnimCore", whose first
// child is the main hub that cross-fades two face animation nodes (the face
// overlay's nodes, Development/Src/QuorGame/Anim/QuorMeshOverlays.h).
#pragma once

#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"

class UAnimNodeFaceFX;
class USkeletalMeshComponent;

// Builds the face part of the component's tree as a face overlay begin
// does (core, main hub, two face nodes) and initialises the tree again.
// Nothing without a hub, or without a template (an anim node) whose tree
// has the face part: only characters made with a face get one.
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

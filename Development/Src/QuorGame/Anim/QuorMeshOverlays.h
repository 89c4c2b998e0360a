// The skeletal mesh component's two animation overlays: a face overlay of
// face animations under the tree's per-bone hub "FaceAnimHub" and an event
// overlay of sequences under the hub "EventAnimHub". A begin builds a core,
// a main hub and two leaves under the hub, counts itself and blends the hub
// in over 0.1 s; a finish blends it out; the tick function removes the
// nodes once the last finish has blended out. The component keeps the
// counts and sets (USkeletalMeshComponent's overlay block); its overlay
// operations call the functions here once InstallMeshOverlays has run.
#pragma once

#include "Platform/Engine/AnimSet.h"

class UAnimNodeBlendBase;
class UAnimNodeFaceFX;
class UAnimNodeQuorHub;
class USkeletalMeshComponent;

// The node names of both overlays.
extern const FName NAME_FaceAnimHub;
extern const FName NAME_FaceAnimCore;
extern const FName NAME_FaceAnimCoreMain;
extern const FName NAME_FaceAnimCoreMainOld;
extern const FName NAME_FaceAnimSeqMain;
extern const FName NAME_FaceAnimSeqBlend;
extern const FName NAME_EventAnimHub;
extern const FName NAME_EventAnimCore;
extern const FName NAME_EventAnimCoreMain;
extern const FName NAME_EventAnimCoreMainOld;
extern const FName NAME_EventAnimSeqMain;
extern const FName NAME_EventAnimSeqBlend;
// The face group and animation a new face leaf starts with.
extern const FName NAME_FaceOverlayGroup; // "FX_EVT"
extern const FName NAME_FaceOverlayAnim;  // "Idle_01"

// The blend-in time of a begin: 0.1 s, none in editor preview.
inline constexpr float QuorOverlayBlendTime = 0.1f;
// Running in the editor with no game started in it.
bool IsAnimEditorPreview();

// Puts Core under Hub: down child 0 from the hub's child 1 while child 0
// is a blend node, as child 0 of the last; as the hub's child 1 when that
// is empty or no blend node with children.
void InsertOverlayCore(UAnimNodeBlendBase* Hub, UAnimNodeBlendBase* Core);

// The face part under the component's "FaceAnimHub": the core (made and
// inserted when missing), a new main hub as the core's child 0 (the one
// it replaces, renamed "FaceAnim_CoreMain_Old", as child 1) over the two
// face leaves ("FX_EVT"/"Idle_01"). Null without a hub. The leaves are
// bound when the tree is next initialised.
UAnimNodeQuorHub* BuildFaceOverlayNodes(USkeletalMeshComponent* Comp);

// ---- Face overlay ----

// The parameter block of a pawn's script event "QuorFaceFxSetAnimTime", as
// every sender (the field drone, the Matinee face track) fills it.
struct FQuorFaceFxAnimTimeParams
{
    uint32 bMain = 1; // 1 the main animation, 0 the blend target
    FName AnimName;
    FName GroupName;
    float Time = 0.0f;
};

void QuorFaceFxBegin(USkeletalMeshComponent* Comp, UAnimSet* AnimSet);
// bMain: the main leaf, else the blend leaf; a new group or animation binds
// it anew.
void QuorFaceFxSetAnimTime(USkeletalMeshComponent* Comp, bool bMain, FName Group, FName Anim, float Time);
void QuorFaceFxFinish(USkeletalMeshComponent* Comp);
void QuorFaceFxExecTickFunc(USkeletalMeshComponent* Comp);
// While the overlay is up a weight of 1 or more is ignored.
void QuorFaceFxSetBlendGame(USkeletalMeshComponent* Comp, float Weight, float BlendTime);
void QuorFaceFxSetBlendMain(USkeletalMeshComponent* Comp, float Weight, float BlendTime);

// ---- Event overlay ----
void AnimControlBegin(USkeletalMeshComponent* Comp, const TArray<UAnimSet*>& AnimSets);
// Slot "Blend": the blend leaf, else the main leaf. The second value is not used.
void AnimControlSetAnimPosition(USkeletalMeshComponent* Comp, FName SlotName, int32 Unused, FName AnimName,
                                float Position, bool bFireNotifies);
void AnimControlFinish(USkeletalMeshComponent* Comp);
void AnimControlExecTickFunc(USkeletalMeshComponent* Comp);
void AnimControlSetBlendGame(USkeletalMeshComponent* Comp, float Weight, float BlendTime);
void AnimControlSetBlendMain(USkeletalMeshComponent* Comp, float Weight, float BlendTime);

// Makes the component's overlay operations (USkeletalMeshComponent's
// AnimControl* and QuorFaceFx*) run the functions above. The natives'
// registrant installs them; calling it again changes nothing.
void InstallMeshOverlays();

// The flag of the event overlay's sequence nodes that
// AnimControlSetAnimPosition sets (UAnimNodeSequence::GameFlags).
inline constexpr uint32 SEQFLAG_OverlayPosition = 0x20;

// Marks the bodies of the component's ragdoll that the battle lets move;
// nothing without a physics asset instance.
void SetQuorBattleNoFixed(USkeletalMeshComponent* Comp);

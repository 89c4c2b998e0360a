// What the animation-driving tracks share: the shortest blend time, the
// timeline blend node with its two sequence nodes, the firing of the sync
// entries an animation's timeline data carries and the face nodes.
#pragma once

#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"

class UAnimNodeBlend;
class UAnimNodeFaceFX;
class UAnimNodeSequence;
class UAnimSequence;
class USkeletalMeshComponent;
class UVFXAnimNodeBlend;
class UVFXVorlComponent;

// The timeline blend node and its sequence nodes A and B (FindVFXBlendNode);
// all null when the tree has none.
struct FVorlBlendNodes
{
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* A = nullptr;
    UAnimNodeSequence* B = nullptr;
    explicit operator bool() const { return Blend != nullptr; }
};
FVorlBlendNodes FindVorlBlendNodes(const USkeletalMeshComponent* SkelComp);

// The face nodes of a mesh actor's component (any blend node as the
// cross-fade; the face tracks' FindFaceFXNodes also builds a missing part
// and wants the game's hub node): the hub "FaceAnimHub" (a per-bone
// blend), the cross-fade node (the first child of "FaceAnimCore" below it)
// and face nodes A and B (its first two children).
struct FVorlMeshFaceNodes
{
    UAnimNodeBlend* Hub = nullptr;
    UAnimNodeBlend* CrossFade = nullptr;
    UAnimNodeFaceFX* A = nullptr;
    UAnimNodeFaceFX* B = nullptr;
};
bool FindMeshFaceNodes(const USkeletalMeshComponent* SkelComp, FVorlMeshFaceNodes& Out);

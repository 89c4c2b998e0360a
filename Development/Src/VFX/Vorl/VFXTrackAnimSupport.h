// What the animation-driving tracks share: the shortest blend time, the
// timeline blend node with its two sequence nodes, the firing of the sync
// entries an animation's timeline data carries and the face nodes.
#pragma once

#include "Development/Src/VFX/Vorl/VFXAnimServices.h"

class UAnimNodeBlend;
class UAnimNodeFaceFX;
class UAnimNodeSequence;
class UAnimSequence;
class USkeletalMeshComponent;
class UVFXAnimNodeBlend;
class UVFXVorlComponent;

// Blend times of 0 stand for the shortest blend.
inline float VorlBlendTime(float Seconds)
{
    return Seconds == 0.0f ? 0.0001f : Seconds;
}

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

// Fires, at sequence time Time, every entry not fired yet whose key time of
// Sequence's timeline data is reached (key time <= Time - entry offset):
// Component hears the event (Name, offset, key index). Entries whose index
// lies beyond the key times never fire.
void FireSyncEntries(TArray<FVorlSyncEntry>& Entries, float Time, const UAnimSequence* Sequence,
                     UVFXVorlComponent* Component, FName Name);

// The face nodes of a skeletal component: the hub "FaceAnimHub" (a per-bone
// blend), the cross-fade node (the first child of "FaceAnimCore" below it)
// and face nodes A and B (its first two children).
struct FVorlFaceNodes
{
    UAnimNodeBlend* Hub = nullptr;
    UAnimNodeBlend* CrossFade = nullptr;
    UAnimNodeFaceFX* A = nullptr;
    UAnimNodeFaceFX* B = nullptr;
};
bool FindFaceFXNodes(const USkeletalMeshComponent* SkelComp, FVorlFaceNodes& Out);

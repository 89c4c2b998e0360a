// What the animation-driving tracks share beside the animation track's
// own helpers: the timeline blend node with its two sequence nodes.
#pragma once

#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"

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

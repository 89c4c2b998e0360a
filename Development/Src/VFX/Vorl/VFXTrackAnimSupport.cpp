/*
 * Packs the results of FindVFXBlendNode into one struct and returns a fresh, all-null struct when
 * the search fails, so that no half-filled set of nodes gets out.
 */
#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"

#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

FVorlBlendNodes FindVorlBlendNodes(const USkeletalMeshComponent* SkelComp)
{
    FVorlBlendNodes N;
    if (!FindVFXBlendNode(SkelComp, N.Blend, N.A, N.B))
        return {};
    return N;
}

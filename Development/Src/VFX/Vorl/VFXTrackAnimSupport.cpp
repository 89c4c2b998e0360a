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


bool FindMeshFaceNodes(const USkeletalMeshComponent* SkelComp, FVorlMeshFaceNodes& Out)
{
    Out = {};
    auto* Hub =
        SkelComp ? Cast<UAnimNodeBlendPerBone>(SkelComp->FindAnimNode(FName(TEXT("FaceAnimHub")))) : nullptr;
    auto* Core = Hub ? Cast<UAnimNodeBlendBase>(Hub->FindAnimNode(FName(TEXT("FaceAnimCore")))) : nullptr;
    if (!Core || Core->Children.empty())
        return false;
    auto* CrossFade = Cast<UAnimNodeBlend>(Core->Children[0].Anim);
    if (!CrossFade || CrossFade->Children.size() < 2)
        return false;
    auto* A = Cast<UAnimNodeFaceFX>(CrossFade->Children[0].Anim);
    auto* B = Cast<UAnimNodeFaceFX>(CrossFade->Children[1].Anim);
    if (!A || !B)
        return false;
    Out = {Hub, CrossFade, A, B};
    return true;
}

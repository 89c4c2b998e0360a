#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UAnimNodeQuorHub)
IMPLEMENT_CLASS(UAnimNodeQuorChangeRandTime)

const FName NAME_FaceAnimHub(TEXT("FaceAnimHub"));
const FName NAME_FaceAnimCore(TEXT("FaceAnimCore"));

void UAnimNodeQuorChangeRandTime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeQuorChangeRandTime, RandBlendTime, CPF_Edit);
}

namespace
{
UAnimNodeBlendPerBone* _Hub(const USkeletalMeshComponent* SkelComp)
{
    return SkelComp ? Cast<UAnimNodeBlendPerBone>(SkelComp->FindAnimNode(NAME_FaceAnimHub)) : nullptr;
}

UAnimNodeQuorHub* _CrossFade(UAnimNodeBlendPerBone* Hub)
{
    UAnimNodeBlendBase* Core = Cast<UAnimNodeBlendBase>(Hub->FindAnimNode(NAME_FaceAnimCore));
    return Core && !Core->Children.empty() ? Cast<UAnimNodeQuorHub>(Core->Children[0].Anim) : nullptr;
}
} // namespace

void BuildFaceSubTree(USkeletalMeshComponent* SkelComp, UObject* Template)
{
    UAnimNodeBlendPerBone* Hub = _Hub(SkelComp);
    UAnimNode* TemplateNode = Cast<UAnimNode>(Template);
    if (!Hub || !TemplateNode || !TemplateNode->FindAnimNode(NAME_FaceAnimCore))
        return;
    // The template's nodes are inner objects of it: the copy keeps their links.
    UAnimNode* Copy = Cast<UAnimNode>(StaticDuplicateObject(TemplateNode, SkelComp));
    UAnimNode* Core = Copy ? Copy->FindAnimNode(NAME_FaceAnimCore) : nullptr;
    if (!Core)
        return;
    if (Hub->Children.size() < 2)
        Hub->Children.resize(2);
    Hub->Children[1].Name = FName(TEXT("Face"));
    Hub->Children[1].Anim = Core;
    SkelComp->InitAnimTree();
}

bool FindFaceFXNodes(USkeletalMeshComponent* SkelComp, UObject* Template, FVorlFaceNodes& Out)
{
    Out = FVorlFaceNodes();
    UAnimNodeBlendPerBone* Hub = _Hub(SkelComp);
    if (!Hub)
        return false;
    UAnimNodeQuorHub* CrossFade = _CrossFade(Hub);
    if (!CrossFade)
    {
        BuildFaceSubTree(SkelComp, Template);
        Hub = _Hub(SkelComp);
        CrossFade = Hub ? _CrossFade(Hub) : nullptr;
        if (!CrossFade)
            return false;
        Hub->Child2Weight = 0.0f;
    }
    Out.Hub = Hub;
    Out.CrossFade = CrossFade;
    if (CrossFade->Children.size() >= 2)
    {
        Out.A = Cast<UAnimNodeFaceFX>(CrossFade->Children[0].Anim);
        Out.B = Cast<UAnimNodeFaceFX>(CrossFade->Children[1].Anim);
    }
    return Out.A && Out.B;
}

bool IsPlayingFaceFXAnim(USkeletalMeshComponent* SkelComp)
{
    FVorlFaceNodes Nodes;
    if (!FindFaceFXNodes(SkelComp, nullptr, Nodes) || !Nodes.B->AnimSeq)
        return false;
    return Nodes.B->bLooping || Nodes.B->CurrentTime < Nodes.B->GetAnimPlaybackLength();
}

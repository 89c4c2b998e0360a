/*
 * Finds, and where needed builds, the two cross-faded face nodes under a mesh's per-bone hub, then
 * starts face clips on them. FindFaceFXNodes fills the node set, and PlayFaceScheme uses it
 * without null checks, so a caller must go on only after a true answer. Node B carries the current
 * clip, node A the one being faded out.
 */
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"

#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

namespace
{
UAnimNodeBlendPerBone* _Hub(const USkeletalMeshComponent* SkelComp)
{
    return SkelComp ? Cast<UAnimNodeBlendPerBone>(SkelComp->FindAnimNode(NAME_FaceAnimHub)) : nullptr;
}

// A face node takes a clip: played once, or keeping the node's bits.
void _TakeFaceClip(UAnimNodeFaceFX* Node, FName Group, FName Anim, bool bKeepFlags)
{
    if (!bKeepFlags)
    {
        Node->PlayFaceFXAnim(Group, Anim);
        return;
    }
    // Read before the call, because starting the clip may change both bits; writing them back
    // leaves a paused node paused.
    const bool bPlaying = Node->bPlaying;
    const bool bLooping = Node->bLooping;
    Node->PlayFaceFXAnim(Group, Anim, bLooping);
    Node->bPlaying = bPlaying;
    Node->bLooping = bLooping;
}

UAnimNodeQuorHub* _CrossFade(UAnimNodeBlendPerBone* Hub)
{
    UAnimNodeBlendBase* Core = Cast<UAnimNodeBlendBase>(Hub->FindAnimNode(NAME_FaceAnimCore));
    // A core without children gives null here, which is what makes FindFaceFXNodes build the face
    // part.
    return Core && !Core->Children.empty() ? Cast<UAnimNodeQuorHub>(Core->Children[0].Anim) : nullptr;
}
} // namespace

void BuildFaceSubTree(USkeletalMeshComponent* SkelComp, UObject* Template)
{
    UAnimNode* TemplateNode = Cast<UAnimNode>(Template);
    // _Hub answers null for a null component, so this test also guards the uses of SkelComp below.
    if (!_Hub(SkelComp) || !TemplateNode || !TemplateNode->FindAnimNode(NAME_FaceAnimCore))
        return;
    if (BuildFaceOverlayNodes(SkelComp))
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
        // Building may initialise the tree again, so the hub is looked up afresh.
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

void PlayFaceScheme(USkeletalMeshComponent* SkelComp, const FVorlFaceNodes& Nodes, FName CurrentGroup,
                    FName CurrentAnim, FName Group, FName Anim, bool bLoop, float BlendInTime,
                    float CrossFadeTime, bool bKeepNodeFlags)
{
    if (!CurrentAnim.IsNone())
    {
        _TakeFaceClip(Nodes.A, CurrentGroup, CurrentAnim, bKeepNodeFlags);
        _TakeFaceClip(Nodes.B, Group, Anim, bKeepNodeFlags);
    }
    else
    {
        Nodes.Hub->Child2Weight = 0.0f;
        for (UAnimNodeFaceFX* Node : {Nodes.A, Nodes.B})
        {
            _TakeFaceClip(Node, Group, Anim, bKeepNodeFlags);
            Node->SetPosition(0.0f, false);
        }
    }
    // A carries on with what B showed.
    Nodes.A->bPlaying = false;
    // These copies must come before B's own looping bit and position are overwritten below.
    Nodes.A->bLooping = Nodes.B->bLooping;
    Nodes.A->SetPosition(Nodes.B->CurrentTime, false);
    Nodes.B->bPlaying = false;
    Nodes.B->bLooping = bLoop;
    Nodes.B->SetPosition(0.0f, false);
    Nodes.Hub->SetBlendTarget(1.0f, VorlBlendTime(BlendInTime));
    // Going to 0 over no time first makes the fade start from A even when an earlier call left the
    // target at 1.
    Nodes.CrossFade->SetBlendTarget(0.0f, 0.0f);
    Nodes.CrossFade->SetBlendTarget(1.0f, VorlBlendTime(CrossFadeTime));
    SkelComp->InitAnimTree();
}

bool IsPlayingFaceFXAnim(USkeletalMeshComponent* SkelComp)
{
    FVorlFaceNodes Nodes;
    // With a null template BuildFaceSubTree returns at once, so this query never builds nodes.
    if (!FindFaceFXNodes(SkelComp, nullptr, Nodes) || !Nodes.B->AnimSeq)
        return false;
    return Nodes.B->bLooping || Nodes.B->CurrentTime < Nodes.B->GetAnimPlaybackLength();
}

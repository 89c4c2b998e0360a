/*
 * Plays face animations on a pawn whose face several track instances may want at once. Each start
 * takes a ticket from the pawn's counter and joins the pawn's list, and an instance that sees a
 * newer started one on the same actor suspends itself until that one is gone. The pawn also holds
 * the group and animation names last played, which the next change receives as its previous face.
 * Reset has to run before start, since it finds the actor that the other steps work on.
 */
#include "Development/Src/VFX/Vorl/VFXTrackFace.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UVFXTrackFaceBase)
IMPLEMENT_CLASS(UVFXTrackFaceFX)
IMPLEMENT_CLASS(UVFXTrackFaceFXrand)
IMPLEMENT_CLASS(UVFXTrackInstanceFaceFX)

void UVFXTrackFaceBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackFaceBase, FaceUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceBase, FaceFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceBase, FaceTreeTemplate, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceBase, FaceBlendInTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceBase, FaceBlendOutTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceBase, FaceCrossFadeTime, CPF_Edit);
}

void UVFXTrackFaceFX::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackFaceFX, FaceGroup, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceFX, FaceAnim, CPF_Edit);
}

void UVFXTrackFaceFXrand::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackFaceFXrand, FaceGroups, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFaceFXrand, FaceAnims, CPF_Edit);
}

void UVFXTrackInstanceFaceFX::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceFaceFX, FaceActor, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceFaceFX, FaceTime, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceFaceFX, Ticket, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceFaceFX, Choice, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceFaceFX, FaceState, CPF_Transient);
}

namespace
{
// Another started instance on the same actor in the pawn's face list.
bool _OtherStartedFace(const AQuorPawnBase* Pawn, const UVFXTrackInstanceFaceFX* Inst)
{
    // The list holds plain objects, so each entry is cast, and Inst itself is skipped in case it
    // is still listed.
    for (UObject* Obj : Pawn->FaceInstances)
    {
        const UVFXTrackInstanceFaceFX* Other = Cast<UVFXTrackInstanceFaceFX>(Obj);
        if (Other && Other != Inst && Other->IsStarted() && Other->FaceActor == Inst->FaceActor)
            return true;
    }
    return false;
}
} // namespace

void UVFXTrackFaceBase::SetUpFace(UVFXTrackInstanceFaceFX* Inst) const
{
    FName Group, Anim;
    AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Inst->FaceActor);
    USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Inst->FaceActor);
    FVorlFaceNodes Nodes;
    // If any part is missing, nothing is played and the pawn's names stay as they were, so they
    // keep naming the last face that was really set up.
    if (!GetFace(Inst, Group, Anim) || !Pawn || !SkelComp ||
        !FindFaceFXNodes(SkelComp, FaceTreeTemplate, Nodes))
        return;
    // The pawn's names still describe the previous face here. They are passed as the old state and
    // must not be overwritten until after this call.
    PlayFaceScheme(SkelComp, Nodes, Pawn->FaceGroupName, Pawn->FaceAnimName, Group, Anim,
                   (FaceFlags & VORLFACE_Loop) != 0, FaceBlendInTime, FaceCrossFadeTime, true);
    Pawn->FaceGroupName = Group;
    Pawn->FaceAnimName = Anim;
}

void UVFXTrackFaceBase::TakeTicket(UVFXTrackInstanceFaceFX* Inst, AQuorPawnBase* Pawn)
{
    // Raised before it is taken, so the latest instance holds the counter's current value: from 4,
    // the new ticket is 5.
    Inst->Ticket = ++Pawn->FaceCounter;
    // An instance that was suspended when its last run ended would otherwise begin this run with
    // the flag still set.
    Inst->FaceState &= ~VORLFACESTATE_Suspended;
    Pawn->FaceInstances.push_back(Inst);
}

void UVFXTrackFaceBase::ResetInstance(UVFXTrackInstance* Instance)
{
    // With no owner the actor becomes null, which makes start do nothing and update only set the
    // idle time.
    if (UVFXTrackInstanceFaceFX* Inst = Cast<UVFXTrackInstanceFaceFX>(Instance))
        Inst->FaceActor = Inst->Owner ? Inst->Owner->GetUnit(FaceUnit) : nullptr;
}

void UVFXTrackFaceFX::OnInstanceStart(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceFaceFX* Inst = Cast<UVFXTrackInstanceFaceFX>(Instance);
    AQuorPawnBase* Pawn = Inst ? Cast<AQuorPawnBase>(Inst->FaceActor) : nullptr;
    if (!Pawn)
        return;
    SetUpFace(Inst);
    // Taken even if SetUpFace found nothing to play, so this instance still suspends older ones on
    // the same actor.
    TakeTicket(Inst, Pawn);
}

void UVFXTrackFaceFXrand::OnInstanceStart(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceFaceFX* Inst = Cast<UVFXTrackInstanceFaceFX>(Instance);
    AQuorPawnBase* Pawn = Inst ? Cast<AQuorPawnBase>(Inst->FaceActor) : nullptr;
    if (!Pawn)
        return;
    // The shorter list sets the limit, so that a chosen index has both a group and an animation.
    const int32 Count = int32(std::min(FaceGroups.size(), FaceAnims.size()));
    // Scales a 15-bit random number to an index below Count. With 3 pairs, 0 gives 0, 16384 gives
    // 49152 >> 15 = 1, and 32767 gives 98301 >> 15 = 2, so 3 is never reached. The choice must be
    // made before SetUpFace, which reads it through GetFace.
    Inst->Choice = Count > 0 ? uint8((Count * (appRand() & 0x7FFF)) >> 15) : VORLFACE_NoChoice;
    TakeTicket(Inst, Pawn);
    SetUpFace(Inst);
}

bool UVFXTrackFaceFX::GetFace(const UVFXTrackInstanceFaceFX*, FName& OutGroup, FName& OutAnim) const
{
    OutGroup = FaceGroup;
    OutAnim = FaceAnim;
    return true;
}

bool UVFXTrackFaceFXrand::GetFace(const UVFXTrackInstanceFaceFX* Inst, FName& OutGroup, FName& OutAnim) const
{
    // The range is checked again against the lists as they are now, and an unusable choice makes
    // SetUpFace leave the face alone.
    const size_t Choice = Inst->Choice;
    if (Inst->Choice == VORLFACE_NoChoice || Choice >= FaceGroups.size() || Choice >= FaceAnims.size())
        return false;
    OutGroup = FaceGroups[Choice];
    OutAnim = FaceAnims[Choice];
    return true;
}

void UVFXTrackFaceBase::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    UVFXTrackInstanceFaceFX* Inst = Cast<UVFXTrackInstanceFaceFX>(Instance);
    if (!Inst)
        return;
    if (!Inst->FaceActor)
    {
        Inst->FaceTime = VORL_AnimIdleTime;
        return;
    }
    if (const AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Inst->FaceActor))
        for (UObject* Obj : Pawn->FaceInstances)
        {
            const UVFXTrackInstanceFaceFX* Other = Cast<UVFXTrackInstanceFaceFX>(Obj);
            if (Other && Other != Inst && Other->IsStarted() && Other->FaceActor == Inst->FaceActor &&
                IsNewerFaceTicket(Other->Ticket, Inst->Ticket, Pawn->FaceCounter))
            {
                // Returning here skips the time step, so FaceTime stands still while a newer face
                // plays.
                Inst->FaceState |= VORLFACESTATE_Suspended;
                return;
            }
        }
    // No newer instance is left, so the scheme is played again, blending from the face that took
    // over. FaceTime was kept, so the animation goes on from where it was suspended.
    if (Inst->FaceState & VORLFACESTATE_Suspended)
    {
        Inst->FaceState &= ~VORLFACESTATE_Suspended;
        SetUpFace(Inst);
    }
    USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Inst->FaceActor);
    if (!SkelComp)
        return;
    Inst->FaceTime += SkelComp->GlobalAnimRateScale * DeltaSeconds;
    FVorlFaceNodes Nodes;
    if (!FindFaceFXNodes(SkelComp, FaceTreeTemplate, Nodes))
        return;
    const float Length = Nodes.B->GetAnimPlaybackLength();
    // Here the stored time itself wraps: 3.5 in a 3 second animation becomes 0.5. The length test
    // matters because fmod by zero gives NaN.
    if ((FaceFlags & VORLFACE_Loop) && Length > 0.0f)
        Inst->FaceTime = std::fmod(Inst->FaceTime, Length);
    Nodes.B->CurrentTime = Inst->FaceTime;
}

void UVFXTrackFaceBase::OnInstanceStop(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceFaceFX* Inst = Cast<UVFXTrackInstanceFaceFX>(Instance);
    AQuorPawnBase* Pawn = Inst ? Cast<AQuorPawnBase>(Inst->FaceActor) : nullptr;
    if (!Pawn)
        return;
    // Leaves the list before the test below. If another started instance remains on this actor,
    // the blend and the pawn's names are left for it and there is no fade out.
    std::erase(Pawn->FaceInstances, static_cast<UObject*>(Inst));
    if (_OtherStartedFace(Pawn, Inst))
        return;
    FVorlFaceNodes Nodes;
    if (FindFaceFXNodes(GetSkeletalComponent(Pawn), FaceTreeTemplate, Nodes))
        Nodes.Hub->SetBlendTarget(0.0f, FaceBlendOutTime);
    // The next face then starts with no previous animation name.
    Pawn->FaceAnimName = NAME_None;
}

bool UVFXTrackInstanceFaceFX::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    // Waiting for the animation's end applies only when the track casts to UVFXTrackFaceFX;
    // otherwise the base result decides.
    const UVFXTrackFaceFX* Named = Cast<UVFXTrackFaceFX>(Track);
    if (Named && (Named->FaceFlags & VORLFACE_WaitForEnd))
        return !IsPlayingFaceFXAnim(GetSkeletalComponent(FaceActor));
    return true;
}

FString& UVFXTrackFaceBase::GetEdHelperClassName(FString& Out) const
{
    Out = TEXT("VFXEditor.VFXTrackHelperFaceFX");
    return Out;
}

UVFXTrackInstance* UVFXTrackFaceBase::CreateInstance(UObject* Outer)
{
    // One instance class serves both the named and the random track; the named track's GetFace
    // ignores Choice.
    return MakeTrackInstance<UVFXTrackInstanceFaceFX>(this, Outer);
}

int32 UVFXTrackFaceBase::AddKeyframe(float Time)
{
    return InsertTrackKey<UVFXTrackKeyFrameFaceFX>(this, Time);
}

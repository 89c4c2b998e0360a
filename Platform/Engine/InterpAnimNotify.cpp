#include "Platform/Engine/InterpAnimNotify.h"

#include "Platform/Engine/Actor.h"

IMPLEMENT_CLASS(UInterpTrackQvAnimNotifyReceiver)
IMPLEMENT_CLASS(UInterpTrackInstQvAnimNotifyReceiver)

UInterpTrackQvAnimNotifyReceiver::UInterpTrackQvAnimNotifyReceiver()
{
    TrackInstClass = UInterpTrackInstQvAnimNotifyReceiver::StaticClass();
}

void UInterpTrackInstQvAnimNotifyReceiver::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackInstQvAnimNotifyReceiver, ReceiverTrack, CPF_Transient);
    VDK_PROPERTY(UInterpTrackInstQvAnimNotifyReceiver, ListenedMesh, CPF_Transient);
}

void UInterpTrackInstQvAnimNotifyReceiver::InitTrackInst(UInterpTrack* Track)
{
    StopListening();
    ReceiverTrack = Cast<UInterpTrackQvAnimNotifyReceiver>(Track);
    AActor* Actor = GetGroupActor();
    if (!Actor || !ReceiverTrack)
        return;
    for (UActorComponent* Component : Actor->GetComponents())
        if (auto* Mesh = Cast<USkeletalMeshComponent>(Component))
        {
            ListenedMesh = Mesh;
            Mesh->AddNotifyReceiver(this);
            return;
        }
}

void UInterpTrackInstQvAnimNotifyReceiver::TermTrackInst(UInterpTrack*)
{
    StopListening();
    ReceiverTrack = nullptr;
}

void UInterpTrackInstQvAnimNotifyReceiver::BeginDestroy()
{
    StopListening();
    Super::BeginDestroy();
}

void UInterpTrackInstQvAnimNotifyReceiver::StopListening()
{
    if (ListenedMesh)
        ListenedMesh->RemoveNotifyReceiver(this);
    ListenedMesh = nullptr;
}

void UInterpTrackInstQvAnimNotifyReceiver::OnAnimNotify(UAnimNodeSequence* Node,
                                                        const FAnimNotifyEvent& Notify)
{
    if (ReceiverTrack && Notify.IsFootstep())
        ReceiverTrack->Notify(Notify, this, Node);
}

/*
 * Switches a group actor's footstep notifies on and off along a Matinee track. The track's keys
 * stay sorted by time, and UpdateTrack turns the key in force at the current position into bit 0
 * of the instance's ReceiverFlags. The instance registers itself with a skeletal mesh in
 * InitTrackInst, and OnAnimNotify consults that bit before forwarding a notify. TermTrackInst and
 * BeginDestroy both undo the registration through StopListening.
 */
#include "Platform/Engine/InterpAnimNotify.h"

#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/InterpKeys.h"
#include "Platform/Engine/Material.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_STRUCT(FQvAnimNotifyReceiverKey)
IMPLEMENT_CLASS(UInterpTrackQvAnimNotifyReceiver)
IMPLEMENT_CLASS(UInterpTrackInstQvAnimNotifyReceiver)


void FQvAnimNotifyReceiverKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvAnimNotifyReceiverKey, Time, CPF_Edit);
    VDK_PROPERTY(FQvAnimNotifyReceiverKey, Flags, CPF_Edit);
}

UInterpTrackQvAnimNotifyReceiver::UInterpTrackQvAnimNotifyReceiver()
{
    TrackInstClass = UInterpTrackInstQvAnimNotifyReceiver::StaticClass();
}

void UInterpTrackQvAnimNotifyReceiver::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQvAnimNotifyReceiver, UnusedWord, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvAnimNotifyReceiver, ReceiverKeys, CPF_Edit);
}

void UInterpTrackQvAnimNotifyReceiver::GetTimeRange(float& StartTime, float& EndTime) const
{
    InterpKeys_GetTimeRange(ReceiverKeys, StartTime, EndTime);
}

float UInterpTrackQvAnimNotifyReceiver::GetKeyframeTime(int32 KeyIndex) const
{
    return InterpKeys_GetTime(ReceiverKeys, KeyIndex);
}

int32 UInterpTrackQvAnimNotifyReceiver::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    FQvAnimNotifyReceiverKey Key;
    Key.Time = Time;
    // The key starts with Flags 1. On a tie it lands in front: adding 2.0 to keys at 1.0 and 2.0
    // gives index 1, and the older key at 2.0 still decides the state, because UpdateTrack scans
    // from the back.
    return InterpKeys_Insert(ReceiverKeys, Key, EInterpKeyTie::BeforeEqual);
}

int32 UInterpTrackQvAnimNotifyReceiver::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    // Without bUpdateOrder the array may be left out of time order, which the binary search for
    // inserts and the scan in UpdateTrack both depend on.
    return InterpKeys_SetTime(ReceiverKeys, KeyIndex, NewKeyTime, bUpdateOrder, EInterpKeyTie::BeforeEqual);
}

void UInterpTrackQvAnimNotifyReceiver::RemoveKeyframe(int32 KeyIndex)
{
    InterpKeys_Remove(ReceiverKeys, KeyIndex);
}

int32 UInterpTrackQvAnimNotifyReceiver::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    return InterpKeys_Duplicate(ReceiverKeys, KeyIndex, NewKeyTime, EInterpKeyTie::BeforeEqual);
}

bool UInterpTrackQvAnimNotifyReceiver::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                                              float& OutPosition)
{
    return InterpKeys_ClosestSnap(ReceiverKeys, InPosition, IgnoreKeys, OutPosition);
}

void UInterpTrackQvAnimNotifyReceiver::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, false);
}

void UInterpTrackQvAnimNotifyReceiver::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    auto* Inst = Cast<UInterpTrackInstQvAnimNotifyReceiver>(TrInst);
    if (!Inst)
        return;
    bool bReceiving = false;
    // The first hit from the back is the latest key reached: with keys at 0 (on), 2 (off) and 5
    // (on), position 3 gives off. Only the position counts, so jumps and backward moves need no
    // special handling.
    for (auto It = ReceiverKeys.rbegin(); It != ReceiverKeys.rend(); ++It)
        if (It->Time <= NewPosition)
        {
            bReceiving = (It->Flags & 1u) != 0;
            break;
        }
    // Bits other than bit 0 keep their value.
    Inst->ReceiverFlags = bReceiving ? (Inst->ReceiverFlags | 1u) : (Inst->ReceiverFlags & ~1u);
}

FColor UInterpTrackQvAnimNotifyReceiver::GetKeyframeColor(int32) const
{
    return FColor(100, 100, 200, 255);
}

UMaterial* UInterpTrackQvAnimNotifyReceiver::GetTrackIcon() const
{
    return Cast<UMaterial>(StaticLoadObject(UMaterial::StaticClass(), nullptr,
                                            TEXT("EditorMaterials.MatineeGroups.MAT_Groups_Float_Mat")));
}

void UInterpTrackInstQvAnimNotifyReceiver::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackInstQvAnimNotifyReceiver, ReceiverTrack, CPF_Transient);
    VDK_PROPERTY(UInterpTrackInstQvAnimNotifyReceiver, ListenedMesh, CPF_Transient);
    VDK_PROPERTY(UInterpTrackInstQvAnimNotifyReceiver, ReceiverFlags, CPF_Transient);
}

void UInterpTrackInstQvAnimNotifyReceiver::InitTrackInst(UInterpTrack* Track)
{
    // Must run before ListenedMesh is overwritten, or a repeated init would leave this instance
    // registered with the earlier mesh.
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
    // The mesh must drop this receiver before destruction proceeds.
    StopListening();
    Super::BeginDestroy();
}

void UInterpTrackInstQvAnimNotifyReceiver::StopListening()
{
    if (ListenedMesh)
        ListenedMesh->RemoveNotifyReceiver(this);
    // Clearing the pointer makes a second call do nothing, as when BeginDestroy follows
    // TermTrackInst.
    ListenedMesh = nullptr;
}

void UInterpTrackInstQvAnimNotifyReceiver::OnAnimNotify(UAnimNodeSequence* Node,
                                                        const FAnimNotifyEvent& Notify)
{
    if (ReceiverTrack && Notify.IsFootstep() && IsReceiving())
        ReceiverTrack->Notify(Notify, this, Node);
}

bool UInterpTrackInstQvAnimNotifyReceiver::IsReceiving() const
{
    // ReceiverFlags starts at 0, so a track with keys stays silent until UpdateTrack sets the bit,
    // while a track without keys receives from the start, even though UpdateTrack clears the bit
    // for it.
    return ReceiverTrack && (ReceiverTrack->ReceiverKeys.empty() || (ReceiverFlags & 1u) != 0);
}

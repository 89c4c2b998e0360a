/*
 * Stores keyed bone tracks and samples them at a given time. Sequences index tracks by number,
 * while meshes index bones, so a set matches its track names against a mesh's skeleton and caches
 * the resulting table. A caller takes the track for a bone from that table and passes it to
 * GetBoneAtom, which interpolates between the two nearest keys.
 */
#include "Platform/Engine/AnimSet.h"

IMPLEMENT_STRUCT(FAnimNotifyEvent)
IMPLEMENT_CLASS(UAnimSequenceExtraData)
IMPLEMENT_CLASS(UAnimSequence)
IMPLEMENT_CLASS(UAnimSet)

static FArchive& operator<<(FArchive& Ar, FRawAnimSequenceTrack& T)
{
    return Ar << T.PosKeys << T.RotKeys;
}

void FAnimNotifyEvent::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimNotifyEvent, Time, CPF_Edit);
    VDK_PROPERTY(FAnimNotifyEvent, NotifyName, CPF_Edit);
    VDK_PROPERTY(FAnimNotifyEvent, FootDown, CPF_Edit);
}

void UAnimSequence::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimSequence, SequenceName, CPF_Edit);
    VDK_PROPERTY(UAnimSequence, SequenceLength, CPF_Edit);
    VDK_PROPERTY(UAnimSequence, NumFrames, CPF_Edit);
    VDK_PROPERTY(UAnimSequence, RateScale, CPF_Edit);
    VDK_PROPERTY(UAnimSequence, FootstepType, CPF_Edit);
    VDK_PROPERTY(UAnimSequence, Notifies, CPF_Edit);
    VDK_PROPERTY(UAnimSequence, ExtraData, CPF_Edit);
}

void UAnimSequence::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << RawAnimData;
    // GetBoneAtom reads key 0 without checking, so a track lacking either kind of key fails the
    // load. Clearing all tracks makes later samples return false.
    if (Ar.IsLoading() && !Ar.IsError())
        for (const FRawAnimSequenceTrack& T : RawAnimData)
            if (T.PosKeys.empty() || T.RotKeys.empty())
            {
                Ar.SetError(FString::Printf(TEXT("sequence %s: a track without keys"), *GetPathName()));
                RawAnimData.clear();
                return;
            }
}

// Key index and blend for Time over NumKeys keys spread from 0 to Length.
static void FindKeys(int32 NumKeys, float Length, float Time, int32& OutA, int32& OutB, float& OutAlpha)
{
    OutA = OutB = 0;
    OutAlpha = 0.0f;
    if (NumKeys <= 1 || Length <= 0.0f)
        return;
    // With 5 keys over 2 s, time 0.75 gives position 1.5: keys 1 and 2, blended by 0.5. At the end
    // both indices are 4 and the blend is 0.
    const float KeyPos = Clamp(Time / Length, 0.0f, 1.0f) * float(NumKeys - 1);
    OutA = Min(int32(KeyPos), NumKeys - 1);
    OutB = Min(OutA + 1, NumKeys - 1);
    OutAlpha = KeyPos - float(OutA);
}

bool UAnimSequence::GetBoneAtom(int32 TrackIndex, float Time, FBoneAtom& OutAtom) const
{
    if (TrackIndex < 0 || size_t(TrackIndex) >= RawAnimData.size())
        return false;
    const FRawAnimSequenceTrack& T = RawAnimData[size_t(TrackIndex)];
    int32 A, B;
    float Alpha;
    // Positions and rotations get separate lookups because their key counts may differ, such as
    // one constant position beside many rotations.
    FindKeys(int32(T.PosKeys.size()), SequenceLength, Time, A, B, Alpha);
    OutAtom.Translation = Lerp(T.PosKeys[size_t(A)], T.PosKeys[size_t(B)], Alpha);
    FindKeys(int32(T.RotKeys.size()), SequenceLength, Time, A, B, Alpha);
    OutAtom.Rotation =
        Alpha > 0.0f ? SlerpQuat(T.RotKeys[size_t(A)], T.RotKeys[size_t(B)], Alpha) : T.RotKeys[size_t(A)];
    OutAtom.Scale = 1.0f;
    return true;
}

UAnimSequenceExtraData* UAnimSequence::FindExtraData(UClass* Class) const
{
    for (UAnimSequenceExtraData* Data : ExtraData)
        if (Data && Data->IsA(Class))
            return Data;
    return nullptr;
}

void UAnimSet::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimSet, TrackBoneNames, CPF_Edit);
    VDK_PROPERTY(UAnimSet, Sequences, CPF_Edit);
}

void UAnimSet::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    // The cached tables depend on TrackBoneNames, which loading may replace, so they are rebuilt
    // on next use.
    Linkups.clear();
}

UAnimSequence* UAnimSet::FindSequenceByName(FName SequenceName) const
{
    if (SequenceName.IsNone())
        return nullptr;
    // The first match wins when two sequences share a name.
    for (UAnimSequence* Seq : Sequences)
        if (Seq && Seq->SequenceName == SequenceName)
            return Seq;
    return nullptr;
}

const TArray<int32>& UAnimSet::GetMeshLinkup(const USkeletalMesh* Mesh)
{
    FLinkup& Linkup = Linkups[Mesh];
    const uint32 Serial = Mesh ? Mesh->GetSkeletonSerial() : 0;
    // A new entry has serial 0 and an empty table, so the size test forces a build even for a
    // skeleton whose serial is 0. A null mesh gets an empty table.
    if (Linkup.SkeletonSerial == Serial && (!Mesh || Linkup.BoneToTrack.size() == Mesh->RefSkeleton.size()))
        return Linkup.BoneToTrack;
    Linkup.SkeletonSerial = Serial;
    Linkup.BoneToTrack.clear();
    if (Mesh)
    {
        Linkup.BoneToTrack.assign(Mesh->RefSkeleton.size(), INDEX_NONE);
        for (size_t Track = 0; Track < TrackBoneNames.size(); ++Track)
        {
            // Tracks naming no bone of this mesh are dropped; if two tracks match one bone, the
            // later takes it.
            const int32 Bone = Mesh->MatchRefBone(TrackBoneNames[Track]);
            if (Bone != INDEX_NONE)
                Linkup.BoneToTrack[size_t(Bone)] = int32(Track);
        }
    }
    return Linkup.BoneToTrack;
}

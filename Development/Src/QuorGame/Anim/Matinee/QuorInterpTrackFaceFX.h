// The face animation track: at each position it works out which facial
// animation the group actor's face shows, at which animation time and with
// which blend weight, and hands that to the actor's face events (the editor
// preview calls the actor's mesh directly).
#pragma once

#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Platform/Engine/InterpTracks.h"

class UAnimSet;
class USkeletalMeshComponent;

inline constexpr uint8 QUORFACEFX_LOOP = 1u << 0;
inline constexpr uint8 QUORFACEFX_REVERSE = 1u << 1;

// The group name of a key that blends from the previous key's animation to
// the next key's.
inline constexpr const TCHAR* QuorFaceFxBlendGroupName = TEXT("QuorAnmBld");

struct FQuorFaceFxKey
{
    DECLARE_STRUCT(FQuorFaceFxKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    FName GroupName;
    FName AnimName;
    float StartOffset = 0.0f; // animation time the key begins at
    float EndOffset = 0.0f;   // seconds of the animation's end not played
    float PlayRate = 1.0f;
    uint8 Flags = 0; // QUORFACEFX_*

    bool IsBlendKey() const;
};

// Parameter blocks of the actor's face events (that of "QuorFaceFxSetAnimTime"
// is the face overlay's FQuorFaceFxAnimTimeParams).
struct FQuorFaceFxBlendParams
{
    float Weight = 0.0f;
    float Value = 0.0f;
};
struct FQuorFaceFxBeginParams
{
    UAnimSet* AnimSet = nullptr;
};

// One animation the face shows: names and animation time.
struct FQuorFaceFxAnimTime
{
    FName GroupName;
    FName AnimName;
    float Time = 0.0f;
    bool IsNamed() const { return !GroupName.IsNone() || !AnimName.IsNone(); }
};

// The result of the blend evaluation: the first animation blends to the
// second by Alpha (0 all first, 1 all second).
struct FQuorFaceFxBlend
{
    float Alpha = 0.0f;
    FQuorFaceFxAnimTime First;
    FQuorFaceFxAnimTime Second;
};

// An animation's end time (seconds) on a mesh; false when the mesh has no
// "FaceAnimCore" node, no face node under it or no such animation.
using FQuorFaceFxLengthQuery = bool (*)(USkeletalMeshComponent* Mesh, FName GroupName, FName AnimName,
                                        float& OutEndTime);

class UInterpTrackQuorPlayFaceFx : public UInterpTrackFloatBase
{
    DECLARE_CLASS(UInterpTrackQuorPlayFaceFx, UInterpTrackFloatBase, CLASS_None, Engine)

public:
    UInterpTrackQuorPlayFaceFx();
    static void StaticRegisterProperties(UClass*);

    // The keys are the key array's, kept in time order.
    int32 GetNumKeyframes() const override { return int32(FaceFxKeys.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    // Shows the position on the actor's mesh at once; the last update
    // position is left.
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // Sends the animation times of every key passed since the last update
    // (one direct time when moving back or jumping).
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override;
    UMaterial* GetTrackIcon() const override;
    // Black, whatever the editor's default.
    FColor GetKeyframeColor(int32 KeyIndex) const override;

    // ---- Evaluation over a mesh (none: every length lookup fails) ----
    // The latest key whose time is not after X; INDEX_NONE before the first.
    int32 FindKeyAt(float X) const;
    // Key k's animation time at Matinee time X.
    float GetKeyAnimTime(USkeletalMeshComponent* Mesh, int32 KeyIndex, float X) const;
    // The key's start offset, mirrored when it plays in reverse.
    float GetKeyStartTime(USkeletalMeshComponent* Mesh, int32 KeyIndex) const;
    // The animation shown at X, evaluated directly.
    FQuorFaceFxAnimTime EvalDirect(USkeletalMeshComponent* Mesh, float X) const;
    // The blend around X.
    FQuorFaceFxBlend EvalBlend(USkeletalMeshComponent* Mesh, float X) const;

    // ---- Editing the key at X (the latest not after it) ----
    // Trims the key's start (bStart) or end to X; its index, -1 when X is
    // outside the animation it plays.
    int32 Trim(USkeletalMeshComponent* Mesh, float X, bool bStart);
    // Splits the key at X into two; the new key's index, -1 when X is
    // outside the animation.
    int32 Split(USkeletalMeshComponent* Mesh, float X);

    // Fields, after the curve of the base.
    UAnimSet* FaceAnimSet = nullptr;   // handed to "QuorFaceFxBegin"
    TArray<FQuorFaceFxKey> FaceFxKeys; // in time order
    AActor* GroupActor = nullptr;      // written at every instance init

private:
    // The end time of the key's animation; false when the lookup fails.
    bool LookupEndTime(USkeletalMeshComponent* Mesh, const FQuorFaceFxKey& Key, float& OutEndTime) const;
};

class UInterpTrackInstQuorPlayFaceFx : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorPlayFaceFx, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Starts the face control on the group actor.
    void InitTrackInst(UInterpTrack* Track) override;
    // Ends it.
    void TermTrackInst(UInterpTrack* Track) override;

    float LastUpdatePosition = 0.0f;
};

// The face animation length lookup the track uses; the mesh's own by default
// (tests put theirs).
FQuorFaceFxLengthQuery& QuorFaceFx_GetLengthQuery();
// The group actor's skeletal mesh: a pawn's mesh, a skeletal mesh actor's
// component; nullptr for others.
USkeletalMeshComponent* QuorFaceFx_GetActorMesh(AActor* Actor);

// The parameter blocks of the pawn base's, the footstep set's and the field
// pawns' script natives, in script order with their results.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

class USkeletalMeshComponent;
class USoundCue;

struct FQuorPawnNativeMeshParams
{
    USkeletalMeshComponent* SkelComp = nullptr;
};
struct FQuorPawnNativeBoolParams
{
    UBOOL bValue = 0;
};
struct FQuorPawnNativeBoolResultParams
{
    UBOOL ReturnValue = 0;
};
struct FQuorPawnNativeNameResultParams
{
    FName ReturnValue;
};
struct FQuorPawnNativeBoneParams
{
    FName Bone;
    FName ReturnValue;
};
struct FQuorPawnNativeIntResultParams
{
    int32 ReturnValue = -1;
};
struct FQuorPawnNativePlayVorlParams
{
    UObject* Vorl = nullptr;
    int32 Value = 0;
    int32 Data = 0;
};
struct FQuorPawnNativeFloatResultParams
{
    float ReturnValue = 0.0f;
};
struct FQuorPawnNativeFloatParams
{
    float Value = 0.0f;
};
struct FQuorFootstepNativeIndexParams
{
    int32 FootKind = 0;
    FName Material;
    int32 ReturnValue = -1;
};
struct FQuorFootstepNativeInfoParams
{
    int32 FootKind = 0;
    FName Material;
    USoundCue* Sound = nullptr; // out
    UObject* Effect = nullptr;  // out
};
struct FQuorFootstepNativeInitParams
{
    FString SoundName;
    FString EffectName;
    TArray<FName> Materials;
};
// ChkFlag / ChkFlag2: the bits asked, the bits set among them.
struct FQuorFieldPawnNativeCheckParams
{
    int32 Bits = 0;
    int32 ReturnValue = 0;
};
// SetFlag / SetFlag2 / ResFlag; ResFlag leaves bOn out.
struct FQuorFieldPawnNativeSetParams
{
    int32 Bits = 0;
    UBOOL bOn = 1;
};
// The field actor's row and setting natives: an id or a row in, nothing or an int out.
struct FQuorFieldActorNativeIntParams
{
    int32 Value = 0;
};
struct FQuorFieldActorNativeIntResultParams
{
    int32 ReturnValue = 0;
};

// The parameter blocks of the pawn base's, the footstep set's, the field
// pawns' and the field actor's script natives, in script order with their
// results; the shapes the player side has are taken from it.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"
#include "Platform/Core/Object/ObjectModel.h"

class USkeletalMeshComponent;
class USoundCue;

struct FQuorPawnNativeMeshParams
{
    USkeletalMeshComponent* SkelComp = nullptr;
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

// The field actor's window natives (OpenNoNameTalk takes the drone's
// string block).
// OpenSystemMessage: the message, whether it waits (true when left out) and
// an object the window does not use.
struct FQuorFieldNativeSystemMessageParams
{
    FString Message;
    UBOOL bWait = 1;
    UObject* Object = nullptr;
};
// OpenPanelMessage: the label, the panel (0 when left out) and whether the
// label stays hidden (false when left out).
// ClosePanelMessage and IsOpenPanel: the line (-1 when left out: the actor's
// current panel); OpenGatherChain: the chain count.
struct FQuorFieldNativePanelLineParams
{
    int32 Line = -1;
    UBOOL ReturnValue = 0;
};
struct FQuorFieldNativeGatherChainParams
{
    int32 Count = 0;
};
struct FQuorFieldNativePanelMessageParams
{
    FString Label;
    int32 Panel = 0;
    UBOOL bHidden = 0;
};

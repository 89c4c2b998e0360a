// Names of battle resources composed from a unit's model text: meshes,
// motions, anim trees, physics assets, voices, arts skills, sockets and
// track names. Model texts come from object names: the skeletal mesh of a
// unit's skeletal component, or its first animation set (up to the first "_").
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"

class AActor;
class AQuorPawnBase;
class UVFXTrack;
class UVFXVorl;
class UVFXVorlComponent;
class USkeletalMeshComponent;
struct FVorlPlayParam;

// Model texts; each answers false (and leaves the text as it was) when it cannot.
bool GetMeshModelText(const USkeletalMeshComponent* SkelComp, FString& Out, int32 Type);
bool GetMeshModelText(AActor* Actor, FString& Out, int32 Type);
bool GetMotionModelText(const USkeletalMeshComponent* SkelComp, FString& Out, int32 Type);
bool GetMotionModelText(AActor* Actor, FString& Out, int32 Type);
bool ShortenModelCode(const FString& Code, FString& Out, int32 Type);
bool GetWeaponModelText(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot, int32 Type);
bool GetBattleVariantText(int32 N, FString& Out, int32 Type);
bool GetBattleVariantText(const AQuorPawnBase* Pawn, FString& Out, int32 Type);
bool GetComboMotionText(AQuorPawnBase* Pawn, FString& Out, int32 V);
bool GetFacingLetter(AActor* Pawn, FString& Out);
bool GetWeaponTypeLetter(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot);
bool GetWeaponSizeLetter(AActor* Actor, const FVorlPlayParam& Request, FString& Out, int32 Slot);

// The five resource names of a character code.
struct FCharaResourceNames
{
    FString SkeletalMesh;
    FString AnimSet;
    FString AnimTree;
    FString Physics;
};
void BuildCharaResourceNames(const FString& CharaCode, FCharaResourceNames& Out, bool bFirstSet);
// Whether "AT10ON" picks the tenth anim tree of the family models (until "AT10OFF").
bool GetAnimTree10Switch();
void SetAnimTree10Switch(bool bOn);

bool ComposeMotionAnimName(FName& Out, AQuorPawnBase* Pawn, int32 N);
bool ComposeMeshMotionAnimName(FName& Out, AQuorPawnBase* Pawn, int32 N);
FString MakeEmbeddedMaterialName(const FString& Name);

// A voice cue name; nothing is written for a negative voice id or unit
// without a character row.
void GetVoiceCueName(int32 Id, int32 CueNumber, int32 Variant, FString& Out, bool bIdIsUnit);
bool GetArtsSkillName(AQuorPawnBase* Pawn, int32 SkillNumber, FString& Out, int32 Style);

FString GetWeaponSocketName(bool bRight, bool bShield, bool bSecond);
// The base name, or "<base>_N" for the first N from 0 that no other track
// of the asset carries.
FName MakeUniqueTrackName(const UVFXVorl* Asset, const UVFXTrack* Track, FName BaseName);
// Starts "EF_QJ_BTL_01.ActMove02<variant>" with Owner as the caster.
UVFXVorlComponent* PlayMoveEffect(AActor* Owner, int32 Variant);

// The eleventh character as a digit 1-9; -1 otherwise.
int32 GetNameDigit(const FString& Text);
bool IsGradeG(const FString& Text);

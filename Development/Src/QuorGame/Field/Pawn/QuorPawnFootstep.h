// Footstep sets: the sounds and effects a pawn's feet play, by foot kind and
// ground material, made from the exports of a sound package and an effect
// package ("<prefix>_<kind>_<material>"), and shared by every pawn with the
// same resources.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

class AQuorPawnBase;
class USoundCue;

struct FQuorFootstepEntry
{
    FName Material;
    int32 FootKind = 0;
    USoundCue* Sound = nullptr;
    UObject* Effect = nullptr; // an effect timeline
};

class UQuorPawnFootstep : public UObject
{
    DECLARE_CLASS(UQuorPawnFootstep, UObject, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Names are "Package.Object"; Materials get "sp" in front. Entries come
    // from the two packages' exports (each package loaded when not in memory).
    void Initialize(const FString& SoundName, const FString& EffectName, const TArray<FName>& InMaterials);
    int32 GetFootstepInfoIndex(int32 FootKind, FName Material) const;
    // Both null when there is no entry.
    void GetFootstepInfo(int32 FootKind, FName Material, USoundCue*& OutSound, UObject*& OutEffect) const;
    // Same four names and every one of Wanted among the materials.
    bool Matches(const FString& SoundName, const FString& EffectName, const TArray<FName>& Wanted) const;

    FString SoundPackage, SoundObject;
    FString EffectPackage, EffectObject;
    TArray<FName> Materials;
    TArray<FQuorFootstepEntry> Entries;
};

// The pawn's set: an existing one with the same names covering the
// materials, else a new one.
void SetPawnFootstep(AQuorPawnBase* Pawn, const FString& SoundName, const FString& EffectName,
                     const TArray<FName>& Materials);
// -1 when such a set exists; else queues the loads of the two packages and
// answers the request's index.
int32 PreloadFootstep(const FString& SoundName, const FString& EffectName, const TArray<FName>& Materials);
// No pawn keeps a set and every set is destroyed.
void ClearFootsteps();

// The default footstep resources: 15 names, each found by name among the loaded objects.
inline constexpr int32 DEFAULT_FOOTSTEP_COUNT = 15;
const TCHAR* GetDefaultFootstepName(int32 Index);
// The loaded object of default resource Index; null when not in memory.
UObject* GetDefaultFootstepResource(int32 Index);

// Resident objects: finding battle resources by full name ("Package.Object"),
// loading them on demand, and requesting them ahead of time so that they
// are in memory and kept from collection while a battle needs them.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"

class AActor;
class AQuorPawnBase;
class UAnimSet;
class UAnimTree;
class UClass;
class UMaterialInterface;
class UObject;
class UPhysicsAsset;
class USkeletalMesh;
class USkeletalMeshComponent;

// Request entry flags.
inline constexpr uint32 RESIDENT_Package = 0x01;
inline constexpr uint32 RESIDENT_Cancelled = 0x02;

// Request serials run 1..RESIDENT_SerialMax and then wrap to 1.
inline constexpr int32 RESIDENT_SerialMax = 2147483633;

// One pending (or completed and kept) resident request.
struct FResidentRequest
{
    int32 Serial = 0; // >= 1 while pending; -1 once completed and kept
    int32 Type = -1;
    int32 Index = -1;
    uint32 Flags = 0;
    FString Name;              // canonical full name; the package name for package requests
    UClass* Class = nullptr;   // null for package requests
    UObject* Object = nullptr; // the kept object, rooted while the entry stays
};

// A registered resident object and how many registrations hold it.
struct FResidentData
{
    int32 Type = 0;
    int32 Index = 0;
    int32 RefCount = 0;
    UObject* Object = nullptr;
};

// A load-queue entry: kind 0 a unit character (id = unit index), kind 1 an
// equipment model (id = equipment_model row), and the serial range its
// requests took.
struct FLoadQueueEntry
{
    int32 Kind = 0;
    int32 Id = 0;
    int32 FirstSerial = 0;
    int32 LastSerial = 0;
};

inline constexpr uint32 LOADQUEUE_RequestOnly = 0x1;

// The resident state the global effect actor holds.
struct FVFXResidentState
{
    TArray<FResidentRequest> Requests;
    int32 SerialCounter = 0;
    TArray<FResidentData> ResidentData;
    TArray<FLoadQueueEntry> LoadQueue;
    uint32 QueueOptions = 0;
};

// The record of the global effect actor. Until that actor is built the
// record is one per process; ResetVFXResidentState empties it (a new world).
FVFXResidentState& GetVFXResidentState();
void ResetVFXResidentState();

// The text before the first "." (all of it without one), and the text after
// the last "." (empty without one).
FString SplitFullNamePackage(const FString& FullName);
FString SplitFullNameObject(const FString& FullName);
// Package, and ".Object" when the object part is not empty.
FString MakeCanonicalFullName(const FString& FullName);

// Whether a request entry that holds a loaded object stands for FullName: a
// package entry by the package part, any other by the whole name (both
// without case).
bool ResidentEntryMatches(const FResidentRequest& Entry, const FString& FullName);

// Root-set marking: a package marks every object inside it too. Unmarking a
// package clears its objects and itself; any other object is cleared with
// each of its outers.
void MarkResidentObject(UObject* Object);
void UnmarkResidentObject(UObject* Object);

// The object of Class (any class but the package class) by full name, or
// the package of the name (no class or the package class), among loaded
// objects; a request entry that kept it lets it go. When nothing is loaded
// and loading is allowed it is loaded now, except during a running battle,
// when "EF_ALL" and "EF_QJ_BTL" packages are never loaded and other names
// only when their package file exists.
UObject* FindOrLoadResidentObject(UClass* Class, const FString& FullName, uint32 LoadFlags, bool bNoLoad);
// The same lookup for an object of class T.
template <class T> T* FindOrLoadResident(const FString& FullName, uint32 LoadFlags, bool bNoLoad = false)
{
    return Cast<T>(FindOrLoadResidentObject(T::StaticClass(), FullName, LoadFlags, bNoLoad));
}

USkeletalMesh* LoadSkeletalMesh(const FString& Name);
UPhysicsAsset* LoadPhysicsAsset(const FString& Name, uint32 LoadFlags);
UMaterialInterface* LoadMaterialInterface(const FString& Name, uint32 LoadFlags);
// The weapon mesh name of a weapon code: "%s_000000000.%s_SK_00" with the
// code's first two characters and its six from the fourth on.
FString MakeWeaponMeshName(const FString& WeaponCode);
USkeletalMesh* LoadWeaponMesh(const FString& WeaponCode);
UPhysicsAsset* LoadUnitPhysicsAsset(USkeletalMeshComponent* SkelComp);
UAnimTree* LoadUnitAttackAnimTree(AQuorPawnBase* Pawn, int32 N);
UAnimSet* LoadArtsSkillAnimSet(AQuorPawnBase* Pawn, int32 SkillNumber);
void LoadCharaResources(const FString& CharaCode, bool bMeshOnly);

// Queues the load of a resident object or package. -1 when its package file
// is unknown; -2 when the object was loaded already and was registered at
// once (type not -1); else the request's serial, also written to OutSerial.
int32 RequestResidentData(int32* OutSerial, UClass* Class, const FString& FullName, int32 Type, int32 Index);
// Completion of a request: registers the object, keeps it in the list for
// an anonymous request (type or index negative), else drops the entry.
void OnResidentLoaded(UObject* Loaded, int32 Serial);
// True when none of the N + 1 serials that end at Serial (counted back
// through the wrapping range) is still pending. A serial below 1 names no
// request and is done.
bool IsResidentRequestDone(int32 Serial, int32 N);
FResidentRequest* FindResidentEntry(int32 Serial);
bool IsResidentSerialFree(int32 Serial);
bool CancelResidentEntry(int32 Serial);
void RemoveResidentEntryAt(int32 Position);
void ReleaseAllResidentEntries();
int32 RequestSkeletalMesh(const FString& Name, int32 Type, int32 Index);
int32 RequestWeaponMesh(const FString& WeaponCode, int32 Type, int32 Index);
int32 RequestCharaResources(const FString& CharaCode, const FString& ExtraPackageA,
                            const FString& ExtraPackageB, int32 Type, int32 Index, bool bMeshOnly);

// The next request serial of the counter:
// counter + 1, or 1 once the counter passed RESIDENT_SerialMax - 1.
int32 NextResidentSerial(FVFXResidentState& State);

// Free helpers of the field code: resource names built from map and
// character labels, object loading with the field manager's keep list, small
// vector and random helpers, and debug drawing and logging of field actors.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Object.h"

class AActor;
class UClass;
class UWorld;

// Names.
// The name of the object's outermost package; "<uninitialized>" when it has none.
FString GetObjectMapName(const UObject* Object);
// The text before the first "." (empty without one), after the play-in-editor prefix "UEDPIE_".
FString GetMapBaseName(const FString& Name);
// GetObjectMapName + "_MSG": the message table of the object's map.
FString MakeMessageTableName(const UObject* Object);

struct FCharacterResourceNames
{
    FString Package; // "<label>_00_00"
    FString Mesh;    // "<label>_SK_00"
};
FCharacterResourceNames MakeCharacterResourceNames(const FString& Label);

struct FMotionNames
{
    FString Package, AnimSet, AnimTree;
};
// A label starting with "C" or "c" keeps its first 2 characters and adds
// "0000", any other its first 5 and "0"; then "_MOT_0", "_AS_0<v>", "_AT_0<v>".
FMotionNames MakeMotionNames(const FString& Label, int32 Variant);

struct FMapLabelParts
{
    FString Area;   // the first 3 characters
    FString Number; // the 4 from position 4
    FString Kind;   // the last 3
};
// Splits a label shaped AAA_NNNN_BBB.
FMapLabelParts SplitMapLabel(const FString& Label);

// The loaded object of Class at "<Package>.<Name>"; null when not in memory.
UObject* FindObjectByPath(UClass* Class, const FString& Package, const FString& Name);

// Loading.
// Loads Name of Package; with bKeep, and when a field manager exists, the
// manager keeps it from garbage collection until it releases its list.
UObject* LoadObjectKeptByField(UClass* Class, const FString& Package, const FString& Name, bool bKeep);
// Loads the package; when it loads, appends it and then every object inside it to Out.
bool LoadPackageWithParts(const FString& Package, TArray<UObject*>& Out);
// Appends a loaded package and then every object inside it to Out.
void AppendPackageWithParts(UObject* Package, TArray<UObject*>& Out);

// Math and random.
// The signed angle in degrees from A to B in the XY plane.
float AngleBetweenXY(FVector A, FVector B);
FVector ActorLocalToWorld(const AActor* Actor, float X, float Y, float Z);
// The actor's location and rotation into the three-word form the field
// state keeps them in.
void StoreActorTransform(const AActor& Actor, float (&OutLocation)[3], int32 (&OutRotation)[3]);
void SetBits(uint32& Word, uint32 Mask, bool bOn);
// A + f x (B - A) with f in [0, 1) from the engine's shared fraction
// generator; the integer form truncates toward zero. Picking one of N is
// RandRange(N - 1, 0).
int32 RandRange(int32 A, int32 B);
float RandRangeFloat(float A, float B);

// Debug drawing in the actor's world.
void DrawActorMarker(const AActor* Actor, const FVector& Sizes, FColor Color, bool bPersistent);
void DrawActorCollisionMarker(const AActor* Actor, FColor Color, bool bPersistent);
void DrawActorCylinder(const AActor* Actor, float Radius, float HalfHeight, int32 Segments, FColor Color,
                       bool bPersistent);
void DrawActorCollisionCylinder(const AActor* Actor, FColor Color, bool bPersistent);
// The action range: a fan of AngleDegrees centred on the actor's facing, one
// segment per 910 rotation units (at least one), at the top and bottom.
void DrawActionFan(const AActor* Actor, float Radius, float HalfHeight, float AngleDegrees, uint8 R, uint8 G,
                   uint8 B, bool bPersistent);

// Appends "Loc:x,y,z" for every field dummy pawn of the world to "Zev_DummyLog.txt".
void WriteDummyLog(UWorld* World);

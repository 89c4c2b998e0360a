/*
 * Collects helpers for field code that keep no state of their own: they cut and format labels into
 * resource names, find or load objects by such names, convert angles and transforms, draw random
 * numbers and outline actors with debug lines. The drawing functions build on one another: the
 * collision forms take their sizes from the actor's cylinder and hand them to the general forms,
 * and round shapes get their points from _OnCircle. Rotations are integers with 65536 units to a
 * full turn, and functions that deal in degrees convert on the way in or out.
 */
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Archive.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/DebugLines.h"
#include "Platform/Engine/World.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int32 FanStepUnits = 910; // 5 degrees
constexpr int32 CollisionCylinderSegments = 32;
// 65536 units divided by 360 degrees.
constexpr float UnitsPerDegree = 182.04445f;

// Null for a missing actor and also for a collision component that is not a cylinder, so the
// collision drawing functions simply draw nothing then.
const UCylinderComponent* _Cylinder(const AActor* Actor)
{
    return Actor ? Cast<UCylinderComponent>(Actor->CollisionComponent) : nullptr;
}

// The point at Radius and Yaw (rotation units) around Centre.
FVector _OnCircle(const FVector& Centre, float Radius, int32 Yaw, float Z)
{
    // A Yaw of 16384 is a quarter turn and puts the point at Radius along +Y. Values below 0 or
    // above 65535 need no wrapping, since sine and cosine repeat. The height comes from Z alone,
    // not from Centre.
    const double A = double(Yaw) * 2.0 * std::numbers::pi / 65536.0;
    return {Centre.X + Radius * float(std::cos(A)), Centre.Y + Radius * float(std::sin(A)), Z};
}

// Walks up the class chain and compares names, so classes derived from the dummy base match too,
// without a dependency on its type. Actor must not be null.
bool _IsDummyPawn(const AActor* Actor)
{
    for (const UClass* C = Actor->GetClass(); C; C = C->GetSuperClass())
        if (C->GetName() == TEXT("QuorPawnFieldDummyBase"))
            return true;
    return false;
}
} // namespace

FString GetObjectMapName(const UObject* Object)
{
    const UPackage* Outermost = Object ? Object->GetOutermost() : nullptr;
    if (!Outermost || Outermost->GetFName() == NAME_None)
        return TEXT("<uninitialized>");
    return Outermost->GetName();
}

// "UEDPIE_TST_0010.World" is cut at the dot to "UEDPIE_TST_0010" and then to "TST_0010". Anything
// standing before the prefix is dropped along with it.
FString GetMapBaseName(const FString& Name)
{
    const int32 Dot = Name.InStr(TEXT("."));
    if (Dot < 0)
        return FString();
    FString Base = Name.Left(Dot);
    const FString Prefix = TEXT("UEDPIE_");
    const int32 At = Base.InStr(Prefix);
    if (At >= 0)
        Base = Base.Mid(At + Prefix.Len());
    return Base;
}

FString MakeMessageTableName(const UObject* Object)
{
    return FString::Printf(TEXT("%s_MSG"), *GetObjectMapName(Object));
}

FCharacterResourceNames MakeCharacterResourceNames(const FString& Label)
{
    return {FString::Printf(TEXT("%s_00_00"), *Label), FString::Printf(TEXT("%s_SK_00"), *Label)};
}

FMotionNames MakeMotionNames(const FString& Label, int32 Variant)
{
    // The length test guards the read of the first character; an empty label takes the second form
    // and gives the stem "0".
    const bool bCharacter = Label.Len() > 0 && (Label[0] == u'C' || Label[0] == u'c');
    // "C123" gives "C10000" and "M12345" gives "M12340". The 0 before the variant is a literal,
    // not padding: variant 2 ends in "_AS_02", variant 12 in "_AS_012".
    const FString Stem = bCharacter ? Label.Left(2) + TEXT("0000") : Label.Left(5) + TEXT("0");
    return {FString::Printf(TEXT("%s_MOT_0"), *Stem), FString::Printf(TEXT("%s_AS_0%d"), *Stem, Variant),
            FString::Printf(TEXT("%s_AT_0%d"), *Stem, Variant)};
}

// Cuts by position alone and does not look for the underscores: "TST_0010_ABC" gives "TST", "0010"
// and "ABC".
FMapLabelParts SplitMapLabel(const FString& Label)
{
    return {Label.Left(3), Label.Mid(4, 4), Label.Right(3)};
}

UObject* FindObjectByPath(UClass* Class, const FString& Package, const FString& Name)
{
    return StaticFindObject(Class, nullptr, FString::Printf(TEXT("%s.%s"), *Package, *Name));
}

UObject* LoadObjectKeptByField(UClass* Class, const FString& Package, const FString& Name, bool bKeep)
{
    UObject* Object = StaticLoadObject(Class, *Package, *Name);
    // Without bKeep or a field manager the object is still returned, but this function then does
    // nothing to hold it against garbage collection.
    if (Object && bKeep && GQuorField)
        GQuorField->KeepObject(Object);
    return Object;
}

// On failure Out is left as it was; on success the entries go after those it already holds.
bool LoadPackageWithParts(const FString& Package, TArray<UObject*>& Out)
{
    UPackage* Loaded = LoadPackage(Package);
    if (!Loaded)
        return false;
    AppendPackageWithParts(Loaded, Out);
    return true;
}

void AppendPackageWithParts(UObject* Package, TArray<UObject*>& Out)
{
    Out.push_back(Package);
    // Goes through all live objects and filters by outermost package, so the cost grows with
    // everything loaded, not with this package. A package is its own outermost, so the first test
    // keeps it from being added twice.
    for (TObjectIterator<UObject> It; *It; ++It)
        if (*It != Package && It->GetOutermost() == Package)
            Out.push_back(*It);
}

float AngleBetweenXY(FVector A, FVector B)
{
    A.Z = 0.0f;
    B.Z = 0.0f;
    A.Normalize();
    B.Normalize();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos yields
    // NaN; the clamp prevents that.
    const float Degrees = std::acos(Clamp(A | B, -1.0f, 1.0f)) * 57.295776f;
    // The Z part of the cross product gives the sign: from +X to +Y is 90, from +X to -Y is -90.
    // From +X to -X it is 0, which counts as positive and gives 180.
    return A.X * B.Y - A.Y * B.X < 0.0f ? -Degrees : Degrees;
}

// Actor is dereferenced without a test, so unlike the drawing functions this one needs a valid
// actor.
FVector ActorLocalToWorld(const AActor* Actor, float X, float Y, float Z)
{
    const FVector4 P = Actor->LocalToWorld().TransformFVector(FVector(X, Y, Z));
    return {P.X, P.Y, P.Z};
}

void StoreActorTransform(const AActor& Actor, float (&OutLocation)[3], int32 (&OutRotation)[3])
{
    OutLocation[0] = Actor.Location.X;
    OutLocation[1] = Actor.Location.Y;
    OutLocation[2] = Actor.Location.Z;
    OutRotation[0] = Actor.Rotation.Pitch;
    OutRotation[1] = Actor.Rotation.Yaw;
    OutRotation[2] = Actor.Rotation.Roll;
}

void SetBits(uint32& Word, uint32 Mask, bool bOn)
{
    // Clearing the masked bits first lets one expression serve both cases and leaves the other
    // bits alone: word 5 with mask 3 becomes 7 when on and 4 when off.
    Word = (Word & ~Mask) | (bOn ? Mask : 0u);
}

int32 RandRange(int32 A, int32 B)
{
    const float F = RandomFraction();
    // With A 0 and B 4, a fraction of 0.9 gives 3.6 and so 3. The difference is taken in float, so
    // B may be smaller than A.
    return appTrunc(float(A) + F * (float(B) - float(A)));
}

float RandRangeFloat(float A, float B)
{
    const float F = RandomFraction();
    return A + F * (B - A);
}

void DrawActorMarker(const AActor* Actor, const FVector& Sizes, FColor Color, bool bPersistent)
{
    if (!Actor)
        return;
    UWorld* World = Actor->GetWorld();
    const FVector& L = Actor->Location;
    DrawDebugLine(World, L - FVector(Sizes.X, 0, 0), L + FVector(Sizes.X, 0, 0), Color, bPersistent);
    DrawDebugLine(World, L - FVector(0, Sizes.Y, 0), L + FVector(0, Sizes.Y, 0), Color, bPersistent);
    DrawDebugLine(World, L - FVector(0, 0, Sizes.Z), L + FVector(0, 0, Sizes.Z), Color, bPersistent);
}

void DrawActorCollisionMarker(const AActor* Actor, FColor Color, bool bPersistent)
{
    if (const UCylinderComponent* C = _Cylinder(Actor))
        DrawActorMarker(Actor, FVector(C->CollisionRadius, C->CollisionRadius, C->CollisionHeight), Color,
                        bPersistent);
}

void DrawActorCylinder(const AActor* Actor, float Radius, float HalfHeight, int32 Segments, FColor Color,
                       bool bPersistent)
{
    if (!Actor || Segments < 1)
        return;
    UWorld* World = Actor->GetWorld();
    const FVector& L = Actor->Location;
    const float Top = L.Z + HalfHeight, Bottom = L.Z - HalfHeight;
    for (int32 I = 0; I < Segments; ++I)
    {
        // Multiplying before dividing keeps rounding from adding up: 3 segments meet at 0, 21845,
        // 43690 and exactly 65536, so the ring closes. The 64-bit step avoids overflow, which 32
        // bits would reach at I = 32768.
        const int32 A0 = int32(int64(I) * 65536 / Segments), A1 = int32(int64(I + 1) * 65536 / Segments);
        DrawDebugLine(World, _OnCircle(L, Radius, A0, Top), _OnCircle(L, Radius, A1, Top), Color,
                      bPersistent);
        DrawDebugLine(World, _OnCircle(L, Radius, A0, Bottom), _OnCircle(L, Radius, A1, Bottom), Color,
                      bPersistent);
        // One upright per segment is enough, as the segment's end is the start of the next.
        DrawDebugLine(World, _OnCircle(L, Radius, A0, Bottom), _OnCircle(L, Radius, A0, Top), Color,
                      bPersistent);
    }
}

void DrawActorCollisionCylinder(const AActor* Actor, FColor Color, bool bPersistent)
{
    if (const UCylinderComponent* C = _Cylinder(Actor))
        DrawActorCylinder(Actor, C->CollisionRadius, C->CollisionHeight, CollisionCylinderSegments, Color,
                          bPersistent);
}

void DrawActionFan(const AActor* Actor, float Radius, float HalfHeight, float AngleDegrees, uint8 R, uint8 G,
                   uint8 B, bool bPersistent)
{
    if (!Actor)
        return;
    UWorld* World = Actor->GetWorld();
    const FColor Color(R, G, B);
    const FVector& L = Actor->Location;
    // 90 degrees give 16384 units and 16384 / 910 = 18 steps, starting 8192 units before the
    // actor's yaw.
    const int32 Total = appTrunc(AngleDegrees * UnitsPerDegree);
    // At least one step, so that a very narrow fan is still drawn and At never divides by zero.
    const int32 Steps = Max(1, Total / FanStepUnits);
    const int32 First = Actor->Rotation.Yaw - Total / 2;
    // Step runs from 0 to Steps inclusive; multiplying first makes the last point land exactly on
    // First + Total.
    auto At = [&](int32 Step, float Z)
    { return _OnCircle(L, Radius, First + int32(int64(Total) * Step / Steps), Z); };
    for (const float Z : {L.Z + HalfHeight, L.Z - HalfHeight})
    {
        const FVector Centre(L.X, L.Y, Z);
        DrawDebugLine(World, Centre, At(0, Z), Color, bPersistent);
        DrawDebugLine(World, Centre, At(Steps, Z), Color, bPersistent);
    }
    for (int32 Step = 0; Step < Steps; ++Step)
    {
        DrawDebugLine(World, At(Step, L.Z + HalfHeight), At(Step + 1, L.Z + HalfHeight), Color, bPersistent);
        DrawDebugLine(World, At(Step, L.Z - HalfHeight), At(Step + 1, L.Z - HalfHeight), Color, bPersistent);
        DrawDebugLine(World, At(Step + 1, L.Z - HalfHeight), At(Step + 1, L.Z + HalfHeight), Color,
                      bPersistent);
    }
}

void WriteDummyLog(UWorld* World)
{
    if (!World)
        return;
    std::unique_ptr<FArchive> File = GFileManager->CreateFileWriter(TEXT("Zev_DummyLog.txt"), true);
    if (!File)
        return;
    for (const AActor* Actor : World->GetActors())
    {
        // The null test must come first, because _IsDummyPawn dereferences the actor.
        if (!Actor || !_IsDummyPawn(Actor))
            continue;
        // Coordinates are truncated toward zero, so -12.7 is written as -12.
        const std::string Line = FString::Printf(TEXT("Loc:%d,%d,%d\r\n"), appTrunc(Actor->Location.X),
                                                 appTrunc(Actor->Location.Y), appTrunc(Actor->Location.Z))
                                     .ToUtf8();
        // Serialize takes a mutable pointer, hence the cast. The size counts UTF-8 bytes without a
        // terminator.
        File->Serialize(const_cast<char*>(Line.data()), int64(Line.size()));
    }
    File->Close();
}

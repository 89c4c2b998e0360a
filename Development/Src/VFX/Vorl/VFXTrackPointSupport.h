// Inside the point track: the state of one update while its base and
// frames are worked out (VFXTrackPoint.cpp runs the stages,
// VFXTrackPointBase.cpp holds the sources and the orientation frames).
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"

class AQuorBattle;
class USkeletalMeshComponent;

struct FVorlPointUpdate
{
    FVorlPointUpdate(const UVFXTrackPoint& InTrack, UVFXTrackInstancePoint& InInst)
        : Track(InTrack), Inst(InInst)
    {
    }

    const UVFXTrackPoint& Track;
    UVFXTrackInstancePoint& Inst;
    float T = 0.0f; // curve time: instance time − track start
    AActor* Caster = nullptr;
    AActor* Target = nullptr;
    FVector L; // base location
    FVector E; // base rotation, Euler degrees
    AActor* P1 = nullptr;
    AActor* P2 = nullptr;
    float O = 0.0f; // equipment length sum
};

// Euler degrees (x roll, y pitch, z yaw) of a rotator, and back (truncated).
FVector VorlPointDegrees(const FRotator& R);
FRotator VorlPointRotator(const FVector& Degrees);
// The engine's rotation of Euler degrees with origin Origin.
FMatrix VorlPointRotationFrame(const FVector& Degrees, const FVector& Origin);
// The mesh's bound height (the one bounds size the mesh keeps).
float VorlMeshBoundHeight(const USkeletalMeshComponent* Mesh);
// A pawn's collision height and radius (a cylinder's for other actors); false without an actor.
bool VorlCollisionSize(const AActor* Actor, float& OutRadius, float& OutHeight);
// The head height through the links (location z without them).
float VorlPointHeadHeight(AActor* Actor);

// Sets L, E, P1, P2 and O from the track's mode; false ends the update.
bool ComputeVorlPointBase(FVorlPointUpdate& U);
// The frame of an orientation type at the update's base.
FMatrix ComputeVorlPointFrame(const FVorlPointUpdate& U, int32 Type, int32 FromKind, int32 ToKind, bool bFlat,
                              const FSceneView* View);

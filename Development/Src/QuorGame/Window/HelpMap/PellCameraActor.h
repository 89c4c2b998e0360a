// The camera of a map screen: a camera actor that glides towards a target
// point, each frame covering a fixed share of the remaining distance.
#pragma once

#include "Platform/Engine/Camera.h"

// APellCameraActor::MoveFlags.
enum EPellCameraMoveFlags : uint32
{
    PCAM_Moving = 1u << 0,
    PCAM_MoveX = 1u << 1,
    PCAM_MoveY = 1u << 2,
    PCAM_MoveZ = 1u << 3,
};

class APellCameraActor : public ACameraActor
{
    DECLARE_CLASS(APellCameraActor, ACameraActor, CLASS_None, QuorGame)

public:
    // One step of the move; Moving stays set while the step in X and Y is
    // longer than half a unit.
    virtual void UpdateMove();
    virtual bool IsMoving() const { return (MoveFlags & PCAM_Moving) != 0; }
    // Glides towards (X, Y, Z) on the axes asked for; unfreezes the actor.
    virtual void MoveTo(float X, float Y, float Z, float InRate, bool bMoveX, bool bMoveY, bool bMoveZ);
    // The move step unless frozen, then the actor's own tick.
    void Tick(float DeltaSeconds) override;

    float TargetX = 0.0f;
    float TargetY = 0.0f;
    float TargetZ = 0.0f;
    float Rate = 0.0f;
    uint8 Frozen = 0;
    uint32 MoveFlags = 0; // EPellCameraMoveFlags
};

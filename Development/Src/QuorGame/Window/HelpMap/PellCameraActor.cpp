#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"

#include "Platform/Core/Object/Class.h"

#include <cmath>

IMPLEMENT_CLASS(APellCameraActor)

namespace
{
// A step in X and Y at most this long no longer counts as moving.
constexpr float MOVING_THRESHOLD = 0.5f;
} // namespace

void APellCameraActor::UpdateMove()
{
    const float DX = Rate * (TargetX - Location.X);
    const float DY = Rate * (TargetY - Location.Y);
    if (std::sqrt(DX * DX + DY * DY) > MOVING_THRESHOLD)
        MoveFlags |= PCAM_Moving;
    else
        MoveFlags &= ~PCAM_Moving;
    // Written straight into the location: the camera passes through everything.
    if (MoveFlags & PCAM_MoveX)
        Location.X += DX;
    if (MoveFlags & PCAM_MoveY)
        Location.Y += DY;
    if (MoveFlags & PCAM_MoveZ)
        Location.Z += Rate * (TargetZ - Location.Z);
}

void APellCameraActor::MoveTo(float X, float Y, float Z, float InRate, bool bMoveX, bool bMoveY, bool bMoveZ)
{
    TargetX = X;
    TargetY = Y;
    TargetZ = Z;
    Rate = InRate;
    Frozen = 0;
    MoveFlags &= ~(PCAM_MoveX | PCAM_MoveY | PCAM_MoveZ);
    if (bMoveX)
        MoveFlags |= PCAM_MoveX;
    if (bMoveY)
        MoveFlags |= PCAM_MoveY;
    if (bMoveZ)
        MoveFlags |= PCAM_MoveZ;
}

void APellCameraActor::Tick(float DeltaSeconds)
{
    if (!Frozen)
        UpdateMove();
    ACameraActor::Tick(DeltaSeconds);
}

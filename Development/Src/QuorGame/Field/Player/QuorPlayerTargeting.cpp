// Field targeting of the player controller: target mode, lock-on, the
// action target and the help text of the target.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 TargetBits = QPCA_TARGET_MODE | QPCA_LOCK_ON | QPCA_TARGET_CHOSEN;

// The yaw from A toward B over the full turn (0..65535).
int32 YawToward(const FVector& From, const FVector& To)
{
    return (To - From).Rotation().Yaw & 0xFFFF;
}
} // namespace

// The lock-on point is tried first because one clear line is enough, so the wider points cost
// extra traces only when it is blocked. Candidate.Pawn is dereferenced without a test;
// CheckTargetMode drops candidates with a null pawn before calling.
bool AQuorPlayerController::IsTargetVisible(const FQuorTargetCandidate& Candidate,
                                            const FVector& CameraLocation) const
{
    auto Clear = [&](const FVector& From)
    {
        // A bound IsLineClear replaces the world trace entirely; with neither a hook nor a world,
        // each line counts as clear.
        if (IsLineClear)
            return IsLineClear(From, CameraLocation);
        UWorld* World = GetWorld();
        FCheckResult Hit;
        return !World || World->SingleLineCheck(Hit, Candidate.Pawn, CameraLocation, From, TRACE_World);
    };
    if (Clear(Candidate.LockOnPoint))
        return true;
    // Other kinds are judged by the lock-on point alone unless QPCA_MULTI_POINT_TRACE is set.
    if (Candidate.Kind != 1 && Candidate.Kind != 4 && !(StateA & QPCA_MULTI_POINT_TRACE))
        return false;
    const AActor& Pawn = *Candidate.Pawn;
    const FMatrix ToWorld = Pawn.LocalToWorld();
    // The first two points go up and down the world's Z axis from the pawn's location, while the
    // other four go through LocalToWorld and so turn with the pawn.
    const FVector Points[] = {
        Pawn.Location + FVector(0, 0, Candidate.Height),
        Pawn.Location - FVector(0, 0, Candidate.Height),
        FVector(ToWorld.TransformFVector(FVector(0, Candidate.Width, 0))),
        FVector(ToWorld.TransformFVector(FVector(0, -Candidate.Width, 0))),
        FVector(ToWorld.TransformFVector(FVector(0, 0, Candidate.HeightOffset))),
        FVector(ToWorld.TransformFVector(FVector(0, 0, -Candidate.HeightOffset))),
    };
    for (const FVector& Point : Points)
        if (Clear(Point))
            return true;
    return false;
}

// A null Actor clears whatever is targeted; a given Actor clears only if it is the current target.
// Outside target mode nothing changes, so ActionTarget survives the call.
void AQuorPlayerController::ClearTargetMode(AActor* Actor)
{
    if (!(StateA & QPCA_TARGET_MODE) || (Actor && Actor != CurrentTarget))
        return;
    StateA &= ~TargetBits;
    CurrentTarget = nullptr;
    ActionTarget = nullptr;
    // This has to follow the reset of CurrentTarget, which the help text is built from; here the
    // text becomes empty.
    SetTargetActiveHelp(0.0f);
}

// Works in three passes: filter the candidates into InRange, find the nearest, action and current
// entries, then apply the buttons to the target state. Each call rebuilds both lists and
// ActionTarget, while CurrentTarget and the state bits carry over from the call before.
void AQuorPlayerController::CheckTargetMode(bool bNext, bool bPrevious, bool bLock, bool bTakeAction)
{
    const AQuorPlayerCamera* Camera = GetQuorCamera();
    if (!GQuorField || !Pawn || !Camera)
        return;
    InRangeList.clear();
    MarkerList.clear();
    // Kept so that the end of the method can tell whether the action target changed since the last
    // call.
    AActor* const OldAction = ActionTarget;
    ActionTarget = nullptr;
    TargetFadeRatio = 0.0f;
    // During a map jump or an encounter no candidates are gathered, and target mode ends too
    // unless the party menu or the location map is active.
    if (GQuorField->MapJumpState || GQuorField->EncounterState)
    {
        if (!MenuPartyIsActive() && !LocationMapIsActive())
            ClearTargetMode(nullptr);
        return;
    }

    const FVector CameraLocation = Camera->GetCameraCache().Location;
    const FRotator CameraRotation = Camera->GetCameraCache().Rotation;
    const float FOV = Camera->GetFOVAngle();
    // Half the field of view in rotation units, 65536 to the full turn: 90 degrees gives 8192,
    // which is 45 degrees to each side. V is 9/16 of that, 4608 or about 25 degrees.
    const float H = FOV / 720.0f * 65536.0f;
    const float V = FOV / 720.0f * 36864.0f;
    const bool bLockedOn = (StateA & QPCA_LOCK_ON) != 0;
    const bool bTargetMode = (StateA & QPCA_TARGET_MODE) != 0;

    struct FSeen
    {
        const FQuorTargetCandidate* Candidate;
        float R;
        float C;
    };
    TArray<FSeen> InRange;
    // The entries of InRange point into this array, so it must stay alive and unchanged until the
    // method returns.
    const TArray<FQuorTargetCandidate> Candidates =
        GatherTargetCandidates ? GatherTargetCandidates() : TArray<FQuorTargetCandidate>();
    for (const FQuorTargetCandidate& Candidate : Candidates)
    {
        if (!Candidate.Pawn || Candidate.Pawn == Pawn)
            continue;
        const float R = std::sqrt((Candidate.LockOnPoint - Pawn->Location).SizeSquared());
        const float C = std::sqrt((Candidate.LockOnPoint - CameraLocation).SizeSquared());
        const bool bCurrent = Candidate.Pawn == CurrentTarget;
        const FRotator Toward = (Candidate.LockOnPoint - CameraLocation).Rotation();
        // NormalizeAxis brings the difference into the signed half turn, so directions on both
        // sides of yaw 0 compare correctly.
        const bool bInCone = std::abs(FRotator::NormalizeAxis(Toward.Yaw - CameraRotation.Yaw)) < H &&
                             std::abs(FRotator::NormalizeAxis(Toward.Pitch - CameraRotation.Pitch)) < V;
        bool bRange = false;
        if (Candidate.bTargetable)
            bRange = bCurrent ? C < LoseRange && (bLockedOn || bInCone) : C < AcquireRange && bInCone;
        // Markers go by the distance from the player, not from the camera, and need no view cone.
        const bool bMarker = Candidate.bMarker && R < Candidate.MarkerDistance;
        if (!bRange && !bMarker)
            continue;
        // A locked current target skips the line check, so passing behind an obstacle does not
        // break the lock.
        if (!(bCurrent && bLockedOn) && !IsTargetVisible(Candidate, CameraLocation))
            continue;
        if (bMarker || (bRange && (StateA & QPCA_TARGET_CHOSEN) && bTargetMode))
            MarkerList.push_back(Candidate.Pawn);
        if (bRange)
        {
            InRangeList.push_back(Candidate.Pawn);
            InRange.push_back({&Candidate, R, C});
        }
    }

    const FSeen* Nearest = nullptr;
    const FSeen* Action = nullptr;
    const FSeen* Current = nullptr;
    for (const FSeen& Seen : InRange)
    {
        if (!Nearest || Seen.C < Nearest->C)
            Nearest = &Seen;
        // Nearest is measured from the camera, but the action target from the player's pawn, with
        // a limit of 10000 units.
        if (Seen.Candidate->bActionPasses && Seen.R < 10000.0f && (!Action || Seen.R < Action->R))
            Action = &Seen;
        if (Seen.Candidate->Pawn == CurrentTarget)
            Current = &Seen;
    }
    if (Action)
        ActionTarget = Action->Candidate->Pawn;

    // Among the other in-range pawns, the smallest (next) or largest
    // (previous) positive yaw from the direction of the current target.
    auto PickTurn = [&](bool bPickNext) -> const FSeen*
    {
        if (!Current)
            return nullptr;
        const int32 Base = YawToward(CameraLocation, Current->Candidate->LockOnPoint);
        const FSeen* Best = nullptr;
        int32 BestAngle = 0;
        for (const FSeen& Seen : InRange)
        {
            if (&Seen == Current)
                continue;
            // The mask turns the difference into a one-way angle of 0..65535. With Base 60000, a
            // pawn at yaw 2000 gives 7536 and one at 50000 gives 55536, so next picks the first
            // and previous the second. A pawn in exactly the same direction gives 0 and is
            // skipped.
            const int32 Angle = (YawToward(CameraLocation, Seen.Candidate->LockOnPoint) - Base) & 0xFFFF;
            if (Angle <= 0)
                continue;
            if (!Best || (bPickNext ? Angle < BestAngle : Angle > BestAngle))
            {
                Best = &Seen;
                BestAngle = Angle;
            }
        }
        return Best;
    };
    auto Choose = [&](const FSeen* Seen)
    {
        // CurrentTarget and Current change together, because the distance and action checks
        // further down read Current.
        CurrentTarget = Seen ? Seen->Candidate->Pawn : nullptr;
        Current = Seen;
    };

    if (InRange.empty())
    {
        if (bTargetMode)
        {
            QuorPlayer_PlaySystemSound(QSND_TARGET_CLEARED);
            ClearTargetMode(nullptr);
        }
        else if (bNext || bPrevious)
            QuorPlayer_PlaySystemSound(QSND_NO_TARGET);
        return;
    }

    AActor* const OldTarget = CurrentTarget;
    if (bTargetMode)
    {
        // The target failed this call's range or visibility test; the mode ends even though other
        // pawns are in range.
        if (!Current)
        {
            QuorPlayer_PlaySystemSound(QSND_TARGET_CLEARED);
            ClearTargetMode(nullptr);
            return;
        }
        if (StateA & QPCA_TARGET_CHOSEN)
        {
            // One button acts per call: take action comes before lock, and lock before next or
            // previous.
            if (bTakeAction)
            {
                if (!Action)
                {
                    QuorPlayer_PlaySystemSound(QSND_TARGET_CLEARED);
                    ClearTargetMode(nullptr);
                    return;
                }
                Choose(Action);
            }
            else if (bLock)
            {
                StateA ^= QPCA_LOCK_ON;
                QuorPlayer_PlaySystemSound(StateA & QPCA_LOCK_ON ? QSND_LOCK_ON : QSND_LOCK_OFF);
            }
            else if (bNext || bPrevious)
            {
                if (const FSeen* Pick = PickTurn(bNext))
                {
                    Choose(Pick);
                    QuorPlayer_PlaySystemSound(QSND_TARGET_CHOSEN);
                }
                else
                    QuorPlayer_PlaySystemSound(QSND_NO_TARGET);
            }
        }
        else if (bLock)
        {
            StateA |= QPCA_TARGET_CHOSEN | QPCA_LOCK_ON;
            QuorPlayer_PlaySystemSound(QSND_LOCK_ON);
        }
        else if (bNext || bPrevious)
        {
            const FSeen* Pick = PickTurn(bNext);
            // Without another pawn to turn to, the press still settles on the nearest one and
            // marks it as chosen.
            Choose(Pick ? Pick : Nearest);
            StateA |= QPCA_TARGET_CHOSEN;
            QuorPlayer_PlaySystemSound(QSND_TARGET_CHOSEN);
        }
        else
            Choose(Nearest);
    }
    else if (bNext || bPrevious)
    {
        // The first press only enters target mode on the nearest pawn; next and previous do the
        // same here.
        Choose(Nearest);
        StateA |= QPCA_TARGET_MODE | QPCA_TARGET_CHOSEN;
        QuorPlayer_PlaySystemSound(QSND_TARGET_CHOSEN);
    }
    else if (Action)
    {
        // An action pawn in range starts target mode without a button, but leaves the target
        // unchosen.
        Choose(Action);
        StateA |= QPCA_TARGET_MODE;
    }

    if (Current)
    {
        TargetLockOnPoint = Current->Candidate->LockOnPoint;
        // The current target was admitted below LoseRange, so only a fresh pick can be beyond it,
        // and only if AcquireRange is the larger.
        if (Current->C > LoseRange)
        {
            QuorPlayer_PlaySystemSound(QSND_TARGET_CLEARED);
            ClearTargetMode(nullptr);
            return;
        }
        // Rises from 0 at AcquireRange to 1 at LoseRange: with 1000 and 1500, a distance of 1250
        // gives 0.5. The second test keeps the divisor above zero.
        if (Current->C > AcquireRange && LoseRange > AcquireRange)
            TargetFadeRatio = (Current->C - AcquireRange) / (LoseRange - AcquireRange);
        // The target takes precedence over a closer action pawn.
        if ((StateA & QPCA_TARGET_MODE) && Current->Candidate->bActionPasses)
            ActionTarget = CurrentTarget;
    }
    if (!(StateA & QPCA_TARGET_CHOSEN) && CurrentTarget && OldTarget == CurrentTarget &&
        ActionTarget != OldAction)
        QuorPlayer_PlaySystemSound(QSND_ACTION_TARGET);
    // The paths that returned early had already refreshed the help through ClearTargetMode.
    if (CurrentTarget != OldTarget)
        SetTargetActiveHelp(0.0f);
}

void AQuorPlayerController::SetTargetActiveHelp(float)
{
    // The pawn's help message and the enemy type's label come with the
    // field pawns; the help shows the target's name until then.
    TargetHelpText = CurrentTarget ? CurrentTarget->GetName() : FString();
    CallFieldLink(GetPlayerLinks().ShowTargetHelp, TargetHelpText);
}

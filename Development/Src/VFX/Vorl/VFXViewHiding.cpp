/*
 * Fades units that cover important ones or stand near the camera, hides obstacles along the view,
 * and writes opacity and hide flags to the meshes. Each update resets every pawn's ViewAlphaTarget
 * to 1.0, adjusts it for screen coverage and then for camera distance, and last moves the pawn's
 * view alpha towards it. ApplyActorVisibility multiplies that alpha with the pawn's other factors
 * and passes the product to its meshes. Obstacles go a separate way: the global actor's
 * HiddenObstacles list records what was hidden, so the next update can show it again before
 * tracing anew.
 */
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/DebugLines.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The console keys of the tuning values.
struct FTuningKey
{
    const TCHAR* Key;
    float FVorlViewTuning::*Float;
    int32 FVorlViewTuning::*Int;
};
// Each row sets exactly one of the two member pointers, and a new row must do the same: the setter
// and the getter test Float and otherwise use Int without a check.
constexpr FTuningKey TuningKeys[] = {
    {u"ViewLineHideRate0", &FVorlViewTuning::ViewLineHideRate0, nullptr},
    {u"ViewLineHideRate1", &FVorlViewTuning::ViewLineHideRate1, nullptr},
    {u"CamHideRateX0", &FVorlViewTuning::CamHideRateX0, nullptr},
    {u"CamHideRateX1", &FVorlViewTuning::CamHideRateX1, nullptr},
    {u"CamHideRateZ0", &FVorlViewTuning::CamHideRateZ0, nullptr},
    {u"CamHideRateZ1", &FVorlViewTuning::CamHideRateZ1, nullptr},
    {u"CamHideIsLerge", nullptr, &FVorlViewTuning::CamHideIsLerge},
    {u"HideRangeAlpha", &FVorlViewTuning::HideRangeAlpha, nullptr},
    {u"LockUpShowAlpha", &FVorlViewTuning::LockUpShowAlpha, nullptr},
    {u"SeqCompassShowUnitAlpha", &FVorlViewTuning::SeqCompassShowUnitAlpha, nullptr},
    {u"LockUpCompassShowUnitAlpha", &FVorlViewTuning::LockUpCompassShowUnitAlpha, nullptr},
    {u"VorlCompassShowUnitAlpha", &FVorlViewTuning::VorlCompassShowUnitAlpha, nullptr},
    {u"ViewLineCharaAlphaMinus", &FVorlViewTuning::ViewLineCharaAlphaMinus, nullptr},
    {u"ViewLineCharaAlphaPlus", &FVorlViewTuning::ViewLineCharaAlphaPlus, nullptr},
    {u"ObsHideLength", &FVorlViewTuning::ObsHideLength, nullptr},
    {u"ObsHideWidth", nullptr, &FVorlViewTuning::ObsHideWidth},
    {u"ObsHideDebugDisp", nullptr, &FVorlViewTuning::ObsHideDebugDisp},
};

const FTuningKey* _FindTuningKey(const FString& Key)
{
    for (const FTuningKey& Entry : TuningKeys)
        if (Key.Equals(Entry.Key))
            return &Entry;
    return nullptr;
}

// A protected (important) unit's box: as projected and grown.
struct FProtectedBox
{
    const AActor* Unit = nullptr;
    // Read by the yaw drift test, which the growth rate therefore does not affect.
    FVorlScreenBox Plain;
    // Read by the coverage test; it is Plain scaled by ViewLineHideRate0.
    FVorlScreenBox Grown;
};

bool _InFrustum(const FSceneView& View, const AQuorPawnBase& Pawn)
{
    // CollisionHeight serves as a half height here, reaching that far above and below Location,
    // just as in ProjectUnitBox.
    return View.ViewFrustum.IntersectBox(
        Pawn.Location, FVector(Pawn.CollisionRadius, Pawn.CollisionRadius, Pawn.CollisionHeight));
}

// Ranges that only touch count as overlapping.
bool _RangesOverlap(float AMin, float AMax, float BMin, float BMax)
{
    return AMin <= BMax && BMin <= AMax;
}

// Whether B, in front of A and more than twice as wide, stands over A's
// right edge or just right of it, at A's height on screen.
bool _LinesUp(const FVorlScreenBox& A, const FVorlScreenBox& B)
{
    if (!(A.MeanDepth() > B.MeanDepth()) || !(B.Width() > 2.0f * A.Width()))
        return false;
    // With A from 100 to 140, B must be wider than 80. B from 130 to 230 stands over the edge at
    // 140; B from 170 to 270 starts 30 past it, within A's width of 40, and still counts; B from
    // 190 to 290 starts 50 past it and does not.
    const bool bOverRightEdge = B.MinX <= A.MaxX && B.MaxX >= A.MaxX;
    const bool bJustRight = B.MinX > A.MaxX && B.MinX - A.MaxX <= A.Width();
    return (bOverRightEdge || bJustRight) && _RangesOverlap(A.MinY, A.MaxY, B.MinY, B.MaxY);
}

// The yaw drift rule over the boxes of the play's two units.
bool _UnitsLineUp(const TArray<FProtectedBox>& Boxes, const AActor* UnitA, const AActor* UnitB)
{
    TArray<const FVorlScreenBox*> Kept;
    for (const FProtectedBox& Box : Boxes)
        if (Box.Unit && (Box.Unit == UnitA || Box.Unit == UnitB))
            Kept.push_back(&Box.Plain);
    // _LinesUp gives different answers for (A, B) and (B, A), so both orders of a pair are tried.
    for (const FVorlScreenBox* A : Kept)
        for (const FVorlScreenBox* B : Kept)
            if (A != B && _LinesUp(*A, *B))
                return true;
    return false;
}

// Every mesh of an actor: its skeletal and static mesh components, and a
// pawn's attached meshes and weapons.
template <class TFn> void _ForEachMesh(AActor* Actor, TFn&& Fn)
{
    // The meshes are collected before Fn runs on them, because Fn may reattach a component, which
    // must not happen while the actor's own lists are being walked.
    TArray<UPrimitiveComponent*> Meshes;
    for (UActorComponent* Component : Actor->GetComponents())
        if (Cast<USkeletalMeshComponent>(Component) || Cast<UStaticMeshComponent>(Component))
            Meshes.push_back(static_cast<UPrimitiveComponent*>(Component));
    if (AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        Meshes.push_back(Pawn->Mesh);
        for (UPrimitiveComponent* Attached : Pawn->AttachedComponents)
            Meshes.push_back(Attached);
        for (const FQuorWeaponSlot& Slot : Pawn->WeaponSlots)
            Meshes.push_back(Slot.Mesh);
    }
    else if (ASkeletalMeshActor* SkelActor = Cast<ASkeletalMeshActor>(Actor))
    {
        Meshes.push_back(SkelActor->SkeletalMeshComponent);
    }
    // The same mesh can turn up by more than one route, such as the component list and a weapon
    // slot. Seen makes Fn run once for it, and null entries are dropped here too.
    TArray<UPrimitiveComponent*> Seen;
    for (UPrimitiveComponent* Mesh : Meshes)
        if (Mesh && AddUnique(Seen, Mesh))
            Fn(*Mesh);
}

bool _HasHideBits(const AActor* Actor)
{
    return Cast<AQuorPawnBase>(Actor) || Cast<ASkeletalMeshActor>(Actor);
}

// Obstacle rays see the level and its props.
constexpr uint32 ObstacleTraceFlags = TRACE_World | TRACE_Others;
// A ray that went on past its hits this often is stopped.
constexpr int32 MaxObstacleTraces = 32;
} // namespace

FVorlViewTuning& GetVorlViewTuning()
{
    // One object shared by all callers and handed out by reference, so a value set by key is used
    // from the next read on.
    static FVorlViewTuning Tuning;
    return Tuning;
}

bool SetVorlViewTuning(const FString& Key, float Value)
{
    const FTuningKey* Entry = _FindTuningKey(Key);
    if (!Entry)
        return false;
    FVorlViewTuning& Tuning = GetVorlViewTuning();
    // A whole-number entry drops the fraction: a value of 1.9 stores 1.
    if (Entry->Float)
        Tuning.*(Entry->Float) = Value;
    else
        Tuning.*(Entry->Int) = int32(Value);
    return true;
}

FString GetVorlViewTuningText(const FString& Key)
{
    const FTuningKey* Entry = _FindTuningKey(Key);
    if (!Entry)
        return FString();
    const FVorlViewTuning& Tuning = GetVorlViewTuning();
    return Entry->Float ? FString::Printf(TEXT("%f"), double(Tuning.*(Entry->Float)))
                        : FString::Printf(TEXT("%d"), Tuning.*(Entry->Int));
}

FVorlScreenBox FVorlScreenBox::Scaled(float Factor) const
{
    // Scales about the centre and leaves the depths as they are: a box from 100 to 140 scaled by
    // 1.5 reaches from 90 to 150.
    const float CX = (MinX + MaxX) * 0.5f, CY = (MinY + MaxY) * 0.5f;
    const float HX = (MaxX - MinX) * 0.5f * Factor, HY = (MaxY - MinY) * 0.5f * Factor;
    return {CX - HX, CY - HY, CX + HX, CY + HY, NearZ, FarZ};
}

bool ProjectUnitBox(const FSceneView& View, const FVector& Location, float Radius, float Height,
                    FVorlScreenBox& Out)
{
    // The bounds start inside out, so the first corner replaces all of them.
    FVorlScreenBox Box{1e30f, 1e30f, -1e30f, -1e30f, 1e30f, -1e30f};
    // The three low bits of Corner pick the sides on X, Y and Z: corner 5, binary 101, is +Radius,
    // -Radius, +Height.
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        const FVector Point(Location.X + ((Corner & 1) ? Radius : -Radius),
                            Location.Y + ((Corner & 2) ? Radius : -Radius),
                            Location.Z + ((Corner & 4) ? Height : -Height));
        const FVector4 Screen = View.ProjectToScreen(Point);
        FVector2D Pixel;
        // A single corner without a pixel position rejects the whole box and leaves Out untouched.
        // UpdateViewLineHiding then drops an important unit from protection, but gives a covering
        // unit an alpha target of 0.0.
        if (!View.ScreenToPixel(Screen, Pixel))
            return false;
        Box.MinX = std::min(Box.MinX, Pixel.X);
        Box.MaxX = std::max(Box.MaxX, Pixel.X);
        Box.MinY = std::min(Box.MinY, Pixel.Y);
        Box.MaxY = std::max(Box.MaxY, Pixel.Y);
        // W serves as the depth, with larger values farther from the camera.
        Box.NearZ = std::min(Box.NearZ, Screen.W);
        Box.FarZ = std::max(Box.FarZ, Screen.W);
    }
    Out = Box;
    return true;
}

float CoveredFraction(const FVorlScreenBox& Cover, const FVorlScreenBox& Protected)
{
    // The share is taken of the covering box, not of the protected one. A cover of 100 by 200 that
    // overlaps by 50 by 100 gives 5000 / 20000 = 0.25, and a small cover lying wholly inside a
    // large protected box gives 1.0.
    const float Area = (Cover.MaxX - Cover.MinX) * (Cover.MaxY - Cover.MinY);
    if (!(Area > 0.0f))
        return 0.0f;
    const float W = std::min(Cover.MaxX, Protected.MaxX) - std::max(Cover.MinX, Protected.MinX);
    const float H = std::min(Cover.MaxY, Protected.MaxY) - std::max(Cover.MinY, Protected.MinY);
    if (W <= 0.0f || H <= 0.0f)
        return 0.0f;
    return std::min(1.0f, W * H / Area);
}

float CoverageAlphaTarget(float Coverage)
{
    // Values close to either end snap to it, so that a unit does not stay faintly visible or
    // slightly faded: 0.985 gives a target of 0.0, 0.0005 gives 1.0, and 0.25 in between gives
    // 0.75.
    if (Coverage >= 0.98f)
        Coverage = 1.0f;
    else if (Coverage <= 0.001f)
        Coverage = 0.0f;
    return 1.0f - Coverage;
}

float CameraDistanceAlphaTarget(float Target, const FVector& UnitLocation, float Radius, float Height,
                                const FVector& CameraLocation)
{
    const FVorlViewTuning& T = GetVorlViewTuning();
    const float Gap = std::fabs(UnitLocation.Z - CameraLocation.Z);
    const float VerticalRange = Height * T.CamHideRateZ0;
    const float HorizontalRange = Radius * T.CamHideRateX0;
    const float DX = UnitLocation.X - CameraLocation.X, DY = UnitLocation.Y - CameraLocation.Y;
    const float Distance = std::sqrt(DX * DX + DY * DY);
    // The camera must be within both ranges, the vertical and the horizontal one; outside either,
    // the coverage result stands.
    if (!(Gap < VerticalRange) || !(Distance < HorizontalRange))
        return Target;
    // Example with a vertical range of 200 and CamHideRateZ1 of 0.25: the fade starts at a gap of
    // 150, is 0.5 at 175 and nears 1.0 towards 200. The horizontal fade is built the same way from
    // its own rates.
    const float VerticalStart = VerticalRange * (1.0f - T.CamHideRateZ1);
    const float VerticalFade =
        Gap < VerticalStart ? 0.0f : (Gap - VerticalStart) / (VerticalRange * T.CamHideRateZ1);
    const float HorizontalStart = HorizontalRange * (1.0f - T.CamHideRateX1);
    if (Distance < HorizontalStart)
        return VerticalFade;
    const float HorizontalFade = (Distance - HorizontalStart) / (HorizontalRange * T.CamHideRateX1);
    // A CamHideIsLerge of 1 takes the larger fade and any other value the smaller: fades of 0.5
    // and 0.2 with a target of 0.8 give 0.4 or 0.16.
    return Target * (T.CamHideIsLerge == 1 ? std::max(VerticalFade, HorizontalFade)
                                           : std::min(VerticalFade, HorizontalFade));
}

float UpdateViewLineHiding(std::span<AQuorPawnBase* const> Pawns, const FVorlViewLineFrame& Frame)
{
    const FVorlViewTuning& T = GetVorlViewTuning();
    // Dividing by the time scale keeps the fades at their usual speed in slow motion: a Delta of
    // 0.01 at scale 0.5 counts as 0.02. At scale 0.0 the step is 0.0 and no alpha moves.
    const float RealDelta = Frame.TimeScale != 0.0f ? Frame.Delta / Frame.TimeScale : 0.0f;
    for (AQuorPawnBase* Pawn : Pawns)
        if (Pawn)
        {
            float& Fade = Pawn->AlphaFactors[PAWNALPHA_Fade];
            Fade = std::clamp(Fade + Pawn->FadeRate * RealDelta, 0.0f, 1.0f);
            // Reset on every update, so a pawn that the passes below leave alone heads back to
            // full view.
            Pawn->ViewAlphaTarget = 1.0f;
        }

    float YawDrift = 0.0f;
    // Only coverage and yaw drift depend on these two; the distance pass and the alpha step
    // further down run in any case.
    if (Frame.bImportant && Frame.View)
    {
        const FSceneView& View = *Frame.View;
        TArray<FProtectedBox> Protected;
        for (AQuorPawnBase* Pawn : Pawns)
        {
            if (!Pawn || !(Pawn->BattleStateBits & VIEWHIDE_Important) || !_InFrustum(View, *Pawn))
                continue;
            FProtectedBox Box{Pawn, {}, {}};
            if (!ProjectUnitBox(View, Pawn->Location, Pawn->CollisionRadius, Pawn->CollisionHeight,
                                Box.Plain))
                continue;
            Box.Grown = Box.Plain.Scaled(T.ViewLineHideRate0);
            Protected.push_back(Box);
            // The list is capped, and important pawns that come after the cap are not protected.
            if (Protected.size() >= QUOR_UNIT_PAWN_SLOTS)
                break;
        }
        // Needs its own loop after the first one, because a covering pawn may stand before the
        // important pawn in the list.
        if (!Protected.empty())
            for (AQuorPawnBase* Pawn : Pawns)
            {
                if (!Pawn || !(Pawn->BattleStateBits & VIEWHIDE_MayCover) ||
                    (Pawn->BattleStateBits & VIEWHIDE_Excluded) || !_InFrustum(View, *Pawn))
                    continue;
                FVorlScreenBox Box;
                if (!ProjectUnitBox(View, Pawn->Location, Pawn->CollisionRadius, Pawn->CollisionHeight, Box))
                {
                    Pawn->ViewAlphaTarget = 0.0f;
                    continue;
                }
                const FVorlScreenBox Cover = Box.Scaled(T.ViewLineHideRate1);
                float Coverage = 0.0f;
                // A pawn does not cover itself, nor a unit whose box ends nearer to the camera
                // than the cover begins. The largest single share counts, not the sum: 0.3 over
                // one unit and 0.5 over another give 0.5.
                for (const FProtectedBox& Guarded : Protected)
                    if (Guarded.Unit != Pawn && Guarded.Grown.FarZ > Cover.NearZ)
                        Coverage = std::max(Coverage, CoveredFraction(Cover, Guarded.Grown));
                Pawn->ViewAlphaTarget = CoverageAlphaTarget(Coverage);
            }
        // The drift is an amount for this update, not a speed: a real delta of 0.02 gives 218.44.
        if (Frame.bDriftTest && _UnitsLineUp(Protected, Frame.UnitA, Frame.UnitB))
            YawDrift = 10922.0f * RealDelta;
    }

    for (AQuorPawnBase* Pawn : Pawns)
    {
        // A target already at 0.0 is left alone, so the distance pass cannot bring back a pawn
        // that coverage has hidden.
        if (!Pawn || !(Pawn->ViewAlphaTarget > 0.0f))
            continue;
        const uint32 Bits = Pawn->BattleStateBits;
        // Being important outweighs the DistanceHide bit: such a pawn is not faded for standing
        // near the camera.
        if ((Bits & VIEWHIDE_Important) || !(Bits & VIEWHIDE_DistanceHide) || (Bits & VIEWHIDE_Excluded))
            continue;
        Pawn->ViewAlphaTarget =
            CameraDistanceAlphaTarget(Pawn->ViewAlphaTarget, Pawn->Location, Pawn->CollisionRadius,
                                      Pawn->CollisionHeight, Frame.CameraLocation);
    }

    for (AQuorPawnBase* Pawn : Pawns)
    {
        if (!Pawn)
            continue;
        // The alpha moves at a limited speed and stops at the target instead of passing it. From
        // 1.0 towards 0.25, with a rate of 2.0 and a real delta of 0.1, it drops by 0.2 to 0.8.
        // Falling and rising have separate rates.
        float& Alpha = Pawn->AlphaFactors[PAWNALPHA_View];
        const float Target = Pawn->ViewAlphaTarget;
        if (Alpha > Target)
            Alpha = std::max(Target, Alpha - T.ViewLineCharaAlphaMinus * RealDelta);
        else if (Alpha < Target)
            Alpha = std::min(Target, Alpha + T.ViewLineCharaAlphaPlus * RealDelta);
    }
    return YawDrift;
}

void UpdateViewLineHiding(float Delta, bool bImportant)
{
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    if (!Host)
        return;
    FVorlViewLineFrame Frame;
    Frame.Delta = Delta;
    Frame.TimeScale = FVFXVorlManager::GetTimeScale();
    Frame.bImportant = bImportant;
    // Owns the view that Frame.View points into, so it has to live until the other overload has
    // returned.
    std::unique_ptr<FSceneViewFamily> Family;
    FRotator Rotation;
    if (GetPlayerSceneView(Family, Frame.CameraLocation, Rotation) && Family && !Family->Views.empty())
        Frame.View = &Family->Views[0];
    if (AVFXBattleActor* Battle = FVFXVorlManager::GetBattleActor())
        if (const UVFXVorlComponent* Play = Battle->Current; Play && !(Play->StateFlags & 0x400))
        {
            Frame.bDriftTest = true;
            Frame.UnitA = Play->GetUnit(0);
            Frame.UnitB = Play->GetUnit(1);
        }
    const float Drift = UpdateViewLineHiding(std::span<AQuorPawnBase* const>(Host->UnitPawns), Frame);
    // Added to what is already there, so the drift builds up over the updates in which the two
    // units line up.
    if (FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera())
        Camera->State.YawDrift += Drift;
}

bool IsObstacleName(const FString& Name)
{
    return Name.StartsWith(FString(TEXT("OBS_PTN")), ESearchCase::IgnoreCase);
}

void HideObstaclesOnRays(AVFXGlobalActor& Global, UWorld& World, const FVector& Location,
                         const FRotator& Rotation)
{
    const FVorlViewTuning& T = GetVorlViewTuning();
    const FRotationMatrix Axes(Rotation);
    const FVector Forward = Axes.GetAxis(0), Right = Axes.GetAxis(1), Up = Axes.GetAxis(2);
    const float W = float(T.ObsHideWidth);
    // Five parallel rays, one along the view and one shifted by W to each side, above and below,
    // so that an obstacle beside the exact centre is found too.
    const FVector Offsets[] = {FVector(), Right * W, Right * -W, Up * W, Up * -W};
    for (const FVector& Offset : Offsets)
    {
        const FVector Start = Location + Offset;
        const FVector End = Start + Forward * T.ObsHideLength;
        bool bHid = false;
        FVector From = Start;
        for (int32 Trace = 0; Trace < MaxObstacleTraces; ++Trace)
        {
            TArray<FCheckResult> Hits;
            if (!World.MultiLineCheck(Hits, End, From, FVector(), ObstacleTraceFlags, nullptr) ||
                Hits.empty())
                break;
            for (const FCheckResult& Hit : Hits)
                if (Hit.Actor && IsObstacleName(Hit.Actor->GetName()))
                {
                    // Hiding and listing belong together: UpdateObstacleHiding shows again only
                    // what is in this list.
                    Hit.Actor->SetHidden(true);
                    AddUnique(Global.HiddenObstacles, Hit.Actor);
                    bHid = true;
                }
            // On past the last hit, ten units a step further along the ray.
            const FVector Step = Forward * 10.0f;
            From = Hits.back().Location + Step;
            const FVector Left = End - From;
            // The dot product falls to zero or below once the new start has reached or passed End.
            // The second test stops a ray whose step is close to zero on all axes and so would not
            // get past the hit.
            if ((Left | Forward) <= 0.0f ||
                (std::fabs(Step.X) < 0.1f && std::fabs(Step.Y) < 0.1f && std::fabs(Step.Z) < 0.1f))
                break;
        }
        if (T.ObsHideDebugDisp)
            DrawDebugLine(&World, Start, End, bHid ? FColor(255, 0, 0) : FColor(0, 255, 0), false);
    }
}

void UpdateObstacleHiding(AVFXGlobalActor* Global)
{
    if (!Global || !FVFXVorlManager::IsInGame())
        return;
    // A group hide of the battle host locks an obstacle hidden.
    for (AActor* Obstacle : Global->HiddenObstacles)
        if (Obstacle && Obstacle->HideGroup == 0)
            Obstacle->SetHidden(false);
    // Emptied before the new rays, so that the list holds only what they hide. Obstacles still in
    // the way are hidden again within this same call; without a player view they stay shown.
    Global->HiddenObstacles.clear();
    UWorld* World = Global->GetWorld();
    std::unique_ptr<FSceneViewFamily> Family;
    FVector Location;
    FRotator Rotation;
    if (World && GetPlayerSceneView(Family, Location, Rotation))
        HideObstaclesOnRays(*Global, *World, Location, Rotation);
}

void ClearHideRequests(UWorld* World)
{
    if (!World)
        return;
    // Only pawns and skeletal-mesh actors are touched; the flags of other actors stay as they are.
    for (AActor* Actor : World->GetActors())
        if (Actor && _HasHideBits(Actor))
            Actor->ActorFlags &= ~ACTORBATTLE_HideRequested;
}

// On a pawn this reaches attached meshes and weapons as well; on another skeletal-mesh actor it
// sets only the actor's own component.
void SetMeshAlpha(AActor* Actor, float Alpha)
{
    if (AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        Pawn->MeshAlpha = Alpha;
        _ForEachMesh(Pawn, [Alpha](UPrimitiveComponent& Mesh) { Mesh.Opacity = Alpha; });
    }
    else if (ASkeletalMeshActor* SkelActor = Cast<ASkeletalMeshActor>(Actor))
    {
        if (SkelActor->SkeletalMeshComponent)
            SkelActor->SkeletalMeshComponent->Opacity = Alpha;
    }
}

void ApplyActorVisibility(AActor* Actor)
{
    if (!Actor)
        return;
    if (AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        // The factors multiply, so they work independently: a fade of 0.5 and a view alpha of 0.5
        // give 0.25 with the others at 1.0, and one factor of 0.0 makes the pawn fully
        // transparent.
        float Alpha = 1.0f;
        for (float Factor : Pawn->AlphaFactors)
            Alpha *= Factor;
        SetMeshAlpha(Pawn, Alpha);
    }
    else if (Cast<ASkeletalMeshActor>(Actor))
    {
        SetMeshAlpha(Actor, Actor->ActorAlpha);
    }
    // A requested bit holds the wanted state and an applied bit the state last given to the
    // meshes. The meshes are walked for hiding only when the two differ.
    constexpr uint32 HideInGameRequested = 0x400, HideInGameApplied = 0x100;
    constexpr uint32 HideShadowRequested = 0x800, HideShadowApplied = 0x200;
    const uint32 Flags = Actor->ActorFlags;
    const bool bGame = (Flags & HideInGameRequested) != 0,
               bGameChanged = bGame != ((Flags & HideInGameApplied) != 0);
    const bool bShadow = (Flags & HideShadowRequested) != 0,
               bShadowChanged = bShadow != ((Flags & HideShadowApplied) != 0);
    if (bGameChanged || bShadowChanged)
        _ForEachMesh(Actor,
                     [&](UPrimitiveComponent& Mesh)
                     {
                         // Each flag is written only if its own request changed, so a change of
                         // the game flag leaves HiddenShadow as it was.
                         if (bGameChanged)
                             Mesh.HiddenGame = bGame;
                         if (bShadowChanged)
                             Mesh.HiddenShadow = bShadow;
                         // Comes after both flags are set, so that the component is attached again
                         // with its new state.
                         if (Mesh.IsAttached())
                             Mesh.Reattach();
                     });
    // Records the requests as applied, so the next call does no hide work until a request changes.
    // The request bits themselves are kept.
    Actor->ActorFlags = (Flags & ~ACTORBATTLE_HideApplied) | (bGame ? HideInGameApplied : 0u) |
                        (bShadow ? HideShadowApplied : 0u);
}

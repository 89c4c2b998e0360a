// The point track's sources (the 33 modes) and orientation frames.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackPointSupport.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <optional>

namespace
{
// A full turn is 65536 units, so 16384 units are 90 degrees and back. The way back to units
// truncates towards zero: 1 degree gives 182.
constexpr float DegreesPerUnit = 0.0054931640625f;
constexpr float UnitsPerDegree = 182.04445f;
constexpr int32 PlayerUnits = 40; // units below are the player side

FVector _Flat(FVector V)
{
    V.Z = 0.0f;
    return V;
}

FVector _YawDirection(int32 Yaw)
{
    // Only the yaw counts, so the direction is always level: yaw 0 gives (1, 0, 0) and yaw 16384
    // gives (0, 1, 0).
    return FVector(GMath.CosTab(Yaw), GMath.SinTab(Yaw), 0.0f);
}

std::optional<FVector> _YawOf(const AActor* Actor)
{
    // An empty result means there is no fallback direction, and the frame built from it becomes
    // the identity.
    if (!Actor)
        return std::nullopt;
    return _YawDirection(Actor->Rotation.Yaw);
}

FVector _LocationOf(const AActor* Actor)
{
    return Actor ? Actor->Location : FVector();
}

const AQuorPawnBase* _GamePawn(const AActor* Actor)
{
    return Cast<AQuorPawnBase>(const_cast<AActor*>(Actor));
}

FVector _UnionPosition(const AQuorPawnBase* Pawn)
{
    const auto& Get = VorlPointLinks().GetUnionPosition;
    // Two pawns without a union service both answer (0, 0, 1), so the line between them is zero
    // and the orientation types turn to their fallback.
    return Get && Pawn ? Get(Pawn) : FVector(0.0f, 0.0f, 1.0f);
}

FRotator _UnionFacing(const AQuorPawnBase* Pawn)
{
    const auto& Get = VorlPointLinks().GetUnionFacing;
    return Get && Pawn ? Get(Pawn) : FRotator();
}

std::optional<FVector> _UnionFacingOf(const AActor* Actor)
{
    const AQuorPawnBase* Pawn = _GamePawn(Actor);
    // Only a missing game pawn gives no direction; with the facing service empty the yaw is 0 and
    // the answer is (1, 0, 0).
    if (!Pawn)
        return std::nullopt;
    return _YawDirection(_UnionFacing(Pawn).Yaw);
}

bool _IsPlayerUnit(const AActor* Actor)
{
    const AQuorPawnBase* Pawn = _GamePawn(Actor);
    // No actor, or one that is not a game pawn, counts as not on the player side, so callers pick
    // side 1 for it.
    return Pawn && Pawn->UnitIndex < PlayerUnits;
}

// Side 0 the player's, 1 the enemy's; height 1.0 (zero without a host).
FVector _SidePosition(int32 Side)
{
    const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    // Side indexes the host's arrays directly and has to be 0 or 1.
    return Host ? FVector(Host->SideCentre[Side].X, Host->SideCentre[Side].Y, 1.0f) : FVector();
}

// The 16-bit angles of a side and of the centre, as degrees.
float _SideAngle(int32 Side)
{
    const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    return Host ? float(Host->SideYaw[Side]) * DegreesPerUnit : 0.0f;
}

float _CentreAngle()
{
    const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    return Host ? float(Host->BattleYaw) * DegreesPerUnit : 0.0f;
}

FVector _BattleCentre()
{
    const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    return Host ? FVector(Host->BattleCentre.X, Host->BattleCentre.Y, 1.0f) : FVector();
}

FMatrix _RotationFrame(const FRotator& R, const FVector& Origin)
{
    FMatrix M = MakeRotationMatrix(R);
    M.SetOrigin(Origin);
    return M;
}

FMatrix _IdentityAt(const FVector& Origin)
{
    // A new FMatrix is the identity, so only the origin needs to be set.
    FMatrix M;
    M.SetOrigin(Origin);
    return M;
}

int32 _BoneCount(const USkeletalMeshComponent* Mesh)
{
    // The count of 0 without a mesh makes every bone index fail its range test, so a bone is never
    // read through a null mesh.
    return Mesh && Mesh->SkeletalMesh ? int32(Mesh->SkeletalMesh->RefSkeleton.size()) : 0;
}

// The base from a bone's or socket's world matrix.
void _FromMatrix(FVorlPointUpdate& U, const FMatrix& M)
{
    U.E = VorlPointDegrees(M.Rotator());
    // U.O, the equipment length, moves the base back along the matrix's third axis: with that axis
    // pointing up, an origin at z 100 and a length of 30 give 70. It has to be set before this
    // runs.
    U.L = M.GetOrigin() - M.GetAxis(2) * U.O;
}

// The bone step on Mesh, with Pawn as the fallback (modes 26 and 27 lower
// the pawn's place by its collision height).
void _BoneStep(FVorlPointUpdate& U, USkeletalMeshComponent* Mesh, AActor* Pawn)
{
    const UVFXTrackPoint& Track = U.Track;
    // An index found on another skeleton than this mesh's counts as unresolved.
    const int32 Bone = U.Inst.BoneIndex < _BoneCount(Mesh) ? U.Inst.BoneIndex : -1;
    // The sources are tried in order: resolved bone, named socket, then the pawn's own place. If
    // none applies, U keeps the values it came with.
    FMatrix M;
    if (Bone >= 0)
        _FromMatrix(U, Mesh->GetBoneMatrix(Bone));
    else if (Track.UseSocket == 1 && Mesh && Mesh->GetSocketMatrix(Track.BoneName, M))
        _FromMatrix(U, M);
    else if (Pawn)
    {
        U.L = Pawn->Location;
        // Without a bone the base starts at head height. Modes 26 and 27 then go down by the
        // collision height, so a head at 180 with a height of 90 gives 90; other modes go up by
        // the mesh bounds.
        U.L.Z = VorlPointHeadHeight(Pawn);
        U.E = VorlPointDegrees(Pawn->Rotation);
        if (Track.Mode == 26 || Track.Mode == 27)
        {
            float Radius = 0.0f, Height = 0.0f;
            // Pawn is not null here, so the call fills both values and its result need not be
            // tested.
            VorlCollisionSize(Pawn, Radius, Height);
            U.L.Z -= Height;
        }
        else if (Mesh)
            U.L.Z += VorlMeshBoundHeight(Mesh);
    }
}

// The equipment length sum of a slot from tables A and B (B only when asked).
float _EquipLength(const FVorlPlayParam& R, int32 Slot, bool bWithB)
{
    // A slot outside 0 to 3 has length 0, so the base stays at the bone itself.
    if (Slot < 0 || Slot >= 4)
        return 0.0f;
    return R.EquipLengthA[Slot] + (bWithB ? R.EquipLengthB[Slot] : 0.0f);
}

// The unit's formation position: its layout offset turned by its union's
// facing, plus the union's position; facing the way back.
void _FormationBase(FVorlPointUpdate& U, const AQuorPawnBase* Pawn)
{
    // Without a game pawn only the height is set, and the update goes on from there.
    if (!Pawn)
    {
        U.L.Z = 1.0f;
        return;
    }
    const int32 Angle = _UnionFacing(Pawn).Yaw;
    const auto& Rotate = VorlPointLinks().RotateUnitLayoutPosition;
    const FVector Offset = Rotate ? Rotate(Pawn->UnitIndex, Angle) : FVector();
    const FVector Union = _UnionPosition(Pawn);
    // The height comes from the layout offset alone; the union gives only x and y.
    U.L = FVector(Offset.X + Union.X, Offset.Y + Union.Y, Offset.Z);
    // Subtracting 32768 is half a turn: a union facing 16384 (90 degrees) gives -16384, or -90
    // degrees.
    U.E = VorlPointDegrees(FRotator(0, Angle - 32768, 0));
}

// Mode 2: between two points, per axis.
void _BetweenPoints(FVorlPointUpdate& U)
{
    UVFXTrackInstancePoint& Inst = U.Inst;
    const UVFXVorlComponent* Owner = Inst.Owner;
    auto Read = [Owner](const UVFXTrackInstance* Point, FVector& Location, FVector& Euler)
    {
        // The stored pointer is used only while the play still holds that instance. A point that
        // is gone reads as zero place and zero angles, and the blend then runs against those.
        if (Point && Owner && Owner->HasInstance(Point))
        {
            Point->GetLocation(Location);
            Point->GetSecondaryVector(Euler);
        }
    };
    FVector LA, EA, LB, EB;
    Read(Inst.PointAInstance, LA, EA);
    Read(Inst.PointBInstance, LB, EB);
    const FVector A = U.Track.LocationBlendCurve.Evaluate(U.T);
    const FVector B = U.Track.RotationBlendCurve.Evaluate(U.T);
    // Each axis has its own share: with A.X at 0.25, x values of 0 and 100 give 25, while y and z
    // may be at another stage of the way.
    U.L = FVector((1.0f - A.X) * LA.X + A.X * LB.X, (1.0f - A.Y) * LA.Y + A.Y * LB.Y,
                  (1.0f - A.Z) * LA.Z + A.Z * LB.Z);
    const bool bPrevious = (Inst.PointState & VPOINTSTATE_HasPrevRotation) != 0;
    const float Blend[3] = {B.X, B.Y, B.Z};
    const float From[3] = {EA.X, EA.Y, EA.Z};
    const float To[3] = {EB.X, EB.Y, EB.Z};
    float* Prev[3] = {&Inst.PrevRotation.X, &Inst.PrevRotation.Y, &Inst.PrevRotation.Z};
    float Out[3];
    for (int32 I = 0; I < 3; ++I)
        Out[I] = BlendVorlPointAngle(From[I], To[I], Blend[I], bPrevious ? Prev[I] : nullptr);
    U.E = FVector(Out[0], Out[1], Out[2]);
    Inst.PrevRotation = U.E;
    Inst.PointState |= VPOINTSTATE_HasPrevRotation;

    const auto* PointA = Cast<UVFXTrackInstancePoint>(Inst.PointAInstance);
    U.P1 = U.Caster;
    U.P2 = U.Target;
    // P1 is to be the unit the first point belongs to. If that is not the caster, or PointA is no
    // point track, the two change places and frames that run from P1 to P2 turn round.
    if (!PointA || PointA->Actor != U.Caster)
        std::swap(U.P1, U.P2);
}

// Mode 6: the skeletal mesh of a mesh track of this play.
void _MeshTrackBase(FVorlPointUpdate& U)
{
    const UVFXTrackInstance* Point = U.Inst.PointAInstance;
    // A missing point, play or mesh leaves the base as it was and does not end the update; this
    // mode has no pawn to fall back on.
    if (!Point || !U.Inst.Owner || !U.Inst.Owner->HasInstance(Point))
        return;
    const auto* Source = dynamic_cast<const FVorlMeshActorSource*>(Point);
    USkeletalMeshComponent* Mesh = Source ? GetSkeletalComponent(Source->GetVorlMeshActor()) : nullptr;
    if (!Mesh)
        return;
    FMatrix M;
    // The mesh is fetched anew on each update while the index dates from the start, so the index
    // is checked against the present skeleton.
    if (U.Inst.BoneIndex >= 0 && U.Inst.BoneIndex < _BoneCount(Mesh))
        _FromMatrix(U, Mesh->GetBoneMatrix(U.Inst.BoneIndex));
    else if (U.Track.UseSocket == 1 && Mesh->GetSocketMatrix(U.Track.BoneName, M))
        _FromMatrix(U, M);
}
} // namespace

FVector VorlPointDegrees(const FRotator& R)
{
    // Angles travel as (roll, pitch, yaw) in x, y, z, while FRotator's constructor takes pitch,
    // yaw, roll. VorlPointRotator has to undo exactly this order.
    return FVector(float(R.Roll) * DegreesPerUnit, float(R.Pitch) * DegreesPerUnit,
                   float(R.Yaw) * DegreesPerUnit);
}

FRotator VorlPointRotator(const FVector& Degrees)
{
    return FRotator(int32(Degrees.Y * UnitsPerDegree), int32(Degrees.Z * UnitsPerDegree),
                    int32(Degrees.X * UnitsPerDegree));
}

FMatrix VorlPointRotationFrame(const FVector& Degrees, const FVector& Origin)
{
    FMatrix M;
    MakeAxisOrderRotationMatrix(M, 0, Degrees);
    M.SetOrigin(Origin);
    return M;
}

float VorlMeshBoundHeight(const USkeletalMeshComponent* Mesh)
{
    // The value is the bounds radius of the mesh asset, so a scale on the component has no part in
    // it.
    return Mesh && Mesh->SkeletalMesh ? Mesh->SkeletalMesh->BoundsRadius : 0.0f;
}

bool VorlCollisionSize(const AActor* Actor, float& OutRadius, float& OutHeight)
{
    // False is kept for a missing actor, and the outputs are then untouched. An actor that is
    // neither a game pawn nor has a cylinder still succeeds, with both sizes 0.
    if (!Actor)
        return false;
    if (const AQuorPawnBase* Pawn = _GamePawn(Actor))
    {
        OutRadius = Pawn->CollisionRadius;
        OutHeight = Pawn->GetPawnCollisionHeight();
    }
    else if (const auto* Cylinder = Cast<UCylinderComponent>(Actor->CollisionComponent))
    {
        OutRadius = Cylinder->CollisionRadius;
        OutHeight = Cylinder->CollisionHeight;
    }
    else
        OutRadius = OutHeight = 0.0f;
    return true;
}

float VorlPointHeadHeight(AActor* Actor)
{
    const auto& Get = VorlPointLinks().GetPawnHeadHeight;
    // With the service empty a missing actor gives height 0.
    return Get ? Get(Actor) : _LocationOf(Actor).Z;
}

bool ComputeVorlPointBase(FVorlPointUpdate& U)
{
    const UVFXTrackPoint& Track = U.Track;
    const int32 Mode = Track.Mode;
    const FVorlPlayParam& Request = U.Inst.Owner->GetPlayParam();
    AActor* Caster = U.Caster;
    AActor* Target = U.Target;
    // Modes about the target swap these two further down, so that P1 is the unit the base belongs
    // to and the frames are seen from it.
    U.P1 = Caster;
    U.P2 = Target;
    switch (Mode)
    {
        case 0:
        case 26:
            _BoneStep(U, GetSkeletalComponent(U.Inst.Actor), U.Inst.Actor);
            break;
        case 1:
        case 27:
            // A missing target ends the update here, whereas modes 0 and 26 go on without their
            // caster.
            if (!U.Inst.Actor)
                return false;
            _BoneStep(U, GetSkeletalComponent(U.Inst.Actor), U.Inst.Actor);
            break;
        case 2:
            _BetweenPoints(U);
            break;
        case 3:
            U.L = U.Inst.Owner->Translation;
            U.E = VorlPointDegrees(U.Inst.Owner->Rotation);
            break;
        case 4:
        case 5:
        {
            const AQuorPawnBase* Pawn = _GamePawn(Mode == 4 ? Caster : Target);
            if (!Pawn)
            {
                // Without a game pawn the point rests at the world origin at height 1.0 with no
                // rotation, and the update continues.
                U.L = FVector(0.0f, 0.0f, 1.0f);
                break;
            }
            U.L = _UnionPosition(Pawn);
            U.E = VorlPointDegrees(_UnionFacing(Pawn));
            break;
        }
        case 6:
            _MeshTrackBase(U);
            break;
        case 7:
        {
            USkeletalMeshComponent* Mesh = GetSkeletalComponent(U.Inst.Actor);
            // Mode 7 accepts only the bone found at the start; there is no socket or pawn
            // fallback.
            if (U.Inst.BoneIndex >= 0 && U.Inst.BoneIndex < _BoneCount(Mesh))
                _FromMatrix(U, Mesh->GetBoneMatrix(U.Inst.BoneIndex));
            break;
        }
        case 8:
        case 9:
        {
            if (!U.Inst.Actor)
                return false;
            const int32 Slot = Request.CasterEquipSlot;
            // The length has to be stored before the bone step, which subtracts it. Mode 9 counts
            // tables A and B, mode 8 only A.
            U.O = _EquipLength(Request, Slot, Mode == 9);
            _BoneStep(U, GetUnitMesh(U.Inst.Actor, Slot, Request), U.Inst.Actor);
            break;
        }
        case 32:
            _BoneStep(U, GetUnitMesh(U.Inst.Actor, Request.CasterEquipSlot, Request), U.Inst.Actor);
            break;
        case 28:
            _FormationBase(U, _GamePawn(Caster));
            break;
        case 29:
            U.L = _BattleCentre();
            // Without a battle host the centre is the zero vector, so the height is set again to
            // hold at 1.0 in either case.
            U.L.Z = 1.0f;
            U.E = FVector(0.0f, _CentreAngle(), 0.0f);
            break;
        case 30:
        case 31:
        {
            // A missing caster counts as side 1. Mode 30 then takes that side and mode 31 the
            // opposite one, side 0.
            const int32 Own = Caster && _IsPlayerUnit(Caster) ? 0 : 1;
            const int32 Side = Mode == 30 ? Own : 1 - Own;
            U.L = _SidePosition(Side);
            U.L.Z = 1.0f;
            U.E = Mode == 30 ? FVector(0.0f, _SideAngle(Side), 0.0f) : FVector();
            break;
        }
        default:
        {
            if (Mode < 10 || Mode > 25)
                break;
            // 10-17 the caster's, 18-25 the target's equipment slots.
            const bool bTarget = Mode >= 18;
            AActor* Unit = bTarget ? Target : Caster;
            // The slot modes need a game pawn and end the update without one.
            if (!_GamePawn(Unit))
                return false;
            // Two modes share a slot, the odd one adding table B: mode 12 is the caster's slot 1
            // with A only, and mode 21 is (21 - 18) / 2 = slot 1 of the target with A and B.
            const int32 Slot = (Mode - (bTarget ? 18 : 10)) / 2;
            U.O = _EquipLength(Request, Slot, (Mode & 1) != 0);
            if (bTarget)
                std::swap(U.P1, U.P2);
            // The target's modes reach this with P1 already the target, so orientation type 2
            // points from the target to the caster.
            _BoneStep(U, GetUnitMesh(Unit, Slot, Request), Unit);
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Orientation frames

bool MakeVorlPointDirFrame(const FVector& Direction, const FVector& Origin, FMatrix& Out)
{
    // Written as a negated greater-than so that a direction holding NaN is refused too. The limit
    // is on the squared length, so anything up to 0.0001 long is degenerate.
    if (!((Direction | Direction) > 1e-8f))
        return false;
    FMatrix Frame;
    MakeMatrixFromDirection(Direction, Frame);
    Frame.SetOrigin(Origin);
    Out = Frame;
    return true;
}

FMatrix MakeVorlPointViewFrame(const FSceneView& View, int32 DirType, const FVector& Origin)
{
    FMatrix Out;
    const FVector Unit(1.0f, 1.0f, 1.0f);
    if (DirType == 9)
        MakeUprightFacingMatrix(Out, View, Origin, FVector(), Unit, false);
    else
        MakeCameraFacingMatrix(Out, View, Origin, FVector(), Unit, false);
    return Out;
}

float BlendVorlPointAngle(float A, float B, float Blend, const float* Previous)
{
    auto Wrap = [](float V)
    {
        // Brings any angle into -180 to 180: 350 becomes -10 and -190 becomes 170.
        V = appFmod(V, 360.0f);
        if (V > 180.0f)
            V -= 360.0f;
        else if (V < -180.0f)
            V += 360.0f;
        return V;
    };
    const float From = Wrap(A);
    // D is the shorter turn. From 170 to -170 the raw difference is -340, which wraps to 20, so a
    // blend of 0.5 gives 180 and not 0.
    const float D = Wrap(Wrap(B) - From);
    float O = From + Blend * D;
    if (Previous)
    {
        // The same blend taken the long way round. In the example above D is 20, the long way is
        // -340 and the half-way result is 0.
        const float O2 = From + Blend * (D >= 0.0f ? D - 360.0f : D + 360.0f);
        const float P = Wrap(*Previous);
        // Whichever result lies nearer the previous one wins, so the angle does not jump when the
        // shorter side changes. After 175 the example keeps 180; after -10 it takes 0. A tie keeps
        // the shorter way.
        if (std::fabs(Wrap(O2 - P)) < std::fabs(Wrap(O - P)))
            O = O2;
    }
    return Wrap(O);
}

FMatrix ComputeVorlPointFrame(const FVorlPointUpdate& U, int32 Type, int32 FromKind, int32 ToKind, bool bFlat,
                              const FSceneView* View)
{
    const UVFXTrackPoint& Track = U.Track;
    const UVFXTrackInstancePoint& Inst = U.Inst;
    const FVector& L = U.L;
    const AActor* P1 = U.P1;
    const AActor* P2 = U.P2;
    // The frame along D, else along the fallback, else the identity at the origin.
    auto Along = [&L](const FVector& D, const std::optional<FVector>& Fallback)
    {
        FMatrix Out;
        // An identity result also has its origin at zero, so the offset is then laid out from the
        // world origin and not from the base.
        if (MakeVorlPointDirFrame(D, L, Out) || (Fallback && MakeVorlPointDirFrame(*Fallback, L, Out)))
            return Out;
        return FMatrix();
    };
    const AQuorPawnBase* G1 = _GamePawn(P1);
    const AQuorPawnBase* G2 = _GamePawn(P2);
    // Counted from P1, so after a swap the own side is that of the target.
    const int32 OwnSide = _IsPlayerUnit(P1) ? 0 : 1;
    switch (Type)
    {
        case 0:
            return VorlPointRotationFrame(U.E, L);
        case 1:
            return _IdentityAt(L);
        case 2:
            // If either unit is missing, the zero direction sends this straight to P1's facing.
            return P1 && P2 ? Along(_Flat(P2->Location - P1->Location), _YawOf(P1))
                            : Along(FVector(), _YawOf(P1));
        case 3:
        {
            if (!Inst.AimInstance)
                return FMatrix();
            FVector Aim;
            Inst.AimInstance->GetLocation(Aim);
            FVector D = Aim - L;
            // Without KeepAimHeight the point turns only about the vertical and does not tilt
            // towards a higher or lower aim.
            if (!Track.KeepAimHeight)
                D = _Flat(D);
            FMatrix AimFrame;
            // Tested before the blend is read, so an aim point on the base itself gives the
            // identity even at blend 0.
            if (!MakeVorlPointDirFrame(D, L, AimFrame))
                return FMatrix();
            const float Blend = Track.AimBlendCurve.Evaluate(U.T);
            const FMatrix Base = VorlPointRotationFrame(U.E, L);
            if (Blend <= 0.0f)
                return Base;
            if (Blend >= 1.0f)
                return AimFrame;
            // The ends are returned above without a slerp. Quaternions carry the rotation only, so
            // the origin has to be set again afterwards.
            FMatrix Out = SlerpQuat(FQuat(Base), FQuat(AimFrame), Blend).ToMatrix();
            Out.SetOrigin(L);
            return Out;
        }
        case 4:
            return P1 ? _RotationFrame(P1->Rotation, L) : FMatrix();
        case 5:
            return P2 ? _RotationFrame(P2->Rotation, L) : FMatrix();
        case 6:
        case 9:
            // With no scene view available, types 6 and 9 give the identity.
            return View ? MakeVorlPointViewFrame(*View, Type, L) : FMatrix();
        case 7:
        {
            // The direction runs from the last update's final place to the present base, so it
            // needs one completed update before it. There is no fallback facing for a point that
            // stands still.
            if (!(Inst.PointState & VPOINTSTATE_HasPrevLocation))
                return FMatrix();
            FVector D = L - Inst.PrevLocation;
            if (!Track.KeepAimHeight)
                D = _Flat(D);
            return Along(D, std::nullopt);
        }
        case 8:
            return P1 && P2 ? Along(_Flat(P1->Location - P2->Location), _YawOf(P2))
                            : Along(FVector(), _YawOf(P2));
        case 10:
        case 11:
        {
            const AActor* From = Type == 10 ? P1 : P2;
            const AActor* To = Type == 10 ? P2 : P1;
            FVector D;
            // The union positions count only if both units are game pawns. Otherwise the actors'
            // places are used and always flattened; KeepLineHeight has no say there.
            if (G1 && G2)
            {
                D = _UnionPosition(_GamePawn(To)) - _UnionPosition(_GamePawn(From));
                if (!Track.KeepLineHeight)
                    D = _Flat(D);
            }
            else if (P1 && P2)
                D = _Flat(To->Location - From->Location);
            const std::optional<FVector> Fallback =
                Type == 10 ? _UnionFacingOf(P1) : (P2 ? _UnionFacingOf(P2) : _YawOf(P1));
            return Along(D, Fallback);
        }
        case 12:
        {
            // Runs from P1's own place to the union of P2, or to P2's own place if it is not a
            // game pawn.
            const FVector To = G2 ? _UnionPosition(G2) : _LocationOf(P2);
            return Along(P2 ? _Flat(To - _LocationOf(P1)) : FVector(), _YawOf(P1));
        }
        case 13:
            return Along(_Flat(_SidePosition(1 - OwnSide) - _LocationOf(P1)), _YawOf(P1));
        case 14:
            return Along(_Flat(_BattleCentre() - _LocationOf(P1)), _YawOf(P1));
        case 15:
            // Both ends come from the battle host; without one the line is zero and P1's yaw
            // decides.
            return Along(_Flat(_SidePosition(1 - OwnSide) - _SidePosition(OwnSide)), _YawOf(P1));
        case 16:
        {
            auto Position = [&](int32 Kind)
            {
                switch (Kind)
                {
                    case 0:
                    case 1:
                    {
                        AActor* Pawn = const_cast<AActor*>(Kind == 0 ? P1 : P2);
                        FVector V = _LocationOf(Pawn);
                        // Units are measured at head height, so a line between two of them tilts
                        // with their sizes unless bFlat removes it.
                        if (Pawn)
                            V.Z = VorlPointHeadHeight(Pawn);
                        return V;
                    }
                    case 2:
                        return _UnionPosition(G1);
                    case 3:
                        return _UnionPosition(G2);
                    case 4:
                    case 5:
                        // Kinds 4 and 5 are the sides that P1 and P2 stand on, not a fixed player
                        // or enemy side.
                        return _SidePosition(_IsPlayerUnit(Kind == 4 ? P1 : P2) ? 0 : 1);
                    case 6:
                        return _BattleCentre();
                    default:
                        return FVector();
                }
            };
            // The direction leads from FromKind to ToKind: kinds 0 and 1 run from P1's head to
            // P2's. Equal kinds always give zero and so the fallback.
            FVector D = Position(ToKind) - Position(FromKind);
            if (bFlat)
                D = _Flat(D);
            // The fallback follows the starting end, so a line that collapses faces the way its
            // starting unit or union does. A FromKind above 6 has none and gives the identity.
            std::optional<FVector> Fallback;
            switch (FromKind)
            {
                case 1:
                case 5:
                    Fallback = _YawOf(P2);
                    break;
                case 2:
                    Fallback = _UnionFacingOf(P1);
                    break;
                case 3:
                    Fallback = _UnionFacingOf(P2);
                    break;
                case 0:
                case 4:
                case 6:
                    Fallback = _YawOf(P1);
                    break;
                default:
                    break;
            }
            return Along(D, Fallback);
        }
        default:
            return FMatrix();
    }
}

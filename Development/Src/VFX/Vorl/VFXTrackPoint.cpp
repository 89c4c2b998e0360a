/*
 * Turns a track's curves and a play's units into one transform per update, kept in the instance
 * for other tracks to follow. ResetInstance looks up the actor and the linked points,
 * OnInstanceStart resolves the bone from them and sizes the path history, and OnInstanceStop frees
 * that history. An update builds the offset, gets the base from ComputeVorlPointBase, adjusts both
 * by sizes and ground, combines them with the frames of ComputeVorlPointFrame and last swaps in a
 * delayed sample. Preset rotations are shared by the whole process, so a reader depends on which
 * points updated before it.
 */
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackPointSupport.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/SceneView.h"

#include <array>

IMPLEMENT_CLASS(UVFXTrackPoint)
IMPLEMENT_CLASS(UVFXTrackInstancePoint)

namespace
{
// Process-wide, zero at start, never cleared.
std::array<FRotator, VPOINT_PresetSlots> GPointPresets;

bool _IsPresetSlot(int32 Slot)
{
    return Slot >= 1 && Slot < VPOINT_PresetSlots;
}

// A spin curve the engine marks constant is read once at the start.
bool _IsConstantSpin(const FRawDistributionVector& Curve)
{
    // A curve without a distribution counts as not constant and is evaluated on every update
    // instead.
    return Curve.Distribution && Curve.Distribution->IsA<UDistributionVectorUniform>();
}

float _CurveTime(const UVFXTrackInstance* Inst, const UVFXTrack* Track)
{
    // Curves are timed from the track's own start: at LocalTime 2.5 with StartTime 1.0 they are
    // read at 1.5.
    return Inst->LocalTime - Track->StartTime;
}

// The character row's height of a game pawn; 0 or less when it has none.
int32 _CharacterHeight(const AActor* Actor)
{
    const auto* Pawn = Cast<AQuorPawnBase>(const_cast<AActor*>(Actor));
    if (!Pawn || Pawn->CharacterId < 0)
        return -1;
    // The cell is narrowed to 16 bits, so a value above 32767 comes out negative and, like the -1
    // default, switches the height scaling off in UpdateInstance.
    return int16(VorlSheet_Read(TEXT("unit_characters"), Pawn->CharacterId, TEXT("cylinder_height"), -1));
}

// The index of Name on the actor's skeleton, -1 when none.
int32 _BoneOf(AActor* Actor, FName Name)
{
    const USkeletalMeshComponent* Mesh = GetSkeletalComponent(Actor);
    return Mesh ? Mesh->MatchRefBone(Name) : -1;
}

// Offset x and z from the units' collision sizes and the equipment lengths;
// false when a size it needs has no unit.
bool _AddCollisionOffsets(const UVFXTrackPoint& Track, const FVorlPointUpdate& U, FVector& A)
{
    const FVorlPlayParam& Request = U.Inst.Owner->GetPlayParam();
    float CasterRadius = 0.0f, CasterHeight = 0.0f, TargetRadius = 0.0f, TargetHeight = 0.0f;
    // Sizes are fetched only once a curve above 0 asks for them, so a missing unit ends the update
    // only when its size is really used.
    auto CasterSize = [&] { return VorlCollisionSize(U.Caster, CasterRadius, CasterHeight); };
    auto TargetSize = [&] { return VorlCollisionSize(U.Target, TargetRadius, TargetHeight); };

    float H1 = 0.0f;
    // P1 and P2 only gate the terms; the sizes come from U.Caster and U.Target, which stay as they
    // are when a mode swaps P1 and P2.
    if (U.P1)
    {
        const float V = Track.CasterHeightCurve.Evaluate(U.T);
        if (V > 0.0f)
        {
            if (!CasterSize())
                return false;
            H1 = 2.0f * CasterHeight * V;
        }
    }
    float H = H1;
    if (U.P2)
    {
        const float W = Track.TargetHeightCurve.Evaluate(U.T);
        if (W > 0.0f)
        {
            if (!TargetSize())
                return false;
            H = 2.0f * TargetHeight * W;
            // With both curves active the two heights are averaged, not added: a caster height of
            // 50 at curve 1.0 gives 100, a target height of 80 at 0.5 gives 80, and the offset
            // rises by 90.
            if (H1 > 0.0f)
                H = (H + H1) * 0.5f;
        }
    }
    A.Z += H;
    if (U.P1)
    {
        const float V = Track.CasterRadiusCurve.Evaluate(U.T);
        if (V > 0.0f)
        {
            // A already holds the height term when this returns false; the caller drops A in that
            // case.
            if (!CasterSize())
                return false;
            A.X += CasterRadius * V;
        }
    }
    if (U.P2)
    {
        const float V = Track.TargetRadiusCurve.Evaluate(U.T);
        if (V > 0.0f)
        {
            if (!TargetSize())
                return false;
            A.X += TargetRadius * V;
        }
    }
    // The equipment terms need no unit, since the lengths come with the play's request. They read
    // entry 1 of the tables whatever slot the mode uses.
    const float CasterEquip = Track.CasterEquipCurve.Evaluate(U.T);
    if (CasterEquip > 0.0f)
        A.X += (Request.EquipLengthA[1] + Request.EquipLengthB[1]) * CasterEquip;
    const float TargetEquip = Track.TargetEquipCurve.Evaluate(U.T);
    if (TargetEquip > 0.0f)
        A.X += (Request.EquipLengthC[1] + Request.EquipLengthD[1]) * TargetEquip;
    return true;
}

// The reference of the ground blend; false ends the update, bBlend false skips the blend.
bool _GroundReference(const UVFXTrackPoint& Track, const FVorlPointUpdate& U, FVector& R, bool& bBlend)
{
    const FVector& L = U.L;
    bBlend = true;
    switch (Track.GroundMode)
    {
        case 0:
            // Without a game pawn as caster the whole update ends here, not just the blend.
            if (!Cast<AQuorPawnBase>(U.Caster))
                return false;
            R = FVector(L.X, L.Y, 1.0f);
            return true;
        case 1:
        {
            const auto& Find = VorlPointLinks().FindGroundBelow;
            FVector Ground;
            // When no ground is found the base keeps its height and the update goes on without the
            // blend.
            bBlend = Find && Find(Ground, L, nullptr, 0.0f, 0.0f);
            R = FVector(L.X, L.Y, Ground.Z);
            return true;
        }
        case 2:
        case 3:
        {
            AActor* Unit = Track.GroundMode == 2 ? U.Caster : U.Target;
            if (Cast<AQuorPawnBase>(Unit))
                R = FVector(L.X, L.Y, 1.0f);
            else if (auto* Skeletal = Cast<ASkeletalMeshActor>(Unit))
                R = FVector(L.X, L.Y, L.Z + VorlMeshBoundHeight(GetSkeletalComponent(Skeletal)));
            else
                R = FVector();
            return true;
        }
        default:
            // The zero vector as reference makes the blend pull x and y towards the world origin
            // as well as z.
            R = FVector();
            return true;
    }
}

// Only these two orientation types read the scene view, so UpdateInstance fetches one for them
// alone.
bool _NeedsView(int32 Type)
{
    return Type == 6 || Type == 9;
}

// The sample nearest Target going back from the newest, stopping at the
// first that is farther; -1 when all are empty.
int32 _NearestSample(const TArray<FVorlPointSample>& History, float Target)
{
    // Times fall from front to back, so the distance to Target shrinks and then grows. With
    // samples at 1.00, 0.98, 0.96 and 0.94 and a target of 0.965 the distances are 0.035, 0.015,
    // 0.005 and 0.025: the loop stops at the fourth and returns index 2.
    int32 Best = -1;
    float BestDistance = 0.0f;
    for (size_t I = 0; I < History.size(); ++I)
    {
        if (History[I].Time == -1.0f)
            continue;
        const float Distance = std::fabs(History[I].Time - Target);
        // An equal distance also stops the search, so of two equally near samples the newer one is
        // kept.
        if (Best >= 0 && !(Distance < BestDistance))
            break;
        Best = int32(I);
        BestDistance = Distance;
    }
    return Best;
}
} // namespace

FVorlPointLinks& VorlPointLinks()
{
    // The ground and head height are the timeline's own pawn services; tests
    // may put fixed answers in their place.
    static FVorlPointLinks Links = []
    {
        // The table is filled once, on first use, and handed out by reference, so a function
        // assigned later is seen by every following update. The union and layout entries start
        // empty.
        FVorlPointLinks L;
        L.FindGroundBelow = &FindGroundBelow;
        L.GetPawnHeadHeight = &GetPawnHeadHeight;
        return L;
    }();
    return Links;
}

FRotator GetVorlPointPreset(int32 Slot)
{
    return _IsPresetSlot(Slot) ? GPointPresets[size_t(Slot)] : FRotator();
}

void UVFXTrackPoint::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackPoint, Mode, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, UseSocket, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, ScaleRole, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, AddBattleOffset, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PresetWrite, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PresetRead, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, OffsetMode, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, OffsetRotationOrder, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, DirType, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, DirFromKind, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, DirToKind, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, DirType2, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, DirFromKind2, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, DirToKind2, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PostRotationOrder, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, GroundMode, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, KeepAimHeight, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, KeepLineHeight, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PointA, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PointB, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, SkeletalPoint, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, BoneName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, LocationBlendCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, RotationBlendCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PointFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, OffsetCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, OffsetRotationCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, OffsetSpinCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PostRotationCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, PostSpinCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, CasterRadiusCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, TargetRadiusCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, CasterHeightCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, TargetHeightCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, CasterEquipCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, TargetEquipCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, GroundBlendCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, HistoryLength, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, HistoryDelayCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, AimPoint, CPF_Edit);
    VDK_PROPERTY(UVFXTrackPoint, AimBlendCurve, CPF_Edit);
}

// OffsetMatrix, ResultMatrix and History are left out here; they are plain native members.
void UVFXTrackInstancePoint::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstancePoint, PointAInstance, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, PointBInstance, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, PrevLocation, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, PrevRotation, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, Spin, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, PostSpin, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, PointState, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, Actor, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, SpinAccum, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, PostSpinAccum, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, BoneIndex, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstancePoint, AimInstance, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackPoint::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstancePoint>(this, Outer);
}

void UVFXTrackPoint::RenameReferences(const FName& OldName, const FName& NewName)
{
    // The two tests are independent, so a track that names the same point twice has both names
    // changed.
    if (PointA == OldName)
        PointA = NewName;
    if (PointB == OldName)
        PointB = NewName;
}

void UVFXTrackPoint::ResetInstance(UVFXTrackInstance* Instance)
{
    // Must run before OnInstanceStart, which reads the Actor and PointAInstance set here to find
    // the bone. Spin and the history are left alone, as the start sets those.
    auto* Inst = Cast<UVFXTrackInstancePoint>(Instance);
    if (!Inst)
        return;
    Inst->Location = FVector();
    Inst->Rotation = FRotator();
    Inst->SecondaryVector = FVector();
    Inst->Actor = nullptr;
    Inst->SpinAccum = Inst->PostSpinAccum = FVector();
    Inst->PointState = 0;
    Inst->BoneIndex = -1;
    UVFXVorlComponent* Owner = Inst->Owner;
    if (!Owner)
        return;
    // The aim point is looked up in every mode, because orientation type 3 can be combined with
    // any base.
    Inst->AimInstance = Owner->FindPointInstance(AimPoint);
    switch (Mode)
    {
        case 1:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
        case 25:
        case 27:
            Inst->Actor = Owner->GetUnit(1);
            break;
        case 2:
        {
            Inst->PointAInstance = Owner->FindPointInstance(PointA);
            Inst->PointBInstance = Owner->FindPointInstance(PointB);
            // The actor is copied from the first point as it stands now, so that point has to be
            // reset earlier for its unit to be passed on.
            if (const auto* First = Cast<UVFXTrackInstancePoint>(Inst->PointAInstance))
                Inst->Actor = First->Actor;
            break;
        }
        case 6:
            Inst->PointAInstance = Owner->FindPointInstance(SkeletalPoint);
            break;
        case 0:
        case 26:
        case 32:
            Inst->Actor = Owner->GetUnit(0);
            break;
        default:
            // Modes 3 to 5 and 28 to 31 fall through with no actor; their base comes from the
            // play, the unions or the battle host.
            if (Mode >= 7 && Mode <= 17)
                Inst->Actor = Owner->GetUnit(0);
            break;
    }
}

void UVFXTrackPoint::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstancePoint>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    const float T = _CurveTime(Inst, this);
    // A constant spin is fixed here and UpdateInstance leaves it alone; any other spin curve is
    // evaluated again on each update.
    if (_IsConstantSpin(OffsetSpinCurve))
        Inst->Spin = OffsetSpinCurve.Evaluate(T);
    if (_IsConstantSpin(PostSpinCurve))
        Inst->PostSpin = PostSpinCurve.Evaluate(T);
    // With both bits cleared, orientation type 7 has no movement to follow and mode 2 has no
    // earlier angle to stay near on the first update.
    Inst->PointState &= ~(VPOINTSTATE_HasPrevLocation | VPOINTSTATE_HasPrevRotation);
    // The rotation offset lives on the battle host, so this start also clears it for other points
    // that add it.
    if (AddBattleOffset)
        if (AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
            Host->PointRotationOffset = FVector();

    // Mode 7 takes the bone name from the play's request and ignores the track's own BoneName.
    if (Mode == 7)
        Inst->BoneIndex = _BoneOf(Inst->Actor, Inst->Owner->GetPlayParam().BoneName);
    else if (!BoneName.IsNone())
    {
        if (Inst->Actor)
        {
            // With UseSocket 1 the index stays -1, which is what sends the base step on to the
            // socket of that name.
            if (UseSocket != 1)
                Inst->BoneIndex = _BoneOf(Inst->Actor, BoneName);
        }
        else if (Mode == 6 && Inst->PointAInstance && Inst->Owner->HasInstance(Inst->PointAInstance))
        {
            // The mesh actor is reached through an interface beside the instance class, so the
            // cast yields null for a point that is not a mesh track.
            const auto* Source = dynamic_cast<const FVorlMeshActorSource*>(Inst->PointAInstance);
            if (Source)
                Inst->BoneIndex = _BoneOf(Source->GetVorlMeshActor(), BoneName);
        }
    }

    Inst->History.clear();
    // The buffer gets its full size now, filled with empty samples, and keeps it: a HistoryLength
    // of 30 gives 60 entries, about one second at one sample per 1/60 second.
    if (HistoryLength > 0)
        Inst->History.assign(size_t(HistoryLength) * 2, FVorlPointSample());
}

void UVFXTrackPoint::OnInstanceStop(UVFXTrackInstance* Instance)
{
    // Swapping with an empty array gives the memory back, which clear() alone need not do.
    if (auto* Inst = Cast<UVFXTrackInstancePoint>(Instance))
        TArray<FVorlPointSample>().swap(Inst->History);
}

void UVFXTrackPoint::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstancePoint>(Instance);
    if (!Inst || !Inst->Owner)
        return;
    UVFXVorlComponent* Owner = Inst->Owner;
    FVorlPointUpdate U{*this, *Inst};
    U.T = _CurveTime(Inst, this);
    U.Caster = Owner->GetUnit(0);
    U.Target = Owner->GetUnit(1);
    // Spin is in degrees per frame at 30 frames a second. A spin of 3 over a step of 1/60 second
    // is half a frame and adds 1.5 degrees, so the speed does not depend on the frame rate.
    const float Frames = DeltaSeconds * 30.0f;

    // Offset translation A and rotation B.
    FVector A = OffsetCurve.Evaluate(U.T);
    FVector B = OffsetRotationCurve.Evaluate(U.T);
    if (!_IsConstantSpin(OffsetSpinCurve))
        Inst->Spin = OffsetSpinCurve.Evaluate(U.T);
    Inst->SpinAccum += Inst->Spin * Frames;
    B += Inst->SpinAccum;
    if (ScaleRole != VPOINT_NoScaleRole)
    {
        // A height of 0 would scale by infinity: only real heights scale.
        const int32 Height = _CharacterHeight(Owner->GetUnit(ScaleRole));
        // A height of 600 leaves the offset as authored, 300 doubles it and 1200 halves it. The
        // battle, collision and equipment offsets are added later and are not scaled.
        if (Height > 0)
            A *= 600.0f / float(Height);
    }
    if (AddBattleOffset)
        if (const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle())
        {
            A.X += Host->PointOffsetX;
            B += Host->PointRotationOffset;
        }
    // A point that updates after the writer gets this frame's rotation, one that updates before it
    // gets the previous value.
    if (_IsPresetSlot(PresetRead))
        B += VorlPointDegrees(GPointPresets[PresetRead]);

    // The old place has to be saved before the reset below. An update that ends early then leaves
    // place and rotation at zero, while ResultMatrix keeps its last value.
    Inst->PrevLocation = Inst->Location;
    Inst->Location = FVector();
    Inst->SecondaryVector = FVector();
    Inst->Rotation = FRotator();

    // The base has to come first: it fills U.L and settles P1 and P2, which the size offsets and
    // the frames read.
    if (!ComputeVorlPointBase(U) || !_AddCollisionOffsets(*this, U, A))
        return;

    const float Ground = GroundBlendCurve.Evaluate(U.T);
    if (Ground > 0.0f)
    {
        FVector R;
        bool bBlend = true;
        if (!_GroundReference(*this, U, R, bBlend))
            return;
        // The curve is the share of the way to the reference: from z 101 to a reference at 1.0, a
        // value of 0.25 gives 76 and 1.0 gives 1.0.
        if (bBlend)
            U.L += (R - U.L) * Ground;
    }
    // Comes after the blend, so the flag decides the height whatever the blend produced.
    if (PointFlags & VPOINT_GroundLevel)
        U.L.Z = 1.0f;

    FMatrix Rb;
    MakeAxisOrderRotationMatrix(Rb, OffsetRotationOrder, B);
    Inst->OffsetMatrix = Rb;
    // In mode 1 the translation is turned by B, so a spinning offset makes the point circle its
    // base; otherwise B turns the point in place.
    Inst->OffsetMatrix.SetOrigin(OffsetMode == 1 ? Rb.TransformNormal(A) : A);

    FVector C = PostRotationCurve.Evaluate(U.T);
    if (!_IsConstantSpin(PostSpinCurve))
        Inst->PostSpin = PostSpinCurve.Evaluate(U.T);
    Inst->PostSpinAccum += Inst->PostSpin * Frames;
    C += Inst->PostSpinAccum;
    FMatrix Rc;
    MakeAxisOrderRotationMatrix(Rc, PostRotationOrder, C);

    // Equal types skip the second frame even when their from and to kinds differ, unless the flag
    // forces it.
    const bool bSecond = DirType2 != DirType || (PointFlags & VPOINT_AlwaysDir2);
    // View points into Family's array, so Family has to stay alive until both frames are computed.
    std::unique_ptr<FSceneViewFamily> Family;
    const FSceneView* View = nullptr;
    if (_NeedsView(DirType) || (bSecond && _NeedsView(DirType2)))
    {
        FVector ViewLocation;
        FRotator ViewRotation;
        if (GetPlayerSceneView(Family, ViewLocation, ViewRotation) && Family && !Family->Views.empty())
            View = &Family->Views[0];
    }
    const FMatrix F1 =
        ComputeVorlPointFrame(U, DirType, DirFromKind, DirToKind, (PointFlags & VPOINT_FlatDir) != 0, View);
    // Frames that face the view take the offset's x mirrored. The change has to fall between
    // building OffsetMatrix and the product below.
    if (_NeedsView(DirType))
        Inst->OffsetMatrix.M[3][0] = -Inst->OffsetMatrix.M[3][0];
    // Vectors are rows, so the leftmost factor acts first: the post rotation turns the point about
    // its own place, then the offset and the frame apply. The place is therefore the offset
    // carried by F1.
    Inst->ResultMatrix = Rc * Inst->OffsetMatrix * F1;
    Inst->Location = Inst->ResultMatrix.GetOrigin();
    if (bSecond)
    {
        const FMatrix F2 = ComputeVorlPointFrame(U, DirType2, DirFromKind2, DirToKind2,
                                                 (PointFlags & VPOINT_FlatDir2) != 0, View);
        // The second frame replaces only the orientation. The offset rotation drops out of the
        // result, and the place found with the first frame is put back.
        Inst->ResultMatrix = Rc * F2;
        Inst->ResultMatrix.SetOrigin(Inst->Location);
    }
    Inst->Rotation = Inst->ResultMatrix.Rotator();
    // Past this point OffsetMatrix holds the offset's rotation alone.
    Inst->OffsetMatrix.SetOrigin(FVector());

    TArray<FVorlPointSample>& History = Inst->History;
    // The size test skips the delay when the buffer was not allocated for the present
    // HistoryLength.
    if (HistoryLength > 0 && History.size() == size_t(HistoryLength) * 2)
    {
        const float Now = Inst->LocalTime;
        if (History[0].Time == -1.0f || Now - History[0].Time >= 0.016666668f)
        {
            // One sample leaves for each that enters, which keeps the size the test above expects
            // and the newest at the front.
            History.pop_back();
            History.insert(History.begin(), FVorlPointSample{Now, Inst->Location, Inst->Rotation});
        }
        // A curve value of 0.02 with a HistoryLength of 30 looks 0.6 seconds back. Until the path
        // is that long, the oldest stored sample is used and the point waits at its start.
        const float Delay = HistoryDelayCurve.Evaluate(U.T) * float(HistoryLength);
        const int32 Nearest = _NearestSample(History, Now - Delay);
        if (Nearest >= 0)
        {
            const FVorlPointSample& Sample = History[size_t(Nearest)];
            Inst->Location = Sample.Location;
            Inst->Rotation = Sample.Rotation;
            Inst->ResultMatrix = MakeRotationMatrix(Sample.Rotation);
            Inst->ResultMatrix.SetOrigin(Sample.Location);
        }
    }

    // Taken after the history step, so the angles and the preset passed to other points are those
    // of the delayed pose.
    Inst->SecondaryVector = VorlPointDegrees(Inst->Rotation);
    if (_IsPresetSlot(PresetWrite))
        GPointPresets[PresetWrite] = Inst->Rotation;
    // Set only by an update that reached its end, so orientation type 7 never starts from a place
    // that was not computed.
    Inst->PointState |= VPOINTSTATE_HasPrevLocation;
}

void UVFXTrackInstancePoint::DrawGizmo(const FSceneView* /*View*/, FPrimitiveDrawInterface* PDI)
{
    if (PDI)
        FVFXUtility::DrawAxes(PDI, ResultMatrix, 20.0f, 5.0f);
}

void UVFXTrackInstancePoint::DrawLabel(const FSceneView* View, FCanvas* Canvas)
{
    // Drawn from ResultMatrix, not Location, so after an update that ended early the label stays
    // at the last full result.
    if (View && Track)
        FVFXUtility::DrawTextAtWorldPoint(*View, Canvas, ResultMatrix.GetOrigin(),
                                          Track->m_strName.ToString(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

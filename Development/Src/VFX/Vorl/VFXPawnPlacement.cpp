/*
 * Puts battle pawns in their places: ground and path checks, the way into and out of a ragdoll,
 * and the making of test units. The traces share one helper that turns the world's answer round,
 * so that true means a hit, and they sweep a box taken from the actor's collision size.
 * StartRagdoll swaps the body mesh in as the pawn's collision component and keeps the old one on
 * the pawn for StopRagdoll to put back. GetUpFromRagdoll reads the lying pose from the centre
 * bone, stands the pawn there and sets up the matching get-up motion. Pawn heights come from the
 * ground offset less the height offset.
 */
#include "Development/Src/VFX/Vorl/VFXPawnPlacement.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXUnitWeapon.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/WorldCollision.h"

#include <cmath>
#include <utility>

// GetUpFromRagdoll takes the lying figure's place and facing from this bone.
const FName NAME_RagdollCentreBone(TEXT("chara_center"));

namespace
{
// The box a sweep of Actor uses: its collision cylinder's, else its pawn size.
FVector _CollisionExtent(const AActor* Actor)
{
    if (!Actor)
        return FVector();
    // The cylinder becomes a box with the radius as its half width in X and Y. An actor with
    // neither a cylinder nor a pawn size gives a zero box, and the sweep is then a plain line.
    if (const auto* Cylinder = Cast<UCylinderComponent>(Actor->CollisionComponent))
        return FVector(Cylinder->CollisionRadius, Cylinder->CollisionRadius, Cylinder->CollisionHeight);
    if (const auto* Pawn = Cast<AQuorPawnBase>(Actor))
        return FVector(Pawn->CollisionRadius, Pawn->CollisionRadius, Pawn->CollisionHeight);
    return FVector();
}

// A hit of the world's check from Start to End (the world answers true for no hit).
bool _Hits(FCheckResult& Hit, AActor* Source, const FVector& Start, const FVector& End, uint32 Flags,
           const FVector& Extent)
{
    // A source without a world falls back to the global one. With no world at all nothing is hit,
    // so a path counts as free.
    UWorld* World = Source && Source->GetWorld() ? Source->GetWorld() : GWorld;
    // The world's check takes the end before the start, the reverse of this helper's own order.
    return World && !World->SingleLineCheck(Hit, Source, End, Start, Flags, Extent);
}

bool _IsNearlyZeroNormal(const FVector& N)
{
    return std::fabs(N.X) < 0.0001f && std::fabs(N.Y) < 0.0001f && std::fabs(N.Z) < 0.0001f;
}
} // namespace

FMatrix GetPosedBoneMatrix(USkeletalMeshComponent* Mesh, FName Bone)
{
    if (!Mesh)
        return FMatrix::Identity;
    // Without this the matrix would be that of the last pose worked out, which may be older than
    // the mesh's present state.
    Mesh->UpdateSkeletonPose();
    const int32 Index = Mesh->MatchRefBone(Bone);
    // A bone the mesh doesn't have gives the component's own matrix, so the caller gets the mesh's
    // place instead of the bone's.
    return Index == INDEX_NONE ? Mesh->LocalToWorld : Mesh->GetBoneMatrix(Index);
}

void FVFXVorlManager::GetPawnGroundLocation(AQuorPawnBase* Pawn, FVector& OutLocation)
{
    if (!Pawn)
        return;
    // More than a query: the pawn itself is put on the ground. A ground offset of 10 and a height
    // offset of 4 set its Z to 6. For a null pawn OutLocation isn't written.
    Pawn->Location.Z = Pawn->GroundOffset - Pawn->HeightOffset;
    OutLocation = Pawn->Location;
}

float GetPawnHeadHeight(AActor* Actor)
{
    if (!Actor)
        return 0.0f;
    const auto* Pawn = Cast<AQuorPawnBase>(Actor);
    const USkeletalMeshComponent* Mesh = Pawn ? Pawn->GetBodyMesh() : nullptr;
    // A bounds radius of 50 on an actor at height 10 gives 50 + 10 + 86 = 146. An actor without a
    // pawn's body mesh answers its saved height instead.
    if (Mesh && Mesh->SkeletalMesh)
        return Mesh->SkeletalMesh->BoundsRadius + Actor->Location.Z + 86.0f;
    return Actor->SavedLocation.Z;
}

bool IsPathBlocked(const FVector& Start, const FVector& End, AActor* Actor)
{
    FCheckResult Hit;
    return _Hits(Hit, Actor, Start, End, VORLTRACE_PathBlocked, _CollisionExtent(Actor));
}

// True means the way is free, with OutHit and the delta untouched. False means something was hit;
// OutHit then holds the first hit and the delta has been rewritten.
bool SlideMoveTest(FCheckResult& OutHit, const FVector& Start, FVector& InOutDelta, AActor* Actor)
{
    const FVector Extent = _CollisionExtent(Actor);
    FCheckResult Hit;
    if (!_Hits(Hit, Actor, Start, Start + InOutDelta, VORLTRACE_SlideMove, Extent))
        return true;
    OutHit = Hit;
    // Without a usable normal there is no direction to slide along, so the move is cancelled.
    if (_IsNearlyZeroNormal(Hit.Normal))
    {
        InOutDelta = FVector();
        return false;
    }
    const FVector Move = InOutDelta;
    // The part of the move that goes into the wall is taken out, and the rest is cut to the share
    // of the move still left. A move of (10, 0, 0) against the normal (-0.6, 0.8, 0) at time 0.5
    // has a dot product of -6, which leaves (6.4, 4.8, 0) and, halved, (3.2, 2.4, 0).
    FVector Slide = (Move - Hit.Normal * (Move | Hit.Normal)) * (1.0f - Hit.Time);
    if ((Slide | Move) > 0.0f)
    {
        FCheckResult Second;
        // The slide is swept from the first hit's location. If a second wall stops it, the actor
        // bends Slide to suit both walls; without an actor the slide stays as it is.
        if (_Hits(Second, Actor, Hit.Location, Hit.Location + Slide, VORLTRACE_SlideMove, Extent) && Actor)
            Actor->TwoWallAdjust(Move.SafeNormal(), Slide, Second.Normal, Hit.Normal, Second.Time);
        // This delta counts from the hit location in OutHit, not from Start.
        InOutDelta = Slide;
    }
    else
    {
        InOutDelta.Y = 0.0f;
        InOutDelta.Z = 0.0f;
    }
    return false;
}

bool FindGroundBelow(FVector& OutLocation, const FVector& Point, AActor* Other, float Radius, float Height)
{
    AVFXVorlCollisionActor* Probe = FVFXVorlManager::GetCollisionActor();
    if (!Probe)
        return false;
    // The probe is a shared actor: it stays at Point with the size set below after the call,
    // although the trace itself has no extent.
    Probe->Location = Point;
    FVector Start = Point;
    if (auto* Cylinder = Cast<UCylinderComponent>(Probe->CollisionComponent))
    {
        Start = Start + Cylinder->Translation;
        // The other actor's cylinder wins; Radius and Height count only when it has none.
        const auto* OtherCylinder = Other ? Cast<UCylinderComponent>(Other->CollisionComponent) : nullptr;
        if (OtherCylinder)
            Cylinder->SetCylinderSize(OtherCylinder->CollisionRadius, OtherCylinder->CollisionHeight);
        else
            Cylinder->SetCylinderSize(Radius, Height);
    }
    // A line: the hit is the ground's own height, which the placement goes 4 into.
    FCheckResult Hit;
    // The line starts 100 above the point, so ground slightly over it is found too. From a start
    // height of 50 it runs from 150 down to -950.
    if (!_Hits(Hit, Probe, Start + FVector(0, 0, 100.0f), Start - FVector(0, 0, 1000.0f),
               VORLTRACE_GroundBelow, FVector()))
        return false;
    OutLocation = Hit.Location;
    OutLocation.Z -= 4.0f;
    return true;
}

void StartRagdoll(AQuorPawnBase* Pawn, UPhysicsAsset* Asset)
{
    USkeletalMeshComponent* Mesh = Pawn ? Pawn->GetBodyMesh() : nullptr;
    if (!Mesh || !Asset)
        return;
    // The asset has to be in place before InitArticulated, which builds the bodies from it.
    Mesh->PhysicsAsset = Asset;
    Mesh->PhysicsWeight = 1.0f;
    if (!Mesh->InitArticulated(Pawn->GetWorld()))
        return;
    Pawn->SetPhysics(PHYS_RigidBody);
    Pawn->ActorFlags2 |= ACTORFLAG2_PhysicsUpdate;
    // The test matters when a ragdoll is started twice: the second start would otherwise keep the
    // mesh as the old component, and StopRagdoll could no longer bring the real one back.
    if (Pawn->CollisionComponent != Mesh)
    {
        Pawn->KeptCollisionComponent = Pawn->CollisionComponent;
        Pawn->CollisionComponent = Mesh;
    }
    Mesh->bHasPhysicsAssetInstance = true;
    // Animation is paused so that the bodies alone drive the pose; StopRagdoll lets it run again.
    Mesh->bPauseAnims = true;
    Mesh->WakeRigidBodies();
    Mesh->SetForcedLodModel(1);
    SetEyeRandTime(Mesh, 1);
    Pawn->ActorFlags2 &= ~ACTORFLAG2_Standing;
}

void StopRagdoll(AQuorPawnBase* Pawn)
{
    USkeletalMeshComponent* Mesh = Pawn ? Pawn->GetBodyMesh() : nullptr;
    if (!Mesh)
        return;
    Pawn->SetPhysics(PHYS_Walking);
    Pawn->ActorFlags2 |= ACTORFLAG2_PhysicsUpdate;
    // Put back only if the mesh is still the collision component, so a stop without a start, or
    // after another change, leaves the present component alone.
    if (Pawn->CollisionComponent == Mesh)
        Pawn->CollisionComponent = Pawn->KeptCollisionComponent;
    Pawn->KeptCollisionComponent = nullptr;
    Mesh->TermArticulated();
    Mesh->PhysicsAsset = nullptr;
    Mesh->bHasPhysicsAssetInstance = false;
    Mesh->PhysicsWeight = 0.0f;
    Mesh->bPauseAnims = false;
    // Attached again once the asset, weight and flags have their new values, so that the attached
    // state is built from them.
    if (Mesh->IsAttached())
        Mesh->Reattach();
}

void StopPawnPhysics(AQuorPawnBase* Pawn)
{
    USkeletalMeshComponent* Mesh = Pawn ? Pawn->GetBodyMesh() : nullptr;
    if (!Mesh)
        return;
    // Does less than StopRagdoll: the physics asset, the kept collision component and the pause of
    // the animations stay as they are.
    Mesh->bHasPhysicsAssetInstance = false;
    Mesh->PhysicsWeight = 1.0f;
    Mesh->TermArticulated();
    Pawn->SetPhysics(PHYS_None);
}

bool IsRagdollFaceDown(const FMatrix& CentreBone)
{
    // The figure's centre bone faces along its X axis, its spine along Z.
    return CentreBone.GetAxis(0).Z <= 0.0f;
}

int32 GetUpYaw(const FMatrix& CentreBone)
{
    // Opposite the spine's way along the ground, turned half a turn (on the
    // back) or a whole turn (face down).
    const FVector Spine = CentreBone.GetAxis(2);
    // A spine along (0, 1, 0) gives the opposite way (0, -1, 0), a yaw of -16384. On the back that
    // becomes -16384 + 32768 = 16384, face down -16384 + 65536 = 49152. The mask keeps the answer
    // within 0 to 65535.
    const int32 Opposite = FVector(-Spine.X, -Spine.Y, 0.0f).Rotation().Yaw;
    return (Opposite + (IsRagdollFaceDown(CentreBone) ? 65536 : 32768)) & 0xFFFF;
}

void GetUpFromRagdoll(AQuorPawnBase* Pawn, FName& OutName)
{
    USkeletalMeshComponent* Mesh = Pawn ? Pawn->GetBodyMesh() : nullptr;
    if (!Mesh)
        return;
    Pawn->SetPhysics(PHYS_Interpolating);
    // Read before the pawn is moved: the matrix is in world space and would shift with the actor.
    const FMatrix Centre = GetPosedBoneMatrix(Mesh, NAME_RagdollCentreBone);
    const bool bFaceDown = IsRagdollFaceDown(Centre);
    const FVector At(Centre.GetOrigin().X, Centre.GetOrigin().Y, Pawn->GroundOffset - Pawn->HeightOffset);
    // Saved and present location are set alike, so AVFXGlobalActor::RunActorPass doesn't take this
    // step for a movement.
    Pawn->SavedLocation = At;
    Pawn->Location = At;
    Pawn->Rotation = FRotator(0, GetUpYaw(Centre), 0);
    if (UWorld* World = Pawn->GetWorld())
    {
        FCheckResult Hit;
        World->MoveActor(Pawn, FVector(), Pawn->Rotation, 0, Hit);
    }
    Pawn->ForceUpdateComponents();

    // The variant is 0 only while the name is composed, so the get-up motion's name is built
    // without it, and the pawn then gets its own variant back. OutName is filled even when no
    // blend node is found below.
    const int32 Variant = Pawn->MotionVariant;
    Pawn->MotionVariant = 0;
    ComposeMotionAnimName(OutName, Pawn, bFaceDown ? VORL_GetUpFaceDownMotion : VORL_GetUpFaceUpMotion);
    Pawn->MotionVariant = Variant;

    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* First = nullptr;
    UAnimNodeSequence* Second = nullptr;
    if (!FindVFXBlendNode(Mesh, Blend, First, Second))
        return;
    for (UAnimNodeSequence* Node : {First, Second})
        if (Node)
        {
            Node->SetAnim(OutName);
            // At a rate of 0 the motion is held at its start; nothing here sets it running.
            Node->PlayAnim(Node->bLooping, 0.0f, 0.0f);
        }
    if (First && Second)
        Second->bLooping = First->bLooping;
    Blend->SetBlendAlpha(1.0f, 0.0001f);
    Blend->SetSubBlendAlpha(1.0f, 0.0001f);
    SetEyeRandTime(Mesh, 0);
}

void ApplyRagdollImpulse(AActor* Actor, const FVector& Origin, float Radius, int32 /*Unused*/, float Strength)
{
    USkeletalMeshComponent* Mesh = GetSkeletalComponent(Actor);
    if (!Mesh)
        return;
    auto* Pawn = Cast<AQuorPawnBase>(Actor);
    const float Mass = Mesh->GetTotalMassBodies();
    const float Factor = Pawn ? Pawn->MassFactor : 1.0f;
    // Written as negated tests so that a NaN is refused along with zero and negative values,
    // before the division below.
    if (!(Mass > 0.0f) || !(Factor > 0.0f))
    {
        GLog->Logf(NAME_Warning, TEXT("%s: no ragdoll impulse with a mass of %g and a mass factor of %g"),
                   *Actor->GetName(), Mass, Factor);
        return;
    }
    // Cleared only after the mass checks, so a refused impulse leaves the pawn's flags alone.
    if (Pawn)
        Pawn->ActorFlags &= ~ACTORBATTLE_Shown;
    // A strength of 1000 with a mass of 50 and a factor of 2 gives an impulse of 10.
    Mesh->AddRadialImpulse(Origin, Radius, Strength / Mass / Factor, RIF_Linear, false);
}

// Touches no equipment; it only sets the move lock in the pawn's battle state.
void PrepareRagdollEquipment(AQuorPawnBase* Pawn)
{
    if (Pawn)
        Pawn->BattleStateBits |= BATTLESTATE_MoveLocked;
}

void RefreshActorComponents(AActor* Actor)
{
    if (!Actor)
        return;
    // The actor counts as a rigid body while its components are updated. Its own physics value
    // must come back at the end, so no return may be put in between.
    const uint8 Physics = Actor->Physics;
    Actor->Physics = PHYS_RigidBody;
    const FMatrix ToWorld = Actor->LocalToWorld();
    for (UActorComponent* Component : Actor->GetComponents())
    {
        auto* Primitive = Cast<UPrimitiveComponent>(Component);
        const auto* Mesh = Cast<USkeletalMeshComponent>(Component);
        // Skeletal meshes are updated only if they have a physics instance; other primitives need
        // only be attached.
        if (Primitive && Primitive->IsAttached() && (!Mesh || Mesh->bHasPhysicsAssetInstance))
            Primitive->SetTransformAndUpdate(ToWorld);
    }
    Actor->Physics = Physics;
}

void FillEquipmentSizeDefaults(int32 ModelRow, float& Width, float& Length)
{
    if (ModelRow < 0)
        return;
    // Exactly 0 means not given, so a size the caller has set is kept. A size_a of 125 gives a
    // width of 12.5.
    if (Width == 0.0f)
        Width = float(uint16(VorlSheet_Read(TEXT("equipment_model"), ModelRow, TEXT("size_a")))) * 0.1f;
    if (Length == 0.0f)
        Length = float(uint16(VorlSheet_Read(TEXT("equipment_model"), ModelRow, TEXT("size_b")))) * 0.1f;
}

void FillAttachmentSizeDefaults(FVorlTestUnitRecord& Record)
{
    // The widths and lengths are indexed by the equipment slot, so they need at least as many
    // places as the ids. A slot with a negative id keeps its sizes.
    for (size_t Slot = 0; Slot < Record.EquipmentIds.size(); ++Slot)
        FillEquipmentSizeDefaults(Record.EquipmentIds[Slot], Record.EquipWidths[Slot], Record.EquipLengths[Slot]);
}

namespace
{
constexpr const TCHAR* CharacterSheet = TEXT("unit_characters");

// The first character row whose model name is Text (without case); -1.
int32 _CharacterRowOf(const FString& Text)
{
    // Names starting with "FA" are never looked up, so such a unit has no row and gets no sizes
    // from the sheet.
    if (Text.StartsWith(TEXT("FA")))
        return -1;
    const int32 Count = VorlSheet_RowCount(CharacterSheet);
    for (int32 Row = 0; Row < Count; ++Row)
        if (VorlSheet_ReadString(CharacterSheet, Row, TEXT("model_name")).Equals(Text, ESearchCase::IgnoreCase))
            return Row;
    return -1;
}
} // namespace

AQuorPawnBase* SpawnTestUnitPawn(int32 UnitIndex, int32 Slot, const FVorlTestUnitRecord& Record,
                                 const FVector* Position, const FRotator* Rotation)
{
    AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    UWorld* World = Host ? Host->GetWorld() : nullptr;
    if (!World || Slot < 0 || Slot >= QUOR_UNIT_PAWN_SLOTS)
        return nullptr;
    // The slot is emptied before the old pawn is destroyed, and it stays empty if the spawn below
    // fails.
    if (AQuorPawnBase* Old = std::exchange(Host->UnitPawns[Slot], nullptr); Old && !Old->bDeleteMe)
        Old->Destroy();
    const FVector At = Position ? *Position : FVector(0.0f, 0.0f, 80.0f);
    auto* Pawn = Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass()));
    if (!Pawn)
        return nullptr;
    Pawn->SetFlags(RF_Transient);
    Pawn->Rotation = Rotation ? *Rotation : FRotator();
    Host->UnitPawns[Slot] = Pawn;

    const int32 Row = _CharacterRowOf(Record.CharacterText);
    // Without a character row each value reads as 0.
    const auto RowValue = [Row](const TCHAR* Member)
    { return Row >= 0 ? float(VorlSheet_Read(CharacterSheet, Row, Member)) : 0.0f; };
    // A size in the record goes before the sheet's; 0 means take the row's.
    const float Radius =
        Record.CollisionRadius != 0.0f ? Record.CollisionRadius : RowValue(TEXT("cylinder_radius"));
    const float Height =
        Record.CollisionHeight != 0.0f ? Record.CollisionHeight : RowValue(TEXT("cylinder_height"));
    // The link is optional. It runs before the animation set is added further down, which needs
    // the pawn's body mesh.
    if (const auto& Setup = FVFXVorlManager::Links().SetupPawnModel)
        Setup(Pawn, Record.CharacterText);
    auto* Cylinder = ConstructObject<UCylinderComponent>(Pawn);
    Cylinder->SetCylinderSize(Radius, Height);
    Pawn->CollisionComponent = Cylinder;
    Pawn->AttachComponent(Cylinder);
    // The size is copied to the pawn because _CollisionExtent falls back on it when the collision
    // component is no cylinder.
    Pawn->CollisionRadius = Radius;
    Pawn->CollisionHeight = Height;
    // RunActorPass deletes a dead pawn only if it carries this flag.
    Pawn->ActorFlags |= ACTORBATTLE_Spawned;
    Pawn->UnitIndex = UnitIndex;
    Pawn->CharacterId = Row;
    // The character rows hold no ground height: the pawn stands on the floor at 0.
    Pawn->GroundOffset = 0.0f;
    // Only X and Y of the wanted position count; the height passed in, or the default 80, is
    // replaced by the ground height.
    const FVector Standing(At.X, At.Y, Pawn->GroundOffset - Pawn->HeightOffset);
    Pawn->SetLocation(Standing);
    Pawn->SavedLocation = Standing;
    Pawn->BaseLocation = Standing;

    int32 Variant = 0;
    // "B3" gives variant 3. A lone "B", text with another first letter and a negative number such
    // as "B-2" all give 0.
    const FString& Motion = Record.MotionTypeText;
    if (Motion.Len() > 1 && Motion[0] == TCHAR('B'))
        Variant = Max(0, Motion.Mid(1).ToInt());
    Pawn->MotionVariant = Variant;

    // The record's number is multiplied by ten, so 7 asks for set 70. AddUnique keeps a set the
    // mesh already has from being listed twice.
    if (UAnimSet* Set = LoadArtsSkillAnimSet(Pawn, Record.AnimSetNumber * 10))
        if (USkeletalMeshComponent* Mesh = Pawn->GetBodyMesh())
            AddUnique(Mesh->AnimSets, Set);
    // Right first, left first, right second, left second.
    for (size_t W = 0; W < Record.WeaponTexts.size(); ++W)
        if (!Record.WeaponTexts[W].IsEmpty())
            AttachUnitWeapon(Pawn, LoadWeaponMesh(Record.WeaponTexts[W]), W % 2 == 0, false, W >= 2, 0, -1);
    return Pawn;
}

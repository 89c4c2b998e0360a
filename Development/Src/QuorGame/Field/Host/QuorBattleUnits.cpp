// Unit pawns and union moves: the pawn table and demise ring, the pawn life
// cycle, the per-step walks with push sharing, scene placement, hiding and
// showing, and the LOD and shadow modes.
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Development/Src/QuorGame/Battle/AI/LogicFormationLayout.h"
#include "Development/Src/QuorGame/Battle/AI/LogicPlacement.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcDamage.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHostRows.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

namespace
{
// Bits of a play's flag word that a pawn's removal reads.
constexpr uint32 VORLCTRL_RebindToUnion = 0x100;
// Plays with this bit outlive the pawn's removal unless the removal is forced. RemoveUnitPawn
// tests it before it looks at caster or target, so such a play is neither ended nor re-bound.
constexpr uint32 VORLCTRL_KeptOnPawnRemoval = 0x200;
constexpr uint32 VORLCTRL_EndedByRagdollBlow = 0x2000;

// The pawns of the table as they stand now; callers that call out re-check
// each slot against it.
TArray<AQuorPawnBase*> _Snapshot(const AQuorBattle& Host)
{
    // This copies the pointers, not the pawns. A loop over the copy is not disturbed when a call
    // it makes empties or refills a slot, but an entry may then be stale, so compare it with the
    // slot before use.
    return TArray<AQuorPawnBase*>(std::begin(Host.UnitPawns), std::end(Host.UnitPawns));
}

int32 _Yaw16(int32 Yaw)
{
    // Angles are 16-bit fractions of a turn, with 65536 for a full one, and the mask also wraps
    // negative values: -0x8000 becomes 0x8000 and 65536 becomes 0.
    return Yaw & 0xFFFF;
}

// The signed 16-bit difference To - From.
int32 _AngleDiff(int32 From, int32 To)
{
    // Cutting the difference to 16 signed bits picks the shorter way round across the wrap. From
    // 65000 to 500 the plain difference is -64500, whose low 16 bits read as +1036. Exactly half a
    // turn comes out as -32768.
    return int32(int16(uint16(uint32(To - From))));
}

// Turns Yaw towards Target by at most Step.
int32 _TurnTowards(int32 Yaw, int32 Target, int32 Step)
{
    const int32 D = _AngleDiff(Yaw, Target);
    // The sum is not wrapped, so callers pass it through _Yaw16. From 65000 towards 500 with a
    // step of 1024 this returns 66024, which wraps to 488.
    return Yaw + Clamp(D, -Step, Step);
}

// A running union's heading from its anchor to the target union's, and how
// far its walking point still has to go along it (0 once past the target's
// anchor). False without a target or a heading.
bool _UnionHeading(AQuorBattle& Host, int32 Union, float& OutUx, float& OutUy, float& OutLeft)
{
    const FQuorUnionMove* Move = Host.GetUnionMove(Union);
    const FUnionBattleRow* Row = QuorBattle_UnionRow(Union);
    const FQuorUnionMove* Target = Row ? Host.GetUnionMove(Row->km_target_union_id) : nullptr;
    if (!Move || !Target)
        return false;
    // The direction comes from the two anchors, not from the walking point, so it stays constant
    // while the anchors do. With anchors (0,0) and (300,400) the heading is (0.6, 0.8), and a
    // walking point at (60,80) has 240*0.6 + 320*0.8 = 400 left. Unions on the same anchor have no
    // heading, which also keeps the division below from a zero length.
    const float Dx = Target->AnchorPos[0] - Move->AnchorPos[0];
    const float Dy = Target->AnchorPos[1] - Move->AnchorPos[1];
    const float Len = std::sqrt(Dx * Dx + Dy * Dy);
    if (Len <= 0.0f)
        return false;
    OutUx = Dx / Len;
    OutUy = Dy / Len;
    OutLeft = Max((Target->AnchorPos[0] - Move->MovePoint.X) * OutUx +
                      (Target->AnchorPos[1] - Move->MovePoint.Y) * OutUy,
                  0.0f);
    return true;
}

// Whether the union's walking point still heads on: its units' goals move,
// so reaching one is not arriving. Within a unit of the stop, as the units'
// own arrival.
bool _UnionPointWalks(AQuorBattle& Host, int32 Union)
{
    const FQuorUnionMove* Move = Host.GetUnionMove(Union);
    float Ux, Uy, Left;
    return Move && Move->RunState == 1 && Move->RunStage == 1 && _UnionHeading(Host, Union, Ux, Uy, Left) &&
           Left >= 1.0f;
}

FVector _LayoutOffset(int32 Unit, int32 Angle)
{
    // A registered link takes precedence over the host's battle board. With neither, the caller
    // gets a default vector in place of an offset.
    if (const auto& Rotate = GetBattleHostLinks().RotateUnitLayoutPosition)
        return Rotate(Unit, Angle);
    if (FQuorBattleBoard* Board = BattleBoard_GetHost())
        return Board->RotateUnitLayoutPosition(Unit, Angle);
    return FVector();
}

void _Relayout()
{
    if (const auto& Relayout = GetBattleHostLinks().RelayoutUnits)
        Relayout();
}

void _LeaveIdleList(AQuorPawnBase* Pawn)
{
    if (const auto& Leave = GetBattleHostLinks().LeaveIdleList)
        Leave(Pawn);
}

void _SetShown(AActor* Actor, bool bShown, float FadeRate)
{
    // This sets only the flag and the rate. ActorAlpha is left alone, so a caller that needs a
    // certain starting alpha must set it itself.
    if (bShown)
        Actor->ActorFlags |= ACTORBATTLE_Shown;
    else
        Actor->ActorFlags &= ~ACTORBATTLE_Shown;
    Actor->FadeRate = FadeRate;
}

bool _IsResident(const UObject* Object)
{
    for (const FResidentData& Entry : GetVFXResidentState().ResidentData)
        if (Entry.Object == Object)
            return true;
    return false;
}

// The ground height under (X, Y): the level's first hit below, else 0.
float _GroundHeight(AActor* Pawn, float X, float Y)
{
    UWorld* World = Pawn ? Pawn->GetWorld() : nullptr;
    if (!World)
        return 0.0f;
    // The end point is passed before the start point, so the line runs downwards from 100000 to
    // -100000 and meets the topmost level surface first. SingleLineCheck returns false when it
    // hits something, hence the negation.
    FCheckResult Hit;
    if (!World->SingleLineCheck(Hit, Pawn, FVector(X, Y, -100000.0f), FVector(X, Y, 100000.0f), TRACE_World))
        return Hit.Location.Z;
    return 0.0f;
}

AActor* _TraceMove(AQuorPawnBase* Pawn, const FVector& Move)
{
    if (const auto& Trace = GetBattleHostLinks().TraceMove)
        return Trace(Pawn, Move);
    UWorld* World = Pawn->GetWorld();
    // Sweeps a box of the pawn's collision size from where it stands to where the move would take
    // it. The result can be an actor of another kind than a pawn, so the caller has to cast it.
    // Null means nothing was hit or there is no world.
    FCheckResult Hit;
    if (!World ||
        World->SingleLineCheck(Hit, Pawn, Pawn->Location + Move, Pawn->Location, TRACE_Pawns | TRACE_Blocking,
                               FVector(Pawn->CollisionRadius, Pawn->CollisionRadius, Pawn->CollisionHeight)))
        return nullptr;
    return Hit.Actor;
}

void _WriteUnitPos(int32 Unit, const FVector& Location)
{
    if (FUnitBattleRow* R = QuorBattle_UnitRow(Unit))
    {
        // The navigation position is set along with the real one, so the two agree after a direct
        // placement or a move. The conversion drops the fraction towards zero: -12.7 is stored as
        // -12.
        R->km_pos_x = R->km_navi_pos_x = int32(Location.X);
        R->km_pos_y = R->km_navi_pos_y = int32(Location.Y);
    }
}

bool _IsAttachmentShared(const AQuorBattle& Host, const AQuorPawnBase* Owner, const UObject* Resource)
{
    // The owner is skipped because its own list still holds the resource at this point. Pawns are
    // compared by resource pointer, so pawns of different character rows that use the same object
    // count as sharing it.
    for (const AQuorPawnBase* Pawn : Host.UnitPawns)
        if (Pawn && Pawn != Owner)
            for (const UObject* Other : Pawn->CharacterResources)
                if (Other == Resource)
                    return true;
    return _IsResident(Resource);
}

void _DestroyResource(UObject* Resource)
{
    // Actors are the one kind destroyed here. For other objects nothing happens in this function,
    // and the pawn just drops its pointer afterwards.
    if (AActor* Actor = Cast<AActor>(Resource))
        Actor->Destroy();
}

// The shadow mode of one component: a different mode is set from "unset"
// so that the component is attached again.
void _ApplyShadowMode(UPrimitiveComponent* Component, uint8 Mode)
{
    if (!Component || Component->ShadowMode == Mode)
        return;
    Component->ShadowMode = SHADOWMODE_Unset;
    Component->SetShadowMode(Mode);
}

void _ApplyLodAndShadow(AQuorPawnBase* Pawn, int32 ForcedLod, uint8 Shadow)
{
    auto Apply = [&](UPrimitiveComponent* C)
    {
        if (!C)
            return;
        // The forced LOD is capped at the number the component has, so one value can be applied to
        // body, attachments and the collision cylinder alike.
        C->SetForcedLodModel(Min(ForcedLod, C->GetNumLODs()));
        _ApplyShadowMode(C, Shadow);
    };
    Apply(Pawn->Mesh);
    for (UPrimitiveComponent* C : Pawn->AttachedComponents)
        Apply(C);
}

// The LOD display factors and hysteresis a mesh had before a battle pawn
// adjusted them, by mesh; a mesh with an entry has been adjusted.
struct FSavedLods
{
    TArray<float> DisplayFactors;
    TArray<float> Hysteresis;
};
std::map<const USkeletalMesh*, FSavedLods>& _SavedLods()
{
    static std::map<const USkeletalMesh*, FSavedLods> Saved;
    return Saved;
}

// The character row's LOD table: every LOD's hysteresis and the display
// factors of LODs 0..2, in thousandths.
void _AdjustMeshLods(USkeletalMesh* Mesh, int32 CharacterRow)
{
    // A mesh is shared by pawns, so the second pawn with it must not get here again: it would save
    // the adjusted values as if they were the originals, and _RestoreMeshLods could no longer
    // bring the real ones back.
    if (!Mesh || _SavedLods().count(Mesh))
        return;
    FSavedLods& Saved = _SavedLods()[Mesh];
    for (const FSkeletalMeshLODInfo& Info : Mesh->LODInfo)
    {
        Saved.DisplayFactors.push_back(Info.DisplayFactor);
        Saved.Hysteresis.push_back(Info.LODHysteresis);
    }
    const float Hysteresis =
        float(VorlSheet_Read(TEXT("unit_characters"), CharacterRow, TEXT("lod_hysteresis"))) / 1000.0f;
    static const TCHAR* const Factors[3] = {TEXT("lod_display0"), TEXT("lod_display1"), TEXT("lod_display2")};
    for (size_t L = 0; L < Mesh->LODInfo.size(); ++L)
    {
        // Every LOD gets the same hysteresis, while LODs from 3 up keep the display factor they
        // came with. A sheet value of 250 becomes 0.25.
        Mesh->LODInfo[L].LODHysteresis = Hysteresis;
        if (L < 3)
            Mesh->LODInfo[L].DisplayFactor =
                float(VorlSheet_Read(TEXT("unit_characters"), CharacterRow, Factors[L])) / 1000.0f;
    }
}

void _RestoreMeshLods(const AQuorBattle& Host, const AQuorPawnBase* Leaving)
{
    const auto* Comp = Cast<USkeletalMeshComponent>(Leaving->Mesh);
    USkeletalMesh* Mesh = Comp ? Comp->SkeletalMesh : nullptr;
    auto It = Mesh ? _SavedLods().find(Mesh) : _SavedLods().end();
    if (It == _SavedLods().end())
        return;
    // The adjustment belongs to the mesh, not to the pawn, so the last table pawn using the mesh
    // is the one that undoes it. The leaving pawn is excluded because it may still stand in the
    // table.
    for (const AQuorPawnBase* P : Host.UnitPawns)
        if (P && P != Leaving)
            if (const auto* C = Cast<USkeletalMeshComponent>(P->Mesh); C && C->SkeletalMesh == Mesh)
                return;
    for (size_t L = 0; L < Mesh->LODInfo.size() && L < It->second.DisplayFactors.size(); ++L)
    {
        Mesh->LODInfo[L].DisplayFactor = It->second.DisplayFactors[L];
        Mesh->LODInfo[L].LODHysteresis = It->second.Hysteresis[L];
    }
    // Dropping the entry marks the mesh as unadjusted, so the next pawn created with it saves and
    // adjusts it afresh.
    _SavedLods().erase(It);
}

} // namespace

void SetupUnitPawnModel(AQuorPawnBase* Pawn, const FString& ModelCode)
{
    // Loads mesh, motions and animation tree by names built from the model code, then fits them to
    // the pawn's body component, which is created on first use. If the mesh is not found the body
    // is left as it was. Pawn->CharacterId must already be set, because it selects the sheet row
    // for the LOD adjustment at the end.
    FCharaResourceNames Names;
    BuildCharaResourceNames(ModelCode, Names, true);
    auto* Mesh = FindOrLoadResident<USkeletalMesh>(Names.SkeletalMesh, 0);
    auto* Motions = FindOrLoadResident<UAnimSet>(Names.AnimSet, 0);
    auto* Tree = FindOrLoadResident<UAnimTree>(Names.AnimTree, 0);
    if (Mesh)
    {
        auto* Body = Cast<USkeletalMeshComponent>(Pawn->Mesh);
        if (!Body)
        {
            Body = ConstructObject<USkeletalMeshComponent>(Pawn);
            Pawn->Mesh = Body;
            Pawn->AttachComponent(Body);
        }
        // The list is emptied first so that a repeated setup does not stack motion sets. This also
        // drops a second set added by SetSecondMotionSet.
        Body->AnimSets.clear();
        if (Motions)
            Body->AnimSets.push_back(Motions);
        Body->SetSkeletalMesh(Mesh);
        if (Tree)
            Body->SetAnimTreeTemplate(Tree);
        Body->SetShadowMode(1);
        // The ragdoll the unit falls with when a blow throws it.
        Pawn->PhysicsAsset = FindOrLoadResident<UPhysicsAsset>(Names.Physics, 0);
    }
    Pawn->SetIkEnable(false);
    if (ModelCode.Left(2) == TEXT("FA"))
    {
        // Models whose code starts with FA are detached from the character sheet: the id becomes
        // -1, and the early return skips the LOD adjustment, which would need a valid row.
        Pawn->CharacterId = -1;
        return;
    }
    if (Mesh && FVFXVorlManager::IsInGame())
        _AdjustMeshLods(Mesh, Pawn->CharacterId);
}
void EndOwnedPlay(UVFXVorlComponent*& Play)
{
    // The field is emptied before the play is ended, so code that runs during the ending finds no
    // pointer to a dying play. Calling this with an empty field does nothing.
    if (UVFXVorlComponent* P = std::exchange(Play, nullptr))
        FVFXVorlManager::EndVorl(P);
}

bool UnionPawnCentre(const AQuorBattle& Host, int32 Union, float& OutX, float& OutY)
{
    // The centre is the middle of the bounding box, not the average of the positions. Pawns at X
    // 0, 10 and 100 give 50, where an average would give about 37. With no pawn in the union it
    // returns false and leaves both outputs untouched.
    float MinX = FLT_MAX, MinY = FLT_MAX, MaxX = -FLT_MAX, MaxY = -FLT_MAX;
    bool bAny = false;
    for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
        if (const AQuorPawnBase* P = Host.GetUnitPawn(Union * QUOR_UNITS_PER_UNION + I))
        {
            MinX = Min(MinX, P->Location.X);
            MinY = Min(MinY, P->Location.Y);
            MaxX = Max(MaxX, P->Location.X);
            MaxY = Max(MaxY, P->Location.Y);
            bAny = true;
        }
    if (bAny)
    {
        OutX = (MinX + MaxX) * 0.5f;
        OutY = (MinY + MaxY) * 0.5f;
    }
    return bAny;
}

// ---------------------------------------------------------------------------
// Life cycle

AQuorPawnBase* CreateBattleUnitPawn(AQuorBattle& Host, int32 Unit, int32 CharacterRow, float X, float Y,
                                    const FQuorPawnCreation& Creation)
{
    UWorld* World = GWorld;
    // A taken slot is refused and not replaced, so the previous pawn must be removed, or moved to
    // the demise ring, before the unit can be created again.
    if (!World || !Host.HasUnitTables() || Unit < 0 || Unit >= QUOR_UNIT_PAWN_SLOTS || Host.UnitPawns[Unit])
        return nullptr;
    auto* Pawn = Cast<AQuorPawnBase>(World->SpawnActor(AQuorPawnBase::StaticClass()));
    if (!Pawn)
        return nullptr;
    Pawn->AttachedComponents.clear();
    Pawn->Rotation = Pawn->DesiredRotation;
    Pawn->MotionSetIndex = -1;
    Host.UnitPawns[Unit] = Pawn;

    // The character's shared resources: two weapon resources and two extras.
    const FString Model =
        VorlSheet_ReadString(TEXT("unit_characters"), CharacterRow, TEXT("StrNo_model_name"));
    if (VorlSheet_Read(TEXT("unit_characters"), CharacterRow, TEXT("weapon_flag")) != 0 && Model.Len() >= 5)
    {
        // The names are built from the first five characters plus a fixed tail. A model starting
        // with CC0010 gives the code CC001 and so the resources CC0010_1000T and CC0010_2000T.
        // Other models get the first resource alone.
        const FString Code = Model.Left(5);
        Pawn->CharacterResources[0] = FindOrLoadResidentObject(
            UObject::StaticClass(), FString::Printf(TEXT("%s0_1000T"), *Code), 0, false);
        if (Model.Left(6) == TEXT("CC0010"))
            Pawn->CharacterResources[1] = FindOrLoadResidentObject(
                UObject::StaticClass(), FString::Printf(TEXT("%s0_2000T"), *Code), 0, false);
    }
    for (int32 E = 0; E < 2; ++E)
    {
        const FString Name =
            VorlSheet_ReadString(TEXT("unit_characters"), CharacterRow,
                                 E == 0 ? TEXT("StrNo_extra_resource0") : TEXT("StrNo_extra_resource1"));
        // Both an empty cell and the text -1 mean that the row has no extra resource. The extras
        // go to slots 2 and 3, after the two weapon slots.
        if (!Name.IsEmpty() && Name != TEXT("-1"))
            Pawn->CharacterResources[2 + E] =
                FindOrLoadResidentObject(UObject::StaticClass(), Name, 0, false);
    }
    for (UObject* Resource : Pawn->CharacterResources)
        if (Resource)
            MarkResidentObject(Resource);

    Pawn->UnitIndex = Unit;
    // The row id has to be in place before SetupUnitPawnModel runs, which reads it for the LOD
    // table and may overwrite it with -1.
    Pawn->CharacterId = CharacterRow;
    if (!Model.IsEmpty())
        SetupUnitPawnModel(Pawn, Model);
    // The collision cylinder.
    auto* Cylinder = ConstructObject<UCylinderComponent>(Pawn);
    // Zero in the request means a default. The requested height is the full height while the
    // cylinder takes half: 180 gives 90, and 0 makes the half height equal to the radius, 50 if
    // that was not given either.
    const float Radius = Creation.Radius != 0.0f ? Creation.Radius : 50.0f;
    const float HalfHeight = Creation.Height != 0.0f ? Creation.Height * 0.5f : Radius;
    Cylinder->SetCylinderSize(Radius, HalfHeight);
    Pawn->CollisionComponent = Cylinder;
    Pawn->AttachComponent(Cylinder);
    Pawn->CollisionRadius = Radius;
    Pawn->CollisionHeight = HalfHeight;
    Pawn->SetCollision(World->IsGameWorld(), World->IsGameWorld());
    Pawn->SetIkEnable(false);

    Pawn->BattleStateBits &= ~BATTLESTATE_ClearedAtCreation;
    Pawn->WalkTimeline = nullptr;
    Pawn->BattleStateBits |= BATTLESTATE_DistanceHide;
    Pawn->SceneCount = 0;
    // The idle motion's random start (0..1), drawn from the shared generator.
    (void)(float(appRand()) * 32769.0f / 1073741824.0f);
    Pawn->CharacterFloat =
        float(VorlSheet_Read(TEXT("unit_characters"), CharacterRow, TEXT("character_float")));

    const float Ground = _GroundHeight(Pawn, X, Y);
    // The ground is traced once, here. Later moves and placements put the pawn's Z back to this
    // stored value and do not trace again, so it must be set before the pawn first moves.
    Pawn->GroundOffset = Ground;
    Pawn->SetLocation(FVector(X, Y, Ground));
    Pawn->ForceUpdateComponents();
    return Pawn;
}

void ShowNewUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, bool bHidden)
{
    if (!Pawn)
        return;
    // The alpha is set straight to its end value, so a new pawn appears or stays invisible without
    // a fade. The fade rate it already has is passed on unchanged below.
    Pawn->ActorAlpha = bHidden ? 0.0f : 1.0f;
    _SetShown(Pawn, !bHidden, Pawn->FadeRate);
    _WriteUnitPos(Pawn->UnitIndex, Pawn->Location);
    _Relayout();
    const int32 Union = Pawn->UnitIndex / QUOR_UNITS_PER_UNION;
    const int32 Position = Pawn->UnitIndex % QUOR_UNITS_PER_UNION;
    // The low four bits hold the union and the bits above them the position plus one. Unit
    // position 3 in union 2 gives 2 + 48 + 16 = 66, or 0x42. Unions from 8 up share the value 255.
    Pawn->UnitTag = Union >= 8 ? 255 : uint8(Union + Position * 16 + 16);
    if (Pawn->UnitIndex == 0)
    {
        // The formula above would give 16 for unit 0, which gets 0 instead. This unit's appearance
        // also switches the cameras: the entry camera starts, then the opening camera ends if one
        // is running. A handle of -1 means none, so a second call does not end it twice.
        Pawn->UnitTag = 0;
        FVorlPlayParam Request;
        Host.EntryCameraHandle = FVFXVorlManager::StartVorl(Request, TEXT("EF_QJ_BTL_01.MoveCam01"));
        if (Host.OpeningCameraHandle != -1)
        {
            FVFXVorlManager::EndVorlBySerial(Host.OpeningCameraHandle);
            Host.OpeningCameraHandle = -1;
        }
    }
}

void DeleteUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, bool bForce)
{
    if (!Pawn)
        return;
    // The script side is told while the pawn still holds its slot. The removed bit, set in
    // RemoveUnitPawn, keeps a unit from being reported as deleted a second time.
    if (!(Pawn->BattleStateBits & BATTLESTATE_Removed))
        Script_DeleteUnit(Pawn->UnitIndex);
    RemoveUnitPawn(Host, Pawn, bForce);
}

void RemoveUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, bool bForce)
{
    // There are two guards. A pawn already being destroyed is ignored altogether, while the
    // removed bit below skips just the slot and list work, so a pawn that left the table earlier
    // is still torn down fully.
    if (!Pawn || Pawn->IsPendingKill())
        return;
    if (!(Pawn->BattleStateBits & BATTLESTATE_Removed))
    {
        // A slot that changed hands (the demise ring) keeps its new owner.
        if (Host.GetUnitPawn(Pawn->UnitIndex) == Pawn)
            Host.UnitPawns[Pawn->UnitIndex] = nullptr;
        Pawn->BattleStateBits |= BATTLESTATE_Removed;
        if (const auto& Remove = GetBattleHostLinks().RemovePawnFromLists)
            Remove(Pawn);
    }
    // Shared resources stay while another pawn or the resident list holds them.
    bool bRowShared = false;
    // Another pawn of the same character row uses the same resource names, so its presence alone
    // keeps all of them. The check by object pointer further down covers sharing between different
    // rows.
    for (const AQuorPawnBase* Other : Host.UnitPawns)
        bRowShared |= Other && Other != Pawn && Other->CharacterId == Pawn->CharacterId;
    if (!bRowShared)
        for (UObject* Resource : Pawn->CharacterResources)
            if (Resource && !_IsAttachmentShared(Host, Pawn, Resource))
                _DestroyResource(Resource);
    for (UObject*& Resource : Pawn->CharacterResources)
        Resource = nullptr;

    EndOwnedPlay(Pawn->IndicatorTimeline);
    for (UPrimitiveComponent* C : Pawn->AttachedComponents)
        if (C && C->IsAttached() && C->GetOwner())
            C->GetOwner()->DetachComponent(C);
    // The plays held in the pawn's own fields are ended whatever their flags say. The loop below,
    // by contrast, spares or re-binds plays according to theirs.
    EndOwnedPlay(Pawn->WalkTimeline);
    EndOwnedPlay(Pawn->PlaceTimeline);

    // Plays of the pawn: re-bound to the union's first live pawn or ended.
    const int32 Union = Pawn->UnitIndex / QUOR_UNITS_PER_UNION;
    // The loop works on a copy of the running list, because ending a play can change the list
    // itself. A play that died as a result of an earlier ending is skipped by the pending-kill
    // test.
    for (UVFXVorlComponent* Play : TArray<UVFXVorlComponent*>(FVFXVorlManager::GetRunningVorls()))
    {
        if (!Play || Play->IsPendingKill())
            continue;
        FVorlPlayParam& P = Play->GetPlayParam();
        if ((Play->ControlFlags & VORLCTRL_KeptOnPawnRemoval) && !bForce)
            continue;
        if (P.Caster != Pawn && P.Target != Pawn)
            continue;
        // Looks for another pawn of the same union to take over the play. The leaving pawn's slot
        // was normally emptied above, and the test against Pawn covers the case where it is still
        // found. Unions from 18 up have no heir, so their plays are ended.
        AQuorPawnBase* Heir = Union < 18 ? Host.GetUnionLeaderPawn(Union * QUOR_UNITS_PER_UNION) : nullptr;
        if ((Play->ControlFlags & VORLCTRL_RebindToUnion) && Heir && Heir != Pawn)
        {
            // Only the side that pointed to the leaving pawn changes. A play cast by it on an
            // enemy keeps the enemy as its target.
            P.Caster = P.Caster == Pawn ? Heir : P.Caster;
            P.Target = P.Target == Pawn ? Heir : P.Target;
        }
        else
            FVFXVorlManager::EndVorl(Play);
    }
    Pawn->AttachedComponents.clear();
    if (auto* Body = Cast<USkeletalMeshComponent>(Pawn->Mesh))
    {
        // Must come before the pawn is destroyed, since it finds the mesh through the pawn's body
        // component.
        _RestoreMeshLods(Host, Pawn);
        Body->AnimTreeTemplate = nullptr;
        Body->Animations = nullptr;
        Body->AnimSets.clear();
    }
    Pawn->Destroy();
    if (UWorld* World = GWorld)
        World->ForceGarbageCollection();
}

int32 MoveUnitPawnToDemiseRing(AQuorBattle& Host, AQuorPawnBase* Pawn)
{
    if (!Pawn || !Host.HasUnitTables())
        return -1;
    // The ring is a fixed block of slots at QUOR_DEMISE_RING_FIRST, filled in turn. Once it has
    // gone round, each new arrival pushes out the pawn that has been there longest.
    const int32 Ring = QUOR_DEMISE_RING_FIRST + Host.DemiseRingIndex;
    if (AQuorPawnBase* Old = Host.UnitPawns[Ring])
    {
        // A pawn in the ring still carries the index of the unit it used to be, which may by now
        // belong to a new pawn. Giving it the ring index first makes the script deletion, the slot
        // clearing and the union lookup in the removal act on the ring slot and not on the living
        // unit.
        Old->UnitIndex = Ring;
        if (!(Old->BattleStateBits & BATTLESTATE_Removed))
            Script_DeleteUnit(Ring);
        RemoveUnitPawn(Host, Old, true);
    }
    if (Host.GetUnitPawn(Pawn->UnitIndex) == Pawn)
        Host.UnitPawns[Pawn->UnitIndex] = nullptr;
    // The pawn's UnitIndex is deliberately not the ring slot from here on, so
    // GetUnitPawn(UnitIndex) no longer returns it. Other functions use that comparison to tell
    // ring pawns from live ones.
    Host.UnitPawns[Ring] = Pawn;
    Pawn->ActorFlags &= ~(ACTORBATTLE_Shown | ACTORBATTLE_SceneHidden);
    Host.DemiseRingIndex = (Host.DemiseRingIndex + 1) % QUOR_DEMISE_RING_SIZE;
    return Ring;
}

bool LoadAIMap(AQuorBattle& Host, int32 Id)
{
    // The path object is built on the map, so it is released before the map is replaced. After a
    // failed load both are empty, and FinishScene then places units without looking for open
    // spots.
    Host.AIPath.reset();
    FString Error;
    Host.AIMap = UQuorBattleAImap::LoadAIMap(UQuorBattleAImap::GetAssetPath(Id), &Error);
    if (!Host.AIMap)
    {
        warnf(TEXT("battle AI map %d does not load: %s"), Id, *Error);
        return false;
    }
    Host.AIPath = {new CQuorAIPath(*Host.AIMap), [](CQuorAIPath* P) { delete P; }};
    return true;
}

// ---------------------------------------------------------------------------
// Per-step moves

void UpdateIdleAndStopPawns(AQuorBattle& Host, float Delta)
{
    FQuorBattleHostLinks& L = GetBattleHostLinks();
    // Collects the actors that take part in the current sequence entry or in running plays. It may
    // hold null entries, which do no harm because only existing pawns are looked up in it.
    TArray<const AActor*> Busy;
    const FQuorSceneRecord* Entry = L.CurrentSequenceEntry ? L.CurrentSequenceEntry() : nullptr;
    if (Entry)
    {
        const int32 Kind = (*Entry)[FQuorSceneRecord::SceneKind];
        if (Kind == BTLSEQ_CMDTYPE_SINGLE || Kind == BTLSEQ_CMDTYPE_MESSAGE)
        {
            AActor *Caster = nullptr, *Target = nullptr;
            if (L.CurrentSequencePawns)
                L.CurrentSequencePawns(Caster, Target);
            Busy.push_back(Caster);
            Busy.push_back(Target);
        }
        else
            for (int32 Which : {int32(FQuorSceneRecord::UnionA), int32(FQuorSceneRecord::UnionB)})
            {
                // For a reinforcement entry only the first union word is used, so the second one
                // adds no pawns here.
                if (Kind == BTLSEQ_CMDTYPE_REINFORCE && Which == FQuorSceneRecord::UnionB)
                    break;
                const int32 U = Entry->Word[Which];
                // The range test sits in the loop condition, so a union word outside the table,
                // such as -1, simply adds nothing.
                for (int32 I = 0; U >= 0 && U < QUOR_UNION_MOVES && I < QUOR_UNITS_PER_UNION; ++I)
                    Busy.push_back(Host.GetUnitPawn(U * QUOR_UNITS_PER_UNION + I));
            }
    }
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
    {
        TArray<AActor*> Running;
        Global->CollectRunningUnits(Running);
        Busy.insert(Busy.end(), Running.begin(), Running.end());
    }
    for (AQuorPawnBase* Pawn : Host.UnitPawns)
        if (Pawn)
        {
            // The idle bit is worked out anew for every pawn on each call, before the idle list is
            // stepped, so the idle steps see the state of this step and not of the last.
            const bool bBusy = std::find(Busy.begin(), Busy.end(), Pawn) != Busy.end();
            Pawn->BattleStateBits =
                bBusy ? Pawn->BattleStateBits & ~BATTLESTATE_Idle : Pawn->BattleStateBits | BATTLESTATE_Idle;
        }
    if (L.IdleStep)
    {
        const int32 Rows = VorlSheet_RowCount(TEXT("t_battle_idle_list"));
        for (int32 Row = 0; Row < Rows; ++Row)
            L.IdleStep(Delta, Row);
    }
    // The last step marks every pawn placed (the sequence's pawns stay not idle).
    for (AQuorPawnBase* Pawn : Host.UnitPawns)
        if (Pawn)
        {
            Pawn->StatusByte |= PAWNSTATUS_Placed;
            Pawn->Velocity = FVector();
            Pawn->Acceleration = FVector();
        }
}

void StepUnionMove(AQuorBattle& Host, int32 Union, float Delta)
{
    FQuorUnionMove* Move = Host.GetUnionMove(Union);
    const FUnionBattleRow* Row = QuorBattle_UnionRow(Union);
    // RunState 1 means the union is running. RunStage 0 then sends its pawns off once, and stage 1
    // moves the walking point on each call until no pawn walks any more.
    if (!Move || !Row || Row->km_is_enable == 0 || Move->RunState != 1)
        return;
    const int32 First = Union * QUOR_UNITS_PER_UNION;
    AQuorPawnBase* Leader = Host.GetUnionLeaderPawn(First);
    if (Move->RunStage == 0)
    {
        for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
            if (AQuorPawnBase* P = Host.GetUnitPawn(First + I))
            {
                P->WalkState = 1;
                // A random delay of 0 to 1 per pawn keeps the union from setting off in lockstep.
                // StepUnitMove counts it down by the frame's time.
                P->WalkDelay = float(appRand()) / 32767.0f;
                _LeaveIdleList(P);
            }
        if (Leader)
            ++Leader->SceneCount;
        // The walking point does not move in this call. It starts with the next one, which finds
        // stage 1.
        Move->RunStage = 1;
        SetLodAndShadowMode(Host, 0);
        return;
    }
    FUnionBattleRow* Own = QuorBattle_UnionRow(Union);
    if (float Ux, Uy, Left; _UnionHeading(Host, Union, Ux, Uy, Left))
    {
        // At the walk speed for the frame's time, and no further than the
        // target union's anchor.
        const float Step = Min(QuorBattleWalkSpeed * Max(Delta, 0.0f), Left);
        // The walking point moves whether or not the pawns keep up: they chase it in StepUnitMove.
        // A negative Delta counts as 0, and the limit of Left stops the point at the target's
        // anchor instead of beyond it.
        Move->MovePoint.X += Step * Ux;
        Move->MovePoint.Y += Step * Uy;
        // The navigation angle is stored half a turn away from the heading, and CommitUnionMoves
        // turns it back. A heading of 0x4000 is stored as 0xC000, and adding 0x8000 and wrapping
        // gives 0x4000 again.
        Own->km_navi_angle = _Yaw16(AIPath_AngleOf(Uy, Ux) - 0x8000);
    }
    float Cx, Cy;
    if (UnionPawnCentre(Host, Union, Cx, Cy))
    {
        Own->km_navi_pos_x = int32(Cx);
        Own->km_navi_pos_y = int32(Cy);
    }
    bool bAnyWalks = false;
    for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
        if (AQuorPawnBase* P = Host.GetUnitPawn(First + I))
        {
            P->BattleStateBits &= ~BATTLESTATE_Idle;
            bAnyWalks |= P->WalkState != 0;
        }
    // The run ends when every pawn has reached walk state 0, and also at once when the union has
    // no pawns left. With RunState 0, CommitUnionMoves no longer copies this union's walking point
    // to its row.
    if (!bAnyWalks)
    {
        Move->RunState = 0;
        if (Leader)
            --Leader->SceneCount;
        for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
            if (AQuorPawnBase* P = Host.GetUnitPawn(First + I))
                EndOwnedPlay(P->WalkTimeline);
    }
}

void StartUnionRun(AQuorBattle& Host, int32 U)
{
    FQuorUnionMove* Move = Host.GetUnionMove(U);
    const FUnionBattleRow* Row = QuorBattle_UnionRow(U);
    // A union that targets itself has no target and does not run. The target row must exist as
    // well, because the heading is taken from that union's anchor.
    if (!Move || !Row || Row->km_is_enable == 0 || Row->km_target_union_id == U ||
        !QuorBattle_UnionRow(Row->km_target_union_id))
        return;
    // The starting place is frozen as the anchor. StartUnionRuns does this for all unions before
    // any of them is stepped, so headings are taken between starting places and not between moving
    // points.
    Move->AnchorPos[0] = float(Row->km_pos_x);
    Move->AnchorPos[1] = float(Row->km_pos_y);
    Move->RunState = 1;
    Move->RunStage = 0;
}

void StopUnionRun(AQuorBattle& Host, int32 U)
{
    FQuorUnionMove* Move = Host.GetUnionMove(U);
    const FUnionBattleRow* Row = QuorBattle_UnionRow(U);
    if (!Move || !Row || Row->km_is_enable == 0 || Row->km_target_union_id == U)
        return;
    Move->RunState = 0;
    // The walking point jumps back to the position in the row. The distance walked is lost unless
    // CommitUnionMoves wrote it there first, and that works only while RunState is still 1, so
    // commit before stopping.
    Move->MovePoint = FVector(float(Row->km_pos_x), float(Row->km_pos_y), 0.0f);
}

void EndUnitPawnWalks(AQuorBattle& Host)
{
    for (AQuorPawnBase* P : Host.UnitPawns)
        if (P)
        {
            P->WalkState = 0;
            EndOwnedPlay(P->WalkTimeline);
        }
}

void StartUnionRuns(AQuorBattle& Host)
{
    for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
        StartUnionRun(Host, U);
}

void StopUnionRuns(AQuorBattle& Host)
{
    for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
        StopUnionRun(Host, U);
    EndUnitPawnWalks(Host);
}

void CommitUnionMoves(AQuorBattle& Host)
{
    for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
    {
        const FQuorUnionMove* Move = Host.GetUnionMove(U);
        FUnionBattleRow* Row = QuorBattle_UnionRow(U);
        if (!Move || !Row || Move->RunState != 1)
            continue;
        Row->km_pos_x = int32(Move->MovePoint.X);
        Row->km_pos_y = int32(Move->MovePoint.Y);
        Row->km_angle = _Yaw16(Row->km_navi_angle + 0x8000);
    }
    // One relayout after all rows are written, so the units are laid out from the new positions of
    // every union together.
    _Relayout();
}

void MarkSequenceListFinished(AQuorBattle& Host)
{
    Host.BattleFlags |= QBATTLE_SequenceFinished;
}

FVector GetUnitLayoutOffset(int32 Unit, int32 Angle)
{
    return _LayoutOffset(Unit, Angle);
}

FVector GetUnionPosition(const AQuorPawnBase* Pawn)
{
    const FUnionBattleRow* Row = Pawn ? QuorBattle_UnionRow(Pawn->UnitIndex / QUOR_UNITS_PER_UNION) : nullptr;
    // The index test is needed beside the row test: -1 divided by the union size truncates to 0,
    // so a pawn without a unit would otherwise be given union 0's place.
    return Row && Pawn->UnitIndex >= 0 ? FVector(float(Row->km_pos_x), float(Row->km_pos_y), 1.0f)
                                       : FVector(0.0f, 0.0f, 1.0f);
}

FRotator GetUnionFacing(const AQuorPawnBase* Pawn)
{
    const FUnionBattleRow* Row = Pawn ? QuorBattle_UnionRow(Pawn->UnitIndex / QUOR_UNITS_PER_UNION) : nullptr;
    return FRotator(0, Row && Pawn->UnitIndex >= 0 ? Row->km_angle : 0, 0);
}

void EndPawnOwnedVorl(AQuorPawnBase* Pawn, UVFXVorlComponent* Keep)
{
    // Ends the flagged plays this pawn casts. Plays that merely target it go on, and Keep lets one
    // play, for instance the calling one, survive.
    for (UVFXVorlComponent* Play : TArray<UVFXVorlComponent*>(FVFXVorlManager::GetRunningVorls()))
        if (Play && Play != Keep && !Play->IsPendingKill() && Play->GetPlayParam().Caster == Pawn &&
            (Play->ControlFlags & VORLCTRL_EndedByRagdollBlow))
            FVFXVorlManager::EndVorl(Play);
}

void SetSecondMotionSet(AActor* Actor, UAnimSet* MotionSet)
{
    if (!Actor)
        return;
    for (UActorComponent* C : Actor->GetComponents())
        if (auto* Body = Cast<USkeletalMeshComponent>(C))
        {
            // Cutting the list back to the first set makes a new call replace the second set
            // instead of adding a third. Null therefore just removes it. The first skeletal
            // component found is changed and the others are left alone.
            if (Body->AnimSets.size() > 1)
                Body->AnimSets.resize(1);
            if (MotionSet)
                Body->AnimSets.push_back(MotionSet);
            return;
        }
}

void StepUnitMove(AQuorBattle& Host, int32 Unit, float Delta)
{
    AQuorPawnBase* Pawn = Host.GetUnitPawn(Unit);
    FUnitBattleRow* Row = QuorBattle_UnitRow(Unit);
    const FQuorUnionMove* Move = Host.GetUnionMoveOfUnit(Unit);
    if (!Pawn || !Row || !Move || (Pawn->BattleStateBits & BATTLESTATE_MoveLocked) || Row->km_is_entry == 0)
        return;
    // State 2 means the pawn reached its goal in an earlier step. While the union still runs that
    // ends the walk, and with all pawns at 0 StepUnionMove closes the run. Otherwise the pawn
    // returns to state 1 and follows its goal again.
    if (Pawn->WalkState == 2)
    {
        if (Move->RunState == 1)
        {
            Pawn->WalkState = 0;
            EndOwnedPlay(Pawn->WalkTimeline);
            Pawn->WalkDelay = 0.0f;
        }
        else
            Pawn->WalkState = 1;
        return;
    }
    if (Pawn->WalkState != 1)
        return;
    if (Pawn->WalkDelay >= 0.0f)
    {
        // The delay is used up once it goes below zero, after which this block is skipped. With
        // 0.05 left and steps of 0.03 the pawn waits one step at 0.02, then drops to -0.01 and
        // walks within that same call.
        Pawn->WalkDelay -= Delta;
        if (Pawn->WalkDelay >= 0.0f)
            return;
        // The walk motion starts now (the timeline side's walk start).
        EndOwnedPlay(Pawn->WalkTimeline);
    }
    const FUnionBattleRow* URow = QuorBattle_UnionRow(Unit / QUOR_UNITS_PER_UNION);
    // The goal is the unit's place in the formation around the union's walking point, turned by
    // the union's angle and not the unit's own. It moves along with the point while the union
    // runs.
    const FVector Goal = Move->MovePoint + _LayoutOffset(Unit, URow ? URow->km_angle : 0);
    FVector Step(Goal.X - Pawn->Location.X, Goal.Y - Pawn->Location.Y, 0.0f);
    const float Dist = std::sqrt(Step.X * Step.X + Step.Y * Step.Y);
    const float MaxStep = QuorBattleWalkSpeed * Delta;
    if (Dist > MaxStep && Dist > 0.0f)
        Step = Step * (MaxStep / Dist);
    // The move is made with turning switched off, and the yaw is turned here instead by at most
    // 1024 per step, so a half turn takes 32 steps. It follows the direction the pawn wants to go,
    // even if a blocker deflects it.
    const int32 OldYaw = Pawn->Rotation.Yaw;
    MoveUnitPawn(Host, Pawn, Step, true, false);
    Pawn->Location.Z = Pawn->GroundOffset;
    if (Step.X != 0.0f || Step.Y != 0.0f)
        Pawn->Rotation.Yaw = _Yaw16(_TurnTowards(OldYaw, AIPath_AngleOf(Step.Y, Step.X), 1024));
    Pawn->SetLocation(Pawn->Location);
    Row->km_angle = Pawn->Rotation.Yaw;
    Row->km_navi_angle = _Yaw16(Pawn->Rotation.Yaw - 0x8000);
    // The distance is measured again after the move, because a blocked or deflected pawn may not
    // have come as far as it asked.
    const float Rx = Goal.X - Pawn->Location.X, Ry = Goal.Y - Pawn->Location.Y;
    // Being within one unit of the goal counts as arrival only once the union's walking point has
    // stopped. Otherwise a pawn that keeps pace would be marked as arrived while its goal is still
    // moving on.
    if (Rx * Rx + Ry * Ry < 1.0f && !_UnionPointWalks(Host, Unit / QUOR_UNITS_PER_UNION))
        Pawn->WalkState = 2;
}

float PushShare(int32 Wa, int32 Wb)
{
    // The result is the part of the move along the contact axis that is handed to the blocker. A
    // weight of 0 on either side means an even split, and this test also keeps the division below
    // from a zero divisor.
    if (Wa == 0 || Wb == 0)
        return 0.5f;
    // A blocker with weight -1 cannot be pushed by any mover with a nonzero weight.
    if (Wb == -1)
        return 0.0f;
    // Equal weights give (1 + 1) / 4 = 0.5. A mover twice as heavy gives (2 + 1) / 4 = 0.75, and
    // from three times the weight on the blocker takes the full share, since larger results are
    // capped at 1.
    const float H = (float(Wa) / float(Wb) + 1.0f) * 0.25f;
    return Wa > Wb ? Min(H, 1.0f) : Max(1.0f - H, 0.0f);
}

void MoveUnitPawn(AQuorBattle& Host, AQuorPawnBase* Pawn, const FVector& Move, bool bPush, bool bTurn,
                  bool bProtectHighlighted)
{
    if (!Pawn)
        return;
    // The depth starts at 0 for every outside move. MoveUnitPawnResolve turns the pawn only at
    // that depth, so pawns moved by the recursion keep their facing.
    Host.MoveDepth = 0;
    MoveUnitPawnResolve(Host, Pawn, nullptr, Move, bPush, bTurn, bProtectHighlighted);
    _WriteUnitPos(Pawn->UnitIndex, Pawn->Location);
}

void MoveUnitPawnResolve(AQuorBattle& Host, AQuorPawnBase* Pawn, AQuorPawnBase* Other, const FVector& InMove,
                         bool bPush, bool bTurn, bool bProtectHighlighted)
{
    if (!Pawn || (Pawn->BattleStateBits & BATTLESTATE_MoveLocked))
        return;
    if (Host.MoveDepth == 0 && bTurn && (InMove.X != 0.0f || InMove.Y != 0.0f))
    {
        const int32 Want = AIPath_AngleOf(InMove.Y, InMove.X);
        const int32 Diff = _AngleDiff(Pawn->Rotation.Yaw, Want);
        // The turn is an eighth of the remaining angle plus 256, quick at first and slower near
        // the end. A difference of 8000 turns by 1256, while one of 200 allows 281 and so lands
        // exactly on the wanted yaw.
        Pawn->Rotation.Yaw = _Yaw16(_TurnTowards(Pawn->Rotation.Yaw, Want, (std::abs(Diff) >> 3) + 256));
    }
    ++Host.MoveDepth;
    // At the depth limit the move becomes zero, so no trace is made and the recursion cannot go
    // deeper. The early return above comes before the increment, which keeps the counter balanced
    // with the decrement at the end.
    const FVector Move = Host.MoveDepth >= QuorBattleMaxMoveDepth ? FVector() : InMove;

    AQuorPawnBase* Blocker = nullptr;
    if (Move.X != 0.0f || Move.Y != 0.0f)
    {
        auto* B = Cast<AQuorPawnBase>(_TraceMove(Pawn, Move));
        // A pawn blocks only if it is shown and still owns its unit slot, which leaves out pawns
        // in the demise ring. Other is the pawn on the far side of the current push, and ignoring
        // it keeps two pawns from pushing each other back and forth. Whatever fails these tests is
        // walked through.
        if (B && B != Other && B->UnitIndex >= 0 && B->UnitIndex < QUOR_UNIT_SLOTS &&
            Host.GetUnitPawn(B->UnitIndex) == B && (B->ActorFlags & ACTORBATTLE_Shown) &&
            !(bProtectHighlighted && (B->BattleStateBits & BATTLESTATE_Highlighted)))
            Blocker = B;
    }
    if (Blocker && !bPush)
    {
        // Blocked without pushing: it stays where the sweep stopped it.
    }
    else if (Blocker)
    {
        // Pushing is resolved on the first three levels. A pawn that is still blocked deeper in
        // the chain stays where it is.
        if (Host.MoveDepth < 4)
        {
            const FUnitBattleRow* Ra = QuorBattle_UnitRow(Pawn->UnitIndex);
            const FUnitBattleRow* Rb = QuorBattle_UnitRow(Blocker->UnitIndex);
            const float H = PushShare(Ra ? Ra->km_collision_weight : 0, Rb ? Rb->km_collision_weight : 0);
            FVector Axis(Blocker->Location.X - Pawn->Location.X, Blocker->Location.Y - Pawn->Location.Y,
                         0.0f);
            const float AxisLen = std::sqrt(Axis.X * Axis.X + Axis.Y * Axis.Y);
            // Pawns on exactly the same spot have no axis. The blocker then gets no push and the
            // whole move counts as sliding.
            Axis = AxisLen > 0.0f ? Axis * (1.0f / AxisLen) : FVector();
            const float Along = Move.X * Axis.X + Move.Y * Axis.Y;
            const FVector AlongPart = Axis * Along;
            const FVector Slide = Move - AlongPart;
            // The blocker goes first so that the mover finds the space it frees. Take a move of
            // (10,0), an axis of (0.6,0.8) and a share of 0.5: the part along the axis is
            // (3.6,4.8), so the blocker is pushed by (1.8,2.4).
            MoveUnitPawnResolve(Host, Blocker, Pawn, AlongPart * H, bPush, false, bProtectHighlighted);
            // The mover: slide and the unchanged move blended by 1 - h and h,
            // scaled back to the move's length.
            FVector Blend = Slide * (1.0f - H) + Move * H;
            const float MoveLen = Move.Size(), BlendLen = Blend.Size();
            // In the same example the slide is (6.4,-4.8) and the blend (8.2,-2.4), which is
            // stretched back to length 10 as about (9.6,-2.8). A head-on move against a blocker
            // with share 0 blends to nothing, so the test avoids dividing by zero and the mover
            // stands still.
            if (BlendLen > 0.0f)
                Blend = Blend * (MoveLen / BlendLen);
            MoveUnitPawnResolve(Host, Pawn, Blocker, Blend, bPush, false, bProtectHighlighted);
        }
    }
    else
    {
        Pawn->Location = Pawn->Location + Move;
        Pawn->Location.Z = Pawn->GroundOffset;
        Pawn->SetLocation(Pawn->Location);
    }
    --Host.MoveDepth;
}

// ---------------------------------------------------------------------------
// Scenes

void PlaceUnionForScene(AQuorBattle& Host, int32 Union, const FVector& Point, int32 Angle, int32 PlacementRow,
                        float Distance)
{
    FUnionBattleRow* Row = QuorBattle_UnionRow(Union);
    FQuorUnionMove* Move = Host.GetUnionMove(Union);
    const int32 First = Union * QUOR_UNITS_PER_UNION;
    // A negative placement row means the union is not part of the scene. Its pawns are flagged to
    // fade out from full alpha, and neither rows nor anchors are touched.
    if (PlacementRow < 0)
    {
        for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
            if (AQuorPawnBase* P = Host.GetUnitPawn(First + I))
            {
                P->ActorAlpha = 1.0f;
                P->ActorFlags |= ACTORBATTLE_SceneHidden;
                P->FadeRate = QuorBattleHideFadeRate;
            }
        return;
    }
    if (!Row || !Move)
        return;
    // The union's place lies Distance away from the point in the direction of Angle: angle 0 and
    // distance 200 give X + 200. It goes to the navigation and lockup fields, while the real
    // position stays and becomes the anchor below.
    Row->km_navi_pos_x = Row->km_orvo_lockup_center_x = int32(Point.X + Distance * GMath.CosTab(Angle));
    Row->km_navi_pos_y = Row->km_orvo_lockup_center_y = int32(Point.Y + Distance * GMath.SinTab(Angle));
    Row->km_navi_angle = Row->km_orvo_lockup_angle = _Yaw16(Angle - 0x8000);
    Move->AnchorPos[0] = float(Row->km_pos_x);
    Move->AnchorPos[1] = float(Row->km_pos_y);
    for (AQuorPawnBase* P : _Snapshot(Host))
    {
        // The loop runs over a snapshot because the calls below reach other code that may change
        // the table. The last test drops pawns whose slot has been emptied or taken over since,
        // and ring pawns that still carry an index of this union.
        if (!P || P->UnitIndex < First || P->UnitIndex >= First + QUOR_UNITS_PER_UNION ||
            Host.GetUnitPawn(P->UnitIndex) != P)
            continue;
        _LeaveIdleList(P);
        // A pawn with its moves locked gets no placement play and keeps the one it has, but it is
        // still shown like the others.
        if (!(P->BattleStateBits & BATTLESTATE_MoveLocked))
        {
            EndOwnedPlay(P->PlaceTimeline);
            FVorlPlayParam Request;
            Request.Caster = P;
            // A serial of 0 means that nothing was started. A play that is found is advanced by
            // one 60th of a second at once, so its first frame already applies in this step.
            if (const int32 Serial = FVFXVorlManager::PlayVorlBySheetId(Request, PlacementRow))
                if ((P->PlaceTimeline = FVFXVorlManager::FindRunningVorl(Serial)))
                    P->PlaceTimeline->AdvanceTime(1.0f / 60.0f);
        }
        P->ActorAlpha = 1.0f;
        _SetShown(P, true, QuorBattleShowFadeRate);
        P->PawnFlags &= ~PAWNFLAG_TurnStageMask;
    }
}

void FinishScene(AQuorBattle& Host, const FQuorSceneRecord& Record)
{
    const int32 Type = Record[FQuorSceneRecord::FinishType];
    const int32 UnionA = Record[FQuorSceneRecord::UnionA];
    const int32 UnionB = Record[FQuorSceneRecord::UnionB];
    // Finish types 0 to 2 move union A alone to its scene position, with its units in formation at
    // the recorded angle, and return without any clustering.
    if (Type >= 0 && Type <= 2)
    {
        FQuorUnionMove* Move = Host.GetUnionMove(UnionA);
        FUnionBattleRow* Row = QuorBattle_UnionRow(UnionA);
        if (!Move || !Row)
            return;
        Row->km_pos_x = int32(Move->ScenePos[0]);
        Row->km_pos_y = int32(Move->ScenePos[1]);
        Move->MovePoint = FVector(Move->ScenePos[0], Move->ScenePos[1], Move->MovePoint.Z);
        const int32 Angle = Record[FQuorSceneRecord::FacingAngle];
        for (int32 I = 0; I < QUOR_UNITS_PER_UNION; ++I)
        {
            const int32 Unit = UnionA * QUOR_UNITS_PER_UNION + I;
            const FVector At = Move->MovePoint + _LayoutOffset(Unit, Angle);
            if (FUnitBattleRow* U = QuorBattle_UnitRow(Unit))
            {
                U->km_pos_x = int32(At.X);
                U->km_pos_y = int32(At.Y);
            }
            if (AQuorPawnBase* P = Host.GetUnitPawn(Unit))
            {
                P->SetLocation(FVector(At.X, At.Y, P->GroundOffset));
                P->Rotation.Yaw = _Yaw16(Angle);
            }
        }
        return;
    }
    if (Type >= 11 && Type <= 16)
        if (FQuorUnionMove* Move = Host.GetUnionMove(UnionA))
            Move->MoveFlags |= UNIONMOVE_PlacedByScene;

    // The meeting point: the middle of both unions, or one side's place.
    const FUnionBattleRow* Ra = QuorBattle_UnionRow(UnionA);
    const FUnionBattleRow* Rb = QuorBattle_UnionRow(UnionB);
    FVector Meet;
    if (Ra && Rb)
    {
        const bool bKeepA = Record[FQuorSceneRecord::KeepSideA] != 0;
        const bool bKeepB = Record[FQuorSceneRecord::KeepSideB] != 0;
        // If both sides are marked to be kept, side A wins. With neither marked, unions at X 100
        // and 300 meet at 200.
        const FUnionBattleRow* Side = bKeepA ? Ra : bKeepB ? Rb : nullptr;
        Meet = Side ? FVector(float(Side->km_pos_x), float(Side->km_pos_y), 0.0f)
                    : FVector(float(Ra->km_pos_x + Rb->km_pos_x) * 0.5f,
                              float(Ra->km_pos_y + Rb->km_pos_y) * 0.5f, 0.0f);
    }
    else if (Ra)
        Meet = FVector(float(Ra->km_pos_x), float(Ra->km_pos_y), 0.0f);

    // Clusters of the pair entries: a unit already in a cluster brings its partner.
    TArray<std::pair<int32, int32>> Pairs;
    if (const auto& Get = GetBattleHostLinks().PairEntries)
        Get(Pairs);
    TArray<TArray<int32>> Clusters;
    auto ClusterOf = [&](int32 Unit) -> int32
    {
        for (size_t C = 0; C < Clusters.size(); ++C)
            if (std::find(Clusters[C].begin(), Clusters[C].end(), Unit) != Clusters[C].end())
                return int32(C);
        return -1;
    };
    for (const auto& [A, B] : Pairs)
    {
        // The pairs are taken in order. (3,9), (3,10) and (4,11) give the clusters {3,9,10} and
        // {4,11}. A pair whose units already sit in two different clusters leaves both as they
        // are.
        int32 C = ClusterOf(A);
        if (C < 0)
            C = ClusterOf(B);
        if (C < 0)
        {
            Clusters.emplace_back();
            C = int32(Clusters.size()) - 1;
        }
        for (int32 U : {A, B})
            if (U >= 0 && ClusterOf(U) < 0)
                Clusters[size_t(C)].push_back(U);
    }
    const int32 N = int32(Clusters.size());
    for (int32 C = 0; C < N; ++C)
    {
        const TArray<int32>& Members = Clusters[size_t(C)];
        int32 Radius = 0;
        float MemberRadius = 0.0f;
        for (int32 U : Members)
        {
            if (const FUnionBattleRow* R = QuorBattle_UnionRow(U / QUOR_UNITS_PER_UNION))
                Radius = Max(Radius, int32(R->km_radius));
            if (const AQuorPawnBase* P = Host.GetUnitPawn(U))
                MemberRadius = Max(MemberRadius, P->CollisionRadius);
        }
        // The clusters stand evenly around the meeting point: with four of them, cluster 1 is at
        // 16384, a quarter turn. The distance is the largest union radius among the members.
        const int32 ClusterAngle = C * 65536 / N;
        const FVector Centre = Meet + FVector(float(Radius) * GMath.CosTab(ClusterAngle),
                                              float(Radius) * GMath.SinTab(ClusterAngle), 0.0f);
        const int32 M = int32(Members.size());
        // A lone member stands on the cluster's centre. Several stand on a ring of three times the
        // largest collision radius, so 50 gives a ring of 150.
        const float Ring = M > 1 ? 3.0f * MemberRadius : 0.0f;
        for (int32 J = 0; J < M; ++J)
        {
            const int32 A = J * 65536 / M;
            FVector At = Centre + FVector(Ring * GMath.CosTab(A), Ring * GMath.SinTab(A), 0.0f);
            AQuorPawnBase* P = Host.GetUnitPawn(Members[size_t(J)]);
            // The row and the pawn take their position from At after this call, so a shift to an
            // open spot reaches both of them.
            if (Host.AIPath)
                Host.AIPath->FindOpenSpot(At, P ? P->CollisionRadius : 0.0f);
            if (FUnitBattleRow* U = QuorBattle_UnitRow(Members[size_t(J)]))
            {
                U->km_pos_x = U->km_navi_pos_x = int32(At.X);
                U->km_pos_y = U->km_navi_pos_y = int32(At.Y);
            }
            if (P)
            {
                P->SetLocation(FVector(At.X, At.Y, P->GroundOffset));
                // A member at angle A on the ring is turned by half a turn, so it looks inwards at
                // the others of its cluster.
                P->Rotation.Yaw = _Yaw16(A + 0x8000);
            }
        }
    }
    _Relayout();
}

void RestoreUnionLayout(AQuorBattle& Host)
{
    for (int32 U = 0; U < QUOR_UNION_MOVES; ++U)
    {
        FQuorUnionMove* Move = Host.GetUnionMove(U);
        FUnionBattleRow* Row = QuorBattle_UnionRow(U);
        if (!Move || !Row || !(Move->MoveFlags & UNIONMOVE_PlacedByScene))
            continue;
        // The position comes back from the saved values and the height stays. The row angle and
        // the navigation angle are again kept half a turn apart, as the walking code expects.
        Move->MovePoint = FVector(Move->SavedPos[0], Move->SavedPos[1], Move->MovePoint.Z);
        Row->km_pos_x = int32(Move->SavedPos[0]);
        Row->km_pos_y = int32(Move->SavedPos[1]);
        Row->km_angle = Move->SavedAngle;
        Row->km_navi_angle = _Yaw16(Move->SavedAngle - 0x8000);
    }
    _Relayout();
}

// ---------------------------------------------------------------------------
// Showing and hiding

void HideUnitsNear(AQuorBattle& Host, int32 Group, const FVector& Point, float Radius, const AActor* KeepA,
                   const AActor* KeepB)
{
    auto Within = [&](const AActor* A, float R)
    {
        // The distance is measured on the ground plane, so height plays no part, and squares are
        // compared to save the root.
        const float Dx = A->Location.X - Point.X, Dy = A->Location.Y - Point.Y;
        return Dx * Dx + Dy * Dy <= R * R;
    };
    for (AQuorPawnBase* P : Host.UnitPawns)
    {
        if (!P)
            continue;
        // The two kept actors are shown even when they stand outside the radius or were hidden by
        // an earlier call.
        if (P == KeepA || P == KeepB)
            _SetShown(P, true, QuorBattleShowFadeRate);
        else if (Within(P, Radius))
        {
            P->HideGroup = uint8(Group);
            _SetShown(P, false, QuorBattleHideFadeRate);
        }
    }
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        for (AActor* Obstacle : Global->HiddenObstacles)
            if (Obstacle && Within(Obstacle, Radius + 500.0f))
            {
                Obstacle->SetHidden(true);
                Obstacle->HideGroup = uint8(Group);
            }
}

void ShowHiddenUnits(AQuorBattle& Host, int32 Group, float FadeRate)
{
    // Groups 1 to 15 bring back everything, whatever group hid it. Any other number brings back
    // just the actors hidden under that same number.
    const bool bAll = Group >= 1 && Group <= 15;
    for (AQuorPawnBase* P : Host.UnitPawns)
        if (P && (bAll || P->HideGroup == Group))
        {
            _SetShown(P, true, FadeRate);
            P->HideGroup = 0;
        }
    // Obstacles on the resident list stay hidden here even when their group matches.
    if (AVFXGlobalActor* Global = FVFXVorlManager::GetVFXGlobalActor())
        for (AActor* Obstacle : Global->HiddenObstacles)
            if (Obstacle && (bAll || Obstacle->HideGroup == Group) && !_IsResident(Obstacle))
            {
                Obstacle->SetHidden(false);
                Obstacle->HideGroup = 0;
            }
}

void ResetUnitPawnsAfterTurn(AQuorBattle& Host)
{
    for (AQuorPawnBase* P : Host.UnitPawns)
        if (P)
        {
            P->PawnFlags =
                (P->PawnFlags & ~(PAWNFLAG_TurnStageA | PAWNFLAG_TurnStageB)) | PAWNFLAG_TurnStageEnd;
            P->TimeFactor = 1.0f;
        }
}

void ClearUnitPawnShadowFlag(AQuorBattle& Host)
{
    for (AQuorPawnBase* P : Host.UnitPawns)
        if (P)
            P->BattleStateBits &= ~BATTLESTATE_Highlighted;
}

void SetLodAndShadowMode(AQuorBattle& Host, int32 Mode)
{
    if (!FVFXVorlManager::IsInGame())
        return;
    // While a scene runs, mode 0 is forced whatever the caller asked for. The mode is stored
    // before the range test, so a value other than 0 or 1 is remembered but changes no pawn.
    if (Host.BattleFlags & QBATTLE_Scene)
        Mode = 0;
    Host.LodMode = uint8(Mode);
    if (Mode != 0 && Mode != 1)
        return;
    const FQuorBattleHostLinks& L = GetBattleHostLinks();
    const bool bHighLod = L.IsHighLodOption && L.IsHighLodOption();
    const uint8 DefaultShadow = L.DefaultShadowMode ? L.DefaultShadowMode() : 1;
    for (AQuorPawnBase* P : Host.UnitPawns)
    {
        if (!P)
            continue;
        // The bit is read before mode 0 clears it, so a later switch to mode 1 finds no
        // highlighted pawns until the bit is set again.
        const bool bHigh = (P->BattleStateBits & BATTLESTATE_Highlighted) != 0;
        if (Mode == 0)
            P->BattleStateBits &= ~BATTLESTATE_Highlighted;
        int32 Lod = 0;
        uint8 Shadow = bHighLod ? 1 : DefaultShadow;
        if (Mode == 1)
        {
            // In mode 1 a highlighted pawn gets forced LOD 1 and the others 0. With the high LOD
            // option their shadow modes are 0 and 2, and without it both take the default mode.
            Lod = bHigh ? 1 : 0;
            Shadow = bHighLod ? (bHigh ? 0 : 2) : DefaultShadow;
        }
        _ApplyLodAndShadow(P, Lod, Shadow);
    }
}

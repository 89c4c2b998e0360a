/*
 * Connects the field pawn classes and the field manager to code that reaches them only through an
 * interface and tables of callback slots. QuorField_InstallPawnLinks registers one file-wide
 * access object and fills the drone's and the footstep track's slots with lambdas. Callers pass
 * plain actor or pawn pointers; these are cast to the field classes here, and the answer is read
 * from the pawn, the world or GQuorField. The manager is looked up at the time of each call and
 * tested for null, so the links may be installed before it exists.
 */
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawnLinks.h"

#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneLinks.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnFootstep.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

namespace
{
// The const is taken off only for the Cast, and the return type puts it back.
const AQuorPawnFieldBase* AsFieldPawn(const AActor* Actor)
{
    return Cast<AQuorPawnFieldBase>(const_cast<AActor*>(Actor));
}
AQuorPawnFieldBase* AsFieldPawn(AActor* Actor)
{
    return Cast<AQuorPawnFieldBase>(Actor);
}
const AQuorPawnFieldEnemy* AsEnemy(const AActor* Actor)
{
    return Cast<AQuorPawnFieldEnemy>(const_cast<AActor*>(Actor));
}

// The int cell of a set row's column, read at the column's own width.
int32 SetCell(FQuorBinaryTable& Set, int32 Row, int32 Column)
{
    // The row has to be selected first, because the getters take only a column and read from the
    // selected row.
    Set.SetRow(Row);
    return Set.GetColumnSize(Column) == 1 ? Set.GetByte(Column) : Set.GetInt(Column);
}

UWorld* FieldWorld()
{
    return GWorld;
}

// The install call hands out this object's address, so it needs static storage. It also holds the
// array that GetRegisteredActors returns by reference.
FQuorFieldPawnAccess GFieldPawnAccess;
} // namespace

// Appends to Out without clearing it, so a caller that reuses an array empties it first. Pawns
// marked bDeleteMe are skipped even though the world still lists them.
void FQuorFieldPawnAccess::GetFieldPawns(TArray<APawn*>& Out)
{
    if (UWorld* World = FieldWorld())
        for (AActor* Actor : World->GetActors())
            if (AQuorPawnFieldBase* Pawn = AsFieldPawn(Actor); Pawn && !Pawn->bDeleteMe)
                Out.push_back(Pawn);
}

bool FQuorFieldPawnAccess::IsFieldEnemy(const APawn* Pawn)
{
    return AsEnemy(Pawn) != nullptr;
}

// The mascot's class also derives from AQuorPawnFieldActor, so the cast alone would accept it; the
// flag test keeps it out.
bool FQuorFieldPawnAccess::IsFieldActor(const APawn* Pawn)
{
    const auto* Actor = Cast<AQuorPawnFieldActor>(const_cast<APawn*>(Pawn));
    return Actor && !Actor->ChkFlag(FIELDPAWN_Mascot);
}

bool FQuorFieldPawnAccess::IsMascot(const APawn* Pawn)
{
    const AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
    return Field && Field->ChkFlag(FIELDPAWN_Mascot);
}

// A pawn that is no field pawn gives 0 here, while the drone's GetFieldPawnKind slot gives -1 for
// the same case.
int32 FQuorFieldPawnAccess::GetPawnKind(const APawn* Pawn)
{
    const AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
    return Field ? Field->PawnKind : 0;
}

// The pointer leads into the pawn itself and is valid only while the pawn lives. Bits written
// through it bypass setters such as SetVisible, so the engine-side state does not follow them.
uint32* FQuorFieldPawnAccess::GetStateFlags(APawn* Pawn)
{
    AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
    return Field ? &Field->Flags1 : nullptr;
}

FQuorEnemyRecord* FQuorFieldPawnAccess::GetEnemyRecord(APawn* Pawn)
{
    return GQuorField ? GQuorField->GetEnemyRecord(Pawn) : nullptr;
}

int32 FQuorFieldPawnAccess::GetActorWorkSlot(const APawn* Pawn)
{
    // IsFieldActor passes only for a class derived from AQuorPawnFieldBase, so the second cast
    // cannot give null. The mascot gets -1 here, whereas the drone's GetActorWorkSlot slot returns
    // its WorkSlot.
    return IsFieldActor(Pawn) ? AsFieldPawn(Pawn)->WorkSlot : -1;
}

bool FQuorFieldPawnAccess::IsKickRowFlagSet(const APawn* Pawn)
{
    const AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
    // The order matters: IsFieldActor also rejects a null pawn, so Field is dereferenced only
    // after it has passed. A negative SetRow means the pawn has no set row.
    if (!GQuorField || !IsFieldActor(Pawn) || Field->SetRow < 0)
        return false;
    FQuorFieldTables& Tables = GQuorField->Tables;
    FQuorBinaryTable& Set = Field->PawnKind == OBJKIND_Npc ? Tables.NpcSet : Tables.ObjectSet;
    return Set.IsLoaded() && SetCell(Set, Field->SetRow, 8) != 0;
}

bool FQuorFieldPawnAccess::SeesPawn(APawn* Enemy, APawn* Target)
{
    if (!Enemy || !Target)
        return false;
    // A drone judges with its own tracking test, and its answer is final even when it is no.
    if (const auto* Drone = Cast<AQuorFieldAI_Drone>(Enemy->Controller))
        return Drone->LineOfTrackingTo(Target, nullptr);
    // Without a field AI the enemy sees what no world geometry hides.
    UWorld* World = Enemy->GetWorld();
    FCheckResult Hit;
    // The check returns true when the line meets nothing, so the result is returned as it is and
    // Hit is not read.
    return World && World->SingleLineCheck(Hit, Enemy, Target->Location, Enemy->Location, TRACE_World);
}

AController* FQuorFieldPawnAccess::GetPlayerFieldAI()
{
    return GQuorField ? GQuorField->PlayerAIController : nullptr;
}

void FQuorFieldPawnAccess::RestorePlayerAI()
{
    if (GQuorField)
        GQuorField->RestorePlayerAI();
}

APawn* FQuorFieldPawnAccess::FindActionTarget(APawn* Player)
{
    // The player pawn's own controller comes first. The global one steps in when Player is null or
    // is driven by a controller of another class, such as an AI.
    const auto* Controller = Player ? Cast<AQuorPlayerController>(Player->Controller) : nullptr;
    if (!Controller)
        Controller = GetQuorPlayerController();
    auto* Target = Controller ? Cast<APawn>(Controller->ActionTarget) : nullptr;
    // An enemy or the mascot as action target gives null, because IsFieldActor rejects both.
    return Target && IsFieldActor(Target) ? Target : nullptr;
}

void FQuorFieldPawnAccess::TellShown(APawn* Pawn, bool bShown, int32 Flags)
{
    AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
    if (!Field)
        return;
    // Flags selects what follows bShown. With bShown false, Flags 3 clears the Visible bit and
    // freezes the tick, while Flags 2 only freezes it. SetHidden is not called here, so bHidden
    // stays as it was.
    if (Flags & 1)
        Field->SetFlag(FIELDPAWN_Visible, bShown);
    if (Flags & 2)
        Field->SetFreezeTick(!bShown);
}

// The list is rebuilt on every call and returned by reference, so a later call replaces what an
// earlier caller still holds. Without a manager it is empty.
const TArray<FQuorRegisteredActor>& FQuorFieldPawnAccess::GetRegisteredActors()
{
    // The field's registered actors are its random-position volumes, in
    // the order the levels registered them (the index the volume point uses).
    Registered.clear();
    if (GQuorField)
        for (const FQuorRandomVolumeEntry& Entry : GQuorField->RandomVolumes)
            Registered.push_back({Entry.Name, Entry.Kind, nullptr});
    return Registered;
}

void FQuorFieldPawnAccess::SetIkEnable(APawn* Pawn, bool bEnable)
{
    // Field pawns go through SetIK, which also keeps their FIELDPAWN_FootIk bit in step; other
    // pawns have no such bit.
    if (AQuorPawnFieldBase* Field = AsFieldPawn(Pawn))
        Field->SetIK(bEnable);
    else if (auto* Base = Cast<AQuorPawnBase>(Pawn))
        Base->SetIkEnable(bEnable);
}

namespace
{
void FillDroneLinks(FQuorDroneLinks& L)
{
    L.GetFieldPawnKind = [](const AActor* Pawn)
    {
        const AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
        // The -1 keeps an actor that is no field pawn apart from a field pawn whose PawnKind is
        // still 0.
        return Field ? int32(Field->PawnKind) : -1;
    };
    L.GetActorWorkSlot = [](const AActor* Pawn)
    {
        const AQuorPawnFieldBase* Field = AsFieldPawn(Pawn);
        return Field && !AsEnemy(Pawn) ? Field->WorkSlot : -1;
    };
    L.GetEnemyRecordIndex = [](const AActor* Pawn)
    {
        const AQuorPawnFieldEnemy* Enemy = AsEnemy(Pawn);
        return Enemy ? Enemy->PawnId : -1;
    };
    L.IsFieldEnemy = [](const AActor* Actor) { return AsEnemy(Actor) != nullptr; };
    L.GetEnemyVoice = [](const AActor* Enemy, int32 Slot) -> USoundCue*
    {
        const AQuorPawnFieldEnemy* Pawn = AsEnemy(Enemy);
        // Slots count from 1: with three voices, slot 1 gives Voices[0], slot 3 gives Voices[2],
        // and slots 0 and 4 give null. The lower test is needed because 0 would pass the upper
        // one.
        return Pawn && Slot >= 1 && size_t(Slot) <= Pawn->Voices.size() ? Pawn->Voices[size_t(Slot - 1)]
                                                                        : nullptr;
    };
    L.IsMovePathNode = [](const AActor* Actor)
    { return Cast<AQuorFieldPathNodeMove>(const_cast<AActor*>(Actor)) != nullptr; };
    L.SetIdling = [](AQuorPawnBase* Pawn, int32 IdleType, int32 bRandomise)
    {
        if (GQuorField)
            GQuorField->SetIdleType(Pawn, IdleType, bRandomise != 0);
    };
    L.GetFieldActor = []() -> UObject* { return GQuorField ? GQuorField->FieldActor : nullptr; };
    L.GetPlayerDrone = []() -> UObject* { return GQuorField ? GQuorField->PlayerAIController : nullptr; };
    L.GetMascotDrone = []() -> UObject* { return GQuorField ? GQuorField->MascotController : nullptr; };
    L.Encount = [](AActor* Actor)
    { return GQuorField && GQuorField->StartContactEncounter(Cast<APawn>(Actor)) != 0; };
    L.EncountDrag = [](int32 Radius, int32 Height, bool bLinkedOnly)
    { return GQuorField ? GQuorField->StartAreaEncounter(float(Radius), float(Height), bLinkedOnly) : 0; };
    L.GetGroundMaterial = [](APawn* Pawn) { return TraceFootstepSurface(Pawn, Pawn->Location); };
    L.PlayTimeline = [](int32 Slot, AQuorPawnBase* On)
    {
        UObject* Timeline = GQuorField ? GQuorField->Timelines.Get(Slot) : nullptr;
        // Success returns the slot number itself. A missing manager, an empty slot or a refused
        // PlayVorl gives -1.
        return Timeline && On->PlayVorl(Timeline, 0, 0) ? Slot : -1;
    };
    // The menu manager's sound, through the player side's system-sound slot.
    L.PlayMenuSound = [](int32 Id) { QuorPlayer_PlaySystemSound(Id); };
    // Only the presence of a target counts here; which target it is arrives with UpdateHeadLook.
    L.EnableHeadControl = [](APawn* Pawn, AActor* Target)
    { LookAt_EnableHeadControl(Pawn, Target != nullptr); };
    L.UpdateHeadLook = [](APawn* Pawn, AActor* Target, const FVector& Point, float Weight)
    {
        // A target takes precedence, and Point is used only when there is none.
        if (Target)
            LookAt_UpdateHead(Pawn, Target, Weight);
        else
            LookAt_UpdateHead(Pawn, Point, Weight);
    };
}

void FillFootstepLinks(FQuorFootstepLinks& L)
{
    L.GetFootstepInfo =
        [](UObject* Table, int32 StepType, FName Surface, USoundCue*& OutCue, UObject*& OutEffect)
    {
        // Cleared first, so the caller gets nulls rather than old values when Table is null or of
        // another class.
        OutCue = nullptr;
        OutEffect = nullptr;
        if (const auto* Footsteps = Cast<UQuorPawnFootstep>(Table))
            Footsteps->GetFootstepInfo(StepType, Surface, OutCue, OutEffect);
    };
    L.IsFootstepMuted = [] { return GQuorField && GQuorField->FootstepMute != 0; };
    // The set of a pawn of the world that wears the mesh.
    L.FindFootstepTable = [](const FString& MeshName) -> UObject*
    {
        if (UWorld* World = FieldWorld())
            for (AActor* Actor : World->GetActors())
            {
                auto* Pawn = Cast<AQuorPawnBase>(Actor);
                USkeletalMeshComponent* Mesh = Pawn ? Pawn->GetBodyMesh() : nullptr;
                // A pawn that wears the mesh but has no Footstep is passed over, so a later pawn
                // with the same mesh can still supply the table. The first full match in the
                // world's actor order wins.
                if (Mesh && Mesh->SkeletalMesh && Pawn->Footstep && Mesh->SkeletalMesh->GetName() == MeshName)
                    return Pawn->Footstep;
            }
        return nullptr;
    };
}
} // namespace

void QuorField_InstallPawnLinks()
{
    SetFieldPawnAccess(&GFieldPawnAccess);
    // The link structures are filled in place, so a second call just assigns the same slots again.
    FillDroneLinks(GetDroneLinks());
    FillFootstepLinks(GetFootstepLinks());
}

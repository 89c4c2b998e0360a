/*
 * Carries out small jobs for field actors and scripts: messages, vibration, visibility, ground
 * placement, facing, names and volume checks. The free functions work on the actor they are given
 * or reach the manager through GQuorField, while the UQuorField members use its tables and state
 * directly. Work owned elsewhere goes out through the field links, the pawn access or script
 * events on the player controller. Several lookups select a row in a shared table before reading
 * it, so the order of selecting and reading matters.
 */
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldServices.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/WorldCollision.h"

#include <algorithm>

namespace
{
// How far ahead of the player UpdateDirectionalVolume looks to tell whether the player faces out
// of a volume.
constexpr float DIRECTIONAL_VOLUME_REACH = 1500.0f;
constexpr float LOOK_AT_AHEAD = 100.0f;
// Bit 28 of the pawn's flags word, the same one the encounter code tests before letting an enemy
// join.
constexpr uint32 JOINABLE_PAWN_FLAG = 0x10000000u;

// Turns a missing table text into an empty string, so callers need no null test.
FString _Text(const char* Text)
{
    return Text ? FString::FromUtf8(Text) : FString();
}

// The byte of Column in Table's selected row; 0 when the table or row is missing.
uint8 _SelectedByte(const FQuorBinaryTable& Table, int32 Column)
{
    return Table.IsLoaded() && Table.GetCurrentRowIndex() >= 0 ? Table.GetByte(Column) : 0;
}

// Null for anything that is not a pawn with a skeletal mesh.
USkeletalMeshComponent* _SkelMesh(AActor* Actor)
{
    APawn* Pawn = Cast<APawn>(Actor);
    return Pawn ? Cast<USkeletalMeshComponent>(Pawn->Mesh) : nullptr;
}

// Params must point to a block laid out exactly like the script event's parameters. Without a
// manager or a player controller the event is dropped.
void _SendToPlayerController(const TCHAR* Event, void* Params)
{
    if (APlayerController* Controller = GQuorField ? GQuorField->GetPlayerController() : nullptr)
        Controller->ProcessEvent(FName(Event), Params);
}
} // namespace

// ---- Services writing into the calling actor ----

void QuorFieldActor_OpenNoNameTalk(const FString& Message)
{
    CallFieldLink(GetFieldLinks().OpenNoNameTalk, FString(FIELD_SYSTEM_MESSAGE_SET), Message);
}

void QuorFieldActor_OpenPanelMessage(int32& OutActorHidden, const FString& Label, int32 bHidden,
                                     int32 Argument)
{
    // The calling actor gets the hidden value as it is, while the link is told the opposite:
    // bHidden 0 passes true.
    OutActorHidden = bHidden;
    CallFieldLink(GetFieldLinks().SetPanelMessageLabel, Label, bHidden == 0, Argument);
}

FQuorLocationInfo QuorFieldActor_GetLocationInfo()
{
    FQuorLocationInfo Info;
    if (!GQuorField)
        return Info;
    Info.Location = FName(*GQuorField->CurrentLocation);
    Info.Map = FName(*GQuorField->CurrentMapName);
    Info.EncounterFlag = uint8(GQuorField->IsEncounterLocation());
    return Info;
}

// Builds the same kind of label as a real battle map for the current location and reads four bytes
// of its row. When no row has that label, Out is left as it was and the answer is false.
bool QuorFieldActor_GetBattleMapInfo(int32 Number, std::array<uint8, 4>& Out)
{
    if (!GQuorField || !GQuorField->Tables.Maps.IsLoaded())
        return false;
    FQuorKeyedBinaryTable& Maps = GQuorField->Tables.Maps;
    const FString Label = MakeBattleMapLabel(GQuorField->CurrentLocation, Number);
    const int32 Saved = Maps.GetCurrentRowIndex();
    const int32 Row = Maps.FindRowSorted(1, Label.Str());
    if (Row >= 0)
    {
        Maps.SetRow(Row);
        Out = {Maps.GetByte(5), Maps.GetByte(18), Maps.GetByte(19), Maps.GetByte(20)};
    }
    // The map table is shared and its selected row is what other readers see, so the earlier
    // selection is put back whether or not the label was found.
    Maps.SetRow(Saved);
    return Row >= 0;
}

void QuorFieldActor_PlayForceFeedback(UForceFeedbackWaveform* Waveform, float Duration, int32 Left,
                                      int32 Right, int32 Flags, float Intensity)
{
    if (!Waveform)
        return;
    // The product is cut to a whole number and then held between 0 and 100: 80 at intensity 1.5
    // gives 120 and is stored as 100, while 33 at 0.5 gives 16.
    const auto Scaled = [Intensity](int32 V) { return uint8(Clamp(int32(float(V) * Intensity), 0, 100)); };
    FForceFeedbackSample Sample;
    Sample.LeftAmplitude = Scaled(Left);
    Sample.RightAmplitude = Scaled(Right);
    // The low byte of Flags is the left motor's function and the next byte the right's, so 0x0201
    // means 1 on the left and 2 on the right.
    Sample.LeftFunction = uint8(Flags & 0xFF);
    Sample.RightFunction = uint8((Flags >> 8) & 0xFF);
    Sample.Duration = Duration;
    // Replaces the samples in the waveform object itself, so whatever it held before is gone for
    // others who use the same object.
    Waveform->Samples = {Sample};
    struct
    {
        UForceFeedbackWaveform* Waveform;
    } Params{Waveform};
    _SendToPlayerController(TEXT("CallPlayForceFeedbackWaveform"), &Params);
}

int32 QuorFieldActor_OpenRewardMenu(int32 Kind)
{
    const auto& Slot = GetFieldLinks().OpenRewardMenu;
    // An unset link answers -1, as it also does for the system message below.
    return Slot ? Slot(Kind) : -1;
}

int32 QuorFieldActor_OpenSystemMessage(const FString& Message, int32 Value, int32 Options)
{
    const auto& Slot = GetFieldLinks().OpenSystemMessage;
    return Slot ? Slot(Message, Value, Options) : -1;
}

bool QuorFieldActor_IsWindowOpen(int32 WindowId)
{
    const UPellWindowManager* Manager = UPellWindowManager::GetInstance();
    return WindowId >= 0 && Manager && Manager->FindWindow(WindowId) != nullptr;
}

bool QuorFieldEnemy_EvalParameter(int32 Row, int32 Column)
{
    if (Row == -1 || !GQuorField)
        return false;
    FQuorBinaryTable& Parameters = GQuorField->Tables.EnemyParameters;
    if (!Parameters.IsLoaded())
        return false;
    // Only -1 means no row; other values below 1 are read as row 0, so -5 evaluates the first row.
    // The table stays on the chosen row afterwards.
    Parameters.SetRow(Row < 1 ? 0 : Row);
    if (Parameters.GetCurrentRowIndex() < 0)
        return false;
    return Parameters.EvalCondition(Column);
}

// Applies a whole flags word at once: bit 0 shows the pawn, bit 1 turns its collision and blocking
// on, and bit 3 enables foot placement. A value of 3 shows a solid pawn without foot placement.
// The word is stored even when there is no pawn to apply it to.
void QuorFieldPawn_ResFlag(APawn* Pawn, uint32& PawnFlags, uint32 Flags)
{
    PawnFlags = Flags;
    if (!Pawn)
        return;
    Pawn->SetHidden((Flags & 1u) == 0);
    const bool bCollide = (Flags & 2u) != 0;
    Pawn->SetCollision(bCollide, bCollide);
    GetFieldPawnAccess().SetIkEnable(Pawn, (Flags & 8u) != 0);
}

bool DropActorToGround(AActor* Actor)
{
    UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    const UCylinderComponent* Cylinder =
        Actor ? Cast<UCylinderComponent>(Actor->CollisionComponent) : nullptr;
    if (!World)
        return false;
    const float Height = Cylinder ? Cylinder->CollisionHeight : 0.0f;
    // The line runs from two collision heights above the actor to two below, so ground slightly
    // above its origin is found as well. With height 50 at Z 200 it goes from 300 down to 100.
    const FVector Start = Actor->Location + FVector(0, 0, 2.0f * Height);
    const FVector End = Actor->Location - FVector(0, 0, 2.0f * Height);
    FCheckResult Hit;
    // The check returns true when the line meets nothing, so here true means there is no ground
    // and the actor stays put.
    if (World->SingleLineCheck(Hit, Actor, End, Start, TRACE_World))
        return false;
    Actor->SetLocation(FVector(Actor->Location.X, Actor->Location.Y, Hit.Location.Z));
    return true;
}

void SetActorCollisionSize(AActor* Actor, float CollisionHeight, float CollisionRadius)
{
    if (!Actor)
        return;
    // SetCylinderSize takes the radius first, the reverse of this function's own order.
    if (UCylinderComponent* Cylinder = Cast<UCylinderComponent>(Actor->CollisionComponent))
        Cylinder->SetCylinderSize(CollisionRadius, CollisionHeight);
    // The pawn keeps its own copy of both sizes, which has to change together with the cylinder.
    if (AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        Pawn->CollisionRadius = CollisionRadius;
        Pawn->CollisionHeight = CollisionHeight;
    }
}

// ---- The field manager's services ----

void UQuorField::StopForceFeedback(int32 Value)
{
    struct
    {
        int32 Value;
    } Params{Value};
    _SendToPlayerController(TEXT("CallStopForceFeedbackWaveform"), &Params);
}

void UQuorField::ResetPlayerCamera()
{
    if (AQuorPlayerController* Controller = Cast<AQuorPlayerController>(GetPlayerController()))
        Controller->CameraResetCore();
}

// Name and kind must both match, and the first match wins. The result is an index into the
// registered list, or -1.
int32 UQuorField::FindRegisteredActor(const FString& Name, int32 Kind) const
{
    const TArray<FQuorRegisteredActor>& Entries = GetFieldPawnAccess().GetRegisteredActors();
    for (size_t I = 0; I < Entries.size(); ++I)
        if (Entries[I].Kind == Kind && Entries[I].Name.Equals(Name))
            return int32(I);
    return -1;
}

// Mode 0 shows, mode 2 flips the present state and any other value hides. Flag bit 0 covers
// visibility and collision, bit 1 the pawn's time rate. Only a player's pawn, a field actor, a
// field enemy or the mascot is touched.
void UQuorField::SetActorShown(int32 Mode, int32 Flags, AActor* Actor)
{
    APawn* Pawn = Cast<APawn>(Actor);
    if (!Pawn)
        return;
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    APlayerController* Player = Cast<APlayerController>(Pawn->Controller);
    if (!Player && !Access.IsFieldActor(Pawn) && !Access.IsFieldEnemy(Pawn) && !Access.IsMascot(Pawn))
        return;
    // Worked out before SetHidden runs below, since mode 2 depends on the state the pawn has now.
    const bool bShow = Mode == 0 || (Mode == 2 && Pawn->bHidden);
    if (Flags & 1)
    {
        Pawn->SetHidden(!bShow);
        Pawn->SetCollision(bShow, bShow);
    }
    if (Flags & 2)
        Pawn->CustomTimeDilation = bShow ? 1.0f : 0.0f;
    // The controller or the field pawn is told even when Flags is 0 and nothing changed on the
    // pawn itself.
    if (AQuorPlayerController* Quor = Cast<AQuorPlayerController>(Player))
        Quor->SetPlayerHidden(!bShow);
    else if (!Player)
        Access.TellShown(Pawn, bShow, Flags);
}

// Applies the change to one actor and then, for a positive PawnKind, to the field pawns of that
// kind that have the joinable flag.
void UQuorField::ToggleActors(int32 Mode, int32 Flags, AActor* Actor, int32 PawnKind)
{
    SetActorShown(Mode, Flags, Actor);
    if (PawnKind <= 0)
        return;
    IQuorFieldPawnAccess& Access = GetFieldPawnAccess();
    TArray<APawn*> Pawns;
    Access.GetFieldPawns(Pawns);
    for (APawn* Pawn : Pawns)
    {
        // Already handled above; with mode 2 a second call would flip it straight back.
        if (Pawn == Actor)
            continue;
        const uint32* Flags28 = Access.GetStateFlags(Pawn);
        if (!Flags28 || !(*Flags28 & JOINABLE_PAWN_FLAG))
            continue;
        const int32 Kind = Access.GetPawnKind(Pawn);
        // The first enemy kind stands for all enemies, so 5 matches 5, 6 and up, while 2 or 3
        // match only themselves.
        const bool bMatch =
            PawnKind == FIELD_PAWN_ENEMY_FIRST ? Kind >= FIELD_PAWN_ENEMY_FIRST : Kind == PawnKind;
        if (bMatch)
            SetActorShown(Mode, Flags, Pawn);
    }
}

namespace
{
// The enabled directional volumes around Point (every one with bAny false).
template <class TFn> void _ForEachDirectionalVolume(const FVector& Point, TFn&& Fn)
{
    // Offers volumes in actor order whether they are enabled or not, so testing bEnabled is up to
    // Fn. Fn returns true to end the walk.
    if (!GWorld)
        return;
    for (AActor* Actor : GWorld->GetActors())
        if (AQuorDirectionalVolume* Volume = Cast<AQuorDirectionalVolume>(Actor))
            if (!Volume->bDeleteMe && Volume->Encompasses(Point))
                if (Fn(Volume))
                    return;
}
} // namespace

void UQuorField::UpdateDirectionalVolume()
{
    // Cleared before the tests below, so that leaving a volume, starting a jump or freezing the
    // field also removes the old label and guide.
    DirectionalVolumeResult = 0;
    DirectionalVolumeLabel = TEXT("None");
    MapJumpGuideState = 0;
    MapJumpGuideText.clear();
    const APawn* Pawn = GetPlayerPawn();
    if (!GIsGame || !Pawn || MapJumpState != 0 || FieldActorsFrozen)
        return;
    const FVector Ahead = Pawn->Location + Pawn->Rotation.Vector() * DIRECTIONAL_VOLUME_REACH;
    _ForEachDirectionalVolume(Pawn->Location,
                              [&](AQuorDirectionalVolume* Volume)
                              {
                                  // A disabled volume does not end the walk, so an enabled one
                                  // that overlaps it can still be found.
                                  if (!Volume->bEnabled)
                                      return false;
                                  // From inside a convex volume the line meets its side
                                  // exactly when its end lies outside.
                                  DirectionalVolumeResult = Volume->Encompasses(Ahead) ? 2 : 1;
                                  DirectionalVolumeLabel = Volume->JumpLabel;
                                  return true;
                              });
    // The heads-up guide: inside the volume, and facing it when the line
    // ahead meets its side; it names the destination (nothing without a name).
    if (DirectionalVolumeResult == 0)
        return;
    // The numbers swap on purpose: result 1, facing out, becomes guide state 2, and result 2,
    // merely inside, becomes 1. In a volume less than 1500 units across the point ahead is always
    // outside, so the guide always shows facing.
    MapJumpGuideState = DirectionalVolumeResult == 1 ? 2 : 1;
    const FString& Label = DirectionalVolumeLabel;
    TArray<uint8> Name = FPellMenuVoices::BuildLocationNameText(Label, Label, Label);
    if (!PellMessageManager::ToPlainText(Name).IsEmpty())
        MapJumpGuideText = std::move(Name);
}

int32 UQuorField::IsPlayerInBlockingVolume() const
{
    const APawn* Pawn = GetPlayerPawn();
    if (!Pawn)
        return 0;
    int32 bBlocked = 0;
    _ForEachDirectionalVolume(Pawn->Location,
                              [&](AQuorDirectionalVolume* Volume)
                              {
                                  // A volume that does not block lets the walk go on, so one
                                  // blocking volume among several overlapping ones is enough.
                                  // StartContactEncounter refuses to start while this answers 1.
                                  bBlocked = Volume->bBlocking ? 1 : 0;
                                  return bBlocked != 0;
                              });
    return bBlocked;
}

// Turns the whole actor toward Target about the vertical axis, while the head control gets a point
// straight ahead of the actor instead of the target.
void UQuorField::SetLookAtTarget(AActor* Actor, const FVector& Target)
{
    if (!Actor)
        return;
    if (USkelControlLookAt* Control = LookAt_FindHeadControl(Actor))
    {
        const FVector Ahead = Actor->Location + Actor->Rotation.Vector() * LOOK_AT_AHEAD;
        Control->SetTargetLocation(Ahead);
    }
    const FVector Delta = Target - Actor->Location;
    // The height difference is dropped, so only the yaw is taken; the actor keeps its own pitch
    // and roll.
    const FRotator Facing(0, FVector(Delta.X, Delta.Y, 0.0f).Rotation().Yaw, 0);
    Actor->SetRotation(FRotator(Actor->Rotation.Pitch, Facing.Yaw, Actor->Rotation.Roll));
    if (APawn* Pawn = Cast<APawn>(Actor); Pawn && Pawn->Controller)
    {
        // The controller is turned as well, because a controller with another rotation could turn
        // its pawn away again.
        Pawn->Controller->FocalPoint = Target;
        Pawn->Controller->SetRotation(Facing);
    }
}

void UQuorField::SetLookAtTarget(AActor* Actor, AActor* Target)
{
    if (Target)
        SetLookAtTarget(Actor, Target->Location);
}

void UQuorField::SetIdleType(AActor* Actor, int32 IdleType, bool bRandomise)
{
    USkeletalMeshComponent* Mesh = _SkelMesh(Actor);
    if (!Mesh || !Mesh->Animations)
        return;
    TArray<UAnimNode*> Nodes;
    Mesh->Animations->GetNodes(Nodes);
    for (UAnimNode* Node : Nodes)
    {
        // A blend time of 0 switches to the new idle at once.
        if (auto* Idle = Cast<UAnimNodeChangeByIdleType>(Node))
            Idle->SetActiveChild(IdleType, 0.0f);
        // Restarts the sequence at a random point up to 10 seconds in, keeping its looping, so
        // that actors with the same idle do not move in step.
        if (UAnimNodeSequence* Sequence = Cast<UAnimNodeSequence>(Node); Sequence && bRandomise)
            Sequence->PlayAnim(Sequence->bLooping, 1.0f, RandRangeFloat(0.0f, 10.0f));
    }
}

// Looks the label up by column 1. On a miss it returns 0 and leaves both names untouched; on a hit
// the table stays on the row found.
int32 UQuorField::GetActorAttribute(const FString& Label, FString& OutName, FString& OutSecondName)
{
    FQuorBinaryTable& Attributes = Tables.ActorAttributes;
    if (!Attributes.IsLoaded())
        return 0;
    const int32 Row = Attributes.FindRowSorted(1, Label.Str());
    if (Row < 0)
        return 0;
    Attributes.SetRow(Row);
    OutName = _Text(Attributes.GetText(2));
    OutSecondName = _Text(Attributes.GetText(3));
    return 1;
}

void UQuorField::SetActorDisplayNames(AActor* Actor, int32 PropertyRow, int32 CharacterId)
{
    FQuorBinaryTable& Properties = Tables.ActorProperties;
    if (!Actor || !Properties.IsLoaded())
        return;
    Properties.SetRow(PropertyRow);
    if (Properties.GetCurrentRowIndex() < 0)
        return;
    FString First = _Text(Properties.GetText(22));
    FString Second = _Text(Properties.GetText(23));
    const char* Flag = Properties.GetText(23);
    if (Flag && Flag[0] == '1')
    {
        // Emptied before the lookup, so without a name link the actor gets blank names rather than
        // the table's texts.
        First.Empty();
        Second.Empty();
        if (const auto& Names = GetFieldLinks().GetCharacterNames)
            Names(CharacterId, First, Second);
    }
    GetFieldPawnAccess().SetDisplayNames(Actor, First, Second);
}

// Moves Actor up or down by the difference between the two meshes' own vertical offsets; where
// Other stands plays no part. With offsets of -40 for Other and -50 for Actor, Actor rises by 10.
void UQuorField::MatchMeshHeight(AActor* Actor, AActor* Other)
{
    const USkeletalMeshComponent* Mine = _SkelMesh(Actor);
    const USkeletalMeshComponent* Theirs = _SkelMesh(Other);
    if (!Mine || !Theirs)
        return;
    const float Delta = Theirs->Translation.Z - Mine->Translation.Z;
    Actor->SetLocation(Actor->Location + FVector(0, 0, Delta));
}

// Moves the actor by one time step of its velocity. The player's pawn uses the field AI's velocity
// when there is one. A velocity of 200 with factor 0.5 over 0.02 seconds moves it 2 units.
void UQuorField::MoveActorStep(AActor* Actor, float DeltaTime, float SpeedFactor)
{
    UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    if (!World)
        return;
    APawn* Pawn = Cast<APawn>(Actor);
    const bool bPlayer = Pawn && Cast<APlayerController>(Pawn->Controller);
    AController* FieldAI = bPlayer ? GetFieldPawnAccess().GetPlayerFieldAI() : nullptr;
    const FVector Velocity = FieldAI ? FieldAI->Velocity : Actor->Velocity;
    const FRotator Kept = Actor->Rotation;
    FCheckResult Hit;
    World->MoveActor(Actor, Velocity * (SpeedFactor * DeltaTime), FRotator(Kept.Pitch, Kept.Yaw, Kept.Roll),
                     0, Hit);
    // Puts the player's rotation back in case the move changed it.
    if (bPlayer)
        Actor->SetRotation(Kept);
}

int32 UQuorField::GetGroundMaterialValues(AActor* Actor, int32& OutA, int32& OutB)
{
    OutA = OutB = 0;
    UWorld* World = Actor ? Actor->GetWorld() : nullptr;
    const UCylinderComponent* Cylinder =
        Actor ? Cast<UCylinderComponent>(Actor->CollisionComponent) : nullptr;
    if (!World)
        return 0;
    const float Height = Cylinder ? Cylinder->CollisionHeight : 0.0f;
    FCheckResult Hit;
    // Looks from the actor's origin down two collision heights. The material flag is needed for
    // the hit to carry the physical material read below.
    if (World->SingleLineCheck(Hit, Actor, Actor->Location - FVector(0, 0, 2.0f * Height), Actor->Location,
                               TRACE_World | TRACE_Material))
        return 0;
    const UPhysicalMaterialPropertyBase* Property =
        Hit.PhysMaterial ? Hit.PhysMaterial->GetPhysicalMaterialProperty() : nullptr;
    if (!Property || !GetFieldPawnAccess().GetMaterialValues(Property, OutA, OutB))
    {
        // Cleared again because a failed query may already have written one of the two values.
        OutA = OutB = 0;
        return 0;
    }
    return 1;
}

// The byte is returned as it stands, so callers should test for non-zero rather than for 1. It is
// 0 while no location row is selected.
int32 UQuorField::IsEncounterLocation() const
{
    return _SelectedByte(Tables.Locations, 4);
}

int32 UQuorField::GetMapSwitch()
{
    // The row has to be selected before the byte is read, and the short-circuit keeps that order.
    // The table is left on the current map's row.
    return Tables.Maps.IsLoaded() && SelectCurrentMapRow() >= 0 ? Tables.Maps.GetByte(6) : 0;
}

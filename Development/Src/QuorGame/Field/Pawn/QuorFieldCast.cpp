// The field manager's cast: the mascot, the player's field AI, model
// remaps, collision from properties, actor works by object label, talk
// facing, interrupts, latent holds, enemy voices, asset preloads and the
// random-position volumes.
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldColumns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnSpawn.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

namespace
{
// Cue names are numbered from 1 to this count, so a pawn with a voice package ends up with exactly
// ten entries in Voices, some of which may be null.
constexpr int32 VoiceCount = 10;
constexpr float TalkFaceHoldSeconds = 0.5f;
constexpr float TurnBlendIn = 0.2f;
constexpr float TurnBackBlend = 0.5f;
// Marks a hold placed through SetLatentHoldForActors, as opposed to the 1 that SetLatentHold
// writes. Keeping the values apart lets a release tell which holds came from an actor list.
constexpr int32 LatentHoldForList = 2;

// Column readers answer null when a column or the manager is absent, so null becomes an empty
// string here and the table lookups that follow can take the result directly.
FString Text(const char* T)
{
    return T ? FString::FromUtf8(T) : FString();
}

// The position in this array is the kind number, so the order has to match EQuorObjectKind. "NONE"
// has four letters while a label's kind part is cut to three, so entry 0 can't match.
const TCHAR* const ObjectKindNames[] = {TEXT("NONE"), TEXT("NPC"), TEXT("TRE"), TEXT("GAT"), TEXT("GIM")};

AQuorPawnFieldBase* AsFieldPawn(AActor* Actor)
{
    return Cast<AQuorPawnFieldBase>(Actor);
}

// Whole degrees from A's facing to the direction of B.
int32 FacingAngle(const AActor* A, const AActor* B)
{
    // The cast drops the fraction toward zero, so 30.9 degrees becomes 30 and doesn't exceed a
    // threshold of 30.
    return int32(AngleBetweenXY(A->Rotation.Vector(), B->Location - A->Location));
}

void PlayTurn(AActor* Actor, const TCHAR* Anim, float Blend)
{
    if (Actor)
        UQuorField::SendToController(Actor, Anim);
    (void)Blend;
}
} // namespace

// Delivers a named event to the controller behind a pawn. A null actor, an actor that isn't a pawn
// or a pawn without a controller is passed over silently, which callers such as EndActorAction
// rely on.
void UQuorField::SendToController(AActor* Pawn, const TCHAR* Name)
{
    APawn* P = Cast<APawn>(Pawn);
    if (P && P->Controller)
        P->Controller->ProcessEvent(FName(Name));
}

// ---- Model remaps ----

int32 UQuorField::GetChangeModel(const FString& Label)
{
    // Leaves the label's own row current in ActorModels, even when the returned row is a remapped
    // one. Callers must therefore call SetRow with the result before they use the column readers.
    FQuorBinaryTable& Models = Tables.ActorModels;
    const int32 Row = Models.FindRowSorted(2, Label.Str());
    if (Row < 0)
        return -1;
    Models.SetRow(Row);
    const uint8 Slot = Models.GetByte(16);
    // Column 16 names the remap slot. With slot 5 the answer is ModelRemap[5]; with slot 0, or a
    // slot past the array, it is the row found for the label itself.
    return Slot != 0 && Slot < FIELD_MODEL_REMAP_COUNT ? GetState().ModelRemap[Slot] : Row;
}

void UQuorField::SetChangeModel(const FString& Source, const FString& Target)
{
    // Stores the target's row number, not its label, under the source's slot, so GetChangeModel
    // needs no second search. Both labels must exist in the table, or nothing changes.
    FQuorBinaryTable& Models = Tables.ActorModels;
    const int32 From = Models.FindRowSorted(2, Source.Str());
    const int32 To = Models.FindRowSorted(2, Target.Str());
    if (From < 0 || To < 0)
        return;
    Models.SetRow(From);
    // Entry 0 stays unwritten on purpose: slot 0 means never remapped, so no
    // lookup reads it.
    const uint8 Slot = Models.GetByte(16);
    if (Slot > 0 && Slot < FIELD_MODEL_REMAP_COUNT)
        GetState().ModelRemap[Slot] = To;
    // A player remap only raises a flag here. The visible model changes later, when
    // ApplyPlayerModelChange consumes it.
    if (Source == TEXT("FLD_PLAYER"))
        bApplyPlayerModelChange = true;
}

void UQuorField::ApplyPlayerModelChange()
{
    // The request is taken down before the checks, so a call made without a player or during
    // another kind of jump drops it instead of keeping it for later.
    const bool bApply = bApplyPlayerModelChange;
    bApplyPlayerModelChange = false;
    APawn* Player = GetPlayerPawn();
    if (!bApply || !Player ||
        !(JumpKind == JUMP_NONE || (JumpKind >= JUMP_NEW_MAP_R && JumpKind <= JUMP_CITY)))
        return;
    const int32 Row = GetChangeModel(TEXT("FLD_PLAYER"));
    if (Row < 0)
        return;
    // GetChangeModel may have left a different row current, and the property label read next has
    // to come from the remapped model.
    Tables.ActorModels.SetRow(Row);
    const int32 Property =
        Tables.ActorProperties.FindRowSorted(2, Text(FieldColumn_ModelPropertyLabel()).Str());
    if (auto* Pawn = Cast<AQuorPawnBase>(Player))
        Spawn_ApplyModel(Row, Pawn, Property, false);
    // The new model can have its own size, so the collision is looked up again after the model is
    // applied.
    ApplyPlayerCollision(Player);
}

// ---- Collision ----

void UQuorField::SetActorCollisionSize(AActor* Actor, float Height, float Radius)
{
    if (!Actor)
        return;
    // The cylinder takes radius first, while this method takes height first. Swapping them
    // compiles without complaint and gives a wrong shape.
    if (auto* Cylinder = Cast<UCylinderComponent>(Actor->CollisionComponent))
        Cylinder->SetCylinderSize(Radius, Height);
    if (auto* Pawn = Cast<AQuorPawnBase>(Actor))
    {
        // The pawn keeps its own copy of the size even when it has no cylinder. RestorePlayerAI
        // reads CollisionHeight from here to place the mesh.
        Pawn->CollisionRadius = Radius;
        Pawn->CollisionHeight = Height;
    }
}

void UQuorField::ApplyPlayerCollision(APawn* Pawn)
{
    // Null stands for the current player, so callers may leave the pawn out.
    if (!Pawn)
        Pawn = GetPlayerPawn();
    auto* Base = Cast<AQuorPawnBase>(Pawn);
    FQuorBinaryTable& Properties = Tables.ActorProperties;
    if (!Base || !Properties.IsLoaded())
        return;
    const AQuorPawnFieldBase* Field = AsFieldPawn(Base);
    // Field pawns are looked up by their model label, other pawns by their object name. If neither
    // matches a property row, the present size stays as it is.
    const FString Label = Field ? Field->ModelLabel.ToString() : Base->GetName();
    const int32 Row = Properties.FindRowSorted(2, Label.Str());
    if (Row < 0)
        return;
    Properties.SetRow(Row);
    SetActorCollisionSize(Base, float(FieldColumn_PropertyHeight()), float(FieldColumn_PropertyRadius()));
}

// ---- The mascot and the player's field AI ----

void UQuorField::SpawnFieldActor(UWorld* World)
{
    World = World ? World : GWorld;
    // One field actor is kept at a time. A pointer whose actor is already marked for deletion
    // doesn't count, so a replacement can be spawned.
    if (FieldActor && !FieldActor->bDeleteMe)
        return;
    auto* Actor = World ? World->SpawnActor<AQuorField>() : nullptr;
    if (!Actor)
        return;
    // The loop variable is a reference to the pointer, so each new waveform lands in the actor's
    // own array. ReleaseFieldCast destroys them again before the actor.
    for (UForceFeedbackWaveform*& Waveform : Actor->ForceFeedback)
        Waveform = ConstructObject<UForceFeedbackWaveform>(Actor);
    FieldActor = Actor;
}

void UQuorField::SpawnMascot(UWorld* World)
{
    World = World ? World : GWorld;
    // The controller is the sign that a mascot exists, which makes repeated calls harmless until
    // ReleaseFieldCast clears it.
    if (MascotController || !World)
        return;
    // A class that is unset or not derived from the field actor falls back to the base class,
    // because the cast after spawning would otherwise yield null and leave a stray actor in the
    // world.
    UClass* Class = MascotClass && MascotClass->IsChildOf(AQuorPawnFieldActor::StaticClass())
                        ? MascotClass
                        : AQuorPawnFieldActor::StaticClass();
    auto* Mascot = Cast<AQuorPawnFieldActor>(World->SpawnActor(Class));
    if (!Mascot)
        return;
    Mascot->PawnKind = OBJKIND_Npc;
    Mascot->PawnId = 0;
    Mascot->Flags1 |= FIELDPAWN_Mascot;
    Mascot->ModelRow = GetChangeModel(TEXT("mascot_0"));
    if (Mascot->ModelRow >= 0)
    {
        // Both tables need their current row set before the reads below: this row serves the model
        // columns, and the property row is set once its label has been resolved.
        Tables.ActorModels.SetRow(Mascot->ModelRow);
        const FString Property = Text(FieldColumn_ModelPropertyLabel());
        Mascot->PropertyRow = Tables.ActorProperties.FindRowSorted(2, Property.Str());
    }
    Mascot->WorkSlot = MASCOT_ACTOR_WORK_SLOT;
    SetActorWork(MASCOT_ACTOR_WORK_SLOT, 0);
    if (Mascot->PropertyRow >= 0)
    {
        Tables.ActorProperties.SetRow(Mascot->PropertyRow);
        // Params is positional, so the order of these three loops is fixed. Property columns 4 to
        // 18 fill indexes 0 to 14, property columns 25 to 27 fill 15 to 17, and model columns 17
        // to 20 fill 18 to 21. Each value is cut to 16 signed bits, so 40000 is stored as -25536.
        for (int32 C = 4; C <= 18; ++C)
            Mascot->Params.push_back(int16(Tables.ActorProperties.GetUInt16(C)));
        for (int32 C = 25; C <= 27; ++C)
            Mascot->Params.push_back(int16(Tables.ActorProperties.GetInt(C)));
        for (int32 C = 17; C <= 20; ++C)
            Mascot->Params.push_back(int16(Tables.ActorModels.GetInt(C)));
        const int32 Radius = FieldColumn_PropertyRadius(), Height = FieldColumn_PropertyHeight();
        // Both sizes come from unsigned columns, so a product below 1 means that at least one is
        // zero: radius 0 and height 80 give 0 and set the flag.
        if (Radius * Height < 1)
            Mascot->Flags1 |= FIELDPAWN_ThinCollision;
        // A mesh package text that begins with the character '0' marks a model without a mesh.
        // Talk facing later reads this flag to leave out head looks.
        if (const char* Mesh = FieldColumn_ModelMeshPackage(); Mesh && Mesh[0] == '0')
            Mascot->Flags1 |= FIELDPAWN_NoMesh;
        SetActorCollisionSize(Mascot, float(Height), float(Radius));
    }
    Mascot->SetPhysics(PHYS_Rotating);
    Spawn_ApplyModel(Mascot->ModelRow, Mascot, Mascot->PropertyRow, false);
    AController* Controller = Cast<AController>(World->SpawnActor(AAIController::StaticClass()));
    // Possession has to come before the event, since SendToController finds its receiver through
    // the pawn's controller.
    if (Controller)
        Controller->Possess(Mascot);
    SendToController(Mascot, TEXT("InitMascotAI"));
    MascotController = Controller;
}

void UQuorField::SpawnPlayerAIController(APawn* Pawn)
{
    UWorld* World = GWorld;
    // The pawn is only required to exist; the controller isn't made to possess it. That is why the
    // event below goes straight to the controller and not through SendToController.
    if (PlayerAIController || !World || !Pawn)
        return;
    UClass* Class = PlayerAIClass ? PlayerAIClass : AAIController::StaticClass();
    PlayerAIController = Cast<AController>(World->SpawnActor(Class));
    if (PlayerAIController)
        PlayerAIController->ProcessEvent(FName(TEXT("InitPlayerAI")));
}

void UQuorField::InitPlayerAI()
{
    // Makes the player visible, colliding and ticking again, then restarts both AI controllers.
    // Each part is checked on its own, so it also works before the mascot or the player's AI has
    // been spawned.
    if (APawn* Player = GetPlayerPawn())
    {
        Player->SetHidden(false);
        Player->SetCollision(true, true);
        if (auto* Field = AsFieldPawn(Player))
            Field->Flags1 &= ~FIELDPAWN_TickFrozen;
        ApplyPlayerCollision(Player);
    }
    if (PlayerAIController)
        PlayerAIController->ProcessEvent(FName(TEXT("InitPlayerAI")));
    if (MascotController)
        MascotController->ProcessEvent(FName(TEXT("InitMascotAI")));
}

void UQuorField::RestorePlayerAI()
{
    if (PlayerAIController)
        PlayerAIController->ProcessEvent(FName(TEXT("RestorePlayerAI")));
    // During an encounter that isn't an event battle, the flag leaves a further restore for after
    // the load; the steps below still run now.
    if (EncounterActive && !EventBattle)
        bRestorePlayerAfterLoad = true;
    APawn* Player = GetPlayerPawn();
    if (FieldResetFlag || !Tables.ActorProperties.IsLoaded() || !Player)
        return;
    ApplyPlayerCollision(Player);
    // Lowers the mesh by the collision height, so a height of 44 gives a Z of -44. It has to
    // follow ApplyPlayerCollision, which may have just written a new height.
    if (auto* Base = Cast<AQuorPawnBase>(Player); Base && Base->Mesh)
        Base->Mesh->Translation.Z = -Base->CollisionHeight;
}

// ---- Actor works by label ----

int32 UQuorField::ParseObjectLabel(const FString& Label, FQuorObjectLabel& Out)
{
    // Upper case makes labels match whatever their spelling. "abcd_efgh_01_npc_007" gives map
    // "ABCD_EFGH_01", kind 1 and number 7; the characters at 12 and 16 are separators and aren't
    // checked.
    const FString Upper = Label.ToUpper();
    // Out is reset first, so a failed parse can't leave parts of an earlier label behind.
    Out = FQuorObjectLabel();
    if (Upper.Len() < 17)
        return -1;
    Out.Map = Upper.Left(12);
    const FString Kind = Upper.Mid(13, 3);
    const auto* It = std::find_if(std::begin(ObjectKindNames), std::end(ObjectKindNames),
                                  [&](const TCHAR* Name) { return Kind == Name; });
    if (It == std::end(ObjectKindNames))
        return -1;
    Out.Kind = int32(It - std::begin(ObjectKindNames));
    Out.Number = Upper.Mid(17).ToInt();
    // NPCs have a set of their own; treasures, gather points and gimmicks share the object set.
    // The answer is a row of that set, or negative on failure, so callers have to choose the set
    // by the same test.
    FQuorBinaryTable& Set = Out.Kind == OBJKIND_Npc ? Tables.NpcSet : Tables.ObjectSet;
    return Set.FindSetRow(Out.Map.Str(), Out.Kind, Out.Number, false);
}

int32* UQuorField::GetActorWorkSlot(const FString& Label)
{
    FQuorObjectLabel Parts;
    if (ParseObjectLabel(Label, Parts) < 0)
        return nullptr;
    // Reads column 7 without a SetRow, relying on the lookup in ParseObjectLabel to have made the
    // found row current.
    const int32 Slot = (Parts.Kind == OBJKIND_Npc ? Tables.NpcSet : Tables.ObjectSet).GetInt(7);
    // The pointer leads straight into the field state, so writing through it changes the stored
    // work value. Callers must expect null for an unknown label or a slot outside the array.
    return Slot >= 0 && Slot < FIELD_ACTOR_WORK_COUNT ? &GetState().ActorWork[Slot] : nullptr;
}

// ---- Talk facing ----

int32 UQuorField::RequestTalkFacing(int32 Flags, float AngleThreshold, AActor* Target)
{
    // One talk at a time: a request made while another is in any state but 0 is refused with 0 and
    // leaves the running one untouched.
    if (TalkFacingState != 0)
        return 0;
    TalkFacing = FQuorTalkFacing();
    TalkFacing.Flags = Flags;
    TalkFacing.AngleThreshold = AngleThreshold;
    TalkFacing.Target = Target;
    TalkFacing.Player = GetPlayerPawn();
    // Without flags nobody has to move, so the request goes directly to state 4, where the talk
    // runs. Otherwise state 1 measures the angles on the next update.
    TalkFacingState = Flags ? 1 : 4;
    return 1;
}

void UQuorField::UpdateTalkFacing(float DeltaSeconds)
{
    FQuorTalkFacing& T = TalkFacing;
    // Read afresh on every update, because state 1 may clear the look flags after they were
    // requested.
    const bool bHeadLooks = T.Flags & (TALKFACE_TargetLooks | TALKFACE_PlayerLooks);
    switch (TalkFacingState)
    {
        case 1:
        {
            // A missing participant skips the turning but still lets the talk run, because state 4
            // is the same place a finished turn arrives at.
            if (!T.Target || !T.Flags || !T.Player)
            {
                TalkFacingState = 4;
                return;
            }
            T.TargetAngle = FacingAngle(T.Target, T.Player);
            T.PlayerAngle = FacingAngle(T.Player, T.Target);
            const float Limit = T.AngleThreshold;
            // A look wider than the threshold also becomes a body turn. With a limit of 45, an
            // angle of -60 adds the turn flag, while 45 exactly doesn't.
            if ((T.Flags & TALKFACE_TargetLooks) && std::abs(T.TargetAngle) > Limit)
                T.Flags |= TALKFACE_TargetTurns;
            if ((T.Flags & TALKFACE_PlayerLooks) && std::abs(T.PlayerAngle) > Limit)
                T.Flags |= TALKFACE_PlayerTurns;
            const AQuorPawnFieldBase* Field = AsFieldPawn(T.Target);
            // Objects and meshless pawns have no head look, so both look flags go, the player's
            // included. This comes after the turn flags are decided, so a player who was to look
            // far aside still turns.
            if (Field && ((Field->PawnKind >= OBJKIND_Treasure && Field->PawnKind <= OBJKIND_Gimmick) ||
                          (Field->Flags1 & FIELDPAWN_NoMesh)))
                T.Flags &= ~(TALKFACE_TargetLooks | TALKFACE_PlayerLooks);
            if (T.Flags & TALKFACE_TargetTurnsBack)
            {
                T.TurnBackActor = T.Target;
                // A target that only looked, without leaving its facing, has nothing to turn back
                // from.
                if ((T.Flags & TALKFACE_TargetLooks) && std::abs(T.TargetAngle) <= Limit)
                    T.TurnBackActor = nullptr;
            }
            if (T.Flags & TALKFACE_TargetTurns)
                PlayTurn(T.Target, T.TargetAngle > 0 ? TEXT("F0023") : TEXT("F0024"), TurnBlendIn);
            if (T.Flags & TALKFACE_PlayerTurns)
            {
                // The player is set to the target's direction at once, on yaw alone so that a
                // height difference doesn't tilt the pawn. PlayerAngle was measured before this
                // and still picks the right animation below.
                T.Player->SetRotation(
                    FRotator(0, (T.Target->Location - T.Player->Location).Rotation().Yaw, 0));
                // The turn flag may also have come with the request. At a small angle the player
                // is then just rotated, without an animation.
                if (std::abs(T.PlayerAngle) > Limit)
                    PlayTurn(T.Player, T.PlayerAngle > 0 ? TEXT("F9023") : TEXT("F9024"), TurnBlendIn);
            }
            T.BlendWeight = 0.0f;
            TalkFacingState = 2;
            return;
        }
        case 2:
            // The weight rises by 1 per second, so a full look takes a second, or four updates of
            // 0.25. When nobody looks, the first update moves on.
            T.BlendWeight = Min(1.0f, T.BlendWeight + DeltaSeconds);
            if (!bHeadLooks || T.BlendWeight >= 1.0f)
            {
                T.HoldTimer = 0.0f;
                TalkFacingState = 3;
            }
            return;
        case 3:
            T.HoldTimer += DeltaSeconds;
            if (T.HoldTimer >= TalkFaceHoldSeconds)
                TalkFacingState = 4;
            return;
        case 4:
            return; // the talk runs until its end sets state 5
        case 5:
            if (!T.Target)
            {
                TalkFacingState = 7;
                return;
            }
            // The sides are the reverse of state 1: a target that turned in with F0024 at -60
            // degrees returns with F0023.
            if ((T.Flags & TALKFACE_TargetTurnsBack) && T.TurnBackActor)
                PlayTurn(T.TurnBackActor, T.TargetAngle < 0 ? TEXT("F0023") : TEXT("F0024"), TurnBackBlend);
            TalkFacingState = 6;
            return;
        case 6:
            // Fades over one second while an actor turns back, and over half a second otherwise. A
            // talk that never blended in starts from 0 and finishes on the first update.
            T.BlendWeight = Max(0.0f, T.BlendWeight - (T.TurnBackActor ? DeltaSeconds : 2.0f * DeltaSeconds));
            if (T.BlendWeight <= 0.0f)
                TalkFacingState = 7;
            return;
        case 7:
            // Clearing the pointers also stops AddFieldCastReferences from reporting these actors.
            // State 0 is what lets the next request in.
            T.Target = T.Player = T.TurnBackActor = nullptr;
            TalkFacingState = 0;
            return;
        default:
            return;
    }
}

// ---- Interrupts and latent holds ----

void UQuorField::PushInterrupt(AActor* Actor)
{
    if (!AsFieldPawn(Actor))
        return;
    SendToController(Actor, TEXT("PushInterrupt"));
    // The pawn is listed once however often it is pushed, though the event goes out on each call.
    if (std::find(InterruptedPawns.begin(), InterruptedPawns.end(), Actor) == InterruptedPawns.end())
        InterruptedPawns.push_back(Actor);
}

void UQuorField::PopInterrupt(AActor* Actor)
{
    SendToController(Actor, TEXT("PopInterrupt"));
    InterruptedPawns.erase(std::remove(InterruptedPawns.begin(), InterruptedPawns.end(), Actor),
                           InterruptedPawns.end());
}

void UQuorField::PopInterrupts()
{
    // The list is moved out before any event is sent, so a controller that pushes or pops an
    // interrupt in response changes the member and not the array being walked.
    const TArray<AActor*> Listed = std::move(InterruptedPawns);
    InterruptedPawns.clear();
    for (AActor* Actor : Listed)
        SendToController(Actor, TEXT("PopInterrupt"));
}

void UQuorField::BeginActorAction(AActor* Actor)
{
    // The first actor keeps the action until EndActorAction; later calls are ignored, so its push
    // is matched by a pop to the same actor.
    if (ActionActor || !Actor)
        return;
    SendToController(Actor, TEXT("PushActionInterrupt"));
    ActionActor = Actor;
}

void UQuorField::EndActorAction()
{
    SendToController(ActionActor, TEXT("PopActionInterrupt"));
    ActionActor = nullptr;
}

namespace
{
// Whether a latent action's "Target" variables link Actor.
bool TargetsActor(USeqAct_Latent* Action, const AActor* Actor)
{
    // Matches only object variables on links described as "Target", so an actor used by the action
    // in some other role doesn't cause a hold.
    for (const FSeqVarLink& Link : Action->VariableLinks)
        if (Link.LinkDesc == TEXT("Target"))
            for (USequenceVariable* Var : Link.LinkedVariables)
                if (auto* Object = Cast<USeqVar_Object>(Var); Object && Object->ObjValue == Actor)
                    return true;
    return false;
}
} // namespace

void UQuorField::SetLatentHold(bool bOn, AActor* Target, UObject* ExcludedAction, ULevel* /*Level*/)
{
    for (TObjectIterator<USeqAct_Latent> It; It; ++It)
    {
        USeqAct_Latent* Action = *It;
        if (!Action->bActive || Action == ExcludedAction)
            continue;
        if (!bOn)
        {
            if (Action->HoldValue == LatentHoldForList)
                Action->HoldValue = 0;
        }
        else if (TargetsActor(Action, Target))
            Action->HoldValue = 1;
    }
}

void UQuorField::SetLatentHoldForActors(bool bOn, const TArray<AActor*>& Actors)
{
    for (TObjectIterator<USeqAct_Latent> It; It; ++It)
    {
        USeqAct_Latent* Action = *It;
        if (!Action->bActive)
            continue;
        if (!bOn)
        {
            // Only list holds are lifted; an action held with 1 keeps its value. The actor list
            // isn't consulted when releasing.
            if (Action->HoldValue == LatentHoldForList)
                Action->HoldValue = 0;
            continue;
        }
        for (AActor* Actor : Actors)
            if (TargetsActor(Action, Actor))
                Action->HoldValue = LatentHoldForList;
    }
}

// ---- Enemy voices ----

void UQuorField::LoadEnemyVoices(APawn* Enemy)
{
    auto* Pawn = AsFieldPawn(Enemy);
    FQuorBinaryTable& Details = Tables.EnemyDetails;
    if (!Pawn || !Details.IsLoaded())
        return;
    const int32 Row = Details.FindRowSorted(2, Pawn->ModelLabel.ToString().Str());
    if (Row < 0)
        return;
    Details.SetRow(Row);
    const char* Package = FieldColumn_EnemyVoicePackage();
    if (IsNoneText(Package))
        return;
    const FString P = Text(Package), Prefix = Text(FieldColumn_EnemyVoicePrefix());
    // Cleared only once a voice package is known, so a pawn without a detail row or package keeps
    // what it had, and a repeated call doesn't append a second set.
    Pawn->Voices.clear();
    for (int32 N = 1; N <= VoiceCount; ++N)
    {
        // The number is padded to three digits: prefix "ABC_" with 3 gives "ABC_003".
        const FString Name = FString::Printf(TEXT("%s%03d"), *Prefix, N);
        UObject* Found = FindObjectByPath(USoundCue::StaticClass(), P, Name);
        if (!Found && FindObject<UPackage>(nullptr, P))
            Found = nullptr; // the package is in memory: a missing cue stays missing
        else if (!Found)
            Found = LoadObjectKeptByField(USoundCue::StaticClass(), P, Name, true);
        // A missing cue is stored as null to keep positions fixed, so cue N is at index N - 1.
        Pawn->Voices.push_back(Cast<USoundCue>(Found));
    }
}

// ---- Random-position volumes ----

void UQuorField::RegisterFieldVolume(const FString& /*LevelName*/, AActor* Volume)
{
    auto* Random = Cast<AQuorFieldVolumeRndPos>(Volume);
    if (!Random)
        return;
    // Entries are appended, so the index GetRandomVolumePoint takes follows the order of
    // registration.
    FQuorRandomVolumeEntry Entry;
    BuildRandomVolumeEntry(Random, Random->Kind, Entry);
    RandomVolumes.push_back(std::move(Entry));
}

FVector UQuorField::GetRandomVolumePoint(int32 Entry) const
{
    // A bad index or an entry without points yields the zero vector, which a caller can't tell
    // from a real position at the origin.
    if (Entry < 0 || size_t(Entry) >= RandomVolumes.size() || RandomVolumes[size_t(Entry)].Points.empty())
        return FVector();
    const FQuorRandomVolumeEntry& E = RandomVolumes[size_t(Entry)];
    const int32 N = int32(E.Points.size());
    const int32 I = RandRange(N - 1, 0);
    int32 J = RandRange(N - 1, 0);
    // Two equal picks would give no segment, so the next point is used, wrapping at the end: with
    // four points, 3 and 3 become 3 and 0. A single point stays paired with itself.
    if (J == I)
        J = I + 1 < N ? I + 1 : 0;
    const FVector D = E.Points[size_t(J)] - E.Points[size_t(I)];
    const float F = RandRangeFloat(0.0f, 1.0f);
    // Lies on the line between the two points at fraction F. With a single point the difference is
    // zero, SafeNormal gives zero as well, and the point itself is the result.
    FVector P = E.Points[size_t(I)] + D.SafeNormal() * D.Size() * F;
    // Height comes from the volume's top, whatever the heights of the chosen points.
    P.Z = E.TopZ;
    return P;
}

// ---- Asset preload ----

void UQuorField::PreloadActorAssets()
{
    using FAsset = std::tuple<FString, FString, FString>; // package, name, kind
    std::set<FAsset> Assets;
    // Maps are matched on their first eight characters, so rows of every map that shares this
    // prefix are collected, not just those of the current one.
    const FString Map = CurrentMapName.Left(8);
    auto Collect = [&](FQuorBinaryTable& Set, int32 ModelColumn)
    {
        for (uint32 R = 0; R < Set.GetRowCount(); ++R)
        {
            Set.SetRow(int32(R));
            if (!(Text(Set.GetText(1)).Left(8) == Map) || !Set.EvalCondition(2))
                continue;
            const int32 Model = Tables.ActorModels.FindRowSorted(2, Text(Set.GetText(ModelColumn)).Str());
            if (Model < 0)
                continue;
            Tables.ActorModels.SetRow(Model);
            const char* Package = FieldColumn_ModelMeshPackage();
            if (!IsNoneText(Package))
                Assets.insert({Text(Package), Text(FieldColumn_ModelPropertyLabel()), TEXT("SkeletalMesh")});
            // The label comes from the model row set above and leads to the property row, so the
            // lookups have to stay in this order. A model without a property row still contributes
            // its mesh package.
            const int32 Property =
                Tables.ActorProperties.FindRowSorted(2, Text(FieldColumn_ModelPropertyLabel()).Str());
            if (Property < 0)
                continue;
            Tables.ActorProperties.SetRow(Property);
            const char* AnimPackage = FieldColumn_PropertyAnimPackage();
            if (IsNoneText(AnimPackage))
                continue;
            for (int32 C = 20; C <= 21; ++C)
                if (const char* Name = Tables.ActorProperties.GetText(C); !IsNoneText(Name))
                    Assets.insert(
                        {Text(AnimPackage), Text(Name), C == 20 ? TEXT("AnimSet") : TEXT("AnimTree")});
        }
    };
    Collect(Tables.NpcSet, 5);
    Collect(Tables.ObjectSet, 5);
    // The enemy set keeps its model label in column 4, one before the other two sets.
    Collect(Tables.EnemySet, 4);
    // Loading is by package, so several assets in one package need one request: a mesh in one and
    // an animation set and tree in another make two.
    std::set<FString> Packages;
    for (const FAsset& A : Assets)
        Packages.insert(std::get<0>(A));
    // Both counters are set before the first request, so a load that completes early is counted
    // against the right total.
    PackagesExpected = int32(Packages.size());
    PackagesLoaded = 0;
    for (const FString& Package : Packages)
        LoadPackageAsync(Package,
                         [](UObject* Loaded)
                         {
                             // Completion can arrive after the manager is gone, so the global is
                             // checked at that moment instead of capturing this.
                             if (GQuorField)
                                 GQuorField->OnPackageLoaded(Loaded);
                         });
}

// ---- The cast's life with the manager ----

void UQuorField::ResetFieldCast()
{
    // The lists are dropped without sending pop events. Only the player's and the mascot's AI are
    // started anew, by InitPlayerAI at the end.
    InterruptedPawns.clear();
    ActionActor = nullptr;
    TalkFacing = FQuorTalkFacing();
    TalkRangeSquared = 0.0f;
    InitPlayerAI();
}

void UQuorField::LoadFieldPawnClasses()
{
    // Has to run before SpawnMascot for the mascot to get its own class; with MascotClass unset,
    // the plain field actor class is used.
    FieldActorClass = APlanPawnFieldActor::StaticClass();
    FieldEnemyClass = APlanPawnFieldEnemy::StaticClass();
    MascotClass = APlanPawnFieldMascot::StaticClass();
}

void UQuorField::ReleaseFieldCast()
{
    // The field actor (after its waveforms), the mascot and the player's
    // field AI go with the world.
    if (auto* Actor = Cast<AQuorField>(FieldActor))
    {
        for (UForceFeedbackWaveform*& Waveform : Actor->ForceFeedback)
            if (UForceFeedbackWaveform* Gone = std::exchange(Waveform, nullptr))
                UObject::StaticDestroyObject(Gone);
        Spawn_DestroyActor(Actor);
    }
    FieldActor = nullptr;
    // The mascot's pawn is reachable only through its controller, so it goes before the
    // controllers do.
    if (MascotController && MascotController->Pawn)
        Spawn_DestroyActor(MascotController->Pawn);
    for (AController* Controller : {MascotController, PlayerAIController})
        Spawn_DestroyActor(Controller);
    MascotController = PlayerAIController = nullptr;
    InterruptedPawns.clear();
    RegisteredActors.clear();
    RandomVolumes.clear();
    ActionActor = nullptr;
    TalkFacing = FQuorTalkFacing();
    // Without this, a talk cut off by the release would leave RequestTalkFacing refusing every
    // later request.
    TalkFacingState = 0;
}

void UQuorField::AddFieldCastReferences(TArray<UObject*>& Out) const
{
    // Reports the actors that the manager holds by plain pointer. A new actor pointer among the
    // cast's fields belongs in this list too. Nulls are left out, and an actor held in two places
    // is reported twice.
    for (UObject* Object :
         {static_cast<UObject*>(FieldActor), static_cast<UObject*>(MascotController),
          static_cast<UObject*>(PlayerAIController), static_cast<UObject*>(ActionActor),
          static_cast<UObject*>(TalkFacing.Target), static_cast<UObject*>(TalkFacing.Player),
          static_cast<UObject*>(TalkFacing.TurnBackActor)})
        if (Object)
            Out.push_back(Object);
    for (const TArray<AActor*>* List : {&InterruptedPawns, &RegisteredActors})
        for (AActor* Actor : *List)
            if (Actor)
                Out.push_back(Actor);
}

// What encounters, kicks and the field services need of the field pawns and
// of the field AI controllers, which the field-pawn and drone code own. Their
// code installs its access with SetFieldPawnAccess; until it does, the
// default finds no field pawn, no player field AI and no action target, and
// names go to a controller as script events (a controller without the event
// ignores it and answers 0).
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <array>

class AActor;
class AController;
class APawn;
class UPhysicalMaterialPropertyBase;
struct FQuorEnemyRecord;

// An entry of the field's registered-actor list.
struct FQuorRegisteredActor
{
    FString Name;
    int32 Kind = 0;
    AActor* Actor = nullptr;
};

// Field pawn kinds (the actor property's kind).
inline constexpr int32 FIELD_PAWN_TREASURE = 2;
inline constexpr int32 FIELD_PAWN_GATHER = 3;
inline constexpr int32 FIELD_PAWN_ENEMY_FIRST = 5;

class IQuorFieldPawnAccess
{
public:
    virtual ~IQuorFieldPawnAccess() = default;

    // Every field pawn of the world (actors, enemies, the mascot) in actor order.
    virtual void GetFieldPawns(TArray<APawn*>& /*Out*/) {}
    virtual bool IsFieldEnemy(const APawn*) { return false; }
    virtual bool IsFieldActor(const APawn*) { return false; }
    virtual bool IsMascot(const APawn*) { return false; }
    // The field pawn kind (0 for none).
    virtual int32 GetPawnKind(const APawn*) { return 0; }
    // The pawn's state flags word; null for a pawn that has none.
    virtual uint32* GetStateFlags(APawn*) { return nullptr; }
    // A field enemy's record; null for any other pawn.
    virtual FQuorEnemyRecord* GetEnemyRecord(APawn*) { return nullptr; }
    // A field enemy's two link bytes and its assist radius and height.
    virtual std::array<uint8, 2> GetLinkBytes(const APawn*) { return {0, 0}; }
    virtual float GetAssistRadius(const APawn*) { return 0.0f; }
    virtual float GetAssistHeight(const APawn*) { return 0.0f; }
    // A field actor's actor-work slot (-1 none) and whether its set row's column 8 is set.
    virtual int32 GetActorWorkSlot(const APawn*) { return -1; }
    virtual bool IsKickRowFlagSet(const APawn*) { return false; }

    // Whether the enemy's AI controller sees Target.
    virtual bool SeesPawn(APawn* /*Enemy*/, APawn* /*Target*/) { return false; }
    // The player's field AI controller; null without one.
    virtual AController* GetPlayerFieldAI() { return nullptr; }
    // Sends a name with a value to a controller and answers its integer
    // result. The default calls the controller's event of that name with the
    // parameter block { int32 Value; int32 ReturnValue; } (0 when none answers).
    virtual int32 SendName(AController* Controller, FName Name, int32 Value);
    // The name of the controller's current state (None: no state).
    virtual FName GetStateName(AController*) { return NAME_None; }
    // The player controller's busy report, its movement hold and the player AI's restore.
    virtual bool IsPlayerBusy() { return false; }
    virtual void HoldPlayerMovement() {}
    virtual void RestorePlayerAI() {}
    // The field actor in front of the player to kick; null when none.
    virtual APawn* FindActionTarget(APawn* /*Player*/) { return nullptr; }
    // Whether the player controller runs timed effect 3 or 4, and its flag for nothing to examine.
    virtual bool IsBlockingEffectRunning() { return false; }
    virtual bool IsNothingToExamine() { return false; }
    // A field pawn and its controller are told it was shown or hidden.
    virtual void TellShown(APawn* /*Pawn*/, bool /*bShown*/, int32 /*Flags*/) {}
    // The player controller's encounter value: its start value copied into
    // its current value, recomputed.
    virtual void ResetPlayerEncounterValue() {}
    // The field's registered actors (none by default).
    virtual const TArray<FQuorRegisteredActor>& GetRegisteredActors();
    // A field pawn's foot placement (the pawn base's `SetIkEnable`).
    virtual void SetIkEnable(APawn* /*Pawn*/, bool /*bEnable*/) {}
    // A field actor's two display names with the location's name list.
    virtual void SetDisplayNames(AActor* /*Actor*/, const FString& /*First*/, const FString& /*Second*/) {}
    // The two values of the game's physical material property; false for none.
    virtual bool GetMaterialValues(const UPhysicalMaterialPropertyBase* /*Property*/, int32& /*OutA*/,
                                   int32& /*OutB*/)
    {
        return false;
    }
};

// The installed access (the default one when none is installed).
IQuorFieldPawnAccess& GetFieldPawnAccess();
// Installs Access (null: back to the default); the caller keeps it alive.
void SetFieldPawnAccess(IQuorFieldPawnAccess* Access);

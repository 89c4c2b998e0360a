// The field pawns' side of the field's links: the field-pawn access that
// encounters, kicks and the field services use, and the slots of the field
// AI drone and of the footstep track that the field pawns, the field
// manager and the look-at code own.
#pragma once

#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"

// The access over the field pawn classes and the field manager's records.
class FQuorFieldPawnAccess : public IQuorFieldPawnAccess
{
public:
    void GetFieldPawns(TArray<APawn*>& Out) override;
    bool IsFieldEnemy(const APawn* Pawn) override;
    bool IsFieldActor(const APawn* Pawn) override;
    bool IsMascot(const APawn* Pawn) override;
    int32 GetPawnKind(const APawn* Pawn) override;
    uint32* GetStateFlags(APawn* Pawn) override;
    FQuorEnemyRecord* GetEnemyRecord(APawn* Pawn) override;
    int32 GetActorWorkSlot(const APawn* Pawn) override;
    bool IsKickRowFlagSet(const APawn* Pawn) override;
    bool SeesPawn(APawn* Enemy, APawn* Target) override;
    AController* GetPlayerFieldAI() override;
    void RestorePlayerAI() override;
    APawn* FindActionTarget(APawn* Player) override;
    void TellShown(APawn* Pawn, bool bShown, int32 Flags) override;
    const TArray<FQuorRegisteredActor>& GetRegisteredActors() override;
    void SetIkEnable(APawn* Pawn, bool bEnable) override;

private:
    TArray<FQuorRegisteredActor> Registered;
};

// Installs the access and fills the drone's and the footstep track's slots.
void QuorField_InstallPawnLinks();

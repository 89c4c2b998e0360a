// Pawns: the actors controllers drive, walking on the ground.
#pragma once

#include "Platform/Engine/Actor.h"

class AController;
class UPrimitiveComponent;

class APawn : public AActor
{
    DECLARE_CLASS(APawn, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    bool IsStoppedByFieldPause() const override { return true; }
    // Walking physics of the pawn's own settings.
    APawn* GetAPawn() override { return this; }
    float GetMaxStepHeight() const override { return MaxStepHeight; }
    float GetGroundSpeed() const override { return bIsWalking ? GroundSpeed * WalkingPct : GroundSpeed; }
    float GetWalkableFloorZ() const override { return WalkableFloorZ; }

    // The controller took or left the pawn.
    virtual void PossessedBy(AController* C) { Controller = C; }
    virtual void UnPossessed() { Controller = nullptr; }
    // Walking (slow) or running; a change sends the event "SetWalking".
    void SetWalking(bool bNewIsWalking);
    // The pawn's eyes.
    FVector GetPawnViewLocation() const { return Location + FVector(0.0f, 0.0f, BaseEyeHeight); }
    // Desired speed back to its maximum.
    void ResetDesiredSpeed() { DesiredSpeed = MaxDesiredSpeed; }

    AController* Controller = nullptr;
    UPrimitiveComponent* Mesh = nullptr;
    float GroundSpeed = 600.0f;
    float AirSpeed = 600.0f;
    float AccelRate = 2048.0f;
    float WalkingPct = 0.5f; // of the ground speed, while walking
    float MaxStepHeight = 35.0f;
    float WalkableFloorZ = 0.7f; // the least normal Z of a floor
    float BaseEyeHeight = 64.0f;
    float EyeHeight = 64.0f;
    float DesiredSpeed = 1.0f;
    float MaxDesiredSpeed = 1.0f;
    float DestinationOffset = 0.0f; // how far short of a move's goal the pawn stops
    float NextPathRadius = 0.0f;
    FRotator DesiredRotation;
    bool bIsWalking = false;
    bool bReachedDestination = false;
    // The actor the pawn's mesh is linked to (a field object, a weapon holder...).
    UObject* LinkedObject = nullptr;
};

class AGamePawn : public APawn
{
    DECLARE_CLASS(AGamePawn, APawn, CLASS_None, Engine)
};

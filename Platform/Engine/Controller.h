// Controllers: what drives a pawn, with latent actions polled by number
// every tick (the AI controller's moves are in AIController.h); the player
// controller holds the local player, the camera and the view target.
#pragma once

#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Camera.h"

class APawn;
class ULocalPlayer;
class UPlayerInput;
enum class EInputEvent : uint8;

class AController;
// The per-tick poll of a latent action: it ends the action by
// AController::EndLatentAction (or by setting another one).
using FLatentPoll = void (*)(AController* Self, float DeltaSeconds);

class AController : public AActor
{
    DECLARE_CLASS(AController, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Polls the running latent action.
    void Tick(float DeltaSeconds) override;
    bool IsStoppedByFieldPause() const override { return true; }

    // Takes the pawn (leaving any pawn held before).
    virtual void Possess(APawn* InPawn);
    virtual void UnPossess();
    // Turns the pawn toward the focus; the move polls call it every frame.
    virtual void UpdatePawnRotation() {}

    // Latent actions: a number whose registered poll runs every tick until
    // it ends (0 is none). A new one replaces the running one.
    void SetLatentAction(int32 Number) { LatentAction = Number; }
    void EndLatentAction() { LatentAction = 0; }
    int32 GetLatentAction() const { return LatentAction; }
    // Registers the poll of a number for every controller; false (and
    // nothing changes) when the number already has a different poll.
    static bool RegisterLatentAction(int32 Number, FLatentPoll Poll);
    static FLatentPoll FindLatentAction(int32 Number);
    // The numbers that have a poll, ascending.
    static TArray<int32> GetLatentActionNumbers();

    APawn* Pawn = nullptr;
    // Move state.
    AActor* MoveTarget = nullptr;
    AActor* Focus = nullptr;
    FVector Destination;
    FVector FocalPoint;
    FVector AdjustLoc;
    float MoveTimer = 0.0f;
    uint32 ControllerFlags = 0;
    FRotator DesiredRotation;

private:
    int32 LatentAction = 0;
};

// Registers Poll under Number at start-up, next to the poll's definition.
#define IMPLEMENT_LATENT_ACTION(Number, Poll)                                                                \
    static const bool VdkLatentAction##Number = AController::RegisterLatentAction(Number, Poll);

// A poll that runs a member of the controller's class (nothing for a
// controller of another class): LatentMemberPoll<AMyAI, &AMyAI::PollWalk>.
template <class T, void (T::*Poll)(float)> void LatentMemberPoll(AController* Self, float DeltaSeconds)
{
    if (T* Typed = Cast<T>(Self))
        (Typed->*Poll)(DeltaSeconds);
}

// The local player's controller. Script events reach it by name
// (ProcessEvent), e.g. "SetPauseEventQuor".
class APlayerController : public AController
{
    DECLARE_CLASS(APlayerController, AController, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The controller's tick, then PlayerTick for a local player.
    void Tick(float DeltaSeconds) override;
    // A local player's tick: the camera follows its view target.
    virtual void PlayerTick(float DeltaSeconds);

    // The view target, through the player camera when there is one; none
    // means the controller's own pawn (or the controller itself).
    void SetViewTarget(AActor* NewTarget, const FViewTargetTransitionParams& Params = {});
    AActor* GetViewTarget() const;
    // Where the player sees from.
    void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    // The player's whole view: the player camera's when there is one, else
    // the view target's own (a camera actor's place and field of view).
    FTPOV GetPlayerView() const;
    // Makes a player camera of Class (ACamera when null) for this controller.
    ACamera* SpawnPlayerCamera(UClass* Class = nullptr);

    // Runs a console command ("QUIT" ends the game) through the engine.
    bool ConsoleCommand(const FString& Command);

    bool IsLocalPlayerController() const { return Player != nullptr; }

    // Makes the player input (a UPlayerInput) when there is none.
    virtual void InitInputSystem();
    // The input entry: events go to the player input (made on first use).
    virtual bool InputKey(int32 ControllerId, FName Key, EInputEvent Event, float AmountDepressed = 1.0f,
                          bool bGamepad = false);
    virtual bool InputAxis(int32 ControllerId, FName Key, float Delta, float DeltaTime,
                           bool bGamepad = false);

    ULocalPlayer* Player = nullptr;
    UPlayerInput* PlayerInput = nullptr;
    ACamera* PlayerCamera = nullptr;
    bool bCinematicMode = false; // a scripted scene has the player

private:
    AActor* ViewTarget = nullptr; // without a player camera
};

class AGamePlayerController : public APlayerController
{
    DECLARE_CLASS(AGamePlayerController, APlayerController, CLASS_None, Engine)
};

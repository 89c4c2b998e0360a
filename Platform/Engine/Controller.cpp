/*
 * Ties controllers to pawns and runs one latent action per controller, using a process-wide table
 * of polls keyed by number. Each tick looks up the controller's current number and calls its poll,
 * tick after tick, until the number is set back to 0. The player controller does its input and
 * camera work after that step, so a latent poll runs before the frame's input and camera update.
 * View questions go to the player camera while it is alive, then to the stored view target, then
 * to the pawn or the controller itself.
 */
#include "Platform/Engine/Controller.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/World.h"

#include <map>
#include <set>

IMPLEMENT_CLASS(AController)
IMPLEMENT_CLASS(APlayerController)
IMPLEMENT_CLASS(AGamePlayerController)

namespace
{
struct FLatentTable
{
    // The ordered map is what makes GetLatentActionNumbers ascending.
    std::map<int32, FLatentPoll> Polls;
    // Numbers already reported as having no poll, shared by every controller so that each is
    // logged once.
    std::set<int32> Warned;
};
FLatentTable& LatentTable()
{
    // Built on first use, because registrations run from static initialisers in other source
    // files, whose order is not defined.
    static TNoDestroy<FLatentTable> Table;
    return Table.Get();
}
} // namespace

void AController::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AController, Pawn, CPF_Transient);
    VDK_PROPERTY(AController, MoveTarget, CPF_Transient);
    VDK_PROPERTY(AController, Focus, CPF_Transient);
    VDK_PROPERTY(AController, Destination, CPF_Transient);
    VDK_PROPERTY(AController, FocalPoint, CPF_Transient);
    VDK_PROPERTY(AController, MoveTimer, CPF_Transient);
}

bool AController::RegisterLatentAction(int32 Number, FLatentPoll Poll)
{
    // emplace keeps an entry that is already there, so repeating the same number and poll still
    // returns true.
    auto [It, bNew] = LatentTable().Polls.emplace(Number, Poll);
    return bNew || It->second == Poll;
}

FLatentPoll AController::FindLatentAction(int32 Number)
{
    const auto& Polls = LatentTable().Polls;
    auto It = Polls.find(Number);
    return It == Polls.end() ? nullptr : It->second;
}

TArray<int32> AController::GetLatentActionNumbers()
{
    TArray<int32> Numbers;
    for (const auto& [Number, Poll] : LatentTable().Polls)
        Numbers.push_back(Number);
    return Numbers;
}

void AController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (LatentAction == 0)
        return;
    if (FLatentPoll Poll = FindLatentAction(LatentAction))
    {
        // LatentAction is left alone after the call, since the poll may have ended the action or
        // set another one.
        Poll(this, DeltaSeconds);
        return;
    }
    // A number nobody polls would never end: end it, once told.
    if (LatentTable().Warned.insert(LatentAction).second)
        GLog->Logf(NAME_Warning, TEXT("%s: latent action %d has no poll; ended"), *GetName(), LatentAction);
    LatentAction = 0;
}

void AController::Possess(APawn* InPawn)
{
    if (InPawn == Pawn)
        return;
    // Runs before the null test, so Possess(nullptr) simply lets the held pawn go.
    UnPossess();
    if (!InPawn)
        return;
    // The pawn's former controller must drop it first, or two controllers would hold the same
    // pawn.
    if (InPawn->Controller && InPawn->Controller != this)
        InPawn->Controller->UnPossess();
    Pawn = InPawn;
    Pawn->PossessedBy(this);
}

void AController::UnPossess()
{
    if (!Pawn)
        return;
    APawn* Old = Pawn;
    // Cleared before the call, so code run by UnPossessed already sees a controller without a pawn
    // and a nested UnPossess returns at once.
    Pawn = nullptr;
    Old->UnPossessed();
}

void APlayerController::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(APlayerController, PlayerCamera, CPF_Transient);
    VDK_PROPERTY(APlayerController, ViewTarget, CPF_Transient);
    VDK_PROPERTY(APlayerController, PlayerInput, CPF_Transient);
}

void APlayerController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (IsLocalPlayerController())
        PlayerTick(DeltaSeconds);
}

void APlayerController::PlayerTick(float DeltaSeconds)
{
    if (PlayerInput)
        PlayerInput->PlayerInput(DeltaSeconds);
    if (PlayerCamera && !PlayerCamera->bDeleteMe)
        PlayerCamera->UpdateCamera(DeltaSeconds);
}

void APlayerController::SetViewTarget(AActor* NewTarget, const FViewTargetTransitionParams& Params)
{
    if (!NewTarget)
        NewTarget = Pawn ? static_cast<AActor*>(Pawn) : this;
    if (PlayerCamera && !PlayerCamera->bDeleteMe)
        PlayerCamera->SetViewTarget(NewTarget, Params);
    else
        ViewTarget = NewTarget;
}

AActor* APlayerController::GetViewTarget() const
{
    AActor* Target = PlayerCamera && !PlayerCamera->bDeleteMe ? PlayerCamera->GetViewTarget() : ViewTarget;
    // A target marked for deletion is skipped. The fallback is worked out on each call, so it
    // follows a change of pawn.
    if (Target && !Target->bDeleteMe)
        return Target;
    return Pawn ? static_cast<AActor*>(Pawn) : const_cast<APlayerController*>(this);
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    const FTPOV POV = GetPlayerView();
    OutLocation = POV.Location;
    OutRotation = POV.Rotation;
}

FTPOV APlayerController::GetPlayerView() const
{
    if (PlayerCamera && !PlayerCamera->bDeleteMe)
        return PlayerCamera->GetCameraCache();
    FTViewTarget Target;
    Target.Target = GetViewTarget();
    ACamera::GetViewOf(Target);
    return Target.POV;
}

ACamera* APlayerController::SpawnPlayerCamera(UClass* Class)
{
    UWorld* World = GetWorld();
    if (!World)
        return nullptr;
    if (!Class)
        Class = appGetPlayerCameraClass();
    if (!Class->IsChildOf(ACamera::StaticClass()))
    {
        GLog->Logf(NAME_Warning, TEXT("SpawnPlayerCamera: %s is not a camera class"), *Class->GetPathName());
        return nullptr;
    }
    ACamera* Camera = Cast<ACamera>(World->SpawnActor(Class));
    if (!Camera)
        return nullptr;
    // The target chosen while there was no camera is handed over after InitializeFor, so it
    // replaces one that call may have set.
    AActor* Target = ViewTarget;
    PlayerCamera = Camera;
    Camera->InitializeFor(this);
    if (Target)
        Camera->SetViewTarget(Target);
    return Camera;
}

bool APlayerController::ConsoleCommand(const FString& Command)
{
    return GEngine && GEngine->Exec(*Command);
}

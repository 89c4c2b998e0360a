/*
 * Ties a local player to its controller and answers which players exist and what they see.
 * Constructors and destructors keep a list of live player objects, which GetLocalPlayer filters
 * and sorts on each call. SpawnPlayActor links player and controller in both directions, and
 * GetViewProjection then combines the controller's current view with the aspect that SetLastView
 * recorded.
 */
#include "Platform/Engine/LocalPlayer.h"

#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_CLASS(ULocalPlayer)

namespace
{
// Every local player object alive: the lookup asks every frame, the object
// array is long. Kept to the end, for objects deleted at exit.
std::vector<ULocalPlayer*>& LivePlayers()
{
    static auto* const Players = new std::vector<ULocalPlayer*>;
    return *Players;
}
} // namespace

ULocalPlayer::ULocalPlayer()
{
    // Templates enter the list as well; GetLocalPlayer leaves them out.
    LivePlayers().push_back(this);
}

ULocalPlayer::~ULocalPlayer()
{
    std::erase(LivePlayers(), this);
}

void ULocalPlayer::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ULocalPlayer, Actor, CPF_Transient);
    VDK_PROPERTY(ULocalPlayer, ViewportClient, CPF_Transient);
    VDK_PROPERTY(ULocalPlayer, PostProcessChains, CPF_Transient);
}

bool ULocalPlayer::SpawnPlayActor(UWorld* World)
{
    if (!World)
        return false;
    APlayerController* PC = World->GetPlayerController(0);
    if (!PC)
        PC = Cast<APlayerController>(World->SpawnActor(appGetPlayerControllerClass()));
    if (!PC)
        return false;
    // The old controller is released only if it still points here, so one taken over by another
    // player keeps its link.
    if (Actor && Actor != PC && Actor->Player == this)
        Actor->Player = nullptr;
    Actor = PC;
    PC->Player = this;
    return true;
}

bool ULocalPlayer::InsertPostProcessingChain(UObject* Chain, int32 Index, bool)
{
    if (!Chain)
        return false;
    // With three chains, index -1 inserts at the front and index 99 at position 3, the end.
    const int32 At = Clamp(Index, 0, int32(PostProcessChains.size()));
    PostProcessChains.insert(PostProcessChains.begin() + At, Chain);
    return true;
}

void ULocalPlayer::SetLastView(float X, float Y, float SizeX, float SizeY, const FMatrix& ViewProjection,
                               const TArray<FVector4>& Planes, const TArray<FVector4>& PermutedPlanes)
{
    // Fractions are cut towards zero: a width of 639.7 is kept as 639.
    LastViewX = std::trunc(X);
    LastViewY = std::trunc(Y);
    LastViewSizeX = std::trunc(SizeX);
    LastViewSizeY = std::trunc(SizeY);
    LastViewProjection = ViewProjection;
    LastViewPlanes = Planes;
    LastViewPermutedPlanes = PermutedPlanes;
}

void MakePlayerViewMatrices(const FTPOV& POV, float Aspect, FMatrix& OutView, FMatrix& OutProjection)
{
    // The view's up is the camera's own: a world up fails a camera looking
    // straight down (a map camera), whose look-at would have no side axis.
    const FRotationMatrix Axes(POV.Rotation);
    OutView = MakeLookAtViewMatrix(POV.Location, POV.Location + Axes.GetAxis(0), Axes.GetAxis(2));
    // The projection takes half the field of view in radians: a FOV of 90 degrees passes about
    // 0.785.
    OutProjection = MakePerspectiveProjection(POV.FOV * 0.5f * float(PI) / 180.0f, Aspect, 10.0f);
}

bool ULocalPlayer::GetViewProjection(FMatrix& Out) const
{
    if (!Actor)
        return false;
    // Both sizes must be positive, which also avoids a division by zero before the first view is
    // drawn.
    const float Aspect =
        LastViewSizeX > 0.0f && LastViewSizeY > 0.0f ? LastViewSizeX / LastViewSizeY : 1280.0f / 720.0f;
    FMatrix View, Projection;
    MakePlayerViewMatrices(Actor->GetPlayerView(), Aspect, View, Projection);
    Out = View * Projection;
    return true;
}

ULocalPlayer* GetLocalPlayer(int32 Index)
{
    // In the object array's order, as an object iterator finds them.
    std::vector<ULocalPlayer*> Listed;
    // A player counts only if the object array still holds it in its own slot; templates and
    // objects being killed are skipped.
    for (ULocalPlayer* Player : LivePlayers())
        if (UObject::GetIndexedObject(Player->GetIndex()) == Player && !Player->IsTemplate() &&
            !Player->IsPendingKill())
            Listed.push_back(Player);
    std::sort(Listed.begin(), Listed.end(),
              [](const ULocalPlayer* A, const ULocalPlayer* B) { return A->GetIndex() < B->GetIndex(); });
    // Index refers to the filtered list, so it can shift when an earlier player goes away.
    return Index >= 0 && Index < int32(Listed.size()) ? Listed[size_t(Index)] : nullptr;
}

#include "Platform/Engine/LocalPlayer.h"

#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/World.h"

#include <cmath>

IMPLEMENT_CLASS(ULocalPlayer)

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
    const int32 At = Clamp(Index, 0, int32(PostProcessChains.size()));
    PostProcessChains.insert(PostProcessChains.begin() + At, Chain);
    return true;
}

void ULocalPlayer::SetLastView(float X, float Y, float SizeX, float SizeY, const FMatrix& ViewProjection,
                               const TArray<FVector4>& Planes, const TArray<FVector4>& PermutedPlanes)
{
    LastViewX = std::trunc(X);
    LastViewY = std::trunc(Y);
    LastViewSizeX = std::trunc(SizeX);
    LastViewSizeY = std::trunc(SizeY);
    LastViewProjection = ViewProjection;
    LastViewPlanes = Planes;
    LastViewPermutedPlanes = PermutedPlanes;
}

ULocalPlayer* GetLocalPlayer(int32 Index)
{
    int32 Found = 0;
    for (TObjectIterator<ULocalPlayer> It; It; ++It)
        if (!It->IsPendingKill() && Found++ == Index)
            return *It;
    return nullptr;
}

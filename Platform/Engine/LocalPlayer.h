// The local player: the person at this machine, with the controller that
// plays for them and what the last drawn view was.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

class APlayerController;
class UGameViewportClient;
struct FTPOV;
class UWorld;

class ULocalPlayer : public UObject
{
    DECLARE_CLASS(ULocalPlayer, UObject, CLASS_None, Engine)

public:
    ULocalPlayer();
    ~ULocalPlayer() override;
    static void StaticRegisterProperties(UClass*);

    // Takes the world's first player controller as its actor (spawning one
    // when the world has none); false without a world.
    bool SpawnPlayActor(UWorld* World);

    // Post-process chains drawn for this player, in order.
    void RemoveAllPostProcessingChains() { PostProcessChains.clear(); }
    // Inserts at Index (clamped to the list); false for a null chain.
    bool InsertPostProcessingChain(UObject* Chain, int32 Index, bool bUseAsWorldDefault);
    const TArray<UObject*>& GetPostProcessChains() const { return PostProcessChains; }

    // Keeps the rectangle and matrices of the view just drawn.
    void SetLastView(float X, float Y, float SizeX, float SizeY, const FMatrix& ViewProjection,
                     const TArray<FVector4>& Planes, const TArray<FVector4>& PermutedPlanes);

    // The view-projection of its controller's current point of view, as the
    // viewport draws it, over the last drawn view's aspect (16:9 before
    // any); false without a controller.
    bool GetViewProjection(FMatrix& Out) const;

    APlayerController* Actor = nullptr;
    UGameViewportClient* ViewportClient = nullptr;
    FVector2D Origin{0.0f, 0.0f}; // of the player's part of the viewport, 0..1
    FVector2D Size{1.0f, 1.0f};

    // The last view drawn (whole pixels).
    float LastViewX = 0.0f;
    float LastViewY = 0.0f;
    float LastViewSizeX = 0.0f;
    float LastViewSizeY = 0.0f;
    FMatrix LastViewProjection;
    TArray<FVector4> LastViewPlanes;
    TArray<FVector4> LastViewPermutedPlanes;

private:
    TArray<UObject*> PostProcessChains;
};

// The view and projection matrices of a point of view over a view of
// Aspect (width / height): the camera's own up, a near plane at 10.
void MakePlayerViewMatrices(const FTPOV& POV, float Aspect, FMatrix& OutView, FMatrix& OutProjection);

// The Index-th local player (in the order they were made); nullptr when none.
ULocalPlayer* GetLocalPlayer(int32 Index = 0);

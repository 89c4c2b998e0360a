// The game's viewport client: every key and axis input resets the input-idle
// value; closing a play-in-editor viewport releases the game's managers.
#pragma once

#include "Platform/Engine/GameViewportClient.h"

class UQuorGameViewportClient : public UGameViewportClient
{
    DECLARE_CLASS(UQuorGameViewportClient, UGameViewportClient, CLASS_Transient, QuorGame)

public:
    static const TCHAR* StaticConfigName() { return TEXT("Game"); }

    bool InputKey(FViewport* Viewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* Viewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;
    void CloseRequested(FViewport* Viewport) override;
};

// The game's player controller, as far as the player input and the input
// actor need it; its own steps come with the controller.
#pragma once

#include "Platform/Engine/Controller.h"

class AQuorInput;

class AQuorPlayerController : public AGamePlayerController
{
    DECLARE_CLASS(AQuorPlayerController, AGamePlayerController, CLASS_Config, QuorGame)

public:
    static const TCHAR* StaticConfigName() { return TEXT("Game"); }
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The input actor that menus, maps and the battle menu read; null until made.
    AQuorInput* QuorInput = nullptr;
};

// A world with the game's player controller, its local player, its player
// input (an in-memory key setting) and, on request, its input actor.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorInput.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/World.h"

#include <gtest/gtest.h>

inline FName N(const char* Text)
{
    return FName(FString::FromUtf8(Text));
}

class FPlayerInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Classes must be registered and initialised before the first object is constructed.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        Controller = World->SpawnActor<AQuorPlayerController>();
        ASSERT_NE(Controller, nullptr);
        LocalPlayer = ConstructObject<ULocalPlayer>();
        LocalPlayer->AddToRoot();
        Controller->Player = LocalPlayer;
        Input = ConstructObject<UQuorPlayerInput>(Controller);
        ASSERT_NE(Input, nullptr);
        Controller->PlayerInput = Input;
        // Made in memory, so no settings file is read and a test starts with just the bindings it
        // adds.
        Input->KeySetting = ConstructObject<UQuorKeySetting>();
        ASSERT_NE(Input->KeySetting, nullptr);
        Input->KeySetting->EmptyBindings();
        // Both counts are in sixtieths of a second: 45 / 60 = 0.75 and 30 / 60 = 0.5.
        Input->KeySetting->RepeatDelay = 45;    // 0.75 s
        Input->KeySetting->RepeatInterval = 30; // 0.5 s
    }
    void TearDown() override
    {
        // The globals are cleared before the collection below, so neither is left pointing at a
        // freed object.
        GEngine = nullptr;
        GWorld = nullptr;
        LocalPlayer->RemoveFromRoot();
        World->RemoveFromRoot();
        // Runs last, since the world and the local player can go only once their roots are
        // removed.
        UObject::CollectGarbage();
    }

    UQuorKeySetting& Setting() { return *Input->KeySetting; }
    // Adds to KeyList1 and rebuilds the key map, because lookups go through the map and would not
    // see a change to the list alone.
    void Bind(const char* Key, uint8 VKey, float Threshold = 0.0f, float Scale = 1.0f)
    {
        Setting().KeyList1.push_back(FQuorKeyBind{N(Key), VKey, Threshold, Scale});
        Input->MakeKeyMap();
    }
    // Like Bind, but for KeyList2, and the threshold has to be given.
    void BindAxis(const char* Axis, uint8 VKey, float Threshold, float Scale = 1.0f)
    {
        Setting().KeyList2.push_back(FQuorKeyBind{N(Axis), VKey, Threshold, Scale});
        Input->MakeKeyMap();
    }
    bool Key(const char* Name, EInputEvent Event)
    {
        return Input->HandleKeyEvent(0, N(Name), Event, 1.0f, false);
    }
    bool Axis(const char* Name, float Delta)
    {
        return Input->HandleAxisEvent(0, N(Name), Delta, 0.016f, true);
    }
    // The default step is 15 sixtieths of a second, so three updates make up the repeat delay of
    // 45 and two the interval of 30.
    void Update(float DeltaTime = 0.25f) { Input->UpdateKeyStatus(DeltaTime); }
    // SetUp leaves the input actor out, so a test that needs one calls this after it.
    AQuorInput* MakeInputActor()
    {
        Controller->QuorInput = World->SpawnActor<AQuorInput>();
        return Controller->QuorInput;
    }
    // The engine goes into the global, which TearDown sets back to null.
    UEngine* MakeEngine()
    {
        GEngine = ConstructObject<UGameEngine>();
        return GEngine;
    }

    UWorld* World = nullptr;
    AQuorPlayerController* Controller = nullptr;
    ULocalPlayer* LocalPlayer = nullptr;
    UQuorPlayerInput* Input = nullptr;
};

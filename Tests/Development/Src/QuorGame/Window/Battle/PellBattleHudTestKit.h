// The tests of the battle HUD's small windows (pop-ups, tension gauge,
// situation signal, sequence message): the common windows' kit with the
// game's battle scenes, the encounter scene, the work rows these windows
// read, and the UI effect actor's effects.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <algorithm>

class FPellBattleHudTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);
        // The battle's work rows, zeroed.
        Sheets.SetRows(QuorPlanSheet::t_battle_mainwork, 64, 1);
        Sheets.SetRows(QuorPlanSheet::t_encount_info, 16, 1);
        // The scenes' digit strip: 4 x 4 cells of 16 texels.
        auto* Digits = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Digits, nullptr);
        ASSERT_TRUE(Digits->Init(64, 64, TArray<uint8>(64 * 64 * 4, 255), false));
        Digits->UpdateResource();
    }

    void SetTension(int32 Value) { Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 44, Value); }
    void SetMarkedPair(int32 A, int32 B)
    {
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 52, A);
        Sheets.Poke<int32>(QuorPlanSheet::t_battle_mainwork, 0, 56, B);
    }
    void SetLinkCount(uint8 Count) { Sheets.Poke<uint8>(QuorPlanSheet::t_encount_info, 0, 6, Count); }

    // A particle system of that package and name (made empty when missing).
    static UParticleSystem* System(const TCHAR* Package, const TCHAR* Name)
    {
        UPackage* Outer = CreatePackage(Package);
        if (auto* Found = Cast<UParticleSystem>(StaticFindObject(UParticleSystem::StaticClass(), Outer, Name)))
            return Found;
        return ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(), Outer, FName(Name));
    }

    // The widget of a scene of the menu manager.
    template <class T> T* SceneWidget(int32 Scene, int32 Id)
    {
        UUIScene* Found = Menu->GetUIScene(Scene);
        return Found ? Cast<T>(PellUI_FindChildWidget(Found, Id)) : nullptr;
    }

    AActor* EffectActor() const { return World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY); }
    bool IsOnEffectActor(const UParticleSystemComponent* Effect) const
    {
        AActor* Holder = EffectActor();
        return Effect && Holder && Effect->GetOwner() == Holder;
    }

    // Frames until the window reaches the state, at most a few seconds.
    void FramesUntil(const UPellWindow* Window, int32 State, int32 Limit = 200)
    {
        for (int32 I = 0; I < Limit && Window->GetState() != State; ++I)
            Frame();
    }
};

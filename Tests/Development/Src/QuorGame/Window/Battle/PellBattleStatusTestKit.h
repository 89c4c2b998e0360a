// The tests of the status displays and the player unit list: the common
// windows' kit (the game's UI scenes imported in memory, sheets, menu
// manager, world with its UI effect actor) and effect templates made empty
// in memory under their names.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

class FPellBattleStatusTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        UVFXParticleSystem::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        UPellBattleActionOrderList::StaticClass();
        FPellCommonWindowTest::SetUp();
    }

    // An empty effect template of that name, made once.
    static UParticleSystem* MakeTemplate(const FString& Package, const char* Name)
    {
        UPackage* Outer = CreatePackage(Package);
        if (auto* Found = FindObject<UParticleSystem>(Outer, FString::FromUtf8(Name)))
            return Found;
        return ConstructObject<UVFXParticleSystem>(UVFXParticleSystem::StaticClass(), Outer,
                                                   FName(*FString::FromUtf8(Name)));
    }
    // A rooted, empty status table.
    static UPellMenuData* NewTable()
    {
        auto* Table = ConstructObject<UPellMenuData>(GetTransientPackage());
        Table->AddToRoot();
        return Table;
    }
    // The status effect template of that name, if imported.
    static UParticleSystem* Template(const char* Name)
    {
        return FindObject<UParticleSystem>(CreatePackage(TEXT("MENU_1030_00_INTER")), FString::FromUtf8(Name));
    }
};

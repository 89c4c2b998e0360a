// The common setup of the battle windows drawn headless: the UI classes,
// a sheet set with the catalogue, the menu and window managers and a world,
// and textures of one flat colour.
#pragma once

#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

class FPellBattleImageTest : public ::testing::Test
{
protected:
    // Registers the UI classes and Extra's, then makes the sheets, managers and world.
    template <class... TExtra>
    void StartScene()
    {
        appRegisterEngineClasses();
        for (UClass* Class : {UPellUIScene::StaticClass(), UPellUIImage::StaticClass(), UPellUIAnimPanel::StaticClass(),
                              UPellUIText::StaticClass(), UPellUITextBox::StaticClass(),
                              UPellUIBitmapFont::StaticClass(), UPellUIVFX::StaticClass(),
                              UVFXParticleSystem::StaticClass(), UVFXParticleSystemComponent::StaticClass(),
                              TExtra::StaticClass()...})
            (void)Class;
        UObject::StaticInitClasses();
        ResetScreenLayout();
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
        Sheets.Set = Set;
        Sheets.AddCatalogue();
    }
    void StartManagers()
    {
        Menu = UPellMenuManager::CreateInstance();
        Windows = UPellWindowManager::CreateInstance();
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
    }
    void TearDown() override
    {
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        ShutdownUISceneClient();
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        ResetScreenLayout();
        UObject::CollectGarbage();
        FlushRenderingCommands();
    }

    // Texture as Size x Size texels of C, point-filtered.
    static UTexture2D* FillFlat(UTexture2D* Texture, FColor C, uint32 Size = 8)
    {
        TArray<uint8> Pixels;
        for (uint32 I = 0; I < Size * Size; ++I)
            for (uint8 V : {C.R, C.G, C.B, C.A})
                Pixels.push_back(V);
        Texture->Init(Size, Size, Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
        return Texture;
    }

    UQuorPlanDataBase* Set = nullptr;
    FPlanDataBuilder Sheets{nullptr};
    UPellMenuManager* Menu = nullptr;
    UPellWindowManager* Windows = nullptr;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
};

// The kit's scene import, without its fixture.
struct FPellBattleSceneImport : FPellCommonWindowTest
{
    using FPellCommonWindowTest::ImportContentScenes;
    void TestBody() override {}
};

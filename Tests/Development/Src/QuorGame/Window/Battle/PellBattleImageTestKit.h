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
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Render/ImageFile.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

    // A texture of Package in one flat colour, made when missing.
    static UTexture2D* FillNamed(const TCHAR* Package, const TCHAR* Name, FColor C, uint32 Size = 8)
    {
        UPackage* Outer = CreatePackage(Package);
        auto* Texture = FindObject<UTexture2D>(Outer, Name);
        if (!Texture)
            Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Outer, FName(Name));
        return FillFlat(Texture, C, Size);
    }
    // The digit strip of the content tree.
    static void LoadBenchDigits()
    {
        auto* Texture = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Texture, nullptr);
        FImage Strip;
        FString Error;
        ASSERT_TRUE(appLoadPng(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Menu/MENU_BENCH_0/tx_bench_digits.png"),
                               Strip, Error))
            << Error.ToUtf8();
        Texture->Init(Strip.SizeX, Strip.SizeY, Strip.Pixels, false);
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
    }
    // The menu materials of the game tree, over flat textures.
    static void ImportMenuMaterials()
    {
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_icon_set"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_frame"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_plate"), FColor(255, 255, 255, 255));
        FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_window_back"), FColor(40, 40, 60, 220));
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Menu/MENU_9500_00_INTER.t3d", std::ios::binary);
        ASSERT_TRUE(In);
        std::stringstream Read;
        Read << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Read.str()), CreatePackage(TEXT("MENU_9500_00_INTER")),
                                      Objects, Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            Object->PostLoad();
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

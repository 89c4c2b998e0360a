// The tests of the windows that show one text (subtitle, system message,
// battle command window): the text tests' fake font in every font slot, a
// window manager, and UI scenes made from text in the localised package the
// menu manager asks for.
#pragma once

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextTestKit.h"

#include <gtest/gtest.h>

class FPellTextWindowsTest : public FPellTextTest
{
protected:
    void SetUp() override
    {
        FPellTextTest::SetUp();
        UPellUIScene::StaticClass();
        UPellUIText::StaticClass();
        UPellUIAnimPanel::StaticClass();
        UPellUIImage::StaticClass();
        UObject::StaticInitClasses();
        FontSlotList() = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&FontSlots);
        Windows = UPellWindowManager::CreateInstance();
        // The system message window's skin.
        ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")),
                                    FName(TEXT("me1v_window_plate01c")));
    }
    void TearDown() override
    {
        UPellWindowManager::DestroyInstance();
        ShutdownUISceneClient();
        PellFontManager::SetFontSlotSource(nullptr);
        FontSlotList().clear();
        FPellTextTest::TearDown();
    }

    // The scenes of Text in package Package plus the current language suffix.
    static void ImportScenes(const char* Package, const char* Text)
    {
        TArray<UUIScene*> Scenes;
        FString Error;
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text),
                                               FString::FromUtf8(Package) + Pell_CurrentLanguageSuffix(),
                                               Scenes, Error))
            << Error.ToUtf8();
    }
    // Ticks every window by Seconds, Steps times.
    void Run(float Seconds, int32 Steps = 1)
    {
        for (int32 I = 0; I < Steps; ++I)
            Windows->Tick(Seconds);
    }

    UPellWindowManager* Windows = nullptr;

private:
    static TArray<UFont*>& FontSlotList()
    {
        static TArray<UFont*> Slots;
        return Slots;
    }
    static const TArray<UFont*>* FontSlots() { return &FontSlotList(); }
};

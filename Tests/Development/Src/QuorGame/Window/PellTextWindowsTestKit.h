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

// The subtitle scene ui_subt_01: the line's text widget 1 over the animation
// panel 2 (opening and closing take 3 frames of 1/30 s).
inline constexpr const char* PellTestSubtitleScene = R"(Begin Object Class=PellUIScene Name=ui_subt_01
    Begin Object Class=PellUIAnimPanel Name=subtitle_window
        WidgetId=2
        Position=(X=140.000000,Y=590.000000)
        Size=(X=1000.000000,Y=100.000000)
        m_Curve=2
        m_Duration=3.000000
    End Object
    Begin Object Class=PellUIText Name=txt_subtitle
        WidgetId=1
        Position=(X=160.000000,Y=600.000000)
        Size=(X=960.000000,Y=80.000000)
    End Object
End Object
)";

// The system message scene ui_syst_01 (scene 4): panels 7 (start), 1 (the frame) and 0 (end), 3 frames each; the
// text widget 6 is 540 x 80 inside the 600 x 140 frame, the key plate 10
// 24 x 24 below it.
inline constexpr const char* PellTestSystemMessageScene = R"(Begin Object Class=PellUIScene Name=ui_syst_01
    Begin Object Class=PellUIAnimPanel Name=sysmsg_start
        WidgetId=7
        Position=(X=340.000000,Y=290.000000)
        Size=(X=600.000000,Y=140.000000)
        m_Duration=3.000000
    End Object
    Begin Object Class=PellUIAnimPanel Name=sysmsg_window
        WidgetId=1
        Position=(X=340.000000,Y=290.000000)
        Size=(X=600.000000,Y=140.000000)
        m_Duration=3.000000
    End Object
    Begin Object Class=PellUIAnimPanel Name=sysmsg_end
        WidgetId=0
        Position=(X=340.000000,Y=290.000000)
        Size=(X=600.000000,Y=140.000000)
        m_Duration=3.000000
    End Object
    Begin Object Class=PellUIImage Name=img_key_plate
        WidgetId=10
        Position=(X=628.000000,Y=398.000000)
        Size=(X=24.000000,Y=24.000000)
    End Object
    Begin Object Class=PellUIText Name=txt_message
        WidgetId=6
        Position=(X=370.000000,Y=310.000000)
        Size=(X=540.000000,Y=80.000000)
    End Object
End Object
)";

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
    // The subtitle scene in its package.
    static void ImportSubtitleScene() { ImportScenes("MENU_0060_00", PellTestSubtitleScene); }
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

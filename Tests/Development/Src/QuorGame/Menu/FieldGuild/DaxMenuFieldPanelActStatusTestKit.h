// The tests of the action signal, map-jump guide, dash gauge and player
// status: the common windows' kit (window and menu managers, world, fake
// font, recording canvas) with the 300 system sounds, the content's field
// HUD scenes of MENU_0020_01, the game's player controller, word rows in
// ASCII (so the fake font's glyphs spell them) and the field text tables in
// memory.
#pragma once

#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

inline constexpr float FieldHudFrame = 1.0f / 30.0f;

class FFieldHudPanelTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        AQuorPlayerController::StaticClass();
        AQuorPawnFieldActor::StaticClass();
        UVFXParticleSystemComponent::StaticClass();
        APellUIVFXActor::StaticClass();
        UObject::StaticInitClasses();
        Menu = PellTest_RestartMenuWithSystemSounds();
        ASSERT_NE(Menu, nullptr);
        ImportContentScenes(TEXT("MENU_0020_01"), "MENU_0020_01_JA.t3d", true);
        World->DestroyActor(Controller);
        Controller = nullptr;
        Player = World->SpawnActor<AQuorPlayerController>();
    }

    // A table of the field's text package in memory, a row per list of cells.
    static void FieldTable(const TCHAR* Name, std::initializer_list<std::vector<const TCHAR*>> Rows)
    {
        auto* Table = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("FLD_MSG_DATA") + Pell_CurrentLanguageSuffix()),
            FName(Name));
        int32 Row = 0;
        for (const std::vector<const TCHAR*>& Cells : Rows)
        {
            for (size_t Column = 0; Column < Cells.size(); ++Column)
                Table->SetCell(Row, int32(Column), Cells[Column]);
            ++Row;
        }
    }
    static FPellCodes Text(const char16_t* S) { return PellMessage_FromString(S); }

    // A panel made by the window manager and bound as the field menu does.
    template <class T> T* OpenPanel()
    {
        T* Panel = Create<T>();
        EXPECT_NE(Panel, nullptr);
        if (!Panel)
            return nullptr;
        Panel->BindPanelAnimations();
        UntilOpen(Panel);
        Glyphs();
        return Panel;
    }

    // The tiles of the last drawing of the size W x H.
    static std::vector<FDrawnGlyph> Sized(const std::vector<FDrawnGlyph>& Tiles, float W, float H)
    {
        std::vector<FDrawnGlyph> Out;
        for (const FDrawnGlyph& T : Tiles)
            if (std::fabs(T.W - W) < 0.5f && std::fabs(T.H - H) < 0.5f)
                Out.push_back(T);
        return Out;
    }
    // The glyphs of the fake font (20 texels high) among the tiles.
    static std::vector<FDrawnGlyph> Letters(const std::vector<FDrawnGlyph>& Tiles)
    {
        std::vector<FDrawnGlyph> Out;
        for (const FDrawnGlyph& T : Tiles)
            if (std::fabs(T.H - 20.0f) < 0.5f && T.W <= 10.5f)
                Out.push_back(T);
        return Out;
    }
    // How often sound N played since the last look.
    int32 CountPlayed(int32 N)
    {
        int32 Count = 0;
        for (int32 Sound : Played())
            Count += Sound == N ? 1 : 0;
        return Count;
    }

    AQuorPlayerController* Player = nullptr;
};

// The tests of the large unit-info screen's command menu, weapon-swap key
// guide, title and unit arrows: the party kit with the party scenes of the
// content, the large controller opened by the manager in its top state with
// a list of two units, the four panels made and opened as the controller
// makes them, short words for the fake font and the shared cursor's
// requests recorded.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSignalReplace.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitArrow.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <cmath>
#include <vector>

class FDaxPartyCommandTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMenuPartyUnitInfoBigPanelMenuCommand::StaticClass(),
              UDaxMenuPartyUnitInfoBigPanelSignalReplace::StaticClass(),
              UDaxMenuPartyUnitInfoBigPanelTitle::StaticClass(),
              UDaxMenuPartyUnitInfoBigPanelUnitArrow::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
        Words();
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        FDaxPartyTest::TearDown();
    }

    // The words the panels show, one short word each.
    virtual void Words()
    {
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("cmd_check_equip"), FCodes().Text(u"check").Close()},
                   {TEXT("cmd_change_equip"), FCodes().Text(u"change").Close()},
                   {TEXT("cmd_change_eqstyle"), FCodes().Text(u"style").Close()},
                   {TEXT("cmd_check_skill"), FCodes().Text(u"skill").Close()},
                   {TEXT("cmd_check_item"), FCodes().Text(u"item").Close()},
                   {TEXT("ks_swap_equip_slot"), FCodes().Text(u"swap").Close()},
                   {TEXT("layer_unit_status"), FCodes().Text(u"status").Close()},
                   {TEXT("ks_unit_prev"), FCodes().Text(u"prev").Close()},
                   {TEXT("ks_unit_next"), FCodes().Text(u"next").Close()}});
    }

    // The large controller opened by the manager in its top state, showing
    // unit 0 of a list of two; false when there is none.
    bool OpenBig()
    {
        Party->SetUnitInfoBigOpen(1);
        Big = Party->GetUnitInfoBigCtrl();
        if (!Big)
            return false;
        Big->CurrentState = Big->RequestedState = DAXPARTYBIG_STATE_MAIN;
        Big->m_UnitIndices = {0, 1};
        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0;
        return true;
    }
    template <class T> T* MakePanel()
    {
        const int32 Id = Windows->CreateWindow(T::StaticClass());
        T* Panel = Windows->FindWindow<T>(Id);
        if (Panel)
            Panel->BindAnimations();
        return Panel;
    }
    // The panel made and run open; null when it could not be.
    template <class T> T* OpenPanel()
    {
        T* Panel = MakePanel<T>();
        if (!Panel)
            return nullptr;
        for (int32 I = 0; I < 200 && Panel->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        return Panel->GetState() == PELLWINDOW_OPEN ? Panel : nullptr;
    }
    // The controller's command list, its version raised.
    void Commands(std::vector<uint8> Kinds, std::vector<int32> Enabled, int32 Cursor, uint32 Flags = 0)
    {
        Big->m_CommandKinds.assign(Kinds.begin(), Kinds.end());
        Big->m_CommandEnabled.assign(Enabled.begin(), Enabled.end());
        Big->m_CommandCursor = Cursor;
        Big->m_Flags = Flags;
        ++Big->m_CommandVersion;
    }

    // The panel drawn, its texts advanced (a label set by a draw shows from
    // the next tick on), drawn again: the tiles of that drawing.
    std::vector<FDrawnGlyph> Settled(UPellWindow* Window)
    {
        DrawAlone(Window);
        Window->Tick(0.0f);
        return DrawAlone(Window);
    }
    // The fake font's characters that can be seen (alpha above 0).
    static std::u16string Shown(const std::vector<FDrawnGlyph>& Tiles)
    {
        std::u16string Out;
        for (const FDrawnGlyph& Tile : Tiles)
            if (Tile.Char >= u'0' && Tile.Char <= u'z' && Tile.Color.A > 0.0f)
                Out += Tile.Char;
        return Out;
    }

    // The tiles of a drawing that stand at widget Key's place (moved by the
    // offsets) with its width.
    static std::vector<FDrawnGlyph> TilesAt(const std::vector<FDrawnGlyph>& Tiles, UDaxMenuPartyPanel* Panel,
                                            int32 Key, float OffsetX = 0.0f, float OffsetY = 0.0f)
    {
        std::vector<FDrawnGlyph> Out;
        const UUIObject* Widget = Panel->FindChildWidget(Key);
        if (!Widget)
            return Out;
        const FVector2D At = Panel->GetWidgetPosition(Key);
        for (const FDrawnGlyph& Tile : Tiles)
            if (std::fabs(Tile.X - (At.X + OffsetX)) < 0.5f && std::fabs(Tile.Y - (At.Y + OffsetY)) < 0.5f &&
                std::fabs(Tile.W - Widget->Size.X) < 0.5f)
                Out.push_back(Tile);
        return Out;
    }

    UDaxMenuPartyUnitInfoBigCtrl* Big = nullptr;
    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
};

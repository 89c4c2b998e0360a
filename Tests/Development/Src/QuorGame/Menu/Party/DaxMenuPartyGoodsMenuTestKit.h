// The goods screen's menus: the goods kit with one-letter words for the
// category names, the sub-menu commands and the key signals, the shared
// cursor's placements recorded, and single draws of one panel.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelMainMenu.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuEquip.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelKeySignal.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrlTestKit.h"

#include <algorithm>
#include <vector>

namespace GoodsMenuKit
{
// The letters the words read as.
inline constexpr char16_t CategoryLetter(int32 Category)
{
    // Categories 0 to 5 read as 'a' to 'f', in the order of the rows SetUp writes. Category 4
    // gives 'e', the word set for item_category_monster, so a wrong word under a category shows as
    // a missing letter.
    return char16_t(u'a' + Category);
}
// These letters lie outside 'a' to 'f', so a search for a command or a hint cannot hit a category
// name. They have to match the words in SetUp, or the searches by letter find nothing.
inline constexpr char16_t EQUIP = u'q', DISCARD = u'r', GOODS_HINT = u'k', MEMBER_HINT = u'm';
inline constexpr int32 MEMBER_SCENE = 36;
} // namespace GoodsMenuKit

// Tests on this fixture open a screen through the goods kit, set the controller's fields by hand
// and then draw a single panel. They judge the result by the tiles drawn and by the places
// recorded for the shared cursor.
class FDaxPartyGoodsMenuTest : public FDaxPartyGoodsTest
{
protected:
    void SetUp() override
    {
        // A panel class that yields no class object ends the set-up here, before the base fixture
        // builds anything.
        for (UClass* C : {UDaxMenuPartyGoodsPanelKeySignal::StaticClass(),
                          UDaxMenuPartyGoodsPanelMainMenu::StaticClass(),
                          UDaxMenuPartyGoodsPanelSubMenuEquip::StaticClass(),
                          UDaxMenuPartyGoodsPanelSubMenuMask::StaticClass(),
                          UDaxMenuPartyMemberPanelKeySignal::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyGoodsTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function. Without this check the
        // rows below would be written over a half-made fixture.
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        // Each text is a single letter, so it draws as one glyph, and counting the glyphs of a
        // letter tells whether its text was drawn.
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("cmd_weapons_and_shields"), FCodes().Text(u"a").End()},
                                                     {TEXT("item_category_accessary"), FCodes().Text(u"b").End()},
                                                     {TEXT("item_category_dougu"), FCodes().Text(u"c").End()},
                                                     {TEXT("item_category_material"), FCodes().Text(u"d").End()},
                                                     {TEXT("item_category_monster"), FCodes().Text(u"e").End()},
                                                     {TEXT("item_category_daiji"), FCodes().Text(u"f").End()},
                                                     {TEXT("eq_cmd_equip"), FCodes().Text(u"q").End()},
                                                     {TEXT("eq_cmd_discard"), FCodes().Text(u"r").End()},
                                                     {TEXT("ks_sort_item"), FCodes().Text(u"k").End()},
                                                     {TEXT("ks_check_unit_status"), FCodes().Text(u"m").End()}});
    }
    void TearDown() override
    {
        FDaxPartyGoodsTest::TearDown();
        // The callback set by RecordCursor holds a pointer to this fixture. Putting the saved
        // links back keeps a later draw from calling into a destroyed test.
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
    }

    // From here on the shared cursor's placements are recorded (the screens'
    // openings install the info menu's own).
    void RecordCursor()
    {
        // The callback only appends and ignores which window asked. DrawOnly empties the list
        // before each draw, so a count of one means one request in that draw.
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPlaces.push_back(FVector2D(X, Y)); };
    }
    template <class T> T* Panel(int32 Slot) const
    {
        // The controller is looked up on each call. The result is null when there is no goods
        // controller, when the slot has no window or when the window is of another class, so
        // callers check it.
        return Goods() ? Cast<T>(Goods()->FindPanelWindow(Slot)) : nullptr;
    }
    UDaxMenuPartyGoodsPanelMainMenu* MainMenu() const
    {
        return Panel<UDaxMenuPartyGoodsPanelMainMenu>(DAXPARTYGOODS_PANEL_MAIN_MENU);
    }
    UDaxMenuPartyGoodsPanelSubMenuEquip* SubMenu() const
    {
        return Panel<UDaxMenuPartyGoodsPanelSubMenuEquip>(DAXPARTYGOODS_PANEL_SUBMENU_EQUIP);
    }
    UDaxMenuPartyGoodsPanelSubMenuMask* Mask() const
    {
        return Panel<UDaxMenuPartyGoodsPanelSubMenuMask>(DAXPARTYGOODS_PANEL_SUBMENU_MASK);
    }
    UDaxMenuPartyGoodsPanelKeySignal* KeySignal() const
    {
        return Panel<UDaxMenuPartyGoodsPanelKeySignal>(DAXPARTYGOODS_PANEL_KEY_SIGNAL);
    }
    // The item sub-menu of the first weapon, its panels open.
    UDaxMenuPartyGoodsCtrl* OpenSubMenu()
    {
        UDaxMenuPartyGoodsCtrl* G = OpenList(0);
        if (!G)
            return nullptr;
        Push(PartyKit::DECIDE);
        // The controller is fetched again after the input, and its state and both panels are
        // checked, so a push that did not lead to the command state gives null.
        G = Goods();
        if (!G || G->CurrentState != DAXPARTYGOODS_STATE_COMMAND || !SubMenu() || !Mask())
            return nullptr;
        // Both panels have to reach the open state first, because the sub-menu places no cursor
        // while it is still opening.
        UntilOpen(SubMenu());
        UntilOpen(Mask());
        return G;
    }

    // One draw of the panel alone (no tick): its tiles; the cursor's
    // placements of that draw in CursorPlaces.
    std::vector<FDrawnGlyph> DrawOnly(UPellWindow* Window)
    {
        // A new canvas for each draw keeps tiles of an earlier panel out of the result. Nothing
        // ticks here, so a state or colour forced by a test is still in place when the window
        // draws.
        Canvas = std::make_unique<FCanvas>(&Target);
        CursorPlaces.clear();
        Window->Draw(Canvas.get());
        return Glyphs();
    }
    static std::vector<FDrawnGlyph> OfChar(const std::vector<FDrawnGlyph>& Tiles, char16_t C)
    {
        std::vector<FDrawnGlyph> Out;
        // The tiles keep their draw order, and an empty result means that the letter was not
        // drawn.
        std::copy_if(Tiles.begin(), Tiles.end(), std::back_inserter(Out),
                     [C](const FDrawnGlyph& T) { return T.Char == C; });
        return Out;
    }
    // The image tiles of a widget's size.
    static std::vector<FDrawnGlyph> OfSize(const std::vector<FDrawnGlyph>& Tiles, const UUIObject* Widget)
    {
        std::vector<FDrawnGlyph> Out;
        // A missing widget gives an empty list, so the caller's count check fails instead of a
        // null pointer being read.
        if (!Widget)
            return Out;
        // Tiles are matched by width and height alone, within 0.001. Another image of exactly the
        // same size would be counted too, so this suits widgets whose size is distinct in their
        // panel.
        std::copy_if(Tiles.begin(), Tiles.end(), std::back_inserter(Out),
                     [Widget](const FDrawnGlyph& T)
                     { return std::abs(T.W - Widget->Size.X) < 1e-3f && std::abs(T.H - Widget->Size.Y) < 1e-3f; });
        return Out;
    }

    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPlaces;
};

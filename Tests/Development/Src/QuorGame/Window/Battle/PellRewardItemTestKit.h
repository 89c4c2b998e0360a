// The tests of the reward item list and its companions: over the battle
// status kit (scenes, sheets, menu manager, input), a small scene 9 of the
// list's, the tab's, the count window's and the key guide's widgets in
// memory, a row builder for the party's weapons and accessories and their
// equipment rows, and the party logic's delete and sorts answered by
// recording stand-ins that change the party sheets as the real ones do.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpTestKit.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleSceneTextKit.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleStatusTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace PellRewardItemTest
{
// The party sheets' layout.
inline constexpr int32 WeaponRowBytes = 196;
// Byte offsets into a weapon row: the piece key is an int32 at 0, the level one signed byte at 8,
// and the sort id an int16 at 190 and 191 of the 196 bytes.
inline constexpr int32 WeaponLevel = 8;
inline constexpr int32 WeaponSort = 190;
// Accessory rows carry no level: the key is an int32 at 0 and the sort id an int16 at 4.
inline constexpr int32 AccessoryRowBytes = 8;
inline constexpr int32 AccessorySort = 4;
// A filled slot's key is this base with the piece's row in the low 16 bits, so piece 2 becomes
// 8323072 + 2 = 8323074. The or equals an addition as long as the piece number stays below 65536.
inline constexpr int32 EquipmentKeyBase = 127 << 16;

// Where the list's rows stand: panel 29 at (200, 100), the row list 30 at
// (10, 20) in it, rows 40 high; the icon is 24 x 28, the highlight 380 x 36.
inline constexpr float PanelX = 200.0f, PanelY = 100.0f, ListX = 10.0f, ListY = 20.0f, RowPitch = 40.0f;
// The tab icons differ in size from the row icons on purpose of the reading code: the tests pick
// the tab's icons out of everything the tab draws by 30 x 26 alone, so another image of that size
// in the tab would be counted as an icon.
inline constexpr float IconW = 24.0f, IconH = 28.0f, TabIconW = 30.0f, TabIconH = 26.0f;

// The new sort ids a sort stand-in writes, row by row (empty: none).
inline std::vector<int16>& SortPlan()
{
    // An inline function's static is one object for the whole test program, so a plan would carry
    // over into the next test. The fixture clears it in both SetUp and TearDown for that reason.
    static std::vector<int16> Plan;
    return Plan;
}

// One piece of equipment: its icon, weapon kind (0 to 3) and whether it may
// not be thrown away. Piece p is named "W<p>".
struct FPiece
{
    int32 Icon = 0;
    // Row of equipment_category_size. MakeSheets lays four such rows, so a kind outside 0 to 3
    // would point past the sheet.
    int32 Kind = 0;
    bool bNoDiscard = false;
};
// One party slot: the piece it holds (-1 empty), the level and the sort id.
struct FSlot
{
    // Row of the piece in the list given to SetPieces, not a slot number; two slots may hold the
    // same piece.
    int32 Piece = -1;
    // Written for weapons alone and stored as a signed byte, so it must lie within -128 to 127.
    // SetAccessories ignores it.
    int32 Level = 0;
    int32 Sort = 0;
};

// The pieces of equipment_data, piece p named "W<p>" by word row p.
inline void SetPieces(FPlanDataBuilder& Sheets, const std::vector<FPiece>& Pieces)
{
    using Row = FQuorPlanDataequipment_dataSt;
    const int32 Sheet = QuorPlanSheet::equipment_data;
    Sheets.SetRows(Sheet, int32(sizeof(Row)), int32(Pieces.size()));
    // One word row per piece keeps the two sheets in step, which is what lets row P below stand
    // for both the piece and its name.
    Sheets.SetRows(QuorPlanSheet::word_equipment, 4, int32(Pieces.size()));
    for (int32 P = 0; P < int32(Pieces.size()); ++P)
    {
        const FPiece& Piece = Pieces[size_t(P)];
        Sheets.Poke<int16>(Sheet, P, offsetof(Row, km_name_word_row), int16(P));
        Sheets.Poke<uint16>(Sheet, P, 16, uint16(Piece.Icon));
        // The record's no-sell flag is the one that stands for "may not be thrown away" in these
        // tests.
        Sheets.Poke<uint8>(Sheet, P, offsetof(Row, km_no_sell_flag), Piece.bNoDiscard ? 1 : 0);
        Sheets.Poke<int16>(Sheet, P, offsetof(Row, km_category_size_row), int16(Piece.Kind));
        const std::string Name = "W" + std::to_string(P);
        // The name is widened character by character, which is right for it because "W" and the
        // digits are plain ASCII: piece 12 gives the three units of "W12".
        const FPellCodes Codes = FCodes().Text(std::u16string(Name.begin(), Name.end())).End();
        // A word row is just the 4 bytes of the string's place. The codes are passed as raw bytes
        // with their length, so a zero byte among them would not cut the string short.
        Sheets.Poke<int32>(
            QuorPlanSheet::word_equipment, P, 0,
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size())));
    }
}
// Lays the weapon sheet anew, one row per slot, so the index in Slots is the slot number and a
// second call takes the place of the first. The pieces named by the slots should be laid with
// SetPieces as well.
inline void SetWeapons(FPlanDataBuilder& Sheets, const std::vector<FSlot>& Slots)
{
    const int32 Sheet = QuorPlanSheet::t_party_equipment_weapon;
    Sheets.SetRows(Sheet, WeaponRowBytes, int32(Slots.size()));
    for (int32 R = 0; R < int32(Slots.size()); ++R)
    {
        const FSlot& S = Slots[size_t(R)];
        // The or binds tighter than the conditional, so the base is joined to real pieces only; an
        // empty slot holds a bare -1 with no sheet part.
        Sheets.Poke<int32>(Sheet, R, 0, S.Piece < 0 ? -1 : EquipmentKeyBase | S.Piece);
        Sheets.Poke<int8>(Sheet, R, WeaponLevel, int8(S.Level));
        Sheets.Poke<int16>(Sheet, R, WeaponSort, int16(S.Sort));
    }
}
// Works as SetWeapons does, but in the 8-byte accessory layout, where the level has no place and
// is left out.
inline void SetAccessories(FPlanDataBuilder& Sheets, const std::vector<FSlot>& Slots)
{
    const int32 Sheet = QuorPlanSheet::t_party_equipment_accessory;
    Sheets.SetRows(Sheet, AccessoryRowBytes, int32(Slots.size()));
    for (int32 R = 0; R < int32(Slots.size()); ++R)
    {
        const FSlot& S = Slots[size_t(R)];
        Sheets.Poke<int32>(Sheet, R, 0, S.Piece < 0 ? -1 : EquipmentKeyBase | S.Piece);
        Sheets.Poke<int16>(Sheet, R, AccessorySort, int16(S.Sort));
    }
}

// The texture comes from the package TEST_REWARD_INTER by the image's id, so an image with a new
// id also needs that id in the texture loop of MakeScene.
inline std::string Image(int32 Id, float X, float Y, float W, float H)
{
    return PellSceneText::Image("TEST_REWARD_INTER", Id, "tx", X, Y, W, H);
}
// Children is the finished text of the widgets inside, so a scene is built from the innermost
// widgets outwards. The start and end panels pass an empty string.
inline std::string Panel(const char* Name, int32 Id, float X, float Y, float W, float H,
                         const std::string& Children)
{
    return PellSceneText::Panel(Name, Id, X, Y, W, H, 2, 0.1f, Children);
}
// Gives property lines to append to a text widget. The label is a row name of word_menu_misc, so a
// label used in the scene needs its row in MakeSheets.
inline std::string Label(const char* Label, int32 Kind)
{
    return std::string(" m_MsgLabel=\"") + Label + "\"\n m_LabelKind=" + std::to_string(Kind) + "\n";
}
// Scene 9 as the windows read it.
inline std::string Scene()
{
    using PellSceneText::Widget;
    // The parts of one cell are centred in the 40-high row: 2 + 36 + 2 for the highlight, 6 + 28 +
    // 6 for the icon and 10 + 20 + 10 for the name. The icon of row 2 therefore stands at x 200 +
    // 10 + 4 = 214 and y 100 + 20 + 2 * 40 + 6 = 206.
    const std::string Cell = Widget("PellUIAnimPanel", 31, 0, 0, 10, 10) + Image(33, 0, 2, 380, 36) +
                             Image(13, 4, 6, IconW, IconH) + Widget("PellUITextBox", 12, 40, 10, 300, 20);
    // Eight rows of 40 starting at 20 end at 340, inside the 360-high panel. Text 19 is the line
    // for a list with no items.
    const std::string List = PellSceneText::List(30, ListX, ListY, 380, RowPitch, 8, 1, Cell) +
                             Widget("PellUIText", 19, 20, 50, 300, 20, Label("eq_overflow_empty", 2));
    // One row of five columns, 40 apart. With the list at 10 and the icon 2 further in, column c's
    // icon starts at 12 + 40 * c, the sum that the tab tests undo. The five columns span 10 to
    // 210, and the arrows stand on either side of them at 0 and 220.
    const std::string Tab =
        PellSceneText::List(23, 10, 10, 40, 30, 1, 5, Image(24, 2, 2, TabIconW, TabIconH)) +
        Widget("PellUITextBox", 27, 10, 50, 200, 20) +
        Widget("PellUIVFX", 314, 0, 10, 20, 20,
               " m_Scale=1.000000\n m_Template=ParticleSystem'TEST_REWARD_INTER.ui_arrow'\n") +
        Widget("PellUIVFX", 313, 220, 10, 20, 20,
               " m_Scale=1.000000\n m_Template=ParticleSystem'TEST_REWARD_INTER.ui_arrow'\n");
    // Labels 51 and 70 share one place because the window shows the one that fits the kind of
    // list. The two three-digit numbers stand left and right of the slash at 140.
    const std::string Count = Widget("PellUIText", 51, 0, 0, 100, 20, Label("num_weapon", 2)) +
                              Widget("PellUIText", 70, 0, 0, 100, 20, Label("num_accessory", 2)) +
                              Widget("PellUIText", 53, 140, 0, 20, 20, Label("num_slash", 2)) +
                              Widget("PellUIBitmapFont", 157, 100, 0, 40, 20, " m_DigitCount=3\n") +
                              Widget("PellUIBitmapFont", 52, 160, 0, 40, 20, " m_DigitCount=3\n");
    const std::string Guide = Widget("PellUIText", 180, 10, 5, 200, 20, Label("key_sort", 2));
    // The start, middle and end panels of each window share one rectangle, so the coordinates
    // worked out from the constants above do not depend on which of the three a window is at.
    return "Begin Object Class=PellUIScene Name=test_reward_items\n" +
           Panel("goods_list_start", 20, PanelX, PanelY, 400, 360, "") +
           Panel("goods_list", 29, PanelX, PanelY, 400, 360, List) +
           Panel("goods_list_end", 34, PanelX, PanelY, 400, 360, "") +
           Panel("goods_itemtab_Panel_start", 21, 200, 40, 300, 60, "") +
           Panel("goods_itemtab_Panel", 22, 200, 40, 300, 60, Tab) +
           Panel("goods_itemtab_Panel_end", 25, 200, 40, 300, 60, "") +
           Panel("goods_num_Panel_start", 161, 700, 100, 220, 40, "") +
           Panel("goods_num_Panel", 160, 700, 100, 220, 40, Count) +
           Panel("goods_num_Panel_end", 162, 700, 100, 220, 40, "") +
           Panel("guide_start", 112, 200, 480, 240, 30, "") + Panel("guide", 113, 200, 480, 240, 30, Guide) +
           Panel("guide_end", 116, 200, 480, 240, 30, "") + "End Object\n";
}
} // namespace PellRewardItemTest

// A test lays its pieces and slots first, then calls OpenList, drives the list frame by frame with
// Keys and reads the outcome through Names, Guidance and the companion getters. Sheets, Windows,
// Menu, Input and the frame helpers come from the battle status kit.
class FPellRewardItemTest : public FPellBattleStatusTest
{
protected:
    void SetUp() override
    {
        // The first StaticClass call makes a class object, so these classes exist before the kit's
        // SetUp and StaticInitClasses run. A further window class belongs in this block rather
        // than after those calls.
        UPellRewardItemList::StaticClass();
        UPellRewardCategoryTab::StaticClass();
        UPellRewardItemNumWindow::StaticClass();
        UPellRewardKeySignal::StaticClass();
        UPellRewardConfirmDialog::StaticClass();
        UPellCursor2D::StaticClass();
        DaxPartyCallers_NameClasses();
        FPellBattleStatusTest::SetUp();
        UObject::StaticInitClasses();
        PellRewardItemTest::SortPlan().clear();
        // Questions about held keys are answered from Held, which Keys fills for one frame. An
        // input object other than the fixture's gets false.
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        MakeSheets();
        MakeScene();
        Menu->CreateHelpMenu();
        Help = Menu->GetHelpMenu();
        Party = DaxMenuParty_Get();
        Played();
    }
    void TearDown() override
    {
        PellRewardItemTest::SortPlan().clear();
        FPellBattleStatusTest::TearDown();
    }

    // Lays a base that a test can open a list on at once: no equipment, no party slots, the four
    // categories and the texts the windows look up. Tests then replace the equipment and party
    // rows with their own.
    void MakeSheets()
    {
        using namespace PellRewardItemTest;
        Sheets.SetRows(QuorPlanSheet::equipment_data, int32(sizeof(FQuorPlanDataequipment_dataSt)), 0);
        Sheets.SetRows(QuorPlanSheet::equipment_category_size,
                       int32(sizeof(FQuorPlanDataequipment_category_sizeSt)), 4);
        // Category K names type K, so a piece's Kind serves as its category and its type at once:
        // Kind 2 leads to category row 2 and from there to type row 2.
        for (int32 K = 0; K < 4; ++K)
            Sheets.Poke<int16>(QuorPlanSheet::equipment_category_size, K,
                               offsetof(FQuorPlanDataequipment_category_sizeSt, km_type_row), int16(K));
        // Level texts exist here for 0, +1, +3 and -2 alone, so a slot with another level, such as
        // +2, needs its row added first. The text of level 0 is empty.
        SheetRows(QuorPlanSheet::word_menu_misc, {{u"eq_level_0", FCodes().Text(u"").End()},
                                                  {u"eq_level_plus_1", FCodes().Text(u"+1").End()},
                                                  {u"eq_level_plus_3", FCodes().Text(u"+3").End()},
                                                  {u"eq_level_minus_2", FCodes().Text(u"-2").End()},
                                                  {u"eq_overflow_empty", FCodes().Text(u"none").End()},
                                                  {u"num_weapon", FCodes().Text(u"wp").End()},
                                                  {u"num_accessory", FCodes().Text(u"ac").End()},
                                                  {u"num_slash", FCodes().Text(u"/").End()},
                                                  {u"key_sort", FCodes().Text(u"sort").End()}});
        SheetRows(QuorPlanSheet::msg_active_help,
                  {{u"eq_overflow_select", FCodes().Text(u"pick").End()},
                   {u"eqitem_cmd_discard_err0", FCodes().Text(u"keep").End()}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{u"item_Category_all", FCodes().Text(u"all").End()},
                   {u"weapon_category_blade", FCodes().Text(u"blade").End()},
                   {u"weapon_category_breaker", FCodes().Text(u"breaker").End()},
                   {u"weapon_category_pole", FCodes().Text(u"pole").End()},
                   {u"item_Category_shield", FCodes().Text(u"shield").End()},
                   {u"item_Category_accessary", FCodes().Text(u"acce").End()}});
        SetWeapons({});
        SetAccessories({});
    }

    void MakeScene()
    {
        UPackage* Package = CreatePackage(TEXT("TEST_REWARD_INTER"));
        for (int32 Id : {33, 13, 24})
        {
            const FString Name = FString::Printf(TEXT("tx_%d"), Id);
            auto* Texture = FindObject<UTexture2D>(Package, Name);
            // The package can still hold the texture of an earlier test, so it is looked up first
            // and reused rather than made twice under one name.
            if (!Texture)
                Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(*Name));
            // 8 x 8 pixels of 4 bytes make 256 bytes, all 255: opaque white in any channel order.
            Texture->Init(8, 8, TArray<uint8>(8 * 8 * 4, 255), false);
            Texture->UpdateResource();
        }
        MakeTemplate(TEXT("TEST_REWARD_INTER"), "ui_arrow");
        TArray<UUIScene*> Scenes;
        FString Error;
        // The import comes after the textures and the arrow template because the scene text refers
        // to them by name. Fatal assertions return from the function they stand in, which is why
        // this helper returns void.
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(PellRewardItemTest::Scene()),
                                               TEXT("TEST_REWARD"), Scenes, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Scenes.size(), 1u);
        UUISceneClient* Client = GetUISceneClient();
        ASSERT_NE(Client, nullptr);
        // The scene kept is the one OpenScene returns, not the imported one; Make puts this same
        // scene under each window it sets up.
        Scene = Client->OpenScene(Scenes[0], nullptr);
        ASSERT_NE(Scene, nullptr);
    }

    // Inside the class this member hides the namespace function of the same name, so the call
    // below must be qualified; the plain name would find the member, which does not take the
    // sheets.
    void SetPieces(const std::vector<PellRewardItemTest::FPiece>& Pieces)
    {
        PellRewardItemTest::SetPieces(Sheets, Pieces);
    }
    void SetWeapons(const std::vector<PellRewardItemTest::FSlot>& Slots)
    {
        PellRewardItemTest::SetWeapons(Sheets, Slots);
    }
    void SetAccessories(const std::vector<PellRewardItemTest::FSlot>& Slots)
    {
        PellRewardItemTest::SetAccessories(Sheets, Slots);
    }
    // N weapons of pieces 0..N-1 (all blades), sort ids in row order.
    void SetBlades(int32 N)
    {
        // The pieces are alike in icon and kind and differ only by name: SetBlades(3) gives W0, W1
        // and W2 in slots 0 to 2 with sort ids 0 to 2. The accessories stay as they were.
        std::vector<PellRewardItemTest::FPiece> Pieces(size_t(N), {.Icon = 1, .Kind = 0});
        std::vector<PellRewardItemTest::FSlot> Slots;
        for (int32 P = 0; P < N; ++P)
            Slots.push_back({.Piece = P, .Level = 0, .Sort = P});
        SetPieces(Pieces);
        SetWeapons(Slots);
    }

    // A window of the class on the test scene, set up again over it.
    template <class T> T* Make(int32* OutId = nullptr)
    {
        const int32 Id = Windows->CreateWindow<T>();
        T* Window = Windows->FindWindow<T>(Id);
        if (!Window)
            return nullptr;
        // The window was already set up once by CreateWindow, on its own scene. It is taken down
        // while it still has that scene, then given the test scene, and the widgets remembered
        // from the old one are dropped. The initialised flag is lowered before Init so that the
        // window counts as new again.
        Window->OnRemove();
        Window->UIScene = Scene;
        Window->ChildWidgets.clear();
        Window->SetFlag(PELLWINDOW_INITIALISED, false);
        Window->Init();
        // Written on success only; when the window is not found, the caller's id keeps its earlier
        // value.
        if (OutId)
            *OutId = Id;
        return Window;
    }
    // The list with its three companions on the test scene.
    UPellRewardItemList* MakeList(int32* OutId = nullptr)
    {
        auto* List = Make<UPellRewardItemList>(OutId);
        if (!List)
            return nullptr;
        // The ids go straight into the list's own fields, through which the list and the getters
        // below reach the companions. This has to happen before the list is opened, since it opens
        // them along with itself.
        Make<UPellRewardCategoryTab>(&List->m_CategoryTabId);
        Make<UPellRewardItemNumWindow>(&List->m_ItemNumWindowId);
        Make<UPellRewardKeySignal>(&List->m_KeySignalId);
        return List;
    }
    UPellRewardCategoryTab* TabOf(const UPellRewardItemList* List) const
    {
        return Windows->FindWindow<UPellRewardCategoryTab>(List->m_CategoryTabId);
    }
    UPellRewardKeySignal* SignalOf(const UPellRewardItemList* List) const
    {
        return Windows->FindWindow<UPellRewardKeySignal>(List->m_KeySignalId);
    }
    UPellRewardConfirmDialog* DialogOf(const UPellRewardItemList* List) const
    {
        // MakeList makes no dialog, so there is one to find only once m_ConfirmDialogId has been
        // filled after that.
        return Windows->FindWindow<UPellRewardConfirmDialog>(List->m_ConfirmDialogId);
    }
    // Opens the list of that kind and runs it until it is open.
    UPellRewardItemList* OpenList(int32 Kind, int32 bNoCancel = 0, int32* OutId = nullptr)
    {
        UPellRewardItemList* List = MakeList(OutId);
        if (!List)
            return nullptr;
        List->OpenList(Kind, bNoCancel);
        // Waits for the list alone. A companion may need a little longer, so a test that reads one
        // calls UntilOpen on it too.
        UntilOpen(List);
        // The result is dropped: the call takes the sounds of the opening, so that a test's next
        // reading starts after them.
        Played();
        return List;
    }
    // One frame with Keys pressed (fresh), Repeats repeating and Holds held.
    void Keys(std::set<uint8> Fresh, std::set<uint8> Repeats = {}, std::set<uint8> Holds = {})
    {
        // Set before the frame because the hook from SetUp reads it while the frame runs, and
        // cleared afterwards. A key held over several frames must be passed in Holds each time; a
        // fresh press alone does not count as held.
        Held = std::move(Holds);
        // A fresh press also repeats.
        for (uint8 K : Fresh)
            Repeats.insert(K);
        // Fresh is moved away here, so its keys had to be copied into Repeats before this call.
        Frame(std::move(Fresh), 1.0f / 30.0f, std::move(Repeats));
        Held.clear();
    }
    // The shown items' names.
    static std::vector<std::string> Names(const UPellRewardItemList* List)
    {
        // Keeps the order of m_Items, so a test can compare the whole vector to check sorting and
        // filtering together.
        std::vector<std::string> Out;
        for (const FPellRewardItem& Item : List->m_Items)
            Out.push_back(PellMessageManager::ToPlainText(Item.Name).ToUtf8());
        return Out;
    }
    std::string Guidance() { return Menu->GetMenuInfo()->InfoMessages[1].Text.ToUtf8(); }

    UUIScene* Scene = nullptr;
    UPellHelpMenu* Help = nullptr;
    UDaxMenuParty* Party = nullptr;
    std::set<uint8> Held;
    FRecordingStandIns StandIns;
};

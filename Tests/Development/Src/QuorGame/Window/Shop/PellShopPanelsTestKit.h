// The tests of the shop's small panels (talk-select windows, number input,
// counters, have-num panels and their widget blocks): the common windows'
// kit with small scenes of only the widgets these panels name, a digit strip
// of 4 x 4 cells of 16 texels (a number's tiles are 16 x 16), and a shop
// logic the test scripts (money, stocks, refused payments) that records the
// calls it gets. The scripted logic answers only while a test switches it
// on; otherwise the calls go to the party logic as they stand.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <map>
#include <string>
#include <vector>

// ---- Scene text ----
namespace ShopScene
{
inline std::string F(float V)
{
    return std::to_string(V);
}
inline std::string Head(const char* Class, int32 Id, float X, float Y, float W, float H)
{
    return std::string("Begin Object Class=") + Class + " Name=w" + std::to_string(Id) + "\nWidgetId=" +
           std::to_string(Id) + "\nPosition=(X=" + F(X) + ",Y=" + F(Y) + ")\nSize=(X=" + F(W) + ",Y=" + F(H) +
           ")\n";
}
// An animation panel: its layer lasts 3 frames.
inline std::string Panel(int32 Id, float X, float Y, float W, float H, const std::string& Children = "")
{
    return Head("PellUIAnimPanel", Id, X, Y, W, H) + "m_Curve=2\nm_Duration=3.000000\n" + Children +
           "End Object\n";
}
// An image of the white plate; with a custom colour when Alpha is 0 or above.
inline std::string Image(int32 Id, float X, float Y, float W, float H, float Alpha = -1.0f,
                         const char* Texture = "Texture2D'SHOPTEST.tx_plate'")
{
    const std::string N = "w" + std::to_string(Id);
    std::string S = Head("PellUIImage", Id, X, Y, W, H) + "Begin Object Class=UIComp_DrawImage Name=" + N +
                    "Draw\nBegin Object Class=UITexture Name=" + N + "Tex\nImageTexture=" + Texture +
                    "\nEnd Object\nImageRef=UITexture'" + N + "Tex'\n";
    if (Alpha >= 0.0f)
        S += "ColorOverride=(R=0.500000,G=1.000000,B=1.000000,A=" + F(Alpha) + ")\nStyleFlags=5\n";
    else
        S += "StyleFlags=4\n";
    S += "Coordinates=(U=0.000000,V=0.000000,UL=4.000000,VL=4.000000)\nEnd Object\nEnd Object\n";
    return S;
}
inline std::string Digits(int32 Id, float X, float Y, int32 Count, int32 Align = 0)
{
    return Head("PellUIBitmapFont", Id, X, Y, 16.0f * float(Count), 16.0f) + "m_DigitCount=" +
           std::to_string(Count) + "\nm_CellSize=16\nm_Align=" + std::to_string(Align) +
           "\nm_DigitTexture=Texture2D'SHOPTEST.tx_digits'\nEnd Object\n";
}
// A label of "word_menu_misc".
inline std::string Label(int32 Id, float X, float Y, const char* MsgLabel)
{
    return Head("PellUIText", Id, X, Y, 200.0f, 20.0f) + "m_LabelKind=2\nm_MsgLabel=\"" + MsgLabel +
           "\"\nEnd Object\n";
}
inline std::string Box(int32 Id, float X, float Y, float W = 200.0f, float H = 20.0f)
{
    return Head("PellUITextBox", Id, X, Y, W, H) + "End Object\n";
}
inline std::string List(int32 Id, float X, float Y, float W, float H, int32 Rows, const std::string& Children,
                        uint32 Flags = 0)
{
    return Head("PellUIList", Id, X, Y, W, H) + "m_RowCount=" + std::to_string(Rows) +
           "\nm_ColumnCount=1\nm_Flags=" + std::to_string(Flags) + "\n" + Children + "End Object\n";
}
inline std::string Vfx(int32 Id, float X, float Y, float W, float H)
{
    return Head("PellUIVFX", Id, X, Y, W, H) + "m_Scale=2.000000\nEnd Object\n";
}
inline std::string Scene(const char* Name, const std::string& Children)
{
    return std::string("Begin Object Class=PellUIScene Name=") + Name + "\n" + Children + "End Object\n";
}
} // namespace ShopScene

// ---- A scripted shop logic ----
struct FShopLogicScript
{
    static inline bool bOn = false;
    static inline int32 Refuse = 0; // the answer of the next payments
    static inline std::map<int32, int32> Held;
    static inline std::vector<std::string> Calls; // what changed the party
    static inline std::vector<int32> CountReads;  // the keys whose stock was read
    static inline std::map<int32, int32> Wearable; // item key -> check result (default -1)
    static inline int32 TradeComeAnswer = 0;

    static void Reset()
    {
        Refuse = 0;
        Held.clear();
        Calls.clear();
        CountReads.clear();
        Wearable.clear();
        TradeComeAnswer = 0;
    }
    static void Log(const char* Name, std::initializer_list<int32> Args)
    {
        std::string S = Name;
        S += "(";
        bool bFirst = true;
        for (int32 A : Args)
        {
            S += (bFirst ? "" : ",") + std::to_string(A);
            bFirst = false;
        }
        Calls.push_back(S + ")");
    }
    static int32 Count(const char* Prefix)
    {
        int32 N = 0;
        for (const std::string& C : Calls)
            N += C.rfind(Prefix, 0) == 0 ? 1 : 0;
        return N;
    }
    static void Install();
};

class FPellShopPanelsTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The party money (t_party_common row 0, byte 0) and the store totals
    // (t_system_work row 0: weapons and shields at 48, accessories at 64).
    void SetMoney(int32 Money) { Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 0, Money); }
    void SetTotals(int16 Equipment, int16 Accessories)
    {
        Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 48, Equipment);
        Sheets.Poke<int16>(QuorPlanSheet::t_system_work, 0, 64, Accessories);
    }

    // One tile as drawn: rectangle, colour and texture rectangle.
    struct FTile
    {
        float X, Y, W, H;
        FLinearColor Color;
        float U, V;
    };
    std::vector<FTile> Tiles();
    // The numbers among Tiles (16 x 16 tiles of the digit strip), each a run
    // of digits side by side, in drawing order.
    static std::vector<std::string> Numbers(const std::vector<FTile>& Drawn);
    // The text glyphs among Tiles (20 texels high), as characters.
    static std::u16string Text(const std::vector<FTile>& Drawn);
    // Tiles of that size.
    static std::vector<FTile> Sized(const std::vector<FTile>& Drawn, float W, float H);

    // Menu sounds up to 300 past the kit's 100 (the customise shop's are in
    // the 200s), loaded as residents.
    void AddMenuSounds();

    // A window of the class made by the window manager (its Init run).
    template <class T> T* Make()
    {
        const int32 Id = Windows->CreateWindow<T>();
        return Windows->FindWindow<T>(Id);
    }
    // Frames until the window is open, then one more frame of drawing.
    void OpenAndDraw(UPellWindow* Window)
    {
        UntilOpen(Window);
        Tiles();
        Frame();
    }
    FLogCapture Warnings{AnyLogCategory};
};

// Keys, and the goods of the shop tests.
namespace ShopKeys
{
inline constexpr uint8 UP = 28, DOWN = 29, LEFT = 30, RIGHT = 31, DECIDE = 32, CANCEL = 33;
inline constexpr int32 TOOL = (137 << 16) | 3;
inline constexpr int32 WEAPON = (127 << 16) | 2;
inline constexpr int32 SHOP_ROW_BYTES = 72;
} // namespace ShopKeys

// An open shop (row "SHOP_TST_01", money 1000) whose goods list the test
// fills, without the top window's flow.
class FPellOpenShopTest : public FPellShopPanelsTest
{
protected:
    void SetUp() override
    {
        UPellShopMenu::StaticClass();
        UPellShopListWindow::StaticClass();
        UPellSubMenuMask::StaticClass();
        FPellShopPanelsTest::SetUp();
        const int32 Talk = QuorPlanSheet::msg_shop_talk_help;
        Sheets.SetRows(Talk, 4, ShopKeys::SHOP_ROW_BYTES);
        for (int32 Row = 0; Row < ShopKeys::SHOP_ROW_BYTES; ++Row)
        {
            const FPellCodes Line = FCodes().Text(u"L").Code(PELLCODE_MessageEnd).C;
            Sheets.Poke<int32>(Talk, Row, 0, Sheets.AddString(std::string_view(
                                                 reinterpret_cast<const char*>(Line.data()), Line.size())));
        }
        SheetRows(QuorPlanSheet::word_character, {{TEXT("c0"), PellMessage_FromString(u"Gorm")}});
        const int32 Shop = QuorPlanSheet::outlet_shop_ctrl_general;
        Sheets.SetRows(Shop, ShopKeys::SHOP_ROW_BYTES, 1);
        Set->Sheets[size_t(Shop)].Labels[0] = FName(TEXT("SHOP_TST_01"));
        for (int32 Byte = 2; Byte < ShopKeys::SHOP_ROW_BYTES; Byte += 2)
            Sheets.Poke<int16>(Shop, 0, Byte, int16(Byte));
        SetMoney(1000);
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, -1);

        Menu->CreateShopMenu(TEXT("SHOP_TST_01"));
        ShopMenu = PellShop_GetMenu();
        ASSERT_NE(ShopMenu, nullptr);
        // The list the input serves, without the top window's flow.
        ShopMenu->CloseTopWindow();
        ShopMenu->CloseListWindow();
        ShopMenu->m_ListWindowId = Windows->CreateWindow<UPellShopListWindow>();
        List = ShopMenu->GetListWindow();
        ASSERT_NE(List, nullptr);
        Frame();
    }
    void TearDown() override
    {
        if (Menu)
            Menu->ReleaseShopMenu();
        FPellShopPanelsTest::TearDown();
    }

    static FPellShopListEntry Goods(int32 Key, uint8 Kind, int32 Price, uint32 Flags = 0, int32 Stock = 0)
    {
        FPellShopListEntry Entry;
        Entry.ItemKey = Key;
        Entry.Kind = Kind;
        Entry.Price = Price;
        Entry.GoodsRef = 5;
        Entry.Flags = Flags;
        Entry.Stock = Stock;
        return Entry;
    }
    // The list holds the entry under its cursor; the input opens on it as
    // the list opens it (the list and tab unfocused).
    UPellShopNumInputWindow* Open(const FPellShopListEntry& Entry, uint8 Mode = PELLSHOP_MODE_BUY)
    {
        ShopMenu->m_Mode = Mode;
        List->m_AllEntries = {Entry};
        List->m_ShownEntries = {Entry};
        List->Cursor = 0;
        ShopMenu->SetListFocus(0);
        ShopMenu->OpenNumInputWindow(Entry);
        UPellShopNumInputWindow* Input = ShopMenu->GetNumInputWindow();
        EXPECT_NE(Input, nullptr);
        UntilOpen(Input);
        Played();
        FShopLogicScript::Calls.clear();
        return Input;
    }
    void Press(uint8 Key)
    {
        if (Key == ShopKeys::DECIDE || Key == ShopKeys::CANCEL)
            Frame({Key});
        else
            Frame({}, 1.0f / 30.0f, {Key});
    }
    int32 LineSaid() const { return ShopMenu->GetTalkWindow() ? ShopMenu->GetTalkWindow()->MessageRow : -1; }
    // Presses decide until the waiting line is confirmed.
    void ConfirmLine()
    {
        for (int32 I = 0; I < 200 && ShopMenu->IsTalkBusy(); ++I)
            Frame({ShopKeys::DECIDE});
        ASSERT_FALSE(ShopMenu->IsTalkBusy());
        Frame();
    }
    // The numbers the input alone draws now.
    std::vector<std::string> InputNumbers(UPellShopNumInputWindow* Input)
    {
        Tiles();
        Input->Draw(Canvas.get());
        return Numbers(Tiles());
    }
    std::vector<bool> Arrows(const UPellShopNumInputWindow* Input) const
    {
        std::vector<bool> Out;
        for (int32 A = 0; A < 4; ++A)
            Out.push_back(Input->IsArrowShown(A));
        return Out;
    }

    UPellShopMenu* ShopMenu = nullptr;
    UPellShopListWindow* List = nullptr;
};

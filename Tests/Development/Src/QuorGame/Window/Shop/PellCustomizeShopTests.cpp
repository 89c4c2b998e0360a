// The customise shop's controller, top window, mode panels, title panels and
// key-signal panels, opened through the menu manager and driven by keys. The
// list-ups of the game logic are stood in for while a test runs: the test
// writes the work sheets they would fill.
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Kismet/PellMenuActions.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopModes.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopCounters.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopKeySignal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace ShopKeys;

// Label given to the single row of the shop sheet in SetUp. Opening by this name finds that row;
// the Kismet test opens by a label no row has.
constexpr const TCHAR* SHOP = TEXT("CUSTOM_TST_01");
constexpr int32 SHOP_FIELDS = 20;
// Field n of the shop row says line LINE_BASE + n of "msg_shop_talk_help".
constexpr int32 LINE_BASE = 100;
// Row strides in bytes for sheets of which the tests fill very little: the id at byte 0 of a
// weapon row, and byte 33 of an equipment row.
constexpr int32 WEAPON_ROW_BYTES = 192;
constexpr int32 EQUIPMENT_ROW_BYTES = 112;

// A battle function stood in for while a test runs, the one before it back
// afterwards.
class FScopedFunction
{
public:
    // The name is kept as a pointer, not copied, so it must outlive this object; the fixture
    // passes string literals.
    FScopedFunction(int32 InArgs, const char* InName, FBattleFunctionInvoker Function)
        : Args(InArgs), Name(InName)
    {
        // The lookup has to come before the override, since afterwards the name would lead to the
        // new function and the earlier one could not be put back.
        const FBattleFunctionEntry* Before = BattleFunction_Find(Name);
        Previous = Before ? Before->Function : nullptr;
        BattleFunction_Override(Args, Name, Function);
    }
    ~FScopedFunction()
    {
        // Puts the earlier function back under the same name and argument count. If the lookup
        // found none, Previous is null and there is nothing to put back.
        if (Previous)
            BattleFunction_Override(Args, Name, Previous);
    }

private:
    // Kept from construction because restoring registers the old function with the same argument
    // count.
    int32 Args;
    const char* Name;
    FBattleFunctionInvoker Previous = nullptr;
};

// Fixture for the tests that run on hand-written sheets. SetUp builds a shop with nothing on
// offer; a test calls Offer to change that, then OpenShop, then drives frames with Step. The order
// matters, as the top window's modes are expected to follow what the sheets held when it opened.
class PellCustomizeShopTest : public FPellShopPanelsTest
{
protected:
    void SetUp() override
    {
        // The calls are made for their effect and the result is dropped: the classes are named
        // before the base SetUp runs. A test that needs a further class, such as the shop menu,
        // has to name it itself.
        for (UClass* Class :
             {UPellCustomizeShop::StaticClass(), UPellCustomizeShopTop::StaticClass(),
              UPellCustomizeShopCreate::StaticClass(), UPellCustomizeShopDismantle::StaticClass(),
              UPellCustomizeShopStrengthen::StaticClass(), UPellShopKeySignal::StaticClass(),
              UPellSubMenuMask::StaticClass(), UPellSeqAct_CustomizeShop::StaticClass()})
            (void)Class;
        FPellShopPanelsTest::SetUp();
        // The counter is static and would otherwise carry its count over from the test before.
        ListUps = 0;
        // The comma expression counts the call and then returns 0. The work sheet is left
        // untouched, so the rows written by Offer survive the shop's opening.
        TargetsUp = std::make_unique<FScopedFunction>(0, "Script_CustomiseImpro_ListUp_TargetEq",
                                                      [](const int32*) -> int32 { return ++ListUps, 0; });
        CreationsUp = std::make_unique<FScopedFunction>(0, "Script_CustomiseCreate_ListUp",
                                                        [](const int32*) -> int32 { return ++ListUps, 0; });

        // Turns plain text into the message codes that the word sheets hold and that the
        // expectations compare against.
        auto Word = [](const char16_t* Text) { return PellMessage_FromString(Text); };
        // Every word is different, so a test can tell from the text alone which label a window
        // looked up. HIDE and SHOW, for example, separate the two states of the toggle line.
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("custormize_modification"), Word(u"STR")},
                                                     {TEXT("custormize_create"), Word(u"CRE")},
                                                     {TEXT("custormize_disassemble"), Word(u"DIS")},
                                                     {TEXT("confirm_yes"), Word(u"Y")},
                                                     {TEXT("confirm_no"), Word(u"N")},
                                                     {TEXT("ks_sort_item"), Word(u"SORT")},
                                                     {TEXT("ks_shop_quor_hidden_on"), Word(u"HIDE")},
                                                     {TEXT("ks_shop_quor_hidden_off"), Word(u"SHOW")},
                                                     {TEXT("ks_shop_mataomeuri"), Word(u"BULK")},
                                                     {TEXT("ks_shop_mataomeuri_add"), Word(u"ADD")},
                                                     {TEXT("ks_shop_mataomeuri_del"), Word(u"DEL")},
                                                     {TEXT("ks_shop_mataomeuri_cancel"), Word(u"CANCEL")},
                                                     {TEXT("ks_shop_sell_decide"), Word(u"SELL")},
                                                     {TEXT("ks_shop_buy_decide"), Word(u"BUY")}});
        SheetRows(QuorPlanSheet::word_character, {{TEXT("c0"), Word(u"Gorm")}});
        const int32 Talk = QuorPlanSheet::msg_shop_talk_help;
        // One int32 per row and 120 rows, enough for the highest line a shop field can name, 119.
        Sheets.SetRows(Talk, 4, LINE_BASE + SHOP_FIELDS);
        const FPellCodes Line = FCodes().Text(u"L").Code(PELLCODE_MessageEnd).C;
        const int32 LineString =
            Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Line.data()), Line.size()));
        // All rows share one string. The tests therefore tell keeper lines apart by row number,
        // through LineShown, and not by their text.
        for (int32 Row = 0; Row < LINE_BASE + SHOP_FIELDS; ++Row)
            Sheets.Poke<int32>(Talk, Row, 0, LineString);
        const int32 Shop = QuorPlanSheet::outlet_shop_ctrl_custormize;
        Sheets.SetRows(Shop, 2 * SHOP_FIELDS, 1);
        // The label goes on row 0, the only row, which makes the sheet searchable by the shop's
        // name.
        Set->Sheets[size_t(Shop)].Labels[0] = FName(SHOP);
        Sheets.Poke<int16>(Shop, 0, 0, 0);
        // Field n lies at byte 2 * n. Field 3, for example, is at byte 6 and holds 103, which
        // LineShown later reports as 3.
        for (int32 Field = 1; Field < SHOP_FIELDS; ++Field)
            Sheets.Poke<int16>(Shop, 0, 2 * Field, int16(LINE_BASE + Field));

        // Three rows in each work and party sheet are enough to leave some empty around the one
        // that Offer fills.
        Sheets.SetRows(QuorPlanSheet::t_customise_impro_target, 20, 3);
        Sheets.SetRows(QuorPlanSheet::t_customise_list, 52, 3);
        Sheets.SetRows(QuorPlanSheet::t_party_equipment_weapon, WEAPON_ROW_BYTES, 3);
        Sheets.SetRows(QuorPlanSheet::t_party_equipment_accessory, 8, 3);
        Sheets.SetRows(QuorPlanSheet::equipment_data, EQUIPMENT_ROW_BYTES, 4);
        // Writes the empty markers as well: without this call the rows would hold whatever SetRows
        // left in them, not the -1 that means no entry.
        Offer(false, false, -1, -1);
        SetMoney(1000);
        Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 12, -1);
    }
    void TearDown() override
    {
        // The shop goes first, while the counting functions and the base fixture's managers are
        // still in place. Menu is checked because it may not have been set.
        if (Menu)
            Menu->ReleaseCustomizeShop();
        // Restores the game's own list-up functions before the base fixture is taken down, so that
        // later tests find them again.
        TargetsUp.reset();
        CreationsUp.reset();
        FPellShopPanelsTest::TearDown();
    }

    // What the work sheets and the party's equipment offer: a strengthening
    // target, a creatable recipe, a weapon and an accessory (equipment rows,
    // -1 none) whose "equipment_data" row has NoBreak at byte 33.
    void Offer(bool bTarget, bool bRecipe, int32 WeaponRow, int32 AccessoryRow, uint8 NoBreak = 0)
    {
        // Everything is emptied first, so a second Offer in the same test replaces the first one
        // and does not add to it.
        for (int32 Row = 0; Row < 3; ++Row)
        {
            Sheets.Poke<int32>(QuorPlanSheet::t_customise_impro_target, Row, 0, -1);
            Sheets.Poke<int32>(QuorPlanSheet::t_customise_list, Row, 0, -1);
            Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_weapon, Row, 0, -1);
            Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_accessory, Row, 0, -1);
        }
        // The id carries 127 in its upper 16 bits and a row in its lower 16, here 8323073. It sits
        // in the last row, so a search that gave up at the first empty row would miss it.
        if (bTarget)
            Sheets.Poke<int32>(QuorPlanSheet::t_customise_impro_target, 2, 0, (127 << 16) | 1);
        // Placed in the middle row, again behind an empty one.
        if (bRecipe)
            Sheets.Poke<int32>(QuorPlanSheet::t_customise_list, 1, 0, (127 << 16) | 2);
        // The lower half is the row of "equipment_data" that describes the weapon, which is how a
        // held piece leads to its byte 33. Row 0 is valid, hence the test against zero and not for
        // a non-zero value.
        if (WeaponRow >= 0)
            Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_weapon, 1, 0, (127 << 16) | WeaponRow);
        // Accessories have a sheet of their own, so a shop that looked at weapons alone would fail
        // the accessory case.
        if (AccessoryRow >= 0)
            Sheets.Poke<int32>(QuorPlanSheet::t_party_equipment_accessory, 2, 0, (127 << 16) | AccessoryRow);
        // Written to all four equipment rows, so the flag applies whichever rows the weapon and
        // the accessory name.
        for (int32 Row = 0; Row < 4; ++Row)
            Sheets.Poke<uint8>(QuorPlanSheet::equipment_data, Row, 33, NoBreak);
    }

    // Opens a visit through the menu manager and waits for the top window, because keys are meant
    // to be read once it is open. Returns null on failure, so callers that go on to use the shop
    // should check it.
    UPellCustomizeShop* OpenShop()
    {
        Menu->CreateCustomizeShop(SHOP);
        UPellCustomizeShop* Shop = PellCustomise_GetShop();
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer. The failure is recorded here and the null is handed to the caller.
        EXPECT_NE(Shop, nullptr);
        if (Shop)
            UntilOpen(Shop->GetTopWindow());
        // The result is dropped on purpose: sounds made while opening should not turn up when a
        // test later checks Played() for its own key presses.
        Played();
        return Shop;
    }
    // One frame of the windows, then the controller's tick, as the engine
    // runs them.
    void Step(std::set<uint8> Keys = {}, std::set<uint8> Repeats = {})
    {
        // Keys are fresh presses and Repeats are the repeats of a held key. The top window treats
        // the two differently at its ends, so tests choose between them deliberately.
        Frame(std::move(Keys), 1.0f / 30.0f, std::move(Repeats));
        // The shop is looked up after the frame, not before, and skipped when there is none, so
        // Step can also be used once a visit has been released.
        if (UPellCustomizeShop* Shop = PellCustomise_GetShop())
            Shop->Tick(1.0f / 30.0f);
    }
    // Gives the keeper's line as a field number of the shop row: message row 104 comes out as 4.
    // Without a shop or a talk window it gives -1, which no expected line uses.
    int32 LineShown() const
    {
        const UPellCustomizeShop* Shop = PellCustomise_GetShop();
        const UPellShopTalkWindow* Talk = Shop ? Shop->GetTalkWindow() : nullptr;
        return Talk ? Talk->MessageRow - LINE_BASE : -1;
    }
    // Frames until the panel reads its list (state 2).
    void UntilPanelOpen(const UPellWindow* Panel)
    {
        // The limit of 200 frames turns a panel that never opens into a failed assertion instead
        // of an endless loop. Step is used because the controller has to tick along with the
        // windows.
        for (int32 I = 0; I < 200 && Panel && Panel->GetState() != PELLWINDOW_OPEN; ++I)
            Step();
        // A fatal assertion inside a helper leaves the helper only; the calling test carries on
        // with its next line.
        ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPEN);
    }

    // Static so that the lambdas installed in SetUp can count without capturing the fixture.
    static inline int32 ListUps = 0;
    // Held by pointer so that the override begins in SetUp and ends at a chosen point in TearDown,
    // not with the fixture object itself.
    std::unique_ptr<FScopedFunction> TargetsUp;
    std::unique_ptr<FScopedFunction> CreationsUp;
};

// ---- Controller and top window ----

TEST_F(PellCustomizeShopTest, OpenMakesTheShopWindowsAndTheHiddenFlash)
{
    // The particle system has to exist under this package and name before the shop opens, as the
    // flash effect is expected to be there straight after opening.
    ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(),
                                     CreatePackage(TEXT("MENU_9100_10_INTER")),
                                     FName(TEXT("ui_cus_flash_001")));
    UPellCustomizeShop* Shop = OpenShop();
    ASSERT_NE(Shop, nullptr);
    EXPECT_TRUE(Shop->IsBusy());
    EXPECT_TRUE(Shop->IsTickable());
    // The states seen in these tests are 0 while a visit runs, 1 once it has ended but is not yet
    // released, and -2 when there is no shop.
    EXPECT_EQ(Menu->GetCustomizeShopState(), 0);
    EXPECT_EQ(Shop->m_Phase, PELLCUSTOMISE_PHASE_TOP);
    EXPECT_EQ(Shop->m_ShopName, SHOP);
    ASSERT_NE(Shop->m_FlashEffect, nullptr);
    // The flash is prepared at opening but not displayed; StartConfirmFlash is what shows it.
    EXPECT_FALSE(Shop->m_FlashEffect->IsDisp());
    // The casts give the list one common element type, which a braced list in a range-for needs.
    for (UPellWindow* Window : {static_cast<UPellWindow*>(Shop->GetTopWindow()),
                                static_cast<UPellWindow*>(Shop->GetHaveMoneyWindow()),
                                static_cast<UPellWindow*>(Shop->GetTalkWindow()),
                                static_cast<UPellWindow*>(Shop->GetTalkNameWindow())})
    {
        ASSERT_NE(Window, nullptr);
        EXPECT_TRUE(Window->IsOpen()) << Window->GetName().ToUtf8();
    }
    ASSERT_NE(Shop->GetTalkSelectWindow(), nullptr);
    ASSERT_NE(Shop->GetMaskWindow(), nullptr);
    EXPECT_EQ(Shop->GetMaskWindow()->GetState(), PELLWINDOW_UNOPENED) << "made, not opened";
    EXPECT_EQ(Shop->GetTalkSelectWindow()->GetState(), PELLWINDOW_UNOPENED);
    // -1 means that no mode panel exists; the panel is made when its mode is decided.
    EXPECT_EQ(Shop->m_CreateWindowId, -1);
    EXPECT_NE(Menu->GetHelpMenu(), nullptr);
    EXPECT_EQ(Shop->GetTopWindow()->m_ItemTexts.size(), 3u);
    EXPECT_EQ(LineShown(), 1) << "the first keeper line";
    // A second open changes nothing.
    const int32 Top = Shop->m_TopWindowId;
    // The different name would show up in m_ShopName, and a rebuilt top window in its id, if the
    // second call were acted on.
    Shop->Open(TEXT("OTHER"));
    EXPECT_EQ(Shop->m_ShopName, SHOP);
    EXPECT_EQ(Shop->m_TopWindowId, Top);
}

// Which modes the top window offers, and the keeper's line for each row.

// A flash the UI effect actor let go of after it played out (its sweep takes
// finished effects off) goes back on the actor for the next question's yes.
TEST_F(PellCustomizeShopTest, TheFlashOfALaterQuestionIsBackOnTheEffectActor)
{
    ConstructObject<UParticleSystem>(UParticleSystem::StaticClass(),
                                     CreatePackage(TEXT("MENU_9100_10_INTER")),
                                     FName(TEXT("ui_cus_flash_001")));
    UPellCustomizeShop* Shop = OpenShop();
    ASSERT_NE(Shop, nullptr);
    UParticleSystemComponent* Flash = Shop->m_FlashEffect;
    ASSERT_NE(Flash, nullptr);
    AActor* Holder = PellUI_GetEffectActor();
    ASSERT_NE(Holder, nullptr);
    ASSERT_EQ(Flash->GetOwner(), Holder);
    // Plays one question through first, so that the detach below meets a flash that has already
    // been started and stopped.
    Shop->StartConfirmFlash();
    Shop->StopConfirmFlash();
    // Does by hand what the actor's sweep does to a finished effect. The shop still holds its
    // pointer, so a restart that merely switched the display on would draw nothing.
    Holder->DetachComponent(Flash);
    ASSERT_FALSE(Flash->IsAttached());

    Shop->StartConfirmFlash();
    EXPECT_TRUE(Flash->IsAttached());
    EXPECT_EQ(Flash->GetOwner(), Holder);
    EXPECT_TRUE(Flash->IsDisp());
    // Checks the actor's own component list too, since the owner and the attached flag alone do
    // not show that the actor holds the component again.
    EXPECT_NE(std::find(Holder->GetComponents().begin(), Holder->GetComponents().end(), Flash),
              Holder->GetComponents().end());
}
TEST_F(PellCustomizeShopTest, TopOffersWhatTheSheetsHoldWithItsKeeperLines)
{
    struct FCase
    {
        const char* Name;
        bool bTarget, bRecipe;
        int32 Weapon, Accessory;
        uint8 NoBreak;
        std::vector<int32> Enabled;
        std::vector<int32> Lines; // the keeper's field for rows 0, 1, 2
    };
    // The fourth case holds both a weapon and an accessory, yet dismantling stays dimmed because
    // every equipment row has NoBreak set. It shows that owning a piece is not enough.
    const FCase Cases[] = {
        {"nothing", false, false, -1, -1, 0, {0, 0, 0}, {1, 4, 5}},
        {"everything", true, true, 1, -1, 0, {1, 1, 1}, {1, 2, 3}},
        {"an accessory to dismantle", false, false, -1, 3, 0, {0, 0, 1}, {1, 4, 3}},
        {"every piece kept from dismantling", true, false, 1, 2, 1, {1, 0, 0}, {1, 4, 5}},
        {"a recipe only", false, true, -1, -1, 0, {0, 1, 0}, {1, 2, 5}},
    };
    for (const FCase& C : Cases)
    {
        Offer(C.bTarget, C.bRecipe, C.Weapon, C.Accessory, C.NoBreak);
        // Reset directly before opening, so the expected 2 covers this visit alone: one call for
        // each of the two replaced list-ups.
        ListUps = 0;
        UPellCustomizeShop* Shop = OpenShop();
        ASSERT_NE(Shop, nullptr) << C.Name;
        UPellCustomizeShopTop* Top = Shop->GetTopWindow();
        EXPECT_EQ(ListUps, 2) << C.Name << ": both list-ups run first";
        EXPECT_EQ(Top->m_ItemEnabled, C.Enabled) << C.Name;
        // Row 0's line is taken before any key; the two held DOWN steps then add those of rows 1
        // and 2. Dimmed rows can be reached as well, or their lines could not be heard.
        std::vector<int32> Lines = {LineShown()};
        for (int32 Row = 1; Row < 3; ++Row)
        {
            Step({}, {DOWN});
            Lines.push_back(LineShown());
        }
        EXPECT_EQ(Lines, C.Lines) << C.Name;
        // Ends the visit so that the next case opens a new shop on its own sheets.
        Menu->ReleaseCustomizeShop();
    }
}

TEST_F(PellCustomizeShopTest, TopStopsAtItsEndsWhileHeldAndWrapsOnAFreshPress)
{
    Offer(true, true, 1, -1);
    UPellCustomizeShop* Shop = OpenShop();
    UPellCustomizeShopTop* Top = Shop->GetTopWindow();
    // The cursor carries over from key to key, so the order of the table is part of the test. From
    // 0 it goes: held UP stays at 0, held DOWN gives 1, 2 and then stays at 2, fresh DOWN wraps to
    // 0, fresh UP wraps to 2, held UP gives 1.
    struct FKey
    {
        bool bFresh;
        uint8 Key;
        int32 Cursor;
    };
    // Repeats move while not at an end; a fresh press at an end wraps.
    const FKey Keys[] = {{false, UP, 0},  {false, DOWN, 1}, {false, DOWN, 2}, {false, DOWN, 2},
                         {true, DOWN, 0}, {true, UP, 2},    {false, UP, 1}};
    for (const FKey& K : Keys)
    {
        if (K.bFresh)
            Step({K.Key});
        else
            Step({}, {K.Key});
        EXPECT_EQ(Top->Cursor, K.Cursor);
    }
}

TEST_F(PellCustomizeShopTest, DecidingADimmedModeIsRefusedAndCancelAlwaysEndsTheVisit)
{
    Offer(false, false, -1, -1);
    UPellCustomizeShop* Shop = OpenShop();
    UPellCustomizeShopTop* Top = Shop->GetTopWindow();
    // Moves to the create row, which is dimmed because no recipe is on offer.
    Step({}, {DOWN});
    Step({DECIDE});
    // The braces make a list with the single element 24, so exactly one sound is expected.
    EXPECT_EQ(Played(), std::vector<int32>{24});
    EXPECT_FALSE(Top->IsDecided());
    // -2 is the result while nothing has been chosen; a refused decision has to leave it so, or
    // the controller would start a mode.
    EXPECT_EQ(Top->GetResult(), -2);
    EXPECT_EQ(Shop->m_Phase, PELLCUSTOMISE_PHASE_TOP);

    // The ids are saved while the shop still knows them, since the windows are looked up after it
    // has let go of them. The order counts: index 4 is the talk-select window and index 5 the
    // mask.
    const std::vector<int32> Ids = {Shop->m_TopWindowId,        Shop->m_HaveMoneyWindowId,
                                    Shop->m_TalkWindowId,       Shop->m_TalkNameWindowId,
                                    Shop->m_TalkSelectWindowId, Shop->m_MaskWindowId};
    UPellWindow* Talk = Shop->GetTalkWindow();
    // Cancel is pressed with the cursor still on the dimmed row, so leaving must not depend on the
    // row being enabled.
    Step({CANCEL});
    EXPECT_FALSE(Shop->IsBusy());
    EXPECT_EQ(Menu->GetCustomizeShopState(), 1);
    EXPECT_EQ(Talk->GetState(), PELLWINDOW_CLOSING) << "the keeper's windows play their close";
    EXPECT_EQ(Windows->FindWindow(Ids[4]), nullptr) << "the talk-select window goes at once";
    EXPECT_EQ(Windows->FindWindow(Ids[5]), nullptr) << "the mask goes at once";
    EXPECT_EQ(Shop->m_FlashEffect, nullptr);
    EXPECT_EQ(Menu->GetHelpMenu(), nullptr);
    Shop->Close(); // again: nothing
    // Releasing takes the state from 1 to -2 while some windows are still playing their close;
    // they finish without the controller.
    Menu->ReleaseCustomizeShop();
    EXPECT_EQ(Menu->GetCustomizeShopState(), -2);
    // Frame is enough here, as there is no controller left to tick.
    for (int32 I = 0; I < 60; ++I)
        Frame();
    for (int32 Id : Ids)
        EXPECT_EQ(Windows->FindWindow(Id), nullptr) << Id;
}

// ---- Modes ----

TEST_F(PellCustomizeShopTest, LeavingAModeBringsTheTopBackOnTheModeLeftAndANewVisitMakesANewPanel)
{
    Offer(true, true, 1, -1);
    UPellCustomizeShop* Shop = OpenShop();
    UPellCustomizeShopTop* Top = Shop->GetTopWindow();
    Step({}, {DOWN}); // create
    UPellWindow* First = nullptr;
    // The second round presses DECIDE without moving first, which works because coming back leaves
    // the cursor on row 1.
    for (int32 Visit = 0; Visit < 2; ++Visit)
    {
        Step({DECIDE});
        EXPECT_EQ(Shop->m_Phase, PELLCUSTOMISE_PHASE_CREATE);
        UPellCustomizeShopCreate* Panel = Shop->GetCreateWindow();
        ASSERT_NE(Panel, nullptr);
        EXPECT_NE(Panel, First) << "a new panel each visit";
        First = Panel;
        EXPECT_TRUE(Top->IsDecided()) << "the top keeps its decision while the mode runs";
        // The top is hidden, not closed, while a mode runs. That is why the same Top pointer stays
        // valid through both visits.
        UntilState(Top, PELLWINDOW_HIDDEN);
        EXPECT_EQ(Top->GetState(), PELLWINDOW_HIDDEN);
        EXPECT_EQ(Panel->GetResult(), PELLCUSTOMISEMODE_RUNNING);
        UntilPanelOpen(Panel);
        auto* List = Windows->FindWindow<UPellCustomizeShopCreateList>(Panel->m_ListWindowId);
        ASSERT_NE(List, nullptr);
        // The list's own list-ups have rewritten the work sheet: the recipe
        // is still there when the top looks again. Another line is said
        // meanwhile; coming back says the top's again.
        Offer(true, true, 1, -1);
        // Row 119 is field 19, a line the top window does not use. If the return did not speak
        // again, LineShown would give 19 below instead of 2.
        Shop->SayMessageRow(LINE_BASE + 19, 0);
        // Sets the result that leaving the list gives. One Step then has to carry it from the list
        // through the panel to the controller, which drops the panel and shows the top again.
        List->m_Result = -1;
        Step();
        EXPECT_EQ(Shop->m_CreateWindowId, -1);
        EXPECT_EQ(Shop->m_Phase, PELLCUSTOMISE_PHASE_TOP);
        EXPECT_FALSE(Top->IsDecided());
        EXPECT_EQ(Top->GetResult(), -2);
        EXPECT_EQ(Top->Cursor, 1) << "on the mode left";
        EXPECT_EQ(Top->GetState(), PELLWINDOW_SHOWING);
        EXPECT_EQ(LineShown(), 2);
        // The top has to be open again before the next round, or its DECIDE would fall into the
        // show animation.
        UntilOpen(Top);
    }
}

// Closing the shop from outside (a soft reset closes every menu) while a
// mode runs closes the mode's windows too: none of them stays behind.
TEST_F(PellCustomizeShopTest, ClosingFromOutsideDuringAModeLeavesNoWindowBehind)
{
    struct FCase
    {
        const char* Name;
        int32 Mode;
    };
    // Mode is both the row in the top window and the number of DOWN steps needed to reach it from
    // row 0.
    for (const FCase& C : {FCase{"strengthen", 0}, FCase{"create", 1}, FCase{"dismantle", 2}})
    {
        Offer(true, true, 1, -1);
        UPellCustomizeShop* Shop = OpenShop();
        for (int32 I = 0; I < C.Mode; ++I)
            Step({}, {DOWN});
        Step({DECIDE});
        ASSERT_NE(Shop->m_Phase, PELLCUSTOMISE_PHASE_TOP) << C.Name;
        // Runs a little way into the mode, so that the panel and its lists are up and moving when
        // the shop is closed.
        for (int32 I = 0; I < 10; ++I)
            Step();
        Menu->CloseAllMenus();
        // The state is -2 at once and not 1: closing every menu also releases the shop, with no
        // separate release needed.
        EXPECT_EQ(Menu->GetCustomizeShopState(), -2) << C.Name;
        // Gives the closing animations time to end; the windows are allowed to remain until then.
        for (int32 I = 0; I < 90; ++I)
            Frame();
        // Names are collected, not counted, so a failure prints which windows stayed behind. Empty
        // slots in the manager's list are skipped.
        std::vector<std::string> Left;
        for (UPellWindow* Window : Windows->Windows)
            if (Window && Window->GetClass()->GetName().ToUtf8().find("Customize") != std::string::npos)
                Left.push_back(Window->GetClass()->GetName().ToUtf8());
        EXPECT_EQ(Left, std::vector<std::string>{}) << C.Name;
    }
}

// The strengthen panel's two steps, read only while it is open.
TEST_F(PellCustomizeShopTest, StrengthenStepsWaitForTheOpenPanelAndComeBackAfterCancelOrAStrengthening)
{
    Offer(true, true, 1, -1);
    UPellCustomizeShop* Shop = OpenShop();
    // The cursor starts on row 0, so this enters the strengthen mode without moving.
    Step({DECIDE});
    UPellCustomizeShopStrengthen* Panel = Shop->GetStrengthenWindow();
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Panel->HasStepFlag(PELLSTRENGTHEN_STEP_TARGET));
    auto* Targets = Windows->FindWindow<UPellCustomizeShopStrengthenTargetList>(Panel->m_TargetListWindowId);
    auto* Candidates =
        Windows->FindWindow<UPellCustomizeShopStrengthenCandidacyList>(Panel->m_CandidacyListWindowId);
    ASSERT_NE(Targets, nullptr);
    ASSERT_NE(Candidates, nullptr);
    // A target decided during the open animation (here 6 frames) waits.
    FPellWindowLayer Opening;
    // Six frames keep the panel opening beyond the single Step below; the assertion after that
    // Step makes sure of it, as otherwise the wait would not be tested.
    Opening.Duration = 6.0f;
    Panel->BindLayerRaw(PELLWINDOW_LAYER_START, Opening);
    Panel->SetState(PELLWINDOW_OPENING);
    // Result and decided flag are set together, as both are reset when the target step comes back.
    // Result 0 picks the first target.
    Targets->m_Result = 0;
    Targets->SetDecided();
    Step();
    ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPENING);
    EXPECT_TRUE(Panel->HasStepFlag(PELLSTRENGTHEN_STEP_TARGET));
    UntilPanelOpen(Panel);
    // The decision made during the animation is not lost: it is acted on once the panel is open,
    // and the flag is cleared.
    EXPECT_FALSE(Panel->HasStepFlag(PELLSTRENGTHEN_STEP_TARGET)) << "the candidacy step";
    UntilState(Targets, PELLWINDOW_HIDDEN);
    EXPECT_EQ(Targets->GetState(), PELLWINDOW_HIDDEN);

    struct FCase
    {
        const char* Name;
        int32 Answer;
    };
    // Both answers lead back to the target step with the mode still running. A cancel here goes
    // back one step and does not leave the mode.
    for (const FCase& C : {FCase{"cancelled", -1}, FCase{"strengthened", 0}})
    {
        Candidates->m_Result = C.Answer;
        Step();
        EXPECT_TRUE(Panel->HasStepFlag(PELLSTRENGTHEN_STEP_TARGET)) << C.Name;
        EXPECT_EQ(Targets->GetResult(), -2) << C.Name;
        EXPECT_FALSE(Targets->IsDecided()) << C.Name;
        EXPECT_TRUE(Targets->IsOpen() && Targets->GetState() != PELLWINDOW_HIDDEN) << C.Name;
        EXPECT_EQ(Panel->GetResult(), PELLCUSTOMISEMODE_RUNNING) << C.Name;
        // Only the first case has to enter the candidacy step again. The second leaves the panel
        // on the targets, which the last part of the test relies on.
        if (C.Answer == -1)
        {
            // Into the candidacy step again for the next case.
            Targets->m_Result = 0;
            Targets->SetDecided();
            Step();
            ASSERT_FALSE(Panel->HasStepFlag(PELLSTRENGTHEN_STEP_TARGET));
        }
    }
    // Leaving the targets ends the mode.
    Targets->m_Result = -1;
    Step();
    EXPECT_EQ(Shop->m_StrengthenWindowId, -1);
    EXPECT_EQ(Shop->m_Phase, PELLCUSTOMISE_PHASE_TOP);
}

// ---- Kismet ----

TEST_F(PellCustomizeShopTest, TheKismetActionWaitsForTheVisitAndANameWithoutARowOpensNothing)
{
    // One action object serves both activations, so the second also shows that bNoShop from the
    // failed one does not stick: a stale flag would end the wait at once.
    auto* Action = ConstructObject<UPellSeqAct_CustomizeShop>(GetTransientPackage());
    Action->ShopName = TEXT("NO_SUCH_SHOP");
    Action->Activated();
    EXPECT_TRUE(Action->bNoShop);
    EXPECT_EQ(Menu->GetCustomizeShopState(), -2);
    // True means that the action has finished. With no shop opened it must report this
    // immediately, or the sequence would wait for a visit that cannot end.
    EXPECT_TRUE(Action->UpdateLatent(0.0f));

    Action->ShopName = SHOP;
    Action->Activated();
    ASSERT_EQ(Menu->GetCustomizeShopState(), 0);
    // Waits for the open top window so that the later CANCEL is read.
    UntilOpen(PellCustomise_GetShop()->GetTopWindow());
    EXPECT_FALSE(Action->UpdateLatent(0.0f));
    Step({CANCEL});
    // This call does two things: it sees the ended visit, state 1, and releases it, which leaves
    // -2.
    EXPECT_TRUE(Action->UpdateLatent(0.0f));
    EXPECT_EQ(Menu->GetCustomizeShopState(), -2) << "released by the action";
}

// ---- Title panels ----

TEST_F(PellCustomizeShopTest, TitlesReadTheirLabelOnceAndComeBackAfterHiding)
{
    auto* Title = Make<UPellCustomizeShopDismantleTitle>();
    ASSERT_NE(Title, nullptr);
    // The label is looked up by Open and not when the window is made.
    EXPECT_TRUE(Title->m_TitleText.empty());
    Title->Open();
    EXPECT_EQ(Title->m_TitleText, PellMessage_FromString(u"DIS"));
    // Changes the word after Open, so that any later lookup would show up as NEW.
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("custormize_disassemble"), PellMessage_FromString(u"NEW")}});
    UntilOpen(Title);
    EXPECT_EQ(Title->m_TitleText, PellMessage_FromString(u"DIS")) << "not looked up again";
    Title->Hide();
    UntilState(Title, PELLWINDOW_HIDDEN);
    Title->Show();
    UntilOpen(Title);
    // The strengthen title has its own root and plate widgets; the content test below checks the
    // same ids, 65 and 70, against the game's scene.
    EXPECT_EQ(UPellCustomizeShopStrengthenTitle::Look.Root, 65);
    EXPECT_EQ(UPellCustomizeShopStrengthenTitle::Look.Plate, 70);
}

// ---- Key-signal panels ----

// The guide words of the fixture a panel's lines show, in order.
std::vector<std::u16string> Texts(const TArray<const FPellCodes*>& Lines)
{
    // Holds just the guide words these cases expect. A line with any other text, BUY for example,
    // comes out as "?".
    static const char16_t* const Words[] = {u"SORT", u"HIDE", u"SHOW",   u"BULK",
                                            u"ADD",  u"DEL",  u"CANCEL", u"SELL"};
    std::vector<std::u16string> Out;
    for (const FPellCodes* Line : Lines)
    {
        // The mark is pushed first and overwritten on a match, so a null or unknown line keeps its
        // place in the order and fails the comparison visibly.
        Out.push_back(u"?");
        for (const char16_t* Word : Words)
            if (Line && *Line == PellMessage_FromString(Word))
                Out.back() = Word;
    }
    return Out;
}

TEST_F(PellCustomizeShopTest, ShopKeySignalLinesFollowTheTypeAndTheGoodsList)
{
    // The shop menu is not among the classes SetUp names, so it is named here and the classes are
    // initialised again before a menu is created.
    UPellShopMenu::StaticClass();
    UObject::StaticInitClasses();
    Menu->CreateShopMenu(TEXT("SHOP_X"));
    UPellShopMenu* ShopMenu = PellShop_GetMenu();
    ASSERT_NE(ShopMenu, nullptr);
    UPellShopListWindow* List = ShopMenu->GetListWindow();
    ASSERT_NE(List, nullptr);
    auto* Signal = Make<UPellShopKeySignal>();
    struct FCase
    {
        const char* Name;
        int32 Type, Shown;
        uint32 ListFlags, EntryFlags;
        std::vector<std::u16string> Lines;
    };
    // Short names that keep the table readable. The first two are flags of an entry, the other two
    // flags of the list as a whole.
    const uint32 Marked = PELLSHOPENTRY_MARKED, Locked = PELLSHOPENTRY_NOT_TRADEABLE;
    const uint32 Unequippable = PELLSHOPLIST_UNEQUIPPABLE, Filter = PELLSHOPLIST_FILTER;
    // SORT needs at least two entries. Buying shows HIDE or SHOW only with the unequippable flag,
    // the filter flag choosing which. Selling adds BULK unless the entry under the cursor is
    // locked or SORT is already decided by that lock. Marking ends in CANCEL and SELL even when
    // empty, with ADD or DEL before them according to the cursor entry's mark.
    const FCase Cases[] = {
        {"buy: one entry with the toggle", 1, 1, Unequippable, 0, {u"HIDE"}},
        {"buy: filter on", 1, 2, Unequippable | Filter, 0, {u"SORT", u"SHOW"}},
        {"buy: nothing to toggle", 1, 3, 0, 0, {u"SORT"}},
        {"sell: cursor entry locked", 2, 2, 0, Locked, {u"SORT"}},
        {"sell: one locked entry", 2, 1, 0, Locked, {}},
        {"sell: one entry", 2, 1, 0, 0, {u"BULK"}},
        {"mark: no entries", 3, 0, 0, 0, {u"CANCEL", u"SELL"}},
        {"mark: one marked entry", 3, 1, 0, Marked, {u"DEL", u"CANCEL", u"SELL"}},
        {"mark: two entries", 3, 2, 0, 0, {u"SORT", u"ADD", u"CANCEL", u"SELL"}},
        {"no guides", 0, 2, Unequippable, 0, {}},
        {"past the types", 4, 2, 0, 0, {}},
    };
    for (const FCase& C : Cases)
    {
        Signal->SetType(C.Type);
        // The list is filled directly, past its own building and filtering, and every entry gets
        // the same flags, so the entry under cursor 0 has those of the case.
        List->m_ShownEntries.assign(size_t(C.Shown), FPellShopListEntry{});
        for (FPellShopListEntry& Entry : List->m_ShownEntries)
            Entry.Flags = C.EntryFlags;
        List->m_ListFlags = C.ListFlags;
        List->Cursor = 0;
        EXPECT_EQ(Texts(Signal->BuildLines()), C.Lines) << C.Name;
    }
    // The same type keeps its labels; Open forgets the type.
    Signal->SetType(3);
    // The address of the first label is compared, not its text, because labels read again would
    // have the same text.
    const FPellCodes* Before = &Signal->m_Labels[0];
    Signal->SetType(3);
    EXPECT_EQ(&Signal->m_Labels[0], Before);
    // Open puts the type back to -1 and empties the labels, so SetType has to be called after Open
    // for any guide to appear.
    Signal->Open();
    EXPECT_EQ(Signal->m_Type, -1);
    EXPECT_TRUE(Signal->m_Labels.empty());
    Menu->ReleaseShopMenu();
}

// Writes each line as widget/root:text, for example "114/113:HIDE". A line without text of its own
// is shown as "label", and any text other than HIDE counts as SHOW.
std::vector<std::string> Lines(const TArray<FPellKeySignalLine>& Built)
{
    std::vector<std::string> Out;
    for (const FPellKeySignalLine& Line : Built)
        Out.push_back(std::to_string(Line.WidgetId) + "/" + std::to_string(Line.Root) + ":" +
                      (!Line.Text                                      ? "label"
                       : *Line.Text == PellMessage_FromString(u"HIDE") ? "HIDE"
                                                                       : "SHOW"));
    return Out;
}

TEST_F(PellCustomizeShopTest, CustomiseKeySignalsDrawNothingUnderTheSortMenuExceptLayoutA)
{
    UPellCustomizeShop* Shop = OpenShop();
    auto* Create = Make<UPellCustomizeShopCreateKeySignal>();
    auto* Dismantle = Make<UPellCustomizeShopDismantleKeySignal>();
    auto* Strengthen = Make<UPellCustomizeShopStrengthenKeySignal>();
    Create->Open();
    EXPECT_TRUE(Create->m_SignalFlags & PELLCREATESIGNAL_HIDE) << "open sets the hide state";
    struct FCase
    {
        const char* Name;
        bool bSortMenu;
        int32 Toggle, Sort, Hide;
        std::vector<std::string> Create, Dismantle, StrengthenA, StrengthenB;
    };
    // Toggle 1 or 3 draws the toggle line and 0 does not; Hide chooses HIDE or SHOW. Sort 1 draws
    // the label line, 0 and 2 do not. Layout A has the toggle line alone and ignores the sort
    // menu, while layout B uses root 60 and goes blank under it like the other panels.
    const FCase Cases[] = {
        {"both lines",
         false,
         1,
         1,
         1,
         {"114/113:HIDE", "180/113:label"},
         {"180/113:label"},
         {"114/113:HIDE"},
         {"61/60:HIDE", "180/60:label"}},
        {"toggle shown off", false, 3, 0, 0, {"114/113:SHOW"}, {}, {"114/113:SHOW"}, {"61/60:SHOW"}},
        {"sort menu open", true, 1, 1, 0, {}, {}, {"114/113:SHOW"}, {}},
        {"no lines", false, 0, 2, 1, {}, {}, {}, {}},
    };
    for (const FCase& C : Cases)
    {
        // The open sort menu is a state of the shop, not of the signals, so setting it once
        // reaches all three panels.
        Shop->SetSubMenuOpen(C.bSortMenu);
        Create->SetLines(C.Toggle, C.Sort);
        Create->SetHideState(C.Hide);
        Dismantle->SetLabelLine(C.Sort);
        Strengthen->SetLines(C.Toggle, C.Sort);
        Strengthen->SetHideState(C.Hide);
        EXPECT_EQ(Lines(Create->BuildLines()), C.Create) << C.Name;
        EXPECT_EQ(Lines(Dismantle->BuildLines()), C.Dismantle) << C.Name;
        // The layout is switched between two builds with the same lines and hide state, so the
        // differing results come from the layout alone.
        Strengthen->SetLayout(0);
        EXPECT_EQ(Lines(Strengthen->BuildLines()), C.StrengthenA) << C.Name;
        Strengthen->SetLayout(1);
        EXPECT_EQ(Lines(Strengthen->BuildLines()), C.StrengthenB) << C.Name;
    }
    // Without the shop only layout A draws.
    Shop->SetSubMenuOpen(false);
    Menu->ReleaseCustomizeShop();
    // The last case left both lines off. They are switched on again so that layout B, still set
    // from the loop, has something it could draw.
    Strengthen->SetLines(1, 1);
    EXPECT_TRUE(Lines(Strengthen->BuildLines()).empty());
    EXPECT_TRUE(Lines(Create->BuildLines()).empty());
    Strengthen->SetLayout(0);
    EXPECT_EQ(Lines(Strengthen->BuildLines()).size(), 1u);
}

TEST_F(PellCustomizeShopTest, StrengthenKeySignalOpenedWhileHiddenKeepsItsLayout)
{
    auto* Signal = Make<UPellCustomizeShopStrengthenKeySignal>();
    Signal->Open(1);
    EXPECT_TRUE(Signal->m_SignalFlags & PELLSTRENGTHENSIGNAL_LAYOUT_B);
    UntilOpen(Signal);
    Signal->Hide();
    UntilState(Signal, PELLWINDOW_HIDDEN);
    // The window is hidden, not closed, so this Open shows it again and drops the argument 0. A
    // caller that wants another layout has to set it separately.
    Signal->Open(0);
    EXPECT_TRUE(Signal->m_SignalFlags & PELLSTRENGTHENSIGNAL_LAYOUT_B) << "shown again as it was";
    EXPECT_EQ(Signal->GetState(), PELLWINDOW_SHOWING);
}
} // namespace

// The game's own customise scenes carry every widget these windows name,
// of the class they read it as.
class PellCustomizeShopContentTest : public FPellCommonWindowTest
{
protected:
    // Unlike the fixture above, this one writes no sheets and opens no shop. It loads a scene file
    // from the game's content, and the windows are made on that.
    void SetUp() override
    {
        for (UClass* Class :
             {UPellCustomizeShopTop::StaticClass(), UPellCustomizeShopCreateTitle::StaticClass(),
              UPellCustomizeShopDismantleTitle::StaticClass(),
              UPellCustomizeShopStrengthenTitle::StaticClass(),
              UPellCustomizeShopCreateKeySignal::StaticClass(),
              UPellCustomizeShopDismantleKeySignal::StaticClass(),
              UPellCustomizeShopStrengthenKeySignal::StaticClass(),
              UPellCustomizeShopHaveMoney::StaticClass()})
            (void)Class;
        FPellCommonWindowTest::SetUp();
        // Comes after the base SetUp and before any window is created, because a window is
        // expected to have its scene as soon as it is made.
        ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
    }
};

TEST_F(PellCustomizeShopContentTest, TheScenesHoldTheWidgetsTheWindowsName)
{
    struct FCase
    {
        UClass* Class;
        // Pairs of widget id and the class the window reads it as. An id counts within its
        // window's scene, so the same number may appear under several windows.
        std::vector<std::pair<int32, UClass*>> Widgets;
    };
    UClass* Panel = UPellUIAnimPanel::StaticClass();
    UClass* Image = UPellUIImage::StaticClass();
    UClass* Box = UPellUITextBox::StaticClass();
    UClass* Text = UPellUIText::StaticClass();
    UClass* List = UPellUIList::StaticClass();
    UClass* Digits = UPellUIBitmapFont::StaticClass();
    // These ids tie in with the key-signal test: 114 and 61 are the toggle lines under roots 113
    // and 60, and 180 is the label. Dismantling has no toggle line, so 114 is missing from its
    // entry.
    const FCase Cases[] = {
        {UPellCustomizeShopTop::StaticClass(),
         {{84, Panel}, {74, Panel}, {73, Panel}, {78, List}, {79, Panel}, {81, Image}, {83, Box}}},
        {UPellCustomizeShopHaveMoney::StaticClass(),
         {{63, Panel}, {1, Panel}, {56, Panel}, {2, Image}, {3, Image}, {4, Digits}}},
        {UPellCustomizeShopCreateTitle::StaticClass(),
         {{72, Panel}, {34, Panel}, {33, Panel}, {35, Image}, {71, Box}}},
        {UPellCustomizeShopDismantleTitle::StaticClass(),
         {{72, Panel},
          {34, Panel},
          {33, Panel},
          {35, Image},
          {71, Box},
          {20, Panel},
          {1, Panel},
          {2, Panel}}},
        {UPellCustomizeShopStrengthenTitle::StaticClass(),
         {{72, Panel}, {65, Panel}, {64, Panel}, {70, Image}, {71, Box}}},
        {UPellCustomizeShopCreateKeySignal::StaticClass(),
         {{112, Panel}, {113, Panel}, {116, Panel}, {114, Box}, {180, Text}}},
        {UPellCustomizeShopDismantleKeySignal::StaticClass(),
         {{112, Panel}, {113, Panel}, {116, Panel}, {180, Text}}},
        {UPellCustomizeShopStrengthenKeySignal::StaticClass(),
         {{112, Panel},
          {113, Panel},
          {116, Panel},
          {114, Box},
          {74, Panel},
          {60, Panel},
          {73, Panel},
          {61, Box},
          {180, Text}}},
    };
    for (const FCase& C : Cases)
    {
        // CreateWindow gives an id, which is looked up and then cast; a failure at any of these
        // steps ends as null and is caught by the next line.
        auto* Window = Cast<UPellGeneralWindow>(Windows->FindWindow(Windows->CreateWindow(C.Class)));
        ASSERT_NE(Window, nullptr) << C.Class->GetName().ToUtf8();
        // Fatal, since without a scene every widget lookup below would be pointless.
        ASSERT_NE(Window->UIScene, nullptr) << C.Class->GetName().ToUtf8();
        for (const auto& [Id, Class] : C.Widgets)
        {
            UUIObject* Widget = Window->FindChildWidget(Id);
            // A missing widget and one of the wrong class both fail, while a subclass passes. The
            // check is not fatal, so one run lists all the ids that do not fit.
            EXPECT_TRUE(Widget && Widget->IsA(Class)) << C.Class->GetName().ToUtf8() << " widget " << Id;
        }
    }
}

// The small unit-info card over the content's scene 41: the values of each
// block, the slot blocks by the kind of what the slots hold, the forecast's
// rises and falls and their arrows, the two-handed checks, the texts built
// in the first frame and again on the manager's request, the sheets left as
// they were but for the forecast's own fields, and missing rows drawn blank.
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyForecastBytes.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

using SmallKit::EMark;
using SmallKit::FTile;
using namespace SmallKit;

namespace
{
// Parameter number widgets: HP, AP, AP charge, STR, MGC, SPD, IDN.
constexpr int32 GParamKeys[7] = {73, 68, 70, 61, 60, 59, 58};
// Main numbers: physical attack, physical defence, magic attack, magic defence.
constexpr int32 GMainKeys[4] = {22, 21, 20, 19};
// Sub weapon numbers in the same order.
constexpr int32 GSubKeys[4] = {36, 35, 34, 33};
} // namespace

// Gives unit 0 a fixed set of current values and two worn swords on top of the kit's party, so the
// tests share one known starting point. A test then changes rows or switches previews through
// Party, calls Draw(Main), and reads the result from two places: numbers, marks, text and images
// from the drawn tiles, and arrows from the effect state through ArrowsOn. Draw has to come before
// either reading, since the card's flags, its check keys and the forecast are examined as they
// stand after that frame.
class FDaxSmallCardTest : public FDaxPartySmallPanelTest
{
protected:
    void SetUp() override
    {
        FDaxPartySmallPanelTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with rows or panels that were not made.
        ASSERT_FALSE(HasFatalFailure());
        FUnitParamRow* C = PartyData_Character(0);
        // The seven values differ from one another, so a parameter drawn in another's widget shows
        // up as a wrong number.
        C->km_hp_now = 1234;
        C->km_ap_now = 56;
        C->km_ap_charge_now = 7;
        C->km_str_now = 21;
        C->km_mgc_now = 32;
        C->km_spd_now = 43;
        C->km_idn_now = 54;
        // Record 0 is the main sword and record 1 the sub sword. Their values do not overlap (10
        // to 13 against 1 to 4), so a number tells which record it came from.
        Record(0, SWORD, {10, 11, 12, 13, 0, 0});
        Record(1, SWORD, {1, 2, 3, 4, 0, 0});
        Wear(0, 0, 1);
    }
    void TearDown() override
    {
        // Party can still be null here when SetUp stopped early. The sort menu id is put back
        // before the base class tears down, because the forecast test sets it to 99.
        if (Party)
            Party->SortMenuId = -1;
        FDaxPartySmallPanelTest::TearDown();
    }
    // Preview of slot Kind on Value; every other preview off.
    void OnlyPreview(int32 Kind, int32 Value)
    {
        // A Kind of -1 matches no K and so switches every preview off. A Value of -1 on the chosen
        // Kind is different: that preview is on and means taking the piece off.
        for (int32 K = 0; K < DAXPARTYSMALL_PREVIEW_KINDS; ++K)
            Party->SetUnitInfoSmallPreview(K, K == Kind ? 1 : 0, K == Kind ? Value : -1);
    }
};

TEST_F(FDaxSmallCardTest, EachBlockShowsTheUnitsValues)
{
    ShowUnit(0);
    const std::vector<FTile> Tiles = Draw(Main);
    const int32 Params[7] = {1234, 56, 7, 21, 32, 43, 54};
    for (int32 P = 0; P < 7; ++P)
        EXPECT_EQ(NumberAt(Tiles, GParamKeys[P]), Params[P]) << "parameter " << P;
    const int32 MainValues[4] = {10, 11, 12, 13};
    const int32 SubValues[4] = {1, 2, 3, 4};
    for (int32 V = 0; V < 4; ++V)
    {
        // GMainKeys and GSubKeys run downwards in the order of the record's values, so V = 0 reads
        // widgets 22 and 36 and expects 10 and 1. NumberAt gives -1 for a widget with no digits,
        // so an undrawn number cannot pass as a value.
        EXPECT_EQ(NumberAt(Tiles, GMainKeys[V]), MainValues[V]) << "main " << V;
        EXPECT_EQ(NumberAt(Tiles, GSubKeys[V]), SubValues[V]) << "sub " << V;
        EXPECT_EQ(MarkAt(Tiles, GMainKeys[V]), EMark::Plain);
    }
    // The name after its eight spaces, the union's name, the unique
    // parameter's name and the labels.
    const std::u16string Shown = u"|" + Text(Tiles) + u"|";
    // The bars put round the whole text let the first and last words match as complete words too,
    // so "|HP|" does not match a longer word that contains HP.
    for (const char16_t* Word : {u"|        A|", u"|A-u|", u"|U0|", u"|HP|", u"|PA|"})
        EXPECT_NE(Shown.find(Word), std::u16string::npos) << FString(Word).ToUtf8();
    EXPECT_TRUE(ArrowsOn().empty());
    EXPECT_EQ(Main->m_BtlPcId, 0);
    EXPECT_NE(Main->m_ShowFlags & DAXSMALLA_UNION, 0u);
}

// Record 0 is rewritten for each case while records 1 (sword) and 2 (shield) stay as they are, and
// the sub slot is pointed at one of them or at nothing. A hidden main item is expected to take the
// sub block with it: the sub sword is still worn, yet neither its numbers nor the MD caption may
// appear.
TEST_F(FDaxSmallCardTest, TheSlotBlocksFollowWhatTheSlotsHold)
{
    struct FCase
    {
        const char* Name;
        int32 MainPiece, SubPiece; // -1: empty slot
        bool bMainValues, bHiddenText, bSubValues, bShieldValues, bBlockedText;
    };
    const FCase Cases[] = {
        {"sword and sword", SWORD, SWORD, true, false, true, false, false},
        {"sword and shield", SWORD, SHIELD, true, false, false, true, false},
        {"sword alone", SWORD, -1, true, false, false, false, false},
        {"two-handed sword", GREAT_SWORD, SWORD, true, false, false, false, true},
        {"hidden main item", HIDDEN_SWORD, SWORD, false, true, false, false, false},
        {"nothing", -1, -1, false, false, false, false, false},
    };
    Record(2, SHIELD, {0, 0, 0, 0, 25, 26});
    ShowUnit(0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // An empty main slot is set up twice over: the record's key becomes -1 here and the unit's
        // link becomes -1 on the next line.
        Record(0, C.MainPiece, {10, 11, 12, 13, 0, 0});
        Wear(0, C.MainPiece < 0 ? -1 : 0, C.SubPiece < 0 ? -1 : C.SubPiece == SHIELD ? 2 : 1);
        const std::vector<FTile> Tiles = Draw(Main);
        const std::u16string Shown = Text(Tiles);
        EXPECT_EQ(NumberAt(Tiles, 22) == 10, C.bMainValues);
        EXPECT_EQ(Shown.find(u"HIDDEN") != std::u16string::npos, C.bHiddenText);
        // Widgets 33 and 34 tell the two kinds of sub block apart: a sub sword draws 4 and 3
        // there, a shield draws nothing. Widgets 35 and 36 serve both kinds, so they are told
        // apart by value: 2 and 1 for the sword, 26 and 25 for the shield.
        EXPECT_EQ(NumberAt(Tiles, 33) == 4 && NumberAt(Tiles, 34) == 3, C.bSubValues);
        // The MD caption belongs to the main block and to a weapon in the sub block, so either one
        // is enough to show it. ME appears with a shield alone.
        EXPECT_EQ(Shown.find(u"MD") != std::u16string::npos, C.bMainValues || C.bSubValues);
        // A shield: its evasions in 35 (magic) and 36 (physical), no 33/34.
        EXPECT_EQ(NumberAt(Tiles, 35) == 26 && NumberAt(Tiles, 36) == 25, C.bShieldValues);
        EXPECT_EQ(Shown.find(u"ME") != std::u16string::npos, C.bShieldValues);
        if (C.bShieldValues)
        {
            EXPECT_EQ(NumberAt(Tiles, 33), -1);
            EXPECT_EQ(NumberAt(Tiles, 34), -1);
            EXPECT_FALSE(ImageDrawn(Tiles, 41));
            EXPECT_FALSE(ImageDrawn(Tiles, 43));
        }
        EXPECT_EQ(Shown.find(u"BLOCKED") != std::u16string::npos, C.bBlockedText);
        EXPECT_EQ(ImageDrawn(Tiles, 428), C.bBlockedText);
        EXPECT_EQ((Main->m_ShowFlags2 & DAXSMALLB_MAIN_TWO_HANDED) != 0, C.MainPiece == GREAT_SWORD);
    }
}

// Main-slot previews against the worn sword (10, 11, 12, 13).
TEST_F(FDaxSmallCardTest, AMainSlotPreviewMarksEachValueAgainstTheWornOne)
{
    struct FCase
    {
        const char* Name;
        int32 MainPiece; // of the worn record; -1 no main weapon
        int32 Value;     // the preview value
        std::array<int32, 4> Shown;
        std::array<EMark, 4> Marks;
    };
    const EMark R = EMark::Rise, F = EMark::Fall, P = EMark::Plain;
    Stock(3, SWORD, {20, 11, 5, 0, 0, 0});
    Stock(4, SWORD, {0, 0, 0, 7, 0, 0});
    // Stock row 3 gives 20 against 10 (rise), 11 against 11 (plain), 5 against 12 and 0 against 13
    // (falls). Row 6 was left empty by the kit and row STOCK is one past the last, so both count
    // as -1. With nothing visible in the main slot there is no value to compare with, and even a
    // new value of 0 is marked as a rise, unlike in the sub slot.
    const FCase Cases[] = {
        {"stronger and weaker", SWORD, StockKey(3), {20, 11, 5, 0}, {R, P, F, F}},
        {"a bare stock row serves as well", SWORD, 3, {20, 11, 5, 0}, {R, P, F, F}},
        {"taking it off", SWORD, -1, {0, 0, 0, 0}, {F, F, F, F}},
        {"an empty stock row is taking it off", SWORD, StockKey(6), {0, 0, 0, 0}, {F, F, F, F}},
        {"a row past the stock is taking it off", SWORD, StockKey(STOCK), {0, 0, 0, 0}, {F, F, F, F}},
        {"no main weapon: every value rises", -1, StockKey(4), {0, 0, 0, 7}, {R, R, R, R}},
        {"a hidden main item: every value rises", HIDDEN_SWORD, StockKey(3), {20, 11, 5, 0}, {R, R, R, R}},
    };
    ShowUnit(0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The piece changes from case to case but the values do not. For the hidden sword this
        // matters: 5 would be a fall against the record's 12, yet a rise is expected, which shows
        // that the hidden values are not compared.
        Record(0, C.MainPiece, {10, 11, 12, 13, 0, 0});
        Wear(0, C.MainPiece < 0 ? -1 : 0, 1);
        OnlyPreview(0, C.Value);
        const std::vector<FTile> Tiles = Draw(Main);
        for (int32 V = 0; V < 4; ++V)
        {
            EXPECT_EQ(NumberAt(Tiles, GMainKeys[V]), C.Shown[size_t(V)]) << "value " << V;
            EXPECT_EQ(MarkAt(Tiles, GMainKeys[V]), C.Marks[size_t(V)]) << "value " << V;
            // Entries 14 + 2 V rise and 15 + 2 V fall, at the value's widget.
            const std::vector<int32> On = ArrowsOn();
            const bool bRise = std::find(On.begin(), On.end(), 14 + 2 * V) != On.end();
            const bool bFall = std::find(On.begin(), On.end(), 15 + 2 * V) != On.end();
            EXPECT_EQ(bRise, C.Marks[size_t(V)] == R) << "value " << V;
            EXPECT_EQ(bFall, C.Marks[size_t(V)] == F) << "value " << V;
        }
    }
    // The preview switched off: the worn values again, unmarked.
    OnlyPreview(-1, -1);
    // The last case left the hidden sword in record 0, and the card would show no main values for
    // it. The plain sword has to go back before the worn numbers can be read.
    Record(0, SWORD, {10, 11, 12, 13, 0, 0});
    Wear(0, 0, 1);
    const std::vector<FTile> Tiles = Draw(Main);
    EXPECT_EQ(NumberAt(Tiles, 22), 10);
    EXPECT_EQ(MarkAt(Tiles, 22), EMark::Plain);
    EXPECT_TRUE(ArrowsOn().empty());
}

TEST_F(FDaxSmallCardTest, ASubSlotPreviewComparesOnlyPiecesOfTheSameKind)
{
    struct FCase
    {
        const char* Name;
        int32 SubRecord; // -1 no sub item
        int32 Value;
        // Marks of 36, 35, 34, 33 (weapon: patk, pdef, matk, mdef; shield:
        // 36 physical and 35 magic evasion).
        std::array<EMark, 4> Marks;
        bool bShield;
    };
    const EMark R = EMark::Rise, F = EMark::Fall, P = EMark::Plain;
    Record(2, SHIELD, {0, 0, 0, 0, 25, 26});
    Stock(0, SWORD, {5, 2, 1, 0, 0, 0});    // against 1, 2, 3, 4
    Stock(1, SHIELD, {0, 0, 0, 0, 30, 20}); // against 25, 26
    Stock(2, SHIELD, {0, 0, 0, 0, 9, 0});
    // Like is compared with like: 5, 2, 1, 0 against 1, 2, 3, 4 gives rise, plain, fall, fall.
    // Across kinds, or into an empty slot, the worn side counts as zero, so the shield's 9 rises
    // and its 0 stays plain. The layout follows the candidate, but taking a piece off has no
    // candidate, and the worn piece's layout stays with its values falling.
    const FCase Cases[] = {
        {"weapon for weapon", 1, StockKey(0), {R, P, F, F}, false},
        {"shield for shield", 2, StockKey(1), {R, F, P, P}, true},
        {"shield for weapon: the non-zero values rise", 1, StockKey(2), {R, P, P, P}, true},
        {"weapon for shield: the non-zero values rise", 2, StockKey(0), {R, R, R, P}, false},
        {"weapon into an empty slot", -1, StockKey(0), {R, R, R, P}, false},
        {"taking a weapon off", 1, -1, {F, F, F, F}, false},
        {"taking a shield off", 2, -1, {F, F, P, P}, true},
    };
    ShowUnit(0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Wear(0, 0, C.SubRecord);
        OnlyPreview(1, C.Value);
        const std::vector<FTile> Tiles = Draw(Main);
        EXPECT_EQ((Main->m_ShowFlags & DAXSMALLA_SUB_SHIELD) != 0, C.bShield);
        const int32 Keys[4] = {36, 35, 34, 33};
        // A shield has two numbers, and its last two marks in the table are filler. MarkAt answers
        // Plain for a widget that draws nothing, so checking them would prove nothing; the -1
        // checks below do that work.
        for (int32 K = 0; K < (C.bShield ? 2 : 4); ++K)
            EXPECT_EQ(MarkAt(Tiles, Keys[K]), C.Marks[size_t(K)]) << "number " << Keys[K];
        if (C.bShield)
        {
            EXPECT_EQ(NumberAt(Tiles, 33), -1);
            EXPECT_EQ(NumberAt(Tiles, 34), -1);
        }
    }
}

TEST_F(FDaxSmallCardTest, TheTwoHandedChecksBlockOrFreeTheSubSlot)
{
    Record(2, GREAT_SWORD, {30, 0, 0, 0, 0, 0});
    Stock(0, GREAT_SWORD, {40, 0, 0, 0, 0, 0});
    Stock(1, SWORD, {9, 0, 0, 0, 0, 0});
    Stock(2, SWORD, {6, 6, 6, 6, 0, 0});
    struct FCase
    {
        const char* Name;
        int32 MainRecord, SubRecord;
        // -2 stands for no preview at all because -1 is already taken: it is a preview that
        // removes the piece.
        int32 MainPreview; // -2: none
        int32 SubPreview;  // -2: none
        bool bSubShown, bBlocked;
    };
    // The main candidate decides the block before the worn weapon does. A great sword from stock
    // blocks a sub slot whether it is filled or empty, while a one-handed candidate frees the slot
    // of a worn great sword; that slot is empty, so no sub block is left to show. A sub candidate
    // goes further and shows its own values even with the great sword still worn.
    const FCase Cases[] = {
        {"a two-handed candidate blocks the sub item", 0, 1, StockKey(0), -2, true, true},
        {"a two-handed candidate blocks an empty sub slot", 0, -1, StockKey(0), -2, true, true},
        {"a one-handed candidate while the worn one is two-handed", 2, -1, StockKey(1), -2, false, false},
        {"the worn two-handed sword alone", 2, -1, -2, -2, true, true},
        {"a sub preview lifts the block", 2, -1, -2, StockKey(2), true, false},
    };
    ShowUnit(0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Wear(0, C.MainRecord, C.SubRecord);
        // Previews stay on in Party until they are changed, so those of the previous case are
        // cleared before this case sets its own.
        OnlyPreview(-1, -1);
        if (C.MainPreview != -2)
            Party->SetUnitInfoSmallPreview(0, 1, C.MainPreview);
        if (C.SubPreview != -2)
            Party->SetUnitInfoSmallPreview(1, 1, C.SubPreview);
        const std::vector<FTile> Tiles = Draw(Main);
        EXPECT_EQ((Main->m_ShowFlags & DAXSMALLA_SUB_SHOWN) != 0, C.bSubShown);
        EXPECT_EQ((Main->m_ShowFlags & DAXSMALLA_SUB_BLOCKED) != 0, C.bBlocked);
        EXPECT_EQ(ImageDrawn(Tiles, 428), C.bSubShown && C.bBlocked);
        if (C.SubPreview != -2)
        {
            // Stock row 2 holds 6 in all four weapon values and the worn sub slot is empty here,
            // so a 6 can come from the candidate alone.
            EXPECT_EQ(NumberAt(Tiles, 33), 6) << "the candidate's values";
        }
    }
    // The candidate's check is made once per key, not every frame.
    Wear(0, 0, 1);
    OnlyPreview(0, StockKey(0));
    Draw(Main);
    // The remembered key is that of the piece in the equipment data, not the stock key handed to
    // the preview. Two stock rows holding the same piece would therefore share one key.
    EXPECT_EQ(Main->m_ForecastCheckKey, Key(GREAT_SWORD));
    EXPECT_NE(Main->m_ShowFlags2 & DAXSMALLB_FORECAST_TWO_HANDED, 0u);
    OnlyPreview(0, -1);
    Draw(Main);
    // With no candidate the key goes to -2, which differs from the -1 kept by empty records, and
    // the two-handed flag must go with it or the sub slot would remain blocked by a sword no
    // longer previewed.
    EXPECT_EQ(Main->m_ForecastCheckKey, -2);
    EXPECT_EQ(Main->m_ShowFlags2 & DAXSMALLB_FORECAST_TWO_HANDED, 0u);
}

// The parameters follow the accessory preview: the forecast's values shown,
// each marked against the unit's current one, with its arrow.
TEST_F(FDaxSmallCardTest, AParameterForecastShowsTheNewValuesWithTheirMarks)
{
    FUnitParamRow* C = PartyData_Character(0);
    // The forecast is refused while both accessory slots are empty, as the end of this test shows,
    // so one slot is filled first. The bases count in hundredths: 900000 gives 9000 and 1000 gives
    // 10.
    C->km_eq_accessory1 = Key(SWORD);
    C->km_hp_base = 900000; // forecast 9000 against 1234
    C->km_spd_base = 1000;  // forecast 10 against 43
    ShowUnit(0);
    OnlyPreview(2, -1);
    Stock(3, SWORD, {20, 11, 12, 13, 0, 0});
    // Set directly and not through OnlyPreview, which would switch the accessory preview off
    // again.
    Party->SetUnitInfoSmallPreview(0, 1, StockKey(3)); // the main block still follows slot 0
    const std::vector<FTile> Tiles = Draw(Main);
    // Read after the previews are set and the card is drawn, since the forecast is written into
    // the unit's own row. HP and speed are then pinned to worked numbers, and the other five are
    // compared with whatever the row holds.
    const int32 Forecast[7] = {C->km_hp_eq_forecast,  C->km_ap_eq_forecast,  C->km_ap_charge_eq_forecast,
                               C->km_str_eq_forecast, C->km_mgc_eq_forecast, C->km_spd_eq_forecast,
                               C->km_idn_eq_forecast};
    const int32 Now[7] = {1234, 56, 7, 21, 32, 43, 54};
    EXPECT_EQ(Forecast[0], 9000);
    EXPECT_EQ(Forecast[5], 10);
    const std::vector<int32> On = ArrowsOn();
    auto Has = [&](int32 E) { return std::find(On.begin(), On.end(), E) != On.end(); };
    // Arrow entries of each parameter: HP 0/1, AP 4/5, AP charge 2/3, then 6-13.
    const int32 RiseEntry[7] = {0, 4, 2, 6, 8, 10, 12};
    for (int32 P = 0; P < 7; ++P)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << P);
        EXPECT_EQ(NumberAt(Tiles, GParamKeys[P]), Forecast[P]);
        const EMark Want = Forecast[P] > Now[P]   ? EMark::Rise
                           : Forecast[P] < Now[P] ? EMark::Fall
                                                  : EMark::Plain;
        EXPECT_EQ(MarkAt(Tiles, GParamKeys[P]), Want);
        // The entry after a parameter's rise is its fall. AP charge comes before AP among the
        // arrows but after it among the number widgets, so AP's pair is 4 and 5 and the charge's 2
        // and 3.
        EXPECT_EQ(Has(RiseEntry[P]), Want == EMark::Rise);
        EXPECT_EQ(Has(RiseEntry[P] + 1), Want == EMark::Fall);
    }
    EXPECT_EQ(MarkAt(Tiles, 22), EMark::Rise) << "main attack 20 against 10";
    // The rising HP arrow sits at the centre of widget 81.
    UParticleSystemComponent* Arrow = DaxMenuInfo_GetWidgetEffect(*Main, 0);
    ASSERT_NE(Arrow, nullptr);
    const FVector2D At = Main->GetWidgetPosition(81);
    const UUIObject* W = Main->FindChildWidget(81);
    const FVector Placed = GetComponentScreenPosition(*Arrow);
    // The widget's position is its top left corner, so half its size is added to reach the centre.
    EXPECT_NEAR(Placed.X, At.X + W->Size.X * 0.5f, 0.01f);
    EXPECT_NEAR(Placed.Y, At.Y + W->Size.Y * 0.5f, 0.01f);

    // While the sort submenu is open the tints stay and no arrow shows.
    Party->SortMenuId = 99;
    const std::vector<FTile> Sorting = Draw(Main);
    EXPECT_EQ(MarkAt(Sorting, 73), EMark::Rise);
    EXPECT_TRUE(ArrowsOn().empty());
    Party->SortMenuId = -1;

    // A refused forecast (both accessory slots empty): the current values.
    C->km_eq_accessory1 = -1;
    OnlyPreview(2, -1);
    const std::vector<FTile> Refused = Draw(Main);
    // The earlier forecast was 9000, so reading 1234 shows that a refused forecast does not leave
    // the old result on the card.
    EXPECT_EQ(NumberAt(Refused, 73), 1234);
    EXPECT_EQ(MarkAt(Refused, 73), EMark::Plain);
}

TEST_F(FDaxSmallCardTest, BrowsingChangesNoByteOfTheSheetButTheForecastsOwn)
{
    Stock(0, SWORD, {5, 2, 1, 0, 0, 0});
    PartyData_Character(0)->km_eq_accessory1 = Key(SWORD);
    ShowUnit(0);
    const FQuorPlanSheet& Sheet = PlanData_GetSheetSet()->Sheets[size_t(PLANDTID_t_unit_param)];
    // The copy is taken after the card has opened, so that changes made by opening it are not
    // blamed on browsing. The accessory is set earlier for the same reason, and because the
    // forecast needs it.
    const std::vector<uint8> Before(Sheet.Rows.begin(), Sheet.Rows.end());
    for (int32 Kind = 0; Kind < DAXPARTYSMALL_PREVIEW_KINDS; ++Kind)
        for (int32 Value : {StockKey(0), -1})
        {
            OnlyPreview(Kind, Value);
            Frame();
        }
    const std::vector<uint8> After(Sheet.Rows.begin(), Sheet.Rows.end());
    // Fatal on purpose: the loop below indexes both copies with the size of the first.
    ASSERT_EQ(Before.size(), After.size());
    size_t Changed = 0;
    for (size_t I = 0; I < Before.size(); ++I)
    {
        const bool bScratch = I / sizeof(FUnitParamRow) == 0 && PartyKit_IsForecastByte(I);
        if (!bScratch)
            EXPECT_EQ(Before[I], After[I]) << "row " << I / sizeof(FUnitParamRow) << " byte "
                                           << I % sizeof(FUnitParamRow);
        else
            Changed += Before[I] != After[I];
    }
    // Guards against an empty success: if no forecast ran, no byte would change and the loop above
    // would pass as well.
    EXPECT_GT(Changed, 0u) << "the forecast was made";
}

TEST_F(FDaxSmallCardTest, UnitZeroBuildsItsTextsOnTheFirstFrame)
{
    // The cached index must start at -1. If it started at 0, unit 0 would look as though its texts
    // were already built, and they would stay unbuilt until some other unit was shown.
    EXPECT_EQ(Main->m_CachedUnitIndex, -1);
    Party->SetUnitInfoSmallShown(1);
    Party->SetUnitInfoSmallUnit(0);
    // The first frame in which the card draws builds the texts of unit 0,
    // with no rebuild asked for.
    for (int32 I = 0; I < 200 && !Main->IsActive(); ++I)
        Frame();
    // The wait above gives up after 200 frames, so this tells a card that did not open from one
    // that opened with the wrong texts.
    ASSERT_TRUE(Main->IsActive());
    EXPECT_EQ(Main->m_CachedUnitIndex, 0);
    UntilOpen(Main);
    const std::u16string Shown = Text(Draw(Main));
    EXPECT_NE(Shown.find(u"A-u"), std::u16string::npos) << FString(Shown.c_str()).ToUtf8();
    EXPECT_NE(Shown.find(u"U0"), std::u16string::npos);
    // The kit makes "?" the word for unknown, so finding it would mean a text was left unresolved.
    EXPECT_EQ(Shown.find(u"?"), std::u16string::npos) << "no placeholder left";
}

TEST_F(FDaxSmallCardTest, TheTextsAreBuiltAgainOnlyForANewUnitOrOnRequest)
{
    ShowUnit(0);
    Draw(Main);
    // A new unique parameter name is not seen until a rebuild is asked for.
    BattleRecord_FindRow<FUniqueRow>(PLANDTID_unit_unique_parameter, 0)->km_word_row = 2;
    // The row already points to word 2, but the unit has not changed, so the text built by the
    // first Draw is still shown. The reset on the next line is what makes the card read the row
    // again.
    EXPECT_NE(Text(Draw(Main)).find(u"U0"), std::u16string::npos);
    Party->ResetUnitInfoSmallPanel();
    EXPECT_NE(Text(Draw(Main)).find(u"U2"), std::u16string::npos);
    // Another unit builds its own.
    Party->SetUnitInfoSmallUnit(1);
    const std::u16string Other = Text(Draw(Main));
    EXPECT_NE(Other.find(u"U1"), std::u16string::npos);
    EXPECT_NE(Other.find(u"B"), std::u16string::npos);
}

TEST_F(FDaxSmallCardTest, UnionTextsFollowTheUnionRows)
{
    struct FCase
    {
        const char* Name;
        int32 Unit;
        int8 UnionId;
        std::u16string Union; // empty: no union line
        bool bPlate;
    };
    // The plate depends on the unit having a union id, not on the text being found: id 2 is past
    // the two union rows and still draws the plate, while -1 draws none.
    const FCase Cases[] = {
        {"a suffix pattern with the leader's name", 0, 0, u"A-u", true},
        {"a missing suffix row: the leader's name", 1, 1, u"B", true},
        {"no union", 2, -1, u"", false},
        {"a union past the union rows: no text", 2, 2, u"", true},
    };
    ShowUnit(0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        PartyData_Character(C.Unit)->km_union_id = C.UnionId;
        Party->SetUnitInfoSmallUnit(C.Unit);
        // The last two cases both use unit 2 with different union ids. Naming the same unit again
        // would not rebuild its texts, so the reset is needed for the second of them.
        Party->ResetUnitInfoSmallPanel();
        const std::vector<FTile> Tiles = Draw(Main);
        const std::u16string Shown = u"|" + Text(Tiles) + u"|";
        if (!C.Union.empty())
        {
            EXPECT_NE(Shown.find(u"|" + C.Union + u"|"), std::u16string::npos)
                << FString(Shown.c_str()).ToUtf8();
        }
        EXPECT_EQ(ImageDrawn(Tiles, 404), C.bPlate);
    }
}

// Links at or above their sheet's row count count as missing, like negative
// ones: the texts draw blank and the slots show nothing.
TEST_F(FDaxSmallCardTest, MissingRowsDrawBlank)
{
    struct FCase
    {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; each reaches its
        // row through the sheets at the time it is called. The value 3 equals UNITS, the first
        // index past each of these sheets.
        void (*Break)();
        const char16_t* Gone; // the text no longer drawn
    };
    const FCase Cases[] = {
        {"battle record past its sheet", [] { PartyData_Character(0)->km_btl_pc_id = 3; }, u"U0"},
        {"unique parameter row past its sheet",
         [] { BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, 0)->km_uniq_param = 3; }, u"U0"},
        {"unique word row past its sheet",
         [] { BattleRecord_FindRow<FUniqueRow>(PLANDTID_unit_unique_parameter, 0)->km_word_row = 3; }, u"U0"},
        {"character row past its sheet",
         [] { BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, 0)->km_chara_id = 3; }, u"|A|"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Lays the party's rows out afresh, undoing the link broken by the case before, so each
        // case has one broken link.
        ASSERT_NO_FATAL_FAILURE(SmallParty());
        ShowUnit(0);
        C.Break();
        // Without this the texts built from the sound rows would still be shown, and the broken
        // link would not be read.
        Party->ResetUnitInfoSmallPanel();
        const std::u16string Shown = u"|" + Text(Draw(Main)) + u"|";
        EXPECT_EQ(Shown.find(C.Gone), std::u16string::npos) << FString(Shown.c_str()).ToUtf8();
    }
    // Slot records past their sheet: no slot block.
    ASSERT_NO_FATAL_FAILURE(SmallParty());
    // Rows 0 to 7 exist, so 8 and 9 are the first two indices past the worn records.
    Wear(0, RECORDS, RECORDS + 1);
    const std::vector<FTile> Tiles = Draw(Main);
    EXPECT_EQ(Main->m_ShowFlags & (DAXSMALLA_MAIN_SHOWN | DAXSMALLA_SUB_SHOWN), 0u);
    EXPECT_EQ(NumberAt(Tiles, 22), -1);
    EXPECT_EQ(NumberAt(Tiles, 36), -1);
    EXPECT_EQ(Main->m_MainCheckKey, -2);
}

TEST_F(FDaxSmallCardTest, AUnitOutsideTheSheetKeepsTheLastData)
{
    ShowUnit(0);
    Draw(Main);
    for (int32 Unit : {UNITS, 1000})
    {
        SCOPED_TRACE(Unit);
        // Goes straight to the controller with 3, the first index past the units, and with one far
        // beyond. The card must go on showing unit 0's HP and keep its cached index.
        Small->SetUnit(Unit);
        const std::vector<FTile> Tiles = Draw(Main);
        EXPECT_EQ(NumberAt(Tiles, 73), 1234);
        EXPECT_EQ(Main->m_CachedUnitIndex, 0);
    }
}

TEST_F(FDaxSmallCardTest, NoArrowStaysOnOnceTheCardHides)
{
    Stock(3, SWORD, {20, 11, 5, 0, 0, 0});
    ShowUnit(0);
    OnlyPreview(0, StockKey(3));
    Draw(Main);
    // Some arrow must be on first, or finding none at the end would say nothing about hiding the
    // card.
    ASSERT_FALSE(ArrowsOn().empty());
    Party->SetUnitInfoSmallShown(0);
    for (int32 I = 0; I < 40 && Main->IsActive(); ++I)
        Frame({}, 0.5f);
    ASSERT_FALSE(Main->IsActive());
    Draw(Main);
    // The arrows are effect components and not part of the card's tiles, so they would not vanish
    // merely because the card stops drawing; they have to be switched off.
    EXPECT_TRUE(ArrowsOn().empty());
}

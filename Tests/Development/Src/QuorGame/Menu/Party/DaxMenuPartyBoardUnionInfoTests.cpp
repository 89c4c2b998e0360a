// The union board's union card over the content's scene 39 with a board
// controller whose fields the tests set: the card of each kind of union, its
// name and number, the values counting toward the union's values, the
// rise and fall markers against the saved values, the command drawer's
// opening, rows, highlight and dimming, and the menu cursor.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include <gtest/gtest.h>

// Sets sheet rows and controller fields, draws the card, and reads text, digits, colours and
// positions back from the tiles the draw returns. Show puts the controller's cursor on one union
// and marks the card stale; the rebuild happens in the next draw, so several tests draw once
// before they change flags or the drawer. Draws also refresh the target values and markers, while
// Tick moves the shown values, the drawer and the lift toward their goals. A test of counting
// therefore draws first and ticks afterwards. The card, the controller and the sheet rows are
// shared through the fixture, so table cases write again the fields an earlier case changed.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxBoardPanelTestCtrl)

using BoardKit::FTile;

namespace
{
// As a factor this leaves a colour as it is: the cases without a marker multiply the number's own
// colour by it.
const FLinearColor GWhite(1.0f, 1.0f, 1.0f, 1.0f);
// Factors for red, green and blue, multiplied onto the plate widget's own draw colour. The guest
// tint below works the same way.
constexpr float GNormal[3] = {0.3f, 0.5f, 1.5f};
constexpr float GGuest[3] = {0.25f, 1.25f, 0.5f};
} // namespace

// Fixture with one card over a set of short, distinct words, so that the joined text of a draw
// tells which name and which commands were drawn.
class FDaxBoardUnionInfoTest : public FDaxBoardPanelTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as it provides the controller and the sheets used below. A fatal
        // assertion inside it only leaves that function, hence the check on the next line before
        // anything is used.
        FDaxBoardPanelTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("cmd_make_union"), FCodes().Text(u"MAKE").Close()},
                                                     {TEXT("cmd_check_union_member"), FCodes().Text(u"CHK").Close()},
                                                     {TEXT("cmd_change_formation"), FCodes().Text(u"FRM").Close()},
                                                     {TEXT("cmd_change_union_member"), FCodes().Text(u"MEM").Close()},
                                                     {TEXT("cmd_disband_union"), FCodes().Text(u"DIS").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"?").Close()},
                                                  {TEXT("empty_slot_text"), FCodes().Text(u"none").Close()},
                                                  {TEXT("creating_union"), FCodes().Text(u"NEW").Close()},
                                                  {TEXT("ub_union_info_slot"), FCodes().Text(u"SLOT").Close()}});
        // No captions: the drawn text is the name line and the commands.
        SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("nothing_here"), FCodes().Text(u"x").Close()}});
        // One unit in reserve by default: without a reserve unit the make command counts as
        // unavailable and its highlight turns grey.
        Ctrl->m_ReserveList = {4};
        Card = Make<UDaxMenuPartyUnionBoardPanelUnionInfo>(DAXPARTYBOARD_PANEL_UNION_INFO);
        ASSERT_NE(Card, nullptr);
    }

    // The card on Union (the controller's cursor on it), rebuilt.
    void Show(int32 Union)
    {
        // The list holds just this union, so cursor 0 and the row given to SetUnion agree. The
        // forced call only marks the card; the widgets and material copies belong to the new union
        // after the next draw.
        Ctrl->m_UnionList = {Union};
        Ctrl->m_UnionCursor = 0;
        Card->SetUnion(Union, 1);
    }
    // The card drawn with the drawer fully open (and not lifted).
    std::vector<FTile> DrawOpen()
    {
        // Both fields are set directly, so no animation time is needed. A lift left over from an
        // earlier step would move the tiles up and away from the widget positions they are
        // compared with.
        Card->m_CommandOpen = 1.0f;
        Card->m_Lift = 0.0f;
        return Draw(Card);
    }
    FVector2D At(int32 Key) const { return Card->GetWidgetPosition(Key); }
    float WidthOf(int32 Key) const { return Card->FindChildWidget(Key)->Size.X; }
    FLinearColor ColourOf(int32 Key) const
    {
        // The widget's own colour, the base which expected tints are multiplied onto. Key must
        // name an image widget of the card that has an image component, since neither is checked
        // here.
        return Cast<UUIImage>(Card->FindChildWidget(Key))->ImageComponent->GetDrawColor();
    }
    // The white-surface tiles at widget Key's x and width.
    std::vector<FTile> WhiteAt(const std::vector<FTile>& Tiles, int32 Key) const
    {
        // Y and height are not compared, so a tile that was lifted, slid with the drawer or
        // squeezed is still found. Two white widgets with the same x and width would both match.
        std::vector<FTile> Out;
        for (const FTile& T : Of(Tiles, White))
            if (std::fabs(T.X - At(Key).X) < 0.5f && std::fabs(T.W - WidthOf(Key)) < 0.5f)
                Out.push_back(T);
        return Out;
    }
    // The digit tiles of number widget Key (its box, moved down by ShiftY).
    std::vector<FTile> DigitsAt(const std::vector<FTile>& Tiles, int32 Key, float ShiftY = 0.0f) const
    {
        // A digit belongs to the widget when its top left corner lies in the box. The left and top
        // edges get half a pixel of slack; the right and bottom edges are exclusive, so a digit
        // starting on the far edge belongs to the neighbour.
        std::vector<FTile> Out;
        const UUIObject* W = Card->FindChildWidget(Key);
        for (const FTile& T : Of(Tiles, Digits))
            if (T.X >= At(Key).X - 0.5f && T.X < At(Key).X + W->Size.X && T.Y >= At(Key).Y + ShiftY - 0.5f &&
                T.Y < At(Key).Y + ShiftY + W->Size.Y)
                Out.push_back(T);
        return Out;
    }
    // The number widget Key shows; -1 when it draws nothing.
    int32 NumberAt(const std::vector<FTile>& Tiles, int32 Key, float ShiftY = 0.0f) const
    {
        // An empty result must be told apart from a drawn 0, which has one digit tile; hence -1
        // for no tiles.
        const std::vector<FTile> Cells = DigitsAt(Tiles, Key, ShiftY);
        if (Cells.empty())
            return -1;
        // The digit sheet is read as a grid of four columns: V * 4 is the row, U * 4 the column,
        // and the digit is row * 4 + column. U 0.5 and V 0.25 give 1 * 4 + 2 = 6. Tiles are taken
        // in draw order, highest digit first, so 1, 6, 0 builds 1, 16, 160.
        int32 Value = 0;
        for (const FTile& T : Cells)
            Value = Value * 10 + int32(std::lround(T.V * 4.0f)) * 4 + int32(std::lround(T.U * 4.0f));
        return Value;
    }
    FLinearColor CopyColour(int32 Slot) const
    {
        // Stays at -1 when the slot is past the array or holds no copy. No expected tint is
        // negative, so a missing copy fails the comparison instead of being read. A negative slot
        // turns into a huge size_t and fails the same bound check.
        FLinearColor C(-1.0f, -1.0f, -1.0f, -1.0f);
        if (size_t(Slot) < Card->MaterialCopies.size() && Card->MaterialCopies[size_t(Slot)])
            Card->MaterialCopies[size_t(Slot)]->GetVectorParameterValue(FName(TEXT("Color")), C);
        return C;
    }
    float CopySaido(int32 Slot) const
    {
        // The same sentinel as for the colour: the expected values are 0 and 1, so -1 can only
        // mean that nothing was read.
        float S = -1.0f;
        if (size_t(Slot) < Card->MaterialCopies.size() && Card->MaterialCopies[size_t(Slot)])
            Card->MaterialCopies[size_t(Slot)]->GetScalarParameterValue(FName(TEXT("saido")), S);
        return S;
    }
    std::u16string NameLine(const std::vector<FTile>& Tiles) const
    {
        // Text up to the first bar, or the whole text when there is no bar. It needs a name to be
        // drawn: with an empty name the text starts with the commands and the first command would
        // come back instead.
        const std::u16string All = Text(Tiles);
        return All.substr(0, All.find(u'|'));
    }

    UDaxMenuPartyUnionBoardPanelUnionInfo* Card = nullptr;
};

// Takes the card through its kinds and checks text, plate copy, tint and saido together. Enable
// alone does not make a formed card: an enabled row without a leader offers the same text and
// command as an empty slot, but uses another plate copy and keeps saido at 1.
TEST_F(FDaxBoardUnionInfoTest, EachKindOfUnionHasItsCardTintAndName)
{
    struct FCase
    {
        const char* Name;
        int32 Union;
        int8 Type;     // written to the row's union_type
        int16 Leader;  // written to the row's leader slot
        int8 Enable;
        // Index into the card's MaterialCopies: 0 with members, 8 for an enabled union without
        // members, 11 for an empty slot.
        int32 Plate;   // material copy of plate 251
        // Null means no tint, which the checks below treat as a factor of 1 in each channel.
        const float* Tint;
        float Saido;
        std::u16string Shown; // the text before the commands
        std::u16string Commands;
    };
    const std::vector<FCase> Cases = {
        {"formed party union", 0, 0, 0, 1, 0, GNormal, 1.0f, u"A", u"CHK|FRM|MEM|DIS"},
        {"guest union", 1, 1, 3, 1, 0, GGuest, 1.0f, u"D", u"CHK"},
        {"union without members", 1, 0, -1, 1, 8, GNormal, 1.0f, u"SLOT", u"MAKE"},
        {"empty slot", 2, 0, -1, 0, 11, nullptr, 0.0f, u"SLOT", u"MAKE"},
        {"a row past the sheet", 7, 0, -1, 0, 11, nullptr, 0.0f, u"SLOT", u"MAKE"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Row 7 is past the sheet and gives null here, so nothing is written and the card itself
        // has to fall back to the empty slot.
        if (FUnionParamRow* U = PartyData_Union(C.Union))
        {
            // The three fields are written for each existing row because the rows outlive a case:
            // union 1 is a guest union in the second case and must lose its type and leader for
            // the third.
            U->km_union_type = C.Type;
            U->km_charcter_id0 = C.Leader;
            U->km_enable = C.Enable;
        }
        Show(C.Union);
        const std::vector<FTile> Tiles = DrawOpen();
        EXPECT_EQ(Text(Tiles), C.Shown + u"|" + C.Commands);
        const FLinearColor Base = ColourOf(DAXBOARDINFO_KEY_PLATE);
        const FLinearColor Got = CopyColour(C.Plate);
        // The tint multiplies the widget's colour and does not replace it: a red of 0.8 on the
        // plate becomes 0.8 * 0.25 = 0.2 for a guest union.
        EXPECT_NEAR(Got.R, Base.R * (C.Tint ? C.Tint[0] : 1.0f), 1e-4f);
        EXPECT_NEAR(Got.G, Base.G * (C.Tint ? C.Tint[1] : 1.0f), 1e-4f);
        EXPECT_NEAR(Got.B, Base.B * (C.Tint ? C.Tint[2] : 1.0f), 1e-4f);
        EXPECT_EQ(CopySaido(C.Plate), C.Saido);
        // Copy 0 is the plate of a union with members, the one kind that has values and a number
        // to draw.
        if (C.Plate != 0)
        {
            EXPECT_TRUE(Numbers(Tiles).empty()) << "no values and no number without members";
        }
    }
}

TEST_F(FDaxBoardUnionInfoTest, TheNumberAndTheNameLineFollowTheMode)
{
    // The stored order counts from 0 and the card shows it plus one, so 2 is drawn as 3.
    PartyData_Union(0)->km_menu_sort_id = 2;
    struct FCase
    {
        uint8 Mode;
        int32 SavedEnable;
        bool bNumber;
        std::u16string NameLine;
    };
    // The number is hidden while a union that was not enabled before is being edited, and appears
    // once the saved enable is 1. The command, union and move modes show it whatever was saved.
    // The name line depends on the mode alone: the formation step says NEW even for a union that
    // already existed.
    const std::vector<FCase> Cases = {
        {DAXPARTYBOARD_STATE_COMMANDS, 0, true, u"A"},   {DAXPARTYBOARD_STATE_UNIONS, 0, true, u"A"},
        {DAXPARTYBOARD_STATE_FORMATION, 0, false, u"NEW"}, {DAXPARTYBOARD_STATE_FORMATION, 1, true, u"NEW"},
        {DAXPARTYBOARD_STATE_PLACEMENT, 0, false, u"A"}, {DAXPARTYBOARD_STATE_PLACEMENT, 1, true, u"A"},
        {DAXPARTYBOARD_STATE_SPECIAL_NOTICE, 0, false, u"A"}, {DAXPARTYBOARD_STATE_MOVE, 0, true, u"A"},
    };
    // Called once, before the loop: the mode and the saved enable change with no forced rebuild in
    // between, so the number and the name line have to follow them at draw time.
    Show(0);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << int32(C.Mode) << " saved enable " << C.SavedEnable);
        Ctrl->CurrentState = C.Mode;
        Ctrl->m_Snapshot.Enable = C.SavedEnable;
        const std::vector<FTile> Tiles = DrawOpen();
        EXPECT_EQ(NameLine(Tiles), C.NameLine);
        EXPECT_EQ(NumberAt(Tiles, DAXBOARDINFO_KEY_NUMBER), C.bNumber ? 3 : -1) << "menu order 2 shows 3";
        EXPECT_EQ(WhiteAt(Tiles, DAXBOARDINFO_KEY_NUMBER_PLATE).size(), C.bNumber ? size_t(1) : size_t(0));
    }
    // Empty slot in the formation step: the "creating_union" text.
    Show(2);
    // In this same step union 0 showed its leader's name above; a slot without a union has no
    // leader to name.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    EXPECT_EQ(NameLine(DrawOpen()), u"NEW");
}

// Breaks one link at a time in the chain from the union's leader through its battle pc row to its
// characters row. A broken link gives an empty name, never a missing command list, and a valid
// suffix is still drawn after the empty name.
TEST_F(FDaxBoardUnionInfoTest, TheNameFollowsTheLeaderChainAndTheSuffixWithTheUnionNameTag)
{
    struct FCase
    {
        const char* Name;
        // Row of the name pattern appended to the leader's name, -1 for none. MakeParty below gets
        // a single pattern, so 0 is valid and 5 is past the sheet.
        int16 Suffix;
        // Run after the party is built and before the card is shown, to spoil one row.
        std::function<void()> Break;
        std::u16string Shown;
    };
    const std::vector<FCase> Cases = {
        {"no suffix: the leader's name", -1, [] {}, u"A"},
        {"suffix with the tag", 0, [] {}, u"A's"},
        {"suffix row past the sheet: the leader's name", 5, [] {}, u"A"},
        {"leader past t_unit_param: no name", -1, [] { PartyData_Union(0)->km_charcter_id0 = 40; }, u""},
        {"leader past t_unit_param with a suffix: the suffix alone", 0,
         [] { PartyData_Union(0)->km_charcter_id0 = 40; }, u"'s"},
        {"battle pc row past its sheet", -1, [] { PartyData_Character(0)->km_btl_pc_id = 900; }, u""},
        {"characters row past its sheet", -1,
         [] { BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, 0)->km_chara_id = 900; }, u""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The party is built again for each case, which undoes the row the previous case spoiled.
        TopInfoKit::MakeParty(Sheets, {u"A", u"B", u"C", u"D", u"E"}, {{1, 0, 0, 0, C.Suffix}, {1, 0, 1, 3}},
                              {TopInfoKit::LeaderPattern(u"'s")});
        C.Break();
        Show(0);
        const std::vector<FTile> Tiles = DrawOpen();
        // The commands are cut off from the end, since an empty name leaves no bar in front of
        // them to search for. "A|CHK|FRM|MEM|DIS" has 17 characters, the commands 15, which leaves
        // "A|".
        const std::u16string All = Text(Tiles);
        // If the text were shorter than the commands, the subtraction would wrap and substr would
        // return the whole text, so the case fails with the real text in the message.
        EXPECT_EQ(All.substr(0, All.size() - std::u16string(u"CHK|FRM|MEM|DIS").size()),
                  C.Shown.empty() ? u"" : C.Shown + u"|");
    }
}

TEST_F(FDaxBoardUnionInfoTest, SetUnionRebuildsOnlyWhenForcedOrTheRowChanges)
{
    Show(0);
    DrawOpen();
    // m_ShownUnion holds the row the last rebuild was for.
    EXPECT_EQ(Card->m_ShownUnion, 0);
    // The leader's name changes in the sheet: not shown until a forced rebuild.
    PartyData_Union(0)->km_charcter_id0 = 1;
    // Unforced calls for the row already shown leave the card as it is, however often they come;
    // otherwise the new leader would appear here.
    Card->SetUnion(0, 0);
    Card->SetUnion(0, 0);
    EXPECT_EQ(NameLine(DrawOpen()), u"A");
    Card->SetUnion(0, 1);
    // The forced call does not rebuild by itself: it sets a value that differs from the row, and
    // the next draw sees the difference and rebuilds.
    EXPECT_EQ(Card->m_ShownUnion, -1);
    EXPECT_EQ(NameLine(DrawOpen()), u"B");

    // -1 is also what m_ShownUnion holds once the empty-slot card is built, so the stale mark for
    // row -1 has to be another value, -2. With -1 the draw would see no change.
    Card->SetUnion(-1, 1);
    EXPECT_EQ(Card->m_ShownUnion, -2);
    // The controller's list is emptied as well, so that its cursor names no union either when the
    // card is drawn.
    Ctrl->m_UnionList = {};
    const std::vector<FTile> Tiles = DrawOpen();
    EXPECT_EQ(Card->m_ShownUnion, -1);
    EXPECT_EQ(Text(Tiles), u"SLOT|MAKE") << "the empty-slot card";
    EXPECT_EQ(CopySaido(11), 0.0f);
}

// Follows one value through the card frame by frame, then checks the step function alone. The
// speed is 8 times the distance left, at least 20 a second, and the minimum takes over below a
// distance of 2.5.
TEST_F(FDaxBoardUnionInfoTest, ValuesJumpInTheStripAndMenuAndCountTowardTheirTargetsOtherwise)
{
    FUnionParamRow* U = PartyData_Union(0);
    U->km_hp_base = 100;
    Show(0);
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_COMMANDS;
    // The draw copies the union's values into the targets; Tick only moves the shown values toward
    // them, so it has to come second.
    DrawOpen();
    // A very short step on purpose: counting could not reach 100 in a millisecond, so only a jump
    // passes.
    Card->Tick(0.001f);
    EXPECT_EQ(Card->m_ShownValues[0], 100.0f) << "mode 1: at once";

    U->km_hp_base = 160;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    DrawOpen();
    EXPECT_EQ(Card->m_TargetValues[0], 160.0f);
    // Distance 60 gives 60 * 8 = 480 a second, and a sixtieth of that is 8, hence 108.
    Card->Tick(1.0f / 60.0f);
    EXPECT_NEAR(Card->m_ShownValues[0], 108.0f, 1e-3f) << "480 a second at a distance of 60";
    float Last = Card->m_ShownValues[0];
    // Two seconds of frames. The count needs about 30 of them: some 22 while the distance shrinks
    // to 2.5, then a few at the minimum speed.
    for (int32 I = 0; I < 120; ++I)
    {
        Card->Tick(1.0f / 60.0f);
        const float Now = Card->m_ShownValues[0];
        ASSERT_LE(Now, 160.0f) << "never past the target";
        // The last step is cut short at the target and may be smaller than the minimum, so the
        // lower bound holds only while the value is still under way.
        if (Now < 160.0f)
        {
            ASSERT_GE(Now - Last, 20.0f / 60.0f - 1e-4f) << "never slower than 20 a second";
        }
        Last = Now;
    }
    // Compared exactly: without the minimum speed the value would only creep closer and never
    // equal the target.
    EXPECT_EQ(Card->m_ShownValues[0], 160.0f) << "lands on the target";
    EXPECT_EQ(NumberAt(DrawOpen(), DAXBOARDINFO_VALUE_KEYS[0]), 160);

    // The step alone: down as well as up, landing on the target.
    struct FStep
    {
        float From, To, Dt, After;
    };
    // From 100 to 160 in 0.1 s moves 48, and the way down mirrors it. From 10 to 11 the minimum
    // applies: 20 * 0.01 = 0.2. Over 0.1 s it would move 2, so it stops at 11. Equal values stay
    // put.
    for (const FStep& S : std::vector<FStep>{{100, 160, 0.1f, 148}, {160, 100, 0.1f, 112}, {10, 11, 0.01f, 10.2f},
                                             {10, 11, 0.1f, 11}, {5, 5, 1.0f, 5}})
    {
        float V = S.From;
        DaxPartyBoardInfo_StepValue(V, S.To, S.Dt);
        EXPECT_NEAR(V, S.After, 1e-4f) << S.From << " -> " << S.To;
    }
}

TEST_F(FDaxBoardUnionInfoTest, RisenAndFallenValuesAreTintedAndMarkedAgainstTheSavedValues)
{
    // Two entries for each of the seven values: 2 * i for risen and 2 * i + 1 for fallen. Physical
    // defence has index 4, so its entries are 8 and 9. The size is asserted first because the loop
    // indexes up to 13.
    ASSERT_GE(Card->OwnedEffects.size(), size_t(14));
    for (int32 E = 0; E < 14; ++E)
        ASSERT_NE(Card->OwnedEffects[size_t(E)].Component, nullptr) << "effect entry " << E;


    FUnionParamRow* U = PartyData_Union(0);
    Show(0);
    Ctrl->m_Snapshot.Enable = 1;
    // These values match the saved ones set below, so physical defence, saved as 40, is the only
    // value that can raise a marker.
    U->km_hp_base = 300;
    U->km_ap_charge_base = 12;
    U->km_ap_base = 20;
    U->km_phy_atk_base = 70;
    U->km_mgc_atk_base = 50;
    U->km_mgc_def_base = 30;
    // The card's order: hp, ap charge, ap, physical attack and defence,
    // magical attack and defence.
    Ctrl->m_Snapshot.Values = {300, 12, 20, 70, 40, 50, 30};
    struct FCase
    {
        const char* Name;
        int32 PhyDef;
        // Current and requested state. A marker needs both to stay in an editing step: once the
        // menu is requested it disappears, although the current mode has not changed yet.
        uint8 Mode, Requested;
        int32 SavedEnable;
        int32 Shown; // effect entry shown, -1 none
        FLinearColor Factor;
    };
    // 45 against the saved 40 is risen and 35 is fallen. The last three cases keep the risen 45
    // and take away one condition each: staying in the step, a union that existed before, and the
    // editing mode itself.
    const std::vector<FCase> Cases = {
        {"risen", 45, 4, 4, 1, 8, FLinearColor(0.5f, 1.0f, 3.0f, 1.0f)},
        {"fallen", 35, 4, 4, 1, 9, FLinearColor(3.0f, 0.5f, 0.5f, 1.0f)},
        {"equal", 40, 4, 4, 1, -1, GWhite},
        {"risen in the formation step", 45, 3, 3, 1, 8, FLinearColor(0.5f, 1.0f, 3.0f, 1.0f)},
        {"leaving for the menu", 45, 4, 1, 1, -1, GWhite},
        {"a new union", 45, 4, 4, 0, -1, GWhite},
        {"the command menu", 45, 1, 1, 1, -1, GWhite},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        U->km_phy_def_base = u_char(C.PhyDef);
        Ctrl->CurrentState = C.Mode;
        Ctrl->RequestedState = C.Requested;
        Ctrl->m_Snapshot.Enable = C.SavedEnable;
        // No Tick runs in this loop, so the checks below look at the tint and the markers and not
        // at the number itself.
        Card->m_ShownValues = Card->m_TargetValues;
        const std::vector<FTile> Tiles = DrawOpen();
        // With Shown at -1 no entry matches, so the loop then demands that the fourteen entries
        // are hidden. It also catches a risen marker left on when the value falls.
        for (int32 E = 0; E < 14; ++E)
            EXPECT_EQ(DaxMenuInfo_IsWidgetEffectShown(*Card, E), E == C.Shown) << "entry " << E;
        const std::vector<FTile> Def = DigitsAt(Tiles, DAXBOARDINFO_VALUE_KEYS[4]);
        ASSERT_FALSE(Def.empty());
        // Magical defence is unchanged: the number's own colour.
        const std::vector<FTile> Plain = DigitsAt(Tiles, DAXBOARDINFO_VALUE_KEYS[6]);
        ASSERT_FALSE(Plain.empty());
        // The reference comes from the same draw, which works as long as both number widgets have
        // the same colour of their own.
        const FLinearColor Base = Plain[0].Colour;
        EXPECT_NEAR(Def[0].Colour.R, Base.R * C.Factor.R, 1e-3f);
        EXPECT_NEAR(Def[0].Colour.G, Base.G * C.Factor.G, 1e-3f);
        EXPECT_NEAR(Def[0].Colour.B, Base.B * C.Factor.B, 1e-3f);
        if (C.Shown >= 0)
        {
            const UUIObject* W = Card->FindChildWidget(DAXBOARDINFO_EFFECT_KEYS[4]);
            const FVector Placed = GetComponentScreenPosition(*Card->OwnedEffects[size_t(C.Shown)].Component);
            // On the widget of physical defence (its box).
            EXPECT_GE(Placed.X, At(DAXBOARDINFO_EFFECT_KEYS[4]).X - 0.5f);
            EXPECT_LE(Placed.X, At(DAXBOARDINFO_EFFECT_KEYS[4]).X + W->Size.X + 0.5f);
            EXPECT_GE(Placed.Y, At(DAXBOARDINFO_EFFECT_KEYS[4]).Y - 0.5f);
            EXPECT_LE(Placed.Y, At(DAXBOARDINFO_EFFECT_KEYS[4]).Y + W->Size.Y + 0.5f);
        }
    }
}

// Drawer and lift are two fractions that move 8 a second, full in 1/8 s. The drawer is open in
// three modes unless a flag takes the focus away; the lift belongs to browsing and the two editing
// steps. No case has both.
TEST_F(FDaxBoardUnionInfoTest, TheDrawerOpensInTheMenuCheckAndDisbandAndTheCardRisesWhileChoosing)
{
    struct FCase
    {
        uint8 Mode;
        int32 Flags;
        // 1/16 s * 8 = 0.5, half way. The lift runs at the same speed.
        float Open; // after 1/16 s from closed, and the lift
        float Lift;
    };
    const std::vector<FCase> Cases = {
        {DAXPARTYBOARD_STATE_COMMANDS, 0, 0.5f, 0.0f},
        {DAXPARTYBOARD_STATE_MEMBER_CHECK, 0, 0.5f, 0.0f},
        {DAXPARTYBOARD_STATE_DISBAND, 0, 0.5f, 0.0f},
        {DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_BROWSING, 0.0f, 0.5f},
        {DAXPARTYBOARD_STATE_COMMANDS, DAXPARTYBOARD_SORT_OPEN, 0.0f, 0.0f},
        {DAXPARTYBOARD_STATE_UNIONS, 0, 0.0f, 0.0f},
        {DAXPARTYBOARD_STATE_FORMATION, 0, 0.0f, 0.5f},
        {DAXPARTYBOARD_STATE_PLACEMENT, 0, 0.0f, 0.5f},
        {DAXPARTYBOARD_STATE_MOVE, 0, 0.0f, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << int32(C.Mode) << " flags " << C.Flags);
        Ctrl->CurrentState = C.Mode;
        Ctrl->m_BoardFlags = C.Flags;
        // Both start at 0, so a case that expects 0 proves that the fraction does not move, and
        // the others start from a known point.
        Card->m_CommandOpen = 0.0f;
        Card->m_Lift = 0.0f;
        Card->Tick(1.0f / 16.0f);
        EXPECT_NEAR(Card->m_CommandOpen, C.Open, 1e-4f);
        EXPECT_NEAR(Card->m_Lift, C.Lift, 1e-4f);
        // Together with the first tick this makes 3/16 s, or 1.5 without a limit; the exact
        // comparison below shows that the fractions stop at 1.
        Card->Tick(1.0f / 16.0f);
        Card->Tick(1.0f / 16.0f);
        EXPECT_EQ(Card->m_CommandOpen, C.Open > 0.0f ? 1.0f : 0.0f) << "1/8 s, no further";
        EXPECT_EQ(Card->m_Lift, C.Lift > 0.0f ? 1.0f : 0.0f);
    }
    // Back in the menu the card sinks and the drawer opens again.
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_COMMANDS;
    Ctrl->m_BoardFlags = 0;
    // Only the lift is set here. The drawer starts at 0 because the last case of the table leaves
    // it closed, so 1/32 s brings it to 0.25 while the lift falls from 1 to 0.75.
    Card->m_Lift = 1.0f;
    Card->Tick(1.0f / 32.0f);
    EXPECT_NEAR(Card->m_Lift, 0.75f, 1e-4f);
    EXPECT_NEAR(Card->m_CommandOpen, 0.25f, 1e-4f);

    // A lifted card is drawn 48 pixels higher, plate and all.
    Show(0);
    // Drawn first with the lift at 0, so that the reference is the resting position of the plate
    // on the rebuilt card.
    const float PlateY = [&] { DrawOpen(); return At(DAXBOARDINFO_KEY_NUMBER_PLATE).Y; }();
    Card->m_CommandOpen = 1.0f;
    Card->m_Lift = 1.0f;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_COMMANDS;
    const std::vector<FTile> Lifted = WhiteAt(Draw(Card), DAXBOARDINFO_KEY_NUMBER_PLATE);
    ASSERT_EQ(Lifted.size(), size_t(1));
    EXPECT_NEAR(Lifted[0].Y, PlateY - 48.0f, 1e-3f);
}

// The open part of the drawer is commands * open / 4, and the value block is shifted by that part
// minus 1, in list heights. The second half checks that the rows shrink toward the top edge by the
// open fraction.
TEST_F(FDaxBoardUnionInfoTest, TheValueBlockSlidesWithTheDrawerAndTheRowsSqueezeTowardItsTop)
{
    Show(0);
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_MEMBER_CHECK;
    const float ListHeight = Card->FindChildWidget(DAXBOARDINFO_KEY_LIST_BACK)->Size.Y;
    EXPECT_EQ(Card->m_CommandListHeight, ListHeight);
    const float Top = At(DAXBOARDINFO_KEY_LIST_BACK).Y;
    const float LineY = At(15).Y; // a white line of the value block
    // The far negative value stands for a line that was not drawn, so the position check fails and
    // no empty vector is read.
    auto LineAt = [&](const std::vector<FTile>& Tiles)
    {
        const std::vector<FTile> Line = WhiteAt(Tiles, 15);
        return Line.empty() ? -1e9f : Line[0].Y;
    };
    struct FCase
    {
        const char* Name;
        int32 Union;
        float Open;
        // Four commands half open: 4 * 0.5 / 4 - 1 = -0.5. One command fully open: 1 / 4 - 1 =
        // -0.75. Closed is -1, one whole list height up.
        float Shift; // of the value block, in list heights
    };
    PartyData_Union(1)->km_union_type = 1;
    for (const FCase& C : std::vector<FCase>{{"four commands open", 0, 1.0f, 0.0f},
                                             {"four commands half open", 0, 0.5f, -0.5f},
                                             {"one command open", 1, 1.0f, -0.75f},
                                             {"closed", 0, 0.0f, -1.0f}})
    {
        SCOPED_TRACE(C.Name);
        Show(C.Union);
        // This draw does the rebuild that Show asked for; the drawer is set after it and measured
        // in the second draw.
        Draw(Card);
        Card->m_CommandOpen = C.Open;
        const std::vector<FTile> Tiles = Draw(Card);
        EXPECT_NEAR(LineAt(Tiles), LineY + C.Shift * ListHeight, 1e-3f);
        // The drawer's background: a material copy of height times the open fraction.
        const float Fraction = float(Ctrl->m_CommandList.size()) * C.Open * 0.25f;
        // Counted because a closed drawer must not draw its background at all, not even with a
        // height of 0.
        size_t Backs = 0;
        for (const FTile& T : Tiles)
            if (T.Material && Card->MaterialCopies.size() > 1 && Card->MaterialCopies[1] &&
                T.Material == Card->MaterialCopies[1]->GetRenderProxy())
            {
                ++Backs;
                EXPECT_NEAR(T.H, ListHeight * Fraction, 1e-3f);
            }
        EXPECT_EQ(Backs, Fraction > 0.0f ? size_t(1) : size_t(0));
        for (const FTile& T : Tiles)
            if (T.Material && T.H > 0.0f && Card->MaterialCopies.size() > 1 &&
                T.Material == Card->MaterialCopies[1]->GetRenderProxy())
            {
                EXPECT_NEAR(T.Y, Top, 1e-3f) << "its top edge stays";
            }
    }

    // Half open with four commands: the highlight of row 2 halfway to the
    // top, half as high and half as opaque; the glyphs half height.
    Show(0);
    Draw(Card);
    Ctrl->m_CommandCursor = 2;
    auto* List = Cast<UPellUIList>(Card->FindChildWidget(DAXBOARDINFO_KEY_COMMAND_LIST));
    // The difference of two cells gives the distance from row 0 to row 2 without the list's own
    // origin; it is then added to the widget's position.
    const float Row2 = List->GetCellPosition(DAXBOARDINFO_KEY_HIGHLIGHT, 0, 2).Y -
                       List->GetCellPosition(DAXBOARDINFO_KEY_HIGHLIGHT, 0, 0).Y;
    const float HighlightY = At(DAXBOARDINFO_KEY_HIGHLIGHT).Y + Row2;
    const float HighlightH = Card->FindChildWidget(DAXBOARDINFO_KEY_HIGHLIGHT)->Size.Y;
    const FLinearColor Base = ColourOf(DAXBOARDINFO_KEY_HIGHLIGHT);
    Card->m_CommandOpen = 0.5f;
    const std::vector<FTile> Half = Draw(Card);
    const std::vector<FTile> Highlight = WhiteAt(Half, DAXBOARDINFO_KEY_HIGHLIGHT);
    ASSERT_EQ(Highlight.size(), size_t(1));
    // Positions shrink toward Top: a row 80 pixels below it is drawn 40 below when half open.
    // Height and opacity take the same factor.
    EXPECT_NEAR(Highlight[0].Y, Top + (HighlightY - Top) * 0.5f, 1e-3f);
    EXPECT_NEAR(Highlight[0].H, HighlightH * 0.5f, 1e-3f);
    EXPECT_NEAR(Highlight[0].Colour.A, Base.A * 0.5f, 2e-2f);
    float FullGlyph = 0.0f, HalfGlyph = 0.0f;
    // Text above the list's top, such as the name line, is left out. Glyphs differ in height, so
    // the tallest of each draw is compared.
    for (const FTile& T : Half)
        if (IsGlyph(T) && T.Y >= Top - 0.5f)
            HalfGlyph = std::max(HalfGlyph, T.H);
    Card->m_CommandOpen = 1.0f;
    for (const FTile& T : Draw(Card))
        if (IsGlyph(T) && T.Y >= Top - 0.5f)
            FullGlyph = std::max(FullGlyph, T.H);
    ASSERT_GT(FullGlyph, 0.0f);
    EXPECT_NEAR(HalfGlyph, FullGlyph * 0.5f, 0.6f);
}

// Two sets of flags are at work: the card's own, computed at the rebuild, grey the highlight,
// while the controller's dim the text. The cases set them apart to show that neither stands in for
// the other.
TEST_F(FDaxBoardUnionInfoTest, TheHighlightGreysUnavailableCommandsAndTheTextDimsRefusedOnes)
{
    // The arguments are the commands, the number of formations and the number of reserve units.
    // Command 0 needs at least one of both, command 2 at least two formations; 1, 3 and 4 are
    // never refused here.
    EXPECT_EQ(DaxPartyBoardInfo_HighlightFlags({0}, 1, 1), (TArray<int32>{1}));
    EXPECT_EQ(DaxPartyBoardInfo_HighlightFlags({0}, 0, 1), (TArray<int32>{0})) << "make needs a formation";
    EXPECT_EQ(DaxPartyBoardInfo_HighlightFlags({0}, 3, 0), (TArray<int32>{0})) << "make needs a reserve unit";
    EXPECT_EQ(DaxPartyBoardInfo_HighlightFlags({1, 2, 3, 4}, 1, 0), (TArray<int32>{1, 0, 1, 1}));
    EXPECT_EQ(DaxPartyBoardInfo_HighlightFlags({1, 2, 3, 4}, 2, 0), (TArray<int32>{1, 1, 1, 1}));

    const FLinearColor Widget = ColourOf(DAXBOARDINFO_KEY_HIGHLIGHT);
    struct FCase
    {
        const char* Name;
        int32 Union;
        std::vector<int32> Formations;
        std::vector<int32> Reserve;
        int32 Cursor;
        std::vector<int32> CtrlFlags; // the controller's, set after the rebuild
        bool bGrey;
        float TextK; // of the chosen row's text
    };
    // The second case has a formation and a reserve unit, so its highlight keeps the widget's
    // colour although the controller refuses the command. In the last case the controller has one
    // flag for four rows, and a row without a flag counts as refused.
    const std::vector<FCase> Cases = {
        {"empty slot without reserve", 2, {0, 1}, {}, 0, {1}, true, 1.0f},
        {"empty slot with reserve and a formation, refused", 2, {0}, {4}, 0, {0}, false, 0.25f},
        {"one formation: change formation greyed", 0, {0}, {}, 1, {1, 0, 1, 1}, true, 0.25f},
        {"two formations", 0, {0, 1}, {}, 1, {1, 1, 1, 1}, false, 1.0f},
        {"disband refused", 0, {0, 1}, {}, 3, {1, 1, 1, 0}, false, 0.25f},
        {"controller flags shorter than the list", 0, {0, 1}, {}, 3, {1}, false, 0.25f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Ctrl->m_FormationList.assign(C.Formations.begin(), C.Formations.end());
        Ctrl->m_ReserveList.assign(C.Reserve.begin(), C.Reserve.end());
        Show(C.Union);
        // The rebuild happens in this draw and works out the card's own flags from the lists
        // above. The controller's flags are set after it, so the values of the case are the ones
        // drawn.
        Draw(Card);
        Ctrl->m_CommandCursor = C.Cursor;
        Ctrl->m_CommandEnabled.assign(C.CtrlFlags.begin(), C.CtrlFlags.end());
        const std::vector<FTile> Tiles = DrawOpen();
        const std::vector<FTile> Highlight = WhiteAt(Tiles, DAXBOARDINFO_KEY_HIGHLIGHT);
        ASSERT_EQ(Highlight.size(), size_t(1));
        // The grey replaces the widget's colour, alpha included, and is not multiplied onto it.
        const FLinearColor Want = C.bGrey ? FLinearColor(0.5f, 0.5f, 0.5f, 1.0f) : Widget;
        EXPECT_NEAR(Highlight[0].Colour.R, Want.R, 1e-2f);
        EXPECT_NEAR(Highlight[0].Colour.A, Want.A, 1e-2f);
        // The chosen row's glyphs against row 0's (which the controller allows).
        auto* List = Cast<UPellUIList>(Card->FindChildWidget(DAXBOARDINFO_KEY_COMMAND_LIST));
        const float Top = At(DAXBOARDINFO_KEY_COMMAND_TEXT).Y;
        const float Pitch = List->GetCellPosition(DAXBOARDINFO_KEY_COMMAND_TEXT, 0, 1).Y -
                            List->GetCellPosition(DAXBOARDINFO_KEY_COMMAND_TEXT, 0, 0).Y;
        // Pitch divides below, so a list whose rows do not advance has to stop the test here.
        ASSERT_GT(Pitch, 0.0f);
        // -1 marks a row in which no glyph was found; the assertion after the loop makes sure that
        // row 0, the reference, was seen.
        std::vector<FLinearColor> RowColour(4, FLinearColor(-1.0f, -1.0f, -1.0f, -1.0f));
        for (const FTile& T : Tiles)
            if (IsGlyph(T) && T.Y >= Top - 0.5f)
                if (const int32 Row = int32((T.Y - Top + 0.5f) / Pitch); Row >= 0 && Row < 4)
                    RowColour[size_t(Row)] = T.Colour;
        ASSERT_GT(RowColour[0].R, 0.0f);
        // Row 0 is the reference for the text, so TextK is read only when the cursor is on another
        // row.
        if (C.Cursor > 0)
        {
            EXPECT_NEAR(RowColour[size_t(C.Cursor)].R, RowColour[0].R * C.TextK, 1e-2f);
        }
    }

    // The controller's list grows past the flags of the last rebuild: the
    // extra row's highlight is grey, nothing read past the stored flags.
    Show(1);
    // The type changes after Show, so the forced call that follows makes sure the rebuild uses the
    // guest type and its single command.
    PartyData_Union(1)->km_union_type = 1;
    Card->SetUnion(1, 1);
    Draw(Card);
    ASSERT_EQ(Card->m_CommandEnabled.size(), size_t(1));
    // Grown without a rebuild: the card still stores one flag while the cursor goes to row 3. The
    // controller allows all four rows, so the grey can only come from the missing stored flag.
    Ctrl->m_CommandList = {1, 2, 3, 4};
    Ctrl->m_CommandEnabled = {1, 1, 1, 1};
    Ctrl->m_CommandCursor = 3;
    const std::vector<FTile> Highlight = WhiteAt(DrawOpen(), DAXBOARDINFO_KEY_HIGHLIGHT);
    ASSERT_EQ(Highlight.size(), size_t(1));
    EXPECT_NEAR(Highlight[0].Colour.R, 0.5f, 1e-2f);
}

TEST_F(FDaxBoardUnionInfoTest, TheMenuCursorSitsOnTheChosenCommandOnlyInTheCommandMenuFullyOpen)
{
    Show(0);
    Draw(Card);
    auto* List = Cast<UPellUIList>(Card->FindChildWidget(DAXBOARDINFO_KEY_COMMAND_LIST));
    const FVector2D Point = At(DAXBOARDINFO_KEY_CURSOR_POINT);
    // The distance from row 0 to row 1 in the list, to be added to the cursor point's own position
    // for command 1.
    const float Row1 = List->GetCellPosition(DAXBOARDINFO_KEY_CURSOR_POINT, 0, 1).Y -
                       List->GetCellPosition(DAXBOARDINFO_KEY_CURSOR_POINT, 0, 0).Y;
    struct FCase
    {
        const char* Name;
        uint8 Mode;
        int32 Flags;
        float Open;
        bool bCursor;
    };
    // The drawer stands open in member check and disband too, but the player does not choose a
    // command there, so no cursor is drawn. The 0.99 case shows that the cursor waits for exactly
    // 1.
    for (const FCase& C : std::vector<FCase>{{"command menu", 1, 0, 1.0f, true},
                                             {"not fully open", 1, 0, 0.99f, false},
                                             {"member check", 2, 0, 1.0f, false},
                                             {"disband", 8, 0, 1.0f, false},
                                             {"member-list focus", 1, DAXPARTYBOARD_BROWSING, 1.0f, false}})
    {
        SCOPED_TRACE(C.Name);
        Ctrl->CurrentState = C.Mode;
        Ctrl->m_BoardFlags = C.Flags;
        Ctrl->m_CommandCursor = 1;
        Card->m_CommandOpen = C.Open;
        // The points are collected across draws, so those of the previous case have to go before
        // this draw is counted.
        CursorPoints.clear();
        Draw(Card);
        ASSERT_EQ(CursorPoints.size(), C.bCursor ? size_t(1) : size_t(0));
        if (C.bCursor)
        {
            EXPECT_NEAR(CursorPoints[0].X, Point.X, 1e-3f);
            EXPECT_NEAR(CursorPoints[0].Y, Point.Y + Row1, 1e-3f);
        }
    }
}

TEST_F(FDaxBoardUnionInfoTest, WithoutTheControllerNothingIsDrawnAndTheMarkersStayHidden)
{
    Show(0);
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->RequestedState = DAXPARTYBOARD_STATE_PLACEMENT;
    Ctrl->m_Snapshot.Enable = 1;
    // Zeros as saved values make the 10 hit points set below a rise, which shows entry 0, provided
    // both states stay in the placement step.
    Ctrl->m_Snapshot.Values = {};
    PartyData_Union(0)->km_hp_base = 10;
    DrawOpen();
    // A marker must be visible first; otherwise the check for hidden markers below would pass
    // without proving anything.
    ASSERT_TRUE(DaxMenuInfo_IsWidgetEffectShown(*Card, 0));
    const int32 Id = Party->UnionBoardCtrlId;
    // With -1 the card finds no controller. The draw must still hide the marker that the last one
    // showed, as the effects would otherwise stay on screen without their card.
    Party->UnionBoardCtrlId = -1;
    EXPECT_TRUE(Draw(Card).empty());
    for (int32 E = 0; E < 14; ++E)
        EXPECT_FALSE(DaxMenuInfo_IsWidgetEffectShown(*Card, E));
    // Tick has to get through without a controller as well; there is nothing to compare, it just
    // must not crash.
    Card->Tick(0.1f);
    // Put back after the last use, so the fixture is taken down with the id it was set up with.
    Party->UnionBoardCtrlId = Id;
}

/*
 * Checks a battle window that lists a union's units: the action names it writes into them, where
 * its rows sit and what it draws. A test fills the command-list sheet, builds a union record on
 * its own stack and hands the address to SetUnion. The window finds the sheet row by union id and
 * the block by target, takes each slot's action at the current command position and stores its
 * name in the record, where the tests decode it. Union, target and command position can come from
 * a global set of callbacks, which the fixture clears before and after each test.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattlePcUnitList.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleStatusTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using FCommandRow = FQuorPlanDatat_battle_menu_command_listSt;

// One target block as a test writes it: the five slot unit ids and, per
// slot, the action of each command position (-1 for none).
struct FTestBlock
{
    int32 Target = 0;
    std::array<int32, 5> Units{-1, -1, -1, -1, -1};
    // The empty braces make each entry 0, which is a real action, so the code that builds a block
    // first fills the slots with -1.
    std::array<std::array<int32, 15>, 5> Actions{};
};

class PellBattlePcUnitListTest : public FPellBattleStatusTest
{
protected:
    void SetUp() override
    {
        UPellBattlePcUnitList::StaticClass();
        FPellBattleStatusTest::SetUp();
        PellBattlePcUnitList_GetLinks() = {};
        // Action a is named by word row 100 + a, whose text is "A<a>".
        Sheets.SetRows(QuorPlanSheet::battle_action_data, 4, 40);
        // 140 rows are needed because the last action, 39, is named by row 139.
        Sheets.SetRows(QuorPlanSheet::word_battle_action, 4, 140);
        for (int32 A = 0; A < 40; ++A)
        {
            Sheets.Poke<uint16>(QuorPlanSheet::battle_action_data, A, 0, uint16(100 + A));
            const std::string Name = "A" + std::to_string(A);
            const FPellCodes Codes = FCodes().Text(std::u16string(Name.begin(), Name.end())).End();
            // The view carries its length, so a zero byte among the codes does not cut the text
            // short.
            Sheets.Poke<int32>(QuorPlanSheet::word_battle_action, 100 + A, 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
        }
        SetCommandRows({});
        List = Create<UPellBattlePcUnitList>();
        ASSERT_NE(List, nullptr);
        auto* Rows = Cast<UPellUIList>(List->FindChildWidget(80));
        ASSERT_NE(Rows, nullptr) << "scene 59's unit row list";
        Pitch = Rows->Size.Y;
        // The offset checks compare against multiples of the pitch; at 0 they would hold without
        // any alignment.
        ASSERT_GT(Pitch, 0.0f);
    }
    void TearDown() override
    {
        // The callbacks may capture a test's locals by reference. Those are gone by now, so the
        // links are dropped before the base tear-down runs.
        PellBattlePcUnitList_GetLinks() = {};
        FPellBattleStatusTest::TearDown();
    }

    // Rows of the command list: union id and its target blocks.
    void SetCommandRows(const std::vector<std::pair<int32, std::vector<FTestBlock>>>& Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_battle_menu_command_list;
        Sheets.SetRows(Sheet, int32(sizeof(FCommandRow)), int32(Rows.size()));
        for (int32 R = 0; R < int32(Rows.size()); ++R)
        {
            const auto& [UnionId, Blocks] = Rows[size_t(R)];
            Sheets.Poke<int32>(Sheet, R, 0, UnionId);
            for (int32 B = 0; B < 8; ++B)
            {
                // A block is 96 int32 values, 384 bytes: the target, five unit ids, 15 values not
                // written here, then 5 * 15 actions from index 21. The action of block 1, slot 2,
                // command 3 lies 384 + 4 * (21 + 30 + 3) = 600 bytes after km_record_0.
                const int32 Base = int32(offsetof(FCommandRow, km_record_0)) + 384 * B;
                FTestBlock Block;
                Block.Target = -100; // matches no target
                // Unused blocks are written out too: zeros would read as target 0 with action 0 in
                // each slot.
                for (auto& Slot : Block.Actions)
                    Slot.fill(-1);
                if (B < int32(Blocks.size()))
                    Block = Blocks[size_t(B)];
                Sheets.Poke<int32>(Sheet, R, Base, Block.Target);
                for (int32 K = 0; K < 5; ++K)
                {
                    Sheets.Poke<int32>(Sheet, R, Base + 4 * (1 + K), Block.Units[size_t(K)]);
                    for (int32 C = 0; C < 15; ++C)
                        Sheets.Poke<int32>(Sheet, R, Base + 4 * (21 + 15 * K + C),
                                           Block.Actions[size_t(K)][size_t(C)]);
                }
            }
        }
    }
    // A block for target Target whose units fill Slots; slot k's action at
    // command c is 10 k + c unless listed in NoAction as {k, c}.
    static FTestBlock Block(int32 Target, std::vector<int32> Slots,
                            std::vector<std::pair<int32, int32>> NoAction = {})
    {
        FTestBlock Out;
        Out.Target = Target;
        for (auto& Slot : Out.Actions)
            Slot.fill(-1);
        for (int32 K : Slots)
        {
            // These ids differ on purpose of place from the record's: for union 4, slot 1 is unit
            // 11 here and 21 in UnionOf. Names are expected all the same, so the lookup has to go
            // by slot and not by unit id.
            Out.Units[size_t(K)] = 10 + K;
            // The cap keeps the action inside the 40 rows of the sheet: slot 4 at command 0 would
            // be 40 and becomes 39.
            for (int32 C = 0; C < 15; ++C)
                Out.Actions[size_t(K)][size_t(C)] = std::min(39, 10 * K + C);
        }
        for (auto [K, C] : NoAction)
            Out.Actions[size_t(K)][size_t(C)] = -1;
        return Out;
    }
    // A union record with one unit row per slot.
    static FPellUnionInfo UnionOf(int32 Id, std::vector<int32> Slots, int32 Target)
    {
        FPellUnionInfo Out;
        Out.m_UnionId = Id;
        Out.m_TargetUnion = Target;
        for (int32 K : Slots)
        {
            // The reference holds until the next emplace_back, which may move the units. The slot
            // is stored apart from the position in the list: for slots 0, 2, 3 the second entry
            // has slot 2.
            FPellUnitInfo& Unit = Out.m_UnitInfo.emplace_back();
            Unit.m_Slot = K;
            Unit.m_UnitId = 5 * Id + K;
        }
        return Out;
    }
    static std::vector<std::string> Names(const FPellUnionInfo& Union)
    {
        std::vector<std::string> Out;
        for (const FPellUnitInfo& Unit : Union.m_UnitInfo)
        {
            std::string Name;
            // ReadCode moves Pos forward itself, so the loop has no step of its own. A code takes
            // two bytes, hence the test on Pos + 1; an empty name gives an empty string.
            for (int32 Pos = 0; Pos + 1 < int32(Unit.m_CommandName.size());)
            {
                const uint16 Code = PellMessage_ReadCode(Unit.m_CommandName, Pos);
                if (Code == PELLCODE_StreamEnd)
                    break;
                // Narrowing to char is enough because the names are plain ASCII, such as "A12".
                Name.push_back(char(Code));
            }
            Out.push_back(Name);
        }
        return Out;
    }

    UPellBattlePcUnitList* List = nullptr;
    float Pitch = 0.0f;
};

TEST_F(PellBattlePcUnitListTest, ActionNamesPerSlotAndTheRowsBottomAligned)
{
    struct FCase
    {
        const char* What;
        std::vector<int32> Slots;                  // the union's units
        std::vector<std::pair<int32, int32>> None; // {slot, command} without an action
        int32 Command;
        std::vector<std::string> Want;
    };
    const FCase Cases[] = {
        {"three units, all with actions", {0, 1, 2}, {}, 2, {"A2", "A12", "A22"}},
        {"slot 1 has no action for this command", {0, 1, 2}, {{1, 3}}, 3, {"A3", "", "A23"}},
        {"slot 1 empty: the rows take slots 0, 2, 3", {0, 2, 3}, {}, 1, {"A1", "A21", "A31"}},
        {"five units", {0, 1, 2, 3, 4}, {}, 0, {"A0", "A10", "A20", "A30", "A39"}},
        {"command position 14, the last", {0}, {}, 14, {"A14"}},
        {"command position 15 names nothing", {0, 1}, {}, 15, {"", ""}},
        {"a negative command position names nothing", {0, 1}, {}, -1, {"", ""}},
    };
    for (const FCase& Case : Cases)
    {
        // The block for target 8 is a decoy in front of the wanted one. In the second case, at
        // command 3, taking it would name slot 1 "A13" where nothing is expected.
        SetCommandRows({{4, {Block(8, {0, 1}), Block(9, Case.Slots, Case.None)}}});
        FPellUnionInfo Union = UnionOf(4, Case.Slots, 9);
        const int32 Command = Case.Command;
        PellBattlePcUnitList_GetLinks().CommandPosition = [Command] { return Command; };
        List->SetUnion(&Union);
        EXPECT_EQ(Names(Union), Case.Want) << Case.What;
        EXPECT_FLOAT_EQ(List->m_ListOffsetX, 0.0f) << Case.What;
        // The list has room for five rows and is pushed down by the unused ones: three units give
        // two pitches, five give none.
        EXPECT_FLOAT_EQ(List->m_ListOffsetY, Pitch * float(5 - int32(Case.Slots.size()))) << Case.What;
        // The window keeps the record's address and empties the old names on a switch, so it has
        // to let go before Union dies at the end of this pass.
        List->SetUnion(nullptr);
    }
}

TEST_F(PellBattlePcUnitListTest, TheCursorsOfTheOtherWindowsChooseRowAndBlock)
{
    // Union 4 has rows for targets 8 and 9; union 5 a row of its own.
    SetCommandRows({{5, {Block(9, {0})}}, {4, {Block(8, {0}, {{0, 0}}), Block(9, {0})}}});
    // The record says target 8 while the cursor link below says 9, so the two sources disagree.
    // Union 4 is the second row of the sheet, which makes the search go by id and not by position.
    FPellUnionInfo Union = UnionOf(4, {0}, 8);
    // Both are captured by reference, so assigning to them later changes what the links answer;
    // the names follow at the next RefreshActionNames.
    int32 Target = 9, Cursor = 4;
    auto& Links = PellBattlePcUnitList_GetLinks();
    Links.CursorTarget = [&] { return Target; };
    Links.CursorUnion = [&] { return Cursor; };
    Links.CommandPosition = [] { return 5; };
    List->SetUnion(&Union);
    EXPECT_EQ(Names(Union), (std::vector<std::string>{"A5"})) << "the switch-target cursor wins over the record";
    Target = 8;
    List->RefreshActionNames();
    EXPECT_EQ(Names(Union), (std::vector<std::string>{"A5"})) << "target 8 names action 5 too";
    // Command 0 is where the two blocks differ: the one for target 8 has -1 there, the one for
    // target 9 has action 0.
    Links.CommandPosition = [] { return 0; };
    List->RefreshActionNames();
    EXPECT_EQ(Names(Union), (std::vector<std::string>{""})) << "target 8 has no action at command 0";

    // Without links the record's union and target answer.
    Links = {};
    // With target 8 the name would stay empty, so "A0" shows that the record's 9 was used. It also
    // shows that the command position counts as 0 when no link gives one.
    Union.m_TargetUnion = 9;
    List->RefreshActionNames();
    EXPECT_EQ(Names(Union), (std::vector<std::string>{"A0"}));
}

TEST_F(PellBattlePcUnitListTest, NoMatchingRowLeavesTheNamesEmptyAndStillAligns)
{
    SetCommandRows({{4, {Block(8, {0, 1})}}});
    FPellUnionInfo Other = UnionOf(4, {0, 1}, 8);
    List->SetUnion(&Other);
    EXPECT_EQ(Names(Other), (std::vector<std::string>{"A0", "A10"}));
    // Another union with no row: the old names go, the new ones stay empty.
    FPellUnionInfo Union = UnionOf(6, {0, 1, 2, 3}, 8);
    // Other must still be alive here, because the switch writes to the old record as well as the
    // new one.
    List->SetUnion(&Union);
    EXPECT_EQ(Names(Other), (std::vector<std::string>{"", ""})) << "switching emptied the old union's names";
    EXPECT_EQ(Names(Union), (std::vector<std::string>{"", "", "", ""}));
    // Four units leave one row unused, so the offset is one pitch although no names were found.
    EXPECT_FLOAT_EQ(List->m_ListOffsetY, Pitch);
}

TEST_F(PellBattlePcUnitListTest, WithoutARecordNothingChanges)
{
    // Odd values that no alignment would produce, so that even a reset to 0 would be noticed.
    List->m_ListOffsetX = 3.0f;
    List->m_ListOffsetY = 7.0f;
    List->SetUnion(nullptr);
    List->RefreshActionNames();
    EXPECT_FLOAT_EQ(List->m_ListOffsetX, 3.0f);
    EXPECT_FLOAT_EQ(List->m_ListOffsetY, 7.0f);
}

TEST_F(PellBattlePcUnitListTest, SwitchingUnionsHidesTheOldStatusEffects)
{
    // The template has to exist before the lookup below, which finds it by name.
    MakeTemplate(TEXT("MENU_1030_00_INTER"), "fx_poison");
    FPellUnionInfo Union = UnionOf(4, {0}, 8);
    Union.m_UnitInfo[0].m_StatSgnl.push_back(PellBattle_CreateScreenEffect(
        FindObject<UParticleSystem>(CreatePackage(TEXT("MENU_1030_00_INTER")), TEXT("fx_poison"))));
    // A null beside the real effect: drawing and switching both have to step over it.
    Union.m_UnitInfo[0].m_StatSgnl.push_back(nullptr);
    UParticleSystemComponent* Effect = Union.m_UnitInfo[0].m_StatSgnl[0];
    ASSERT_NE(Effect, nullptr);
    List->SetUnion(&Union);
    List->Open();
    UntilOpen(List);
    // One frame is run because the effect is made visible by drawing, not by opening.
    Frame();
    EXPECT_TRUE(Effect->IsDisp()) << "drawn: the shown entry's effect is visible";
    FPellUnionInfo Next = UnionOf(5, {0}, 8);
    List->SetUnion(&Next);
    // Checked without another frame in between: SetUnion itself hides the old effects.
    EXPECT_FALSE(Effect->IsDisp());
    // The test made the effect, so it also releases it, after the last use of the Effect pointer.
    PellBattle_ReleaseScreenEffect(Union.m_UnitInfo[0].m_StatSgnl[0]);
}

TEST_F(PellBattlePcUnitListTest, DrawShowsTheShownEntryAndTheActionInTheirRowsOnlyWhileActive)
{
    SetCommandRows({{4, {Block(8, {0, 1})}}});
    FPellUnionInfo Union = UnionOf(4, {0, 1}, 8);
    FPellUnitInfo& Second = Union.m_UnitInfo[1];
    Second.m_StatusNames = {FCodes().Text(u"ok").End(), FCodes().Text(u"Psn").End()};
    Second.m_StatColorA = {FLinearColor(1, 1, 1, 1), FLinearColor(1.0f, 0.0f, 0.5f, 1.0f)};
    // The index picks the same place in the names and the colours, here "Psn" and the colour (1,
    // 0, 0.5).
    Second.m_StatSgnlIndex = 1;
    List->SetUnion(&Union);
    List->Open();
    UntilOpen(List);
    // The bare call drops the glyphs recorded while the window opened, so that the next one
    // returns those of this Draw.
    Glyphs();
    List->Draw(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    const std::u16string Text = Chars(Drawn);
    EXPECT_NE(Text.find(u"Psn"), std::u16string::npos) << "entry 1 is the one shown";
    EXPECT_EQ(Text.find(u"ok"), std::u16string::npos);
    EXPECT_NE(Text.find(u"A0"), std::u16string::npos);
    // The position in the text doubles as the index into Drawn, which relies on Chars giving one
    // character per glyph in drawing order.
    const size_t Action = Text.find(u"A10");
    ASSERT_NE(Action, std::u16string::npos);
    // Row 1 of two, bottom-aligned: three row pitches below its place.
    auto* Rows = Cast<UPellUIList>(List->FindChildWidget(80));
    const FVector2D Place = Rows->GetCellPositionIn(79, 84, 0, 1);
    EXPECT_FLOAT_EQ(Drawn[Action].X, List->GetPosition().X + Place.X);
    EXPECT_FLOAT_EQ(Drawn[Action].Y, List->GetPosition().Y + Place.Y + 3.0f * Pitch);
    // The status text: box colour times window colour times the entry's colour.
    const FDrawnGlyph& P = Drawn[Text.find(u"Psn")];
    const FLinearColor Box = Cast<UPellUITextBox>(List->FindChildWidget(85))->GetColor();
    EXPECT_FLOAT_EQ(P.Color.R, Box.R * List->GetColor().R);
    // The entry's green is 0, so the product is 0 whatever the box and window colours are; its
    // blue of 0.5 halves theirs.
    EXPECT_FLOAT_EQ(P.Color.G, 0.0f);
    EXPECT_FLOAT_EQ(P.Color.B, Box.B * List->GetColor().B * 0.5f);

    List->Hide();
    UntilState(List, PELLWINDOW_HIDDEN);
    Glyphs();
    List->Draw(Canvas.get());
    EXPECT_EQ(Chars(Glyphs()).find(u"A10"), std::u16string::npos) << "hidden: nothing of the rows";
}

TEST_F(PellBattlePcUnitListTest, InitBindsTheSceneAndACloseLetsTheRecordGo)
{
    ASSERT_NE(List->UIScene, nullptr);
    EXPECT_EQ(List->UIScene, Menu->GetUIScene(PELLPCUNIT_SCENE));
    EXPECT_TRUE(List->AreLayersBound());
    FPellUnionInfo Union = UnionOf(4, {0}, 8);
    List->SetUnion(&Union);
    List->Open();
    UntilOpen(List);
    List->Close();
    // Closing takes several frames, and the record and scene are checked once it has finished. The
    // record is a local of the test, so the window must not hold its address any longer.
    UntilState(List, PELLWINDOW_CLOSED);
    EXPECT_EQ(List->m_Union, nullptr);
    EXPECT_EQ(List->UIScene, nullptr);
}
} // namespace

namespace
{
// A texture of 8 x 8 texels of one colour, in place of the empty one the
// scene import made under that name.
void FillTexture(const TCHAR* Package, const TCHAR* Name, std::array<uint8, 4> Colour)
{
    auto* Texture = FindObject<UTexture2D>(CreatePackage(Package), Name);
    // A failure here ends this function but not the test that called it.
    ASSERT_NE(Texture, nullptr) << FString(Name).ToUtf8();
    TArray<uint8> Pixels;
    for (int32 I = 0; I < 64; ++I)
        Pixels.insert(Pixels.end(), Colour.begin(), Colour.end());
    Texture->Init(8, 8, Pixels, false);
    Texture->Filter = SF_Point;
    Texture->UpdateResource();
}

TEST_F(PellBattlePcUnitListTest, DrawnHeadlessThePanelShowsItsRowsBottomAligned)
{
    FImageTestContext Context(1280, 720);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FillTexture(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), {255, 255, 255, 255});
    FillTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), {60, 90, 150, 255});
    // The picture holds textures only (material tiles draw by the state of
    // the material system): the fixed mark over the white texture; the faces,
    // drawn through their material instances, are left out, and the kit's
    // font draws each glyph as a plain box (the texts themselves are checked
    // on the recording canvas above).
    auto* Mark = Cast<UPellUIImage>(List->FindChildWidget(6));
    ASSERT_NE(Mark, nullptr);
    Mark->GetImageComponent()->SetImage(
        FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9900_00_INTER")), TEXT("tx_menu_white")));
    // Slot 2 is left out, so the three rows show slots 0, 1 and 3, two pitches down. At command 2
    // their actions are A2, A12 and A32.
    SetCommandRows({{4, {Block(8, {0, 1, 3})}}});
    SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("caption_pc_unit"), FCodes().Text(u"Units").End()}});
    FPellUnionInfo Union = UnionOf(4, {0, 1, 3}, 8);
    for (size_t I = 0; I < Union.m_UnitInfo.size(); ++I)
    {
        FPellUnitInfo& Unit = Union.m_UnitInfo[I];
        Unit.m_StatusNames.push_back(FCodes().Text(I == 1 ? u"Poison" : u"OK").End());
        Unit.m_StatColorA.push_back(I == 1 ? FLinearColor(0.6f, 1.0f, 0.4f, 1.0f) : FLinearColor(1, 1, 1, 1));
    }
    PellBattlePcUnitList_GetLinks().CommandPosition = [] { return 2; };
    List->SetUnion(&Union);
    List->Open();
    UntilOpen(List);

    FBackBufferTarget Screen(1280, 720);
    {
        // The inner scope ends the canvas before the picture is read back, and Flush sends its
        // batched drawing to the target first.
        FCanvas Shot(&Screen);
        Shot.Clear(FLinearColor(0.02f, 0.04f, 0.12f, 1.0f));
        List->Draw(&Shot);
        Shot.Flush();
    }
    const FImage Picture = Context.ReadBack();
    const std::string Shown = (std::filesystem::current_path() / "BattlePcUnitList.png").string();
    FString Error;
    // The picture is saved before it is compared, so it is there to look at when the comparison
    // fails. EXPECT lets the comparison run even if saving did not work.
    EXPECT_TRUE(appSavePng(FString::FromUtf8(Shown), Picture, Error)) << Error.ToUtf8();
    EXPECT_TRUE(MatchesImageFixture(Picture, "BattlePcUnitList.png"));
}
} // namespace

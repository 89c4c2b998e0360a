// The top screen's union list, opened through the party menu: which unions
// it lists and in what order, the rows they take, the names made through
// the union name tag, the tints and colours by union type, the leader's
// face and the values read every frame.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"

#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/MaterialInstance.h"

#include <gtest/gtest.h>

using namespace TopInfoKit;

namespace
{
// Type colours: row 0 (normal) band 255,0,0,255 mark 255,0,255,0; row 1
// (guest) band 255,255,0,0 mark 255,0,0,255 (alpha first).
const std::vector<std::array<int32, 8>> GTypes = {{255, 255, 0, 0, 255, 0, 255, 0},
                                                  {255, 0, 255, 0, 255, 0, 0, 255}};
} // namespace

// Adds the union type colours to the panel fixture and turns drawn position numbers back into list
// rows. The colours go in before a test opens the menu, so the list finds them when it is built.
class FDaxPartyTopUnionTest : public FDaxPartyTopPanelTest
{
protected:
    void SetUp() override
    {
        FDaxPartyTopPanelTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        ASSERT_FALSE(HasFatalFailure());
        UnionTypes(GTypes);
    }
    // Gives null when the menu does not open or the slot holds no union panel; callers ASSERT on
    // it before use.
    UDaxMenuPartyTopPanelUnion* OpenUnions()
    {
        if (!OpenMenu())
            return nullptr;
        return Panel<UDaxMenuPartyTopPanelUnion>(UNION_SLOT);
    }
    // The list row of each drawn position number, by the numbers' places.
    std::vector<std::pair<int32, int32>> RowsOfNumbers(UDaxMenuPartyTopPanelUnion* Unions)
    {
        auto* List = Cast<UPellUIList>(Unions->FindChildWidget(DAXTOPUNION_KEY_LIST));
        const float Top = At(Unions, DAXTOPUNION_KEY_NUMBER).Y;
        // The distance from one list row to the next, measured on the same widget in rows 0 and 1,
        // so the test does not depend on a fixed layout.
        const float Pitch = List->GetCellPosition(DAXTOPUNION_KEY_NUMBER, 0, 1).Y -
                            List->GetCellPosition(DAXTOPUNION_KEY_NUMBER, 0, 0).Y;
        std::vector<std::pair<int32, int32>> Out;
        const FVector2D Number = At(Unions, DAXTOPUNION_KEY_NUMBER);
        // AP, charge and HP are drawn with the same digit strip, so the position numbers are
        // picked out by the X at which their column starts. A number two pitches below the first
        // row's place gives row 2.
        for (const FNumber& N : Numbers(Draw(Unions)))
            if (std::fabs(N.X - Number.X) < 0.5f)
                Out.push_back({N.Value, int32(std::lround((N.Y - Top) / Pitch))});
        return Out;
    }
};

// Checks the sorted records and the drawn rows separately: Order covers all listed unions, while
// Numbers covers only those that fit into the six rows.
TEST_F(FDaxPartyTopUnionTest, NormalUnionsComeFirstThenGuestsEachBySortIdBottomAligned)
{
    struct FCase
    {
        const char* Name;
        std::vector<FUnion> Unions;
        std::vector<int32> Order;                     // t_union_param rows listed
        std::vector<std::pair<int32, int32>> Numbers; // position number, list row
    };
    // Three unions leave the first 6 - 3 = 3 rows empty and take rows 3 to 5. With eight, the
    // first 8 - 6 = 2 fall off the top, so row 0 shows number 3: numbers count places in the whole
    // order, not in the visible part.
    const std::vector<FCase> Cases = {
        {"sort ids 5, 2, 2: equal ids keep row order",
         {{1, 0, 5, 0}, {1, 0, 2, 1}, {1, 0, 2, 2}},
         {1, 2, 0},
         {{1, 3}, {2, 4}, {3, 5}}},
        {"a guest with the lowest id still comes last",
         {{1, 0, 9, 0}, {1, 0, 1, 1}, {1, 1, 0, 2}},
         {1, 0, 2},
         {{1, 3}, {2, 4}, {3, 5}}},
        {"out of use, no leader and type 2 are not listed",
         {{0, 0, 1, 0}, {1, 0, 2, -1}, {1, 2, 3, 2}, {1, 0, 4, 3}},
         {3},
         {{1, 5}}},
        {"eight unions in six rows: the first two are not shown",
         {{1, 0, 0, 0},
          {1, 0, 1, 1},
          {1, 0, 2, 2},
          {1, 0, 3, 3},
          {1, 0, 4, 4},
          {1, 0, 5, 5},
          {1, 0, 6, 6},
          {1, 0, 7, 7}},
         {0, 1, 2, 3, 4, 5, 6, 7},
         {{3, 0}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Eight characters in each case, so that leader numbers up to 7 exist whatever unions the
        // case lists.
        MakeParty(std::vector<const char16_t*>(8, u"x"), C.Unions);
        UDaxMenuPartyTopPanelUnion* Unions = OpenUnions();
        ASSERT_NE(Unions, nullptr);
        std::vector<int32> Order;
        for (const FDaxTopUnionRecord& R : Unions->Unions)
            Order.push_back(R.UnionRow);
        EXPECT_EQ(Order, C.Order);
        EXPECT_EQ(RowsOfNumbers(Unions), C.Numbers);
        Party->CloseAll();
        Frame();
    }
}

// The suffix picks a pattern row, and the pattern takes the leader's name through the "union_name"
// tag. Without a usable pattern the plain name is shown.
TEST_F(FDaxPartyTopUnionTest, NamesComeFromTheLeaderThroughTheUnionNameTag)
{
    struct FCase
    {
        const char* Name;
        std::vector<const char16_t*> Leaders;
        int16 Suffix; // -1 none
        const char16_t* Shown;
    };
    // A null leader gets a name id past the word rows, so the tag has nothing to insert. Only
    // pattern row 0 is written, which puts suffix 5 outside the sheet.
    const std::vector<FCase> Cases = {
        {"no pattern: the leader's name", {u"Ann"}, -1, u"Ann"},
        {"a pattern with the leader's name", {u"Ann"}, 0, u"Ann's"},
        {"a pattern, no name word: the pattern alone", {nullptr}, 0, u"'s"},
        {"a pattern row the sheet lacks: the name", {u"Ann"}, 5, u"Ann"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        MakeParty(C.Leaders, {{1, 0, 0, 0, C.Suffix}}, {LeaderPattern(u"'s")});
        UDaxMenuPartyTopPanelUnion* Unions = OpenUnions();
        ASSERT_NE(Unions, nullptr);
        ASSERT_EQ(Unions->OwnedTexts.size(), size_t(55));
        const std::u16string Drawn = Text(Draw(Unions));
        // The name is the first text drawn, so everything before the first bar is the name; the
        // captions follow it.
        EXPECT_EQ(Drawn.substr(0, Drawn.find(u'|')), C.Shown);
        Party->CloseAll();
        Frame();
    }

    // Three unions, one tag: each row keeps its own leader's name.
    MakeParty({u"Ann", u"Bob", u"Cy"}, {{1, 0, 0, 0, 0}, {1, 0, 1, 1, 0}, {1, 1, 2, 2, -1}},
              {LeaderPattern(u"'s")});
    UDaxMenuPartyTopPanelUnion* Unions = OpenUnions();
    ASSERT_NE(Unions, nullptr);
    // Cy's union has suffix -1 and type 1, hence the bare name and the guest label at the end.
    EXPECT_EQ(Text(Draw(Unions)), u"Ann's|AP|CH|HP|Bob's|AP|CH|HP|Cy|AP|CH|HP|GUEST")
        << "names, captions and the guest label of the guest row only";
    // There is one slot for the tag and each leader overwrites it. Ann's and Bob's rows still draw
    // correctly, so their texts must have been taken before the next name was written.
    const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("union_name"));
    EXPECT_EQ(Menu->NameSlots[size_t(Slot)], FCodes().Text(u"Cy").End()) << "the tag holds the last leader";
}

// Colours depend on the union type and are checked through both material copies and white tiles;
// the numbers are checked before and after the sheet changes under the open list.
TEST_F(FDaxPartyTopUnionTest, PlatesBandsAndMarksTakeTheUnionsTypeAndTheValuesFollowTheSheet)
{
    MakeParty({u"a", u"b"}, {{1, 0, 0, 0, -1, 300, 12, 3}, {1, 1, 1, 1, -1, 150, 8, 2}});
    FaceResource = nullptr;
    UDaxMenuPartyTopPanelUnion* Unions = OpenUnions();
    ASSERT_NE(Unions, nullptr);
    const std::vector<FTile> Tiles = Draw(Unions);
    const FLinearColor W = Unions->Color;

    // Plates: one material copy per record, tinted by its kind.
    ASSERT_EQ(Unions->MaterialCopies.size(), size_t(2));
    // Factors for red, green and blue, normal union first, then guest. They scale the plate's own
    // colour and then the window's, so the guest's green is Base.G * 1.25 * W.G.
    const float Tints[2][3] = {{0.3f, 0.5f, 1.5f}, {0.25f, 1.25f, 0.5f}};
    auto* Plate = Cast<UPellUIImage>(Unions->FindChildWidget(DAXTOPUNION_KEY_PLATE));
    ASSERT_NE(Plate, nullptr);
    const FLinearColor Base = Plate->ImageComponent->GetDrawColor();
    for (int32 K = 0; K < 2; ++K)
    {
        SCOPED_TRACE(K);
        ASSERT_NE(Unions->MaterialCopies[size_t(K)], nullptr);
        FLinearColor Colour;
        // The tint is a parameter of the material, so the two rows can differ only because each
        // record has its own copy.
        ASSERT_TRUE(Unions->MaterialCopies[size_t(K)]->GetVectorParameterValue(FName(TEXT("Color")), Colour));
        EXPECT_NEAR(Colour.R, Base.R * Tints[K][0] * W.R, 1e-4f);
        EXPECT_NEAR(Colour.G, Base.G * Tints[K][1] * W.G, 1e-4f);
        EXPECT_NEAR(Colour.B, Base.B * Tints[K][2] * W.B, 1e-4f);
        EXPECT_NEAR(Colour.A, Base.A * W.A, 1e-4f) << "alpha unchanged";
    }

    // Bands (first colour) and marks (third colour) by the type's row.
    const FVector2D Band = At(Unions, DAXTOPUNION_KEY_BAND), Mark = At(Unions, DAXTOPUNION_KEY_MARK);
    std::vector<FLinearColor> Bands, Marks;
    for (const FTile& T : Images(Tiles))
    {
        // The width limit keeps out wider white images that start at the same X as the band.
        if (std::fabs(T.X - Band.X) < 0.5f && T.W < 10.0f)
            Bands.push_back(T.Colour);
        if (std::fabs(T.X - Mark.X) < 0.5f)
            Marks.push_back(T.Colour);
    }
    ASSERT_EQ(Bands.size(), size_t(2));
    ASSERT_EQ(Marks.size(), size_t(2));
    // The table puts alpha first, so 255, 255, 0, 0 is opaque red. The normal union has a red band
    // and a green mark, the guest a green band and a blue mark, each times the window's colour.
    EXPECT_FLOAT_EQ(Bands[0].R, W.R);
    EXPECT_FLOAT_EQ(Bands[0].G, 0.0f);
    EXPECT_FLOAT_EQ(Bands[1].G, W.G);
    EXPECT_FLOAT_EQ(Bands[1].R, 0.0f);
    EXPECT_FLOAT_EQ(Marks[0].G, W.G);
    EXPECT_FLOAT_EQ(Marks[0].B, 0.0f);
    EXPECT_FLOAT_EQ(Marks[1].B, W.B);
    EXPECT_FLOAT_EQ(Marks[1].G, 0.0f);
    (void)Mark;

    // AP, AP charge, HP and the position number of each row.
    std::vector<int32> Values;
    for (const FNumber& N : Numbers(Tiles))
        Values.push_back(N.Value);
    EXPECT_EQ(Values, (std::vector<int32>{12, 3, 300, 1, 8, 2, 150, 2}));

    // Values are read every frame; the order is not.
    PartyData_Union(0)->km_hp_base = 999;
    // Sort id 50 would move this union behind the other if the list were sorted again; it must
    // stay first with number 1 while its HP turns to 999.
    PartyData_Union(0)->km_menu_sort_id = 50;
    Frame();
    Values.clear();
    for (const FNumber& N : Numbers(Draw(Unions)))
        Values.push_back(N.Value);
    EXPECT_EQ(Values, (std::vector<int32>{12, 3, 999, 1, 8, 2, 150, 2}));
}

// Builds a face table with a single row, so one leader has a picture to load and the other must
// keep the texture of the widget itself.
TEST_F(FDaxPartyTopUnionTest, TheLeadersFaceReplacesTheWidgetsTexture)
{
    // Character 0's face is "face_battle" row 0; character 1 has none.
    MakeParty({u"a", u"b"}, {{1, 0, 0, 0}, {1, 0, 1, 1}});
    // Place of the face number within a "unit_characters" row. Character 0 gets 0 and character 1
    // gets 1, for which the table below has no row.
    constexpr int32 FaceAt = 108;
    Sheets.Poke<uint16>(QuorPlanSheet::unit_characters, 0, FaceAt, 0);
    Sheets.Poke<uint16>(QuorPlanSheet::unit_characters, 1, FaceAt, 1);
    auto* Faces = ConstructObject<UPellMenuData>(
        UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
        FName(TEXT("face_battle")));
    Faces->SetCell(0, 3, TEXT("tx_face_test"));
    // The table names the package without its ending, while the texture itself is created in
    // MENU_9400_00_INTER.
    Faces->SetCell(0, 4, TEXT("MENU_9400_00"));
    auto* Face = ConstructObject<UTexture2D>(
        UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9400_00_INTER")), FName(TEXT("tx_face_test")));
    Face->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 200), false);
    // Creates the render resource, whose pointer is what the drawn tiles are compared with further
    // down.
    Face->UpdateResource();
    // Done only once the sheet, the table and the texture are in place, so the menu starts with
    // them; Party is then fetched anew.
    RestartMenu();
    Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    FaceResource = Face->Resource;

    UDaxMenuPartyTopPanelUnion* Unions = OpenUnions();
    ASSERT_NE(Unions, nullptr);
    const FVector2D FacePlace = At(Unions, DAXTOPUNION_KEY_FACE);
    auto* List = Cast<UPellUIList>(Unions->FindChildWidget(DAXTOPUNION_KEY_LIST));
    const float Pitch = List->GetCellPosition(DAXTOPUNION_KEY_FACE, 0, 1).Y -
                        List->GetCellPosition(DAXTOPUNION_KEY_FACE, 0, 0).Y;
    std::vector<std::pair<bool, int32>> Drawn; // the leader's face or the widget's own, list row
    // Tiles are chosen by the face's X and its width of 64, not by texture, so the widget's own
    // picture is caught as well as the leader's.
    for (const FTile& T : Draw(Unions))
        if (std::fabs(T.X - FacePlace.X) < 0.5f && std::fabs(T.W - 64.0f) < 0.5f)
            Drawn.push_back({T.Texture == Face->Resource, int32(std::lround((T.Y - FacePlace.Y) / Pitch))});
    // Two unions take the last two of the six rows: character 0's face is in row 4 and the
    // unchanged widget texture in row 5.
    EXPECT_EQ(Drawn, (std::vector<std::pair<bool, int32>>{{true, 4}, {false, 5}}));
}

// The item skill-help panel opened through the info menu over the content's
// scene 25: the texts it builds when the controller's action changes, the
// tools it lists with their counts, the dimming and the AP cost digits.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelTestKit.h"

#include <cmath>
#include <vector>

namespace
{
using namespace QuorPlanSheet;

// One item action of the fixture (sub-category 1, the items, main 3).
struct FItemAction
{
    int16 Help, Attribute, Impress;
    uint8 Cost;
    int16 Tool1;
    uint8 Count1;
    int16 Tool2;
    uint8 Count2;
};

// Tools: 0 "Potion", 1 "Shard", 2 names a word row the sheet lacks.
// Actions: 0 the full one, 1 counts (0, 1), 2 counts (2, 0), 3 counts
// (2, 1) with the second tool's word missing, attribute and impress 0 at
// cost 0, 4 counts (1, 1) and no help, attribute nor impress.
constexpr FItemAction GActions[] = {
    {0, 1, 1, 7, 0, 2, 1, 1}, {1, 1, 1, 3, 0, 0, 1, 1},  {2, 1, 1, 12, 1, 2, 0, 0},
    {0, 0, 0, 0, 1, 2, 2, 1}, {-1, -1, -1, 255, 0, 1, 1, 1},
};

// Where the item rows draw (the content's scene 25): list 52 at (180, 502)
// with rows 32 apart; the icon at (0, 2), the count digits at (224, 4) in it;
// the AP cost digits at (180, 472).
constexpr float GIconX = 180.0f, GRow1Y = 504.0f, GRowPitch = 32.0f;
constexpr float GCountX = 404.0f, GCountY = 506.0f;
constexpr float GCostX = 180.0f, GCostY = 472.0f;

class DaxMenuInfoSkillHelpPanelItemTest : public FSkillHelpPanelTest
{
protected:
    void SetUp() override
    {
        FSkillHelpPanelTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SheetRows(word_item_dougu, {{TEXT("t0"), Word(u"Potion")}, {TEXT("t1"), Word(u"Shard")}});
        Link<FQuorPlanDataitem_douguSt>(item_dougu, 3);
        Sheets.Poke<int16>(item_dougu, 2, 0, 7);

        using FAction = FQuorPlanDatabattle_action_dataSt;
        const int32 Count = int32(std::size(GActions));
        Sheets.SetRows(battle_action_data, int32(sizeof(FAction)), Count);
        for (int32 R = 0; R < Count; ++R)
        {
            const FItemAction& A = GActions[R];
            Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_motion), A.Help);
            Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_category_sub), 1);
            Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_add_attribute), A.Attribute);
            Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_add_impress), A.Impress);
            Sheets.Poke<uint8>(battle_action_data, R, offsetof(FAction, km_cost_ap), A.Cost);
            Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_use_item1), A.Tool1);
            Sheets.Poke<uint8>(battle_action_data, R, offsetof(FAction, km_use_item1_num), A.Count1);
            Sheets.Poke<int16>(battle_action_data, R, offsetof(FAction, km_use_item2), A.Tool2);
            Sheets.Poke<uint8>(battle_action_data, R, offsetof(FAction, km_use_item2_num), A.Count2);
        }
        // A 64 x 64 strip of 16-texel cells, so that the digits draw.
        auto* Digits = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_BENCH_0")), TEXT("tx_bench_digits"));
        ASSERT_NE(Digits, nullptr);
        Digits->Init(64, 64, TArray<uint8>(64 * 64 * 4, 255), false);
        Digits->UpdateResource();
    }

    // The screen open on Action with the item panel open.
    UDaxMenuInfoSkillHelpPanelItem* Show(int32 Action)
    {
        if (!Ctrl)
            Ctrl = OpenScreen();
        if (!Ctrl)
            return nullptr;
        Ctrl->SetSkill(Action, -1);
        auto* Item = Panel<UDaxMenuInfoSkillHelpPanelItem>(Ctrl, DAXSKILLHELP_SLOT_ITEM);
        if (Item)
            UntilOpen(Item);
        return Item;
    }

    // The number the digit tiles of one frame spell at (X, Y); -1 for none.
    int32 DigitsAt(float X, float Y) const
    {
        int32 Value = -1;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                const auto& V = Batch.Vertices[I];
                float MinX = V.Position.X, MinY = V.Position.Y, MinU = V.TextureCoordinate.X,
                      MinV = V.TextureCoordinate.Y;
                for (size_t J = I + 1; J < I + 4; ++J)
                {
                    MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                    MinY = std::min(MinY, Batch.Vertices[J].Position.Y);
                    MinU = std::min(MinU, Batch.Vertices[J].TextureCoordinate.X);
                    MinV = std::min(MinV, Batch.Vertices[J].TextureCoordinate.Y);
                }
                // Cells of 16 x 24 from X on, four to a row of the strip.
                if (std::fabs(MinY - Y) > 0.5f || MinX < X - 0.5f || MinX > X + 3 * 16.0f)
                    continue;
                const int32 Glyph = int32(std::lround(MinU * 4.0f)) + 4 * int32(std::lround(MinV * 4.0f));
                Value = (Value < 0 ? 0 : Value * 10) + Glyph;
            }
        return Value;
    }
    // Tiles of one frame whose top-left corner is at (X, Y).
    int32 TilesAt(float X, float Y) const
    {
        int32 Count = 0;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                float MinX = 1e9f, MinY = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    MinX = std::min(MinX, Batch.Vertices[J].Position.X);
                    MinY = std::min(MinY, Batch.Vertices[J].Position.Y);
                }
                Count += std::fabs(MinX - X) < 0.5f && std::fabs(MinY - Y) < 0.5f;
            }
        return Count;
    }
    // Where the text N was last placed; (0, -100) when it has not drawn.
    static FVector2D PlaceOf(const UPellGeneralWindow* Window, int32 N)
    {
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(Window->OwnedTexts[size_t(N)].Handle);
        return Text ? FVector2D(Text->OriginX, Text->OriginY) : FVector2D(-1.0f, -1.0f);
    }
    static void Unplace(const UPellGeneralWindow* Window)
    {
        for (const UPellGeneralWindow::FOwnedText& Text : Window->OwnedTexts)
            if (Text.Handle > 0)
                PellMessageManager::Get().SetTextPosition(Text.Handle, 0.0f, PELLMENUSCREEN_TEXT_START_Y);
    }

    UDaxMenuInfoSkillHelpCtrl* Ctrl = nullptr;
};

TEST_F(DaxMenuInfoSkillHelpPanelItemTest, InitMakesElevenTextsTheBoxesEmptyAndTheCaptionsTheirLabels)
{
    Ctrl = OpenScreen();
    auto* Item = Panel<UDaxMenuInfoSkillHelpPanelItem>(Ctrl, DAXSKILLHELP_SLOT_ITEM);
    ASSERT_NE(Item, nullptr);
    ASSERT_EQ(Item->OwnedTexts.size(), size_t(DAXSKILLHELPITEM_TEXTS));
    const std::u16string Expected[DAXSKILLHELPITEM_TEXTS] = {u"", u"Kind", u"", u"Attr", u"", u"AP",
                                                             u"",  u"",     u"", u"Impr", u""};
    for (int32 N = 0; N < DAXSKILLHELPITEM_TEXTS; ++N)
    {
        EXPECT_EQ(Item->OwnedTexts[size_t(N)].Value2, DAXSKILLHELPITEM_TEXT_WIDGETS[N]) << N;
        EXPECT_GT(Item->OwnedTexts[size_t(N)].Handle, 0) << N;
        if (N != DAXSKILLHELPITEM_TEXT_ITEM_CAPTION)
        {
            EXPECT_EQ(TextOf(Item, N), Expected[N]) << N;
        }
    }
    EXPECT_EQ(Item->LastAction, -1);
    EXPECT_EQ(Item->UIScene, Menu->GetUIScene(DAXSKILLHELP_SCENE_ITEM));
}

// Action 0 first builds its texts (the cached action starts at -1); the same
// action again reads nothing; -1 is remembered and keeps the texts, and the
// action after it builds them again.
TEST_F(DaxMenuInfoSkillHelpPanelItemTest, TheFirstActionBuildsItsTextsTheSameAgainNothingAndMinusOneThenBackAgain)
{
    UDaxMenuInfoSkillHelpPanelItem* Item = Show(0);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->ShownAction, 0);
    const struct
    {
        int32 Text;
        std::u16string Word;
    } Built[] = {{DAXSKILLHELPITEM_TEXT_HELP, u"Slash"},     {DAXSKILLHELPITEM_TEXT_CATEGORY, u"Item"},
                 {DAXSKILLHELPITEM_TEXT_ATTRIBUTE, u"Ice"},  {DAXSKILLHELPITEM_TEXT_ITEM1, u"Potion"},
                 {DAXSKILLHELPITEM_TEXT_ITEM2, u"Shard"},    {DAXSKILLHELPITEM_TEXT_IMPRESS, u"Sleep"}};
    for (const auto& B : Built)
        EXPECT_EQ(TextOf(Item, B.Text), B.Word) << "text " << B.Text;
    EXPECT_EQ(Item->ApCost, 7);
    EXPECT_EQ(Item->ItemCount1, 2);
    EXPECT_EQ(Item->ItemCount2, 1);

    Reword(msg_battle_action, 0, u"Changed");
    Ctrl->SetSkill(0, -1);
    Frame();
    EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_HELP), u"Slash") << "the same action reads nothing";

    Ctrl->SetSkill(-1, -1);
    Frame();
    EXPECT_EQ(Item->GetState(), PELLWINDOW_HIDING) << "still drawn while it hides";
    EXPECT_EQ(Item->LastAction, -1);
    EXPECT_EQ(Item->ShownAction, 0);
    EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_HELP), u"Slash") << "-1 keeps what shows";

    Show(0);
    EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_HELP), u"Changed") << "back from -1: built anew";
}

// The item rows: none without a first count (whatever the second), the first
// alone, both with the second moved one list row down; a missing tool word
// shows the empty text and still its count.
TEST_F(DaxMenuInfoSkillHelpPanelItemTest, ItemRowsFollowTheCounts)
{
    const struct
    {
        int32 Action;
        std::u16string Text1, Text2;
        int32 Count1, Count2; // drawn, -1 for none
        const char* Why;
    } Cases[] = {
        {1, u"", u"Shard", -1, -1, "counts (0, 1): no row, though text 8 holds its tool"},
        {2, u"Shard", u"", 2, -1, "counts (2, 0): row 1 only"},
        {0, u"Potion", u"Shard", 2, 1, "counts (2, 1): both rows"},
        {3, u"Shard", u"", 2, 1, "the second tool's word missing: the empty text, its count"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Why);
        UDaxMenuInfoSkillHelpPanelItem* Item = Show(C.Action);
        ASSERT_NE(Item, nullptr);
        Unplace(Item);
        Frame();
        EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_ITEM1), C.Text1);
        EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_ITEM2), C.Text2);
        const FVector2D Unplaced(0.0f, PELLMENUSCREEN_TEXT_START_Y);
        const FVector2D Name1 = PlaceOf(Item, DAXSKILLHELPITEM_TEXT_ITEM1);
        const FVector2D Name2 = PlaceOf(Item, DAXSKILLHELPITEM_TEXT_ITEM2);
        EXPECT_EQ(Name1 == Unplaced, C.Count1 < 0) << "text 7 drawn with row 1";
        EXPECT_EQ(Name2 == Unplaced, C.Count2 < 0) << "text 8 drawn with row 2";
        if (C.Count2 >= 0)
        {
            EXPECT_FLOAT_EQ(Name2.X, Name1.X);
            EXPECT_FLOAT_EQ(Name2.Y, Name1.Y + GRowPitch) << "row 2 one list row down";
        }
        EXPECT_EQ(TilesAt(GIconX, GRow1Y), C.Count1 < 0 ? 0 : 1) << "icon of row 1";
        EXPECT_EQ(TilesAt(GIconX, GRow1Y + GRowPitch), C.Count2 < 0 ? 0 : 1) << "icon of row 2";
        EXPECT_EQ(DigitsAt(GCountX, GCountY), C.Count1);
        EXPECT_EQ(DigitsAt(GCountX, GCountY + GRowPitch), C.Count2);
    }
}

// Without an attribute (row 0) its caption and word draw at a quarter of
// their red, green and blue, alpha kept; the same for the impress. The AP
// cost draws its digits, 0 too, capped at the widget's three nines.
TEST_F(DaxMenuInfoSkillHelpPanelItemTest, DimmingFollowsAttributeAndImpressAndTheCostDrawsItsDigits)
{
    const struct
    {
        int32 Action;
        bool bAttributeDim, bImpressDim;
        int32 Cost;
        const char* Why;
    } Cases[] = {
        {0, false, false, 7, "attribute and impress 1"},
        {3, true, true, 0, "attribute and impress 0; cost 0 drawn"},
        {4, false, false, 255, "negative attribute and impress do not dim"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Why);
        UDaxMenuInfoSkillHelpPanelItem* Item = Show(C.Action);
        ASSERT_NE(Item, nullptr);
        Frame();
        // Captions 1, 3 and 9 share their widget colour; words 2, 4 and 10 theirs.
        const FLinearColor Caption = ColourOf(Item, DAXSKILLHELPITEM_TEXT_CATEGORY_CAPTION);
        const FLinearColor Box = ColourOf(Item, DAXSKILLHELPITEM_TEXT_CATEGORY);
        ASSERT_GT(Caption.A, 0.0f);
        const auto Check = [&](int32 N, const FLinearColor& Plain, bool bDim)
        {
            const float F = bDim ? 0.25f : 1.0f;
            const FLinearColor Got = ColourOf(Item, N);
            EXPECT_FLOAT_EQ(Got.R, Plain.R * F) << "text " << N;
            EXPECT_FLOAT_EQ(Got.G, Plain.G * F) << "text " << N;
            EXPECT_FLOAT_EQ(Got.B, Plain.B * F) << "text " << N;
            EXPECT_FLOAT_EQ(Got.A, Plain.A) << "text " << N;
        };
        Check(DAXSKILLHELPITEM_TEXT_ATTRIBUTE_CAPTION, Caption, C.bAttributeDim);
        Check(DAXSKILLHELPITEM_TEXT_ATTRIBUTE, Box, C.bAttributeDim);
        Check(DAXSKILLHELPITEM_TEXT_IMPRESS_CAPTION, Caption, C.bImpressDim);
        Check(DAXSKILLHELPITEM_TEXT_IMPRESS, Box, C.bImpressDim);
        EXPECT_EQ(DigitsAt(GCostX, GCostY), C.Cost);
    }
    EXPECT_EQ(TextOf(Panel<UDaxMenuInfoSkillHelpPanelItem>(Ctrl, DAXSKILLHELP_SLOT_ITEM), DAXSKILLHELPITEM_TEXT_HELP),
              u"")
        << "no help message row: the empty text";
}

// An action without a battle_action_data row empties the texts and counts:
// no item row, the cost 0.
TEST_F(DaxMenuInfoSkillHelpPanelItemTest, AnActionWithoutARowShowsEmptyTextsAndNoItemRows)
{
    UDaxMenuInfoSkillHelpPanelItem* Item = Show(0);
    ASSERT_NE(Item, nullptr);
    Ctrl->ActionId = 99; // past the controller's own check
    Frame();
    EXPECT_EQ(Item->ShownAction, 99);
    for (int32 N : {DAXSKILLHELPITEM_TEXT_HELP, DAXSKILLHELPITEM_TEXT_CATEGORY, DAXSKILLHELPITEM_TEXT_ATTRIBUTE,
                    DAXSKILLHELPITEM_TEXT_ITEM1, DAXSKILLHELPITEM_TEXT_ITEM2, DAXSKILLHELPITEM_TEXT_IMPRESS})
        EXPECT_EQ(TextOf(Item, N), u"") << N;
    EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_CATEGORY_CAPTION), u"Kind") << "captions stay";
    EXPECT_EQ(Item->HelpFlags, 0u) << "no dimming";
    Frame();
    EXPECT_EQ(TilesAt(GIconX, GRow1Y), 0);
    EXPECT_EQ(DigitsAt(GCountX, GCountY), -1);
    EXPECT_EQ(DigitsAt(GCostX, GCostY), 0);
}

// A scene without the item name box: texts 7 and 8 have no text, the later
// texts keep their numbers and the counts still draw.
class DaxMenuInfoSkillHelpPanelItemBareSceneTest : public DaxMenuInfoSkillHelpPanelItemTest
{
protected:
    void ImportSkillHelpScenes() override
    {
        FSkillHelpPanelTest::ImportSkillHelpScenes();
        UUIScene* Scene = Menu->GetUIScene(DAXSKILLHELP_SCENE_ITEM);
        ASSERT_NE(Scene, nullptr);
        UUIObject* List = Scene->FindChildById(DAXSKILLHELPITEM_ITEM_LIST);
        ASSERT_NE(List, nullptr);
        UUIObject* Name = List->FindChildById(DAXSKILLHELPITEM_TEXT_WIDGETS[DAXSKILLHELPITEM_TEXT_ITEM1]);
        ASSERT_NE(Name, nullptr);
        List->RemoveChild(Name);
    }
};

TEST_F(DaxMenuInfoSkillHelpPanelItemBareSceneTest, AMissingNameBoxLeavesItsTextsEmptyAndTheCountsStillDraw)
{
    UDaxMenuInfoSkillHelpPanelItem* Item = Show(0);
    ASSERT_NE(Item, nullptr);
    ASSERT_EQ(Item->OwnedTexts.size(), size_t(DAXSKILLHELPITEM_TEXTS)) << "the later texts keep their numbers";
    EXPECT_EQ(Item->OwnedTexts[DAXSKILLHELPITEM_TEXT_ITEM1].Handle, -1);
    EXPECT_EQ(Item->OwnedTexts[DAXSKILLHELPITEM_TEXT_ITEM2].Handle, -1);
    EXPECT_EQ(TextOf(Item, DAXSKILLHELPITEM_TEXT_IMPRESS), u"Sleep");
    Frame();
    EXPECT_EQ(DigitsAt(GCountX, GCountY), 2);
    EXPECT_EQ(DigitsAt(GCountX, GCountY + GRowPitch), 1);
}
} // namespace

// The widget blocks over a panel of their own: images in the panel's fade,
// material tiles in a given colour, numbers capped at their digits, labels
// looked up once, list cells in either direction.
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"

using namespace ShopScene;

// A panel whose Draw runs the blocks a test hands it, over root 1.
class UTestBlockPanel : public UPellGeneralWindow
{
    DECLARE_CLASS(UTestBlockPanel, UPellGeneralWindow, CLASS_Transient, QuorGame)
public:
    void Draw(FCanvas* Canvas) override
    {
        // An empty std::function throws when called, so a panel without blocks draws nothing
        // instead.
        if (IsActive() && Blocks)
            Blocks(*this, Canvas);
    }
    // Set anew by DrawBlocks for each drawing. The tests' lambdas capture their locals by
    // reference, so a block is valid only during the drawing it was handed in for.
    std::function<void(UTestBlockPanel&, FCanvas*)> Blocks;
};
IMPLEMENT_CLASS(UTestBlockPanel)

namespace
{
constexpr int32 ROOT = 1;

class PellPanelBlocksTest : public FPellShopPanelsTest
{
protected:
    void SetUp() override
    {
        FPellShopPanelsTest::SetUp();
        UTestBlockPanel::StaticClass();
        UObject::StaticInitClasses();
        // Image 10 of the scene below names this material as SHOPTEST.mi_plate, so the package and
        // object names here must match that text, and the material is made before the scene is
        // imported.
        auto* Material = ConstructObject<UMaterialInstanceConstant>(
            UMaterialInstanceConstant::StaticClass(), CreatePackage(TEXT("SHOPTEST")), FName(TEXT("mi_plate")));
        ASSERT_NE(Material, nullptr);
        // The cell shared by the rows of list 11: image 5 at (4, 6) and a two-digit number,
        // element 6, at (40, 0), both measured from the cell's corner.
        const std::string Cell = Image(5, 4, 6, 30, 10) + Digits(6, 40, 0, 2);
        TArray<UUIScene*> Out;
        FString Error;
        // Places are relative to the parent: the root stands at (100, 200), so image 2 at (10, 20)
        // is drawn at (110, 220). The tests' expected coordinates are worked out from these
        // numbers, so moving a widget means changing them too.
        const std::string Text = Scene(
            "ui_blocks",
            Panel(ROOT, 100, 200, 400, 300,
                  Image(2, 10, 20, 50, 10, 0.8f) + Image(3, 10, 40, 50, 10) + Digits(4, 10, 60, 2) +
                      Label(7, 10, 80, "lbl_equip") + Label(8, 10, 100, "lbl_later") + Box(9, 10, 120) +
                      Image(10, 10, 140, 50, 10, -1.0f, "MaterialInstanceConstant'SHOPTEST.mi_plate'") +
                      List(11, 200, 20, 100, 20, 4, Cell) +
                      List(12, 200, 200, 100, 20, 4, Image(13, 0, 0, 30, 10), PELLUI_LIST_Upward)));
        // A failed import leaves SetUp here, before Out.front() is used, and Google Test then
        // skips the test body.
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Text), TEXT("SHOPTEST_BLOCKS"), Out, Error))
            << Error.ToUtf8();
        Host = Make<UTestBlockPanel>();
        Host->UIScene = Out.front();
        Host->UIScene->UpdateScene(0.0f);
        Host->Color = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
        // The panel's place repeats that of the root in the scene text above, and the two have to
        // agree.
        Host->X = 100.0f;
        Host->Y = 200.0f;
        // The state is set directly instead of through Open(), so Draw passes its IsActive() check
        // without any frames being run.
        Host->State = PELLWINDOW_OPEN;
    }
    // One drawing of the blocks; the tiles drawn.
    std::vector<FTile> DrawBlocks(std::function<void(UTestBlockPanel&, FCanvas*)> Blocks)
    {
        // Takes away tiles left from earlier drawings, so the result holds only what the given
        // blocks draw.
        Tiles();
        Host->Blocks = std::move(Blocks);
        Host->Draw(Canvas.get());
        return Tiles();
    }
    UTestBlockPanel* Host = nullptr;
};
} // namespace

TEST_F(PellPanelBlocksTest, ImagesFadeWithThePanelWithOrWithoutTheirOwnColour)
{
    // The expected alpha is the image's own times the panel's: for image 2 at half fade, 0.8 * 0.5
    // = 0.4. Image 3 has none of its own, so 0.25 stays 0.25.
    struct FCase
    {
        int32 Id;
        float WindowAlpha;
        FLinearColor Expected;
    };
    // Image 2 carries (0.5, 1, 1, 0.8); image 3 none and takes the panel's colour unchanged.
    const FCase Cases[] = {
        {2, 1.0f, {0.5f, 1.0f, 1.0f, 0.8f}},
        {2, 0.5f, {0.5f, 1.0f, 1.0f, 0.4f}},
        {3, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
        {3, 0.25f, {1.0f, 1.0f, 1.0f, 0.25f}},
    };
    for (const FCase& C : Cases)
    {
        // Only the alpha of the panel's colour changes. Its red stays 1, so image 2 must keep its
        // red of 0.5 at every fade.
        Host->Color = FLinearColor(1.0f, 1.0f, 1.0f, C.WindowAlpha);
        const auto Drawn = DrawBlocks([&](UTestBlockPanel& P, FCanvas* Cv) { PellPanel_DrawImage(P, Cv, C.Id, ROOT); });
        ASSERT_EQ(Drawn.size(), 1u) << C.Id;
        // At the panel's place plus the image's own, summed up to the root.
        EXPECT_FLOAT_EQ(Drawn[0].X, 110.0f);
        EXPECT_FLOAT_EQ(Drawn[0].Y, C.Id == 2 ? 220.0f : 240.0f);
        EXPECT_NEAR(Drawn[0].Color.R, C.Expected.R, 1e-3) << C.Id << " " << C.WindowAlpha;
        EXPECT_NEAR(Drawn[0].Color.A, C.Expected.A, 1e-3) << C.Id << " " << C.WindowAlpha;
    }
}

TEST_F(PellPanelBlocksTest, MaterialTileTakesTheGivenColourNotItsOwn)
{
    // Four different values, so that a swapped channel or a colour taken from elsewhere would
    // show.
    const FLinearColor Row(0.2f, 0.4f, 0.6f, 0.8f);
    DrawBlocks([&](UTestBlockPanel& P, FCanvas* Cv) { EXPECT_TRUE(PellPanel_DrawMaterialTile(P, Cv, 10, ROOT, Row)); });
    // The colour is checked on the material and not on the tile, as it reaches the material
    // through its vector parameter "Color". The lookup finds the object made in SetUp.
    auto* Material = FindObject<UMaterialInstanceConstant>(CreatePackage(TEXT("SHOPTEST")), TEXT("mi_plate"));
    FLinearColor Set;
    ASSERT_TRUE(Material->GetVectorParameterValue(FName(TEXT("Color")), Set));
    EXPECT_FLOAT_EQ(Set.G, 0.4f);
    EXPECT_FLOAT_EQ(Set.A, 0.8f);
}

TEST_F(PellPanelBlocksTest, NumbersAreCappedAtTheirDigitsNines)
{
    // Widget 4 has two digits: 99 still fits, 150 becomes 99, and 0 is drawn as a digit rather
    // than left blank.
    const std::pair<int32, const char*> Cases[] = {{7, "7"}, {99, "99"}, {150, "99"}, {0, "0"}};
    for (const auto& [Value, Shown] : Cases)
    {
        const auto Drawn =
            DrawBlocks([&](UTestBlockPanel& P, FCanvas* Cv) { PellPanel_DrawNumber(P, Cv, 4, ROOT, Value); });
        EXPECT_EQ(Numbers(Drawn), std::vector<std::string>{Shown}) << Value;
    }
}

TEST_F(PellPanelBlocksTest, LabelIsLookedUpOnceAndAMissingOneAgainNextTime)
{
    // Each call draws again on the same Host, so whatever the panel remembers of a label carries
    // over from one call to the next.
    auto Draw = [&](int32 Id)
    { return Text(DrawBlocks([&](UTestBlockPanel& P, FCanvas* Cv) { PellPanel_DrawLabel(P, Cv, Id, ROOT); })); };
    // Both labels have to be drawn before the sheet changes; otherwise the later checks would see
    // a first lookup and prove nothing about remembering.
    EXPECT_EQ(Draw(7), u"EQ");
    EXPECT_EQ(Draw(8), u"");
    // The word sheet changes: the resolved label stays, the missing one is found now.
    SheetRows(QuorPlanSheet::word_menu_misc,
              {{TEXT("lbl_equip"), PellMessage_FromString(u"XX")}, {TEXT("lbl_later"), PellMessage_FromString(u"LT")}});
    EXPECT_EQ(Draw(7), u"EQ");
    EXPECT_EQ(Draw(8), u"LT");
}

TEST_F(PellPanelBlocksTest, PanelTextShowsThePanelsString)
{
    const FPellCodes Choice = PellMessage_FromString(u"Yes");
    const auto Drawn = DrawBlocks([&](UTestBlockPanel& P, FCanvas* Cv) { PellPanel_DrawText(P, Cv, 9, ROOT, Choice); });
    EXPECT_EQ(Text(Drawn), u"Yes");
    ASSERT_FALSE(Drawn.empty());
    // The text begins exactly at the corner of box 9: 100 + 10 across and 200 + 120 down.
    EXPECT_FLOAT_EQ(Drawn[0].X, 110.0f);
    EXPECT_FLOAT_EQ(Drawn[0].Y, 320.0f);
}

TEST_F(PellPanelBlocksTest, ListCellsStepDownOrUpFromTheListsPlace)
{
    struct FCase
    {
        int32 List, Element, Row;
        float X, Y;
    };
    // List 11 at (200, 20) of the root, cells 20 high, element 5 at (4, 6) of
    // the cell; list 12 at (200, 200) runs upwards.
    const FCase Cases[] = {
        {11, 5, 0, 304.0f, 226.0f},
        {11, 5, 2, 304.0f, 266.0f},
        {11, 6, 1, 340.0f, 240.0f},
        {12, 13, 0, 300.0f, 400.0f},
        {12, 13, 3, 300.0f, 340.0f},
    };
    for (const FCase& C : Cases)
    {
        // The last argument is the row. For list 11, row 2, element 5: X is 100 + 200 + 4 = 304
        // and Y is 200 + 20 + 2 * 20 + 6 = 266. List 12 subtracts instead: row 3 gives 200 + 200 -
        // 3 * 20 = 340.
        const FPellPanelCell Cell = PellPanel_GetCell(*Host, C.List, ROOT, C.Element, 0, C.Row);
        ASSERT_NE(Cell.Element, nullptr) << C.List << " " << C.Row;
        EXPECT_FLOAT_EQ(Cell.At.X, C.X) << C.List << " " << C.Row;
        EXPECT_FLOAT_EQ(Cell.At.Y, C.Y) << C.List << " " << C.Row;
    }
    // An unknown element and an unknown list both give a cell with a null Element, which a caller
    // must check before using the place.
    EXPECT_EQ(PellPanel_GetCell(*Host, 11, ROOT, 99, 0, 0).Element, nullptr);
    EXPECT_EQ(PellPanel_GetCell(*Host, 99, ROOT, 5, 0, 0).Element, nullptr);
}

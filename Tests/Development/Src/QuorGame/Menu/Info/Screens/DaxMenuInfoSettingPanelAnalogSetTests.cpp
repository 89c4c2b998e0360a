// The analog-stick dialog opened as the player opens it (the pad page's
// stick row, decide), over the content's scene 5 and one-letter texts: what
// each step draws, the marks the stick lights, the yes/no rows, the stretch
// of the body and what ten openings of the screen leave behind.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelAnalogSet.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
// One-letter texts let the tests read from a glyph's character which message was drawn, so
// FShown::Text can be compared with plain strings such as "CYN".
FPellCodes Word(std::u16string_view Text)
{
    return FCodes().Text(Text).Close();
}

// The image kit's flat textures.
struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    // testing::Test leaves TestBody pure virtual, so the empty body completes the class. No object
    // of it is made here: the using declaration makes the static FillNamed public, and the picture
    // test calls it by class name.
    void TestBody() override {}
};

// Draw looks up these widget ids and no others, so an id left out here can't turn up in
// FShown::Images. 11, 14 and 18 belong to no expected set of the step test, which would therefore
// fail if they were drawn there.
constexpr int32 AllImages[] = {2,  3,  4,  5,  11, 14, 18, 21, 22, 23,
                               24, 25, 26, 27, 28, 29};

// SetUp opens the settings screen alone. A test then calls EnterStickStep, which fills Panel,
// changes the controller's fields and calls Draw with the content height it expects. The panel
// reads the controller while drawing, so no frame has to run in between.
class DaxMenuInfoSettingPanelAnalogSetTest : public FSettingScreenTest
{
protected:
    void SetUp() override
    {
        FSettingScreenTest::SetUp();
        // The rows and the link below are in place before OpenScreen, so the screen comes up with
        // these letters as its texts.
        SheetRows(QuorPlanSheet::msg_system_dialog, {{TEXT("sys_setting_analog_assign_u"), Word(u"U")},
                                                     {TEXT("sys_setting_analog_assign_d"), Word(u"D")},
                                                     {TEXT("sys_setting_analog_assign_l"), Word(u"L")},
                                                     {TEXT("sys_setting_analog_assign_r"), Word(u"R")},
                                                     {TEXT("sys_setting_analog_assign_c"), Word(u"C")}});
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("confirm_yes"), Word(u"Y")}, {TEXT("confirm_no"), Word(u"N")}});
        // Player is read when the link is called and not here, so the screen gets the key setting
        // the player has at that moment.
        DaxSettings_GetLinks().FindKeySetting = [this] { return Player->KeySetting; };
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
    }

    // The stick step of pad row 87 entered from the pad page, the dialog open.
    void EnterStickStep()
    {
        // Device, preset, page and cursor are written straight into the controller, so the way in
        // doesn't depend on what the settings held or on which page was last shown.
        Ctrl->Working.InputDeviceType = 0;
        Ctrl->Working.PadPreset = 1;
        Ctrl->Category = DAXSETTING_CATEGORY_PAD;
        Ctrl->PadCursor = DAX_SETTING_MOVE_STICK;
        // One frame runs after the request before the key is pressed, and another after the key
        // before CurrentState is checked.
        Ctrl->RequestState(DAXSETTING_STATE_PAD);
        Frame();
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_ANALOG);
        // Place, Draw and CheckHeight go through Panel, so it has to be set before a test uses
        // them.
        Panel = Ctrl->GetAnalogPanel();
        ASSERT_NE(Panel, nullptr);
        UntilOpen(Panel);
    }

    // What the dialog draws for the controller's values now.
    struct FShown
    {
        std::set<int32> Images;          // widgets drawn at their place (top offset Top)
        // Kept whole besides Images, because the set can't tell one tile at a place from two; the
        // selection test counts them.
        std::vector<FDrawnGlyph> Tiles;  // every tile
        // In drawing order, so the order of the texts is checked along with their content.
        std::u16string Text;             // the glyphs' characters
    };
    // Widget Id's place and size on the screen with the dialog's top offset.
    FDrawnGlyph Place(int32 Id, float Top, float DX = 0.0f, float DY = 0.0f) const
    {
        // An id the panel doesn't have gives an empty tile of no size at the origin, so looking it
        // up fails to match instead of crashing.
        UUIObject* Widget = Panel->FindChildWidget(Id);
        if (!Widget)
            return {};
        const FVector2D At = PellMenuScreen_WidgetPlace(*Panel, Widget, DAXANALOGSET_W_ROOT);
        // Top and DY add to the vertical place, DX to the horizontal one. The size is the authored
        // one, so a stretched widget needs its height replaced by the caller, as Draw does for the
        // body.
        return {At.X + DX, At.Y + Top + DY, Widget->Size.X, Widget->Size.Y, {}, 0};
    }
    static bool Near(const FDrawnGlyph& A, const FDrawnGlyph& B)
    {
        // Place and size alone count, within 0.01 on each of the four values. Colour and character
        // are ignored, so two widgets with the same rectangle can't be told apart here.
        return std::fabs(A.X - B.X) < 0.01f && std::fabs(A.Y - B.Y) < 0.01f && std::fabs(A.W - B.W) < 0.01f &&
               std::fabs(A.H - B.H) < 0.01f;
    }
    bool Drawn(const FShown& S, const FDrawnGlyph& Where) const
    {
        for (const FDrawnGlyph& T : S.Tiles)
            if (Near(T, Where))
                return true;
        return false;
    }
    // Drawn for a content height: the body stretched to it, the bottom
    // moved by what it adds to the body, everything by the top offset.
    FShown Draw(float Height)
    {
        // A new canvas for each call, so a test can draw repeatedly and compare one draw with the
        // next.
        Canvas = std::make_unique<FCanvas>(&Target);
        Panel->Draw(Canvas.get());
        FShown S;
        S.Tiles = Glyphs();
        // Height is what the test expects and isn't asked of the panel. If the dialog lays itself
        // out for another height, its tiles lie elsewhere and drop out of Images. A height of 20
        // puts the top at 360 - 10 = 350.
        const float Top = TopFor(Height), Body = Panel->GetBodyHeight();
        for (int32 Id : AllImages)
        {
            FDrawnGlyph Where = Place(Id, Top);
            // A body authored with no height can't be stretched by a ratio, so its tile is then
            // looked for at its own size.
            if (Id == DAXANALOGSET_W_BODY && Body > 0.0f)
                Where.H = Height;
            // With a body of 432 and a content of 472 the bottom is looked for 40 lower; with a
            // content smaller than the body the difference is negative and it moves up.
            if (Id == DAXANALOGSET_W_BOTTOM)
                Where.Y += Height - Body;
            if (Drawn(S, Where))
                S.Images.insert(Id);
        }
        // Image tiles carry character 0, so this leaves the glyphs.
        for (const FDrawnGlyph& T : S.Tiles)
            if (T.Char > 0)
                S.Text.push_back(T.Char);
        return S;
    }
    // The dialog's top offset for a content height.
    static float TopFor(float Height) { return 360.0f - Height * 0.5f; }
    // The check step's content height in the content's scene.
    float CheckHeight() const
    {
        // The widgets are looked up in the scene by id and measured anew on each call, so a test
        // that moves the list by 40 gets a height larger by 40. The list must be findable: its
        // pointer is used without a check.
        auto* Rows = Cast<UPellUIList>(PellUI_FindChildWidget(Panel->UIScene, DAXANALOGSET_W_ROWS));
        const UUIObject* Box = PellUI_FindChildWidget(Panel->UIScene, DAXANALOGSET_W_INSTRUCTION);
        // The rows are 0 for yes and 1 for no, so the offset of row 2 is where the second row
        // ends. The content reaches from the top of the instruction box to that point.
        return Rows->GetPositionSumTo(nullptr).Y + Rows->GetCellOffset(DAXANALOGSET_W_ROW_MARK, 0, 2).Y -
               Box->GetPositionSumTo(nullptr).Y;
    }
    // The fake font's line: the check text's height in the other steps.
    static constexpr float LineHeight = 20.0f;

    int32 LiveTexts() const
    {
        int32 N = 0;
        // Slot 0 is passed over; handles are counted from 1 up to the slot count, and those that
        // hold a text add one.
        for (int32 H = 1; H < Messages().GetSlotCount(); ++H)
            N += Messages().HasText(H) ? 1 : 0;
        return N;
    }

    // Set anew by each OpenScreen, since reopening the screen gives another controller to work
    // with.
    UDaxMenuInfoSettingCtrl* Ctrl = nullptr;
    // Null until EnterStickStep has run and again after the screen is closed; the fixture doesn't
    // own it.
    UDaxMenuInfoSettingPanelAnalogSet* Panel = nullptr;
};

// Steps 0 to 3 ask for up, down, left and right. Step 2, for example, must show "L" and add mark
// 28 to the frame's nine images. Steps 7 and -1 lie outside the table and must leave the frame
// without text or mark.
TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, EachStepShowsItsInstructionAndLightsItsDirection)
{
    EnterStickStep();
    struct FCase
    {
        int32 Step;
        std::u16string Text;
        std::set<int32> Marks;
    };
    // The local name hides the fixture's Frame() inside this test, so a frame can't be run here by
    // that name.
    const std::set<int32> Frame = {2, 3, 4, 5, 21, 22, 23, 24, 25};
    for (const FCase& C : {FCase{0, u"U", {29}}, FCase{1, u"D", {26}}, FCase{2, u"L", {28}},
                           FCase{3, u"R", {27}}, FCase{7, u"", {}}, FCase{-1, u"", {}}})
    {
        Ctrl->AnalogStep = C.Step;
        // Away from the final check the height comes from the check text, one line of 20, and not
        // from the instruction that is shown; that is why the empty steps use the same height.
        const FShown S = Draw(LineHeight);
        EXPECT_EQ(S.Text, C.Text) << "step " << C.Step;
        std::set<int32> Expected = Frame;
        Expected.insert(C.Marks.begin(), C.Marks.end());
        EXPECT_EQ(S.Images, Expected) << "step " << C.Step << ": no rows, the frame, the stick, the lit mark";
        // The panel takes the step over as it is, without clamping: 7 and -1 are kept too.
        EXPECT_EQ(Panel->AssignStep, C.Step);
    }
}

// The sign of each axis decides, with positive Y up and positive X right: (0.5, 0.25) lights 29
// and 27, (0, -0.3) lights 26 alone. A centred axis lights nothing, and a diagonal lights two
// marks.
TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TheFinalCheckLightsTheMarksTheLiveStickPoints)
{
    EnterStickStep();
    struct FCase
    {
        float X, Y;
        std::set<int32> Marks;
    };
    Ctrl->AnalogStep = DAXANALOGSET_STEP_CHECK;
    for (const FCase& C : {FCase{0.0f, 0.0f, {}}, FCase{0.5f, 0.25f, {29, 27}}, FCase{0.0f, -0.3f, {26}},
                           FCase{-0.2f, 0.0f, {28}}, FCase{-1.0f, 1.0f, {29, 28}}})
    {
        // The first pair is the movement stick and the second the camera stick. The camera pair
        // stays at zero, so a mark lit here comes from the movement stick.
        Ctrl->StickMirror = {C.X, C.Y, 0.0f, 0.0f};
        const FShown S = Draw(CheckHeight());
        // The frame and the rows are left out of the comparison; the test judges the four marks
        // alone.
        std::set<int32> Lit;
        for (int32 Id : {26, 27, 28, 29})
            if (S.Images.count(Id))
                Lit.insert(Id);
        EXPECT_EQ(Lit, C.Marks) << C.X << ", " << C.Y;
    }
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TheCameraRowFollowsTheCameraStickEveryOtherRowTheMovementStick)
{
    EnterStickStep();
    Ctrl->AnalogStep = DAXANALOGSET_STEP_CHECK;
    // All four values differ, so taking the wrong stick or swapping X and Y would show in the
    // checks below.
    Ctrl->StickMirror = {0.25f, -0.5f, 0.75f, 1.0f};
    for (const auto& [Row, X, Y] : {std::tuple{88, 0.75f, 1.0f}, std::tuple{87, 0.25f, -0.5f},
                                    std::tuple{89, 0.25f, -0.5f}})
    {
        // The pad cursor tells the dialog which stick is being set: row 88 reads the second pair,
        // rows 87 and 89 the first.
        Ctrl->PadCursor = Row;
        Draw(CheckHeight());
        EXPECT_FLOAT_EQ(Panel->StickX, X) << Row;
        EXPECT_FLOAT_EQ(Panel->StickY, Y) << Row;
    }
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TheSelectionMarksSitOnTheChosenRowBothRowsAlwaysShow)
{
    EnterStickStep();
    Ctrl->AnalogStep = DAXANALOGSET_STEP_CHECK;
    const float Top = TopFor(CheckHeight());
    auto* Rows = Cast<UPellUIList>(Panel->FindChildWidget(DAXANALOGSET_W_ROWS));
    ASSERT_NE(Rows, nullptr);
    // The shift between the first two rows. It must be above zero, or the chosen and the other
    // place would coincide and the checks below would prove nothing.
    const float Pitch = Rows->GetCellShift(0, 1).Y - Rows->GetCellShift(0, 0).Y;
    ASSERT_GT(Pitch, 0.0f);
    for (const bool bYes : {true, false})
    {
        // The finish flag set means yes, clear means no. Only this bit is changed, so the
        // controller's other flags keep their state.
        if (bYes)
            Ctrl->ControlFlags |= UDaxMenuInfoSettingCtrl::AnalogFinishFlag;
        else
            Ctrl->ControlFlags &= ~UDaxMenuInfoSettingCtrl::AnalogFinishFlag;
        const FShown S = Draw(CheckHeight());
        const float Chosen = bYes ? 0.0f : Pitch, Other = bYes ? Pitch : 0.0f;
        // Place gives the mark's spot in the first row; the shift of the chosen row is added to
        // it. The pair of checks shows that the mark moved and wasn't drawn in both rows.
        EXPECT_TRUE(Drawn(S, Place(DAXANALOGSET_W_ROW_MARK_AFTER, Top, 0.0f, Chosen))) << "yes " << bYes;
        EXPECT_FALSE(Drawn(S, Place(DAXANALOGSET_W_ROW_MARK_AFTER, Top, 0.0f, Other))) << "yes " << bYes;
        // The row mark covers the row frame: twice on the chosen row, once on the other.
        auto Count = [&](float DY)
        {
            int32 N = 0;
            for (const FDrawnGlyph& T : S.Tiles)
                N += Near(T, Place(DAXANALOGSET_W_ROW_MARK, Top, 0.0f, DY)) ? 1 : 0;
            return N;
        };
        EXPECT_EQ(Count(Chosen), 2) << "yes " << bYes;
        EXPECT_EQ(Count(Other), 1) << "yes " << bYes;
        EXPECT_TRUE(Drawn(S, Place(DAXANALOGSET_W_ROW_FRAME, Top)));
        EXPECT_TRUE(Drawn(S, Place(DAXANALOGSET_W_ROW_FRAME, Top, 0.0f, Pitch)));
        // Yes and no keep their order whichever is chosen.
        EXPECT_EQ(S.Text, u"CYN") << "the check, then yes and no";
    }
}

// The arithmetic alone, without drawing. Content 472 over body 432 gives a stretch of 472/432, a
// bottom shift of 40 and a top of 360 - 236 = 124. Content 20 over 240 shrinks the body and shifts
// the bottom by -220. A body of 0 must not be divided by, so its stretch is 1.
TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TheLayoutOfAContentHeight)
{
    struct FCase
    {
        float H, B;
        float Stretch, Shift, Top;
    };
    for (const FCase& C : {FCase{432, 432, 1, 0, 144}, FCase{472, 432, 472.0f / 432.0f, 40, 124},
                           FCase{20, 240, 20.0f / 240.0f, -220, 350}, FCase{100, 0, 1, 100, 310}})
    {
        const FDaxAnalogSetLayout L = DaxAnalogSet_Layout(C.H, C.B);
        EXPECT_FLOAT_EQ(L.Stretch, C.Stretch) << C.H << " over " << C.B << " (a body of no height keeps its size)";
        EXPECT_FLOAT_EQ(L.BottomShift, C.Shift) << C.H << " over " << C.B;
        EXPECT_FLOAT_EQ(L.Top, C.Top) << C.H << " over " << C.B;
    }
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, ATallerContentStretchesTheBodyAndGrowsBothWays)
{
    EnterStickStep();
    Ctrl->AnalogStep = DAXANALOGSET_STEP_CHECK;
    const float B = Panel->GetBodyHeight();
    // The cases below add to this height, so 0 has to mean an unstretched body; otherwise both
    // cases would already start from a stretched one.
    ASSERT_FLOAT_EQ(CheckHeight(), B) << "the content's scene is authored at the body's height";
    auto* Rows = Cast<UPellUIList>(PellUI_FindChildWidget(Panel->UIScene, DAXANALOGSET_W_ROWS));
    const FVector2D Authored = Rows->Position;
    for (const float D : {0.0f, 40.0f})
    {
        // Moving the list down makes the content taller by the same amount, as CheckHeight
        // measures from the instruction to the end of the rows.
        Rows->Position.Y = Authored.Y + D;
        const float Top = TopFor(B + D);
        EXPECT_FLOAT_EQ(Top, TopFor(B) - D * 0.5f);
        const FShown S = Draw(B + D);
        FDrawnGlyph Body = Place(DAXANALOGSET_W_BODY, Top);
        Body.H = B + D;
        EXPECT_TRUE(Drawn(S, Body)) << "body stretched by " << D;
        // For 40 the whole dialog goes up by 20 and the bottom down by 40 within it, so on screen
        // the bottom ends 20 lower and the top 20 higher.
        EXPECT_TRUE(Drawn(S, Place(DAXANALOGSET_W_BOTTOM, Top, 0.0f, D))) << "bottom pushed down by " << D;
        EXPECT_TRUE(Drawn(S, Place(DAXANALOGSET_W_TOP, Top))) << "top moved up by half of " << D;
    }
    // The list belongs to the scene, not to this test, so its authored place is put back.
    Rows->Position = Authored;
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, MissingPiecesTakeTheAuthoredHeight)
{
    EnterStickStep();
    const float B = Panel->GetBodyHeight();
    // No check text: the other steps measure the body itself.
    Ctrl->AnalogStep = 0;
    FShown S = Draw(LineHeight);
    EXPECT_TRUE(S.Images.count(DAXANALOGSET_W_BODY)) << "measured by the check text";
    // The handle is saved and put back, so the panel again holds the text it owns when it closes.
    const int32 Kept = Panel->OwnedTexts[DAXANALOGSET_TEXT_CHECK].Handle;
    Panel->OwnedTexts[DAXANALOGSET_TEXT_CHECK].Handle = -1;
    // With nothing to measure, the content height falls back to the body's own, which means no
    // stretch and no shift.
    S = Draw(B);
    EXPECT_TRUE(S.Images.count(DAXANALOGSET_W_BODY)) << "without the check text";
    // The instruction of step 0 is another entry, so losing the check text doesn't touch it.
    EXPECT_EQ(S.Text, u"U");
    Panel->OwnedTexts[DAXANALOGSET_TEXT_CHECK].Handle = Kept;

    // No list in the scene: the check measures the body too; the rows are
    // drawn from the panel's own widget table as before.
    Ctrl->AnalogStep = DAXANALOGSET_STEP_CHECK;
    auto* Rows = Cast<UPellUIList>(PellUI_FindChildWidget(Panel->UIScene, DAXANALOGSET_W_ROWS));
    ASSERT_NE(Rows, nullptr);
    // The shift makes the fallback visible: a panel that still measured the list would get 40 more
    // and sit 20 higher, and its top would miss the expected place.
    Rows->Position.Y += 40.0f;
    // The changed id hides the list from lookups in the scene. CheckHeight would not find it
    // either, so the draw below is given the body's height directly.
    Rows->WidgetId = 9999;
    S = Draw(B);
    EXPECT_TRUE(S.Images.count(DAXANALOGSET_W_TOP)) << "the body's height without the list";
    Rows->WidgetId = DAXANALOGSET_W_ROWS;
    Rows->Position.Y -= 40.0f;

    // A body of no height keeps it; nothing else of the frame moves.
    auto* Body = Cast<UUIImage>(Panel->FindChildWidget(DAXANALOGSET_W_BODY));
    ASSERT_NE(Body, nullptr);
    const float Height = Body->Size.Y;
    // A stretch by ratio would divide by this zero; the finite checks below catch such a result in
    // any tile. The content height doesn't depend on the body, so CheckHeight stays usable.
    Body->Size.Y = 0.0f;
    S = Draw(CheckHeight());
    for (const FDrawnGlyph& T : S.Tiles)
        EXPECT_TRUE(std::isfinite(T.Y) && std::isfinite(T.H));
    EXPECT_TRUE(S.Images.count(DAXANALOGSET_W_TOP)) << "the dialog placed by its content";
    EXPECT_TRUE(S.Images.count(DAXANALOGSET_W_DECORATION));
    Body->Size.Y = Height;
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, WithoutTheControllerTheDialogKeepsWhatItLastShowed)
{
    EnterStickStep();
    Ctrl->AnalogStep = 2;
    Ctrl->StickMirror = {-0.5f, 0.0f, 0.0f, 0.0f};
    Draw(LineHeight);
    ASSERT_EQ(Panel->AssignStep, 2);
    const int32 Handle = Info()->m_SettingCtrl;
    // Takes the controller away from the panel. The step is changed afterwards, so a panel that
    // still reached the controller would show "U" instead of "L".
    Info()->m_SettingCtrl = -1;
    Ctrl->AnalogStep = 0;
    const FShown S = Draw(LineHeight);
    EXPECT_EQ(Panel->AssignStep, 2);
    EXPECT_FLOAT_EQ(Panel->StickX, -0.5f);
    EXPECT_EQ(S.Text, u"L");
    // The screen needs its controller again for what follows the test.
    Info()->m_SettingCtrl = Handle;
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TheStickPictureDrawsMaterialsThroughCopiesMadeOncePerSlot)
{
    EnterStickStep();
    auto* Material = ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(),
                                                                GetTransientPackage(), FName(TEXT("mi_analog_test")));
    struct FKept
    {
        UUITexture* Texture;
        UObject* Surface;
    };
    std::vector<FKept> Kept;
    // The casts give both entries one type, which the braced list needs. The two ids end up as
    // copies 0 and 5.
    for (const int32 Id : {int32(21), int32(DAXANALOGSET_W_MARK_UP)})
    {
        auto* Image = Cast<UUIImage>(Panel->FindChildWidget(Id));
        ASSERT_TRUE(Image && Image->ImageComponent && Image->ImageComponent->GetTexture());
        UUITexture* Texture = Image->ImageComponent->GetTexture();
        // The surface is remembered before the material replaces it, so the textures can be given
        // back at the end.
        Kept.push_back({Texture, Texture->GetSurface()});
        Texture->SetImageTexture(Material);
    }
    Ctrl->AnalogStep = 0;
    Draw(LineHeight);
    // Must hold before copies 0 and 5 are read below.
    ASSERT_GE(Panel->MaterialCopies.size(), 6u);
    UMaterialInstanceConstant* Stick = Panel->MaterialCopies[0];
    UMaterialInstanceConstant* Up = Panel->MaterialCopies[5];
    ASSERT_TRUE(Stick && Up);
    EXPECT_NE(Stick, Material);
    EXPECT_NE(Up, Stick) << "each slot its own copy";
    FLinearColor Colour;
    // Drawing sets the colour on the copy. Were it set on the widget's own material, whatever else
    // draws with that material would change too.
    EXPECT_FALSE(Material->GetVectorParameterValue(FName(TEXT("Color")), Colour)) << "the widget's own stays unset";
    EXPECT_TRUE(Stick->GetVectorParameterValue(FName(TEXT("Color")), Colour));
    EXPECT_FLOAT_EQ(Colour.B, 0.45f) << "the stick base's colour override";
    // A second draw must find the copies and use them again; otherwise each frame would make new
    // objects.
    Draw(LineHeight);
    EXPECT_EQ(Panel->MaterialCopies[0], Stick) << "made once, kept";
    EXPECT_EQ(Panel->MaterialCopies[5], Up);
    for (const FKept& K : Kept)
        K.Texture->SetImageTexture(K.Surface);
}

TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TenOpeningsLeaveTheEffectActorAndTheTextsAsBefore)
{
    auto CloseScreen = [this]
    {
        // The id is taken first because the window is looked up by it while it closes. Closing
        // takes several frames, and the limit of 300 ends the wait if the window stays.
        const int32 Id = Panel->WindowId;
        DaxMenuInfo_SetSettingOpen(0);
        for (int32 I = 0; I < 300 && Windows->FindWindow(Id); ++I)
            Frame();
        Panel = nullptr;
    };
    // One opening and closing comes before the counts are taken, so that things made once and
    // kept, such as the effect actor, are not counted as left over.
    EnterStickStep();
    CloseScreen();
    ASSERT_FALSE(DaxMenuInfo_IsSettingOpen());
    AActor* Actor = PellUI_GetEffectActor();
    ASSERT_NE(Actor, nullptr);
    const size_t Components = Actor->GetComponents().size();
    const int32 Texts = LiveTexts();
    for (int32 K = 0; K < 10; ++K)
    {
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        EnterStickStep();
        // Shows that the dialog really held its texts in this round; without them, equal counts at
        // the end would mean little.
        ASSERT_GT(Panel->OwnedTexts.size(), size_t(DAXANALOGSET_TEXT_NO));
        CloseScreen();
    }
    // Equal and not merely no larger: removing components or texts that were there before would be
    // wrong as well.
    EXPECT_EQ(Actor->GetComponents().size(), Components);
    EXPECT_EQ(LiveTexts(), Texts);
}
// The final check drawn headless by the OpenGL backend at half the layout's
// size with the JA font of the built game tree and the content's texts: the
// stick up and to the right, yes chosen. The scene's textures are flat
// colours.
TEST_F(DaxMenuInfoSettingPanelAnalogSetTest, TheFinalCheckOnScreen)
{
    FImageTestContext Context(640, 360);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The screen is opened while the scratch tree is still the base, and the switch to the game
    // tree follows.
    EnterStickStep();
    const FString ScratchBase = GFileManager->GetBaseDir();
    // The search paths are built from the base directory, so they are reset after each change of
    // it, here and on the way back.
    GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
    ResetPackageSearchPaths();
    // The game tree's shaders and font while the dialog draws; the scratch
    // tree (the settings' ini files) again afterwards.
    struct FBackToScratch
    {
        FString Base;
        // A destructor does this because a failed ASSERT returns from the test early, and the
        // tests after it need the scratch tree.
        ~FBackToScratch()
        {
            GFileManager->SetBaseDir(Base);
            ResetPackageSearchPaths();
        }
    } BackToScratch{ScratchBase};
    UFont* JaFont = UFont::Load(TEXT("QUOR_FONT_00_JA"), TEXT("sy_fo_tukudb_18_04"));
    ASSERT_NE(JaFont, nullptr) << "the game tree's JA font (FontContent)";
    JaFont->InitTextures();

    // The dialog's textures.
    FImageKit::FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(255, 255, 255, 255));
    FImageKit::FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("tx_menu_glow"), FColor(120, 200, 255, 255));
    FImageKit::FillNamed(TEXT("MENU_8000_00_INTER"), TEXT("me1v_arrow_side01b"), FColor(255, 170, 40, 255));
    FImageKit::FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_plate"), FColor(70, 90, 140, 110));
    FImageKit::FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_frame"), FColor(230, 180, 60, 255));
    FImageKit::FillNamed(TEXT("MENU_9500_00_INTER"), TEXT("tx_window_back"), FColor(255, 255, 255, 255));
    // The content's texts in the JA font.
    const std::pair<int32, std::u16string_view> Texts[] = {{DAXANALOGSET_TEXT_CHECK, u"この割り当てでよろしいですか？"},
                                                            {DAXANALOGSET_TEXT_YES, u"はい"},
                                                            {DAXANALOGSET_TEXT_NO, u"いいえ"}};
    for (const auto& [Entry, String] : Texts)
    {
        // The panel keeps its handles; font, string and skip are changed on the texts behind them,
        // so the dialog draws the new texts without being reopened.
        const int32 Handle = Panel->OwnedTexts[size_t(Entry)].Handle;
        Messages().SetTextFontObject(Handle, JaFont);
        Messages().SetTextString(Handle, FCodes().Text(String).Close());
        Messages().SetTextSkip(Handle, 1);
    }
    Panel->Tick(1.0f / 30.0f); // the texts started again

    Ctrl->AnalogStep = DAXANALOGSET_STEP_CHECK;
    Ctrl->ControlFlags |= UDaxMenuInfoSettingCtrl::AnalogFinishFlag;
    // Both axes are positive, so the marks for up and right light.
    Ctrl->StickMirror = {0.6f, 0.8f, 0.0f, 0.0f};
    // One frame drawn and dropped, so the glyphs the texts need are made.
    {
        FBackBufferTarget Unseen(640, 360);
        FCanvas Drop(&Unseen);
        Panel->Draw(&Drop);
        // Canvas and target end with this block, so the drawing is flushed and the rendering
        // commands finished before they are destroyed.
        Drop.Flush();
        FlushRenderingCommands();
    }
    Panel->Tick(1.0f / 30.0f);
    PellBattle_ShootWindows(Context, 640, 360, FLinearColor(0.05f, 0.06f, 0.08f, 1.0f), {Panel},
                            "SettingsAnalogStickCheck.png");
    EXPECT_EQ(Panel->AssignStep, DAXANALOGSET_STEP_CHECK);
    ResetScreenLayout();
}
} // namespace

// The settings main panel's row drawers over a small scene of their own (one
// material per image, one letter per text) with the settings screen open:
// the copy slots each kind of row takes, the cursor outputs, the slider's
// knob and end effects, the switch lamps, the pull-down anchor and the key
// rows' boxes.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// Images (each its own material, "mi_<id>"), texts and effect widgets of
// the scene, below the root 31 (whose own place does not count).
enum : int32
{
    // An id serves as the widget's id, as the number in its material's name and as the key into
    // Materials or Texts. Tests can therefore go from a widget to what was drawn for it without
    // searching the scene.
    W_ANCHOR = 501,
    W_KNOB = 502,
    W_GAUGE1 = 511, // .. 515
    W_LAMP_A = 521,
    W_LAMP_B = 522,
    W_BOX1 = 531,
    W_BOX2 = 532,
    W_BOX3 = 533,
    // Four boxes of three pieces take 541 to 552; piece 3 of box 2, for example, is 541 + 6 + 2 =
    // 549. KeyBox and the scene's loop both rely on this run having no gaps.
    W_KEY_BOX = 541, // box i piece p: 541 + 3 i + (p - 1)
    W_LABEL = 601,
    W_SELECTION = 602,
    W_CAPTION_A = 603,
    W_CAPTION_B = 604,
    W_VALUE = 605,
    W_NOTE = 606,
    W_KEY_TEXT = 607, // .. 610
    W_SELECTION1 = 611,
    W_EFFECT_A = 701,
    W_EFFECT_B = 702,
};
// Indices into the panel's Effects table, not widget ids. They are the last two of its 22 entries,
// and the lower ones are left without a component for the test of empty slots.
constexpr int32 EffectSlotA = 20;
constexpr int32 EffectSlotB = 21;

// Writes one image widget as scene text, with its draw component and texture nested inside. The
// material is referred to by package and name, which is why SetUp makes the materials before it
// imports the scene.
std::string Image(int32 Id, float X, float Y, float W, float H)
{
    char Buffer[640];
    std::snprintf(Buffer, sizeof(Buffer),
                  "        Begin Object Class=PellUIImage Name=img_%d\n"
                  "            WidgetId=%d\n"
                  "            Position=(X=%f,Y=%f)\n"
                  "            Size=(X=%f,Y=%f)\n"
                  "            Begin Object Class=UIComp_DrawImage Name=img_%dDraw\n"
                  "                Begin Object Class=UITexture Name=img_%dTexture\n"
                  "                    ImageTexture=MaterialInstanceConstant'ROWS_TEST_MATERIALS.mi_%d'\n"
                  "                End Object\n"
                  "                ImageRef=UITexture'img_%dTexture'\n"
                  "            End Object\n"
                  "        End Object\n",
                  Id, Id, X, Y, W, H, Id, Id, Id, Id);
    return Buffer;
}
// The widget carries no string, just a place and a fixed size. Its letter is attached in SetUp
// through AddWidgetText.
std::string Text(int32 Id, float X, float Y)
{
    char Buffer[320];
    std::snprintf(Buffer, sizeof(Buffer),
                  "        Begin Object Class=PellUIText Name=txt_%d\n"
                  "            WidgetId=%d\n"
                  "            Position=(X=%f,Y=%f)\n"
                  "            Size=(X=40.000000,Y=20.000000)\n"
                  "        End Object\n",
                  Id, Id, X, Y);
    return Buffer;
}
// The size of 20 x 20 matters to the knob test: an effect is placed at the widget's centre, so 10
// is added to both coordinates.
std::string Effect(int32 Id, float X, float Y)
{
    char Buffer[320];
    std::snprintf(Buffer, sizeof(Buffer),
                  "        Begin Object Class=PellUIVFX Name=vfx_%d\n"
                  "            WidgetId=%d\n"
                  "            Position=(X=%f,Y=%f)\n"
                  "            Size=(X=20.000000,Y=20.000000)\n"
                  "        End Object\n",
                  Id, Id, X, Y);
    return Buffer;
}

// One tile of the canvas: its material (null for a texture or a glyph), its
// rectangle, its texture rectangle and the glyph's character.
struct FTile
{
    // U and UL tell which part of an image is shown, which is how the switch test sees the lamp
    // halves. Material is compared by pointer to tell a copy from the widget's own material.
    const FMaterialRenderProxy* Material = nullptr;
    float X = 0, Y = 0, W = 0, H = 0, U = 0, UL = 0;
    TCHAR Char = 0;
};

// Draws single rows of a panel that belongs to the test, over a scene whose places are round
// numbers. DrawRow makes one row on a fresh canvas; Tiles, Letters, Copy and TilesOf then read
// that canvas, so they describe the last row drawn and nothing before it.
class DaxMenuInfoSettingRowsTest : public FSettingScreenTest
{
protected:
    void SetUp() override
    {
        // The settings screen is opened as well, although the rows are drawn by another panel,
        // because a selected pull-down row writes its anchor to that screen's controller.
        FSettingScreenTest::SetUp();
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);

        std::vector<int32> Images = {W_ANCHOR, W_KNOB, W_LAMP_A, W_LAMP_B, W_BOX1, W_BOX2, W_BOX3};
        for (int32 I = 0; I < 5; ++I)
            Images.push_back(W_GAUGE1 + I);
        for (int32 I = 0; I < 12; ++I)
            Images.push_back(W_KEY_BOX + I);
        // Made under the names that Image writes into the scene text, so they must exist before
        // the import below.
        for (int32 Id : Images)
            Materials[Id] = ConstructObject<UMaterialInstanceConstant>(
                UMaterialInstanceConstant::StaticClass(), CreatePackage(TEXT("ROWS_TEST_MATERIALS")),
                FName(*FString::Printf(TEXT("mi_%d"), Id)));
        std::string Scene = "Begin Object Class=PellUIScene Name=ui_rows_test\n"
                            "    Begin Object Class=UIPanel Name=rows_root\n"
                            "        WidgetId=31\n"
                            "        Position=(X=100.000000,Y=50.000000)\n"
                            "        Size=(X=1000.000000,Y=600.000000)\n";
        Scene += Image(W_ANCHOR, 10, 300, 16, 16) + Image(W_KNOB, 400, 300, 16, 24);
        // The five gauge pieces stand side by side from 200 to 400, at y 304 and 8 high. The
        // effect test depends on these two numbers for its fade values.
        for (int32 I = 0; I < 5; ++I)
            Scene += Image(W_GAUGE1 + I, 200.0f + 40.0f * float(I), 304, 40, 8);
        Scene += Image(W_LAMP_A, 300, 300, 32, 16) + Image(W_LAMP_B, 360, 300, 32, 16);
        Scene += Image(W_BOX1, 600, 300, 8, 24) + Image(W_BOX2, 608, 300, 100, 24) + Image(W_BOX3, 708, 300, 8, 24);
        // The key boxes stand at 330, lower than the other widgets at 300, and still in the full
        // part of the fade band.
        for (int32 I = 0; I < 12; ++I)
            Scene += Image(W_KEY_BOX + I, 400.0f + 30.0f * float(I), 330, 30, 24);
        for (const int32 Id : std::initializer_list<int32>{W_LABEL, W_SELECTION, W_CAPTION_A, W_CAPTION_B, W_VALUE, W_NOTE, W_KEY_TEXT, W_KEY_TEXT + 1,
                         W_KEY_TEXT + 2, W_KEY_TEXT + 3, W_SELECTION1})
            Scene += Text(Id, 20.0f + float(Id - W_LABEL) * 50.0f, 300);
        Scene += Effect(W_EFFECT_A, 150, 300) + Effect(W_EFFECT_B, 650, 300);
        Scene += "    End Object\nEnd Object\n";
        TArray<UUIScene*> Out;
        FString Error;
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(Scene), TEXT("ROWS_TEST_SCENE"), Out, Error))
            << Error.ToUtf8();
        ASSERT_EQ(Out.size(), 1u);

        // A main panel of its own over the scene, its texts one letter each.
        Panel = Create<UDaxMenuInfoSettingPanelMain>();
        ASSERT_NE(Panel, nullptr);
        // The scene is handed over directly and the table of found widgets emptied, so ids are
        // looked up in the test's scene.
        Panel->UIScene = Out[0];
        Panel->ChildWidgets.clear();
        // The page number picks the entry of m_SelectedRowOffset that a selected row writes, so
        // the tests read index 1.
        Panel->m_Page = 1;
        Panel->m_PanelFlags = 0;
        // With the window at 0, 0 and white as its colour, tiles have the scene's own coordinates
        // and the colours read are those the row itself set.
        Panel->X = Panel->Y = 0.0f;
        Panel->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        // Ramps of 20 at both ends, 100 to 120 and 600 to 620. Rows at 300 are at full alpha
        // unless a test moves them with a page offset.
        Panel->m_FadeBand[0] = 100.0f;
        Panel->m_FadeBand[1] = 120.0f;
        Panel->m_FadeBand[2] = 600.0f;
        Panel->m_FadeBand[3] = 620.0f;
        const std::map<int32, char16_t> Letters = {{W_LABEL, u'L'},       {W_SELECTION, u'S'},
                                                   {W_CAPTION_A, u'A'},   {W_CAPTION_B, u'B'},
                                                   {W_VALUE, u'V'},       {W_NOTE, u'O'},
                                                   {W_KEY_TEXT, u'0'},    {W_KEY_TEXT + 1, u'1'},
                                                   {W_KEY_TEXT + 2, u'2'}, {W_KEY_TEXT + 3, u'3'},
                                                   {W_SELECTION1, u'T'}};
        for (const auto& [Id, Letter] : Letters)
        {
            // One letter per text, each a different one, so the string that Letters returns shows
            // both which texts were drawn and in which order.
            const FPellCodes Codes = FCodes().Text(std::u16string(1, Letter)).Close();
            // AddWidgetText gives the text's index in the panel, which the row drawers take in
            // place of the widget id. A negative index means no text, as the slider test uses it.
            Texts[Id] = Panel->AddWidgetText(Id, &Codes);
            ASSERT_GE(Texts[Id], 0) << Id;
        }
        // Two effect slots of the slider, placed at their widgets.
        Panel->Effects.resize(EffectSlotB + 1);
        for (const auto& [Slot, Id] : {std::pair{EffectSlotA, W_EFFECT_A}, std::pair{EffectSlotB, W_EFFECT_B}})
        {
            auto* Component = ConstructObject<UParticleSystemComponent>(GetTransientPackage());
            Component->SetTemplate(ConstructObject<UParticleSystem>(GetTransientPackage()));
            Components.push_back(Component);
            // The entry ties the component to its widget's id, from which the slider row works out
            // where the effect goes.
            Panel->Effects[size_t(Slot)] = {Component, DAXSETTINGMAIN_EFFECT_PLACED, Id};
        }
    }

    FDaxSettingKeyBox KeyBox(int32 I) const
    {
        // A text index followed by the ids of pieces 1, 2 and 3. KeyBox(1) holds the text of
        // widget 608 and the images 544, 545 and 546.
        return {Texts.at(W_KEY_TEXT + I), W_KEY_BOX + 3 * I, W_KEY_BOX + 3 * I + 1, W_KEY_BOX + 3 * I + 2};
    }

    // The outputs a row writes, set to marks it must leave alone.
    struct FOut
    {
        // The marks differ from what the tests expect a selected row to write, 501 for the cursor,
        // 900 for the scroll and the tested offsets, so an untouched output can be told from a
        // written one.
        int32 Cursor = 77;
        int32 Scroll = 77;
        FVector2D Offset{-7.0f, -7.0f};
    };
    enum class EKind
    {
        Slider,
        Switch,
        Pulldown,
        Single,
        Double,
        Quad
    };
    // One call of a row of the kind, from slot counter Slot; the counter after.
    int32 DrawRow(EKind Kind, int32 Active, int32 Selected, FOut& Out, int32 Slot = 2000, float Fraction = 0.5f,
                  int32 Value = 0, int32 Column = 0, FVector2D PageOffset = {0.0f, 0.0f},
                  FVector2D ExtraOffset = {0.0f, 0.0f})
    {
        // A new canvas for each call keeps the tiles of an earlier row out of the checks. The
        // material copies belong to the panel and do carry over between calls.
        Canvas = std::make_unique<FCanvas>(&Target);
        FCanvas* C = Canvas.get();
        const int32 L = Texts[W_LABEL], S = Texts[W_SELECTION];
        switch (Kind)
        {
        case EKind::Slider:
            // The drawer takes the B parts before the A parts and the gauge pieces from 5 down to
            // 1, so the arguments run against the scene's order. Swapping two of them would still
            // compile, as they are plain numbers. 900 is the id that comes back in Out.Scroll.
            Panel->DrawSliderRow(C, Active, Selected, 900, L, W_ANCHOR, S, W_KNOB, EffectSlotB, EffectSlotA,
                                 W_GAUGE1 + 4, W_GAUGE1 + 3, W_GAUGE1 + 2, W_GAUGE1 + 1, W_GAUGE1,
                                 Texts[W_CAPTION_B], Texts[W_CAPTION_A], Fraction, Slot, Out.Cursor, Out.Scroll,
                                 Out.Offset, PageOffset, ExtraOffset);
            break;
        case EKind::Switch:
            Panel->DrawSwitchRow(C, Active, Selected, 900, L, W_ANCHOR, S, W_LAMP_B, Texts[W_CAPTION_B], W_LAMP_A,
                                 Texts[W_CAPTION_A], Value, Slot, Out.Cursor, Out.Scroll, Out.Offset, PageOffset,
                                 ExtraOffset);
            break;
        case EKind::Pulldown:
            Panel->DrawPulldownRow(C, Active, Selected, 900, L, W_ANCHOR, S, Texts[W_VALUE], W_BOX1, W_BOX2, W_BOX3,
                                   Slot, Out.Cursor, Out.Scroll, Out.Offset, PageOffset, ExtraOffset);
            break;
        case EKind::Single:
            Panel->DrawAssignRowSingle(C, Active, Selected, 900, L, W_ANCHOR, Texts[W_NOTE], KeyBox(0), S, Slot,
                                       Out.Cursor, Out.Scroll, Out.Offset, PageOffset, ExtraOffset);
            break;
        case EKind::Double:
            // Two selection texts are passed, one per column, whereas the quad row below gets a
            // single one for its four columns.
            Panel->DrawAssignRowDouble(C, Active, Selected, 900, L, W_ANCHOR, Texts[W_NOTE], KeyBox(0), KeyBox(1), S,
                                       Texts[W_SELECTION1], Column, Slot, Out.Cursor, Out.Scroll, Out.Offset,
                                       PageOffset, ExtraOffset);
            break;
        case EKind::Quad:
            Panel->DrawAssignRowQuad(C, Active, Selected, 900, L, W_ANCHOR, Texts[W_NOTE], KeyBox(0), KeyBox(1),
                                     KeyBox(2), KeyBox(3), S, Column, Slot, Out.Cursor, Out.Scroll, Out.Offset,
                                     PageOffset, ExtraOffset);
            break;
        }
        // The drawers advance Slot through a reference, so this is the first slot free for the
        // next row.
        return Slot;
    }

    // The tiles drawn since the canvas was made.
    std::vector<FTile> Tiles() const
    {
        // Four vertices make one tile. The smallest and largest coordinates give its rectangle
        // whatever order the corners come in.
        std::vector<FTile> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                FTile T;
                T.Material = Batch.Material;
                float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f, MinU = 1e9f, MaxU = -1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& V = Batch.Vertices[J];
                    MinX = std::min(MinX, V.Position.X);
                    MinY = std::min(MinY, V.Position.Y);
                    MaxX = std::max(MaxX, V.Position.X);
                    MaxY = std::max(MaxY, V.Position.Y);
                    MinU = std::min(MinU, V.TextureCoordinate.X);
                    MaxU = std::max(MaxU, V.TextureCoordinate.X);
                }
                T.X = MinX;
                T.Y = MinY;
                T.W = MaxX - MinX;
                T.H = MaxY - MinY;
                T.U = MinU;
                T.UL = MaxU - MinU;
                // The test font puts a character's code into its texture coordinate in steps of
                // 1/256. This is read only for batches without a material, since an image's
                // coordinates mean something else.
                if (!Batch.Material)
                    T.Char = TCHAR(std::lround(MinU * 256.0f));
                Out.push_back(T);
            }
        return Out;
    }
    // The characters of the texts drawn, in order.
    std::u16string Letters() const
    {
        // A character of 0 is a plain textured tile whose coordinates begin at 0, so it is left
        // out.
        std::u16string Out;
        for (const FTile& T : Tiles())
            if (!T.Material && T.Char > 0)
                Out.push_back(T.Char);
        return Out;
    }
    // The copy at Slot (null when none was made).
    UMaterialInstanceConstant* Copy(int32 Slot) const
    {
        // The table is indexed by slot and may have gaps. A slot past its end and an unused slot
        // both give null, which TilesOf treats as nothing drawn.
        return Slot >= 0 && size_t(Slot) < Panel->MaterialCopies.size() ? Panel->MaterialCopies[size_t(Slot)]
                                                                         : nullptr;
    }
    // The tiles drawn with the copy at Slot, or with Id's own material.
    std::vector<FTile> TilesOf(const UMaterialInstanceConstant* Material) const
    {
        std::vector<FTile> Out;
        if (!Material)
            return Out;
        // Matches the render proxy, so a copy's tiles are not mixed with those of the material it
        // was copied from.
        for (const FTile& T : Tiles())
            if (T.Material == Material->GetRenderProxy())
                Out.push_back(T);
        return Out;
    }
    static FLinearColor ColorOf(const UMaterialInstanceConstant* Material)
    {
        // Negative components mark a missing material, so a comparison with a real colour fails
        // instead of passing by chance.
        FLinearColor C(-1.0f, -1.0f, -1.0f, -1.0f);
        if (Material)
            Material->GetVectorParameterValue(FName(TEXT("Color")), C);
        return C;
    }
    static float AnimSwitch(const UMaterialInstanceConstant* Material)
    {
        float V = -1.0f;
        if (Material)
            Material->GetScalarParameterValue(FName(TEXT("anim_switch")), V);
        return V;
    }
    // Meant for the slots that SetUp filled, because the component is used without a null check.
    bool IsEffectOn(int32 Slot) const { return Panel->GetEffect(Slot)->bIsActive; }

    UDaxMenuInfoSettingCtrl* Ctrl = nullptr;
    UDaxMenuInfoSettingPanelMain* Panel = nullptr;
    std::map<int32, UMaterialInstanceConstant*> Materials;
    std::map<int32, int32> Texts;
    std::vector<UParticleSystemComponent*> Components;
};

// The number of copies depends on the kind of row alone: one per copied image plus one for the
// anchor, hence 2 for the slider and 4 * 3 + 1 = 13 for four key boxes. If a hidden anchor took no
// slot, the rows after it would change to other copies whenever the selection moved.
TEST_F(DaxMenuInfoSettingRowsTest, EachKindTakesTheSameCopySlotsEveryFrameWhateverItShows)
{
    struct FCase
    {
        EKind Kind;
        const char* Name;
        int32 Slots;
    };
    for (const FCase& C : {FCase{EKind::Slider, "slider", 2}, FCase{EKind::Switch, "switch", 3},
                           FCase{EKind::Pulldown, "pull-down", 4}, FCase{EKind::Single, "single key", 4},
                           FCase{EKind::Double, "double key", 7}, FCase{EKind::Quad, "quad key", 13}})
        for (const int32 Busy : {0, DAXSETTINGMAIN_FLAG_BUSY})
            for (const auto& [Active, Selected] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
            {
                Panel->m_PanelFlags = Busy;
                FOut Out;
                EXPECT_EQ(DrawRow(C.Kind, Active, Selected, Out, 3000), 3000 + C.Slots)
                    << C.Name << " active " << Active << " selected " << Selected << " busy " << Busy;
            }
    // The slider's gauge draws with its own instances: no copy past the two.
    FOut Out;
    // Emptied so that the size afterwards shows the highest slot used in this one call: slots 10
    // and 11 make the table 12 long.
    Panel->MaterialCopies.clear();
    DrawRow(EKind::Slider, 1, 1, Out, 10);
    for (int32 I = 0; I < 5; ++I)
        EXPECT_EQ(TilesOf(Materials[W_GAUGE1 + I]).size(), 1u) << "gauge " << I + 1;
    EXPECT_EQ(Panel->MaterialCopies.size(), 12u) << "slots 10 (knob) and 11 (anchor)";
}

TEST_F(DaxMenuInfoSettingRowsTest, OnlyAnActiveSelectedRowHandsOutTheCursorAndItsOffset)
{
    // The anchor's copy slot after a row's first one: the images drawn before it.
    auto AnchorSlot = [](EKind Kind)
    {
        switch (Kind)
        {
        case EKind::Slider:
            return 1; // the knob
        case EKind::Switch:
            return 2; // two lamps
        case EKind::Double:
            return 6; // two boxes
        case EKind::Quad:
            return 12; // four boxes
        default:
            return 3; // three box pieces
        }
    };
    for (const EKind Kind : {EKind::Slider, EKind::Switch, EKind::Pulldown, EKind::Single, EKind::Double, EKind::Quad})
    {
        for (const auto& [Active, Selected] : {std::pair{1, 0}, std::pair{0, 1}})
        {
            // Another mark, on the page the panel shows. A row that is not both active and
            // selected must leave it as it is.
            Panel->m_SelectedRowOffset[1] = -3.0f;
            FOut Out;
            DrawRow(Kind, Active, Selected, Out, 2000, 0.5f, 0, 0, {0.0f, -40.0f}, {5.0f, 60.0f});
            EXPECT_EQ(Out.Cursor, 77);
            EXPECT_EQ(Out.Scroll, 77);
            EXPECT_FLOAT_EQ(Out.Offset.X, -7.0f);
            EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[1], -3.0f);
            EXPECT_EQ(Letters().find(u'S'), std::u16string::npos) << "no selection text";
            // Empty both when the slot has no copy and when it has one that was not drawn. The
            // slot itself is counted either way.
            EXPECT_TRUE(TilesOf(Copy(2000 + AnchorSlot(Kind))).empty()) << "no anchor image";
        }
        FOut Out;
        // The two offsets end up in different places: the output gets their sum, -40 + 60 = 20,
        // while the panel remembers the extra offset's 60 alone, without the page's scroll.
        DrawRow(Kind, 1, 1, Out, 2000, 0.5f, 0, 0, {0.0f, -40.0f}, {5.0f, 60.0f});
        EXPECT_EQ(Out.Cursor, W_ANCHOR);
        EXPECT_EQ(Out.Scroll, 900);
        EXPECT_FLOAT_EQ(Out.Offset.X, 5.0f);
        EXPECT_FLOAT_EQ(Out.Offset.Y, 20.0f) << "page offset plus extra offset";
        EXPECT_FLOAT_EQ(Panel->m_SelectedRowOffset[1], 60.0f) << "the extra offset's y, for the current page";
        EXPECT_NE(Letters().find(u'L'), std::u16string::npos) << "the label always";
    }
}

// The knob moves by (fraction - 0.5) * 480 around its place in the scene, so the ends are at -240
// and +240. At fraction 0 effect A is on alone, at 1 effect B alone, and in between both are on.
TEST_F(DaxMenuInfoSettingRowsTest, TheKnobTravelsTheTrackAndTheEndEffectsShowWhereItCanStillMove)
{
    struct FCase
    {
        float Fraction;
        float KnobShift;
        bool bA, bB;
    };
    for (const FCase& C : {FCase{0.0f, -240.0f, true, false}, FCase{0.5f, 0.0f, true, true},
                           FCase{1.0f, 240.0f, false, true}})
    {
        FOut Out;
        DrawRow(EKind::Slider, 1, 1, Out, 10, C.Fraction, 0, 0, {0.0f, -40.0f}, {5.0f, 0.0f});
        const std::vector<FTile> Knob = TilesOf(Copy(10));
        ASSERT_EQ(Knob.size(), 1u) << C.Fraction;
        // For fraction 0 this is 400 + 5 - 240 = 165. The knob follows the extra offset, unlike
        // the effects checked below.
        EXPECT_FLOAT_EQ(Knob[0].X, 400.0f + 5.0f + C.KnobShift) << "fraction " << C.Fraction;
        EXPECT_FLOAT_EQ(Knob[0].Y, 300.0f - 40.0f);
        EXPECT_EQ(IsEffectOn(EffectSlotA), C.bA) << "fraction " << C.Fraction;
        EXPECT_EQ(IsEffectOn(EffectSlotB), C.bB) << "fraction " << C.Fraction;
        // Placed at the window plus the page offset plus the widget's centre;
        // the extra offset does not move the effects.
        const FVector At = GetComponentScreenPosition(*Panel->GetEffect(EffectSlotA));
        EXPECT_FLOAT_EQ(At.X, 150.0f + 10.0f);
        EXPECT_FLOAT_EQ(At.Y, 300.0f - 40.0f + 10.0f);
        EXPECT_EQ(ColorOf(Materials[W_GAUGE1 + 2]), FLinearColor(3.0f, 1.5f, 0.25f, 1.0f)) << "the tint";
    }
    // Unselected: no effects, no tint.
    FOut Out;
    // The gauge draws with its own materials, which keep the last colour they were given. An
    // unselected row therefore has to write white back, or the tint of the loop above would
    // remain.
    DrawRow(EKind::Slider, 1, 0, Out, 10, 0.5f);
    EXPECT_FALSE(IsEffectOn(EffectSlotA));
    EXPECT_FALSE(IsEffectOn(EffectSlotB));
    EXPECT_EQ(ColorOf(Materials[W_GAUGE1 + 2]), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

// The gauge stands at 304, so page offset -194 puts its top at 110 and its alpha at (110 - 100) /
// 20 = 0.5. At the lower end the bottom counts: 295 gives 304 + 295 + 8 = 607 and (620 - 607) / 20
// = 0.65.
TEST_F(DaxMenuInfoSettingRowsTest, ASliderOutsideTheBandsMiddleShowsNoEffectsButStillDraws)
{
    // The middle gauge's top at 300 + dy against the band (100, 120, 600, 620).
    struct FCase
    {
        float PageY;
        bool bEffects;
        float Alpha;
    };
    for (const FCase& C : {FCase{-194.0f, false, 0.5f}, FCase{-184.0f, false, 1.0f}, FCase{-183.0f, true, 1.0f},
                           FCase{295.0f, true, 0.65f}, FCase{296.0f, false, 0.6f}, FCase{-250.0f, false, 0.0f}})
    {
        FOut Out;
        DrawRow(EKind::Slider, 1, 1, Out, 10, 0.5f, 0, 0, {0.0f, C.PageY});
        // The effects are stricter than the gauge and need its top between 120 and 600, with the
        // limits left out. A top of exactly 120 (-184) is at full alpha and still has no effects,
        // and 600 (296) has none either, while 121 and 599 do.
        EXPECT_EQ(IsEffectOn(EffectSlotA) || IsEffectOn(EffectSlotB), C.bEffects) << "page y " << C.PageY;
        EXPECT_EQ(IsEffectOn(EffectSlotA), IsEffectOn(EffectSlotB));
        const size_t Drawn = TilesOf(Materials[W_GAUGE1 + 2]).size();
        EXPECT_EQ(Drawn, C.Alpha > 0.0f ? 1u : 0u) << "page y " << C.PageY;
        // The colour is compared when the gauge was drawn. At alpha 0 there is no tile to which
        // the material's colour would apply.
        if (Drawn)
        {
            EXPECT_NEAR(ColorOf(Materials[W_GAUGE1 + 2]).A, C.Alpha, 1e-4f) << "page y " << C.PageY;
        }
    }
    // A slot past the table, or one without a component, is left alone.
    FOut Out;
    Canvas = std::make_unique<FCanvas>(&Target);
    int32 Slot = 10;
    // Slots 11 and 10 are inside the table but have no component. The -1 arguments leave out the
    // selection text and both captions.
    Panel->DrawSliderRow(Canvas.get(), 1, 1, 900, Texts[W_LABEL], W_ANCHOR, -1, W_KNOB, 11, 10, W_GAUGE1 + 4,
                         W_GAUGE1 + 3, W_GAUGE1 + 2, W_GAUGE1 + 1, W_GAUGE1, -1, -1, 0.5f, Slot, Out.Cursor, Out.Scroll,
                         Out.Offset, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Slots 99 and 98 lie past the 22 entries, so the row must check the index before it reads the
    // table.
    Panel->DrawSliderRow(Canvas.get(), 1, 1, 900, Texts[W_LABEL], W_ANCHOR, -1, W_KNOB, 99, 98, W_GAUGE1 + 4,
                         W_GAUGE1 + 3, W_GAUGE1 + 2, W_GAUGE1 + 1, W_GAUGE1, -1, -1, 0.5f, Slot, Out.Cursor, Out.Scroll,
                         Out.Offset, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Slot went on from the first call to the second, 10 to 12 to 14: a row without usable effects
    // takes its two copies like any other.
    EXPECT_EQ(Slot, 14);
}

// Each lamp image holds two pictures side by side, and the value picks the half by where U begins.
// At 0 lamp A shows its right half and lamp B its left; at 1 they change over, and 2 gives the
// same as 1.
TEST_F(DaxMenuInfoSettingRowsTest, TheSwitchValueShowsOneHalfOfEachLamp)
{
    struct FCase
    {
        int32 Value;
        float UA, UB;
    };
    for (const FCase& C : {FCase{0, 0.5f, 0.0f}, FCase{1, 0.0f, 0.5f}, FCase{2, 0.0f, 0.5f}})
    {
        FOut Out;
        DrawRow(EKind::Switch, 1, 0, Out, 10, 0.0f, C.Value);
        // Lamp A takes the first slot and lamp B the second, although the drawer is given B first.
        const std::vector<FTile> A = TilesOf(Copy(10)), B = TilesOf(Copy(11));
        ASSERT_EQ(A.size(), 1u);
        ASSERT_EQ(B.size(), 1u);
        EXPECT_FLOAT_EQ(A[0].U, C.UA) << "value " << C.Value;
        EXPECT_FLOAT_EQ(B[0].U, C.UB) << "value " << C.Value;
        EXPECT_FLOAT_EQ(A[0].UL, 0.5f);
        EXPECT_FLOAT_EQ(B[0].UL, 0.5f);
        // This row is active but not selected, so neither the selection's S nor an anchor image
        // appears.
        EXPECT_EQ(Letters(), u"ABL") << "caption A, caption B, the label";
    }
    // A switch's selection text and anchor show even with a sub-window open.
    Panel->m_PanelFlags = DAXSETTINGMAIN_FLAG_BUSY;
    FOut Out;
    DrawRow(EKind::Switch, 1, 1, Out, 10);
    // The pull-down and key rows tested below drop their selection text under the same flag, so
    // the switch is the exception to keep in mind.
    EXPECT_EQ(Letters(), u"ABSL");
    EXPECT_EQ(TilesOf(Copy(12)).size(), 1u) << "the anchor";
}

TEST_F(DaxMenuInfoSettingRowsTest, TheSelectedPulldownRowTellsTheControllerWhereTheListOpens)
{
    // A mark that no drawn row would give, to show that the first, unselected draw does not write
    // the anchor.
    Ctrl->PulldownAnchor = FVector2D(-1.0f, -1.0f);
    FOut Out;
    DrawRow(EKind::Pulldown, 1, 0, Out, 10);
    EXPECT_FLOAT_EQ(Ctrl->PulldownAnchor.X, -1.0f) << "an unselected row leaves it";
    // A window place other than 0 shows that it is part of the anchor: 4 + 708 + 8 + 3 = 723
    // across, and 300 - 25 + 10 = 285 down.
    Panel->X = 4.0f;
    DrawRow(EKind::Pulldown, 1, 1, Out, 10, 0.0f, 0, 0, {0.0f, -25.0f}, {3.0f, 10.0f});
    EXPECT_FLOAT_EQ(Ctrl->PulldownAnchor.X, 4.0f + 708.0f + 8.0f + 3.0f) << "box piece 3's right edge";
    EXPECT_FLOAT_EQ(Ctrl->PulldownAnchor.Y, 300.0f - 25.0f + 10.0f) << "its top, with the page's scroll";

    struct FCase
    {
        int32 Busy;
        float Anim;
        std::u16string Letters;
        size_t Anchor;
    };
    // While the flag is set the box switches to its other animation and loses the selection text
    // and the anchor image. The tint stays, so the row can still be seen as the chosen one.
    for (const FCase& C : {FCase{0, 0.0f, u"VSL", 1}, FCase{DAXSETTINGMAIN_FLAG_BUSY, 1.0f, u"VL", 0}})
    {
        Panel->m_PanelFlags = C.Busy;
        DrawRow(EKind::Pulldown, 1, 1, Out, 10);
        for (int32 Slot : {10, 11, 12})
        {
            EXPECT_FLOAT_EQ(AnimSwitch(Copy(Slot)), C.Anim) << "box piece " << Slot - 9 << " busy " << C.Busy;
            EXPECT_EQ(ColorOf(Copy(Slot)), FLinearColor(3.0f, 1.5f, 0.25f, 1.0f));
        }
        EXPECT_EQ(Letters(), C.Letters) << "busy " << C.Busy;
        EXPECT_EQ(TilesOf(Copy(13)).size(), C.Anchor) << "busy " << C.Busy;
    }
    Panel->m_PanelFlags = DAXSETTINGMAIN_FLAG_BUSY;
    // The copy in slot 10 still holds the 1 from the last busy draw, so the unselected row has to
    // write 0 and not merely skip the parameter.
    DrawRow(EKind::Pulldown, 1, 0, Out, 10);
    EXPECT_FLOAT_EQ(AnimSwitch(Copy(10)), 0.0f) << "only a selected row";
}

// The column picks the tinted box, and a column that fits no box, such as 5 in a double row, tints
// none but still hands out the cursor. The busy flag hides the selection text and the anchor
// image, yet the outputs are still written for an active selected row.
TEST_F(DaxMenuInfoSettingRowsTest, KeyRowsTintOnlyTheBoxUnderTheColumn)
{
    // Box i's pieces take slots 10 + 3 i (piece 3), +1 (piece 2), +2 (piece 1).
    auto BoxTinted = [this](int32 I)
    { return ColorOf(Copy(10 + 3 * I)) == FLinearColor(3.0f, 1.5f, 0.25f, 1.0f); };
    // Reads the middle piece of box i. For box 1 that is slot 10 + 3 + 1 = 14.
    auto BoxAnim = [this](int32 I) { return AnimSwitch(Copy(10 + 3 * I + 1)); };
    struct FCase
    {
        EKind Kind;
        int32 Active, Selected, Column, Busy;
        std::vector<bool> Tinted;
        std::vector<float> Anim;
        std::u16string Letters;
        bool bAnchor, bOutputs;
    };
    const int32 Busy = DAXSETTINGMAIN_FLAG_BUSY;
    for (const FCase& C : {
             // The letters also fix the drawing order. In a double row the selection text comes
             // just before its column's key text, S before 0 or T before 1; in a single row it
             // follows the key text; in the quad row it comes before all four. The label and the
             // note are last.
             FCase{EKind::Double, 1, 1, 1, 0, {false, true}, {0, 0}, u"0T1LO", true, true},
             FCase{EKind::Double, 1, 1, 0, 0, {true, false}, {0, 0}, u"S01LO", true, true},
             FCase{EKind::Double, 1, 1, 5, 0, {false, false}, {0, 0}, u"01LO", true, true},
             FCase{EKind::Double, 1, 0, 0, 0, {false, false}, {0, 0}, u"01LO", false, false},
             FCase{EKind::Quad, 1, 1, 3, Busy, {false, false, false, true}, {0, 0, 0, 1}, u"0123LO", false, true},
             FCase{EKind::Quad, 1, 1, 2, 0, {false, false, true, false}, {0, 0, 0, 0}, u"S0123LO", true, true},
             FCase{EKind::Quad, 0, 1, 3, Busy, {false, false, false, false}, {0, 0, 0, 0}, u"0123LO", false, false},
             FCase{EKind::Single, 1, 1, 0, 0, {true}, {0}, u"0SLO", true, true},
             FCase{EKind::Single, 1, 1, 0, Busy, {true}, {1}, u"0LO", false, true},
         })
    {
        Panel->m_PanelFlags = C.Busy;
        FOut Out;
        const int32 End = DrawRow(C.Kind, C.Active, C.Selected, Out, 10, 0.0f, 0, C.Column);
        for (size_t I = 0; I < C.Tinted.size(); ++I)
        {
            EXPECT_EQ(BoxTinted(int32(I)), C.Tinted[I]) << "box " << I << " column " << C.Column << " busy " << C.Busy;
            EXPECT_FLOAT_EQ(BoxAnim(int32(I)), C.Anim[I]) << "box " << I << " column " << C.Column;
        }
        EXPECT_EQ(Letters(), C.Letters) << "column " << C.Column << " busy " << C.Busy;
        // End is the counter after the row, so End - 1 is the anchor's slot for each of the three
        // kinds: 16 for the double row, 22 for the quad and 13 for the single.
        EXPECT_EQ(TilesOf(Copy(End - 1)).size(), C.bAnchor ? 1u : 0u) << "the anchor, column " << C.Column;
        EXPECT_EQ(Out.Cursor == W_ANCHOR, C.bOutputs) << "column " << C.Column << " busy " << C.Busy;
    }
}
} // namespace

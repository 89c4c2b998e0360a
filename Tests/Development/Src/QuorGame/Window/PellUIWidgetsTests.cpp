#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextTestKit.h"

#include <cmath>
#include <numbers>

namespace
{
struct FDrawnTile
{
    float X = 0, Y = 0, W = 0, H = 0, U = 0, V = 0;
    FLinearColor Color;
};

TArray<UFont*> GFontSlots;
const TArray<UFont*>* FontSlots()
{
    return &GFontSlots;
}

// Sets the scene-preview switch for a scope.
struct FScopedPreview
{
    explicit FScopedPreview(bool bPreview) : Saved(GIsUIScenePreview) { GIsUIScenePreview = bPreview; }
    ~FScopedPreview() { GIsUIScenePreview = Saved; }
    bool Saved;
};

// Sets both font scales as an editor would.
template <class T> void EditFontScale(T* Widget, float X, float Y)
{
    Widget->m_FontScale[0] = X;
    Widget->m_FontScale[1] = Y;
    Widget->PostEditChange(Widget->GetClass()->FindProperty(FName(TEXT("m_FontScale"))));
}

// Runs the editor (not the game) for a scope.
struct FScopedEditor
{
    FScopedEditor() : SavedEditor(GIsEditor), SavedGame(GIsGame)
    {
        GIsEditor = true;
        GIsGame = false;
    }
    ~FScopedEditor()
    {
        GIsEditor = SavedEditor;
        GIsGame = SavedGame;
    }
    bool SavedEditor, SavedGame;
};

template <class T> T* MakeWidget(float Left, float Top, float Width, float Height, int32 Id = 0)
{
    T* Widget = ConstructObject<T>();
    Widget->WidgetId = Id;
    Widget->SetRenderBounds(Left, Top, Left + Width, Top + Height);
    return Widget;
}
} // namespace

class PellUIWidgetsTest : public FPellTextTest
{
protected:
    void SetUp() override
    {
        FPellTextTest::SetUp();
        GFontSlots = {Font, Font, Font, Font, Font};
        PellFontManager::SetFontSlotSource(&FontSlots);
    }
    void TearDown() override
    {
        PellFontManager::SetFontSlotSource(nullptr);
        GFontSlots.clear();
        FPellTextTest::TearDown();
    }

    // A digit texture of Size x Size texels.
    UTexture2D* MakeDigitTexture(uint32 Size)
    {
        UTexture2D* Texture = ConstructObject<UTexture2D>();
        Texture->Init(Size, Size, TArray<uint8>(size_t(Size) * Size * 4, 255), false);
        Texture->UpdateResource();
        return Texture;
    }

    // The tiles drawn since the last call, in order.
    std::vector<FDrawnTile> Tiles()
    {
        std::vector<FDrawnTile> Out;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                FDrawnTile T;
                float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f, MinU = 1e9f, MinV = 1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& Vertex = Batch.Vertices[J];
                    MinX = std::min(MinX, Vertex.Position.X);
                    MinY = std::min(MinY, Vertex.Position.Y);
                    MaxX = std::max(MaxX, Vertex.Position.X);
                    MaxY = std::max(MaxY, Vertex.Position.Y);
                    MinU = std::min(MinU, Vertex.TextureCoordinate.X);
                    MinV = std::min(MinV, Vertex.TextureCoordinate.Y);
                }
                Out.push_back({MinX, MinY, MaxX - MinX, MaxY - MinY, MinU, MinV, Batch.Vertices[I].Color});
            }
        Canvas = std::make_unique<FCanvas>(&Target);
        return Out;
    }
};

// ---- Helpers ----

TEST_F(PellUIWidgetsTest, ChildWidgetSearchGoesDepthFirstChildByChild)
{
    UUIObject* Root = MakeWidget<UUIPanel>(0, 0, 100, 100, 7);
    UUIObject* First = MakeWidget<UUIPanel>(0, 0, 10, 10, 1);
    UUIObject* Inner = MakeWidget<UUIPanel>(10, 20, 30, 40, 7);
    UUIObject* Second = MakeWidget<UUIPanel>(0, 0, 10, 10, 7);
    Root->InsertChild(First);
    First->InsertChild(Inner);
    Root->InsertChild(Second);

    // The container's own id does not count; the first child's subtree comes first.
    EXPECT_EQ(PellUI_FindChildWidget(Root, 7), Inner);
    EXPECT_EQ(PellUI_FindChildWidget(Root, 1), First);
    EXPECT_EQ(PellUI_FindChildWidget(Root, 99), nullptr);
    EXPECT_EQ(PellUI_FindChildWidget(nullptr, 7), nullptr);

    EXPECT_EQ(PellUI_GetBoundsCenter(Inner), FVector2D(25.0f, 40.0f));
    EXPECT_EQ(PellUI_GetBoundsCenter(nullptr), FVector2D(0.0f, 0.0f));
}

TEST_F(PellUIWidgetsTest, OutlinesShowInTheEditorWhenTheirFlagIsSet)
{
    auto Lines = [this]
    {
        std::vector<FLinearColor> Colors;
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            if (Batch.Type == PT_LineList)
                for (size_t I = 0; I < Batch.Vertices.size(); I += 2)
                    Colors.push_back(Batch.Vertices[I].Color);
        Canvas = std::make_unique<FCanvas>(&Target);
        return Colors;
    };
    UPellUIAnimPanel* Panel = MakeWidget<UPellUIAnimPanel>(10, 10, 100, 50);
    UPellUIList* List = MakeWidget<UPellUIList>(10, 10, 100, 50);
    UPellUITextBox* Box = MakeWidget<UPellUITextBox>(10, 10, 100, 50);
    struct FCase
    {
        UUIObject* Widget;
        FLinearColor Color;
    };
    const FCase Cases[] = {{Panel, FLinearColor(0.5f, 0.5f, 1, 1)}, {List, FLinearColor(1, 1, 0, 1)},
                           {Box, FLinearColor(0, 1, 0, 1)}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Widget->GetClass()->GetName().ToUtf8());
        C.Widget->Render(Canvas.get()); // the game: nothing
        EXPECT_TRUE(Lines().empty());
        FScopedEditor Editor;
        C.Widget->Render(Canvas.get()); // flag clear
        EXPECT_TRUE(Lines().empty());
        Panel->m_Flags = Box->m_Flags = 1;
        List->m_Flags = PELLUI_LIST_Outline;
        C.Widget->Render(Canvas.get());
        const std::vector<FLinearColor> Drawn = Lines();
        ASSERT_EQ(Drawn.size(), 4u);
        EXPECT_NEAR(Drawn[0].R, C.Color.R, 0.01f);
        EXPECT_NEAR(Drawn[0].G, C.Color.G, 0.01f);
        EXPECT_NEAR(Drawn[0].B, C.Color.B, 0.01f);
        Panel->m_Flags = Box->m_Flags = 0;
        List->m_Flags = 0;
    }
}

// ---- Image ----

TEST_F(PellUIWidgetsTest, ImageTakesSurfacesOnlyAndDrawsOutsideTheGame)
{
    UPellUIImage* Image = MakeWidget<UPellUIImage>(20, 30, 64, 32);
    UTexture2D* Texture = MakeDigitTexture(64);
    Image->SetImage(Texture);
    EXPECT_EQ(Image->GetSurface(), Texture);
    Image->SetImage(ConstructObject<UUIPanel>()); // not a surface: none
    EXPECT_EQ(Image->GetSurface(), nullptr);

    UUITexture* Other = ConstructObject<UUITexture>();
    Other->SetImageTexture(Texture);
    Image->SetImageTexture(Other);
    EXPECT_EQ(Image->GetImageComponent()->GetTexture(), Other);

    Image->Render(Canvas.get());
    EXPECT_TRUE(Tiles().empty());
    FScopedPreview Preview(true);
    Image->Render(Canvas.get());
    const std::vector<FDrawnTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_FLOAT_EQ(Drawn[0].X, 20.0f);
    EXPECT_FLOAT_EQ(Drawn[0].W, 64.0f);
}

// ---- Bitmap font ----

TEST_F(PellUIWidgetsTest, DrawNumberClampsPadsAlignsAndSigns)
{
    // 3 digits of 64-texel cells at half size: cells 32 wide, 2 apart.
    UPellUIBitmapFont* Number = MakeWidget<UPellUIBitmapFont>(0, 0, 96, 32);
    Number->m_DigitTexture = MakeDigitTexture(512);
    Number->m_DigitCount = 3;
    Number->m_CellSize = 64;
    Number->m_GlyphScaleX = Number->m_GlyphScaleY = 0.5f;
    Number->m_Spacing = 2.0f;

    struct FCase
    {
        const char* Name;
        int32 Value, Maximum;
        bool bZeroPad;
        int32 Align;
        uint8 SignMode;
        bool bShowDigits;
        std::vector<std::pair<int32, float>> Glyphs; // glyph, x
    };
    const FCase Cases[] = {
        {"above the nines", 1234, -1, false, 0, 0, true, {{9, 100}, {9, 134}, {9, 168}}},
        {"above the maximum", 77, 50, false, 0, 0, true, {{5, 100}, {0, 134}}},
        {"zero padded", 7, -1, true, 0, 0, true, {{0, 100}, {0, 134}, {7, 168}}},
        {"right aligned", 7, -1, false, 2, 0, true, {{7, 168}}},
        {"centred", 7, -1, false, 1, 0, true, {{7, 134}}},
        {"minus only, negative", -5, -1, false, 0, 3, true, {{11, 66}, {5, 100}}},
        {"minus only, positive", 5, -1, false, 0, 3, true, {{5, 100}}},
        {"plus only, negative", -5, -1, false, 0, 2, true, {{5, 100}}},
        {"plus only, positive", 5, -1, false, 0, 2, true, {{10, 66}, {5, 100}}},
        {"both, positive", 5, -1, false, 0, 1, true, {{10, 66}, {5, 100}}},
        {"both, negative", -5, -1, false, 0, 1, true, {{11, 66}, {5, 100}}},
        {"both, zero", 0, -1, false, 0, 1, true, {{0, 100}}},
        {"digits hidden", 42, -1, false, 0, 1, false, {{11, 100}, {11, 134}, {11, 168}}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Number->m_SignMode = C.SignMode;
        Number->DrawNumber(Canvas.get(), 100, 50, C.Value, C.Align, 1, 1, 1, 1, C.Maximum, C.bZeroPad,
                           C.bShowDigits);
        const std::vector<FDrawnTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), C.Glyphs.size());
        for (size_t I = 0; I < Drawn.size(); ++I)
        {
            const int32 Glyph = int32(std::lround(Drawn[I].V * 8)) * 8 + int32(std::lround(Drawn[I].U * 8));
            EXPECT_EQ(Glyph, C.Glyphs[I].first) << "tile " << I;
            EXPECT_FLOAT_EQ(Drawn[I].X, C.Glyphs[I].second) << "tile " << I;
            EXPECT_FLOAT_EQ(Drawn[I].Y, 50.0f);
            EXPECT_FLOAT_EQ(Drawn[I].W, 32.0f);
            EXPECT_FLOAT_EQ(Drawn[I].H, 32.0f);
            const float Grey = C.bShowDigits ? 1.0f : 0.5f;
            EXPECT_NEAR(Drawn[I].Color.R, Grey, 0.01f);
        }
    }
}

TEST_F(PellUIWidgetsTest, DrawNumberTakesGlyphsFromTheTextureGrid)
{
    UPellUIBitmapFont* Number = MakeWidget<UPellUIBitmapFont>(0, 0, 64, 64);
    Number->m_DigitCount = 2;
    Number->m_CellSize = 64;
    Number->m_SignMode = PELLUI_SIGN_Both;

    // 512 texels of 64: eight cells a row. 9 is column 1 of row 1, minus column 3.
    Number->m_DigitTexture = MakeDigitTexture(512);
    Number->DrawNumber(Canvas.get(), 100, 0, -9, 0, 1, 1, 1, 1, -1, false, true);
    std::vector<FDrawnTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 2u);
    EXPECT_FLOAT_EQ(Drawn[0].U, 3.0f / 8);
    EXPECT_FLOAT_EQ(Drawn[0].V, 1.0f / 8);
    EXPECT_FLOAT_EQ(Drawn[1].U, 1.0f / 8);
    EXPECT_FLOAT_EQ(Drawn[1].V, 1.0f / 8);

    // 256 texels of 64: four a row. 9 is column 1 of row 2.
    Number->m_SignMode = PELLUI_SIGN_None;
    Number->m_DigitTexture = MakeDigitTexture(256);
    Number->DrawNumber(Canvas.get(), 100, 0, 9, 0, 1, 1, 1, 1, -1, false, true);
    Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_FLOAT_EQ(Drawn[0].U, 0.25f);
    EXPECT_FLOAT_EQ(Drawn[0].V, 0.5f);
    EXPECT_FLOAT_EQ(Drawn[0].W, 64.0f);
}

TEST_F(PellUIWidgetsTest, DrawNumberCapsAlphaAndRefusesWhatCannotDraw)
{
    UPellUIBitmapFont* Number = MakeWidget<UPellUIBitmapFont>(0, 0, 64, 64);
    Number->m_DigitCount = 1;
    Number->m_CellSize = 64;
    Number->m_Color[3] = 0.25f;
    Number->m_DigitTexture = MakeDigitTexture(512);
    Number->DrawNumber(Canvas.get(), 0, 0, 3, 0, 1, 0, 0, 0.75f, -1, false, true);
    std::vector<FDrawnTile> Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_NEAR(Drawn[0].Color.A, 0.25f, 0.01f);
    EXPECT_NEAR(Drawn[0].Color.R, 1.0f, 0.01f);
    EXPECT_NEAR(Drawn[0].Color.G, 0.0f, 0.01f);

    // No digit count: the limit is 0.
    Number->m_DigitCount = 0;
    Number->DrawNumber(Canvas.get(), 0, 0, 3, 0, 1, 1, 1, 1, -1, false, true);
    Drawn = Tiles();
    ASSERT_EQ(Drawn.size(), 1u);
    EXPECT_FLOAT_EQ(Drawn[0].U, 0.0f);

    // A cell size of 0, a texture narrower than a cell, or none draw nothing.
    Number->m_DigitCount = 1;
    Number->m_CellSize = 0;
    Number->DrawNumber(Canvas.get(), 0, 0, 3, 0, 1, 1, 1, 1, -1, false, true);
    Number->m_CellSize = 1024;
    Number->DrawNumber(Canvas.get(), 0, 0, 3, 0, 1, 1, 1, 1, -1, false, true);
    Number->m_DigitTexture = nullptr;
    Number->DrawNumber(Canvas.get(), 0, 0, 3, 0, 1, 1, 1, 1, -1, false, true);
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(PellUIWidgetsTest, BitmapFontDrawsItsValueInTheGameAndNinesInPreview)
{
    UPellUIBitmapFont* Number = MakeWidget<UPellUIBitmapFont>(40, 20, 64, 64);
    Number->m_DigitCount = 2;
    Number->m_CellSize = 64;
    Number->m_Align = 2;
    Number->m_DigitTexture = MakeDigitTexture(512);
    Number->SetValue(4);
    {
        FScopedPreview Preview(false);
        Number->Render(Canvas.get());
        const std::vector<FDrawnTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 1u); // alignment 0 in the game
        EXPECT_FLOAT_EQ(Drawn[0].X, 40.0f);
        EXPECT_FLOAT_EQ(Drawn[0].U, 4.0f / 8);
    }
    {
        FScopedPreview Preview(true);
        Number->Render(Canvas.get());
        const std::vector<FDrawnTile> Drawn = Tiles();
        ASSERT_EQ(Drawn.size(), 2u);
        EXPECT_FLOAT_EQ(Drawn[0].U, 1.0f / 8); // 9
        EXPECT_FLOAT_EQ(Drawn[0].V, 1.0f / 8);
    }
}

// ---- Text box ----

TEST_F(PellUIWidgetsTest, TextBoxFillsItsBoxWithTheTextRepeated)
{
    UPellUITextBox* Box = MakeWidget<UPellUITextBox>(0, 0, 45, 50);
    Box->m_Text = u"ab";
    Box->DrawFill(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    EXPECT_EQ(Chars(Drawn), u"abababab");
    EXPECT_EQ(Xs(Drawn), (std::vector<float>{0, 10, 20, 30, 0, 10, 20, 30}));
    ASSERT_EQ(Drawn.size(), 8u);
    EXPECT_EQ(Drawn[3].Y, 0.0f);
    EXPECT_EQ(Drawn[4].Y, 20.0f);

    // Spacing between characters and lines.
    Box->m_CharSpacing = 5;
    Box->m_LineSpacing = 3;
    Box->SetRenderBounds(0, 0, 45, 70);
    Box->DrawFill(Canvas.get());
    const std::vector<FDrawnGlyph> Spaced = Glyphs();
    EXPECT_EQ(Xs(Spaced), (std::vector<float>{0, 15, 30, 0, 15, 30, 0, 15, 30}));
    ASSERT_EQ(Spaced.size(), 9u);
    EXPECT_EQ(Spaced[3].Y, 23.0f);
    EXPECT_EQ(Spaced[6].Y, 46.0f);
    EXPECT_EQ(Chars(Spaced), u"abababab" u"a");
}

TEST_F(PellUIWidgetsTest, TextBoxStopsWhenAPassDoesNotMoveThePenOn)
{
    Font->Characters[u'z'].USize = 0; // measures 0 wide
    struct FCase
    {
        const char* Name;
        const char16_t* Text;
        int32 CharSpacing, LineSpacing;
        float BoxWidth;
        size_t MaxGlyphs;
    };
    const FCase Cases[] = {
        {"glyphs of no width", u"z", 0, 0, 100, 1},
        {"spacing that cancels the width", u"ab", -10, 0, 100, 2},
        {"spacing that moves back", u"ab", -15, 0, 100, 2},
        {"line spacing that moves up", u"a", 0, -40, 15, 2},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UPellUITextBox* Box = MakeWidget<UPellUITextBox>(0, 0, C.BoxWidth, 50);
        Box->m_Text = C.Text;
        Box->m_CharSpacing = C.CharSpacing;
        Box->m_LineSpacing = C.LineSpacing;
        Box->DrawFill(Canvas.get()); // returns
        EXPECT_LE(Glyphs().size(), C.MaxGlyphs);
    }
}

TEST_F(PellUIWidgetsTest, TextBoxDrawsOutsideTheGameOnlyAndKeepsItsValues)
{
    UPellUITextBox* Box = MakeWidget<UPellUITextBox>(0, 0, 45, 30);
    Box->m_Text = u"ab";
    Box->Render(Canvas.get());
    EXPECT_TRUE(Glyphs().empty());
    {
        FScopedPreview Preview(true);
        Box->Render(Canvas.get());
        EXPECT_EQ(Chars(Glyphs()), u"abab");
    }

    Box->m_State = 3;
    Box->SetString(u"name");
    Box->SetNumber(12);
    EXPECT_EQ(Box->m_String, FString(u"name"));
    EXPECT_EQ(Box->m_State, 2u);
    EXPECT_EQ(Box->m_Number, 12);

    EditFontScale(Box, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Box->m_FontScale[0], 1e-6f);
    EXPECT_FLOAT_EQ(Box->m_FontScale[1], 0.0f); // a y scale of 0 stays
    EditFontScale(Box, 2.0f, -1.0f);
    EXPECT_FLOAT_EQ(Box->m_FontScale[0], 2.0f);
    EXPECT_FLOAT_EQ(Box->m_FontScale[1], 1e-6f);
}

// ---- Text ----

class PellUITextLabelTest : public PellUIWidgetsTest
{
protected:
    void SetUp() override
    {
        PellUIWidgetsTest::SetUp();
        Set = ConstructObject<UQuorPlanDataBase>();
        Set->AddToRoot();
        FPlanDataBuilder Builder(Set);
        Builder.AddCatalogue();
        Builder.SetRows(QuorPlanSheet::word_menu_caption, 8, 2);
        Builder.SetLabels(QuorPlanSheet::word_menu_caption, {u"caption_a", u"caption_b"});
        const FPellCodes Ok = FCodes().Text(u"OK").End();
        Builder.AddString("unused");
        const int32 Index = Builder.AddString(std::string_view(reinterpret_cast<const char*>(Ok.data()), Ok.size()));
        Builder.Poke<int32>(QuorPlanSheet::word_menu_caption, 1, 0, Index);
        Builder.SetRows(QuorPlanSheet::word_menu_misc, 8, 1);
        Builder.SetLabels(QuorPlanSheet::word_menu_misc, {u"caption_b"});
        PlanData_SetSheetSet(Set);
        OkText = Ok;
    }
    void TearDown() override
    {
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        PellUIWidgetsTest::TearDown();
    }
    UQuorPlanDataBase* Set = nullptr;
    FPellCodes OkText;
};

TEST_F(PellUITextLabelTest, LabelResolvesThroughTheSheetOfItsKind)
{
    UPellUIText* Text = MakeWidget<UPellUIText>(100, 50, 200, 40);
    Text->m_LabelKind = PELLUI_LABEL_MenuCaption;
    Text->m_MsgLabel = u"caption_b";
    Text->ResolveLabel();
    EXPECT_EQ(Text->ResolvedText, OkText);

    struct FCase
    {
        const char* Name;
        uint8 Kind;
        const char16_t* Label;
        bool bEmptied;
    };
    const FCase Cases[] = {
        {"a label the sheet lacks", PELLUI_LABEL_MenuCaption, u"caption_z", true},
        {"another sheet", PELLUI_LABEL_MenuCommand, u"caption_b", true},
        {"a kind above 2", 3, u"caption_b", true},
        {"an empty label changes nothing", PELLUI_LABEL_MenuCaption, u"", false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Text->ResolvedText = OkText;
        Text->m_LabelKind = C.Kind;
        Text->m_MsgLabel = C.Label;
        Text->ResolveLabel();
        EXPECT_EQ(Text->ResolvedText.empty(), C.bEmptied);
    }

    // Editing the label resolves it; the scale is kept above 0.
    Text->m_LabelKind = PELLUI_LABEL_MenuCaption;
    FString Error;
    ASSERT_TRUE(appEditProperty(Text, u"m_MsgLabel", u"\"caption_b\"", Error)) << Error.ToUtf8();
    EXPECT_EQ(Text->ResolvedText, OkText);
    // Row 0 names string 0.
    ASSERT_TRUE(appEditProperty(Text, u"m_MsgLabel", u"\"caption_a\"", Error)) << Error.ToUtf8();
    EXPECT_EQ(Text->ResolvedText, (FPellCodes{'u', 'n', 'u', 's', 'e', 'd'}));
    EditFontScale(Text, 0.0f, -2.0f);
    EXPECT_FLOAT_EQ(Text->m_FontScale[0], 1e-6f);
    EXPECT_FLOAT_EQ(Text->m_FontScale[1], 1e-6f);
}

TEST_F(PellUITextLabelTest, TextDrawsItsLabelOutsideTheGameOnly)
{
    UPellUIText* Text = MakeWidget<UPellUIText>(100, 50, 200, 40);
    Text->m_LabelKind = PELLUI_LABEL_MenuCaption;
    Text->m_MsgLabel = u"caption_b";
    Text->ResolveLabel();
    Text->Render(Canvas.get());
    EXPECT_TRUE(Glyphs().empty());

    FScopedPreview Preview(true);
    Text->Render(Canvas.get());
    const std::vector<FDrawnGlyph> Drawn = Glyphs();
    EXPECT_EQ(Chars(Drawn), u"OK");
    EXPECT_EQ(Xs(Drawn), (std::vector<float>{100, 110}));

    Text->m_MsgLabel = u"caption_z";
    Text->ResolveLabel();
    Text->Render(Canvas.get());
    EXPECT_TRUE(Glyphs().empty());
}

// ---- 3D model ----

class PellUISkeletalMeshTest : public ::testing::Test
{
protected:
    void SetUp() override { UObject::StaticInitClasses(); }
    // A view of 1280 x 720 pixels from Eye toward Target.
    static FSceneView MakeView(const FVector& Eye, const FVector& Target)
    {
        return FSceneView(nullptr, 0, 0, 1280, 720, MakeLookAtViewMatrix(Eye, Target, FVector(0, 0, 1)),
                          MakePerspectiveProjection(float(std::numbers::pi) / 4, 1280.0f / 720.0f, 10.0f));
    }
};

TEST_F(PellUISkeletalMeshTest, UnprojectedDirectionProjectsBackOntoThePoint)
{
    const FSceneView Views[] = {MakeView(FVector(0, 0, 100), FVector(500, 0, 100)),
                                MakeView(FVector(30, -40, 200), FVector(-200, 300, 0))};
    const std::pair<float, float> Fractions[] = {{0.5f, 0.5f}, {0.1f, 0.2f}, {0.9f, 0.75f}, {0.0f, 1.0f}};
    for (const FSceneView& View : Views)
        for (auto [FX, FY] : Fractions)
        {
            SCOPED_TRACE(testing::Message() << FX << ", " << FY);
            const FVector Direction = UPellUISkeletalMesh::UnprojectDirection(View, FX, FY);
            EXPECT_NEAR(Direction.Size(), 1.0f, 1e-4f);
            const FVector Eye(View.ViewOrigin.X, View.ViewOrigin.Y, View.ViewOrigin.Z);
            FVector2D Pixel;
            ASSERT_TRUE(View.WorldToPixel(Eye + Direction * 1000.0f, Pixel));
            EXPECT_NEAR(Pixel.X, FX * 1280.0f, 0.05f);
            EXPECT_NEAR(Pixel.Y, FY * 720.0f, 0.05f);
        }
}

TEST_F(PellUISkeletalMeshTest, ModelFacesTheWidgetCentreFromTheEye)
{
    const FSceneView View = MakeView(FVector(0, 0, 100), FVector(500, 0, 100));
    UPellUISkeletalMesh* Model = MakeWidget<UPellUISkeletalMesh>(900, 100, 200, 300);
    const FMatrix M = Model->MakeComponentTransform(View);
    EXPECT_EQ(M.GetOrigin(), FVector(0, 0, 100));
    FVector2D Pixel;
    ASSERT_TRUE(View.WorldToPixel(M.GetOrigin() + M.GetAxis(0) * 1000.0f, Pixel));
    EXPECT_NEAR(Pixel.X, 1000.0f, 0.05f); // the centre, not the top-left
    EXPECT_NEAR(Pixel.Y, 250.0f, 0.05f);
    // Square axes: forward, right, up.
    for (int32 I = 0; I < 3; ++I)
    {
        EXPECT_NEAR(M.GetAxis(I).Size(), 1.0f, 1e-4f);
        for (int32 J = I + 1; J < 3; ++J)
            EXPECT_NEAR(M.GetAxis(I) | M.GetAxis(J), 0.0f, 1e-4f);
    }
    // Right stays to the right on screen, up stays up.
    FVector2D RightPixel, UpPixel;
    ASSERT_TRUE(View.WorldToPixel(M.GetOrigin() + M.GetAxis(0) * 1000.0f + M.GetAxis(1) * 10.0f, RightPixel));
    ASSERT_TRUE(View.WorldToPixel(M.GetOrigin() + M.GetAxis(0) * 1000.0f + M.GetAxis(2) * 10.0f, UpPixel));
    EXPECT_GT(RightPixel.X, Pixel.X);
    EXPECT_LT(UpPixel.Y, Pixel.Y);

    // A widget at the middle of the screen faces the camera's own forward.
    Model->SetRenderBounds(540, 260, 740, 460);
    const FMatrix Centred = Model->MakeComponentTransform(View);
    EXPECT_NEAR(Centred.GetAxis(0).X, 1.0f, 1e-4f);
    EXPECT_NEAR(Centred.GetAxis(2).Z, 1.0f, 1e-4f);
}

TEST_F(PellUISkeletalMeshTest, GameRenderMakesTheModelOnceAndPlacesIt)
{
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    UWorld* SavedWorld = GWorld;
    GWorld = World;
    const FSceneView View = MakeView(FVector(0, 0, 100), FVector(500, 0, 100));
    UPellUISkeletalMesh* Model = MakeWidget<UPellUISkeletalMesh>(900, 100, 200, 300);
    Model->AddToRoot();
    {
        FScopedPreview Preview(true);
        Model->Render3D(View);
        EXPECT_EQ(Model->MeshComponent, nullptr); // the game only
    }
    Model->Render3D(View);
    ASSERT_NE(Model->MeshComponent, nullptr);
    ASSERT_NE(Model->Holder, nullptr);
    USkeletalMeshComponent* Made = Model->MeshComponent;
    EXPECT_EQ(Made->GetOwner(), Model->Holder);
    const FMatrix Expected = Model->MakeComponentTransform(View);
    EXPECT_EQ(Made->GetParentToWorld().GetAxis(0), Expected.GetAxis(0));
    Model->Render3D(View);
    EXPECT_EQ(Model->MeshComponent, Made);
    Model->RemoveFromRoot();
    GWorld = SavedWorld;
    World->RemoveFromRoot();
    UObject::CollectGarbage();
}

// ---- Scene and effect actor ----

TEST_F(PellUISkeletalMeshTest, EffectActorLetsFinishedEffectsGoAndTicksOncePerFrame)
{
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    UWorld* SavedWorld = GWorld;
    GWorld = World;
    auto* Actor = Cast<APellUIVFXActor>(PellUI_GetEffectActor());
    ASSERT_NE(Actor, nullptr);
    // Effects without emitters have finished; a mesh is no effect and stays.
    auto* Mesh = ConstructObject<USkeletalMeshComponent>();
    Actor->AttachComponent(ConstructObject<UParticleSystemComponent>());
    Actor->AttachComponent(ConstructObject<UParticleSystemComponent>());
    Actor->AttachComponent(Mesh);
    Actor->AttachComponent(ConstructObject<UParticleSystemComponent>());
    EXPECT_TRUE(Actor->TickForScene(0.1f));
    ASSERT_EQ(Actor->GetComponents().size(), 1u);
    EXPECT_EQ(Actor->GetComponents()[0], Mesh);

    // After the world's tick the scene's does not tick again.
    Actor->Tick(0.1f);
    EXPECT_FALSE(Actor->TickForScene(0.1f));
    EXPECT_TRUE(Actor->TickForScene(0.1f));

    // The scene's update uses the same actor.
    UPellUIScene* Scene = ConstructObject<UPellUIScene>();
    Scene->UpdateScene(0.1f);
    EXPECT_EQ(Scene->EffectActor, Actor);
    EXPECT_TRUE(Actor->HasAnyFlags(RF_Transient));

    GWorld = SavedWorld;
    World->RemoveFromRoot();
    UObject::CollectGarbage();
}

TEST_F(PellUISkeletalMeshTest, EffectWidgetMakesItsComponentInPreviewAndReleasesIt)
{
    UWorld* World = ConstructObject<UWorld>();
    World->AddToRoot();
    UWorld* SavedWorld = GWorld;
    GWorld = World;
    UPellUIVFX* Effect = MakeWidget<UPellUIVFX>(100, 200, 40, 60);
    Effect->m_Scale = 2.5f;
    Effect->Initialize(nullptr, nullptr);
    EXPECT_EQ(Effect->Component, nullptr); // in the game nothing is made
    {
        FScopedPreview Preview(true);
        Effect->Initialize(nullptr, nullptr);
        ASSERT_NE(Effect->Component, nullptr);
        EXPECT_EQ(Effect->Component->GetOwner(), World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY));
        EXPECT_FLOAT_EQ(Effect->Component->Scale, 2.5f);
        EXPECT_TRUE(Effect->Component->HasAnyFlags(RF_Transient));
        Effect->Render(nullptr);
        EXPECT_EQ(Effect->Component->GetParentToWorld().GetOrigin(), FVector(120 - 640, 230 - 360, 0));
    }
    EXPECT_EQ(Effect->GetCenter(), FVector2D(120, 230));
    UParticleSystemComponent* Component = Effect->Component;
    Component->AddToRoot();
    Effect->ConditionalBeginDestroy();
    EXPECT_EQ(Effect->Component, nullptr);
    EXPECT_FALSE(Component->IsAttached());
    const TArray<UActorComponent*>& Held = World->FindKeyedActor(PELL_UI_VFX_ACTOR_KEY)->GetComponents();
    EXPECT_EQ(std::find(Held.begin(), Held.end(), Component), Held.end());
    Component->RemoveFromRoot();
    GWorld = SavedWorld;
    World->RemoveFromRoot();
    UObject::CollectGarbage();
}

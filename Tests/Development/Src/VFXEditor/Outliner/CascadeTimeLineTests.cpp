// The particle time line and the outliner's commands without windows: the
// rows as drawn on a recording canvas, the hit proxies, the frame-snapped
// bar drags, zoom and pan, the clipboard keys, the tree menu and the moves.
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFXEditor/CascadeOps/ParticleEmitterOps.h"
#include "Development/Src/VFXEditor/Outliner/CascadeTimeLine.h"
#include "Development/Src/VFXEditor/Outliner/VFXCascadeOutlinerCore.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Transactor.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace
{
// The game's frame as far as the time line goes: the overrides forward to
// the game's operations; the previewed level is the test's.
class FTestCascade : public FCascadeEditor
{
public:
    using FCascadeEditor::FCascadeEditor;
    void DeleteSelectedEmitter() override { VFXCascadeDeleteSelectedEmitter(*this); }
    void DeleteSelectedModule() override { VFXCascadeDeleteSelectedModule(*this); }
    bool DuplicateEmitter(UParticleEmitter* Source, UParticleSystem* Dest, bool bShare) override
    {
        // The editor's frame is passed along, so the operation reads and changes the selection and
        // system held by this same object.
        return VFXCascadeDuplicateEmitter(*this, Source, Dest, bShare);
    }
    void SetSelection(UParticleEmitter* Emitter, UParticleModule* Module) override
    {
        // The base stores the selection first; the counter goes up on each call, also when the
        // same pair is set again.
        FCascadeEditor::SetSelection(Emitter, Module);
        ++Selections;
    }
    int32 GetCurrentLODIndex() const override { return LOD; }
    // Level 0 is the one that Open builds and that the fixture's Level() returns, so operations
    // asking for the current level act on what the tests inspect.
    int32 LOD = 0;
    int32 Selections = 0;
};

// A tile of the canvas's pending batches: its rectangle and colour.
struct FTile
{
    // Pixels from the view's top left corner. Tiles() fills these from two opposite corners, and
    // HasTile compares them without tolerance.
    float X, Y, W, H;
    FColor Colour;
};

// Each test calls Open first, since the editor, curve, outliner and time line do not exist before
// it. It then either sets fields by hand or sends input through Key, Click and DragX. What was
// drawn is read back from Canvas, and hits are asked of the viewport client, so a test that checks
// either one draws first.
class CascadeTimeLineTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        Editor = EditorEngine.Start();
        CreateVFXEditorSupport();
        // Any message box is answered with OK at once, so an operation that asks something cannot
        // stop an unattended run.
        appSetMessageBoxHandler([](EAppMsgType, const FString&, const FString&) { return int32(AMA_OK); });
        // A fixed seed makes code that draws from the engine's random numbers repeat from run to
        // run.
        appSRand(3);
        // The current time is a static member and outlives the time line. The scrub test leaves it
        // at frame 6, and the drawing test needs it at 0 to find the current-time block at x 237.
        FCascadeTimeLineEdViewportClient::CurrentTime = 0.0f;
    }
    void TearDown() override
    {
        // The time line goes first because it was built on raw pointers to the outliner, the curve
        // editor and the cascade editor; the outliner in turn points to the cascade editor, which
        // goes last.
        TimeLine.reset();
        Outliner.reset();
        Curve.reset();
        Canvas.reset();
        Cascade.reset();
        // The handler is global, so it is taken out again before the next test.
        appSetMessageBoxHandler(nullptr);
        DestroyVFXEditorSupport();
        EditorEngine.Stop();
        FVFXTest::TearDown();
    }
    // A system of emitters with (delay, duration) each, shown 0..2 s on a
    // 560 x 200 view: 400 pixels of time area, 200 pixels a second.
    UVFXParticleSystem* Open(std::initializer_list<std::pair<float, float>> Ranges)
    {
        System = Keep(Make<UVFXParticleSystem>());
        int32 I = 0;
        for (const auto& [Delay, Duration] : Ranges)
        {
            // RF_Transactional lets the transaction buffer record the object; the undo checks in
            // the delete and move tests rely on it.
            auto* Emitter = ConstructObject<UVFXParticleSpriteEmitter>(System, NAME_None, RF_Transactional);
            // Names count up from E0 within one call. The paste test expects the name E0_Dup from
            // this.
            Emitter->EmitterName = FName(*FString::Printf(TEXT("E%d"), I++));
            auto* Level = ConstructObject<UParticleLODLevel>(Emitter, NAME_None, RF_Transactional);
            Level->RequiredModule = ConstructObject<UParticleModuleRequired>(System, NAME_None, RF_Transactional);
            Level->RequiredModule->EmitterDelay = Delay;
            Level->RequiredModule->EmitterDuration = Duration;
            // An uncommon colour, so that the drawing test can recognise the strip at the right of
            // the title column as this module's.
            Level->RequiredModule->ModuleEditorColor = FColor(10, 20, 30);
            Emitter->LODLevels.push_back(Level);
            System->Emitters.push_back(Emitter);
        }
        // From here each object takes pointers to those made before it, so the order is fixed:
        // cascade editor and curve first, then the outliner, then the time line. Tests that loop
        // over cases call Open again and get a whole new set, so pointers kept from an earlier
        // call must not be used.
        Cascade = std::make_unique<FTestCascade>(System);
        Curve = std::make_unique<FCurveEditor>(nullptr);
        // The visible range lives in the curve editor. Zoom, panning and the navigator all write
        // these two values, and tests set them to choose the scale: 400 pixels over 2 seconds
        // here.
        Curve->StartIn = 0.0f;
        Curve->EndIn = 2.0f;
        Outliner = std::make_unique<FVFXCascadeOutlinerCore>(Cascade.get());
        TimeLine = std::make_unique<FCascadeTimeLineEditor>(Cascade.get(), Outliner.get(), Curve.get());
        // The outliner and the time line refer to each other, so this link can be made only after
        // both exist.
        Outliner->TimeLine = TimeLine.get();
        Outliner->CurveEditor = Curve.get();
        Canvas = std::make_unique<FCanvas>(&Viewport);
        return System;
    }
    // Looks the emitter up in the system on each call, so after a deletion, paste or move the same
    // index may name another emitter's level. The index is not checked.
    UParticleLODLevel* Level(int32 I) { return System->Emitters[size_t(I)]->LODLevels[0]; }
    template <class T> T* AddModule(int32 EmitterIndex)
    {
        // Appends to the plain module list, whose order is the order of the rows. Required and
        // type data modules have fields of their own and do not go through here.
        auto* Module = ConstructObject<T>(System, NAME_None, RF_Transactional);
        Level(EmitterIndex)->Modules.push_back(Module);
        return Module;
    }
    FCascadeTimeLineEdViewportClient& Client() { return *TimeLine->ViewportClient; }
    void Draw()
    {
        // A fresh canvas for each frame keeps tiles and hit records of earlier frames out of the
        // checks.
        Canvas = std::make_unique<FCanvas>(&Viewport);
        Client().Draw(&Viewport, Canvas.get());
    }
    // The untextured tiles drawn this frame, in order (a tile is four
    // vertices under the indices 0 1 2 1 3 2; triangles are skipped).
    std::vector<FTile> Tiles() const
    {
        std::vector<FTile> Out;
        for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
        {
            // Textured batches, such as text, and material batches are left out; only flat
            // coloured triangles can be tiles.
            if (B.Type != PT_TriangleList || B.Texture || B.Material)
                continue;
            const TArray<uint32>& I = B.Indices;
            // The loop has no step of its own because the advance depends on what is found. With
            // indices 0 1 2 1 3 2 4 5 6, K goes from 0 to 6 for the tile, then to 9 for the lone
            // triangle, and the loop ends.
            for (size_t K = 0; K + 2 < I.size();)
            {
                const uint32 Base = I[K];
                // The pattern is compared relative to the first index, so tiles further along in a
                // shared batch match too. The bound on K + 5 comes first and keeps the later reads
                // inside the array.
                const bool bTile = K + 5 < I.size() && I[K + 1] == Base + 1 && I[K + 2] == Base + 2 &&
                                   I[K + 3] == Base + 1 && I[K + 4] == Base + 3 && I[K + 5] == Base + 2;
                if (!bTile)
                {
                    K += 3;
                    continue;
                }
                // The first and fourth vertex are opposite corners, so their difference gives
                // width and height.
                const FSimpleElementVertex& A = B.Vertices[Base];
                const FSimpleElementVertex& C = B.Vertices[Base + 3];
                const FLinearColor L = A.Color;
                // One corner's colour stands for the whole tile. The channels are floats, so they
                // are rounded: 60 / 255 * 255 may come out just under 60, and a plain cast would
                // then give 59.
                Out.push_back({A.Position.X, A.Position.Y, C.Position.X - A.Position.X, C.Position.Y - A.Position.Y,
                               FColor(uint8(std::lround(L.R * 255)), uint8(std::lround(L.G * 255)),
                                      uint8(std::lround(L.B * 255)), uint8(std::lround(L.A * 255)))});
                K += 6;
            }
        }
        return Out;
    }
    bool HasTile(float X, float Y, float W, float H, FColor Colour) const
    {
        // Tells only that such a tile was drawn, not that it can be seen: the full-height tile
        // before time 0 starts at x 0 and shares its area with the title column. All comparisons
        // are exact, so expected values must be whole pixels or be computed as the drawing code
        // computes them.
        for (const FTile& T : Tiles())
            if (T.X == X && T.Y == Y && T.W == W && T.H == H && T.Colour == Colour)
                return true;
        return false;
    }
    void Key(const TCHAR* Name, EInputEvent Event, int32 X = 0, int32 Y = 0)
    {
        // The mouse is placed before the event is sent. Keyboard calls leave out the position and
        // so move the mouse to (0, 0).
        Viewport.SetMousePosition(X, Y);
        Client().InputKey(&Viewport, 0, FName(Name), Event);
    }
    void Click(const TCHAR* Button, int32 X, int32 Y)
    {
        // Drawing first brings the hit areas up to date with what the test has just changed. Press
        // and release share one point, so no drag starts.
        Draw();
        Key(Button, EInputEvent::Pressed, X, Y);
        Key(Button, EInputEvent::Released, X, Y);
    }
    // A left drag from (X, Y) through the x positions.
    void DragX(int32 X, int32 Y, std::initializer_list<int32> Path)
    {
        Draw();
        Key(TEXT("LeftMouseButton"), EInputEvent::Pressed, X, Y);
        int32 Last = X;
        // Last follows the mouse so that the release comes where the final move ended; with an
        // empty path it stays at the start.
        for (int32 P : Path)
            Client().MouseMove(&Viewport, Last = P, Y);
        Key(TEXT("LeftMouseButton"), EInputEvent::Released, Last, Y);
    }
    template <class T> T* HitAt(int32 X, int32 Y)
    {
        // Null means either that nothing was hit or that the hit was of another kind.
        return dynamic_cast<T*>(Client().GetHitProxyAt(X, Y));
    }
    // The time line's view: the row of emitter I starts at y 64 + 20 I (collapsed).
    static int32 RowY(int32 Row) { return 64 + 20 * Row; }

    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    UVFXParticleSystem* System = nullptr;
    std::unique_ptr<FTestCascade> Cascade;
    std::unique_ptr<FCurveEditor> Curve;
    std::unique_ptr<FVFXCascadeOutlinerCore> Outliner;
    std::unique_ptr<FCascadeTimeLineEditor> TimeLine;
    // 160 pixels of title column and 400 of time area, which the expected x positions in all tests
    // build on.
    FViewport Viewport{560, 200};
    std::unique_ptr<FCanvas> Canvas;
};

// ---- Drawing ----

TEST_F(CascadeTimeLineTest, RowsAndHeaderLieAtTheirPixelsInTheirColours)
{
    // The first emitter runs from 0.5 to 1.5 s, the second from 0 to 0.25 s. The later end gives
    // the sequence length of 1.5 s.
    Open({{0.5f, 1.0f}, {0.0f, 0.25f}});
    auto* Sprite = Cast<UVFXParticleSpriteEmitter>(System->Emitters[1]);
    Sprite->EmitterFlags |= VFXEMIT_LoopWindow;
    // At 30 frames a second, frames 3 and 6 are 0.1 and 0.2 s. With 160 pixels a second from x 240
    // the range runs from x 256 to 272, and the two 8 pixel tabs lie outside it.
    Sprite->LoopStartFrame = 3;
    Sprite->LoopEndFrame = 6;
    TimeLine->SelectedEmitter = System->Emitters[0];
    Curve->StartIn = -0.5f;
    Curve->EndIn = 2.0f; // 160 pixels a second, time 0 at x 240
    Draw();
    EXPECT_FLOAT_EQ(Client().SequenceLength, 1.5f);
    EXPECT_EQ(Client().TimeAreaWidth, 400);
    struct FCase
    {
        const char* Label;
        FTile Tile;
    };
    // Times become x as 240 + 160 * t: the selected body starts at 240 + 80 = 320 and is 160 wide.
    // Bodies are 19 high in rows of 20, and the separator takes the row's last line, y 83.
    const FCase Cases[] = {
        {"before 0", {0, 0, 240, 200, FColor(60, 60, 60)}},
        {"after the end (x 480)", {480, 0, 80, 200, FColor(60, 60, 60)}},
        {"sequence tint", {240, 0, 240, 136, FColor(80, 255, 80, 4)}},
        {"selected emitter's body", {320, 64, 160, 19, FColor(128, 128, 255)}},
        {"its start handle", {312, 64, 8, 19, FColor(64, 64, 255)}},
        {"its end handle", {480, 64, 8, 19, FColor(64, 64, 255)}},
        {"other emitter's body", {240, 84, 40, 19, FColor(220, 220, 220)}},
        {"loop range (frames 3 to 6)", {256, 84, 16, 19, FColor(64, 255, 64)}},
        {"loop end tab", {272, 84, 8, 19, FColor(64, 255, 64)}},
        {"loop start tab", {248, 84, 8, 19, FColor(32, 255, 32)}},
        {"title column", {0, 64, 160, 136, FColor(56, 56, 56)}},
        {"colour strip", {154, 64, 6, 20, FColor(10, 20, 30)}},
        {"row separator", {0, 83, 560, 1, FColor(0, 0, 0)}},
        {"ruler band", {160, 24, 400, 40, FColor(100, 100, 100)}},
        {"navigator band", {160, 0, 400, 24, FColor(140, 140, 140)}},
        {"header corner", {0, 0, 160, 64, FColor(0, 0, 0)}},
        {"divider", {160, 63, 1, 136, FColor(0, 0, 0)}},
        {"current-time block", {237, 25, 5, 40, FColor(10, 10, 10)}},
    };
    for (const FCase& C : Cases)
        EXPECT_TRUE(HasTile(C.Tile.X, C.Tile.Y, C.Tile.W, C.Tile.H, C.Tile.Colour)) << C.Label;
    // Navigator box: the view -0.5..2 at 400 / 1.5 pixels a second.
    const float Scale = 400.0f / 1.5f;
    // The navigator fits the whole sequence into 400 pixels, so this box runs from about x 26.7 to
    // 693.3, past the band on both sides; the tile is expected unclipped. The form of these
    // expressions matters because HasTile allows no rounding difference.
    const float XS = -0.5f * Scale + 160.0f, XE = 2.0f * Scale + 160.0f;
    EXPECT_TRUE(HasTile(XS, 0, XE - XS, 24, FColor(0, 0, 0)));
    // The white tile is one pixel smaller on each side, which leaves the black one as a border.
    EXPECT_TRUE(HasTile(XS + 1, 1, XE - XS - 2, 22, FColor(255, 255, 255)));
}

// Zero delay and zero duration put every end at 0, the same as having no emitters. The fallback of
// 2 s keeps the navigator's scale finite: 400 / 2 = 200 pixels a second.
TEST_F(CascadeTimeLineTest, ASystemWithoutEmittersOrEndTimesGetsTwoSeconds)
{
    for (auto Ranges : {std::initializer_list<std::pair<float, float>>{},
                        std::initializer_list<std::pair<float, float>>{{0.0f, 0.0f}, {0.0f, 0.0f}}})
    {
        Open(Ranges);
        Draw();
        EXPECT_FLOAT_EQ(Client().SequenceLength, 2.0f);
        EXPECT_FLOAT_EQ(Client().NavigatorScale, 200.0f);
    }
}

// The bars start at the emitter's delay. Lifetime: 160 + 0.5 * 200 = 260, and 0.25 s is 50 pixels.
// Life loop: frames 6 to 12 are 0.2 to 0.4 s, with the delay 0.7 to 0.9 s, so x 300 to 340.
TEST_F(CascadeTimeLineTest, ExpandedRowsShowLifetimeAndLifeLoopBarsFromTheDelay)
{
    Open({{0.5f, 1.0f}});
    auto* Lifetime = AddModule<UParticleModuleLifetime>(0);
    auto* Constant = ConstructObject<UDistributionFloatConstant>(Lifetime);
    Constant->Constant = 0.25f;
    Lifetime->Lifetime.Distribution = Constant;
    AddModule<UParticleModuleSize>(0);
    auto* LifeLoop = AddModule<UVFXParticleModuleLifeLoop>(0);
    LifeLoop->LoopStartFrame = 6;
    LifeLoop->LoopEndFrame = 12;
    // The type data is a field of the level and not in the module list, yet its row comes ahead of
    // all modules, whenever it was set.
    Level(0)->TypeDataModule = ConstructObject<UVFXParticleModuleTypeDataMesh>(System);
    Client().ExpandedEmitters = {1};
    Draw();
    // Rows: emitter 64, type data 84 (empty), lifetime 104, size 124 (empty), life loop 144.
    EXPECT_TRUE(HasTile(260, 104, 50, 19, FColor(255, 255, 192))) << "lifetime 0.5 .. 0.75";
    EXPECT_TRUE(HasTile(252, 104, 8, 19, FColor(255, 128, 0)));
    EXPECT_TRUE(HasTile(300, 144, 40, 19, FColor(96, 128, 96))) << "life loop 0.7 .. 0.9";
    EXPECT_TRUE(HasTile(340, 144, 8, 19, FColor(0, 92, 64)));
    // Height 19 singles out bars from the one pixel separators, and x from 160 on leaves out the
    // title column.
    for (int32 Y : {84, 124})
        for (const FTile& T : Tiles())
            EXPECT_FALSE(T.Y == float(Y) && T.H == 19.0f && T.X >= 160.0f) << "row " << Y << " stays empty";
    // The emitter, its type data and three modules. The required module gets no row of its own.
    EXPECT_EQ(TimeLine->CountRows(), 5);
    // The module bars answer the emitter's bar proxy.
    auto* Hit = HitAt<HCascadeTimeLineEdTimeline>(280, 110);
    ASSERT_NE(Hit, nullptr);
    EXPECT_EQ(Hit->Emitter, System->Emitters[0]);
    EXPECT_EQ(Hit->DragMode, 2);
}

// With the delay at x 260 and the end at x 460, the 8 pixel handles cover 252 to 260 and 460 to
// 468; the points below fall inside these and the body between them.
TEST_F(CascadeTimeLineTest, ProxiesAnswerPerKind)
{
    Open({{0.5f, 1.0f}});
    Draw();
    struct FCase
    {
        const char* Label;
        int32 X, Y;
        int32 Mode; // bar drag mode, 0 for other kinds
        const std::type_info* Kind;
    };
    const FCase Cases[] = {
        {"start handle", 255, 70, 1, &typeid(HCascadeTimeLineEdTimeline)},
        {"body", 300, 70, 2, &typeid(HCascadeTimeLineEdTimeline)},
        {"end handle", 462, 70, 3, &typeid(HCascadeTimeLineEdTimeline)},
        {"ruler", 500, 50, 0, &typeid(HCascadeTimeLineEdTimelineBkg)},
        {"navigator", 300, 10, 0, &typeid(HCascadeTimeLineEdNavigator)},
        {"start marker", 158, 27, 0, &typeid(HCascadeTimeLineEdMarker)},
    };
    for (const FCase& C : Cases)
    {
        HHitProxy* Hit = Client().GetHitProxyAt(C.X, C.Y);
        // Must stop the test here: typeid on a dereferenced null pointer throws.
        ASSERT_NE(Hit, nullptr) << C.Label;
        // Compares the exact class, where a dynamic_cast would also let a derived proxy pass.
        EXPECT_EQ(typeid(*Hit), *C.Kind) << C.Label;
        if (auto* Bar = dynamic_cast<HCascadeTimeLineEdTimeline*>(Hit))
        {
            EXPECT_EQ(Bar->DragMode, C.Mode) << C.Label;
        }
    }
    EXPECT_EQ(HitAt<HCascadeTimeLineEdMarker>(158, 27)->MarkerIndex, 2);
    // The only row ends at y 84. The panning and right click tests use this free area at y 150.
    EXPECT_EQ(Client().GetHitProxyAt(300, 150), nullptr) << "empty space";
}

TEST_F(CascadeTimeLineTest, TitleColumnTextsCarryTheirProxiesAndButtonsToggle)
{
    UFont* Font = nullptr;
    ASSERT_TRUE(ImportEditorSmallFont(Font));
    // A failed import fails the test above, while a successful call that yields no font only skips
    // it, as the texts could not be measured.
    if (!Font)
        GTEST_SKIP() << "no editor font on this machine";
    Open({{0.0f, 1.0f}});
    auto* Size = AddModule<UParticleModuleSize>(0);
    Client().Font = Font;
    Client().ExpandedEmitters = {1};
    Draw();
    // Where the elements of a proxy kind landed in a row (the first of them).
    const auto Find = [this](auto* Kind, int32 Row) -> std::optional<FCanvasRect>
    {
        using T = std::remove_pointer_t<decltype(Kind)>;
        // Kind is a null pointer that only carries the proxy type into the lambda. An element
        // counts only if it lies wholly inside the row, so a match from a neighbouring row is not
        // taken.
        for (const FCanvas::FHitRecord& R : Canvas->GetHitRecords())
            if (dynamic_cast<T*>(R.Proxy.GetReference()) && R.Bounds.MinY >= float(RowY(Row)) &&
                R.Bounds.MaxY <= float(RowY(Row + 1)))
                return R.Bounds;
        return std::nullopt;
    };
    const auto Name = Find(static_cast<HCascadeTimeLineEdTimelineTitle*>(nullptr), 0);
    ASSERT_TRUE(Name);
    EXPECT_EQ(Name->MinX, 20.0f) << "the emitter's name";
    const auto ModuleName = Find(static_cast<HCascadeTimeLineEdTimelineTitle*>(nullptr), 1);
    ASSERT_TRUE(ModuleName);
    EXPECT_EQ(ModuleName->MinX, 28.0f) << "a module's name";
    const auto EmitterButton = Find(static_cast<HCascadeTimeLineEnableButtonProxy*>(nullptr), 0);
    const auto ModuleButton = Find(static_cast<HCascadeTimeLineEnableButtonProxy*>(nullptr), 1);
    // The rectangles are dereferenced below, so both must have been found.
    ASSERT_TRUE(EmitterButton && ModuleButton);
    EXPECT_EQ(EmitterButton->MinX, 4.0f);
    EXPECT_EQ(ModuleButton->MinX, 12.0f);

    // Clicking the buttons: the module's bit; the level's flag and the required module's bit.
    const auto Centre = [](const FCanvasRect& R)
    { return std::pair<int32, int32>{int32((R.MinX + R.MaxX) / 2), int32((R.MinY + R.MaxY) / 2)}; };
    // The rectangles found above stay usable after the clicks, since switching a module or emitter
    // off does not move any row.
    Click(TEXT("LeftMouseButton"), Centre(*ModuleButton).first, Centre(*ModuleButton).second);
    EXPECT_EQ(Size->bEnabled, 0u);
    Click(TEXT("LeftMouseButton"), Centre(*EmitterButton).first, Centre(*EmitterButton).second);
    EXPECT_FALSE(Level(0)->bEnabled);
    EXPECT_EQ(Level(0)->RequiredModule->bEnabled, 0u);
    // Clicking a module's name selects the emitter and the module in both.
    Click(TEXT("LeftMouseButton"), Centre(*ModuleName).first, Centre(*ModuleName).second);
    EXPECT_EQ(TimeLine->SelectedEmitter, System->Emitters[0]);
    EXPECT_EQ(TimeLine->SelectedModule, Size);
    EXPECT_EQ(Cascade->SelectedModule, Size);
    // A middle drag from the module onto the emitter's own name moves nothing
    // (a module onto an emitter row is an emitter move onto itself).
    Draw();
    Key(TEXT("MiddleMouseButton"), EInputEvent::Pressed, Centre(*ModuleName).first, Centre(*ModuleName).second);
    Key(TEXT("MiddleMouseButton"), EInputEvent::Released, Centre(*Name).first, Centre(*Name).second);
    EXPECT_EQ(Level(0)->Modules[0], Size);
    // The release has to end the middle drag even when nothing was moved.
    EXPECT_EQ(Client().bTitleMiddleDrag, 0);
}

// ---- Snapping and bar drags ----

TEST_F(CascadeTimeLineTest, SnapRoundsToTheNearestFrameWithTiesToEven)
{
    const float F = FCascadeTimeLineEditor::FrameTime;
    struct FCase
    {
        float Frames; // input in frames
        float Snapped;
    };
    // Rounding halves away from zero would turn 0.5 into 1 and 2.5 into 3; here they give 0 and 2.
    // The negative inputs show the same rule below zero.
    const FCase Cases[] = {{0.49f, 0}, {0.5f, 0}, {0.51f, 1}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {7.2f, 7}};
    for (const FCase& C : Cases)
        EXPECT_FLOAT_EQ(FCascadeTimeLineEditor::SnapToFrame(C.Frames * F), C.Snapped * F) << C.Frames;
}

// DragBar adds each step to the kept remainder, moves by the snapped whole frames and keeps the
// rest: 0.4 waits, 0.4 more makes 0.8, which moves one frame and leaves -0.2. A refused step
// changes neither time and is dropped, so its remainder is 0 and it cannot take effect later.
TEST_F(CascadeTimeLineTest, BarDragsMoveInWholeFramesKeepingTheRemainder)
{
    const float F = FCascadeTimeLineEditor::FrameTime;
    struct FCase
    {
        const char* Label;
        int32 Mode;
        std::vector<float> Steps; // in frames
        float Delay, Duration;    // after, in frames
        float Remainder;          // in frames
    };
    const FCase Cases[] = {
        {"under half a frame waits", 2, {0.4f}, 15, 30, 0.4f},
        {"remainders add up", 2, {0.4f, 0.4f}, 16, 30, -0.2f},
        {"body moves the delay only", 2, {3}, 18, 30, 0},
        {"start handle takes the step off the duration", 1, {3}, 18, 27, 0},
        {"end handle moves the duration only", 3, {-4}, 15, 26, 0},
        {"start before 0 refused", 1, {-16}, 15, 30, 0},
        {"body before 0 refused", 2, {-16}, 15, 30, 0},
        {"start onto the end refused", 1, {45}, 15, 30, 0},
        {"end onto the start refused", 3, {-30}, 15, 30, 0},
    };
    for (const FCase& C : Cases)
    {
        Open({{15 * F, 30 * F}});
        auto* Sprite = Cast<UVFXParticleSpriteEmitter>(System->Emitters[0]);
        // These three fields stand in for a mouse press on a bar, so that the arithmetic is tested
        // without pixels.
        TimeLine->SelectedEmitter = Sprite;
        TimeLine->SelectedLODLevel = Level(0);
        TimeLine->BarDragMode = C.Mode;
        for (float S : C.Steps)
            TimeLine->DragBar(S * F);
        const UParticleModuleRequired* R = Level(0)->RequiredModule;
        EXPECT_NEAR(R->EmitterDelay / F, C.Delay, 1e-3f) << C.Label;
        EXPECT_NEAR(R->EmitterDuration / F, C.Duration, 1e-3f) << C.Label;
        EXPECT_NEAR(TimeLine->BarDragRemainder / F, C.Remainder, 1e-3f) << C.Label;
        if (C.Steps.size() == 1 && std::fabs(C.Steps[0]) < 0.5f)
            continue; // no step taken, mirrors untouched
        // The emitter holds the same times in frames. They must agree with the seconds in the
        // required module, after refused steps too.
        EXPECT_EQ(Sprite->DelayFrames, FVFXUtility::SecondsToFrames(R->EmitterDelay)) << C.Label;
        EXPECT_EQ(Sprite->DurationFrames, FVFXUtility::SecondsToFrames(R->EmitterDuration)) << C.Label;
    }
}

// Modes 1 and 2 change the delay, and the curve's key moves with it from 0.5 to 0.6 s. Mode 3
// changes only the duration, so the key stays.
TEST_F(CascadeTimeLineTest, MovingTheBarShiftsTheCurvesButTheEndHandleDoesNot)
{
    const float F = FCascadeTimeLineEditor::FrameTime;
    for (int32 Mode : {1, 2, 3})
    {
        Open({{0.0f, 1.0f}});
        auto* Rate = ConstructObject<UDistributionFloatConstantCurve>(Level(0)->RequiredModule);
        Rate->ConstantCurve.AddPoint(0.5f, 1.0f, CIM_Linear);
        Level(0)->RequiredModule->SpawnRate.Distribution = Rate;
        TimeLine->SelectedEmitter = System->Emitters[0];
        TimeLine->SelectedLODLevel = Level(0);
        TimeLine->BarDragMode = Mode;
        TimeLine->DragBar(3 * F);
        EXPECT_NEAR(Rate->ConstantCurve.Points[0].InVal, Mode == 3 ? 0.5f : 0.5f + 3 * F, 1e-5f) << Mode;
    }
}

TEST_F(CascadeTimeLineTest, AMouseDragMovesTheBarOnlyPastFourPixels)
{
    const float F = FCascadeTimeLineEditor::FrameTime;
    Open({{0.5f, 1.0f}}); // body from x 260; 200 px a second: a frame is 6.67 px
    DragX(300, 70, {303});
    EXPECT_FLOAT_EQ(Level(0)->RequiredModule->EmitterDelay, 0.5f) << "3 pixels";
    // 305 is 5 pixels away and passes the threshold. The full 20 pixels are 0.1 s or 3 frames, so
    // the pixels before the threshold count as well; without them 15 pixels would give only 2
    // frames.
    DragX(300, 70, {305, 320});
    EXPECT_NEAR(Level(0)->RequiredModule->EmitterDelay, 0.5f + 3 * F, 1e-5f) << "20 pixels: 3 frames";
    EXPECT_EQ(TimeLine->BarDragRemainder, 0.0f) << "the release clears the remainder";
    EXPECT_EQ(TimeLine->SelectedEmitter, System->Emitters[0]);
    EXPECT_EQ(Cascade->SelectedEmitter, System->Emitters[0]);
    EXPECT_TRUE(Editor->IsPackageDirty(System->GetOutermost()));
}

// ---- Clicks ----

TEST_F(CascadeTimeLineTest, ClicksSelectToggleScrubAndExpand)
{
    Open({{0.0f, 1.0f}, {0.0f, 1.0f}});
    // Gives the first emitter one row to unfold, which pushes the second emitter from row 1 to row
    // 2.
    AddModule<UParticleModuleSize>(0);
    // Ruler: the current time snaps to the frame under the mouse.
    Click(TEXT("LeftMouseButton"), 160 + 41, 50);
    EXPECT_NEAR(FCascadeTimeLineEdViewportClient::CurrentTime * 30.0f, 6.0f, 1e-4f) << "0.205 s is 6.15 frames";
    // The expand area toggles the row it is on; the second emitter moves down.
    Click(TEXT("LeftMouseButton"), 130, RowY(0) + 5);
    ASSERT_EQ(Client().ExpandedEmitters[0], 1);
    Draw();
    // Two emitter rows and the one module row.
    EXPECT_EQ(TimeLine->CountRows(), 3);
    Click(TEXT("LeftMouseButton"), 130, RowY(2) + 5);
    EXPECT_EQ(Client().ExpandedEmitters[1], 1);
    Click(TEXT("LeftMouseButton"), 130, RowY(0) + 5);
    EXPECT_EQ(Client().ExpandedEmitters[0], 0);
    // Left of the expand area nothing toggles.
    Click(TEXT("LeftMouseButton"), 100, RowY(0) + 5);
    EXPECT_EQ(Client().ExpandedEmitters[0], 0);
}

// The flags are not removed along with a deleted emitter: the second one was collapsed, moves to
// position 0 and appears expanded.
TEST_F(CascadeTimeLineTest, ExpansionBelongsToThePositionNotTheEmitter)
{
    Open({{0.0f, 1.0f}, {0.0f, 1.0f}});
    Client().ExpandedEmitters = {1, 0};
    TimeLine->SelectedEmitter = System->Emitters[0];
    // The time line and the cascade editor each hold a selection. Setting the time line's fields
    // directly does not tell the other, so a test that deletes sets both.
    Cascade->SetSelection(System->Emitters[0], nullptr);
    Key(TEXT("Delete"), EInputEvent::Pressed);
    ASSERT_EQ(System->Emitters.size(), 1u);
    Draw();
    EXPECT_EQ(Client().ExpandedEmitters.size(), 2u);
    EXPECT_EQ(Client().ExpandedEmitters[0], 1) << "the remaining emitter takes the first position's flag";
    EXPECT_EQ(TimeLine->SelectedEmitter, nullptr);
}

// The limits apply to seconds per pixel. A range of 0.04 s at factor 0.5 would be 0.00005 and is
// raised to 0.0003, a range of 0.12 s; 400 s is 1 per pixel and is lowered to 0.6666. Keeping the
// centre at 0.02 s takes the start below 0, which is allowed.
TEST_F(CascadeTimeLineTest, ZoomKeepsTheCentreWithinItsLimits)
{
    Open({{0.0f, 1.0f}});
    Draw();
    struct FCase
    {
        float Start, End, Factor;
        float PerPixel;
    };
    const FCase Cases[] = {
        {0.0f, 2.0f, 1.2f, 0.006f},      // 2/400 x 1.2
        {0.0f, 2.0f, 0.8333333f, 0.004166667f},
        {0.0f, 0.04f, 0.5f, 0.0003f},    // raised to the least
        {0.0f, 400.0f, 1.0f, 0.6666f},   // lowered to the most
    };
    for (const FCase& C : Cases)
    {
        Curve->StartIn = C.Start;
        Curve->EndIn = C.End;
        TimeLine->Zoom(C.Factor);
        const float Centre = (C.Start + C.End) / 2.0f;
        EXPECT_NEAR((Curve->EndIn - Curve->StartIn) / 400.0f, C.PerPixel, 1e-6f) << C.End << " " << C.Factor;
        EXPECT_NEAR((Curve->StartIn + Curve->EndIn) / 2.0f, Centre, 1e-4f);
    }
}

// Both drags go 20 pixels left, which is 0.1 s at either scale, but with opposite effect: pulling
// the content left shows later times, while pulling the navigator left shows earlier ones. The
// second drag therefore undoes the first.
TEST_F(CascadeTimeLineTest, PanningAndTheNavigatorMoveTheSharedRange)
{
    Open({{0.0f, 2.0f}}); // navigator: 200 px a second as well
    DragX(300, 150, {280}); // empty space: content follows the mouse
    EXPECT_FLOAT_EQ(Curve->StartIn, 0.1f);
    EXPECT_FLOAT_EQ(Curve->EndIn, 2.1f);
    DragX(300, 10, {280}); // navigator: the view follows the mouse
    EXPECT_NEAR(Curve->StartIn, 0.0f, 1e-6f);
}

// ---- Keys ----

TEST_F(CascadeTimeLineTest, CtrlCAndCtrlVCopyAndPasteEmittersAndModules)
{
    Open({{0.0f, 1.0f}});
    auto* Size = AddModule<UParticleModuleSize>(0);
    FVFXEditorSupport* Support = GetVFXEditorSupport();
    // Emitter: the copy goes to the clipboard, not the system.
    TimeLine->SelectedEmitter = System->Emitters[0];
    // The key stays down until the release at the end of the test, so each C and V in between
    // counts as a shortcut.
    Key(TEXT("LeftControl"), EInputEvent::Pressed);
    Key(TEXT("C"), EInputEvent::Pressed);
    ASSERT_NE(Support->ClipboardEmitter, nullptr);
    EXPECT_EQ(System->Emitters.size(), 1u);
    EXPECT_EQ(Support->bHoldDuplicate, 0);
    // Without a selected emitter Ctrl+V pastes it into the system.
    TimeLine->SelectedEmitter = nullptr;
    Key(TEXT("V"), EInputEvent::Pressed);
    // Pasting takes the copy out of the clipboard, so one copy can be pasted once.
    EXPECT_EQ(Support->ClipboardEmitter, nullptr);
    ASSERT_EQ(System->Emitters.size(), 2u);
    EXPECT_EQ(System->Emitters[1]->EmitterName.ToString(), FString(TEXT("E0_Dup")));
    // A module: copied, then pasted into the selected emitter.
    TimeLine->SelectedEmitter = System->Emitters[1];
    // The module belongs to the first emitter while the second is selected, which shows that the
    // copy follows the selected module.
    TimeLine->SelectedModule = Size;
    Key(TEXT("C"), EInputEvent::Pressed);
    ASSERT_NE(Support->ClipboardModule, nullptr);
    TimeLine->SelectedModule = nullptr;
    // The pasted emitter may already have modules from its source, so the count is compared with
    // its value before the paste.
    const size_t Before = Level(1)->Modules.size();
    Key(TEXT("V"), EInputEvent::Pressed);
    EXPECT_EQ(Support->ClipboardModule, nullptr);
    EXPECT_EQ(Level(1)->Modules.size(), Before + 1);
    // An empty clipboard pastes nothing.
    Key(TEXT("V"), EInputEvent::Pressed);
    EXPECT_EQ(Level(1)->Modules.size(), Before + 1);
    Key(TEXT("LeftControl"), EInputEvent::Released);
}

// A selected module is deleted before its emitter is considered, and the emitter then stays
// selected. Only with no module selected does the key remove the emitter, which clears the time
// line's selection.
TEST_F(CascadeTimeLineTest, DeleteRemovesTheSelectedModuleThenEmitterWithUndo)
{
    Open({{0.0f, 1.0f}, {0.0f, 1.0f}});
    auto* Size = AddModule<UParticleModuleSize>(0);
    Cascade->SetSelection(System->Emitters[0], Size);
    TimeLine->SelectedEmitter = System->Emitters[0];
    TimeLine->SelectedModule = Size;
    Key(TEXT("Delete"), EInputEvent::Pressed);
    EXPECT_TRUE(Level(0)->Modules.empty());
    EXPECT_EQ(TimeLine->SelectedModule, nullptr);
    EXPECT_EQ(TimeLine->SelectedEmitter, System->Emitters[0]);
    Cascade->Undo();
    ASSERT_EQ(Level(0)->Modules.size(), 1u);
    // The time line's module was cleared by the first deletion, so setting the cascade editor's
    // selection to the emitter alone makes the next key press delete the emitter.
    Cascade->SetSelection(System->Emitters[0], nullptr);
    Key(TEXT("Delete"), EInputEvent::Pressed);
    EXPECT_EQ(System->Emitters.size(), 1u);
    EXPECT_EQ(TimeLine->SelectedEmitter, nullptr);
    Cascade->Undo();
    EXPECT_EQ(System->Emitters.size(), 2u);
    // Nothing selected: nothing happens.
    Key(TEXT("Delete"), EInputEvent::Pressed);
    // Undo brought the emitter back but did not select it again in the time line, so this key
    // press has no target.
    EXPECT_EQ(System->Emitters.size(), 2u);
}

// The second argument is the new check state. An emitter is switched off in two places, the
// level's flag and its required module's bit, and both must change together.
TEST_F(CascadeTimeLineTest, TreeMenuChecksSetTheLevelAndTheModuleBits)
{
    Open({{0.0f, 1.0f}});
    auto* Size = AddModule<UParticleModuleSize>(0);
    TimeLine->SelectedEmitter = System->Emitters[0];
    Outliner->OnTreeMenuCommand(IDM_OUTLINER_ENABLE_EMITTER, false);
    EXPECT_FALSE(Level(0)->bEnabled);
    EXPECT_EQ(Level(0)->RequiredModule->bEnabled, 0u);
    TimeLine->SelectedModule = Size;
    Outliner->OnTreeMenuCommand(IDM_OUTLINER_ENABLE_MODULE, false);
    EXPECT_EQ(Size->bEnabled, 0u);
    Outliner->OnTreeMenuCommand(IDM_OUTLINER_MODULE_3D, true);
    EXPECT_EQ(Size->b3DDrawMode, 1u);
}

// ---- The outliner's menu and moves ----

TEST_F(CascadeTimeLineTest, TheTreeMenuFollowsTheEditTarget)
{
    Open({{0.0f, 1.0f}});
    auto* Size = AddModule<UParticleModuleSize>(0);
    auto Ids = [this]()
    {
        std::vector<int32> Out;
        // The menu is built anew on each call, so the ids follow the selection at that moment.
        const std::shared_ptr<FEditorMenu> Menu = Outliner->BuildTreeMenu();
        for (const FEditorMenuItem& Item : Menu->GetItems())
            Out.push_back(Item.Id);
        return Out;
    };
    EXPECT_EQ(Ids(), (std::vector<int32>{2})) << "the system";
    TimeLine->SelectedEmitter = System->Emitters[0];
    // The numbers are compared in order, so both renumbering a command and moving an item break
    // this test.
    EXPECT_EQ(Ids(), (std::vector<int32>{2, 10, 8, 9, 3}));
    EXPECT_TRUE(Outliner->BuildTreeMenu()->GetItems().at(2).bChecked) << "the level is enabled";
    TimeLine->SelectedModule = Size;
    // The emitter is still selected here; the module takes precedence and replaces the emitter's
    // items.
    EXPECT_EQ(Ids(), (std::vector<int32>{4, 7, 5, 6}));
    // A right click on empty space keeps the module: still the module's items.
    Click(TEXT("RightMouseButton"), 300, 150);
    EXPECT_EQ(TimeLine->SelectedEmitter, nullptr);
    EXPECT_EQ(TimeLine->TreeMenuCount, 1);
    EXPECT_EQ(Ids(), (std::vector<int32>{4, 7, 5, 6}));
}

// The fourth step shows the wrap: 1, 2, back to 0, then 1 again. The check state passed in is
// false each time and does not hold the mode back.
TEST_F(CascadeTimeLineTest, RenderModeCyclesThroughThreeValues)
{
    Open({{0.0f, 1.0f}});
    TimeLine->SelectedEmitter = System->Emitters[0];
    std::vector<int32> Seen;
    for (int32 I = 0; I < 4; ++I)
    {
        Outliner->OnTreeMenuCommand(IDM_OUTLINER_EMITTER_RENDER_MODE, false);
        Seen.push_back(System->Emitters[0]->EmitterRenderMode);
    }
    EXPECT_EQ(Seen, (std::vector<int32>{1, 2, 0, 1}));
}

TEST_F(CascadeTimeLineTest, MovesReorderEmittersAndModulesWithinTheirLists)
{
    struct FCase
    {
        int32 From, Onto;
        std::vector<int32> Order;
    };
    // Order lists old positions in their new order. The moved emitter ends at the target's index:
    // 0 onto 2 gives 1, 2, 0, and 2 onto 0 gives 2, 0, 1.
    const FCase Cases[] = {{0, 2, {1, 2, 0}}, {2, 0, {2, 0, 1}}, {1, 1, {0, 1, 2}}};
    for (const FCase& C : Cases)
    {
        Open({{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}});
        // A copy of the pointers, since the move changes the system's own list.
        const std::vector<UParticleEmitter*> Was(System->Emitters.begin(), System->Emitters.end());
        const int32 UndoBefore = Editor->Trans->UndoCount();
        // Null modules on both sides make this a move of whole emitters.
        Outliner->MoveItem(Was[size_t(C.From)], nullptr, Was[size_t(C.Onto)], nullptr);
        for (size_t I = 0; I < 3; ++I)
            EXPECT_EQ(System->Emitters[I], Was[size_t(C.Order[I])]) << C.From << "->" << C.Onto;
        // A real move is one undo step; an emitter dropped on itself must not leave an empty one.
        EXPECT_EQ(Editor->Trans->UndoCount(), UndoBefore + (C.From == C.Onto ? 0 : 1));
    }
    // Modules: within one emitter only.
    Open({{0.0f, 1.0f}, {0.0f, 1.0f}});
    auto* A = AddModule<UParticleModuleSize>(0);
    auto* B = AddModule<UParticleModuleLifetime>(0);
    auto* Other = AddModule<UParticleModuleSize>(1);
    Outliner->MoveItem(System->Emitters[0], A, System->Emitters[1], Other);
    EXPECT_EQ(Level(0)->Modules[0], A) << "across emitters nothing moves";
    Outliner->MoveItem(System->Emitters[0], A, System->Emitters[0], B);
    EXPECT_EQ(Level(0)->Modules[0], B);
    EXPECT_EQ(Level(0)->Modules[1], A);
    // The moved module becomes the cascade editor's selection.
    EXPECT_EQ(Cascade->SelectedModule, A);
}

TEST_F(CascadeTimeLineTest, LODComboEntriesNameTheFirstEmittersLevels)
{
    Open({{0.0f, 1.0f}});
    // With the level from Open, whose setting is found as 0, the emitter has three levels.
    for (int32 Setting : {40, 100})
    {
        auto* Extra = ConstructObject<UParticleLODLevel>(System->Emitters[0]);
        Extra->LevelSetting = Setting;
        System->Emitters[0]->LODLevels.push_back(Extra);
    }
    const TArray<FString> Entries = Outliner->BuildLODComboEntries();
    // Three levels give four entries, because entry 0 stands for no level. A level's entry is
    // therefore its index plus one, and entry 0 is also the answer for a setting that matches
    // none, such as 70.
    ASSERT_EQ(Entries.size(), 4u);
    EXPECT_EQ(Entries[3], LocalizeCascade(TEXT("LODLowest")));
    EXPECT_EQ(FVFXCascadeOutlinerCore::FindLODComboEntry(Entries, 0), 1);
    EXPECT_EQ(FVFXCascadeOutlinerCore::FindLODComboEntry(Entries, 40), 2);
    EXPECT_EQ(FVFXCascadeOutlinerCore::FindLODComboEntry(Entries, 100), 3);
    EXPECT_EQ(FVFXCascadeOutlinerCore::FindLODComboEntry(Entries, 70), 0) << "no entry: the first";
}
} // namespace

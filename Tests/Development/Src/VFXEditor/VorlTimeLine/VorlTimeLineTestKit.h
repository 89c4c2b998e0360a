// The Vorl time line without windows: a client whose window parts are
// recorded, a 740 x 200 view over seconds 0..2 (x = 160 + 300 t; a mouse x
// reads as (x - 140) / 300, so ten pixels are a frame), the icon atlases
// with stand-in resources, and the frame's draw list.
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Runs the time line client on an in-memory viewport and canvas, then reads back what it drew and
// which window calls it made. The fixture owns the curve editor, viewport and canvas; the client
// only borrows the curve editor by raw pointer. A test builds a timeline, calls Open to create the
// client and draw a first frame, feeds input through Key or Click, and calls Draw again to see the
// result. Drawn turns the canvas's pending batches into a flat list of tiles, lines and triangles,
// which HasTile and IconsAt search.
class FRecordingTimeLineClient : public FVFXVorlTimeLineViewportClient
{
public:
    FRecordingTimeLineClient(UVFXVorl* Vorl, FCurveEditor* InCurves)
        : FVFXVorlTimeLineViewportClient(nullptr, Vorl), Curves(InCurves)
    {
    }
    FCurveEditor* GetCurveEditor() const override { return Curves; }
    void SetCurveTimeOffset(float Offset) override { CurveOffset = Offset; }
    int32 GetScrollOffset() const override { return Scroll; }
    void SetScrollOffset(int32 Offset) override { Scroll = Offset; }
    void ShowInPropertyWindow(UObject* Object) override { Shown.push_back(Object); }
    void ShowTrackMenu(UVFXTrack* Track, UVFXVorl* Vorl) override
    {
        // Track and timeline keep only the latest call, so Menus is what tells a call with a null
        // track from no call at all.
        MenuTrack = Track;
        MenuVorl = Vorl;
        ++Menus;
    }
    UVFXVorlComponent* GetPreviewComponent() const override { return nullptr; }
    void RestartPreview() override { ++Restarts; }
    void SeekPreview(float Time, int32 Flag) override { Seeks.push_back({Time, Flag}); }
    void EndPreviewLoop() override { ++LoopEnds; }
    void EndPreviewVorl() override { ++VorlEnds; }
    bool IsEditorAlive() const override { return true; }

    FCurveEditor* Curves;
    float CurveOffset = 0.0f;
    int32 Scroll = 0;
    std::vector<UObject*> Shown;
    UVFXTrack* MenuTrack = nullptr;
    UVFXVorl* MenuVorl = nullptr;
    int32 Menus = 0;
    int32 Restarts = 0;
    std::vector<std::pair<float, int32>> Seeks;
    int32 LoopEnds = 0;
    int32 VorlEnds = 0;
};

// One element of the frame: a tile (four corners), a line or a triangle.
struct FDrawn
{
    enum EKind
    {
        Tile,
        Line,
        Triangle
    } Kind;
    float X, Y, W, H; // tile: rectangle; line: start and end; triangle: first two corners
    // Texture origin and extent of a tile; zero for lines and triangles, whose texture coordinates
    // are not recorded.
    float U, V, SU, SV;
    FColor Colour;
    const FTexture* Texture;
    float X2 = 0.0f, Y2 = 0.0f; // the triangle's third corner
};

// Rounds to nearest, so 0.5 becomes 128. Nothing is clamped, so components are expected within
// 0..1.
inline FColor ToColour(const FLinearColor& L)
{
    return FColor(uint8(std::lround(L.R * 255)), uint8(std::lround(L.G * 255)), uint8(std::lround(L.B * 255)),
                  uint8(std::lround(L.A * 255)));
}

// What the canvas holds for its next flush, in draw order.
inline std::vector<FDrawn> DrawList(const FCanvas& Canvas)
{
    std::vector<FDrawn> Out;
    for (const FCanvas::FBatch& B : Canvas.GetPendingBatches())
    {
        const TArray<uint32>& I = B.Indices;
        const auto& Vx = B.Vertices;
        if (B.Type == PT_LineList)
        {
            // Testing K + 1 against the size copes with an empty list and ignores an unpaired last
            // index.
            for (size_t K = 0; K + 1 < I.size(); K += 2)
            {
                const FSimpleElementVertex& A = Vx[I[K]];
                const FSimpleElementVertex& C = Vx[I[K + 1]];
                Out.push_back({FDrawn::Line, A.Position.X, A.Position.Y, C.Position.X, C.Position.Y, 0, 0, 0, 0,
                               ToColour(A.Color), nullptr});
            }
            continue;
        }
        // The step depends on what is found: six indices for a tile, three for a lone triangle.
        for (size_t K = 0; K + 2 < I.size();)
        {
            const uint32 Base = I[K];
            // A tile is two triangles sharing an edge, indexed b, b+1, b+2, b+1, b+3, b+2; for
            // example 4, 5, 6, 5, 7, 6. The size test comes first so that the later reads stay
            // inside the list. Six indices in another order come out as separate triangles.
            const bool bTile = K + 5 < I.size() && I[K + 1] == Base + 1 && I[K + 2] == Base + 2 &&
                               I[K + 3] == Base + 1 && I[K + 4] == Base + 3 && I[K + 5] == Base + 2;
            if (bTile)
            {
                // Base and Base + 3 are opposite corners, so their difference gives the size in
                // pixels and in texture space. The colour is the first corner's alone.
                const FSimpleElementVertex& A = Vx[Base];
                const FSimpleElementVertex& C = Vx[Base + 3];
                Out.push_back({FDrawn::Tile, A.Position.X, A.Position.Y, C.Position.X - A.Position.X,
                               C.Position.Y - A.Position.Y, A.TextureCoordinate.X, A.TextureCoordinate.Y,
                               C.TextureCoordinate.X - A.TextureCoordinate.X,
                               C.TextureCoordinate.Y - A.TextureCoordinate.Y, ToColour(A.Color), B.Texture});
                K += 6;
                continue;
            }
            const FSimpleElementVertex& A = Vx[I[K]];
            const FSimpleElementVertex& C = Vx[I[K + 1]];
            const FSimpleElementVertex& D = Vx[I[K + 2]];
            FDrawn T{FDrawn::Triangle, A.Position.X, A.Position.Y, C.Position.X, C.Position.Y, 0, 0, 0, 0,
                     ToColour(A.Color), B.Texture};
            T.X2 = D.Position.X;
            T.Y2 = D.Position.Y;
            Out.push_back(T);
            K += 3;
        }
    }
    return Out;
}

class FVorlTimeLineTest : public FVorlTest
{
protected:
    void SetUp() override
    {
        FVorlTest::SetUp();
        // The engine pointer is global, so it is kept here for TearDown to put back.
        SavedEngine = GEngine;
        Engine = Keep(ConstructObject<UGameEngine>());
        GEngine = Engine;
        // The atlases where the view loads them, with resources the draw list tells apart.
        UPackage* Icons = Keep(CreatePackage(TEXT("VFXResources")));
        On = Keep(ConstructObject<UTexture2D>(Icons, FName(TEXT("on")), RF_Public));
        Off = Keep(ConstructObject<UTexture2D>(Icons, FName(TEXT("off")), RF_Public));
        On->Resource = &OnResource;
        Off->Resource = &OffResource;
        Setup = Keep(ConstructObject<UInterpCurveEdSetup>());
        Curves = std::make_unique<FCurveEditor>(Setup);
        Curves->SetViewSize(740, 200);
        SetRange(0.0f, 2.0f);
        // The handler captures this fixture, so it must be removed before the fixture goes. It
        // answers at once with Answer, which a test sets before the action that asks.
        appSetMessageBoxHandler([this](EAppMsgType, const FString&, const FString& Text)
                                {
                                    Asked.push_back(Text.ToUtf8());
                                    return Answer;
                                });
    }
    void TearDown() override
    {
        appSetMessageBoxHandler(nullptr);
        // The client goes before the curve editor it points to.
        Client.reset();
        Curves.reset();
        // The resources are members of the fixture, so the textures must let go of them before it
        // is destroyed.
        On->Resource = nullptr;
        Off->Resource = nullptr;
        GEngine = SavedEngine;
        FVorlTest::TearDown();
    }
    // The curve pane's range, at 300 pixels a second over the 740-pixel view.
    void SetRange(float Start, float End)
    {
        Curves->StartIn = Start;
        Curves->EndIn = End;
        // The scale follows the span: 0..2 gives 300 pixels a second, 0..4 gives 150. End must
        // differ from Start, since their difference is the divisor.
        Curves->PixelsPerIn = 600.0f / (End - Start);
    }
    // The editor's small font as the engine's (imported once, kept); false
    // where the machine lacks it.
    bool UseFont()
    {
        static UFont* Font = nullptr;
        static bool bTried = false;
        if (!bTried)
        {
            // Set before the import, so a failed one is reported once and not tried again by later
            // tests.
            bTried = true;
            EXPECT_TRUE(ImportEditorSmallFont(Font));
        }
        // Assigned on each call because every test has a new engine, while the font outlives them.
        Engine->SmallFont = Font;
        return Font != nullptr;
    }
    // An empty timeline; tracks are added with Add.
    UVFXVorl* NewVorl(const TCHAR* Name = TEXT("TL_Test"))
    {
        // Counts across tests, giving each timeline its own package, so the default name can be
        // used repeatedly.
        static int32 Count = 0;
        UPackage* Package = Keep(CreatePackage(FString::Printf(TEXT("VorlTimeLine%d"), ++Count)));
        return Keep(ConstructObject<UVFXVorl>(Package, FName(Name), RF_Public));
    }
    template <class T> T* Add(UVFXVorl* Vorl, const TCHAR* Name, float Start, float End)
    {
        T* Track = Keep(ConstructObject<T>(Vorl));
        Track->m_strName = FName(Name);
        Track->TrackFlags = VORLTRACK_Enabled;
        Track->StartTime = Start;
        Track->EndTime = End;
        // Tracks keep the order in which they are added.
        Vorl->Tracks.push_back(Track);
        return Track;
    }
    FRecordingTimeLineClient& Open(UVFXVorl* Vorl)
    {
        // Replaces any earlier client along with its recordings; the returned reference holds
        // until the next Open or TearDown.
        Client = std::make_unique<FRecordingTimeLineClient>(Vorl, Curves.get());
        Draw();
        return *Client;
    }
    void Draw()
    {
        // A new canvas for each frame, so Drawn never mixes two frames. Open must have run first.
        Canvas = std::make_unique<FCanvas>(&Viewport);
        Client->Draw(&Viewport, Canvas.get());
    }
    void Key(const TCHAR* Name, EInputEvent Event, int32 X = 0, int32 Y = 0)
    {
        // InputKey takes no position, so the mouse is placed beforehand. A key sent without
        // coordinates moves it to 0, 0.
        Viewport.SetMousePosition(X, Y);
        Client->InputKey(&Viewport, 0, FName(Name), Event);
    }
    void Click(int32 X, int32 Y, const TCHAR* Button = TEXT("LeftMouseButton"))
    {
        // Draws first so the press meets a frame of the current state. Nothing is drawn after the
        // release, so call Draw before checking its effect.
        Draw();
        Key(Button, EInputEvent::Pressed, X, Y);
        Key(Button, EInputEvent::Released, X, Y);
    }
    std::vector<FDrawn> Drawn() const { return DrawList(*Canvas); }
    bool HasTile(float X, float Y, float W, float H, FColor C) const
    {
        // Coordinates are compared exactly and textured tiles are passed over.
        for (const FDrawn& D : Drawn())
            if (D.Kind == FDrawn::Tile && D.X == X && D.Y == Y && D.W == W && D.H == H && D.Colour == C &&
                !D.Texture)
                return true;
        return false;
    }
    // The atlas tiles of the bars (handles and parts) drawn at row Y (their
    // top is Y + 1), right of the tree.
    std::vector<FDrawn> IconsAt(float Y, float MinX = 100.0f) const
    {
        std::vector<FDrawn> Out;
        for (const FDrawn& D : Drawn())
            if (D.Kind == FDrawn::Tile && D.Y == Y + 1.0f && D.SU == 0.125f && D.X > MinX)
                Out.push_back(D);
        return Out;
    }
    // Cell number in an 8 by 8 atlas, counted along rows: U 0.375 and V 0.25 give 3 + 8 * 2 = 19.
    static int32 IconOf(const FDrawn& D) { return int32(std::lround(D.U * 8)) + 8 * int32(std::lround(D.V * 8)); }

    UEngine* SavedEngine = nullptr;
    UGameEngine* Engine = nullptr;
    UTexture2D* On = nullptr;
    UTexture2D* Off = nullptr;
    FTexture OnResource, OffResource;
    UInterpCurveEdSetup* Setup = nullptr;
    std::unique_ptr<FCurveEditor> Curves;
    std::unique_ptr<FRecordingTimeLineClient> Client;
    FViewport Viewport{740, 200};
    // Declared after the viewport and resources it refers to, so it is destroyed before them.
    std::unique_ptr<FCanvas> Canvas;
    std::vector<std::string> Asked;
    int32 Answer = AMA_Yes;
};

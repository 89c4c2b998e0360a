// The window manager's frame of 40 open general windows, each framed in the
// three-band skin (style 2) and owning one line of text: the manager's tick
// and main draw pass against a plain loop that issues the same tiles, both
// flushed to the counting backend.
#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Font.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
// Times two ways of producing one and the same frame, so that their ratio shows what the manager's
// own work costs. The first call to Scene builds one shared FWindowScene, which opens the windows,
// runs them for a while and copies the tiles of a finished frame into Tiles. One benchmark ticks
// and draws the manager, the other replays Tiles, and both flush a fresh canvas in each iteration.
// HasEveryTile stops either one when the scene came out incomplete.
constexpr int32 NumWindows = 40;

// A panel as the menus make them: the general window's frame, then the
// texts it owns.
class UBenchPanel : public UPellGeneralWindow
{
    DECLARE_CLASS(UBenchPanel, UPellGeneralWindow, CLASS_Transient, QuorGame)
public:
    void Draw(FCanvas* Canvas) override
    {
        // The frame goes down before the texts, so that they lie over it. Handles of zero or less
        // are passed over.
        UPellGeneralWindow::Draw(Canvas);
        for (const FOwnedText& Text : OwnedTexts)
            if (Text.Handle > 0)
                PellMessageManager::Get().DrawText(Canvas, Text.Handle);
    }
};
IMPLEMENT_CLASS(UBenchPanel)

struct FWindowScene
{
    FCountingRHI* Backend = nullptr;
    UFont* Font = nullptr;
    UTexture2D* Skin = nullptr;
    UPellWindowManager* Manager = nullptr;
    FBenchTarget Target;
    TArray<FCanvasTile> Tiles;

    FWindowScene()
    {
        auto Owned = std::make_unique<FCountingRHI>();
        // Ownership moves into RHIInit on the next line, so the raw pointer has to be fetched
        // first; the benchmarks read the call counts through it.
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        UObject::StaticInitClasses();
        ResetScreenLayout();
        UPellMenuManager::CreateInstance()->PrepareResident();
        Font = ConstructObject<UFont>();
        Font->AddToRoot();
        // Lays 128 characters out in cells of 16 x 24 texels, 16 to a row. 'W' (87) falls in
        // column 7 of row 5, so its glyph starts at (112, 120). The eight rows use 192 of the
        // page's 256 texels.
        for (uint16 C = 0; C < 128; ++C)
            Font->Characters.push_back({(C % 16) * 16, (C / 16) * 24, 12, 24, 0, 0});
        auto Page = std::make_unique<FFontTexture>();
        Page->SizeX = Page->SizeY = 256;
        Page->Pixels.assign(256 * 256, 255);
        Font->Textures.push_back(std::move(Page));
        Font->InitTextures();
        // The window plate: 32 x 64 texels, three bands.
        Skin = ConstructObject<UTexture2D>();
        Skin->AddToRoot();
        Skin->Init(32, 64, TArray<uint8>(32 * 64 * 4, 200), false);
        Skin->UpdateResource();

        PellMessageManager& Messages = PellMessageManager::Get();
        Messages.Init();
        Manager = UPellWindowManager::CreateInstance();
        for (int32 I = 0; I < NumWindows; ++I)
        {
            auto* Window = Manager->FindWindow<UBenchPanel>(Manager->CreateWindow<UBenchPanel>());
            // Five columns and eight rows, stepped by 250 and 88 so that the 240 x 80 windows do
            // not overlap. Window 7 lands in column 2 of row 1 at (520, 108), and its text is
            // created at (532, 128).
            const float X = float(20 + (I % 5) * 250);
            const float Y = float(20 + (I / 5) * 88);
            Window->SetSkin(Skin);
            Window->OpenStyled(X, Y, 240.0f, 80.0f, 2, -1.0f);
            Window->SetLayer(uint8(I % 4));
            FPellCodes Codes;
            PellMessage_WriteChars(Codes, u"Window text");
            PellMessage_Close(Codes);
            const int32 Handle =
                Messages.CreateText(Codes, X + 12, Y + 20, Font, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
            Window->OwnedTexts.push_back({Handle, 0, 0});
        }
        // Open, the texts typed out whole.
        for (int32 Frame = 0; Frame < 60; ++Frame)
        {
            Manager->Tick(1.0f / 30.0f);
            FCanvas Canvas(&Target);
            Manager->DrawWindows(&Canvas);
        }

        // The tiles of one frame, for the plain loop.
        FCanvas Canvas(&Target);
        Manager->DrawWindows(&Canvas);
        // Taken before any flush of this canvas, while the frame's tiles are still pending in it.
        Tiles = PendingCanvasTiles(Canvas);
        Backend->TakeCalls();
    }
    ~FWindowScene()
    {
        // The windows go before the messages whose handles they hold, and the textures are
        // released before RHIExit.
        UPellWindowManager::DestroyInstance();
        PellMessageManager::Get().Init();
        for (std::unique_ptr<FFontTexture>& Page : Font->Textures)
            Page->ReleaseResource();
        Font->RemoveFromRoot();
        Skin->ReleaseResource();
        Skin->RemoveFromRoot();
        UPellMenuManager::DestroyInstance();
        ReleaseAllRenderResources();
        RHIExit();
    }
};

FWindowScene& Scene()
{
    // Built on first use, ahead of the timed loops, and kept until the program ends, so both
    // benchmarks work from the same windows and tiles.
    static FWindowScene S;
    return S;
}

void SetCounters(benchmark::State& State, uint64 Draws)
{
    // Meant to be called after the timed loop, when iterations() gives the number of frames that
    // Draws was counted over.
    State.counters["tiles"] = double(Scene().Tiles.size());
    State.counters["draws/frame"] = double(Draws) / double(State.iterations());
    State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(Scene().Tiles.size()));
}

// Four frame tiles (the caps and two middle bands of an 80-high window)
// and eleven glyphs a window.
bool HasEveryTile(benchmark::State& State)
{
    // 40 windows x 15 tiles make 600; the space in the text has to yield a tile as well. Callers
    // must return on false, since SkipWithError marks the run but does not leave the function.
    if (Scene().Tiles.size() == size_t(NumWindows * 15))
        return true;
    State.SkipWithError("the windows did not draw 40 frames with their texts");
    return false;
}

void BM_WindowManagerFrame(benchmark::State& State)
{
    FWindowScene& S = Scene();
    if (!HasEveryTile(State))
        return;
    S.Backend->TakeCalls();
    for (auto _ : State)
    {
        S.Manager->Tick(1.0f / 60.0f);
        FCanvas Canvas(&S.Target);
        S.Manager->DrawWindows(&Canvas);
        Canvas.Flush();
    }
    SetCounters(State, S.Backend->TakeCalls().Draws);
}
BENCHMARK(BM_WindowManagerFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTileLoop(benchmark::State& State)
{
    FWindowScene& S = Scene();
    if (!HasEveryTile(State))
        return;
    S.Backend->TakeCalls();
    for (auto _ : State)
    {
        FCanvas Canvas(&S.Target);
        DrawCanvasTiles(Canvas, S.Tiles);
        Canvas.Flush();
    }
    SetCounters(State, S.Backend->TakeCalls().Draws);
}
BENCHMARK(BM_PlainTileLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // A ratio above 1 means the manager is slower: 30 us against 20 us prints 1.50.
    return RunRatioMain(
        argc, argv, "BM_WindowManagerFrame", "BM_PlainTileLoop",
        [&](double Frame, double Plain)
        {
            std::printf(
                "%d framed windows with texts: manager tick and draw %.2f us, plain tile loop %.2f us; "
                "manager / plain = %.2f\n",
                NumWindows, Frame, Plain, Frame / Plain);
        });
}

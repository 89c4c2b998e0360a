// The draw pass of a boxed, aligned text of 200 glyphs (ten lines of twenty,
// centred in the box line by line and in the middle) against a plain loop
// that issues the same tiles, both flushed to the counting backend.
#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Font.h"
#include "Platform/Render/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
constexpr int32 NumLines = 10;
constexpr int32 LineLength = 20;
constexpr int32 NumGlyphs = NumLines * LineLength;

// Both benchmarks share this one scene, so the plain loop submits exactly the tiles that the text
// pass queued. Construction order matters: the render backend comes first, then the classes, the
// resident menu data, the font, and last the text that uses it.
struct FTextScene
{
    FCountingRHI* Backend = nullptr;
    UFont* Font = nullptr;
    FBenchTarget Target;
    int32 Handle = -1;
    TArray<FCanvasTile> Tiles;

    FTextScene()
    {
        auto Owned = std::make_unique<FCountingRHI>();
        // The raw pointer has to be taken before the move, since ownership passes to RHIInit and
        // Owned is null afterwards. Backend must not be used after RHIExit.
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        UObject::StaticInitClasses();
        ResetScreenLayout();
        // Present glyphs draw once the menu manager's residents are in.
        UPellMenuManager::CreateInstance()->PrepareResident();
        // ASCII, every glyph 12 x 24 texels (a few narrower) on one page.
        Font = ConstructObject<UFont>();
        Font->AddToRoot();
        // Glyph cells form a grid of 16 columns by 8 rows, 16 by 24 texels each. For example 'a'
        // (97) is column 1, row 6, so it starts at (16, 144). The last row ends at 192, inside the
        // 256 texel page.
        for (uint16 C = 0; C < 128; ++C)
            Font->Characters.push_back(
                {(C % 16) * 16, (C / 16) * 24, C == u'i' || C == u'l' ? 6 : 12, 24, 0, 0});
        auto Page = std::make_unique<FFontTexture>();
        Page->SizeX = Page->SizeY = 256;
        Page->Pixels.assign(256 * 256, 255);
        Font->Textures.push_back(std::move(Page));
        Font->InitTextures();

        FPellCodes Codes;
        for (int32 Line = 0; Line < NumLines; ++Line)
        {
            std::u16string Text;
            for (int32 I = 0; I < LineLength; ++I)
                Text.push_back(char16_t(u'a' + (Line * 7 + I) % 26));
            // Breaks go only between lines, nine for ten lines, so no empty line follows the last
            // one.
            PellMessage_WriteChars(Codes, Text);
            if (Line + 1 < NumLines)
                PellMessage_WriteCode(Codes, PELLCODE_LineBreak);
        }
        PellMessage_Close(Codes);
        PellMessageManager& Messages = PellMessageManager::Get();
        Messages.Init();
        Handle = Messages.CreateText(Codes, 200, 100, Font, 1, 1, 1, 1, 1, 1, 1, 4, 2, 2, 880, 520);
        // The first pass lays the page out, an update shows it whole.
        {
            FCanvas First(&Target);
            Messages.DrawText(&First, Handle);
        }
        Messages.UpdateText(1.0f / 30.0f, Handle);

        // The tiles of one pass, for the plain loop.
        FCanvas Canvas(&Target);
        // The tiles are read while they are still pending on the canvas, before a flush hands them
        // to the backend.
        Messages.DrawText(&Canvas, Handle);
        Tiles = PendingCanvasTiles(Canvas);
        Backend->TakeCalls();
    }
    // Teardown mirrors the set-up: the font pages give up their render resources while the backend
    // still exists, and RHIExit comes last.
    ~FTextScene()
    {
        PellMessageManager::Get().Init();
        for (std::unique_ptr<FFontTexture>& Page : Font->Textures)
            Page->ReleaseResource();
        Font->RemoveFromRoot();
        UPellMenuManager::DestroyInstance();
        ReleaseAllRenderResources();
        RHIExit();
    }
};

FTextScene& Scene()
{
    // Built on first use by whichever benchmark runs first, then kept until the program exits, so
    // set-up stays out of the timed loops.
    static FTextScene S;
    return S;
}

void SetCounters(benchmark::State& State, uint64 Draws)
{
    State.counters["tiles"] = double(Scene().Tiles.size());
    State.counters["draws/frame"] = double(Draws) / double(State.iterations());
    // Items are tiles, so 1000 iterations over 200 tiles report 200000 items.
    State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(Scene().Tiles.size()));
}

void BM_TextDrawPass(benchmark::State& State)
{
    FTextScene& S = Scene();
    if (S.Tiles.size() != size_t(NumGlyphs))
    {
        State.SkipWithError("the draw pass did not place 200 tiles");
        return;
    }
    PellMessageManager& Messages = PellMessageManager::Get();
    // Discards draws counted before the loop, including those of the scene's own set-up, so that
    // dividing by the iterations gives draws of timed frames only.
    S.Backend->TakeCalls();
    for (auto _ : State)
    {
        FCanvas Canvas(&S.Target);
        Messages.DrawText(&Canvas, S.Handle);
        Canvas.Flush();
    }
    SetCounters(State, S.Backend->TakeCalls().Draws);
}
BENCHMARK(BM_TextDrawPass)->Unit(benchmark::kMicrosecond);

void BM_PlainTileLoop(benchmark::State& State)
{
    FTextScene& S = Scene();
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
    return RunRatioMain(argc, argv, "BM_TextDrawPass", "BM_PlainTileLoop",
                        [&](double Pass, double Plain)
                        {
                            std::printf("%d glyphs, boxed and aligned: draw pass %.2f us, plain tile loop "
                                        "%.2f us; pass / plain = %.2f\n",
                                        NumGlyphs, Pass, Plain, Pass / Plain);
                        });
}

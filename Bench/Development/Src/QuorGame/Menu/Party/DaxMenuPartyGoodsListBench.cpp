// The goods item list drawn with 100 tools in its sub-list (names, icons,
// numbers held, some marked, the cursor on the middle row) on the recording
// backend, each frame's canvas flushed. The baseline issues the very tiles
// and texts that one such draw sent to the canvas, straight from a list, and
// flushes as well: the ratio is what the panel's own work costs on top.
#include "Bench/Support/RatioReporter.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsListTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

// Both timed loops work on one shared scene, built on first use. Its constructor fills the list,
// lets the view come to rest, draws the panel once and turns the canvas's pending vertices back
// into quads, which the baseline then replays one call each. Before timing, each benchmark checks
// that setup succeeded and that a fresh panel draw still gives as many quads as were recorded;
// otherwise it skips itself with an error. The main function passes both benchmark names to the
// ratio runner, with a callback that prints the result.
IMPLEMENT_CLASS(APellTestPauseController)
IMPLEMENT_CLASS(UDaxGoodsListTestCtrl)

namespace
{
constexpr int32 GRows = 100;

// One quad as the canvas holds it.
struct FQuad
{
    float X, Y, W, H, U, V, UL, VL;
    FLinearColor Colour;
    // Borrowed pointers, used in each replay long after the recording canvas is gone, so their
    // owners must outlive the scene's last draw.
    const FTexture* Texture;
    const FMaterialRenderProxy* Material;
    ESimpleElementBlendMode Blend;
};

class FGoodsListScene : public FDaxGoodsListTest
{
public:
    std::string Error;
    std::vector<FQuad> Quads;

    FGoodsListScene()
    {
        // Called by hand because the fixture is constructed directly here; the destructor makes
        // the matching TearDown call.
        SetUp();
        if (HasFatalFailure() || HasFailure())
        {
            Error = "the goods list's kit could not be set up";
            return;
        }
        FDaxPartyItemList Entries;
        for (int32 I = 0; I < GRows; ++I)
            Entries.push_back(GoodsListKit::Item(u"potion", I + 1, I % 7 == 0, I % 2 ? TEXT("icon_a") : TEXT("icon_b")));
        OneList(DAXPARTYITEM_GROUP_TOOLS, Entries);
        // Row 50 of 0 to 99, set before the frames below so that the view has settled there when
        // the draw is recorded.
        Ctrl->m_Cursor = GRows / 2;
        Ctrl->m_Flags = DAXPARTYGOODS_SELECTED;
        Panel = Make<UDaxMenuPartyGoodsPanelItemList>();
        if (!Panel)
        {
            Error = "the item list panel could not be made";
            return;
        }
        // The view glides to the cursor; then one draw recorded.
        for (int32 I = 0; I < 60; ++I)
            Frame();
        Canvas = std::make_unique<FCanvas>(&Target);
        Panel->Draw(Canvas.get());
        // Four consecutive vertices make one quad. An incomplete group at the end is left out: 10
        // vertices give two quads.
        for (const FCanvas::FBatch& Batch : Canvas->GetPendingBatches())
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                // The minimums start at 1e9 and the maximums at -1e9, so the first corner replaces
                // them. Corners spanning 10 to 50 across and 20 to 44 down give X 10, Y 20, W 40,
                // H 24.
                FQuad Q{1e9f, 1e9f, 0, 0, 1e9f, 1e9f, 0, 0, Batch.Vertices[I].Color, Batch.Texture, Batch.Material,
                        Batch.BlendMode};
                float MaxX = -1e9f, MaxY = -1e9f, MaxU = -1e9f, MaxV = -1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& P = Batch.Vertices[J];
                    Q.X = std::min(Q.X, P.Position.X);
                    Q.Y = std::min(Q.Y, P.Position.Y);
                    MaxX = std::max(MaxX, P.Position.X);
                    MaxY = std::max(MaxY, P.Position.Y);
                    Q.U = std::min(Q.U, P.TextureCoordinate.X);
                    Q.V = std::min(Q.V, P.TextureCoordinate.Y);
                    MaxU = std::max(MaxU, P.TextureCoordinate.X);
                    MaxV = std::max(MaxV, P.TextureCoordinate.Y);
                }
                Q.W = MaxX - Q.X;
                Q.H = MaxY - Q.Y;
                Q.UL = MaxU - Q.U;
                Q.VL = MaxV - Q.V;
                Quads.push_back(Q);
            }
        Canvas = std::make_unique<FCanvas>(&Target);
        if (Quads.empty())
            Error = "the item list drew nothing";
    }
    ~FGoodsListScene() override { TearDown(); }

    // The panel's draw, flushed.
    size_t DrawPanel()
    {
        FCanvas Frame(&Target);
        Panel->Draw(&Frame);
        const size_t Batches = Frame.GetPendingBatches().size();
        Frame.Flush();
        return Batches;
    }
    // The recorded tiles and texts issued directly, flushed.
    size_t DrawDirect()
    {
        FCanvas Frame(&Target);
        for (const FQuad& Q : Quads)
        {
            // A material tile is issued without the recorded colour and blend mode, as this call
            // takes neither.
            if (Q.Material)
                Frame.DrawMaterialTile(Q.X, Q.Y, Q.W, Q.H, Q.U, Q.V, Q.UL, Q.VL, Q.Material);
            else
                Frame.DrawTile(Q.X, Q.Y, Q.W, Q.H, Q.U, Q.V, Q.UL, Q.VL, Q.Colour, Q.Texture, Q.Blend);
        }
        // Counted before the flush, while the batches are still pending.
        const size_t Batches = Frame.GetPendingBatches().size();
        Frame.Flush();
        return Batches;
    }
    // Both issue the same number of quads.
    bool SameWork()
    {
        FCanvas Frame(&Target);
        Panel->Draw(&Frame);
        size_t Drawn = 0;
        for (const FCanvas::FBatch& Batch : Frame.GetPendingBatches())
            Drawn += Batch.Vertices.size() / 4;
        // The baseline needs no draw here, since it issues one call for each recorded quad.
        return Drawn == Quads.size();
    }

private:
    void TestBody() override {}
    // Stays null when setup fails early, so Error must be checked before anything draws.
    UDaxMenuPartyGoodsPanelItemList* Panel = nullptr;
};

FGoodsListScene& Scene()
{
    static FGoodsListScene S;
    return S;
}

bool IsReady(benchmark::State& State, FGoodsListScene& S)
{
    if (!S.Error.empty())
    {
        State.SkipWithError(S.Error.c_str());
        return false;
    }
    // Comes after the Error check because SameWork draws through the panel pointer.
    if (!S.SameWork())
    {
        State.SkipWithError("the panel's draw and the recorded tiles differ");
        return false;
    }
    return true;
}

void BM_GoodsItemListDraw(benchmark::State& State)
{
    FGoodsListScene& S = Scene();
    if (!IsReady(State, S))
        return;
    for (auto _ : State)
        benchmark::DoNotOptimize(S.DrawPanel());
    State.counters["quads"] = double(S.Quads.size());
}
// The printed summary labels its times us, so both benchmarks keep this unit.
BENCHMARK(BM_GoodsItemListDraw)->Unit(benchmark::kMicrosecond);

void BM_GoodsItemListTilesDirect(benchmark::State& State)
{
    FGoodsListScene& S = Scene();
    if (!IsReady(State, S))
        return;
    for (auto _ : State)
        benchmark::DoNotOptimize(S.DrawDirect());
    State.counters["quads"] = double(S.Quads.size());
}
BENCHMARK(BM_GoodsItemListTilesDirect)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The two names must match the registered functions; the callback takes the panel's time
    // first, then the baseline's.
    return RunRatioMain(
        argc, argv, "BM_GoodsItemListDraw", "BM_GoodsItemListTilesDirect",
        [&](double Panel, double Direct)
        {
            std::printf(
                "goods item list of %d rows, %zu quads: panel draw %.2f us; the same tiles and texts issued "
                "directly %.2f us; panel / direct = %.2f\n",
                GRows, Scene().Quads.size(), Panel, Direct, Panel / Direct);
        });
}

// The union board on its union strip with eight formed unions: each frame
// the board's tick (its visibility, the union and formation shown to the
// panels) and its open panels' ticks and draws (the strip, the union card,
// the member rows, the formation board and help, the candidate plate, the
// counts and the title), on the recording backend of the party screens' test
// kit; against a plain loop that issues the tiles one such frame left, one
// call each. The texts draw with the kit's small fake font.
#include "Bench/Development/Src/QuorGame/Menu/Info/Screens/ScreenDrawBenchKit.h"
#include "Bench/Support/RatioReporter.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 GUnions = 8;
constexpr float GFrame = 1.0f / 60.0f;

class FBoardScene : public TScreenDrawScene<FDaxPartyBoardTest, FBoardScene>
{
public:
    UDaxMenuPartyUnionBoardCtrl* Ctrl = nullptr;
    int32 OpenPanels = 0;

    FBoardScene()
    {
        if (Error.empty())
            Make();
    }

    // One frame of the board: its tick, then each open panel's tick and draw.
    void Draw(FCanvas& Canvas)
    {
        Ctrl->Tick(GFrame);
        for (int32 Slot = 0; Slot < DAXPARTYBOARD_PANELS_VISITED; ++Slot)
            if (UPellWindow* Panel = Ctrl->FindPanelWindow(Slot); Panel && Panel->GetState() == PELLWINDOW_OPEN)
            {
                Panel->Tick(GFrame);
                Panel->Draw(&Canvas);
            }
    }

private:
    void Make()
    {
        // Eight unions, each unit leading one; room for all of them.
        Rows<FUnionParamRow>(PLANDTID_t_union_param, GUnions);
        for (int32 U = 0; U < GUnions; ++U)
            EmptyUnion(U);
        for (int32 U = 0; U < GUnions; ++U)
            FormUnion(U, {U}, 0, U);
        SetLimits(GUnions, GUnions, GUnions * 5);
        UseKitFont();
        MakeScrollBarMaterials();
        Ctrl = OpenBoard();
        if (!Ctrl || Ctrl->CurrentState != DAXPARTYBOARD_STATE_UNIONS)
        {
            Error = "the union board did not open on its strip";
            return;
        }
        if (Ctrl->m_FormedUnionCount != GUnions)
        {
            Error = "the board did not list the eight unions";
            return;
        }
        // The panels' openings and glides run out.
        Frames(60);
        for (int32 Slot = 0; Slot < DAXPARTYBOARD_PANELS_VISITED; ++Slot)
            if (const UPellWindow* Panel = Ctrl->FindPanelWindow(Slot))
                OpenPanels += Panel->GetState() == PELLWINDOW_OPEN;
        CaptureTiles();
    }
};

FBoardScene& Scene()
{
    static FBoardScene S;
    return S;
}

void BM_UnionBoardTickAndDraw(benchmark::State& State)
{
    Scene().Time<false>(State, "the union board", "the board's");
}
BENCHMARK(BM_UnionBoardTickAndDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainUnionBoardTiles(benchmark::State& State)
{
    Scene().Time<true>(State, "the union board", "the board's");
}
BENCHMARK(BM_PlainUnionBoardTiles)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(argc, argv, "BM_UnionBoardTickAndDraw", "BM_PlainUnionBoardTiles",
                        [&](double Board, double Plain)
                        {
                            std::printf("union board of %d unions, %d open panels, %zu tiles: board tick and "
                                        "draw %.2f us, plain tiles "
                                        "%.2f us; board / plain = %.2f\n",
                                        GUnions, Scene().OpenPanels, size_t(Scene().Tiles.size()), Board,
                                        Plain, Board / Plain);
                        });
}

// One frame of the field's navigation map on the field test map TST_0010:
// the map built by the field's map start with the content's texture, both
// exit lines open, 64 field pawns flagged for the map around the player
// (every fourth an enemy tested for sight, a wall hiding some), turning with
// the camera; its tick (icons placed, sight traces, exit lines) and draw
// (the disc through the navigation-map shader, the exit lines) against a
// plain loop that submits the elements that frame left, one call each.
// Both flush to the counting backend, so neither pays for a real device.
//
// The map is slid in before timing and every timed frame ticks by no time,
// so that each iteration does the same frame's work and draws the same
// elements.
#include "Bench/Development/Src/QuorGame/Window/HelpMap/PellNaviMapBenchElements.h"
#include "Bench/Support/RatioReporter.h"
#include "Platform/Render/ImageFile.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellLocationNaviMapTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 FlaggedPawns = 64;
constexpr int32 EnemyEvery = 4; // every fourth pawn is an enemy
constexpr int32 FirstSlot = 100;
constexpr int32 SlideFrames = 24;
constexpr float FrameSeconds = 1.0f / 30.0f;

class FLocationNaviScene : public TNaviBenchScene<FLocationNaviScene, FLocationNaviMapTest>
{
public:
    APellLocationNaviMap* Map = nullptr;
    int32 ShownPawns = 0;

    FLocationNaviScene()
    {
        if (!SetUpKit("the navigation map kit could not be set up"))
            return;
        StartCounting();
        ResetGlobalShaderMap();
        Make();
        CaptureFrame();
    }
    ~FLocationNaviScene() override
    {
        if (Backend)
        {
            PellLocationNaviMap_End();
            StopGame();
        }
        TearDown();
    }

    void Tick() { Map->TickNavi(0.0f); }
    void Draw(FCanvas& Canvas) { Map->DrawNavi(&Canvas); }

private:
    // A PNG of the content as the texture Package.Name.
    bool ContentTexture(const TCHAR* Package, const TCHAR* Name, const char* Png)
    {
        FImage Image;
        FString Why;
        if (!appLoadPng(FString::FromUtf8(std::string(VDK_SOURCE_DIR) + "/Content/" + Png), Image, Why))
        {
            Error = std::string("cannot read ") + Png + ": " + Why.ToUtf8();
            return false;
        }
        auto* Texture =
            ConstructObject<UTexture2D>(UTexture2D::StaticClass(), CreatePackage(Package), FName(Name));
        Texture->Init(uint32(Image.SizeX), uint32(Image.SizeY), Image.Pixels, false);
        Texture->UpdateResource();
        return true;
    }

    void Make()
    {
        if (!ContentTexture(TEXT("FLD_NAVI_TST"), TEXT("tx_navi_tst_0010"),
                            "Menu/FLD_NAVI_TST/tx_navi_tst_0010.png") ||
            !ContentTexture(TEXT("MENU_1020_00_INTER"), TEXT("me1v_navi_jumpline01a"),
                            "Menu/MENU_1020_00_INTER/me1v_navi_jumpline01a.png"))
            return;
        // The map stays in; both exit lines of TST_0010 open.
        Menu->SetMenuEnable(2, 1);
        Menu->SetMenuEnable(14, 1);
        Field->SetBoolWork(3, 10, true);

        // The pawns on a spiral about the player, out to past the disc's rim;
        // the camera looks north-east over a wall to the north-east.
        SpawnWall(Pawn->Location + FVector(1200, 1200, 0), FVector(50, 400, 500));
        Look(8192);
        for (int32 I = 0; I < FlaggedPawns; ++I)
        {
            const float Angle = float(I) * 2.39996f; // the golden angle
            const float Radius = 300.0f + 4200.0f * std::sqrt(float(I + 1) / float(FlaggedPawns));
            const FVector At =
                Pawn->Location + FVector(Radius * std::cos(Angle), Radius * std::sin(Angle), 0.0f);
            const int32 Slot = FirstSlot + I;
            if (I % EnemyEvery == 0)
                SpawnFieldPawn<AQuorPawnFieldEnemy>(At, 5, Slot, MapIconWork(NaviTestKindNpc));
            else
                SpawnFieldPawn<AQuorPawnFieldActor>(At, 1, Slot,
                                                    MapIconWork(I % 2 ? NaviTestKindChest : NaviTestKindNpc));
        }

        Map = StartMap();
        if (!Map)
        {
            Error = "the field's map start made no map";
            return;
        }
        Map->SetRotateMode(1);
        Map->SetVisible(true);
        for (int32 I = 0; I < SlideFrames; ++I)
            Map->TickNavi(FrameSeconds);
        int32 PawnIcons = 0;
        for (const FPellNaviIcon& Icon : Map->NaviIcons)
            if (Icon.Kind == PNIK_FieldPawn)
            {
                ++PawnIcons;
                ShownPawns += Icon.IsShown() ? 1 : 0;
            }
        if (PawnIcons != FlaggedPawns)
            Error = "the map made " + std::to_string(PawnIcons) + " pawn icons for " +
                    std::to_string(FlaggedPawns) + " pawns";
        else if (Map->JumpLines.size() != 2)
            Error = "the map has " + std::to_string(Map->JumpLines.size()) + " exit lines, not 2";
        else if (ShownPawns == 0 || ShownPawns == FlaggedPawns)
            Error = "the sight test hid no enemy or every pawn";
    }
};

FLocationNaviScene& Scene()
{
    static FLocationNaviScene S;
    return S;
}

// The map drew its disc and lines, and a frame ticked by no time draws the
// very same elements, which the baseline submits again.
bool IsReady(benchmark::State& State, FLocationNaviScene& S)
{
    bool bDisc = false;
    for (const FNaviBenchElement& E : S.Elements)
        bDisc = bDisc || E.Disc;
    return NaviSceneReady(State, S, bDisc, "the map queued no disc",
                          "a frame ticked by no time drew other elements than the captured one");
}

void SetCounters(benchmark::State& State, FLocationNaviScene& S)
{
    SetNaviCounters(State, S);
    State.counters["pawns shown"] = double(S.ShownPawns);
}

void BM_LocationNaviMapFrame(benchmark::State& State)
{
    RunNaviBench(State, Scene(), IsReady, TimeNaviMapFrames<FLocationNaviScene>, SetCounters);
}
BENCHMARK(BM_LocationNaviMapFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainElementLoop(benchmark::State& State)
{
    RunNaviBench(State, Scene(), IsReady, TimePlainElementLoop<FLocationNaviScene>, SetCounters);
}
BENCHMARK(BM_PlainElementLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(argc, argv, "BM_LocationNaviMapFrame", "BM_PlainElementLoop",
                        [&](double Map, double Plain)
                        {
                            std::printf("location navigation map, %d flagged pawns (%d shown), %zu elements: "
                                        "map tick and draw %.2f us, "
                                        "plain element loop %.2f us; map / plain = %.2f\n",
                                        FlaggedPawns, Scene().ShownPawns, size_t(Scene().Elements.size()),
                                        Map, Plain, Map / Plain);
                        });
}

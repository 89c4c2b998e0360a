// One field frame of the field HUD: the field menu's rules over its eight
// panels (message lines, action signal, map-jump guide, dash gauge, player
// status, collection count, field icons, target cursor) with 32 field pawns
// asking for icons (every fourth an enemy with its own icon) around the
// player's view; its tick (the rules, the panels' ticks, the icons sorted
// and moved) and draw, against a plain loop that submits the tiles that
// frame left and moves the same icon components to where it put them, one
// call each. Both flush to the counting backend.
//
// Every timed frame ticks by no time, so each iteration does the same work
// and draws the same tiles.
#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMessage.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldIconTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 FieldPawns = 32;
constexpr int32 EnemyEvery = 4;
constexpr int32 OpenFrames = 40;

// An icon component and where the frame left it.
struct FIconMove
{
    UParticleSystemComponent* Component;
    FVector Screen;
    bool bShown;
};

class FFieldHudScene : public FDaxFieldIconTest
{
public:
    FCountingRHI* Backend = nullptr;
    FBenchTarget BenchTarget;
    TArray<FCanvasTile> Tiles;
    TArray<FIconMove> Moves;
    UDaxMenuField* Hud = nullptr;
    std::string Error;

    FFieldHudScene()
    {
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        SetUp();
        if (HasFatalFailure())
        {
            Error = "the field icons' kit could not be set up";
            return;
        }
        auto Owned = std::make_unique<FCountingRHI>();
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        SavedIsGame = GIsGame;
        GIsGame = true;
        Make();
        Capture();
    }
    ~FFieldHudScene() override
    {
        if (Backend)
            GIsGame = SavedIsGame;
        TearDown();
        appSetLanguage(SavedLanguage);
    }

    // The frame: the field menu's rules, then the windows' tick; the draw.
    void Tick()
    {
        Menu->Tick(0.0f);
        Windows->Tick(0.0f);
    }
    void Draw(FCanvas& Canvas)
    {
        for (UPellWindow* Window : Windows->Windows)
            if (Window)
                Window->Draw(&Canvas);
    }
    // The baseline: the icons moved where the frame put them, the tiles again.
    void Plain(FCanvas& Canvas)
    {
        for (const FIconMove& M : Moves)
        {
            M.Component->SetVFXColor(1.0f, 1.0f, 1.0f, 1.0f);
            PellHelp_SetEffectShown(M.Component, M.bShown);
            SetComponentScreenPosition(*M.Component, M.Screen.X, M.Screen.Y, M.Screen.Z);
        }
        DrawCanvasTiles(Canvas, Tiles);
    }

    int32 ShownIcons() const
    {
        int32 Shown = 0;
        for (const FIconMove& M : Moves)
            Shown += M.bShown ? 1 : 0;
        return Shown;
    }

private:
    void TestBody() override {}

    void Make()
    {
        for (int32 Entry = DAXFIELD_ENABLE_FIELD_PARAM; Entry <= DAXFIELD_ENABLE_COLLECTION_COUNT; ++Entry)
            Menu->SetMenuEnable(Entry, 1);
        Hud = Menu->GetMenuField();
        if (!Hud)
        {
            Error = "the menu manager made no field menu";
            return;
        }
        // The "unknown" word the empty message lines and guide show.
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), PellMessage_FromString(u"???")}});
        // The pawns on an arc ahead of the view (it faces +X), near to far.
        AQuorPawnFieldActor* Target = nullptr;
        for (int32 I = 0; I < FieldPawns; ++I)
        {
            const float Angle = -0.6f + 1.2f * float(I) / float(FieldPawns - 1);
            const float Radius = 400.0f + 90.0f * float(I);
            const FVector At(Radius * std::cos(Angle), Radius * std::sin(Angle), 0.0f);
            if (I % EnemyEvery == 0)
            {
                auto* Enemy = SpawnFieldPawn<AQuorPawnFieldEnemy>(At, DaxTestIconTalk);
                Enemy->EnemyIconNumber = DaxTestEnemyIcon;
            }
            else
            {
                auto* Actor =
                    SpawnFieldPawn<AQuorPawnFieldActor>(At, I % 2 ? DaxTestIconChest : DaxTestIconTalk);
                Actor->ActionId = 1;
                Target = Target ? Target : Actor;
            }
        }
        // The nearest actor is the action target, the player stands in a
        // map-jump volume facing it, and is poisoned.
        Player->ActionTarget = Target;
        Field->MapJumpGuideState = 2;
        Player->AddBadCond(1, 30.0f);
        // Both message lines up, as the field's scripts leave them.
        Hud->SetMessageLabel(true, TEXT("MSG_BENCH_UPPER"), false);
        Hud->SetMessageLabel(false, TEXT("MSG_BENCH_LOWER"), false);
        for (int32 I = 0; I < OpenFrames; ++I)
        {
            Menu->Tick(1.0f / 30.0f);
            Windows->Tick(1.0f / 30.0f);
        }
        auto* Icons = Windows->FindWindow<UDaxMenuFieldPanelFieldIcons>(Hud->FieldIconsHandle);
        if (!Icons)
        {
            Error = "the field menu made no field icons panel";
            return;
        }
        Tick();
        for (int32 Index = 0; Index < Icons->NextEffectIndex; ++Index)
            if (UParticleSystemComponent* Component = Icons->GetEffect(Index))
                Moves.push_back({Component, GetComponentScreenPosition(*Component), Component->IsDisp()});
        if (ShownIcons() < FieldPawns)
            Error = "the panel shows " + std::to_string(ShownIcons()) + " icons for " +
                    std::to_string(FieldPawns) + " pawns";
    }
    void Capture()
    {
        if (Error.empty())
        {
            FCanvas Canvas(&BenchTarget);
            Draw(Canvas);
            Tiles = PendingCanvasTiles(Canvas);
        }
        if (Backend)
            Backend->TakeCalls();
    }

    bool SavedIsGame = false;
    FString SavedLanguage;
};

FFieldHudScene& Scene()
{
    static FFieldHudScene S;
    return S;
}

// The scene can run, a timed frame draws the captured tiles and leaves the
// icons where they were captured, and the baseline submits the same tiles.
bool IsReady(benchmark::State& State, FFieldHudScene& S)
{
    if (!S.Error.empty())
    {
        State.SkipWithError(S.Error.c_str());
        return false;
    }
    if (S.Tiles.empty())
    {
        State.SkipWithError("the field HUD drew no tile");
        return false;
    }
    TArray<FCanvasTile> Frame, Plain;
    {
        S.Tick();
        FCanvas Canvas(&S.BenchTarget);
        S.Draw(Canvas);
        Frame = PendingCanvasTiles(Canvas);
    }
    for (const FIconMove& M : S.Moves)
        if ((GetComponentScreenPosition(*M.Component) - M.Screen).Size() > 1e-2f)
        {
            State.SkipWithError("a frame ticked by no time moved an icon elsewhere");
            return false;
        }
    {
        FCanvas Canvas(&S.BenchTarget);
        S.Plain(Canvas);
        Plain = PendingCanvasTiles(Canvas);
    }
    S.Backend->TakeCalls();
    if (!SameTiles(Frame, S.Tiles))
    {
        State.SkipWithError("a frame ticked by no time drew other tiles than the captured one");
        return false;
    }
    if (!SameTiles(Plain, S.Tiles))
    {
        State.SkipWithError("the plain loop submits other tiles than the HUD's frame");
        return false;
    }
    return true;
}

void SetCounters(benchmark::State& State, FFieldHudScene& S)
{
    const uint64 Draws = S.Backend->TakeCalls().Draws;
    State.counters["tiles"] = double(S.Tiles.size());
    State.counters["icons shown"] = double(S.ShownIcons());
    State.counters["draws/frame"] = double(Draws) / double(State.iterations());
}

void BM_FieldHudFrame(benchmark::State& State)
{
    FFieldHudScene& S = Scene();
    if (!IsReady(State, S))
        return;
    for (auto _ : State)
    {
        S.Tick();
        FCanvas Canvas(&S.BenchTarget);
        S.Draw(Canvas);
        Canvas.Flush();
    }
    SetCounters(State, S);
}
BENCHMARK(BM_FieldHudFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainTilesAndMoves(benchmark::State& State)
{
    FFieldHudScene& S = Scene();
    if (!IsReady(State, S))
        return;
    for (auto _ : State)
    {
        FCanvas Canvas(&S.BenchTarget);
        S.Plain(Canvas);
        Canvas.Flush();
    }
    SetCounters(State, S);
}
BENCHMARK(BM_PlainTilesAndMoves)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_FieldHudFrame", "BM_PlainTilesAndMoves",
        [&](double Hud, double Plain)
        {
            std::printf(
                "field HUD, %d field pawns (%d icon components, enemies' own included), %zu tiles: HUD "
                "tick and draw %.2f us, plain tiles and "
                "moves %.2f us; HUD / plain = %.2f\n",
                FieldPawns, Scene().ShownIcons(), size_t(Scene().Tiles.size()), Hud, Plain, Hud / Plain);
        });
}

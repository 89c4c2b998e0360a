// What the screens' draw benchmarks share: a screen set up by one of the
// screens' test kits with its fake font in every font slot, the tiles one
// draw leaves captured, the check that a draw and the plain baseline issue
// those very tiles, and the timed loop of either. TScene (the scene itself)
// gives Draw(FCanvas&) and makes the screen in its constructor.
#pragma once

#include "Bench/Support/CanvasTiles.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Engine/MaterialInstance.h"

#include <benchmark/benchmark.h>

#include <string>

template <class TKit, class TScene> class TScreenDrawScene : public TKit
{
public:
    FBenchTarget BenchTarget;
    TArray<FCanvasTile> Tiles;
    // Why the scene cannot run; empty when it can.
    std::string Error;

    ~TScreenDrawScene() override
    {
        PellFontManager::SetFontSlotSource(nullptr);
        this->TearDown();
    }

    // The baseline: the captured tiles, one call each.
    void Plain(FCanvas& Canvas) { DrawCanvasTiles(Canvas, Tiles); }

    // The scene can run, a timed draw leaves the captured tiles and the
    // baseline issues the same tiles; else the benchmark is skipped. What
    // names the drawer ("the config panel"), Its its draw ("the panel's").
    bool IsReady(benchmark::State& State, const char* What, const char* Its)
    {
        Skip.clear();
        if (!Error.empty())
            Skip = Error;
        else if (Tiles.empty())
            Skip = std::string(What) + " drew no tile";
        else
        {
            TArray<FCanvasTile> Frame, Baseline;
            {
                FCanvas Canvas(&BenchTarget);
                Self().Draw(Canvas);
                Frame = PendingCanvasTiles(Canvas);
            }
            {
                FCanvas Canvas(&BenchTarget);
                Plain(Canvas);
                Baseline = PendingCanvasTiles(Canvas);
            }
            if (!SameTiles(Frame, Tiles))
                Skip = "a second draw left other tiles than the captured one";
            else if (!SameTiles(Baseline, Tiles))
                Skip = std::string("the plain loop issues other tiles than ") + Its + " draw";
        }
        if (Skip.empty())
            return true;
        State.SkipWithError(Skip.c_str());
        return false;
    }

    // The timed loop: the scene's draw, or with bPlain the baseline, each
    // flushed to the recording backend.
    template <bool bPlain> void Time(benchmark::State& State, const char* What, const char* Its)
    {
        if (!IsReady(State, What, Its))
            return;
        for (auto _ : State)
        {
            FCanvas Canvas(&BenchTarget);
            if constexpr (bPlain)
                Plain(Canvas);
            else
                Self().Draw(Canvas);
            Canvas.Flush();
        }
        State.counters["tiles"] = double(Tiles.size());
    }

protected:
    // The kit set up; Error says so when it could not be.
    TScreenDrawScene()
    {
        this->SetUp();
        if (this->HasFatalFailure())
            Error = "the screens' kit could not be set up";
    }

    // The kit's fake font in every font slot, so that the texts draw glyphs.
    void UseKitFont()
    {
        FontSlots() = {this->Font, this->Font, this->Font, this->Font, this->Font};
        PellFontManager::SetFontSlotSource(&FontSlotSource);
    }
    // The scroll-bar materials by the names the menu resources load.
    static void MakeScrollBarMaterials()
    {
        for (const TCHAR* Name :
             {TEXT("me1v_scroll_bar01_v101"), TEXT("me1v_scroll_bar02_v101"), TEXT("me1v_scroll_tri01_v101"),
              TEXT("me1v_scroll_tri01_v102"), TEXT("me1v_scroll_end01_v101")})
            if (!StaticFindObject(UMaterialInstanceConstant::StaticClass(),
                                  CreatePackage(TEXT("MENU_9000_00_INTER")), Name))
                ConstructObject<UMaterialInstanceConstant>(UMaterialInstanceConstant::StaticClass(),
                                                           CreatePackage(TEXT("MENU_9000_00_INTER")),
                                                           FName(Name));
    }
    // The tiles one draw leaves, kept as the ones every draw must leave.
    void CaptureTiles()
    {
        FCanvas Canvas(&BenchTarget);
        Self().Draw(Canvas);
        Tiles = PendingCanvasTiles(Canvas);
    }

private:
    void TestBody() override {}

    TScene& Self() { return static_cast<TScene&>(*this); }
    static TArray<UFont*>& FontSlots()
    {
        static TArray<UFont*> Slots;
        return Slots;
    }
    static const TArray<UFont*>* FontSlotSource() { return &FontSlots(); }

    std::string Skip;
};

// The battle view step over 90 unit pawns (view-line coverage, camera
// distance and alpha approach; every fifth unit important, the others may
// cover them), against a plain loop over 90 records doing the same box
// work: project each unit's box, then the largest overlap of every
// covering box with the protected ones. Prints both times and the ratio.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
constexpr int32 GUnits = 90;
constexpr float GDelta = 1.0f / 60.0f;

// Units on a 9 x 10 grid in front of a camera at the origin looking down +x.
FVector PlaceOf(int32 I)
{
    return FVector(400.0f + 120.0f * float(I / 9), -400.0f + 100.0f * float(I % 9), 0.0f);
}
bool IsImportant(int32 I)
{
    return I % 5 == 0;
}

struct FScene
{
    FScene()
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        View = std::make_unique<FSceneView>(
            &Family, 0.0f, 0.0f, 1280.0f, 720.0f,
            MakeLookAtViewMatrix(FVector(), FVector(1.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 1.0f)),
            MakePerspectiveProjection(0.7853982f, 1280.0f / 720.0f, 10.0f));
        for (int32 I = 0; I < GUnits; ++I)
        {
            auto* Pawn = ConstructObject<AQuorPawnBase>();
            Pawn->AddToRoot();
            Pawn->Location = PlaceOf(I);
            Pawn->CollisionRadius = 22.0f;
            Pawn->CollisionHeight = 44.0f;
            Pawn->BattleStateBits =
                IsImportant(I) ? VIEWHIDE_Important : VIEWHIDE_MayCover | VIEWHIDE_DistanceHide;
            Pawns[size_t(I)] = Pawn;
        }
    }
    FSceneViewFamily Family;
    std::unique_ptr<FSceneView> View;
    std::array<AQuorPawnBase*, GUnits> Pawns{};
};

FScene& Scene()
{
    static FScene S;
    return S;
}

void BM_ViewStep(benchmark::State& State)
{
    FScene& S = Scene();
    FVorlViewLineFrame Frame;
    Frame.View = S.View.get();
    Frame.Delta = GDelta;
    Frame.bImportant = true;
    for (auto _ : State)
        benchmark::DoNotOptimize(UpdateViewLineHiding(S.Pawns, Frame));
    int32 Hidden = 0;
    for (const AQuorPawnBase* Pawn : S.Pawns)
        Hidden += Pawn->ViewAlphaTarget < 1.0f;
    if (Hidden == 0)
        State.SkipWithError("nothing covered an important unit");
    State.SetItemsProcessed(int64(State.iterations()) * GUnits);
}
BENCHMARK(BM_ViewStep)->Unit(benchmark::kMicrosecond);

// The same units as plain records, their boxes and overlaps computed in one loop.
struct FBareUnit
{
    FVector Location;
    float Radius = 22.0f, Height = 44.0f;
    bool bImportant = false;
    float Target = 1.0f;
};

void BM_PlainOverlaps(benchmark::State& State)
{
    FScene& S = Scene();
    std::array<FBareUnit, GUnits> Units;
    for (int32 I = 0; I < GUnits; ++I)
        Units[size_t(I)] = FBareUnit{PlaceOf(I), 22.0f, 44.0f, IsImportant(I)};
    std::array<FVorlScreenBox, GUnits> Protected;
    for (auto _ : State)
    {
        size_t Count = 0;
        for (const FBareUnit& U : Units)
        {
            FVorlScreenBox Box;
            if (U.bImportant && ProjectUnitBox(*S.View, U.Location, U.Radius, U.Height, Box))
                Protected[Count++] = Box.Scaled(8.0f);
        }
        for (FBareUnit& U : Units)
        {
            FVorlScreenBox Box;
            if (U.bImportant || !ProjectUnitBox(*S.View, U.Location, U.Radius, U.Height, Box))
                continue;
            const FVorlScreenBox Cover = Box.Scaled(0.4f);
            float Coverage = 0.0f;
            for (size_t P = 0; P < Count; ++P)
                if (Protected[P].FarZ > Cover.NearZ)
                    Coverage = std::max(Coverage, CoveredFraction(Cover, Protected[P]));
            U.Target = CoverageAlphaTarget(Coverage);
        }
        benchmark::DoNotOptimize(Units.data());
    }
    State.SetItemsProcessed(int64(State.iterations()) * GUnits);
}
BENCHMARK(BM_PlainOverlaps)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Step = Reporter.Seconds["BM_ViewStep"];
    const double Plain = Reporter.Seconds["BM_PlainOverlaps"];
    if (Step > 0.0 && Plain > 0.0)
        std::printf(
            "%d units: view step %.3f us, plain box overlaps %.3f us; plain/step %.2f (speed ratio)\n",
            GUnits, Step, Plain, Plain / Step);
    return 0;
}

// What the navigation map benchmarks share: the elements a map's draw left
// on a canvas, read back as plain elements (its triangles, lines and the
// disc's own batched elements), the baseline that submits the very same
// elements again, one call each, with nothing computed, and the scene over a
// test kit that both time, with its checks, loops and counters.
#pragma once

#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMap.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Render/Canvas.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

struct FNaviBenchElement
{
    enum EKind : uint8
    {
        Triangle,
        Line,
        MaterialTile,
        Custom,
    };
    EKind Kind = Triangle;
    FSimpleElementVertex Vertices[3];
    const FTexture* Texture = nullptr;
    const FMaterialRenderProxy* Material = nullptr;
    ESimpleElementBlendMode BlendMode = SE_BLEND_Translucent;
    bool bClipped = false;
    FCanvasRect Clip;
    // A disc queued by the map: its elements, submitted afresh each frame as
    // the map does; other custom elements are queued again as they were.
    std::shared_ptr<const FPellNaviMapElements> Disc;
    std::shared_ptr<const FCanvasBatchedElements> Elements;
    FCanvasElementsDrawer Drawer;
    float Gamma = 1.0f;
};

// Every element of the canvas's pending batches, in order.
inline TArray<FNaviBenchElement> PendingNaviElements(FCanvas& Canvas)
{
    TArray<FNaviBenchElement> Out;
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
    {
        FNaviBenchElement Base;
        Base.Texture = Batch.Texture;
        Base.Material = Batch.Material;
        Base.BlendMode = Batch.BlendMode;
        Base.bClipped = Batch.bClipped;
        Base.Clip = Batch.Clip;
        if (Batch.CustomElements)
        {
            FNaviBenchElement& E = Out.emplace_back(Base);
            E.Kind = FNaviBenchElement::Custom;
            if (const auto* Disc = dynamic_cast<const FPellNaviMapElements*>(Batch.CustomElements.get()))
                E.Disc = std::make_shared<const FPellNaviMapElements>(*Disc);
            else
                E.Elements = Batch.CustomElements;
            E.Drawer = Batch.CustomDrawer;
            E.Gamma = Batch.CustomGamma;
            continue;
        }
        if (Batch.Material)
        {
            // Material tiles: each quad as its bounding tile.
            for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
            {
                float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f;
                float MinU = 1e9f, MinV = 1e9f, MaxU = -1e9f, MaxV = -1e9f;
                for (size_t J = I; J < I + 4; ++J)
                {
                    const FSimpleElementVertex& V = Batch.Vertices[J];
                    MinX = std::min(MinX, V.Position.X);
                    MinY = std::min(MinY, V.Position.Y);
                    MaxX = std::max(MaxX, V.Position.X);
                    MaxY = std::max(MaxY, V.Position.Y);
                    MinU = std::min(MinU, V.TextureCoordinate.X);
                    MinV = std::min(MinV, V.TextureCoordinate.Y);
                    MaxU = std::max(MaxU, V.TextureCoordinate.X);
                    MaxV = std::max(MaxV, V.TextureCoordinate.Y);
                }
                FNaviBenchElement& E = Out.emplace_back(Base);
                E.Kind = FNaviBenchElement::MaterialTile;
                E.Vertices[0].Position = FVector4(MinX, MinY, MaxX - MinX, MaxY - MinY);
                E.Vertices[1].Position = FVector4(MinU, MinV, MaxU - MinU, MaxV - MinV);
            }
            continue;
        }
        const bool bLines = Batch.Type == PT_LineList;
        const size_t Step = bLines ? 2 : 3;
        for (size_t I = 0; I + Step <= Batch.Indices.size(); I += Step)
        {
            FNaviBenchElement& E = Out.emplace_back(Base);
            E.Kind = bLines ? FNaviBenchElement::Line : FNaviBenchElement::Triangle;
            for (size_t J = 0; J < Step; ++J)
                E.Vertices[J] = Batch.Vertices[Batch.Indices[I + J]];
        }
    }
    return Out;
}

// The baseline: the same elements, one canvas call each.
inline void SubmitNaviElements(FCanvas& Canvas, const TArray<FNaviBenchElement>& Elements)
{
    auto Point = [](const FSimpleElementVertex& V) { return FVector2D(V.Position.X, V.Position.Y); };
    for (const FNaviBenchElement& E : Elements)
    {
        if (E.bClipped)
            Canvas.SetClip(E.Clip.MinX, E.Clip.MinY, E.Clip.MaxX, E.Clip.MaxY);
        const FSimpleElementVertex* V = E.Vertices;
        switch (E.Kind)
        {
            case FNaviBenchElement::Triangle:
                Canvas.DrawTriangle(Point(V[0]), V[0].TextureCoordinate, Point(V[1]), V[1].TextureCoordinate,
                                    Point(V[2]), V[2].TextureCoordinate, V[0].Color, E.Texture, E.BlendMode);
                break;
            case FNaviBenchElement::Line:
                Canvas.DrawLine(Point(V[0]), Point(V[1]), V[0].Color);
                break;
            case FNaviBenchElement::MaterialTile:
                Canvas.DrawMaterialTile(V[0].Position.X, V[0].Position.Y, V[0].Position.Z, V[0].Position.W,
                                        V[1].Position.X, V[1].Position.Y, V[1].Position.Z, V[1].Position.W,
                                        E.Material);
                break;
            case FNaviBenchElement::Custom:
                if (E.Disc)
                    Canvas.DrawBatchedElements(std::make_shared<const FPellNaviMapElements>(*E.Disc),
                                               E.Drawer, E.Gamma);
                else
                    Canvas.DrawBatchedElements(E.Elements, E.Drawer, E.Gamma);
                break;
        }
        if (E.bClipped)
            Canvas.ClearClip();
    }
}

// The triangles the elements draw (a custom list's by its indices).
inline size_t NaviElementTriangles(const TArray<FNaviBenchElement>& Elements)
{
    size_t Triangles = 0;
    for (const FNaviBenchElement& E : Elements)
        if (E.Kind == FNaviBenchElement::Triangle)
            ++Triangles;
        else if (E.Kind == FNaviBenchElement::MaterialTile)
            Triangles += 2;
        else if (E.Kind == FNaviBenchElement::Custom)
        {
            const FCanvasBatchedElements* Custom = E.Disc ? E.Disc.get() : E.Elements.get();
            for (const FCanvasBatchedElements::FIndexList& List : Custom->IndexLists)
                Triangles += List.Indices.size() / 3;
        }
    return Triangles;
}

// Two vertices at one place (a hundredth of a pixel), of one texture
// coordinate (the material tile's rectangle rides in the positions too).
inline bool Near(const FSimpleElementVertex& A, const FSimpleElementVertex& B)
{
    const float D[6] = {A.Position.X - B.Position.X,
                        A.Position.Y - B.Position.Y,
                        A.Position.Z - B.Position.Z,
                        A.Position.W - B.Position.W,
                        A.TextureCoordinate.X - B.TextureCoordinate.X,
                        A.TextureCoordinate.Y - B.TextureCoordinate.Y};
    for (float Each : D)
        if (std::abs(Each) > 1e-2f)
            return false;
    return true;
}

// Whether two element lists draw the same: kinds, textures, blend modes and
// every vertex's place, in order (the baseline really submits the frame).
inline bool SameNaviElements(const TArray<FNaviBenchElement>& A, const TArray<FNaviBenchElement>& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
    {
        const FNaviBenchElement &X = A[I], &Y = B[I];
        if (X.Kind != Y.Kind || X.Texture != Y.Texture || X.BlendMode != Y.BlendMode ||
            X.Material != Y.Material)
            return false;
        if (X.Kind == FNaviBenchElement::Custom)
        {
            const FCanvasBatchedElements* P = X.Disc ? X.Disc.get() : X.Elements.get();
            const FCanvasBatchedElements* Q = Y.Disc ? Y.Disc.get() : Y.Elements.get();
            if (P->Vertices.size() != Q->Vertices.size() || P->IndexLists.size() != Q->IndexLists.size())
                return false;
            for (size_t J = 0; J < P->IndexLists.size(); ++J)
                if (P->IndexLists[J].Indices != Q->IndexLists[J].Indices ||
                    P->IndexLists[J].Texture != Q->IndexLists[J].Texture)
                    return false;
            for (size_t J = 0; J < P->Vertices.size(); ++J)
                if (!Near(P->Vertices[J], Q->Vertices[J]))
                    return false;
            continue;
        }
        for (int32 J = 0; J < (X.Kind == FNaviBenchElement::Line ? 2 : 3); ++J)
            if (!Near(X.Vertices[J], Y.Vertices[J]))
                return false;
    }
    return true;
}

// A scene FScene over the test kit FKit: the map's frame as Tick and Draw
// (FScene's own), the elements it left, and why it cannot run (empty when it
// can). It plays in Japanese, the language of the content's packages, from
// construction until after the derived scene's own teardown.
template <class FScene, class FKit> class TNaviBenchScene : public FKit
{
public:
    FCountingRHI* Backend = nullptr;
    FBenchTarget BenchTarget;
    TArray<FNaviBenchElement> Elements;
    std::string Error;

    TNaviBenchScene()
    {
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
    }
    ~TNaviBenchScene() override { appSetLanguage(SavedLanguage); }

protected:
    // The kit set up; false (and Why as the error) on a fatal failure.
    bool SetUpKit(const char* Why)
    {
        this->SetUp();
        if (this->HasFatalFailure())
        {
            Error = Why;
            return false;
        }
        return true;
    }
    // The counting backend in place and the game on.
    void StartCounting()
    {
        auto Owned = std::make_unique<FCountingRHI>();
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        SavedIsGame = GIsGame;
        GIsGame = true;
    }
    void StopGame() { GIsGame = SavedIsGame; }
    // The elements of one drawn frame (none after an error); the set-up's
    // own draws are not counted.
    void CaptureFrame()
    {
        if (Error.empty())
        {
            FCanvas Canvas(&BenchTarget);
            static_cast<FScene*>(this)->Draw(Canvas);
            Elements = PendingNaviElements(Canvas);
        }
        Backend->TakeCalls();
    }

private:
    void TestBody() override {}

    bool SavedIsGame = false;
    FString SavedLanguage;
};

// The scene can run: no error, its map drew (bDrew, else NotDrawn), and a
// timed frame draws the very same elements (else FrameDiffers), which the
// baseline submits again.
template <class FScene>
bool NaviSceneReady(benchmark::State& State, FScene& S, bool bDrew, const char* NotDrawn,
                    const char* FrameDiffers)
{
    if (!S.Error.empty())
    {
        State.SkipWithError(S.Error.c_str());
        return false;
    }
    if (!bDrew)
    {
        State.SkipWithError(NotDrawn);
        return false;
    }
    TArray<FNaviBenchElement> Frame, Plain;
    {
        S.Tick();
        FCanvas Canvas(&S.BenchTarget);
        S.Draw(Canvas);
        Frame = PendingNaviElements(Canvas);
    }
    {
        FCanvas Canvas(&S.BenchTarget);
        SubmitNaviElements(Canvas, S.Elements);
        Plain = PendingNaviElements(Canvas);
    }
    // The checks' own draws (flushed with their canvases) are not the timed ones.
    S.Backend->TakeCalls();
    if (!SameNaviElements(Frame, S.Elements))
    {
        State.SkipWithError(FrameDiffers);
        return false;
    }
    if (!SameNaviElements(Plain, S.Elements))
    {
        State.SkipWithError("the plain loop submits other elements than the map's frame");
        return false;
    }
    return true;
}

// The timed loops: the map's frame, ticked and drawn, and the baseline; both
// flushed. A benchmark runs one (Time) over its scene once Ready passed, and
// reports by Counters.
template <class FScene> void TimeNaviMapFrames(benchmark::State& State, FScene& S)
{
    for (auto _ : State)
    {
        S.Tick();
        FCanvas Canvas(&S.BenchTarget);
        S.Draw(Canvas);
        Canvas.Flush();
    }
}

template <class FScene> void TimePlainElementLoop(benchmark::State& State, FScene& S)
{
    for (auto _ : State)
    {
        FCanvas Canvas(&S.BenchTarget);
        SubmitNaviElements(Canvas, S.Elements);
        Canvas.Flush();
    }
}

// The counters both report: triangles, draws a frame and elements.
template <class FScene> void SetNaviCounters(benchmark::State& State, FScene& S)
{
    const uint64 Draws = S.Backend->TakeCalls().Draws;
    State.counters["triangles"] = double(NaviElementTriangles(S.Elements));
    State.counters["draws/frame"] = double(Draws) / double(State.iterations());
    State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(S.Elements.size()));
}

template <class FScene>
void RunNaviBench(benchmark::State& State, FScene& S, bool (*Ready)(benchmark::State&, FScene&),
                  void (*Time)(benchmark::State&, FScene&), void (*Counters)(benchmark::State&, FScene&))
{
    if (!Ready(State, S))
        return;
    Time(State, S);
    Counters(State, S);
}

// The tiles a draw pass left on a canvas, read back as plain tiles, so that a
// benchmark's baseline can issue the very same tiles with DrawCanvasTile.
#pragma once

#include "Platform/Engine/Canvas.h"
#include "Platform/Render/Canvas.h"

#include <algorithm>
#include <cmath>

// A 1280 x 720 target, the screen space of the windows.
class FBenchTarget : public FRenderTarget
{
public:
    uint32 GetRenderTargetSizeX() const override { return 1280; }
    uint32 GetRenderTargetSizeY() const override { return 720; }
};

struct FCanvasTile
{
    float X, Y, W, H, U, V, UL, VL;
    FLinearColor Color;
    const FTexture* Texture;
    const FMaterialRenderProxy* Material = nullptr; // a material tile's own material
};

// Every quad of the canvas's pending batches, as its bounding tile.
inline TArray<FCanvasTile> PendingCanvasTiles(FCanvas& Canvas)
{
    TArray<FCanvasTile> Tiles;
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
        for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
        {
            float MinX = 1e9f, MinY = 1e9f, MaxX = -1e9f, MaxY = -1e9f;
            float MinU = 1e9f, MinV = 1e9f, MaxU = -1e9f, MaxV = -1e9f;
            for (size_t J = I; J < I + 4; ++J)
            {
                const FSimpleElementVertex& Vertex = Batch.Vertices[J];
                MinX = std::min(MinX, Vertex.Position.X);
                MinY = std::min(MinY, Vertex.Position.Y);
                MaxX = std::max(MaxX, Vertex.Position.X);
                MaxY = std::max(MaxY, Vertex.Position.Y);
                MinU = std::min(MinU, Vertex.TextureCoordinate.X);
                MinV = std::min(MinV, Vertex.TextureCoordinate.Y);
                MaxU = std::max(MaxU, Vertex.TextureCoordinate.X);
                MaxV = std::max(MaxV, Vertex.TextureCoordinate.Y);
            }
            Tiles.push_back({MinX, MinY, MaxX - MinX, MaxY - MinY, MinU, MinV, MaxU - MinU, MaxV - MinV,
                             Batch.Vertices[I].Color, Batch.Texture, Batch.Material});
        }
    return Tiles;
}

// The baseline: the same tiles, one call each; alpha-blended, or by their
// material.
inline void DrawCanvasTiles(FCanvas& Canvas, const TArray<FCanvasTile>& Tiles)
{
    for (const FCanvasTile& T : Tiles)
        if (T.Material)
            Canvas.DrawMaterialTile(T.X, T.Y, T.W, T.H, T.U, T.V, T.UL, T.VL, T.Material);
        else
            DrawCanvasTile(&Canvas, T.X, T.Y, T.W, T.H, T.U, T.V, T.UL, T.VL, T.Color, T.Texture, true);
}

// Whether two tile lists are the same: the same textures and materials in
// the same order, placed within a hundredth of a unit.
inline bool SameTiles(const TArray<FCanvasTile>& A, const TArray<FCanvasTile>& B)
{
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (A[I].Texture != B[I].Texture || A[I].Material != B[I].Material ||
            std::abs(A[I].X - B[I].X) > 1e-2f || std::abs(A[I].Y - B[I].Y) > 1e-2f ||
            std::abs(A[I].W - B[I].W) > 1e-2f || std::abs(A[I].H - B[I].H) > 1e-2f)
            return false;
    return true;
}

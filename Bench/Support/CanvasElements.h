// The elements a draw pass left on a canvas (tiles, triangles and lines),
// read back so that a benchmark's baseline can issue the same elements one
// call each.
#pragma once

#include "Platform/Render/Canvas.h"

// One element of a pass: a tile (4 vertices), a triangle or a line.
struct FCanvasElement
{
    EPrimitiveType Type;
    FSimpleElementVertex V[4];
    int32 Count;
    const FTexture* Texture = nullptr;
};

// Every element of the canvas's pending batches, in order.
inline TArray<FCanvasElement> PendingCanvasElements(const FCanvas& Canvas)
{
    TArray<FCanvasElement> Out;
    for (const FCanvas::FBatch& B : Canvas.GetPendingBatches())
    {
        const TArray<uint32>& I = B.Indices;
        if (B.Type == PT_LineList)
        {
            for (size_t K = 0; K + 1 < I.size(); K += 2)
                Out.push_back({PT_LineList, {B.Vertices[I[K]], B.Vertices[I[K + 1]]}, 2});
            continue;
        }
        for (size_t K = 0; K + 2 < I.size();)
        {
            const uint32 Base = I[K];
            if (K + 5 < I.size() && I[K + 1] == Base + 1 && I[K + 2] == Base + 2 && I[K + 4] == Base + 3)
            {
                Out.push_back({PT_TriangleList,
                               {B.Vertices[Base], B.Vertices[Base + 1], B.Vertices[Base + 2], B.Vertices[Base + 3]},
                               4, B.Texture});
                K += 6;
            }
            else
            {
                Out.push_back(
                    {PT_TriangleList, {B.Vertices[I[K]], B.Vertices[I[K + 1]], B.Vertices[I[K + 2]]}, 3, B.Texture});
                K += 3;
            }
        }
    }
    return Out;
}

// The baseline: the same elements, one call each, with their textures.
inline void DrawCanvasElements(FCanvas& Canvas, const TArray<FCanvasElement>& Elements)
{
    for (const FCanvasElement& E : Elements)
    {
        const auto P = [&E](int32 I) { return FVector2D(E.V[I].Position.X, E.V[I].Position.Y); };
        const auto T = [&E](int32 I) { return E.V[I].TextureCoordinate; };
        if (E.Count == 2)
            Canvas.DrawLine(P(0), P(1), E.V[0].Color);
        else if (E.Count == 3)
            Canvas.DrawTriangle(P(0), T(0), P(1), T(1), P(2), T(2), E.V[0].Color, E.Texture);
        else
            Canvas.DrawTile(E.V[0].Position.X, E.V[0].Position.Y, E.V[3].Position.X - E.V[0].Position.X,
                            E.V[3].Position.Y - E.V[0].Position.Y, T(0).X, T(0).Y, T(3).X - T(0).X,
                            T(3).Y - T(0).Y, E.V[0].Color, E.Texture);
    }
}

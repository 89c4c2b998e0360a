// The untextured elements a draw pass left on a canvas, read back by their
// indices (tiles, triangles and lines), so that a test can find them by
// pixel and a benchmark's baseline can issue the very same elements again.
#pragma once

#include "Platform/Render/Canvas.h"

#include <vector>

struct FCanvasElement
{
    enum EKind
    {
        Tile,
        Triangle,
        Line
    } Kind;
    // A tile's top-left and bottom-right, a triangle's corners, a line's ends.
    FVector2D P[3];
    FLinearColor Color;
};

inline std::vector<FCanvasElement> PendingCanvasElements(const FCanvas& Canvas)
{
    std::vector<FCanvasElement> Out;
    for (const FCanvas::FBatch& B : Canvas.GetPendingBatches())
    {
        if (B.Texture || B.Material)
            continue;
        const TArray<uint32>& I = B.Indices;
        const auto P = [&B](uint32 K) { return FVector2D(B.Vertices[K].Position.X, B.Vertices[K].Position.Y); };
        if (B.Type == PT_LineList)
        {
            for (size_t K = 0; K + 1 < I.size(); K += 2)
                Out.push_back({FCanvasElement::Line, {P(I[K]), P(I[K + 1]), {}}, B.Vertices[I[K]].Color});
            continue;
        }
        if (B.Type != PT_TriangleList)
            continue;
        for (size_t K = 0; K + 2 < I.size();)
        {
            const uint32 Base = I[K];
            // A tile is four vertices under the indices 0 1 2 1 3 2.
            if (K + 5 < I.size() && I[K + 1] == Base + 1 && I[K + 2] == Base + 2 && I[K + 3] == Base + 1 &&
                I[K + 4] == Base + 3 && I[K + 5] == Base + 2)
            {
                Out.push_back({FCanvasElement::Tile, {P(Base), P(Base + 3), {}}, B.Vertices[Base].Color});
                K += 6;
                continue;
            }
            Out.push_back({FCanvasElement::Triangle, {P(I[K]), P(I[K + 1]), P(I[K + 2])}, B.Vertices[I[K]].Color});
            K += 3;
        }
    }
    return Out;
}

// The baseline: the same elements, one canvas call each.
inline void DrawCanvasElements(FCanvas& Canvas, const std::vector<FCanvasElement>& Elements)
{
    const FVector2D Zero(0.0f, 0.0f);
    for (const FCanvasElement& E : Elements)
        switch (E.Kind)
        {
            case FCanvasElement::Tile:
                Canvas.DrawTile(E.P[0].X, E.P[0].Y, E.P[1].X - E.P[0].X, E.P[1].Y - E.P[0].Y, 0.0f, 0.0f, 1.0f,
                                1.0f, E.Color);
                break;
            case FCanvasElement::Triangle: Canvas.DrawTriangle(E.P[0], Zero, E.P[1], Zero, E.P[2], Zero, E.Color); break;
            case FCanvasElement::Line: Canvas.DrawLine(E.P[0], E.P[1], E.Color); break;
        }
}

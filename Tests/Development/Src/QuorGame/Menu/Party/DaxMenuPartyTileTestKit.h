// The quads a canvas holds, read back as tiles: place, size, colour,
// texture or material and the first texel. The party panels' kits compare
// what a panel drew with these.
#pragma once

#include "Platform/Engine/Canvas.h"

#include <algorithm>
#include <vector>

namespace PartyTiles
{
struct FTile
{
    float X = 0, Y = 0, W = 0, H = 0;
    FLinearColor Colour;
    const FTexture* Texture = nullptr;
    const FMaterialRenderProxy* Material = nullptr;
    float U = 0, V = 0;
};

// Every four vertices of the canvas's pending batches as one tile.
inline std::vector<FTile> TilesOf(const FCanvas& Canvas)
{
    std::vector<FTile> Out;
    for (const FCanvas::FBatch& Batch : Canvas.GetPendingBatches())
        for (size_t I = 0; I + 3 < Batch.Vertices.size(); I += 4)
        {
            FTile T;
            float MaxX = -1e9f, MaxY = -1e9f;
            T.X = T.Y = T.U = T.V = 1e9f;
            for (size_t J = I; J < I + 4; ++J)
            {
                const FSimpleElementVertex& Vertex = Batch.Vertices[J];
                T.X = std::min(T.X, Vertex.Position.X);
                T.Y = std::min(T.Y, Vertex.Position.Y);
                MaxX = std::max(MaxX, Vertex.Position.X);
                MaxY = std::max(MaxY, Vertex.Position.Y);
                T.U = std::min(T.U, Vertex.TextureCoordinate.X);
                T.V = std::min(T.V, Vertex.TextureCoordinate.Y);
            }
            T.W = MaxX - T.X;
            T.H = MaxY - T.Y;
            T.Colour = Batch.Vertices[I].Color;
            T.Texture = Batch.Texture;
            T.Material = Batch.Material;
            Out.push_back(T);
        }
    return Out;
}
} // namespace PartyTiles

// What the sprite set time line and texture preview tests share: a set of
// sprites with UV keys, a selection as the sprite set editor keeps it, and
// the elements a draw left on a recording canvas.
#pragma once

#include "Bench/Support/CanvasElements.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// An untextured element as the tests look for it: a tile's top-left and
// bottom-right, a triangle's corners, a line's ends, and its colour.
struct FDrawnElement
{
    enum EKind
    {
        Tile,
        Triangle,
        Line
    } Kind;
    FVector2D P[3];
    FLinearColor Color;
};

inline FColor ToColour(const FLinearColor& L)
{
    return FColor(uint8(std::lround(L.R * 255)), uint8(std::lround(L.G * 255)), uint8(std::lround(L.B * 255)),
                  uint8(std::lround(L.A * 255)));
}

// The untextured elements of the canvas's pending batches, in order.
inline std::vector<FDrawnElement> DrawnElements(const FCanvas& Canvas)
{
    std::vector<FDrawnElement> Out;
    for (const FCanvasElement& E : PendingCanvasElements(Canvas))
    {
        if (E.Texture)
            continue;
        const auto P = [&E](int32 I) { return FVector2D(E.V[I].Position.X, E.V[I].Position.Y); };
        if (E.Count == 2)
            Out.push_back({FDrawnElement::Line, {P(0), P(1), {}}, E.V[0].Color});
        else if (E.Count == 3)
            Out.push_back({FDrawnElement::Triangle, {P(0), P(1), P(2)}, E.V[0].Color});
        else
            Out.push_back({FDrawnElement::Tile, {P(0), P(3), {}}, E.V[0].Color});
    }
    return Out;
}

inline bool HasTile(const std::vector<FDrawnElement>& Elements, float X, float Y, float W, float H, FColor Colour)
{
    for (const FDrawnElement& E : Elements)
        if (E.Kind == FDrawnElement::Tile && E.P[0].X == X && E.P[0].Y == Y && E.P[1].X - E.P[0].X == W &&
            E.P[1].Y - E.P[0].Y == H && ToColour(E.Color) == Colour)
            return true;
    return false;
}

inline bool HasLine(const std::vector<FDrawnElement>& Elements, float X0, float Y0, float X1, float Y1, FColor Colour)
{
    for (const FDrawnElement& E : Elements)
        if (E.Kind == FDrawnElement::Line && E.P[0].X == X0 && E.P[0].Y == Y0 && E.P[1].X == X1 &&
            E.P[1].Y == Y1 && ToColour(E.Color) == Colour)
            return true;
    return false;
}

inline bool HasTriangle(const std::vector<FDrawnElement>& Elements, FVector2D A, FVector2D B, FVector2D C,
                        FColor Colour)
{
    for (const FDrawnElement& E : Elements)
        if (E.Kind == FDrawnElement::Triangle && E.P[0].X == A.X && E.P[0].Y == A.Y && E.P[1].X == B.X &&
            E.P[1].Y == B.Y && E.P[2].X == C.X && E.P[2].Y == C.Y && ToColour(E.Color) == Colour)
            return true;
    return false;
}

class FSpriteSetViewsTest : public FVFXTest
{
protected:
    // A set of Length seconds with one sprite per (start, end) range.
    UVFXSpriteSet* MakeSet(float Length, std::initializer_list<std::pair<float, float>> Ranges)
    {
        Set = Keep(Make<UVFXSpriteSet>());
        Set->Length = Length;
        Set->LengthFrames = FVFXUtility::SecondsToFrames(Length);
        for (const auto& [Start, End] : Ranges)
        {
            auto* Sprite = Make<UVFXSpriteInfo>(Set);
            Sprite->StartTime = Start;
            Sprite->EndTime = End;
            Sprite->StartFrame = FVFXUtility::SecondsToFrames(Start);
            Sprite->EndFrame = FVFXUtility::SecondsToFrames(End);
            Set->Layers.push_back(Sprite);
        }
        return Set;
    }
    // A key at Frame with the rectangle (U1, V1) - (U2, V2).
    static void AddKey(UVFXSpriteInfo* Sprite, int32 Frame, float U1 = 0.0f, float V1 = 0.0f, float U2 = 1.0f,
                       float V2 = 1.0f)
    {
        FVFXUVKey Key;
        Key.Frame = Frame;
        Key.Time = FVFXUtility::FramesToSeconds(float(Frame));
        Key.U0 = U1;
        Key.V0 = V1;
        Key.U1 = U2;
        Key.V1 = V2;
        Sprite->UVKeys.push_back(Key);
    }
    UVFXSpriteInfo* Sprite(int32 I) const { return Set->Layers[size_t(I)]; }

    UVFXSpriteSet* Set = nullptr;
};

// The sprite set editor as far as the preview goes.
class FTestSpriteSetPreview : public FVFXSpriteSetPreviewClient
{
public:
    UVFXSpriteSet* GetSpriteSet() const override { return Set; }
    float GetTimeLineTime() const override { return Time; }
    UMaterialInterface* GetBrowserMaterial() const override { return BrowserMaterial; }

    UVFXSpriteSet* Set = nullptr;
    float Time = 0.0f;
    UMaterialInterface* BrowserMaterial = nullptr;
};

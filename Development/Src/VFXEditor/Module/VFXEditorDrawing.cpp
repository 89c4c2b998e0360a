/*
 * Wraps canvas calls and does the arithmetic behind time rulers, grids and loops. GetTimeGridStep
 * gives a step for a zoom level, GetTimeTicks turns a step into the times to mark, and the flat
 * shape helpers draw them. Nothing is kept between calls; ApplySpriteSetLoop alone edits particle
 * modules.
 */
#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Render/Canvas.h"

#include <cmath>

void PushCanvasTranslation(FCanvas* Canvas, float X, float Y)
{
    // A null canvas is skipped here and in PopCanvasTransform, so the pair stays balanced; the
    // flat shape helpers have no such test and need a real canvas.
    if (Canvas)
        Canvas->PushRelativeTransform(FTranslationMatrix(FVector(X, Y, 0.0f)));
}

void PopCanvasTransform(FCanvas* Canvas)
{
    if (Canvas)
        Canvas->PopTransform();
}

FLinearColor EditorRgb(uint8 R, uint8 G, uint8 B, uint8 A)
{
    return FLinearColor(FColor(R, G, B, A));
}

void DrawFlatTile(FCanvas* Canvas, float X, float Y, float W, float H, const FLinearColor& Colour)
{
    Canvas->DrawTile(X, Y, W, H, 0.0f, 0.0f, 1.0f, 1.0f, Colour);
}

void DrawFlatLine(FCanvas* Canvas, float X0, float Y0, float X1, float Y1, const FLinearColor& Colour)
{
    Canvas->DrawLine(FVector2D(X0, Y0), FVector2D(X1, Y1), Colour);
}

void DrawFlatTriangle(FCanvas* Canvas, FVector2D A, FVector2D B, FVector2D C, const FLinearColor& Colour)
{
    const FVector2D Zero(0.0f, 0.0f);
    Canvas->DrawTriangle(A, Zero, B, Zero, C, Zero, Colour);
}

TArray<float> GetTimeTicks(float Start, float End, float Step)
{
    TArray<float> Ticks;
    if (!(Step > 0.0f))
        return Ticks;
    // Each time is N * Step, not a running sum, so rounding errors do not build up. Start 0.25
    // with step 0.1 begins at floor(2.5) = 2 and gives 0.2, 0.3 and so on.
    for (float N = std::floor(Start / Step);; N += 1.0f)
    {
        const float T = N * Step;
        if (!(T < End))
            break;
        Ticks.push_back(T);
    }
    return Ticks;
}

const UFont* FVFXTimeLineText::GetFont() const
{
    // Can still be null when there is no engine; DrawText then draws nothing and TextHeight
    // returns 0.
    return Font ? Font : GEngine ? GEngine->SmallFont : nullptr;
}

void FVFXTimeLineText::DrawText(FCanvas* Canvas, float X, float Y, const FString& Text, const FLinearColor& Color) const
{
    if (const UFont* F = GetFont())
        DrawCanvasString(Canvas, X, Y, Text, F, Color);
}

float FVFXTimeLineText::TextHeight(const FString& Text) const
{
    float W = 0.0f, H = 0.0f;
    if (const UFont* F = GetFont())
        MeasureCanvasString(Text, F, 1.0f, 1.0f, W, H);
    return H;
}

float GetTimeGridStep(int32 Level, uint8 bFrames, float Scale)
{
    if (Level % 2 != 0)
    {
        // Level 3 at scale 1 gives 100, or 3.33 with bFrames. Even levels take half a decade:
        // level 2 gives 100 * 0.5 = 50.
        const float Step = Scale * std::pow(10.0f, float((Level - 1) / 2 + 1));
        return bFrames ? Step * 0.033333335f : Step;
    }
    const float Decade = Scale * std::pow(10.0f, float(Level / 2 + 1));
    return bFrames ? Decade * 0.016666668f : Decade * 0.5f;
}

void ApplySpriteSetLoop(UParticleSystem* PreviewSystem, const UVFXSpriteSet* SpriteSet)
{
    if (!PreviewSystem || !SpriteSet)
        return;
    const FVFXLoopWindow* Chosen = nullptr;
    float BestEnd = 0.0f;
    const FVFXLoopWindow& SetLoop = SpriteSet->LoopWindow;
    if (SetLoop.LoopCount != 1 && SetLoop.EndTime > SetLoop.StartTime)
    {
        Chosen = &SetLoop;
        BestEnd = SetLoop.EndTime;
    }
    for (const UVFXSpriteInfo* Layer : SpriteSet->Layers)
    {
        if (!Layer || Layer->LoopWindow.LoopCount == 1)
            continue;
        const FVFXLoopWindow& Loop = Layer->LoopWindow;
        // The comparison is strict, so on equal ends the set wins over a layer and an earlier
        // layer over a later one.
        if (Loop.EndTime > BestEnd && Loop.EndTime > Loop.StartTime)
        {
            Chosen = &Loop;
            BestEnd = Loop.EndTime;
        }
    }
    // With no loop chosen the zeros are still written, which clears values left by an earlier
    // call.
    const int32 StartFrame = Chosen ? Chosen->StartFrame : 0;
    const int32 EndFrame = Chosen ? Chosen->EndFrame : 0;
    const int32 LoopCount = Chosen ? Chosen->LoopCount : 0;
    for (UParticleEmitter* Emitter : PreviewSystem->Emitters)
    {
        if (!Emitter || Emitter->LODLevels.empty() || !Emitter->LODLevels[0])
            continue;
        for (UParticleModule* Module : Emitter->LODLevels[0]->Modules)
        {
            if (UVFXParticleModuleLifeLoop* LifeLoop = Cast<UVFXParticleModuleLifeLoop>(Module))
            {
                LifeLoop->LoopStartFrame = StartFrame;
                LifeLoop->LoopEndFrame = EndFrame;
                LifeLoop->LoopCount = LoopCount;
            }
        }
    }
}

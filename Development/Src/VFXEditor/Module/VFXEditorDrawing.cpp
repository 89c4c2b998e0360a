#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Render/Canvas.h"

#include <cmath>

void PushCanvasTranslation(FCanvas* Canvas, float X, float Y)
{
    if (Canvas)
        Canvas->PushRelativeTransform(FTranslationMatrix(FVector(X, Y, 0.0f)));
}

void PopCanvasTransform(FCanvas* Canvas)
{
    if (Canvas)
        Canvas->PopTransform();
}

float GetTimeGridStep(int32 Level, uint8 bFrames, float Scale)
{
    if (Level % 2 != 0)
    {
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
        if (Loop.EndTime > BestEnd && Loop.EndTime > Loop.StartTime)
        {
            Chosen = &Loop;
            BestEnd = Loop.EndTime;
        }
    }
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

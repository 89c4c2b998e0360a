// What the effect benchmarks share: the engine and effect classes and the
// effect utility made once, a 1280 x 720 view looking down +X, and a
// drawing interface that counts the vertices handed to it.
#pragma once

#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/SceneView.h"

inline void InitVFXBench()
{
    static const bool bReady = []
    {
        appRegisterEngineClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
        return true;
    }();
    (void)bReady;
}

// One view from Origin along +X (world Y right, Z up).
struct FVFXBenchView
{
    explicit FVFXBenchView(const FVector& Origin = FVector())
    {
        Family.TargetSizeX = 1280, Family.TargetSizeY = 720;
        const FMatrix Axes(FVector(0, 0, 1), FVector(1, 0, 0), FVector(0, 1, 0), FVector());
        Family.Views.emplace_back(&Family, 0.0f, 0.0f, 1280.0f, 720.0f, FTranslationMatrix(-Origin) * Axes,
                                  MakePerspectiveProjection(PI / 4.0f, 16.0f / 9.0f, 10.0f));
    }
    const FSceneView* Get() const { return &Family.Views[0]; }
    FSceneViewFamily Family;
};

class FVFXCountingPDI : public FPrimitiveDrawInterface
{
public:
    FVFXCountingPDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement& Mesh) override { Vertices += Mesh.NumDynamicVertices; }
    void DrawLine(const FVector&, const FVector&, const FLinearColor&, uint8) override {}
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    uint64 Vertices = 0;
};

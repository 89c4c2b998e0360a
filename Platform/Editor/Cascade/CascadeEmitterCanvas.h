// The particle editor's emitter canvas: one column per emitter (its header,
// then the required module, the type-data module and the modules of the
// current LOD level), each block a hit proxy. A click selects; a right click
// opens the editor's menu of what lies under the mouse.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"

class FCascadeEditor;
class UParticleEmitter;
class UParticleModule;

struct HCascadeEmitterProxy : HHitProxy
{
    explicit HCascadeEmitterProxy(UParticleEmitter* InEmitter) : Emitter(InEmitter) {}
    UParticleEmitter* Emitter;
};

struct HCascadeModuleProxy : HHitProxy
{
    HCascadeModuleProxy(UParticleEmitter* InEmitter, UParticleModule* InModule)
        : Emitter(InEmitter), Module(InModule)
    {
    }
    UParticleEmitter* Emitter;
    UParticleModule* Module;
};

class FCascadeEmitterCanvasClient : public FEditorLevelViewportClient
{
public:
    static constexpr int32 EmitterWidth = 180;
    static constexpr int32 EmitterHeadHeight = 60;
    static constexpr int32 ModuleHeight = 40;

    explicit FCascadeEmitterCanvasClient(FCascadeEditor* InCascade);

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;

    // What a click at (X, Y) of the last frame hits: the emitter alone, or
    // the emitter and a module; both null over the empty canvas.
    void HitTest(int32 X, int32 Y, UParticleEmitter*& OutEmitter, UParticleModule*& OutModule) const;
    // A click of the left (or right) button at (X, Y): selects what lies
    // there; the right button then shows that thing's menu.
    void Click(int32 X, int32 Y, bool bRightButton);

    FCascadeEditor* Cascade = nullptr;
    // Horizontal scroll of the columns (pixels).
    int32 Origin2DX = 0;
};

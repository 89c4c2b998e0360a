// The effect system's hook object: one CVFXManager from engine
// pre-initialisation to the very end of engine exit.
#pragma once

#include "Platform/Core/CoreTypes.h"

// What the engine's particle, lighting and material code calls on the
// effect system. Only the operations start-up needs are declared so far.
class CVFXAbstractClass
{
public:
    virtual ~CVFXAbstractClass() = default;
    // Creates the effect canvas scene; once, at the end of engine initialisation.
    virtual void CreateCanvasScene() = 0;
};

class CVFXManager : public CVFXAbstractClass
{
public:
    explicit CVFXManager(bool bInEditor) : bEditor(bInEditor) {}

    void CreateCanvasScene() override { bCanvasSceneCreated = true; }
    bool HasCanvasScene() const { return bCanvasSceneCreated; }
    bool IsEditorMode() const { return bEditor; }

    // Render options taken from the engine settings.
    void SetEffectLevel(int32 Level) { EffectLevel = Level; }
    int32 GetEffectLevel() const { return EffectLevel; }
    // The battle setting drives both battle effect-light flags.
    void SetBattleEffectLight(bool bOn) { bBattleEffectLight = bBattleEffectLightSub = bOn; }
    bool GetBattleEffectLight() const { return bBattleEffectLight; }
    bool GetBattleEffectLightSub() const { return bBattleEffectLightSub; }
    void SetFieldEffectLight(bool bOn) { bFieldEffectLight = bOn; }
    bool GetFieldEffectLight() const { return bFieldEffectLight; }

private:
    bool bEditor = false;
    bool bCanvasSceneCreated = false;
    int32 EffectLevel = 2;
    bool bBattleEffectLight = true;
    bool bBattleEffectLightSub = true;
    bool bFieldEffectLight = true;
};

// Creates the one manager (a second call keeps the first).
void CreateVFXManager(bool bEditor);
// The one manager, or nullptr before creation and after destruction.
CVFXManager* GetVFXManager();
// Deletes the manager and clears the reference; safe when there is none.
void DestroyVFXManager();

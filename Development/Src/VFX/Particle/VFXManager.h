// The effect system's hook object: one CVFXManager from engine
// pre-initialisation to the very end of engine exit. It owns the effect
// utility (and its random stream) for that time.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

class CVFXManager : public CVFXAbstractClass
{
public:
    explicit CVFXManager(bool bInEditor);
    ~CVFXManager() override;

    void CreateCanvasScene() override { bCanvasSceneCreated = true; }
    bool HasCanvasScene() const { return bCanvasSceneCreated; }
    bool IsEditorMode() const { return bEditor; }

    // The battle setting drives both battle effect-light flags.
    void SetBattleEffectLight(bool bOn) { bBattleEffectLight = bBattleEffectLightSub = bOn; }
    bool GetBattleEffectLight() const { return bBattleEffectLight; }
    bool GetBattleEffectLightSub() const { return bBattleEffectLightSub; }
    void SetFieldEffectLight(bool bOn) { bFieldEffectLight = bOn; }
    bool GetFieldEffectLight() const { return bFieldEffectLight; }

private:
    bool bEditor = false;
    bool bCanvasSceneCreated = false;
    bool bBattleEffectLight = true;
    bool bBattleEffectLightSub = true;
    bool bFieldEffectLight = true;
};

// Creates the one manager (a second call keeps the first) and the effect
// package's class objects.
void CreateVFXManager(bool bEditor);
// The one manager, or nullptr before creation and after destruction.
CVFXManager* GetVFXManager();
// Deletes the manager and clears the reference; safe when there is none.
void DestroyVFXManager();

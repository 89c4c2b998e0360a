// The game's particle editor: the engine's editor working with the game's
// particle classes (the emitter and module operations are VFXEditor/CascadeOps'),
// its tool bar, preview statistics and menus.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Cascade/VFXCascadePreviewViewportClient.h"
#include "Platform/Editor/Wx/Cascade/WxCascade.h"

class FCurveCascadeEditorOwner;
class WxCurveCascadeEditor;
class WxVFXCascadeOutliner;

class WxVFXCascadeToolBar : public WxCascadeToolBar
{
public:
    // The game's 50 tool bar items; wx parent Parent (the frame when null).
    WxVFXCascadeToolBar(WxCascade* InCascade, wxWindowID Id, wxWindow* Parent = nullptr);
};

class WxVFXCascade : public WxCascade
{
public:
    WxVFXCascade(wxWindow* Parent, wxWindowID Id, UParticleSystem* InPartSys);
    ~WxVFXCascade() override;

    // The eight operations, in the base's order.
    void RenameEmitter() override;
    void NewEmitter(int32 ClassIndex) override;
    void CreateNewModule(int32 ModuleClassIndex) override;
    void SetSelection(UParticleEmitter* Emitter, UParticleModule* Module) override;
    void DeleteSelectedEmitter() override;
    void DeleteSelectedModule() override;
    void SelectCurvesOfSelection() override;
    bool DuplicateEmitter(UParticleEmitter* SourceEmitter, UParticleSystem* DestSystem, bool bShare) override;

    bool CopyModule(UParticleModule* Module);
    void PasteEmitter(UParticleEmitter* Emitter, UParticleSystem* System);
    void PasteModule(UParticleModule* Module, UParticleEmitter* Emitter);
    // Refills the current curve tab with the curves of Emitter (null: the system's).
    void RebuildCurveTab(UParticleEmitter* Emitter);

    // The notify hook's before/after change.
    void NotifyPreChange(void* Src, FProperty* PropertyAboutToChange) override;
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;
    // The base tick measured for the preview's statistics.
    void Tick(float DeltaSeconds) override;

    std::unique_ptr<FEditorMenu> MakeEmitterMenu() override;
    std::unique_ptr<FEditorMenu> MakeBackgroundMenu() override;

    FVFXCascadePreviewViewportClient* GetVFXPreviewClient() const;

    WxVFXCascadeOutliner* Outliner = nullptr;
    int32 bLoopReleased = 0;
    // The particle curve pane in place of the base's curve editor, and what it reads of this frame.
    WxCurveCascadeEditor* CascadeCurveEd = nullptr;
    std::unique_ptr<FCurveCascadeEditorOwner> CurveOwner;
};

// The game's preview client and canvas menus in every particle editor
// window (the engine's where these are not installed).
void InstallVFXCascadeWindowHooks();

// The Vorl timeline editor frame: an MDI parent over the stage viewport and
// the scene property window, with the time-line editor and the battle test
// panel as its floating windows. It stages up to ten battle characters from
// the battle test record, plays the timeline on a preview component of its
// own and drives it once per drawn frame. At most one frame exists
// (GVorlEditor); while it lives the editor is in the Vorl editor mode.
//
// GVorlEditorHold (the timeline manager's hold on its battle-host step) is
// declared in VFXVorlManager.h: set when the frame opens and when a test
// battle has ended, cleared by the battle test run and when the frame goes.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Vorl/VFXBattleTest.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorClasses.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/NotifyHook.h"
#include "Platform/Editor/PropertyEdit.h"
#include "Platform/Editor/Transactor.h"

#include <wx/mdi.h>
#include <wx/menu.h>

#include <memory>

class AActor;
class FCanvas;
class FEditorLevelViewportClient;
class FPhysicsScene;
class FPrimitiveDrawInterface;
class FSceneView;
class FViewport;
class UActorComponent;
class UClass;
class UDistributionFloat;
class UVFXVorl;
class UVFXVorlComponent;
class WxVFXVorlBattleTest;
class WxVFXVorlEditorViewportWindow;
class WxVFXVorlScenePropertyWindow;
class WxVFXVorlTimeLineEditor;

// The frame's two menus, "ファイル" and "バトル", both empty.
class WxVFXVorlEditorMenuBar : public wxMenuBar
{
public:
    WxVFXVorlEditorMenuBar();
};

class WxVFXVorlEditor : public wxMDIParentFrame, public FNotifyHook
{
public:
    // Parent the editor's main frame; the caller shows the frame.
    WxVFXVorlEditor(wxWindow* Parent, wxWindowID Id, UVFXVorl* InVorl);
    ~WxVFXVorlEditor() override;

    // Made, stored and shown on first use; later calls answer the stored window.
    WxVFXVorlTimeLineEditor* GetTimeLineEditor();
    WxVFXVorlBattleTest* GetBattleTest();
    WxVFXVorlEditorViewportWindow* GetViewportWindow();
    WxVFXVorlScenePropertyWindow* ShowScenePropertyWindow();

    // The battle test record the preview reads (the panel's).
    FVorlBattleTestRecord& GetTestRecord();

    // Preview playback and staging.
    void StartPreview();
    // Nothing while there is no preview component (a test battle runs).
    void RestartPreview();
    void StopPreview();
    void EndPreviewLoop();
    // Time in seconds; with bRebuild the preview restarts and steps 1/30 s
    // at a time up to Time, else every track instance is set to Time.
    void SeekPreview(float Time, bool bRebuild);
    // Spawns the record's characters into the battle host's slots 0-4 and
    // 40-44 (and destroys the unused ones); two settling frames follow.
    void StageBattleUnits();
    void PlaceBattleUnits();
    void PlaceBattleUnit(AActor* Actor, const FMatrix& Placement);
    void FillPlayParam(FVorlPlayParam& Request);
    void UpdatePreviewPose(float DeltaSeconds);
    void TickPreview(float DeltaSeconds);
    void OnPreviewHookUpdate(float DeltaSeconds);
    void RenderPreview(const FSceneView* View, FPrimitiveDrawInterface* PDI);
    void DrawPreviewHUD(FEditorLevelViewportClient* Client, FViewport* Viewport, const FSceneView* View,
                        FCanvas* Canvas);

    // Every non-abstract track class, collected once per run (GVorlTrackClasses).
    static void CollectTrackClasses();
    // The first actor factory of FactoryClass (or a subclass); null when none.
    static UObject* FindActorFactory(UClass* FactoryClass);

    void OnClose(wxCloseEvent& Event);

    // Property windows on the scene options and the timeline's objects.
    void NotifyPreChange(void* Src, FProperty* PropertyAboutToChange) override;
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;

    WxVFXVorlEditorMenuBar* MenuBar = nullptr;
    UVFXVorl* Vorl = nullptr;
    UVFXVorlComponent* PreviewComponent = nullptr;
    WxVFXVorlBattleTest* BattleTest = nullptr;
    WxVFXVorlEditorViewportWindow* ViewportWindow = nullptr; // cleared by the window
    WxVFXVorlTimeLineEditor* TimeLineEditor = nullptr;
    WxVFXVorlScenePropertyWindow* ScenePropertyWindow = nullptr; // cleared by the window
    int32 bAlive = 0;
    UVFXVorlOptions* Options = nullptr;
    TArray<UActorComponent*> AttachedComponents;
    TArray<AActor*> StageActors;
    AActor* BackgroundActor = nullptr;
    int32 SettleFrames = 0;
    float SeekTime = 0.0f;
    UDistributionFloat* EditedDistribution = nullptr;
    float RestartDelay = 0.0f;

private:
    void BuildBackground();
    // Detached, unlisted and let go (the collector may take it).
    void ReleasePreviewComponent(UVFXVorlComponent* Component);
    // The editor tick: the preview update when no draw hook runs it, then
    // the realtime redraw.
    void OnEditorTick(float DeltaSeconds);
    int32 EditorTickHandle = 0;
    wxDECLARE_EVENT_TABLE();
};

// The open frame; null when none.
extern WxVFXVorlEditor* GVorlEditor;
// Whether the current viewport draw mode runs OnPreviewHookUpdate every
// frame (through the timeline manager's draw-hook link); without one the
// frame's editor tick runs it.
extern bool GVorlPreviewHook;
// The stage's own rigid-body scene (gravity 0 until the first step).
extern FPhysicsScene* GVorlPreviewPhysicsScene;
// The frame's level viewport client, for the timeline's camera tracks.
extern FEditorLevelViewportClient* GVorlEditorViewportClient;
// Every non-abstract timeline track class.
extern TArray<UClass*> GVorlTrackClasses;
// The director's two camera states shown as "CT1" and "CT2" (the elapsed
// preview time and the hit times are VorlEditorHitTimes()).
extern int32 GVorlCameraState1;
extern int32 GVorlCameraState2;

// Opens the Vorl editor from the browser (the window layer's part of the
// browser type): installs the open and bring-to-front hooks.
void InstallVorlEditorWindowHooks();

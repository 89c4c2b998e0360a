// The particle editor without its windows: the edited system, the preview
// component, the selection, the current LOD level, the editor options, the
// open transaction and the class lists of the menus. WxCascade (the wx
// frame) derives from it and supplies the redraws and the dialogs; tests
// drive it directly.
#pragma once

#include <memory>

#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/NotifyHook.h"
#include "Platform/Engine/ParticleEmitter.h"

class FCascadePreviewViewportClient;
class UParticleSystemComponent;

// The particle editor's command ids (menus, canvas menus and tool bar).
enum ECascadeCommand : int32
{
    IDM_CASCADE_RENAME_EMITTER = 12358,
    IDM_CASCADE_NEW_EMITTER_START = 12359, // + position in the emitter class list
    IDM_CASCADE_NEW_EMITTER_END = 12369,
    IDM_CASCADE_SELECT_PARTICLESYSTEM = 12370,
    IDM_CASCADE_NEW_EMITTER_LEFT = 12371,
    IDM_CASCADE_NEW_EMITTER_RIGHT = 12372,
    IDM_CASCADE_NEW_MODULE_START = 12373, // + position in the module class list
    IDM_CASCADE_NEW_MODULE_END = 12523,
    IDM_CASCADE_DUPLICATE_MODULE = 12524,
    IDM_CASCADE_REFRESH_MODULE = 12525,
    IDM_CASCADE_SYNC_MATERIAL = 12526,
    IDM_CASCADE_DELETE_MODULE = 12527,
    IDM_CASCADE_ENABLE_MODULE = 12528,
    IDM_CASCADE_RESET_MODULE = 12529,
    IDM_CASCADE_DUPLICATE_EMITTER = 12530,
    IDM_CASCADE_DUPLICATE_SHARE_EMITTER = 12531,
    IDM_CASCADE_DELETE_EMITTER = 12532,
    IDM_CASCADE_EXPORT_EMITTER = 12533,
    IDM_CASCADE_UBER_RAIN = 12535,
    IDM_CASCADE_SAVE_CAM = 12543,
    IDM_CASCADE_RESET_SYSTEM = 12545,
    IDM_CASCADE_RESET_IN_LEVEL = 12546,
    IDM_CASCADE_ORBIT_MODE = 12547,
    IDM_CASCADE_WIREFRAME = 12548,
    IDM_CASCADE_BOUNDS = 12549,
    IDM_CASCADE_POSTPROCESS = 12550,
    IDM_CASCADE_TOGGLE_GRID = 12551,
    IDM_CASCADE_PLAY = 12552,
    IDM_CASCADE_PAUSE = 12553,
    IDM_CASCADE_SPEED_1 = 12554,
    IDM_CASCADE_SPEED_10 = 12555,
    IDM_CASCADE_SPEED_25 = 12556,
    IDM_CASCADE_SPEED_50 = 12557,
    IDM_CASCADE_SPEED_100 = 12558,
    IDM_CASCADE_LOOP_SYSTEM = 12559,
    IDM_CASCADE_REALTIME = 12560,
    IDM_CASCADE_BACKGROUND_COLOR = 12571,
    IDM_CASCADE_WIRE_SPHERE = 12572,
    IDM_CASCADE_PERF_CHECK = 12573,
    IDM_CASCADE_UNDO = 12574,
    IDM_CASCADE_REDO = 12575,
    IDM_CASCADE_LOD_SLIDER = 12576,
    IDM_CASCADE_LOD_TEXT = 12577,
    IDM_CASCADE_LOD_COMBO = 12578,
    IDM_CASCADE_LOD_LOW = 12579,
    IDM_CASCADE_LOD_LOWER = 12580,
    IDM_CASCADE_LOD_ADD = 12581,
    IDM_CASCADE_LOD_HIGHER = 12582,
    IDM_CASCADE_LOD_HIGH = 12583,
    IDM_CASCADE_LOD_DELETE = 12584,
    IDM_CASCADE_LOD_REGENERATE = 12585,
    IDM_CASCADE_LOD_REGENERATE_DUPLICATE = 12586,
    IDM_CASCADE_EMITTER_SUBMENU = 12591,
    IDM_CASCADE_TYPEDATA_SUBMENU = 12594,
    IDM_CASCADE_MODULE_SUBMENU_START = 12595, // + category submenu number
};

// The particle editor's options (editor user settings).
class UCascadeOptions : public UObject
{
    DECLARE_CLASS(UCascadeOptions, UObject, CLASS_None, UnrealEd)
public:
    static void StaticRegisterProperties(UClass*);
    static const TCHAR* StaticConfigName() { return TEXT("EditorUserSettings"); }

    // Bit 1 (2): the emitter menu's sections as submenus; bit 2 (4): the
    // space bar restarts the preview; bit 3 (8): the preview grid is on.
    int32 Flags = 0;
    FColor BackgroundColor{0, 0, 0, 255};
};

inline constexpr int32 CASCADE_OPTION_SUBMENUS = 1 << 1;
inline constexpr int32 CASCADE_OPTION_SPACE_RESTARTS = 1 << 2;
inline constexpr int32 CASCADE_OPTION_GRID = 1 << 3;

// The class lists the menus index: every non-abstract emitter class and
// every non-abstract module class (registration order), and the module
// category classes (the abstract direct subclasses of UParticleModule and
// UParticleModule itself, in registration order).
const TArray<UClass*>& GetCascadeEmitterClasses();
const TArray<UClass*>& GetCascadeModuleClasses();
const TArray<UClass*>& GetCascadeModuleCategories();
// A class's menu text: its localised description, else its name.
FString GetCascadeClassDescription(UClass* Class);

// The editor's text of Key (section "UnrealEd" of the particle editor's
// own localisation file, then of the editor's); the key itself when none has it.
FString LocalizeCascade(const TCHAR* Key);

class FCascadeEditor : public FNotifyHook
{
public:
    // Edits System (may be null: nothing to edit); makes the preview component
    // and the options and rebuilds the system's module lists.
    explicit FCascadeEditor(UParticleSystem* System);
    ~FCascadeEditor() override;
    FCascadeEditor(const FCascadeEditor&) = delete;
    FCascadeEditor& operator=(const FCascadeEditor&) = delete;

    // The eight operations a derived editor replaces, in this order.
    virtual void RenameEmitter();
    // ClassIndex: position in GetCascadeEmitterClasses().
    virtual void NewEmitter(int32 ClassIndex);
    // ModuleClassIndex: position in GetCascadeModuleClasses().
    virtual void CreateNewModule(int32 ModuleClassIndex);
    virtual void SetSelection(UParticleEmitter* Emitter, UParticleModule* Module);
    virtual void DeleteSelectedEmitter();
    virtual void DeleteSelectedModule();
    virtual void SelectCurvesOfSelection();
    virtual bool DuplicateEmitter(UParticleEmitter* SourceEmitter, UParticleSystem* DestSystem, bool bShare);

    // Transactions: Begin shows "Error_FailedToBeginTransaction" and answers
    // false while one is open (the operation then goes on unrecorded); End
    // closes the one Begin opened (nothing when none is).
    bool BeginTransaction(const TCHAR* Name);
    void EndTransaction(const TCHAR* Name);
    bool IsTransactionOpen() const { return !TransactionName.IsEmpty(); }
    const FString& GetTransactionName() const { return TransactionName; }
    // Undo/redo through the editor's transactor, then the views refresh.
    bool Undo();
    bool Redo();

    // A command id of the menus and tool bar (ECascadeCommand); false when
    // the id is not one of the editor's.
    virtual bool ProcessCascadeCommand(int32 Id, bool bChecked = false);

    // The windows' part: redraws and questions (no-ops without windows).
    virtual void RefreshEmitterCanvas() {}
    virtual void RefreshPreview() {}
    virtual void RefreshCurveEditor() {}
    virtual void RefreshProperties() {}
    // Asks for a new emitter name; false when cancelled.
    virtual bool PromptEmitterName(const FString& Current, FString& OutName);

    // The emitter canvas's right-click menus: over an emitter (selected,
    // no module), over a module, over the empty canvas. A derived editor
    // makes its own.
    virtual std::unique_ptr<FEditorMenu> MakeEmitterMenu();
    virtual std::unique_ptr<FEditorMenu> MakeModuleMenu();
    virtual std::unique_ptr<FEditorMenu> MakeBackgroundMenu();
    // Shows Menu at the mouse and runs the chosen command (no window: nothing).
    virtual void ShowContextMenu(FEditorMenu& /*Menu*/) {}

    // The current LOD level (the tool bar's LOD slider), 0 when no level.
    virtual int32 GetCurrentLODIndex() const { return CurrentLODIndex; }
    virtual void SetCurrentLODIndex(int32 Index);

    // Restarts the preview's simulation (tool "RestartSim").
    void RestartSimulation();
    // After an edit of the system: the preview takes the system again (its
    // emitters may be other objects now) and restarts; nothing without one.
    void ReloadSimulation();
    // The emitter's level Index, null past its last.
    static UParticleLODLevel* GetLODLevel(UParticleEmitter* Emitter, int32 Index);

    // FNotifyHook
    void NotifyPreChange(void* Src, FProperty* PropertyAboutToChange) override;
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;

    // The frame's tick (the preview's simulation at SimSpeed).
    virtual void TickEditor(float DeltaSeconds);

    // What is edited.
    UParticleSystem* PartSys = nullptr;
    UParticleSystemComponent* PartSysComp = nullptr;
    FCascadePreviewViewportClient* PreviewVC = nullptr; // owned by the preview window
    UCascadeOptions* EditorOptions = nullptr;

    // Selection: change it through SetSelection.
    UParticleEmitter* SelectedEmitter = nullptr;
    UParticleModule* SelectedModule = nullptr;
    int32 SelectedModuleIndex = INDEX_NONE;

    // Preview state.
    bool bResetOnFinish = true;  // tool "ToggleLoopSystem"
    bool bPendingReset = false;  // waiting to restart a finished system
    double ResetTime = 0.0;      // when the waiting restart happens (preview client's time)
    bool bOrbitMode = true;
    bool bWireframe = false;
    bool bBounds = false;
    bool bWireSphere = false;
    bool bPaused = false;
    float SimSpeed = 1.0f;
    // The object whose distribution is about to change in a property edit (see NotifyPreChange).
    UObject* DistributionBeingChanged = nullptr;

protected:
    // Before an edit of a distribution property (object property of a float
    // or vector distribution class): remembers the distributions of the
    // selected module, else emitter, else system. After it: a distribution
    // replaced by another takes the old one's place in the system's curve
    // set-up. Answers whether one was replaced.
    void RememberDistributions(FProperty* PropertyAboutToChange);
    bool ReplaceChangedDistributions();
    TArray<UObject*> DistributionsBefore;

    int32 CurrentLODIndex = 0;
    FString TransactionName;

private:
    // Undo (false) or redo through the transactor; the views then show the result.
    bool StepHistory(bool bRedo);

    bool bRootedSystem = false;
};

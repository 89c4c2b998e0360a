// The effect outliner without its windows: what its tree menu and tool bar
// do to the time line's selection (an emitter, a module, else the edited
// system), the middle-button move of emitters and modules, and the LOD
// combo box's entries. WxVFXCascadeOutliner (the wx frame) derives from it.
#pragma once

#include "Platform/Editor/EditorMenu.h"

#include <memory>

class FCascadeEditor;
class FCascadeTimeLineEditor;
class FCurveEditor;
class UObject;
class UParticleEmitter;
class UParticleModule;

// Command ids of the tree menu.
enum EVFXOutlinerTreeCommand : int32
{
    IDM_OUTLINER_TREE_NONE = 1,
    IDM_OUTLINER_TREE_VFX = 2,
    IDM_OUTLINER_DELETE_EMITTER = 3,
    IDM_OUTLINER_DELETE_MODULE = 4,
    IDM_OUTLINER_ENABLE_MODULE = 5,
    IDM_OUTLINER_MODULE_3D = 6,
    IDM_OUTLINER_MODULE_CURVES = 7,
    IDM_OUTLINER_ENABLE_EMITTER = 8,
    IDM_OUTLINER_EMITTER_RENDER_MODE = 9,
    IDM_OUTLINER_EMITTER_CURVES = 10,
};

// Tool ids of the outliner tool bar.
enum EVFXOutlinerTool : int32
{
    IDM_OUTLINER_TOOL_CURVES = 0,
    IDM_OUTLINER_TOOL_SPRITE = 2,
    IDM_OUTLINER_TOOL_MESH_DRAW = 3,
    IDM_OUTLINER_TOOL_MESH = 4,
    IDM_OUTLINER_TOOL_TAIL = 5,
    IDM_OUTLINER_TOOL_TRAIL = 6,
    IDM_OUTLINER_TOOL_CANCEL_LOOP = 7,
    IDM_OUTLINER_TOOL_GROUND = 8,
    IDM_OUTLINER_TOOL_COLLISION = 9,
};

// One tool of the outliner tool bar (Id -1: a separator).
struct FVFXOutlinerToolItem
{
    int32 Id;
    const char* Bitmap;
    const char16_t* ToolTip;
};
// The tools in order, separators included.
const TArray<FVFXOutlinerToolItem>& GetVFXOutlinerToolItems();

class FVFXCascadeOutlinerCore
{
public:
    explicit FVFXCascadeOutlinerCore(FCascadeEditor* InCascade);
    virtual ~FVFXCascadeOutlinerCore() = default;

    // The time line's selected module, else its emitter, else the edited
    // system; null without a time line.
    UObject* GetEditTarget() const;
    // The module's curves into the edited system's curve set-up; the curve view redrawn.
    void AddCurvesToEditor(UParticleModule* Module);
    // The particle editor's new-module command Id (nothing for -1).
    void IssueNewModuleCommand(int32 Id);
    // Position in the module list of the emitter's LOD level 0, or -1.
    static int32 GetModuleIndexInEmitter(const UParticleEmitter* Emitter, const UParticleModule* Module);
    // Command ids of the particle editor's new-emitter and new-module
    // items for a class's default object; -1 when the editor does not list it.
    static int32 GetNewEmitterCommandId(const UObject* DefaultObject);
    static int32 GetNewModuleCommandId(const UObject* DefaultObject);
    static int32 GetNewTypeDataCommandId(const UObject* DefaultObject);

    // The tree menu's items for the current edit target (checks as they stand now).
    std::shared_ptr<FEditorMenu> BuildTreeMenu() const;
    // A command of the tree menu; bChecked is the check item's new state.
    void OnTreeMenuCommand(int32 Id, bool bChecked);
    // A tool of the outliner tool bar.
    void OnToolClicked(int32 Id);
    // The middle-button move: a module within its emitter, else an emitter
    // within the system (transaction "VFXMoveEmitter").
    void MoveItem(UParticleEmitter* SrcEmitter, UParticleModule* SrcModule, UParticleEmitter* DstEmitter,
                  UParticleModule* DstModule);

    // The LOD combo box's texts, and the entry that stands for LOD value V
    // (0 when none does).
    TArray<FString> BuildLODComboEntries() const;
    static int32 FindLODComboEntry(const TArray<FString>& Entries, int32 V);

    // The windows' part.
    virtual void RefreshProperties() {}
    virtual void RefreshTimeLine();
    virtual void RefreshCurveEditor();

    FCascadeEditor* Cascade;
    FCascadeTimeLineEditor* TimeLine = nullptr;
    FCurveEditor* CurveEditor = nullptr;
    // The particle editor's loop-released flag.
    int32* LoopReleased = nullptr;

private:
    void AfterMove();
};

/*
 * Turns outliner input into edits of the particle system open in the Cascade editor. Tree-menu
 * commands, tool clicks and drag moves come in here, and the first two act on whatever
 * GetEditTarget reads from the time line's selection. New emitters and modules are not built here:
 * a class is looked up in Cascade's class lists, its position becomes a menu command id, and
 * Cascade runs that command on its own selection, so the selection has to be set first. Edits then
 * refresh the views they affect. Cascade, the time line and the curve editor may each be null.
 */
#include "Development/Src/VFXEditor/Outliner/VFXCascadeOutlinerCore.h"

#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXShapeTailEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadeMenus.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadePreviewViewportClient.h"
#include "Development/Src/VFXEditor/Outliner/CascadeTimeLine.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>

const TArray<FVFXOutlinerToolItem>& GetVFXOutlinerToolItems()
{
    // Built once on the first call and shared by later callers through the reference. Rows with id
    // -1 have neither icon nor label and only divide the groups.
    static const TArray<FVFXOutlinerToolItem> Items = {
        {IDM_OUTLINER_TOOL_SPRITE, "CASC_Normal", u"パーティクルスプライト追加"},
        {-1, nullptr, nullptr},
        {IDM_OUTLINER_TOOL_MESH_DRAW, "Cube", u"メッシュ描画追加"},
        {IDM_OUTLINER_TOOL_MESH, "CASC_Wireframe", u"パーティクルメッシュ追加"},
        {-1, nullptr, nullptr},
        {IDM_OUTLINER_TOOL_TAIL, "CASC_LODAdd", u"しっぽスプライト追加"},
        {IDM_OUTLINER_TOOL_TRAIL, "CASC_LODLow", u"ポリゴン軌跡追加"},
        {-1, nullptr, nullptr},
        {IDM_OUTLINER_TOOL_CURVES, "CASC_CurveEd", u"カーブ追加"},
        {IDM_OUTLINER_TOOL_CANCEL_LOOP, "CASC_Speed_Pause", u"ループキャンセル"},
        {IDM_OUTLINER_TOOL_GROUND, "CASC_Cross", u"地面表示"},
        {IDM_OUTLINER_TOOL_COLLISION, "CASC_ShowVFXCollision", u"VFXコリジョン描画"},
    };
    return Items;
}

FVFXCascadeOutlinerCore::FVFXCascadeOutlinerCore(FCascadeEditor* InCascade) : Cascade(InCascade) {}

// The most specific selection wins: module, then emitter, then the whole system. A module's row
// also belongs to an emitter, so testing the emitter first would hide the module. Without a time
// line the result is null, which turns the menu and tool handlers into no-ops.
UObject* FVFXCascadeOutlinerCore::GetEditTarget() const
{
    if (!TimeLine)
        return nullptr;
    if (TimeLine->SelectedModule)
        return TimeLine->SelectedModule;
    if (TimeLine->SelectedEmitter)
        return TimeLine->SelectedEmitter;
    return Cascade ? Cascade->PartSys : nullptr;
}

// Null is accepted for Module, so callers can pass a level's RequiredModule unchecked. The curves
// go into the system's own CurveEdSetup, and without one nothing happens.
void FVFXCascadeOutlinerCore::AddCurvesToEditor(UParticleModule* Module)
{
    if (!Module || !Cascade || !Cascade->PartSys || !Cascade->PartSys->CurveEdSetup)
        return;
    FVFXUtility::AddObjectCurvesToEditor(Module, Cascade->PartSys->CurveEdSetup, true);
    RefreshCurveEditor();
}

// The id -1 is the "class not found" result of the GetNew...CommandId lookups, so their return
// value can be passed straight in.
void FVFXCascadeOutlinerCore::IssueNewModuleCommand(int32 Id)
{
    if (Id != -1 && Cascade)
        Cascade->ProcessCascadeCommand(Id);
}

// The index is taken from LOD level 0 and stands for the other levels too, which MoveItem relies
// on. It is -1 for a null argument, an emitter without levels or a module not in the list.
int32 FVFXCascadeOutlinerCore::GetModuleIndexInEmitter(const UParticleEmitter* Emitter, const UParticleModule* Module)
{
    const UParticleLODLevel* Level = Emitter ? Emitter->GetLODLevel(0) : nullptr;
    return Level && Module ? Level->GetModuleIndex(Module) : -1;
}

namespace
{
// Returns the position in the full list even when bTypeDataOnly skips entries, because the command
// ids are numbered over that full list. A type-data class at position 5 gives 5 with or without
// the flag; counting only the type-data classes would issue the command of another module.
int32 PositionOfClass(const TArray<UClass*>& Classes, const UObject* DefaultObject, bool bTypeDataOnly)
{
    if (!DefaultObject)
        return -1;
    for (size_t I = 0; I < Classes.size(); ++I)
    {
        if (bTypeDataOnly && !Classes[I]->IsChildOf(UParticleModuleTypeDataBase::StaticClass()))
            continue;
        // The class must match exactly; a parent or child class in the list does not count.
        if (Classes[I] == DefaultObject->GetClass())
            return int32(I);
    }
    return -1;
}

// The level the particle editor previews, null without one.
UParticleLODLevel* PreviewedLevel(const FCascadeEditor* Cascade, UParticleEmitter* Emitter)
{
    return Cascade ? FCascadeEditor::GetLODLevel(Emitter, Cascade->GetCurrentLODIndex()) : nullptr;
}
} // namespace

int32 FVFXCascadeOutlinerCore::GetNewEmitterCommandId(const UObject* DefaultObject)
{
    const int32 I = PositionOfClass(GetCascadeEmitterClasses(), DefaultObject, false);
    return I < 0 ? -1 : IDM_CASCADE_NEW_EMITTER_START + I;
}

int32 FVFXCascadeOutlinerCore::GetNewModuleCommandId(const UObject* DefaultObject)
{
    const int32 I = PositionOfClass(GetCascadeModuleClasses(), DefaultObject, false);
    return I < 0 ? -1 : IDM_CASCADE_NEW_MODULE_START + I;
}

// Uses the same list and the same id base as GetNewModuleCommandId; the only difference is that a
// class not derived from the type-data base yields -1.
int32 FVFXCascadeOutlinerCore::GetNewTypeDataCommandId(const UObject* DefaultObject)
{
    const int32 I = PositionOfClass(GetCascadeModuleClasses(), DefaultObject, true);
    return I < 0 ? -1 : IDM_CASCADE_NEW_MODULE_START + I;
}

// The entries follow the type of the edit target. With no target, or with a system that is not a
// UVFXParticleSystem, the menu comes back empty rather than null.
std::shared_ptr<FEditorMenu> FVFXCascadeOutlinerCore::BuildTreeMenu() const
{
    auto Menu = std::make_shared<FEditorMenu>();
    UObject* Target = GetEditTarget();
    if (!Target)
        return Menu;
    if (Target->IsA(UVFXParticleSystem::StaticClass()))
        Menu->AppendSubMenu(IDM_OUTLINER_TREE_VFX, TEXT("VFX"), std::make_shared<WxVFXMBCascadeBkg>(Cascade));
    else if (auto* Emitter = Cast<UParticleEmitter>(Target))
    {
        Menu->AppendSubMenu(IDM_OUTLINER_TREE_VFX, TEXT("VFX"),
                            std::make_shared<WxVFXMBCascadeEmitterBkg>(Cascade, CASCADE_MENU_ALL));
        Menu->Append(IDM_OUTLINER_EMITTER_CURVES, FString(u"エミッタカーブ追加"));
        // The check mark shows the previewed level, the same one OnTreeMenuCommand toggles, and
        // stays clear when there is no such level.
        const UParticleLODLevel* Level = PreviewedLevel(Cascade, Emitter);
        Menu->Append(IDM_OUTLINER_ENABLE_EMITTER, FString(u"エミッタ有効"), {}, EEditorMenuItemKind::Check)
            .bChecked = Level && Level->bEnabled;
        Menu->Append(IDM_OUTLINER_EMITTER_RENDER_MODE, FString(u"エミッタ描画のトグル"));
        Menu->Append(IDM_OUTLINER_DELETE_EMITTER, FString(u"エミッタ削除"));
    }
    else if (auto* Module = Cast<UParticleModule>(Target))
    {
        Menu->Append(IDM_OUTLINER_DELETE_MODULE, FString(u"モジュール削除"));
        Menu->Append(IDM_OUTLINER_MODULE_CURVES, FString(u"モジュールカーブ追加"));
        Menu->Append(IDM_OUTLINER_ENABLE_MODULE, FString(u"モジュール有効"), {}, EEditorMenuItemKind::Check)
            .bChecked = Module->bEnabled != 0;
        Menu->Append(IDM_OUTLINER_MODULE_3D, FString(u"３Ｄプレビュー有効"), {}, EEditorMenuItemKind::Check)
            .bChecked = Module->b3DDrawMode != 0;
    }
    return Menu;
}

// Module and Emitter are never both set, so a command meant for the other kind of target falls
// through without effect. The delete calls take no argument and work on Cascade's own selection;
// the local pointers only decide whether they run. After the switch nothing may use Target, since
// a delete can have removed it.
void FVFXCascadeOutlinerCore::OnTreeMenuCommand(int32 Id, bool bChecked)
{
    UObject* Target = GetEditTarget();
    if (!Target || !Cascade)
        return;
    auto* Module = Cast<UParticleModule>(Target);
    auto* Emitter = Module ? nullptr : Cast<UParticleEmitter>(Target);
    switch (Id)
    {
        case IDM_OUTLINER_DELETE_EMITTER:
            if (Emitter)
                Cascade->DeleteSelectedEmitter();
            break;
        case IDM_OUTLINER_DELETE_MODULE:
            if (Module)
                Cascade->DeleteSelectedModule();
            break;
        case IDM_OUTLINER_ENABLE_MODULE:
            if (Module)
                Module->bEnabled = bChecked ? 1 : 0;
            break;
        case IDM_OUTLINER_MODULE_3D:
            if (Module)
                Module->b3DDrawMode = bChecked ? 1 : 0;
            break;
        case IDM_OUTLINER_MODULE_CURVES:
            if (Module)
                AddCurvesToEditor(Module);
            break;
        case IDM_OUTLINER_ENABLE_EMITTER:
            if (UParticleLODLevel* Level = Emitter ? PreviewedLevel(Cascade, Emitter) : nullptr)
            {
                // Flips the stored state instead of taking bChecked, unlike the module commands.
                // The required module is then set to the same value so that the two flags agree.
                Level->bEnabled = !Level->bEnabled;
                if (Level->RequiredModule)
                    Level->RequiredModule->bEnabled = Level->bEnabled ? 1 : 0;
            }
            break;
        case IDM_OUTLINER_EMITTER_RENDER_MODE:
            // The engine keeps the render mode on the emitter.
            if (Emitter)
                Emitter->EmitterRenderMode = Emitter->EmitterRenderMode >= 2 ? 0 : Emitter->EmitterRenderMode + 1;
            break;
        case IDM_OUTLINER_EMITTER_CURVES:
            // Curves come from level 0, not from the previewed level as in the enable command.
            if (UParticleLODLevel* Level = Emitter ? Emitter->GetLODLevel(0) : nullptr)
                AddCurvesToEditor(Level->RequiredModule);
            break;
        default: break;
    }
    RefreshTimeLine();
}

// The first four cases are complete actions and return from the switch. The five emitter tools
// break out of it and share the code below, which creates an emitter and then fits it with
// modules.
void FVFXCascadeOutlinerCore::OnToolClicked(int32 Id)
{
    UObject* Target = GetEditTarget();
    if (!Target || !Cascade)
        return;
    UParticleSystem* System = Cascade->PartSys;
    switch (Id)
    {
        case IDM_OUTLINER_TOOL_CURVES:
            // Only modules derived from UVFXParticleModule are taken here, whereas the tree menu's
            // curve command accepts any UParticleModule.
            if (auto* Module = Cast<UVFXParticleModule>(Target))
                AddCurvesToEditor(Module);
            return;
        case IDM_OUTLINER_TOOL_CANCEL_LOOP:
            if (Cascade->PartSysComp)
                FVFXUtility::HideComponentParticles(*Cascade->PartSysComp);
            if (LoopReleased)
                *LoopReleased = 1;
            return;
        case IDM_OUTLINER_TOOL_GROUND:
            // The cast gives null for any other kind of preview client, and the click then does
            // nothing. The ground height is copied at each click, whether the grid goes on or off.
            if (auto* Preview = dynamic_cast<FVFXCascadePreviewViewportClient*>(Cascade->PreviewVC))
            {
                Preview->bShowGrid = !Preview->bShowGrid;
                if (auto* VFXSystem = Cast<UVFXParticleSystem>(System))
                    Preview->GridHeight = VFXSystem->GroundHeight;
                Preview->Invalidate();
            }
            return;
        case IDM_OUTLINER_TOOL_COLLISION:
            if (FVFXEditorSupport* Support = GetVFXEditorSupport())
                Support->bShowCollision = !Support->bShowCollision;
            return;
        case IDM_OUTLINER_TOOL_SPRITE:
        case IDM_OUTLINER_TOOL_MESH_DRAW:
        case IDM_OUTLINER_TOOL_MESH:
        case IDM_OUTLINER_TOOL_TAIL:
        case IDM_OUTLINER_TOOL_TRAIL: break;
        default: return;
    }

    // Every emitter tool starts from the same sprite emitter class; the type-data module added at
    // the end is what makes it a mesh, tail or trail.
    const int32 EmitterId =
        GetNewEmitterCommandId(UVFXParticleSpriteEmitter::StaticClass()->GetDefaultObject());
    if (EmitterId == -1 || !System)
        return;
    const size_t Before = System->Emitters.size();
    Cascade->ProcessCascadeCommand(EmitterId);
    // A refused emitter leaves nothing to add modules to.
    if (System->Emitters.size() == Before)
        return;
    // Relies on the command appending the new emitter at the end of the list. It must be selected
    // before the module commands below, which carry only an id and no emitter.
    UParticleEmitter* NewEmitter = System->Emitters.back();
    Cascade->SetSelection(NewEmitter, nullptr);
    if (Id != IDM_OUTLINER_TOOL_TAIL && Id != IDM_OUTLINER_TOOL_TRAIL)
        IssueNewModuleCommand(GetNewModuleCommandId(UParticleModuleColor::StaticClass()->GetDefaultObject()));
    UClass* TypeData = nullptr;
    if (Id == IDM_OUTLINER_TOOL_MESH_DRAW || Id == IDM_OUTLINER_TOOL_MESH)
    {
        // Sets both ends of the start size range to 1, so each mesh starts at a size of exactly 1
        // on all axes. The exact class test makes the static_cast valid, and a size held in
        // another kind of distribution is left as it is.
        if (UParticleLODLevel* Level = NewEmitter->GetLODLevel(0))
            for (UParticleModule* Module : Level->Modules)
                if (Module && Module->GetClass() == UParticleModuleSize::StaticClass())
                    if (auto* Uniform =
                            Cast<UDistributionVectorUniform>(static_cast<UParticleModuleSize*>(Module)->StartSize.Distribution))
                    {
                        Uniform->Min = FVector(1.0f, 1.0f, 1.0f);
                        Uniform->Max = FVector(1.0f, 1.0f, 1.0f);
                    }
        TypeData = UVFXParticleModuleTypeDataMesh::StaticClass();
    }
    else if (Id == IDM_OUTLINER_TOOL_TAIL)
        TypeData = UVFXParticleModuleTypeDataShapeTail::StaticClass();
    else if (Id == IDM_OUTLINER_TOOL_TRAIL)
        TypeData = UVFXParticleModuleTypeDataTrail::StaticClass();
    // The plain sprite tool leaves TypeData null and needs no further module.
    if (TypeData)
        IssueNewModuleCommand(GetNewTypeDataCommandId(TypeData->GetDefaultObject()));
    RefreshProperties();
    RefreshTimeLine();
}

// With both modules given, reorders a module inside one emitter; a move between emitters is
// refused. If either module is null, the emitters themselves are reordered. The moved item ends up
// at the index its destination had: in A B C D, moving A onto C gives B C A D, while moving C onto
// A gives C A B D.
void FVFXCascadeOutlinerCore::MoveItem(UParticleEmitter* SrcEmitter, UParticleModule* SrcModule,
                                       UParticleEmitter* DstEmitter, UParticleModule* DstModule)
{
    UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    if (!System)
        return;
    if (SrcModule && DstModule)
    {
        if (SrcEmitter != DstEmitter || !SrcEmitter)
            return;
        const int32 To = GetModuleIndexInEmitter(DstEmitter, DstModule);
        const int32 From = GetModuleIndexInEmitter(SrcEmitter, SrcModule);
        // The type-data module has no place in the list to move to or from.
        if (To == -1 || From == -1 || From == To)
            return;
        // Every LOD level keeps its modules in the same order.
        for (UParticleLODLevel* Level : SrcEmitter->LODLevels)
        {
            // A level too short for either index is skipped whole. Within range, To is still a
            // valid insert position after the erase, at most the new end of the list.
            if (!Level || From >= int32(Level->Modules.size()) || To >= int32(Level->Modules.size()))
                continue;
            UParticleModule* Moved = Level->Modules[size_t(From)];
            Level->Modules.erase(Level->Modules.begin() + From);
            Level->Modules.insert(Level->Modules.begin() + To, Moved);
        }
        // Rebuilds what the emitter derives from its module order, so it has to follow the changes
        // to all levels.
        SrcEmitter->UpdateModuleLists();
        Cascade->SetSelection(SrcEmitter, SrcModule);
        AfterMove();
        return;
    }
    if (!SrcEmitter || !DstEmitter)
        return;
    TArray<UParticleEmitter*>& List = System->Emitters;
    const auto Find = [&List](UParticleEmitter* E)
    {
        const auto It = std::find(List.begin(), List.end(), E);
        return It == List.end() ? -1 : int32(It - List.begin());
    };
    // Both positions are looked up before the list changes, since the erase below shifts the
    // entries behind S.
    const int32 D = Find(DstEmitter);
    const int32 S = Find(SrcEmitter);
    if (D == -1 || S == -1 || D == S)
        return;
    const bool bRecorded = Cascade->BeginTransaction(TEXT("VFXMoveEmitter"));
    // Modify has to run before the list changes, so that the transaction records the old order for
    // undo.
    System->Modify();
    if (Cascade->PartSysComp)
        Cascade->PartSysComp->Modify();
    List.erase(List.begin() + S);
    List.insert(List.begin() + D, SrcEmitter);
    System->PostEditChange(nullptr);
    // Ends only a transaction that BeginTransaction reported as started.
    if (bRecorded)
        Cascade->EndTransaction(TEXT("VFXMoveEmitter"));
    AfterMove();
}

// Uses Cascade unchecked; MoveItem has already returned if it is null. The simulation is reloaded
// last, once the new order is in place.
void FVFXCascadeOutlinerCore::AfterMove()
{
    RefreshTimeLine();
    Cascade->RefreshEmitterCanvas();
    if (GEditor)
        GEditor->MarkPackageDirty(Cascade->PartSys);
    Cascade->ReloadSimulation();
}

// Entry 0 is always the "unset" label. The levels of the first emitter stand for the whole system:
// settings 0, 25 and 100 give unset, highest, the label followed by 25, and lowest. Without a
// first emitter only the highest and lowest entries follow.
TArray<FString> FVFXCascadeOutlinerCore::BuildLODComboEntries() const
{
    TArray<FString> Entries;
    Entries.push_back(LocalizeCascade(TEXT("LODUnset")));
    const UParticleSystem* System = Cascade ? Cascade->PartSys : nullptr;
    const UParticleEmitter* First = System && !System->Emitters.empty() ? System->Emitters[0] : nullptr;
    if (!First)
    {
        Entries.push_back(LocalizeCascade(TEXT("LODHighest")));
        Entries.push_back(LocalizeCascade(TEXT("LODLowest")));
        return Entries;
    }
    for (const UParticleLODLevel* Level : First->LODLevels)
    {
        // A null level is listed as setting 0, so the entries stay in step with the level indices,
        // shifted by one.
        const int32 Value = Level ? Level->LevelSetting : 0;
        if (Value == 0)
            Entries.push_back(LocalizeCascade(TEXT("LODHighest")));
        else if (Value == 100)
            Entries.push_back(LocalizeCascade(TEXT("LODLowest")));
        else
            Entries.push_back(FString::Printf(TEXT("%s %d"), *LocalizeCascade(TEXT("CascadeLODLabel")), Value));
    }
    return Entries;
}

// Finds a level setting by its text, so the wording and format here must match
// BuildLODComboEntries. With the levels 0, 25 and 100, V = 25 gives 2. A setting without an entry
// gives 0, the "unset" one, and of equal texts the first is returned.
int32 FVFXCascadeOutlinerCore::FindLODComboEntry(const TArray<FString>& Entries, int32 V)
{
    const FString Wanted = V == 100 ? LocalizeCascade(TEXT("LODLowest"))
                           : V == 0 ? LocalizeCascade(TEXT("LODHighest"))
                                    : FString::Printf(TEXT("%s %d"), *LocalizeCascade(TEXT("CascadeLODLabel")), V);
    for (size_t I = 0; I < Entries.size(); ++I)
        if (Entries[I] == Wanted)
            return int32(I);
    return 0;
}

void FVFXCascadeOutlinerCore::RefreshTimeLine()
{
    if (TimeLine)
        TimeLine->RefreshViewport();
}

void FVFXCascadeOutlinerCore::RefreshCurveEditor()
{
    if (CurveEditor)
        CurveEditor->RedrawViewport();
}

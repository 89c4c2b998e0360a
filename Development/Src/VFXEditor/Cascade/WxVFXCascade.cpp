// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadeMenus.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadeToolBarItems.h"
#include "Development/Src/VFXEditor/CascadeOps/ParticleEmitterOps.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Development/Src/VFXEditor/Outliner/WxVFXCascadeOutliner.h"
#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "Development/Src/VFXEditor/Curve/WxCurveCascadeEditor.h"
#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"

#include <wx/slider.h>
#include <wx/splitter.h>

namespace
{
// The time stamp of the last frame tick of any particle editor.
double GLastCascadeTick = 0.0;

// Recolours the entries of every tab that show Curve. A curve listed in two tabs changes in both;
// one listed nowhere leaves the setup as it was.
void SetCurveColour(UInterpCurveEdSetup& Setup, const UObject* Curve, const FColor& Colour)
{
    for (FCurveEdTab& Tab : Setup.Tabs)
        for (FCurveEdEntry& Entry : Tab.Curves)
            if (Entry.CurveObject == Curve)
                Entry.CurveColor = Colour;
}
// The frame as the curve pane's owner: its selected emitter stands for the
// time line's until the outliner holds the pane.
class FFrameCurveOwner : public FCurveCascadeEditorOwner
{
public:
    explicit FFrameCurveOwner(WxVFXCascade* InFrame) : Frame(InFrame) {}
    UParticleEmitter* GetTimeLineSelectedEmitter() const override { return Frame->SelectedEmitter; }
    FCascadeEditor* GetCascade() const override { return Frame; }

private:
    // Not owned. The frame holds this object through CurveOwner, so the frame must outlive it.
    WxVFXCascade* Frame;
};
} // namespace

WxVFXCascadeToolBar::WxVFXCascadeToolBar(WxCascade* InCascade, wxWindowID Id, wxWindow* Parent)
    : WxCascadeToolBar(InCascade, Id, Parent, GetVFXCascadeToolItems())
{
}

// Fills two shared hook tables: the window hooks, and the OpenParticleEditor entry of the
// particle-system hooks. None of the lambdas captures anything, so they stay valid after this
// returns.
void InstallVFXCascadeWindowHooks()
{
    FCascadeWindowHooks& Hooks = GetCascadeWindowHooks();
    Hooks.MakePreviewClient = [](FCascadeEditor* Cascade) -> std::unique_ptr<FCascadePreviewViewportClient>
    { return std::make_unique<FVFXCascadePreviewViewportClient>(Cascade); };
    Hooks.MakeEmitterMenu = [](FCascadeEditor* Cascade) -> std::unique_ptr<FEditorMenu>
    { return std::make_unique<WxVFXMBCascadeEmitterBkg>(Cascade, CASCADE_MENU_ALL); };
    Hooks.MakeBackgroundMenu = [](FCascadeEditor* Cascade) -> std::unique_ptr<FEditorMenu>
    { return std::make_unique<WxVFXMBCascadeBkg>(Cascade); };
    // A system already open comes to the front; otherwise a new frame on it.
    GetParticleSystemEditorHooks().OpenParticleEditor = [](UParticleSystem* System)
    {
        // The editor's main frame (none while only tools run).
        wxWindow* Main = dynamic_cast<WxEditorFrame*>(WxGetEditorParent());
        // The system's path name is the key for finding an open window, so the search relies on a
        // frame's title being that path. Case is ignored in the comparison.
        const wxString Title = ToWx(System->GetPathName());
        for (wxWindow* Top : wxTopLevelWindows)
        {
            auto* Frame = dynamic_cast<wxFrame*>(Top);
            // With a main frame, only its direct child frames count, and the main frame itself is
            // skipped even if its title matches. Without one, a matching title on any top-level
            // frame is enough.
            if (Frame && Frame != Main && (!Main || Frame->GetParent() == Main) && Frame->GetTitle().IsSameAs(Title, false))
            {
                Frame->Show();
                Frame->Raise();
                // False tells the caller that an existing window was raised, true below that a new
                // one was made.
                return false;
            }
        }
        auto* Frame = new WxVFXCascade(Main, wxID_ANY, System);
        Frame->Show();
        return true;
    };
}

WxVFXCascade::WxVFXCascade(wxWindow* Parent, wxWindowID Id, UParticleSystem* InPartSys)
    : WxCascade(Parent, Id, InPartSys)
{
    Outliner = nullptr;
    bLoopReleased = 0;
    // The particle curve pane takes the base curve editor's place.
    CurveOwner = std::make_unique<FFrameCurveOwner>(this);
    // Without a base curve editor, or with one that is not inside a splitter, CascadeCurveEd stays
    // null and the base's pane is kept. The later code therefore tests both pointers.
    if (auto* Splitter = CurveEd ? dynamic_cast<wxSplitterWindow*>(CurveEd->GetParent()) : nullptr)
    {
        CascadeCurveEd = new WxCurveCascadeEditor(Splitter, wxID_ANY, PartSys ? PartSys->CurveEdSetup : nullptr,
                                                  CurveOwner.get(), this);
        Splitter->ReplaceWindow(CurveEd, CascadeCurveEd);
        // ReplaceWindow only swaps the panes and leaves the old window alive, so it is destroyed
        // here. CurveEd then takes the new pane, so that code working through the base's pointer
        // does not reach the destroyed one.
        CurveEd->Destroy();
        CurveEd = CascadeCurveEd;
    }
    // The game's tool bar is the frame's (its outliner hosts it once it has one).
    SetCascadeToolBar(new WxVFXCascadeToolBar(this, wxID_ANY));
    // The client writes through this pointer into the frame's own field, so the pointer is good
    // only while the frame lives.
    if (FVFXCascadePreviewViewportClient* Client = GetVFXPreviewClient())
        Client->LoopReleased = &bLoopReleased;
    Outliner = new WxVFXCascadeOutliner(this, wxID_ANY);
    Outliner->Show();
    // Comes after the outliner is made, so that the first selection, the system itself, is shown
    // there as well as in the property window.
    SetSelection(nullptr, nullptr);
    // The list holds a plain pointer; the destructor takes it out again through
    // RemovePreviewClient.
    if (FVFXEditorSupport* Support = GetVFXEditorSupport())
        if (PreviewClient)
            Support->ParticlePreviewClients.push_back(PreviewClient.get());
}

WxVFXCascade::~WxVFXCascade()
{
    // The pane outlives this part of the frame.
    if (CascadeCurveEd)
        CascadeCurveEd->Outliner = nullptr;
    // The outliner goes first: it saves its placement and its views point here.
    delete Outliner;
    Outliner = nullptr;
    // Must run while PreviewClient still exists: the support object's list would otherwise keep a
    // pointer to a destroyed client.
    if (FVFXEditorSupport* Support = GetVFXEditorSupport())
        Support->RemovePreviewClient(PreviewClient.get());
    if (PartSysComp)
        PartSysComp->ResetParticles(true);
}

// Null when there is no preview client or it is of another class, so each caller tests the result.
FVFXCascadePreviewViewportClient* WxVFXCascade::GetVFXPreviewClient() const
{
    return dynamic_cast<FVFXCascadePreviewViewportClient*>(PreviewClient.get());
}

std::unique_ptr<FEditorMenu> WxVFXCascade::MakeEmitterMenu()
{
    return std::make_unique<WxVFXMBCascadeEmitterBkg>(this, CASCADE_MENU_ALL);
}

std::unique_ptr<FEditorMenu> WxVFXCascade::MakeBackgroundMenu()
{
    return std::make_unique<WxVFXMBCascadeBkg>(this);
}

void WxVFXCascade::RenameEmitter()
{
    VFXCascadeRenameEmitter(*this);
}

void WxVFXCascade::NewEmitter(int32 ClassIndex)
{
    // The operation works on the base editor and refreshes its canvas; the outliner's time line is
    // unknown to it and is refreshed here.
    VFXCascadeNewEmitter(*this, ClassIndex);
    if (Outliner)
        Outliner->RefreshTimeLine();
}

void WxVFXCascade::CreateNewModule(int32 ModuleClassIndex)
{
    VFXCascadeCreateNewModule(*this, ModuleClassIndex);
}

void WxVFXCascade::DeleteSelectedEmitter()
{
    VFXCascadeDeleteSelectedEmitter(*this);
}

void WxVFXCascade::DeleteSelectedModule()
{
    VFXCascadeDeleteSelectedModule(*this);
}

bool WxVFXCascade::DuplicateEmitter(UParticleEmitter* SourceEmitter, UParticleSystem* DestSystem, bool bShare)
{
    return VFXCascadeDuplicateEmitter(*this, SourceEmitter, DestSystem, bShare);
}

bool WxVFXCascade::CopyModule(UParticleModule* Module)
{
    return VFXCascadeCopyModule(*this, Module);
}

void WxVFXCascade::PasteEmitter(UParticleEmitter* Emitter, UParticleSystem* System)
{
    VFXCascadePasteEmitter(*this, Emitter, System);
}

void WxVFXCascade::PasteModule(UParticleModule* Module, UParticleEmitter* Emitter)
{
    VFXCascadePasteModule(*this, Module, Emitter);
}

// Sets the selected emitter and module, then brings the property window, outliner, curve tab and
// canvas in line with them. A null Module selects the emitter, and a null Emitter selects the
// system whatever Module is.
void WxVFXCascade::SetSelection(UParticleEmitter* Emitter, UParticleModule* Module)
{
    // Before the frame has its windows there is nothing to show.
    if (!PropertyWindow)
        return;
    SelectedEmitter = Emitter;
    const int32 LODIndex = GetCurrentLODIndex();
    UParticleLODLevel* FoundLevel = nullptr;
    SelectedModuleIndex = INDEX_NONE;
    if (Emitter && Module)
    {
        // Module may come from a level other than the current one, so its place is looked up in
        // the first level that has it. For example, a module at place 2 of level 1, selected while
        // level 0 is current, ends as level 0's module at place 2.
        for (UParticleLODLevel* Level : Emitter->LODLevels)
            if (Level && Level->GetModuleIndex(Module) != INDEX_NONE)
            {
                SelectedModuleIndex = Level->GetModuleIndex(Module);
                break;
            }
        // The module at that place in the current level is the one selected.
        FoundLevel = Emitter->GetLODLevel(LODIndex);
        // The range check covers a current level whose list is shorter than the one the place came
        // from.
        Module = FoundLevel && SelectedModuleIndex >= 0 && SelectedModuleIndex < int32(FoundLevel->Modules.size())
                     ? FoundLevel->Modules[size_t(SelectedModuleIndex)]
                     : nullptr;
    }
    else if (Emitter)
        FoundLevel = Emitter->GetLODLevel(LODIndex);
    SelectedModule = Emitter ? Module : nullptr;

    UObject* Shown = PartSys;
    bool bReadOnly = false;
    if (SelectedModule)
    {
        Shown = SelectedModule;
        // Read-only in two cases: the level found is not the one asked for, or the module is not
        // editable. Modules made for levels above 0 have bEditable 0 and so are locked here.
        bReadOnly = FoundLevel && FoundLevel->Level != LODIndex ? true : !SelectedModule->bEditable;
    }
    else if (SelectedEmitter)
    {
        Shown = SelectedEmitter;
        UParticleModuleRequired* Required = FoundLevel ? FoundLevel->RequiredModule : nullptr;
        // An emitter has no editable flag of its own; its required module's flag stands for it.
        bReadOnly = FoundLevel && FoundLevel->Level != LODIndex ? true : (Required && !Required->bEditable);
    }
    PropertyWindow->SetObject(Shown, true, false, true);
    SetPropertiesReadOnly(bReadOnly);
    if (Outliner)
        Outliner->ShowSelection(Shown, bReadOnly);
    // Runs after SelectedEmitter is settled, since the tab is refilled with that emitter's curves,
    // or with the system's when it is null.
    RebuildCurveTab(SelectedEmitter);
    SelectCurvesOfSelection();
    RefreshEmitterCanvas();
}

void WxVFXCascade::RebuildCurveTab(UParticleEmitter* Emitter)
{
    UInterpCurveEdSetup* Setup = PartSys ? PartSys->CurveEdSetup : nullptr;
    if (!Setup)
        return;
    // Done before the refill, so that no key selection made on the old curves carries over to the
    // new ones.
    if (CurveEd)
        CurveEd->ClearKeySelection();
    FillParticleCurveTab(Setup, PartSys, Emitter);
    RefreshCurveEditor();
}

void WxVFXCascade::SelectCurvesOfSelection()
{
    // The curve view shows the tab RebuildCurveTab filled; it keeps no curve selection of its own.
    RefreshCurveEditor();
}

// Opens the transaction that NotifyPostChange closes under the same name, so the two must come as
// a pair. The objects are recorded here, before the property is written, because an undo needs
// their old state.
void WxVFXCascade::NotifyPreChange(void* /*Src*/, FProperty* PropertyAboutToChange)
{
    BeginTransaction(TEXT("CascadePropertyChange"));
    if (PartSys)
        PartSys->Modify();
    if (PartSysComp)
        PartSysComp->Modify();
    if (SelectedModule)
        SelectedModule->Modify();
    if (SelectedEmitter)
        SelectedEmitter->Modify();
    // Keeps the distributions as they are before the edit; ReplaceChangedDistributions in
    // NotifyPostChange works from what is remembered here.
    RememberDistributions(PropertyAboutToChange);
    RefreshEmitterCanvas();
}

void WxVFXCascade::NotifyPostChange(void* /*Src*/, FProperty* PropertyThatChanged)
{
    // Comes before the PostEditChange calls, so that the objects are notified with their final
    // distributions in place.
    ReplaceChangedDistributions();
    if (SelectedModule || SelectedEmitter)
    {
        if (SelectedModule)
            SelectedModule->PostEditChange(PropertyThatChanged);
        if (SelectedEmitter)
            SelectedEmitter->PostEditChange(PropertyThatChanged);
        if (PartSys)
            PartSys->PostEditChange(PropertyThatChanged);
        // The edit may have changed a required module's colour, so its curves are recoloured in
        // the setup for every LOD level, not just the current one.
        if (SelectedEmitter)
            for (UParticleLODLevel* Level : SelectedEmitter->LODLevels)
                if (Level && Level->RequiredModule && PartSys && PartSys->CurveEdSetup)
                {
                    TArray<UObject*> Curves;
                    Level->RequiredModule->GetCurveObjects(Curves);
                    for (UObject* Curve : Curves)
                        SetCurveColour(*PartSys->CurveEdSetup, Curve, Level->RequiredModule->ModuleEditorColor);
                }
        // Only a change to the name itself is made unique, so other edits never rename the
        // emitter.
        if (SelectedEmitter && PropertyThatChanged && PropertyThatChanged->Name == FName(TEXT("EmitterName")))
            SelectedEmitter->EmitterName =
                FVFXEditorSupport::MakeUniqueEmitterName(PartSys, SelectedEmitter, SelectedEmitter->EmitterName);
    }
    else if (PartSys)
        PartSys->PostEditChange(PropertyThatChanged);
    // The simulation and both views are brought up to date before the transaction closes, with or
    // without a selection.
    ReloadSimulation();
    RefreshCurveEditor();
    RefreshEmitterCanvas();
    EndTransaction(TEXT("CascadePropertyChange"));
}

// Brackets the base tick with two clock readings; a third, taken after it, is the Now of
// RecordFrameTick. For readings of 10.000 and 10.004 the base tick took 4 ms. GLastCascadeTick is
// shared, so with two editors open the stamp may come from the other window's tick.
void WxVFXCascade::Tick(float DeltaSeconds)
{
    const double Start = appSeconds();
    WxCascade::Tick(DeltaSeconds);
    const double End = appSeconds();
    if (FVFXCascadePreviewViewportClient* Client = GetVFXPreviewClient())
        Client->RecordFrameTick(DeltaSeconds, Start, End, appSeconds(), GLastCascadeTick);
}

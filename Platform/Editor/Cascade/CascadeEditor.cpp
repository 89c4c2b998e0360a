/*
 * Runs an editing session on one particle system: commands and property changes alter its
 * emitters, LOD levels and modules, and a preview component plays the result.
 * ProcessCascadeCommand turns menu ids into calls on the editing methods. Edits to the structure
 * run inside a named transaction, with Modify called before the change and a simulation reload
 * after it. The selection and the current LOD index are shared by these methods, so SetSelection
 * runs again after a level change or when a selected object may be gone. NotifyPreChange and
 * NotifyPostChange belong together as a pair around one property edit.
 */
#include "Platform/Editor/Cascade/CascadeEditor.h"

#include "Platform/Editor/Cascade/CascadeMenus.h"
#include "Platform/Editor/Cascade/CascadePreviewViewportClient.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Localization.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UCascadeOptions)

void UCascadeOptions::StaticRegisterProperties(UClass*)
{
    // CPF_Config puts Flags among the values that LoadConfig reads and SaveConfig writes, so the
    // grid choice outlives the editor.
    VDK_PROPERTY(UCascadeOptions, Flags, CPF_Edit | CPF_Config);
}

namespace
{
// The class lists, made again when classes were registered since.
struct FCascadeClassLists
{
    // No array reaches this size, so the first call to GetClassLists finds a mismatch and builds
    // the lists.
    size_t RegisteredCount = size_t(-1);
    TArray<UClass*> Emitters;
    TArray<UClass*> Modules;
    TArray<UClass*> Categories;
};

// Sorts the registered classes into three lists and keeps them until the number of registered
// classes changes. The lists follow registration order, and NewEmitter and CreateNewModule take
// positions in them, so a menu's item order must agree with this order. A rebuild empties and
// refills the same arrays, so references from the getters see the new content, but positions
// remembered from before may name other classes.
const FCascadeClassLists& GetClassLists()
{
    static FCascadeClassLists Lists;
    const TArray<UClass*>& Registered = GetRegisteredClasses();
    if (Lists.RegisteredCount == Registered.size())
        return Lists;
    Lists = {};
    Lists.RegisteredCount = Registered.size();
    UClass* EmitterBase = UParticleEmitter::StaticClass();
    UClass* ModuleBase = UParticleModule::StaticClass();
    for (UClass* Class : Registered)
    {
        const bool bAbstract = Class->HasAnyClassFlags(CLASS_Abstract);
        // An abstract emitter class fails this test and the module test too, so it lands in no
        // list.
        if (Class->IsChildOf(EmitterBase) && !bAbstract)
            Lists.Emitters.push_back(Class);
        else if (Class->IsChildOf(ModuleBase))
        {
            if (!bAbstract)
            {
                // The required module is part of every LOD level, never added.
                if (!Class->IsChildOf(UParticleModuleRequired::StaticClass()))
                    Lists.Modules.push_back(Class);
            }
            else if (Class == ModuleBase || Class->GetSuperClass() == ModuleBase)
                Lists.Categories.push_back(Class);
        }
    }
    return Lists;
}

bool IsMissingText(const FString& Text)
{
    // Localize marks a key it cannot find with text that begins this way; callers use the test to
    // pick a fallback.
    return Text.StartsWith(TEXT("<?"));
}

// Marks the system and everything it holds as recorded by undo.
void MarkTransactional(UParticleSystem* System)
{
    if (!System)
        return;
    System->SetFlags(RF_Transactional);
    for (UParticleEmitter* Emitter : System->Emitters)
    {
        if (!Emitter)
            continue;
        Emitter->SetFlags(RF_Transactional);
        for (UParticleLODLevel* Level : Emitter->LODLevels)
        {
            if (!Level)
                continue;
            Level->SetFlags(RF_Transactional);
            if (Level->RequiredModule)
                Level->RequiredModule->SetFlags(RF_Transactional);
            if (Level->TypeDataModule)
                Level->TypeDataModule->SetFlags(RF_Transactional);
            // A module shared by several levels is visited once for each of them, which does no
            // harm because setting the flag again changes nothing.
            for (UParticleModule* Module : Level->Modules)
                if (Module)
                    Module->SetFlags(RF_Transactional);
        }
    }
}
} // namespace

const TArray<UClass*>& GetCascadeEmitterClasses()
{
    return GetClassLists().Emitters;
}

const TArray<UClass*>& GetCascadeModuleClasses()
{
    return GetClassLists().Modules;
}

const TArray<UClass*>& GetCascadeModuleCategories()
{
    return GetClassLists().Categories;
}

FString GetCascadeClassDescription(UClass* Class)
{
    if (!Class)
        return FString();
    const FString Text = Localize(TEXT("Descriptions"), *Class->GetName(), TEXT("Cascade"));
    // A missing or empty description falls back to the class name, so a non-null class has
    // something to show in a menu.
    return IsMissingText(Text) || Text.IsEmpty() ? Class->GetName() : Text;
}

FString LocalizeCascade(const TCHAR* Key)
{
    if (!Key || !*Key)
        return FString();
    const FString Text = Localize(TEXT("UnrealEd"), Key, TEXT("Cascade"));
    // The Cascade file is asked first and the general editor texts second. An empty text that was
    // found counts as an answer and is returned as it is.
    return IsMissingText(Text) ? LocalizeUnrealEd(Key) : Text;
}

// Sets up the options, roots the system for the length of the session and builds the preview
// component. With a null system only the options are made and PartSysComp is left unset, which is
// why the other methods test both pointers before using them.
FCascadeEditor::FCascadeEditor(UParticleSystem* System) : PartSys(System)
{
    EditorOptions = ConstructObject<UCascadeOptions>(GetTransientPackage());
    EditorOptions->AddToRoot();
    EditorOptions->LoadConfig();
    if (!PartSys)
        return;
    // Kept while edited; a system rooted by its owner stays rooted after.
    bRootedSystem = !PartSys->HasAnyFlags(RF_RootSet);
    PartSys->AddToRoot();
    MarkTransactional(PartSys);
    // The emitters' module lists are brought up to date before the component takes the system as
    // its template.
    for (UParticleEmitter* Emitter : PartSys->Emitters)
        if (Emitter)
            Emitter->UpdateModuleLists();
    PartSysComp = ConstructObject<UCascadeParticleSystemComponent>(GetTransientPackage());
    PartSysComp->AddToRoot();
    PartSysComp->SetTemplate(PartSys);
}

// Unwinds the constructor. A transaction still open is closed under its own name, so that the
// engine's is not left hanging. The component drops its particles and its template before the
// system may lose its root, and the options are saved before theirs goes.
FCascadeEditor::~FCascadeEditor()
{
    if (IsTransactionOpen())
        EndTransaction(*TransactionName);
    if (PartSysComp)
    {
        PartSysComp->ResetParticles(true);
        PartSysComp->SetTemplate(nullptr);
        PartSysComp->RemoveFromRoot();
    }
    // Only a root added by this editor is taken away; a system that was already rooted when the
    // editor opened keeps it.
    if (PartSys && bRootedSystem)
        PartSys->RemoveFromRoot();
    if (EditorOptions)
    {
        EditorOptions->SaveConfig();
        EditorOptions->RemoveFromRoot();
    }
}

UParticleLODLevel* FCascadeEditor::GetLODLevel(UParticleEmitter* Emitter, int32 Index)
{
    return Emitter ? Emitter->GetLODLevel(Index) : nullptr;
}

// Opens the one transaction the editor may have at a time; they do not nest. While another is open
// the user gets a message and the answer is false. Callers still carry out their edit then, but
// keep the answer in bRecorded so that they do not close a transaction they did not open.
bool FCascadeEditor::BeginTransaction(const TCHAR* Name)
{
    if (IsTransactionOpen())
    {
        appMessageBox(AMT_OK, FString(), LocalizeCascade(TEXT("Error_FailedToBeginTransaction")));
        return false;
    }
    TransactionName = Name;
    if (GEditor)
        GEditor->BeginTransaction(Name);
    return true;
}

void FCascadeEditor::EndTransaction(const TCHAR* Name)
{
    // A name that does not match is ignored, so an edit that failed to open its transaction cannot
    // close somebody else's by calling this.
    if (!IsTransactionOpen() || TransactionName != FString(Name))
        return;
    // Name may point into TransactionName itself, as it does when the destructor calls, so it must
    // not be read after this assignment.
    TransactionName = FString();
    if (GEditor)
        GEditor->EndTransaction();
}

bool FCascadeEditor::Undo()
{
    return StepHistory(false);
}

bool FCascadeEditor::Redo()
{
    return StepHistory(true);
}

bool FCascadeEditor::StepHistory(bool bRedo)
{
    // The test for an open transaction comes before the history call, so a half-finished edit is
    // never stepped over. When the engine has nothing to undo or redo, the selection and the
    // simulation stay as they are.
    if (!GEditor || IsTransactionOpen() || !(bRedo ? GEditor->Redo() : GEditor->Undo()))
        return false;
    // The selected objects may be other objects now.
    SetSelection(nullptr, nullptr);
    ReloadSimulation();
    RefreshEmitterCanvas();
    RefreshCurveEditor();
    return true;
}

std::unique_ptr<FEditorMenu> FCascadeEditor::MakeEmitterMenu()
{
    return std::make_unique<WxMBCascadeEmitterBkg>(this, CASCADE_MENU_ALL);
}

std::unique_ptr<FEditorMenu> FCascadeEditor::MakeModuleMenu()
{
    auto Menu = std::make_unique<FEditorMenu>();
    Menu->Append(IDM_CASCADE_DELETE_MODULE, LocalizeCascade(TEXT("DeleteModule")));
    Menu->Append(IDM_CASCADE_ENABLE_MODULE, LocalizeCascade(TEXT("EnableModule")));
    return Menu;
}

std::unique_ptr<FEditorMenu> FCascadeEditor::MakeBackgroundMenu()
{
    return std::make_unique<WxMBCascadeBkg>(this);
}

bool FCascadeEditor::PromptEmitterName(const FString& /*Current*/, FString& /*OutName*/)
{
    // With this answer RenameEmitter stops before it opens a transaction; a rename needs true and
    // a non-empty OutName.
    return false;
}

void FCascadeEditor::SetCurrentLODIndex(int32 Index)
{
    const int32 Count = PartSys ? PartSys->GetLODLevelCount() : 0;
    // With three levels, -1 becomes 0 and 5 becomes 2; with no levels the index is 0. Callers can
    // therefore step up or down without checking the ends.
    CurrentLODIndex = Count > 0 ? Clamp(Index, 0, Count - 1) : 0;
    // The component holds its own copy of the index, which must change together with
    // CurrentLODIndex or the preview would show another level than the one being edited.
    if (PartSysComp)
        PartSysComp->EditorLODLevel = CurrentLODIndex;
}

void FCascadeEditor::RestartSimulation()
{
    if (!PartSysComp)
        return;
    // Particles are cleared before activation so that the run starts from nothing, and a reset
    // that was still pending is dropped because this one takes its place.
    PartSysComp->ResetParticles(true);
    PartSysComp->ActivateSystem();
    bPendingReset = false;
    RefreshPreview();
}

void FCascadeEditor::ReloadSimulation()
{
    if (!PartSysComp)
        return;
    // Setting the template again makes the component take up emitters and modules that were added
    // or removed; RestartSimulation alone only replays what it already has.
    PartSysComp->SetTemplate(PartSys);
    RestartSimulation();
}

// The engine's operations.

void FCascadeEditor::RenameEmitter()
{
    if (!SelectedEmitter || !PartSys)
        return;
    FString NewName;
    // The prompt comes before the transaction, so a cancelled or empty name leaves no step in the
    // undo history.
    if (!PromptEmitterName(SelectedEmitter->EmitterName.ToString(), NewName) || NewName.IsEmpty())
        return;
    const bool bRecorded = BeginTransaction(TEXT("EmitterRename"));
    // Modify has to run before the write, because it records the object as it is at that moment.
    SelectedEmitter->Modify();
    SelectedEmitter->EmitterName = FName(*NewName);
    if (bRecorded)
        EndTransaction(TEXT("EmitterRename"));
    RefreshEmitterCanvas();
    RefreshProperties();
}

// Adds an emitter of the class at ClassIndex in GetCascadeEmitterClasses; an index outside that
// list does nothing. The new emitter is filled with defaults, brought to the system's number of
// LOD levels and only then added to Emitters, so the level count and the search below see just the
// emitters that were there before.
void FCascadeEditor::NewEmitter(int32 ClassIndex)
{
    const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
    if (!PartSys || ClassIndex < 0 || ClassIndex >= int32(Classes.size()))
        return;
    const bool bRecorded = BeginTransaction(TEXT("NewEmitter"));
    PartSys->Modify();
    auto* Emitter = Cast<UParticleEmitter>(StaticConstructObject(Classes[size_t(ClassIndex)], PartSys,
                                                                 NAME_None, RF_Transactional));
    if (Emitter)
    {
        Emitter->SetToSensibleDefaults();
        // As many levels as the other emitters have.
        const int32 Levels = PartSys->GetLODLevelCount();
        for (int32 I = int32(Emitter->LODLevels.size()); I < Levels; ++I)
        {
            const UParticleLODLevel* Other = nullptr;
            for (UParticleEmitter* E : PartSys->Emitters)
                if (E && (Other = E->GetLODLevel(I)) != nullptr)
                    break;
            // A negative answer means the level was not made, so the loop ends instead of trying
            // the levels after it.
            if (Emitter->CreateLODLevel(Other ? Other->LevelSetting : Min(100, I * 10)) < 0)
                break;
        }
        PartSys->Emitters.push_back(Emitter);
        // Only the emitter was constructed with RF_Transactional; its levels and modules get the
        // flag here, so that later edits to them can be undone.
        MarkTransactional(PartSys);
        Emitter->UpdateModuleLists();
    }
    if (bRecorded)
        EndTransaction(TEXT("NewEmitter"));
    ReloadSimulation();
    SetSelection(Emitter, nullptr);
    RefreshEmitterCanvas();
}

void FCascadeEditor::CreateNewModule(int32 ModuleClassIndex)
{
    const TArray<UClass*>& Classes = GetCascadeModuleClasses();
    if (!SelectedEmitter || ModuleClassIndex < 0 || ModuleClassIndex >= int32(Classes.size()))
        return;
    // Modules are added at the top level only; the lower levels share them.
    if (GetCurrentLODIndex() != 0)
    {
        appMessageBox(AMT_OK, FString(), LocalizeCascade(TEXT("CascadeLODAddError")));
        return;
    }
    UClass* Class = Classes[size_t(ModuleClassIndex)];
    const bool bRecorded = BeginTransaction(TEXT("CreateNewModule"));
    PartSys->Modify();
    SelectedEmitter->Modify();
    // The system, not the emitter, is the module's outer, which suits a module that several levels
    // or emitters may hold.
    auto* Module =
        Cast<UParticleModule>(StaticConstructObject(Class, PartSys, NAME_None, RF_Transactional));
    if (Module)
    {
        Module->SetToSensibleDefaults();
        Module->ModuleEditorColor = SelectedEmitter->EmitterEditorColor;
        // The same module object goes into every level, so there is one set of values to edit and
        // deletion has to visit every level as well.
        for (UParticleLODLevel* Level : SelectedEmitter->LODLevels)
        {
            if (!Level)
                continue;
            Level->Modify();
            // A level has a single slot for type data, so a new type data module replaces the one
            // there, while other modules are appended.
            if (auto* TypeData = Cast<UParticleModuleTypeDataBase>(Module))
                Level->TypeDataModule = TypeData;
            else
                Level->Modules.push_back(Module);
        }
        SelectedEmitter->UpdateModuleLists();
    }
    if (bRecorded)
        EndTransaction(TEXT("CreateNewModule"));
    ReloadSimulation();
    SetSelection(SelectedEmitter, Module);
    RefreshEmitterCanvas();
}

// Makes Emitter and Module the current selection and refreshes the views that show it. A module
// without an emitter is dropped. The index is looked up in the current LOD level and stays
// INDEX_NONE if there is no such level, which is why the LOD commands select the same objects
// again after changing the level.
void FCascadeEditor::SetSelection(UParticleEmitter* Emitter, UParticleModule* Module)
{
    SelectedEmitter = Emitter;
    SelectedModule = Emitter ? Module : nullptr;
    SelectedModuleIndex = INDEX_NONE;
    if (SelectedModule)
        if (UParticleLODLevel* Level = GetLODLevel(Emitter, GetCurrentLODIndex()))
            SelectedModuleIndex = Level->GetModuleIndex(SelectedModule);
    RefreshProperties();
    SelectCurvesOfSelection();
    RefreshEmitterCanvas();
}

void FCascadeEditor::DeleteSelectedEmitter()
{
    if (!SelectedEmitter || !PartSys)
        return;
    // A local copy keeps the pointer usable on its own, since SetSelection clears the member
    // further down.
    UParticleEmitter* Emitter = SelectedEmitter;
    const bool bRecorded = BeginTransaction(TEXT("DeleteSelectedEmitter"));
    PartSys->Modify();
    if (PartSys->CurveEdSetup)
    {
        TArray<UObject*> Curves;
        for (UParticleLODLevel* Level : Emitter->LODLevels)
            if (Level)
            {
                if (Level->RequiredModule)
                    Level->RequiredModule->GetCurveObjects(Curves);
                for (UParticleModule* M : Level->Modules)
                    if (M)
                        M->GetCurveObjects(Curves);
            }
        // Curves leave the curve editor's set-up before the emitter leaves the system; otherwise
        // its tabs would go on listing curves of an emitter that is gone.
        for (UObject* Curve : Curves)
            PartSys->CurveEdSetup->RemoveCurve(Curve);
    }
    std::erase(PartSys->Emitters, Emitter);
    PartSys->PostEditChange(nullptr);
    ReloadSimulation();
    SetSelection(nullptr, nullptr);
    RefreshEmitterCanvas();
    if (bRecorded)
        EndTransaction(TEXT("DeleteSelectedEmitter"));
}

void FCascadeEditor::DeleteSelectedModule()
{
    if (!SelectedEmitter || !SelectedModule)
        return;
    if (GetCurrentLODIndex() != 0)
    {
        appMessageBox(AMT_OK, FString(), LocalizeCascade(TEXT("CascadeLODDeleteError")));
        return;
    }
    // Held locally because the curves are still collected from the module after it has been taken
    // out of the levels.
    UParticleModule* Module = SelectedModule;
    const bool bRecorded = BeginTransaction(TEXT("DeleteSelectedModule"));
    SelectedEmitter->Modify();
    // CreateNewModule puts one object into every level, so it is removed from every level; taking
    // it from the top one alone would leave it running in the others. The module may sit in the
    // list or in the type data slot, so both are handled.
    for (UParticleLODLevel* Level : SelectedEmitter->LODLevels)
    {
        if (!Level)
            continue;
        Level->Modify();
        std::erase(Level->Modules, Module);
        if (Level->TypeDataModule == Module)
            Level->TypeDataModule = nullptr;
    }
    SelectedEmitter->UpdateModuleLists();
    if (PartSys && PartSys->CurveEdSetup)
    {
        TArray<UObject*> Curves;
        Module->GetCurveObjects(Curves);
        for (UObject* Curve : Curves)
            PartSys->CurveEdSetup->RemoveCurve(Curve);
    }
    if (bRecorded)
        EndTransaction(TEXT("DeleteSelectedModule"));
    ReloadSimulation();
    SetSelection(SelectedEmitter, nullptr);
    RefreshEmitterCanvas();
}

void FCascadeEditor::SelectCurvesOfSelection()
{
    RefreshCurveEditor();
}

// Copies an emitter into DestSystem, which need not be the system being edited. It opens no
// transaction and calls no Modify on the destination; the duplicate command does both before
// calling. With bShare the copy keeps its own levels but points them at the source's modules, so a
// later change to such a module shows in both emitters.
bool FCascadeEditor::DuplicateEmitter(UParticleEmitter* SourceEmitter, UParticleSystem* DestSystem,
                                      bool bShare)
{
    if (!SourceEmitter || !DestSystem)
        return false;
    auto* Copy = Cast<UParticleEmitter>(StaticDuplicateObject(SourceEmitter, DestSystem));
    if (!Copy)
        return false;
    if (bShare)
    {
        // The copy's levels use the source's modules themselves.
        for (size_t I = 0; I < Copy->LODLevels.size() && I < SourceEmitter->LODLevels.size(); ++I)
        {
            UParticleLODLevel* To = Copy->LODLevels[I];
            const UParticleLODLevel* From = SourceEmitter->LODLevels[I];
            if (To && From)
            {
                To->Modules = From->Modules;
                To->TypeDataModule = From->TypeDataModule;
                To->RequiredModule = From->RequiredModule;
            }
        }
    }
    Copy->EmitterName = SourceEmitter->EmitterName;
    DestSystem->Emitters.push_back(Copy);
    MarkTransactional(DestSystem);
    Copy->UpdateModuleLists();
    if (DestSystem == PartSys)
        ReloadSimulation();
    return true;
}

// First half of a pair with ReplaceChangedDistributions: notes which distribution objects the
// edited object holds before a property change. Properties that do not refer to a float or vector
// distribution leave the record empty, and the second half then does nothing.
void FCascadeEditor::RememberDistributions(FProperty* Property)
{
    DistributionBeingChanged = nullptr;
    DistributionsBefore.clear();
    if (!Property || Property->Type != EPropertyType::Object || !Property->PropertyClass ||
        !(Property->PropertyClass->IsChildOf(UDistributionFloat::StaticClass()) ||
          Property->PropertyClass->IsChildOf(UDistributionVector::StaticClass())))
        return;
    // The innermost selected object is taken as the one being edited: the module, else the
    // emitter, else the system.
    UObject* Holder = SelectedModule ? static_cast<UObject*>(SelectedModule)
                      : SelectedEmitter ? static_cast<UObject*>(SelectedEmitter)
                                        : static_cast<UObject*>(PartSys);
    if (!Holder)
        return;
    DistributionBeingChanged = Holder;
    DistributionsBefore = GetRawDistributionSlots(Holder);
}

// Compares the slots with those noted earlier, position by position, and repoints curve editor
// entries. If the slots were {A, B} and are now {A, C}, entries that showed B show C; without this
// they would go on editing an object no longer in use. Returns whether any entry changed.
bool FCascadeEditor::ReplaceChangedDistributions()
{
    UObject* Holder = DistributionBeingChanged;
    // Cleared before anything can return, so a record is used at most once.
    DistributionBeingChanged = nullptr;
    if (!Holder || !PartSys || !PartSys->CurveEdSetup)
        return false;
    const TArray<UObject*> After = GetRawDistributionSlots(Holder);
    bool bReplaced = false;
    for (size_t I = 0; I < After.size() && I < DistributionsBefore.size(); ++I)
    {
        UObject* Old = DistributionsBefore[I];
        // A slot that was empty, has become empty or still holds the same object gives nothing to
        // repoint.
        if (!Old || !After[I] || Old == After[I])
            continue;
        for (FCurveEdTab& Tab : PartSys->CurveEdSetup->Tabs)
            for (FCurveEdEntry& Entry : Tab.Curves)
                if (Entry.CurveObject == Old)
                {
                    Entry.CurveObject = After[I];
                    bReplaced = true;
                }
    }
    DistributionsBefore.clear();
    return bReplaced;
}

void FCascadeEditor::NotifyPreChange(void* /*Src*/, FProperty* PropertyAboutToChange)
{
    // The result is not needed here: NotifyPostChange closes by name, which does nothing if
    // another transaction was open. The old slots and the Modify calls must come before the
    // property is written.
    BeginTransaction(TEXT("CascadePropertyChange"));
    RememberDistributions(PropertyAboutToChange);
    if (PartSys)
        PartSys->Modify();
    if (SelectedEmitter)
        SelectedEmitter->Modify();
    if (SelectedModule)
        SelectedModule->Modify();
}

void FCascadeEditor::NotifyPostChange(void* /*Src*/, FProperty* PropertyThatChanged)
{
    // Curve entries are repointed first, then the change is announced from the module outwards to
    // the system, and only then does the preview reload, so it starts from settled data. The
    // transaction stays open until that is done.
    ReplaceChangedDistributions();
    if (SelectedModule)
        SelectedModule->PostEditChange(PropertyThatChanged);
    if (SelectedEmitter)
        SelectedEmitter->PostEditChange(PropertyThatChanged);
    if (PartSys)
        PartSys->PostEditChange(PropertyThatChanged);
    ReloadSimulation();
    EndTransaction(TEXT("CascadePropertyChange"));
    RefreshEmitterCanvas();
    RefreshCurveEditor();
}

void FCascadeEditor::TickEditor(float DeltaSeconds)
{
    if (!PartSysComp || bPaused)
        return;
    // At a SimSpeed of 0.25 a frame of 0.04 seconds moves the preview on by 0.01 seconds.
    PartSysComp->TickEditor(DeltaSeconds * SimSpeed);
}

// Carries out a menu or toolbar command and returns whether the id belongs to this editor. True
// does not mean that something changed: a known id with nothing selected is still claimed. The two
// id ranges are tested before the switch because their offset from the start is the class index.
bool FCascadeEditor::ProcessCascadeCommand(int32 Id, bool bChecked)
{
    if (Id >= IDM_CASCADE_NEW_EMITTER_START && Id <= IDM_CASCADE_NEW_EMITTER_END)
    {
        NewEmitter(Id - IDM_CASCADE_NEW_EMITTER_START);
        return true;
    }
    if (Id >= IDM_CASCADE_NEW_MODULE_START && Id <= IDM_CASCADE_NEW_MODULE_END)
    {
        if (SelectedEmitter)
            CreateNewModule(Id - IDM_CASCADE_NEW_MODULE_START);
        return true;
    }
    const int32 LODCount = PartSys ? PartSys->GetLODLevelCount() : 0;
    switch (Id)
    {
        case IDM_CASCADE_RENAME_EMITTER: RenameEmitter(); return true;
        case IDM_CASCADE_SELECT_PARTICLESYSTEM: SetSelection(nullptr, nullptr); return true;
        case IDM_CASCADE_DELETE_MODULE: DeleteSelectedModule(); return true;
        case IDM_CASCADE_DELETE_EMITTER: DeleteSelectedEmitter(); return true;
        // This flips the module's own state and ignores bChecked. The set of modules stays the
        // same, so a restart is enough and no reload is needed.
        case IDM_CASCADE_ENABLE_MODULE:
            if (SelectedModule)
            {
                const bool bRecorded = BeginTransaction(TEXT("EnableModule"));
                SelectedModule->Modify();
                SelectedModule->bEnabled = !SelectedModule->bEnabled;
                if (bRecorded)
                    EndTransaction(TEXT("EnableModule"));
                RestartSimulation();
                RefreshEmitterCanvas();
            }
            return true;
        case IDM_CASCADE_DUPLICATE_EMITTER:
        case IDM_CASCADE_DUPLICATE_SHARE_EMITTER:
            if (SelectedEmitter && PartSys)
            {
                const bool bRecorded = BeginTransaction(TEXT("EmitterDuplicate"));
                PartSys->Modify();
                DuplicateEmitter(SelectedEmitter, PartSys, Id == IDM_CASCADE_DUPLICATE_SHARE_EMITTER);
                if (bRecorded)
                    EndTransaction(TEXT("EmitterDuplicate"));
                RefreshEmitterCanvas();
            }
            return true;
        case IDM_CASCADE_RESET_SYSTEM:
        case IDM_CASCADE_RESET_IN_LEVEL: RestartSimulation(); return true;
        case IDM_CASCADE_ORBIT_MODE: bOrbitMode = bChecked; return true;
        case IDM_CASCADE_WIREFRAME: bWireframe = bChecked; RefreshPreview(); return true;
        case IDM_CASCADE_BOUNDS: bBounds = bChecked; RefreshPreview(); return true;
        case IDM_CASCADE_TOGGLE_GRID:
            // Only the grid bit is set or cleared; the other option bits keep their values, and
            // the destructor saves them together.
            if (EditorOptions)
                EditorOptions->Flags =
                    bChecked ? (EditorOptions->Flags | CASCADE_OPTION_GRID) : (EditorOptions->Flags & ~CASCADE_OPTION_GRID);
            if (PreviewVC)
                PreviewVC->SetShowFlags(SHOW_Grid, bChecked);
            RefreshPreview();
            return true;
        case IDM_CASCADE_PLAY: bPaused = false; return true;
        case IDM_CASCADE_PAUSE: bPaused = true; return true;
        case IDM_CASCADE_SPEED_1: SimSpeed = 0.01f; return true;
        case IDM_CASCADE_SPEED_10: SimSpeed = 0.1f; return true;
        case IDM_CASCADE_SPEED_25: SimSpeed = 0.25f; return true;
        case IDM_CASCADE_SPEED_50: SimSpeed = 0.5f; return true;
        case IDM_CASCADE_SPEED_100: SimSpeed = 1.0f; return true;
        // Changing the loop setting also drops a reset that was waiting under the old one.
        case IDM_CASCADE_LOOP_SYSTEM: bResetOnFinish = bChecked; bPendingReset = false; return true;
        case IDM_CASCADE_REALTIME:
            if (PreviewVC)
                PreviewVC->bRealtime = bChecked;
            return true;
        case IDM_CASCADE_WIRE_SPHERE: bWireSphere = bChecked; RefreshPreview(); return true;
        case IDM_CASCADE_UNDO: Undo(); return true;
        case IDM_CASCADE_REDO: Redo(); return true;
        case IDM_CASCADE_LOD_HIGH: SetCurrentLODIndex(0); SetSelection(SelectedEmitter, SelectedModule); return true;
        case IDM_CASCADE_LOD_HIGHER:
            // At level 0 this asks for -1, which SetCurrentLODIndex turns back into 0.
            SetCurrentLODIndex(GetCurrentLODIndex() - 1);
            SetSelection(SelectedEmitter, SelectedModule);
            return true;
        case IDM_CASCADE_LOD_LOWER:
            SetCurrentLODIndex(GetCurrentLODIndex() + 1);
            SetSelection(SelectedEmitter, SelectedModule);
            return true;
        // The last level is the count less one; with no levels that is -1, and the index becomes
        // 0.
        case IDM_CASCADE_LOD_LOW: SetCurrentLODIndex(LODCount - 1); SetSelection(SelectedEmitter, SelectedModule); return true;
        default: return false;
    }
}

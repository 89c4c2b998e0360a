/*
 * Carries out the particle editor's operations on emitters and modules: rename, create, delete,
 * duplicate, copy and paste. Each operation takes the editor as its context, checks its input,
 * records objects for undo where it edits them in place, changes the system's lists, and then
 * rebuilds the module lists and restarts the preview where the layout changed. Modules are matched
 * across LOD levels by their place in the list, so creating and pasting add to each level and
 * deleting removes the same place from each. Copy and held duplicates go to the clipboard of
 * GVFXEditorSupport, from which the paste functions are given their objects.
 */
#include "Development/Src/VFXEditor/CascadeOps/ParticleEmitterOps.h"

#include "Development/Src/QuorEditor/ContentTools/CurveScaler.h"
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXModuleBurst.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/Module/VFXEditorSupport.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Random.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>

namespace
{
// The text of Key with its first "%s" replaced by Name (never used as a
// format: a stray '%' in a translation stays as it is).
FString FormatWithName(const TCHAR* Key, const FString& Name)
{
    // With the text "No %s here", At is 3: Left(3) keeps "No ", and Mid(5) goes on after the two
    // characters of the mark. A text without the mark is returned whole and Name is dropped.
    const FString Text = LocalizeCascade(Key);
    const int32 At = Text.InStr(FString(TEXT("%s")), false, ESearchCase::CaseSensitive);
    return At < 0 ? Text : Text.Left(At) + Name + Text.Mid(At + 2);
}

void ShowMessage(const FString& Text)
{
    appMessageBox(AMT_OK, FString(), Text);
}

// Records Object in the open transaction; objects the editor changes are
// made transactional first, so an undo finds them.
void ModifyForEdit(UObject* Object)
{
    if (!Object)
        return;
    Object->SetFlags(RF_Transactional);
    Object->Modify();
}

// The LOD levels are objects of their own holding the module lists, so recording the emitter alone
// would not bring a changed list back on undo.
void ModifyEmitter(UParticleEmitter* Emitter)
{
    ModifyForEdit(Emitter);
    if (Emitter)
        for (UParticleLODLevel* Level : Emitter->LODLevels)
            ModifyForEdit(Level);
}

void PostChange(UObject* Object)
{
    if (Object)
        Object->PostEditChange(nullptr);
}

// A transaction the operation opened (false: one was open already and the
// base editor said so; the operation then goes on unrecorded).
class FOpTransaction
{
public:
    // Only the pointer to the name is kept, so the text must outlive this object; the callers pass
    // literals.
    FOpTransaction(FCascadeEditor& InEditor, const TCHAR* InName)
        : Editor(InEditor), Name(InName), bOpen(InEditor.BeginTransaction(InName))
    {
    }
    ~FOpTransaction() { End(); }
    // Safe to call twice: bOpen is cleared, so the destructor does nothing after an explicit End.
    // The destructor covers the early returns.
    void End()
    {
        if (bOpen)
            Editor.EndTransaction(Name);
        bOpen = false;
    }

private:
    FCascadeEditor& Editor;
    const TCHAR* Name;
    bool bOpen;
};

UObject* Duplicate(UObject* Source, UObject* Outer)
{
    return Source ? StaticDuplicateObject(Source, Outer) : nullptr;
}

// The plain assignment copies every value but also shares the Distribution pointer. The second
// line replaces it with a duplicate under Outer, so that editing one emitter's curve leaves the
// other's alone. A null distribution stays null.
template <class TRaw> void CopyRawDistribution(const TRaw& From, TRaw& To, UObject* Outer)
{
    To = From;
    To.Distribution = static_cast<decltype(To.Distribution)>(Duplicate(From.Distribution, Outer));
}

// Modules whose life-relative curves are edited on a scale of 1000.
UObject* GetLifeScaledCurve(UParticleModule* Module, int32 Which)
{
    // Which is 0 or 1. The two multiply modules have one curve and give null for 1; the two colour
    // modules give colour for 0 and alpha for 1.
    if (auto* M = Cast<UParticleModuleRotationRateMultiplyLife>(Module))
        return Which == 0 ? M->LifeMultiplier.Distribution : nullptr;
    if (auto* M = Cast<UParticleModuleSizeMultiplyLife>(Module))
        return Which == 0 ? M->LifeMultiplier.Distribution : nullptr;
    if (auto* M = Cast<UParticleModuleColorOverLife>(Module))
        return Which == 0 ? static_cast<UObject*>(M->ColorOverLife.Distribution)
                          : static_cast<UObject*>(M->AlphaOverLife.Distribution);
    if (auto* M = Cast<UParticleModuleColorScaleOverLife>(Module))
        return Which == 0 ? static_cast<UObject*>(M->ColorScaleOverLife.Distribution)
                          : static_cast<UObject*>(M->AlphaScaleOverLife.Distribution);
    return nullptr;
}

// Multiplies by 1000 and keeps no mark that it did so: a second call on the same module would
// scale by 1,000,000 in all. It is therefore called once, on a newly made module, after its
// defaults are set. Distributions that are not constant curves are left alone.
void ScaleLifeCurves(UParticleModule* Module)
{
    for (int32 Which = 0; Which < 2; ++Which)
    {
        UObject* Curve = GetLifeScaledCurve(Module, Which);
        if (Curve &&
            (Curve->IsA<UDistributionFloatConstantCurve>() || Curve->IsA<UDistributionVectorConstantCurve>()))
            ScaleCurveDistribution(Curve, 1000.0f / 1.0f);
    }
}

// The material of a new emitter: the first selected material, else the
// engine's default particle material when its package is there.
UMaterialInterface* GetNewEmitterMaterial()
{
    if (GEditor && GEditor->GetSelectedObjects())
        if (auto* Selected = GEditor->GetSelectedObjects()->GetTop<UMaterialInterface>())
            return Selected;
    // A material already in memory is taken without loading. The package file is looked for before
    // LoadObject, and null is returned when it is not found, so an emitter can end up with no
    // material.
    if (auto* Found = FindObject<UMaterialInterface>(nullptr, TEXT("EngineMaterials.DefaultParticle")))
        return Found;
    FString Path;
    if (FindPackageFile(FString(TEXT("EngineMaterials")), Path))
        return LoadObject<UMaterialInterface>(TEXT("EngineMaterials"), TEXT("DefaultParticle"));
    return nullptr;
}

bool HasLevelSetting(const UParticleEmitter* Emitter, int32 Setting)
{
    return std::any_of(Emitter->LODLevels.begin(), Emitter->LODLevels.end(),
                       [Setting](const UParticleLODLevel* L) { return L && L->LevelSetting == Setting; });
}

// How often Module stands in System (required, modules and type data of
// every LOD level of every emitter).
int32 CountUses(const UParticleSystem* System, const UParticleModule* Module)
{
    // Each comparison adds 0 or 1, and the list adds every occurrence. A module shared by the
    // lists of three levels counts 3; one that stands in a single list counts 1.
    int32 Uses = 0;
    for (const UParticleEmitter* Emitter : System->Emitters)
        if (Emitter)
            for (const UParticleLODLevel* Level : Emitter->LODLevels)
                if (Level)
                {
                    Uses += Level->RequiredModule == Module;
                    Uses += Level->TypeDataModule == Module;
                    Uses += int32(std::count(Level->Modules.begin(), Level->Modules.end(), Module));
                }
    return Uses;
}

// True as soon as one curve of Module appears in any tab. A null module or setup has none.
bool HasCurvesInSetup(UParticleModule* Module, UInterpCurveEdSetup* Setup)
{
    if (!Module || !Setup)
        return false;
    TArray<UObject*> Curves;
    Module->GetCurveObjects(Curves);
    for (const FCurveEdTab& Tab : Setup->Tabs)
        for (const FCurveEdEntry& Entry : Tab.Curves)
            if (std::find(Curves.begin(), Curves.end(), Entry.CurveObject) != Curves.end())
                return true;
    return false;
}

// The level's module at Index, its type-data module for -1.
UParticleModule* ModuleAt(const UParticleLODLevel* Level, int32 Index)
{
    if (!Level)
        return nullptr;
    if (Index < 0)
        return Level->TypeDataModule;
    return size_t(Index) < Level->Modules.size() ? Level->Modules[size_t(Index)] : nullptr;
}

// Every effect emitter instance of every live component playing System
// resets its modules' per-instance data.
void ResetVFXModuleData(const UParticleSystem* System)
{
    for (TObjectIterator<UParticleSystemComponent> It; It; ++It)
    {
        UParticleSystemComponent* Component = *It;
        // Templates and components being destroyed are passed over, as are those playing another
        // system.
        if (Component->IsTemplate() || Component->IsPendingKill() || Component->Template != System)
            continue;
        // The type check must come before the static_cast, since the instance list can also hold
        // the engine's own instances.
        for (FParticleEmitterInstance* Instance : Component->EmitterInstances)
            if (Instance && Instance->IsA(&FVFXParticleEmitterInstanceBase::StaticType))
                static_cast<FVFXParticleEmitterInstanceBase*>(Instance)->ResetModules();
    }
}
} // namespace

// Takes the low eight bits of three random numbers, one per channel, so each is from 0 to 255.
// Alpha is fixed at 255.
FColor MakeRandomEditorColor()
{
    const uint8 R = uint8(appRand() & 0xFF);
    const uint8 G = uint8(appRand() & 0xFF);
    const uint8 B = uint8(appRand() & 0xFF);
    return FColor(R, G, B, 255);
}

// Clears the spawn-disabled flag on the sprite emitters named by a burst module, for use when that
// module goes away. Any other module, or null, does nothing, so callers can pass whatever they are
// deleting. Emitters are matched by name, and only those with the flag set are recorded and
// changed.
void ClearBurstMarks(UParticleSystem* System, const UParticleModule* BurstModule)
{
    const auto* Burst = Cast<UVFXParticleModuleBurstEmitter>(BurstModule);
    if (!System || !Burst)
        return;
    for (UParticleEmitter* Emitter : System->Emitters)
        if (auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter);
            Sprite && Sprite->EmitterName == Burst->ChildEmitterName &&
            (Sprite->EmitterFlags & VFXEMIT_SpawnDisabled))
        {
            Sprite->Modify();
            // Only this bit is cleared; the emitter's other flags stay as they were.
            Sprite->EmitterFlags &= ~uint32(VFXEMIT_SpawnDisabled);
        }
}

namespace
{
// The edited effect system's settings node as the parent of Emitter's.
void LinkSystemSettings(FCascadeEditor& Editor, UParticleEmitter* Emitter)
{
    auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter);
    auto* System = Cast<UVFXParticleSystem>(Editor.PartSys);
    if (Sprite && System && Sprite->Matrix)
        Sprite->Matrix->Parent = System->Matrix;
}
} // namespace

void VFXCascadeRenameEmitter(FCascadeEditor& Editor)
{
    UParticleEmitter* Emitter = Editor.SelectedEmitter;
    if (!Emitter)
        return;
    FOpTransaction Transaction(Editor, TEXT("EmitterRename"));
    ModifyForEdit(Editor.PartSys);
    ModifyForEdit(Editor.PartSysComp);
    // The name lives in the emitter: it is recorded too, or an undo would
    // leave the new name.
    ModifyForEdit(Emitter);

    FString Entered;
    // A cancelled prompt or an empty name leaves the old name. The emitter itself is passed along
    // with the new name, which is made unique within the system.
    if (Editor.PromptEmitterName(Emitter->EmitterName.ToString(), Entered) && !Entered.IsEmpty())
        Emitter->EmitterName =
            FVFXEditorSupport::MakeUniqueEmitterName(Editor.PartSys, Emitter, FName(Entered));

    PostChange(Editor.PartSysComp);
    PostChange(Editor.PartSys);
    Transaction.End();
    Editor.RefreshEmitterCanvas();
}

void VFXCascadeNewEmitter(FCascadeEditor& Editor, int32 ClassIndex)
{
    UParticleSystem* System = Editor.PartSys;
    if (!System)
        return;
    ModifyForEdit(System);
    ModifyForEdit(Editor.PartSysComp);

    const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
    // An index out of range gives a null class, which fails the next test and is reported as
    // "None". The test is for the exact class, so a derived emitter class is refused too.
    UClass* Class =
        ClassIndex >= 0 && size_t(ClassIndex) < Classes.size() ? Classes[size_t(ClassIndex)] : nullptr;
    if (Class != UVFXParticleSpriteEmitter::StaticClass())
        ShowMessage(FormatWithName(TEXT("Prompt_4"), Class ? Class->GetName() : FString(TEXT("None"))));
    else if (auto* Emitter =
                 ConstructObject<UVFXParticleSpriteEmitter>(Class, System, NAME_None, RF_Transactional))
    {
        if (UParticleLODLevel* Level0 = Emitter->GetLODLevel(0))
        {
            if (Level0->RequiredModule)
                Level0->RequiredModule->ModuleEditorColor = MakeRandomEditorColor();
        }
        else
            Emitter->CreateLODLevel(0);
        Emitter->SetToSensibleDefaults();
        Emitter->Material = GetNewEmitterMaterial();

        // The engine's new emitter has level 0 only: it gets every further
        // level the first emitter has, so that the LOD levels line up.
        if (const UParticleEmitter* First = System->Emitters.empty() ? nullptr : System->Emitters[0])
            for (size_t I = 1; I < First->LODLevels.size(); ++I)
                if (const UParticleLODLevel* Level = First->LODLevels[I])
                    Emitter->CreateLODLevel(Level->LevelSetting, false);

        // The lists are rebuilt once all levels exist, and before PostEditChange, so that the
        // emitter is notified in its finished state.
        Emitter->UpdateModuleLists();
        Emitter->PostEditChange(nullptr);
        // The levels and their modules were made along the way without this flag being asked for
        // here; it is set so that later edits to them can be undone.
        for (UParticleLODLevel* Level : Emitter->LODLevels)
            if (Level)
            {
                Level->SetFlags(RF_Transactional);
                if (Level->RequiredModule)
                    Level->RequiredModule->SetFlags(RF_Transactional);
                for (UParticleModule* Module : Level->Modules)
                    if (Module)
                        Module->SetFlags(RF_Transactional);
            }

        // The name is settled and the settings node linked before the emitter joins the system's
        // list.
        Emitter->EmitterName =
            FVFXEditorSupport::MakeUniqueEmitterName(System, Emitter, Emitter->EmitterName);
        LinkSystemSettings(Editor, Emitter);

        System->Emitters.push_back(Emitter);
        // Runs after the push, so for an empty system Emitters[0] is the new emitter. One distance
        // is made per level: three levels give 0, 2500 and 5000. Distances already present are
        // kept.
        if (System->LODDistances.empty() && System->Emitters[0])
        {
            const size_t Levels = System->Emitters[0]->LODLevels.size();
            for (size_t I = 0; I < Levels; ++I)
                System->LODDistances.push_back(float(I) * 2500.0f);
        }
        // The preview's instances were laid out for the old emitter list.
        Editor.RestartSimulation();
    }

    PostChange(Editor.PartSysComp);
    PostChange(System);
    Editor.RefreshEmitterCanvas();
}

void VFXCascadeCreateNewModule(FCascadeEditor& Editor, int32 ModuleClassIndex)
{
    UParticleEmitter* Emitter = Editor.SelectedEmitter;
    UParticleSystem* System = Editor.PartSys;
    // New modules are made at level 0 only, because the loop below then adds one to every level,
    // which keeps the places in the lists equal.
    if (!Emitter || !System || Editor.GetCurrentLODIndex() != 0)
        return;
    const TArray<UClass*>& Classes = GetCascadeModuleClasses();
    if (ModuleClassIndex < 0 || size_t(ModuleClassIndex) >= Classes.size())
        return;
    UClass* Class = Classes[size_t(ModuleClassIndex)];
    const UParticleLODLevel* Level0 = Emitter->GetLODLevel(0);
    // A level has a single type-data slot, so a second type-data module is refused before the
    // transaction opens, and nothing is recorded.
    if (Class->IsChildOf(UParticleModuleTypeDataBase::StaticClass()) && Level0 && Level0->TypeDataModule)
    {
        ShowMessage(LocalizeCascade(TEXT("Error_TypeDataModuleAlreadyPresent")));
        return;
    }

    FOpTransaction Transaction(Editor, TEXT("CreateNewModule"));
    ModifyForEdit(System);
    ModifyForEdit(Editor.PartSysComp);
    ModifyEmitter(Emitter);
    ModifyForEdit(Editor.SelectedModule);

    // Each level gets a module of its own. With levels 0, 1 and 2, three are made, and those of
    // levels 1 and 2 have bEditable 0, which the frame's SetSelection shows as read-only. Type
    // data goes into its slot, anything else to the end of the list.
    for (UParticleLODLevel* Level : Emitter->LODLevels)
    {
        if (!Level)
            continue;
        auto* Module = ConstructObject<UParticleModule>(Class, System, NAME_None, RF_Transactional);
        if (!Module)
            continue;
        Module->ModuleEditorColor = MakeRandomEditorColor();
        if (Level->Level != 0)
            Module->bEditable = 0;
        Module->SetToSensibleDefaults();
        ScaleLifeCurves(Module);
        if (auto* TypeData = Cast<UParticleModuleTypeDataBase>(Module))
            Level->TypeDataModule = TypeData;
        else
            Level->Modules.push_back(Module);
    }

    // Must follow the change to the levels and come before the restart, so that the preview is
    // built from the new lists.
    Emitter->UpdateModuleLists();
    // The preview's instances were laid out for the old module list.
    Editor.RestartSimulation();
    PostChange(Editor.PartSysComp);
    PostChange(System);
    Transaction.End();
    Editor.RefreshEmitterCanvas();
}

void VFXCascadeDeleteSelectedEmitter(FCascadeEditor& Editor)
{
    UParticleEmitter* Emitter = Editor.SelectedEmitter;
    // One undo step for the marks and the delete: the base editor's
    // transaction joins this one.
    const bool bOuter = Emitter && GEditor && !Editor.IsTransactionOpen();
    if (bOuter)
        GEditor->BeginTransaction(TEXT("DeleteSelectedEmitter"));
    // The burst modules are looked at before the delete, while the emitter's levels can still be
    // walked. Emitters that one of them had marked can then spawn again.
    if (Emitter)
        for (const UParticleLODLevel* Level : Emitter->LODLevels)
            if (Level)
                for (const UParticleModule* Module : Level->Modules)
                    ClearBurstMarks(Editor.PartSys, Module);
    // The qualified name calls the base's version directly. A virtual call would come back here
    // through the frame's override, without end.
    Editor.FCascadeEditor::DeleteSelectedEmitter();
    if (bOuter)
        GEditor->EndTransaction();
}

// Removes the selected module and its counterparts at the same place in the other levels, together
// with their curves and burst marks. It works only at level 0, where the place is looked up.
void VFXCascadeDeleteSelectedModule(FCascadeEditor& Editor)
{
    UParticleEmitter* Emitter = Editor.SelectedEmitter;
    UParticleModule* Module = Editor.SelectedModule;
    UParticleSystem* System = Editor.PartSys;
    if (!Emitter || !Module || !System || Editor.GetCurrentLODIndex() != 0)
        return;
    const UParticleLODLevel* Level0 = Emitter->GetLODLevel(0);
    // INDEX_NONE from here on stands for the type-data module, which is how ModuleAt reads a
    // negative index. A module at place 3 is thus removed at place 3 of each level, and type data
    // from each level's slot.
    const int32 Index = Level0 ? Level0->GetModuleIndex(Module) : INDEX_NONE;
    // Out of the list the module must be the type data: the required module
    // (or a stale selection) is never deleted, nor the type data in its place.
    if (Index == INDEX_NONE && (!Level0 || Level0->TypeDataModule != Module))
        return;

    FOpTransaction Transaction(Editor, TEXT("DeleteSelectedModule"));
    ModifyEmitter(Emitter);
    ModifyForEdit(Module);
    ModifyForEdit(System);
    ModifyForEdit(Editor.PartSysComp);

    if (UInterpCurveEdSetup* Setup = System->CurveEdSetup)
    {
        // Curves of a module that also stands elsewhere in the system are kept here, since the
        // other place still uses them.
        if (HasCurvesInSetup(Module, Setup) && CountUses(System, Module) <= 1)
            FVFXUtility::RemoveObjectCurvesFromEditor(Module, Setup);
        // Starts at 1 because level 0's module is the selected one, dealt with above. ModuleAt may
        // give null for a level here.
        for (size_t I = 1; I < Emitter->LODLevels.size(); ++I)
            FVFXUtility::RemoveObjectCurvesFromEditor(ModuleAt(Emitter->LODLevels[I], Index), Setup);
        Editor.RefreshCurveEditor();
    }

    // The curve editor's refresh may have changed the selection.
    if (!Editor.SelectedEmitter)
        return;

    bool bRemoved = false;
    for (UParticleLODLevel* Level : Emitter->LODLevels)
    {
        UParticleModule* Target = ModuleAt(Level, Index);
        if (!Target)
            continue;
        // Type data lives in its slot and not in the list, so the slot is emptied here and the
        // erase below finds nothing to remove.
        if (Target->IsA<UParticleModuleTypeDataBase>() && Level->TypeDataModule == Target)
            Level->TypeDataModule = nullptr;
        // Running instances hold data for the effect modules, so it is reset while the module is
        // still in its level.
        if (Target->IsA<UVFXParticleModule>())
            ResetVFXModuleData(System);
        ClearBurstMarks(System, Target);
        // Removes every occurrence of the module, so the modules behind it move up one place. That
        // is why the lists are rebuilt afterwards.
        std::erase(Level->Modules, Target);
        bRemoved = true;
    }
    if (bRemoved)
    {
        Emitter->UpdateModuleLists();
        Editor.RestartSimulation();
    }

    PostChange(System);
    // Drops the selection of the removed module, so that the property window turns to the emitter.
    Editor.SetSelection(Emitter, nullptr);
    Editor.RefreshEmitterCanvas();
    Transaction.End();
}

namespace
{
// Every setting the effect sprite emitter declares, its sub-objects duplicated into To.
void CopyVFXEmitterSettings(const UVFXParticleSpriteEmitter& From, UVFXParticleSpriteEmitter& To)
{
    // A setting added to the emitter class must be added here too, or duplicates and pasted
    // emitters will keep its default value. Everything down to MaterialPasses is a plain
    // assignment.
    To.SpawnValue = From.SpawnValue;
    To.EmitterFlags = From.EmitterFlags;
    To.OrientationMode = From.OrientationMode;
    To.Enabled = From.Enabled;
    To.BlendFactor = From.BlendFactor;
    To.FollowFactor = From.FollowFactor;
    To.EmitterParamA = From.EmitterParamA;
    To.EmitterParamB = From.EmitterParamB;
    To.TrackParameter = From.TrackParameter;
    To.DelayFrames = From.DelayFrames;
    To.DurationFrames = From.DurationFrames;
    To.LoopCount = From.LoopCount;
    To.LoopStartFrame = From.LoopStartFrame;
    To.LoopEndFrame = From.LoopEndFrame;
    To.MaxParticles = From.MaxParticles;
    To.SpriteSet = From.SpriteSet;
    std::copy(std::begin(From.DepthFade), std::end(From.DepthFade), std::begin(To.DepthFade));
    To.OwnerScaleFactor = From.OwnerScaleFactor;
    To.ColorScaleA = From.ColorScaleA;
    To.ColorScaleB = From.ColorScaleB;
    To.BlendMode = From.BlendMode;
    To.BlendVariant = From.BlendVariant;
    To.MaterialPasses = From.MaterialPasses;
    // The owned sub-objects: the settings node and the five distributions.
    To.Matrix = static_cast<UVFXMatrix*>(Duplicate(From.Matrix, &To));
    CopyRawDistribution(From.ParticleCount, To.ParticleCount, &To);
    CopyRawDistribution(From.SpawnInterval, To.SpawnInterval, &To);
    CopyRawDistribution(From.SpawnDistance, To.SpawnDistance, &To);
    CopyRawDistribution(From.ColourOverTime, To.ColourOverTime, &To);
    CopyRawDistribution(From.AlphaOverTime, To.AlphaOverTime, &To);
}
} // namespace

bool VFXCascadeDuplicateEmitter(FCascadeEditor& Editor, UParticleEmitter* Source, UParticleSystem* DestSystem,
                                bool bShare)
{
    if (!Source || !DestSystem)
        return false;
    UClass* Class = Source->GetClass();
    // Only these two exact classes are accepted. The casts below rely on it: Copy is made from the
    // same class, so when Source is an effect emitter, Copy is one as well.
    if (Class != UParticleSpriteEmitter::StaticClass() && Class != UVFXParticleSpriteEmitter::StaticClass())
    {
        ShowMessage(FormatWithName(TEXT("Prompt_4"), Class->GetName()));
        return false;
    }
    auto* Copy = ConstructObject<UParticleSpriteEmitter>(Class, DestSystem, NAME_None, RF_Transactional);
    if (!Copy)
        return false;
    // "Smoke" gives "Smoke_Dup", which is then made unique in the destination system.
    Copy->EmitterName = FVFXEditorSupport::MakeUniqueEmitterName(
        DestSystem, Copy, FName(Source->EmitterName.ToString() + TEXT("_Dup")));

    const auto* SourceSprite = static_cast<const UParticleSpriteEmitter*>(Source);
    Copy->ScreenAlignment = SourceSprite->ScreenAlignment;
    Copy->Material = SourceSprite->Material;
    if (const auto* SourceVFX = Cast<UVFXParticleSpriteEmitter>(Source))
        CopyVFXEmitterSettings(*SourceVFX, *static_cast<UVFXParticleSpriteEmitter*>(Copy));

    // With bShare the new levels point at the source's own modules, so an edit to one shows in
    // both emitters. Without it, each module is duplicated into the destination system and given a
    // new editor colour. Null stays null.
    auto CopyModule = [&](UParticleModule* Module) -> UParticleModule*
    {
        if (bShare || !Module)
            return Module;
        auto* Dup = Cast<UParticleModule>(Duplicate(Module, DestSystem));
        if (Dup)
            Dup->ModuleEditorColor = MakeRandomEditorColor();
        return Dup;
    };
    for (const UParticleLODLevel* From : Source->LODLevels)
    {
        if (!From)
            continue;
        auto* Level = ConstructObject<UParticleLODLevel>(Copy, NAME_None, RF_Transactional);
        Level->Level = From->Level;
        Level->LevelSetting = From->LevelSetting;
        Level->bEnabled = From->bEnabled;
        // The required module is duplicated even when bShare is set, so the copy always has one
        // apart from the source's.
        Level->RequiredModule = Cast<UParticleModuleRequired>(Duplicate(From->RequiredModule, DestSystem));
        if (Level->RequiredModule)
            Level->RequiredModule->ModuleEditorColor = MakeRandomEditorColor();
        // The list is given its full size first and filled by place, so empty entries stay where
        // they are and the places still match those of the source.
        Level->Modules.assign(From->Modules.size(), nullptr);
        for (size_t I = 0; I < From->Modules.size(); ++I)
            Level->Modules[I] = CopyModule(From->Modules[I]);
        Level->TypeDataModule = Cast<UParticleModuleTypeDataBase>(CopyModule(From->TypeDataModule));
        Level->PeakActiveParticles = From->PeakActiveParticles;
        Copy->LODLevels.push_back(Level);
    }

    // A held duplicate goes to the clipboard instead of the system. The result is false here too,
    // so false does not always mean failure: true means that the copy was added to DestSystem.
    if (GVFXEditorSupport && GVFXEditorSupport->bHoldDuplicate)
    {
        GVFXEditorSupport->SetClipboardEmitter(Copy);
        return false;
    }
    Copy->UpdateModuleLists();
    DestSystem->Emitters.push_back(Copy);
    // The preview plays the edited system only, so adding to another one needs no restart.
    if (DestSystem == Editor.PartSys)
        Editor.RestartSimulation();
    return true;
}

bool VFXCascadeCopyModule(FCascadeEditor& Editor, UParticleModule* Module)
{
    if (!Module || !GVFXEditorSupport)
        return false;
    // The clipboard gets a duplicate, so later edits to the original do not reach it. It is placed
    // under the edited system, or under the original's own outer when there is none.
    UObject* Copy = StaticDuplicateObject(Module, Editor.PartSys ? static_cast<UObject*>(Editor.PartSys)
                                                                 : Module->GetOuter());
    auto* CopyModule = Cast<UParticleModule>(Copy);
    if (!CopyModule)
        return false;
    // Of the original's flags only the load-context ones are taken over; this leaves out
    // RF_Transactional, which VFXCascadePasteModule sets on its own copy.
    CopyModule->SetFlags(Module->GetFlags() & RF_LoadContextFlags);
    GVFXEditorSupport->SetClipboardModule(CopyModule);
    return true;
}

// Brings the destination's levels up to those of the pasted emitter, then adds a duplicate of it
// through VFXCascadeDuplicateEmitter. The pasted emitter itself never joins the system, but its
// name is changed.
void VFXCascadePasteEmitter(FCascadeEditor& Editor, UParticleEmitter* Emitter, UParticleSystem* DestSystem)
{
    if (!Emitter || !DestSystem)
        return;
    // The first emitter decides which levels are missing. If it has settings 0 and 1 and the
    // pasted emitter has 0, 1 and 2, every emitter of the system gets a level for 2. An empty
    // system needs nothing.
    if (const UParticleEmitter* First = DestSystem->Emitters.empty() ? nullptr : DestSystem->Emitters[0])
        for (const UParticleLODLevel* Level : Emitter->LODLevels)
            if (Level && !HasLevelSetting(First, Level->LevelSetting))
                for (UParticleEmitter* Target : DestSystem->Emitters)
                    if (Target)
                        Target->CreateLODLevel(Level->LevelSetting, false);

    if (Cast<UVFXParticleSystem>(Editor.PartSys))
        LinkSystemSettings(Editor, Emitter);
    // Duplicating adds "_Dup" again, so it is taken off first: "Smoke_Dup" becomes "Smoke" and
    // then "Smoke_Dup", not "Smoke_Dup_Dup".
    Emitter->EmitterName =
        FName(Emitter->EmitterName.ToString().Replace(TEXT("_Dup"), TEXT(""), ESearchCase::CaseSensitive));
    VFXCascadeDuplicateEmitter(Editor, Emitter, DestSystem, false);
}

// Uses up Module: it is destroyed at the end whether or not it could be pasted, so a caller must
// not touch it afterwards. A null Module returns at once.
void VFXCascadePasteModule(FCascadeEditor& Editor, UParticleModule* Module, UParticleEmitter* Emitter)
{
    if (!Module)
        return;
    // The emitter's outer is taken as its system. If it is not a particle system, the copy goes
    // under the emitter and the preview is not restarted.
    auto* System = Emitter ? Cast<UParticleSystem>(Emitter->GetOuter()) : nullptr;
    UParticleLODLevel* Level0 = Emitter ? Emitter->GetLODLevel(0) : nullptr;
    if (Emitter && Level0)
    {
        // The levels get a copy: the pasted object itself is destroyed below.
        auto* Copy = Cast<UParticleModule>(
            Duplicate(Module, System ? static_cast<UObject*>(System) : static_cast<UObject*>(Emitter)));
        auto* TypeData = Cast<UParticleModuleTypeDataBase>(Copy);
        if (TypeData && Level0->TypeDataModule)
        {
            ShowMessage(LocalizeCascade(TEXT("Error_TypeDataModuleAlreadyPresent")));
            // The slot is taken, so the copy made for it is given up here; the original goes the
            // same way below.
            Copy->ConditionalDestroy();
        }
        else if (Copy)
        {
            Copy->SetFlags(RF_Transactional);
            for (UParticleLODLevel* Level : Emitter->LODLevels)
                if (Level)
                {
                    // The one copy is put into each level, in the type-data slot or at the end of
                    // the list.
                    if (TypeData)
                        Level->TypeDataModule = TypeData;
                    else
                        Level->Modules.push_back(Copy);
                }
            Emitter->UpdateModuleLists();
            Emitter->PostEditChange(nullptr);
            if (System && System == Editor.PartSys)
                Editor.RestartSimulation();
        }
    }
    Module->ConditionalDestroy();
    Editor.RefreshEmitterCanvas();
}

// The game particle editor's emitter and module operations on a windowless
// editor: rename, new, module add and delete, emitter delete with its burst
// marks, duplicate, copy and paste, their undo and redo, and the LOD levels
// they add.
#include "Development/Src/VFX/Particle/VFXMatrix.h"
#include "Development/Src/VFX/Particle/VFXModuleBurst.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFXEditor/CascadeOps/ParticleEmitterOps.h"
#include "Development/Src/VFXEditor/Module/VFXEditorSupport.h"
#include "Platform/Core/Random.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Transactor.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// A module whose defaults hold a life-relative constant curve (keys at 0 and 1).
class UOpsTestCurveModule : public UParticleModuleSizeMultiplyLife
{
    DECLARE_CLASS(UOpsTestCurveModule, UParticleModuleSizeMultiplyLife, CLASS_None, VFXEditorTests)
public:
    // Gives a new module a curve from 0 to 1, so the test on stretched life curves has two keys to
    // follow. The curve's outer is the module, as with the engine's own sub-objects in these
    // tests.
    void SetToSensibleDefaults() override
    {
        auto* Curve = ConstructObject<UDistributionVectorConstantCurve>(this);
        Curve->ConstantCurve.AddPoint(0.0f, FVector(1, 1, 1));
        Curve->ConstantCurve.AddPoint(1.0f, FVector(2, 2, 2));
        LifeMultiplier.Distribution = Curve;
    }
};
IMPLEMENT_CLASS(UOpsTestCurveModule)

// A game module that notes the components whose instances reset it.
class UOpsTestResetModule : public UVFXParticleModule
{
    DECLARE_CLASS(UOpsTestResetModule, UVFXParticleModule, CLASS_None, VFXEditorTests)
public:
    UOpsTestResetModule() { bUpdateModule = 1; }
    void ResetModule(FParticleEmitterInstance* Owner, int32, float) override
    {
        ResetBy.push_back(Owner->Component);
    }
    // Shared by all instances and kept between tests, so a test clears it just before the step it
    // watches. The pointers are compared by address and not followed.
    static inline std::vector<UParticleSystemComponent*> ResetBy;
};
IMPLEMENT_CLASS(UOpsTestResetModule)

// A sprite emitter class of neither the engine nor the game.
class UOpsTestOtherEmitter : public UParticleSpriteEmitter
{
    DECLARE_CLASS(UOpsTestOtherEmitter, UParticleSpriteEmitter, CLASS_None, VFXEditorTests)
};
IMPLEMENT_CLASS(UOpsTestOtherEmitter)

namespace
{
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}
std::string NameOf(const UParticleEmitter* Emitter)
{
    return Utf8(Emitter->EmitterName.ToString());
}

// The game's frame as far as these operations go: the overrides forward to
// the operations, the name dialog answers from a script.
class FTestVFXCascade : public FCascadeEditor
{
public:
    using FCascadeEditor::FCascadeEditor;

    void RenameEmitter() override { VFXCascadeRenameEmitter(*this); }
    void NewEmitter(int32 ClassIndex) override { VFXCascadeNewEmitter(*this, ClassIndex); }
    void CreateNewModule(int32 Index) override { VFXCascadeCreateNewModule(*this, Index); }
    void DeleteSelectedEmitter() override { VFXCascadeDeleteSelectedEmitter(*this); }
    void DeleteSelectedModule() override { VFXCascadeDeleteSelectedModule(*this); }
    bool DuplicateEmitter(UParticleEmitter* Source, UParticleSystem* Dest, bool bShare) override
    {
        return VFXCascadeDuplicateEmitter(*this, Source, Dest, bShare);
    }
    // Two ways of entering nothing are kept apart: no Answer returns false, like a cancelled
    // dialog, while an empty string returns true with an empty name. The name offered is noted in
    // both cases.
    bool PromptEmitterName(const FString& Current, FString& OutName) override
    {
        Prompted.push_back(Utf8(Current));
        if (!Answer)
            return false;
        OutName = FString::FromUtf8(Answer->c_str());
        return true;
    }
    // The LOD level the operations take as shown. 0 is the top level; tests set 1 to reach the
    // paths that refuse to edit on a lower one.
    int32 GetCurrentLODIndex() const override { return Slider; }
    // A curve editor whose refresh drops the selection.
    void RefreshCurveEditor() override
    {
        // Clears the emitter but leaves SelectedModule, as a refresh in the middle of an operation
        // could. An operation that reads SelectedEmitter after the refresh must therefore check it
        // again.
        if (bCurveRefreshDropsSelection)
            SelectedEmitter = nullptr;
    }

    bool bCurveRefreshDropsSelection = false;

    std::optional<std::string> Answer;
    std::vector<std::string> Prompted;
    int32 Slider = 0;
};

// Returns -1 when the class is not listed. Added to a menu's start id, that would give the id just
// before the range, so several tests assert that the index is not negative.
int32 IndexOf(const TArray<UClass*>& Classes, UClass* Class)
{
    const auto It = std::find(Classes.begin(), Classes.end(), Class);
    return It == Classes.end() ? -1 : int32(It - Classes.begin());
}

// Fixture for the operations without a window. Tests build a system with MakeSystem, act through
// Cascade, and then look at the system, the undo buffer in Editor->Trans and the message texts in
// Boxes.
class ParticleEmitterOpsTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        // Calling StaticClass brings the three test classes into being before StaticInitClasses
        // runs. The tests later look them up in the editor's emitter and module class lists and
        // need them there.
        UOpsTestCurveModule::StaticClass();
        UOpsTestOtherEmitter::StaticClass();
        UOpsTestResetModule::StaticClass();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        CreateVFXEditorSupport();
        // Message boxes are answered with OK at once, so no test waits for a user, and their texts
        // are kept for checking.
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Boxes.push_back(Utf8(Text));
                return int32(AMA_OK);
            });
        // Editor colours are drawn from this generator; a fixed seed keeps them the same from run
        // to run.
        appSRand(7);
    }
    void TearDown() override
    {
        // The editor goes first, while the support object and the editor engine it works with
        // still exist. The message handler is cleared next because its lambda holds a pointer to
        // this fixture.
        Cascade.reset();
        appSetMessageBoxHandler(nullptr);
        DestroyVFXEditorSupport();
        EditorEngine.Stop();
        FVFXTest::TearDown();
    }

    // An effect system with emitters of Names, each with LOD levels of
    // Settings (a required module each, shared modules as the engine's new
    // levels have them), edited by Cascade.
    UVFXParticleSystem* MakeSystem(const std::vector<const char*>& Names,
                                   const std::vector<int32>& Settings = {0})
    {
        auto* System = Keep(Make<UVFXParticleSystem>());
        System->Matrix = Make<UVFXMatrix>(System);
        for (const char* Name : Names)
            AddEmitter(System, Name, Settings);
        // A new editor for each call, so selection, Answer, Prompted and Slider start fresh. Boxes
        // belongs to the fixture and carries on, which is why loops over cases clear it. A second
        // call in one test leaves Cascade on the second system.
        Cascade = std::make_unique<FTestVFXCascade>(System);
        return System;
    }
    UVFXParticleSpriteEmitter* AddEmitter(UParticleSystem* System, const char* Name,
                                          const std::vector<int32>& Settings = {0})
    {
        // RF_Transactional lets undo record later changes to the object. The emitter itself is put
        // into the system directly, with no transaction, so building a test system adds no undo
        // step.
        auto* Emitter = ConstructObject<UVFXParticleSpriteEmitter>(System, NAME_None, RF_Transactional);
        Emitter->EmitterName = FName(FString::FromUtf8(Name));
        for (int32 Setting : Settings)
        {
            auto* Level = ConstructObject<UParticleLODLevel>(Emitter, NAME_None, RF_Transactional);
            // The number of levels so far, so the index is 0 for the first. Settings {0, 50} give
            // level 0 with setting 0 and level 1 with setting 50.
            Level->Level = int32(Emitter->LODLevels.size());
            Level->LevelSetting = Setting;
            // One per level, never shared, and with the system as its outer rather than the
            // emitter.
            Level->RequiredModule =
                ConstructObject<UVFXParticleModuleRequired>(System, NAME_None, RF_Transactional);
            // Copies the pointers, not the modules, so the levels refer to the same objects. The
            // first level has none to copy from. Levels built here start with empty lists;
            // AddModule fills them later.
            if (!Emitter->LODLevels.empty())
                Level->Modules = Emitter->LODLevels[0]->Modules;
            Emitter->LODLevels.push_back(Level);
        }
        System->Emitters.push_back(Emitter);
        return Emitter;
    }
    // Module as the same object on every LOD level of Emitter.
    template <class T> T* AddModule(UParticleEmitter* Emitter)
    {
        T* Module = ConstructObject<T>(Emitter->GetOuter(), NAME_None, RF_Transactional);
        for (UParticleLODLevel* Level : Emitter->LODLevels)
        {
            // Adding to Modules does not touch the lists derived from it, such as SpawnModules.
            // UpdateModuleLists has to follow on each level, or those lists would not know the
            // module.
            Level->Modules.push_back(Module);
            Level->UpdateModuleLists();
        }
        return Module;
    }
    UVFXParticleModuleBurstEmitter* AddBurst(UParticleEmitter* Emitter, const char* Target)
    {
        auto* Burst = AddModule<UVFXParticleModuleBurstEmitter>(Emitter);
        // The burst refers to its target by name and not by pointer. Two emitters called Child are
        // therefore both its targets, which the deletion test relies on.
        Burst->ChildEmitterName = FName(FString::FromUtf8(Target));
        return Burst;
    }
    static std::vector<std::string> Names(const UParticleSystem* System)
    {
        std::vector<std::string> Out;
        for (const UParticleEmitter* Emitter : System->Emitters)
            Out.push_back(NameOf(Emitter));
        return Out;
    }
    int32 UndoCount() const { return Editor->Trans->UndoCount(); }
    // The index is the position in the editor's class list. It can go straight to NewEmitter or be
    // added to IDM_CASCADE_NEW_EMITTER_START for a menu command; ModuleClassIndex works the same
    // way with the module list.
    static int32 EmitterClassIndex(UClass* Class) { return IndexOf(GetCascadeEmitterClasses(), Class); }
    static int32 ModuleClassIndex(UClass* Class) { return IndexOf(GetCascadeModuleClasses(), Class); }

    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    std::unique_ptr<FTestVFXCascade> Cascade;
    std::vector<std::string> Boxes;
};

// ---- Rename ----

TEST_F(ParticleEmitterOpsTest, RenameMakesTheEnteredNameUniqueAndUndoRedoSwapIt)
{
    struct FCase
    {
        const char* Label;
        std::vector<const char*> Emitters; // the last one is renamed
        std::optional<std::string> Answer;
        const char* Expected;
    };
    // A taken name gets the first free number. With Fire and Fire_0 present, entering Fire gives
    // Fire_1. The renamed emitter does not count as a holder of its own name, so Smoke entered for
    // Smoke stays Smoke and does not become Smoke_0.
    const FCase Cases[] = {
        {"free name", {"Fire", "Smoke"}, "Spark", "Spark"},
        {"another emitter's name", {"Fire", "Smoke"}, "Fire", "Fire_0"},
        {"next free suffix", {"Fire", "Fire_0", "Smoke"}, "Fire", "Fire_1"},
        {"its own name", {"Fire", "Smoke"}, "Smoke", "Smoke"},
        {"cancelled", {"Fire", "Smoke"}, std::nullopt, "Smoke"},
        {"empty answer", {"Fire", "Smoke"}, "", "Smoke"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        UVFXParticleSystem* System = MakeSystem(Case.Emitters);
        // The last emitter is Smoke in each case, so the expected prompt and the name after undo
        // are the same throughout.
        UParticleEmitter* Emitter = System->Emitters.back();
        Cascade->SetSelection(Emitter, nullptr);
        Cascade->Answer = Case.Answer;

        Cascade->ProcessCascadeCommand(IDM_CASCADE_RENAME_EMITTER);
        EXPECT_EQ(Cascade->Prompted, std::vector<std::string>{"Smoke"});
        EXPECT_EQ(NameOf(Emitter), Case.Expected);
        EXPECT_FALSE(Cascade->IsTransactionOpen());
        FString Title;
        // Checked for the cancelled and the empty answer too: they also leave an EmitterRename
        // step, and its undo and redo simply keep Smoke.
        ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
        EXPECT_EQ(Utf8(Title), "EmitterRename");

        ASSERT_TRUE(Cascade->Undo());
        EXPECT_EQ(NameOf(Emitter), "Smoke");
        ASSERT_TRUE(Cascade->Redo());
        EXPECT_EQ(NameOf(Emitter), Case.Expected);
        EXPECT_TRUE(Boxes.empty());
    }
}

TEST_F(ParticleEmitterOpsTest, RenameWithoutSelectionAsksNothing)
{
    MakeSystem({"Fire"});
    Cascade->Answer = "Smoke";
    // Without a selected emitter the operation returns before the prompt and before a transaction
    // begins, so Answer is not used.
    Cascade->RenameEmitter();
    EXPECT_TRUE(Cascade->Prompted.empty());
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ParticleEmitterOpsTest, RenameWhileATransactionIsOpenReportsAndLeavesThatTransactionOpen)
{
    UVFXParticleSystem* System = MakeSystem({"Fire", "Smoke"});
    Cascade->SetSelection(System->Emitters[1], nullptr);
    Cascade->Answer = "Spark";
    // Only one named transaction can be open at a time. With Other open, the one the rename tries
    // to begin is refused and a message is shown.
    ASSERT_TRUE(Cascade->BeginTransaction(TEXT("Other")));

    Cascade->RenameEmitter();
    EXPECT_EQ(Boxes, std::vector<std::string>{Utf8(LocalizeCascade(TEXT("Error_FailedToBeginTransaction")))});
    // The name changes in spite of the message. What must not happen is that the rename closes
    // Other, which it did not begin; the test ends it by its own name.
    EXPECT_EQ(NameOf(System->Emitters[1]), "Spark");
    EXPECT_EQ(Utf8(Cascade->GetTransactionName()), "Other");
    Cascade->EndTransaction(TEXT("Other"));
}

// ---- New emitter ----

TEST_F(ParticleEmitterOpsTest, NewEmitterAppendsAnEffectSpriteEmitterWithoutAnUndoStep)
{
    UVFXParticleSystem* System = MakeSystem({});
    const int32 Index = EmitterClassIndex(UVFXParticleSpriteEmitter::StaticClass());
    ASSERT_GE(Index, 0);

    // Sent twice so that the second emitter meets the name of the first. Menu ids are the start id
    // plus the class's position in the list.
    Cascade->ProcessCascadeCommand(IDM_CASCADE_NEW_EMITTER_START + Index);
    Cascade->ProcessCascadeCommand(IDM_CASCADE_NEW_EMITTER_START + Index);
    ASSERT_EQ(System->Emitters.size(), 2u);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(Boxes.empty());

    auto* First = System->Emitters[0];
    auto* Second = System->Emitters[1];
    EXPECT_EQ(First->GetClass(), UVFXParticleSpriteEmitter::StaticClass());
    EXPECT_EQ(First->GetOuter(), System);
    // The second emitter gets the first one's plain name with the first free number, by the same
    // rule as a rename.
    EXPECT_EQ(NameOf(Second), Utf8(First->EmitterName.GetPlainName()) + "_0");
    // Level 0 with the game's defaults: a lifetime, a size and a colour module.
    ASSERT_EQ(First->LODLevels.size(), 1u);
    UParticleLODLevel* Level = First->LODLevels[0];
    ASSERT_NE(Level->RequiredModule, nullptr);
    EXPECT_TRUE(Level->RequiredModule->bKillOnCompleted);
    // An assertion and not an expectation, because Modules[2] is read further down.
    ASSERT_EQ(Level->Modules.size(), 3u);
    EXPECT_TRUE(Level->Modules[0]->IsA<UParticleModuleLifetime>());
    // Everything the editor may change later is recorded by undo.
    for (UObject* Object :
         {static_cast<UObject*>(First), static_cast<UObject*>(Level),
          static_cast<UObject*>(Level->RequiredModule), static_cast<UObject*>(Level->Modules[2])})
        EXPECT_TRUE(Object->HasAnyFlags(RF_Transactional)) << Utf8(Object->GetName());
    // The preview plays the new emitters.
    EXPECT_EQ(Cascade->PartSysComp->EmitterInstances.size(), 2u);
}

TEST_F(ParticleEmitterOpsTest, NewEmitterDrawsWithTheSelectedMaterial)
{
    UVFXParticleSystem* System = MakeSystem({});
    auto* Material = Keep(Make<UMaterial>());
    // New sprite emitters take their material from the editor's selected objects, so a selection
    // is all the setup needed. It is cleared again at the end of the test.
    Editor->GetSelectedObjects()->Select(Material);
    Cascade->NewEmitter(EmitterClassIndex(UVFXParticleSpriteEmitter::StaticClass()));
    ASSERT_EQ(System->Emitters.size(), 1u);
    EXPECT_EQ(static_cast<UParticleSpriteEmitter*>(System->Emitters[0])->Material, Material);
    Editor->GetSelectedObjects()->DeselectAll();
}

TEST_F(ParticleEmitterOpsTest, NewEmitterOfAnotherClassIsRefused)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    // Both classes are in the menu's list, as the index check shows, yet neither is accepted: the
    // engine's own sprite emitter is refused just like an unrelated subclass. The system keeps its
    // single emitter and one message appears.
    for (UClass* Class : {UParticleSpriteEmitter::StaticClass(), UOpsTestOtherEmitter::StaticClass()})
    {
        SCOPED_TRACE(Utf8(Class->GetName()));
        Boxes.clear();
        const int32 Index = EmitterClassIndex(Class);
        ASSERT_GE(Index, 0);
        Cascade->NewEmitter(Index);
        EXPECT_EQ(System->Emitters.size(), 1u);
        ASSERT_EQ(Boxes.size(), 1u);
        const FString Text = LocalizeCascade(TEXT("Prompt_4"));
        // The class name can appear in the message only if the localised text has a place for it,
        // so that part is checked only when the text holds %s. The number of messages is checked
        // either way.
        if (Text.InStr(FString(TEXT("%s")), false, ESearchCase::CaseSensitive) >= 0)
        {
            EXPECT_NE(Boxes[0].find(Utf8(Class->GetName())), std::string::npos) << Boxes[0];
        }
    }
}

TEST_F(ParticleEmitterOpsTest, NewEmitterTakesTheFirstEmittersLODLevelsAndFillsMissingDistances)
{
    struct FCase
    {
        const char* Label;
        std::vector<int32> FirstSettings;
        std::vector<float> Distances;
        std::vector<float> ExpectedDistances;
    };
    // Missing distances are filled in steps of 2500 per level: levels 0, 1 and 2 get 0, 2500 and
    // 5000. A list that already covers the three levels is left as it is. The new emitter's level
    // settings come from the system's first emitter.
    const FCase Cases[] = {
        {"no distances", {0, 30, 60}, {}, {0.0f, 2500.0f, 5000.0f}},
        {"distances kept", {0, 30, 60}, {0.0f, 100.0f, 200.0f}, {0.0f, 100.0f, 200.0f}},
        {"one level", {0}, {}, {0.0f}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        UVFXParticleSystem* System = MakeSystem({"Fire"}, Case.FirstSettings);
        System->LODDistances = Case.Distances;
        Cascade->NewEmitter(EmitterClassIndex(UVFXParticleSpriteEmitter::StaticClass()));
        ASSERT_EQ(System->Emitters.size(), 2u);
        std::vector<int32> Settings;
        for (const UParticleLODLevel* Level : System->Emitters[1]->LODLevels)
            Settings.push_back(Level->LevelSetting);
        EXPECT_EQ(Settings, Case.FirstSettings);
        EXPECT_EQ(std::vector<float>(System->LODDistances.begin(), System->LODDistances.end()),
                  Case.ExpectedDistances);
    }
}

TEST_F(ParticleEmitterOpsTest, NewEmittersAndModulesTakeTheirColoursFromTheSeededGenerator)
{
    // Seeds, builds a system and adds one module, then returns that module's colour. Two calls
    // must agree, since both start from the same seed.
    auto Colours = [this]
    {
        appSRand(42);
        UVFXParticleSystem* System = MakeSystem({"Fire"});
        Cascade->SetSelection(System->Emitters[0], nullptr);
        Cascade->CreateNewModule(ModuleClassIndex(UParticleModuleSize::StaticClass()));
        return System->Emitters[0]->LODLevels[0]->Modules.back()->ModuleEditorColor.DWord();
    };
    const uint32 A = Colours();
    EXPECT_EQ(Colours(), A);
    appSRand(42);
    const FColor Expected = MakeRandomEditorColor();
    // The module's colour must be the very first one drawn after seeding. A new use of the
    // generator in building the system, selecting or creating the module, ahead of this draw,
    // would break the test even if the result stayed repeatable.
    EXPECT_EQ(A, Expected.DWord());
}

// ---- New module ----

TEST_F(ParticleEmitterOpsTest, CreateNewModuleAddsOneModulePerLODLevelAndUndoRedoSwapThem)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
    UParticleEmitter* Emitter = System->Emitters[0];
    Cascade->SetSelection(Emitter, nullptr);

    Cascade->ProcessCascadeCommand(IDM_CASCADE_NEW_MODULE_START +
                                   ModuleClassIndex(UParticleModuleSize::StaticClass()));
    UParticleLODLevel* Level0 = Emitter->LODLevels[0];
    UParticleLODLevel* Level1 = Emitter->LODLevels[1];
    ASSERT_EQ(Level0->Modules.size(), 1u);
    ASSERT_EQ(Level1->Modules.size(), 1u);
    UParticleModule* Top = Level0->Modules[0];
    UParticleModule* Lower = Level1->Modules[0];
    // Each level gets its own object here. A pasted module, by contrast, is one object shared by
    // the levels.
    EXPECT_NE(Top, Lower);
    EXPECT_TRUE(Top->IsA<UParticleModuleSize>());
    EXPECT_EQ(Top->GetOuter(), System);
    // Only the top level's module is edited there.
    EXPECT_TRUE(Top->bEditable);
    EXPECT_FALSE(Lower->bEditable);
    // Shows that the derived lists were rebuilt after the module went in, and not just Modules.
    EXPECT_EQ(Level0->SpawnModules.size(), 1u);

    FString Title;
    ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
    EXPECT_EQ(Utf8(Title), "CreateNewModule");
    // One undo empties both levels, so the two additions are a single step.
    ASSERT_TRUE(Cascade->Undo());
    EXPECT_TRUE(Level0->Modules.empty());
    EXPECT_TRUE(Level1->Modules.empty());
    ASSERT_TRUE(Cascade->Redo());
    // Compared by pointer: redo brings back the very modules that were made first and does not
    // create new ones.
    EXPECT_EQ(Level0->Modules, TArray<UParticleModule*>{Top});
    EXPECT_EQ(Level1->Modules, TArray<UParticleModule*>{Lower});
}

TEST_F(ParticleEmitterOpsTest, CreateNewModuleRefusalsChangeNothing)
{
    struct FCase
    {
        const char* Label;
        UClass* Class;
        bool bSelect;
        int32 Slider;
        bool bHasTypeData;
        bool bMessage;
    };
    // The first two refusals are silent and only the third shows a message. In that case a trail
    // module already fills the type data slot and a mesh one is asked for; an emitter can hold one
    // type data module, whatever its class.
    const FCase Cases[] = {
        {"no selection", UParticleModuleSize::StaticClass(), false, 0, false, false},
        {"lower LOD level shown", UParticleModuleSize::StaticClass(), true, 1, false, false},
        {"second type data", UVFXParticleModuleTypeDataMesh::StaticClass(), true, 0, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        Boxes.clear();
        UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
        UParticleEmitter* Emitter = System->Emitters[0];
        UParticleModuleTypeDataBase* TypeData = nullptr;
        if (Case.bHasTypeData)
        {
            TypeData = ConstructObject<UVFXParticleModuleTypeDataTrail>(System);
            for (UParticleLODLevel* Level : Emitter->LODLevels)
                Level->TypeDataModule = TypeData;
        }
        if (Case.bSelect)
            Cascade->SetSelection(Emitter, nullptr);
        Cascade->Slider = Case.Slider;
        // Taken just before the call, so the comparison does not depend on what earlier cases left
        // in the undo buffer.
        const int32 Undos = UndoCount();

        Cascade->CreateNewModule(ModuleClassIndex(Case.Class));
        for (const UParticleLODLevel* Level : Emitter->LODLevels)
        {
            EXPECT_TRUE(Level->Modules.empty());
            EXPECT_EQ(Level->TypeDataModule, TypeData);
        }
        EXPECT_EQ(UndoCount(), Undos);
        EXPECT_EQ(Boxes.size(), Case.bMessage ? 1u : 0u);
        // The size check above does not stop the test when it fails, so the list is tested again
        // before its first entry is read.
        if (Case.bMessage && !Boxes.empty())
        {
            EXPECT_EQ(Boxes[0], Utf8(LocalizeCascade(TEXT("Error_TypeDataModuleAlreadyPresent"))));
        }
    }
}

TEST_F(ParticleEmitterOpsTest, CreateNewTypeDataModuleGoesIntoTheTypeDataSlot)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
    UParticleEmitter* Emitter = System->Emitters[0];
    Cascade->SetSelection(Emitter, nullptr);
    Cascade->CreateNewModule(ModuleClassIndex(UVFXParticleModuleTypeDataTrail::StaticClass()));
    for (const UParticleLODLevel* Level : Emitter->LODLevels)
    {
        // A type data module is kept in a slot of its own and must not show up among the ordinary
        // modules as well.
        EXPECT_TRUE(Level->Modules.empty());
        ASSERT_NE(Level->TypeDataModule, nullptr);
        EXPECT_TRUE(Level->TypeDataModule->IsA<UVFXParticleModuleTypeDataTrail>());
    }
}

TEST_F(ParticleEmitterOpsTest, CreateNewModuleStretchesLifeCurvesOntoAThousand)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    Cascade->SetSelection(System->Emitters[0], nullptr);
    // The module's defaults have keys at 0 and 1. The editor works with life on a scale of 0 to
    // 1000, so the key positions are multiplied by 1000 and become 0 and 1000.
    Cascade->CreateNewModule(ModuleClassIndex(UOpsTestCurveModule::StaticClass()));
    auto* Module = Cast<UOpsTestCurveModule>(System->Emitters[0]->LODLevels[0]->Modules.at(0));
    ASSERT_NE(Module, nullptr);
    auto* Curve = Cast<UDistributionVectorConstantCurve>(Module->LifeMultiplier.Distribution);
    ASSERT_NE(Curve, nullptr);
    ASSERT_EQ(Curve->GetNumKeys(), 2);
    EXPECT_FLOAT_EQ(Curve->GetKeyIn(0), 0.0f);
    EXPECT_FLOAT_EQ(Curve->GetKeyIn(1), 1000.0f);
    // The values are not scaled with the positions: the second key still gives 2 on the first
    // axis.
    EXPECT_FLOAT_EQ(Curve->GetKeyOut(0, 1), 2.0f);
}

// The engine's size-by-life module as the menu adds it: its multiplier is
// a curve the curve pane can edit, 1 on every axis from the start.
TEST_F(ParticleEmitterOpsTest, CreateNewSizeByLifeModuleMultipliesByAOneKeyCurveOfOne)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    Cascade->SetSelection(System->Emitters[0], nullptr);
    Cascade->CreateNewModule(ModuleClassIndex(UParticleModuleSizeMultiplyLife::StaticClass()));
    auto* Module = Cast<UParticleModuleSizeMultiplyLife>(System->Emitters[0]->LODLevels[0]->Modules.at(0));
    ASSERT_NE(Module, nullptr);
    auto* Curve = Cast<UDistributionVectorConstantCurve>(Module->LifeMultiplier.Distribution);
    ASSERT_NE(Curve, nullptr);
    EXPECT_EQ(Curve->GetOuter(), Module);
    // Undo records changes only in objects with this flag, so edits made to the curve later depend
    // on it.
    EXPECT_TRUE(Curve->HasAnyFlags(RF_Transactional));
    ASSERT_EQ(Curve->GetNumKeys(), 1);
    EXPECT_FLOAT_EQ(Curve->GetKeyIn(0), 0.0f);
    // A curve with a single key has the same value everywhere. The key sits at 0, and a reading at
    // 0.5 still gives 1 on each axis.
    EXPECT_EQ(Module->LifeMultiplier.Evaluate(0.5f, nullptr), FVector(1.0f, 1.0f, 1.0f));
}

// ---- Delete ----

TEST_F(ParticleEmitterOpsTest, DeletingABurstEmitterClearsTheMarksOfTheEmittersItNamesInOneUndoStep)
{
    UVFXParticleSystem* System = MakeSystem({"Burst", "Child", "Child", "Other"});
    auto* Burst = System->Emitters[0];
    AddBurst(Burst, "Child");
    // Each gets two bits: the mark that deleting the burst should clear, and another, 0x4, that
    // must survive. This tells clearing one bit from resetting the whole field.
    for (size_t I = 1; I < 4; ++I)
        static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[I])->EmitterFlags =
            VFXEMIT_SpawnDisabled | 0x4;
    // A numbered name is another name.
    auto* Child1 = AddEmitter(System, "Child_1");
    Child1->EmitterFlags = VFXEMIT_SpawnDisabled;
    Cascade->SetSelection(Burst, nullptr);

    Cascade->ProcessCascadeCommand(IDM_CASCADE_DELETE_EMITTER);
    EXPECT_EQ(Names(System), (std::vector<std::string>{"Child", "Child", "Other", "Child_1"}));
    // Reads through the system on each call, so an index means the emitter at that place now.
    // After the delete, places 0 and 1 are the two Child emitters; after the undo Burst is back at
    // 0 and they are at 1 and 2.
    auto Flags = [&](size_t I)
    { return static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[I])->EmitterFlags; };
    EXPECT_EQ(Flags(0), 0x4u);
    EXPECT_EQ(Flags(1), 0x4u);
    EXPECT_EQ(Flags(2), VFXEMIT_SpawnDisabled | 0x4u);
    // The burst names Child, and Child_1 differs from it in the number, so its mark stays.
    // Comparing plain names alone would wrongly clear it.
    EXPECT_EQ(Flags(3), uint32(VFXEMIT_SpawnDisabled));
    EXPECT_EQ(Cascade->SelectedEmitter, nullptr);

    // Taking out the emitter and clearing the marks count as one step, so a single undo restores
    // both.
    EXPECT_EQ(UndoCount(), 1);
    ASSERT_TRUE(Cascade->Undo());
    EXPECT_EQ(Names(System), (std::vector<std::string>{"Burst", "Child", "Child", "Other", "Child_1"}));
    EXPECT_EQ(Flags(1), VFXEMIT_SpawnDisabled | 0x4u);
    EXPECT_EQ(Flags(2), VFXEMIT_SpawnDisabled | 0x4u);
    ASSERT_TRUE(Cascade->Redo());
    EXPECT_EQ(Names(System), (std::vector<std::string>{"Child", "Child", "Other", "Child_1"}));
}

TEST_F(ParticleEmitterOpsTest, DeleteSelectedModuleTakesItOutOfEveryLevelAndUndoRedoSwapIt)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
    UParticleEmitter* Emitter = System->Emitters[0];
    // A local variable that hides the fixture's Keep function for the rest of this test.
    auto* Keep = AddModule<UParticleModuleSize>(Emitter);
    auto* Gone = AddModule<UParticleModuleColor>(Emitter);
    System->CurveEdSetup = ConstructObject<UInterpCurveEdSetup>(System);
    Gone->StartColor.Distribution = VectorConstant(Gone, FVector(1, 0, 0));
    // Puts one of the module's curves into the curve editor's tab. Deleting the module must take
    // it out again, or the tab would go on showing a curve of a module no longer in the system.
    System->CurveEdSetup->AddCurveToCurrentTab(Gone->StartColor.Distribution, FString(TEXT("StartColor")),
                                               FColor(255, 0, 0), true);
    Cascade->SetSelection(Emitter, Gone);

    Cascade->ProcessCascadeCommand(IDM_CASCADE_DELETE_MODULE);
    for (const UParticleLODLevel* Level : Emitter->LODLevels)
        EXPECT_EQ(Level->Modules, TArray<UParticleModule*>{Keep});
    // The derived list has to lose the module too, or the emitter would still spawn with it.
    EXPECT_EQ(Emitter->LODLevels[0]->SpawnModules, TArray<UParticleModule*>{Keep});
    EXPECT_TRUE(System->CurveEdSetup->GetCurrentTab().Curves.empty());
    // Only the module is deselected; its emitter stays selected.
    EXPECT_EQ(Cascade->SelectedEmitter, Emitter);
    EXPECT_EQ(Cascade->SelectedModule, nullptr);

    FString Title;
    ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
    EXPECT_EQ(Utf8(Title), "DeleteSelectedModule");
    ASSERT_TRUE(Cascade->Undo());
    // The expected list is in the original order, so undo must put the module back in its old
    // place.
    for (const UParticleLODLevel* Level : Emitter->LODLevels)
        EXPECT_EQ(Level->Modules, (TArray<UParticleModule*>{Keep, Gone}));
    ASSERT_TRUE(Cascade->Redo());
    for (const UParticleLODLevel* Level : Emitter->LODLevels)
        EXPECT_EQ(Level->Modules, TArray<UParticleModule*>{Keep});
}

TEST_F(ParticleEmitterOpsTest, DeletingABurstModuleClearsOnlyTheMarksOfItsTarget)
{
    UVFXParticleSystem* System = MakeSystem({"Burst", "Child", "Other"});
    auto* Burst = AddBurst(System->Emitters[0], "Child");
    // Both emitters carry the mark but the burst names only Child. Other keeps its mark although
    // its burst-like state looks the same.
    for (size_t I = 1; I < 3; ++I)
        static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[I])->EmitterFlags = VFXEMIT_SpawnDisabled;
    Cascade->SetSelection(System->Emitters[0], Burst);

    Cascade->DeleteSelectedModule();
    EXPECT_TRUE(System->Emitters[0]->LODLevels[0]->Modules.empty());
    EXPECT_EQ(static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[1])->EmitterFlags, 0u);
    EXPECT_EQ(static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[2])->EmitterFlags,
              uint32(VFXEMIT_SpawnDisabled));
    // The cleared mark belongs to the same undo step as the removed module.
    ASSERT_TRUE(Cascade->Undo());
    EXPECT_EQ(static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[1])->EmitterFlags,
              uint32(VFXEMIT_SpawnDisabled));
}

TEST_F(ParticleEmitterOpsTest, DeletingAGameModuleResetsItsDataInTheComponentsPlayingTheSystem)
{
    UVFXParticleSystem* Elsewhere = MakeSystem({"Smoke"});
    AddModule<UOpsTestResetModule>(Elsewhere->Emitters[0]);
    auto* Bystander = Keep(Make<UVFXParticleSystemComponent>());
    // Plays a different system with the same class of module, to show that a reset is decided by
    // the system played and not by the module's class. Making the second system below moves
    // Cascade away from this one.
    Bystander->SetTemplate(Elsewhere);

    UVFXParticleSystem* System = MakeSystem({"Fire"});
    auto* Module = AddModule<UOpsTestResetModule>(System->Emitters[0]);
    auto* Playing = Keep(Make<UVFXParticleSystemComponent>());
    Playing->SetTemplate(System);
    // Resets reach a component through its emitter instances, so without any the test would have
    // nothing to observe.
    ASSERT_FALSE(Playing->EmitterInstances.empty());
    // Setting the templates may already have reset modules, so the list is emptied here and then
    // holds only what the deletion causes.
    UOpsTestResetModule::ResetBy.clear();

    Cascade->SetSelection(System->Emitters[0], Module);
    Cascade->DeleteSelectedModule();
    EXPECT_TRUE(System->Emitters[0]->LODLevels[0]->Modules.empty());
    const auto& ResetBy = UOpsTestResetModule::ResetBy;
    // Looks for membership and not for an exact list, since the editor's own preview component
    // plays the system as well and may be noted too.
    EXPECT_NE(std::find(ResetBy.begin(), ResetBy.end(), Playing), ResetBy.end());
    EXPECT_EQ(std::find(ResetBy.begin(), ResetBy.end(), Bystander), ResetBy.end());
    // Both components let go of their systems before the fixture takes things down.
    Playing->SetTemplate(nullptr);
    Bystander->SetTemplate(nullptr);
}

TEST_F(ParticleEmitterOpsTest, DeleteSelectedModuleStopsWhenTheSelectionWentAndClosesItsTransaction)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    UParticleEmitter* Emitter = System->Emitters[0];
    auto* Size = AddModule<UParticleModuleSize>(Emitter);
    System->CurveEdSetup = ConstructObject<UInterpCurveEdSetup>(System);
    Cascade->SetSelection(Emitter, Size);
    // From here the curve refresh during the deletion sets SelectedEmitter to null halfway
    // through. The operation has to notice, leave the module where it is and still end its
    // transaction.
    Cascade->bCurveRefreshDropsSelection = true;

    Cascade->DeleteSelectedModule();
    EXPECT_EQ(Emitter->LODLevels[0]->Modules, TArray<UParticleModule*>{Size});
    // A transaction left open would make the next operation fail to begin its own, as the rename
    // test with Other shows.
    EXPECT_FALSE(Cascade->IsTransactionOpen());
    EXPECT_FALSE(Editor->Trans->IsActive());
}

TEST_F(ParticleEmitterOpsTest, DeleteSelectedModuleOfTypeDataClearsTheSlotOnEveryLevel)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
    UParticleEmitter* Emitter = System->Emitters[0];
    auto* Size = AddModule<UParticleModuleSize>(Emitter);
    auto* TypeData = ConstructObject<UVFXParticleModuleTypeDataTrail>(System, NAME_None, RF_Transactional);
    for (UParticleLODLevel* Level : Emitter->LODLevels)
        Level->TypeDataModule = TypeData;
    // The selected module is not in the Modules lists, so the deletion has to find it in the type
    // data slot. The ordinary size module beside it must stay.
    Cascade->SetSelection(Emitter, TypeData);
    Cascade->DeleteSelectedModule();
    for (const UParticleLODLevel* Level : Emitter->LODLevels)
    {
        EXPECT_EQ(Level->TypeDataModule, nullptr);
        EXPECT_EQ(Level->Modules, TArray<UParticleModule*>{Size});
    }
}

TEST_F(ParticleEmitterOpsTest, DeleteSelectedModuleLeavesTheLevelsAloneWhereItMustNotDelete)
{
    struct FCase
    {
        const char* Label;
        bool bSelectRequired; // else the size module
        int32 Slider;
    };
    const FCase Cases[] = {
        {"lower LOD level shown", false, 1},
        // Out of the module list, but not the type data either.
        {"required module", true, 0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
        UParticleEmitter* Emitter = System->Emitters[0];
        auto* Size = AddModule<UParticleModuleSize>(Emitter);
        auto* TypeData =
            ConstructObject<UVFXParticleModuleTypeDataTrail>(System, NAME_None, RF_Transactional);
        // The slot is filled so that a deletion falling through to type data would be seen.
        for (UParticleLODLevel* Level : Emitter->LODLevels)
            Level->TypeDataModule = TypeData;
        Cascade->Slider = Case.Slider;
        // Set directly and not through SetSelection, so that these exact pointers are selected
        // whatever the slider says.
        Cascade->SelectedEmitter = Emitter;
        Cascade->SelectedModule = Case.bSelectRequired
                                      ? static_cast<UParticleModule*>(Emitter->LODLevels[0]->RequiredModule)
                                      : Size;
        const int32 Undos = UndoCount();

        Cascade->DeleteSelectedModule();
        for (const UParticleLODLevel* Level : Emitter->LODLevels)
        {
            EXPECT_EQ(Level->Modules, TArray<UParticleModule*>{Size});
            EXPECT_EQ(Level->TypeDataModule, TypeData);
            EXPECT_NE(Level->RequiredModule, nullptr);
        }
        // A refused deletion must not leave an empty step in the undo buffer.
        EXPECT_EQ(UndoCount(), Undos);
    }
}

// ---- Duplicate ----

TEST_F(ParticleEmitterOpsTest, DuplicatesAreNamedDupWithTheNextFreeSuffix)
{
    UVFXParticleSystem* System = MakeSystem({"Fire", "Fire_Dup"});
    UParticleEmitter* Fire = System->Emitters[0];
    EXPECT_TRUE(Cascade->DuplicateEmitter(Fire, System, false));
    EXPECT_TRUE(Cascade->DuplicateEmitter(Fire, System, false));
    EXPECT_TRUE(Cascade->DuplicateEmitter(System->Emitters[1], System, false));
    // Fire_Dup is taken, so the two copies of Fire become Fire_Dup_0 and Fire_Dup_1. A copy of
    // Fire_Dup gets a further _Dup: duplicating keeps an existing suffix, while pasting removes it
    // first.
    EXPECT_EQ(Names(System),
              (std::vector<std::string>{"Fire", "Fire_Dup", "Fire_Dup_0", "Fire_Dup_1", "Fire_Dup_Dup"}));
}

TEST_F(ParticleEmitterOpsTest, DuplicateCopiesModulesOrSharesThemButAlwaysCopiesRequiredModules)
{
    for (const bool bShare : {false, true})
    {
        SCOPED_TRACE(bShare ? "shared" : "copied");
        UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 40});
        UParticleEmitter* Source = System->Emitters[0];
        auto* Size = AddModule<UParticleModuleSize>(Source);
        auto* TypeData =
            ConstructObject<UVFXParticleModuleTypeDataTrail>(System, NAME_None, RF_Transactional);
        // Set on level 0 only, so the copy must also reproduce the empty slot on level 1.
        Source->LODLevels[0]->TypeDataModule = TypeData;
        // Values that differ between the levels, so that copying level 0 twice or leaving the
        // defaults in place would be noticed.
        Source->LODLevels[1]->bEnabled = false;
        Source->LODLevels[1]->PeakActiveParticles = 17;

        ASSERT_TRUE(Cascade->DuplicateEmitter(Source, System, bShare));
        ASSERT_EQ(System->Emitters.size(), 2u);
        UParticleEmitter* Copy = System->Emitters[1];
        ASSERT_EQ(Copy->LODLevels.size(), 2u);
        for (size_t I = 0; I < 2; ++I)
        {
            const UParticleLODLevel* From = Source->LODLevels[I];
            const UParticleLODLevel* To = Copy->LODLevels[I];
            // Sharing stops at the modules. The levels and their required modules are new objects
            // in both modes, so level settings can be changed on one emitter without touching the
            // other.
            EXPECT_NE(To, From);
            EXPECT_EQ(To->GetOuter(), Copy);
            EXPECT_EQ(To->Level, From->Level);
            EXPECT_EQ(To->LevelSetting, From->LevelSetting);
            EXPECT_EQ(To->bEnabled, From->bEnabled);
            EXPECT_EQ(To->PeakActiveParticles, From->PeakActiveParticles);
            ASSERT_NE(To->RequiredModule, nullptr);
            EXPECT_NE(To->RequiredModule, From->RequiredModule);
            ASSERT_EQ(To->Modules.size(), 1u);
            if (bShare)
                EXPECT_EQ(To->Modules[0], Size);
            else
            {
                EXPECT_NE(To->Modules[0], Size);
                EXPECT_EQ(To->Modules[0]->GetClass(), Size->GetClass());
                // Copied modules have the system as their outer, as modules made by the menu do,
                // whereas the copied level belongs to the new emitter.
                EXPECT_EQ(To->Modules[0]->GetOuter(), System);
            }
        }
        if (bShare)
            EXPECT_EQ(Copy->LODLevels[0]->TypeDataModule, TypeData);
        else
            EXPECT_TRUE(Copy->LODLevels[0]->TypeDataModule &&
                        Copy->LODLevels[0]->TypeDataModule != TypeData &&
                        Copy->LODLevels[0]->TypeDataModule->IsA<UVFXParticleModuleTypeDataTrail>());
        EXPECT_EQ(Copy->LODLevels[1]->TypeDataModule, nullptr);
    }
}

TEST_F(ParticleEmitterOpsTest, DuplicateCopiesTheEffectEmittersSettingsAndOwnsItsSubObjects)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    auto* Source = static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[0]);
    Source->DelayFrames = 12;
    Source->EmitterFlags = VFXEMIT_LoopWindow | VFXEMIT_SpawnDisabled;
    Source->LoopEndFrame = 40;
    Source->BlendMode = 3;
    Source->ScreenAlignment = PSA_Velocity;
    Source->DepthFade[2] = 5.0f;
    // The settings node belongs to the emitter while its Parent is the system's. The copy needs a
    // node of its own with that same parent.
    Source->Matrix = Make<UVFXMatrix>(Source);
    Source->Matrix->Parent = System->Matrix;
    SetVector(Source->ColourOverTime, Source, FVector(0.5f, 0.25f, 1.0f));
    SetFloat(Source->SpawnInterval, Source, 3.0f);

    ASSERT_TRUE(Cascade->DuplicateEmitter(Source, System, false));
    auto* Copy = Cast<UVFXParticleSpriteEmitter>(System->Emitters.back());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->DelayFrames, 12);
    EXPECT_EQ(Copy->EmitterFlags, Source->EmitterFlags);
    EXPECT_EQ(Copy->LoopEndFrame, 40);
    EXPECT_EQ(Copy->BlendMode, 3);
    EXPECT_EQ(Copy->ScreenAlignment, PSA_Velocity);
    EXPECT_EQ(Copy->DepthFade[2], 5.0f);
    ASSERT_NE(Copy->Matrix, nullptr);
    EXPECT_NE(Copy->Matrix, Source->Matrix);
    EXPECT_EQ(Copy->Matrix->GetOuter(), Copy);
    EXPECT_EQ(Copy->Matrix->Parent, System->Matrix);
    ASSERT_NE(Copy->ColourOverTime.Distribution, nullptr);
    // The distributions are objects behind pointers. A plain copy of the fields would leave both
    // emitters with the same ones.
    EXPECT_NE(Copy->ColourOverTime.Distribution, Source->ColourOverTime.Distribution);
    EXPECT_EQ(Copy->ColourOverTime.Distribution->GetOuter(), Copy);
    EXPECT_EQ(Copy->ColourOverTime.Evaluate(0.0f), FVector(0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(Copy->SpawnInterval.Evaluate(0.0f), 3.0f);
    // Changing the copy leaves the source alone.
    static_cast<UDistributionFloatConstant*>(Copy->SpawnInterval.Distribution)->Constant = 9.0f;
    EXPECT_FLOAT_EQ(static_cast<UDistributionFloatConstant*>(Source->SpawnInterval.Distribution)->Constant,
                    3.0f);
}

TEST_F(ParticleEmitterOpsTest, DuplicatingAnEmitterOfAnotherClassIsRefused)
{
    UVFXParticleSystem* System = MakeSystem({});
    auto* Other = ConstructObject<UOpsTestOtherEmitter>(System);
    Other->EmitterName = FName(TEXT("Odd"));
    // The source is passed in directly and is not in the system's list, so an empty list
    // afterwards shows that nothing was added.
    EXPECT_FALSE(Cascade->DuplicateEmitter(Other, System, false));
    EXPECT_TRUE(System->Emitters.empty());
    EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(ParticleEmitterOpsTest, DuplicateOfAnEngineSpriteEmitterCopiesItsTwoSettings)
{
    UVFXParticleSystem* System = MakeSystem({});
    // Not put into the system, so the copy ends up as its only emitter. NewEmitter refuses this
    // class, but duplicating accepts it.
    auto* Plain = ConstructObject<UParticleSpriteEmitter>(System);
    Plain->EmitterName = FName(TEXT("Plain"));
    Plain->ScreenAlignment = PSA_Rectangle;
    Plain->Material = Make<UMaterial>(System);
    Plain->CreateLODLevel(0);
    ASSERT_TRUE(Cascade->DuplicateEmitter(Plain, System, false));
    const auto* Copy = Cast<UParticleSpriteEmitter>(System->Emitters.back());
    ASSERT_NE(Copy, nullptr);
    // The copy keeps the engine's class and is not turned into the game's sprite emitter.
    EXPECT_EQ(Copy->GetClass(), UParticleSpriteEmitter::StaticClass());
    EXPECT_EQ(NameOf(Copy), "Plain_Dup");
    EXPECT_EQ(Copy->ScreenAlignment, PSA_Rectangle);
    EXPECT_EQ(Copy->Material, Plain->Material);
}

TEST_F(ParticleEmitterOpsTest, DuplicateWhileHoldingGoesToTheClipboard)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    GVFXEditorSupport->bHoldDuplicate = 1;
    // False here means that no emitter was added to the system, not that copying failed: the copy
    // is on the clipboard, already with its new name.
    EXPECT_FALSE(Cascade->DuplicateEmitter(System->Emitters[0], System, false));
    EXPECT_EQ(System->Emitters.size(), 1u);
    ASSERT_NE(GVFXEditorSupport->ClipboardEmitter, nullptr);
    EXPECT_EQ(NameOf(GVFXEditorSupport->ClipboardEmitter), "Fire_Dup");
}

TEST_F(ParticleEmitterOpsTest, DuplicateCommandIsOneUndoStep)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    Cascade->SetSelection(System->Emitters[0], nullptr);
    for (const int32 Id : {int32(IDM_CASCADE_DUPLICATE_EMITTER), int32(IDM_CASCADE_DUPLICATE_SHARE_EMITTER)})
    {
        SCOPED_TRACE(Id);
        // Selected again on each pass, so the second command starts from Fire whatever the first
        // pass left selected.
        Cascade->SetSelection(System->Emitters[0], nullptr);
        // The redo at the end of a pass leaves the new emitter in place, so the second pass starts
        // with two. Sizes and names are compared with this snapshot for that reason.
        const std::vector<std::string> Before = Names(System);
        Cascade->ProcessCascadeCommand(Id);
        EXPECT_EQ(System->Emitters.size(), Before.size() + 1);
        FString Title;
        ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
        EXPECT_EQ(Utf8(Title), "EmitterDuplicate");
        ASSERT_TRUE(Cascade->Undo());
        EXPECT_EQ(Names(System), Before);
        ASSERT_TRUE(Cascade->Redo());
        EXPECT_EQ(System->Emitters.size(), Before.size() + 1);
    }
}

// ---- Copy and paste ----

TEST_F(ParticleEmitterOpsTest, CopyModulePutsACopyOnTheClipboard)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    auto* Size = AddModule<UParticleModuleSize>(System->Emitters[0]);
    ASSERT_TRUE(VFXCascadeCopyModule(*Cascade, Size));
    UParticleModule* Held = GVFXEditorSupport->ClipboardModule;
    ASSERT_NE(Held, nullptr);
    EXPECT_NE(Held, Size);
    EXPECT_EQ(Held->GetClass(), Size->GetClass());
    // The copy's outer is the system the editor has open, and it is ready for undo, so it matches
    // a module made there.
    EXPECT_EQ(Held->GetOuter(), System);
    EXPECT_TRUE(Held->HasAnyFlags(RF_Transactional));
    EXPECT_FALSE(VFXCascadeCopyModule(*Cascade, nullptr));
    // A null module returns false and leaves the earlier copy on the clipboard.
    EXPECT_EQ(GVFXEditorSupport->ClipboardModule, Held);
}

TEST_F(ParticleEmitterOpsTest, PastedEmittersLoseTheirDupBeforeTheCopyIsNamed)
{
    struct FCase
    {
        const char* Label;
        std::vector<const char*> Emitters;
        const char* Pasted;
        const char* Expected;
    };
    // Each trailing _Dup is removed before the new one is added: Fire_Dup_Dup is cut to Fire and
    // then named Fire_Dup. If that is taken, a number follows, as in Fire_Dup_0. The match is
    // case-sensitive, so Ember_dUP is kept whole and becomes Ember_dUP_Dup.
    const FCase Cases[] = {
        {"free", {"Smoke"}, "Fire_Dup", "Fire_Dup"},
        {"taken", {"Fire_Dup"}, "Fire_Dup", "Fire_Dup_0"},
        {"twice", {"Smoke"}, "Fire_Dup_Dup", "Fire_Dup"},
        {"letter case kept", {"Smoke"}, "Ember_dUP", "Ember_dUP_Dup"},
        {"empty system", {}, "Fire", "Fire_Dup"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        UVFXParticleSystem* System = MakeSystem(Case.Emitters);
        UVFXParticleSystem* Other = MakeSystem({});
        auto* Pasted = AddEmitter(Other, Case.Pasted);
        // Leaves the pasted emitter outside any system's list, though Other is still its outer.
        Other->Emitters.clear();
        // The second MakeSystem call left Cascade on Other, so an editor on the target system is
        // made again.
        Cascade = std::make_unique<FTestVFXCascade>(System);

        VFXCascadePasteEmitter(*Cascade, Pasted, System);
        ASSERT_EQ(System->Emitters.size(), Case.Emitters.size() + 1);
        EXPECT_EQ(NameOf(System->Emitters.back()), Case.Expected);
        EXPECT_NE(System->Emitters.back(), Pasted);
        // Pasting an emitter leaves no undo step, unlike the duplicate command.
        EXPECT_EQ(UndoCount(), 0);
    }
}

TEST_F(ParticleEmitterOpsTest, PasteEmitterGivesTheSystemsEmittersThePastedLODLevels)
{
    UVFXParticleSystem* System = MakeSystem({"Fire", "Smoke"}, {0, 50});
    UVFXParticleSystem* Other = MakeSystem({"Spark"}, {0, 25, 50});
    auto* Pasted = static_cast<UVFXParticleSpriteEmitter*>(Other->Emitters[0]);
    // Starts with no Parent, so the parent found after the paste must have been set by it.
    Pasted->Matrix = Make<UVFXMatrix>(Pasted);
    Cascade = std::make_unique<FTestVFXCascade>(System);

    VFXCascadePasteEmitter(*Cascade, Pasted, System);
    ASSERT_EQ(System->Emitters.size(), 3u);
    for (const UParticleEmitter* Emitter : System->Emitters)
    {
        SCOPED_TRACE(NameOf(Emitter));
        std::vector<int32> Settings;
        for (const UParticleLODLevel* Level : Emitter->LODLevels)
            Settings.push_back(Level->LevelSetting);
        // Sorted because this test is about which levels exist. Fire and Smoke had 0 and 50, and
        // the pasted emitter brings 25, which they must gain too.
        std::sort(Settings.begin(), Settings.end());
        EXPECT_EQ(Settings, (std::vector<int32>{0, 25, 50}));
    }
    // The copy's settings node hangs under the edited system's.
    auto* Copy = static_cast<UVFXParticleSpriteEmitter*>(System->Emitters[2]);
    ASSERT_NE(Copy->Matrix, nullptr);
    EXPECT_EQ(Copy->Matrix->Parent, System->Matrix);
    // The paste sets the parent on the pasted emitter's own node too, and not just on the copy's.
    EXPECT_EQ(Pasted->Matrix->Parent, System->Matrix);
}

TEST_F(ParticleEmitterOpsTest, PastedModuleGoesIntoEveryLevelAsACopyThatOutlivesThePastedObject)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"}, {0, 50});
    UParticleEmitter* Emitter = System->Emitters[0];
    auto* Pasted = ConstructObject<UParticleModuleSize>(System);
    // The value hangs on an object owned by the pasted module, so a copy that kept this pointer
    // would lose it along with the original.
    Pasted->StartSize.Distribution = VectorConstant(Pasted, FVector(4, 4, 4));

    VFXCascadePasteModule(*Cascade, Pasted, Emitter);
    // Pasting uses up the object it is given: destruction has begun by the time the call returns,
    // and callers must not use it afterwards.
    EXPECT_TRUE(Pasted->HasAnyFlags(RF_BeginDestroyed));
    UParticleModule* Inserted = Emitter->LODLevels[0]->Modules.at(0);
    EXPECT_NE(Inserted, Pasted);
    EXPECT_FALSE(Inserted->HasAnyFlags(RF_BeginDestroyed | RF_PendingKill));
    // The levels share one copy, where the new-module command makes one for each level.
    EXPECT_EQ(Emitter->LODLevels[1]->Modules, TArray<UParticleModule*>{Inserted});
    EXPECT_EQ(Emitter->LODLevels[0]->SpawnModules, TArray<UParticleModule*>{Inserted});
    auto* Size = Cast<UParticleModuleSize>(Inserted);
    ASSERT_TRUE(Size && Size->StartSize.Distribution);
    EXPECT_EQ(Size->StartSize.Distribution->GetValue(0.0f), FVector(4, 4, 4));
    // The collection must leave the inserted module in place, since the emitter's levels still
    // refer to it.
    UObject::CollectGarbage();
    EXPECT_EQ(Emitter->LODLevels[0]->Modules.at(0), Inserted);
}

TEST_F(ParticleEmitterOpsTest, PastingASecondTypeDataModuleIsRefused)
{
    UVFXParticleSystem* System = MakeSystem({"Fire"});
    UParticleEmitter* Emitter = System->Emitters[0];
    auto* TypeData = ConstructObject<UVFXParticleModuleTypeDataTrail>(System);
    Emitter->LODLevels[0]->TypeDataModule = TypeData;
    // Of another class than the trail module in the slot, and still refused: the slot's being
    // filled decides, as with the new-module command.
    auto* Pasted = ConstructObject<UVFXParticleModuleTypeDataMesh>(System);

    VFXCascadePasteModule(*Cascade, Pasted, Emitter);
    EXPECT_EQ(Emitter->LODLevels[0]->TypeDataModule, TypeData);
    EXPECT_TRUE(Emitter->LODLevels[0]->Modules.empty());
    EXPECT_EQ(Boxes,
              std::vector<std::string>{Utf8(LocalizeCascade(TEXT("Error_TypeDataModuleAlreadyPresent")))});
    // A refused paste destroys the object too, so the caller loses it whether or not it went in.
    EXPECT_TRUE(Pasted->HasAnyFlags(RF_BeginDestroyed));
}
} // namespace

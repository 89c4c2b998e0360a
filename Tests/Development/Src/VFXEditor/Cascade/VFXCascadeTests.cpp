// The game's particle editor without windows: its tool bar's items and
// commands, the preview's statistics, grid and keys, the canvas menus, the
// particle-system entries of the browser, and the editor's texts.
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadeMenus.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadePreviewViewportClient.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadeToolBarItems.h"
#include "Development/Src/VFXEditor/Cascade/VFXParticleEditorHooks.h"
#include "Platform/Editor/Cascade/CascadeEmitterCanvas.h"
#include "Platform/Editor/Cascade/ParticleSystemAssetTypes.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Localization.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Turns engine strings into std::string, so that they compare with plain literals and print
// readably when a check fails.
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// Lines a draw interface was given.
struct FRecordingPDI : FPrimitiveDrawInterface
{
    // One recorded call of DrawLine, with its arguments copied, so it stays valid after the
    // drawing code returns.
    struct FLine
    {
        FVector Start, End;
        FLinearColor Color;
        uint8 Group;
    };
    // The base gets a null view, so code drawn through this recorder must not rely on one.
    FRecordingPDI() : FPrimitiveDrawInterface(nullptr) {}
    void DrawMesh(const FMeshElement&) override {}
    // Appends in drawing order. Meshes and points are dropped by the empty overrides, so the size
    // of Lines counts line segments alone.
    void DrawLine(const FVector& S, const FVector& E, const FLinearColor& C, uint8 G) override
    {
        Lines.push_back({S, E, C, G});
    }
    void DrawPoint(const FVector&, const FLinearColor&, float, uint8) override {}
    std::vector<FLine> Lines;
};

// Runs a particle editor on a started editor engine, with message boxes caught and localization
// read from a scratch copy. Tests load a system, pass it to Open and send commands to the editor
// they get back. SetUp changes process-wide state (base directory, message handler, engine), and
// TearDown has to undo it.
class VFXCascadeTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        // The editor's texts from a tree of their own.
        SavedBaseDir = GFileManager->GetBaseDir();
        std::filesystem::create_directories(Scratch.Path / "Binaries");
        // The recursive copy below creates the Localization folder itself but not its parent, so
        // QuorGame has to exist first.
        std::filesystem::create_directories(Scratch.Path / "QuorGame");
        std::filesystem::copy(VDK_SOURCE_DIR "/Content/Localization", Scratch.Path / "QuorGame/Localization",
                              std::filesystem::copy_options::recursive);
        // The base directory is Binaries, a sibling of QuorGame, so the texts lie one level up and
        // then down into QuorGame/Localization.
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch.Path / "Binaries").string()));
        appRegisterParticleClasses();
        Editor = EditorEngine.Start();
        Messages.clear();
        appSetEditorMessageSink(nullptr);
        // Message boxes end up in Messages instead of waiting for a user, and each is answered
        // with 1. The lambda captures this, so it has to be removed before the fixture goes away.
        appSetMessageBoxHandler([this](EAppMsgType, const FString&, const FString& Text)
                                {
                                    Messages.push_back(Utf8(Text));
                                    return 1;
                                });
    }
    void TearDown() override
    {
        // Takes the handler out first, so a message raised during the steps below no longer
        // reaches the fixture. The editor is then destroyed while the engine still runs, and the
        // base directory goes back to its old value before the scratch directory member is
        // destroyed.
        appSetMessageBoxHandler(nullptr);
        Cascade.reset();
        DestroyVFXEditorSupport();
        // The hooks are global and one test installs the effect versions; assigning a default
        // object brings the engine's behaviour back for the next test.
        GetParticleSystemEditorHooks() = FParticleSystemEditorHooks();
        EditorEngine.Stop();
        GFileManager->SetBaseDir(SavedBaseDir);
        FVFXTest::TearDown();
    }
    // The fixture owns the editor and hands out a reference. A second call builds the new editor
    // before the old one is destroyed, and any reference from the earlier call then dangles.
    FCascadeEditor& Open(UParticleSystem* System)
    {
        Cascade = std::make_unique<FCascadeEditor>(System);
        return *Cascade;
    }
    UParticleSystem* LoadSprite() { return LoadContentSystem("PS_Sprite.t3d"); }

    FTestScratchDir Scratch{"VFXCascade"};
    FString SavedBaseDir;
    // Borrowed from EditorEngine.Start, so not to be used after EditorEngine.Stop in TearDown.
    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    std::unique_ptr<FCascadeEditor> Cascade;
    // Texts of the message boxes raised since SetUp, oldest first.
    std::vector<std::string> Messages;
};

// ---- Tool bar ----

TEST_F(VFXCascadeTest, ToolBarHoldsTheFiftyItemsInOrder)
{
    using K = ECascadeToolKind;
    using S = ECascadeToolState;
    // One expected tool bar item. Items without a command, such as separators and the static text,
    // have the id -1, and null stands for no picture or no key.
    struct FRow
    {
        K Kind;
        int32 Id;
        const char* Picture;
        const char* Key;
        S State;
    };
    // The order of the rows is the order on the bar, and it does not follow the ids: the speeds
    // run from 12558 down to 12554 and the LOD tools from 12583 down to 12579. Three separators in
    // a row after the performance check are expected as well. In both radio groups one item starts
    // as On and the others have the state None, not Off.
    const FRow Rows[] = {
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12545, "CASC_ResetSystem", "RestartSim", S::None},
        {K::Tool, 12546, "CASC_ResetInLevel", "RestartInLevel", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12543, "CASC_SaveCam", "SaveCameraPosition", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Check, 12547, "CASC_OrbitMode", "ToggleOrbitMode", S::On},
        {K::Check, 12548, "CASC_Wireframe", "ToggleWireframe", S::Off},
        {K::Check, 12549, "CASC_Bounds", "ToggleBounds", S::Off},
        {K::Tool, 12550, "CASC_PostProcess", "TogglePostProcess", S::None},
        {K::Check, 12551, "CASC_ToggleGrid", "Casc_ToggleGrid", S::On},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Radio, 12552, "CASC_Speed_Play", "Play", S::On},
        {K::Radio, 12553, "CASC_Speed_Pause", "Pause", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Radio, 12558, "CASC_Speed_100", "FullSpeed", S::On},
        {K::Radio, 12557, "CASC_Speed_50", "50Speed", S::None},
        {K::Radio, 12556, "CASC_Speed_25", "25Speed", S::None},
        {K::Radio, 12555, "CASC_Speed_10", "10Speed", S::None},
        {K::Radio, 12554, "CASC_Speed_1", "1Speed", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Check, 12559, "CASC_LoopSystem", "ToggleLoopSystem", S::On},
        {K::Check, 12560, "CASC_Realtime", "ToggleRealtime", S::On},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12571, "CASC_BackColor", "BackgroundColor", S::None},
        {K::Check, 12572, "Sphere", "CascadeToggleWireSphere", S::Off},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12574, "CASC_Undo", "Undo", S::None},
        {K::Tool, 12575, "CASC_Redo", "Redo", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12573, "CASC_PerformanceCheck", "CascadePerfCheck", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::StaticText, -1, nullptr, "CascadeLODLabel", S::None},
        {K::Slider, 12576, nullptr, nullptr, S::None},
        {K::TextField, 12577, nullptr, nullptr, S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12583, "CASC_LODHigh", "CascadeLODHigh", S::None},
        {K::Tool, 12582, "CASC_LODHigher", "CascadeLODHigher", S::None},
        {K::Tool, 12581, "CASC_LODAdd", "CascadeLODAdd", S::None},
        {K::Tool, 12580, "CASC_LODLower", "CascadeLODLower", S::None},
        {K::Tool, 12579, "CASC_LODLow", "CascadeLODLow", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::ComboBox, 12578, nullptr, nullptr, S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12585, "CASC_LODRegen", "CascadeLODRegenerate", S::None},
        {K::Tool, 12586, "CASC_LODRegenDup", "CascadeLODRegenerateDuplicate", S::None},
        {K::Separator, -1, nullptr, nullptr, S::None},
        {K::Tool, 12584, "CASC_LODDelete", "CascadeLODDelete", S::None},
    };
    const std::span<const FCascadeToolItem> Items = GetVFXCascadeToolItems();
    // Both arrays are read with one index, so a different length must end the test before the
    // loop.
    ASSERT_EQ(Items.size(), std::size(Rows));
    for (size_t I = 0; I < Items.size(); ++I)
    {
        const FCascadeToolItem& Item = Items[I];
        const FRow& R = Rows[I];
        // Counts from 1, so a failure names the position on the bar rather than the array index.
        SCOPED_TRACE(I + 1);
        EXPECT_EQ(Item.Kind, R.Kind);
        EXPECT_EQ(Item.Id, R.Id);
        // A null picture becomes an empty string on both sides, since null cannot be turned into
        // text. A null and an empty picture therefore count as equal, and the same goes for the
        // key below.
        EXPECT_EQ(Item.Picture ? Utf8(Item.Picture) : "", R.Picture ? R.Picture : "");
        EXPECT_EQ(Item.Key ? Utf8(Item.Key) : "", R.Key ? R.Key : "");
        EXPECT_EQ(Item.State, R.State);
    }
}

TEST_F(VFXCascadeTest, ToolBarCommandsReachTheEditor)
{
    UParticleSystem* System = LoadSprite();
    FCascadeEditor& Ed = Open(System);
    FVFXCascadePreviewViewportClient Preview(&Ed);
    // A command with the checked state sent along with it, and the condition the editor must meet
    // afterwards.
    struct FCase
    {
        int32 Id;
        bool bChecked;
        std::function<bool(const FCascadeEditor&)> Holds;
    };
    // The cases share one editor and build on each other. Pause comes before play, so play has
    // something to undo, and full speed comes after the slower speeds for the same reason. The
    // radio commands take effect although bChecked is false, while for toggles such as 12547 and
    // 12551 it carries the new state.
    const FCase Cases[] = {
        {12553, false, [](const FCascadeEditor& E) { return E.bPaused; }},
        {12552, false, [](const FCascadeEditor& E) { return !E.bPaused; }},
        {12554, false, [](const FCascadeEditor& E) { return E.SimSpeed == 0.01f; }},
        {12555, false, [](const FCascadeEditor& E) { return E.SimSpeed == 0.1f; }},
        {12556, false, [](const FCascadeEditor& E) { return E.SimSpeed == 0.25f; }},
        {12557, false, [](const FCascadeEditor& E) { return E.SimSpeed == 0.5f; }},
        {12558, false, [](const FCascadeEditor& E) { return E.SimSpeed == 1.0f; }},
        {12547, false, [](const FCascadeEditor& E) { return !E.bOrbitMode; }},
        {12548, true, [](const FCascadeEditor& E) { return E.bWireframe; }},
        {12549, true, [](const FCascadeEditor& E) { return E.bBounds; }},
        {12572, true, [](const FCascadeEditor& E) { return E.bWireSphere; }},
        {12559, false, [](const FCascadeEditor& E) { return !E.bResetOnFinish; }},
        {12560, false, [](const FCascadeEditor& E) { return E.PreviewVC && !E.PreviewVC->bRealtime; }},
        {12551, true,
         [](const FCascadeEditor& E)
         { return (E.EditorOptions->Flags & CASCADE_OPTION_GRID) && E.PreviewVC->IsShowFlagSet(SHOW_Grid); }},
        {12551, false, [](const FCascadeEditor& E) { return !(E.EditorOptions->Flags & CASCADE_OPTION_GRID); }},
    };
    for (const FCase& C : Cases)
    {
        // The return value tells that the command was taken; the condition after it tells that it
        // had its effect.
        EXPECT_TRUE(Ed.ProcessCascadeCommand(C.Id, C.bChecked)) << C.Id;
        EXPECT_TRUE(C.Holds(Ed)) << C.Id;
    }
    // Restart: a running simulation starts from no particles.
    Ed.PartSysComp->Tick(0.5f);
    // Particles must be alive here, or the zero after the restart would prove nothing.
    ASSERT_GT(Ed.PartSysComp->EmitterInstances[0]->ActiveParticles, 0);
    EXPECT_TRUE(Ed.ProcessCascadeCommand(12545));
    EXPECT_EQ(Ed.PartSysComp->EmitterInstances[0]->ActiveParticles, 0);
}

TEST_F(VFXCascadeTest, LODToolsMoveWithinTheSystemsLevels)
{
    UParticleSystem* System = LoadContentSystem("PS_TwoLevelLOD.t3d");
    FCascadeEditor& Ed = Open(System);
    struct FCase
    {
        int32 Id;
        int32 Expected;
    };
    // With two levels the index stays within 0 and 1. Lower (12580) gives 1 and stays at 1 when
    // repeated, higher (12582) gives 0 and stays at 0, then 12579 jumps to the last level and
    // 12583 to the first. The repeated commands are the ones that check the limits.
    const FCase Cases[] = {{12580, 1}, {12580, 1}, {12582, 0}, {12582, 0}, {12579, 1}, {12583, 0}};
    for (const FCase& C : Cases)
    {
        Ed.ProcessCascadeCommand(C.Id);
        EXPECT_EQ(Ed.GetCurrentLODIndex(), C.Expected) << C.Id;
        // The preview component has to follow the editor's index, otherwise it would show another
        // level than the one being edited.
        EXPECT_EQ(Ed.PartSysComp->EditorLODLevel, C.Expected);
    }
}

// ---- Transactions ----

TEST_F(VFXCascadeTest, ASecondTransactionIsRefusedWithTheMessage)
{
    FCascadeEditor& Ed = Open(LoadSprite());
    EXPECT_TRUE(Ed.BeginTransaction(TEXT("A")));
    EXPECT_FALSE(Ed.BeginTransaction(TEXT("B")));
    // One message, from the refused call; the successful first call raised none. The assertion
    // also guards the read of element 0.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], Utf8(LocalizeCascade(TEXT("Error_FailedToBeginTransaction"))));
    // The refused call must leave the name of the open transaction alone.
    EXPECT_EQ(Utf8(Ed.GetTransactionName()), "A");
    // Only the open one's end closes it.
    Ed.EndTransaction(TEXT("B"));
    EXPECT_TRUE(Ed.IsTransactionOpen());
    Ed.EndTransaction(TEXT("A"));
    EXPECT_FALSE(Ed.IsTransactionOpen());
    // The editor's own flag is not enough: the engine's transaction buffer has to be closed too.
    EXPECT_FALSE(Editor->Trans->IsActive());
}

TEST_F(VFXCascadeTest, UndoAndRedoToolsTakeBackAndRedoTheEnginesEdits)
{
    UParticleSystem* System = LoadSprite();
    FCascadeEditor& Ed = Open(System);
    const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
    // The command id for a new emitter is a start value plus the position of the class in this
    // list, so the position is looked up instead of being written down.
    const auto Sprite = std::find(Classes.begin(), Classes.end(), UParticleSpriteEmitter::StaticClass());
    ASSERT_NE(Sprite, Classes.end());
    struct FStep
    {
        int32 Id;
        size_t Emitters;
    };
    // The loaded system has one emitter. This adds a second and selects it, which gives the delete
    // command below its target.
    Ed.ProcessCascadeCommand(IDM_CASCADE_NEW_EMITTER_START + int32(Sprite - Classes.begin()));
    ASSERT_EQ(System->Emitters.size(), 2u);
    EXPECT_EQ(Ed.SelectedEmitter, System->Emitters[1]);
    Ed.ProcessCascadeCommand(IDM_CASCADE_DELETE_EMITTER);
    ASSERT_EQ(System->Emitters.size(), 1u);
    // The deleted emitter was the selected one, so the selection has to be cleared rather than
    // keep pointing at it.
    EXPECT_EQ(Ed.SelectedEmitter, nullptr);
    // The count goes 1, 2, 1 through the add and the delete. Undo (12574) brings back 2, then 1,
    // and a third undo finds nothing and leaves 1. Redo (12575) repeats the add for 2 and the
    // delete for 1, and its third call again changes nothing.
    const FStep Steps[] = {{12574, 2}, {12574, 1}, {12574, 1}, {12575, 2}, {12575, 1}, {12575, 1}};
    for (const FStep& S : Steps)
    {
        Ed.ProcessCascadeCommand(S.Id);
        EXPECT_EQ(System->Emitters.size(), S.Emitters) << S.Id;
        // The preview runs the system as it now stands.
        EXPECT_EQ(Ed.PartSysComp->EmitterInstances.size(), S.Emitters) << S.Id;
    }
}

TEST_F(VFXCascadeTest, ClosingTheEditorLeavesTheSystemsRootAsItWas)
{
    // Both starting states are needed: an editor that always removed the root flag on closing
    // would fail the first, one that never removed it the second.
    for (const bool bRootedBefore : {true, false})
    {
        auto* System = ConstructObject<UParticleSystem>(GetTransientPackage());
        if (bRootedBefore)
            System->AddToRoot();
        {
            // The inner block ends the editor's life before the next check. While it is open, the
            // system must be rooted in both cases.
            FCascadeEditor Ed(System);
            EXPECT_TRUE(System->HasAnyFlags(RF_RootSet));
        }
        EXPECT_EQ(System->HasAnyFlags(RF_RootSet), bRootedBefore);
        // Clean-up for the rooted case, so that the system does not stay rooted after the test.
        System->RemoveFromRoot();
    }
}

TEST_F(VFXCascadeTest, AReplacedDistributionTakesItsPlaceInTheCurveSetup)
{
    UParticleSystem* System = LoadSprite();
    FCascadeEditor& Ed = Open(System);
    UParticleLODLevel* Level = System->Emitters[0]->LODLevels[0];
    UParticleModuleLifetime* Lifetime = nullptr;
    for (UParticleModule* M : Level->Modules)
        if (auto* L = Cast<UParticleModuleLifetime>(M))
            Lifetime = L;
    ASSERT_NE(Lifetime, nullptr);
    UObject* Old = Lifetime->Lifetime.Distribution;
    ASSERT_NE(Old, nullptr);
    // A fresh set-up with a single curve, so the entry under test is element 0 of the current tab.
    System->CurveEdSetup = ConstructObject<UInterpCurveEdSetup>(System);
    System->CurveEdSetup->AddCurveToCurrentTab(Old, TEXT("Lifetime"), FColor(255, 0, 0), true);
    // The distribution sits inside a struct: first the module's Lifetime property is found, then
    // the Distribution property of that struct. The second one is what the change notifications
    // receive below.
    FProperty* Raw = UParticleModuleLifetime::StaticClass()->FindProperty(FString(TEXT("Lifetime")));
    ASSERT_TRUE(Raw && Raw->Struct);
    FProperty* Inner = Raw->Struct->FindProperty(FString(TEXT("Distribution")));
    ASSERT_NE(Inner, nullptr);
    Ed.SetSelection(System->Emitters[0], Lifetime);

    struct FCase
    {
        const char* Label;
        FProperty* Property;
        bool bSwapped;
    };
    // Both cases replace the distribution object; they differ in the property that is reported.
    // With bEnabled the curve entry must keep the old object, and with the inner property it must
    // move to the new one.
    const FCase Cases[] = {
        {"another property", UParticleModule::StaticClass()->FindProperty(FString(TEXT("bEnabled"))), false},
        {"the distribution", Inner, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        UObject* Before = Lifetime->Lifetime.Distribution;
        // The two notifications bracket the assignment: this one runs while the old distribution
        // is still in place, NotifyPostChange once the new one is. Their order matters, as the old
        // object can no longer be read from the module afterwards.
        Ed.NotifyPreChange(nullptr, C.Property);
        auto* New = ConstructObject<UDistributionFloatConstant>(Lifetime);
        New->Constant = 2.0f;
        Lifetime->Lifetime.Distribution = New;
        Ed.NotifyPostChange(nullptr, C.Property);
        const FCurveEdEntry& Entry = System->CurveEdSetup->GetCurrentTab().Curves[0];
        // The cast gives both branches of the conditional the same pointer type.
        EXPECT_EQ(Entry.CurveObject, C.bSwapped ? static_cast<UObject*>(New) : Before);
        // A swap replaces the object and leaves the entry's name as it was.
        EXPECT_EQ(Utf8(Entry.CurveName), "Lifetime");
        // Put the one the set-up shows back for the next case.
        Lifetime->Lifetime.Distribution = Cast<UDistributionFloat>(Entry.CurveObject);
    }
}

// ---- Preview statistics ----

TEST_F(VFXCascadeTest, MemoryLineShowsBytesAndWholeKilobytes)
{
    UParticleSystem* System = LoadSprite();
    FCascadeEditor& Ed = Open(System);
    FVFXCascadePreviewViewportClient Preview(&Ed);
    // An instance without particles still counts its own bytes.
    EXPECT_EQ(Utf8(Preview.GetMemoryLine()), "Memory:  232 byte(   0 KB)");
    // Ten ticks of 0.1 s make one second, which at 20 particles a second gives the 20 expected
    // below.
    for (int32 I = 0; I < 10; ++I)
        Ed.PartSysComp->Tick(0.1f);
    const FParticleEmitterInstance* Inst = Ed.PartSysComp->EmitterInstances[0];
    ASSERT_EQ(Inst->ActiveParticles, 20);
    // The 232 bytes are the instance's own, as seen in the empty line above, and each live
    // particle adds one stride.
    const int32 Bytes = 20 * Inst->ParticleStride + 232;
    // Both numbers are padded to four places, so 232 shows with one leading space. The kilobytes
    // come from an integer division and are cut, not rounded: 232 / 1024 gives 0.
    EXPECT_EQ(Utf8(Preview.GetMemoryLine()),
              Utf8(FString::Printf(TEXT("Memory: %4d byte(%4d KB)"), Bytes, Bytes / 1024)));
}

TEST_F(VFXCascadeTest, FrameTicksKeepTheLoadAndFrameTimeStatistics)
{
    FCascadeEditor& Ed = Open(LoadSprite());
    FVFXCascadePreviewViewportClient Preview(&Ed);
    // Time of the previous frame. RecordFrameTick takes it by reference and sets it to Now, which
    // links one step to the next.
    double Last = 0.0;
    // Input of one frame and the statistics expected after it. TickPercent is the time from Start
    // to End as a share of a thirtieth of a second: 0.002 s gives 6 %, 0.004 s gives 12 %.
    // FrameTime is Now minus the previous Now, in milliseconds.
    struct FStep
    {
        float Delta;
        double Start, End, Now; // seconds of the clock (from 16777216.0)
        float TickPercent, FrameTime, Min, Max, Sample, StatTime;
    };
    // At this size a float can only tell apart values 2 seconds from each other, while a double
    // still resolves a few nanoseconds. The differences must therefore be taken in double before
    // anything is narrowed to float.
    const double T0 = 16777216.0;
    // StatTime adds up the deltas: 0.5, 0.75, then 1.0, which takes the sample and returns it to
    // 0. The third step has 0.053 - 0.023 = 0.030 s, so minimum and maximum both restart at 30 ms,
    // which also drops the huge first maximum. The fourth step of 10 ms then lowers the minimum
    // and leaves the maximum and the sample of 12 % alone.
    const FStep Steps[] = {
        // The first frame time is measured from 0 and means nothing.
        {0.5f, T0, T0 + 0.002, T0 + 0.003, 6.0f, float(T0 * 1000.0 + 3.0), 1000.0f, float(T0 * 1000.0 + 3.0), 0.0f, 0.5f},
        {0.25f, T0 + 0.010, T0 + 0.011, T0 + 0.023, 3.0f, 20.0f, 20.0f, float(T0 * 1000.0 + 3.0), 0.0f, 0.75f},
        // A second gathered: the sample is taken and min and max start again.
        {0.25f, T0 + 0.030, T0 + 0.034, T0 + 0.053, 12.0f, 30.0f, 30.0f, 30.0f, 12.0f, 0.0f},
        {0.1f, T0 + 0.060, T0 + 0.061, T0 + 0.063, 3.0f, 10.0f, 10.0f, 30.0f, 12.0f, 0.1f},
    };
    for (const FStep& S : Steps)
    {
        Preview.RecordFrameTick(S.Delta, S.Start, S.End, S.Now, Last);
        EXPECT_NEAR(Preview.TickPercent, S.TickPercent, 0.01f);
        // The tolerance is 0.01 ms for ordinary frame times and grows with large ones. The first
        // frame time is about 1.7e10 ms, where neighbouring floats are 1024 apart, so a fixed 0.01
        // could not be met.
        EXPECT_NEAR(Preview.FrameTime, S.FrameTime, 0.01f * Max(1.0f, S.FrameTime / 1000.0f));
        EXPECT_NEAR(Preview.FrameTimeMin, S.Min, 0.01f * Max(1.0f, S.Min / 1000.0f));
        EXPECT_NEAR(Preview.FrameTimeMax, S.Max, 0.01f * Max(1.0f, S.Max / 1000.0f));
        EXPECT_NEAR(Preview.TickPercentSample, S.Sample, 0.01f);
        EXPECT_NEAR(Preview.StatTime, S.StatTime, 1e-5f);
        EXPECT_EQ(Last, S.Now);
    }
    // Shows the latest percentage beside the sample of the last full second, not beside a running
    // maximum.
    EXPECT_EQ(Utf8(Preview.GetTickLine()), "Now Tick: 3.00 %, Max Tick: 12.00 %");
    // The three numbers are FrameTime, FrameTimeMin and FrameTimeMax after the fourth step.
    EXPECT_EQ(Utf8(Preview.GetFrameLine()), "FPS: 10.00 (10.00/30.00)");
}

TEST_F(VFXCascadeTest, AFinishedSystemRestartsHalfASecondLaterWithItsStatistics)
{
    UParticleSystem* System = LoadSprite();
    // One loop of one second, particles of one second.
    System->Emitters[0]->LODLevels[0]->RequiredModule->EmitterLoops = 1;
    FCascadeEditor& Ed = Open(System);
    FVFXCascadePreviewViewportClient Preview(&Ed);
    // Recognisable values, so the checks below can tell untouched statistics from reset ones.
    Preview.TickPercentSample = 7.0f;
    Preview.FrameTimeMin = 2.0f;
    Ed.PartSysComp->ActivateSystem();
    float Time = 0.0f;
    // The limit of 5 s keeps the test from running forever if the reset is never requested. The
    // component is ticked before the preview, so the preview sees the completed emitters in the
    // same round.
    while (!Ed.bPendingReset && Time < 5.0f)
    {
        Ed.PartSysComp->Tick(0.1f);
        Preview.Tick(0.1f);
        Time += 0.1f;
    }
    ASSERT_TRUE(Ed.bPendingReset);
    EXPECT_TRUE(Ed.PartSysComp->AllEmittersComplete());
    // The restart time is fixed on the preview's own clock when completion is noticed, half a
    // second ahead.
    EXPECT_NEAR(Ed.ResetTime, Preview.TotalTime + 0.5, 1e-6);
    // Not before the half second.
    for (int32 I = 0; I < 5; ++I)
        Preview.Tick(0.099f);
    // Five ticks of 0.099 s add up to 0.495 s, just short of the delay, and the statistics are
    // still the old ones.
    EXPECT_TRUE(Ed.bPendingReset);
    EXPECT_EQ(Preview.TickPercentSample, 7.0f);
    // Brings the wait to 0.505 s, past the half second, so this tick carries out the restart.
    Preview.Tick(0.01f);
    EXPECT_FALSE(Ed.bPendingReset);
    EXPECT_EQ(Preview.TickPercentSample, 0.0f);
    // The minimum goes back to a high start value, so the next measured frame time below 1000 ms
    // replaces it.
    EXPECT_EQ(Preview.FrameTimeMin, 1000.0f);
    // The emitters run again, so the pending flag was not merely cleared.
    EXPECT_FALSE(Ed.PartSysComp->AllEmittersComplete());

    // Without reset-on-finish nothing waits.
    Ed.bResetOnFinish = false;
    Ed.bPendingReset = false;
    Preview.Tick(10.0f);
    EXPECT_FALSE(Ed.bPendingReset);
}

TEST_F(VFXCascadeTest, GridIsTwentyDashedRedLinesEachWayFromMinusToPlus500)
{
    FCascadeEditor& Ed = Open(LoadSprite());
    FVFXCascadePreviewViewportClient Preview(&Ed);
    // With the grid flag taken away, nothing at all may be drawn as a line, so later counts
    // contain grid lines alone.
    Preview.SetShowFlags(SHOW_Grid, false);
    FRecordingPDI Off;
    Preview.DrawElements(nullptr, &Off);
    EXPECT_TRUE(Off.Lines.empty());

    // SHOW_Grid is not switched on again here; setting bShowGrid is enough to bring the lines
    // back.
    Preview.bShowGrid = 1;
    Preview.GridHeight = 12.0f;
    FRecordingPDI PDI;
    Preview.DrawElements(nullptr, &PDI);
    EXPECT_EQ(GetVFXPreviewGridLine(0), -500.0f);
    EXPECT_NEAR(GetVFXPreviewGridLine(19), 500.0f, 1e-3f);
    // Dashes of 2 with gaps of 2 over 1000 units: 250 a line, 40 lines.
    ASSERT_EQ(PDI.Lines.size(), 40u * 250u);
    // All dashes of one line share the same coordinate, so the size of a set is the number of
    // different lines, whatever the number of dashes.
    std::set<float> Ys, Xs;
    for (const FRecordingPDI::FLine& L : PDI.Lines)
    {
        EXPECT_EQ(L.Color, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(L.Group, SDPG_Foreground);
        EXPECT_EQ(L.Start.Z, 12.0f);
        EXPECT_NEAR((L.End - L.Start).Size(), 2.0f, 1e-3f);
        // Equal Y at both ends means a line along X, which is told apart from its parallels by Y.
        // The other direction is identified by X.
        if (L.Start.Y == L.End.Y)
            Ys.insert(L.Start.Y);
        else
            Xs.insert(L.Start.X);
    }
    EXPECT_EQ(Ys.size(), 20u);
    EXPECT_EQ(Xs.size(), 20u);
    EXPECT_EQ(*Ys.begin(), -500.0f);
    EXPECT_NEAR(*Ys.rbegin(), 500.0f, 1e-3f);
}

TEST_F(VFXCascadeTest, SceneFlagIsOneWithoutAVorlViewport)
{
    FCascadeEditor& Ed = Open(LoadSprite());
    FVFXCascadePreviewViewportClient Preview(&Ed);
    FViewport Viewport(64, 48);
    FCanvas Canvas(&Viewport);
    Preview.Draw(&Viewport, &Canvas);
    // No editor support exists yet at this point, so drawing has to cope without one and set the
    // flag to 1.
    EXPECT_EQ(Preview.VFXSceneFlag, 1);
    CreateVFXEditorSupport();
    FEditorLevelViewportClient Vorl;
    // The list holds the address of a local object, so it must be emptied before Vorl goes out of
    // scope.
    GetVFXEditorSupport()->VorlViewportClients.push_back(&Vorl);
    Preview.Draw(&Viewport, &Canvas);
    EXPECT_EQ(Preview.VFXSceneFlag, 0);
    GetVFXEditorSupport()->VorlViewportClients.clear();
    Preview.Draw(&Viewport, &Canvas);
    // An empty list counts the same as no support object, and the flag is worked out again on each
    // draw: 1, 0, then 1.
    EXPECT_EQ(Preview.VFXSceneFlag, 1);
}

TEST_F(VFXCascadeTest, PreviewKeys)
{
    FCascadeEditor& Ed = Open(LoadSprite());
    FVFXCascadePreviewViewportClient Preview(&Ed);
    // The preview gets the address of this counter and raises it when loops are released.
    int32 Released = 0;
    Preview.LoopReleased = &Released;
    FViewport Viewport(64, 48);
    // Sends a key as pressed unless told otherwise, and returns whether the preview took it.
    const auto Press = [&](const TCHAR* Key, EInputEvent Event = EInputEvent::Pressed)
    { return Preview.InputKey(&Viewport, 0, FName(Key), Event); };

    // "A" alone puts the camera back.
    Preview.ViewLocation = FVector(5, 6, 7);
    // Values unlike the expected ones, so the checks after the key press cannot pass by accident.
    Preview.ViewRotation = FRotator(1, 2, 3);
    Preview.LookAt = FVector(1, 1, 1);
    EXPECT_TRUE(Press(TEXT("A")));
    EXPECT_EQ(Preview.ViewLocation, FVector(-200.0f, 0.0f, 0.0f));
    EXPECT_EQ(Preview.ViewRotation, FRotator(0, 16384, 0));
    EXPECT_EQ(Preview.LookAt, FVector(0.0f, 0.0f, 0.0f));

    // With a Shift key held it looks at the selection and keeps the rotation.
    auto* Actor = Keep(ConstructObject<AActor>());
    Actor->Location = FVector(30, 40, 50);
    // The preview finds its target through the engine's selection, not through the cascade editor.
    GEditor->GetSelectedObjects()->Select(Actor);
    Preview.ViewRotation = FRotator(9, 9, 9);
    for (const TCHAR* Shift : {TEXT("LeftShift"), TEXT("RightShift")})
    {
        // Cleared in each round, or the second Shift key would pass on the result of the first.
        Preview.LookAt = FVector(0, 0, 0);
        Press(Shift);
        EXPECT_TRUE(Press(TEXT("A")));
        EXPECT_EQ(Preview.LookAt, FVector(30, 40, 50)) << Utf8(Shift);
        EXPECT_EQ(Preview.ViewRotation, FRotator(9, 9, 9));
        // Releases the key, so that the next round really holds the other Shift key alone.
        Press(Shift, EInputEvent::Released);
    }
    GEditor->GetSelectedObjects()->DeselectAll();

    // Space restarts only when the options say so.
    Ed.PartSysComp->Tick(0.5f);
    // The particle count must be above zero before the key is pressed, otherwise neither outcome
    // could be told apart.
    ASSERT_GT(Ed.PartSysComp->EmitterInstances[0]->ActiveParticles, 0);
    // Overwrites all option bits, not just the one for the space bar, so no other option takes
    // part.
    Ed.EditorOptions->Flags = 0;
    Press(TEXT("SpaceBar"));
    EXPECT_GT(Ed.PartSysComp->EmitterInstances[0]->ActiveParticles, 0);
    Ed.EditorOptions->Flags = CASCADE_OPTION_SPACE_RESTARTS;
    Press(TEXT("SpaceBar"));
    EXPECT_EQ(Ed.PartSysComp->EmitterInstances[0]->ActiveParticles, 0);

    // "L" releases the loops and says so.
    EXPECT_TRUE(Press(TEXT("L")));
    EXPECT_EQ(Released, 1);
    // Any other key is taken too.
    EXPECT_TRUE(Press(TEXT("Q")));
}

// ---- Canvas menus ----

class VFXCascadeMenuTest : public VFXCascadeTest
{
protected:
    // Reduces a menu to its item ids. Separators are mapped to one common id, so a whole layout
    // can be compared as a list.
    std::vector<int32> Ids(const FEditorMenu& Menu)
    {
        std::vector<int32> Out;
        for (const FEditorMenuItem& Item : Menu.GetItems())
            Out.push_back(Item.IsSeparator() ? FEditorMenu::SeparatorId : Item.Id);
        return Out;
    }
    // Command id for a new sprite emitter of the game's class, found by its position in the class
    // list, or -1 when the class is not in it. The engine's own sprite emitter has a different id.
    int32 SpriteEmitterId()
    {
        const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
        for (size_t I = 0; I < Classes.size(); ++I)
            if (Classes[I] == UVFXParticleSpriteEmitter::StaticClass())
                return IDM_CASCADE_NEW_EMITTER_START + int32(I);
        return -1;
    }
};

TEST_F(VFXCascadeMenuTest, BackgroundMenuOffersOnlyTheGamesSpriteEmitter)
{
    FEffect E = MakeEffect(10.0f);
    FCascadeEditor& Ed = Open(E.System);
    // With -1 here, the expected lists below would hold a meaningless id, so the test ends.
    ASSERT_NE(SpriteEmitterId(), -1);
    WxVFXMBCascadeBkg Plain(&Ed);
    EXPECT_EQ(Ids(Plain), std::vector<int32>{SpriteEmitterId()});
    EXPECT_EQ(Utf8(Plain.GetItems()[0].Label), "New " + Utf8(GetCascadeClassDescription(UVFXParticleSpriteEmitter::StaticClass())));
    // The menu reads the selection when it is constructed, so the emitter is selected before the
    // second menu is built.
    Ed.SetSelection(E.Emitter, nullptr);
    WxVFXMBCascadeBkg WithEmitter(&Ed);
    EXPECT_EQ(Ids(WithEmitter), (std::vector<int32>{SpriteEmitterId(), FEditorMenu::SeparatorId, 12532}));
}

TEST_F(VFXCascadeMenuTest, EmitterMenuWithoutSubmenusIsFlat)
{
    FEffect E = MakeEffect(10.0f);
    FCascadeEditor& Ed = Open(E.System);
    // No emitter is selected yet, and without one the menu has no items.
    WxVFXMBCascadeEmitterBkg None(&Ed, CASCADE_MENU_ALL);
    EXPECT_TRUE(None.IsEmpty());

    // Clears the submenu option along with the others, which gives the flat layout.
    Ed.EditorOptions->Flags = 0;
    Ed.SetSelection(E.Emitter, nullptr);
    WxVFXMBCascadeEmitterBkg Menu(&Ed, CASCADE_MENU_ALL);
    // The expected ids are built from the menu's own lists, so this test checks order, numbering
    // and separators, not which modules the lists contain.
    const FCascadeModuleEntryLists& Lists = Menu.GetModuleLists();
    std::vector<int32> Expected = {12358, 12530, 12531, 12532, 12533, FEditorMenu::SeparatorId, 12528,
                                   FEditorMenu::SeparatorId};
    for (const FCascadeModuleEntry& Entry : Lists.TypeData)
        Expected.push_back(IDM_CASCADE_NEW_MODULE_START + Entry.ClassIndex);
    // The separator belongs to the type data entries; without any, there would be two separators
    // in a row.
    if (!Lists.TypeData.empty())
        Expected.push_back(FEditorMenu::SeparatorId);
    for (const FCascadeModuleEntry& Entry : Lists.Modules)
        Expected.push_back(IDM_CASCADE_NEW_MODULE_START + Entry.ClassIndex);
    EXPECT_EQ(Ids(Menu), Expected);
    // Keeps the comparison above from passing with no module entries at all.
    EXPECT_FALSE(Lists.Modules.empty());
    EXPECT_EQ(Menu.FindItem(SpriteEmitterId()), nullptr);
}

TEST_F(VFXCascadeMenuTest, EmitterMenuWithSubmenusStartsWithTheNewEmitterAndLeavesOutAxisLock)
{
    FEffect E = MakeEffect(10.0f);
    FCascadeEditor& Ed = Open(E.System);
    Ed.EditorOptions->Flags = CASCADE_OPTION_SUBMENUS;
    Ed.SetSelection(E.Emitter, nullptr);
    WxVFXMBCascadeEmitterBkg Menu(&Ed, CASCADE_MENU_ALL);
    ASSERT_NE(Menu.EmitterMenu, nullptr);
    // The new emitter comes first, followed by the same five emitter commands that open the flat
    // menu.
    EXPECT_EQ(Ids(*Menu.EmitterMenu), (std::vector<int32>{SpriteEmitterId(), 12358, 12530, 12531, 12532, 12533}));
    ASSERT_FALSE(Menu.GetItems().empty());
    EXPECT_EQ(Menu.GetItems()[0].Id, IDM_CASCADE_EMITTER_SUBMENU);
    EXPECT_EQ(Utf8(Menu.GetItems()[0].Label), Utf8(LocalizeCascade(TEXT("Emitter"))));
    ASSERT_FALSE(Menu.ModuleMenus.empty());
    const TArray<UClass*>& Modules = GetCascadeModuleClasses();
    int32 AxisLock = -1;
    for (size_t I = 0; I < Modules.size(); ++I)
        if (Modules[I]->IsChildOf(UParticleModuleOrientationAxisLock::StaticClass()))
            AxisLock = IDM_CASCADE_NEW_MODULE_START + int32(I);
    // The class must be registered, otherwise its absence from the submenus would mean nothing.
    ASSERT_NE(AxisLock, -1);
    for (const FEditorMenu* Sub : Menu.ModuleMenus)
        EXPECT_EQ(Sub->FindItem(AxisLock), nullptr);
    // The category submenus are numbered from 12595.
    int32 Next = IDM_CASCADE_MODULE_SUBMENU_START;
    for (const FEditorMenuItem& Item : Menu.GetItems())
    {
        // The Emitter submenu has the same kind, so the id decides which submenus belong to the
        // module categories.
        if (Item.Kind == EEditorMenuItemKind::SubMenu && Item.Id >= IDM_CASCADE_MODULE_SUBMENU_START)
        {
            EXPECT_EQ(Item.Id, Next++);
        }
    }
    // The numbering has no gaps, so the distance from the start id is the number of submenus,
    // which has to match the list kept by the menu.
    EXPECT_EQ(Next - IDM_CASCADE_MODULE_SUBMENU_START, int32(Menu.ModuleMenus.size()));
}

TEST_F(VFXCascadeMenuTest, NewLabelTakesTheDescriptionWithoutFormatting)
{
    // The text is never a format: a "%" in a description stays.
    EXPECT_EQ(Utf8(FormatCascadeNewLabel(TEXT("50% Sprite"))), "New 50% Sprite");
    // As a format string this would read arguments that were never passed; it has to come out
    // character for character.
    EXPECT_EQ(Utf8(FormatCascadeNewLabel(TEXT("%s%n"))), "New %s%n");
}

TEST_F(VFXCascadeMenuTest, CanvasClicksSelectAndOpenTheMenuOfWhatIsHit)
{
    FEffect E = MakeEffect(10.0f);
    E.Emitter->EmitterName = FName(TEXT("Fire"));
    // Counts the menus asked for and records the number of items in each one shown, instead of
    // opening it. The Make functions still call the base, so the menus are the real ones.
    struct FRecordingEditor : FCascadeEditor
    {
        using FCascadeEditor::FCascadeEditor;
        void ShowContextMenu(FEditorMenu& Menu) override { Shown.push_back(Menu.Num()); }
        std::unique_ptr<FEditorMenu> MakeEmitterMenu() override { ++EmitterMenus; return FCascadeEditor::MakeEmitterMenu(); }
        std::unique_ptr<FEditorMenu> MakeModuleMenu() override { ++ModuleMenus; return FCascadeEditor::MakeModuleMenu(); }
        std::unique_ptr<FEditorMenu> MakeBackgroundMenu() override { ++BackgroundMenus; return FCascadeEditor::MakeBackgroundMenu(); }
        std::vector<int32> Shown;
        int32 EmitterMenus = 0, ModuleMenus = 0, BackgroundMenus = 0;
    };
    FRecordingEditor Ed(E.System);
    FCascadeEmitterCanvasClient Canvas(&Ed);
    FViewport Viewport(400, 300);
    FCanvas Target(&Viewport);
    // The canvas is drawn before it is clicked, so the click meets a layout that exists.
    Canvas.Draw(&Viewport, &Target);

    // On the emitter's head: the emitter alone, then its menu.
    Ed.SetSelection(E.Emitter, E.Required);
    // The last argument tells a right click from a left one; the left click at the end passes
    // false.
    Canvas.Click(10, 10, true);
    EXPECT_EQ(Ed.SelectedEmitter, E.Emitter);
    // The required module was selected beforehand, so null shows that the click on the head
    // cleared it.
    EXPECT_EQ(Ed.SelectedModule, nullptr);
    EXPECT_EQ(Ed.EmitterMenus, 1);
    // On the required module's block: the module's menu.
    Canvas.Draw(&Viewport, &Target);
    // Five units below the head lies the first block of the emitter's column.
    Canvas.Click(10, FCascadeEmitterCanvasClient::EmitterHeadHeight + 5, true);
    EXPECT_EQ(Ed.SelectedModule, E.Required);
    EXPECT_EQ(Ed.ModuleMenus, 1);
    // On the empty canvas: nothing selected, the background menu.
    Canvas.Click(390, 290, true);
    EXPECT_EQ(Ed.SelectedEmitter, nullptr);
    EXPECT_EQ(Ed.BackgroundMenus, 1);
    // One entry for each of the three right clicks, so each menu was shown once.
    EXPECT_EQ(Ed.Shown.size(), 3u);
    // A left click selects and opens nothing.
    Canvas.Draw(&Viewport, &Target);
    Canvas.Click(10, 10, false);
    EXPECT_EQ(Ed.SelectedEmitter, E.Emitter);
    EXPECT_EQ(Ed.Shown.size(), 3u);
}

// ---- Browser entries of particle systems ----

TEST_F(VFXCascadeTest, ParticleSystemEntriesAskTheHookForTheClass)
{
    struct FCase
    {
        const char* Label;
        bool bInstall;
        UClass* Expected;
    };
    CVFXManager Manager(false);
    // The hook is global and points at a local manager, so it is set back to null at the end of
    // the test.
    SetVFXHook(&Manager);
    const FCase Cases[] = {
        {"engine defaults", false, UParticleSystem::StaticClass()},
        {"effect hooks", true, UVFXParticleSystem::StaticClass()},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // Starts each case from the engine defaults, so its result does not depend on the case
        // before.
        GetParticleSystemEditorHooks() = FParticleSystemEditorHooks();
        if (C.bInstall)
            InstallVFXParticleEditorHooks();
        auto* Factory = Keep(ConstructObject<UParticleSystemFactoryNew>());
        EXPECT_EQ(Factory->ResolveSupportedClass(), C.Expected);
        EXPECT_TRUE(Factory->bCreateNew);
        EXPECT_TRUE(Factory->bEditAfterNew);
        EXPECT_EQ(Utf8(Factory->Description), "ParticleSystem");
        // No class is passed, so the factory has to work out the class itself, and it must agree
        // with ResolveSupportedClass.
        UObject* Made = Factory->FactoryCreateNew(nullptr, GetTransientPackage(), FName(TEXT("NewPS")), RF_Public, nullptr);
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->GetClass(), C.Expected);
        // Both cases make an object called NewPS in the same package; this one gives the name up
        // before the next is made.
        Made->Rename(NAME_None);

        auto* Type = Keep(ConstructObject<UGenericBrowserType_ParticleSystem>());
        Type->Init();
        ASSERT_EQ(Type->SupportInfo.size(), 1u);
        EXPECT_EQ(Type->SupportInfo[0].Class, C.Expected);
        EXPECT_EQ(Type->SupportInfo[0].BorderColor, FColor(255, 255, 255, 255));
        ASSERT_NE(Type->SupportInfo[0].ContextMenu, nullptr);
        EXPECT_FALSE(Type->SupportInfo[0].ContextMenu->IsEmpty());
        // Not a particle system: no editor.
        EXPECT_FALSE(Type->ShowObjectEditor(Factory));

        auto* Renderer = Keep(ConstructObject<UParticleSystemThumbnailRenderer>());
        // No warm-up ticks, so the checks below see the component as it was prepared.
        Renderer->ThumbnailWarmup = 0.0f;
        UParticleSystemComponent* Component = Renderer->PrepareComponent(Cast<UParticleSystem>(Made));
        ASSERT_NE(Component, nullptr);
        // The component's class follows the installed hooks, just as the system's class does.
        EXPECT_EQ(Component->IsA(UVFXParticleSystemComponent::StaticClass()), C.bInstall);
        EXPECT_EQ(Component->Template, Made);
        EXPECT_EQ(Component->LocalToWorld, FMatrix::Identity);
        // Asking again for the same system returns the existing component instead of building
        // another.
        EXPECT_EQ(Renderer->PrepareComponent(Cast<UParticleSystem>(Made)), Component);
    }
    SetVFXHook(nullptr);
}

TEST_F(VFXCascadeTest, ThumbnailWarmUpTicksInStepsOfTwoHundredths)
{
    struct FCase
    {
        float Warmup;
        int32 Ticks;
    };
    // The number of ticks is the warm-up time divided by 0.02, rounded up: 0.05 gives 2.5 and so 3
    // ticks, 0.02 exactly 1, and 0 none.
    const FCase Cases[] = {{0.05f, 3}, {0.0f, 0}, {0.02f, 1}, {0.1f, 5}};
    UParticleSystem* System = LoadSprite();
    for (const FCase& C : Cases)
    {
        // A new component for each case, so ticks from an earlier case do not add up.
        UParticleSystemComponent* Component = Keep(ConstructObject<UParticleSystemComponent>());
        Component->SetTemplate(System);
        EXPECT_EQ(UParticleSystemThumbnailRenderer::WarmUpComponent(Component, C.Warmup), C.Ticks) << C.Warmup;
    }
    // The sprite system spawns 20 a second: three ticks of 0.02 s leave one particle.
    auto* Renderer = Keep(ConstructObject<UParticleSystemThumbnailRenderer>());
    Renderer->ThumbnailWarmup = 0.05f;
    UParticleSystemComponent* Component = Renderer->PrepareComponent(System);
    ASSERT_FALSE(Component->EmitterInstances.empty());
    // Three ticks are 0.06 s, and at 20 a second that makes 1.2 particles, of which one whole
    // particle exists.
    EXPECT_EQ(Component->EmitterInstances[0]->ActiveParticles, 1);
}

// ---- Texts ----

// Every key the particle editor's code and tool bars name.
std::set<std::string> UsedKeys()
{
    std::set<std::string> Keys;
    // Matches calls with a literal key and captures the key; keys put together at run time are not
    // found. The raw string needs its own delimiter because the pattern itself contains a closing
    // parenthesis followed by a quote.
    const std::regex Call(R"re(LocalizeCascade\(TEXT\("([^"]+)"\)\))re");
    const std::string Root = VDK_SOURCE_DIR;
    for (const char* Dir : {"/Platform/Editor/Cascade", "/Platform/Editor/Wx/Cascade", "/Development/Src/VFXEditor/Cascade",
                            "/Development/Src/VFXEditor/CascadeOps"})
    {
        // Iterating a directory that does not exist would throw, so it is skipped.
        if (!std::filesystem::exists(Root + Dir))
            continue;
        // Looks at the direct entries of a folder and does not descend, so a subfolder would need
        // its own place in the list.
        for (const auto& Entry : std::filesystem::directory_iterator(Root + Dir))
        {
            std::ifstream In(Entry.path());
            std::stringstream S;
            S << In.rdbuf();
            // Needs a name of its own: the regex iterators point into this string and must not
            // outlive it.
            const std::string Text = S.str();
            for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Call); It != std::sregex_iterator(); ++It)
                Keys.insert((*It)[1]);
        }
    }
    // Adds the keys of the engine's tool bar and of the game's, which are stored as data and not
    // as LocalizeCascade calls with a literal. Items without a key, such as separators, are passed
    // over.
    for (auto Items : {GetCascadeToolItems(), GetVFXCascadeToolItems()})
        for (const FCascadeToolItem& Item : Items)
            if (Item.Key)
                Keys.insert(Utf8(Item.Key));
    return Keys;
}

TEST_F(VFXCascadeTest, TextsComeFromTheFileOfTheCurrentLanguage)
{
    struct FCase
    {
        const char* Language;
        const char* Key;
        const char* Expected;
    };
    const FCase Cases[] = {
        {"INT", "Play", "Play"},
        {"JPN", "Play", "再生"},
        {"JPN", "New_F", "新しい `~"},
        // A key of neither file stands as itself.
        {"JPN", "NoSuchCascadeKey", "NoSuchCascadeKey"},
    };
    for (const FCase& C : Cases)
    {
        // The language is global state, so it is put back to INT after the loop.
        appSetLanguage(FString::FromUtf8(C.Language));
        EXPECT_EQ(Utf8(LocalizeCascade(*FString::FromUtf8(C.Key))), C.Expected) << C.Language << " " << C.Key;
    }
    appSetLanguage(TEXT("INT"));
}

// Compares the keys used in the sources with the language files of the source tree, read directly
// as text. It therefore needs neither the fixture's engine nor its scratch copy.
TEST(VFXCascadeTexts, EveryKeyUsedHasAnEnglishAndAJapaneseText)
{
    const std::set<std::string> Keys = UsedKeys();
    // A lower bound that catches a search which finds almost nothing, for instance after a folder
    // has moved; the loop below would then pass without checking much.
    ASSERT_GT(Keys.size(), 40u);
    for (const char* Language : {"INT", "JPN"})
    {
        // The folder carries the language name in capitals and the file has it as a lower-case
        // extension, as in INT/Cascade.int and JPN/Cascade.jpn.
        const std::string Path = std::string(VDK_SOURCE_DIR) + "/Content/Localization/" + Language + "/Cascade." +
                                 (std::string(Language) == "INT" ? "int" : "jpn");
        std::ifstream In(Path);
        ASSERT_TRUE(In) << Path;
        std::set<std::string> Defined;
        std::string Line;
        bool bInSection = false;
        while (std::getline(In, Line))
        {
            // A header line switches collecting on or off, so keys of other sections do not count.
            // A key needs at least one character after the equals sign: "Play=" has it at 4 with a
            // length of 5, and 4 + 1 < 5 is false, so an empty text counts as missing.
            if (!Line.empty() && Line[0] == '[')
                bInSection = Line == "[UnrealEd]";
            else if (bInSection && Line.find('=') != std::string::npos && Line.find('=') + 1 < Line.size())
                Defined.insert(Line.substr(0, Line.find('=')));
        }
        // Expectations rather than assertions, so one run lists all the missing keys of both
        // languages.
        for (const std::string& Key : Keys)
            EXPECT_TRUE(Defined.count(Key)) << Language << ": no text for " << Key;
    }
}
} // namespace

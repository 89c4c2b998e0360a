// The particle editor's walk in VendrakeEd on the sprite sample, each step
// played by an event script from Tests/Fixtures/EditorScripts: the sample's
// tile double-clicked in the browser opens the game's particle editor; a
// right click on the emitter canvas adds a VFX sprite emitter and another
// renames it; its bar is dragged 10 frames later in the outliner's time
// line; a size-by-life module comes from the emitter's menu and its key is
// dragged down to a half in the outliner's curve pane; that move is undone
// and done again; the editor is closed from its outliner; the browser saves
// the package into the scratch tree, and it is read back from that file.
// The editor and its outliner are checked against their pictures on the way.
// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/Outliner/CascadeTimeLine.h"
#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Random.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/ParticleModule.h"
#include "Tests/Development/Src/VFXEditor/Cascade/WxVFXCascadeTestKit.h"
#include "Tests/Platform/Editor/EditorFontTestKit.h"

#include "Tests/EngineHooks/Editor/EditorEndToEndTestKit.h"
#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "Development/Src/VFXEditor/Curve/WxCurveCascadeEditor.h"
#include "Development/Src/VFXEditor/Outliner/WxVFXCascadeOutliner.h"
#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class ParticleEditorEndToEndTest : public FEditorEndToEndTest
{
protected:
    void SetUp() override
    {
        FEditorEndToEndTest::SetUp();
        PrepareCascadeTree(Tree.Path);
        fs::create_directories(Tree.Path / "QuorGame/CookedPC");
        ResetPackageSearchPaths();
        WxSetEditorBitmapFolder(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Bitmaps"));
        VendrakeEd_RegisterClasses();
        appSRand(0);
        SeedRandomFraction(0);
    }
    void TearDown() override
    {
        CloseEditor();
        if (Font)
            Font->RemoveFromRoot();
        UObject::StaticExit();
        WxSetEditorBitmapFolder(FString());
        FEditorEndToEndTest::TearDown();
    }
    UFont* Font = nullptr;
};

// The sample imported into the walk's package as the browser's import makes
// it: public, standalone and transactional.
UParticleSystem* ImportSpriteSample(UPackage* Package)
{
    UParticleSystem* System = LoadParticleSample("PS_Sprite.t3d", Package);
    if (System)
    {
        System->RemoveFromRoot();
        System->SetFlags(RF_Public | RF_Standalone | RF_Transactional);
    }
    return System;
}

WxVFXCascade* OpenCascadeOn(UParticleSystem* System)
{
    for (wxWindow* Top : wxTopLevelWindows)
        if (auto* Frame = dynamic_cast<WxVFXCascade*>(Top); Frame && Frame->PartSys == System)
            return Frame;
    return nullptr;
}

// What the walk leaves in an emitter: class, name, delay and duration in frames.
std::string EmitterRecord(const UParticleEmitter* Emitter)
{
    std::string Out = Emitter->GetClass()->GetName().ToUtf8() + " " + Emitter->EmitterName.ToString().ToUtf8();
    if (const auto* Sprite = Cast<UVFXParticleSpriteEmitter>(Emitter))
        Out += " delay " + std::to_string(Sprite->DelayFrames) + " duration " + std::to_string(Sprite->DurationFrames);
    return Out;
}

std::vector<std::string> EmitterRecords(const UParticleSystem* System)
{
    std::vector<std::string> Out;
    for (const UParticleEmitter* Emitter : System->Emitters)
        Out.push_back(Emitter ? EmitterRecord(Emitter) : std::string("none"));
    return Out;
}

TEST_F(ParticleEditorEndToEndTest, ScriptedWalkAddsARenamedDelayedEmitterToTheSavedSample)
{
    // 1. The editor's start with the sample in the walk's package.
    ASSERT_TRUE(VendrakeEd_OpenEditor(TEXT("")));
    wxWindow* Main = GetEditorFrame();
    ASSERT_NE(Main, nullptr);
    Main->SetSize(0, 0, 960, 600);
    UPackage* Package = CreatePackage(TEXT("EDT_E2E_VFX"));
    UParticleSystem* System = ImportSpriteSample(Package);
    ASSERT_NE(System, nullptr);
    ASSERT_TRUE(Browser()->SelectNode(Package));
    Browser()->RefreshBrowser();
    WxEditor_ProcessEvents(50);
    ASSERT_EQ(Browser()->GetListedObjects(), TArray<UObject*>{System});

    // 2. The tile double-clicked: the game's particle editor and its outliner.
    ASSERT_TRUE(Play("VFXEndToEndOpen"));
    WxVFXCascade* Frame = OpenCascadeOn(System);
    ASSERT_NE(Frame, nullptr) << "the double-click opened the particle editor";
    ASSERT_NE(Frame->Outliner, nullptr);
    EXPECT_EQ(Frame->GetParent(), Main);
    ASSERT_TRUE(ImportEditorSmallFont(Font));
    if (Font)
        GEditor->SmallFont = Font;
    // The windows the script's lines name.
    Frame->SetName(wxT("VFXCascade"));
    Frame->EmitterEdWindow->SetName(wxT("EmitterCanvas"));
    Frame->Outliner->TimeLineWindow->GetViewportWindow()->SetName(wxT("ParticleTimeLine"));
    Frame->Outliner->RefreshTimeLine();
    WxEditor_ProcessEvents(50);
    EXPECT_TRUE(MatchesShot(Frame->Outliner, "VFXEndToEndOutlinerSprite.png"));

    // 3. The new emitter, renamed and delayed.
    // The script's pixels are for the default placement and the time line's
    // default range (-0.1 s to 1.1 s over its width).
    FCascadeTimeLineEdViewportClient* TimeLine = Frame->Outliner->TimeLine->ViewportClient.get();
    ASSERT_EQ(TimeLine->TimeToX(0.0f), 170);
    ASSERT_EQ(TimeLine->TimeToX(1.0f), 270);
    const TArray<UClass*>& Classes = GetCascadeEmitterClasses();
    ASSERT_GT(Classes.size(), 1u);
    ASSERT_EQ(Classes[1], UVFXParticleSpriteEmitter::StaticClass()) << "the script's item 12360";
    ASSERT_TRUE(Play("VFXEndToEndEmitter"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(EmitterRecords(System), (std::vector<std::string>{"ParticleSpriteEmitter Sprites",
                                                                "VFXParticleSpriteEmitter Rising delay 10 duration 30"}));
    auto* Rising = Cast<UVFXParticleSpriteEmitter>(System->Emitters[1]);
    ASSERT_NE(Rising, nullptr);
    UParticleModuleRequired* Required = Rising->GetLODLevel(0)->RequiredModule;
    EXPECT_FLOAT_EQ(Required->EmitterDelay, 10.0f * FCascadeTimeLineEditor::FrameTime);
    EXPECT_TRUE(ShotMatches("VFXEndToEndDelayed"));

    // 3b. Its spawning, from the particle editor's property window: a new
    // emitter spawns nothing until it has a count and an interval. Each
    // row's button offers the distributions; the constant's value is typed.
    Frame->PropertyWindow->SetName(wxT("EmitterProperties"));
    {
        const TArray<UClass*> Made = Frame->PropertyWindow->GetNewObjectClasses(TEXT("ParticleCount.Distribution"));
        const auto Constant = std::find(Made.begin(), Made.end(), UDistributionFloatConstant::StaticClass());
        ASSERT_NE(Constant, Made.end());
        EXPECT_EQ(IDM_PROPWINDOW_NEW_OBJECT_FIRST + int32(Constant - Made.begin()), 12818) << "the script's menu item";
    }
    ASSERT_TRUE(Play("VFXEndToEndSpawn"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    auto* Count = Cast<UDistributionFloatConstant>(Rising->ParticleCount.Distribution);
    auto* Interval = Cast<UDistributionFloatConstant>(Rising->SpawnInterval.Distribution);
    ASSERT_TRUE(Count && Interval) << "both rows hold a new constant";
    EXPECT_EQ(Count->GetOuter(), Rising);
    EXPECT_FLOAT_EQ(Count->Constant, 2.0f);
    EXPECT_FLOAT_EQ(Interval->Constant, 0.1f);

    // 4. A size-by-life module added from the emitter's menu; its
    // multiplier's key, 1 on each axis at the emitter's start, is boxed in
    // the outliner's curve pane and dragged down to a half. The script's
    // menu item is the module's, its pixels the key's and the half's.
    const TArray<UClass*>& Modules = GetCascadeModuleClasses();
    const auto SizeClass = std::find(Modules.begin(), Modules.end(), UParticleModuleSizeMultiplyLife::StaticClass());
    ASSERT_NE(SizeClass, Modules.end());
    EXPECT_EQ(IDM_CASCADE_NEW_MODULE_START + int32(SizeClass - Modules.begin()), 12383) << "the script's menu item";
    WxCurveCascadeEditor* Curves = Frame->Outliner->CurveEditorWindow;
    ASSERT_NE(Curves, nullptr);
    Curves->GetCurveViewport()->SetName(wxT("ParticleCurves"));
    ASSERT_TRUE(Play("VFXEndToEndSizeModule"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    UParticleLODLevel* Level = Rising->GetLODLevel(0);
    ASSERT_EQ(Level->Modules.size(), 4u);
    auto* Growth = Cast<UParticleModuleSizeMultiplyLife>(Level->Modules[3]);
    ASSERT_NE(Growth, nullptr);
    auto* Multiplier = Cast<UDistributionVectorConstantCurve>(Growth->LifeMultiplier.Distribution);
    ASSERT_NE(Multiplier, nullptr) << "a new size-by-life module multiplies by a curve";
    ASSERT_EQ(Multiplier->ConstantCurve.Points.size(), 1u);
    EXPECT_EQ(Multiplier->ConstantCurve.Points[0].OutVal, FVector(1.0f, 1.0f, 1.0f));
    const TArray<FCurveEdEntry>& Entries = System->CurveEdSetup->GetCurrentTab().Curves;
    ASSERT_EQ(Entries.size(), 1u) << "the emitter's one curve is in the pane";
    EXPECT_EQ(Entries[0].CurveObject, Multiplier);
    EXPECT_EQ(Frame->Outliner->GetTimeLineSelectedEmitter(), Rising);
    float Delay = 0.0f;
    ASSERT_TRUE(Curves->GetEntryDelay(Delay));
    EXPECT_FLOAT_EQ(Delay, Required->EmitterDelay) << "the pane shifts the curve by the emitter's delay";
    {
        int32 X = 0, Y = 0, HalfY = 0;
        Curves->SetEntryMapping(Entries[0], Delay);
        Curves->CurveToScreen(0.0f, 1.0f, X, Y);
        Curves->CurveToScreen(0.0f, 0.5f, X, HalfY);
        Curves->ResetEntryMapping();
        ASSERT_EQ(X, 203);
        ASSERT_EQ(Y, 24);
        ASSERT_EQ(HalfY, 149);
    }
    ASSERT_TRUE(Play("VFXEndToEndSizeKey"));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    ASSERT_EQ(Multiplier->ConstantCurve.Points.size(), 1u);
    const FVector Moved = Multiplier->ConstantCurve.Points[0].OutVal;
    EXPECT_NEAR(Moved.X, 0.5f, 0.01f);
    EXPECT_EQ(Moved, FVector(Moved.X, Moved.X, Moved.X)) << "the key moved on all three axes";
    EXPECT_EQ(Multiplier->ConstantCurve.Points[0].InVal, 0.0f) << "a drag straight down keeps the key's time";
    EXPECT_TRUE(ShotMatches("VFXEndToEndSized"));

    // 5. The key's move undone and done again.
    ASSERT_TRUE(Play("VFXEndToEndUndo"));
    EXPECT_EQ(Multiplier->ConstantCurve.Points[0].OutVal, FVector(1.0f, 1.0f, 1.0f)) << "the undo puts the key back";
    EXPECT_EQ(Level->Modules.size(), 4u) << "the module stays";
    EXPECT_EQ(Rising->DelayFrames, 10) << "and so does the delay";
    ASSERT_TRUE(Play("VFXEndToEndRedo"));
    EXPECT_EQ(Multiplier->ConstantCurve.Points[0].OutVal, Moved) << "the redo moves it again";
    EXPECT_EQ(OpenCascadeOn(System), nullptr) << "the script closed the editor from its outliner";
    EXPECT_TRUE(GEditor->IsPackageDirty(Package));

    // 6. The package saved by the browser into the scratch tree.
    ASSERT_TRUE(Browser()->SelectNode(Package));
    ASSERT_TRUE(Play("EndToEndSave"));
    const fs::path Saved = Tree.Path / "QuorGame/CookedPC/EDT_E2E_VFX.upk";
    ASSERT_TRUE(fs::exists(Saved));
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_TRUE(MatchesEditorFixture(ReadFileBytes(Saved), "EDT_E2E_VFX.upk"));

    // Read back from the file alone: the package leaves memory with the editor.
    const std::vector<std::string> Records = EmitterRecords(System);
    CloseEditor();
    UObject::StaticDestroyObject(Package);
    ASSERT_EQ(InMemory(TEXT("EDT_E2E_VFX")), nullptr);
    FString Error;
    auto* Loaded = LoadObject<UParticleSystem>(TEXT("EDT_E2E_VFX"), TEXT("PS_Sprite"), &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    EXPECT_EQ(EmitterRecords(Loaded), Records);
    auto* LoadedRising = Cast<UVFXParticleSpriteEmitter>(Loaded->Emitters.size() > 1 ? Loaded->Emitters[1] : nullptr);
    ASSERT_NE(LoadedRising, nullptr);
    EXPECT_FLOAT_EQ(LoadedRising->GetLODLevel(0)->RequiredModule->EmitterDelay,
                    10.0f * FCascadeTimeLineEditor::FrameTime);
    const TArray<UParticleModule*>& LoadedModules = LoadedRising->GetLODLevel(0)->Modules;
    ASSERT_EQ(LoadedModules.size(), 4u);
    auto* LoadedGrowth = Cast<UParticleModuleSizeMultiplyLife>(LoadedModules[3]);
    ASSERT_NE(LoadedGrowth, nullptr);
    auto* LoadedMultiplier = Cast<UDistributionVectorConstantCurve>(LoadedGrowth->LifeMultiplier.Distribution);
    ASSERT_NE(LoadedMultiplier, nullptr);
    ASSERT_EQ(LoadedMultiplier->ConstantCurve.Points.size(), 1u);
    EXPECT_EQ(LoadedMultiplier->ConstantCurve.Points[0].OutVal, Moved);
}
} // namespace

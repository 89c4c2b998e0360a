// The Vorl editor's windows under Xvfb: a scratch editor tree with its ini,
// an editor engine and world, the Vorl editor mode and the sample timeline
// B1_000_1000T (rooted), opened in the Vorl editor frame on request.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackCharaMove.h"
#include "Development/Src/VFX/Vorl/VFXTrackDeath.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlEditor.h"
#include "Development/Src/VFXEditor/BattleTest/WxVFXVorlBattleTest.h"
#include "Development/Src/VFXEditor/Vorl/VorlEditorMode.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlScenePropertyWindow.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxVFXVorlTimeLineEditor.h"
#include "Development/Src/VFXEditor/Vorl/WxVFXVorlViewportWindows.h"
#include "EngineHooks/Editor/Vorl/VorlEditorStartup.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"

#include <fstream>
#include <memory>
#include <sstream>

// Gives each test a global world, a timeline manager, a started editor engine and the rooted
// sample timeline, and undoes it all afterwards. SetUp fills Vorl through LoadSample; a test then
// calls Open and drives the frame it returns. GWorld, GVorlEditor, GVorlEditorHold and the mode
// tools are process-wide, so TearDown has to put them back. It lets go of the windows first, then
// the world, the engine and the manager, and collects garbage once the roots are gone.
class FVorlEditorWxTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Manager = std::make_unique<FVFXVorlManager>();
        SavedWorld = GWorld;
        World = ConstructObject<UWorld>();
        // A plain member pointer does not keep an object through garbage collection; the root
        // does, until TearDown removes it.
        World->AddToRoot();
        GWorld = World;
        Editor = EditorEngine.Start();
        // The mode without a bar: the tests' windows go between tests.
        RegisterVorlEditorMode(nullptr);
        InstallVorlEditorWindowHooks();
        Vorl = LoadSample();
        // The hold is global: left above 0 by an earlier test, it would stop editor ticks from
        // stepping the timelines here.
        GVorlEditorHold = 0;
        // The stage floor the build imported.
        AddPackageSearchPath(FString::FromUtf8(VDK_GAME_DIR "/QuorGame/CookedPC"));
    }
    void TearDown() override
    {
        // A forced close cannot be vetoed by a handler. The pointer is null if the test opened no
        // frame or closed it itself.
        if (GVorlEditor)
            GVorlEditor->Close(true);
        // wxWidgets may delete top-level windows later, from the event loop, so events run after
        // the close and again after the sweep. The world and the timeline are let go after both.
        WxEditor_ProcessEvents(0);
        for (wxWindow* Top : wxTopLevelWindows)
            Top->Destroy();
        WxEditor_ProcessEvents(0);
        GEditorModeTools().ActivateMode(EM_Default);
        GetVorlEditorWindowHooks() = {};
        World->CleanupWorld();
        // A picture test points the world at Scene, so the pointer is cleared before the scene is
        // freed.
        World->Scene = nullptr;
        Scene.reset();
        if (Vorl)
            Vorl->RemoveFromRoot();
        EditorEngine.Stop();
        World->RemoveFromRoot();
        GWorld = SavedWorld;
        Manager.reset();
        UObject::CollectGarbage();
        GEditorFrameRateLimited = false;
        ResetPackageSearchPaths();
        FDialogTest::TearDown();
    }

    // Imports the text file into a package of the same name and returns the first timeline found,
    // or null if there is none. The result is rooted and the caller must unroot it.
    static UVFXVorl* LoadSample()
    {
        // The sample's track classes: a static program holds only the
        // classes something names.
        for (UClass* C : {UVFXTrackAnim::StaticClass(), UVFXTrackChara::StaticClass(), UVFXTrackDeath::StaticClass(),
                          UVFXTrackEfx::StaticClass(), UVFXTrackHit::StaticClass(), UVFXTrackPoint::StaticClass()})
            (void)C;
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Timelines/B1_000_1000T.t3d", std::ios::binary);
        std::stringstream S;
        S << In.rdbuf();
        TArray<UObject*> Objects;
        FString Error;
        EXPECT_TRUE(ImportObjectsText(FString::FromUtf8(S.str()), CreatePackage(TEXT("B1_000_1000T")), Objects,
                                      Error))
            << Error.ToUtf8();
        for (UObject* Object : Objects)
            if (auto* Found = Cast<UVFXVorl>(Object))
            {
                Found->AddToRoot();
                return Found;
            }
        return nullptr;
    }

    // The frame belongs to wxWidgets, which deletes it after it closes, so the pointer must not be
    // used once events have run after a close.
    WxVFXVorlEditor* Open()
    {
        auto* Frame = new WxVFXVorlEditor(nullptr, wxID_ANY, Vorl);
        ShowAndSettle(Frame);
        return Frame;
    }

    // A closed frame can stay in the wx list until its deletion runs, so frames already marked for
    // it are left out.
    static int32 CountFrames()
    {
        int32 Count = 0;
        for (wxWindow* Top : wxTopLevelWindows)
            if (dynamic_cast<WxVFXVorlEditor*>(Top) && !Top->IsBeingDeleted())
                ++Count;
        return Count;
    }

    std::unique_ptr<FVFXVorlManager> Manager;
    std::unique_ptr<FScene> Scene; // the pictures' scene
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    UVFXVorl* Vorl = nullptr;
};

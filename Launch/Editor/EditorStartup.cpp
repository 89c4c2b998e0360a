// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Launch/Editor/EditorStartup.h"
#include "Development/Src/QuorEditor/Browser/EditorPackageClasses.h"
#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"
#include "Development/Src/VFXEditor/Browser/WxVFXEffectEditorHooks.h"
#include "Development/Src/VFXEditor/Cascade/VFXParticleEditorHooks.h"
#include "EngineHooks/Editor/AnimTree/AnimTreeClipboard.h"
#include "EngineHooks/Editor/Browser/QuorBrowserChanges.h"
#include "EngineHooks/Editor/EditCommands/LevelEditCommands.h"
#include "EngineHooks/Editor/EditorEventRows.h"
#include "EngineHooks/Editor/Matinee/MatineeEventRows.h"
#include "EngineHooks/Editor/MeshLOD/QuorMeshLODImport.h"
#include "EngineHooks/Editor/Vorl/VorlEditorStartup.h"
#include "EngineHooks/Render/VFXMaterialHooks.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Parse.h"
#include "Platform/Editor/BrowserType.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/FontImport.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Editor/SoundImport.h"
#include "Platform/Engine/SoundCue.h"

#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "EngineHooks/Editor/EditorFrameAdditions.h"
#include "Platform/Editor/Wx/WxEventScript.h"
#include <wx/app.h>

#include <memory>

namespace
{
// Outlives VendrakeEd_OpenEditor, which only starts the script; VendrakeEd_CloseEditor reads its
// outcome and then frees it.
std::unique_ptr<FEditorEventScript> GStartScript;
} // namespace

void VendrakeEd_RegisterClasses()
{
    QuorEditor_RegisterClasses();
    Editor_RegisterClasses();
    // The returned classes are not used: these calls are made so that each class exists before
    // StaticInitClasses runs below.
    UFontImportCommandlet::StaticClass();
    UMeshImportCommandlet::StaticClass();
    USoundImportCommandlet::StaticClass();
    UEditorEngine::StaticClass();
    appRegisterSoundClasses();
    InstallVFXMaterialEditorHooks();
    QuorEditor_InstallAnimTreeClipboard();
    InstallQuorMeshLODImportHooks();
    InstallQuorGenericBrowserHooks();
    // Particle systems open in the game's particle editor.
    InstallVFXParticleEditorHooks();
    InstallVFXCascadeWindowHooks();
    QuorEditor_InstallEditorEventRows();
    QuorEditor_InstallMatineeEventRows();
    InstallLevelEditCommands();
    // Has to stay behind the registrations above, since a class registered later would miss this
    // pass.
    UObject::StaticInitClasses();
}

bool VendrakeEd_OpensEditor(const FString& CmdLine)
{
    const TCHAR* Stream = *CmdLine;
    FString First;
    if (!ParseToken(Stream, First))
        return true;
    // Only the first token decides. "-map=A Foo" gives "-map=A" and opens the editor, although Foo
    // is no switch; "Foo -map=A" gives "Foo" and does not.
    return First.StartsWith(TEXT("-"));
}

bool VendrakeEd_OpenEditor(const FString& CmdLine)
{
    // GEditor is not assigned in this function, yet the map step below calls through it, so it
    // must be set by the time Init returns. A call that finds it set keeps that engine and only
    // makes a frame.
    if (!GEditor)
    {
        UEditorEngine* Editor = ConstructObject<UEditorEngine>(GetTransientPackage());
        if (!Editor)
        {
            GLog->Logf(NAME_Error, TEXT("Cannot make the editor engine"));
            return false;
        }
        // Rooted before Init, so that a garbage collection cannot take the engine while no other
        // object refers to it.
        Editor->AddToRoot();
        Editor->Init();
    }

    WxQuorEditorFrame* Frame = new WxQuorEditorFrame();
    if (!Frame->Create())
    {
        GLog->Logf(NAME_Error, TEXT("Cannot make the editor frame"));
        // The engine made above stays rooted on this path; VendrakeEd_CloseEditor, which main
        // calls whatever this function answers, releases it.
        delete Frame;
        return false;
    }
    VendrakeEd_StartVorlEditor(Frame);
    InstallVFXEffectEditorWindowHooks();
    Frame->Show();
    wxTheApp->SetTopWindow(Frame);
    Frame->OpenBrowser();

    FString Map;
    if (Parse(*CmdLine, TEXT("-map="), Map) && !Map.IsEmpty())
    {
        FString Error;
        if (GEditor->LoadMap(Map, Error))
            GEditor->RedrawLevelEditingViewports();
        else
            appMsgf(AMT_OK, TEXT("%s"), *Error);
    }

    FString ObjectPath;
    if (Parse(*CmdLine, TEXT("-open="), ObjectPath) && !ObjectPath.IsEmpty())
    {
        FString Error;
        UObject* Object = StaticLoadObject(nullptr, nullptr, *ObjectPath, &Error);
        // Type is null whenever Object is, so the tests below must ask for Object first. Otherwise
        // a failed load would be reported as an object without an editor, and the loader's own
        // error text would be lost.
        UGenericBrowserType* Type = Object ? FindBrowserTypeFor(Object) : nullptr;
        if (!Object)
            appMsgf(AMT_OK, TEXT("%s"), *Error);
        else if (!Type || !Type->ShowObjectEditor(Object))
            appMsgf(AMT_OK, TEXT("%s has no editor"), *ObjectPath);
    }

    FString ScriptPath;
    if (Parse(*CmdLine, TEXT("-script="), ScriptPath) && !ScriptPath.IsEmpty())
    {
        // Comes after the other switches, so that the script starts with the map loaded and the
        // object's editor open where they were asked for.
        GStartScript = std::make_unique<FEditorEventScript>();
        FString Error;
        if (GStartScript->LoadFile(ScriptPath, Error))
            GStartScript->Start();
        else
        {
            appMsgf(AMT_OK, TEXT("%s: %s"), *ScriptPath, *Error);
            // With the script gone, VendrakeEd_CloseEditor has nothing to ask, so a script that
            // cannot be loaded is reported here and leaves the exit value at 0.
            GStartScript.reset();
        }
    }
    return true;
}

int32 VendrakeEd_CloseEditor()
{
    int32 Result = 0;
    // Must be read before the reset below, which destroys the script together with its error text.
    if (GStartScript && GStartScript->HasFailed())
    {
        GLog->Logf(NAME_Error, TEXT("The start script failed: %s"), *GStartScript->GetError());
        Result = 1;
    }
    GStartScript.reset();
    if (GEditor)
    {
        // The local pointer keeps the engine reachable for RemoveFromRoot even if PreExit clears
        // GEditor.
        UEditorEngine* Editor = GEditor;
        Editor->PreExit();
        Editor->RemoveFromRoot();
    }
    return Result;
}

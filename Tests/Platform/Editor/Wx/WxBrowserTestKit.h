// The generic browser's window tests: an editor engine, a rooted package of
// test objects and a small frame with the browser open on that package.
#pragma once

#include "Platform/Core/Object/Package.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"

#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"

#include <wx/frame.h>

class FBrowserWindowTest : public FDialogTest
{
protected:
    // The editor engine and an empty package PackageName, kept in the root.
    void StartEditorWithPackage(const TCHAR* PackageName)
    {
        Editor = EditorEngine.Start();
        Package = CreatePackage(PackageName);
        Package->AddToRoot();
    }
    // The browser in a 480x320 frame, its package tree on Package.
    void OpenBrowser()
    {
        Frame = new wxFrame(nullptr, wxID_ANY, wxT("Browser"));
        Browser = new WxGenericBrowser(Frame);
        Frame->SetSize(20, 20, 480, 320);
        Frame->Show();
        ASSERT_TRUE(Browser->SelectNode(Package));
        WxEditor_ProcessEvents(50);
    }
    // Closes the frame, leaves the package and its objects to the next
    // garbage collection and shuts the engine down.
    void CloseBrowserAndPackage()
    {
        if (Frame)
        {
            Frame->Hide(); // off the screen now, freed on the next idle
            Frame->Destroy();
            Frame = nullptr;
            Browser = nullptr;
            WxEditor_ProcessEvents(0);
        }
        if (Package)
        {
            Package->RemoveFromRoot();
            TArray<UObject*> Inside;
            GetObjectsWithOuter(Package, Inside, false);
            for (UObject* Object : Inside)
                Object->ClearFlags(RF_Standalone);
            Package->MarkPendingKill();
            Package = nullptr;
        }
        EditorEngine.Stop();
    }

    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    UPackage* Package = nullptr;
    wxFrame* Frame = nullptr;
    WxGenericBrowser* Browser = nullptr;
};

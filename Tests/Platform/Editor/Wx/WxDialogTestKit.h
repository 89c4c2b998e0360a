// The dialog tests' pieces: a scratch game tree with the editor's texts and
// ini, a message box that records instead of showing, and a modal run driven
// from inside its own event loop.
#pragma once

#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Wx/WxCapture.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Engine/EngineGlobals.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class FDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        OldBaseDir = GFileManager->GetBaseDir();
        OldEditorIni = GEditorIni;
        GConfig->Reset();
        const fs::path Texts = fs::path(VDK_SOURCE_DIR) / "Content/Localization/INT/UnrealEd.int";
        fs::create_directories(Tree.Path / "Binaries");
        fs::create_directories(Tree.Path / "QuorGame/Config");
        fs::create_directories(Tree.Path / "QuorGame/Localization/INT");
        fs::copy_file(Texts, Tree.Path / "QuorGame/Localization/INT/UnrealEd.int");
        GFileManager->SetBaseDir(FString::FromUtf8((Tree.Path / "Binaries").string()));
        GEditorIni = TEXT("..\\QuorGame\\Config\\QuorEditor.ini");
        appSetLanguage(TEXT("INT"));
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Messages.push_back(Text.ToUtf8());
                return int32(1);
            });
    }
    void TearDown() override
    {
        appSetMessageBoxHandler(nullptr);
        GConfig->Reset();
        GEditorIni = OldEditorIni;
        GFileManager->SetBaseDir(OldBaseDir);
    }

    // Adds an editor text to the scratch tree's "UnrealEd" section (before
    // the first lookup: the ini cache keeps what it read).
    void AddEditorText(const std::string& Key, const std::string& Text)
    {
        std::ofstream Out(Tree.Path / "QuorGame/Localization/INT/UnrealEd.int",
                          std::ios::app | std::ios::binary);
        Out << Key << "=" << Text << "\n";
    }

    // Shows the dialog through Show and runs Act inside its modal loop; a
    // dialog still open after Act is cancelled (and a watchdog ends a run
    // that never gets there). Answers Show's result.
    static int RunModal(wxDialog& Dialog, const std::function<int()>& Show, const std::function<void()>& Act)
    {
        wxTimer Watchdog;
        Watchdog.Bind(wxEVT_TIMER,
                      [&Dialog](wxTimerEvent&)
                      {
                          ADD_FAILURE() << "the dialog was still open after 5 s";
                          if (Dialog.IsModal())
                              Dialog.EndModal(wxID_ABORT);
                      });
        Watchdog.StartOnce(5000);
        Dialog.CallAfter(
            [&Dialog, Act]
            {
                Act();
                if (Dialog.IsModal())
                    Dialog.EndModal(wxID_CANCEL);
            });
        const int Result = Show();
        Watchdog.Stop();
        return Result;
    }

    // Runs Run, answering the string-entry dialog it opens: Typed entered,
    // then OK or Cancel (OnAsked sees the dialog first). Answers whether the
    // dialog was asked.
    static bool AnswerStringEntry(const std::string& Typed, int EndWith, const std::function<void()>& Run,
                                  const std::function<void(WxDlgGenericStringEntry&)>& OnAsked = {})
    {
        bool bAsked = false;
        wxTimer Answer;
        Answer.Bind(wxEVT_TIMER,
                    [&](wxTimerEvent&)
                    {
                        for (wxWindow* Window : wxTopLevelWindows)
                            if (auto* Dialog = dynamic_cast<WxDlgGenericStringEntry*>(Window);
                                Dialog && Dialog->IsModal())
                            {
                                bAsked = true;
                                if (OnAsked)
                                    OnAsked(*Dialog);
                                Dialog->GetStringEntry()->SetValue(wxString::FromUTF8(Typed));
                                if (EndWith == wxID_OK)
                                    Click(Dialog, wxID_OK);
                                else
                                    Dialog->EndModal(wxID_CANCEL);
                                return;
                            }
                    });
        Answer.Start(50);
        Run();
        Answer.Stop();
        return bAsked;
    }

    // A click on the dialog's button Id, as the button sends it.
    static void Click(wxWindow* Dialog, int Id)
    {
        wxWindow* Button = Dialog->FindWindow(Id);
        ASSERT_NE(Button, nullptr) << "no button " << Id;
        wxCommandEvent Event(wxEVT_BUTTON, Id);
        Event.SetEventObject(Button);
        Button->GetEventHandler()->ProcessEvent(Event);
    }

    // Enter typed into an entry (the character event the entry acts on).
    static void PressEnter(wxTextCtrl* Entry)
    {
        wxKeyEvent Event(wxEVT_CHAR);
        Event.m_keyCode = WXK_RETURN;
        Event.m_uniChar = WXK_RETURN;
        Event.SetEventObject(Entry);
        Event.SetId(Entry->GetId());
        Entry->GetEventHandler()->ProcessEvent(Event);
    }

    // The window as the screen shows it, compared with its fixture. Waits
    // for a paint of the window first: a window just shown may not be on
    // the screen yet.
    static ::testing::AssertionResult MatchesShot(wxWindow* Window, const std::string& Fixture)
    {
        bool bPainted = false;
        auto OnPaint = [&bPainted](wxPaintEvent& Event)
        {
            bPainted = true;
            Event.Skip();
        };
        Window->Bind(wxEVT_PAINT, OnPaint);
        Window->Refresh();
        for (int Waited = 0; !bPainted && Waited < 2000; Waited += 10)
            WxEditor_ProcessEvents(10);
        Window->Unbind(wxEVT_PAINT, OnPaint);
        if (!bPainted)
            return ::testing::AssertionFailure() << "no paint of the window for " << Fixture;
        WxEditor_ProcessEvents(100);
        const FImage Shot = CaptureWindowImage(Window);
        if (Shot.IsEmpty())
            return ::testing::AssertionFailure() << "nothing captured for " << Fixture;
        return MatchesImageFixture(Shot, Fixture);
    }

    FTestScratchDir Tree;
    std::vector<std::string> Messages;

private:
    FString OldBaseDir;
    FString OldEditorIni;
};

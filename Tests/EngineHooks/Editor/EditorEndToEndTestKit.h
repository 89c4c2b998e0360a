// The editor's end-to-end walks: a scratch game tree with a "Shots" folder
// for the event scripts' pictures, the scripts of Tests/Fixtures/EditorScripts
// played to their ends, the browser and packages the walk made, and the
// files it saved compared with those kept in Tests/Fixtures/Editor.
#pragma once

#include "Launch/Editor/EditorStartup.h"
#include "Platform/Core/Object/Package.h"

#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Tests/Platform/Editor/Wx/WxEventScriptTestKit.h"

#include <filesystem>
#include <fstream>
#include <vector>

inline std::vector<uint8> ReadFileBytes(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::vector<uint8>(std::istreambuf_iterator<char>(In), {});
}

// Bytes the walk made, compared with Tests/Fixtures/Editor/<Name>
// (VENDRAKE_UPDATE_FIXTURES=1 writes it).
inline ::testing::AssertionResult MatchesEditorFixture(const std::vector<uint8>& Bytes, const char* Name)
{
    const std::filesystem::path Path = std::filesystem::path(VDK_FIXTURE_DIR) / "Editor" / Name;
    if (ShouldUpdateFixtures())
    {
        std::filesystem::create_directories(Path.parent_path());
        std::ofstream(Path, std::ios::binary)
            .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    }
    if (ReadFileBytes(Path) != Bytes)
        return ::testing::AssertionFailure()
               << Path.string() << " differs from what the walk made; VENDRAKE_UPDATE_FIXTURES=1 rewrites it";
    return ::testing::AssertionSuccess();
}

class FEditorEndToEndTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        std::filesystem::create_directories(Tree.Path / "Shots");
    }
    // Closes the editor's frame and the editor, and drops the answers a
    // walk left for the file dialogs and boxes.
    void CloseEditor()
    {
        if (GetEditorFrame())
        {
            GetEditorFrame()->Destroy();
            WxEditor_ProcessEvents(0);
        }
        VendrakeEd_CloseEditor();
        appSetFileDialogHandler(nullptr);
        appClearScriptedAnswers();
    }

    // Plays Tests/Fixtures/EditorScripts/<Name>.txt to its end.
    ::testing::AssertionResult Play(const char* Name)
    {
        return PlayEventScriptFixture(Name, Tree.Path / "Shots", 30000);
    }
    // A shot a script took, compared with its fixture.
    ::testing::AssertionResult ShotMatches(const std::string& Name)
    {
        return ScriptShotMatches(Tree.Path / "Shots", Name);
    }
    static UPackage* InMemory(const TCHAR* Name) { return FindObject<UPackage>(nullptr, Name); }
    static WxGenericBrowser* Browser()
    {
        return dynamic_cast<WxGenericBrowser*>(wxWindow::FindWindowByName(wxT("GenericBrowser")));
    }
};

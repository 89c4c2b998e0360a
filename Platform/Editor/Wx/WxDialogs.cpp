/*
 * Builds small modal dialogs from XRC resources and runs them. The resource files are read once,
 * by the first dialog constructed. A constructor then looks up its controls and leaves one chosen
 * control pointer null if any part is missing, which is the state IsLoaded reports and Show
 * refuses. Show fills the controls and blocks in ShowModal, while the OK handler copies the
 * entries into member strings before EndModal. Callers therefore read the results after Show has
 * returned wxID_OK.
 */
#include "Platform/Editor/Wx/WxDialogs.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Whether Dir holds an .xrc file.
bool _HoldsResources(const fs::path& Dir)
{
    // With an error code given, a missing or unreadable folder yields the end iterator, so the
    // loop is skipped and the answer is false.
    std::error_code Ec;
    for (const fs::directory_entry& E : fs::directory_iterator(Dir, Ec))
        if (E.path().extension() == ".xrc")
            return true;
    return false;
}

void _LocalizeChildren(wxWindow* Win)
{
    // The label itself is the lookup key. A top-level child, such as a dialog owned by this
    // window, is skipped together with everything below it, and so is an entry.
    for (wxWindow* Child : Win->GetChildren())
    {
        // An entry's label is its value: never a key.
        const bool bEntry = dynamic_cast<wxTextCtrl*>(Child) || dynamic_cast<wxComboBox*>(Child);
        if (!bEntry && !Child->IsTopLevel())
        {
            const wxString Label = Child->GetLabel();
            if (!Label.IsEmpty())
                Child->SetLabel(ToWx(LocalizeUnrealEd(FromWx(Label))));
            _LocalizeChildren(Child);
        }
    }
}

// Whether Text holds any of Chars.
bool _HasAny(const FString& Text, std::u16string_view Chars)
{
    return Text.Str().find_first_of(Chars) != std::u16string::npos;
}
} // namespace

bool WxLoadDialogResource(wxDialog* Dialog, wxWindow* Parent, const char* Name)
{
    if (!WxLoadEditorResources())
        return false;
    // LoadDialog completes a dialog object that was only default-constructed. That is why the
    // dialog constructors can pass this, and why no native window exists when the load fails.
    if (!wxXmlResource::Get()->LoadDialog(Dialog, Parent ? Parent : WxGetEditorParent(), Name))
    {
        GLog->Logf(NAME_Error, TEXT("Dialog resource %hs not found"), Name);
        return false;
    }
    return true;
}

int WxRefuseToShowDialog(const char* Name)
{
    GLog->Logf(NAME_Error, TEXT("Dialog %hs cannot be shown: its resource did not load"), Name);
    return wxID_CANCEL;
}

FString WxFindEditorResourceDir()
{
    // The game tree beside the program's working folder first.
    const fs::path GameTree = GFileManager->ToNativePath(TEXT("..\\QuorGame\\Editor\\wxRC"));
    if (_HoldsResources(GameTree))
        return FString::FromUtf8(GameTree.string());
    std::error_code Ec;
    // On Linux this link names the running program. For a program in /a/b the search tries /a/b,
    // then /a, then /, with both subfolders at each level.
    fs::path Dir = fs::read_symlink("/proc/self/exe", Ec).parent_path();
    if (Ec)
        return FString();
    for (; !Dir.empty(); Dir = Dir.parent_path())
    {
        for (const char* Sub : {"QuorGame/Editor/wxRC", "Content/Editor/wxRC"})
            if (_HoldsResources(Dir / Sub))
                return FString::FromUtf8((Dir / Sub).string());
        // The parent of the root is the root itself, so the path never becomes empty and the loop
        // would not end without this test.
        if (Dir == Dir.root_path())
            break;
    }
    return FString();
}

namespace
{
bool _LoadEditorResources()
{
    const FString Dir = WxFindEditorResourceDir();
    if (Dir.IsEmpty())
    {
        GLog->Log(NAME_Error,
                  TEXT("Editor resources not found (QuorGame/Editor/wxRC or Content/Editor/wxRC)"));
        return false;
    }
    std::vector<fs::path> Files;
    std::error_code Ec;
    for (const fs::directory_entry& E : fs::directory_iterator(Dir.ToUtf8(), Ec))
        if (E.path().extension() == ".xrc")
            Files.push_back(E.path());
    // Directory order is unspecified; sorting makes the load order the same on every run.
    std::sort(Files.begin(), Files.end());
    wxXmlResource* Res = wxXmlResource::Get();
    // The handlers turn XML nodes into controls, so they must be registered before a dialog is
    // created.
    Res->InitAllHandlers();
    bool bAll = true;
    for (const fs::path& F : Files)
    {
        // A bad file does not stop the others from loading, but it makes the overall answer false,
        // and WxLoadDialogResource then refuses every dialog, even one whose own file was read.
        if (!Res->Load(wxString::FromUTF8(F.string())))
        {
            GLog->Logf(NAME_Error, TEXT("Dialog resource file %hs could not be loaded"), F.string().c_str());
            bAll = false;
        }
    }
    return bAll;
}
} // namespace

// A failure is remembered as well: resources put in place afterwards are not seen until the
// program restarts.
bool WxLoadEditorResources()
{
    // Loaded once: a second load of the same files would only repeat them.
    static const bool bLoaded = _LoadEditorResources();
    return bLoaded;
}

void WxLocalizeWindow(wxWindow* Win)
{
    if (!Win)
        return;
    // Only a top-level window has its own text translated, as that is its title. For any other
    // window just the children change.
    if (Win->IsTopLevel())
    {
        const wxString Title = Win->GetLabel();
        if (!Title.IsEmpty())
            Win->SetLabel(ToWx(LocalizeUnrealEd(FromWx(Title))));
    }
    _LocalizeChildren(Win);
}

wxWindow* WxGetEditorParent()
{
    if (WxEditorFrame* Frame = GetEditorFrame())
        return Frame;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The generic string entry.

WxDlgGenericStringEntry::WxDlgGenericStringEntry(wxWindow* Parent)
    : WxDlgGenericStringEntry(Parent, TEXT("DlgGenericStringEntry"))
{
}

// The key is kept as a pointer and read again in the destructor, so the string must outlive the
// dialog; a literal does.
WxDlgGenericStringEntry::WxDlgGenericStringEntry(wxWindow* Parent, const TCHAR* InPositionKey)
    : PositionKey(InPositionKey)
{
    if (!WxLoadDialogResource(this, Parent, "ID_GENERICSTRINGENTRY"))
        return;
    StringEntry = WxFindDialogControl<wxTextCtrl>(this, "IDEC_STRINGENTRY", "ID_GENERICSTRINGENTRY");
    StringCaption = WxFindDialogControl<wxStaticText>(this, "IDEC_STRINGCAPTION", "ID_GENERICSTRINGENTRY");
    if (!StringEntry || !StringCaption)
    {
        // StringEntry doubles as the loaded flag. Clearing it makes a dialog that lacks just the
        // caption count as not loaded, so later code may use both pointers after one test.
        StringEntry = nullptr;
        return;
    }
    Bind(wxEVT_BUTTON, &WxDlgGenericStringEntry::OnOK, this, wxID_OK);
    // wx sends this event only if the text control has the wxTE_PROCESS_ENTER style, which has to
    // come from the resource.
    StringEntry->Bind(wxEVT_TEXT_ENTER, &WxDlgGenericStringEntry::OnOK, this);
    int32 X = -1, Y = -1, W = -1, H = -1;
    if (FWindowPosManager::LoadPosition(PositionKey, X, Y, W, H))
        SetSize(X, Y, W, H);
}

WxDlgGenericStringEntry::~WxDlgGenericStringEntry()
{
    // Saving happens on destruction, so a moved dialog is remembered even when it was cancelled.
    // One that never loaded has no window to measure and must not overwrite the stored position.
    if (!IsLoaded())
        return;
    const wxPoint Pos = GetPosition();
    const wxSize Size = GetSize();
    FWindowPosManager::SavePosition(PositionKey, Pos.x, Pos.y, Size.x, Size.y);
}

int WxDlgGenericStringEntry::Show(const FString& Title, const FString& Caption, const FString& DefaultText)
{
    return ShowEntry(Title, Caption, DefaultText, true);
}

int WxDlgGenericStringEntry::ShowEntry(const FString& Title, const FString& Caption,
                                       const FString& DefaultText, bool bLocalize)
{
    if (!IsLoaded())
        return WxRefuseToShowDialog("ID_GENERICSTRINGENTRY");
    // Title and caption are set before localisation, so with bLocalize they are looked up as keys
    // like the other labels. Without it they appear as given.
    SetTitle(ToWx(Title));
    StringCaption->SetLabelText(ToWx(Caption));
    if (bLocalize)
        WxLocalizeWindow(this);
    StringEntry->SetValue(ToWx(DefaultText));
    StringEntry->SetFocus();
    // With the default text selected, the first key typed replaces it.
    StringEntry->SelectAll();
    return ShowModal();
}

void WxDlgGenericStringEntry::OnOK(wxCommandEvent&)
{
    // The string changes only here. A cancelled dialog keeps the value of an earlier OK, so
    // callers must check the result of Show first.
    EnteredString = FromWx(StringEntry->GetValue());
    EndModal(wxID_OK);
}

// The generic combo entry.

WxDlgGenericComboEntry::WxDlgGenericComboEntry(wxWindow* Parent)
{
    if (!WxLoadDialogResource(this, Parent, "ID_GENERICCOMBOENTRY"))
        return;
    ComboBox = WxFindDialogControl<wxComboBox>(this, "IDEC_COMBOENTRY", "ID_GENERICCOMBOENTRY");
    Caption = WxFindDialogControl<wxStaticText>(this, "IDEC_COMBOCAPTION", "ID_GENERICCOMBOENTRY");
    if (!ComboBox || !Caption)
    {
        // ComboBox is the loaded flag here, so it is cleared even when only the caption is
        // missing.
        ComboBox = nullptr;
        return;
    }
    Bind(wxEVT_BUTTON, &WxDlgGenericComboEntry::OnOK, this, wxID_OK);
}

int WxDlgGenericComboEntry::Show(const FString& Title, const FString& InCaption,
                                 const TArray<FString>& Options, int32 InitialIndex)
{
    if (!IsLoaded())
        return WxRefuseToShowDialog("ID_GENERICCOMBOENTRY");
    // Cleared up front so that a cancelled dialog does not report the choice of an earlier Show.
    SelectedString.Empty();
    SetTitle(ToWx(Title));
    Caption->SetLabelText(ToWx(InCaption));
    WxLocalizeWindow(this);
    // Options of an earlier Show would otherwise stay in the list. The new ones are appended as
    // given, without localisation.
    ComboBox->Clear();
    for (const FString& Option : Options)
        ComboBox->Append(ToWx(Option));
    // With three options, index 2 is kept while 5 or -1 becomes 0. An empty list selects nothing,
    // since even index 0 would be out of range.
    if (!Options.empty())
        ComboBox->SetSelection(InitialIndex >= 0 && InitialIndex < int32(Options.size()) ? InitialIndex : 0);
    return ShowModal();
}

void WxDlgGenericComboEntry::OnOK(wxCommandEvent&)
{
    // Without a selected option the result is empty although the dialog still returns wxID_OK.
    const int Sel = ComboBox->GetSelection();
    SelectedString = Sel == wxNOT_FOUND ? FString() : FromWx(ComboBox->GetString(Sel));
    EndModal(wxID_OK);
}

// The package, group and name entry.

WxDlgPackageGroupName::WxDlgPackageGroupName(wxWindow* Parent)
{
    if (!WxLoadDialogResource(this, Parent, "ID_PACKAGEGROUPNAME"))
        return;
    PackageEntry = WxFindDialogControl<wxTextCtrl>(this, "IDEC_PACKAGE", "ID_PACKAGEGROUPNAME");
    GroupEntry = WxFindDialogControl<wxTextCtrl>(this, "IDEC_GROUP", "ID_PACKAGEGROUPNAME");
    NameEntry = WxFindDialogControl<wxTextCtrl>(this, "IDEC_NAME", "ID_PACKAGEGROUPNAME");
    if (!PackageEntry || !GroupEntry || !NameEntry)
    {
        // PackageEntry stands for all three entries: once it is non-null, the other two are too.
        PackageEntry = nullptr;
        return;
    }
    Bind(wxEVT_BUTTON, &WxDlgPackageGroupName::OnOK, this, wxID_OK);
}

int WxDlgPackageGroupName::Show(const FString& InPackage, const FString& InGroup, const FString& InName)
{
    if (!IsLoaded())
        return WxRefuseToShowDialog("ID_PACKAGEGROUPNAME");
    WxLocalizeWindow(this);
    PackageEntry->SetValue(ToWx(InPackage));
    GroupEntry->SetValue(ToWx(InGroup));
    NameEntry->SetValue(ToWx(InName));
    return ShowModal();
}

// Tests run in the order package, group, name, and the first problem is the one reported. Being
// static, it can be used without a dialog.
FString WxDlgPackageGroupName::CheckNames(const FString& InPackage, const FString& InGroup,
                                          const FString& InName)
{
    static constexpr std::u16string_view SpaceOrDot = u" \t.";
    // The offending text follows the message; localised texts are never formats.
    auto Named = [](const TCHAR* Key, const FString& Text)
    { return LocalizeUnrealEd(Key) + TEXT(" \"") + Text + TEXT("\""); };
    if (InPackage.IsEmpty())
        return LocalizeUnrealEd(TEXT("Error_PackageNameEmpty"));
    if (_HasAny(InPackage, SpaceOrDot))
        return Named(TEXT("Error_PackageNameInvalid"), InPackage);
    // Dots part nested groups; spaces stand in no part.
    if (_HasAny(InGroup, u" \t"))
        return Named(TEXT("Error_GroupNameInvalid"), InGroup);
    if (InName.IsEmpty())
        return LocalizeUnrealEd(TEXT("Error_ObjectNameEmpty"));
    if (_HasAny(InName, SpaceOrDot))
        return Named(TEXT("Error_ObjectNameInvalid"), InName);
    // An empty group passes, and so does "A.B" as a group, whereas "A.B" as a package or object
    // name is refused.
    return FString();
}

void WxDlgPackageGroupName::OnOK(wxCommandEvent&)
{
    const FString NewPackage = FromWx(PackageEntry->GetValue());
    const FString NewGroup = FromWx(GroupEntry->GetValue());
    const FString NewName = FromWx(NameEntry->GetValue());
    const FString Problem = CheckNames(NewPackage, NewGroup, NewName);
    // Returning without EndModal keeps the dialog open with the typed text in place. The event is
    // not skipped, so wx's own OK handling does not close it either.
    if (!Problem.IsEmpty())
    {
        // The message contains typed text, which may hold a percent sign, so it is passed as an
        // argument and not as the format.
        appMsgf(AMT_OK, TEXT("%s"), *Problem);
        return;
    }
    // All three are stored together after the check, so the getters never return a refused or
    // half-updated set.
    Package = NewPackage;
    Group = NewGroup;
    ObjectName = NewName;
    EndModal(wxID_OK);
}

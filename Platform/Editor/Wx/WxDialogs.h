// The editor's small modal dialogs, laid out by the XRC resources of
// Content/Editor/wxRC, and the editor's label localisation.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Log.h"

#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

// The folder of the editor's XRC resources: the game tree's
// QuorGame/Editor/wxRC or the source tree's Content/Editor/wxRC, looked for
// beside the working folder, then from the program's folder upwards; only a
// folder holding an .xrc file counts. Empty when none is found.
FString WxFindEditorResourceDir();

// Loads every .xrc of that folder into the wx resource system, on the first
// call; answers (each time) whether that load found the folder and read
// every file. Each failure is logged.
bool WxLoadEditorResources();

// The editor's label localisation: the title of Win and the label of each of
// its child windows, at any depth, replaced by LocalizeUnrealEd (EditorMenu.h)
// of it; a label without a text is kept. Entries keep their values.
void WxLocalizeWindow(wxWindow* Win);

// The parent the editor's dialogs open over: the editor frame, else the
// application's top window.
wxWindow* WxGetEditorParent();

// Loads the dialog resource Name into Dialog over Parent (null: the editor's
// parent); false, logged, when the resources or that dialog are missing.
bool WxLoadDialogResource(wxDialog* Dialog, wxWindow* Parent, const char* Name);
// The child of a dialog loaded from Resource by its XRC name, when it is a
// T; null, logged, otherwise.
template <class T> T* WxFindDialogControl(wxWindow* Dialog, const char* Name, const char* Resource)
{
    T* Control = dynamic_cast<T*>(Dialog->FindWindow(wxXmlResource::GetXRCID(Name)));
    if (!Control)
        GLog->Logf(NAME_Error, TEXT("Dialog resource %hs has no control %hs"), Resource, Name);
    return Control;
}
// What a dialog whose resource Name did not load answers to ShowModal:
// wxID_CANCEL, logged.
int WxRefuseToShowDialog(const char* Name);

// Asks for one line of text: title, caption and default text given, labels
// localised. Its window position is kept under "DlgGenericStringEntry".
class WxDlgGenericStringEntry : public wxDialog
{
public:
    explicit WxDlgGenericStringEntry(wxWindow* Parent = nullptr);
    ~WxDlgGenericStringEntry() override;

    using wxDialog::Show;
    // Shows the dialog modally; wxID_OK (5100) when OK or Enter ended it.
    int Show(const FString& Title, const FString& Caption, const FString& DefaultText);

    const FString& GetEnteredString() const { return EnteredString; }
    wxTextCtrl* GetStringEntry() const { return StringEntry; }
    wxStaticText* GetStringCaption() const { return StringCaption; }
    // Whether the dialog resource was found (a dialog without it refuses to show).
    bool IsLoaded() const { return StringEntry != nullptr; }

protected:
    // The dialog with its position kept under PositionKey.
    WxDlgGenericStringEntry(wxWindow* Parent, const TCHAR* InPositionKey);
    // Show, with the labels localised only when bLocalize.
    int ShowEntry(const FString& Title, const FString& Caption, const FString& DefaultText, bool bLocalize);

private:
    void OnOK(wxCommandEvent& Event);

    const TCHAR* PositionKey;
    FString EnteredString;
    wxTextCtrl* StringEntry = nullptr;
    wxStaticText* StringCaption = nullptr;
};

// Offers a fixed list of strings in a drop-down list.
class WxDlgGenericComboEntry : public wxDialog
{
public:
    explicit WxDlgGenericComboEntry(wxWindow* Parent = nullptr);

    using wxDialog::Show;
    // Shows Options with the entry InitialIndex chosen (the first when it is
    // out of range); wxID_OK when OK ended it.
    int Show(const FString& Title, const FString& Caption, const TArray<FString>& Options,
             int32 InitialIndex = 0);

    // The option chosen when OK ended the dialog; empty otherwise.
    const FString& GetSelectedString() const { return SelectedString; }
    wxComboBox* GetComboBox() const { return ComboBox; }
    wxStaticText* GetCaption() const { return Caption; }
    bool IsLoaded() const { return ComboBox != nullptr; }

private:
    void OnOK(wxCommandEvent& Event);

    FString SelectedString;
    wxComboBox* ComboBox = nullptr;
    wxStaticText* Caption = nullptr;
};

// Asks for the package, group and name of a new object. OK is refused with a
// message (the dialog stays open) while the package or the name is empty or
// holds a space or a dot, or the group holds a space.
class WxDlgPackageGroupName : public wxDialog
{
public:
    explicit WxDlgPackageGroupName(wxWindow* Parent = nullptr);

    using wxDialog::Show;
    int Show(const FString& Package, const FString& Group, const FString& Name);

    const FString& GetPackage() const { return Package; }
    const FString& GetGroup() const { return Group; }
    const FString& GetObjectName() const { return ObjectName; }
    wxTextCtrl* GetPackageEntry() const { return PackageEntry; }
    wxTextCtrl* GetGroupEntry() const { return GroupEntry; }
    wxTextCtrl* GetNameEntry() const { return NameEntry; }
    bool IsLoaded() const { return PackageEntry != nullptr; }

    // Why these texts cannot name an object (the message shown); empty when
    // they can.
    static FString CheckNames(const FString& Package, const FString& Group, const FString& Name);

private:
    void OnOK(wxCommandEvent& Event);

    FString Package;
    FString Group;
    FString ObjectName;
    wxTextCtrl* PackageEntry = nullptr;
    wxTextCtrl* GroupEntry = nullptr;
    wxTextCtrl* NameEntry = nullptr;
};

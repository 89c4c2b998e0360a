// The game editor's own small dialogs: a warning box and a string entry that
// shows the game's (Japanese) texts as given.
#pragma once

#include "Platform/Core/FString.h"

#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

// A title, a message and one OK button (id 5100); nothing localised. The
// dialog grows to fit the message.
class WxDlgQuorWarning : public wxDialog
{
public:
    WxDlgQuorWarning(const FString& Title, const FString& Message, wxWindow* Parent = nullptr);
};

// The generic string entry with a position of its own, "QuorEdDialogNonLocalize",
// shared by every use; labels are localised only when asked.
class WxDlgGenericStringEntryNonLocalize : public WxDlgGenericStringEntry
{
public:
    explicit WxDlgGenericStringEntryNonLocalize(wxWindow* Parent = nullptr);

    using WxDlgGenericStringEntry::Show;
    // Shows the dialog modally; wxID_OK (5100) when OK or Enter ended it.
    int Show(const FString& Title, const FString& Caption, const FString& DefaultText, bool bLocalize);
};

// The generic combo entry with its title and caption shown as given (the
// engine's dialog localises its labels while it shows).
class WxDlgGenericComboEntryNonLocalize : public WxDlgGenericComboEntry
{
public:
    explicit WxDlgGenericComboEntryNonLocalize(wxWindow* Parent = nullptr);

    using WxDlgGenericComboEntry::Show;
    // Shows Options with the entry InitialIndex chosen; wxID_OK when OK ended it.
    int Show(const FString& Title, const FString& Caption, const TArray<FString>& Options, int32 InitialIndex = 0);
    int ShowModal() override;

private:
    FString TitleText;
    FString CaptionText;
};

// The Matinee editor's window: the editor's menus over its track view. The
// logic is FMatineeEditor's; the window gives it dialogs, redraws and the
// menus, and carries the game's event rows.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/Wx/Matinee/MatineeBrowserType.h"
#include "Platform/Editor/Matinee/MatineeTrackView.h"
#include "Platform/Editor/Wx/WxGameEventRows.h"

#include <wx/frame.h>

class WxLevelViewportWindow;

class WxMatinee : public wxFrame, public FMatineeEditor
{
public:
    // Titled with the editor text "Matinee", at the stored position of "Matinee".
    WxMatinee(wxWindow* Parent, wxWindowID Id, USeqAct_Interp* InInterp);
    ~WxMatinee() override;

    // The game's rows of every Matinee window.
    static FWxGameEventTable& GameEventRows();

    bool PromptString(const FString& Title, const FString& Caption, const FString& Default, bool bLocalize,
                      FString& Out) override;
    bool PromptOpenFile(const FString& Title, const FString& Wildcard, FString& OutPath) override;
    void RefreshViews() override;

    // The menu bar built again (after the game changed what it adds).
    void RebuildMenuBar();
    // Shows a menu of the view at the mouse.
    void ShowViewMenu(EMatineeViewMenu Kind);

    const FEditorMenuBar& GetMenuData() const { return MenuData; }
    WxLevelViewportWindow* GetTrackWindow() const { return TrackWindow; }
    FMatineeTrackViewClient* GetTrackView() const { return TrackView.get(); }

    // The open Matinee window of the action, or a new one shown.
    static WxMatinee* OpenForInterp(USeqAct_Interp* Interp);
    // The one Matinee window open (null when none).
    static WxMatinee* GetOpen();

private:
    void OnCommand(wxCommandEvent& Event);
    void OnUpdateUI(wxUpdateUIEvent& Event);
    void OnClose(wxCloseEvent& Event);

    class FTrackInputRouter;

    FEditorMenuBar MenuData;
    std::unique_ptr<FMatineeTrackViewClient> TrackView;
    WxLevelViewportWindow* TrackWindow = nullptr;
    std::unique_ptr<FTrackInputRouter> TrackRouter;
    FWxGameEventRowsHook GameRows;
};

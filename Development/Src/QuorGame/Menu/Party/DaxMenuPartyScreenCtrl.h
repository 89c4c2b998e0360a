// The frame of every party menu screen controller: the menu screen frame
// with the screen's confirm dialog, served before any state update.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuParty;

class UDaxMenuPartyScreenCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyScreenCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's start, then kept through a close-all (hidden, not
    // removed).
    void Init() override;
    // The frame's close, then the confirm dialog closed and forgotten.
    void Close() override;
    // The frame's tick; a dialog id of 0 (never ticked) becomes -1 first.
    void Tick(float DeltaSeconds) override;
    // A held dialog: gone or not a confirm dialog is forgotten; an answer
    // closes it, forgets it and goes to OnDialogAnswer (0 the first choice,
    // 1 any other). True while a dialog was held (no state update this
    // frame; the state-entered bit is cleared).
    bool PollDialogs() override;
    // The answer of the screen's confirm dialog.
    virtual void OnDialogAnswer(int32 Choice) { (void)Choice; }
    // A confirm dialog with the "msg_system_dialog" label, kept as the
    // screen's dialog (one held before is closed); false when none opened.
    bool OpenScreenDialog(const FString& Label);
    // Whether the screen's confirm dialog is held.
    bool IsDialogHeld() const { return ConfirmDialogId > 0; }

    // Every panel slot is shown, hidden and closed by the frame.
    int32 GetVisitedPanelCount() const override { return GetPanelSlotCount(); }

    UUIScene* GetUIScene() const { return Scene; }

    // -1 none; 0 before the first tick.
    int32 ConfirmDialogId = 0;
};

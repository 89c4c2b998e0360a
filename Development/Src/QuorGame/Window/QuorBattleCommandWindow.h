// A plain text command list for battle, sized by a character grid, and the
// small battle menu object that owns one by window id and slides it out of
// and back into view. (The battle HUD's command menu is another class.)
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

// Space between two rows of the command window.
inline constexpr float QUORCOMMAND_ROW_GAP = 10.0f;

class UQuorBattleCommandWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UQuorBattleCommandWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    // Left of the screen.
    virtual void SlideOut() { SetState(PELLWINDOW_SLIDE_LEFT); }
    // Width for N glyphs of U+3042 in the window's font (negative N is ignored).
    virtual void SetColumns(int32 N);
    // Height for N rows, 10 pixels between rows (negative N is ignored).
    virtual void SetRows(int32 N);
    // Kept for the script; they change nothing.
    virtual void RemoveAllItems() {}
    virtual void RemoveSelectedItem(int32 Index) { (void)Index; }

    // Closes; the items stay.
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // 16 x 6, at (0, 200) and just left of the screen, opening.
    void CreatePanels() override;
    // An open window is closed first.
    void FinishDestroy() override;

    // Fields, in their order.
    int32 FontIndex = 0;
    float GlyphWidth = 0.0f;
    float GlyphHeight = 0.0f;
    FLinearColor TextColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32 Columns = 0;
    int32 Rows = 0;

private:
    void MeasureGlyph();
};

// Battle menu flags.
inline constexpr uint32 QUORBATTLEMENU_OPEN = 0x1;
inline constexpr uint32 QUORBATTLEMENU_SLID_OUT = 0x2;
inline constexpr uint32 QUORBATTLEMENU_IN_PLACE = 0x4;

class UQuorBattleMenu : public UObject, public FTickableObject
{
    DECLARE_CLASS(UQuorBattleMenu, UObject, CLASS_Transient, QuorGame)

public:
    UQuorBattleMenu();

    // Nothing to do a frame; it is tickable.
    void Tick(float DeltaSeconds) override { (void)DeltaSeconds; }
    bool IsTickable() const override { return true; }

    // In place: the command window slides out to the left.
    virtual void SlideOut();
    // Slid out: the command window slides back.
    virtual void SlideIn();
    virtual UQuorBattleCommandWindow* GetCommandWindow() const;
    // Makes the command window through the window manager: 1, or 0 when open.
    virtual int32 Open();
    virtual void Close();

    bool IsOpen() const { return (Flags & QUORBATTLEMENU_OPEN) != 0; }

    uint32 Flags = 0;
    int32 CommandWindowId = -1;
};

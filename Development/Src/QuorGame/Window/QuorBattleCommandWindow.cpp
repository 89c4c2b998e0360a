/*
 * Sizes and opens a text command list on a character grid and ties it to a small battle menu
 * object. The menu keeps only a window id and looks the window up through the window manager on
 * each use, so it must cope with finding none. Opening creates the window and then calls its
 * CreatePanels, which sets the grid, the start position and the opening state.
 */
#include "Development/Src/QuorGame/Window/QuorBattleCommandWindow.h"

#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>

IMPLEMENT_CLASS(UQuorBattleCommandWindow)
IMPLEMENT_CLASS(UQuorBattleMenu)

// ---- Command window ----

void UQuorBattleCommandWindow::MeasureGlyph()
{
    // One full-width glyph stands for a cell of the grid; it is measured afresh on each sizing
    // call.
    float W = 0.0f, H = 0.0f;
    MeasureCanvasString(FString(u"\u3042"), PellFontManager::GetFont(uint32(FontIndex)), 1.0f, 1.0f, W, H);
    GlyphWidth = W;
    GlyphHeight = H;
}

void UQuorBattleCommandWindow::SetColumns(int32 N)
{
    if (N < 0)
        return;
    Columns = N;
    MeasureGlyph();
    // The skin adds two thirds of its width as border, or nothing without a skin. With a 48 pixel
    // skin and 20 pixel glyphs, 16 columns give 32 + 320 = 352.
    const float SkinSize = Skin ? float(Skin->GetSurfaceWidth()) : 0.0f;
    Width = SkinSize * 2.0f / 3.0f + float(N) * GlyphWidth;
}

void UQuorBattleCommandWindow::SetRows(int32 N)
{
    if (N < 0)
        return;
    Rows = N;
    MeasureGlyph();
    // With a 48 pixel skin and 24 pixel glyphs, 6 rows give 32 + 144 + 5 gaps of 10 = 226.
    const float SkinSize = Skin ? float(Skin->GetSurfaceHeight()) : 0.0f;
    // Gaps only between rows: none for one row (or none).
    Height =
        SkinSize * 2.0f / 3.0f + float(N) * GlyphHeight + float(std::max(N - 1, 0)) * QUORCOMMAND_ROW_GAP;
}

void UQuorBattleCommandWindow::CreatePanels()
{
    // The grid comes first because the start position below uses Width: a width of 352 puts X at
    // -352, with the right edge on the screen's left border.
    SetColumns(16);
    SetRows(6);
    SetBasePosition(0.0f, 200.0f);
    X = -Width; // starts left of the screen
    SetState(PELLWINDOW_OPENING);
    FontIndex = 0;
    ClearDecided();
    TextColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    Cursor = 0;
}

void UQuorBattleCommandWindow::FinishDestroy()
{
    if (IsOpen())
        Close();
    UPellSelectWindow::FinishDestroy();
}

// ---- Battle menu ----

UQuorBattleMenu::UQuorBattleMenu() : FTickableObject(false)
{
    // The base is built with false and registered here instead, so that a template object never
    // enters the tick list.
    if (!IsTemplate())
        Register();
}

UQuorBattleCommandWindow* UQuorBattleMenu::GetCommandWindow() const
{
    // Ids are slot numbers that can be used again, so the typed lookup also gives null when the
    // slot now holds a window of another class.
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && CommandWindowId >= 0 ? Windows->FindWindow<UQuorBattleCommandWindow>(CommandWindowId)
                                           : nullptr;
}

int32 UQuorBattleMenu::Open()
{
    if (IsOpen())
        return 0;
    Flags |= QUORBATTLEMENU_OPEN;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Without a window the id is -1 and the menu still counts as open until Close.
    CommandWindowId = Windows ? Windows->CreateWindow<UQuorBattleCommandWindow>() : -1;
    if (UQuorBattleCommandWindow* Window = GetCommandWindow())
        Window->CreatePanels();
    return 1;
}

void UQuorBattleMenu::Close()
{
    if (!IsOpen())
        return;
    Flags &= ~QUORBATTLEMENU_OPEN;
    if (UQuorBattleCommandWindow* Window = GetCommandWindow())
        Window->Close();
    CommandWindowId = -1;
}

void UQuorBattleMenu::SlideOut()
{
    if (!(Flags & QUORBATTLEMENU_IN_PLACE))
        return;
    Flags = (Flags & ~QUORBATTLEMENU_IN_PLACE) | QUORBATTLEMENU_SLID_OUT;
    if (UQuorBattleCommandWindow* Window = GetCommandWindow())
        Window->SlideOut();
}

void UQuorBattleMenu::SlideIn()
{
    if (!(Flags & QUORBATTLEMENU_SLID_OUT))
        return;
    Flags = (Flags & ~QUORBATTLEMENU_SLID_OUT) | QUORBATTLEMENU_IN_PLACE;
    if (UQuorBattleCommandWindow* Window = GetCommandWindow())
        Window->SlideBack();
}

// Select windows (items, cursor, decision) and message windows (one text
// and a result).
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include "Development/Src/QuorGame/Window/PellMessageManager.h"

// Keeps what a menu's player chose: the select window moves a cursor and reports its index or
// value once decided, and the message window records a result and releases its text when finished.
IMPLEMENT_CLASS(UPellSelectWindow)
IMPLEMENT_CLASS(UPellMessageWindow)

void UPellSelectWindow::Close()
{
    SetState(PELLWINDOW_CLOSING);
    for (FString& Item : Items)
        Item = FString();
    Items.clear();
    Values.clear();
}

int32 UPellSelectWindow::GetDecidedIndex() const
{
    return IsDecided() ? Cursor : -1;
}

int32 UPellSelectWindow::GetDecidedValue() const
{
    // Checked against Values, so a decided item without a value gives -1, as does any query after
    // Close has emptied the list.
    if (!IsDecided() || Cursor < 0 || Cursor >= int32(Values.size()))
        return -1;
    return Values[size_t(Cursor)];
}

void UPellSelectWindow::CursorDown(int32 Step)
{
    Cursor += Step;
    // The overshoot is dropped: with 5 items, cursor 3 and step 4 give 7, then 0.
    if (Cursor > ItemCount - 1)
        Cursor = 0;
}

void UPellSelectWindow::CursorUp(int32 Step)
{
    Cursor -= Step;
    if (Cursor < 0)
        Cursor = ItemCount - 1;
}

void UPellMessageWindow::SetResult(int32 Value)
{
    // The first answer wins.
    if (Result < 0)
        Result = Value;
}

void UPellMessageWindow::Finish()
{
    MessageStatus |= PELLMESSAGE_TEXT_DONE;
    SetResult(-1);
    if (TextHandle > 0)
        PellMessageManager::Get().ReleaseText(TextHandle);
    TextHandle = -1;
}

void UPellMessageWindow::Cancel()
{
    MessageStatus |= PELLMESSAGE_CANCELLED;
    SetResult(-1);
}

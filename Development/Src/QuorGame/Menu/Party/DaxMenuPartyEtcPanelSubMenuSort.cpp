#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

IMPLEMENT_CLASS(UDaxMenuPartyEtcPanelSubMenuSort)

void UDaxMenuPartyEtcPanelSubMenuSort::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyScreenCtrl::Init();
    SetLayer(10);
    RowCount = 0;
    KeyList.clear();
    KeyList.shrink_to_fit();
    ChangeFlags |= DAXPARTYSORT_ROWS_CHANGED;
}

void UDaxMenuPartyEtcPanelSubMenuSort::SetSounds(int32 Decide, int32 Cancel, int32 Up, int32 Down)
{
    Sounds[DAXPARTYSORT_SE_DECIDE] = Decide;
    Sounds[DAXPARTYSORT_SE_CANCEL] = Cancel;
    Sounds[DAXPARTYSORT_SE_UP] = Up;
    Sounds[DAXPARTYSORT_SE_DOWN] = Down;
}

void UDaxMenuPartyEtcPanelSubMenuSort::SetRowCount(int32 Count)
{
    RowCount = Count > 0 ? Count : 0;
    ChangeFlags |= DAXPARTYSORT_ROWS_CHANGED;
}

void UDaxMenuPartyEtcPanelSubMenuSort::SetRowKey(int32 Row, int32 Key)
{
    if (Row < 0)
        return;
    if (KeyList.size() <= size_t(Row))
        KeyList.resize(size_t(Row) + 1, 0);
    KeyList[size_t(Row)] = uint8(Key);
    ChangeFlags |= DAXPARTYSORT_ROWS_CHANGED;
}

int32 UDaxMenuPartyEtcPanelSubMenuSort::GetRowKey(int32 Row) const
{
    return Row >= 0 && size_t(Row) < KeyList.size() ? KeyList[size_t(Row)] : 0;
}

void UDaxMenuPartyEtcPanelSubMenuSort::PlaySound(int32 Which) const
{
    if (Sounds[Which] >= 0)
        PlaySystemSound(Sounds[Which]);
}

void UDaxMenuPartyEtcPanelSubMenuSort::Answer(int32 Key)
{
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party)
        return;
    Party->SortResult = Key;
    if (Party->SortMenuId > 0)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            if (UPellWindow* Window = Windows->FindWindow(Party->SortMenuId))
                Window->Close();
        Party->SortMenuId = -1;
    }
}

void UDaxMenuPartyEtcPanelSubMenuSort::Tick(float DeltaSeconds)
{
    UDaxMenuPartyScreenCtrl::Tick(DeltaSeconds);
    UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Party || !IsRunning() || GetState() == PELLWINDOW_CLOSING || RowCount <= 0)
        return;
    // While open the manager's sort result is the row under the cursor.
    int32& Row = Party->SortResult;
    if (Row > RowCount - 1)
        Row = RowCount - 1;
    if (Row < 0)
        Row = 0;
    if (IsVKeyTrg(PELLKEY_DECIDE))
    {
        PlaySound(DAXPARTYSORT_SE_DECIDE);
        Answer(GetRowKey(Row));
        return;
    }
    if (IsVKeyTrg(PELLKEY_CANCEL))
    {
        PlaySound(DAXPARTYSORT_SE_CANCEL);
        Answer(-1);
        return;
    }
    if (RowCount < 2)
        return;
    if (IsVKeyRpt(PELLKEY_UP))
    {
        if (Row > 0 || IsVKeyTrg(PELLKEY_UP))
        {
            PlaySound(DAXPARTYSORT_SE_UP);
            Row = Row > 0 ? Row - 1 : RowCount - 1;
        }
    }
    else if (IsVKeyRpt(PELLKEY_DOWN))
    {
        if (Row < RowCount - 1 || IsVKeyTrg(PELLKEY_DOWN))
        {
            PlaySound(DAXPARTYSORT_SE_DOWN);
            Row = Row < RowCount - 1 ? Row + 1 : 0;
        }
    }
}

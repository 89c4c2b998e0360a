// The sort submenu the party, guild, shop and reward lists open through the
// party menu manager. Least body: it keeps its sounds, row count and sort
// keys and shows nothing; decide, cancel, up and down work on the rows it
// was given, and Answer ends it with a key as the player would.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

// Sounds, by their place.
inline constexpr int32 DAXPARTYSORT_SE_DECIDE = 0;
inline constexpr int32 DAXPARTYSORT_SE_CANCEL = 1;
inline constexpr int32 DAXPARTYSORT_SE_UP = 2;
inline constexpr int32 DAXPARTYSORT_SE_DOWN = 3;
// Change bit: the rows changed.
inline constexpr int32 DAXPARTYSORT_ROWS_CHANGED = 0x1;

class UDaxMenuPartyEtcPanelSubMenuSort : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyEtcPanelSubMenuSort, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's, layer 10, no rows.
    void Init() override;
    void Tick(float DeltaSeconds) override;

    void SetSounds(int32 Decide, int32 Cancel, int32 Up, int32 Down);
    void SetRowCount(int32 Count);
    // The key of a row; the key list grows with zeros to reach it.
    void SetRowKey(int32 Row, int32 Key);
    int32 GetRowKey(int32 Row) const;
    // Ends the submenu with Key (-1 a cancel): the manager's sort result,
    // the submenu closed through the manager's id, which goes back to -1.
    void Answer(int32 Key);

    TArray<uint8> KeyList;
    int32 RowCount = 0;
    int32 ChangeFlags = 0;
    int32 Sounds[4] = {-1, -1, -1, -1};
    int32 BgPanelId = -1;

private:
    void PlaySound(int32 Which) const;
};

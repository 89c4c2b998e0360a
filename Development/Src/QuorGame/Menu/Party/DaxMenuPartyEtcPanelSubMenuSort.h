// The sort submenu the party, guild, shop and reward lists open through the
// party menu manager: a pop-up list of sort keys over its background panel,
// with the key's help on the info line. The opener gives the sounds, the
// row count and a key per row; the player's choice (a key, -1 a cancel) is
// left in the manager's sort index when the submenu closes.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyScreenCtrl.h"

// Sounds, by their place.
inline constexpr int32 DAXPARTYSORT_SE_DECIDE = 0;
inline constexpr int32 DAXPARTYSORT_SE_CANCEL = 1;
inline constexpr int32 DAXPARTYSORT_SE_UP = 2;
inline constexpr int32 DAXPARTYSORT_SE_DOWN = 3;
// Change bit: the rows changed.
inline constexpr int32 DAXPARTYSORT_ROWS_CHANGED = 0x1;
// Sort keys 0..11 order units, 12..31 items.
inline constexpr int32 DAXPARTYSORT_KEY_COUNT = 32;
inline constexpr int32 DAXPARTYSORT_FIRST_ITEM_KEY = 12;
// The key-list entry of a row whose key was out of range: not offered.
inline constexpr uint8 DAXPARTYSORT_NO_KEY = 0xFF;
inline constexpr int32 DAXPARTYSORT_SCENE = 32;
// Where the submenu's widgets stand beyond their place below the root.
inline constexpr float DAXPARTYSORT_SHIFT_X = 800.0f;
inline constexpr float DAXPARTYSORT_SHIFT_Y = 250.0f;

// The labels of one sort key.
struct FDaxPartySortLabels
{
    const TCHAR* Row;  // "word_menu_command"
    const TCHAR* Help; // "msg_active_help"
};
// The labels of a key 0..31; null for any other.
const FDaxPartySortLabels* DaxPartySort_Labels(int32 Key);

// The frame's layout, from the scene's list and middle image.
struct FDaxPartySortFrame
{
    float Pitch = 28.0f;
    float AuthoredHeight = 240.0f;
    float Length = 0.0f;  // rows x pitch - 16
    float Stretch = 1.0f; // the middle's height factor
    float Extra = 0.0f;   // how far the bottom moves down
};

class UDaxMenuPartyEtcPanelSubMenuSort : public UDaxMenuPartyScreenCtrl
{
    DECLARE_CLASS(UDaxMenuPartyEtcPanelSubMenuSort, UDaxMenuPartyScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: the frame's, kept through close-all, layer 10, no rows, scene 32.
    void Init() override;
    // Opening with the input, the background panel made and started, the
    // three animations bound, the first tick's help asked for.
    void CreatePanels() override;
    // The background closed, the help line removed, closing.
    void Close() override;
    // The cursor, the decision and the help line.
    void Tick(float DeltaSeconds) override;
    // The frame, the rows, the cursor bar and the shared cursor.
    void Draw(FCanvas* Canvas) override;
    int32 GetSceneNumber() const override { return DAXPARTYSORT_SCENE; }
    int32 GetPanelSlotCount() const override { return 0; }

    void SetSounds(int32 Decide, int32 Cancel, int32 Up, int32 Down);
    void SetRowCount(int32 Count);
    // The key of a row; the key list grows with zeros to reach it. A key
    // outside 0..31 is refused with a warning: the row is not offered.
    void SetRowKey(int32 Row, int32 Key);
    // The key the opener gave a row (0 past the key list).
    int32 GetRowKey(int32 Row) const;
    // The rows shown, top to bottom: the keys of the first rows (as many as
    // the row count, at most the key list) that are in range.
    const TArray<uint8>& GetOfferedKeys() const { return Offered; }
    int32 GetOfferedCount() const { return int32(Offered.size()); }
    // Ends the submenu with Key, one of 0..31 or -1 for a cancel: the
    // manager's sort index, the submenu closed through the manager's id,
    // which goes back to -1. Any other key is refused with a warning.
    bool Answer(int32 Key);
    // The frame's layout for a number of rows.
    FDaxPartySortFrame GetFrameLayout(int32 Rows);

    TArray<uint8> KeyList;
    int32 RowCount = 0;
    int32 ChangeFlags = 0;
    int32 Sounds[4] = {-1, -1, -1, -1};
    int32 BgPanelId = -1;

private:
    void PlaySound(int32 Which) const;
    void RebuildOffered();
    void RebuildRowTexts();
    void ShowHelp(int32 Row) const;
    void DrawFrame(FCanvas* Canvas, int32 Rows);
    void DrawRows(FCanvas* Canvas, int32 Cursor);
    void PlaceCursor(int32 Cursor);

    // One key per shown row; the row texts are OwnedTexts, one per row.
    TArray<uint8> Offered;
    bool bRefresh = false;
};

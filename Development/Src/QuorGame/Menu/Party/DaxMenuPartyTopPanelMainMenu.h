// The top screen's command menu: the commands the top controller lists, in
// a framed column that grows with them, separators between the command
// groups, the highlight on the cursor and greyed unavailable commands.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

// The scene keys the menu draws.
inline constexpr int32 DAXTOPMENU_KEY_ROOT = 42;
inline constexpr int32 DAXTOPMENU_KEY_FRAME_BOTTOM = 43;
inline constexpr int32 DAXTOPMENU_KEY_FRAME_MIDDLE = 44;
inline constexpr int32 DAXTOPMENU_KEY_FRAME_TOP = 45;
inline constexpr int32 DAXTOPMENU_KEY_SEPARATOR = 47;
inline constexpr int32 DAXTOPMENU_KEY_HIGHLIGHT = 67;
inline constexpr int32 DAXTOPMENU_KEY_TEXT = 75;
// Layout values without the widgets to measure.
inline constexpr float DAXTOPMENU_DEFAULT_SEPARATOR = 16.0f;
inline constexpr float DAXTOPMENU_DEFAULT_FRAME = 128.0f;

// One row of the column: a command (its id and place in the command list)
// or a separator (both -1), Offset pixels below the authored places.
struct FDaxTopMenuRow
{
    int32 Kind = -1;
    int32 Index = -1;
    float Offset = 0.0f;
    bool operator==(const FDaxTopMenuRow&) const = default;
};

// The rows of the command ids in list order: a separator (8 below the last
// row, then SeparatorHeight) between the groups 0-1, 2-4, 5-6 and 7-9, never
// above the first row; each command advances by Pitch. OutEnd is the y past
// the last row.
void DaxPartyTopMenu_Layout(const TArray<int32>& CommandIds, float Pitch, float SeparatorHeight,
                            TArray<FDaxTopMenuRow>& OutRows, float& OutEnd);

class UDaxMenuPartyTopPanelMainMenu : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyTopPanelMainMenu, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, then the ten command texts from widget 75.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    void DrawWidgets(FCanvas* Canvas) override;

    // Copies of the controller's lists, kept while it is not found.
    TArray<int32> CommandIds;
    TArray<int32> Availability;
    // The rows of the last draw.
    TArray<FDaxTopMenuRow> Rows;

private:
    // The command texts at entries 0 to 9 of the text table, once, when the
    // scene is there.
    void MakeCommandTexts();
    bool bTextsMade = false;
};

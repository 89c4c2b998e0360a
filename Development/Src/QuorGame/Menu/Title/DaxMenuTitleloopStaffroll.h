// The staff roll: names and images scrolling up over a looping movie, as a
// script of rows of the menu-data table "staff_roll" places them. The
// controller has no panels and reads no keys; it draws its own widgets from
// its own scene "ui_staff_01" and closes itself once the script is done and
// everything has scrolled away.
#pragma once

#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

// The reference screen's bottom edge: an item stands at its authored place
// at this y.
inline constexpr float DAXSTAFFROLL_BOTTOM = 720.0f;
inline constexpr const TCHAR* DAXSTAFFROLL_MOVIE = TEXT("Movies\\EV1540_MV_01.bik");

// Bits of the controller's flags.
inline constexpr uint32 DAXSTAFFROLL_STARTED = 0x1;
inline constexpr uint32 DAXSTAFFROLL_FIRST_FRAME = 0x2;
inline constexpr uint32 DAXSTAFFROLL_ROWS_HELD = 0x4;
// Bit of an item's flags.
inline constexpr uint32 DAXSTAFFROLL_VISIBLE = 0x1;

// One row of the script, cells 1 to 5 of the table's row.
struct FDaxStaffrollRow
{
    FString Command;
    int32 A = 0;
    int32 B = 0;
    FString Label1;
    FString Label2;
};

// One placed text (kind 0) or image (kind 1).
struct FDaxStaffrollItem
{
    uint8 Kind = 0;
    int32 WidgetId = 0;
    int32 TextIndex = 0;
    float Y = 0.0f;
    float Height = 0.0f;
    uint32 Flags = 0;

    bool IsVisible() const { return (Flags & DAXSTAFFROLL_VISIBLE) != 0; }
};

// Decimal text as an integer; text that is not a number gives 0.
int32 DaxStaffroll_ParseInt(const FString& Text);
// The two black bars that frame a W x H target as 16:9, in target pixels:
// left and right when it is wider, top and bottom when it is taller; false
// (no bars) at 16:9. Each bar is (X, Y, Width, Height).
bool DaxStaffroll_BlackBars(int32 W, int32 H, float OutFirst[4], float OutSecond[4]);

class UDaxMenuTitleloopStaffrollCtrl : public UPellMenuScreenCtrl
{
    DECLARE_CLASS(UDaxMenuTitleloopStaffrollCtrl, UPellMenuScreenCtrl, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, layer 9, late drawing, the scene of its
    // own and the script of the current language (a script with no "as_on"
    // row, or no script, is reported: nothing would scroll).
    void Init() override;
    // Opening, the running bit, white, the three layers from
    // "staff_roll_Panel".
    void CreatePanels() override;
    // A movie still playing stops; the running bit cleared, closing.
    void Close() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // Runs rows from the next one until a "wait" or "as_off", or the end.
    void ReadRows();
    // Where the next line starts: the bottom edge while nothing shows, else
    // below the lowest item of the last shown line.
    float NextLineY() const;

    // Fields, in their order.
    TArray<FDaxStaffrollRow> Rows;
    int32 NextRow = 0;
    TArray<FDaxStaffrollItem> Items;
    int32 VisibleCount = 0;
    uint32 Flags = 0;
    float Wait = 0.0f;
    float Speed = 0.0f;
    float Spacing = 0.0f;
    int32 TextCount = 0;
    float Time = 0.0f;

private:
    void AddImage(int32 Id);
    // One column of an "as_text" row at Y; false when it adds nothing.
    bool AddText(int32 Id, const FString& Label, float Y);
    void PlayMovie();
    void DrawImageItem(FCanvas* Canvas, const FDaxStaffrollItem& Item);
    void DrawTextItem(FCanvas* Canvas, const FDaxStaffrollItem& Item);
    // Whether the roll may run or draw: the program runs, no quit was
    // answered, no pause menu is open.
    bool IsRollLive() const;
};

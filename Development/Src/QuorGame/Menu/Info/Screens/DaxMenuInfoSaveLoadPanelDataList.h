// The save and load screen's slot list: the five rows of the shown page,
// each with its slot number or auto-save caption, place, date, battle rank
// and clear count, and the shared cursor on the chosen row. One authored row
// of the scene serves every row, moved by the list widget's cells.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"


// Text entries of the list.
enum : int32
{
    DAXSAVELIST_TEXT_EMPTY = 0,
    DAXSAVELIST_TEXT_NO_ROOM = 1,
    DAXSAVELIST_TEXT_RANK = 2,
    DAXSAVELIST_TEXT_CLEAR_COUNT = 3,
    DAXSAVELIST_TEXT_AUTO_SAVE = 4,
    DAXSAVELIST_TEXT_SLOT = 5,   // + row, not drawn
    DAXSAVELIST_TEXT_PLACE = 11, // + row
    DAXSAVELIST_TEXT_DATE = 17,  // + row
    DAXSAVELIST_TEXTS = 22,
};

class UDaxMenuInfoSaveLoadPanelDataList : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSaveLoadPanelDataList, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: the controller's scene, the fixed texts and each row's texts.
    void Init() override;
    uint8 GetPanelLayer() const override { return 8; }
    FString GetPanelName() const override { return TEXT("save"); }
    // The controller's page, cursor and room read (the rows rebuilt on a new
    // page or when asked), then the rows and the shared cursor.
    void DrawWidgets(FCanvas* Canvas) override;

    // The page whose rows are built; -1 asks for a rebuild.
    int32 m_ShownPage = -1;
    int32 m_CursorRow = 0;
    // One value a row; empty until the first rebuild.
    TArray<int32> m_RowLatest;
    TArray<int32> m_RowEmpty;
    TArray<int32> m_RowMenuValue;
    TArray<int32> m_RowRank;
    TArray<int32> m_RowCleared;
    TArray<int32> m_RowClearCount;
    TArray<int32> m_RowAutoSave;
    TArray<int32> m_RowExtra;
    bool m_bNoFreeSpace = false;

private:
    // The controller's slots of Page's rows into the arrays and texts.
    void Rebuild(int32 Page, int32 PageCount);
    void DrawRow(FCanvas* Canvas, int32 Row, bool bHalfAutoSave);
    // Entry Index made anew from text widget Id (its own label, or Text).
    void MakeEntry(int32 Index, int32 Id, const FPellCodes* Text = nullptr);
    void SetEntryText(int32 Index, const FPellCodes& Text);
    FVector2D RowShift(int32 Row);
};

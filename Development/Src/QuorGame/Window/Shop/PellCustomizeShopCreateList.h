// The customise shop's create list: one row per recipe the shop offers (the
// game logic lists them into "t_customise_list"), shown by category six rows
// a page in the recipes' sort order. Deciding a row asks for confirmation,
// creates the product and, for equipment the hero can wear, offers to equip
// it through the party menu. Reports through GetResult: -2 choosing, -1 ended.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopListBase.h"

class FCanvas;
class UPellCursor2D;
class UTexture2D;

inline constexpr int32 PELLCUSTOMISE_LIST_SCENE = 17;
inline constexpr int32 PELLCUSTOMISE_LIST_PAGE_ROWS = 6;

// m_ListFlags of the create list.
inline constexpr uint32 PELLCREATE_UNEQUIPPABLE = 0x01; // some row of the category the hero cannot equip
inline constexpr uint32 PELLCREATE_SHOW_ALL = 0x02;     // such rows are shown
inline constexpr uint32 PELLCREATE_CONFIRM = 0x04;      // create question open
inline constexpr uint32 PELLCREATE_EQUIP_ASK = 0x08;    // equip-now question open
inline constexpr uint32 PELLCREATE_PARTY = 0x10;        // party goods screen open on the new piece

struct FPellCreateMaterial
{
    FPellCodes Name;
    UTexture2D* Icon = nullptr;
    int32 ItemKey = -1;
    int32 Count = 0; // needed
    int32 Held = 0;  // held when the record was built
    bool bSpare = false;
};

struct FPellCreateItem
{
    FPellCodes Name; // equipment with its level text
    UTexture2D* Icon = nullptr;
    int32 ListRow = 0; // row of "t_customise_list"
    int32 ItemKey = 0;
    int32 Level = 0;
    int32 Price = 0;
    int32 SortNumber = 0;
    bool bCanEquip = false;
    uint8 EquipClass = 0; // 1..5 for equipment
    uint8 HelpKind = 0;   // 1 weapon, 2 shield, 3 accessory, 4-6, 8 items
    TArray<FPellCreateMaterial> Materials; // 0..3, in sheet order

    // Some material held below its count.
    bool IsMaterialShort() const;
};

// Display name of an item key (equipment with the level text of Level);
// Name unchanged for a key of another sheet.
void PellCustomise_GetItemName(int32 ItemKey, FPellCodes& Name, int32 Level);
// Icon of an item key from Table; Icon unchanged when there is none.
void PellCustomise_GetItemIcon(const TArray<FPellRewardIcon>& Table, int32 ItemKey, UTexture2D*& Icon);
// Loads "icon_item" of the language's "RES_FUNC_DAT" into Table.
void PellCustomise_LoadIcons(TArray<FPellRewardIcon>& Table);

// What the create and dismantle lists draw of one row.
struct FPellCustomiseListRow
{
    const FPellCodes* Name = nullptr;
    UTexture2D* Icon = nullptr;
    int32 Number = 0; // price or fee
    bool bAvailable = true;
};
// The rows of a customise list (scene 17 layout): up to 9 rows around the
// page fading at its edges, the cursor row's highlight and flash, the empty
// text, the plate, the pointer and the scroll bar.
void PellCustomise_DrawList(UPellSelectWindow& Window, FCanvas* Canvas, const TArray<FPellCustomiseListRow>& Rows,
                            int32 TopRow, float ScrollOffset, UPellCursor2D* Pointer);
// The alpha of a row whose centre stands at Centre between the lines Top and
// Bottom (rows of Height), for a window of alpha WindowAlpha.
float PellCustomise_RowAlpha(float Centre, float Top, float Bottom, float Height, float WindowAlpha);
// Moves a customise list's cursor (6 rows a page) with the step sounds; false
// for an empty list.
bool PellCustomise_MoveCursor(int32 Delta, int32 Count, int32& Cursor, int32& PageRow, int32& TopRow);
// Shown row index after a rebuild: the cursor kept when it is still a row,
// else the last row (0 when empty); the page follows.
void PellCustomise_KeepCursor(int32 Count, int32& Cursor, int32& PageRow, int32& TopRow);

class UPellCustomizeShopCreateList : public UPellCustomizeShopListBase
{
    DECLARE_CLASS(UPellCustomizeShopCreateList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void Draw(FCanvas* Canvas) override;
    // Page of 6: a step past an end stops there, from the end wraps.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    void Tick(float DeltaSeconds) override;

    void ListUp() override;
    // Rebuilt after a creation; cursor kept within the new rows.
    void ListUpAfterCreate();
    // Shown rows for m_Category; Reset 1 back to row 0.
    void RefreshRows(int32 Reset);
    void Decide();
    void Cancel();
    void ToggleUnequippable();

    const FPellCreateItem* GetCursorItem() const;
    bool IsCreatable(const FPellCreateItem& Item) const;

    TArray<FPellCreateItem> m_AllItems;
    TArray<FPellCreateItem> m_ShownItems;
    uint8 m_Category = 0;
    uint32 m_ListFlags = 0; // PELLCREATE_*
    int32 m_PartyMoney = 0;
    int32 m_NewEntry = -1;

protected:
    // Scene 17 in layer 0; the pointer shown over a list with rows.
    FPellCustomiseListLook GetLook() const override;
    void ReleaseRows() override;
    void AfterCreatePanels() override;

private:
    void BuildItems();
    void ReadKeys();
    void OpenSortMenu();
    void ApplySort(int32 Code);
    void CheckConfirm();
    void CheckEquipAsk();
    void CheckPartyMenu();
    void AfterMove();
    void PointSidePanels();
    void SayCursorLine();
    void GiveTabInput(bool bOn);
    void ShowKeySignal(bool bOn);
    void SetPointerVisible(bool bOn);
    float RowHeight();
};

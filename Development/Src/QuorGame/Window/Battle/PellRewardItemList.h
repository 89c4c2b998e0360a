// The list in which the player picks an owned weapon, shield or accessory to
// throw away when a reward does not fit into the party's full store. The
// battle reward list and the reward window create it once, open it with
// OpenList after their overflow question was answered with its second
// choice, and read GetResult every frame: -1 wait, 1 an owned item was
// discarded (add the reward), 0 the player backed out (ask again).
//
// Beside the list stand the category tab, the slot count window and the
// sort-key guide (PellRewardItemWindows.h). The party menu's sort submenu
// re-sorts the list; a second reward confirm dialog asks before the chosen
// item is deleted from the party.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/FString.h"

class FCanvas;
class UPellCursor2D;
class UPellHelpMenu;
class UPellMenuData;
class UTexture2D;

inline constexpr int32 PELLREWARDLIST_SCENE = 9;
inline constexpr int32 PELLREWARDLIST_ROWS = 8;

// Sheet ids in the high half of a party slot key.
inline constexpr int32 PELLREWARDLIST_SLOT_WEAPON = 0xE80000;
inline constexpr int32 PELLREWARDLIST_SLOT_ACCESSORY = 0xE70000;

// Categories: 0 all, 1 to 4 the weapon categories (blade, breaker, pole,
// shield), 5 accessories.
inline constexpr uint8 PELLREWARD_CATEGORY_ALL = 0;
inline constexpr uint8 PELLREWARD_CATEGORY_SHIELD = 4;
inline constexpr uint8 PELLREWARD_CATEGORY_ACCESSORY = 5;
inline constexpr int32 PELLREWARD_CATEGORY_COUNT = 6;

// Help kinds (also the kinds OpenList takes).
inline constexpr uint8 PELLREWARD_HELP_WEAPON = 1;
inline constexpr uint8 PELLREWARD_HELP_SHIELD = 2;
inline constexpr uint8 PELLREWARD_HELP_ACCESSORY = 3;

// m_ListFlags bits.
inline constexpr uint32 PELLREWARDLIST_NO_CANCEL = 0x1;
inline constexpr uint32 PELLREWARDLIST_SORTING = 0x8;

// Results.
inline constexpr int32 PELLREWARDLIST_UNDECIDED = -1;
inline constexpr int32 PELLREWARDLIST_BACKED_OUT = 0;
inline constexpr int32 PELLREWARDLIST_DISCARDED = 1;

// One owned piece of equipment, as the list shows it.
struct FPellRewardItem
{
    FPellCodes Name;     // encoded text; weapons and shields carry the level text
    int32 EquipKey = -1; // the party row's globalkey
    int32 SlotKey = -1;  // party row index | sheet id << 16
    int32 Level = 0;     // 0 for accessories
    int32 IconNo = 0;
    bool NoDiscard = false;
    int32 MenuSortId = 0;
    uint8 HelpKind = 0; // 1 weapon, 2 shield, 3 accessory
    uint8 Category = 0; // 1 to 4 weapons and shields, 5 accessories
};

// The level text label of a weapon level: "eq_level_" + "plus_"/"minus_"/""
// + the absolute level.
FString PellReward_LevelLabel(int32 Level);

// A text row of a sheet by its label; empty when the sheet lacks it.
FPellCodes PellReward_SheetText(int32 Sheet, const FString& Label);
// The menu manager's help menu; null without a manager.
UPellHelpMenu* PellReward_HelpMenu();

class UPellRewardItemList : public UPellSelectWindow
{
    DECLARE_CLASS(UPellRewardItemList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    // A closed list goes from the window manager.
    UPellRewardItemList();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // A list that never ran OnRemove lets go of its cursor effect.
    void FinishDestroy() override;

    // Once: skin, UI scene 9, the item icons, the cursor effect (hidden).
    void Init() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // The list's own moves: eight-row paging, a fresh step past an end wraps.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    // Sort submenu return, the discard dialog's answer, keys, scroll easing.
    void Tick(float DeltaSeconds) override;

    // -1 undecided, 0 backed out, 1 an owned item was discarded.
    virtual int32 GetResult() const { return m_Result; }
    // Re-reads the menu order, filters by m_Category, sorts, cursor to 0.
    virtual void RebuildList();
    virtual void DrawList(FCanvas* Canvas);
    // Kind 1 or 2 the party's weapons and shields, 3 its accessories, any
    // other an empty list; bit 0 of bCancelDisabled forbids backing out.
    // Answers 1.
    virtual int32 OpenList(int32 Kind, int32 bCancelDisabled);

    // The item under the cursor, null for an empty list.
    const FPellRewardItem* GetCursorItem() const;

    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* m_PlayerInput = nullptr;
    float m_ScrollOffset = 0.0f;
    float m_ScrollTarget = 0.0f;
    int32 m_TopRow = 0;
    int32 m_CursorRow = 0;
    TArray<FPellRewardItem> m_SourceItems;
    TArray<FPellRewardItem> m_Items;
    TArray<FPellRewardIcon> m_IconTable;
    uint8 m_Category = 0;
    uint32 m_ListFlags = 0;
    int32 m_Result = PELLREWARDLIST_UNDECIDED;
    int32 m_ConfirmDialogId = -1;
    int32 m_CategoryTabId = -1;
    int32 m_ItemNumWindowId = -1;
    int32 m_KeySignalId = -1;

private:
    // Moves by Delta rows, down when positive (CursorDown/CursorUp).
    void MoveCursor(int32 Delta);
    void ReadParty(int32 Kind);
    void PointHelp();
    void SetGuidance();
    void StepSortReturn();
    void StepDialogAnswer();
    void ReadKeys();
    void OpenSortMenu();
    void ApplySort(int32 SortKind);
    void RequestDiscard();
    float RowPitch();
    template <class T> T* Companion(int32 Id) const;
};

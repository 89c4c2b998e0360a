// The shop's goods list: in buy mode the goods the shop offers, in sell mode
// what the party can sell, by the category of the tab and the order of the
// sort sub-menu, seven rows a page. Deciding a row opens the number input;
// in sell mode rows can be marked and sold together after a question. The
// list keeps the help, the have-num and key-signal windows on the row under
// the cursor and picks the keeper's lines.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UPellCursor2D;
class UPellShopMenu;

inline constexpr int32 PELLSHOPLIST_SCENE = 13;
inline constexpr int32 PELLSHOPLIST_PAGE_ROWS = 7;

// Entry flags.
inline constexpr uint32 PELLSHOPENTRY_MARKED = 0x1;
inline constexpr uint32 PELLSHOPENTRY_NOT_TRADEABLE = 0x2;
inline constexpr uint32 PELLSHOPENTRY_TRADE = 0x4; // trade goods
inline constexpr uint32 PELLSHOPENTRY_NEW = 0x8;   // new trade goods

// Entry kinds (the help kinds).
inline constexpr uint8 PELLSHOP_KIND_WEAPON = 1;
inline constexpr uint8 PELLSHOP_KIND_SHIELD = 2;
inline constexpr uint8 PELLSHOP_KIND_ACCESSORY = 3;
inline constexpr uint8 PELLSHOP_KIND_TOOL = 4;
inline constexpr uint8 PELLSHOP_KIND_MATERIAL = 5;
inline constexpr uint8 PELLSHOP_KIND_MONSTER = 6;

// Sheet ids of item keys and goods references (high 16 bits).
inline constexpr int32 PELLSHOP_SHEET_EQUIPMENT = 127;
inline constexpr int32 PELLSHOP_SHEET_DAIJI = 136;
inline constexpr int32 PELLSHOP_SHEET_DOUGU = 137;
inline constexpr int32 PELLSHOP_SHEET_MATERIAL = 138;
inline constexpr int32 PELLSHOP_SHEET_MONS = 139;
inline constexpr int32 PELLSHOP_SHEET_PARTY_ACCESSORY = 231;
inline constexpr int32 PELLSHOP_SHEET_PARTY_WEAPON = 232;
inline constexpr int32 PELLSHOP_SHEET_PARTY_ITEM = 233;

// List flags.
inline constexpr uint32 PELLSHOPLIST_UNEQUIPPABLE = 0x1; // some goods on show the hero cannot wear
inline constexpr uint32 PELLSHOPLIST_FILTER = 0x2;       // such goods hidden
inline constexpr uint32 PELLSHOPLIST_PREVIEW = 0x4;      // behind the top window, no input
inline constexpr uint32 PELLSHOPLIST_MARKING = 0x8;

// Carry limits.
inline constexpr int32 PELLSHOP_LIMIT_EQUIPMENT = 100; // weapons and shields together
inline constexpr int32 PELLSHOP_LIMIT_ACCESSORY = 50;
inline constexpr int32 PELLSHOP_LIMIT_ITEM = 100;

// One row of the list, copied whole into the number input.
struct FPellShopListEntry
{
    int32 IconNo = 0;
    FPellCodes Name;
    int32 Price = 0;
    int32 Count = 0; // sell mode: what the party holds
    uint8 Kind = 0;
    int32 ItemKey = -1;
    // Buy mode the "t_shop_goods_list" row; sell mode the party row as a key
    // (party sheet id << 16 | row).
    int32 GoodsRef = -1;
    int32 Level = 0;
    int32 Order = 0;
    uint32 Flags = 0;
    int32 Stock = 0;          // trade goods in buy mode
    bool bUnrevealed = false; // trade goods out of stock: no name, help or price

    bool IsMarked() const { return (Flags & PELLSHOPENTRY_MARKED) != 0; }
    bool IsTradeable() const { return (Flags & PELLSHOPENTRY_NOT_TRADEABLE) == 0; }
    bool IsTradeGoods() const { return (Flags & PELLSHOPENTRY_TRADE) != 0; }
    bool IsNew() const { return (Flags & PELLSHOPENTRY_NEW) != 0; }
    bool IsEquipment() const { return Kind >= PELLSHOP_KIND_WEAPON && Kind <= PELLSHOP_KIND_ACCESSORY; }
};

class UPellShopListWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UPellShopListWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: skin, frame style 3, scene 13, the pointer, the icon table.
    void Init() override;
    // Closing without focus; the have-num and key-signal windows close, the
    // help hides.
    void Close() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;
    // One row (or a page of 7): past the end stops on the last entry, a step
    // from the last entry wraps to the first.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;

    // 1: opened behind the top window as a preview; 0: the player enters it.
    virtual void Open(int32 bPreview);
    virtual void OpenNumberInput();
    // Buy mode: 1 when the party may carry another of Kind, else the limit's
    // line with wait and 0. Other modes 1.
    virtual int32 CheckCarryLimit(uint8 Kind);
    virtual void Decide();
    virtual void Cancel();
    virtual void MarkOrToggle();
    virtual void CheckAnswer();
    virtual void RestoreTalk();
    virtual void LeaveMarkingIfNone();
    virtual void SayEmpty();
    virtual void CheckEquipFlags();
    virtual void BuildBuyList(const FString& ShopName);
    // A non-null bReportOnly lists nothing and answers 1 when the party has
    // anything to sell; else the entries are appended and the answer is 0.
    virtual int32 BuildSellList(const void* bReportOnly);
    virtual void ReduceCount(int32 GoodsRef, int32 Amount);
    virtual void RemoveEntry(int32 GoodsRef);
    virtual void SetMark(int32 GoodsRef, bool bOn);
    virtual void DrawList(FCanvas* Canvas);
    virtual void RebuildShownList();

    // The entry under the cursor, null for an empty list.
    const FPellShopListEntry* GetCursorEntry() const;
    bool HasListFlag(uint32 Bit) const { return (m_ListFlags & Bit) != 0; }
    // The keeper's default line of the mode (without wait).
    void SayDefaultLine();
    // The page after entries went: first row, cursor and cursor row refitted.
    void RefitPage();
    // The help and the have-num window on the cursor entry.
    void PointHelp();

    // Fields, in their order.
    float m_ScrollOffset = 0.0f;
    float m_ScrollTarget = 0.0f;
    int32 m_TopRow = 0;
    int32 m_CursorRow = 0;
    TArray<FPellShopListEntry> m_AllEntries;
    TArray<FPellShopListEntry> m_ShownEntries;
    uint8 m_Category = 0;
    TArray<FPellRewardIcon> m_IconTable;
    uint32 m_ListFlags = 0;
    int32 m_ShopMode = 0;
    int32 m_SaleTotal = 0;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* PlayerInput = nullptr;

private:
    void SetListFlag(uint32 Bit, bool bOn) { m_ListFlags = bOn ? (m_ListFlags | Bit) : (m_ListFlags & ~Bit); }
    bool IsInputAllowed() const;
    void ClearNewFlagUnderCursor();
    void SetPointerVisible(bool bOn);
    void ToggleDragged(int32 From, int32 To);
    void SayStepLine(const FPellShopListEntry* Old);
    void OpenSortMenu();
    void ApplySort(int32 Value);
    void ReadKeys();
    void LeaveMarking();
    void StepPartyMenu();
    void PlaceMask();
    float RowHeight();
};

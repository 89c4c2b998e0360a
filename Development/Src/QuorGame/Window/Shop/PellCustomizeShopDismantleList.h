// The customise shop's dismantle list: one row per weapon, shield or
// accessory of the party's stock that may be broken into materials, shown by
// category six rows a page in the party's menu order. Deciding a row asks for
// confirmation and breaks the piece. Reports through GetResult: -2 choosing,
// -1 ended, -3 nothing to dismantle at the start.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UPellCursor2D;
class UTexture2D;

// m_ListFlags of the dismantle list.
inline constexpr uint32 PELLDISMANTLE_CONFIRM = 0x04;
// FPellDismantleItem::Flags.
inline constexpr uint32 PELLDISMANTLE_BLOCKED = 0x01;

inline constexpr int32 PELLDISMANTLE_EMPTY = -3;

struct FPellDismantleMaterial
{
    FPellCodes Name;
    UTexture2D* Icon = nullptr;
    int32 ItemKey = -1;
    int32 Count = 0; // one dismantling gives
    int32 Held = 0;
    bool bSpare = false;
};

struct FPellDismantleItem
{
    FPellCodes Name;
    UTexture2D* Icon = nullptr;
    int32 StockKey = 0; // (232 << 16 | row) weapons, (231 << 16 | row) accessories
    int32 ItemKey = 0;
    int32 Level = 0;
    int32 Fee = 0;
    int32 SortNumber = 0;
    uint32 Flags = 0; // PELLDISMANTLE_BLOCKED
    uint8 Category = 0; // 1 blade, 2 breaker, 3 pole, 4 shield, 5 accessory
    uint8 HelpKind = 0; // 1 weapon, 2 shield, 3 accessory
    TArray<FPellDismantleMaterial> Materials; // 0..4, in sheet order
};

class UPellCustomizeShopDismantleList : public UPellSelectWindow
{
    DECLARE_CLASS(UPellCustomizeShopDismantleList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    void Init() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    void CreatePanels() override;
    void Tick(float DeltaSeconds) override;

    int32 GetResult() const { return m_Result; }
    void ListUp();
    // Rebuilt after a dismantling; cursor kept within the new rows.
    void ListUpAfterBreak();
    void RefreshRows();
    void Decide();
    void Cancel();
    void GetItemName(int32 ItemKey, FPellCodes& Name, int32 Level) const;
    void GetItemIcon(int32 ItemKey, UTexture2D*& Icon) const;

    const FPellDismantleItem* GetCursorItem() const;
    // Fee within the money and not blocked.
    bool IsAvailable(const FPellDismantleItem& Item) const;

    // Fields, in their order.
    float m_ScrollOffset = 0.0f;
    float m_ScrollTarget = 0.0f;
    int32 m_TopRow = 0;
    int32 m_PageRow = 0;
    TArray<FPellDismantleItem> m_AllItems;
    TArray<FPellDismantleItem> m_ShownItems;
    TArray<FPellRewardIcon> m_IconTable;
    int32 m_Result = -2;
    uint8 m_Category = 0;
    uint32 m_ListFlags = 0; // PELLDISMANTLE_CONFIRM
    int32 m_PartyMoney = 0;
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted
    UObject* PlayerInput = nullptr;

private:
    void BuildItems();
    void RefreshRowsAt(int32 KeepCursor);
    void ReadKeys();
    void OpenSortMenu();
    void ApplySort(int32 Code);
    void CheckConfirm();
    void AfterMove();
    void PointSidePanels();
    void PointHaveNumCategory();
    void SayCursorLine();
    void GiveTabInput(bool bOn);
    void ShowKeySignal(bool bOn);
    void SetPointerVisible(bool bOn);
    float RowHeight();
};

// The customise shop's dismantle list: one row per weapon, shield or
// accessory of the party's stock that may be broken into materials, shown by
// category six rows a page in the party's menu order. Deciding a row asks for
// confirmation and breaks the piece. Reports through GetResult: -2 choosing,
// -1 ended, -3 nothing to dismantle at the start.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopListBase.h"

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

class UPellCustomizeShopDismantleList : public UPellCustomizeShopListBase
{
    DECLARE_CLASS(UPellCustomizeShopDismantleList, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void Draw(FCanvas* Canvas) override;
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    void Tick(float DeltaSeconds) override;

    void ListUp() override;
    // Rebuilt after a dismantling; cursor kept within the new rows.
    void ListUpAfterBreak();
    void RefreshRows();
    void Decide();
    void Cancel();

    const FPellDismantleItem* GetCursorItem() const;
    // Fee within the money and not blocked.
    bool IsAvailable(const FPellDismantleItem& Item) const;

    TArray<FPellDismantleItem> m_AllItems;
    TArray<FPellDismantleItem> m_ShownItems;
    uint8 m_Category = 0;
    uint32 m_ListFlags = 0; // PELLDISMANTLE_CONFIRM
    int32 m_PartyMoney = 0;

protected:
    // Scene 17 in layer 0; tabs take keys over a list with rows, and the
    // have-num panel hides over an empty one.
    FPellCustomiseListLook GetLook() const override;
    void ReleaseRows() override;
    void AfterCreatePanels() override;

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

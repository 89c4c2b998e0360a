// The price beside a talk's priced choice: a money row and up to four item
// rows of an "event_price" row, each with its icon, name, the number needed
// and the number held, rows the party cannot pay dimmed; the panel is one
// row shorter for each row fewer than five. A price with money shows the
// party's money in a small money window beside it.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

// The id of the money row.
inline constexpr int32 PELLPRICE_MONEY_ROW = -99;
inline constexpr int32 PELLPRICE_MAX_ROWS = 5;

// List flag bits.
inline constexpr uint32 PELLPRICE_HEADER_52 = 0x1;
inline constexpr uint32 PELLPRICE_HEADER_54 = 0x2;
inline constexpr uint32 PELLPRICE_NO_ORDINARY_ITEM = 0x4;

struct FPellPriceRow
{
    int32 Id = 0;
    FPellCodes Name;
    UTexture2D* Icon = nullptr;
    int32 Held = 0;
    int32 Needed = 0;
};

class UPellTalkSupportItemList : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellTalkSupportItemList, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the plate skin, scene 7, the layers of panels 80, 46 and 79, the icon table.
    void Init() override;
    void Show() override;
    void Hide() override;
    // Closing; the money window closed and forgotten.
    void Close() override;
    // The scene closed, the rows and the icon table freed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // The rows of the price label; opening.
    virtual void SetPrice(const FString& Label);
    virtual void Rebuild();
    // One item row; nothing for an empty slot (id -1 or none needed).
    virtual void AddItem(int32 Id, int32 Needed);

    // Fields, in their order.
    TArray<FPellPriceRow> Rows;
    uint32 ListFlags = 0;
    FString PriceLabel;
    int32 MoneyHeld = 0;
    int32 MoneyNeeded = 0;
    TArray<FPellRewardIcon> IconTable;
    int32 MoneyWindowId = -1;

private:
    void ResizeLayers(float Amount);
    void DrawRow(FCanvas* Canvas, const FPellPriceRow& Row, int32 Index);
};

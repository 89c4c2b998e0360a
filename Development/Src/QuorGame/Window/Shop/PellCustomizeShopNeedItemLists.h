// The need-item panels beside the customise lists: for the row under a list's
// cursor, the materials involved (needed to create or strengthen, obtained by
// dismantling) with the party's held counts. They keep a copy of the list's
// row record, take no keys and change no data.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopCreateList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopDismantleList.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopStrengthenLists.h"

class FCanvas;

// One drawn material row: the fields the panels read.
struct FPellNeedItemRow
{
    const FPellCodes* Name = nullptr;
    UTexture2D* Icon = nullptr;
    int32 Count = 0;
    int32 Held = 0;
};

// Shade factors of a row: create and strengthen shade icon, name and held
// below the count; dismantle shades the held number only, at 0 held (a
// quarter) or exactly 100 (1.5 red).
struct FPellNeedItemShade
{
    float R = 1.0f, G = 1.0f, B = 1.0f, A = 1.0f;
    bool bNameAndIcon = false; // the shade also falls on icon and name
};
FPellNeedItemShade PellNeedItem_Shade(bool bDismantle, int32 Count, int32 Held);

class UPellCustomizeShopNeedItemListBase : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellCustomizeShopNeedItemListBase, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // The rows of the kept record.
    virtual void GetRows(TArray<FPellNeedItemRow>& /*Out*/) const {}

protected:
    virtual int32 SceneNumber() const { return 17; }
    virtual int32 IconElement() const { return 65; }
    virtual int32 CountElement() const { return 64; }
    virtual int32 SecondImage() const { return 52; }
    virtual bool IsDismantle() const { return false; }
};

class UPellCustomizeShopCreateNeedItemList : public UPellCustomizeShopNeedItemListBase
{
    DECLARE_CLASS(UPellCustomizeShopCreateNeedItemList, UPellCustomizeShopNeedItemListBase, CLASS_Transient,
                  QuorGame)

public:
    // The kept record replaced; no animation.
    void StoreItem(const FPellCreateItem& Item) { m_Item = Item; }
    // StoreItem, then (re)opening.
    void SetItem(const FPellCreateItem& Item);
    void GetRows(TArray<FPellNeedItemRow>& Out) const override;

    FPellCreateItem m_Item;
};

class UPellCustomizeShopStrengthenNeedItemList : public UPellCustomizeShopNeedItemListBase
{
    DECLARE_CLASS(UPellCustomizeShopStrengthenNeedItemList, UPellCustomizeShopNeedItemListBase, CLASS_Transient,
                  QuorGame)

public:
    void StoreItem(const FPellStrengthenCandidate& Item) { m_Item = Item; }
    void SetItem(const FPellStrengthenCandidate& Item);
    void GetRows(TArray<FPellNeedItemRow>& Out) const override;

    FPellStrengthenCandidate m_Item;

protected:
    int32 SceneNumber() const override { return 16; }
    int32 IconElement() const override { return 17; }
    int32 CountElement() const override { return 16; }
    int32 SecondImage() const override { return 15; }
};

class UPellCustomizeShopDismantleNeedItemList : public UPellCustomizeShopNeedItemListBase
{
    DECLARE_CLASS(UPellCustomizeShopDismantleNeedItemList, UPellCustomizeShopNeedItemListBase, CLASS_Transient,
                  QuorGame)

public:
    void StoreItem(const FPellDismantleItem& Item) { m_Item = Item; }
    void SetItem(const FPellDismantleItem& Item);
    void GetRows(TArray<FPellNeedItemRow>& Out) const override;

    FPellDismantleItem m_Item;

protected:
    int32 SceneNumber() const override { return 18; }
    bool IsDismantle() const override { return true; }
};

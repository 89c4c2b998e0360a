// The money and count counters: small panels showing one number in
// bitmap-font digits between one or two decoration images. The shop's sale
// total and marked count (while goods are marked in the sell list), the
// shop's and the customise shop's party money, and the money beside the
// talk price list. The shop's three count smoothly towards their value; the
// customise shop's shows the money at once; the price list's shows the
// money it had when it opened.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;

// How one counter panel looks: its scene, frame, layers and the three
// widget blocks it draws over its layout root (image, number or label).
struct FPellCounterLook
{
    enum EBlock : uint8
    {
        Image,
        Number,
        Label,
    };
    struct FBlock
    {
        EBlock Kind;
        int32 Id;
    };
    int32 Scene;
    uint8 FrameStyle;
    const TCHAR* Skin; // of "MENU_9000_00_INTER"; null: none
    int32 OpenLayer;
    int32 LoopLayer;
    int32 CloseLayer;
    int32 Root;
    FBlock Blocks[3];
    // Drawn also while not active (the shop's money window).
    bool bDrawAlways;
};

// The steps every counter panel shares.
class FPellCounterParts
{
protected:
    // Once: frame, skin and UI scene; the layers unless bBindLater.
    static void InitLook(UPellGeneralWindow& Window, const FPellCounterLook& Look, bool bBindLater = false);
    static void BindLook(UPellGeneralWindow& Window, const FPellCounterLook& Look);
    // The frame, then (while active, or always) the blocks with Value.
    static void DrawLook(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellCounterLook& Look, int32 Value);
    // The sale counters' tick: the general window's, the scene closed once
    // closed, and while open the count towards Value.
    static void TickSaleCount(UPellGeneralWindow& Window, FPellCountNumber& Count, int32 (*Value)(),
                              float DeltaSeconds);
    // The UI scene closed through the scene client, once initialised.
    static void CloseScene(UPellGeneralWindow& Window);
};

// The sum of price x count of the marked entries of the shop's goods list;
// the number of marked entries (0 without a list).
int32 PellShop_GetMarkedTotal();
int32 PellShop_GetMarkedCount();

// What four of the panels declare alike: Init once with the look, closing
// to state 3, the scene closed when removed, the tick's count, the blocks
// drawn, and Open.
#define PELLCOUNTER_BODY()                                                                                        \
public:                                                                                                            \
    void Init() override;                                                                                          \
    void Close() override { SetState(PELLWINDOW_CLOSING); }                                                        \
    void OnRemove() override { CloseScene(*this); }                                                                \
    void Tick(float DeltaSeconds) override;                                                                        \
    void Draw(FCanvas* Canvas) override;                                                                           \
    virtual void Open();                                                                                           \
    static const FPellCounterLook Look;

// The sale total: no frame, scene 11, layers 187, 183, 182; root 183: image
// 184, number 186, image 185. Open counts in 0.2 s; the tick counts towards
// the marked goods' money while open.
class UPellShopCollectMoney : public UPellGeneralWindow, protected FPellCounterParts
{
    DECLARE_CLASS(UPellShopCollectMoney, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCOUNTER_BODY()
    UPellShopCollectMoney();
    FPellCountNumber m_CountNum;
};

// The marked count: frame style 2 with the skin, scene 11, layers 195, 189,
// 188; root 189: number 193, label 194. As the sale total, counting entries.
class UPellShopCollectNum : public UPellGeneralWindow, protected FPellCounterParts
{
    DECLARE_CLASS(UPellShopCollectNum, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCOUNTER_BODY()
    UPellShopCollectNum();
    FPellCountNumber m_CountNum;
};

// The shop's party money: no frame, scene 11; root 57: image 2, number 62,
// image 61, drawn also while not active. Open binds the layers 63, 57, 56
// and shows the money at once; the tick counts towards the money in every
// state (0.5 s) and closes the scene on reaching state 4.
class UPellShopHaveMoneyWindow : public UPellGeneralWindow, protected FPellCounterParts
{
    DECLARE_CLASS(UPellShopHaveMoneyWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    UPellShopHaveMoneyWindow();
    void Init() override;
    // The general window's close, then state 3.
    void Close() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    virtual void Open();

    static const FPellCounterLook Look;
    FPellCountNumber m_CountNum;
};

// The customise shop's party money: no frame, scene 15, layers 63, 1, 56;
// root 1: image 2, image 3, number 4. The money shown at once, also while open.
class UPellCustomizeShopHaveMoney : public UPellGeneralWindow, protected FPellCounterParts
{
    DECLARE_CLASS(UPellCustomizeShopHaveMoney, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCOUNTER_BODY()
    UPellCustomizeShopHaveMoney();
    FPellCountNumber m_CountNum;
};

// The money beside the talk price list: frame style 0 with the skin, scene
// 7, layers 44, 45, 55; root 45: image 51, image 61, number 53. Open keeps
// the party money, shown unchanged.
class UPellTalkSupportMoneyWindow : public UPellGeneralWindow, protected FPellCounterParts
{
    DECLARE_CLASS(UPellTalkSupportMoneyWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)
    PELLCOUNTER_BODY()
    int32 m_Value = 0;
};

#undef PELLCOUNTER_BODY

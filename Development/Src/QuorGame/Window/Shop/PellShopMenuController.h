// The shop menu controller: made by the menu manager for one shop, it owns
// the window ids of the shop screen and the flags its windows hand the
// player on with. It has no per-frame logic: the windows, ticked by the
// window manager, carry the flow and reach it through the menu manager.
#pragma once

#include "Development/Src/QuorGame/Window/Shop/PellShopMenu.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/Math.h"

class UPellWindow;
class UPellShopTalkWindow;
class UPellShopTopWindow;
class UPellShopListWindow;
class UPellShopCategoryTabWindow;
class UPellShopHierarchyWindow;
class UPellShopNumInputWindow;
class UPellShopTalkSelectWindow;
class UPellShopHaveNum;
class UPellShopHaveMoneyWindow;
class UPellShopCollectNum;
class UPellShopCollectMoney;
class UPellShopKeySignal;
struct FPellShopListEntry;
class UPellShopTalkCharaNameWindow;
class UPellSubMenuMask;

// m_TradeFlags.
inline constexpr uint32 PELLSHOP_TRADE_AFTER = 0x4; // a trade since the top window opened
// m_TalkFlags.
inline constexpr uint32 PELLSHOP_TALK_WAIT = 0x1;  // the last line waits for its confirmation
inline constexpr uint32 PELLSHOP_TALK_EMPTY = 0x4; // the goods list said it is empty
// m_InputFlags.
inline constexpr uint32 PELLSHOP_INPUT_SWALLOW = 0x1;      // the next decide or cancel is ignored
inline constexpr uint32 PELLSHOP_INPUT_PARTY_HIDDEN = 0x2; // hidden while the party menu shows
// m_GoodsFlags.
inline constexpr uint32 PELLSHOP_GOODS_NEW = 0x1;           // the buy list holds new trade goods
inline constexpr uint32 PELLSHOP_GOODS_STOCK_CHANGED = 0x2; // a sale made new trade goods available
// m_SortFlags.
inline constexpr uint32 PELLSHOP_SORT_OPEN = 0x1;

// Modes.
inline constexpr uint8 PELLSHOP_MODE_NONE = 0;
inline constexpr uint8 PELLSHOP_MODE_BUY = 1;
inline constexpr uint8 PELLSHOP_MODE_SELL = 2;

// The keeper's line table of a shop's "outlet_shop_ctrl_general" row: byte
// offsets of signed 16-bit rows of "msg_shop_talk_help" (byte 0 the keeper's
// row of "word_character").
enum EPellShopLine : int32
{
    PELLSHOP_LINE_KEEPER = 0,
    PELLSHOP_LINE_TOP_BUY = 20,
    PELLSHOP_LINE_TOP_SELL = 22,
    PELLSHOP_LINE_EMPTY = 24,
    PELLSHOP_LINE_NEW_GOODS = 28,
    PELLSHOP_LINE_BUY = 32,
    PELLSHOP_LINE_NUM_EQUIP_BUY = 34,
    PELLSHOP_LINE_NUM_OTHER_BUY = 36,
    PELLSHOP_LINE_EQUIP_QUESTION = 38,
    PELLSHOP_LINE_BUY_AFTER_TRADE = 40,
    PELLSHOP_LINE_NO_MONEY = 42,
    PELLSHOP_LINE_WEAPON_LIMIT = 44,
    PELLSHOP_LINE_SHIELD_LIMIT = 46,
    PELLSHOP_LINE_ACCESSORY_LIMIT = 48,
    PELLSHOP_LINE_ITEM_LIMIT = 50,
    PELLSHOP_LINE_BUY_ANYWAY = 52,
    PELLSHOP_LINE_TRADE_IN_STOCK = 54,
    PELLSHOP_LINE_TRADE_OUT_OF_STOCK = 56,
    PELLSHOP_LINE_SELL = 58,
    PELLSHOP_LINE_NUM_EQUIP_SELL = 60,
    PELLSHOP_LINE_NUM_OTHER_SELL = 62,
    PELLSHOP_LINE_SELL_AFTER_TRADE = 64,
    PELLSHOP_LINE_NOT_TRADABLE = 66,
    PELLSHOP_LINE_MARKING = 68,
    PELLSHOP_LINE_SELL_MARKED = 70,
};

// The shop's "outlet_shop_ctrl_general" row (an empty name searches for
// "0"); null when no row carries the name.
const uint8* PellShop_FindShopRow(const FString& ShopName);
// The signed 16-bit field at Byte of the shop's row; -1 without a row or
// when the row is too short for it.
int32 PellShop_GetLine(const FString& ShopName, int32 Byte);

class UPellShopMenu : public UObject, public FTickableObject, public IPellShopMenu
{
    DECLARE_CLASS(UPellShopMenu, UObject, CLASS_Transient, QuorGame)

public:
    // The tickable part is entered into the engine's list but never ticks.
    UPellShopMenu();

    void Tick(float) override {}
    bool IsTickable() const override { return false; }

    // ---- Menu manager ----
    void Open(const FString& ShopName) override;
    void CloseAll() override;
    int32 GetEndState() const override { return m_EndState; }

    // ---- Keeper lines ----
    // Line at Byte of the shop row to the talk window; the talk-wait flag
    // becomes bit 0 of bWait.
    void SayTalkLine(int32 Line, int32 bWait);
    // The same, the line given by its byte in the shop row.
    void SayShopLine(int32 Byte, int32 bWait) { SayTalkLine(PellShop_GetLine(m_ShopName, Byte), bWait); }
    // The talk window waits for a confirmation; 0 without a talk window.
    bool IsTalkBusy() const;
    // The shop row index the shop logic takes; -1 without a row.
    int32 GetShopRowIndex() const;

    // ---- Windows: open (once while the id is -1), close, focus, resolve ----
    void OpenTopWindow();
    void OpenTalkWindow();
    void OpenTalkNameWindow();
    void OpenTalkSelectWindow(const TArray<int32>& Values, const TArray<FPellCodes>& Texts, int32 CancelIndex,
                              int32 Cursor);
    void OpenHaveMoneyWindow();
    void OpenHierarchyWindow(const FString& Label);
    // Created when missing; opened either way.
    void OpenListWindow(int32 bPreview);
    void OpenCategoryTabWindow();
    void OpenNumInputWindow(const FPellShopListEntry& Entry);
    void OpenHaveNumWindow();
    void OpenKeySignalWindow();
    void OpenCollectNumWindow();
    void OpenCollectMoneyWindow();
    void SetHaveNumItem(uint8 Kind, int32 ItemKey);
    // The top window's pointer at Position (the list hands its pointer back).
    void PlaceTopPointer(const FVector2D& Position);
    void CloseTalkWindow() { CloseWindow(m_TalkWindowId); }
    void CloseTalkNameWindow() { CloseWindow(m_TalkNameWindowId); }
    void CloseTopWindow() { CloseWindow(m_TopWindowId); }
    void CloseTalkSelectWindow() { CloseWindow(m_TalkSelectWindowId); }
    void CloseHaveMoneyWindow() { CloseWindow(m_HaveMoneyWindowId); }
    void CloseHierarchyWindow() { CloseWindow(m_HierarchyWindowId); }
    void CloseListWindow() { CloseWindow(m_ListWindowId); }
    void CloseCategoryTabWindow() { CloseWindow(m_CategoryTabWindowId); }
    void CloseNumInputWindow() { CloseWindow(m_NumInputWindowId); }
    void CloseHaveNumWindow() { CloseWindow(m_HaveNumWindowId); }
    void CloseKeySignalWindow() { CloseWindow(m_KeySignalWindowId); }
    void CloseCollectNumWindow() { CloseWindow(m_CollectNumWindowId); }
    void CloseCollectMoneyWindow() { CloseWindow(m_CollectMoneyWindowId); }
    void SetTopWindowFocus(int32 bOn) { SetFocus(m_TopWindowId, bOn); }
    void SetTalkSelectFocus(int32 bOn) { SetFocus(m_TalkSelectWindowId, bOn); }
    void SetListFocus(int32 bOn) { SetFocus(m_ListWindowId, bOn); }
    void SetCategoryTabFocus(int32 bOn) { SetFocus(m_CategoryTabWindowId, bOn); }
    void SetNumInputFocus(int32 bOn) { SetFocus(m_NumInputWindowId, bOn); }
    UPellShopTopWindow* GetTopWindow() const;
    UPellShopListWindow* GetListWindow() const;
    UPellShopCategoryTabWindow* GetCategoryTabWindow() const;
    UPellShopHierarchyWindow* GetHierarchyWindow() const;
    UPellShopNumInputWindow* GetNumInputWindow() const;
    UPellShopTalkSelectWindow* GetTalkSelectWindow() const;
    UPellShopHaveNum* GetHaveNumWindow() const;
    UPellShopHaveMoneyWindow* GetHaveMoneyWindow() const;
    UPellShopCollectNum* GetCollectNumWindow() const;
    UPellShopCollectMoney* GetCollectMoneyWindow() const;
    UPellShopKeySignal* GetKeySignalWindow() const;
    UPellShopTalkWindow* GetTalkWindow() const;
    UPellShopTalkCharaNameWindow* GetTalkNameWindow() const;
    UPellSubMenuMask* GetMaskWindow() const;
    // The window of an id, null when it is gone.
    UPellWindow* FindWindow(int32 Id) const;

    // Close when it resolves, then id -1; an id that does not resolve stays.
    void CloseWindow(int32& Id);
    // Bit 0 of the window's input-enable word, when it resolves.
    void SetFocus(int32 Id, int32 bOn);

    bool HasInputFlag(uint32 Bit) const { return (m_InputFlags & Bit) != 0; }
    bool HasTalkFlag(uint32 Bit) const { return (m_TalkFlags & Bit) != 0; }
    bool HasGoodsFlag(uint32 Bit) const { return (m_GoodsFlags & Bit) != 0; }
    bool HasTradeFlag(uint32 Bit) const { return (m_TradeFlags & Bit) != 0; }
    static void SetBit(uint32& Word, uint32 Bit, bool bOn) { Word = bOn ? (Word | Bit) : (Word & ~Bit); }

    // Fields, in their order.
    uint32 m_TradeFlags = 0;
    int32 m_EndState = 0;
    uint8 m_Mode = PELLSHOP_MODE_NONE;
    uint32 m_TalkFlags = 0;
    uint32 m_InputFlags = 0;
    int32 m_TopCursor = 0;
    uint32 m_GoodsFlags = 0;
    int32 m_TradedCount = 0;
    uint32 m_SortFlags = 0;
    FString m_ShopName;
    int32 m_TopWindowId = -1;
    int32 m_TalkWindowId = -1;
    int32 m_TalkSelectWindowId = -1;
    int32 m_TalkNameWindowId = -1;
    int32 m_NumInputWindowId = -1;
    int32 m_HaveMoneyWindowId = -1;
    int32 m_CategoryTabWindowId = -1;
    int32 m_ListWindowId = -1;
    int32 m_HierarchyWindowId = -1;
    int32 m_HaveNumWindowId = -1;
    int32 m_KeySignalWindowId = -1;
    int32 m_MaskWindowId = -1;
    int32 m_CollectNumWindowId = -1;
    int32 m_CollectMoneyWindowId = -1;
};

// The open shop menu of the menu manager, null when none.
UPellShopMenu* PellShop_GetMenu();

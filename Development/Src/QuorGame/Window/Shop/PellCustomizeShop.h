// The customise shop controller: made by the menu manager for one visit, it
// owns every window of the customise shop, runs the flow between the top
// window and the three mode panels and ends the visit when the player leaves
// the top window. The windows reach it through the menu manager.
#pragma once

#include "Development/Src/QuorGame/Window/Shop/PellShopMenu.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

class UParticleSystemComponent;
class UPellWindow;
class UPellCustomizeShopTop;
class UPellCustomizeShopHaveMoney;
class UPellShopTalkWindow;
class UPellShopTalkSelectWindow;
class UPellShopTalkCharaNameWindow;
class UPellCustomizeShopStrengthen;
class UPellCustomizeShopCreate;
class UPellCustomizeShopDismantle;
class UPellSubMenuMask;

// m_Flags.
inline constexpr uint32 PELLCUSTOMISE_RUNNING = 0x1;
// m_TalkFlags.
inline constexpr uint32 PELLCUSTOMISE_TALK_CONFIRM = 0x1; // the next decide or cancel confirmed a keeper line
inline constexpr uint32 PELLCUSTOMISE_TALK_FLASH = 0x2;   // a yes/no question is open: yes flashes
// m_SubMenuFlags.
inline constexpr uint32 PELLCUSTOMISE_SUBMENU_OPEN = 0x1; // the party menu's sort menu is over a list

// m_Phase.
inline constexpr uint8 PELLCUSTOMISE_PHASE_TOP = 0;
inline constexpr uint8 PELLCUSTOMISE_PHASE_STRENGTHEN = 1;
inline constexpr uint8 PELLCUSTOMISE_PHASE_CREATE = 2;
inline constexpr uint8 PELLCUSTOMISE_PHASE_DISMANTLE = 3;

// The top window's modes, in menu order.
inline constexpr int32 PELLCUSTOMISE_MODE_STRENGTHEN = 0;
inline constexpr int32 PELLCUSTOMISE_MODE_CREATE = 1;
inline constexpr int32 PELLCUSTOMISE_MODE_DISMANTLE = 2;

// The customise shop's "outlet_shop_ctrl_custormize" row (an empty name
// searches for "0"); null when no row carries the name or without plan data.
const uint8* PellCustomise_FindShopRow(const FString& ShopName);
// Signed 16-bit field Field (at byte 2 x Field) of the shop's row: field 0
// the keeper's "word_character" row, the others rows of
// "msg_shop_talk_help"; -1 without a row.
int32 PellCustomise_GetLine(const FString& ShopName, int32 Field);

class UPellCustomizeShop : public UObject, public FTickableObject, public IPellCustomizeShop
{
    DECLARE_CLASS(UPellCustomizeShop, UObject, CLASS_Transient, QuorGame)

public:
    UPellCustomizeShop();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void BeginDestroy() override;

    // ---- Tickable part ----
    void Tick(float DeltaSeconds) override;
    bool IsTickable() const override { return !IsTemplate(); }

    // ---- Menu manager ----
    void Open(const FString& ShopName) override;
    void Close() override;
    bool IsBusy() const override { return (m_Flags & PELLCUSTOMISE_RUNNING) != 0; }
    UPellCustomizeShop* AsCustomizeShop() override { return this; }

    // ---- Window accessors: null when the id is -1 or the window is gone ----
    UPellCustomizeShopTop* GetTopWindow() const;
    UPellCustomizeShopHaveMoney* GetHaveMoneyWindow() const;
    UPellShopTalkWindow* GetTalkWindow() const;
    UPellShopTalkSelectWindow* GetTalkSelectWindow() const;
    UPellShopTalkCharaNameWindow* GetTalkNameWindow() const;
    UPellCustomizeShopStrengthen* GetStrengthenWindow() const;
    UPellCustomizeShopCreate* GetCreateWindow() const;
    UPellCustomizeShopDismantle* GetDismantleWindow() const;
    UPellSubMenuMask* GetMaskWindow() const;

    // ---- Keeper lines ----
    // Field Field of the shop's row to the talk window (wait: bit 0).
    void SayLine(int32 Field, int32 bWait);
    // Row of "msg_shop_talk_help" to the talk window.
    void SayMessageRow(int32 Row, int32 bWait);

    // ---- The confirmation flash (the talk-select window's yes) ----
    bool IsConfirmFlash() const { return (m_TalkFlags & PELLCUSTOMISE_TALK_FLASH) != 0; }
    void SetConfirmFlash(bool bOn);
    // The flash effect shown and played from its start / hidden again.
    void StartConfirmFlash();
    void StopConfirmFlash();

    bool HasTalkFlag(uint32 Bit) const { return (m_TalkFlags & Bit) != 0; }
    bool IsSubMenuOpen() const { return (m_SubMenuFlags & PELLCUSTOMISE_SUBMENU_OPEN) != 0; }
    void SetSubMenuOpen(bool bOn);

    // The window of an id, null when it is gone.
    static UPellWindow* FindWindow(int32 Id);

    // Fields, in their order.
    uint32 m_Flags = 0;
    uint8 m_Phase = PELLCUSTOMISE_PHASE_TOP;
    FString m_ShopName;
    uint32 m_TalkFlags = 0;
    UParticleSystemComponent* m_FlashEffect = nullptr; // rooted while it lives
    uint32 m_SubMenuFlags = 0;
    int32 m_TopWindowId = -1;
    int32 m_HaveMoneyWindowId = -1;
    int32 m_TalkWindowId = -1;
    int32 m_TalkSelectWindowId = -1;
    int32 m_TalkNameWindowId = -1;
    int32 m_StrengthenWindowId = -1;
    int32 m_CreateWindowId = -1;
    int32 m_DismantleWindowId = -1;
    int32 m_MaskWindowId = -1;

private:
    // Phase 0: the top window's result starts a mode or ends the visit.
    void TickTop();
    // Phases 1-3: the mode panel's -1 brings the top window back.
    void TickMode();
    void ReleaseFlash();
};

// The menu manager's open customise shop, null when none.
UPellCustomizeShop* PellCustomise_GetShop();

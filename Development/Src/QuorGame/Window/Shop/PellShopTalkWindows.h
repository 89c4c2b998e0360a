// The keeper's windows of a shop, the customise shop or the guild counter:
// the shop talk window shows one line of "msg_shop_talk_help" at a time and,
// for a line said with wait, holds it until decide or cancel confirms it;
// the name window shows the keeper's name. Both stand in the talk layout.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

// Shop talk flags.
inline constexpr uint32 PELLSHOPTALK_WAIT = 0x1;      // the line waits for a confirmation
inline constexpr uint32 PELLSHOPTALK_CONFIRMED = 0x2; // the line was confirmed
inline constexpr uint32 PELLSHOPTALK_END_ICON = 0x4;

// Keeper kinds of the name window.
inline constexpr int32 PELLSHOP_KEEPER_SHOP = 0;
inline constexpr int32 PELLSHOP_KEEPER_CUSTOMISE = 1;
inline constexpr int32 PELLSHOP_KEEPER_GUILD = 2;

class UPellShopTalkWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellShopTalkWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    void FinishDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the plate skin, the talk scene, the player input.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opening, with the layers of the scene's "talk_window" panels; no line.
    void Open();
    // Shows the line Row; bit 0 of bWait holds it for a confirmation. The
    // line already shown is kept as it is (also its typing).
    void SetMessage(int32 Row, int32 bWait);
    // The line waits and is not confirmed yet.
    bool IsWaiting() const
    {
        return (ShopTalkFlags & PELLSHOPTALK_WAIT) && !(ShopTalkFlags & PELLSHOPTALK_CONFIRMED);
    }

    // Fields, in their order.
    uint32 ShopTalkFlags = 0;
    int32 MessageRow = -1;
    UObject* PlayerInput = nullptr;

private:
    bool IsConfirmPressed() const;
    // The open controller's talk-confirm flag (the shop menu's swallow
    // flag first); null when neither shop controller is open.
    uint32* FindConfirmFlag(uint32& Bit) const;
};

class UPellShopTalkCharaNameWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellShopTalkCharaNameWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    // Once: the plate skin, frame style 2, the talk scene.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opening; the name of the keeper of Kind (0 shop, 1 customise shop, 2
    // guild); another kind keeps the name it had.
    virtual void OpenForKeeper(int32 Kind);

    FPellCodes Name;
};

/*
 * Shows the keeper's line and name in the talk scene. A caller opens the talk window and then
 * gives it a row; Tick advances the text, and once it has ended, decide or cancel confirms a line
 * said with wait. The confirmation also goes through a flag bit of the open shop controller, so
 * that the controller can ignore the same press. The talk window owns its text entry and releases
 * it on a new line, on closing and on destruction.
 */
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShop.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellShopTalkWindow)
IMPLEMENT_CLASS(UPellShopTalkCharaNameWindow)

namespace
{
// Widgets of the talk scene.
constexpr int32 W_END_ICON = 36;
constexpr int32 W_TALK_MAIN = 1; // the talk panel the end icon is placed from
constexpr int32 W_NAME_START = 34;
constexpr int32 W_NAME_MAIN = 29;
constexpr int32 W_NAME_END = 28;
constexpr int32 W_NAME_TEXT = 33;

constexpr int32 TALK_SCENE = 7;
constexpr int32 SE_CONFIRM = 20;
constexpr int32 TEXT_ENDED = 4; // display state of a text ended by its plain end code

UUIScene* _TalkScene()
{
    return GPellMenuManager ? GPellMenuManager->GetUIScene(TALK_SCENE) : nullptr;
}

UUIObject* _SceneChild(const UUIScene* Scene, const TCHAR* Name)
{
    return Scene ? Scene->FindChildByName(FName(Name)) : nullptr;
}

// The keeper's "word_character" row for a kind; false for a kind without one.
bool _KeeperRow(int32 Kind, int32& Out)
{
    switch (Kind)
    {
        case PELLSHOP_KEEPER_SHOP:
        {
            const UPellShopMenu* Shop = PellShop_GetMenu();
            const uint8* Row = PellShop_FindShopRow(Shop ? Shop->m_ShopName : FString());
            // No row gives false, and OpenForKeeper then leaves Name untouched.
            Out = Row ? PellSheet_ReadShort(Row, 0) : -1;
            return Row != nullptr;
        }
        case PELLSHOP_KEEPER_CUSTOMISE:
        {
            const UPellCustomizeShop* Shop =
                GPellMenuManager ? GPellMenuManager->GetCustomizeShop() : nullptr;
            if (!GQuorPlanData)
                return false;
            // With no customise shop, or one without a name, the row "0" is looked up instead.
            const FString Label = Shop && !Shop->m_ShopName.IsEmpty() ? Shop->m_ShopName : FString(TEXT("0"));
            const auto* Row =
                static_cast<const uint8*>(PlanSheet_FindRow_outlet_shop_ctrl_custormize(FName(Label), 0));
            Out = Row ? PellSheet_ReadShort(Row, 0) : -1;
            return Row != nullptr;
        }
        case PELLSHOP_KEEPER_GUILD:
        {
            const IDaxMenuGuild* Guild = GPellMenuManager ? GPellMenuManager->GetMenuGuildOps() : nullptr;
            if (!Guild)
                return false;
            Out = Guild->GetClerk();
            return true;
        }
        default:
            return false;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Shop talk window

void UPellShopTalkWindow::FinishDestroy()
{
    // Covers a window destroyed before Tick could release the entry in the closed state.
    if (TextHandle > 0)
        PellMessageManager::Get().ReleaseText(TextHandle);
    UPellMessageWindow::FinishDestroy();
}

void UPellShopTalkWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMessageWindow::AddReferencedObjects(Out);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellShopTalkWindow::Init()
{
    // A second Init must stop here: resetting TextHandle below would lose a live text entry
    // without releasing it.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    TextHandle = -1;
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    UIScene = _TalkScene();
    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
}

void UPellShopTalkWindow::Open()
{
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START,
              Cast<UPellUIAnimPanel>(_SceneChild(UIScene, TEXT("talk_window_start"))));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(_SceneChild(UIScene, TEXT("talk_window"))));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(_SceneChild(UIScene, TEXT("talk_window_end"))));
    // Forgets the last row, so that SetMessage accepts the same line again after a reopening.
    MessageRow = -1;
}

void UPellShopTalkWindow::SetMessage(int32 Row, int32 bWait)
{
    // The wait bit is left alone too: a row shown without wait does not start to hold when it is
    // asked for again with bWait 1.
    if (Row == MessageRow)
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    if (TextHandle > 0)
        Messages.ReleaseText(TextHandle);
    TextHandle = -1;
    MessageRow = Row;
    // Both bits belong to the old line. If CONFIRMED stayed, Tick would never advance the new
    // text.
    ShopTalkFlags &= ~(PELLSHOPTALK_WAIT | PELLSHOPTALK_CONFIRMED);
    if (bWait & 1)
        ShopTalkFlags |= PELLSHOPTALK_WAIT;

    TextHandle = PellTalk_AddTextEntry(*this, PellBattle_WordText(QuorPlanSheet::msg_shop_talk_help, Row));
}

bool UPellShopTalkWindow::IsConfirmPressed() const
{
    return PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_DECIDE) ||
           PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_CANCEL);
}

uint32* UPellShopTalkWindow::FindConfirmFlag(uint32& Bit) const
{
    // Bit is the mask for the returned word, PELLSHOP_INPUT_SWALLOW for the shop menu and 0x1 for
    // the customise shop, so the two must be used together.
    Bit = 0x1;
    if (UPellShopMenu* Shop = PellShop_GetMenu())
    {
        Bit = PELLSHOP_INPUT_SWALLOW;
        return &Shop->m_InputFlags;
    }
    if (UPellCustomizeShop* Customise = GPellMenuManager ? GPellMenuManager->GetCustomizeShop() : nullptr)
        return &Customise->m_TalkFlags;
    return nullptr;
}

void UPellShopTalkWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    PellMessageManager& Messages = PellMessageManager::Get();

    // Tested before UpdateText below, so a press counts only if the text had ended before this
    // tick's update.
    if (IsWaiting() && IsConfirmPressed() && Messages.GetTextMode(TextHandle) == TEXT_ENDED)
    {
        uint32 Bit = 0;
        uint32* Confirm = FindConfirmFlag(Bit);
        if (Confirm && (*Confirm & Bit))
            *Confirm &= ~Bit; // the press belongs to the controller
        else
        {
            // Without a shop controller (the guild counter) the line is
            // confirmed all the same, so that its caller is not held forever.
            PellWindow_PlaySound(SE_CONFIRM);
            ShopTalkFlags |= PELLSHOPTALK_CONFIRMED;
            ShopTalkFlags &= ~PELLSHOPTALK_END_ICON;
            // Marks the press as used. The top window's Tick drops one decide press while the
            // swallow bit is set, so confirming a line does not also choose a row.
            if (Confirm)
                *Confirm |= Bit;
        }
    }

    // Leaving out a confirmed line also keeps the second block from clearing, in the same tick,
    // the bit that was just set.
    if (State == PELLWINDOW_OPEN && TextHandle != -1 && !(ShopTalkFlags & PELLSHOPTALK_CONFIRMED))
    {
        Messages.UpdateText(DeltaSeconds, TextHandle);
        if ((ShopTalkFlags & PELLSHOPTALK_WAIT) && Messages.GetTextMode(TextHandle) == TEXT_ENDED)
        {
            uint32 Bit = 0;
            // Cleared on each tick while an ended line waits, so that the next press confirms at
            // once instead of being taken for a used one.
            if (uint32* Confirm = FindConfirmFlag(Bit))
                *Confirm &= ~Bit;
            ShopTalkFlags |= PELLSHOPTALK_END_ICON;
        }
    }

    if (State == PELLWINDOW_CLOSED)
    {
        if (TextHandle > 0)
            Messages.ReleaseText(TextHandle);
        // With -1, later ticks in the closed state do not release the entry twice.
        TextHandle = -1;
        PellWindow_CloseScene(UIScene);
    }
}

void UPellShopTalkWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || State != PELLWINDOW_OPEN)
        return;
    if (TextHandle != -1)
    {
        PellMessageManager& Messages = PellMessageManager::Get();
        // Set before each draw, so that the text follows any change of the window's Color.
        Messages.SetTextColor(TextHandle, Color.R, Color.G, Color.B, Color.A);
        Messages.DrawText(Canvas, TextHandle);
    }
    if (ShopTalkFlags & PELLSHOPTALK_END_ICON)
        PellPanel_DrawMaterialTile(*this, Canvas, W_END_ICON, W_TALK_MAIN, Color);
}

// ---------------------------------------------------------------------------
// Keeper's name window

void UPellShopTalkCharaNameWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = 2;
    UIScene = _TalkScene();
}

void UPellShopTalkCharaNameWindow::OpenForKeeper(int32 Kind)
{
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_NAME_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_NAME_MAIN)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_NAME_END)));
    int32 Row = -1;
    if (_KeeperRow(Kind, Row))
        Name = PellBattle_WordText(QuorPlanSheet::word_character, Row);
}

void UPellShopTalkCharaNameWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // The swap leaves Name empty and the temporary frees the old codes. A later opening for a
    // keeper without a row then shows no name from before.
    if (State == PELLWINDOW_CLOSED)
        FPellCodes().swap(Name);
}

void UPellShopTalkCharaNameWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    // The name waits for the open state, so it is not drawn over the opening and closing panels.
    if (IsActive() && State == PELLWINDOW_OPEN)
        PellPanel_DrawText(*this, Canvas, W_NAME_TEXT, W_NAME_MAIN, Name);
}

/*
 * Shows the piece being strengthened: its icon and name, plus marks telling whether it comes from
 * a hero's main hand, sub hand or the stock. OpenWithTarget stores the target and starts the
 * opening; from then on Draw reads the stored target each time, so nothing has to be refreshed.
 * Tick removes the window once it is closed.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopEquipInfo.h"

#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"

IMPLEMENT_CLASS(UPellCustomizeShopStrengthenEquipInfo)

namespace
{
constexpr int32 ROOT = 460;
constexpr int32 W_ICON = 377;
constexpr int32 W_NAME = 376;
constexpr int32 W_HERO_MARK = 38;
constexpr int32 W_HERO_MARK2 = 39;
constexpr int32 W_MAIN_HAND = 378;
constexpr int32 W_SUB_HAND = 424;
constexpr int32 W_STOCK = 101;
} // namespace

void UPellCustomizeShopStrengthenEquipInfo::Init()
{
    // A repeated call returns here, so the scene is not fetched a second time.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = 3;
    if (GPellMenuManager)
        UIScene = GPellMenuManager->GetUIScene(PELLSTRENGTHEN_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(103)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(ROOT)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(102)));
}

void UPellCustomizeShopStrengthenEquipInfo::OpenWithTarget(const FPellStrengthenTarget& Target)
{
    m_Target = Target;
    SetState(PELLWINDOW_OPENING);
}

void UPellCustomizeShopStrengthenEquipInfo::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

// Decides what Draw paints, and in which order. A slot above PELLSTRENGTHEN_SLOT_STOCK adds the
// two hero marks; then exactly one place mark follows, with the stock mark as the fallback for a
// slot that is neither main nor sub.
TArray<int32> UPellCustomizeShopStrengthenEquipInfo::GetShownElements() const
{
    TArray<int32> Shown{W_ICON, W_NAME};
    if (m_Target.HeroSlot > PELLSTRENGTHEN_SLOT_STOCK)
    {
        Shown.push_back(W_HERO_MARK);
        Shown.push_back(W_HERO_MARK2);
    }
    Shown.push_back(m_Target.HeroSlot == PELLSTRENGTHEN_SLOT_MAIN  ? W_MAIN_HAND
                    : m_Target.HeroSlot == PELLSTRENGTHEN_SLOT_SUB ? W_SUB_HAND
                                                                   : W_STOCK);
    return Shown;
}

void UPellCustomizeShopStrengthenEquipInfo::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    for (int32 Id : GetShownElements())
    {
        if (Id == W_ICON)
        {
            // No icon: nothing, not the last target's texture.
            if (m_Target.Icon)
                PellPanel_DrawImage(*this, Canvas, Id, ROOT, m_Target.Icon);
        }
        else if (Id == W_NAME)
            PellPanel_DrawText(*this, Canvas, Id, ROOT, m_Target.Name);
        else
            PellPanel_DrawImage(*this, Canvas, Id, ROOT);
    }
}

void UPellCustomizeShopStrengthenEquipInfo::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellCustomizeShopStrengthenEquipInfo::OnRemove()
{
    // Without a completed Init there is no scene of this window to close.
    if (HasFlag(PELLWINDOW_INITIALISED))
        PellWindow_CloseScene(UIScene);
}

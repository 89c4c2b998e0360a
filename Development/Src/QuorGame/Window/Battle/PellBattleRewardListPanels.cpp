// The battle reward list's calls on the windows beside it: the have-count
// panel, the dismantle info, the reward confirm dialog (a reward that does
// not fit) and the reward item list (what to throw away for it).
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardPanels.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

namespace
{
// Null if the menu manager or its battle menu is missing; the panel calls below then do nothing.
UPellBattleMenu* _BattleMenu()
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetBtlMenu() : nullptr;
}

// Id -1 and a missing window manager both give null, so the functions below need one check and
// pick their own fallback.
template <class T> T* _Find(int32 Id)
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && Id != -1 ? Windows->FindWindow<T>(Id) : nullptr;
}
} // namespace

void UPellBattleRewardList::HaveNumOpenEmpty()
{
    if (UPellBattleMenu* Menu = _BattleMenu())
        if (UPellBattleRewardHaveNum* HaveNum = Menu->GetRewardHaveNum())
            HaveNum->OpenEmpty();
}

// Shows the panel before handing it the item, so a panel hidden by HaveNumHide comes back with the
// new content.
void UPellBattleRewardList::HaveNumShow(uint8 Kind, int32 GlobalKey)
{
    if (UPellBattleMenu* Menu = _BattleMenu())
        if (UPellBattleRewardHaveNum* HaveNum = Menu->GetRewardHaveNum())
        {
            HaveNum->Show();
            HaveNum->SetItem(Kind, GlobalKey);
        }
}

void UPellBattleRewardList::HaveNumHide()
{
    if (UPellBattleMenu* Menu = _BattleMenu())
        if (UPellBattleRewardHaveNum* HaveNum = Menu->GetRewardHaveNum())
            HaveNum->Hide();
}

void UPellBattleRewardList::DismantleInfoShow(const FPellBattleRewardItem& Entry)
{
    if (UPellBattleMenu* Menu = _BattleMenu())
        if (UPellBattleDismantleInfo* Info = Menu->GetDismantleInfo())
            Info->SetRewardItem(Entry);
}

void UPellBattleRewardList::DismantleInfoHide()
{
    if (UPellBattleMenu* Menu = _BattleMenu())
        if (UPellBattleDismantleInfo* Info = Menu->GetDismantleInfo())
            Info->Hide();
}

// Returns -1 without a window manager, the same value _Find treats as no window.
int32 UPellBattleRewardList::CreateOverflowDialog()
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows ? Windows->CreateWindow<UPellRewardConfirmDialog>() : -1;
}

// Without the dialog nothing opens, and OverflowResult then reports 0, so StepTake passes the
// reward instead of waiting forever.
void UPellBattleRewardList::OverflowOpen(const FPellBattleRewardItem& Entry)
{
    if (auto* Dialog = _Find<UPellRewardConfirmDialog>(m_RewardConfirmDialogId))
    {
        const FPellRewardItemLine& Item = Entry.m_Item;
        Dialog->OpenDialog(0, Item.m_Name, Item.m_IconTex, Item.m_Kind, Item.m_GlobalKey, Item.m_Level,
                           Item.m_bNoDrop);
    }
}

// StepTake reads 0 as giving the reward up and 1 as choosing something to throw away; with other
// values it asks again on its next call.
int32 UPellBattleRewardList::OverflowResult() const
{
    // Without a dialog the reward cannot be kept: it counts as dropped.
    const auto* Dialog = _Find<UPellRewardConfirmDialog>(m_RewardConfirmDialogId);
    return Dialog ? Dialog->GetResult() : 0;
}

void UPellBattleRewardList::OverflowHide()
{
    if (auto* Dialog = _Find<UPellRewardConfirmDialog>(m_RewardConfirmDialogId))
        Dialog->Hide();
}

// A missing dialog counts as inactive, so it blocks neither the keys in HandleInput nor the loop
// in StepTake.
bool UPellBattleRewardList::IsOverflowActive() const
{
    const auto* Dialog = _Find<UPellRewardConfirmDialog>(m_RewardConfirmDialogId);
    return Dialog && Dialog->IsActive();
}

// The list gets the kind and the no-drop mark of the reward that needs room, not the reward
// itself; StepTake adds that one later.
void UPellBattleRewardList::ItemListOpen(const FPellBattleRewardItem& Entry)
{
    if (auto* List = _Find<UPellRewardItemList>(m_RewardItemListId))
        List->OpenList(Entry.m_Item.m_Kind, Entry.m_Item.m_bNoDrop);
}

// For StepTake, 1 means something was thrown away and the reward can be added, while 0 reopens the
// question. A missing list therefore leads back to the question, where the reward can still be
// given up.
int32 UPellBattleRewardList::ItemListResult() const
{
    // Without a list nothing can be thrown away: back to the question.
    const auto* List = _Find<UPellRewardItemList>(m_RewardItemListId);
    return List ? List->GetResult() : 0;
}

void UPellBattleRewardList::ItemListHide()
{
    if (auto* List = _Find<UPellRewardItemList>(m_RewardItemListId))
        List->Hide();
}

// Like IsOverflowActive, false when the window is missing, so that StepTake can go on to the next
// reward.
bool UPellBattleRewardList::IsItemListActive() const
{
    const auto* List = _Find<UPellRewardItemList>(m_RewardItemListId);
    return List && List->IsActive();
}

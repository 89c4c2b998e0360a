// The settings screen's panels as far as the controller uses them: the main
// panel's refresh, the pull-down's item list and the analog dialog's layers.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanels.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

// Fills and reads the pull-down's item list and keeps its cursor in range. ResetList starts a new
// list and picks one of two text sets, AddItem and AddItemString append to that set, and GetItem
// reads from it. ResetList has to come first, or new items land behind the old ones. Each tick
// takes the cursor over from the settings controller.
IMPLEMENT_CLASS(UDaxMenuInfoSettingPanelPulldown)

namespace
{
constexpr int32 PulldownOpenSound = 200;

UPellUIAnimPanel* FindNamedPanel(UUIScene* Scene, const TCHAR* Name)
{
    return Scene ? Cast<UPellUIAnimPanel>(Scene->FindChildByName(FName(Name))) : nullptr;
}
} // namespace

UPellUIAnimPanel* UDaxMenuInfoSettingPanelPulldown::FindAnimation(int32 Type) const
{
    (void)Type;
    return FindNamedPanel(UIScene, TEXT("pulldown"));
}

void UDaxMenuInfoSettingPanelPulldown::BindAnimations()
{
    UPellMenuScreenPanel::BindAnimations();
    PellWindow_PlaySound(PulldownOpenSound);
}

void UDaxMenuInfoSettingPanelPulldown::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    // With 5 items a controller cursor of 7 becomes 4. The empty list is handled apart because
    // std::clamp must not get an upper bound of -1. Without a controller the cursor stays as it
    // was.
    if (const UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl())
        Cursor = ItemCount > 0 ? std::clamp(Ctrl->PulldownCursor, 0, ItemCount - 1) : 0;
}

void UDaxMenuInfoSettingPanelPulldown::ResetList(int32 Mode)
{
    ItemCount = 0;
    // Bit 0 of Mode alone counts: 1 selects FirstSet, 0 or 2 SecondSet. The other flag bits are
    // kept.
    ListFlags = (ListFlags & ~1u) | (uint32(Mode) & 1u);
    LastItemCount = -1;
}

void UDaxMenuInfoSettingPanelPulldown::AddItem(const FPellCodes& Text)
{
    if (ItemCount >= MaxItems)
        return;
    TArray<FPellCodes>& Set = (ListFlags & 1u) ? FirstSet : SecondSet;
    // The set grows but is not cut here, so after a reset old texts are overwritten in place.
    if (Set.size() <= size_t(ItemCount))
        Set.resize(size_t(ItemCount) + 1);
    Set[size_t(ItemCount)] = Text;
    ++ItemCount;
}

void UDaxMenuInfoSettingPanelPulldown::AddItemString(const FString& Text)
{
    if (ItemCount >= MaxItems)
        return;
    AddItem(PellMessage_FromString(Text.Str()));
}

const FPellCodes* UDaxMenuInfoSettingPanelPulldown::GetItem(int32 I) const
{
    const TArray<FPellCodes>& Set = (ListFlags & 1u) ? FirstSet : SecondSet;
    // A set may still hold texts of a longer former list, so ItemCount is the real limit. The
    // pointer may dangle once AddItem grows the set.
    return I >= 0 && I < ItemCount && size_t(I) < Set.size() ? &Set[size_t(I)] : nullptr;
}

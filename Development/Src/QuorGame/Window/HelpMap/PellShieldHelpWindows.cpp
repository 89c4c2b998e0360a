#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellShieldHelpWindow1)
IMPLEMENT_CLASS(UPellShieldHelpWindow2)
IMPLEMENT_CLASS(UPellShieldHelpWindow3)

UPellShieldHelp* PellShieldHelp_GetController()
{
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetShieldHelp() : nullptr;
}

// ---- Page 1: description, owner, key guide ----

UPellShieldHelpWindow1::UPellShieldHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield1);
    PageWidgets = {93, 92, 55};
}

void UPellShieldHelpWindow1::SetItem(int32 Item, int32 SubValue)
{
    // The description and restriction texts are the page's fill.
    (void)Item;
    (void)SubValue;
}

void UPellShieldHelpWindow1::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UPellShieldHelp* Controller = PellShieldHelp_GetController();
    if (!Controller || !ReadsKeys())
        return;
    if (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_MODEL_VIEW))
    {
        PellWindow_PlaySound(PELLHELP_SE_MODEL_VIEW);
        PellHelp_SwitchModelView(*Controller);
    }
}

// ---- Page 2: type, size, evasion values with arrows, impress ----

UPellShieldHelpWindow2::UPellShieldHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield2);
    PageWidgets = {86, 85, 82, 81, 54, 80, 78, 76, 52, 57, 56};
}

void UPellShieldHelpWindow2::SetItem(int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
}

void UPellShieldHelpWindow2::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
    ComparedSlot = 0; // a shield has the sub slot only
}

// ---- Page 3: the sub slot and the equip verdict ----

UPellShieldHelpWindow3::UPellShieldHelpWindow3()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield3);
    PageWidgets = {424};
}

void UPellShieldHelpWindow3::SetItem(int32 Item, int32 SubValue)
{
    ShownItem = Item;
    ShownSubValue = SubValue;
}

void UPellShieldHelpWindow3::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
    ComparedSlot = 0; // a shield has the sub slot only
}

#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellWeaponHelpWindow1)
IMPLEMENT_CLASS(UPellWeaponHelpWindow2)
IMPLEMENT_CLASS(UPellWeaponHelpWindow3)

UPellWeaponHelp* PellWeaponHelp_GetController()
{
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetWeaponHelp() : nullptr;
}

// ---- Page 1: description, restriction, key guide ----

UPellWeaponHelpWindow1::UPellWeaponHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon1);
    PageWidgets = {93, 92, 55};
}

void UPellWeaponHelpWindow1::SetItem(int32 Item, int32 SubValue)
{
    // The description and restriction texts are the page's fill.
    (void)Item;
    (void)SubValue;
}

void UPellWeaponHelpWindow1::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UPellWeaponHelp* Controller = PellWeaponHelp_GetController();
    if (!Controller || !ReadsKeys())
        return;
    const uint32 Display = GetDisplayFlags();
    if (!(Display & PELLHELP_DISPLAY_MODEL_VIEW) && (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_SLOT_PREV) ||
                                                     PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_SLOT_NEXT)))
    {
        if (Display & PELLHELP_DISPLAY_DETAIL)
            PellWindow_PlaySound(PELLHELP_SE_SLOT);
        Controller->ToggleComparedSlot();
        return;
    }
    if (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_MODEL_VIEW))
    {
        PellWindow_PlaySound(PELLHELP_SE_MODEL_VIEW);
        PellHelp_SwitchModelView(*Controller);
    }
}

// ---- Page 2: type, size, attribute, values with arrows, impress ----

UPellWeaponHelpWindow2::UPellWeaponHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon2);
    PageWidgets = {86, 85, 82, 81, 54, 84, 83, 53, 80, 79, 78, 77, 76, 75, 152, 153, 52, 57, 56};
}

void UPellWeaponHelpWindow2::SetItem(int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
}

void UPellWeaponHelpWindow2::SetComparedSlot(int32 bFirst)
{
    ComparedSlot = bFirst;
}

// ---- Page 3: the compared slot and the equip verdict ----

UPellWeaponHelpWindow3::UPellWeaponHelpWindow3()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon3);
}

void UPellWeaponHelpWindow3::SetItem(int32 Item, int32 SubValue)
{
    ShownItem = Item;
    ShownSubValue = SubValue;
}

void UPellWeaponHelpWindow3::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
    const FPellHelpPages* Controller = PellWeaponHelp_GetController();
    ComparedSlot = Controller ? Controller->GetComparedSlot() : 0;
}

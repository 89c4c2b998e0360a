#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellAccessoryHelpWindow1)
IMPLEMENT_CLASS(UPellAccessoryHelpWindow2)
IMPLEMENT_CLASS(UPellAccessoryHelpWindow3)

UPellAccessoryHelp* PellAccessoryHelp_GetController()
{
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetAccessoryHelp() : nullptr;
}

// ---- Page 1: description, restriction ----

UPellAccessoryHelpWindow1::UPellAccessoryHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Accessory1);
    PageWidgets = {93, 92, 55};
}

void UPellAccessoryHelpWindow1::SetItem(int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
}

void UPellAccessoryHelpWindow1::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    if (!Controller || !ReadsKeys())
        return;
    if (!PellWindow_IsVKeyRpt(PlayerInput, PELLHELP_KEY_SLOT_PREV) &&
        !PellWindow_IsVKeyRpt(PlayerInput, PELLHELP_KEY_SLOT_NEXT))
        return;
    if (GetDisplayFlags() & PELLHELP_DISPLAY_DETAIL)
        PellWindow_PlaySound(PELLHELP_SE_SLOT);
    Controller->ToggleComparedSlot();
}

// ---- Page 2: type, effect values with arrows, effect ----

UPellAccessoryHelpWindow2::UPellAccessoryHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Accessory2);
    PageWidgets = {86, 85, 54, 78, 212, 77, 213, 69, 214, 76, 215, 75, 216, 70, 217, 152, 153, 67, 68, 52, 57, 56};
}

void UPellAccessoryHelpWindow2::SetItem(int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
}

void UPellAccessoryHelpWindow2::SetComparedSlot(int32 bFirst)
{
    ComparedSlot = bFirst;
}

// ---- Page 3: the worn accessory of the compared slot ----

UPellAccessoryHelpWindow3::UPellAccessoryHelpWindow3()
{
    Look = PellHelp_PageLook(EPellHelpPage::Accessory3);
}

void UPellAccessoryHelpWindow3::SetItem(int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
}

void UPellAccessoryHelpWindow3::SetComparedSlot(int32 bFirst)
{
    ComparedSlot = bFirst;
}

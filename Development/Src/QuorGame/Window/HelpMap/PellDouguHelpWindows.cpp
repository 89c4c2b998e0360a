#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellDouguHelpWindow1)
IMPLEMENT_CLASS(UPellDouguHelpWindow2)

UPellDouguHelp* PellDouguHelp_GetController()
{
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetDouguHelp() : nullptr;
}

// ---- Page 1: the description ----

UPellDouguHelpWindow1::UPellDouguHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Dougu1);
    PageWidgets = {7, 6, 5};
}

void UPellDouguHelpWindow1::OpenWithItem(int32 Kind, int32 Item, int32 SubValue)
{
    BeginOpen();
    SetItem(Kind, Item, SubValue);
    BindPageLayers();
}

void UPellDouguHelpWindow1::SetItem(int32 Kind, int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
    ShownKind = Kind;
    UsePageScene(Kind == PELLHELP_KIND_COMPONENT ? PELLHELP_SCENE_COMPONENT : PELLHELP_SCENE_ITEM);
}

// ---- Page 2: the component's users and their skills ----

UPellDouguHelpWindow2::UPellDouguHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Dougu2);
    PageWidgets = {18};
}

void UPellDouguHelpWindow2::InitPage()
{
}

void UPellDouguHelpWindow2::Show()
{
    UPellHelpPageWindow::Show();
}

void UPellDouguHelpWindow2::Hide()
{
    UPellHelpPageWindow::Hide();
}

void UPellDouguHelpWindow2::OpenWithItem(int32 Kind, int32 Item, int32 SubValue)
{
    BeginOpen();
    SetItem(Kind, Item, SubValue);
}

void UPellDouguHelpWindow2::SetItem(int32 Kind, int32 Item, int32 SubValue)
{
    (void)Item;
    (void)SubValue;
    ShownKind = Kind;
}

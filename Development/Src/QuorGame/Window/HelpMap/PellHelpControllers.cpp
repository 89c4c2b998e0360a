/*
 * Drives the page windows of the weapon, shield, accessory and item help. A controller keeps
 * window ids, not pointers, and looks a page up in the window manager at each use, so a missing
 * page is simply skipped. CreatePageWindows has to come before the first SetItem, which opens the
 * pages, hides those not wanted and sets PELLHELP_OPEN; later SetItem calls show and refill them.
 * The detail and model-view flags are read from the help menu, while the compared slot is a bit in
 * the controller's own flags.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UPellWeaponHelp)
IMPLEMENT_CLASS(UPellShieldHelp)
IMPLEMENT_CLASS(UPellAccessoryHelp)
IMPLEMENT_CLASS(UPellDouguHelp)

// ---- What every controller shares ----

UPellHelpPageWindow* FPellHelpPages::FindPage(int32 N) const
{
    // Pages count from 1 and the id array from 0; -1 marks a page that was not created. A number
    // above PageCount gives null, which lets shared code ask for page 4 of a controller that has
    // fewer.
    if (N < 1 || N > PageCount || PageIds[size_t(N - 1)] == -1)
        return nullptr;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows ? Windows->FindWindow<UPellHelpPageWindow>(PageIds[size_t(N - 1)]) : nullptr;
}

void FPellHelpPages::MakePages(const std::array<UClass*, PELLHELP_MAX_PAGES>& Classes)
{
    // Runs once; a second call would overwrite the ids of windows that still exist.
    if (HasFlag(PELLHELP_PAGES_MADE))
        return;
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Stops at PageCount, so the null classes that pad the shorter lists are not used.
    for (int32 N = 0; N < PageCount; ++N)
        PageIds[size_t(N)] = Windows ? Windows->CreateWindow(Classes[size_t(N)]) : -1;
    SetFlag(PELLHELP_PAGES_MADE, true);
}

void FPellHelpPages::RemovePages()
{
    for (int32 N = 0; N < PageCount; ++N)
    {
        int32& Id = PageIds[size_t(N)];
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        if (Id != -1 && Windows)
            Windows->DestroyWindow(Id);
    }
}

void FPellHelpPages::HideAll()
{
    // Leaves PELLHELP_OPEN set, so the next SetItem shows and refills the pages without opening
    // them again.
    if (!HasFlag(PELLHELP_OPEN))
        return;
    for (int32 N = 1; N <= PageCount; ++N)
        HidePage(N);
}

void FPellHelpPages::ShowPage(int32 N) const
{
    if (UPellHelpPageWindow* Page = FindPage(N))
        Page->Show();
}

void FPellHelpPages::HidePage(int32 N) const
{
    if (UPellHelpPageWindow* Page = FindPage(N))
        Page->Hide();
}

// Without a help menu the result is 0, which reads as neither detail nor model view.
uint32 PellHelp_GetDisplayFlags()
{
    const UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetDisplayFlags() : 0;
}

namespace
{
// Read from the menu at every call, so a changed flag counts from the next show or update on.
bool Detail()
{
    return (PellHelp_GetDisplayFlags() & PELLHELP_DISPLAY_DETAIL) != 0;
}
bool ModelView()
{
    return (PellHelp_GetDisplayFlags() & PELLHELP_DISPLAY_MODEL_VIEW) != 0;
}

void OpenPage(const FPellHelpPages& Pages, int32 N, int32 Item, int32 SubValue)
{
    if (UPellHelpPageWindow* Page = Pages.FindPage(N))
        Page->OpenWithItem(Item, SubValue);
}

// Page N refilled; with bCompare also told the slot bit 2 names.
void RefillPage(const FPellHelpPages& Pages, int32 N, int32 Item, int32 SubValue, bool bCompare)
{
    // The slot is taken from the controller at each refill, so a page that missed a toggle catches
    // up here.
    if (UPellHelpPageWindow* Page = Pages.FindPage(N))
    {
        Page->SetItem(Item, SubValue);
        if (bCompare)
            Page->SetComparedSlot(Pages.GetComparedSlot());
    }
}

// A page that was not found counts as not loading.
template <class T> bool PageModelsLoading(const T* Page)
{
    return Page && Page->AreBothModelsLoading();
}
} // namespace

// ---- Weapon and shield: four pages, the model view in place of 2 and 3 ----

namespace
{
// Holds nothing but a reference to the controller, so the methods below can build one for a single
// call.
struct FFourPageHelp
{
    FPellHelpPages& Pages;

    void SetItem(int32 Item, int32 SubValue)
    {
        // Already open: Show picks the pages by the current flags, then Update gives them the
        // item.
        if (Pages.HasFlag(PELLHELP_OPEN))
        {
            Show();
            Update(Item, SubValue);
            return;
        }
        // All four are opened, even those hidden right after, so that a later Show has an open
        // page to work with. Left visible are pages 1 and 2 without flags, 1 to 3 with detail, and
        // 1 and 4 in the model view.
        for (int32 N = 1; N <= 4; ++N)
            OpenPage(Pages, N, Item, SubValue);
        if (!Detail())
            HidePage(3);
        if (ModelView())
        {
            HidePage(2);
            HidePage(3);
        }
        else
            HidePage(4);
        Pages.SetFlag(PELLHELP_OPEN, true);
    }
    void Show()
    {
        ShowPage(1);
        // Only shows the pages of the current view; hiding those of the other view on a switch is
        // the job of PellHelp_SwitchModelView.
        if (ModelView())
        {
            ShowPage(4);
            return;
        }
        ShowPage(2);
        if (Detail())
            ShowPage(3);
        else
            HidePage(3);
    }
    void Update(int32 Item, int32 SubValue)
    {
        RefillPage(Pages, 1, Item, SubValue, false);
        // Refilled even while the model view hides it, because switching back shows page 2 without
        // filling it.
        RefillPage(Pages, 2, Item, SubValue, true);
        // Without detail page 3 keeps its earlier item until an update made with the flag set.
        if (Detail())
            RefillPage(Pages, 3, Item, SubValue, true);
        // Refilled in either view, since the switch to the model view starts the load but passes
        // no item.
        RefillPage(Pages, 4, Item, SubValue, false);
    }
    void ShowPage(int32 N)
    {
        if (UPellHelpPageWindow* Page = Pages.FindPage(N))
            Page->Show();
    }
    void HidePage(int32 N)
    {
        if (UPellHelpPageWindow* Page = Pages.FindPage(N))
            Page->Hide();
    }
};

// Bit 2 flipped and pages 2 and 3 told; only with the detail flag set.
void ToggleSlot(FPellHelpPages& Pages)
{
    if (!Detail())
        return;
    // Flipped before the loop, so GetComparedSlot already gives the new slot; a second toggle
    // restores the old one.
    Pages.Flags ^= PELLHELP_FIRST_SLOT;
    for (int32 N : {2, 3})
        if (UPellHelpPageWindow* Page = Pages.FindPage(N))
            Page->SetComparedSlot(Pages.GetComparedSlot());
}
} // namespace

void FPellFourPageHelp::SetItem(int32 Item, int32 SubValue)
{
    FFourPageHelp{*this}.SetItem(Item, SubValue);
}

void FPellFourPageHelp::ShowPages()
{
    FFourPageHelp{*this}.Show();
}

void FPellFourPageHelp::UpdatePages(int32 Item, int32 SubValue)
{
    FFourPageHelp{*this}.Update(Item, SubValue);
}

UPellWeaponHelp::UPellWeaponHelp()
{
    // The class's template object is not a working controller and stays unregistered. The other
    // controllers make the same test.
    if (!IsTemplate())
        Register();
}

void UPellWeaponHelp::CreatePageWindows()
{
    // The position in the list is the page number: the first class becomes page 1.
    MakePages({UPellWeaponHelpWindow1::StaticClass(), UPellWeaponHelpWindow2::StaticClass(),
               UPellWeaponHelpWindow3::StaticClass(), UPellWeaponHelpWindow4::StaticClass()});
}

void UPellWeaponHelp::ToggleComparedSlot()
{
    ToggleSlot(*this);
}

bool UPellWeaponHelp::IsModelLoading() const
{
    return PageModelsLoading(GetPageWindow4());
}

UPellWeaponHelpWindow1* UPellWeaponHelp::GetPageWindow1() const
{
    // The cast gives null both for a missing page and for a window of another class; the other
    // typed getters work the same way.
    return Cast<UPellWeaponHelpWindow1>(FindPage(1));
}
UPellWeaponHelpWindow2* UPellWeaponHelp::GetPageWindow2() const
{
    return Cast<UPellWeaponHelpWindow2>(FindPage(2));
}
UPellWeaponHelpWindow3* UPellWeaponHelp::GetPageWindow3() const
{
    return Cast<UPellWeaponHelpWindow3>(FindPage(3));
}
UPellWeaponHelpWindow4* UPellWeaponHelp::GetPageWindow4() const
{
    return Cast<UPellWeaponHelpWindow4>(FindPage(4));
}

UPellShieldHelp::UPellShieldHelp()
{
    if (!IsTemplate())
        Register();
}

void UPellShieldHelp::CreatePageWindows()
{
    MakePages({UPellShieldHelpWindow1::StaticClass(), UPellShieldHelpWindow2::StaticClass(),
               UPellShieldHelpWindow3::StaticClass(), UPellShieldHelpWindow4::StaticClass()});
}

bool UPellShieldHelp::IsModelLoading() const
{
    return PageModelsLoading(GetPageWindow4());
}

UPellShieldHelpWindow1* UPellShieldHelp::GetPageWindow1() const
{
    return Cast<UPellShieldHelpWindow1>(FindPage(1));
}
UPellShieldHelpWindow2* UPellShieldHelp::GetPageWindow2() const
{
    return Cast<UPellShieldHelpWindow2>(FindPage(2));
}
UPellShieldHelpWindow3* UPellShieldHelp::GetPageWindow3() const
{
    return Cast<UPellShieldHelpWindow3>(FindPage(3));
}
UPellShieldHelpWindow4* UPellShieldHelp::GetPageWindow4() const
{
    return Cast<UPellShieldHelpWindow4>(FindPage(4));
}

// ---- Accessory: three pages, no model view ----

UPellAccessoryHelp::UPellAccessoryHelp() : FPellHelpPages(3)
{
    if (!IsTemplate())
        Register();
}

void UPellAccessoryHelp::CreatePageWindows()
{
    // The array has a fixed size, so null fills the fourth place; MakePages stops at this
    // controller's 3 pages.
    MakePages({UPellAccessoryHelpWindow1::StaticClass(), UPellAccessoryHelpWindow2::StaticClass(),
               UPellAccessoryHelpWindow3::StaticClass(), nullptr});
}

void UPellAccessoryHelp::SetItem(int32 Item, int32 SubValue)
{
    // The same two paths as the four-page help: show and refill when open, otherwise open all the
    // pages and then hide page 3 unless detail is on.
    if (HasFlag(PELLHELP_OPEN))
    {
        ShowPages();
        UpdatePages(Item, SubValue);
        return;
    }
    for (int32 N = 1; N <= 3; ++N)
        OpenPage(*this, N, Item, SubValue);
    if (!Detail())
        HidePage(3);
    SetFlag(PELLHELP_OPEN, true);
}

void UPellAccessoryHelp::ShowPages()
{
    ShowPage(1);
    ShowPage(2);
    // Both branches are needed: the detail flag may have changed since the page was last shown or
    // hidden.
    if (Detail())
        ShowPage(3);
    else
        HidePage(3);
}

void UPellAccessoryHelp::UpdatePages(int32 Item, int32 SubValue)
{
    RefillPage(*this, 1, Item, SubValue, false);
    RefillPage(*this, 2, Item, SubValue, true);
    // Skipped without detail, when page 3 is hidden and keeps its earlier item.
    if (Detail())
        RefillPage(*this, 3, Item, SubValue, true);
}

void UPellAccessoryHelp::ToggleComparedSlot()
{
    ToggleSlot(*this);
}

UPellAccessoryHelpWindow1* UPellAccessoryHelp::GetPageWindow1() const
{
    return Cast<UPellAccessoryHelpWindow1>(FindPage(1));
}
UPellAccessoryHelpWindow2* UPellAccessoryHelp::GetPageWindow2() const
{
    return Cast<UPellAccessoryHelpWindow2>(FindPage(2));
}
UPellAccessoryHelpWindow3* UPellAccessoryHelp::GetPageWindow3() const
{
    return Cast<UPellAccessoryHelpWindow3>(FindPage(3));
}

// ---- Items: page 2 only for a component ----

UPellDouguHelp::UPellDouguHelp() : FPellHelpPages(2)
{
    if (!IsTemplate())
        Register();
}

void UPellDouguHelp::CreatePageWindows()
{
    MakePages({UPellDouguHelpWindow1::StaticClass(), UPellDouguHelpWindow2::StaticClass(), nullptr, nullptr});
}

void UPellDouguHelp::SetItem(int32 Kind, int32 Item, int32 SubValue)
{
    // Stored first because ShowPages decides about page 2 from it.
    ItemKind = Kind;
    if (HasFlag(PELLHELP_OPEN))
    {
        ShowPages();
        UpdatePages(Kind, Item, SubValue);
        return;
    }
    // Uses the overload with the kind; the two-argument one would repeat the kind the page was
    // last given.
    if (UPellDouguHelpWindow1* Page = GetPageWindow1())
        Page->OpenWithItem(Kind, Item, SubValue);
    // Opened for other kinds too and then hidden, so that a component chosen later only needs a
    // show and a refill.
    if (UPellDouguHelpWindow2* Page = GetPageWindow2())
    {
        Page->OpenWithItem(Kind, Item, SubValue);
        if (Kind != PELLHELP_KIND_COMPONENT)
            Page->Hide();
    }
    SetFlag(PELLHELP_OPEN, true);
}

void UPellDouguHelp::ShowPages()
{
    ShowPage(1);
    // Does not hide page 2 for other kinds; UpdatePages does that, so the two belong together when
    // the item changes.
    if (ItemKind == PELLHELP_KIND_COMPONENT)
        ShowPage(2);
}

void UPellDouguHelp::UpdatePages(int32 Kind, int32 Item, int32 SubValue)
{
    if (UPellDouguHelpWindow1* Page = GetPageWindow1())
        Page->SetItem(Kind, Item, SubValue);
    if (UPellDouguHelpWindow2* Page = GetPageWindow2())
    {
        // For other kinds page 2 is hidden without a refill and keeps the last component's data,
        // including the member being viewed.
        if (Kind == PELLHELP_KIND_COMPONENT)
            Page->SetItem(Kind, Item, SubValue);
        else
            Page->Hide();
    }
}

UPellDouguHelpWindow1* UPellDouguHelp::GetPageWindow1() const
{
    return Cast<UPellDouguHelpWindow1>(FindPage(1));
}
UPellDouguHelpWindow2* UPellDouguHelp::GetPageWindow2() const
{
    return Cast<UPellDouguHelpWindow2>(FindPage(2));
}

void PellHelp_SwitchModelView(const FPellHelpPages& Pages)
{
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    if (!Help)
        return;
    // The flag is flipped first and the result is the new state: true means the model view has
    // just been turned on.
    if (Help->ToggleModelView())
    {
        // Pages are only shown or hidden here, not filled; they rely on the item from the last
        // open or update.
        for (int32 N : {2, 3})
            if (UPellHelpPageWindow* Page = Pages.FindPage(N))
                Page->Hide();
        if (UPellHelpPageWindow* Page = Pages.FindPage(4))
        {
            Page->Show();
            Page->StartModelLoad();
        }
        return;
    }
    if (UPellHelpPageWindow* Page = Pages.FindPage(2))
        Page->Show();
    // Page 3 returns only with the detail flag, as in the controllers' own show methods.
    if (UPellHelpPageWindow* Page = Pages.FindPage(3); Page && Help->HasDisplayFlag(PELLHELP_DISPLAY_DETAIL))
        Page->Show();
    if (UPellHelpPageWindow* Page = Pages.FindPage(4))
        Page->Hide();
}

/*
 * Routes a help target to one of four controllers by its kind, has the other three hide their
 * pages, and holds the flags that decide how the pages look and take input. Initialize has to run
 * first: it makes the controllers all or none, so most calls first test IsUsable, which looks at
 * the weapon controller alone as proof of the four. SetHelpTarget stores kind, target and
 * sub-value, and the show, hide and display-flag calls work from those stored values. Shutdown
 * clears the controller pointers, which turns the guarded calls into no-ops again.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"

IMPLEMENT_CLASS(UPellHelpMenu)

FPellHelpMenuLinks& PellHelpMenu_GetLinks()
{
    // One instance for the whole program, built on the first call. A ConstructController hook must
    // be set before Initialize runs, because MakeController reads it there.
    static FPellHelpMenuLinks Links;
    return Links;
}

namespace
{
// One controller made and rooted; a failed construction is reported by
// member and class.
template <class T> T* MakeController(const TCHAR* Member)
{
    UClass* Class = T::StaticClass();
    const FPellHelpMenuLinks& Links = PellHelpMenu_GetLinks();
    UObject* Made = Links.ConstructController ? Links.ConstructController(Class)
                                              : StaticConstructObject(Class, GetTransientPackage());
    // The construction yields a plain UObject, so the cast catches both a null answer and an
    // object of another class. The latter is destroyed below, since nothing else would keep it.
    T* Controller = dynamic_cast<T*>(Made);
    if (!Controller)
    {
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (U%s)"), Member, *Class->GetName());
        if (Made)
            Made->ConditionalDestroy();
        return nullptr;
    }
    // Rooted, the controller is not garbage collected until DestroyController takes it off the
    // root set.
    Controller->AddToRoot();
    return Controller;
}

// Takes the pointer by reference and clears it, so a null or already destroyed controller is
// simply skipped. The failure path of Initialize relies on this, as some of its four pointers may
// be null.
template <class T> void DestroyController(T*& Controller)
{
    if (!Controller)
        return;
    Controller->RemoveFromRoot();
    Controller->ConditionalDestroy();
    Controller = nullptr;
}
} // namespace

UPellHelpMenu::UPellHelpMenu() : FTickableObject(false)
{
    // The class template object stays out of the tickable list; only real instances register.
    if (!IsTemplate())
        Register();
}

void UPellHelpMenu::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the controllers to the garbage collector as well; before Initialize and after
    // Shutdown the pointers are null and skipped.
    UObject::AddReferencedObjects(Out);
    for (UObject* Controller : {static_cast<UObject*>(m_WeaponHelp), static_cast<UObject*>(m_ShieldHelp),
                                static_cast<UObject*>(m_AccessoryHelp), static_cast<UObject*>(m_DouguHelp)})
        if (Controller)
            Out.push_back(Controller);
}

void UPellHelpMenu::Initialize()
{
    HelpTarget = -1;
    SubValue = -1;
    DisplayFlags |= PELLHELP_DISPLAY_DETAIL;
    InputFlags |= PELLHELP_INPUT_KEYS;
    HelpKind = PELLHELP_KIND_NONE;
    m_WeaponHelp = MakeController<UPellWeaponHelp>(TEXT("m_WeaponHelp"));
    m_ShieldHelp = MakeController<UPellShieldHelp>(TEXT("m_ShieldHelp"));
    m_AccessoryHelp = MakeController<UPellAccessoryHelp>(TEXT("m_AccessoryHelp"));
    m_DouguHelp = MakeController<UPellDouguHelp>(TEXT("m_DouguHelp"));
    // Tested only after all four attempts, so the log names each controller that failed and not
    // just the first.
    if (!m_WeaponHelp || !m_ShieldHelp || !m_AccessoryHelp || !m_DouguHelp)
    {
        // Every operation expects all four: none is kept.
        bFailed = true;
        DestroyController(m_WeaponHelp);
        DestroyController(m_ShieldHelp);
        DestroyController(m_AccessoryHelp);
        DestroyController(m_DouguHelp);
        return;
    }
    // Page windows are made only once all four controllers exist, so the failure path above has no
    // pages to remove.
    m_WeaponHelp->CreatePageWindows();
    m_ShieldHelp->CreatePageWindows();
    m_AccessoryHelp->CreatePageWindows();
    m_DouguHelp->CreatePageWindows();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        for (int32 Light = 0; Light < PELLMENU_LIGHTS; ++Light)
            Menus->SetMenuLightEnabled(Light, true);
}

void UPellHelpMenu::SetHelpTarget(int32 Kind, int32 Target, int32 InSubValue, int32 bForce)
{
    if (!IsUsable())
        return;
    // Narrowed to a byte before the comparison, as HelpKind is stored: -1 becomes 255, which is
    // PELLHELP_KIND_NONE.
    const uint8 NewKind = uint8(Kind);
    // The shown test lets the same target through again when no first page is active, so a closed
    // help can be reopened.
    if (Target == HelpTarget && NewKind == HelpKind && InSubValue == SubValue && IsAnyHelpShown() && !bForce)
        return;
    HelpTarget = Target;
    HelpKind = NewKind;
    SubValue = InSubValue;
    // The controller that gets the target is served before the later ones hide.
    if (HelpKind == PELLHELP_KIND_WEAPON)
        m_WeaponHelp->SetItem(Target, InSubValue);
    else
        m_WeaponHelp->HidePages();
    // The tests are separate, not an else chain, because each controller must either take the
    // target or hide. Kind 2 hides weapon, fills shield, then hides accessory and item help; kind
    // 255 hides all four.
    if (HelpKind == PELLHELP_KIND_SHIELD)
        m_ShieldHelp->SetItem(Target, InSubValue);
    else
        m_ShieldHelp->HidePages();
    if (HelpKind == PELLHELP_KIND_ACCESSORY)
        m_AccessoryHelp->SetItem(Target, InSubValue);
    else
        m_AccessoryHelp->HidePages();
    // Four kinds share this controller, so it is the only one that is also given the kind.
    if (PellHelp_IsItemKind(HelpKind))
        m_DouguHelp->SetItem(HelpKind, Target, InSubValue);
    else
        m_DouguHelp->HidePages();
}

void UPellHelpMenu::ShowCurrentHelp()
{
    // Works from the stored kind and leaves the other controllers alone; with PELLHELP_KIND_NONE
    // no branch matches.
    if (!IsUsable())
        return;
    if (HelpKind == PELLHELP_KIND_WEAPON)
        m_WeaponHelp->ShowPages();
    else if (HelpKind == PELLHELP_KIND_SHIELD)
        m_ShieldHelp->ShowPages();
    else if (HelpKind == PELLHELP_KIND_ACCESSORY)
        m_AccessoryHelp->ShowPages();
    else if (PellHelp_IsItemKind(HelpKind))
        m_DouguHelp->ShowPages();
}

void UPellHelpMenu::HideCurrentHelp()
{
    // The stored kind and target are kept, so ShowCurrentHelp can later address the same
    // controller.
    if (!IsUsable())
        return;
    if (HelpKind == PELLHELP_KIND_WEAPON)
        m_WeaponHelp->HidePages();
    else if (HelpKind == PELLHELP_KIND_SHIELD)
        m_ShieldHelp->HidePages();
    else if (HelpKind == PELLHELP_KIND_ACCESSORY)
        m_AccessoryHelp->HidePages();
    else if (PellHelp_IsItemKind(HelpKind))
        m_DouguHelp->HidePages();
}

bool UPellHelpMenu::IsAnyHelpShown() const
{
    if (!IsUsable())
        return false;
    // The first page stands for its whole help. The casts give the list one element type, the page
    // base that each controller has beside UObject.
    for (const FPellHelpPages* Pages : {static_cast<const FPellHelpPages*>(m_WeaponHelp),
                                        static_cast<const FPellHelpPages*>(m_ShieldHelp),
                                        static_cast<const FPellHelpPages*>(m_AccessoryHelp),
                                        static_cast<const FPellHelpPages*>(m_DouguHelp)})
        if (const UPellWindow* First = Pages->FindPage(1); First && First->IsActive())
            return true;
    return false;
}

void UPellHelpMenu::SetDisplayFlag(int32 bOn)
{
    if (!IsUsable())
        return;
    // Only bit 0 changes: switching off turns 0x3 into 0x2, so the model view stays on.
    DisplayFlags = bOn ? (DisplayFlags | PELLHELP_DISPLAY_DETAIL) : (DisplayFlags & ~PELLHELP_DISPLAY_DETAIL);
    // The flag must be set first because the controllers read it while refilling. Forcing is
    // needed since the target is unchanged and a shown help would otherwise return early.
    SetHelpTarget(HelpKind, HelpTarget, SubValue, 1);
}

void UPellHelpMenu::SetModelViewFlag(int32 bOn)
{
    if (!IsUsable())
        return;
    DisplayFlags =
        bOn ? (DisplayFlags | PELLHELP_DISPLAY_MODEL_VIEW) : (DisplayFlags & ~PELLHELP_DISPLAY_MODEL_VIEW);
}

bool UPellHelpMenu::ToggleModelView()
{
    // Flips bit 1 and keeps the detail bit: 0x1 becomes 0x3 and answers true, the next call gives
    // 0x1 and false.
    DisplayFlags ^= PELLHELP_DISPLAY_MODEL_VIEW;
    return HasDisplayFlag(PELLHELP_DISPLAY_MODEL_VIEW);
}

void UPellHelpMenu::SetMenuFlag(int32 bOn)
{
    if (!IsUsable())
        return;
    InputFlags = bOn ? (InputFlags | PELLHELP_INPUT_KEYS) : (InputFlags & ~PELLHELP_INPUT_KEYS);
}

bool UPellHelpMenu::IsWeaponOrShieldHelpBusy() const
{
    if (!IsUsable())
        return false;
    return m_WeaponHelp->IsModelLoading() || m_ShieldHelp->IsModelLoading();
}

void UPellHelpMenu::Shutdown()
{
    if (!IsUsable())
        return;
    // Pages go before their controllers, because the window ids needed to find them are kept in
    // the controllers.
    m_WeaponHelp->DestroyPageWindows();
    m_ShieldHelp->DestroyPageWindows();
    m_AccessoryHelp->DestroyPageWindows();
    m_DouguHelp->DestroyPageWindows();
    // Clearing this pointer makes IsUsable false, so a second Shutdown does nothing.
    DestroyController(m_WeaponHelp);
    DestroyController(m_ShieldHelp);
    DestroyController(m_AccessoryHelp);
    DestroyController(m_DouguHelp);
}

// The help menu: the one entry point through which the shop, customise,
// party and reward screens show help for what their cursor rests on. It
// hands kind, target and sub-value to the controller of that kind, hides the
// others, and keeps the display and input flags the controllers and pages
// read. The menu manager owns it (CreateHelpMenu, GetHelpMenu,
// ReleaseHelpMenu).
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

#include <functional>

class UClass;
class UPellWeaponHelp;
class UPellShieldHelp;
class UPellAccessoryHelp;
class UPellDouguHelp;

// Help kinds.
inline constexpr uint8 PELLHELP_KIND_WEAPON = 1;
inline constexpr uint8 PELLHELP_KIND_SHIELD = 2;
inline constexpr uint8 PELLHELP_KIND_ACCESSORY = 3;
inline constexpr uint8 PELLHELP_KIND_COMPONENT = 4; // an item consumed by skills: two pages
inline constexpr uint8 PELLHELP_KIND_NONE = 255;

// Display flag bits.
inline constexpr uint32 PELLHELP_DISPLAY_DETAIL = 0x1;     // third pages and the compared-slot keys
inline constexpr uint32 PELLHELP_DISPLAY_MODEL_VIEW = 0x2; // fourth pages in place of the second and third
// Input flag bit: the first pages take their keys and draw their key guide.
inline constexpr uint32 PELLHELP_INPUT_KEYS = 0x1;

// Item help kinds: 4, 5, 6 and 8.
inline bool PellHelp_IsItemKind(int32 Kind)
{
    return Kind == 4 || Kind == 5 || Kind == 6 || Kind == 8;
}

// How the help menu makes its controllers; empty: StaticConstructObject in
// the transient package. A null answer is a failed construction.
struct FPellHelpMenuLinks
{
    std::function<UObject*(UClass* Class)> ConstructController;
};
FPellHelpMenuLinks& PellHelpMenu_GetLinks();

class UPellHelpMenu;

// What the menu manager calls: it makes the help menu by class name (this
// library sits above it).
class IPellHelpMenuLife
{
public:
    virtual ~IPellHelpMenuLife() = default;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual UPellHelpMenu* AsHelpMenu() = 0;
};

class UPellHelpMenu : public UObject, public FTickableObject, public IPellHelpMenuLife
{
    DECLARE_CLASS(UPellHelpMenu, UObject, CLASS_Transient, QuorGame)

public:
    UPellHelpMenu();
    void Tick(float) override {}
    bool IsTickable() const override { return false; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once, right after construction: flags, the four controllers (made,
    // rooted, their pages created), the three menu lights on. A controller
    // that cannot be made is reported by member and class; the menu is then
    // failed and every later operation does nothing.
    void Initialize() override;
    // Shows the help of one kind for a target and hides the others; an
    // unchanged target while a first page is active does nothing unless forced.
    virtual void SetHelpTarget(int32 Kind, int32 Target, int32 SubValue, int32 bForce);
    virtual void ShowCurrentHelp();
    virtual void HideCurrentHelp();
    // The first page of any controller is active.
    virtual bool IsAnyHelpShown() const;
    // Display bit 0, then the current help applied again (forced).
    virtual void SetDisplayFlag(int32 bOn);
    // Display bit 1 only: it takes effect at the next fill, show or key.
    virtual void SetModelViewFlag(int32 bOn);
    // Input bit 0.
    virtual void SetMenuFlag(int32 bOn);
    virtual bool IsWeaponOrShieldHelpBusy() const;
    // The pages and controllers destroyed; nothing once failed or done.
    void Shutdown() override;
    UPellHelpMenu* AsHelpMenu() override { return this; }

    UPellWeaponHelp* GetWeaponHelp() const { return m_WeaponHelp; }
    UPellShieldHelp* GetShieldHelp() const { return m_ShieldHelp; }
    UPellAccessoryHelp* GetAccessoryHelp() const { return m_AccessoryHelp; }
    UPellDouguHelp* GetDouguHelp() const { return m_DouguHelp; }

    int32 GetHelpTarget() const { return HelpTarget; }
    uint8 GetHelpKind() const { return HelpKind; }
    int32 GetSubValue() const { return SubValue; }
    uint32 GetDisplayFlags() const { return DisplayFlags; }
    uint32 GetInputFlags() const { return InputFlags; }
    bool HasDisplayFlag(uint32 Bit) const { return (DisplayFlags & Bit) != 0; }
    bool IsInputOn() const { return (InputFlags & PELLHELP_INPUT_KEYS) != 0; }
    // A controller could not be made.
    bool IsFailed() const { return bFailed; }
    // Flips display bit 1 (the first pages' model-view key); answers the new state.
    bool ToggleModelView();

    // Fields, in their order.
    int32 HelpTarget = -1;
    uint8 HelpKind = PELLHELP_KIND_NONE;
    int32 SubValue = -1;
    uint32 DisplayFlags = PELLHELP_DISPLAY_DETAIL;
    UPellWeaponHelp* m_WeaponHelp = nullptr;
    UPellShieldHelp* m_ShieldHelp = nullptr;
    UPellAccessoryHelp* m_AccessoryHelp = nullptr;
    UPellDouguHelp* m_DouguHelp = nullptr;
    uint32 InputFlags = PELLHELP_INPUT_KEYS;

private:
    bool IsUsable() const { return !bFailed && m_WeaponHelp != nullptr; }
    bool bFailed = false;
};

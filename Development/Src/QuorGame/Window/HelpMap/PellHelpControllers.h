// The four help controllers: weapon, shield, accessory and item help. Each
// owns a fixed set of page windows that stand on screen together; the help
// menu hands them the target, and they open, refill, show and hide their
// pages in a fixed order. Their work is done in calls only: registered as
// tickable objects, they never tick.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Tickable.h"

#include <array>

class UClass;
class UPellHelpPageWindow;
class UPellWeaponHelpWindow1;
class UPellWeaponHelpWindow2;
class UPellWeaponHelpWindow3;
class UPellWeaponHelpWindow4;
class UPellShieldHelpWindow1;
class UPellShieldHelpWindow2;
class UPellShieldHelpWindow3;
class UPellShieldHelpWindow4;
class UPellAccessoryHelpWindow1;
class UPellAccessoryHelpWindow2;
class UPellAccessoryHelpWindow3;
class UPellDouguHelpWindow1;
class UPellDouguHelpWindow2;

// Controller flag bits.
inline constexpr uint32 PELLHELP_OPEN = 0x01;          // the pages were opened with an item
inline constexpr uint32 PELLHELP_PAGES_MADE = 0x02;    // CreatePageWindows ran
inline constexpr uint32 PELLHELP_FIRST_SLOT = 0x04;    // compared slot: set first, clear second
// Bits 3 to 7 belong to the page windows of each help.
inline constexpr uint32 PELLHELP_PAGE_BIT3 = 0x08;
inline constexpr uint32 PELLHELP_PAGE_BIT4 = 0x10;
inline constexpr uint32 PELLHELP_PAGE_BIT5 = 0x20;
inline constexpr uint32 PELLHELP_PAGE_BIT6 = 0x40;
inline constexpr uint32 PELLHELP_PAGE_BIT7 = 0x80;

inline constexpr int32 PELLHELP_MAX_PAGES = 4;

// What every controller keeps: its flags and the window ids of its pages
// (-1: none), and the page lookup, creation, hiding and removal they share.
// Registered as a tickable object, a controller never ticks.
class FPellHelpPages : public FTickableObject
{
public:
    void Tick(float) override {}
    bool IsTickable() const override { return false; }

    // Every page hidden, only once the pages were opened.
    virtual void HidePages() { HideAll(); }
    // Every kept page destroyed while the window manager exists.
    virtual void DestroyPageWindows() { RemovePages(); }

    uint32 Flags = 0;
    std::array<int32, PELLHELP_MAX_PAGES> PageIds{-1, -1, -1, -1};

    bool HasFlag(uint32 Bit) const { return (Flags & Bit) != 0; }
    void SetFlag(uint32 Bit, bool bOn) { Flags = bOn ? (Flags | Bit) : (Flags & ~Bit); }
    // Bit 2 as the pages take it: 1 the first slot, 0 the second.
    int32 GetComparedSlot() const { return HasFlag(PELLHELP_FIRST_SLOT) ? 1 : 0; }

    // Page N (1-based) from the window manager, null when none.
    UPellHelpPageWindow* FindPage(int32 N) const;
    int32 GetPageCount() const { return PageCount; }

protected:
    explicit FPellHelpPages(int32 InPageCount) : FTickableObject(false), PageCount(InPageCount) {}
    // Once: one window of each class, in page order; sets bit 1.
    void MakePages(const std::array<UClass*, PELLHELP_MAX_PAGES>& Classes);
    void RemovePages();
    void HideAll();
    void ShowPage(int32 N) const;
    void HidePage(int32 N) const;

private:
    int32 PageCount;
};

// The help menu's display flags, as the controllers read them (0 without a
// help menu).
uint32 PellHelp_GetDisplayFlags();
// The model-view key of the weapon and shield first pages: display bit 1
// flipped; on, pages 2 and 3 hidden and page 4 shown with its model load;
// off, page 2 shown, page 3 by the detail flag, page 4 hidden.
void PellHelp_SwitchModelView(const FPellHelpPages& Pages);

// The weapon and shield helps: four pages, the model view (page 4) in place
// of pages 2 and 3; they differ only in their page classes and in the
// compared-slot switch, which the shield help lacks.
class FPellFourPageHelp : public FPellHelpPages
{
public:
    virtual void SetItem(int32 Item, int32 SubValue);
    virtual void ShowPages();
    virtual void UpdatePages(int32 Item, int32 SubValue);

protected:
    FPellFourPageHelp() : FPellHelpPages(4) {}
};

class UPellWeaponHelp : public UObject, public FPellFourPageHelp
{
    DECLARE_CLASS(UPellWeaponHelp, UObject, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelp();

    virtual void CreatePageWindows();
    virtual void ToggleComparedSlot();
    // Both model preloads of page 4 pending.
    virtual bool IsModelLoading() const;

    UPellWeaponHelpWindow1* GetPageWindow1() const;
    UPellWeaponHelpWindow2* GetPageWindow2() const;
    UPellWeaponHelpWindow3* GetPageWindow3() const;
    UPellWeaponHelpWindow4* GetPageWindow4() const;
};

class UPellShieldHelp : public UObject, public FPellFourPageHelp
{
    DECLARE_CLASS(UPellShieldHelp, UObject, CLASS_Transient, QuorGame)

public:
    UPellShieldHelp();

    virtual void CreatePageWindows();
    virtual bool IsModelLoading() const;

    UPellShieldHelpWindow1* GetPageWindow1() const;
    UPellShieldHelpWindow2* GetPageWindow2() const;
    UPellShieldHelpWindow3* GetPageWindow3() const;
    UPellShieldHelpWindow4* GetPageWindow4() const;
};

class UPellAccessoryHelp : public UObject, public FPellHelpPages
{
    DECLARE_CLASS(UPellAccessoryHelp, UObject, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelp();

    virtual void CreatePageWindows();
    virtual void SetItem(int32 Item, int32 SubValue);
    virtual void ShowPages();
    virtual void UpdatePages(int32 Item, int32 SubValue);
    virtual void ToggleComparedSlot();

    UPellAccessoryHelpWindow1* GetPageWindow1() const;
    UPellAccessoryHelpWindow2* GetPageWindow2() const;
    UPellAccessoryHelpWindow3* GetPageWindow3() const;
};

class UPellDouguHelp : public UObject, public FPellHelpPages
{
    DECLARE_CLASS(UPellDouguHelp, UObject, CLASS_Transient, QuorGame)

public:
    UPellDouguHelp();

    virtual void CreatePageWindows();
    // Kind 4 (a component: two pages), 5, 6 or 8.
    virtual void SetItem(int32 Kind, int32 Item, int32 SubValue);
    virtual void ShowPages();
    virtual void UpdatePages(int32 Kind, int32 Item, int32 SubValue);

    UPellDouguHelpWindow1* GetPageWindow1() const;
    UPellDouguHelpWindow2* GetPageWindow2() const;

    // The kind of the last SetItem.
    int32 ItemKind = 0;
};

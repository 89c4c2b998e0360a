// The four page windows of the shield help: the description (1), the evasion values
// with their arrows (2), the equip check (3) and the model view (4).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageCommon.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UMaterialInstanceConstant;
class UParticleSystemComponent;
class UPellShieldHelp;

// The shield controller's bits that pages 2 and 3 write and read.
inline constexpr uint32 PELLSHIELDHELP_CAN_EQUIP = PELLHELP_PAGE_BIT3;   // the hero has it or may wear it
inline constexpr uint32 PELLSHIELDHELP_SUB_HELD = PELLHELP_PAGE_BIT4;    // the hero's sub slot holds an item
inline constexpr uint32 PELLSHIELDHELP_SUB_SHIELD = PELLHELP_PAGE_BIT5;  // and that item is a shield
inline constexpr uint32 PELLSHIELDHELP_SUB_BLOCKED = PELLHELP_PAGE_BIT6; // the sub slot takes no item now

// Page 3's equip states: the image widget of each.
inline constexpr int32 PELLSHIELDHELP_STATE_CARRIED = 88;
inline constexpr int32 PELLSHIELDHELP_STATE_CAN = 89;
inline constexpr int32 PELLSHIELDHELP_STATE_CANNOT = 90;

// One widget a page draws, in drawing order: a widget by its kind, a number
// widget with its value, or page 3's picture with the page's own material.
struct FPellShieldHelpStep
{
    enum EKind : uint8
    {
        Widget,
        Number,
        Picture,
    };
    int32 Id = 0;
    EKind Kind = Widget;
    bool bDimmed = false; // the window colour at a quarter of its alpha
    int32 Value = 0;      // a number's value

    bool operator==(const FPellShieldHelpStep&) const = default;
};

// The description, the breed or character that alone may wear the shield,
// the key guide and the model-view key.
class UPellShieldHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellShieldHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow1();
    void SetItem(int32 Item, int32 SubValue) override;
    // What DrawPage draws now.
    TArray<FPellShieldHelpStep> GetDrawSteps() const;

    FPellCodes m_Description;
    FPellCodes m_OwnerWord; // a breed word or a character name
    bool m_bOwner = false;  // m_OwnerWord names who alone may wear it

protected:
    void TickPage(float DeltaSeconds) override;
    void DrawPage(FCanvas* Canvas) override;
};

// Type, size, the two evasion values with arrows against the hero's sub
// slot, and the impress.
class UPellShieldHelpWindow2 : public UPellHelpPageWindow, public FPellHelpArrows
{
    DECLARE_CLASS(UPellShieldHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow2();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Every arrow switched off first, so that no arrow stays up while the
    // page is hidden; then the frame's draw.
    void Draw(FCanvas* Canvas) override;
    void SetItem(int32 Item, int32 SubValue) override;
    // The hero's sub slot (a shield has that slot only: the argument is not used).
    void SetComparedSlot(int32 bFirst) override;
    TArray<FPellShieldHelpStep> GetDrawSteps() const;
    // The arrow of value I (0 physical, 1 magic evasion): 1 up, -1 down, 0
    // none; none unless the data view with the detail flag is up and the
    // hero carries a shield in the sub slot and may wear this one.
    int32 GetArrow(int32 I) const;

    FPellCodes m_TypeName;
    FPellCodes m_SizeWord;
    FPellCodes m_ImpressName;
    int32 m_ImpressWordRow = -1;
    int32 m_PhyEva = 0;
    int32 m_MgcEva = 0;
    int32 m_HeroPhyEva = 0; // of the hero's sub slot
    int32 m_HeroMgcEva = 0;
    // The arrows: entry 0 physical, entry 1 magic evasion.

protected:
    void InitPage() override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;
};

// Whether the hero can wear the shield, and the values of what the hero
// carries in the sub slot now.
class UPellShieldHelpWindow3 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellShieldHelpWindow3, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow3();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // State 5 in place of 1 when the page is already open.
    void OpenWithItem(int32 Item, int32 SubValue) override;
    // Stores the item and evaluates the sub slot.
    void SetItem(int32 Item, int32 SubValue) override;
    // The evaluation of the hero's sub slot (the argument is not used).
    void SetComparedSlot(int32 bFirst) override;
    TArray<FPellShieldHelpStep> GetDrawSteps() const;
    // The picture's "saido": 1, or 0.25 when the hero may not wear it.
    float GetPictureSaido() const;

    int32 ShownItem = -1;
    int32 ShownSubValue = -1;
    int32 m_EquipState = PELLSHIELDHELP_STATE_CANNOT;
    // Of the sub slot's item: physical attack, physical defence, magic
    // attack, magic defence (a weapon); physical and magic evasion (a shield).
    int32 m_WeaponValues[4] = {0, 0, 0, 0};
    int32 m_ShieldValues[2] = {0, 0};
    UMaterialInstanceConstant* m_PictureMaterial = nullptr; // the page's copy of widget 220's

protected:
    void InitPage() override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;
};

// The model view: up to two menu models of the shield, both placed at the
// centre of anchor widget 280 by the first model's row while the page is
// active.
class UPellShieldHelpWindow4 : public UPellHelpPageWindow, public FPellHelpModelSlots
{
    DECLARE_CLASS(UPellShieldHelpWindow4, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellShieldHelpWindow4();
    // A new item removes both models and takes the item's model rows; in
    // model view, while active, the preloads start.
    void SetItem(int32 Item, int32 SubValue) override;
    // A preload for each slot with a row, no model and no preload pending.
    void StartModelLoad() override;
    // Both models at the anchor; nothing while not active.
    void PlaceModels();

protected:
    void TickPage(float DeltaSeconds) override;
    void ReleasePage() override;
};

UPellShieldHelp* PellShieldHelp_GetController();

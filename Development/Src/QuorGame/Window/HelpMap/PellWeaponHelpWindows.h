// The four page windows of the weapon help: the description (1), the values
// with their change arrows (2), the compared slot (3) and the model view (4).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageCommon.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UMaterialInstanceConstant;
class UParticleSystemComponent;
class UPellWeaponHelp;

// Restriction flag of page 1.
inline constexpr uint32 PELLWEAPONHELP_RESTRICTED = 0x1;

// The weapon controller's bits the weapon pages write and read.
inline constexpr uint32 PELLWEAPONHELP_EQUIPPABLE = 0x08;    // the shown weapon is in, or may go to, the compared slot
inline constexpr uint32 PELLWEAPONHELP_SLOT_HOLDS = 0x10;    // the compared slot holds an item (byte 34 clear)
inline constexpr uint32 PELLWEAPONHELP_SHIELD_IN_SUB = 0x20; // the sub slot is compared and holds a shield
inline constexpr uint32 PELLWEAPONHELP_SUB_BLOCKED = 0x40;   // the main character cannot take a sub-slot item
inline constexpr uint32 PELLWEAPONHELP_MAIN_ONLY = 0x80;     // fits the main slot but not the sub slot

// Values of a weapon as page 2 and page 3 show them.
struct FPellWeaponHelpValues
{
    int32 PhyAtk = 0;
    int32 PhyDef = 0;
    int32 MgcAtk = 0;
    int32 MgcDef = 0;
};

// Description, restriction and key guide; the model-view key and the
// compared-slot keys.
class UPellWeaponHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellWeaponHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow1();
    void FinishDestroy() override;
    void SetItem(int32 Item, int32 SubValue) override;

    // The key guide widget drawn now: 273 model view, 272 detail, 284
    // otherwise; -1 while the page takes no keys.
    int32 GetKeyGuideWidget() const;

    FPellCodes m_Description;
    FPellCodes m_Restriction;
    uint32 m_Flags = 0; // PELLWEAPONHELP_RESTRICTED

protected:
    void TickPage(float DeltaSeconds) override;
    void DrawPage(FCanvas* Canvas) override;
};

// Type, size, attribute, impress and the four battle values, with arrows
// against the compared slot.
class UPellWeaponHelpWindow2 : public UPellHelpPageWindow, public FPellHelpArrows
{
    DECLARE_CLASS(UPellWeaponHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow2();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;
    void SetItem(int32 Item, int32 SubValue) override;
    void SetComparedSlot(int32 bFirst) override;

    // Whether the arrows show now (model view off, no shield compared,
    // detail set, the weapon fits the compared slot).
    bool AreArrowsShown() const;
    // Value I's arrow: 1 up (the compared value is lower), -1 down, 0 none.
    int32 GetArrowDirection(int32 I) const;

    int32 ComparedSlot = -1; // the last slot asked for
    FPellCodes m_TypeText;
    FPellCodes m_SizeText;
    FPellCodes m_AttributeText;
    FPellCodes m_ImpressText;
    int32 m_AttributeRow = -1; // battle_specials_attribute
    int32 m_ImpressWordRow = -1; // word_battle_specials_impress
    FPellWeaponHelpValues m_Shown;
    FPellWeaponHelpValues m_Compared;
    bool m_bHasHero = false; // the compared slot is the main character's (else as an empty slot, no arrows)

protected:
    void InitPage() override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;
};

// The compared slot: which it is, the verdict on the shown weapon and what
// is equipped there.
class UPellWeaponHelpWindow3 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellWeaponHelpWindow3, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow3();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;
    void SetItem(int32 Item, int32 SubValue) override;
    // Reads the controller's bit 2 itself.
    void SetComparedSlot(int32 bFirst) override;

    int32 ShownItem = -1;
    int32 ShownSubValue = -1;
    int32 ComparedSlot = -1;
    // m_VFXIcons(0) at widget 314 (sub slot), m_VFXIcons(1) at 313 (main slot).
    TArray<UParticleSystemComponent*> m_VFXIcons;
    UMaterialInstanceConstant* m_PictureMaterial = nullptr;
    int32 m_VerdictWidget = 90; // 88 equipped there, 89 may go there, 90 may not; -1 no main character
    // What the compared slot holds: the four values, or a shield's two evasions.
    FPellWeaponHelpValues m_Compared;
    int32 m_ComparedPhyEva = 0;
    int32 m_ComparedMgcEva = 0;

protected:
    void InitPage() override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;
};

// The model view: up to two menu models of the weapon (A and B), made once
// their preloads are done and placed in screen space at the anchor widgets
// while the page is active.
class UPellWeaponHelpWindow4 : public UPellHelpPageWindow, public FPellHelpModelSlots
{
    DECLARE_CLASS(UPellWeaponHelpWindow4, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellWeaponHelpWindow4();
    // A new item removes both models and takes the item's model rows; in
    // model view, while active, the preloads start.
    void SetItem(int32 Item, int32 SubValue) override;
    // A preload for each slot with a row, no model and no preload pending.
    void StartModelLoad() override;
    // The menu model Model (a slot's model index) at its anchor: A at 280
    // alone, at 279 beside B; B at 277. Nothing for -1 or while not active.
    void PlaceModel(int32 Model);

protected:
    void TickPage(float DeltaSeconds) override;
    void ReleasePage() override;
};

UPellWeaponHelp* PellWeaponHelp_GetController();

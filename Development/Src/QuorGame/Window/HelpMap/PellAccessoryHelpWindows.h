// The three page windows of the accessory help: the description (1), the
// effect values with their change arrows (2) and the compared slot (3).
// Pages 2 and 3 compare with what the main character wears in the accessory
// slot the controller's bit 2 names (set: slot 1, clear: slot 2).
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageCommon.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageFrame.h"

class UMaterialInstanceConstant;
class UParticleSystemComponent;
class UPellAccessoryHelp;

// Controller bits the accessory pages write.
inline constexpr uint32 PELLACCHELP_EQUIPPABLE = PELLHELP_PAGE_BIT3;  // page 3: worn there already, or may be
inline constexpr uint32 PELLACCHELP_SLOT_FILLED = PELLHELP_PAGE_BIT4; // page 2: the compared slot holds one

inline constexpr int32 PELLACCHELP_VALUES = 6;

// The mark page 3 shows for the item against the compared slot.
inline constexpr int32 PELLACCHELP_MARK_WORN = 88;
inline constexpr int32 PELLACCHELP_MARK_CAN = 89;
inline constexpr int32 PELLACCHELP_MARK_CANNOT = 90;

// Page 1's flags.
inline constexpr uint32 PELLACCHELP1_RESTRICTED = 0x01; // a restriction name is present

// The description, and the one race or character that may equip the item.
// Keys 42 and 43 (pressed or repeating) switch the compared slot.
class UPellAccessoryHelpWindow1 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellAccessoryHelpWindow1, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelpWindow1();
    void SetItem(int32 Item, int32 SubValue) override;

    uint32 m_Flags = 0;
    FPellCodes m_Description;
    FPellCodes m_RestrictionName;

protected:
    void TickPage(float DeltaSeconds) override;
    void DrawPage(FCanvas* Canvas) override;
};

// The equipment type, six effect values with arrows against the compared
// slot, and the special effect.
class UPellAccessoryHelpWindow2 : public UPellHelpPageWindow, public FPellHelpArrows
{
    DECLARE_CLASS(UPellAccessoryHelpWindow2, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelpWindow2();
    void SetItem(int32 Item, int32 SubValue) override;
    // 1 accessory slot 1, 0 accessory slot 2.
    void SetComparedSlot(int32 bFirst) override;

    FPellCodes m_TypeName;
    FPellCodes m_EffectName;
    int32 m_Values[PELLACCHELP_VALUES] = {};
    int32 m_ComparedValues[PELLACCHELP_VALUES] = {};
    int32 m_EffectWordRow = -1;
    int32 ComparedSlot = -1; // the slot last asked for

protected:
    void InitPage() override;
    void FillForOpen(int32 Item, int32 SubValue) override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;
};

// What the main character wears in the compared slot, whether the item may go
// there (marks 88, 89, 90) and the worn accessory's six values.
class UPellAccessoryHelpWindow3 : public UPellHelpPageWindow
{
    DECLARE_CLASS(UPellAccessoryHelpWindow3, UPellHelpPageWindow, CLASS_Transient, QuorGame)

public:
    UPellAccessoryHelpWindow3();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The mark and the controller's equippable bit for the slot bit 2 names.
    void SetItem(int32 Item, int32 SubValue) override;
    // 1 accessory slot 1, 0 accessory slot 2: the worn values.
    void SetComparedSlot(int32 bFirst) override;
    // The page's own copy of image 220's material (Init takes it); nothing
    // when the image has no material instance.
    void CopyPictureMaterial();

    // Entry 0 marks accessory slot 2, entry 1 accessory slot 1.
    TArray<UParticleSystemComponent*> m_VFXIcons;
    UMaterialInstanceConstant* m_MaterialCopy = nullptr;
    int32 m_Mark = PELLACCHELP_MARK_CANNOT;
    int32 m_ComparedValues[PELLACCHELP_VALUES] = {};
    int32 ComparedSlot = -1; // the slot last asked for

protected:
    void InitPage() override;
    void FillForOpen(int32 Item, int32 SubValue) override;
    void DrawPage(FCanvas* Canvas) override;
    void ReleasePage() override;
};

UPellAccessoryHelp* PellAccessoryHelp_GetController();

/*
 * Builds the three weapon help pages: description with restriction and key guide, values with
 * comparison arrows, and the compared slot with its equip verdict. SetItem loads the weapon to
 * show and SetComparedSlot loads what the main character holds in one slot; drawing then works
 * from the stored results. Pages 2 and 3 exchange results through flags on the shared controller:
 * page 2 publishes whether the slot holds an item, which page 3 draws from, and page 3 publishes
 * the shield and equippable flags that gate page 2's arrows. On page 3 SetItem must come before
 * SetComparedSlot, because the verdict is worked out there from the stored item.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellWeaponHelpWindows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellWeaponHelpWindow1)
IMPLEMENT_CLASS(UPellWeaponHelpWindow2)
IMPLEMENT_CLASS(UPellWeaponHelpWindow3)

namespace
{
// equipment_data
constexpr int32 EQ_MESSAGE_AT = 2;     // u16: msg_equipment row
constexpr int32 EQ_NO_SLOT_FLAG_AT = 34; // byte: set, the item does not count as held in a slot
constexpr int32 EQ_CATEGORY_AT = 36;   // u16: equipment_category_size row
constexpr int32 EQ_ATTRIBUTE_AT = 38;  // s16: battle_specials_attribute row
constexpr int32 EQ_IMPRESS_AT = 40;    // s16: battle_specials_impress row
// Ends where the last field read here ends: the s16 at 40 takes bytes 40 and 41, so 42. The other
// row sizes follow the same pattern, so reading a later field means raising the size too.
constexpr int32 EQ_BYTES = 42;
// equipment_category_size
constexpr int32 CAT_WORD_AT = 0; // s16: word_equipment_category row
constexpr int32 CAT_TYPE_AT = 4; // s16: equipment_type row
// Bytes 14 to 17, in the order of SIZE_LABELS.
constexpr int32 CAT_SIZE_AT = 14; // four size flags
constexpr int32 CAT_CHARA_AT = 30; // s16: the only unit_battle_pc row, -1 anyone
constexpr int32 CAT_BYTES = 32;
// equipment_type
constexpr int32 TYPE_WORD_AT = 0; // s16: word_equipment_type row
constexpr int32 TYPE_SHIELD_AT = 4;
// t_unit_equipment_weapon: the values held now
constexpr int32 REC_KEY_AT = 0;
constexpr int32 REC_LEVEL_AT = 8;
// These values are read as single unsigned bytes, and magic attack comes before physical defence
// here, unlike the order the pages use.
constexpr int32 REC_PHY_ATK_AT = 12, REC_MGC_ATK_AT = 18, REC_PHY_DEF_AT = 24, REC_MGC_DEF_AT = 30;
constexpr int32 REC_PHY_EVA_AT = 36, REC_MGC_EVA_AT = 42;
constexpr int32 REC_BYTES = 43;
// t_unit_param: the rows of its main and sub slot records
constexpr int32 UNIT_MAIN_AT = 162, UNIT_SUB_AT = 164;
constexpr int32 UNIT_BYTES = 166;

// The breed flags tested for the restriction, in the order tested: byte of
// the category-size row and the word_unit_breed label.
struct FPellBreedFlag
{
    int32 At;
    const TCHAR* Label;
};
// The order is a priority: the first flag set wins. A row with both byte 25 and byte 28 set is
// shown as "dravins".
constexpr FPellBreedFlag BREED_FLAGS[] = {
    {26, TEXT("orlens")}, {25, TEXT("dravins")}, {28, TEXT("tharrans")}, {27, TEXT("gholms")}};
constexpr const TCHAR* SIZE_LABELS[] = {TEXT("Small"), TEXT("Midsize"), TEXT("Large"), TEXT("Huge")};

// Widgets of page 1.
constexpr int32 W1_TITLE = 93, W1_DESCRIPTION = 92, W1_EQONLY = 91, W1_RULE = 55;
constexpr int32 W1_KEY_MODEL = 273, W1_KEY_DETAIL = 272, W1_KEY_PLAIN = 284;
// Widgets of page 2: the values in the order physical attack, physical
// defence, magic attack, magic defence.
constexpr int32 W2_VALUE_NUMBERS[] = {66, 64, 62, 60};
// The number, caption and arrow arrays share one index with _Value, so they must be reordered
// together. Index 1, physical defence, is number 64, caption 77 and arrow place 151.
constexpr int32 W2_VALUE_CAPTIONS[] = {78, 77, 76, 75};
constexpr int32 W2_ARROW_PLACES[] = {150, 151, 154, 155};
constexpr int32 W2_ATTRIBUTE_CAPTION = 84, W2_ATTRIBUTE = 83, W2_IMPRESS_CAPTION = 57, W2_IMPRESS = 56;
constexpr int32 W2_TYPE = 85, W2_SIZE = 81;
// Widgets of page 3.
constexpr int32 W3_MARK_SUB = 314, W3_MARK_MAIN = 313, W3_LABEL_SUB = 269, W3_LABEL_MAIN = 270;
constexpr int32 W3_PLATE_MAIN = 378, W3_PLATE_SUB = 424, W3_PICTURE = 285;
constexpr int32 W3_NO_SUB_IMAGE = 428, W3_NO_SUB_LABEL = 427;
constexpr int32 W3_SHIELD_IMAGE = 286;
// Page 3 uses all four numbers for a weapon, but A and C alone for the two evasion values of a
// shield.
constexpr int32 W3_NUMBER_A = 132, W3_NUMBER_B = 131, W3_NUMBER_C = 130, W3_NUMBER_D = 129;
constexpr int32 W3_EMPTY = 271, W3_MAIN_ONLY = 290, W3_CANNOT = 145;
constexpr int32 W3_VERDICT_HAVE = 88, W3_VERDICT_CAN = 89, W3_VERDICT_CANNOT = 90;

constexpr const TCHAR* ARROW_PACKAGE = TEXT("MENU_9000_00_INTER");
constexpr float PARK_X = 0.0f, PARK_Y = -1500.0f;

// The number after each name matches the count of arguments passed at the calls: row and sub value
// for the four value functions, and unit, slot and item for the equip check.
FBattleFunctionRef GPhyAtk{"Weapon_GetPhyAtk", 2};
FBattleFunctionRef GPhyDef{"Weapon_GetPhyDef", 2};
FBattleFunctionRef GMgcAtk{"Weapon_GetMgcAtk", 2};
FBattleFunctionRef GMgcDef{"Weapon_GetMgcDef", 2};
FBattleFunctionRef GEquipCheck{"Script_EquipCheckBeforeGet", 3};
FBattleFunctionRef GCanNotAddSub{"Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot", 1};

// Copies the bytes instead of casting the pointer, so the field need not be aligned for an int32.
int32 _ReadInt(const uint8* Row, int32 At)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + At, sizeof(Value));
    return Value;
}

// The equipment_data row of an item key's low 16 bits.
const uint8* _EquipmentRow(int32 Item)
{
    // The mask drops the upper half of the key: 0x00030012 finds row 0x12. It also turns -1 into
    // 65535, so a key that may mean an empty slot has to be tested for -1 before it comes here.
    return PellSheet_FindRow(QuorPlanSheet::equipment_data, Item & 0xFFFF, EQ_BYTES);
}

// Passes null through, as _TypeRow does, so the lookups can be nested from an item key down to its
// type with one null test at the end.
const uint8* _CategoryRow(const uint8* Equipment)
{
    return Equipment ? PellSheet_FindRow(QuorPlanSheet::equipment_category_size,
                                         PellSheet_ReadUShort(Equipment, EQ_CATEGORY_AT), CAT_BYTES)
                     : nullptr;
}

const uint8* _TypeRow(const uint8* Category)
{
    // Asks for 5 bytes, so that the shield flag at byte 4 is inside the row.
    return Category ? PellSheet_FindRow(QuorPlanSheet::equipment_type, PellSheet_ReadShort(Category, CAT_TYPE_AT),
                                        TYPE_SHIELD_AT + 1)
                    : nullptr;
}

// The text of a labelled row; empty when the sheet lacks the label.
FPellCodes _LabelText(int32 Sheet, const TCHAR* Label)
{
    FPellCodes Text;
    PellWindow_FindSheetText(Sheet, Label, Text);
    return Text;
}

// The text of a character: its unit_battle_pc row, that row's unit_characters
// row, then that row's word_character row. False when a row is missing.
bool _CharacterName(int32 BattlePc, FPellCodes& Out)
{
    const uint8* Pc = PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, BattlePc, 2);
    const uint8* Chara =
        Pc ? PellSheet_FindRow(QuorPlanSheet::unit_characters, PellSheet_ReadShort(Pc, 0), 2) : nullptr;
    // A break anywhere in the chain becomes -1, and the row check below then decides the result.
    // Out is written only after that check, so on failure the caller keeps the text it had.
    const int32 Word = Chara ? PellSheet_ReadShort(Chara, 0) : -1;
    if (!PellSheet_FindRow(QuorPlanSheet::word_character, Word, 4))
        return false;
    Out = PellBattle_WordText(QuorPlanSheet::word_character, Word);
    return true;
}

// The main character's record of a weapon slot, null when there is no main
// character or no such record; its t_unit_param row in Unit.
const uint8* _HeroRecord(bool bMainSlot, int32& Unit)
{
    // Set before the lookups that can fail, so a null record has two readings: Unit below 0 means
    // no main character, while Unit of 0 or more means the character exists but the record was not
    // found.
    Unit = PellShop_FindHeroRow();
    const uint8* Param = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Unit, UNIT_BYTES);
    if (!Param)
        return nullptr;
    return PellSheet_FindRow(QuorPlanSheet::t_unit_equipment_weapon,
                             PellSheet_ReadShort(Param, bMainSlot ? UNIT_MAIN_AT : UNIT_SUB_AT), REC_BYTES);
}

FPellWeaponHelpValues _RecordValues(const uint8* Record)
{
    // A missing record gives four zeros, so the shown weapon is compared as against an empty slot.
    if (!Record)
        return {};
    return {Record[REC_PHY_ATK_AT], Record[REC_PHY_DEF_AT], Record[REC_MGC_ATK_AT], Record[REC_MGC_DEF_AT]};
}

// Index order is physical attack, physical defence, magic attack, magic defence. An index outside
// 0 to 3 gives 0.
int32 _Value(const FPellWeaponHelpValues& Values, int32 I)
{
    const int32 All[] = {Values.PhyAtk, Values.PhyDef, Values.MgcAtk, Values.MgcDef};
    return I >= 0 && I < 4 ? All[I] : 0;
}

// ---- Screen effects on the UI effect actor ----

// The first row of the label, -1 when none (or no sheets).
int32 _AttributeRowOf(const TCHAR* Label)
{
    return PlanData_GetSheetSet() ? PlanSheet_FindRowIndex_battle_specials_attribute(FName(Label), 0) : -1;
}
int32 _ImpressWordRowOf(const TCHAR* Label)
{
    return PlanData_GetSheetSet() ? PlanSheet_FindRowIndex_word_battle_specials_impress(FName(Label), 0) : -1;
}

// A rooted UI effect of Template attached to the UI effect actor, hidden;
// null (with a failure text naming Member) when it cannot be made.
UParticleSystemComponent* _CreateEffect(UParticleSystem* Template, const TCHAR* Member)
{
    UParticleSystemComponent* Effect = PellHelp_MakeEffect(Template, PELLHELP_EFFECT_FLAG);
    if (!Effect)
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (UVFXParticleSystemComponent)"), Member);
    return Effect;
}

// The effect at the centre of a widget of the page, tinted with the window's
// colour and given the widget's scale, then shown.
void _ShowAt(UParticleSystemComponent* Effect, UPellHelpPageWindow& Page, int32 Id)
{
    // Placed before it is shown, and shown only when the placement succeeds, so an effect does not
    // appear where it last stood.
    if (PellHelp_PlaceEffectAtWidget(Effect, Page.FindChildWidget(Id), Page.X, Page.Y, Page.Color))
        PellHelp_SetEffectShown(Effect, true);
}

// A bitmap-font number of the page with its caption after it, both at a
// quarter of the alpha when the value is 0.
void _DrawValue(UPellHelpPageWindow& Page, FCanvas* Canvas, int32 NumberId, int32 CaptionId, int32 Value)
{
    const FLinearColor Colour = PellHelp_Dimmed(Page.Color, Value == 0);
    PellHelp_DrawNumberWidget(Canvas, Page.FindChildWidget(NumberId), Page.X, Page.Y, Value, Colour);
    Page.DrawChildWidget(Canvas, CaptionId, &Colour);
}
} // namespace

UPellWeaponHelp* PellWeaponHelp_GetController()
{
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetWeaponHelp() : nullptr;
}

// ---- Page 1: description, restriction, key guide ----

UPellWeaponHelpWindow1::UPellWeaponHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon1);
}

void UPellWeaponHelpWindow1::FinishDestroy()
{
    m_Description.clear();
    m_Restriction.clear();
    UPellHelpPageWindow::FinishDestroy();
}

// Rebuilds the texts from nothing for the new item. The sub value plays no part on this page.
void UPellWeaponHelpWindow1::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    const uint8* Equipment = _EquipmentRow(Item);
    m_Description = Equipment ? PellBattle_WordText(QuorPlanSheet::msg_equipment,
                                                    PellSheet_ReadUShort(Equipment, EQ_MESSAGE_AT))
                              : FPellCodes();
    SetWidgetText(W1_DESCRIPTION, m_Description);

    // Cleared ahead of the early return, so an item without a category row does not keep the
    // restriction of the item shown before it.
    m_Flags &= ~PELLWEAPONHELP_RESTRICTED;
    m_Restriction.clear();
    const uint8* Category = _CategoryRow(Equipment);
    if (!Category)
        return;
    for (const FPellBreedFlag& Breed : BREED_FLAGS)
        if (Category[Breed.At] != 0)
        {
            // The flag is set only when the label has a text. The loop ends at the first breed
            // flag either way, so a later breed is not tried in its place.
            if (PellWindow_FindSheetText(QuorPlanSheet::word_unit_breed, Breed.Label, m_Restriction))
                m_Flags |= PELLWEAPONHELP_RESTRICTED;
            break;
        }
    // A character restriction replaces a breed one.
    const int32 Character = PellSheet_ReadShort(Category, CAT_CHARA_AT);
    // When the character's name cannot be found, m_Restriction and the flag stay as the breed test
    // left them.
    if (Character != -1 && _CharacterName(Character, m_Restriction))
        m_Flags |= PELLWEAPONHELP_RESTRICTED;
}

// Gives the widget id of the guide to draw, or -1 while input is off or the window is not fully
// open. Model view is tested first, so it wins when the detail flag is set as well.
int32 UPellWeaponHelpWindow1::GetKeyGuideWidget() const
{
    const UPellHelpMenu* Help = GetHelpMenu();
    if (!Help || !Help->IsInputOn() || GetState() != PELLWINDOW_OPEN)
        return -1;
    const uint32 Display = Help->GetDisplayFlags();
    if (Display & PELLHELP_DISPLAY_MODEL_VIEW)
        return W1_KEY_MODEL;
    return (Display & PELLHELP_DISPLAY_DETAIL) ? W1_KEY_DETAIL : W1_KEY_PLAIN;
}

void UPellWeaponHelpWindow1::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UPellWeaponHelp* Controller = PellWeaponHelp_GetController();
    if (!Controller || !ReadsKeys())
        return;
    const uint32 Display = GetDisplayFlags();
    // The slot keys do nothing in model view. Outside it they are handled first and return, so a
    // model view key pressed in the same tick is passed over.
    if (!(Display & PELLHELP_DISPLAY_MODEL_VIEW) && (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_SLOT_PREV) ||
                                                     PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_SLOT_NEXT)))
    {
        // The slot is toggled whether or not details are displayed; the detail flag decides just
        // the sound.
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

void UPellWeaponHelpWindow1::DrawPage(FCanvas* Canvas)
{
    DrawChildWidget(Canvas, W1_TITLE);
    DrawChildWidget(Canvas, W1_DESCRIPTION);
    if (m_Flags & PELLWEAPONHELP_RESTRICTED)
    {
        // The restriction goes in through the name slot the text inserts.
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("eqonly_name")); Slot >= 0)
                Menus->NameSlots[size_t(Slot)] = m_Restriction;
        // Done on each draw, after the name slot is filled, because the slot belongs to the menu
        // manager and not to this page.
        SetWidgetText(W1_EQONLY, _LabelText(QuorPlanSheet::word_menu_misc, TEXT("help_eqonly")));
        DrawChildWidget(Canvas, W1_EQONLY);
    }
    DrawChildWidget(Canvas, W1_RULE);
    if (const int32 Guide = GetKeyGuideWidget(); Guide >= 0)
        DrawChildWidget(Canvas, Guide);
}

// ---- Page 2: type, size, attribute, values with arrows, impress ----

UPellWeaponHelpWindow2::UPellWeaponHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon2);
}

void UPellWeaponHelpWindow2::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellHelpPageWindow::AddReferencedObjects(Out);
    AddArrowReferences(Out);
}

void UPellWeaponHelpWindow2::FinishDestroy()
{
    // The arrows are let go before the base class finishes the destruction.
    ReleaseArrows();
    for (FPellCodes* Text : {&m_TypeText, &m_SizeText, &m_AttributeText, &m_ImpressText})
        Text->clear();
    UPellHelpPageWindow::FinishDestroy();
}

void UPellWeaponHelpWindow2::InitPage()
{
    // Makes up to four effects for each direction, one per value, because an effect has a single
    // place on screen and all four values can point the same way at once.
    for (const auto& [Name, Arrows] :
         {std::pair{TEXT("ui_arrow_up_001"), &m_UpArrows}, std::pair{TEXT("ui_arrow_down_001"), &m_DownArrows}})
        for (int32 I = 0; I < 4; ++I)
        {
            FString Error;
            auto* System = LoadObject<UParticleSystem>(ARROW_PACKAGE, Name, &Error);
            if (!System)
            {
                GLog->Logf(NAME_Warning, TEXT("check failed: %s (UVFXParticleSystem)"), Name);
                // A system that fails to load adds nothing, so a list can hold fewer than four
                // arrows. DrawPage checks the index against the list size for this reason.
                continue;
            }
            if (UParticleSystemComponent* Arrow = _CreateEffect(System, TEXT("psc")))
                Arrows->push_back(Arrow);
        }
}

void UPellWeaponHelpWindow2::SetItem(int32 Item, int32 SubValue)
{
    // The battle functions below are given the row number without the upper half of the key.
    const int32 Row = Item & 0xFFFF;
    const uint8* Equipment = _EquipmentRow(Item);
    const uint8* Category = _CategoryRow(Equipment);

    // Type: the type's word, the divider, the category's word.
    m_TypeText.clear();
    // Both texts are emptied before the category test, so an item without a category row shows
    // neither type nor size.
    m_SizeText.clear();
    if (Category)
    {
        const uint8* Type = _TypeRow(Category);
        const FPellCodes TypeWord =
            Type ? PellBattle_WordText(QuorPlanSheet::word_equipment_type, PellSheet_ReadShort(Type, TYPE_WORD_AT))
                 : FPellCodes();
        const FPellCodes CategoryWord =
            PellBattle_WordText(QuorPlanSheet::word_equipment_category, PellSheet_ReadShort(Category, CAT_WORD_AT));
        // The inner call puts the divider after the type's word and the outer call adds the
        // category's word. With no type row the first part is empty and the result starts at the
        // divider.
        m_TypeText = PellMessage_AppendText(
            PellMessage_AppendText(TypeWord, _LabelText(QuorPlanSheet::word_menu_misc, TEXT("etc_type_divider"))),
            CategoryWord);
        // A row with no size flag has no size word.
        for (int32 Size = 0; Size < 4; ++Size)
            if (Category[CAT_SIZE_AT + Size] != 0)
            {
                // The first flag set decides the word: with bytes 14 and 15 clear and byte 16 set,
                // Size is 2 and the label is "Large".
                m_SizeText = _LabelText(QuorPlanSheet::word_equipment_size, SIZE_LABELS[Size]);
                break;
            }
    }

    // Kept as a row of battle_specials_attribute, not of its word sheet, because DrawPage compares
    // it with a row found in that same sheet.
    m_AttributeRow = Equipment ? PellSheet_ReadShort(Equipment, EQ_ATTRIBUTE_AT) : -1;
    const uint8* Attribute = PellSheet_FindRow(QuorPlanSheet::battle_specials_attribute, m_AttributeRow, 2);
    m_AttributeText = Attribute ? PellBattle_WordText(QuorPlanSheet::word_battle_specials_attribute,
                                                      PellSheet_ReadShort(Attribute, 0))
                                : FPellCodes();

    const uint8* Impress = Equipment ? PellSheet_FindRow(QuorPlanSheet::battle_specials_impress,
                                                         PellSheet_ReadShort(Equipment, EQ_IMPRESS_AT), 2)
                                     : nullptr;
    // Unlike the attribute, this keeps the row of the word sheet, since DrawPage looks up the
    // "none" label there. It is -1 when either lookup on the way fails.
    m_ImpressWordRow = Impress ? PellSheet_ReadShort(Impress, 0) : -1;
    m_ImpressText = PellBattle_WordText(QuorPlanSheet::word_battle_specials_impress, m_ImpressWordRow);

    SetWidgetText(W2_TYPE, m_TypeText);
    SetWidgetText(W2_SIZE, m_SizeText);
    SetWidgetText(W2_ATTRIBUTE, m_AttributeText);
    SetWidgetText(W2_IMPRESS, m_ImpressText);

    // The sub value goes in with the row, so the same weapon can give different numbers for
    // different sub values. Each call has 0 as its fallback.
    m_Shown.PhyAtk = PellHelp_CallOr(GPhyAtk, 0, Row, SubValue);
    m_Shown.PhyDef = PellHelp_CallOr(GPhyDef, 0, Row, SubValue);
    m_Shown.MgcAtk = PellHelp_CallOr(GMgcAtk, 0, Row, SubValue);
    m_Shown.MgcDef = PellHelp_CallOr(GMgcDef, 0, Row, SubValue);

    // Both sets restart together, so whichever arrows the new item brings up run from the
    // beginning.
    for (const TArray<UParticleSystemComponent*>* Arrows : {&m_UpArrows, &m_DownArrows})
        for (UParticleSystemComponent* Arrow : *Arrows)
            PellHelp_RestartEffect(Arrow);
}

// Reads what the main character holds in the chosen slot, nonzero for main and 0 for sub. It keeps
// the values for the arrows and tells page 3, through the controller, whether the slot counts as
// filled.
void UPellWeaponHelpWindow2::SetComparedSlot(int32 bFirst)
{
    ComparedSlot = bFirst;
    int32 Unit = -1;
    const uint8* Record = _HeroRecord(bFirst != 0, Unit);
    // Without a main character the comparison is as against an empty slot.
    m_bHasHero = Unit >= 0;
    m_Compared = _RecordValues(Record);
    bool bHolds = false;
    // A key of -1 marks an empty slot. It must be caught here, because _EquipmentRow would mask it
    // to row 65535.
    if (Record && _ReadInt(Record, REC_KEY_AT) != -1)
    {
        const uint8* Equipment = _EquipmentRow(_ReadInt(Record, REC_KEY_AT));
        // An item whose no-slot flag is set leaves bHolds false, so page 3 treats the slot as
        // empty although the record has a key.
        bHolds = Equipment && Equipment[EQ_NO_SLOT_FLAG_AT] == 0;
    }
    if (FPellHelpPages* Controller = GetController())
        Controller->SetFlag(PELLWEAPONHELP_SLOT_HOLDS, bHolds);
}

// Arrows need a main character, the detail display without model view, and a weapon that can be
// equipped. The equippable and shield flags come from page 3's SetComparedSlot, so they are as
// current as its last run.
bool UPellWeaponHelpWindow2::AreArrowsShown() const
{
    const FPellHelpPages* Controller = GetController();
    const uint32 Display = GetDisplayFlags();
    if (!Controller || !m_bHasHero || (Display & PELLHELP_DISPLAY_MODEL_VIEW) || !(Display & PELLHELP_DISPLAY_DETAIL))
        return false;
    // With the sub slot compared and a shield in it there are no arrows: page 3 shows evasion for
    // a shield, which has no counterpart among the four values here.
    if (!Controller->HasFlag(PELLHELP_FIRST_SLOT) && Controller->HasFlag(PELLWEAPONHELP_SHIELD_IN_SUB))
        return false;
    return Controller->HasFlag(PELLWEAPONHELP_EQUIPPABLE);
}

// Gives 1 for up, -1 for down and 0 for no arrow. A shown value of 30 against a held 25 gives 1,
// 25 against 30 gives -1, and equal values give 0.
int32 UPellWeaponHelpWindow2::GetArrowDirection(int32 I) const
{
    if (!AreArrowsShown())
        return 0;
    const int32 Shown = _Value(m_Shown, I), Compared = _Value(m_Compared, I);
    return Compared < Shown ? 1 : (Shown < Compared ? -1 : 0);
}

void UPellWeaponHelpWindow2::DrawPage(FCanvas* Canvas)
{
    // The effects stay visible between frames, so all are hidden first and the ones still needed
    // are shown again below. Without this an old arrow would remain after a value changed
    // direction or input went off.
    HideArrows();

    // A caption and its word, dimmed when the word's row is the plain one.
    auto DrawWord = [&](int32 Caption, int32 Word, int32 Row, int32 PlainRow)
    {
        // The test for 0 or more keeps two failed lookups from matching: with Row and PlainRow
        // both -1 the word is drawn at full strength.
        const FLinearColor Colour = PellHelp_Dimmed(Color, Row >= 0 && Row == PlainRow);
        DrawChildWidget(Canvas, Caption, &Colour);
        DrawChildWidget(Canvas, Word, &Colour);
    };
    // Ids 85 and 81 are the type and size texts filled in by SetItem.
    for (int32 Id : {86, 85, 82, 81, 54})
        DrawChildWidget(Canvas, Id);
    DrawWord(W2_ATTRIBUTE_CAPTION, W2_ATTRIBUTE, m_AttributeRow, _AttributeRowOf(TEXT("type_muzokusei")));
    for (int32 Id : {53, 80, 79})
        DrawChildWidget(Canvas, Id);
    for (int32 I = 0; I < 4; ++I)
        _DrawValue(*this, Canvas, W2_VALUE_NUMBERS[I], W2_VALUE_CAPTIONS[I], _Value(m_Shown, I));

    const UPellHelpMenu* Help = GetHelpMenu();
    if (Help && Help->IsInputOn())
        for (int32 I = 0; I < 4; ++I)
        {
            const int32 Direction = GetArrowDirection(I);
            // A direction of 0 also picks the down list here, but the test that follows stops it
            // from being used.
            const TArray<UParticleSystemComponent*>& Arrows = Direction > 0 ? m_UpArrows : m_DownArrows;
            if (Direction != 0 && I < int32(Arrows.size()))
                _ShowAt(Arrows[size_t(I)], *this, W2_ARROW_PLACES[I]);
        }

    for (int32 Id : {152, 153, 52})
        DrawChildWidget(Canvas, Id);
    DrawWord(W2_IMPRESS_CAPTION, W2_IMPRESS, m_ImpressWordRow, _ImpressWordRowOf(TEXT("none")));
}

void UPellWeaponHelpWindow2::ReleasePage()
{
    ReleaseArrows();
}

// ---- Page 3: the compared slot and the equip verdict ----

UPellWeaponHelpWindow3::UPellWeaponHelpWindow3()
{
    Look = PellHelp_PageLook(EPellHelpPage::Weapon3);
}

void UPellWeaponHelpWindow3::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellHelpPageWindow::AddReferencedObjects(Out);
    // An entry is null when its effect could not be made, so nulls are left out of the reference
    // list.
    for (UParticleSystemComponent* Mark : m_VFXIcons)
        if (Mark)
            Out.push_back(Mark);
    if (m_PictureMaterial)
        Out.push_back(m_PictureMaterial);
}

void UPellWeaponHelpWindow3::FinishDestroy()
{
    ReleasePage();
    UPellHelpPageWindow::FinishDestroy();
}

void UPellWeaponHelpWindow3::InitPage()
{
    m_VFXIcons.clear();
    // The order fixes the indexes DrawPage relies on: 0 is the sub slot's mark and 1 the main
    // slot's.
    const std::pair<int32, const TCHAR*> Marks[] = {{W3_MARK_SUB, TEXT("m_VFXIcons(0)")},
                                                    {W3_MARK_MAIN, TEXT("m_VFXIcons(1)")}};
    for (const auto& [Id, Member] : Marks)
    {
        auto* Widget = Cast<UPellUIVFX>(FindChildWidget(Id));
        UParticleSystemComponent* Mark = _CreateEffect(Widget ? Widget->m_Template : nullptr, Member);
        if (Mark)
        {
            // Parked above the screen and not displayed until DrawPage places it at its widget.
            SetComponentScreenPosition(*Mark, PARK_X, PARK_Y, 0.0f);
            Mark->SetDisp2(false, false);
        }
        // Added even when null, so that a failed sub mark does not move the main mark down to
        // index 0.
        m_VFXIcons.push_back(Mark);
    }
    // The page's own copy of the picture's material, so that its parameters
    // are the page's alone.
    auto* Picture = Cast<UUIImage>(FindChildWidget(W3_PICTURE));
    // Stays null when the widget is not an image, has no image component, or its surface is not a
    // material. The page's material is then created without a parent.
    auto* Parent = Picture && Picture->ImageComponent ? Cast<UMaterialInterface>(Picture->ImageComponent->GetSurface())
                                                      : nullptr;
    m_PictureMaterial = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
    if (m_PictureMaterial)
    {
        // Rooted so that garbage collection leaves it alone. ReleasePage has to undo this, or the
        // material would never be freed.
        m_PictureMaterial->AddToRoot();
        if (Parent)
            m_PictureMaterial->SetParent(Parent);
    }
}

void UPellWeaponHelpWindow3::SetItem(int32 Item, int32 SubValue)
{
    // Only stores the item. The verdict and the flags still describe the previous weapon until
    // SetComparedSlot runs.
    ShownItem = Item;
    ShownSubValue = SubValue;
}

// Works out everything page 3 draws for the slot and publishes the flags page 2 needs. The
// argument is ignored: the slot is taken from the controller's first-slot flag, which must
// therefore be up to date before the call.
void UPellWeaponHelpWindow3::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
    FPellHelpPages* Controller = GetController();
    if (!Controller)
        return;
    const bool bMain = Controller->HasFlag(PELLHELP_FIRST_SLOT);
    ComparedSlot = bMain ? 1 : 0;
    if (!(GetDisplayFlags() & PELLHELP_DISPLAY_MODEL_VIEW))
        Show();

    int32 Unit = -1;
    const uint8* Record = _HeroRecord(bMain, Unit);
    const int32 Key = Record ? _ReadInt(Record, REC_KEY_AT) : -1;
    bool bShield = false;
    // Looked up for the sub slot only, so with the main slot the shield flag is always cleared.
    if (!bMain && Key != -1)
        if (const uint8* Type = _TypeRow(_CategoryRow(_EquipmentRow(Key))))
            bShield = Type[TYPE_SHIELD_AT] != 0;
    Controller->SetFlag(PELLWEAPONHELP_SHIELD_IN_SUB, bShield);

    if (Unit < 0)
    {
        // No main character: as against an empty slot, without a verdict.
        m_VerdictWidget = -1;
        Controller->SetFlag(PELLWEAPONHELP_EQUIPPABLE, true);
    }
    else if (Record && Key == ShownItem && int8(Record[REC_LEVEL_AT]) == ShownSubValue)
    {
        // The shown weapon is the one already in this slot: the whole 32-bit key matches, not just
        // the row, and so does the level. The level byte is read as signed, so 0xFF equals a sub
        // value of -1.
        m_VerdictWidget = W3_VERDICT_HAVE;
        Controller->SetFlag(PELLWEAPONHELP_EQUIPPABLE, true);
    }
    else
    {
        // The slot is passed as 0 for main and 1 for sub. A negative result means the weapon
        // cannot be equipped: -1 selects widget 90, while 0 or more selects 89. The fallback of -1
        // counts as cannot.
        const int32 Check = PellHelp_CallOr(GEquipCheck, -1, Unit, bMain ? 0 : 1, ShownItem);
        m_VerdictWidget = Check < 0 ? W3_VERDICT_CANNOT : W3_VERDICT_CAN;
        Controller->SetFlag(PELLWEAPONHELP_EQUIPPABLE, Check >= 0);
    }

    // A weapon, or a missing record, fills the four values and zeroes the evasions. A shield in
    // the sub slot does the reverse, so numbers from the previous slot do not linger.
    if (bMain || !bShield || !Record)
    {
        m_Compared = _RecordValues(Record);
        m_ComparedPhyEva = m_ComparedMgcEva = 0;
    }
    else
    {
        m_Compared = {};
        m_ComparedPhyEva = Record[REC_PHY_EVA_AT];
        m_ComparedMgcEva = Record[REC_MGC_EVA_AT];
    }

    // Needs a main character and a result of exactly 1; the fallback of 0 leaves the sub slot
    // unblocked.
    Controller->SetFlag(PELLWEAPONHELP_SUB_BLOCKED,
                        Unit >= 0 && PellHelp_CallOr(GCanNotAddSub, 0, Unit) == 1);
    // True when the main slot accepts the weapon and the sub slot answers exactly -1: results of 0
    // and -1 set it, 0 and 0 do not. The fallbacks differ, -1 for main and 0 for sub, so a
    // fallback in either call leaves the flag clear.
    Controller->SetFlag(PELLWEAPONHELP_MAIN_ONLY,
                        Unit >= 0 && PellHelp_CallOr(GEquipCheck, -1, Unit, 0, ShownItem) >= 0 &&
                            PellHelp_CallOr(GEquipCheck, 0, Unit, 1, ShownItem) == -1);
}

void UPellWeaponHelpWindow3::DrawPage(FCanvas* Canvas)
{
    const FPellHelpPages* Controller = GetController();
    const UPellHelpMenu* Help = GetHelpMenu();
    if (!Controller || !Help)
        return;
    const bool bMain = Controller->HasFlag(PELLHELP_FIRST_SLOT);
    const bool bEquippable = Controller->HasFlag(PELLWEAPONHELP_EQUIPPABLE);
    // The list is empty before InitPage and may be after a release, so the size is checked before
    // indexing.
    UParticleSystemComponent* SubMark = m_VFXIcons.size() > 0 ? m_VFXIcons[0] : nullptr;
    UParticleSystemComponent* MainMark = m_VFXIcons.size() > 1 ? m_VFXIcons[1] : nullptr;

    // 1. Which slot.
    if (Help->IsInputOn() && Help->HasDisplayFlag(PELLHELP_DISPLAY_DETAIL) && GetState() == PELLWINDOW_OPEN)
    {
        if (bMain)
        {
            // The mark of the other slot is hidden explicitly, because it would otherwise stay on
            // screen from the frame before the toggle.
            PellHelp_SetEffectShown(SubMark, false);
            _ShowAt(MainMark, *this, W3_MARK_MAIN);
            DrawChildWidget(Canvas, W3_LABEL_MAIN);
        }
        else
        {
            _ShowAt(SubMark, *this, W3_MARK_SUB);
            PellHelp_SetEffectShown(MainMark, false);
            DrawChildWidget(Canvas, W3_LABEL_SUB);
        }
    }
    else
    {
        PellHelp_SetEffectShown(SubMark, false);
        PellHelp_SetEffectShown(MainMark, false);
    }

    // 2. Plate; 3. picture, grey when the weapon does not fit.
    DrawChildWidget(Canvas, bMain ? W3_PLATE_MAIN : W3_PLATE_SUB);
    auto* Picture = Cast<UUIImage>(FindChildWidget(W3_PICTURE));
    if (m_PictureMaterial)
    {
        // Set on each draw, since the page's colour and the equippable flag can change between
        // frames.
        m_PictureMaterial->SetVectorParameterValue(FName(TEXT("Color")), Color);
        m_PictureMaterial->SetScalarParameterValue(FName(TEXT("saido")),
                                                   bEquippable ? 1.0f : PELLHELP_DIMMED_ALPHA);
    }
    // The page's material is used only when the picture's own surface is a material. Otherwise the
    // widget draws itself, without the grey.
    if (Picture && Picture->ImageComponent && m_PictureMaterial &&
        Cast<UMaterialInterface>(Picture->ImageComponent->GetSurface()))
    {
        // Starts as the full 0 to 1 range, which GetDrawCoordinates may narrow to part of the
        // image.
        float U = 0, V = 0, UL = 1, VL = 1;
        Picture->ImageComponent->GetDrawCoordinates(U, V, UL, VL);
        const FVector2D At = PellWindow_ScenePosition(Picture);
        DrawCanvasTriangleScaled(Canvas, X + At.X, Y + At.Y, Picture->Size.X, Picture->Size.Y, U, V, UL, VL,
                                 m_PictureMaterial->GetRenderProxy());
    }
    else
        DrawChildWidget(Canvas, W3_PICTURE);

    // 4. The verdict.
    if (m_VerdictWidget >= 0)
        DrawChildWidget(Canvas, m_VerdictWidget);

    // 5, 6. What the slot holds, or why the weapon does not fit.
    if (!bEquippable)
    {
        // The reason takes the place of the slot's contents. The main-only notice can appear just
        // for the sub slot, because that flag requires the main slot to accept the weapon.
        DrawChildWidget(Canvas, Controller->HasFlag(PELLWEAPONHELP_MAIN_ONLY) ? W3_MAIN_ONLY : W3_CANNOT);
        return;
    }
    // Set by page 2's SetComparedSlot, not by this page.
    const bool bHolds = Controller->HasFlag(PELLWEAPONHELP_SLOT_HOLDS);
    // Tested before the held item, so a blocked sub slot shows its notice even when its record has
    // something in it.
    if (!bMain && Controller->HasFlag(PELLWEAPONHELP_SUB_BLOCKED))
    {
        DrawChildWidget(Canvas, W3_NO_SUB_IMAGE);
        DrawChildWidget(Canvas, W3_NO_SUB_LABEL);
    }
    else if (bHolds && !bMain && Controller->HasFlag(PELLWEAPONHELP_SHIELD_IN_SUB))
    {
        DrawChildWidget(Canvas, W3_SHIELD_IMAGE);
        // A shield shows physical and magic evasion in place of the four weapon values, reusing
        // numbers A and C with captions of its own.
        _DrawValue(*this, Canvas, W3_NUMBER_A, 287, m_ComparedPhyEva);
        _DrawValue(*this, Canvas, W3_NUMBER_C, 288, m_ComparedMgcEva);
    }
    else if (bHolds)
    {
        DrawChildWidget(Canvas, 138);
        DrawChildWidget(Canvas, 137);
        // A to D follow the value order of page 2, so the two pages can be read side by side.
        _DrawValue(*this, Canvas, W3_NUMBER_A, 136, m_Compared.PhyAtk);
        _DrawValue(*this, Canvas, W3_NUMBER_B, 135, m_Compared.PhyDef);
        _DrawValue(*this, Canvas, W3_NUMBER_C, 134, m_Compared.MgcAtk);
        _DrawValue(*this, Canvas, W3_NUMBER_D, 133, m_Compared.MgcDef);
        DrawChildWidget(Canvas, 156);
        DrawChildWidget(Canvas, 157);
    }
    else
        DrawChildWidget(Canvas, W3_EMPTY);
}

// Can run more than once, as FinishDestroy calls it too: the material is handled only while the
// pointer is set.
void UPellWeaponHelpWindow3::ReleasePage()
{
    PellHelp_ReleasePageEffects(m_VFXIcons);
    if (m_PictureMaterial)
    {
        // Taken off the root first, so that nothing keeps the material once it is marked for
        // destruction. Clearing the pointer then makes AddReferencedObjects skip it and DrawPage
        // fall back to the plain picture.
        m_PictureMaterial->RemoveFromRoot();
        m_PictureMaterial->MarkPendingKill();
        m_PictureMaterial = nullptr;
    }
}

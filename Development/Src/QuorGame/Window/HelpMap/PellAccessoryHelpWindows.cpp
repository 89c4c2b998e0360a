/*
 * Fills and draws three help pages for one accessory, comparing its effect values with what the
 * main character wears in one of two slots. SetItem and SetComparedSlot follow row numbers from
 * sheet to sheet and store texts and values, which DrawPage then shows without reading those rows
 * again. The pages share state through the controller's flag word: page 2 writes whether the
 * compared slot is filled, page 3 writes whether the item may be equipped, and both read the two
 * bits while drawing. Page 1 only asks the controller to switch the slot.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellAccessoryHelpWindows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

IMPLEMENT_CLASS(UPellAccessoryHelpWindow1)
IMPLEMENT_CLASS(UPellAccessoryHelpWindow2)
IMPLEMENT_CLASS(UPellAccessoryHelpWindow3)

UPellAccessoryHelp* PellAccessoryHelp_GetController()
{
    // Gives null when there is no help menu, so callers test the result before they use it.
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetAccessoryHelp() : nullptr;
}

namespace
{
using FEquipRow = FQuorPlanDataequipment_dataSt;
using FCategoryRow = FQuorPlanDataequipment_category_sizeSt;
using FTypeRow = FQuorPlanDataequipment_typeSt;
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;
using FBattlePcRow = FQuorPlanDataunit_battle_pcSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FUnitRow = FQuorPlanDatat_unit_paramSt;

// Where the pages read the rows.
static_assert(offsetof(FEquipRow, km_desc_row) == 2 && offsetof(FEquipRow, km_category_size_row) == 36 &&
              offsetof(FEquipRow, km_impress_row) == 40);
// The pages copy fields out of raw row bytes by offset, so a changed struct layout stops the build
// here instead of yielding wrong values at run time.
static_assert(offsetof(FCategoryRow, km_type_row) == 4 && offsetof(FCategoryRow, km_chara_only) == 30);
// The breed numbers don't follow byte order: breed2 sits at 25, ahead of breed0 at 26.
static_assert(offsetof(FCategoryRow, km_breed_only_breed2) == 25 &&
              offsetof(FCategoryRow, km_breed_only_breed0) == 26 &&
              offsetof(FCategoryRow, km_breed_only_breed1) == 27 &&
              offsetof(FCategoryRow, km_breed_only_breed3) == 28);
static_assert(offsetof(FTypeRow, km_word_type_row) == 0 && offsetof(FImpressRow, km_word_row) == 0 &&
              offsetof(FImpressRow, km_param) == 4);
static_assert(offsetof(FBattlePcRow, km_chara_id) == 0 && offsetof(FCharacterRow, km_name_id) == 0);
// Two neighbouring 32-bit item keys: 168 + 4 = 172. _WornKey picks between them.
static_assert(offsetof(FUnitRow, km_eq_accessory1) == 168 && offsetof(FUnitRow, km_eq_accessory2) == 172);

FBattleFunctionRef GEquipCheck{"Script_EquipCheckBeforeGet", 3};

// Where page 3 puts its slot icons on creation, far above the screen, until DrawPage places them
// at an anchor.
constexpr float PARK_X = 0.0f;
constexpr float PARK_Y = -1500.0f;
constexpr const TCHAR* ARROW_PACKAGE = TEXT("MENU_9000_00_INTER");
constexpr const TCHAR* ARROW_UP = TEXT("ui_arrow_up_001");
constexpr const TCHAR* ARROW_DOWN = TEXT("ui_arrow_down_001");

// Page 1.
constexpr int32 W1_TITLE = 93, W1_DESCRIPTION = 92, W1_RESTRICTION = 91, W1_RULE = 55;

// Page 2.
constexpr int32 W2_TYPE_CAPTION = 86, W2_TYPE = 85, W2_RULE = 54, W2_EFFECT_CAPTION = 57, W2_EFFECT = 56;
// These tables share one index with m_Values: value 0 uses captions 78 and 212, number widget 66
// and arrow anchor 150. Reordering one table alone would pair a number with another value's
// caption or arrow.
constexpr int32 W2_CAPTIONS[PELLACCHELP_VALUES][2] = {{78, 212}, {77, 213}, {69, 214},
                                                      {76, 215}, {75, 216}, {70, 217}};
constexpr int32 W2_NUMBERS[PELLACCHELP_VALUES] = {66, 64, 71, 62, 60, 72};
constexpr int32 W2_ANCHORS[PELLACCHELP_VALUES] = {150, 151, 73, 154, 155, 74};
constexpr int32 W2_IMAGES[] = {152, 153, 67, 68, 52};

// Page 3.
constexpr int32 W3_ANCHOR_SLOT2 = 314, W3_ANCHOR_SLOT1 = 313;
// Slot 1 and slot 2 each have their own caption, anchor and image. DrawPage picks one of each by
// the controller's first-slot bit.
constexpr int32 W3_CAPTION_SLOT2 = 269, W3_CAPTION_SLOT1 = 270;
constexpr int32 W3_IMAGE_SLOT1 = 417, W3_IMAGE_SLOT2 = 410;
constexpr int32 W3_PICTURE = 220;
constexpr int32 W3_NOTHING_WORN = 271, W3_CANNOT = 145;
// Indexed like page 2's tables, but for the worn accessory: value 0 goes to widget 149 with
// captions 165 and 218.
constexpr int32 W3_NUMBERS[PELLACCHELP_VALUES] = {149, 148, 147, 146, 126, 125};
constexpr int32 W3_CAPTIONS[PELLACCHELP_VALUES][2] = {{165, 218}, {164, 219}, {163, 221},
                                                      {162, 222}, {161, 223}, {160, 224}};
constexpr int32 W3_IMAGES[] = {118, 117, 116, 115};

// The race bytes in the order they are tested, with the breed each names.
struct FRaceByte
{
    // Byte position inside a category row; a nonzero byte there means the restriction applies.
    // Label is the row label looked up in word_unit_breed.
    size_t Offset;
    const TCHAR* Label;
};
// The order matters because the search stops at the first nonzero byte: with bytes 26 and 28 both
// set, "orlens" is the one used.
constexpr FRaceByte RACE_BYTES[] = {
    {offsetof(FCategoryRow, km_breed_only_breed0), TEXT("orlens")},   // byte 26
    {offsetof(FCategoryRow, km_breed_only_breed2), TEXT("dravins")},  // byte 25
    {offsetof(FCategoryRow, km_breed_only_breed3), TEXT("tharrans")}, // byte 28
    {offsetof(FCategoryRow, km_breed_only_breed1), TEXT("gholms")},   // byte 27
};

// A field of a row, when the sheet holds the row with the field's bytes.
template <class T> bool _Read(int32 Sheet, int32 Row, size_t Offset, T& Out)
{
    // Asks for enough bytes to cover the whole field: an int16 at offset 36 needs a row of at
    // least 38 bytes.
    const uint8* Data = PellSheet_FindRow(Sheet, Row, int32(Offset + sizeof(T)));
    if (!Data)
        return false;
    // Out is written only on success, so a caller's preset value survives a missing row. Several
    // callers ignore the result and depend on that. Copying bytes also avoids any alignment demand
    // on the row data.
    std::memcpy(&Out, Data + Offset, sizeof(T));
    return true;
}

// A 16-bit row field, -1 when the row is missing.
int32 _ReadShort(int32 Sheet, int32 Row, size_t Offset)
{
    // The field is signed, so a stored -1 and a missing row look the same to callers; both mean
    // "no row" for the next lookup.
    int16 Value = -1;
    return _Read(Sheet, Row, Offset, Value) ? int32(Value) : -1;
}

int32 _CategoryRow(int32 Item)
{
    // The low 16 bits of an item key are its equipment row: key 0x00030012 gives row 0x12, that is
    // 18. The upper bits play no part in the lookup.
    return _ReadShort(QuorPlanSheet::equipment_data, Item & 0xFFFF,
                      offsetof(FEquipRow, km_category_size_row));
}

// The six effect values of an equipment row's special effect; zeros for a
// missing row.
void _ReadEffectValues(int32 Item, int32 (&Values)[PELLACCHELP_VALUES])
{
    // A missing equipment row gives -1 here, which is passed on as the row number for the six
    // reads below.
    const int32 Impress =
        _ReadShort(QuorPlanSheet::equipment_data, Item & 0xFFFF, offsetof(FEquipRow, km_impress_row));
    for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
    {
        // Reset for each value, so a failed read stores 0 rather than the previous byte. The
        // fields are unsigned bytes, giving 0 to 255.
        uint8 Value = 0;
        _Read(QuorPlanSheet::battle_specials_impress, Impress, offsetof(FImpressRow, km_param) + size_t(I),
              Value);
        Values[I] = Value;
    }
}

// The item key the main character wears in accessory slot 1 (bFirst) or 2;
// -1 when the slot is empty or there is no main character.
int32 _WornKey(int32 bFirst)
{
    // A negative row means there is no main character; the sheet is then not read and the key
    // stays -1.
    const int32 Hero = PellShop_FindHeroRow();
    int32 Key = -1;
    if (Hero >= 0)
        _Read(QuorPlanSheet::t_unit_param, Hero,
              bFirst ? offsetof(FUnitRow, km_eq_accessory1) : offsetof(FUnitRow, km_eq_accessory2), Key);
    return Key;
}

// The row of word_battle_specials_impress labelled "none", -1 without one.
int32 _NoEffectWordRow()
{
    // The sheet set is tested first because GQuorPlanData is dereferenced only once that test has
    // passed.
    if (!PlanData_GetSheetSet() || !GQuorPlanData->IsValidSheet(QuorPlanSheet::word_battle_specials_impress))
        return -1;
    int32 Index = -1;
    return PlanSheet_FindRowByLabel(GQuorPlanData->Sheets[QuorPlanSheet::word_battle_specials_impress],
                                    FName(TEXT("none")), 0, &Index)
               ? Index
               : -1;
}

// The colour of a value's number: dimmed at 0, else a blue tint.
FLinearColor _NumberColour(FLinearColor Colour, int32 Value)
{
    if (Value == 0)
        Colour.A *= PELLHELP_DIMMED_ALPHA;
    else
    {
        // White (1, 1, 1) becomes (0.5, 1, 3); alpha stays as it was. Only the zero case above
        // touches alpha.
        Colour.R *= 0.5f;
        Colour.B *= 3.0f;
    }
    return Colour;
}

uint32 _ControllerFlags()
{
    // Without a controller all bits read as clear, so page 2 shows no arrows and page 3 draws its
    // "cannot" branch.
    const UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    return Controller ? Controller->Flags : 0u;
}

bool _InputOn()
{
    // No help menu counts as input off, which keeps the arrows and slot icons hidden.
    const UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help && Help->IsInputOn();
}

UParticleSystem* _LoadArrow(const TCHAR* Name)
{
    FString Error;
    UParticleSystem* Template = LoadObject<UParticleSystem>(ARROW_PACKAGE, Name, &Error);
    // A failed load is only logged. The null returned makes InitPage create no arrows for that
    // direction.
    if (!Template)
        GLog->Logf(NAME_Warning, TEXT("check failed: %s.%s (UVFXParticleSystem)"), ARROW_PACKAGE, Name);
    return Template;
}

} // namespace

// ---- Page 1: description, restriction ----

UPellAccessoryHelpWindow1::UPellAccessoryHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Accessory1);
}

void UPellAccessoryHelpWindow1::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    // The sub value is unused on this page; the row number alone finds the description.
    const int32 Row = Item & 0xFFFF;
    uint16 Message = 0;
    m_Description = _Read(QuorPlanSheet::equipment_data, Row, offsetof(FEquipRow, km_desc_row), Message)
                        ? PellBattle_WordText(QuorPlanSheet::msg_equipment, Message)
                        : FPellCodes();
    SetWidgetText(W1_DESCRIPTION, m_Description);
    // Cleared before the search so that an unrestricted item doesn't keep the previous item's
    // restriction. The old name may stay in m_RestrictionName, but DrawPage reads it only while
    // this flag is set.
    m_Flags &= ~PELLACCHELP1_RESTRICTED;

    const int32 Category = _CategoryRow(Item);
    for (const FRaceByte& Race : RACE_BYTES)
    {
        uint8 Only = 0;
        // An unreadable byte is treated like a zero one: the search goes on with the next race.
        if (!_Read(QuorPlanSheet::equipment_category_size, Category, Race.Offset, Only) || !Only)
            continue;
        FPellCodes Name;
        if (PellWindow_FindSheetText(QuorPlanSheet::word_unit_breed, Race.Label, Name))
        {
            // Name and flag are set together, and only when the label has a text, so the flag
            // never stands without a name.
            m_RestrictionName = Name;
            m_Flags |= PELLACCHELP1_RESTRICTED;
        }
        break;
    }
    // A character restriction replaces a race restriction.
    const int32 OnlyPc =
        _ReadShort(QuorPlanSheet::equipment_category_size, Category, offsetof(FCategoryRow, km_chara_only));
    int16 Character = -1;
    // -1 means that no character is named. If the unit row can't be read either, a race
    // restriction found above stays in force.
    if (OnlyPc != -1 &&
        _Read(QuorPlanSheet::unit_battle_pc, OnlyPc, offsetof(FBattlePcRow, km_chara_id), Character))
    {
        uint16 Word = 0;
        _Read(QuorPlanSheet::unit_characters, Character, offsetof(FCharacterRow, km_name_id), Word);
        m_RestrictionName = PellBattle_WordText(QuorPlanSheet::word_character, Word);
        m_Flags |= PELLACCHELP1_RESTRICTED;
    }
}

void UPellAccessoryHelpWindow1::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    if (!Controller || !ReadsKeys())
        return;
    // With only two slots, "previous" and "next" come to the same thing, so either key toggles.
    if (!PellWindow_IsVKeyRpt(PlayerInput, PELLHELP_KEY_SLOT_PREV) &&
        !PellWindow_IsVKeyRpt(PlayerInput, PELLHELP_KEY_SLOT_NEXT))
        return;
    // The detail flag governs only the sound; the slot is switched with or without it.
    if (GetDisplayFlags() & PELLHELP_DISPLAY_DETAIL)
        PellWindow_PlaySound(PELLHELP_SE_SLOT);
    Controller->ToggleComparedSlot();
}

void UPellAccessoryHelpWindow1::DrawPage(FCanvas* Canvas)
{
    DrawChildWidget(Canvas, W1_TITLE);
    DrawChildWidget(Canvas, W1_DESCRIPTION);
    FPellCodes Line;
    if ((m_Flags & PELLACCHELP1_RESTRICTED) &&
        PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("help_eqonly"), Line))
    {
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        // The restriction name goes into the menu manager's shared name slot before the line is
        // set and drawn. It is written on each draw because the slot belongs to the manager, not
        // to this page.
        if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("eqonly_name")); Menus && Slot >= 0)
            Menus->NameSlots[size_t(Slot)] = m_RestrictionName;
        SetWidgetText(W1_RESTRICTION, Line);
        DrawChildWidget(Canvas, W1_RESTRICTION);
    }
    DrawChildWidget(Canvas, W1_RULE);
}

// ---- Page 2: type, effect values with arrows, effect ----

UPellAccessoryHelpWindow2::UPellAccessoryHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Accessory2);
}

void UPellAccessoryHelpWindow2::InitPage()
{
    // Pairs each template name with the list it fills. A template is loaded once and gives up to
    // six effects, one per value.
    for (auto [Name, Arrows] : {std::pair{ARROW_UP, &m_UpArrows}, std::pair{ARROW_DOWN, &m_DownArrows}})
    {
        UParticleSystem* Template = _LoadArrow(Name);
        // The template test sits in the loop condition, so a failed load leaves this list empty
        // while the other direction can still be filled.
        for (int32 I = 0; Template && I < PELLACCHELP_VALUES; ++I)
            if (UParticleSystemComponent* Arrow = PellHelp_CreatePageEffect(Template))
                Arrows->push_back(Arrow);
    }
}

void UPellAccessoryHelpWindow2::ReleasePage()
{
    ReleaseArrows();
}

void UPellAccessoryHelpWindow2::FillForOpen(int32 Item, int32 SubValue)
{
    // The slot bit 2 names, as every later refill and switch.
    const UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    // Brings m_ComparedValues and the slot-filled bit up to date on opening. Without a controller
    // the page falls back to slot 2.
    SetComparedSlot(Controller ? Controller->GetComparedSlot() : 0);
    SetItem(Item, SubValue);
}

void UPellAccessoryHelpWindow2::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    // The type name is four steps away: item to category row, category to type row, type to word
    // row, word to text. A missing row on the way turns into -1 and is handed to the next step.
    const int32 Type = _ReadShort(QuorPlanSheet::equipment_category_size, _CategoryRow(Item),
                                  offsetof(FCategoryRow, km_type_row));
    const int32 TypeWord =
        _ReadShort(QuorPlanSheet::equipment_type, Type, offsetof(FTypeRow, km_word_type_row));
    m_TypeName = PellBattle_WordText(QuorPlanSheet::word_equipment_type, TypeWord);

    const int32 Impress =
        _ReadShort(QuorPlanSheet::equipment_data, Item & 0xFFFF, offsetof(FEquipRow, km_impress_row));
    // Kept beside the text because DrawPage compares this row number with the "none" row to decide
    // on dimming.
    m_EffectWordRow =
        _ReadShort(QuorPlanSheet::battle_specials_impress, Impress, offsetof(FImpressRow, km_word_row));
    m_EffectName = PellBattle_WordText(QuorPlanSheet::word_battle_specials_impress, m_EffectWordRow);
    _ReadEffectValues(Item, m_Values);
    SetWidgetText(W2_TYPE, m_TypeName);
    SetWidgetText(W2_EFFECT, m_EffectName);

    for (size_t I = 0; I < m_UpArrows.size(); ++I)
    {
        // Both directions are restarted for a new item, though DrawPage places at most one arrow
        // for each value.
        PellHelp_RestartEffect(m_UpArrows[I]);
        PellHelp_RestartEffect(PellHelp_EffectAt(m_DownArrows, int32(I)));
    }
}

void UPellAccessoryHelpWindow2::SetComparedSlot(int32 bFirst)
{
    ComparedSlot = bFirst;
    UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    // -1 covers an empty slot as well as a missing main character; both clear the slot-filled bit.
    const int32 Key = _WornKey(bFirst);
    if (Key == -1)
    {
        // The values of an earlier slot stay, unseen.
        if (Controller)
            Controller->SetFlag(PELLACCHELP_SLOT_FILLED, false);
        return;
    }
    if (Controller)
        Controller->SetFlag(PELLACCHELP_SLOT_FILLED, true);
    // Reached only with something worn, so the values always belong to a real key. Page 3 also
    // relies on the bit set above when it chooses between values and the "nothing worn" text.
    _ReadEffectValues(Key, m_ComparedValues);
}

void UPellAccessoryHelpWindow2::DrawPage(FCanvas* Canvas)
{
    // Arrows are separate effects that keep their state between frames. Hiding them first means
    // that a value which no longer differs, or a slot now empty, leaves no arrow behind.
    HideArrows();

    const FLinearColor Page = Color;
    DrawChildWidget(Canvas, W2_TYPE_CAPTION);
    DrawChildWidget(Canvas, W2_TYPE);
    DrawChildWidget(Canvas, W2_RULE);
    for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
    {
        // A value of 0 dims both of its captions, matching the dimmed number drawn in the next
        // loop.
        const FLinearColor Row = PellHelp_Dimmed(Page, m_Values[I] == 0);
        DrawChildWidget(Canvas, W2_CAPTIONS[I][0], &Row);
        DrawChildWidget(Canvas, W2_CAPTIONS[I][1], &Row);
    }
    for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
        PellHelp_DrawNumberWidget(Canvas, FindChildWidget(W2_NUMBERS[I]), X, Y, m_Values[I],
                                  _NumberColour(Page, m_Values[I]));

    // One arrow per value that differs from the compared slot's, only with
    // something worn there, the detail flag, and the item equippable there.
    const uint32 Flags = _ControllerFlags();
    // The equippable bit comes from page 3's SetItem and the filled bit from this page's
    // SetComparedSlot.
    if ((Flags & PELLACCHELP_SLOT_FILLED) && (GetDisplayFlags() & PELLHELP_DISPLAY_DETAIL) &&
        (Flags & PELLACCHELP_EQUIPPABLE))
    {
        // With input off the arrows are still placed, but stay hidden.
        const bool bShow = _InputOn();
        for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
        {
            // Compares worn with shown: worn 10 against item 15 gives the up arrow, 15 against 10
            // the down arrow, and equal values none.
            UParticleSystemComponent* Arrow =
                m_ComparedValues[I] < m_Values[I]   ? PellHelp_EffectAt(m_UpArrows, I)
                : m_Values[I] < m_ComparedValues[I] ? PellHelp_EffectAt(m_DownArrows, I)
                                                    : nullptr;
            // An arrow is shown only after it was placed, so one that can't be put at its anchor
            // stays hidden.
            if (Arrow && PellHelp_PlaceEffectAtAnchor(Arrow, FindChildWidget(W2_ANCHORS[I]), X, Y, Page))
                PellHelp_SetEffectShown(Arrow, bShow);
        }
    }

    for (int32 Id : W2_IMAGES)
        DrawChildWidget(Canvas, Id);
    const int32 NoEffect = _NoEffectWordRow();
    // The test for a "none" row is needed because m_EffectWordRow is also -1 when its row is
    // missing: two -1 values would otherwise match and dim the effect.
    const FLinearColor Effect = PellHelp_Dimmed(Page, NoEffect >= 0 && m_EffectWordRow == NoEffect);
    DrawChildWidget(Canvas, W2_EFFECT_CAPTION, &Effect);
    DrawChildWidget(Canvas, W2_EFFECT, &Effect);
}

// ---- Page 3: the worn accessory of the compared slot ----

UPellAccessoryHelpWindow3::UPellAccessoryHelpWindow3()
{
    Look = PellHelp_PageLook(EPellHelpPage::Accessory3);
}

void UPellAccessoryHelpWindow3::AddReferencedObjects(TArray<UObject*>& Out)
{
    // The copied material is reported to the garbage collector in addition to what the base class
    // reports, so that it isn't collected while the page still points to it.
    UPellHelpPageWindow::AddReferencedObjects(Out);
    if (m_MaterialCopy)
        Out.push_back(m_MaterialCopy);
}

void UPellAccessoryHelpWindow3::InitPage()
{
    // Sized in advance so that each entry keeps its meaning: if one icon can't be created its
    // entry stays null and the other doesn't move.
    m_VFXIcons.assign(2, nullptr);
    for (auto [Entry, Anchor] : {std::pair{0, W3_ANCHOR_SLOT2}, std::pair{1, W3_ANCHOR_SLOT1}})
    {
        const auto* Vfx = Cast<UPellUIVFX>(FindChildWidget(Anchor));
        UParticleSystemComponent* Icon = PellHelp_CreatePageEffect(Vfx ? Vfx->m_Template : nullptr);
        if (Icon)
        {
            // Parked and hidden at once, so a new icon doesn't appear before DrawPage has chosen
            // the slot.
            SetComponentScreenPosition(*Icon, PARK_X, PARK_Y, 0.0f);
            Icon->SetDisp2(false, false);
        }
        m_VFXIcons[size_t(Entry)] = Icon;
    }
    CopyPictureMaterial();
}

void UPellAccessoryHelpWindow3::CopyPictureMaterial()
{
    // An earlier copy is dropped first, so calling this again replaces the copy. If no source is
    // found below, the pointer stays null and DrawPage draws the plain widget.
    if (m_MaterialCopy)
    {
        m_MaterialCopy->MarkPendingKill();
        m_MaterialCopy = nullptr;
    }
    const auto* Image = Cast<UUIImage>(FindChildWidget(W3_PICTURE));
    auto* Source = Image && Image->ImageComponent
                       ? Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface())
                       : nullptr;
    // DrawPage changes parameters on the material. Working on a duplicate leaves the image's own
    // material instance, and anything else that uses it, unchanged.
    if (Source)
        m_MaterialCopy = Cast<UMaterialInstanceConstant>(StaticDuplicateObject(Source, Source->GetOuter()));
}

void UPellAccessoryHelpWindow3::ReleasePage()
{
    PellHelp_ReleasePageEffects(m_VFXIcons);
    if (m_MaterialCopy)
    {
        // Marked for the collector and then cleared, so neither AddReferencedObjects nor DrawPage
        // can reach it afterwards.
        m_MaterialCopy->MarkPendingKill();
        m_MaterialCopy = nullptr;
    }
}

void UPellAccessoryHelpWindow3::FillForOpen(int32 Item, int32 SubValue)
{
    const UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    // Loads the worn values for the current slot; SetItem then reads the slot bit itself to choose
    // the mark.
    SetComparedSlot(Controller ? Controller->GetComparedSlot() : 0);
    SetItem(Item, SubValue);
}

void UPellAccessoryHelpWindow3::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    UPellAccessoryHelp* Controller = PellAccessoryHelp_GetController();
    const bool bFirst = Controller && Controller->HasFlag(PELLHELP_FIRST_SLOT);
    const int32 Hero = PellShop_FindHeroRow();
    // Compared below as a full key, not just by its low 16 bits, so two keys sharing an equipment
    // row are still different items.
    const int32 Worn = _WornKey(bFirst);
    // Stays true when there is no main character or the item is already worn; only the script
    // check can turn it off.
    bool bEquippable = true;
    if (Hero < 0)
        // Without a main character the item is set against an empty slot.
        m_Mark = PELLACCHELP_MARK_CAN;
    else if (Worn != -1 && Worn == Item)
        m_Mark = PELLACCHELP_MARK_WORN;
    else
    {
        // Starting at -1 means that a call which writes no verdict counts as "cannot equip".
        int32 Verdict = -1;
        // The check numbers the slots differently from this page: accessory slot 1 is passed as 2
        // and slot 2 as 3.
        GEquipCheck.Call(Verdict, Hero, bFirst ? 2 : 3, Item);
        // Any verdict from 0 up allows the item: 0 gives mark 89, -1 gives mark 90.
        bEquippable = Verdict >= 0;
        m_Mark = bEquippable ? PELLACCHELP_MARK_CAN : PELLACCHELP_MARK_CANNOT;
    }
    // Page 2 needs this bit for its arrows, and DrawPage below uses it to choose the picture's
    // opacity and the lower part of the page.
    if (Controller)
        Controller->SetFlag(PELLACCHELP_EQUIPPABLE, bEquippable);
}

void UPellAccessoryHelpWindow3::SetComparedSlot(int32 bFirst)
{
    ComparedSlot = bFirst;
    const int32 Key = _WornKey(bFirst);
    // For an empty slot the old values remain, but DrawPage returns before using them while page
    // 2's slot-filled bit is clear. This page doesn't write that bit.
    if (Key != -1)
        _ReadEffectValues(Key, m_ComparedValues);
}

void UPellAccessoryHelpWindow3::DrawPage(FCanvas* Canvas)
{
    const FLinearColor Page = Color;
    const uint32 Flags = _ControllerFlags();
    const bool bFirst = (Flags & PELLHELP_FIRST_SLOT) != 0;
    // Entry 0 belongs to slot 2 and entry 1 to slot 1, the reverse of what the numbers suggest.
    UParticleSystemComponent* Icon2 = PellHelp_EffectAt(m_VFXIcons, 0);
    UParticleSystemComponent* Icon1 = PellHelp_EffectAt(m_VFXIcons, 1);
    // The icon and its caption appear only on a fully opened page with input on and the detail
    // flag set; otherwise both icons are hidden.
    if (_InputOn() && (GetDisplayFlags() & PELLHELP_DISPLAY_DETAIL) && GetState() == PELLWINDOW_OPEN)
    {
        // The other slot's icon is hidden first, since it may still be showing from before a
        // switch.
        PellHelp_SetEffectShown(bFirst ? Icon2 : Icon1, false);
        PellHelp_SetEffectShown(bFirst ? Icon1 : Icon2, true);
        DrawChildWidget(Canvas, bFirst ? W3_CAPTION_SLOT1 : W3_CAPTION_SLOT2);
        PellHelp_PlaceEffectAtAnchor(bFirst ? Icon1 : Icon2,
                                     FindChildWidget(bFirst ? W3_ANCHOR_SLOT1 : W3_ANCHOR_SLOT2), X, Y, Page);
    }
    else
    {
        PellHelp_SetEffectShown(Icon1, false);
        PellHelp_SetEffectShown(Icon2, false);
    }
    DrawChildWidget(Canvas, bFirst ? W3_IMAGE_SLOT1 : W3_IMAGE_SLOT2);

    const bool bEquippable = (Flags & PELLACCHELP_EQUIPPABLE) != 0;
    UUIObject* Picture = FindChildWidget(W3_PICTURE);
    const auto* Image = Cast<UUIImage>(Picture);
    if (m_MaterialCopy && Image && Image->ImageComponent)
    {
        // Set on every draw because both the page colour and the equippable bit can change between
        // frames. "saido" drops to the dimmed value when the item can't be equipped.
        m_MaterialCopy->SetVectorParameterValue(FName(TEXT("Color")), Page);
        m_MaterialCopy->SetScalarParameterValue(FName(TEXT("saido")),
                                                bEquippable ? 1.0f : PELLHELP_DIMMED_ALPHA);
        // The picture is drawn by hand so that it uses the copy, but it keeps the widget's own
        // texture region, position and size; X and Y add the page's offset.
        const FTextureCoordinates& UV = Image->ImageComponent->Coordinates;
        const FVector2D At = PellWindow_ScenePosition(Picture);
        DrawCanvasTriangleScaled(Canvas, X + At.X, Y + At.Y, Picture->Size.X, Picture->Size.Y, UV.U, UV.V,
                                 UV.UL, UV.VL, m_MaterialCopy->GetRenderProxy());
    }
    else
        DrawChildWidget(Canvas, W3_PICTURE);
    // m_Mark holds a widget number (88, 89 or 90), so it can be drawn directly.
    DrawChildWidget(Canvas, m_Mark);

    // "Cannot equip" takes precedence over "nothing worn": with both true only widget 145 is
    // drawn, and the values are skipped.
    if (!bEquippable)
    {
        DrawChildWidget(Canvas, W3_CANNOT);
        return;
    }
    if (!(Flags & PELLACCHELP_SLOT_FILLED))
    {
        DrawChildWidget(Canvas, W3_NOTHING_WORN);
        return;
    }
    // Reached only when the item is equippable and the slot is filled, so these are the worn
    // accessory's values. Number and captions share one colour, dimmed at 0, without page 2's blue
    // tint.
    for (int32 I = 0; I < PELLACCHELP_VALUES; ++I)
    {
        const FLinearColor Row = PellHelp_Dimmed(Page, m_ComparedValues[I] == 0);
        PellHelp_DrawNumberWidget(Canvas, FindChildWidget(W3_NUMBERS[I]), X, Y, m_ComparedValues[I], Row);
        DrawChildWidget(Canvas, W3_CAPTIONS[I][0], &Row);
        DrawChildWidget(Canvas, W3_CAPTIONS[I][1], &Row);
    }
    for (int32 Id : W3_IMAGES)
        DrawChildWidget(Canvas, Id);
}

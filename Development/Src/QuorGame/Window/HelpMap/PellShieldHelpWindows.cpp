/*
 * Fills and draws the first three pages of the shield help from the plan data sheets. SetItem
 * follows linked rows, from equipment to category to type, and keeps the texts and numbers it
 * finds. SetComparedSlot on pages 2 and 3 reads the hero's sub slot and leaves flags on the shared
 * controller: page 2 writes SUB_HELD, page 3 the other three. Each of these two pages also reads
 * flags the other has written, so both must have evaluated the slot before their drawing agrees.
 * DrawPage then walks the list that GetDrawSteps builds from this state, in order.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellShieldHelpWindows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/UIScene.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

#include <cstddef>
#include <cstring>

IMPLEMENT_CLASS(UPellShieldHelpWindow1)
IMPLEMENT_CLASS(UPellShieldHelpWindow2)
IMPLEMENT_CLASS(UPellShieldHelpWindow3)

UPellShieldHelp* PellShieldHelp_GetController()
{
    // Null while there is no help menu, so callers must test the result, as page 1's key handling
    // does.
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetShieldHelp() : nullptr;
}

namespace
{
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategoryRow = FQuorPlanDataequipment_category_sizeSt;
using FTypeRow = FQuorPlanDataequipment_typeSt;
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;
using FUnitRow = FQuorPlanDatat_unit_paramSt;
using FSlotRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FPcRow = FQuorPlanDataunit_battle_pcSt;
using FCharaRow = FQuorPlanDataunit_charactersSt;

// The number after each name equals the count of arguments the calls below pass to that function;
// change both together.
FBattleFunctionRef GPhyEva{"Weapon_GetPhyEva", 2};
FBattleFunctionRef GMgcEva{"Weapon_GetMgcEva", 2};
FBattleFunctionRef GEquipCheck{"Script_EquipCheckBeforeGet", 3};
FBattleFunctionRef GSubSlotBlocked{"Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot", 1};

constexpr int32 SUB_SLOT = 1; // the equip check's slot kind
constexpr const TCHAR* ARROW_PACKAGE = TEXT("MENU_9000_00_INTER");
constexpr const TCHAR* ARROW_UP = TEXT("ui_arrow_up_001");
constexpr const TCHAR* ARROW_DOWN = TEXT("ui_arrow_down_001");
// Indexed like the arrow lists: entry 0 is the anchor widget of the physical evasion arrow, entry
// 1 that of the magic one.
constexpr int32 ARROW_ANCHORS[2] = {150, 154};

// A flag byte of a category row and the word label it selects.
struct FLabelledFlag
{
    // Tested as a single byte of the row, so it must be the offset of a one-byte field.
    size_t Offset;
    const TCHAR* Label;
};
// The owner breeds in the order they are tested.
constexpr FLabelledFlag BREED_FLAGS[] = {
    {offsetof(FCategoryRow, km_breed_only_breed0), TEXT("orlens")},
    {offsetof(FCategoryRow, km_breed_only_breed2), TEXT("dravins")},
    {offsetof(FCategoryRow, km_breed_only_breed3), TEXT("tharrans")},
    {offsetof(FCategoryRow, km_breed_only_breed1), TEXT("gholms")},
};
// The size flags in order, each with its word_equipment_size label.
constexpr FLabelledFlag SIZE_FLAGS[] = {
    {offsetof(FCategoryRow, km_size_0), TEXT("Small")},
    {offsetof(FCategoryRow, km_size_1), TEXT("Midsize")},
    {offsetof(FCategoryRow, km_size_2), TEXT("Large")},
    {offsetof(FCategoryRow, km_size_3), TEXT("Huge")},
};

int32 _ReadInt(const uint8* Row, size_t Offset)
{
    // Copied bytewise because a row is a plain byte pointer: reading through a cast int32 pointer
    // could be misaligned and would break the aliasing rules.
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

const uint8* _EquipmentRow(int32 Item)
{
    // Only the low 16 bits of an item select the row: 0x20015 and 0x15 both give row 21. An item
    // of -1 becomes 65535 here, so a caller for whom -1 means no item has to test it first.
    return PellSheet_FindRow(QuorPlanSheet::equipment_data, Item & 0xFFFF, int32(sizeof(FEquipmentRow)));
}

// The category-size row an equipment row names; null without one.
const uint8* _CategoryRow(const uint8* Equipment)
{
    if (!Equipment)
        return nullptr;
    return PellSheet_FindRow(QuorPlanSheet::equipment_category_size,
                             PellSheet_ReadUShort(Equipment, offsetof(FEquipmentRow, km_category_size_row)),
                             int32(sizeof(FCategoryRow)));
}

const uint8* _TypeRow(const uint8* Category)
{
    // Null is passed along, so the lookups can be nested as in _IsShieldKey and a gap anywhere in
    // the chain ends as null.
    if (!Category)
        return nullptr;
    return PellSheet_FindRow(QuorPlanSheet::equipment_type,
                             PellSheet_ReadShort(Category, offsetof(FCategoryRow, km_type_row)),
                             int32(sizeof(FTypeRow)));
}

// The key names an equipment row whose type is a shield type.
bool _IsShieldKey(int32 Key)
{
    // An empty slot has key -1. Without this test the mask in _EquipmentRow would turn it into a
    // lookup of row 65535.
    if (Key == -1)
        return false;
    const uint8* Type = _TypeRow(_CategoryRow(_EquipmentRow(Key)));
    return Type && Type[offsetof(FTypeRow, km_is_shield)] != 0;
}

// The text of the first flag of Flags set in the row, looked up by its label
// in Sheet; false (Out empty) when none is set or its label has no row.
template <size_t N>
bool _FirstFlagText(const uint8* Row, const FLabelledFlag (&Flags)[N], int32 Sheet, FPellCodes& Out)
{
    Out.clear();
    if (!Row)
        return false;
    // The first set flag decides, even when its label has no text; later flags are then not tried.
    // With both the breed0 and breed2 bytes set, the breed0 label is the one looked up.
    for (const FLabelledFlag& Flag : Flags)
        if (Row[Flag.Offset] != 0)
            return PellWindow_FindSheetText(Sheet, Flag.Label, Out);
    return false;
}

// The name of a unit_battle_pc row: unit_characters, then word_character.
bool _CharacterName(int32 Pc, FPellCodes& Out)
{
    Out.clear();
    // The size passed reaches just past the two-byte field that is read, here and for the
    // character row, so neither lookup depends on the fields behind it.
    const uint8* PcRow =
        PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, Pc, int32(offsetof(FPcRow, km_chara_id) + 2));
    const uint8* Chara = PcRow ? PellSheet_FindRow(QuorPlanSheet::unit_characters,
                                                   PellSheet_ReadShort(PcRow, offsetof(FPcRow, km_chara_id)),
                                                   int32(offsetof(FCharaRow, km_name_id) + 2))
                               : nullptr;
    if (!Chara)
        return false;
    const int32 Word = PellSheet_ReadUShort(Chara, offsetof(FCharaRow, km_name_id));
    // The word row is checked first so that a missing name gives false, and the caller can keep
    // the text it already has instead of taking an empty one.
    if (!PellSheet_FindRow(QuorPlanSheet::word_character, Word, 4))
        return false;
    Out = PellBattle_WordText(QuorPlanSheet::word_character, Word);
    return true;
}

// The hero's party row and the record of its sub slot (null when the hero
// or the record is missing: an empty slot).
struct FHeroSubSlot
{
    int32 Unit = -1;
    const uint8* Record = nullptr;

    // A missing record and a missing hero both read as -1; callers that must tell them apart look
    // at Unit, which is negative only without a hero.
    int32 Key() const { return Record ? _ReadInt(Record, offsetof(FSlotRow, km_eq_globalkey)) : -1; }
    // Reads one byte, so the result is 0 to 255, and 0 for an empty slot.
    int32 Value(size_t Offset) const { return Record ? int32(Record[Offset]) : 0; }
};
// Goes from the hero's party row to the unit row and on to the weapon record named by its sub slot
// id. Unit stays set when a later lookup fails, which is how an empty slot differs from having no
// hero.
FHeroSubSlot _FindHeroSubSlot()
{
    FHeroSubSlot Out;
    Out.Unit = PellShop_FindHeroRow();
    if (Out.Unit < 0)
        return Out;
    if (const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Out.Unit,
                                              int32(offsetof(FUnitRow, km_eq_id_sub) + 2)))
        Out.Record = PellSheet_FindRow(QuorPlanSheet::t_unit_equipment_weapon,
                                       PellSheet_ReadShort(Unit, offsetof(FUnitRow, km_eq_id_sub)),
                                       int32(sizeof(FSlotRow)));
    return Out;
}

// An arrow of the system named Name on the UI effect actor, switched off;
// none (a failure text) without the system.
UParticleSystemComponent* _MakeArrow(const TCHAR* Name)
{
    FString Error;
    UParticleSystem* System = LoadObject<UParticleSystem>(ARROW_PACKAGE, Name, &Error);
    if (!System)
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (UVFXParticleSystem)"), Name);
    return PellHelp_CreatePageEffect(System);
}

} // namespace

// ---- Page 1: description, owner, key guide ----

UPellShieldHelpWindow1::UPellShieldHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield1);
}

void UPellShieldHelpWindow1::SetItem(int32 Item, int32 SubValue)
{
    (void)SubValue;
    const uint8* Equipment = _EquipmentRow(Item);
    m_Description =
        Equipment ? PellBattle_WordText(QuorPlanSheet::msg_equipment,
                                        PellSheet_ReadUShort(Equipment, offsetof(FEquipmentRow, km_desc_row)))
                  : FPellCodes{};
    const uint8* Category = _CategoryRow(Equipment);
    // The breed is settled first and a character restriction may replace it below. If the
    // character's name can't be resolved, the breed word and m_bOwner stay as they are here.
    m_bOwner = _FirstFlagText(Category, BREED_FLAGS, QuorPlanSheet::word_unit_breed, m_OwnerWord);
    if (Category)
        if (const int32 Pc = PellSheet_ReadShort(Category, offsetof(FCategoryRow, km_chara_only)); Pc != -1)
        {
            FPellCodes Name;
            if (_CharacterName(Pc, Name))
            {
                m_OwnerWord = std::move(Name);
                m_bOwner = true;
            }
        }
    // Both texts are set for every item, also when empty, so nothing of the previous item stays in
    // the widgets. Widget 91 gets the fixed sentence only; the owner's word is supplied at drawing
    // time.
    SetWidgetText(92, m_Description);
    FPellCodes OwnerLine;
    if (m_bOwner)
        PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, TEXT("help_eqonly"), OwnerLine);
    SetWidgetText(91, OwnerLine);
}

TArray<FPellShieldHelpStep> UPellShieldHelpWindow1::GetDrawSteps() const
{
    TArray<FPellShieldHelpStep> Steps{{93}, {92}};
    if (m_bOwner)
        Steps.push_back({91});
    Steps.push_back({55});
    const UPellHelpMenu* Help = GetHelpMenu();
    // The key guide appears only once the page is fully open and the menu takes input, so it isn't
    // offered during the opening.
    if (Help && Help->IsInputOn() && GetState() == PELLWINDOW_OPEN)
    {
        // The model view wins over the detail flag: with both set the guide is 273, with detail
        // alone 272, with neither 219.
        const uint32 Display = GetDisplayFlags();
        const int32 Guide = (Display & PELLHELP_DISPLAY_MODEL_VIEW) ? 273
                            : (Display & PELLHELP_DISPLAY_DETAIL)   ? 272
                                                                    : 219;
        Steps.push_back({Guide});
    }
    return Steps;
}

void UPellShieldHelpWindow1::DrawPage(FCanvas* Canvas)
{
    // The name slot belongs to the menu manager and not to this page, so the owner word is written
    // right before the line that shows it is drawn. Without a manager or a slot of that name the
    // line is still drawn.
    for (const FPellShieldHelpStep& Step : GetDrawSteps())
    {
        // The owner line shows the owner word through its name slot.
        if (Step.Id == 91)
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("eqonly_name")); Slot >= 0)
                    Menus->NameSlots[size_t(Slot)] = m_OwnerWord;
        DrawChildWidget(Canvas, Step.Id);
    }
}

void UPellShieldHelpWindow1::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    UPellShieldHelp* Controller = PellShieldHelp_GetController();
    if (!Controller || !ReadsKeys())
        return;
    if (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_MODEL_VIEW))
    {
        PellWindow_PlaySound(PELLHELP_SE_MODEL_VIEW);
        PellHelp_SwitchModelView(*Controller);
    }
}

// ---- Page 2: type, size, evasion values with arrows, impress ----

UPellShieldHelpWindow2::UPellShieldHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield2);
}

void UPellShieldHelpWindow2::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellHelpPageWindow::AddReferencedObjects(Out);
    AddArrowReferences(Out);
}

void UPellShieldHelpWindow2::InitPage()
{
    for (int32 I = 0; I < 2; ++I)
        m_UpArrows.push_back(_MakeArrow(ARROW_UP));
    for (int32 I = 0; I < 2; ++I)
        m_DownArrows.push_back(_MakeArrow(ARROW_DOWN));
}

void UPellShieldHelpWindow2::ReleasePage()
{
    ReleaseArrows();
}

void UPellShieldHelpWindow2::SetItem(int32 Item, int32 SubValue)
{
    const uint8* Equipment = _EquipmentRow(Item);
    const uint8* Category = _CategoryRow(Equipment);
    const uint8* Type = _TypeRow(Category);
    m_TypeName = Type ? PellBattle_WordText(QuorPlanSheet::word_equipment_type,
                                            PellSheet_ReadShort(Type, offsetof(FTypeRow, km_word_type_row)))
                      : FPellCodes{};
    // No size flag (or a size label without its row): no size word.
    _FirstFlagText(Category, SIZE_FLAGS, QuorPlanSheet::word_equipment_size, m_SizeWord);
    // Cleared before the lookup so that an item without an impress row doesn't keep the name of
    // the item shown before.
    m_ImpressWordRow = -1;
    m_ImpressName.clear();
    if (Equipment)
        if (const uint8* Impress =
                PellSheet_FindRow(QuorPlanSheet::battle_specials_impress,
                                  PellSheet_ReadShort(Equipment, offsetof(FEquipmentRow, km_impress_row)),
                                  int32(sizeof(FImpressRow))))
        {
            m_ImpressWordRow = PellSheet_ReadShort(Impress, offsetof(FImpressRow, km_word_row));
            m_ImpressName =
                PellBattle_WordText(QuorPlanSheet::word_battle_specials_impress, m_ImpressWordRow);
        }
    // The functions get the same low 16 bits that select the equipment row, while SubValue goes
    // through unchanged.
    m_PhyEva = PellHelp_CallOr(GPhyEva, 0, Item & 0xFFFF, SubValue);
    m_MgcEva = PellHelp_CallOr(GMgcEva, 0, Item & 0xFFFF, SubValue);
    for (const TArray<UParticleSystemComponent*>* List : {&m_UpArrows, &m_DownArrows})
        for (UParticleSystemComponent* Arrow : *List)
            if (Arrow)
                Arrow->PlayState = 2; // replayed from the start
    SetWidgetText(85, m_TypeName);
    SetWidgetText(81, m_SizeWord);
    SetWidgetText(56, m_ImpressName);
}

void UPellShieldHelpWindow2::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
    // Takes the evasion values of the carried item for GetArrow. They are stored even if that item
    // is no shield; GetArrow ignores them unless page 3 has flagged it as one.
    const FHeroSubSlot Slot = _FindHeroSubSlot();
    m_HeroPhyEva = Slot.Value(offsetof(FSlotRow, km_phy_guard_ratio_now));
    m_HeroMgcEva = Slot.Value(offsetof(FSlotRow, km_mgc_guard_ratio_now));
    if (FPellHelpPages* Controller = GetController())
        Controller->SetFlag(PELLSHIELDHELP_SUB_HELD, Slot.Key() != -1);
}

int32 UPellShieldHelpWindow2::GetArrow(int32 I) const
{
    const uint32 Display = GetDisplayFlags();
    const FPellHelpPages* Controller = GetController();
    // All three bits are required together. SUB_HELD comes from this page, CAN_EQUIP and
    // SUB_SHIELD from page 3's SetComparedSlot, so the arrows depend on page 3 having evaluated
    // the same item.
    constexpr uint32 NEEDED = PELLSHIELDHELP_CAN_EQUIP | PELLSHIELDHELP_SUB_HELD | PELLSHIELDHELP_SUB_SHIELD;
    if ((Display & PELLHELP_DISPLAY_MODEL_VIEW) || !(Display & PELLHELP_DISPLAY_DETAIL) || !Controller ||
        (Controller->Flags & NEEDED) != NEEDED || I < 0 || I > 1)
        return 0;
    const int32 Carried = I == 0 ? m_HeroPhyEva : m_HeroMgcEva;
    const int32 Shown = I == 0 ? m_PhyEva : m_MgcEva;
    // Up means the shown shield is better than the carried one: carried 5 against shown 8 gives 1,
    // 8 against 5 gives -1, equal values give 0.
    return Carried < Shown ? 1 : Carried > Shown ? -1 : 0;
}

TArray<FPellShieldHelpStep> UPellShieldHelpWindow2::GetDrawSteps() const
{
    // Dims the impress label and name when the item's impress is the one called "none". The test
    // against -1 keeps an item with no impress row at all from counting as a match, should the
    // lookup yield -1 too.
    const bool bImpressNone =
        PlanData_GetSheetSet() &&
        m_ImpressWordRow == PlanSheet_FindRowIndex_word_battle_specials_impress(FName(TEXT("none")), 0) &&
        m_ImpressWordRow != -1;
    // A step lists widget, kind, dimming and value. An evasion of 0 dims both the number and its
    // label: m_PhyEva 0 dims 66 and 78, while 12 draws both in the full window colour.
    return {
        {86},
        {85},
        {82},
        {81},
        {54},
        {80},
        {66, FPellShieldHelpStep::Number, m_PhyEva == 0, m_PhyEva},
        {78, FPellShieldHelpStep::Widget, m_PhyEva == 0},
        {62, FPellShieldHelpStep::Number, m_MgcEva == 0, m_MgcEva},
        {76, FPellShieldHelpStep::Widget, m_MgcEva == 0},
        {52},
        {57, FPellShieldHelpStep::Widget, bImpressNone},
        {56, FPellShieldHelpStep::Widget, bImpressNone},
    };
}

void UPellShieldHelpWindow2::Draw(FCanvas* Canvas)
{
    // Must run before the frame's draw, because DrawPage only switches on the arrows it wants. Up
    // and down are separate effects, so without this a value that changes from better to worse
    // would show both.
    HideArrows();
    UPellHelpPageWindow::Draw(Canvas);
}

void UPellShieldHelpWindow2::DrawPage(FCanvas* Canvas)
{
    for (const FPellShieldHelpStep& Step : GetDrawSteps())
    {
        const FLinearColor Colour = Step.bDimmed ? PellHelp_Dimmed(Color) : Color;
        if (Step.Kind == FPellShieldHelpStep::Number)
            PellHelp_DrawNumberWidget(Canvas, FindChildWidget(Step.Id), X, Y, Step.Value, Colour);
        else
            DrawChildWidget(Canvas, Step.Id, &Colour);
        // The arrows follow their values' labels.
        if (Step.Id != 78 && Step.Id != 76)
            continue;
        // Label 78 is the physical value and 76 the magic one, matching the order of the arrow
        // lists and anchors.
        const int32 I = Step.Id == 78 ? 0 : 1;
        const int32 Arrow = GetArrow(I);
        // An Arrow of 0 picks the down list here as well, but the next test drops it before the
        // effect is touched.
        UParticleSystemComponent* Effect = PellHelp_EffectAt(Arrow > 0 ? m_UpArrows : m_DownArrows, I);
        if (Arrow == 0 || !Effect)
            continue;
        const UUIObject* Anchor = FindChildWidget(ARROW_ANCHORS[I]);
        if (!PellHelp_PlaceEffectAtAnchor(Effect, Anchor, X, Y, Color))
            continue;
        const UPellHelpMenu* Help = GetHelpMenu();
        // Placed first and shown afterwards, so an arrow never appears at its old position. While
        // the menu takes no input it stays hidden, though its value is drawn.
        PellHelp_SetEffectShown(Effect, Help && Help->IsInputOn());
    }
}

// ---- Page 3: the sub slot and the equip verdict ----

UPellShieldHelpWindow3::UPellShieldHelpWindow3()
{
    Look = PellHelp_PageLook(EPellHelpPage::Shield3);
}

void UPellShieldHelpWindow3::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellHelpPageWindow::AddReferencedObjects(Out);
    // Reports the page's own material copy to the garbage collector, which could otherwise destroy
    // it while the page still points to it.
    if (m_PictureMaterial)
        Out.push_back(m_PictureMaterial);
}

void UPellShieldHelpWindow3::InitPage()
{
    const auto* Picture = Cast<UUIImage>(FindChildWidget(220));
    if (!Picture || !Picture->ImageComponent)
        return;
    // A copy is needed because DrawPage changes a parameter of it; writing to the widget's own
    // material would alter every other user of it. If the image or a material of this class is
    // missing, the pointer stays null and the picture is drawn as prepared.
    if (const auto* Material = Cast<UMaterialInstanceConstant>(Picture->ImageComponent->GetSurface()))
        m_PictureMaterial = Material->Duplicate();
}

void UPellShieldHelpWindow3::ReleasePage()
{
    if (!m_PictureMaterial)
        return;
    // The copy was made by this page, so the page ends it. Clearing the pointer makes a second
    // release do nothing and lets InitPage start anew.
    m_PictureMaterial->MarkPendingKill();
    m_PictureMaterial = nullptr;
}

void UPellShieldHelpWindow3::OpenWithItem(int32 Item, int32 SubValue)
{
    // Read before BeginOpen, which starts the opening and would hide whether the page was already
    // up. The state is replaced only after that call, or BeginOpen would have the last word.
    const bool bWasOpen = IsOpen();
    BeginOpen();
    if (bWasOpen)
        SetState(PELLWINDOW_SHOWING);
    FillForOpen(Item, SubValue);
}

void UPellShieldHelpWindow3::SetItem(int32 Item, int32 SubValue)
{
    // ShownItem has to be stored before the evaluation, which compares the slot with it and passes
    // it to the equip check.
    ShownItem = Item;
    ShownSubValue = SubValue;
    SetComparedSlot(1);
}

void UPellShieldHelpWindow3::SetComparedSlot(int32 bFirst)
{
    (void)bFirst;
    FPellHelpPages* Controller = GetController();
    if (!Controller)
        return;
    const FHeroSubSlot Slot = _FindHeroSubSlot();
    const int32 Key = Slot.Key();
    Controller->SetFlag(PELLSHIELDHELP_SUB_SHIELD, _IsShieldKey(Key));
    // Compares whole keys, not just the low 16 bits, so another item with the same row is not
    // taken for the carried one. The test for -1 keeps an empty slot from matching a ShownItem
    // that is still -1.
    if (Key != -1 && Key == ShownItem)
        m_EquipState = PELLSHIELDHELP_STATE_CARRIED;
    else if (Slot.Unit < 0)
        // Without a hero the comparison is as against an empty slot.
        m_EquipState = PELLSHIELDHELP_STATE_CAN;
    else
        m_EquipState = PellHelp_CallOr(GEquipCheck, -1, Slot.Unit, SUB_SLOT, ShownItem) < 0
                           ? PELLSHIELDHELP_STATE_CANNOT
                           : PELLSHIELDHELP_STATE_CAN;
    // Carried counts as able to equip, so only CANNOT clears the bit. A shield the hero already
    // has therefore still gets the comparison values and an undimmed picture.
    Controller->SetFlag(PELLSHIELDHELP_CAN_EQUIP, m_EquipState != PELLSHIELDHELP_STATE_CANNOT);
    // Only the set that fits the slot's item is refreshed, and the other keeps old numbers.
    // GetDrawSteps chooses by the same flag, so the old ones aren't drawn. An empty slot counts as
    // no shield and fills the weapon values with zeros.
    if (!Controller->HasFlag(PELLSHIELDHELP_SUB_SHIELD))
    {
        m_WeaponValues[0] = Slot.Value(offsetof(FSlotRow, km_phy_atk_now));
        m_WeaponValues[1] = Slot.Value(offsetof(FSlotRow, km_phy_guard_now));
        m_WeaponValues[2] = Slot.Value(offsetof(FSlotRow, km_mgc_atk_now));
        m_WeaponValues[3] = Slot.Value(offsetof(FSlotRow, km_mgc_guard_now));
    }
    else
    {
        m_ShieldValues[0] = Slot.Value(offsetof(FSlotRow, km_phy_guard_ratio_now));
        m_ShieldValues[1] = Slot.Value(offsetof(FSlotRow, km_mgc_guard_ratio_now));
    }
    Controller->SetFlag(PELLSHIELDHELP_SUB_BLOCKED,
                        Slot.Unit >= 0 && PellHelp_CallOr(GSubSlotBlocked, 0, Slot.Unit) == 1);
}

float UPellShieldHelpWindow3::GetPictureSaido() const
{
    const FPellHelpPages* Controller = GetController();
    // Without a controller the picture is dimmed, the same as for a hero who may not wear the
    // shield.
    return Controller && Controller->HasFlag(PELLSHIELDHELP_CAN_EQUIP) ? 1.0f : PELLHELP_DIMMED_ALPHA;
}

TArray<FPellShieldHelpStep> UPellShieldHelpWindow3::GetDrawSteps() const
{
    using S = FPellShieldHelpStep;
    // The equip state is itself the id of the widget to draw, so a new state needs a widget of
    // that number in the window.
    TArray<S> Steps{{424}, {220, S::Picture}, {m_EquipState}};
    const FPellHelpPages* Controller = GetController();
    const uint32 Flags = Controller ? Controller->Flags : 0;
    auto Value = [&Steps](int32 Number, int32 Label, int32 V)
    {
        // A value of 0 dims the number and its label together: Value(132, 225, 0) dims both
        // widgets, Value(132, 225, 7) neither.
        Steps.push_back({Number, S::Number, V == 0, V});
        Steps.push_back({Label, S::Widget, V == 0});
    };
    // The order of the cases matters. A refused shield shows 145 alone, whatever the slot holds; a
    // blocked slot comes before its contents; then a held weapon, a held shield and, last, the
    // empty slot with 271.
    if (!(Flags & PELLSHIELDHELP_CAN_EQUIP))
        Steps.push_back({145});
    else if (Flags & PELLSHIELDHELP_SUB_BLOCKED)
        Steps.insert(Steps.end(), {{428}, {427}});
    else if ((Flags & PELLSHIELDHELP_SUB_HELD) && !(Flags & PELLSHIELDHELP_SUB_SHIELD))
    {
        Steps.insert(Steps.end(), {{224}, {137}});
        Value(132, 225, m_WeaponValues[0]);
        Value(131, 135, m_WeaponValues[1]);
        Value(130, 226, m_WeaponValues[2]);
        Value(129, 133, m_WeaponValues[3]);
        Steps.insert(Steps.end(), {{156}, {157}});
    }
    else if (Flags & PELLSHIELDHELP_SUB_HELD)
    {
        Steps.push_back({138});
        // Number widgets 132 and 130 also serve the weapon layout, but with other labels: 132 goes
        // with 225 there and with 136 here.
        Value(132, 136, m_ShieldValues[0]);
        Value(130, 134, m_ShieldValues[1]);
    }
    else
        Steps.push_back({271});
    return Steps;
}

void UPellShieldHelpWindow3::DrawPage(FCanvas* Canvas)
{
    for (const FPellShieldHelpStep& Step : GetDrawSteps())
    {
        const FLinearColor Colour = Step.bDimmed ? PellHelp_Dimmed(Color) : Color;
        if (Step.Kind == FPellShieldHelpStep::Number)
            PellHelp_DrawNumberWidget(Canvas, FindChildWidget(Step.Id), X, Y, Step.Value, Colour);
        else if (Step.Kind == FPellShieldHelpStep::Picture)
        {
            FPellMenuWidgetDraw Draw;
            // If the widget can't be prepared, only the picture is left out; the steps after it
            // are still drawn.
            if (!PellMenuScreen_PrepareWidget(*this, Step.Id, 0, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
                continue;
            if (m_PictureMaterial)
            {
                // The parameter is set at each draw because the verdict can change while the page
                // is open. This, and not the step's bDimmed, is what dims the picture.
                m_PictureMaterial->SetScalarParameterValue(FName(TEXT("saido")), GetPictureSaido());
                Draw.Surface = m_PictureMaterial;
                Draw.Colour = Color; // the material's "Color"
            }
            PellMenuScreen_DrawPreparedWidget(Canvas, Draw);
        }
        else
            DrawChildWidget(Canvas, Step.Id, &Colour);
    }
}

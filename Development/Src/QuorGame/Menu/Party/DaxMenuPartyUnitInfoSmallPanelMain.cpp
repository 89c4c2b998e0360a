// The small unit-info card: its data and forecast, then its drawing.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanelEffects.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnion.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionRows.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cstddef>
#include <string>

IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoSmallPanelMain)

namespace
{
using FPartyWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FUniqueParamRow = FQuorPlanDataunit_unique_parameterSt;

// The material copy of each image that keeps one (its use number).
struct FCopyOf
{
    // The widget key the draw calls use.
    int32 Key;
    int32 Use;
};
// Each use number from 0 to 23 appears once, so no two images share a material copy and a
// parameter set on one can't show on another. Key 75, for example, maps to use 22 and key 77 to
// use 19.
constexpr FCopyOf GCopies[] = {{11, 0},  {12, 1},  {428, 2}, {43, 3},  {44, 4},  {45, 5},
                               {41, 6},  {42, 7},  {424, 8}, {13, 9},  {14, 10}, {15, 11},
                               {27, 12}, {28, 13}, {16, 14}, {17, 15}, {18, 16}, {402, 17},
                               {66, 18}, {77, 19}, {67, 20}, {72, 21}, {75, 22}, {404, 23}};
// Both portrait keys need an entry in GCopies, because DrawIdentity writes their textures onto the
// copy that UseOf names.
constexpr int32 KEY_FACE = 75;
constexpr int32 KEY_EMBLEM = 77;
// Menu effects 1 and 2: the rising and the falling arrow.
constexpr int32 VFX_ARROW_UP = 1;
constexpr int32 VFX_ARROW_DOWN = 2;
// The name's lead: eight spaces.
constexpr int32 NAME_LEAD = 8;
// The name and union texts scroll when wider than their box.
constexpr float SCROLL_DELAY = 2.5f;
constexpr float SCROLL_SPEED = 60.0f;
constexpr float SCROLL_GAP = 32.0f;
// Forecast slots and their item sheets.
constexpr int32 SLOT_MAIN = 0, SLOT_SUB = 1;
// The result of DaxPartyGoods_HelpKindOf that switches the sub slot from the four combat values to
// the two evasions.
constexpr int32 SHIELD_KIND = 2;

int32 UseOf(int32 Key)
{
    for (const FCopyOf& C : GCopies)
        if (C.Key == Key)
            return C.Use;
    // Keys outside the table, such as 399 and 400, are drawn with use -1.
    return -1;
}

bool HoldsCodes(const FPellCodes& Codes)
{
    // Fewer than two elements count as an empty text, and no code is read from them.
    if (Codes.size() < 2)
        return false;
    int32 Pos = 0;
    // Only the first code decides: a text that opens with an end mark is empty even though it has
    // elements.
    const uint16 First = PellMessage_ReadCode(Codes, Pos);
    return First != PELLCODE_StreamEnd && First != PELLCODE_MessageEnd;
}

// The worn record of a t_unit_equipment_weapon index; null when it names no row.
const FWornWeaponRow* WornRow(int32 Index)
{
    return BattleRecord_FindRow<const FWornWeaponRow>(PLANDTID_t_unit_equipment_weapon, Index);
}

// The party-stock weapon row of a preview value (a row or a key of the
// stock); null for -1 or no such row.
const FPartyWeaponRow* StockRow(int32 Value)
{
    // The sign is tested before the mask, since -1 & 0xFFFF would become 65535 and be looked up as
    // a row. A value that carries a sheet number above the row, such as 0x00120005, is reduced to
    // 5.
    return Value >= 0 ? BattleRecord_FindRow<const FPartyWeaponRow>(PLANDTID_t_party_equipment_weapon,
                                                                    Value & 0xFFFF)
                      : nullptr;
}

// The six slot values of a weapon-sheet row, in the card's order: physical
// attack, physical defence, magic attack, magic defence, physical and
// magic evasion. Both weapon sheets keep them at the same bytes.
template <class TRow> std::array<int32, 6> SlotValues(const TRow& R)
{
    // Each value is a single byte, so it lies between 0 and 255. The offsets are not in ascending
    // order because the card pairs attack with defence, physical before magic; callers rely on
    // indexes 0 to 3 for combat and 4 to 5 for evasion.
    const auto* B = reinterpret_cast<const uint8*>(&R);
    return {B[12], B[24], B[18], B[30], B[36], B[42]};
}
// The first and last offsets of both records are pinned, so a layout change that moves them stops
// the build instead of feeding wrong bytes to SlotValues.
static_assert(offsetof(FWornWeaponRow, km_phy_atk_now) == 12 &&
              offsetof(FWornWeaponRow, km_mgc_guard_ratio_now) == 42);
static_assert(offsetof(FPartyWeaponRow, km_phy_atk_now) == 12 &&
              offsetof(FPartyWeaponRow, km_mgc_eva_now) == 42);

// Rise or fall bits of one value against the shown one; the shown value
// becomes the new one.
void Compare(int32 New, int32& Shown, uint32& Flags, uint32 Rise, uint32 Fall)
{
    // Equal values set neither bit, and old bits are not cleared, so the caller must clear them
    // first. With 40 shown and 55 new, Rise is set and 55 becomes the shown value.
    if (New > Shown)
        Flags |= Rise;
    else if (New < Shown)
        Flags |= Fall;
    Shown = New;
}

// The name of the unit's unique parameter; the blank text when a link is
// missing.
FPellCodes UniqueParamName(int32 Unit)
{
    // Follows the unit's row to its unique parameter, then to a word index, then to the text.
    const FPartyPcRow* Pc = PartyData_PcRow(Unit);
    const auto* U =
        Pc ? BattleRecord_FindRow<const FUniqueParamRow>(PLANDTID_unit_unique_parameter, Pc->km_uniq_param)
           : nullptr;
    // The cast through int16 turns a stored 0xFFFF into -1, which then counts as no word.
    const int32 Word = U ? int32(int16(U->km_word_row)) : -1;
    const FPellCodes Name =
        Word >= 0 ? PellBattle_WordText(QuorPlanSheet::word_unit_unique_parameter, Word) : FPellCodes();
    // A word that exists but reads as empty also ends in the blank text, so the text box never
    // keeps the name of the previous unit.
    return HoldsCodes(Name) ? Name : PellMenuScreen_BlankText();
}
} // namespace

FLinearColor DaxPartySmall_RiseFallTint(bool bRise, bool bFall)
{
    // Rise is tested first, so it wins if both flags are set. The factor 3 pushes one channel
    // above full strength: blue for a rise, red for a fall.
    if (bRise)
        return FLinearColor(0.5f, 1.0f, 3.0f, 1.0f);
    if (bFall)
        return FLinearColor(3.0f, 0.5f, 0.5f, 1.0f);
    return FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// ---- Set-up ----

void UDaxMenuPartyUnitInfoSmallPanelMain::Init()
{
    // A repeated call must stop here: the fill below would wipe the effect keys, and MakeContent
    // builds only once, so nothing would set them again.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // This has to come before MakeContent, which stores the real keys through MakeArrow.
    m_EffectKeys.fill(-1);
    MakeContent();
}

void UDaxMenuPartyUnitInfoSmallPanelMain::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeContent();
}

void UDaxMenuPartyUnitInfoSmallPanelMain::MakeContent()
{
    // Init and AttachScene both call this, and the first call that finds a scene builds the
    // content. Later calls do nothing, so texts and arrows are not created twice.
    if (bContentMade || !UIScene)
        return;
    bContentMade = true;
    // The labels of the text widgets, and the three boxes with a placeholder
    // (their text comes with the unit); every entry keeps its index.
    const FPellCodes Unknown = DaxPartyPanel_LabelText(PELLUI_LABEL_MenuMisc, TEXT("unknown"));
    for (int32 I = 0; I < DAXSMALLMAIN_TEXTS; ++I)
    {
        const bool bBox =
            I == DAXSMALLMAIN_TEXT_NAME || I == DAXSMALLMAIN_TEXT_UNION || I == DAXSMALLMAIN_TEXT_UNIQUE;
        // The three boxes start with the placeholder, while the other texts pass null and use the
        // label of their own widget key.
        DaxPartyTopInfo_CreateTextAt(*this, I, DAXSMALLMAIN_TEXT_KEYS[I],
                                     bBox ? UPellUITextBox::StaticClass() : UPellUIText::StaticClass(),
                                     bBox ? &Unknown : nullptr);
    }
    // The unique-parameter box is left out, so it does not scroll.
    for (int32 I : {DAXSMALLMAIN_TEXT_NAME, DAXSMALLMAIN_TEXT_UNION})
        if (DaxPartyTopInfo_HasText(*this, I))
            PellMessageManager::Get().SetTextTicker(OwnedTexts[size_t(I)].Handle, 1, SCROLL_DELAY,
                                                    SCROLL_SPEED, SCROLL_GAP);
    // Two entries belong to each value: the even one rises, the odd one falls.
    for (int32 E = 0; E < DAXSMALLMAIN_EFFECTS; ++E)
        MakeArrow(E);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::MakeArrow(int32 Entry)
{
    // The list grows to fit the entry, so an entry's number is also its index in OwnedEffects,
    // which ArrowsOff and ArrowOn count on.
    if (OwnedEffects.size() <= size_t(Entry))
        OwnedEffects.resize(size_t(Entry) + 1);
    FOwnedEffect& Slot = OwnedEffects[size_t(Entry)];
    AActor* Actor = PellUI_GetEffectActor();
    // An arrow already in the entry is detached and released before its slot is emptied; otherwise
    // a repeated call would leave the old component attached to its actor.
    if (Slot.Component)
    {
        if (AActor* Holder = Slot.Component->GetOwner())
            Holder->DetachComponent(Slot.Component);
        Slot.Component->ReleaseVFX();
        Slot = {};
    }
    // Reset before the early returns below, so an entry whose arrow could not be made keeps -1 and
    // not an outdated key.
    m_EffectKeys[size_t(Entry)] = -1;
    if (!Actor)
        return;
    auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    if (!Component)
        return;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // The component must not start by itself when attached; ArrowOn decides when it is seen.
    Component->bAutoActivate = false;
    // Entry 4 gets the rising arrow and entry 5 the falling one. Without a menu manager the
    // component is still made, with a null template.
    Component->SetTemplate(Menus ? Menus->GetMenuVfx(Entry % 2 == 0 ? VFX_ARROW_UP : VFX_ARROW_DOWN)
                                 : nullptr);
    Component->VFXFlags |= PSCFLAG_TreatAsCanvasEffect;
    // Starts hidden, so no arrow shows before a forecast asks for it.
    Component->SetDisp2(false, false);
    Actor->AttachComponent(Component);
    Slot.Component = Component;
    // Both arrows of a pair share one widget: entries 6 and 7 both read key index 3.
    const int32 Key = DAXSMALLMAIN_EFFECT_KEYS[Entry / 2];
    // The key is kept only when the scene really has an effect widget under it.
    if (Cast<UPellUIVFX>(FindChildWidget(Key)))
        m_EffectKeys[size_t(Entry)] = Key;
}

void UDaxMenuPartyUnitInfoSmallPanelMain::SetText(int32 Index, const FPellCodes& Codes)
{
    // The check comes first because the index is used directly on OwnedTexts.
    if (DaxPartyTopInfo_HasText(*this, Index))
        PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle, Codes);
}

// ---- The update ----

void UDaxMenuPartyUnitInfoSmallPanelMain::AddReferencedObjects(TArray<UObject*>& Out)
{
    UDaxMenuPartyPanel::AddReferencedObjects(Out);
    // The textures are reported to the garbage collector so that they stay alive while the panel
    // holds them between draws; null ones are skipped.
    for (UObject* Texture : {static_cast<UObject*>(FaceTexture), static_cast<UObject*>(EmblemTexture)})
        if (Texture)
            Out.push_back(Texture);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::BuildTexts(int32 Unit)
{
    // Makes the next DrawIdentity fetch the face and emblem again, since it compares this field
    // with the id of the shown unit.
    TexturesOf = -1;
    const FPellCodes Lead = PellMessage_FromString(std::u16string(NAME_LEAD, u' '));
    SetText(DAXSMALLMAIN_TEXT_NAME, PellMessage_AppendText(Lead, DaxPartyUnit_Name(Unit)));
    const FUnitParamRow* C = PartyData_Character(Unit);
    // Starting from the blank text clears the union of the previous unit when this one has none.
    FPellCodes Union = PellMenuScreen_BlankText();
    if (C && C->km_union_id >= 0)
        Union = DaxPartyTopUnion_Name(C->km_union_id);
    // Tested again because a valid union id can still lead to an empty name.
    SetText(DAXSMALLMAIN_TEXT_UNION, HoldsCodes(Union) ? Union : PellMenuScreen_BlankText());
    SetText(DAXSMALLMAIN_TEXT_UNIQUE, UniqueParamName(Unit));
}

bool UDaxMenuPartyUnitInfoSmallPanelMain::UpdateData()
{
    // The early returns for a missing controller or unit change no field, so Draw, which ignores
    // the result, paints the values of the last successful update.
    auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoSmallCtrl>();
    if (!Ctrl)
        return false;
    const int32 U = Ctrl->Unit;
    // The index is checked against the row count before the lookup; a negative unit means none.
    const FUnitParamRow* C =
        U >= 0 && U < PartyData_RowCount(PLANDTID_t_unit_param) ? PartyData_Character(U) : nullptr;
    if (!C)
        return false;

    // The manager's rebuild request lands in the controller.
    if (Ctrl->MainPanelUnit != m_CachedUnitIndex)
        m_CachedUnitIndex = -1;
    // The texts are rebuilt only on a change. A request that put -1 into MainPanelUnit has just
    // reset the cached index, so the same unit passes this test too; storing U in both places
    // makes the next frame skip it.
    if (U != m_CachedUnitIndex)
    {
        m_CachedUnitIndex = U;
        Ctrl->MainPanelUnit = U;
        BuildTexts(U);
    }

    // The current main weapon's two-handed check, again only for a new key.
    if (const FWornWeaponRow* Main = WornRow(C->km_eq_id_main))
    {
        // Draw runs this every frame, so the script check is repeated only when the weapon's key
        // differs from the one checked last.
        if (Main->km_eq_globalkey != m_MainCheckKey)
        {
            const bool bTwo = Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(m_CachedUnitIndex) == 1;
            m_ShowFlags2 = bTwo ? (m_ShowFlags2 | DAXSMALLB_MAIN_TWO_HANDED)
                                : (m_ShowFlags2 & ~DAXSMALLB_MAIN_TWO_HANDED);
            m_MainCheckKey = Main->km_eq_globalkey;
        }
    }
    else
    {
        m_ShowFlags2 &= ~DAXSMALLB_MAIN_TWO_HANDED;
        // The -2 marks that no row was checked. It differs from the -1 of an empty entry, so the
        // next row found is checked afresh.
        m_MainCheckKey = -2;
    }

    // Parameters.
    m_ShowFlags &= ~0x7FFFu;
    // DrawIdentity uses this id to decide whether its textures are still the right ones.
    m_BtlPcId = C->km_btl_pc_id;
    if (C->km_union_id >= 0)
        m_ShowFlags |= DAXSMALLA_UNION;
    // The order HP, AP, AP charge, STR, MGC, SPD, IDN must match the forecast array below and the
    // parameter numbers in DrawParameters.
    m_ParamValues = {C->km_hp_now,  C->km_ap_now,  C->km_ap_charge_now, C->km_str_now,
                     C->km_mgc_now, C->km_spd_now, C->km_idn_now};

    // Parameter forecast: accessories first, then the sub and the main slot.
    for (int32 Slot : {2, 3, 1, 0})
    {
        // The first slot whose preview is on ends the loop through the break below, even if its
        // forecast fails. With slots 2 and 0 both on, only the accessory in slot 2 affects the
        // parameters.
        if (!Ctrl->IsPreviewOn(Slot))
            continue;
        const int32 R = Ctrl->GetPreviewValue(Slot);
        // Slots 0 and 1 take weapons, slots 2 and 3 accessories, each from its own stock sheet.
        const int32 Sheet =
            Slot <= SLOT_SUB ? PLANDTID_t_party_equipment_weapon : PLANDTID_t_party_equipment_accessory;
        // The sheet goes into the upper 16 bits and the row into the lower: sheet 0x12 with row 5
        // gives 0x00120005. A value of -1 stays -1 and stands for an emptied slot; packing it
        // would name row 65535.
        const int32 Key = R == -1 ? -1 : int32((uint32(Sheet) << 16) | (uint32(R) & 0xFFFFu));
        // The forecast fields are read from the unit's row only after this call and only for a
        // result of 0 or more; otherwise the current parameters stay, without marks.
        if (Script_EquipWeaponCheck_MakeForecastParam(U, Slot, Key) >= 0)
        {
            const FUnitParamRow* F = PartyData_Character(U);
            const std::array<int32, 7> New = {F->km_hp_eq_forecast,        F->km_ap_eq_forecast,
                                              F->km_ap_charge_eq_forecast, F->km_str_eq_forecast,
                                              F->km_mgc_eq_forecast,       F->km_spd_eq_forecast,
                                              F->km_idn_eq_forecast};
            // With HP 900 now and 950 forecast, the rise bit of parameter 0 is set and 950
            // replaces 900 as the number drawn.
            for (int32 P = 0; P < 7; ++P)
                Compare(New[size_t(P)], m_ParamValues[size_t(P)], m_ShowFlags, DaxSmallA_ParamRise(P),
                        DaxSmallA_ParamFall(P));
        }
        break;
    }

    // The current sub slot.
    const FWornWeaponRow* Sub = WornRow(C->km_eq_id_sub);
    // A record with a negative key is an empty slot and is treated like a missing one.
    if (Sub && Sub->km_eq_globalkey < 0)
        Sub = nullptr;
    // Only the low byte is cleared: the two-handed results in this word are cached between frames
    // and must survive.
    m_ShowFlags2 &= ~0xFFu;
    m_SubValues.fill(0);
    // The masks 0x7FFF, 0xFE000000 and 0x01FF8000 split the word without overlap. Each group is
    // cleared just before it is rebuilt, so marks from the last frame can't remain.
    m_ShowFlags &= ~0xFE000000u;
    if (Sub)
        m_ShowFlags |= DAXSMALLA_SUB_SHOWN;
    // A two-handed main weapon shows the sub slot as blocked even when nothing is worn there.
    if (m_ShowFlags2 & DAXSMALLB_MAIN_TWO_HANDED)
        m_ShowFlags |= DAXSMALLA_SUB_SHOWN | DAXSMALLA_SUB_BLOCKED;
    // A blocked slot keeps its values at zero and does not get the shield bit.
    if (Sub && !(m_ShowFlags & DAXSMALLA_SUB_BLOCKED))
    {
        if (DaxPartyGoods_HelpKindOf(Sub->km_eq_globalkey) == SHIELD_KIND)
            m_ShowFlags |= DAXSMALLA_SUB_SHIELD;
        m_SubValues = SlotValues(*Sub);
    }
    // The sub forecast must run before the main one, because a two-handed candidate in the main
    // slot can block the sub slot again.
    if (Ctrl->IsPreviewOn(SLOT_SUB))
        UpdateSubForecast(*Ctrl);

    // The current main slot.
    const FWornWeaponRow* Main = WornRow(C->km_eq_id_main);
    if (Main && Main->km_eq_globalkey < 0)
        Main = nullptr;
    m_ShowFlags &= ~0x01FF8000u;
    m_MainValues.fill(0);
    if (Main)
    {
        m_ShowFlags |= DAXSMALLA_MAIN_SHOWN;
        // A placeholder weapon counts as shown and hidden at once: DrawMainSlot then draws a text
        // in place of numbers, and DrawSubSlot draws nothing.
        if (DaxPartyGoods_IsPlaceholder(Main->km_eq_globalkey))
            m_ShowFlags |= DAXSMALLA_MAIN_HIDDEN;
        const std::array<int32, 6> V = SlotValues(*Main);
        // Only the four combat values are kept; the main slot has no place for evasion.
        std::copy_n(V.begin(), 4, m_MainValues.begin());
    }
    if (Ctrl->IsPreviewOn(SLOT_MAIN))
        UpdateMainForecast(*Ctrl);
    return true;
}

void UDaxMenuPartyUnitInfoSmallPanelMain::UpdateSubForecast(const UDaxMenuPartyUnitInfoSmallCtrl& Ctrl)
{
    const FPartyWeaponRow* R = StockRow(Ctrl.GetPreviewValue(SLOT_SUB));
    // From here a null row means that the preview empties the slot.
    if (R && R->km_globalkey < 0)
        R = nullptr;
    // Holds the kind on the card now, and after the comparison the kind of the candidate; the
    // shield bit is written from it at the end.
    bool bShield = (m_ShowFlags & DAXSMALLA_SUB_SHIELD) != 0;
    if (R)
    {
        const bool bNewShield = DaxPartyGoods_HelpKindOf(R->km_globalkey) == SHIELD_KIND;
        const std::array<int32, 6> New = SlotValues(*R);
        // Shield: the two evasions; weapon: the four combat values.
        struct FMark
        {
            // The index into the six slot values; Word says which of the two flag words holds the
            // marks, since the weapon marks are spread over both.
            int32 Value;
            uint32* Word;
            uint32 Rise, Fall;
        };
        const FMark ShieldMarks[] = {
            {4, &m_ShowFlags2, DAXSMALLB_SHIELD_PEVA_RISE, DAXSMALLB_SHIELD_PEVA_FALL},
            {5, &m_ShowFlags2, DAXSMALLB_SHIELD_MEVA_RISE, DAXSMALLB_SHIELD_MEVA_FALL}};
        const FMark WeaponMarks[] = {{0, &m_ShowFlags, DAXSMALLA_SUB_PATK_RISE, DAXSMALLA_SUB_PATK_FALL},
                                     {1, &m_ShowFlags, DAXSMALLA_SUB_PDEF_RISE, DAXSMALLA_SUB_PDEF_FALL},
                                     {2, &m_ShowFlags2, DAXSMALLB_SUB_MATK_RISE, DAXSMALLB_SUB_MATK_FALL},
                                     {3, &m_ShowFlags2, DAXSMALLB_SUB_MDEF_RISE, DAXSMALLB_SUB_MDEF_FALL}};
        // Values are compared only between two weapons or two shields. When the kind changes or
        // the slot was empty, each value above zero counts as a rise: a weapon replaced by a
        // shield with evasion 12 marks that 12 as risen.
        const bool bCompare = (m_ShowFlags & DAXSMALLA_SUB_SHOWN) && bShield == bNewShield;
        auto Mark = [&](const FMark& M)
        {
            // Compare writes to this local copy; the stored values are replaced as a whole once
            // the marks are set.
            int32 Shown = m_SubValues[size_t(M.Value)];
            if (bCompare)
                Compare(New[size_t(M.Value)], Shown, *M.Word, M.Rise, M.Fall);
            else if (New[size_t(M.Value)] > 0)
                *M.Word |= M.Rise;
        };
        if (bNewShield)
            for (const FMark& M : ShieldMarks)
                Mark(M);
        else
            for (const FMark& M : WeaponMarks)
                Mark(M);
        m_SubValues = New;
        bShield = bNewShield;
    }
    else
    {
        // Emptying the slot marks every value of the current kind as fallen, whatever it was, and
        // the numbers become zero.
        if (m_ShowFlags & DAXSMALLA_SUB_SHIELD)
            m_ShowFlags2 |= DAXSMALLB_SHIELD_PEVA_FALL | DAXSMALLB_SHIELD_MEVA_FALL;
        else
        {
            m_ShowFlags |= DAXSMALLA_SUB_PATK_FALL | DAXSMALLA_SUB_PDEF_FALL;
            m_ShowFlags2 |= DAXSMALLB_SUB_MATK_FALL | DAXSMALLB_SUB_MDEF_FALL;
        }
        m_SubValues.fill(0);
    }
    // Shown even for an emptied slot, so that the zeros and falling arrows are drawn.
    m_ShowFlags |= DAXSMALLA_SUB_SHOWN;
    // A sub preview lifts the block set by the current main weapon; UpdateMainForecast may set it
    // again.
    m_ShowFlags &= ~(DAXSMALLA_SUB_BLOCKED | DAXSMALLA_SUB_SHIELD);
    if (bShield)
        m_ShowFlags |= DAXSMALLA_SUB_SHIELD;
}

void UDaxMenuPartyUnitInfoSmallPanelMain::UpdateMainForecast(const UDaxMenuPartyUnitInfoSmallCtrl& Ctrl)
{
    const FPartyWeaponRow* Row = StockRow(Ctrl.GetPreviewValue(SLOT_MAIN));
    // Two-handed check of the candidate, again only for a new key.
    if (Row)
    {
        // Cached like the check of the current weapon, but under its own key, so that switching
        // candidates does not disturb the other result.
        if (Row->km_globalkey != m_ForecastCheckKey)
        {
            const bool bTwo = Weapon_CheckTwoHanded(m_CachedUnitIndex, Row->km_globalkey) != 0;
            m_ShowFlags2 = bTwo ? (m_ShowFlags2 | DAXSMALLB_FORECAST_TWO_HANDED)
                                : (m_ShowFlags2 & ~DAXSMALLB_FORECAST_TWO_HANDED);
            m_ForecastCheckKey = Row->km_globalkey;
        }
    }
    else
    {
        m_ShowFlags2 &= ~DAXSMALLB_FORECAST_TWO_HANDED;
        m_ForecastCheckKey = -2;
    }
    if (Row && Row->km_globalkey >= 0)
    {
        const std::array<int32, 6> New = SlotValues(*Row);
        for (int32 V = 0; V < 4; ++V)
        {
            // With a weapon shown, values are compared; with an empty slot, only those above zero
            // count as a rise.
            if (m_ShowFlags & DAXSMALLA_MAIN_SHOWN)
                Compare(New[size_t(V)], m_MainValues[size_t(V)], m_ShowFlags, DaxSmallA_MainRise(V),
                        DaxSmallA_MainFall(V));
            else if (New[size_t(V)] > 0)
                m_ShowFlags |= DaxSmallA_MainRise(V);
            // Compare has already stored the value in the first branch; this line serves the empty
            // slot.
            m_MainValues[size_t(V)] = New[size_t(V)];
        }
    }
    else
    {
        // Removing the main weapon marks all four values as fallen. The block below turns these
        // into rises when no real weapon was worn.
        for (int32 V = 0; V < 4; ++V)
            m_ShowFlags |= DaxSmallA_MainFall(V);
        m_MainValues.fill(0);
    }
    // No real main weapon now: every value counts as a rise.
    if (!(m_ShowFlags & DAXSMALLA_MAIN_SHOWN) || (m_ShowFlags & DAXSMALLA_MAIN_HIDDEN))
        for (int32 V = 0; V < 4; ++V)
        {
            // This overrides the comparison above: if a placeholder holds 5 and the candidate 3,
            // Compare sets a fall, and here it becomes a rise.
            m_ShowFlags &= ~DaxSmallA_MainFall(V);
            m_ShowFlags |= DaxSmallA_MainRise(V);
        }
    const bool bBlocks = (m_ShowFlags2 & DAXSMALLB_FORECAST_TWO_HANDED) != 0;
    // The candidate newly blocks the sub slot. Sub marks set earlier in this update are dropped,
    // because the blocked view has no numbers or arrows.
    if (!(m_ShowFlags & DAXSMALLA_SUB_BLOCKED) && bBlocks)
    {
        m_ShowFlags |= DAXSMALLA_SUB_SHOWN | DAXSMALLA_SUB_BLOCKED;
        m_ShowFlags &= ~(DAXSMALLA_SUB_PATK_RISE | DAXSMALLA_SUB_PATK_FALL | DAXSMALLA_SUB_PDEF_RISE |
                         DAXSMALLA_SUB_PDEF_FALL);
        m_ShowFlags2 &= ~0xFu;
    }
    // Going from a two-handed weapon to one that does not block leaves the sub slot empty, so it
    // is hidden. A sub preview has already lifted the block, so this leaves its values visible.
    if ((m_ShowFlags & DAXSMALLA_SUB_BLOCKED) && !bBlocks)
        m_ShowFlags &= ~DAXSMALLA_SUB_SHOWN;
    m_ShowFlags = bBlocks ? (m_ShowFlags | DAXSMALLA_SUB_BLOCKED) : (m_ShowFlags & ~DAXSMALLA_SUB_BLOCKED);
    // These two bits change last, because the tests above still read them as the state of the
    // current weapon.
    m_ShowFlags &= ~DAXSMALLA_MAIN_HIDDEN;
    m_ShowFlags |= DAXSMALLA_MAIN_SHOWN;
}

// ---- Drawing ----

void UDaxMenuPartyUnitInfoSmallPanelMain::Draw(FCanvas* Canvas)
{
    // The arrows are components on an actor, not canvas drawing, so they would stay visible if the
    // panel merely stopped drawing.
    if (!IsActive())
    {
        ArrowsOff(0, DAXSMALLMAIN_EFFECTS - 1);
        return;
    }
    // The flags and values must be settled first, since the draw methods below only read them.
    UpdateData();
    DrawImage(Canvas, 11);
    DrawImage(Canvas, 12);
    DrawSubSlot(Canvas);
    DrawMainSlot(Canvas);
    DrawParameters(Canvas);
    DrawIdentity(Canvas);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawImage(FCanvas* Canvas, int32 Key)
{
    // UseOf picks the image's own material copy where it has one.
    DrawImageWidget(Canvas, Key, UseOf(Key));
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawNumber(FCanvas* Canvas, int32 Key, int32 Value, bool bRise,
                                                     bool bFall)
{
    DrawBitmapFontNumber(Canvas, Key, Value, DaxPartySmall_RiseFallTint(bRise, bFall));
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawText(FCanvas* Canvas, int32 Index)
{
    if (DaxPartyTopInfo_HasText(*this, Index))
        DrawWidgetText(Canvas, Index);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::ArrowOn(int32 Entry, bool bBit)
{
    // This only switches an arrow on; a cleared bit leaves it as it was. Each section therefore
    // calls ArrowsOff for its entries first.
    if (bBit)
        PlaceWidgetEffect(Entry, m_EffectKeys[size_t(Entry)]);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::ArrowsOff(int32 First, int32 Last)
{
    // Entries without a component are skipped, so a failed MakeArrow does no harm here.
    for (int32 E = First; E <= Last; ++E)
        if (UParticleSystemComponent* Component = DaxMenuInfo_GetWidgetEffect(*this, E))
            Component->SetDisp2(false, false);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::SortMenuRule(int32 First, int32 Last)
{
    // Called at the end of a section, after its arrows are placed; any earlier, ArrowOn would show
    // them again. With no party menu the arrows stay.
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (Party && !Party->IsSortMenuClosed())
        ArrowsOff(First, Last);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawSubSlot(FCanvas* Canvas)
{
    const uint32 A = m_ShowFlags, B = m_ShowFlags2;
    ArrowsOff(22, 29);
    // With a placeholder in the main slot the sub slot is left out completely, its blocked notice
    // included.
    if ((A & DAXSMALLA_SUB_SHOWN) && !(A & DAXSMALLA_MAIN_HIDDEN))
    {
        if (A & DAXSMALLA_SUB_BLOCKED)
        {
            DrawText(Canvas, 20);
            DrawImage(Canvas, 428);
        }
        else if (A & DAXSMALLA_SUB_SHIELD)
        {
            DrawImage(Canvas, 44);
            DrawImage(Canvas, 45);
            ArrowsOff(26, 29);
            // Magic evasion takes entries 24-25 and number 35, physical evasion 22-23 and 36: the
            // places that the weapon view gives to physical defence and attack.
            ArrowOn(24, B & DAXSMALLB_SHIELD_MEVA_RISE);
            ArrowOn(25, B & DAXSMALLB_SHIELD_MEVA_FALL);
            ArrowOn(22, B & DAXSMALLB_SHIELD_PEVA_RISE);
            ArrowOn(23, B & DAXSMALLB_SHIELD_PEVA_FALL);
            DrawNumber(Canvas, 35, m_SubValues[5], B & DAXSMALLB_SHIELD_MEVA_RISE,
                       B & DAXSMALLB_SHIELD_MEVA_FALL);
            DrawNumber(Canvas, 36, m_SubValues[4], B & DAXSMALLB_SHIELD_PEVA_RISE,
                       B & DAXSMALLB_SHIELD_PEVA_FALL);
            DrawText(Canvas, 19);
            DrawText(Canvas, 18);
            DrawImage(Canvas, 424);
            DrawImage(Canvas, 400);
        }
        else
        {
            for (int32 Key : {43, 44, 45})
                DrawImage(Canvas, Key);
            // Value v has its arrows at entries 22 + 2v and 23 + 2v and its number at key 36 - v:
            // magic defence, value 3, uses 28, 29 and 33. The marks of values 2 and 3 are in B,
            // those of 0 and 1 in A.
            ArrowOn(28, B & DAXSMALLB_SUB_MDEF_RISE);
            ArrowOn(29, B & DAXSMALLB_SUB_MDEF_FALL);
            ArrowOn(26, B & DAXSMALLB_SUB_MATK_RISE);
            ArrowOn(27, B & DAXSMALLB_SUB_MATK_FALL);
            ArrowOn(24, A & DAXSMALLA_SUB_PDEF_RISE);
            ArrowOn(25, A & DAXSMALLA_SUB_PDEF_FALL);
            ArrowOn(22, A & DAXSMALLA_SUB_PATK_RISE);
            ArrowOn(23, A & DAXSMALLA_SUB_PATK_FALL);
            DrawNumber(Canvas, 33, m_SubValues[3], B & DAXSMALLB_SUB_MDEF_RISE, B & DAXSMALLB_SUB_MDEF_FALL);
            DrawNumber(Canvas, 34, m_SubValues[2], B & DAXSMALLB_SUB_MATK_RISE, B & DAXSMALLB_SUB_MATK_FALL);
            DrawNumber(Canvas, 35, m_SubValues[1], A & DAXSMALLA_SUB_PDEF_RISE, A & DAXSMALLA_SUB_PDEF_FALL);
            DrawNumber(Canvas, 36, m_SubValues[0], A & DAXSMALLA_SUB_PATK_RISE, A & DAXSMALLA_SUB_PATK_FALL);
            for (int32 Index : {17, 16, 15, 14})
                DrawText(Canvas, Index);
            for (int32 Key : {41, 42, 400})
                DrawImage(Canvas, Key);
        }
    }
    SortMenuRule(22, 29);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawMainSlot(FCanvas* Canvas)
{
    const uint32 A = m_ShowFlags;
    // Entries 14 to 21 belong to the main slot; last frame's arrows go off before the current
    // marks are read.
    ArrowsOff(14, 21);
    if (A & DAXSMALLA_MAIN_SHOWN)
    {
        if (A & DAXSMALLA_MAIN_HIDDEN)
        {
            DrawText(Canvas, 13);
            DrawImage(Canvas, 399);
        }
        else
        {
            for (int32 Key : {13, 14, 15})
                DrawImage(Canvas, Key);
            for (int32 V = 3; V >= 0; --V)
            {
                // Value 3 uses entries 20 and 21, value 0 entries 14 and 15.
                ArrowOn(14 + 2 * V, A & DaxSmallA_MainRise(V));
                ArrowOn(15 + 2 * V, A & DaxSmallA_MainFall(V));
            }
            // Numbers 19-22: magic defence, magic attack, physical defence, physical attack.
            for (int32 V = 3; V >= 0; --V)
                DrawNumber(Canvas, 22 - V, m_MainValues[size_t(V)], A & DaxSmallA_MainRise(V),
                           A & DaxSmallA_MainFall(V));
            for (int32 Index : {12, 11, 10, 9})
                DrawText(Canvas, Index);
            for (int32 Key : {27, 28, 399})
                DrawImage(Canvas, Key);
        }
    }
    SortMenuRule(14, 21);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawParameters(FCanvas* Canvas)
{
    const uint32 A = m_ShowFlags;
    // Both turn a parameter number into its bit, so arrows and number tint read the same marks.
    auto Rise = [A](int32 P) { return (A & DaxSmallA_ParamRise(P)) != 0; };
    auto Fall = [A](int32 P) { return (A & DaxSmallA_ParamFall(P)) != 0; };
    ArrowsOff(6, 13);
    for (int32 Key : {16, 17, 18})
        DrawImage(Canvas, Key);
    // STR, MGC, SPD, IDN (parameters 3-6) at entries 6-13 and numbers 61-58.
    for (int32 P = 6; P >= 3; --P)
    {
        // SPD, parameter 5, uses entries 10 and 11 here and number 59 below (64 - 5).
        ArrowOn(2 * P, Rise(P));
        ArrowOn(2 * P + 1, Fall(P));
    }
    for (int32 P = 6; P >= 3; --P)
        DrawNumber(Canvas, 64 - P, m_ParamValues[size_t(P)], Rise(P), Fall(P));
    for (int32 Index : {8, 7, 6, 5})
        DrawText(Canvas, Index);
    for (int32 Key : {378, 402, 66})
        DrawImage(Canvas, Key);
    // HP, AP charge and AP share entries 0 to 5, cleared together before any of the three is
    // placed.
    ArrowsOff(0, 5);
    // AP (parameter 1) at entries 4 and 5.
    ArrowOn(4, Rise(1));
    ArrowOn(5, Fall(1));
    DrawImage(Canvas, 67);
    DrawNumber(Canvas, 68, m_ParamValues[1], Rise(1), Fall(1));
    DrawText(Canvas, 3);
    // AP charge (parameter 2) at entries 2 and 3.
    ArrowOn(2, Rise(2));
    ArrowOn(3, Fall(2));
    DrawNumber(Canvas, 70, m_ParamValues[2], Rise(2), Fall(2));
    DrawText(Canvas, 2);
    // HP at entries 0 and 1.
    ArrowOn(0, Rise(0));
    ArrowOn(1, Fall(0));
    DrawImage(Canvas, 72);
    DrawNumber(Canvas, 73, m_ParamValues[0], Rise(0), Fall(0));
    DrawText(Canvas, 1);
    // One call covers both groups, entries 0 to 13, once all parameter arrows are placed.
    SortMenuRule(0, 13);
}

void UDaxMenuPartyUnitInfoSmallPanelMain::DrawIdentity(FCanvas* Canvas)
{
    DrawText(Canvas, DAXSMALLMAIN_TEXT_NAME);
    // The textures are looked up only when the id changes or BuildTexts has reset the field, not
    // on every frame.
    if (TexturesOf != m_BtlPcId)
    {
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        // Stored before the lookups and whatever they return, so a null texture is not looked up
        // again each frame.
        TexturesOf = m_BtlPcId;
        FaceTexture = Menus ? Menus->GetFaceTexture(m_BtlPcId) : nullptr;
        EmblemTexture = Menus ? Menus->GetEmblemTexture(m_BtlPcId) : nullptr;
    }
    // The face and the emblem set their texture on their own copy first.
    auto Portrait = [&](int32 Key, const TCHAR* Parameter, UTexture2D* Texture, bool bSaido)
    {
        FPellMenuWidgetDraw Draw;
        // A widget that can't be prepared is left out, and its material is not touched.
        if (!Canvas || !PrepareWidget(Key, GetRootKey(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Draw))
            return;
        const int32 Use = UseOf(Key);
        auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface);
        // The texture goes onto the widget's own copy, so other users of the source material keep
        // theirs. A surface that is no material instance gets no copy and is drawn as it is, with
        // use -1.
        if (UMaterialInstanceConstant* Copy = Material ? GetMaterialCopy(Use, Material) : nullptr)
        {
            if (bSaido)
                Copy->SetScalarParameterValue(FName(TEXT("saido")), 1.0f);
            Copy->SetTextureParameterValue(FName(Parameter), Texture);
        }
        // The use must be the one the parameters were set on, or the draw would not show the new
        // texture.
        DrawPreparedWidget(Canvas, Draw, Material ? Use : -1);
    };
    Portrait(KEY_FACE, TEXT("Face"), FaceTexture, true);
    // The bit follows the unit's union id, so a unit without a union shows neither the image nor
    // the text.
    if (m_ShowFlags & DAXSMALLA_UNION)
    {
        DrawImage(Canvas, 404);
        DrawText(Canvas, DAXSMALLMAIN_TEXT_UNION);
    }
    for (int32 Key : {105, 107, 116, 118, 119})
        DrawImage(Canvas, Key);
    // Drawn after the images above, so the emblem lies over them where they overlap.
    Portrait(KEY_EMBLEM, TEXT("emblem"), EmblemTexture, false);
}

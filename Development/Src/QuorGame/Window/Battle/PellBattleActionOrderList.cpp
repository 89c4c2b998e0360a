/*
 * Shows the battle's action order as a list of sliding rows. RebuildList turns the valid rows of
 * the action-list sheet into entries, UpdateFromActionList later copies new turns, special bits
 * and actions into them, and Tick turns those changes into slides, effects, names and target
 * lists; DrawEntry then draws at the positions Tick left in m_CurPos. An entry's m_Turn is the row
 * it should have, counted from 1, and m_ShowTurn the row it last slid to, so a difference starts a
 * slide. Effect components and face materials are rooted, so entries must pass through
 * ReleaseEntry before they are dropped.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleEnemyUnionList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellBattleActionOrderList)

namespace
{
// Widgets of scene 62.
constexpr int32 W_LIST = 41;
constexpr int32 W_ROW = 40; // the main layer; cell positions are taken from it
constexpr int32 W_START = 49;
constexpr int32 W_END = 48;
constexpr int32 W_HEADER = 47;
constexpr int32 W_BASE = 42;
constexpr int32 W_PLATE = 22;
constexpr int32 W_FRAME_OWN = 44;  // union types 0..2
constexpr int32 W_FRAME_OTHER = 7; // union types 3..6
constexpr int32 W_FACE = 45;
constexpr int32 W_NAME = 46;
constexpr int32 W_FACE_EFFECT = 24;
constexpr int32 W_FLASH_EFFECT = 25;

// The widget of each row element (element 2 by union type).
constexpr std::array<int32, PELLACTORD_ELEMENTS> GElementWidgets = {
    W_BASE, W_PLATE, W_FRAME_OWN, W_FACE, W_NAME, W_FACE_EFFECT, W_FACE_EFFECT, W_FLASH_EFFECT};
// Elements 5 and 6 share widget 24 in GElementWidgets, so the face effect and the hit effect land
// on the same spot while staying separate components.
constexpr int32 E_FACE_EFFECT = 5;
constexpr int32 E_HIT_EFFECT = 6;
constexpr int32 E_FLASH_EFFECT = 7;

// The effect templates by index.
struct FTemplateName
{
    bool bLocalised; // "MENU_1030_01" + suffix, else "MENU_1030_00_INTER"
    const TCHAR* Name;
};
// GSpecialEffects and T_HIT_FIRST address these entries by index, so inserting one shifts every
// number after it. Indexes 13 to 15 are the hit effects for kinds 0 to 2.
constexpr std::array<FTemplateName, PELLACTORD_EFFECT_TEMPLATES> GTemplates = {{
    {true, u"ui_btl_special_control_001"},
    {true, u"ui_btl_special_control_011"},
    {true, u"ui_btl_special_control_002"},
    {true, u"ui_btl_special_control_012"},
    {true, u"ui_btl_special_control_004"},
    {true, u"ui_btl_special_control_014"},
    {true, u"ui_btl_special_control_005"},
    {true, u"ui_btl_special_control_015"},
    {true, u"ui_btl_special_control_003"},
    {true, u"ui_btl_special_control_021"},
    {true, u"ui_btl_special_control_021"},
    {true, u"ui_btl_name_flash_001"},
    {true, u"ui_btl_name_flash_002"},
    {false, u"ui_btl_special_control_201"},
    {false, u"ui_btl_special_control_202"},
    {false, u"ui_btl_special_control_203"},
}};
constexpr int32 T_HIT_FIRST = 13;
constexpr int32 T_NONE = -1;

// What one special bit starts: face template for own union types (0..2)
// and for the others, flash template, state bits.
struct FSpecialEffect
{
    uint32 Bit;
    int32 FaceOwn;
    int32 FaceOther;
    int32 Flash;
    uint32 StateBits;
};
// The order is the priority: RunSpecialEvents starts the first entry whose bit is set and keeps
// the others for later. With bits 1 and 4 both set, bit 4 runs first because its entry stands
// before that of bit 1.
constexpr std::array<FSpecialEffect, 7> GSpecialEffects = {{
    {4, 0, 1, T_NONE, 0},
    {8, 2, 3, T_NONE, 0},
    {1, 9, 9, 11, PELLACTORD_CLOCK_AT_HEAD | PELLACTORD_NAME_PENDING},
    {2, T_NONE, T_NONE, 12, PELLACTORD_CLOCK_AT_HEAD | PELLACTORD_NAME_PENDING},
    {16, 8, 8, T_NONE, PELLACTORD_NAME_PENDING},
    {32, 4, 5, 12, PELLACTORD_NAME_PENDING},
    {64, 6, 7, 12, PELLACTORD_NAME_PENDING},
}};
// Bits whose effect at the head refills the targets.
constexpr uint32 GRetargetBits = 1 | 2 | 16 | 32 | 64;

// t_battle_menu_action_list, by fixed offsets.
constexpr int32 ROW_CASTER = 0;      // s16, -1 marks an empty row
constexpr int32 ROW_ACTION_ID = 4;   // s32
constexpr int32 ROW_TURN = 8;        // s32
constexpr int32 ROW_SP_FLAG = 16;    // s32
constexpr int32 ROW_UNIT_SLOTS = 24; // 80 x s16
constexpr int32 ROW_TARGETS = 184;   // 16 x s16, -1 for none
constexpr int32 ROW_BYTES = 216;
// t_union_battle
constexpr int32 UNION_TYPE = 2;        // s16
constexpr int32 UNION_ORDER_KEY = 664; // s16 sort_id
// t_unit_battle
constexpr int32 UNIT_PARTY_ROW = 10;   // s16 id_pc, -1 for a monster
constexpr int32 UNIT_MONSTER_ROW = 12; // s16 id_mons
// t_unit_param
constexpr int32 PARAM_BATTLE_CHARACTER = 6; // u16 btl_pc_id
constexpr int32 UNITS_PER_UNION = 5;
constexpr int32 FIRST_ENEMY_UNION = 8;

// Copied with memcpy, so the offset needs no alignment.
int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

// The 216 bytes asked for cover the last field read: the targets start at 184 and take 16 shorts,
// 184 + 32 = 216.
const uint8* _ActionRow(int32 Row)
{
    return PellSheet_FindRow(QuorPlanSheet::t_battle_menu_action_list, Row, ROW_BYTES);
}

// Every valid action-list row, in row order.
TArray<const uint8*> _ValidRows()
{
    // Empty rows are skipped, so an index into the result is not a sheet row number.
    // UpdateFromActionList pairs these indexes with the entries.
    TArray<const uint8*> Out;
    const int32 Count = PellSheet_RowCount(QuorPlanSheet::t_battle_menu_action_list);
    for (int32 R = 0; R < Count; ++R)
        if (const uint8* Row = _ActionRow(R); Row && PellSheet_ReadShort(Row, ROW_CASTER) != -1)
            Out.push_back(Row);
    return Out;
}

// The row size asked for ends just after the short: reading the sort key at 664 needs 666 bytes.
// Default is returned when no row is found.
int32 _UnionShort(int32 Union, int32 Offset, int32 Default)
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_union_battle, Union, Offset + 2);
    return Row ? PellSheet_ReadShort(Row, Offset) : Default;
}

// The action's name: word_battle_action row of the action's first short.
FPellCodes _ActionName(int32 ActionId)
{
    if (ActionId == -1)
        return {};
    // Two lookups follow: the action row's first short picks the word row, and that row's first
    // int32 is the id given to PlanData_GetString. A missing row at either step gives an empty
    // name, which DrawEntry does not draw.
    const uint8* Action = PellSheet_FindRow(QuorPlanSheet::battle_action_data, ActionId, 2);
    if (!Action)
        return {};
    const uint8* Word =
        PellSheet_FindRow(QuorPlanSheet::word_battle_action, PellSheet_ReadUShort(Action, 0), 4);
    return Word ? PlanData_GetString(_ReadInt(Word, 0)) : FPellCodes{};
}

// A party id of -1 means a monster, whose face is found by its monster id. Other units go through
// t_unit_param to the battle character number. The result is null when a row or the menu manager
// is missing.
UTexture2D* _FaceOf(int32 Caster)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_battle, Caster, UNIT_MONSTER_ROW + 2);
    if (!Menus || !Unit)
        return nullptr;
    const int32 Party = PellSheet_ReadShort(Unit, UNIT_PARTY_ROW);
    if (Party == -1)
        return Menus->GetMonsterFaceTexture(PellSheet_ReadShort(Unit, UNIT_MONSTER_ROW));
    const uint8* Param = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Party, PARAM_BATTLE_CHARACTER + 2);
    return Param ? Menus->GetFaceTexture(PellSheet_ReadUShort(Param, PARAM_BATTLE_CHARACTER)) : nullptr;
}

UPellBattleUnionStatusList* _UnionStatusList()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    return Menu ? Menu->GetUnionStatusList() : nullptr;
}

UPellBattleEnemyUnionList* _EnemyUnionList()
{
    UPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    return Menu ? Menu->GetEnemyUnionList() : nullptr;
}

// The union status list takes the player-side targets to show, once it
// offers them a place.
template <class TList> void _HandUnions(TList& List, const TArray<int32>& Unions)
{
    // The test is made at compile time: a list type without a fitting SetUnions still compiles,
    // and the call is simply left out. The casts to void keep both parameters used in that case.
    if constexpr (requires { List.SetUnions(Unions); })
        List.SetUnions(Unions);
    (void)List;
    (void)Unions;
}

bool _IsOwnSide(int32 UnionType)
{
    return UnionType >= 0 && UnionType <= 2;
}
} // namespace

// ---- Screen effects ----

void PellBattle_DrawWidgetTile(FCanvas* Canvas, UUIObject* Widget, float X, float Y, FLinearColor Colour,
                               UMaterialInstanceConstant* Material, bool bTint)
{
    auto* Image = Cast<UUIImage>(Widget);
    if (!Canvas || !Image || !Image->ImageComponent)
        return;
    const UUIComp_DrawImage& Draw = *Image->ImageComponent;
    float U = 0, V = 0, UL = 1, VL = 1;
    Draw.GetDrawCoordinates(U, V, UL, VL);
    // A material passed in replaces the widget's own surface, and its parameters are the caller's
    // task, since Color is written only to the widget's own instance. A plain texture takes Colour
    // through the tile call instead. With any other surface nothing is drawn.
    UObject* Surface = Material ? static_cast<UObject*>(Material) : Draw.GetSurface();
    if (bTint)
        Colour = Draw.GetDrawColor() * Colour;
    if (auto* Instance = Cast<UMaterialInstanceConstant>(Surface))
    {
        if (!Material)
            Instance->SetVectorParameterValue(FName(TEXT("Color")), Colour);
        DrawCanvasTriangleScaled(Canvas, X, Y, Widget->Size.X, Widget->Size.Y, U, V, UL, VL,
                                 Instance->GetRenderProxy());
    }
    else if (auto* Texture = Cast<UTexture2D>(Surface))
        DrawCanvasTileScaled(Canvas, X, Y, Widget->Size.X, Widget->Size.Y, U, V, UL, VL, Colour,
                             Texture->Resource, true);
}

// The caller owns the result and must give it back through PellBattle_ReleaseScreenEffect, because
// the root set keeps the component alive even when nothing points to it. Null comes back when the
// template or the actor that holds the effects is missing.
UParticleSystemComponent* PellBattle_CreateScreenEffect(UParticleSystem* Template)
{
    AActor* Holder = PellUI_GetEffectActor();
    if (!Template || !Holder)
        return nullptr;
    auto* Component = ConstructObject<UVFXParticleSystemComponent>(GetTransientPackage());
    if (!Component)
        return nullptr;
    Component->AddToRoot();
    Component->bAutoActivate = false;
    Component->SetTemplate(Template);
    // Drawn in the canvas scene, over the windows under it.
    Component->VFXFlags |= PSCFLAG_TreatAsCanvasEffect;
    Holder->AttachComponent(Component);
    // Playing from its start, held hidden until its active flag is set.
    Component->ActivateSystem();
    Component->SetDisp2(false, true);
    return Component;
}

// Takes the pointer by reference and clears it, so the owner keeps no pointer to a killed
// component and a second call returns at once. Leaving the root set is what lets the component be
// collected.
void PellBattle_ReleaseScreenEffect(UParticleSystemComponent*& Component)
{
    if (!Component)
        return;
    Component->ReleaseVFX();
    Component->RemoveFromRoot();
    Component->MarkPendingKill();
    Component = nullptr;
}

void PellBattle_RestartScreenEffect(UParticleSystemComponent* Component)
{
    if (!Component)
        return;
    Component->ResetParticles();
    Component->bWasDeactivated = true; // the system starts again from its first frame
    Component->ActivateSystem();
    Component->SetDisp2(true, true);
}

// Only deactivates the system. The component stays attached and rooted, and its owner must still
// release it.
void PellBattle_EndScreenEffect(UParticleSystemComponent* Component)
{
    if (Component)
        Component->DeactivateSystem();
}

void PellBattle_PlaceScreenEffect(UParticleSystemComponent* Component, float X, float Y,
                                  const FLinearColor& Color, float Scale)
{
    if (!Component)
        return;
    Component->SetVFXColor(Color.R, Color.G, Color.B, Color.A);
    Component->Scale = Scale;
    // The component's present Z is read back and passed on, so only the screen X and Y change.
    SetComponentScreenPosition(*Component, X, Y, GetComponentScreenPosition(*Component).Z);
}

// ---- Life ----

void UPellBattleActionOrderList::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    for (UParticleSystem* Template : m_EffectTemplates)
        if (Template)
            Out.push_back(Template);
    // The entries hold plain pointers. The effects and materials are also rooted, but m_FaceTex is
    // not rooted by this class, so this report is how the collector learns that the list uses it.
    for (const FPellActOrdInfo& Entry : m_ActOrdList)
        for (UObject* Object :
             {static_cast<UObject*>(Entry.m_FaceTex), static_cast<UObject*>(Entry.m_FaceMatIns),
              static_cast<UObject*>(Entry.m_FacePSC), static_cast<UObject*>(Entry.m_HitPSC),
              static_cast<UObject*>(Entry.m_FlashPSC)})
            if (Object)
                Out.push_back(Object);
}

void UPellBattleActionOrderList::FinishDestroy()
{
    // Rooted components and materials would not be collected along with the window, so they are
    // released before the base class finishes.
    ReleaseEntries();
    UPellSelectWindow::FinishDestroy();
}

void UPellBattleActionOrderList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    const FString Suffix = Pell_CurrentLanguageSuffix();
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLACTORD_SCENE);
    const FString Localised = TEXT("MENU_1030_01") + Suffix;
    // A slot that stays null is tolerated: AddReferencedObjects and PellBattle_CreateScreenEffect
    // both test for it, and the effect is then missing from the row.
    for (size_t I = 0; I < GTemplates.size(); ++I)
        m_EffectTemplates[I] = LoadObject<UVFXParticleSystem>(
            GTemplates[I].bLocalised ? *Localised : TEXT("MENU_1030_00_INTER"), GTemplates[I].Name);
    // Union type colours: alpha column 8, red 9, green 10, blue 11, 0..255.
    m_UnionTypeColors.fill(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    // When the table cannot be loaded, the white filled in above stays as the colour of each type.
    if (const UPellMenuData* Table = UPellMenuData::Load(TEXT("BTL_MENU_DAT") + Suffix, TEXT("union_type")))
        for (int32 Type = 0; Type < PELLACTORD_UNION_TYPES; ++Type)
            m_UnionTypeColors[size_t(Type)] = PellBattle_UnionTypeColour(*Table, Type, 8, 9);
}

void UPellBattleActionOrderList::Show()
{
    // A list already open or showing is left as it is, because a rebuild releases the running
    // effects and starts the opening slide again.
    if (State != PELLWINDOW_OPEN && State != PELLWINDOW_SHOWING)
        RebuildList();
    SetState(PELLWINDOW_SHOWING);
}

void UPellBattleActionOrderList::Hide()
{
    // The two target lists belong to the battle menu and not to this window, so they are hidden
    // only if this window was opening, showing or open.
    if (State == PELLWINDOW_OPEN || State == PELLWINDOW_OPENING || State == PELLWINDOW_SHOWING)
        HideTargetLists();
    SetState(PELLWINDOW_HIDING);
}

// Only asks for the closing state. The entries are released later, when Tick finds the state
// PELLWINDOW_CLOSED and calls OnRemove.
void UPellBattleActionOrderList::Close()
{
    SetState(PELLWINDOW_CLOSING);
}

void UPellBattleActionOrderList::OnRemove()
{
    ReleaseEntries();
    m_ListFlags &= ~PELLACTORD_LIST_EMPTY;
    PellWindow_CloseScene(UIScene);
}

void UPellBattleActionOrderList::CreatePanels()
{
    SetState(PELLWINDOW_OPENING);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_ROW)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    // Comes after the scene's panels are bound, since RebuildList reads cell positions and the
    // parent of the face material from the scene's widgets.
    RebuildList();
}

// ---- The list ----

void UPellBattleActionOrderList::ReleaseEntry(FPellActOrdInfo& Entry)
{
    PellBattle_ReleaseScreenEffect(Entry.m_FacePSC);
    PellBattle_ReleaseScreenEffect(Entry.m_HitPSC);
    PellBattle_ReleaseScreenEffect(Entry.m_FlashPSC);
    // Undoes the AddToRoot made in RebuildList. The face texture came from the menu manager, so it
    // is not released here.
    if (Entry.m_FaceMatIns)
    {
        Entry.m_FaceMatIns->RemoveFromRoot();
        Entry.m_FaceMatIns->MarkPendingKill();
        Entry.m_FaceMatIns = nullptr;
    }
    Entry.m_ActName.clear();
    Entry.m_PcTargets.clear();
    Entry.m_EnemyTargets.clear();
}

void UPellBattleActionOrderList::ReleaseEntries()
{
    // The entries must be released one by one before the clear, which would otherwise lose the
    // last pointers to components that are still rooted.
    for (FPellActOrdInfo& Entry : m_ActOrdList)
        ReleaseEntry(Entry);
    m_ActOrdList.clear();
}

// Splits the row's target unions by side: numbers from 8 up are enemies and keep the order of the
// row, lower ones are sorted by their sort key. Both lists are emptied first, so the method can be
// called again on an entry in use.
void UPellBattleActionOrderList::FillTargets(FPellActOrdInfo& Entry, const uint8* Row) const
{
    Entry.m_PcTargets.clear();
    Entry.m_EnemyTargets.clear();
    for (int32 T = 0; T < PELLACTORD_TARGET_SLOTS; ++T)
    {
        const int32 Union = PellSheet_ReadShort(Row, ROW_TARGETS + 2 * T);
        if (Union == -1)
            continue;
        if (Union >= FIRST_ENEMY_UNION)
        {
            Entry.m_EnemyTargets.push_back(Union);
            continue;
        }
        const int32 Key = _UnionShort(Union, UNION_ORDER_KEY, 0);
        // Inserts before the first larger key, so equal keys stay in the order of the row. Keys 3,
        // 1, 3 end up as 1, 3, 3, with the first 3 read still ahead of the second.
        auto At = std::find_if(Entry.m_PcTargets.begin(), Entry.m_PcTargets.end(),
                               [Key](int32 Other) { return _UnionShort(Other, UNION_ORDER_KEY, 0) > Key; });
        Entry.m_PcTargets.insert(At, Union);
    }
}

// Row counts from 0, so callers pass a turn minus 1, and an entry with turn 0 asks for row -1.
// Element 2 has a different widget for each side, which is why the union type is needed. Without
// the list widget the position is 0, 0.
FVector2D UPellBattleActionOrderList::CellPosition(int32 Element, int32 UnionType, int32 Row)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    if (!List)
        return {0.0f, 0.0f};
    int32 Widget = GElementWidgets[size_t(Element)];
    if (Element == 2 && !_IsOwnSide(UnionType))
        Widget = W_FRAME_OTHER;
    return List->GetCellPositionIn(W_ROW, Widget, 0, Row);
}

void UPellBattleActionOrderList::RebuildList()
{
    ReleaseEntries();
    m_ListFlags &= ~PELLACTORD_LIST_EMPTY;
    UMaterialInterface* FaceParent = PellBattle_ParentMaterialOf(FindChildWidget(W_FACE));
    for (const uint8* Row : _ValidRows())
    {
        FPellActOrdInfo& Entry = m_ActOrdList.emplace_back();
        // Both turns start equal, so Tick sees no change of row and leaves the opening slide set
        // up below alone.
        Entry.m_Turn = Entry.m_ShowTurn = _ReadInt(Row, ROW_TURN);
        Entry.m_SPFlag = uint32(_ReadInt(Row, ROW_SP_FLAG));
        Entry.m_Caster = PellSheet_ReadShort(Row, ROW_CASTER);
        Entry.m_ActionId = _ReadInt(Row, ROW_ACTION_ID);
        Entry.m_SPRest = ~0u;
        // No action has been shown by an event yet, so the first PELLACTORD_NAME_PENDING that runs
        // its time looks the name up again, even if the action is the same.
        Entry.m_ShowActionId = -1;
        Entry.m_bFirstSlide = true;
        for (int32 S = 0; S < PELLACTORD_UNIT_SLOTS; ++S)
            Entry.m_UnitSlots[size_t(S)] = PellSheet_ReadShort(Row, ROW_UNIT_SLOTS + 2 * S);
        FillTargets(Entry, Row);
        Entry.m_ActName = _ActionName(Entry.m_ActionId);
        Entry.m_FaceTex = _FaceOf(Entry.m_Caster);
        // Units are numbered five to a union: caster 42 gives 42 / 5 = 8, the first enemy union.
        Entry.m_UnionType = _UnionShort(Entry.m_Caster / UNITS_PER_UNION, UNION_TYPE, 0);
        // Without a parent material the entry gets no face material, and DrawEntry then leaves the
        // face out.
        if (FaceParent)
        {
            Entry.m_FaceMatIns = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
            if (!Entry.m_FaceMatIns)
                GLog->Logf(NAME_Warning, TEXT("check failed: ao.m_FaceMatIns (UMaterialInstanceConstant)"));
            else
            {
                Entry.m_FaceMatIns->AddToRoot();
                Entry.m_FaceMatIns->SetParent(FaceParent);
                Entry.m_FaceMatIns->SetTextureParameterValue(FName(TEXT("Face")), Entry.m_FaceTex);
            }
        }
        for (int32 E = 0; E < PELLACTORD_ELEMENTS; ++E)
        {
            // The end is the element's cell, and the start lies further off the higher the turn:
            // turn 3 starts three shifts away from its cell. m_CurPos begins at the start so that
            // a draw before the first Tick finds valid positions.
            const FVector2D End = CellPosition(E, Entry.m_UnionType, Entry.m_Turn - 1);
            Entry.m_EndPos[size_t(E)] = End;
            Entry.m_StartPos[size_t(E)] = Entry.m_CurPos[size_t(E)] =
                FVector2D(End.X - PELLACTORD_SLIDE_SHIFT * float(Entry.m_Turn), End.Y);
        }
        // A negative time is a delay. Tick counts it up and the rate stays 0 until it passes zero,
        // so turn 3 waits three delays and the rows come in one after another.
        Entry.m_MoveTime = -PELLACTORD_SLIDE_DELAY * float(Entry.m_Turn);
    }
    if (m_ActOrdList.empty())
        m_ListFlags |= PELLACTORD_LIST_EMPTY;
    // Only the head of the order shows its targets. Later heads get theirs from Tick.
    for (const FPellActOrdInfo& Entry : m_ActOrdList)
        if (Entry.m_Turn == 1)
            ShowTargets(Entry);
}

void UPellBattleActionOrderList::UpdateFromActionList()
{
    // A window that is inactive or hiding takes no changes; Show rebuilds the list from the sheet
    // when it opens again.
    if (!IsActive() || State == PELLWINDOW_HIDING)
        return;
    const TArray<const uint8*> Rows = _ValidRows();
    // Rows and entries are paired by index without comparing casters, so the valid rows must keep
    // the order they had in RebuildList. Surplus rows or entries are left alone.
    for (size_t K = 0; K < Rows.size() && K < m_ActOrdList.size(); ++K)
    {
        FPellActOrdInfo& Entry = m_ActOrdList[K];
        // The turn of a leaving entry is held by RunSpecialEvents and PlaceLeavingEntries until
        // its time is up; copying the sheet's turn here would cut that short.
        if (Entry.IsLeaving())
            continue;
        Entry.m_Turn = _ReadInt(Rows[K], ROW_TURN);
        Entry.m_SPFlag = uint32(_ReadInt(Rows[K], ROW_SP_FLAG));
        Entry.m_ActionId = _ReadInt(Rows[K], ROW_ACTION_ID);
    }
    if (Rows.empty())
        m_ListFlags |= PELLACTORD_LIST_EMPTY;
    else
        m_ListFlags &= ~PELLACTORD_LIST_EMPTY;
}

// A side without targets is left as it is, not hidden, so a caller that wants a list gone must use
// HideTargetLists.
void UPellBattleActionOrderList::ShowTargets(const FPellActOrdInfo& Entry)
{
    if (!Entry.m_PcTargets.empty())
        if (UPellBattleUnionStatusList* List = _UnionStatusList())
        {
            List->SetMode(0);
            List->SetDrawOffset(0.0f, 0.0f);
            List->Show();
            _HandUnions(*List, Entry.m_PcTargets);
        }
    if (!Entry.m_EnemyTargets.empty())
        if (UPellBattleEnemyUnionList* List = _EnemyUnionList())
        {
            List->Show();
            List->SetUnions(Entry.m_EnemyTargets);
        }
}

void UPellBattleActionOrderList::HideTargetLists()
{
    if (UPellBattleUnionStatusList* List = _UnionStatusList())
        List->Hide();
    if (UPellBattleEnemyUnionList* List = _EnemyUnionList())
        List->Hide();
}

// The pointer leads into m_ActOrdList and is good only until the list is next rebuilt or released.
FPellActOrdInfo* UPellBattleActionOrderList::FindEntry(int32 Caster)
{
    for (FPellActOrdInfo& Entry : m_ActOrdList)
        if (Entry.m_Caster == Caster)
            return &Entry;
    return nullptr;
}

void UPellBattleActionOrderList::StartHitEffect(int32 Caster, int32 Kind)
{
    FPellActOrdInfo* Entry = FindEntry(Caster);
    if (!Entry)
        return;
    PellBattle_ReleaseScreenEffect(Entry->m_HitPSC);
    // Kind 1 gives template 13 + 1 = 14. A kind outside 0..2 starts nothing, so such a call just
    // removes the effect that was running.
    if (Kind >= 0 && Kind <= 2)
        Entry->m_HitPSC = MakeEffect(T_HIT_FIRST + Kind);
}

void UPellBattleActionOrderList::SetFaceEffect(int32 Caster, UParticleSystem* Template)
{
    FPellActOrdInfo* Entry = FindEntry(Caster);
    if (!Entry)
        return;
    // A null template makes this a plain removal. The effect lasts until the next special event of
    // the entry, which releases m_FacePSC as well.
    PellBattle_ReleaseScreenEffect(Entry->m_FacePSC);
    Entry->m_FacePSC = PellBattle_CreateScreenEffect(Template);
}

int32 UPellBattleActionOrderList::GetHeadCaster() const
{
    for (const FPellActOrdInfo& Entry : m_ActOrdList)
        if (Entry.m_Turn == 1)
            return Entry.m_Caster;
    return -1;
}

// Returns null when no entry has turn 1. Otherwise the array belongs to the entry and goes away
// with the next rebuild.
const int32* UPellBattleActionOrderList::GetHeadUnitSlots() const
{
    for (const FPellActOrdInfo& Entry : m_ActOrdList)
        if (Entry.m_Turn == 1)
            return Entry.m_UnitSlots.data();
    return nullptr;
}

UParticleSystemComponent* UPellBattleActionOrderList::MakeEffect(int32 Template) const
{
    // T_NONE in the effect table ends here as a null component, which is how a special bit has no
    // face or flash effect.
    if (Template < 0 || Template >= PELLACTORD_EFFECT_TEMPLATES)
        return nullptr;
    return PellBattle_CreateScreenEffect(m_EffectTemplates[size_t(Template)]);
}

void UPellBattleActionOrderList::SetEntryEffectsActive(FPellActOrdInfo& Entry, bool bActive)
{
    for (UParticleSystemComponent* Effect : {Entry.m_FacePSC, Entry.m_HitPSC, Entry.m_FlashPSC})
        if (Effect)
            Effect->SetDisp2(bActive, true);
}

// ---- Per frame ----

void UPellBattleActionOrderList::PlaceLeavingEntries()
{
    // The leaving entries, the longest gone first.
    TArray<FPellActOrdInfo*> Order;
    for (FPellActOrdInfo& Entry : m_ActOrdList)
    {
        if (!Entry.IsLeaving())
            continue;
        if (!Order.empty() && Entry.m_LeaveTime > Order.front()->m_LeaveTime)
            Order.insert(Order.begin(), &Entry);
        else
            Order.push_back(&Entry);
    }
    // Leaving entries do not count as holding a row, so only the entries that stay can push one
    // further down.
    auto Taken = [this](int32 Position)
    {
        return std::any_of(m_ActOrdList.begin(), m_ActOrdList.end(),
                           [Position](const FPellActOrdInfo& E)
                           { return !E.IsLeaving() && E.m_Turn == Position; });
    };
    int32 Counter = 0;
    for (FPellActOrdInfo* Leaving : Order)
    {
        // Looks for the first row that no staying entry holds. With turns 1 and 3 held, and more
        // than three rows shown, the first leaving entry gets row 2; Counter is then 2, so the
        // next one starts at row 3, finds it held and gets row 4.
        int32 Position = Counter + 1;
        bool bKeep = false;
        while (Taken(Position))
        {
            ++Counter;
            // When the last shown row is held too, the search stops and the entry keeps the turn
            // it has.
            if (Position >= PELLACTORD_SHOWN_ROWS)
            {
                bKeep = true;
                break;
            }
            ++Position;
        }
        if (bKeep)
            continue;
        Leaving->m_Turn = Position;
        ++Counter;
    }
}

uint32 UPellBattleActionOrderList::RunSpecialEvents(FPellActOrdInfo& Entry, float DeltaSeconds)
{
    (void)DeltaSeconds;
    // Fresh bits run at once and replace whatever was waiting. Without fresh bits, the leftovers
    // in m_SPRest run once PELLACTORD_PENDING_SECONDS have passed. For bits 1 and 4 together, this
    // call starts 4 and stores 1, and a later call starts 1.
    uint32 Bits = Entry.m_SPFlag;
    if (Bits == 0)
    {
        if (!Entry.m_bPending || Entry.m_PendTime < PELLACTORD_PENDING_SECONDS)
            return 0;
        Bits = Entry.m_SPRest;
    }
    if (Bits == 0)
        return 0;
    // The traces of the last event are removed before a new one starts, so effects and state bits
    // of two events never mix. This also ends a leave in progress, because PELLACTORD_LEAVING is
    // cleared here.
    PellBattle_ReleaseScreenEffect(Entry.m_FacePSC);
    PellBattle_ReleaseScreenEffect(Entry.m_FlashPSC);
    Entry.m_State &= ~(PELLACTORD_CLOCK_AT_HEAD | PELLACTORD_LEAVING | PELLACTORD_NAME_PENDING);
    Entry.m_EffectTime = 0.0f;
    Entry.m_PendTime = 0.0f;
    Entry.m_bPending = false;
    uint32 Started = 0;
    for (const FSpecialEffect& Special : GSpecialEffects)
    {
        if ((Bits & Special.Bit) == 0)
            continue;
        // One event starts per call. Further set bits only mark the entry as pending and stay in
        // Bits, which goes to m_SPRest after the loop.
        if (Started != 0)
        {
            Entry.m_bPending = true;
            continue;
        }
        Started = Special.Bit;
        Bits &= ~Special.Bit;
        Entry.m_FacePSC = MakeEffect(_IsOwnSide(Entry.m_UnionType) ? Special.FaceOwn : Special.FaceOther);
        Entry.m_FlashPSC = MakeEffect(Special.Flash);
        Entry.m_State |= Special.StateBits;
        // A stopped entry already out of the order is held at the row it was last shown in, so no
        // slide starts yet. Its effects are told to end, and Tick sets the turn to 0 after
        // PELLACTORD_LEAVE_SECONDS.
        if (Special.Bit == PELLACTORD_SP_STOPPED && Entry.m_Turn < 1)
        {
            PellBattle_EndScreenEffect(Entry.m_FacePSC);
            PellBattle_EndScreenEffect(Entry.m_FlashPSC);
            Entry.m_State |= PELLACTORD_LEAVING;
            Entry.m_Turn = Entry.m_ShowTurn;
            Entry.m_LeaveTime = 0.0f;
        }
    }
    Entry.m_SPRest = Bits;
    // Cleared so that the same event does not start again next frame; UpdateFromActionList sets it
    // anew from the sheet.
    Entry.m_SPFlag = 0;
    return Started;
}

void UPellBattleActionOrderList::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (IsOpen() && State == PELLWINDOW_OPEN)
    {
        const float Dt = DeltaSeconds;
        // Runs before the loop so that a row given to a leaving entry starts its slide in the same
        // frame.
        PlaceLeavingEntries();
        bool bTargetsShown = false;
        bool bTargetsTimed = false;
        for (FPellActOrdInfo& Entry : m_ActOrdList)
        {
            Entry.m_MoveTime = std::min(Entry.m_MoveTime + Dt, PELLACTORD_MOVE_SECONDS);
            const bool bSettled = Entry.IsSettled();
            // The effect clock stands still during a slide. With PELLACTORD_CLOCK_AT_HEAD it also
            // waits until the entry has reached turn 1, and the change of name, which is timed by
            // this clock, waits with it.
            if (bSettled && (!(Entry.m_State & PELLACTORD_CLOCK_AT_HEAD) || Entry.m_Turn == 1))
                Entry.m_EffectTime += Dt;
            if ((Entry.m_State & PELLACTORD_SHOW_TARGETS) && !bTargetsShown)
            {
                UPellBattleUnionStatusList* Own = _UnionStatusList();
                UPellBattleEnemyUnionList* Enemy = _EnemyUnionList();
                // New targets wait until both lists are inactive, so those of the last head are
                // gone first. The flag lets one entry per frame through, and the state bit stays
                // set for another try next frame.
                if (!(Own && Own->IsActive()) && !(Enemy && Enemy->IsActive()))
                {
                    bTargetsShown = true;
                    ShowTargets(Entry);
                    Entry.m_State &= ~PELLACTORD_SHOW_TARGETS;
                }
            }
            // One entry per frame runs this timer. When the menu constant's time is over, the
            // targets are forgotten and both lists hidden; without a menu manager the limit is 0,
            // so they go at once.
            if ((Entry.m_State & PELLACTORD_HIDE_TARGETS) && !bTargetsTimed)
            {
                bTargetsTimed = true;
                Entry.m_TargetTime += Dt;
                const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
                const float Limit = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(20) : 0.0f;
                if (Entry.m_TargetTime > Limit)
                {
                    Entry.m_PcTargets.clear();
                    Entry.m_EnemyTargets.clear();
                    HideTargetLists();
                    Entry.m_State &= ~PELLACTORD_HIDE_TARGETS;
                }
            }
            if (Entry.m_bPending)
                Entry.m_PendTime += Dt;
            const uint32 Started = RunSpecialEvents(Entry, Dt);
            // The old name stays until the entry has settled and the effect has run for
            // PELLACTORD_NAME_DELAY, so that the text changes under the flash and not during a
            // slide.
            if ((Entry.m_State & PELLACTORD_NAME_PENDING) && Entry.m_ActionId != Entry.m_ShowActionId &&
                Entry.IsSettled() && Entry.m_EffectTime >= PELLACTORD_NAME_DELAY)
            {
                Entry.m_ActName = _ActionName(Entry.m_ActionId);
                Entry.m_ShowActionId = Entry.m_ActionId;
                Entry.m_State &= ~PELLACTORD_NAME_PENDING;
            }
            // Turn 0 is set before the comparison of turns below, so the slide out of the list
            // begins in the frame in which the leave time ends.
            if (Entry.IsLeaving())
            {
                Entry.m_LeaveTime += Dt;
                if (Entry.m_LeaveTime >= PELLACTORD_LEAVE_SECONDS)
                {
                    Entry.m_State &= ~PELLACTORD_LEAVING;
                    Entry.m_Turn = 0;
                }
            }
            // Slides run from cell to cell: going from turn 3 to 2 moves from row index 2 to 1.
            // The start is the cell of the last turn shown and not m_CurPos. m_ShowTurn is then
            // brought level, or the slide would start again each frame.
            if (Entry.m_ShowTurn != Entry.m_Turn)
            {
                for (int32 E = 0; E < PELLACTORD_ELEMENTS; ++E)
                {
                    Entry.m_StartPos[size_t(E)] = CellPosition(E, Entry.m_UnionType, Entry.m_ShowTurn - 1);
                    Entry.m_EndPos[size_t(E)] = CellPosition(E, Entry.m_UnionType, Entry.m_Turn - 1);
                }
                Entry.m_MoveTime = 0.0f;
                Entry.m_ShowTurn = Entry.m_Turn;
                Entry.m_bFirstSlide = false;
            }
            // Read once for both tests below: an entry that has left the order with targets starts
            // the hide timer, and a head without targets fetches them.
            const bool bNoTargets = Entry.m_PcTargets.empty() && Entry.m_EnemyTargets.empty();
            if (Entry.m_Turn < 1 && !bNoTargets)
                Entry.m_State |= PELLACTORD_HIDE_TARGETS;
            if (Entry.m_Turn == 1 && (bNoTargets || (Started & GRetargetBits) != 0))
            {
                Entry.m_PcTargets.clear();
                Entry.m_EnemyTargets.clear();
                // The row is found by caster, because the entry's own index is not known here. If
                // the sheet gives no targets either, both lists are hidden, and the next frame
                // tries again.
                for (const uint8* Row : _ValidRows())
                    if (PellSheet_ReadShort(Row, ROW_CASTER) == Entry.m_Caster)
                    {
                        FillTargets(Entry, Row);
                        break;
                    }
                if (Entry.m_PcTargets.empty() && Entry.m_EnemyTargets.empty())
                    HideTargetLists();
                else
                    Entry.m_State |= PELLACTORD_SHOW_TARGETS;
            }
            // The factor 2 brings the rate to 1 at 0.5 seconds, so it has to agree with
            // PELLACTORD_MOVE_SECONDS, which caps the time. At 0.25 seconds the rate is 0.5,
            // halfway between the two cells.
            Entry.m_MoveRate = Entry.m_MoveTime < 0.0f ? 0.0f : 2.0f * Entry.m_MoveTime;
            for (size_t E = 0; E < size_t(PELLACTORD_ELEMENTS); ++E)
                Entry.m_CurPos[E] =
                    Entry.m_StartPos[E] + (Entry.m_EndPos[E] - Entry.m_StartPos[E]) * Entry.m_MoveRate;
        }
        // The rows in the order take their effects on; the flash shows on rows 1-3 only.
        for (FPellActOrdInfo& Entry : m_ActOrdList)
        {
            // New components are created hidden and RunSpecialEvents may have just made some, so
            // this pass comes after the loop and switches them on.
            const bool bInOrder = Entry.m_Turn > 0;
            SetEntryEffectsActive(Entry, bInOrder);
            if (Entry.m_FlashPSC && Entry.m_Turn > PELLACTORD_NAMED_ROWS)
                Entry.m_FlashPSC->SetDisp2(false, true);
        }
    }
    // The effects hang on a separate actor and not on this window, so they have to be switched off
    // by themselves when the window is hidden.
    if (State == PELLWINDOW_HIDDEN)
        for (FPellActOrdInfo& Entry : m_ActOrdList)
            SetEntryEffectsActive(Entry, false);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---- Drawing ----

void UPellBattleActionOrderList::DrawEntry(FCanvas* Canvas, FPellActOrdInfo& Entry, int32 Position)
{
    FLinearColor Colour = Color;
    // During the opening slide the row fades in with its movement: at rate 0.5 it has half its
    // alpha, and while it waits out its delay it cannot be seen. Later slides keep the full alpha.
    if (Entry.m_bFirstSlide)
        Colour.A *= Entry.m_MoveRate;
    const bool bNamed = Position <= PELLACTORD_NAMED_ROWS;
    auto At = [&](int32 Element) { return Entry.m_CurPos[size_t(Element)] + FVector2D(X, Y); };

    FVector2D P = At(0);
    PellBattle_DrawWidgetTile(Canvas, FindChildWidget(W_BASE), P.X, P.Y, Colour);
    if (bNamed)
    {
        P = At(1);
        PellBattle_DrawWidgetTile(Canvas, FindChildWidget(W_PLATE), P.X, P.Y, Colour);
    }
    // The union-type frame: its own material with the window colour and the type colour.
    UUIObject* Frame = FindChildWidget(_IsOwnSide(Entry.m_UnionType) ? W_FRAME_OWN : W_FRAME_OTHER);
    if (auto* Image = Cast<UUIImage>(Frame); Image && Image->ImageComponent)
    {
        P = At(2);
        if (auto* Material = Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface()))
        {
            // The type comes from the sheet and is used as an index, so it is clamped to the
            // table. Rows of one side share this widget's material, which is why both colours are
            // set again for each row.
            const size_t Type = size_t(std::clamp(Entry.m_UnionType, 0, PELLACTORD_UNION_TYPES - 1));
            Material->SetVectorParameterValue(FName(TEXT("Color")), Colour);
            Material->SetVectorParameterValue(FName(TEXT("Color_2")), m_UnionTypeColors[Type]);
            PellBattle_DrawWidgetTile(Canvas, Frame, P.X, P.Y, Colour, Material);
        }
        else
            PellBattle_DrawWidgetTile(Canvas, Frame, P.X, P.Y, Colour);
    }
    if (Entry.m_FaceMatIns)
    {
        P = At(3);
        Entry.m_FaceMatIns->SetVectorParameterValue(FName(TEXT("Color")), Colour);
        Entry.m_FaceMatIns->SetScalarParameterValue(FName(TEXT("saido")), Entry.m_bGray ? 0.25f : 1.0f);
        PellBattle_DrawWidgetTile(Canvas, FindChildWidget(W_FACE), P.X, P.Y, Colour, Entry.m_FaceMatIns);
    }
    if (bNamed && !Entry.m_ActName.empty())
        if (auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_NAME)))
        {
            P = At(4);
            const FLinearColor Text = Box->GetColor() * Colour;
            PellMessageManager::Get().DrawTextImmediate(
                Canvas, P.X, P.Y, Entry.m_ActName, PellFontManager::GetFont(Box->m_FontNo), Text.R, Text.G,
                Text.B, Text.A, Box->m_FontScale[0], Box->m_FontScale[1], float(Box->m_CharSpacing),
                float(Box->m_LineSpacing), Box->Size.X, Box->Size.Y, 0, 0);
        }
    auto Place = [&](UParticleSystemComponent* Effect, int32 Element, int32 WidgetId)
    {
        UUIObject* Widget = FindChildWidget(WidgetId);
        if (!Effect || !Widget)
            return;
        // Effects are placed by the centre of their widget: one of 40 by 20 at 100, 50 puts the
        // effect at 120, 60. The scale comes from the widget when it is a UPellUIVFX, else it is
        // 1.
        const FVector2D Point = At(Element) + Widget->Size * 0.5f;
        const auto* Vfx = Cast<UPellUIVFX>(Widget);
        PellBattle_PlaceScreenEffect(Effect, Point.X, Point.Y, Colour, Vfx ? Vfx->m_Scale : 1.0f);
    };
    Place(Entry.m_FacePSC, E_FACE_EFFECT, W_FACE_EFFECT);
    Place(Entry.m_HitPSC, E_HIT_EFFECT, W_FACE_EFFECT);
    if (bNamed)
        Place(Entry.m_FlashPSC, E_FLASH_EFFECT, W_FLASH_EFFECT);
    else if (Entry.m_FlashPSC)
        Entry.m_FlashPSC->SetDisp2(false, true);
}

void UPellBattleActionOrderList::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    if (!IsActive())
        return;
    // Rows are drawn from the top down, one entry for each position, the first found if several
    // share a turn. Entries with turn 0 or beyond the last shown row are not drawn.
    for (int32 Position = 1; Position <= PELLACTORD_SHOWN_ROWS; ++Position)
        for (FPellActOrdInfo& Entry : m_ActOrdList)
            if (Entry.m_Turn == Position)
            {
                DrawEntry(Canvas, Entry, Position);
                break;
            }
    if (!(m_ListFlags & PELLACTORD_LIST_EMPTY))
        if (UUIObject* Header = FindChildWidget(W_HEADER))
        {
            // The header is placed relative to the main layer, the same base the cell positions
            // use, so it lines up with the rows. The last argument mixes in the widget's own
            // colour.
            const FVector2D At = Header->GetPositionSumTo(FindChildWidget(W_ROW));
            PellBattle_DrawWidgetTile(Canvas, Header, X + At.X, Y + At.Y, Color, nullptr, true);
        }
}

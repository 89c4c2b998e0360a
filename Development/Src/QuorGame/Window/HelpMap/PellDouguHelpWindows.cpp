/*
 * Fills and draws the two pages of the item help from rows of the plan-data sheets. Page 1 splits
 * an item key into sheet and row and shows the description that row names. Page 2 looks the whole
 * key up in the component-help sheet and keeps its members and skills; TurnPage then gathers the
 * face, name and usable skills of one member. SetItem fills, TickPage turns the keys into TurnPage
 * calls, and DrawPage reads only what they left behind. Skill icons are looked up during the fill,
 * so the icon table has to be loaded before it.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellDouguHelpWindows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpControllers.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_CLASS(UPellDouguHelpWindow1)
IMPLEMENT_CLASS(UPellDouguHelpWindow2)

UPellDouguHelp* PellDouguHelp_GetController()
{
    // Null while there is no help menu, so callers have to test the result.
    UPellHelpMenu* Help = UPellHelpPageWindow::GetHelpMenu();
    return Help ? Help->GetDouguHelp() : nullptr;
}

namespace
{
// Asked once per listed skill with the skill row and the member row. A call that fails counts as
// not usable.
FBattleFunctionRef GSkillUsable{"Script_ComponentHelp_CheckSkillUsable", 2};

// Page 2's widgets.
enum : int32
{
    // Drawn with W_RULE_END alone when the component has no members.
    W_NOBODY = 145,
    W_PREV_GUIDE = 269,
    // The arrow ids run against the guide ids: previous is 314 and next 313, while the guides are
    // 269 and 270.
    W_PREV_ARROW = 314,
    W_NEXT_GUIDE = 270,
    W_NEXT_ARROW = 313,
    W_INDEX = 22,
    W_SEPARATOR = 35,
    W_COUNT = 23,
    W_FACE = 19,
    W_NAME = 20,
    W_RULE_TOP = 17,
    W_RULE_MID = 21,
    W_LIST = 52,
    W_ROW_ICON = 286,
    W_ROW_NAME = 282,
    W_ROW_USES = 51,
    W_RULE_END = 18,
};

// Where an arrow waits while it is not placed.
constexpr float PARK_X = 0.0f;
constexpr float PARK_Y = -1500.0f;

// Fields of the rows the pages read (byte offsets).
constexpr int32 ITEM_DESCRIPTION_ROW = 2; // u16 row of the description sheet
constexpr int32 HELP_KEY = 0;             // s32 item key
constexpr int32 HELP_SKILLS = 4;          // 15 x s16 battle_action_data rows
// The 15 skills end where this byte begins: 4 + 15 * 2 = 34.
constexpr int32 HELP_COUNT = 34;          // u8 members
constexpr int32 HELP_MEMBERS = 36;        // 21 x s16 t_unit_param rows
// 36 + 2 * 21 = 78 bytes, so a row found with this length covers the last member at bytes 76 and
// 77.
constexpr int32 HELP_BYTES = HELP_MEMBERS + 2 * PELLHELP_COMPONENT_MEMBERS;
constexpr int32 SKILL_NAME = 0;           // s16 word_battle_action row
constexpr int32 SKILL_ICON = 8;           // u8 icon id
constexpr int32 SKILL_FIRST_ITEM = 86;    // s16 row of the first used item
constexpr int32 SKILL_FIRST_COUNT = 88;   // u8
constexpr int32 SKILL_SECOND_COUNT = 92;  // u8
constexpr int32 SKILL_BYTES = SKILL_SECOND_COUNT + 1;
constexpr int32 UNIT_BATTLE_PC = 6;       // u16 unit_battle_pc row of a t_unit_param row

// The description sheet of an item sheet, -1 for another sheet.
int32 _DescriptionSheet(int32 ItemSheet)
{
    switch (ItemSheet)
    {
    case QuorPlanSheet::item_daiji:
        return QuorPlanSheet::msg_item_daiji;
    case QuorPlanSheet::item_dougu:
        return QuorPlanSheet::msg_item_dougu;
    case QuorPlanSheet::item_material:
        return QuorPlanSheet::msg_item_material;
    case QuorPlanSheet::item_mons:
        return QuorPlanSheet::msg_item_mons;
    default:
        return -1;
    }
}

// Copies the bytes because a row is a plain byte pointer with no promise of int32 alignment.
int32 _ReadInt(const uint8* Row, int32 At)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + At, sizeof(Value));
    return Value;
}

// The first component-help row of the item key, null when none.
const uint8* _FindComponentHelp(int32 ItemKey)
{
    // A linear search over the sheet, run once per fill and not per frame. The key is compared
    // whole, sheet half included, and rows that cannot be found are passed over.
    const int32 Rows = PellSheet_RowCount(QuorPlanSheet::t_component_help);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (const uint8* Help = PellSheet_FindRow(QuorPlanSheet::t_component_help, Row, HELP_BYTES);
            Help && _ReadInt(Help, HELP_KEY) == ItemKey)
            return Help;
    return nullptr;
}

// An arrow of a page's effect widget, parked off screen and hidden.
UParticleSystemComponent* _CreateArrow(UPellUIVFX* Widget)
{
    // A missing widget, or one of another class, gives a null arrow; DrawPage then still draws the
    // guide and skips only the effect.
    UParticleSystemComponent* Effect = Widget ? PellHelp_CreatePageEffect(Widget->m_Template) : nullptr;
    if (Effect)
        SetComponentScreenPosition(*Effect, PARK_X, PARK_Y, 0.0f);
    return Effect;
}
} // namespace

// ---- Page 1: the description ----

UPellDouguHelpWindow1::UPellDouguHelpWindow1()
{
    Look = PellHelp_PageLook(EPellHelpPage::Dougu1);
    // Widget 6 is the text box that SetItem fills.
    PageWidgets = {7, 6, 5};
}

// The layers are bound last because SetItem chooses the scene they belong to.
void UPellDouguHelpWindow1::OpenWithItem(int32 Kind, int32 Item, int32 SubValue)
{
    BeginOpen();
    SetItem(Kind, Item, SubValue);
    BindPageLayers();
}

void UPellDouguHelpWindow1::SetItem(int32 Kind, int32 Item, int32 SubValue)
{
    (void)SubValue;
    ShownKind = Kind;
    // Chosen before the sheet test, so the scene follows the kind even when the description stays
    // as it was.
    UsePageScene(Kind == PELLHELP_KIND_COMPONENT ? PELLHELP_SCENE_COMPONENT : PELLHELP_SCENE_ITEM);
    // The high half is the sheet and the low half the row: 0x00880005 is row 5 of sheet 136. The
    // unsigned shift keeps a negative key from giving a negative sheet; -1 becomes 65535 and fails
    // the range test.
    const int32 Sheet = int32(uint32(Item) >> 16);
    if (Sheet < PELLHELP_ITEM_SHEET_FIRST || Sheet > PELLHELP_ITEM_SHEET_LAST)
        return;
    // A row the sheet lacks describes nothing rather than the item before.
    const uint8* Row = PellSheet_FindRow(Sheet, Item & 0xFFFF, ITEM_DESCRIPTION_ROW + 2);
    m_Description = Row ? PellBattle_WordText(_DescriptionSheet(Sheet), PellSheet_ReadUShort(Row, ITEM_DESCRIPTION_ROW))
                        : FPellCodes();
    SetWidgetText(6, m_Description);
}

// ---- Page 2: the component's users and their skills ----

UPellDouguHelpWindow2::UPellDouguHelpWindow2()
{
    Look = PellHelp_PageLook(EPellHelpPage::Dougu2);
    // The header's zeros would name row 0, whereas -1 in m_Skills ends the skill list.
    m_Members.fill(-1);
    m_Skills.fill(-1);
}

// Reports the objects held through raw pointers so that garbage collection keeps them. The icons
// in m_Entries need no report of their own, since they come from m_IconTable.
void UPellDouguHelpWindow2::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellHelpPageWindow::AddReferencedObjects(Out);
    for (const FPellRewardIcon& Icon : m_IconTable)
        if (Icon.Texture)
            Out.push_back(Icon.Texture);
    if (m_FaceTexture)
        Out.push_back(m_FaceTexture);
    for (UParticleSystemComponent* Arrow : m_Yaji)
        if (Arrow)
            Out.push_back(Arrow);
}

void UPellDouguHelpWindow2::FinishDestroy()
{
    // Destroyed without its removal (the window manager's teardown).
    for (UParticleSystemComponent*& Arrow : m_Yaji)
        PellHelp_ReleasePageEffect(Arrow);
    // The same clean-up as ReleasePage but without its bPageMade test, so it also runs for a page
    // that was never made.
    PellReward_EmptyIconTable(m_IconTable);
    m_Entries.clear();
    m_MemberName.clear();
    UPellHelpPageWindow::FinishDestroy();
}

void UPellDouguHelpWindow2::InitPage()
{
    // Emptied first so that a repeated InitPage does not build on the earlier table.
    PellReward_EmptyIconTable(m_IconTable);
    PellReward_LoadIconTable(UPellMenuData::Load(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix(),
                                                 PELLHELP_ICON_TABLE),
                             PELLHELP_ICON_PACKAGE, m_IconTable);
    // Index 0 is the previous arrow and 1 the next; SetArrows and DrawPage count on this order.
    m_Yaji[0] = _CreateArrow(Cast<UPellUIVFX>(FindChildWidget(W_PREV_ARROW)));
    m_Yaji[1] = _CreateArrow(Cast<UPellUIVFX>(FindChildWidget(W_NEXT_ARROW)));
    bPageMade = true;
}

void UPellDouguHelpWindow2::ReleasePage()
{
    // Makes a second release, or one without an InitPage before it, do nothing.
    if (!bPageMade)
        return;
    PellReward_EmptyIconTable(m_IconTable);
    m_Entries.clear();
    m_MemberName.clear();
    for (UParticleSystemComponent*& Arrow : m_Yaji)
        PellHelp_ReleasePageEffect(Arrow);
    bPageMade = false;
}

void UPellDouguHelpWindow2::Show()
{
    // The arrows are not switched on here; DrawPage places them first and then shows them.
    UPellHelpPageWindow::Show();
}

void UPellDouguHelpWindow2::Hide()
{
    UPellHelpPageWindow::Hide();
    // A hidden page is no longer drawn, so its arrows would stay on screen.
    SetArrows(false, false);
}

// Fills before opening, the reverse of page 1: this page's scene does not depend on the item, so
// no layers wait for the fill.
void UPellDouguHelpWindow2::OpenWithItem(int32 Kind, int32 Item, int32 SubValue)
{
    SetItem(Kind, Item, SubValue);
    BeginOpen();
}

void UPellDouguHelpWindow2::SetItem(int32 Kind, int32 Item, int32 SubValue)
{
    (void)SubValue;
    ShownKind = Kind;
    // Only another item goes back to the first member; a refill with the same key keeps the member
    // being viewed.
    if (Item != m_ItemKey)
        m_MemberIndex = 0;
    if (Kind != PELLHELP_KIND_COMPONENT)
    {
        // A count of 0 is enough to retire the old lists, because TurnPage, TickPage and DrawPage
        // test it before they touch a member. m_ItemKey keeps the last component.
        m_MemberCount = 0;
        return;
    }
    m_ItemKey = Item;
    const uint8* Help = _FindComponentHelp(Item);
    if (!Help)
    {
        // No row: a component nobody uses, not the lists of the one before.
        m_MemberCount = 0;
        m_Members.fill(-1);
        m_Skills.fill(-1);
        ClearMember();
        SetArrows(false, false);
        return;
    }
    // The count is a byte and could reach 255; a row that says 30 is cut to 21, which keeps
    // m_MemberIndex inside m_Members.
    m_MemberCount = std::min<int32>(Help[HELP_COUNT], PELLHELP_COMPONENT_MEMBERS);
    for (int32 I = 0; I < PELLHELP_COMPONENT_MEMBERS; ++I)
        m_Members[size_t(I)] = int16(PellSheet_ReadShort(Help, HELP_MEMBERS + 2 * I));
    // The narrowing to int16 keeps the end mark: stored bytes FF FF compare equal to -1 in
    // TurnPage.
    for (int32 I = 0; I < PELLHELP_COMPONENT_SKILLS; ++I)
        m_Skills[size_t(I)] = int16(PellSheet_ReadShort(Help, HELP_SKILLS + 2 * I));
    // This matters for a single member, where both arrows go off and TurnPage leaves them alone.
    // With more members TurnPage sets them again by position.
    SetArrows(m_MemberCount > 1, m_MemberCount > 1);
    // A step of 0 refills the current member without moving.
    TurnPage(0);
}

void UPellDouguHelpWindow2::TurnPage(int32 Delta)
{
    if (m_MemberCount <= 0)
        return;
    // A step past one end lands on the other end, whatever its size. With 3 members, -1 from index
    // 0 gives 2, and +1 from index 2 gives 0.
    m_MemberIndex += Delta;
    if (m_MemberIndex < 0)
        m_MemberIndex = m_MemberCount - 1;
    else if (m_MemberIndex >= m_MemberCount)
        m_MemberIndex = 0;
    // The arrows stop at the ends although the keys wrap there.
    if (m_MemberCount > 1)
        SetArrows(m_MemberIndex > 0, m_MemberIndex < m_MemberCount - 1);

    // Cleared before the lookups, so a member with a missing row shows blanks and not the previous
    // member's data.
    ClearMember();
    const int32 Member = m_Members[size_t(m_MemberIndex)];
    // Follows a chain of rows: t_unit_param names the unit_battle_pc row, that one the
    // unit_characters row, and that one the word of the name. The face needs only the first link,
    // so it can be present without a name.
    if (const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Member, UNIT_BATTLE_PC + 2))
    {
        const int32 BattlePc = PellSheet_ReadUShort(Unit, UNIT_BATTLE_PC);
        if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
            m_FaceTexture = Menus->GetFaceTexture(BattlePc);
        const uint8* Pc = PellSheet_FindRow(QuorPlanSheet::unit_battle_pc, BattlePc, 2);
        const uint8* Chara =
            Pc ? PellSheet_FindRow(QuorPlanSheet::unit_characters, PellSheet_ReadShort(Pc, 0), 2) : nullptr;
        if (Chara)
            m_MemberName = PellBattle_WordText(QuorPlanSheet::word_character, PellSheet_ReadShort(Chara, 0));
    }

    // The action rows store an item's row without its sheet, so only the low half of the key is
    // compared.
    const int32 ItemRow = m_ItemKey & 0xFFFF;
    for (int32 Skill : m_Skills)
    {
        // The first -1 ends the list; slots after it are not read.
        if (Skill == -1)
            break;
        int32 bUsable = 0;
        if (!GSkillUsable.Call(bUsable, Skill, Member) || !bUsable)
            continue;
        const uint8* Action = PellSheet_FindRow(QuorPlanSheet::battle_action_data, Skill, SKILL_BYTES);
        if (!Action)
            continue;
        FPellDouguHelpEntry Entry;
        // An id the table lacks gives no icon (never the entry before's).
        Entry.Icon = PellReward_FindIcon(m_IconTable, Action[SKILL_ICON]);
        Entry.Name = PellBattle_WordText(QuorPlanSheet::word_battle_action, PellSheet_ReadShort(Action, SKILL_NAME));
        // ReadShort is signed, so the mask is needed for high rows: 40000 reads as -25536 and
        // masks back to 40000. When the first item is not this component, the second count is
        // taken without comparing the second item.
        Entry.UseCount = (PellSheet_ReadShort(Action, SKILL_FIRST_ITEM) & 0xFFFF) == ItemRow
                             ? Action[SKILL_FIRST_COUNT]
                             : Action[SKILL_SECOND_COUNT];
        m_Entries.push_back(std::move(Entry));
    }
}

void UPellDouguHelpWindow2::TickPage(float DeltaSeconds)
{
    (void)DeltaSeconds;
    // Drawing places the arrows only while the page is active: once it has
    // gone they would stay where the last drawing left them.
    if (!IsActive())
        SetArrows(false, false);
    // With one member there is nothing to turn to, so the keys are left alone.
    if (m_MemberCount <= 1 || !ReadsKeys())
        return;
    // Key repeat moves within the list, but wrapping takes a fresh press. Holding next over 3
    // members runs to index 2 and stops there; pressing it again goes to 0.
    const bool bFirst = m_MemberIndex == 0, bLast = m_MemberIndex == m_MemberCount - 1;
    int32 Delta = 0;
    if ((PellWindow_IsVKeyRpt(PlayerInput, PELLHELP_KEY_MEMBER_PREV) && !bFirst) ||
        (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_MEMBER_PREV) && bFirst))
        Delta = -1;
    else if ((PellWindow_IsVKeyRpt(PlayerInput, PELLHELP_KEY_MEMBER_NEXT) && !bLast) ||
             (PellWindow_IsVKeyTrg(PlayerInput, PELLHELP_KEY_MEMBER_NEXT) && bLast))
        Delta = 1;
    if (!Delta)
        return;
    // Reached only when the member really turns, so an ignored key makes no sound.
    PellWindow_PlaySound(PELLHELP_SE_MEMBER);
    TurnPage(Delta);
}

void UPellDouguHelpWindow2::SetArrows(bool bPrev, bool bNext)
{
    PellHelp_SetEffectShown(m_Yaji[0], bPrev);
    PellHelp_SetEffectShown(m_Yaji[1], bNext);
}

// Drops the shown member's data only; the member list, count and index stay. The face texture is
// let go, not destroyed.
void UPellDouguHelpWindow2::ClearMember()
{
    m_Entries.clear();
    m_MemberName.clear();
    m_FaceTexture = nullptr;
}

void UPellDouguHelpWindow2::DrawPage(FCanvas* Canvas)
{
    const UPellHelpMenu* Help = GetHelpMenu();
    if (!Help)
        return;
    if (m_MemberCount < 1)
    {
        SetArrows(false, false);
        DrawChildWidget(Canvas, W_NOBODY);
        DrawChildWidget(Canvas, W_RULE_END);
        return;
    }

    // Input being off hides both arrows and guides here, a condition that TurnPage does not test.
    const bool bTurns = m_MemberCount > 1 && Help->IsInputOn();
    const bool bArrow[2] = {bTurns && m_MemberIndex > 0, bTurns && m_MemberIndex < m_MemberCount - 1};
    const int32 Guides[2] = {W_PREV_GUIDE, W_NEXT_GUIDE};
    const int32 Anchors[2] = {W_PREV_ARROW, W_NEXT_ARROW};
    for (int32 I = 0; I < 2; ++I)
    {
        UParticleSystemComponent* Arrow = m_Yaji[I];
        auto* Anchor = Cast<UPellUIVFX>(FindChildWidget(Anchors[I]));
        // Without its anchor widget an arrow has no place, so its guide is left out too.
        if (!bArrow[I] || !Anchor)
        {
            PellHelp_SetEffectShown(Arrow, false);
            continue;
        }
        DrawChildWidget(Canvas, Guides[I]);
        if (!Arrow)
            continue;
        // Placed before it is shown, so it does not appear at its parking place or an old
        // position.
        PellHelp_PlaceEffectAtAnchor(Arrow, Anchor, X, Y, Color);
        PellHelp_SetEffectShown(Arrow, true);
    }

    // The index counts from 0 but is shown from 1: the first of 3 members reads 1 and 3 on either
    // side of the separator.
    PellHelp_DrawNumberWidget(Canvas, FindChildWidget(W_INDEX), X, Y, m_MemberIndex + 1, Color);
    DrawChildWidget(Canvas, W_SEPARATOR);
    PellHelp_DrawNumberWidget(Canvas, FindChildWidget(W_COUNT), X, Y, m_MemberCount, Color);
    if (auto* Face = Cast<UPellUIImage>(FindChildWidget(W_FACE)))
    {
        // Set even when null, so the widget does not keep the face of an earlier member.
        Face->SetImage(m_FaceTexture);
        DrawChildWidget(Canvas, W_FACE);
    }
    SetWidgetText(W_NAME, m_MemberName);
    DrawChildWidget(Canvas, W_NAME);
    DrawChildWidget(Canvas, W_RULE_TOP);
    DrawChildWidget(Canvas, W_RULE_MID);

    // The list: row i of the children moved down i times the list's height.
    if (auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST)))
    {
        // One set of child widgets serves all rows: each pass refills it, moves Y and draws it
        // again.
        auto* Icon = Cast<UPellUIImage>(List->FindChildById(W_ROW_ICON));
        UUIObject* Name = List->FindChildById(W_ROW_NAME);
        UUIObject* Uses = List->FindChildById(W_ROW_USES);
        const float RowY = Y;
        for (int32 I = 0; I < int32(m_Entries.size()); ++I)
        {
            const FPellDouguHelpEntry& Entry = m_Entries[size_t(I)];
            // With Y at 100 and a list height of 40, the rows are drawn at 100, 140 and 180.
            Y = RowY + float(I) * List->Size.Y;
            // A row without an icon skips the draw; the shared widget still holds the image of an
            // earlier row.
            if (Icon && Entry.Icon)
            {
                Icon->SetImage(Entry.Icon);
                DrawWidgetObject(Canvas, Icon, W_ROW_ICON, Color);
            }
            SetWidgetText(W_ROW_NAME, Entry.Name);
            DrawWidgetObject(Canvas, Name, W_ROW_NAME, Color);
            PellHelp_DrawNumberWidget(Canvas, Uses, X, Y, Entry.UseCount, Color);
        }
        // Y belongs to the window, not to this loop; left moved, it would carry the last row's
        // offset into later drawing.
        Y = RowY;
    }
    DrawChildWidget(Canvas, W_RULE_END);
}

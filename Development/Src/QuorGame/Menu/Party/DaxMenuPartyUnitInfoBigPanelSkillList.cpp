// The skill list: rows from the controller's tab of the shown unit (a
// heading per group, then its skills while the group is open), rebuilt when
// the unit, the tab or the list version change; placed below the root panel
// with the scroll offset and faded by the band. Icons come from the
// "icon_skill" table, names through the word sheets.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillList.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Turns the controller's groups and skills into a flat list of rows and draws them scrolled and
// faded. Draw compares unit, tab and list version with the cached values and calls Rebuild on a
// difference; Rebuild fills three parallel row arrays plus a name text and an icon per row, which
// DrawRows then reads by row number. DrawRows also sets the scroll target, Tick moves the scroll
// offset towards it, and later draws and PlaceMenuCursor use that offset. Init has to come first,
// since it creates the texts, the group-end texture and the fade band they all rely on.
IMPLEMENT_CLASS(UDaxMenuPartyUnitInfoBigPanelSkillList)

namespace
{
using namespace QuorPlanSheet;

constexpr int32 ROOT = 274, LIST = 275, EMPTY = 476, MARK_GUIDE = 110;
constexpr int32 SKILL_NAME = 333, GROUP_NAME = 282;
constexpr int32 FRAME[] = {153, 154, 155};
constexpr int32 GROUP_BAR = 278, GROUP_ICON = 286, GROUP_MARK = 490;
constexpr int32 SKILL_BAR = 331, SKILL_STRIP = 335, SKILL_ICON = 334, SKILL_MARK = 491;
constexpr int32 CURSOR_POINT = 276;
// Distances inward from the root panel's edges: the first from its top, the other two from its
// bottom.
constexpr float FADE_IN = 12.0f, FADE_OUT_FROM_END = 26.0f, BAND_END_FROM_END = 14.0f;
constexpr const TCHAR* ICON_PACKAGE = TEXT("MENU_9100_00_INTER");
constexpr const TCHAR* GROUP_END_TEXTURE = TEXT("me1v_list_open02a");

// battle_act_category_sub: word row (signed 16 at 0), icon (byte 4).
constexpr int32 SUB_WORD_AT = 0, SUB_ICON_AT = 4;
// battle_act_category_eq: icon (byte 4).
constexpr int32 EQ_ICON_AT = 4;
// battle_action_data: word row (0), icon (8), sub-category (12), equipment
// category (14).
constexpr int32 ACTION_WORD_AT = 0, ACTION_ICON_AT = 8, ACTION_SUB_AT = 12, ACTION_EQ_AT = 14;

const FLinearColor WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor DIMMED(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor BAR(0.5f, 0.5f, 0.5f, 1.0f);

// The tint of a skill row's strip by its group's kind.
FLinearColor KindTint(int32 Kind)
{
    switch (Kind)
    {
        case 1:
            return FLinearColor(0.4f, 0.015f, 0.015f, 1.0f);
        case 2:
            return FLinearColor(0.05f, 0.175f, 0.5f, 1.0f);
        case 3:
            return FLinearColor(0.5f, 0.2f, 0.0f, 1.0f);
        default:
            return WHITE;
    }
}

// The word of a link row: its signed 16-bit first field names a row of
// WordSheet; the blank text when a row is missing or the text empty.
FPellCodes LinkedName(int32 LinkSheet, int32 LinkRow, int32 WordSheet)
{
    const uint8* Link = PellSheet_FindRow(LinkSheet, LinkRow, 2);
    // The field is signed, so a negative value means no word and is treated like a missing link
    // row.
    const int32 Word = Link ? PellSheet_ReadShort(Link, 0) : -1;
    const FPellCodes Codes = Word >= 0 ? PellBattle_WordText(WordSheet, Word) : FPellCodes();
    return Codes.empty() ? PellMenuScreen_BlankText() : Codes;
}

// The unsigned byte at Offset of a row; -1 without the row.
int32 RowByte(int32 Sheet, int32 Row, int32 Offset)
{
    // The byte is widened without a sign, so 255 stays 255 and cannot be mistaken for the -1 of a
    // missing row.
    const uint8* Bytes = Row >= 0 ? PellSheet_FindRow(Sheet, Row, Offset + 1) : nullptr;
    return Bytes ? int32(Bytes[Offset]) : -1;
}

// The texture of an icon id; null without a row, a name or a texture.
UTexture2D* IconTexture(int32 Icon)
{
    if (Icon < 0)
        return nullptr;
    // An icon the table does not name ends here, before a texture load is tried.
    const FString Name = DaxSkillList_IconName(Icon);
    return Name.IsEmpty() ? nullptr : PellReward_LoadTexture(ICON_PACKAGE, Name);
}
} // namespace

FString DaxSkillList_IconName(int32 Icon)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UPellMenuData* Table = Menus ? Menus->Resources.GetMenuTable(EPellMenuTable::IconSkill) : nullptr;
    if (!Table)
        return FString();
    // Walks the table from the top on each call. Rebuild is what brings the panel here, so the
    // cost falls on a changed list and not on each frame.
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
        if (std::atoi(Table->GetCell(Row, 1).ToUtf8().c_str()) == Icon)
            return Table->GetCell(Row, 3);
    return FString();
}

int32 DaxSkillList_CategoryIcon(int32 Category)
{
    return RowByte(battle_act_category_sub, Category, SUB_ICON_AT);
}

int32 DaxSkillList_ActionIcon(int32 Action)
{
    // 14 + 2 = 16 bytes reach to the end of the equipment category, the last of the fields read
    // below.
    const uint8* Row = PellSheet_FindRow(battle_action_data, Action, ACTION_EQ_AT + 2);
    if (!Row)
        return -1;
    // The first candidate the icon table knows wins.
    const int32 Equipment = PellSheet_ReadShort(Row, ACTION_EQ_AT);
    const int32 Sub = PellSheet_ReadShort(Row, ACTION_SUB_AT);
    // The action's own icon is an unsigned byte and so never negative; it loses its turn when the
    // icon table has no name for it. With own icon 7 unnamed and equipment icon 12 named, the
    // result is 12.
    const int32 Candidates[] = {int32(Row[ACTION_ICON_AT]),
                                Equipment >= 0 ? RowByte(battle_act_category_eq, Equipment, EQ_ICON_AT) : -1,
                                Sub >= 0 ? DaxSkillList_CategoryIcon(Sub) : -1};
    for (int32 Icon : Candidates)
        if (Icon >= 0 && !DaxSkillList_IconName(Icon).IsEmpty())
            return Icon;
    return -1;
}

FPellCodes DaxSkillList_CategoryName(int32 Category)
{
    return LinkedName(battle_act_category_sub, Category, word_battle_act_category_sub);
}

FPellCodes DaxSkillList_ActionName(int32 Action)
{
    return LinkedName(battle_action_data, Action, word_battle_action);
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // Entries 0 to 2 are the single texts, 3 to 230 the skill names and 231 to 458 the group
    // names. Each holds an index into OwnedTexts, or -1 until its text is made.
    TextEntries.assign(size_t(DAXSKILLLIST_TEXTS), -1);
    TextEntries[DAXSKILLLIST_TEXT_EMPTY] = CreateWidgetText(EMPTY);
    TextEntries[DAXSKILLLIST_TEXT_MARK_ON] =
        CreateWidgetLabelText(MARK_GUIDE, 0, TEXT("ks_ptm_skill_mark_on"));
    TextEntries[DAXSKILLLIST_TEXT_MARK_OFF] =
        CreateWidgetLabelText(MARK_GUIDE, 0, TEXT("ks_ptm_skill_mark_off"));
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    // A row number gets both a skill text and a group text, because a rebuild can turn a heading
    // into a skill row or back. Rebuild writes the one that fits the row.
    for (int32 R = 0; R < DAXSKILLLIST_NAMED_ROWS; ++R)
        TextEntries[size_t(DAXSKILLLIST_TEXT_SKILL + R)] = CreateWidgetText(SKILL_NAME, &Unknown);
    for (int32 R = 0; R < DAXSKILLLIST_NAMED_ROWS; ++R)
        TextEntries[size_t(DAXSKILLLIST_TEXT_GROUP + R)] = CreateWidgetText(GROUP_NAME, &Unknown);
    // 229 entries: 0 to 227 for the row icons and 228 for the group-end strip.
    ObjectList.assign(size_t(DAXSKILLLIST_GROUP_END + 1), nullptr);
    ObjectList[DAXSKILLLIST_GROUP_END] = LoadTexture2D(ICON_PACKAGE, GROUP_END_TEXTURE);
    if (const UUIObject* Root = Cast<UPellUIAnimPanel>(FindChildWidget(ROOT)))
    {
        // A root 300 high gives a band from 0 to 286, with the fade-in ending at 12 and the
        // fade-out starting at 274. Without the root panel the four values stay 0.
        const float H = std::fabs(Root->GetBottom() - Root->GetTop());
        m_BandTop = 0.0f;
        m_FadeInEnd = FADE_IN;
        m_FadeOutStart = H - FADE_OUT_FROM_END;
        m_BandBottom = H - BAND_END_FROM_END;
    }
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    // The target is the one the last DrawRows left. A closed panel keeps its offset where it
    // stands.
    if (GetState() != PELLWINDOW_CLOSED)
        DaxPartyPanel_GlideScroll(m_ScrollOffset, m_ScrollTarget, DeltaSeconds);
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::Invalidate()
{
    // Draw compares the three one by one, so a single difference is enough to start a rebuild.
    m_CachedUnitIndex = -1;
    m_CachedCategory = -1;
    m_CachedListVersion = -1;
}

int32 UDaxMenuPartyUnitInfoBigPanelSkillList::GetTextIndex(int32 Entry) const
{
    return Entry >= 0 && size_t(Entry) < TextEntries.size() ? TextEntries[size_t(Entry)] : -1;
}

int32 UDaxMenuPartyUnitInfoBigPanelSkillList::GetTextHandle(int32 Entry) const
{
    // Goes from entry to index to handle and gives -1 if either step fails. The name of group row
    // 2 is entry 231 + 2 = 233, whose index is then looked up in OwnedTexts.
    const int32 Index = GetTextIndex(Entry);
    return Index >= 0 && size_t(Index) < OwnedTexts.size() ? OwnedTexts[size_t(Index)].Handle : -1;
}

UTexture2D* UDaxMenuPartyUnitInfoBigPanelSkillList::GetTextureEntry(int32 Index) const
{
    return Index >= 0 && size_t(Index) < ObjectList.size() ? Cast<UTexture2D>(ObjectList[size_t(Index)])
                                                           : nullptr;
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::SetRowName(int32 Entry, const FPellCodes& Name)
{
    const int32 Handle = GetTextHandle(Entry);
    // A row whose text was never made is passed over; its icon and its place in the row arrays do
    // not depend on it.
    if (Handle <= 0)
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.SetTextString(Handle, Name);
    Messages.SetTextSkip(Handle, 1);
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::Rebuild(const FDaxBigSkillTab* Tab)
{
    // The three arrays are cleared and filled together and stay equally long. DrawRows takes its
    // row count from the first and indexes the others with it unchecked.
    m_RowIsGroup.clear();
    m_RowKind.clear();
    m_RowMarked.clear();
    // The fill below needs the first 228 entries to exist. Growing the list keeps what it holds,
    // and the fill stops short of entry 228, so the group-end strip survives a rebuild.
    if (ObjectList.size() < size_t(DAXSKILLLIST_GROUP_END + 1))
        ObjectList.resize(size_t(DAXSKILLLIST_GROUP_END + 1), nullptr);
    // No row keeps an icon of the rows built before.
    std::fill(ObjectList.begin(), ObjectList.begin() + DAXSKILLLIST_NAMED_ROWS, nullptr);
    // Without a tab the list is left with no rows, and the old ones are already gone.
    if (!Tab)
        return;
    // Rows past the named ones draw without name and icon.
    const auto AddRow = [this](bool bGroup, int32 Kind, bool bMarked, int32 Icon, const FPellCodes& Name)
    {
        // Taken before the arrays grow, so it is the number of the row being added.
        const int32 R = int32(m_RowIsGroup.size());
        m_RowIsGroup.push_back(bGroup ? 1 : 0);
        m_RowKind.push_back(Kind);
        m_RowMarked.push_back(bMarked ? 1 : 0);
        if (R >= DAXSKILLLIST_NAMED_ROWS)
            return;
        ObjectList[size_t(R)] = IconTexture(Icon);
        SetRowName((bGroup ? DAXSKILLLIST_TEXT_GROUP : DAXSKILLLIST_TEXT_SKILL) + R, Name);
    };
    for (const FDaxBigSkillGroup& Group : Tab->Groups)
    {
        // The heading counts as marked when the group's marked count equals its number of skills:
        // 3 of 3 marks it, 2 of 3 does not.
        AddRow(true, Group.TabKind, int32(Group.Skills.size()) == Group.MarkedCount,
               DaxSkillList_CategoryIcon(Group.Category), DaxSkillList_CategoryName(Group.Category));
        // A closed group adds its heading alone. One open group of 3 skills and one closed group
        // of 5 make 1 + 3 + 1 = 5 rows.
        if (!(Group.OpenFlag & 1))
            continue;
        for (const FDaxBigSkillEntry& Skill : Group.Skills)
            AddRow(false, Group.TabKind, (Skill.Marked & 1) != 0, DaxSkillList_ActionIcon(Skill.Action),
                   DaxSkillList_ActionName(Skill.Action));
    }
    // The flag is not reset by a rebuild, so a panel logs this once however often its long list is
    // built again.
    if (GetRowCount() > DAXSKILLLIST_NAMED_ROWS && !bWarnedRows)
    {
        bWarnedRows = true;
        GLog->Logf(NAME_Warning, TEXT("Skill list: %d rows; rows past %d are shown without name and icon"),
                   GetRowCount(), DAXSKILLLIST_NAMED_ROWS);
    }
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyUnitInfoBigCtrl>();
    if (!Ctrl)
        return;
    const int32 Unit = Ctrl->GetPositionUnit();
    const int32 Category = Ctrl->m_SkillCategory;
    // A tab outside the five lists no rows.
    const FDaxBigSkillTab* Tab =
        Category >= 0 && Category < DAXPARTYBIG_SKILL_TABS ? &Ctrl->m_SkillLists[size_t(Category)] : nullptr;
    // Texts and icons are looked up again just for a changed list; otherwise the rows built
    // earlier are drawn as they are. The cached values are stored even for a unit that the next
    // test turns away.
    if (Unit != m_CachedUnitIndex || Category != m_CachedCategory ||
        Ctrl->m_ListVersion != m_CachedListVersion)
    {
        m_CachedUnitIndex = Unit;
        m_CachedCategory = Category;
        m_CachedListVersion = Ctrl->m_ListVersion;
        Rebuild(Tab);
    }
    if (!PellSheet_FindRow(t_unit_param, m_CachedUnitIndex, 1))
        return;

    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);
    // This goes by the tab's own line count, while DrawRows goes by the rows Rebuild made.
    const bool bHasRows = Tab && Tab->LineCount > 0;
    if (!bHasRows)
    {
        // An empty tab puts the scroll bar back at the top, and the next filled tab starts from
        // row 0 when its top row is worked out.
        m_TopRow = 0;
        DrawWidgetText(
            Canvas, GetTextHandle(DAXSKILLLIST_TEXT_EMPTY) > 0 ? GetTextIndex(DAXSKILLLIST_TEXT_EMPTY) : -1);
    }
    else
        DrawRows(Canvas, *Ctrl);

    // The guide names what the key would do next, so a skill that is already marked gets the text
    // for taking the mark off.
    if ((Ctrl->m_Flags & DAXPARTYBIG_CAN_MARK) && Ctrl->CurrentState == DAXPARTYBIG_STATE_SKILL)
    {
        const int32 Guide =
            (Ctrl->m_Flags & DAXPARTYBIG_MARKED) ? DAXSKILLLIST_TEXT_MARK_OFF : DAXSKILLLIST_TEXT_MARK_ON;
        DrawWidgetText(Canvas, GetTextHandle(Guide) > 0 ? GetTextIndex(Guide) : -1);
    }
    if (auto* List = Cast<UPellUIList>(FindChildWidget(LIST)))
    {
        // The total passed on is never below the visible count: 5 rows in a list of 12 go in as 12
        // of 12.
        const int32 V = List->m_RowCount;
        DrawScrollBar(Canvas, ROOT, LIST, std::max(GetRowCount(), V), V, m_TopRow,
                      -(List->GetHeight() * float(m_TopRow)), 0.0f, 0.0f);
    }
    if (GetState() == PELLWINDOW_OPEN && bHasRows && Ctrl->CurrentState == DAXPARTYBIG_STATE_SKILL)
        PlaceMenuCursor(*Ctrl);
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::DrawRows(FCanvas* Canvas,
                                                      const UDaxMenuPartyUnitInfoBigCtrl& Ctrl)
{
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const int32 N = GetRowCount();
    const int32 V = List ? List->m_RowCount : 0;
    const int32 C = Ctrl.m_SkillCursor;
    // The previous top row goes in together with the cursor, the row count and the visible count,
    // so the result depends on where the view stood before.
    m_TopRow = DaxEquipItemList_TopRow(m_TopRow, C, N, V);
    // Measured on the group bar and used for headings and skills alike, so both kinds of row share
    // one height. Without a list it is 0 and the rows are not spread out.
    const float Pitch =
        List ? List->GetCellOffset(GROUP_BAR, 0, 1).Y - List->GetCellOffset(GROUP_BAR, 0, 0).Y : 0.0f;
    // Negative because the rows move up: top row 3 at a pitch of 30 gives -90, and once the glide
    // is over row 3 lies at 3 x 30 - 90 = 0, where row 0 was.
    m_ScrollTarget = -(float(m_TopRow) * Pitch);

    // The stored band is relative to the panel; adding Y on each draw lets the fade follow the
    // panel when it moves.
    const float Band[4] = {Y + m_BandTop, Y + m_FadeInEnd, Y + m_FadeOutStart, Y + m_BandBottom};
    const int32 Root = GetRootKey();
    UTexture2D* GroupEnd = GetTextureEntry(DAXSKILLLIST_GROUP_END);
    int32 Slot = 0;
    FPellMenuRowPlace Row;
    Row.FadeBand = Band;
    // An image of the row: a material draws itself (through its copy), a
    // texture widget takes Texture when given.
    const auto Image =
        [&](int32 Key, UTexture2D* Texture, const FLinearColor& Factor, const FLinearColor* Colour)
    {
        // Slots count the calls of one draw from 0, and the number is taken before the widget is
        // prepared, so an image that fails to prepare still uses one up. A cursor bar shifts the
        // slots after it, so a slot is not tied to a row.
        const int32 MaterialSlot = Slot++;
        FPellMenuWidgetDraw Draw;
        if (!PrepareRowWidget(Key, Root, Row, Factor, Draw))
            return;
        // A given colour replaces the prepared one entirely, so the panel's own colour and the
        // band's fade have to be multiplied in again here.
        if (Colour)
            Draw.Colour =
                *Colour * Color *
                FLinearColor(1.0f, 1.0f, 1.0f, PellMenuScreen_FadeFactor(Band, Draw.Y, Draw.Height));
        // The material test comes first: a widget with a material ignores Texture, so icons and
        // the group-end strip take effect on texture widgets alone.
        if (auto* Material = Cast<UMaterialInstanceConstant>(Draw.Surface))
            Draw.Surface = GetMaterialCopy(MaterialSlot, Material);
        else if (Texture && Cast<UTexture2D>(Draw.Surface))
            Draw.Surface = Texture;
        DrawPreparedWidget(Canvas, Draw);
    };
    const auto Name = [&](int32 Entry, const FLinearColor& Factor)
    {
        // A handle above 0 also proves that the index lies within OwnedTexts, which is why the
        // lines below use it unchecked.
        if (GetTextHandle(Entry) <= 0)
            return;
        const int32 Index = GetTextIndex(Entry);
        const UUIObject* Widget = FindChildWidget(OwnedTexts[size_t(Index)].Value2);
        // The fade is worked out from the widget's place plus the row's offset. Without the widget
        // it falls back to the panel's top and a height of 0.
        const float TextY = Widget ? GetWidgetPlace(Widget, Root).Y + Row.OffsetY : Y;
        const float Fade = PellMenuScreen_FadeFactor(Band, TextY, Widget ? Widget->Size.Y : 0.0f);
        DrawTextEntry(Canvas, Index, Root, Row.OffsetX, Row.OffsetY, Fade, Factor);
    };
    for (int32 R = 0; R < N; ++R)
    {
        // The loop covers all rows, not just those in view; the offset and the band decide what
        // shows of each. Using the gliding offset instead of the target makes the rows slide.
        Row.OffsetY = float(R) * Pitch + m_ScrollOffset;
        const bool bCursor = Ctrl.CurrentState == DAXPARTYBIG_STATE_SKILL && R == C;
        const bool bMarked = m_RowMarked[size_t(R)] == 1;
        const bool bNamed = R < DAXSKILLLIST_NAMED_ROWS;
        // The test on the row number matters here: entry 228 holds the group-end strip, which row
        // 228 would otherwise take for its icon.
        UTexture2D* Icon = bNamed ? GetTextureEntry(R) : nullptr;
        if (m_RowIsGroup[size_t(R)])
        {
            // Bar, name, icon and mark are drawn in this order, so the bar lies beneath the rest
            // and the mark on top.
            if (bCursor)
                Image(GROUP_BAR, nullptr, WHITE, &BAR);
            if (bNamed)
                Name(DAXSKILLLIST_TEXT_GROUP + R, bMarked ? DIMMED : WHITE);
            if (Icon)
                Image(GROUP_ICON, Icon, WHITE, nullptr);
            if (bMarked)
                Image(GROUP_MARK, nullptr, WHITE, nullptr);
            continue;
        }
        if (bCursor)
            Image(SKILL_BAR, nullptr, WHITE, &BAR);
        if (bNamed)
            Name(DAXSKILLLIST_TEXT_SKILL + R, bMarked ? DIMMED : WHITE);
        // True for the last skill of a group: the list ends here or the next row is a heading. The
        // test for the last row comes first, since R + 1 would then lie past the array. With rows
        // heading, skill, skill, heading it holds for row 2.
        const bool bGroupEnd = R == N - 1 || m_RowIsGroup[size_t(R + 1)];
        // A null texture leaves the strip with the widget's own, so skills inside a group keep the
        // plain strip.
        Image(SKILL_STRIP, bGroupEnd ? GroupEnd : nullptr, KindTint(m_RowKind[size_t(R)]), nullptr);
        if (Icon)
            Image(SKILL_ICON, Icon, WHITE, nullptr);
        if (bMarked)
            Image(SKILL_MARK, nullptr, WHITE, nullptr);
    }
}

void UDaxMenuPartyUnitInfoBigPanelSkillList::PlaceMenuCursor(const UDaxMenuPartyUnitInfoBigCtrl& Ctrl)
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UDaxMenuInfo* Info = Menus ? Menus->GetMenuInfo() : nullptr;
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    if (!Info || !List || !Point)
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    // Cell offsets are taken relative to row 0, so the first row leaves the cursor at the point's
    // own place.
    const FVector2D Cell = List->GetCellOffset(CURSOR_POINT, 0, Ctrl.m_SkillCursor);
    const FVector2D Cell0 = List->GetCellOffset(CURSOR_POINT, 0, 0);
    // The point's own position values count once more, as the screen has it.
    const float CX = At.X + (Cell.X - Cell0.X) + Point->Position.X;
    const float CY = At.Y + (Cell.Y - Cell0.Y) + Point->Position.Y + m_ScrollOffset;
    // While the list glides, the chosen row can still lie in a fading edge; the cursor is not
    // placed until it is out of it. With the panel at 100 and a root 300 high, it is placed from
    // 112 to 374.
    if (CY < Y + m_FadeInEnd || CY > Y + m_FadeOutStart)
        return;
    Info->ShowCursorAt(CX, CY);
}

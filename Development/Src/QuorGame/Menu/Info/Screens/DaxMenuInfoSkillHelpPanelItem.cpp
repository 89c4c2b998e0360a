// The skill help of an item skill.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelItem.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <cstring>

// Shows the help of an action that uses up to two items. Init binds the numbered texts, and each
// draw follows the controller's ActionId and calls Rebuild when it changes to 0 or above. Rebuild
// turns the action's row into texts, AP cost, item counts and dim flags, which the rest of
// DrawWidgets reads. The item counts also decide which item rows are drawn; the second row reuses
// the icon and digit widgets of the first, moved by the list's row distance.
IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelItem)

namespace
{
using namespace QuorPlanSheet;
using FActionRow = FQuorPlanDatabattle_action_dataSt;
using FCategoryRow = FQuorPlanDatabattle_act_category_subSt;
using FAttributeRow = FQuorPlanDatabattle_specials_attributeSt;
using FImpressRow = FQuorPlanDatabattle_specials_impressSt;
using FToolRow = FQuorPlanDataitem_douguSt;

// Text numbers whose widget is a text box (the others are captions).
constexpr bool IsBoxText[DAXSKILLHELPITEM_TEXTS] = {true,  false, true, false, true, false,
                                                    false, true,  true, false, true};
const FLinearColor Dimmed(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor Plain(1.0f, 1.0f, 1.0f, 1.0f);

// The text, or the empty text for none or one of length 0.
FPellCodes OrBlank(FPellCodes Codes)
{
    const FPellCodes Blank = PellMenuScreen_BlankText();
    return Codes.empty() || Codes == Blank ? Blank : Codes;
}

// The word of row WordRow of WordSheet; empty for a negative row or one the
// sheet lacks.
FPellCodes Word(int32 WordSheet, int32 WordRow)
{
    return WordRow >= 0 ? PellBattle_WordText(WordSheet, WordRow) : FPellCodes();
}

// The word that a link row (its first field a signed word row) names.
template <class TRow> FPellCodes LinkedWord(int32 LinkSheet, int32 LinkRow, int32 WordSheet)
{
    // The negative test comes first, so a link of -1 is not looked up at all.
    const TRow* Link = LinkRow >= 0 ? BattleRecord_FindRow<const TRow>(LinkSheet, LinkRow) : nullptr;
    int16 WordRow = -1;
    // Copying the first two bytes works for any of the row types, whatever their first field is
    // called, and needs no aligned row.
    if (Link)
        std::memcpy(&WordRow, Link, sizeof(WordRow));
    return Link ? Word(WordSheet, WordRow) : FPellCodes();
}

void SetText(UPellMenuScreenPanel& Panel, int32 N, const FPellCodes& Codes)
{
    // Entries that Init left at the handle -1 are passed over.
    if (size_t(N) < Panel.OwnedTexts.size() && Panel.OwnedTexts[size_t(N)].Handle > 0)
        PellMessageManager::Get().SetTextString(Panel.OwnedTexts[size_t(N)].Handle, Codes);
}

// The shift of list row 1 against row 0 for an item row's widget; none
// without the list (the second tool then draws over the first).
FVector2D SecondRowShift(UUIScene* Scene, int32 Id)
{
    auto* List = Cast<UPellUIList>(PellUI_FindChildWidget(Scene, DAXSKILLHELPITEM_ITEM_LIST));
    if (!List)
        return FVector2D(0.0f, 0.0f);
    // The widget's own place is already row 0, so only the difference counts: offsets of (10, 40)
    // and (10, 64) give a shift of (0, 24).
    const FVector2D Row0 = List->GetCellOffset(Id, 0, 0);
    const FVector2D Row1 = List->GetCellOffset(Id, 0, 1);
    return FVector2D(Row1.X - Row0.X, Row1.Y - Row0.Y);
}
} // namespace

void UDaxMenuInfoSkillHelpPanelItem::Init()
{
    // Without this test a second call would add the texts again, as the shared opening returns
    // early but the loop here would still run.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSkillHelp_InitPanel(*this, DAXSKILLHELP_SCENE_ITEM);
    FPellCodes Unknown;
    // A failed lookup is cleared and then becomes the blank text. The word is only what the boxes
    // are created with; they are blanked below.
    if (!PellWindow_FindSheetText(word_menu_misc, TEXT("unknown"), Unknown))
        Unknown.clear();
    Unknown = OrBlank(Unknown);
    PellMessageManager& Messages = PellMessageManager::Get();
    for (int32 N = 0; N < DAXSKILLHELPITEM_TEXTS; ++N)
    {
        const int32 Id = DAXSKILLHELPITEM_TEXT_WIDGETS[N];
        UUIObject* Widget = FindChildWidget(Id);
        const bool bBox = IsBoxText[N];
        const bool bFits = bBox ? Cast<UPellUITextBox>(Widget) != nullptr : Cast<UPellUIText>(Widget) != nullptr;
        // Every text keeps its number: a widget that does not fit leaves an
        // entry without a text.
        if (!bFits || AddWidgetText(Id, bBox ? &Unknown : nullptr) != N)
        {
            // Drops whatever a failed add may have left beyond N, then puts a placeholder at N. If
            // text 4 fails, the next one still becomes entry 5.
            OwnedTexts.resize(size_t(N), {});
            OwnedTexts.push_back({-1, 0, Id});
            continue;
        }
        const int32 Handle = OwnedTexts[size_t(N)].Handle;
        // A box that got this far passed the cast, so Widget is not null here.
        if (bBox && Handle > 0)
        {
            Messages.SetTextBox(Handle, Widget->Size.X, Widget->Size.Y);
            Messages.SetTextString(Handle, PellMenuScreen_BlankText());
        }
    }
}

void UDaxMenuInfoSkillHelpPanelItem::Rebuild(int32 Action)
{
    // Everything derived from the former action is reset before the lookup, so a missing row shows
    // cost 0, no items and nothing dimmed.
    HelpFlags &= ~(DAXSKILLHELPITEM_NO_ATTRIBUTE | DAXSKILLHELPITEM_NO_IMPRESS);
    ApCost = 0;
    ItemCount1 = 0;
    ItemCount2 = 0;
    const FPellCodes Blank = PellMenuScreen_BlankText();
    const FActionRow* Row = BattleRecord_FindRow<const FActionRow>(battle_action_data, Action);
    if (!Row)
    {
        // These are the texts that depend on the action; the captions keep their labels.
        for (int32 N : {DAXSKILLHELPITEM_TEXT_HELP, DAXSKILLHELPITEM_TEXT_CATEGORY, DAXSKILLHELPITEM_TEXT_ATTRIBUTE,
                        DAXSKILLHELPITEM_TEXT_ITEM1, DAXSKILLHELPITEM_TEXT_ITEM2, DAXSKILLHELPITEM_TEXT_IMPRESS})
            SetText(*this, N, Blank);
        return;
    }
    // The help message's row sits in the first short after the name.
    SetText(*this, DAXSKILLHELPITEM_TEXT_HELP, OrBlank(Word(msg_battle_action, int16(Row->km_motion))));
    SetText(*this, DAXSKILLHELPITEM_TEXT_CATEGORY,
            OrBlank(LinkedWord<FCategoryRow>(battle_act_category_sub, Row->km_category_sub,
                                             word_battle_act_category_sub)));
    SetText(*this, DAXSKILLHELPITEM_TEXT_ATTRIBUTE,
            OrBlank(LinkedWord<FAttributeRow>(battle_specials_attribute, Row->km_add_attribute,
                                              word_battle_specials_attribute)));
    SetText(*this, DAXSKILLHELPITEM_TEXT_IMPRESS,
            OrBlank(LinkedWord<FImpressRow>(battle_specials_impress, Row->km_add_impress,
                                            word_battle_specials_impress)));
    ApCost = Row->km_cost_ap;
    ItemCount1 = Row->km_use_item1_num;
    ItemCount2 = Row->km_use_item2_num;
    // The cast to a signed short turns a stored 0xFFFF into -1, which LinkedWord answers with no
    // word.
    const FPellCodes Tool1 = LinkedWord<FToolRow>(item_dougu, int16(Row->km_use_item1), word_item_dougu);
    const FPellCodes Tool2 = LinkedWord<FToolRow>(item_dougu, int16(Row->km_use_item2), word_item_dougu);
    // The count decides, not the item: with a count of 0 the name is blank even if the row names
    // an item.
    SetText(*this, DAXSKILLHELPITEM_TEXT_ITEM1, ItemCount1 > 0 ? OrBlank(Tool1) : Blank);
    SetText(*this, DAXSKILLHELPITEM_TEXT_ITEM2, ItemCount2 > 0 ? OrBlank(Tool2) : Blank);
    // Row 0 stands for no attribute: its word is set all the same, but drawn dimmed with its
    // caption. The impress below works alike.
    if (Row->km_add_attribute == 0)
        HelpFlags |= DAXSKILLHELPITEM_NO_ATTRIBUTE;
    if (Row->km_add_impress == 0)
        HelpFlags |= DAXSKILLHELPITEM_NO_IMPRESS;
}

void UDaxMenuInfoSkillHelpPanelItem::DrawWidgets(FCanvas* Canvas)
{
    // Kept because the follow call overwrites LastAction. A change to a negative action is
    // remembered but leaves the former texts, cost and counts on show.
    const int32 Before = LastAction;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::ActionId, LastAction, ShownAction);
    if (LastAction != Before && LastAction >= 0)
        Rebuild(LastAction);

    for (int32 Id : DAXSKILLHELPITEM_IMAGES)
        DrawWidget(Canvas, Id, DAXSKILLHELPITEM_ANCHOR);
    const FLinearColor& Attribute = (HelpFlags & DAXSKILLHELPITEM_NO_ATTRIBUTE) ? Dimmed : Plain;
    const FLinearColor& Impress = (HelpFlags & DAXSKILLHELPITEM_NO_IMPRESS) ? Dimmed : Plain;
    // Depends on the numbers from the help text to the cost caption being consecutive. Of these
    // only the attribute's caption and word can dim.
    for (int32 N = DAXSKILLHELPITEM_TEXT_HELP; N <= DAXSKILLHELPITEM_TEXT_COST_CAPTION; ++N)
    {
        const bool bDim = N == DAXSKILLHELPITEM_TEXT_ATTRIBUTE_CAPTION || N == DAXSKILLHELPITEM_TEXT_ATTRIBUTE;
        DrawTextEntry(Canvas, N, DAXSKILLHELPITEM_ANCHOR, 0.0f, 0.0f, 1.0f, bDim ? Attribute : Plain);
    }
    DrawWidgetNumber(Canvas, DAXSKILLHELPITEM_COST_DIGITS, DAXSKILLHELPITEM_ANCHOR, ApCost);
    DrawTextEntry(Canvas, DAXSKILLHELPITEM_TEXT_ITEM_CAPTION, DAXSKILLHELPITEM_ANCHOR);

    // The second tool shows only under the first.
    if (ItemCount1 > 0)
    {
        DrawTextEntry(Canvas, DAXSKILLHELPITEM_TEXT_ITEM1, DAXSKILLHELPITEM_ANCHOR);
        DrawWidget(Canvas, DAXSKILLHELPITEM_ITEM_ICON, DAXSKILLHELPITEM_ANCHOR);
        DrawWidgetNumber(Canvas, DAXSKILLHELPITEM_ITEM_DIGITS, DAXSKILLHELPITEM_ANCHOR, ItemCount1);
        if (ItemCount2 > 0)
        {
            // The shift is asked for per widget, as name, icon and digits may each have their own
            // cell offsets in the list.
            const FVector2D Name = SecondRowShift(UIScene, DAXSKILLHELPITEM_TEXT_WIDGETS[DAXSKILLHELPITEM_TEXT_ITEM2]);
            DrawTextEntry(Canvas, DAXSKILLHELPITEM_TEXT_ITEM2, DAXSKILLHELPITEM_ANCHOR, Name.X, Name.Y);
            const FVector2D Icon = SecondRowShift(UIScene, DAXSKILLHELPITEM_ITEM_ICON);
            // The same icon widget as in the first row, drawn a second time at the shifted place.
            DrawRowWidget(Canvas, DAXSKILLHELPITEM_ITEM_ICON, DAXSKILLHELPITEM_ANCHOR, {Icon.X, Icon.Y, nullptr},
                          nullptr);
            const FVector2D Count = SecondRowShift(UIScene, DAXSKILLHELPITEM_ITEM_DIGITS);
            // Plain is passed only to reach the shift arguments that follow the colour.
            DrawWidgetNumber(Canvas, DAXSKILLHELPITEM_ITEM_DIGITS, DAXSKILLHELPITEM_ANCHOR, ItemCount2, Plain,
                             Count.X, Count.Y);
        }
    }

    // Caption and word share one colour, so they dim together when the action's impress row is 0.
    for (int32 N : {DAXSKILLHELPITEM_TEXT_IMPRESS_CAPTION, DAXSKILLHELPITEM_TEXT_IMPRESS})
        DrawTextEntry(Canvas, N, DAXSKILLHELPITEM_ANCHOR, 0.0f, 0.0f, 1.0f, Impress);
}

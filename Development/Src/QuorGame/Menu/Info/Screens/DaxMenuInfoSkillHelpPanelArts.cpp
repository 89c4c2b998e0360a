// The skill help of an art and of another battle command.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpPanelArts.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Shows an action's help in two panels that differ in their scene and in whether the equipment
// category is joined to the category word. Init binds eight texts so that a text's number is its
// index in OwnedTexts. Each draw first follows the controller's ActionId and, on a change to 0 or
// above, has DaxSkillHelp_RefreshAction rewrite the texts, the AP cost and the dim flags. The
// drawing then uses that stored state, so the sheets are not read again while the action stays the
// same.
IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelArts)
IMPLEMENT_CLASS(UDaxMenuInfoSkillHelpPanelEtc)

namespace
{
using namespace QuorPlanSheet;

// Fields of a battle_action_data row (bytes from the row start).
constexpr int32 HelpMessageAt = 2;
constexpr int32 CategorySubAt = 12;
constexpr int32 CategoryEqAt = 14;
constexpr int32 AttributeAt = 66;
constexpr int32 ImpressAt = 68;
constexpr int32 CostApAt = 84;
// The cost is a single byte and the last field read, so a row of 84 + 1 = 85 bytes covers all the
// offsets above.
constexpr int32 ActionRowBytes = CostApAt + 1;
// Text numbers whose widget is a text box (the others are captions).
constexpr bool IsBoxText[DAXSKILLHELP_ACTION_TEXTS] = {true, false, true, false, true, false, false, true};
const FLinearColor Dimmed(0.25f, 0.25f, 0.25f, 1.0f);
const FLinearColor Plain(1.0f, 1.0f, 1.0f, 1.0f);

// The word of a link row: its first field (a signed short) names a row of
// WordSheet. Empty when a row is missing or a number negative.
FPellCodes LinkedWord(int32 LinkSheet, int32 LinkRow, int32 WordSheet, bool* bFound = nullptr)
{
    const uint8* Link = PellSheet_FindRow(LinkSheet, LinkRow, 2);
    // A missing link row gives word row -1, which finds no word below.
    const int32 Word = Link ? PellSheet_ReadShort(Link, 0) : -1;
    // Reported apart from the text, because a word row can exist and still hold an empty text.
    const bool bHas = PellSheet_FindRow(WordSheet, Word, 4) != nullptr;
    if (bFound)
        *bFound = bHas;
    return bHas ? PellBattle_WordText(WordSheet, Word) : FPellCodes();
}

// The text of a string-table row, or the empty text.
FPellCodes OrBlank(const FPellCodes& Codes)
{
    return Codes.empty() || Codes == PellMenuScreen_BlankText() ? PellMenuScreen_BlankText() : Codes;
}

void SetText(UPellMenuScreenPanel& Panel, int32 N, const FPellCodes& Codes)
{
    // Entries with the handle -1 are passed over, so callers need not know which widgets the scene
    // lacked.
    if (size_t(N) < Panel.OwnedTexts.size() && Panel.OwnedTexts[size_t(N)].Handle > 0)
        PellMessageManager::Get().SetTextString(Panel.OwnedTexts[size_t(N)].Handle, Codes);
}

// The eight texts of scene Scene's widgets, once per panel. A widget that
// is missing or of another class keeps its entry at the handle -1.
void InitActionPanel(UPellMenuScreenPanel& Panel, int32 Scene)
{
    // DaxSkillHelp_InitPanel has the same test, but its return would not stop the loop below from
    // adding the texts a second time.
    if (Panel.HasFlag(PELLWINDOW_INITIALISED))
        return;
    DaxSkillHelp_InitPanel(Panel, Scene);
    FPellCodes Unknown;
    // This is just the text the boxes are created with; the loop blanks each box that gets a
    // handle.
    if (!PellWindow_FindSheetText(word_menu_misc, TEXT("unknown"), Unknown) || Unknown.empty())
        Unknown = PellMenuScreen_BlankText();
    PellMessageManager& Messages = PellMessageManager::Get();
    for (int32 N = 0; N < DAXSKILLHELP_ACTION_TEXTS; ++N)
    {
        const int32 Id = DAXSKILLHELP_ACTION_TEXT_WIDGETS[N];
        UUIObject* Widget = Panel.FindChildWidget(Id);
        const bool bBox = IsBoxText[N];
        // A missing widget fails either cast, so past this test Widget is not null and its Size
        // can be read.
        const bool bFits =
            bBox ? Cast<UPellUITextBox>(Widget) != nullptr : Cast<UPellUIText>(Widget) != nullptr;
        // AddWidgetText is not called for a widget that does not fit. Its result must equal N,
        // since the refresh and the drawing find texts by number.
        if (!bFits || Panel.AddWidgetText(Id, bBox ? &Unknown : nullptr) != N)
        {
            // Cutting the list to N entries before adding the placeholder keeps later numbers
            // right: if text 3 fails, entry 3 gets the handle -1 and the next text still becomes
            // entry 4.
            Panel.OwnedTexts.resize(size_t(N), {});
            Panel.OwnedTexts.push_back({-1, 0, Id});
            continue;
        }
        const int32 Handle = Panel.OwnedTexts[size_t(N)].Handle;
        if (bBox && Handle > 0)
        {
            Messages.SetTextBox(Handle, Widget->Size.X, Widget->Size.Y);
            Messages.SetTextString(Handle, PellMenuScreen_BlankText());
        }
    }
}

// The controller's action followed; a change to one of 0 or above rebuilds.
template <class TPanel> void FollowAction(TPanel& Panel, bool bEquipment)
{
    // DaxSkillHelp_FollowCtrl overwrites LastAction, so the old value is kept to detect a change.
    // Going from 5 to -1 leaves the texts of 5 standing; going back to 5 counts as a change and
    // rebuilds them.
    const int32 Before = Panel.LastAction;
    DaxSkillHelp_FollowCtrl(&UDaxMenuInfoSkillHelpCtrl::ActionId, Panel.LastAction, Panel.ShownAction);
    if (Panel.LastAction != Before && Panel.LastAction >= 0)
        DaxSkillHelp_RefreshAction(Panel, Panel.LastAction, bEquipment, Panel.ApCost, Panel.HelpFlags);
}

// Images, texts 0-5 (3 and 4 dimmed without attribute), the AP cost, texts
// 6-7 (dimmed without impress).
void DrawActionPanel(UPellMenuScreenPanel& Panel, FCanvas* Canvas, int32 ApCost, uint32 Flags)
{
    // The images are drawn first so that the texts and digits come out on top of them.
    for (int32 Id : DAXSKILLHELP_ACTION_IMAGES)
        Panel.DrawWidget(Canvas, Id, DAXSKILLHELP_ANCHOR);
    const FLinearColor& Attribute = (Flags & DAXSKILLHELP_NO_ATTRIBUTE) ? Dimmed : Plain;
    const FLinearColor& Impress = (Flags & DAXSKILLHELP_NO_IMPRESS) ? Dimmed : Plain;
    // Relies on the text numbers running without a gap from the help text (0) to the cost caption
    // (5); the two impress texts follow after the digits.
    for (int32 N = DAXSKILLHELP_TEXT_HELP; N <= DAXSKILLHELP_TEXT_COST_CAPTION; ++N)
    {
        const bool bDim = N == DAXSKILLHELP_TEXT_ATTRIBUTE_CAPTION || N == DAXSKILLHELP_TEXT_ATTRIBUTE;
        Panel.DrawTextEntry(Canvas, N, DAXSKILLHELP_ANCHOR, 0.0f, 0.0f, 1.0f, bDim ? Attribute : Plain);
    }
    Panel.DrawWidgetNumber(Canvas, DAXSKILLHELP_COST_DIGITS, DAXSKILLHELP_ANCHOR, ApCost);
    for (int32 N : {DAXSKILLHELP_TEXT_IMPRESS_CAPTION, DAXSKILLHELP_TEXT_IMPRESS})
        Panel.DrawTextEntry(Canvas, N, DAXSKILLHELP_ANCHOR, 0.0f, 0.0f, 1.0f, Impress);
}
} // namespace

// Call it after the panel's Init: SetText drops words for entries that do not exist yet, and
// FollowAction would not repeat the refresh until the action changes.
void DaxSkillHelp_RefreshAction(UPellMenuScreenPanel& Panel, int32 Action, bool bEquipment, int32& OutApCost,
                                uint32& OutFlags)
{
    // Cleared before the row is looked up, so a missing row leaves a cost of 0 and nothing dimmed.
    // Other flag bits are kept.
    OutFlags &= ~(DAXSKILLHELP_NO_ATTRIBUTE | DAXSKILLHELP_NO_IMPRESS);
    OutApCost = 0;
    const FPellCodes Blank = PellMenuScreen_BlankText();
    const uint8* Row = PellSheet_FindRow(battle_action_data, Action, ActionRowBytes);
    if (!Row)
    {
        // The captions are left out because their labels do not depend on the action.
        for (int32 N : {DAXSKILLHELP_TEXT_HELP, DAXSKILLHELP_TEXT_CATEGORY, DAXSKILLHELP_TEXT_ATTRIBUTE,
                        DAXSKILLHELP_TEXT_IMPRESS})
            SetText(Panel, N, Blank);
        return;
    }
    SetText(Panel, DAXSKILLHELP_TEXT_HELP,
            OrBlank(PellBattle_WordText(msg_battle_action, PellSheet_ReadShort(Row, HelpMessageAt))));

    bool bSubFound = false;
    FPellCodes Category = LinkedWord(battle_act_category_sub, PellSheet_ReadShort(Row, CategorySubAt),
                                     word_battle_act_category_sub, &bSubFound);
    // The equipment word is joined only to a category word that was found. With the words "A" and
    // "B" and the divider "/" the text becomes "A/B"; without a divider row it is "AB".
    if (bSubFound && bEquipment)
    {
        bool bEqFound = false;
        const FPellCodes Equipment =
            LinkedWord(battle_act_category_eq, PellSheet_ReadShort(Row, CategoryEqAt),
                       word_battle_act_category_eq, &bEqFound);
        if (bEqFound)
        {
            FPellCodes Divider;
            if (PellWindow_FindSheetText(word_menu_misc, TEXT("etc_type_divider"), Divider))
                Category = PellMessage_AppendText(Category, Divider);
            Category = PellMessage_AppendText(Category, Equipment);
        }
    }
    SetText(Panel, DAXSKILLHELP_TEXT_CATEGORY, OrBlank(Category));

    const int32 Attribute = PellSheet_ReadShort(Row, AttributeAt);
    const int32 Impress = PellSheet_ReadShort(Row, ImpressAt);
    SetText(Panel, DAXSKILLHELP_TEXT_ATTRIBUTE,
            OrBlank(LinkedWord(battle_specials_attribute, Attribute, word_battle_specials_attribute)));
    // Read as an unsigned byte, so the cost ranges from 0 to 255.
    OutApCost = Row[CostApAt];
    SetText(Panel, DAXSKILLHELP_TEXT_IMPRESS,
            OrBlank(LinkedWord(battle_specials_impress, Impress, word_battle_specials_impress)));
    // Row 0 still has its word looked up and set above; the flag only dims it together with its
    // caption. A negative row gives the empty text but no flag.
    if (Attribute == 0)
        OutFlags |= DAXSKILLHELP_NO_ATTRIBUTE;
    if (Impress == 0)
        OutFlags |= DAXSKILLHELP_NO_IMPRESS;
}

void UDaxMenuInfoSkillHelpPanelArts::Init()
{
    InitActionPanel(*this, DAXSKILLHELP_SCENE_ARTS);
}

void UDaxMenuInfoSkillHelpPanelArts::DrawWidgets(FCanvas* Canvas)
{
    // Followed before drawing, so a new action shows in this same frame. True joins the equipment
    // category.
    FollowAction(*this, true);
    DrawActionPanel(*this, Canvas, ApCost, HelpFlags);
}

void UDaxMenuInfoSkillHelpPanelEtc::Init()
{
    InitActionPanel(*this, DAXSKILLHELP_SCENE_ETC);
}

void UDaxMenuInfoSkillHelpPanelEtc::DrawWidgets(FCanvas* Canvas)
{
    // False leaves the equipment category out, so the text is the sub-category word alone.
    FollowAction(*this, false);
    DrawActionPanel(*this, Canvas, ApCost, HelpFlags);
}

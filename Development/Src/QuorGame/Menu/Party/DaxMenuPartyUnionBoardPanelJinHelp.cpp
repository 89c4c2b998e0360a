// The formation help: name and description set on a change of formation.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinHelp.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelJinSelect.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"

// Shows the name and description of one formation inside a fixed frame. Init creates the two
// texts, SetFormation only notes the wanted row, and Draw sets the new strings when that row
// differs from the one applied last. m_Texts holds indices into OwnedTexts, whose handles the
// message manager uses.
IMPLEMENT_CLASS(UDaxMenuPartyUnionBoardPanelJinHelp)

namespace
{
constexpr int32 NAME = 88, HELP = 87;
constexpr int32 FRAME[] = {85, 84, 83, 86};
constexpr int32 TEXT_NAME = 0, TEXT_HELP = 1;
// battle_jin_data: the description's message row.
constexpr int32 JIN_HELP_AT = 2;
} // namespace

// The row stores a message number, which is looked up in msg_battle_jin. A negative formation, a
// missing row and an empty message all end in the blank text, so the caller can set the result as
// it is.
FPellCodes DaxBoardJin_Help(int32 Formation)
{
    const uint8* Row = Formation >= 0
                           ? PellSheet_FindRow(QuorPlanSheet::battle_jin_data, Formation, JIN_HELP_AT + 2)
                           : nullptr;
    FPellCodes Help =
        Row ? PellBattle_WordText(QuorPlanSheet::msg_battle_jin, PellSheet_ReadShort(Row, JIN_HELP_AT))
            : FPellCodes();
    return Help.empty() ? PellMenuScreen_BlankText() : Help;
}

void UDaxMenuPartyUnionBoardPanelJinHelp::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    m_Texts.assign(2, -1);
    m_Texts[TEXT_NAME] = CreateWidgetText(NAME, &Unknown);
    m_Texts[TEXT_HELP] = CreateWidgetText(HELP, &Unknown);
    // The texts are created from the "unknown" label and blanked at once, so that label is not
    // left standing before a formation is applied. A negative index or a handle of 0 or less is
    // skipped.
    for (int32 Index : m_Texts)
        if (Index >= 0 && OwnedTexts[size_t(Index)].Handle > 0)
            PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle,
                                                    PellMenuScreen_BlankText());
}

void UDaxMenuPartyUnionBoardPanelJinHelp::SetFormation(int32 Formation, int32 Force)
{
    m_Formation = Formation;
    // The marker is made to differ from the wanted row: forcing row 4 leaves -1, forcing -1 leaves
    // -2, and the next effective Draw sets the strings again.
    if (Force)
        m_AppliedFormation = Formation == -1 ? -2 : -1;
}

void UDaxMenuPartyUnionBoardPanelJinHelp::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto Set = [this](int32 Entry, const FPellCodes& Text)
    {
        const int32 Index = Entry < int32(m_Texts.size()) ? m_Texts[size_t(Entry)] : -1;
        if (Index >= 0 && size_t(Index) < OwnedTexts.size() && OwnedTexts[size_t(Index)].Handle > 0)
            PellMessageManager::Get().SetTextString(OwnedTexts[size_t(Index)].Handle, Text);
    };
    if (FindControllerAs<UDaxMenuPartyUnionBoardCtrl>() && m_Formation != m_AppliedFormation)
    {
        if (m_Formation < 0)
        {
            Set(TEXT_NAME, DaxPartyPanel_LabelText(2, TEXT("empty_slot_text")));
            Set(TEXT_HELP, PellMenuScreen_BlankText());
        }
        else
        {
            Set(TEXT_NAME, DaxBoardJin_Name(m_Formation));
            Set(TEXT_HELP, DaxBoardJin_Help(m_Formation));
        }
        // Updated only once the strings were handled, so a change made while the panel is inactive
        // or has no board controller stays pending.
        m_AppliedFormation = m_Formation;
    }
    // The frame images come first in the order of the array, and the texts then go on top.
    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);
    for (int32 Entry : {TEXT_HELP, TEXT_NAME})
        if (Entry < int32(m_Texts.size()))
            DrawWidgetText(Canvas, m_Texts[size_t(Entry)]);
}

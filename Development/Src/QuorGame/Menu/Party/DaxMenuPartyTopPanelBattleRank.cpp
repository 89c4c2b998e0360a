// The top screen's battle rank panel.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelBattleRank.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"

// Draws the party's battle rank from a copy kept in Rank, which is reloaded only when the refresh
// bit is up. Init and AttachScene both try to make the caption, and whichever first finds the
// scene does it. Draw uses up the refresh bit, then the highlight bit picks between the plain
// number and the red one.
IMPLEMENT_CLASS(UDaxMenuPartyTopPanelBattleRank)

void UDaxMenuPartyTopPanelBattleRank::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    // Nothing else asks for the first load: the first frame must show the rank.
    RankFlags |= DAXTOPRANK_REFRESH;
    MakeTexts();
}

void UDaxMenuPartyTopPanelBattleRank::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyTopPanelBattleRank::MakeTexts()
{
    if (bTextsMade || !UIScene)
        return;
    // Set before the attempt, so a caption that could not be made is not tried again.
    bTextsMade = true;
    DaxPartyTopInfo_CreateTextAt(*this, 0, DAXTOPRANK_KEY_CAPTION, UPellUIText::StaticClass());
}

void UDaxMenuPartyTopPanelBattleRank::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    if (RankFlags & DAXTOPRANK_REFRESH)
    {
        Rank = 1;
        // The highlight is dropped along with the request, so an earlier red cannot outlast the
        // field's flag: 0x3 becomes 0, and only a flag that is set now brings back 0x2.
        RankFlags &= ~(DAXTOPRANK_REFRESH | DAXTOPRANK_HIGHLIGHT);
        if (const FSystemWorkRow* Row = PartyData_SystemWork())
            Rank = int32(Row->km_battle_rank);
        if (GQuorField && GQuorField->GetBoolWork(DAXTOPRANK_FLAG_KIND, DAXTOPRANK_FLAG_INDEX))
            RankFlags |= DAXTOPRANK_HIGHLIGHT;
    }
    DrawImageWidget(Canvas, DAXTOPRANK_KEY_PLATE);
    if (DaxPartyTopInfo_HasText(*this, 0))
        DrawWidgetText(Canvas, 0);
    if (!(RankFlags & DAXTOPRANK_HIGHLIGHT))
    {
        DrawBitmapFontNumber(Canvas, DAXTOPRANK_KEY_NUMBER, Rank);
        return;
    }
    const auto* Number = Cast<UPellUIBitmapFont>(FindChildWidget(DAXTOPRANK_KEY_NUMBER));
    if (!Number)
        return;
    const FLinearColor Red(DAXTOPRANK_RED[0], DAXTOPRANK_RED[1], DAXTOPRANK_RED[2], Number->GetColor().A);
    DrawWidgetNumber(Canvas, DAXTOPRANK_KEY_NUMBER, GetRootKey(), Rank, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
                     0.0f, 0.0f, &Red);
}

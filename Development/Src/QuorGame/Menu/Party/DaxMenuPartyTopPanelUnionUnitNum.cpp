// The top screen's count box.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelUnionUnitNum.h"

#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelNow.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Object/Class.h"

#include <iterator>

// Draws two lines of current count against maximum for the party's top screen. Init requests a
// refresh, the first active Draw answers it by reading the counts into the fields, and later
// frames draw from those fields until RequestRefresh is called. The text entries are made once, by
// whichever of Init and AttachScene first finds a scene.
IMPLEMENT_CLASS(UDaxMenuPartyTopPanelUnionUnitNum)

FLinearColor DaxPartyTopCount_Factor(int32 Current, int32 Maximum)
{
    // A count of 4 against 5 stays white, while 5 against 5 gives (1, 0.3, 0.3). Zero against zero
    // also counts as full.
    if (Current < Maximum)
        return FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
    return FLinearColor(1.0f, DAXTOPCOUNT_FULL_FACTOR, DAXTOPCOUNT_FULL_FACTOR, 1.0f);
}

void DaxPartyTopCount_DrawRow(UDaxMenuPartyPanel& Panel, FCanvas* Canvas, const FDaxTopCountRow& Row,
                              int32 Maximum, int32 Current)
{
    // TextA, TextB and TextC are indexes of the panel's text entries, whereas Image, MaxKey and
    // CurrentKey are widget keys of the scene.
    Panel.DrawImageWidget(Canvas, Row.Image);
    Panel.DrawWidgetText(Canvas, Row.TextA);
    Panel.DrawBitmapFontNumber(Canvas, Row.MaxKey, Maximum);
    Panel.DrawWidgetText(Canvas, Row.TextB);
    Panel.DrawBitmapFontNumber(Canvas, Row.CurrentKey, Current, DaxPartyTopCount_Factor(Current, Maximum));
    Panel.DrawWidgetText(Canvas, Row.TextC);
}

void UDaxMenuPartyTopPanelUnionUnitNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    CountFlags |= DAXTOPCOUNT_REFRESH;
    MakeTexts();
}

void UDaxMenuPartyTopPanelUnionUnitNum::AttachScene(UUIScene* InScene)
{
    UDaxMenuPartyPanel::AttachScene(InScene);
    MakeTexts();
}

void UDaxMenuPartyTopPanelUnionUnitNum::MakeTexts()
{
    if (bTextsMade || !UIScene)
        return;
    bTextsMade = true;
    // The loop index becomes the entry number that DAXTOPCOUNT_ROWS refers to, so the order of the
    // key table matters.
    for (int32 I = 0; I < int32(std::size(DAXTOPCOUNT_TEXT_KEYS)); ++I)
        DaxPartyTopInfo_CreateTextAt(*this, I, DAXTOPCOUNT_TEXT_KEYS[I], UPellUIText::StaticClass());
}

void UDaxMenuPartyTopPanelUnionUnitNum::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    if (CountFlags & DAXTOPCOUNT_REFRESH)
    {
        CountFlags &= ~(DAXTOPCOUNT_REFRESH | DAXTOPCOUNT_TROOPERS);
        UnionMax = SystemWork_GetPartyUnionMax();
        UnionsFormed = PlayerUnion_GetEnableCount_without_Guest();
        LeaderMax = SystemWork_GetBattleLeaderCount();
        LeadersInUnions = PlayerUnion_GetLeaderUnitCountAll();
        BattleUnitMax = 0;
        UnitsInUnions = 0;
    }
    // Each pair holds the maximum first and the current count second, the order in which
    // DaxPartyTopCount_DrawRow takes them.
    const int32 Values[2][2] = {{UnionMax, UnionsFormed}, {LeaderMax, LeadersInUnions}};
    for (size_t Row = 0; Row < std::size(DAXTOPCOUNT_ROWS); ++Row)
        DaxPartyTopCount_DrawRow(*this, Canvas, DAXTOPCOUNT_ROWS[Row], Values[Row][0], Values[Row][1]);
}

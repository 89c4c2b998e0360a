// The quest list panel: titles from "word_quest_title" rebuilt per tab,
// rows placed below the list area's root with the scroll offset, faded by
// the band, and the controller's cursor clamped into the tab.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelQuestList.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Draw takes the current tab's quests from the controller, fills the title texts when the tab
// changes and places each row at its number times the row pitch plus ScrollOffset. TopRow moves in
// whole rows and sets ScrollTarget, while Tick lets ScrollOffset glide after it, so the rows move
// smoothly between two views. Draw also writes the clamped cursor back to the controller, which
// the other quest panels share. Init must run first, since it makes the texts and measures the
// fade band.
IMPLEMENT_CLASS(UDaxMenuPartyQuestPanelQuestList)

namespace
{
constexpr int32 AREA = 29, LIST = 30, CURSOR_POINT = 31, BAR = 33;
constexpr int32 EMPTY = 38, TITLE = 12;
constexpr int32 FRAME[] = {153, 154, 155};
// The state icon of a quest's status 0 to 4.
constexpr int32 STATE_ICONS[] = {13, 18, 16, 15, 17};
constexpr float BAND_FADE = 15.0f, BAND_FADE_END = 35.0f, BAND_CLIP_END = 20.0f;
} // namespace

// The cases are tried in order and the first match wins. With 20 quests and 8 rows, cursor 19
// gives 12; from top 3, cursor 11 lies past the last visible row 10 and gives 4; from top 5,
// cursor 2 gives 2; cursor 7 leaves top 5 alone.
int32 DaxQuestList_TopRow(int32 Top, int32 C, int32 N, int32 R)
{
    if (C <= 0)
        return 0;
    if (C >= N - 1)
        return std::max(N - R, 0);
    // Reached when the previous top belongs to a longer list: top 5 with 10 quests and 8 rows
    // would end at row 12, so it falls back to 2. A list shorter than the view gives 0.
    if (Top + R - 1 > N - 1)
        return std::max(N - R, 0);
    if (Top > C)
        return C;
    if (Top + R - 1 < C)
        return C - R + 1;
    return Top;
}

void UDaxMenuPartyQuestPanelQuestList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    Texts.clear();
    // The empty-tab text has to be pushed first, because Draw finds the title of row k at entry k
    // + 1.
    Texts.push_back(CreateWidgetText(EMPTY));
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    for (int32 I = 0; I < DAXQUESTLIST_TITLE_TEXTS; ++I)
        Texts.push_back(CreateWidgetText(TITLE, &Unknown));
    if (const UUIObject* Area = Cast<UPellUIAnimPanel>(FindChildWidget(AREA)))
    {
        // For an area 300 high, rows are clipped at 0 and 280 and are fully visible between 15 and
        // 265. The absolute value keeps the height positive whichever edge has the larger
        // coordinate. Without the area widget the four limits stay 0.
        const float H = std::fabs(Area->GetBottom() - Area->GetTop());
        ClipTop = 0.0f;
        FadeTop = BAND_FADE;
        FadeBottom = H - BAND_FADE_END;
        ClipBottom = H - BAND_CLIP_END;
    }
}

void UDaxMenuPartyQuestPanelQuestList::Tick(float DeltaSeconds)
{
    UDaxMenuPartyPanel::Tick(DeltaSeconds);
    if (GetState() != PELLWINDOW_CLOSED)
        DaxPartyPanel_GlideScroll(ScrollOffset, ScrollTarget, DeltaSeconds);
}

void UDaxMenuPartyQuestPanelQuestList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyQuestCtrl>();
    if (!Ctrl)
        return;
    // Turns an entry number into its text handle. It gives 0 both for an entry past the made texts
    // and for a missing widget, so the callers need only test for a value above 0.
    const auto Handle = [this](int32 Entry)
    {
        if (Entry < 0 || size_t(Entry) >= Texts.size() || Texts[size_t(Entry)] < 0)
            return 0;
        return OwnedTexts[size_t(Texts[size_t(Entry)])].Handle;
    };
    const TArray<FDaxQuestRecord>* Quests = Ctrl->GetShownQuests();
    const int32 Tab = Ctrl->GetShownTab();
    // Titles are looked up once per tab and not every frame. Texts past the new tab's count keep
    // their old titles, but the row loop below stops at the count and does not draw them.
    if (!bBuilt || Tab != BuiltTab)
    {
        bBuilt = true;
        BuiltTab = Tab;
        const int32 Count = Quests ? int32(Quests->size()) : 0;
        for (int32 K = 0; K < Count; ++K)
        {
            const int32 H = Handle(K + 1);
            if (H <= 0)
                continue;
            FPellCodes Title;
            // A title that is missing or empty is replaced by blank text; otherwise the row would
            // go on showing the title of the tab before.
            if (!PellWindow_FindSheetText(QuorPlanSheet::word_quest_title, (*Quests)[size_t(K)].Title, Title) ||
                Title.empty())
                Title = PellMenuScreen_BlankText();
            PellMessageManager::Get().SetTextString(H, Title);
            PellMessageManager::Get().SetTextSkip(H, 1);
        }
    }
    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);

    const int32 N = Quests ? int32(Quests->size()) : 0;
    auto* List = Cast<UPellUIList>(FindChildWidget(LIST));
    const int32 R = List ? List->m_RowCount : 0;
    // The pitch is measured between the bar's first two cells, so the row spacing follows the
    // scene's layout.
    const float Pitch = List ? List->GetCellPosition(BAR, 0, 1).Y - List->GetCellPosition(BAR, 0, 0).Y : 0.0f;
    const float Band[4] = {Y + ClipTop, Y + FadeTop, Y + FadeBottom, Y + ClipBottom};
    if (N == 0)
    {
        Ctrl->QuestCursor = 0;
        TopRow = 0;
        DrawWidgetText(Canvas, Handle(0) > 0 ? Texts[0] : -1);
    }
    else
    {
        // At least one quest exists here, so the clamp range is valid. A cursor left at 7 becomes
        // 2 in a tab of three quests, for the log panel too.
        Ctrl->QuestCursor = std::clamp(Ctrl->QuestCursor, 0, N - 1);
        TopRow = DaxQuestList_TopRow(TopRow, Ctrl->QuestCursor, N, R);
        // Negative because the rows move up: with top row 4 and a pitch of 30 the target is -120,
        // which brings row 4 from 120 to 0.
        ScrollTarget = -(float(TopRow) * Pitch);
        for (int32 K = 0; K < N; ++K)
        {
            FPellMenuRowPlace Row;
            Row.OffsetY = float(K) * Pitch + ScrollOffset;
            Row.FadeBand = Band;
            // The bar is drawn before the icon and title of its row, so that they lie on top of
            // it.
            if (K == Ctrl->QuestCursor)
            {
                FPellMenuWidgetDraw Bar;
                if (PrepareRowWidget(BAR, GetRootKey(), Row, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Bar))
                {
                    // Half grey whatever its authored colour.
                    const float Fade = PellMenuScreen_FadeFactor(Band, Bar.Y, Bar.Height);
                    Bar.Colour = FLinearColor(0.5f * Color.R, 0.5f * Color.G, 0.5f * Color.B, Color.A * Fade);
                    DrawPreparedWidget(Canvas, Bar);
                }
            }
            const int32 Status = (*Quests)[size_t(K)].Status;
            // A status without an icon in the table draws the row with its title only.
            if (Status >= 0 && Status < int32(std::size(STATE_ICONS)))
                DrawRowWidget(Canvas, STATE_ICONS[Status], GetRootKey(), Row, nullptr);
            if (Handle(K + 1) > 0)
                DrawRowTextEntry(Canvas, Texts[size_t(K + 1)], GetRootKey(), Row);
        }
    }
    // The total is never given as less than the visible rows, so a short or empty list still has a
    // full view.
    if (List)
        DrawVerticalScrollBar(Canvas, AREA, LIST, std::max(N, R), R, TopRow, -(List->GetHeight() * float(TopRow)),
                              0.0f, 0.0f);

    if (GetState() != PELLWINDOW_OPEN || N <= 0 || !List)
        return;
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    if (!Point)
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Cell = List->GetCellPosition(CURSOR_POINT, 0, Ctrl->QuestCursor);
    const FVector2D Cell0 = List->GetCellPosition(CURSOR_POINT, 0, 0);
    // The distance from cell 0 to the cursor's cell is added to the widget's own place, then the
    // same scroll as the rows have. Five rows of 30 with a scroll of -120 put the cursor 30 below
    // its first place.
    const float CX = At.X + (Cell.X - Cell0.X);
    const float CY = At.Y + (Cell.Y - Cell0.Y) + ScrollOffset;
    // While the list still glides, the cursor's row can lie in the faded edges; the shared cursor
    // is not placed there.
    if (CY < Y + FadeTop || CY > Y + FadeBottom)
        return;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (UDaxMenuInfo* Info = Menus->GetMenuInfo())
            Info->ShowCursorAt(CX, CY);
}

// The mascot skill list panel: the frame, one row per listed skill up to
// the rows the list widget holds, the cursor's row lit at half grey, and the
// shared menu cursor placed at that row while the panel is open.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotPanelSkillList.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <algorithm>

// Init makes the caption and the row texts once, and Draw does the rest while the panel is active.
// The skill names reach the rows through a flag that Init sets and the first Draw with a
// controller clears. The controller owns the skill count and the cursor, and Draw only reads them,
// except that an empty list puts the cursor back to 0. Lit row, name, rule and shared cursor all
// take their place from the list widget's cell shift, so they stay in line.
IMPLEMENT_CLASS(UDaxMenuPartyMascotPanelSkillList)

namespace
{
constexpr int32 CAPTION = 121;
constexpr int32 ROW_NAME = 24;
constexpr int32 ROWS = 20;
constexpr int32 HIGHLIGHT = 23;
constexpr int32 ROW_RULE = 25;
constexpr int32 CURSOR_POINT = 21;
constexpr int32 FRAME[] = {19, 18, 17};
constexpr int32 FOOT = 26;
} // namespace

void UDaxMenuPartyMascotPanelSkillList::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    Flags |= DAXMASCOTSKILLS_COPY_NAMES;
    Texts.clear();
    Texts.push_back(CreateWidgetText(CAPTION));
    const FPellCodes Unknown = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    for (int32 I = 0; I < DAXMASCOTSKILLS_ROW_TEXTS; ++I)
        Texts.push_back(CreateWidgetText(ROW_NAME, &Unknown));
}

void UDaxMenuPartyMascotPanelSkillList::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    auto* Ctrl = FindControllerAs<UDaxMenuPartyMascotCtrl>();
    if (!Ctrl)
        return;
    const int32 Count = Ctrl->GetSkillCount();
    auto Handle = [this](int32 Entry)
    {
        // Gives 0 for an entry that is out of range or has no text, and the copy below skips such
        // rows.
        if (Entry < 0 || size_t(Entry) >= Texts.size() || Texts[size_t(Entry)] < 0)
            return 0;
        return OwnedTexts[size_t(Texts[size_t(Entry)])].Handle;
    };
    if (Flags & DAXMASCOTSKILLS_COPY_NAMES)
    {
        // Cleared only once the controller has been found; a Draw that returned earlier leaves the
        // names waiting.
        Flags &= ~DAXMASCOTSKILLS_COPY_NAMES;
        for (int32 I = 0; I < Count; ++I)
            if (const int32 H = Handle(I + 1); H > 0)
            {
                const FPellCodes& Name = Ctrl->GetSkill(I)->Name;
                PellMessageManager::Get().SetTextString(H, Name.empty() ? PellMenuScreen_BlankText() : Name);
            }
    }
    for (int32 Key : FRAME)
        DrawImageWidget(Canvas, Key);
    const auto* List = Cast<UPellUIList>(FindChildWidget(ROWS));
    if (Count <= 0)
    {
        Ctrl->SkillCursor = 0;
        DrawWidgetText(Canvas, Texts.empty() ? -1 : Texts[0]);
    }
    else if (List)
    {
        // With 12 skills and a list widget of 11 rows, 11 rows are drawn. The row at index 10 then
        // has no text of its own, since the entries end at 10, so it gets its rule but no name.
        const int32 Rows = std::min(Count, List->m_RowCount);
        for (int32 I = 0; I < Rows; ++I)
        {
            const FVector2D Shift = List->GetCellShift(0, I);
            if (I == Ctrl->SkillCursor)
            {
                FPellMenuWidgetDraw Lit;
                if (Canvas && PrepareWidget(HIGHLIGHT, GetRootKey(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Lit))
                {
                    // Half grey whatever the widget's own colour.
                    const FLinearColor Window = GetColor();
                    Lit.Colour = FLinearColor(0.5f * Window.R, 0.5f * Window.G, 0.5f * Window.B, Window.A);
                    Lit.X += Shift.X;
                    Lit.Y += Shift.Y;
                    DrawPreparedWidget(Canvas, Lit);
                }
            }
            if (I + 1 < int32(Texts.size()))
                DrawWidgetText(Canvas, Texts[size_t(I + 1)], Shift.X, Shift.Y);
            DrawImageWidgetWithTexture(Canvas, ROW_RULE, nullptr, Shift.X, Shift.Y);
        }
    }
    DrawImageWidget(Canvas, FOOT);

    // The shared cursor only at a row the list shows.
    const int32 Cursor = Ctrl->SkillCursor;
    // The earlier cursor test only compares row numbers, so a cursor past the list simply lights
    // nothing. Here it feeds a cell shift and must be checked against both the skill count and the
    // widget's rows.
    if (GetState() != PELLWINDOW_OPEN || Count <= 0 || !List || Cursor < 0 || Cursor >= Count ||
        Cursor >= List->m_RowCount)
        return;
    const UUIObject* Point = Cast<UPellUIAnimPanel>(FindChildWidget(CURSOR_POINT));
    if (!Point)
        return;
    const FVector2D At = GetWidgetPosition(CURSOR_POINT);
    const FVector2D Shift = List->GetCellShift(0, Cursor);
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->ShowCursorAt(At.X + Shift.X, At.Y + Shift.Y);
}

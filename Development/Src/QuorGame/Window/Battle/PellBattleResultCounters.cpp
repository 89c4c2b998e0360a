/*
 * Holds the behaviour the four result counters share, as static functions that take the window, so
 * that each window class just forwards its own widgets, figure and fields. StartPreResult reads
 * the figure from row 0 of a work sheet and stores it in the window's result number before the
 * opening begins. Tick hands that number to the count while the window is open, and Draw shows the
 * running value of the count, not the stored result. Init binds the poses of the animation, so it
 * comes before the start. Once the window has closed, Tick calls its OnRemove, which closes the UI
 * scene.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleResultCounters.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

IMPLEMENT_CLASS(UPellBattleResultTurnNum)
IMPLEMENT_CLASS(UPellBattleResultDefeatNum)
IMPLEMENT_CLASS(UPellBattleResultRankNum)
IMPLEMENT_CLASS(UPellBattleResultChainNum)

namespace
{
// Row 0 of "t_battle_mainwork": the turn, the battle chain, the defeat counter.
constexpr int32 MAIN_TURN = 68;
constexpr int32 MAIN_CHAIN = 72;
constexpr int32 MAIN_DEFEATS = 1036;
// Row 0 of "t_system_work": the battle rank (16-bit).
constexpr int32 SYSTEM_RANK = 6;

const FName NSaido(TEXT("saido"));

bool _ReadInt(int32 Sheet, int32 Offset, int32& Out)
{
    // The end of the field is passed as the row size needed, so the four bytes copied below lie
    // inside the row: the defeat counter at 1036 asks for 1040.
    const uint8* Row = PellSheet_FindRow(Sheet, 0, Offset + 4);
    if (!Row)
        return false;
    std::memcpy(&Out, Row + Offset, sizeof(Out));
    return true;
}

const TCHAR* _FigureName(EPellResultFigure Figure)
{
    switch (Figure)
    {
        case EPellResultFigure::Turn:
            return TEXT("turn");
        case EPellResultFigure::Defeat:
            return TEXT("defeat");
        case EPellResultFigure::Rank:
            return TEXT("rank");
        case EPellResultFigure::Chain:
            return TEXT("chain");
    }
    return TEXT("?");
}
} // namespace

bool PellBattle_ReadResultFigure(EPellResultFigure Figure, int32& Out)
{
    switch (Figure)
    {
        case EPellResultFigure::Turn:
        {
            int32 Turn = 0;
            if (!_ReadInt(QuorPlanSheet::t_battle_mainwork, MAIN_TURN, Turn))
                return false;
            // Added as unsigned because a signed overflow would be undefined. A stored 4 gives
            // turn 5.
            Out = int32(uint32(Turn) + 1u); // the stored turn counts from 0
            return true;
        }
        case EPellResultFigure::Defeat:
            return _ReadInt(QuorPlanSheet::t_battle_mainwork, MAIN_DEFEATS, Out);
        case EPellResultFigure::Chain:
            return _ReadInt(QuorPlanSheet::t_battle_mainwork, MAIN_CHAIN, Out);
        case EPellResultFigure::Rank:
        {
            const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_system_work, 0, SYSTEM_RANK + 2);
            if (!Row)
                return false;
            Out = PellSheet_ReadShort(Row, SYSTEM_RANK);
            return true;
        }
    }
    // Reached only by a value outside the enumeration, as each case above returns; Out is left as
    // it was.
    return false;
}

FPellCountNumber FPellResultCounter::MakeCount()
{
    FPellCountNumber Count;
    Count.bCountingUp = 1;
    Count.SetDuration(PELLRESULT_COUNT_SECONDS);
    return Count;
}

void FPellResultCounter::Init(UPellGeneralWindow& Window, const FPellResultCounterWidgets& W)
{
    if (Window.HasFlag(PELLWINDOW_INITIALISED))
        return;
    // The qualified name runs the base version. A plain Init() would dispatch to the counter's own
    // override, which leads straight back here.
    Window.UPellGeneralWindow::Init();
    Window.FrameStyle = 0;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(PELLRESULT_SCENE);
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W.StartPanel)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W.RestPanel)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(W.EndPanel)));
}

void FPellResultCounter::StartPreResult(UPellGeneralWindow& Window, EPellResultFigure Figure,
                                        int32& ResultNum)
{
    int32 Value = 0;
    if (!PellBattle_ReadResultFigure(Figure, Value))
    {
        GLog->Logf(NAME_Warning, TEXT("The %s counter does not open: its work sheet has no row 0"),
                   _FigureName(Figure));
        return;
    }
    // Leaves before the number is stored and the state changes: a chain of 1 keeps the window
    // shut, a chain of 2 opens it.
    if (Figure == EPellResultFigure::Chain && Value <= 1)
        return;
    // The figure is copied here once, so a later change of the work sheet does not alter what the
    // counter counts up to.
    ResultNum = Value;
    Window.SetState(PELLWINDOW_OPENING);
}

void FPellResultCounter::Tick(UPellGeneralWindow& Window, FPellCountNumber& CountNum, int32 ResultNum,
                              float DeltaSeconds)
{
    Window.UPellGeneralWindow::Tick(DeltaSeconds);
    // The target is set once, when the opening has ended; SetTarget ignores
    // the same target afterwards.
    if (Window.IsOpen() && Window.GetState() == PELLWINDOW_OPEN)
    {
        // Set before the count's own tick, so the count already moves in the first open frame.
        CountNum.SetTarget(ResultNum);
        CountNum.Tick(DeltaSeconds);
    }
    // Tested after the base tick, so a closing that ends in this frame is handled in this frame.
    // OnRemove is virtual and goes through the counter's override.
    if (Window.GetState() == PELLWINDOW_CLOSED)
        Window.OnRemove();
}

void FPellResultCounter::Draw(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellResultCounterWidgets& W,
                              const FPellCountNumber& CountNum)
{
    Window.UPellGeneralWindow::Draw(Canvas);
    if (!Window.IsActive())
        return;
    UUIObject* Rest = Window.FindChildWidget(W.RestPanel);
    // Sums the widget's offsets up to the rest panel and adds the window's place: an offset of
    // (10, 20) in a window at (100, 50) draws at (110, 70).
    auto At = [&](const UUIObject* Widget)
    { return Widget->GetPositionSumTo(Rest) + FVector2D(Window.X, Window.Y); };
    if (UUIObject* Image = Window.FindChildWidget(W.MaterialImage))
    {
        // The image's own instance gets "Color" from the tile draw.
        if (UMaterialInstanceConstant* Material = PellBattle_WidgetMaterial(Image))
            Material->SetScalarParameterValue(NSaido, 1.0f);
        const FVector2D P = At(Image);
        PellBattle_DrawWidgetTile(Canvas, Image, P.X, P.Y, Window.Color);
    }
    if (auto* Number = Cast<UPellUIBitmapFont>(Window.FindChildWidget(W.Number)))
    {
        const FVector2D P = At(Number);
        PellBattle_DrawWidgetNumber(Canvas, Number, P.X, P.Y, CountNum.GetValue(), Window.Color);
    }
    // The test is for 0 or more because 0 is a usable widget id; -1 marks an unused slot, as in
    // the turn counter's second image.
    for (int32 Id : W.Images)
        if (UUIObject* Image = Id >= 0 ? Window.FindChildWidget(Id) : nullptr)
        {
            const FVector2D P = At(Image);
            PellBattle_DrawWidgetTile(Canvas, Image, P.X, P.Y, Window.Color, nullptr, true);
        }
}

void FPellResultCounter::OnRemove(UPellGeneralWindow& Window)
{
    PellWindow_CloseScene(Window.UIScene);
}

/*
 * Draws the name plate of a customise mode and carries it from opening to removal. The shared work
 * sits in _Init and _Draw, and a macro stamps out the member functions for each class, so the
 * classes differ only in their static Look table. Init binds skin, scene and panel layers, Open
 * fetches the label text and starts the opening state, and Close in the header starts the closing
 * one. Tick waits for the closed state and calls OnRemove, which drops the text and closes the
 * scene.
 */
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTitles.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"

IMPLEMENT_CLASS(UPellCustomizeShopCreateTitle)
IMPLEMENT_CLASS(UPellCustomizeShopDismantleTitle)
IMPLEMENT_CLASS(UPellCustomizeShopStrengthenTitle)

const FPellCustomiseTitleLook UPellCustomizeShopCreateTitle::Look = {17, 72, 34, 33,
                                                                     34, 35, 71, TEXT("custormize_create")};
// Same widget numbers as the create title; only the scene (18 instead of 17) and the label differ.
const FPellCustomiseTitleLook UPellCustomizeShopDismantleTitle::Look = {
    18, 72, 34, 33, 34, 35, 71, TEXT("custormize_disassemble")};
// Scene 16 is the one the strengthen lists use too (PELLSTRENGTHEN_SCENE). Its loop, close and
// plate widgets have their own numbers, so the values of the other two titles cannot be copied
// here.
const FPellCustomiseTitleLook UPellCustomizeShopStrengthenTitle::Look = {
    16, 72, 65, 64, 65, 70, 71, TEXT("custormize_modification")};

namespace
{
constexpr int32 FRAME_STYLE = 2;

void _Init(UPellGeneralWindow& Window, const FPellCustomiseTitleLook& Look)
{
    Window.SetSkin(PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    Window.FrameStyle = FRAME_STYLE;
    // With no menu manager UIScene stays as it was, and the rest of the setup still runs.
    if (GPellMenuManager)
        Window.UIScene = GPellMenuManager->GetUIScene(Look.Scene);
    // The panels come from the Look numbers. LoopPanel and Root name the same widget in each
    // table, so plate and text are drawn relative to the panel of the main layer.
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.OpenPanel)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.LoopPanel)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Look.ClosePanel)));
}

void _Draw(UPellGeneralWindow& Window, FCanvas* Canvas, const FPellCustomiseTitleLook& Look,
           const FPellCodes& Text)
{
    // The qualified name keeps this call from being virtual. A plain Window.Draw would land in the
    // member's own Draw, which calls _Draw again without end.
    Window.UPellGeneralWindow::Draw(Canvas);
    if (!Window.IsActive())
        return;
    // Plate first, text second, so that the name lies on top of the plate.
    PellPanel_DrawImage(Window, Canvas, Look.Plate, Look.Root);
    PellPanel_DrawText(Window, Canvas, Look.Text, Look.Root, Text);
}
} // namespace

// Look is found inside each class, so one body serves every title. The flag test in Init keeps a
// repeated call from binding again. Open sets the text before the state, so the plate never starts
// opening with an old label. Tick runs the base first, so a close that completes in that call is
// cleaned up in the same tick. Keep line comments out of the body: the trailing backslash would
// pull the next line into them.
#define PELLCUSTOMISETITLE_DEFINE(Class)                                                                     \
    void Class::Init()                                                                                       \
    {                                                                                                        \
        if (HasFlag(PELLWINDOW_INITIALISED))                                                                 \
            return;                                                                                          \
        UPellGeneralWindow::Init();                                                                          \
        _Init(*this, Look);                                                                                  \
    }                                                                                                        \
    void Class::SetTitle()                                                                                   \
    {                                                                                                        \
        m_TitleText = PellReward_SheetText(QuorPlanSheet::word_menu_command, Look.Label);                    \
    }                                                                                                        \
    void Class::Open()                                                                                       \
    {                                                                                                        \
        SetTitle();                                                                                          \
        SetState(PELLWINDOW_OPENING);                                                                        \
    }                                                                                                        \
    void Class::Draw(FCanvas* Canvas)                                                                        \
    {                                                                                                        \
        _Draw(*this, Canvas, Look, m_TitleText);                                                             \
    }                                                                                                        \
    void Class::Tick(float DeltaSeconds)                                                                     \
    {                                                                                                        \
        UPellGeneralWindow::Tick(DeltaSeconds);                                                              \
        if (State == PELLWINDOW_CLOSED)                                                                      \
            OnRemove();                                                                                      \
    }                                                                                                        \
    void Class::OnRemove()                                                                                   \
    {                                                                                                        \
        if (!HasFlag(PELLWINDOW_INITIALISED))                                                                \
            return;                                                                                          \
        m_TitleText.clear();                                                                                 \
        PellWindow_CloseScene(UIScene);                                                                      \
    }

// A further title needs its class in the header, an IMPLEMENT_CLASS line, a Look table and a line
// here.
PELLCUSTOMISETITLE_DEFINE(UPellCustomizeShopCreateTitle)
PELLCUSTOMISETITLE_DEFINE(UPellCustomizeShopDismantleTitle)
PELLCUSTOMISETITLE_DEFINE(UPellCustomizeShopStrengthenTitle)

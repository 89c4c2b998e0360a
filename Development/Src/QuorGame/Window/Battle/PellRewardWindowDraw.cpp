// The reward window's drawing (rows, title by mode, OK button, cursor) and
// the held-count panel beside it.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleHudNumbers.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardPanels.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellRewardHaveNum)

namespace
{
// Widgets of scene 8: the window.
constexpr int32 W_PANEL = 1;
constexpr int32 W_LIST = 10;
// The ids from here to W_CURSOR_ANCHOR belong to the list: Draw looks them up through List, not
// with FindChildWidget, and places them by row.
constexpr int32 W_HIGHLIGHT = 14;
constexpr int32 W_ICON = 19;
constexpr int32 W_NAME = 17;
constexpr int32 W_COUNT_MARK = 16;
constexpr int32 W_COUNT = 18;
constexpr int32 W_ROW_PLATE = 12;
// Supplies a position only: Draw asks the list for its offset in the cursor's row and draws no
// picture for it.
constexpr int32 W_CURSOR_ANCHOR = 11;
constexpr int32 W_TITLE_0 = 6; // modes 0 and 3
constexpr int32 W_TITLE_1 = 22;
constexpr int32 W_TITLE_2 = 23;
constexpr int32 W_DECORATION = 5;
constexpr int32 W_MATERIAL = 139;
constexpr int32 W_BUTTON = 8;
constexpr int32 W_BUTTON_LIT = 24;
constexpr int32 W_LAST = 7;
constexpr float CURSOR_RATE = 0.5f;

// The held-count panel.
constexpr int32 H_START = 164;
// Both the widget bound as the main layer and the reference that label and number positions are
// summed up to.
constexpr int32 H_PANEL = 165;
constexpr int32 H_END = 171;
constexpr int32 H_LABEL_WEAPON = 51;
constexpr int32 H_LABEL_ACCESSORY = 170;
constexpr int32 H_LABEL_ITEM = 172;
constexpr int32 H_HELD = 169;
constexpr int32 H_SLASH = 53;
constexpr int32 H_MAXIMUM = 52;
constexpr uint8 HAVE_LAYER = 6;
constexpr uint8 HAVE_FRAME_STYLE = 4;

// SetItem passes its kind unchanged to PellRewardPanel_GetHaveCount, which works with the battle
// list's numbering. Renumbering one side alone would count the wrong store, so the build stops
// here instead. The key and money kinds are not compared; money returns from SetItem before that
// call.
static_assert(PELLREWARDWINDOW_KIND_WEAPON == PELLREWARD_KIND_WEAPON &&
              PELLREWARDWINDOW_KIND_SHIELD == PELLREWARD_KIND_SHIELD &&
              PELLREWARDWINDOW_KIND_ACCESSORY == PELLREWARD_KIND_ACCESSORY &&
              PELLREWARDWINDOW_KIND_TOOL == PELLREWARD_KIND_ITEM &&
              PELLREWARDWINDOW_KIND_MATERIAL == PELLREWARD_KIND_MATERIAL &&
              PELLREWARDWINDOW_KIND_MONSTER == PELLREWARD_KIND_MONSTER,
              "the reward window's kinds are the battle reward list's");
} // namespace

// ---- The reward window ----

void UPellRewardWindow::Draw(FCanvas* Canvas)
{
    UPellMessageWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    UUIObject* Panel = FindChildWidget(W_PANEL);
    const FVector2D Origin(X, Y);
    // Widget positions are taken relative to the panel and then moved to the window: with the
    // window at (100, 50) and a sum of (20, 30), the widget lands at (120, 80).
    auto At = [&](const UUIObject* Widget) { return Origin + Widget->GetPositionSumTo(Panel); };
    auto Image = [&](int32 Id)
    {
        if (UUIObject* Widget = FindChildWidget(Id))
        {
            const FVector2D P = At(Widget);
            PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Color, nullptr, true);
        }
    };
    PellMessageManager& Messages = PellMessageManager::Get();
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    // The cursor is either on a row or on the button. This one flag switches the row highlight,
    // the button picture and the cursor target together, while m_CursorIndex keeps its row.
    const bool bOnButton = (m_RewardFlags & PELLREWARDWINDOW_ON_BUTTON) != 0;
    if (List)
    {
        const FVector2D ListAt = At(List);
        // The list has one widget per id, reused for each reward; only the row offset differs from
        // one reward to the next.
        auto Cell = [&](int32 Id, int32 Row) { return ListAt + List->GetCellOffset(Id, 0, Row); };
        for (int32 R = 0; R < int32(m_Rewards.size()); ++R)
        {
            const FPellRewardEntry& Row = m_Rewards[size_t(R)];
            if (R == m_CursorIndex && !bOnButton)
                if (UUIObject* Highlight = List->FindItem(W_HIGHLIGHT))
                {
                    const FVector2D P = Cell(W_HIGHLIGHT, R);
                    // The grey is fixed and only the alpha follows the window, so the highlight
                    // still fades along with it.
                    PellBattle_DrawWidgetTile(Canvas, Highlight, P.X, P.Y,
                                              FLinearColor(0.5f, 0.5f, 0.5f, Color.A));
                }
            // An icon without texture draws nothing rather than the scene's own picture.
            auto* Icon = Cast<UPellUIImage>(List->FindItem(W_ICON));
            if (UTexture2D* Texture = GetIconTexture(Row.m_IconId); Icon && Texture)
            {
                // The icon widget is shared by the rows, so its texture has to be set right before
                // each draw; otherwise a row would show the icon of an earlier one.
                Icon->SetImage(Texture);
                const FVector2D P = Cell(W_ICON, R);
                PellBattle_DrawWidgetTile(Canvas, Icon, P.X, P.Y, Color, nullptr, true);
            }
            // Entries without a name text hold -1 and are skipped. Position and colour are handed
            // over at each draw, so the name follows the window when it moves or fades.
            if (Row.m_TextHandle > 0)
            {
                const FVector2D P = Cell(W_NAME, R);
                Messages.SetTextPosition(Row.m_TextHandle, P.X, P.Y);
                Messages.SetTextColor(Row.m_TextHandle, Color.R, Color.G, Color.B, Color.A);
                Messages.DrawText(Canvas, Row.m_TextHandle);
            }
            // With money in the reward, the last list entry stands for it and gets no count. With
            // three entries and m_Money at 500, row 2 is the money row; with m_Money at 0, all
            // three rows show counts. This relies on the money entry being appended after the
            // others.
            const bool bMoneyRow = m_Money != 0 && R == int32(m_Rewards.size()) - 1;
            if (!bMoneyRow)
            {
                if (UUIObject* Mark = List->FindItem(W_COUNT_MARK))
                {
                    const FVector2D P = Cell(W_COUNT_MARK, R);
                    PellBattle_DrawWidgetTile(Canvas, Mark, P.X, P.Y, Color, nullptr, true);
                }
                if (auto* Count = Cast<UPellUIBitmapFont>(List->FindItem(W_COUNT)))
                {
                    const FVector2D P = Cell(W_COUNT, R);
                    PellBattle_DrawWidgetNumber(Canvas, Count, P.X, P.Y, Row.m_Count, Color);
                }
            }
            if (UUIObject* Plate = List->FindItem(W_ROW_PLATE))
            {
                const FVector2D P = Cell(W_ROW_PLATE, R);
                PellBattle_DrawWidgetTile(Canvas, Plate, P.X, P.Y, Color, nullptr, true);
            }
        }
    }
    // Exactly one title is drawn; any mode other than 1 or 2 falls back to W_TITLE_0.
    Image(m_Mode == 1 ? W_TITLE_1 : m_Mode == 2 ? W_TITLE_2 : W_TITLE_0);
    Image(W_DECORATION);
    // Drawn with the tile helper's default last arguments, unlike the pictures that go through
    // Image.
    if (UUIObject* Material = FindChildWidget(W_MATERIAL))
    {
        const FVector2D P = At(Material);
        PellBattle_DrawWidgetTile(Canvas, Material, P.X, P.Y, Color);
    }
    if (!bOnButton)
    {
        Image(W_BUTTON);
        if (m_Cursor && List)
        {
            const FVector2D P = At(List) + List->GetCellOffset(W_CURSOR_ANCHOR, 0, m_CursorIndex);
            m_Cursor->MoveTo(P.X, P.Y, CURSOR_RATE);
        }
    }
    else
    {
        Image(W_BUTTON_LIT);
        // The target is the plain button's position even though the lit picture is the one drawn.
        if (UUIObject* Button = FindChildWidget(W_BUTTON); m_Cursor && Button)
        {
            const FVector2D P = At(Button);
            m_Cursor->MoveTo(P.X, P.Y, CURSOR_RATE);
        }
    }
    // Draw only moves and tints the cursor, which is an object of its own; copying the colour
    // makes it fade with the window.
    if (m_Cursor)
        m_Cursor->SetColor(Color.R, Color.G, Color.B, Color.A);
    Image(W_LAST);
}

// ---- The held-count panel ----

void UPellRewardHaveNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    SetLayer(HAVE_LAYER);
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = HAVE_FRAME_STYLE;
    // The scene has to be set before the layers are bound, since the three widgets below come from
    // it.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLREWARDWINDOW_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(H_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(H_PANEL)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(H_END)));
}

void UPellRewardHaveNum::Hide()
{
    UPellGeneralWindow::Hide();
}

void UPellRewardHaveNum::SetItem(int32 Key, uint8 Kind)
{
    if (Kind == PELLREWARDWINDOW_KIND_MONEY)
    {
        // Kind, key and counts stay as they were, so anything still drawn while the panel hides
        // shows the previous item.
        Hide();
        return;
    }
    Show();
    // The counts are read here and not in Draw, so a change in the party's stores shows only after
    // the next SetItem.
    m_Kind = Kind;
    m_GlobalKey = Key;
    // The battle reward list's panel counts the same stores; a kind it does
    // not count shows nothing held of nothing.
    if (!PellRewardPanel_GetHaveCount(Kind, Key, m_HaveCount, m_MaxCount))
        m_HaveCount = m_MaxCount = 0;
}

int32 UPellRewardHaveNum::GetMaximum() const
{
    return m_MaxCount;
}

void UPellRewardHaveNum::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!Canvas || !IsActive())
        return;
    // A maximum of 0 leaves out label and numbers together, so "0 / 0" never appears; what the
    // base class drew stays.
    const int32 Maximum = GetMaximum();
    if (Maximum == 0)
        return;
    UUIObject* Panel = FindChildWidget(H_PANEL);
    const FVector2D Origin(X, Y);
    auto At = [&](const UUIObject* Widget) { return Origin + Widget->GetPositionSumTo(Panel); };
    auto Text = [&](int32 Id)
    {
        if (auto* Widget = Cast<UPellUIText>(FindChildWidget(Id)))
        {
            // The text widget adds its scene position itself.
            const FVector2D P = At(Widget) - PellWindow_ScenePosition(Widget);
            // With the window at X 300, a sum of 40 and a scene position of 45, P.X is 295, and
            // the 45 the widget adds brings the text to 340.
            PellWindow_DrawTextWidget(Canvas, Widget, P.X, P.Y, Color);
        }
    };
    auto Number = [&](int32 Id, int32 Value)
    {
        if (auto* Widget = Cast<UPellUIBitmapFont>(FindChildWidget(Id)))
        {
            // Number widgets get the full position, without the subtraction the text widgets need.
            const FVector2D P = At(Widget);
            PellBattle_DrawWidgetNumber(Canvas, Widget, P.X, P.Y, Value, Color);
        }
    };
    // Weapons and shields share one label, accessories have their own, and every other kind takes
    // the item label. Holding 12 of 99 gives the label, 12, the slash and 99.
    Text(m_Kind == PELLREWARDWINDOW_KIND_ACCESSORY ? H_LABEL_ACCESSORY
         : m_Kind == PELLREWARDWINDOW_KIND_WEAPON || m_Kind == PELLREWARDWINDOW_KIND_SHIELD ? H_LABEL_WEAPON
                                                                                            : H_LABEL_ITEM);
    Number(H_HELD, m_HaveCount);
    Text(H_SLASH);
    Number(H_MAXIMUM, Maximum);
}

void UPellRewardHaveNum::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Tested after the base Tick, so a close that completes there is handled in the same frame.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellRewardHaveNum::OnRemove()
{
    // Init fetches the scene only when a menu manager exists, hence the test before closing it.
    if (HasFlag(PELLWINDOW_INITIALISED) && UIScene)
        PellWindow_CloseScene(UIScene);
}

// The goods list's drawing: background, pointer, up to ten rows around the
// page with the edges fading, the marks of each row, the empty text and the
// scroll bar.
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopData.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"

#include <algorithm>

namespace
{
constexpr int32 W_ROOT = 1;
constexpr int32 W_BACKGROUND = 18;
constexpr int32 W_LIST = 5;
constexpr int32 W_ANCHOR = 6;
constexpr int32 W_BAR = 8;
constexpr int32 W_ICON = 13;
constexpr int32 W_NAME = 12;
constexpr int32 W_PRICE = 11;
constexpr int32 W_MONEY_SIGN = 10;
constexpr int32 W_CHECK = 14;
constexpr int32 W_TRADE_BADGE = 15;
constexpr int32 W_NEW_BADGE = 2;
constexpr int32 W_SOLD_OUT = 17;
constexpr int32 W_EMPTY = 19;

constexpr float CURSOR_RATE = 0.5f;
constexpr float DIM = 0.25f;

FLinearColor _Scaled(const FLinearColor& C, float F)
{
    return FLinearColor(C.R * F, C.G * F, C.B * F, C.A);
}

FVector2D _Shift(FVector2D At, float Dy)
{
    At.Y += Dy;
    return At;
}
} // namespace

void UPellShopListWindow::Draw(FCanvas* Canvas)
{
    UPellSelectWindow::Draw(Canvas);
    DrawList(Canvas);
}

void UPellShopListWindow::DrawList(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    PellPanel_DrawImage(*this, Canvas, W_BACKGROUND, W_ROOT);

    // The pointer's target includes the scroll offset, as the rows do, so it stays beside its row
    // while the list scrolls.
    const FPellPanelCell Anchor = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_ANCHOR, 0, Cursor);
    if (m_Cursor && Anchor.Element)
    {
        m_Cursor->MoveTo(Anchor.At.X, Anchor.At.Y + m_ScrollOffset, CURSOR_RATE);
        m_Cursor->SetColor(Color.R, Color.G, Color.B, Color.A);
    }

    if (m_ShownEntries.empty())
        PellPanel_DrawLabel(*this, Canvas, W_EMPTY, W_ROOT);
    else
    {
        const float Height = RowHeight();
        // Both limits leave out m_ScrollOffset while each row's Centre includes it, so rows fade
        // as scrolling carries them past.
        const float Top = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, 1).At.Y;
        const float Bottom = PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, 6).At.Y;
        const bool bBuy = m_ShopMode == 1;
        const int32 Money = bBuy ? PellShop_GetPartyMoney() : 0;
        // One row above the page and up to eight after the top row are visited, so partly scrolled
        // rows are drawn too. With 20 entries, top row 5 gives rows 4 to 13 and top row 0 gives
        // rows 0 to 8.
        const int32 First = std::max(0, m_TopRow - 1);
        const int32 Last = std::min(int32(m_ShownEntries.size()) - 1, m_TopRow + 8);
        for (int32 X = First; X <= Last; ++X)
        {
            const FPellShopListEntry& Entry = m_ShownEntries[size_t(X)];
            const float Centre =
                PellPanel_GetCell(*this, W_LIST, W_ROOT, W_LIST, 0, X).At.Y + Height * 0.5f + m_ScrollOffset;
            float Fade = Color.A;
            if (Height > 0.0f && Centre < Top)
                Fade = 1.0f - (Top - Centre) / Height;
            else if (Height > 0.0f && Centre > Bottom)
                Fade = 1.0f - (Centre - Bottom) / Height;
            // Doubling Fade keeps a row at full strength until its centre is half a row past a
            // limit. With Height 40, a centre 30 above Top gives Fade 0.25 and half strength; at
            // 40 the row is gone.
            const float Alpha = Color.A * std::clamp(2.0f * Fade, 0.0f, 1.0f);
            FLinearColor Row(Color.R * Color.R, Color.G * Color.G, Color.B * Color.B, Alpha);
            // Done before the skip below, so the pointer vanishes along with its row, and before
            // dimming, so an unavailable entry does not darken it.
            if (X == Cursor && m_Cursor)
                m_Cursor->SetColor(Row.R, Row.G, Row.B, Row.A);
            if (Alpha <= 0.0f)
                continue;
            const auto Cell = [&](int32 Element)
            {
                FPellPanelCell C = PellPanel_GetCell(*this, W_LIST, W_ROOT, Element, 0, X);
                C.At = _Shift(C.At, m_ScrollOffset);
                return C;
            };
            // The green bar comes first, so on a marked row under the cursor the cursor bar is
            // drawn over it.
            if (Entry.IsMarked())
            {
                const FPellPanelCell Bar = Cell(W_BAR);
                PellPanel_DrawImageAt(Canvas, Bar.Element, Bar.At,
                                      FLinearColor(0.0f, 0.5f * Row.G, 0.0f, Alpha));
            }
            // When buying, a price equal to the money is still affordable: with 500, a price of
            // 500 stays bright and 501 is dimmed. In other modes Money is 0 but never looked at.
            const bool bDimmed = bBuy ? (Money < Entry.Price || Entry.bUnrevealed) : !Entry.IsTradeable();
            FLinearColor BarColour = Row;
            if (bDimmed)
            {
                // Every part drawn from here on uses the darkened Row; only the cursor bar takes
                // the fixed grey instead.
                Row = _Scaled(Row, DIM);
                BarColour = FLinearColor(0.5f, 0.5f, 0.5f, Alpha);
            }
            if (!HasListFlag(PELLSHOPLIST_PREVIEW) && X == Cursor)
            {
                const FPellPanelCell Bar = Cell(W_BAR);
                PellPanel_DrawImageAt(Canvas, Bar.Element, Bar.At, BarColour);
            }
            // An icon number the table lacks draws no icon.
            if (UTexture2D* Icon = PellReward_FindIcon(m_IconTable, Entry.IconNo))
            {
                const FPellPanelCell IconCell = Cell(W_ICON);
                PellPanel_DrawImageAt(Canvas, IconCell.Element, IconCell.At, Row, Icon);
            }
            const FPellPanelCell Name = Cell(W_NAME);
            PellPanel_DrawTextAt(Canvas, Name.Element, Name.At, Row, &Entry.Name);
            // The price is held back for untradeable entries and for trade goods not yet revealed;
            // an unrevealed entry that is not trade goods still shows it.
            if (Entry.IsTradeable() && (!Entry.IsTradeGoods() || !Entry.bUnrevealed))
            {
                const FPellPanelCell Price = Cell(W_PRICE);
                PellPanel_DrawNumberAt(Canvas, Price.Element, Price.At, Entry.Price, Row);
                const FPellPanelCell Sign = Cell(W_MONEY_SIGN);
                PellPanel_DrawImageAt(Canvas, Sign.Element, Sign.At, Row);
            }
            if (Entry.IsMarked())
            {
                const FPellPanelCell Check = Cell(W_CHECK);
                PellPanel_DrawImageAt(Canvas, Check.Element, Check.At, Row);
            }
            if (Entry.IsTradeGoods())
            {
                const FPellPanelCell Badge = Cell(W_TRADE_BADGE);
                PellPanel_DrawImageAt(Canvas, Badge.Element, Badge.At, Row);
                if (Entry.IsNew())
                {
                    const FPellPanelCell New = Cell(W_NEW_BADGE);
                    PellPanel_DrawMaterialTileAt(Canvas, New.Element, New.At, Row);
                }
                // Only a stock of exactly 0 counts as sold out; a negative stock shows no such
                // text.
                if (Entry.Stock == 0)
                {
                    const FPellPanelCell Sold = Cell(W_SOLD_OUT);
                    PellPanel_DrawTextAt(Canvas, Sold.Element, Sold.At, Row, nullptr);
                }
            }
        }
    }
    // Outside the branches above, so an empty list reaches it too, with a row count of 0.
    DrawScrollBar(Canvas, W_ROOT, W_LIST, int32(m_ShownEntries.size()), PELLSHOPLIST_PAGE_ROWS, m_TopRow,
                  m_ScrollOffset, 0.0f, 0.0f);
}

// The goods count panel: the held count and maximum of the weapons or the
// accessories, cached per category and list version.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelNum.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

// Shows how many items of the current category are held and how many are allowed, reading the
// party menu only when its list version or the controller's category has changed. Draw refreshes
// the cached numbers and the caption first, then draws all parts with the controller's panel
// offset so that they move together. Init has to run before, as it creates the two texts whose
// indices Draw uses.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelNum)

namespace
{
constexpr int32 FRAME_A = 161, FRAME_B = 159, CAPTION = 70, HELD = 157, MIDDLE = 53, MAXIMUM = 52;

struct FCountedCategory
{
    int32 Category;
    int32 Maximum;
    const TCHAR* Caption; // "word_menu_caption"
};
const FCountedCategory GCounted[] = {
    {DAXPARTYITEM_GROUP_WEAPONS, 100, TEXT("shop_shoji_weapon")},
    {DAXPARTYITEM_GROUP_ACCESSORIES, 50, TEXT("shop_shoji_accessary")},
};
} // namespace

void UDaxMenuPartyGoodsPanelNum::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    CaptionText = CreateWidgetText(CAPTION);
    MiddleText = CreateWidgetText(MIDDLE);
}

void UDaxMenuPartyGoodsPanelNum::Draw(FCanvas* Canvas)
{
    if (!IsActive())
        return;
    const auto* Ctrl = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    if (!Ctrl || !Party)
        return;
    if (Party->GetItemListVersion() != m_CachedListGeneration)
    {
        // Resetting the category to -1 makes the test below fail to match, so a rebuilt list is
        // read again even when the cursor has not moved.
        m_CachedListGeneration = Party->GetItemListVersion();
        m_CachedCategory = -1;
    }
    const int32 C = Ctrl->m_Category;
    if (C != m_CachedCategory)
    {
        m_CachedCategory = C;
        for (const FCountedCategory& Counted : GCounted)
        {
            // A category that has no row in GCounted leaves the held count, maximum and caption as
            // they were.
            if (Counted.Category != C)
                continue;
            const TArray<int32>& Counts = Party->GetItemCounts();
            // The category number also indexes the counts, because RebuildItemLists adds them in
            // group order; a missing count reads as 0.
            m_HeldCount = size_t(C) < Counts.size() ? Counts[size_t(C)] : 0;
            m_MaxCount = Counted.Maximum;
            // The string is replaced behind the existing handle, so changing category creates no
            // further text. The index is tested first because -1 stands for no caption.
            if (CaptionText >= 0 && OwnedTexts[size_t(CaptionText)].Handle >= 1)
                PellMessageManager::Get().SetTextString(OwnedTexts[size_t(CaptionText)].Handle,
                                                        DaxPartyPanel_LabelText(1, Counted.Caption));
        }
    }
    const float OX = Ctrl->m_PanelOffset[0], OY = Ctrl->m_PanelOffset[1];
    DrawImageWidgetWithTexture(Canvas, FRAME_A, nullptr, OX, OY);
    DrawImageWidgetWithTexture(Canvas, FRAME_B, nullptr, OX, OY);
    DrawWidgetText(Canvas, CaptionText, OX, OY);
    DrawBitmapFontNumber(Canvas, HELD, m_HeldCount, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), OX, OY);
    DrawWidgetText(Canvas, MiddleText, OX, OY);
    DrawBitmapFontNumber(Canvas, MAXIMUM, m_MaxCount, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), OX, OY);
}

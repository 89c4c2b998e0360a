// The equip-selected panel: the goods entry under the cursor named and
// given its icon again only when its item, level or source row changes.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsPanelEquipSelected.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"

// Shows the name and icon of the party item under the goods cursor while the goods controller
// requests its slot state. Init makes the name text and keeps its index; Draw then finds the entry
// through category, sub-list and cursor and compares it with the values last shown. Only a
// difference sets the text again or loads a texture, so a resting cursor costs three comparisons a
// frame. Outside the slot state the last name and icon go on being drawn.
IMPLEMENT_CLASS(UDaxMenuPartyGoodsPanelEquipSelected)

namespace
{
constexpr int32 NAME = 376, ICON = 377, ICON_SLOT = 0;
constexpr int32 FRAMES_BEFORE[] = {375, 374, 373};
constexpr int32 FRAME_AFTER = 101;
} // namespace

void UDaxMenuPartyGoodsPanelEquipSelected::AddReferencedObjects(TArray<UObject*>& Out)
{
    UDaxMenuPartyPanel::AddReferencedObjects(Out);
    // Icon is a plain pointer outside the base class's own references, so it is reported here to
    // keep the texture from being garbage collected while the panel still draws it.
    if (Icon)
        Out.push_back(Icon);
}

void UDaxMenuPartyGoodsPanelEquipSelected::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UDaxMenuPartyPanel::Init();
    StartText = DaxPartyPanel_LabelText(2, TEXT("unknown"));
    // Without the text box NameText stays -1, which Draw tests before it indexes OwnedTexts.
    if (!Cast<UPellUITextBox>(FindChildWidget(NAME)))
        return;
    NameText = CreateWidgetText(NAME, &StartText);
}

void UDaxMenuPartyGoodsPanelEquipSelected::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsVisible() || !IsActive())
        return;
    UDaxMenuParty* Party = DaxMenuParty_Get();
    auto* Goods = FindControllerAs<UDaxMenuPartyGoodsCtrl>();
    if (!Party || !Goods)
        return;
    if (Goods->RequestedState == DAXPARTYGOODS_STATE_SLOT)
    {
        const auto& Lists = Party->GetItemLists();
        const FDaxPartyItemEntry* Entry = nullptr;
        // Each index is checked for a negative value before the cast to size_t, and each level
        // before the next is read. A cursor outside the lists leaves Entry null, and the panel
        // keeps what it shows.
        if (Goods->m_Category >= 0 && size_t(Goods->m_Category) < Lists.size())
        {
            const FDaxPartyItemGroup& Group = Lists[size_t(Goods->m_Category)];
            if (Goods->m_SubList >= 0 && size_t(Goods->m_SubList) < Group.size())
            {
                const FDaxPartyItemList& List = Group[size_t(Goods->m_SubList)];
                if (Goods->m_Cursor >= 0 && size_t(Goods->m_Cursor) < List.size())
                    Entry = &List[size_t(Goods->m_Cursor)];
            }
        }
        if (Entry && (Entry->ItemId != ShownItemId || Entry->Level != ShownLevel ||
                      Entry->SourceRow != ShownSourceRow))
        {
            // The values are copied instead of keeping Entry, because the pointer leads into the
            // party's lists and those can be rebuilt between frames.
            ShownItemId = Entry->ItemId;
            ShownLevel = Entry->Level;
            ShownSourceRow = Entry->SourceRow;
            const int32 Handle = NameText >= 0 ? OwnedTexts[size_t(NameText)].Handle : 0;
            if (Handle > 0)
                PellMessageManager::Get().SetTextString(Handle, Entry->NameText.empty() ? StartText
                                                                                          : Entry->NameText);
            if (!Entry->IconName.IsEmpty())
                Icon = LoadTexture2D(Entry->IconPackage, Entry->IconName);
        }
    }
    const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
    // Draw order is layering: three frames go under the name, the fourth over it, and the icon
    // comes last.
    for (int32 Key : FRAMES_BEFORE)
        DrawImageWidget(Canvas, Key);
    if (NameText >= 0)
        DrawWidgetText(Canvas, NameText);
    DrawImageWidget(Canvas, FRAME_AFTER);
    DaxPartyPanel_DrawIconWidget(*this, Canvas, ICON, 0.0f, White, ICON_SLOT, TEXT("item_Icon"), Icon);
}

// The sort submenu's fixture: the party kit with the party scenes, the
// shared cursor's places recorded, and the submenu opened as its openers
// open it (sounds, row count, a key per row) through the manager.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <vector>

namespace SortKit
{
inline const std::vector<int32> WEAPON_KEYS = {12, 14, 15, 16, 17, 18, 19, 20, 21};
inline const std::vector<int32> ITEM_SOUNDS = {206, 207, 205, 205};
inline const std::vector<int32> UNIT_SOUNDS = {149, 150, 148, 148};
} // namespace SortKit

class FDaxPartySortTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(UDaxMenuPartyEtcPanelSubMenuSortBg::StaticClass(), nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        FDaxPartyTest::TearDown();
    }

    // The submenu opened with these rows and sounds, then one frame.
    UDaxMenuPartyEtcPanelSubMenuSort* OpenSort(const std::vector<int32>& Keys,
                                               const std::vector<int32>& Sounds = SortKit::ITEM_SOUNDS)
    {
        Party->OpenSortMenu();
        Party->SetSortMenuParams(Sounds[0], Sounds[1], Sounds[2], Sounds[3]);
        Party->SetSortItemCount(int32(Keys.size()));
        for (size_t Row = 0; Row < Keys.size(); ++Row)
            Party->SetSortItemFlag(int32(Row), Keys[Row]);
        Frame();
        return Party->GetSortMenu();
    }
    UDaxMenuPartyEtcPanelSubMenuSort* Sort() const { return Party->GetSortMenu(); }
    UDaxMenuPartyEtcPanelSubMenuSortBg* Bg() const
    {
        const auto* S = Sort();
        return S ? Screen<UDaxMenuPartyEtcPanelSubMenuSortBg>(S->BgPanelId) : nullptr;
    }
    // The plain text of row Row's text, empty when it has none.
    FString RowText(int32 Row) const
    {
        const auto* S = Sort();
        if (!S || Row < 0 || size_t(Row) >= S->OwnedTexts.size())
            return FString();
        const FPellTextEntry* Text = PellMessageManager::Get().FindText(S->OwnedTexts[size_t(Row)].Handle);
        return Text ? PellMessageManager::ToPlainText(Text->Codes) : FString();
    }
    FString HelpLine() { return Info()->InfoMessages[0].Text; }

    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
};

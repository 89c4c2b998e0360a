// The tests of the party menu's top screen: the party kit with the party
// scenes of the content, the top's captions, help lines and title question,
// the commands listed by the field's work values, and the shared cursor's
// requests recorded.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelMainMenu.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <array>
#include <string>
#include <vector>

namespace TopKit
{
// The captions and help lines the tests give the commands: "c<n>" and "h<n>".
inline std::u16string Caption(int32 Item)
{
    return u"c" + std::u16string(1, char16_t(u'0' + Item));
}
inline std::u16string Help(int32 Item)
{
    return u"h" + std::u16string(1, char16_t(u'0' + Item));
}
// Work values of commands 0 to 8.
using FWork = std::array<int32, DAXPARTYTOP_TITLE_JUMP>;
inline constexpr FWork AllListed = {1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr FWork NoneListed = {0, 0, 0, 0, 0, 0, 0, 0, 0};
} // namespace TopKit

class FDaxPartyTopTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        for (UClass* C :
             {UDaxMenuPartyTopPanelMainMenu::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass(),
              UDaxMenuInfoConfigCtrl::StaticClass(), UDaxMenuInfoSaveLoadCtrl::StaticClass()})
            ASSERT_NE(C, nullptr);
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        GiveTexture(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"));
        TopTexts();
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y)
        { CursorPoints.push_back(FVector2D(X, Y)); };
    }
    void TearDown() override
    {
        if (Party)
            Party->CloseAll();
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        FDaxPartyTest::TearDown();
    }

    // A texture of 4 x 4 white texels with a resource, so that widgets draw.
    static void GiveTexture(const TCHAR* Package, const TCHAR* Name)
    {
        auto* Texture = FindObject<UTexture2D>(CreatePackage(Package), Name);
        ASSERT_NE(Texture, nullptr) << FString(Name).ToUtf8();
        Texture->Init(4, 4, TArray<uint8>(size_t(4 * 4 * 4), 255), false);
        Texture->UpdateResource();
    }
    // The captions "c0".."c9", help lines "h0".."h9" and the title question.
    void TopTexts()
    {
        std::vector<std::pair<FString, FPellCodes>> Captions, Helps;
        for (int32 Item = 0; Item < DAXPARTYTOP_ITEM_COUNT; ++Item)
        {
            Captions.push_back({DaxPartyTop_CaptionLabel(Item), FCodes().Text(TopKit::Caption(Item)).End()});
            Helps.push_back({DaxPartyTop_HelpLabel(Item), FCodes().Text(TopKit::Help(Item)).End()});
        }
        Rows(QuorPlanSheet::word_menu_command, Captions);
        Rows(QuorPlanSheet::msg_active_help, Helps);
        Rows(QuorPlanSheet::msg_system_dialog, {{TEXT("ptm_title_jump"), FCodes().Text(u"title?").End()}});
    }
    void Rows(int32 Sheet, const std::vector<std::pair<FString, FPellCodes>>& List)
    {
        Sheets.SetRows(Sheet, 4, int32(List.size()));
        for (size_t Row = 0; Row < List.size(); ++Row)
        {
            const FPellCodes& Codes = List[Row].second;
            const int32 Index =
                Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()), Codes.size()));
            Sheets.Poke<int32>(Sheet, int32(Row), 0, Index);
            Set->Sheets[size_t(Sheet)].Labels[Row] = FName(*List[Row].first);
        }
    }

    void SetCommandWork(const TopKit::FWork& Work)
    {
        for (int32 Item = 0; Item < DAXPARTYTOP_TITLE_JUMP; ++Item)
            Field->SetIntWork(DAXPARTYTOP_WORK_KIND, DAXPARTYTOP_WORK_FIRST + Item, Work[size_t(Item)]);
    }

    // The party menu opened by its normal way in, or for one screen alone.
    UDaxMenuPartyTopCtrl* OpenTop(uint32 Way = 0)
    {
        if (Way & DAXPARTY_OPEN_UNITINFO)
            Party->SetOpenForUnitInfo(1, 1);
        else if (Way & DAXPARTY_OPEN_SAVE)
            Party->SetOpenForSave(1, 1);
        else
            Party->SetOpen(1, 1);
        return Top();
    }
    // Opened normally, the frames run until the command menu takes keys.
    UDaxMenuPartyTopCtrl* OpenMenu()
    {
        UDaxMenuPartyTopCtrl* Ctrl = OpenTop();
        if (!Ctrl)
            return nullptr;
        for (int32 I = 0; I < 200 && (!MainMenu() || MainMenu()->GetState() != PELLWINDOW_OPEN); ++I)
            Frame();
        return MainMenu() && MainMenu()->GetState() == PELLWINDOW_OPEN ? Top() : nullptr;
    }
    UDaxMenuPartyTopCtrl* Top() const
    {
        return Party->TopCtrlId > 0 ? Windows->FindWindow<UDaxMenuPartyTopCtrl>(Party->TopCtrlId) : nullptr;
    }
    UDaxMenuPartyTopPanelMainMenu* MainMenu() const
    {
        UDaxMenuPartyTopCtrl* Ctrl = Top();
        return Ctrl ? Cast<UDaxMenuPartyTopPanelMainMenu>(Ctrl->FindPanelWindow(0)) : nullptr;
    }
    // The guidance line the menu manager shows.
    std::string HelpLine() { return Info()->InfoMessages[1].Text.ToUtf8(); }

    FDaxMenuInfoLinks SavedInfoLinks;
    std::vector<FVector2D> CursorPoints;
};

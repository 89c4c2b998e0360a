// The union board's union strip and the unit list of a formed union as the
// player sees them over scene 39 with the strip in focus, drawn headless at
// half the layout's size with the JA font of the built game tree.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionSelect.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnitList.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"

#include "Platform/Engine/MaterialInstance.h"

#include <gtest/gtest.h>


namespace
{
struct FMenuPictures : FPellBattleImageTest
{
    using FPellBattleImageTest::LoadBenchDigits;
    using FPellBattleImageTest::LoadPicture;
    void TestBody() override {}
};

} // namespace

class FDaxBoardStripImageTest : public PartyShots::TPartyImageTest<FDaxBoardPanelTest>
{
protected:
    // The menu materials under the scene's plates and faces, and the digits.
    // The digits, and plain surfaces in place of the scene's material
    // images (the headless canvas draws the scene's stub materials as flat
    // white): the white surface under the plates, backgrounds, bars and
    // marks, a face picture under the faces. Put back by TearDown.
    void Pictures()
    {
        FMenuPictures::LoadBenchDigits();
        ASSERT_FALSE(HasFatalFailure());
        FMenuPictures::LoadPicture(TEXT("MENU_9400_00_INTER"), TEXT("tx_face_pc00"));
        ASSERT_FALSE(HasFatalFailure());
        UTexture2D* Face = FindObject<UTexture2D>(CreatePackage(TEXT("MENU_9400_00_INTER")), TEXT("tx_face_pc00"));
        ASSERT_NE(Face, nullptr);
        const std::pair<int32, UTexture2D*> Swaps[] = {
            {DAXBOARDSTRIP_KEY_PLATE, White},    {DAXBOARDSTRIP_KEY_FACE, Face},
            {DAXBOARDUNITS_KEY_BACK, White},     {DAXBOARDUNITS_KEY_BACK_2, White},
            {DAXBOARDUNITS_KEY_BAR, White},      {DAXBOARDUNITS_KEY_BAR_2, White},
            {DAXBOARDUNITS_KEY_FACE, Face},      {DAXBOARDUNITS_KEY_ROLE, White}};
        for (const auto& [Key, Texture] : Swaps)
            if (auto* Image = Cast<UUIImage>(Widget(Key)); Image && Image->ImageComponent)
            {
                Saved.push_back({Image, Image->ImageComponent->GetSurface()});
                Image->ImageComponent->SetImage(Texture);
            }
    }
    void TearDown() override
    {
        for (const auto& [Image, Surface] : Saved)
            Image->ImageComponent->SetImage(Surface);
        PartyShots::TPartyImageTest<FDaxBoardPanelTest>::TearDown();
    }
    std::vector<std::pair<UUIImage*, UObject*>> Saved;
};

TEST_F(FDaxBoardStripImageTest, TheStripAndTheChosenUnionsMembers)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseTree())
        return;
    Pictures();
    ASSERT_FALSE(HasFatalFailure());
    TopInfoKit::MakeParty(Sheets, {u"アルス", u"ベラ", u"カイ", u"ドーラ", u"エマ"},
                          {{1, 0, 0, 0}, {1, 0, 1, 3}, {0, 0, 2, -1}, {1, 1, 0, 4}});
    ASSERT_FALSE(HasFatalFailure());
    SetMembers(0, {0, 1, 2, -1, -1});
    SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"？？？").End()},
                                              {TEXT("empty_slot_text"), FCodes().Text(u"データがありません").End()},
                                              {TEXT("guest"), FCodes().Text(u"援軍").End()},
                                              {TEXT("union_slot_empty"), FCodes().Text(u"空き").End()},
                                              {TEXT("union_member_empty"), FCodes().Text(u"空き").End()}});
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("ks_sort_union"), FCodes().Text(u"ユニオン並べ替え").End()}});
    Ctrl->m_UnionList = {0, 1, 2, 3};
    Ctrl->m_FormedUnionCount = 2;
    Ctrl->m_UnionCursor = 0;
    auto* Strip = Make<UDaxMenuPartyUnionBoardPanelUnionSelect>(DAXPARTYBOARD_PANEL_UNION_SELECT);
    auto* Units = Make<UDaxMenuPartyUnionBoardPanelUnitList>(DAXPARTYBOARD_PANEL_UNIT_LIST);
    ASSERT_TRUE(Strip && Units);
    Units->SetUnion(0, 1);
    // The names are set by the next draw and come in over a few frames.
    for (int32 I = 0; I < 30; ++I)
        Frame();
    Shoot(Context, {Strip, Units}, "PartyBoardStrip.png");
}

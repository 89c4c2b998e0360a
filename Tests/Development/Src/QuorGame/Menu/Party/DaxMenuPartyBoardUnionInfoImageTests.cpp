// The union card as the player sees it: a formed union with its command
// list open over the content's scene 39, drawn headless with the JA font of
// the built game tree.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyBoardPanelTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"

#include <gtest/gtest.h>

namespace
{
// The image kit's content steps this picture needs besides the white surface.
struct FCardShots : FPellBattleImageTest
{
    using FPellBattleImageTest::LoadBenchDigits;
    void TestBody() override {}
};
} // namespace

class FDaxBoardUnionInfoImageTest : public PartyShots::TPartyImageTest<FDaxBoardPanelTest>
{
protected:
    // The headless canvas draws the scene's stub materials as flat white:
    // the white surface in their place, so the tints show. Put back by
    // TearDown.
    void Surfaces()
    {
        for (int32 Key : {251, 290, 279, 291, 257, 258, 267, 272})
            if (auto* Image = Cast<UUIImage>(Widget(Key)); Image && Image->ImageComponent)
            {
                Saved.push_back({Image, Image->ImageComponent->GetSurface()});
                Image->ImageComponent->SetImage(White);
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

TEST_F(FDaxBoardUnionInfoImageTest, PartyBoardUnionCard)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseTree())
        return;
    Surfaces();
    // Union type 0: a blue band (first colour), a dark blue number plate (third).
    TopInfoKit::UnionTypes({{255, 70, 110, 220, 255, 20, 30, 90}});
    FCardShots::LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    TopInfoKit::MakeParty(Sheets, {u"アルド", u"B", u"C", u"D", u"E"}, {{1, 0, 0, 0, -1, 1280, 24, 6}, {1, 0, 1, 3}});
    FUnionParamRow* U = PartyData_Union(0);
    U->km_phy_atk_base = 85;
    U->km_phy_def_base = 72;
    U->km_mgc_atk_base = 40;
    U->km_mgc_def_base = 55;
    SheetRows(QuorPlanSheet::word_menu_command,
              {{TEXT("cmd_check_union_member"), FCodes().Text(u"メンバー確認").End()},
               {TEXT("cmd_change_formation"), FCodes().Text(u"陣形変更").End()},
               {TEXT("cmd_change_union_member"), FCodes().Text(u"メンバー変更").End()},
               {TEXT("cmd_disband_union"), FCodes().Text(u"ユニオン解散").End()}});
    SheetRows(QuorPlanSheet::word_menu_caption, {{TEXT("ptop_union_hp"), FCodes().Text(u"HP").End()},
                                                 {TEXT("ptop_union_ap"), FCodes().Text(u"AP").End()},
                                                 {TEXT("ptop_union_ap_charge"), FCodes().Text(u"チャージ").End()},
                                                 {TEXT("ub_caption_phy_atk"), FCodes().Text(u"攻撃力").End()},
                                                 {TEXT("ub_caption_phy_def"), FCodes().Text(u"防御力").End()},
                                                 {TEXT("ub_caption_mgc_atk"), FCodes().Text(u"神秘力").End()},
                                                 {TEXT("ub_caption_mgc_def"), FCodes().Text(u"神秘防御力").End()}});
    Ctrl->m_UnionList = {0, 1};
    Ctrl->m_UnionCursor = 0;
    Ctrl->CurrentState = DAXPARTYBOARD_STATE_COMMANDS;
    auto* Card = Make<UDaxMenuPartyUnionBoardPanelUnionInfo>(DAXPARTYBOARD_PANEL_UNION_INFO);
    ASSERT_NE(Card, nullptr);
    Card->SetUnion(0, 1);
    Card->m_CommandOpen = 1.0f;
    FCanvas Drop(&Target);
    Card->Draw(&Drop);
    Ctrl->m_CommandCursor = 1;
    Card->Tick(1.0f);
    Shoot(Context, {Card}, "PartyBoardUnionCard.png");
}

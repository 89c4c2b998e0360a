// The sample guild and shop of the game tree work as their rows describe:
// the guest character is offered at counter 0, adventure 0 is posted, and
// shop 0 lists its goods by story progress with the trades behind them.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"

#include <array>
#include <vector>

namespace
{
using FGuildShopContent = FBattleContentTest;

constexpr int32 Equipment(int32 Row)
{
    return (PLANDTID_equipment_data << 16) | Row;
}

TEST_F(FGuildShopContent, TheSampleGuildOffersTheGuestAndPostsTheKillAdventure)
{
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0);
    EXPECT_EQ(GuildEmploy_ListUp(0), 0);
    const auto* Offer =
        BattleRecord_FindRow<FQuorPlanDatat_guild_employ_listSt>(PLANDTID_t_guild_employ_list, 0);
    ASSERT_NE(Offer, nullptr);
    EXPECT_EQ(Offer->km_unit, 2);
    EXPECT_EQ(Offer->km_price, 500);
    EXPECT_EQ(GuildPartyOut_GetNeedBattleCount(2), 3);
    EXPECT_EQ(GuildPartyOut_GetNeedPlayTime(2), 10);

    EXPECT_EQ(GuildAdventure_SetList(0), 0);
    const auto* Posted =
        BattleRecord_FindRow<FQuorPlanDatat_guild_adventure_listSt>(PLANDTID_t_guild_adventure_list, 0);
    ASSERT_NE(Posted, nullptr);
    EXPECT_EQ(Posted->km_adventure, 0);
    EXPECT_EQ(Posted->km_progress, 0) << "no kills yet";
    // Adventure 1 waits for story 3; 2 was cleared before and 3 (a chain of none) is achieved.
    std::vector<std::array<int32, 3>> Listed; // adventure, progress, new
    for (int32 R = 0;; ++R)
    {
        const auto* L = BattleRecord_FindRow<FQuorPlanDatat_guild_adventure_listSt>(PLANDTID_t_guild_adventure_list, R);
        if (!L || L->km_adventure == -1)
            break;
        Listed.push_back({L->km_adventure, L->km_progress, L->km_new_flag});
    }
    EXPECT_EQ(Listed, (std::vector<std::array<int32, 3>>{{0, 0, 1}, {2, 2, 0}, {3, 1, 0}}));
    EXPECT_EQ(GuildAdventure_Clear_WriteRewardWork(0), 0);
    EXPECT_EQ(GuildAdventure_Clear_WriteRewardWork(1), 0);
}

TEST_F(FGuildShopContent, TheSampleShopListsItsGoodsByStoryProgressAndItsTrades)
{
    int32 Progress = 0;
    Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag, [&Progress](const BuiltinArgs&) { return Progress; });
    auto Keys = []
    {
        std::vector<int32> Out;
        for (int32 R = 0;; ++R)
        {
            const auto* G =
                BattleRecord_FindRow<FQuorPlanDatat_shop_goods_listSt>(PLANDTID_t_shop_goods_list, R);
            if (!G || G->km_globalkey == -1)
                return Out;
            Out.push_back(G->km_globalkey);
        }
    };
    const int32 Herb = PLANDTID_item_dougu << 16;
    EXPECT_EQ(Script_ShopMakeList(0), 0);
    EXPECT_EQ(Keys(), (std::vector<int32>{Equipment(0), Herb, Equipment(2)})) << "the special shield behind";
    EXPECT_EQ(ShopMakeList_CheckIsSpTrade(2), 1);
    Progress = 5;
    EXPECT_EQ(Script_ShopMakeList(0), 0);
    EXPECT_EQ(Keys(), (std::vector<int32>{Equipment(0), Herb, Equipment(1), Equipment(2)}));

    // Five sold monster items pay the 10 points that open the material trade.
    ShopTrade_GetSozaiExp(PLANDTID_item_mons << 16, 5);
    EXPECT_EQ(ShopTrade_GetStock(0), 3);
    EXPECT_EQ(Script_ShopMakeList(0), 0);
    EXPECT_EQ(Keys().back(), PLANDTID_item_material << 16);
}
} // namespace

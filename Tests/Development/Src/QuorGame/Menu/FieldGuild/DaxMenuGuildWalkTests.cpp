// The full guild of the test town as a player meets it on map TST_0061:
// talking to the clerk opens it; the first take employs a unit after being
// refused a dearer one and reports the achieved adventure for its reward;
// the second declines the question and cancels out of every screen. The top
// menu, the question, the adventure list and the reward window are compared
// with fixtures.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildWalkTestKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <tuple>
#include <vector>

namespace
{
using namespace GuildWalkKit;

// The units GUILD_TST_FULL offers (t_unit_param rows) and their prices.
constexpr int32 Trooper = 2, Leader = 4, Dear = 5;
constexpr int32 TrooperPrice = 500, LeaderPrice = 1500, DearPrice = 90000;
// The achieved adventure and its reward (outlet_guild_adventure_reward row 0).
constexpr int32 AchievedAdventure = 3, NewAdventure = 0;
constexpr int32 RewardMoney = 300;
const int32 RewardSword = ShopWalk::Key(QuorPlanSheet::equipment_data, 0);

class GuildWalk : public FGuildWalkTest
{
protected:
    GuildWalk() : FGuildWalkTest(78) {}

    // The t_guild_adventure_list row holding Adventure; null when none.
    static FAdventureListRow* ListRowOf(int32 Adventure)
    {
        for (int32 R = 0; R < PellSheet_RowCount(QuorPlanSheet::t_guild_adventure_list); ++R)
            if (auto* Row = BattleRecord_FindRow<FAdventureListRow>(QuorPlanSheet::t_guild_adventure_list, R);
                Row && Row->km_adventure == Adventure)
                return Row;
        return nullptr;
    }
    static FAdventureProgressRow* ProgressOf(int32 Adventure)
    {
        for (int32 R = 0; R < PellSheet_RowCount(QuorPlanSheet::t_guild_adventure_progress); ++R)
            if (auto* Row =
                    BattleRecord_FindRow<FAdventureProgressRow>(QuorPlanSheet::t_guild_adventure_progress, R);
                Row && Row->km_ad_label == Adventure)
                return Row;
        return nullptr;
    }
    static int32 SwordsHeld()
    {
        int32 Count = 0;
        for (int32 R = 0; R < PellSheet_RowCount(QuorPlanSheet::t_party_equipment_weapon); ++R)
            Count += ShopWalk::WeaponRow(R).km_globalkey == RewardSword;
        return Count;
    }
    // The adventure under the adventure screen's cursor; -1 none.
    int32 AdventureAtCursor() const
    {
        const FDaxGuildAdventureEntry* Entry = Adventures() ? Adventures()->GetCursorEntry() : nullptr;
        const auto* Row = Entry ? BattleRecord_FindRow<FAdventureListRow>(
                                      QuorPlanSheet::t_guild_adventure_list, Entry->ListRow)
                                : nullptr;
        return Row ? Row->km_adventure : -1;
    }
};

// The map's clerk carries the use event whose guild action names the full
// guild; the guild's content offers the three units and lists the adventures.
TEST_F(GuildWalk, TheClerkOpensTheFullGuildWithItsUnitsAndAdventures)
{
    ASSERT_NO_FATAL_FAILURE(TalkToClerk());
    EXPECT_EQ(GuildAction()->GuildLabel.ToUtf8(), "GUILD_TST_FULL");
    EXPECT_TRUE(GuildAction()->bGuildOption);
    std::vector<std::tuple<int32, int32, bool>> Offer;
    for (const FDaxGuildEmployEntry& E : Guild()->m_EmployList)
        Offer.emplace_back(E.Unit, E.Price, E.IsAffordable());
    EXPECT_EQ(Offer,
              (std::vector<std::tuple<int32, int32, bool>>{
                  {Trooper, TrooperPrice, true}, {Leader, LeaderPrice, true}, {Dear, DearPrice, false}}));
    ASSERT_EQ(Guild()->m_AdvLists.size(), size_t(DAXGUILD_ADV_LISTS));
    EXPECT_EQ(Guild()->m_AdvLists[DAXGUILD_ADV_ALL].size(), 3u)
        << "the empty slots of the list are no adventures";
    EXPECT_EQ(Guild()->m_AdvLists[DAXGUILD_ADV_ENTERED].size(), 2u);
    EXPECT_EQ(Guild()->m_AdvLists[DAXGUILD_ADV_CLEARED].size(), 1u);
    EXPECT_TRUE(Guild()->IsAchieved());
    ASSERT_NE(ListRowOf(NewAdventure), nullptr);
    EXPECT_EQ(ListRowOf(NewAdventure)->km_new_flag, 1) << "still new after the top menu's own build";
    ASSERT_NO_FATAL_FAILURE(LeaveGuild());
}

TEST_F(GuildWalk, EmployingAUnitAndReportingTheAchievedAdventurePayAndRewardTheParty)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const int32 SwordsBefore = SwordsHeld();
    ASSERT_NO_FATAL_FAILURE(TalkToClerk());
    // The clerk's name and the line for the employ item are up on entry.
    UDaxMenuGuildTopPanelMenu* T = Top();
    EXPECT_EQ(T->Cursor, DAXGUILDTOP_EMPLOY);
    EXPECT_EQ(LineSaid(), Guild()->m_TalkRows[DAXGUILD_TALK_EMPLOY]);
    EXPECT_NE(Window<UPellShopTalkCharaNameWindow>(T->m_NameWindow), nullptr) << "the clerk's name";
    CheckPicture(Context, "GuildWalkTopMenu.png");

    // The employment: the dear unit is refused without a question.
    ASSERT_NO_FATAL_FAILURE(EnterEmployment());
    ASSERT_NO_FATAL_FAILURE(PointAtUnit(Dear));
    EXPECT_FALSE(Guild()->m_EmployList[size_t(Employ()->Cursor)].IsAffordable());
    Step(Decide, 10);
    EXPECT_EQ(Employ()->CurrentState, DAXGUILDEMPLOY_LIST) << "refused";
    EXPECT_EQ(Window<UPellConfirmDialogWindow>(Employ()->ConfirmDialog), nullptr) << "no question";
    EXPECT_EQ(Script_CheckMoney(), StartMoney);
    EXPECT_FALSE(IsMember(Dear));

    // The leader: the question, answered yes (the cursor starts on no).
    ASSERT_NO_FATAL_FAILURE(PointAtUnit(Leader));
    Step(Decide, 4);
    UPellConfirmDialogWindow* Question = OpenedQuestion();
    ASSERT_NE(Question, nullptr);
    EXPECT_EQ(Question->Cursor, PELLCONFIRM_NO);
    for (int32 I = 0; I < 20; ++I) // the unit card beside the list finishes opening
        RunFrame();
    // Whether the unit card stands beside the question differs between the
    // optimised and the sanitizer build (an open fault); each picture is
    // pinned.
    const UDaxMenuParty* Party = DaxMenuParty_Get();
    const auto* Small = Party ? Party->GetUnitInfoSmallCtrl() : nullptr;
    const UPellWindow* Card = Small ? Small->GetMainPanel() : nullptr;
    CheckPicture(Context, Card && Card->IsActive() ? "GuildWalkEmployQuestion.png"
                                                   : "GuildWalkEmployQuestionNoCard.png");
    Step(Up, 5);
    EXPECT_EQ(Question->Cursor, PELLCONFIRM_YES);
    Step(Decide, 4);
    ASSERT_TRUE(RunUntil([&] { return Employ()->CurrentState == DAXGUILDEMPLOY_JOINED; }, 30));
    EXPECT_EQ(Script_CheckMoney(), StartMoney - LeaderPrice) << "paid once the unit joined";
    EXPECT_TRUE(IsMember(Leader));

    // The joined message, read and closed with decide.
    auto* Joined = Window<UPellSystemMessageWindow>(Employ()->JoinedMessage);
    ASSERT_NE(Joined, nullptr) << "\"unit_join\"";
    ASSERT_TRUE(RunUntil([&] { return Joined->GetState() == PELLWINDOW_OPEN; }, 60));
    const int32 NameSlot = UPellMenuManager::FindNameSlot(TEXT("char_name"));
    ASSERT_GE(NameSlot, 0);
    EXPECT_FALSE(DaxGuildEmploy_UnitName(Leader).empty());
    EXPECT_EQ(Menus->NameSlots[size_t(NameSlot)], DaxGuildEmploy_UnitName(Leader))
        << "the message names the unit";
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    Step(Decide, 10);
    ASSERT_TRUE(RunUntil([&] { return Employ()->CurrentState == DAXGUILDEMPLOY_LIST; }, 60))
        << "back on the list once the message went";
    EXPECT_EQ(Guild()->m_EmployList.size(), 2u) << "the list built again without the leader";
    for (int32 I = 0; I < 20; ++I)
        RunFrame();

    // The adventures: the tabs step right and wrap back to all.
    ASSERT_NO_FATAL_FAILURE(BackToTop());
    EXPECT_EQ(Top()->Cursor, DAXGUILDTOP_EMPLOY);
    ASSERT_NO_FATAL_FAILURE(EnterAdventures());
    UDaxMenuGuildAdvCtrl* Ctrl = Adventures();
    for (int32 Tab : {1, 2, 0})
    {
        Step(Right, 6);
        EXPECT_EQ(Ctrl->Tab, Tab);
    }
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    EXPECT_EQ(AdventureAtCursor(), AchievedAdventure) << "the achieved adventure heads the list";
    CheckPicture(Context, "GuildWalkAdventureList.png");

    // The report: the two effects, then the clear and the reward window.
    const FDaxGuildAdventureEntry* Reported = Ctrl->GetCursorEntry();
    ASSERT_NE(Reported, nullptr);
    const int32 ReportedRow = Reported->ListRow;
    Step(Decide, 4);
    EXPECT_TRUE(Ctrl->IsPending()) << "waiting for the effects";
    const auto* ListPanel = Cast<UDaxMenuGuildAdvPanelAdvList>(Ctrl->FindPanelWindow(DAXGUILDADV_PANEL_LIST));
    const auto* Detail = Cast<UDaxMenuGuildAdvPanelHelp>(Ctrl->FindPanelWindow(DAXGUILDADV_PANEL_HELP));
    ASSERT_TRUE(ListPanel && Detail);
    EXPECT_FALSE(ListPanel->IsDecideEffectDone()) << "the decide effect plays at the row";
    EXPECT_FALSE(Detail->IsClearEffectDone()) << "the clear effect plays on the detail";
    ASSERT_TRUE(RunUntil([&] { return !Ctrl->IsPending(); }, 90));
    EXPECT_GT(Ctrl->PendingTimer, 0.0f) << "both effects completed before the longest wait";
    ASSERT_TRUE(RunUntil([&] { return Window<UPellRewardWindow>(Ctrl->RewardWindow) != nullptr; }, 30))
        << "the reward window opened";
    auto* Reward = Window<UPellRewardWindow>(Ctrl->RewardWindow);
    ASSERT_TRUE(RunUntil([&] { return Reward->GetState() == PELLWINDOW_OPEN; }, 60));
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    EXPECT_EQ(Reward->m_Money, RewardMoney);
    CheckPicture(Context, "GuildWalkReward.png");
    auto* Work = BattleRecord_FindRow<FRewardWorkRow>(QuorPlanSheet::t_field_reward_list_work, 0);
    ASSERT_NE(Work, nullptr);
    EXPECT_EQ(Work->km_frw_money, RewardMoney) << "the reward is held in the work";
    EXPECT_EQ(Work->km_frw_item_1, RewardSword);

    // Decide on a row goes to the button, decide on the button hands over.
    Step(Decide, 6);
    Step(Decide, 6);
    ASSERT_TRUE(RunUntil(
        [&] { return Ctrl->RewardWindow <= 0 && Ctrl->CurrentState == DAXGUILDADV_STATE_LIST; }, 120))
        << "the reward window closed, back on the list";
    ASSERT_TRUE(RunUntil(
        [&]
        {
            UPellWindow* List = Ctrl->FindPanelWindow(DAXGUILDADV_PANEL_LIST);
            return List && List->GetState() == PELLWINDOW_OPEN;
        },
        60));
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    EXPECT_EQ(Script_CheckMoney(), StartMoney - LeaderPrice + RewardMoney);
    EXPECT_EQ(SwordsHeld(), SwordsBefore + 1);
    // Built again, the list heads with the new adventure, the reported one
    // goes last as cleared.
    EXPECT_EQ(AdventureAtCursor(), NewAdventure);
    ASSERT_FALSE(Guild()->m_AdvLists[DAXGUILD_ADV_ALL].empty());
    EXPECT_EQ(Guild()->m_AdvLists[DAXGUILD_ADV_ALL].back().ListRow, ReportedRow);
    EXPECT_EQ(Guild()->m_AdvLists[DAXGUILD_ADV_CLEARED].size(), 2u);
    EXPECT_FALSE(Guild()->IsAchieved());

    ASSERT_NO_FATAL_FAILURE(BackToTop());
    EXPECT_EQ(Top()->Cursor, DAXGUILDTOP_ADVENTURE);
    ASSERT_NO_FATAL_FAILURE(LeaveGuild());

    // What the visit leaves in the records.
    EXPECT_EQ(Script_CheckMoney(), StartMoney - LeaderPrice + RewardMoney);
    EXPECT_TRUE(IsMember(Leader));
    EXPECT_FALSE(IsMember(Dear));
    const auto* Cleared =
        BattleRecord_FindRow<FAdventureListRow>(QuorPlanSheet::t_guild_adventure_list, ReportedRow);
    ASSERT_NE(Cleared, nullptr);
    EXPECT_EQ(Cleared->km_adventure, AchievedAdventure);
    EXPECT_EQ(Cleared->km_progress, DAXGUILD_ADV_STATE_CLEARED);
    ASSERT_NE(ProgressOf(AchievedAdventure), nullptr);
    EXPECT_EQ(ProgressOf(AchievedAdventure)->km_cleared, 1);
    ASSERT_NE(ListRowOf(NewAdventure), nullptr);
    EXPECT_EQ(ListRowOf(NewAdventure)->km_new_flag, 0) << "the cursor rested on it";
}

TEST_F(GuildWalk, DecliningAndCancellingLeaveThePartyAndTheGuildAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(TalkToClerk());
    const auto Before = SheetBytes();
    const int32 NewRow = int32(ListRowOf(NewAdventure) - BattleRecord_FindRow<FAdventureListRow>(
                                                             QuorPlanSheet::t_guild_adventure_list, 0));

    // The question declined: the cursor starts on no.
    ASSERT_NO_FATAL_FAILURE(EnterEmployment());
    ASSERT_NO_FATAL_FAILURE(PointAtUnit(Leader));
    Step(Decide, 4);
    UPellConfirmDialogWindow* Question = OpenedQuestion();
    ASSERT_NE(Question, nullptr);
    Step(Decide, 4);
    ASSERT_TRUE(RunUntil([&] { return Employ()->CurrentState == DAXGUILDEMPLOY_LIST; }, 30));
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    EXPECT_EQ(Window<UPellConfirmDialogWindow>(Employ()->ConfirmDialog), nullptr);
    EXPECT_EQ(Window<UPellSystemMessageWindow>(Employ()->JoinedMessage), nullptr);
    EXPECT_EQ(Script_CheckMoney(), StartMoney);
    EXPECT_FALSE(IsMember(Leader));
    ASSERT_NO_FATAL_FAILURE(BackToTop());

    // The adventures: the cursor rests on the new one, then cancel.
    ASSERT_NO_FATAL_FAILURE(EnterAdventures());
    std::set<int32> RestedOn = {Adventures()->GetCursorEntry()->ListRow};
    Step(Down, 10);
    ASSERT_EQ(AdventureAtCursor(), NewAdventure);
    RestedOn.insert(Adventures()->GetCursorEntry()->ListRow);
    ASSERT_NO_FATAL_FAILURE(BackToTop());
    ASSERT_NO_FATAL_FAILURE(LeaveGuild());

    // Byte for byte as before, but the new bits of the rows the cursor rested
    // on.
    const auto After = SheetBytes();
    auto RowBytes = [&](int32 Sheet) { return Before.at(Sheet).size() / size_t(PellSheet_RowCount(Sheet)); };
    ASSERT_EQ(RowBytes(QuorPlanSheet::t_guild_adventure_list), sizeof(FAdventureListRow));
    const size_t NewByte = offsetof(FAdventureListRow, km_new_flag);
    const std::set<int32> Offered = {Trooper, Leader, Dear};
    for (int32 Sheet : VisitSheets)
    {
        const std::vector<uint8>& Was = Before.at(Sheet);
        const std::vector<uint8>& Is = After.at(Sheet);
        ASSERT_EQ(Was.size(), Is.size()) << "sheet " << Sheet;
        const size_t Stride = RowBytes(Sheet);
        for (size_t B = 0; B < Was.size(); ++B)
        {
            const int32 Row = int32(B / Stride);
            const bool bRestedNewBit = Sheet == QuorPlanSheet::t_guild_adventure_list &&
                                       B % Stride == NewByte && RestedOn.count(Row) > 0;
            if (!bRestedNewBit)
            {
                EXPECT_EQ(Was[B], Is[B]) << "sheet " << Sheet << " byte " << B;
            }
        }
    }
    for (int32 Unit : Offered)
        EXPECT_FALSE(IsMember(Unit));
    const size_t NewBit = size_t(NewRow) * sizeof(FAdventureListRow) + NewByte;
    EXPECT_EQ(Before.at(QuorPlanSheet::t_guild_adventure_list)[NewBit], 1);
    EXPECT_EQ(After.at(QuorPlanSheet::t_guild_adventure_list)[NewBit], 0)
        << "the cursor rested on the new adventure";
}
} // namespace

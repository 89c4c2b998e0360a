// The battle reward list: gathering, the reveal, the cursor with its end
// row, dismantle and claim questions, the unit-info detour and the taking.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleRewardList.h"
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardTestKit.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The party logic's reward functions, recorded.
int32 Script_BattleReward_GetMoney()
{
    // The name passed on is the key under which a test sets the answer and looks up the calls, so
    // it must match the string used with StandIns exactly. Without an answer the result is 0.
    return BattleStandIn("Script_BattleReward_GetMoney", 0);
}
// Puts the function above in place of the game's one. The second argument is the number of
// parameters and has to agree with the signature: 0 here, 3 for the item functions.
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_GetMoney, 0)
int32 Script_BattleReward_MoneyBonus()
{
    return BattleStandIn("Script_BattleReward_MoneyBonus", 0);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_MoneyBonus, 0)
int32 Script_BattleReward_AddItem(int32 Key, int32 Count, int32 Level)
{
    // The arguments are recorded in this order, which the tests rely on: A[0] is the key, A[1] the
    // count and A[2] the level.
    return BattleStandIn("Script_BattleReward_AddItem", 0, Key, Count, Level);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_AddItem, 3)
int32 Script_FieldReward_AddItem(int32 Key, int32 Count, int32 Level)
{
    // Recorded under its own name, so a test can tell an item handed over after room was made from
    // one added in the ordinary way.
    return BattleStandIn("Script_FieldReward_AddItem", 0, Key, Count, Level);
}
BATTLE_FUNCTION_OVERRIDE(Script_FieldReward_AddItem, 3)
int32 Script_BattleReward_AddMoney(int32 Money)
{
    return BattleStandIn("Script_BattleReward_AddMoney", 0, Money);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_AddMoney, 1)
int32 Script_BattleReward_BreakMons(int32 Row)
{
    // Row is the reward's row in the sheet, not its place in the shown list; a money entry at the
    // top shifts the two apart.
    return BattleStandIn("Script_BattleReward_BreakMons", 0, Row);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_BreakMons, 1)
int32 Script_BattleReward_SetReserve_GetQuor(int32 Row)
{
    // Has no effect on the sheet by itself. A test that needs the row marked as the hero's
    // attaches a callback that writes the mark.
    return BattleStandIn("Script_BattleReward_SetReserve_GetQuor", 0, Row);
}
BATTLE_FUNCTION_OVERRIDE(Script_BattleReward_SetReserve_GetQuor, 1)

using FRewardRow = FQuorPlanDatat_battle_rewardSt;
using FBreakRow = FQuorPlanDatat_battle_reward_break_monsSt;

// One reward slot of the battle.
struct FReward
{
    // -1 stands for an empty slot, which gathering passes over.
    int32 Key = -1;
    // The whole amount, with Bonus included: Count 5 and Bonus 3 show 2 at first and 5 after the
    // reveal.
    int32 Count = 1;
    int32 Level = 0;
    int32 Bonus = 0;
    bool bHero = false;
    bool bCaptured = false;
    // Row in the break sheet with the parts of a captured monster, or -1 for none.
    int32 Break = -1;
    // Unit that claims the reward, or -1. Zero is a real unit, so an unclaimed slot needs the -1
    // written out.
    int32 Unit = -1;
    // This and SwapMsg are rows of the party message sheet. The first is spoken during the reveal,
    // the second after the hero takes the item.
    int32 ClaimMsg = -1;
    int32 SwapMsg = -1;
};
} // namespace

// Fixture for the reward list. A test sets rewards and money, calls Open to gather them, steps the
// windows with Frame, and reads the results from the list itself and from the calls recorded in
// StandIns.
class PellBattleRewardListTest : public FPellRewardTest
{
protected:
    // The ring's icon number lies RING past the sword's. MakeIconTable enters both, but none for
    // the buckler or the relic, which therefore expect no texture.
    static constexpr int32 ICON_RING = ICON_SWORD + RING;

    // Registers classes and menu times before the base SetUp, and lays the list's own messages and
    // icons over the sheets after it. That order lets the menu start with the right times and
    // keeps the base from replacing the rows.
    void SetUp() override
    {
        UPellBattleRewardList::StaticClass();
        UPellNegotiationsTalk::StaticClass();
        UPellConfirmDialogWindow::StaticClass();
        DaxPartyCallers_NameClasses();
        // The reveal interval: 15 frames of "define_menu" row 18; the talk wait 1 frame.
        UPackage* Defines = CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix());
        // The table may already exist under this name, so it is looked up first and reused;
        // otherwise a new one is made.
        auto* Table = FindObject<UPellMenuData>(Defines, TEXT("define_menu"));
        if (!Table)
            Table = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Defines,
                                                   FName(TEXT("define_menu")));
        // 15 frames at 30 per second make the reveal interval of 0.5 seconds that the check after
        // the base SetUp expects and the reveal tests step against.
        Table->SetCell(18, 1, TEXT("15"));
        Table->SetCell(PELLTALK_WAIT_DEFINE, 1, TEXT("1"));
        FPellRewardTest::SetUp();
        ASSERT_FLOAT_EQ(Menu->Resources.GetConstants().GetDefineMenuFloat(18), 0.5f);
        // The rows the base lays out keep their places; the list's own follow.
        SheetRows(QuorPlanSheet::msg_system_message,
                  {{TEXT("eq_overflow_wep_no_drop"), Codes(u"Make room for this weapon")},
                   {TEXT("eq_overflow_acc_no_drop"), Codes(u"Make room for this ring")},
                   {TEXT("key_get_0"), Codes(u"Got the first key")},
                   {TEXT("key_get_1"), Codes(u"Got the second key")},
                   {TEXT("rew_get_monster"), Codes(u"Captured!")},
                   {TEXT("ttrl_MENU_captured_mons_1"), Codes(u"Captured monsters 1")},
                   {TEXT("ttrl_MENU_captured_mons_2"), Codes(u"Captured monsters 2")}});
        SheetRows(QuorPlanSheet::msg_active_help, {{TEXT("rew_mon_barasi"), Codes(u"Dismantle")},
                                                   {TEXT("rew_item_normal"), Codes(u"Take all")},
                                                   {TEXT("rew_item_goudatsu"), Codes(u"Take it")},
                                                   {TEXT("conf_sys_barasi_warning"), Codes(u"Careful")}});
        SheetRows(QuorPlanSheet::msg_system_dialog, {{TEXT("rew_mon_barasi"), Codes(u"Dismantle it?")},
                                                     {TEXT("rew_item_goudatsu"), Codes(u"Take it?")}});
        // The order of the rows matters: a claim refers to its messages by number, so 0 is "Mine!"
        // and 1 is "Fine then.".
        SheetRows(QuorPlanSheet::msg_party_message,
                  {{TEXT("pm_claim"), Codes(u"Mine!")}, {TEXT("pm_swap"), Codes(u"Fine then.")}});
        SheetRows(QuorPlanSheet::word_character, {{TEXT("ch_0"), Codes(u"Nadia")}});
        // Unit 0 plays battle character 0, character 0.
        Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FQuorPlanDatat_unit_paramSt)), 1);
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FQuorPlanDataunit_battle_pcSt)), 1);
        Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FQuorPlanDataunit_charactersSt)), 1);
        MakeIconTable();
        // Both tutorials count as already seen, so they do not hold up the reveal. The tutorial
        // test clears the captured-monster flag for itself.
        Menu->m_TutorialFlags = PELLTUTORIAL_PARTY_SHARE | PELLTUTORIAL_CAPTURED_MONSTER;
        // No money unless a test asks for it. This decides the indices: without money the first
        // reward is entry 0, with money it is entry 1.
        StandIns.Fixed("Script_BattleReward_GetMoney", 0);
        StandIns.Fixed("Script_BattleReward_MoneyBonus", 0);
        // The journal is shared beyond this fixture, so lines left from setup or an earlier test
        // are dropped.
        PellControllerJournal().clear();
    }

    // Builds the lookup from icon number to texture: column 1 holds the number as text and column
    // 3 the texture's name, which is an object in the icon package.
    void MakeIconTable()
    {
        UPackage* Package = CreatePackage(TEXT("MENU_9100_00_INTER"));
        auto* Table = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("icon_item")));
        int32 Row = 0;
        for (int32 Number : {ICON_SWORD, ICON_RING, ICON_HERB, ICON_MONEY})
        {
            const FString Name = FString::Printf(TEXT("icon_%d"), Number);
            auto* Texture = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(*Name));
            // The pointer is kept so that tests can compare the very texture an entry found, not
            // just its name.
            Icons[Number] = Texture;
            Table->SetCell(Row, 1, FString::Printf(TEXT("%d"), Number));
            Table->SetCell(Row, 3, Name);
            ++Row;
        }
    }

    // Replaces the reward sheet with exactly these slots, in order. A slot's position in the
    // braces is the row number that later calls report.
    void SetRewards(std::initializer_list<FReward> Rewards)
    {
        Sheets.SetRows(QuorPlanSheet::t_battle_reward, int32(sizeof(FRewardRow)), int32(Rewards.size()));
        int32 Row = 0;
        for (const FReward& R : Rewards)
        {
            FRewardRow Data{};
            Data.km_rew_item = R.Key;
            // The row stores the count and level in a signed byte, so test values have to stay
            // within 127.
            Data.km_rew_num = int8(R.Count);
            Data.km_rew_level = int8(R.Level);
            Data.km_rew_bonus_num = uint8(R.Bonus);
            Data.km_rew_hero_taken = R.bHero;
            Data.km_rew_break = R.bCaptured;
            Data.km_rew_break_link = int16(R.Break);
            Data.km_rew_rsv_unit = int16(R.Unit);
            Data.km_rew_rsv_mes = int16(R.ClaimMsg);
            Data.km_rew_rsv_mes2 = int16(R.SwapMsg);
            // The remaining links are set to -1 by hand, because the zeroed record would point
            // them at row 0.
            Data.km_rew_rsv_name = -1;
            Data.km_rew_rsv_last = -1;
            Sheets.Poke<FRewardRow>(QuorPlanSheet::t_battle_reward, Row++, 0, Data);
        }
    }
    // Writes row 0 of the break sheet, so a captured reward refers to it with Break = 0. There are
    // four places, and a longer list must not be passed.
    void SetBreakRow(std::initializer_list<std::pair<int32, int32>> Parts)
    {
        Sheets.SetRows(QuorPlanSheet::t_battle_reward_break_mons, int32(sizeof(FBreakRow)), 1);
        FBreakRow Data{};
        // A zeroed key would count as key 0, so the places are emptied with -1 first and the given
        // parts then fill them from the front.
        for (int32 I = 0; I < 4; ++I)
            Data.km_brk_item[I] = -1;
        int32 I = 0;
        for (const auto& [Key, Count] : Parts)
        {
            Data.km_brk_item[I] = Key;
            // The index moves on here, after the key and the count of the same part have been
            // stored.
            Data.km_brk_num[I++] = int8(Count);
        }
        Sheets.Poke<FBreakRow>(QuorPlanSheet::t_battle_reward_break_mons, 0, 0, Data);
    }
    // Money is the total with Bonus already in it: 1500 and 300 make a list that opens at 1200.
    void SetMoney(int32 Money, int32 Bonus)
    {
        StandIns.Fixed("Script_BattleReward_GetMoney", Money);
        StandIns.Fixed("Script_BattleReward_MoneyBonus", Bonus);
    }

    // A list made and opened over the reward rows.
    UPellBattleRewardList* Open()
    {
        // The new list replaces the pointer in List, and CreatePanels gathers at once, so entries
        // can be checked without a frame. Null comes back if creation failed, hence the assertion
        // around the calls.
        List = Create<UPellBattleRewardList>();
        if (List)
            List->CreatePanels();
        return List;
    }
    // The chain-bonus bursts play out (the effect actor does not tick here).
    void EndBursts()
    {
        // An entry without a chain bonus has no burst component, so null is skipped.
        for (FPellBattleRewardItem& Entry : List->m_ItemList)
            if (Entry.m_PSC_CB)
                Entry.m_PSC_CB->bIsActive = false;
    }
    // Frames until the reveal has ended (at most a few seconds).
    void UntilRevealed()
    {
        // Bursts are ended after each frame because a frame may start a new one. The limit of 600
        // frames turns a stuck reveal into a failure instead of an endless loop.
        for (int32 I = 0; I < 600 && (List->m_Flags & PELLREWARD_REVEAL); ++I)
        {
            Frame();
            EndBursts();
        }
        ASSERT_FALSE(List->m_Flags & PELLREWARD_REVEAL);
    }
    std::vector<std::string> Journal(const std::string& Prefix) const
    {
        std::vector<std::string> Out;
        // rfind with position 0 can match at the very start alone, so this tests for a prefix.
        for (const FString& Line : PellControllerJournal())
            if (Line.ToUtf8().rfind(Prefix, 0) == 0)
                Out.push_back(Line.ToUtf8());
        return Out;
    }
    // Returns the recorded calls in order with their arguments, so a single comparison checks how
    // many there were, their sequence and their values.
    std::vector<std::vector<int32>> ArgsOf(const char* Name) const
    {
        std::vector<std::vector<int32>> Out;
        for (const FStandInCall& C : StandIns.CallsOf(Name))
            Out.push_back(C.Args);
        return Out;
    }
    // The number the entry's counter shows now, which during the reveal can be below the amount in
    // the sheet. Index counts shown entries, the money entry included.
    int32 Count(int32 Index) const { return List->m_ItemList[size_t(Index)].m_Item.m_Num.GetValue(); }
    // Counters run out.
    void Settle()
    {
        // Ending the reveal does not mean the counters have arrived; these frames let them reach
        // their targets before a test reads them.
        for (int32 I = 0; I < 30; ++I)
            Frame();
    }

    FRecordingStandIns StandIns;
    // The list opened last. Tests that open several destroy the old window first, after which this
    // pointer must not be used until Open sets it again.
    UPellBattleRewardList* List = nullptr;
    std::map<int32, UTexture2D*> Icons;
};

// ---------------------------------------------------------------------------
// Gathering

TEST_F(PellBattleRewardListTest, GatheringDecidesKindNameIconAndNoDropBySheet)
{
    struct FCase
    {
        const char* Name;
        int32 Key;
        int32 Level;
        uint8 Kind;
        const char* Text;
        int32 Icon; // -1 none
        bool bNoDrop;
    };
    // The sheet part of the key decides the kind. The level becomes text for weapons and shields
    // when it is not 0, so 3 gives "Sword +3" and -2 gives "Buckler -2", while the ring ignores
    // its 3.
    const std::vector<FCase> Cases = {
        {"weapon with its level", Equip(SWORD), 3, PELLREWARD_KIND_WEAPON, "Sword +3", ICON_SWORD, false},
        {"shield below 0", Equip(BUCKLER), -2, PELLREWARD_KIND_SHIELD, "Buckler -2", -1, false},
        {"weapon of level 0", Equip(SWORD), 0, PELLREWARD_KIND_WEAPON, "Sword", ICON_SWORD, false},
        {"accessory without level text", Equip(RING), 3, PELLREWARD_KIND_ACCESSORY, "Ring", ICON_RING, false},
        {"weapon that may not be dropped", Equip(RELIC), 0, PELLREWARD_KIND_WEAPON, "Relic", -1, true},
        {"item", Herb(), 0, PELLREWARD_KIND_ITEM, "Herb", ICON_HERB, false},
        {"material", Ore(), 0, PELLREWARD_KIND_MATERIAL, "Ore", -1, false},
        {"captured monster", Fang(), 0, PELLREWARD_KIND_MONSTER, "Fang", -1, false},
        {"another sheet", Key(QuorPlanSheet::item_category, 0), 0, PELLREWARD_KIND_NONE, "", -1, false},
    };
    Sheets.Poke<uint8>(QuorPlanSheet::item_material, 0, 20, 0);
    for (const FCase& C : Cases)
    {
        SetRewards({{.Key = C.Key, .Count = 2, .Level = C.Level}});
        ASSERT_NE(Open(), nullptr);
        ASSERT_EQ(List->m_ItemList.size(), 1u) << C.Name;
        const FPellRewardItemLine& Line = List->m_ItemList[0].m_Item;
        EXPECT_EQ(Line.m_Kind, C.Kind) << C.Name;
        EXPECT_EQ(Plain(Line.m_Name), C.Text) << C.Name;
        // Icon -1 means a null texture is expected, and it is tested first so that the map is not
        // asked for a number it does not hold.
        EXPECT_EQ(Line.m_IconTex, C.Icon < 0 ? nullptr : Icons[C.Icon]) << C.Name;
        EXPECT_EQ(bool(Line.m_bNoDrop), C.bNoDrop) << C.Name;
        EXPECT_EQ(Line.m_Num.GetValue(), 2) << C.Name;
        // Destroyed inside the loop so that the next case gathers into a list of its own.
        Windows->DestroyWindow(List->WindowId);
    }
}

TEST_F(PellBattleRewardListTest, GatheringShapesTheListByWhatTheBattleBrought)
{
    struct FCase
    {
        const char* Name;
        int32 Money;
        std::vector<FReward> Rewards;
        size_t Shown;
        size_t Keys;
        // With money this starts at 1, because entry 0 is the money, which is paid separately at
        // the end; without money it starts at 0.
        int32 TakeIndex;
        uint32 Flags; // of Reveal, Taking, Done
        int32 Result;
        bool bOpened;
    };
    // Key items go to a list of their own and are not shown. In the last case both slots drop out,
    // one for its key of -1 and one for its count of 0, and the list reports result 2 without
    // opening.
    const std::vector<FCase> Cases = {
        {"money and items", 100, {{.Key = Herb()}, {.Key = KeyItem()}}, 2, 1, 1, PELLREWARD_REVEAL, 0, true},
        {"money only", 100, {}, 1, 0, 1, PELLREWARD_REVEAL, 0, true},
        {"items only", 0, {{.Key = Herb()}}, 1, 0, 0, PELLREWARD_REVEAL, 0, true},
        {"only key items",
         0,
         {{.Key = KeyItem(0)}, {.Key = KeyItem(1)}},
         0,
         2,
         0,
         PELLREWARD_TAKING,
         0,
         true},
        {"nothing",
         0,
         {{.Key = -1}, {.Key = Herb(), .Count = 0}},
         0,
         0,
         0,
         PELLREWARD_DONE | PELLREWARD_REVEAL,
         2,
         false},
    };
    for (const FCase& C : Cases)
    {
        SetMoney(C.Money, 0);
        // Empties the sheet first, so a case without rewards does not gather the rows of the case
        // before.
        Sheets.SetRows(QuorPlanSheet::t_battle_reward, int32(sizeof(FRewardRow)), 0);
        if (!C.Rewards.empty())
        {
            Sheets.SetRows(QuorPlanSheet::t_battle_reward, int32(sizeof(FRewardRow)),
                           int32(C.Rewards.size()));
            for (size_t I = 0; I < C.Rewards.size(); ++I)
            {
                FRewardRow Data{};
                Data.km_rew_item = C.Rewards[I].Key;
                Data.km_rew_num = int8(C.Rewards[I].Count);
                // Needed because the record starts zeroed, and unit 0 would otherwise claim every
                // reward.
                Data.km_rew_rsv_unit = -1;
                Sheets.Poke<FRewardRow>(QuorPlanSheet::t_battle_reward, int32(I), 0, Data);
            }
        }
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(List->m_ItemList.size(), C.Shown) << C.Name;
        EXPECT_EQ(List->m_KeyItemList.size(), C.Keys) << C.Name;
        EXPECT_EQ(List->m_TakeIndex, C.TakeIndex) << C.Name;
        // Masked to three flags, so others that the list may hold do not disturb the comparison.
        EXPECT_EQ(List->m_Flags & (PELLREWARD_REVEAL | PELLREWARD_TAKING | PELLREWARD_DONE), C.Flags)
            << C.Name;
        EXPECT_EQ(List->GetResultState(), C.Result) << C.Name;
        EXPECT_EQ(List->GetState() != PELLWINDOW_UNOPENED, C.bOpened) << C.Name;
        // Applies to the case with key items alone: the window is opened to run the taking, yet it
        // has no entry to show.
        if (C.Shown == 0 && C.bOpened)
        {
            EXPECT_TRUE(List->GetState() == PELLWINDOW_HIDING || List->GetState() == PELLWINDOW_HIDDEN)
                << C.Name << ": opened hidden";
        }
        if (C.Money > 0)
        {
            EXPECT_EQ(List->m_ItemList[0].m_Item.m_Kind, PELLREWARD_KIND_MONEY) << C.Name;
            EXPECT_EQ(Plain(List->m_ItemList[0].m_Item.m_Name), "Money") << C.Name;
            EXPECT_EQ(List->m_ItemList[0].m_Item.m_IconTex, Icons[ICON_MONEY]) << C.Name;
        }
        Windows->DestroyWindow(List->WindowId);
    }
}

TEST_F(PellBattleRewardListTest, TheChainBonusIsLeftOutUntilTheRevealUnlessGatheredWhole)
{
    for (bool bWhole : {false, true})
    {
        SetMoney(1500, 300);
        SetRewards({{.Key = Herb(), .Count = 5, .Bonus = 3}, {.Key = KeyItem(), .Count = 2, .Bonus = 1}});
        ASSERT_NE(Open(), nullptr);
        // The list has gathered once already in Open. Expecting 1500 and 5 also shows that a
        // second gathering starts afresh and does not add to the first.
        if (bWhole)
            List->Gather(true);
        EXPECT_EQ(List->m_Money, bWhole ? 1500 : 1200) << bWhole;
        EXPECT_EQ(Count(0), bWhole ? 1500 : 1200) << bWhole;
        EXPECT_EQ(Count(1), bWhole ? 5 : 2) << bWhole;
        // 2 in both passes although 1 of it is bonus: nothing would add the missing part later, so
        // it is counted from the start.
        EXPECT_EQ(List->m_KeyItemList[0].m_Item.m_Num.GetValue(), 2) << "key items are never revealed: whole";
        Windows->DestroyWindow(List->WindowId);
    }
}

TEST_F(PellBattleRewardListTest, ACapturedMonsterListsTheLinesOfItsBreakRow)
{
    // The second pass has the same captured monster over a break row without parts, where the
    // first three places must read -1.
    for (bool bParts : {true, false})
    {
        if (bParts)
            SetBreakRow({{Herb(), 2}, {Ore(), 1}});
        else
            SetBreakRow({});
        SetRewards({{.Key = Fang(), .bCaptured = true, .Break = 0}});
        ASSERT_NE(Open(), nullptr);
        const FPellBattleRewardItem& Monster = List->m_ItemList[0];
        // Compared as a whole and not by bit, so any further entry flag would fail here.
        EXPECT_EQ(Monster.m_RewardFlags, PELLREWARD_ENTRY_CAPTURED);
        EXPECT_EQ(Monster.m_BreakItems[0].m_GlobalKey, bParts ? Herb() : -1);
        EXPECT_EQ(Monster.m_BreakItems[1].m_GlobalKey, bParts ? Ore() : -1);
        EXPECT_EQ(Monster.m_BreakItems[2].m_GlobalKey, -1);
        if (bParts)
        {
            EXPECT_EQ(Plain(Monster.m_BreakItems[0].m_Name), "Herb");
            EXPECT_EQ(Monster.m_BreakItems[0].m_Num.GetValue(), 2);
            EXPECT_EQ(Monster.m_BreakItems[0].m_IconTex, Icons[ICON_HERB]);
            EXPECT_EQ(Monster.m_BreakItems[1].m_Kind, PELLREWARD_KIND_MATERIAL);
        }
        Windows->DestroyWindow(List->WindowId);
    }
}

TEST_F(PellBattleRewardListTest, AClaimTakesTheUnitsNameAndMessages)
{
    // Unit 0 leads to the name in row 0 of the character words, and the messages are rows 0 and 1
    // of the party sheet filled in SetUp.
    SetRewards({{.Key = Herb(), .Unit = 0, .ClaimMsg = 0, .SwapMsg = 1}});
    ASSERT_NE(Open(), nullptr);
    const FPellBattleRewardItem& Entry = List->m_ItemList[0];
    EXPECT_EQ(Entry.m_UnitIdx, 0);
    EXPECT_EQ(Plain(Entry.m_UnitName), "Nadia");
    EXPECT_EQ(Plain(Entry.m_ClaimMsg), "Mine!");
    EXPECT_EQ(Plain(Entry.m_SwapMsg), "Fine then.");
}

// ---------------------------------------------------------------------------
// Reveal

TEST_F(PellBattleRewardListTest, TheRevealWalksTheEntriesAtItsIntervalAndEndsOnTheLast)
{
    SetRewards({{.Key = Herb()}, {.Key = Ore()}, {.Key = Fang()}});
    ASSERT_NE(Open(), nullptr);
    UntilOpen(List);
    EXPECT_TRUE(List->m_Flags & PELLREWARD_REVEAL) << "the list starts revealing";
    EXPECT_EQ(List->Cursor, 0);
    // Time may have run on this entry while the window opened. Setting it to 0 makes the steps
    // below exact: ten frames of 0.04 s give 0.4 s, and another 0.2 s passes the 0.5 s interval.
    List->m_ItemList[0].m_RevealTime = 0.0f; // from here
    for (int32 I = 0; I < 10; ++I)
        Frame({}, 0.04f);
    EXPECT_EQ(List->Cursor, 0) << "0.4 s of a 0.5 s interval";
    Frame({}, 0.2f);
    EXPECT_EQ(List->Cursor, 1);
    // Each step is longer than the interval. Between them the two frames bring the cursor from 1
    // to 2 and let the last entry end the reveal.
    Frame({}, 0.6f);
    Frame({}, 0.6f);
    EXPECT_EQ(List->Cursor, 2);
    EXPECT_FALSE(List->m_Flags & PELLREWARD_REVEAL) << "finished on the last entry";
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
}

TEST_F(PellBattleRewardListTest, SkippingStartsTheScenesAtOnceAndTheBonusStillArrivesWhole)
{
    SetMoney(1500, 300);
    SetRewards({{.Key = Herb(), .Count = 5, .Bonus = 3}, {.Key = Ore(), .Count = 1}});
    ASSERT_NE(Open(), nullptr);
    UntilOpen(List);
    Frame({32}); // decide: skip
    // The decide key is pressed again on each of these short frames, so repeated skipping must not
    // add a bonus twice.
    for (int32 I = 0; I < 200 && (List->m_Flags & PELLREWARD_REVEAL); ++I)
        Frame({32}, 0.01f);
    EXPECT_FALSE(List->m_Flags & PELLREWARD_REVEAL);
    Settle();
    // 1200 shown at first plus the 300 bonus.
    EXPECT_EQ(List->m_Money, 1500) << "the money bonus added back";
    EXPECT_EQ(Count(0), 1500);
    // 2 shown plus 3 bonus gives 5; adding the bonus a second time would give 8.
    EXPECT_EQ(Count(1), 5) << "the row's bonus added back once";
    EXPECT_EQ(Count(2), 1);
}

TEST_F(PellBattleRewardListTest, WithoutSkipTheBonusesCountUpOnMoneyAndRows)
{
    SetMoney(1000, 250);
    SetRewards({{.Key = Herb(), .Count = 4, .Bonus = 2}});
    ASSERT_NE(Open(), nullptr);
    // 1000 less the bonus of 250. The menu's own copy of the money is checked as well as the list,
    // because that copy is the figure drawn.
    EXPECT_EQ(Menu->RewardKingaku, 750) << "the shown money starts without its bonus";
    UntilRevealed();
    Settle();
    EXPECT_EQ(List->m_Money, 1000);
    EXPECT_EQ(Count(0), 1000);
    EXPECT_EQ(Count(1), 4);
    EXPECT_EQ(Menu->RewardKingaku, 1000) << "the drawn money follows its counter";
}

TEST_F(PellBattleRewardListTest, AClaimTalksAndTheRevealGoesOnWhenTheTalkEnds)
{
    SetRewards({{.Key = Herb(), .Unit = 0, .ClaimMsg = 0}, {.Key = Ore()}});
    ASSERT_NE(Open(), nullptr);
    UntilOpen(List);
    // One frame longer than the 0.5 s interval, so the first entry comes due and its claim starts
    // the talk in place of the next entry.
    Frame({}, 0.6f);
    EXPECT_TRUE(List->m_Flags & PELLREWARD_TALK_RUNNING);
    auto* Talk = Windows->FindWindow<UPellNegotiationsTalk>(List->m_TalkId);
    ASSERT_NE(Talk, nullptr);
    EXPECT_EQ(Talk->GetTalkState(), -1) << "talking";
    EXPECT_EQ(Plain(Talk->m_TalkText), "Mine!");
    EXPECT_EQ(List->Cursor, 0);
    // The talk state is -1 while it runs and 0 once it has ended; decide is pressed to move the
    // text along.
    for (int32 I = 0; I < 300 && Talk->GetTalkState() != 0; ++I)
        Frame({32});
    // The list looks at the talk in its own tick, so it takes one more frame to clear the flag and
    // move the cursor.
    Frame();
    EXPECT_FALSE(List->m_Flags & PELLREWARD_TALK_RUNNING);
    EXPECT_EQ(List->Cursor, 1) << "the cursor moved on after the talk";
}

TEST_F(PellBattleRewardListTest, TheCapturedMonsterTutorialRunsOnceOverTwoPages)
{
    // Leaves out the captured-monster flag that SetUp had set, so this tutorial counts as unseen.
    Menu->m_TutorialFlags = PELLTUTORIAL_PARTY_SHARE;
    SetRewards({{.Key = Fang(), .Bonus = 0, .bCaptured = true}, {.Key = Herb()}});
    ASSERT_NE(Open(), nullptr);
    UntilOpen(List);
    Frame({}, 0.6f);
    EXPECT_TRUE(List->m_Flags & PELLREWARD_TUTORIAL_PENDING);
    // Closes a message and waits until the window manager no longer finds it, since closing takes
    // several frames. An id without a window passes straight through.
    auto Closes = [&](int32 Id)
    {
        auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Id);
        if (Message)
            Message->Close();
        for (int32 I = 0; I < 100 && Windows->FindWindow(Id); ++I)
            Frame();
    };
    // The "Captured!" message comes first, and the tutorial page appears after it has gone.
    Closes(List->m_GetMonsterMsgId);
    Frame();
    const int32 First = List->m_TutorialMsgId;
    ASSERT_NE(First, -1) << "page 1 shown";
    EXPECT_EQ(TextOf(Windows->FindWindow<UPellSystemMessageWindow>(First)->TextHandle),
              "Captured monsters 1");
    EXPECT_EQ(List->Cursor, 0) << "waiting for the tutorial";
    Closes(First);
    // The id can still be that of page 1 or already be -1, so the loop waits for a value that is
    // neither.
    for (int32 I = 0; I < 5 && (List->m_TutorialMsgId == -1 || List->m_TutorialMsgId == First); ++I)
        Frame();
    EXPECT_EQ(List->m_TutorialPage, 1);
    const int32 Second = List->m_TutorialMsgId;
    ASSERT_NE(Second, -1);
    Closes(Second);
    for (int32 I = 0; I < 5 && (List->m_Flags & PELLREWARD_TUTORIAL_PENDING); ++I)
        Frame();
    // The mark is kept in the menu and not in the list, which is why the list opened next finds
    // the tutorial done.
    EXPECT_TRUE(Menu->m_TutorialFlags & PELLTUTORIAL_CAPTURED_MONSTER);
    EXPECT_FALSE(List->m_Flags & PELLREWARD_TUTORIAL_PENDING);
    EXPECT_EQ(List->Cursor, 1);
    Windows->DestroyWindow(List->WindowId);

    // A later list shows neither the message nor the tutorial.
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    EXPECT_EQ(List->m_GetMonsterMsgId, -1);
    EXPECT_FALSE(List->m_Flags & PELLREWARD_TUTORIAL_PENDING);
}

// ---------------------------------------------------------------------------
// Cursor and end row

TEST_F(PellBattleRewardListTest, ThreeEntriesWrapThroughTheEndRow)
{
    SetRewards({{.Key = Herb()}, {.Key = Ore()}, {.Key = Fang()}});
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    struct FStep
    {
        bool bDown;
        int32 Cursor;
        bool bEndRow;
    };
    // From entry 2, down leads to 3 on the end row and down again to 0; up then leads to -1 on the
    // end row and up again to 2. The end row is thus entered with a cursor just outside the
    // entries on either side.
    const std::vector<FStep> Steps = {
        {true, 3, true}, {true, 0, false}, {false, -1, true}, {false, 2, false}};
    for (const FStep& S : Steps)
    {
        if (S.bDown)
            List->CursorDown(1);
        else
            List->CursorUp(1);
        EXPECT_EQ(List->Cursor, S.Cursor);
        EXPECT_EQ(bool(List->m_Flags & PELLREWARD_END_ROW), S.bEndRow);
    }
}

TEST_F(PellBattleRewardListTest, TwelveEntriesPageBySeven)
{
    SetRewards({{.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()},
                {.Key = Herb()}});
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    struct FCase
    {
        int32 From, FromRow, FromTop;
        int32 Cursor, Row, Top;
    };
    // The cursor equals the top row plus the row within the window. From 3 a page of 7 leads to
    // 10, shown in row 6 with 4 on top. From 8 it would be 15, so it stops at the last entry, 11,
    // with 5 on top.
    for (const FCase& C : std::vector<FCase>{{3, 3, 0, 10, 6, 4}, {8, 6, 2, 11, 6, 5}})
    {
        // All three are set together because they describe one position; 8 needs row 6 and top 2.
        List->Cursor = C.From;
        List->m_CursorRow = C.FromRow;
        List->m_TopRow = C.FromTop;
        List->CursorDown(PELLREWARD_ROWS);
        EXPECT_EQ(List->Cursor, C.Cursor) << "from " << C.From;
        EXPECT_EQ(List->m_CursorRow, C.Row) << "from " << C.From;
        EXPECT_EQ(List->m_TopRow, C.Top) << "from " << C.From;
    }
}

TEST_F(PellBattleRewardListTest, KeysHoldAtTheFirstEntryAndCancelMarksTheEndRow)
{
    SetRewards({{.Key = Herb()}, {.Key = Ore()}, {.Key = Fang()}});
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    List->CursorDown(1); // leaves the last entry for the end row
    List->CursorDown(1); // and comes back to entry 0
    ASSERT_EQ(List->Cursor, 0);
    // The first argument of Frame lists the keys newly pressed and the third those held down. A
    // held key alone must not wrap from the first entry.
    Frame({}, 1.0f / 30.0f, {28});
    EXPECT_EQ(List->Cursor, 0) << "a held up stops at the first entry";
    Frame({28}, 1.0f / 30.0f, {28});
    EXPECT_EQ(List->Cursor, -1) << "a fresh press moves to the end row";
    EXPECT_TRUE(List->m_Flags & PELLREWARD_END_ROW);
    Frame({29});
    EXPECT_EQ(List->Cursor, 0);
    // A held down still moves between entries; the hold applies where the cursor would leave the
    // list.
    Frame({}, 1.0f / 30.0f, {29});
    EXPECT_EQ(List->Cursor, 1);
    // Cancel sets the end-row flag but leaves the cursor on 1, so the flag and not the cursor
    // tells that the end row is marked.
    Frame({33});
    EXPECT_TRUE(List->m_Flags & PELLREWARD_END_ROW);
    EXPECT_EQ(List->Cursor, 1) << "cancel keeps the entry";
    Frame({}, 1.0f / 30.0f, {28});
    EXPECT_EQ(List->Cursor, 2) << "up from there: the last entry";
}

// ---------------------------------------------------------------------------
// Dismantling and claims

TEST_F(PellBattleRewardListTest, DismantlingAsksOrNotAsTheSettingSays)
{
    struct FCase
    {
        const char* Name;
        bool bAsk;
        // 0 is yes and 1 is no, the positions of the two choices in the dialog.
        int32 Answer; // -1 no dialog
        bool bTick;   // do not ask again
        bool bBroken;
        bool bAskAfter;
    };
    const std::vector<FCase> Cases = {
        {"not asked", false, -1, false, true, false},
        {"asked, yes", true, 0, false, true, true},
        {"asked, no", true, 1, false, false, true},
        {"asked, yes, do not ask again", true, 0, true, true, false},
    };
    for (const FCase& C : Cases)
    {
        // Drops the calls of the previous case, which would otherwise be counted in this one.
        StandIns.Reset();
        Menu->SystemData.SetScatterWarningEnabled(C.bAsk);
        Menu->SystemData.SetSpareSwitch(false);
        SetRewards({{.Key = Herb()}, {.Key = Fang(), .bCaptured = true}});
        ASSERT_NE(Open(), nullptr);
        UntilRevealed();
        List->Cursor = 1;
        Frame({32});
        // The dialog window exists even when no question is asked, so the test looks at whether it
        // is active and not at whether it is there.
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(List->m_ConfirmDialogId);
        ASSERT_NE(Dialog, nullptr);
        if (C.Answer >= 0)
        {
            EXPECT_TRUE(Dialog->IsActive()) << C.Name;
            EXPECT_EQ(Dialog->Cursor, 1) << C.Name << ": the cursor starts on no";
            EXPECT_EQ(ArgsOf("Script_BattleReward_BreakMons").size(), 0u) << C.Name;
            if (C.bTick)
                Dialog->Options |= PELLCONFIRM_CHECKED;
            // Writes the answer straight into the dialog instead of pressing keys; the list picks
            // it up in the next frame.
            Dialog->Result = C.Answer;
            Frame();
        }
        else
            EXPECT_FALSE(Dialog->IsActive()) << C.Name;
        // The argument is 1 because the monster is the second reward row. An answer of no must
        // leave the record empty.
        EXPECT_EQ(ArgsOf("Script_BattleReward_BreakMons"),
                  C.bBroken ? std::vector<std::vector<int32>>{{1}} : std::vector<std::vector<int32>>{})
            << C.Name;
        EXPECT_FALSE(List->m_Flags & PELLREWARD_DISMANTLING) << C.Name;
        EXPECT_EQ(Menu->SystemData.IsScatterWarningEnabled(), C.bAskAfter) << C.Name;
        EXPECT_EQ(Menu->SystemData.IsSpareSwitch(), C.bTick) << C.Name << ": bit 10 marks the choice";
        Windows->DestroyWindow(List->WindowId);
    }
}

TEST_F(PellBattleRewardListTest, TakingAClaimedItemForTheHeroRebuildsAndTalks)
{
    for (int32 Answer : {1, 0})
    {
        StandIns.Reset();
        // The claim has no first message, so the reveal runs through without a talk and a talk
        // seen later must come from SwapMsg.
        SetRewards({{.Key = Herb(), .Unit = 0, .SwapMsg = 1}});
        ASSERT_NE(Open(), nullptr);
        UntilRevealed();
        List->m_ItemList[0].m_FaceTex = Icons[ICON_HERB]; // a face to take it from
        Frame({32});
        ASSERT_TRUE(List->m_Flags & PELLREWARD_CLAIMING) << Answer;
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(List->m_ConfirmDialogId);
        ASSERT_NE(Dialog, nullptr);
        // The recorded function changes nothing, so the callback writes the hero mark at byte 10
        // of the row. The list gathers again after the answer and reads the mark from there.
        if (Answer == 0) // the battle logic marks the row as the hero's
            StandIns.On("Script_BattleReward_SetReserve_GetQuor", [this](int32 Row)
                        { Sheets.Poke<uint8>(QuorPlanSheet::t_battle_reward, Row, 10, 1); });
        Dialog->Result = Answer;
        Frame();
        EXPECT_FALSE(List->m_Flags & PELLREWARD_CLAIMING);
        EXPECT_EQ(StandIns.CountOf("Script_BattleReward_SetReserve_GetQuor"), Answer == 0 ? 1 : 0);
        EXPECT_EQ(List->m_ItemList[0].IsHeroTaken(), Answer == 0);
        // Answering no leaves both the entry and the talk as they were.
        EXPECT_EQ(bool(List->m_Flags & PELLREWARD_TALK_RUNNING), Answer == 0) << "the second message";
        Windows->DestroyWindow(List->WindowId);
    }
}

TEST_F(PellBattleRewardListTest, TheStatusKeyOpensTheClaimingUnitsScreenAndComesBack)
{
    SetRewards({{.Key = Herb()}, {.Key = Ore(), .Unit = 0}});
    // Money takes entry 0, which puts the herb at 1 and the claimed ore at 2. The loop below tries
    // the two entries without a claim.
    SetMoney(10, 0);
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    for (int32 Entry : {0, 1})
    {
        List->Cursor = Entry;
        Frame({37});
        EXPECT_FALSE(List->m_Flags & PELLREWARD_UNIT_INFO_OPEN) << "entry " << Entry << ": no claim";
    }
    List->Cursor = 2;
    Frame({37});
    EXPECT_TRUE(List->m_Flags & PELLREWARD_UNIT_INFO_OPEN);
    EXPECT_EQ(List->GetState(), PELLWINDOW_HIDING);
    EXPECT_TRUE(Party->IsUnitInfoBigShown());
    ASSERT_NE(Party->GetUnitInfoBigCtrl(), nullptr);
    EXPECT_EQ(Party->GetUnitInfoBigCtrl()->m_UnitIndices, (TArray<int32>{0})) << "the claiming unit alone";
    ASSERT_NE(Party->GetEquipSlotCtrl(), nullptr);
    EXPECT_EQ(Party->GetEquipSlotCtrl()->Unit, 0);
    // Decide and down are pressed while the unit screen is open; a list that still read them would
    // move its cursor off 2.
    Frame({32, 29});
    EXPECT_EQ(List->Cursor, 2) << "keys are the screen's meanwhile";
    // Stands in for the player leaving the screen. The list notices in its own tick that the
    // screen is gone, hence the frames after it.
    Party->SetUnitInfoBigShown(0); // the player closed it
    for (int32 I = 0; I < 3 && Party->IsUnitInfoBigShown(); ++I)
        Frame();
    Frame();
    EXPECT_FALSE(List->m_Flags & PELLREWARD_UNIT_INFO_OPEN);
    // Showing and not yet open: the list is on its way back from being hidden.
    EXPECT_EQ(List->GetState(), PELLWINDOW_SHOWING);
}

TEST_F(PellBattleRewardListTest, TheDetourShowsTheRealUnitScreenAndItsCancelReturnsToTheList)
{
    SetRewards({{.Key = Herb()}, {.Key = Ore(), .Unit = 0}});
    SetMoney(10, 0);
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    List->Cursor = 2; // the claimed ore
    Frame({37});
    ASSERT_TRUE(List->m_Flags & PELLREWARD_UNIT_INFO_OPEN);
    UDaxMenuPartyUnitInfoBigCtrl* Big = Party->GetUnitInfoBigCtrl();
    ASSERT_NE(Big, nullptr);
    // The screen's command menu comes up over the hidden list.
    UPellWindow* Commands = Big->FindPanelWindow(DAXPARTYBIG_PANEL_MENU_COMMAND);
    ASSERT_NE(Commands, nullptr);
    // The command menu needs some frames to open, and cancel is pressed after that so the screen
    // is there to take it.
    for (int32 I = 0; I < 120 && Commands->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    EXPECT_EQ(Commands->GetState(), PELLWINDOW_OPEN);
    EXPECT_EQ(Big->CurrentState, DAXPARTYBIG_STATE_MAIN);
    EXPECT_EQ(Big->m_ShownUnit, 0);
    EXPECT_TRUE(Party->IsUnitInfoSmallShown());
    // Either state is accepted, since the hiding may or may not have ended by the time the command
    // menu is open.
    EXPECT_TRUE(List->GetState() == PELLWINDOW_HIDING || List->GetState() == PELLWINDOW_HIDDEN);
    // The screen's own cancel hides it; the list comes back.
    Frame({33});
    for (int32 I = 0; I < 5 && Party->IsUnitInfoBigShown(); ++I)
        Frame();
    EXPECT_FALSE(Party->IsUnitInfoBigShown());
    // One frame more for the list to see that the screen has closed.
    Frame();
    EXPECT_FALSE(List->m_Flags & PELLREWARD_UNIT_INFO_OPEN);
    EXPECT_EQ(List->GetState(), PELLWINDOW_SHOWING);
    EXPECT_EQ(Party->GetCurrentUnit(), 0);
}

// ---------------------------------------------------------------------------
// Taking

TEST_F(PellBattleRewardListTest, KeyItemsAreAnnouncedOneByOneThenMoneyComesLast)
{
    FLogCapture Warnings;
    SetRewards({{.Key = KeyItem(0)}, {.Key = KeyItem(1)}});
    // The shift binds before the or, so this compares with row 1 of the key item sheet. That item
    // is answered with 2, which makes the list log a warning but not stop.
    StandIns.Answer("Script_BattleReward_AddItem", [](const std::vector<int32>& A)
                    { return A[0] == (QuorPlanSheet::item_daiji << 16 | 1) ? 2 : 0; });
    ASSERT_NE(Open(), nullptr);
    for (int32 Shown = 0; Shown < 2; ++Shown)
    {
        Frame();
        Frame();
        // Key item messages use the same id field as the tutorial pages.
        auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(List->m_TutorialMsgId);
        ASSERT_NE(Message, nullptr) << Shown;
        EXPECT_EQ(TextOf(Message->TextHandle), Shown == 0 ? "Got the first key" : "Got the second key");
        EXPECT_EQ(Plain(Menu->NameSlots[size_t(UPellMenuManager::FindNameSlot(TEXT("item_name")))]),
                  Shown == 0 ? "Old key" : "New key")
            << "the item tag";
        // Still equal to Shown while the message is up: 0 calls at the first message, 1 at the
        // second.
        EXPECT_EQ(StandIns.CountOf("Script_BattleReward_AddItem"), Shown)
            << "added once its message is closed";
        Message->Close();
        // Waits for the window to disappear; the item is handed over in the frame that follows.
        for (int32 I = 0; I < 100 && Windows->FindWindow(List->m_TutorialMsgId); ++I)
            Frame();
        Frame();
        EXPECT_EQ(StandIns.CountOf("Script_BattleReward_AddItem"), Shown + 1);
    }
    Frame();
    // The money call is made even when there is none, with an amount of 0.
    EXPECT_EQ(ArgsOf("Script_BattleReward_AddMoney"), (std::vector<std::vector<int32>>{{0}}));
    EXPECT_EQ(List->GetResultState(), 1);
    EXPECT_TRUE(Warnings.Contains("key item 0x00880001")) << Warnings.All();
}

TEST_F(PellBattleRewardListTest, TakingAddsThePartysEntriesAndMoneyOnce)
{
    FLogCapture Warnings;
    SetMoney(500, 100);
    SetRewards({{.Key = Herb(), .Count = 3},
                {.Key = Ore(), .Unit = 0},
                {.Key = Fang(), .Count = 2, .bHero = true, .Unit = 0},
                {.Key = Herb(), .Count = 9}});
    // The count of 9 is unique among these rewards, so it picks out the last herb as the one to be
    // refused with 2.
    StandIns.Answer("Script_BattleReward_AddItem",
                    [](const std::vector<int32>& A) { return A[1] == 9 ? 2 : 0; });
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    Settle();
    // The reveal leaves the cursor on the last entry, so a single step down is enough.
    List->CursorDown(1); // from the last entry: the end row
    ASSERT_TRUE(List->m_Flags & PELLREWARD_END_ROW);
    Frame({32});
    // The ore is claimed by unit 0 and left out, while the monster is claimed too but marked as
    // the hero's and therefore added. The refused herb is still recorded, since the call was made.
    EXPECT_EQ(ArgsOf("Script_BattleReward_AddItem"),
              (std::vector<std::vector<int32>>{{Herb(), 3, 0}, {Fang(), 2, 0}, {Herb(), 9, 0}}))
        << "the claimed ore is the unit's";
    // 500 already contains the bonus of 100; 400 would mean it was lost and 600 that it was added
    // twice.
    EXPECT_EQ(ArgsOf("Script_BattleReward_AddMoney"), (std::vector<std::vector<int32>>{{500}}))
        << "the money with its chain bonus, once";
    EXPECT_EQ(List->GetResultState(), 1);
    EXPECT_TRUE(Warnings.Contains("invalid data")) << Warnings.All();
    ASSERT_FALSE(StandIns.Calls.empty());
    EXPECT_EQ(StandIns.Calls.back().Name, "Script_BattleReward_AddMoney") << "money last";
    Frame();
    // A frame after the end shows that a finished list does not pay again.
    EXPECT_EQ(StandIns.CountOf("Script_BattleReward_AddMoney"), 1);
}

TEST_F(PellBattleRewardListTest, AFullStoreAsksAndEachAnswerLeadsOn)
{
    // Two weapons that do not fit: the first is dropped, the second gets room
    // after backing out of the list once.
    FLogCapture Dropped(NAME_Log);
    SetRewards({{.Key = Equip(SWORD), .Level = 3}, {.Key = Equip(RELIC)}, {.Key = Herb()}});
    // The upper 16 bits of the key are the sheet, so both weapons are answered with 1, no room,
    // and the herb with 0.
    StandIns.Answer("Script_BattleReward_AddItem", [](const std::vector<int32>& A)
                    { return (A[0] >> 16) == QuorPlanSheet::equipment_data ? 1 : 0; });
    StandIns.Fixed("Script_FieldReward_AddItem", 0);
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    // Marks the end row directly, because how the cursor gets there does not matter here.
    List->m_Flags |= PELLREWARD_END_ROW;
    Frame({32});
    auto* Dialog = Windows->FindWindow<UPellRewardConfirmDialog>(List->m_RewardConfirmDialogId);
    auto* Items = Windows->FindWindow<UPellRewardItemList>(List->m_RewardItemListId);
    ASSERT_NE(Dialog, nullptr);
    ASSERT_NE(Items, nullptr);
    EXPECT_TRUE(List->m_Flags & PELLREWARD_CONFIRM_OPEN);
    EXPECT_TRUE(Dialog->IsActive());
    EXPECT_FALSE(Dialog->IsSingleChoice()) << "the sword may be dropped";
    EXPECT_EQ(List->GetState(), PELLWINDOW_HIDING) << "the list hides";

    Dialog->m_Result = 0; // drop the sword
    Frame();
    EXPECT_TRUE(Dropped.Contains("dropped")) << Dropped.All();
    // Some frames pass while the taking moves on to the next reward, so the loop waits for the
    // question to open again.
    for (int32 I = 0; I < 60 && !(List->m_Flags & PELLREWARD_CONFIRM_OPEN); ++I)
        Frame();
    ASSERT_TRUE(List->m_Flags & PELLREWARD_CONFIRM_OPEN) << "the relic asks next";
    EXPECT_TRUE(Dialog->IsSingleChoice()) << "the relic may not be dropped";

    Dialog->m_Result = 1; // make room
    Frame();
    EXPECT_TRUE(List->m_Flags & PELLREWARD_ITEM_LIST_OPEN);
    EXPECT_TRUE(Items->IsActive());
    // In the item list 0 means backing out and 1 that a piece was thrown away, whereas in the
    // dialog 0 drops the reward and 1 goes to make room.
    Items->m_Result = 0; // backs out
    Frame();
    EXPECT_TRUE(List->m_Flags & PELLREWARD_CONFIRM_OPEN) << "asked again";
    // The earlier answer of 1 must be cleared, or the list would take it for a new one and open
    // the item list again at once.
    EXPECT_EQ(Dialog->GetResult(), -1);
    Dialog->m_Result = 1;
    Frame();
    Items->m_Result = 1; // a piece thrown away
    Frame();
    EXPECT_FALSE(List->m_Flags & (PELLREWARD_CONFIRM_OPEN | PELLREWARD_ITEM_LIST_OPEN));
    // There is no money entry, so the index counts the rewards directly: sword 0, relic 1, and the
    // herb at 2 comes next.
    EXPECT_EQ(List->m_TakeIndex, 2) << "the relic is handed over";
    // The relic goes through the field function after room was made. The dropped sword must not
    // appear here.
    EXPECT_EQ(ArgsOf("Script_FieldReward_AddItem"), (std::vector<std::vector<int32>>{{Equip(RELIC), 1, 0}}));
    for (int32 I = 0; I < 60 && List->GetResultState() == 0; ++I)
        Frame();
    EXPECT_EQ(ArgsOf("Script_BattleReward_AddItem").back(), (std::vector<int32>{Herb(), 1, 0}));
    EXPECT_EQ(List->GetResultState(), 1);
    EXPECT_EQ(StandIns.CountOf("Script_BattleReward_AddMoney"), 1);
}

TEST_F(PellBattleRewardListTest, RowsFadeAtTheEdgesOfTheSevenShown)
{
    struct FCase
    {
        float Beyond; // pitches past the bound
        float Alpha;
    };
    // Rows keep full strength up to half a pitch past the bound and fade over the next half: at
    // 0.75 the alpha is (1 - 0.75) / 0.5 = 0.5.
    for (const FCase& C : std::vector<FCase>{{0.0f, 1.0f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}})
    {
        // Upper edge, with the bound at 40 and a pitch of 40: 0.75 pitches beyond is a position of
        // 10.
        EXPECT_FLOAT_EQ(PellBattleReward_RowAlpha(40.0f - 40.0f * C.Beyond, 40.0f, 240.0f, 40.0f, 1.0f),
                        C.Alpha)
            << C.Beyond;
        // Lower edge, mirrored around 240: 0.75 pitches beyond is a position of 270 with the same
        // alpha.
        EXPECT_FLOAT_EQ(PellBattleReward_RowAlpha(240.0f + 40.0f * C.Beyond, 40.0f, 240.0f, 40.0f, 1.0f),
                        C.Alpha)
            << C.Beyond;
    }
    // A row well inside the bounds takes the window's own alpha of 0.3, so rows fade together with
    // their window.
    EXPECT_FLOAT_EQ(PellBattleReward_RowAlpha(100.0f, 40.0f, 240.0f, 40.0f, 0.3f), 0.3f)
        << "never above the window";
}

TEST_F(PellBattleRewardListTest, ClosingLetsItsWindowsGoOnce)
{
    SetRewards({{.Key = Herb()}});
    ASSERT_NE(Open(), nullptr);
    UntilRevealed();
    EXPECT_EQ(Menu->GetMenuEnable(1), 1);
    List->m_Flags |= PELLREWARD_END_ROW;
    Frame({32});
    ASSERT_EQ(List->GetResultState(), 1);
    // The id is copied before closing, because the list sets its own field to -1 and the window
    // could not be looked up afterwards.
    const int32 Talk = List->m_TalkId;
    ASSERT_NE(Windows->FindWindow(Talk), nullptr);
    UDaxMenuParty* Party = DaxMenuParty_Get();
    ASSERT_NE(Party, nullptr);
    ASSERT_NE(Party->GetUnitInfoBigCtrl(), nullptr) << "the list opened the shared screens";
    List->Close();
    // Checked before any frame runs: the menu is released by Close itself and not at the end of
    // the closing animation.
    EXPECT_EQ(Menu->GetMenuEnable(1), 0);
    for (int32 I = 0; I < 100 && List->m_TalkId != -1; ++I)
        Frame();
    EXPECT_EQ(List->m_TalkId, -1);
    EXPECT_EQ(List->m_ConfirmDialogId, -1);
    EXPECT_EQ(Windows->FindWindow(Talk), nullptr);
    EXPECT_EQ(Party->UnitInfoBigCtrlId, -1) << "closed with the list";
    // Removing the window closes nothing a second time.
    Party->SetUnitInfoBigOpen(1);
    Windows->DestroyWindow(List->WindowId);
    EXPECT_NE(Party->GetUnitInfoBigCtrl(), nullptr);
    // Closes the screen the test opened itself, so it is not left open for whatever runs next.
    Party->SetUnitInfoBigOpen(0);
}

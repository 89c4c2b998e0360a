// The character slot an employment fills, and the content's guild as the
// employment and adventure screens read it: the game tree's plan data with
// the full test guild's three units, its adventures and the labels the
// guild's panels and scenes look up.
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployTestKit.h"

#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace
{
using FEmploy = FDaxGuildEmployScreenTest;

// The slot that the second test expects an employment to fill. The first test also uses it as a
// slot from the middle of the range.
constexpr int32 JOINED_SLOT = 3;

// Calls SetUnitSlotFromParam directly, without opening the screen. The lookup has two steps: the
// unit's km_btl_pc_id picks a row of unit_battle_pc, and the first short of that row is the
// character stored in the slot. The fixture gives unit N battle character N, so the three changes
// below are enough to make one unit succeed and two fail at different steps.
TEST_F(FEmploy, UnitSlotTakesTheCharacterOfTheUnitsBattleCharacter)
{
    // Unit 1 plays battle character 1, whose character is 5; unit 2's battle
    // character has no row; unit 3's battle character has no character.
    Sheets->Poke<int16>(PLANDTID_unit_battle_pc, 1, 0, 5);
    // The fixture makes eight rows of unit_battle_pc, 0 to 7, so an id of 40 points past them and
    // the lookup fails at its first step.
    Sheets->Param(2).km_btl_pc_id = 40;
    // This row exists but holds -1, so the lookup fails at its second step. Row 0 is left
    // untouched and must count as character 0, which is why the check for "no character" has to be
    // for a negative value and not for zero.
    Sheets->Poke<int16>(PLANDTID_unit_battle_pc, 3, 0, -1);
    struct FCase
    {
        const char* What;
        int32 Slot;
        int32 Unit;
        // 1 when the slot was filled, 0 when the request was refused. A refused request has to
        // leave the slots as they were.
        int32 Result;
        int32 SlotAfter; // of Slot, or of every slot when Slot is out of range
    };
    // Slots 0 and 8 are the ends of the accepted range, and -1 and 9 lie just outside it. Unit 8
    // is refused because the fixture fills units 0 to 7.
    const FCase Cases[] = {
        {"a unit with a character", JOINED_SLOT, 1, 1, 5},
        {"the first slot", 0, 1, 1, 5},
        {"the last slot", 8, 1, 1, 5},
        {"character 0 is a character", JOINED_SLOT, 0, 1, 0},
        {"slot below the range", -1, 1, 0, -1},
        {"slot past the range", 9, 1, 0, -1},
        {"unit below the range", JOINED_SLOT, -1, 0, -1},
        {"unit past the rows", JOINED_SLOT, 8, 0, -1},
        {"battle character without a row", JOINED_SLOT, 2, 0, -1},
        {"battle character without a character", JOINED_SLOT, 3, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        // Emptied before each case, so that a character left by an earlier case cannot pass for
        // the result of this one.
        Menus->CharacterSlots.fill(-1);
        EXPECT_EQ(Menus->SetUnitSlotFromParam(C.Slot, C.Unit), C.Result) << C.What;
        // Looks at the whole array, so a write to a neighbouring slot fails as well. For slots -1
        // and 9 no S matches, and each slot is compared with -1.
        for (int32 S = 0; S < UPellMenuManager::CharacterSlotCount; ++S)
            EXPECT_EQ(Menus->GetCharacterSlot(S), S == C.Slot ? C.SlotAfter : -1) << C.What << ", slot " << S;
    }
    // Reading outside the range gives -1, the same answer as an empty slot, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(Menus->GetCharacterSlot(-1), -1);
    EXPECT_EQ(Menus->GetCharacterSlot(UPellMenuManager::CharacterSlotCount), -1);
}

// Goes through the screen itself: the same question is first declined and then accepted, and the
// slot may change only on the second pass.
TEST_F(FEmploy, TheJoinedUnitsCharacterGoesToItsSlotOnlyOnceEmployed)
{
    // Character 6 differs from unit number 1, so a slot that reads 6 shows that the character came
    // from the battle character's row and not from the unit number.
    Sheets->Poke<int16>(PLANDTID_unit_battle_pc, 1, 0, 6);
    Enter();
    // A fatal assertion inside a helper ends only the helper, so the test has to ask for the
    // failure and stop by itself.
    ASSERT_FALSE(HasFatalFailure());
    // Row 1 is unit 1 at a price of 200, which the fixture's 250 covers, so the decide key leads
    // to the question.
    Ctrl()->Cursor = 1;
    Press(DAXGUILDKEY_DECIDE);
    Answer(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Menus->GetCharacterSlot(JOINED_SLOT), -1) << "a declined question fills no slot";

    // After the refusal the cursor is still on unit 1, so the same key opens the question again.
    Press(DAXGUILDKEY_DECIDE);
    Answer(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Ctrl()->CurrentState, DAXGUILDEMPLOY_JOINED);
    EXPECT_EQ(Menus->GetCharacterSlot(JOINED_SLOT), 6);
}

// ---- The content's guild ----

class FContentGuild : public FDaxGuildEmployScreenTest
{
protected:
    // The base fixture comes first, because it builds the managers and its own sheet set. The
    // content's sheet set then takes the place of that set as the current one.
    void SetUp() override
    {
        FDaxGuildEmployScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The base directory is set and the search paths are reset before the load, so that the
        // sheet set is looked for in the game tree.
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        FString Error;
        Loaded = PlanData_LoadSheetSet(TEXT("JA"), &Error);
        ASSERT_NE(Loaded, nullptr) << "the game tree's plan data (PlanDataContent): " << Error.ToUtf8();
        // Rooted because the fixture holds a plain pointer, which does not keep the object alive
        // through a garbage collection.
        Loaded->AddToRoot();
        PlanData_SetSheetSet(Loaded);
    }
    void TearDown() override
    {
        // The fixture's own set becomes current again before the loaded one loses its root. The
        // base TearDown collects garbage, and the current set must not be an object that it may
        // free.
        PlanData_SetSheetSet(Sheets->Set);
        // Null when SetUp stopped early; the test framework runs TearDown in that case too.
        if (Loaded)
            Loaded->RemoveFromRoot();
        GFileManager->SetBaseDir(FString());
        ResetPackageSearchPaths();
        FDaxGuildEmployScreenTest::TearDown();
    }
    // Writes the money, the first four bytes of row 0, into the sheet set that is current. The
    // inherited SetMoney goes through Sheets, the fixture's own set, and would not reach the
    // loaded content.
    void SetContentMoney(int32 Money)
    {
        std::memcpy(PlanSheet_GetRow(QuorPlanSheet::t_party_common, 0), &Money, sizeof(Money));
    }
    // The adventure of an adventure entry (its work row's first field).
    static int32 AdventureOf(const FDaxGuildAdventureEntry& E)
    {
        const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_guild_adventure_list, E.ListRow, 2);
        // A missing row gives -1, which is none of the expected adventures, so it cannot be
        // mistaken for adventure 0.
        return Row ? PellSheet_ReadShort(Row, 0) : -1;
    }

    // The text of the label "unknown". An entry whose title or text equals it counts as having
    // none of its own. The lookup's result is not checked here; the label test below makes sure
    // that this label has a text.
    static FPellCodes MiscUnknown()
    {
        FPellCodes Text;
        PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, FString(TEXT("unknown")), Text);
        return Text;
    }

    // Null until SetUp has loaded the content; rooted from then until TearDown.
    UQuorPlanDataBase* Loaded = nullptr;
};

TEST_F(FContentGuild, TheFullTestGuildOffersATrooperALeaderAndAUnitTooDear)
{
    // Money and party limit are set before SetGuild, because the offers are judged against them.
    // 2000 covers the prices 500 and 1500 but not 90000.
    SetContentMoney(2000);
    SystemWork_SetPartyUnitMax(4); // what the story's party limits give; the content starts at 0
    Guild()->m_StateFlags |= DAXGUILD_VISITED | DAXGUILD_FULL;
    Guild()->SetGuild(TEXT("GUILD_TST_FULL"));
    // A negative row means that the label named no guild, and the lists would then say nothing
    // about the content.
    ASSERT_GE(Guild()->m_GuildRow, 0);

    struct FOffer
    {
        int32 Unit;
        int32 Price;
        bool bAffordable;
        bool bLeader;
        const char16_t* Name;
    };
    const FOffer Expected[] = {
        {2, 500, true, false, u"カイル"},
        {4, 1500, true, true, u"セリア"},
        {5, 90000, false, false, u"ゼノ"},
    };
    const TArray<FDaxGuildEmployEntry>& List = Guild()->m_EmployList;
    // Fatal on purpose: the loop uses the list's index on Expected, and a longer list would read
    // past its end.
    ASSERT_EQ(List.size(), std::size(Expected));
    for (size_t I = 0; I < List.size(); ++I)
    {
        const FOffer& E = Expected[I];
        EXPECT_EQ(List[I].Unit, E.Unit) << I;
        EXPECT_EQ(List[I].Price, E.Price) << I;
        EXPECT_EQ(List[I].IsAffordable(), E.bAffordable) << I;
        const auto* Param = static_cast<const FQuorPlanDatat_unit_paramSt*>(
            PlanSheet_GetRow(QuorPlanSheet::t_unit_param, List[I].Unit));
        EXPECT_EQ(Param->km_is_party_leader == 1, E.bLeader) << I;
        // A unit on offer is not yet in the party, even when it is marked as a leader.
        EXPECT_EQ(Param->km_is_party_member, 0) << I;
        EXPECT_EQ(PellMessageManager::ToPlainText(DaxGuildEmploy_UnitName(List[I].Unit)), FString(E.Name)) << I;
    }
    EXPECT_GT(Guild()->m_EmployableCount, 0) << "room for one more";
}

TEST_F(FContentGuild, TheFullTestGuildListsAnAchievedAnEnteredAndAClearedAdventure)
{
    Guild()->SetGuild(TEXT("GUILD_TST_FULL"));
    ASSERT_GE(Guild()->m_GuildRow, 0);
    EXPECT_TRUE(Guild()->IsAchieved());
    struct FListed
    {
        int32 Adventure;
        int32 State;
        bool bNew;
        // Lets the vectors be compared as a whole, so that the order of the entries is checked
        // along with their contents.
        bool operator==(const FListed&) const = default;
    };
    std::vector<FListed> All;
    for (const FDaxGuildAdventureEntry& E : Guild()->m_AdvLists.at(0))
    {
        All.push_back({AdventureOf(E), E.State, E.IsNew()});
        EXPECT_NE(E.Title, MiscUnknown()) << "adventure " << AdventureOf(E) << " has its title";
        EXPECT_NE(E.Text, MiscUnknown()) << "adventure " << AdventureOf(E) << " has its text";
    }
    EXPECT_EQ(All, (std::vector<FListed>{{3, DAXGUILD_ADV_STATE_ACHIEVED, false},
                                          {0, DAXGUILD_ADV_STATE_ENTERED, true},
                                          {2, DAXGUILD_ADV_STATE_CLEARED, false}}));
    // Lists 1 and 2 hold 2 and 1 entries, which together make the three of list 0.
    EXPECT_EQ(Guild()->m_AdvLists.at(1).size(), 2u);
    EXPECT_EQ(Guild()->m_AdvLists.at(2).size(), 1u);
}

TEST_F(FContentGuild, EveryLabelTheGuildScreensReadHasAText)
{
    struct FLabel
    {
        int32 Sheet;
        const TCHAR* Label;
    };
    // The same label may stand in two sheets with different uses, as "guilds_employ" does in the
    // command and dialog sheets, so each entry names its sheet too.
    const FLabel Labels[] = {
        {QuorPlanSheet::word_menu_command, TEXT("guilds_employ")},
        {QuorPlanSheet::word_menu_command, TEXT("guild2_employ")},
        {QuorPlanSheet::word_menu_command, TEXT("guilds_dismiss")},
        {QuorPlanSheet::word_menu_command, TEXT("guild2_dismiss")},
        {QuorPlanSheet::word_menu_command, TEXT("guild_adventure")},
        {QuorPlanSheet::word_menu_command, TEXT("ks_check_unit_status")},
        {QuorPlanSheet::word_menu_command, TEXT("ks_key_unit_status")},
        {QuorPlanSheet::word_menu_command, TEXT("ga_category_all")},
        {QuorPlanSheet::word_menu_command, TEXT("ga_category_entry")},
        {QuorPlanSheet::word_menu_command, TEXT("ga_category_clear")},
        {QuorPlanSheet::word_menu_caption, TEXT("unit_count_caption")},
        {QuorPlanSheet::word_menu_misc, TEXT("guild_employ_free")},
        {QuorPlanSheet::word_menu_misc, TEXT("guild_employ_empty")},
        {QuorPlanSheet::word_menu_misc, TEXT("guild_count_slash")},
        {QuorPlanSheet::word_menu_misc, TEXT("guild_count_unit")},
        {QuorPlanSheet::word_menu_misc, TEXT("unknown")},
        {QuorPlanSheet::msg_system_dialog, TEXT("guilds_employ")},
        {QuorPlanSheet::msg_system_dialog, TEXT("unit_join")},
        {QuorPlanSheet::msg_system_dialog, TEXT("guilds_cant_employ")},
        {QuorPlanSheet::msg_active_help, TEXT("guilds_employ_list")},
        {QuorPlanSheet::msg_active_help, TEXT("guilds_employ_list_err0")},
        {QuorPlanSheet::msg_active_help, TEXT("guild_adventure_list")},
        {QuorPlanSheet::msg_active_help, TEXT("guild_adventure_list_no")},
        {QuorPlanSheet::msg_active_help, TEXT("guild_adventure_clear")},
    };
    for (const FLabel& L : Labels)
    {
        FPellCodes Text;
        // Being found is not enough: a label whose text comes out empty as plain text fails too.
        EXPECT_TRUE(PellWindow_FindSheetText(L.Sheet, FString(L.Label), Text) &&
                    !PellMessageManager::ToPlainText(Text).IsEmpty())
            << FString(L.Label).ToUtf8() << " of sheet " << L.Sheet;
    }
    // The joined message names the unit through the character name's tag.
    FPellCodes Joined;
    ASSERT_TRUE(PellWindow_FindSheetText(QuorPlanSheet::msg_system_dialog, FString(TEXT("unit_join")), Joined));
    // Four bytes are read below: two for the tag and two for its argument.
    ASSERT_GE(Joined.size(), 4u);
    // Codes are stored as byte pairs, low byte first. The argument 9 is therefore the bytes 9 and
    // 0, read as 9 | (0 << 8).
    EXPECT_EQ(Joined[0] | (Joined[1] << 8), PELLCODE_InlineName);
    EXPECT_EQ(Joined[2] | (Joined[3] << 8), 9) << "the tag names char_name";
}
} // namespace

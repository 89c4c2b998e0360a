// The tests of the guild menu manager and the guild's top menu: the common
// windows' kit with the game's guild scenes, small sheets of two labelled
// guilds (a full one and a small one, each with a clerk and five talk rows),
// and a guild logic the test scripts: the work sheets are what the test
// writes, the counts what it sets, and every call is recorded.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellControllerJournal.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <string>
#include <vector>

// ---- A scripted guild logic ----
struct FGuildLogicScript
{
    // The three counts are what the overridden count functions return, read at the moment of the
    // call. A test can therefore change one after the guild is chosen, and the next call sees the
    // new value.
    static inline int32 EmployUnitCount = 0;
    static inline int32 CorvelCount = 0;
    static inline int32 CanLeave = 0;
    // Holds one entry for each call that goes through Log, in call order, such as "ListUp(1)". The
    // three count functions return their value without Log, so they leave no entry here.
    static inline std::vector<std::string> Calls;

    // Clears the script but not the overrides, which stay installed for the whole run. The state
    // is static, so without this call the counts and calls of one test would leak into the next.
    static void Reset()
    {
        EmployUnitCount = 0;
        CorvelCount = 0;
        CanLeave = 0;
        Calls.clear();
    }
    // Records the name with its argument and hands Result back, so an override can log and return
    // in one expression. Log("Sort", 5, 0) appends "Sort(5)" and returns 0.
    static int32 Log(const char* Name, int32 Arg, int32 Result)
    {
        Calls.push_back(std::string(Name) + "(" + std::to_string(Arg) + ")");
        return Result;
    }
    // The lambdas capture nothing and reach the script through its static members, which is why
    // the state is not held in an instance. The functions registered with 1 read A[0], and those
    // registered with 0 ignore their argument.
    static void Install()
    {
        using S = FGuildLogicScript;
        BattleFunction_Override(1, "Script_GuildEmploy_ListUp",
                                [](const int32* A) { return S::Log("ListUp", A[0], 0); });
        BattleFunction_Override(1, "Script_GuildAdventure_SetList",
                                [](const int32* A) { return S::Log("SetList", A[0], 0); });
        BattleFunction_Override(1, "GuildEmployList_SortForMenu",
                                [](const int32* A) { return S::Log("Sort", A[0], 0); });
        BattleFunction_Override(0, "Script_GuildEmploy_GetEnableEmployUnitCount",
                                [](const int32*) { return S::EmployUnitCount; });
        BattleFunction_Override(0, "Script_GuildEmploy_GetEnableEmployCorvelCount",
                                [](const int32*) { return S::CorvelCount; });
        BattleFunction_Override(0, "Script_GuildPartyOut_CountCanLeave",
                                [](const int32*) { return S::CanLeave; });
    }
};

// Rows of the sheets the guild reads.
namespace GuildRows
{
// SetGuildRow fills this size to the end: the last of its five talk rows is an int16 at 16 + 2 * 4
// = 24, which ends at byte 26.
inline constexpr int32 GUILD_BYTES = 26;
inline constexpr int32 EMPLOY_BYTES = 12;
// The last byte SetAdventures writes is at offset 10, so byte 11 of the row is left as SetRows
// made it.
inline constexpr int32 ADV_BYTES = 12;
// FULL and SMALL are sheet row numbers and must match the order of the labels that SetUp passes to
// SetLabels.
inline constexpr int32 FULL = 1;  // "GUILD_FULL": clerk 1, talk rows 0-4
inline constexpr int32 SMALL = 2; // "GUILD_SMALL": clerk 0, talk rows 0-3, none for adventures
// One employ work row.
struct FEmploy
{
    // A negative unit marks a row that the menu's list leaves out.
    int16 Unit;
    // May be negative: the list shows the magnitude, so -700 lists as 700.
    int32 Price;
    // First sort key of the list. Rows with the same order are sorted by unit.
    int32 Order;
};
// One adventure work row.
struct FAdventure
{
    // Row in word_guild_adventure. -1 drops the adventure from the lists, while a row past the end
    // of that sheet reads as the unknown text.
    int16 Title;
    int16 Text;
    uint8 Number;
    uint8 Second;
    uint8 Item;
    // 1 is achieved, 2 is cleared and 0 is entered. A value of 3 is listed as entered.
    uint8 State;
    uint8 New;
};
} // namespace GuildRows

// Fixture for the guild tests. Tests write the sheets first and then call SetGuild, BuildLists or
// a menu entry, because the manager's lists change at a build and not when a sheet is written.
class FDaxMenuGuildTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        // The StaticClass calls are made for their effect and the results are dropped. They come
        // before the base set-up and the scene import.
        for (UClass* C :
             {UDaxMenuGuild::StaticClass(), UDaxMenuGuildTopPanelMenu::StaticClass(),
              UDaxMenuGuildTopPanelUnionUnitNum::StaticClass(), UDaxMenuGuildEmployCtrl::StaticClass(),
              UDaxMenuGuildAdvCtrl::StaticClass(), UPellShopTalkWindow::StaticClass(),
              UPellShopTalkCharaNameWindow::StaticClass(), UPellHelpMenu::StaticClass(),
              UDaxMenuInfoSkillHelpCtrl::StaticClass()})
            (void)C;
        DaxPartyCallers_NameClasses();
        FPellCommonWindowTest::SetUp();
        FGuildLogicScript::Reset();
        ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
        // A fatal failure here leaves SetUp at once with Guild still null. The test body is then
        // skipped, but TearDown still runs.
        ASSERT_TRUE(PellTest_AddSystemSounds()) << "the system sound list";
        Menu->Resources.LoadResidents();
        ASSERT_EQ(Menu->Resources.GetSystemSoundCount(), 300);
        // Makes a plate texture only where the package has none of that name, so a repeated SetUp
        // does not construct it twice.
        for (const TCHAR* Skin : {TEXT("me1v_window_plate01c"), TEXT("me1v_window_plate02c")})
            if (!StaticFindObject(UTexture2D::StaticClass(), CreatePackage(TEXT("MENU_9000_00_INTER")), Skin))
                ConstructObject<UTexture2D>(UTexture2D::StaticClass(),
                                            CreatePackage(TEXT("MENU_9000_00_INTER")), FName(Skin));

        using namespace GuildRows;
        // The rows are sized before the labels and values are written. Label order gives the row
        // numbers: GUILD_PLAIN is 0, GUILD_FULL is 1 and GUILD_SMALL is 2.
        Sheets.SetRows(QuorPlanSheet::outlet_shop_ctrl_guild_su, GUILD_BYTES, 3);
        Sheets.SetLabels(QuorPlanSheet::outlet_shop_ctrl_guild_su,
                         {TEXT("GUILD_PLAIN"), TEXT("GUILD_FULL"), TEXT("GUILD_SMALL")});
        // The plain guild has neither kind byte set, no clerk and no talk rows.
        SetGuildRow(0, -1, 0, 0, {-1, -1, -1, -1, -1});
        SetGuildRow(FULL, 1, 0, 1, {0, 1, 2, 3, 4});
        SetGuildRow(SMALL, 0, 1, 0, {0, 1, 2, 3, -1});
        // A guild's clerk is a row of this sheet, so clerk 1 of the full guild is "Mira" and clerk
        // 0 of the small one is "Rod".
        SheetRows(QuorPlanSheet::word_character, {{TEXT("c0"), Text(u"Rod")}, {TEXT("c1"), Text(u"Mira")}});
        // The order matters: rows 0, 1 and 4 are the lines for the three menu items, rows 2 and 3
        // the lines for having nobody to hire and nobody who may leave.
        SheetRows(QuorPlanSheet::msg_shop_talk_help, {{TEXT("t0"), Text(u"hire")},
                                                      {TEXT("t1"), Text(u"dismiss")},
                                                      {TEXT("t2"), Text(u"nobody")},
                                                      {TEXT("t3"), Text(u"none leave")},
                                                      {TEXT("t4"), Text(u"report")}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Text(u"???")}});
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("guilds_employ"), Text(u"Hire")},
                                                     {TEXT("guilds_dismiss"), Text(u"Dismiss")},
                                                     {TEXT("guild_adventure"), Text(u"Quests")},
                                                     {TEXT("guild2_employ"), Text(u"Hire2")},
                                                     {TEXT("guild2_dismiss"), Text(u"Dismiss2")}});
        // Two titles and two texts exist, so a title of 7 or a text of 9 points past the end.
        SheetRows(QuorPlanSheet::word_guild_adventure,
                  {{TEXT("a0"), Text(u"Wolves")}, {TEXT("a1"), Text(u"Herbs")}});
        SheetRows(QuorPlanSheet::msg_guild_adventure,
                  {{TEXT("m0"), Text(u"Hunt")}, {TEXT("m1"), Text(u"Pick")}});
        Sheets.SetRows(QuorPlanSheet::t_party_common, 4, 1);
        SetMoney(1000);
        // Both work sheets start with no rows, so a test that sets none sees empty lists.
        SetEmploy({});
        SetAdventures({});
        Guild = Menu->GetMenuGuild();
        ASSERT_NE(Guild, nullptr);
    }
    void TearDown() override
    {
        Guild = nullptr;
        FPellCommonWindowTest::TearDown();
    }

    // The end code is part of the result, so expected strings compare equal only to menu strings
    // that carry it too.
    static FPellCodes Text(std::u16string_view S) { return FCodes().Text(S).Code(PELLCODE_MessageEnd).C; }

    // Writes the kind bytes at offsets 2 and 4, the clerk at 0 and the talk rows from 16. A guild
    // already chosen takes the new values at its next build.
    void SetGuildRow(int32 Row, int16 Clerk, uint8 Byte2, uint8 Byte4, std::array<int16, 5> Talk)
    {
        const int32 Sheet = QuorPlanSheet::outlet_shop_ctrl_guild_su;
        Sheets.Poke<int16>(Sheet, Row, 0, Clerk);
        Sheets.Poke<uint8>(Sheet, Row, 2, Byte2);
        Sheets.Poke<uint8>(Sheet, Row, 4, Byte4);
        for (int32 I = 0; I < 5; ++I)
            Sheets.Poke<int16>(Sheet, Row, 16 + 2 * I, Talk[size_t(I)]);
    }
    void SetMoney(int32 Money) { Sheets.Poke<int32>(QuorPlanSheet::t_party_common, 0, 0, Money); }
    void SetEmploy(std::initializer_list<GuildRows::FEmploy> Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_guild_employ_list;
        Sheets.SetRows(Sheet, GuildRows::EMPLOY_BYTES, int32(Rows.size()));
        int32 R = 0;
        for (const GuildRows::FEmploy& E : Rows)
        {
            Sheets.Poke<int16>(Sheet, R, 0, E.Unit);
            Sheets.Poke<int32>(Sheet, R, 4, E.Price);
            Sheets.Poke<int32>(Sheet, R, 8, E.Order);
            ++R;
        }
    }
    // Replaces the whole sheet. The int16 at offset 0 receives the row's own number, and the
    // fields follow from offset 2.
    void SetAdventures(std::initializer_list<GuildRows::FAdventure> Rows)
    {
        const int32 Sheet = QuorPlanSheet::t_guild_adventure_list;
        Sheets.SetRows(Sheet, GuildRows::ADV_BYTES, int32(Rows.size()));
        int32 R = 0;
        for (const GuildRows::FAdventure& A : Rows)
        {
            Sheets.Poke<int16>(Sheet, R, 0, int16(R));
            Sheets.Poke<int16>(Sheet, R, 2, A.Title);
            Sheets.Poke<int16>(Sheet, R, 4, A.Text);
            Sheets.Poke<uint8>(Sheet, R, 6, A.Number);
            Sheets.Poke<uint8>(Sheet, R, 7, A.Second);
            Sheets.Poke<uint8>(Sheet, R, 8, A.Item);
            Sheets.Poke<uint8>(Sheet, R, 9, A.State);
            Sheets.Poke<uint8>(Sheet, R, 10, A.New);
            ++R;
        }
    }
    // The list rows of an adventure list, in order.
    std::vector<int32> ListRows(int32 List) const
    {
        std::vector<int32> Out;
        // The at call throws if that list has not been built, instead of reading past the end.
        for (const FDaxGuildAdventureEntry& E : Guild->m_AdvLists.at(size_t(List)))
            Out.push_back(E.ListRow);
        return Out;
    }
    // Ids of closed windows are -1, so anything not above zero gives null without asking the
    // window manager.
    template <class T> T* FindWindow(int32 Id) const { return Id > 0 ? Windows->FindWindow<T>(Id) : nullptr; }
    // Looks the window up again on each call, so the result follows m_TopMenu when the menu is
    // closed and made anew.
    UDaxMenuGuildTopPanelMenu* Top() const { return FindWindow<UDaxMenuGuildTopPanelMenu>(Guild->m_TopMenu); }

    UDaxMenuGuild* Guild = nullptr;
};

namespace
{
// The comma expression runs Install during static initialisation, before a test starts. The
// constant has internal linkage, so each source file that includes this header installs the same
// overrides again.
const bool GGuildLogicInstalled = (FGuildLogicScript::Install(), true);
} // namespace

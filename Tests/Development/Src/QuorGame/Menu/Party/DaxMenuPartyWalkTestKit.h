// The party menu's walk on the field test map TST_0060, headless: the field
// walk's game and map, with the story as far as the party menu needs it (the
// menu allowed, the top's commands listed, three unions, money and a battle
// rank), the party menu's screens made by their class names, and the keys
// the menu reads checked against the key map. The records a walk may change
// are read as bytes: every sheet's rows and the field's works.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldWalkTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyForecastBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PartyWalkKit
{
// The story's values the top reads: the work value of each command 0 to 8
// (1 listed, 2 greyed), the money and the battle rank.
inline constexpr int32 CommandWork[DAXPARTYTOP_TITLE_JUMP] = {1, 2, 1, 1, 1, 1, 1, 1, 1};
inline constexpr int32 Money = 123456;
inline constexpr int32 BattleRank = 7;
// The quest works of the content's quest log (kind 8): quest 001 in
// progress at its third stage, quest 002 suspended.
inline constexpr int32 QuestWorkKind = 8;
inline constexpr int32 QuestWorks[][2] = {{1, 3}, {2, 2}};
// The quest screen's next-tab key.
inline constexpr uint8 NextTabVKey = 31;
// The party-menu permission of the field: bool work (7, 196).
inline constexpr int32 AllowKind = 7;
inline constexpr int32 AllowIndex = 196;
} // namespace PartyWalkKit

// Every sheet's rows and the field's works, byte for byte.
struct FPartyWalkRecords
{
    std::vector<std::vector<uint8>> Sheets;
    std::vector<uint8> FieldWork;

    static FPartyWalkRecords Read(const UQuorField& Field)
    {
        FPartyWalkRecords Out;
        if (const UQuorPlanDataBase* Set = PlanData_GetSheetSet())
            for (size_t S = 0; S < Set->Sheets.size(); ++S)
            {
                std::vector<uint8> Rows(Set->Sheets[S].Rows.begin(), Set->Sheets[S].Rows.end());
                // The small card's forecasts rewrite their scratch.
                Out.Sheets.push_back(S == size_t(PLANDTID_t_unit_param) ? PartyKit_WithoutForecast(std::move(Rows))
                                                                         : std::move(Rows));
            }
        Out.FieldWork = FFieldWalkRecords::Read(Field).FieldWork;
        return Out;
    }
    // The first sheet that differs from Other, -1 when none does.
    int32 FirstSheetDifferingFrom(const FPartyWalkRecords& Other) const
    {
        for (size_t S = 0; S < Sheets.size(); ++S)
            if (S >= Other.Sheets.size() || Sheets[S] != Other.Sheets[S])
                return int32(S);
        return Sheets.size() == Other.Sheets.size() ? -1 : int32(Sheets.size());
    }
};

class FPartyWalkTest : public FFieldWalkTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyTopCtrl::StaticClass()})
            (void)C;
        NameInfoScreenClasses();
        ASSERT_NO_FATAL_FAILURE(FFieldWalkTest::SetUp());
        EnterProgramDrawMode(); // the save task steps on its hooks
        ASSERT_NO_FATAL_FAILURE(TellTheStory());
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr) << "the menu manager makes the party menu";
    }

    // The party as the story has it when the walk begins: the menu allowed
    // on the field, the top's commands, three unions of the content's units,
    // the money and the battle rank.
    void TellTheStory()
    {
        using namespace PartyWalkKit;
        Field->SetBoolWork(AllowKind, AllowIndex, true);
        for (int32 Item = 0; Item < DAXPARTYTOP_TITLE_JUMP; ++Item)
            Field->SetIntWork(DAXPARTYTOP_WORK_KIND, DAXPARTYTOP_WORK_FIRST + Item, CommandWork[Item]);
        // Union 0 is the content's (units 0 and 1); union 1 is unit 3 alone,
        // union 2 units 4 and 5.
        const struct
        {
            int32 Union;
            std::vector<int32> Units;
        } Unions[] = {{1, {3}}, {2, {4, 5}}};
        for (const auto& U : Unions)
        {
            FUnionParamRow* Row = PartyData_Union(U.Union);
            ASSERT_NE(Row, nullptr) << "union " << U.Union;
            Row->km_enable = 1;
            Row->km_union_type = 0;
            Row->km_hp_base = Row->km_hp_now = int16(1500 * int32(U.Units.size()));
            Row->km_ap_base = Row->km_ap_now = 60;
            Row->km_ap_charge_base = Row->km_ap_charge_now = 10;
            for (int32 Slot = 0; Slot < 5; ++Slot)
                *PartyData_Slot(*Row, Slot) = int16(Slot < int32(U.Units.size()) ? U.Units[size_t(Slot)] : -1);
            for (size_t I = 0; I < U.Units.size(); ++I)
            {
                FUnitParamRow* Unit = PartyData_Character(U.Units[I]);
                ASSERT_NE(Unit, nullptr) << "unit " << U.Units[I];
                Unit->km_is_appear = 1;
                Unit->km_is_party_member = 1;
                Unit->km_is_party_leader = I == 0 ? 1 : 0;
                Unit->km_union_id = int8(U.Union);
            }
        }
        for (const auto& [Index, Value] : QuestWorks)
            Field->SetIntWork(QuestWorkKind, Index, Value);
        ASSERT_GE(AddMoney_to_PartyMoney(Money), 0);
        SystemWork_SetBattleRank(BattleRank);
    }

    // The walk's keys, each checked against the key map.
    void TakeKeys()
    {
        PartyKey = KeyOf("P", VKEY_PARTY_MENU);
        Up = KeyOf("W", PELLKEY_UP);
        Down = KeyOf("S", PELLKEY_DOWN);
        Decide = KeyOf("Enter", PELLKEY_DECIDE);
        Cancel = KeyOf("SpaceBar", PELLKEY_CANCEL);
        NextTab = KeyOf("D", PartyWalkKit::NextTabVKey);
        ASSERT_FALSE(PartyKey.empty() || Up.empty() || Down.empty() || Decide.empty() || Cancel.empty() ||
                     NextTab.empty());
    }

    UDaxMenuPartyTopCtrl* Top() const { return Party->GetTopCtrl(); }

    // On the field the walk's keys are taken and the party-menu key opens the
    // top; the top on its main menu, null with a failure otherwise.
    UDaxMenuPartyTopCtrl* OpenTheTop()
    {
        FieldFrame();
        TakeKeys();
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        Step(PartyKey, 4);
        return WaitForTheTopMenu();
    }
    // Cancel on the top's menu closes the party menu and lets the field go.
    void CloseFromTheTop()
    {
        Step(Cancel, 4);
        EXPECT_TRUE(RunUntil([&] { return !Party->IsOpen() && Field->MenuModeOn == 0; }, 90))
            << "cancel on the top closes the menu";
    }

    // Frames until the top is on its main menu with its panels open; the
    // top, null with a failure when it stops short.
    UDaxMenuPartyTopCtrl* WaitForTheTopMenu(int32 MaxFrames = 120)
    {
        const bool bUp = RunUntil(
            [&]
            {
                UDaxMenuPartyTopCtrl* Ctrl = Top();
                const UPellWindow* Menu = Ctrl ? Ctrl->FindPanelWindow(0) : nullptr;
                return Ctrl && Ctrl->CurrentState == DAXPARTYTOP_STATE_MENU && Menu &&
                       Menu->GetState() == PELLWINDOW_OPEN;
            },
            MaxFrames);
        if (!bUp)
        {
            ADD_FAILURE() << "the top did not reach its menu (state "
                          << (Top() ? int32(Top()->CurrentState) : -1) << ")";
            return nullptr;
        }
        for (int32 I = 0; I < 20; ++I)
            FieldFrame(); // the panels' opening animations end
        return Top();
    }

    // The top's cursor moved onto Item with the down key.
    void MoveTopCursorTo(UDaxMenuPartyTopCtrl* Ctrl, int32 Item)
    {
        for (int32 I = 0; I < DAXPARTYTOP_ITEM_COUNT && Ctrl->GetCursorItem() != Item; ++I)
            Step(Down, 4);
        ASSERT_EQ(Ctrl->GetCursorItem(), Item);
    }

    UDaxMenuParty* Party = nullptr;
    std::string PartyKey, Up, Down, Decide, Cancel, NextTab;
};

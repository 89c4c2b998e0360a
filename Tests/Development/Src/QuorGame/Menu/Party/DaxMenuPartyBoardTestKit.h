// The union board's tests: the party kit with the party scenes, guidance
// lines and messages that read as their labels, and a party of its own in
// the sheets: eight units (leaders and troopers, one must-join), unions 0
// and 1 formed ordinary, union 2 a special (guest) union, the rest empty,
// the system work limits, and four formations of which the party's items
// unlock two. The board opens through the manager from the party top.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardPanelUnionInfo.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <set>
#include <string>
#include <vector>

namespace BoardKit
{
using FJinRow = FQuorPlanDatabattle_jin_dataSt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FBattlePcRow = FQuorPlanDataunit_battle_pcSt;
using FCharacterRow = FQuorPlanDataunit_charactersSt;

inline constexpr uint8 UP = 28, DOWN = 29, PREV = 30, NEXT = 31, DECIDE = 32, CANCEL = 33, MODIFIER = 34,
                       PAGE_UP = 35, PAGE_DOWN = 36, INFO = 37, SORT = 41;

inline constexpr int32 UNIT_COUNT = 8;
inline constexpr int32 UNION_COUNT = 6;
inline constexpr uint8 FREE = 255;

// One unit of the board's party.
struct FUnit
{
    uint8 Union; // FREE: no union
    uint8 bLeader;
    int16 SortOrder;
};
// Union 0: leader 0, trooper 1. Union 1: leader 2. Union 2 (special):
// leader 3. Free: leaders 4 and 7, troopers 5 and 6. Unit 0 must join.
// Sort orders put the free units in the order 6, 4, 7, 5.
inline constexpr std::array<FUnit, UNIT_COUNT> Units = {{
    {0, 1, 0},
    {0, 0, 1},
    {1, 1, 2},
    {2, 1, 3},
    {FREE, 1, 11},
    {FREE, 0, 13},
    {FREE, 0, 10},
    {FREE, 1, 12},
}};
inline constexpr int32 MUST_JOIN_UNIT = 0;
// The free units in candidate order.
inline const std::vector<int32> Candidates = {6, 4, 7, 5};

// battle_jin_data rows: 0 and 1 offered and unlocked by items the party
// holds, 2 offered but its item is not held, 3 a level-2 form (not offered)
// of formation 1's kind.
inline constexpr int32 JIN_ROWS = 4;
inline constexpr int32 ITEM_JIN_0 = 0, ITEM_JIN_1 = 1, ITEM_JIN_2 = 2;
inline const std::vector<int32> OfferedFormations = {0, 1};

// Defaults of the system work.
inline constexpr int32 UNION_MAX = 4;
inline constexpr int32 LEADER_LIMIT = 4;
inline constexpr int32 UNIT_LIMIT = 10;
} // namespace BoardKit

class FDaxPartyBoardTest : public FDaxPartyTest
{
public:
    void SetUp() override
    {
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        Labels();
        BoardSheets();
    }

    // ---- Sheets ----
    template <class T> void Rows(int32 Sheet, int32 Count) { Sheets.SetRows(Sheet, int32(sizeof(T)), Count); }
    template <class T> T& Row(int32 Sheet, int32 R)
    {
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(R));
    }
    FUnitParamRow& Unit(int32 U) { return Row<FUnitParamRow>(PLANDTID_t_unit_param, U); }
    FUnionParamRow& Union(int32 U) { return Row<FUnionParamRow>(PLANDTID_t_union_param, U); }
    BoardKit::FJinRow& Jin(int32 R) { return Row<BoardKit::FJinRow>(PLANDTID_battle_jin_data, R); }
    int32 UnionRows() const { return Set->Sheets[size_t(PLANDTID_t_union_param)].RowCount; }

    // The union's five member slots.
    std::array<int32, 5> Members(int32 U)
    {
        const FUnionParamRow& R = Union(U);
        return {R.km_charcter_id0, R.km_charcter_id1, R.km_charcter_id2, R.km_charcter_id3,
                R.km_charcter_id4};
    }
    void SetMember(int32 U, int32 Slot, int32 UnitRow)
    {
        s_short* Slots[5] = {&Union(U).km_charcter_id0, &Union(U).km_charcter_id1, &Union(U).km_charcter_id2,
                             &Union(U).km_charcter_id3, &Union(U).km_charcter_id4};
        *Slots[Slot] = s_short(UnitRow);
        if (UnitRow >= 0)
            Unit(UnitRow).km_union_id = s_char(U);
    }
    // A union row as formed with these members (leader first), of the type.
    void FormUnion(int32 U, std::initializer_list<int32> With, int32 Type = 0, int32 Order = 0)
    {
        FUnionParamRow& R = Union(U);
        R.km_enable = 1;
        R.km_union_type = s_char(Type);
        R.km_name_type_id = 1;
        R.km_jin_id = 0;
        R.km_menu_sort_id = s_short(Order);
        for (int32 Slot = 0; Slot < 5; ++Slot)
            SetMember(U, Slot, -1);
        int32 Slot = 0;
        for (int32 UnitRow : With)
            SetMember(U, Slot++, UnitRow);
    }
    // A union row emptied, its units free.
    void EmptyUnion(int32 U)
    {
        for (int32 M : Members(U))
            if (M >= 0)
                Unit(M).km_union_id = s_char(-1);
        Union(U) = FUnionParamRow{};
        Union(U).km_jin_id = -1;
        Union(U).km_name_type_id = -1;
        for (int32 Slot = 0; Slot < 5; ++Slot)
            SetMember(U, Slot, -1);
    }
    void SetLimits(int32 UnionMax, int32 Leaders, int32 UnitsInBattle)
    {
        SystemWork_SetPartyUnionMax(UnionMax);
        SystemWork_SetBattleLeaderCount(Leaders);
        SystemWork_SetBattleUnitCount(UnitsInBattle);
    }
    // How many of the formation item the party holds.
    void HoldItem(int32 DaijiRow, int32 Count)
    {
        const int32 Key = Common_MakeGlobalKey(PLANDTID_item_daiji, DaijiRow);
        for (int32 R = 0; R < Set->Sheets[size_t(PLANDTID_t_party_item)].RowCount; ++R)
            if (Row<BoardKit::FPartyItemRow>(PLANDTID_t_party_item, R).km_globalkey == Key)
            {
                Row<BoardKit::FPartyItemRow>(PLANDTID_t_party_item, R).km_num = u_char(Count);
                return;
            }
    }
    void SetMustJoin(int32 U, bool bOn)
    {
        Row<BoardKit::FBattlePcRow>(PLANDTID_unit_battle_pc, U).km_pad_6[0] = bOn;
    }

    // The board's party, limits, formations and items.
    void BoardSheets()
    {
        using namespace BoardKit;
        Rows<FUnitParamRow>(PLANDTID_t_unit_param, UNIT_COUNT);
        Rows<FUnionParamRow>(PLANDTID_t_union_param, UNION_COUNT);
        Rows<FBattlePcRow>(PLANDTID_unit_battle_pc, UNIT_COUNT);
        Rows<FCharacterRow>(PLANDTID_unit_characters, UNIT_COUNT);
        std::vector<std::pair<FString, FPellCodes>> Names;
        for (int32 U = 0; U < UNIT_COUNT; ++U)
        {
            FUnitParamRow& R = Unit(U);
            R.km_is_appear = 1;
            R.km_is_party_member = 1;
            R.km_is_party_leader = s_char(Units[size_t(U)].bLeader);
            R.km_btl_pc_id = u_short(U);
            R.km_union_id = s_char(-1);
            R.km_menu_sort_id = Units[size_t(U)].SortOrder;
            Row<FBattlePcRow>(PLANDTID_unit_battle_pc, U).km_chara_id = s_short(U);
            Row<FBattlePcRow>(PLANDTID_unit_battle_pc, U).km_unit_param_id = s_short(U);
            Row<FCharacterRow>(PLANDTID_unit_characters, U).km_name_id = u_short(U);
            Names.push_back({FString::Printf(TEXT("chara%d"), U),
                             FCodes().Text(u"N" + std::u16string(1, char16_t(u'0' + U))).End()});
        }
        TextRows(QuorPlanSheet::word_character, Names);
        SetMustJoin(MUST_JOIN_UNIT, true);
        for (int32 U = 0; U < UNION_COUNT; ++U)
            EmptyUnion(U);
        FormUnion(0, {0, 1}, 0, 0);
        FormUnion(1, {2}, 0, 1);
        FormUnion(2, {3}, 1, 2);

        Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Rows<FQuorPlanDatat_party_commonSt>(PLANDTID_t_party_common, 1);
        Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 1);
        SetLimits(UNION_MAX, LEADER_LIMIT, UNIT_LIMIT);

        // Formations: kind 0 level 1, kind 1 levels 1 and 2, kind 2 level 1.
        Rows<FJinRow>(PLANDTID_battle_jin_data, JIN_ROWS);
        struct FJin
        {
            uint8 Kind, Level;
            int32 Item;
        };
        const FJin Jins[JIN_ROWS] = {
            {0, 1, ITEM_JIN_0}, {1, 1, ITEM_JIN_1}, {2, 1, ITEM_JIN_2}, {1, 2, ITEM_JIN_1}};
        for (int32 R = 0; R < JIN_ROWS; ++R)
        {
            Jin(R).km_name_label_id = s_short(R);
            Jin(R).km_jin_type = Jins[R].Kind;
            Jin(R).km_jin_lv = Jins[R].Level;
            Jin(R).km_need_daiji = Jins[R].Item;
            Jin(R).km_formation_label_id = s_short(5 * R);
        }
        Rows<FQuorPlanDatabattle_jin_formationSt>(PLANDTID_battle_jin_formation, 5 * JIN_ROWS);
        Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 3);
        Rows<FPartyItemRow>(PLANDTID_t_party_item, 3);
        for (int32 R = 0; R < 3; ++R)
        {
            FPartyItemRow& P = Row<FPartyItemRow>(PLANDTID_t_party_item, R);
            P.km_globalkey = Common_MakeGlobalKey(PLANDTID_item_daiji, R);
            P.km_num = u_char(R == ITEM_JIN_2 ? 0 : 1);
            P.km_menu_sort_id = s_short(R);
        }
    }

    // Every byte of the union and unit rows, to see that nothing changed.
    std::vector<uint8> PartyBytes() const
    {
        std::vector<uint8> Out;
        for (int32 Sheet : {PLANDTID_t_unit_param, PLANDTID_t_union_param})
        {
            const auto& Bytes = Set->Sheets[size_t(Sheet)].Rows;
            Out.insert(Out.end(), Bytes.begin(), Bytes.end());
        }
        return Out;
    }

    // Guidance lines, messages and dialogs read as their labels.
    void Labels()
    {
        const TCHAR* Help[] = {
            TEXT("ptm_union_board"),     TEXT("union_member_list"),        TEXT("make_union"),
            TEXT("make_union_err0"),     TEXT("make_union_err1"),          TEXT("check_union_member"),
            TEXT("change_formation"),    TEXT("change_union_member"),      TEXT("disband_union"),
            TEXT("formation_select"),    TEXT("usort_destination_select"), TEXT("confirm_disband_union"),
            TEXT("select_union_member"), TEXT("select_union_leader")};
        LabelRows(QuorPlanSheet::msg_active_help, std::begin(Help), std::end(Help));
        const TCHAR* Dialogs[] = {TEXT("uboard_union_dismiss")};
        LabelRows(QuorPlanSheet::msg_system_dialog, std::begin(Dialogs), std::end(Dialogs));
        const TCHAR* Messages[] = {TEXT("uboard_no_union"),
                                   TEXT("uboard_must_unit"),
                                   TEXT("uboard_sp_formation"),
                                   TEXT("ttrl_MENU_formation_select"),
                                   TEXT("ttrl_MENU_special_formation"),
                                   TEXT("ttrl_MENU_union_member_select1"),
                                   TEXT("ttrl_MENU_union_member_select2")};
        LabelRows(QuorPlanSheet::msg_system_message, std::begin(Messages), std::end(Messages));
        const TCHAR* Commands[] = {TEXT("union_board")};
        LabelRows(QuorPlanSheet::word_menu_command, std::begin(Commands), std::end(Commands));
    }
    void LabelRows(int32 Sheet, const TCHAR* const* First, const TCHAR* const* Last)
    {
        std::vector<std::pair<FString, FPellCodes>> Out;
        for (const TCHAR* const* L = First; L != Last; ++L)
            Out.push_back({FString(*L), FCodes().Text(std::u16string(*L)).End()});
        TextRows(Sheet, Out);
    }
    // A sheet's rows: label and encoded text.
    void TextRows(int32 Sheet, const std::vector<std::pair<FString, FPellCodes>>& List)
    {
        Sheets.SetRows(Sheet, 4, int32(List.size()));
        for (size_t R = 0; R < List.size(); ++R)
        {
            const FPellCodes& Codes = List[R].second;
            Sheets.Poke<int32>(Sheet, int32(R), 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
            Set->Sheets[size_t(Sheet)].Labels[R] = FName(*List[R].first);
        }
    }
    std::string GuidanceLine() { return Info()->InfoMessages[1].Text.ToUtf8(); }

    // ---- The screen ----
    // The menu opened, then the board from the top.
    UDaxMenuPartyUnionBoardCtrl* OpenBoard()
    {
        Party->SetOpen(1, 1);
        Frames(2);
        Party->SwitchToUnionBoard(1);
        Frames(2);
        Settle();
        return Board();
    }
    UDaxMenuPartyUnionBoardCtrl* Board() const
    {
        return Screen<UDaxMenuPartyUnionBoardCtrl>(Party->UnionBoardCtrlId);
    }
    // The panel a state's update waits for; -1 none.
    static int32 GatePanel(uint8 State)
    {
        switch (State)
        {
            case DAXPARTYBOARD_STATE_UNIONS:
            case DAXPARTYBOARD_STATE_MOVE:
                return DAXPARTYBOARD_PANEL_UNION_SELECT;
            case DAXPARTYBOARD_STATE_COMMANDS:
                return DAXPARTYBOARD_PANEL_UNION_INFO;
            case DAXPARTYBOARD_STATE_MEMBER_CHECK:
                return DAXPARTYBOARD_PANEL_UNIT_LIST;
            case DAXPARTYBOARD_STATE_FORMATION:
                return DAXPARTYBOARD_PANEL_JIN_SELECT;
            default:
                return -1;
        }
    }
    // Frames until the panel that gates the current state takes keys (the
    // union card's drawer fully open in the command state).
    void Settle()
    {
        for (int32 I = 0; I < 120; ++I)
        {
            UDaxMenuPartyUnionBoardCtrl* B = Board();
            if (!B)
                return;
            int32 Slot = GatePanel(B->CurrentState);
            if (B->m_BoardFlags & DAXPARTYBOARD_BROWSING)
                Slot = DAXPARTYBOARD_PANEL_RESERVE_SELECT;
            const UPellWindow* Panel = Slot >= 0 ? B->FindPanelWindow(Slot) : nullptr;
            bool bReady = !Panel || Panel->GetState() == PELLWINDOW_OPEN;
            if (bReady && B->CurrentState == DAXPARTYBOARD_STATE_COMMANDS && Panel)
                if (const auto* Card = Cast<UDaxMenuPartyUnionBoardPanelUnionInfo>(Panel))
                    bReady = Card->m_CommandOpen >= 1.0f || I >= 60;
            if (B->CurrentState == B->RequestedState && bReady)
            {
                // A card that never opens its drawer is opened here; the
                // drawer opens after the board's tick, which takes keys from
                // the next frame.
                if (B->CurrentState == DAXPARTYBOARD_STATE_COMMANDS)
                {
                    if (auto* Card = Cast<UDaxMenuPartyUnionBoardPanelUnionInfo>(
                            B->FindPanelWindow(DAXPARTYBOARD_PANEL_UNION_INFO)))
                        Card->m_CommandOpen = std::max(Card->m_CommandOpen, 1.0f);
                    Frame();
                }
                return;
            }
            Frame();
        }
    }
    // A key pressed, then frames until the screen takes keys again.
    void Push(uint8 K)
    {
        Press(K);
        Settle();
    }
    // A key pressed while another is held.
    void PushWith(uint8 K, uint8 Modifier)
    {
        Held = {Modifier};
        Push(K);
        Held.clear();
    }
    // A key repeating (not a fresh press), then settled.
    void Repeat(uint8 K)
    {
        Hold(K);
        Settle();
    }
    // The board at the union strip's entry Entry, then in its command
    // state at command Command.
    UDaxMenuPartyUnionBoardCtrl* OpenCommands(int32 Entry, int32 Command = 0)
    {
        UDaxMenuPartyUnionBoardCtrl* B = OpenBoard();
        if (!B)
            return nullptr;
        for (int32 I = 0; I < Entry; ++I)
            Push(BoardKit::NEXT);
        Push(BoardKit::DECIDE);
        for (int32 I = 0; I < Command; ++I)
            Push(BoardKit::DOWN);
        return Board();
    }
    // The confirm dialog of an id answered (0 yes, 1 no).
    void AnswerDialog(int32 Id, int32 Result)
    {
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
        ASSERT_NE(Dialog, nullptr);
        Dialog->Result = Result;
        Frame();
        Settle();
    }
    // A system message window closed as a button would, then settled.
    void DismissMessage(int32 Id)
    {
        if (UPellWindow* Message = Id > 0 ? Windows->FindWindow(Id) : nullptr)
            Message->Close();
        for (int32 I = 0; I < 60 && Id > 0 && Windows->FindWindow(Id); ++I)
            Frame();
        Frame();
        Settle();
    }
    std::set<uint8> Held;
};

// The member screen's tests: the party kit with a party the test lays out
// (named units, each with its sort order, must-join and lock flags, and
// unions of up to five members), guidance lines that read as their labels,
// the held keys, and the screen opened through the manager in either mode.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopPanelTestKit.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace MemberKit
{
inline constexpr uint8 UP = 28, DOWN = 29, LEFT = 30, RIGHT = 31, DECIDE = 32, CANCEL = 33, MODIFIER = 34,
                       FIRST_SLOT = 35, LAST_SLOT = 36, INFO = 37, SORT = 41;

struct FUnit
{
    const char16_t* Name = u"";
    int16 Sort = 0;
    bool bMustJoin = false;
    bool bLocked = false; // may not leave the party
};
struct FUnion
{
    int8 Type = 0;
    int16 Sort = 0;
    std::array<int16, 5> Slots{-1, -1, -1, -1, -1};
    int8 Enable = 1;
};
} // namespace MemberKit

class FDaxPartyMemberTest : public FDaxPartyTest
{
protected:
    void SetUp() override
    {
        FDaxPartyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && Held.count(VKey) > 0; };
        Labels();
        Sheets.SetRows(QuorPlanSheet::t_system_work, int32(sizeof(FSystemWorkRow)), 1);
    }

    // Units 0.. and the unions in row order (eight rows, the rest unused).
    void Lay(const std::vector<MemberKit::FUnit>& Units, const std::vector<MemberKit::FUnion>& Unions)
    {
        const int32 N = int32(Units.size());
        Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FUnitParamRow)), N);
        Sheets.SetRows(QuorPlanSheet::unit_battle_pc, int32(sizeof(FPartyPcRow)), N);
        Sheets.SetRows(QuorPlanSheet::unit_characters, int32(sizeof(FPartyCharaRow)), N);
        std::vector<std::pair<FString, FPellCodes>> Words;
        for (int32 C = 0; C < N; ++C)
        {
            FUnitParamRow* Unit = PartyData_Character(C);
            Unit->km_is_appear = 1;
            Unit->km_is_party_member = 1;
            Unit->km_is_party_leader = 1;
            Unit->km_chara_pc_id = u_short(C);
            Unit->km_btl_pc_id = u_short(C);
            Unit->km_union_id = -1;
            Unit->km_menu_sort_id = Units[size_t(C)].Sort;
            auto* Pc = BattleRecord_FindRow<FPartyPcRow>(PLANDTID_unit_battle_pc, C);
            Pc->km_chara_id = s_short(C);
            Pc->km_party_lock = Units[size_t(C)].bLocked ? 1 : 0;
            reinterpret_cast<uint8*>(Pc)[6] = Units[size_t(C)].bMustJoin ? 1 : 0;
            auto* Chara = BattleRecord_FindRow<FPartyCharaRow>(PLANDTID_unit_characters, C);
            Chara->km_name_id = u_short(C);
            Chara->km_is_leader = 1;
            Words.push_back(
                {FString::Printf(TEXT("chara_%d"), C), FCodes().Text(Units[size_t(C)].Name).End()});
        }
        TopInfoKit::WordRows(Sheets, QuorPlanSheet::word_character, Words);
        Sheets.SetRows(QuorPlanSheet::t_union_param, int32(sizeof(FUnionParamRow)), 8);
        for (int32 R = 0; R < 8; ++R)
        {
            FUnionParamRow* U = PartyData_Union(R);
            const MemberKit::FUnion S = size_t(R) < Unions.size()
                                            ? Unions[size_t(R)]
                                            : MemberKit::FUnion{0, 0, {-1, -1, -1, -1, -1}, 0};
            U->km_enable = S.Enable;
            U->km_union_type = S.Type;
            U->km_menu_sort_id = S.Sort;
            for (int32 Slot = 0; Slot < 5; ++Slot)
            {
                *PartyData_Slot(*U, Slot) = S.Slots[size_t(Slot)];
                if (S.Slots[size_t(Slot)] >= 0 && S.Slots[size_t(Slot)] < N)
                    PartyData_Character(S.Slots[size_t(Slot)])->km_union_id = s_char(R);
            }
        }
    }

    // Guidance lines, dialogs and messages read as their labels.
    void Labels()
    {
        LabelRows(QuorPlanSheet::msg_active_help,
                  {TEXT("unit_list"), TEXT("unit_list_empty"), TEXT("guilds_dismiss_list"),
                   TEXT("guilds_dismiss_list_err0"), TEXT("guilds_dismiss_list_err1"),
                   TEXT("guilds_dismiss_leader_confirm")});
        LabelRows(QuorPlanSheet::msg_system_dialog, {TEXT("guilds_dismiss"), TEXT("guilds_dismiss_leader")});
        LabelRows(QuorPlanSheet::msg_system_message,
                  {TEXT("unit_leave"), TEXT("uboard_no_union"), TEXT("uboard_must_unit")});
    }
    void LabelRows(int32 Sheet, const std::vector<const TCHAR*>& List)
    {
        Sheets.SetRows(Sheet, 4, int32(List.size()));
        for (size_t R = 0; R < List.size(); ++R)
        {
            const FPellCodes Codes = FCodes().Text(std::u16string(List[R])).End();
            Sheets.Poke<int32>(Sheet, int32(R), 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
            Set->Sheets[size_t(Sheet)].Labels[R] = FName(List[R]);
        }
    }
    std::string Guidance() { return Info()->InfoMessages[1].Text.ToUtf8(); }
    // The text of the name parameter "{char_name}".
    std::string NameParameter()
    {
        const int32 Slot = UPellMenuManager::FindNameSlot(FString(TEXT("char_name")));
        if (Slot < 0)
            return "?";
        return PellMessageManager::ToPlainText(Menu->NameSlots[size_t(Slot)]).ToUtf8();
    }

    // ---- The screen ----
    UDaxMenuPartyMemberCtrl* Member() const { return Screen<UDaxMenuPartyMemberCtrl>(Party->MemberCtrlId); }
    // The menu opened, then the member screen as the top opens it; mode 1
    // set on it as the guild sets it.
    UDaxMenuPartyMemberCtrl* Open(uint8 Mode = 0)
    {
        Party->SetOpen(1, 1);
        Frames(2);
        Party->SwitchToMember(1);
        if (UDaxMenuPartyMemberCtrl* M = Member())
            M->SetMode(Mode);
        Settle();
        Played();
        return Member();
    }
    // Frames until the free-unit panel takes keys and nothing is pending.
    void Settle()
    {
        for (int32 I = 0; I < 120; ++I)
        {
            UDaxMenuPartyMemberCtrl* M = Member();
            if (!M)
                return;
            const UPellWindow* List = M->FindPanelWindow(DAXPARTYMEMBER_PANEL_UNIT_LIST);
            if (M->CurrentState == M->RequestedState && List && List->GetState() == PELLWINDOW_OPEN)
                return;
            Frame();
        }
    }
    // The cursor put somewhere by hand (the lists as they are).
    void Place(int32 Area, int32 Index, int32 Slot = 0)
    {
        UDaxMenuPartyMemberCtrl* M = Member();
        ASSERT_NE(M, nullptr);
        M->m_CursorArea = Area;
        if (Area == DAXPARTYMEMBER_AREA_UNIONS)
        {
            M->m_UnionCursor = Index;
            M->m_MemberSlot = Slot;
        }
        else
            M->m_FreeCursor = Index;
        M->m_bRefresh = true;
        Frame();
        Played();
    }
    // The confirm dialog of Id answered, then a frame.
    void AnswerDialog(int32 Id, int32 Result)
    {
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
        ASSERT_NE(Dialog, nullptr);
        Dialog->Result = Result;
        Frame();
    }
    // The system message of Id closed, then frames until it has gone.
    void Dismiss(int32 Id)
    {
        auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Id);
        ASSERT_NE(Message, nullptr);
        Message->Close();
        for (int32 I = 0; I < 120 && Windows->FindWindow(Id); ++I)
            Frame();
        Frame();
    }
    std::vector<uint8> PartyBytes() const
    {
        std::vector<uint8> Out;
        for (int32 Sheet : {PLANDTID_t_unit_param, PLANDTID_t_union_param})
        {
            const auto& Rows = Set->Sheets[size_t(Sheet)].Rows;
            Out.insert(Out.end(), Rows.begin(), Rows.end());
        }
        return Out;
    }

    std::set<uint8> Held;
};

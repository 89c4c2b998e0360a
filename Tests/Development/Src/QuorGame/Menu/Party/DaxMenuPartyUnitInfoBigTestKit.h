// The large unit-info screen's tests: the goods kit's party and stock (unit 0
// wears a sword, a shield and a ring), skills of unit 0 in five categories,
// guidance lines that read as their labels, and the screen opened hidden by
// the manager with the small unit-info, equipment-slot, item help and
// skill-help windows beside it, then shown for a unit list as an opener shows it.
#pragma once

#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrlTestKit.h"

#include <cstring>
#include <string>
#include <vector>

namespace BigKit
{
using FUsableRow = FQuorPlanDatat_unit_skill_usableSt;
using FActionRow = FQuorPlanDatabattle_action_dataSt;
using FCategoryRow = FQuorPlanDatabattle_act_category_subSt;

inline constexpr uint8 LEFT = 30, RIGHT = 31, MODIFIER = 34, PAGE_UP = 35, PAGE_DOWN = 36, MARK = 39,
                       PREV_UNIT = 42, NEXT_UNIT = 43;

// Skill categories (battle_act_category_sub rows): their tab kind
// (main category) and sort number.
struct FCategory
{
    int16 Kind;
    uint16 Sort;
};
// 0 arts sorting 5, 1 magic sorting 2, 2 kind 7 (the extra tab) sorting 9.
inline constexpr FCategory Categories[] = {{1, 5}, {2, 2}, {7, 9}};
// Actions (battle_action_data rows): category and sort number. Action 6
// names a category the sheet lacks.
struct FAction
{
    int16 Category;
    uint16 Sort;
};
inline constexpr FAction Actions[] = {{0, 20}, {0, 20}, {1, 10}, {1, 30}, {2, 1}, {0, 1}, {9, 1}};
inline constexpr int32 ACTION_ROWS = int32(std::size(Actions));
// Unit 0's skill slots: action, shown in the menu, marked. Slot 5 is not
// shown, slot 6 names an action without a row, slot 7 a missing category.
struct FSlot
{
    int16 Action;
    uint8 Shown;
    uint8 Marked;
};
inline constexpr FSlot Slots[] = {{3, 1, 0}, {1, 1, 0}, {2, 1, 0},  {0, 1, 0},
                                  {4, 1, 1}, {5, 0, 0}, {40, 1, 0}, {6, 1, 0}};
} // namespace BigKit

class FDaxPartyBigTest : public FDaxPartyGoodsTest
{
protected:
    void SetUp() override
    {
        FDaxPartyGoodsTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        BigLabels();
        Skills();
        Rows<FQuorPlanDataword_equipment_eqstyleSt>(PLANDTID_word_equipment_eqstyle, 7);
        SavedGlobal = GQuorGlobal;
    }
    void TearDown() override
    {
        GQuorGlobal = SavedGlobal;
        if (Global)
            Global->RemoveFromRoot();
        FDaxPartyGoodsTest::TearDown();
    }

    void BigLabels()
    {
        const TCHAR* Help[] = {TEXT("change_equip"),         TEXT("check_equip"), TEXT("change_eqstyle"),
                               TEXT("change_eqstyle_err_0"), TEXT("check_skill"), TEXT("check_item")};
        LabelRows(QuorPlanSheet::msg_active_help, std::begin(Help), std::end(Help));
    }

    // Unit 0's skills (t_unit_skill_usable row 0); every other unit has none.
    void Skills()
    {
        using namespace BigKit;
        Rows<FCategoryRow>(PLANDTID_battle_act_category_sub, int32(std::size(Categories)));
        for (int32 R = 0; R < int32(std::size(Categories)); ++R)
        {
            Row<FCategoryRow>(PLANDTID_battle_act_category_sub, R).km_main_category = Categories[R].Kind;
            Row<FCategoryRow>(PLANDTID_battle_act_category_sub, R).km_log_order = s_short(Categories[R].Sort);
        }
        Rows<FActionRow>(PLANDTID_battle_action_data, ACTION_ROWS);
        for (int32 R = 0; R < ACTION_ROWS; ++R)
        {
            Row<FActionRow>(PLANDTID_battle_action_data, R).km_category_sub = Actions[R].Category;
            Row<FActionRow>(PLANDTID_battle_action_data, R).km_sort_index = s_short(Actions[R].Sort);
        }
        Rows<FUsableRow>(PLANDTID_t_unit_skill_usable, 2);
        for (int32 R = 0; R < 2; ++R)
            for (int32 K = 0; K < DAXPARTYBIG_SKILL_SLOTS; ++K)
                Usable(R).km_action[K] = -1;
        for (int32 K = 0; K < int32(std::size(Slots)); ++K)
        {
            Usable(0).km_action[K] = Slots[K].Action;
            Usable(0).km_menu_disp[K] = Slots[K].Shown;
            Usable(0).km_not_use[K] = Slots[K].Marked;
        }
        for (int32 U = 0; U < PartyKit::UNIT_COUNT; ++U)
        {
            Unit(U).km_skill_usable = -1;
            Carry(U, {});
        }
        Unit(0).km_skill_usable = 0;
    }
    // Unit U's eight item slots: these {key, count}, the rest empty.
    void Carry(int32 U, std::vector<std::pair<int32, int8>> Items)
    {
        auto* Base = reinterpret_cast<uint8*>(&Unit(U)) + offsetof(FUnitParamRow, km_item1);
        for (size_t K = 0; K < 8; ++K)
        {
            const int32 Key = K < Items.size() ? Items[K].first : -1;
            const int8 Count = K < Items.size() ? Items[K].second : 0;
            std::memcpy(Base + 8 * K, &Key, sizeof(Key));
            std::memcpy(Base + 8 * K + 4, &Count, sizeof(Count));
        }
    }
    BigKit::FUsableRow& Usable(int32 R) { return Row<BigKit::FUsableRow>(PLANDTID_t_unit_skill_usable, R); }

    // ---- The screen ----
    // The shared screens as the party menu opens them: the large screen
    // hidden, the small and equipment-slot screens, the skill help.
    UDaxMenuPartyUnitInfoBigCtrl* OpenHidden()
    {
        Menu->CreateHelpMenu();
        Party->SetUnitInfoBigOpen(1);
        if (UDaxMenuPartyUnitInfoBigCtrl* B = Big())
            B->SetRequestedState(DAXPARTYBIG_STATE_HIDDEN);
        Party->SetUnitInfoSmallOpen(1);
        Party->SetEquipSlotOpen(1);
        DaxMenuInfo_SetSkillHelpOpen(true);
        Frames(3);
        return Big();
    }
    // Shown as an opener shows it; mode -1 leaves the mode as it is.
    UDaxMenuPartyUnitInfoBigCtrl* Show(const TArray<int32>& Units, int32 Position, int32 Mode)
    {
        if (!Big() && !OpenHidden())
            return nullptr;
        Party->SetUnitInfoBigShown(1);
        Party->SetUnitInfoBigUnits(Units, Position);
        if (Mode >= 0)
            Party->SetUnitInfoBigMode(Mode);
        Settle();
        Played();
        return Big();
    }
    UDaxMenuPartyUnitInfoBigCtrl* Big() const
    {
        return Screen<UDaxMenuPartyUnitInfoBigCtrl>(Party->UnitInfoBigCtrlId);
    }
    // The panel that takes the keys of a state.
    static int32 GatePanel(uint8 State)
    {
        switch (State)
        {
            case DAXPARTYBIG_STATE_MAIN:
                return DAXPARTYBIG_PANEL_MENU_COMMAND;
            case DAXPARTYBIG_STATE_STYLE:
                return DAXPARTYBIG_PANEL_STYLE_CHANGE;
            case DAXPARTYBIG_STATE_SKILL:
                return DAXPARTYBIG_PANEL_SKILL_LIST;
            case DAXPARTYBIG_STATE_GOODS:
                return DAXPARTYBIG_PANEL_GOODS;
            default:
                return -1;
        }
    }
    // Frames until the state is settled and its panel takes keys.
    void Settle()
    {
        for (int32 I = 0; I < 120; ++I)
        {
            UDaxMenuPartyUnitInfoBigCtrl* B = Big();
            if (!B)
                return;
            const int32 Gate = GatePanel(B->CurrentState);
            const UPellWindow* Panel = Gate >= 0 ? B->FindPanelWindow(Gate) : nullptr;
            if (B->CurrentState == B->RequestedState && (!Panel || Panel->GetState() == PELLWINDOW_OPEN))
            {
                Frame();
                return;
            }
            Frame();
        }
    }
    // A key pressed (with its repeat), then frames until keys are taken.
    void Push(uint8 K)
    {
        Frame({K}, 1.0f / 30.0f, {K});
        Settle();
    }
    // A key repeating only (held past the first press).
    void Repeat(uint8 K)
    {
        Frame({}, 1.0f / 30.0f, {K});
        Settle();
    }
    // Whether panel Index is shown or on its way there.
    bool IsShown(int32 Index)
    {
        const UPellWindow* W = Big() ? Big()->FindPanelWindow(Index) : nullptr;
        return W && (W->GetState() == PELLWINDOW_OPEN || W->GetState() == PELLWINDOW_SHOWING ||
                     W->GetState() == PELLWINDOW_OPENING);
    }
    std::vector<int32> ShownPanels()
    {
        std::vector<int32> Out;
        for (int32 I = 0; I < DAXPARTYBIG_PANELS; ++I)
            if (IsShown(I))
                Out.push_back(I);
        return Out;
    }
    // The command ids of the menu.
    std::vector<int32> Commands() const
    {
        return std::vector<int32>(Big()->m_CommandKinds.begin(), Big()->m_CommandKinds.end());
    }
    std::vector<int32> Enabled() const
    {
        return std::vector<int32>(Big()->m_CommandEnabled.begin(), Big()->m_CommandEnabled.end());
    }
    // The game's equipment switch, on a global object of the test's own.
    void SetEquipSwitch(bool bOn)
    {
        if (!Global)
        {
            Global = ConstructObject<UQuorGlobal>(GetTransientPackage());
            Global->AddToRoot();
        }
        GQuorGlobal = Global;
        Global->Flags = bOn ? (Global->Flags | QGF_EquipSwitch) : (Global->Flags & ~uint32(QGF_EquipSwitch));
    }
    // The command cursor put on command Id (refreshed).
    void CursorOn(int32 Id)
    {
        for (int32 I = 0; I < 8 && Big()->GetCursorCommand() != Id; ++I)
            Push(PartyKit::DOWN);
    }

    UQuorGlobal* Global = nullptr;
    UQuorGlobal* SavedGlobal = nullptr;
};

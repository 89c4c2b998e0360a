// The party's unit-info screen as a player walks it on the field test map,
// headless: the party-menu key and the top's equipment, skills and members,
// replayed through the pad replay, lead through the hero's equipment slots
// and item choice with its forecast, a refused weapon, an equip and a taken
// off accessory; the hero's skill tabs and a mark; a leader's details from
// the members, her style change and the next unit. The key frames are
// compared with their fixtures and written for a person; what the walk
// changed is read in the party's records afterwards.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SkillData.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotPanelMain.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSortBg.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyItemLists.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelLeaderList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipItemTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelEquipKeySignal2.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelGoods.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMenuCommand.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelMoney.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSignalReplace.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillList.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelSkillTab.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelStyleChange.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelTitle.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitArrow.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitClass.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigPanelUnitTxt.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallPanelMain.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The content's units: the hero, the leader Seria and Zeno beside her, who
// carries goods.
constexpr int32 Hero = 0, Seria = 4, Zeno = 5;
// Equipment rows of the content and their keys.
constexpr int32 Equipment(int32 Row)
{
    return (QuorPlanSheet::equipment_data << 16) | Row;
}
constexpr int32 Sword = Equipment(0);  // one-handed, the hero's alone
constexpr int32 Katana = Equipment(1); // two-handed, stronger in every value
constexpr int32 Ring = Equipment(3);
constexpr int32 Axe = Equipment(4);
constexpr int32 Lance = Equipment(5);  // more attack, less defence and magic
constexpr int32 Hammer = Equipment(6); // breed 3 only: the hero cannot wear it

// The content's skills: the sword arts (sub-category 3; action 7 and the
// twelve of rows 10 to 21, more than one screen), an item skill (8, sub-
// category 4) and a support action (9, sub-category 5).
constexpr int32 FirstArt = 7, ItemSkill = 8, Support = 9;
constexpr int32 SwordArts = 3, ItemSkills = 4, Supports = 5;
// The learnt-skill records of the hero and of Seria.
constexpr int32 HeroSkills = 0, SeriaSkills = 1;
// The story's learnt skills, slot by slot.
std::vector<int32> LearntActions()
{
    std::vector<int32> Out{FirstArt};
    for (int32 Action = 10; Action <= 21; ++Action)
        Out.push_back(Action);
    Out.push_back(ItemSkill);
    Out.push_back(Support);
    return Out;
}

// The virtual keys of the unit-info screen beyond the cursor keys.
constexpr uint8 LeftVKey = 30, RightVKey = 31, MarkVKey = 39, NextUnitVKey = 43;
// The top's skill command (work 6/190): listed for this walk.
constexpr int32 SkillCommandWork = DAXPARTYTOP_WORK_FIRST + DAXPARTYTOP_SKILL;

using FWornRow = FQuorPlanDatat_unit_equipment_weaponSt;
using FWeaponStoreRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryStoreRow = FQuorPlanDatat_party_equipment_accessorySt;

class FUnitInfoWalk : public FPartyWalkTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UDaxMenuPartyUnitInfoBigCtrl::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelEquipItemList::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelEquipItemTab::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelEquipKeySignal2::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelGoods::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelMenuCommand::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelMoney::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelSignalReplace::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelSkillList::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelSkillTab::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelStyleChange::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelTitle::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelUnitArrow::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelUnitClass::StaticClass(),
                          UDaxMenuPartyUnitInfoBigPanelUnitTxt::StaticClass(),
                          UDaxMenuPartyUnitInfoSmallCtrl::StaticClass(),
                          UDaxMenuPartyUnitInfoSmallPanelMain::StaticClass(),
                          UDaxMenuPartyEquipSlotCtrl::StaticClass(),
                          UDaxMenuPartyEquipSlotPanelMain::StaticClass(),
                          UDaxMenuPartyEtcPanelSubMenuSort::StaticClass(),
                          UDaxMenuPartyEtcPanelSubMenuSortBg::StaticClass(),
                          UDaxMenuPartyMemberCtrl::StaticClass(),
                          UDaxMenuPartyMemberPanelKeySignal::StaticClass(),
                          UDaxMenuPartyMemberPanelLeaderList::StaticClass(),
                          UDaxMenuPartyMemberPanelTitle::StaticClass(),
                          UDaxMenuPartyMemberPanelUnionUnitNum::StaticClass(),
                          UDaxMenuPartyMemberPanelUnitList::StaticClass(),
                          UDaxMenuInfoSkillHelpCtrl::StaticClass(),
                          UPellConfirmDialogWindow::StaticClass(),
                          UPellSystemMessageWindow::StaticClass()})
            (void)C;
        ASSERT_NO_FATAL_FAILURE(FPartyWalkTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(GiveTheParty());
    }

    // The party as this walk finds it: the hero wears the sword alone and a
    // ring on each hand; the party carries the katana, the lance, the hammer,
    // another ring; Seria holds the axe. The hero and Seria know the content's
    // skills, Seria with two of them marked not to be used. The top lists its
    // skill command.
    void GiveTheParty()
    {
        ASSERT_TRUE(ShopWalk::Wear(Hero, 0, 0, Sword, 2));
        FUnitParamRow* HeroRow = PartyData_Character(Hero);
        HeroRow->km_eq_accessory1 = Ring;
        HeroRow->km_eq_accessory2 = Ring;
        ASSERT_TRUE(ShopWalk::Wear(Seria, 0, 2 * Seria, Axe, 1));
        // Each unit's values as the party logic gives them, as after any
        // change of equipment.
        for (int32 Unit : {Hero, Seria, Zeno})
            PlayerUnit_UpdateParam(Unit);
        for (const auto& [Key, Level] :
             std::vector<std::pair<int32, int32>>{{Katana, 3}, {Lance, 1}, {Hammer, 1}, {Ring, 0}})
            ASSERT_GE(ShopScript_AddItem(Key, 1, Level), 0) << Key;
        ASSERT_NO_FATAL_FAILURE(Teach(Hero, HeroSkills, {}));
        ASSERT_NO_FATAL_FAILURE(Teach(Seria, SeriaSkills, {1, 14}));
        Field->SetIntWork(DAXPARTYTOP_WORK_KIND, SkillCommandWork, 1);
    }
    // The learnt skills into record Record, the slots of Marked marked not to
    // be used, and the record given to Unit.
    static void Teach(int32 Unit, int32 Record, const std::vector<int32>& Marked)
    {
        auto* Usable = static_cast<FSkillUsableRow*>(
            const_cast<void*>(PlanSheet_GetRow(QuorPlanSheet::t_unit_skill_usable, Record)));
        ASSERT_NE(Usable, nullptr) << "record " << Record;
        const std::vector<int32> Actions = LearntActions();
        for (size_t K = 0; K < std::size(Usable->km_action); ++K)
        {
            const bool bLearnt = K < Actions.size();
            Usable->km_action[K] = int16(bLearnt ? Actions[K] : -1);
            Usable->km_usable_battle[K] = bLearnt ? 1 : 0;
            Usable->km_menu_disp[K] = bLearnt ? 1 : 0;
            Usable->km_not_use[K] = std::find(Marked.begin(), Marked.end(), int32(K)) != Marked.end() ? 1 : 0;
        }
        PartyData_Character(Unit)->km_skill_usable = int16(Record);
    }
    static const FSkillUsableRow& Usable(int32 Record)
    {
        return *static_cast<const FSkillUsableRow*>(
            PlanSheet_GetRow(QuorPlanSheet::t_unit_skill_usable, Record));
    }

    // The item key a worn-weapon record holds.
    static int32 Worn(int32 Record)
    {
        const auto* Row = Record < 0 ? nullptr
                                     : static_cast<const FWornRow*>(
                                           PlanSheet_GetRow(QuorPlanSheet::t_unit_equipment_weapon, Record));
        return Row ? Row->km_eq_globalkey : -1;
    }
    // Rows of the weapon and accessory stores holding Key.
    static int32 StoredWeapons(int32 Key)
    {
        int32 Count = 0;
        for (int32 Row = 0; Row < PellSheet_RowCount(QuorPlanSheet::t_party_equipment_weapon); ++Row)
            Count += ShopWalk::WeaponRow(Row).km_globalkey == Key;
        return Count;
    }
    static int32 StoredAccessories(int32 Key)
    {
        int32 Count = 0;
        for (int32 Row = 0; Row < PellSheet_RowCount(QuorPlanSheet::t_party_equipment_accessory); ++Row)
            Count += static_cast<const FAccessoryStoreRow*>(
                         PlanSheet_GetRow(QuorPlanSheet::t_party_equipment_accessory, Row))
                         ->km_globalkey == Key;
        return Count;
    }

    void TakeUnitInfoKeys()
    {
        Left = KeyOf("A", LeftVKey);
        Right = KeyOf("D", RightVKey);
        Mark = KeyOf("X", MarkVKey);
        NextUnit = KeyOf("E", NextUnitVKey);
        ASSERT_FALSE(Left.empty() || Right.empty() || Mark.empty() || NextUnit.empty());
    }
    UDaxMenuPartyUnitInfoBigCtrl* Big() const { return Party->GetUnitInfoBigCtrl(); }
    UDaxMenuPartyMemberCtrl* Members() const { return Party->GetMemberCtrl(); }
    bool PanelOpen(int32 Index) const
    {
        const UPellWindow* Panel = Big() ? Big()->FindPanelWindow(Index) : nullptr;
        return Panel && Panel->GetState() == PELLWINDOW_OPEN;
    }
    const UDaxMenuPartyUnitInfoSmallPanelMain* Small() const
    {
        const UDaxMenuPartyUnitInfoSmallCtrl* Ctrl = Party->GetUnitInfoSmallCtrl();
        return Ctrl ? Ctrl->GetMainPanel() : nullptr;
    }

    // Frames until the unit-info screen is in State with its panel Index
    // open, then the animation's end.
    void WaitForBig(uint8 State, int32 Index, const char* What)
    {
        const bool bUp = RunUntil(
            [&]
            {
                const UPellWindow* Panel = Big() ? Big()->FindPanelWindow(Index) : nullptr;
                return Big() && Big()->CurrentState == State && Panel && Panel->GetState() == PELLWINDOW_OPEN;
            },
            150);
        ASSERT_TRUE(bUp) << What << " (state " << (Big() ? int32(Big()->CurrentState) : -1) << ")";
        Frames(15);
    }
    // Frames until the screen has hidden itself and the top is back on its
    // menu.
    void WaitForTheTopAgain(const char* What)
    {
        ASSERT_TRUE(RunUntil([&] { return !Party->IsUnitInfoBigShown(); }, 90)) << What;
        ASSERT_NE(WaitForTheTopMenu(), nullptr) << What;
    }

    // From the field: the top, then its command Item.
    void OpenFromTheTop(int32 Item)
    {
        UDaxMenuPartyTopCtrl* Ctrl = OpenTheTop();
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_NO_FATAL_FAILURE(TakeUnitInfoKeys());
        ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Ctrl, Item));
        Step(Decide, 4);
    }
    // From the top on its menu: the command Item.
    void ChooseOnTheTop(int32 Item)
    {
        ASSERT_NO_FATAL_FAILURE(MoveTopCursorTo(Top(), Item));
        Step(Decide, 4);
    }

    // The equipment of the hero from the top: the slot choice with the
    // equipment-slot screen up.
    void OpenTheEquipment(bool bFromTheField)
    {
        if (bFromTheField)
            ASSERT_NO_FATAL_FAILURE(OpenFromTheTop(DAXPARTYTOP_EQUIPMENT));
        else
            ASSERT_NO_FATAL_FAILURE(ChooseOnTheTop(DAXPARTYTOP_EQUIPMENT));
        ASSERT_TRUE(RunUntil([&] { return Big() != nullptr; }, 30)) << "the unit-info screen exists";
        ASSERT_NO_FATAL_FAILURE(
            WaitForBig(DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_PANEL_TITLE, "the slot choice"));
        ASSERT_TRUE(RunUntil([&] { return Party->IsEquipSlotOpen(); }, 60)) << "the equipment-slot screen";
        Frames(10);
        EXPECT_EQ(Big()->m_Mode, DAXPARTYBIG_MODE_EQUIP);
        EXPECT_EQ(Big()->m_ShownUnit, Hero);
    }
    // In the slot choice: the cursor moved onto Slot with the down key.
    void MoveToSlot(int32 Slot)
    {
        for (int32 I = 0; I < DAXPARTYBIG_SLOTS && Big()->m_EquipSlot != Slot; ++I)
            Step(Down, 5);
        ASSERT_EQ(Big()->m_EquipSlot, Slot);
    }
    // In the slot choice: decide into the item choice.
    void EnterItemChoice()
    {
        Step(Decide, 4);
        ASSERT_NO_FATAL_FAILURE(
            WaitForBig(DAXPARTYBIG_STATE_ITEM_CHOICE, DAXPARTYBIG_PANEL_EQUIP_ITEM_LIST, "the item choice"));
    }
    // The entry under the item cursor, null on the empty choice.
    const FDaxPartyItemEntry* CursorEntry() const
    {
        if (Big()->m_Flags & DAXPARTYBIG_ON_TAKE_OFF)
            return nullptr;
        const int32 Group = Big()->m_EquipSlot < DAXPARTYBIG_SLOT_ACC1 ? 0 : 1;
        const TArray<FDaxPartyItemGroup>& Lists = Party->GetItemLists();
        if (size_t(Group) >= Lists.size())
            return nullptr;
        const FDaxPartyItemGroup& G = Lists[size_t(Group)];
        const int32 L = Big()->m_ItemCategory, C = Big()->m_ItemCursor;
        if (L < 0 || size_t(L) >= G.size() || C < 0 || size_t(C) >= G[size_t(L)].size())
            return nullptr;
        return &G[size_t(L)][size_t(C)];
    }
    // In the item choice: the list holding Key shown with the next-list
    // key, then the cursor moved down onto it.
    void PointAt(int32 Key)
    {
        const int32 Group = Big()->m_EquipSlot < DAXPARTYBIG_SLOT_ACC1 ? 0 : 1;
        const FDaxPartyItemGroup& G = Party->GetItemLists()[size_t(Group)];
        int32 Holding = -1;
        for (size_t L = 0; L < G.size() && Holding < 0; ++L)
            for (const FDaxPartyItemEntry& E : G[L])
                if (E.ItemId == Key)
                    Holding = int32(L);
        ASSERT_GE(Holding, 0) << "no list holds " << Key;
        for (size_t I = 0; I < G.size() && Big()->m_ItemCategory != Holding; ++I)
            Step(Right, 5);
        ASSERT_EQ(Big()->m_ItemCategory, Holding);
        for (size_t I = 0; I <= G[size_t(Holding)].size() && (!CursorEntry() || CursorEntry()->ItemId != Key);
             ++I)
            Step(Down, 5);
        ASSERT_NE(CursorEntry(), nullptr);
        ASSERT_EQ(CursorEntry()->ItemId, Key) << "column " << Big()->m_ItemCursor;
        Frames(10); // the forecast drawn
    }
    // The rise and fall marks of the small screen's parameters and main
    // values.
    bool AnyRise() const
    {
        const uint32 A = Small() ? Small()->m_ShowFlags : 0;
        bool bAny = false;
        for (int32 P = 0; P < 7; ++P)
            bAny |= (A & DaxSmallA_ParamRise(P)) != 0;
        for (int32 V = 0; V < 4; ++V)
            bAny |= (A & DaxSmallA_MainRise(V)) != 0;
        return bAny;
    }
    bool AnyFall() const
    {
        const uint32 A = Small() ? Small()->m_ShowFlags : 0;
        bool bAny = false;
        for (int32 P = 0; P < 7; ++P)
            bAny |= (A & DaxSmallA_ParamFall(P)) != 0;
        for (int32 V = 0; V < 4; ++V)
            bAny |= (A & DaxSmallA_MainFall(V)) != 0;
        return bAny;
    }

    // The member screen from the top, its unit list open.
    void OpenTheMembers()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseOnTheTop(DAXPARTYTOP_MEMBER));
        ASSERT_TRUE(RunUntil(
            [&]
            {
                const UPellWindow* List =
                    Members() ? Members()->FindPanelWindow(DAXPARTYMEMBER_PANEL_UNIT_LIST) : nullptr;
                return List && List->GetState() == PELLWINDOW_OPEN;
            },
            150))
            << "the member screen opened";
        Frames(15);
    }
    // On the member screen: the cursor moved right onto Unit's union, then
    // its details opened with decide: the command menu of the screen.
    void OpenDetailsOf(int32 Unit)
    {
        for (int32 I = 0; I < 8 && Members()->GetCursorUnit() != Unit; ++I)
            Step(Right, 5);
        ASSERT_EQ(Members()->GetCursorUnit(), Unit);
        Step(Decide, 4);
        ASSERT_NO_FATAL_FAILURE(
            WaitForBig(DAXPARTYBIG_STATE_MAIN, DAXPARTYBIG_PANEL_MENU_COMMAND, "the details"));
        EXPECT_EQ(Big()->m_Mode, DAXPARTYBIG_MODE_MEMBER);
        EXPECT_EQ(Big()->m_ShownUnit, Unit);
    }
    // In the command menu: the cursor moved onto Command.
    void MoveToCommand(uint8 Command)
    {
        for (size_t I = 0; I < Big()->m_CommandKinds.size() && Big()->GetCursorCommand() != Command; ++I)
            Step(Down, 5);
        ASSERT_EQ(Big()->GetCursorCommand(), int32(Command));
        Frames(10);
    }
    // From the member screen back to the top and out to the field.
    void BackFromTheMembers()
    {
        Step(Cancel, 6);
        ASSERT_NE(WaitForTheTopMenu(), nullptr) << "cancel on the members goes back to the top";
        CloseFromTheTop();
    }

    std::string Left, Right, Mark, NextUnit;
};

// The hero's equipment from the top: the forecast both ways while browsing,
// the hammer refused, the katana equipped, the second ring taken off; the
// hero's skills from the top: the tabs, a mark; then from the members the
// leader's details: her style changed, the next unit. Back on the field the
// records hold every choice.
TEST_F(FUnitInfoWalk, TheEquipmentSkillsAndStylesChangeThroughThePartyLogic)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    // The slots: main weapon first, no sub weapon, both rings.
    ASSERT_NO_FATAL_FAILURE(OpenTheEquipment(true));
    UDaxMenuPartyUnitInfoBigCtrl* B = Big();
    EXPECT_EQ(B->m_EquipSlot, DAXPARTYBIG_SLOT_MAIN);
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_CAN_CHANGE);
    EXPECT_EQ(B->m_HelpTarget, Sword) << "the main weapon's help";
    CheckPicture(Context, "UnitInfoWalkSlots.png");

    // The main weapon's choice: the lance forecasts more attack and less
    // defence, the katana more of everything.
    ASSERT_NO_FATAL_FAILURE(EnterItemChoice());
    ASSERT_NO_FATAL_FAILURE(PointAt(Lance));
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_FITS);
    EXPECT_TRUE(AnyRise() && AnyFall()) << "the lance's forecast rises and falls";
    CheckPicture(Context, "UnitInfoWalkForecast.png");
    ASSERT_NO_FATAL_FAILURE(PointAt(Katana));
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_FITS);
    EXPECT_TRUE(AnyRise()) << "the katana's forecast rises";
    EXPECT_EQ(B->m_HelpTarget, Katana);

    // The hammer does not fit the hero: refused, nothing changes.
    ASSERT_NO_FATAL_FAILURE(PointAt(Hammer));
    EXPECT_FALSE(B->m_Flags & DAXPARTYBIG_FITS);
    Step(Decide, 6);
    EXPECT_EQ(B->CurrentState, DAXPARTYBIG_STATE_ITEM_CHOICE);
    EXPECT_EQ(Worn(PartyData_Character(Hero)->km_eq_id_main), Sword);

    // The katana equipped: back on the slots.
    ASSERT_NO_FATAL_FAILURE(PointAt(Katana));
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_PANEL_TITLE, "the slots after the equip"));
    EXPECT_EQ(Worn(PartyData_Character(Hero)->km_eq_id_main), Katana);
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_NO_SUB) << "the katana takes both hands";

    // The second ring taken off: the empty choice above the first entry.
    ASSERT_NO_FATAL_FAILURE(MoveToSlot(DAXPARTYBIG_SLOT_ACC2));
    ASSERT_NO_FATAL_FAILURE(EnterItemChoice());
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_CAN_TAKE_OFF);
    for (int32 I = 0; I < 8 && !(B->m_Flags & DAXPARTYBIG_ON_TAKE_OFF); ++I)
        Step(Up, 5);
    ASSERT_TRUE(B->m_Flags & DAXPARTYBIG_ON_TAKE_OFF);
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_PANEL_TITLE, "the slots after taking off"));
    EXPECT_EQ(PartyData_Character(Hero)->km_eq_accessory2, -1);

    // Cancel in the slots hides the screen: the top again.
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForTheTopAgain("cancel on the slots leaves to the top"));

    // The hero's skills: the arts tab's header gives the category's help, its
    // first skill the art's; the mark sets it aside.
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheTop(DAXPARTYTOP_SKILL));
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_SKILL, DAXPARTYBIG_PANEL_SKILL_LIST, "the skill list"));
    B = Big();
    EXPECT_EQ(B->m_Mode, DAXPARTYBIG_MODE_SKILL);
    EXPECT_EQ(B->m_SkillCategory, 0);
    EXPECT_EQ(B->m_SkillLists[0].LineCount, 1 + 13 + 1 + 1 + 1 + 1) << "three groups in the tab of all";
    Step(Right, 6);
    EXPECT_EQ(B->m_SkillCategory, 1);
    EXPECT_EQ(B->m_SkillLists[1].LineCount, 1 + 13) << "the sword arts, more than a screen";
    EXPECT_EQ(B->m_SkillHelpCategory, SwordArts) << "the header's category help";
    EXPECT_EQ(B->m_SkillHelpAction, -1);
    Step(Down, 6);
    EXPECT_EQ(B->m_SkillHelpAction, FirstArt) << "the art's help";
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_CAN_MARK);
    Step(Mark, 6);
    EXPECT_EQ(Usable(HeroSkills).km_not_use[0], 1) << "the art marked";
    EXPECT_TRUE(B->m_Flags & DAXPARTYBIG_MARKED);
    Frames(10);
    CheckPicture(Context, "UnitInfoWalkSkills.png");
    // The end of the long tab is reached by the cursor: the list scrolls.
    for (int32 I = 0; I < 12; ++I)
        Step(Down, 4);
    EXPECT_EQ(B->m_SkillCursor, 13);
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForTheTopAgain("cancel on the skills leaves to the top"));

    // Seria from the members: her command menu, her style changed.
    ASSERT_NO_FATAL_FAILURE(OpenTheMembers());
    ASSERT_NO_FATAL_FAILURE(OpenDetailsOf(Seria));
    B = Big();
    // Her class, breed and character message beside the command menu.
    EXPECT_TRUE(PanelOpen(DAXPARTYBIG_PANEL_UNIT_TXT)) << "Seria's character message";
    EXPECT_TRUE(PanelOpen(DAXPARTYBIG_PANEL_UNIT_CLASS));
    CheckPicture(Context, "UnitInfoWalkDetails.png");
    ASSERT_TRUE(B->m_Flags & DAXPARTYBIG_STYLE_LISTED) << "a free unit's style may change";
    ASSERT_FALSE(B->m_EqStyleList.empty()) << "the axe allows another style";
    EXPECT_LT(B->m_EqStyleList.size(),
              size_t(GQuorPlanData->Sheets[QuorPlanSheet::word_equipment_eqstyle].RowCount - 1))
        << "the style check refuses some";
    ASSERT_NO_FATAL_FAILURE(MoveToCommand(DAXPARTYBIG_CMD_STYLE));
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_STYLE, DAXPARTYBIG_PANEL_STYLE_CHANGE, "the style list"));
    EXPECT_EQ(B->m_SkillHelpCategory, B->m_EqStyleList[0] + 1) << "the style's help";
    CheckPicture(Context, "UnitInfoWalkStyles.png");
    const int32 Style = B->m_EqStyleList[0];
    const int32 OldStyle = B->m_CurrentEqStyle;
    Step(Decide, 6);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_MAIN, DAXPARTYBIG_PANEL_MENU_COMMAND, "the command menu"));
    EXPECT_EQ(PartyData_Character(Seria)->km_eq_style, Style);
    EXPECT_EQ(B->m_CurrentEqStyle, Style);
    EXPECT_NE(Style, OldStyle);
    EXPECT_TRUE(std::find(B->m_EqStyleList.begin(), B->m_EqStyleList.end(), Style) == B->m_EqStyleList.end())
        << "the style worn is not offered";

    // Her skills' tabs: the item skill alone in its tab, her support action
    // marked in its own.
    ASSERT_NO_FATAL_FAILURE(MoveToCommand(DAXPARTYBIG_CMD_SKILL));
    EXPECT_EQ(B->m_SkillLists[3].LineCount, 2) << "the item skill's tab";
    ASSERT_EQ(B->m_SkillLists[3].Groups.size(), 1u);
    EXPECT_EQ(B->m_SkillLists[3].Groups[0].Category, ItemSkills);
    ASSERT_EQ(B->m_SkillLists[2].Groups.size(), 1u);
    EXPECT_EQ(B->m_SkillLists[2].Groups[0].Category, Supports);
    EXPECT_EQ(B->m_SkillLists[2].Groups[0].MarkedCount, 1);
    ASSERT_FALSE(B->m_SkillLists[1].Groups.empty());
    EXPECT_EQ(B->m_SkillLists[1].Groups[0].MarkedCount, 1) << "one of her arts marked";

    // The next unit: Zeno, with his goods.
    const int32 Next = B->m_UnitIndices[size_t((UDaxMenuPartyUnitInfoBigCtrl::GetCurrentPosition() + 1) %
                                               int32(B->m_UnitIndices.size()))];
    const int32 Skill = B->m_SkillCategory;
    Step(NextUnit, 6);
    EXPECT_EQ(B->m_ShownUnit, Next);
    EXPECT_EQ(B->m_SkillCategory, Skill) << "the tab stays";
    ASSERT_EQ(Next, Zeno) << "Zeno follows Seria in her union";
    ASSERT_NO_FATAL_FAILURE(MoveToCommand(DAXPARTYBIG_CMD_GOODS));
    ASSERT_EQ(B->m_GoodsList.size(), 2u) << "his tools and material";
    Frames(15);
    EXPECT_FALSE(PanelOpen(DAXPARTYBIG_PANEL_UNIT_TXT)) << "Zeno has no character message";
    CheckPicture(Context, "UnitInfoWalkNextUnit.png");
    Step(Cancel, 6);
    ASSERT_TRUE(RunUntil([&] { return !Party->IsUnitInfoBigShown(); }, 90)) << "cancel hides the details";
    Frames(20);
    EXPECT_EQ(Party->GetCurrentUnit(), Zeno) << "the unit shown last";
    ASSERT_NO_FATAL_FAILURE(BackFromTheMembers());
    EXPECT_EQ(Field->MenuModeOn, 0) << "back on the field";

    // The records: the hero's slots, the stores, Seria's style, the marks.
    const FUnitParamRow* HeroRow = PartyData_Character(Hero);
    EXPECT_EQ(Worn(HeroRow->km_eq_id_main), Katana);
    EXPECT_EQ(Worn(HeroRow->km_eq_id_sub), -1);
    EXPECT_EQ(HeroRow->km_eq_accessory1, Ring);
    EXPECT_EQ(HeroRow->km_eq_accessory2, -1);
    EXPECT_EQ(StoredWeapons(Katana), 0);
    EXPECT_EQ(StoredWeapons(Sword), 1) << "the old weapon in the party's list";
    EXPECT_EQ(StoredWeapons(Hammer), 1);
    EXPECT_EQ(StoredAccessories(Ring), 2) << "the ring taken off in the party's list";
    EXPECT_EQ(PartyData_Character(Seria)->km_eq_style, Style);
    EXPECT_EQ(Usable(HeroSkills).km_not_use[0], 1);
    EXPECT_EQ(Usable(HeroSkills).km_not_use[1], 0);
    EXPECT_EQ(Usable(SeriaSkills).km_not_use[1], 1) << "her marks as they were";
    EXPECT_EQ(Usable(SeriaSkills).km_not_use[14], 1);
}

// Every choice browsed and cancelled: the records are as they were, byte for
// byte, but for the forecast's scratch of the unit rows.
TEST_F(FUnitInfoWalk, BrowsingAndCancellingEveryChoiceChangesNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FieldFrame();
    Frames(5);
    const FPartyWalkRecords Before = FPartyWalkRecords::Read(*Field);

    // The equipment: the katana and the lance browsed, the ring's empty
    // choice browsed, every choice cancelled.
    ASSERT_NO_FATAL_FAILURE(OpenTheEquipment(true));
    UDaxMenuPartyUnitInfoBigCtrl* B = Big();
    ASSERT_NO_FATAL_FAILURE(EnterItemChoice());
    ASSERT_NO_FATAL_FAILURE(PointAt(Katana));
    ASSERT_NO_FATAL_FAILURE(PointAt(Lance));
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBig(DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_PANEL_TITLE, "the slots"));
    ASSERT_NO_FATAL_FAILURE(MoveToSlot(DAXPARTYBIG_SLOT_ACC2));
    ASSERT_NO_FATAL_FAILURE(EnterItemChoice());
    for (int32 I = 0; I < 8 && !(B->m_Flags & DAXPARTYBIG_ON_TAKE_OFF); ++I)
        Step(Up, 5);
    Frames(5);
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForBig(DAXPARTYBIG_STATE_EQUIP, DAXPARTYBIG_PANEL_TITLE, "the slots again"));
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForTheTopAgain("cancel on the slots"));

    // The skills: every tab and row browsed, nothing marked.
    ASSERT_NO_FATAL_FAILURE(ChooseOnTheTop(DAXPARTYTOP_SKILL));
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_SKILL, DAXPARTYBIG_PANEL_SKILL_LIST, "the skill list"));
    B = Big();
    for (int32 Tab = 0; Tab < DAXPARTYBIG_SKILL_TABS; ++Tab)
    {
        Step(Down, 4);
        Step(Down, 4);
        Step(Right, 4);
    }
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(WaitForTheTopAgain("cancel on the skills"));

    // Seria's styles browsed and cancelled; the next unit's goods browsed.
    ASSERT_NO_FATAL_FAILURE(OpenTheMembers());
    ASSERT_NO_FATAL_FAILURE(OpenDetailsOf(Seria));
    ASSERT_NO_FATAL_FAILURE(MoveToCommand(DAXPARTYBIG_CMD_STYLE));
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_STYLE, DAXPARTYBIG_PANEL_STYLE_CHANGE, "the style list"));
    Step(Down, 5);
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_MAIN, DAXPARTYBIG_PANEL_MENU_COMMAND, "the command menu"));
    Step(NextUnit, 6);
    ASSERT_NO_FATAL_FAILURE(MoveToCommand(DAXPARTYBIG_CMD_GOODS));
    Step(Decide, 4);
    ASSERT_NO_FATAL_FAILURE(WaitForBig(DAXPARTYBIG_STATE_GOODS, DAXPARTYBIG_PANEL_GOODS, "the goods"));
    Step(Down, 5);
    Step(Cancel, 6);
    ASSERT_NO_FATAL_FAILURE(
        WaitForBig(DAXPARTYBIG_STATE_MAIN, DAXPARTYBIG_PANEL_MENU_COMMAND, "the command menu"));
    Step(Cancel, 6);
    ASSERT_TRUE(RunUntil([&] { return !Party->IsUnitInfoBigShown(); }, 90)) << "cancel hides the details";
    Frames(20);
    ASSERT_NO_FATAL_FAILURE(BackFromTheMembers());
    Frames(10);

    const FPartyWalkRecords After = FPartyWalkRecords::Read(*Field);
    const size_t Units = size_t(QuorPlanSheet::t_unit_param);
    ASSERT_LT(Units, After.Sheets.size());
    // The records leave the forecast's scratch out.
    const int32 Differs = After.FirstSheetDifferingFrom(Before);
    // Where the unit rows differ, for the message.
    const std::vector<uint8>& UnitsBefore = Before.Sheets[Units];
    const std::vector<uint8>& UnitsAfter = After.Sheets[Units];
    const size_t Size = size_t(std::max(GQuorPlanData->Sheets[Units].RowSize, 1));
    std::string UnitBytes;
    for (size_t I = 0; I < std::min(UnitsBefore.size(), UnitsAfter.size()); ++I)
        if (UnitsBefore[I] != UnitsAfter[I])
            UnitBytes += " unit " + std::to_string(I / Size) + " byte " + std::to_string(I % Size) + ";";
    EXPECT_EQ(UnitBytes, "") << "the unit rows beyond the forecast's scratch";
    EXPECT_EQ(Differs, -1) << "the sheets are byte-equal (sheet "
                           << (Differs >= 0 ? FString(GQuorPlanSheetNames[Differs]).ToUtf8()
                                            : std::string("none"))
                           << " differs)";
    EXPECT_TRUE(After.FieldWork == Before.FieldWork) << "the field's works";
}
} // namespace

// The party menu's shared test fixture: the info screens' kit (menu manager,
// window manager, world, sheet set, the 300 system sounds), the party
// classes named so that the managers can make them by name, the game's
// player controller as the world's first, a field manager with work values,
// and a party in the sheets: six units in three unions and free, each with
// its character and special item. Helpers tick frames and find the party
// screens by the manager's ids.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSkillHelpCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEquipSlotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyEtcPanelSubMenuSort.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMascotCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyMemberCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyTopCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnionBoardCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoBigCtrl.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallCtrl.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <array>

namespace PartyKit
{
inline constexpr uint8 UP = 28, DOWN = 29, DECIDE = 32, CANCEL = 33;
inline constexpr int32 UNIT_COUNT = 6;
inline constexpr int32 UNION_COUNT = 8;
// t_unit_param: present flags, battle character, union, special item.
inline constexpr int32 UNIT_PRESENT_AT = 1;
inline constexpr int32 UNIT_PC_AT = 6;
inline constexpr int32 UNIT_UNION_AT = 8;
inline constexpr int32 UNIT_SPECIAL_AT = 176;
// t_union_param: enabled, type, the five member slots.
inline constexpr int32 UNION_TYPE_AT = 1;
inline constexpr int32 UNION_SLOTS_AT = 14;
inline constexpr uint8 FREE = 255;

// One unit of the kit's party.
struct FUnit
{
    uint8 Union;       // FREE: a free unit
    int32 SpecialItem; // -1: no special item
};
// Units 0-1 lead and follow union 0 (ordinary), 2 leads union 1
// (ordinary), 3 leads union 2 (special), 4 and 5 are free; unit 5 has a
// special item.
inline constexpr std::array<FUnit, UNIT_COUNT> Units = {{
    {0, -1},
    {0, -1},
    {1, -1},
    {2, -1},
    {FREE, -1},
    {FREE, 0x7F0003},
}};
} // namespace PartyKit

class FDaxPartyTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        // The optimised build keeps a registration only when referenced.
        for (UClass* C :
             {UDaxMenuParty::StaticClass(), UDaxMenuPartyTopCtrl::StaticClass(),
              UDaxMenuPartyUnionBoardCtrl::StaticClass(), UDaxMenuPartyMemberCtrl::StaticClass(),
              UDaxMenuPartyGoodsCtrl::StaticClass(), UDaxMenuPartyQuestCtrl::StaticClass(),
              UDaxMenuPartyMascotCtrl::StaticClass(), UDaxMenuPartyUnitInfoBigCtrl::StaticClass(),
              UDaxMenuPartyUnitInfoSmallCtrl::StaticClass(), UDaxMenuPartyEquipSlotCtrl::StaticClass(),
              UDaxMenuPartyEtcPanelSubMenuSort::StaticClass(), UDaxMenuGuild::StaticClass(),
              UDaxMenuGuildTopPanelMenu::StaticClass(), UDaxMenuInfoSkillHelpCtrl::StaticClass(),
              UPellHelpMenu::StaticClass(), AQuorPlayerController::StaticClass()})
            ASSERT_NE(C, nullptr);
        FMenuScreenTest::SetUp();
        UObject::StaticInitClasses();
        AddSystemSounds(300);
        ASSERT_FALSE(HasFatalFailure());
        PartySheets();

        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        SavedField = GQuorField;
        GQuorField = Field;
        // The game's controller is the world's first.
        World->DestroyActor(Controller);
        Controller = nullptr;
        Player = World->SpawnActor<AQuorPlayerController>();

        UDaxMenuPartyUnitInfoBigCtrl::CurrentPosition = 0;
        UDaxMenuPartyTopCtrl::LastChosenItem = 0;
        Party = DaxMenuParty_Get();
        ASSERT_NE(Party, nullptr);
    }
    void TearDown() override
    {
        if (Party)
            Party->CloseAll();
        GQuorField = SavedField;
        if (Field)
            Field->RemoveFromRoot();
        FMenuScreenTest::TearDown();
    }

    // The kit's party in t_unit_param and t_union_param.
    void PartySheets()
    {
        using namespace PartyKit;
        Sheets.SetRows(QuorPlanSheet::t_unit_param, int32(sizeof(FUnitParamRow)), UNIT_COUNT);
        Sheets.SetRows(QuorPlanSheet::t_union_param, int32(sizeof(FUnionParamRow)), UNION_COUNT);
        for (int32 Union = 0; Union < UNION_COUNT; ++Union)
            for (int32 Slot = 0; Slot < 5; ++Slot)
                Sheets.Poke<int16>(QuorPlanSheet::t_union_param, Union, UNION_SLOTS_AT + 2 * Slot, -1);
        std::array<int32, UNION_COUNT> Filled{};
        for (int32 U = 0; U < UNIT_COUNT; ++U)
        {
            const FUnit& Unit = Units[size_t(U)];
            Sheets.Poke<uint8>(QuorPlanSheet::t_unit_param, U, 0, 1);
            Sheets.Poke<uint8>(QuorPlanSheet::t_unit_param, U, UNIT_PRESENT_AT, 1);
            Sheets.Poke<int16>(QuorPlanSheet::t_unit_param, U, UNIT_PC_AT, int16(U));
            Sheets.Poke<uint8>(QuorPlanSheet::t_unit_param, U, UNIT_UNION_AT, Unit.Union);
            Sheets.Poke<int32>(QuorPlanSheet::t_unit_param, U, UNIT_SPECIAL_AT, Unit.SpecialItem);
            if (Unit.Union == FREE)
                continue;
            const int32 Slot = Filled[Unit.Union]++;
            Sheets.Poke<int16>(QuorPlanSheet::t_union_param, Unit.Union, UNION_SLOTS_AT + 2 * Slot, int16(U));
        }
        for (int32 Union = 0; Union < 3; ++Union)
        {
            Sheets.Poke<uint8>(QuorPlanSheet::t_union_param, Union, 0, 1);
            Sheets.Poke<uint8>(QuorPlanSheet::t_union_param, Union, UNION_TYPE_AT, Union == 2 ? 1 : 0);
        }
    }
    // A field work value (kind 6 holds the top's commands at 189-197).
    void SetWork(int32 Kind, int32 Index, int32 Value) { Field->SetIntWork(Kind, Index, Value); }

    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
            Frame();
    }
    // The window of a manager id, as T; null when none or gone.
    template <class T> T* Screen(int32 Id) const { return Id > 0 ? Windows->FindWindow<T>(Id) : nullptr; }
    // Whether a garbage collection was asked for since the last call.
    bool TakeCollection()
    {
        const bool bAsked = World->IsGarbageCollectionRequested();
        World->Tick(0.0f);
        return bAsked;
    }
    bool IsFieldInMenuMode() const { return Field->MenuModeOn != 0; }
    void SetReturningToTitle(bool bOn)
    {
        Player->StateB = bOn ? (Player->StateB | QPCB_BACK_TO_TITLE) : (Player->StateB & ~QPCB_BACK_TO_TITLE);
    }

    // One panel drawn alone on a fresh canvas: its tiles.
    std::vector<FDrawnGlyph> DrawAlone(UPellWindow* Window)
    {
        Glyphs();
        Window->Draw(Canvas.get());
        return Glyphs();
    }
    // The fake font's characters of a drawing, in order.
    static std::u16string Text(const std::vector<FDrawnGlyph>& Tiles)
    {
        std::u16string Out;
        for (const FDrawnGlyph& Tile : Tiles)
            if (Tile.Char >= u'0' && Tile.Char <= u'z')
                Out += Tile.Char;
        return Out;
    }

    UDaxMenuParty* Party = nullptr;
    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    AQuorPlayerController* Player = nullptr;
};

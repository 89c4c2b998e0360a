// The employment screen over the real guild logic: a party sheet set with a
// guild counter offering three units (100, 200 and 300 a head), the menu and
// window managers, and keys pressed through the message links.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelKeySignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelMoney.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildEmployPanelUnitList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildListPaging.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelMenu.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildTopPanelUnionUnitNum.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyCallerTestSupport.h"

#include <set>
#include <string>

// Runs the employment screen on real guild code, with sheets, input and world supplied by the
// fixture. SetUp fills the sheets, creates the managers and points the input links at three key
// sets. A test changes the sheets through the small setters, calls Enter, and then drives the
// screen with Press, Repeat and Answer, which edit the key sets or the dialog and tick the
// windows. Because the links and GWorld are global, TearDown has to put the saved ones back.
// Helpers that assert end only themselves, so a test checks HasFatalFailure after calling them.
class FDaxGuildEmployScreenTest : public FPartyTest
{
protected:
    using FGuildRow = FQuorPlanDataoutlet_guild_unitSt;
    using FCounterRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
    using FOfferRow = FQuorPlanDatat_guild_employ_listSt;

    // The length of one frame in seconds, handed to the window manager at every tick.
    static constexpr float Dt = 1.0f / 30.0f;

    void SetUp() override
    {
        appRegisterEngineClasses();
        // The loop body is empty on purpose: building the list calls StaticClass on each class,
        // which makes the class objects exist before anything looks for them.
        for (UClass* Class : {UPellUIScene::StaticClass(), UPellUIImage::StaticClass(), UPellUIAnimPanel::StaticClass(),
                              UPellUIText::StaticClass(), UPellUITextBox::StaticClass(),
                              UPellUIBitmapFont::StaticClass(), UPellUIVFX::StaticClass(), UPellUIList::StaticClass(),
                              UPellMenuData::StaticClass(), UVFXParticleSystem::StaticClass(),
                              UVFXParticleSystemComponent::StaticClass()})
            (void)Class;
        for (UClass* Class :
             {UDaxMenuGuild::StaticClass(), UDaxMenuGuildEmployCtrl::StaticClass(),
              UDaxMenuGuildEmployPanelTitle::StaticClass(), UDaxMenuGuildEmployPanelKeySignal::StaticClass(),
              UDaxMenuGuildEmployPanelMoney::StaticClass(), UDaxMenuGuildEmployPanelUnionUnitNum::StaticClass(),
              UDaxMenuGuildEmployPanelUnitList::StaticClass(), UDaxMenuGuildTopPanelMenu::StaticClass(),
              UDaxMenuGuildTopPanelUnionUnitNum::StaticClass(), UPellConfirmDialogWindow::StaticClass(),
              UPellSystemMessageWindow::StaticClass()})
            (void)Class;
        DaxPartyCallers_NameClasses();
        FPartyTest::SetUp();
        // Rows come before any Row, Param or Poke that touches them, since those write into rows
        // that already exist.
        Sheets->Rows<FGuildRow>(PLANDTID_outlet_guild_unit, 3);
        Sheets->Rows<FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, 1);
        // Row 0 gets the label that Enter passes to SetGuild; the guild is looked up by this name.
        Sheets->Set->Sheets[size_t(PLANDTID_outlet_shop_ctrl_guild_su)].Labels[0] = FName(TEXT("guild_test"));
        Sheets->Rows<FOfferRow>(PLANDTID_t_guild_employ_list, 4);
        Sheets->Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, 8);
        Sheets->Rows<FQuorPlanDatat_guild_adventure_progressSt>(PLANDTID_t_guild_adventure_progress, 1);
        Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 2);
        Sheets->Rows<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, 2);
        for (int32 R = 0; R < 2; ++R)
            Sheets->Row<FQuorPlanDatat_party_itemSt>(PLANDTID_t_party_item, R).km_globalkey = -1;
        for (int32 C = 0; C < 8; ++C)
        {
            // Unit and battle character share a number here, so a test can break or redirect the
            // link for one unit without touching the others.
            Sheets->Param(C).km_btl_pc_id = u_short(C);
            Sheets->Param(C).km_menu_sort_id = -1;
        }
        // Guild rows 0, 1 and 2 offer units 0, 1 and 2 at 100, 200 and 300.
        for (int32 R = 0; R < 3; ++R)
            Offer(R, R, 100 * (R + 1));
        Counter().km_group[0] = 1;
        Counter().km_guild_type_0 = 1;
        Counter().km_guild_type_2 = 1; // a full guild (byte 2)
        Work().km_party_unit_max = 4;
        Work().km_trooper_count = 6;
        // 250 pays for the first or the second offer but not the third, so both kinds of entry are
        // in the list.
        SetMoney(250);
        // Called once the offers, the counter and the money are in place, so that it starts from
        // finished sheets.
        GuildEmploy_InitList();

        Menus = UPellMenuManager::CreateInstance();
        Windows = UPellWindowManager::CreateInstance();
        World = ConstructObject<UWorld>();
        // Rooted because neither the member nor GWorld is relied on to keep the world alive
        // through a collection.
        World->AddToRoot();
        SavedWorld = GWorld;
        GWorld = World;
        // Copies are taken before the first link is replaced; TearDown writes them back whole.
        SavedMessageLinks = PellMessage_GetLinks();
        SavedCommonLinks = PellCommonWindow_GetLinks();
        Input = ConstructObject<UPellMenuData>(GetTransientPackage()); // any object stands for the input
        Input->AddToRoot();
        PellMessage_GetLinks().FindInput = [this] { return Input; };
        // The three links are nested: a fresh press counts as triggered, repeating and held, a
        // repeat as repeating and held, and a held key as held alone.
        PellMessage_GetLinks().IsVKeyTrg = [this](UObject*, uint8 K) { return Pressed.count(K) != 0; };
        PellCommonWindow_GetLinks().IsVKeyRpt = [this](UObject*, uint8 K)
        { return Pressed.count(K) != 0 || Repeating.count(K) != 0; };
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject*, uint8 K)
        { return Pressed.count(K) != 0 || Repeating.count(K) != 0 || Held.count(K) != 0; };
    }
    void TearDown() override
    {
        // The links go back first, because the lambdas capture this fixture and must not be called
        // once it is gone.
        PellMessage_GetLinks() = SavedMessageLinks;
        PellCommonWindow_GetLinks() = SavedCommonLinks;
        Input->RemoveFromRoot();
        // The windows go before the menu manager, the reverse of the order in which they were
        // created.
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        // GWorld is restored before the world loses its root, so that the global does not point at
        // an object that the collection below may free.
        GWorld = SavedWorld;
        World->RemoveFromRoot();
        UObject::CollectGarbage();
        FPartyTest::TearDown();
    }

    // Guild row R offers character Unit at Price by switch (0, 0), without checks.
    void Offer(int32 R, int32 Unit, int32 Price)
    {
        FGuildRow& G = Sheets->Row<FGuildRow>(PLANDTID_outlet_guild_unit, R);
        // Clears what an earlier Offer left in the row. The condition fields are then set one by
        // one, since the zeros of an empty row are not what makes an offer unconditional.
        G = FGuildRow{};
        G.km_pc_id = s_short(Unit);
        G.km_price = Price;
        G.km_scenario_flag = G.km_unique_flag = -1;
        G.km_adventure_label = -1;
        G.km_daiji_row = 0xFFFF;
        G.km_list_switch[0] = 1;
    }
    // Guild row R is not offered.
    void Withdraw(int32 R) { Sheets->Row<FGuildRow>(PLANDTID_outlet_guild_unit, R).km_list_switch[0] = 0; }
    FCounterRow& Counter() { return Sheets->Row<FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, 0); }
    // Changes the sheet and nothing else. Lists built before keep their view of what can be paid
    // until BuildLists runs again.
    void SetMoney(int32 Money) { Sheets->Poke<int32>(PLANDTID_t_party_common, 0, 0, Money); }
    int32 Money() { return Sheets->Peek<int32>(PLANDTID_t_party_common, 0, 0); }
    // Character C in the party as a leader.
    void Lead(int32 C)
    {
        // Sets both flags, since a leader is also a member of the party.
        Sheets->Param(C).km_is_party_member = 1;
        Sheets->Param(C).km_is_party_leader = 1;
    }

    UDaxMenuGuild* Guild() { return Menus->GetMenuGuild(); }
    // Null until the employment screen has been opened, which is why the helpers below check it.
    UDaxMenuGuildEmployCtrl* Ctrl() { return DaxGuildEmploy_FindCtrl(); }
    // The guild entered in full mode, then its employment screen, ticked
    // until the title panel is open.
    void Enter()
    {
        // The order matters: the guild is chosen, then opened, and the employment screen opens on
        // top of it.
        Guild()->SetGuild(TEXT("guild_test"));
        Guild()->SetOpen(1, 1);
        Guild()->SetEmployOpen(1);
        ASSERT_NE(Ctrl(), nullptr);
        // The title panel needs some frames to open. 120 frames of a 30th of a second put a limit
        // of four seconds on the wait, so a screen that does not open fails the test and does not
        // hang it.
        for (int32 I = 0; I < 120 && !IsTitleOpen(); ++I)
            Tick();
        ASSERT_TRUE(IsTitleOpen());
    }
    bool IsTitleOpen()
    {
        // Null-tolerant, as the control or its title window may not exist yet while Enter is
        // waiting.
        UPellWindow* Title = Ctrl() ? Ctrl()->FindPanelWindow(DAXGUILDEMPLOY_PANEL_TITLE) : nullptr;
        return Title && Title->GetState() == PELLWINDOW_OPEN;
    }
    void Tick(int32 Frames = 1)
    {
        for (int32 I = 0; I < Frames; ++I)
            Windows->Tick(Dt);
    }
    // Key K goes down for one frame, then up.
    void Press(uint8 K)
    {
        // The key is seen for exactly one tick. The second tick runs with no key down, so that the
        // screen also gets a frame in which the key is up.
        Pressed.insert(K);
        Tick();
        Pressed.clear();
        Tick();
    }
    // Key K held and repeating for one frame (no fresh press).
    void Repeat(uint8 K, std::set<uint8> HeldKeys = {})
    {
        // Pressed is left alone, so the trigger link stays false and the list sees a held key,
        // which stops at the ends.
        Repeating.insert(K);
        Held = HeldKeys;
        Tick();
        Repeating.clear();
        Held.clear();
        Tick();
    }
    UPellConfirmDialogWindow* Dialog()
    {
        UDaxMenuGuildEmployCtrl* C = Ctrl();
        // An id of 0 or less means that no question is open. The window is looked up anew at each
        // call, so no old pointer is kept across ticks.
        return C && C->ConfirmDialog > 0 ? Windows->FindWindow<UPellConfirmDialogWindow>(C->ConfirmDialog) : nullptr;
    }
    // The answer to the open question, then a frame.
    void Answer(int32 Result)
    {
        ASSERT_NE(Dialog(), nullptr);
        // Writes the result straight into the dialog without pressing keys. On the employment
        // question 0 accepts and 1 declines.
        Dialog()->Result = Result;
        Tick(2);
    }
    // The system message of Id closed as the player does, ticked until gone.
    void Dismiss(int32 Id)
    {
        UPellWindow* Message = Id > 0 ? Windows->FindWindow(Id) : nullptr;
        ASSERT_NE(Message, nullptr);
        // Closing takes some frames, so the loop below ticks until the window has left its slot,
        // for 120 frames at most.
        Message->Close();
        // Ids are slots: a window made after the removal may take the same one.
        for (int32 I = 0; I < 120 && Windows->FindWindow(Id) == Message; ++I)
            Tick();
        // Compares pointers and does not read through Message, which may no longer be a live
        // object.
        ASSERT_NE(Windows->FindWindow(Id), Message);
        Tick(2);
    }
    // The unit numbers in list order, so that a test can compare contents and order in one step.
    std::vector<int32> ListedUnits()
    {
        std::vector<int32> Out;
        for (const FDaxGuildEmployEntry& E : Guild()->m_EmployList)
            Out.push_back(E.Unit);
        return Out;
    }

    // Both managers are single instances, made in SetUp and destroyed in TearDown; these pointers
    // are valid in between.
    UPellMenuManager* Menus = nullptr;
    UPellWindowManager* Windows = nullptr;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    UObject* Input = nullptr;
    // The key state that the links read. Press and Repeat fill these sets for one tick and empty
    // them again.
    std::set<uint8> Pressed, Repeating, Held;
    // The global links as they were before the test, kept by value so that later changes to the
    // globals do not reach them.
    FPellMessageLinks SavedMessageLinks;
    FPellCommonWindowLinks SavedCommonLinks;
};

// The tests of the guild adventure screen: over the menu screens' kit, the
// adventure scene of the content tree, the system sounds to 300, held keys
// (the page modifier), the guidance texts, the adventure sheets the guild
// logic reports into, and the guild manager's lists set by the test.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvCtrl.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvList.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelAdvTab.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelClearTitle.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelHelp.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelSubMenuMask.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuildAdvPanelTitle.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keys of the adventure list.
inline constexpr uint8 KeyUp = 28;
inline constexpr uint8 KeyDown = 29;
inline constexpr uint8 KeyTabLeft = 30;
inline constexpr uint8 KeyTabRight = 31;
inline constexpr uint8 KeyDecide = 32;
inline constexpr uint8 KeyCancel = 33;
inline constexpr uint8 KeyPageModifier = 34;
inline constexpr uint8 KeyPageUp = 35;
inline constexpr uint8 KeyPageDown = 36;

// One adventure of a test list: its state, its new bit and its second value (icons).
struct FAdvSpec
{
    int32 State = DAXGUILD_ADV_STATE_ENTERED;
    bool bNew = false;
    int32 SecondValue = 0;
};

class FGuildAdvTest : public FMenuScreenTest
{
protected:
    using FListRow = FQuorPlanDatat_guild_adventure_listSt;
    using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
    using FProgressRow = FQuorPlanDatat_guild_adventure_progressSt;
    using FRewardRow = FQuorPlanDataoutlet_guild_adventure_rewardSt;
    using FRewardWorkRow = FQuorPlanDatat_field_reward_list_workSt;

    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        UVFXParticleSystemComponent::StaticClass();
        for (UClass* Class :
             {UDaxMenuGuildAdvCtrl::StaticClass(), UDaxMenuGuildAdvPanelAdvList::StaticClass(),
              UDaxMenuGuildAdvPanelAdvTab::StaticClass(), UDaxMenuGuildAdvPanelClearTitle::StaticClass(),
              UDaxMenuGuildAdvPanelHelp::StaticClass(), UDaxMenuGuildAdvPanelSubMenuMask::StaticClass(),
              UDaxMenuGuildAdvPanelTitle::StaticClass(), UPellRewardWindow::StaticClass()})
            ASSERT_NE(Class, nullptr);
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
        ASSERT_FALSE(HasFatalFailure());
        AddSystemSounds(300);
        ASSERT_FALSE(HasFatalFailure());
        PellCommonWindow_GetLinks().IsVKeyPrs = [this](UObject* In, uint8 VKey)
        { return In == Input && (Repeated.count(VKey) > 0 || Held.count(VKey) > 0); };
        SheetRows(QuorPlanSheet::msg_active_help,
                  {{TEXT("guild_adventure_list"), FCodes().Text(u"list").End()},
                   {TEXT("guild_adventure_list_no"), FCodes().Text(u"list no").End()},
                   {TEXT("guild_adventure_clear"), FCodes().Text(u"clear").End()}});
        Builtins.Fixed(EBuiltin::_Prog_Achievement_CountAdd, 0);
        SavedInfo = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y) {
            Hands.push_back({X, Y});
        };
    }
    void TearDown() override
    {
        DaxMenuInfo_GetLinks() = SavedInfo;
        FMenuScreenTest::TearDown();
    }

    UDaxMenuGuild* Guild() { return Menu->GetMenuGuild(); }

    // The guild's lists: every adventure in list 0 in the given order, the
    // entered and achieved ones in list 1, the cleared ones in list 2; list
    // row r for adventure r, with its title "adv r". The adventure sheets
    // hold one row per adventure, each with reward 0 (100 G).
    void SetAdventures(const std::vector<FAdvSpec>& Specs)
    {
        const int32 N = int32(Specs.size());
        Sheets.SetRows(PLANDTID_t_guild_adventure_list, int32(sizeof(FListRow)), N);
        Sheets.SetRows(PLANDTID_outlet_guild_adventure, int32(sizeof(FAdventureRow)), N);
        Sheets.SetRows(PLANDTID_t_guild_adventure_progress, int32(sizeof(FProgressRow)), N);
        Sheets.SetRows(PLANDTID_outlet_guild_adventure_reward, int32(sizeof(FRewardRow)), 1);
        Sheets.SetRows(PLANDTID_t_field_reward_list_work, int32(sizeof(FRewardWorkRow)), 1);
        FRewardRow& Reward = Row<FRewardRow>(PLANDTID_outlet_guild_adventure_reward, 0);
        Reward.km_item_1 = Reward.km_item_2 = Reward.km_item_3 = Reward.km_item_4 = -1;
        Reward.km_money = 100;
        UDaxMenuGuild* G = Guild();
        G->m_AdvLists.assign(DAXGUILD_ADV_LISTS, {});
        for (int32 I = 0; I < N; ++I)
        {
            const FAdvSpec& S = Specs[size_t(I)];
            FListRow& L = List(I);
            L.km_adventure = s_short(I);
            L.km_progress = u_char(S.State);
            L.km_new_flag = u_char(S.bNew ? 1 : 0);
            FAdventureRow& A = Row<FAdventureRow>(PLANDTID_outlet_guild_adventure, I);
            A.km_reward_row = 0;
            Row<FProgressRow>(PLANDTID_t_guild_adventure_progress, I).km_ad_label = s_short(I);
            FDaxGuildAdventureEntry E;
            E.ListRow = I;
            E.Title = FCodes().Text(std::u16string(*FString::Printf(TEXT("adv %d"), I))).End();
            E.Text = FCodes().Text(std::u16string(*FString::Printf(TEXT("text %d"), I))).End();
            E.Number = I + 1;
            E.SecondValue = S.SecondValue;
            E.State = S.State;
            E.Flags = S.bNew ? DAXGUILD_ADV_NEW : 0;
            G->m_AdvLists[0].push_back(E);
            G->m_AdvLists[S.State == DAXGUILD_ADV_STATE_CLEARED ? 2 : 1].push_back(E);
            if (S.State == DAXGUILD_ADV_STATE_ACHIEVED)
                G->m_AchievedFlags = 1;
        }
        ++G->m_ListGeneration;
    }

    // The screen opened through the guild manager, its list panel open.
    UDaxMenuGuildAdvCtrl* Open()
    {
        Guild()->SetAdvOpen(1);
        UDaxMenuGuildAdvCtrl* Ctrl = DaxMenuGuildAdv_FindCtrl();
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl)
            return nullptr;
        for (int32 I = 0; I < 120 && (!ListPanel(Ctrl) || ListPanel(Ctrl)->GetState() != PELLWINDOW_OPEN);
             ++I)
            Frame();
        EXPECT_EQ(ListPanel(Ctrl)->GetState(), PELLWINDOW_OPEN);
        Played();
        return Ctrl;
    }
    template <class T> T* Panel(UDaxMenuGuildAdvCtrl* Ctrl, int32 Slot)
    {
        return Cast<T>(Windows->FindWindow(Ctrl->PanelHandles[size_t(Slot)]));
    }
    UDaxMenuGuildAdvPanelAdvList* ListPanel(UDaxMenuGuildAdvCtrl* Ctrl)
    {
        return Panel<UDaxMenuGuildAdvPanelAdvList>(Ctrl, DAXGUILDADV_PANEL_LIST);
    }
    UDaxMenuGuildAdvPanelHelp* HelpPanel(UDaxMenuGuildAdvCtrl* Ctrl)
    {
        return Panel<UDaxMenuGuildAdvPanelHelp>(Ctrl, DAXGUILDADV_PANEL_HELP);
    }
    // A frame with keys held down but not pressed or repeating this frame.
    void HoldDown(std::set<uint8> Keys, std::set<uint8> Repeats = {})
    {
        Held = std::move(Keys);
        Frame({}, 1.0f / 30.0f, std::move(Repeats));
        Held.clear();
    }
    // The guidance line of the info panel.
    std::string Guidance() { return Info()->InfoMessages[1].Text.ToUtf8(); }
    // A template whose one emitter runs for Seconds, once: its component
    // completes only when ticked past that.
    UParticleSystem* TimedTemplate(float Seconds)
    {
        auto* System = ConstructObject<UParticleSystem>(GetTransientPackage());
        auto* Emitter = ConstructObject<UParticleSpriteEmitter>(System);
        auto* Level = ConstructObject<UParticleLODLevel>(Emitter);
        auto* Required = ConstructObject<UParticleModuleRequired>(Emitter);
        auto* Rate = ConstructObject<UDistributionFloatConstant>(Required);
        Rate->Constant = 0.0f; // no particles: done once its time is up
        Required->SpawnRate.Distribution = Rate;
        Required->SpawnRate.Initialize();
        Required->EmitterDuration = Seconds;
        Required->EmitterLoops = 1;
        Level->RequiredModule = Required;
        Level->UpdateModuleLists();
        Emitter->LODLevels.push_back(Level);
        System->Emitters.push_back(Emitter);
        System->PostLoad();
        return System;
    }
    // The report effects of the scene given templates (null: none at all).
    void SetReportEffects(UParticleSystem* Decide, UParticleSystem* Clear)
    {
        UUIScene* Scene = Menu->GetUIScene(DAXGUILDADV_SCENE);
        ASSERT_NE(Scene, nullptr);
        Cast<UPellUIVFX>(Scene->FindChildById(47))->m_Template = Decide;
        Cast<UPellUIVFX>(Scene->FindChildById(5))->m_Template = Clear;
    }

    template <class T> T& Row(int32 Sheet, int32 R)
    {
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(R));
    }
    FListRow& List(int32 R) { return Row<FListRow>(PLANDTID_t_guild_adventure_list, R); }
    FProgressRow& Progress(int32 R) { return Row<FProgressRow>(PLANDTID_t_guild_adventure_progress, R); }

    std::set<uint8> Held;
    // Where the shared menu cursor was shown.
    std::vector<FVector2D> Hands;
    FDaxMenuInfoLinks SavedInfo;
    FRecordingBuiltins Builtins;
};

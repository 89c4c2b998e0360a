// The walk over the field test map TST_0060 as the game runs it, headless:
// the menu game on the main map (the game tree's packages, UI scenes, fonts
// and plan data), the content's field tables read from their text form, the
// map's level streamed in with its actors and sequence, the player's pawn
// at the map's start, and keys replayed through the pad replay. The take
// past the actors to the gate and back can be walked with or without the
// HUD, and the records it may change are read as bytes.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevEvents.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuField.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelActSignal.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionChain.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelCollectionCount.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldParam.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelLocationMap.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMessage.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelPlayerStatus.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelTargetCursor.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/SoundCue.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Content/ShopWalkSupport.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

inline constexpr const TCHAR* FieldWalkMap = TEXT("TST_0060");
inline constexpr const TCHAR* FieldWalkTables = TEXT("WALK_FIELD_DATA");
// The map item of TST_0060: row 3 of item_daiji.
inline constexpr int32 FieldWalkMapItem = int32(DAXFIELD_MAP_ITEM_GROUP << 16) | 3;

// The sheets of the party the walk may change.
inline const std::vector<int32> FieldWalkPartySheets = {
    QuorPlanSheet::t_party_common, QuorPlanSheet::t_party_item, QuorPlanSheet::t_party_equipment_weapon,
    QuorPlanSheet::t_party_equipment_accessory, QuorPlanSheet::t_system_work};

// The records a walk may change: the party's sheets and the field's work
// (its int, flag and actor works), byte for byte.
struct FFieldWalkRecords
{
    std::map<int32, std::vector<uint8>> Sheets;
    std::vector<uint8> FieldWork;

    static FFieldWalkRecords Read(const UQuorField& Field)
    {
        const FQuorFieldState& State = Field.GetState();
        const auto* Begin = reinterpret_cast<const uint8*>(&State.IntWork);
        const auto* End = reinterpret_cast<const uint8*>(&State.Enemies);
        return {ShopWalk::SheetBytes(FieldWalkPartySheets), std::vector<uint8>(Begin, End)};
    }
    bool operator==(const FFieldWalkRecords&) const = default;
};

// What the dash gauge showed in one frame.
struct FFieldWalkGaugeFrame
{
    float Shown = 1.0f;      // the value the panel drew
    bool bSprinting = false; // the player's dash flag
    bool bEffectUp = false;  // the sprint effect shown
    float AnimSwitch = 0.0f; // "anim_switch" of the bar's own material
};

// The places of the walk's take where a test may look.
enum class EFieldWalkPoint
{
    AtTheGuide,       // the guide made the action target
    PastTheGuide,     // and no target any more
    SignRead,         // the signpost's sequence ran
    AtTheGatherPoint, // the gather point is the action target
    Gathered,         // a gathering's chain popped up (the count given)
    AtTheGate,        // the sprint ended inside the gate
    BackFromTheGate,  // out of the gate again
};

// The text of a content file.
inline std::string FieldWalkContentText(const char* RelativePath)
{
    std::ifstream In(std::filesystem::path(VDK_SOURCE_DIR) / "Content" / RelativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

class FFieldWalkTest : public FMenuWalkTest
{
protected:
    FFieldWalkTest() : FMenuWalkTest(76) {}

    void SetUp() override
    {
        for (UClass* C :
             {AQuorPawnFieldActor::StaticClass(), AQuorPawnFieldEnemy::StaticClass(),
              AQuorDirectionalVolume::StaticClass(), UZevSeqEvent_ActionTrigger::StaticClass(),
              USeqAct_QuorFieldMessage::StaticClass(), UDaxMenuField::StaticClass(),
              UDaxMenuFieldPanelMessage::StaticClass(), UDaxMenuFieldPanelActSignal::StaticClass(),
              UDaxMenuFieldPanelCollectionChain::StaticClass(),
              UDaxMenuFieldPanelCollectionCount::StaticClass(), UDaxMenuFieldPanelFieldIcons::StaticClass(),
              UDaxMenuFieldPanelFieldParam::StaticClass(), UDaxMenuFieldPanelLocationMap::StaticClass(),
              UDaxMenuFieldPanelMapJumpGuide::StaticClass(), UDaxMenuFieldPanelPlayerStatus::StaticClass(),
              UDaxMenuFieldPanelTargetCursor::StaticClass(), UPellSystemMessageWindow::StaticClass()})
            (void)C;
        SavedGIsGame = GIsGame;
        GIsGame = true;
        EnterWalkTree();
        ASSERT_NO_FATAL_FAILURE(StartWalkGame());
        if (!GQuorField)
            CreateQuorField();
        Field = GQuorField;
        ASSERT_NE(Field, nullptr);

        // The content's field tables, as the field's start reads them.
        PutTableText(FieldWalkTables, FieldWalkContentText("Field/P_FIELD_DATA.tbl"));
        ASSERT_TRUE(Field->Tables.Maps.Load(FieldWalkTables, TEXT("DATA_MAP")));
        Field->Tables.Maps.SortByText(1);
        ASSERT_TRUE(Field->Tables.JumpLines.Load(FieldWalkTables, TEXT("DATA_JUMPLINE")));
        ASSERT_TRUE(Field->Tables.Locations.Load(FieldWalkTables, TEXT("DATA_LOCA")));
        ASSERT_TRUE(Field->Tables.Locations.SelectLocation(u"TST_0060"));
        Field->CurrentMapName = FieldWalkMap;

        // The map's level, its actors and its sequence.
        Tree.Write("QuorGame/Maps/TST_0060_MP0.umap", FieldWalkContentText("Maps/TST_0060_MP0.umap"));
        ASSERT_NO_FATAL_FAILURE(EnterLevel("TST_0060_MP0"));
        Level = World->FindStreamingLevel(FName(TEXT("TST_0060_MP0")));
        ASSERT_NE(Level, nullptr);
        World->GetWorldInfo()->bBegunPlay = true;

        // The player's pawn at the map's start, walking at the field's pace.
        Pawn = World->SpawnActor<AQuorPawnBase>();
        ASSERT_NE(Pawn, nullptr);
        Pawn->GroundSpeed = 300.0f;
        Pawn->Location = FVector(0.0f, 0.0f, 100.0f);
        Controller->Possess(Pawn);
        Player = Cast<AQuorPlayerController>(Controller);
        ASSERT_NE(Player, nullptr);

        FieldActor = World->SpawnActor<AQuorField>();
        ASSERT_NE(FieldActor, nullptr);

        // The field's start-up enables the HUD's system entries.
        EnableHud(true);
        Hud = Menus->GetMenuField();
        ASSERT_NE(Hud, nullptr);
    }
    void TearDown() override
    {
        EndWalk();
        GIsGame = SavedGIsGame;
    }

    // The level's actor of that name.
    template <class T> T* Placed(const TCHAR* Name) const
    {
        for (AActor* Actor : Level->Actors)
            if (Actor && Actor->GetName() == Name)
                return Cast<T>(Actor);
        return nullptr;
    }
    template <class T> T* Panel(int32 Handle) const { return Windows->FindWindow<T>(Handle); }

    // One frame of the field: the main loop's frame, with the menu sounds,
    // the gauge as drawn and its refill bursts noted.
    void FieldFrame()
    {
        RunFrame();
        NoteMenuSounds();
        NoteGauge();
    }
    // A take of Frames frames with Key held from the first to the last,
    // replayed through the pad replay.
    void Hold(const char* Key, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, 2)), TakeFrame());
        Take.front() = TakeFrame({{Key, EInputEvent::Pressed}});
        Take.back() = TakeFrame({{Key, EInputEvent::Released}});
        RunTake(Take);
    }
    // A take with Held kept down throughout and Second held from frame From
    // until frame To.
    void HoldWith(const char* Held, const char* Second, int32 From, int32 To, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, To + 2)), TakeFrame());
        Take.front() = TakeFrame({{Held, EInputEvent::Pressed}});
        Take[size_t(From)] = TakeFrame({{Second, EInputEvent::Pressed}});
        Take[size_t(To)] = TakeFrame({{Second, EInputEvent::Released}});
        Take.back() = TakeFrame({{Held, EInputEvent::Released}});
        RunTake(Take);
    }
    void RunTake(const std::vector<FKeyInfoFrame>& Take)
    {
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            FieldFrame();
        End_KeyInfoReplay();
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
            FieldFrame();
    }

    // The walk's take: up to the guide, the signpost read, the gather point
    // gathered twice, the sprint to the gate (the dash key held for a
    // second of it) and back out of the gate. At calls the test at each
    // place. The controller's first tick has run.
    void WalkToTheGateAndBack(const std::function<void(EFieldWalkPoint, int32)>& At = {})
    {
        auto Look = [&](EFieldWalkPoint Point, int32 Count = 0)
        {
            if (At)
                At(Point, Count);
        };
        const std::string Forward = KeyOf("W", DAXLMAP_KEY_UP), Back = KeyOf("S", DAXLMAP_KEY_DOWN);
        const std::string Dash = KeyOf("LeftShift", VKEY_DASH);
        ASSERT_FALSE(Forward.empty() || Back.empty() || Dash.empty());
        ASSERT_NO_FATAL_FAILURE(FlagPawnsInRange());

        // Up to the guide: the script's targeting is not run headless, so
        // the actor before the player is made its action target.
        Hold(Forward.c_str(), 50);
        Player->ActionTarget = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Guide"));
        Frames(10);
        Look(EFieldWalkPoint::AtTheGuide);
        Player->ActionTarget = nullptr;
        Frames(10);
        Look(EFieldWalkPoint::PastTheGuide);

        // The signpost: using it runs its sequence, whose field message takes
        // the lower line.
        PellMessageManager::Get().LoadMessageResource(TEXT("TST_0060_MP0_MSG"), TEXT(""));
        auto* Sign = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Sign"));
        ASSERT_NE(Sign, nullptr);
        SignUses = Kismet_ActivateUseEvent(Sign, Pawn);
        Frames(20);
        Look(EFieldWalkPoint::SignRead);

        // The gather point, gathered twice: the field actor's native pops the
        // chain up with each count.
        Player->ActionTarget = Placed<AQuorPawnFieldActor>(TEXT("TST_0060_Gather1"));
        Frames(5);
        Look(EFieldWalkPoint::AtTheGatherPoint);
        Player->ActionTarget = nullptr;
        for (int32 Count = 1; Count <= 2; ++Count)
        {
            FieldActor->OpenGatherChain(Count);
            Frames(3);
            Look(EFieldWalkPoint::Gathered, Count);
            Frames(20);
        }

        // On to the gate at a sprint (the dash is open in this story): the
        // dash key held from the fifth frame for a second, then let go.
        Field->SetBoolWork(7, 198, true);
        Pawn->GroundSpeed = 3000.0f;
        Gauge.clear();
        HoldWith(Forward.c_str(), Dash.c_str(), 4, 34, 50);
        Pawn->GroundSpeed = 300.0f;
        Frames(15);
        Look(EFieldWalkPoint::AtTheGate);

        // Back out of the gate.
        Pawn->GroundSpeed = 3000.0f;
        Hold(Back.c_str(), 20);
        Pawn->GroundSpeed = 300.0f;
        Frames(15);
        Look(EFieldWalkPoint::BackFromTheGate);
    }

    // The field population's part, not run headless: the two villagers and
    // the enemy take their sets' work slots, flagged for a field icon, and
    // stand in the player's range.
    void FlagPawnsInRange()
    {
        for (const auto& [Name, Slot] :
             {std::pair{TEXT("TST_0060_Villager1"), 2}, std::pair{TEXT("TST_0060_Villager2"), 3},
              std::pair{TEXT("TST_0060_Enemy1"), 5}})
        {
            auto* Flagged = Placed<AQuorPawnFieldBase>(Name);
            ASSERT_NE(Flagged, nullptr);
            Flagged->WorkSlot = Slot;
            Field->SetActorWork(Slot, int32(0x4u | (1u << 16)));
            Player->InRangeList.push_back(Flagged);
        }
    }

    // Back at the map's start as the fixture left it: the records put back,
    // the pawn at the start, the player's targets, gauge and gather count
    // reset, and what was noted forgotten.
    void ReturnToTheStart(const FFieldWalkRecords& Records, const FQuorFieldState& State)
    {
        for (const auto& [Sheet, Bytes] : Records.Sheets)
        {
            auto& Rows = GQuorPlanData->Sheets[size_t(Sheet)].Rows;
            ASSERT_EQ(Rows.size(), Bytes.size());
            std::copy(Bytes.begin(), Bytes.end(), Rows.begin());
        }
        Field->GetState() = State;
        Pawn->Location = FVector(0.0f, 0.0f, 100.0f);
        Pawn->Rotation = FRotator();
        Pawn->Velocity = FVector();
        Pawn->GroundSpeed = 300.0f;
        Player->ActionTarget = nullptr;
        Player->InRangeList.clear();
        Player->SpRunResetEnableCount();
        Frames(30);
        MenuSounds.clear();
        Gauge.clear();
        RefillBursts.clear();
    }

    // The HUD's system entries, as the field's start-up sets them.
    void EnableHud(bool bOn)
    {
        for (int32 Entry = DAXFIELD_ENABLE_FIELD_PARAM; Entry <= DAXFIELD_ENABLE_COLLECTION_COUNT; ++Entry)
            Menus->SetMenuEnable(Entry, bOn ? 1 : 0);
    }

    // The system sound numbers of the menu manager's new components, in order.
    void NoteMenuSounds()
    {
        for (UAudioComponent* Component : FindAudioComponents(Menus->GetAudioOwner()))
        {
            if (!Component->SoundCue || !SeenSounds.insert(Component).second)
                continue;
            int32 Number = -1;
            for (int32 N = 1; N <= Menus->Resources.GetSystemSoundCount() && Number < 0; ++N)
                if (Menus->Resources.GetSystemSound(N) == Component->SoundCue)
                    Number = N;
            MenuSounds.push_back(Number);
        }
    }
    int32 CountMenuSound(int32 N) const { return int32(std::count(MenuSounds.begin(), MenuSounds.end(), N)); }

    // The gauge's frame, while it is up; a refill burst it registered with
    // the window manager, once.
    void NoteGauge()
    {
        auto* Panel = Windows->FindWindow<UDaxMenuFieldPanelFieldParam>(Hud->FieldParamHandle);
        if (!Panel || !Panel->IsActive())
            return;
        FFieldWalkGaugeFrame Seen{Panel->GaugeValue, (Player->StateA & QPCA_DASH) != 0, false, 0.0f};
        if (const UParticleSystemComponent* Sprint = Panel->GetSprintEffect())
            Seen.bEffectUp = Sprint->IsDisp();
        if (const UMaterialInstanceConstant* Own = Panel->GetGaugeMaterial())
            Own->GetScalarParameterValue(FName(TEXT("anim_switch")), Seen.AnimSwitch);
        Gauge.push_back(Seen);
        const auto* Burst = Cast<UPellUIVFX>(Panel->FindChildWidget(DAXFIELDPARAM_REFILL_EFFECT_WIDGET));
        for (const FPellUIParticle& Entry : Windows->GetUIParticles())
            if (Entry.Component && Burst && Entry.Component->Template == Burst->m_Template &&
                std::find(RefillBursts.begin(), RefillBursts.end(), Entry.Component) == RefillBursts.end())
                RefillBursts.push_back(Entry.Component);
    }

    // The map item of TST_0060 into the party's store, as a shop or reward gives it.
    static void GiveMapItem() { ASSERT_EQ(ShopScript_AddItem(FieldWalkMapItem, 1, 0), 0); }

    UQuorField* Field = nullptr;
    AQuorField* FieldActor = nullptr;
    ULevel* Level = nullptr;
    AQuorPawnBase* Pawn = nullptr;
    AQuorPlayerController* Player = nullptr;
    UDaxMenuField* Hud = nullptr;
    bool SavedGIsGame = false;
    int32 SignUses = 0;
    std::set<UAudioComponent*> SeenSounds;
    std::vector<int32> MenuSounds;
    std::vector<FFieldWalkGaugeFrame> Gauge;
    std::vector<const UParticleSystemComponent*> RefillBursts;
};

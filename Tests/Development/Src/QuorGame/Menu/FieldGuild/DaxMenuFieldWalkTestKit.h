// The walk over the field test map TST_0060 as the game runs it, headless:
// the menu game on the main map (the game tree's packages, UI scenes, fonts
// and plan data), the content's field tables read from their text form, the
// map's level streamed in with its actors and sequence, the player's pawn
// at the map's start, and keys replayed through the pad replay.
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
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

inline constexpr const TCHAR* FieldWalkMap = TEXT("TST_0060");
inline constexpr const TCHAR* FieldWalkTables = TEXT("WALK_FIELD_DATA");
// The map item of TST_0060: row 3 of item_daiji.
inline constexpr int32 FieldWalkMapItem = int32(DAXFIELD_MAP_ITEM_GROUP << 16) | 3;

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

        // The field's start-up enables the HUD's system entries.
        for (int32 Entry = DAXFIELD_ENABLE_FIELD_PARAM; Entry <= DAXFIELD_ENABLE_COLLECTION_COUNT; ++Entry)
            Menus->SetMenuEnable(Entry, 1);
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

    // A take of Frames frames with Key held from the first to the last,
    // replayed through the pad replay.
    void Hold(const char* Key, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, 2)), TakeFrame());
        Take.front() = TakeFrame({{Key, EInputEvent::Pressed}});
        Take.back() = TakeFrame({{Key, EInputEvent::Released}});
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            RunFrame();
        End_KeyInfoReplay();
    }
    // A take with Held kept down throughout and Tapped pressed at its fifth frame.
    void HoldAndTap(const char* Held, const char* Tapped, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, 8)), TakeFrame());
        Take.front() = TakeFrame({{Held, EInputEvent::Pressed}});
        PressKey(Take, 4, Tapped);
        Take.back() = TakeFrame({{Held, EInputEvent::Released}});
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            RunFrame();
        End_KeyInfoReplay();
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
            RunFrame();
    }

    // The map item of TST_0060 into the party's store, as a shop or reward gives it.
    static void GiveMapItem() { ASSERT_EQ(ShopScript_AddItem(FieldWalkMapItem, 1, 0), 0); }

    UQuorField* Field = nullptr;
    ULevel* Level = nullptr;
    AQuorPawnBase* Pawn = nullptr;
    AQuorPlayerController* Player = nullptr;
    UDaxMenuField* Hud = nullptr;
    bool SavedGIsGame = false;
};

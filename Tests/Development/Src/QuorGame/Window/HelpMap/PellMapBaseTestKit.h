// The map base's tests: over the common windows' kit (window and menu
// managers, world, player input, sheets), a game info for the map-work
// table, a map manager for the saved indices, work values the test sets,
// a small map scene with the marker kinds, and the map data tables written
// by the test in the localised data package.
#pragma once

#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldRecordingTestKit.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCursor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellControllerJournal.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <map>

// A world map and a city map over the base alone.
class UPellTestWorldMap : public UPellMapBase
{
    DECLARE_CLASS(UPellTestWorldMap, UPellMapBase, CLASS_Transient, QuorGame)
public:
    bool IsWorldMap() const override { return true; }
    void Decide() override { ++Decides; }
    void Cancel() override { ++Cancels; }
    void Extra() override { ++Extras; }
    int32 Decides = 0;
    int32 Cancels = 0;
    int32 Extras = 0;
};

class UPellTestCityMap : public UPellMapBase
{
    DECLARE_CLASS(UPellTestCityMap, UPellMapBase, CLASS_Transient, QuorGame)
public:
    bool IsWorldMap() const override { return false; }
};

// The world map's scene: the four marker kinds (effect widget with a text
// box each) and the key help's text box 12 and panel 13.
inline constexpr const char* PellTestWorldMapScene = R"(Begin Object Class=PellUIScene Name=ui_wmap_02
    Begin Object Class=PellUIVFX Name=vfx_wmap_city_01
        WidgetId=1
        Position=(X=4.000000,Y=6.000000)
        Size=(X=16.000000,Y=16.000000)
    End Object
    Begin Object Class=PellUITextBox Name=txb_wmap_city_01
        WidgetId=2
        Position=(X=-50.000000,Y=12.000000)
        Size=(X=100.000000,Y=20.000000)
    End Object
    Begin Object Class=PellUIVFX Name=vfx_wmap_field_01
        WidgetId=3
        Position=(X=1.000000,Y=2.000000)
        Size=(X=16.000000,Y=16.000000)
    End Object
    Begin Object Class=PellUITextBox Name=txb_wmap_field_01
        WidgetId=4
        Position=(X=-40.000000,Y=10.000000)
        Size=(X=80.000000,Y=20.000000)
    End Object
    Begin Object Class=PellUIVFX Name=vfx_wmap_dungeon_01
        WidgetId=5
        Size=(X=16.000000,Y=16.000000)
    End Object
    Begin Object Class=PellUITextBox Name=txb_wmap_dungeon_01
        WidgetId=6
        Size=(X=80.000000,Y=20.000000)
    End Object
    Begin Object Class=PellUITextBox Name=txb_wmap_battle_01
        WidgetId=8
        Size=(X=80.000000,Y=20.000000)
    End Object
    Begin Object Class=PellUITextBox Name=txb_key_help
        WidgetId=12
        Position=(X=10.000000,Y=4.000000)
        Size=(X=300.000000,Y=24.000000)
    End Object
    Begin Object Class=PellUIAnimPanel Name=pnl_key_help
        WidgetId=13
        Position=(X=900.000000,Y=660.000000)
        Size=(X=320.000000,Y=40.000000)
    End Object
End Object
)";

class FPellMapBaseTest : public FPellCommonWindowTest
{
public:
    // The field menu the maps call, recording.
    std::unique_ptr<FDaxRecordingFieldMenu> FieldMenu;
    void SetUp() override
    {
        UPellTestWorldMap::StaticClass();
        UPellTestCityMap::StaticClass();
        APellCameraActor::StaticClass();
        UPellCursor3D::StaticClass();
        AQuorGameInfo::StaticClass();
        UDaxMenuParty::StaticClass(); // the party menu the maps open
        FPellCommonWindowTest::SetUp();
        Game = World->SpawnActor<AQuorGameInfo>();
        Maps = UPellMapManager::CreateInstance();
        Works.clear();
        PellMessage_GetLinks().GetWorkById = [this](int32 Id)
        {
            const auto It = Works.find(Id);
            return It == Works.end() ? 0 : It->second;
        };
        FieldMenu = std::make_unique<FDaxRecordingFieldMenu>(Menu);
        PellControllerJournal().clear();
        Menu->SystemData.ClearMapWorks();
        ImportScenes("MENU_0010_00", PellTestWorldMapScene);
    }
    void TearDown() override
    {
        for (UPellMapBase* Map : Opened)
        {
            Map->Close();
            Map->RemoveFromRoot();
        }
        Opened.clear();
        FieldMenu.reset();
        UPellMapManager::DestroyInstance();
        FPellCommonWindowTest::TearDown();
    }

    // A table of the data package: each row is its cells from column 0.
    static UPellMenuData* Table(const TCHAR* Name, const std::vector<std::vector<FString>>& Rows)
    {
        UPackage* Package = CreatePackage(TEXT("WM_CM_DATA_0") + Pell_CurrentLanguageSuffix());
        auto* Data = Cast<UPellMenuData>(StaticFindObject(UPellMenuData::StaticClass(), Package, Name));
        if (!Data)
            Data = ConstructObject<UPellMenuData>(UPellMenuData::StaticClass(), Package, FName(Name));
        Data->Clear();
        for (int32 R = 0; R < int32(Rows.size()); ++R)
            for (int32 C = 0; C < int32(Rows[size_t(R)].size()); ++C)
                Data->SetCell(R, C, Rows[size_t(R)][size_t(C)]);
        return Data;
    }

    // One location row: id, kind (1-based), x, y, links up/left/down/right,
    // threshold.
    struct FRow
    {
        FRow(const FString& InId, int32 InKind = 1, float InX = 0.0f, float InY = 0.0f,
             std::array<FString, 4> InLinks = {}, int32 InThreshold = 0)
            : Id(InId), Kind(InKind), X(InX), Y(InY), Links(std::move(InLinks)), Threshold(InThreshold)
        {
        }
        FString Id;
        int32 Kind;
        float X;
        float Y;
        std::array<FString, 4> Links;
        int32 Threshold;
    };
    static std::vector<FString> LocationCells(const FRow& R)
    {
        std::vector<FString> Cells(16);
        Cells[1] = R.Id;
        Cells[2] = R.Id + TEXT("_label");
        Cells[4] = FString::FromInt(R.Kind);
        Cells[5] = TEXT("marker");
        Cells[6] = FString::Printf(TEXT("%g"), R.X);
        Cells[7] = FString::Printf(TEXT("%g"), R.Y);
        Cells[8] = TEXT("3");
        Cells[9] = TEXT("-4");
        for (int32 D = 0; D < 4; ++D)
            Cells[size_t(10 + D)] = R.Links[size_t(D)];
        Cells[14] = FString::FromInt(R.Threshold);
        Cells[15] = R.Id + TEXT("_text");
        return Cells;
    }
    static void Locations(const TCHAR* TableName, const std::vector<FRow>& Rows)
    {
        std::vector<std::vector<FString>> Cells;
        for (const FRow& R : Rows)
            Cells.push_back(LocationCells(R));
        Table(TableName, Cells);
    }
    // A map-work entry: visible, map-select and access works.
    void Work(const FString& Name, int32 Visible, int32 Access, int32 Select = 0)
    {
        Menu->SystemData.AddMapWork(Name, Visible, Select, Access);
    }

    template <class T> T* OpenMap(const FString& Name)
    {
        auto* Map = ConstructObject<T>(T::StaticClass(), GetTransientPackage());
        Map->AddToRoot();
        Opened.push_back(Map);
        Map->Open(Name);
        return Map;
    }

    // Frames with the decide key going down until the window of Id is
    // closed or gone.
    void CloseBox(int32 Id)
    {
        for (int32 I = 0; I < 300; ++I)
        {
            UPellWindow* Box = Windows->FindWindow(Id);
            if (!Box || Box->GetState() == PELLWINDOW_CLOSED)
                return;
            Frame(I % 2 ? std::set<uint8>{32} : std::set<uint8>{});
        }
        FAIL() << "the box stayed up";
    }

    // The calls the field menu got since the last call.
    static std::vector<std::string> FieldCalls()
    {
        std::vector<std::string> Out;
        for (const FString& Call : PellControllerJournal())
            if (Call.StartsWith(TEXT("MenuField.")))
                Out.push_back(Call.Mid(10).ToUtf8());
        PellControllerJournal().clear();
        return Out;
    }

    AQuorGameInfo* Game = nullptr;
    UPellMapManager* Maps = nullptr;
    std::map<int32, int32> Works;
    std::vector<UPellMapBase*> Opened;
};

// The jump-line table: its lines from directional volumes, the export's
// refusals, the commandlet on a map of a scratch game tree, and the dummy
// previews through their slots.
#include "Development/Src/QuorEditor/Field/FieldTableImport.h"
#include "Development/Src/QuorEditor/Field/JumpLineExport.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Kismet/QuorKismet.h"
#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class JumpLineExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Dir.Path / "Game/Binaries");
        std::filesystem::create_directories(Dir.Path / "Game/QuorGame/CookedPC");
        std::filesystem::create_directories(Dir.Path / "Game/QuorGame/Maps");
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Game/Binaries").string()));
        ResetPackageSearchPaths();
        appRegisterEngineClasses();
        UQuorBinaryResource::StaticClass();
        UQuorField::StaticClass();
        AQuorDirectionalVolume::StaticClass();
        UExportJumpLinesCommandlet::StaticClass();
        UObject::StaticInitClasses();
    }
    void TearDown() override
    {
        GetDummyPreviewSlots() = FQuorDummyPreviewSlots();
        GQuorField = nullptr;
        GWorld = nullptr;
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }
    // A world of the package Map with a volume of one face.
    UWorld* MakeWorld(const TCHAR* Map)
    {
        UWorld* World = ConstructObject<UWorld>(CreatePackage(Map));
        World->AddToRoot();
        return World;
    }
    AQuorDirectionalVolume* AddVolume(UWorld* World, int32 Id, const TCHAR* Label, FVector Location,
                                      int32 Yaw)
    {
        auto* Volume = Cast<AQuorDirectionalVolume>(World->SpawnActor(AQuorDirectionalVolume::StaticClass()));
        Volume->VolumeID = Id;
        Volume->JumpLabel = Label;
        FBrushPoly Face;
        Face.Vertices = {FVector(0, 0, 0), FVector(100, 300, 0), FVector(-50, 100, 0)};
        Volume->BrushPolys = {Face};
        Volume->SetLocation(Location);
        Volume->SetRotation(FRotator(0, Yaw, 0));
        return Volume;
    }
    // P_FIELD_DATA in the tree's CookedPC with one location row, "TST_0010".
    void CookLocationTable()
    {
        Dir.Write("src/P_FIELD_DATA.tbl",
                  "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\nRow 1 \"TST_0010\"\nEnd\n");
        FString Error;
        ASSERT_TRUE(FieldTable_CompilePackage(FString::FromUtf8((Dir.Path / "src/P_FIELD_DATA.tbl").string()),
                                              TEXT("..\\QuorGame\\CookedPC\\P_FIELD_DATA.upk"), Error))
            << Error.ToUtf8();
    }
    FTestScratchDir Dir{"JumpLines"};
};

TEST_F(JumpLineExport, AMapWithoutVolumesGivesTheHeaderOnly)
{
    UWorld* World = MakeWorld(TEXT("TST_0010_MP0"));
    EXPECT_EQ(JumpLine_MakeTable(World).ToUtf8(), ";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2\r\n");
    EXPECT_EQ(JumpLine_MakeTable(nullptr).ToUtf8(), ";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2\r\n");
}

TEST_F(JumpLineExport, EachVolumeGivesItsLineWithTheMapsFirstEightCharacters)
{
    UWorld* World = MakeWorld(TEXT("TST_0010_MP0"));
    // Across a facing of +X (yaw 0) the ends lie at the least and the most Y.
    AddVolume(World, 3, TEXT("TST_0020"), FVector(1000.7f, 500.2f, 0), 0);
    // Facing +Y: across is -X, so the ends are the most and the least X.
    AddVolume(World, 7, TEXT("TSW_0000"), FVector(-0.7f, 0, 0), 16384);
    EXPECT_EQ(JumpLine_MakeTable(World).ToUtf8(), ";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2\r\n"
                                                  "TST_0010,3,TST_0020,1000,500,1100,800\r\n"
                                                  "TST_0010,7,TSW_0000,0,0,-300,100\r\n");
}

TEST_F(JumpLineExport, ExportWritesOnlyForTheLocationTablesMap)
{
    UWorld* World = MakeWorld(TEXT("TST_0010_MP0"));
    AddVolume(World, 1, TEXT("X"), FVector(), 0);
    EXPECT_FALSE(Editor_ExportJumpLines(World)) << "no field manager";

    UQuorField* Field = ConstructObject<UQuorField>();
    Field->AddToRoot();
    GQuorField = Field;
    CookLocationTable();
    ASSERT_TRUE(Field->Tables.Locations.Load(FIELD_DATA_PACKAGE, TEXT("DATA_LOCA")));
    Field->CurrentMapName = TEXT("TST_0010");
    Dir.Write("Game/QuorGame/Jumpline/TST_0010.csv", "old");
    EXPECT_FALSE(Editor_ExportJumpLines(World)) << "no location row selected";
    EXPECT_EQ(Dir.Read("Game/QuorGame/Jumpline/TST_0010.csv"), "old");

    ASSERT_TRUE(Field->Tables.Locations.SelectLocation(u"TST_0010"));
    EXPECT_TRUE(Editor_ExportJumpLines(World));
    EXPECT_EQ(Dir.Read("Game/QuorGame/Jumpline/TST_0010.csv"),
              ";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2\r\nTST_0010,1,X,0,0,100,300\r\n");
}

TEST_F(JumpLineExport, TheCommandletLoadsTheMapAndWritesItsTable)
{
    CookLocationTable();
    Dir.Write("Game/QuorGame/Maps/TST_0010_MP0.umap",
              "Begin Object Class=QuorDirectionalVolume Name=Gate\n"
              "    VolumeID=12\n"
              "    JumpLabel=\"TST_0020\"\n"
              "    Location=(X=10.0,Y=20.0,Z=0.0)\n"
              "    BrushPolys=((Vertices=((X=0,Y=-100,Z=0),(X=0,Y=100,Z=0),(X=50,Y=0,Z=0))))\n"
              "End Object\n");
    UExportJumpLinesCommandlet* Commandlet = ConstructObject<UExportJumpLinesCommandlet>();
    TLogCapture<std::string> Errors(NAME_Error, ELogEcho::Mute);
    EXPECT_EQ(Commandlet->Main(TEXT("TST_0010_MP0")), 0);
    EXPECT_EQ(Dir.Read("Game/QuorGame/Jumpline/TST_0010.csv"),
              ";MapLabel,VolumeID,JumpLabel,X1,Y1,X2,Y2\r\nTST_0010,12,TST_0020,10,-80,10,120\r\n");
    EXPECT_EQ(Commandlet->Main(TEXT("")), 1);
    EXPECT_EQ(Commandlet->Main(TEXT("TST_9999_MP0")), 1) << "no such map";
    EXPECT_EQ(Errors.Lines.size(), 2u);
}

TEST_F(JumpLineExport, PreviewsReachTheDummiesOfFieldLevelsOnly)
{
    const std::string TwoPawns = "Begin Object Class=Pawn Name=DummyA\nEnd Object\n"
                                 "Begin Object Class=Pawn Name=DummyB\nEnd Object\n";
    Dir.Write("Game/QuorGame/Maps/TST_0010_MP0.umap", TwoPawns);
    Dir.Write("Game/QuorGame/Maps/TST_0010_LT0.umap", TwoPawns);
    int32 Kinds = 0, Models = 0;
    FQuorDummyPreviewSlots& Slots = GetDummyPreviewSlots();
    Slots.IsDummy = [](AActor* Actor) { return Actor->GetName().StartsWith(TEXT("Dummy")); };
    Slots.PreviewDummy = [&](AActor*) { ++Kinds; };
    Slots.PreviewDummyModel = [&](AActor*) { ++Models; };
    struct FCase
    {
        const TCHAR* Map;
        int32 Previewed;
    } Cases[] = {{TEXT("TST_0010_MP0"), 2}, {TEXT("TST_0010_LT0"), 0}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Map).ToUtf8());
        FString Error;
        UWorld* World = UWorld::LoadMap(C.Map, Error);
        ASSERT_NE(World, nullptr) << Error.ToUtf8();
        Kinds = Models = 0;
        EXPECT_EQ(Editor_PreviewDummies(World), C.Previewed);
        EXPECT_EQ(Kinds, C.Previewed);
        EXPECT_EQ(Editor_PreviewDummyModels(World), C.Previewed);
        EXPECT_EQ(Models, C.Previewed);
        ASSERT_NE(GQuorField, nullptr) << "the model preview makes the field manager";
        EXPECT_EQ(GQuorField->CurrentMapName.ToUtf8(), "TST_0010");
    }
    Slots.IsDummy = nullptr;
    FString Error;
    EXPECT_EQ(Editor_PreviewDummies(UWorld::LoadMap(TEXT("TST_0010_MP0"), Error)), 0)
        << "no dummy test: none";
}
} // namespace

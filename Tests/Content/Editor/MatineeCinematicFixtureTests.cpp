// The Matinee editor's fixture cinematic, Tests/Fixtures/Editor/EDT_MATINEE_CINE.upk:
// the sample figure's copy with a jaw and the cinematic of
// Tests/Fixtures/Editor/MatineeCinematic.t3d (a camera, the figure and the
// 6 s interp action of the sequence "Main") made into one package and saved.
// The file kept is what this makes (VENDRAKE_UPDATE_FIXTURES=1 writes it);
// read back, it holds a key on each kind of track the editor's commands and
// the track helpers work on. The same cinematic as a level,
// Tests/Fixtures/Editor/EDT_MATINEE_MP0.umap, is the text read as a map by
// the editor and written by its "MAP SAVE"; its figure's mesh and tree are
// those of the package.
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Tests/Content/Editor/FigureWithJawKit.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/CinematicSceneKit.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

constexpr const TCHAR* CinePackage = TEXT("EDT_MATINEE_CINE");
constexpr const TCHAR* CineMap = TEXT("EDT_MATINEE_MP0");

std::vector<uint8> FileBytes(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::vector<uint8>(std::istreambuf_iterator<char>(In), {});
}

class MatineeCinematicFixture : public FMenuEndToEndTest
{
protected:
    void SetUp() override
    {
        EnterMenuGameTree();
        RegisterCinematicClasses();
        UObject::StaticInitClasses();
        fs::create_directories(Tree.Path / "QuorGame/CookedPC");
    }
    void TearDown() override { LeaveMenuGameTree(); }

    // The package made anew and saved into the scratch tree; its bytes.
    ::testing::AssertionResult MakeAndSave(std::vector<uint8>& OutBytes)
    {
        FString Error, Text;
        UPackage* Package = CreatePackage(CinePackage);
        if (!MakeFigureWithJaw(Package, nullptr, Error))
            return ::testing::AssertionFailure() << Error.ToUtf8();
        if (!GFileManager->LoadFileToString(Text, FString::FromUtf8(VDK_FIXTURE_DIR "/Editor/MatineeCinematic.t3d")))
            return ::testing::AssertionFailure() << "MatineeCinematic.t3d does not read";
        TArray<UObject*> Made;
        if (!ImportObjectsText(Text, Package, Made, Error))
            return ::testing::AssertionFailure() << Error.ToUtf8();
        TArray<UObject*> Inside;
        GetObjectsWithOuter(Package, Inside, false);
        for (UObject* Object : Inside)
            Object->SetFlags(RF_Public | RF_Standalone | RF_Transactional);
        if (!SavePackage(Package, TEXT("..\\QuorGame\\CookedPC\\EDT_MATINEE_CINE.upk"), SAVE_None, &Error))
            return ::testing::AssertionFailure() << Error.ToUtf8();
        OutBytes = FileBytes(Tree.Path / "QuorGame/CookedPC/EDT_MATINEE_CINE.upk");
        UObject::StaticDestroyObject(Package);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MatineeCinematicFixture, TheKeptFileIsWhatTheCinematicTextMakes)
{
    std::vector<uint8> Bytes;
    ASSERT_TRUE(MakeAndSave(Bytes));
    ASSERT_FALSE(Bytes.empty());
    const fs::path Kept = fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_CINE.upk";
    if (ShouldUpdateFixtures())
        std::ofstream(Kept, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                    std::streamsize(Bytes.size()));
    EXPECT_TRUE(FileBytes(Kept) == Bytes) << Kept.string()
                                          << " differs from what the text makes; VENDRAKE_UPDATE_FIXTURES=1 rewrites it";
}

// Read back from the kept file alone: the interp action with its data and
// actors, a figure whose mesh has a jaw and whose tree has the face hub, and
// a key on the movement, anim-control, face, float and game tracks.
TEST_F(MatineeCinematicFixture, TheKeptFileHoldsACinematicForEveryHelper)
{
    fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_CINE.upk",
                  Tree.Path / "QuorGame/CookedPC/EDT_MATINEE_CINE.upk");
    FString Error;
    auto* Interp = LoadObject<USeqAct_Interp>(CinePackage, TEXT("Main.Cinematic"), &Error);
    ASSERT_NE(Interp, nullptr) << Error.ToUtf8();
    UInterpData* Data = Interp->FindInterpDataFromVariable();
    ASSERT_NE(Data, nullptr);
    EXPECT_FLOAT_EQ(Data->InterpLength, 6.0f);

    auto* Camera = FindObject<ACameraActor>(Interp->GetOutermost(), TEXT("Camera"));
    auto* Figure = FindObject<APawn>(Interp->GetOutermost(), TEXT("Figure"));
    ASSERT_TRUE(Camera && Figure);
    auto* Mesh = Cast<USkeletalMeshComponent>(Figure->Mesh);
    ASSERT_TRUE(Mesh && Mesh->SkeletalMesh && Mesh->AnimTreeTemplate);
    EXPECT_NE(Mesh->SkeletalMesh->MatchRefBone(FName(TEXT("jaw"))), INDEX_NONE);
    EXPECT_NE(Mesh->AnimTreeTemplate->FindAnimNode(FName(TEXT("FaceAnimHub"))), nullptr);
    EXPECT_EQ(Mesh->AnimSets.size(), 2u) << "the figure's set and its face set";

    UInterpGroup* CameraGroup = Data->FindGroupByName(FName(TEXT("Camera")));
    UInterpGroup* FigureGroup = Data->FindGroupByName(FName(TEXT("Figure")));
    UInterpGroup* Director = Data->FindGroupByName(FName(TEXT("Director")));
    ASSERT_TRUE(CameraGroup && FigureGroup && Director);
    auto Find = [](UInterpGroup* Group, UClass* Class) -> UInterpTrack*
    {
        for (UInterpTrack* Track : Group->InterpTracks)
            if (Track && Track->IsA(Class))
                return Track;
        return nullptr;
    };
    auto* Move = Cast<UInterpTrackMove>(Find(CameraGroup, UInterpTrackMove::StaticClass()));
    ASSERT_NE(Move, nullptr);
    EXPECT_EQ(Move->GetNumKeyframes(), 3) << "two stretches to retime";
    const struct
    {
        UInterpGroup* Group;
        UClass* Class;
    } Tracks[] = {{FigureGroup, UInterpTrackAnimControl::StaticClass()},
                  {FigureGroup, UInterpTrackQuorPlayFaceFx::StaticClass()},
                  {FigureGroup, UInterpTrackAnimNodeCtrlInt::StaticClass()},
                  {FigureGroup, UInterpTrackQuorToggleHidden::StaticClass()},
                  {Director, UInterpTrackDirector::StaticClass()},
                  {Director, UInterpTrackFade::StaticClass()}};
    for (const auto& [Group, Class] : Tracks)
    {
        UInterpTrack* Track = Find(Group, Class);
        ASSERT_NE(Track, nullptr) << Class->GetName().ToUtf8();
        EXPECT_GT(Track->GetNumKeyframes(), 0) << Class->GetName().ToUtf8();
    }

    // The action's groups find their actors.
    Interp->InitInterp();
    int32 WithActor = 0;
    for (UInterpGroupInst* Inst : Interp->GroupInst)
        if (Inst && (Inst->GetGroupActor() == Camera || Inst->GetGroupActor() == Figure))
            ++WithActor;
    EXPECT_EQ(WithActor, 2);
    Interp->TermInterp();
}

// The level: the cinematic's text opened as a map by the editor and saved
// by it is the kept map; the game's map reader makes of the kept map a level
// whose sequence holds the 6 s action with its camera and figure, the
// figure's mesh with a jaw from the package.
TEST_F(MatineeCinematicFixture, TheKeptMapIsWhatTheEditorSavesOfTheCinematicText)
{
    fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_CINE.upk",
                  Tree.Path / "QuorGame/CookedPC/EDT_MATINEE_CINE.upk");
    fs::create_directories(Tree.Path / "QuorGame/Maps");
    const fs::path Written = Tree.Path / "QuorGame/Maps/EDT_MATINEE_MP0.umap";
    fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor/MatineeCinematic.t3d", Written);
    FString Error;
    {
        FTestEditorEngine Editor;
        UEngine* const Game = GEngine;
        UWorld* const GameWorld = GWorld;
        Editor.Start();
        const bool bLoaded = Editor.Editor->LoadMap(CineMap, Error);
        const bool bSaved = bLoaded && Editor.Editor->SaveMap(Error);
        Editor.Stop();
        GEngine = Game;
        GWorld = GameWorld;
        UObject::CollectGarbage();
        ASSERT_TRUE(bSaved) << Error.ToUtf8();
    }
    const std::vector<uint8> Bytes = FileBytes(Written);
    const fs::path Kept = fs::path(VDK_FIXTURE_DIR) / "Editor/EDT_MATINEE_MP0.umap";
    if (ShouldUpdateFixtures())
        std::ofstream(Kept, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()),
                                                    std::streamsize(Bytes.size()));
    EXPECT_TRUE(FileBytes(Kept) == Bytes) << Kept.string()
                                          << " differs from what the editor saves; VENDRAKE_UPDATE_FIXTURES=1 rewrites it";

    fs::copy_file(Kept, Written, fs::copy_options::overwrite_existing);
    UWorld* Level = UWorld::LoadMap(CineMap, Error);
    ASSERT_NE(Level, nullptr) << Error.ToUtf8();
    Level->AddToRoot();
    TArray<USequenceObject*> Found;
    auto* Sequence = Cast<USequence>(Level->GetPersistentLevel()->GameSequence);
    ASSERT_NE(Sequence, nullptr);
    Sequence->FindSeqObjectsByClass(USeqAct_Interp::StaticClass(), Found);
    ASSERT_EQ(Found.size(), 1u);
    auto* Interp = Cast<USeqAct_Interp>(Found[0]);
    UInterpData* Data = Interp->FindInterpDataFromVariable();
    ASSERT_NE(Data, nullptr);
    EXPECT_FLOAT_EQ(Data->InterpLength, 6.0f);
    ACameraActor* Camera = nullptr;
    APawn* Figure = nullptr;
    for (AActor* Actor : Level->GetPersistentLevel()->Actors)
    {
        Camera = Camera ? Camera : Cast<ACameraActor>(Actor);
        Figure = Figure ? Figure : Cast<APawn>(Actor);
    }
    ASSERT_TRUE(Camera && Figure);
    auto* Mesh = Cast<USkeletalMeshComponent>(Figure->Mesh);
    ASSERT_TRUE(Mesh && Mesh->SkeletalMesh);
    EXPECT_EQ(Mesh->SkeletalMesh->GetOutermost()->GetName(), FString(CinePackage));
    EXPECT_NE(Mesh->SkeletalMesh->MatchRefBone(FName(TEXT("jaw"))), INDEX_NONE);
    Interp->InitInterp();
    int32 WithActor = 0;
    for (UInterpGroupInst* Inst : Interp->GroupInst)
        if (Inst && (Inst->GetGroupActor() == Camera || Inst->GetGroupActor() == Figure))
            ++WithActor;
    EXPECT_EQ(WithActor, 2) << "the groups find the level's camera and figure";
    Interp->TermInterp();
    Level->CleanupWorld();
    Level->RemoveFromRoot();
}
} // namespace

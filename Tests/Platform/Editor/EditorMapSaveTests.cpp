// "MAP SAVE" and "OBJ SAVEPACKAGES": the editor world written as map text
// that the game's map reader reads back to the same level, saves that fail
// keeping the old file, and only dirty packages written.
#include "Platform/Editor/EditorEngine.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/World.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Lines an output device was given.
struct FLines : FOutputDevice
{
    // Only the text is kept and the name argument is dropped, so a test can compare the lines with
    // box texts as they are. They are held as UTF-8, the form the Messages list of the fixture
    // uses too.
    void Serialize(const TCHAR* Text, FName) override { Lines.push_back(FString(Text).ToUtf8()); }
    std::vector<std::string> Lines;
};

// A camera on a two-key move of a 3 s cinematic, a second actor and the
// sequence that plays it when the level loads.
constexpr const char* ShotMap = R"(Begin Object Class=CameraActor Name=Cam
    FOVAngle=50.000000
    Location=(X=10.0,Y=20.0,Z=30.0)
End Object
Begin Object Class=Actor Name=Post
    Location=(X=-5.0,Y=0.0,Z=0.0)
End Object
Begin Object Class=Sequence Name=Main
    SequenceObjects=(SeqEvent_LevelLoaded'Main.Start',SeqAct_Interp'Main.Shot',InterpData'Main.ShotData',SeqVar_Object'Main.CamVar')
    Begin Object Class=SeqEvent_LevelLoaded Name=Start
        OutputLinks(0)=(Links=((LinkedOp=SeqAct_Interp'Main.Shot')),LinkDesc="Loaded and Visible")
    End Object
    Begin Object Class=SeqAct_Interp Name=Shot
        VariableLinks(0)=(LinkedVariables=(InterpData'Main.ShotData'),LinkDesc="Data")
        VariableLinks(1)=(LinkedVariables=(SeqVar_Object'Main.CamVar'),LinkDesc="Cam")
    End Object
    Begin Object Class=SeqVar_Object Name=CamVar
        ObjValue=CameraActor'Cam'
    End Object
    Begin Object Class=InterpData Name=ShotData
        InterpLength=3.000000
        InterpGroups=(InterpGroup'Main.ShotData.Cam')
        Begin Object Class=InterpGroup Name=Cam
            GroupName="Cam"
            InterpTracks=(InterpTrackMove'Main.ShotData.Cam.Move')
            Begin Object Class=InterpTrackMove Name=Move
                PosTrack=(Points=((InVal=0.000000,OutVal=(X=10.0,Y=20.0,Z=30.0)),(InVal=2.000000,OutVal=(X=110.0,Y=20.0,Z=30.0))))
                EulerTrack=(Points=((InVal=0.000000,OutVal=(X=0.0,Y=0.0,Z=0.0)),(InVal=2.000000,OutVal=(X=0.0,Y=0.0,Z=0.0))))
            End Object
        End Object
    End Object
End Object
)";

// Each test gets a scratch game folder holding one map, a started editor and a list of everything
// the editor says. The tests change state shared by the whole process (GWorld, the base directory,
// the config, two message hooks), so what SetUp installs TearDown must take back.
class EditorMapSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes have to be known before a map is loaded, because the map text names them:
        // Class=CameraActor, Class=SeqAct_Interp and so on.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        SavedWorld = GWorld;
        Scratch.emplace();
        // Writing a file makes the Binaries folder exist, so that it can serve as the base
        // directory. Relative paths such as ..\QuorGame\CookedPC then lead into the scratch folder
        // and not into a real game.
        Scratch->Write("Binaries/.keep", "");
        Scratch->Write("QuorGame/Maps/EDT_SAVE.umap", ShotMap);
        GFileManager->SetBaseDir(FString::FromUtf8((Scratch->Path / "Binaries").string()));
        GConfig->Reset();
        Editor = Engine.Start();
        // The sink and the box handler below feed the same list. A test that expects exactly one
        // message therefore also fails when one error is reported through both ways.
        appSetEditorMessageSink([this](const FString& Text) { Messages.push_back(Text.ToUtf8()); });
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                // The box is answered at once with OK, so no test waits for a person.
                Messages.push_back(Text.ToUtf8());
                return int32(AMA_OK);
            });
    }
    void TearDown() override
    {
        // Both hooks captured this fixture, so they go first, before the members they write to are
        // destroyed.
        appSetMessageBoxHandler(nullptr);
        appSetEditorMessageSink(nullptr);
        // The editor stops before the old world is put back and garbage is collected, so the
        // collection runs once the test's engine has been shut down.
        Engine.Stop();
        GWorld = SavedWorld;
        UObject::CollectGarbage();
        GConfig->Reset();
        // The base directory stops pointing into the scratch folder before that folder is given up
        // on the next line.
        GFileManager->SetBaseDir(FString());
        Scratch.reset();
    }
    fs::path MapFile() const { return Scratch->Path / "QuorGame/Maps/EDT_SAVE.umap"; }
    std::string MapBytes() const { return ReadTextFile(MapFile()); }
    static std::string ReadTextFile(const fs::path& Path)
    {
        FString Text;
        GFileManager->LoadFileToString(Text, FString::FromUtf8(Path.string()));
        return Text.ToUtf8();
    }
    // The first actor whose name matches exactly decides the result. If it is of another class the
    // cast gives null, and the search does not go on to a later actor. Empty entries in the actor
    // list are skipped.
    template <class T> static T* ActorNamed(UWorld* World, const char* Name)
    {
        for (AActor* Actor : World->GetActors())
            if (Actor && Actor->GetName().ToUtf8() == Name)
                return Cast<T>(Actor);
        return nullptr;
    }
    // Answers null unless the level's sequence holds exactly one interp action. A save that lost
    // the action or wrote it twice thus fails the caller's assertion, where taking the first one
    // found would hide the second.
    static USeqAct_Interp* InterpOf(UWorld* World)
    {
        auto* Sequence = Cast<USequence>(World->GetPersistentLevel()->GameSequence);
        if (!Sequence)
            return nullptr;
        TArray<USequenceObject*> Found;
        Sequence->FindSeqObjectsByClass(USeqAct_Interp::StaticClass(), Found);
        return Found.size() == 1 ? Cast<USeqAct_Interp>(Found[0]) : nullptr;
    }
    // Every link may be null, so the result of InterpOf can be passed in unchecked. The chain runs
    // from the action through its linked data to the group "Cam" and that group's first track,
    // which must be a move track.
    static UInterpTrackMove* MoveOf(USeqAct_Interp* Interp)
    {
        UInterpData* Data = Interp ? Interp->FindInterpDataFromVariable() : nullptr;
        UInterpGroup* Group = Data ? Data->FindGroupByName(FName(TEXT("Cam"))) : nullptr;
        return Group && !Group->InterpTracks.empty() ? Cast<UInterpTrackMove>(Group->InterpTracks[0]) : nullptr;
    }

    FTestEditorEngine Engine;
    UEditorEngine* Editor = nullptr;
    UWorld* SavedWorld = nullptr;
    // Optional so that SetUp can create the folder and TearDown can drop it at a chosen point,
    // after the base directory has been reset.
    std::optional<FTestScratchDir> Scratch;
    std::vector<std::string> Messages;
};

// What the editor saves, the game's reader reads to the same level: the
// actors with the edited values, the sequence with the interp action, its
// data and keys, its variable still naming the camera; the actors the world
// made for itself are not written, and saving the read level again gives
// the same text.
TEST_F(EditorMapSaveTest, MapSaveWritesWhatTheGameReadsBack)
{
    FString Error;
    ASSERT_TRUE(Editor->LoadMap(TEXT("EDT_SAVE"), Error)) << Error.ToUtf8();
    UWorld* Edited = Editor->GetEditorWorld();
    auto* Cam = ActorNamed<ACameraActor>(Edited, "Cam");
    UInterpTrackMove* Move = MoveOf(InterpOf(Edited));
    ASSERT_TRUE(Cam && Move);
    // The edits go in by different ways: the location is a plain member write, while the field of
    // view goes through the property editor as text. The numbers differ from those in ShotMap, so
    // reading back the old file could not pass.
    Cam->Location = FVector(1.5f, -2.0f, 300.0f);
    ASSERT_TRUE(appEditProperty(Cam, TEXT("FOVAngle"), TEXT("75.0"), Error)) << Error.ToUtf8();
    // The second key moves from 2.0 to 2.5 seconds, still inside the 3 second length, and its X
    // from 110 to 200. The euler key is moved to the same time so that the two tracks keep
    // matching keys.
    Move->PosTrack.Points[1].InVal = 2.5f;
    Move->PosTrack.Points[1].OutVal = FVector(200.0f, 20.0f, 30.0f);
    Move->EulerTrack.Points[1].InVal = 2.5f;
    // Plain member writes tell the editor nothing, so the change is announced by hand. The world
    // is passed here, but the state is kept for its outermost package, which is what the check
    // after the save asks about.
    Editor->MarkPackageDirty(Edited);
    TArray<UObject*> Saved;
    // The callback writes into a local array, so it is unregistered right after the command and
    // cannot outlive that array.
    const int32 Handle =
        GCallbackEvent().Register(CALLBACK_PackageSaved, [&](UObject* O) { Saved.push_back(O); });
    FLogCapture Log(AnyLogCategory);
    EXPECT_TRUE(Editor->Exec(TEXT("MAP SAVE")));
    GCallbackEvent().Unregister(Handle);
    EXPECT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_FALSE(Editor->IsPackageDirty(Edited->GetOutermost()));
    // One notice, for the package and not for the world inside it.
    EXPECT_EQ(Saved, TArray<UObject*>{Edited->GetOutermost()});
    const std::string Written = MapBytes();
    EXPECT_EQ(Written.find("GameInfo"), std::string::npos) << "the world's own actors stay out";
    EXPECT_EQ(Written.find("PlayerController"), std::string::npos);
    // The camera variable, for example, is to read CameraActor'Cam' as in ShotMap, not
    // CameraActor'EDT_SAVE.Cam'.
    EXPECT_EQ(Written.find("EDT_SAVE."), std::string::npos) << "references are written from the world";

    // The game's reader, in a world of its own.
    UWorld* Read = UWorld::LoadMap(TEXT("EDT_SAVE"), Error);
    ASSERT_NE(Read, nullptr) << Error.ToUtf8();
    // Rooted so that a garbage collection cannot take the world while its actors and tracks are
    // still being compared.
    Read->AddToRoot();
    auto* ReadCam = ActorNamed<ACameraActor>(Read, "Cam");
    auto* ReadPost = ActorNamed<AActor>(Read, "Post");
    USeqAct_Interp* ReadInterp = InterpOf(Read);
    UInterpTrackMove* ReadMove = MoveOf(ReadInterp);
    ASSERT_TRUE(ReadCam && ReadPost && ReadInterp && ReadMove);
    // The table reads through all the pointers while it is being built, which is why they are
    // asserted first. It mixes edited values with untouched ones (post X, length, key 0 time), so
    // a save that wrote only the changes, or reset the rest, would show.
    const struct
    {
        const char* What;
        float Got, Want;
    } Values[] = {
        {"camera X", ReadCam->Location.X, 1.5f},
        {"camera Y", ReadCam->Location.Y, -2.0f},
        {"camera Z", ReadCam->Location.Z, 300.0f},
        {"camera FOV", ReadCam->FOVAngle, 75.0f},
        {"post X", ReadPost->Location.X, -5.0f},
        {"length", ReadInterp->FindInterpDataFromVariable()->InterpLength, 3.0f},
        {"key 0 time", ReadMove->PosTrack.Points[0].InVal, 0.0f},
        {"key 1 time", ReadMove->PosTrack.Points[1].InVal, 2.5f},
        {"key 1 X", ReadMove->PosTrack.Points[1].OutVal.X, 200.0f},
        {"euler key 1 time", ReadMove->EulerTrack.Points[1].InVal, 2.5f},
    };
    for (const auto& V : Values)
        EXPECT_FLOAT_EQ(V.Got, V.Want) << V.What;
    ASSERT_EQ(ReadMove->PosTrack.Points.size(), 2u);
    // The entries point at the variable's object slot, not at the object, hence the extra
    // dereference below.
    TArray<UObject**> Targets;
    ReadInterp->GetObjectVars(Targets, TEXT("Cam"));
    ASSERT_EQ(Targets.size(), 1u);
    // Pointers are compared, not names: the edited world has a camera called Cam too, and a
    // reference that resolved to that one would be wrong.
    EXPECT_EQ(*Targets[0], ReadCam) << "the variable names the read camera";

    // The read level saved again is the same text.
    Read->RemoveFromRoot();
    ASSERT_TRUE(Editor->LoadMap(TEXT("EDT_SAVE"), Error)) << Error.ToUtf8();
    // The text is exported without writing the file. Equality with the first save shows that
    // nothing is lost, added or reordered by a trip through load and save.
    EXPECT_EQ(Editor->ExportMapText().ToUtf8(), Written);
}

// A save that cannot be done says why, in a box and the log, and answers
// false; the old file stays as it was and the package stays dirty.
TEST_F(EditorMapSaveTest, MapSaveThatFailsKeepsTheOldFileAndSaysWhy)
{
    const struct
    {
        const char* Name;
        bool bReadOnly;
        bool bNewMap;
        const char* Says;
    } Cases[] = {
        {"a read-only map file", true, false, "read-only"},
        {"a map without a name", false, true, "no name"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Messages.clear();
        FString Error;
        // The map is loaded anew for each case, so a nameless world or a dirty mark from the case
        // before does not carry over.
        ASSERT_TRUE(Editor->LoadMap(TEXT("EDT_SAVE"), Error)) << Error.ToUtf8();
        if (C.bNewMap)
            Editor->NewMap();
        // Marked after NewMap, since the mark has to fall on the world that the command is about
        // to save.
        Editor->MarkPackageDirty(Editor->GetEditorWorld());
        // Write permission is taken from owner, group and others alike, and only after the map has
        // been loaded.
        if (C.bReadOnly)
            fs::permissions(MapFile(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        FLines Out;
        FLogCapture Log(AnyLogCategory);
        EXPECT_FALSE(Editor->Exec(TEXT("MAP SAVE"), &Out));
        // One failure gives one message, and the device passed to Exec gets one line with the very
        // same text.
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(C.Says), std::string::npos) << Messages[0];
        ASSERT_EQ(Out.Lines.size(), 1u);
        EXPECT_EQ(Out.Lines[0], Messages[0]);
        EXPECT_TRUE(Log.Contains(C.Says));
        EXPECT_EQ(MapBytes(), ShotMap) << "the old file is kept";
        // The world is asked for again because NewMap may have replaced it.
        EXPECT_TRUE(Editor->IsPackageDirty(Editor->GetEditorWorld()->GetOutermost()));
        // Gives the owner write permission back, so that the file is an ordinary one again for the
        // next case and for the cleanup. For the nameless map this changes nothing.
        fs::permissions(MapFile(), fs::perms::owner_write, fs::perm_options::add);
    }
}

// Only the dirty packages are written: the map through its map text, a
// package to its file (or, never saved, into the first search path); a
// clean package's file is left alone. A package that fails is named and the
// others are still saved.
TEST_F(EditorMapSaveTest, SavePackagesWritesOnlyTheDirtyOnes)
{
    FString Error;
    ASSERT_TRUE(Editor->LoadMap(TEXT("EDT_SAVE"), Error)) << Error.ToUtf8();
    // Makes the cooked folder exist, so a save into it does not depend on the editor creating it.
    Scratch->Write("QuorGame/CookedPC/.keep", "");
    // Dropping the earlier paths makes the scratch folder the first one, and so the place where a
    // package without a file name is written.
    ResetPackageSearchPaths();
    AddPackageSearchPath(TEXT("..\\QuorGame\\CookedPC"));
    UPackage* Clean = CreatePackage(TEXT("EDT_SAVE_CLEAN"));
    UPackage* Dirty = CreatePackage(TEXT("EDT_SAVE_DIRTY"));
    UPackage* Blocked = CreatePackage(TEXT("EDT_SAVE_BLOCKED"));
    for (UPackage* Package : {Clean, Dirty, Blocked})
    {
        // Nothing else refers to these packages, so they are rooted to live through the test.
        Package->AddToRoot();
        ConstructObject<ACameraActor>(Package, FName(TEXT("Thing")));
    }
    // Blocker is a plain file, and the path given to the blocked package uses it as a folder. No
    // file can be created below it, so this save is sure to fail.
    Scratch->Write("Blocker", "x");
    Blocked->SetFileName(TEXT("..\\Blocker\\EDT_SAVE_BLOCKED.upk"));
    auto* Cam = ActorNamed<ACameraActor>(Editor->GetEditorWorld(), "Cam");
    ASSERT_NE(Cam, nullptr);
    Cam->FOVAngle = 33.0f;
    // Clean is left out on purpose. The map is marked through one of its actors, which shows that
    // any object inside a package can stand for it.
    for (UObject* Obj : {static_cast<UObject*>(Cam), static_cast<UObject*>(Dirty), static_cast<UObject*>(Blocked)})
        Editor->MarkPackageDirty(Obj);

    // A single failed package makes the whole command answer false, although the other two are
    // written. The one message must therefore be about the blocked package.
    EXPECT_FALSE(Editor->Exec(TEXT("OBJ SAVEPACKAGES")));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("EDT_SAVE_BLOCKED"), std::string::npos) << Messages[0];
    // The camera began at 50, so this text can only come from the new save. It matches the start
    // of the number, whatever decimals follow.
    EXPECT_NE(MapBytes().find("FOVAngle=33"), std::string::npos) << "the map is saved";
    EXPECT_TRUE(fs::exists(Scratch->Path / "QuorGame/CookedPC/EDT_SAVE_DIRTY.upk"));
    EXPECT_FALSE(fs::exists(Scratch->Path / "QuorGame/CookedPC/EDT_SAVE_CLEAN.upk"));
    // The package had no file name before. The save gives it one, made of the search path, the
    // package name and .upk.
    EXPECT_EQ(Dirty->GetFileName(), FString(TEXT("..\\QuorGame\\CookedPC\\EDT_SAVE_DIRTY.upk")));
    EXPECT_FALSE(Editor->IsPackageDirty(Dirty));
    EXPECT_FALSE(Editor->IsPackageDirty(Cam->GetOutermost()));
    EXPECT_TRUE(Editor->IsPackageDirty(Blocked)) << "what failed stays to be saved";

    // Nothing dirty: nothing is written.
    Editor->ClearPackageDirty(Blocked);
    const auto Stamp = fs::last_write_time(Scratch->Path / "QuorGame/CookedPC/EDT_SAVE_DIRTY.upk");
    // With the file gone, a map saved without need would show up as a new file. The package file
    // is checked by its time stamp instead.
    fs::remove(MapFile());
    // Having nothing to save counts as success.
    EXPECT_TRUE(Editor->Exec(TEXT("OBJ SAVEPACKAGES")));
    EXPECT_FALSE(fs::exists(MapFile()));
    EXPECT_EQ(fs::last_write_time(Scratch->Path / "QuorGame/CookedPC/EDT_SAVE_DIRTY.upk"), Stamp);
    // Unrooted here so that the collection in TearDown can take them.
    for (UPackage* Package : {Clean, Dirty, Blocked})
        Package->RemoveFromRoot();
    // The search paths are shared by the process and TearDown does not touch them.
    ResetPackageSearchPaths();
}
} // namespace

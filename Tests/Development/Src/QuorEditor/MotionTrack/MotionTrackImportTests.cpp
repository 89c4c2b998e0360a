// The MotionBuilder track file import: the characters, groups, keys and
// Kismet variables it makes in the open Matinee sequence, as one undo step,
// and the files it refuses without changing anything.
#include "Development/Src/QuorEditor/MotionTrack/MotionTrackImport.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/PhysicsAsset.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every test starts from a new map, a package of assets and a sequence that holds one Matinee
// action and its data. A test feeds text through Import, or a file through
// ImportMotionBuilderTrack, and reads the outcome back from the world, the data and the action.
class MotionTrackImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        Editor->NewMap();
        World = Editor->GetEditorWorld();

        // The assets the files name: package "TrackAssets".
        Assets = CreatePackage(TEXT("TrackAssets"));
        // The fixture's plain pointers do not count as references for the garbage collector, so
        // the package and later the sequence are rooted here and unrooted in TearDown.
        Assets->AddToRoot();
        Mesh = ConstructObject<USkeletalMesh>(Assets, FName(TEXT("Figure_SK")), RF_Public | RF_Standalone);
        Set = ConstructObject<UAnimSet>(Assets, FName(TEXT("Figure_AS")), RF_Public | RF_Standalone);
        Physics = ConstructObject<UPhysicsAsset>(Assets, FName(TEXT("Figure_PH")), RF_Public | RF_Standalone);
        UObject* Group = ConstructObject<UAnimSet>(Assets, FName(TEXT("Sub")), RF_Public | RF_Standalone);
        // The anim set "Sub" serves only as an outer, which gives the mesh the three-part path
        // TrackAssets.Sub.Deep_SK, so a lookup has to go deeper than package and name.
        DeepMesh = ConstructObject<USkeletalMesh>(Group, FName(TEXT("Deep_SK")), RF_Public | RF_Standalone);

        // The open sequence: a Matinee action with its data, in a sequence.
        Sequence = ConstructObject<USequence>(World, NAME_None, RF_Transactional);
        Sequence->AddToRoot();
        Interp = ConstructObject<USeqAct_Interp>(Sequence, NAME_None, RF_Transactional);
        Data = ConstructObject<UInterpData>(Sequence, NAME_None, RF_Transactional);
        // The data sits on the action's first variable link. This is the starting state the tests
        // count from: one link, two sequence objects, no groups and no group instances.
        Interp->VariableLinks[0].LinkedVariables.push_back(Data);
        Sequence->SequenceObjects = {Interp, Data};
        Sequence->InitializeSequence();
    }
    void TearDown() override
    {
        Sequence->RemoveFromRoot();
        Assets->RemoveFromRoot();
        TArray<UObject*> Inside;
        GetObjectsWithOuter(Assets, Inside, true);
        // RF_Standalone would keep the assets alive without a root. The search is recursive, so
        // Deep_SK inside Sub loses the flag too.
        for (UObject* Object : Inside)
            Object->ClearFlags(RF_Standalone);
        Assets->MarkPendingKill();
        EditorEngine.Stop();
        // The collection comes last, once the roots and flags are gone and the engine is stopped,
        // so that the objects of this test can be freed before the next one.
        UObject::CollectGarbage();
    }

    // Reads and imports in one call. Text that the reader refuses never reaches the importer, and
    // Error carries the message of the stage that failed.
    bool Import(const std::string& Text, FString& Error)
    {
        TArray<FMotionTrackActor> Actors;
        return ReadMotionTrackText(Text, Actors, Error) &&
               ImportMotionBuilderTrackActors(Actors, Interp, Error);
    }
    // Keeps the order of the world's actor list; the tests rely on it to match the characters in
    // file order.
    TArray<ASkeletalMeshActor*> MeshActors() const
    {
        TArray<ASkeletalMeshActor*> Out;
        for (AActor* Actor : World->GetActors())
            if (auto* Mesh = Cast<ASkeletalMeshActor>(Actor))
                Out.push_back(Mesh);
        return Out;
    }
    // Each group as "name: seq@start seq@start ..."
    std::vector<std::string> Groups() const
    {
        std::vector<std::string> Out;
        for (const UInterpGroup* Group : Data->InterpGroups)
        {
            std::string Line = Group->GroupName.ToString().ToUtf8() + ":";
            // Only anim control tracks add to the line, so a group without keys reads as "Guard:".
            // The time is the first four characters of six-decimal text: 0.5 becomes "0.500000"
            // and then "0.50", which gives two decimals for starts from 0 up to 10.
            for (const UInterpTrack* Track : Group->InterpTracks)
                if (const auto* Anim = Cast<UInterpTrackAnimControl>(const_cast<UInterpTrack*>(Track)))
                    for (const FAnimControlTrackKey& Key : Anim->AnimSeqs)
                        Line += " " + Key.AnimSeqName.ToString().ToUtf8() + "@" +
                                std::to_string(Key.StartTime).substr(0, 4);
            Out.push_back(Line);
        }
        return Out;
    }
    // What the action's group link holds: the actor of its one variable.
    AActor* LinkedActor(const UInterpGroup* Group) const
    {
        // The lookup goes by group name, not by instance. No actor and several actors both give
        // null, so a missing link and a doubled one each fail the comparison with the expected
        // actor.
        TArray<AActor*> Actors;
        Interp->GetGroupActors(Group->GroupName, Actors);
        return Actors.size() == 1 ? Actors[0] : nullptr;
    }

    UEditorEngine* Editor = nullptr;
    FTestEditorEngine EditorEngine;
    UWorld* World = nullptr;
    UPackage* Assets = nullptr;
    USkeletalMesh* Mesh = nullptr;
    USkeletalMesh* DeepMesh = nullptr;
    UAnimSet* Set = nullptr;
    UPhysicsAsset* Physics = nullptr;
    USequence* Sequence = nullptr;
    USeqAct_Interp* Interp = nullptr;
    UInterpData* Data = nullptr;
};
} // namespace

TEST_F(MotionTrackImportTest, ImportsCharactersSequencesAndStartTimes)
{
    struct FCase
    {
        const char* What;
        std::string Body; // inside <quortrack>
        // The expected result of Groups(), in the order of the data's group list.
        std::vector<std::string> Groups;
    };
    // A name already taken gets a number from 0 up added to its whole text: three times "A" gives
    // A, A0, A1, and a second "Cam_1" gives Cam_10, not Cam_2. The Shift_JIS case has no XML
    // declaration, so its bytes must be read that way by default; the expected text is the same
    // name in UTF-8.
    const FCase Cases[] = {
        {"no actor", "", {}},
        {"two characters",
         "<actor name='Figure'><seq name='Walk' start='0.5'/><seq name='Idle' start='2'/></actor>"
         "<actor name='Guard'><seq name='Stand' start='1.25'/></actor>",
         {"Figure: Walk@0.50 Idle@2.00", "Guard: Stand@1.25"}},
        {"keys in time order",
         "<actor name='A'><seq name='Late' start='3'/><seq name='Early' start='1'/></actor>",
         {"A: Early@1.00 Late@3.00"}},
        {"a seq without name adds no key, one without start plays from 0",
         "<actor name='A'><seq start='1'/><seq name='Walk'/></actor>",
         {"A: Walk@0.00"}},
        {"the same name twice", "<actor name='A'/><actor name='A'/><actor name='A'/>", {"A:", "A0:", "A1:"}},
        {"an actor without name", "<actor><seq name='Walk' start='1'/></actor>", {"None: Walk@1.00"}},
        // A trailing "_1" is the name's number: the whole text counts.
        {"numbered names",
         "<actor name='Cam_1'/><actor name='Cam_1'/><actor name='Cam'/>",
         {"Cam_1:", "Cam_10:", "Cam:"}},
        {"a Shift_JIS name",
         "<actor name='\x90\x6C\x95\xA8'><seq name='\x95\xE0\x82\xAB' start='1'/></actor>",
         {"\xE4\xBA\xBA\xE7\x89\xA9: \xE6\xAD\xA9\xE3\x81\x8D@1.00"}},
        {"other elements and text are skipped",
         "text<prop name='X'/><actor name='A'>more<key name='K'/><seq name='W' start='1'/></actor>",
         {"A: W@1.00"}},
    };
    for (const FCase& C : Cases)
    {
        // Only the data's groups are emptied between cases; actors, group instances and variable
        // links of earlier cases stay. "A" still comes out as "A:" in several cases, so a name has
        // to be unique among the groups of the data, not among those leftovers.
        Data->InterpGroups.clear();
        FString Error;
        EXPECT_TRUE(Import("<quortrack>" + C.Body + "</quortrack>", Error))
            << C.What << ": " << Error.ToUtf8();
        EXPECT_EQ(Groups(), C.Groups) << C.What;
    }
}

// Only the reader runs here. The asset names are compared as text, so the packages they name need
// not exist.
TEST_F(MotionTrackImportTest, TheSampleTrackNamesTheFiguresPackages)
{
    TArray<FMotionTrackActor> Actors;
    FString Error;
    ASSERT_TRUE(ReadMotionTrackFile(
        FString::FromUtf8(VDK_SOURCE_DIR "/Content/Editor/Samples/CC0010_Scene.track"), Actors, Error))
        << Error.ToUtf8();
    // The size checks are assertions because the lines below index into the lists.
    ASSERT_EQ(Actors.size(), 2u);
    EXPECT_EQ(Actors[0].Name.ToUtf8(), "Figure");
    EXPECT_EQ(Actors[0].SkeletalMesh.ToUtf8(), "CC0010_00_00.CC0010_SK_00");
    EXPECT_EQ(Actors[0].AnimSet.ToUtf8(), "CC0010_MOT_0.CC0010_AS_00");
    EXPECT_EQ(Actors[0].PhysicsAsset.ToUtf8(), "CC0010_MOT_0.CC0010_PH_00");
    ASSERT_EQ(Actors[0].Seqs.size(), 3u);
    EXPECT_EQ(Actors[0].Seqs[1].Name.ToUtf8(), "run");
    EXPECT_FLOAT_EQ(Actors[0].Seqs[1].Start, 2.0f);
    EXPECT_TRUE(Actors[1].PhysicsAsset.IsEmpty());
}

TEST_F(MotionTrackImportTest, EachCharacterGetsItsActorAssetsInstanceAndVariable)
{
    FString Error;
    // Both actors share a name. The second has a mesh in a nested path, an anim set name without a
    // package part and a physics asset in a package that does not exist; names that find nothing
    // leave their fields empty and do not fail the import.
    ASSERT_TRUE(
        Import("<?xml version='1.0' encoding='Shift_JIS'?><quortrack>"
               "<actor name='Figure' SkeletalMesh='TrackAssets.Figure_SK' AnimSet='TrackAssets.Figure_AS'"
               " PhysicsAsset='TrackAssets.Figure_PH'><seq name='Walk' start='0'/></actor>"
               "<actor name='Figure' SkeletalMesh='TrackAssets.Sub.Deep_SK' AnimSet='NoDot'"
               " PhysicsAsset='Missing.Thing'/>"
               "</quortrack>",
               Error))
        << Error.ToUtf8();
    const TArray<ASkeletalMeshActor*> Actors = MeshActors();
    ASSERT_EQ(Actors.size(), 2u);
    ASSERT_EQ(Data->InterpGroups.size(), 2u);
    ASSERT_EQ(Interp->GroupInst.size(), 2u);

    // What one character's component should hold. AnimSets is a count, and a null Physics also
    // means that no physics instance was made.
    struct FExpect
    {
        USkeletalMesh* Mesh;
        size_t AnimSets;
        UPhysicsAsset* Physics;
    };
    const FExpect Expected[] = {{Mesh, 1, Physics}, {DeepMesh, 0, nullptr}};
    for (size_t I = 0; I < 2; ++I)
    {
        ASkeletalMeshActor* Actor = Actors[I];
        USkeletalMeshComponent* Comp = Actor->SkeletalMeshComponent;
        ASSERT_NE(Comp, nullptr);
        EXPECT_EQ(Comp->SkeletalMesh, Expected[I].Mesh) << I;
        ASSERT_EQ(Comp->AnimSets.size(), Expected[I].AnimSets) << I;
        if (Expected[I].AnimSets)
            EXPECT_EQ(Comp->AnimSets[0], Set);
        EXPECT_EQ(Comp->PhysicsAsset, Expected[I].Physics) << I;
        EXPECT_EQ(Comp->bHasPhysicsAssetInstance, Expected[I].Physics != nullptr) << I;
        EXPECT_FLOAT_EQ(Actor->Location.X + Actor->Location.Y + Actor->Location.Z, 0.0f);

        UInterpGroup* Group = Data->InterpGroups[I];
        UInterpGroupInst* Inst = Interp->GroupInst[I];
        EXPECT_EQ(Inst->Group, Group);
        EXPECT_EQ(Inst->GetGroupActor(), Actor);
        // The second character has no seq but still gets its anim track and track instance, just
        // without keys.
        ASSERT_EQ(Group->InterpTracks.size(), 1u);
        ASSERT_EQ(Inst->TrackInst.size(), 1u);
        EXPECT_TRUE(Group->InterpTracks[0]->IsA(UInterpTrackAnimControl::StaticClass()));
        EXPECT_TRUE(Inst->TrackInst[0]->IsA(UInterpTrackInstAnimControl::StaticClass()));
        // Each actor on the link of its own group, through a variable of the sequence.
        EXPECT_EQ(LinkedActor(Group), Actor) << I;
    }
    EXPECT_EQ(Groups(), (std::vector<std::string>{"Figure: Walk@0.00", "Figure0:"}));
    EXPECT_EQ(Sequence->SequenceObjects.size(), 4u); // the action, its data and two variables
    EXPECT_EQ(Interp->VariableLinks.size(), 3u);     // "Data", "Figure", "Figure0"
}

// Every refused file must leave the actors, groups, instances, links, sequence objects and undo
// buffer as they were, so the same starting counts are checked after each one.
TEST_F(MotionTrackImportTest, ABadFileChangesNothing)
{
    FTestScratchDir Dir;
    Dir.Write("other-root.track", "<quorcam><actor name='A'/></quorcam>");
    Dir.Write("unclosed.track", "<quortrack><actor name='A'>");
    // 1e999 is a well-formed number but too large for a float, so it is refused for its value and
    // not for its syntax.
    Dir.Write("bad-start.track",
              "<quortrack><actor name='A'><seq name='W' start='1e999'/></actor></quortrack>");
    // The bad start is in the second actor. The first one is fine, so the test fails if actors are
    // made before the whole file has been checked.
    Dir.Write("nan-start.track",
              "<quortrack><actor name='A'/><actor name='B'><seq name='W' start='nan'/></actor></quortrack>");
    // "missing.track" is not written above; it covers a file that cannot be opened.
    const char* Files[] = {"other-root.track", "unclosed.track", "bad-start.track", "nan-start.track",
                           "missing.track"};
    const size_t ActorsBefore = World->GetActors().size();
    for (const char* File : Files)
    {
        FString Error;
        EXPECT_FALSE(
            ImportMotionBuilderTrack(FString::FromUtf8((Dir.Path / File).string().c_str()), Interp, Error))
            << File;
        EXPECT_FALSE(Error.IsEmpty()) << File;
        EXPECT_EQ(World->GetActors().size(), ActorsBefore) << File;
        EXPECT_TRUE(Data->InterpGroups.empty()) << File;
        EXPECT_TRUE(Interp->GroupInst.empty()) << File;
        EXPECT_EQ(Interp->VariableLinks.size(), 1u) << File;
        EXPECT_EQ(Sequence->SequenceObjects.size(), 2u) << File;
        // A refused file must not leave an empty step behind that the user could undo.
        EXPECT_FALSE(Editor->Trans->CanUndo()) << File;
    }
    // An action that is not ready to take the file is refused the same way.
    FString Error;
    // Without its data link the action has nothing to put groups in. The text itself is valid, so
    // this refusal comes from the importer and not from the reader.
    Interp->VariableLinks[0].LinkedVariables.clear();
    EXPECT_FALSE(Import("<quortrack><actor name='A'/></quortrack>", Error));
    EXPECT_NE(Error.ToUtf8().find("interp data"), std::string::npos) << Error.ToUtf8();
    EXPECT_EQ(World->GetActors().size(), ActorsBefore);
}

TEST_F(MotionTrackImportTest, TheImportIsOneUndoStep)
{
    const size_t ActorsBefore = World->GetActors().size();
    FString Error;
    // Two characters, one with a mesh and a key and one bare, so that one step has to cover
    // several new actors, groups and variables.
    ASSERT_TRUE(Import("<quortrack><actor name='Figure' SkeletalMesh='TrackAssets.Figure_SK'>"
                       "<seq name='Walk' start='1'/></actor><actor name='Guard'/></quortrack>",
                       Error));
    ASSERT_EQ(World->GetActors().size(), ActorsBefore + 2);
    FString Title;
    ASSERT_TRUE(Editor->Trans->CanUndo(&Title));
    EXPECT_EQ(Title.ToUtf8(), "ImportMotionBuilderTrack");
    // Two actors were made, yet the buffer holds one step.
    EXPECT_EQ(Editor->Trans->UndoCount(), 1);

    // One undo has to take back everything: the actors in the world, the groups in the data, and
    // the instances, links and variables of the action and its sequence.
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(World->GetActors().size(), ActorsBefore);
    EXPECT_TRUE(Data->InterpGroups.empty());
    EXPECT_TRUE(Interp->GroupInst.empty());
    EXPECT_EQ(Interp->VariableLinks.size(), 1u);
    EXPECT_EQ(Sequence->SequenceObjects.size(), 2u);

    ASSERT_TRUE(Editor->Redo());
    EXPECT_EQ(World->GetActors().size(), ActorsBefore + 2);
    EXPECT_EQ(Groups(), (std::vector<std::string>{"Figure: Walk@1.00", "Guard:"}));
    ASSERT_EQ(Interp->GroupInst.size(), 2u);
    ASSERT_EQ(MeshActors().size(), 2u);
    EXPECT_EQ(MeshActors()[0]->SkeletalMeshComponent->SkeletalMesh, Mesh);
    // After a redo the restored objects must refer to each other again: the instance to its group,
    // and the group's link to the same actor as the instance.
    for (size_t I = 0; I < 2; ++I)
    {
        EXPECT_EQ(Interp->GroupInst[I]->Group, Data->InterpGroups[I]);
        EXPECT_EQ(LinkedActor(Data->InterpGroups[I]), Interp->GroupInst[I]->GetGroupActor()) << I;
        EXPECT_EQ(Interp->GroupInst[I]->TrackInst.size(), 1u) << I;
    }
    // A second undo shows that the redo left a step that can be taken back in full again.
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(World->GetActors().size(), ActorsBefore);
    EXPECT_TRUE(Interp->GroupInst.empty());
}

// Importing adds actors to the world, and undoing the import removes them. Undoing some other step
// must not do so, even while the group of an actor is gone.
TEST_F(MotionTrackImportTest, UndoingALaterStepLeavesTheImportedActorsAlone)
{
    FString Error;
    ASSERT_TRUE(Import("<quortrack><actor name='Figure'/></quortrack>", Error));
    const size_t Actors = World->GetActors().size();
    // The designer takes the group out (the actor stays in the level), then
    // changes something else and undoes that.
    Editor->BeginTransaction(TEXT("DeleteGroup"));
    // Modify has to come before the change, because it records the old group list that the undo
    // puts back.
    Data->Modify();
    // Only the data's list is emptied. The action keeps its group instance, which is why one
    // instance is still expected after the next undo.
    Data->InterpGroups.clear();
    Editor->EndTransaction();
    Editor->BeginTransaction(TEXT("Comment"));
    Sequence->Modify();
    Sequence->ObjComment = TEXT("changed");
    Editor->EndTransaction();
    // This takes back the comment only; the group stays removed and the actor stays in the level.
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(World->GetActors().size(), Actors);
    EXPECT_EQ(Interp->GroupInst.size(), 1u);
    // Undoing the removal brings the group back beside its actor.
    ASSERT_TRUE(Editor->Undo());
    ASSERT_EQ(Data->InterpGroups.size(), 1u);
    EXPECT_EQ(World->GetActors().size(), Actors);
    EXPECT_EQ(LinkedActor(Data->InterpGroups[0]), MeshActors()[0]);
}

// The footstep track over the drone's small world (grass west of x = 0,
// stone east of it): which table entry a step asks for, and what it plays.
#include "../AI/DroneTestKit.h"

#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"

#include <string>
#include <vector>

namespace
{
class TrackFootstepTest : public FDroneWorldTest
{
protected:
    void SetUp() override
    {
        FDroneWorldTest::SetUp();
        UQuorTrackFootstep::StaticClass();
        UQuorTrackInstFootstep::StaticClass();
        UObject::StaticInitClasses();
        Walker = World->SpawnActor<ASkeletalMeshActor>();
        Mesh = ConstructObject<USkeletalMesh>(Walker, FName(TEXT("SK_Walker")));
        for (const auto& [Name, Parent, Z] :
             {std::tuple{TEXT("root"), 0, 0.0f}, {TEXT("L_Foot"), 0, -40.0f}, {TEXT("R_Foot"), 0, -40.0f}})
        {
            FMeshBone Bone;
            Bone.Name = FName(Name);
            Bone.ParentIndex = Parent;
            Bone.Position = FVector(0, 0, Z);
            Mesh->RefSkeleton.push_back(Bone);
        }
        Mesh->CalculateInvRefMatrices();
        Mesh->FootBoneNames = {FName(TEXT("L_Foot")), FName(TEXT("R_Foot"))};
        Walker->SkeletalMeshComponent->SetSkeletalMesh(Mesh);
        Walker->SetLocation(FVector(-300, 0, 45));
        Walker->SkeletalMeshComponent->UpdateTransforms();
        Walk = ConstructObject<UAnimSequence>(Walker);
        Walk->SequenceName = FName(TEXT("Walk"));
        Node = ConstructObject<UAnimNodeSequence>(Walker);
        Node->SkelComponent = Walker->SkeletalMeshComponent;
        Node->AnimSeq = Walk;

        Group = ConstructObject<UInterpGroup>(World);
        Group->GroupName = FName(TEXT("Walker"));
        Track = ConstructObject<UQuorTrackFootstep>(Group);
        Group->InterpTracks.push_back(Track);
        GroupInst = ConstructObject<UInterpGroupInst>(World);
        GroupInst->InitGroupInst(Group, Walker);
        // Stand-ins for a footstep table and an effect: any objects do.
        Table = ConstructObject<UInterpGroup>(World, FName(TEXT("FT_Walker")));
        Effect = ConstructObject<UInterpGroup>(World, FName(TEXT("EF_Step")));

        FQuorFootstepLinks& Links = GetFootstepLinks();
        Links.GetFootstepInfo =
            [this](UObject* T, int32 Type, FName Surface, USoundCue*&, UObject*& OutEffect)
        {
            Asked.push_back(T->GetName().ToUtf8() + ":" + std::to_string(Type) + ":" +
                            Surface.ToString().ToUtf8());
            OutEffect = Effect;
        };
        Links.SpawnFootEffect = [this](UObject* E, AActor* On, FName Bone)
        {
            EXPECT_EQ(E, Effect);
            EXPECT_EQ(On, Walker);
            Played.push_back(Bone.ToString().ToUtf8());
        };
    }
    void TearDown() override
    {
        GroupInst->TermGroupInst(true);
        FDroneWorldTest::TearDown();
    }
    static FAnimNotifyEvent Step(int32 Foot) { return FAnimNotifyEvent::Footstep(Foot); }
    int32 Notify(int32 Foot) { return Track->Notify(Step(Foot), GroupInst->TrackInst[0], Node); }

    ASkeletalMeshActor* Walker = nullptr;
    USkeletalMesh* Mesh = nullptr;
    UAnimSequence* Walk = nullptr;
    UAnimNodeSequence* Node = nullptr;
    UInterpGroup* Group = nullptr;
    UQuorTrackFootstep* Track = nullptr;
    UInterpGroupInst* GroupInst = nullptr;
    UObject* Table = nullptr;
    UObject* Effect = nullptr;
    std::vector<std::string> Asked;
    std::vector<std::string> Played;
};

TEST_F(TrackFootstepTest, AStepAsksTheTableForItsKindAndSurfaceAndPlaysAtTheFoot)
{
    struct FCase
    {
        const char* What;
        FVector At;
        int32 StepType;
        int32 Foot;
        bool bOwnPair; // the pair names the group actor
        int32 Answer;
        std::vector<std::string> Asked;
        std::vector<std::string> Played;
    };
    const FCase Cases[] = {
        {"grass under the left foot", FVector(-300, 0, 45), 0, 0, true, 1, {"FT_Walker:0:grass"}, {"L_Foot"}},
        {"a plain material gives no name",
         FVector(300, 0, 45),
         3,
         1,
         true,
         1,
         {"FT_Walker:3:None"},
         {"R_Foot"}},
        {"nothing under the foot gives no name",
         FVector(3000, 0, 45),
         0,
         0,
         true,
         1,
         {"FT_Walker:0:None"},
         {"L_Foot"}},
        {"kind 9 still traces", FVector(-300, 0, 45), 9, 0, true, 1, {"FT_Walker:9:grass"}, {"L_Foot"}},
        {"kind 10 is special, untraced",
         FVector(-300, 0, 45),
         10,
         0,
         true,
         1,
         {"FT_Walker:10:sp"},
         {"L_Foot"}},
        {"foot 2 of two feet plays nothing", FVector(-300, 0, 45), 0, 2, true, 1, {}, {}},
        {"a negative foot plays nothing", FVector(-300, 0, 45), 0, -1, true, 1, {}, {}},
        {"pairs of other actors play nothing", FVector(-300, 0, 45), 0, 0, false, 1, {}, {}},
    };
    AActor* Someone = World->SpawnActor<AActor>();
    for (const FCase& C : Cases)
    {
        Asked.clear();
        Played.clear();
        Walker->SetLocation(C.At);
        Walker->SkeletalMeshComponent->UpdateTransforms();
        Walk->FootstepType = C.StepType;
        Track->Footsteps = {{C.bOwnPair ? static_cast<AActor*>(Walker) : Someone, Table}};
        EXPECT_EQ(Notify(C.Foot), C.Answer) << C.What;
        EXPECT_EQ(Asked, C.Asked) << C.What;
        EXPECT_EQ(Played, C.Played) << C.What;
    }
}

TEST_F(TrackFootstepTest, NothingIsHandledWithoutASequenceOrAGroupActor)
{
    Track->Footsteps = {{Walker, Table}};
    Node->AnimSeq = nullptr;
    EXPECT_EQ(Notify(0), 0);
    Node->AnimSeq = Walk;
    GroupInst->GroupActor = nullptr;
    EXPECT_EQ(Notify(0), 0);
    EXPECT_TRUE(Asked.empty());
}

TEST_F(TrackFootstepTest, AMutedFieldAsksButPlaysNothing)
{
    GetFootstepLinks().IsFootstepMuted = [] { return true; };
    Track->Footsteps = {{Walker, Table}, {Walker, nullptr}};
    EXPECT_EQ(Notify(0), 1);
    EXPECT_EQ(Asked, (std::vector<std::string>{"FT_Walker:0:grass"}));
    EXPECT_TRUE(Played.empty());
}

TEST_F(TrackFootstepTest, TheMeshsNotifiesReachTheTrackThroughItsInstance)
{
    Track->Footsteps = {{Walker, Table}};
    ASSERT_TRUE(GroupInst->TrackInst[0]->IsA<UQuorTrackInstFootstep>());
    Walker->SkeletalMeshComponent->NotifyAnim(Node, Step(1));
    FAnimNotifyEvent Other;
    Other.NotifyName = FName(TEXT("Sparkle"));
    Walker->SkeletalMeshComponent->NotifyAnim(Node, Other);
    EXPECT_EQ(Played, (std::vector<std::string>{"R_Foot"}));
}

TEST_F(TrackFootstepTest, TheLevelsCinematicsGetTheTablesOfTheirMeshActors)
{
    ULevel* Level = ConstructObject<ULevel>(World, FName(TEXT("TST_0010_MP0")));
    USequence* Seq = ConstructObject<USequence>(Level, FName(TEXT("Main")));
    auto* Action = ConstructObject<USeqAct_Interp>(Seq);
    auto* Data = ConstructObject<UInterpData>(Seq);
    Data->InterpGroups = {Group};
    auto Bind = [&](const TCHAR* Desc, UObject* Value)
    {
        auto* Var = ConstructObject<USeqVar_Object>(Seq);
        Var->ObjValue = Value;
        int32 Idx = Action->FindVariableLink(Desc);
        if (Idx == INDEX_NONE)
        {
            Action->VariableLinks.push_back(FSeqVarLink{{}, FString(Desc)});
            Idx = int32(Action->VariableLinks.size()) - 1;
        }
        Action->VariableLinks[size_t(Idx)].LinkedVariables.push_back(Var);
    };
    Action->VariableLinks[size_t(Action->FindVariableLink(TEXT("Data")))].LinkedVariables.push_back(Data);
    AActor* Plain = World->SpawnActor<AActor>();
    auto* NoMesh = World->SpawnActor<ASkeletalMeshActor>();
    Bind(TEXT("Walker"), Walker);
    Bind(TEXT("Walker"), Plain);
    Bind(TEXT("Walker"), NoMesh);
    std::vector<std::string> Meshes;
    GetFootstepLinks().FindFootstepTable = [&](const FString& MeshName)
    {
        Meshes.push_back(MeshName.ToUtf8());
        return Table;
    };
    Track->Footsteps = {{Plain, Table}}; // emptied first
    Level_BuildFootstepTables(Level);
    ASSERT_EQ(Track->Footsteps.size(), 1u);
    EXPECT_EQ(Track->Footsteps[0].Actor, Walker);
    EXPECT_EQ(Track->Footsteps[0].Footstep, Table);
    EXPECT_EQ(Meshes, (std::vector<std::string>{"SK_Walker"}));
    // Another level's cinematics are left alone.
    ULevel* OtherLevel = ConstructObject<ULevel>(World, FName(TEXT("TST_0000_MP0")));
    Track->Footsteps.clear();
    Level_BuildFootstepTables(OtherLevel);
    EXPECT_TRUE(Track->Footsteps.empty());
}
} // namespace

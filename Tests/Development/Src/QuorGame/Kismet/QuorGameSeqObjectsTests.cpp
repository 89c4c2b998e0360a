#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/ObjectReferencer.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// An actor with one declared property of each kind the setters write, and
// a canary after the object reference.
class AQuorSeqTestHolder : public AActor
{
    DECLARE_CLASS(AQuorSeqTestHolder, AActor, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*)
    {
        VDK_PROPERTY(AQuorSeqTestHolder, Count, CPF_Edit);
        VDK_PROPERTY(AQuorSeqTestHolder, Speed, CPF_Edit);
        VDK_BITFIELD(AQuorSeqTestHolder, bFirst, CPF_Edit);
        VDK_BITFIELD(AQuorSeqTestHolder, bSecond, CPF_Edit);
        VDK_PROPERTY(AQuorSeqTestHolder, Label, CPF_Edit);
        VDK_PROPERTY(AQuorSeqTestHolder, Partner, CPF_Edit);
        VDK_PROPERTY(AQuorSeqTestHolder, Canary, CPF_Edit);
        VDK_PROPERTY(AQuorSeqTestHolder, Marker, CPF_Edit);
    }
    void Reset()
    {
        Count = 7;
        Speed = 1.5f;
        bFirst = 0;
        bSecond = 1;
        Label = FString(TEXT("old"));
        Partner = nullptr;
    }
    int32 Count = 7;
    float Speed = 1.5f;
    uint32 bFirst : 1 = 0;
    uint32 bSecond : 1 = 1;
    FString Label = FString(TEXT("old"));
    AActor* Partner = nullptr;
    uint32 Canary = 0xA5A5A5A5u;
    FName Marker;
};
IMPLEMENT_CLASS(AQuorSeqTestHolder)

// A track that notes each update (position and whether it jumped); one
// that claims to be a subtitle track shows which skip ran.
class UQuorSeqTestTrack : public UInterpTrack
{
    DECLARE_CLASS(UQuorSeqTestTrack, UInterpTrack, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*) {}
    void UpdateTrack(float NewPosition, UInterpTrackInst*, bool bJump) override
    {
        Updates.push_back(Label + "@" + std::to_string(int(NewPosition * 10.0f)) + (bJump ? " jump" : ""));
    }
    bool IsSubtitleTrack() const override { return bSubtitle; }
    std::string Label;
    bool bSubtitle = false;
    static inline std::vector<std::string> Updates;
};
IMPLEMENT_CLASS(UQuorSeqTestTrack)

// The player's input with the virtual keys the test presses.
class UQuorSeqTestInput : public UQuorPlayerInput
{
    DECLARE_CLASS(UQuorSeqTestInput, UQuorPlayerInput, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*) {}
    bool IsVKeyTrg(uint8 VKey) const override { return Pressed.count(VKey) != 0; }
    std::set<uint8> Pressed;
};
IMPLEMENT_CLASS(UQuorSeqTestInput)

// The options object of the skip watcher: bit 0 of its flags is the subtitle skip.
class UQuorSeqTestSkipOptions : public UObject
{
    DECLARE_CLASS(UQuorSeqTestSkipOptions, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*) { VDK_PROPERTY(UQuorSeqTestSkipOptions, Flags, CPF_Edit); }
    int32 Flags = 0;
};
IMPLEMENT_CLASS(UQuorSeqTestSkipOptions)

namespace
{
using Strings = std::vector<std::string>;

// The map's sequence with the window and menu managers up and the game's
// player controller (its input pressed by the test) as player 0.
class QuorGameSeqObjectTest : public FKismetWorldTest
{
protected:
    void SetUp() override
    {
        for (UClass* C : {UPellMenuManager::StaticClass(), UPellWindowManager::StaticClass(),
                          AQuorPlayerController::StaticClass(), AQuorSeqTestHolder::StaticClass(),
                          UQuorSeqTestTrack::StaticClass(), UQuorSeqTestInput::StaticClass(),
                          USeqAct_EventSkipControl::StaticClass(), USeqAct_Interp::StaticClass()})
            (void)C;
        FKismetWorldTest::SetUp();
        Menu = UPellMenuManager::CreateInstance();
        Windows = UPellWindowManager::CreateInstance();
        World->DestroyActor(Controller);
        Quor = World->SpawnActor<AQuorPlayerController>();
        Controller = Quor;
        Quor->Possess(PlayerPawn);
        Input = ConstructObject<UQuorSeqTestInput>(Quor);
        Quor->PlayerInput = Input;
        ASSERT_EQ(World->GetPlayerController(0), Quor);
        GActiveControllerId = -1;
        UQuorSeqTestTrack::Updates.clear();
        QuorGameSeqObjects_InstallLinks();
        FPellMessageLinks& Messages = PellMessage_GetLinks();
        SavedMessages = Messages;
        Messages.FindInput = [this]() -> UObject* { return Input; };
        Messages.IsVKeyTrg = [this](UObject* In, uint8 VKey)
        { return In == Input && Input->Pressed.count(VKey); };
    }
    void TearDown() override
    {
        PellMessage_GetLinks() = SavedMessages;
        PellCommonWindow_GetLinks() = {};
        GActiveControllerId = -1;
        appCancelAsyncLoading();
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        FKismetWorldTest::TearDown();
    }

    // The keys are down for the sequence's update only (the pause button
    // would also resume a pause menu that opened at once).
    void Frame(std::set<uint8> Keys = {}, float Seconds = 0.1f)
    {
        Input->Pressed = std::move(Keys);
        Sequence->UpdateOp(Seconds);
        Input->Pressed.clear();
        Windows->Tick(Seconds);
    }
    template <class T> T* MakeVar() { return ConstructObject<T>(Sequence); }
    USeqVar_Object* ObjectVar(UObject* Value)
    {
        auto* Var = MakeVar<USeqVar_Object>();
        Var->ObjValue = Value;
        return Var;
    }

    // A cinematic of Length seconds with a director group (unless
    // bDirector is false) holding a plain recording track and one that
    // counts as a subtitle track.
    USeqAct_Interp* MakeCinematic(float Length = 10.0f, bool bDirector = true)
    {
        auto* Data = MakeVar<UInterpData>();
        Data->InterpLength = Length;
        UInterpGroup* Group =
            bDirector ? ConstructObject<UInterpGroupDirector>(Data) : ConstructObject<UInterpGroup>(Data);
        auto* Plain = ConstructObject<UQuorSeqTestTrack>(Group);
        Plain->Label = "plain";
        auto* Subtitle = ConstructObject<UQuorSeqTestTrack>(Group);
        Subtitle->Label = "subtitle";
        Subtitle->bSubtitle = true;
        Group->InterpTracks = {Plain, Subtitle};
        Data->InterpGroups = {Group};
        auto* Interp = Make<USeqAct_Interp>();
        Interp->VariableLinks[0].LinkedVariables.push_back(Data);
        return Interp;
    }

    UPellMenuManager* Menu = nullptr;
    UPellWindowManager* Windows = nullptr;
    AQuorPlayerController* Quor = nullptr;
    UQuorSeqTestInput* Input = nullptr;
    FPellMessageLinks SavedMessages;
};

// ---- Property setters ----

TEST_F(QuorGameSeqObjectTest, SetPropertyWritesEachKindFromItsLinkAndLeavesTheRestAlone)
{
    auto* Holder = World->SpawnActor<AQuorSeqTestHolder>();
    auto* Other = World->SpawnActor<AQuorSeqTestHolder>();
    // The partner's address does not fit in 32 bits on this platform: the
    // reference must come back whole.
    ASSERT_GT(uint64(uintptr_t(Other)), uint64(0xFFFFFFFFu));
    auto* Bool = MakeVar<USeqVar_Bool>();
    Bool->bValue = true;
    auto* Int = MakeVar<USeqVar_Int>();
    Int->IntValue = -42;
    auto* Float = MakeVar<USeqVar_Float>();
    Float->FloatValue = 2.25f;
    auto* Str = MakeVar<USeqVar_String>();
    Str->StrValue = FString(TEXT("new"));
    USeqVar_Object* Obj = ObjectVar(Other);

    const struct
    {
        const char* Property;
        bool bLinkValues;
        int32 Count;
        float Speed;
        bool bFirst;
        bool bSecond;
        const char* Label;
        AActor* Partner;
    } Cases[] = {
        {"Count", true, -42, 1.5f, false, true, "old", nullptr},
        {"Speed", true, 7, 2.25f, false, true, "old", nullptr},
        {"bFirst", true, 7, 1.5f, true, true, "old", nullptr},
        {"Label", true, 7, 1.5f, false, true, "new", nullptr},
        {"Partner", true, 7, 1.5f, false, true, "old", Other},
        {"Marker", true, 7, 1.5f, false, true, "old", nullptr},      // a name: not a kind it writes
        {"NoSuchThing", true, 7, 1.5f, false, true, "old", nullptr}, // not found
        {"Count", false, 7, 1.5f, false, true, "old", nullptr},      // nothing linked
        {"Partner", false, 7, 1.5f, false, true, "old", nullptr},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Property + std::string(C.bLinkValues ? "" : " unlinked"));
        Holder->Reset();
        auto* Set = Make<USeqAct_SetProperty>();
        Set->PropertyName = FName(*FString::FromUtf8(C.Property));
        Link(Set, TEXT("Target"), ObjectVar(Holder));
        if (C.bLinkValues)
        {
            Link(Set, TEXT("Bool"), Bool);
            Link(Set, TEXT("Int"), Int);
            Link(Set, TEXT("Float"), Float);
            Link(Set, TEXT("String"), Str);
            Link(Set, TEXT("Object"), Obj);
        }
        Place(Set);
        ASSERT_TRUE(Sequence->QueueImpulse(Set, 0));
        Sequence->UpdateOp(0.1f);
        EXPECT_EQ(Holder->Count, C.Count);
        EXPECT_EQ(Holder->Speed, C.Speed);
        EXPECT_EQ(Holder->bFirst != 0, C.bFirst);
        EXPECT_EQ(Holder->bSecond != 0, C.bSecond) << "the neighbouring bit is kept";
        EXPECT_EQ(Holder->Label.ToUtf8(), C.Label);
        EXPECT_EQ(Holder->Partner, C.Partner);
        EXPECT_EQ(Holder->Canary, 0xA5A5A5A5u) << "nothing written past the reference";
        EXPECT_EQ(Fired(Set), "1") << "the engine activation runs either way";
    }
}

TEST_F(QuorGameSeqObjectTest, SetPropertyRefusesAnObjectOfTheWrongClassAndSkipsDyingTargets)
{
    auto* Holder = World->SpawnActor<AQuorSeqTestHolder>();
    auto* Dying = World->SpawnActor<AQuorSeqTestHolder>();
    auto* Int = MakeVar<USeqVar_Int>();
    Int->IntValue = 99;
    auto* Set = Make<USeqAct_SetProperty>();
    Set->PropertyName = FName(TEXT("Partner"));
    Link(Set, TEXT("Target"), ObjectVar(Holder));
    Link(Set, TEXT("Object"), ObjectVar(Int)); // a variable is no actor
    Place(Set);
    ASSERT_TRUE(Sequence->QueueImpulse(Set, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Holder->Partner, nullptr);
    EXPECT_EQ(Holder->Canary, 0xA5A5A5A5u);

    auto* Count = Make<USeqAct_SetProperty>();
    Count->PropertyName = FName(TEXT("Count"));
    Link(Count, TEXT("Target"), ObjectVar(Dying));
    Link(Count, TEXT("Int"), Int);
    Place(Count);
    Dying->MarkPendingKill();
    ASSERT_TRUE(Sequence->QueueImpulse(Count, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Dying->Count, 7);
}

TEST_F(QuorGameSeqObjectTest, SetSkeletalMeshPropertyChangesOnlyTheFirstSkeletalMesh)
{
    auto* Actor = World->SpawnActor<AActor>();
    auto* First = ConstructObject<USkeletalMeshComponent>(Actor);
    auto* Second = ConstructObject<USkeletalMeshComponent>(Actor);
    Actor->AttachComponent(First);
    Actor->AttachComponent(Second);
    auto* Float = MakeVar<USeqVar_Float>();
    Float->FloatValue = 321.0f;
    auto* Set = Make<USeqAct_SetSkeletalMeshProperty>();
    Set->PropertyName = FName(TEXT("BoundsRadius"));
    Link(Set, TEXT("Target"), ObjectVar(Actor));
    Link(Set, TEXT("Target"), ObjectVar(MakeVar<USeqVar_Int>()));
    Link(Set, TEXT("Float"), Float);
    Place(Set);
    const float Before = Second->BoundsRadius;
    ASSERT_TRUE(Sequence->QueueImpulse(Set, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(First->BoundsRadius, 321.0f);
    EXPECT_EQ(Second->BoundsRadius, Before);
}

TEST_F(QuorGameSeqObjectTest, SetSkelControlScaleSetsTheNamedControlsOfTheTargetsTrees)
{
    auto* Actor = World->SpawnActor<AActor>();
    auto* Mesh = ConstructObject<USkeletalMeshComponent>(Actor);
    Actor->AttachComponent(Mesh);
    auto* Tree = ConstructObject<UAnimTree>(Mesh);
    Mesh->Animations = Tree;
    auto* Arm = ConstructObject<USkelControlBase>(Tree);
    auto* Leg = ConstructObject<USkelControlBase>(Tree);
    auto* Head = ConstructObject<USkelControlBase>(Tree);
    Arm->ControlName = FName(TEXT("Arm"));
    Leg->ControlName = FName(TEXT("Leg"));
    Head->ControlName = FName(TEXT("Head"));
    Arm->NextControl = Leg;
    Tree->SkelControlLists = {FSkelControlListHead{FName(TEXT("b1")), Arm},
                              FSkelControlListHead{FName(TEXT("b2")), Head}};
    auto* Scale = Make<USeqAct_SetSkelControlScale>();
    Scale->ControlNames = {FName(TEXT("Leg")), FName(TEXT("Head"))};
    Scale->Strength = 0.25f;
    Scale->BlendTime = 0.0f;
    Link(Scale, TEXT("Target"), ObjectVar(Actor));
    Place(Scale);
    ASSERT_TRUE(Sequence->QueueImpulse(Scale, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Arm->StrengthTarget, 1.0f);
    EXPECT_EQ(Leg->StrengthTarget, 0.25f);
    EXPECT_EQ(Head->StrengthTarget, 0.25f);
    EXPECT_EQ(Fired(Scale), "1");
}

// ---- Integer switch ----

TEST_F(QuorGameSeqObjectTest, SwitchIntFiresEveryMatchingCaseOrOnlyTheDefault)
{
    const struct
    {
        const char* Name;
        std::vector<int32> Values;
        int32 Switch;
        const char* Fired;
    } Cases[] = {
        {"two cases of one value", {1, 2, 1}, 1, "1010"},
        {"one match", {1, 2, 1}, 2, "0100"},
        {"no match: the default", {1, 2, 1}, 5, "0001"},
        {"no cases: the default", {}, 0, "1"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        auto* Switch = Make<USeqCond_SwitchInt>();
        for (int32 V : C.Values)
            Switch->Cases.push_back(FSwitchIntCase{V, INDEX_NONE});
        Switch->UpdateDynamicLinks();
        Switch->SwitchValue = C.Switch;
        Place(Switch);
        ASSERT_TRUE(Sequence->QueueImpulse(Switch, 0));
        Sequence->UpdateOp(0.1f);
        EXPECT_EQ(Fired(Switch), C.Fired);
    }
}

TEST_F(QuorGameSeqObjectTest, SwitchIntRebuildNamesOneLinkPerCaseAndKeepsTheDefaultLast)
{
    auto* Switch = Make<USeqCond_SwitchInt>();
    Switch->Cases = {{10, INDEX_NONE}, {20, INDEX_NONE}};
    Switch->UpdateDynamicLinks();
    const auto Descs = [Switch]
    {
        std::string Out;
        for (const FSeqOpOutputLink& L : Switch->OutputLinks)
            Out += L.LinkDesc.ToUtf8() + ",";
        return Out;
    };
    EXPECT_EQ(Descs(), "10,20,Default,");
    EXPECT_EQ(Switch->Cases[1].LinkIndex, 1);
    // The first case goes; a new one comes at the end. The old link 0 is
    // dropped and the remaining links follow the cases again.
    Switch->Cases = {{20, 1}, {30, INDEX_NONE}};
    Switch->UpdateDynamicLinks();
    EXPECT_EQ(Descs(), "20,30,Default,");
    EXPECT_EQ(Switch->Cases[0].LinkIndex, 0);
    EXPECT_EQ(Switch->Cases[1].LinkIndex, 1);
    Switch->Cases.clear();
    Switch->UpdateDynamicLinks();
    EXPECT_EQ(Descs(), "Default,");
}

// ---- Variables ----

TEST_F(QuorGameSeqObjectTest, GlobalVariablesOfOneIndexShareTheirEntryAcrossSequences)
{
    auto* Other = ConstructObject<USequence>(World->GetPersistentLevel());
    auto* A = MakeVar<USeqVar_GlobalInt>();
    auto* B = ConstructObject<USeqVar_GlobalInt>(Other);
    auto* C = MakeVar<USeqVar_GlobalInt>();
    A->GlobalIndex = B->GlobalIndex = 200;
    C->GlobalIndex = 201;
    *A->GetIntRef() = -5;
    EXPECT_EQ(*B->GetIntRef(), -5);
    EXPECT_EQ(B->GetValueStr().ToUtf8(), "-5");
    EXPECT_EQ(*C->GetIntRef(), 0);
    EXPECT_EQ(QuorSeq_GlobalIntTable()[200], -5);

    auto* X = MakeVar<USeqVar_GlobalBool>();
    auto* Y = ConstructObject<USeqVar_GlobalBool>(Other);
    X->GlobalIndex = Y->GlobalIndex = 255;
    EXPECT_EQ(Y->GetValueStr().ToUtf8(), "False");
    *X->GetBoolRef() = true;
    EXPECT_EQ(Y->GetValueStr().ToUtf8(), "True");
    QuorSeq_GlobalIntTable()[200] = 0;
    QuorSeq_GlobalBoolTable()[255] = false;
}

TEST_F(QuorGameSeqObjectTest, PlayerVariablesReadThePawnAndCameraOfTheirPlayerEachTime)
{
    auto* Pawn = MakeVar<USeqVar_PlayerPawn>();
    auto* Camera = MakeVar<USeqVar_PlayerCamera>();
    ASSERT_NE(Pawn->GetObjectRef(0), nullptr);
    EXPECT_EQ(*Pawn->GetObjectRef(0), PlayerPawn);
    EXPECT_EQ(Pawn->GetObjectRef(1), nullptr) << "no second player";
    EXPECT_EQ(Camera->GetObjectRef(0), nullptr) << "no camera yet";
    ACamera* Made = Quor->SpawnPlayerCamera(AQuorPlayerCamera::StaticClass());
    ASSERT_NE(Camera->GetObjectRef(0), nullptr);
    EXPECT_EQ(*Camera->GetObjectRef(0), Made);
    Quor->UnPossess();
    EXPECT_EQ(*Pawn->GetObjectRef(0), nullptr) << "read anew";
    EXPECT_EQ(Pawn->GetValueStr().ToUtf8(), "PlayerPawn");
    EXPECT_EQ(Camera->GetValueStr().ToUtf8(), "PlayerCamera");
}

// ---- Foot IK, camera ----

TEST_F(QuorGameSeqObjectTest, ToggleFootIkSetsClearsOrTurnsOverTheSuppressionBit)
{
    auto* Pawn = World->SpawnActor<AQuorPawnBase>();
    const struct
    {
        int32 Input;
        bool bBefore;
        bool bAfter;
        const char* Fired;
    } Cases[] = {
        {0, true, false, "10"},
        {1, false, true, "01"},
        {2, true, false, "10"},
        {2, false, true, "01"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Input);
        auto* Toggle = Make<USeqAct_QuorToggleFootIk>();
        Link(Toggle, TEXT("Target"), ObjectVar(Pawn));
        Place(Toggle);
        Pawn->ActorFlags = C.bBefore ? (Pawn->ActorFlags | ACTORFLAG_NoFootPlacement)
                                     : (Pawn->ActorFlags & ~ACTORFLAG_NoFootPlacement);
        ASSERT_TRUE(Sequence->QueueImpulse(Toggle, C.Input));
        Sequence->UpdateOp(0.1f);
        EXPECT_EQ((Pawn->ActorFlags & ACTORFLAG_NoFootPlacement) != 0, C.bAfter);
        EXPECT_EQ(Fired(Toggle), C.Fired);
    }
    // No target, or none that is a game pawn: output 1 and nothing changes.
    auto* Empty = Make<USeqAct_QuorToggleFootIk>();
    auto* NotAPawn = Make<USeqAct_QuorToggleFootIk>();
    Link(NotAPawn, TEXT("Target"), ObjectVar(PlayerPawn));
    Place(Empty, NotAPawn);
    Sequence->QueueImpulse(Empty, 0);
    Sequence->QueueImpulse(NotAPawn, 0);
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Fired(Empty), "01");
    EXPECT_EQ(Fired(NotAPawn), "01");
}

TEST_F(QuorGameSeqObjectTest, CameraShakeIsKeyedByTheActionsNameAndFiresWithOrWithoutACamera)
{
    auto* Shake = Make<USeqAct_QuorSetCamShake>();
    Shake->ShakeParams.Duration = 2.0f;
    Place(Shake);
    ASSERT_TRUE(Sequence->QueueImpulse(Shake, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Fired(Shake), "10") << "no camera: the output still fires";

    auto* Camera = Cast<AQuorPlayerCamera>(Quor->SpawnPlayerCamera(AQuorPlayerCamera::StaticClass()));
    ASSERT_NE(Camera, nullptr);
    ASSERT_TRUE(Sequence->QueueImpulse(Shake, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Fired(Shake), "10");
    ASSERT_EQ(Camera->Shakes.size(), 1u);
    EXPECT_EQ(Camera->Shakes[0].Name, Shake->GetName());
    ASSERT_TRUE(Sequence->QueueImpulse(Shake, 1));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Fired(Shake), "01");
    EXPECT_TRUE(Camera->Shakes.empty());
}

TEST_F(QuorGameSeqObjectTest, SetPlCamRotTurnsToTheChosenSetRelativeToThePawn)
{
    auto* Data = ConstructObject<UQuorPlayerCameraData>(Quor);
    Quor->CameraModes[0] = Data;
    Quor->CameraModeIndex = 0;
    Quor->DefaultPitch = -30;
    PlayerPawn->Rotation = FRotator(1000, 65000, 0);
    const struct
    {
        const char* Name;
        uint32 DataFlags;
        bool bControllerPitch;
        int32 Yaw;
        int32 Pitch;
    } Cases[] = {
        // Set A: 90 degrees yaw, -45 pitch; set B: 180 and 10; wrapped into 0..65535.
        {"set A", 1, false, (16384 + 65000) & 0xFFFF, (-8192 + 1000) & 0xFFFF},
        {"set B", 0, false, (32768 + 65000) & 0xFFFF, 1820 + 1000},
        {"the controller's pitch", 1, true, (16384 + 65000) & 0xFFFF, (-5461 + 1000) & 0xFFFF},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Data->Flags = C.DataFlags;
        auto* Rot = Make<USeqAct_SetPlCamRot>();
        Rot->YawA = 90;
        Rot->PitchA = -45;
        Rot->YawB = 180;
        Rot->PitchB = 10;
        Rot->InterpTime = 0.5f;
        Rot->bUseControllerPitch = C.bControllerPitch;
        Place(Rot);
        ASSERT_TRUE(Sequence->QueueImpulse(Rot, 0));
        Sequence->UpdateOp(0.1f);
        EXPECT_TRUE(Quor->YawRotation.bRunning);
        EXPECT_EQ(Quor->YawRotation.Target, C.Yaw);
        EXPECT_EQ(Quor->PitchRotation.Target, C.Pitch);
        EXPECT_EQ(Fired(Rot), "1");
    }
}

// ---- Post-process ----

TEST_F(QuorGameSeqObjectTest, SetPostProcessChainReplacesTheFirstPlayersChainsWithACopy)
{
    auto* Action = Make<USeqAct_SetPostProcessChain>();
    Place(Action);
    ASSERT_TRUE(Sequence->QueueImpulse(Action, 0));
    Sequence->UpdateOp(0.1f); // no player: nothing to do
    auto* Player = ConstructObject<ULocalPlayer>(GetTransientPackage());
    UObject* Old = ConstructObject<UQuorSeqTestSkipOptions>(Player);
    Player->InsertPostProcessingChain(Old, 0, true);
    auto* Chain = ConstructObject<UQuorSeqTestSkipOptions>(Sequence);
    Chain->Flags = 5;
    Action->Chain = Chain;
    ASSERT_TRUE(Sequence->QueueImpulse(Action, 0));
    Sequence->UpdateOp(0.1f);
    ASSERT_EQ(Player->GetPostProcessChains().size(), 1u);
    auto* Copy = Cast<UQuorSeqTestSkipOptions>(Player->GetPostProcessChains()[0]);
    ASSERT_NE(Copy, nullptr);
    EXPECT_NE(Copy, Chain) << "a clone, so the level's chain stays as authored";
    EXPECT_EQ(Copy->Flags, 5);
    EXPECT_EQ(Fired(Action), "0") << "no output";
    Player->MarkPendingKill();
}

// ---- Movies ----

TEST_F(QuorGameSeqObjectTest, PlayMovieModesAndNoOutput)
{
    const struct
    {
        bool bLoop, bFromStream;
        uint32 Mode;
    } Cases[] = {{false, false, 1}, {true, false, 129}, {false, true, 0}, {true, true, 128}};
    for (const auto& C : Cases)
    {
        auto* Play = Make<USeqAct_PlayMovie>();
        Play->bLoop = C.bLoop;
        Play->bFromStream = C.bFromStream;
        EXPECT_EQ(Play->GetMovieMode(), C.Mode) << C.bLoop << C.bFromStream;
    }
    Strings Calls;
    FFullScreenMovieHooks& Hooks = GetFullScreenMovie().GetHooks();
    Hooks.PlayRequested = [&](const FString& Name) { Calls.push_back("play " + Name.ToUtf8()); };
    auto* Play = Make<USeqAct_PlayMovie>();
    Play->MovieName = FString(TEXT("Movies\\ev_0010.bik"));
    Place(Play);
    ASSERT_TRUE(Sequence->QueueImpulse(Play, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Calls, Strings{"play ev_0010"});
    EXPECT_EQ(Fired(Play), "0");
    GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
    Hooks = {};
}

// A one-second clip of the game tree played by the engine's movie player.
TEST_F(QuorGameSeqObjectTest, WaitMovieWaitsForItsFrameOrTheEnd)
{
    FTestScratchDir Dir("SeqObjectMovies");
    std::filesystem::create_directories(Dir.Path / "Binaries");
    std::filesystem::create_directories(Dir.Path / "QuorGame" / "Movies");
    std::filesystem::copy_file(std::filesystem::path(VDK_GAME_DIR) / "QuorGame" / "Movies" / "encount_01.mkv",
                               Dir.Path / "QuorGame" / "Movies" / "encount_01.mkv");
    GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const struct
    {
        int32 WaitFrame;
        bool bPlayingAtFinish;
    } Cases[] = {{0, false}, {5, true}, {100000, false}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.WaitFrame);
        Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\encount_01.bik"));
        auto* Wait = Make<USeqAct_WaitMovie>();
        Wait->WaitFrame = C.WaitFrame;
        Place(Wait);
        ASSERT_TRUE(Sequence->QueueImpulse(Wait, 0));
        int32 Frames = 0;
        for (Sequence->UpdateOp(0.05f); Wait->bActive && Frames < 100; ++Frames)
        {
            Movie.GameThreadTick(0.05f);
            Sequence->UpdateOp(0.05f);
        }
        EXPECT_FALSE(Wait->bActive);
        EXPECT_EQ(Fired(Wait), "1");
        EXPECT_EQ(Movie.GameThreadIsMoviePlaying(TEXT("encount_01")), C.bPlayingAtFinish);
        if (C.bPlayingAtFinish)
        {
            EXPECT_GE(Movie.GameThreadGetCurrentFrame(), C.WaitFrame);
        }
        Movie.GameThreadStopMovie(0.0f, false, true);
    }
    GFileManager->SetBaseDir(FString());
}

TEST_F(QuorGameSeqObjectTest, WaitMovieFinishesAtOnceWithoutAMovie)
{
    GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
    auto* Wait = Make<USeqAct_WaitMovie>();
    Wait->WaitFrame = 30;
    Place(Wait);
    ASSERT_TRUE(Sequence->QueueImpulse(Wait, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_FALSE(Wait->bActive);
    EXPECT_FALSE(Wait->bAborted);
}

// ---- Keep-resident loads ----

TEST_F(QuorGameSeqObjectTest, KeepStartRootsALoadedReferencerUntilKeepEndLetsGo)
{
    UPackage* Package = CreatePackage(TEXT("KEEP_TEST"));
    auto* Referencer =
        ConstructObject<UObjectReferencer>(UObjectReferencer::StaticClass(), Package, FName(TEXT("KeepSet")));
    auto* Start = Make<USeqAct_KeepStart>();
    Start->PackageName = FString(TEXT("KEEP_TEST"));
    Start->ObjectName = FString(TEXT("KeepSet"));
    auto* End = Make<USeqAct_KeepEnd>();
    End->PackageName = FString(TEXT("keep_test"));
    End->ObjectName = FString(TEXT("KEEPSET"));
    Place(Start, End);
    ASSERT_TRUE(Sequence->QueueImpulse(Start, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Start->KeptReferencer, Referencer) << "an already loaded package answers at once";
    EXPECT_TRUE(Referencer->HasAnyFlags(RF_RootSet));
    EXPECT_FALSE(Start->bActive) << "finished";
    ASSERT_TRUE(Sequence->QueueImpulse(End, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Start->KeptReferencer, nullptr);
    EXPECT_FALSE(Referencer->HasAnyFlags(RF_RootSet));
    EXPECT_EQ(Fired(End), "0");
}

TEST_F(QuorGameSeqObjectTest, KeepStartOfAMissingPackageKeepsWaiting)
{
    auto* Start = Make<USeqAct_KeepStart>();
    Start->PackageName = FString(TEXT("NO_SUCH_PACKAGE_KEEP"));
    Start->ObjectName = FString(TEXT("Nothing"));
    Place(Start);
    ASSERT_TRUE(Sequence->QueueImpulse(Start, 0));
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(appGetNumAsyncLoads(), 1);
    appProcessAsyncLoading();
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Start->KeptReferencer, nullptr);
    EXPECT_TRUE(Start->bActive);
}

// ---- Event skip ----

TEST_F(QuorGameSeqObjectTest, EventSkipEventFiresOnceMoreUncheckedEvenForATest)
{
    auto* Nested = Make<USequence>();
    auto* Event = ConstructObject<USeqEvent_QuorEventSkip>(Nested);
    Event->MaxTriggerCount = 0;
    Nested->SequenceObjects = {Event};
    Place(Nested);
    QuorSeq_FireEventSkipEvents(nullptr, PlayerPawn, false);
    EXPECT_EQ(Event->TriggerCount, 2) << "the check fired it, then once more";
    QuorSeq_FireEventSkipEvents(nullptr, PlayerPawn, true);
    EXPECT_EQ(Event->TriggerCount, 3) << "a test fires only the extra activation";
    Event->bEnabled = false;
    QuorSeq_FireEventSkipEvents(nullptr, PlayerPawn, false);
    EXPECT_EQ(Event->TriggerCount, 3);
}

// The skip watcher next to a playing cinematic; Options chooses the skip.
class EventSkipTest : public QuorGameSeqObjectTest
{
protected:
    void Start(bool bSubtitleSkip, float RetryDelay = 1.0f)
    {
        Interp = MakeCinematic();
        Skip = Make<USeqAct_EventSkipControl>();
        Options = ConstructObject<UQuorSeqTestSkipOptions>(Sequence);
        Options->Flags = bSubtitleSkip ? 0x3 : 0x2;
        Skip->SkipOptions = Options;
        Skip->SkipRetryDelay = RetryDelay;
        Place(Interp, Skip);
        ASSERT_TRUE(Sequence->QueueImpulse(Interp, 0));
        ASSERT_TRUE(Sequence->QueueImpulse(Skip, 0));
        Frame();
        ASSERT_TRUE(Interp->bIsPlaying);
        ASSERT_TRUE(Skip->bActive);
        UQuorSeqTestTrack::Updates.clear();
    }
    // The tracks' updates since the last call.
    static Strings Updates()
    {
        Strings Out = UQuorSeqTestTrack::Updates;
        UQuorSeqTestTrack::Updates.clear();
        return Out;
    }

    USeqAct_Interp* Interp = nullptr;
    USeqAct_EventSkipControl* Skip = nullptr;
    UQuorSeqTestSkipOptions* Options = nullptr;
};

TEST_F(EventSkipTest, TheSkipButtonAsksThroughThePauseMenuAndTheAnswerEndsTheCinematicEitherWay)
{
    const struct
    {
        const char* Name;
        bool bSubtitleSkip;
        Strings Updates; // the tracks updated by the skip
    } Cases[] = {
        {"plain", false, {"plain@100 jump", "subtitle@100 jump"}},
        {"subtitle-aware", true, {"plain@100 jump"}},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Start(C.bSubtitleSkip);
        Windows->SetFade(0, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
        Frame({QUORSKIP_BUTTON});
        EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Asking);
        ASSERT_TRUE(Menu->IsPauseMenuOpen());
        auto* Pause = Windows->FindWindow<UPellPauseMenu>(Menu->GetPauseMenuId());
        ASSERT_NE(Pause, nullptr);
        EXPECT_EQ(Pause->Mode, PELLPAUSE_MODE_SKIP);
        EXPECT_EQ(Pause->SkipAction, Skip);
        EXPECT_TRUE(UPellPauseMenu::IsEventSkipActive()) << "the pause menu sees the live watcher";
        Updates();
        Skip->SkipAnswer = 1;
        Frame();
        EXPECT_FALSE(Skip->bActive);
        EXPECT_EQ(Fired(Skip), "10");
        EXPECT_FALSE(Interp->bIsPlaying);
        EXPECT_EQ(Interp->Position, 10.0f);
        // The frame's play step comes first; the skip is the jump to the end.
        Strings Jumps;
        for (const std::string& U : Updates())
            if (U.ends_with(" jump"))
                Jumps.push_back(U);
        EXPECT_EQ(Jumps, C.Updates);
        EXPECT_EQ(Windows->GetFadeAlpha(0), 0.0f) << "layer 0 stopped";
        Menu->ClosePauseMenu();
        for (int32 I = 0; I < 100 && Menu->IsPauseMenuOpen(); ++I)
            Windows->Tick(0.1f);
        Frame();
    }
}

// The subtitle-aware skip closes what the subtitle track opened and keeps
// it from opening more; the plain skip leaves the subtitles alone.
TEST_F(EventSkipTest, TheSubtitleAwareSkipClosesTheSubtitleWindowsAndSuppressesNewOnes)
{
    QuorGameSeqObjects_GetLinks().EndSubtitles = [](UInterpTrackInst* Inst)
    {
        if (auto* Subtitles = Cast<UInterpTrackInstQuorSubtitle>(Inst))
        {
            Subtitles->CloseSubtitleWindows();
            Subtitles->SetSuppressed(true);
        }
    };
    for (const bool bSubtitleSkip : {false, true})
    {
        SCOPED_TRACE(bSubtitleSkip ? "subtitle-aware" : "plain");
        Interp = MakeCinematic();
        UInterpData* Data = Interp->FindInterpDataFromVariable();
        ASSERT_NE(Data, nullptr);
        auto* Track = ConstructObject<UInterpTrackQuorSubtitle>(Data->InterpGroups[0]);
        Data->InterpGroups[0]->InterpTracks.push_back(Track);
        Skip = Make<USeqAct_EventSkipControl>();
        Options = ConstructObject<UQuorSeqTestSkipOptions>(Sequence);
        Options->Flags = bSubtitleSkip ? 1 : 0;
        Skip->SkipOptions = Options;
        Place(Interp, Skip);
        ASSERT_TRUE(Sequence->QueueImpulse(Interp, 0));
        ASSERT_TRUE(Sequence->QueueImpulse(Skip, 0));
        Frame();
        auto* Inst = Cast<UInterpTrackInstQuorSubtitle>(Interp->GroupInst[0]->TrackInst[2]);
        ASSERT_NE(Inst, nullptr);
        const int32 Open = Windows->CreateWindow<UPellSubtitleWindow>();
        const int32 Gone = 4711; // a window that has gone meanwhile
        Inst->WindowIds = {Open, Gone};
        auto* Window = Windows->FindWindow<UPellSubtitleWindow>(Open);
        ASSERT_NE(Window, nullptr);
        const int32 StateBefore = Window->GetState();

        Skip->SkipState = USeqAct_EventSkipControl::Skip_Asking;
        Skip->SkipAnswer = 1;
        Sequence->UpdateOp(0.1f);
        EXPECT_EQ(Fired(Skip), "10");
        if (bSubtitleSkip)
        {
            EXPECT_TRUE(Inst->WindowIds.empty());
            EXPECT_TRUE(Inst->IsSuppressed());
            EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
        }
        else
        {
            // The track itself was updated to the end and forgot the gone window.
            EXPECT_EQ(Inst->WindowIds, TArray<int32>{Open});
            EXPECT_FALSE(Inst->IsSuppressed());
            EXPECT_EQ(Window->GetState(), StateBefore);
            Inst->WindowIds.clear();
        }
        Window->Close();
        Frame();
    }
    QuorGameSeqObjects_GetLinks() = {};
}

TEST_F(EventSkipTest, TheSkipFadesOutTheCinematicsPlayingSoundOverHalfASecond)
{
    Interp = MakeCinematic();
    UInterpData* Data = Interp->FindInterpDataFromVariable();
    ASSERT_NE(Data, nullptr);
    Data->InterpGroups[0]->InterpTracks.push_back(ConstructObject<UInterpTrackSound>(Data->InterpGroups[0]));
    Skip = Make<USeqAct_EventSkipControl>();
    Place(Interp, Skip);
    ASSERT_TRUE(Sequence->QueueImpulse(Interp, 0));
    ASSERT_TRUE(Sequence->QueueImpulse(Skip, 0));
    Frame();
    auto* Sound = Cast<UInterpTrackInstSound>(Interp->GroupInst[0]->TrackInst[2]);
    ASSERT_NE(Sound, nullptr);
    // A wave of no data keeps playing (no device update ends it).
    auto* Cue = ConstructObject<USoundCue>(Sound);
    Cue->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Cue);
    Sound->PlayAudioComp = ConstructObject<UAudioComponent>(Sound);
    Sound->PlayAudioComp->SoundCue = Cue;
    Sound->PlayAudioComp->Play();
    ASSERT_TRUE(Sound->PlayAudioComp->IsPlaying() && !Sound->PlayAudioComp->IsFinished());
    Skip->SkipState = USeqAct_EventSkipControl::Skip_Asking;
    Skip->SkipAnswer = 1;
    Sequence->UpdateOp(0.1f);
    EXPECT_EQ(Fired(Skip), "10");
    EXPECT_TRUE(Sound->bFadingOutForSkip);
    EXPECT_EQ(Sound->PlayAudioComp->GetFadeTargetLevel(), 0.0f);
}

TEST_F(EventSkipTest, APressWithoutADirectorCinematicOrUnderTheSkipLockAsksNothing)
{
    Start(false);
    Quor->StateB |= QPCB_PAUSE_LOCKED;
    Frame({QUORSKIP_BUTTON});
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching);
    Quor->StateB &= ~QPCB_PAUSE_LOCKED;
    Frame();
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching) << "no press";
    Interp->Stop();
    Frame({QUORSKIP_BUTTON});
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching) << "nothing plays";
    EXPECT_FALSE(Menu->IsPauseMenuOpen());

    auto* Plain = MakeCinematic(10.0f, false);
    Place(Plain, Skip);
    ASSERT_TRUE(Sequence->QueueImpulse(Plain, 0));
    Frame({QUORSKIP_BUTTON});
    EXPECT_TRUE(Plain->bIsPlaying);
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching) << "a cinematic without a director";
}

TEST_F(EventSkipTest, AnAutomaticEventAsksWithoutAPressUnlessInputIsManual)
{
    Start(false);
    GActiveControllerId = 3;
    Quor->ControllerFlags |= 1u << 21;
    Frame();
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching);
    Quor->ControllerFlags &= ~(1u << 21);
    Frame();
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Asking);
}

TEST_F(EventSkipTest, ADeclineAsksAgainOnlyAfterTheDelayAndANewPress)
{
    Start(false, 1.0f);
    Frame({QUORSKIP_BUTTON});
    ASSERT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Asking);
    Menu->ClosePauseMenu();
    Skip->SkipAnswer = 0;
    Frame();
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_CoolingDown);
    for (int32 I = 0; I < 5; ++I)
        Frame({QUORSKIP_BUTTON}, 0.1f);
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_CoolingDown) << "half the delay";
    for (int32 I = 0; I < 6; ++I)
        Frame({}, 0.1f);
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching);
    EXPECT_EQ(Skip->SkipAnswer, -1);
    Frame();
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Watching) << "no new press";
    for (int32 I = 0; I < 100 && Menu->IsPauseMenuOpen(); ++I)
        Windows->Tick(0.1f);
    Frame({QUORSKIP_BUTTON});
    EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_Asking);
    EXPECT_TRUE(Interp->bIsPlaying) << "a decline leaves the cinematic playing";
}

TEST_F(EventSkipTest, TheAbortInputFiresTheSecondOutputAndLeavesTheCinematicPlaying)
{
    Start(false);
    ASSERT_TRUE(Sequence->QueueImpulse(Skip, 1));
    Frame();
    EXPECT_FALSE(Skip->bActive);
    EXPECT_EQ(Fired(Skip), "01");
    EXPECT_TRUE(Interp->bIsPlaying);
}

// The pause menu's skip prompt with a real watcher: the skip key in the
// menu answers the action, which ends the cinematic on its next update.
TEST_F(EventSkipTest, ThePauseMenusSkipKeyAnswersTheWatcher)
{
    for (const auto& [Key, Answer] : {std::pair<uint8, int32>{PELLKEY_SKIP, 1}, {PELLKEY_PAUSE, 0}})
    {
        SCOPED_TRACE(int(Key));
        Start(false);
        Frame({QUORSKIP_BUTTON});
        auto* Pause = Windows->FindWindow<UPellPauseMenu>(Menu->GetPauseMenuId());
        ASSERT_NE(Pause, nullptr);
        for (int32 I = 0; I < 200 && Pause->GetState() != PELLWINDOW_OPEN; ++I)
            Windows->Tick(0.1f);
        ASSERT_EQ(Pause->GetState(), PELLWINDOW_OPEN);
        Input->Pressed = {Key};
        Windows->Tick(0.1f);
        Input->Pressed.clear();
        EXPECT_EQ(Skip->SkipAnswer, Answer);
        EXPECT_FALSE(Menu->IsPauseMenuOpen());
        Frame();
        if (Answer == 1)
        {
            EXPECT_EQ(Fired(Skip), "10");
            EXPECT_FALSE(Interp->bIsPlaying);
        }
        else
        {
            EXPECT_EQ(Skip->SkipState, USeqAct_EventSkipControl::Skip_CoolingDown);
            EXPECT_TRUE(Interp->bIsPlaying);
            ASSERT_TRUE(Sequence->QueueImpulse(Skip, 1));
            Frame();
        }
        for (int32 I = 0; I < 100 && Windows->FindWindow(Pause->WindowId); ++I)
            Windows->Tick(0.1f);
        Interp->Stop();
        Frame();
    }
}

} // namespace

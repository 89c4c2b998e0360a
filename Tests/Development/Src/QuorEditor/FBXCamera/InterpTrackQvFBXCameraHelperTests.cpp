// The FBX camera track's editor helper: which groups take the track, and
// which camera data a new key plays, over the Matinee runtime.
#include "Development/Src/QuorEditor/FBXCamera/InterpTrackQvFBXCameraHelper.h"
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Camera data that holds its camera at one point for Duration seconds.
class UHelperTestCameraData : public UQvFBXCameraData
{
    DECLARE_CLASS(UHelperTestCameraData, UQvFBXCameraData, CLASS_None, Engine)
public:
    float GetDuration() const override { return 2.0f; }
    int32 Calc(float, FMatrix& OutMatrix, float& OutRoll, float&) const override
    {
        OutMatrix = FTranslationMatrix(At);
        OutRoll = 0.0f;
        return 0;
    }
    FVector At;
};
IMPLEMENT_CLASS(UHelperTestCameraData)

namespace
{
class FBXCameraHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        UHelperTestCameraData::StaticClass();
        UInterpTrackQvFBXCameraHelper::StaticClass();
        UObject::StaticInitClasses();
        Editor = EditorEngine.Start();
        Holder = ConstructObject<USeqAct_Interp>();
        Holder->AddToRoot();
        Context.Interp = Holder;
        GInterpEditorContext = &Context;
        appSetMessageBoxHandler(
            [this](EAppMsgType, const FString&, const FString& Text)
            {
                Messages.push_back(Text.ToUtf8());
                return int32(AMA_OK);
            });
    }
    void TearDown() override
    {
        appSetMessageBoxHandler(nullptr);
        GInterpEditorContext = nullptr;
        Holder->RemoveFromRoot();
        EditorEngine.Stop();
        UObject::CollectGarbage();
    }
    // A group of the open action, bound to Actor (no instance when null).
    UInterpGroup* AddGroup(AActor* Actor)
    {
        auto* Group = ConstructObject<UInterpGroup>(Holder);
        if (Actor)
        {
            auto* Inst = ConstructObject<UInterpGroupInst>(Holder);
            Inst->InitGroupInst(Group, Actor);
            Holder->GroupInst.push_back(Inst);
        }
        return Group;
    }
    const UInterpTrackHelper* Helper() const
    {
        return UInterpTrackQvFBXCameraHelper::StaticClass()
            ->GetDefaultObject<UInterpTrackQvFBXCameraHelper>();
    }

    FTestEditorEngine EditorEngine;
    UEditorEngine* Editor = nullptr;
    USeqAct_Interp* Holder = nullptr;
    FInterpEditorContext Context;
    std::vector<std::string> Messages;
};
} // namespace

TEST_F(FBXCameraHelperTest, TheTrackNamesThisHelper)
{
    UInterpTrackQvFBXCamera* Track = ConstructObject<UInterpTrackQvFBXCamera>(Holder);
    EXPECT_EQ(FindInterpTrackHelper(Track), Helper());
}

TEST_F(FBXCameraHelperTest, OnlyAGroupOfACameraTakesTheTrackAndARefusalShowsNothing)
{
    struct FCase
    {
        const char* What;
        AActor* Actor;
        bool bInstance;
        bool bAllowed;
    };
    const FCase Cases[] = {
        {"a camera actor", ConstructObject<ACameraActor>(Holder), true, true},
        {"a skeletal mesh actor", ConstructObject<ASkeletalMeshActor>(Holder), true, false},
        {"a group without an instance", ConstructObject<ACameraActor>(Holder), false, false},
    };
    for (const FCase& C : Cases)
    {
        Context.ActiveGroup = AddGroup(C.bInstance ? C.Actor : nullptr);
        EXPECT_EQ(Helper()->ValidateNewTrack(UInterpTrackQvFBXCamera::StaticClass(), false), C.bAllowed)
            << C.What;
    }
    GInterpEditorContext = nullptr; // no Matinee editor open
    EXPECT_FALSE(Helper()->ValidateNewTrack(UInterpTrackQvFBXCamera::StaticClass(), false));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(FBXCameraHelperTest, WithoutSelectedCameraDataTheKeyIsRefusedWithTheMessage)
{
    auto* Track = ConstructObject<UInterpTrackQvFBXCamera>(Holder);
    // Other objects selected do not count.
    Editor->GetSelectedObjects()->Select(ConstructObject<ACameraActor>(Holder));
    EXPECT_FALSE(Helper()->ValidateNewKey(Track, 0.0f));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], LocalizeUnrealEd(TEXT("NoQvFBXCameraDataSelected")).ToUtf8());
    EXPECT_EQ(UInterpTrackQvFBXCameraHelper::GetPendingCameraData(), nullptr);
}

TEST_F(FBXCameraHelperTest, TheNewKeyPlaysTheFirstSelectedDataOnTheCamera)
{
    auto* Camera = ConstructObject<ACameraActor>(Holder);
    UInterpGroup* Group = AddGroup(Camera);
    Context.ActiveGroup = Group;
    ASSERT_TRUE(Helper()->ValidateNewTrack(UInterpTrackQvFBXCamera::StaticClass(), false));
    auto* Track = ConstructObject<UInterpTrackQvFBXCamera>(Group);
    Group->InterpTracks.push_back(Track);
    Helper()->InitNewTrack(Track, false, 0);

    auto* First = ConstructObject<UHelperTestCameraData>(Holder);
    auto* Second = ConstructObject<UHelperTestCameraData>(Holder);
    First->At = FVector(10, 20, 30);
    Second->At = FVector(-5, 0, 0);
    USelection* Selection = Editor->GetSelectedObjects();
    Selection->Select(Camera);
    Selection->Select(First);
    Selection->Select(Second);

    ASSERT_TRUE(Helper()->ValidateNewKey(Track, 1.0f));
    EXPECT_EQ(UInterpTrackQvFBXCameraHelper::GetPendingCameraData(), First);
    const int32 Key = Track->AddKeyframe(1.0f, nullptr, 0);
    ASSERT_GE(Key, 0);
    Helper()->InitNewKey(Track, Key);
    EXPECT_EQ(Track->CameraKeys[size_t(Key)].CameraData, First);
    EXPECT_EQ(UInterpTrackQvFBXCameraHelper::GetPendingCameraData(), nullptr);
    EXPECT_TRUE(Messages.empty());

    // The runtime plays the key's data on the group's camera.
    auto* Inst = ConstructObject<UInterpGroupInst>(Holder);
    Inst->InitGroupInst(Group, Camera);
    ASSERT_EQ(Inst->TrackInst.size(), 1u);
    Track->UpdateTrack(2.0f, Inst->TrackInst[0], false);
    EXPECT_NEAR(Camera->Location.X, 10.0f, 0.01f);
    EXPECT_NEAR(Camera->Location.Y, 20.0f, 0.01f);
    EXPECT_NEAR(Camera->Location.Z, 30.0f, 0.01f);
}

TEST_F(FBXCameraHelperTest, DataFreedBeforeTheKeyIsMadeIsNotWrittenIntoIt)
{
    auto* Track = ConstructObject<UInterpTrackQvFBXCamera>(Holder);
    auto* Data = ConstructObject<UHelperTestCameraData>(Holder);
    Editor->GetSelectedObjects()->Select(Data);
    ASSERT_TRUE(Helper()->ValidateNewKey(Track, 0.0f));
    Editor->GetSelectedObjects()->DeselectAll();
    UObject::StaticDestroyObject(Data);
    const int32 Key = Track->AddKeyframe(0.0f, nullptr, 0);
    Helper()->InitNewKey(Track, Key);
    EXPECT_EQ(Track->CameraKeys[size_t(Key)].CameraData, nullptr);
}

// The Matinee editor's helpers of the game's tracks and of the animation
// control track: their checks and warnings against the active group's actor,
// mesh and tree, the choices they offer, and what the new track or key gets,
// answered by a recording stand-in for the dialogs.
#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

// What one dialog showed.
struct FShown
{
    std::string Kind; // "warning", "choice" or "text"
    std::string Title;
    std::string Text; // the message, the caption
    Strings Options;  // a choice's options; a text entry's default text
    // Taken from the code under test for choices alone; the recorder writes a fixed false for
    // warnings and a fixed true for text entries, so a check of it means something only on a
    // "choice" record.
    bool bLocalize = true;
};

// The dialogs, recorded and answered from a queue: an answer is the option
// or text given with OK, none a cancel; with no answer queued a choice takes
// its first option and a text entry its default.
struct FRecordingDialogs
{
    std::vector<FShown> Shown;
    // Consumed from the front, one per choice or text entry; warnings take none. Clearing Shown
    // does not clear this queue, so the tests assign a whole new list before each dialog they want
    // to steer.
    std::deque<std::optional<std::string>> Answers;

    // Takes the next scripted answer for a dialog. The inner optional tells OK from cancel: an
    // engaged empty string is OK with empty text, while nullopt is a cancel.
    std::optional<std::string> Next(const std::string& Default)
    {
        // An unscripted dialog counts as accepted, not cancelled, so a test that expects a refusal
        // by cancel has to queue nullopt itself.
        if (Answers.empty())
            return Default;
        auto Answer = Answers.front();
        Answers.pop_front();
        return Answer;
    }
    // Builds the callbacks that the helpers call. Each lambda captures this pointer, so the
    // recorder must stay at its address for as long as the returned object is installed; the
    // fixture keeps it as a member and puts the saved callbacks back in TearDown.
    FMatineeTrackHelperUI UI()
    {
        FMatineeTrackHelperUI Out;
        Out.ShowWarning = [this](const FString& Title, const FString& Message)
        { Shown.push_back({"warning", Title.ToUtf8(), Message.ToUtf8(), {}, false}); };
        Out.Choose = [this](const FString& Title, const FString& Caption, const TArray<FString>& Options,
                            bool bLocalize, FString& OutChoice)
        {
            // The record is stored before an answer is taken, so a cancelled choice still shows up
            // in Shown with its full option list.
            FShown Record{"choice", Title.ToUtf8(), Caption.ToUtf8(), {}, bLocalize};
            for (const FString& Option : Options)
                Record.Options.push_back(Option.ToUtf8());
            Shown.push_back(Record);
            // With no options to offer, the default becomes an empty string, which is still
            // returned as OK.
            const auto Answer = Next(Record.Options.empty() ? std::string() : Record.Options[0]);
            // On a cancel the output argument is left untouched and false is returned, so a caller
            // has to go by the return value and not by the text.
            if (Answer)
                OutChoice = FString::FromUtf8(*Answer);
            return Answer.has_value();
        };
        Out.EnterText = [this](const FString& Title, const FString& Caption, const FString& DefaultText,
                               FString& OutText)
        {
            // The default text is stored as the single element of Options, which is where the
            // label test looks for "EV0010_001".
            Shown.push_back({"text", Title.ToUtf8(), Caption.ToUtf8(), {DefaultText.ToUtf8()}, true});
            const auto Answer = Next(DefaultText.ToUtf8());
            if (Answer)
                OutText = FString::FromUtf8(*Answer);
            return Answer.has_value();
        };
        return Out;
    }
    // Filters by kind, so a case that shows a choice and no warning compares equal to an empty
    // list. The order of the warnings is kept.
    Strings Warnings() const
    {
        Strings Out;
        for (const FShown& S : Shown)
            if (S.Kind == "warning")
                Out.push_back(S.Text);
        return Out;
    }
};

// The warnings.
const std::string M1 = "このトラックを作る前にActorを繋いで下さい";
// Asks the user to close and reopen Matinee after setting the group's AnimTree. It is expected
// where the group names a tree but the component has none instanced, as opposed to M3, where
// neither has one.
const std::string M2 = "GroupTrackのAnimTreeプロパティを設定した場合は一度Matineeを閉じて開きなおしてください。";
const std::string M3 = "このトラックを作る前に、GroupTrackのプロパティに\nAnimTreeを設定してください";
// M4 and M5 differ only in the node they mention, Offset or EyeOffset. The names are part of the
// message alone: the cases below accept an aim-offset node called "Anything" for both helpers.
const std::string M4 = "このトラックを使うには、Offset(AimOffset型)を持った\nAnimTreeである必要があります";
const std::string M5 = "このトラックを使うには、EyeOffset(AimOffset型)を持った\nAnimTreeである必要があります";
// The node-choice helpers' counterpart of M3: it accepts a tree from the target actor or from the
// group, and so its wording names both.
const std::string M6 = "このトラックを作る前に、対象ActorかGroupTrackの\nプロパティにAnimTreeを設定してください";
const std::string M8 = "見つかったAnimTreeに操作できるAnimNodeChangeByIdleType系のNodeがありません";
const std::string M9 = "見つかったAnimTreeに操作できるAnimNodeScalePlayRate系のNodeがありません";
// M10 and M11 belong to the key check of the integer track, not to its track check, which uses M8.
// The trailing newline is part of the compared text.
const std::string M10 = "このAnimTreeにはAnimNodeChangeByIdleTypeが含まれて居ません。\n";
const std::string M11 = "このAnimNodeChangeByIdleTypeは選択するChildが1個以下です。\n";
const std::string M12 = "この処理に必要なSkeltalMeshComponentが見つかりません";
const std::string M13 = "この処理に必要なAnimTreeが見つかりません";
const std::string M14 = "この処理に必要なFaceAnimHubが見つかりません";
const std::string M15 = "対象Actorを接続してください";
// Compared character for character, so the spelling inside the literal has to match what the
// helper shows.
const std::string M16 = "SkeltalMeshComponentがSkeltalMeshデータを持っていません";
// The face key check's text for a missing hub; the face track check reports the same lack with
// M14.
const std::string M18 = "この処理にはAnimTree上にFaceAnimHubが必要です";
const std::string M19 = "AnimTreeにもFaceFxAnimSetOwnにも、FaceFxAnimSetデータが見つかりません。";
const std::string M20 = "FaceFxGroupNameとFaceFxAnimNameにマッチングできませんでした";
const std::string NoSetsForTrack = "AnimControlTrackを作る時はGroupにAnimSetsを設定してください";
// The animation control key check has its own text for a missing actor, while the track check of
// the same helper uses M1.
const std::string NoActorForKey = "キーを打つ前にActorを繋いで下さい";
const std::string NoEventHub = "この処理にはAnimTree上にEventAnimHubが必要です";
const std::string NoSetsForKey = "キーを打つ前にGroupにAnimSetsを設定してください";

// How the active group's actor is set up.
enum class EActor
{
    NoInstance, // the group has no instance
    None,       // an instance without an actor
    Camera,     // an actor without a skeletal mesh component
    Skeletal,   // a skeletal mesh actor with a mesh
};

// Gives each test a fresh Matinee with recording dialogs. A test calls Setup to make the active
// group, adds trees, sets and tracks to it, queues answers, then calls a helper's validate method
// followed by its init method. The choice travels between those two calls in the shared pending
// record, so the pair has to run in that order.
class MatineeTrackHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        appRegisterAnimationClasses();
        // The two game node classes are requested by name, before StaticInitClasses runs, so they
        // are among the classes it finds.
        UAnimNodeQuorHub::StaticClass();
        UAnimNodeChangeByIdleType::StaticClass();
        UObject::StaticInitClasses();
        Holder = ConstructObject<USeqAct_Interp>();
        // Rooted because the test holds it by a plain pointer. The fixture itself collects garbage
        // only in TearDown, so the unrooted objects made during a test are not collected by it
        // halfway.
        Holder->AddToRoot();
        Context.Interp = Holder;
        GInterpEditorContext = &Context;
        // Saved before the next line overwrites it; swapping the two would save the recorder and
        // leave it installed after the test.
        SavedUI = GetMatineeTrackHelperUI();
        GetMatineeTrackHelperUI() = Dialogs.UI();
        // The pending record is shared by all helpers and outlives a test, so it is reset here and
        // again in TearDown; otherwise a name left by one test could end up in another test's
        // track.
        GetMatineeTrackPending() = FMatineeTrackPending();
    }
    void TearDown() override
    {
        // The installed callbacks point into this fixture, so they must be gone before it is
        // destroyed.
        GetMatineeTrackHelperUI() = SavedUI;
        GetMatineeTrackPending() = FMatineeTrackPending();
        // Context is a member of the fixture, and the global pointer would dangle once the fixture
        // is gone.
        GInterpEditorContext = nullptr;
        // The root flag has to go first, or the collection on the next line would keep the Matinee
        // alive.
        Holder->RemoveFromRoot();
        UObject::CollectGarbage();
    }

    // Returns the class default object, the same instance that FindInterpTrackHelper is expected
    // to return. It is const and shared between calls, which is why a choice is carried in the
    // pending record and not in the helper.
    template <class T> static const UInterpTrackHelper* Helper()
    {
        // The template keyword is required because the type of T::StaticClass() depends on T;
        // without it the compiler reads the angle bracket as a comparison.
        return T::StaticClass()->template GetDefaultObject<T>();
    }

    // The active group, with its actor as Kind says; Mesh is its component.
    UInterpGroup* Setup(EActor Kind)
    {
        // Every call makes a new group and makes it active, so tracks, sets and trees given to an
        // earlier group do not reach the next case of a loop.
        Group = ConstructObject<UInterpGroup>(Holder);
        Context.ActiveGroup = Group;
        // Reset so that actors without a component leave it null; Tree and several tests use this
        // to tell whether there is anything to attach to.
        Mesh = nullptr;
        AActor* Actor = nullptr;
        if (Kind == EActor::Camera)
            Actor = ConstructObject<ACameraActor>(Holder);
        else if (Kind == EActor::Skeletal)
        {
            auto* MeshActor = ConstructObject<ASkeletalMeshActor>(Holder);
            Mesh = ConstructObject<USkeletalMeshComponent>(MeshActor);
            // Gives the component a default skeleton. It also creates the name "head" in lower
            // case before a test's own skeleton is made, which is why "Head" and "HEAD" are later
            // shown as "head".
            Mesh->SkeletalMesh = MakeMesh({"root", "spine", "head", "jaw"});
            MeshActor->SkeletalMeshComponent = Mesh;
            Actor = MeshActor;
        }
        // Instances from earlier calls stay in the Matinee's list. Each was initialised with its
        // own group, so the newest group still has no instance in the NoInstance case.
        if (Kind != EActor::NoInstance)
        {
            auto* Inst = ConstructObject<UInterpGroupInst>(Holder);
            // Actor is null here for EActor::None, which gives an instance that exists but has
            // nothing connected to it.
            Inst->InitGroupInst(Group, Actor);
            Holder->GroupInst.push_back(Inst);
        }
        return Group;
    }
    // Adds the bones in the order given and keeps duplicates, since the bone choice is tested on
    // both.
    USkeletalMesh* MakeMesh(const Strings& Bones)
    {
        auto* Out = ConstructObject<USkeletalMesh>(Holder);
        for (const std::string& Bone : Bones)
        {
            FMeshBone B;
            B.Name = FName(FString::FromUtf8(Bone));
            Out->RefSkeleton.push_back(B);
        }
        return Out;
    }
    // Makes a named node. NumChildren takes effect only for blend classes, where each child is a
    // sequence node behind an unnamed link; for other node types the count is ignored.
    template <class T> T* Node(const char* Name, int32 NumChildren = 0)
    {
        T* Out = ConstructObject<T>(Holder);
        Out->NodeName = FName(FString::FromUtf8(Name));
        // Decided at compile time, so the function also compiles for node types that have no
        // AddChild.
        if constexpr (std::is_base_of_v<UAnimNodeBlendBase, T>)
            for (int32 i = 0; i < NumChildren; ++i)
                Out->AddChild(FName(), ConstructObject<UAnimNodeSequence>(Holder));
        return Out;
    }
    // A tree over the nodes given, as the component's instanced tree.
    UAnimTree* Tree(std::initializer_list<UAnimNode*> Children, bool bInstance = true)
    {
        UAnimTree* Out = Node<UAnimTree>("TreeRoot");
        for (UAnimNode* Child : Children)
            Out->AddChild(FName(), Child);
        // With bInstance false, or without a component, the tree is only returned. The cases use
        // that to give a tree to the group or to the template slot while the component's instanced
        // tree stays as it was.
        if (bInstance && Mesh)
            Mesh->Animations = Out;
        return Out;
    }
    UAnimSet* Set(const char* Name, const Strings& Sequences)
    {
        // The current group is the outer, so a set name such as "Body" can be used again in the
        // next case without two objects sharing both name and outer. The cast gives both branches
        // of the conditional one pointer type.
        auto* Out = ConstructObject<UAnimSet>(Group ? static_cast<UObject*>(Group) : Holder, FName(FString::FromUtf8(Name)));
        for (const std::string& Seq : Sequences)
        {
            auto* S = ConstructObject<UAnimSequence>(Out);
            S->SequenceName = FName(FString::FromUtf8(Seq));
            Out->Sequences.push_back(S);
        }
        return Out;
    }
    // Makes a track and lists it in the active group, if there is one, without calling
    // InitNewTrack, so a test sees the track's own defaults until it calls the helper.
    template <class T> T* Track()
    {
        T* Out = ConstructObject<T>(Group ? static_cast<UObject*>(Group) : Holder);
        if (Group)
            Group->InterpTracks.push_back(Out);
        return Out;
    }
    // A key added after the track's others, then the helper's InitNewKey.
    template <class T> int32 AddKey(const UInterpTrackHelper* H, T* OnTrack)
    {
        // The track instance needs a group instance as its outer. This one is bare, with no group
        // or actor set, so the keys made here do not depend on the actor chosen in Setup.
        auto* Outer = ConstructObject<UInterpGroupInst>(Holder);
        auto* Inst = static_cast<UInterpTrackInst*>(StaticConstructObject(OnTrack->TrackInstClass, Outer));
        // The time is the current number of keys, giving 0, 1, 2 and so on, so a new key is added
        // behind the others and earlier indices stay valid.
        const int32 Key = OnTrack->AddKeyframe(float(OnTrack->GetNumKeyframes()), Inst, 0);
        EXPECT_GE(Key, 0);
        // Uses up whatever the preceding ValidateNewKey, or the test itself, put into the pending
        // record.
        H->InitNewKey(OnTrack, Key);
        return Key;
    }

    // The outer of most test objects and the one object that is rooted.
    USeqAct_Interp* Holder = nullptr;
    FInterpEditorContext Context;
    FRecordingDialogs Dialogs;
    FMatineeTrackHelperUI SavedUI;
    // The group of the latest Setup, null before the first call; Set and Track fall back to Holder
    // in that case.
    UInterpGroup* Group = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
};

// A scene for a track check.
enum class ETree
{
    None,          // the component has no tree
    GroupOnly,     // the group names a tree, the component has none instanced
    Aim,           // an instanced tree with an aim-offset node named "Anything"
    Plain,         // an instanced tree with one blend node
    PlainTemplate, // a plain root node and a tree template on the component
    FaceHub,       // a tree with "FaceAnimHub" of the per-bone class
    FaceHubWrong,  // "FaceAnimHub" of another blend class
};

// One row of the table. The scene is built after the actor, and scenes other than None work on the
// mesh component, so those rows must use EActor::Skeletal.
struct FTrackCase
{
    const char* What;
    // The address of the class's StaticClass function, called inside the loop; the same pattern
    // lets one table mix unrelated helper classes.
    UClass* (*HelperClass)();
    EActor Actor;
    ETree Scene;
    bool bAllowed;
    // Empty together with bAllowed false means a refusal without any message, which the cases
    // treat as different from a refusal with a warning.
    Strings Warnings;
};

} // namespace

TEST_F(MatineeTrackHelpersTest, EachGameTrackNamesItsHelper)
{
    const std::pair<UClass*, UClass*> Pairs[] = {
        {UInterpTrackAimLookAtQuor::StaticClass(), UInterpTrackAimLookAtQuorHelper::StaticClass()},
        {UInterpTrackAnimCtrlMerge::StaticClass(), UInterpTrackAnimCtrlMergeHelper::StaticClass()},
        {UInterpTrackAnimNodeCtrlFloat::StaticClass(), UInterpTrackAnimNodeCtrlFloatHelper::StaticClass()},
        {UInterpTrackAnimNodeCtrlInt::StaticClass(), UInterpTrackAnimNodeCtrlIntHelper::StaticClass()},
        {UInterpTrackAnimTreePlayRate::StaticClass(), UInterpTrackAnimTreePlayRateHelper::StaticClass()},
        {UInterpTrackBoneCtrlQuor::StaticClass(), UInterpTrackBoneCtrlQuorHelper::StaticClass()},
        {UInterpTrackOverridePostProcess::StaticClass(), UInterpTrackOverridePostProcessHelper::StaticClass()},
        {UInterpTrackQuorEyeCtrl::StaticClass(), UInterpTrackQuorEyeCtrlHelper::StaticClass()},
        {UInterpTrackQuorForceFeedback::StaticClass(), UInterpTrackQuorForceFeedbackHelper::StaticClass()},
        {UInterpTrackQuorForceLod::StaticClass(), UInterpTrackQuorForceLodHelper::StaticClass()},
        {UInterpTrackQuorPlayFaceFx::StaticClass(), UInterpTrackQuorPlayFaceFxHelper::StaticClass()},
        {UInterpTrackQuorPlayVorl::StaticClass(), UInterpTrackQuorPlayVorlHelper::StaticClass()},
        {UInterpTrackQuorSubtitle::StaticClass(), UInterpTrackQuorSubtitleHelper::StaticClass()},
        {UInterpTrackQuorToggleHidden::StaticClass(), UInterpTrackQuorToggleHiddenHelper::StaticClass()},
        {UInterpTrackVfxMapColor::StaticClass(), UInterpTrackVfxMapColorHelper::StaticClass()},
        {UInterpTrackAnimControl::StaticClass(), UInterpTrackAnimControlHelper::StaticClass()},
    };
    for (const auto& [TrackClass, HelperClass] : Pairs)
    {
        // The class is known only at run time here, so the untyped constructor is used and the
        // result is cast to the common track base.
        auto* Made = static_cast<UInterpTrack*>(StaticConstructObject(TrackClass, Holder));
        // Compares pointers: the lookup has to return the helper's class default object itself,
        // not a new helper of the same class.
        EXPECT_EQ(FindInterpTrackHelper(Made), HelperClass->GetDefaultObject()) << TrackClass->GetName().ToUtf8();
    }
}

TEST_F(MatineeTrackHelpersTest, TrackChecksRefuseWithTheirWarnings)
{
    // The rows follow the order of the checks, each scene passing the ones before it: group
    // instance, actor, component, tree, node. A missing component refuses silently for the look-at
    // and bone helpers but gives M12 for the face helper. The merge, post-process and map colour
    // rows pass without even a group instance.
    const FTrackCase Cases[] = {
        {"look-at, no group instance", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::NoInstance,
         ETree::None, false, {}},
        {"look-at, no actor", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::None, ETree::None, false, {M1}},
        {"look-at, no mesh component", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::Camera, ETree::None,
         false, {}},
        {"look-at, no tree", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::Skeletal, ETree::None, false,
         {M3}},
        {"look-at, group tree but none instanced", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::Skeletal,
         ETree::GroupOnly, false, {M2}},
        {"look-at, no aim node", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::Skeletal, ETree::Plain,
         false, {M4}},
        {"look-at, any aim node", &UInterpTrackAimLookAtQuorHelper::StaticClass, EActor::Skeletal, ETree::Aim, true,
         {}},
        {"eye, no aim node", &UInterpTrackQuorEyeCtrlHelper::StaticClass, EActor::Skeletal, ETree::Plain, false, {M5}},
        {"eye, plain root and a template", &UInterpTrackQuorEyeCtrlHelper::StaticClass, EActor::Skeletal,
         ETree::PlainTemplate, false, {M3}},
        {"eye, any aim node", &UInterpTrackQuorEyeCtrlHelper::StaticClass, EActor::Skeletal, ETree::Aim, true, {}},
        {"idle-type nodes, no actor", &UInterpTrackAnimNodeCtrlIntHelper::StaticClass, EActor::None, ETree::None,
         false, {M1}},
        {"idle-type nodes, none", &UInterpTrackAnimNodeCtrlIntHelper::StaticClass, EActor::Skeletal, ETree::Plain,
         false, {M8}},
        {"idle-type nodes, plain root and a template", &UInterpTrackAnimNodeCtrlIntHelper::StaticClass,
         EActor::Skeletal, ETree::PlainTemplate, false, {M6}},
        {"play-rate nodes, none", &UInterpTrackAnimTreePlayRateHelper::StaticClass, EActor::Skeletal, ETree::Plain,
         false, {M9}},
        {"float nodes, no tree", &UInterpTrackAnimNodeCtrlFloatHelper::StaticClass, EActor::Skeletal, ETree::None,
         false, {M6}},
        {"force LOD, no actor", &UInterpTrackQuorForceLodHelper::StaticClass, EActor::None, ETree::None, false, {M1}},
        {"force LOD, any actor", &UInterpTrackQuorForceLodHelper::StaticClass, EActor::Camera, ETree::None, true, {}},
        {"show/hide, no actor", &UInterpTrackQuorToggleHiddenHelper::StaticClass, EActor::None, ETree::None, false,
         {M1}},
        {"show/hide, any actor", &UInterpTrackQuorToggleHiddenHelper::StaticClass, EActor::Camera, ETree::None, true,
         {}},
        {"face, no actor", &UInterpTrackQuorPlayFaceFxHelper::StaticClass, EActor::None, ETree::None, false, {M1}},
        {"face, no mesh component", &UInterpTrackQuorPlayFaceFxHelper::StaticClass, EActor::Camera, ETree::None,
         false, {M12}},
        {"face, no tree", &UInterpTrackQuorPlayFaceFxHelper::StaticClass, EActor::Skeletal, ETree::None, false,
         {M13}},
        {"face, no hub", &UInterpTrackQuorPlayFaceFxHelper::StaticClass, EActor::Skeletal, ETree::Plain, false,
         {M14}},
        {"face, hub of the wrong class", &UInterpTrackQuorPlayFaceFxHelper::StaticClass, EActor::Skeletal,
         ETree::FaceHubWrong, false, {M14}},
        {"face, hub", &UInterpTrackQuorPlayFaceFxHelper::StaticClass, EActor::Skeletal, ETree::FaceHub, true, {}},
        {"merge, no actor", &UInterpTrackAnimCtrlMergeHelper::StaticClass, EActor::NoInstance, ETree::None, true, {}},
        {"post process, no actor", &UInterpTrackOverridePostProcessHelper::StaticClass, EActor::NoInstance,
         ETree::None, true, {}},
        {"map colour, no actor", &UInterpTrackVfxMapColorHelper::StaticClass, EActor::NoInstance, ETree::None, true,
         {}},
        {"timeline, no actor", &UInterpTrackQuorPlayVorlHelper::StaticClass, EActor::None, ETree::None, true, {}},
        {"subtitle, no actor", &UInterpTrackQuorSubtitleHelper::StaticClass, EActor::None, ETree::None, true, {}},
        {"force feedback, no actor", &UInterpTrackQuorForceFeedbackHelper::StaticClass, EActor::None, ETree::None,
         true, {}},
        {"bone, no actor", &UInterpTrackBoneCtrlQuorHelper::StaticClass, EActor::None, ETree::None, false, {M1}},
        {"bone, no mesh component", &UInterpTrackBoneCtrlQuorHelper::StaticClass, EActor::Camera, ETree::None, false,
         {}},
    };
    for (const FTrackCase& C : Cases)
    {
        // Only the record is cleared. No answers are queued in this test, so a choice, if one
        // appeared, would be accepted with its first option.
        Dialogs.Shown.clear();
        Setup(C.Actor);
        switch (C.Scene)
        {
        case ETree::None:
            break;
        case ETree::GroupOnly:
            // The tree is handed to the group alone, so the component still has no instanced tree.
            // This separates the request to reopen Matinee (M2) from the request to set a tree
            // (M3).
            Group->AnimTree = Tree({Node<UAnimNodeAimOffset>("Offset")}, false);
            break;
        case ETree::Aim:
            // The aim node comes second and has an unrelated name, so the row passes only if the
            // search goes by class and looks beyond the first child.
            Tree({Node<UAnimNodeBlend>("Blend", 2), Node<UAnimNodeAimOffset>("Anything", 1)});
            break;
        case ETree::Plain:
            Tree({Node<UAnimNodeBlend>("Blend", 2)});
            break;
        case ETree::PlainTemplate:
            // The template does contain an aim node, yet the expected result is a refusal: the
            // component's root is a plain blend and not a tree, and the template is not used in
            // its place.
            Mesh->AnimTreeTemplate = Tree({Node<UAnimNodeAimOffset>("Offset")}, false);
            Mesh->Animations = Node<UAnimNodeBlend>("PlainRoot", 1);
            break;
        case ETree::FaceHub:
            // The same node name as in the next scene but of the per-bone class; together the two
            // show that the face check needs both the name and the class to match.
            Tree({Node<UAnimNodeBlendPerBone>("FaceAnimHub", 2)});
            break;
        case ETree::FaceHubWrong:
            Tree({Node<UAnimNodeBlend>("FaceAnimHub", 2)});
            break;
        }
        const UInterpTrackHelper* H = static_cast<UInterpTrackHelper*>(C.HelperClass()->GetDefaultObject());
        // The track class is passed as null, so these checks depend on the active group alone.
        EXPECT_EQ(H->ValidateNewTrack(nullptr, false), C.bAllowed) << C.What;
        EXPECT_EQ(Dialogs.Warnings(), C.Warnings) << C.What;
        for (const FShown& S : Dialogs.Shown)
        {
            // The two messages about missing nodes have a title without the exclamation mark; the
            // other warnings in this table have it.
            const bool bNodeWarning = S.Text == M8 || S.Text == M9;
            if (S.Kind == "warning")
            {
                EXPECT_EQ(S.Title, bNodeWarning ? "Quor Warning" : "Quor Warning!") << C.What;
            }
        }
        // The check has a side effect: for a plain root it clears the component's template, even
        // though the track is refused.
        if (C.Scene == ETree::PlainTemplate)
        {
            EXPECT_EQ(Mesh->AnimTreeTemplate, nullptr) << C.What << ": the template is cleared";
        }
    }
}

TEST_F(MatineeTrackHelpersTest, NodeChoicesOfferTheTreesNodesAndNameTheNewTrack)
{
    struct FCase
    {
        const char* What;
        UClass* (*HelperClass)();
        UClass* (*TrackClass)();
        // The name picked in the dialog, or nullopt for a cancel.
        std::optional<std::string> Answer;
        bool bAllowed;
        Strings Offered;
        std::string NodeName; // of the new track
    };
    // All rows share one tree whose children are named Idle, Idle, None and Rate. The float helper
    // lists the root and every name once, giving TreeRoot, Idle, None, Rate; the integer helper
    // lists just Idle, and the play-rate helper just Rate. Choosing "None" is refused by the float
    // helper but accepted by the play-rate helper, whose track then has no node name.
    const FCase Cases[] = {
        {"float: every node, the root too", &UInterpTrackAnimNodeCtrlFloatHelper::StaticClass,
         &UInterpTrackAnimNodeCtrlFloat::StaticClass, "Rate", true, {"TreeRoot", "Idle", "None", "Rate"}, "Rate"},
        {"float: a none choice refuses", &UInterpTrackAnimNodeCtrlFloatHelper::StaticClass,
         &UInterpTrackAnimNodeCtrlFloat::StaticClass, "None", false, {"TreeRoot", "Idle", "None", "Rate"}, ""},
        {"integer: the idle-type nodes once each", &UInterpTrackAnimNodeCtrlIntHelper::StaticClass,
         &UInterpTrackAnimNodeCtrlInt::StaticClass, "Idle", true, {"Idle"}, "Idle"},
        {"integer: cancelled", &UInterpTrackAnimNodeCtrlIntHelper::StaticClass,
         &UInterpTrackAnimNodeCtrlInt::StaticClass, std::nullopt, false, {"Idle"}, ""},
        {"play rate: the play-rate nodes", &UInterpTrackAnimTreePlayRateHelper::StaticClass,
         &UInterpTrackAnimTreePlayRate::StaticClass, "Rate", true, {"Rate"}, "Rate"},
        {"play rate: a none choice is let through", &UInterpTrackAnimTreePlayRateHelper::StaticClass,
         &UInterpTrackAnimTreePlayRate::StaticClass, "None", true, {"Rate"}, "None"},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        // A leftover name from an earlier choice; the cancelled row proves that the helper drops
        // it before it asks.
        GetMatineeTrackPending().NodeName = FName(TEXT("Stale"));
        Setup(EActor::Skeletal);
        // Two idle-type nodes of one name, and a node without one.
        Tree({Node<UAnimNodeChangeByIdleType>("Idle", 2), Node<UAnimNodeChangeByIdleType>("Idle", 3),
              Node<UAnimNodeBlend>("None", 1), Node<UAnimNodeScalePlayRate>("Rate", 1)});
        Dialogs.Answers = {C.Answer};
        const UInterpTrackHelper* H = static_cast<UInterpTrackHelper*>(C.HelperClass()->GetDefaultObject());
        EXPECT_EQ(H->ValidateNewTrack(C.TrackClass(), false), C.bAllowed) << C.What;
        // Counts warnings as well, so exactly one record means that the choice appeared and
        // nothing else did. It is an assertion because the next lines index the first record.
        ASSERT_EQ(Dialogs.Shown.size(), 1u) << C.What;
        EXPECT_EQ(Dialogs.Shown[0].Title, "ChooseAnimNodeName");
        EXPECT_EQ(Dialogs.Shown[0].Text, "AnimNodeName");
        EXPECT_TRUE(Dialogs.Shown[0].bLocalize);
        EXPECT_EQ(Dialogs.Shown[0].Options, C.Offered) << C.What;
        if (!C.Answer)
        {
            EXPECT_TRUE(GetMatineeTrackPending().NodeName.IsNone()) << C.What << ": reset before the choice";
        }
        if (!C.bAllowed)
            continue;
        auto* Made = static_cast<UInterpTrack*>(StaticConstructObject(C.TrackClass(), Group));
        // Reads the node name that the validation above stored as pending, so it must follow a
        // successful ValidateNewTrack.
        H->InitNewTrack(Made, false, 0);
        // Each track class has a NodeName field of its own with no shared accessor used here, so
        // the casts are tried in turn; a track of none of these types would leave the name empty.
        FName Written;
        if (auto* F = Cast<UInterpTrackAnimNodeCtrlFloat>(Made))
            Written = F->NodeName;
        else if (auto* I = Cast<UInterpTrackAnimNodeCtrlInt>(Made))
            Written = I->NodeName;
        else if (auto* R = Cast<UInterpTrackAnimTreePlayRate>(Made))
            Written = R->NodeName;
        EXPECT_EQ(Written.ToString().ToUtf8(), C.NodeName) << C.What;
    }
}

TEST_F(MatineeTrackHelpersTest, NodeChoiceWarningsCarryTheirOwnTitle)
{
    // A tree without a play-rate node, so the helper warns and returns before it offers a choice.
    Setup(EActor::Skeletal);
    Tree({Node<UAnimNodeBlend>("Blend", 2)});
    EXPECT_FALSE(Helper<UInterpTrackAnimTreePlayRateHelper>()->ValidateNewTrack(nullptr, false));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Title, "Quor Warning");
    EXPECT_EQ(Dialogs.Shown[0].Text, M9);
}

TEST_F(MatineeTrackHelpersTest, BoneChoicePutsHeadBonesFirstAndTitlesTheTrack)
{
    struct FCase
    {
        Strings Skeleton;
        // Bones named "head" move to the front and the rest keep their order: A, Head, B, HEAD, C
        // becomes head, head, A, B, C, with both head bones kept. The whole name has to match, so
        // "heads" and "Ahead" stay where they were.
        Strings Offered;
    };
    // Names match in any letter case (the name table's): each head bone
    // shows as the fixture's "head".
    const FCase Cases[] = {
        {{"A", "Head", "B", "HEAD", "C"}, {"head", "head", "A", "B", "C"}},
        {{"head", "A", "head"}, {"head", "head", "A"}},
        {{"BoneQx", "BoneQy", "HEAD"}, {"head", "BoneQx", "BoneQy"}},
        {{"heads", "Ahead"}, {"heads", "Ahead"}},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        Setup(EActor::Skeletal);
        // Replaces the default skeleton only after Setup has made its own, so the lower-case
        // "head" is already in the name table.
        Mesh->SkeletalMesh = MakeMesh(C.Skeleton);
        // A cancel is enough here, because the list is recorded before the answer is taken.
        Dialogs.Answers = {std::nullopt};
        EXPECT_FALSE(Helper<UInterpTrackBoneCtrlQuorHelper>()->ValidateNewTrack(nullptr, false));
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_EQ(Dialogs.Shown[0].Options, C.Offered);
        EXPECT_EQ(Dialogs.Shown[0].Title, "Choose Bone");
        EXPECT_EQ(Dialogs.Shown[0].Text, "Bone Name");
        EXPECT_FALSE(Dialogs.Shown[0].bLocalize) << "the bone choice's texts are shown as they are";
    }

    // A chosen bone names the track; the title is the text after its first ".".
    const std::pair<std::string, std::string> Titles[] = {{"Bip01.Spine.1", "Spine.1"}, {"head", "head"}};
    for (const auto& [Bone, Title] : Titles)
    {
        Setup(EActor::Skeletal);
        // "root" is listed first for the dotted bone, so that bone is picked by the queued answer
        // and could not come from the default option.
        Mesh->SkeletalMesh = MakeMesh({"root", Bone});
        Dialogs.Answers = {Bone};
        ASSERT_TRUE(Helper<UInterpTrackBoneCtrlQuorHelper>()->ValidateNewTrack(nullptr, false));
        auto* Made = Track<UInterpTrackBoneCtrlQuor>();
        Helper<UInterpTrackBoneCtrlQuorHelper>()->InitNewTrack(Made, false, 0);
        EXPECT_EQ(Made->BoneName.ToString().ToUtf8(), Bone);
        EXPECT_EQ(Made->TrackTitle.ToUtf8(), Title);
        // The bone name is cleared once the track has taken it, unlike the target index of the
        // integer track, which stays.
        EXPECT_TRUE(GetMatineeTrackPending().BoneName.IsNone());
    }

    // A mesh component without a mesh offers nothing; "None" refuses.
    Setup(EActor::Skeletal);
    Mesh->SkeletalMesh = nullptr;
    Dialogs.Shown.clear();
    // OK with the text "None", not a cancel: the name it turns into is the empty name, and that
    // has to be refused as well.
    Dialogs.Answers = {"None"};
    EXPECT_FALSE(Helper<UInterpTrackBoneCtrlQuorHelper>()->ValidateNewTrack(nullptr, false));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Dialogs.Shown[0].Options.empty());
}

TEST_F(MatineeTrackHelpersTest, TargetIndexChoiceRunsToTheLargestChildCount)
{
    struct FCase
    {
        const char* What;
        // One idle-type node is made per entry, with that many children; an empty list gives a
        // tree without such a node.
        std::vector<int32> ChildCounts; // of the idle-type nodes
        std::optional<std::string> Answer;
        bool bAllowed;
        Strings Warnings;
        Strings Offered;
    };
    // The largest count wins: nodes with 2 and 3 children offer the indices 0, 1 and 2. Counts of
    // 1 and 1 leave nothing to choose between and give M11, and no node at all gives M10.
    const FCase Cases[] = {
        {"no idle-type node", {}, "0", false, {M10}, {}},
        {"one child each", {1, 1}, "0", false, {M11}, {}},
        {"the largest count", {2, 3}, "2", true, {}, {"0", "1", "2"}},
        {"cancelled", {2}, std::nullopt, false, {}, {"0", "1"}},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        Setup(EActor::Skeletal);
        // The plain blend is no idle-type node, so its child must not count; it keeps the tree
        // from being empty in the first row.
        UAnimTree* T = Tree({Node<UAnimNodeBlend>("Blend", 1)});
        for (int32 Count : C.ChildCounts)
            T->AddChild(FName(), Node<UAnimNodeChangeByIdleType>("Idle", Count));
        Dialogs.Answers = {C.Answer};
        auto* Made = Track<UInterpTrackAnimNodeCtrlInt>();
        EXPECT_EQ(Helper<UInterpTrackAnimNodeCtrlIntHelper>()->ValidateNewKey(Made, 0.0f), C.bAllowed) << C.What;
        EXPECT_EQ(Dialogs.Warnings(), C.Warnings) << C.What;
        // Rows that end in a warning offer nothing, and their single dialog is already covered by
        // the comparison of warnings.
        if (!C.Offered.empty())
        {
            ASSERT_EQ(Dialogs.Shown.size(), 1u);
            EXPECT_EQ(Dialogs.Shown[0].Title, "ChooseTargetIndex");
            EXPECT_EQ(Dialogs.Shown[0].Text, "TargetIndex");
            EXPECT_EQ(Dialogs.Shown[0].Options, C.Offered) << C.What;
        }
        if (!C.bAllowed)
            continue;
        const int32 Key = AddKey(Helper<UInterpTrackAnimNodeCtrlIntHelper>(), Made);
        // The expected index is fixed because one row alone is allowed and it answers "2"; another
        // allowed row with a different answer would need its own expected value.
        EXPECT_EQ(Made->Keys[size_t(Key)].ChildIndex, 2);
        // The pending index is not reset by InitNewKey, whereas KeyChoice and BoneName are.
        EXPECT_EQ(GetMatineeTrackPending().TargetIndex, 2) << "left as it is";
    }
    // The key checks run without an actor too: M1.
    Dialogs.Shown.clear();
    Setup(EActor::None);
    EXPECT_FALSE(Helper<UInterpTrackAnimNodeCtrlIntHelper>()->ValidateNewKey(Track<UInterpTrackAnimNodeCtrlInt>(), 0));
    EXPECT_EQ(Dialogs.Warnings(), Strings{M1});
}

TEST_F(MatineeTrackHelpersTest, ActionChoicesGiveTheNewKeyItsAction)
{
    struct FCase
    {
        std::string Answer;
        // The position of the answer in the offered list, which is also the value stored in the
        // key: "StopWithFade" is the third option and gives 2.
        uint8 Action;
    };
    const FCase Timeline[] = {{"Start", 0}, {"Stop", 1}, {"StopWithFade", 2}};
    for (const FCase& C : Timeline)
    {
        // No actor is connected, and the timeline key is still accepted.
        Setup(EActor::None);
        Dialogs.Shown.clear();
        Dialogs.Answers = {C.Answer};
        auto* Made = Track<UInterpTrackQuorPlayVorl>();
        ASSERT_TRUE(Helper<UInterpTrackQuorPlayVorlHelper>()->ValidateNewKey(Made, 0.0f));
        EXPECT_EQ(Dialogs.Shown[0].Title, "ChooseQuorPlayVorlAction");
        EXPECT_EQ(Dialogs.Shown[0].Text, "QuorPlayVorlAction");
        EXPECT_EQ(Dialogs.Shown[0].Options, (Strings{"Start", "Stop", "StopWithFade"}));
        // Turns the pending name into the action number and clears it, as the checks below
        // require.
        const int32 Key = AddKey(Helper<UInterpTrackQuorPlayVorlHelper>(), Made);
        EXPECT_EQ(Made->VorlKeys[size_t(Key)].Action, C.Action) << C.Answer;
        EXPECT_TRUE(GetMatineeTrackPending().KeyChoice.IsNone());
    }
    const FCase Visibility[] = {{"Show", 0}, {"Hide", 1}};
    for (const FCase& C : Visibility)
    {
        // An actor is connected, but one without a mesh component, which is enough for the
        // show/hide key.
        Setup(EActor::Camera);
        Dialogs.Shown.clear();
        Dialogs.Answers = {C.Answer};
        auto* Made = Track<UInterpTrackQuorToggleHidden>();
        ASSERT_TRUE(Helper<UInterpTrackQuorToggleHiddenHelper>()->ValidateNewKey(Made, 0.0f));
        EXPECT_EQ(Dialogs.Shown[0].Title, "ChooseQuorToggleHiddenAction");
        EXPECT_EQ(Dialogs.Shown[0].Text, "QuorToggleHiddenAction");
        EXPECT_EQ(Dialogs.Shown[0].Options, (Strings{"Show", "Hide"}));
        const int32 Key = AddKey(Helper<UInterpTrackQuorToggleHiddenHelper>(), Made);
        EXPECT_EQ(Made->ToggleKeys[size_t(Key)].Action, C.Action) << C.Answer;
    }
    // Cancelled: no key, and nothing pending.
    Dialogs.Answers = {std::nullopt, std::nullopt};
    // Each of the two calls takes one queued cancel; without them the helpers would get the first
    // option and accept. The track is null in both calls, and the active group is still the one
    // with the camera actor from the loop above.
    EXPECT_FALSE(Helper<UInterpTrackQuorPlayVorlHelper>()->ValidateNewKey(nullptr, 0.0f));
    EXPECT_FALSE(Helper<UInterpTrackQuorToggleHiddenHelper>()->ValidateNewKey(nullptr, 0.0f));
    EXPECT_TRUE(GetMatineeTrackPending().KeyChoice.IsNone());
}

TEST_F(MatineeTrackHelpersTest, LabelEntriesGiveSubtitleAndRumbleKeysTheirLabels)
{
    Setup(EActor::None);
    auto* Subtitles = Track<UInterpTrackQuorSubtitle>();
    Dialogs.Answers = {"EV0020_005"};
    ASSERT_TRUE(Helper<UInterpTrackQuorSubtitleHelper>()->ValidateNewKey(Subtitles, 0.0f));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Shown[0].Kind, "text");
    EXPECT_EQ(Dialogs.Shown[0].Title, "NewSubtitleKey");
    EXPECT_EQ(Dialogs.Shown[0].Text, "MsgSubtitleLabel");
    // The text offered as default, which differs from the answer, so the label checked below can
    // only come from the entry.
    EXPECT_EQ(Dialogs.Shown[0].Options, Strings{"EV0010_001"});
    int32 Key = AddKey(Helper<UInterpTrackQuorSubtitleHelper>(), Subtitles);
    EXPECT_EQ(Subtitles->SubtitleKeys[size_t(Key)].TextLabel.ToUtf8(), "EV0020_005");
    EXPECT_TRUE(GetMatineeTrackPending().KeyChoice.IsNone());
    Dialogs.Answers = {std::nullopt};
    EXPECT_FALSE(Helper<UInterpTrackQuorSubtitleHelper>()->ValidateNewKey(Subtitles, 0.0f));

    // Rumble labels: empty is "None" (no table entry); a label in two
    // letter cases has one entry (and one text: names match in any case).
    auto* Rumble = Track<UInterpTrackQuorForceFeedback>();
    struct FCase
    {
        std::string Entered;
        std::string Label;
        // The whole table after this case, not the entries it adds: all cases use one track, so
        // entries build up from row to row.
        Strings Table;
    };
    // The order of the rows matters. "Quake" adds the first entry, "QUAKE" finds it and adds none,
    // and "Tap" goes behind it. An empty text and "none" both give the label "None" and leave the
    // table empty.
    const FCase Cases[] = {
        {"", "None", {}},
        {"none", "None", {}},
        {"Quake", "Quake", {"Quake"}},
        {"QUAKE", "Quake", {"Quake"}},
        {"Tap", "Tap", {"Quake", "Tap"}},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        Dialogs.Answers = {C.Entered};
        ASSERT_TRUE(Helper<UInterpTrackQuorForceFeedbackHelper>()->ValidateNewKey(Rumble, 0.0f));
        EXPECT_EQ(Dialogs.Shown[0].Title, "NewForceFeedbackKey");
        EXPECT_EQ(Dialogs.Shown[0].Text, "MsgForceFeedbackLabel");
        EXPECT_EQ(Dialogs.Shown[0].Options, Strings{""});
        // Adds the key with no track instance at all, and with the key count as its time, so it
        // lands behind the earlier ones.
        const int32 Added = Rumble->AddKeyframe(float(Rumble->FFKeys.size()), nullptr, 0);
        Helper<UInterpTrackQuorForceFeedbackHelper>()->InitNewKey(Rumble, Added);
        EXPECT_EQ(Rumble->FFKeys[size_t(Added)].WaveformName.ToUtf8(), C.Label) << C.Entered;
        Strings Table;
        for (const FQuorForceFeedbackEntry& Entry : Rumble->WaveformTable)
        {
            Table.push_back(Entry.Name.ToUtf8());
            // A new entry gets the name only; its waveform stays null.
            EXPECT_EQ(Entry.Waveform, nullptr);
        }
        EXPECT_EQ(Table, C.Table) << C.Entered;
    }
}

TEST_F(MatineeTrackHelpersTest, FaceKeysPickAFaceAnimationOfTheSet)
{
    struct FCase
    {
        const char* What;
        EActor Actor;
        // The scenes from 2 on build up: 2 has a hub of the wrong class, 3 has a proper hub, 4
        // adds a face set to the tree and 5 adds one to the track as well.
        int Scene; // 0 no mesh data, 1 no tree, 2 no hub, 3 no set, 4 the tree's set, 5 the track's own set
        std::optional<std::string> Answer;
        bool bAllowed;
        Strings Warnings;
        Strings Offered;
    };
    // Each name is offered as set, dot, sequence, and the blend choice comes last without a set.
    // The text "Smile" has no dot, so it is accepted by the dialog but then refused with M20. In
    // the first two rows there is no component, so the scene number has no effect.
    const FCase Cases[] = {
        {"no actor", EActor::None, 4, {}, false, {M15}, {}},
        {"no mesh component", EActor::Camera, 4, {}, false, {M12}, {}},
        {"no skeletal mesh", EActor::Skeletal, 0, {}, false, {M16}, {}},
        {"no tree", EActor::Skeletal, 1, {}, false, {M13}, {}},
        {"no face hub", EActor::Skeletal, 2, {}, false, {M18}, {}},
        {"no face set", EActor::Skeletal, 3, {}, false, {M19}, {}},
        {"the tree's set", EActor::Skeletal, 4, "FX_EVT.Smile", true, {}, {"FX_EVT.Idle_01", "FX_EVT.Smile", "QuorAnmBld"}},
        {"the track's own set first", EActor::Skeletal, 5, "QuorAnmBld", true, {}, {"FX_OWN.QuorAnmBld", "QuorAnmBld"}},
        {"a text without a dot", EActor::Skeletal, 4, "Smile", false, {M20}, {"FX_EVT.Idle_01", "FX_EVT.Smile", "QuorAnmBld"}},
        {"cancelled", EActor::Skeletal, 4, std::nullopt, false, {}, {"FX_EVT.Idle_01", "FX_EVT.Smile", "QuorAnmBld"}},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        Setup(C.Actor);
        auto* Face = Track<UInterpTrackQuorPlayFaceFx>();
        if (Mesh)
        {
            if (C.Scene == 0)
                Mesh->SkeletalMesh = nullptr;
            // The hub is built for scene 2 too, but as a plain blend: the name alone must not
            // satisfy the check.
            if (C.Scene >= 2)
            {
                // The cast gives the two branches a common pointer type, as the node classes do
                // not convert to each other.
                UAnimTree* T = Tree({C.Scene == 2 ? static_cast<UAnimNode*>(Node<UAnimNodeBlend>("FaceAnimHub", 2))
                                                  : Node<UAnimNodeBlendPerBone>("FaceAnimHub", 2)});
                if (C.Scene >= 4)
                    T->FaceFXAnimations = Set("FX_EVT", {"Idle_01", "Smile"});
            }
            // The tree has its own set in this scene as well, so a list without FX_EVT names shows
            // that the track's set is taken instead and the two are not merged. Its sequence bears
            // the name of the blend choice and is still listed under its set.
            if (C.Scene == 5)
                Face->FaceAnimSet = Set("FX_OWN", {"quoranmbld"});
        }
        // For the warning rows this is nullopt, but it stays unused: they refuse before any choice
        // is shown.
        Dialogs.Answers = {C.Answer};
        EXPECT_EQ(Helper<UInterpTrackQuorPlayFaceFxHelper>()->ValidateNewKey(Face, 0.0f), C.bAllowed) << C.What;
        EXPECT_EQ(Dialogs.Warnings(), C.Warnings) << C.What;
        if (!C.Offered.empty())
        {
            // At least one, since the row with the unmatched text shows the choice first and then
            // its warning; the choice is the first record either way.
            ASSERT_GE(Dialogs.Shown.size(), 1u);
            EXPECT_EQ(Dialogs.Shown[0].Title, "ChooseQuorFaceFxName");
            EXPECT_EQ(Dialogs.Shown[0].Text, "QuorFaceFxName");
            EXPECT_EQ(Dialogs.Shown[0].Options, C.Offered) << C.What;
        }
    }
}

TEST_F(MatineeTrackHelpersTest, FaceKeyNamesComeFromTheChoice)
{
    struct FCase
    {
        std::string Choice;
        std::string Group;
        std::string Anim;
    };
    // The split is at the first dot: "FX_EVT.Idle.02" gives the group FX_EVT and the animation
    // "Idle.02". With nothing before the dot, or no dot at all, the group is "None". The blend
    // choice fills both names with the same text.
    const FCase Cases[] = {
        {"QuorAnmBld", "QuorAnmBld", "QuorAnmBld"},
        {"FX_EVT.Idle_01", "FX_EVT", "Idle_01"},
        {"FX_EVT.Idle.02", "FX_EVT", "Idle.02"},
        {".Idle_01", "None", "Idle_01"},
        {"Idle_01", "None", "Idle_01"},
    };
    Setup(EActor::None);
    auto* Face = Track<UInterpTrackQuorPlayFaceFx>();
    for (const FCase& C : Cases)
    {
        // Written straight into the pending record to skip ValidateNewKey, which refuses a choice
        // without a dot.
        GetMatineeTrackPending().KeyChoice = FName(FString::FromUtf8(C.Choice));
        const int32 Key = AddKey(Helper<UInterpTrackQuorPlayFaceFxHelper>(), Face);
        EXPECT_EQ(Face->FaceFxKeys[size_t(Key)].GroupName.ToString().ToUtf8(), C.Group) << C.Choice;
        EXPECT_EQ(Face->FaceFxKeys[size_t(Key)].AnimName.ToString().ToUtf8(), C.Anim) << C.Choice;
        EXPECT_TRUE(GetMatineeTrackPending().KeyChoice.IsNone());
    }
    // Index 0 holds the key of the first row, because the keys are appended in the order of the
    // cases.
    EXPECT_TRUE(Face->FaceFxKeys[0].IsBlendKey()) << "the blend choice makes a blend key";
}

TEST_F(MatineeTrackHelpersTest, AnimControlTracksNeedAnimationSets)
{
    struct FCase
    {
        const char* What;
        EActor Actor;
        bool bGroupSet, bMeshSet;
        bool bAllowed;
        Strings Warnings;
    };
    // The first three rows do have a set on the group, so their refusals come from the actor or
    // the component. After that a single set, on either the group or the mesh, is enough.
    const FCase Cases[] = {
        {"no instance", EActor::NoInstance, true, true, false, {}},
        {"no actor", EActor::None, true, true, false, {M1}},
        {"no mesh component", EActor::Camera, true, true, false, {M12}},
        {"no sets", EActor::Skeletal, false, false, false, {NoSetsForTrack}},
        {"a set on the group", EActor::Skeletal, true, false, true, {}},
        {"a set on the mesh", EActor::Skeletal, false, true, true, {}},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        GetMatineeTrackPending().NodeName = FName(TEXT("Stale"));
        Setup(C.Actor);
        if (C.bGroupSet)
            Group->GroupAnimSets.push_back(Set("Body", {"Idle"}));
        if (C.bMeshSet && Mesh)
            Mesh->AnimSets.push_back(Set("Body", {"Idle"}));
        EXPECT_EQ(Helper<UInterpTrackAnimControlHelper>()->ValidateNewTrack(nullptr, false), C.bAllowed) << C.What;
        EXPECT_EQ(Dialogs.Warnings(), C.Warnings) << C.What;
        // Checked for refused rows too: the stale slot name has to go before the first check that
        // can return early.
        EXPECT_TRUE(GetMatineeTrackPending().NodeName.IsNone()) << C.What;
        if (!C.bAllowed)
            continue;
        auto* Made = Track<UInterpTrackAnimControl>();
        // Altered on purpose, so the comparison below shows that InitNewTrack writes the default
        // title back.
        Made->TrackTitle = TEXT("Changed");
        Helper<UInterpTrackAnimControlHelper>()->InitNewTrack(Made, false, 0);
        EXPECT_TRUE(Made->SlotName.IsNone());
        EXPECT_EQ(Made->TrackTitle, UInterpTrackAnimControl::StaticClass()
                                        ->GetDefaultObject<UInterpTrackAnimControl>()
                                        ->TrackTitle);
    }
    // A slot name pending names the track after the default title.
    Setup(EActor::Skeletal);
    auto* Slotted = Track<UInterpTrackAnimControl>();
    // Set by hand after Setup, without ValidateNewTrack, which would clear the name again.
    GetMatineeTrackPending().NodeName = FName(TEXT("Upper"));
    Helper<UInterpTrackAnimControlHelper>()->InitNewTrack(Slotted, false, 0);
    EXPECT_EQ(Slotted->SlotName, FName(TEXT("Upper")));
    EXPECT_TRUE(Slotted->TrackTitle.EndsWith(TEXT(":Upper"), ESearchCase::CaseSensitive));
}

TEST_F(MatineeTrackHelpersTest, AnimControlKeysOfferTheSetsSequencesAndTheBlendKey)
{
    struct FCase
    {
        const char* What;
        EActor Actor;
        // Decides what the component's root is. Value 3 keeps a plain root without the hub but
        // gives the group a tree, which is enough to pass.
        int Tree; // 0 a plain root without the hub, 1 a plain root with it, 2 a tree, 3 the group's tree
        bool bGroupSets, bMeshSets;
        bool bAllowed;
        Strings Warnings;
        Strings Offered;
    };
    // The group's sets come first, then the mesh's, then the blend choice. Body gives Idle and
    // Walk; "IDLE" in More and "walk" in Move repeat names already listed, since names ignore
    // case; Run is new, and the empty set adds nothing.
    const Strings All = {"Idle", "Walk", "Run", "QuorAnmBld"};
    const FCase Cases[] = {
        {"no actor", EActor::None, 2, true, true, false, {NoActorForKey}, {}},
        {"no mesh component", EActor::Camera, 2, true, true, false, {M12}, {}},
        {"a plain root without the hub", EActor::Skeletal, 0, true, true, false, {NoEventHub}, {}},
        {"a plain root with the hub", EActor::Skeletal, 1, true, true, true, {}, All},
        {"the group's tree", EActor::Skeletal, 3, true, true, true, {}, All},
        {"no sets", EActor::Skeletal, 2, false, false, false, {NoSetsForKey}, {}},
        {"the group's sets only", EActor::Skeletal, 2, true, false, true, {}, {"Idle", "Walk", "QuorAnmBld"}},
        {"the mesh's sets only", EActor::Skeletal, 2, false, true, true, {}, {"Walk", "Run", "QuorAnmBld"}},
    };
    for (const FCase& C : Cases)
    {
        Dialogs.Shown.clear();
        Setup(C.Actor);
        if (Mesh)
        {
            // A root that is not a tree. Value 1 then gets the event hub as a child, and that
            // child is what separates its result from value 0.
            if (C.Tree == 0 || C.Tree == 1 || C.Tree == 3)
                Mesh->Animations = Node<UAnimNodeBlend>(C.Tree == 1 ? "Root" : "Plain", 1);
            if (C.Tree == 1)
                static_cast<UAnimNodeBlend*>(Mesh->Animations)
                    ->AddChild(FName(), Node<UAnimNodeQuorHub>("EventAnimHub", 2));
            if (C.Tree == 2)
                Tree({Node<UAnimNodeBlend>("Blend", 1)});
            if (C.Tree == 3)
                Group->AnimTree = Tree({}, false);
            // With the mesh's sets alone the list starts with "Walk" although the set says "walk":
            // the name table shows the spelling it met first.
            if (C.bMeshSets)
                Mesh->AnimSets = {Set("Move", {"walk", "Run"}), Set("Empty", {})};
        }
        if (C.bGroupSets)
            Group->GroupAnimSets = {Set("Body", {"Idle", "Walk"}), Set("More", {"IDLE"})};
        auto* Made = Track<UInterpTrackAnimControl>();
        // Refused rows never reach the dialog and leave this answer in the queue; the next
        // assignment replaces it.
        Dialogs.Answers = {"Walk"};
        EXPECT_EQ(Helper<UInterpTrackAnimControlHelper>()->ValidateNewKey(Made, 0.0f), C.bAllowed) << C.What;
        EXPECT_EQ(Dialogs.Warnings(), C.Warnings) << C.What;
        if (C.bAllowed)
        {
            ASSERT_EQ(Dialogs.Shown.size(), 1u);
            EXPECT_EQ(Dialogs.Shown[0].Title, "NewSeqKey");
            EXPECT_EQ(Dialogs.Shown[0].Text, "SeqKeyName");
            EXPECT_EQ(Dialogs.Shown[0].Options, C.Offered) << C.What;
        }
    }

    // The key's sequence is the choice; the blend choice makes a blend key.
    Setup(EActor::Skeletal);
    // A tree without children is enough for the key check, which looks at the root here and not
    // for a hub.
    Tree({});
    Group->GroupAnimSets = {Set("Body", {"Idle"})};
    auto* Made = Track<UInterpTrackAnimControl>();
    for (const char* Choice : {"Idle", "QuorAnmBld"})
    {
        Dialogs.Answers = {std::string(Choice)};
        ASSERT_TRUE(Helper<UInterpTrackAnimControlHelper>()->ValidateNewKey(Made, 0.0f));
        FAnimControlTrackKey Key;
        Key.StartTime = float(Made->AnimSeqs.size());
        Made->AnimSeqs.push_back(Key);
        // The key was appended directly to the array with its index as time, so the last position
        // is the one that has to receive the chosen sequence.
        Helper<UInterpTrackAnimControlHelper>()->InitNewKey(Made, int32(Made->AnimSeqs.size()) - 1);
        EXPECT_EQ(Made->AnimSeqs.back().AnimSeqName.ToString().ToUtf8(), Choice);
        EXPECT_TRUE(GetMatineeTrackPending().KeyChoice.IsNone());
    }
    // "Idle" was added first and the blend choice second, so only index 1 is a blend key.
    EXPECT_FALSE(Made->IsBlendKey(0));
    EXPECT_TRUE(Made->IsBlendKey(1));
    // A cancel leaves nothing pending.
    GetMatineeTrackPending().KeyChoice = FName(TEXT("Stale"));
    Dialogs.Answers = {std::nullopt};
    EXPECT_FALSE(Helper<UInterpTrackAnimControlHelper>()->ValidateNewKey(Made, 0.0f));
    // The stale choice is gone although the dialog was cancelled, so a later InitNewKey cannot
    // pick it up.
    EXPECT_TRUE(GetMatineeTrackPending().KeyChoice.IsNone());
}

TEST_F(MatineeTrackHelpersTest, InitHooksLeaveOtherTracksAndBadKeysAlone)
{
    // A group without an actor is enough, as the init hooks are called directly and no check runs.
    Setup(EActor::None);
    auto* Subtitles = Track<UInterpTrackQuorSubtitle>();
    auto* Face = Track<UInterpTrackQuorPlayFaceFx>();
    // Gives the hooks something to write, so a hook that ignored the index or the track's type
    // could be noticed.
    GetMatineeTrackPending().KeyChoice = FName(TEXT("EV0010_002"));
    // The key index is outside the track, or the track is of another kind.
    Helper<UInterpTrackQuorSubtitleHelper>()->InitNewKey(Subtitles, 0);
    // A subtitle track given to the face helper, then a face track to the timeline helper, a null
    // track to the integer helper and a face track to the bone helper. Each call has to return
    // without changing anything.
    Helper<UInterpTrackQuorPlayFaceFxHelper>()->InitNewKey(Subtitles, 0);
    Helper<UInterpTrackQuorPlayVorlHelper>()->InitNewKey(Face, 0);
    Helper<UInterpTrackAnimNodeCtrlIntHelper>()->InitNewKey(nullptr, 0);
    Helper<UInterpTrackBoneCtrlQuorHelper>()->InitNewTrack(Face, false, 0);
    // The hooks must not add a key to make the index valid: both tracks started without keys and
    // still have none.
    EXPECT_TRUE(Subtitles->SubtitleKeys.empty());
    EXPECT_TRUE(Face->FaceFxKeys.empty());
}

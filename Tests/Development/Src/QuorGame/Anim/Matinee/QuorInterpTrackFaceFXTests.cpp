/*
 * Runs the face animation track against recorders instead of a real face, then checks the length
 * lookup against a real face node. Calls sent as pawn events and calls made directly on the mesh
 * end up as short strings in one shared list, the direct ones marked "native", so a test can
 * compare path, order and arguments at once. A fixture builds a world, a pawn with a recording
 * mesh and a group holding one track, and swaps the global length query for a small table. Tests
 * set the keys, start the group, move the position and take the recorded strings. The last fixture
 * leaves the query alone, so it depends on the first one putting the original back.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// What reached the face: "main A@1.25", "blend B@0.2", "weight 0.5", ...
std::vector<std::string>& FaceCalls()
{
    // A function-local static, because the event thunks are plain functions with no fixture to
    // reach. It outlives a test, so SetUp clears it.
    static std::vector<std::string> Calls;
    return Calls;
}

std::string AnimCall(bool bMain, FName Group, FName Anim, float Time)
{
    // %g prints six significant digits, which hides float rounding: a time of 0.2f + 0.5f reads
    // "0.7", while the 0.0001 in 1.7501 still shows. Exact string comparison in the tests relies
    // on this.
    char Buffer[96];
    std::snprintf(Buffer, sizeof(Buffer), "%s %s/%s@%g", bMain ? "main" : "blend",
                  Group.ToString().ToUtf8().c_str(), Anim.ToString().ToUtf8().c_str(), double(Time));
    return Buffer;
}
std::string ValueCall(const char* What, float A, float B)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof(Buffer), "%s %g %g", What, double(A), double(B));
    return Buffer;
}

// A pawn whose face events are recorded.
class ATestFacePawn : public APawn
{
    DECLARE_CLASS(ATestFacePawn, APawn, CLASS_None, Engine)
};
IMPLEMENT_CLASS(ATestFacePawn)

void RecordSetAnimTime(UObject*, void* Params)
{
    // Params arrives untyped, so the cast is right only while this thunk is registered under the
    // event that passes this struct; see the name table in SetUp.
    const auto& P = *static_cast<const FQuorFaceFxAnimTimeParams*>(Params);
    FaceCalls().push_back(AnimCall(P.bMain != 0, P.GroupName, P.AnimName, P.Time));
}
void RecordBlendMain(UObject*, void* Params)
{
    // The blend-main and blend-game events share one parameter struct, so the leading word of the
    // string is all that tells them apart.
    const auto& P = *static_cast<const FQuorFaceFxBlendParams*>(Params);
    FaceCalls().push_back(ValueCall("weight", P.Weight, P.Value));
}
void RecordBlendGame(UObject*, void* Params)
{
    const auto& P = *static_cast<const FQuorFaceFxBlendParams*>(Params);
    FaceCalls().push_back(ValueCall("game", P.Weight, P.Value));
}
void RecordBegin(UObject*, void* Params)
{
    const auto& P = *static_cast<const FQuorFaceFxBeginParams*>(Params);
    // Records only whether a set was given, not which one.
    FaceCalls().push_back(P.AnimSet ? "begin set" : "begin none");
}
void RecordFinish(UObject*, void*)
{
    FaceCalls().push_back("finish");
}

// A mesh whose native face operations are recorded (the editor's preview).
class UTestFaceMesh : public USkeletalMeshComponent
{
    DECLARE_CLASS(UTestFaceMesh, USkeletalMeshComponent, CLASS_None, Engine)
public:
    // None of these overrides calls its base, so a call leaves a string and nothing else. The
    // "native" prefix separates a direct mesh call from the same operation sent as a pawn event.
    void QuorFaceFxBegin(UAnimSet* AnimSet) override
    {
        FaceCalls().push_back(AnimSet ? "native begin set" : "native begin none");
    }
    void QuorFaceFxSetAnimTime(bool bMain, FName GroupName, FName AnimName, float Time) override
    {
        FaceCalls().push_back("native " + AnimCall(bMain, GroupName, AnimName, Time));
    }
    void QuorFaceFxFinish() override { FaceCalls().push_back("native finish"); }
    void QuorFaceFxSetBlendGame(float Weight, float BlendTime) override
    {
        FaceCalls().push_back(ValueCall("native game", Weight, BlendTime));
    }
    void QuorFaceFxSetBlendMain(float Weight, float BlendTime) override
    {
        FaceCalls().push_back(ValueCall("native weight", Weight, BlendTime));
    }
};
IMPLEMENT_CLASS(UTestFaceMesh)

// Animation end times by animation name; others are not found.
std::map<std::string, float>& Lengths()
{
    static std::map<std::string, float> Table;
    return Table;
}
bool TestLengthQuery(USkeletalMeshComponent*, FName, FName AnimName, float& OutEndTime)
{
    // The mesh and the group name are ignored, and the lookup is an exact, case-sensitive match.
    // For an unknown name such as "Gone" the function returns false and leaves OutEndTime
    // untouched.
    const auto It = Lengths().find(AnimName.ToString().ToUtf8());
    if (It == Lengths().end())
        return false;
    OutEndTime = It->second;
    return true;
}

// The defaults describe a key that plays the whole animation once, forwards, at normal speed, so a
// test spells out only what it is about.
FQuorFaceFxKey Key(float Time, const TCHAR* Anim, float Start = 0.0f, float End = 0.0f, float Rate = 1.0f,
                   uint8 Flags = 0, const TCHAR* Group = TEXT("FX"))
{
    FQuorFaceFxKey K;
    K.Time = Time;
    K.GroupName = FName(Group);
    K.AnimName = FName(Anim);
    K.StartOffset = Start;
    K.EndOffset = End;
    K.PlayRate = Rate;
    K.Flags = Flags;
    return K;
}
FQuorFaceFxKey BlendKey(float Time)
{
    // The group name is what makes this a blend key. "Mix" is still an ordinary animation name and
    // comes back as such when the blend key is itself the target of a blend.
    return Key(Time, TEXT("Mix"), 0.0f, 0.0f, 1.0f, 0, QuorFaceFxBlendGroupName);
}

// Holds one track in one group, so the track's instance is at index 0 of any group instance
// started from it.
class FaceFxTrackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        // Each name must be paired with the thunk that casts to that event's struct. A swapped
        // pair would still compile, since all thunks have one signature, and would read the
        // parameters as the wrong type.
        for (const auto& [Name, Thunk] : std::initializer_list<std::pair<const TCHAR*, FNativeThunk>>{
                 {TEXT("QuorFaceFxSetAnimTime"), &RecordSetAnimTime},
                 {TEXT("QuorFaceFxSetBlendMain"), &RecordBlendMain},
                 {TEXT("QuorFaceFxSetBlendGame"), &RecordBlendGame},
                 {TEXT("QuorFaceFxBegin"), &RecordBegin},
                 {TEXT("QuorFaceFxFinish"), &RecordFinish}})
            ATestFacePawn::StaticClass()->AddNativeFunction(FName(Name), Thunk);
        FaceCalls().clear();
        Lengths() = {{"A", 2.0f}, {"B", 3.0f}};
        // The getter returns a reference to a global pointer. The old value is saved before the
        // line below overwrites it.
        SavedQuery = QuorFaceFx_GetLengthQuery();
        QuorFaceFx_GetLengthQuery() = &TestLengthQuery;

        World = ConstructObject<UWorld>();
        // Rooting keeps the world alive through garbage collection until TearDown releases it.
        World->AddToRoot();
        GWorld = World;
        World->SpawnActor<AWorldInfo>();
        Pawn = World->SpawnActor<ATestFacePawn>();
        Mesh = ConstructObject<UTestFaceMesh>(Pawn);
        // This link is how native calls reach the recorder: the tests hand the track a pawn, not a
        // mesh.
        Pawn->Mesh = Mesh;
        Interp = ConstructObject<USeqAct_Interp>(World);
        Group = ConstructObject<UInterpGroup>(Interp);
        Track = ConstructObject<UInterpTrackQuorPlayFaceFx>(Group);
        Group->InterpTracks = {Track};
    }
    void TearDown() override
    {
        // Without this, the length tests further down would ask the table instead of the face
        // node.
        QuorFaceFx_GetLengthQuery() = SavedQuery;
        // Reset here rather than in the test that sets it, so that a failed assertion there cannot
        // leave editor mode on for later tests.
        GIsEditor = false;
        GWorld = nullptr;
        // The root must go before the collection below, or the world would survive it.
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    // Starts the group on Actor; the calls of the start are forgotten.
    UInterpTrackInstQuorPlayFaceFx* Start(AActor* Actor)
    {
        auto* GrInst = ConstructObject<UInterpGroupInst>(Interp);
        // Initialising sends the begin and game-weight calls and copies the interp's position into
        // the instance. Tests that need another starting point therefore set LastUpdatePosition
        // after this returns.
        GrInst->InitGroupInst(Group, Actor);
        FaceCalls().clear();
        return Cast<UInterpTrackInstQuorPlayFaceFx>(GrInst->TrackInst[0]);
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> Out;
        // Swapping with an empty vector also empties the recorder, so each check sees only the
        // calls made since the previous one.
        Out.swap(FaceCalls());
        return Out;
    }

    FQuorFaceFxLengthQuery SavedQuery = nullptr;
    UWorld* World = nullptr;
    ATestFacePawn* Pawn = nullptr;
    UTestFaceMesh* Mesh = nullptr;
    USeqAct_Interp* Interp = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpTrackQuorPlayFaceFx* Track = nullptr;
};

TEST_F(FaceFxTrackTest, AKeysAnimationTimeWrapsClampsAndMirrorsOnlyWhenItsLengthIsKnown)
{
    // Animation A ends at 2.0: from start offset 0.5 with 0.25 s cut off the
    // end, a loop is 1.25 s long.
    struct FCase
    {
        const char* What;
        FQuorFaceFxKey Key;
        float X;
        float Expected;
    };
    // With the key at 1.0 and rate 2, position 1.25 is 0.5 s into the animation, so 0.5 + 0.5 =
    // 1.0, and mirrored 1.75 - 0.5 = 1.25. Position 2.0 is 2.0 s in; the 1.25 s loop leaves 0.75,
    // giving 1.25. Held time stops 0.0001 past the cut end of 1.75. With an unknown length only (9
    // - 1) * 2 = 16 remains. In the last case the offsets use up all 2.0 s, so the loop is raised
    // to 0.01 and 0.015 wraps to 0.005.
    const FCase Cases[] = {
        {"before the first key: the start offset", Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f), 0.5f, 0.5f},
        {"played at its rate from the start offset", Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f), 1.25f, 1.0f},
        {"held past the end", Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f), 3.0f, 1.7501f},
        {"a loop wraps", Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f, QUORFACEFX_LOOP), 2.0f, 1.25f},
        {"reverse mirrors", Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f, QUORFACEFX_REVERSE), 1.25f, 1.25f},
        {"reverse before the key: the end", Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f, QUORFACEFX_REVERSE), 0.0f,
         1.75f},
        {"unknown length: no offset, no clamp", Key(1.0f, TEXT("Gone"), 0.5f, 0.25f, 2.0f, QUORFACEFX_LOOP),
         9.0f, 16.0f},
        {"a too short loop is 0.01 long", Key(0.0f, TEXT("A"), 1.0f, 1.0f, 1.0f, QUORFACEFX_LOOP), 0.015f,
         1.005f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Track->FaceFxKeys = {C.Key};
        const FQuorFaceFxAnimTime Shown = Track->EvalDirect(Mesh, C.X);
        EXPECT_EQ(Shown.AnimName, C.Key.AnimName);
        // The tolerance is ten times finer than the 0.0001 overshoot, so 1.75 would not pass for
        // 1.7501.
        EXPECT_NEAR(Shown.Time, C.Expected, 1e-5f);
    }
    Track->FaceFxKeys.clear();
    EXPECT_FALSE(Track->EvalDirect(Mesh, 1.0f).IsNamed()) << "no keys: no animation";
}

TEST_F(FaceFxTrackTest, TheBlendRunsFromThePreviousKeysAnimationToTheNextKeys)
{
    Track->FaceFxKeys = {Key(1.0f, TEXT("A"), 0.5f, 0.25f), BlendKey(2.0f), Key(3.0f, TEXT("B"), 0.2f)};
    // Alpha is the way from the blend key to the next one: (2.5 - 2) / (3 - 2) = 0.5.
    FQuorFaceFxBlend Blend = Track->EvalBlend(Mesh, 2.5f);
    EXPECT_FLOAT_EQ(Blend.Alpha, 0.5f);
    EXPECT_EQ(Blend.First.AnimName, FName(TEXT("A")));
    // The outgoing time is the distance between the two keys, 2 - 1 = 1.0, without the start
    // offset of 0.5. EvalDirect, by contrast, counts from the offset.
    EXPECT_FLOAT_EQ(Blend.First.Time, 1.0f) << "A played for the second between the keys";
    EXPECT_EQ(Blend.Second.AnimName, FName(TEXT("B")));
    EXPECT_FLOAT_EQ(Blend.Second.Time, 0.2f);

    // A's loop is 1.25 s: a longer stretch caps, or wraps when A loops.
    Track->FaceFxKeys = {Key(0.0f, TEXT("A"), 0.5f, 0.25f), BlendKey(2.0f), Key(3.0f, TEXT("B"))};
    // A now has 2.0 s before the blend key, more than its 1.25 s span, so it caps at 1.25.
    // Looping, it wraps to 2.0 - 1.25 = 0.75.
    EXPECT_FLOAT_EQ(Track->EvalBlend(Mesh, 2.5f).First.Time, 1.25f);
    Track->FaceFxKeys[0].Flags = QUORFACEFX_LOOP;
    EXPECT_FLOAT_EQ(Track->EvalBlend(Mesh, 2.5f).First.Time, 0.75f);

    // Between the first two keys Alpha is 0.5 / 2 = 0.25. There is no key before the first, so
    // nothing is there to blend from.
    Blend = Track->EvalBlend(Mesh, 0.5f);
    EXPECT_FLOAT_EQ(Blend.Alpha, 0.25f) << "before the second key";
    EXPECT_FALSE(Blend.First.IsNamed());
    EXPECT_EQ(Blend.Second.AnimName, FName(TEXT("Mix")));

    Blend = Track->EvalBlend(Mesh, 4.0f);
    EXPECT_FLOAT_EQ(Blend.Alpha, 0.0f) << "after the last key";
    EXPECT_EQ(Blend.First.AnimName, FName(TEXT("B")));
    EXPECT_FLOAT_EQ(Blend.First.Time, 0.0f);
    EXPECT_FALSE(Blend.Second.IsNamed());

    // The blend key has the same time as the key before it, so the span to divide by is zero.
    // Alpha is expected to be 1 instead of a NaN.
    Track->FaceFxKeys = {Key(1.0f, TEXT("A")), BlendKey(1.0f), Key(3.0f, TEXT("B"))};
    EXPECT_FLOAT_EQ(Track->EvalBlend(Mesh, 0.5f).Alpha, 1.0f) << "two keys at one time blend at once, no 0/0";

    Track->FaceFxKeys = {Key(1.0f, TEXT("A")), BlendKey(2.0f)};
    Blend = Track->EvalBlend(Mesh, 1.5f);
    EXPECT_FLOAT_EQ(Blend.Alpha, 0.0f) << "two keys or fewer do not blend";
    EXPECT_FALSE(Blend.First.IsNamed() || Blend.Second.IsNamed());
}

TEST_F(FaceFxTrackTest, PlayingOnSendsEveryKeyPassedAndMovingBackSendsOneTime)
{
    Track->FaceFxKeys = {Key(1.0f, TEXT("A"), 0.5f, 0.25f), Key(3.0f, TEXT("B"), 0.2f)};
    UInterpTrackInstQuorPlayFaceFx* Inst = Start(Pawn);
    Inst->LastUpdatePosition = 0.5f;
    Track->UpdateTrack(3.5f, Inst, false);
    // The move from 0.5 to 3.5 passes both keys. A is sent at its start and again where the next
    // key cuts it off; 2 s of play would reach 2.5, so it is held at 1.7501. B follows at its
    // start offset and then at 0.2 + 0.5 = 0.7. The weight is reset to full once, ahead of the
    // times.
    EXPECT_EQ(Take(), (std::vector<std::string>{"weight 1 0", "main FX/A@0.5", "main FX/A@1.7501",
                                                "main FX/B@0.2", "main FX/B@0.7"}));
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, 3.5f);

    Track->UpdateTrack(3.6f, Inst, false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"weight 1 0", "main FX/B@0.8"}));
    // The first pass goes back from 3.6 to 1.5. The second jumps from 1.5 to 3.9 over the key at
    // 3.0, and because it is a jump that key's start is not sent separately.
    for (const bool bJump : {false, true})
    {
        SCOPED_TRACE(bJump ? "a jump forward" : "a move back");
        Track->UpdateTrack(bJump ? 3.9f : 1.5f, Inst, bJump);
        EXPECT_EQ(Take().size(), 2u) << "the weight and one animation time";
    }
}

TEST_F(FaceFxTrackTest, ABlendKeyPassedInPlaySetsBothAnimationsAndTheMainWeight)
{
    Track->FaceFxKeys = {Key(1.0f, TEXT("A"), 0.5f, 0.25f), BlendKey(2.0f), Key(3.0f, TEXT("B"), 0.2f)};
    UInterpTrackInstQuorPlayFaceFx* Inst = Start(Pawn);
    // Starting just past the blend key keeps its passing out of the list, leaving only what one
    // update inside the blend sends. The full weight still comes first and the blend's own weight
    // last, so the later one decides.
    Inst->LastUpdatePosition = 2.1f;
    Track->UpdateTrack(2.5f, Inst, false);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"weight 1 0", "main FX/A@1", "blend FX/B@0.2", "weight 0.5 0"}));
}

TEST_F(FaceFxTrackTest, WithoutAGroupActorNothingIsSentAndThePositionStays)
{
    Track->FaceFxKeys = {Key(1.0f, TEXT("A"))};
    UInterpTrackInstQuorPlayFaceFx* Inst = Start(nullptr);
    // 0.25 lies before the key, so an update that did reach a face would have passed it and sent
    // calls.
    Inst->LastUpdatePosition = 0.25f;
    Track->UpdateTrack(2.0f, Inst, false);
    Track->PreviewUpdateTrack(2.0f, Inst);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, 0.25f);
}

TEST_F(FaceFxTrackTest, StartAndEndGoThroughTheEventsInPlayAndTheMeshInTheEditor)
{
    Track->FaceAnimSet = ConstructObject<UAnimSet>(Track);
    Interp->Position = 1.5f;
    // Starts the group by hand, because Start() would throw away the very calls checked here.
    auto* GrInst = ConstructObject<UInterpGroupInst>(Interp);
    GrInst->InitGroupInst(Group, Pawn);
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin set", "game 0 0"}));
    EXPECT_EQ(Track->GroupActor, Pawn);
    EXPECT_FLOAT_EQ(Cast<UInterpTrackInstQuorPlayFaceFx>(GrInst->TrackInst[0])->LastUpdatePosition, 1.5f);
    // The end mirrors the start: the game weight goes to 0 while the track plays and back to 1
    // when it finishes.
    GrInst->TermGroupInst(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"finish", "game 1 0"}));

    GIsEditor = true; // the editor's world, outside play
    // The same group instance is initialised again after its end, now taking the mesh path only.
    GrInst->InitGroupInst(Group, Pawn);
    EXPECT_EQ(Take(), (std::vector<std::string>{"native begin set", "native game 0 0"}));
    GrInst->TermGroupInst(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"native finish", "native game 1 0"}));
}

TEST_F(FaceFxTrackTest, ThePreviewShowsThePositionOnTheMeshAtOnce)
{
    // The text "None" makes the empty name, so the last key has an animation but no group.
    Track->FaceFxKeys = {Key(1.0f, TEXT("A"), 0.5f, 0.25f), BlendKey(2.0f), Key(3.0f, TEXT("B"), 0.2f),
                         Key(4.0f, TEXT("C"), 0.0f, 0.0f, 1.0f, 0, TEXT("None"))};
    UInterpTrackInstQuorPlayFaceFx* Inst = Start(Pawn);
    // A value none of the previews passes, so the last check can tell whether a preview wrote to
    // it.
    Inst->LastUpdatePosition = 7.0f;
    Track->PreviewUpdateTrack(1.25f, Inst);
    // 0.5 + 0.25 = 0.75. The animation time comes before the weight here, the reverse of the order
    // in play.
    EXPECT_EQ(Take(), (std::vector<std::string>{"native main FX/A@0.75", "native weight 1 0"}));
    Track->PreviewUpdateTrack(2.5f, Inst);
    EXPECT_EQ(Take(), (std::vector<std::string>{"native main FX/A@1", "native blend FX/B@0.2",
                                                "native weight 0.5 0"}));
    Track->PreviewUpdateTrack(4.5f, Inst);
    EXPECT_TRUE(Take().empty()) << "a key without a group shows nothing";
    EXPECT_FLOAT_EQ(Inst->LastUpdatePosition, 7.0f);
}

TEST_F(FaceFxTrackTest, TrimAndSplitCutTheKeyAtAPositionInsideItsAnimation)
{
    // At 1.25 this key shows 0.5 + 0.25 * 2 = 1.0 of the animation. The cuts below fall at that
    // point.
    const FQuorFaceFxKey Base = Key(1.0f, TEXT("A"), 0.5f, 0.25f, 2.0f, QUORFACEFX_LOOP);
    Track->FaceFxKeys = {Base};
    // True cuts away the part before the position: the key moves to 1.25 and starts at 1.0. The
    // return value is the index of the trimmed key.
    EXPECT_EQ(Track->Trim(Mesh, 1.25f, true), 0);
    EXPECT_FLOAT_EQ(Track->FaceFxKeys[0].Time, 1.25f);
    EXPECT_FLOAT_EQ(Track->FaceFxKeys[0].StartOffset, 1.0f);

    Track->FaceFxKeys = {Base};
    EXPECT_EQ(Track->Trim(Mesh, 1.25f, false), 0);
    // Cutting the rest leaves out everything after 1.0 of a 2.0 s animation, so the end offset
    // becomes 1.0.
    EXPECT_FLOAT_EQ(Track->FaceFxKeys[0].EndOffset, 1.0f);

    Track->FaceFxKeys = {Base, Key(5.0f, TEXT("B"))};
    // Returns the index of the new second half. It goes directly after the head, ahead of B.
    ASSERT_EQ(Track->Split(Mesh, 1.25f), 1);
    ASSERT_EQ(Track->FaceFxKeys.size(), 3u);
    const FQuorFaceFxKey& Head = Track->FaceFxKeys[0];
    const FQuorFaceFxKey& Tail = Track->FaceFxKeys[1];
    EXPECT_FLOAT_EQ(Head.StartOffset, 0.5f);
    EXPECT_FLOAT_EQ(Head.EndOffset, 1.0f);
    // If the head kept looping, it would start over at the cut instead of handing on to the tail.
    EXPECT_EQ(Head.Flags, 0) << "the head no longer loops";
    EXPECT_FLOAT_EQ(Tail.Time, 1.25f);
    EXPECT_EQ(Tail.AnimName, Base.AnimName);
    EXPECT_FLOAT_EQ(Tail.StartOffset, 1.0f);
    EXPECT_FLOAT_EQ(Tail.EndOffset, 0.25f);
    EXPECT_FLOAT_EQ(Tail.PlayRate, 2.0f);
    EXPECT_EQ(Tail.Flags, QUORFACEFX_LOOP);
    EXPECT_EQ(Track->FaceFxKeys[2].AnimName, FName(TEXT("B")));

    struct FCase
    {
        const char* What;
        const TCHAR* Anim;
        float X;
    };
    // The played span is 1.25 s at rate 2, so the key ends at 1 + 0.625 = 1.625. Both ends are
    // excluded, and looping does not extend the range. Without a known length there is no end to
    // cut against.
    const FCase Refused[] = {
        {"before the first key", TEXT("A"), 0.5f},
        {"at the key's start", TEXT("A"), 1.0f},
        {"past the played end", TEXT("A"), 1.625f},
        {"unknown length", TEXT("Gone"), 1.25f},
    };
    for (const FCase& C : Refused)
    {
        SCOPED_TRACE(C.What);
        FQuorFaceFxKey K = Base;
        K.AnimName = FName(C.Anim);
        Track->FaceFxKeys = {K};
        EXPECT_EQ(Track->Trim(Mesh, C.X, true), INDEX_NONE);
        EXPECT_EQ(Track->Split(Mesh, C.X), INDEX_NONE);
        ASSERT_EQ(Track->FaceFxKeys.size(), 1u);
        EXPECT_FLOAT_EQ(Track->FaceFxKeys[0].Time, Base.Time) << "the key is left as it was";
        EXPECT_FLOAT_EQ(Track->FaceFxKeys[0].EndOffset, Base.EndOffset);
    }
}

TEST_F(FaceFxTrackTest, KeysAreKeptInTimeOrderByTheEventKeyRules)
{
    Track->FaceFxKeys = {Key(1.0f, TEXT("A")), Key(2.0f, TEXT("B"))};
    // The new key lands at index 1 and pushes B to 2. It has no animation name yet, but a rate of
    // 1.
    EXPECT_EQ(Track->AddKeyframe(2.0f, nullptr, 0), 1) << "before the key of the same time";
    EXPECT_TRUE(Track->FaceFxKeys[1].AnimName.IsNone());
    EXPECT_FLOAT_EQ(Track->FaceFxKeys[1].PlayRate, 1.0f);
    EXPECT_EQ(Track->GetNumKeyframes(), 3);
    EXPECT_EQ(Track->DuplicateKeyframe(0, 5.0f), 3);
    EXPECT_EQ(Track->FaceFxKeys[3].AnimName, FName(TEXT("A")));
    EXPECT_EQ(Track->DuplicateKeyframe(7, 5.0f), INDEX_NONE);
    // The copy of A at 5.0 moves to 0.5 and, being re-sorted, becomes the first key. The return
    // value is its new index, which the removal below uses.
    EXPECT_EQ(Track->SetKeyframeTime(3, 0.5f, true), 0);
    Track->RemoveKeyframe(0);
    // After the removal A at 1.0 is first again and is the key in force at 1.5.
    EXPECT_EQ(Track->FindKeyAt(1.5f), 0);
    EXPECT_EQ(Track->GetEdHelperClassName().ToUtf8(), "UnrealEd.InterpTrackQuorPlayFaceFxHelper");
    EXPECT_FALSE(Track->AllowStaticActors());
}

TEST_F(FaceFxTrackTest, TheTrackReadsItsKeysFromTheTextFormOfAssets)
{
    const char* Text = R"(Begin Object Class=InterpTrackQuorPlayFaceFx Name=Face
    FaceFxKeys=((Time=1.000000,GroupName="FX_EVT",AnimName="Idle_01",StartOffset=0.250000,EndOffset=0.100000,PlayRate=2.000000,Flags=3))
End Object
)";
    TArray<UObject*> Objects;
    FString Error;
    ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error)) << Error.ToUtf8();
    const auto* Face = Objects.size() == 1 ? Cast<UInterpTrackQuorPlayFaceFx>(Objects[0]) : nullptr;
    ASSERT_NE(Face, nullptr);
    ASSERT_EQ(Face->FaceFxKeys.size(), 1u);
    const FQuorFaceFxKey& K = Face->FaceFxKeys[0];
    EXPECT_EQ(K.GroupName, FName(TEXT("FX_EVT")));
    EXPECT_EQ(K.AnimName, FName(TEXT("Idle_01")));
    EXPECT_FLOAT_EQ(K.StartOffset, 0.25f);
    EXPECT_FLOAT_EQ(K.EndOffset, 0.1f);
    EXPECT_FLOAT_EQ(K.PlayRate, 2.0f);
    // Flags=3 in the text has both bits set.
    EXPECT_EQ(K.Flags, QUORFACEFX_LOOP | QUORFACEFX_REVERSE);
}

// ---- The animation length from the face nodes of a real mesh ----

class FaceFxLengthTest : public FQuorAnimTest
{
protected:
    void SetUp() override
    {
        FQuorAnimTest::SetUp();
        // The face set alone is not enough for a length: the first check below fails until the
        // tree has a face node.
        Comp->AnimSets.push_back(MakeFiveBoneFaceSet(Comp));
    }
    // "FaceAnimCore" over a face node, under the tree.
    void UseFaceCore()
    {
        auto* Core = MakeNode<UAnimNodeBlendBase>(Comp, TEXT("FaceAnimCore"));
        // Call order matters in the tests: a length is found only once this tree is in use.
        Core->AddChild(FName(TEXT("Seq")), MakeNode<UAnimNodeFaceFX>(Comp, TEXT("Face")));
        UseTree(Core);
    }
    static bool Length(USkeletalMeshComponent* Mesh, const TCHAR* Anim, float& Out)
    {
        // Calls whatever query is installed, here the real one, with the group name fixed.
        return QuorFaceFx_GetLengthQuery()(Mesh, FName(TEXT("FX_EVT")), FName(Anim), Out);
    }
};

TEST_F(FaceFxLengthTest, TheLengthIsTheEndTimeOfTheAnimationTheFaceNodeBinds)
{
    // A value no animation can end at, so a length that was never written would show up in the
    // comparison below.
    float End = -1.0f;
    EXPECT_FALSE(Length(Comp, TEXT("Idle_01"), End)) << "no face core";
    UseFaceCore();
    ASSERT_TRUE(Length(Comp, TEXT("Idle_01"), End));
    EXPECT_FLOAT_EQ(End, 1.0f);
    EXPECT_FALSE(Length(Comp, TEXT("NoSuchFace"), End)) << "an animation the sets do not hold";
    EXPECT_FALSE(Length(nullptr, TEXT("Idle_01"), End));

    // Through the track: a key past its end holds there.
    auto* Track = ConstructObject<UInterpTrackQuorPlayFaceFx>(Comp);
    Track->FaceFxKeys = {Key(0.0f, TEXT("Idle_01"), 0.0f, 0.25f, 1.0f, 0, TEXT("FX_EVT"))};
    // The real length is 1.0 and 0.25 is cut off, so the key holds at 0.75 + 0.0001.
    EXPECT_NEAR(Track->EvalDirect(Comp, 5.0f).Time, 0.7501f, 1e-5f);
}
} // namespace

// The game's Matinee menu commands on selected keys, over the interpolation
// runtime with a recording dialog answerer: what each dialog asks, what the
// answers do to the keys, which items the key menu offers, and the one
// command that is undoable undone in one step.
#include "EngineHooks/Editor/Matinee/MatineeMenuCommands.h"
#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"
#include "Tests/Platform/Editor/EditorEngineTestKit.h"
#include "Tests/EngineHooks/Editor/Matinee/MatineeCinematicTestKit.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// Runs the game's menu command ids through QuorMatinee_RunCommand on a fresh four-track cinematic,
// with scripted answers in place of dialogs. A test selects keys, queues answers, runs a command,
// then compares the recorded prompts and the fields of the keys. Answers must be queued before the
// command runs, because the prompt is answered inside that call. The warning and choice hooks are
// shared by the whole process and hold references into the running test, so the fixture clears
// them after each one.
struct FAsked
{
    std::string Title, Caption, Default;
    bool bLocalize;
};

// The editor with scripted answers: each prompt takes the next answer (an
// empty optional cancels).
class FRecordingMatinee : public FMatineeEditor
{
public:
    using FMatineeEditor::FMatineeEditor;
    // Records the prompt before looking at the answer, so a cancelled prompt still counts in
    // Asked. An empty queue and the text "<cancel>" both return false and leave Out as it was; an
    // empty string in the queue is a real answer and returns true.
    bool PromptString(const FString& Title, const FString& Caption, const FString& Default, bool bLocalize,
                      FString& Out) override
    {
        Asked.push_back({Title.ToUtf8(), Caption.ToUtf8(), Default.ToUtf8(), bLocalize});
        if (Answers.empty())
            return false;
        // A copy, not a reference: pop_front destroys the element before the text is used.
        const std::string A = Answers.front();
        Answers.pop_front();
        if (A == "<cancel>")
            return false;
        Out = FString::FromUtf8(A);
        return true;
    }
    std::vector<FAsked> Asked;
    std::deque<std::string> Answers;
};

class MatineeMenuCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine.Start();
        const FMatineeCinematic C = MakeMatineeCinematic();
        Interp = C.Interp;
        Data = C.Data;
        Group = C.Group;
        Face = C.Face;
        NodeCtrl = C.NodeCtrl;
        Anim = C.Anim;
        Move = C.Move;
        Ed = std::make_unique<FRecordingMatinee>(Interp);
        // The lambda holds this fixture's address and stays installed in a process-wide object, so
        // it must not outlive the test.
        GetMatineeTrackHelperUI().ShowWarning = [this](const FString&, const FString& Message)
        { Warnings.push_back(Message.ToUtf8()); };
    }
    // The hooks go first, since they refer to the fixture and to locals of the test. The editor is
    // destroyed by hand before Engine.Stop; left to the member's destructor it would outlive the
    // running engine.
    void TearDown() override
    {
        GetMatineeTrackHelperUI().ShowWarning = nullptr;
        GetMatineeTrackHelperUI().Choose = nullptr;
        Ed.reset();
        Engine.Stop();
    }
    // Replaces the selection with {track, key} pairs. Tracks are indices into the group's
    // InterpTracks as the kit fills them: 0 face, 1 node control, 2 animation, 3 movement.
    void Select(std::initializer_list<std::pair<int32, int32>> Keys)
    {
        Ed->ClearKeySelection();
        for (const auto& [Track, Key] : Keys)
            Ed->AddKeyToSelection(Group, Track, Key);
    }
    // The result does not tell whether anything changed: the end-time test expects true for
    // cancelled and refused answers too.
    bool Run(int32 Id) { return QuorMatinee_RunCommand(*Ed, Id); }

    FTestEditorEngine Engine;
    USeqAct_Interp* Interp = nullptr;
    UInterpData* Data = nullptr;
    UInterpGroup* Group = nullptr;
    UInterpTrackQuorPlayFaceFx* Face = nullptr;
    UInterpTrackAnimNodeCtrlInt* NodeCtrl = nullptr;
    UInterpTrackAnimControl* Anim = nullptr;
    UInterpTrackMove* Move = nullptr;
    std::unique_ptr<FRecordingMatinee> Ed;
    std::vector<std::string> Warnings;
};

TEST_F(MatineeMenuCommands, EndTimeAsksWithTheLengthAndTakesOnlyNumbersAboveZero)
{
    struct FCase
    {
        const char* Answer;
        float Length;
        float SectionEnd;
    };
    // The first four answers leave 6 s and 5 s alone. The last shortens the cinematic to 2.5 s and
    // pulls the section end from 5 s down to the same 2.5 s, so the section does not reach past
    // the end.
    const FCase Cases[] = {
        {"0", 6.0f, 5.0f}, {"-1", 6.0f, 5.0f}, {"abc", 6.0f, 5.0f}, {"<cancel>", 6.0f, 5.0f}, {"2.5", 2.5f, 2.5f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Answer);
        // The cases share one Data, so both values are put back each time; the offered "6.000"
        // below depends on it.
        Data->InterpLength = 6.0f;
        Data->EdSectionEnd = 5.0f;
        Ed->Asked.clear();
        Ed->Answers = {C.Answer};
        EXPECT_TRUE(Run(IDM_QUOR_INTERP_SET_END_TIME));
        ASSERT_EQ(Ed->Asked.size(), 1u);
        EXPECT_EQ(Ed->Asked[0].Title, "Matinee終端時間");
        EXPECT_EQ(Ed->Asked[0].Caption, "Matinee終端時間(秒)");
        EXPECT_EQ(Ed->Asked[0].Default, "6.000");
        EXPECT_FALSE(Ed->Asked[0].bLocalize);
        EXPECT_FLOAT_EQ(Data->InterpLength, C.Length);
        EXPECT_FLOAT_EQ(Data->EdSectionEnd, C.SectionEnd);
    }
}

TEST_F(MatineeMenuCommands, EndTimeIsUndoneInOneStep)
{
    // 5.5 s lies inside the old 6 s length but past the new 2.5 s one, so the command has to move
    // the position as well.
    Ed->SetInterpPosition(5.5f);
    Ed->Answers = {"2.5"};
    Run(IDM_QUOR_INTERP_SET_END_TIME);
    EXPECT_FLOAT_EQ(Data->InterpLength, 2.5f);
    EXPECT_FLOAT_EQ(Ed->GetInterpPosition(), 2.5f) << "the position comes back to the end";
    ASSERT_TRUE(Ed->Undo());
    EXPECT_FLOAT_EQ(Data->InterpLength, 6.0f);
    EXPECT_FLOAT_EQ(Data->EdSectionEnd, 5.0f);
    // One undo restored both values and left nothing to undo, so length and section end were
    // recorded in the same step.
    EXPECT_FALSE(GEditor->Trans->CanUndo());
}

TEST_F(MatineeMenuCommands, AnimationKeysComeThroughTheirHelperAndAreUndoneInOneStep)
{
    // The figure played by a skeletal actor with a tree; its group's set holds "Run".
    UInterpTrackAnimControlHelper::StaticClass();
    auto* Actor = ConstructObject<ASkeletalMeshActor>(Interp);
    Actor->SkeletalMeshComponent = ConstructObject<USkeletalMeshComponent>(Actor);
    Actor->SkeletalMeshComponent->Animations = ConstructObject<UAnimTree>(Actor);
    auto* Set = ConstructObject<UAnimSet>(Group, FName(TEXT("Body")));
    // This local hides the fixture's Run method for the rest of the test.
    auto* Run = ConstructObject<UAnimSequence>(Set);
    Run->SequenceName = FName(TEXT("Run"));
    Set->Sequences.push_back(Run);
    Group->GroupAnimSets = {Set};
    auto* Var = ConstructObject<USeqVar_Object>(Interp);
    Var->ObjValue = Actor;
    // The link has the same name as the group, "Figure", and carries the actor through an object
    // variable. It is added behind link 0, where the kit put the interp data.
    FSeqVarLink Link;
    Link.LinkDesc = TEXT("Figure");
    Link.LinkedVariables.push_back(Var);
    Interp->VariableLinks.push_back(Link);
    // Opened again to bind the actor.
    Ed.reset();
    // The editor from SetUp was opened before the link existed. It is reset first because a plain
    // assignment would build the new editor while the old one is still alive.
    Ed = std::make_unique<FRecordingMatinee>(Interp);
    std::vector<std::string> Offered;
    std::string Answer = "Run";
    // Answer and Offered are captured by reference: changing Answer later changes the next choice,
    // and clearing it makes the choice a cancel. Offered keeps growing over the calls, so it is
    // compared after the first one only.
    GetMatineeTrackHelperUI().Choose = [&](const FString&, const FString&, const TArray<FString>& Options, bool,
                                           FString& Out)
    {
        for (const FString& Option : Options)
            Offered.push_back(Option.ToUtf8());
        Out = FString::FromUtf8(Answer);
        return !Answer.empty();
    };

    // Past the end the position (and the key) stays at the 6 s end.
    Ed->SetActiveTrack(Group, 2);
    Ed->SetInterpPosition(7.0f);
    ASSERT_EQ(Ed->AddKey(), 1);
    // The sequence from the group's set comes first, then the extra entry that makes a blend key.
    EXPECT_EQ(Offered, (std::vector<std::string>{"Run", "QuorAnmBld"}));
    ASSERT_EQ(Anim->AnimSeqs.size(), 2u);
    EXPECT_FLOAT_EQ(Anim->AnimSeqs[1].StartTime, 6.0f);
    EXPECT_EQ(Anim->AnimSeqs[1].AnimSeqName, FName(TEXT("Run")));
    EXPECT_EQ(Ed->NumSelectedKeys(), 1);
    // A blend key before the walk goes in front of it.
    Answer = "QuorAnmBld";
    Ed->SetInterpPosition(0.25f);
    // Keys stay sorted by time: 0.25 s is before the walk's 0.5 s, so the new key takes index 0
    // and pushes Walk to 1 and Run to 2.
    ASSERT_EQ(Ed->AddKey(), 0);
    EXPECT_TRUE(Anim->IsBlendKey(0));
    EXPECT_EQ(Anim->AnimSeqs[1].AnimSeqName, FName(TEXT("Walk")));
    // A cancelled choice adds nothing.
    Answer.clear();
    EXPECT_EQ(Ed->AddKey(), INDEX_NONE);
    EXPECT_EQ(Anim->AnimSeqs.size(), 3u);

    // Each add is one step; deleting is one more.
    ASSERT_TRUE(Ed->Undo());
    // Going from three keys to two means this undo took back the blend key, so the cancelled add
    // after it recorded no step of its own.
    ASSERT_EQ(Anim->AnimSeqs.size(), 2u);
    EXPECT_EQ(Anim->AnimSeqs[0].AnimSeqName, FName(TEXT("Walk")));
    // With the blend key gone, Run is at index 1 again, so it is selected anew by that index.
    Select({{2, 1}});
    Ed->DeleteSelectedKeys(true);
    ASSERT_EQ(Anim->AnimSeqs.size(), 1u);
    ASSERT_TRUE(Ed->Undo());
    ASSERT_EQ(Anim->AnimSeqs.size(), 2u);
    EXPECT_EQ(Anim->AnimSeqs[1].AnimSeqName, FName(TEXT("Run")));
    // The second undo in this row reaches the add of Run and leaves the kit's single Walk key.
    ASSERT_TRUE(Ed->Undo());
    ASSERT_EQ(Anim->AnimSeqs.size(), 1u);
    EXPECT_FLOAT_EQ(Anim->AnimSeqs[0].StartTime, 0.5f);
}

TEST_F(MatineeMenuCommands, FaceFxLoopingChangesOnlyFaceFxKeys)
{
    // Set explicitly so that a stray write by the looping command would show, whatever the default
    // is.
    Anim->AnimSeqs[0].bLooping = false;
    Select({{0, 0}, {0, 1}, {2, 0}});
    Run(IDM_QUOR_INTERP_FACEFX_LOOPING);
    EXPECT_EQ(Face->FaceFxKeys[0].Flags & QUORFACEFX_LOOP, QUORFACEFX_LOOP);
    EXPECT_EQ(Face->FaceFxKeys[1].Flags & QUORFACEFX_LOOP, QUORFACEFX_LOOP);
    EXPECT_FALSE(Anim->AnimSeqs[0].bLooping);
    // Only the second key is selected now; the first must keep the flag it got above.
    Select({{0, 1}});
    Run(IDM_QUOR_INTERP_FACEFX_NO_LOOPING);
    EXPECT_EQ(Face->FaceFxKeys[0].Flags & QUORFACEFX_LOOP, QUORFACEFX_LOOP);
    EXPECT_EQ(Face->FaceFxKeys[1].Flags & QUORFACEFX_LOOP, 0);
}

TEST_F(MatineeMenuCommands, FaceFxValuesAreClampedAndCancelsChangeNothing)
{
    struct FCase
    {
        int32 Id;
        const char* Answer;
        const char* Title;
        float FaceFxKeyRate;
        float Start;
        float End;
    };
    // The play rate is held to 0.01 through 100, so "0" gives 0.01 and "1000" gives 100. A
    // negative start offset becomes 0, while text that is no number leaves the rate at its default
    // 1.
    const FCase Cases[] = {
        {IDM_QUOR_INTERP_FACEFX_PLAY_RATE, "0", "NewAnimRate", 0.01f, 0.0f, 0.0f},
        {IDM_QUOR_INTERP_FACEFX_PLAY_RATE, "1000", "NewAnimRate", 100.0f, 0.0f, 0.0f},
        {IDM_QUOR_INTERP_FACEFX_PLAY_RATE, "x", "NewAnimRate", 1.0f, 0.0f, 0.0f},
        {IDM_QUOR_INTERP_FACEFX_START_OFFSET, "-1", "NewAnimOffset", 1.0f, 0.0f, 0.0f},
        {IDM_QUOR_INTERP_FACEFX_START_OFFSET, "0.25", "NewAnimOffset", 1.0f, 0.25f, 0.0f},
        {IDM_QUOR_INTERP_FACEFX_END_OFFSET, "0.75", "NewAnimOffset", 1.0f, 0.0f, 0.75f},
        {IDM_QUOR_INTERP_FACEFX_END_OFFSET, "<cancel>", "NewAnimOffset", 1.0f, 0.0f, 0.0f},
    };
    Select({{0, 0}});
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string(C.Title) + " " + C.Answer);
        // Overwrites the key in place, so the selection made before the loop still fits. The time
        // is then put back to 1 s, ahead of the other key at 3.5 s.
        Face->FaceFxKeys[0] = FQuorFaceFxKey();
        Face->FaceFxKeys[0].Time = 1.0f;
        Ed->Asked.clear();
        Ed->Answers = {C.Answer};
        Run(C.Id);
        ASSERT_EQ(Ed->Asked.size(), 1u);
        EXPECT_EQ(Ed->Asked[0].Title, C.Title);
        // The prompt offers the key's present value with three decimals; a freshly reset key has
        // rate 1 and offsets 0.
        EXPECT_EQ(Ed->Asked[0].Default, C.Id == IDM_QUOR_INTERP_FACEFX_PLAY_RATE ? "1.000" : "0.000");
        EXPECT_FLOAT_EQ(Face->FaceFxKeys[0].PlayRate, C.FaceFxKeyRate);
        EXPECT_FLOAT_EQ(Face->FaceFxKeys[0].StartOffset, C.Start);
        EXPECT_FLOAT_EQ(Face->FaceFxKeys[0].EndOffset, C.End);
    }
    // Two keys: the one-key commands do nothing.
    Select({{0, 0}, {0, 1}});
    // Drops the prompt of the last case, so that an empty list proves the command asked nothing.
    Ed->Asked.clear();
    Run(IDM_QUOR_INTERP_FACEFX_PLAY_RATE);
    EXPECT_TRUE(Ed->Asked.empty());
}

TEST_F(MatineeMenuCommands, ReverseAndOffsetMotionToggleWithTheirCheckMarks)
{
    // Starts as true so that the false expected below must have been written by the call.
    bool bChecked = true;
    Select({{0, 0}});
    ASSERT_TRUE(QuorMatinee_GetFaceFxReverseCheck(*Ed, bChecked));
    EXPECT_FALSE(bChecked);
    Run(IDM_QUOR_INTERP_FACEFX_REVERSE);
    ASSERT_TRUE(QuorMatinee_GetFaceFxReverseCheck(*Ed, bChecked));
    EXPECT_TRUE(bChecked);
    // Compares the whole flag word, so the toggle may set no other bit.
    EXPECT_EQ(Face->FaceFxKeys[0].Flags, QUORFACEFX_REVERSE);
    EXPECT_FALSE(QuorMatinee_GetOffsetMotionCheck(*Ed, bChecked)) << "not an animation key";

    Select({{2, 0}});
    Run(IDM_QUOR_INTERP_MODE_OFFSET_MOTION);
    EXPECT_TRUE(Anim->AnimSeqs[0].bOffsetMotion);
    ASSERT_TRUE(QuorMatinee_GetOffsetMotionCheck(*Ed, bChecked));
    EXPECT_TRUE(bChecked);
    Run(IDM_QUOR_INTERP_MODE_OFFSET_MOTION);
    EXPECT_FALSE(Anim->AnimSeqs[0].bOffsetMotion);
}

TEST_F(MatineeMenuCommands, TimeLengthAndBlendTimeKeepBlendWithinLength)
{
    struct FCase
    {
        int32 Id;
        const char* Answer;
        float Duration;
        float Blend;
    };
    // The value just typed wins and the other one gives way. A blend of 3 s on a 2 s key stretches
    // the key to 3 s; a length of 0.25 s cuts the 0.5 s blend to 0.25 s.
    const FCase Cases[] = {
        {IDM_QUOR_INTERP_SET_BLEND_TIME, "3", 3.0f, 3.0f},
        {IDM_QUOR_INTERP_SET_BLEND_TIME, "1", 2.0f, 1.0f},
        {IDM_QUOR_INTERP_SET_TIME_LEN, "0.25", 0.25f, 0.25f},
        {IDM_QUOR_INTERP_SET_TIME_LEN, "4", 4.0f, 0.5f},
        {IDM_QUOR_INTERP_SET_TIME_LEN, "<cancel>", 2.0f, 0.5f},
    };
    Select({{1, 0}});
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Answer);
        NodeCtrl->Keys[0].Duration = 2.0f;
        NodeCtrl->Keys[0].BlendTime = 0.5f;
        Ed->Answers = {C.Answer};
        Run(C.Id);
        EXPECT_FLOAT_EQ(NodeCtrl->Keys[0].Duration, C.Duration);
        EXPECT_FLOAT_EQ(NodeCtrl->Keys[0].BlendTime, C.Blend);
    }
    // In frames of the snap step when frame snapping is on.
    Ed->bSnapToFrames = true;
    // The last case was cancelled, so the key is still 2 s long: 2 / 0.5 offers 4 frames, and the
    // typed 6 becomes 6 * 0.5 = 3 s.
    Ed->SnapAmount = 0.5f;
    Ed->Asked.clear();
    Ed->Answers = {"6"};
    Run(IDM_QUOR_INTERP_SET_TIME_LEN);
    ASSERT_EQ(Ed->Asked.size(), 1u);
    EXPECT_EQ(Ed->Asked[0].Default, "4");
    EXPECT_FLOAT_EQ(NodeCtrl->Keys[0].Duration, 3.0f);
}

TEST_F(MatineeMenuCommands, QuorDeleteKeyRemovesTheOneKeyWithoutUndo)
{
    Select({{0, 0}, {0, 1}});
    Run(IDM_QUOR_INTERP_DELETE_KEY);
    EXPECT_EQ(Face->FaceFxKeys.size(), 2u) << "two keys: nothing";
    Select({{0, 1}});
    // Taken just before the command, so an equal count afterwards shows that the deletion recorded
    // no undo step.
    const int32 Undos = GEditor->Trans->UndoCount();
    Run(IDM_QUOR_INTERP_DELETE_KEY);
    ASSERT_EQ(Face->FaceFxKeys.size(), 1u);
    EXPECT_FLOAT_EQ(Face->FaceFxKeys[0].Time, 1.0f);
    EXPECT_EQ(GEditor->Trans->UndoCount(), Undos);
    // The selected index 1 no longer exists after the deletion, so the selection has to be emptied
    // with it.
    EXPECT_EQ(Ed->NumSelectedKeys(), 0);
}

// The kit links no actor to the group, so the import ends in the warning.
TEST_F(MatineeMenuCommands, InfoTextImportWithoutAnActorWarns)
{
    Ed->SetActiveTrack(Group, 3);
    Select({{3, 0}});
    Ed->SetActiveTrack(Group, 3);
    Run(IDM_QUOR_INTERP_INFOTEXT_MOVEMENT);
    EXPECT_EQ(Warnings, std::vector<std::string>{"Actorを繋いで下さい"});
}

TEST_F(MatineeMenuCommands, KeyMenuOffersTheGameItemsByKindAndCount)
{
    QuorEditor_InstallMatineeMenuHooks();
    // Keeps only ids from 12300 to 12399, so the editor's own items do not matter. Menu order is
    // kept, and the vector comparisons check it too.
    auto Ids = [this] {
        std::vector<int32> Out;
        const std::unique_ptr<FEditorMenu> Menu = Ed->MakeKeyMenu();
        for (const FEditorMenuItem& Item : Menu->GetItems())
            if (Item.Id >= 12300 && Item.Id < 12400)
                Out.push_back(Item.Id);
        return Out;
    };
    Select({{0, 0}});
    EXPECT_EQ(Ids(), (std::vector<int32>{12320, 12333, 12334, 12335, 12336, 12337, 12338}));
    Select({{1, 0}});
    EXPECT_EQ(Ids(), (std::vector<int32>{12320, 12321, 12322}));
    Select({{2, 0}});
    EXPECT_EQ(Ids(), (std::vector<int32>{12320, 12328}));
    Select({{3, 0}});
    EXPECT_EQ(Ids(), (std::vector<int32>{12320, 12323}));
    Select({{3, 0}, {0, 0}});
    // 12315 shows for this pair of a movement and a face key but not for two face keys. 12333 and
    // 12334 stay as long as a face key is selected.
    EXPECT_EQ(Ids(), (std::vector<int32>{12315, 12333, 12334})) << "two keys: no one-key items";
    Select({{0, 0}, {0, 1}});
    EXPECT_EQ(Ids(), (std::vector<int32>{12333, 12334}));
    // The hooks are process-wide, so they are put back to empty for later tests. The checks above
    // are EXPECTs, which do not return early, so this line is reached.
    GetMatineeMenuHooks() = FMatineeMenuHooks();
}
} // namespace

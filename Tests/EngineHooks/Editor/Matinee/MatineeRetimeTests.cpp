// Retiming movement keys at a constant speed: the speed offered, the key
// times that come out over straight and curved paths, and the selections and
// answers that change nothing.
#include "EngineHooks/Editor/Matinee/MatineeRetime.h"
#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Calls RetimeMovementKeysAtConstantSpeed on a hand-built group and group instance, without an
// editor. SetKeys lays out the path, Retime passes two selected keys, and Times reads back where
// the keys ended up. The expected times start from key A's time and add distance over speed for
// each stretch up to key B. The speed prompt and the warnings go through process-wide hooks that
// write into the fixture, so they are cleared after each test.
struct FKey
{
    float Time;
    FVector Position;
};

class MatineeRetime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Group = ConstructObject<UInterpGroup>();
        Move = ConstructObject<UInterpTrackMove>(Group);
        Other = ConstructObject<UInterpTrackFade>(Group);
        Group->InterpTracks = {Move, Other};
        GroupInst = ConstructObject<UInterpGroupInst>();
        GroupInst->Group = Group;
        // Track instances run parallel to InterpTracks: slot 0 belongs to the movement track, slot
        // 1 to the fade track. The active track index passed to the retime picks one of these
        // slots.
        GroupInst->TrackInst = {ConstructObject<UInterpTrackInstMove>(GroupInst),
                                ConstructObject<UInterpTrackInst>(GroupInst)};
        // Reads bAnswer and Answer when the prompt comes, so a test can change them between calls.
        // The prompt is recorded before a refusal, which lets tests count cancelled ones.
        GetMatineeRetimeUI().EnterText = [this](const FString& Title, const FString& Caption,
                                                const FString& Default, FString& Out)
        {
            Asked.push_back({Title.ToUtf8(), Caption.ToUtf8(), Default.ToUtf8()});
            if (!bAnswer)
                return false;
            Out = FString::FromUtf8(Answer);
            return true;
        };
        GetMatineeTrackHelperUI().ShowWarning = [this](const FString&, const FString& Message)
        { Warnings.push_back(Message.ToUtf8()); };
    }
    void TearDown() override
    {
        GetMatineeRetimeUI().EnterText = nullptr;
        GetMatineeTrackHelperUI().ShowWarning = nullptr;
    }

    // Position and rotation get a key at the same times, so both curves hold the same number of
    // keys. Old points are cleared first, so a test can lay out its keys again.
    void SetKeys(const std::vector<FKey>& Keys, uint8 Mode)
    {
        Move->PosTrack.Points.clear();
        Move->EulerTrack.Points.clear();
        for (const FKey& K : Keys)
        {
            Move->PosTrack.AddPoint(K.Time, K.Position, Mode);
            Move->EulerTrack.AddPoint(K.Time, FVector(), Mode);
        }
        // Automatic tangents depend on the neighbouring keys, so they are set once all points are
        // in.
        Move->PosTrack.AutoSetTangents(Move->LinCurveTension);
        Move->EulerTrack.AutoSetTangents(Move->AngCurveTension);
    }

    std::vector<float> Times() const
    {
        std::vector<float> Out;
        for (int32 I = 0; I < Move->GetNumKeyframes(); ++I)
            Out.push_back(Move->GetKeyframeTime(I));
        return Out;
    }

    // Indices are passed on in the order given, so KeyA may be the later key. TrackB = 1 puts the
    // second selected key on the fade track; the active track stays 0.
    bool Retime(int32 KeyA, int32 KeyB, int32 TrackB = 0)
    {
        TArray<FInterpEdSelKey> Selected = {{Group, 0, KeyA}, {Group, TrackB, KeyB}};
        return RetimeMovementKeysAtConstantSpeed(Selected, GroupInst, 0);
    }

    // The path length of the track between two times, finely sampled.
    float MeasuredLength(float From, float To) const
    {
        // Sums 4096 straight chords, which comes out at or slightly below the true length of a
        // curve.
        constexpr int32 Steps = 4096;
        float Length = 0.0f;
        FVector Previous, Next;
        FRotator Rotation;
        Move->GetLocationAtTime(From, Previous, Rotation);
        for (int32 I = 1; I <= Steps; ++I)
        {
            Move->GetLocationAtTime(From + (To - From) * float(I) / Steps, Next, Rotation);
            Length += (Next - Previous).Size();
            Previous = Next;
        }
        return Length;
    }

    struct FAsked
    {
        std::string Title, Caption, Default;
    };

    UInterpGroup* Group = nullptr;
    UInterpTrackMove* Move = nullptr;
    UInterpTrack* Other = nullptr;
    UInterpGroupInst* GroupInst = nullptr;
    std::vector<FAsked> Asked;
    std::vector<std::string> Warnings;
    bool bAnswer = true;
    std::string Answer = "100";
};

TEST_F(MatineeRetime, TwoKeysOnAStraightPathTakeTheirLengthOverTheSpeed)
{
    SetKeys({{0.5f, {0, 0, 0}}, {1.5f, {200, 0, 0}}, {4.0f, {200, 50, 0}}}, CIM_Linear);
    EXPECT_TRUE(Retime(0, 1));
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Title, "Ａ－Ｂ地点間の速度設定");
    EXPECT_EQ(Asked[0].Caption, "計算に使う速度");
    EXPECT_EQ(Asked[0].Default, "200.000") << "the present average speed";
    const std::vector<float> After = Times();
    EXPECT_FLOAT_EQ(After[0], 0.5f) << "key A keeps its time";
    // 200 units at the typed 100 take 2 s, counted from key A at 0.5 s.
    EXPECT_NEAR(After[1], 2.5f, 1e-4f);
    EXPECT_FLOAT_EQ(After[2], 4.0f) << "keys after B keep their times";
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(MatineeRetime, EveryStretchBetweenTheKeysRunsAtTheSpeed)
{
    // Selected from B to A: the smaller index is A all the same.
    SetKeys({{0.0f, {0, 0, 0}}, {0.5f, {100, 0, 0}}, {1.0f, {300, 0, 0}}, {10.0f, {300, 0, 100}}}, CIM_Linear);
    EXPECT_TRUE(Retime(2, 0));
    EXPECT_EQ(Asked.at(0).Default, "300.000");
    const std::vector<float> After = Times();
    // 100 units at 100 put the middle key at 1 s; the next 200 units take 2 s more and put B at 3
    // s, still before the last key at 10 s.
    EXPECT_NEAR(After[1], 1.0f, 1e-4f);
    EXPECT_NEAR(After[2], 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(After[3], 10.0f) << "the key after B keeps its time";
}

TEST_F(MatineeRetime, OnACurveTheStretchesEvenOutAtTheTypedSpeed)
{
    SetKeys({{0.0f, {0, 0, 0}}, {0.2f, {100, 100, 0}}, {2.0f, {200, 0, 0}}, {2.5f, {400, 0, 0}}},
            CIM_CurveAuto);
    // Taken before the retime, for the last check: key B should land at this length over 100,
    // within 3%.
    const float LengthBefore = MeasuredLength(0.0f, 2.5f);
    Answer = "100";
    EXPECT_TRUE(Retime(0, 3));
    const std::vector<float> After = Times();
    for (int32 K = 0; K < 3; ++K)
    {
        SCOPED_TRACE(K);
        const float Span = After[K + 1] - After[K];
        // Checked with ASSERT because the next line divides by the span.
        ASSERT_GT(Span, 0.0f);
        EXPECT_NEAR(MeasuredLength(After[K], After[K + 1]) / Span, 100.0f, 3.0f);
    }
    EXPECT_NEAR(After[3], LengthBefore / 100.0f, LengthBefore / 100.0f * 0.03f);
}

TEST_F(MatineeRetime, TheOfferedSpeedKeepsTheTotalTime)
{
    SetKeys({{0.0f, {0, 0, 0}}, {0.2f, {100, 0, 0}}, {2.0f, {200, 0, 0}}}, CIM_Linear);
    EXPECT_TRUE(Retime(0, 2));
    // The first run only serves to learn the offered speed, 200 units over 2 s. Its text is typed
    // back as it was shown, so the rounding to three decimals is part of the test.
    Answer = Asked.at(0).Default;
    Asked.clear();
    // The first run moved the keys, so the same layout is built again.
    SetKeys({{0.0f, {0, 0, 0}}, {0.2f, {100, 0, 0}}, {2.0f, {200, 0, 0}}}, CIM_Linear);
    EXPECT_TRUE(Retime(0, 2));
    const std::vector<float> After = Times();
    EXPECT_NEAR(After[1], 1.0f, 1e-3f) << "the middle key moves to where the speed is even";
    EXPECT_NEAR(After[2], 2.0f, 1e-3f);
}

TEST_F(MatineeRetime, AStretchWithoutLengthEndsOnItsStartTime)
{
    SetKeys({{0.0f, {0, 0, 0}}, {1.0f, {100, 0, 0}}, {1.5f, {100, 0, 0}}, {3.0f, {200, 0, 0}}}, CIM_Linear);
    EXPECT_TRUE(Retime(0, 3));
    const std::vector<float> After = Times();
    EXPECT_NEAR(After[1], 1.0f, 1e-4f);
    // The stretch from key 1 to key 2 covers no distance and so takes no time: both keys share 1
    // s, and the last 100 units end at 2 s.
    EXPECT_NEAR(After[2], 1.0f, 1e-4f);
    EXPECT_NEAR(After[3], 2.0f, 1e-4f);
}

TEST_F(MatineeRetime, ATinySpeedBecomesTheSmallestSpeed)
{
    SetKeys({{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}, CIM_Linear);
    Answer = "0.0000001";
    EXPECT_TRUE(Retime(0, 1));
    // One unit in 1000 s means the speed was raised to 0.001; the typed value would have given
    // 10,000,000 s.
    EXPECT_NEAR(Times()[1], 1000.0f, 0.5f);
}

TEST_F(MatineeRetime, TheSameKeyTwiceAsksButChangesNothing)
{
    SetKeys({{0.0f, {0, 0, 0}}, {1.0f, {100, 0, 0}}}, CIM_Linear);
    // Both entries come down to key 0 of the movement track. The call gives up only after the
    // prompt, hence the one recorded question.
    EXPECT_FALSE(Retime(0, 0, 1)) << "the second key is on the other track: its index counts on this one";
    EXPECT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Times(), (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(MatineeRetime, RefusalsChangeNothing)
{
    struct FCase
    {
        const char* Name;
        std::vector<FKey> Keys;
        int32 KeyB;
        bool bAnswer;
        const char* Answer;
        // Expected number of prompts. A path without length and a key index out of range are
        // refused before the dialog, the other cases after it.
        size_t Asked;
        const char* Warning; // expected warning, null for none
    } Cases[] = {
        {"cancelled", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}, 1, false, "", 1, nullptr},
        {"not a number", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}, 1, true, "fast", 1, nullptr},
        {"number and more", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}, 1, true, "10 m/s", 1, nullptr},
        {"zero speed", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}, 1, true, "0", 1, "速度には0より大きい値を入力して下さい"},
        {"negative speed", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}, 1, true, "-5", 1,
         "速度には0より大きい値を入力して下さい"},
        {"no path", {{0, {5, 5, 5}}, {1, {5, 5, 5}}}, 1, true, "100", 0,
         "Ａ－Ｂ地点間の移動距離が0なので、速度から時間を計算できません"},
        {"key out of range", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}, 7, true, "100", 0, nullptr},
    };
    // A cancel and unreadable text, including a number with more text behind it, end without a
    // warning; a speed of zero or less is explained. The keys are at 0 s and 1 s in each case, so
    // one expected list of times fits them all.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Asked.clear();
        Warnings.clear();
        SetKeys(C.Keys, CIM_Linear);
        bAnswer = C.bAnswer;
        Answer = C.Answer;
        EXPECT_FALSE(Retime(0, C.KeyB));
        EXPECT_EQ(Asked.size(), C.Asked);
        EXPECT_EQ(Times(), (std::vector<float>{0.0f, 1.0f}));
        if (C.Warning)
            EXPECT_EQ(Warnings, std::vector<std::string>{C.Warning});
        else
            EXPECT_TRUE(Warnings.empty());
    }
}

TEST_F(MatineeRetime, SelectionsThatDoNotFitAskNothing)
{
    SetKeys({{0.0f, {0, 0, 0}}, {1.0f, {100, 0, 0}}}, CIM_Linear);
    // Two different gaps: NoInst has no track slots, so index 0 is already past its end, while
    // EmptySlot has a slot 0 that holds null.
    UInterpGroupInst* NoInst = ConstructObject<UInterpGroupInst>();
    UInterpGroupInst* EmptySlot = ConstructObject<UInterpGroupInst>();
    EmptySlot->TrackInst = {nullptr};
    struct FCase
    {
        const char* Name;
        // Only the first entry needs to be on a movement track here; the same-key test gets as far
        // as the prompt with its second key on the fade track.
        TArray<FInterpEdSelKey> Selected;
        UInterpGroupInst* Inst;
        int32 ActiveTrack;
    } Cases[] = {
        {"one key", {{Group, 0, 0}}, GroupInst, 0},
        {"three keys", {{Group, 0, 0}, {Group, 0, 1}, {Group, 0, 1}}, GroupInst, 0},
        {"first key not on a movement track", {{Group, 1, 0}, {Group, 0, 1}}, GroupInst, 0},
        {"no group", {{nullptr, 0, 0}, {Group, 0, 1}}, GroupInst, 0},
        {"track index past the group", {{Group, 5, 0}, {Group, 0, 1}}, GroupInst, 0},
        {"no group instance", {{Group, 0, 0}, {Group, 0, 1}}, nullptr, 0},
        {"active track past the instance", {{Group, 0, 0}, {Group, 0, 1}}, NoInst, 0},
        {"no track instance", {{Group, 0, 0}, {Group, 0, 1}}, EmptySlot, 0},
        {"negative active track", {{Group, 0, 0}, {Group, 0, 1}}, GroupInst, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EXPECT_FALSE(RetimeMovementKeysAtConstantSpeed(C.Selected, C.Inst, C.ActiveTrack));
        // Asked is not cleared between cases, because each of these selections must be turned down
        // before the dialog opens.
        EXPECT_TRUE(Asked.empty());
        EXPECT_EQ(Times(), (std::vector<float>{0.0f, 1.0f}));
    }
}
} // namespace

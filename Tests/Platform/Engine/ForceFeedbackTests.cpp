/*
 * Checks how a waveform turns a time into strengths for two motors, and how the manager plays a
 * waveform over successive frames. Sample amplitudes are percentages, while the motors come out
 * between 0 and 1. The waveform tests pass a time straight to Evaluate; the manager tests pass
 * frame lengths to ApplyForceFeedback, which keeps the elapsed time itself. The two rumble globals
 * are state shared with the manager, so the fixture clears them before and after each test.
 */
#include "Platform/Core/Math.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ForceFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class ForceFeedbackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes have to be registered and initialised, in this order, before ConstructObject
        // can make objects of them.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Waveform = ConstructObject<UForceFeedbackWaveform>();
        // The fixture is no UObject, so its pointers keep nothing alive; the root set does that
        // until TearDown.
        Waveform->AddToRoot();
        Manager = ConstructObject<UForceFeedbackManager>();
        Manager->AddToRoot();
        GRumbleActive = 0;
        GRumbleStrength = 0;
    }
    void TearDown() override
    {
        GRumbleActive = 0;
        GRumbleStrength = 0;
        // Unrooting has to come before the collection, or both objects would outlive the test.
        Waveform->RemoveFromRoot();
        Manager->RemoveFromRoot();
        UObject::CollectGarbage();
    }
    static FForceFeedbackSample Sample(uint8 Left, uint8 LeftFn, uint8 Right, uint8 RightFn, float Duration)
    {
        FForceFeedbackSample S;
        S.LeftAmplitude = Left;
        S.LeftFunction = LeftFn;
        S.RightAmplitude = Right;
        S.RightFunction = RightFn;
        S.Duration = Duration;
        return S;
    }
    UForceFeedbackWaveform* Waveform = nullptr;
    UForceFeedbackManager* Manager = nullptr;
};

struct FSampleCase
{
    const char* Label;
    uint8 Function;
    float Time; // into a one-second sample of amplitude 80
    float Expected;
};

TEST_F(ForceFeedbackTest, EachFunctionShapesItsSample)
{
    const float A = 0.8f;
    // Amplitude 80 gives 0.8 at full. A quarter of the way in, the rising ramp is at 0.2 and the
    // falling one at 0.6. Halfway through, the two quarter-wave shapes stand at 45 and 135
    // degrees, whose sines are equal, so both give about 0.566. The half wave covers 180 degrees
    // and so peaks at 0.5 s.
    const FSampleCase Cases[] = {
        {"constant", WF_Constant, 0.3f, A},
        {"increasing start", WF_LinearIncreasing, 0.0f, 0.0f},
        {"increasing", WF_LinearIncreasing, 0.25f, A * 0.25f},
        {"decreasing", WF_LinearDecreasing, 0.25f, A * 0.75f},
        {"sin 0-90", WF_Sin0to90, 0.5f, A * std::sin(PI * 0.25f)},
        {"sin 90-180", WF_Sin90to180, 0.5f, A * std::sin(PI * 0.75f)},
        {"sin 0-180 top", WF_Sin0to180, 0.5f, A},
        {"sin 0-180", WF_Sin0to180, 0.25f, A * std::sin(PI * 0.25f)},
        {"unknown function is constant", 99, 0.5f, A},
    };
    for (const FSampleCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Waveform->Samples = {Sample(80, C.Function, 0, WF_Constant, 1.0f)};
        FForceFeedbackMotors M;
        ASSERT_TRUE(Waveform->Evaluate(C.Time, M));
        EXPECT_NEAR(M.Left, C.Expected, 1e-5f);
        EXPECT_FLOAT_EQ(M.Right, 0.0f);
    }
}

TEST_F(ForceFeedbackTest, NoiseStaysWithinItsAmplitude)
{
    // A fixed seed makes every run draw the same noise.
    appSRand(7);
    Waveform->Samples = {Sample(50, WF_Noise, 50, WF_Noise, 1.0f)};
    for (float T = 0.0f; T < 1.0f; T += 0.05f)
    {
        FForceFeedbackMotors M;
        ASSERT_TRUE(Waveform->Evaluate(T, M));
        // Amplitude 50 bounds the noise to the half-open range from 0 up to, but not including,
        // 0.5.
        EXPECT_GE(M.Left, 0.0f);
        EXPECT_LT(M.Left, 0.5f);
    }
}

struct FTimeCase
{
    const char* Label;
    bool bLooping;
    float Time;
    bool bPlays;
    float Left, Right;
};

TEST_F(ForceFeedbackTest, SamplesFollowEachOtherAndLoopingWraps)
{
    // 0.5 s full on the left, then 0.25 s of a rising right motor; amplitudes above 100 count as 100.
    const FTimeCase Cases[] = {
        {"first sample", false, 0.1f, true, 1.0f, 0.0f},
        {"second sample", false, 0.625f, true, 0.0f, 0.5f},
        {"at the end", false, 0.75f, false, 0.0f, 0.0f},
        {"past the end", false, 3.0f, false, 0.0f, 0.0f},
        {"before the start", false, -0.1f, false, 0.0f, 0.0f},
        {"looping wraps", true, 0.75f + 0.625f, true, 0.0f, 0.5f},
        {"looping wraps twice", true, 1.5f + 0.1f, true, 1.0f, 0.0f},
    };
    // A sample's end is exclusive, so 0.75 s no longer plays. Time 0.625 is 0.125 s into the 0.25
    // s ramp, hence half strength. Looping takes whole lengths off: 1.375 - 0.75 = 0.625 lands on
    // the same spot, and 1.6 - 1.5 = 0.1 falls in the first sample.
    for (const FTimeCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Waveform->bIsLooping = C.bLooping;
        Waveform->Samples = {Sample(200, WF_Constant, 0, WF_Constant, 0.5f),
                             Sample(0, WF_Constant, 100, WF_LinearIncreasing, 0.25f)};
        EXPECT_FLOAT_EQ(Waveform->GetDuration(), 0.75f);
        FForceFeedbackMotors M;
        EXPECT_EQ(Waveform->Evaluate(C.Time, M), C.bPlays);
        EXPECT_NEAR(M.Left, C.Left, 1e-5f);
        EXPECT_NEAR(M.Right, C.Right, 1e-5f);
    }
}

TEST_F(ForceFeedbackTest, EmptyOrZeroLengthWaveformsDoNotPlay)
{
    FForceFeedbackMotors M;
    // A newly made waveform has no samples at all.
    EXPECT_FALSE(Waveform->Evaluate(0.0f, M));
    Waveform->bIsLooping = true; // a loop of nothing must not spin
    // A negative duration adds nothing to the length: the total is 0, not -2.
    Waveform->Samples = {Sample(100, WF_Constant, 100, WF_Constant, 0.0f),
                         Sample(100, WF_Constant, 100, WF_Constant, -2.0f)};
    EXPECT_FLOAT_EQ(Waveform->GetDuration(), 0.0f);
    EXPECT_FALSE(Waveform->Evaluate(0.0f, M));
}

TEST_F(ForceFeedbackTest, ManagerPlaysTheWaveformThroughAndDropsIt)
{
    Waveform->Samples = {Sample(100, WF_Constant, 50, WF_Constant, 0.1f)};
    EXPECT_FLOAT_EQ(Manager->ApplyForceFeedback(0.05f).Left, 0.0f); // nothing plays
    Manager->PlayForceFeedbackWaveform(Waveform);
    // The strength is taken at the elapsed time before this frame's delta is added, so the three
    // calls evaluate at 0, 0.05 and 0.1 s. Adding first would end the waveform one frame early.
    FForceFeedbackMotors M = Manager->ApplyForceFeedback(0.05f);
    EXPECT_FLOAT_EQ(M.Left, 1.0f);
    EXPECT_FLOAT_EQ(M.Right, 0.5f);
    M = Manager->ApplyForceFeedback(0.05f); // 0.05 s in
    EXPECT_FLOAT_EQ(M.Left, 1.0f);
    M = Manager->ApplyForceFeedback(0.05f); // 0.1 s: over
    EXPECT_FLOAT_EQ(M.Left, 0.0f);
    EXPECT_FALSE(Manager->IsPlaying());
}

TEST_F(ForceFeedbackTest, ManagerStopsOnlyWhatPlays)
{
    UForceFeedbackWaveform* Other = ConstructObject<UForceFeedbackWaveform>(Manager);
    Waveform->bIsLooping = true;
    Waveform->Samples = {Sample(100, WF_Constant, 100, WF_Constant, 0.1f)};
    Manager->PlayForceFeedbackWaveform(Waveform);
    // Naming a waveform that is not the current one leaves the current one playing.
    Manager->StopForceFeedbackWaveform(Other);
    EXPECT_TRUE(Manager->IsPlaying());
    Manager->StopForceFeedbackWaveform(Waveform);
    EXPECT_FALSE(Manager->IsPlaying());
    Manager->PlayForceFeedbackWaveform(Waveform);
    // Without an argument, whatever plays is stopped.
    Manager->StopForceFeedbackWaveform();
    EXPECT_FALSE(Manager->IsPlaying());
}

TEST_F(ForceFeedbackTest, PausedDisallowedScaledAndTheTimelineRumble)
{
    Waveform->bIsLooping = true;
    Waveform->Samples = {Sample(50, WF_Constant, 100, WF_Constant, 1.0f)};
    Manager->PlayForceFeedbackWaveform(Waveform);

    Manager->ScaleAllWaveformsBy = 3.0f;
    FForceFeedbackMotors M = Manager->ApplyForceFeedback(0.1f);
    EXPECT_FLOAT_EQ(M.Left, 1.0f); // 1.5 held at full
    EXPECT_FLOAT_EQ(M.Right, 1.0f);
    Manager->ScaleAllWaveformsBy = 1.0f;

    Manager->bIsPaused = true;
    // A paused manager returns zero however long the frame is, and the 10 s are not added to the
    // elapsed time.
    EXPECT_FLOAT_EQ(Manager->ApplyForceFeedback(10.0f).Left, 0.0f);
    Manager->bIsPaused = false;
    EXPECT_FLOAT_EQ(Manager->ElapsedTime, 0.1f); // a pause does not advance

    GRumbleActive = 1;
    GRumbleStrength = 32768;
    // An active rumble replaces the waveform rather than adding to it. The right motor shows this:
    // the waveform alone would give 1.0 there, while the left is at 0.5 either way.
    M = Manager->ApplyForceFeedback(0.1f);
    EXPECT_NEAR(M.Left, 0.5f, 1e-4f);
    EXPECT_NEAR(M.Right, 0.5f, 1e-4f);
    GRumbleActive = 0;
    EXPECT_FLOAT_EQ(Manager->ApplyForceFeedback(0.1f).Left, 0.5f); // the waveform again

    // Disallowing feedback also silences the rumble, whose strength is still set here.
    Manager->bAllowForceFeedback = false;
    GRumbleActive = 1;
    EXPECT_FLOAT_EQ(Manager->ApplyForceFeedback(0.1f).Left, 0.0f);
}
} // namespace

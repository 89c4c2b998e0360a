/*
 * Turns rumble waveforms into strengths for the left and right motor. The manager holds one
 * current waveform and its elapsed time; each ApplyForceFeedback call evaluates the waveform at
 * that time, then advances it. Evaluate finds the sample covering the time and shapes each motor's
 * amplitude by its function. The global rumble state, while active, takes the place of the
 * waveform.
 */
#include "Platform/Engine/ForceFeedback.h"

#include "Platform/Core/Math.h"
#include "Platform/Core/Random.h"

#include <cmath>

IMPLEMENT_STRUCT(FForceFeedbackSample)
IMPLEMENT_CLASS(UForceFeedbackWaveform)
IMPLEMENT_CLASS(UForceFeedbackManager)

int32 GRumbleActive = 0;
// Full strength is 65535; ApplyForceFeedback divides by that.
uint16 GRumbleStrength = 0;
uint8 GRumbleGeneration = 0;

void FForceFeedbackSample::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FForceFeedbackSample, LeftAmplitude, CPF_Edit);
    VDK_PROPERTY(FForceFeedbackSample, RightAmplitude, CPF_Edit);
    VDK_PROPERTY(FForceFeedbackSample, LeftFunction, CPF_Edit);
    VDK_PROPERTY(FForceFeedbackSample, RightFunction, CPF_Edit);
    VDK_PROPERTY(FForceFeedbackSample, Duration, CPF_Edit);
}

void UForceFeedbackWaveform::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UForceFeedbackWaveform, bIsLooping, CPF_Edit);
    VDK_PROPERTY(UForceFeedbackWaveform, Samples, CPF_Edit);
}

void UForceFeedbackManager::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UForceFeedbackManager, bAllowForceFeedback, CPF_None);
    VDK_PROPERTY(UForceFeedbackManager, FFWaveform, CPF_Transient);
}

namespace
{
// One motor: Amplitude (0-100) shaped by Function at Alpha (0..1) through the sample.
float MotorValue(uint8 Amplitude, uint8 Function, float Alpha)
{
    // Amplitudes above 100 count as 100, so the result stays within 0 to 1.
    const float A = Clamp(float(Amplitude), 0.0f, 100.0f) / 100.0f;
    switch (Function)
    {
        case WF_LinearIncreasing:
            return A * Alpha;
        case WF_LinearDecreasing:
            return A * (1.0f - Alpha);
        case WF_Sin0to90:
            // Rises quickly, then levels off: amplitude 80 at Alpha 0.5 gives 0.8 * sin(45°),
            // about 0.57.
            return A * std::sin(Alpha * PI * 0.5f);
        case WF_Sin90to180:
            return A * std::sin(PI * 0.5f + Alpha * PI * 0.5f);
        case WF_Sin0to180:
            return A * std::sin(Alpha * PI);
        case WF_Noise:
            // Drawn anew on each call, so the two motors get separate values.
            return A * appFrand();
        case WF_Constant:
        default:
            return A;
    }
}
} // namespace

float UForceFeedbackWaveform::GetDuration() const
{
    float Total = 0.0f;
    // Negative durations count as 0 here and in Evaluate; the two must agree for the walk through
    // the samples to end in the right place.
    for (const FForceFeedbackSample& S : Samples)
        Total += Max(S.Duration, 0.0f);
    return Total;
}

// With samples of 0.5 s and 1 s, time 0.75 passes the first and lies 0.25 into the second, so
// Alpha is 0.25. When looping, time 3.25 first wraps to 0.25, halfway through the first sample.
bool UForceFeedbackWaveform::Evaluate(float Time, FForceFeedbackMotors& Out) const
{
    Out = FForceFeedbackMotors();
    const float Duration = GetDuration();
    if (Samples.empty() || Duration <= 0.0f || Time < 0.0f)
        return false;
    if (bIsLooping)
        Time = std::fmod(Time, Duration);
    else if (Time >= Duration)
        return false;
    for (const FForceFeedbackSample& S : Samples)
    {
        const float Length = Max(S.Duration, 0.0f);
        // A sample of zero length never passes this test, which also keeps the division from
        // dividing by zero.
        if (Time < Length)
        {
            const float Alpha = Time / Length;
            Out.Left = MotorValue(S.LeftAmplitude, S.LeftFunction, Alpha);
            Out.Right = MotorValue(S.RightAmplitude, S.RightFunction, Alpha);
            return true;
        }
        Time -= Length;
    }
    return false; // rounding left Time at the very end
}

// Starts from the beginning, even when the same waveform is already playing.
void UForceFeedbackManager::PlayForceFeedbackWaveform(UForceFeedbackWaveform* Waveform)
{
    FFWaveform = Waveform;
    ElapsedTime = 0.0f;
}

void UForceFeedbackManager::StopForceFeedbackWaveform(UForceFeedbackWaveform* Waveform)
{
    // Null stops whatever is playing; a waveform that is not the current one is ignored.
    if (!Waveform || Waveform == FFWaveform)
    {
        FFWaveform = nullptr;
        ElapsedTime = 0.0f;
    }
}

FForceFeedbackMotors UForceFeedbackManager::ApplyForceFeedback(float DeltaTime)
{
    FForceFeedbackMotors Motors;
    // Time does not advance while paused or disallowed, so the waveform later resumes where it
    // was.
    if (!bAllowForceFeedback || bIsPaused)
        return Motors;
    // Bypasses ScaleAllWaveformsBy and holds the waveform's time still.
    if (GRumbleActive)
    {
        Motors.Left = Motors.Right = float(GRumbleStrength) / 65535.0f;
        return Motors;
    }
    if (!FFWaveform)
        return Motors;
    // Evaluated before time advances, so the first call plays the waveform's very start.
    if (!FFWaveform->Evaluate(ElapsedTime, Motors))
    {
        StopForceFeedbackWaveform();
        return Motors;
    }
    ElapsedTime += Max(DeltaTime, 0.0f);
    const float Scale = Max(ScaleAllWaveformsBy, 0.0f);
    // A scale above 1 can overshoot: 0.8 * 1.5 = 1.2 becomes 1.
    Motors.Left = Clamp(Motors.Left * Scale, 0.0f, 1.0f);
    Motors.Right = Clamp(Motors.Right * Scale, 0.0f, 1.0f);
    return Motors;
}

// Pad rumble: waveforms of timed samples, the manager that plays one, and the
// process-wide rumble state that overrides it.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

// How a sample's amplitude runs over the sample's duration.
enum EWaveformFunction : uint8
{
    WF_Constant,
    WF_LinearIncreasing,
    WF_LinearDecreasing,
    WF_Sin0to90,
    WF_Sin90to180,
    WF_Sin0to180,
    WF_Noise,
};

// One stretch of a waveform: an amplitude (0-100) and a function per motor.
struct FForceFeedbackSample
{
    DECLARE_STRUCT(FForceFeedbackSample)
    static void StaticRegisterProperties(UScriptStruct*);

    uint8 LeftAmplitude = 0;
    uint8 RightAmplitude = 0;
    uint8 LeftFunction = WF_Constant;
    uint8 RightFunction = WF_Constant;
    float Duration = 0.0f; // seconds
};

// The motor speeds of one moment, each 0..1.
struct FForceFeedbackMotors
{
    float Left = 0.0f;
    float Right = 0.0f;
};

class UForceFeedbackWaveform : public UObject
{
    DECLARE_CLASS(UForceFeedbackWaveform, UObject, CLASS_EditInlineNew, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The sum of the samples' durations (negative durations count as 0).
    float GetDuration() const;
    // The motor speeds Time seconds into the waveform; a looping waveform
    // wraps Time. False (and still motors) past the end or without samples.
    bool Evaluate(float Time, FForceFeedbackMotors& Out) const;

    bool bIsLooping = false;
    TArray<FForceFeedbackSample> Samples;
};

// The timeline's rumble: while GRumbleActive is 1 every manager drives both
// motors with GRumbleStrength (a 16-bit motor speed) instead of its waveform.
extern int32 GRumbleActive;
extern uint16 GRumbleStrength;
// Bumped (wrapping) by every timeline rumble that starts: only the rumble
// holding the current value writes the two above.
extern uint8 GRumbleGeneration;

// Plays one waveform on one pad at a time.
class UForceFeedbackManager : public UObject
{
    DECLARE_CLASS(UForceFeedbackManager, UObject, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Starts Waveform from its beginning (nullptr stops).
    virtual void PlayForceFeedbackWaveform(UForceFeedbackWaveform* Waveform);
    // Stops Waveform, or whatever plays when it is nullptr; another
    // waveform than the one playing is left alone.
    virtual void StopForceFeedbackWaveform(UForceFeedbackWaveform* Waveform = nullptr);
    // Advances the playing waveform by DeltaTime and answers this frame's
    // motor speeds; a waveform that has run out is dropped. Paused or not
    // allowed: still motors, nothing advances.
    FForceFeedbackMotors ApplyForceFeedback(float DeltaTime);

    bool IsPlaying() const { return FFWaveform != nullptr; }

    bool bAllowForceFeedback = true;
    bool bIsPaused = false;
    float ScaleAllWaveformsBy = 1.0f;
    UForceFeedbackWaveform* FFWaveform = nullptr;
    float ElapsedTime = 0.0f;
};

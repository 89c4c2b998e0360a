// The benchmark screens' tests: a game input whose captured keys the test
// gives (UBenchResultTestInput is defined in the result screen's tests).
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"

// A game input whose captured keys the test gives: recorded only while the
// capture runs, as the game's input records them.
class UBenchResultTestInput : public UQuorPlayerInput
{
    DECLARE_CLASS(UBenchResultTestInput, UQuorPlayerInput, CLASS_Transient, QuorGame)
public:
    void ClearHistKey() override
    {
        Pad.clear();
        X360.clear();
        Mouse.clear();
        Other.clear();
    }
    void StartHistKey() override
    {
        bRecording = true;
        ClearHistKey();
    }
    void StopHistKey() override
    {
        bRecording = false;
        ClearHistKey();
    }
    TArray<FName> GetHistKeyPad() const override { return Pad; }
    TArray<FName> GetHistKey360() const override { return X360; }
    TArray<FName> GetHistKeyMouse() const override { return Mouse; }
    TArray<FName> GetHistKeyOther() const override { return Other; }
    // A key pressed: into its list while recording.
    void Press(const TCHAR* Name)
    {
        if (!bRecording)
            return;
        const FString Key(Name);
        TArray<FName>& List = Key.StartsWith(TEXT("Gamepad_"))     ? Pad
                              : Key.StartsWith(TEXT("XboxTypeS_")) ? X360
                              : Key.InStr(TEXT("Mouse")) >= 0      ? Mouse
                                                                   : Other;
        List.push_back(FName(Name));
    }

    bool bRecording = false;
    TArray<FName> Pad, X360, Mouse, Other;
};

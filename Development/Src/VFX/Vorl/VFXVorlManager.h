// The effect timeline manager: one process-wide object that lives from
// program load to unload (it is a row of the game's global objects).
#pragma once

#include "Platform/Core/FString.h"

class UObject;

class FVFXVorlManager
{
public:
    FVFXVorlManager();
    ~FVFXVorlManager();
    FVFXVorlManager(const FVFXVorlManager&) = delete;
    FVFXVorlManager& operator=(const FVFXVorlManager&) = delete;

    // The live manager, or nullptr outside its lifetime.
    static FVFXVorlManager* Get();

    // The timeline's time scale (1.0 outside a battle) and its second factor.
    static float GetTimeScale();
    static float GetExtraTimeScale();
    void SetTimeScale(float Scale) { TimeScale = Scale; }
    void SetExtraTimeScale(float Scale) { ExtraTimeScale = Scale; }
    // Whether the game, not a timeline editor, owns playback (always so
    // until the editors' playback is built).
    static bool IsInGame() { return true; }

    // A game run of the effect timeline, begun and ended by the game info.
    void BeginGame() { bGameRunning = true; }
    void EndGame() { bGameRunning = false; }
    bool IsGameRunning() const { return bGameRunning; }

    // Resident data of the effect system: an object found or loaded by its
    // path ("Package.Object"; nullptr when it does not load) and loaded
    // packages, marked resident.
    UObject* FindOrLoadResidentObject(const FString& ObjectPath);
    void MarkResident(UObject* Package);
    bool IsResident(const UObject* Object) const;

private:
    float TimeScale = 1.0f;
    float ExtraTimeScale = 1.0f;
    bool bGameRunning = false;
    TArray<FString> ResidentPaths; // path names of the resident objects
};

// What the timeline tests share: fake track kinds whose hooks count and
// log what they are asked to do, a director kind, a key kind, timelines
// made from their text form and a component that plays them frame by frame.
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The replies a console command wrote to its output (UTF-8, one a line).
class FVorlReplies : public FOutputDevice
{
public:
    void Serialize(const TCHAR* Text, FName) override { Lines.push_back(FString(Text).ToUtf8()); }
    std::vector<std::string> Lines;
};

// Every hook call of the fake kinds, in order: "<track> <hook>".
TArray<std::string>& VorlTestLog();

// The counts of one track's hooks.
struct FVorlHookCounts
{
    int32 Resets = 0;
    int32 Starts = 0;
    int32 Updates = 0;
    int32 Stops = 0;
    int32 Events = 0;
};

class UVorlTestTrack : public UVFXTrack
{
    DECLARE_CLASS(UVorlTestTrack, UVFXTrack, CLASS_None, QuorGame)
public:
    void InitTrackTypeId() override { TypeId = 60399; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    void OnTimelineEvent(UObject* Sender, UVFXTrackInstance* Instance, const FName& Name, float Value,
                         int32 Code) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    int32 AddKeyframe(float Time) override;

    FVorlHookCounts Counts; // native: not saved
};

// Keeps updating after its end time.
class UVorlTestPastEndTrack : public UVorlTestTrack
{
    DECLARE_CLASS(UVorlTestPastEndTrack, UVorlTestTrack, CLASS_None, QuorGame)
public:
    bool UpdatesPastEnd() const override { return true; }
};

// Test tracks of the camera and death kinds.
class UVorlTestCameraTrack : public UVorlTestTrack
{
    DECLARE_CLASS(UVorlTestCameraTrack, UVorlTestTrack, CLASS_None, QuorGame)
public:
    void InitTrackTypeId() override { TypeId = VORLTYPE_Camera; }
};

class UVorlTestDeathTrack : public UVorlTestTrack
{
    DECLARE_CLASS(UVorlTestDeathTrack, UVorlTestTrack, CLASS_None, QuorGame)
public:
    void InitTrackTypeId() override { TypeId = VORLTYPE_Death; }
};

class UVorlTestInstance : public UVFXTrackInstance
{
    DECLARE_CLASS(UVorlTestInstance, UVFXTrackInstance, CLASS_Transient, QuorGame)
};

// A director that counts its updates and is done from its first one.
class UVorlTestDirectorTrack : public UVFXTrackDirector
{
    DECLARE_CLASS(UVorlTestDirectorTrack, UVFXTrackDirector, CLASS_None, QuorGame)
public:
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    FVorlHookCounts Counts;
};

// A director whose instance is not a director instance.
class UVorlTestFalseDirectorTrack : public UVFXTrackDirector
{
    DECLARE_CLASS(UVorlTestFalseDirectorTrack, UVFXTrackDirector, CLASS_None, QuorGame)
public:
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
};

class UVorlTestKey : public UVFXTrackKeyFrame
{
    DECLARE_CLASS(UVorlTestKey, UVFXTrackKeyFrame, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    int32 KeyData = 0;
};

class FVorlTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Keep(T* Obj)
    {
        Obj->AddToRoot();
        Rooted.push_back(Obj);
        return Obj;
    }
    // The one timeline of Text ("Begin Object Class=VFXVorl ..."), kept.
    UVFXVorl* MakeVorl(const std::string& Text);
    // A component, attached (headless), playing Asset with Request.
    UVFXVorlComponent* PlayVorl(UVFXVorl* Asset, const FVorlPlayParam& Request = FVorlPlayParam());
    // One frame as the global effect actor runs it.
    static void Frame(UVFXVorlComponent* Component, float DeltaSeconds);
    static UVorlTestTrack* TestTrack(UVFXVorl* Asset, size_t Index);
    // The instance of the track named Name, or null.
    static UVFXTrackInstance* InstanceOf(UVFXVorlComponent* Component, const char* Name);
    static bool IsRunning(UVFXVorlComponent* Component);

    std::unique_ptr<FVFXVorlManager> Manager;
    TArray<UObject*> Rooted;
    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
};

// One track of a test timeline: its kind, name, flags, window and any
// further property lines ("LoopEnd=1.0\n").
struct FVorlTrackDesc
{
    FVorlTrackDesc(std::string InClass = "VorlTestTrack", std::string InName = {},
                   uint32 InFlags = VORLTRACK_Enabled, float InStart = 0.0f, float InEnd = 1.0f,
                   std::string InExtra = {})
        : Class(std::move(InClass)), Name(std::move(InName)), Flags(InFlags), Start(InStart), End(InEnd),
          Extra(std::move(InExtra))
    {
    }
    std::string Class;
    std::string Name;
    uint32 Flags;
    float Start;
    float End;
    std::string Extra;
};
// The text of one track object.
std::string VorlTrackText(const FVorlTrackDesc& Track);
// A timeline's text: its tracks in order and, when Director has a name, a
// director track.
std::string VorlText(const char* Name, float Length, const TArray<FVorlTrackDesc>& Tracks,
                     const FVorlTrackDesc& Director = {}, const std::string& Extra = {});

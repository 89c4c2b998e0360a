/*
 * Turns short track descriptions into timeline text, imports that text as objects and plays it
 * frame by frame, while the fake tracks count their hook calls and log some of them. VorlText
 * writes the text, MakeVorl imports it, PlayVorl starts a component on the result and Frame moves
 * it forward. SetUp and TearDown enclose each test with its own manager and world and an empty
 * log. Objects passed to Keep stay rooted until TearDown.
 */
#include "VorlTestKit.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_CLASS(UVorlTestTrack)
IMPLEMENT_CLASS(UVorlTestPastEndTrack)
IMPLEMENT_CLASS(UVorlTestCameraTrack)
IMPLEMENT_CLASS(UVorlTestDeathTrack)
IMPLEMENT_CLASS(UVorlTestInstance)
IMPLEMENT_CLASS(UVorlTestDirectorTrack)
IMPLEMENT_CLASS(UVorlTestFalseDirectorTrack)
IMPLEMENT_CLASS(UVorlTestKey)

TArray<std::string>& VorlTestLog()
{
    // One list for the whole process, built on first use, which is why SetUp and TearDown both
    // clear it.
    static TArray<std::string> Log;
    return Log;
}

namespace
{
void LogHook(const UVFXTrack* Track, const char* Hook)
{
    VorlTestLog().push_back(Track->m_strName.ToString().ToUtf8() + " " + Hook);
}
} // namespace

void UVorlTestTrack::OnInstanceStart(UVFXTrackInstance*)
{
    ++Counts.Starts;
    LogHook(this, "start");
}

void UVorlTestTrack::OnInstanceStop(UVFXTrackInstance*)
{
    ++Counts.Stops;
    LogHook(this, "stop");
}

void UVorlTestTrack::UpdateInstance(UVFXTrackInstance*, float)
{
    ++Counts.Updates;
    LogHook(this, "update");
}

void UVorlTestTrack::ResetInstance(UVFXTrackInstance*)
{
    // Counted but not logged, like the timeline events below, so this class logs only starts,
    // stops and updates.
    ++Counts.Resets;
}

void UVorlTestTrack::OnTimelineEvent(UObject*, UVFXTrackInstance*, const FName&, float, int32)
{
    ++Counts.Events;
}

UVFXTrackInstance* UVorlTestTrack::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVorlTestInstance>(this, Outer);
}

int32 UVorlTestTrack::AddKeyframe(float Time)
{
    auto* Key = ConstructObject<UVorlTestKey>(this);
    Key->KeyTime = Time;
    const int32 Index = FindKeyIndexForTime(Time);
    // Keys at or after the found index move up by one, so an index returned earlier may no longer
    // point at its key.
    Keys.insert(Keys.begin() + Index, Key);
    return Index;
}

void UVorlTestDirectorTrack::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    ++Counts.Updates;
    // Done at once: the play waits only for its window.
    if (auto* Director = Cast<UVFXTrackInstanceDirector>(Instance))
        Director->DirectorFlags |= VORLDIR_Finished;
}

// Hands out the plain test instance, so code that casts a director track's instance to
// UVFXTrackInstanceDirector gets null here.
UVFXTrackInstance* UVorlTestFalseDirectorTrack::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVorlTestInstance>(this, Outer);
}

void UVorlTestKey::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVorlTestKey, KeyData, CPF_Edit);
}

// ---------------------------------------------------------------------------

void FVorlTest::SetUp()
{
    // Classes are set up before the first object is constructed below.
    appRegisterEngineClasses();
    UObject::StaticInitClasses();
    Manager = std::make_unique<FVFXVorlManager>();
    // The global effect actor lives in a world.
    SavedWorld = GWorld;
    World = ConstructObject<UWorld>();
    World->AddToRoot();
    GWorld = World;
    VorlTestLog().clear();
}

void FVorlTest::TearDown()
{
    // An object that is still rooted would survive the collection at the end and leak into the
    // next test.
    for (UObject* Obj : Rooted)
        Obj->RemoveFromRoot();
    Rooted.clear();
    World->CleanupWorld();
    World->RemoveFromRoot();
    GWorld = SavedWorld;
    Manager.reset();
    // Runs after the roots are dropped, GWorld points back at the saved world and the manager is
    // gone, so none of these still holds on to the test's objects.
    UObject::CollectGarbage();
    VorlTestLog().clear();
}

UVFXVorl* FVorlTest::MakeVorl(const std::string& Text)
{
    // Each timeline in a package of its own, so that names may repeat.
    static int32 PackageCount = 0;
    UPackage* Package = Keep(CreatePackage(FString::Printf(TEXT("VorlTest%d"), ++PackageCount)));
    TArray<UObject*> Objects;
    FString Error;
    if (!ImportObjectsText(FString::FromUtf8(Text), Package, Objects, Error))
    {
        ADD_FAILURE() << Error.ToUtf8() << "\n" << Text;
        return nullptr;
    }
    // Text that gives no object, more than one, or one of another class fails the test and returns
    // null.
    UVFXVorl* Asset = Objects.size() == 1 ? Cast<UVFXVorl>(Objects[0]) : nullptr;
    EXPECT_NE(Asset, nullptr) << Text;
    return Asset ? Keep(Asset) : nullptr;
}

UVFXVorlComponent* FVorlTest::PlayVorl(UVFXVorl* Asset, const FVorlPlayParam& Request)
{
    auto* Component = Keep(ConstructObject<UVFXVorlComponent>());
    Component->Attach(nullptr, nullptr, FMatrix());
    // The component is attached before it gets its timeline, and joins the running list only when
    // both are done.
    Component->SetVorl(Asset, Request);
    FVFXVorlManager::AddRunningVorl(Component);
    return Component;
}

void FVorlTest::Frame(UVFXVorlComponent* Component, float DeltaSeconds)
{
    // Time moves first, so the finish check sees the time this frame has reached.
    Component->AdvanceTime(DeltaSeconds);
    Component->CheckFinished(DeltaSeconds);
}

UVorlTestTrack* FVorlTest::TestTrack(UVFXVorl* Asset, size_t Index)
{
    // Null for a null asset, an index past the last track or a track of another kind.
    return Asset && Index < Asset->Tracks.size() ? Cast<UVorlTestTrack>(Asset->Tracks[Index]) : nullptr;
}

UVFXTrackInstance* FVorlTest::InstanceOf(UVFXVorlComponent* Component, const char* Name)
{
    return Component->FindInstanceByTrackName(FName(*FString::FromUtf8(Name)));
}

bool FVorlTest::IsRunning(UVFXVorlComponent* Component)
{
    const TArray<UVFXVorlComponent*>& Running = FVFXVorlManager::GetRunningVorls();
    return std::find(Running.begin(), Running.end(), Component) != Running.end();
}

namespace
{
std::string Float(float Value)
{
    char Text[32];
    std::snprintf(Text, sizeof(Text), "%f", double(Value));
    return Text;
}
} // namespace

std::string VorlTrackText(const FVorlTrackDesc& Track)
{
    // Extra is pasted in unchanged, so it must end with its own newline or "End Object" would land
    // on its last line.
    return "    Begin Object Class=" + Track.Class + " Name=" + Track.Name + "\n" + "        m_strName=\"" +
           Track.Name + "\"\n" + "        TrackFlags=" + std::to_string(Track.Flags) + "\n" +
           "        StartTime=" + Float(Track.Start) + "\n" + "        EndTime=" + Float(Track.End) + "\n" +
           Track.Extra + "    End Object\n";
}

std::string VorlText(const char* Name, float Length, const TArray<FVorlTrackDesc>& Tracks,
                     const FVorlTrackDesc& Director, const std::string& Extra)
{
    std::string Text = std::string("Begin Object Class=VFXVorl Name=") + Name + "\n";
    Text += "    Length=" + Float(Length) + "\n";
    std::string List;
    for (const FVorlTrackDesc& Track : Tracks)
    {
        Text += VorlTrackText(Track);
        // Tracks A and B of the default class give Tracks=(VorlTestTrack'A',VorlTestTrack'B'),
        // written after the object blocks it refers to.
        List += (List.empty() ? "" : ",") + Track.Class + "'" + Track.Name + "'";
    }
    if (!Tracks.empty())
        Text += "    Tracks=(" + List + ")\n";
    // The default class of a description is VorlTestTrack, so a caller who wants a director must
    // give a director class along with the name.
    if (!Director.Name.empty())
    {
        Text += VorlTrackText(Director);
        Text += "    DirectorTrack=" + Director.Class + "'" + Director.Name + "'\n";
    }
    return Text + Extra + "End Object\n";
}

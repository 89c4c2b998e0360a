/*
 * Turns a cue's node graph into a duration or a list of waves to play, and loads cues by name.
 * Both walks start at FirstNode with a fresh context and hand the work to the nodes; when the
 * context comes back marked as a cycle, the result is thrown away and the cue warns once. Missing
 * cues are likewise reported once per name, through a set shared by all callers.
 */
#include "Platform/Engine/SoundCue.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundAmbient.h"

#include <mutex>
#include <set>

IMPLEMENT_CLASS(USoundCue)

namespace
{
// Guards GMissingSounds; hold it for each read or change of the set.
std::mutex GMissingLock;
std::set<FString> GMissingSounds;
} // namespace

void USoundCue::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(USoundCue, FirstNode, CPF_Edit);
    VDK_PROPERTY(USoundCue, SoundClass, CPF_Edit);
    VDK_PROPERTY(USoundCue, VolumeMultiplier, CPF_Edit);
    VDK_PROPERTY(USoundCue, PitchMultiplier, CPF_Edit);
}

void USoundCue::WarnCycle()
{
    if (bCycleWarned)
        return;
    bCycleWarned = true;
    GLog->Logf(NAME_Warning, TEXT("Sound cue %s loops onto itself and plays nothing"), *GetPathName());
}

float USoundCue::GetCueDuration()
{
    if (!FirstNode)
        return 0.0f;
    FSoundParseContext Context;
    // Nodes put only their children on the path, so the first node is entered by hand; otherwise a
    // link back to it would be noticed one round late.
    Context.Path.push_back(FirstNode);
    const float D = FirstNode->GetDuration(Context);
    if (Context.bCycle)
    {
        WarnCycle();
        return 0.0f;
    }
    return D;
}

bool USoundCue::ParseWaves(TArray<FSoundWaveChoice>& Out)
{
    Out.clear();
    // A cue without nodes is a success with no waves, not an error.
    if (!FirstNode)
        return true;
    FSoundParseContext Context;
    Context.Path.push_back(FirstNode);
    FSoundWaveParams Params;
    // The cue's own multipliers seed the walk. A negative volume becomes silence, and a pitch of
    // zero or less becomes 1.
    Params.Volume = Max(VolumeMultiplier, 0.0f);
    Params.Pitch = PitchMultiplier > 0.0f ? PitchMultiplier : 1.0f;
    FirstNode->ParseNodes(Context, Params, Out);
    if (Context.bCycle)
    {
        // Waves found before the cycle was met are already in Out, so they are dropped.
        Out.clear();
        WarnCycle();
        return false;
    }
    return true;
}

bool USoundCue::IsLooping() const
{
    if (!FirstNode)
        return false;
    if (FirstNode->IsA(USoundNodeLooping::StaticClass()))
        return true;
    // The search stops at the direct children, and a looping node counts even when its loop count
    // is finite.
    for (const USoundNode* Child : FirstNode->ChildNodes)
        if (Child && Child->IsA(USoundNodeLooping::StaticClass()))
            return true;
    return false;
}

USoundCue* LoadSoundCue(const FString& Package, const FString& Name)
{
    FString Error;
    if (USoundCue* Cue = LoadObject<USoundCue>(*Package, *Name, &Error))
        return Cue;
    const FString Full = Package + TEXT(".") + Name;
    std::lock_guard<std::mutex> Guard(GMissingLock);
    // insert reports true only for a name not yet in the set, which limits the warning to the
    // first miss.
    if (GMissingSounds.insert(Full).second)
        GLog->Logf(NAME_Warning, TEXT("Sound cue %s not found%s%s"), *Full,
                   Error.IsEmpty() ? TEXT("") : TEXT(": "), *Error);
    return nullptr;
}

void ResetMissingSoundWarnings()
{
    std::lock_guard<std::mutex> Guard(GMissingLock);
    GMissingSounds.clear();
}

void appRegisterSoundClasses()
{
    USoundNode::StaticClass();
    USoundNodeLooping::StaticClass();
    USoundNodeRandom::StaticClass();
    USoundNodeMixer::StaticClass();
    USoundNodeAttenuation::StaticClass();
    USoundNodeWave::StaticClass();
    USoundCue::StaticClass();
    UAudioComponent::StaticClass();
    AAmbientSound::StaticClass();
}

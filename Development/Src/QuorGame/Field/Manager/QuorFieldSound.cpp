// The object timeline and sound registries, and the location's music and
// ambient sound around map jumps.
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundCue.h"

#include <algorithm>

namespace
{
constexpr const TCHAR* MUSIC_PACKAGE = TEXT("MUSIC_MAP_00");
constexpr float JUMP_FADE_SECONDS = 1.5f;
constexpr float AMBIENT_FADE_SECONDS = 2.0f;
// DATA_LOCA columns of the location's music and ambient sound.
constexpr int32 LOCATION_MUSIC_COLUMN = 21;
constexpr int32 LOCATION_AMBIENT_COLUMN = 22;

// The timeline asset class, when the effect timelines are linked in.
UClass* TimelineClass()
{
    return FindClass(TEXT("VFXVorl"));
}

// The text of a column of the selected location row, "None" when there is no
// row or the cell is empty.
FString LocationText(FQuorKeyedBinaryTable& Locations, int32 Column)
{
    // The cell comes from whichever row the table last selected, so the new location's row must be
    // chosen before StartLocationMusic runs.
    if (!Locations.IsLoaded() || Locations.CurrentKey == TEXT("None") || Locations.GetCurrentRowIndex() < 0)
        return TEXT("None");
    const char* Text = Locations.GetText(Column);
    return Text && *Text ? FString::FromUtf8(Text) : FString(TEXT("None"));
}

// Registers every row (package in column 1, name in column 2, localised flag
// in column 3) of an object list not yet registered by name.
template <class TRegister>
void RegisterListRows(FQuorBinaryTable& List, const FQuorAssetRegistry& Registry, TRegister&& Register)
{
    // Rows already registered are skipped, so a list can be read again and adds just what is
    // missing; the two reload methods count on that. Of two rows with one name, the second is
    // skipped once the first has loaded.
    for (uint32 Row = 0; Row < List.GetRowCount(); ++Row)
    {
        List.SetRow(int32(Row));
        const char* Package = List.GetText(1);
        const char* Name = List.GetText(2);
        if (!Package || !Name || !*Name || Registry.Find(FName(FString::FromUtf8(Name))) >= 0)
            continue;
        Register(FString::FromUtf8(Package), FString::FromUtf8(Name), List.GetInt(3) != 0);
    }
}
} // namespace

// Blanks matching entries in place instead of erasing them, because a slot number is an index that
// others hold: freeing slot 1 of three must leave slot 2 where it is.
template <class TPred> static void FreeEntriesIf(FQuorAssetRegistry& Registry, TPred&& Pred)
{
    for (FQuorAssetEntry& Entry : Registry.Entries)
        if (Entry.Slot >= 0 && Pred(Entry))
        {
            Registry.Assets[Entry.Slot] = nullptr;
            Entry = FQuorAssetEntry();
        }
}

int32 FQuorAssetRegistry::Find(FName Name) const
{
    for (const FQuorAssetEntry& Entry : Entries)
        if (Entry.Slot >= 0 && Entry.Name == Name)
            return Entry.Slot;
    return -1;
}

// Entries and Assets grow together and share one index. The first free place is reused: with slots
// 0 to 2 and slot 1 freed, the next asset takes 1; with none free it takes 3. Duplicate names are
// not looked for here; the ByName methods do that before loading.
int32 FQuorAssetRegistry::Add(UObject* Asset, int32 PlayCount, bool bLocalised)
{
    if (!Asset)
        return -1;
    auto Free =
        std::find_if(Entries.begin(), Entries.end(), [](const FQuorAssetEntry& E) { return E.Slot < 0; });
    const int32 Slot = Free == Entries.end() ? int32(Entries.size()) : int32(Free - Entries.begin());
    if (Free == Entries.end())
    {
        Entries.emplace_back();
        Assets.push_back(nullptr);
    }
    Entries[Slot] = {Slot, PlayCount, bLocalised ? 1 : 0, Asset->GetFName()};
    Assets[Slot] = Asset;
    return Slot;
}

// A play count of -1 marks an entry as permanent, so it goes only when bAll is set. The component
// list is then dropped too, without stopping anything in it.
void FQuorAssetRegistry::Free(bool bAll)
{
    FreeEntriesIf(*this, [bAll](const FQuorAssetEntry& Entry) { return bAll || Entry.PlayCount != -1; });
    if (bAll)
        Components.clear();
}

UObject* FQuorAssetRegistry::Get(int32 Slot) const
{
    return Slot >= 0 && Slot < int32(Entries.size()) && Entries[Slot].Slot >= 0 ? Assets[Slot] : nullptr;
}

void UQuorField::LoadObjectTimelines()
{
    FQuorBinaryTable List;
    if (!List.Load(FIELD_DATA_PACKAGE, TEXT("OBJECT_VORL")))
        return;
    // Play count -1 makes these entries outlast ClearTimelines.
    RegisterListRows(List, Timelines,
                     [this](const FString& Package, const FString& Name, bool bLocalised)
                     { RegisterTimelineByName(Package, Name, -1, bLocalised); });
}

void UQuorField::LoadObjectSounds()
{
    FQuorBinaryTable List;
    if (!List.Load(FIELD_DATA_PACKAGE, TEXT("OBJECT_SE")))
        return;
    RegisterListRows(List, Sounds,
                     [this](const FString& Package, const FString& Name, bool bLocalised)
                     { RegisterSoundByName(Package, Name, -1, bLocalised); });
}

// Frees the localised entries and reads the list again; the rest are still registered and are
// skipped. Localised entries that came from elsewhere are freed too and return only if the list
// names them. An asset can come back in another slot, so look it up by name afterwards.
void UQuorField::ReloadLocalisedTimelines()
{
    FreeEntriesIf(Timelines, [](const FQuorAssetEntry& Entry) { return Entry.bLocalised != 0; });
    LoadObjectTimelines();
}

void UQuorField::ReloadLocalisedSounds()
{
    FreeEntriesIf(Sounds, [](const FQuorAssetEntry& Entry) { return Entry.bLocalised != 0; });
    LoadObjectSounds();
}

int32 UQuorField::RegisterTimeline(UObject* Asset, int32 PlayCount, bool bLocalised)
{
    return Timelines.Add(Asset, PlayCount, bLocalised);
}

int32 UQuorField::RegisterTimelineByName(const FString& Package, const FString& Name, int32 PlayCount,
                                         bool bLocalised)
{
    // A name registered already keeps its first entry.
    if (const int32 Slot = FindTimelineSlot(Name); Slot >= 0)
        return Slot;
    // The package is tried under its plain name first, and with the language suffix only when that
    // gives nothing.
    UObject* Asset = StaticLoadObject(TimelineClass(), *Package, *Name);
    if (!Asset)
        Asset = StaticLoadObject(TimelineClass(), *(Package + LanguageSuffix), *Name);
    return Asset ? RegisterTimeline(Asset, PlayCount, bLocalised) : -1;
}

int32 UQuorField::FindOrRegisterTimeline(const FString& Package, const FString& Name, bool bPermanent,
                                         bool bLocalised)
{
    const int32 Slot = FindTimelineSlot(Name);
    // The play count matters on first registration alone: 1 lets ClearTimelines free the entry, -1
    // keeps it. An entry found by name stays as it was, so asking for a permanent one does not
    // upgrade it.
    return Slot >= 0 ? Slot : RegisterTimelineByName(Package, Name, bPermanent ? -1 : 1, bLocalised);
}

int32 UQuorField::RegisterSound(UObject* Cue, int32 PlayCount, bool bLocalised)
{
    return Sounds.Add(Cast<USoundCue>(Cue), PlayCount, bLocalised);
}

int32 UQuorField::RegisterSoundByName(const FString& Package, const FString& Name, int32 PlayCount,
                                      bool bLocalised)
{
    if (const int32 Slot = FindSoundSlot(Name); Slot >= 0)
        return Slot;
    USoundCue* Cue = LoadObject<USoundCue>(*Package, *Name);
    return Cue ? RegisterSound(Cue, PlayCount, bLocalised) : -1;
}

int32 UQuorField::FindOrRegisterSound(const FString& Package, const FString& Name, bool bPermanent,
                                      bool bLocalised)
{
    const int32 Slot = FindSoundSlot(Name);
    return Slot >= 0 ? Slot : RegisterSoundByName(Package, Name, bPermanent ? -1 : 1, bLocalised);
}

namespace
{
// A component of Cue, played with the fade-in, kept in the registry when asked.
int32 StartRegisteredSound(FQuorAssetRegistry& Sounds, int32 Slot, AActor* Actor, const FVector* Location,
                           float FadeIn, bool bKeep)
{
    USoundCue* Cue = Cast<USoundCue>(Sounds.Get(Slot));
    if (!Cue)
        return -1;
    UAudioComponent* Component = CreateAudioComponent(Cue, Actor, false, true, Location);
    if (!Component)
        return -1;
    Component->AudioFlags |= AC_AutoDestroy;
    Component->VolumeMultiplier = 1.0f;
    Component->PitchMultiplier = 1.0f;
    Component->PlayWithFadeIn(FadeIn, 1.0f);
    // The sound is already playing here, so -1 does not mean failure when bKeep is false; it means
    // that there is no handle for StopSound.
    if (!bKeep)
        return -1;
    Sounds.Components.push_back(Component);
    // The handle is the position in Components, not the registry slot.
    return int32(Sounds.Components.size()) - 1;
}
} // namespace

int32 UQuorField::PlaySoundOnActor(int32 Slot, AActor* Actor, float FadeIn, bool bKeep)
{
    return StartRegisteredSound(Sounds, Slot, Actor, nullptr, FadeIn, bKeep);
}

int32 UQuorField::PlaySoundAtLocation(int32 Slot, const FVector& Location, float FadeIn, bool bKeep)
{
    return StartRegisteredSound(Sounds, Slot, nullptr, &Location, FadeIn, bKeep);
}

void UQuorField::StopSound(int32 Component, float FadeOut)
{
    if (Component < 0 || Component >= int32(Sounds.Components.size()))
        return;
    if (auto* Audio = Cast<UAudioComponent>(Sounds.Components[Component]))
        Audio->FadeOut(FadeOut, 0.0f);
    // The place is emptied, not erased, so handles given out for later components stay right. A
    // second stop with the same handle finds null and does nothing.
    Sounds.Components[Component] = nullptr;
}

void UQuorField::ClearTimelines()
{
    // Running timeline components are the timeline manager's; the held ones are let go.
    Timelines.Components.clear();
    Timelines.Free(false);
}

void UQuorField::ClearSounds()
{
    for (UObject* Component : Sounds.Components)
        if (auto* Audio = Cast<UAudioComponent>(Component))
            Audio->Stop();
    Sounds.Components.clear();
    Sounds.Free(false);
}

// Forgets the cues and components without stopping them, so whatever still plays must be stopped
// before this call. With the names back at None, the next StartLocationMusic loads afresh.
void UQuorField::ResetMusicState()
{
    MusicCue = PreviousMusicCue = AmbientCue = nullptr;
    MusicComponent = AmbientComponent = nullptr;
    MusicName = OverrideMusicName = AmbientName = TEXT("None");
    MusicOverrideFlag = 0;
    bMusicMuted = bAmbientMuted = false;
}

void UQuorField::StartLocationMusic()
{
    // A cue set aside comes back first, so if the name below turns out unchanged, this is the cue
    // that PlayMusic starts.
    if (PreviousMusicCue)
    {
        MusicCue = PreviousMusicCue;
        PreviousMusicCue = nullptr;
    }
    FString Name;
    if (OverrideMusicName != TEXT("None"))
    {
        // An override serves a single arrival and is used up here. The flag makes
        // RestartFieldMusic start the music even within one location, which matters when the
        // override names the tune already selected: FadeOutForJump has faded it, yet its component
        // is still held.
        Name = OverrideMusicName;
        OverrideMusicName = TEXT("None");
        MusicOverrideFlag = 1;
    }
    else
        Name = LocationText(Tables.Locations, LOCATION_MUSIC_COLUMN);
    // An unchanged name leaves the component alone, so the tune can run on across the jump.
    // Example: override A in a location whose row says B makes MusicName A; on the next jump
    // inside that location B differs from A, the component is stopped and cleared, and
    // RestartFieldMusic starts B because it finds no component.
    if (!Name.Equals(MusicName))
    {
        if (MusicComponent)
            MusicComponent->Stop();
        MusicComponent = nullptr;
        MusicCue = nullptr;
        if (Name != TEXT("None"))
            if (USoundCue* Cue = LoadObject<USoundCue>(MUSIC_PACKAGE, *Name))
            {
                MusicCue = Cue;
                MusicName = Name;
            }
        // A failed load is recorded as None, not under the wanted name, so the next arrival tries
        // again.
        if (!MusicCue)
            MusicName = TEXT("None");
    }
    const FString Ambient = LocationText(Tables.Locations, LOCATION_AMBIENT_COLUMN);
    if (!Ambient.Equals(AmbientName))
    {
        if (AmbientComponent)
            AmbientComponent->Stop();
        AmbientComponent = nullptr;
        AmbientCue = nullptr;
        AmbientName = TEXT("None");
        if (Ambient != TEXT("None"))
        {
            // Named from the area code on purpose: our location labels are the
            // map names that the level sets and location rows are keyed by,
            // and the area is the label the streaming step would set, so
            // "SE_BG_<area>_00" is the location's ambient package.
            const FString Package = FString::Printf(TEXT("SE_BG_%s_00"), *AreaCode);
            if (USoundCue* Cue = LoadObject<USoundCue>(*Package, *Ambient))
            {
                AmbientCue = Cue;
                AmbientName = Ambient;
            }
        }
    }
}

namespace
{
// Starts Cue on a new component (none without an audio device).
UAudioComponent* PlayCue(USoundCue* Cue, UAudioComponent* Old, float FadeIn, float Volume)
{
    // Stopped before the cue is checked, so a null cue means silence. The caller must replace its
    // pointer with the result, as PlayMusic and PlayAmbient do.
    if (Old)
        Old->Stop();
    if (!Cue)
        return nullptr;
    UAudioComponent* Component = CreateAudioComponent(Cue, nullptr, false, false);
    if (Component)
        Component->PlayWithFadeIn(FadeIn, Volume);
    return Component;
}
} // namespace

void UQuorField::PlayMusic(float FadeIn, float Volume)
{
    MusicComponent = PlayCue(MusicCue, MusicComponent, FadeIn, Volume);
    bMusicMuted = false;
}

void UQuorField::PlayAmbient(float FadeIn, float Volume)
{
    AmbientComponent = PlayCue(AmbientCue, AmbientComponent, FadeIn, Volume);
    bAmbientMuted = false;
}

void UQuorField::MuteMusic(bool bMute)
{
    bMusicMuted = bMute;
    if (MusicComponent)
        MusicComponent->AdjustVolume(0.0f, bMute ? 0.0f : 1.0f);
}

void UQuorField::RestoreFieldSound()
{
    for (UAudioComponent* Component : {MusicComponent, AmbientComponent})
        if (Component)
            Component->AdjustVolume(0.0f, 1.0f);
    bMusicMuted = bAmbientMuted = false;
}

// Turns both down but keeps the components, so RestoreFieldSound can raise them again.
void UQuorField::FadeOutFieldSound()
{
    for (UAudioComponent* Component : {MusicComponent, AmbientComponent})
        if (Component)
            Component->AdjustVolume(1.5f, 0.0f);
}

void UQuorField::RestartFieldMusic()
{
    // During an encounter FadeOutForJump only turned the field music down to 0.01, so the same
    // component is raised again. In an event battle it was faded out instead, and nothing is
    // raised here.
    if (EncounterActive)
    {
        if (!EventBattle && MusicComponent)
            MusicComponent->AdjustVolume(JUMP_FADE_SECONDS, 1.0f);
        return;
    }
    if (CurrentLocation.Equals(PreviousLocation))
    {
        if (MusicOverrideFlag || !MusicComponent || !MusicComponent->IsPlaying())
            PlayMusic(0.0f, 1.0f);
        // One set flag is enough to raise both components, so the flags are cleared after the
        // loop, not inside it.
        if (CurrentJumpKind == JUMP_NEW_MAP_I)
            for (UAudioComponent* Component : {MusicComponent, AmbientComponent})
                if (Component && (bMusicMuted || bAmbientMuted))
                    Component->AdjustVolume(JUMP_FADE_SECONDS, 1.0f);
        if (CurrentJumpKind == JUMP_NEW_MAP_I)
            bMusicMuted = bAmbientMuted = false;
        return;
    }
    PlayMusic(0.0f, 1.0f);
    PlayAmbient(AMBIENT_FADE_SECONDS, 1.0f);
}

// Must run before StartLocationMusic on a jump: it looks at the override name, which that method
// uses up, and clears the flag which that method sets.
void UQuorField::FadeOutForJump()
{
    const bool bLocationChanges = !TargetMapName.Equals(CurrentLocation);
    if (EncounterActive && EventBattle)
    {
        if (MusicComponent)
            MusicComponent->FadeOut(JUMP_FADE_SECONDS, 0.0f);
        if (AmbientComponent)
            AmbientComponent->FadeOut(AMBIENT_FADE_SECONDS, 0.0f);
    }
    else if (EncounterActive)
    {
        if (MusicComponent)
            MusicComponent->AdjustVolume(JUMP_FADE_SECONDS, 0.01f);
    }
    else
    {
        // A waiting override ends the music even when the location stays the same; the ambient
        // sound depends on the location alone.
        if ((bLocationChanges || OverrideMusicName != TEXT("None")) && MusicComponent)
            MusicComponent->FadeOut(JUMP_FADE_SECONDS, 0.0f);
        if (bLocationChanges && AmbientComponent)
            AmbientComponent->FadeOut(AMBIENT_FADE_SECONDS, 0.0f);
    }
    // The kept components fade but stay in the list, so their handles remain valid until
    // ClearSounds.
    for (UObject* Component : Sounds.Components)
        if (auto* Audio = Cast<UAudioComponent>(Component))
            Audio->FadeOut(JUMP_FADE_SECONDS, 0.0f);
    MusicOverrideFlag = 0;
}

void UQuorField::FadeOutAllSounds()
{
    if (!GetPlayerController())
        return;
    // Goes through the device's own list, so it also reaches sounds that neither the registry nor
    // the field's pointers hold.
    const FAudioDevice* Device = GetAudioDevice();
    if (!Device)
        return;
    // A copy: a fade of no time stops and may remove the component.
    const TArray<UAudioComponent*> Playing = Device->GetComponents();
    for (UAudioComponent* Component : Playing)
        if (Component && Component->IsPlaying())
            Component->FadeOut(JUMP_FADE_SECONDS, 0.0f);
}

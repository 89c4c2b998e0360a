/*
 * Plays timeline sounds in three steps that two of the tracks share. The start hook picks a cue
 * and clears the instance's started bit, the first update creates the audio component and later
 * ones move it with the followed point, and the stop hook lets the component go. The start must
 * come before the updates, because they play whatever cue it left in the instance. The sound track
 * takes its cue from its own field or a resource lookup, the weapon track from a composed name. A
 * file-wide mute flag is tested by the start, update, stop and finish methods of both.
 */
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Render/SceneView.h"

IMPLEMENT_CLASS(UVFXTrackSound)
IMPLEMENT_CLASS(UVFXTrackInstanceSound)
IMPLEMENT_CLASS(UVFXTrackSoundWeapon)
IMPLEMENT_CLASS(UVFXTrackInstanceSoundWeapon)
IMPLEMENT_CLASS(UVFXTrackVoiceFlag)
IMPLEMENT_CLASS(UVFXTrackInstanceVoiceFlag)

namespace
{
// One flag for all plays, read afresh on each call, so a change takes effect at the next hook.
bool GMuted = false;

constexpr const TCHAR* ModelSheet = TEXT("equipment_model");
constexpr const TCHAR* CharacterSheet = TEXT("unit_characters");
// The letter's place in the model's sound text.
constexpr int32 LetterIndex = 6;
// Labels are drawn this many pixels above their point.
constexpr float LabelLift = 16.0f;

// Where the instance's location point is now (the origin without one), also
// taken as the instance's own location.
FVector _FollowPoint(UVFXTrackInstance* Instance)
{
    // The refresh has to come before the read, or the sound would trail its source by one update.
    Instance->FollowSources();
    return Instance->Location;
}

// The cue's first node loops or one of its direct children does; with
// bNeedChildren a first node without children never counts.
bool _CueLoops(const USoundCue* Cue, bool bNeedChildren)
{
    // The weapon track asks for children and the sound track does not, so a lone looping node
    // counts as a loop for the sound track only.
    if (!Cue || !Cue->FirstNode || (bNeedChildren && Cue->FirstNode->ChildNodes.empty()))
        return false;
    return Cue->IsLooping();
}

// A sound the track lets go: stopped (faded out over FadeOut seconds when
// that is above 0) when bStop, else left to play out. Either way it leaves
// the device by itself once finished, and the instance forgets it.
void _ReleaseSound(UAudioComponent*& Audio, bool bStop, float FadeOut)
{
    if (!Audio)
        return;
    // Set before any stop, so a sound that ends inside the call already carries the flag.
    Audio->AudioFlags |= AC_AutoDestroy;
    // A finished sound is stopped even when bStop is false. With bStop, a FadeOut of 0.5 takes the
    // fading branch, and 0 or less cuts the sound here.
    if (Audio->IsFinished() || (bStop && FadeOut <= 0.0f))
        Audio->Stop();
    else if (bStop)
        Audio->FadeOut(FadeOut, 0.0f);
    // Audio is a reference to the instance's own field, so this clears it there. A second release
    // then returns early, and the instance no longer reports the component to the garbage
    // collector.
    Audio = nullptr;
}

// The first update makes the sound at the point, rising over FadeIn seconds
// (at once for 0); every update with a sound moves it to the point.
void _PlayAtPoint(UVFXTrackInstance* Instance, UAudioComponent*& Audio, uint32& State, USoundCue* Cue,
                  float FadeIn)
{
    if (!(State & VORLSOUNDSTATE_Started))
    {
        // Marked before the attempt, so a component that could not be created is not tried again
        // on every update.
        State |= VORLSOUNDSTATE_Started;
        if (!Audio)
        {
            Audio = CreateSoundComponent(Cue, _FollowPoint(Instance));
            // A negative fade time counts as 0.
            if (Audio)
                Audio->PlayWithFadeIn(Max(FadeIn, 0.0f), 1.0f);
        }
    }
    if (Audio)
        Audio->Location = _FollowPoint(Instance);
}

// Finished once the base says so, but with bWaitForCue not while the cue
// lasts longer than the instance's time.
bool _IsSoundFinished(bool bBaseFinished, bool bWaitForCue, USoundCue* Cue, float LocalTime)
{
    // Answered before the cue is looked at, so a silenced cue cannot hold the timeline open.
    if (VorlSound_IsMuted())
        return true;
    // The cue can only delay the end, never bring it forward. With the wait set, a cue of 2.0
    // seconds holds the instance at LocalTime 1.9 and no longer at 2.0.
    return bBaseFinished && !(bWaitForCue && Cue && Cue->GetCueDuration() > LocalTime);
}

void _AddSoundReferences(TArray<UObject*>& Out, UAudioComponent* Audio, USoundCue* Cue)
{
    // Both pointers are reported so that garbage collection keeps the objects while the instance
    // uses them. The casts give the list one element type, and nulls are left out.
    for (UObject* Obj : {static_cast<UObject*>(Audio), static_cast<UObject*>(Cue)})
        if (Obj)
            Out.push_back(Obj);
}

// The track's name in red, 16 pixels above the instance's projected place
// when it is in front of the view; centred on it when bCentre.
void _DrawLabel(const UVFXTrackInstance* Instance, const FSceneView* View, FCanvas* Canvas, bool bCentre)
{
    if (!View || !Canvas || !Instance->Track)
        return;
    const FVector4 P = View->ProjectToScreen(Instance->Location);
    // A point with W at or below 0 lies behind the view and would be mirrored onto the screen.
    if (P.W <= 0.0f)
        return;
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    const FString Text = Instance->Track->m_strName.ToString();
    // Maps -1 to 1 onto the width of the view: with SizeX 1280, P.X 0.5 gives 640 + 320 = 960.
    float X = View->SizeX * 0.5f + View->SizeX * 0.5f * P.X;
    // Screen Y grows downwards, so P.Y is subtracted: with SizeY 720, P.Y 0.5 gives 360 - 180 - 16
    // = 164.
    const float Y = View->SizeY * 0.5f - P.Y * View->SizeY * 0.5f - LabelLift;
    if (bCentre)
    {
        float Width = 0.0f;
        float Height = 0.0f;
        MeasureCanvasString(Text, Font, 1.0f, 1.0f, Width, Height);
        X -= Width * 0.5f;
    }
    DrawCanvasString(Canvas, X, Y, Text, Font, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
}
} // namespace

bool VorlSound_IsMuted()
{
    return GMuted;
}

void VorlSound_SetMuted(bool bMuted)
{
    // Sounds already playing are not touched here.
    GMuted = bMuted;
}

void BuildWeaponSoundName(FString& Out, const AQuorPawnBase* Pawn, int32 Slot, int32 Letter,
                          const AQuorPawnBase* VariantPawn, int32 Variant)
{
    // Slot counts from 1, so slot 3 reads WeaponSlots[2]. The range test stands first because the
    // cast of Slot - 1 would turn a slot of 0 into a huge index.
    if (Slot < 1 || Slot > 5 || !Pawn || size_t(Slot - 1) >= Pawn->WeaponSlots.size())
        return;
    const FQuorWeaponSlot& Weapon = Pawn->WeaponSlots[size_t(Slot - 1)];
    if (Weapon.ModelRow < 0)
        return;
    FString Base = VorlSheet_ReadString(ModelSheet, Weapon.ModelRow, TEXT("sound_name"));
    if (Base.Equals(TEXT("-1"), ESearchCase::IgnoreCase))
    {
        // Unlike the returns above, this one empties Out, which tells the weapon track to load no
        // cue.
        Out = FString();
        return;
    }
    // Index 6 needs at least seven characters; a shorter base is used unchanged.
    if (Base.Len() > LetterIndex)
    {
        // With Letter 0 and weapon id 4, a base "abcdefgh" becomes "abcdefKh"; id 2 would give
        // "abcdefDh". A Letter above 2 keeps the sheet's own character.
        if (Letter == 0)
            Base[LetterIndex] = Weapon.WeaponId == 1 || Weapon.WeaponId == 4 ? 'K' : 'D';
        else if (Letter == 1)
            Base[LetterIndex] = 'K';
        else if (Letter == 2)
            Base[LetterIndex] = 'D';
    }
    int32 V = Variant;
    if (VariantPawn)
    {
        const bool bFirstPair =
            VorlSheet_Read(CharacterSheet, VariantPawn->CharacterId, TEXT("weapon_se_variant")) != 0;
        // The remainder is 0 or 1, so the result is 0 or 1 for the first pair and 2 or 3 for the
        // second. Variant is ignored here, and each call may pick a different cue.
        V = (bFirstPair ? 0 : 2) + appRand() % 2;
    }
    // The number is padded to two digits: base "abcdefKh" with V 3 gives
    // "SE_WEAPON_00.abcdefKh_03".
    Out = FString::Printf(TEXT("SE_WEAPON_00.%s_%02d"), *Base, V);
}

// ---------------------------------------------------------------------------
// The sound track

void UVFXTrackSound::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackSound, SoundCue, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSound, SoundNameA, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSound, SoundNameB, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSound, SoundFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSound, FadeInTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSound, FadeOutTime, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackSound::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceSound>(this, Outer);
}

float UVFXTrackSound::GetDuration(UVFXVorlComponent* /*Component*/) const
{
    // Only a cue set on the track itself has a length here. One found by name belongs to a single
    // instance and is not known to the track, so such a track reports 0.
    return SoundCue ? SoundCue->GetCueDuration() : 0.0f;
}

void UVFXTrackSound::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Sound = Cast<UVFXTrackInstanceSound>(Instance);
    if (VorlSound_IsMuted() || !Sound)
        return;
    Sound->AudioComponent = nullptr;
    // Clearing the bit lets the next update make its one play attempt, also when the same instance
    // is started again.
    Sound->SoundState &= ~VORLSOUNDSTATE_Started;
    Sound->ResolvedCue = SoundCue;
    // A cue set on the track wins, and the names are looked up only without one. The lookup needs
    // the owner for the play's units.
    if (Sound->ResolvedCue || !Sound->Owner)
        return;
    FVorlPlayParam& Request = Sound->Owner->GetPlayParam();
    AActor* Unit = (SoundFlags & VORLSOUND_UseTarget) ? Request.Target : Request.Caster;
    auto* Pawn = Cast<AQuorPawnBase>(Unit);
    // A unit that is missing or is no pawn still gets a lookup, with a null pawn and a default
    // position.
    const FVector Where = Pawn ? Pawn->Location : FVector();
    // The cast turns a resource of another type into null.
    Sound->ResolvedCue = Cast<USoundCue>(
        ResolveTrackResource(SoundNameB, EVorlResourceKind::SoundCue, Pawn, Request, SoundNameA, Where));
}

void UVFXTrackSound::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Sound = Cast<UVFXTrackInstanceSound>(Instance);
    if (!VorlSound_IsMuted() && Sound)
        _PlayAtPoint(Sound, Sound->AudioComponent, Sound->SoundState, Sound->ResolvedCue, FadeInTime);
}

void UVFXTrackSound::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Sound = Cast<UVFXTrackInstanceSound>(Instance);
    if (VorlSound_IsMuted() || !Sound || !Sound->AudioComponent)
        return;
    // A looping cue would never end by itself, so it is stopped even without the flag. The cue is
    // read from the component, which is why the null test comes first.
    const bool bStop =
        (SoundFlags & VORLSOUND_StopAtEnd) || _CueLoops(Sound->AudioComponent->SoundCue, false);
    _ReleaseSound(Sound->AudioComponent, bStop, FadeOutTime);
}

void UVFXTrackInstanceSound::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    _AddSoundReferences(Out, AudioComponent, ResolvedCue);
}

bool UVFXTrackInstanceSound::IsFinished() const
{
    const auto* SoundTrack = Cast<UVFXTrackSound>(Track);
    // If the instance's track is not a sound track there is no flag to read, and the base class
    // alone decides.
    const bool bWait = SoundTrack && (SoundTrack->SoundFlags & VORLSOUND_WaitForCue);
    return _IsSoundFinished(Super::IsFinished(), bWait, ResolvedCue, LocalTime);
}

void UVFXTrackInstanceSound::DrawLabel(const FSceneView* View, FCanvas* Canvas)
{
    _DrawLabel(this, View, Canvas, true);
}

// ---------------------------------------------------------------------------
// The weapon sound track

void UVFXTrackSoundWeapon::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackSoundWeapon, Unit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSoundWeapon, WeaponSlot, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSoundWeapon, SoundLetter, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSoundWeapon, VariantSource, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSoundWeapon, Variant, CPF_Edit);
    VDK_PROPERTY(UVFXTrackSoundWeapon, SoundFlags, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackSoundWeapon::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceSoundWeapon>(this, Outer);
}

void UVFXTrackSoundWeapon::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Sound = Cast<UVFXTrackInstanceSoundWeapon>(Instance);
    if (VorlSound_IsMuted() || !Sound || !Sound->Owner)
        return;
    // The cue is chosen anew below, so the update must be free to try playing once more.
    Sound->SoundState &= ~VORLSOUNDSTATE_Started;
    Sound->AudioComponent = nullptr;
    const auto* Pawn = Cast<AQuorPawnBase>(Sound->Owner->GetUnit(Unit));
    const AQuorPawnBase* VariantPawn = nullptr;
    // Source 1 maps to unit 0 and source 2 to unit 1. For other values, or when that unit is no
    // pawn, VariantPawn stays null and the name takes the fixed Variant.
    if (VariantSource == 1 || VariantSource == 2)
        VariantPawn = Cast<AQuorPawnBase>(Sound->Owner->GetUnit(VariantSource - 1));
    BuildWeaponSoundName(Sound->CueName, Pawn, WeaponSlot, SoundLetter, VariantPawn, Variant);
    // The name is kept in the instance, and an empty one leaves the cue null instead of asking the
    // loader.
    Sound->Cue = Sound->CueName.IsEmpty() ? nullptr : LoadTimelineSoundCue(Sound->CueName, true);
}

void UVFXTrackSoundWeapon::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Sound = Cast<UVFXTrackInstanceSoundWeapon>(Instance);
    // Weapon sounds have no fade-in setting and start at once.
    if (!VorlSound_IsMuted() && Sound)
        _PlayAtPoint(Sound, Sound->AudioComponent, Sound->SoundState, Sound->Cue, 0.0f);
}

void UVFXTrackSoundWeapon::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Sound = Cast<UVFXTrackInstanceSoundWeapon>(Instance);
    if (VorlSound_IsMuted() || !Sound || !Sound->AudioComponent)
        return;
    // There is no stop flag or fade time on this track: a looping cue with child nodes is cut at
    // once, and any other plays out after the track has ended.
    _ReleaseSound(Sound->AudioComponent, _CueLoops(Sound->Cue, true), 0.0f);
}

void UVFXTrackInstanceSoundWeapon::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    _AddSoundReferences(Out, AudioComponent, Cue);
}

bool UVFXTrackInstanceSoundWeapon::IsFinished() const
{
    const auto* WeaponTrack = Cast<UVFXTrackSoundWeapon>(Track);
    // This track's wait bit is 0x1, which on the sound track means using the target, so flag
    // values cannot be carried from one to the other.
    const bool bWait = WeaponTrack && (WeaponTrack->SoundFlags & VORLSOUNDW_WaitForCue);
    return _IsSoundFinished(Super::IsFinished(), bWait, Cue, LocalTime);
}

void UVFXTrackInstanceSoundWeapon::DrawLabel(const FSceneView* View, FCanvas* Canvas)
{
    // Not centred: the text starts at the projected point.
    _DrawLabel(this, View, Canvas, false);
}

// ---------------------------------------------------------------------------
// The voice flag track

void UVFXTrackVoiceFlag::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackVoiceFlag, VoiceFlag, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackVoiceFlag::CreateInstance(UObject* Outer)
{
    // The track overrides no start, update or stop hook, so its instance carries just the base
    // class's state.
    return MakeTrackInstance<UVFXTrackInstanceVoiceFlag>(this, Outer);
}

/*
 * Feeds curve values and fade requests from three kinds of timeline track into state that outlives
 * them: the VFX hook's staged screen values, the ActorAlpha of battle units and one fade layer of
 * the window manager. The colour and alpha tracks evaluate their curves on every update, while the
 * fade is handed over once at the start and then runs in the window manager. The instances add no
 * data of their own, so what a stop leaves behind matters. The colour track stages mode 0 again,
 * the alpha track writes its curve's end value, and the fade track ends its layer if its clear bit
 * is set.
 */
#include "Development/Src/VFX/Vorl/VFXTrackScreenColor.h"

#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UVFXTrackBgColor)
IMPLEMENT_CLASS(UVFXTrackInstanceBgColor)
IMPLEMENT_CLASS(UVFXTrackCharaAlpha)
IMPLEMENT_CLASS(UVFXTrackInstanceCharaAlpha)
IMPLEMENT_CLASS(UVFXTrackFade)
IMPLEMENT_CLASS(UVFXTrackInstanceFade)

namespace
{
// Values at and above this are drawn opaque.
constexpr float OpaqueAlpha = 0.98f;

// The editor previews a timeline without a game world.
bool _IsEditorPreview()
{
    // With both flags set this is false, so a game running inside the editor still gets its fades.
    return GIsEditor && !GIsGame;
}
} // namespace

float VorlShownAlpha(float Value)
{
    // A curve that ends at 0.985 gives 1.0, while 0.97 stays 0.97. There is no lower clamp, so a
    // negative value passes through.
    return Value >= OpaqueAlpha ? 1.0f : Value;
}

float VorlCurveAtTrackEnd(const UVFXTrack* Track, const FRawDistributionFloat& Curve)
{
    // Curves count from the track's start, so a track from 2.0 to 3.5 is read at 1.5, not at 3.5.
    // Track must not be null.
    return Curve.Evaluate(Track->EndTime - Track->StartTime);
}

// ---- Screen colour ----

void UVFXTrackBgColor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackBgColor, BgColorCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackBgColor, FogColorCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackBgColor, LuminanceCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackBgColor, ScreenValueACurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackBgColor, ScreenPercentCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackBgColor, ScreenValueBCurve, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackBgColor::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceBgColor>(this, Outer);
}

void UVFXTrackBgColor::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    if (!Instance)
        return;
    CVFXAbstractClass& Hook = GetVFXHookOrDefaults();
    // Staged again on every update, not once at the start, so the mode comes back even if another
    // track's stop has just set it to 0.
    Hook.SetStagedScreenMode(1);
    // LocalTime shares its clock with StartTime, but the curves begin at 0: a track starting at
    // 2.0 reads them at 0.5 when LocalTime is 2.5.
    const float T = Instance->LocalTime - StartTime;
    const FVector Bg = BgColorCurve.Evaluate(T);
    Hook.SetStagedScreenColor0(Bg.X, Bg.Y, Bg.Z, 1.0f);
    const FVector Fog = FogColorCurve.Evaluate(T);
    Hook.SetStagedScreenColor3(Fog.X, Fog.Y, Fog.Z, 1.0f);
    const FVector Luminance = LuminanceCurve.Evaluate(T);
    Hook.SetStagedScreenColor4(Luminance.X, Luminance.Y, Luminance.Z, 1.0f);
    Hook.SetStagedScreenValueA(ScreenValueACurve.Evaluate(T));
    Hook.SetStagedScreenPercent(ScreenPercentCurve.Evaluate(T));
    Hook.SetStagedScreenValueB(ScreenValueBCurve.Evaluate(T));
    // Later colour tracks of this frame mix with these values.
    Hook.BeginScreenParamAccumulate();
}

void UVFXTrackBgColor::OnInstanceStop(UVFXTrackInstance* /*Instance*/)
{
    // Only the mode is put back; the colours and values staged last stay in the hook.
    GetVFXHookOrDefaults().SetStagedScreenMode(0);
}

// ---- Character alpha ----

void UVFXTrackCharaAlpha::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackCharaAlpha, AlphaUnit, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCharaAlpha, AlphaFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCharaAlpha, AlphaModelName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackCharaAlpha, AlphaCurve, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackCharaAlpha::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceCharaAlpha>(this, Outer);
}

namespace
{
// Whether the first characters of the pawn's mesh name are Model.
bool _IsOfModel(AQuorPawnBase* Pawn, const FString& Model)
{
    const USkeletalMeshComponent* Skel = GetSkeletalComponent(Pawn);
    const USkeletalMesh* Mesh = Skel ? Skel->SkeletalMesh : nullptr;
    // The cut name must equal Model as a whole, ignoring case. A mesh "abc123_body" matches
    // "ABC123" but not "abc12", and a Model longer than six characters matches nothing.
    return Mesh && Mesh->GetName().Left(VORLALPHA_ModelNameLength).Equals(Model, ESearchCase::IgnoreCase);
}
} // namespace

void UVFXTrackCharaAlpha::ApplyAlpha(const UVFXTrackInstance* Instance, float Value) const
{
    const UVFXVorlComponent* Owner = Instance ? Instance->Owner : nullptr;
    if (!Owner)
        return;
    const float Alpha = VorlShownAlpha(Value);
    if (AlphaUnit == VORLALPHA_UnitA || AlphaUnit == VORLALPHA_UnitB)
    {
        // The two unit values double as the index GetUnit takes. A unit that is gone is skipped
        // without falling through to the group.
        if (AActor* Unit = Owner->GetUnit(AlphaUnit))
            Unit->ActorAlpha = Alpha;
        return;
    }
    const AQuorBattle* Host = FVFXVorlManager::GetQuorBattle();
    if (AlphaUnit != VORLALPHA_Group || !Host)
        return;
    // The exclusion bits win over the model bit: flags 0x5 spare unit A and ignore the model name.
    // A group track with none of the three bits changes nobody.
    if (AlphaFlags & (VORLALPHA_AllButA | VORLALPHA_AllButB))
    {
        // A skip pointer left null excludes nobody, because the loop drops null pawns first. Flags
        // 0x1 thus change everyone but unit A, unit B included, and 0x3 spares both.
        const AActor* SkipA = (AlphaFlags & VORLALPHA_AllButA) ? Owner->GetUnit(0) : nullptr;
        const AActor* SkipB = (AlphaFlags & VORLALPHA_AllButB) ? Owner->GetUnit(1) : nullptr;
        for (AQuorPawnBase* Pawn : Host->UnitPawns)
            if (Pawn && Pawn != SkipA && Pawn != SkipB)
                Pawn->ActorAlpha = Alpha;
    }
    else if (AlphaFlags & VORLALPHA_ByModel)
    {
        for (AQuorPawnBase* Pawn : Host->UnitPawns)
            if (Pawn && _IsOfModel(Pawn, AlphaModelName))
                Pawn->ActorAlpha = Alpha;
    }
}

void UVFXTrackCharaAlpha::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    if (Instance)
        ApplyAlpha(Instance, AlphaCurve.Evaluate(Instance->LocalTime - StartTime));
}

void UVFXTrackCharaAlpha::OnInstanceStop(UVFXTrackInstance* Instance)
{
    // Updates land on frame times and may miss the end, for example stopping at 0.93 of a fade to
    // 1. Writing the end value here makes the result independent of the frame rate. The units keep
    // it, as no earlier alpha is saved.
    ApplyAlpha(Instance, VorlCurveAtTrackEnd(this, AlphaCurve));
}

// ---- Fade ----

void UVFXTrackFade::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackFade, FadeFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFade, FadeColor, CPF_Edit);
    VDK_PROPERTY(UVFXTrackFade, FadeTime, CPF_Edit);
}

UVFXTrackInstance* UVFXTrackFade::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceFade>(this, Outer);
}

void UVFXTrackFade::OnInstanceStart(UVFXTrackInstance* /*Instance*/)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (_IsEditorPreview() || !Windows)
        return;
    // Clearing heads for zero alpha and ignores FadeColor; otherwise the layer goes to FadeColor
    // at full alpha.
    if (FadeFlags & VORLFADE_Clear)
        Windows->SetFade(VORLFADE_Layer, 0.0f, 0.0f, 0.0f, 0.0f, FadeTime);
    else
        Windows->SetFade(VORLFADE_Layer, FadeColor.X, FadeColor.Y, FadeColor.Z, 1.0f, FadeTime);
}

void UVFXTrackFade::OnInstanceStop(UVFXTrackInstance* /*Instance*/)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // Without the clear bit the layer is left covered after the stop, so a later track can fade it
    // out again. With it, the layer ends here even if FadeTime is longer than the track.
    if (!_IsEditorPreview() && Windows && (FadeFlags & VORLFADE_Clear))
        Windows->StopFade(VORLFADE_Layer);
}

// Tracks that change how the picture looks: the screen colour treatment
// staged in the VFX hook every frame, the see-through value of characters
// from a curve, and a full-screen colour fade of the window system.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class AActor;

// An alpha as characters are drawn with it: 0.98 and above is opaque.
float VorlShownAlpha(float Value);
// A curve over the track's own time at the track's last frame (end - start).
float VorlCurveAtTrackEnd(const UVFXTrack* Track, const FRawDistributionFloat& Curve);

class UVFXTrackBgColor : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackBgColor, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_BgColor; }
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    FRawDistributionVector BgColorCurve;
    FRawDistributionVector FogColorCurve;
    FRawDistributionVector LuminanceCurve;
    FRawDistributionFloat ScreenValueACurve;
    FRawDistributionFloat ScreenPercentCurve;
    FRawDistributionFloat ScreenValueBCurve;
};

class UVFXTrackInstanceBgColor : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceBgColor, UVFXTrackInstance, CLASS_Transient, QuorGame)
};

// UVFXTrackCharaAlpha::AlphaUnit values.
inline constexpr uint8 VORLALPHA_UnitA = 0;
inline constexpr uint8 VORLALPHA_UnitB = 1;
inline constexpr uint8 VORLALPHA_Group = 2;
// UVFXTrackCharaAlpha::AlphaFlags bits (with AlphaUnit 2).
inline constexpr uint32 VORLALPHA_AllButA = 0x1;
inline constexpr uint32 VORLALPHA_AllButB = 0x2;
inline constexpr uint32 VORLALPHA_ByModel = 0x4;
// How many characters of the mesh name a model name is compared with.
inline constexpr int32 VORLALPHA_ModelNameLength = 6;

class UVFXTrackCharaAlpha : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackCharaAlpha, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_CharaAlpha; }
    void OnInstanceStart(UVFXTrackInstance* /*Instance*/) override {}
    // The value of the track's last frame (the curve at its end, on track time).
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    // Value on the units the track chooses in Instance's play.
    void ApplyAlpha(const UVFXTrackInstance* Instance, float Value) const;

    uint8 AlphaUnit = 0;
    uint32 AlphaFlags = 0;
    FString AlphaModelName;
    FRawDistributionFloat AlphaCurve;
};

class UVFXTrackInstanceCharaAlpha : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceCharaAlpha, UVFXTrackInstance, CLASS_Transient, QuorGame)
};

// UVFXTrackFade::FadeFlags bits.
inline constexpr uint32 VORLFADE_Clear = 0x1; // fade to transparent and end the layer at the stop
// The window system's fade layer the track uses.
inline constexpr int32 VORLFADE_Layer = 1;

class UVFXTrackFade : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackFade, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Fade; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint32 FadeFlags = 0;
    FVector FadeColor;
    float FadeTime = 0.0f;
};

class UVFXTrackInstanceFade : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceFade, UVFXTrackInstance, CLASS_Transient, QuorGame)
};

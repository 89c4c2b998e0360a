// Numbers and words drawn with ordinary sprite particles: the damage font
// shows a decimal value as a row of digit glyphs (with an optional leading
// and trailing glyph, digits appearing one after the other), the popup font
// one glyph of a table of 100. The glyphs are sub-images of the emitter's
// texture; every glyph is the same particle quad with its own sub-image
// and a horizontal pen offset.
#pragma once

#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/ParticleModule.h"

inline constexpr int32 VFXDamageFontMaxValue = 9999999;
inline constexpr int32 VFXPopupGlyphCount = 100;

// The glyph layout of the damage font.
struct FVFXDamageFontLayout
{
    int32 GlyphIndex[10] = {};
    float LeftTrim[10] = {};
    float RightTrim[10] = {};
    float Advance = 1.0f;
    int32 DigitDelayFrames = 0;
    int32 PrefixGlyph = 0;
    float PrefixWidth = 0.0f;
    float PrefixScaleX = 1.0f, PrefixScaleY = 1.0f;
    int32 SuffixGlyph = 0;
    int32 SuffixGlyphPlural = 0;
    float SuffixWidth = 0.0f;
    float SuffixScaleX = 1.0f, SuffixScaleY = 1.0f;

    bool HasPrefix() const { return PrefixGlyph != 0; }
    bool HasSuffix() const { return SuffixGlyph != 0 || SuffixGlyphPlural != 0; }
};

// The layout fields are the type data's saved properties.
class UVFXParticleModuleTypeDataDamageFont : public UParticleModuleTypeDataBase, public FVFXDamageFontLayout
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataDamageFont, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    // The preview value is kept at most 9999999.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;
    const FVFXDamageFontLayout& GetLayout() const { return *this; }

    int32 PreviewValue = 0;
};

class UVFXParticleModuleTypeDataPopupFont : public UParticleModuleTypeDataBase
{
    DECLARE_CLASS(UVFXParticleModuleTypeDataPopupFont, UParticleModuleTypeDataBase, CLASS_None, VFX)
public:
    static void StaticRegisterProperties(UClass*);
    // The preview index is kept at most 99.
    void PostEditChange(FProperty* PropertyThatChanged) override;
    FParticleEmitterInstance* CreateInstance(UParticleEmitter* InEmitterParent,
                                             UParticleSystemComponent* InComponent) override;

    int32 PopupGlyph[VFXPopupGlyphCount] = {};
    int32 PreviewIndex = 0;
};

class FVFXParticleDamageFontEmitterInstance : public FVFXParticleSpriteSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticleDamageFontEmitterInstance",
                                         &FVFXParticleSpriteSubUVEmitterInstance::StaticType)
public:
    FVFXParticleDamageFontEmitterInstance() { VFXFlags |= VFXIF_NumericFont; }
    void SetStackSlot(int32 Slot) override { StackSlot = Slot; }
    int32 GetStackSlot() const override { return StackSlot; }

    FVFXDamageFontLayout Layout;
    int32 PreviewValue = 0;
    int32 StackSlot = -1;
};

class FVFXParticlePopupFontEmitterInstance : public FVFXParticleSpriteSubUVEmitterInstance
{
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FVFXParticlePopupFontEmitterInstance",
                                         &FVFXParticleSpriteSubUVEmitterInstance::StaticType)
public:
    FVFXParticlePopupFontEmitterInstance() { VFXFlags |= VFXIF_NumericFont; }
    void SetStackSlot(int32 Slot) override { StackSlot = Slot; }
    int32 GetStackSlot() const override { return StackSlot; }

    int32 PopupGlyph[VFXPopupGlyphCount] = {};
    int32 PreviewIndex = 0;
    int32 StackSlot = -1;
};

// One sub-UV draw of every live particle with a fixed glyph and pen.
struct FVFXGlyphDraw
{
    int32 Slot;
    int32 SubImage;
    float Pen;
};

struct FDynamicVFXDamageFontEmitterData : FDynamicVFXSubUVEmitterData
{
    FDynamicVFXDamageFontEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                     const FMaterialRenderProxy* Material);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    void FillParticleCorners(const FBaseParticle& Particle, FVFXSpriteCorners& Out) const override;
    void GetSubImage(const FBaseParticle& Particle, float& OutH, float& OutV, float& OutH2, float& OutV2,
                     float& OutBlend) const override;
    // The glyphs drawn at the data's emitter time, in drawing order.
    TArray<FVFXGlyphDraw> GetGlyphDraws() const;
    // The pen where the first glyph starts.
    float GetStartPen() const;

    FVFXDamageFontLayout Layout;
    int32 Value = 0;
    float Pen = 0.0f;
    int32 DigitCount = 1;
    int32 CurrentSlot = 0;
    int32 CurrentSubImage = 0;
    float EmitterTime = 0.0f;
};

struct FDynamicVFXPopupFontEmitterData : FDynamicVFXSubUVEmitterData
{
    FDynamicVFXPopupFontEmitterData(FParticleEmitterInstance* Instance, int32 ActiveCount, int32 Stride,
                                    const FMaterialRenderProxy* Material);
    void Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI, const FSceneView* View,
                uint32 DPGIndex) override;
    void GetSubImage(const FBaseParticle& Particle, float& OutH, float& OutV, float& OutH2, float& OutV2,
                     float& OutBlend) const override;

    int32 PopupGlyph[VFXPopupGlyphCount] = {};
    int32 Index = 0;
};

// Decimal digits of Value (1 for 0 or less).
int32 CountDecimalDigits(int32 Value);

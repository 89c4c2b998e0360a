/*
 * Turns particles into rows of glyph sprites: a decimal number with an optional prefix and suffix,
 * or a single glyph picked from a table by index. The type data classes hold the editable settings
 * and hand them to a new emitter instance; the render data later takes them from that instance
 * together with the value to show. For a number, GetGlyphDraws lays out the row and Render runs
 * the sub-UV render once per glyph. The current slot, glyph and pen travel in members that the
 * corner and sub-image overrides read, so they have to be set before each pass.
 */
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"

#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"

#include <algorithm>
#include <new>

IMPLEMENT_CLASS(UVFXParticleModuleTypeDataDamageFont)
IMPLEMENT_CLASS(UVFXParticleModuleTypeDataPopupFont)

// ---- Type data ----

void UVFXParticleModuleTypeDataDamageFont::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, GlyphIndex, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, LeftTrim, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, RightTrim, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, Advance, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, DigitDelayFrames, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, PrefixGlyph, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, PrefixWidth, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, PrefixScaleX, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, PrefixScaleY, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, SuffixGlyph, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, SuffixGlyphPlural, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, SuffixWidth, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, SuffixScaleX, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, SuffixScaleY, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataDamageFont, PreviewValue, CPF_Edit);
}

void UVFXParticleModuleTypeDataDamageFont::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    // Only the upper bound is held here: a negative preview stays as entered, and the render data
    // shows it as 0.
    if (PreviewValue > VFXDamageFontMaxValue)
        PreviewValue = VFXDamageFontMaxValue;
}

namespace
{
// Decides where the displayed number comes from: a VFX component supplies DisplayValue, while any
// other component, or null, falls back on the preview setting. Instance creation and render data
// must use the same test, since the instance is given the preview only when it fails.
bool IsVFXComponent(const UParticleSystemComponent* Component)
{
    return Component && Component->IsA(UVFXParticleSystemComponent::StaticClass());
}
} // namespace

FParticleEmitterInstance*
UVFXParticleModuleTypeDataDamageFont::CreateInstance(UParticleEmitter*, UParticleSystemComponent* InComponent)
{
    auto* Instance = new (std::nothrow) FVFXParticleDamageFontEmitterInstance();
    if (!Instance)
        return nullptr;
    Instance->Layout = GetLayout();
    if (!IsVFXComponent(InComponent))
        Instance->PreviewValue = PreviewValue;
    return Instance;
}

void UVFXParticleModuleTypeDataPopupFont::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXParticleModuleTypeDataPopupFont, PopupGlyph, CPF_Edit);
    VDK_PROPERTY(UVFXParticleModuleTypeDataPopupFont, PreviewIndex, CPF_Edit);
}

void UVFXParticleModuleTypeDataPopupFont::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    // A negative index is left alone; Render then draws nothing for it.
    if (PreviewIndex >= VFXPopupGlyphCount)
        PreviewIndex = VFXPopupGlyphCount - 1;
}

FParticleEmitterInstance*
UVFXParticleModuleTypeDataPopupFont::CreateInstance(UParticleEmitter*, UParticleSystemComponent* InComponent)
{
    auto* Instance = new (std::nothrow) FVFXParticlePopupFontEmitterInstance();
    if (!Instance)
        return nullptr;
    // The instance keeps its own table, so edits to the type data after this point do not reach
    // it.
    std::copy(std::begin(PopupGlyph), std::end(PopupGlyph), Instance->PopupGlyph);
    if (!IsVFXComponent(InComponent))
        Instance->PreviewIndex = PreviewIndex;
    return Instance;
}

// ---- Render data ----

int32 CountDecimalDigits(int32 Value)
{
    // Starting at 1 makes 0 count as one digit. 250 goes 250, 25, 2 and gives 3.
    int32 Digits = 1;
    for (int32 V = Value; V >= 10; V /= 10)
        ++Digits;
    return Digits;
}

namespace
{
void SheetCell(int32 SubImage, int32 Across, float& OutH, float& OutV)
{
    // A column count of 0 becomes 1, which keeps the divisions below defined. With 4 across,
    // sub-image 13 is column 1, row 3.
    Across = Max(Across, 1);
    OutH = float(SubImage % Across);
    OutV = float(SubImage / Across);
}

int32 Power10(int32 N)
{
    // The largest int32 has ten digits, so N reaches 9 at most, and that power still fits.
    int32 H = 1;
    for (int32 I = 0; I < N; ++I)
        H *= 10;
    return H;
}
} // namespace

FDynamicVFXDamageFontEmitterData::FDynamicVFXDamageFontEmitterData(FParticleEmitterInstance* Instance,
                                                                   int32 ActiveCount, int32 Stride,
                                                                   const FMaterialRenderProxy* Material)
    : FDynamicVFXSubUVEmitterData(Instance, ActiveCount, Stride, Material)
{
    // Null or another instance type leaves the font members at their defaults; the check is also
    // what makes the cast below valid.
    if (!Instance || !Instance->IsA(&FVFXParticleDamageFontEmitterInstance::StaticType))
        return;
    const auto& Font = static_cast<const FVFXParticleDamageFontEmitterInstance&>(*Instance);
    Layout = Font.Layout;
    Value = IsVFXComponent(Instance->Component) ? Instance->Component->DisplayValue : Font.PreviewValue;
    // A negative value has no digits to index: it shows 0.
    Value = Max(Value, 0);
    // Has to follow the clamp: the digit loops derive their first divisor from DigitCount, so it
    // must match the final Value.
    DigitCount = CountDecimalDigits(Value);
    EmitterTime = Instance->EmitterTime;
}

// Finds the pen that centres the whole row on the place a lone glyph would take. Each digit beyond
// the first moves the start left by half an advance, a prefix or suffix by half its width, and
// trims move it back by half of what they remove. With Advance 1 and no trims, 123 starts at -1
// and its digits stand at -1, 0 and 1.
float FDynamicVFXDamageFontEmitterData::GetStartPen() const
{
    float X = (0.5f - 0.5f * float(DigitCount)) * Layout.Advance;
    if (Layout.HasPrefix())
        X -= 0.5f * Layout.PrefixWidth;
    if (Layout.HasSuffix())
        X -= 0.5f * Layout.SuffixWidth;
    int32 R = Value, H = Power10(DigitCount - 1);
    for (int32 I = 0; I < DigitCount; ++I)
    {
        // Splits off the leading digit, 0 to 9, which indexes the trim tables: 305 gives 3, then
        // 0, then 5.
        const int32 D = R / H;
        X += 0.5f * Layout.LeftTrim[D];
        X += 0.5f * Layout.RightTrim[D];
        R -= D * H;
        H /= 10;
    }
    return X;
}

TArray<FVFXGlyphDraw> FDynamicVFXDamageFontEmitterData::GetGlyphDraws() const
{
    TArray<FVFXGlyphDraw> Draws;
    const int32 Extra = (Layout.HasPrefix() ? 1 : 0) + (Layout.HasSuffix() ? 1 : 0);
    const int32 Slots = DigitCount + Extra;
    float X = GetStartPen();
    int32 R = Value, H = Power10(DigitCount - 1);
    for (int32 I = 0; I < Slots; ++I)
    {
        // Slots appear one after another, and a prefix occupies slot 0, so with one the first
        // digit already waits a full delay. The pen moves on for hidden digits too, which keeps
        // the row from shifting as they appear.
        const bool bShown = EmitterTime >= FVFXUtility::FramesToSeconds(float(I * Layout.DigitDelayFrames));
        if (I == 0 && Layout.HasPrefix())
        {
            Draws.push_back({I, Layout.PrefixGlyph, X});
            X += Layout.PrefixWidth;
        }
        else if (I == Slots - 1 && Layout.HasSuffix())
        {
            // 0 and 1 take SuffixGlyph, 2 and above the plural one.
            if (bShown)
                Draws.push_back({I, Value < 2 ? Layout.SuffixGlyph : Layout.SuffixGlyphPlural, X});
        }
        else
        {
            const int32 D = R / H;
            // The left trim is taken before drawing and the right trim after, closing up narrow
            // glyphs. For 12 with Advance 1 and both trims of digit 1 at 0.2, the start is -0.3,
            // the 1 stands at -0.5 and the 2 at 0.3.
            X -= Layout.LeftTrim[D];
            if (bShown)
                Draws.push_back({I, Layout.GlyphIndex[D], X});
            R -= D * H;
            H /= 10;
            const bool bLastDigit = I == Slots - 1 - (Layout.HasSuffix() ? 1 : 0);
            // The step from the last digit to the suffix is SuffixWidth, matching the half width
            // GetStartPen took off.
            X += (Layout.HasSuffix() && bLastDigit) ? Layout.SuffixWidth : Layout.Advance;
            X -= Layout.RightTrim[D];
        }
    }
    return Draws;
}

void FDynamicVFXDamageFontEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                              const FSceneView* InView, uint32 DPGIndex)
{
    for (const FVFXGlyphDraw& Draw : GetGlyphDraws())
    {
        CurrentSlot = Draw.Slot;
        // The glyph is the sprite set's entry of that number (a sheet cell
        // without a sprite set).
        CurrentSubImage = Draw.SubImage;
        SpriteIndex = Draw.SubImage;
        Pen = Draw.Pen;
        FDynamicVFXSubUVEmitterData::Render(Proxy, PDI, InView, DPGIndex);
    }
    CurrentSlot = 0;
}

void FDynamicVFXDamageFontEmitterData::FillParticleCorners(const FBaseParticle& Particle,
                                                           FVFXSpriteCorners& Out) const
{
    const int32 S = CurrentSlot;
    FBaseParticle Delayed = Particle;
    // Later slots run behind the first by their reveal delay, so each glyph plays its texture
    // animation from its own appearance. OneOverMaxLifetime turns the seconds into a fraction of
    // the particle's life; slot 2 with a delay of 3 frames lags 6 frames.
    if (S != 0)
        Delayed.RelativeTime -= float(S) * FVFXUtility::FramesToSeconds(float(Layout.DigitDelayFrames)) *
                                Particle.OneOverMaxLifetime;
    SetupSpriteUVs(Delayed, Out);
    for (int32 I = 0; I < 4; ++I)
        Out.OffsetX[I] += Pen;
    // Must agree with the slot numbering in GetGlyphDraws, where the suffix takes the last slot.
    const int32 Last = DigitCount + (Layout.HasPrefix() ? 1 : 0) + (Layout.HasSuffix() ? 1 : 0) - 1;
    if (S == 0 && Layout.HasPrefix())
    {
        // Only the left corners move, so the prefix widens away from the digits and its right edge
        // stays put.
        Out.OffsetX[0] -= Layout.PrefixScaleX - 1.0f;
        Out.OffsetX[1] -= Layout.PrefixScaleX - 1.0f;
        // Scales the height while holding offset 1 in place: at 1.5, corner 0 goes to -0.5 and
        // corner 1 stays at 1.
        for (int32 I = 0; I < 4; ++I)
            Out.OffsetY[I] = Out.OffsetY[I] * Layout.PrefixScaleY - (Layout.PrefixScaleY - 1.0f);
    }
    else if (S == Last && Layout.HasSuffix())
    {
        // Mirrors the prefix: the right corners move, so the suffix grows outwards.
        Out.OffsetX[2] += Layout.SuffixScaleX - 1.0f;
        Out.OffsetX[3] += Layout.SuffixScaleX - 1.0f;
        for (int32 I = 0; I < 4; ++I)
            Out.OffsetY[I] = Out.OffsetY[I] * Layout.SuffixScaleY - (Layout.SuffixScaleY - 1.0f);
    }
}

void FDynamicVFXDamageFontEmitterData::GetSubImage(const FBaseParticle&, float& OutH, float& OutV,
                                                   float& OutH2, float& OutV2, float& OutBlend) const
{
    SheetCell(CurrentSubImage, Source.SubImages_Horizontal, OutH, OutV);
    // Both frames name the same cell with no blend, so the glyph stays fixed whatever the
    // particle's age.
    OutH2 = OutH, OutV2 = OutV, OutBlend = 0.0f;
}

FDynamicVFXPopupFontEmitterData::FDynamicVFXPopupFontEmitterData(FParticleEmitterInstance* Instance,
                                                                 int32 ActiveCount, int32 Stride,
                                                                 const FMaterialRenderProxy* Material)
    : FDynamicVFXSubUVEmitterData(Instance, ActiveCount, Stride, Material)
{
    if (!Instance || !Instance->IsA(&FVFXParticlePopupFontEmitterInstance::StaticType))
        return;
    const auto& Font = static_cast<const FVFXParticlePopupFontEmitterInstance&>(*Instance);
    std::copy(std::begin(Font.PopupGlyph), std::end(Font.PopupGlyph), PopupGlyph);
    // Taken unclamped, as Render checks the range before the table is read.
    Index = IsVFXComponent(Instance->Component) ? Instance->Component->DisplayValue : Font.PreviewIndex;
}

void FDynamicVFXPopupFontEmitterData::Render(FParticleSystemSceneProxy* Proxy, FPrimitiveDrawInterface* PDI,
                                             const FSceneView* InView, uint32 DPGIndex)
{
    // An index outside the table names no glyph: nothing is drawn.
    if (Index < 0 || Index >= VFXPopupGlyphCount)
        return;
    SpriteIndex = PopupGlyph[Index];
    FDynamicVFXSubUVEmitterData::Render(Proxy, PDI, InView, DPGIndex);
}

void FDynamicVFXPopupFontEmitterData::GetSubImage(const FBaseParticle&, float& OutH, float& OutV,
                                                  float& OutH2, float& OutV2, float& OutBlend) const
{
    // Relies on Index being inside the table, which Render has checked before it starts the base
    // render.
    SheetCell(PopupGlyph[Index], Source.SubImages_Horizontal, OutH, OutV);
    OutH2 = OutH, OutV2 = OutV, OutBlend = 0.0f;
}

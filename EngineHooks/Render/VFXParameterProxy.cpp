/*
 * Answers material parameter queries for one draw by laying its own values over those of a parent
 * proxy. A reset sets the parent, restores neutral values and empties the tables; setters and add
 * calls then switch on groups of answers, and a query none of them covers goes to the parent. A
 * single shared instance is refilled for each status mesh element that needs one, and the
 * element's colour values are written to its material on the same occasion.
 */
#include "EngineHooks/Render/VFXParameterProxy.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>
#include <cstring>

namespace
{
// The parameter names the proxy answers, made once.
struct FProxyNames
{
    FName TextureOffset{TEXT("TextureOffsetParameter")};
    FName TextureScale{TEXT("TextureScaleParameter")};
    FName MeshEmitterVertexColor{TEXT("MeshEmitterVertexColor")};
    FName MapColor{TEXT("VFXMapColor")};
    FName StatusColor{TEXT("VFXStatusColorParam")};
    FName StatusFresnel{TEXT("VFXStatusFresnelParam")};
    FName BGColorAdd{TEXT("VFXBGColorAddParam")};
    FName BGColorMul{TEXT("VFXBGColorMulParam")};
    FName TrailBlur{TEXT("VFXTrailBlurParam")};
    FName StatusFlag{TEXT("VFXStatusFlag")};
    FName StatusFresnelExponent{TEXT("VFXStatusFresnelExponent")};
    FName StatusClampMin{TEXT("VFXStatusClampMin")};
    FName StatusPercent{TEXT("VFXStatusPercent")};
    FName DepthBiasScale{TEXT("VFXDepthBiasScale")};
    FName Scaler{TEXT("VFXScalerParam")};
    FName BGColorFlag{TEXT("VFXBGColorFlag")};
    FName BGColorAlpha{TEXT("VFXBGColorAlphaParam")};
};
const FProxyNames& Names()
{
    static const FProxyNames N;
    return N;
}

// An entry cleared by the reset has every byte 0xFF in its name.
bool IsEmptyName(float Name)
{
    uint32 Bits;
    std::memcpy(&Bits, &Name, sizeof Bits);
    return Bits == 0xFFFFFFFFu;
}
// The empty test must come first, since converting a NaN to int32 is undefined. Names are stored
// as their index in a float, which holds whole numbers exactly up to 16777216, and only a name
// with number 0 can match.
bool IsName(float Stored, FName Name)
{
    return !IsEmptyName(Stored) && Name.GetNumber() == 0 && int32(Stored) == Name.GetIndex();
}
template <class TEntry, size_t N> TEntry* FindFree(TEntry (&Table)[N])
{
    for (TEntry& E : Table)
        if (IsEmptyName(E.Name))
            return &E;
    return nullptr;
}
// Returns false when the table is full and overwrites nothing. There is no check for duplicates: a
// second entry of the same name takes another slot.
template <class TEntry, size_t N> bool AddEntry(TEntry (&Table)[N], const TEntry& Entry)
{
    TEntry* Free = FindFree(Table);
    if (Free)
        *Free = Entry;
    return Free != nullptr;
}
template <class TEntry, size_t N> const TEntry* FindNamed(const TEntry (&Table)[N], FName Name)
{
    // Slots fill from the front, so of two entries with the same name the one added first answers.
    for (const TEntry& E : Table)
        if (IsName(E.Name, Name))
            return &E;
    return nullptr;
}
} // namespace

// Must run before SetStatus and the add calls, because it discards whatever they stored.
void VFXParameterProxy::Reset(const FMaterialRenderProxy* NewParent)
{
    Parent = NewParent;
    MeshEmitterColour = FLinearColor(1, 1, 1, 1);
    TextureOffset = FLinearColor(0, 0, 0, 0);
    TextureScale = FLinearColor(1, 1, 1, 1);
    StatusColour = FLinearColor(0, 0, 0, 0);
    StatusFresnelColour = FLinearColor(1, 1, 1, 1);
    FresnelExponent = 0.0f;
    ClampMin = 0.0f;
    StatusPercent = 1.0f;
    DepthBiasScale = 0.0f;
    Scaler = 1.0f;
    // Marks each slot as free. The values in it, texture pointers included, are then meaningless
    // and must not be read until the slot is filled.
    std::memset(static_cast<void*>(NamedScalars), 0xFF, sizeof NamedScalars);
    std::memset(static_cast<void*>(NamedTextures), 0xFF, sizeof NamedTextures);
    std::memset(static_cast<void*>(NamedVectors), 0xFF, sizeof NamedVectors);
    std::memset(static_cast<void*>(SubUVEntries), 0xFF, sizeof SubUVEntries);
    bColourSet = bSubUVTableSet = bStatusSet = bMapColourEnabled = false;
    TrailBlur = FLinearColor(0, 0, 0, 0);
}

const FMaterial* VFXParameterProxy::GetMaterial() const
{
    return Parent ? Parent->GetMaterial() : nullptr;
}

bool VFXParameterProxy::GetVectorValue(FName ParameterName, FLinearColor* OutValue,
                                       const FMaterialRenderContext& Context) const
{
    const FProxyNames& N = Names();
    // The sub-UV table comes before the fixed offset and scale below; a key without an entry falls
    // through to them, then to the parent.
    if (bSubUVTableSet && (ParameterName == N.TextureOffset || ParameterName == N.TextureScale))
    {
        // OutValue is an input here too: the caller passes the sub-UV key in its alpha. The cast
        // drops the fraction, so 3.7 selects key 3, and the tests before it keep NaN and values
        // beyond int32 from an undefined conversion.
        const float Alpha = OutValue->A;
        const int32 Key = std::isfinite(Alpha) && Abs(Alpha) < 2.0e9f ? int32(Alpha) : -1;
        for (const FSubUVEntry& E : SubUVEntries)
            if (E.Key == Key)
            {
                *OutValue = ParameterName == N.TextureOffset ? FLinearColor(E.OffsetU, E.OffsetV, 0, 0)
                                                             : FLinearColor(E.ScaleU, E.ScaleV, 1, 1);
                return true;
            }
    }
    if (bColourSet)
    {
        if (ParameterName == N.MeshEmitterVertexColor)
            return *OutValue = MeshEmitterColour, true;
        if (ParameterName == N.TextureOffset)
            return *OutValue = TextureOffset, true;
        if (ParameterName == N.TextureScale)
            return *OutValue = TextureScale, true;
    }
    // Answered in either case, so the parent is never asked for the map colour; white stands in
    // while it is disabled.
    if (ParameterName == N.MapColor)
    {
        *OutValue = bMapColourEnabled ? GetVFXHookOrDefaults().MapColour : FLinearColor(1, 1, 1, 1);
        return true;
    }
    if (bStatusSet)
    {
        if (ParameterName == N.StatusColor)
            return *OutValue = StatusColour, true;
        if (ParameterName == N.StatusFresnel)
            return *OutValue = StatusFresnelColour, true;
    }
    // Comes before the named vectors, so while a screen mode is on the hook's colours win over
    // entries added under these two names.
    if (GetVFXHookOrDefaults().GetScreenMode() != 0)
    {
        if (ParameterName == N.BGColorAdd)
            return *OutValue = GetVFXHookOrDefaults().GetScreenColor1(), true;
        if (ParameterName == N.BGColorMul)
            return *OutValue = GetVFXHookOrDefaults().GetScreenColor2(), true;
    }
    if (const FNamedVector* E = FindNamed(NamedVectors, ParameterName))
    {
        *OutValue = FLinearColor(E->Value[0], E->Value[1], E->Value[2], E->Value[3]);
        return true;
    }
    // Comes after the named vectors, so an entry of this name replaces the proxy's own blur value;
    // otherwise the parent is not asked.
    if (ParameterName == N.TrailBlur)
        return *OutValue = TrailBlur, true;
    return Parent && Parent->GetVectorValue(ParameterName, OutValue, Context);
}

bool VFXParameterProxy::GetScalarValue(FName ParameterName, float* OutValue,
                                       const FMaterialRenderContext& Context) const
{
    const FProxyNames& N = Names();
    // Without a status these four names can still be answered by a named scalar or the parent.
    if (bStatusSet)
    {
        if (ParameterName == N.StatusFlag)
            return *OutValue = 1.0f, true;
        if (ParameterName == N.StatusFresnelExponent)
            return *OutValue = FresnelExponent, true;
        if (ParameterName == N.StatusClampMin)
            return *OutValue = ClampMin, true;
        if (ParameterName == N.StatusPercent)
            return *OutValue = StatusPercent, true;
    }
    if (ParameterName == N.DepthBiasScale)
        return *OutValue = DepthBiasScale, true;
    if (ParameterName == N.Scaler)
        return *OutValue = Scaler, true;
    // Comes before the screen-mode answers, the reverse of the vector lookup: a named scalar
    // called "VFXBGColorAlphaParam" wins over the hook's value.
    if (const FNamedScalar* E = FindNamed(NamedScalars, ParameterName))
        return *OutValue = E->Value, true;
    if (GetVFXHookOrDefaults().GetScreenMode() != 0)
    {
        if (ParameterName == N.BGColorFlag)
            return *OutValue = 1.0f, true;
        if (ParameterName == N.BGColorAlpha)
            return *OutValue = GetVFXHookOrDefaults().GetScreenValueB(), true;
    }
    return Parent && Parent->GetScalarValue(ParameterName, OutValue, Context);
}

bool VFXParameterProxy::GetTextureValue(FName ParameterName, const FTexture** OutValue,
                                        const FMaterialRenderContext& Context) const
{
    if (const FNamedTexture* E = FindNamed(NamedTextures, ParameterName))
        return *OutValue = E->Texture, true;
    return Parent && Parent->GetTextureValue(ParameterName, OutValue, Context);
}

// Copies the numbers, so the block need not outlive the call. The flag set at the end is what
// makes the lookups use them.
void VFXParameterProxy::SetStatus(const FVFXStatusBlock& Block)
{
    const float* S = Block.StatusColour;
    const float* F = Block.FresnelColour;
    StatusColour = FLinearColor(S[0], S[1], S[2], S[3]);
    StatusFresnelColour = FLinearColor(F[0], F[1], F[2], F[3]);
    FresnelExponent = Block.FresnelExponent;
    ClampMin = Block.ClampMin;
    StatusPercent = Block.Percent;
    bStatusSet = true;
}

bool VFXParameterProxy::AddNamedScalar(FName Name, float Value)
{
    return AddEntry(NamedScalars, {Value, float(Name.GetIndex())});
}

bool VFXParameterProxy::AddNamedTexture(FName Name, const FTexture* Texture)
{
    return AddEntry(NamedTextures, {Texture, float(Name.GetIndex())});
}

bool VFXParameterProxy::AddNamedVector(FName Name, const FLinearColor& Value)
{
    return AddEntry(NamedVectors, {{Value.R, Value.G, Value.B, Value.A}, float(Name.GetIndex())});
}

bool VFXParameterProxy::AddSubUVEntry(int32 Key, float OffsetU, float OffsetV, float ScaleU, float ScaleV)
{
    // A slot is judged free by its key, not by a name as in the other tables. The first entry
    // stored also switches the table on for GetVectorValue, and a full table returns false.
    for (FSubUVEntry& E : SubUVEntries)
    {
        uint32 Bits;
        std::memcpy(&Bits, &E.Key, sizeof Bits);
        if (Bits == 0xFFFFFFFFu)
        {
            E = {OffsetU, OffsetV, ScaleU, ScaleV, Key};
            bSubUVTableSet = true;
            return true;
        }
    }
    return false;
}

// One instance serves all callers, so a pointer to it gives an element's answers only until the
// next element resets it.
VFXParameterProxy& GetSharedVFXParameterProxy()
{
    static VFXParameterProxy Shared;
    return Shared;
}

// Picks the proxy to draw with and writes the block's colour values to its material. ElementProxy
// must not be the shared proxy itself: it becomes the parent, and lookups would then recurse
// without end.
const FMaterialRenderProxy* PrepareStatusMeshElement(const FVFXStatusBlock& Block,
                                                     const FMaterialRenderProxy* ElementProxy)
{
    CVFXAbstractClass& H = GetVFXHookOrDefaults();
    const int32 ScreenMode = H.GetScreenMode();
    const FMaterialRenderProxy* Proxy = ElementProxy;
    VFXParameterProxy& Shared = GetSharedVFXParameterProxy();
    if (Block.StatusSwitch != 0)
    {
        // With a status switched on but the toggle nonzero, the element keeps its own proxy even
        // while a screen mode is on, because the screen branch belongs to the outer test.
        if (H.GetVFXStatusToggle() == 0)
        {
            Shared.Reset(ElementProxy);
            Shared.SetStatus(Block);
            Proxy = &Shared;
        }
    }
    else if (ScreenMode != 0)
    {
        // No status is set here; the shared proxy is used for its background-colour answers.
        Shared.Reset(ElementProxy);
        Proxy = &Shared;
    }
    // A null ElementProxy leads to no material on either path, so nothing is written, though the
    // shared proxy may still be returned.
    if (const FMaterial* Material = Proxy ? Proxy->GetMaterial() : nullptr)
    {
        // The render-side material is the renderer's to write per draw.
        auto* Writable = const_cast<FMaterial*>(Material);
        const float* L = Block.LuminanceFactors;
        Writable->DesaturationPercent = Block.DesaturationPercent;
        Writable->LuminanceFactors = FLinearColor(L[0], L[1], L[2], L[3]);
        // The screen mode is stored only for a percent of exactly 0; with 0.5, say, the material
        // keeps the mode it had before.
        if (Block.DesaturationPercent == 0.0f)
            Writable->VFXScreenMode = ScreenMode;
    }
    return Proxy;
}

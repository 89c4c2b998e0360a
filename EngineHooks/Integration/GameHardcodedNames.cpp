/*
 * Builds one compile-time table of 51 names, each entry pairing a fixed index with its text. It
 * joins a hand-written list of 19 entries to a generated run of 32 numbered ones. The same table
 * serves callers that only read it and the registration in FName, so the two cannot drift apart.
 */
#include "EngineHooks/Integration/GameHardcodedNames.h"

#include <array>

namespace
{
// "VFXUV00" .. "VFXUV31".
template <size_t... N>
constexpr std::array<FHardcodedName, sizeof...(N)> MakeSubUVNames(std::index_sequence<N...>)
{
    constexpr const TCHAR* Texts[] = {
        u"VFXUV00", u"VFXUV01", u"VFXUV02", u"VFXUV03", u"VFXUV04", u"VFXUV05", u"VFXUV06", u"VFXUV07",
        u"VFXUV08", u"VFXUV09", u"VFXUV10", u"VFXUV11", u"VFXUV12", u"VFXUV13", u"VFXUV14", u"VFXUV15",
        u"VFXUV16", u"VFXUV17", u"VFXUV18", u"VFXUV19", u"VFXUV20", u"VFXUV21", u"VFXUV22", u"VFXUV23",
        u"VFXUV24", u"VFXUV25", u"VFXUV26", u"VFXUV27", u"VFXUV28", u"VFXUV29", u"VFXUV30", u"VFXUV31",
    };
    // The pack expands to one entry per N, so index and text advance together: N = 5 gives index
    // 918 + 5 = 923 with "VFXUV05".
    return {FHardcodedName{int32(NAME_VFXUV00 + N), Texts[N]}...};
}

template <size_t A, size_t B>
constexpr std::array<FHardcodedName, A + B> Join(const std::array<FHardcodedName, A>& First,
                                                 const std::array<FHardcodedName, B>& Second)
{
    std::array<FHardcodedName, A + B> Out{};
    for (size_t I = 0; I < A; ++I)
        Out[I] = First[I];
    // Second starts right after First: with A = 19 its element 0 lands in Out[19] and its last,
    // number 31, in Out[50].
    for (size_t I = 0; I < B; ++I)
        Out[A + I] = Second[I];
    return Out;
}

// The raw distribution structures come right after the engine's 914, the
// parameters and the sub-UV names last.
constexpr std::array<FHardcodedName, 19> NamedEntries = {{
    {NAME_VFXRawDistributionFloat, u"VFXRawDistributionFloat"},
    {NAME_VFXRawDistributionVector, u"VFXRawDistributionVector"},
    {NAME_VFXMapColor, u"VFXMapColor"},
    {NAME_VFXStatusFlag, u"VFXStatusFlag"},
    {NAME_VFXStatusColorParam, u"VFXStatusColorParam"},
    {NAME_VFXStatusFresnelParam, u"VFXStatusFresnelParam"},
    {NAME_VFXStatusFresnelExponent, u"VFXStatusFresnelExponent"},
    {NAME_VFXStatusClampMin, u"VFXStatusClampMin"},
    {NAME_VFXStatusPercent, u"VFXStatusPercent"},
    {NAME_VFXDepthBiasScale, u"VFXDepthBiasScale"},
    {NAME_VFXDepthBiasNormalize, u"VFXDepthBiasNormalize"},
    {NAME_VFXIDCheck, u"VFXIDCheck"},
    {NAME_VFXScalerParam, u"VFXScalerParam"},
    {NAME_VFXBGColorFlag, u"VFXBGColorFlag"},
    {NAME_VFXBGColorAddParam, u"VFXBGColorAddParam"},
    {NAME_VFXBGColorMulParam, u"VFXBGColorMulParam"},
    {NAME_VFXBGColorAlphaParam, u"VFXBGColorAlphaParam"},
    {NAME_VFXTrailBlurParam, u"VFXTrailBlurParam"},
    {NAME_PolyShadowOpacity, u"PolyShadowOpacity"},
}};

constexpr auto GameNames = Join(NamedEntries, MakeSubUVNames(std::make_index_sequence<32>{}));
// 19 + 32. A name added to either part stops the build here until the count is changed too.
static_assert(GameNames.size() == 51);
} // namespace

std::span<const FHardcodedName> GetGameHardcodedNames()
{
    // The span views the table itself, which has static storage, so it stays valid for the whole
    // run.
    return GameNames;
}

bool RegisterGameHardcodedNames(FString& OutError)
{
    return FName::AddHardcodedNames(GameNames, OutError);
}

// The game's names at fixed name-table indices: material parameters of the
// effects, the polygon-shadow opacity, the two raw distribution structures
// and the sub-UV names. Native code tests them by index and number 0.
#pragma once

#include "Platform/Core/FName.h"

#include <span>

enum EGameHardcodedName : int32
{
    NAME_VFXMapColor = 380,
    NAME_VFXStatusFlag = 381,
    NAME_VFXStatusColorParam = 382,
    NAME_VFXStatusFresnelParam = 383,
    NAME_VFXStatusFresnelExponent = 384,
    NAME_VFXStatusClampMin = 385,
    NAME_VFXStatusPercent = 386,
    NAME_VFXDepthBiasScale = 387,
    NAME_VFXDepthBiasNormalize = 388,
    NAME_VFXIDCheck = 389,
    NAME_VFXScalerParam = 390,
    NAME_VFXBGColorFlag = 391,
    NAME_VFXBGColorAddParam = 392,
    NAME_VFXBGColorMulParam = 393,
    NAME_VFXBGColorAlphaParam = 394,
    NAME_VFXTrailBlurParam = 395,
    NAME_PolyShadowOpacity = 396,
    NAME_VFXRawDistributionFloat = 915,
    NAME_VFXRawDistributionVector = 916,
    NAME_VFXUV00 = 918, // VFXUV00 .. VFXUV31: NAME_VFXUV00 + n
    NAME_VFXUV31 = 949,
};

// The 51 names in the order they are entered.
std::span<const FHardcodedName> GetGameHardcodedNames();

// Enters them in the name table; false with the reason when an index or a
// text is already another name's (nothing is entered then).
bool RegisterGameHardcodedNames(FString& OutError);

// True when N is the hard-coded name Index with number 0.
inline bool IsHardcodedName(FName N, int32 Index)
{
    return N.GetIndex() == Index && N.GetNumber() == 0;
}

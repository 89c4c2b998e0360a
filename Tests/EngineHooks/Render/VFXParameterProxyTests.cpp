/*
 * Checks in which order the parameter proxy answers a material's names: its own fields and tables
 * and the hook's background colours first, then the parent proxy. The table-driven lookups put
 * hook and proxy back to a known state for each row, run the row's Set function and ask for one
 * name. The last test covers PrepareStatusMeshElement, which returns either the shared proxy or
 * the caller's own and stamps values into the material. Hook, parent and proxy live in the
 * fixture, and the hook is registered globally until TearDown.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/VFXParameterProxy.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A hook object with a screen colour effect switched on or off.
class FScreenHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    // The eight channel values of the two colours all differ, alpha included, so a swapped colour
    // or channel is noticed.
    FLinearColor GetScreenColor1() override { return FLinearColor(0.1f, 0.2f, 0.3f, 0.4f); }
    FLinearColor GetScreenColor2() override { return FLinearColor(0.5f, 0.6f, 0.7f, 0.8f); }
    float GetScreenValueB() override { return 0.25f; }
    // Also puts back MapColour and VFXStatusToggle, which the rows write. One hook serves all rows
    // of a test, so the 0.2 grey of one row would otherwise reach the next.
    void Clear()
    {
        Mode = 0;
        MapColour = FLinearColor(1, 1, 1, 1);
        VFXStatusToggle = 0;
    }
    int32 Mode = 0;
};

// A parent that knows one name of each kind and the default material.
class FParentProxy : public FMaterialRenderProxy
{
public:
    const FMaterial* GetMaterial() const override { return GetDefaultMaterial(); }
    bool GetVectorValue(FName Name, FLinearColor* Out, const FMaterialRenderContext&) const override
    {
        // The comma expression stores the value and yields true. On another name && stops before
        // the store, so *Out keeps what the caller put there.
        return Name == FName(TEXT("ParentVector")) && (*Out = FLinearColor(9, 9, 9, 9), true);
    }
    bool GetScalarValue(FName Name, float* Out, const FMaterialRenderContext&) const override
    {
        return Name == FName(TEXT("ParentScalar")) && (*Out = 9.0f, true);
    }
    bool GetTextureValue(FName Name, const FTexture** Out, const FMaterialRenderContext&) const override
    {
        return Name == FName(TEXT("ParentTexture")) && (*Out = GetDefaultTexture(), true);
    }
};

class VFXParameterProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetVFXHook(&Hook);
        Proxy.Reset(&Parent);
    }
    void TearDown() override { SetVFXHook(nullptr); }
    // The vector the proxy answers (Incoming's alpha picks a sub-UV entry);
    // nullopt-like: Found false.
    std::pair<bool, FLinearColor> Vector(const TCHAR* Name, FLinearColor Incoming = FLinearColor(0, 0, 0, 0))
    {
        // Incoming is input and output at once: its alpha carries the sub-UV key in, and the
        // answer overwrites it. When nothing is found, the returned colour has no meaning for the
        // tests.
        const bool bFound = Proxy.GetVectorValue(FName(Name), &Incoming, Context);
        return {bFound, Incoming};
    }
    std::pair<bool, float> Scalar(const TCHAR* Name)
    {
        float Value = -1.0f;
        const bool bFound = Proxy.GetScalarValue(FName(Name), &Value, Context);
        return {bFound, Value};
    }
    FScreenHook Hook;
    FParentProxy Parent;
    VFXParameterProxy Proxy;
    FMaterialRenderContext Context{};
};
} // namespace

TEST_F(VFXParameterProxyTest, ResetStartsEveryFieldAndTableAfresh)
{
    // Dirties flags and tables first, so that the checks below prove Reset cleared them and do not
    // merely see the values of a new object.
    Proxy.bColourSet = Proxy.bStatusSet = Proxy.bMapColourEnabled = true;
    Proxy.AddNamedScalar(FName(TEXT("A")), 1.0f);
    Proxy.AddSubUVEntry(0, 1, 1, 1, 1);
    Proxy.Reset(nullptr);
    EXPECT_EQ(Proxy.MeshEmitterColour, FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(Proxy.TextureOffset, FLinearColor(0, 0, 0, 0));
    EXPECT_EQ(Proxy.TextureScale, FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(Proxy.StatusColour, FLinearColor(0, 0, 0, 0));
    EXPECT_EQ(Proxy.StatusFresnelColour, FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(Proxy.StatusPercent, 1.0f);
    EXPECT_EQ(Proxy.Scaler, 1.0f);
    EXPECT_FALSE(Proxy.bColourSet || Proxy.bSubUVTableSet || Proxy.bStatusSet || Proxy.bMapColourEnabled);
    // An empty table is filled with 0xFF bytes, not zeros. Reading it as raw bytes covers every
    // part of each entry, and ASSERT stops at the first wrong byte instead of reporting each one.
    const uint8* Bytes = reinterpret_cast<const uint8*>(Proxy.NamedScalars);
    for (size_t I = 0; I < sizeof Proxy.NamedScalars; ++I)
        ASSERT_EQ(Bytes[I], 0xFF) << I;
    // Without a parent nothing else is known and there is no material.
    EXPECT_FALSE(Vector(TEXT("ParentVector")).first);
    EXPECT_EQ(Proxy.GetMaterial(), nullptr);
    // Reads backwards: AddNamedScalar must return true, which makes the comparison with false come
    // out false. A freshly reset table thus takes an entry even without a parent.
    EXPECT_FALSE(Proxy.AddNamedScalar(FName(TEXT("B")), 0.0f) == false);
}

TEST_F(VFXParameterProxyTest, VectorNamesAnswerInOrderBeforeTheParent)
{
    struct FCase
    {
        const char* What;
        // Run later, inside the loop. The lambdas capture by reference, so building the table
        // changes neither the proxy nor the hook.
        std::function<void()> Set;
        const TCHAR* Name;
        // Passed in as the colour's alpha, where the two texture names take it as the sub-UV key.
        // The fraction is cut off: 2.7 finds entry 2, where rounding would look for 3.
        float IncomingAlpha;
        bool bFound;
        FLinearColor Value;
    };
    // An entry's first two numbers answer the offset, padded with 0, and the last two the scale,
    // padded with 1: entry 2 gives (0.1, 0.2, 0, 0) and (0.3, 0.4, 1, 1). VFXMapColor is found
    // even when switched off and then answers white, while an unset status colour is not found at
    // all.
    const FCase Cases[] = {
        {"parent", [] {}, TEXT("ParentVector"), 0, true, FLinearColor(9, 9, 9, 9)},
        {"unknown", [] {}, TEXT("Nothing"), 0, false, FLinearColor(0, 0, 0, 0)},
        {"offset unset", [] {}, TEXT("TextureOffsetParameter"), 0, false, FLinearColor(0, 0, 0, 0)},
        {"offset of colour set",
         [&] { Proxy.bColourSet = true, Proxy.TextureOffset = FLinearColor(0.5f, 0.25f, 0, 0); },
         TEXT("TextureOffsetParameter"), 0, true, FLinearColor(0.5f, 0.25f, 0, 0)},
        {"sub-UV entry by key", [&] { Proxy.AddSubUVEntry(2, 0.1f, 0.2f, 0.3f, 0.4f); },
         TEXT("TextureOffsetParameter"), 2.7f, true, FLinearColor(0.1f, 0.2f, 0, 0)},
        {"sub-UV scale by key", [&] { Proxy.AddSubUVEntry(2, 0.1f, 0.2f, 0.3f, 0.4f); },
         TEXT("TextureScaleParameter"), 2.0f, true, FLinearColor(0.3f, 0.4f, 1, 1)},
        {"no key: the proxy's own offset",
         [&]
         {
             // Both sources are filled on purpose: key 5 misses the table, so the answer has to
             // come from the proxy's own offset.
             Proxy.AddSubUVEntry(2, 0.1f, 0.2f, 0.3f, 0.4f);
             Proxy.bColourSet = true, Proxy.TextureOffset = FLinearColor(0.5f, 0.5f, 0, 0);
         },
         TEXT("TextureOffsetParameter"), 5.0f, true, FLinearColor(0.5f, 0.5f, 0, 0)},
        {"map colour off", [] {}, TEXT("VFXMapColor"), 0, true, FLinearColor(1, 1, 1, 1)},
        {"map colour on",
         [&] { Proxy.bMapColourEnabled = true, Hook.MapColour = FLinearColor(0.2f, 0.2f, 0.2f, 1); },
         TEXT("VFXMapColor"), 0, true, FLinearColor(0.2f, 0.2f, 0.2f, 1)},
        {"status colour unset", [] {}, TEXT("VFXStatusColorParam"), 0, false, FLinearColor(0, 0, 0, 0)},
        {"status colour", [&] { Proxy.bStatusSet = true, Proxy.StatusColour = FLinearColor(1, 0, 0, 1); },
         TEXT("VFXStatusColorParam"), 0, true, FLinearColor(1, 0, 0, 1)},
        {"background add off", [] {}, TEXT("VFXBGColorAddParam"), 0, false, FLinearColor(0, 0, 0, 0)},
        {"background add on", [&] { Hook.Mode = 2; }, TEXT("VFXBGColorAddParam"), 0, true,
         FLinearColor(0.1f, 0.2f, 0.3f, 0.4f)},
        {"background mul on", [&] { Hook.Mode = 1; }, TEXT("VFXBGColorMulParam"), 0, true,
         FLinearColor(0.5f, 0.6f, 0.7f, 0.8f)},
        {"named vector", [&] { Proxy.AddNamedVector(FName(TEXT("Glow")), FLinearColor(1, 2, 3, 4)); },
         TEXT("Glow"), 0, true, FLinearColor(1, 2, 3, 4)},
        {"named vector over the parent",
         [&] { Proxy.AddNamedVector(FName(TEXT("ParentVector")), FLinearColor(1, 2, 3, 4)); },
         TEXT("ParentVector"), 0, true, FLinearColor(1, 2, 3, 4)},
        {"trail blur", [&] { Proxy.TrailBlur = FLinearColor(0, 1, 0, 0); }, TEXT("VFXTrailBlurParam"), 0,
         true, FLinearColor(0, 1, 0, 0)},
    };
    for (const FCase& C : Cases)
    {
        // Must come before Set, which builds on a cleared hook and proxy. Reset also drops the
        // named entries of earlier rows, such as the one that hides ParentVector.
        Hook.Clear();
        Proxy.Reset(&Parent);
        C.Set();
        const auto [bFound, Value] = Vector(C.Name, FLinearColor(0, 0, 0, C.IncomingAlpha));
        EXPECT_EQ(bFound, C.bFound) << C.What;
        if (C.bFound)
        {
            EXPECT_EQ(Value, C.Value) << C.What;
        }
    }
}

TEST_F(VFXParameterProxyTest, ScalarAndTextureNamesAnswerBeforeTheParent)
{
    struct FCase
    {
        const char* What;
        std::function<void()> Set;
        const TCHAR* Name;
        bool bFound;
        float Value;
    };
    // Depth bias and scaler are found without any flag, whereas the status names need bStatusSet
    // and the background names a non-zero mode. The status and background flags answer as the
    // number 1.
    const FCase Cases[] = {
        {"parent", [] {}, TEXT("ParentScalar"), true, 9.0f},
        {"status flag unset", [] {}, TEXT("VFXStatusFlag"), false, 0},
        {"status flag", [&] { Proxy.bStatusSet = true; }, TEXT("VFXStatusFlag"), true, 1.0f},
        {"status percent", [&] { Proxy.bStatusSet = true, Proxy.StatusPercent = 0.3f; },
         TEXT("VFXStatusPercent"), true, 0.3f},
        {"depth bias always", [&] { Proxy.DepthBiasScale = 2.0f; }, TEXT("VFXDepthBiasScale"), true, 2.0f},
        {"scaler always", [] {}, TEXT("VFXScalerParam"), true, 1.0f},
        {"named scalar", [&] { Proxy.AddNamedScalar(FName(TEXT("Fade")), 0.75f); }, TEXT("Fade"), true,
         0.75f},
        {"background flag off", [] {}, TEXT("VFXBGColorFlag"), false, 0},
        {"background flag on", [&] { Hook.Mode = 1; }, TEXT("VFXBGColorFlag"), true, 1.0f},
        {"background alpha", [&] { Hook.Mode = 1; }, TEXT("VFXBGColorAlphaParam"), true, 0.25f},
    };
    for (const FCase& C : Cases)
    {
        Hook.Clear();
        Proxy.Reset(&Parent);
        C.Set();
        const auto [bFound, Value] = Scalar(C.Name);
        EXPECT_EQ(bFound, C.bFound) << C.What;
        if (C.bFound)
        {
            EXPECT_FLOAT_EQ(Value, C.Value) << C.What;
        }
    }

    const FTexture* Texture = nullptr;
    EXPECT_TRUE(Proxy.GetTextureValue(FName(TEXT("ParentTexture")), &Texture, Context));
    // Only a pointer value that differs from the parent's texture. There is no texture behind it,
    // so it may be compared but never dereferenced.
    const FTexture* Mine = reinterpret_cast<const FTexture*>(&Proxy);
    // Added after the parent has answered this name once, so the second lookup shows the table
    // taking precedence over it.
    Proxy.AddNamedTexture(FName(TEXT("ParentTexture")), Mine);
    EXPECT_TRUE(Proxy.GetTextureValue(FName(TEXT("ParentTexture")), &Texture, Context));
    EXPECT_EQ(Texture, Mine);
    EXPECT_FALSE(Proxy.GetTextureValue(FName(TEXT("Nothing")), &Texture, Context));
}

TEST_F(VFXParameterProxyTest, TablesHoldSixteenEntries)
{
    // Each value equals its index, so a lookup that lands in the wrong slot returns the wrong
    // number.
    for (int32 I = 0; I < VFXParameterProxy::TableSize; ++I)
        ASSERT_TRUE(Proxy.AddNamedScalar(FName(*FString::Printf(TEXT("S%d"), I)), float(I)));
    EXPECT_FALSE(Proxy.AddNamedScalar(FName(TEXT("Seventeenth")), 1.0f));
    // The refused entry must not have replaced the last one: S15 still answers 15.
    EXPECT_FLOAT_EQ(Scalar(TEXT("S15")).second, 15.0f);
    EXPECT_FALSE(Scalar(TEXT("Seventeenth")).first);
}

TEST_F(VFXParameterProxyTest, StatusMeshElementsChooseTheirProxyAndStamp)
{
    struct FCase
    {
        const char* What;
        int32 Switch;
        int32 Suppression;
        int32 ScreenMode;
        float Desaturation;
        bool bShared;
        bool bStatus;
        // The stamp expected while desaturating; when Desaturation is 0 the check uses ScreenMode
        // instead.
        int32 Stamp;
    };
    // A status switch or a screen mode is enough for the shared proxy, but a non-zero
    // VFXStatusToggle suppresses the status. Switch 3 with toggle 1 and no screen mode therefore
    // falls back to the parent.
    const FCase Cases[] = {
        {"engine defaults", 0, 0, 0, 0.0f, false, false, 0},
        {"status", 3, 0, 0, 0.0f, true, true, 0},
        {"status suppressed", 3, 1, 0, 0.0f, false, false, 0},
        {"screen effect", 0, 0, 2, 0.0f, true, false, 2},
        {"desaturating keeps the stamp", 0, 0, 2, 0.5f, true, false, 7},
    };
    for (const FCase& C : Cases)
    {
        Hook.Clear();
        // Set after Clear, which would put the mode back to 0.
        Hook.Mode = C.ScreenMode;
        Hook.VFXStatusToggle = C.Suppression;
        FVFXStatusBlock Block;
        Block.StatusSwitch = C.Switch;
        Block.Percent = 0.6f;
        Block.DesaturationPercent = C.Desaturation;
        auto* Material = const_cast<FMaterial*>(GetDefaultMaterial());
        // A marker that no row uses as its screen mode, so a stamp left alone can be told from one
        // written as 0 or 2.
        Material->VFXScreenMode = 7;
        const FMaterialRenderProxy* Used = PrepareStatusMeshElement(Block, &Parent);
        EXPECT_EQ(Used == &GetSharedVFXParameterProxy(), C.bShared) << C.What;
        EXPECT_EQ(Used == &Parent, !C.bShared) << C.What;
        // Looked at only when the shared proxy was chosen; otherwise it may still hold the state
        // of an earlier row.
        if (C.bShared)
        {
            EXPECT_EQ(GetSharedVFXParameterProxy().bStatusSet, C.bStatus) << C.What;
        }
        // With mode 2, a desaturation of 0 stamps 2 over the 7, while 0.5 leaves the 7 in place.
        EXPECT_EQ(Material->VFXScreenMode, C.Desaturation == 0.0f ? C.ScreenMode : C.Stamp) << C.What;
        EXPECT_EQ(Material->DesaturationPercent, C.Desaturation) << C.What;
        // The default material is shared by the whole process, so the stamps must not outlive the
        // row.
        Material->VFXScreenMode = 0;
        Material->DesaturationPercent = 0.0f;
    }
}

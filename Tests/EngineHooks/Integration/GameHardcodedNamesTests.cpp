/*
 * Checks the game's names with fixed indices and the proxy that answers the polygon-shadow opacity
 * by such a name. A global environment registers the names before the first test, and the fixture
 * registers them again for its own tests, so repeated registration has to succeed without changing
 * the table. The name tests tie indices to texts and keep them out of the engine's ranges. The
 * proxy test wraps a proxy with known answers, so that a value tells which of the two objects gave
 * it.
 */
#include <gtest/gtest.h>

#include "EngineHooks/Integration/GameHardcodedNames.h"
#include "EngineHooks/Integration/PolyShadowMaterialProxy.h"

#include <set>
#include <string>

namespace
{
// The launch registers these names before anything else makes a name; do the
// same before the program's first test, so that other suites' names cannot
// take their texts first.
class FHardcodedNamesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FString Error;
        ASSERT_TRUE(RegisterGameHardcodedNames(Error)) << Error.ToUtf8();
    }
};
// The pointer exists so that its initialiser runs before main, when the environment still can be
// added. The test framework takes ownership of the object, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const GHardcodedNamesEnvironment =
    ::testing::AddGlobalTestEnvironment(new FHardcodedNamesEnvironment);

class GameHardcodedNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FString Error;
        ASSERT_TRUE(RegisterGameHardcodedNames(Error)) << Error.ToUtf8();
    }
};

TEST_F(GameHardcodedNamesTest, EachNameStandsAtItsIndexAndTheGapsStayEmpty)
{
    // An empty text stands for an index without a name, such as 917 between the raw distribution
    // names and the sub-UV names. The sub-UV names run on without a gap from 918, so VFXUV31
    // stands at 918 + 31 = 949.
    const std::pair<int32, const char*> Cases[] = {
        {380, "VFXMapColor"},
        {381, "VFXStatusFlag"},
        {387, "VFXDepthBiasScale"},
        {388, "VFXDepthBiasNormalize"},
        {391, "VFXBGColorFlag"},
        {394, "VFXBGColorAlphaParam"},
        {395, "VFXTrailBlurParam"},
        {396, "PolyShadowOpacity"},
        {915, "VFXRawDistributionFloat"},
        {916, "VFXRawDistributionVector"},
        {918, "VFXUV00"},
        {927, "VFXUV09"},
        {928, "VFXUV10"},
        {949, "VFXUV31"},
        {917, ""},
        {364, ""},
        {379, ""},
        {397, ""},
        {399, ""},
    };
    for (const auto& [Index, Text] : Cases)
        EXPECT_EQ(FName::GetEntry(Index).ToUtf8(), Text) << Index;
}

TEST_F(GameHardcodedNamesTest, TextFoundWithoutCaseGivesTheIndexAndNumberZero)
{
    // FNAME_Find does not add a name, so a hit shows that the lower-case text led to the entry
    // that was already registered.
    const FName Found(u"vfxstatusflag", FNAME_Find);
    EXPECT_EQ(Found.GetIndex(), int32(NAME_VFXStatusFlag));
    EXPECT_EQ(Found.GetNumber(), 0);
    EXPECT_TRUE(IsHardcodedName(Found, NAME_VFXStatusFlag));
    // A number makes it another name for the index tests.
    EXPECT_FALSE(IsHardcodedName(FName(u"VFXStatusFlag_0"), NAME_VFXStatusFlag));
    EXPECT_EQ(FName(u"VFXUV31", FNAME_Find).GetIndex(), int32(NAME_VFXUV31));
}

TEST_F(GameHardcodedNamesTest, RegisteringAgainKeepsTheTableAndTheHighestKeptIndex)
{
    const int32 Count = FName::GetNameCount();
    FString Error;
    EXPECT_TRUE(RegisterGameHardcodedNames(Error)) << Error.ToUtf8();
    EXPECT_EQ(FName::GetNameCount(), Count);
    // A new name has to land above the highest fixed index. If it could fill one of the gaps, a
    // name made at run time would take an index that is meant to stay empty.
    EXPECT_GT(FName(u"QuorNameAfterTheGameNames").GetIndex(), NAME_MaxHardcodedIndex);
}

// The engine's own hard-coded indices, which the game's must not meet.
bool IsEngineIndex(int32 I)
{
    // Both ends of a range belong to it, so {117, 117} is a single index. The game's names lie
    // between these ranges, for example 380 to 396 between 363 and 400, and 915 to 949 between 914
    // and 950.
    static constexpr std::pair<int32, int32> Ranges[] = {
        {0, 15},      {20, 23},     {80, 88},     {90, 92},   {94, 100},  {102, 107}, {117, 117},
        {119, 124},   {150, 166},   {300, 344},   {346, 363}, {400, 404}, {600, 601}, {605, 607},
        {620, 623},   {625, 635},   {640, 715},   {720, 723}, {730, 733}, {740, 740}, {742, 747},
        {750, 832},   {834, 855},   {865, 868},   {870, 876}, {900, 914}, {950, 955}, {1000, 1009},
        {1100, 1116}, {1200, 1203}, {2000, 2000},
    };
    for (const auto& [Low, High] : Ranges)
        if (I >= Low && I <= High)
            return true;
    return false;
}

TEST(GameHardcodedNameList, FiftyOneDistinctNamesInTheEnginesGaps)
{
    const std::span<const FHardcodedName> Names = GetGameHardcodedNames();
    ASSERT_EQ(Names.size(), 51u);
    std::set<int32> Indices;
    std::set<std::string> Texts;
    for (const FHardcodedName& N : Names)
    {
        // Names are found without regard to case, so two texts that differ only in case would be
        // the same name. Upper case makes the set treat them as equal.
        const std::string Text = FString(N.Text).ToUpper().ToUtf8();
        SCOPED_TRACE(Text);
        EXPECT_TRUE(Indices.insert(N.Index).second);
        EXPECT_TRUE(Texts.insert(Text).second);
        EXPECT_FALSE(IsEngineIndex(N.Index));
    }
    // The raw distribution structures first, the sub-UV names last, in index order.
    EXPECT_EQ(Names.front().Index, int32(NAME_VFXRawDistributionFloat));
    // The 32 sub-UV names fill rows 19 to 50, the last row of the 51, and their index rises by one
    // with each row.
    for (int32 N = 0; N < 32; ++N)
        EXPECT_EQ(Names[size_t(19 + N)].Index, NAME_VFXUV00 + N);
}

// ---- The polygon-shadow proxy ----

// Answers every parameter with a marker value.
class FAnsweringProxy : public FMaterialRenderProxy
{
public:
    const FMaterial* GetMaterial() const override { return nullptr; }
    bool GetVectorValue(FName, FLinearColor* OutValue, const FMaterialRenderContext&) const override
    {
        *OutValue = FLinearColor(0.5f, 0.5f, 0.5f, 1.0f);
        return true;
    }
    bool GetScalarValue(FName, float* OutValue, const FMaterialRenderContext&) const override
    {
        *OutValue = 9.0f;
        return true;
    }
    bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
    {
        return false;
    }
};

TEST_F(GameHardcodedNamesTest, PolyShadowProxyAnswersOnlyItsOpacityItself)
{
    const FAnsweringProxy Wrapped;
    // The proxy is one shared object, so Parent and Opacity keep their values after a test.
    FPolyShadowMaterialProxy& Proxy = GetPolyShadowMaterialProxy();
    EXPECT_EQ(&Proxy, &GetPolyShadowMaterialProxy());
    // Wrapped is a local of this test, so the shared proxy must let go of it before the test ends;
    // the last part does so by setting Parent to null.
    Proxy.Parent = &Wrapped;
    Proxy.Opacity = 0.25f;
    const FMaterialRenderContext Context;
    // The proxy answers one minus its opacity, 1 - 0.25 = 0.75, for the name with number zero. The
    // same text with number 1 is another name and goes to the wrapped proxy, which gives 9.
    const struct
    {
        const char* What;
        FName Name;
        float Expected;
    } Cases[] = {
        {"its opacity", FName(u"PolyShadowOpacity"), 0.75f},
        {"number 1", FName(u"PolyShadowOpacity", 1, FNAME_Find), 9.0f},
        {"another scalar", FName(u"VFXStatusFlag"), 9.0f},
    };
    for (const auto& C : Cases)
    {
        float Value = -1.0f;
        EXPECT_TRUE(Proxy.GetScalarValue(C.Name, &Value, Context)) << C.What;
        EXPECT_FLOAT_EQ(Value, C.Expected) << C.What;
    }
    // Only the scalar question is answered by the proxy itself. Asked for a vector or a texture
    // under the same name, it passes the question on.
    FLinearColor Colour;
    EXPECT_TRUE(Proxy.GetVectorValue(FName(u"PolyShadowOpacity"), &Colour, Context));
    EXPECT_FLOAT_EQ(Colour.R, 0.5f);
    const FTexture* Texture = nullptr;
    EXPECT_FALSE(Proxy.GetTextureValue(FName(u"PolyShadowOpacity"), &Texture, Context));

    // Without a wrapped proxy only its own parameter is known.
    Proxy.Parent = nullptr;
    float Value = 0.0f;
    EXPECT_TRUE(Proxy.GetScalarValue(FName(u"PolyShadowOpacity"), &Value, Context));
    EXPECT_FALSE(Proxy.GetScalarValue(FName(u"VFXStatusFlag"), &Value, Context));
    EXPECT_EQ(Proxy.GetMaterial(), nullptr);
}
} // namespace

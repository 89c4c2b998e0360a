/*
 * Checks the sprite set editing functions directly on objects: grid keys, cell counts, frame and
 * second upkeep, layers, rectangle keys, texture lookup and curve replacement. Sprite tests call
 * MakeSet first, which fills the shared Set that Sprite(i) then reads from. Times are held twice,
 * as whole frames and as seconds at 30 frames a second, and much of the file checks that the two
 * agree after an edit. Tables of cases carry the expected numbers, and some of them run one after
 * another on the same set, so their order matters.
 */
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXUVKeyGenerator.h"
#include "Platform/Engine/Distribution.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/VFXEditor/SpriteSet/VFXSpriteSetViewsTestKit.h"

#include <gtest/gtest.h>

namespace
{
using FSpriteSetEditingTest = FSpriteSetViewsTest;

// Expected corners of a key as fractions of the texture, from 0 to 1, with (U0, V0) the upper left
// in the grid cases.
struct FKeyRect
{
    float U0, V0, U1, V1;
};

// ---- Flip-book grid ----

TEST_F(FSpriteSetEditingTest, GridKeysGoRowByRowOneFrameApart)
{
    struct FCase
    {
        const char* Name;
        int32 CellsX, CellsY, W, H;
        // The end frame is only ever raised to the number of cells: 5 becomes 8 for a 4x2 grid,
        // while 20 stays 20.
        int32 EndFrameBefore, EndFrameAfter;
        // Reported cell size in whole texels. It is truncated: 250 / 8 = 31.25 gives 31, and 130 /
        // 4 = 32.5 gives 32.
        float CellX, CellY;
        // key index -> rectangle
        std::vector<std::pair<int32, FKeyRect>> Keys;
    };
    // Keys run along a row before moving down, so in the 4x2 grid key 7 is column 3, row 1 and
    // starts at U 0.75, V 0.5. Rectangles come from the cell counts, not from the truncated size:
    // in the 8x4 case key 31 starts at 7 / 8 = 0.875, where 7 * 31 / 250 would give 0.868 and
    // leave a strip uncovered.
    const FCase Cases[] = {
        {"4x2 on 256x128, end raised",
         4,
         2,
         256,
         128,
         5,
         8,
         64.0f,
         64.0f,
         {{0, {0.0f, 0.0f, 0.25f, 0.5f}},
          {3, {0.75f, 0.0f, 1.0f, 0.5f}},
          {4, {0.0f, 0.5f, 0.25f, 1.0f}},
          {7, {0.75f, 0.5f, 1.0f, 1.0f}}}},
        {"4x2, a later end stays", 4, 2, 256, 128, 20, 20, 64.0f, 64.0f, {}},
        {"1x1 covers the texture", 1, 1, 256, 128, 0, 1, 256.0f, 128.0f, {{0, {0.0f, 0.0f, 1.0f, 1.0f}}}},
        // The cell size truncates; the keys still divide the texture exactly.
        {"3 across 100 texels",
         3,
         1,
         100,
         10,
         0,
         3,
         33.0f,
         10.0f,
         {{1, {1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f}}, {2, {2.0f / 3.0f, 0.0f, 1.0f, 1.0f}}}},
        // 8x4 sheet on a texture that is not a multiple of the cells: the
        // last row ends at the texture's edge.
        {"8x4 on 250x130",
         8,
         4,
         250,
         130,
         0,
         32,
         31.0f,
         32.0f,
         {{24, {0.0f, 0.75f, 0.125f, 1.0f}}, {31, {0.875f, 0.75f, 1.0f, 1.0f}}}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Rebuilt for each case, so keys and end frames from the previous grid don't carry over.
        MakeSet(1.0f, {{0.0f, 0.0f}});
        UVFXSpriteInfo* S = Sprite(0);
        S->EndFrame = Case.EndFrameBefore;
        S->EndTime = FVFXUtility::FramesToSeconds(float(Case.EndFrameBefore));
        // An old key at frame 40 that generation must throw away. If it survived, the 4x2 case
        // would count 9 keys instead of 8.
        AddKey(S, 40);
        FVFXUvGridResult Result;
        ASSERT_TRUE(GenerateGridUvKeys(*S, Case.CellsX, Case.CellsY, Case.W, Case.H, &Result));
        ASSERT_EQ(S->UVKeys.size(), size_t(Case.CellsX * Case.CellsY));
        // One key for each frame from 0, so key 7 sits at 7 / 30 of a second.
        for (size_t I = 0; I < S->UVKeys.size(); ++I)
        {
            EXPECT_EQ(S->UVKeys[I].Frame, int32(I));
            EXPECT_FLOAT_EQ(S->UVKeys[I].Time, float(I) * (1.0f / 30.0f));
            EXPECT_EQ(S->UVKeys[I].Flip, 0u);
        }
        // Only the listed keys have their rectangles checked; an empty list leaves a case to its
        // counts, times and end frame.
        for (const auto& [Index, R] : Case.Keys)
        {
            const FVFXUVKey& K = S->UVKeys[size_t(Index)];
            EXPECT_FLOAT_EQ(K.U0, R.U0) << Index;
            EXPECT_FLOAT_EQ(K.V0, R.V0) << Index;
            EXPECT_FLOAT_EQ(K.U1, R.U1) << Index;
            EXPECT_FLOAT_EQ(K.V1, R.V1) << Index;
        }
        EXPECT_EQ(S->EndFrame, Case.EndFrameAfter);
        EXPECT_FLOAT_EQ(S->EndTime, float(Case.EndFrameAfter) / 30.0f);
        EXPECT_EQ(Result.CellSizeX, Case.CellX);
        EXPECT_EQ(Result.CellSizeY, Case.CellY);
    }
}

TEST_F(FSpriteSetEditingTest, BadCellCountsChangeNothing)
{
    MakeSet(1.0f, {{0.0f, 0.1f}});
    UVFXSpriteInfo* S = Sprite(0);
    AddKey(S, 2);
    AddKey(S, 5);
    // Zero and negative counts are refused, and so is a single count of 65537. The pair 300x300
    // shows that the product matters too: each count is far smaller than 65537, but together they
    // ask for 90000 keys.
    const int32 Counts[][2] = {{0, 1}, {1, 0}, {-3, 2}, {65537, 1}, {300, 300}};
    // The same sprite serves every pair, because a refusal has to leave its two keys and its end
    // frame (0.1 s, or 3 frames) as they were.
    for (const auto& C : Counts)
    {
        EXPECT_FALSE(GenerateGridUvKeys(*S, C[0], C[1], 256, 128)) << C[0] << "x" << C[1];
        EXPECT_EQ(S->UVKeys.size(), 2u);
        EXPECT_EQ(S->EndFrame, 3);
    }
}

// Parsing follows scanf's %d: leading blanks and a sign are accepted and reading stops at the
// first character that isn't a digit, so "  12x" gives 12. A number too large for int32 is held at
// INT32_MAX. Negative numbers do read here; it is GenerateGridUvKeys that turns them down.
TEST(VFXUVKeyGeneratorTest, CellCountsReadAsPercentD)
{
    const struct
    {
        const char* Text;
        bool bRead;
        int32 Value;
    } Cases[] = {{"4", true, 4}, {"  12x", true, 12}, {"-2", true, -2}, {"+3", true, 3},
                 {"", false, 0}, {"x4", false, 0},    {"-", false, 0},  {"99999999999", true, INT32_MAX}};
    for (const auto& C : Cases)
    {
        int32 Value = 0;
        EXPECT_EQ(ReadCellCount(FString::FromUtf8(C.Text), Value), C.bRead) << C.Text;
        // After a failed read only the return value is checked, not what Value holds.
        if (C.bRead)
        {
            EXPECT_EQ(Value, C.Value) << C.Text;
        }
    }
}

// ---- Frame numbers and seconds ----

TEST_F(FSpriteSetEditingTest, SecondsFollowTheEditedFrames)
{
    MakeSet(1.0f, {{0.0f, 1.0f}});
    struct FCase
    {
        const char* Name;
        // Plain function pointers are enough, since the lambdas in the table capture nothing.
        void (*Edit)(UVFXSpriteSet&, UVFXSpriteInfo&);
        void (*Check)(const UVFXSpriteSet&, const UVFXSpriteInfo&);
    };
    // Frames are the input here and seconds the result: 45 / 30 = 1.5, 6 / 30 = 0.2, 9 / 30 = 0.3.
    // Negative frames and loop counts become 0. The cases share one set and one sprite, so edits
    // pile up: the sprite's end is already 0 when its start becomes 6, and the start still keeps
    // its 0.2 s.
    const FCase Cases[] = {
        {"set length", [](UVFXSpriteSet& Set, UVFXSpriteInfo&) { Set.LengthFrames = 45; },
         [](const UVFXSpriteSet& Set, const UVFXSpriteInfo&) { EXPECT_FLOAT_EQ(Set.Length, 1.5f); }},
        {"negative set length", [](UVFXSpriteSet& Set, UVFXSpriteInfo&) { Set.LengthFrames = -4; },
         [](const UVFXSpriteSet& Set, const UVFXSpriteInfo&)
         {
             EXPECT_EQ(Set.LengthFrames, 0);
             EXPECT_EQ(Set.Length, 0.0f);
         }},
        {"set loop window",
         [](UVFXSpriteSet& Set, UVFXSpriteInfo&)
         {
             Set.LoopWindow.StartFrame = -2;
             Set.LoopWindow.EndFrame = 15;
             Set.LoopWindow.LoopCount = -1;
         },
         [](const UVFXSpriteSet& Set, const UVFXSpriteInfo&)
         {
             EXPECT_EQ(Set.LoopWindow.StartFrame, 0);
             EXPECT_EQ(Set.LoopWindow.StartTime, 0.0f);
             EXPECT_FLOAT_EQ(Set.LoopWindow.EndTime, 0.5f);
             EXPECT_EQ(Set.LoopWindow.LoopCount, 0);
         }},
        {"sprite end -5", [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.EndFrame = -5; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S)
         {
             EXPECT_EQ(S.EndFrame, 0);
             EXPECT_EQ(S.EndTime, 0.0f);
         }},
        {"sprite start", [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.StartFrame = 6; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S) { EXPECT_FLOAT_EQ(S.StartTime, 0.2f); }},
        {"key frame", [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.UVKeys[0].Frame = 9; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S) { EXPECT_FLOAT_EQ(S.UVKeys[0].Time, 0.3f); }},
        {"sprite loop window",
         [](UVFXSpriteSet&, UVFXSpriteInfo& S)
         {
             S.LoopWindow.StartFrame = 3;
             S.LoopWindow.EndFrame = -1;
         },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S)
         {
             EXPECT_FLOAT_EQ(S.LoopWindow.StartTime, 0.1f);
             EXPECT_EQ(S.LoopWindow.EndFrame, 0);
             EXPECT_EQ(S.LoopWindow.EndTime, 0.0f);
         }},
    };
    // The "key frame" case edits UVKeys[0], so a key has to exist before the loop.
    AddKey(Sprite(0), 1);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Case.Edit(*Set, *Sprite(0));
        // Called without a property, the upkeep takes the frames as the truth and works out the
        // seconds from them.
        ApplySpriteSetFrameUpkeep(*Set);
        ApplySpriteFrameUpkeep(*Sprite(0));
        Case.Check(*Set, *Sprite(0));
    }
}

// The seconds the property window edits give their frames before the upkeep.
TEST_F(FSpriteSetEditingTest, EditedSecondsAreKeptInWholeFrames)
{
    MakeSet(1.0f, {{0.0f, 1.0f}});
    AddKey(Sprite(0), 1);
    struct FCase
    {
        const char* Property;
        // Chooses both the class the property is looked up in and the upkeep function to call. It
        // is needed because "LoopWindow" exists on the set and on the sprite.
        bool bSet;
        void (*Edit)(UVFXSpriteSet&, UVFXSpriteInfo&);
        void (*Check)(const UVFXSpriteSet&, const UVFXSpriteInfo&);
    };
    // Seconds are the input here, and they are brought to a whole frame and then written back:
    // 1.51 * 30 = 45.3 becomes frame 45 and 1.5 s, and 0.21 * 30 = 6.3 becomes frame 6 and 0.2 s.
    // A negative time gives frame 0 and 0 s.
    const FCase Cases[] = {
        {"Length", true, [](UVFXSpriteSet& Set, UVFXSpriteInfo&) { Set.Length = 1.51f; },
         [](const UVFXSpriteSet& Set, const UVFXSpriteInfo&)
         {
             EXPECT_EQ(Set.LengthFrames, 45);
             EXPECT_FLOAT_EQ(Set.Length, 1.5f);
         }},
        {"LoopWindow", true, [](UVFXSpriteSet& Set, UVFXSpriteInfo&) { Set.LoopWindow.EndTime = 0.5f; },
         [](const UVFXSpriteSet& Set, const UVFXSpriteInfo&) { EXPECT_EQ(Set.LoopWindow.EndFrame, 15); }},
        {"EndTime", false, [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.EndTime = -0.2f; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S)
         {
             EXPECT_EQ(S.EndFrame, 0);
             EXPECT_EQ(S.EndTime, 0.0f);
         }},
        {"StartTime", false, [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.StartTime = 0.21f; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S)
         {
             EXPECT_EQ(S.StartFrame, 6);
             EXPECT_FLOAT_EQ(S.StartTime, 0.2f);
         }},
        {"UVKeys", false, [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.UVKeys[0].Time = 0.3f; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S)
         {
             EXPECT_EQ(S.UVKeys[0].Frame, 9);
             EXPECT_FLOAT_EQ(S.UVKeys[0].Time, 0.3f);
         }},
        {"LoopWindow", false, [](UVFXSpriteSet&, UVFXSpriteInfo& S) { S.LoopWindow.StartTime = 0.1f; },
         [](const UVFXSpriteSet&, const UVFXSpriteInfo& S) { EXPECT_EQ(S.LoopWindow.StartFrame, 3); }},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Property);
        UClass* Class = Case.bSet ? UVFXSpriteSet::StaticClass() : UVFXSpriteInfo::StaticClass();
        // The property tells the upkeep which value was edited, so that its seconds set the
        // frames. Without it the frames would win, as in the test above, and the edited time would
        // be lost.
        FProperty* Property = Class->FindProperty(FString::FromUtf8(Case.Property));
        ASSERT_NE(Property, nullptr);
        Case.Edit(*Set, *Sprite(0));
        if (Case.bSet)
            ApplySpriteSetFrameUpkeep(*Set, Property);
        else
            ApplySpriteFrameUpkeep(*Sprite(0), Property);
        Case.Check(*Set, *Sprite(0));
    }
}

// ---- Layer list ----

TEST_F(FSpriteSetEditingTest, LayerEditsKeepLayerValueAtThePosition)
{
    MakeSet(1.0f, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}});
    // Held as pointers because the indices change with every move and removal below.
    UVFXSpriteInfo* A = Sprite(0);
    UVFXSpriteInfo* B = Sprite(1);
    UVFXSpriteInfo* C = Sprite(2);

    // Layer 2 moves one place towards the front and trades places with its neighbour, so A, B, C
    // becomes A, C, B.
    EXPECT_TRUE(MoveSpriteLayer(*Set, 2, -1));
    EXPECT_EQ(Set->Layers, (TArray<UVFXSpriteInfo*>{A, C, B}));
    // Refused moves: the first layer forwards, the last one backwards, and an index past the end.
    EXPECT_FALSE(MoveSpriteLayer(*Set, 0, -1));
    EXPECT_FALSE(MoveSpriteLayer(*Set, 2, +1));
    EXPECT_FALSE(MoveSpriteLayer(*Set, 5, -1));
    // LayerValue is renumbered to match the array index, so C now holds 1 and B holds 2.
    EXPECT_EQ(C->LayerValue, 1);
    EXPECT_EQ(B->LayerValue, 2);

    // A new layer goes to the end, so with three layers present it gets value 3. The set is its
    // outer.
    UVFXSpriteInfo* D = AddSpriteLayer(*Set);
    EXPECT_EQ(D->GetOuter(), Set);
    EXPECT_EQ(D->LayerValue, 3);

    // Taking out A shifts the rest down. Three layers remain, which makes index 3 out of range on
    // the next line.
    EXPECT_TRUE(RemoveSpriteLayer(*Set, 0));
    EXPECT_FALSE(RemoveSpriteLayer(*Set, 3));
    EXPECT_FALSE(RemoveSpriteLayer(*Set, -1));
    EXPECT_EQ(Set->Layers, (TArray<UVFXSpriteInfo*>{C, B, D}));
    EXPECT_EQ(C->LayerValue, 0);
    EXPECT_EQ(D->LayerValue, 2);
}

// ---- Rectangle keys ----

TEST(VFXSpriteSetEditingTest, RectangleKeysKeepTheCornersAsDrawn)
{
    FVFXUVKey Key;
    // The corners come in the order drawn, here from lower right (192, 96) to upper left (64, 32)
    // on a 256x128 texture. They are divided by the size but not sorted: U0 = 192 / 256 = 0.75 and
    // U1 = 64 / 256 = 0.25, so U0 stays greater than U1. The time gives the frame, 0.2 * 30 = 6.
    ASSERT_TRUE(MakeRectUvKey(0.2f, 192, 96, 64, 32, 256, 128, Key));
    EXPECT_EQ(Key.Frame, 6);
    EXPECT_EQ(Key.Time, 0.2f);
    EXPECT_EQ(Key.U0, 0.75f);
    EXPECT_EQ(Key.V0, 0.75f);
    EXPECT_EQ(Key.U1, 0.25f);
    EXPECT_EQ(Key.V1, 0.25f);
    // No texture shown: refused, no division by -1.
    EXPECT_FALSE(MakeRectUvKey(0.2f, 10, 10, 20, 20, -1, -1, Key));
    // One bad dimension is enough to refuse, even when the width is valid.
    EXPECT_FALSE(MakeRectUvKey(0.2f, 10, 10, 20, 20, 256, 0, Key));
}

// ---- Materials and curves ----

TEST_F(FSpriteSetEditingTest, TheLastTextureSampleOfTheBaseMaterialIsTheSpritesTexture)
{
    auto* Material = Keep(Make<UMaterial>());
    auto* First = Make<UTexture2D>(Material);
    auto* Second = Make<UTexture2D>(Material);
    // A sample with no texture. It is placed last in the list to show that it is passed over.
    auto* Empty = Make<UMaterialExpressionTextureSample>(Material);
    auto* SampleA = Make<UMaterialExpressionTextureSample>(Material);
    SampleA->Texture = First;
    auto* SampleB = Make<UMaterialExpressionTextureSample>(Material);
    SampleB->Texture = Second;
    // The samples exist and have the material as outer, but they don't count until they are in
    // Expressions.
    EXPECT_EQ(FindMaterialSampledTexture(Material), nullptr);
    Material->Expressions = {SampleA, SampleB, Empty};
    EXPECT_EQ(FindMaterialSampledTexture(Material), Second);
    EXPECT_EQ(FindMaterialSampledTexture(nullptr), nullptr);

    int32 W = 0, H = 0;
    // Refused while the texture still has no size, so callers have to check the result before
    // dividing by W or H.
    EXPECT_FALSE(GetTextureSize(First, W, H));
    First->SizeX = 256;
    First->SizeY = 128;
    ASSERT_TRUE(GetTextureSize(First, W, H));
    EXPECT_EQ(W, 256);
    EXPECT_EQ(H, 128);
}

TEST_F(FSpriteSetEditingTest, ACurveReplacedKeepsItsPlaceInEveryTab)
{
    MakeSet(1.0f, {{0.0f, 1.0f}});
    UVFXSpriteInfo* S = Sprite(0);
    // Old and New are the same kind of curve, as one stands in for the other; Other is the
    // bystander that must stay untouched.
    auto* Old = Make<UDistributionFloatConstantCurve>(S);
    auto* New = Make<UDistributionFloatConstantCurve>(S);
    auto* Other = Make<UDistributionVectorConstantCurve>(S);
    S->LayerAlpha.Distribution = Old;
    FProperty* Alpha = UVFXSpriteInfo::StaticClass()->FindProperty(FString(TEXT("LayerAlpha")));
    FProperty* Start = UVFXSpriteInfo::StaticClass()->FindProperty(FString(TEXT("StartFrame")));
    ASSERT_NE(Alpha, nullptr);
    EXPECT_EQ(GetCurvePropertyValue(S, Alpha), Old);
    // StartFrame is a plain number and holds no curve, so the answer is null.
    EXPECT_EQ(GetCurvePropertyValue(S, Start), nullptr);
    EXPECT_EQ(GetCurvePropertyValue(Set, Alpha), nullptr); // not the set's property

    auto* Setup = Keep(Make<UInterpCurveEdSetup>());
    Setup->AddCurveToCurrentTab(Other, FString(TEXT("LayerScale")), FColor(1, 2, 3, 255), true);
    // Added after Other, so Old is at index 1 of the first tab and a replacement that moved it
    // would show.
    Setup->AddCurveToCurrentTab(Old, FString(TEXT("LayerAlpha")), FColor(1, 2, 3, 255), true);
    // The second tab is filled by hand because AddCurveToCurrentTab adds to the current tab only.
    Setup->Tabs.push_back(FCurveEdTab{FString(TEXT("Second")), {}});
    FCurveEdEntry Entry;
    Entry.CurveObject = Old;
    Entry.CurveName = FString(TEXT("LayerAlpha"));
    Setup->Tabs[1].Curves.push_back(Entry);
    // Returns how many entries were changed: one in each tab makes 2.
    EXPECT_EQ(ReplaceCurveInSetup(Setup, Old, New), 2);
    EXPECT_EQ(Setup->Tabs[0].Curves[0].CurveObject, Other);
    EXPECT_EQ(Setup->Tabs[0].Curves[1].CurveObject, New);
    // Only the curve object is exchanged; the entry keeps its name and position.
    EXPECT_EQ(Setup->Tabs[0].Curves[1].CurveName, FString(TEXT("LayerAlpha")));
    EXPECT_EQ(Setup->Tabs[1].Curves[0].CurveObject, New);
    // A null old curve matches nothing, so no entry is changed.
    EXPECT_EQ(ReplaceCurveInSetup(Setup, nullptr, New), 0);
}
} // namespace

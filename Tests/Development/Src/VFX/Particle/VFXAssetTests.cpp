/*
 * Checks how effect assets look up animation keys by time, turn seconds into frames on load, list
 * the layers active at a time and pick mesh vertices by weight. Most tests build their objects in
 * code through the fixture's helpers and call PostLoad themselves where derived values matter. The
 * last test reads the same kinds of asset from text and checks fields and a vertex position on the
 * result. Random picks are checked against a copy of the shared generator, so the number and order
 * of draws matter there.
 */
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "VFXTestKit.h"

#include "Platform/Engine/StaticMesh.h"

namespace
{
class VFXAssetTest : public FVFXTest
{
protected:
    // Builds a layer with one key per time, in the order given. U0 grows by 0.25 per key, so it
    // identifies the key a lookup returned: times 0.5, 1 and 2 get 0, 0.25 and 0.5. An empty list
    // gives a layer without keys.
    UVFXSpriteInfo* MakeLayer(std::initializer_list<float> KeyTimes)
    {
        auto* Layer = Make<UVFXSpriteInfo>();
        float U = 0.0f;
        for (float T : KeyTimes)
        {
            FVFXUVKey Key;
            Key.Time = T;
            Key.U0 = U;
            U += 0.25f;
            Layer->UVKeys.push_back(Key);
        }
        return Layer;
    }
    // A mesh of four vertices at x = 0, 1, 2, 3.
    UStaticMesh* MakeMesh()
    {
        auto* Mesh = Make<UStaticMesh>();
        // The level of detail has to exist before vertices can be added to entry 0.
        Mesh->LODModels.resize(1);
        for (int32 I = 0; I < 4; ++I)
        {
            FStaticMeshVertex V;
            V.Position = FVector(float(I), 1.0f, 2.0f);
            Mesh->LODModels[0].Vertices.push_back(V);
        }
        return Mesh;
    }
};
} // namespace

TEST_F(VFXAssetTest, LayerKeysAroundATime)
{
    UVFXSpriteInfo* Layer = MakeLayer({0.5f, 1.0f, 2.0f});
    struct FCase
    {
        float Time;
        float ExpectA, ExpectB; // U0 of the keys
        float Fraction;
    };
    // Time 0.75 lies halfway between the keys at 0.5 and 1.0, so the fraction is 0.25 / 0.5 = 0.5.
    // A time exactly on a key opens the interval that starts there: 1.0 gives the second and third
    // keys with fraction 0.
    const FCase Cases[] = {
        {0.75f, 0.0f, 0.25f, 0.5f}, {1.0f, 0.25f, 0.5f, 0.0f}, {1.5f, 0.25f, 0.5f, 0.5f},
        {0.1f, 0.5f, 0.5f, -7.0f}, // before the first key: the last key, fraction untouched
        {2.0f, 0.5f, 0.5f, -7.0f}, // at the last key
    };
    for (const FCase& C : Cases)
    {
        FVFXUVKey A, B;
        // A value no interpolation can give, set again for each case, shows whether the call wrote
        // the fraction.
        float Fraction = -7.0f;
        EXPECT_TRUE(Layer->GetUVKeysAt(C.Time, A, B, Fraction));
        EXPECT_EQ(A.U0, C.ExpectA) << C.Time;
        EXPECT_EQ(B.U0, C.ExpectB) << C.Time;
        EXPECT_FLOAT_EQ(Fraction, C.Fraction) << C.Time;
    }

    // With a single key, both results are that key, however far away the time is.
    UVFXSpriteInfo* Single = MakeLayer({0.3f});
    FVFXUVKey A, B;
    float Fraction = 0.0f;
    EXPECT_TRUE(Single->GetUVKeysAt(5.0f, A, B, Fraction));
    EXPECT_EQ(A.Time, 0.3f);
    EXPECT_EQ(B.Time, 0.3f);

    UVFXSpriteInfo* Empty = MakeLayer({});
    // Dirty values in both keys show that a lookup on a layer without keys clears them even though
    // it returns false.
    A.U1 = B.V1 = 9.0f;
    EXPECT_FALSE(Empty->GetUVKeysAt(0.0f, A, B, Fraction));
    EXPECT_EQ(A.U1, 0.0f);
    EXPECT_EQ(B.V1, 0.0f);
}

TEST_F(VFXAssetTest, AfterLoadDerivesFramesAndScratch)
{
    UVFXSpriteInfo* Layer = MakeLayer({0.5f, 1.0f});
    Layer->StartTime = 0.2f;
    Layer->EndTime = 2.0f;
    Layer->LoopWindow.StartTime = 0.5f;
    Layer->LoopWindow.EndTime = 1.0f;
    // Four stale entries must be replaced by one zero per key, here two.
    Layer->KeyScratch = {4, 4, 4, 4};
    Layer->PostLoad();
    // Frames are seconds at 30 per second: 0.5 gives 15, 0.2 gives 6 and 2.0 gives 60.
    EXPECT_EQ(Layer->UVKeys[0].Frame, 15);
    EXPECT_EQ(Layer->UVKeys[1].Frame, 30);
    EXPECT_EQ(Layer->StartFrame, 6);
    EXPECT_EQ(Layer->EndFrame, 60);
    EXPECT_EQ(Layer->LoopWindow.EndFrame, 30);
    EXPECT_EQ(Layer->KeyScratch, (TArray<int32>{0, 0}));

    // The way back: only the frame is changed, and the time must follow as 45 / 30 = 1.5 seconds.
    Layer->UVKeys[1].Frame = 45;
    Layer->SetKeyTimesFromFrames();
    EXPECT_FLOAT_EQ(Layer->UVKeys[1].Time, 45.0f * 0.033333335f);
}

TEST_F(VFXAssetTest, SpriteSetListsActiveLayersAndClampsTime)
{
    auto* Set = Make<UVFXSpriteSet>();
    UVFXSpriteInfo* Early = MakeLayer({});
    Early->StartTime = 0.0f;
    Early->EndTime = 1.0f;
    UVFXSpriteInfo* Late = MakeLayer({});
    Late->StartTime = 1.0f;
    Late->EndTime = 2.0f;
    // The null entry must be passed over both by PostLoad and by the layer queries below.
    Set->Layers = {Early, nullptr, Late};
    Set->Length = 2.0f;
    Set->PostLoad();
    EXPECT_EQ(Set->LengthFrames, 60);
    EXPECT_EQ(Set->ClampToLength(5.0f), 2.0f);
    EXPECT_EQ(Set->ClampToLength(1.5f), 1.5f);

    // The list starts with one entry to show that results are appended and not written over it.
    // Time 1.0 is the end of one layer and the start of the other, and both count as active, so
    // the return value is the 2 added layers while the list holds 3.
    TArray<UVFXSpriteInfo*> Out{Late};
    EXPECT_EQ(Set->GetLayersAt(1.0f, Out), 2);
    EXPECT_EQ(Out, (TArray<UVFXSpriteInfo*>{Late, Early, Late}));
    EXPECT_EQ(Set->GetLayersAt(3.0f, Out), 0);
}

TEST_F(VFXAssetTest, VertexSetPicksByWeight)
{
    auto* Set = Make<UVFXVertexSet>();
    // Each entry is a vertex index and a weight. Weights 1 and 3 make the total of 4, so draw 0
    // picks entry 0 and draws 1 to 3 pick entry 1.
    Set->Entries = {{0, 1}, {2, 3}};
    Set->TotalWeight = 4;
    // The weighted pick reads RandomInt(4) = word % 4.
    FVFXUtility Mirror = *GetVFXUtility();
    // The mirror was copied before the first pick and has to draw once for each pick. One extra or
    // missing draw on either side would put the two sequences out of step for the rest of the
    // test.
    for (int32 I = 0; I < 12; ++I)
    {
        const uint32 R = Mirror.RandomInt(4);
        EXPECT_EQ(Set->PickEntry(true), R == 0 ? 0 : 1) << "draw " << R;
    }
    // An unweighted pick draws over the number of entries, 2, instead of the total weight, and the
    // drawn number is the entry index itself.
    const uint32 R = Mirror.RandomInt(2);
    EXPECT_EQ(Set->PickEntry(false), int32(R));
}

TEST_F(VFXAssetTest, VertexSetPositionsComeFromTheMeshScaled)
{
    auto* Set = Make<UVFXVertexSet>();
    // Only entry 0 names a vertex the mesh has. The mesh holds vertices 0 to 3, so 9 and -1 must
    // both be refused.
    Set->Entries = {{3, 1}, {9, 1}, {-1, 1}};
    Set->TotalWeight = 3;
    Set->Scale = FVector(2, 3, 4);
    FVector Out(7, 7, 7);
    EXPECT_FALSE(Set->GetEntryPosition(0, Out)) << "no mesh";
    Set->Mesh = MakeMesh();
    EXPECT_TRUE(Set->GetEntryPosition(0, Out));
    // Vertex 3 sits at (3, 1, 2), and scaling each axis by (2, 3, 4) gives (6, 3, 8).
    EXPECT_EQ(Out, FVector(6, 3, 8));
    struct FCase
    {
        int32 Entry;
        const char* Why;
    };
    for (const FCase& C : {FCase{1, "vertex past the mesh"}, FCase{2, "negative vertex"},
                           FCase{3, "entry past the list"}, FCase{-1, "negative entry"}})
    {
        // A failed lookup must leave the caller's vector as it was, so each case starts from a
        // known value.
        FVector Untouched(5, 5, 5);
        EXPECT_FALSE(Set->GetEntryPosition(C.Entry, Untouched)) << C.Why;
        EXPECT_EQ(Untouched, FVector(5, 5, 5)) << C.Why;
    }
}

TEST_F(VFXAssetTest, AssetsLoadFromTheirTextForm)
{
    const TArray<UObject*> Objects = ImportAllText(ReadEffect("VFXAssets.t3d"));
    UVFXSpriteSet* Set = nullptr;
    UVFXLightData* Point = nullptr;
    UVFXLightData* Spot = nullptr;
    UVFXVertexSet* Vertices = nullptr;
    for (UObject* Obj : Objects)
    {
        if (auto* S = Cast<UVFXSpriteSet>(Obj))
            Set = S;
        else if (auto* L = Cast<UVFXLightData>(Obj))
            (L->LightKind == VFXLIGHT_Spot ? Spot : Point) = L;
        else if (auto* V = Cast<UVFXVertexSet>(Obj))
            Vertices = V;
    }
    ASSERT_NE(Set, nullptr);
    ASSERT_EQ(Set->Layers.size(), 2u);
    ASSERT_NE(Set->Layers[1], nullptr);
    EXPECT_EQ(Set->LengthFrames, 30);
    EXPECT_EQ(Set->Layers[1]->UVKeys.size(), 2u);
    EXPECT_EQ(Set->Layers[1]->UVKeys[1].Frame, 15);
    EXPECT_EQ(Set->Layers[1]->UVKeys[1].Flip, 1u);
    ASSERT_NE(Point, nullptr);
    ASSERT_NE(Spot, nullptr);
    EXPECT_EQ(Point->LightValueA, 7);
    EXPECT_FLOAT_EQ(Point->Radius.Evaluate(0.0f), 256.0f);
    EXPECT_FLOAT_EQ(Spot->OuterConeAngle.Evaluate(0.0f), 40.0f);
    ASSERT_NE(Vertices, nullptr);
    EXPECT_EQ(Vertices->TotalWeight, 4);
    Vertices->Mesh = MakeMesh(); // meshes are imported, not text: the fixture's own
    FVector Position;
    EXPECT_TRUE(Vertices->GetEntryPosition(1, Position));
    // Every vertex of the test mesh has Y = 1 and Z = 2, so a result of 1 and 20 shows Y and Z
    // scales of 1 and 10 taken from the text.
    EXPECT_EQ(Position, FVector(2, 1, 20));

    EXPECT_TRUE(AVFXPointLight::StaticClass()->IsChildOf(APointLight::StaticClass()));
    EXPECT_TRUE(AVFXSpotLight::StaticClass()->IsChildOf(ASpotLight::StaticClass()));
}

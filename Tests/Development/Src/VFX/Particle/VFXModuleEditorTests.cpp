// The editor's side of the module families: the 3D previews, the curves a
// curve editor is given, and the level reselection of the texture matrix.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "VFXTestKit.h"

#include <algorithm>
#include <cstring>

namespace
{
// Keeps the lines and points drawn.
class FPreviewPDI : public FPrimitiveDrawInterface
{
public:
    struct FMark
    {
        FVector Position;
        FLinearColor Colour;
        float Size;
        uint8 Group;
    };
    FPreviewPDI() : FPrimitiveDrawInterface(nullptr) {}
    // Meshes leave no record, so a test on Lines or Points can't notice one.
    void DrawMesh(const FMeshElement&) override {}
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Colour, uint8 Group) override
    {
        Lines.push_back({Start, End, Colour, Group});
    }
    void DrawPoint(const FVector& Position, const FLinearColor& Colour, float Size, uint8 Group) override
    {
        Points.push_back({Position, Colour, Size, Group});
    }
    // DrawLine fills this by position, as DrawPoint does FMark, so the member order must match the
    // braces there.
    struct FLine
    {
        FVector Start, End;
        FLinearColor Colour;
        uint8 Group;
    };
    TArray<FLine> Lines;
    TArray<FMark> Points;
};

class VFXModuleEditorTest : public FVFXModuleTest
{
protected:
    void TearDown() override
    {
        // GIsEditor is global. Resetting it here keeps editor mode out of the next test, even when
        // a test body ends early.
        GIsEditor = false;
        FVFXModuleTest::TearDown();
    }
};
} // namespace

TEST_F(VFXModuleEditorTest, TheVertexSetPreviewDrawsEachEntryWhereTheComponentPutsIt)
{
    FEffect E = MakeEffect();
    E.Emitter->EmitterEditorColor = FColor(10, 200, 30, 255);
    auto* Module = AddModule<UVFXParticleModuleLocationVertexSet>(E);
    Module->VertexSet = MakeTestVertexSet(Module, true);
    // The first number of an entry is the vertex index. Index 7 checks that an entry without a
    // vertex is skipped and doesn't stop the preview or draw a stray point.
    Module->VertexSet->Entries = {{0, 1}, {2, 1}, {7, 1}}; // the last names no vertex
    Start(E);
    // 16384 units are a quarter turn of yaw, which takes local X to world Y. A vertex at local (1,
    // 0, 0) therefore shows at (500, 1, 0), so both the turn and the move have to be applied to
    // get the expected points.
    Instance->Component->LocalToWorld = FRotationTranslationMatrix(FRotator(0, 16384, 0), FVector(500, 0, 0));
    FPreviewPDI PDI;
    Module->DrawPreview(Instance, nullptr, &PDI);
    // Asserted, as the lines below index both points.
    ASSERT_EQ(PDI.Points.size(), 2u);
    EXPECT_TRUE(PDI.Points[0].Position.Equals(FVector(500, 1, 0), 1e-3f));
    EXPECT_TRUE(PDI.Points[1].Position.Equals(FVector(500, 3, 0), 1e-3f));
    for (const auto& P : PDI.Points)
    {
        EXPECT_EQ(P.Colour, FLinearColor(FColor(10, 200, 30, 255)));
        EXPECT_EQ(P.Size, 10.0f);
        EXPECT_EQ(P.Group, SDPG_Foreground);
    }
}

TEST_F(VFXModuleEditorTest, TheMeshVertexPreviewDrawsThePresentSlab)
{
    FEffect E = MakeEffect();
    auto* Module = AddModule<UVFXParticleModuleLocationMeshVertex>(E);
    Module->SweepAxis = VFXSWEEP_XUp;
    Module->SlabScale = FVector(0.5f, 1.0f, 1.0f);
    // On a mesh spanning X 0..40 the scale of 0.5 leaves 0..20, and the half-done sweep shifts
    // that by 20 to 20..40. Y and Z have scale 1 and keep their full extent.
    SetFloat(Module->SweepFraction, Module, 0.5f);
    Start(E);
    FPreviewPDI PDI;
    Module->DrawPreview(Instance, nullptr, &PDI);
    EXPECT_TRUE(PDI.Lines.empty()) << "no lists built yet: no slab";

    auto* Mesh = Keep(Make<USkeletalMesh>());
    Mesh->LODModels.resize(1);
    // Reference positions turned a quarter about X: these land on X 0..40, Y -2..2, Z -4..4.
    const FMatrix Back = FRotationMatrix(FRotator(0, 0, -16384)).InverseSafe();
    // The points set both ends of each axis. Y and Z differ in extent, 2 against 4, so a preview
    // that left out the quarter turn would swap them and fail the box check.
    for (const FVector& P : {FVector(0, 0, 0), FVector(40, 0, 0), FVector(20, 2, 0), FVector(20, -2, 0),
                             FVector(20, 0, 4), FVector(20, 0, -4)})
    {
        FSoftSkinVertex V;
        // Stores the point in the mesh's reference frame: (20, 0, 4) becomes (20, 4, 0), and the
        // roll of -16384 brings it back. Back holds a rotation alone, so TransformNormal loses no
        // translation.
        V.Position = Back.TransformNormal(P);
        Mesh->LODModels[0].Vertices.push_back(V);
    }
    auto* MeshComponent = Keep(Make<USkeletalMeshComponent>());
    MeshComponent->SkeletalMesh = Mesh;
    // The mesh and the follow flag are both in place before BuildLists, which has to return lists
    // for the slab to be drawn.
    Instance->Component->FollowedMesh = MeshComponent;
    Instance->Component->VFXFlags |= PSCFLAG_FollowMesh;
    ASSERT_NE(Module->BuildLists(Instance), nullptr);
    Module->DrawPreview(Instance, nullptr, &PDI);
    // The same PDI served the earlier call, so 12 also relies on that call having drawn nothing.
    // Twelve is the number of edges of a box.
    ASSERT_EQ(PDI.Lines.size(), 12u); // a box
    // Low starts huge and High hugely negative, so the first corner replaces both.
    FVector Low(1e9f, 1e9f, 1e9f), High(-1e9f, -1e9f, -1e9f);
    for (const auto& L : PDI.Lines)
    {
        EXPECT_EQ(L.Colour, FLinearColor(FColor(255, 0, 0, 255)));
        EXPECT_EQ(L.Group, SDPG_World);
        for (const FVector& P : {L.Start, L.End})
            Low = FVector(std::min(Low.X, P.X), std::min(Low.Y, P.Y), std::min(Low.Z, P.Z)),
            High = FVector(std::max(High.X, P.X), std::max(High.Y, P.Y), std::max(High.Z, P.Z));
    }
    // X: 0..40 scaled by 0.5 and moved half way along the sweep.
    EXPECT_TRUE(Low.Equals(FVector(20, -2, -4), 1e-3f)) << Low.X << " " << Low.Y << " " << Low.Z;
    EXPECT_TRUE(High.Equals(FVector(40, 2, 4), 1e-3f)) << High.X << " " << High.Y << " " << High.Z;
}

// A point light's reach about each moving particle, its radius at the
// particle's age; the second light also scales by the component and the
// particle; spot lights and a missing wireframe material draw nothing.
TEST_F(VFXModuleEditorTest, TheLightPreviewDrawsEachPointLightsReach)
{
    // The order of the cases matters: the material is created by the first case that wants it and
    // then stays, so the case without it has to come first.
    struct FCase
    {
        const char* Name;
        bool bSecond;
        int32 Kind;
        bool bWireframe;
        float Radius; // expected, 0: nothing drawn
    } Cases[] = {
        {"no wireframe material", false, VFXLIGHT_Point, false, 0.0f}, // before it is made
        {"point light", false, VFXLIGHT_Point, true, 60.0f},
        {"second light", true, VFXLIGHT_Point, true, 60.0f * 2.0f * 3.0f * 4.0f},
        {"spot light", false, VFXLIGHT_Point + 1, true, 0.0f},
    };
    UMaterial* Wireframe = nullptr;
    for (const FCase& C : Cases)
    {
        // The module is never handed this material. It merely exists under this package and name,
        // which is what tells the later cases from the first.
        if (C.bWireframe && !Wireframe)
            Wireframe = Keep(ConstructObject<UMaterial>(CreatePackage(TEXT("EngineMaterials")),
                                                        FName(TEXT("WireframeMaterial"))));
        FEffect E = MakeEffect();
        // Both kinds are driven through the base pointer, so the same DrawPreview call below
        // reaches either one.
        UVFXParticleModuleLight* Light =
            C.bSecond ? AddModule<UVFXParticleModuleLight2>(E) : AddModule<UVFXParticleModuleLight>(E);
        Light->LightData = Make<UVFXLightData>(Light);
        Light->LightData->LightKind = C.Kind;
        // Radius 20 a second of age.
        SetFloatLine(Light->LightData->Radius, Light->LightData, {{0.0f, 0.0f}, {10.0f, 200.0f}});
        Start(E);
        // These factors count for the second light alone: 60 * 2 (Scale) * 3 (Scale3D.X) * 4
        // (Size.X) = 1440. The plain point light must stay at 60 in spite of them.
        Instance->Component->Scale = 2.0f;
        Instance->Component->Scale3D = FVector(3, 1, 1);
        FBaseParticle* P = SpawnWithAll(std::initializer_list<UParticleModule*>{});
        // A lifetime of 1 / 0.25 = 4 s at 0.75 gives an age of 3 s, and 20 * 3 = 60. Reading the
        // curve at the relative time would give 15 instead, so the case tells the two apart.
        P->OneOverMaxLifetime = 0.25f;
        P->RelativeTime = 0.75f; // three seconds old
        P->Size = FVector(4, 4, 4);
        FVFXCoreBlock* Core = Instance->GetCore(P);
        ASSERT_NE(Core, nullptr);
        // The expected centre is the translation of the core block's matrix, (7, 8, 9), which is
        // why the particle's own location is left alone here.
        const FMatrix T = FTranslationMatrix(FVector(7, 8, 9));
        std::memcpy(Core->Transform, T.M, sizeof(T.M));
        FPreviewPDI PDI;
        Light->DrawPreview(Instance, nullptr, &PDI);
        if (C.Radius == 0.0f)
            EXPECT_TRUE(PDI.Lines.empty()) << C.Name;
        else
        {
            ASSERT_FALSE(PDI.Lines.empty()) << C.Name;
            // The reach is measured as the greatest distance of a line start from the centre, so
            // the test doesn't depend on how many segments are drawn or in which order.
            float Far = 0.0f;
            for (const auto& L : PDI.Lines)
            {
                Far = std::max(Far, (L.Start - FVector(7, 8, 9)).Size());
                EXPECT_EQ(L.Group, SDPG_World) << C.Name;
            }
            // The tolerance grows with the radius: 0.06 at 60, 1.44 at 1440.
            EXPECT_NEAR(Far, C.Radius, C.Radius * 1e-3f) << C.Name;
        }
    }
}

TEST_F(VFXModuleEditorTest, ALightModuleGivesTheLightDataCurvesFirst)
{
    FEffect E = MakeEffect();
    auto* Light = AddModule<UVFXParticleModuleLight>(E);
    Light->LightData = Make<UVFXLightData>(Light);
    // Gives the light data a distribution object, so that Data isn't empty and the order of the
    // two groups can be told.
    SetFloat(Light->LightData->Radius, Light->LightData, 100.0f);
    TArray<UObject*> Curves;
    Light->GetCurveObjects(Curves);
    TArray<UObject*> Own;
    GetRawDistributionObjects(Light, Own);
    TArray<UObject*> Data;
    GetRawDistributionObjects(Light->LightData, Data);
    ASSERT_FALSE(Data.empty());
    // The order is part of the check: the light data's objects come first, then the module's own.
    TArray<UObject*> Expected = Data;
    Expected.insert(Expected.end(), Own.begin(), Own.end());
    EXPECT_EQ(Curves, Expected);
    // A module without light data must still give its own curves.
    Light->LightData = nullptr;
    Curves.clear();
    Light->GetCurveObjects(Curves);
    EXPECT_EQ(Curves, Own);
}

// In the editor the texture matrix picks the instance's level again before
// it marks the level's required module; in the game it keeps the one it has.
TEST_F(VFXModuleEditorTest, TheTextureMatrixReselectsTheLevelInTheEditor)
{
    // Both runs build the same stale state, so the editor flag is the one difference between them.
    for (const bool bEditor : {false, true})
    {
        FEffect E = MakeEffect();
        auto* Matrix = AddModule<UVFXParticleModuleTextureMatrix>(E);
        E.Required->InterpolationMethod = PSUVIM_Linear;
        auto* Level1 = Make<UParticleLODLevel>(E.Emitter);
        auto* Required1 = Make<UVFXParticleModuleRequired>(E.Emitter);
        Level1->RequiredModule = Required1;
        Level1->Level = 1;
        E.Emitter->LODLevels.push_back(Level1);
        Start(E);
        Instance->SetCurrentLODIndex(1);
        // The index now says 1 while the pointer still names level 0. The game run must keep the
        // pointer, and the editor run must follow the index to Level1.
        Instance->CurrentLODLevel = E.Level; // stale: the editor changed the levels
        // Set just around the update, so that the effect is built and started in game mode in both
        // runs.
        GIsEditor = bEditor;
        UpdateWith(Matrix, 0.0f);
        GIsEditor = false;
        EXPECT_EQ(Instance->CurrentLODLevel, bEditor ? Level1 : E.Level) << "editor " << bEditor;
        // The mark has to land on the required module of the level in use after the update:
        // Required1 in the editor, the first level's in the game.
        auto* Marked = Cast<UVFXParticleModuleRequired>(bEditor ? Level1->RequiredModule : E.Required);
        ASSERT_NE(Marked, nullptr);
        EXPECT_TRUE(Marked->RequiredFlags & VFXREQUIRED_TextureMatrix) << "editor " << bEditor;
    }
}

// The colour module's curves go to the editor as floating-point colour
// curves; editing bClampAlpha puts them back with the alpha clamp to match,
// in the setup of the system that owns the module.
TEST_F(VFXModuleEditorTest, EditingTheAlphaClampRefreshesTheColourCurves)
{
    enum EOwner
    {
        OwnedBySystem,
        OwnedByLevel,
        OwnedByEmitter, // not a place the module is shown from
    };
    // One edit of the module: where it is owned, which property is reported as changed, and
    // whether the curve entries should follow.
    struct FCase
    {
        EOwner Owner;
        const char* Changed;
        bool bRefreshed;
    };
    const FCase Cases[] = {
        {OwnedBySystem, "bClampAlpha", true},
        {OwnedByLevel, "bClampAlpha", true},
        {OwnedByEmitter, "bClampAlpha", false},
        {OwnedByLevel, "AlphaOverTime", false},
    };
    for (const FCase& C : Cases)
    {
        FEffect E = MakeEffect();
        // The module's outer is what varies here. PostEditChange gets no setup, so the module has
        // to reach the system's one through its owner.
        UObject* Outer = C.Owner == OwnedBySystem  ? static_cast<UObject*>(E.System)
                         : C.Owner == OwnedByLevel ? static_cast<UObject*>(E.Level)
                                                   : static_cast<UObject*>(E.Emitter);
        auto* Colour = Make<UVFXOrvoParticleModuleColorOverTime>(Outer);
        Colour->ModuleEditorColor = FColor(10, 20, 30, 255);
        SetVectorLine(Colour->ColorOverTime, Colour, {{0.0f, FVector(0, 0, 0)}, {1.0f, FVector(1, 1, 1)}});
        SetFloatLine(Colour->AlphaOverTime, Colour, {{0.0f, 2.0f}, {1.0f, 0.0f}});
        auto* Setup = Make<UInterpCurveEdSetup>(E.System);
        // Hung on the system as well as passed to AddModuleCurvesToEditor below, because the later
        // refresh has only the system to find it by.
        E.System->CurveEdSetup = Setup;

        Colour->AddModuleCurvesToEditor(Setup);
        const TArray<FCurveEdEntry>& Curves = Setup->GetCurrentTab().Curves;
        ASSERT_EQ(Curves.size(), 2u);
        for (const FCurveEdEntry& Entry : Curves)
        {
            EXPECT_TRUE(Entry.bColorCurve && Entry.bFloatingPointColorCurve);
            EXPECT_EQ(Entry.CurveColor, FColor(10, 20, 30, 255));
            EXPECT_FALSE(Entry.bHideCurve);
        }
        EXPECT_EQ(Curves[0].CurveName.ToUtf8(), "ColorOverTime");
        EXPECT_FALSE(Curves[0].bClamp) << "a vector curve is never clamped";
        EXPECT_EQ(Curves[1].CurveName.ToUtf8(), "AlphaOverTime");
        // bClampAlpha isn't touched before this point, so the check also relies on the class
        // having it on by default.
        EXPECT_TRUE(Curves[1].bClamp && Curves[1].ClampLow == 0.0f && Curves[1].ClampHigh == 1.0f);

        // The flag changes before the notification, as PostEditChange has to see the new value.
        Colour->bClampAlpha = false;
        Colour->PostEditChange(Colour->GetClass()->FindProperty(FString::FromUtf8(C.Changed)));
        // A refresh must replace the two entries, not add two more. The tab is fetched again here
        // because the refresh may have rebuilt what Curves refers to.
        ASSERT_EQ(Setup->GetCurrentTab().Curves.size(), 2u) << C.Changed;
        // A refreshed entry follows the flag, now off, so bClamp is false. Without a refresh the
        // entry keeps its old clamp, so bClamp stays true.
        EXPECT_EQ(Setup->GetCurrentTab().Curves[1].bClamp, !C.bRefreshed)
            << "owner " << int(C.Owner) << " changed " << C.Changed;
    }

    // No setup on the system, or no property: nothing to refresh.
    FEffect E = MakeEffect();
    auto* Colour = Make<UVFXOrvoParticleModuleColorOverTime>(E.System);
    // These three calls have no result to compare; the test is that they return with no setup or
    // property to work on.
    Colour->PostEditChange(Colour->GetClass()->FindProperty(FString(TEXT("bClampAlpha"))));
    Colour->PostEditChange(nullptr);
    Colour->AddModuleCurvesToEditor(nullptr);
}

// The sample figure's two overlays on screen: begun, blended and ended
// through the mesh component's natives in a headless world, drawn at the
// blend-in, mid-clip and after the blend-out.
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "EngineHooks/Integration/EngineGameClasses.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Editor/MeshImport.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Platform/Engine/MaterialTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr int32 GWidth = 120, GHeight = 160;
// Half of the 0.1 s blend, so one step lands in the middle of a blend-in or blend-out, and eight
// steps reach 0.4 s.
constexpr float Step = 0.05f;

// SetUp loads the figure and its tree without needing a graphics context; MakeDrawingWorld adds
// the drawing part later, so a machine that cannot draw skips the test instead of failing in
// SetUp.
class AnimationOverlayImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine's and the game's classes are registered before the tree is read further down,
        // because its text can only be turned into objects of classes that are known by then.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        ClearNativeLookups();
        EnginePackageGameClassRegistrant(); // the game's node classes and the natives
        // GWorld and the shader directory are global, so the old values are kept here and put back
        // in TearDown for the tests that follow.
        SavedWorld = GWorld;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        OldShaders = GetShaderSourceDirectory();
        Package = CreatePackage(TEXT("CC0010_OVERLAY_T"));
        Package->AddToRoot();
        FString Error;
        ASSERT_TRUE(Import("CC0010_SK_00", TEXT("CC0010_SK_00"), TEXT("CC0010_AS_00"), Figure, Error))
            << Error.ToUtf8();
        // The face file is imported with an empty mesh name; the test uses nothing of the result
        // but its animation set.
        ASSERT_TRUE(Import("FX_EVT", TEXT(""), TEXT("FX_EVT"), Face, Error)) << Error.ToUtf8();
        FString Text;
        ASSERT_TRUE(GFileManager->LoadFileToString(Text, FString::FromUtf8(FigureFile("CC0010_AT_00.t3d"))));
        TArray<UObject*> Objects;
        ASSERT_TRUE(ImportObjectsText(Text, Package, Objects, Error)) << Error.ToUtf8();
        // The tree is expected as the first object of the text. An empty list or a first object of
        // another class both give null and stop SetUp at the assertion.
        Tree = Objects.empty() ? nullptr : Cast<UAnimTree>(Objects[0]);
        ASSERT_NE(Tree, nullptr);
    }
    void TearDown() override
    {
        // The actors go while the scene still exists, so their components can leave it in order.
        for (AActor* Actor : Actors)
            World->DestroyActor(Actor);
        Actors.clear();
        Context.reset();
        Scene.reset();
        // The world holds a bare pointer to the scene that the fixture owns, so it is cleared
        // before CleanupWorld runs.
        World->Scene = nullptr;
        World->CleanupWorld();
        World->RemoveFromRoot();
        GWorld = SavedWorld;
        // TearDown runs even when an assertion ended SetUp early, and the material is made only
        // for a drawn figure, so both pointers may still be null here.
        if (Package)
        {
            Package->RemoveFromRoot();
            UObject::StaticDestroyObject(Package);
        }
        if (Material)
            Material->RemoveFromRoot();
        ClearNativeLookups();
        // Collection comes after the roots are removed; before that, the world and the material
        // would survive it.
        UObject::CollectGarbage();
        SetShaderSourceDirectory(OldShaders);
    }

    static std::string FigureFile(const char* Name) { return std::string(VDK_FIGURE_DIR) + "/" + Name; }
    // Adds ".gltf" to the file name, so callers pass the bare name, and puts what it makes into
    // Package. On failure it returns false with the reason in Error.
    bool Import(const char* File, const TCHAR* MeshName, const TCHAR* SetName, FMeshImportResult& Out,
                FString& Error)
    {
        FMeshImportOptions Options;
        Options.MeshName = MeshName;
        Options.AnimSetName = SetName;
        return ImportMeshFile(FString::FromUtf8(FigureFile(File) + ".gltf"), Package, Options, Out, Error);
    }

    // A world that draws: one directional light and some ambient, the source
    // tree's shaders, a headless context.
    bool MakeDrawingWorld()
    {
        Context = std::make_unique<FImageTestContext>(GWidth, GHeight);
        // Returning here leaves the scene unmade but keeps Context, from which the test reads the
        // reason for its skip message.
        if (!Context->IsReady())
            return false;
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        Scene = std::make_unique<FScene>(World);
        World->Scene = Scene.get();
        Scene->AmbientColor = FLinearColor(0.15f, 0.15f, 0.15f);
        auto Light = std::make_unique<FLightSceneInfo>();
        Light->LightType = LightType_Directional;
        // The vector points down and towards negative X, away from the eye in DrawView at positive
        // X, so the light falls on the side that is drawn.
        Light->Direction = FVector(-1.0f, 0.4f, -0.6f).SafeNormal();
        Light->Color = FLinearColor(0.9f, 0.9f, 0.9f);
        // There is no light component behind this light, so a made-up non-null pointer takes its
        // place. release() gives the light up to the scene; the fixture no longer frees it.
        Scene->AddLight(reinterpret_cast<ULightComponent*>(1), Light.release());
        return true;
    }

    // The figure with its tree, on an actor at the origin; drawn when
    // bDrawn (else a twin that only animates).
    USkeletalMeshComponent* MakeFigure(bool bDrawn)
    {
        AActor* Actor = World->SpawnActor<AActor>();
        // TearDown destroys the actors through this list, so an actor spawned elsewhere would have
        // to be added to it too.
        Actors.push_back(Actor);
        auto* Mesh = ConstructObject<USkeletalMeshComponent>(Actor);
        Mesh->SkeletalMesh = Figure.SkeletalMesh;
        Mesh->AnimSets = {Figure.AnimSet};
        Mesh->SetAnimTreeTemplate(Tree);
        if (bDrawn)
        {
            if (!Material)
            {
                // The material is made once, for the first drawn figure, and rooted because the
                // fixture's own pointer does not keep it from being collected.
                Material = MakeLitSkinnedMaterial(0.8f, 0.6f, 0.3f);
                Material->AddToRoot();
            }
            Mesh->SetMaterial(0, Material);
            Actor->AttachComponent(Mesh);
        }
        return Mesh;
    }

    // Calls the component's native of that script name as the script does.
    static void CallMesh(USkeletalMeshComponent* Mesh, const char* Function, void* Params = nullptr)
    {
        const std::string Text = std::string("intUSkeletalMeshComponentexec") + Function;
        FNativeThunk Thunk = FindNativeByLookupText(Text.c_str());
        ASSERT_NE(Thunk, nullptr) << Text;
        Thunk(Mesh, Params);
    }

    // A frame: the tree moves on, then the script's tick functions run.
    static void Frame(USkeletalMeshComponent* Mesh, float Delta)
    {
        Mesh->TickAnimation(Delta);
        CallMesh(Mesh, "QuorFaceFxExecTickFunc");
        CallMesh(Mesh, "AnimControlExecTickFunc");
    }

    // The figure from the front (its parts are small boxes at the joints).
    FImage DrawView()
    {
        FSceneViewFamily Family;
        Family.Scene = Scene.get();
        Family.TargetSizeX = GWidth;
        Family.TargetSizeY = GHeight;
        // The eye stands 270 units in front of the figure at height 100 and looks at height 90.
        // The stored pictures depend on these numbers and on the image size.
        const FVector Eye(270.0f, 0.0f, 100.0f);
        const FMatrix ViewMatrix = MakeLookAtViewMatrix(Eye, FVector(0.0f, 0.0f, 90.0f), FVector(0, 0, 1));
        // The projection takes half the field of view in radians: 34 degrees halved is 17, about
        // 0.297. The aspect ratio is 120 / 160 = 0.75.
        const FMatrix Projection = MakePerspectiveProjection(34.0f * 0.5f * float(PI) / 180.0f,
                                                             float(GWidth) / float(GHeight), 10.0f);
        Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(GWidth), float(GHeight), ViewMatrix, Projection,
                                  FLinearColor(0.05f, 0.05f, 0.12f));
        RenderViewFamily(Family);
        return Context->ReadBack();
    }
    // The picture beside the test's output, for a person to look at.
    static void WritePicture(const FImage& Image, const char* Name)
    {
        FString Error;
        // A failed write is reported but does not stop the test, so the comparison with the stored
        // picture still runs.
        EXPECT_TRUE(appSavePng(FString::FromUtf8(Name), Image, Error)) << Error.ToUtf8();
    }

    UWorld* World = nullptr;
    UWorld* SavedWorld = nullptr;
    UPackage* Package = nullptr;
    FMeshImportResult Figure, Face;
    UAnimTree* Tree = nullptr;
    UMaterial* Material = nullptr;
    TArray<AActor*> Actors;
    std::unique_ptr<FImageTestContext> Context;
    std::unique_ptr<FScene> Scene;
    FString OldShaders;
};

// The local atoms of two components within a tolerance.
void ExpectSamePose(const USkeletalMeshComponent* Expected, const USkeletalMeshComponent* Actual)
{
    // The loop indexes both arrays with one counter, so different lengths have to end the check
    // here.
    ASSERT_EQ(Expected->LocalAtoms.size(), Actual->LocalAtoms.size());
    for (size_t I = 0; I < Expected->LocalAtoms.size(); ++I)
    {
        const FBoneAtom& A = Expected->LocalAtoms[I];
        const FBoneAtom& B = Actual->LocalAtoms[I];
        EXPECT_LT(FDist(A.Translation, B.Translation), 1e-3f) << "bone " << I;
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product. A value of 0.9999 is still accepted, which for unit quaternions is an angle of
        // 2 * acos(0.9999), about 0.028 radians or 1.6 degrees.
        EXPECT_NEAR(std::abs(A.Rotation | B.Rotation), 1.0f, 1e-4f) << "bone " << I;
    }
}

TEST_F(AnimationOverlayImageTest, TheFigureBlendsBothOverlaysInPlaysThemAndIsItsOwnAgainAfterTheBlendOut)
{
    if (!MakeDrawingWorld())
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL): " << Context->GetReason().ToUtf8();
    USkeletalMeshComponent* Mesh = MakeFigure(true);
    USkeletalMeshComponent* Base = MakeFigure(false); // the same tree with no overlay
    const FName Attack(TEXT("attack"));

    // Begin both through the natives: the event overlay over no extra sets,
    // the face overlay on "FX_EVT"; the event clip is the figure's swing.
    UAnimTree* MeshTree = Cast<UAnimTree>(Mesh->Animations);
    ASSERT_NE(MeshTree, nullptr);
    // Beginning the face overlay replaces the tree's face set, so the old one is noted first for
    // the check at the end that it came back.
    UAnimSet* const TreeFaceSet = MeshTree->FaceFXAnimations;
    FMeshNativeAnimSetsParms Sets;
    CallMesh(Mesh, "AnimControlBegin", &Sets);
    FMeshNativeObjectParms FaceSet{Face.AnimSet};
    CallMesh(Mesh, "QuorFaceFxBegin", &FaceSet);
    ASSERT_EQ(Mesh->EventOverlayCount, 1);
    ASSERT_EQ(Mesh->FaceOverlayCount, 1);
    auto* EventHub = Cast<UAnimNodeQuorHub>(Mesh->FindAnimNode(NAME_EventAnimHub));
    auto* FaceHub = Cast<UAnimNodeBlendPerBone>(Mesh->FindAnimNode(NAME_FaceAnimHub));
    auto* FaceLeaf = Cast<UAnimNodeFaceFX>(Mesh->FindAnimNode(NAME_FaceAnimSeqMain));
    ASSERT_TRUE(EventHub && FaceHub && FaceLeaf);
    // No time or clip has been sent to the face yet: the begin itself has put "Idle_01" of the
    // given set on the main node.
    EXPECT_EQ(FaceLeaf->AnimSeq, Face.AnimSet->FindSequenceByName(FName(TEXT("Idle_01"))));

    float Time = 0.0f;
    // The event clip is moved by the position sent here, while the face clip runs on with the
    // tree's tick. The twin gets the same Delta in each step, or its pose could not be compared at
    // the end.
    auto Advance = [&](float Delta)
    {
        Time += Delta;
        FMeshNativePositionParms Position{FName(TEXT("Main")), 0, Attack, Time, 0};
        CallMesh(Mesh, "AnimControlSetAnimPosition", &Position);
        Frame(Mesh, Delta);
        Frame(Base, Delta);
    };
    // A frame of zero length puts both figures at time 0 with the clip chosen, before any blend
    // has moved.
    FMeshNativePositionParms Start{FName(TEXT("Main")), 0, Attack, 0.0f, 0};
    CallMesh(Mesh, "AnimControlSetAnimPosition", &Start);
    Frame(Mesh, 0.0f);
    Frame(Base, 0.0f);

    // Half way through the 0.1 s blend-in.
    Advance(Step);
    // One step of 0.05 s out of 0.1 s gives 0.5 on both hubs.
    EXPECT_NEAR(EventHub->Position, 0.5f, 0.01f);
    EXPECT_NEAR(FaceHub->Child2Weight, 0.5f, 0.01f);
    FImage BlendIn = DrawView();
    // The picture is written before it is compared, so there is one to look at when the comparison
    // fails.
    WritePicture(BlendIn, "AnimationOverlayBlendIn.png");
    EXPECT_TRUE(MatchesImageFixture(BlendIn, "AnimationOverlayBlendIn.png"));

    // Mid-clip: the arm is up (0.4 s), the face clip turns the head.
    for (int32 F = 0; F < 7; ++F)
        Advance(Step);
    EXPECT_FLOAT_EQ(EventHub->Position, 1.0f);
    EXPECT_FLOAT_EQ(FaceHub->Child2Weight, 1.0f);
    EXPECT_NEAR(FaceLeaf->CurrentTime, 0.4f, 1e-4f);
    FImage MidClip = DrawView();
    WritePicture(MidClip, "AnimationOverlayMidClip.png");
    EXPECT_TRUE(MatchesImageFixture(MidClip, "AnimationOverlayMidClip.png"));

    // The ends, then the 0.1 s blend-out: the next tick functions remove the nodes.
    CallMesh(Mesh, "AnimControlFinish");
    CallMesh(Mesh, "QuorFaceFxFinish");
    EXPECT_EQ(Mesh->EventOverlayCount, 0);
    EXPECT_EQ(Mesh->FaceOverlayCount, 0);
    // After this step 0.05 s of the 0.1 s are gone and the nodes must still be there. The next two
    // bring the total to 0.15 s, past the end. Advance keeps sending positions meanwhile, so these
    // must do no harm while the overlay goes away.
    Advance(Step);
    EXPECT_NE(Mesh->FindAnimNode(NAME_EventAnimCoreMain), nullptr) << "still blending out";
    Advance(Step);
    Advance(Step);
    EXPECT_EQ(Mesh->EventOverlayCount, -1);
    EXPECT_EQ(Mesh->FaceOverlayCount, -1);
    for (const FName* Name : {&NAME_EventAnimCoreMain, &NAME_EventAnimSeqMain, &NAME_EventAnimSeqBlend,
                              &NAME_FaceAnimCoreMain, &NAME_FaceAnimSeqMain, &NAME_FaceAnimSeqBlend})
        EXPECT_EQ(Mesh->FindAnimNode(*Name), nullptr) << Name->ToString().ToUtf8();
    // The overlays must leave nothing behind: the tree has its old face set, the component its
    // single animation set, and the pose matches the twin that never had an overlay.
    EXPECT_EQ(MeshTree->FaceFXAnimations, TreeFaceSet);
    EXPECT_EQ(Mesh->AnimSets, TArray<UAnimSet*>{Figure.AnimSet});
    ExpectSamePose(Base, Mesh);
    FImage After = DrawView();
    WritePicture(After, "AnimationOverlayAfter.png");
    EXPECT_TRUE(MatchesImageFixture(After, "AnimationOverlayAfter.png"));
}
} // namespace

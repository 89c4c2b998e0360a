/*
 * Exercises material graphs, instances, textures and their packages against a recording backend,
 * so no picture is made; results are read from compiled code, logged errors and render proxies. A
 * material's graph is built first, then CacheResourceShaders turns it into code and shaders, and
 * instances laid over it answer parameters from their own values or up the parent chain. That
 * lookup is checked on the object and on its render proxy, which is fed through commands when a
 * rendering thread runs. The later tests save, drop and reload packages, or feed in data that must
 * be refused.
 */
#include "EngineTestTree.h"
#include "MaterialTestKit.h"
#include "PackageTestKit.h"

#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/MaterialResource.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderingThread.h"

namespace
{
// The engine's classes, a recording backend (textures make resources) and
// the scratch game tree.
class MaterialTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        FPackageTestKit Kit(Root);
        RHIInit(std::make_unique<FRecordingRHI>());
    }
    void TearDown() override
    {
        // The hook is a static of UMaterial; left set, it would run for materials loaded by later
        // tests.
        UMaterial::SetPostLoadHook(nullptr);
        // Objects go first, then the render resources they may still have held, and the backend
        // goes after both because those resources were made with it.
        UObject::StaticExit();
        ReleaseAllRenderResources();
        RHIExit();
        FEngineTreeTest::TearDown();
    }
    template <class T> T* Expression(UMaterial* M) { return AddMaterialExpression<T>(M); }
    UMaterial* MakeParameterMaterial(UObject* Outer, UTexture2D* Face)
    {
        // The leading :: reaches the helper of MaterialTestKit.h, which this method's own name
        // hides. The opacity default of 0.5 differs from the value the chain test sets, so that
        // test can tell whose value it got.
        UMaterial* M = ::MakeParameterMaterial(Outer, TEXT("M_Params"), Face, 0.5f);
        M->BlendMode = BLEND_Translucent;
        return M;
    }
    UTexture2D* MakeTexture(UObject* Outer, const TCHAR* Name, FColor C)
    {
        TArray<uint8> Pixels;
        // Four equal pixels, so the averaged 1x1 mip has the same colour and the tests can name
        // its bytes exactly.
        for (int I = 0; I < 4; ++I)
            Pixels.insert(Pixels.end(), {C.R, C.G, C.B, C.A});
        return MakeTestTexture(Outer, Name, Pixels);
    }
};

TEST_F(MaterialTest, AGraphCompilesIntoTheMaterialsCode)
{
    UTexture2D* Face = MakeTexture(GetTransientPackage(), TEXT("Face"), FColor(255, 0, 0, 255));
    UMaterial* M = MakeParameterMaterial(GetTransientPackage(), Face);
    ASSERT_TRUE(M->CacheResourceShaders());
    const FMaterialCompilationOutput& Out = M->GetMaterialResource()->GetCompilationOutput();
    EXPECT_NE(
        Out.PropertyLocals[MP_EmissiveColor].find("texture(MaterialTexture_0, Parameters.TexCoords[0])"),
        std::string::npos);
    // The emissive's Color takes vector slot 0 and saido slot 1; the scalar is read from the x of
    // its vector, which is why two vector expressions are expected below.
    EXPECT_EQ(Out.PropertyCode[MP_Opacity], "MaterialVector_1.x");
    ASSERT_EQ(Out.UniformVectorExpressions.size(), 2u);
    EXPECT_EQ(Out.UniformVectorExpressions[0]->Describe(), TEXT("VectorParameter Color"));
    EXPECT_EQ(Out.UniformTextureExpressions[0]->Describe(), TEXT("TextureParameter Face"));
    EXPECT_TRUE(M->GetMaterialResource()->IsTranslucent());
    EXPECT_EQ(M->GetRenderProxy()->GetMaterial(), M->GetMaterialResource());
}

TEST_F(MaterialTest, BadGraphsNameTheMaterialAndExpressionAndDrawAsTheDefault)
{
    struct FCase
    {
        const char* What;
        std::function<void(UMaterial*)> Build;
        const char* Error;
    };
    const FCase Cases[] = {
        {"unconnected input",
         [&](UMaterial* M)
         {
             // B stays empty. The expected text ends at the underscore, so the test does not
             // depend on the expression's number.
             auto* Mul = Expression<UMaterialExpressionMultiply>(M);
             Mul->A.Expression = Expression<UMaterialExpressionVertexColor>(M);
             M->EmissiveColor.Expression = Mul;
         },
         "Material Transient.M_Bad, expression Multiply MaterialExpressionMultiply_"},
        {"loop",
         [&](UMaterial* M)
         {
             // Both inputs lead back to the node itself, the shortest loop; the compile has to
             // stop and report it rather than recurse forever.
             auto* Add = Expression<UMaterialExpressionAdd>(M);
             Add->A.Expression = Add;
             Add->B.Expression = Add;
             M->EmissiveColor.Expression = Add;
         },
         "expression Add MaterialExpressionAdd_0: the graph loops back to Add MaterialExpressionAdd_0"},
        {"sample without a texture",
         [&](UMaterial* M) { M->DiffuseColor.Expression = Expression<UMaterialExpressionTextureSample>(M); },
         "expression TextureSample MaterialExpressionTextureSample_0: no texture"},
        {"mask of a missing channel",
         [&](UMaterial* M)
         {
             auto* Mask = Expression<UMaterialExpressionComponentMask>(M);
             auto* Two = Expression<UMaterialExpressionConstant2Vector>(M);
             Mask->Input.Expression = Two;
             Mask->A = 1;
             M->Opacity.Expression = Mask;
         },
         "mask takes component A of a vec2"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        UMaterial* M = ConstructObject<UMaterial>(GetTransientPackage(), FName(TEXT("M_Bad")));
        C.Build(M);
        // Starts after the graph is built, so Lines[0] comes from the compile and not from
        // building.
        FLogCapture Errors(NAME_Error);
        EXPECT_FALSE(M->CacheResourceShaders());
        ASSERT_FALSE(Errors.Lines.empty());
        EXPECT_NE(Errors.Lines[0].find(C.Error), std::string::npos) << Errors.Lines[0];
        EXPECT_EQ(M->GetRenderProxy()->GetMaterial(), GetDefaultMaterial());
        // The next case constructs M_Bad again under the same outer, so this one is collected
        // first to free the name.
        M->MarkPendingKill();
        UObject::CollectGarbage(RF_NoFlags);
    }
}

TEST_F(MaterialTest, InstancesAnswerTheirOwnValuesThenTheirParentsChain)
{
    UTexture2D* Face = MakeTexture(GetTransientPackage(), TEXT("Face"), FColor(255, 0, 0, 255));
    UTexture2D* Other = MakeTexture(GetTransientPackage(), TEXT("Other"), FColor(0, 0, 255, 255));
    UMaterial* M = MakeParameterMaterial(GetTransientPackage(), Face);
    ASSERT_TRUE(M->CacheResourceShaders());
    auto* Parent =
        ConstructObject<UMaterialInstanceConstant>(GetTransientPackage(), FName(TEXT("MI_Parent")));
    ASSERT_TRUE(Parent->SetParent(M));
    // Set on the parent alone: the child's 0.25 can come from nowhere else, as the material's
    // default is 0.5.
    Parent->SetScalarParameterValue(FName(TEXT("saido")), 0.25f);
    auto* Child = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage(), FName(TEXT("MI_Child")));
    ASSERT_TRUE(Child->SetParent(Parent));
    Child->SetVectorParameterValue(FName(TEXT("Color")), FLinearColor(0, 1, 0, 1));
    Child->SetTextureParameterValue(FName(TEXT("Face")), Other);

    float Saido = 0;
    FLinearColor Color;
    UTexture* Texture = nullptr;
    EXPECT_TRUE(Child->GetScalarParameterValue(FName(TEXT("saido")), Saido));
    EXPECT_EQ(Saido, 0.25f);
    EXPECT_TRUE(Child->GetVectorParameterValue(FName(TEXT("Color")), Color));
    EXPECT_EQ(Color, FLinearColor(0, 1, 0, 1));
    EXPECT_TRUE(Parent->GetVectorParameterValue(FName(TEXT("Color")), Color));
    EXPECT_EQ(Color, FLinearColor(1, 1, 1, 1)); // the material's default
    EXPECT_TRUE(Child->GetTextureParameterValue(FName(TEXT("Face")), Texture));
    EXPECT_EQ(Texture, Other);
    // No instance in the chain and no graph node has this name, so the lookup runs to the end and
    // reports false.
    EXPECT_FALSE(Child->GetScalarParameterValue(FName(TEXT("anim_speed")), Saido));
    EXPECT_EQ(Child->GetMaterial(), M);

    // The render side sees the same chain.
    const FMaterialRenderProxy* Proxy = Child->GetRenderProxy();
    FMaterialRenderContext Context;
    const FTexture* Resource = nullptr;
    EXPECT_TRUE(Proxy->GetScalarValue(FName(TEXT("saido")), &Saido, Context));
    EXPECT_EQ(Saido, 0.25f);
    EXPECT_TRUE(Proxy->GetTextureValue(FName(TEXT("Face")), &Resource, Context));
    EXPECT_EQ(Resource, Other->Resource);
    EXPECT_EQ(Proxy->GetMaterial(), M->GetMaterialResource());

    // A parent chain back to itself is refused and changes nothing.
    FLogCapture Warnings;
    // Child already hangs below Parent, so accepting this would let a lookup of an unknown name
    // circle between the two.
    EXPECT_FALSE(Parent->SetParent(Child));
    EXPECT_EQ(Parent->Parent, M);
    EXPECT_EQ(Warnings.Lines.size(), 1u);
}

// With a rendering thread the values reach the proxy through commands.
TEST_F(MaterialTest, InstanceValuesReachTheRenderingThreadInOrder)
{
    // No texture and no CacheResourceShaders here: the test needs the material just as a parent.
    UMaterial* M = MakeParameterMaterial(GetTransientPackage(), nullptr);
    auto* MI = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage(), FName(TEXT("MI_Threaded")));
    MI->SetParent(M);
    StartRenderingThread(nullptr);
    // Each call overwrites the same name, so the final 50 shows both that the commands ran in
    // order and that the last one was not lost.
    for (int32 I = 1; I <= 50; ++I)
        MI->SetScalarParameterValue(FName(TEXT("anim_speed")), float(I));
    // Waits for the queued values to be applied; the read below is made on this thread and must
    // not race with them.
    FlushRenderingCommands();
    StopRenderingThread();
    float Value = 0;
    // The material has no anim_speed, so the answer comes from the instance's own values.
    EXPECT_TRUE(
        MI->GetRenderProxy()->GetScalarValue(FName(TEXT("anim_speed")), &Value, FMaterialRenderContext()));
    EXPECT_EQ(Value, 50.0f);
}

TEST_F(MaterialTest, DuplicatesGoIntoTheSameOuterWithTheirOwnValues)
{
    UPackage* Pkg = CreatePackage(TEXT("MENU_TEST"));
    UMaterial* M = MakeParameterMaterial(Pkg, nullptr);
    auto* Original = ConstructObject<UMaterialInstanceConstant>(Pkg, FName(TEXT("MI_Face")));
    Original->SetParent(M);
    Original->SetScalarParameterValue(FName(TEXT("anim_switch")), 1.0f);

    // Without a name argument the copy gets a name of its own in the same package.
    UMaterialInstanceConstant* Copy = Original->Duplicate();
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->GetOuter(), Pkg);
    EXPECT_NE(Copy->GetFName(), Original->GetFName());
    EXPECT_EQ(Copy->Parent, M);
    Copy->SetScalarParameterValue(FName(TEXT("anim_switch")), 0.0f);
    // Starts at a value neither object holds, so a getter that wrote nothing could not pass.
    float Value = -1;
    EXPECT_TRUE(Original->GetScalarParameterValue(FName(TEXT("anim_switch")), Value));
    EXPECT_EQ(Value, 1.0f);
    EXPECT_NE(Copy->GetRenderProxy(), Original->GetRenderProxy());

    UMaterialInstanceConstant* Named = Original->Duplicate(FName(TEXT("MI_Face_2")));
    ASSERT_NE(Named, nullptr);
    EXPECT_EQ(Named->GetName(), TEXT("MI_Face_2"));
    EXPECT_EQ(Original->Duplicate(FName(TEXT("MI_Face_2"))), nullptr); // the name is taken
}

// Materials, instances and textures survive their package; the VFXKind byte
// is stored, and the post-load hook runs before the shaders are made.
TEST_F(MaterialTest, MaterialsInstancesAndTexturesRoundTripThroughAPackage)
{
    UPackage* Pkg = CreatePackage(TEXT("MatPkg"));
    UTexture2D* Face = MakeTexture(Pkg, TEXT("Face"), FColor(10, 20, 30, 255));
    UMaterial* M = MakeParameterMaterial(Pkg, Face);
    // 1 is saved and the hook below turns it into 2, so the two numbers tell whether a check sees
    // the stored byte or the hook's change.
    M->VFXKind = 1;
    M->bUsedWithVFXBlurTrail = 1;
    auto* MI = ConstructObject<UMaterialInstanceConstant>(Pkg, FName(TEXT("MI")), RF_Public | RF_Standalone);
    MI->SetParent(M);
    MI->SetVectorParameterValue(FName(TEXT("Color_2")), FLinearColor(0.5f, 0.25f, 1, 1));
    MI->SetTextureParameterValue(FName(TEXT("Face")), Face);
    // Face, M and MI are not touched after this; the checks below look up the loaded objects by
    // name.
    FPackageTestKit::SaveAndDrop(Pkg);

    // The hook lambda captures nothing, so it hands its findings out through statics.
    static int32 HookKindSeen = -1;
    static bool bHookSawNoShaders = false;
    UMaterial::SetPostLoadHook(
        [](UMaterial* Loaded)
        {
            HookKindSeen = Loaded->VFXKind;
            bHookSawNoShaders = !Loaded->GetMaterialResource()->HasValidShaderMap();
            Loaded->VFXKind = 2;
        });
    FString Error;
    UPackage* Loaded = LoadPackage(TEXT("MatPkg"), &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
    auto* LM = FindObject<UMaterial>(Loaded, TEXT("M_Params"));
    auto* LMI = FindObject<UMaterialInstanceConstant>(Loaded, TEXT("MI"));
    auto* LFace = FindObject<UTexture2D>(Loaded, TEXT("Face"));
    ASSERT_TRUE(LM && LMI && LFace);
    EXPECT_EQ(HookKindSeen, 1);
    EXPECT_TRUE(bHookSawNoShaders);
    // The resource reports the hook's 2, not the stored 1: a hook may still change what the
    // shaders are made for.
    EXPECT_EQ(LM->GetMaterialResource()->GetOwnerVFXKind(), 2);
    EXPECT_TRUE(LM->GetMaterialResource()->IsUsedWithVFXBlurTrail());
    EXPECT_TRUE(LM->GetMaterialResource()->HasValidShaderMap());
    EXPECT_EQ(LM->BlendMode, BLEND_Translucent);
    EXPECT_EQ(LMI->Parent, LM);
    FLinearColor Color;
    EXPECT_TRUE(LMI->GetVectorParameterValue(FName(TEXT("Color_2")), Color));
    EXPECT_EQ(Color, FLinearColor(0.5f, 0.25f, 1, 1));
    UTexture* T = nullptr;
    EXPECT_TRUE(LMI->GetTextureParameterValue(FName(TEXT("Face")), T));
    EXPECT_EQ(T, LFace);
    EXPECT_EQ(LFace->GetSurfaceWidth(), 2u);
    // Asserted, as Mips[1] is indexed next: a 2x2 image has a 2x2 and a 1x1 level.
    ASSERT_EQ(LFace->GetNumMips(), 2);
    EXPECT_EQ(LFace->Mips[1].Data, (TArray<uint8>{10, 20, 30, 255}));
    EXPECT_TRUE(LFace->IsFullyStreamedIn());
    EXPECT_NE(LFace->Resource, nullptr);
}

TEST_F(MaterialTest, TextureDataThatDoesNotFitIsAnErrorAndDrawsTheDefault)
{
    UPackage* Pkg = CreatePackage(TEXT("BadTex"));
    UTexture2D* T = MakeTexture(Pkg, TEXT("Broken"), FColor(1, 2, 3, 4));
    T->SourceFilePath = TEXT("Content\\broken.png");
    // Mip 1 is one RGBA pixel, 4 bytes, and now has 3. Mip 0 stays whole, yet the loaded texture
    // ends up with no mips and no resource.
    T->Mips[1].Data.pop_back();
    FPackageTestKit::SaveAndDrop(Pkg);

    FLogCapture Errors(NAME_Error);
    FString Error;
    UPackage* Loaded = LoadPackage(TEXT("BadTex"), &Error);
    ASSERT_NE(Loaded, nullptr) << Error.ToUtf8(); // the package still loads
    auto* LT = FindObject<UTexture2D>(Loaded, TEXT("Broken"));
    ASSERT_NE(LT, nullptr);
    EXPECT_EQ(LT->GetNumMips(), 0);
    EXPECT_EQ(LT->Resource, nullptr);
    ASSERT_EQ(Errors.Lines.size(), 1u);
    EXPECT_NE(Errors.Lines[0].find(
                  "Texture BadTex.Broken (from Content\\broken.png): mip 1 has 3 bytes, expected 4"),
              std::string::npos)
        << Errors.Lines[0];
}

TEST_F(MaterialTest, ImportMakesMipsAndRefusesFilesThatDoNotRead)
{
    const std::string Png = (Root / "two.png").string();
    FImage Image(2, 2);
    // The mip is the mean of the stored bytes, channel by channel: (0 + 100 + 200 + 100) / 4 =
    // 100, with alpha 255 throughout.
    Image.Pixels = {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 100, 100, 100, 255};
    FString Error;
    ASSERT_TRUE(appSavePng(FString::FromUtf8(Png), Image, Error));
    UTexture2D* T =
        ImportTexture2DFromPng(GetTransientPackage(), FName(TEXT("Two")), FString::FromUtf8(Png), Error);
    ASSERT_NE(T, nullptr) << Error.ToUtf8();
    ASSERT_EQ(T->GetNumMips(), 2);
    EXPECT_EQ(T->Mips[1].Data, (TArray<uint8>{100, 100, 100, 255})); // the 2x2 box average

    Write("junk.png", "not a png");
    const FString Junk = FString::FromUtf8((Root / "junk.png").string());
    EXPECT_EQ(ImportTexture2DFromPng(GetTransientPackage(), FName(TEXT("Junk")), Junk, Error), nullptr);
    EXPECT_NE(Error.InStr(TEXT("Texture Junk from ")), -1) << Error.ToUtf8();
    EXPECT_NE(Error.InStr(TEXT("junk.png")), -1);
    // A refused import leaves no object behind under its name.
    EXPECT_EQ(FindObject<UTexture2D>(GetTransientPackage(), TEXT("Junk")), nullptr);
}
} // namespace

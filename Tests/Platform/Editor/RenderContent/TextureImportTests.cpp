#include "Platform/Core/FileManager.h"
#include "Platform/Editor/RenderContent/TextureImportCommandlet.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderResource.h"
#include "Tests/Platform/Render/ShaderTestKit.h"
#include "Tests/Support/TestSupport.h"

namespace
{
// A scratch game tree (Binaries the base directory) and a recording backend.
class TextureImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Dir.Path / "Binaries");
        std::filesystem::create_directories(Dir.Path / "QuorGame" / "CookedPC");
        CopyEngineShaders(Dir.Path / "Engine" / "Shaders");
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        ResetPackageSearchPaths();
        appRegisterEngineClasses();
        UImportTexturesCommandlet::StaticClass();
        UObject::StaticInitClasses();
        RHIInit(std::make_unique<FRecordingRHI>());
    }
    void TearDown() override
    {
        UObject::StaticExit();
        ReleaseAllRenderResources();
        RHIExit();
        GFileManager->SetBaseDir(FString());
    }
    int32 Import(const std::string& Source, const char* Extra = "")
    {
        UImportTexturesCommandlet* C = ConstructObject<UImportTexturesCommandlet>();
        return C->Main(FString::FromUtf8("-source=" + Source + " -package=EngineMaterials " + Extra));
    }
    FTestScratchDir Dir;
};

// The shipped engine materials import; the default material then loads from them.
TEST_F(TextureImportTest, EngineMaterialsImportAndLoadAsTheDefaults)
{
    ASSERT_EQ(Import(VDK_SOURCE_DIR "/Content/EngineMaterials", "-defaultmaterial"), 0);
    UObject::CollectGarbage(RF_NoFlags);
    FString Error;
    UTexture2D* T = LoadObject<UTexture2D>(TEXT("EngineMaterials"), TEXT("DefaultTexture"), &Error);
    ASSERT_NE(T, nullptr) << Error.ToUtf8();
    EXPECT_EQ(T->GetSurfaceWidth(), 8u);
    EXPECT_EQ(T->GetNumMips(), 4); // 8, 4, 2, 1
    EXPECT_NE(T->Resource, nullptr);
    UMaterial* Default = UMaterial::GetDefaultMaterial();
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default->GetPathName(), TEXT("EngineMaterials.DefaultMaterial"));
    EXPECT_TRUE(Default->GetMaterialResource()->HasValidShaderMap());
}

TEST_F(TextureImportTest, APngThatDoesNotReadNamesFileAndObjectAndTheRestIsSaved)
{
    for (const char* F : {"Good.png", "Other.png"})
        std::filesystem::copy_file(VDK_SOURCE_DIR "/Content/EngineMaterials/WhiteSquareTexture.png",
                                   Dir.Path / F);
    Dir.Write("Broken.png", "\x89PNG\r\n\x1a\n but nothing after");
    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(Import(Dir.Path.string()), 1);
    ASSERT_EQ(Errors.Lines.size(), 1u);
    EXPECT_NE(Errors.Lines[0].find("Texture Broken from "), std::string::npos) << Errors.Lines[0];
    EXPECT_NE(Errors.Lines[0].find("Broken.png"), std::string::npos);
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_NE(LoadObject<UTexture2D>(TEXT("EngineMaterials"), TEXT("Good")), nullptr);
    EXPECT_NE(LoadObject<UTexture2D>(TEXT("EngineMaterials"), TEXT("Other")), nullptr);
}

TEST_F(TextureImportTest, MissingArgumentsOrFolderAreErrors)
{
    FLogCapture Errors(NAME_Error);
    UImportTexturesCommandlet* C = ConstructObject<UImportTexturesCommandlet>();
    EXPECT_EQ(C->Main(TEXT("-source=somewhere")), 1);
    EXPECT_EQ(Import((Dir.Path / "nowhere").string()), 1);
    ASSERT_EQ(Errors.Lines.size(), 2u);
    EXPECT_NE(Errors.Lines[0].find("usage"), std::string::npos);
    EXPECT_NE(Errors.Lines[1].find("cannot read folder"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Dir.Path / "QuorGame" / "CookedPC" / "EngineMaterials.upk"));
}
} // namespace

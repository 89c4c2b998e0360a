/*
 * Runs the texture import commandlet on folders of PNG files and checks its exit value, its log
 * lines and the package it writes. Every test gets a scratch game tree as the file manager's base
 * and a recording render backend, so neither the real content nor a graphics device is involved.
 * Tests that import twice keep the package's bytes from the first run and compare them after a
 * failing second run. Between runs they destroy the package in memory, because a lookup could
 * otherwise be answered from there and not from the file.
 */
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/RenderContent/TextureImportCommandlet.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/MaterialInstance.h"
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
        // The base directory is Binaries, so the game and engine folders are its siblings. It is
        // set before the package search paths are reset and before classes are initialised.
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
        ResetPackageSearchPaths();
        appRegisterEngineClasses();
        // Touches the commandlet's class so that it is known before StaticInitClasses runs; the
        // result itself is not needed.
        UImportTexturesCommandlet::StaticClass();
        UObject::StaticInitClasses();
        RHIInit(std::make_unique<FRecordingRHI>());
    }
    void TearDown() override
    {
        // Objects go first, then the render resources, and last the backend those resources were
        // made with. An empty base directory ends the redirection to the scratch tree.
        UObject::StaticExit();
        ReleaseAllRenderResources();
        RHIExit();
        GFileManager->SetBaseDir(FString());
    }
    // Runs one import into the package EngineMaterials and returns the commandlet's exit value, 0
    // for success and 1 for an error. Extra is appended to the command line as it is.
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

// Five textures are saved; a second run where one of them no longer reads
// names it and leaves the old package byte for byte.
TEST_F(TextureImportTest, APngThatDoesNotReadNamesFileAndObjectAndKeepsTheOldPackage)
{
    const std::filesystem::path White = VDK_SOURCE_DIR "/Content/EngineMaterials/WhiteSquareTexture.png";
    std::filesystem::create_directories(Dir.Path / "src");
    // One picture under five names: the content does not matter here, only that five files read in
    // the first run and one of them fails in the second.
    for (const char* F : {"A.png", "B.png", "C.png", "D.png", "VFX_Ring.png"})
        std::filesystem::copy_file(White, Dir.Path / "src" / F);
    FLogCapture Lines(AnyLogCategory);
    ASSERT_EQ(Import((Dir.Path / "src").string()), 0);
    // A 4x4 picture has the mips 4, 2 and 1, hence three.
    EXPECT_TRUE(Lines.Has("Texture EngineMaterials.VFX_Ring: 4x4, 3 mips")) << Lines.All();
    const std::string Before = Dir.Read("QuorGame/CookedPC/EngineMaterials.upk");
    ASSERT_FALSE(Before.empty());
    UObject::CollectGarbage(RF_NoFlags);
    // Without this the checks at the end would prove little: the FindObject below expects that the
    // failed run leaves no package in memory, and the last load has to read the old file.
    if (UPackage* InMemory = FindObject<UPackage>(nullptr, TEXT("EngineMaterials")))
        UObject::StaticDestroyObject(InMemory);

    // The text starts with the real PNG signature, so the file looks like a PNG and fails when the
    // rest is read.
    Dir.Write("src/VFX_Ring.png", "\x89PNG\r\n\x1a\n but nothing after");
    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(Import((Dir.Path / "src").string()), 1);
    // Two error lines: one names the texture and its file, the other sums up the run. The four
    // good files are not saved either, since a package missing one texture would replace a
    // complete one.
    ASSERT_EQ(Errors.Lines.size(), 2u) << Errors.All();
    EXPECT_NE(Errors.Lines[0].find("Texture VFX_Ring from "), std::string::npos) << Errors.Lines[0];
    EXPECT_NE(Errors.Lines[0].find("VFX_Ring.png"), std::string::npos);
    EXPECT_NE(Errors.Lines[1].find("1 of 5 files did not read"), std::string::npos) << Errors.Lines[1];
    EXPECT_EQ(Dir.Read("QuorGame/CookedPC/EngineMaterials.upk"), Before);
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("EngineMaterials")), nullptr);
    EXPECT_NE(LoadObject<UTexture2D>(TEXT("EngineMaterials"), TEXT("VFX_Ring")), nullptr);
}

// Objects in the text form join the package after its textures and name
// them without the package; a text that does not read writes nothing.
TEST_F(TextureImportTest, TextFilesAddObjectsOverTheTextures)
{
    std::filesystem::create_directories(Dir.Path / "src");
    std::filesystem::copy_file(VDK_SOURCE_DIR "/Content/EngineMaterials/WhiteSquareTexture.png",
                               Dir.Path / "src" / "Plate.png");
    // Texture2D'Plate' names no package, so it has to be resolved within the package being built.
    // That works because the textures are imported before the text is read.
    Dir.Write("Plate.t3d",
              "Begin Object Class=MaterialInstanceConstant Name=MI_Plate\n"
              "    TextureParameterValues=((ParameterName=\"Texture\",ParameterValue=Texture2D'Plate'))\n"
              "End Object\n");
    const std::string Text = "-text=" + (Dir.Path / "Plate.t3d").string();
    FLogCapture Lines(AnyLogCategory);
    ASSERT_EQ(Import((Dir.Path / "src").string(), Text.c_str()), 0) << Lines.All();
    EXPECT_NE(Lines.All().find("MaterialInstanceConstant EngineMaterials.MI_Plate from "), std::string::npos)
        << Lines.All();
    const std::string Before = Dir.Read("QuorGame/CookedPC/EngineMaterials.upk");
    UObject::CollectGarbage(RF_NoFlags);
    if (UPackage* InMemory = FindObject<UPackage>(nullptr, TEXT("EngineMaterials")))
        UObject::StaticDestroyObject(InMemory);

    auto* Instance = LoadObject<UMaterialInstanceConstant>(TEXT("EngineMaterials"), TEXT("MI_Plate"));
    ASSERT_NE(Instance, nullptr);
    UTexture* Plate = nullptr;
    ASSERT_TRUE(Instance->GetTextureParameterValue(FName(TEXT("Texture")), Plate));
    // Compares pointers: after the reload, the instance must refer to the package's own Plate and
    // not to a copy.
    EXPECT_EQ(Plate, LoadObject<UTexture2D>(TEXT("EngineMaterials"), TEXT("Plate")));
    UObject::CollectGarbage(RF_NoFlags);
    if (UPackage* InMemory = FindObject<UPackage>(nullptr, TEXT("EngineMaterials")))
        UObject::StaticDestroyObject(InMemory);

    Dir.Write("Bad.t3d", "Begin Object Class=NoSuchClass Name=X\nEnd Object\n");
    const std::string Bad = "-text=" + (Dir.Path / "Bad.t3d").string();
    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(Import((Dir.Path / "src").string(), Bad.c_str()), 1);
    ASSERT_EQ(Errors.Lines.size(), 1u) << Errors.All();
    EXPECT_NE(Errors.Lines[0].find("Bad.t3d: line 1"), std::string::npos) << Errors.Lines[0];
    EXPECT_NE(Errors.Lines[0].find("is not written"), std::string::npos) << Errors.Lines[0];
    const std::string Missing = "-text=" + (Dir.Path / "Missing.t3d").string();
    EXPECT_EQ(Import((Dir.Path / "src").string(), Missing.c_str()), 1);
    // The same capture is still open, so the count goes from 1 to 2: the missing text file adds
    // exactly one error.
    ASSERT_EQ(Errors.Lines.size(), 2u) << Errors.All();
    EXPECT_NE(Errors.Lines[1].find("Missing.t3d: does not read"), std::string::npos) << Errors.Lines[1];
    EXPECT_EQ(Dir.Read("QuorGame/CookedPC/EngineMaterials.upk"), Before);
}

TEST_F(TextureImportTest, FilesOfOtherKindsAreNamedInAWarning)
{
    std::filesystem::create_directories(Dir.Path / "src");
    std::filesystem::copy_file(VDK_SOURCE_DIR "/Content/EngineMaterials/WhiteSquareTexture.png",
                               Dir.Path / "src" / "Good.png");
    Dir.Write("src/make_textures.py", "print()\n");
    // The extension is compared with its case, so .PNG is not taken. The file holds no image, and
    // the import still returns 0, which shows that it was skipped and not read.
    Dir.Write("src/Upper.PNG", "not taken");
    FLogCapture Warnings(NAME_Warning);
    EXPECT_EQ(Import((Dir.Path / "src").string()), 0);
    // Upper.PNG is expected before make_textures.py, as in an order by character code, where
    // capitals come before lower-case letters.
    ASSERT_EQ(Warnings.Lines.size(), 2u) << Warnings.All();
    EXPECT_EQ(Warnings.Lines[0], "ImportTextures: " + (Dir.Path / "src" / "Upper.PNG").string() +
                                     " is skipped: only .png files are imported");
    EXPECT_NE(Warnings.Lines[1].find("make_textures.py is skipped"), std::string::npos);
}

// A package that cannot be written is one error on the terminal (stdout and
// stderr together), not the save's warning and the commandlet's error.
TEST_F(TextureImportTest, ASaveFailureIsPrintedOnce)
{
    // A directory with the package's file name makes the write fail, whatever rights the user
    // running the test has.
    std::filesystem::create_directories(Dir.Path / "QuorGame" / "CookedPC" / "EngineMaterials.upk");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int32 Result = Import(VDK_SOURCE_DIR "/Content/EngineMaterials");
    const std::string Terminal =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(Result, 1);
    const std::string Fault = "SavePackage 'EngineMaterials': cannot write";
    ASSERT_NE(Terminal.find("Error: ImportTextures: " + Fault), std::string::npos) << Terminal;
    // The first and the last occurrence are at the same position, so the message appears once. The
    // assertion above is needed: if the text were missing, both searches would return npos and be
    // equal too.
    EXPECT_EQ(Terminal.find(Fault), Terminal.rfind(Fault)) << Terminal;
}

TEST_F(TextureImportTest, MissingArgumentsOrFolderAreErrors)
{
    FLogCapture Errors(NAME_Error);
    UImportTexturesCommandlet* C = ConstructObject<UImportTexturesCommandlet>();
    // Main is called directly because Import would add the -package argument whose absence is
    // tested here.
    EXPECT_EQ(C->Main(TEXT("-source=somewhere")), 1);
    EXPECT_EQ(Import((Dir.Path / "nowhere").string()), 1);
    Dir.Write("empty/notes.txt", "no image here");
    EXPECT_EQ(Import((Dir.Path / "empty").string()), 1);
    // Three failing runs with one error line each, in the order of the calls: the missing
    // argument, the missing folder, and the folder without a PNG file.
    ASSERT_EQ(Errors.Lines.size(), 3u);
    EXPECT_NE(Errors.Lines[0].find("usage"), std::string::npos);
    EXPECT_NE(Errors.Lines[1].find("cannot read folder"), std::string::npos);
    EXPECT_NE(Errors.Lines[2].find("holds no PNG file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Dir.Path / "QuorGame" / "CookedPC" / "EngineMaterials.upk"));
}
} // namespace

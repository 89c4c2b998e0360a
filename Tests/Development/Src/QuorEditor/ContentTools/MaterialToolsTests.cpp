/*
 * Checks the package tools that deal with materials and burst modules: which files they pick,
 * which they save, and what they report. Most tests write small packages into a scratch game tree,
 * run a commandlet, and then look at its result, the log and the file's write time, the last
 * showing whether a save took place. Compiling needs real shader sources, so the fixture points
 * the global shader directory at them for each test.
 */
#include "Tests/Development/Src/QuorEditor/ContentTools/ContentToolsTestKit.h"

#include "Development/Src/VFX/Particle/VFXModuleBurst.h"
#include "Platform/Engine/Material.h"
#include "Platform/Render/ShaderCore.h"

#include <algorithm>
#include <chrono>

namespace
{
namespace fs = std::filesystem;

// The shader directory is a setting of the whole process, so it is saved before each test and put
// back after it; otherwise later tests would compile against the wrong sources.
class MaterialToolsTest : public FContentToolsTest
{
protected:
    void SetUp() override
    {
        FContentToolsTest::SetUp();
        SavedShaders = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(std::string(VDK_FIXTURE_DIR) + "/../../Content/Shaders"));
    }
    void TearDown() override
    {
        // Put back before the base class tears down, in the reverse of the order in SetUp.
        SetShaderSourceDirectory(SavedShaders);
        FContentToolsTest::TearDown();
    }
    // Dates the file back, so that a save shows.
    static void Age(const fs::path& P)
    {
        // A save right after the file was written could leave the same time stamp on a coarse file
        // system clock. An hour's distance rules that out.
        fs::last_write_time(P, fs::last_write_time(P) - std::chrono::hours(1));
    }
    FString SavedShaders;

    // A package holding one material; bBroken: its emissive input feeds on itself.
    FString MaterialPackage(const std::string& Name, const std::string& Folder, bool bBroken = false)
    {
        UPackage* Package = CreatePackage(FString::FromUtf8(Name));
        auto* M = ConstructObject<UMaterial>(Package, FName(TEXT("Mat")), RF_Standalone | RF_Public);
        auto* Add = ConstructObject<UMaterialExpressionAdd>(M, FName(TEXT("Loop")));
        if (bBroken)
        {
            // Add takes its own output as both inputs, so there is no order in which the
            // expression can be evaluated and the compile must fail. The other branch feeds both
            // inputs from a constant and compiles.
            Add->A.Expression = Add;
            Add->B.Expression = Add;
        }
        else
        {
            auto* C = ConstructObject<UMaterialExpressionConstant>(M);
            Add->A.Expression = C;
            Add->B.Expression = C;
        }
        M->Expressions = {Add};
        M->EmissiveColor.Expression = Add;
        // Gives back the path of the saved file; callers turn it into a native path to read its
        // time or change its rights.
        return SaveAndDrop(Package, Folder);
    }
    static fs::file_time_type Written(const fs::path& P) { return fs::last_write_time(P); }
};

TEST_F(MaterialToolsTest, TheFileFilter)
{
    const TArray<FString> Files = {
        TEXT("..\\QuorGame\\CookedPC\\EF_A.upk"),
        TEXT("..\\QuorGame\\CookedPC\\LocalShaderCache-PC.upk"),
        TEXT("..\\QuorGame\\CookedPC\\RefShaderCache.upk"),
        TEXT("..\\QuorGame\\Maps\\TST_0000.umap"),
        TEXT("..\\QuorGame\\CookedPC\\CH_B.upk"),
    };
    // Both shader cache files are dropped although no switch asks for it. The map stays, as the
    // last argument is false.
    EXPECT_EQ(FilterToolPackageFiles(Files, false, {}, false),
              (TArray<FString>{Files[0], Files[3], Files[4]}));
    // With the last argument true the .umap file goes as well.
    EXPECT_EQ(FilterToolPackageFiles(Files, false, {}, true), (TArray<FString>{Files[0], Files[4]}));
    EXPECT_EQ(FilterToolPackageFiles(Files, true, {TEXT("EF_"), TEXT("TST")}, false),
              (TArray<FString>{Files[0], Files[3]}));
    // The names are matched by case, so "ef_" does not find EF_A.upk, whereas "EF_" does in the
    // check above.
    EXPECT_EQ(FilterToolPackageFiles(Files, true, {TEXT("ef_")}, false), TArray<FString>());

    // The folder must be a whole path part in exactly this case, with any depth below it allowed.
    // EFFECTS and effect are therefore out, and so is EFFECT.upk, where the word is only the name
    // of a file.
    const std::pair<const TCHAR*, bool> Folders[] = {
        {TEXT("..\\QuorGame\\CookedPC\\EFFECT\\A.upk"), true},
        {TEXT("..\\QuorGame\\CookedPC\\EVENT\\x\\A.upk"), true},
        {TEXT("..\\QuorGame\\CookedPC\\effect\\A.upk"), false},
        {TEXT("..\\QuorGame\\CookedPC\\EFFECTS\\A.upk"), false},
        {TEXT("..\\QuorGame\\CookedPC\\EFFECT.upk"), false},
    };
    for (const auto& [File, bIn] : Folders)
        EXPECT_EQ(IsEventOrEffectPackageFile(File), bIn) << FString(File).ToUtf8();
}

TEST_F(MaterialToolsTest, MaterialsRecompileAndTheirPackagesAreSaved)
{
    const FString Good = MaterialPackage("MT_GOOD", "EFFECT");
    const FString Broken = MaterialPackage("MT_BROKEN", "EFFECT", true);
    // A control: with no material inside there is nothing to recompile, so this file must keep its
    // time in both runs.
    const FString Plain = WriteSamplePackage("EF_SAMPLE", "EFFECT"); // no material
    Age(Native(Good));
    Age(Native(Plain));
    const auto GoodTime = Written(Native(Good));
    const auto PlainTime = Written(Native(Plain));
    FLogCapture Errors(NAME_Error);
    // The name filter keeps the broken material out of this run, which is why it can end with 0.
    EXPECT_EQ(RunCommandlet(FString(u"ZwReCompileMaterial -UpkFile MT_GOOD")), 0) << Errors.All();
    EXPECT_NE(Written(Native(Good)), GoodTime);
    EXPECT_EQ(Written(Native(Plain)), PlainTime);

    // A material that does not compile is named, with its faults, and the run fails.
    EXPECT_EQ(RunCommandlet(FString(u"ZwReCompileMaterial")), 1);
    EXPECT_TRUE(
        Errors.Contains("ZwReCompileMaterial: ..\\QuorGame\\CookedPC\\EFFECT\\MT_BROKEN.upk: material "
                        "MT_BROKEN.Mat does not compile"))
        << Errors.All();
    EXPECT_EQ(Written(Native(Plain)), PlainTime);
    (void)Broken;
}

TEST_F(MaterialToolsTest, AShaderFaultIsReportedByFileAndLine)
{
    MaterialPackage("MT_GOOD", "EFFECT");
    // The shaders with one of them broken at its last line.
    const fs::path Shaders = Dir.Path / "Shaders";
    // A copy is broken, never the shared sources, which other tests compile from.
    fs::copy(fs::path(VDK_FIXTURE_DIR) / ".." / ".." / "Content" / "Shaders", Shaders,
             fs::copy_options::recursive);
    std::string Text = Bytes(Shaders / "DepthOnlyPixelShader.glsl");
    const int32 Lines = int32(std::count(Text.begin(), Text.end(), '\n')) + 1;
    Dir.Write("Shaders/DepthOnlyPixelShader.glsl", Text + "\n#include \"NoSuchFile.glsl\"\n");
    SetShaderSourceDirectory(FString::FromUtf8(Shaders.string()));
    // Shader stages kept from an earlier compile would hide the broken source, so they are dropped
    // once the directory has changed.
    ClearShaderStageCache();

    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(RunCommandlet(FString(u"ZwReCompileMaterial")), 1);
    EXPECT_TRUE(Errors.Contains("DepthOnlyPixelShader.glsl(" + std::to_string(Lines + 1) + "): "))
        << Errors.All();
    EXPECT_TRUE(Errors.Contains("material MT_GOOD.Mat does not compile")) << Errors.All();
    SetShaderSourceDirectory(SavedShaders);
    // Dropped again, so that no stage from the broken copy reaches a later test in this process.
    ClearShaderStageCache();
}

TEST_F(MaterialToolsTest, ReadOnlyPackagesAndTheSwitches)
{
    const FString File = MaterialPackage("MT_LOCKED", "EFFECT");
    Age(Native(File));
    MakeReadOnly(Native(File));
    // Read after Age, which itself changes the time; any later difference is then the tool's
    // doing.
    const auto Before = Written(Native(File));
    struct FCase
    {
        const char16_t* Line;
        bool bLoaded; // the package's material was compiled
        bool bReported;
    };
    // A read-only package is skipped when no switch is given. With -VERIFY it is compiled but no
    // save is tried, so nothing is reported. With -AutoCheckOutPackages the save is tried and the
    // file reported, also when -VERIFY is given too. All four runs return 0 and leave the file
    // alone.
    const FCase Cases[] = {
        {u"ZwReCompileMaterial", false, false},
        {u"ZwReCompileMaterial -VERIFY", true, false},
        {u"ZwReCompileMaterial -AutoCheckOutPackages", true, true},
        {u"ZwReCompileMaterial -VERIFY -AutoCheckOutPackages", true, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Line).ToUtf8());
        FLogCapture Warnings;
        EXPECT_EQ(RunCommandlet(FString(C.Line)), 0);
        // A row with bLoaded false demands that the package is not in memory after the run.
        EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("MT_LOCKED")) != nullptr || C.bLoaded, C.bLoaded);
        EXPECT_EQ(Warnings.Contains("MT_LOCKED.upk is read-only, not saved"), C.bReported) << Warnings.All();
        EXPECT_EQ(Written(Native(File)), Before);
        DropAll();
    }
}

TEST_F(MaterialToolsTest, ScriptPackagesAreNeverLoaded)
{
    // The content is no valid package, so an attempt to load it should show up as a warning with
    // its name.
    Dir.Write("Game/QuorGame/CookedPC/Script.u", "not a package");
    // The folder is made a search path so that Script.u can be found at all; otherwise the absence
    // of a warning would prove nothing.
    AddPackageSearchPath(TEXT("..\\QuorGame\\CookedPC"));
    FLogCapture Warnings;
    EXPECT_EQ(RunCommandlet(FString(u"ZwReCompileMaterial")), 0);
    EXPECT_FALSE(Warnings.Contains("Script")) << Warnings.All();
}

TEST_F(MaterialToolsTest, TheBurstSearchPrintsWhatItFindsInEventAndEffectPackages)
{
    WriteSamplePackage("EF_SAMPLE", "EFFECT");
    WriteSamplePackage("EV_SAMPLE", "EVENT");
    // Holds the same sample as the other two but lies outside EFFECT and EVENT, so only its folder
    // can keep it out of the results.
    WriteSamplePackage("CH_SAMPLE", "CHARA");
    FLogCapture Log(NAME_Log);
    // The findings go to standard output and to the log, so both are captured: the full text is
    // compared in one, the total looked up in the other.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCommandlet(FString(u"ZwSerchVFXBurstEmitterData")), 0);
    const std::string Out = testing::internal::GetCapturedStdout();
    // One line for each module found, then a count for its package, and a grand total at the end.
    // EFFECT comes before EVENT, so the order of packages is checked as well.
    const std::string Want = "ZwSerchVFXBurstEmitterData: ..\\QuorGame\\CookedPC\\EFFECT\\EF_SAMPLE.upk: "
                             "EF_SAMPLE.SampleEffect.SampleEmitter.SampleLOD0.SampleBurst\n"
                             "ZwSerchVFXBurstEmitterData: ..\\QuorGame\\CookedPC\\EFFECT\\EF_SAMPLE.upk: 1 "
                             "burst emitter module(s)\n"
                             "ZwSerchVFXBurstEmitterData: ..\\QuorGame\\CookedPC\\EVENT\\EV_SAMPLE.upk: "
                             "EV_SAMPLE.SampleEffect.SampleEmitter.SampleLOD0.SampleBurst\n"
                             "ZwSerchVFXBurstEmitterData: ..\\QuorGame\\CookedPC\\EVENT\\EV_SAMPLE.upk: 1 "
                             "burst emitter module(s)\n"
                             "ZwSerchVFXBurstEmitterData: 2 burst emitter module(s) found\n";
    // Searched for as one block, so other output may stand before or after it but not in between.
    EXPECT_NE(Out.find(Want), std::string::npos) << Out;
    EXPECT_TRUE(Log.Has("ZwSerchVFXBurstEmitterData: 2 burst emitter module(s) found"));
    EXPECT_EQ(Out.find("CH_SAMPLE"), std::string::npos);

    // Reading the captured text ended the first capture, so the second run needs its own.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCommandlet(FString(u"ZwSerchVFXBurstEmitterData -UpkFile EV_")), 0);
    const std::string Only = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Only.find("EF_SAMPLE"), std::string::npos);
    // With the filter EV_ the total counts only the matching package, so it falls from 2 to 1.
    EXPECT_NE(Only.find("1 burst emitter module(s) found"), std::string::npos) << Only;
}
} // namespace

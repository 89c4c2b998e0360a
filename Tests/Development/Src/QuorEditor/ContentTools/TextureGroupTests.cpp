/*
 * Runs the texture-group and always-localise commandlets on sample packages and checks what
 * reached the disk. A test writes a sample, runs a command line, then reloads the file through a
 * fixture helper that copies out plain values and drops the loaded objects, so the checks look at
 * the saved package. Runs that must change nothing are checked by comparing the file's bytes
 * before and after. Message answers are scripted in a shared queue, and a question that finds no
 * answer there counts as No. The first two tests call the group table and the folder match
 * directly, without a package.
 */
#include "Tests/Development/Src/QuorEditor/ContentTools/ContentToolsTestKit.h"

#include "Platform/Engine/SoundNode.h"
#include "Platform/Engine/Texture2D.h"

namespace
{
class TextureGroupTest : public FContentToolsTest
{
protected:
    // The sample in CookedPC\<Folder>\<Name>.upk.
    FString Sample(const std::string& Folder, const std::string& Name = "TX_SAMPLE")
    {
        // The writer takes the name first and the folder second, the reverse of this helper. An
        // empty folder puts the package at the top of the cooked folder.
        return WriteSamplePackage(Name, Folder);
    }
    // LODGroup of the three sample textures: diffuse, normal, UI normal.
    std::vector<int32> Groups(const FString& File)
    {
        UPackage* Package = Reload(File);
        std::vector<int32> Out;
        for (const TCHAR* Name : {TEXT("SampleDiffuse"), TEXT("SampleNormal"), TEXT("SampleUINormal")})
        {
            UTexture* T = Find<UTexture>(Package, Name);
            // A texture that is not found gives -1, which no test here wants, so it shows as a
            // mismatch instead of a null access.
            Out.push_back(T ? T->LODGroup : -1);
        }
        // The groups are plain integers by now, so no texture pointer is used after the drop.
        DropAll();
        return Out;
    }
    bool AlwaysLocalise(const FString& File)
    {
        UPackage* Package = Reload(File);
        USoundNodeWave* Wave = Find<USoundNodeWave>(Package, TEXT("SampleWave"));
        // Read before DropAll, while the wave is still loaded. A missing wave gives false as well.
        const bool bSet = Wave && Wave->bAlwaysLocalise;
        DropAll();
        return bSet;
    }
};

TEST_F(TextureGroupTest, TheGroupTableAndItsNormalMapVariants)
{
    // The lookup ignores case, and an unknown name gives INDEX_NONE instead of falling back to
    // group 0, which is a real group.
    EXPECT_EQ(FindTextureGroup(TEXT("world")), 0);
    EXPECT_EQ(FindTextureGroup(TEXT("CharacterSpecularNoMipmap")), 22);
    EXPECT_EQ(FindTextureGroup(TEXT("Nothing")), INDEX_NONE);
    EXPECT_STREQ(FString(GetTextureGroupName(14)).ToUtf8().c_str(), "UI");
    std::vector<std::pair<int32, int32>> Variants;
    // Walks the whole table and keeps each group that has a variant, so a variant added to or lost
    // from any other group fails the comparison too.
    for (int32 G = 0; G < NumTextureGroups; ++G)
        if (GetNormalMapVariant(G) != INDEX_NONE)
            Variants.emplace_back(G, GetNormalMapVariant(G));
    EXPECT_EQ(Variants, (std::vector<std::pair<int32, int32>>{{0, 1}, {3, 4}, {6, 7}, {9, 10}}));
}

TEST_F(TextureGroupTest, TheFolderMatchesWholePathParts)
{
    // Two content roots: the folder is matched from below either of them, so the same folder under
    // a third directory does not count.
    const TArray<FString> Paths = {TEXT("..\\QuorGame\\CookedPC"), TEXT("..\\QuorGame\\Extra")};
    struct FCase
    {
        const TCHAR* File;
        const TCHAR* Folder;
        bool bIn;
    };
    // The folder must match complete path parts from the root down, in any case: CHARACTER and
    // CHARA_EX begin with CHARA but are other folders. Subfolders belong to the folder, and a
    // forward or trailing slash in the folder argument is accepted.
    const FCase Cases[] = {
        {TEXT("..\\QuorGame\\CookedPC\\CHARA\\A.upk"), TEXT("CHARA"), true},
        {TEXT("..\\QuorGame\\CookedPC\\chara\\sub\\A.upk"), TEXT("Chara"), true},
        {TEXT("..\\QuorGame\\Extra\\CHARA\\A.upk"), TEXT("CHARA"), true},
        {TEXT("..\\QuorGame\\CookedPC\\CHARACTER\\A.upk"), TEXT("CHARA"), false},
        {TEXT("..\\QuorGame\\CookedPC\\CHARA_EX\\A.upk"), TEXT("CHARA"), false},
        {TEXT("..\\QuorGame\\CookedPC\\A.upk"), TEXT("CHARA"), false},
        {TEXT("..\\QuorGame\\Other\\CHARA\\A.upk"), TEXT("CHARA"), false},
        {TEXT("..\\QuorGame\\CookedPC\\CHARA\\A.upk"), TEXT("CHARA/"), true},
        {TEXT("..\\QuorGame\\CookedPC\\EV\\CHARA\\A.upk"), TEXT("EV/CHARA"), true},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(IsPackageInContentFolder(C.File, Paths, C.Folder), C.bIn)
            << FString(C.File).ToUtf8() << " in " << FString(C.Folder).ToUtf8();
}

TEST_F(TextureGroupTest, GroupMovesWithAndWithoutCompress)
{
    struct FCase
    {
        const char16_t* Args;
        std::vector<int32>
            Want; // diffuse (World), normal (World, compression 1), UI normal (UI, compression 3)
    };
    // The samples start at {0, 0, 14}. With -COMPRESS a moved normal map goes to the variant of
    // the target group: Character is 3, so the diffuse texture gets 3 and the normal map 4.
    // Effects (12) has no variant, so both get 12. A texture that no pair moves keeps its group,
    // as the normal map stays at 0 when only UI is moved.
    const FCase Cases[] = {
        {u"CHARA World Character", {3, 3, 14}},
        {u"CHARA World Character -COMPRESS", {3, 4, 14}},
        {u"CHARA UI World -compress", {0, 0, 1}},
        {u"CHARA World Effects -COMPRESS", {12, 12, 14}},
        {u"CHARA World Effects World Skybox", {13, 13, 14}}, // a later pair replaces an earlier one
        {u"CHARA World Character UI Weapon -COMPRESS", {3, 4, 7}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Args).ToUtf8());
        // Written anew for each case, since the run before has already moved the groups.
        const FString File = Sample("CHARA");
        EXPECT_EQ(RunCommandlet(FString(u"QuorSetTextureGroup ") + C.Args), 0);
        EXPECT_EQ(Groups(File), C.Want);
    }
}

TEST_F(TextureGroupTest, OnlyPackagesOfTheFolderAreRewritten)
{
    // Two packages lie in CHARA or below it and two outside, one of them in a folder whose name
    // merely begins with CHARA.
    const FString In = Sample("CHARA", "TX_IN");
    const FString Deeper = Sample("CHARA\\SUB", "TX_DEEPER");
    const FString Longer = Sample("CHARACTER", "TX_LONGER");
    const FString Top = Sample({}, "TX_TOP");
    // A damaged package of the folder is passed over.
    Dir.Write("Game/QuorGame/CookedPC/CHARA/TX_BROKEN.upk", "VDPK not a package");
    // Scans the paths again so that the cache can list the damaged file just written by hand.
    FPackageFileCache::Get().CachePaths();
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetTextureGroup CHARA World Character")), 0);
    EXPECT_EQ(Bytes(Cooked() / "CHARA" / "TX_BROKEN.upk"), "VDPK not a package");
    // Index 0 is the diffuse texture, which starts in World: 3 means the package was rewritten, 0
    // that it was left alone.
    EXPECT_EQ(Groups(In)[0], 3);
    EXPECT_EQ(Groups(Deeper)[0], 3);
    EXPECT_EQ(Groups(Longer)[0], 0);
    EXPECT_EQ(Groups(Top)[0], 0);
}

TEST_F(TextureGroupTest, RefusedCommandLinesTouchNoPackage)
{
    const FString File = Sample("CHARA");
    const std::string Before = Bytes(Native(File));
    struct FCase
    {
        const char16_t* Line;
        int32 Result;
    };
    // Only a faulty pair gives -1. Help, a missing folder, a folder without packages and a run
    // with nothing to change all end with 0, so the result alone does not tell whether a package
    // was saved.
    const FCase Cases[] = {
        {u"QuorSetTextureGroup CHARA World", -1},         // a pair without its to-group
        {u"QuorSetTextureGroup CHARA World Nowhere", -1}, // not in the table
        {u"QuorSetTextureGroup CHARA Nowhere World", -1},
        {u"QuorSetTextureGroup CHARA World Character -H", 0}, // -H: nothing
        {u"QuorSetTextureGroup", 0},                          // no folder
        {u"QuorSetTextureGroup CHARA", 0},                    // loads, changes nothing, saves nothing
        {u"QuorSetTextureGroup CHARA World Character -Q", 0}, // nobody answers: No
        {u"QuorSetTextureGroup OTHER World Character", 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Line).ToUtf8());
        EXPECT_EQ(RunCommandlet(FString(C.Line)), C.Result);
        EXPECT_EQ(Bytes(Native(File)), Before);
        // Keeps packages loaded by one command line from being found in memory by the next.
        DropAll();
    }
}

TEST_F(TextureGroupTest, QuestionsAreAskedPerTextureAndOnlyYesChanges)
{
    const FString File = Sample("CHARA");
    // Textures in object order: diffuse, normal (the UI one is not moved).
    appPushMessageAnswer(AMA_No);
    // Answers are used in the order they were pushed: No goes to the diffuse texture, Yes to the
    // normal map.
    appPushMessageAnswer(AMA_Yes);
    FLogCapture Log(NAME_Log);
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetTextureGroup CHARA World Character -Q -COMPRESS")), 0);
    // Both answers are used up, so both textures were asked about.
    EXPECT_EQ(appNumMessageAnswers(), 0);
    // The log names the group after the variant is chosen: Character was asked for,
    // CharacterNormalMap (4) is set.
    EXPECT_TRUE(Log.Contains("Texture2D TX_SAMPLE.SampleNormal:World ---> CharacterNormalMap")) << Log.All();
    EXPECT_EQ(Groups(File), (std::vector<int32>{0, 4, 14}));
}

TEST_F(TextureGroupTest, AReadOnlyPackageIsSkippedAndReported)
{
    const FString File = Sample("CHARA");
    MakeReadOnly(Native(File));
    const std::string Before = Bytes(Native(File));
    FLogCapture Warnings;
    // A package that cannot be saved does not fail the run; the warning is what reports it.
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetTextureGroup CHARA World Character")), 0);
    EXPECT_EQ(Bytes(Native(File)), Before);
    EXPECT_TRUE(Warnings.Contains("TX_SAMPLE.upk is read-only, not saved")) << Warnings.All();
}

TEST_F(TextureGroupTest, AlwaysLocaliseValues)
{
    struct FCase
    {
        const char16_t* Args;
        bool bWant;
    };
    // Without a value the flag is set. Only 0 and false, in any case, clear it; other words, even
    // "no", set it.
    const FCase Cases[] = {
        {u"CHARA", true},    {u"CHARA 1", true},      {u"CHARA no", true},
        {u"CHARA 0", false}, {u"CHARA False", false}, {u"CHARA FALSE -Q", false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Args).ToUtf8());
        const FString File = Sample("CHARA");
        // Start from the other value.
        {
            UPackage* Package = Reload(File);
            // Begins with the opposite value, so a run that saves nothing fails in every case.
            Find<USoundNodeWave>(Package, TEXT("SampleWave"))->bAlwaysLocalise = C.bWant ? 0 : 1;
            SaveAndDrop(Package, "CHARA");
        }
        appPushMessageAnswer(AMA_Yes);
        EXPECT_EQ(RunCommandlet(FString(u"QuorSetAlwaysLocalise ") + C.Args), 0);
        // Only the -Q case asks. In the others the Yes is still queued and would answer a question
        // of a later case.
        appClearScriptedAnswers();
        EXPECT_EQ(AlwaysLocalise(File), C.bWant);
    }
}

TEST_F(TextureGroupTest, AlwaysLocaliseLeavesAWaveThatHasTheValueAndAsksBeforeAChange)
{
    const FString File = Sample("CHARA");
    const std::string Before = Bytes(Native(File));
    // The sample's wave starts with the flag clear, so false finds nothing to change and the file
    // is not saved again.
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetAlwaysLocalise CHARA false")), 0); // already clear
    EXPECT_EQ(Bytes(Native(File)), Before);
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetAlwaysLocalise CHARA true -Q")), 0); // nobody answers
    EXPECT_EQ(Bytes(Native(File)), Before);
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetAlwaysLocalise CHARA true -H")), 0);
    EXPECT_EQ(Bytes(Native(File)), Before);
    // The same folder without -Q or -H does change the wave, which shows that the runs before it
    // were held back by their options.
    EXPECT_EQ(RunCommandlet(FString(u"QuorSetAlwaysLocalise CHARA")), 0);
    EXPECT_TRUE(AlwaysLocalise(File));
}
} // namespace

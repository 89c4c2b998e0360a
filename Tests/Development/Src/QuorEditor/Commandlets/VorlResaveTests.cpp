#include "Tests/Development/Src/QuorEditor/Commandlets/CommandletTestKit.h"

#include "Development/Src/QuorEditor/Commandlets/VorlResave.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/SoundNode.h"

#include <vector>

namespace
{
namespace fs = std::filesystem;

TEST(VorlResaveSelection, TheNineEntriesTakeTheirFoldersAndFiles)
{
    const std::pair<const char*, bool> Cases[] = {
        {"..\\QuorGame\\Content\\EFFECT\\BATTLE\\FX_A.upk", true},
        {"..\\quorgame\\content\\effect\\battle\\sub\\fx_a.upk", true},
        {"../QuorGame/Content/SOUND/SE/FOOT/SE_FOOT_00.upk", true},
        {"..\\QuorGame\\Content\\SOUND\\VOICE\\JA\\Battle\\V_JA.upk", true},
        {"..\\QuorGame\\Content\\SOUND\\SE\\WEAPON\\SE_WEAPON_00.upk", true},
        {"..\\QuorGame\\Content\\EFFECT\\FIELD\\FX_B.upk", false},
        {"..\\QuorGame\\CookedPC\\SE_BENCH_000.upk", false},
        {"..\\QuorGame\\Content\\SOUND\\VOICE\\FR\\Battle\\V_FR.upk", false},
        // The last entry names the package files of its folder itself.
        {"..\\QuorGame\\Content\\SOUND\\VOICE\\COMMON\\BATTLE\\V_00.upk", true},
        {"..\\QuorGame\\Content\\Sound\\Voice\\Common\\Battle\\v_01.UPK", true},
        {"..\\QuorGame\\Content\\SOUND\\VOICE\\COMMON\\BATTLE\\Sub\\V_02.upk", false},
        {"..\\QuorGame\\Content\\SOUND\\VOICE\\COMMON\\BATTLE\\V_03.umap", false},
        {"..\\QuorGame\\Content\\SOUND\\VOICE\\COMMON\\V_04.upk", false},
    };
    for (const auto& [Path, Expected] : Cases)
        EXPECT_EQ(VorlResave_IsSelectedPath(FString::FromUtf8(Path)), Expected) << Path;
}

// Waves and nodes made in the transient package.
class ClearWaveNodeFlagTest : public ::testing::Test
{
protected:
    void SetUp() override { UObject::StaticInitClasses(); }
    void TearDown() override { UObject::StaticExit(); }

    static USoundNodeWave* Wave(bool bFlag = true)
    {
        USoundNodeWave* W = ConstructObject<USoundNodeWave>();
        W->bForceRealTimeDecompression = bFlag;
        return W;
    }
    template <class T> static T* Node(std::initializer_list<USoundNode*> Children)
    {
        T* N = ConstructObject<T>();
        N->ChildNodes.assign(Children);
        return N;
    }
};

TEST_F(ClearWaveNodeFlagTest, EveryWaveBelowTheNodeWithinEachKindsLimit)
{
    USoundNodeWave* A = Wave();
    USoundNodeWave* B = Wave();
    USoundNodeWave* C = Wave();
    USoundNodeWave* Clear = Wave(false);

    // A random node with three waves clears all three.
    TArray<USoundNodeWave*> Cleared;
    ClearWaveNodeFlag(Node<USoundNodeRandom>({A, B, Clear, C}), &Cleared);
    EXPECT_EQ(Cleared, (TArray<USoundNodeWave*>{A, B, C}));
    EXPECT_FALSE(A->bForceRealTimeDecompression || B->bForceRealTimeDecompression ||
                 C->bForceRealTimeDecompression);

    // A looping node plays one child: its surplus children stay as they are.
    A->bForceRealTimeDecompression = B->bForceRealTimeDecompression = true;
    Cleared.clear();
    ClearWaveNodeFlag(Node<USoundNodeLooping>({A, B}), &Cleared);
    EXPECT_EQ(Cleared, (TArray<USoundNodeWave*>{A}));
    EXPECT_TRUE(B->bForceRealTimeDecompression);

    // A wave plays no child; a wave reached twice is listed once.
    Cleared.clear();
    USoundNodeWave* Parent = Wave();
    Parent->ChildNodes = {B};
    ClearWaveNodeFlag(Node<USoundNodeMixer>({Parent, Node<USoundNodeAttenuation>({Parent}), nullptr}),
                      &Cleared);
    EXPECT_EQ(Cleared, (TArray<USoundNodeWave*>{Parent}));
    EXPECT_TRUE(B->bForceRealTimeDecompression);

    ClearWaveNodeFlag(nullptr, &Cleared);
    EXPECT_EQ(Cleared.size(), 1u);
}

// A graph that leads back to itself ends the walk instead of the program.
TEST_F(ClearWaveNodeFlagTest, AGraphThatLoopsOntoItselfIsWalkedOnce)
{
    USoundNodeWave* A = Wave();
    USoundNodeMixer* Mixer = Node<USoundNodeMixer>({A});
    USoundNodeRandom* Random = Node<USoundNodeRandom>({Mixer});
    Mixer->ChildNodes.push_back(Random);
    TArray<USoundNodeWave*> Cleared;
    ClearWaveNodeFlag(Random, &Cleared);
    EXPECT_EQ(Cleared, (TArray<USoundNodeWave*>{A}));
}

TEST_F(ClearWaveNodeFlagTest, EachKindHasItsChildLimit)
{
    EXPECT_EQ(SoundNode_GetMaxChildNodes(ConstructObject<USoundNodeWave>()), 0);
    EXPECT_EQ(SoundNode_GetMaxChildNodes(ConstructObject<USoundNodeRandom>()), -1);
    EXPECT_EQ(SoundNode_GetMaxChildNodes(ConstructObject<USoundNodeMixer>()), -1);
    EXPECT_EQ(SoundNode_GetMaxChildNodes(ConstructObject<USoundNodeLooping>()), 1);
    EXPECT_EQ(SoundNode_GetMaxChildNodes(ConstructObject<USoundNodeAttenuation>()), 1);
    EXPECT_EQ(SoundNode_GetMaxChildNodes(ConstructObject<USoundNode>()), 1);
}

// Sound packages in three content folders of a scratch tree: one under the
// battle effects (taken), one under the field effects (not taken), one in
// the common battle voices (taken by the last entry).
class VorlResaveTest : public FCommandletTreeTest
{
protected:
    static constexpr const char* Battle = "QuorGame/Content/EFFECT/BATTLE";
    static constexpr const char* Field = "QuorGame/Content/EFFECT/FIELD";
    static constexpr const char* Voice = "QuorGame/Content/SOUND/VOICE/COMMON/BATTLE";

    void SetUp() override
    {
        FCommandletTreeTest::SetUp();
        for (const char* Folder : {Battle, Field, Voice})
            AddSearchPath(Folder);
        WriteSounds("SE_A", Battle);
        WriteSounds("SE_B", Field);
        WriteSounds("V_A", Voice);
        FPackageFileCache::Get().CachePaths();
    }

    static std::string File(const std::string& Package, const char* Folder)
    {
        return std::string(Folder) + "/" + Package + ".upk";
    }
    // A cue whose random node plays two flagged waves.
    static void WriteSounds(const std::string& Name, const char* Folder)
    {
        UPackage* Package = CreatePackage(FString::FromUtf8(Name));
        USoundCue* Cue = ConstructObject<USoundCue>(Package, FName(TEXT("Cue")), RF_Public | RF_Standalone);
        USoundNodeRandom* Random = ConstructObject<USoundNodeRandom>(Package, FName(TEXT("Random")));
        for (const TCHAR* W : {TEXT("W1"), TEXT("W2")})
        {
            USoundNodeWave* Wave =
                ConstructObject<USoundNodeWave>(Package, FName(W), RF_Public | RF_Standalone);
            Wave->bForceRealTimeDecompression = true;
            Random->ChildNodes.push_back(Wave);
        }
        Cue->FirstNode = Random;
        SaveAndDrop(Package, File(Name, Folder));
    }
    // The flags of W1 and W2 as the package file holds them.
    static std::vector<bool> Flags(const std::string& Name)
    {
        std::vector<bool> Out;
        Drop(*FString::FromUtf8(Name));
        for (const char* W : {"W1", "W2"})
        {
            const USoundNodeWave* Wave =
                LoadObject<USoundNodeWave>(nullptr, *FString::FromUtf8(Name + "." + W));
            EXPECT_NE(Wave, nullptr) << Name << "." << W;
            Out.push_back(Wave && Wave->bForceRealTimeDecompression);
        }
        Drop(*FString::FromUtf8(Name));
        return Out;
    }
    void MakeReadOnly(const std::string& Rel, bool bReadOnly)
    {
        fs::permissions(Native(Rel),
                        bReadOnly ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                                  : fs::perms::owner_read | fs::perms::owner_write);
    }
};

const std::vector<bool> Set{true, true};
const std::vector<bool> Cleared{false, false};

struct FResaveCase
{
    const char* Params;
    std::vector<bool> A, B, V; // the flags of SE_A, SE_B and V_A afterwards
};

// The selected packages are written back with their waves' flags cleared.
TEST_F(VorlResaveTest, SelectedPackagesAreSavedWithTheirWaveFlagsCleared)
{
    const FResaveCase Cases[] = {
        {"", Cleared, Set, Cleared},
        {"-UpkFile SE_A", Cleared, Set, Set},
        {"-UpkFile se_a", Set, Set, Set}, // tokens keep their case
        {"-UpkFile", Set, Set, Set},
        {"SE_B -SkipMaps -OnlySaveDirtyPackages -VERIFY -SKIPFAILS -RESAVECLASS=SoundCue", Cleared, Set,
         Cleared},
    };
    for (const FResaveCase& C : Cases)
    {
        SCOPED_TRACE(C.Params);
        WriteSounds("SE_A", Battle);
        WriteSounds("V_A", Voice);
        EXPECT_EQ(Run(std::string("OrvoVorlResave ") + C.Params), 0);
        EXPECT_EQ(Flags("SE_A"), C.A);
        EXPECT_EQ(Flags("SE_B"), C.B);
        EXPECT_EQ(Flags("V_A"), C.V);
    }
    EXPECT_TRUE(Boxes.empty());
}

// Source control is not here: a read-only package is passed over, or with
// -AutoCheckOutPackages changed in memory, reported and left as it is.
TEST_F(VorlResaveTest, AReadOnlyPackageStaysAsItIs)
{
    const std::string Rel = File("SE_A", Battle);
    const std::string Before = Dir.Read(Rel);
    MakeReadOnly(Rel, true);
    EXPECT_EQ(Run("OrvoVorlResave"), 0);
    EXPECT_EQ(Dir.Read(Rel), Before);
    {
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        EXPECT_EQ(Run("OrvoVorlResave -AutoCheckOutPackages"), 1);
        EXPECT_TRUE(Warnings.Contains("OrvoVorlResave: SE_A changed and not saved:")) << Warnings.All();
        EXPECT_TRUE(Warnings.Contains("is read-only")) << Warnings.All();
    }
    EXPECT_EQ(Dir.Read(Rel), Before);
    EXPECT_EQ(fs::status(Native(Rel)).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(Flags("V_A"), Cleared);

    // Nothing left to change: nothing to write, so nothing fails.
    MakeReadOnly(Rel, false);
    ASSERT_EQ(Run("OrvoVorlResave"), 0);
    MakeReadOnly(Rel, true);
    EXPECT_EQ(Run("OrvoVorlResave -AutoCheckOutPackages"), 0);
    MakeReadOnly(Rel, false);
}

// What the pass changes is written where it lives: a cue of a selected
// package that plays the waves of another package has that package saved.
TEST_F(VorlResaveTest, WavesOfAnotherPackageAreSavedInTheirOwn)
{
    WriteSounds("SE_W", "QuorGame/CookedPC");
    FPackageFileCache::Get().CachePaths();
    {
        UPackage* Package = CreatePackage(TEXT("SE_C"));
        USoundCue* Cue = ConstructObject<USoundCue>(Package, FName(TEXT("Cue")), RF_Public | RF_Standalone);
        Cue->FirstNode = LoadObject<USoundNodeWave>(nullptr, TEXT("SE_W.W2"));
        ASSERT_NE(Cue->FirstNode, nullptr);
        SaveAndDrop(Package, File("SE_C", Battle));
        Drop(TEXT("SE_W"));
    }
    FPackageFileCache::Get().CachePaths();
    EXPECT_EQ(Run("OrvoVorlResave -UpkFile SE_C"), 0);
    EXPECT_EQ(Flags("SE_W"), (std::vector<bool>{true, false}));
}

TEST_F(VorlResaveTest, ADamagedPackageFailsTheRunAndTheOthersAreStillDone)
{
    Dir.Write(File("SE_0", Battle), "not a package");
    FPackageFileCache::Get().CachePaths();
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    EXPECT_EQ(Run("OrvoVorlResave"), 1);
    EXPECT_TRUE(Warnings.Contains("SE_0")) << Warnings.All();
    EXPECT_EQ(Flags("SE_A"), Cleared);
}

TEST_F(VorlResaveTest, AnUnknownSwitchIsRefused)
{
    EXPECT_EQ(Run("OrvoVorlResave -Everything"), -1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0],
              "Usage: VendrakeEd OrvoVorlResave [tokens] [-UpkFile] [-SkipMaps] [-AutoCheckOutPackages] "
              "(unknown switch -Everything)");
    EXPECT_EQ(Flags("SE_A"), Set);
}
} // namespace

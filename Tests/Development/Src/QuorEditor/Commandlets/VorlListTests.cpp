/*
 * Tests how the effect timelines' director references are listed, first on plain strings, then on
 * one timeline held in memory, then through whole commandlet runs over a scratch tree.
 * MakeTimeline builds the one set of entries behind both the lines expected from a single asset
 * and the totals expected from a run. The run tests add their search paths, write their files and
 * then rebuild the package file cache before the commandlet starts. Captured stdout and the
 * message boxes are what they check besides the exit code.
 */
#include "Tests/Development/Src/QuorEditor/Commandlets/CommandletTestKit.h"

#include "Development/Src/QuorEditor/Commandlets/VorlList.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"

#include <vector>

namespace
{
namespace fs = std::filesystem;

TEST(VorlListText, TheTextAfterTheLastDot)
{
    // A text without a dot comes back whole, while one that ends in a dot gives an empty text, so
    // a result can be empty though the input was not.
    const std::pair<const char16_t*, const char16_t*> Cases[] = {{u"BTL_FX_00", u"BTL_FX_00"},
                                                                 {u"Pkg.Group.BTL_FX_00", u"BTL_FX_00"},
                                                                 {u"Trailing.", u""},
                                                                 {u"", u""}};
    for (const auto& [Text, Expected] : Cases)
        EXPECT_EQ(GetTextAfterLastDot(FString(Text)).Str(), Expected);
}

// A timeline with a director whose first entry names its resources.
UVFXVorl* MakeTimeline(UObject* Outer, const TCHAR* Name, bool bWithEntries = true)
{
    UVFXVorl* Vorl = ConstructObject<UVFXVorl>(Outer, FName(Name), RF_Public | RF_Standalone);
    // The director has the timeline as its outer and gets no flags of its own; the timeline refers
    // to it both as a track and as DirectorTrack.
    UVFXTrackDirector* Director = ConstructObject<UVFXTrackDirector>(Vorl, FName(TEXT("Director")));
    Vorl->Tracks.push_back(Director);
    Vorl->DirectorTrack = Director;
    if (!bWithEntries)
        return Vorl;
    Director->Entries.resize(2);
    FVFXDirectorReaction* R = Director->Entries[0].Reactions;
    // The index counts from 0 and the listing from 1: the name in R[0] is reported as Primary1 and
    // the counter name in R[4] as Secondary5.
    R[0].ReactionVorlName = TEXT("VFX_Hit_00");
    R[1].ReactionVorlName = TEXT("btl_vfx_guard");
    R[1].CounterVorlName = TEXT("VFX_NotRead"); // the secondary of variant 2 is not in use
    R[2].ReactionVorl = Vorl;                   // held: not searched
    R[2].ReactionVorlName = TEXT("VFX_Held");
    // The held pointer silences the primary name alone. This secondary is still listed, as
    // Secondary3, and marked "-" because its name holds no "vfx".
    R[2].CounterVorlName = TEXT("BTL_CNT_03");
    // Together with VFX_Hit_00 and btl_vfx_guard this shows that the vfx mark does not depend on
    // case.
    R[4].CounterVorlName = TEXT("Vfx_Counter_05");
    Director->Entries[1].Reactions[0].ReactionVorlName = TEXT("VFX_Second_Entry");
    return Vorl;
}

class VorlListTest : public FCommandletTreeTest
{
protected:
    static std::vector<std::string> Lines(const TArray<FVorlListFinding>& Findings)
    {
        std::vector<std::string> Out;
        for (const FVorlListFinding& F : Findings)
            Out.push_back(F.ToString().ToUtf8());
        return Out;
    }
    static void WriteTimelinePackage(const char* Folder, const TCHAR* Name)
    {
        UPackage* Package = CreatePackage(Name);
        // The timeline is named after its package, so FX_BTL yields FX_BTL_Vorl in the output. The
        // temporary string lives until the call returns, which keeps the pointer valid.
        MakeTimeline(Package, *(FString(Name) + TEXT("_Vorl")));
        SaveAndDrop(Package, std::string(Folder) + "/" + FString(Name).ToUtf8() + ".upk");
    }
};

TEST_F(VorlListTest, TheFirstEntrysReferencesKnownByNameAreListed)
{
    UVFXVorl* Vorl = MakeTimeline(CreatePackage(TEXT("FX")), TEXT("BTL_FX_00"));
    // The examination both returns its findings and prints them, so the capture has to be open
    // before the call.
    testing::internal::CaptureStdout();
    const TArray<FVorlListFinding> Findings =
        VorlList_ExamineAsset(Vorl, Cast<UVFXTrackDirector>(Vorl->DirectorTrack));
    const std::string Out = testing::internal::GetCapturedStdout();
    const std::vector<std::string> Expected = {
        "BTL_FX_00\tPrimary1\tVFX_Hit_00\tvfx",
        "BTL_FX_00\tPrimary2\tbtl_vfx_guard\tvfx",
        "BTL_FX_00\tSecondary3\tBTL_CNT_03\t-",
        "BTL_FX_00\tSecondary5\tVfx_Counter_05\tvfx",
    };
    EXPECT_EQ(Lines(Findings), Expected);
    for (const std::string& Line : Expected)
        EXPECT_NE(Out.find(Line + "\n"), std::string::npos) << Out;

    // A director without entries has nothing to list.
    UVFXVorl* Empty = MakeTimeline(CreatePackage(TEXT("FX")), TEXT("BTL_FX_01"), false);
    EXPECT_TRUE(VorlList_ExamineAsset(Empty, Cast<UVFXTrackDirector>(Empty->DirectorTrack)).empty());
}

// Only packages under the battle effect folder are read; the findings reach
// stdout although the commandlet runner keeps the log off the terminal.
TEST_F(VorlListTest, TheCommandletListsTheBattleEffectsOnly)
{
    // The folder is spelled Effect/Battle here and EFFECT/BATTLE in the damaged package test; both
    // must be taken, whatever their case.
    AddSearchPath("QuorGame/Content/Effect/Battle");
    AddSearchPath("QuorGame/Content/EFFECT/FIELD");
    WriteTimelinePackage("QuorGame/Content/Effect/Battle", TEXT("FX_BTL"));
    WriteTimelinePackage("QuorGame/Content/EFFECT/FIELD", TEXT("FX_FLD"));
    {
        // A timeline without a director is passed over.
        UPackage* Package = CreatePackage(TEXT("FX_NODIR"));
        ConstructObject<UVFXVorl>(Package, FName(TEXT("Plain")), RF_Public | RF_Standalone);
        SaveAndDrop(Package, "QuorGame/Content/Effect/Battle/FX_NODIR.upk");
    }
    FPackageFileCache::Get().CachePaths();

    struct FCase
    {
        const char* Params;
        bool bListed;
    };
    // The token is compared with its case: fx_btl selects nothing, and a run that selects nothing
    // still answers 0.
    for (const FCase& C : {FCase{"", true}, FCase{"-UpkFile FX_BTL", true}, FCase{"-UpkFile fx_btl", false}})
    {
        SCOPED_TRACE(C.Params);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Run(std::string("OrvoVorlList ") + C.Params), 0);
        const std::string Out = testing::internal::GetCapturedStdout();
        const std::string Line = "FX_BTL_Vorl\tPrimary1\tVFX_Hit_00\tvfx\n";
        EXPECT_EQ(Out.find(Line) != std::string::npos, C.bListed) << Out;
        // When the line is absent both searches give npos, so this check holds for the unlisted
        // case too.
        EXPECT_EQ(Out.find(Line), Out.rfind(Line)) << Out; // once
        EXPECT_EQ(Out.find("FX_FLD"), std::string::npos) << Out;
        // The totals follow from MakeTimeline: four names are listed and BTL_CNT_03 is the one
        // without vfx, leaving 3. The package without a director does not raise the timeline
        // count.
        EXPECT_NE(Out.find(C.bListed
                               ? "OrvoVorlList: 1 timeline(s) with a director, 4 reference(s) by name, 3 "
                                 "naming vfx\n"
                               : "OrvoVorlList: 0 timeline(s)"),
                  std::string::npos)
            << Out;
        // Nothing is written.
        EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("FX_BTL")), nullptr);
    }
}

TEST_F(VorlListTest, BadSwitchesAndDamagedPackagesFailTheRun)
{
    EXPECT_EQ(Run("OrvoVorlList -Save"), -1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Usage: VendrakeEd OrvoVorlList [tokens] [-UpkFile] (unknown switch -Save)");

    AddSearchPath("QuorGame/Content/EFFECT/BATTLE");
    Dir.Write("QuorGame/Content/EFFECT/BATTLE/FX_BAD.upk", "not a package");
    FPackageFileCache::Get().CachePaths();
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    testing::internal::CaptureStdout();
    // A damaged package makes the run answer 1, which keeps it apart from the -1 of a refused
    // switch.
    EXPECT_EQ(Run("OrvoVorlList"), 1);
    // The text is not needed, but this call also ends the capture and gives stdout back before the
    // check below may print.
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Warnings.Contains("FX_BAD")) << Warnings.All();
}
} // namespace

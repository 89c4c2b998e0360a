// The union windows of the battle menu on screen, on the scenario's variant
// (three player unions, the third a guest, against the two monster unions):
// at the first command input the logic waits while keys replayed through
// the pad replay turn the switch-target strip two letters on and back; the
// union status list counts every hit's HP; the lists and the active union
// window are drawn alone against their pictures; after the battle nothing
// of theirs remains.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleCommandWindow.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSwitchTargetList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionStatusList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace
{
namespace fs = std::filesystem;

// The pad replay's take of the strip's keys.
constexpr int32 GTake = 68;
// After the command input opened: the lists are up, the keys' take starts,
// the confirmation (situation 10) comes and goes, the input ends.
constexpr int32 GListsUp = 20;
constexpr int32 GKeysStart = 25;
constexpr int32 GKeyEvery = 10;
constexpr int32 GConfirmAt = 70;
constexpr int32 GConfirmShown = 80;
constexpr int32 GConfirmEnd = 90;
constexpr int32 GInputEnds = 100;
// The counters' time, 0.5 s, and the tick their whole-unit steps leave
// for the last units (320 HP in 15 ticks of 21).
constexpr int32 GCountFrames = 15;
constexpr int32 GRoundingFrames = 1;

const char* const GStatusList = "PellBattleUnionStatusList";
const char* const GSwitchList = "PellBattleSwitchTargetList";
const char* const GActiveWindow = "PellBattleActiveUnionWindow";

// A key of the take: its name in the content's key setting, the strip's
// cursor and the target union of the commanded union after it.
struct FStripStep
{
    const char* Key;
    int32 Cursor;
    int32 Target;
};
// Two entries, the weakest union's first: on (the second press wraps) and back.
const FStripStep GSteps[] = {
    {"Right", 1, SCENARIO_STRONGEST_UNION},
    {"Right", 0, SCENARIO_WEAKEST_UNION},
    {"Left", 1, SCENARIO_STRONGEST_UNION},
    {"Left", 0, SCENARIO_WEAKEST_UNION},
};

// What the strip showed after a key.
struct FStripSeen
{
    int32 Cursor = -1;
    int32 Target = -2;
    std::string Letter;
};

// The HP of a player union: shown by the union status list and in its record.
struct FHpSeen
{
    int32 Frame;
    int32 Union;
    int32 Shown;
    int32 Record;
};

UPellBattleMenu* Menu()
{
    IPellBattleMenu* Menu = PellMenu_GetBtlMenu();
    return Menu ? Menu->AsBattleMenu() : nullptr;
}

class BattleUnionsOnScreen : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Suite = std::make_unique<FBattleOnScreenSuite>("BattleUnionsOnScreen"); }
    static void TearDownTestSuite()
    {
        Variant.reset();
        Plain.reset();
        Suite.reset();
        std::error_code Ignored;
        fs::remove(BattleOnScreen_TakeFile(GTake), Ignored);
    }
    void SetUp() override { ASSERT_EQ(Suite->Kit->Error(), ""); }

    static fs::path FramesDir() { return fs::current_path() / "BattleUnionsOnScreenFrames"; }

    // The variant's battle with its menu and the player's keys, drawn at
    // the moments kept.
    static const FBattleOnScreenResult& Battle()
    {
        if (Variant)
            return *Variant;
        FBattleOnScreenOptions Options;
        Options.bBattleMenu = true;
        Options.bScenarioVariant = true;
        Options.bPlayerKeys = true;
        Options.bDraw = true;
        Options.FramesDir = FramesDir();
        Options.WindowsAlone = {GStatusList, GSwitchList};
        // The first command input waits for the keys and the confirmation.
        Options.HoldCommandInput = [](const FBattleOnScreenResult&, int32 Frame)
        { return InputOpened >= 0 && Frame < InputOpened + GInputEnds; };
        Options.Keep = [](const FBattleOnScreenResult& SoFar, int32 Frame)
        {
            if (InputOpened < 0)
                for (const auto& [At, Name] : SoFar.MenuCalls)
                    if (Name == "_PellMenu_OpenMainMenu")
                    {
                        InputOpened = At;
                        break;
                    }
            UPellBattleMenu* M = Menu();
            if (!M)
                return FBattleOnScreenKeep{};
            // A player past the first battle: the command window's two
            // tutorials, which hold the strip's keys, were seen.
            if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
                Menus->m_TutorialFlags |= PELLTUTORIAL_BATTLE_COMMAND | PELLTUTORIAL_LOCKUP;
            if (UPellBattleUnionStatusList* List = M->GetUnionStatList())
                for (const FPellUnionInfo& Row : List->m_UnionInfo)
                    if (const FUnionBattleRow* Record = BattleUnion_FindRow(Row.m_UnionId))
                        Hp.push_back({Frame, Row.m_UnionId, Row.m_Hp.GetValue(), Record->km_hp_now});
            if (InputOpened < 0)
                return FBattleOnScreenKeep{};
            const int32 Since = Frame - InputOpened;
            if (Since == GKeysStart)
            {
                std::vector<std::string> Keys;
                for (const FStripStep& Step : GSteps)
                    Keys.push_back(Step.Key);
                bTakeStarted = BattleOnScreen_StartTake(GTake, Keys, GKeyEvery);
            }
            // Each key's effect, the frame after it was let go.
            if (Since > GKeysStart && (Since - GKeysStart) % GKeyEvery == 3 &&
                size_t((Since - GKeysStart) / GKeyEvery) < std::size(GSteps))
            {
                FStripSeen Seen;
                const UPellBattleSwitchTargetList* Strip = M->GetSwitchTgtList();
                const UPellBattleUnionStatusList* List = M->GetUnionStatList();
                if (Strip && List && List->Cursor < int32(List->m_UnionInfo.size()))
                {
                    Seen.Cursor = Strip->Cursor;
                    Seen.Target = List->m_UnionInfo[size_t(List->Cursor)].m_TargetUnion;
                    if (Strip->Cursor < int32(Strip->m_UnionInfo.size()))
                        Seen.Letter =
                            std::string(1, char(Strip->m_UnionInfo[size_t(Strip->Cursor)].m_Letter));
                }
                StripSeen.push_back(Seen);
            }
            // The confirmation of the decided commands, as the command
            // window asks the battle menu for it, and back to the choice.
            if (Since == GConfirmAt)
                M->SetSituationNo(PELLBTLMENU_SITUATION_CONFIRM);
            if (Since == GConfirmEnd)
                M->SetSituationNo(PELLBTLMENU_SITUATION_COMMAND);
            if (Since == GListsUp)
                ListsUpFrame = Frame;
            if (Since == GConfirmShown)
                ConfirmFrame = Frame;
            return FBattleOnScreenKeep{Since == GListsUp || Since == GConfirmShown, -1};
        };
        Variant = Suite->Kit->Run(Options);
        return *Variant;
    }

    // The scenario as it stands, whose party is one union of three
    // characters, up to its first strike: the active union window.
    static const FBattleOnScreenResult& PlainStart()
    {
        if (Plain)
            return *Plain;
        FBattleOnScreenOptions Options;
        Options.bBattleMenu = true;
        Options.bDraw = true;
        Options.FramesDir = FramesDir() / "ThreeCharacterUnion";
        Options.MaxFrames = GActiveFrame;
        Options.DrawFrames = {GActiveFrame};
        Options.WindowsAlone = {GActiveWindow};
        Plain = Suite->Kit->Run(Options);
        return *Plain;
    }

    // The frame kept, and its window alone written beside the frames and
    // compared with its picture.
    static void ExpectPicture(const FBattleOnScreenResult& R, int32 Frame, const char* Class,
                              const char* Name)
    {
        ASSERT_TRUE(R.WindowsDrawn.contains(Frame)) << Name << ": frame " << Frame << " kept";
        ASSERT_TRUE(R.WindowsDrawn.at(Frame).contains(Class)) << Name << ": " << Class << " active";
        const FImage& Alone = R.WindowsDrawn.at(Frame).at(Class);
        // The window drew over the flat colour (its scene and widgets were found).
        int64 Drawn = 0;
        for (size_t I = 0; I + 3 < Alone.Pixels.size(); I += 4)
            Drawn += Alone.Pixels[I] != Alone.Pixels[0] || Alone.Pixels[I + 1] != Alone.Pixels[1] ||
                     Alone.Pixels[I + 2] != Alone.Pixels[2];
        EXPECT_GT(Drawn, 1000) << Name << ": pixels drawn";
        FString Error;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((FramesDir() / Name).string()), Alone, Error))
            << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Alone, Name)) << "frame " << Frame;
    }

    static constexpr int32 GActiveFrame = 40;

    static inline std::unique_ptr<FBattleOnScreenSuite> Suite;
    static inline std::optional<FBattleOnScreenResult> Variant;
    static inline std::optional<FBattleOnScreenResult> Plain;
    static inline int32 InputOpened = -1;
    static inline int32 ListsUpFrame = -1;
    static inline int32 ConfirmFrame = -1;
    static inline bool bTakeStarted = false;
    static inline std::vector<FStripSeen> StripSeen;
    static inline std::vector<FHpSeen> Hp;
};

TEST_F(BattleUnionsOnScreen, TheVariantListsItsThreeUnionsAndTheTwoMonsterUnionsAndStillEnds)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bOver) << "within " << FBattleOnScreenOptions().MaxFrames << " frames";
    EXPECT_TRUE(R.bBattleMenuMade);
    EXPECT_EQ(R.DeadTeam, 2) << "the party wins with the menu up";
    ASSERT_GE(ListsUpFrame, 0);
    ASSERT_TRUE(R.OpenWindows.contains(ListsUpFrame));
    const std::vector<std::string>& Open = R.OpenWindows.at(ListsUpFrame);
    for (const char* Name : {GStatusList, GSwitchList})
        EXPECT_NE(std::find(Open.begin(), Open.end(), Name), Open.end()) << Name << " among\n"
                                                                         << BattleOnScreen_Lines(Open);
}

// Right twice, then left twice, each let go two frames after its press:
// the strip's cursor moves (wrapping at the ends, a fresh press each) and
// every move sets the commanded union's target to the union under it.
TEST_F(BattleUnionsOnScreen, ReplayedKeysTurnTheStripTwoLettersOnAndBackSettingTheTarget)
{
    Battle();
    ASSERT_TRUE(bTakeStarted) << "the pad replay of the strip's keys";
    ASSERT_EQ(StripSeen.size(), std::size(GSteps));
    for (size_t I = 0; I < std::size(GSteps); ++I)
    {
        SCOPED_TRACE(std::string("key ") + std::to_string(I) + " " + GSteps[I].Key);
        EXPECT_EQ(StripSeen[I].Cursor, GSteps[I].Cursor);
        EXPECT_EQ(StripSeen[I].Target, GSteps[I].Target);
        EXPECT_EQ(StripSeen[I].Letter, GSteps[I].Cursor == 0 ? "A" : "B");
    }
}

// Every hit that changes a player union's HP: the list shows the record's
// HP within 0.5 s, counting toward it (not at once).
TEST_F(BattleUnionsOnScreen, TheShownHpReachesTheRecordWithinHalfASecondOfEachHit)
{
    const FBattleOnScreenResult& R = Battle();
    int32 Checked = 0;
    for (const FBattleOnScreenHit& Hit : R.Hits)
    {
        const int32 Union = Hit.Target >= 0 ? BattleRecord_UnionOfUnit(Hit.Target) : -1;
        if (Union < 0 || Union >= SCENARIO_VARIANT_UNIONS || Hit.UnionHpAfter == Hit.UnionHpBefore)
            continue;
        SCOPED_TRACE("hit at frame " + std::to_string(Hit.Frame) + " on union " + std::to_string(Union));
        ++Checked;
        int32 Reached = -1;
        bool bCounted = false;
        for (const FHpSeen& Seen : Hp)
            if (Seen.Union == Union && Seen.Frame >= Hit.Frame && Reached < 0)
            {
                if (Seen.Shown == Hit.UnionHpAfter)
                    Reached = Seen.Frame;
                else
                    bCounted |= Seen.Shown < Hit.UnionHpBefore && Seen.Shown > Hit.UnionHpAfter;
            }
        ASSERT_GE(Reached, 0) << "the list never showed " << Hit.UnionHpAfter;
        EXPECT_LE(Reached - Hit.Frame, GCountFrames + GRoundingFrames);
        EXPECT_TRUE(bCounted) << "counted from " << Hit.UnionHpBefore;
    }
    EXPECT_GT(Checked, 0) << "a hit on a player union";
}

// The union status list in the command choice and in its confirmation
// (130 px lower), the strip of the two monster unions, and the active
// union window of the plain scenario's three-character union; the whole
// frames are in BattleUnionsOnScreenFrames.
TEST_F(BattleUnionsOnScreen, TheListsTheStripAndTheActiveUnionWindowMatchTheirPictures)
{
    const FBattleOnScreenResult& R = Battle();
    if (!R.DrawError.empty())
        GTEST_SKIP() << "no headless OpenGL context: " << R.DrawError;
    ExpectPicture(R, ListsUpFrame, GStatusList, "BattleUnionsOnScreenStatusList8.png");
    ExpectPicture(R, ConfirmFrame, GStatusList, "BattleUnionsOnScreenStatusList10.png");
    ExpectPicture(R, ListsUpFrame, GSwitchList, "BattleUnionsOnScreenSwitchTargets.png");
    const FBattleOnScreenResult& P = PlainStart();
    ExpectPicture(P, GActiveFrame, GActiveWindow, "BattleUnionsOnScreenActiveUnion.png");
}

TEST_F(BattleUnionsOnScreen, AfterTheBattleNoMaterialInstanceOrEffectOfTheirsRemains)
{
    const FBattleOnScreenResult& R = Battle();
    ASSERT_TRUE(R.bBattleMenuMade);
    EXPECT_EQ(R.WindowsLeft, 0) << BattleOnScreen_Lines(R.WindowNamesLeft);
    EXPECT_EQ(R.WindowObjectsLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.MaterialInstancesLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.MenuEffectsLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.UIScenesLeft, 0) << BattleOnScreen_Lines(R.MenuObjectNamesLeft);
    EXPECT_EQ(R.EffectComponentsLeft, 0);
}
} // namespace

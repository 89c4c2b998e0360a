// What the game program has registered when its engine loop starts, against
// the lists of Tests/Fixtures/Registry (VENDRAKE_UPDATE_FIXTURES=1 rewrites
// them). This program links the game's library as the game program does.
#include "Launch/GameGlobals.h"
#include "Launch/LaunchHooks.h"
#include "Tests/Support/RegistryList.h"
#include "Tests/Support/TestSupport.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanDataReport.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/EngineLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Entries with a negative ArgCount are left out, by the same test as in the per-argument-count
// histogram below, so the list and the histogram describe the same set of functions.
std::vector<std::string> CollectBattleFunctionNames()
{
    std::vector<std::string> Names;
    for (const FBattleFunctionEntry& E : BattleFunction_GetTable())
        if (E.ArgCount >= 0)
            Names.emplace_back(E.Name);
    return Names;
}

// Unlike the function table, the services are listed whatever their ArgCount is.
std::vector<std::string> CollectBattleServiceNames()
{
    std::vector<std::string> Names;
    for (const FBattleFunctionEntry& E : BattleFunction_GetServices())
        Names.emplace_back(E.Name);
    return Names;
}

// The numbers become decimal text so that they go through the same string comparison as the names.
// Their case must then ask for ERegistryOrder::ByNumber, because as text "10" sorts before "2".
std::vector<std::string> CollectCalcStepNumbers()
{
    std::vector<std::string> Numbers;
    for (int32 Step : CalcSteps_GetNumbers())
        Numbers.push_back(std::to_string(Step));
    return Numbers;
}

// The entries whose body the start-up installs as a call of the battle
// function of the entry's name.
constexpr bool GForwardedBuiltin[BUILTIN_COUNT] = {
#define VDK_BUILTIN_OWN(Name, ArgCount) false,
#define VDK_BUILTIN_FORWARDED(Name, ArgCount) true,
    VDK_BUILTIN_LIST_ALL(VDK_BUILTIN_OWN, VDK_BUILTIN_OWN, VDK_BUILTIN_OWN, VDK_BUILTIN_FORWARDED)
#undef VDK_BUILTIN_OWN
#undef VDK_BUILTIN_FORWARDED
};

// A forwarded entry has a body only while its battle function is registered
// with the entry's argument count; a stub entry has none.
std::vector<std::string> CollectBuiltinsWithBody()
{
    std::vector<std::string> Names;
    for (int32 I = 0; I < BUILTIN_COUNT; ++I)
    {
        // One index reads both arrays, so GBuiltinTable has to stand in the order of
        // VDK_BUILTIN_LIST_ALL, from which GForwardedBuiltin is expanded.
        const BuiltinEntry& E = GBuiltinTable[I];
        if (E.Function == &Builtin_NotAvailableYet)
            continue;
        if (GForwardedBuiltin[I])
        {
            // The target is looked up at the time of the call, so the result depends on what is
            // registered by then. A forwarded entry of 3 arguments whose battle function is
            // registered with 2 is left out, just like one whose function is not found.
            const FBattleFunctionEntry* Target = BattleFunction_Find(E.Name);
            if (!Target || Target->ArgCount != E.ArgCount)
                continue;
        }
        Names.emplace_back(E.Name);
    }
    return Names;
}

std::vector<std::string> CollectLatentActionNumbers()
{
    std::vector<std::string> Numbers;
    for (int32 Number : AController::GetLatentActionNumbers())
        Numbers.push_back(std::to_string(Number));
    return Numbers;
}

// The registration the program does before its engine loop's Init: main's
// process-wide objects, the entry's hooks, then what PreInit registers with
// them (the effect system, then PreInit's own registration).
class FGameStartRegistration
{
public:
    // A second call without a Stop between does nothing. The order matters: the process-wide
    // objects come first, the editor and game flags are set before any hook runs, and the hooks
    // are installed before PreInitCreateVFX is called through them.
    static void Start()
    {
        if (Globals)
            return;
        Globals = std::make_unique<FGameGlobals>();
        // The flags are saved before they are overwritten, so that Stop can hand the test program
        // back the values it had.
        SavedEditor = GIsEditor;
        SavedGame = GIsGame;
        GIsEditor = false;
        GIsGame = true;
        Launch_InstallEngineHooks(GEngineHooks);
        GEngineHooks.PreInitCreateVFX(false);
        appRegisterStartupClasses(GEngineHooks);
    }
    // Undoes Start and does nothing if Start has not run. Afterwards Globals is null again, so the
    // next suite's Start goes through the whole registration anew.
    static void Stop()
    {
        if (!Globals)
            return;
        // The exit step runs while the hooks and the global objects still exist; the objects
        // themselves are destroyed last.
        Launch_ExitLast();
        // A default-constructed set replaces the installed hooks, so none of them stays behind for
        // the suites that run later in this process.
        GEngineHooks = FEngineHooks();
        GIsEditor = SavedEditor;
        GIsGame = SavedGame;
        Globals.reset();
    }

private:
    // The pointer also serves as the "started" flag that both Start and Stop test.
    static inline std::unique_ptr<FGameGlobals> Globals;
    // The two saved flags hold meaningful values only between Start and Stop.
    static inline bool SavedEditor = false;
    static inline bool SavedGame = false;
};

struct FRegistryListCase
{
    const char* List; // the file's name in Tests/Fixtures/Registry, without ".txt"
    // A function and not its result: GoogleTest builds the parameter values before SetUpTestSuite
    // runs, so names collected at that point would come from registries that Start has not filled
    // yet.
    std::vector<std::string> (*Collect)();
    ERegistryOrder Order;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const FRegistryListCase& C, std::ostream* Os)
{
    *Os << C.List;
}

// The start-up is bound to the suite and not to the single test, so the rows share one
// registration and have to leave it as they found it.
class GameRegistryListTest : public ::testing::TestWithParam<FRegistryListCase>
{
protected:
    static void SetUpTestSuite() { FGameStartRegistration::Start(); }
    static void TearDownTestSuite() { FGameStartRegistration::Stop(); }
};
} // namespace

TEST_P(GameRegistryListTest, RegisteredNamesMatchTheList)
{
    const FRegistryListCase& C = GetParam();
    EXPECT_TRUE(MatchesRegistryList(C.List, C.Collect(), C.Order));
}

// The List text doubles as the test's name, so it has to be unique and made of letters, digits and
// underscores. A new registry needs a collector, a row here and a list file of the same name.
INSTANTIATE_TEST_SUITE_P(
    Registries, GameRegistryListTest,
    ::testing::Values(
        FRegistryListCase{"BattleFunctions", &CollectBattleFunctionNames, ERegistryOrder::ByName},
        FRegistryListCase{"BattleServices", &CollectBattleServiceNames, ERegistryOrder::ByName},
        FRegistryListCase{"CalcSteps", &CollectCalcStepNumbers, ERegistryOrder::ByNumber},
        FRegistryListCase{"Builtins", &CollectBuiltinsWithBody, ERegistryOrder::ByName},
        FRegistryListCase{"Classes", &CollectClassNames, ERegistryOrder::ByName},
        FRegistryListCase{"NativeFunctions", &CollectNativeFunctionNames, ERegistryOrder::ByName},
        FRegistryListCase{"ShaderTypes", &CollectShaderTypeNames, ERegistryOrder::ByName},
        FRegistryListCase{"VertexFactoryTypes", &CollectVertexFactoryTypeNames, ERegistryOrder::ByName},
        FRegistryListCase{"LatentActions", &CollectLatentActionNumbers, ERegistryOrder::ByNumber}),
    [](const auto& Info) { return std::string(Info.param.List); });

// The console's table: how many functions take each number of arguments. Each
// function stands once under its own name; the built-ins that the battle host
// and the effects answer are services, not in the table.
namespace
{
// Does its own Start and Stop, so the count test also works when it is run alone or in another
// order than the list tests.
class GameRegistryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FGameStartRegistration::Start(); }
    static void TearDownTestSuite() { FGameStartRegistration::Stop(); }
};
} // namespace

TEST_F(GameRegistryTest, TheBattleFunctionTableHoldsItsCountPerArgumentCount)
{
    // Slot N counts the functions that take N arguments, from 0 up to and including the maximum,
    // hence the one extra slot.
    std::vector<int32> Histogram(BATTLE_FUNCTION_MAX_ARGS + 1, 0);
    // The sign is tested before the cast, since a negative ArgCount turned into std::size_t would
    // index far outside the vector.
    for (const FBattleFunctionEntry& E : BattleFunction_GetTable())
        if (E.ArgCount >= 0)
            ++Histogram[std::size_t(E.ArgCount)];
    // Read from zero arguments up: 1013 functions take none, 3016 take one, and the last 2 take
    // sixteen. Comparing vectors also compares their sizes, so a changed BATTLE_FUNCTION_MAX_ARGS
    // fails here too.
    const std::vector<int32> Expected = {1013, 3016, 2103, 501, 391, 66, 27, 9, 14, 2, 4, 3, 2, 1, 8, 1, 2};
    EXPECT_EQ(Histogram, Expected);
    // The seventeen figures above add up to 7163, so BattleFunction_GetCount has to agree with the
    // filtered entries. Adding or removing a function means changing its figure and this sum
    // together.
    EXPECT_EQ(BattleFunction_GetCount(), 7163);
}

namespace
{
// A link that a file's static initialiser fills; one per initialiser (the
// built-in table's are in the Builtins list).
struct FStaticLinkCase
{
    const char* Name;
    bool (*IsFilled)();
};
void PrintTo(const FStaticLinkCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

// The slot has a setter only: read by setting it back.
bool IsBattleScriptSlotFilled()
{
    // The setter returns the slot it replaces. The slot is null only until the next line puts the
    // old value back, so the check leaves no trace for later tests.
    const FJxBattleScriptSlot Slot = Jx_SetBattleScriptSlot(nullptr);
    Jx_SetBattleScriptSlot(Slot);
    return Slot != nullptr;
}

// Has no suite set-up on purpose of the check: the links have to be there without
// FGameStartRegistration::Start.
class StaticLinkTest : public ::testing::TestWithParam<FStaticLinkCase>
{
};
} // namespace

TEST_P(StaticLinkTest, FilledBeforeMain)
{
    EXPECT_TRUE(GetParam().IsFilled());
}

// Each row looks at one member as the sign that its initialiser ran. If the linker leaves an
// object file out of the program, its static initialiser goes with it and the row fails.
INSTANTIATE_TEST_SUITE_P(
    Links, StaticLinkTest,
    ::testing::Values(
        FStaticLinkCase{"VorlDebugLinks", [] { return bool(GetVorlDebugLinks().ExecBattleFunctionLine); }},
        FStaticLinkCase{"VorlBattleServices",
                        [] { return VorlBattle_GetServices().PlayEncountVorl != nullptr; }},
        FStaticLinkCase{"VorlDirectorLinks", [] { return bool(UVFXTrackDirector::Links().CT1Start); }},
        FStaticLinkCase{"VorlCriticalTriggerLinks",
                        [] { return bool(FVorlCriticalTrigger::Links().ReportTimes); }},
        FStaticLinkCase{"VorlBattleActorLinks", [] { return bool(GetBattleActorLinks().IsStopRequesting); }},
        FStaticLinkCase{"VorlBattleCallLinks", [] { return bool(VorlBattleCallLinks().Call); }},
        FStaticLinkCase{"VorlManagerPawnModel", [] { return bool(FVFXVorlManager::Links().SetupPawnModel); }},
        FStaticLinkCase{"BattleScriptSlot", &IsBattleScriptSlotFilled},
        FStaticLinkCase{"PlanDataReportSink", [] { return PlanData_GetReportSink() != nullptr; }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---- The comparison itself ----

namespace
{
// Missing holds what is listed but not registered, Extra what is registered but not listed.
struct FDiffCase
{
    const char* Name;
    std::vector<std::string> Listed;
    std::vector<std::string> Registered;
    std::vector<std::string> Missing;
    std::vector<std::string> Extra;
};
void PrintTo(const FDiffCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class RegistryListDiffTest : public ::testing::TestWithParam<FDiffCase>
{
};
} // namespace

// Names are matched one for one and not as sets: with A, B listed and A, B, B registered, the
// second B has no partner and is extra. Upper and lower case differ, so Foo against foo gives one
// missing and one extra.
TEST_P(RegistryListDiffTest, NamesTheMissingAndTheExtra)
{
    const FDiffCase& C = GetParam();
    const FRegistryListDiff Diff = DiffRegistryLists(C.Listed, C.Registered);
    EXPECT_EQ(Diff.Missing, C.Missing);
    EXPECT_EQ(Diff.Extra, C.Extra);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryListDiffTest,
                         ::testing::Values(FDiffCase{"Same", {"A", "B"}, {"A", "B"}, {}, {}},
                                           FDiffCase{"OneMissing", {"A", "B", "C"}, {"A", "C"}, {"B"}, {}},
                                           FDiffCase{"OneExtra", {"A"}, {"A", "Z"}, {}, {"Z"}},
                                           FDiffCase{"Both", {"A", "B"}, {"B", "C"}, {"A"}, {"C"}},
                                           FDiffCase{
                                               "RegisteredTwice", {"A", "B"}, {"A", "B", "B"}, {}, {"B"}},
                                           FDiffCase{"ListedTwice", {"A", "A"}, {"A"}, {"A"}, {}},
                                           FDiffCase{"CaseCounts", {"Foo"}, {"foo"}, {"Foo"}, {"foo"}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RegistryListFileTest, WrittenListMatchesAndAChangedOneNamesTheDifference)
{
    const FTestScratchDir Scratch;
    // The test does not create the Registry folder itself, so WriteRegistryList has to make it.
    const std::filesystem::path Path = Scratch.Path / "Registry" / "Steps.txt";
    ASSERT_TRUE(WriteRegistryList(Path, {"2", "10", "100"}));
    EXPECT_EQ(Scratch.Read("Registry/Steps.txt"), "2\n10\n100\n");

    // The registered names arrive in another order than the file's; ByNumber brings them to 2, 10,
    // 100 before the comparison.
    EXPECT_TRUE(CompareRegistryList(Path, {"100", "2", "10"}, ERegistryOrder::ByNumber));
    // Against the file's 2, 10, 100, the registered 2, 7, 100 lack 10 and add 7, which gives one
    // difference of each kind.
    const ::testing::AssertionResult Changed =
        CompareRegistryList(Path, {"2", "100", "7"}, ERegistryOrder::ByNumber);
    ASSERT_FALSE(Changed);
    const std::string Message = Changed.message();
    EXPECT_NE(Message.find("1 missing, 1 extra"), std::string::npos) << Message;
    // The line end in the searched text makes sure that the name is 10 and not the start of a
    // longer one such as 100.
    EXPECT_NE(Message.find("missing: 10\n"), std::string::npos) << Message;
    EXPECT_NE(Message.find("extra: 7"), std::string::npos) << Message;

    // Where extra names are allowed only a missing one fails.
    EXPECT_TRUE(CompareRegistryList(Path, {"2", "10", "100", "7"}, ERegistryOrder::ByNumber, EExtraNames::Allowed));
    // The extra 7 is let through here, but 10 is still missing.
    EXPECT_FALSE(CompareRegistryList(Path, {"2", "100", "7"}, ERegistryOrder::ByNumber, EExtraNames::Allowed));
}

TEST(RegistryListFileTest, LineEndsAndEmptyLinesAreNotNames)
{
    const FTestScratchDir Scratch;
    // Mixes both kinds of line end with an empty line of each kind. A carriage return left on a
    // name would make it differ from the registered one.
    Scratch.Write("List.txt", "Core.Object\r\n\r\nEngine.Actor\n\n");
    std::vector<std::string> Names;
    ASSERT_TRUE(ReadRegistryList(Scratch.Path / "List.txt", Names));
    EXPECT_EQ(Names, (std::vector<std::string>{"Core.Object", "Engine.Actor"}));
}

TEST(RegistryListFileTest, MissingListFailsAndSaysHowToMakeIt)
{
    const FTestScratchDir Scratch;
    // An absent file is a failure of its own and is not taken for an empty list.
    const ::testing::AssertionResult R = CompareRegistryList(Scratch.Path / "None.txt", {"A"});
    ASSERT_FALSE(R);
    EXPECT_NE(std::string(R.message()).find("VENDRAKE_UPDATE_FIXTURES=1"), std::string::npos) << R.message();
}

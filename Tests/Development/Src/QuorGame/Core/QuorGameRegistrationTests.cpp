/*
 * Checks the static tables that describe the game module to the engine, and the functions that
 * enter them. Class lists hold class rows and, after some classes, a row that appends the class's
 * native lookup; running them fills the engine's class registry and lookup list. Each lookup
 * searches its class's table of texts and handlers, and the name lists fill the script name
 * values. Registry, lookup list and name table belong to the process and keep growing from test to
 * test, so the tests measure from the current length and not from zero. Tests that read handlers
 * use a fixture that fills the window tables first.
 */
#include <gtest/gtest.h>

#include "Development/Src/QuorGame/Core/QuorGameRegistration.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Platform/Core/Log.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
// The classes with natives, in the order their lookup functions are appended.
const std::vector<std::string_view> NativeClassOrder = {"UPellMapManager",       "UQuorBattleMenu",
                                                        "AQuorGameInfo",         "AQuorPawnBase",
                                                        "UQuorPawnFootstep",     "AQuorPlayerCamera",
                                                        "UQuorPlayerCameraData", "AQuorPlayerController",
                                                        "UQuorPlayerInput",      "AQuorInput",
                                                        "UVFXVorlComponent",     "AQuorField",
                                                        "AQuorFieldAI_Drone",    "AQuorPawnFieldBase",
                                                        "AQuorPawnFieldEnemy",   "AQuorBattle",
                                                        "UPellGeneralWindow",    "UQuorBattleCommandWindow"};

std::string Utf8(const TCHAR* Text)
{
    return FString(Text).ToUtf8();
}

// Picks out the class rows and leaves out the native rows, so positions in the result count
// classes alone. The pointers lead into the list's own rows and are good for as long as those are.
std::vector<const FClassListRow*> ClassRows(const FClassList& List)
{
    std::vector<const FClassListRow*> Rows;
    for (const FClassListRow& Row : List.Rows)
        if (Row.Step == EClassListStep::Class)
            Rows.push_back(&Row);
    return Rows;
}

// The class object name: the class name without its prefix letter.
FString ObjectName(const TCHAR* ClassName)
{
    return FString(ClassName + 1);
}

// Gives the place in the registry, which is the order of registration. A class that is not
// registered gives the registry's size.
size_t RegistryIndexOf(const UClass* Class)
{
    const TArray<UClass*>& All = GetRegisteredClasses();
    return size_t(std::find(All.begin(), All.end(), Class) - All.begin());
}

// ---- Class lists ----

TEST(QuorGameClassListsTest, ListsRunInOrderWithTheirCounts)
{
    // The same package name may head more than one list, so lists are told apart by place and not
    // by name. QuorGame stands at 0 and again at 4.
    struct FCase
    {
        const TCHAR* Package;
        size_t Classes;
        size_t Natives;
    };
    const FCase Cases[] = {
        {TEXT("QuorGame"), 469, 18}, {TEXT("Zev"), 98, 0}, {TEXT("Orvo"), 9, 0}, {TEXT(""), 0, 0},
        {TEXT("QuorGame"), 7, 0},    {TEXT("VFX"), 79, 0},
    };
    const std::span<const FClassList> Lists = QuorGame_GetClassLists();
    ASSERT_EQ(Lists.size(), std::size(Cases));
    for (size_t I = 0; I < Lists.size(); ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_EQ(Utf8(Lists[I].Package), Utf8(Cases[I].Package));
        EXPECT_EQ(ClassRows(Lists[I]).size(), Cases[I].Classes);
        // Whatever is not a class row counts as a native row: 487 rows in the first list less 469
        // classes leaves 18.
        EXPECT_EQ(Lists[I].Rows.size() - ClassRows(Lists[I]).size(), Cases[I].Natives);
    }
}

TEST(QuorGameClassListsTest, ClassesStandAtTheirPlaces)
{
    // Spot checks by list and place. They hold the first and last class of every list that is not
    // empty, so a row added or dropped in between shifts at least the last one.
    struct FCase
    {
        size_t List;
        size_t Position; // among the list's classes
        const char* Name;
    };
    const FCase Cases[] = {
        {0, 0, "UDummySkelControlFootPlacement"},
        {0, 6, "UPellMapManager"},
        {0, 18, "UQuorBattleScript"},
        {0, 19, "UQuorField"},
        {0, 20, "AQuorGameInfo"},
        {0, 22, "UQuorGlobal"},
        {0, 32, "AQuorPlayerController"},
        {0, 153, "UVFXVorlComponent"},
        {0, 157, "UQuorBinaryResource"},
        {0, 158, "AQuorField"},
        {0, 239, "UPellGeneralWindow"},
        {0, 454, "UQuorBattleCommandWindow"},
        {0, 455, "UQuorMessageResource"},
        {0, 468, "USeqAct_QuorStaticDataLoad"},
        {1, 0, "AZevFieldDummy"},
        {1, 56, "UZevSeqCond_BattleCheck"},
        {1, 97, "AQuorTriggerVolume"},
        {2, 0, "UOrvoSeqAct_AILookAt"},
        {2, 8, "AOrvoUnitLayout"},
        {4, 0, "UQuorLevelInitializer"},
        {4, 4, "USkeletalMeshObject"},
        {4, 6, "ULightObject"},
        {5, 0, "UVFXDistributionFloatConstantCurve"},
        {5, 18, "UVFXParticleModule"},
        {5, 78, "UVFXParticleSystemComponent"},
    };
    const std::span<const FClassList> Lists = QuorGame_GetClassLists();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const std::vector<const FClassListRow*> Rows = ClassRows(Lists[C.List]);
        // Stops before the index below could run past the end of a list that has become shorter.
        ASSERT_LT(C.Position, Rows.size());
        EXPECT_EQ(Utf8(Rows[C.Position]->ClassName), C.Name);
    }
}

// The pairs are compared in list order, so a class that gets its own settings file has to be
// entered here at the place its row has in the lists, not at the end.
TEST(QuorGameClassListsTest, ClassesKeepTheirSettingsFile)
{
    // Every class not named here keeps its settings in "Engine".
    const std::vector<std::pair<std::string, std::string>> Expected = {
        {"AQuorGameInfo", "Game"},
        {"UQuorGameViewportClient", "Game"},
        {"AQuorPawn", "Pawn"},
        {"AQuorPawnBase", "Pawn"},
        {"AQuorPawnMonsterBase", "Game"},
        {"AQuorPlayerCamera", "Camera"},
        {"AQuorPlayerController", "Game"},
        {"UQuorKeySetting", "KeySetting"},
        {"UQuorPlayerInput", "Input"},
        {"UVFXVorlActorFactory", "Editor"},
        {"AQuorPawnFieldActor", "Pawn"},
        {"AQuorPawnFieldBase", "Pawn"},
        {"AQuorPawnFieldDummyBase", "Pawn"},
        {"AQuorPawnFieldEnemy", "Pawn"},
    };
    std::vector<std::pair<std::string, std::string>> Found;
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
            if (Utf8(Row->ConfigName) != "Engine")
                Found.emplace_back(Utf8(Row->ClassName), Utf8(Row->ConfigName));
    EXPECT_EQ(Found, Expected);
}

TEST(QuorGameClassListsTest, NativesFollowTheirOwnClassesInAppendOrder)
{
    // Views into the strings of Names, so they may not be filled while Names still grows.
    std::vector<std::string_view> Order;
    std::vector<std::string> Names;
    const std::span<const FClassList> Lists = QuorGame_GetClassLists();
    for (size_t L = 0; L < Lists.size(); ++L)
    {
        const std::span<const FClassListRow> Rows = Lists[L].Rows;
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            if (Rows[I].Step != EClassListStep::Natives)
                continue;
            const std::string Name = Utf8(Rows[I].ClassName);
            SCOPED_TRACE(Name);
            EXPECT_EQ(L, 0u) << "only the first header appends natives";
            // The row before is read next, so a native row may not be the first of its list.
            ASSERT_GT(I, 0u);
            EXPECT_EQ(Rows[I - 1].Step, EClassListStep::Class);
            EXPECT_EQ(Utf8(Rows[I - 1].ClassName), Name) << "natives stand right after their class";
            // Compares function pointers: the row must carry the very function that is found by
            // the class name.
            EXPECT_EQ(Rows[I].Lookup, QuorGame_GetNativeLookup(Name));
            Names.push_back(Name);
        }
    }
    // Done after the loops on purpose. Growing Names can move its strings, and short strings keep
    // their characters inside themselves, so views taken earlier could point at freed memory.
    Order.assign(Names.begin(), Names.end());
    EXPECT_EQ(Order, NativeClassOrder);
}

TEST(QuorGameClassListsTest, ClassNamesAreUniqueExceptTheTwoFields)
{
    // Holds full class names, with the prefix letter. Object names are compared apart from these,
    // since UQuorField and AQuorField differ as classes but both give QuorField.
    std::set<std::string> ClassNames;
    std::vector<std::string> SharedObjectNames;
    TArray<FString> ObjectNames;
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
        {
            const std::string Name = Utf8(Row->ClassName);
            EXPECT_TRUE(ClassNames.insert(Name).second) << Name << " is listed twice";
            EXPECT_TRUE(Name[0] == 'U' || Name[0] == 'A') << Name;
            const FString Object = ObjectName(Row->ClassName);
            // Compares with the object names listed earlier, so the later class of a pair is the
            // one reported. UQuorField stands at 19 and AQuorField at 158, which is why AQuorField
            // is expected.
            for (const FString& Earlier : ObjectNames)
                if (Earlier.Equals(Object))
                    SharedObjectNames.push_back(Name);
            ObjectNames.push_back(Object);
        }
    // The field manager and the field actor both register "QuorField", the manager first.
    EXPECT_EQ(SharedObjectNames, std::vector<std::string>{"AQuorField"});
    EXPECT_EQ(ClassNames.count("UQuorField"), 1u);
}

// Tries every class name, without its prefix letter, against every fixed name entry. A new class
// with such a name fails here.
TEST(QuorGameClassListsTest, ClassNamesDoNotTakeFixedNames)
{
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
            for (int32 I = 0; I < NAME_FixedCount; ++I)
                EXPECT_FALSE(ObjectName(Row->ClassName).Equals(FName::GetEntry(I))) << Utf8(Row->ClassName);
}

// ---- Class registrant ----

TEST(QuorGameClassRegistrantTest, BuiltClassesRegisterUnderTheirPackageNameAndSettingsFile)
{
    // The count says where the lookups are to be put. Starting at the present length appends them
    // and leaves the entries of earlier calls in place.
    int32 Count = int32(GetNativeLookups().size());
    QuorGame_RegisterClasses(Count);
    size_t Built = 0;
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
        {
            // A class row may come without a StaticClass function. There is no class object to ask
            // for then, so only its place in the list can be checked, which other tests do.
            if (!Row->StaticClassFn)
                continue;
            SCOPED_TRACE(Utf8(Row->ClassName));
            ++Built;
            // By now the class is registered, so this answers the existing object and the checks
            // below see what the registrant made.
            UClass* Class = Row->StaticClassFn();
            ASSERT_NE(Class, nullptr);
            // The game module's Kismet actions are listed here but live in the engine's package.
            static const std::set<std::string> EnginePackageActions = {
                "USeqAct_QuorAchievementCtrl",      "USeqAct_QuorAutoGcTimeSet",
                "USeqAct_QuorBenchmarkIsLoop",      "USeqAct_QuorDiskSwap",
                "USeqAct_QuorFieldMessage",         "USeqAct_QuorGuildMenu",
                "USeqAct_QuorIllegalUnionCheck",    "USeqAct_QuorMenuCtrl",
                "USeqAct_QuorNaviDispGroup",        "USeqAct_QuorNowLoading",
                "USeqAct_QuorSleepCoreTaskOnEvent", "USeqAct_QuorStaticDataCheck",
                "USeqAct_QuorStaticDataLoad",       "USeqAct_SetScreenSaverEnable"};
            // For these actions the list's own package is not the expected one:
            // USeqAct_QuorMenuCtrl is listed under QuorGame but has to answer Engine.
            const bool bEnginePackage = EnginePackageActions.count(Utf8(Row->ClassName)) != 0;
            const FString Package = bEnginePackage ? FString(TEXT("Engine")) : FString(List.Package);
            EXPECT_EQ(Class->GetName(), ObjectName(Row->ClassName));
            EXPECT_EQ(Class->GetPackageName(), FName(*Package));
            EXPECT_EQ(Class->GetConfigName(), FString(Row->ConfigName));
            // The field manager takes the name "QuorField" before the field actor.
            if (ObjectName(Row->ClassName) != FString(TEXT("QuorField")))
            {
                EXPECT_EQ(FindClass(Package + TEXT(".") + ObjectName(Row->ClassName)), Class);
            }
        }
    // Keeps the test from passing on nothing if the rows lose their StaticClass functions.
    EXPECT_GE(Built, 5u);
}

// Asking for a class registers it on the spot. The registrant comes to the same class later and
// has to keep that object, since pointers to it may already be held.
TEST(QuorGameClassRegistrantTest, ClassAskedForEarlierKeepsItsObject)
{
    UClass* Before = UQuorGlobal::StaticClass();
    int32 Count = int32(GetNativeLookups().size());
    QuorGame_RegisterClasses(Count);
    EXPECT_EQ(UQuorGlobal::StaticClass(), Before);
    // A second object with the same path would not change the pointer checked above, so the
    // registry is searched for twins as well.
    EXPECT_EQ(std::count_if(GetRegisteredClasses().begin(), GetRegisteredClasses().end(),
                            [](UClass* C)
                            { return C->GetPathName() == FString(TEXT("QuorGame.QuorGlobal")); }),
              1);
}

TEST(QuorGameClassRegistrantTest, ClassesItMakesAreMadeInListOrder)
{
    // Classes at or after this index were made by the call below. Which ones those are depends on
    // the tests that ran before in the same process.
    const size_t Before = GetRegisteredClasses().size();
    int32 Count = int32(GetNativeLookups().size());
    QuorGame_RegisterClasses(Count);
    // The highest registry index seen so far among the classes made here.
    size_t Last = 0;
    TArray<UClass*> Made;
    for (const FClassList& List : QuorGame_GetClassLists())
        for (const FClassListRow* Row : ClassRows(List))
        {
            if (!Row->StaticClassFn)
                continue;
            UClass* Class = Row->StaticClassFn();
            const size_t At = RegistryIndexOf(Class);
            if (At < Before)
                continue; // made before the registrant ran
            // A parent listed after one of its children was made with it.
            const bool bMadeWithChild = std::any_of(Made.begin(), Made.end(),
                                                    [Class](UClass* C) { return C->IsChildOf(Class); });
            if (!bMadeWithChild)
            {
                EXPECT_GT(At, Last) << Utf8(Row->ClassName);
            }
            // Takes the larger value, so a parent at a lower index does not pull the mark back and
            // weaken the check for the classes that follow.
            Last = Max(Last, At);
            Made.push_back(Class);
        }
}

// Runs the registrant with the count at the end of the list and then 3 past it. If the list holds
// 18 entries, the second start is 21, and both the count and the list's length must come out as
// 39.
TEST(QuorGameClassRegistrantTest, LookupListGrowsByEighteenInOrderFromAnyCount)
{
    for (const int32 Gap : {0, 3})
    {
        SCOPED_TRACE(Gap);
        // Read again in each pass, because the pass before has made the list longer.
        const int32 Start = int32(GetNativeLookups().size()) + Gap;
        int32 Count = Start;
        QuorGame_RegisterClasses(Count);
        ASSERT_EQ(Count, Start + 18);
        ASSERT_EQ(GetNativeLookups().size(), size_t(Start + 18));
        for (size_t K = 0; K < NativeClassOrder.size(); ++K)
            EXPECT_EQ(GetNativeLookups()[size_t(Start) + K], QuorGame_GetNativeLookup(NativeClassOrder[K]))
                << NativeClassOrder[K];
    }
}

// The entry point without a count has to find the end of the list itself. The first and last of
// the 18 new entries show that nothing was overwritten and that the order is the same.
TEST(QuorGameClassRegistrantTest, EngineListEntryCountsOnFromTheListLength)
{
    const size_t Before = GetNativeLookups().size();
    QuorGame_ClassRegistrant();
    ASSERT_EQ(GetNativeLookups().size(), Before + 18);
    EXPECT_EQ(GetNativeLookups()[Before], QuorGame_GetNativeLookup("UPellMapManager"));
    EXPECT_EQ(GetNativeLookups().back(), QuorGame_GetNativeLookup("UQuorBattleCommandWindow"));
}

// ---- Native lookup tables ----

class QuorGameNativeTableTest : public ::testing::Test
{
protected:
    void SetUp() override { QuorGame_InitWindowNativeHandlers(); }
};

TEST_F(QuorGameNativeTableTest, EachClassHasItsTable)
{
    // One class's table in brief: how many rows it has and which texts stand first and last.
    struct FCase
    {
        std::string_view Class;
        size_t Rows;
        const char* First;
        const char* Last;
    };
    const FCase Cases[] = {
        {"UPellMapManager", 1, "intUPellMapManagerexecCleanup", "intUPellMapManagerexecCleanup"},
        {"UQuorBattleMenu", 7, "intUQuorBattleMenuexecTick",
         "intUQuorBattleMenuexecGetQuorBattleCommandWindow"},
        {"AQuorGameInfo", 12, "intAQuorGameInfoexecVFXSpawnEmitter",
         "intAQuorGameInfoexecWCMap_SetAccessWork"},
        {"AQuorPawnBase", 11, "intAQuorPawnBaseexecPostInitAnimTreeFunction",
         "intAQuorPawnBaseexecGetFootStepRange"},
        {"UQuorPawnFootstep", 3, "intUQuorPawnFootstepexecGetFootstepInfoIndex",
         "intUQuorPawnFootstepexecInitialize"},
        {"AQuorPlayerCamera", 9, "intAQuorPlayerCameraexecCamShakeClearAll",
         "intAQuorPlayerCameraexecCamShakeRemove"},
        {"UQuorPlayerCameraData", 5, "intUQuorPlayerCameraDataexecGetModeLen",
         "intUQuorPlayerCameraDataexecInitData"},
        {"AQuorPlayerController", 86, "intAQuorPlayerControllerexecTickPlayerHidden",
         "intAQuorPlayerControllerexecSetKismetPlayerHidden"},
        {"UQuorPlayerInput", 26, "intUQuorPlayerInputexecMakeKeyMap",
         "intUQuorPlayerInputexecGetHistKeyOther"},
        {"AQuorInput", 11, "intAQuorInputexecPolling", "intAQuorInputexecIsPressSmallKey"},
        {"UVFXVorlComponent", 5, "intUVFXVorlComponentexecsetLoopEnd",
         "intUVFXVorlComponentexecGetLoopingCnt"},
        {"AQuorField", 22, "intAQuorFieldexecCallBattleFuncMapTreasure", "intAQuorFieldexecOpenPanelMessage"},
        {"AQuorFieldAI_Drone", 70, "intAQuorFieldAI_DroneexecZevDebug",
         "intAQuorFieldAI_DroneexecMoveTracking"},
        {"AQuorPawnFieldBase", 11, "intAQuorPawnFieldBaseexecChkFlag",
         "intAQuorPawnFieldBaseexecSetCullDistance"},
        {"AQuorPawnFieldEnemy", 4, "intAQuorPawnFieldEnemyexecGetParameterVariation",
         "intAQuorPawnFieldEnemyexecGetParameterProbLv2"},
        {"AQuorBattle", 1, "intAQuorBattleexecTickBattle", "intAQuorBattleexecTickBattle"},
        {"UPellGeneralWindow", 5, "intUPellGeneralWindowexecFadeIn", "intUPellGeneralWindowexecFadeOutRight"},
        {"UQuorBattleCommandWindow", 8, "intUQuorBattleCommandWindowexecTick",
         "intUQuorBattleCommandWindowexecSetMaxLetterNum"},
    };
    // The classes are compared by index, so their order must be that of Cases, the same one in
    // which the lookups are appended.
    const std::span<const std::string_view> Classes = QuorGame_GetNativeClasses();
    ASSERT_EQ(Classes.size(), std::size(Cases));
    for (size_t I = 0; I < Classes.size(); ++I)
    {
        const FCase& C = Cases[I];
        SCOPED_TRACE(C.Class);
        EXPECT_EQ(Classes[I], C.Class);
        const std::span<const FNativeTableRow> Table = QuorGame_GetNativeTable(C.Class);
        // Has to stop the test for a table of the wrong size, because front, back and the end row
        // are read next.
        ASSERT_EQ(Table.size(), C.Rows);
        EXPECT_STREQ(Table.front().Text, C.First);
        EXPECT_STREQ(Table.back().Text, C.Last);
        // The row after the last ends the table.
        EXPECT_EQ(Table.data()[Table.size()].Text, nullptr);
    }
}

// Texts have to be unique within a class and handlers across all classes. A row copied with its
// text changed but its handler left alone makes the set of handlers smaller than the number of
// rows.
TEST_F(QuorGameNativeTableTest, EveryRowHasItsOwnHandlerAndTextsAreUniquePerClass)
{
    std::set<FNativeThunk> Handlers;
    size_t Rows = 0;
    for (const std::string_view Class : QuorGame_GetNativeClasses())
    {
        std::set<std::string> Texts;
        // For UPellMapManager this is intUPellMapManagerexec, and the native's own name follows
        // it.
        const std::string Prefix = "int" + std::string(Class) + "exec";
        for (const FNativeTableRow& Row : QuorGame_GetNativeTable(Class))
        {
            SCOPED_TRACE(Row.Text);
            EXPECT_TRUE(Texts.insert(Row.Text).second) << "listed twice";
            // With a start of 0, rfind tries position 0 alone, so this asks whether the text
            // begins with the prefix.
            EXPECT_EQ(std::string(Row.Text).rfind(Prefix, 0), 0u);
            EXPECT_NE(Row.Handler, nullptr);
            Handlers.insert(Row.Handler);
            ++Rows;
        }
    }
    // The sum of the row counts expected in EachClassHasItsTable, so a native that is added or
    // removed changes both places.
    EXPECT_EQ(Rows, 297u);
    EXPECT_EQ(Handlers.size(), Rows);
}

TEST_F(QuorGameNativeTableTest, LookupAnswersTheHandlerOfItsOwnClassRow)
{
    // Goes through every row and asks the class's lookup for its text, which also shows that no
    // earlier row answers in its place.
    for (const std::string_view Class : QuorGame_GetNativeClasses())
    {
        const FNativeLookup Lookup = QuorGame_GetNativeLookup(Class);
        ASSERT_NE(Lookup, nullptr) << Class;
        for (const FNativeTableRow& Row : QuorGame_GetNativeTable(Class))
            EXPECT_EQ(Lookup(Row.Text), Row.Handler) << Row.Text;
    }
    // Natives of the same name on two classes stay apart.
    EXPECT_NE(QuorGame_GetNativeLookup("AQuorFieldAI_Drone")("intAQuorFieldAI_DroneexecPlayVorl"),
              QuorGame_GetNativeLookup("AQuorPawnBase")("intAQuorPawnBaseexecPlayVorl"));
    // Both classes have a native called Tick. The class name inside the text is what keeps the two
    // apart.
    EXPECT_NE(QuorGame_GetNativeLookup("UQuorBattleMenu")("intUQuorBattleMenuexecTick"),
              QuorGame_GetNativeLookup("UQuorBattleCommandWindow")("intUQuorBattleCommandWindowexecTick"));
}

// Near misses that must all answer null: other case, a shortened name, a trailing space, no
// leading int, an unknown native, another class's prefix, an empty text and a null pointer. The
// last two cases repeat the check on case for names where the difference is one letter.
TEST_F(QuorGameNativeTableTest, LookupFindsNothingButTheWholeExactText)
{
    struct FCase
    {
        std::string_view Class;
        const ANSICHAR* Text;
    };
    const FCase Cases[] = {
        {"AQuorPlayerController", "intaquorplayercontrollerexecsavegame"},
        {"AQuorPlayerController", "intAQuorPlayerControllerexecsaveGame"},
        {"AQuorPlayerController", "intAQuorPlayerControllerexecSave"},
        {"AQuorPlayerController", "intAQuorPlayerControllerexecSaveGame "},
        {"AQuorPlayerController", "AQuorPlayerControllerexecSaveGame"},
        {"AQuorPlayerController", "intAQuorPlayerControllerexecNoSuchNative"},
        {"AQuorPlayerController", "intAQuorPlayerCameraexecCamShakeAdd"},
        {"AQuorPlayerController", ""},
        {"AQuorPlayerController", nullptr},
        {"UPellMapManager", "intUPellMapManagerexecCleanUp"},
        {"UVFXVorlComponent", "intUVFXVorlComponentexecSetLoopEnd"},
    };
    // A null pointer may not be streamed as text, so the message puts a word in its place.
    for (const FCase& C : Cases)
        EXPECT_EQ(QuorGame_GetNativeLookup(C.Class)(C.Text), nullptr) << (C.Text ? C.Text : "(null)");
    // For a class without natives the lookup function itself is null, so callers have to test it
    // before they call it.
    EXPECT_EQ(QuorGame_GetNativeLookup("UQuorGlobal"), nullptr);
    EXPECT_TRUE(QuorGame_GetNativeTable("UQuorGlobal").empty());
}

// Filling the tables a second time must be harmless, because both the fixture and other tests call
// the function whenever they need it.
TEST_F(QuorGameNativeTableTest, WindowTablesKeepTheirHandlersWhenFilledAgain)
{
    for (const std::string_view Class :
         {"UPellMapManager", "UQuorBattleMenu", "UPellGeneralWindow", "UQuorBattleCommandWindow"})
    {
        std::vector<FNativeThunk> First;
        for (const FNativeTableRow& Row : QuorGame_GetNativeTable(Class))
            First.push_back(Row.Handler);
        QuorGame_InitWindowNativeHandlers();
        std::vector<FNativeThunk> Second;
        for (const FNativeTableRow& Row : QuorGame_GetNativeTable(Class))
            Second.push_back(Row.Handler);
        // Compared in row order, so handlers that trade places between two rows would fail too.
        EXPECT_EQ(First, Second) << Class;
        EXPECT_TRUE(std::none_of(Second.begin(), Second.end(), [](FNativeThunk T) { return T == nullptr; }));
    }
}

TEST_F(QuorGameNativeTableTest, RegisteredLookupsAnswerThroughTheEnginesList)
{
    int32 Count = int32(GetNativeLookups().size());
    // The engine's search goes through the registered lookups, so the module has to be entered
    // before any text can be found.
    QuorGame_RegisterClasses(Count);
    const std::span<const FNativeTableRow> Controller = QuorGame_GetNativeTable("AQuorPlayerController");
    // The row is found in the table by its text, so the expected handler does not come from the
    // lookup under test.
    const auto SaveGame =
        std::find_if(Controller.begin(), Controller.end(),
                     [](const FNativeTableRow& R)
                     { return std::string_view(R.Text) == "intAQuorPlayerControllerexecSaveGame"; });
    ASSERT_NE(SaveGame, Controller.end());
    EXPECT_EQ(FindNativeByLookupText("intAQuorPlayerControllerexecSaveGame"), SaveGame->Handler);
    // The expected handler is taken by place, so this also holds FadeOutTop to the second row of
    // its table.
    EXPECT_EQ(FindNativeByLookupText("intUPellGeneralWindowexecFadeOutTop"),
              QuorGame_GetNativeTable("UPellGeneralWindow")[1].Handler);
    // One letter too many, and below it the right letters in the wrong case: the engine's search
    // is as exact as the lookups of the single classes.
    EXPECT_EQ(FindNativeByLookupText("intAQuorPlayerControllerexecSaveGames"), nullptr);
    EXPECT_EQ(FindNativeByLookupText("INTAQUORPLAYERCONTROLLEREXECSAVEGAME"), nullptr);
}

// Calls a thunk that merely reports its own name. Two calls must give one line, and the thunk must
// get by with a null object and a null block.
TEST_F(QuorGameNativeTableTest, NativeNotBuiltYetNamesItselfOnce)
{
    // No other test runs this thunk; the report is once per process.
    static bool bFirstRun = true;
    const FNativeThunk Thunk =
        QuorGame_GetNativeLookup("AQuorPawnFieldEnemy")("intAQuorPawnFieldEnemyexecGetParameterVariation");
    ASSERT_NE(Thunk, nullptr);
    // Has to exist before the thunk is called, so that the report ends up in its Lines.
    FLogCapture Warnings;
    Thunk(nullptr, nullptr);
    Thunk(nullptr, nullptr);
    ASSERT_EQ(Warnings.Lines.size(), bFirstRun ? 1u : 0u);
    if (bFirstRun)
    {
        EXPECT_NE(Warnings.Lines[0].find("intAQuorPawnFieldEnemyexecGetParameterVariation"), std::string::npos);
    }
    bFirstRun = false;
}

// ---- Script names ----

TEST(QuorGameNameListsTest, ListsRunInOrderAndOnlyTheFirstHasNames)
{
    // Runs alongside the class lists, with the same packages in the same order, though five of the
    // six lists are empty.
    const std::vector<std::pair<std::string, size_t>> Expected = {
        {"QuorGame", 31}, {"Zev", 0}, {"Orvo", 0}, {"", 0}, {"QuorGame", 0}, {"VFX", 0}};
    std::vector<std::pair<std::string, size_t>> Found;
    for (const FNameList& List : QuorGame_GetNameLists())
        Found.emplace_back(Utf8(List.Package), List.Rows.size());
    EXPECT_EQ(Found, Expected);
}

// The first and last places, 0 and 30, hold both ends of the 31 names, and the rest hold places in
// between.
TEST(QuorGameNameListsTest, NamesStandAtTheirPlaces)
{
    const std::pair<size_t, const char*> Cases[] = {
        {0, "Achievement_Clear"},        {7, "QuorGamePause"}, {15, "SignIn_ExecUI_Core"}, {16, "GetNewKey"},
        {22, "onVFXVorlSystemFinished"}, {23, "ActMoveGoal"},  {30, "PushInterrupt"},
    };
    const std::span<const FScriptNameRow> Rows = QuorGame_GetNameLists()[0].Rows;
    for (const auto& [At, Text] : Cases)
        EXPECT_EQ(Utf8(Rows[At].Text), Text);
}

// Checks each name against those before it, which covers every pair once, and then against all
// fixed names.
TEST(QuorGameNameListsTest, NamesAreUniqueAndApartFromFixedNames)
{
    // Names compare without case, so a case-only twin would be the same name.
    const std::span<const FScriptNameRow> Rows = QuorGame_GetNameLists()[0].Rows;
    for (size_t I = 0; I < Rows.size(); ++I)
    {
        SCOPED_TRACE(Utf8(Rows[I].Text));
        for (size_t J = 0; J < I; ++J)
            EXPECT_FALSE(FString(Rows[I].Text).Equals(Rows[J].Text));
        for (int32 N = 0; N < NAME_FixedCount; ++N)
            EXPECT_FALSE(FString(Rows[I].Text).Equals(FName::GetEntry(N)));
    }
}

TEST(QuorGameNameRegistrantTest, SetsEveryNameValueAndKeepsNamesAlreadyEntered)
{
    // Entered before the registrant runs. The value QUORGAME_Polling must then be this same name
    // and not a second entry.
    const FName Earlier(TEXT("Polling"));
    QuorGame_RegisterNames();
    EXPECT_EQ(QUORGAME_Polling, Earlier);
    for (const FScriptNameRow& Row : QuorGame_GetNameLists()[0].Rows)
    {
        SCOPED_TRACE(Utf8(Row.Text));
        EXPECT_FALSE(Row.Value->IsNone());
        // A name may carry a number apart from its text. These have to be plain names, or they
        // would not equal a name made from the text alone.
        EXPECT_EQ(Row.Value->GetNumber(), 0);
        // FNAME_Find looks a name up without adding it, so the comparison cannot enter the name it
        // is testing for.
        EXPECT_EQ(*Row.Value, FName(Row.Text, FNAME_Find));
        // Compares without case, since a name entered earlier in another case keeps the spelling
        // it had first.
        EXPECT_TRUE(Row.Value->ToString().Equals(Row.Text));
    }
    EXPECT_EQ(QUORGAME_onVFXVorlSystemFinished, FName(TEXT("onVFXVorlSystemFinished"), FNAME_Find));
    // Two names one word apart, to show that each value was set from its own row.
    EXPECT_NE(QUORGAME_PopInterrupt, QUORGAME_PushInterrupt);
}

// The name table is shared by the whole process, so the count is compared with the one taken just
// before and not with a fixed number.
TEST(QuorGameNameRegistrantTest, EditorModuleEntersNoNames)
{
    const int32 Before = FName::GetNameCount();
    QuorGame_RegisterEditorModuleNames();
    EXPECT_EQ(FName::GetNameCount(), Before);
}
} // namespace

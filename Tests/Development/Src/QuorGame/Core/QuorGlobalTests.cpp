/*
 * Drives the global object through its life against real packages written to a scratch tree:
 * Initialize, resident loading, language change and Release. The fixture writes fonts, resident
 * packages and a sheet set whose rows name those packages, so each expected list can be traced
 * back to a row. Loading is stepped by hand: StartResidentLoading queues requests,
 * appProcessAsyncLoading delivers them and PollResidentLoading reports whether everything is
 * ready. Much of the state is process-wide (language, benchmark flag, editor flag, global
 * pointers), so the fixture resets it on both sides of a test.
 */
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Localization.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Platform/Engine/EngineTestTree.h"
#include "Tests/Platform/Engine/PackageTestKit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The name each row of a resident sheet gives, in row order.
const std::vector<const char*> GameResidentRows = {
    "ResA",      // a package
    "-1",        // no entry
    "ResB.ObjX", // an object
    "resa",      // the same package again
    "ResA.Obj1", // an object of a package that is listed whole
    "ResB.ObjX", // the same object again
    "ResC.ObjY", // an object of a package that does not exist
};
// A name without a dot ends up in the package list and one with a dot in the object list, so these
// rows give one entry to each.
const std::vector<const char*> BattleOnlyRows = {"BtlPkg", "BtlPkg.BtlObj", "-1"};

// Comparing paths instead of pointers lets a null be expected as "none" and lets an expectation
// hold after the object has been loaded anew.
std::string PathOf(const UObject* Obj)
{
    return Obj ? Obj->GetPathName().ToUtf8() : std::string("none");
}

// Nulls keep their place as "none", so a comparison checks the position of an entry as well as its
// path.
std::vector<std::string> PathsOf(const TArray<UObject*>& Objects)
{
    std::vector<std::string> Out;
    for (const UObject* Obj : Objects)
        Out.push_back(PathOf(Obj));
    return Out;
}

// A separate overload is needed because an array of UFont pointers does not convert to an array of
// UObject pointers.
std::vector<std::string> PathsOf(const TArray<UFont*>& Fonts)
{
    std::vector<std::string> Out;
    for (const UFont* Font : Fonts)
        Out.push_back(PathOf(Font));
    return Out;
}

// A scratch game tree with the font packages, resident packages and the
// Japanese sheet set on disk, and the game's state reset around each test.
class QuorGlobalTest : public FEngineTreeTest
{
protected:
    // The order matters: the base class comes first, then the classes, then the packages, since
    // writing a package constructs objects of those classes.
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        InitClasses();
        FPackageTestKit Kit(Root);
        FPackageTestKit::Write(TEXT("EngineFonts"), {{UFont::StaticClass(), TEXT("SmallFont")}});
        FPackageTestKit::Write(TEXT("QUOR_FONT_00_JA"), {{UFont::StaticClass(), TEXT("sy_fo_tukudb_18_04")},
                                                         {UFont::StaticClass(), TEXT("sy_fo_beachn_18_03")},
                                                         {UFont::StaticClass(), TEXT("ta_fo_eigaji_22_03")}});
        // Only sy_fo_beachn_18_03 exists in both language packages, so the path with its package
        // name is what tells the two apart.
        FPackageTestKit::Write(TEXT("QUOR_FONT_00_INTER"),
                               {{UFont::StaticClass(), TEXT("sy_fo_beachn_18_03")},
                                {UFont::StaticClass(), TEXT("ta_fo_Bangle_18_03")},
                                {UFont::StaticClass(), TEXT("ta_fo_Bangle_22_03")}});
        FPackageTestKit::Write(TEXT("ResA"),
                               {{UFont::StaticClass(), TEXT("Obj1")}, {UFont::StaticClass(), TEXT("Obj2")}});
        FPackageTestKit::Write(TEXT("ResB"), {{UFont::StaticClass(), TEXT("ObjX")}});
        FPackageTestKit::Write(TEXT("BtlPkg"), {{UFont::StaticClass(), TEXT("BtlObj")}});
        // This is the only sheet set written, which is why a start in another language finds none.
        WriteSheetSet(TEXT("PLAN_BTL_DT_JA"));

        Game_SetBenchmarkMap(false);
        appSetLanguage(TEXT("JA"));
        GIsEditor = false;
        PellMessageManager::Get().Init();
        // A field manager with static tables that queue nothing.
        UQuorField::StaticClass();
        // UQuorField was registered after InitClasses ran, so the classes are initialised once
        // more before the field manager is constructed.
        UObject::StaticInitClasses();
        GQuorField = ConstructObject<UQuorField>();
        // The root flag keeps the field manager alive through the garbage collections that some
        // tests run.
        GQuorField->AddToRoot();
        UQuorGlobal::ResetResidentLoadingState();
    }
    // The global object is released and the shared pointers are cleared while the object system
    // still exists; StaticExit comes after them, and the base class last.
    void TearDown() override
    {
        UQuorGlobal::Release();
        GQuorField = nullptr;
        UPellMenuManager::DestroyInstance();
        // A test may end with requests still queued; they are cancelled so that none is delivered
        // into the next test.
        appCancelAsyncLoading();
        PlanData_SetSheetSet(nullptr);
        PellMessageManager::Get().Init();
        UQuorGlobal::ResetResidentLoadingState();
        Game_SetBenchmarkMap(false);
        GIsEditor = false;
        GEngine = nullptr;
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }

    // Kept apart from SetUp because the Initialize test shuts the object system down after each
    // case and has to register the classes again.
    static void InitClasses()
    {
        appRegisterEngineClasses();
        UQuorGlobal::StaticClass();
        UQuorPlanDataBase::StaticClass();
        UObject::StaticInitClasses();
    }

    // A sheet set with the whole catalogue; the two resident sheets name
    // their entries through a string member.
    static void WriteSheetSet(const TCHAR* PackageName)
    {
        UPackage* Package = CreatePackage(PackageName);
        UQuorPlanDataBase* Set = ConstructObject<UQuorPlanDataBase>(
            Package, FName(QUOR_PLAN_DATA_OBJECT_NAME), RF_Public | RF_Standalone);
        ASSERT_NE(Set, nullptr);
        FPlanDataBuilder B(Set);
        B.AddCatalogue();
        // A row is 8 bytes: flags at offset 0 and the value AddString returns for the name at
        // offset 4. The name of row 2 therefore sits at byte 2 * 8 + 4 = 20 of the sheet's rows.
        auto Fill = [&B](int32 Sheet, const std::vector<const char*>& Rows)
        {
            B.SetRows(Sheet, 8, int32(Rows.size()));
            B.AddMember(Sheet, TEXT("flags"), QPMT_SInt, 0, 0, 0);
            B.AddMember(Sheet, TEXT("name"), QPMT_String, 4, 0, 0);
            for (int32 Row = 0; Row < int32(Rows.size()); ++Row)
                B.Poke<int32>(Sheet, Row, 4, B.AddString(Rows[size_t(Row)]));
        };
        Fill(QuorPlanSheet::battle_game_resident, GameResidentRows);
        Fill(QuorPlanSheet::battle_only_resident, BattleOnlyRows);
        // Once saved, the set is to come from disk, so Initialize has to load it instead of
        // finding the object built here.
        FPackageTestKit::SaveAndDrop(Package);
    }

    // Reads the pointer afresh on each call, because Initialize sets it and Release clears it in
    // the middle of some tests.
    static UQuorGlobal* Global() { return GQuorGlobal; }
};

// Fonts lists the expected paths by slot. The slot number is what links a font of one language to
// its counterpart in another.
struct FInitialiseCase
{
    const char* Label;
    bool bBenchmarkMap;
    const TCHAR* Language;
    const char* SheetSetPath; // "none" when no set is loaded
    std::vector<std::string> Fonts;
};

// Each case is a complete start and stop, so nothing loaded for one language can satisfy the next.
// The lower-case "ja" case expects the same result as "JA", which shows that the language code is
// matched without regard to case.
TEST_F(QuorGlobalTest, InitialiseLoadsTheSheetSetAndTheFontsOfTheCase)
{
    const std::string Small = "EngineFonts.SmallFont";
    const std::vector<FInitialiseCase> Cases = {
        {"benchmark map", true, TEXT("JA"), "none", {Small, Small, Small, Small, Small}},
        {"Japanese",
         false,
         TEXT("JA"),
         "PLAN_BTL_DT_JA.QUOR_PLAN_DATA",
         {"QUOR_FONT_00_JA.sy_fo_tukudb_18_04", "QUOR_FONT_00_JA.sy_fo_beachn_18_03",
          "QUOR_FONT_00_JA.sy_fo_tukudb_18_04", "QUOR_FONT_00_JA.ta_fo_eigaji_22_03", Small}},
        {"Japanese in lower case",
         false,
         TEXT("ja"),
         "PLAN_BTL_DT_JA.QUOR_PLAN_DATA",
         {"QUOR_FONT_00_JA.sy_fo_tukudb_18_04", "QUOR_FONT_00_JA.sy_fo_beachn_18_03",
          "QUOR_FONT_00_JA.sy_fo_tukudb_18_04", "QUOR_FONT_00_JA.ta_fo_eigaji_22_03", Small}},
        {"another language, no sheet set for it",
         false,
         TEXT("US"),
         "none",
         {"QUOR_FONT_00_INTER.sy_fo_beachn_18_03", "QUOR_FONT_00_INTER.sy_fo_beachn_18_03",
          "QUOR_FONT_00_INTER.ta_fo_Bangle_18_03", "QUOR_FONT_00_INTER.ta_fo_Bangle_22_03", Small}},
    };
    for (const FInitialiseCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Game_SetBenchmarkMap(C.bBenchmarkMap);
        appSetLanguage(C.Language);
        // The answer is 1 in every case, including those that end without a sheet set; a missing
        // set does not make the start fail.
        EXPECT_EQ(UQuorGlobal::Initialize(), 1);
        UQuorGlobal* G = Global();
        ASSERT_NE(G, nullptr);
        EXPECT_TRUE(G->HasAnyFlags(RF_RootSet));
        EXPECT_EQ(G->GetOuter(), static_cast<UObject*>(GetTransientPackage()));
        EXPECT_EQ(PathOf(G->SheetSet), C.SheetSetPath);
        // The plan data code holds its own pointer to the set, and it has to agree with the global
        // object's, also when both are null.
        EXPECT_EQ(PlanData_GetSheetSet(), G->SheetSet);
        EXPECT_EQ(G->BattleScript, nullptr);
        EXPECT_EQ(G->Flags, 0u);
        EXPECT_TRUE(G->BattleOnlyResidentObjects.empty());
        // Room is reserved ahead while the list is still empty, so size and capacity are checked
        // separately.
        EXPECT_GE(G->BattleOnlyResidentObjects.capacity(), 4096u);
        EXPECT_EQ(PathsOf(G->Fonts), C.Fonts);

        // A second call keeps the instance; the collector keeps what it holds.
        EXPECT_EQ(UQuorGlobal::Initialize(), 1);
        EXPECT_EQ(Global(), G);
        // The fonts and the sheet set have to survive because the rooted global object refers to
        // them.
        UObject::CollectGarbage();
        EXPECT_EQ(PathsOf(G->Fonts), C.Fonts);
        EXPECT_EQ(PathOf(G->SheetSet), C.SheetSetPath);

        UQuorGlobal::Release();
        EXPECT_EQ(Global(), nullptr);
        UObject::StaticExit();
        // The plan data pointer is cleared by hand here so that the next case does not start with
        // a set that went away with the object system.
        PlanData_SetSheetSet(nullptr);
        InitClasses();
    }
}

// A font that cannot be loaded leaves a null in its slot instead of shortening the list, so
// EngineFonts.SmallFont stays at index 4.
TEST_F(QuorGlobalTest, MissingFontPackageLeavesEmptyEntries)
{
    std::filesystem::remove(Root / "QuorGame" / "CookedPC" / "QUOR_FONT_00_JA.upk");
    // The capture has to exist before Initialize, which is where the warnings are written.
    FCategoryLogCapture Log;
    UQuorGlobal::Initialize();
    EXPECT_EQ(PathsOf(Global()->Fonts),
              (std::vector<std::string>{"none", "none", "none", "none", "EngineFonts.SmallFont"}));
    // The count is 2 because slots 0 and 2 both ask for this font, and each attempt logs its own
    // warning.
    EXPECT_EQ(
        Log.Count("Warning: Font QUOR_FONT_00_JA.sy_fo_tukudb_18_04 not loaded: no package QUOR_FONT_00_JA"),
        2);
}

// A text on screen holds a font pointer, so a language change has to replace it with the font in
// the same slot of the new list. The texts use slots 1, 3 and 4 because each holds a font found in
// no other Japanese slot; slots 0 and 2 share one font there but differ in the international list.
TEST_F(QuorGlobalTest, LanguageChangeSwitchesTheFontsOfTextsOnScreen)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    // Rooted by hand, since the test runs a collection while GEngine still points at this object.
    Engine->AddToRoot();
    GEngine = Engine;
    UQuorGlobal::Initialize();
    // A copy, not a reference: the language change refills the global object's list, and the old
    // pointers are needed to tell what moved.
    const TArray<UFont*> Japanese = Global()->Fonts;
    EXPECT_EQ(Engine->SmallFont, Japanese[4]);

    PellMessageManager& Messages = PellMessageManager::Get();
    const FPellCodes Text = PellMessage_FromString(u"A");
    TArray<int32> Handles;
    // The null font stands for a text without one; it has to stay null after the switch.
    for (UFont* Font : {Japanese[1], Japanese[3], Japanese[4], static_cast<UFont*>(nullptr)})
        Handles.push_back(Messages.CreateText(Text, 0, 0, Font, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0));
    // Looks each handle up again on every call, so it reports the fonts the texts have at that
    // moment, in the order they were created.
    auto TextFonts = [&]
    {
        TArray<const UFont*> Fonts;
        for (const int32 Handle : Handles)
            Fonts.push_back(Messages.FindText(Handle)->Font);
        return Fonts;
    };
    appChangeLanguage(TEXT("US"));
    const TArray<UFont*> International = Global()->Fonts;
    EXPECT_EQ(PathsOf(International)[3], "QUOR_FONT_00_INTER.ta_fo_Bangle_22_03");
    EXPECT_EQ(TextFonts(),
              (TArray<const UFont*>{International[1], International[3], International[4], nullptr}));
    // Slot 4 comes from a package that does not depend on the language, so the very same object
    // stays in place.
    EXPECT_EQ(International[4], Japanese[4]);
    EXPECT_EQ(Engine->SmallFont, International[4]);

    // Back again: the first language's fonts still load.
    UObject::CollectGarbage();
    appChangeLanguage(TEXT("JA"));
    EXPECT_EQ(PathsOf(Global()->Fonts), PathsOf(Japanese));
    // Index 1 is the second text, which was created with the font of slot 3.
    EXPECT_EQ(TextFonts()[1], Global()->Fonts[3]);
    Engine->RemoveFromRoot();
}

// Row order is kept and a "-1" row yields no entry at all, so three rows give two names.
TEST_F(QuorGlobalTest, ResidentNamesLeaveOutMinusOneRows)
{
    UQuorGlobal::Initialize();
    std::vector<std::string> Names;
    for (const FString& Name : QuorGlobal_GetResidentNames(QuorPlanSheet::battle_only_resident))
        Names.push_back(Name.ToUtf8());
    EXPECT_EQ(Names, (std::vector<std::string>{"BtlPkg", "BtlPkg.BtlObj"}));
    EXPECT_TRUE(QuorGlobal_GetResidentNames(QuorPlanSheet::t_unit_param).empty()); // no string member
    // A sheet number out of range gives an empty list, like a sheet without names.
    EXPECT_TRUE(QuorGlobal_GetResidentNames(-1).empty());
}

// Follows seven rows through the queue. "-1" is dropped, "resa" matches ResA without regard to
// case, ResA.Obj1 is covered by its package and the second ResB.ObjX is a repeat, which leaves
// three requests. The one for the missing ResC still counts.
TEST_F(QuorGlobalTest, ResidentLoadingQueuesEachNameOnceAndFinishesAfterTheLastDelivery)
{
    FVFXVorlManager Vorl;
    UPellMenuManager* Menu = UPellMenuManager::CreateInstance();
    UQuorGlobal::Initialize();
    EXPECT_FALSE(UQuorGlobal::IsResidentLoadingStarted());

    // Any non-zero value would do; it makes the reset to 0 visible.
    GQuorField->ResidentPending = 7; // the field's preparation counts its packages again
    UQuorGlobal::StartResidentLoading();
    EXPECT_TRUE(UQuorGlobal::IsResidentLoadingStarted());
    EXPECT_TRUE(Menu->IsResidentLoadStarted());
    EXPECT_EQ(GQuorField->ResidentPending, 0);
    // ResA whole, ResB.ObjX and ResC.ObjY: the repeats and ResA.Obj1 come with those.
    EXPECT_EQ(UQuorGlobal::GetRequestedAsyncLoads(), 3);
    EXPECT_EQ(appGetNumAsyncLoads(), 3);

    struct FPollStep
    {
        int32 Deliver; // requests carried out before the poll
        UBOOL Answer;
        bool bFinished;
    };
    // After two of three deliveries the poll still answers 0. The third turns it to 1, and the
    // last step shows that polling again without new deliveries keeps that answer.
    const std::vector<FPollStep> Steps = {{0, 0, false}, {2, 0, false}, {1, 1, true}, {0, 1, true}};
    for (size_t I = 0; I < Steps.size(); ++I)
    {
        SCOPED_TRACE("step " + std::to_string(I));
        appProcessAsyncLoading(Steps[I].Deliver);
        // Checked before the poll, because delivery is a matter of the queue alone while the
        // finished state is set by a successful poll.
        EXPECT_EQ(UQuorGlobal::AreAllAsyncLoadsDelivered(), Steps[I].bFinished);
        EXPECT_EQ(UQuorGlobal::PollResidentLoading(), Steps[I].Answer);
        EXPECT_EQ(UQuorGlobal::IsResidentLoadingFinished(), Steps[I].bFinished);
    }
    EXPECT_EQ(UQuorGlobal::GetDeliveredAsyncLoads(), 3);
    // Three deliveries give five entries: the whole package brings itself and its two objects, the
    // single object brings one, and the failed load leaves a null.
    EXPECT_EQ(PathsOf(Global()->LoadedResidentObjects),
              (std::vector<std::string>{"ResA", "ResA.Obj1", "ResA.Obj2", "ResB.ObjX", "none"}));

    // The first successful poll loaded the game-resident lists, once.
    EXPECT_EQ(PathsOf(Global()->GameResidentPackages), (std::vector<std::string>{"ResA", "ResA"}));
    // Unlike the queue, these lists keep one entry for each named row, repeats included. The two
    // rows naming ResA without a dot fill the package list and the four dotted rows fill this one,
    // with a null for ResC.
    EXPECT_EQ(PathsOf(Global()->GameResidentObjects),
              (std::vector<std::string>{"ResB.ObjX", "ResA.Obj1", "ResB.ObjX", "none"}));
    // A resident package keeps its objects; a resident object keeps only itself.
    auto IsRooted = [](const TCHAR* Path)
    { return FindObject<UObject>(nullptr, Path)->HasAnyFlags(RF_RootSet); };
    EXPECT_TRUE(IsRooted(TEXT("ResA")));
    EXPECT_TRUE(IsRooted(TEXT("ResA.Obj2")));
    EXPECT_TRUE(IsRooted(TEXT("ResB.ObjX")));
    EXPECT_FALSE(IsRooted(TEXT("ResB")));

    // Starting again queues nothing.
    UQuorGlobal::StartResidentLoading();
    // The residents were already started, so no second set of requests may appear.
    EXPECT_EQ(appGetNumAsyncLoads(), 0);
    EXPECT_TRUE(Menu->IsResidentLoadStarted());

    // What the lists hold survives collection.
    UObject::CollectGarbage();
    EXPECT_EQ(PathsOf(Global()->GameResidentPackages), (std::vector<std::string>{"ResA", "ResA"}));
}

// With the deliveries out of the way, the answer depends only on the window system and the field
// manager, and a poll has to see both ready at once.
TEST_F(QuorGlobalTest, PollWaitsForTheWindowSystemAndTheFieldManager)
{
    UPellMenuManager* Menu = UPellMenuManager::CreateInstance();
    UQuorGlobal::Initialize();
    UQuorGlobal::StartResidentLoading();
    // Called without a count it carries out whatever is queued, as the assertion below confirms.
    appProcessAsyncLoading();
    ASSERT_TRUE(UQuorGlobal::AreAllAsyncLoadsDelivered());

    struct FReadyCase
    {
        bool bWindowReady;
        bool bFieldReady;
        UBOOL Answer;
    };
    // The case with both ready comes last because a successful poll marks the loading as finished,
    // and the earlier cases expect it unfinished.
    for (const FReadyCase& C : std::vector<FReadyCase>{{false, true, 0}, {true, false, 0}, {true, true, 1}})
    {
        SCOPED_TRACE(std::string(C.bWindowReady ? "window ready" : "window busy") +
                     (C.bFieldReady ? ", field ready" : ", field busy"));
        Menu->SetResidentReady(C.bWindowReady);
        GQuorField->ResidentPending = C.bFieldReady ? 0 : 1;
        EXPECT_EQ(UQuorGlobal::PollResidentLoading(), C.Answer);
        EXPECT_EQ(UQuorGlobal::IsResidentLoadingFinished(), C.Answer == 1);
    }
}

// Without a sheet set there are no names to queue, so zero requests count as delivered and the
// first poll succeeds.
TEST_F(QuorGlobalTest, BenchmarkMapHasNoResidentsToWaitFor)
{
    Game_SetBenchmarkMap(true);
    UQuorGlobal::Initialize();
    UQuorGlobal::StartResidentLoading();
    EXPECT_EQ(UQuorGlobal::GetRequestedAsyncLoads(), 0);
    EXPECT_EQ(UQuorGlobal::PollResidentLoading(), 1);
    EXPECT_TRUE(UQuorGlobal::IsResidentLoadingFinished());
    EXPECT_TRUE(Global()->GameResidentPackages.empty());
}

// The benchmark starts with no sheet set; its map's static-data action loads
// it (once) as well as starting the residents. A set loaded at the start is
// the one kept.
TEST_F(QuorGlobalTest, TheStaticDataLoadBringsTheSheetSetTheBenchmarkStartedWithout)
{
    for (const bool bBenchmark : {true, false})
    {
        SCOPED_TRACE(bBenchmark ? "benchmark" : "game");
        Game_SetBenchmarkMap(bBenchmark);
        UQuorGlobal::Initialize();
        // Null in the benchmark pass; otherwise the set that the static-data load has to leave in
        // place.
        const UQuorPlanDataBase* AtStart = Global()->SheetSet;
        EXPECT_EQ(AtStart == nullptr, bBenchmark);
        UQuorGlobal::StartStaticDataLoad();
        EXPECT_EQ(PathOf(Global()->SheetSet), "PLAN_BTL_DT_JA.QUOR_PLAN_DATA");
        EXPECT_EQ(PlanData_GetSheetSet(), Global()->SheetSet);
        if (AtStart)
        {
            EXPECT_EQ(Global()->SheetSet, AtStart);
        }
        EXPECT_TRUE(UQuorGlobal::IsResidentLoadingStarted());
        UQuorPlanDataBase* Loaded = Global()->SheetSet;
        ASSERT_NE(Loaded, nullptr);
        // A battle writes the rows; the set loaded here starts again from
        // its rows as loaded, the game's own set keeps them.
        auto WithRows = std::find_if(Loaded->Sheets.begin(), Loaded->Sheets.end(),
                                     [](const FQuorPlanSheet& S) { return !S.Rows.empty(); });
        ASSERT_NE(WithRows, Loaded->Sheets.end()) << "a sheet with rows";
        FQuorPlanSheet& Sheet = *WithRows;
        // The index is kept so that the sheet can be looked up again after the second load,
        // without relying on the earlier reference to its rows.
        const size_t Index = size_t(WithRows - Loaded->Sheets.begin());
        const TArray<uint8> AsLoaded = Sheet.Rows;
        // XOR with a non-zero value changes the byte whatever it held, so the written rows are
        // sure to differ from the loaded ones.
        Sheet.Rows[0] ^= 0x5A;
        const TArray<uint8> Written = Sheet.Rows;
        UQuorGlobal::StartStaticDataLoad();
        EXPECT_EQ(Global()->SheetSet, Loaded) << "a second run keeps the set";
        // The same object is kept in both passes, but only in the benchmark pass do its rows go
        // back to their loaded contents.
        EXPECT_EQ(Loaded->Sheets.at(Index).Rows, bBenchmark ? AsLoaded : Written);
        UQuorGlobal::Release();
        PlanData_SetSheetSet(nullptr);
        // The started state outlives the global object, so it is reset here for the next pass to
        // begin unstarted.
        UQuorGlobal::ResetResidentLoadingState();
    }
}

// The editor call comes first, while the lists are empty, so it shows that the editor flag alone
// prevents the load.
TEST_F(QuorGlobalTest, BattleOnlyResidentsLoadOnceAndNotInTheEditor)
{
    UQuorGlobal::Initialize();
    EXPECT_FALSE(Global()->HasBattleOnlyResidents());

    GIsEditor = true;
    Global()->LoadBattleOnlyResidents();
    EXPECT_FALSE(Global()->HasBattleOnlyResidents());
    GIsEditor = false;

    Global()->LoadBattleOnlyResidents();
    EXPECT_TRUE(Global()->HasBattleOnlyResidents());
    EXPECT_EQ(PathsOf(Global()->BattleOnlyResidentPackages), (std::vector<std::string>{"BtlPkg"}));
    EXPECT_EQ(PathsOf(Global()->BattleOnlyResidentObjects), (std::vector<std::string>{"BtlPkg.BtlObj"}));

    // Present already: a second call changes nothing.
    Global()->BattleOnlyResidentObjects.push_back(nullptr);
    Global()->LoadBattleOnlyResidents();
    // The null pushed above is a marker: the loaded object and the null make 2, whereas appending
    // the rows again would give 3 and rebuilding the list would give 1.
    EXPECT_EQ(Global()->BattleOnlyResidentObjects.size(), 2u);
}

// Leaving the lists empty in the editor does not hold up the loading: the poll still answers 1
// once the queue has been processed.
TEST_F(QuorGlobalTest, GameResidentListsAreNotLoadedInTheEditor)
{
    GIsEditor = true;
    UQuorGlobal::Initialize();
    UQuorGlobal::StartResidentLoading();
    appProcessAsyncLoading();
    EXPECT_EQ(UQuorGlobal::PollResidentLoading(), 1);
    EXPECT_TRUE(Global()->GameResidentPackages.empty());
    EXPECT_TRUE(Global()->GameResidentObjects.empty());
}

} // namespace

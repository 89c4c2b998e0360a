/*
 * Checks how objects and packages are requested, kept in memory and let go again, and how the load
 * queue builds on that. A request for something not yet loaded gets a serial and waits for
 * appProcessAsyncLoading; afterwards the object is held either by its request entry or by a
 * counted registration under a type and an id. Both kinds of hold show as the root flag. The tests
 * read and set one shared state directly, and most save packages first, unloading them where the
 * path from disk is wanted.
 */
#include "Development/Src/QuorGame/Field/QuorBattle.h"
#include "Development/Src/VFX/Vorl/VFXBattleServices.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXLoadQueue.h"
#include "Tests/Development/Src/VFX/Vorl/VorlResourceTestKit.h"

namespace
{
class VFXResidentTest : public FVorlResourceTest
{
protected:
    // "ResPkg.SetA" and "ResPkg.SetB" saved; with bUnload nothing of them stays loaded.
    void MakeResPkg(bool bUnload)
    {
        MakeNamed<UAnimSet>("ResPkg.SetA");
        MakeNamed<UAnimSet>("ResPkg.SetB");
        SavePackages({"ResPkg"});
        if (bUnload)
            Unload("ResPkg");
    }
    // Looks only among objects in memory and loads nothing, so a null result means that the object
    // is not loaded.
    static UObject* Find(const char* Path)
    {
        return StaticFindObject(nullptr, nullptr, FString::FromUtf8(Path));
    }
    // False also for an object that is not loaded at all, so a false result does not show that the
    // object still exists.
    static bool IsRooted(const char* Path)
    {
        UObject* O = Find(Path);
        return O && O->HasAnyFlags(RF_RootSet);
    }
    static FVFXResidentState& State() { return GetVFXResidentState(); }
};

TEST(VFXResidentNames, FullNamesSplitAtTheFirstAndLastDot)
{
    struct FCase
    {
        const char16_t* Name;
        const char16_t* Package;
        const char16_t* Object;
        const char16_t* Canonical;
    };
    // Package is the part before the first dot and object the part after the last, so a group in
    // between is lost: Pkg.Group.Obj becomes Pkg.Obj. Without an object part the canonical name
    // has no dot either.
    const FCase Cases[] = {
        {u"Pkg.Obj", u"Pkg", u"Obj", u"Pkg.Obj"},
        {u"Pkg.Group.Obj", u"Pkg", u"Obj", u"Pkg.Obj"},
        {u"Pkg", u"Pkg", u"", u"Pkg"},
        {u"Pkg.", u"Pkg", u"", u"Pkg"},
        {u"", u"", u"", u""},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        EXPECT_EQ(SplitFullNamePackage(C.Name).Str(), C.Package);
        EXPECT_EQ(SplitFullNameObject(C.Name).Str(), C.Object);
        EXPECT_EQ(MakeCanonicalFullName(C.Name).Str(), C.Canonical);
    }
}

TEST_F(VFXResidentTest, SerialsRunToTheTopOfTheRangeAndWrapToOne)
{
    struct FCase
    {
        int32 Counter;
        int32 Next;
    };
    // Serials run from 1 to RESIDENT_SerialMax. A counter at or past the top gives 1, so INT32_MAX
    // does not overflow, and 0 is never handed out.
    const FCase Cases[] = {{0, 1},
                           {41, 42},
                           {RESIDENT_SerialMax - 1, RESIDENT_SerialMax},
                           {RESIDENT_SerialMax, 1},
                           {INT32_MAX, 1}};
    for (const FCase& C : Cases)
    {
        State().SerialCounter = C.Counter;
        EXPECT_EQ(NextResidentSerial(State()), C.Next) << C.Counter;
        EXPECT_EQ(State().SerialCounter, C.Next);
    }
}

TEST_F(VFXResidentTest, RequestDoneLooksAtSixteenSerialsBackThroughTheWrap)
{
    struct FCase
    {
        int32 Pending;
        int32 Serial;
        bool bDone;
    };
    // With 15 as the second argument a request also waits for the 15 serials before its own. For
    // serial 25 that is 10 to 25, so a pending 10 holds it and a pending 9 does not. For serial 1
    // the window goes back through the wrap: 1, then the top of the range down to SerialMax - 14.
    const FCase Cases[] = {
        {1, 1, false},
        {RESIDENT_SerialMax, 1, false},
        {RESIDENT_SerialMax - 14, 1, false}, // the sixteenth serial counted back
        {RESIDENT_SerialMax - 15, 1, true},
        {2, 1, true}, // after the serial asked about
        {10, 25, false},
        {9, 25, true},
        {5, 0, true},  // a serial below 1 names no request
        {5, -1, true}, // kept entries carry -1 and never hold a wait
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::to_string(C.Pending) + " / " + std::to_string(C.Serial));
        State().Requests.clear();
        State().Requests.push_back({C.Pending, -1, -1, 0, FString(TEXT("P")), nullptr, nullptr});
        // A kept entry is present in each case, which shows that its -1 never falls inside the
        // window.
        State().Requests.push_back({-1, -1, -1, 0, FString(TEXT("Kept")), nullptr, nullptr});
        EXPECT_EQ(IsResidentRequestDone(C.Serial, 15), C.bDone);
    }
}

TEST_F(VFXResidentTest, UnknownPackageFileIsRefusedWithoutAnEntryAndSaidSo)
{
    int32 Out = 77;
    FLogCapture Warnings;
    // The refusal comes back as -1 and leaves Out at 77, so a caller has to look at the return
    // value, not at Out.
    EXPECT_EQ(RequestResidentData(&Out, UAnimSet::StaticClass(), TEXT("NoSuchPkg.Set"), 0, 0), -1);
    EXPECT_EQ(Warnings.Lines, (std::vector<std::string>{"Resident data NoSuchPkg.Set: package NoSuchPkg not found"}));
    EXPECT_EQ(Out, 77);
    EXPECT_TRUE(State().Requests.empty());
    EXPECT_EQ(appGetNumAsyncLoads(), 0);
}

TEST_F(VFXResidentTest, LoadedObjectWithTypeMinusOneIsKeptAtOnceUntilFoundAgain)
{
    MakeResPkg(false);
    int32 Out = 0;
    // The name is written in another case than the object's; the lookup must match it all the
    // same.
    EXPECT_EQ(RequestResidentData(&Out, UAnimSet::StaticClass(), TEXT("respkg.SETA"), -1, -1), 1);
    EXPECT_EQ(Out, 1);
    ASSERT_EQ(State().Requests.size(), 1u);
    // The caller gets serial 1 but the entry itself carries -1, so asking about serial 1 finds
    // nothing to wait for.
    EXPECT_EQ(State().Requests[0].Serial, -1);
    EXPECT_EQ(State().Requests[0].Object, Find("ResPkg.SetA"));
    EXPECT_TRUE(IsRooted("ResPkg.SetA"));
    EXPECT_TRUE(IsResidentRequestDone(1, 15));
    EXPECT_EQ(appGetNumAsyncLoads(), 0);
    // With type -1 the object is held by its entry in Requests; no registration is made.
    EXPECT_TRUE(State().ResidentData.empty());

    // Found again: the entry lets go of it.
    EXPECT_EQ(FindOrLoadResidentObject(UAnimSet::StaticClass(), TEXT("ResPkg.SetA"), 0, true),
              Find("ResPkg.SetA"));
    EXPECT_TRUE(State().Requests.empty());
    // The entry was the only hold on the object, so the root flag goes with it.
    EXPECT_FALSE(IsRooted("ResPkg.SetA"));
}

TEST_F(VFXResidentTest, LoadedObjectWithTypeZeroIsRegisteredOnceMorePerRequest)
{
    MakeResPkg(false);
    UObject* Set = Find("ResPkg.SetA");
    int32 Out = 77;
    // -2 means already loaded and registered at once. No serial is used, so Out stays at 77.
    EXPECT_EQ(RequestResidentData(&Out, UAnimSet::StaticClass(), TEXT("ResPkg.SetA"), 0, 4), -2);
    EXPECT_EQ(Out, 77);
    EXPECT_EQ(GetResidentDataRefCount(0, 4, Set), 1);
    EXPECT_EQ(RequestResidentData(&Out, UAnimSet::StaticClass(), TEXT("ResPkg.SetA"), 0, 4), -2);
    EXPECT_EQ(GetResidentDataRefCount(0, 4, Set), 2);
    EXPECT_TRUE(State().Requests.empty());

    // Type and id must both match a registration; a release that names another pair changes no
    // count.
    ReleaseResidentData(0, 5); // never registered
    ReleaseResidentData(1, 4);
    EXPECT_EQ(GetResidentDataRefCount(0, 4, Set), 2);
    ReleaseResidentData(0, 4);
    EXPECT_EQ(GetResidentDataRefCount(0, 4, Set), 1);
    EXPECT_TRUE(IsRooted("ResPkg.SetA"));
    // The count went 1, 2, 1 and now 0. Only this last release takes the root flag off and removes
    // the registration.
    ReleaseResidentData(0, 4);
    EXPECT_EQ(GetResidentDataRefCount(0, 4, Set), 0);
    EXPECT_FALSE(IsRooted("ResPkg.SetA"));
    EXPECT_TRUE(State().ResidentData.empty());
}

TEST_F(VFXResidentTest, AsynchronousRequestCompletesOnTheGameThreadAndRegisters)
{
    MakeResPkg(true);
    int32 Out = 0;
    const int32 Serial = RequestResidentData(&Out, UAnimSet::StaticClass(), TEXT("ResPkg.SetB"), 0, 3);
    EXPECT_EQ(Serial, 1);
    EXPECT_EQ(Out, 1);
    EXPECT_FALSE(IsResidentRequestDone(Serial, 15));
    EXPECT_EQ(Find("ResPkg.SetB"), nullptr);

    // Completion happens inside this call, on the calling thread, so the entry is gone and the
    // registration there as soon as it returns.
    EXPECT_EQ(appProcessAsyncLoading(), 1);
    EXPECT_TRUE(IsResidentRequestDone(Serial, 15));
    EXPECT_TRUE(State().Requests.empty());
    EXPECT_EQ(GetResidentDataRefCount(0, 3, Find("ResPkg.SetB")), 1);
    EXPECT_TRUE(IsRooted("ResPkg.SetB"));
    // No flags are given to keep objects alive, so the set survives by its root flag alone.
    UObject::CollectGarbage(RF_NoFlags);
    EXPECT_NE(Find("ResPkg.SetB"), nullptr);
}

TEST_F(VFXResidentTest, CancelledRequestIsDroppedWhenItCompletes)
{
    MakeResPkg(true);
    const int32 Serial = RequestResidentData(nullptr, UAnimSet::StaticClass(), TEXT("ResPkg.SetA"), -1, -1);
    EXPECT_TRUE(CancelResidentEntry(Serial));
    // A serial that belongs to no entry is answered with false.
    EXPECT_FALSE(CancelResidentEntry(Serial + 1));
    appProcessAsyncLoading();
    EXPECT_TRUE(State().Requests.empty());
    // With type -1 a completed request would have kept the set rooted; after the cancel nothing
    // may hold it.
    EXPECT_FALSE(IsRooted("ResPkg.SetA"));
    EXPECT_TRUE(IsResidentRequestDone(Serial, 15));
}

TEST_F(VFXResidentTest, PackageRequestKeepsThePackageAndItsObjectsUntilReleasedByName)
{
    MakeResPkg(true);
    // A null class asks for the whole package. The part after the dot is dropped, so the entry is
    // named ResPkg and carries the package flag.
    const int32 Serial = RequestResidentData(nullptr, nullptr, TEXT("ResPkg.Anything"), -1, -1);
    ASSERT_EQ(State().Requests.size(), 1u);
    EXPECT_EQ(State().Requests[0].Flags, RESIDENT_Package);
    EXPECT_EQ(State().Requests[0].Name.ToUtf8(), "ResPkg");
    appProcessAsyncLoading();
    EXPECT_TRUE(IsResidentRequestDone(Serial, 15));
    EXPECT_TRUE(IsRooted("ResPkg"));
    EXPECT_TRUE(IsRooted("ResPkg.SetA"));
    EXPECT_TRUE(IsRooted("ResPkg.SetB"));

    // Only the package part has to match, without regard to case; no object called Other exists in
    // it. The one call frees the package and the sets together.
    ReleaseResidentByName(TEXT("respkg.Other"));
    EXPECT_TRUE(State().Requests.empty());
    EXPECT_FALSE(IsRooted("ResPkg"));
    EXPECT_FALSE(IsRooted("ResPkg.SetA"));
}

TEST_F(VFXResidentTest, RunningBattleLoadsOnlyPackagesOutsideTheBattleEffectsThatHaveFiles)
{
    for (const char* Pkg : {"EF_ALL_01", "EF_QJ_BTL_02", "ResPkg"})
        MakeNamed<UAnimSet>(std::string(Pkg) + ".Set");
    SavePackages({"EF_ALL_01", "EF_QJ_BTL_02", "ResPkg"});
    struct FCase
    {
        const char16_t* Name;
        bool bBattle;
        bool bLoads;
    };
    // The same two effect packages are refused while a battle runs and load once it does not, so
    // it is the running battle that blocks them and not a missing file. ResPkg loads even during a
    // battle.
    const FCase Cases[] = {
        {u"EF_ALL_01.Set", true, false}, {u"ef_qj_btl_02.Set", true, false},
        {u"ResPkg.Set", true, true},     {u"NoSuchPkg.Set", true, false},
        {u"EF_ALL_01.Set", false, true}, {u"EF_QJ_BTL_02.Set", false, true},
    };
    auto* Battle = Keep(ConstructObject<AQuorBattle>());
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        // Without this an object loaded by an earlier case would simply be found, and the case
        // would say nothing about loading.
        for (const char* Pkg : {"EF_ALL_01", "EF_QJ_BTL_02", "ResPkg"})
            Unload(Pkg);
        Battle->bBattleRunning = C.bBattle;
        FLogCapture Log; // a missing package is a warning, nothing worse
        UObject* Got = FindOrLoadResidentObject(UAnimSet::StaticClass(), C.Name, 0, false);
        EXPECT_EQ(Got != nullptr, C.bLoads);
        // Asking again with the last argument true must give the same answer, null included.
        EXPECT_EQ(FindOrLoadResidentObject(UAnimSet::StaticClass(), C.Name, 0, true), Got);
    }
}

TEST_F(VFXResidentTest, ReleaseAllEntriesLetsGoOfEveryKeptObject)
{
    MakeResPkg(false);
    RequestResidentData(nullptr, UAnimSet::StaticClass(), TEXT("ResPkg.SetA"), -1, -1);
    RequestResidentData(nullptr, UAnimSet::StaticClass(), TEXT("ResPkg.SetB"), -1, -1);
    // Both entries carry serial -1, yet they stay separate, one for each object.
    EXPECT_EQ(State().Requests.size(), 2u);
    ReleaseAllResidentEntries();
    EXPECT_TRUE(State().Requests.empty());
    EXPECT_FALSE(IsRooted("ResPkg.SetA"));
    EXPECT_FALSE(IsRooted("ResPkg.SetB"));
}

// The load queue over a character and a weapon model.
class VFXLoadQueueTest : public VFXResidentTest
{
protected:
    void SetUp() override
    {
        VFXResidentTest::SetUp();
        Sheets.Sheet("unit_characters",
                     {"$model_name", "$voice_prefix", "$voice_actor", "voice_ja", "is_leader"});
        Sheets.Row("unit_characters", {"CA0100", "-1", "-1", "0", "0"});
        Sheets.Sheet("equipment_model", {"$model_name", "size_a", "size_b"});
        Sheets.Row("equipment_model", {"WP_WLA001", "125", "40"});
        // Unit 7 maps to row 0 of unit_characters and any other unit to -1. The queue needs this
        // to get from a unit to its character model.
        VFXVorl_InstallBattleServices({[](int32 Unit) { return Unit == 7 ? 0 : -1; }, nullptr});
        // The character's mesh and the weapon mesh, saved and not loaded.
        MakeNamed<USkeletalMesh>("CA0100_00_00.CA0100_SK_00");
        MakeNamed<USkeletalMesh>("WP_000000000.WLA001_SK_00");
        SavePackages({"CA0100_00_00", "WP_000000000"});
        Unload("CA0100_00_00");
        Unload("WP_000000000");
    }
    void TearDown() override
    {
        // The services are installed outside the fixture, so they are cleared here or they would
        // still answer in the next test.
        VFXVorl_InstallBattleServices({});
        VFXResidentTest::TearDown();
    }
    FVorlSheetSet Sheets;
};

// An entry's serials run from FirstSerial up to but not including LastSerial. Here each entry has
// one file to load, so the ranges are 1 to 2 and 2 to 3, and the second begins where the first
// ends.
TEST_F(VFXLoadQueueTest, RequestOnlyQueueStaysUntilEveryEntryIsLoaded)
{
    EXPECT_EQ(IsLoadQueueFinished(), 1); // empty
    AddLoadQueue(LOADQUEUE_UnitCharacter, 7);
    AddLoadQueue(LOADQUEUE_EquipmentModel, 0);
    StartLoadQueue(true);
    EXPECT_EQ(State().QueueOptions & LOADQUEUE_RequestOnly, LOADQUEUE_RequestOnly);
    ASSERT_EQ(State().LoadQueue.size(), 2u);
    EXPECT_EQ(State().LoadQueue[0].FirstSerial, 1);
    EXPECT_EQ(State().LoadQueue[0].LastSerial, 2); // the mesh; the other names have no file
    EXPECT_EQ(State().LoadQueue[1].FirstSerial, 2);
    EXPECT_EQ(State().LoadQueue[1].LastSerial, 3);
    EXPECT_EQ(FindObject<USkeletalMesh>(nullptr, TEXT("WP_000000000.WLA001_SK_00")), nullptr);

    // Polling alone moves nothing forward: however often it is asked, the queue is unfinished
    // until the loads are processed.
    const int32 Polls[] = {0, 0};
    for (int32 Expected : Polls)
        EXPECT_EQ(IsLoadQueueFinished(), Expected);
    EXPECT_EQ(State().LoadQueue.size(), 2u);
    // One load is completed per call. After the first the other entry still waits, so the whole
    // queue still reports 0.
    appProcessAsyncLoading(1);
    EXPECT_EQ(IsLoadQueueFinished(), 0);
    appProcessAsyncLoading(1);
    EXPECT_EQ(IsLoadQueueFinished(), 1);
    // The poll that reports 1 also empties the queue.
    EXPECT_TRUE(State().LoadQueue.empty());

    UObject* Weapon = FindObject<USkeletalMesh>(nullptr, TEXT("WP_000000000.WLA001_SK_00"));
    UObject* Body = FindObject<USkeletalMesh>(nullptr, TEXT("CA0100_00_00.CA0100_SK_00"));
    // The registration uses the kind and the id that were queued: equipment row 0 for the weapon,
    // unit 7 for the body.
    EXPECT_EQ(GetResidentDataRefCount(LOADQUEUE_EquipmentModel, 0, Weapon), 1);
    EXPECT_EQ(GetResidentDataRefCount(LOADQUEUE_UnitCharacter, 7, Body), 1);

    // Drops the registrations of both types in one call, root flags included.
    ReleaseAllResidentData();
    EXPECT_TRUE(State().ResidentData.empty());
    EXPECT_FALSE(Weapon->HasAnyFlags(RF_RootSet));
}

TEST_F(VFXLoadQueueTest, FullStartLoadsAtOnceRegistersAndEmptiesTheQueue)
{
    AddLoadQueue(LOADQUEUE_EquipmentModel, 0);
    // With false the loading is done before the call returns, so no poll is needed and no
    // asynchronous load is left behind.
    StartLoadQueue(false);
    EXPECT_TRUE(State().LoadQueue.empty());
    EXPECT_EQ(State().QueueOptions & LOADQUEUE_RequestOnly, 0u);
    UObject* Weapon = FindObject<USkeletalMesh>(nullptr, TEXT("WP_000000000.WLA001_SK_00"));
    ASSERT_NE(Weapon, nullptr);
    EXPECT_EQ(GetResidentDataRefCount(LOADQUEUE_EquipmentModel, 0, Weapon), 1);
    EXPECT_EQ(appGetNumAsyncLoads(), 0);
}

TEST_F(VFXLoadQueueTest, QueueBringsACounterNearItsEndBackToOne)
{
    // Starting the queue sets a counter this high back to 1, and the next serial is one above it,
    // so the range is 2 to 3. From a fresh counter of 0 the first serial would be 1.
    State().SerialCounter = 0x7FFFF001;
    AddLoadQueue(LOADQUEUE_EquipmentModel, 0);
    StartLoadQueue(true);
    EXPECT_EQ(State().LoadQueue[0].FirstSerial, 2);
    EXPECT_EQ(State().LoadQueue[0].LastSerial, 3);
}
} // namespace

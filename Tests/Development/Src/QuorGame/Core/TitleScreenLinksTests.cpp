// What the title screen's links do to the game's records: the sheets back to
// their file, the field's transient values, the battle logic's calls, the
// languages from the engine ini and the asynchronous loader's queue.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct FCall
{
    std::string Name;
    std::vector<int32> Args;
    bool operator==(const FCall&) const = default;
};
using FCalls = std::vector<FCall>;

void PrintTo(const FCall& Call, std::ostream* Out)
{
    *Out << Call.Name << "(";
    for (size_t I = 0; I < Call.Args.size(); ++I)
        *Out << (I ? ", " : "") << Call.Args[I];
    *Out << ")";
}

constexpr const TCHAR* SetPackage = TEXT("PLAN_BTL_DT_TS");

class TitleScreenLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        SavedField = GetFieldLinks();
        SavedTitle = DaxMenuTitleloopTitle_GetLinks();
        SavedZev = ZevAction_GetLinks();
        Game_InstallFieldLinks();
        ZevAction_GetLinks().CallBattleFunction = [this](const char* Name, const int32* Values, int32 Count, int32&)
        {
            Calls.push_back({Name, std::vector<int32>(Values, Values + Count)});
            return true;
        };
    }
    void TearDown() override
    {
        appCancelAsyncLoading();
        PlanData_SetSheetSet(nullptr);
        if (GQuorField)
            GQuorField = nullptr;
        GetFieldLinks() = SavedField;
        DaxMenuTitleloopTitle_GetLinks() = SavedTitle;
        ZevAction_GetLinks() = SavedZev;
        UObject::StaticExit();
    }

    static FDaxTitleLinks& Links() { return DaxMenuTitleloopTitle_GetLinks(); }

    // A work sheet of two 8-byte rows and the party sheet with "Event_01"
    // on row Event, saved as the package's file; the loaded set installed.
    UQuorPlanDataBase* SaveAndLoadSet(int32 Event = 2)
    {
        UPackage* Package = CreatePackage(SetPackage);
        auto* Saved =
            ConstructObject<UQuorPlanDataBase>(Package, FName(QUOR_PLAN_DATA_OBJECT_NAME), RF_Public | RF_Standalone);
        FPlanDataBuilder P(Saved);
        const int32 Work = P.AddSheet(TEXT("t_title_work"), 8, 2);
        for (size_t I = 0; I < Saved->Sheets[Work].Rows.size(); ++I)
            Saved->Sheets[Work].Rows[I] = uint8(I + 1);
        const int32 Party = P.AddSheet(TEXT("entry_party_set"), 4, 4, 0);
        if (Event >= 0)
            Saved->Sheets[Party].Labels[size_t(Event)] = FName(TEXT("Event_01"));
        FString Error;
        EXPECT_TRUE(SavePackage(Package, TEXT("..\\QuorGame\\CookedPC\\PLAN_BTL_DT_TS.upk"), SAVE_None, &Error))
            << Error.ToUtf8();
        UObject::StaticDestroyObject(Package);
        UQuorPlanDataBase* Loaded = LoadObject<UQuorPlanDataBase>(SetPackage, QUOR_PLAN_DATA_OBJECT_NAME, &Error);
        EXPECT_NE(Loaded, nullptr) << Error.ToUtf8();
        PlanData_SetSheetSet(Loaded);
        return Loaded;
    }

    // The loaded set uninstalled and its package gone (a set made in memory stays).
    static void DropSet(UQuorPlanDataBase* Set)
    {
        PlanData_SetSheetSet(nullptr);
        if (Set && Set->GetOutermost() != GetTransientPackage())
            UObject::StaticDestroyObject(Set->GetOutermost());
    }

    FQuorFieldLinks SavedField;
    FDaxTitleLinks SavedTitle;
    FZevActionLinks SavedZev;
    FCalls Calls;
};

// The game back to a fresh start: a changed row, a changed field value and
// the battle work's boot.
TEST_F(TitleScreenLinks, TheGameWorkResetTakesTheSheetsFromTheirFileResetsTheFieldAndBootsTheBattleWork)
{
    FScratchGameTree Tree;
    UQuorPlanDataBase* Set = SaveAndLoadSet();
    ASSERT_NE(Set, nullptr);
    ASSERT_TRUE(Links().ResetGameWork);
    const TArray<uint8> FromFile = Set->Sheets[0].Rows;
    const uint8* RowsBefore = Set->Sheets[0].Rows.data();
    Set->Sheets[0].Rows[3] = 0xEE;
    Set->Sheets[0].Rows[15] = 0x77;
    GQuorField = ConstructObject<UQuorField>();
    GQuorField->MusicOverrideFlag = 1;
    GQuorField->TalkFacingState = 3;

    Links().ResetGameWork();

    EXPECT_EQ(Set->Sheets[0].Rows, FromFile) << "the rows of the file";
    EXPECT_EQ(PlanData_GetSheetSet(), Set) << "the same set, so references into it stay good";
    EXPECT_EQ(Set->Sheets[0].Rows.data(), RowsBefore);
    EXPECT_EQ(Set->GetOutermost()->GetName().ToUtf8(), "PLAN_BTL_DT_TS") << "the package has its name back";
    EXPECT_EQ(GQuorField->MusicOverrideFlag, 0);
    EXPECT_EQ(GQuorField->TalkFacingState, 0);
    EXPECT_EQ(Calls, (FCalls{{"Script_BattleWork_BootInitialize", {}}}));

    // Again: the package's file is read afresh each time, not the copy in memory.
    Set->Sheets[0].Rows[0] = 0x55;
    Links().ResetGameWork();
    EXPECT_EQ(Set->Sheets[0].Rows, FromFile);
}

// Sets whose file cannot give rows keep theirs.
TEST_F(TitleScreenLinks, ASetWithoutAFileOfItsLayoutKeepsItsRows)
{
    struct FCase
    {
        const char* Name;
        bool bInMemory;  // made in the transient package
        bool bDropFile;  // the file deleted after the load
        bool bReshape;   // the file rewritten with another row size
    };
    const FCase Cases[] = {
        {"made in memory", true, false, false},
        {"its file gone", false, true, false},
        {"its file of another layout", false, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FScratchGameTree Tree;
        UQuorPlanDataBase* Set = nullptr;
        if (C.bInMemory)
        {
            Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
            FPlanDataBuilder(Set).AddSheet(TEXT("t_title_work"), 8, 2);
            PlanData_SetSheetSet(Set);
        }
        else
            Set = SaveAndLoadSet();
        ASSERT_NE(Set, nullptr);
        if (C.bDropFile)
            std::filesystem::remove(Tree.Root / "QuorGame/CookedPC/PLAN_BTL_DT_TS.upk");
        if (C.bReshape)
        {
            UPackage* Other = CreatePackage(TEXT("PLAN_RESHAPED"));
            auto* Reshaped = ConstructObject<UQuorPlanDataBase>(Other, FName(QUOR_PLAN_DATA_OBJECT_NAME),
                                                                RF_Public | RF_Standalone);
            FPlanDataBuilder(Reshaped).AddSheet(TEXT("t_title_work"), 12, 2);
            ASSERT_TRUE(SavePackage(Other, TEXT("..\\QuorGame\\CookedPC\\PLAN_BTL_DT_TS.upk")));
            UObject::StaticDestroyObject(Other);
        }
        Set->Sheets[0].Rows[1] = 0xAB;
        const TArray<uint8> Changed = Set->Sheets[0].Rows;
        FLogCapture Warnings;

        Links().ResetGameWork();

        EXPECT_EQ(Set->Sheets[0].Rows, Changed);
        EXPECT_EQ(PlanData_GetSheetSet(), Set);
        EXPECT_EQ(Warnings.Contains("its rows stay"), !C.bInMemory) << Warnings.All();
        if (!C.bInMemory)
        {
            EXPECT_EQ(FindObject<UPackage>(nullptr, SetPackage), Set->GetOutermost()) << "one package of the name";
        }
        DropSet(Set);
    }
}

// A new game: the sheets from the file, the new-game callback, the opening
// event's party by the row of "Event_01", its models queued.
TEST_F(TitleScreenLinks, ANewGameReloadsTheSheetsAndSetsTheOpeningEventsParty)
{
    for (const int32 Event : {2, -1})
    {
        SCOPED_TRACE(Event);
        FScratchGameTree Tree;
        Calls.clear();
        UQuorPlanDataBase* Set = SaveAndLoadSet(Event);
        ASSERT_NE(Set, nullptr);
        const TArray<uint8> FromFile = Set->Sheets[0].Rows;
        Set->Sheets[0].Rows[2] = 0x99;
        ASSERT_TRUE(Links().StartNewGame);

        Links().StartNewGame();

        EXPECT_EQ(Set->Sheets[0].Rows, FromFile);
        FCalls Want = {{"Script_NewGameCallback", {1, 1}}};
        if (Event >= 0)
            Want.push_back({"Script_PartySet_Reset_EV0010", {Event}});
        Want.push_back({"PlayerUnitResident_Refresh_At_MapJump", {1, 0}});
        EXPECT_EQ(Calls, Want);
        DropSet(Set);
    }
}

// A loaded game: the load-game callback, then the party's models once
// nothing is pending.
TEST_F(TitleScreenLinks, ALoadedGameCallsTheLoadCallbackAndQueuesThePartyOnceNothingIsPending)
{
    ASSERT_TRUE(Links().LoadGame && Links().PrepareLoadedGame);
    Links().LoadGame();
    EXPECT_EQ(Calls, (FCalls{{"Script_LoadGameCallback", {1, 1}}}));

    Calls.clear();
    QueueAsyncLoad([] { return nullptr; }, [](UObject*) {});
    Links().PrepareLoadedGame();
    EXPECT_TRUE(Calls.empty()) << "a load is pending";
    appProcessAsyncLoading();
    Links().PrepareLoadedGame();
    EXPECT_EQ(Calls, (FCalls{{"PlayerUnitResident_Refresh_At_MapJump", {1, 1}}}));
}

// The languages from [Engine.Engine] of the engine ini, "US" for a missing
// key; the field's language suffix follows.
TEST_F(TitleScreenLinks, TheLanguageReloadTakesBothLanguagesFromTheEngineIni)
{
    struct FCase
    {
        const char* Ini;
        const char* Text;
        const char* Voice;
        const char* Suffix;
    };
    const FCase Cases[] = {
        {"[Engine.Engine]\nLanguage=FRA\nLanguageVoice=JA\n", "FRA", "JA", "_FRA"},
        {"[Engine.Engine]\nLanguageVoice=JA\n", "US", "JA", "_US"},
        {"[Engine.Engine]\n", "US", "US", "_US"},
    };
    const FString SavedIni = GEngineIni;
    const FString SavedText = appGetLanguage(), SavedVoice = appGetVoiceLanguage();
    GQuorField = ConstructObject<UQuorField>();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Ini);
        FScratchGameTree Tree;
        Tree.Scratch.Write("QuorGame/Config/TitleEngine.ini", C.Ini);
        GEngineIni = TEXT("..\\QuorGame\\Config\\TitleEngine.ini");
        GConfig->Reset();
        appSetLanguage(TEXT("JA"));
        appSetVoiceLanguage(TEXT("US"));

        Links().ReloadLanguage();

        EXPECT_EQ(appGetLanguage().ToUtf8(), C.Text);
        EXPECT_EQ(appGetVoiceLanguage().ToUtf8(), C.Voice);
        EXPECT_EQ(GQuorField->LanguageSuffix.ToUtf8(), C.Suffix);
    }
    GConfig->Reset();
    GEngineIni = SavedIni;
    appSetLanguage(SavedText);
    appSetVoiceLanguage(SavedVoice);
}

// Pending loads reported; flushing completes them, also those a completion queues.
TEST_F(TitleScreenLinks, FlushingCompletesLoadsThatCompletionsQueue)
{
    ASSERT_TRUE(Links().IsAsyncLoadPending && Links().FlushAsyncLoading);
    EXPECT_FALSE(Links().IsAsyncLoadPending());
    int32 Done = 0;
    QueueAsyncLoad([] { return nullptr; },
                   [&Done](UObject*)
                   {
                       ++Done;
                       QueueAsyncLoad([] { return nullptr; }, [&Done](UObject*) { ++Done; });
                   });
    EXPECT_TRUE(Links().IsAsyncLoadPending());
    Links().FlushAsyncLoading();
    EXPECT_EQ(Done, 2);
    EXPECT_FALSE(Links().IsAsyncLoadPending());
}
} // namespace

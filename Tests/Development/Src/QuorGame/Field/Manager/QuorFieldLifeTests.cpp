// The manager's life: re-creation, the package counters and the game-resident steps.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

namespace
{
class FieldLifeTest : public FFieldTest
{
protected:
    // Loads queued by a test may still be waiting when it ends. They are cancelled before the base
    // fixture tears down, so that no late completion callback reaches a manager that is already
    // gone.
    void TearDown() override
    {
        appCancelAsyncLoading();
        FFieldTest::TearDown();
    }
};

TEST_F(FieldLifeTest, CreationDropsTheOldManagersRoot)
{
    UQuorField* First = CreateQuorField();
    EXPECT_EQ(GQuorField, First);
    EXPECT_TRUE(First->HasAnyFlags(RF_RootSet));
    EXPECT_EQ(U8(First->CurrentMapName), "None");
    EXPECT_EQ(First->LoadingKind, 2);
    EXPECT_EQ(First->EntryNumber, -1);

    UQuorField* Second = CreateQuorField();
    EXPECT_NE(Second, First);
    EXPECT_EQ(GQuorField, Second);
    EXPECT_FALSE(First->HasAnyFlags(RF_RootSet));
    EXPECT_TRUE(Second->HasAnyFlags(RF_RootSet));
}

TEST_F(FieldLifeTest, PackageLoadCompletesWhenTheExpectedCountArrives)
{
    EXPECT_FALSE(Field->IsPackageLoadComplete()); // nothing expected
    Field->PackagesExpected = 2;
    UPackage* Package = CreatePackage(TEXT("PKG_TEST"));
    UObject* Inside = PutTableAsset(TEXT("PKG_TEST"), TEXT("INSIDE"), {});
    // A loaded package adds itself and then the object in it to PreloadedAssets, which fixes the
    // order checked at the end. The null below raises the count to 2 but adds no entry.
    Field->OnPackageLoaded(Package);
    EXPECT_FALSE(Field->IsPackageLoadComplete());
    Field->OnPackageLoaded(nullptr); // a failed load counts too
    EXPECT_TRUE(Field->IsPackageLoadComplete());
    EXPECT_EQ(Field->PreloadedAssets, (TArray<UObject*>{Package, Inside}));
}

TEST_F(FieldLifeTest, ResidentIsReadyOnceTheStaticPackagesArrive)
{
    FLogCapture Quiet;
    PutTableText(FIELD_DATA_PACKAGE, R"(
Table STATIC_VORL
Column int ID
Column text PACKAGE
Column int SKIP
Row 0 "VORL_A" 0
Row 1 "VORL_SKIPPED" 1
Row 2 "0" 0
End

Table STATIC_SE
Column int ID
Column text PACKAGE
Row 0 "SE_A"
End
)");
    ASSERT_TRUE(Field->Tables.StaticTimelines.Load(FIELD_DATA_PACKAGE, TEXT("STATIC_VORL")));
    ASSERT_TRUE(Field->Tables.StaticSounds.Load(FIELD_DATA_PACKAGE, TEXT("STATIC_SE")));
    QuorField_PrepareResident();
    // Two loads, not four: VORL_A and SE_A count, while the row with SKIP 1 and the row whose
    // package text is "0" request nothing.
    EXPECT_EQ(Field->ResidentPending, 2);
    EXPECT_FALSE(QuorField_IsResidentReady());
    // One of the two requests is processed, so the other is still outstanding.
    appProcessAsyncLoading(1);
    EXPECT_FALSE(QuorField_IsResidentReady());
    appProcessAsyncLoading();
    EXPECT_TRUE(QuorField_IsResidentReady());

    // A callback of a manager that was replaced changes nothing.
    QuorField_PrepareResident();
    CreateQuorField();
    appProcessAsyncLoading();
    // Field still points at the replaced manager: its count stays at 2 because the late callbacks
    // leave it alone, while the readiness check asks the new manager, which has nothing pending.
    EXPECT_EQ(Field->ResidentPending, 2);
    EXPECT_TRUE(QuorField_IsResidentReady());
}

TEST_F(FieldLifeTest, WithoutTablesOrManagerResidentIsReadyAtOnce)
{
    QuorField_PrepareResident();
    EXPECT_TRUE(QuorField_IsResidentReady());
    GQuorField = nullptr;
    QuorField_PrepareResident();
    EXPECT_TRUE(QuorField_IsResidentReady());
    QuorField_OnGameResidentLoaded();
}
} // namespace

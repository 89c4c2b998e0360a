// The map data package as the content build writes it into the game tree:
// the world's locations of every marker kind with links that name its own
// locations, the city's places with their exit, the jump records with the
// city's map-select records, and the messages of the opening triggers.
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Reads the built packages from the game tree, so these tests depend on the content build having
// run. The object system is set up and torn down around each test, and a loaded table is not kept
// beyond its test.
class PellMapDataContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        // Called for its side effect: the class has to be known before StaticInitClasses runs.
        UPellMenuData::StaticClass();
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        // The search paths follow the base directory, so they are reset after it is set.
        ResetPackageSearchPaths();
    }
    void TearDown() override
    {
        // The file manager is global; an empty base directory keeps this one from carrying over
        // into later tests.
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }
    static const UPellMenuData* Load(const TCHAR* Name)
    {
        return UPellMenuData::Load(TEXT("WM_CM_DATA_0_JA"), Name);
    }
    static std::set<std::string> Ids(const UPellMenuData& T)
    {
        std::set<std::string> Out;
        // Ids are put in upper case, and every lookup does the same, so links match whatever their
        // case in the data.
        for (int32 R = 0; R < T.GetRowCount(); ++R)
            Out.insert(T.GetCell(R, 1).ToUpper().ToUtf8());
        return Out;
    }
};

TEST_F(PellMapDataContentTest, WorldLocationsCoverEveryKindAndLinkOnlyToThemselves)
{
    const UPellMenuData* World = Load(TEXT("worldmap_data"));
    ASSERT_NE(World, nullptr);
    ASSERT_EQ(World->GetRowCount(), 6);
    // Collected before the loop, since a row may link to a location further down the table.
    const std::set<std::string> Known = Ids(*World);
    std::set<int32> Kinds;
    bool bSpecialCity = false;
    for (int32 R = 0; R < World->GetRowCount(); ++R)
    {
        const FString Id = World->GetCell(R, 1);
        EXPECT_TRUE(Id.StartsWith(TEXT("wm_"))) << Id.ToUtf8();
        Kinds.insert(World->GetCell(R, 4).ToInt());
        for (int32 Col = 10; Col <= 13; ++Col)
        {
            const FString Link = World->GetCell(R, Col);
            // Columns 10 to 13 are optional links: an empty cell passes, any other must name a row
            // of this same table.
            EXPECT_TRUE(Link.IsEmpty() || Known.count(Link.ToUpper().ToUtf8())) << Id.ToUtf8() << " links "
                                                                                 << Link.ToUtf8();
        }
        // One matching row is enough, and both conditions must hold in that row.
        bSpecialCity |= Id.EndsWith(PELLMAP_CITY_CODES[9]) && World->GetCell(R, 7).ToDouble() < -950.0;
    }
    EXPECT_EQ(Kinds, (std::set<int32>{1, 2, 3, 4}));
    EXPECT_TRUE(bSpecialCity);
}

TEST_F(PellMapDataContentTest, CityHasItsPlacesAnExitAndMapSelectRecords)
{
    const UPellMenuData* City = Load(TEXT("citymap_data"));
    const UPellMenuData* WorldJumps = Load(TEXT("worldmap_jump_data"));
    const UPellMenuData* CityJumps = Load(TEXT("citymap_jump_data"));
    ASSERT_TRUE(City && WorldJumps && CityJumps);
    const std::set<std::string> Places = Ids(*City);
    const FString Code = PELLMAP_CITY_CODES[0];
    EXPECT_TRUE(Places.count(("CM_ZONE_LABEL_" + Code.ToUtf8() + "_EXIT")));
    int32 OwnCity = 0;
    // A row adds one only when both functions take the same city code from its id.
    for (int32 R = 0; R < City->GetRowCount(); ++R)
        OwnCity += PellMap_CityOfMapName(City->GetCell(R, 1)).Equals(Code) &&
                   PellMap_CityOfLocation(City->GetCell(R, 1)).Equals(Code);
    EXPECT_GE(OwnCity, 3);
    // The city's world location has a record for map-select 0 that leads
    // into the city map and one for 1.
    std::set<int32> Selects;
    for (int32 R = 0; R < WorldJumps->GetRowCount(); ++R)
        if (WorldJumps->GetCell(R, 2).Equals(TEXT("wm_loca_label_") + Code))
        {
            Selects.insert(WorldJumps->GetCell(R, 3).ToInt());
            if (WorldJumps->GetCell(R, 3).ToInt() == 0)
            {
                // The code may stand anywhere in the cell; only a missing match is negative.
                EXPECT_GE(WorldJumps->GetCell(R, 4).InStr(TEXT("CITY_")), 0);
                EXPECT_TRUE(Places.count(WorldJumps->GetCell(R, 7).ToUpper().ToUtf8()));
            }
        }
    // Comparing sets demands both records and rejects any third value, while repeats are allowed.
    EXPECT_EQ(Selects, (std::set<int32>{0, 1}));
    for (int32 R = 0; R < CityJumps->GetRowCount(); ++R)
        EXPECT_TRUE(Places.count(CityJumps->GetCell(R, 2).ToUpper().ToUtf8())) << R;
}

TEST_F(PellMapDataContentTest, MessagesOfTheOpeningTriggers)
{
    std::set<int32> Triggers;
    for (const TCHAR* Name : {u"wm_message", u"cm_message"})
    {
        const UPellMenuData* Messages = Load(Name);
        ASSERT_NE(Messages, nullptr) << FString(Name).ToUtf8();
        for (int32 R = 0; R < Messages->GetRowCount(); ++R)
        {
            // Triggers are pooled over both tables, so the final check does not care which one
            // supplies each.
            Triggers.insert(Messages->GetCell(R, 6).ToInt());
            EXPECT_FALSE(Messages->GetCell(R, 4).IsEmpty());
            const int32 Type = Messages->GetCell(R, 1).ToInt();
            EXPECT_TRUE(Type >= 0 && Type <= 5);
            // Types 2 to 5 must fill column 3; types 0 and 1 may leave it empty.
            EXPECT_TRUE(Type < 2 || !Messages->GetCell(R, 3).IsEmpty()) << "a resource for type " << Type;
        }
    }
    for (int32 Trigger : {0, 2, 5, 6})
        EXPECT_TRUE(Triggers.count(Trigger)) << Trigger;
}
} // namespace

// The navigation-map actor base: its class and its two flag bits.
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMap.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Package.h"

#include <gtest/gtest.h>

namespace
{
APellNaviMap* MakeMap()
{
    UObject::StaticInitClasses();
    return ConstructObject<APellNaviMap>(GetTransientPackage());
}
} // namespace

TEST(PellNaviMapBaseTest, RegistersAsAnActorOfTheGamePackage)
{
    APellNaviMap::StaticClass();
    UObject::StaticInitClasses();
    UClass* Class = APellNaviMap::StaticClass();
    EXPECT_EQ(Class->GetName(), FString(TEXT("PellNaviMap")));
    EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
    EXPECT_EQ(Class->GetPackageName(), FName(TEXT("QuorGame")));
    EXPECT_EQ(Class->GetConfigName(), FString(TEXT("Engine")));
}

// Each setter writes its own bit: the other keeps its value whatever order
// the calls come in.
TEST(PellNaviMapBaseTest, VisibleAndMenuAwayAreIndependentBits)
{
    APellNaviMap* Map = MakeMap();
    ASSERT_NE(Map, nullptr);
    struct FStep
    {
        bool bVisibleCall; // else a menu-away call
        bool bOn;
        uint32 Want;
    };
    const FStep Steps[] = {
        {false, true, PNMF_MenuAway},                // away, not visible
        {true, true, PNMF_Visible | PNMF_MenuAway},  // visible keeps away
        {false, false, PNMF_Visible},                // back keeps visible
        {false, false, PNMF_Visible},                // twice is the same
        {false, true, PNMF_Visible | PNMF_MenuAway}, //
        {true, false, PNMF_MenuAway},                // hidden keeps away
        {true, false, PNMF_MenuAway},
    };
    for (size_t I = 0; I < std::size(Steps); ++I)
    {
        const FStep& S = Steps[I];
        if (S.bVisibleCall)
            Map->SetVisible(S.bOn);
        else
            Map->SetMenuAway(S.bOn);
        EXPECT_EQ(Map->NaviFlags, S.Want) << "step " << I;
        EXPECT_EQ(Map->IsVisible(), (S.Want & PNMF_Visible) != 0) << "step " << I;
        EXPECT_EQ(Map->IsMenuAway(), (S.Want & PNMF_MenuAway) != 0) << "step " << I;
    }
    // Bits the base does not name are the derived map's: left alone.
    Map->NaviFlags |= 0x100;
    Map->SetVisible(true);
    Map->SetMenuAway(false);
    EXPECT_EQ(Map->NaviFlags, 0x100u | PNMF_Visible);
}

TEST(PellNaviMapBaseTest, GeometrySettersTouchOnlyTheirFields)
{
    APellNaviMap* Map = MakeMap();
    ASSERT_NE(Map, nullptr);
    Map->TargetX = 7.0f;
    Map->HomeY = 9.0f;
    Map->SetMapPosition(100.0f, 200.0f);
    Map->SetMapSize(256.0f, 128.0f);
    Map->SetIconSize(24.0f);
    EXPECT_EQ(Map->MapX, 100.0f);
    EXPECT_EQ(Map->MapY, 200.0f);
    EXPECT_EQ(Map->MapWidth, 256.0f);
    EXPECT_EQ(Map->MapHeight, 128.0f);
    EXPECT_EQ(Map->IconSize, 24.0f);
    EXPECT_EQ(Map->TargetX, 7.0f);
    EXPECT_EQ(Map->HomeY, 9.0f);
    EXPECT_EQ(Map->NaviFlags, 0u);
}

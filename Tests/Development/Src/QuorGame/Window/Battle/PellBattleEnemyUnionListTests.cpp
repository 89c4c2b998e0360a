/*
 * Checks the enemy union list window in three ways: the static row arithmetic, the id array the
 * window holds, and the screen positions DrawRecord gives to a record's particle effects. Each
 * test that needs a window makes its own, and those that draw go through ResetAndOpen and OpenNow
 * first. ResetAndOpen empties the id array, so SetUnions has to come after it. Positions are
 * compared with one another and never with absolute pixels, which leaves the scene free to move as
 * a whole.
 */
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleOrderChainTestKit.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <gtest/gtest.h>

// The common windows' kit's controller class, once for this program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float Dt = 1.0f / 30.0f;

class PellBattleEnemyUnionListTest : public FPellBattleOrderChainTest
{
};

TEST_F(PellBattleEnemyUnionListTest, UnionsFillTheBottomRowsOfEight)
{
    struct FCase
    {
        int32 Count;
        std::vector<int32> Rows;
    };
    // The expected rows follow 8 - Count + K: with three unions, K = 0, 1, 2 gives 5, 6, 7, and a
    // full eight starts at row 0.
    const FCase Cases[] = {{1, {7}}, {3, {5, 6, 7}}, {8, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const FCase& C : Cases)
    {
        std::vector<int32> Rows;
        for (int32 K = 0; K < C.Count; ++K)
            Rows.push_back(UPellBattleEnemyUnionList::GetRowOfUnion(K, C.Count));
        EXPECT_EQ(Rows, C.Rows) << C.Count;
    }
}

TEST_F(PellBattleEnemyUnionListTest, InitLoadsSceneSixtyThreeAndItsLayers)
{
    auto* List = Create<UPellBattleEnemyUnionList>();
    EXPECT_EQ(List->UIScene, Menu->GetUIScene(PELLENEMYLIST_SCENE));
    EXPECT_TRUE(List->AreLayersBound());
    EXPECT_NE(List->FindChildWidget(26), nullptr) << "the row list";
    EXPECT_NE(List->FindChildWidget(35), nullptr) << "the unit list inside a row";
}

TEST_F(PellBattleEnemyUnionListTest, SetUnionsCopiesAndResetAndOpenEmpties)
{
    auto* List = Create<UPellBattleEnemyUnionList>();
    TArray<int32> Unions = {9, 12, 8};
    List->SetUnions(Unions);
    Unions[0] = 15;
    EXPECT_EQ(List->m_UnionIds, (TArray<int32>{9, 12, 8})) << "a copy";
    // The window gets its own array back. A setter that emptied the member before reading a
    // reference to it would lose all three ids.
    List->SetUnions(List->m_UnionIds);
    EXPECT_EQ(List->m_UnionIds, (TArray<int32>{9, 12, 8}));
    List->ResetAndOpen();
    EXPECT_TRUE(List->m_UnionIds.empty());
    EXPECT_EQ(List->GetState(), PELLWINDOW_OPENING);
    OpenNow(List);
    List->SetUnions({});
    List->Draw(Canvas.get()); // an empty array: the window stays open and draws no row
    EXPECT_EQ(List->GetState(), PELLWINDOW_OPEN);
}

TEST_F(PellBattleEnemyUnionListTest, ARecordsEffectsSitInItsRowAndItsUnitsInTheRightmostColumns)
{
    auto* List = Create<UPellBattleEnemyUnionList>();
    List->ResetAndOpen();
    OpenNow(List);
    UParticleSystem* Template = FindObject<UVFXParticleSystem>(CreatePackage(TEXT("MENU_1030_00_INTER")),
                                                               TEXT("ui_btl_special_control_201"));
    ASSERT_NE(Template, nullptr);
    FPellUnionInfo Info;
    Info.m_UnionType = 3;
    Info.m_HpMax = 100.0f;
    Info.m_ImageBits = 0xFC;
    Info.m_StatSgnl2 = {PellBattle_CreateScreenEffect(Template)};
    // Where the status effect and each unit's effect land for a row and a unit count.
    auto Draw = [&](int32 Row, int32 Units)
    {
        // The effects of the previous call are released first, because assign overwrites the only
        // pointers to them. The status effect is kept and moved by each draw.
        for (FPellUnitInfo& Unit : Info.m_UnitInfo)
            for (UParticleSystemComponent*& Effect : Unit.m_StatSgnl)
                PellBattle_ReleaseScreenEffect(Effect);
        Info.m_UnitInfo.assign(size_t(Units), FPellUnitInfo{});
        for (FPellUnitInfo& Unit : Info.m_UnitInfo)
            Unit.m_StatSgnl = {PellBattle_CreateScreenEffect(Template)};
        List->DrawRecord(Canvas.get(), Info, Row);
        std::vector<FVector> At = {GetComponentScreenPosition(*Info.m_StatSgnl2[0])};
        for (const FPellUnitInfo& Unit : Info.m_UnitInfo)
            At.push_back(GetComponentScreenPosition(*Unit.m_StatSgnl[0]));
        return At;
    };
    const std::vector<FVector> Last = Draw(7, 1);
    const std::vector<FVector> Fifth = Draw(5, 2);
    const float RowHeight = 48.0f; // the row list's cell in scene 63
    // Rows 7 and 5 are two cells apart: 2 * 48 = 96 layout units, times the screen scale.
    EXPECT_NEAR(Last[0].Y - Fifth[0].Y, 2.0f * RowHeight * GScreenScaleY, 1e-3f);
    EXPECT_FLOAT_EQ(Last[0].X, Fifth[0].X);
    // One unit in column 4, two in columns 3 and 4.
    const float Column = 16.0f * GScreenScaleX;
    // Both the second of two units and a single unit lie one column right of Fifth[1], so the last
    // unit keeps its column whatever the count.
    EXPECT_NEAR(Fifth[2].X - Fifth[1].X, Column, 1e-3f);
    EXPECT_NEAR(Last[1].X - Fifth[1].X, Column, 1e-3f);
    EXPECT_TRUE(Info.m_StatSgnl2[0]->bDisp) << "the shown status effect is made visible";
    Info.m_UnionType = 4; // the label in place of the state and gauge
    List->DrawRecord(Canvas.get(), Info, 0);
    // Info still holds the two units of Draw(5, 2), and the draw above uses their effects, so they
    // are released only now.
    for (FPellUnitInfo& Unit : Info.m_UnitInfo)
        PellBattle_ReleaseScreenEffect(Unit.m_StatSgnl[0]);
    PellBattle_ReleaseScreenEffect(Info.m_StatSgnl2[0]);
}

TEST_F(PellBattleEnemyUnionListTest, UnionsWithoutARecordAreSkippedAndClosingForgetsThem)
{
    auto* List = Create<UPellBattleEnemyUnionList>();
    List->ResetAndOpen();
    OpenNow(List);
    List->SetUnions({8, 9});
    List->Draw(Canvas.get()); // no battle menu, no switch-target list: nothing drawn, nothing read
    List->Close();
    // The limit of 100 ticks turns a window that never closes into a failed assertion instead of
    // an endless loop.
    for (int32 I = 0; I < 100 && List->GetState() != PELLWINDOW_CLOSED; ++I)
        List->Tick(Dt);
    ASSERT_EQ(List->GetState(), PELLWINDOW_CLOSED);
    EXPECT_TRUE(List->m_UnionIds.empty());
    EXPECT_EQ(List->UIScene, nullptr);
}
} // namespace

// A unit's parameter layers: where each accessor lands, the clamps, the
// kind-addressed forms, the rates and the magic-burst points.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
using FGet = int32 (*)(int32);
using FSet = int32 (*)(int32, int32);

// Units 0 to 39 are the player's side and 40 to 79 the monsters', so 3 and 44 give one unit of
// each. Several clamps depend on the side, which is why the cases below name the unit they run on.
constexpr int32 PC = 3;   // a party character
constexpr int32 MON = 44; // a monster

// Both units are entered before each test. A test then calls a setter or writes the row directly,
// and checks the outcome through the getter, through the raw bytes of the row, or through the
// failed asserts kept by the recording builtins.
class BattleUnitParam : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->EnterUnit(PC, 1);
        Sheets->EnterUnit(MON, -1, 0);
    }
    // Hands out a reference to the live row, so a test can plant values that the setters would
    // have clamped, such as a maximum of 0 or below.
    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    // The row's value at a byte offset, read with the field's width and sign.
    template <class V> int32 At(int32 U, int32 Offset)
    {
        // V must match the width and sign of the stored field. A byte holding 255 read as a signed
        // type would come back as -1, and a wider read would mix in the neighbouring fields.
        return Sheets->Peek<V>(PLANDTID_t_unit_battle, U, Offset);
    }
};

// Setters land on the record's byte offsets, and getters read them back.
TEST_F(BattleUnitParam, AccessorsLandOnTheirFieldsOfEachLayer)
{
    // Each case pairs a setter and a getter with the offset expected in the row. A pair that
    // agreed with each other on a wrong offset would still pass a plain round trip, so the offset
    // is checked separately.
    struct FCase
    {
        const char* Name;
        FGet Get;
        FSet Set;
        int32 Offset, Width; // 1 unsigned byte, 2 signed half-word, 4 signed word
    };
    // The cases sample three blocks of the same row: the base layer from 140, the jin layer from
    // 192 and the battle values below 140. The order inside the two layers matches, for example
    // poison is 4 bytes after fire in both (174 and 178 in base, 208 and 212 in jin).
    const FCase Cases[] = {
        {"hp_max_base", BattleUnit_GetHPMax_Base, BattleUnit_SetHPMax_Base, 140, 4},
        {"ap_charge_base", BattleUnit_GetAPCharge_Base, BattleUnit_SetAPCharge_Base, 148, 4},
        {"idn_base", BattleUnit_GetUNQ_Base, BattleUnit_SetUNQ_Base, 155, 1},
        {"dp_mgc_base", BattleUnit_GetMgcDef_Base, BattleUnit_SetMgcDef_Base, 159, 1},
        {"eva_s_mgc_base", BattleUnit_GetMgcEvaShield_Base, BattleUnit_SetMgcEvaShield_Base, 163, 1},
        {"ct2_shield_auto_base", BattleUnit_GetCT2ShieldAuto_Base, BattleUnit_SetCT2ShieldAuto_Base, 169, 1},
        {"attr_def_kan_base", BattleUnit_GetAttrDefKan_Base, BattleUnit_SetAttrDefKan_Base, 173, 1},
        {"type_def_poison_base", BattleUnit_GetAtkTypeDefPoison_Base, BattleUnit_SetAtkTypeDefPoison_Base,
         178, 1},
        {"attr_atk_zan_base", BattleUnit_GetAttrAtkZan_Base, BattleUnit_SetAttrAtkZan_Base, 179, 1},
        {"tension_style", BattleUnit_GetTensionStyle, BattleUnit_SetTensionStyle, 184, 1},
        {"ap_max_jin", BattleUnit_GetAPMax_Jin, BattleUnit_SetAPMax_Jin, 192, 4},
        {"idn_jin", BattleUnit_GetUNQ_Jin, BattleUnit_SetUNQ_Jin, 203, 1},
        {"type_def_poison_jin", BattleUnit_GetAtkTypeDefPoison_Jin, BattleUnit_SetAtkTypeDefPoison_Jin, 212,
         1},
        {"hp_now", BattleUnit_GetHP, BattleUnit_SetHPNow_Direct, 24, 4},
        {"ap_charge", BattleUnit_GetAPCharge, BattleUnit_SetAPCharge_Direct, 44, 4},
        {"spd", BattleUnit_GetSPD_Direct, BattleUnit_SetSPD_Direct, 64, 1},
        {"ct1_auto", BattleUnit_GetCriticalTriggerAutoRate, BattleUnit_SetCT1AutoRate, 81, 1},
        {"ct2_shield_auto", BattleUnit_GetCT2ShieldAutoRate, BattleUnit_SetCT2ShieldAutoRate, 85, 1},
        {"dp_buts", BattleUnit_GetDPButsu, BattleUnit_SetDPButsu, 88, 1},
        {"eva_s_butsu", BattleUnit_GetEVA_S_Butsu, BattleUnit_SetEVA_S_Bustu, 92, 1},
        {"tension_old", BattleUnit_GetTensionOld_Direct, BattleUnit_SetTensionOld_Direct, 96, 2},
        {"weight", BattleUnit_GetWeight, BattleUnit_SetWeight_Direct, 98, 1},
        {"attr_atk_kan", BattleUnit_GetAttrAtkKan_Direct, BattleUnit_SetAttrAtkKan_Direct, 107, 1},
        {"attr_def_zan", BattleUnit_GetAttrDefZan_Direct, BattleUnit_SetAttrDefZan_Direct, 108, 1},
        {"type_def_fire", BattleUnit_GetTypeDefFire_Direct, BattleUnit_SetTypeDefFire_Direct, 112, 1},
    };
    // The current HP setter limits a player unit to its HP maximum. Without a maximum of at least
    // 42 here, the hp_now case would store a smaller number than the one it wrote.
    Unit(PC).km_hp_max = 100;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // 42 lies inside the range of each field in the table, including the rates that stop at
        // 100, so no clamp can hide a wrong offset.
        C.Set(PC, 42);
        const int32 Stored = C.Width == 1   ? At<uint8>(PC, C.Offset)
                             : C.Width == 2 ? At<int16>(PC, C.Offset)
                                            : At<int32>(PC, C.Offset);
        EXPECT_EQ(Stored, 42);
        EXPECT_EQ(C.Get(PC), 42);
        // Unit 4 was not entered and its row is still zero, so a setter that used a wrong row size
        // or index would show up here.
        EXPECT_EQ(C.Get(PC + 1), 0) << "another unit's row is untouched";
    }
    // These two setters are checked by raw bytes alone. The base cost field is one byte wide, so
    // 300 is held at 255 instead of wrapping to 44.
    BattleUnit_SetUNQ_Direct(PC, 9);
    BattleUnit_SetBaseCost_Direct(PC, 300);
    EXPECT_EQ(At<uint8>(PC, 72), 9);
    EXPECT_EQ(At<uint8>(PC, 99), 255);
}

TEST_F(BattleUnitParam, ClampsHoldAsTheFieldSays)
{
    // The setters for current HP and AP clamp against the maximum in the same row, so the maxima
    // have to be in place before the cases run.
    Unit(PC).km_hp_max = 500;
    Unit(PC).km_ap_max = 30;
    Unit(MON).km_ap_max = 30;
    // Stored is what the getter must read afterwards and Result is what the setter itself returns.
    // The two differ for setters that answer a constant -1 whatever they stored.
    struct FCase
    {
        const char* Name;
        FSet Set;
        FGet Get;
        int32 Unit, Value, Stored, Result;
    };
    // Order matters: the monster's current AP cases rely on its maximum of 30, and the later "ap
    // max, monster" case raises that maximum to 1500. The side matters too: a monster keeps an HP
    // maximum of 12000 and a current HP of -5, where a player unit gets 9999 and 0, yet current AP
    // is held between 0 and the maximum on both sides.
    const FCase Cases[] = {
        {"hp max, player", BattleUnit_SetHPMax_Base, BattleUnit_GetHPMax_Base, PC, 12000, 9999, -1},
        {"hp max, monster", BattleUnit_SetHPMax_Base, BattleUnit_GetHPMax_Base, MON, 12000, 12000, -1},
        {"hp max jin, player below 0", BattleUnit_SetHPMax_Jin, BattleUnit_GetHPMax_Jin, PC, -1, 0, -1},
        {"hp now, player below 0", BattleUnit_SetHPNow_Direct, BattleUnit_GetHPNow_Direct, PC, -5, 0, -1},
        {"hp now, player above max", BattleUnit_SetHPNow_Direct, BattleUnit_GetHPNow_Direct, PC, 700, 500,
         -1},
        {"hp now, monster", BattleUnit_SetHPNow_Direct, BattleUnit_GetHPNow_Direct, MON, -5, -5, -1},
        {"ap now, player", BattleUnit_SetAPNow_Direct, BattleUnit_GetAPNow_Direct, PC, 50, 30, -1},
        {"ap now, monster", BattleUnit_SetAPNow_Direct, BattleUnit_GetAPNow_Direct, MON, 50, 30, -1},
        {"ap now, monster below 0", BattleUnit_SetAPNow_Direct, BattleUnit_GetAPNow_Direct, MON, -3, 0, -1},
        {"ap max, player", BattleUnit_SetAPMax_Base, BattleUnit_GetAPMax_Base, PC, 1500, 999, -1},
        {"ap max, monster", BattleUnit_SetAPMax_Direct, BattleUnit_GetAPMax_Direct, MON, 1500, 1500, -1},
        {"ap charge, player", BattleUnit_SetAPCharge_Direct, BattleUnit_GetApCharge_Direct, PC, 1000, 999,
         -1},
        {"ap charge jin, player", BattleUnit_SetAPCharge_Jin, BattleUnit_GetAPCharge_Jin, PC, -2, 0, -1},
        {"byte", BattleUnit_SetSTR_Base, BattleUnit_GetSTR_Base, MON, 300, 255, -1},
        {"byte below 0", BattleUnit_SetMGC_Direct, BattleUnit_GetMGC_Direct, PC, -4, 0, -1},
        {"rate", BattleUnit_SetCT1Auto_Base, BattleUnit_GetCT1Auto_Base, PC, 101, 100, -1},
        {"evasion returns the stored rate", BattleUnit_SetEVA_W_Mgc, BattleUnit_GetEVA_W_Mgc, PC, 150, 100,
         100},
        {"evasion below 0", BattleUnit_SetEVA_S_Bustu, BattleUnit_GetEVA_S_Butsu, MON, -7, 0, 0},
        {"defence returns the stored byte", BattleUnit_SetDPMgc, BattleUnit_GetDPMgc, PC, 300, 255, 255},
        {"attack in range", BattleUnit_SetAPButsu, BattleUnit_GetAPButsu, PC, 77, 77, 77},
        {"tension is not clamped", BattleUnit_SetTension_Direct, BattleUnit_GetTension_Direct, PC, -300, -300,
         -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(C.Set(C.Unit, C.Value), C.Result);
        EXPECT_EQ(C.Get(C.Unit), C.Stored);
    }
    // Clamping is silent: a value out of range is adjusted without a failed assert.
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}

TEST_F(BattleUnitParam, KindFormsPickTheFieldAndItsClamp)
{
    using FGetKind = int32 (*)(int32, int32);
    using FSetKind = int32 (*)(int32, int32, int32);
    // The kind code selects the field, and with it the width and the clamp. Kind 0 in the
    // parameter family is a four-byte HP maximum limited to 9999 for a player unit, while kind 5
    // is a single byte limited to 255.
    struct FCase
    {
        const char* Name;
        FSetKind Set;
        FGetKind Get; // null: read the field
        int32 Kind, Value, Offset, Width, Stored;
    };
    // Each family has its own codes. Attack attributes count from 200 and defence attributes from
    // 0, so kan is 203 for attack but 3 for defence. In the base layer, code 201 lands on 180, one
    // byte after zan at 179.
    const FCase Cases[] = {
        {"base hp", BattleUnit_SetParam_Base, BattleUnit_GetParam_Base, 0, 12000, 140, 4, 9999},
        {"base unq", BattleUnit_SetParam_Base, BattleUnit_GetParam_Base, 5, 300, 155, 1, 255},
        {"base magic defence", BattleUnit_SetEqParam_Base, BattleUnit_GetEqParam_Base, 103, 12, 159, 1, 12},
        {"base attack da", BattleUnit_SetAttrAtk_Base, BattleUnit_GetAttrAtk_Base, 201, 13, 180, 1, 13},
        {"base defence kan", BattleUnit_SetAttrDef_Base, BattleUnit_GetAttrDef_Base, 3, 14, 173, 1, 14},
        {"base fire", BattleUnit_SetAtkTypeDef_Base, BattleUnit_GetAtkTypeDef_Base, 0, 15, 174, 1, 15},
        {"jin ap", BattleUnit_SetParam_Jin, BattleUnit_GetParam_Jin, 1, 1200, 192, 4, 999},
        {"jin str", BattleUnit_SetParam_Jin, BattleUnit_GetParam_Jin, 2, 16, 200, 1, 16},
        {"jin defence da", BattleUnit_SetAttrDef_Jin, BattleUnit_GetAttrDef_Jin, 1, 17, 205, 1, 17},
        {"jin poison", BattleUnit_SetAtkTypeDef_Jin, BattleUnit_GetAtkTypeDef_Jin, 4, 18, 212, 1, 18},
        {"battle hp", BattleUnit_SetParam_Direct, nullptr, 0, 12000, 20, 4, 9999},
        {"battle unq", BattleUnit_SetParam_Direct, nullptr, 5, 19, 72, 1, 19},
        {"battle physical attack", BattleUnit_SetEqParam_Direct, nullptr, 100, 20, 86, 1, 20},
        {"battle attack kan", BattleUnit_SetAttrAtk_Direct, BattleUnit_GetAttrAtk_Direct, 203, 21, 107, 1,
         21},
        {"battle defence syo", BattleUnit_SetAttrDef_Direct, nullptr, 2, 22, 110, 1, 22},
        {"battle acid", BattleUnit_SetAtkTypeDef_Direct, nullptr, 3, 23, 115, 1, 23},
    };
    // The row is not reset between cases. That works because no two cases share an offset.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The return value says nothing about clamping or about whether the kind was known; an
        // unknown kind answers -1 as well.
        EXPECT_EQ(C.Set(PC, C.Kind, C.Value), -1) << "kind setters return -1";
        const int32 Stored = C.Width == 1 ? At<uint8>(PC, C.Offset) : At<int32>(PC, C.Offset);
        EXPECT_EQ(Stored, C.Stored);
        if (C.Get)
        {
            EXPECT_EQ(C.Get(PC, C.Kind), C.Stored);
        }
    }
}

TEST_F(BattleUnitParam, CodesOutsideAFamilyReadZeroAndStoreNothing)
{
    std::vector<uint8> Before(sizeof(FUnitBattleRow));
    // A row of zeros would hide a mistake, since reading any field would also give 0. With 0x11 in
    // each byte a stray read gives a non-zero number, and a stray store of 1 changes the row.
    std::memset(&Unit(PC), 0x11, sizeof(FUnitBattleRow));
    std::memcpy(Before.data(), &Unit(PC), Before.size());
    // Most of the codes sit right beside a valid range: 6 follows unq at 5, 104 follows magic
    // defence at 103, and 5 follows poison at 4. Attack code 0 is a valid defence code, so it
    // proves that the families are kept apart.
    EXPECT_EQ(BattleUnit_GetParam_Base(PC, 6), 0);
    EXPECT_EQ(BattleUnit_GetParam_Jin(PC, -1), 0);
    EXPECT_EQ(BattleUnit_GetEqParam_Base(PC, 104), 0);
    EXPECT_EQ(BattleUnit_GetAttrAtk_Direct(PC, 0), 0);
    EXPECT_EQ(BattleUnit_GetAtkTypeDef_Base(PC, 5), 0);
    EXPECT_EQ(BattleUnit_SetParam_Direct(PC, 6, 1), -1);
    EXPECT_EQ(BattleUnit_SetEqParam_Base(PC, 99, 1), -1);
    EXPECT_EQ(BattleUnit_SetAttrDef_Jin(PC, 4, 1), -1);
    EXPECT_EQ(BattleUnit_SetAttrAtk_Base(PC, 204, 1), -1);
    EXPECT_EQ(std::memcmp(Before.data(), &Unit(PC), Before.size()), 0);
}

TEST_F(BattleUnitParam, RatesDivideByAPositiveMaximumOnly)
{
    // The recorded message is the format text before its arguments are filled in, so the expected
    // strings keep their %d.
    const std::string BadHp = "Invalid HPMax detected.(unitIdx = %d)\n";
    const std::string BadAp = "Invalid APMax detected.(unitIdx = %d)\n";
    struct FCase
    {
        int32 Now, Max, Rate, Less10;
        bool bReport;
    };
    // The rate is now * 100 / max, cut toward zero: 19 * 100 / 200 gives 9, which is below 10,
    // while 20 gives exactly 10 and is not. In the last case 3000000000 wraps to -1294967296, and
    // dividing by 40000000 gives -32. With a maximum of 0 or less the rate is 0, but the
    // below-10-percent test answers 0 too.
    const FCase Cases[] = {
        {50, 200, 25, 0, false},
        {19, 200, 9, 1, false},
        {20, 200, 10, 0, false},
        {0, 0, 0, 0, true},
        {5, -3, 0, 0, true},
        // A monster's large HP: the product wraps as 32-bit arithmetic.
        {30000000, 40000000, -32, 1, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Now << "/" << C.Max);
        // The fields are written directly so that the numbers reach the row exactly as listed,
        // without passing through a setter's clamp.
        Unit(MON).km_hp_now = C.Now;
        Unit(MON).km_hp_max = C.Max;
        Unit(MON).km_ap_now = C.Now;
        Unit(MON).km_ap_max = C.Max;
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_GetHPRate(MON), C.Rate);
        EXPECT_EQ(BattleUnit_GetAPRate(MON), C.Rate);
        EXPECT_EQ(BattleUnit_IsUnitHPLess10Percent(MON), C.Less10);
        // The expected list follows the order of the three calls above. The below-10-percent test
        // checks the HP maximum as well, which gives the second HP message.
        EXPECT_EQ(Builtins->FailedAsserts(), C.bReport ? (FStrings{BadHp, BadAp, BadHp}) : FStrings{});
    }
}

TEST_F(BattleUnitParam, TensionRatesScaleTo255)
{
    struct FCase
    {
        int32 Tension, Rate;
    };
    // The rate is tension * 100 / 255, cut toward zero on both sides: 12800 / 255 gives 50, -12800
    // / 255 gives -50, and a tension of 2 gives 200 / 255, which is 0.
    const FCase Cases[] = {{128, 50}, {255, 100}, {0, 0}, {-128, -50}, {2, 0}};
    for (const FCase& C : Cases)
    {
        BattleUnit_SetTension_Direct(PC, C.Tension);
        BattleUnit_SetTensionOld_Direct(PC, C.Tension);
        EXPECT_EQ(BattleUnit_GetTensionRate(PC), C.Rate) << C.Tension;
        EXPECT_EQ(BattleUnit_GetTensionOldRate(PC), C.Rate) << C.Tension;
    }
}

TEST_F(BattleUnitParam, MagicBurstPointsStopAtTwoHundredAndNeverGoBelowZero)
{
    struct FCase
    {
        int32 Start, Add, Stored, Enabled;
    };
    // The sum has to be limited before it goes back into the byte: 120 + 150 is 270, which would
    // wrap to 14 if stored as it is. The burst is enabled at 200 and not yet at 199.
    const FCase Cases[] = {
        {120, 150, 200, 1}, {0, 199, 199, 0}, {199, 1, 200, 1}, {20, -50, 0, 0}, {200, 0, 200, 1}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Start << " + " << C.Add);
        Unit(PC).km_mgc_burst = u_char(C.Start);
        EXPECT_EQ(BattleUnit_Add_MgcBurstPoint(PC, C.Add), -1);
        EXPECT_EQ(Unit(PC).km_mgc_burst, C.Stored);
        EXPECT_EQ(BattleUnit_IsMgcBurstEnable(PC), C.Enabled);
    }
    EXPECT_EQ(BattleUnit_Reset_MgcBurstPoint(PC), -1);
    EXPECT_EQ(Unit(PC).km_mgc_burst, 0);
    // The same byte holds the win-motion delay after victory.
    for (auto [Frames, Stored] : {std::pair{40, 40}, {-4, 0}, {300, 255}})
    {
        // For the delay the limit is the full byte, not the 200 of the burst points: 300 is stored
        // as 255, and a negative count becomes 0.
        EXPECT_EQ(BattleUnit_SetWinMotionDelayCounter(PC, Frames), -1);
        EXPECT_EQ(BattleUnit_GetWinMotionDelayCounter(PC), Stored) << Frames;
    }
}

TEST_F(BattleUnitParam, AUnitOutsideTheRecordIsReportedAndNothingIsWritten)
{
    // -1 and 80 are the nearest indices on either side of the valid range 0 to 79.
    for (int32 Bad : {-1, 80})
    {
        SCOPED_TRACE(Bad);
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_GetHPMax_Direct(Bad), 0);
        EXPECT_EQ(BattleUnit_SetHPMax_Direct(Bad, 5), -1);
        // This setter returns the stored value for a valid unit, so it answers 0 here, unlike the
        // HP maximum setter with its constant -1.
        EXPECT_EQ(BattleUnit_SetDPMgc(Bad, 5), 0);
        EXPECT_EQ(BattleUnit_GetHPRate(Bad), 0);
        // One report for each of the four calls. The rate function stops at the bad unit and does
        // not go on to report an invalid HP maximum as well.
        EXPECT_EQ(Builtins->FailedAsserts().size(), 4u);
    }
}
} // namespace

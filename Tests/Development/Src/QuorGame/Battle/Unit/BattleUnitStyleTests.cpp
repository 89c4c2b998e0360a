// A unit's equipment style, style-enable bits, skill levels and shield effect.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
// Checks the style, level and shield fields of the battle unit row by comparing the accessors with
// the raw bytes at fixed offsets. A test writes through a setter and peeks at the row, or pokes
// the row and asks a getter, so that a setter and getter agreeing on a wrong place would still
// fail. The shield tests extend the same fixture with character, party and monster rows, since
// that answer also depends on whose unit it is.
constexpr int32 PC = 3;
constexpr int32 StyleWord = 260;      // the style-enable bits
// The three level blocks lie back to back: 267 to 273, 274 to 279 and 280 to 286. A code one past
// the end of a block would thus land in the next one.
constexpr int32 StyleLevels = 267;    // seven style levels
constexpr int32 CategoryLevels = 274; // six weapon category levels
constexpr int32 MagicLevels = 280;    // seven magic category levels

class BattleUnitStyle : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->EnterUnit(PC, 1);
    }
    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    // Reads the raw byte of unit PC, unsigned, without going through the getters under test.
    int32 Byte(int32 Offset) { return Sheets->Peek<uint8>(PLANDTID_t_unit_battle, PC, Offset); }
};

// Sets one bit at a time and asks for each code from -1 to 7. With code 3 the word is 8, and
// asking for 3 alone may answer 1.
TEST_F(BattleUnitStyle, EnableBitsFollowTheStyleCodes)
{
    for (int32 Code = 0; Code < 7; ++Code)
    {
        SCOPED_TRACE(Code);
        // Overwrites the whole word, so the bit of the previous round is gone.
        Sheets->Poke<uint32>(PLANDTID_t_unit_battle, PC, StyleWord, 1u << Code);
        for (int32 Asked = -1; Asked <= 7; ++Asked)
            EXPECT_EQ(BattleUnit_IsEnableEQStyleXX(PC, Asked), Asked == Code ? 1 : 0) << Asked;
    }
    Sheets->Poke<uint32>(PLANDTID_t_unit_battle, PC, StyleWord, 1u << 7); // eqs_reserve
    // The bit is set, yet the answer is 0: valid codes end at 6, and 7 is refused as a code
    // instead of being looked up.
    EXPECT_EQ(BattleUnit_IsEnableEQStyleXX(PC, 7), 0);
}

TEST_F(BattleUnitStyle, CurrentStyleKeepsItsSixteenBits)
{
    // The -1 is the setter's ordinary result, not a sign of failure.
    EXPECT_EQ(BattleUnit_SetEQStyle(PC, 5), -1);
    EXPECT_EQ(BattleUnit_GetEQStyle(PC), 5);
    EXPECT_EQ(BattleUnit_IsEQStyleXX(PC, 5), 1);
    EXPECT_EQ(BattleUnit_IsEQStyleXX(PC, 4), 0);
    // In a byte, 300 would come back as 44; the -1 below shows that the field is signed too.
    BattleUnit_SetEQStyle(PC, 300);
    EXPECT_EQ(BattleUnit_GetEQStyle(PC), 300) << "equipment_eqstyle rows go past 255";
    BattleUnit_SetEQStyle(PC, -1);
    EXPECT_EQ(BattleUnit_GetEQStyle(PC), -1);
}

// These fields wrap instead of clamping: 300 is stored as 300 - 256 = 44, not as 255.
TEST_F(BattleUnitStyle, ByteSettersStoreTheLowByte)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32, int32);
        int32 Offset;
    };
    const FCase Cases[] = {
        {"style attack rate", BattleUnit_SetEqStyleBtlAp_Direct, 264},
        {"shield size", BattleUnit_SetShieldSize_Direct, 265},
        {"weapon category", BattleUnit_SetWeaponCategory_Direct, 266},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(C.Set(PC, 300), -1) << C.Name;
        EXPECT_EQ(Byte(C.Offset), 44) << C.Name;
    }
    BattleUnit_SetShieldSize_Direct(PC, 2);
    EXPECT_EQ(BattleUnit_GetShieldSize_Direct(PC), 2);
}

// Style codes run from 0 to 6 and weapon categories from 0 to 5, each added to its block's start.
// Magic codes run from 14 to 20 and count from 14, so 20 lands on 280 + 6 = 286. Codes outside the
// family store nothing and read 0.
TEST_F(BattleUnitStyle, LevelsByCodeLandOnTheirBytes)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32, int32, int32);
        int32 (*Get)(int32, int32); // null: none
        int32 Code, Offset;         // Offset -1: outside the family
    };
    const FCase Cases[] = {
        {"style 0", BattleUnit_SetEqStyleLv, BattleUnit_GetEqStyleLv, 0, StyleLevels},
        {"style 6", BattleUnit_SetEqStyleLv, BattleUnit_GetEqStyleLv, 6, StyleLevels + 6},
        {"style 7", BattleUnit_SetEqStyleLv, BattleUnit_GetEqStyleLv, 7, -1},
        {"style -1", BattleUnit_SetEqStyleLv, BattleUnit_GetEqStyleLv, -1, -1},
        {"sword", BattleUnit_SetEqCategoryLv, nullptr, 0, CategoryLevels},
        {"staff", BattleUnit_SetEqCategoryLv, nullptr, 5, CategoryLevels + 5},
        {"category 6", BattleUnit_SetEqCategoryLv, nullptr, 6, -1},
        {"totsugeki", BattleUnit_SetMgcCategoryLv, BattleUnit_GetMgcCategoryLv, 14, MagicLevels},
        {"kinki", BattleUnit_SetMgcCategoryLv, BattleUnit_GetMgcCategoryLv, 20, MagicLevels + 6},
        {"magic 13", BattleUnit_SetMgcCategoryLv, BattleUnit_GetMgcCategoryLv, 13, -1},
        {"magic 21", BattleUnit_SetMgcCategoryLv, BattleUnit_GetMgcCategoryLv, 21, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Has to be a copy: a reference would see the setter's change, and the comparison below
        // could never fail.
        const FUnitBattleRow Before = Unit(PC);
        // The result is -1 whether or not the code is in range, so the bytes have to tell the two
        // apart.
        EXPECT_EQ(C.Set(PC, C.Code, 300), -1);
        if (C.Offset >= 0)
        {
            EXPECT_EQ(Byte(C.Offset), 44) << "the low byte of 300";
        }
        else
        {
            // Compares the whole row, which also catches a store that spilled into a neighbouring
            // block, such as style 7 reaching byte 274.
            EXPECT_EQ(std::memcmp(&Before, &Unit(PC), sizeof(FUnitBattleRow)), 0) << "nothing stored";
        }
        if (C.Get)
        {
            EXPECT_EQ(C.Get(PC, C.Code), C.Offset >= 0 ? 44 : 0);
        }
    }
}

// The forms without a code argument must reach the same bytes as the coded ones; STh, for
// instance, is style 6 at 267 + 6 = 273.
TEST_F(BattleUnitStyle, NamedLevelFormsMatchTheirCodes)
{
    struct FCase
    {
        const char* Name;
        int32 (*Set)(int32, int32);
        int32 (*Get)(int32); // null: none
        int32 Offset;
    };
    const FCase Cases[] = {
        {"OhOh", BattleUnit_SetEqStyleLvOhOh, BattleUnit_GetEqStyleLvOhOh, StyleLevels},
        {"OhWw", BattleUnit_SetEqStyleLvOhWw, BattleUnit_GetEqStyleLvOhWw, StyleLevels + 2},
        {"ThTh", BattleUnit_SetEqStyleLvThTh, BattleUnit_GetEqStyleLvThTh, StyleLevels + 3},
        {"STh", BattleUnit_SetEqStyleLvSTh, BattleUnit_GetEqStyleLvSTh, StyleLevels + 6},
        {"Katana", BattleUnit_SetEqCategoryLvKatana, nullptr, CategoryLevels + 1},
        {"Spear", BattleUnit_SetEqCategoryLvSpear, nullptr, CategoryLevels + 4},
        {"Sogeki", BattleUnit_SetMgcCategoryLvSogeki, BattleUnit_GetMgcCategoryLvSogeki, MagicLevels + 1},
        {"Senryaku", BattleUnit_SetMgcCategoryLvSenryaku, BattleUnit_GetMgcCategoryLvSenryaku,
         MagicLevels + 5},
    };
    // Goes up with each case, so the expected value is never 0 and never one that an earlier case
    // used.
    int32 Level = 1;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(C.Set(PC, Level), -1);
        EXPECT_EQ(Byte(C.Offset), Level);
        if (C.Get)
        {
            EXPECT_EQ(C.Get(PC), Level);
        }
        ++Level;
    }
}

// Party record 1 and monster 1 lead to character 2, which has shield count 0; party record 2 leads
// to character 3, with count 1. A case picks its character through the unit's source numbers.
class BattleUnitShield : public BattleUnitStyle
{
protected:
    void SetUp() override
    {
        BattleUnitStyle::SetUp();
        Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 4);
        Character(2).km_shield_count = 0;
        Character(3).km_shield_count = 1;
        Sheets->Param(1).km_chara_pc_id = 2;
        Sheets->Param(2).km_chara_pc_id = 3;
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 1).km_chara_id = 2;
    }
    FQuorPlanDataunit_charactersSt& Character(int32 Row)
    {
        return Sheets->Row<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, Row);
    }
};

// The effect shows only in style 0, as the battle logic has always drawn it:
// the shield styles 4-6 do not show it.
TEST_F(BattleUnitShield, EffectNeedsStyleZeroAShieldAndACharacterWithoutOneShield)
{
    struct FCase
    {
        const char* Name;
        int32 IdPc, IdMons, Style, ShieldSize, Shown;
        FStrings Reports;
    };
    // Each refusing case differs from a shown one in a single respect. A monster number past its
    // sheet hides the effect quietly, while a party record past the roster, or no source at all,
    // is reported too.
    const FCase Cases[] = {
        {"character, style 0, shield", 1, -1, 0, 2, 1, {}},
        {"no shield", 1, -1, 0, 0, 0, {}},
        {"shield count 1", 2, -1, 0, 2, 0, {}},
        {"style 1", 1, -1, 1, 2, 0, {}},
        {"shield style 4", 1, -1, 4, 2, 0, {}},
        {"shield style 6", 1, -1, 6, 2, 0, {}},
        {"monster", -1, 1, 0, 1, 1, {}},
        {"monster past its sheet", -1, 9, 0, 1, 0, {}},
        {"no source row", -1, -1, 0, 1, 0, {"Invalid id detected."}},
        {"character past the roster", 8, -1, 0, 1, 0, {"Invalid id_pc detected (unitIdx = %d, v = %d)"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The fields the answer depends on are rewritten for each case, so nothing carries over
        // from the one before.
        Unit(PC).km_id_pc = s_short(C.IdPc);
        Unit(PC).km_id_mons = s_short(C.IdMons);
        Unit(PC).km_eq_style = s_short(C.Style);
        Unit(PC).km_shield_size = u_char(C.ShieldSize);
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_IsVFXShieldEnable(PC), C.Shown);
        // Compares the full list, so an extra report fails the case just as an absent one does.
        EXPECT_EQ(Builtins->FailedAsserts(), C.Reports);
    }
}
} // namespace

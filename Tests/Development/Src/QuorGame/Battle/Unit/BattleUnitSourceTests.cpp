// The unit tests over the source sheets: character traits, boss and conqueror
// monsters, class, breed, level and the place in the formation.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Checks the queries that lead from a battle unit to its source rows: through a monster row or a
// party record to a character row, and through the unit's own class number to a class row. The
// fixture lays out one party unit and one monster; a test then edits rows in place, calls a query
// and compares the answer with what it wrote. Failed asserts pile up in Builtins, so a test that
// looks at them starts from a fresh fixture or clears the list first.
constexpr int32 PC = 2;   // party record 1, character 3
// Also 9 * 5 + 1, which is slot 1 of union 9; the formation test builds on that.
constexpr int32 MON = 46; // monster 2, character 1
// Rows 0 to 3 exist, so the count itself doubles as the first character number past the sheet.
constexpr int32 CHARACTERS = 4;

class BattleUnitSource : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, CHARACTERS);
        // Classes 0 to 2 exist; the class test uses 3 as the first number past the sheet.
        Sheets->Rows<FUnitClassRow>(PLANDTID_unit_class, 3);
        Sheets->EnterUnit(PC, 1);
        // The party unit reaches its character through this record, the monster through its
        // monster row, and the two routes end in different character rows.
        Sheets->Param(1).km_chara_pc_id = 3;
        Sheets->EnterUnit(MON, -1, 2);
        Monster(2).km_chara_id = 1;
        // The two characters differ in each field, so an answer taken from the wrong row shows up.
        // A turn speed of 300 would also come back as 44 if it passed through a byte.
        Character(1) = MakeCharacter(17, 4, 300, 90, 12, 1);
        Character(3) = MakeCharacter(1, -1, 200, 40, 5, 0);
    }
    // Fields not named here are zero from the value initialisation. The casts narrow to the column
    // types, so an emblem of -1 survives as a signed short.
    static FUnitCharactersRow MakeCharacter(int32 Breed, int32 Emblem, int32 Turn, int32 Radius, int32 Voice,
                                            int32 Ground)
    {
        FUnitCharactersRow C{};
        C.km_breed = s_short(Breed);
        C.km_emblem = s_short(Emblem);
        C.km_turn_speed = u_short(Turn);
        C.km_cylinder_radius = u_short(Radius);
        C.km_btl_voice_chara = s_short(Voice);
        C.km_popup_ground = u_char(Ground);
        return C;
    }
    FUnitCharactersRow& Character(int32 R)
    {
        return Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, R);
    }
    FUnitMonsterRow& Monster(int32 R)
    {
        return Sheets->Row<FUnitMonsterRow>(PLANDTID_unit_battle_monster, R);
    }
    FUnitClassRow& Class(int32 R) { return Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, R); }
    // Hands back a copy of the asserts that failed since the last Clear.
    std::vector<std::string> Reports() { return Builtins->FailedAsserts(); }
};

TEST_F(BattleUnitSource, CharacterTraitsComeFromTheMonsterOrPartyCharacter)
{
    struct FCase
    {
        int32 Unit;
        int32 Breed, Emblem, Turn, Radius, Voice, Ground;
    };
    const FCase Cases[] = {{MON, 17, 4, 300, 90, 12, 1}, {PC, 1, -1, 200, 40, 5, 0}};
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(BattleUnit_IsRaceXX(C.Unit, C.Breed), 1) << C.Unit;
        EXPECT_EQ(BattleUnit_IsRaceXX(C.Unit, C.Breed + 1), 0) << C.Unit;
        EXPECT_EQ(BattleUnit_IsEmblemXX(C.Unit, C.Emblem), 1) << C.Unit;
        // Neither case has emblem 0, so 0 must not match; for the party unit this also keeps
        // emblem -1 apart from 0.
        EXPECT_EQ(BattleUnit_IsEmblemXX(C.Unit, 0), 0) << C.Unit;
        EXPECT_EQ(BattleUnit_GetTurnSpeed(C.Unit), C.Turn) << C.Unit;
        EXPECT_EQ(BattleUnit_GetModelCollisionX(C.Unit), C.Radius) << C.Unit;
        EXPECT_EQ(BattleUnit_GetBtlVoiceChara(C.Unit), C.Voice) << C.Unit;
        EXPECT_EQ(BattleUnit_IsDamagePopupPositionGround(C.Unit), C.Ground) << C.Unit;
    }
    EXPECT_TRUE(Reports().empty());
}

// Breaks the route from unit to character at one link per case. The voice then reads -1, since 0
// could be a real voice number, while the other queries read 0.
TEST_F(BattleUnitSource, ACharacterRowThatIsMissingIsReportedAndReadsNeutral)
{
    struct FCase
    {
        const char* Name;
        int32 Unit, IdPc, IdMons, CharaId;
    };
    // Where the monster or party number is the bad link, the character number is a good 1, so the
    // failure can come from nothing else.
    const FCase Cases[] = {
        {"negative character of a monster", MON, -1, 2, -1},
        {"character past the sheet", MON, -1, 2, CHARACTERS},
        {"monster row past the sheet", MON, -1, 9, 1},
        {"party record past the sheet", PC, 8, -1, 1},
        {"no source row", PC, -1, -1, 1},
    };
    for (const FCase& C : Cases)
    {
        Sheets->Unit(C.Unit).km_id_pc = s_short(C.IdPc);
        Sheets->Unit(C.Unit).km_id_mons = s_short(C.IdMons);
        Monster(2).km_chara_id = s_short(C.CharaId);
        // Without this, the messages of the previous case would satisfy the searches below.
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_GetBtlVoiceChara(C.Unit), -1) << C.Name;
        EXPECT_EQ(BattleUnit_IsDamagePopupPositionGround(C.Unit), 0) << C.Name;
        EXPECT_EQ(BattleUnit_GetTurnSpeed(C.Unit), 0) << C.Name;
        // Asks for breed 0 on purpose: an unreadable row must not pass for a character of breed 0.
        EXPECT_EQ(BattleUnit_IsRaceXX(C.Unit, 0), 0) << C.Name;
        // Kept in a variable because both iterators of a search must come from the same vector,
        // and each call of Reports returns a new one.
        const auto R = Reports();
        EXPECT_NE(std::find(R.begin(), R.end(), "Invalid charaIdx detected.(workId = %d)\n"), R.end())
            << C.Name;
        EXPECT_NE(
            std::find(R.begin(), R.end(), "Invalid unit_characters idx detected.(unitIdx = %d, id = %d)\n"),
            R.end())
            << C.Name;
    }
    Builtins->Clear();
    EXPECT_EQ(BattleUnit_GetBtlVoiceChara(80), -1) << "no unit";
}

TEST_F(BattleUnitSource, BossMonstersAreEnemiesWithTheBossFlag)
{
    Monster(2).km_is_boss = 1;
    EXPECT_EQ(BattleUnit_IsBossUnit(MON), 1);
    Monster(2).km_is_boss = 0;
    EXPECT_EQ(BattleUnit_IsBossUnit(MON), 0);
    EXPECT_TRUE(Reports().empty());
    // A player unit reads no row, even one with a monster id.
    Sheets->Unit(12).km_id_mons = 2;
    Monster(2).km_is_boss = 1;
    EXPECT_EQ(BattleUnit_IsBossUnit(12), 0);
    // Calls has not been cleared since the start of the test, so this covers the two successful
    // reads of the monster as well as the player unit.
    EXPECT_TRUE(Builtins->Calls.empty());
    // A monster id past the sheet is reported.
    Sheets->Unit(MON).km_id_mons = 4;
    EXPECT_EQ(BattleUnit_IsBossUnit(MON), 0);
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(BattleUnit_IsBossUnit(80), 0);
}

// The range is inclusive at both ends, hence the neighbours 1481 and 1490. The answer rests on the
// monster number alone: a number of 4 is already past this fixture's monster sheet, yet 1482 to
// 1489 still answer 1.
TEST_F(BattleUnitSource, ConquerorsAreMonsterRows1482To1489)
{
    struct FCase
    {
        int32 IdMons, Expected;
    };
    const FCase Cases[] = {{1481, 0}, {1482, 1}, {1485, 1}, {1489, 1}, {1490, 0}, {-1, 0}};
    for (const FCase& C : Cases)
    {
        Sheets->Unit(47).km_id_mons = s_short(C.IdMons);
        EXPECT_EQ(BattleUnit_IsConquerorUnit(47), C.Expected) << C.IdMons;
    }
    EXPECT_EQ(BattleUnit_IsConquerorUnit(-1), 0);
}

TEST_F(BattleUnitSource, SearchingConquerorsAnswersMinusOneForNone)
{
    EXPECT_EQ(BattleUnit_SearchConquerorUnitId(), -1) << "unit 0 is a real unit, not none";
    Sheets->Unit(3).km_id_mons = 1482; // the player's side is not searched
    EXPECT_EQ(BattleUnit_SearchConquerorUnitId(), -1);
    Sheets->Unit(52).km_id_mons = 1489;
    // Written after unit 52 but lower in number: the search answers the lowest matching unit,
    // whatever the order of writing.
    Sheets->Unit(47).km_id_mons = 1483;
    EXPECT_EQ(BattleUnit_SearchConquerorUnitId(), 47);
    Sheets->Unit(79).km_id_mons = 1484;
    // With 47 no longer a conqueror, 52 and 79 remain, and the lower one wins again.
    Sheets->Unit(47).km_id_mons = 1;
    EXPECT_EQ(BattleUnit_SearchConquerorUnitId(), 52);
}

TEST_F(BattleUnitSource, ClassTestsReadTheUnitsClassRow)
{
    // Type and ancestry hold different numbers, and the table below asks each for the other's
    // value, so swapped columns would fail.
    Class(2).km_class_type = 5;
    Class(2).km_class_ancestry = 3;
    Class(2).km_class_level = 7;
    Class(2).km_class_rank = 2;
    EXPECT_EQ(BattleUnit_SetClass_Direct(PC, 2), -1);
    EXPECT_EQ(Sheets->Peek<int16>(PLANDTID_t_unit_battle, PC, 18), 2);
    struct FCase
    {
        const char* Name;
        int32 Value, Expected;
    };
    // The queries run while this table is being built, so the class has to be set before it; the
    // loop merely compares stored results.
    const FCase Cases[] = {
        {"class", BattleUnit_GetClass(PC), 2},
        {"is class", BattleUnit_IsClassXX(PC, 2), 1},
        {"is other class", BattleUnit_IsClassXX(PC, 1), 0},
        {"type", BattleUnit_IsClassTypeXX(PC, 5), 1},
        {"other type", BattleUnit_IsClassTypeXX(PC, 3), 0},
        {"line", BattleUnit_IsClassCategoryXX(PC, 3), 1},
        {"other line", BattleUnit_IsClassCategoryXX(PC, 5), 0},
        {"level", BattleUnit_GetClassLevel(PC), 7},
        {"rank", BattleUnit_GetClassRank(PC), 2},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Value, C.Expected) << C.Name;
    EXPECT_TRUE(Reports().empty());

    // No class: nothing matches, quietly. A class past the sheet is reported.
    BattleUnit_SetClass_Direct(PC, -1);
    // Asks for type 0, so that a unit without a class is not taken for one whose class type is 0.
    EXPECT_EQ(BattleUnit_IsClassTypeXX(PC, 0), 0);
    EXPECT_EQ(BattleUnit_GetClassLevel(PC), 0);
    EXPECT_TRUE(Reports().empty());
    BattleUnit_SetClass_Direct(PC, 3);
    EXPECT_EQ(BattleUnit_IsClassCategoryXX(PC, 0), 0);
    EXPECT_EQ(BattleUnit_GetClassRank(PC), 0);
    // One report for each of the two queries on class 3; the list was still empty just before.
    EXPECT_EQ(Reports().size(), 2u);
}

// Each setter keeps as many low bits as its field holds: 300 - 256 = 44 for the breed byte, 70000
// - 65536 = 4464 for the 16-bit level, while 13 fits unchanged.
TEST_F(BattleUnitSource, BreedCategoryAndLevelKeepTheirFieldWidth)
{
    struct FCase
    {
        int32 (*Set)(int32, int32);
        int32 (*Get)(int32);
        int32 Offset, Value, Stored;
    };
    const FCase Cases[] = {
        {BattleUnit_SetUnitBreed_Direct, BattleUnit_GetUnitBreed_Direct, 17, 300, 44},
        {BattleUnit_SetBreedCategory_Direct, BattleUnit_GetBreedCategory_Direct, 16, 13, 13},
        {BattleUnit_SetBtlLv, BattleUnit_GetBtlLv, 14, 70000, 4464},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(C.Set(MON, C.Value), -1);
        EXPECT_EQ(C.Get(MON), C.Stored) << C.Offset;
        // The level at offset 14 is the 16-bit field of the three; the others are read as single
        // bytes.
        EXPECT_EQ(C.Offset == 14 ? int32(Sheets->Peek<int16>(PLANDTID_t_unit_battle, MON, C.Offset))
                                 : int32(Sheets->Peek<uint8>(PLANDTID_t_unit_battle, MON, C.Offset)),
                  C.Stored);
        // Setters return -1 for a good unit and for a bad one alike, so the result says nothing
        // about success.
        EXPECT_EQ(C.Set(80, 1), -1);
        EXPECT_EQ(C.Get(80), -1);
    }
}

TEST_F(BattleUnitSource, FormationPlaceReadsTheBoardOfTheUnionsFormation)
{
    // Formation 6 puts slot 1 in board row 0 (front) and slot 2 in board row 3
    // (rear); formation 5 the other way round, so only formation 6 gives the
    // answers below. Slot 3's cell lies off the board.
    using FJin = FQuorPlanDatabattle_jin_dataSt;
    using FCell = FQuorPlanDatabattle_jin_formationSt;
    Sheets->Rows<FJin>(PLANDTID_battle_jin_data, 7);
    Sheets->Rows<FCell>(PLANDTID_battle_jin_formation, 10);
    // The label is the first cell row of a formation: 5 starts at row 5, while 6 keeps label 0 and
    // uses rows 0 to 4. Slot 1 of formation 6 is therefore cell row 0 + 1.
    Sheets->Row<FJin>(PLANDTID_battle_jin_data, 5).km_formation_label_id = 5;
    const u_char Cells[2][5] = {{0x22, 0x01, 0x33, 0x52, 0x40}, {0x22, 0x33, 0x01, 0x52, 0x40}};
    for (int32 F = 0; F < 2; ++F)
        for (int32 K = 0; K < 5; ++K)
        {
            FCell& Row = Sheets->Row<FCell>(PLANDTID_battle_jin_formation, F * 5 + K);
            Row.km_position = Cells[F][K];
            // Slots 1 and 2 both get 0 here although one must answer front and the other rear, so
            // the answers cannot come from this column.
            Row.km_front_rear = u_char(K >= 3 ? 1 : 0);
        }
    // Unit 46 belongs to union 46 / 5 = 9, and the remainder gives the slot: 46, 47 and 48 stand
    // in slots 1, 2 and 3.
    Sheets->Union(MON / 5).km_jin_type = 6;
    Sheets->EnterUnit(MON + 1, -1, 2);
    EXPECT_EQ(BattleUnit_IsJinPositionEqFront(MON), 1);
    EXPECT_EQ(BattleUnit_IsJinPositionEqRear(MON), 0);
    Sheets->EnterUnit(MON + 1, -1, 2);
    EXPECT_EQ(BattleUnit_IsJinPositionEqFront(MON + 1), 0);
    EXPECT_EQ(BattleUnit_IsJinPositionEqRear(MON + 1), 1);
    Sheets->EnterUnit(MON + 2, -1, 2);
    EXPECT_EQ(BattleUnit_IsJinPositionEqFront(MON + 2), 0) << "neither front nor rear";
    EXPECT_EQ(BattleUnit_IsJinPositionEqRear(MON + 2), 0);
    EXPECT_EQ(BattleUnit_IsJinPositionEqFront(80), 0);
}
} // namespace

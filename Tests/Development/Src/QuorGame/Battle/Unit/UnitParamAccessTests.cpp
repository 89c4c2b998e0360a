// The party record's parameter accessors: where each stage lands, the caps,
// invalid types and rows, and the start values of unit_battle_pc.
#include "Development/Src/QuorGame/Battle/Unit/UnitParamAccess.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;

// Differs from PC on purpose of the checks below: the accessors take one or the other index, and
// equal numbers would hide a mix-up.
constexpr int32 CHARA = 2; // t_unit_param row
constexpr int32 PC = 1;    // its unit_battle_pc row

// Sets up party record CHARA and links it to design row PC. Accessors that take a party row reach
// the start values through that link, so a test can break it by changing km_btl_pc_id.
class UnitParamAccess : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Rows 0 to 2 exist; the tests use 9 as a missing row.
        Sheets->Rows<FUnitPcRow>(PLANDTID_unit_battle_pc, 3);
        // Rows 0 to 3 exist, so character 3 is the last valid one and 4 the first past the sheet.
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 4);
        Sheets->Param(CHARA).km_btl_pc_id = PC;
    }
    FUnitParamRow& Param() { return Sheets->Param(CHARA); }
    FUnitPcRow& Pc(int32 R = PC) { return Sheets->Row<FUnitPcRow>(PLANDTID_unit_battle_pc, R); }
    // Reads the record's raw bytes without going through a getter, so a setter and getter that
    // share a wrong offset can't confirm each other. V decides the width and the sign; the result
    // is widened to int32.
    template <class V> int32 At(int32 Offset)
    {
        return Sheets->Peek<V>(PLANDTID_t_unit_param, CHARA, Offset);
    }
    FStrings Reports() { return Builtins->FailedAsserts(); }
};

// Each stage of each type lands on the party record's byte offset.
TEST_F(UnitParamAccess, StagesLandOnTheirFields)
{
    struct FCase
    {
        int32 Type;
        // One offset per stage, with a width where it varies by type. Exp is a signed word and the
        // level an unsigned byte for each type.
        int32 ExpAt, LevelAt, BaseAt, BaseWidth, NowAt, NowWidth, JinAt, JinWidth;
    };
    // Widths: 1 unsigned byte, 2 signed half-word, 4 signed word.
    const FCase Cases[] = {
        {0, 16, 20, 24, 4, 28, 2, 188, 2}, {1, 32, 36, 40, 4, 44, 2, 190, 2},
        {2, 52, 56, 58, 2, 60, 1, 194, 1}, {3, 64, 68, 70, 2, 72, 1, 195, 1},
        {4, 76, 80, 82, 2, 84, 1, 196, 1}, {5, 88, 92, 94, 2, 96, 1, 197, 1},
    };
    // The mixed widths meet in one return type because At() already widens to int32.
    auto Read = [this](int32 Offset, int32 Width) {
        return Width == 1 ? At<uint8>(Offset) : Width == 2 ? At<int16>(Offset) : At<int32>(Offset);
    };
    for (const FCase& C : Cases)
    {
        // The five stages get different values that stay below their caps, and they're written
        // before anything is read back. A setter that spills into the field of another stage of
        // the same type therefore spoils a later check.
        UnitParam_StoreParamExp(CHARA, C.Type, 1234 + C.Type);
        UnitParam_SetParam_Lv(CHARA, C.Type, 40 + C.Type);
        UnitParam_SetParam_Base(CHARA, C.Type, 2000 + C.Type);
        UnitParam_SetParam_Now(CHARA, C.Type, 200 + C.Type);
        UnitParam_SetParam_Jin(CHARA, C.Type, 100 + C.Type);
        EXPECT_EQ(At<int32>(C.ExpAt), 1234 + C.Type) << C.Type;
        EXPECT_EQ(At<uint8>(C.LevelAt), 40 + C.Type) << C.Type;
        EXPECT_EQ(Read(C.BaseAt, C.BaseWidth), 2000 + C.Type) << C.Type;
        EXPECT_EQ(Read(C.NowAt, C.NowWidth), 200 + C.Type) << C.Type;
        EXPECT_EQ(Read(C.JinAt, C.JinWidth), 100 + C.Type) << C.Type;
        // The same values once more through the getters, which must agree with the bytes.
        EXPECT_EQ(UnitParam_GetParam_Exp(CHARA, C.Type), 1234 + C.Type);
        EXPECT_EQ(UnitParam_GetParam_Lv(CHARA, C.Type), 40 + C.Type);
        EXPECT_EQ(UnitParam_GetParam_Base(CHARA, C.Type), 2000 + C.Type);
        EXPECT_EQ(UnitParam_GetParam_Now(CHARA, C.Type), 200 + C.Type);
        EXPECT_EQ(UnitParam_GetParam_Jin(CHARA, C.Type), 100 + C.Type);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UnitParamAccess, SettersClampToZeroAndTheCapOfTheirStage)
{
    using FSet = int32 (*)(int32, int32, int32);
    using FGet = int32 (*)(int32, int32);
    struct FCase
    {
        const char* Name;
        FSet Set;
        FGet Get;
        int32 Type, Value, Stored;
    };
    // Bases are kept in hundredths, so their caps are the top whole value plus 99 hundredths:
    // 25'599 / 100 gives 255, 99'999 / 100 gives 999 and 999'999 / 100 gives 9'999, the caps of
    // the now stage. Negative values are stored as 0.
    const FCase Cases[] = {
        {"HP base", UnitParam_SetParam_Base, UnitParam_GetParam_Base, 0, 1'500'000, 999'999},
        {"AP base", UnitParam_SetParam_Base, UnitParam_GetParam_Base, 1, 100'000, 99'999},
        {"MGC base", UnitParam_SetParam_Base, UnitParam_GetParam_Base, 3, 30'000, 25'599},
        {"negative base", UnitParam_SetParam_Base, UnitParam_GetParam_Base, 0, -5, 0},
        {"HP now", UnitParam_SetParam_Now, UnitParam_GetParam_Now, 0, 12'000, 9'999},
        {"AP now", UnitParam_SetParam_Now, UnitParam_GetParam_Now, 1, 1'000, 999},
        {"STR now", UnitParam_SetParam_Now, UnitParam_GetParam_Now, 2, 300, 255},
        {"SPD formation", UnitParam_SetParam_Jin, UnitParam_GetParam_Jin, 4, 256, 255},
        {"AP formation", UnitParam_SetParam_Jin, UnitParam_GetParam_Jin, 1, -1, 0},
        {"zan now", UnitParam_SetAttrDef_Now, UnitParam_GetAttrDef_Now, 0, 300, 255},
        {"kan base", UnitParam_SetAttrDef_Base, UnitParam_GetAttrDef_Base, 3, 30'000, 25'599},
        {"syo formation", UnitParam_SetAttrDef_Jin, UnitParam_GetAttrDef_Jin, 2, 999, 255},
        {"poison base", UnitParam_SetAtkTypeDef_Base, UnitParam_GetAtkTypeDef_Base, 4, 25'600, 25'599},
        {"fire now", UnitParam_SetAtkTypeDef_Now, UnitParam_GetAtkTypeDef_Now, 0, -3, 0},
        {"ice formation", UnitParam_SetAtkTypeDef_Jin, UnitParam_GetAtkTypeDef_Jin, 2, 77, 77},
        {"physical defence", UnitParam_SetEqParam_Jin, UnitParam_GetEqParam_Jin, 102, 400, 255},
        {"magic attack", UnitParam_SetEqParam_Jin, UnitParam_GetEqParam_Jin, 101, 12, 12},
    };
    for (const FCase& C : Cases)
    {
        // The setters answer -1 even when they store the value, so the result can't be used to
        // detect a failure; only reading back shows what was kept.
        EXPECT_EQ(C.Set(CHARA, C.Type, C.Value), -1) << C.Name;
        EXPECT_EQ(C.Get(CHARA, C.Type), C.Stored) << C.Name;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UnitParamAccess, CapsAreAnsweredAndTheBaseIsAtMaxOnlyAtItsCap)
{
    const int32 BaseCaps[] = {999'999, 99'999, 25'599, 25'599, 25'599, 25'599};
    const int32 NowCaps[] = {9'999, 999, 255, 255, 255, 255};
    // Both tables hold six entries, one per type, and are indexed by the loop; a new parameter
    // type needs an entry in each.
    for (int32 Type = 0; Type < UNIT_PARAM_TYPE_COUNT; ++Type)
    {
        EXPECT_EQ(UnitParam_SetParam_Base_GetMax(Type), BaseCaps[Type]);
        EXPECT_EQ(UnitParam_SetParam_Now_GetMax(Type), NowCaps[Type]);
    }
    for (const int32 Type : {-1, 6})
    {
        // An invalid type has a cap of 0, so a caller clamping to the answer would end at 0.
        EXPECT_EQ(UnitParam_SetParam_Base_GetMax(Type), 0);
        EXPECT_EQ(UnitParam_SetParam_Now_GetMax(Type), 0);
    }
    EXPECT_EQ(UnitParam_SetEqParam_Jin_GetMax(100), 255);
    EXPECT_EQ(UnitParam_SetEqParam_Jin_GetMax(103), 255);
    // Equipment values are addressed by codes 100 to 103; 104 is the first code without a cap.
    EXPECT_EQ(UnitParam_SetEqParam_Jin_GetMax(104), 0);

    // One hundredth below the cap already counts as not full: 99'999 answers 1, 99'998 answers 0.
    UnitParam_SetParam_Base(CHARA, 1, 99'999);
    EXPECT_EQ(UnitParam_IsMaxParamBase(CHARA, 1), 1);
    UnitParam_SetParam_Base(CHARA, 1, 99'998);
    EXPECT_EQ(UnitParam_IsMaxParamBase(CHARA, 1), 0);
}

// The base AP charge field holds 16 bits: a value past it is kept within what
// reads back instead of wrapping negative.
TEST_F(UnitParamAccess, ApChargeBaseStaysWithinItsSixteenBitField)
{
    // Cut to 16 bits, 40'000 would read back as -25'536. The limit is therefore 32'767, the
    // largest signed half-word, and not the AP base cap of 99'999.
    const int32 Cases[][2] = {{1'200, 1'200}, {40'000, 32'767}, {99'999, 32'767}, {-4, 0}};
    for (const auto& C : Cases)
    {
        UnitParam_SetApCharge_Base(CHARA, C[0]);
        EXPECT_EQ(UnitParam_GetApCharge_Base(CHARA), C[1]) << C[0];
    }
    // The now and formation charges are held between 0 and 999, the same cap as AP in the now
    // stage.
    UnitParam_SetApCharge_Now(CHARA, 1'500);
    UnitParam_SetApCharge_Jin(CHARA, -2);
    EXPECT_EQ(UnitParam_GetApCharge_Now(CHARA), 999);
    EXPECT_EQ(UnitParam_GetApCharge_Jin(CHARA), 0);
}

TEST_F(UnitParamAccess, InvalidTypesAreReportedAndAnswerTheirNeutralValue)
{
    using FGet = int32 (*)(int32, int32);
    struct FCase
    {
        FGet Get;
        int32 Type, Answer;
        const char* Report;
    };
    // The neutral answers aren't uniform: level, base and now answer 1, while exp, formation,
    // start values and defences answer 0. Callers may depend on either, so keep them apart when
    // changing a getter. Each family also has its own report text.
    const FCase Cases[] = {
        {UnitParam_GetParam_Exp, 6, 0, "Invalid param_type (%d)"},
        {UnitParam_GetParam_Lv, 6, 1, "Invalid param_type (%d)"},
        {UnitParam_GetParam_Base, -1, 1, "Invalid param_type (%d)"},
        {UnitParam_GetParam_Now, 6, 1, "Invalid param_type (%d)"},
        {UnitParam_GetParam_Jin, 6, 0, "Invalid param_type (%d)"},
        {UnitParam_IsMaxParamBase, 7, 0, "Invalid param_type (%d)"},
        {UnitParam_GetAttrDef_Now, 4, 0, "Invalid attr type! (%d)"},
        {UnitParam_GetAtkTypeDef_Base, 5, 0, "Invalid atk_type_id! (%d)"},
        {UnitParam_GetParamStart, 6, 0, "Invalid param_type (%d)"},
        {UnitParam_GetAttrDefStart, -1, 0, "Invalid attr type! (%d)"},
        {UnitParam_GetAtkTypeDefStart, 5, 0, "Invalid atk_type_id! (%d)"},
        {UnitParam_GetParam_Exp2nd, 6, 0, "Invalid param_type (%d)"},
    };
    for (const FCase& C : Cases)
    {
        // Without this, reports of earlier cases would remain and the comparison with a single
        // entry would fail.
        Builtins->Clear();
        EXPECT_EQ(C.Get(CHARA, C.Type), C.Answer) << C.Report << " " << C.Type;
        EXPECT_EQ(Reports(), FStrings{C.Report}) << C.Type;
    }
    // Setters of an invalid type store nothing.
    const std::vector<uint8> Before(Sheets->Bytes(PLANDTID_t_unit_param, CHARA),
                                    Sheets->Bytes(PLANDTID_t_unit_param, CHARA) + sizeof(FUnitParamRow));
    // A copy of the whole record was taken just before, so a stray write to any byte shows, not
    // just one to the field the setter was meant for.
    Builtins->Clear();
    UnitParam_SetParam_Base(CHARA, 6, 5);
    UnitParam_SetParam_Lv(CHARA, -1, 5);
    UnitParam_SetAttrDef_Jin(CHARA, 4, 5);
    UnitParam_SetAtkTypeDef_Now(CHARA, 5, 5);
    UnitParam_SetEqParam_Jin(CHARA, 104, 5);
    // One report for each of the five setter calls.
    EXPECT_EQ(Reports().size(), 5u);
    EXPECT_EQ(std::vector<uint8>(Sheets->Bytes(PLANDTID_t_unit_param, CHARA),
                                 Sheets->Bytes(PLANDTID_t_unit_param, CHARA) + sizeof(FUnitParamRow)),
              Before);
    // The formation equipment getter answers 0 without a report.
    Builtins->Clear();
    // Differs from its setter, which reports an invalid code.
    EXPECT_EQ(UnitParam_GetEqParam_Jin(CHARA, 99), 0);
    EXPECT_TRUE(Reports().empty());
}

// A row from save data that lies past the record is reported and reads
// neutral; nothing outside the sheet is touched.
TEST_F(UnitParamAccess, RowsOutsideTheRecordAreReportedAndReadNeutral)
{
    // Covers a negative row, a row just past the record and one far beyond it.
    for (const int32 Row : {-1, 8, 40'000})
    {
        Builtins->Clear();
        EXPECT_EQ(UnitParam_GetParam_Base(Row, 0), 1) << Row;
        EXPECT_EQ(UnitParam_GetParam_Jin(Row, 0), 0) << Row;
        EXPECT_EQ(UnitParam_SetParam_Now(Row, 0, 5), -1) << Row;
        EXPECT_EQ(UnitParam_GetApCharge_Now(Row), 0) << Row;
        // Start level and growth type are reached through the party record's link to its design
        // row. With a bad party row they must stop there.
        EXPECT_EQ(UnitParam_GetStartParamLv(Row), 1) << Row;
        EXPECT_EQ(UnitParam_GetGrowthType(Row, 0, 1), -1) << Row;
        // Six calls give six reports of the same text, so no call goes on to report a bad
        // unit_battle_pc row as well.
        EXPECT_EQ(Reports(), FStrings(6, "Invalid t_unit_param row (%d)\n")) << Row;
    }
    // A party record whose unit_battle_pc row is missing reports that row.
    Param().km_btl_pc_id = 9;
    Builtins->Clear();
    // Takes the party row, follows its link to row 9 and reports that one. The next two calls take
    // the unit_battle_pc row directly.
    EXPECT_EQ(UnitParam_GetClassStart(CHARA), -1);
    EXPECT_EQ(UnitParam_GetStartEquipLabel(9, 0), -1);
    EXPECT_EQ(UnitParam_GetBreed(9), -1);
    EXPECT_EQ(Reports(), FStrings(3, "Invalid unit_battle_pc row (%d)\n"));
}

// One design row is filled with different values, so a reader that picks a neighbouring field is
// caught. Just the six parameters are scaled; the level, AP charge, class, tension and defences
// come back as stored.
TEST_F(UnitParamAccess, StartValuesComeFromTheCharactersDesignRow)
{
    FUnitPcRow& R = Pc();
    R.km_param_lv_start = 7;
    R.km_hp_start = 320;
    R.km_ap_start = 45;
    R.km_str_start = 11;
    R.km_mgc_start = 12;
    R.km_spd_start = 13;
    R.km_unq_start = 14;
    R.km_ap_charge_start = 9;
    R.km_class_start = 5;
    R.km_guest_flag = 1;
    R.km_tension_start = 60;
    R.km_tension_style = 2;
    R.km_attr_def_start[3] = 21;
    R.km_type_def_start[4] = 22;

    EXPECT_EQ(UnitParam_GetStartParamLv(CHARA), 7);
    // Start parameters are answered in hundredths, the unit of the base stage: HP 320 becomes
    // 32'000.
    const int32 Starts[] = {32'000, 4'500, 1'100, 1'200, 1'300, 1'400};
    for (int32 Type = 0; Type < UNIT_PARAM_TYPE_COUNT; ++Type)
    {
        EXPECT_EQ(UnitParam_GetParamStart(CHARA, Type), Starts[Type]) << Type;
        // The raw form takes the design row itself, and the call above finds the same row through
        // the party record.
        EXPECT_EQ(UnitParam_GetParamStart_Raw(PC, Type), Starts[Type]) << Type;
    }
    EXPECT_EQ(UnitParam_GetApChargeStart(CHARA), 9);
    EXPECT_EQ(UnitParam_GetClassStart(CHARA), 5);
    EXPECT_EQ(UnitParam_GetGuestUnitFlag(CHARA), 1);
    EXPECT_EQ(UnitParam_GetTensionStart(CHARA), 60);
    EXPECT_EQ(UnitParam_GetTensionStyle(CHARA), 2);
    EXPECT_EQ(UnitParam_GetAttrDefStart(CHARA, 3), 21);
    EXPECT_EQ(UnitParam_GetAtkTypeDefStart(CHARA, 4), 22);
    EXPECT_TRUE(Reports().empty());
}

// Levels up to 100, including 0 and negative ones, use band 0, levels 101 to 200 band 1 and 201 to
// 255 band 2. From 256 on the answer is -1.
TEST_F(UnitParamAccess, GrowthTypeIsReadFromTheBandOfTheLevel)
{
    // Parameter t, band b at offset 34 + 6t + 2b.
    for (int32 I = 0; I < 18; ++I)
        Pc().km_growth_type[I] = s_short(10 + I);
    struct FCase
    {
        int32 Type, Level, Expected;
    };
    // Entry 3t + b holds 10 + 3t + b. Type 2 at level 150 is entry 7 and gives 17; type 5 at level
    // 1 is entry 15 and gives 25.
    const FCase Cases[] = {{2, 150, 17}, {2, 0, 16},   {2, -5, 16},  {2, 100, 16}, {2, 101, 17},
                           {2, 200, 17}, {2, 201, 18}, {2, 255, 18}, {2, 256, -1}, {5, 1, 25}};
    for (const FCase& C : Cases)
        EXPECT_EQ(UnitParam_GetGrowthType(CHARA, C.Type, C.Level), C.Expected) << C.Type << " " << C.Level;
    // Offset 34 + 12 + 2 = 48 holds type 2, band 1, which confirms the order of types and bands in
    // the row.
    EXPECT_EQ(Sheets->Peek<int16>(PLANDTID_unit_battle_pc, PC, 34 + 6 * 2 + 2), 17);
    EXPECT_TRUE(Reports().empty());
    // An invalid type also answers -1 but is reported, whereas a level past the last band is not.
    EXPECT_EQ(UnitParam_GetGrowthType(CHARA, 6, 1), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid param_type (%d)"});
}

TEST_F(UnitParamAccess, StartEquipmentBySlotAndItsGlobalKey)
{
    FUnitPcRow& R = Pc();
    R.km_eq_main_start = 3;
    R.km_eq_sub_start = 7;
    R.km_eq_acce1_start = -1;
    R.km_eq_acce2_start = 8; // past the 8 rows of equipment_data
    R.km_eq_main_lv_start = -2;
    R.km_eq_sub_lv_start = 4;
    struct FCase
    {
        int32 Slot, Label, Level, Key;
    };
    // Label 7 is the last equipment row and has a key; label 8 is returned as stored but has key
    // -1. Accessories have no start level and answer 0. Slots outside 0 to 3 answer label -1,
    // level 0 and key -1.
    const FCase Cases[] = {{0, 3, -2, 0x7F0003}, {1, 7, 4, 0x7F0007}, {2, -1, 0, -1},
                           {3, 8, 0, -1},        {4, -1, 0, -1},      {-1, -1, 0, -1}};
    for (const FCase& C : Cases)
    {
        // These readers take the unit_battle_pc row, not the party row.
        EXPECT_EQ(UnitParam_GetStartEquipLabel(PC, C.Slot), C.Label) << C.Slot;
        EXPECT_EQ(UnitParam_GetStartEquipLevel(PC, C.Slot), C.Level) << C.Slot;
        EXPECT_EQ(UnitParam_GetStartEquipGlobalkey(PC, C.Slot), C.Key) << C.Slot;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(UnitParamAccess, BreedComesFromTheCharacterRow)
{
    Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, 3).km_breed = 17;
    Pc().km_chara_id = 3;
    // The path goes from the design row to its character id and on to the character row. An id of
    // 4, just past the sheet, and an id of -1 both give -1.
    EXPECT_EQ(UnitParam_GetBreed(PC), 17);
    Pc().km_chara_id = 4;
    EXPECT_EQ(UnitParam_GetBreed(PC), -1);
    Pc().km_chara_id = -1;
    EXPECT_EQ(UnitParam_GetBreed(PC), -1);
}

TEST_F(UnitParamAccess, ClassAndTensionFields)
{
    UnitParam_SetClass(CHARA, 12);
    UnitParam_SetTensionBase(CHARA, 140);
    Param().km_tension_now = 77;
    // Checks the setters against the raw record: class is a half-word at byte 10 and the tension
    // base one at byte 156.
    EXPECT_EQ(At<int16>(10), 12);
    EXPECT_EQ(At<int16>(156), 140);
    // The base reads back what its setter stored.
    EXPECT_EQ(UnitParam_GetTensionBase(CHARA), 140);
    EXPECT_EQ(UnitParam_GetTensionNow(CHARA), 77);
}

TEST_F(UnitParamAccess, RoundMinMaxRaisesToMinThenLowersToMax)
{
    // The arguments are minimum, value, maximum. The last case has its limits reversed: 5 is
    // raised to 10, then lowered to 0. Lowering first would give 10, so the order of the two steps
    // matters.
    const int32 Cases[][4] = {{0, 5, 10, 5}, {0, -3, 10, 0}, {0, 12, 10, 10}, {10, 5, 0, 0}};
    for (const auto& C : Cases)
        EXPECT_EQ(UnitParam_RoundMinMax(C[0], C[1], C[2]), C[3]);
}

TEST_F(UnitParamAccess, TypesConvertToImpressionKinds)
{
    // Kind 2 is left out because it belongs to the AP charge, which is no parameter type. Types 0
    // and 1 therefore keep their number and types 2 to 5 move up by one.
    const int32 Params[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, -1}, {-1, -1}};
    for (const auto& C : Params)
        EXPECT_EQ(UnitParam_Convert_UnitParamType_to_BtlImpressType(C[0]), C[1]) << C[0];
    // Attributes 0 to 3 become 100 to 103 and attack types 0 to 4 become 200 to 204; anything else
    // gives -1, which names no kind.
    const int32 Attrs[][2] = {{0, 100}, {3, 103}, {4, -1}, {-1, -1}};
    for (const auto& C : Attrs)
        EXPECT_EQ(UnitParam_Convert_AttrDefType_to_BtlimpressType(C[0]), C[1]) << C[0];
    const int32 AtkTypes[][2] = {{0, 200}, {4, 204}, {5, -1}, {-1, -1}};
    for (const auto& C : AtkTypes)
        EXPECT_EQ(UnitParam_Convert_AtkTypeDef_to_BtlimpressType(C[0]), C[1]) << C[0];
}

// Unlike the other getters here, this one takes a battle unit index and reads t_unit_battle, not
// the party record.
TEST_F(UnitParamAccess, SecondExpIsReadFromTheBattleUnit)
{
    // The spacing isn't even: 12 bytes up to strength and 8 from there on, so the offset can't be
    // computed from the type by one factor.
    const int32 Offsets[] = {28, 40, 52, 60, 68, 76};
    for (int32 Type = 0; Type < UNIT_PARAM_TYPE_COUNT; ++Type)
    {
        Sheets->Poke<int32>(PLANDTID_t_unit_battle, 3, Offsets[Type], 500 + Type);
        EXPECT_EQ(UnitParam_GetParam_Exp2nd(3, Type), 500 + Type) << Type;
    }
    // Index 80 lies outside the battle units; the answer is 0 and the report uses the text for
    // unit indices.
    EXPECT_EQ(UnitParam_GetParam_Exp2nd(80, 0), 0);
    EXPECT_EQ(Reports(), FStrings{"Invalid unit index detected.(unitIdx = %d)\n"});
}
} // namespace

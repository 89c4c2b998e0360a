// The compiled plan data of the game tree against the sheet layout table:
// every member of the table at its offset, with its element size, sign, count
// and bit; the stated row sizes and row counts; the debug switch rows off.
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugWork.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One line of a fixture table, by column name.
using FLine = std::map<std::string, std::string>;

// The first non-blank line names the columns and each later non-blank line becomes one map from
// column name to cell. A file that does not open gives an empty vector and no error, so a test
// that must not pass on nothing has to check the number of lines itself.
std::vector<FLine> ReadTable(const std::string& Path)
{
    std::vector<FLine> Lines;
    std::ifstream In(Path);
    std::string Text;
    std::vector<std::string> Head;
    auto Split = [](const std::string& S)
    {
        std::vector<std::string> Cells;
        std::stringstream Stream(S);
        std::string Cell;
        while (std::getline(Stream, Cell, '\t'))
            Cells.push_back(Cell);
        // std::getline reports no empty cell after a final tab: "a<tab>b<tab>" yields only "a" and
        // "b". The third, empty cell is added here, so a line whose last column is blank splits
        // into as many cells as the header.
        if (!S.empty() && S.back() == '\t')
            Cells.emplace_back();
        return Cells;
    };
    while (std::getline(In, Text))
    {
        // A carriage return left by CRLF line ends is removed before the blank-line test.
        // Otherwise a blank line would count as data, and the last column would be stored under a
        // name ending in '\r', which L.at() would not find.
        if (!Text.empty() && Text.back() == '\r')
            Text.pop_back();
        if (Text.empty())
            continue;
        // An empty Head means that no header has been read yet, so leading blank lines do no harm.
        if (Head.empty())
        {
            Head = Split(Text);
            continue;
        }
        const std::vector<std::string> Cells = Split(Text);
        FLine Line;
        // The loop runs over the header, not the cells: a short line gets empty strings for its
        // missing columns, and cells beyond the header are dropped. L.at() can therefore throw
        // only for a column that the header itself lacks.
        for (size_t I = 0; I < Head.size(); ++I)
            Line[Head[I]] = I < Cells.size() ? Cells[I] : std::string();
        Lines.push_back(std::move(Line));
    }
    return Lines;
}

std::string FixturePath(const char* Name)
{
    return std::string(VDK_FIXTURE_DIR) + "/SheetLayouts/" + Name;
}

bool IsBit(uint8 Type)
{
    return PlanData_IsGroupBit(Type);
}

// Bytes of one element of a member (the word for a bit member); 0 for
// members without a value of their own in the row (labels, bit arrays).
int32 ElementSize(uint8 Type)
{
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(Type);
    // The || binds tighter than the ?:, so either condition alone gives 0. A bit array reports 0
    // even when its type info states element bytes.
    return Info.Alignment == 0 || Info.bBitArray ? 0 : Info.ElementBytes;
}

bool IsSigned(uint8 Type)
{
    return PlanData_GetTypeInfo(Type).bSigned;
}

// Table members that no compiled member carries because another member holds
// their bytes: several names for one int of a row read by kind, and bits
// named inside a word that is one member.
struct FSharedField
{
    const char* Sheet;
    const char* Member;
    // Holder is written without the "km_" prefix, as the other two names are, because
    // SheetLayout::Member adds it during the lookup.
    const char* Holder;
};
// Each entry must name a table line that has no compiled member of its own, and must appear once.
// EveryTableMemberIsCompiledAtItsOffset adds the length of this array to its count of found
// members, so a duplicate, a stale name or a name that has since been compiled breaks that sum.
constexpr FSharedField SharedFields[] = {
    // Rows 1 and 6 and the menu pages reuse the ints of row 0.
    {"t_debug_work", "party_talk_debug_mode", "debug_disp_mode"},
    {"t_debug_work", "step_test_value", "debug_disp_mode"},
    {"t_debug_work", "mw_step", "test_work_a"},
    {"t_debug_work", "voice_ignore_count", "test_work_a"},
    {"t_debug_work", "mw_cursor", "test_work_b"},
    {"t_debug_work", "force_status_hit", "test_work_b"},
    {"t_debug_work", "force_add_damage_num", "btl_reward_zero"},
    {"t_debug_work", "mw_create_cursor", "btl_reward_zero"},
    {"t_debug_work", "force_reaction", "forced_jin_enhance"},
    {"t_debug_work", "mw_target_cursor", "forced_jin_enhance"},
    {"t_debug_work", "mw_unit_count", "force_ct"},
    {"t_debug_work", "sound_bgm_handle", "bce_step"},
    {"t_debug_work", "bce_cursor", "growth_exp_rate"},
    {"t_debug_work", "bce_frame", "growth_exp_rate"},
    {"t_debug_work", "mw_leave", "save_cursor"},
    {"t_debug_work", "mw_preload_handle", "load_cursor"},
    {"t_debug_work", "mw_auto_pending", "pick_union_type"},
    {"t_debug_work", "step_test_count", "test_angle"},
    // Lock-up move and message entries reuse the ints of a single action entry.
    {"t_battle_sequence_list", "union_0", "caster_unit"},
    {"t_battle_sequence_list", "vorl_0", "action"},
    {"t_battle_sequence_list", "distance_0", "target_unit"},
    {"t_battle_sequence_list", "seq_msg", "target_unit"},
    {"t_battle_sequence_list", "union_1", "calc_work_id"},
    {"t_battle_sequence_list", "vorl_kind", "calc_work_id"},
    {"t_battle_sequence_list", "msg_flags", "angle"},
    {"t_battle_sequence_list", "msg_state", "center_x"},
    {"t_battle_sequence_list", "camera_time", "reaction"},
    {"t_battle_sequence_list", "no_lockup", "reaction_sub"},
    {"t_battle_sequence_list", "lockup_type_2", "ct1_enable"},
    {"t_battle_sequence_list", "movable_0", "ct2_enable"},
    {"t_battle_sequence_list", "movable_1", "counter_action"},
    {"t_battle_sequence_list", "front_unit_0", "hit_level"},
    {"t_battle_sequence_list", "front_unit_1", "attach_effect_id"},
    // Bits 14 and 15 of one 32-bit member.
    {"equipment_data", "internal_attr_control_flag17", "internal_attr_control"},
    {"equipment_data", "internal_attr_control_flag18", "internal_attr_control"},
};

const FSharedField* FindShared(const std::string& Sheet, const std::string& Member)
{
    // The comparison is by text, since the left side is a std::string. The returned pointer refers
    // to the static array and stays valid for the whole run.
    for (const FSharedField& F : SharedFields)
        if (Sheet == F.Sheet && Member == F.Member)
            return &F;
    return nullptr;
}

// The sheet set is loaded once and shared by every test of the suite. A test that writes to a row
// must put the old value back, and one that makes the set global must clear it again, or the tests
// after it see the change.
class SheetLayout : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        UObject::StaticInitClasses();
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
        FString Error;
        // A failed load cannot stop the suite from here in a way each test would report, so the
        // null result and its text are kept in the statics and SetUp turns them into a failure of
        // each test.
        Loaded = PlanData_LoadSheetSet(TEXT("JA"), &Error);
        LoadError = Error.ToUtf8();
        if (Loaded)
            Loaded->AddToRoot();
    }
    static void TearDownTestSuite()
    {
        // The global pointer is cleared before the set leaves the root and the object system shuts
        // down, so it never refers to an object that is already gone. The null check below covers
        // a load that failed, where nothing was rooted.
        PlanData_SetSheetSet(nullptr);
        if (Loaded)
            Loaded->RemoveFromRoot();
        Loaded = nullptr;
        UObject::StaticExit();
        GFileManager->SetBaseDir(FString());
    }
    // A fatal failure in SetUp keeps googletest from running the test body, which is why the tests
    // and helpers use Loaded without checking it.
    void SetUp() override { ASSERT_NE(Loaded, nullptr) << LoadError; }

    // An unknown name gives nullptr, not a failure, so the caller decides whether that ends the
    // test. The pointer refers into Loaded->Sheets and holds only while that array is not resized.
    static FQuorPlanSheet* Sheet(const std::string& Name)
    {
        const int32 Id = Loaded->FindSheet(FString::FromUtf8(Name));
        return Id >= 0 ? &Loaded->Sheets[size_t(Id)] : nullptr;
    }
    // The member "km_<name>", or a bit member "km_<group>_<name>" at Offset.
    static const FQuorPlanMember* Member(const FQuorPlanSheet& S, const std::string& Name, bool bBit,
                                         int32 Offset)
    {
        for (const FQuorPlanMember& M : S.Members)
        {
            const std::string Compiled = M.MemberName.ToUtf8();
            // Offset is ignored for a plain member. One that is compiled at the wrong place is
            // still found, and Mismatch can then report both offsets instead of the member being
            // called missing.
            if (!bBit && !IsBit(M.Type) && Compiled == "km_" + Name)
                return &M;
            // The group part of the name is not in the table, so a bit is matched by its word's
            // offset and the end of its name. For "flag1" (5 characters), "km_grp_flag1" has 12,
            // more than 9, and its text from position 6 is "_flag1"; "km_flag1" has 8 and is
            // rejected for lacking a group. The length test must come before the subtraction,
            // which would wrap around for a shorter name.
            if (bBit && IsBit(M.Type) && M.Offset == Offset && Compiled.size() > Name.size() + 4 &&
                Compiled.rfind("km_", 0) == 0 &&
                Compiled.compare(Compiled.size() - Name.size() - 1, std::string::npos, "_" + Name) == 0)
                return &M;
        }
        return nullptr;
    }

    static UQuorPlanDataBase* Loaded;
    static std::string LoadError;
};
UQuorPlanDataBase* SheetLayout::Loaded = nullptr;
std::string SheetLayout::LoadError;

// What a member line of the table says, and how a compiled member differs.
std::optional<std::string> Mismatch(const FLine& L, const FQuorPlanMember& M)
{
    // All differences are gathered before returning, so one failure shows everything wrong with a
    // member, for example " offset 12 (table 8) count 1 (table 3)".
    std::ostringstream Out;
    const int32 Offset = std::stoi(L.at("offset"));
    const int32 Size = std::stoi(L.at("size"));
    // An empty count means a single element. Offset and size have no such default: std::stoi
    // throws on an empty cell, so every table line must fill both.
    const int32 Count = L.at("count").empty() ? 1 : std::stoi(L.at("count"));
    const bool bBit = !L.at("bit").empty();
    if (M.Offset != Offset)
        Out << " offset " << M.Offset << " (table " << Offset << ")";
    if (ElementSize(M.Type) != Size)
        Out << " element size " << ElementSize(M.Type) << " (table " << Size << ")";
    if (M.Extent != Count)
        Out << " count " << M.Extent << " (table " << Count << ")";
    if (bBit && M.BitIndex != std::stoi(L.at("bit")))
        Out << " bit " << int32(M.BitIndex) << " (table " << L.at("bit") << ")";
    // The sign is compared only where the table states one; an empty cell means no claim, "1"
    // means signed and other text means unsigned. Bits are left out, as the sign of their word
    // says nothing about them.
    if (!bBit && !L.at("signed").empty() && IsSigned(M.Type) != (L.at("signed") == "1"))
        Out << " sign " << (IsSigned(M.Type) ? "signed" : "unsigned") << " (table "
            << (L.at("signed") == "1" ? "signed" : "unsigned") << ")";
    if (Out.str().empty())
        return std::nullopt;
    return Out.str();
}

TEST_F(SheetLayout, EveryTableMemberIsCompiledAtItsOffset)
{
    const std::vector<FLine> Lines = ReadTable(FixturePath("expected.tsv"));
    // A table that was not found or was cut short stops the test here, instead of producing a long
    // list of secondary failures or none at all.
    ASSERT_GT(Lines.size(), 1000u);
    int32 Checked = 0;
    for (const FLine& L : Lines)
    {
        const std::string Where = L.at("sheet") + "." + L.at("member");
        const FQuorPlanSheet* S = Sheet(L.at("sheet"));
        if (!S)
        {
            ADD_FAILURE() << Where << ": sheet missing";
            continue;
        }
        const bool bBit = !L.at("bit").empty();
        const FQuorPlanMember* M = Member(*S, L.at("member"), bBit, std::stoi(L.at("offset")));
        if (!M)
        {
            // A name without a compiled member is accepted here only if SharedFields lists it;
            // SharedTableMembersLieInsideTheirHolder then checks where its bytes are.
            if (!FindShared(L.at("sheet"), L.at("member")))
                ADD_FAILURE() << Where << ": no compiled member";
            continue;
        }
        if (const std::optional<std::string> Why = Mismatch(L, *M))
            ADD_FAILURE() << Where << ":" << *Why;
        // Members that were found but differ are counted too, because the sum below is about
        // coverage and the differences have already been reported.
        ++Checked;
    }
    // Every table line must be either found or listed as shared. If a listed name gains a compiled
    // member of its own, Checked rises by one and the sum exceeds the number of lines by one.
    EXPECT_EQ(Checked + int32(std::size(SharedFields)), int32(Lines.size()));
}

// A table member held by another member: the holder covers its bytes with the
// same element size and sign, or, for a bit, is the 32-bit word it lives in.
TEST_F(SheetLayout, SharedTableMembersLieInsideTheirHolder)
{
    const std::vector<FLine> Lines = ReadTable(FixturePath("expected.tsv"));
    for (const FSharedField& F : SharedFields)
    {
        const std::string Where = std::string(F.Sheet) + "." + F.Member;
        const FLine* Found = nullptr;
        for (const FLine& L : Lines)
            if (L.at("sheet") == F.Sheet && L.at("member") == F.Member)
                Found = &L;
        ASSERT_NE(Found, nullptr) << Where << " is not in the table";
        const FLine& L = *Found;
        const FQuorPlanSheet* S = Sheet(F.Sheet);
        ASSERT_NE(S, nullptr) << Where;
        // The holder is looked up as a whole member even when the shared name is a bit, so the
        // offset argument of 0 is not used.
        const FQuorPlanMember* Holder = Member(*S, F.Holder, false, 0);
        ASSERT_NE(Holder, nullptr) << Where << ": holder " << F.Holder << " missing";
        // The shared name is not a member of its own.
        EXPECT_EQ(Member(*S, F.Member, !L.at("bit").empty(), std::stoi(L.at("offset"))), nullptr) << Where;

        const int32 Offset = std::stoi(L.at("offset"));
        const int32 Size = std::stoi(L.at("size"));
        const int32 Count = L.at("count").empty() ? 1 : std::stoi(L.at("count"));
        const int32 HolderSize = ElementSize(Holder->Type);
        if (!L.at("bit").empty())
        {
            EXPECT_EQ(Holder->Offset, Offset) << Where;
            EXPECT_EQ(HolderSize, Size) << Where;
            EXPECT_EQ(Holder->Extent, 1) << Where;
            // The bit number counts from the start of the holder's word, so a 4-byte holder admits
            // 0 to 31.
            EXPECT_LT(std::stoi(L.at("bit")), 8 * HolderSize) << Where;
            continue;
        }
        EXPECT_EQ(HolderSize, Size) << Where;
        // Unlike in Mismatch, an empty sign cell is not skipped here: it counts as unsigned.
        EXPECT_EQ(IsSigned(Holder->Type), L.at("signed") == "1") << Where;
        EXPECT_LE(Holder->Offset, Offset) << Where;
        // The shared name must start on an element boundary of its holder. With a holder at 40 of
        // three 4-byte elements, a name at 48 gives 8 % 4 = 0 and ends at 52, exactly the holder's
        // end, so it passes; one at 46 gives 6 % 4 = 2 and fails.
        EXPECT_EQ((Offset - Holder->Offset) % HolderSize, 0) << Where;
        EXPECT_GE(Holder->Offset + HolderSize * Holder->Extent, Offset + Size * Count) << Where;
    }
}

TEST_F(SheetLayout, StatedRowSizesAndCounts)
{
    const std::vector<FLine> Lines = ReadTable(FixturePath("rowsizes.tsv"));
    ASSERT_FALSE(Lines.empty());
    for (const FLine& L : Lines)
    {
        const FQuorPlanSheet* S = Sheet(L.at("sheet"));
        if (!S)
        {
            ADD_FAILURE() << L.at("sheet") << ": sheet missing";
            continue;
        }
        // Either column may be empty, which means that the table makes no statement about that
        // value for this sheet.
        if (!L.at("rowsize").empty())
        {
            EXPECT_EQ(S->RowSize, std::stoi(L.at("rowsize"))) << L.at("sheet");
        }
        if (!L.at("rowcount").empty())
        {
            EXPECT_EQ(S->RowCount, std::stoi(L.at("rowcount"))) << L.at("sheet");
        }
    }
}

// Every member of the table fits its sheet's rows; the work flag of every
// sheet follows its name.
TEST_F(SheetLayout, MembersFitTheirRowsAndWorkSheetsAreFlagged)
{
    const std::vector<FLine> Lines = ReadTable(FixturePath("expected.tsv"));
    for (const FLine& L : Lines)
    {
        const FQuorPlanSheet* S = Sheet(L.at("sheet"));
        // A missing sheet is passed over because EveryTableMemberIsCompiledAtItsOffset already
        // reports it for the same table.
        if (!S)
            continue;
        // End is the first byte after the member, so it may equal the row size: offset 12 with
        // three 4-byte elements ends at 24 and fits a row of 24. For a bit, the size is that of
        // its whole word.
        const int32 End = std::stoi(L.at("offset")) +
                          std::stoi(L.at("size")) * (L.at("count").empty() ? 1 : std::stoi(L.at("count")));
        EXPECT_LE(End, S->RowSize) << L.at("sheet") << "." << L.at("member");
    }
    // This loop covers all loaded sheets, including those that the table does not mention.
    for (const FQuorPlanSheet& S : Loaded->Sheets)
    {
        const std::string Name = S.Name.ToString().ToUtf8();
        // The comparison works both ways: a "t_" sheet without the flag fails, and so does a
        // flagged sheet with another name. Searching with rfind from position 0 only tests the
        // prefix.
        EXPECT_EQ(S.IsWorkSheet(), Name.rfind("t_", 0) == 0) << Name;
        EXPECT_EQ(S.RowSize % 4, 0) << Name;
    }
}

TEST_F(SheetLayout, CastRecordsAndTheSheetsThatViewThem)
{
    struct FCase
    {
        const char* Sheet;
        // Base and Stride are in bytes from the start of the row, and record N begins at Base + N
        // * Stride. The two records of t_battle_calc_damage thus begin at 12 and 12 + 152 = 164.
        int32 Count, Base, Stride;
    };
    for (const FCase& C :
         {FCase{"t_battle_calc_damage", 2, 12, 152}, FCase{"t_battle_menu_command_list", 8, 4, 384}})
    {
        const FQuorPlanSheet* S = Sheet(C.Sheet);
        ASSERT_NE(S, nullptr) << C.Sheet;
        EXPECT_EQ(S->CastCount, C.Count) << C.Sheet;
        EXPECT_EQ(S->CastBase, C.Base) << C.Sheet;
        EXPECT_EQ(S->CastStride, C.Stride) << C.Sheet;
    }
    struct FView
    {
        const char* Sheet;
        const char* Viewed;
    };
    const FView Views[] = {
        {"t_cast_calc_damage", "t_battle_calc_damage"},
        {"t_cast_unit_growth_aim_weapon", "unit_growth_aim_weapon"},
        {"t_cast_unit_skill_arts", "t_unit_skill_arts"},
        {"t_cast_unit_skill_arts_dir", "t_unit_skill_arts_dir"},
        {"t_cast_unit_skill_eqcategory", "t_unit_skill_eqcategory"},
        {"t_cast_unit_skill_eqstyle", "t_unit_skill_eqstyle"},
        {"t_cast_unit_skill_item", "t_unit_skill_item"},
        {"t_cast_unit_skill_item_category", "t_unit_skill_item_category"},
        {"t_cast_unit_skill_magic", "t_unit_skill_magic"},
        {"t_cast_unit_skill_mgc_category", "t_unit_skill_mgc_category"},
    };
    for (const FView& V : Views)
    {
        const FQuorPlanSheet* S = Sheet(V.Sheet);
        ASSERT_NE(S, nullptr) << V.Sheet;
        EXPECT_EQ(S->AliasSheet, Loaded->FindSheet(FString::FromUtf8(V.Viewed))) << V.Sheet;
    }
    // The change block read through its cast sheet: the caster block's
    // UNIT_HP_CHANGE of row 0.
    const int32 Damage = Loaded->FindSheet(TEXT("t_battle_calc_damage"));
    const int32 View = Loaded->FindSheet(TEXT("t_cast_calc_damage"));
    // The loops above have asserted that both sheets exist, so the indices are not negative. The
    // row count still has to be checked, because row 0 is written below.
    ASSERT_GT(Loaded->Sheets[size_t(Damage)].RowCount, 0);
    PlanData_SetSheetSet(Loaded);
    FQuorPlanSheet& D = Loaded->Sheets[size_t(Damage)];
    // Offset 164 is the start of record 1, the first value of the caster block. The old value is
    // kept because the rows are shared with the other tests.
    const int32 Before = *reinterpret_cast<int32*>(D.GetRow(0) + 164);
    *reinterpret_cast<int32*>(D.GetRow(0) + 164) = 4321;
    const int32 Word = Loaded->GetCastOffset(Damage, 0, 1);
    // The value was written through the viewed sheet's own row and is read back through the view,
    // so a match shows that both reach the same bytes. It is an EXPECT, since an ASSERT would
    // return before the row and the global pointer are restored.
    EXPECT_EQ(Loaded->ReadMember(View, Word, Loaded->FindMember(View, TEXT("km_UNIT_HP_CHANGE"))), 4321);
    *reinterpret_cast<int32*>(D.GetRow(0) + 164) = Before;
    PlanData_SetSheetSet(nullptr);
}

TEST_F(SheetLayout, RecordRowCountsAndTheOwnUnitRow)
{
    struct FCase
    {
        const char* Sheet;
        int32 Rows;
    };
    for (const FCase& C : {FCase{"t_unit_battle", 80}, FCase{"t_union_battle", 16}, FCase{"t_union_param", 8},
                           FCase{"t_debug_varnik", 1}, FCase{"t_debug_work", 7}})
    {
        const FQuorPlanSheet* S = Sheet(C.Sheet);
        ASSERT_NE(S, nullptr) << C.Sheet;
        EXPECT_EQ(S->RowCount, C.Rows) << C.Sheet;
    }
    // The player's own unit: the unit_battle_pc row labelled BtlFriQuor, named
    // by btl_pc_id of a character row.
    FQuorPlanSheet* Pc = Sheet("unit_battle_pc");
    const FQuorPlanSheet* Param = Sheet("t_unit_param");
    ASSERT_TRUE(Pc && Param);
    // Starting at -1 makes a search that writes no row fail the assertion below.
    int32 PcRow = -1;
    PlanSheet_FindRowByLabel(*Pc, FName(TEXT("BtlFriQuor")), 0, &PcRow);
    ASSERT_GE(PcRow, 0);
    bool bFound = false;
    // Each row's 16-bit value at byte 6 is compared with the row index found above, and one match
    // in any row is enough. The offset is a literal, so it must change along with the row's
    // layout.
    for (int32 Row = 0; Row < Param->RowCount; ++Row)
        bFound |= *reinterpret_cast<const uint16*>(Param->GetRow(Row) + 6) == PcRow;
    EXPECT_TRUE(bFound);
}

// With the design data as loaded, before any reset, the debug switches force nothing.
TEST_F(SheetLayout, DebugSwitchRowsReadOff)
{
    // The readers below take no sheet set as an argument, so the loaded one is made the global set
    // for the length of this test.
    PlanData_SetSheetSet(Loaded);
    struct FCase
    {
        const char* Name;
        int32 (*Read)();
        // The value for "off" differs by reader: 0 for most, -1 for several ids, levels and
        // numbers, and -2 for the two guild readers. A new row needs the value its own reader
        // gives when nothing is forced.
        int32 Off;
    };
    const FCase Cases[] = {
        {"skip to result", DebugBattle_IsSkip2Result, 0},
        {"action fix", DebugBattle_IsBattleActionFix, 0},
        {"reaction fix", DebugBattle_IsBattleReactionFix, 0},
        {"damage fix", DebugBattle_IsFixDamage, 0},
        {"start rate", DebugBattle_IsFixCTStartRate, 0},
        {"auto rate", DebugBattle_IsFixCTAutoRate, 0},
        {"entry union", DebugBattle_IsEntryMonsterUnionFix, 0},
        {"entry monster", DebugBattle_GetEntryMonsterUnitFix, -1},
        {"entry level", DebugBattle_GetEntryMonsterLevel, -1},
        {"ragdoll", DebugBattle_IsUnitRagdollFix, 0},
        {"turn only", DebugBattle_GetTurnIncOnly, 0},
        {"capture", DebugBattle_GetCaptureFix, 0},
        {"voice", DebugBattle_GetVoiceOff, 0},
        {"bound timelines", DebugBattle_IsAddBindVorlFix, 0},
        {"statuses", DebugBattle_IsForceApplyBadStatusUnit, 0},
        {"drop normal1", DebugBattle_GetForceDrop_normal1, 0},
        {"drop add2", DebugBattle_GetForceDrop_add2, 0},
        {"drill rare", DebugBattle_Drill_GetRare, 0},
        {"drill count", DebugBattle_Drill_GetSaisyuCount, 0},
        {"no game over", DebugBattle_GetForceNoGameOver, 0},
        {"first turn", DebugBattle_GetFirstTurnNo, 0},
        {"guild clear", DebugBattle_Guild_GetClearId, -2},
        {"guild make", DebugBattle_Guild_GetMakeId, -2},
        {"reward reserve", DebugBattle_GetRRUnitId, -1},
        {"sequence delay", DebugBattle_GetSeqForceDelay, 0},
        {"running play", DebugBattle_GetForceRunningPlay, 0},
        {"menu auto decide", DebugBattle_GetMenuAutoDecide, 0},
        {"speed hold", DebugBattle_IsNoBtlSpeedChange, 0},
        {"party talk", DebugScript_PartyTalk_GetDebugMode, 0},
        {"reward zero", Debug_GetBtlRewardZeroFlag, 0},
        {"jin enhance", DebugScript_GetForcedJinEnhance, -1},
        {"voice count", _VoiceDebug_IsIgnoreCount, 0},
        {"status hit", _CalcDebug_GetForceStatusHit, 0},
        {"follow-up attacks", _CalcDebug_GetForceAddDamageNum, -1},
    };
    // EXPECT lets the loop go on, so every switch left on is listed by name in one run.
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Read(), C.Off) << C.Name;
    for (int32 Mode = 1; Mode <= 8; ++Mode)
        EXPECT_EQ(DebugBattle_ForceExp_GetSkillGrowthMode(Mode), 0) << "growth mode " << Mode;
    // These readers take an argument and do not fit the function pointer of the table, so they are
    // called one by one.
    EXPECT_EQ(_CalcDebug_GetForceReaction(2), 0);
    EXPECT_EQ(_CalcDebug_GetForceCT(1), 0);
    EXPECT_EQ(_CalcDebug_GetForceCT(2), 0);
    PlanData_SetSheetSet(nullptr);
}
} // namespace

// The compiler reads a sheet file without a byte-order mark one character per
// byte, so every file that holds other than ASCII must say how it is encoded.
TEST(SheetSources, FilesBeyondAsciiCarryAByteOrderMark)
{
    // This reads the sheet sources themselves, not the loaded set, so the test needs no fixture.
    const std::filesystem::path Dir = std::filesystem::path(VDK_SOURCE_DIR) / "Content" / "PlanData";
    int32 Files = 0;
    for (const std::filesystem::directory_entry& E : std::filesystem::directory_iterator(Dir))
    {
        // Only files directly in the folder are seen, as directory_iterator does not descend into
        // subfolders.
        if (E.path().extension() != ".btx")
            continue;
        ++Files;
        std::ifstream In(E.path(), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function named Bytes. The binary mode above keeps the bytes as they are on
        // disk.
        const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        // The cast matters where char is signed: byte 0xE3 would be -29 there, which is below 0x80
        // and would pass as ASCII.
        const bool bAscii = std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return uint8(C) < 0x80; });
        // The three marks are those of UTF-8, UTF-16 little-endian and UTF-16 big-endian, each
        // accepted only at the very start of the file.
        const bool bMarked = Bytes.rfind("\xEF\xBB\xBF", 0) == 0 || Bytes.rfind("\xFF\xFE", 0) == 0 ||
                             Bytes.rfind("\xFE\xFF", 0) == 0;
        EXPECT_TRUE(bAscii || bMarked) << E.path().filename();
    }
    // The exact count keeps the test from passing on an empty or wrong folder. It has to be
    // changed whenever a sheet file is added or removed.
    EXPECT_EQ(Files, 320);
}

// Impressions for tests: gives units rows of battle_specials_impress whose
// numbered parameters read what the test asks. Each (unit, code) gets its own
// row in the unit's next empty add_impress slot: 0-8, or the command and
// action slots 9-10.
#pragma once

#include "Development/Src/QuorGame/Battle/Unit/BattleImpressParam.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <utility>

class FImpressRows
{
public:
    using FRow = FQuorPlanDatabattle_specials_impressSt;
    // An impression id past every row: a slot holding it adds -1 to each sum.
    static constexpr int32 Missing = 30000;

    // Adds a probe row to the impression sheet (making it when it has none);
    // the rows already there stay.
    explicit FImpressRows(FBattleSheetSet& InSheets) : Sheets(InSheets)
    {
        FQuorPlanSheet& S = Sheet();
        if (S.RowSize == 0)
            Sheets.Rows<FRow>(PLANDTID_battle_specials_impress, 0);
        Probe = Append();
        uint8* Bytes = Sheets.Bytes(PLANDTID_battle_specials_impress, Probe);
        for (int32 I = 0; I < int32(sizeof(FRow)); ++I)
            Bytes[I] = uint8(I);
        BaseCount = Sheet().RowCount;
    }

    // Parameter Code of unit U reads Value: 0-255 for a byte field, any
    // 16-bit value for a 16-bit one. Setting it again rewrites the same row.
    void Set(int32 U, int32 Code, int32 Value, bool bCommandSlot = false)
    {
        auto It = RowOf.find({U, Code, bCommandSlot});
        int32 Row = It != RowOf.end() ? It->second : -1;
        if (Row < 0)
        {
            Row = NewRow(U, bCommandSlot);
            if (Row < 0)
                return;
            RowOf[{U, Code, bCommandSlot}] = Row;
        }
        Write(Row, Code, Value);
    }
    // A new row with no breed, category or repealed status in U's next empty
    // slot; -1 (a failure) when the unit has none.
    int32 NewRow(int32 U, bool bCommandSlot = false)
    {
        const int32 Slot = FreeSlot(U, bCommandSlot);
        if (Slot < 0)
            return -1;
        const int32 Row = LooseRow();
        Unit(U).km_add_impress[Slot] = s_short(Row);
        return Row;
    }
    // Such a row in no unit's slot, for a table (a formation bonus, a party
    // record) to name; Write sets its parameters.
    int32 LooseRow()
    {
        const int32 Row = Append();
        FRow& R = Sheets.Row<FRow>(PLANDTID_battle_specials_impress, Row);
        R.km_sp_breed_category = R.km_sp_breed = -1;
        R.km_repeal_unit_status = R.km_repeal_union_status = R.km_attr_vorl_id = -1;
        return Row;
    }
    // Count slots of U that name no row: each sum of U goes down by Count.
    void AddMissing(int32 U, int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            const int32 Slot = FreeSlot(U, false);
            if (Slot < 0)
                return;
            Unit(U).km_add_impress[Slot] = s_short(Missing);
        }
    }
    // Whether Code is a parameter of the rows.
    bool Knows(int32 Code) { return BtlImpress_GetParam(Probe, Code) != -1; }
    // Writes parameter Code of row Row.
    void Write(int32 Row, int32 Code, int32 Value)
    {
        const int32 At = BtlImpress_GetParam(Probe, Code);
        ASSERT_NE(At, -1) << "no impression parameter " << Code;
        uint8* Bytes = Sheets.Bytes(PLANDTID_battle_specials_impress, Row);
        if (At > 0xFF)
        {
            const int16 V = int16(Value);
            std::memcpy(Bytes + (At & 0xFF), &V, sizeof(V));
            return;
        }
        ASSERT_TRUE(Value >= 0 && Value <= 0xFF) << "parameter " << Code << " is a byte: " << Value;
        Bytes[At] = uint8(Value);
    }
    // Empties the slots given so far and drops the rows made for them.
    void Clear()
    {
        for (int32 U : Touched)
            for (s_short& Slot : Unit(U).km_add_impress)
                Slot = -1;
        Touched.clear();
        RowOf.clear();
        FQuorPlanSheet& S = Sheet();
        S.RowCount = BaseCount;
        S.Rows.resize(size_t(S.RowSize) * size_t(BaseCount));
        S.Labels.resize(size_t(BaseCount));
    }

private:
    FQuorPlanSheet& Sheet() { return Sheets.Set->Sheets[size_t(PLANDTID_battle_specials_impress)]; }
    FUnitBattleRow& Unit(int32 U) { return Sheets.Row<FUnitBattleRow>(PLANDTID_t_unit_battle, U); }
    int32 Append()
    {
        FQuorPlanSheet& S = Sheet();
        S.Rows.resize(S.Rows.size() + size_t(S.RowSize), 0);
        S.Labels.push_back(FName());
        return S.RowCount++;
    }
    int32 FreeSlot(int32 U, bool bCommandSlot)
    {
        Touched.insert(U);
        const auto& Slots = Unit(U).km_add_impress;
        const int32 End = bCommandSlot ? int32(std::size(Slots)) : 9;
        for (int32 Slot = bCommandSlot ? 9 : 0; Slot < End; ++Slot)
            if (Slots[Slot] == -1)
                return Slot;
        ADD_FAILURE() << "unit " << U << " has no empty impression slot";
        return -1;
    }

    FBattleSheetSet& Sheets;
    int32 Probe = 0;
    int32 BaseCount = 0;
    std::map<std::tuple<int32, int32, bool>, int32> RowOf;
    std::set<int32> Touched;
};

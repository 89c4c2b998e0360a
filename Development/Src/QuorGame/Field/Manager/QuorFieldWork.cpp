// The work store: int and bool works by kind and index, the three ways a
// work is named (numeric id, packed id, label) and the table-driven flag sets.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Log.h"

namespace
{
// The masks drop the high bits of a kind before the range check; reads keep 22 bits and writes
// keep 24.
constexpr int32 ReadKindMask = 0x3FFFFF;
constexpr int32 WriteKindMask = 0xFFFFFF;

// The characters the party flag asks about; the last entry is none.
constexpr const char* PartyLabels[PARTY_LABEL_COUNT] = {
    "C0001", "C0002", "C0003", "C0004", "C0005", "C0006", "C0007", "C0008", "C0009", "C0010", "C0011",
    "C0012", "C0013", "C0014", "C0015", "C0016", "C0017", "C0018", "C0019", "C0020", "C0021", "C0022",
    "C0023", "C0024", "C0025", "C0026", "C0027", "C0028", "C0029", "C0030", "C0031", "C0032", "C0033",
    "C0101", "C0102", "C0103", "C0104", "C0105", "C0106", "C0107", "None",
};

// The works kept through a new-game reset, by numeric id, in order.
constexpr int32 CarryOverIds[4] = {108107, 107195, 107197, 107198};
constexpr int32 CarryOverRestoredKind = 7;
constexpr int32 CarryOverRestoredIndex = 190;

constexpr int32 QuestFlagPairs = 8;

FPartyMemberQuery GPartyMemberQuery = nullptr;

// Kind and index become one position, in 64 bits because the largest masked kind times 256 would
// overflow 32 bits.
int64 _Position(int32 Kind, int32 Index)
{
    return int64(Kind) * FIELD_WORK_INDICES + Index;
}

bool _InArrays(int64 Position)
{
    // The check covers the joined position, not the index: kind 1, index 300 gives 556 and so
    // means kind 2, index 44.
    return Position >= 0 && Position < FIELD_INT_WORK_COUNT;
}

void _WarnOutside(const TCHAR* What, int32 Kind, int32 Index)
{
    GLog->Logf(NAME_Warning, TEXT("%s work of kind %d, index %d lies outside the store"), What, Kind, Index);
}
} // namespace

const char* GetPartyMemberLabel(int32 Index)
{
    return Index >= 0 && Index < PARTY_LABEL_COUNT ? PartyLabels[Index] : nullptr;
}

void SetPartyMemberQuery(FPartyMemberQuery Query)
{
    GPartyMemberQuery = Query;
}

int32 GetPartyMemberFlag(int32 Index)
{
    const char* Label = GetPartyMemberLabel(Index);
    // The closing None label is a valid index for GetPartyMemberLabel but names nobody, so it
    // answers as unknown.
    if (!Label || Index == PARTY_LABEL_COUNT - 1)
        return -1;
    // Three answers are possible: 1, 0 and -1, the last also when no query has been set.
    const int32 Answer = GPartyMemberQuery ? GPartyMemberQuery(FString::FromUtf8(Label)) : -1;
    return Answer < 0 ? -1 : (Answer != 0 ? 1 : 0);
}

int32 UQuorField::GetIntWork(int32 Kind, int32 Index) const
{
    const int64 P = _Position(Kind & ReadKindMask, Index);
    if (!_InArrays(P))
    {
        _WarnOutside(TEXT("Reading int"), Kind, Index);
        return 0;
    }
    return State->IntWork[P];
}

void UQuorField::SetIntWork(int32 Kind, int32 Index, int32 Value)
{
    const int64 P = _Position(Kind & WriteKindMask, Index);
    if (!_InArrays(P))
        return _WarnOutside(TEXT("Writing int"), Kind, Index);
    State->IntWork[P] = Value;
}

int32 UQuorField::GetBoolWork(int32 Kind, int32 Index) const
{
    const int32 Masked = Kind & ReadKindMask;
    // This kind is answered by the query instead of the store, so a bool read can return -1 as
    // well as 0 and 1.
    if (Masked == PARTY_WORK_KIND)
        return GetPartyMemberFlag(Index);
    const int64 P = _Position(Masked, Index);
    if (!_InArrays(P))
    {
        _WarnOutside(TEXT("Reading bool"), Kind, Index);
        return 0;
    }
    // Just the low four bits of each word are used: kind 7, index 190 is position 1982, which is
    // word 495, bit 2.
    return (State->BoolWork[P / FIELD_FLAGS_PER_BOOL_WORD] >> (P % FIELD_FLAGS_PER_BOOL_WORD)) & 1u;
}

uint32 UQuorField::SetBoolWork(int32 Kind, int32 Index, bool bOn)
{
    const int64 P = _Position(Kind & WriteKindMask, Index);
    if (!_InArrays(P))
    {
        _WarnOutside(TEXT("Writing bool"), Kind, Index);
        return 0;
    }
    uint32& Word = State->BoolWork[P / FIELD_FLAGS_PER_BOOL_WORD];
    const uint32 Bit = 1u << (P % FIELD_FLAGS_PER_BOOL_WORD);
    Word = bOn ? (Word | Bit) : (Word & ~Bit);
    // The result is the whole word after the change, not the flag.
    return Word;
}

int32 UQuorField::GetWorkById(int32 Id) const
{
    // Ids below the bool base are int works; from the base on, it is taken off first. Quotient and
    // remainder by the stride then give kind and index, the reverse of GetWorkIdByLabel as long as
    // the index stays below the stride.
    if (Id < WORK_ID_BOOL_BASE)
        return GetIntWork(Id / WORK_ID_KIND_STRIDE, Id % WORK_ID_KIND_STRIDE);
    const int32 B = Id - WORK_ID_BOOL_BASE;
    return GetBoolWork(B / WORK_ID_KIND_STRIDE, B % WORK_ID_KIND_STRIDE);
}

void UQuorField::SetWorkById(int32 Id, int32 Value)
{
    if (Id < WORK_ID_BOOL_BASE)
        return SetIntWork(Id / WORK_ID_KIND_STRIDE, Id % WORK_ID_KIND_STRIDE, Value);
    const int32 B = Id - WORK_ID_BOOL_BASE;
    SetBoolWork(B / WORK_ID_KIND_STRIDE, B % WORK_ID_KIND_STRIDE, Value != 0);
}

int32 UQuorField::GetWorkByPackedId(int32 Packed) const
{
    // Negative ids stand for no work: they read as 0, and SetWorkByPackedId ignores them.
    if (Packed < 0)
        return 0;
    // The top byte is the kind. With the bool bit clear, 0x02000005 is int work kind 2, index 5;
    // with it set, the low eight bits alone are the index.
    const int32 Kind = int32(uint32(Packed) >> 24);
    if (Packed & PACKED_WORK_BOOL_BIT)
        return GetBoolWork(Kind, Packed & 0xFF);
    return GetIntWork(Kind, Packed & 0xFFFFFF);
}

void UQuorField::SetWorkByPackedId(int32 Packed, int32 Value)
{
    if (Packed < 0)
        return;
    const int32 Kind = int32(uint32(Packed) >> 24);
    if (Packed & PACKED_WORK_BOOL_BIT)
        SetBoolWork(Kind, Packed & 0xFF, Value != 0);
    else
        SetIntWork(Kind, Packed & 0xFFFFFF, Value);
}

bool UQuorField::FindWorkByLabel(const FString& Label, int32& OutKind, int32& OutIndex, bool& bOutBool)
{
    int32 Kind = 0, IndexWord = 0;
    if (!Tables.WorkLabels.IsLoaded() || !Tables.WorkLabels.FindWorkByLabel(Label.Str(), Kind, IndexWord))
        return false;
    // The outputs are written only on success, so callers must test the result before using them.
    OutKind = Kind;
    bOutBool = (IndexWord & PACKED_WORK_BOOL_BIT) != 0;
    OutIndex = bOutBool ? (IndexWord & 0xFFF) : IndexWord;
    return true;
}

int32 UQuorField::GetWorkByLabel(const FString& Label)
{
    int32 Kind, Index;
    bool bBool;
    // An int work may hold -1 too, so this result alone does not prove that the label is unknown.
    if (!FindWorkByLabel(Label, Kind, Index, bBool))
        return -1;
    return bBool ? GetBoolWork(Kind, Index) : GetIntWork(Kind, Index);
}

void UQuorField::SetWorkByLabel(const FString& Label, int32 Value)
{
    int32 Kind, Index;
    bool bBool;
    if (!FindWorkByLabel(Label, Kind, Index, bBool))
        return;
    if (bBool)
        SetBoolWork(Kind, Index, Value != 0);
    else
        SetIntWork(Kind, Index, Value);
}

int32 UQuorField::GetWorkIdByLabel(const FString& Label)
{
    int32 Kind, Index;
    bool bBool;
    if (!FindWorkByLabel(Label, Kind, Index, bBool))
        return WORK_ID_UNKNOWN_LABEL;
    return Kind * WORK_ID_KIND_STRIDE + Index + (bBool ? WORK_ID_BOOL_BASE : 0);
}

void UQuorField::MarkMapVisited()
{
    if (SelectCurrentMapRow() < 0)
        return;
    const int32 Packed = Tables.Maps.GetInt(13);
    // A value of -1 means that the map has no visited work to set.
    if (Packed == -1)
        return;
    const int32 Kind = int32(uint32(Packed) >> 24);
    // Its own index mask on purpose (bits 0-11, as a work label's index
    // word), not SetWorkByPackedId's: DATA_MAP's visited ids are written so.
    const int32 Index = Packed & 0xFFFF;
    if (Index & PACKED_WORK_BOOL_BIT)
        SetBoolWork(Kind, Index & 0xFFF, true);
    else
        SetIntWork(Kind, Index & 0xFFF, 1);
}

void UQuorField::ApplyQuestFlagSet()
{
    FQuorBinaryTable& Sets = Tables.QuestFlagSets;
    for (uint32 R = 0; R < Sets.GetRowCount(); ++R)
    {
        Sets.SetRow(int32(R));
        // All rows whose condition holds are applied, in table order, so a later row wins where
        // two set the same work.
        if (!Sets.EvalCondition(1))
            continue;
        for (int32 Pair = 0; Pair < QuestFlagPairs; ++Pair)
        {
            const int32 Packed = GetSlotInt(Sets, EFieldSlotGroup::QuestFlagIds, Pair);
            // The first negative id ends the row, so its pairs must stand without gaps from the
            // front.
            if (Packed < 0)
                break;
            SetWorkByPackedId(Packed, GetSlotInt(Sets, EFieldSlotGroup::QuestFlagValues, Pair));
        }
    }
}

void UQuorField::ClearLocationFlagSet()
{
    FQuorBinaryTable& Sets = Tables.LocationFlagSets;
    for (uint32 R = 0; R < Sets.GetRowCount(); ++R)
    {
        Sets.SetRow(int32(R));
        const int32 Packed = Sets.GetInt(1);
        // Here a negative id ends the whole table, not just its row.
        if (Packed < 0)
            break;
        SetWorkByPackedId(Packed, 0);
    }
}

// Must run before ResetFieldState, which zeroes the store, and RestoreCarryOverWorks after it; the
// copies lie outside the state block.
void UQuorField::SaveCarryOverWorks()
{
    for (size_t I = 0; I < CarryOverWorks.size(); ++I)
        CarryOverWorks[I] = GetWorkById(CarryOverIds[I]);
}

void UQuorField::RestoreCarryOverWorks()
{
    for (size_t I = 0; I < CarryOverWorks.size(); ++I)
        SetWorkById(CarryOverIds[I], CarryOverWorks[I]);
    // Set on each restore, whatever the saved values were.
    SetBoolWork(CarryOverRestoredKind, CarryOverRestoredIndex, true);
}

int32 UQuorField::GetActorWork(int32 Slot) const
{
    // A slot outside 0 to 9370 reads as 0 without a warning, while SetActorWork logs one.
    return Slot >= 0 && Slot < FIELD_ACTOR_WORK_COUNT ? State->ActorWork[Slot] : 0;
}

void UQuorField::SetActorWork(int32 Slot, int32 Value)
{
    if (Slot >= 0 && Slot < FIELD_ACTOR_WORK_COUNT)
        State->ActorWork[Slot] = Value;
    else
        GLog->Logf(NAME_Warning, TEXT("Actor work slot %d lies outside the store"), Slot);
}

#include "Development/Src/QuorGame/Battle/Debug/RecordAccessors.h"

#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"

#include <type_traits>

namespace
{
template <class T> T* AccessorRow(int32 Sheet, int32 Row, const char* Accessor)
{
    return DebugConsole_Row<T>(Sheet, Row, Accessor);
}

// Element Element of an array field, or nullptr after a warning.
template <class E, std::size_t N> E* AccessorElement(E (&Array)[N], int32 Element, const char* Accessor)
{
    if (Element < 0 || Element >= int32(N))
    {
        DebugConsole_Refuse("%s : Invalid element %d (0-%d)\n", Accessor, Element, int32(N) - 1);
        return nullptr;
    }
    return &Array[Element];
}

// Stores the low bytes of Value (modular since C++20).
template <class F> void StoreLow(F& Field, int32 Value)
{
    Field = static_cast<F>(Value);
}

int32 Count = 0;
struct FCounted
{
    explicit FCounted(int32 N) { Count += N; }
};
} // namespace

#define VDK_ROW_TYPE(Sheet) FQuorPlanData##Sheet##St
#define VDK_GETTER(Sheet, Field) "BtlDbgGet_" #Sheet "_" #Field
#define VDK_SETTER(Sheet, Field) "BtlDbgSet_" #Sheet "_" #Field

// The getter of a plain or bit field, and a setter that stores Store(value).
#define VDK_SCALAR_ACCESSOR(Sheet, Field, Member, Store)                                                     \
    int32 BtlDbgGet_##Sheet##_##Field(int32 Row)                                                             \
    {                                                                                                        \
        const auto* R = AccessorRow<VDK_ROW_TYPE(Sheet)>(PLANDTID_##Sheet, Row, VDK_GETTER(Sheet, Field));   \
        return R ? int32(R->Member) : -1;                                                                    \
    }                                                                                                        \
    int32 BtlDbgSet_##Sheet##_##Field(int32 Row, int32 Value)                                                \
    {                                                                                                        \
        auto* R = AccessorRow<VDK_ROW_TYPE(Sheet)>(PLANDTID_##Sheet, Row, VDK_SETTER(Sheet, Field));         \
        if (!R)                                                                                              \
            return -1;                                                                                       \
        Store(R->Member, Value);                                                                             \
        return 0;                                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(BtlDbgGet_##Sheet##_##Field, 1)                                                          \
    BATTLE_FUNCTION(BtlDbgSet_##Sheet##_##Field, 2)                                                          \
    static const FCounted Counted_##Sheet##_##Field{2};

// The low bytes of the value; for a bit of a bit group, bit 0 of the value
// (the word's other bits stay).
#define VDK_STORE_LOW(Field, Value) StoreLow(Field, Value)
#define VDK_STORE_BIT(Field, Value) Field = uint32(Value) & 1u
#define VDK_PLAIN_ACCESSOR(Sheet, Field, Member) VDK_SCALAR_ACCESSOR(Sheet, Field, Member, VDK_STORE_LOW)
#define VDK_BIT_ACCESSOR(Sheet, Field, Member) VDK_SCALAR_ACCESSOR(Sheet, Field, Member, VDK_STORE_BIT)

#define VDK_ARRAY_ACCESSOR(Sheet, Field, Member)                                                             \
    int32 BtlDbgGet_##Sheet##_##Field(int32 Row, int32 Element)                                              \
    {                                                                                                        \
        auto* R = AccessorRow<VDK_ROW_TYPE(Sheet)>(PLANDTID_##Sheet, Row, VDK_GETTER(Sheet, Field));         \
        const auto* E = R ? AccessorElement(R->Member, Element, VDK_GETTER(Sheet, Field)) : nullptr;         \
        return E ? int32(*E) : -1;                                                                           \
    }                                                                                                        \
    int32 BtlDbgSet_##Sheet##_##Field(int32 Row, int32 Element, int32 Value)                                 \
    {                                                                                                        \
        auto* R = AccessorRow<VDK_ROW_TYPE(Sheet)>(PLANDTID_##Sheet, Row, VDK_SETTER(Sheet, Field));         \
        auto* E = R ? AccessorElement(R->Member, Element, VDK_SETTER(Sheet, Field)) : nullptr;               \
        if (!E)                                                                                              \
            return -1;                                                                                       \
        StoreLow(*E, Value);                                                                                 \
        return 0;                                                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(BtlDbgGet_##Sheet##_##Field, 2)                                                          \
    BATTLE_FUNCTION(BtlDbgSet_##Sheet##_##Field, 3)                                                          \
    static const FCounted Counted_##Sheet##_##Field{2};

VDK_RECORD_FIELDS_t_unit_param(VDK_PLAIN_ACCESSOR, VDK_ARRAY_ACCESSOR, VDK_BIT_ACCESSOR)
    VDK_RECORD_FIELDS_t_unit_battle(VDK_PLAIN_ACCESSOR, VDK_ARRAY_ACCESSOR, VDK_BIT_ACCESSOR)
        VDK_RECORD_FIELDS_t_union_param(VDK_PLAIN_ACCESSOR, VDK_ARRAY_ACCESSOR, VDK_BIT_ACCESSOR)
            VDK_RECORD_FIELDS_t_union_battle(VDK_PLAIN_ACCESSOR, VDK_ARRAY_ACCESSOR, VDK_BIT_ACCESSOR)

                int32 RecordAccessors_GetCount()
{
    return Count;
}

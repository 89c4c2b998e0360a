// Console getters and setters of every named field of the four battle
// records, BtlDbgGet_<record>_<field> and BtlDbgSet_<record>_<field>, each a
// battle function in the registry. The field lists are written from the
// record layouts at build time; widths and signs come from the row structs.
//
//   getter (row) / (row, element)                 the field widened by its sign
//   setter (row, value) / (row, element, value)   0; stores the low bytes (bit 0 for a bit)
//
// Console input is typed by a person: a row outside the sheet or an element
// outside the array is refused with a warning; the getter then answers -1 and
// the setter -1 (with nothing written).
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/BattleRecordFields.h"

#define VDK_RECORD_ACCESSOR_DECLARE(Sheet, Field, Member)                                                    \
    int32 BtlDbgGet_##Sheet##_##Field(int32 Row);                                                            \
    int32 BtlDbgSet_##Sheet##_##Field(int32 Row, int32 Value);
#define VDK_RECORD_ARRAY_ACCESSOR_DECLARE(Sheet, Field, Member)                                              \
    int32 BtlDbgGet_##Sheet##_##Field(int32 Row, int32 Element);                                             \
    int32 BtlDbgSet_##Sheet##_##Field(int32 Row, int32 Element, int32 Value);

VDK_RECORD_FIELDS_t_unit_param(VDK_RECORD_ACCESSOR_DECLARE, VDK_RECORD_ARRAY_ACCESSOR_DECLARE,
                               VDK_RECORD_ACCESSOR_DECLARE)
    VDK_RECORD_FIELDS_t_unit_battle(VDK_RECORD_ACCESSOR_DECLARE, VDK_RECORD_ARRAY_ACCESSOR_DECLARE,
                                    VDK_RECORD_ACCESSOR_DECLARE)
        VDK_RECORD_FIELDS_t_union_param(VDK_RECORD_ACCESSOR_DECLARE, VDK_RECORD_ARRAY_ACCESSOR_DECLARE,
                                        VDK_RECORD_ACCESSOR_DECLARE)
            VDK_RECORD_FIELDS_t_union_battle(VDK_RECORD_ACCESSOR_DECLARE, VDK_RECORD_ARRAY_ACCESSOR_DECLARE,
                                             VDK_RECORD_ACCESSOR_DECLARE)

    // Number of accessor functions (a getter and a setter per field).
    int32 RecordAccessors_GetCount();

// One sheet of the sheet set: its layout (members), labels and raw rows.
#pragma once

#include "Platform/Core/Object/Class.h"

// Type code of a member. Stored in FQuorPlanMember::Type; codes above 14 read
// as 0 and are never written.
enum EQuorPlanMemberType : uint8
{
    QPMT_None = 0,      // invalid member
    QPMT_SLabel = 1,    // the row's label (FName index)
    QPMT_ELabel = 2,    // a label of the label registry (FName index)
    QPMT_Global = 3,    // int32 label reference, never range-checked
    QPMT_UChar = 4,     // uint8
    QPMT_UShort = 5,    // uint16
    QPMT_UInt = 6,      // 32 bits
    QPMT_SChar = 7,     // int8
    QPMT_SShort = 8,    // int16
    QPMT_SInt = 9,      // int32
    QPMT_Bit8 = 10,     // one bit of an "8bit" group
    QPMT_Bit16 = 11,    // one bit of a "16bit" group
    QPMT_Bit32 = 12,    // one bit of a "32bit" group
    QPMT_BitArray = 13, // element n is bit n mod 8 of byte n / 8
    QPMT_String = 14,   // int32 index into the string table, never range-checked
    QPMT_Count
};

// The facts of one member type, read by member access, the save data, the
// compiler's layout and its generated sources. Each reader says what they
// mean for it (the save data, say, packs group bits into flags of its own).
struct FQuorPlanTypeInfo
{
    // Bytes member access reads for one element at the member's offset: the
    // value (a label: its name index); a group bit: the 32-bit word holding
    // it; a bit array: the byte holding the element. 0 for the invalid type.
    uint8 ElementBytes;
    // Alignment of the member in a compiled row; 0 when the compiled row
    // gives it no bytes (labels, the invalid type).
    uint8 Alignment;
    bool bSigned;            // the value reads sign-extended (4-byte values are int32)
    uint8 GroupBits;         // 8, 16 or 32 for one bit of a bit group, else 0
    bool bBitArray;          // element n is bit n mod 8 of byte n / 8
    bool bRangeChecked;      // reads are checked against the member's Min and Max
    bool bWritable;          // checked writes store the value
    const TCHAR* NativeText; // type of the field in the generated C header
    const TCHAR* ScriptText; // type of the field in the generated script struct
};

inline constexpr FQuorPlanTypeInfo GQuorPlanTypeInfo[QPMT_Count] = {
    // Bytes Align Signed Group BitArr Range Write Native Script
    {0, 0, false, 0, false, true, false, u"error", u"error"},     // QPMT_None
    {4, 0, false, 0, false, true, false, u"FName\t", u"name"},    // QPMT_SLabel
    {4, 0, false, 0, false, true, false, u"FName\t", u"name"},    // QPMT_ELabel
    {4, 4, true, 0, false, false, false, u"int\t\t", u"int\t"},   // QPMT_Global
    {1, 1, false, 0, false, true, true, u"u_char\t", u"byte"},    // QPMT_UChar
    {2, 2, false, 0, false, true, true, u"u_short\t", u"int\t"},  // QPMT_UShort
    {4, 4, false, 0, false, true, true, u"u_int\t", u"int\t"},    // QPMT_UInt
    {1, 1, true, 0, false, true, true, u"s_char\t", u"int\t"},    // QPMT_SChar
    {2, 2, true, 0, false, true, true, u"s_short\t", u"int\t"},   // QPMT_SShort
    {4, 4, true, 0, false, true, true, u"s_int\t", u"int\t"},     // QPMT_SInt
    {4, 4, false, 8, false, true, true, u"BITFIELD\t", u"bool"},  // QPMT_Bit8
    {4, 4, false, 16, false, true, true, u"BITFIELD\t", u"bool"}, // QPMT_Bit16
    {4, 4, false, 32, false, true, true, u"BITFIELD\t", u"bool"}, // QPMT_Bit32
    {1, 1, false, 0, true, true, true, u"u_char\t", u"byte"},     // QPMT_BitArray
    {4, 4, true, 0, false, false, false, u"int\t\t", u"int\t"},   // QPMT_String
};

// Codes above the table have no storage, read as 0 and are never written.
inline constexpr FQuorPlanTypeInfo GQuorPlanUnknownType = {0,    0,     false,    0,       false,
                                                           true, false, u"error", u"error"};

constexpr const FQuorPlanTypeInfo& PlanData_GetTypeInfo(uint8 Type)
{
    return Type < QPMT_Count ? GQuorPlanTypeInfo[Type] : GQuorPlanUnknownType;
}

// True for a member that is one bit of an 8, 16 or 32-bit group.
constexpr bool PlanData_IsGroupBit(uint8 Type)
{
    return PlanData_GetTypeInfo(Type).GroupBits != 0;
}

// FQuorPlanSheet::SheetFlags.
enum EQuorPlanSheetFlags : uint32
{
    QPSF_Work = 1u << 0,      // written by the game; checked writes elsewhere are reported
    QPSF_ExportUci = 1u << 1, // exported to the script include file (editor only)
};

// FQuorPlanMember::MemberFlags: three flags kept for the editor tools.
enum EQuorPlanMemberFlags : uint8
{
    QPMF_UnionBoard = 1u << 0,
    QPMF_MessageText = 1u << 1,
    QPMF_Saved = 1u << 2,
    QPMF_All = QPMF_UnionBoard | QPMF_MessageText | QPMF_Saved,
};

// One named column of a sheet's rows.
//
// One-bit members (types 10-12) live in the 32-bit word at Offset, as bit
// BitIndex (0-31) of that word, whatever their group size.
struct FQuorPlanMember
{
    int32 Column = 0;   // column number in the sheet's source text
    int32 Offset = 0;   // byte offset in the row (in the cast record for cast members)
    int32 Extent = 0;   // element count (bits of a bit array)
    int32 Min = 0;      // smallest valid value
    int32 Max = 0;      // largest valid value
    uint8 BitIndex = 0; // bit number of a one-bit member
    uint8 Type = QPMT_None;
    FString Comment;           // editor only; never stored
    FString MemberName;        // compared without case
    TArray<int32> ExtraValues; // label-table indices, editor only
    uint8 MemberFlags = 0;     // EQuorPlanMemberFlags
};

// Sheet descriptor. The first nine fields are declared properties of the sheet
// set; Members, Rows and Labels are native data stored after them.
struct FQuorPlanSheet
{
    DECLARE_STRUCT(FQuorPlanSheet)
    static void StaticRegisterProperties(UScriptStruct* Struct);

    FName Name;
    int32 RowSize = 0; // bytes per row, a multiple of 4
    int32 RowCount = 0;
    int32 MemberCount = 0;
    int32 AliasSheet = -1; // -1, or the sheet whose rows member access uses
    int32 CastCount = 0;   // cast records per row
    int32 CastBase = 0;    // offset of cast record 0 in a row
    int32 CastStride = 0;  // bytes from one cast record to the next
    uint32 SheetFlags = 0; // EQuorPlanSheetFlags

    TArray<FQuorPlanMember> Members; // MemberCount descriptors
    TArray<uint8> Rows;              // RowCount * RowSize bytes
    TArray<FName> Labels;            // RowCount labels

    bool IsWorkSheet() const { return (SheetFlags & QPSF_Work) != 0; }
    uint8* GetRow(int32 Row) { return Rows.data() + PTRINT(Row) * RowSize; }
    const uint8* GetRow(int32 Row) const { return Rows.data() + PTRINT(Row) * RowSize; }
};

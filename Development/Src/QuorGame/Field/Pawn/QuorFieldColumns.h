// The typed column readers of the field tables: one function per column
// that the pawn set-up reads from a table's current row, all generated from
// the list below (table, column, kind). Each answers 0 (or null text) when
// there is no field manager, no current row or the table has no such column.
#pragma once

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"

// Kinds: Byte (uint8), Int (int32), U16 (uint16), Text (const char*).
// Tables: members of FQuorFieldTables.
//
// Sets of NPCs and objects (NpcSet, ObjectSet): 1 map label, 2 condition,
// 3 kind, 4 number, 5 model label, 6 mode, 7 actor work slot, 9, 12, 13
// flag sources, 14-15 flag bytes, 16-17 flag sources of objects, 18-19 state
// names of treasures and gather points, 20-21 values for the manager.
// Enemy set (EnemySet): 1 map label, 2 condition, 3 id, 4 model label, 5-8
// further names, 9 placing value, 10-26 parameters, 27 collision radius,
// 28 collision height, 29 random-position volume, 30 redirect flag.
// clang-format off
#define VDK_FIELD_COLUMN_LIST(X) \
    X(ActorModels, 2, Text, ModelLabel) \
    X(ActorModels, 3, Text, ModelMeshPackage) \
    X(ActorModels, 4, Text, ModelPropertyLabel) \
    X(ActorModels, 13, Text, ModelMaterialPackage) \
    X(ActorModels, 14, Text, ModelPhysicsPackage) \
    X(ActorModels, 15, Text, ModelPhysicsName) \
    X(ActorModels, 16, Byte, ModelChangeSlot) \
    X(ActorModels, 17, Int, ModelParam17) \
    X(ActorModels, 18, Int, ModelParam18) \
    X(ActorModels, 19, Int, ModelParam19) \
    X(ActorModels, 20, Int, ModelParam20) \
    X(ActorProperties, 2, Text, PropertyLabel) \
    X(ActorProperties, 4, U16, PropertyRadius) \
    X(ActorProperties, 5, U16, PropertyHeight) \
    X(ActorProperties, 6, U16, PropertyParam6) \
    X(ActorProperties, 7, U16, PropertyParam7) \
    X(ActorProperties, 8, U16, PropertyParam8) \
    X(ActorProperties, 9, U16, PropertyParam9) \
    X(ActorProperties, 10, U16, PropertyParam10) \
    X(ActorProperties, 11, U16, PropertyParam11) \
    X(ActorProperties, 12, U16, PropertyParam12) \
    X(ActorProperties, 13, U16, PropertyParam13) \
    X(ActorProperties, 14, U16, PropertyParam14) \
    X(ActorProperties, 15, U16, PropertyParam15) \
    X(ActorProperties, 16, U16, PropertyParam16) \
    X(ActorProperties, 17, U16, PropertyParam17) \
    X(ActorProperties, 18, U16, PropertyParam18) \
    X(ActorProperties, 19, Text, PropertyAnimPackage) \
    X(ActorProperties, 20, Text, PropertyAnimSet) \
    X(ActorProperties, 21, Text, PropertyAnimTree) \
    X(ActorProperties, 22, Text, PropertySetUpNameA) \
    X(ActorProperties, 23, Text, PropertySetUpNameB) \
    X(ActorProperties, 24, Int, PropertyParam24) \
    X(ActorProperties, 25, Int, PropertyParam25) \
    X(ActorProperties, 26, Int, PropertyParam26) \
    X(ActorProperties, 27, Int, PropertyParam27) \
    X(ActorProperties, 28, Int, PropertyParam28) \
    X(ActorProperties, 29, Int, PropertyParam29) \
    X(ActorProperties, 37, Int, PropertyBattleUnit) \
    X(NpcSet, 1, Text, NpcMap) \
    X(NpcSet, 3, Int, NpcKind) \
    X(NpcSet, 4, Int, NpcNumber) \
    X(NpcSet, 5, Text, NpcModelLabel) \
    X(NpcSet, 6, Byte, NpcMode) \
    X(NpcSet, 7, Int, NpcWorkSlot) \
    X(NpcSet, 9, Byte, NpcFlag1) \
    X(NpcSet, 10, Int, NpcTalkWord) \
    X(NpcSet, 11, Int, NpcTalkWordExamined) \
    X(NpcSet, 12, Byte, NpcFlag2) \
    X(NpcSet, 13, Byte, NpcFlag3) \
    X(NpcSet, 14, Byte, NpcByteA) \
    X(NpcSet, 15, Byte, NpcByteB) \
    X(NpcSet, 20, Int, NpcManagerValueA) \
    X(NpcSet, 21, Int, NpcManagerValueB) \
    X(ObjectSet, 1, Text, ObjectMap) \
    X(ObjectSet, 3, Int, ObjectKind) \
    X(ObjectSet, 4, Int, ObjectNumber) \
    X(ObjectSet, 5, Text, ObjectModelLabel) \
    X(ObjectSet, 6, Byte, ObjectMode) \
    X(ObjectSet, 7, Int, ObjectWorkSlot) \
    X(ObjectSet, 9, Byte, ObjectFlag1) \
    X(ObjectSet, 10, Int, ObjectTalkWord) \
    X(ObjectSet, 11, Int, ObjectTalkWordExamined) \
    X(ObjectSet, 12, Byte, ObjectFlag2) \
    X(ObjectSet, 13, Byte, ObjectFlag3) \
    X(ObjectSet, 14, Byte, ObjectByteA) \
    X(ObjectSet, 15, Byte, ObjectByteB) \
    X(ObjectSet, 16, Byte, ObjectFlag4) \
    X(ObjectSet, 17, Byte, ObjectFlag5) \
    X(ObjectSet, 18, Text, ObjectStateName) \
    X(ObjectSet, 19, Text, ObjectSecondName) \
    X(EnemySet, 1, Text, EnemyMap) \
    X(EnemySet, 3, Int, EnemyId) \
    X(EnemySet, 4, Text, EnemyModelLabel) \
    X(EnemySet, 5, Text, EnemyName1) \
    X(EnemySet, 6, Text, EnemyName2) \
    X(EnemySet, 7, Text, EnemyName3) \
    X(EnemySet, 8, Text, EnemyName4) \
    X(EnemySet, 9, Int, EnemyPlaceValue) \
    X(EnemySet, 10, Int, EnemyParam10) \
    X(EnemySet, 11, Int, EnemyParam11) \
    X(EnemySet, 12, Int, EnemyParam12) \
    X(EnemySet, 13, Int, EnemyParam13) \
    X(EnemySet, 14, Int, EnemyParam14) \
    X(EnemySet, 15, Int, EnemyParam15) \
    X(EnemySet, 16, Int, EnemyParam16) \
    X(EnemySet, 17, Int, EnemyParam17) \
    X(EnemySet, 18, Int, EnemyParam18) \
    X(EnemySet, 19, Int, EnemyParam19) \
    X(EnemySet, 20, Int, EnemyParam20) \
    X(EnemySet, 21, Int, EnemyParam21) \
    X(EnemySet, 22, Int, EnemyParam22) \
    X(EnemySet, 23, Int, EnemyParam23) \
    X(EnemySet, 24, Int, EnemyParam24) \
    X(EnemySet, 25, Int, EnemyParam25) \
    X(EnemySet, 26, Int, EnemyParam26) \
    X(EnemySet, 27, U16, EnemyRadius) \
    X(EnemySet, 28, U16, EnemyHeight) \
    X(EnemySet, 29, Text, EnemyVolume) \
    X(EnemySet, 30, Byte, EnemyRedirect) \
    X(EnemyDetails, 2, Text, EnemyDetailLabel) \
    X(EnemyDetails, 3, Int, EnemyDetailBattleUnit) \
    X(EnemyDetails, 51, Text, EnemyVoicePackage) \
    X(EnemyDetails, 52, Text, EnemyVoicePrefix)
// clang-format on

namespace FieldColumnDetail
{
using Byte = uint8;
using Int = int32;
using U16 = uint16;
using Text = const char*;
inline uint8 Read(const FQuorBinaryTable& T, int32 C, uint8)
{
    return T.GetByte(C);
}
inline int32 Read(const FQuorBinaryTable& T, int32 C, int32)
{
    return T.GetInt(C);
}
inline uint16 Read(const FQuorBinaryTable& T, int32 C, uint16)
{
    return T.GetUInt16(C);
}
inline const char* Read(const FQuorBinaryTable& T, int32 C, const char*)
{
    return T.GetText(C);
}
} // namespace FieldColumnDetail

#define VDK_FIELD_COLUMN_READER(TTable, Column, Kind, Name)                                                  \
    inline FieldColumnDetail::Kind FieldColumn_##Name()                                                      \
    {                                                                                                        \
        return GQuorField                                                                                    \
                   ? FieldColumnDetail::Read(GQuorField->Tables.TTable, Column, FieldColumnDetail::Kind{})   \
                   : FieldColumnDetail::Kind{};                                                              \
    }
VDK_FIELD_COLUMN_LIST(VDK_FIELD_COLUMN_READER)
#undef VDK_FIELD_COLUMN_READER

// The number of generated readers.
#define VDK_FIELD_COLUMN_COUNT_ONE(TTable, Column, Kind, Name) +1
inline constexpr int32 FIELD_COLUMN_READER_COUNT = 0 VDK_FIELD_COLUMN_LIST(VDK_FIELD_COLUMN_COUNT_ONE);
#undef VDK_FIELD_COLUMN_COUNT_ONE

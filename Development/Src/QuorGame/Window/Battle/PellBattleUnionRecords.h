// The steps the union lists share when they make a union's display record
// from its "t_union_battle" row, and the widget materials the records and the
// union windows draw with.
#pragma once

#include "Development/Src/QuorGame/Window/Battle/PellBattleDisplayInfo.h"

class UUIObject;
class UPellMenuData;
class UMaterialInterface;
class UMaterialInstanceConstant;
class FCanvas;

// The parent of the image widget's material instance, or its material when it
// has no parent above it; null for a widget that is no image or has no material.
UMaterialInterface* PellBattle_ParentMaterialOf(UUIObject* Widget);

// The image widget's material as an instance, or null.
UMaterialInstanceConstant* PellBattle_WidgetMaterial(UUIObject* Widget);

// A rooted material instance under Parent (none allowed); null, with a
// warning naming the member, when it cannot be made.
UMaterialInstanceConstant* PellBattle_NewMaterial(UMaterialInterface* Parent, const FString& Member);

// A rooted instance let go and the pointer cleared; null is left as it is.
void PellBattle_ReleaseMaterial(UMaterialInstanceConstant*& Instance);

// The name of a union's name key (sheet << 16 | row): a row of
// word_battle_union or word_character; empty for any other sheet.
FPellCodes PellBattle_UnionName(int32 NameKey);

// The record's fields read from the union's row: id, sort key, type, name and
// suffix, HP, AP and morale counters (counting for CountSeconds; the total
// damage counter gets the duration and is left for the list to set), maxima,
// the total damage source and the union's bad status bits; no target union
// and no AP recovery state.
void PellBattle_ReadUnionRecord(FPellUnionInfo& Record, int32 Union, const uint8* Row, float CountSeconds);

// The live values read again from the union's row: sort key, maxima, the AP
// added, and the targets the HP, AP and morale counters count to.
void PellBattle_UpdateUnionCounters(FPellUnionInfo& Record, const uint8* Row);

// The union's bad status bits read again from its row, or the unit's from its
// "t_unit_battle" row; true when they changed (the caller refreshes the status
// display then). A unit without a row keeps its bits.
bool PellBattle_UpdateUnionStatusBits(FPellUnionInfo& Record, const uint8* Row);
bool PellBattle_UpdateUnitStatusBits(FPellUnitInfo& Unit);

// The unit's dot drawn at X, Y through its own material (else the widget's),
// coloured by its dot colour times W and animated by its switch; nothing when
// neither has a material instance.
void PellBattle_DrawUnitDot(FCanvas* Canvas, UUIObject* Dot, const FPellUnitInfo& Unit, float X, float Y,
                            const FLinearColor& W);

// A colour of four "union_type" cells of Row (0..255 each): alpha in column
// Alpha, then red, green and blue from column Red on.
FLinearColor PellBattle_UnionTypeColour(const UPellMenuData& Table, int32 Row, int32 Alpha, int32 Red);

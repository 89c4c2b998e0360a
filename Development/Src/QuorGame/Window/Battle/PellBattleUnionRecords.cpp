/*
 * Turns raw "t_union_battle" and "t_unit_battle" rows into the display records of the union
 * windows, and makes, releases and feeds the materials those records draw with.
 * PellBattle_ReadUnionRecord fills a new record in one go. After that
 * PellBattle_UpdateUnionCounters moves the counters' targets, and the two status bit functions
 * tell the caller when a display has to be refreshed. Materials from PellBattle_NewMaterial are
 * rooted, so each needs its PellBattle_ReleaseMaterial before the record goes.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleUnionRecords.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

namespace
{
// "t_union_battle" fields (byte offsets of the row).
constexpr int32 U_TYPE = 2;           // s16
// Key 0x00120007 names row 7 of sheet 18.
constexpr int32 U_NAME_KEY = 4;       // s32: sheet << 16 | row
constexpr int32 U_NAME_TYPE = 8;      // s32
constexpr int32 U_HP_NOW = 288;       // s32
constexpr int32 U_HP_MAX = 292;       // s32
constexpr int32 U_AP_NOW = 296;       // s32
constexpr int32 U_AP_MAX = 300;       // s32
constexpr int32 U_AP_ADD = 304;       // s32
constexpr int32 U_TENSION = 332;      // s16
constexpr int32 U_TOTAL_DAMAGE = 384; // s32
constexpr int32 U_BAD_STATUS1 = 388;  // s32
constexpr int32 U_BAD_STATUS2 = 392;  // s32
// The last field read here: a row handed to the union functions must reach to byte 666 (664 + 2),
// since they are given no length to check.
constexpr int32 U_SORT = 664;         // s16
// "t_unit_battle" fields.
constexpr int32 UNIT_BAD_STATUS1 = 448; // s32
constexpr int32 UNIT_BAD_STATUS2 = 452; // s32

const FName NColor(TEXT("Color"));
const FName NAnimSwitch(TEXT("anim_switch"));

// Copied byte by byte because a row is raw bytes: an int32 read through a cast pointer would need
// an aligned address.
int32 _ReadInt(const uint8* Row, int32 Offset)
{
    int32 Value = 0;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}
} // namespace

UMaterialInterface* PellBattle_ParentMaterialOf(UUIObject* Widget)
{
    auto* Image = Cast<UUIImage>(Widget);
    if (!Image || !Image->ImageComponent)
        return nullptr;
    UObject* Surface = Image->ImageComponent->GetSurface();
    // An instance gives its Parent even when that is null; a surface that is a plain material is
    // returned itself.
    if (auto* Instance = Cast<UMaterialInstance>(Surface))
        return Instance->Parent;
    return Cast<UMaterialInterface>(Surface);
}

UMaterialInstanceConstant* PellBattle_WidgetMaterial(UUIObject* Widget)
{
    auto* Image = Cast<UUIImage>(Widget);
    return Image && Image->ImageComponent
               ? Cast<UMaterialInstanceConstant>(Image->ImageComponent->GetSurface())
               : nullptr;
}

UMaterialInstanceConstant* PellBattle_NewMaterial(UMaterialInterface* Parent, const FString& Member)
{
    auto* Instance = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
    if (!Instance)
    {
        GLog->Logf(NAME_Warning, TEXT("check failed: %s (UMaterialInstanceConstant)"), *Member);
        return nullptr;
    }
    // The root reference keeps the instance from garbage collection while a plain record pointer
    // holds it.
    Instance->AddToRoot();
    if (Parent)
        Instance->SetParent(Parent);
    return Instance;
}

void PellBattle_ReleaseMaterial(UMaterialInstanceConstant*& Instance)
{
    if (!Instance)
        return;
    // Unrooted first, as a rooted object stays alive for the collector; the cleared pointer makes
    // a second release do nothing.
    Instance->RemoveFromRoot();
    Instance->MarkPendingKill();
    Instance = nullptr;
}

FPellCodes PellBattle_UnionName(int32 NameKey)
{
    // Shifted as unsigned, so a key with its top bit set does not smear its sign into the sheet
    // number.
    const int32 Sheet = int32(uint32(NameKey) >> 16);
    if (Sheet != QuorPlanSheet::word_battle_union && Sheet != QuorPlanSheet::word_character)
        return {};
    return PellBattle_WordText(Sheet, NameKey & 0xFFFF);
}

void PellBattle_ReadUnionRecord(FPellUnionInfo& Record, int32 Union, const uint8* Row, float CountSeconds)
{
    Record.m_UnionId = Union;
    Record.m_SortId = PellSheet_ReadShort(Row, U_SORT);
    Record.m_UnionType = PellSheet_ReadShort(Row, U_TYPE);
    Record.m_Name = PellBattle_UnionName(_ReadInt(Row, U_NAME_KEY));
    Record.m_Suffix = PellBattle_WordText(QuorPlanSheet::word_union_suffix, _ReadInt(Row, U_NAME_TYPE));

    const int32 ApAdd = _ReadInt(Row, U_AP_ADD);
    for (FPellCountNumber* Counter : {&Record.m_Hp, &Record.m_Ap, &Record.m_Morale, &Record.m_TotalDamage})
        Counter->SetDuration(CountSeconds);
    Record.m_Hp.SetValue(_ReadInt(Row, U_HP_NOW));
    // The added AP is taken off the shown value and kept apart in m_ApAdd: 50 now with 20 added
    // counts as 30.
    Record.m_Ap.SetValue(_ReadInt(Row, U_AP_NOW) - ApAdd);
    Record.m_Morale.SetValue(PellSheet_ReadShort(Row, U_TENSION));
    Record.m_HpMax = float(_ReadInt(Row, U_HP_MAX));
    Record.m_ApMax = float(_ReadInt(Row, U_AP_MAX));
    Record.m_ApAdd = float(ApAdd);
    Record.m_TargetUnion = -1;
    // Points into the row itself, so it holds only as long as the sheet's data stays where it is.
    Record.m_TotalDamageSrc = reinterpret_cast<const int32*>(Row + U_TOTAL_DAMAGE);
    Record.m_ApRecoverState = -1;
    Record.m_BadStatus1 = uint32(_ReadInt(Row, U_BAD_STATUS1));
    Record.m_BadStatus2 = uint32(_ReadInt(Row, U_BAD_STATUS2));
}

void PellBattle_UpdateUnionCounters(FPellUnionInfo& Record, const uint8* Row)
{
    Record.m_SortId = PellSheet_ReadShort(Row, U_SORT);
    const int32 ApAdd = _ReadInt(Row, U_AP_ADD);
    // SetTarget instead of SetValue, so the shown number runs to the new value. The total damage
    // and the status bits are not touched here.
    Record.m_Hp.SetTarget(_ReadInt(Row, U_HP_NOW));
    Record.m_HpMax = float(_ReadInt(Row, U_HP_MAX));
    Record.m_ApAdd = float(ApAdd);
    Record.m_Ap.SetTarget(_ReadInt(Row, U_AP_NOW) - ApAdd);
    Record.m_ApMax = float(_ReadInt(Row, U_AP_MAX));
    Record.m_Morale.SetTarget(PellSheet_ReadShort(Row, U_TENSION));
}

namespace
{
bool _TakeBits(uint32& Bits1, uint32& Bits2, const uint8* Row, int32 Offset1, int32 Offset2)
{
    const uint32 New1 = uint32(_ReadInt(Row, Offset1));
    const uint32 New2 = uint32(_ReadInt(Row, Offset2));
    // Both words are compared before either is stored, so one change is reported once: the next
    // call with the same row gives false.
    if (New1 == Bits1 && New2 == Bits2)
        return false;
    Bits1 = New1;
    Bits2 = New2;
    return true;
}
} // namespace

bool PellBattle_UpdateUnionStatusBits(FPellUnionInfo& Record, const uint8* Row)
{
    return _TakeBits(Record.m_BadStatus1, Record.m_BadStatus2, Row, U_BAD_STATUS1, U_BAD_STATUS2);
}

bool PellBattle_UpdateUnitStatusBits(FPellUnitInfo& Unit)
{
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::t_unit_battle, Unit.m_UnitId, UNIT_BAD_STATUS2 + 4);
    return Row && _TakeBits(Unit.m_BadStatus1, Unit.m_BadStatus2, Row, UNIT_BAD_STATUS1, UNIT_BAD_STATUS2);
}

void PellBattle_DrawUnitDot(FCanvas* Canvas, UUIObject* Dot, const FPellUnitInfo& Unit, float X, float Y,
                            const FLinearColor& W)
{
    // The widget's material is shared by the dots that lack their own, so colour and switch are
    // set again on each draw.
    UMaterialInstanceConstant* M = Unit.m_DotMatIns ? Unit.m_DotMatIns : PellBattle_WidgetMaterial(Dot);
    if (!M)
        return;
    M->SetVectorParameterValue(NColor, Unit.m_DotColor * W);
    M->SetScalarParameterValue(NAnimSwitch, float(Unit.m_DotAnimSwitch));
    PellBattle_DrawWidgetTile(Canvas, Dot, X, Y, W, M);
}

FLinearColor PellBattle_UnionTypeColour(const UPellMenuData& Table, int32 Row, int32 Alpha, int32 Red)
{
    // Divided as floats: 255 gives 1.0 and 51 gives 0.2. With Alpha 8 and Red 9, columns 9, 10 and
    // 11 are the colour and 8 the alpha.
    auto Cell = [&](int32 Column) { return float(Table.GetCell(Row, Column).ToInt()) / 255.0f; };
    return FLinearColor(Cell(Red), Cell(Red + 1), Cell(Red + 2), Cell(Alpha));
}

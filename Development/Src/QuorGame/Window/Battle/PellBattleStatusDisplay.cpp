/*
 * Turns the bad-status bits kept in a union or unit display record into its look: colours,
 * animation values, image bits and particle signals read from rows of the menu's status tables. A
 * refresh drops the old signals, sets the priorities back to -1, applies row 0 and then the row of
 * each set bit in ascending order. Some groups of fields are guarded by a priority stored in the
 * record, the others simply take the last row that gives them. As the priorities stay in the
 * record between calls, applying a single row competes with what the record already shows.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleTotalTensionGauge.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// One row of a status table, its cells read as numbers; an empty cell or a
// row the table lacks reads as -1 (unchanged).
struct FStatusRow
{
    const UPellMenuData* Table = nullptr;
    int32 Row = 0;

    // Must hold before a cell is read, since Text goes through Table without a check of its own.
    bool IsValid() const { return Table && Row >= 0 && Row < Table->GetRowCount(); }
    FString Text(int32 Column) const { return Table->GetCell(Row, Column).Trim(); }
    float Float(int32 Column) const
    {
        const std::string Cell = Text(Column).ToUtf8();
        if (Cell.empty())
            return -1.0f;
        char* End = nullptr;
        const float Value = std::strtof(Cell.c_str(), &End);
        // End still at the start means that no number was found, so a cell of plain words reads as
        // -1 like an empty one, while one such as 1.5x reads as 1.5.
        return End == Cell.c_str() ? -1.0f : Value;
    }
    int32 Int(int32 Column) const
    {
        const FString Cell = Text(Column);
        return Cell.IsEmpty() ? -1 : Cell.ToInt();
    }
    // A real value of -1 can't be told from a missing one, so a table can't set a field to -1
    // through the Apply methods.
    bool Given(int32 Column) const { return Float(Column) != -1.0f; }
    // A colour of four cells from First in the order alpha, red, green, blue:
    // stored when its red cell is given.
    bool ApplyColour(int32 First, FLinearColor& Out) const
    {
        if (!Given(First + 1))
            return false;
        // Alpha is the first cell but the last argument: cells 0.5, 1, 0, 0 give pure red at half
        // alpha.
        Out = FLinearColor(Float(First + 1), Float(First + 2), Float(First + 3), Float(First));
        return true;
    }
    void ApplyFloat(int32 Column, float& Out) const
    {
        if (Given(Column))
            Out = Float(Column);
    }
    void ApplyInt(int32 Column, int32& Out) const
    {
        if (Given(Column))
            Out = Int(Column);
    }
};

// Union table columns.
constexpr int32 U_NAME_COLOUR = 2;
// A colour takes four cells from its constant on, here 6 to 9, which is why the next column starts
// at 10.
constexpr int32 U_HP_COLOUR = 6;
constexpr int32 U_AP_COLOUR = 10;
constexpr int32 U_EXTRA_COLOUR = 14;
constexpr int32 U_FACE_PRIORITY = 18;
constexpr int32 U_FACE_COLOUR = 19;
constexpr int32 U_FACE_SAIDO = 23;
constexpr int32 U_FACE_SWITCH = 24;
constexpr int32 U_SIGNAL_LEVEL = 25;
constexpr int32 U_SIGNAL_EFFECT = 26;
constexpr int32 U_PLATE_PRIORITY = 27;
constexpr int32 U_PLATE_COLOUR = 28;
constexpr int32 U_PLATE_SWITCH = 32;
constexpr int32 U_MORALE_SHADE = 33;
constexpr int32 U_MORALE_SWITCH = 34;
constexpr int32 U_MORALE_SPEED = 35;
constexpr int32 U_GAUGE_SHADE = 36;
constexpr int32 U_GAUGE_SWITCH = 37;
constexpr int32 U_GAUGE_SPEED = 38;
constexpr int32 U_SIGNAL_WEIGHT = 39;
constexpr int32 U_IMAGE_BITS[] = {40, 41, 42, 43, 45, 46}; // bits 2..7
constexpr int32 U_NAVI_MARKER = 47;
constexpr int32 U_FACE_SPEED = 48;
constexpr int32 U_PLATE_VALUE = 49;
constexpr int32 U_PLATE_SPEED = 50;
constexpr int32 U_FRONT_PRIORITY = 51;
constexpr int32 U_FRONT_COLOUR = 52;
constexpr int32 U_FRONT_VALUE = 56;
constexpr int32 U_FRONT_SWITCH = 57;
constexpr int32 U_FRONT_SPEED = 58;
constexpr int32 U_OFFSET_X = 59;
constexpr int32 U_OFFSET_Y = 60;
constexpr int32 U_SECOND_SIGNAL = 61;

// Unit table columns.
constexpr int32 N_DOT_PRIORITY = 2;
constexpr int32 N_DOT_COLOUR = 3;
constexpr int32 N_DOT_SWITCH = 7;
constexpr int32 N_SIGNAL_LEVEL = 8;
constexpr int32 N_TEXT_COLOUR = 9;
constexpr int32 N_FACE_COLOUR = 13;
constexpr int32 N_FACE_SWITCH = 18;
constexpr int32 N_SIGNAL_EFFECT = 19;
constexpr int32 N_FACE_SPEED = 21;

// The statuses that stop a union or fell a unit.
bool _IsDownStatus(int32 Status)
{
    return Status == 1 || Status == 2;
}

bool _HasStatus(uint32 Bits1, uint32 Bits2, int32 Status)
{
    // Status must be 0 to 63. Status 37, for example, is bit 5 of Bits2, as 37 % 32 is 5.
    const uint32 Bits = Status < 32 ? Bits1 : Bits2;
    return (Bits >> (Status % 32)) & 1u;
}

// The name of bad status Status: the word_battle_status row that the first
// 16-bit field of the status sheet's row names; empty for row 0.
FPellCodes _StatusName(int32 StatusSheet, int32 Status)
{
    if (Status < 0)
        return {};
    const uint8* Row = PellSheet_FindRow(StatusSheet, Status, 2);
    if (!Row)
        return {};
    return PellBattle_WordText(QuorPlanSheet::word_battle_status, PellSheet_ReadUShort(Row, 0));
}

UParticleSystem* _Template(const TArray<UParticleSystem*>& List, size_t Index)
{
    return Index < List.size() ? List[Index] : nullptr;
}

void _ShowAtPark(UParticleSystemComponent* Component)
{
    if (!Component)
        return;
    Component->SetDisp2(true, true);
    SetComponentScreenPosition(*Component, PELLSTATUS_PARK_X, PELLSTATUS_PARK_Y, 0.0f);
}

void _ReleaseAll(TArray<UParticleSystemComponent*>& Components)
{
    for (UParticleSystemComponent*& Component : Components)
        PellBattle_ReleaseScreenEffect(Component);
    Components.clear();
}

// Entry 0 of Components released and replaced by Component (appended when empty).
void _ReplaceFirst(TArray<UParticleSystemComponent*>& Components, UParticleSystemComponent* Component)
{
    if (Components.empty())
    {
        Components.push_back(Component);
        return;
    }
    PellBattle_ReleaseScreenEffect(Components[0]);
    Components[0] = Component;
}

void _ClearUnionSignals(FPellUnionInfo& Info)
{
    Info.m_StatusNames.clear();
    _ReleaseAll(Info.m_StatSgnl1);
    _ReleaseAll(Info.m_StatSgnl2);
    Info.m_StatSgnl2Used.clear();
    Info.m_StatSgnl1Count = 0;
    Info.m_StatSgnl2Count = 0;
}

void _ClearUnitSignals(FPellUnitInfo& Info)
{
    _ReleaseAll(Info.m_StatSgnl);
    Info.m_StatusNames.clear();
    Info.m_StatColorA.clear();
    Info.m_StatColorB.clear();
    Info.m_StatParamInt.clear();
    Info.m_StatParamFloat.clear();
    Info.m_StatSgnlCount = 0;
}

// The union's signal entry of a row (signal level, effect, second effect,
// name, offset).
void _AddUnionSignal(FPellUnionInfo& Info, const FStatusRow& Row, int32 Status)
{
    const int32 Level = Row.Int(U_SIGNAL_LEVEL);
    // A row with no level or no weight above zero adds nothing (a missing weight reads as -1), nor
    // does one below the level already held.
    if (!Row.Given(U_SIGNAL_LEVEL) || Row.Float(U_SIGNAL_WEIGHT) <= 0.0f || Level < Info.m_StatSgnlPriority)
        return;
    // Only the signals of the highest level remain: levels 1, 3, 3, 2 in turn leave the two
    // entries of level 3.
    if (Level > Info.m_StatSgnlPriority)
    {
        Info.m_StatSgnlPriority = Level;
        _ClearUnionSignals(Info);
    }
    // Only a cell of 0 turns the second signal off, as a missing one reads as -1.
    const bool bSecond = Row.Int(U_SECOND_SIGNAL) != 0;
    UParticleSystem* Template = PellBattle_FindStatusEffect(Row.Text(U_SIGNAL_EFFECT));
    Info.m_StatSgnl1.push_back(PellBattle_CreateScreenEffect(Template));
    if (bSecond)
    {
        Info.m_StatSgnl2.push_back(PellBattle_CreateScreenEffect(Template));
        ++Info.m_StatSgnl2Count;
    }
    // m_StatSgnl2 holds entries only for the marked rows: marks 1, 0, 1 go with three first
    // signals but two second ones, so the third row's second signal is at index 1.
    Info.m_StatSgnl2Used.push_back(bSecond ? 1 : 0);
    Info.m_StatusNames.push_back(_StatusName(QuorPlanSheet::battle_status_union, Status));
    // A missing offset places the signal at the list's own point.
    FPellSignalOffset Offset;
    Row.ApplyFloat(U_OFFSET_X, Offset.X);
    Row.ApplyFloat(U_OFFSET_Y, Offset.Y);
    Info.m_StatSgnlOffset.push_back(Offset);
    ++Info.m_StatSgnl1Count;
}
} // namespace

UParticleSystem* PellBattle_FindStatusEffect(const FString& Name)
{
    const FString Object = Name.Trim();
    if (Object.IsEmpty() || Object == TEXT("-1"))
        return nullptr;
    if (UObject* Package = StaticFindObject(UPackage::StaticClass(), nullptr, PELLSTATUS_EFFECT_PACKAGE))
        if (auto* Found = Cast<UParticleSystem>(StaticFindObject(UParticleSystem::StaticClass(), Package, Object)))
            return Found;
    // Not loaded at battle start: one load by name, quietly.
    FString Error;
    // A failed load isn't remembered, so a row that names a missing effect tries the load again
    // each time it is applied.
    return Cast<UParticleSystem>(
        StaticLoadObject(UParticleSystem::StaticClass(), PELLSTATUS_EFFECT_PACKAGE, *Object, &Error));
}

void PellBattle_ReleaseUnionSignals(FPellUnionInfo& Info)
{
    _ClearUnionSignals(Info);
    Info.m_StatSgnlOffset.clear();
    Info.m_StatSgnl1Timer = Info.m_StatSgnl2Timer = 0.0f;
    Info.m_StatSgnl1Index = Info.m_StatSgnl2Index = 0;
}

void PellBattle_ReleaseUnitSignals(FPellUnitInfo& Info)
{
    _ClearUnitSignals(Info);
    // The slots themselves stay, because a down status later fills them by walking over
    // m_DeathSgnl.
    for (UParticleSystemComponent*& Component : Info.m_DeathSgnl)
        PellBattle_ReleaseScreenEffect(Component);
}

void PellBattle_RefreshUnionStatusDisplay(UPellBattleMenu& Menu, FPellUnionInfo& Info)
{
    PellBattle_ReleaseUnionSignals(Info);
    // Rows have to beat these values, so from -1 even a row of priority 0 is taken.
    Info.m_FacePriority = Info.m_StatSgnlPriority = Info.m_PlatePriority = Info.m_FrontPriority = -1;
    // Cleared so that a down status still held counts as new below and, outside command input,
    // brings back the big signal that the release above has dropped.
    Info.m_RowFlags &= ~PELLUNION_NO_COMMAND;
    PellBattle_ApplyUnionStatusDisplay(Menu, Info, -1);
    // Ascending order decides ties: in a priority group the lowest status keeps an equal priority,
    // while a field without one ends with the highest status that gives it.
    for (int32 Status = 0; Status < PELLSTATUS_COUNT; ++Status)
        if (_HasStatus(Info.m_BadStatus1, Info.m_BadStatus2, Status))
            PellBattle_ApplyUnionStatusDisplay(Menu, Info, Status);
}

void PellBattle_ApplyUnionStatusDisplay(UPellBattleMenu& Menu, FPellUnionInfo& Info, int32 Status)
{
    const FStatusRow Row{Menu.m_UnionStatusTable, Status + 1};
    if (!Row.IsValid())
        return;
    // A row wins the face fields as a group, but a cell it leaves empty keeps the value of the row
    // it beat.
    if (Row.Given(U_FACE_PRIORITY) && Row.Int(U_FACE_PRIORITY) > Info.m_FacePriority)
    {
        Info.m_FacePriority = Row.Int(U_FACE_PRIORITY);
        Row.ApplyColour(U_FACE_COLOUR, Info.m_FaceColor);
        Row.ApplyFloat(U_FACE_SAIDO, Info.m_FaceSaido);
        Row.ApplyInt(U_FACE_SWITCH, Info.m_FaceAnimSwitch);
        Row.ApplyFloat(U_FACE_SPEED, Info.m_FaceAnimSpeed);
    }
    // Runs before the down-status step further on, which puts its big signal in entry 0; run after
    // it, a row of a higher level would clear that signal again.
    _AddUnionSignal(Info, Row, Status);
    if (Row.Given(U_PLATE_PRIORITY) && Row.Int(U_PLATE_PRIORITY) > Info.m_PlatePriority)
    {
        Info.m_PlatePriority = Row.Int(U_PLATE_PRIORITY);
        Row.ApplyColour(U_PLATE_COLOUR, Info.m_PlateColor);
        Row.ApplyFloat(U_PLATE_VALUE, Info.m_PlateValue);
        Row.ApplyInt(U_PLATE_SWITCH, Info.m_PlateAnimSwitch);
        Row.ApplyFloat(U_PLATE_SPEED, Info.m_PlateAnimSpeed);
    }
    if (Row.Given(U_FRONT_PRIORITY) && Row.Int(U_FRONT_PRIORITY) > Info.m_FrontPriority)
    {
        Info.m_FrontPriority = Row.Int(U_FRONT_PRIORITY);
        // Row 0 takes the front colour from the union's type, so its colour cells have no effect.
        if (Status < 0)
            Info.m_FrontColor = Info.m_TypeColorBase;
        else
            Row.ApplyColour(U_FRONT_COLOUR, Info.m_FrontColor);
        Row.ApplyFloat(U_FRONT_VALUE, Info.m_FrontValue);
        Row.ApplyInt(U_FRONT_SWITCH, Info.m_FrontAnimSwitch);
        Row.ApplyFloat(U_FRONT_SPEED, Info.m_FrontAnimSpeed);
    }
    Row.ApplyColour(U_NAME_COLOUR, Info.m_NameColor);
    Row.ApplyColour(U_HP_COLOUR, Info.m_HpNumberColor);
    Row.ApplyColour(U_AP_COLOUR, Info.m_ApNumberColor);
    Row.ApplyColour(U_EXTRA_COLOUR, Info.m_ExtraColor);
    Row.ApplyInt(U_MORALE_SWITCH, Info.m_MoraleAnimSwitch);
    // The gauge belongs to the menu and not to Info, so unions share these three fields and the
    // last value applied stays.
    if (UPellBattleTotalTensionGauge* Gauge = Menu.GetTotalTensionGauge())
    {
        Row.ApplyFloat(U_GAUGE_SHADE, Gauge->m_BrightOrDark);
        Row.ApplyFloat(U_GAUGE_SWITCH, Gauge->m_AnimSwitch);
        Row.ApplyFloat(U_GAUGE_SPEED, Gauge->m_AnimSpeed);
    }
    Row.ApplyInt(U_MORALE_SHADE, Info.m_MoraleBrightOrDark);
    Row.ApplyFloat(U_MORALE_SPEED, Info.m_MoraleAnimSpeed);
    for (int32 I = 0; I < 6; ++I)
        if (Row.Given(U_IMAGE_BITS[I]))
        {
            // Index 4, for example, is column 45 and bit 6. The check above matters: a missing
            // cell reads as -1, whose lowest bit is 1, and would set the bit.
            const uint32 Bit = 1u << (2 + I);
            Info.m_ImageBits = (Row.Int(U_IMAGE_BITS[I]) & 1) ? (Info.m_ImageBits | Bit) : (Info.m_ImageBits & ~Bit);
        }
    if (_IsDownStatus(Status))
    {
        // The flag is raised below, so with both down statuses held the big signal is made just
        // once; during command input it isn't made at all, though the flag is still set.
        if (!(Info.m_RowFlags & PELLUNION_NO_COMMAND) && !Menu.IsCommandInput())
        {
            UParticleSystemComponent* Big = PellBattle_CreateScreenEffect(_Template(Menu.m_StatSgnl1List, 0));
            _ReplaceFirst(Info.m_StatSgnl1, Big);
            _ShowAtPark(Big);
        }
        Info.m_RowFlags |= PELLUNION_NO_COMMAND;
    }
    if (UPellBattleNaviMap* Map = Menu.GetNaviMap())
    {
        // A missing cell reads as -1, which asks for neither hidden nor shown, so the marker is
        // left as it is.
        const int32 Marker = Row.Int(U_NAVI_MARKER);
        // The map's union marker.
        if (Marker == 0 || Marker == 1)
            Map->SetUnionMarkerVisible(Info.m_UnionId, Marker == 1);
    }
}

void PellBattle_RefreshUnitStatusDisplay(UPellBattleMenu& Menu, FPellUnitInfo& Info)
{
    Info.m_DotPriority = Info.m_StatSgnlPriority = -1;
    _ClearUnitSignals(Info);
    // A unit last shown as down has its death signals and gray order entry undone first; if it is
    // still down, the apply calls below turn the entry gray again.
    if (Info.m_UnitFlags & PELLUNIT_DOWN)
    {
        Info.m_UnitFlags &= ~PELLUNIT_DOWN;
        for (UParticleSystemComponent*& Component : Info.m_DeathSgnl)
            PellBattle_ReleaseScreenEffect(Component);
        if (UPellBattleActionOrderList* Order = Menu.GetActOrderList())
            if (FPellActOrdInfo* Entry = Order->FindEntry(Info.m_UnitId); Entry && Entry->m_bGray)
            {
                Entry->m_bGray = false;
                Order->SetFaceEffect(Info.m_UnitId, nullptr);
            }
    }
    PellBattle_ApplyUnitStatusDisplay(Menu, Info, -1);
    for (int32 Status = 0; Status < PELLSTATUS_COUNT; ++Status)
        if (_HasStatus(Info.m_BadStatus1, Info.m_BadStatus2, Status))
            PellBattle_ApplyUnitStatusDisplay(Menu, Info, Status);
}

void PellBattle_ApplyUnitStatusDisplay(UPellBattleMenu& Menu, FPellUnitInfo& Info, int32 Status)
{
    const FStatusRow Row{Menu.m_UnitStatusTable, Status + 1};
    if (!Row.IsValid())
        return;
    if (Row.Given(N_DOT_PRIORITY) && Row.Int(N_DOT_PRIORITY) > Info.m_DotPriority)
    {
        Info.m_DotPriority = Row.Int(N_DOT_PRIORITY);
        Row.ApplyColour(N_DOT_COLOUR, Info.m_DotColor);
        Row.ApplyInt(N_DOT_SWITCH, Info.m_DotAnimSwitch);
    }
    // Unlike a union, a unit keeps the entries of lower levels.
    if (Row.Given(N_SIGNAL_LEVEL))
    {
        const int32 Level = Row.Int(N_SIGNAL_LEVEL);
        // The outcome depends on the order of the rows: levels 1 then 3 leave one entry, 3 then 1
        // leave two.
        if (Level > Info.m_StatSgnlPriority)
        {
            Info.m_StatSgnlPriority = Level;
            _ClearUnitSignals(Info);
        }
        // A colour the row leaves out stays white.
        FLinearColor Text(1.0f, 1.0f, 1.0f, 1.0f), Face(1.0f, 1.0f, 1.0f, 1.0f);
        Row.ApplyColour(N_TEXT_COLOUR, Text);
        Row.ApplyColour(N_FACE_COLOUR, Face);
        Info.m_StatColorA.push_back(Text);
        Info.m_StatColorB.push_back(Face);
        // A missing switch or speed is stored as -1, because a fresh entry has no older value that
        // could be kept.
        Info.m_StatParamInt.push_back(Row.Int(N_FACE_SWITCH));
        Info.m_StatParamFloat.push_back(Row.Float(N_FACE_SPEED));
        Info.m_StatSgnl.push_back(
            PellBattle_CreateScreenEffect(PellBattle_FindStatusEffect(Row.Text(N_SIGNAL_EFFECT))));
        Info.m_StatusNames.push_back(_StatusName(QuorPlanSheet::battle_status_unit, Status));
        ++Info.m_StatSgnlCount;
    }
    if (!_IsDownStatus(Status))
        return;
    // The first down status since the flag was cleared makes the effects; a second one finds
    // PELLUNIT_DOWN set and skips this.
    if (!(Info.m_UnitFlags & PELLUNIT_DOWN) && !Menu.IsCommandInput())
    {
        for (UParticleSystemComponent*& Component : Info.m_DeathSgnl)
        {
            PellBattle_ReleaseScreenEffect(Component);
            Component = PellBattle_CreateScreenEffect(_Template(Menu.m_MiscSgnlList, 2));
        }
        _ReplaceFirst(Info.m_StatSgnl, PellBattle_CreateScreenEffect(_Template(Menu.m_UnionSgnlList, 1)));
    }
    // Guarded by the entry's own m_bGray, not by the unit's flag, so the order list turns gray
    // during command input too.
    if (UPellBattleActionOrderList* Order = Menu.GetActOrderList())
        if (FPellActOrdInfo* Entry = Order->FindEntry(Info.m_UnitId); Entry && !Entry->m_bGray)
        {
            Entry->m_bGray = true;
            Order->SetFaceEffect(Info.m_UnitId, _Template(Menu.m_StatSgnl1List, 0));
            _ShowAtPark(Entry->m_FacePSC);
        }
    // Set last, since the effect step above tests it.
    Info.m_UnitFlags |= PELLUNIT_DOWN;
}

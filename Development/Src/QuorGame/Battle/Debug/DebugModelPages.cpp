#include "Development/Src/QuorGame/Battle/Debug/DebugModelPages.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugScreen.h"
#include "Platform/Core/Math.h"

#include <array>

namespace
{
namespace P = DebugPad;
using FCharacterRow = FQuorPlanDataunit_charactersSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategorySizeRow = FQuorPlanDataequipment_category_sizeSt;
using FEquipmentTypeRow = FQuorPlanDataequipment_typeSt;
using FEqStyleRow = FQuorPlanDataequipment_eqstyleSt;

constexpr uint32 BLUE = 0x800000CFu;
constexpr uint32 RED = 0x80CF0000u;
constexpr uint32 TEAL = 0x80003F3Fu;
constexpr uint32 CYAN = 0x8000CFCFu;
constexpr uint32 PURPLE = 0x803F003Fu;
constexpr int32 TitleX = 64;
constexpr int32 TitleY = 64;
constexpr int32 EntryX = 88;
constexpr int32 MarkX = 68;

// int N of row 0 of t_debug_work; a scratch int when the row lacks it.
s_int& _W(int32 N)
{
    static s_int Scratch;
    if (int32* V = DebugConsole_RowInt(PLANDTID_t_debug_work, 0, N))
        return *V;
    Scratch = 0;
    return Scratch;
}

void _Clear(int32 First, int32 Last, int32 Value = 0)
{
    for (int32 N = First; N <= Last; ++N)
        _W(N) = Value;
}

void _Title(const char* Text)
{
    DebugScreen_Print(TitleX, TitleY, Text);
}

template <class... A> void _Entry(int32 Row, const char* Format, A... Values)
{
    DebugScreen_Print(EntryX, DebugScreen_RowY(Row), Format, Values...);
}

// -1, +1 or 0 from left and right (with repeat).
int32 _LeftRight()
{
    return DebugPad_Repeat(P::Left) ? -1 : DebugPad_Repeat(P::Right) ? 1 : 0;
}

// A list cursor moved by up and down (with repeat), wrapped over Count rows.
void _MoveCursor(s_int& Cursor, int32 Count)
{
    if (DebugPad_Repeat(P::Up))
        Cursor = DebugScreen_Wrap(Cursor, -1, Count);
    else if (DebugPad_Repeat(P::Down))
        Cursor = DebugScreen_Wrap(Cursor, 1, Count);
}

// Value moved by Step on left or right, kept at Floor or above.
void _StepAtLeast(s_int& Value, int32 Step, int32 Floor)
{
    Value = Max(Floor, Value + _LeftRight() * Step);
}

int32 _Rows(int32 Sheet)
{
    return DebugConsole_RowCount(Sheet);
}

const FCharacterRow* _Character(int32 Row)
{
    return BattleRecord_FindRow<FCharacterRow>(PLANDTID_unit_characters, Row);
}

struct FCylinder
{
    int32 Radius = 0;
    int32 Height = 0;
};

FCylinder _CylinderOf(int32 Row)
{
    const FCharacterRow* C = _Character(Row);
    if (!C || C->km_use_cylinder == 0)
        return {};
    return {int32(C->km_cylinder_radius), int32(C->km_cylinder_height)};
}

// An equipment_data row; nullptr for a negative (no weapon) or missing row.
const FEquipmentRow* _Weapon(int32 Row)
{
    return Row >= 0 ? BattleRecord_FindRow<FEquipmentRow>(PLANDTID_equipment_data, Row) : nullptr;
}

// The shield flag of an equipment_data row through its category size and type.
int32 _IsShield(const FEquipmentRow& W)
{
    const auto* Size =
        BattleRecord_FindRow<FCategorySizeRow>(PLANDTID_equipment_category_size, W.km_category_size_row);
    const auto* Type =
        Size ? BattleRecord_FindRow<FEquipmentTypeRow>(PLANDTID_equipment_type, Size->km_type_row) : nullptr;
    return Type ? int32(Type->km_is_shield) : 0;
}

// One weapon model (and its timeline, with effects) on a hand and slot.
void _AttachModel(int32 Unit, int32 Model, int32 Material, int32 Timeline, int32 Hand, int32 Shield,
                  int32 Slot, int32 bEffects)
{
    if (Model >= 0)
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, Unit, Model, Hand, Shield, Slot, Material, 1);
    if (Timeline >= 0 && bEffects != 0)
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipVorl, 5, Unit, Hand, Shield, Slot, Timeline);
}

// ---- Model and motion test fields ----

namespace MW
{
constexpr int32 Step = 4;
constexpr int32 Cursor = 5;
constexpr int32 CreateCursor = 6;
constexpr int32 TargetCursor = 7;
constexpr int32 UnitCount = 8;
constexpr int32 Character = 19;
constexpr int32 X = 20;
constexpr int32 Y = 21;
constexpr int32 Angle = 22;
constexpr int32 Material = 23;
constexpr int32 Target = 35;
constexpr int32 Weapon = 36;
constexpr int32 Motion = 37;
constexpr int32 Shield = 38;
constexpr int32 CharaMaterial = 39;
constexpr int32 WeaponMaterial = 40;
constexpr int32 WeaponMaterialChange = 41;
constexpr int32 Effect = 42;
constexpr int32 Leave = 51;
constexpr int32 Preload = 52;
constexpr int32 TargetX = 67;
constexpr int32 TargetY = 68;
constexpr int32 TargetRot = 69;
constexpr int32 RagdollAngle = 83;
constexpr int32 RagdollPower = 84;
constexpr int32 RagdollWeight = 85;
constexpr int32 RagdollDead = 86;
constexpr int32 AutoPending = 99;
constexpr int32 AutoCharacter = 100;
constexpr int32 AutoX = 101;
constexpr int32 AutoY = 102;

constexpr int32 MainEntries = 3;
constexpr int32 CreateRows = 8;
constexpr int32 TargetRows = 15;
} // namespace MW

bool _PreloadRuns()
{
    return _W(MW::Preload) >= 0;
}

int32 _TargetUnit()
{
    return tvarnik_debug_motion_calc_uid(_W(MW::Target));
}

// The button sets of the target test: X, Y, A, B in this order of precedence
// give (hand 1, slot 0), (hand 0, slot 0), (hand 1, slot 1), (hand 0, slot 1).
struct FHandSlot
{
    int32 Hand = -1;
    int32 Slot = -1;
};

FHandSlot _HandSlot(bool (*Read)(int32))
{
    static constexpr std::array<std::array<int32, 3>, 4> Sets = {
        {{P::X, 1, 0}, {P::Y, 0, 0}, {P::A, 1, 1}, {P::B, 0, 1}}};
    for (const auto& S : Sets)
        if (Read(S[0]))
            return {S[1], S[2]};
    return {};
}

void _WeaponButtons()
{
    const FHandSlot H = _HandSlot(&DebugPad_Repeat);
    if (H.Hand >= 0)
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipModel, 7, _TargetUnit(), _W(MW::Weapon), H.Hand,
                       _W(MW::Shield), H.Slot, _W(MW::WeaponMaterial), 1);
}

// The chosen define_eqbind_effect row is the timeline attached.
void _EffectButtons()
{
    const FHandSlot H = _HandSlot(&DebugPad_Repeat);
    if (H.Hand >= 0)
        Battle_Builtin(EBuiltin::_Prog_UnitSetEquipVorl, 5, _TargetUnit(), H.Hand, _W(MW::Shield), H.Slot,
                       _W(MW::Effect));
}

void _MaterialButtons()
{
    const FHandSlot H = _HandSlot(&DebugPad_Pressed);
    if (H.Hand >= 0)
        Battle_Builtin(EBuiltin::_Prog_UnitChangeEquipModel, 5, _TargetUnit(), H.Hand, _W(MW::Shield), H.Slot,
                       _W(MW::WeaponMaterialChange));
}

// The target model's position as the battle host reports it.
struct FModelPos
{
    int32 X, Y, Rot;
};

FModelPos _ModelPos(int32 Unit)
{
    const int32 Packed = Battle_Builtin(EBuiltin::_Prog_GetPosUnitModelXY, 1, Unit);
    return {Battle_Builtin(EBuiltin::_Prog_xy2x, 1, Packed), Battle_Builtin(EBuiltin::_Prog_xy2y, 1, Packed),
            Battle_Builtin(EBuiltin::_Prog_GetPosUnitModelRot, 1, Unit)};
}

// ---- Menu-model test fields ----

namespace MM
{
constexpr int32 SlotCount = 8;
constexpr int32 State = 19;
constexpr int32 Request = 35;
constexpr int32 Shown = 51;
constexpr int32 Handle = 67;
constexpr int32 Actor = 83;
constexpr int32 LoadStart = 115;
constexpr int32 Cursor = 99;
constexpr int32 Slot = 100;
constexpr int32 Model = 101;
constexpr int32 Material = 102;
constexpr int32 Character = 103;
constexpr int32 Frame = 104;
constexpr int32 Effect = 105;
constexpr int32 Motion = 106;

constexpr int32 Rows = 7;
constexpr int32 Materials = 16;
constexpr int32 Idle = 0;
constexpr int32 Loading = 1;
constexpr int32 Loaded = 2;
} // namespace MM

s_int& _Slot(int32 Field, int32 Slot)
{
    return _W(Field + Slot);
}

// ---- Preload test fields ----

namespace PL
{
constexpr int32 State = 19;
constexpr int32 Cursor = 20;
constexpr int32 First = 21;
constexpr int32 Count = 22;
constexpr int32 StartTime = 24;
constexpr int32 EndTime = 25;
constexpr int32 HasResult = 26;
constexpr int32 Finished = 35;
constexpr int32 Rows = 4;
constexpr int32 HandlePlaces = 32;
constexpr std::array<int32, 4> HandleGroups = {83, 99, 115, 131};
} // namespace PL

s_int& _PreloadHandle(int32 Item)
{
    return _W(PL::HandleGroups[size_t(Item / 8)] + Item % 8);
}

// ---- Collision setting fields ----

namespace CS
{
constexpr int32 State = 19;
constexpr int32 Character = 21;
constexpr int32 Shown = 22;
constexpr int32 Radius = 23;
constexpr int32 Height = 24;
constexpr int32 Motion = 25;
} // namespace CS

void _CreateCollisionModel(int32 Row, int32 Radius, int32 Height)
{
    Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, 0, Row, 0, 0, 0, Radius, Height, 0);
}
} // namespace

// ---- Model and motion test ----

int32 tvarnik_debug_motion_weapon_init()
{
    _Clear(MW::Step, 10);
    _Clear(MW::Character, MW::Angle);
    _W(MW::Leave) = 0;
    _W(MW::AutoPending) = 0;
    _W(MW::Material) = -1;
    _W(MW::Preload) = -1;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_weapon_init, 0)

int32 tvarnik_debug_motion_weapon_main()
{
    s_int& Step = _W(MW::Step);
    s_int& Cursor = _W(MW::Cursor);
    if (Step == 0)
    {
        bool bSelect = false;
        if (DebugPad_Repeat(P::Up))
            Cursor = DebugScreen_Wrap(Cursor, -1, MW::MainEntries);
        else if (DebugPad_Repeat(P::Down))
            Cursor = DebugScreen_Wrap(Cursor, 1, MW::MainEntries);
        else if (DebugPad_Pressed(P::B))
            Cursor = 2;
        else if (DebugPad_Repeat(P::A))
            bSelect = true;
        if (bSelect)
        {
            switch (Cursor)
            {
                case 0:
                    _W(MW::CreateCursor) = 0;
                    break;
                case 1:
                    tvarnik_debug_motion_weapon_attach_init();
                    break;
                case 2:
                    break;
                default:
                    Battle_Assert(0, "MotWep Debug : Invalid Sub Init step.(%d)\n", int32(Step));
                    break;
            }
            Step = 1;
        }
        _Title("<--Motion & Weapon Test-->");
        _Entry(0, "Create Unit");
        _Entry(1, "Target Test");
        _Entry(2, _W(MW::UnitCount) == 0 ? "Back to Main Menu." : "Exit(Force Battle End)");
        DebugScreen_Cursor(MarkX, Cursor);
        DebugScreen_Frame(56, 56, 256, 80, BLUE);
        return 0;
    }
    if (Step != 1)
    {
        Battle_Assert(0, "MotWep Debug : Invalid Main step.(%d)\n", int32(Step));
        return 0;
    }
    int32 Finished = 0;
    switch (Cursor)
    {
        case 0:
            Finished = tvarnik_debug_motion_create_model_main();
            break;
        case 1:
            Finished = tvarnik_debug_motion_weapon_attach_main();
            break;
        case 2:
            if (_W(MW::UnitCount) > 0)
                Battle_Builtin(EBuiltin::_Prog_FinishBattle, 0);
            else
            {
                _W(MW::Leave) = 1;
                Finished = 1;
            }
            break;
        default:
            Battle_Assert(0, "MotWep Debug : Invalid Sub Main step.(%d)\n", int32(Step));
            break;
    }
    if (Finished == 0)
        return 0;
    if (_W(MW::Leave) != 0)
        return 1;
    Step = 0;
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_motion_weapon_main, 0)

int32 tvarnik_debug_motion_create_model_main()
{
    tvarnik_debug_motion_create_model_draw_menu();
    tvarnik_debug_motion_check_preload_finished();
    return tvarnik_debug_motion_create_model_ctrl();
}
BATTLE_FUNCTION(tvarnik_debug_motion_create_model_main, 0)

int32 tvarnik_debug_motion_create_model_ctrl()
{
    s_int& Cursor = _W(MW::CreateCursor);
    _MoveCursor(Cursor, MW::CreateRows);
    switch (Cursor)
    {
        case 0:
        {
            const int32 Step = DebugPad_Held(P::LB) ? 10 : DebugPad_Held(P::RB) ? 100 : 1;
            s_int& Character = _W(MW::Character);
            Character = DebugScreen_Wrap(Character, _LeftRight() * Step, _Rows(PLANDTID_unit_characters));
            break;
        }
        case 1:
            _StepAtLeast(_W(MW::Material), 1, -1);
            break;
        case 2:
        case 3:
            _W(Cursor == 2 ? MW::X : MW::Y) += _LeftRight() * 150;
            break;
        case 4:
            _W(MW::Angle) = DebugScreen_Wrap(_W(MW::Angle), _LeftRight() * 10, 360);
            break;
        case 5:
            if (!_PreloadRuns() && DebugPad_Repeat(P::A))
            {
                const int32 Handle = Battle_Builtin(EBuiltin::_Prog_PreLoadUnitCharacter, 6,
                                                    _W(MW::Character), -1, -1, -1, -1, -1);
                _W(MW::Preload) = Handle;
                Battle_Assert(Handle >= 0 ? 1 : 0, "PreLoad Test Failed.");
                Battle_DebugPrintf("PreLoad Start.\n");
            }
            break;
        case 6:
            if (DebugPad_Repeat(P::A) || _W(MW::AutoPending) != 0)
                tvarnik_debug_motion_createmodel();
            break;
        case 7:
            if (DebugPad_Repeat(P::A))
                return 1;
            break;
        default:
            Battle_Assert(0, "MotWep CreateModel Ctrl Invalid Step.(%d)", int32(Cursor));
            break;
    }
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_motion_create_model_ctrl, 0)

int32 tvarnik_debug_motion_check_preload_finished()
{
    if (_PreloadRuns() && Battle_Builtin(EBuiltin::_Prog_PreLoad_IsFinished, 1, _W(MW::Preload)) != 0)
    {
        _W(MW::Preload) = -1;
        Battle_DebugPrintf("Preload Finished!\n");
    }
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_check_preload_finished, 0)

int32 tvarnik_debug_motion_calc_uid(int32 N)
{
    return Battle_Builtin(EBuiltin::_Prog_MakeUnitId, 3, N / 40, (N / 5) % 8, N % 5);
}
BATTLE_FUNCTION(tvarnik_debug_motion_calc_uid, 1)

int32 tvarnik_debug_motion_createmodel()
{
    const int32 N = _W(MW::UnitCount);
    const int32 Unit = tvarnik_debug_motion_calc_uid(N);
    const bool bAuto = _W(MW::AutoPending) != 0;
    const int32 Character = _W(bAuto ? MW::AutoCharacter : MW::Character);
    const int32 X = _W(bAuto ? MW::AutoX : MW::X);
    const int32 Y = _W(bAuto ? MW::AutoY : MW::Y);
    const int32 Angle = _W(MW::Angle);
    const FCylinder Cylinder = _CylinderOf(Character);
    const FCharacterRow* C = _Character(Character);
    const int32 Material = _W(MW::Material) >= 0 ? _W(MW::Material)
                           : C                   ? int32(C->km_default_material_id)
                                                 : 0;
    const int32 Rotation = int32(int64(Angle) * 65535 / 360);
    Battle_Builtin(EBuiltin::_Prog_CreateUnitModel, 8, Unit, Character, X, Y, Rotation, Cylinder.Radius,
                   Cylinder.Height, Material);
    Battle_CallByName("Script_SetUnitRetPosition_Direct", -1, N, X, Y);
    _W(MW::UnitCount) = N + 1;
    _W(MW::AutoPending) = 0;
    Battle_DebugPrintf("ModelCreareParameter\n");
    Battle_DebugPrintf("Uid = %d, Mid = %d, UPX = %d, UPY = %d, URD = %d, Cx = %d, Cy = %d\n", Unit,
                       Character, X, Y, Rotation, Cylinder.Radius, Cylinder.Height);
    return Unit;
}
BATTLE_FUNCTION(tvarnik_debug_motion_createmodel, 0)

int32 tvarnik_debug_motion_create_model_draw_menu()
{
    const int32 Character = _W(MW::Character);
    _Title("<--Create Unit-->");
    _Entry(0, "Model No : %d / %d (ID = %d)", Character + 1, _Rows(PLANDTID_unit_characters), Character);
    if (_W(MW::Material) < 0)
        _Entry(1, "Material ID : Default");
    else
        _Entry(1, "Material ID : %d", int32(_W(MW::Material)));
    _Entry(2, "Position x : %d", int32(_W(MW::X)));
    _Entry(3, "Position y : %d", int32(_W(MW::Y)));
    _Entry(4, "Angle      : %d", int32(_W(MW::Angle)));
    _Entry(5, _PreloadRuns() ? "Now PreLoading!" : "PreLoad!");
    _Entry(6, "Create!");
    _Entry(7, "Back to Main Menu");
    DebugScreen_Cursor(MarkX, _W(MW::CreateCursor));
    const uint32 Fill = _PreloadRuns() ? RED : TEAL;
    DebugScreen_Frame(56, 56, 256, 160, Fill);

    const FCharacterRow* C = _Character(Character);
    const FCylinder Cylinder = _CylinderOf(Character);
    DebugScreen_Print(328, 64, "<Model Attributes Info>");
    DebugScreen_Print(328, 80, "Default Material ID : %d", C ? int32(C->km_default_material_id) : 0);
    DebugScreen_Print(328, 96, "Cylinder Radius : %d", Cylinder.Radius);
    DebugScreen_Print(328, 112, "Cylinder Height : %d", Cylinder.Height);
    DebugScreen_Print(328, 128, C && C->km_use_shadow != 0 ? "Use Shadow : Yes" : "Use Shadow : No");
    DebugScreen_Frame(320, 56, 256, 160, Fill);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_create_model_draw_menu, 0)

int32 tvarnik_debug_motion_weapon_attach_main()
{
    tvarnik_debug_motion_weapon_attach_draw_menu();
    return tvarnik_debug_motion_weapon_attach_ctrl();
}
BATTLE_FUNCTION(tvarnik_debug_motion_weapon_attach_main, 0)

int32 tvarnik_debug_motion_weapon_attach_init()
{
    _Clear(MW::Target, MW::Effect);
    _Clear(MW::TargetX, MW::TargetRot);
    _W(MW::RagdollAngle) = 0;
    _W(MW::RagdollPower) = 0;
    _W(MW::RagdollDead) = 0;
    _W(MW::RagdollWeight) = 100;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_weapon_attach_init, 0)

int32 tvarnik_debug_motion_weapon_attach_ctrl()
{
    const int32 Units = _W(MW::UnitCount);
    if (Units <= 0)
        return DebugPad_Repeat(P::A) ? 1 : 0;

    s_int& Cursor = _W(MW::TargetCursor);
    _MoveCursor(Cursor, MW::TargetRows);

    // The page's own position, starting at 0.
    struct FMove
    {
        int32 Button, Field, Step;
    };
    static constexpr FMove Moves[] = {{P::PadUp, MW::TargetY, -10},   {P::PadDown, MW::TargetY, 10},
                                      {P::PadLeft, MW::TargetX, -10}, {P::PadRight, MW::TargetX, 10},
                                      {P::LT, MW::TargetRot, 1024},   {P::RT, MW::TargetRot, -1024}};
    bool bMoved = false;
    for (const FMove& M : Moves)
        if (DebugPad_Held(M.Button))
        {
            _W(M.Field) += M.Step;
            bMoved = true;
        }
    _W(MW::TargetRot) = DebugScreen_Wrap(_W(MW::TargetRot), 0, 65536);
    if (bMoved)
        Battle_Builtin(EBuiltin::_Prog_SetPosUnitModel, 4, _TargetUnit(), _W(MW::TargetX), _W(MW::TargetY),
                       _W(MW::TargetRot));

    const int32 Unit = _TargetUnit();
    switch (Cursor)
    {
        case 0:
            _W(MW::Target) = DebugScreen_Wrap(_W(MW::Target), _LeftRight(), Units);
            break;
        case 1:
            _StepAtLeast(_W(MW::Motion), 1, 0);
            if (DebugPad_Repeat(P::A))
                Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Unit, _W(MW::Motion));
            break;
        case 2:
            _W(MW::Weapon) = DebugScreen_Wrap(_W(MW::Weapon), _LeftRight(), _Rows(PLANDTID_equipment_model));
            _WeaponButtons();
            break;
        case 3:
            _StepAtLeast(_W(MW::WeaponMaterial), 1, 0);
            _WeaponButtons();
            break;
        case 4:
            _W(MW::Effect) =
                DebugScreen_Wrap(_W(MW::Effect), _LeftRight(), _Rows(PLANDTID_define_eqbind_effect));
            _EffectButtons();
            break;
        case 5:
            if (DebugPad_Repeat(P::A) || DebugPad_Repeat(P::Left) || DebugPad_Repeat(P::Right))
                _W(MW::Shield) = _W(MW::Shield) != 0 ? 0 : 1;
            break;
        case 6:
            _StepAtLeast(_W(MW::CharaMaterial), 1, 0);
            if (DebugPad_Repeat(P::A))
                Battle_Builtin(EBuiltin::_Prog_ChangeUnitMaterial, 2, Unit, _W(MW::CharaMaterial));
            break;
        case 7:
            _StepAtLeast(_W(MW::WeaponMaterialChange), 1, 0);
            _MaterialButtons();
            break;
        case 8:
            _W(MW::RagdollAngle) = DebugScreen_Wrap(_W(MW::RagdollAngle), _LeftRight(), 360);
            break;
        case 9:
            _StepAtLeast(_W(MW::RagdollPower), 10, 0);
            break;
        case 10:
            _StepAtLeast(_W(MW::RagdollWeight), 5, 0);
            break;
        case 11:
            if (_LeftRight() != 0)
                _W(MW::RagdollDead) = _W(MW::RagdollDead) != 0 ? 0 : 1;
            break;
        case 12:
            if (DebugPad_Pressed(P::A))
            {
                Battle_Builtin(EBuiltin::_Prog_SetUnitRagdollWeightRate, 2, Unit, _W(MW::RagdollWeight));
                const FModelPos Pos = _ModelPos(Unit);
                Battle_Builtin(EBuiltin::_Prog_BlowRagdoll, 8, Unit, Pos.X, Pos.Y - 100, 170,
                               int32(int64(_W(MW::RagdollAngle)) * 65536 / 360), _W(MW::RagdollPower),
                               _W(MW::RagdollDead), -1);
            }
            break;
        case 13:
        {
            struct FVoice
            {
                int32 Button, Kind, Variant;
            };
            static constexpr FVoice Voices[] = {{P::A, 1, 1}, {P::B, 1, 2}, {P::X, 4, -1}, {P::Y, 5, -1}};
            for (const FVoice& V : Voices)
                if (DebugPad_Pressed(V.Button))
                {
                    Battle_Builtin(EBuiltin::_Prog_CasterVoicePlay, 3, Unit, V.Kind, V.Variant);
                    break;
                }
            break;
        }
        case 14:
            if (DebugPad_Repeat(P::A))
                return 1;
            break;
        default:
            break;
    }
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_motion_weapon_attach_ctrl, 0)

int32 tvarnik_debug_motion_weapon_attach_draw_menu()
{
    _Title("<--Target Test-->");
    const int32 Units = _W(MW::UnitCount);
    if (Units <= 0)
    {
        _Entry(0, "No Unit Entry!");
        _Entry(1, "Please Create Unit.");
        _Entry(3, "Press A Button to Back.");
        DebugScreen_Frame(56, 56, 256, 96, RED);
        return -1;
    }
    const int32 Weapon = _W(MW::Weapon);
    _Entry(0, "Target  No : %d / %d", int32(_W(MW::Target)), Units);
    _Entry(1, "Motion  No : %d (ID = %d)", int32(_W(MW::Motion)), int32(_W(MW::Motion)));
    _Entry(2, "Weapon No : %d / %d (ModelID = %d)", Weapon + 1, _Rows(PLANDTID_equipment_model), Weapon);
    _Entry(3, "Weapon Material No : %d", int32(_W(MW::WeaponMaterial)));
    _Entry(4, "Weapon Effect       : %d", int32(_W(MW::Effect)));
    _Entry(5, "Weapon IsSheild     : %d", int32(_W(MW::Shield)));
    _Entry(6, "Change Character Material No : %d", int32(_W(MW::CharaMaterial)));
    _Entry(7, "Change Weapon    Material No : %d", int32(_W(MW::WeaponMaterialChange)));
    _Entry(8, "Ragdoll Angle  : %d", int32(_W(MW::RagdollAngle)));
    _Entry(9, "Ragdoll Power  : %d", int32(_W(MW::RagdollPower)));
    _Entry(10, "Ragdoll Weight : %d", int32(_W(MW::RagdollWeight)));
    _Entry(11, "Ragdoll Dead   : %d", int32(_W(MW::RagdollDead)));
    _Entry(12, "Play Ragdoll");
    _Entry(13, "Play Actor Voice");
    _Entry(14, "EXIT");
    DebugScreen_Cursor(MarkX, _W(MW::TargetCursor));
    DebugScreen_Frame(56, 56, 288, 272, BLUE);

    const FModelPos Pos = _ModelPos(_TargetUnit());
    DebugScreen_Print(360, 64, "<--Unit Info-->");
    DebugScreen_Print(384, 80, "PositionX : %d", Pos.X);
    DebugScreen_Print(384, 96, "PositionY : %d", Pos.Y);
    DebugScreen_Print(384, 112, "Angle     : %d", Pos.Rot);
    DebugScreen_Frame(352, 56, 192, 80, CYAN);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_weapon_attach_draw_menu, 0)

int32 tvarnik_debug_motion_setauto_param(int32 Character, int32 X, int32 Y, int32 Style, int32 Weapon1,
                                         int32 Weapon2, int32 bEffects)
{
    _W(MW::AutoCharacter) = Character;
    _W(MW::AutoX) = X;
    _W(MW::AutoY) = Y;
    _W(MW::AutoPending) = 1;
    const int32 Unit = tvarnik_debug_motion_createmodel();
    if (Style >= 0)
        if (const FEqStyleRow* S = BattleRecord_FindRow<FEqStyleRow>(PLANDTID_equipment_eqstyle, Style))
            Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, Unit, int32(S->km_motion_type));
    const FCharacterRow* C = _Character(Character);
    if (C && C->km_breed == 3)
        tvarnik_debug_motion_setauto_equip_tharrans(Unit, Weapon1, Weapon2, bEffects);
    else
        tvarnik_debug_motion_setauto_equip_orlens(Unit, Weapon1, Weapon2, bEffects);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_setauto_param, 7)

int32 tvarnik_debug_motion_setauto_equip_orlens(int32 Unit, int32 Weapon1, int32 Weapon2, int32 bEffects)
{
    const std::array<std::array<int32, 2>, 2> Weapons = {{{Weapon1, 1}, {Weapon2, 0}}};
    for (const auto& [Weapon, Hand] : Weapons)
        if (const FEquipmentRow* W = _Weapon(Weapon))
            _AttachModel(Unit, W->km_model_row, W->km_model_flag, W->km_vorl_id, Hand, _IsShield(*W), 0,
                         bEffects);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_setauto_equip_orlens, 4)

int32 tvarnik_debug_motion_setauto_equip_tharrans(int32 Unit, int32 Weapon1, int32 Weapon2, int32 bEffects)
{
    const std::array<std::array<int32, 2>, 2> Weapons = {{{Weapon1, 0}, {Weapon2, 1}}};
    for (const auto& [Weapon, Slot] : Weapons)
        if (const FEquipmentRow* W = _Weapon(Weapon))
        {
            const int32 Shield = _IsShield(*W);
            _AttachModel(Unit, W->km_model_row, W->km_model_flag, W->km_vorl_id, 1, Shield, Slot, bEffects);
            _AttachModel(Unit, W->km_model_row_2, W->km_model_flag_2, W->km_vorl_id_2, 0, Shield, Slot,
                         bEffects);
        }
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_motion_setauto_equip_tharrans, 4)

// ---- Preload test ----

int32 tvarnik_debug_preload_test_init()
{
    _Clear(PL::State, PL::First);
    _Clear(23, PL::HasResult);
    _W(PL::Count) = 1;
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_preload_test_init, 0)

namespace
{
int32 _PreloadCtrl()
{
    s_int& Cursor = _W(PL::Cursor);
    s_int& First = _W(PL::First);
    s_int& Count = _W(PL::Count);
    const int32 Rows = _Rows(PLANDTID_unit_characters);
    if (DebugPad_Repeat(P::Down))
        Cursor = DebugScreen_Wrap(Cursor, 1, PL::Rows);
    else if (DebugPad_Repeat(P::Up))
        Cursor = DebugScreen_Wrap(Cursor, -1, PL::Rows);
    switch (Cursor)
    {
        case 0:
            First = Clamp(First + _LeftRight(), 0, Max(0, Rows - 1));
            break;
        case 1:
            _StepAtLeast(Count, 1, 0);
            break;
        case 2:
            if (DebugPad_Pressed(P::A) && Count >= 1)
            {
                _W(PL::StartTime) = Battle_Builtin(EBuiltin::_Prog_GetTimeMilliSeconds, 0);
                tvarnik_debug_preload_setup();
                return 1;
            }
            break;
        case 3:
            if (DebugPad_Pressed(P::A))
                Battle_Builtin(EBuiltin::_Prog_FinishBattle, 0);
            break;
        default:
            break;
    }
    // The run stays within the sheet.
    Count = Max(0, Min(int32(Count), Rows - First));
    return 0;
}

void _PreloadDrawList()
{
    _Title("<--PreLoad Test-->");
    _Entry(0, "PreLoad Start : %d", int32(_W(PL::First)));
    _Entry(1, "PreLoad Count : %d", int32(_W(PL::Count)));
    _Entry(2, "Start PreLoad!");
    _Entry(3, "Exit");
    DebugScreen_Cursor(MarkX, _W(PL::Cursor));
    DebugScreen_Frame(56, 56, 256, 96, BLUE);
    if (_W(PL::HasResult) != 0)
    {
        const int32 Took = _W(PL::EndTime) - _W(PL::StartTime);
        DebugScreen_Print(64, 168, "<-- Last Result -->");
        DebugScreen_Print(64, 184, "Took time : %d.%03d", Took / 1000, Took % 1000);
        DebugScreen_Frame(56, 160, 256, 48, RED);
    }
}
} // namespace

int32 tvarnik_debug_preload_test_main()
{
    if (_W(PL::State) == 0)
    {
        const int32 bStart = _PreloadCtrl();
        _PreloadDrawList();
        if (bStart == 1)
            _W(PL::State) = 1;
        return 0;
    }
    const int32 Count = _W(PL::Count);
    DebugScreen_Print(64, 64, "Now Preloading(%d / %d)", int32(_W(PL::Finished)), Count);
    DebugScreen_Frame(56, 56, 256, 32, PURPLE);
    _W(PL::Finished) = tvarnik_debug_preload_get_done_count();
    if (_W(PL::Finished) >= Count)
    {
        _W(PL::EndTime) = Battle_Builtin(EBuiltin::_Prog_GetTimeMilliSeconds, 0);
        _W(PL::State) = 0;
        _W(PL::HasResult) = 1;
    }
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_preload_test_main, 0)

int32 tvarnik_debug_preload_setup()
{
    const int32 Count = Min(int32(_W(PL::Count)), PL::HandlePlaces);
    for (int32 I = 0; I < Count; ++I)
        _PreloadHandle(I) =
            Battle_Builtin(EBuiltin::_Prog_PreLoadUnitCharacter, 6, _W(PL::First) + I, -1, -1, -1, -1, -1);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_preload_setup, 0)

int32 tvarnik_debug_preload_get_done_count()
{
    int32 Done = 0;
    const int32 Count = _W(PL::Count);
    for (int32 I = 0; I < Count; ++I)
    {
        if (I >= PL::HandlePlaces)
        {
            Battle_DebugPrintf("Invalid Section detected.\n");
            ++Done;
        }
        else if (Battle_Builtin(EBuiltin::_Prog_PreLoad_IsFinished, 1, _PreloadHandle(I)) != 0)
            ++Done;
    }
    return Done;
}
BATTLE_FUNCTION(tvarnik_debug_preload_get_done_count, 0)

// ---- Menu-model test ----

int32 tvarnik_debug_menutest_init()
{
    for (int32 S = 0; S < MM::SlotCount; ++S)
    {
        _Slot(MM::State, S) = MM::Idle;
        _Slot(MM::Request, S) = -1;
        _Slot(MM::Shown, S) = -1;
        _Slot(MM::Handle, S) = -1;
        _Slot(MM::Actor, S) = -1;
        _Slot(MM::LoadStart, S) = 0;
    }
    _Clear(MM::Cursor, MM::Motion);
    _W(MM::Character) = -1;
    Battle_Builtin(EBuiltin::_Menu_CameraSetFOV, 1, 0x4000);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_menutest_init, 0)

namespace
{
void _ShowActor(EBuiltin Show, int32 Actor)
{
    if (DebugPad_Pressed(P::X))
        Battle_Builtin(Show, 2, Actor, 0);
    else if (DebugPad_Pressed(P::Y))
        Battle_Builtin(Show, 2, Actor, 1);
}

// 1 when the control asks to leave.
int32 _MenuTestCtrl()
{
    s_int& Cursor = _W(MM::Cursor);
    _MoveCursor(Cursor, MM::Rows);
    const int32 Slot = _W(MM::Slot);
    const bool bA = DebugPad_Pressed(P::A);
    const bool bShown = _Slot(MM::Shown, Slot) >= 0;
    s_int& Character = _W(MM::Character);
    switch (Cursor)
    {
        case 0:
            _W(MM::Slot) = DebugScreen_Wrap(Slot, _LeftRight(), MM::SlotCount);
            if (bA)
                _Slot(MM::Request, _W(MM::Slot)) = _W(MM::Model);
            if (_Slot(MM::Shown, _W(MM::Slot)) >= 0)
                _ShowActor(EBuiltin::_Menu_ShowWeaponSkeltalMeshActor, _Slot(MM::Actor, _W(MM::Slot)));
            break;
        case 1:
            _W(MM::Model) = DebugScreen_Wrap(_W(MM::Model), _LeftRight(), _Rows(PLANDTID_equipment_model));
            if (bA)
                _Slot(MM::Request, Slot) = _W(MM::Model);
            break;
        case 2:
            _W(MM::Material) = DebugScreen_Wrap(_W(MM::Material), _LeftRight(), MM::Materials);
            if (bA)
                _Slot(MM::Request, Slot) = _W(MM::Model);
            break;
        case 3:
            _W(MM::Effect) =
                DebugScreen_Wrap(_W(MM::Effect), _LeftRight(), _Rows(PLANDTID_define_eqbind_effect));
            if (bA && bShown)
                Battle_Builtin(EBuiltin::_Menu_BindWeaponEffect, 2, _Slot(MM::Actor, Slot), _W(MM::Effect));
            break;
        case 4:
            if (bA)
            {
                if (Character >= 0)
                    Battle_Builtin(EBuiltin::_Menu_DestroyCharacterSkeltalMeshActor, 1, int32(Character));
                Character = Battle_Builtin(EBuiltin::_Menu_CreateCharacterSkeltalMeshActor, 2, 0, 0);
                Battle_Builtin(EBuiltin::_Menu_SetCharacterPosition, 7, int32(Character), 0, 0, 3000, 0, 0,
                               0);
                Battle_Builtin(EBuiltin::_Menu_ShowCharacterSkeltalMeshActor, 2, int32(Character), 1);
            }
            if (Character >= 0)
                _ShowActor(EBuiltin::_Menu_ShowCharacterSkeltalMeshActor, Character);
            break;
        case 5:
            _StepAtLeast(_W(MM::Motion), 1, 0);
            if (bA && Character >= 0)
                Battle_Builtin(EBuiltin::_Menu_SetCharacterMotion, 3, int32(Character), _W(MM::Motion), 0);
            break;
        case 6:
            return DebugPad_Held(P::A) ? 1 : 0;
        default:
            break;
    }
    return 0;
}

void _MenuTestDraw()
{
    _Title("<--MenuModel Debug Menu-->");
    _Entry(0, "WeaponSlot : %d", int32(_W(MM::Slot)));
    _Entry(1, "WeaponModel : %d", int32(_W(MM::Model)));
    _Entry(2, "WeaponMatrial : %d", int32(_W(MM::Material)));
    _Entry(3, "WeaponEffect : %d", int32(_W(MM::Effect)));
    _Entry(4, "Create Chatacter");
    _Entry(5, "Character Motion : %d", int32(_W(MM::Motion)));
    _Entry(6, "Exit");
    DebugScreen_Cursor(MarkX, _W(MM::Cursor));
    DebugScreen_Frame(56, 56, 256, 144, BLUE);
}
} // namespace

int32 tvarnik_debug_menutest_main()
{
    const int32 bLeave = _MenuTestCtrl();
    _MenuTestDraw();
    const int32 Busy = tvarnik_menutest_weapon_step();
    if (bLeave != 0)
    {
        if (Busy > 0)
        {
            Battle_DebugPrintf("Some job executing now. please wait for done.\n");
            return 0;
        }
        for (int32 S = 0; S < MM::SlotCount; ++S)
            if (_Slot(MM::Shown, S) >= 0)
            {
                Battle_Builtin(EBuiltin::_Menu_DestroyWeaponSkeltalMeshActor, 1, int32(_Slot(MM::Actor, S)));
                Battle_DebugPrintf("WeaponModel[%d]:Final Destroy.\n", S);
            }
        if (_W(MM::Character) >= 0)
        {
            Battle_Builtin(EBuiltin::_Menu_DestroyCharacterSkeltalMeshActor, 1, int32(_W(MM::Character)));
            Battle_DebugPrintf("CharaModel Final Destroy.\n");
        }
        return 1;
    }
    _W(MM::Frame) += 1;
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_menutest_main, 0)

int32 tvarnik_menutest_weapon_step()
{
    int32 Busy = 0;
    for (int32 S = 0; S < MM::SlotCount; ++S)
    {
        const int32 X = -2000 + 571 * S;
        s_int& State = _Slot(MM::State, S);
        s_int& Request = _Slot(MM::Request, S);
        s_int& Shown = _Slot(MM::Shown, S);
        s_int& Actor = _Slot(MM::Actor, S);
        switch (State)
        {
            case MM::Idle:
                if (Request != Shown)
                {
                    if (Shown >= 0)
                    {
                        Battle_Builtin(EBuiltin::_Menu_DestroyWeaponSkeltalMeshActor, 1, int32(Actor));
                        Battle_DebugPrintf("MenuModel[%d]:Destroy.\n", S);
                    }
                    _Slot(MM::LoadStart, S) = Battle_Builtin(EBuiltin::_Prog_GetTimeMilliSeconds, 0);
                    _Slot(MM::Handle, S) = Battle_Builtin(EBuiltin::_Menu_Preload_Weapon, 1, int32(Request));
                    Battle_DebugPrintf("MenuModel[%d]:LoadStart.(Loadid = %d)\n", S, int32(Request));
                    State = MM::Loading;
                }
                else if (Shown >= 0)
                {
                    const int32 R = _W(MM::Frame) * 512;
                    Battle_Builtin(EBuiltin::_Menu_SetWeaponPosition, 7, int32(Actor), X, 0, 3000, R, R / 2,
                                   R / 4);
                }
                break;
            case MM::Loading:
                if (Battle_Builtin(EBuiltin::_Menu_IsPreload_Weapon_Done, 1, int32(_Slot(MM::Handle, S))) !=
                    0)
                {
                    State = MM::Loaded;
                    Battle_DebugPrintf("MenuModel[%d]:LoadFinished.(Time = %d MilliSeconds)\n", S,
                                       Battle_Builtin(EBuiltin::_Prog_GetTimeMilliSeconds, 0) -
                                           _Slot(MM::LoadStart, S));
                }
                break;
            case MM::Loaded:
            {
                Actor = Battle_Builtin(EBuiltin::_Menu_CreateWeaponSkeltalMeshActor, 2, int32(Request),
                                       _W(MM::Material));
                Battle_DebugPrintf("MenuModel[%d]:Create SkeltalMeshActor.(Create ID = %d)\n", S,
                                   int32(Actor));
                Battle_Builtin(EBuiltin::_Menu_SetWeaponPosition, 7, int32(Actor), X, 0, 3000, 0, 0, 0);
                Battle_DebugPrintf("MenuModel[%d]:Positioning.\n", S);
                Battle_Builtin(EBuiltin::_Menu_ShowWeaponSkeltalMeshActor, 2, int32(Actor), 1);
                Battle_DebugPrintf("MenuModel[%d]:Display.\n", S);
                Battle_DebugPrintf("ModelId Renew : Old = %d(Main = %d)\n", int32(Shown), int32(Request));
                Shown = Request;
                State = MM::Idle;
                break;
            }
            default:
                break;
        }
        Busy += State != MM::Idle ? 1 : 0;
    }
    return Busy;
}
BATTLE_FUNCTION(tvarnik_menutest_weapon_step, 0)

// ---- Collision setting ----

int32 tvarnik_debug_collision_setting_init()
{
    _Clear(CS::State, CS::Motion);
    return -1;
}
BATTLE_FUNCTION(tvarnik_debug_collision_setting_init, 0)

int32 tvarnik_debug_collision_setting_step()
{
    s_int& State = _W(CS::State);
    if (State == 0)
    {
        s_int& Row = _W(CS::Character);
        const int32 Rows = _Rows(PLANDTID_unit_characters);
        if (DebugPad_Repeat(P::Left))
            Row = DebugScreen_Wrap(Row, 1, Rows);
        if (DebugPad_Repeat(P::Right))
            Row = DebugScreen_Wrap(Row, -1, Rows);
        if (DebugPad_Repeat(P::A))
        {
            const FCylinder C = _CylinderOf(Row);
            _CreateCollisionModel(Row, C.Radius, C.Height);
            _W(CS::Shown) = Row;
            _W(CS::Radius) = C.Radius;
            _W(CS::Height) = C.Height;
            State = 1;
        }
        return 0;
    }
    if (State != 1)
        return 1;
    s_int& Radius = _W(CS::Radius);
    s_int& Height = _W(CS::Height);
    s_int& Motion = _W(CS::Motion);
    const int32 OldRadius = Radius;
    const int32 OldHeight = Height;
    if (DebugPad_Repeat(P::Left))
        Radius -= 2;
    if (DebugPad_Repeat(P::Right))
        Radius += 2;
    if (DebugPad_Repeat(P::Up))
        Height -= 2;
    if (DebugPad_Repeat(P::Down))
        Height += 2;
    if (DebugPad_Repeat(P::LB))
    {
        Motion = Max(0, Motion - 1);
        Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, 0, int32(Motion));
    }
    if (DebugPad_Repeat(P::RB))
    {
        Motion += 1;
        Battle_Builtin(EBuiltin::_Prog_UnitSetMotionType, 2, 0, int32(Motion));
    }
    if (Radius != OldRadius || Height != OldHeight)
    {
        _CreateCollisionModel(_W(CS::Shown), Radius, Height);
        Motion = 0;
    }
    if (DebugPad_Repeat(P::RT))
        State = 0;
    return 0;
}
BATTLE_FUNCTION(tvarnik_debug_collision_setting_step, 0)

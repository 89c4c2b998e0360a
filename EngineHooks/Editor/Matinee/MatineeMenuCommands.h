// The game's items in the Matinee editor's menus and the commands behind
// them: the end time, the MotionBuilder track import, the info-text import
// into a key, the FaceFX and integer node-control key values, the delete
// key, the offset-motion mode and the constant-speed retiming.
#pragma once

#include "Platform/Editor/Matinee/MatineeEditor.h"

enum EQuorMatineeCommand : int32
{
    IDM_QUOR_INTERP_SET_END_TIME = 12301,
    IDM_QUOR_INTERP_CALC_TIME_BY_SPEED = 12315,
    IDM_QUOR_INTERP_DELETE_KEY = 12320,
    IDM_QUOR_INTERP_SET_TIME_LEN = 12321,
    IDM_QUOR_INTERP_SET_BLEND_TIME = 12322,
    IDM_QUOR_INTERP_INFOTEXT_MOVEMENT = 12323,
    IDM_QUOR_INTERP_INFOTEXT_FLOAT = 12324,
    IDM_QUOR_INTERP_MODE_OFFSET_MOTION = 12328,
    IDM_QUOR_INTERP_FACEFX_LOOPING = 12333,
    IDM_QUOR_INTERP_FACEFX_NO_LOOPING = 12334,
    IDM_QUOR_INTERP_FACEFX_START_OFFSET = 12335,
    IDM_QUOR_INTERP_FACEFX_END_OFFSET = 12336,
    IDM_QUOR_INTERP_FACEFX_PLAY_RATE = 12337,
    IDM_QUOR_INTERP_FACEFX_REVERSE = 12338,
    IDM_QUOR_INTERP_IMPORT_TRACK = 12353,
};

// The kind of a selected key's track with the game's tracks: the engine's
// order with the FaceFX and integer node-control tracks after animation control.
enum class EQuorMatineeKeyKind : uint8
{
    Movement,
    Event,
    Director,
    AnimControl,
    QuorPlayFaceFx,
    AnimNodeCtrlInt,
    Float,
    Vector,
    Other,
};
EQuorMatineeKeyKind QuorMatinee_KeyKindOf(const UInterpTrack* Track);

// The game's items at their places in the editor's menus.
void QuorMatinee_AddMenuBarItems(FMatineeEditor& Ed, FEditorMenuBar& Bar);
void QuorMatinee_AddEmptyAreaItems(FMatineeEditor& Ed, FEditorMenu& Menu);
void QuorMatinee_AddKeyItems(FMatineeEditor& Ed, FEditorMenu& Menu);

// The commands. Each does nothing when the selection does not fit; a
// cancelled dialog or a text that is not a number changes nothing.
void QuorMatinee_SetEndTime(FMatineeEditor& Ed);
void QuorMatinee_ImportTrack(FMatineeEditor& Ed);
void QuorMatinee_DeleteKey(FMatineeEditor& Ed);
void QuorMatinee_InfoTextImportMovement(FMatineeEditor& Ed);
void QuorMatinee_InfoTextImportFloat(FMatineeEditor& Ed);
// 12321 (time length) or 12322 (blend time).
void QuorMatinee_SetNodeCtrlTime(FMatineeEditor& Ed, int32 Id);
// 12333 looping on, 12334 off: one handler, the id tells them apart.
void QuorMatinee_SetFaceFxLooping(FMatineeEditor& Ed, int32 Id);
// 12335 start offset, 12336 end offset: one handler.
void QuorMatinee_SetFaceFxOffset(FMatineeEditor& Ed, int32 Id);
void QuorMatinee_SetFaceFxPlayRate(FMatineeEditor& Ed);
void QuorMatinee_ToggleFaceFxReverse(FMatineeEditor& Ed);
void QuorMatinee_ToggleOffsetMotion(FMatineeEditor& Ed);
void QuorMatinee_CalcTimeBySpeed(FMatineeEditor& Ed);
// The check marks of 12338 and 12328: false when the selection has none.
bool QuorMatinee_GetFaceFxReverseCheck(const FMatineeEditor& Ed, bool& bOutChecked);
bool QuorMatinee_GetOffsetMotionCheck(const FMatineeEditor& Ed, bool& bOutChecked);

// Runs the command of Id; false for an id that is none of the game's.
bool QuorMatinee_RunCommand(FMatineeEditor& Ed, int32 Id);

// The game's tracks drawn on the Matinee time line by their DrawTrack.
void QuorEditor_InstallMatineeTrackDrawers();
// The menu hooks installed into the editor's Matinee.
void QuorEditor_InstallMatineeMenuHooks();

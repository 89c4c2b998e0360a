// The script event and function names that the game's native code calls by
// name, in the order the name registrant enters them. Each N(Name) becomes
// the name value QUORGAME_Name.
#pragma once

// clang-format off
#define VDK_QUORGAME_NAME_LIST(N) \
    N(Achievement_Clear) \
    N(CallPlayForceFeedbackWaveform) \
    N(CallSetCinematicMode) \
    N(CallStopForceFeedbackWaveform) \
    N(ClearPause) \
    N(GetContentList) \
    N(OnDeviceSelectionComplete) \
    N(QuorGamePause) \
    N(QuorStartForceFeedback) \
    N(QuorStopForceFeedback) \
    N(SelectStorage_Check_Core) \
    N(SelectStorage_ExecUI_Core) \
    N(SetControllerId) \
    N(SetPauseEventQuor) \
    N(SignIn_Check_Core) \
    N(SignIn_ExecUI_Core) \
    N(GetNewKey) \
    N(Polling) \
    N(SetNewKey) \
    N(Update) \
    N(UpdateAxisData) \
    N(UpdateKeyData) \
    N(onVFXVorlSystemFinished) \
    N(ActMoveGoal) \
    N(ActMovePoint) \
    N(ActTrackingGoal) \
    N(InitDefaultController) \
    N(PopActionInterrupt) \
    N(PopInterrupt) \
    N(PushActionInterrupt) \
    N(PushInterrupt)
// clang-format on

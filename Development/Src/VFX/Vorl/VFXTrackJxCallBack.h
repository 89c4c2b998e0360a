// The battle callback track: at its start it tells the battle logic that a
// moment of the effect has come (the battle's end, a style change, a poison
// tick, a summon, the music dipping under a voice), once per start.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"

// What a callback id's battle function takes.
enum class EVorlCallbackArg : uint8
{
    None,       // no argument
    SeqIdx,     // the play's sequence row
    CasterUnit, // the caster pawn's battle unit; nothing without a battle pawn
};

// A callback id that calls one battle function (the others are handled apart).
struct FVorlCallbackRow
{
    uint8 Id;
    const char* Function; // null: the id only sets the stage-end flag
    EVorlCallbackArg Arg;
    bool bSetsStageEnd;
};

inline constexpr FVorlCallbackRow VorlCallbackTable[] = {
    {1, "Script_BattleMain_BattleEnd", EVorlCallbackArg::None, false},
    {2, "Script_BattleSequence_ChangeStyleCallBack", EVorlCallbackArg::SeqIdx, true},
    {3, "Script_BattleSound_FadeOut_from_Vorl_Time30F", EVorlCallbackArg::None, false},
    {9, "MonsSpActionCBFfunc_HellGate_ChangeMode_close", EVorlCallbackArg::CasterUnit, false},
    {10, "MonsSpActionCBFfunc_HellGate_ChangeMode_open", EVorlCallbackArg::CasterUnit, false},
    {11, "MonsSpActionCBFfunc_Conqueror_ChangeMode_Demon", EVorlCallbackArg::CasterUnit, false},
    {12, "Script_BattleMain_GodSpecialArts_EndCallback", EVorlCallbackArg::None, false},
    {13, "Script_BattleSequence_GodSpecialArtsCallback", EVorlCallbackArg::SeqIdx, false},
    {14, "Script_BattleSound_SetBGMVolumeVoiceStart", EVorlCallbackArg::None, false},
    {15, "Script_BattleSound_SetBGMVolumeVoiceEnd", EVorlCallbackArg::None, false},
    {17, nullptr, EVorlCallbackArg::None, true},
    {18, "Script_BattleMain_CutTerminateVorl", EVorlCallbackArg::None, false},
};

// Ids handled apart from the table.
inline constexpr uint8 VORLCB_PlayMovie = 4;
inline constexpr uint8 VORLCB_EndMovie = 5;
inline constexpr uint8 VORLCB_Poison = 6;
inline constexpr uint8 VORLCB_Summon = 7;
inline constexpr uint8 VORLCB_MotionSet = 16;
// The motion-set switch of id 16: sequences ending in 12 become ...11.
inline constexpr int32 VORLCB_MotionSetFrom = 12;
inline constexpr int32 VORLCB_MotionSetTo = 11;

class UVFXTrackJxCallBack : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackJxCallBack, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_JxCallBack; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    uint8 CallbackId = 0;
};

class UVFXTrackInstanceJxCallBack : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceJxCallBack, UVFXTrackInstance, CLASS_Transient, QuorGame)
};

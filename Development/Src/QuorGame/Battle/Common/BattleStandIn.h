// Least bodies of battle services whose subsystem is not built yet. Each
// subsystem keeps its stand-ins in one file; a stand-in answers its default.
// A test may install a recorder that sees every stand-in call and may answer
// in its place; with none installed a stand-in costs a load and a test.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <span>
#include <utility>

class FBattleStandInRecorder
{
public:
    virtual ~FBattleStandInRecorder() = default;
    // Name is the stand-in's function name; the result is the stand-in's answer.
    virtual int32 OnStandIn(const char* Name, std::span<const int32> Args, int32 Default) = 0;
};

namespace BattleStandInDetail
{
inline FBattleStandInRecorder* GRecorder = nullptr;
}

// Installs Recorder (nullptr: none); answers the one installed before.
inline FBattleStandInRecorder* BattleStandIn_SetRecorder(FBattleStandInRecorder* Recorder)
{
    return std::exchange(BattleStandInDetail::GRecorder, Recorder);
}

// A stand-in's answer: Default, or the recorder's when one is installed.
template <class... A> int32 BattleStandIn(const char* Name, int32 Default, A... Args)
{
    FBattleStandInRecorder* Recorder = BattleStandInDetail::GRecorder;
    if (!Recorder) [[likely]]
        return Default;
    const int32 Values[] = {int32(Args)..., 0};
    return Recorder->OnStandIn(Name, std::span<const int32>(Values, sizeof...(A)), Default);
}

// Lists of stand-ins: X(Name, default answer, (parameters), arguments...).
#define VDK_BATTLE_STANDIN_DEFINE(Name, Default, Params, ...)                                                \
    int32 Name Params                                                                                        \
    {                                                                                                        \
        return BattleStandIn(#Name, Default __VA_OPT__(, ) __VA_ARGS__);                                     \
    }
#define VDK_BATTLE_STANDIN_DECLARE(Name, Default, Params, ...) int32 Name Params;

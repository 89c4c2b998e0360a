/*
 * Defines three level-script actions from one macro: each registers an editable TargetName and
 * Value and, when activated, passes them to _WriteMapWork with its own AQuorGameInfo writer, so
 * the three differ in the writer alone.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellMapWorkActions.h"

#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UPellSeqAct_SetVisibleCtrlWork)
IMPLEMENT_CLASS(UPellSeqAct_SetMapSelectWork)
IMPLEMENT_CLASS(UPellSeqAct_SetAccessWork)

namespace
{
using FMapWorkWriter = void (AQuorGameInfo::*)(const FString&, int32);

// The current world's game info writes the work.
void _WriteMapWork(FMapWorkWriter Writer, const FString& Name, int32 Value)
{
    // The cast yields null for a game info of another class and a missing world skips it, so
    // either case writes nothing. The brackets are needed because a call binds tighter than ->*.
    if (AQuorGameInfo* Game = GWorld ? Cast<AQuorGameInfo>(GWorld->GetGameInfo()) : nullptr)
        (Game->*Writer)(Name, Value);
}
} // namespace

// A further action needs a class with both properties and a writer that fits FMapWorkWriter;
// another signature would not compile.
#define VDK_MAP_WORK_ACTION(TClass, Writer)                                                                  \
    void TClass::StaticRegisterProperties(UClass*)                                                           \
    {                                                                                                        \
        VDK_PROPERTY(TClass, TargetName, CPF_Edit);                                                          \
        VDK_PROPERTY(TClass, Value, CPF_Edit);                                                               \
    }                                                                                                        \
    void TClass::Activated()                                                                                 \
    {                                                                                                        \
        _WriteMapWork(&AQuorGameInfo::Writer, TargetName, Value);                                            \
    }

VDK_MAP_WORK_ACTION(UPellSeqAct_SetVisibleCtrlWork, WCMap_SetVisibleWork)
VDK_MAP_WORK_ACTION(UPellSeqAct_SetMapSelectWork, WCMap_SetMapSelectWork)
VDK_MAP_WORK_ACTION(UPellSeqAct_SetAccessWork, WCMap_SetAccessWork)

#undef VDK_MAP_WORK_ACTION

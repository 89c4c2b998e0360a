// Level-script actions that write one map work of a location: the values the
// world and city maps read when they next open. Each acts at once through
// the current world's game info (nothing without one); a name no entry
// matches writes nothing.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Engine/Sequence.h"

// The visible-control work (0 hidden, 1 shown, 2 shown greyed); TargetName
// is the location's id without its first 14 characters.
class UPellSeqAct_SetVisibleCtrlWork : public USequenceAction
{
    DECLARE_CLASS(UPellSeqAct_SetVisibleCtrlWork, USequenceAction, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString TargetName;
    int32 Value = 0;
};

// The map-select work: picks the jump record whose select value equals it;
// TargetName as for the visible-control work.
class UPellSeqAct_SetMapSelectWork : public USequenceAction
{
    DECLARE_CLASS(UPellSeqAct_SetMapSelectWork, USequenceAction, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString TargetName;
    int32 Value = 0;
};

// The access work (0 not opened, 1 opened and new, 2 presented again,
// 3 opened); TargetName is the location's whole id.
class UPellSeqAct_SetAccessWork : public USequenceAction
{
    DECLARE_CLASS(UPellSeqAct_SetAccessWork, USequenceAction, CLASS_None, QuorGame)

public:
    static void StaticRegisterProperties(UClass*);
    void Activated() override;

    FString TargetName;
    int32 Value = 0;
};

// The import factory of compiled battle scripts (".jxx"): the image fills the
// package's one battle-script asset "QUOR_PLAN_SCRIPT", whatever the file is
// called.
#pragma once

#include "Platform/Editor/Factory.h"

inline constexpr const TCHAR* QuorBattleScriptAssetName = TEXT("QUOR_PLAN_SCRIPT");

class UQuorBattleScriptFactory : public UFactory
{
    DECLARE_CLASS(UQuorBattleScriptFactory, UFactory, CLASS_None, QuorEditor)

public:
    UQuorBattleScriptFactory();

    // The "QUOR_PLAN_SCRIPT" of InParent (Name is not used), made when there
    // is none and refilled in place from the image. A damaged image is
    // refused: null, the fault logged as an error naming the field, an
    // existing asset keeps its program and none is made.
    UObject* CreateFromBinary(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags,
                              UObject* Context, const TCHAR* Type, const uint8* Buffer,
                              const uint8* BufferEnd) override;
};

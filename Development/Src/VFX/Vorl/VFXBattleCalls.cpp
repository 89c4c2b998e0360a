/*
 * Passes a named battle call through one shared slot, and writes the caller's Result only after
 * that call has succeeded.
 */
#include "Development/Src/VFX/Vorl/VFXBattleCalls.h"

FVorlBattleCallLinks& VorlBattleCallLinks()
{
    static FVorlBattleCallLinks Links;
    return Links;
}

bool VorlBattle_Call(const char* Name, std::initializer_list<int32> Args, int32* Result)
{
    const FVorlBattleCallLinks& Links = VorlBattleCallLinks();
    if (!Links.Call)
        return false;
    int32 Answer = 0;
    if (!Links.Call(Name, Args.begin(), int32(Args.size()), Answer))
        return false;
    if (Result)
        *Result = Answer;
    return true;
}

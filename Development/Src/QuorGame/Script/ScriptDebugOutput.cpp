/*
 * Keeps the installed debug sink in a function-local static, built on first use, beside a flag
 * that ScriptDebug_SetSink updates with every swap.
 */
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"

#include <utility>

namespace
{
FScriptDebugSink& Sink()
{
    static FScriptDebugSink Installed;
    return Installed;
}
} // namespace

bool ScriptDebugDetail::GHasSink = false;

void ScriptDebug_Write(const FString& Text)
{
    if (FScriptDebugSink& S = Sink())
        S(Text);
}

FScriptDebugSink ScriptDebug_SetSink(FScriptDebugSink NewSink)
{
    ScriptDebugDetail::GHasSink = bool(NewSink);
    return std::exchange(Sink(), std::move(NewSink));
}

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

void ScriptDebug_Write(const FString& Text)
{
    if (FScriptDebugSink& S = Sink())
        S(Text);
}

bool ScriptDebug_HasSink()
{
    return bool(Sink());
}

FScriptDebugSink ScriptDebug_SetSink(FScriptDebugSink NewSink)
{
    return std::exchange(Sink(), std::move(NewSink));
}

// The debug text output of scripts and built-ins.
//
// Every text is built in full and handed here; the game discards it. Tools
// and tests install a sink to see it.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>

using FScriptDebugSink = std::function<void(const FString& Text)>;

// Hands Text to the installed sink, or drops it when none is installed.
void ScriptDebug_Write(const FString& Text);

namespace ScriptDebugDetail
{
extern bool GHasSink;
}
// Whether a sink is installed: a text that no one would see need not be built.
inline bool ScriptDebug_HasSink()
{
    return ScriptDebugDetail::GHasSink;
}

// Installs a sink (an empty one restores dropping). Returns the one it replaces.
FScriptDebugSink ScriptDebug_SetSink(FScriptDebugSink Sink);

// The editor's message box. Commandlet runs have no window: the text goes to
// the engine log as an error line (and so to stderr).
#pragma once

#include "Platform/Core/FString.h"

#include <functional>

void appEditorMessage(const FString& Text);

// Replaces where the messages go (tests capture them); null restores the log.
void appSetEditorMessageSink(std::function<void(const FString&)> Sink);

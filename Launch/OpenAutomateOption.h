// The OpenAutomate option of the real command line: the token after
// "-openautomate", kept for the OpenAutomate driver.
#pragma once

#include "Platform/Core/FString.h"

// Reads the tokens in order; after "-openautomate" (any case) the next token
// becomes the option text and the scan stops. A switch with nothing after it
// leaves the text empty.
void OpenAutomate_ScanCommandLine(const TArray<FString>& Tokens);

// The option text; empty when the switch was absent.
const FString& OpenAutomate_GetOptionText();

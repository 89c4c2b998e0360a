// Command-line and command-text helpers in the engine's manner.
#pragma once

#include "Platform/Core/FString.h"

// True when Stream holds the switch word "-Param" or "Param" (whole
// whitespace-separated word, without case). "/Param" is not a switch.
bool ParseParam(const TCHAR* Stream, const TCHAR* Param);

// Finds Match (usually "Key=") without case at the start of Stream or after a
// character that is not a letter, digit or '_' and reads the value after it:
// a quoted value up to its closing quote, otherwise up to white space or ','.
// A Match without a trailing '=' needs a '=' after it in Stream.
// False, and Value unchanged, when Match is absent.
bool Parse(const TCHAR* Stream, const TCHAR* Match, FString& Value);
// As above; the value must begin with a number (sign and digits).
bool Parse(const TCHAR* Stream, const TCHAR* Match, int32& Value);
bool Parse(const TCHAR* Stream, const TCHAR* Match, float& Value);

// Reads the next whitespace-separated token and moves Stream past it. Quotes
// group white space into the token and are removed ("a b"c -> a bc). False at
// the end of the stream.
bool ParseToken(const TCHAR*& Stream, FString& Token);

// The engine's command-word matching: skips blanks and tabs, then matches
// Match without case; the word must end there (the next character is not a
// letter or digit, so "_" ends it), and the blanks after it are skipped.
// On a match Stream moves past them and the answer is true; otherwise
// Stream is unchanged.
bool ParseCommand(const TCHAR*& Stream, const TCHAR* Match);

// The whole text (blanks around it aside) as a finite float, or false.
bool ParseFloatText(const FString& Text, float& Out);

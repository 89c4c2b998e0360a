/*
 * Gives each console or display question to a hook when one is set and to the process's own
 * streams otherwise. The hooks are shared and guarded by a mutex, and each call works on its own
 * copy of them.
 */
#include "Platform/Win32/UserPrompt.h"

#include "Platform/Win32/Display.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <unistd.h>

namespace
{
std::mutex GHooksLock;
FUserPromptHooks GHooks;

// Copying under the lock lets the hook run without it, so a hook may itself call
// appSetUserPromptHooks without a deadlock.
FUserPromptHooks Hooks()
{
    std::lock_guard<std::mutex> Guard(GHooksLock);
    return GHooks;
}

std::string TrimCopy(const std::string& S)
{
    // unsigned char is needed because isspace is undefined for the negative values that UTF-8
    // bytes can have as plain char.
    const auto IsSpace = [](unsigned char C) { return std::isspace(C) != 0; };
    auto Begin = std::find_if_not(S.begin(), S.end(), IsSpace);
    auto End = std::find_if_not(S.rbegin(), S.rend(), IsSpace).base();
    // For blank text the two searches cross, Begin at the end and End at the start, and the result
    // is empty.
    return Begin < End ? std::string(Begin, End) : std::string();
}
} // namespace

void appSetUserPromptHooks(const FUserPromptHooks& InHooks)
{
    std::lock_guard<std::mutex> Guard(GHooksLock);
    GHooks = InHooks;
}

namespace UserPrompt
{
bool HasDisplay()
{
    const FUserPromptHooks H = Hooks();
    return H.HasDisplay ? H.HasDisplay() : appHasDisplay();
}

bool IsTerminal()
{
    const FUserPromptHooks H = Hooks();
    return H.IsTerminal ? H.IsTerminal() : (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO));
}

bool ReadLine(std::string& Line)
{
    const FUserPromptHooks H = Hooks();
    if (H.ReadLine)
        return H.ReadLine(Line);
    return bool(std::getline(std::cin, Line));
}

void WriteOut(const std::string& Text)
{
    const FUserPromptHooks H = Hooks();
    if (H.WriteOut)
        return H.WriteOut(Text);
    std::fwrite(Text.data(), 1, Text.size(), stdout);
    // A prompt has no line break at its end, so without the flush it could stay in the buffer
    // while the user is awaited.
    std::fflush(stdout);
}

void WriteErr(const std::string& Text)
{
    const FUserPromptHooks H = Hooks();
    if (H.WriteErr)
        return H.WriteErr(Text);
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}

bool IsYes(const std::string& Answer, const std::string& ExtraYes)
{
    std::string A = TrimCopy(Answer);
    // The extra word is compared before lowering, so its case counts, while " YES " still becomes
    // "yes".
    if (!ExtraYes.empty() && A == ExtraYes)
        return true;
    std::transform(A.begin(), A.end(), A.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return A == "y" || A == "yes";
}
} // namespace UserPrompt

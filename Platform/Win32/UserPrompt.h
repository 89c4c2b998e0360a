// Where dialogs and message boxes get their answers when there is no window.
#pragma once

#include <functional>
#include <string>

// Each empty member keeps the process's own: the display check, whether
// stdin and stdout are terminals, a line from stdin, and text to stdout and
// stderr. Tests set them to script a user.
struct FUserPromptHooks
{
    std::function<bool()> HasDisplay;
    std::function<bool()> IsTerminal;
    std::function<bool(std::string& Line)> ReadLine;
    std::function<void(const std::string& Text)> WriteOut;
    std::function<void(const std::string& Text)> WriteErr;
};

void appSetUserPromptHooks(const FUserPromptHooks& Hooks);

namespace UserPrompt
{
bool HasDisplay();
bool IsTerminal();
bool ReadLine(std::string& Line);
void WriteOut(const std::string& Text);
void WriteErr(const std::string& Text);
// A terminal answer of yes: "y" or "yes" in any case, or one of the extra
// words given (trimmed of white space).
bool IsYes(const std::string& Answer, const std::string& ExtraYes = std::string());
} // namespace UserPrompt

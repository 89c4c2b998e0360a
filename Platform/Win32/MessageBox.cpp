/*
 * Asks the user something and answers with a button id, trying an SDL box first, then the
 * terminal, then a fixed answer. The message type is turned into one pair of buttons, which serves
 * all three ways. An SDL box that fails to open falls through to the terminal path.
 */
#include "Platform/Win32/MessageBox.h"

#include "Platform/Core/FString.h"
#include "Platform/Core/Log.h"
#include "Platform/Win32/UserPrompt.h"

#include <SDL.h>
#include <string>
#include <vector>

namespace
{
struct FBoxButtons
{
    int32 Default; // the Return key
    int32 Other;   // the answer when nobody can answer; 0 for an OK box
    const char* DefaultText;
    const char* OtherText;
};

FBoxButtons ButtonsFor(UINT Type)
{
    switch (Type & MB_TYPEMASK)
    {
        case MB_YESNO:
            return {IDYES, IDNO, "Yes", "No"};
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL, "OK", "Cancel"};
        default:
            return {IDOK, 0, "OK", nullptr};
    }
}

// The icon is compared as a whole field: a warning's 0x30 contains the 0x10 bit of an error, so a
// plain bit test would show warnings as errors.
Uint32 SdlFlags(UINT Type)
{
    if ((Type & 0xF0) == MB_ICONERROR)
        return SDL_MESSAGEBOX_ERROR;
    if ((Type & 0xF0) == MB_ICONWARNING)
        return SDL_MESSAGEBOX_WARNING;
    return SDL_MESSAGEBOX_INFORMATION;
}
} // namespace

int32 MessageBox(const TCHAR* InText, const TCHAR* InCaption, UINT Type)
{
    const FString Text(InText);
    const FString Caption(InCaption);
    const FBoxButtons Buttons = ButtonsFor(Type);
    const bool bQuestion = Buttons.Other != 0;
    GLog->Logf(NAME_Warning, TEXT("%s: %s"), *Caption, *Text);

    if (UserPrompt::HasDisplay())
    {
        // Box holds bare pointers into Title, Message and Data, so all three must live until
        // SDL_ShowMessageBox returns.
        const std::string Title = Caption.ToUtf8();
        const std::string Message = Text.ToUtf8();
        std::vector<SDL_MessageBoxButtonData> Data;
        Data.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Buttons.Default, Buttons.DefaultText});
        if (bQuestion)
            Data.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Buttons.Other, Buttons.OtherText});
        SDL_MessageBoxData Box = {};
        Box.flags = SdlFlags(Type);
        Box.title = Title.c_str();
        Box.message = Message.c_str();
        Box.numbuttons = int(Data.size());
        Box.buttons = Data.data();
        int Pressed = -1;
        if (SDL_ShowMessageBox(&Box, &Pressed) == 0)
        {
            if (!bQuestion)
                return Buttons.Default;
            // A box closed without a button gives -1 in Pressed, which counts as the refusal: IDNO
            // for a yes/no box.
            return Pressed == Buttons.Default ? Buttons.Default : Buttons.Other;
        }
    }
    // OtherText is null for an OK box, so such a box must leave before the prompt is put together.
    if (!bQuestion)
        return Buttons.Default;
    // The log line went to stderr already; a question needs someone to answer.
    if (UserPrompt::IsTerminal())
    {
        UserPrompt::WriteOut(Caption.ToUtf8() + ": " + Text.ToUtf8() + " [" + Buttons.DefaultText + "/" +
                             Buttons.OtherText + "] ");
        std::string Line;
        if (UserPrompt::ReadLine(Line))
        {
            const FString Answer = FString::FromUtf8(Line).Trim();
            // "y" and "yes" accept an OK/Cancel question too; other words and the end of input end
            // in Other.
            if (UserPrompt::IsYes(Line) || Answer == FString::FromUtf8(Buttons.DefaultText))
                return Buttons.Default;
        }
    }
    return Buttons.Other;
}

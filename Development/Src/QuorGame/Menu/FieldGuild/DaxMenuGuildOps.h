// What the menu manager and the code below the guild screens ask of the
// guild menu manager, which lives in the guild screens' library above them
// and is made by its class name. Only pure and inline members: a call
// through it needs nothing of that library, not even its type information
// (which the sanitizer's call checks read).
#pragma once

#include "Platform/Core/FString.h"

class UDaxMenuGuild;

class IDaxMenuGuild
{
public:
    virtual ~IDaxMenuGuild() = default;
    // Chooses the guild by its label and builds the lists.
    virtual void SetGuild(const FString& Label) = 0;
    // Opens (1) the guild menu in the mode of bit 0 of Mode, or closes it (0).
    virtual void SetOpen(int32 bOpen, int32 Mode) = 0;
    virtual bool IsOpen() const = 0;
    // Closes the guild's screens, then the guild menu.
    virtual void CloseAll() = 0;
    // The "word_character" row of the guild's clerk; -1 none.
    virtual int32 GetClerk() const = 0;
    virtual UDaxMenuGuild* AsMenuGuild() = 0;
};

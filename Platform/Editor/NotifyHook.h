// What a window that edits objects tells its owner: a property about to
// change and changed, the window going away, a command typed into it.
#pragma once

#include "Platform/Core/FString.h"

class FProperty;

class FNotifyHook
{
public:
    virtual ~FNotifyHook() = default;
    // Src is the window (or editor) sending the notification.
    virtual void NotifyDestroy(void* /*Src*/) {}
    virtual void NotifyPreChange(void* /*Src*/, FProperty* /*PropertyAboutToChange*/) {}
    virtual void NotifyPostChange(void* /*Src*/, FProperty* /*PropertyThatChanged*/) {}
    virtual void NotifyExec(void* /*Src*/, const TCHAR* /*Cmd*/) {}
};

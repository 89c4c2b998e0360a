/*
 * Moves a window's rectangle between wx and FWindowPosManager, which keeps it under a string key.
 */
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include "Platform/Editor/WindowPosManager.h"

#include <wx/window.h>

bool LoadWindowPlace(wxWindow* Window, const FString& Key)
{
    int32 X = -1, Y = -1, W = -1, H = -1;
    if (!FWindowPosManager::LoadPosition(Key, X, Y, W, H))
        return false;
    Window->SetSize(X, Y, W, H);
    return true;
}

void RestoreWindowPlace(wxWindow* Window, const FString& Key, int32 X, int32 Y, int32 W, int32 H)
{
    // The given place goes first as the default, because LoadWindowPlace leaves the window
    // untouched when nothing is saved.
    Window->SetSize(X, Y, W, H);
    LoadWindowPlace(Window, Key);
}

void SaveWindowPlace(wxWindow* Window, const FString& Key)
{
    const wxRect Rect = Window->GetRect();
    FWindowPosManager::SavePosition(Key, Rect.x, Rect.y, Rect.width, Rect.height);
}

// The few Windows types and constants the game's calls are written in.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Gives the Windows names used by the game's calls their types and values here, with a window
// handle being a plain pointer to FWindow.
class FWindow;
using HWND = FWindow*;
using UINT = uint32;
using LONG = int32;
using WPARAM = UPTRINT;
using LPARAM = PTRINT;
using LRESULT = PTRINT;
using INT_PTR = PTRINT;
using DWORD_PTR = UPTRINT;
using LPBYTE = uint8*;

inline constexpr WORD LOWORD(UPTRINT V)
{
    return WORD(V & 0xFFFF);
}
inline constexpr WORD HIWORD(UPTRINT V)
{
    return WORD((V >> 16) & 0xFFFF);
}
// Hi is widened before the shift; as a promoted int, a value from 0x8000 up would reach the sign
// bit. Lo 1 and Hi 2 give 0x00020001, which LOWORD and HIWORD take apart again.
inline constexpr WPARAM MAKEWPARAM(WORD Lo, WORD Hi)
{
    return WPARAM(Lo) | (WPARAM(Hi) << 16);
}

// Window messages.
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT BN_CLICKED = 0;

// Rich-edit messages and stream formats.
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_SETTARGETDEVICE = WM_USER + 72;
inline constexpr WPARAM SF_TEXT = 0x0001;
inline constexpr WPARAM SF_RTF = 0x0002;

// Show commands.
inline constexpr int32 SW_HIDE = 0;
inline constexpr int32 SW_SHOW = 5;

// Message box types and answers.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0004;
// Separates the buttons from the icon: 0x0034 & 0x000F = 4 is MB_YESNO, and the remaining 0x30 is
// the warning icon.
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;
inline constexpr int32 IDOK = 1;
inline constexpr int32 IDCANCEL = 2;
inline constexpr int32 IDYES = 6;
inline constexpr int32 IDNO = 7;

// Virtual key codes.
inline constexpr int32 VK_F8 = 0x77;

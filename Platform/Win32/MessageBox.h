// Message boxes: in a window with a display, else to the log and stderr.
#pragma once

#include "Platform/Win32/WinTypes.h"

// Answers IDOK, IDCANCEL, IDYES or IDNO. The text is always logged. With no
// display a question is asked on a terminal when there is one; with nobody
// to answer, a yes/no box answers IDNO and an OK/cancel box IDCANCEL.
int32 MessageBox(const TCHAR* Text, const TCHAR* Caption, UINT Type);

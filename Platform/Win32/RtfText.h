// Plain text of a Rich Text document, as a rich-edit control would show it.
#pragma once

#include "Platform/Core/FString.h"

#include <string_view>

// Groups, control words and symbols are read; destinations that hold no
// visible text (font and colour tables, style sheets, document information,
// pictures, "\*" destinations) are skipped. \'hh bytes are code page 932,
// \uN is a UTF-16 unit followed by \ucN (default 1) fallback characters that
// are dropped. \par and \line end a line, \tab is a tab. Text that does not
// start with "{\rtf" is taken as plain code-page-932 text. Damaged input
// (unbalanced groups, a cut-off escape) gives the text read so far.
FString appRtfToText(std::string_view Rtf);

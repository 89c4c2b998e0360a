// An editor event script from bytes: it loads, or it is refused with an
// error that names a line of the text.
#include "Platform/Editor/Wx/WxEventScript.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;

    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const FString Text = FString::FromUtf8(Bytes);
    FEditorEventScript Script;
    FString Error;
    if (Script.Load(Text, Error))
    {
        FUZZ_CHECK(Error.IsEmpty(), "a loaded script reported an error");
        return 0;
    }
    int Line = 0;
    FUZZ_CHECK(std::sscanf(Error.ToUtf8().c_str(), "line %d:", &Line) == 1, "an error that names no line");
    const int Lines = int(std::count(Bytes.begin(), Bytes.end(), '\n')) + 1;
    FUZZ_CHECK(Line >= 1 && Line <= Lines, "an error that names a line the script does not have");
    return 0;
}

// Field table texts from bytes: the reader either refuses the text with a
// reason or every image it makes parses and holds its tables' rows.
#include "Development/Src/QuorEditor/Field/FieldTableText.h"
#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;
    if (Size > (1u << 16))
        return 0;

    std::vector<FFieldTableSource> Tables;
    FString Error;
    if (!FieldTable_ReadText(std::string_view(reinterpret_cast<const char*>(Data), Size), Tables, Error))
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused table text gave no reason");
        FUZZ_CHECK(Tables.empty(), "a refused table text gave tables");
        return 0;
    }
    for (const FFieldTableSource& T : Tables)
    {
        FQuorBinaryTable Table;
        FString Why;
        FUZZ_CHECK(Table.Parse(T.Image, &Why), "a compiled table image does not parse");
        for (uint32 R = 0; R < std::min<uint32>(Table.GetRowCount(), 64); ++R)
        {
            Table.SetRow(int32(R));
            for (uint32 C = 1; C <= std::min<uint32>(Table.GetColumnCount(), 40); ++C)
                (void)EvalWorkCondition(Table.GetConditionProgram(int32(C)), 0);
        }
    }
    return 0;
}

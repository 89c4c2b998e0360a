// Binary table images from bytes: the parser either refuses the image with
// a reason or every accessor, search, sort and condition of every row stays
// inside the table, and a sorted search finds each row's own key.
#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = []
    {
        Fuzz_QuietLog();
        UObject::StaticInitClasses();
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();
        return true;
    }();
    (void)Ready;
    if (Size > (1u << 16))
        return 0;

    FQuorBinaryTable Table;
    FString Error;
    if (!Table.Parse(std::span<const uint8>(Data, Size), &Error))
    {
        FUZZ_CHECK(!Error.IsEmpty(), "a refused table image gave no reason");
        FUZZ_CHECK(Table.GetRowCount() == 0, "a refused image left rows");
        return 0;
    }
    FUZZ_CHECK(Table.GetBytes().size() == Size, "the table's copy differs in size from the image");
    const int32 Columns = int32(std::min<uint32>(Table.GetColumnCount() + 1, 40));
    const int32 Rows = int32(std::min<uint32>(Table.GetRowCount(), 64));
    for (int32 R = -1; R <= Rows; ++R)
    {
        Table.SetRow(R);
        for (int32 C = 0; C <= Columns; ++C)
        {
            (void)Table.GetInt(C);
            (void)Table.GetFloat(C);
            (void)Table.GetByte(C);
            (void)Table.GetUInt16(C);
            if (const char* Text = Table.GetText(C))
                (void)CompareTableText(Text, u"KEY");
            (void)Table.GetInlineText(C);
            (void)Table.EvalCondition(C);
        }
        (void)Table.GetFirstValidText();
    }
    for (int32 C = 1; C <= std::min(Columns, 4); ++C)
    {
        (void)Table.FindRowByLabel(C, u"a");
        (void)Table.FindRowByInlineText(C, u"a");
        Table.SortByInt(C);
        for (int32 R = 0; R < Rows && Table.GetColumnSize(C) >= 4; ++R)
        {
            const int32 Found = Table.FindRowByInt(C, Table.GetIntAt(R, C));
            FUZZ_CHECK(Found >= 0 && Table.GetIntAt(Found, C) == Table.GetIntAt(R, C),
                       "a sorted int search misses a row's own key");
        }
        Table.SortByText(C);
        for (int32 R = 0; R < Rows; ++R)
            if (const char* Text = Table.GetTextAt(R, C))
            {
                std::u16string Key;
                for (const char* P = Text; *P; ++P)
                    Key.push_back(char16_t(uint8(*P)));
                const int32 Found = Table.FindRowSorted(C, Key);
                FUZZ_CHECK(Found >= 0 && CompareTableText(Table.GetTextAt(Found, C), Key) == 0,
                           "a sorted text search misses a row's own text");
            }
    }
    return 0;
}

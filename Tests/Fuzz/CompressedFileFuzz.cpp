// Compressed content files from bytes, read as the make-hash commandlet reads
// a file with its ".uncompressed_size": at the size the first chunk states
// and one byte off it. A file that reads must hold exactly that many bytes,
// and what our writer stores must read back. Seeds: chunk files of the LZO1X
// compressor (levels 1 and 999) and of our writer.
#include "Development/Src/QuorEditor/ContentTools/CompressedFile.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), true);
    (void)Ready;

    const TArray<uint8> Stored(Data, Data + Size);
    int32 Stated = 0;
    if (Size >= 16)
        std::memcpy(&Stated, Data + 12, 4);
    for (int64 Expected : {int64(Stated), int64(Stated) + 1, int64(Stated) - 1})
    {
        TArray<uint8> Out;
        FString Error;
        if (ReadCompressedFile(Stored, Expected, Out, Error))
        {
            if (int64(Out.size()) != Expected)
                Fuzz_Fail("a compressed file read to another size than asked");
        }
        else if (Error.IsEmpty())
            Fuzz_Fail("a compressed file failed without a reason");
    }

    // The input as plain bytes through our writer and back.
    const TArray<uint8> Packed = StoreCompressedFile(Stored, 64 + int32(Size % 300));
    TArray<uint8> Back;
    FString Error;
    if (!ReadCompressedFile(Packed, int64(Size), Back, Error) || Back != Stored)
        Fuzz_Fail("our own compressed file did not read back");
    return 0;
}

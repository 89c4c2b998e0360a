// The designers' AI-map sources from bytes. As a bitmap file the bytes are
// refused with a reason, or their pixels lie inside the file and encode into
// a run stream that the battle's decoder reads back as the classified cells.
// As ".aim" text they give the four keys or name the one missing. A board
// whose pixels are the table's colours picked by the input's bytes, repeated,
// checks the encoder on small inputs too.
#include "Development/Src/QuorEditor/AImap/AImapFactory.h"
#include "Development/Src/QuorEditor/AImap/AImapGrid.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Tests/Development/Src/QuorEditor/AImap/AImapBitmapFixture.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <string>

namespace
{
const FString AssetName(TEXT("BB_FUZZ"));

// Encodes checked pixel data and reads the stream back as the battle does.
void CheckEncoding(const uint8* Pixels)
{
    GAImapBadColourCount = 0;
    const TArray<uint8> Grid = AImap_EncodeBitmap(Pixels, AssetName);
    FUZZ_CHECK(Grid.size() >= 10 && Grid.size() <= 4 + 2 * size_t(AIMAP_CELL_COUNT),
               "an AI-map run stream outside its size bounds");
    TArray<uint8> Cells;
    FString Error;
    FUZZ_CHECK(UQuorBattleAImap::DecodeCells(Grid.data(), Grid.size(), Cells, Error),
               "the battle refuses an encoded AI map");
    int32 Bad = GAImapBadColourCount;
    GAImapBadColourCount = 0;
    for (int32 Y = 0; Y < AIMAP_BITMAP_SIDE; ++Y)
        for (int32 X = 0; X < AIMAP_BITMAP_SIDE; ++X)
        {
            const int32 Value = AImap_ClassifyPixel(Pixels, X, Y, AssetName);
            FUZZ_CHECK(Cells[size_t(Y * AIMAP_BITMAP_SIDE + X)] == (Value == -1 ? 1 : Value),
                       "a decoded cell differs from its pixel's class");
        }
    FUZZ_CHECK(Bad == GAImapBadColourCount, "bad colours counted differently by the encoder");
}

void CheckPlacement(const uint8_t* Data, size_t Size)
{
    const std::u16string Text(Data, Data + Size);
    FAImapPlacement Read;
    const TCHAR* Missing = TEXT("?");
    const bool bRead = AImap_ReadPlacement(Text, Read, Missing);
    FUZZ_CHECK(bRead == (Missing == nullptr), "the placement reader names a missing key on success");
}

// A board of table colours (and one bad colour) chosen by the input's bytes in turn.
std::string TiledBitmap(const uint8_t* Data, size_t Size)
{
    static constexpr FAImapRgb Palette[] = {
        {0, 0, 0},      {255, 0, 0}, {255, 255, 255}, {204, 255, 255}, {153, 204, 0},
        {51, 153, 102}, {0, 128, 0}, {150, 150, 150}, {0, 255, 0},     {1, 2, 3},
    };
    return AImapBitmapFile([&](int X, int Y)
                           { return Palette[Data[size_t(Y * AIMAP_BITMAP_SIDE + X) % Size] % 10]; });
}
} // namespace

std::vector<FFuzzInput> FuzzGeneratedInputs()
{
    auto Bytes = [](const std::string& File) { return std::vector<uint8_t>(File.begin(), File.end()); };
    std::string Board = AImapBitmapFile(
        [](int X, int Y)
        {
            if (X == 0 && Y == 0)
                return FAImapRgb{1, 0, 0};
            return X >= 192 && X < 320 && Y >= 192 && Y < 320 ? AImapWhite : AImapBlack;
        });
    std::string Late = AImapBitmapFile([](int X, int) { return X % 2 ? AImapWhite : AImapBlack; }, 1000);
    std::string PastEnd = Late;
    AImapStore32(PastEnd, 10, 1001);
    std::string Deep = AImapPlainBitmapFile(AImapWhite);
    AImapStore16(Deep, 28, 32);
    return {
        {"white.bmp", Bytes(AImapPlainBitmapFile(AImapWhite))},
        {"board-with-a-bad-pixel.bmp", Bytes(Board)},
        {"pixels-at-the-file-end.bmp", Bytes(Late)},
        {"pixels-one-byte-past-the-end.bmp", Bytes(PastEnd)},
        {"32-bits.bmp", Bytes(Deep)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool bReady = []
    {
        Fuzz_QuietLog();
        return true;
    }();
    (void)bReady;
    if (Size > (2u << 20))
        return 0;
    FPlanReportMute Mute; // bad colours are counted, not written

    CheckPlacement(Data, Size);

    FString Error;
    const uint8* Pixels = AImap_FindBitmapPixels(Data, Size, Error);
    if (Pixels)
    {
        FUZZ_CHECK(Pixels >= Data && size_t(Pixels - Data) + size_t(AIMAP_BITMAP_PIXEL_BYTES) <= Size,
                   "bitmap pixels outside the file");
        CheckEncoding(Pixels);
    }
    else
        FUZZ_CHECK(!Error.IsEmpty(), "a refused bitmap gave no reason");

    if (Size > 0 && Size < size_t(AIMAP_BITMAP_PIXEL_BYTES))
    {
        const std::string Tiled = TiledBitmap(Data, Size);
        const uint8* TiledPixels =
            AImap_FindBitmapPixels(reinterpret_cast<const uint8*>(Tiled.data()), Tiled.size(), Error);
        FUZZ_CHECK(TiledPixels != nullptr, "a well-formed bitmap is refused");
        CheckEncoding(TiledPixels);
    }
    return 0;
}

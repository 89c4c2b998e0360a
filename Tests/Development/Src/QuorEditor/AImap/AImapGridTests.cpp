#include "Development/Src/QuorEditor/AImap/AImapGrid.h"
#include "Development/Src/QuorGame/Battle/AI/BattleAImap.h"
#include "Tests/Development/Src/QuorEditor/AImap/AImapBitmapFixture.h"
#include "Tests/Support/TestSupport.h"

#include <vector>

namespace
{
const uint8* Pixels(const std::string& File)
{
    FString Error;
    const uint8* P = AImap_FindBitmapPixels(reinterpret_cast<const uint8*>(File.data()), File.size(), Error);
    EXPECT_NE(P, nullptr) << Error.ToUtf8();
    return P;
}

TArray<uint8> Encode(const std::string& File)
{
    GAImapBadColourCount = 0;
    const uint8* P = Pixels(File);
    return P ? AImap_EncodeBitmap(P, FString(TEXT("BB_0009"))) : TArray<uint8>();
}

TArray<uint8> Decode(const TArray<uint8>& Grid)
{
    TArray<uint8> Cells;
    FString Error;
    EXPECT_TRUE(UQuorBattleAImap::DecodeCells(Grid.data(), Grid.size(), Cells, Error)) << Error.ToUtf8();
    return Cells;
}

TEST(AImapGridTest, RunLengthsUseOneThreeOrFiveBytes)
{
    const struct
    {
        int32 Length;
        TArray<uint8> Bytes;
    } Cases[] = {
        {1, {7, 1}},
        {255, {7, 255}},
        {256, {7, 0, 1, 0}},
        {65535, {7, 0, 255, 255}},
        {65536, {7, 0, 0, 1, 0, 0}},
        {262144, {7, 0, 0, 4, 0, 0}},
    };
    for (const auto& C : Cases)
    {
        TArray<uint8> Grid{9};
        int32 Runs = 3;
        AImap_AppendRun(Grid, Runs, 7, C.Length);
        EXPECT_EQ(Runs, 4) << C.Length;
        TArray<uint8> Expected{9};
        Expected.insert(Expected.end(), C.Bytes.begin(), C.Bytes.end());
        EXPECT_EQ(Grid, Expected) << C.Length;
    }
    TArray<uint8> Grid;
    int32 Runs = 0;
    AImap_AppendRun(Grid, Runs, -1, 12);
    EXPECT_TRUE(Grid.empty());
    EXPECT_EQ(Runs, 0);
}

TEST(AImapGridTest, OneColourBoardsAreOneRunOfTheWholeGrid)
{
    EXPECT_EQ(Encode(AImapPlainBitmapFile(AImapWhite)), (TArray<uint8>{1, 0, 0, 0, 1, 0, 0, 4, 0, 0}));
    EXPECT_EQ(Encode(AImapPlainBitmapFile(AImapBlack)), (TArray<uint8>{1, 0, 0, 0, 0, 0, 0, 4, 0, 0}));
    EXPECT_EQ(GAImapBadColourCount, 0);
}

// Runs at the length borders, read back by the battle's decoder: each run
// ends at a cell count of the table, counted row by row from the top-left.
TEST(AImapGridTest, RunsFollowRasterOrderAcrossRowEnds)
{
    const std::vector<int32> Borders = {255, 256, 511, 512 + 255, 65535, 65536, 65536 + 256};
    const std::string File = AImapBitmapFile(
        [&](int X, int Y)
        {
            const int32 Cell = Y * 512 + X;
            int32 Run = 0;
            while (Run < int32(Borders.size()) && Cell >= Borders[size_t(Run)])
                ++Run;
            return Run % 2 ? AImapWhite : FAImapRgb{150, 150, 150};
        });
    const TArray<uint8> Grid = Encode(File);
    TArray<uint8> Expected{8, 0, 0, 0};
    int32 Runs = 0, Start = 0;
    for (int32 I = 0; I <= int32(Borders.size()); ++I)
    {
        const int32 End = I < int32(Borders.size()) ? Borders[size_t(I)] : 512 * 512;
        AImap_AppendRun(Expected, Runs, I % 2, End - Start);
        Start = End;
    }
    ASSERT_EQ(Runs, 8);
    EXPECT_EQ(Grid, Expected);
    // 255 cells, 1, 255, then 256 over the end of row 0: lengths of one, one, one and three bytes.
    EXPECT_EQ((TArray<uint8>(Grid.begin() + 4, Grid.begin() + 14)),
              (TArray<uint8>{0, 255, 1, 1, 0, 255, 1, 0, 1, 0}));
    const TArray<uint8> Cells = Decode(Grid);
    ASSERT_EQ(Cells.size(), size_t(AIMAP_CELL_COUNT));
    EXPECT_EQ(Cells[255], 1);
    EXPECT_EQ(Cells[510], 0);
    EXPECT_EQ(Cells[511], 1);
    EXPECT_EQ(Cells[512], 1); // row 1 starts as row 0 ended: one run
}

// The file's last row is the top of the board: cell (0, 0) is the first
// pixel of the last stored row, the first cell of the grid.
TEST(AImapGridTest, TopLeftPixelIsTheFirstCell)
{
    std::string File = AImapPlainBitmapFile(AImapBlack);
    const size_t LastRow = 54 + size_t(511) * 1536;
    File[LastRow] = File[LastRow + 1] = File[LastRow + 2] = char(255);
    EXPECT_EQ(Encode(File), (TArray<uint8>{2, 0, 0, 0, 1, 1, 0, 0, 0, 3, 255, 255}));
}

TEST(AImapGridTest, TableColoursClassifyAndOthersAreReportedAsBad)
{
    const struct
    {
        FAImapRgb Colour;
        int32 Value;
    } Cases[] = {
        {{0, 0, 0}, 0},     {{255, 0, 0}, 0},    {{255, 255, 255}, 1},  {{204, 255, 255}, 0},
        {{153, 204, 0}, 0}, {{51, 153, 102}, 0}, {{0, 128, 0}, 0},      {{150, 150, 150}, 0},
        {{0, 255, 0}, 0},   {{1, 0, 0}, -1},     {{255, 255, 254}, -1}, {{0, 0, 255}, -1},
    };
    for (const auto& C : Cases)
    {
        const std::string File =
            AImapBitmapFile([&](int X, int Y) { return X == 5 && Y == 7 ? C.Colour : AImapBlack; });
        GAImapBadColourCount = 0;
        FLogCapture Errors(NAME_Error);
        EXPECT_EQ(AImap_ClassifyPixel(Pixels(File), 5, 7, FString(TEXT("BB_0042"))), C.Value)
            << int(C.Colour.R) << "," << int(C.Colour.G) << "," << int(C.Colour.B);
        EXPECT_EQ(GAImapBadColourCount, C.Value == -1 ? 1 : 0);
        EXPECT_EQ(Errors.Lines.size(), C.Value == -1 ? 1u : 0u);
    }
    FLogCapture Errors(NAME_Error);
    const std::string File = AImapBitmapFile(
        [](int X, int Y) {
            return X == 3 && Y == 2 ? FAImapRgb{1, 0, 0} : AImapWhite;
        });
    EXPECT_EQ(AImap_ClassifyPixel(Pixels(File), 3, 2, FString(TEXT("BB_0042"))), -1);
    EXPECT_EQ(Errors.All(), "FileName=BB_0042  x=3 y=2  r=1 g=0 b=0\n");
}

// A bad colour is logged, counted and stored as open ground.
TEST(AImapGridTest, BadColoursAreCountedAndStoredAsOne)
{
    const std::string File = AImapBitmapFile(
        [](int X, int Y) {
            return (X == 0 || X == 1) && Y == 0 ? FAImapRgb{10, 20, 30} : AImapBlack;
        });
    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(Encode(File), (TArray<uint8>{2, 0, 0, 0, 1, 2, 0, 0, 0, 3, 255, 254}));
    EXPECT_EQ(GAImapBadColourCount, 2);
    EXPECT_TRUE(Errors.Has("FileName=BB_0009  x=1 y=0  r=10 g=20 b=30")) << Errors.All();
}

TEST(AImapGridTest, BitmapShapeAndPixelRangeAreCheckedAgainstTheFile)
{
    const std::string Good = AImapPlainBitmapFile(AImapWhite);
    auto With32 = [&](size_t At, uint32_t V)
    {
        std::string F = Good;
        AImapStore32(F, At, V);
        return F;
    };
    auto With16 = [&](size_t At, uint16_t V)
    {
        std::string F = Good;
        AImapStore16(F, At, V);
        return F;
    };
    const struct
    {
        const char* Name;
        std::string File;
        const char* Error; // null: accepted
    } Cases[] = {
        {"as drawn", Good, nullptr},
        {"pixels later, file as long", AImapBitmapFile([](int, int) { return AImapWhite; }, 200), nullptr},
        {"no signature, other compression", With32(30, 1).replace(0, 2, "XX"), nullptr},
        {"512 x 511", With32(22, 511), "512 x 511 pixels of 24 bits"},
        {"top-down rows", With32(22, uint32_t(-512)), "512 x -512 pixels"},
        {"511 wide", With32(18, 511), "511 x 512 pixels"},
        {"32 bits", With16(28, 32), "512 x 512 pixels of 32 bits"},
        {"one byte short", Good.substr(0, Good.size() - 1),
         "the pixels at byte 54 need 786432 bytes; the file has 786485"},
        {"pixel offset past the pixels", With32(10, 55), "the pixels at byte 55 need 786432 bytes"},
        {"pixel offset past the file", With32(10, 0xFFFFFFF0u), "the pixels at byte 4294967280"},
        {"header only", Good.substr(0, 54), "the file has 54"},
        {"cut inside the header", Good.substr(0, 29), "a file of 29 bytes has no bitmap header"},
        {"empty", std::string(), "a file of 0 bytes"},
    };
    for (const auto& C : Cases)
    {
        FString Error;
        const uint8* P =
            AImap_FindBitmapPixels(reinterpret_cast<const uint8*>(C.File.data()), C.File.size(), Error);
        if (!C.Error)
        {
            EXPECT_NE(P, nullptr) << C.Name << ": " << Error.ToUtf8();
            if (P)
                EXPECT_EQ(P, reinterpret_cast<const uint8*>(C.File.data()) + (C.File.size() - 786432))
                    << C.Name;
            continue;
        }
        EXPECT_EQ(P, nullptr) << C.Name;
        EXPECT_NE(Error.ToUtf8().find(C.Error), std::string::npos) << C.Name << ": " << Error.ToUtf8();
    }
}
} // namespace

// The import of a 200-line ".expr" file (lines read, split, parsed, folded
// and compiled into an expression asset) against reading the same file's
// lines alone.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorEditor/AnimExpression/ExprFileReader.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// RigText fills its expression section up to this count, and both benchmarks multiply by it for
// their items, so the item rate is lines per second.
constexpr int32 NumLines = 200;

// 200 lines of a rig's file: an export scale, base rotations, to-local
// matrices and rotation orders of 20 bones, and expressions of the kinds
// animators write (channel arithmetic, degrees, choices, averages).
std::string RigText()
{
    std::string Text = "[EXPORTSCALE]\r\n1.0\r\n[BASEROT]\r\n";
    // Starts at 3 for the three lines already in Text. Each append below must bump it: 3 + 20 + 1
    // + 20 + 1 + 20 + 1 gives 66 lines before the first expression.
    int32 Lines = 3;
    for (int32 I = 0; I < 20; ++I, ++Lines)
        Text += "bone" + std::to_string(I) + "=0.0, " + std::to_string(I * 3) + ".5,90\r\n";
    Text += "[2LCLMATRIX]\r\n";
    ++Lines;
    for (int32 I = 0; I < 20; ++I, ++Lines)
        Text += "bone" + std::to_string(I) + "=1,0,0,0,0,1,0,0,0,0,1,0," + std::to_string(I) + ",0,0,1\r\n";
    Text += "[ROTORDER]\r\n";
    ++Lines;
    for (int32 I = 0; I < 20; ++I, ++Lines)
        Text += "bone" + std::to_string(I) + "=" + std::to_string(I % 6) + "\r\n";
    Text += "[EXPRESSION]\r\n";
    ++Lines;
    const char* const Shapes[] = {
        "%s.roty=head.kine.local.roty*0.5",
        "%s.rotx=sin(spine.kine.global.rotx + 90) * 30 - cos(45) * arm.L.rotz",
        "%s.posz=cond(hand.L.posz > 1.5, hand.L.posz - 1.5, 0) + av(foot.L.posy foot.R.posy)",
        "%s.sclx=MAX(1, MIN(2, 1 + abs(jaw.rotx) / 90))",
        "%s.posx=fmod(Fc, 30) / 30 * pow(2, 3) + at_frame(Fs + 10, root.posx)",
    };
    for (int32 I = 0; Lines < NumLines; ++I, ++Lines)
    {
        // snprintf cuts at the buffer size, so a new shape with its bone name must stay under 256
        // characters.
        char Line[256];
        std::snprintf(Line, sizeof(Line), Shapes[I % 5], ("bone" + std::to_string(I % 20)).c_str());
        (Text += Line) += "\r\n";
    }
    return Text;
}

// The first call writes the file and later calls return the same path. A first call from main,
// when no benchmark ran, writes the file just before it is removed.
const FString& RigPath()
{
    static const FString Path = []
    {
        // The process id in the name keeps two runs at the same time from sharing a file.
        const std::filesystem::path File = std::filesystem::temp_directory_path() /
                                           ("vdk_expr_bench_" + std::to_string(::getpid()) + ".expr");
        // Binary mode keeps the line ends as written. The unnamed stream closes at the end of this
        // statement, so the file is complete before its path is handed out.
        std::ofstream(File, std::ios::binary) << RigText();
        return FString::FromUtf8(File.string());
    }();
    return Path;
}

void BM_ImportExprFile(benchmark::State& State)
{
    GLog->SetEcho(false);
    UAnimExpressionAsset::StaticClass();
    UObject::StaticInitClasses();
    // Made once outside the timed loop; each iteration imports into this same asset with a new
    // reader.
    UAnimExpressionAsset* Asset = ConstructObject<UAnimExpressionAsset>(GetTransientPackage());
    for (auto _ : State)
    {
        FExprFileReader Reader;
        if (!Reader.Import(RigPath(), Asset))
        {
            State.SkipWithError("the rig file did not import");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(Asset->ExprNodes.data());
    }
    State.SetItemsProcessed(State.iterations() * NumLines);
}
BENCHMARK(BM_ImportExprFile)->Unit(benchmark::kMicrosecond);

// The same file's lines read and nothing done with them.
void BM_ReadExprLines(benchmark::State& State)
{
    for (auto _ : State)
    {
        FExprFileReader Reader;
        if (!Reader.Open(RigPath()))
        {
            State.SkipWithError("the rig file did not open");
            break;
        }
        // Summing the line lengths gives the loop a result that the compiler cannot drop.
        size_t Bytes = 0;
        while (Reader.ReadLine())
            Bytes += Reader.GetLine().size();
        benchmark::DoNotOptimize(Bytes);
    }
    State.SetItemsProcessed(State.iterations() * NumLines);
}
BENCHMARK(BM_ReadExprLines)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    const bool bRan = RunRatioBenchmarks(argc, argv, Reporter);
    std::error_code Ignored;
    // Runs before bRan is tested, so a failed run leaves no file behind either. The error_code
    // overload reports a failure without throwing.
    std::filesystem::remove(RigPath().ToUtf8(), Ignored);
    if (!bRan)
        return 1;
    const double Import = Reporter.SecondsOf("BM_ImportExprFile");
    const double Read = Reporter.SecondsOf("BM_ReadExprLines");
    // Both times must be positive, which also keeps the division off zero.
    if (Import > 0 && Read > 0)
        std::printf("%d-line .expr: import %.1f us, lines alone %.1f us; import / lines = %.2f\n", NumLines,
                    Import, Read, Import / Read);
    return 0;
}

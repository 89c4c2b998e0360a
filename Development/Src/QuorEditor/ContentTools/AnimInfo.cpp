/*
 * Writes a CSV table of memory and key-data sizes for the animation sequences in content packages.
 * Main resolves the package names, reads each package's export table, loads the exports that are
 * animation sets and turns every sequence into one text line. FormatSequenceInfo takes its numbers
 * from MeasureAnimSequence and repeats them for three column groups. The text grows in memory and
 * reaches the disk in one write after the last package.
 */
#include "Development/Src/QuorEditor/ContentTools/AnimInfo.h"

#include "Development/Src/QuorEditor/ContentTools/ContentPackages.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimSet.h"

#include <algorithm>

IMPLEMENT_CLASS(UQvAnimInfoCommandlet)

const TCHAR* const AnimInfoCsvHeader = TEXT(
    "AnimSet,SequenceName,RevertToRawNum,RevertToRawMax,RevertToRawResourceSize,RevertToRawApproxRawSize,"
    "RevertToRawApproxReducedSize,RevertToRawApproxCompressedSize,DefaultCompressNum,DefaultCompressMax,"
    "DefaultCompressResourceSize,DefaultCompressApproxRawSize,DefaultCompressApproxReducedSize,"
    "DefaultCompressCompressedSize,Num,Max,ResourceSize,ApproxRawSize,ApproxReducedSize,"
    "ApproxCompressedSize,CompressionScheme,TranslationCompressionFormat,RotationCompressionFormat,"
    "ScaleXYZCompressionFormat");

namespace
{
const TCHAR* const CsvFile = TEXT("AnimInfo.csv");
// The format our raw keys are in.
constexpr int32 ACF_None = 0;

// An empty array counts as equal: front() is read only when there is an element to test.
template <class T> bool AllEqual(const TArray<T>& Keys)
{
    return std::all_of(Keys.begin(), Keys.end(), [&](const T& K) { return K == Keys.front(); });
}

// The path of export Index (0-based) inside its package: groups and name by dots.
FString ExportPathInPackage(const FPackageTables& Tables, int32 Index)
{
    // Built from the inside out: each row's name goes in front of the path so far. OuterIndex is
    // 1-based, so 0 or less ends the walk. If export 4 is Run with OuterIndex 3, and export 2 is
    // Moves with OuterIndex 0, the result is Moves.Run. The Step limit ends the loop if outer
    // links form a circle.
    FString Path;
    for (int32 Step = 0;
         Index >= 0 && size_t(Index) < Tables.Exports.size() && Step <= int32(Tables.Exports.size()); ++Step)
    {
        const FPackageExportRow& Row = Tables.Exports[size_t(Index)];
        Path = Path.IsEmpty() ? Row.ObjectName.ToString() : Row.ObjectName.ToString() + TEXT(".") + Path;
        Index = Row.OuterIndex - 1;
    }
    return Path;
}

// The order must follow the header line, which lists these six columns three times.
FString FiguresText(const FAnimSizeFigures& F)
{
    return FString::Printf(TEXT("%lld,%lld,%lld,%lld,%lld,%lld"), (long long)F.Num, (long long)F.Max,
                           (long long)F.ResourceSize, (long long)F.ApproxRawSize,
                           (long long)F.ApproxReducedSize, (long long)F.ApproxCompressedSize);
}
} // namespace

const TCHAR* GetCompressionFormatName(int32 Format)
{
    static const TCHAR* const Names[] = {TEXT("ACF_None"),       TEXT("ACF_Float96NoW"),
                                         TEXT("ACF_Fixed48NoW"), TEXT("ACF_IntervalFixed32NoW"),
                                         TEXT("ACF_Fixed32NoW"), TEXT("ACF_Float32NoW")};
    return Format >= 0 && Format < 6 ? Names[Format] : TEXT("?");
}

// Sequence must not be null; Main tests it before asking for a line. Num and Max start from the
// serialization count, then grow by the track array and the key arrays inside each track: size()
// feeds Num, capacity() feeds Max.
FAnimSizeFigures MeasureAnimSequence(UAnimSequence* Sequence)
{
    FAnimSizeFigures F;
    FArchiveCountMem Count;
    Sequence->Serialize(Count);
    // The key arrays are plain data the property count does not see.
    int64 Num = int64(Count.GetNum());
    int64 Max = int64(Count.GetMax());
    const TArray<FRawAnimSequenceTrack>& Tracks = Sequence->RawAnimData;
    Num += int64(Tracks.size() * sizeof(FRawAnimSequenceTrack));
    Max += int64(Tracks.capacity() * sizeof(FRawAnimSequenceTrack));
    for (const FRawAnimSequenceTrack& T : Tracks)
    {
        Num += int64(T.PosKeys.size() * sizeof(FVector) + T.RotKeys.size() * sizeof(FQuat));
        Max += int64(T.PosKeys.capacity() * sizeof(FVector) + T.RotKeys.capacity() * sizeof(FQuat));
        // The approximate sizes use a fixed 12 bytes per position key and 16 per rotation key. A
        // track with 10 equal positions and 10 differing rotations has a raw size of 10 * 12 + 10
        // * 16 = 280 and a reduced size of 12 + 160 = 172.
        const int64 Raw = int64(T.PosKeys.size()) * 12 + int64(T.RotKeys.size()) * 16;
        F.ApproxRawSize += Raw;
        F.ApproxReducedSize +=
            (T.PosKeys.size() > 1 && !AllEqual(T.PosKeys) ? int64(T.PosKeys.size()) : 1) * 12 +
            (T.RotKeys.size() > 1 && !AllEqual(T.RotKeys) ? int64(T.RotKeys.size()) : 1) * 16;
    }
    F.Num = Num;
    F.Max = Max;
    F.ResourceSize = Max;
    // Stored as raw keys: the stored size is the raw size.
    F.ApproxCompressedSize = F.ApproxRawSize;
    return F;
}

FString FormatSequenceInfo(const FString& AnimSetPath, UAnimSequence* Sequence)
{
    // Reverted to raw, default compression and own scheme: all the raw keys here.
    const FString Figures = FiguresText(MeasureAnimSequence(Sequence));
    // The line must have as many fields as the header: 2 names, 3 groups of 6 figures and 4
    // compression columns, 24 in all.
    return FString::Printf(TEXT("%s,%s"), *AnimSetPath, *Sequence->SequenceName.GetPlainName()) + TEXT(",") +
           Figures + TEXT(",") + Figures + TEXT(",") + Figures + TEXT(",") +
           FString::Printf(TEXT("%s,%s,%s,%s"), TEXT("-"), GetCompressionFormatName(ACF_None),
                           GetCompressionFormatName(ACF_None), GetCompressionFormatName(ACF_None)) +
           TEXT("\n");
}

int32 UQvAnimInfoCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    TArray<FString> Files;
    for (const FString& Token : Tokens)
    {
        FString File;
        // Every name is resolved before any package is opened, so one unknown name ends the run
        // with an existing CSV untouched.
        if (!FindContentPackageFile(Token, File))
        {
            GLog->Logf(NAME_Error, TEXT("QvAnimInfo: no package file for %s"), *Token);
            return -1;
        }
        Files.push_back(File);
    }
    if (Tokens.empty())
        Files = GetContentPackageFiles();

    const FKeepRooted KeepSelf(this);
    std::string Csv = appToCP932(FString(AnimInfoCsvHeader) + TEXT("\n"));
    for (const FString& File : Files)
    {
        // Runs before each package, so what the previous one loaded can be freed. No set or
        // sequence pointer may be carried from one file to the next; only the text in Csv is.
        CollectGarbageKeepingNative();
        FPackageTables Tables;
        FString Error;
        // A package whose tables cannot be read adds no lines, and the run goes on.
        if (!ReadPackageTables(File, Tables, Error))
            continue;
        for (size_t I = 0; I < Tables.Exports.size(); ++I)
        {
            // Exactly the set class: its subclasses are not read.
            if (Tables.Exports[I].ClassName != FName(TEXT("AnimSet")))
                continue;
            UAnimSet* Set = Cast<UAnimSet>(StaticLoadObject(UAnimSet::StaticClass(), *File,
                                                            *ExportPathInPackage(Tables, int32(I)), &Error));
            if (!Set)
                continue;
            const FString SetPath = Set->GetPathName();
            for (UAnimSequence* Sequence : Set->Sequences)
                if (Sequence)
                    Csv += appToCP932(FormatSequenceInfo(SetPath, Sequence));
        }
    }
    // With no animation set found, the file still gets its header line.
    if (!GFileManager->SaveArrayToFile(TArray<uint8>(Csv.begin(), Csv.end()), CsvFile))
    {
        GLog->Logf(NAME_Error, TEXT("QvAnimInfo: %s cannot be written"), CsvFile);
        return -1;
    }
    return 0;
}

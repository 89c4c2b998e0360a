/*
 * Reads a file line by line and sends each line, under the section header last met, to _ReadLine,
 * which collects the result in an FExprImport local to the import. The asset is written in one
 * block at the end, reached only when no line was at fault and the reader reports no error. Object
 * names of all sections, and those inside expressions, go into one name table that the records
 * index, so table and records have to move to the asset together. ReadLine builds on ReadByte and
 * its single pushed-back byte, and Open must come before it; Import calls Open itself.
 */
#include "Development/Src/QuorEditor/AnimExpression/ExprFileReader.h"

#include "Development/Src/QuorEditor/AnimExpression/ExprCompiler.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/FileManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace
{
// Two spellings may share a code: "scalx" and "sclx" both give 1, "etrnx" and "posx" both 7.
// "nvisib", which the parser accepts in a reference, is not in the table and so cannot be a
// target.
struct FChannelWord
{
    std::string_view Word;
    int32 Channel;
};
// In the order they are tried.
constexpr std::array<FChannelWord, 15> ChannelWords = {{
    {"scalx", 1},
    {"scaly", 2},
    {"scalz", 3},
    {"rotx", 4},
    {"roty", 5},
    {"rotz", 6},
    {"etrnx", 7},
    {"etrny", 8},
    {"etrnz", 9},
    {"sclx", 1},
    {"scly", 2},
    {"sclz", 3},
    {"posx", 7},
    {"posy", 8},
    {"posz", 9},
}};

enum class ESection : uint8
{
    None,
    ExportScale,
    Expression,
    BaseRotation,
    LocalMatrix,
    RotationOrder,
};

struct FSectionHeader
{
    std::string_view Header;
    ESection Section;
};
constexpr std::array<FSectionHeader, 5> SectionHeaders = {{
    {"[EXPORTSCALE]", ESection::ExportScale},
    {"[EXPRESSION]", ESection::Expression},
    {"[BASEROT]", ESection::BaseRotation},
    {"[2LCLMATRIX]", ESection::LocalMatrix},
    {"[ROTORDER]", ESection::RotationOrder},
}};

// What an import builds before it touches the asset.
struct FExprImport
{
    // Keeps this value when the file has no [EXPORTSCALE] line; with several such lines the last
    // one counts.
    float ExportScale = ExprDefaultExportScale;
    TArray<FAnimExpression> Expressions;
    // One table for all expressions, each of which holds the index of its root. Records left by an
    // expression that failed to compile are dropped with this struct, since that line also fails
    // the import.
    TArray<FAnimExprNode> Nodes;
    TArray<FAnimExprRestMatrix> ToLocalMatrices;
    TArray<FAnimExprRestRotation> BaseRotations;
    TArray<FAnimExprRotationMode> RotationOrders;
    TArray<FString> ObjectNames;
};

bool _IsSpace(char Ch)
{
    return Ch == ' ' || (Ch >= '\t' && Ch <= '\r');
}

// Reads Count numbers separated by "," as the C runtime's "%f,%f,..." does:
// blanks before a number are skipped, "," must follow a number directly and
// text after the last number is ignored. A number that is not finite does
// not read.
bool _ScanFloats(const std::string& Text, float* Out, int32 Count)
{
    const char* At = Text.c_str();
    for (int32 I = 0; I < Count; ++I)
    {
        // "1, 2" reads, as the number scan skips the blank after the comma; "1 ,2" does not. When
        // the text ends early this meets the closing NUL, which is no comma, so the scan stops
        // there.
        if (I > 0 && *At++ != ',')
            return false;
        char* End = nullptr;
        const float Value = ExprStrtof(At, &End);
        // End stays at At when there is no number. The finite test also refuses "inf", "nan" and a
        // value too large for a float, such as 1e39.
        if (End == At || !std::isfinite(Value))
            return false;
        Out[I] = Value;
        At = End;
    }
    return true;
}

// "%d": blanks, a sign and at least one digit; wraps past 32 bits.
bool _ScanInt(const std::string& Text, int32& Out)
{
    size_t At = 0;
    while (At < Text.size() && _IsSpace(Text[At]))
        ++At;
    bool bNegative = false;
    if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
        bNegative = Text[At++] == '-';
    const size_t Digits = At;
    // Unsigned, so that overflow wraps instead of being undefined: "4294967297" gives 1.
    uint32 Value = 0;
    for (; At < Text.size() && Text[At] >= '0' && Text[At] <= '9'; ++At)
        Value = Value * 10u + uint32(Text[At] - '0');
    if (At == Digits)
        return false;
    Out = int32(bNegative ? 0u - Value : Value);
    return true;
}

// One line of a section; false with Why when it yields nothing.
bool _ReadLine(ESection Section, std::string_view Line, FExprImport& Data, FString& Why)
{
    // The first "=" splits the line, so the value may hold more of them: "a.rotx=b.posx==1" has
    // the key "a.rotx" and the value "b.posx==1".
    const size_t Equals = Line.find('=');
    if (Section == ESection::ExportScale)
    {
        float Scale = 0.0f;
        // The "=" has to be tested for, because _ScanFloats ignores what follows the number and
        // would read "10=x" as 10.
        if (Equals != std::string_view::npos || !_ScanFloats(std::string(Line), &Scale, 1))
        {
            Why = TEXT("[EXPORTSCALE] takes a number alone");
            return false;
        }
        Data.ExportScale = Scale;
        return true;
    }
    if (Equals == std::string_view::npos)
    {
        Why = TEXT("the line has no \"=\"");
        return false;
    }
    const std::string_view Key = Line.substr(0, Equals);
    const std::string Value(Line.substr(Equals + 1));
    switch (Section)
    {
        case ESection::Expression:
        {
            // An object name may itself hold dots: "a.b.rotx" is object "a.b", channel "rotx".
            const size_t Dot = Key.rfind('.');
            if (Dot == std::string_view::npos)
            {
                Why = TEXT("the key is not object.channel");
                return false;
            }
            const std::string_view Word = Key.substr(Dot + 1);
            const int32 Object = FindOrAddObjectName(Data.ObjectNames, Key.substr(0, Dot));
            const int32 Channel = FindTargetChannel(Word);
            FString CompileError;
            const int32 Root = CompileExpression(Data.Nodes, Data.ObjectNames, Value, &CompileError);
            // Tested ahead of Root, so a line with both an unknown channel and a bad expression
            // reports the channel.
            if (Channel == 0)
            {
                Why = FString::Printf(TEXT("unknown channel \"%s\""), *appFromCP932(Word));
                return false;
            }
            if (Root < 0)
            {
                Why = CompileError;
                return false;
            }
            FAnimExpression Expression;
            Expression.BoneSlot = Object;
            Expression.Channel = uint8(Channel);
            Expression.RootNode = Root;
            Data.Expressions.push_back(Expression);
            return true;
        }
        case ESection::BaseRotation:
        {
            float XYZ[3];
            if (!_ScanFloats(Value, XYZ, 3))
            {
                Why = TEXT("[BASEROT] takes object=x,y,z");
                return false;
            }
            FAnimExprRestRotation Rotation;
            Rotation.BoneSlot = FindOrAddObjectName(Data.ObjectNames, Key);
            Rotation.Rotation = FVector(XYZ[0], XYZ[1], XYZ[2]);
            Data.BaseRotations.push_back(Rotation);
            return true;
        }
        case ESection::LocalMatrix:
        {
            FAnimExprRestMatrix Matrix;
            if (!_ScanFloats(Value, Matrix.Matrix, 16))
            {
                Why = TEXT("[2LCLMATRIX] takes object= and sixteen numbers");
                return false;
            }
            Matrix.BoneSlot = FindOrAddObjectName(Data.ObjectNames, Key);
            Data.ToLocalMatrices.push_back(Matrix);
            return true;
        }
        case ESection::RotationOrder:
        {
            int32 Order = 0;
            if (!_ScanInt(Value, Order))
            {
                Why = TEXT("[ROTORDER] takes object=n");
                return false;
            }
            FAnimExprRotationMode Mode;
            Mode.BoneSlot = FindOrAddObjectName(Data.ObjectNames, Key);
            // The cast keeps the low 8 bits: 256 becomes 0 and -1 becomes 255.
            Mode.Mode = uint8(Order);
            Data.RotationOrders.push_back(Mode);
            return true;
        }
        default:
            return false;
    }
}
} // namespace

int32 FindTargetChannel(std::string_view Word)
{
    for (const FChannelWord& Entry : ChannelWords)
        if (Entry.Word == Word)
            return Entry.Channel;
    return 0;
}

// ---- Lines ----

bool FExprFileReader::Open(const FString& Path)
{
    std::unique_ptr<FArchive> Reader = GFileManager->CreateFileReader(Path);
    if (!Reader)
        return false;
    Open(std::move(Reader));
    return true;
}

// A byte pushed back from an earlier file must not become the first byte of this one, and Line
// needs its NUL because GetLine subtracts one from its size.
void FExprFileReader::Open(std::unique_ptr<FArchive> InFile)
{
    File = std::move(InFile);
    PushedBack = -1;
    Line.assign(1, '\0');
}

// The result is wider than a byte so that -1, for the end or a read error, stays distinct from the
// byte 255.
int32 FExprFileReader::ReadByte()
{
    if (PushedBack >= 0)
    {
        const int32 Byte = PushedBack;
        PushedBack = -1;
        return Byte;
    }
    if (!File || File->IsError() || File->Tell() >= File->TotalSize())
        return -1;
    uint8 Byte = 0;
    File->Serialize(&Byte, 1);
    return File->IsError() ? -1 : Byte;
}

// Count includes the bytes of the line end, which tells an empty line (true, empty text) from the
// end of the file (false). A last line without a line end is still returned, and a final line end
// adds no empty line after it.
bool FExprFileReader::ReadLine()
{
    if (!File)
        return false;
    Line.clear();
    int32 Count = 0;
    for (int32 Byte = ReadByte(); Byte >= 0; Byte = ReadByte())
    {
        ++Count;
        if (Byte == '\r' || Byte == '\n')
        {
            // Telling "\r\n" from a lone "\r" takes one byte of lookahead. In "\n\n" the second
            // byte is pushed back and ends an empty line of its own. At the end of the file Next
            // is -1, which leaves PushedBack empty.
            const int32 Next = ReadByte();
            if ((Byte == '\r' && Next == '\n') || (Byte == '\n' && Next == '\r'))
                ++Count;
            else
                PushedBack = Next;
            break;
        }
        Line.push_back(char(Byte));
    }
    Line.push_back('\0');
    return Count > 0;
}

// ---- Import ----

bool FExprFileReader::Import(const FString& Path, UAnimExpressionAsset* Asset)
{
    Error.Empty();
    if (!Asset)
    {
        Error = TEXT("no expression asset to import into");
        return false;
    }
    std::unique_ptr<FArchive> Reader = GFileManager->CreateFileReader(Path);
    if (!Reader)
    {
        Error = FString::Printf(TEXT("%s: the file cannot be opened"), *Path);
        return false;
    }
    return Import(std::move(Reader), Path, Asset);
}

bool FExprFileReader::Import(std::unique_ptr<FArchive> InFile, const FString& Name,
                             UAnimExpressionAsset* Asset)
{
    Error.Empty();
    if (!Asset)
    {
        Error = TEXT("no expression asset to import into");
        return false;
    }
    Open(std::move(InFile));

    FExprImport Data;
    ESection Section = ESection::None;
    int32 LineNumber = 0, Faults = 0;
    // Counts every fault but lists only the first MaxListedErrors; reading goes on after a fault
    // so that one import reports many lines.
    const auto Fault = [&](const FString& Why)
    {
        if (++Faults <= MaxListedErrors)
            Error +=
                FString::Printf(TEXT("%s(%d): %s: %s\n"), *Name, LineNumber, *Why, *appFromCP932(GetLine()));
    };
    while (ReadLine())
    {
        ++LineNumber;
        // A view into Line, valid only until the next ReadLine.
        const std::string_view Text = GetLine();
        if (Text.empty())
            continue;
        // The float scan stops at a NUL and would not see the bytes behind it, so the whole line
        // is refused.
        if (Text.find('\0') != std::string_view::npos)
        {
            Fault(TEXT("the line holds a NUL byte"));
            continue;
        }
        const auto Header = std::find_if(SectionHeaders.begin(), SectionHeaders.end(),
                                         [&](const FSectionHeader& H) { return H.Header == Text; });
        if (Header != SectionHeaders.end())
        {
            Section = Header->Section;
            continue;
        }
        FString Why;
        if (Section == ESection::None)
            Fault(TEXT("a line before the first section header"));
        else if (!_ReadLine(Section, Text, Data, Why))
            Fault(Why);
    }
    // ReadByte gives -1 for a read error as well as for the end, so the loop above stops the same
    // way for both; the reader has to be asked before it is released.
    const bool bReadFailed = File->IsError();
    File.reset();
    if (bReadFailed)
    {
        Error = FString::Printf(TEXT("%s: the file cannot be read\n"), *Name) + Error;
        ++Faults;
    }
    if (Faults > MaxListedErrors)
        Error += FString::Printf(TEXT("%s: %d more faulty lines"), *Name, Faults - MaxListedErrors);
    if (Faults > 0)
    {
        // The listed lines end in a newline, the closing count does not; only a newline is taken
        // off.
        if (Error.Len() > 0 && Error[Error.Len() - 1] == u'\n')
            Error.Str().pop_back();
        return false;
    }

    // The first write to the asset, with no failing return after it. The old contents are
    // replaced, not merged: an empty file leaves empty tables and the default scale.
    Asset->UnitScale = Data.ExportScale;
    Asset->Expressions = std::move(Data.Expressions);
    Asset->ExprNodes = std::move(Data.Nodes);
    Asset->RestMatrices = std::move(Data.ToLocalMatrices);
    Asset->RestRotations = std::move(Data.BaseRotations);
    Asset->RotationModes = std::move(Data.RotationOrders);
    Asset->BoneNames = std::move(Data.ObjectNames);
    return true;
}

/*
 * Turns shader files into the complete GLSL text of a stage, compiles that text on demand and
 * binds its parameters. AssembleShaderStage joins a header of defines, the files with their
 * includes expanded, and a main that calls the entry function; a line map kept beside the text
 * lets MapErrors point compiler messages at the original files. Results are cached under their
 * inputs and checked against the files' current text on each lookup, with a per-thread read scope
 * to avoid reading a file twice. Shader types enter one global list as they are constructed, and
 * shader maps own the shaders made for them.
 */
#include "Platform/Render/ShaderCore.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderingThread.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <unordered_map>

const TCHAR* GetShaderFrequencyName(EShaderFrequency Frequency)
{
    switch (Frequency)
    {
        case SF_Vertex:
            return TEXT("Vertex");
        case SF_Pixel:
            return TEXT("Pixel");
        default:
            return TEXT("Unknown");
    }
}

// The result is part of the cache key as well as of the shader text, so whatever changes these
// lines leads to a separately assembled stage. A set CFLAG_Debug, for example, adds the line
// "#define COMPILER_DEBUG 1".
std::string FShaderCompilerEnvironment::GetDefineLines() const
{
    static constexpr struct
    {
        uint32 Flag;
        const char* Define;
    } FlagDefines[] = {
        {CFLAG_Debug, "COMPILER_DEBUG"},
        {CFLAG_PreferFlowControl, "COMPILER_PREFER_FLOW_CONTROL"},
        {CFLAG_AvoidFlowControl, "COMPILER_AVOID_FLOW_CONTROL"},
    };
    std::string Out;
    for (const auto& [Name, Value] : Definitions)
    {
        Out += "#define ";
        Out += Name;
        Out += ' ';
        Out += Value;
        Out += '\n';
    }
    for (const auto& F : FlagDefines)
        if (CompilerFlags & F.Flag)
            Out += std::string("#define ") + F.Define + " 1\n";
    return Out;
}

// ---------------------------------------------------------------------------
// Sources.

using FFileText = std::shared_ptr<const std::string>;

// What a read-once scope has read: the text, or the error, by path.
struct FShaderFileReadMemo
{
    struct FResult
    {
        FFileText Text;
        FString Error;
    };
    std::unordered_map<std::u16string, FResult> ByPath;
    // Ids start at 1, which leaves 0 for cache entries that no scope has checked yet.
    uint64 Id = NextId(); // no two scopes share one

    static uint64 NextId()
    {
        static std::atomic<uint64> Next{0};
        return ++Next;
    }
};

FShaderSourceLine FShaderSourceLines::operator[](size_t I) const
{
    if (I >= Count)
        return {};
    // upper_bound gives the first run starting after I, so the one before it holds I. The first
    // run starts at 0, so there is one to step back to.
    const auto It = std::upper_bound(Runs.begin(), Runs.end(), I,
                                     [](size_t Index, const FRun& R) { return Index < R.Start; });
    const FRun& R = *(It - 1);
    return {Files[R.File], R.FirstLine + int32(I - R.Start)};
}

void FShaderSourceLines::Append(const FShaderSourceLines& Other)
{
    for (size_t I = 0; I < Other.Runs.size(); ++I)
    {
        const FRun& R = Other.Runs[I];
        // A run stores only its start, so its length comes from the start of the next run or, for
        // the last one, from the total count.
        const size_t End = I + 1 < Other.Runs.size() ? Other.Runs[I + 1].Start : Other.Count;
        AddRun(Other.Files[R.File], R.FirstLine, int32(End - R.Start));
    }
}

// Runs are kept in order and without gaps, which the binary search in operator[] relies on. Empty
// runs are dropped, as two runs with the same start would be ambiguous.
void FShaderSourceLines::AddRun(const FString& File, int32 FirstLine, int32 NumLines)
{
    if (NumLines <= 0)
        return;
    const bool bSameFile = !Runs.empty() && Files[Runs.back().File].Equals(File, ESearchCase::CaseSensitive);
    if (bSameFile && Runs.back().FirstLine + int32(Count - Runs.back().Start) == FirstLine)
    {
        Count += size_t(NumLines);
        return;
    }
    uint32 FileIndex = 0;
    while (FileIndex < Files.size() && !Files[FileIndex].Equals(File, ESearchCase::CaseSensitive))
        ++FileIndex;
    if (FileIndex == Files.size())
        Files.push_back(File);
    Runs.push_back({Count, FirstLine, FileIndex});
    Count += size_t(NumLines);
}

namespace
{
FString& ShaderDirectory()
{
    static FString Dir = TEXT("..\\Engine\\Shaders");
    return Dir;
}

// The stage's own file is at depth 0. Nothing else stops a file that includes itself, so this
// limit is what ends the recursion.
constexpr int32 MaxIncludeDepth = 16;

// Set by the outermost FShaderFileReadScope of this thread and null outside one. Being per thread,
// it needs no lock.
thread_local FShaderFileReadMemo* GReadMemo = nullptr;

// Reads a file below the shader directory, through the memo when a read scope is open. On failure
// OutError says why; an empty file counts as a failure too.
bool ReadShaderFile(const FString& Filename, FFileText& OutText, FString& OutError)
{
    if (Filename.IsEmpty() || Filename.InStr(TEXT("..")) >= 0)
    {
        OutError = FString::Printf(TEXT("%s: not a shader file name"), *Filename);
        return false;
    }
    const FString Path = ShaderDirectory() + TEXT("\\") + Filename;
    FShaderFileReadMemo::FResult* Memo = nullptr;
    if (GReadMemo)
    {
        auto [It, bNew] = GReadMemo->ByPath.try_emplace(Path.Str());
        // References to elements of an unordered_map survive later insertions, so this pointer can
        // be filled in after the read.
        Memo = &It->second;
        if (!bNew)
        {
            // A failure is remembered as well: its Text is null and its error is handed out again
            // without another try at the disk.
            OutText = Memo->Text;
            OutError = Memo->Error;
            return OutText != nullptr;
        }
    }
    TArray<uint8> Bytes;
    FString Error;
    if (!GFileManager->LoadFileToArray(Bytes, Path))
        Error = FString::Printf(TEXT("%s: cannot read %s"), *Filename, *Path);
    else if (Bytes.empty())
        Error = FString::Printf(TEXT("%s: empty file"), *Filename);
    FFileText Text;
    if (Error.IsEmpty())
        Text = std::make_shared<const std::string>(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    // Both outcomes are stored, since the entry made by try_emplace would otherwise look like a
    // failure with no message.
    if (Memo)
        *Memo = {Text, Error};
    OutText = Text;
    OutError = Error;
    return Text != nullptr;
}

// Visits lines without their LF or CRLF. A final line end adds no empty line: "a\r\nb\n" gives "a"
// and "b". The view points into Text, so a visitor that keeps a line must copy it.
template <class FVisit> void ForEachLine(std::string_view Text, FVisit&& Visit)
{
    size_t Start = 0;
    while (Start < Text.size())
    {
        size_t End = Text.find('\n', Start);
        if (End == std::string_view::npos)
            End = Text.size();
        std::string_view Line = Text.substr(Start, End - Start);
        if (!Line.empty() && Line.back() == '\r')
            Line.remove_suffix(1);
        Visit(Line);
        Start = End + 1;
    }
}

// Appends lines as they are, each ended by one LF (a CR before it dropped).
void AppendBlock(std::string& Out, std::string_view Block)
{
    // Without a CR the block can be copied whole, with the same result as the loop below.
    if (Block.find('\r') == std::string_view::npos)
    {
        Out.append(Block);
        if (!Block.empty() && Block.back() != '\n')
            Out += '\n';
        return;
    }
    ForEachLine(Block,
                [&](std::string_view L)
                {
                    Out.append(L);
                    Out += '\n';
                });
}

// Must agree with the number of lines AppendBlock writes, or every later entry of the line map is
// shifted: "a\nb" counts 2, "a\n" counts 1 and empty text 0.
int32 CountLines(std::string_view Text)
{
    int32 N = int32(std::count(Text.begin(), Text.end(), '\n'));
    return N + (!Text.empty() && Text.back() != '\n' ? 1 : 0);
}

// Appends Text line by line as lines of File.
void AppendLines(FShaderStageSource& Out, std::string_view Text, const FString& File)
{
    AppendBlock(Out.Text, Text);
    Out.Lines.AddRun(File, 1, CountLines(Text));
}

// Takes any char value; std::isspace must not be given a negative one, which a UTF-8 byte can be
// where char is signed.
bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

// The name of an `#include "Name"` line, or empty.
std::string_view IncludeNameOf(std::string_view Line)
{
    // Accepts spaces around '#' and after the name, but needs at least one before the quote and
    // nothing else behind it. So `# include "A.glsl"` yields A.glsl, while `#include "A.glsl" //
    // note` yields nothing and stays in the text as an ordinary line.
    size_t I = 0;
    const auto SkipSpace = [&]
    {
        const size_t From = I;
        while (I < Line.size() && IsSpace(Line[I]))
            ++I;
        return I - From;
    };
    SkipSpace();
    if (I >= Line.size() || Line[I] != '#')
        return {};
    ++I;
    SkipSpace();
    constexpr std::string_view Keyword = "include";
    if (Line.substr(I, Keyword.size()) != Keyword)
        return {};
    I += Keyword.size();
    if (SkipSpace() == 0 || I >= Line.size() || Line[I] != '"')
        return {};
    const size_t NameStart = ++I;
    while (I < Line.size() && Line[I] != '"')
        ++I;
    if (I >= Line.size() || I == NameStart)
        return {};
    const std::string_view Name = Line.substr(NameStart, I - NameStart);
    ++I;
    SkipSpace();
    return I == Line.size() ? Name : std::string_view();
}

// Whether File still reads with Text.
bool StillReads(const FString& File, const FFileText& Text)
{
    FFileText Now;
    FString Ignored;
    // Pointers are compared first because two equal ones spare comparing the text. A file that can
    // no longer be read counts as changed.
    return ReadShaderFile(File, Now, Ignored) && (Now == Text || *Now == *Text);
}

// A shader file an assembly read, and the text it had.
struct FReadFile
{
    FString File;
    FFileText Text;
};

// Expands one stage file and its includes, depth first, into a single text and line map. It holds
// only references, so the caller's objects must outlive it, and the recursive calls all append to
// the same Out and Read.
struct FAssembler
{
    const FShaderStageInputs& Inputs;
    FShaderStageSource& Out;
    FString& Error;
    // Files read, each once, in the order first read.
    TArray<FReadFile>& Read;
    // Shares one copy of a file's text between the stages that read it.
    const std::function<FFileText(const FString& File, const FFileText& Text)>& Share;

    // Appends a file with each include line replaced by the included file's lines. A file included
    // twice is inserted twice, as only the list of read files drops repeats. On false, Error is
    // set and Out keeps what was added up to then; IncludedFrom is empty only for the stage's own
    // file.
    bool AddFile(const FString& File, int32 Depth, const FString& IncludedFrom, int32 IncludedAtLine)
    {
        if (Depth > MaxIncludeDepth)
        {
            Error = FString::Printf(TEXT("%s(%d): includes nest deeper than %d (a loop?)"), *IncludedFrom,
                                    IncludedAtLine, MaxIncludeDepth);
            return false;
        }
        // Holds the file's text alive while View and the pointers below look into it, across the
        // nested calls.
        FFileText Text;
        FString DisplayName = File;
        std::string_view View;
        if (File == TEXT("Material.glsl"))
        {
            if (Inputs.MaterialCode.empty())
                return Fail(IncludedFrom, IncludedAtLine, TEXT("Material.glsl is only for material shaders"));
            // The material code is no file, so it is not put in Read; a change to it is caught by
            // the cache keys, which contain the whole code.
            View = Inputs.MaterialCode;
            DisplayName = TEXT("<material>");
        }
        else if (File == TEXT("VertexFactory.glsl"))
        {
            if (Inputs.VertexFactoryFilename.IsEmpty())
                return Fail(IncludedFrom, IncludedAtLine,
                            TEXT("VertexFactory.glsl is only for mesh shaders"));
            // This name is only an alias, so the real file is what gets read, remembered and shown
            // in messages. The step also uses up one level of depth.
            return AddFile(Inputs.VertexFactoryFilename, Depth + 1, IncludedFrom, IncludedAtLine);
        }
        else
        {
            FString LoadError;
            if (!ReadShaderFile(File, Text, LoadError))
            {
                if (IncludedFrom.IsEmpty())
                    Error = LoadError;
                else
                    Error = FString::Printf(TEXT("%s(%d): %s"), *IncludedFrom, IncludedAtLine, *LoadError);
                return false;
            }
            Text = Share(File, Text);
            // Each file put in Read is compared again when the cached result is looked up; one
            // left out could change without being noticed.
            Remember(File, Text);
            View = *Text;
        }
        // The lines between includes go to the text as one block and to
        // the map as one run.
        int32 Line = 1;
        int32 RunFirst = 1;
        size_t BlockStart = 0;
        const char* const Begin = View.data();
        const char* const Stop = Begin + View.size();
        for (const char* P = Begin; P < Stop; ++Line)
        {
            const char* const Lf = static_cast<const char*>(std::memchr(P, '\n', size_t(Stop - P)));
            const char* const End = Lf ? Lf : Stop;
            const size_t Start = size_t(P - Begin);
            const size_t Next = Lf ? size_t(Lf + 1 - Begin) : View.size();
            // Moves on before the tests below, so that their continue goes to the next line.
            P = Begin + Next;
            // Only a line starting with '#' can include.
            const char* Q = Begin + Start;
            while (Q < End && IsSpace(*Q))
                ++Q;
            if (Q == End || *Q != '#')
                continue;
            std::string_view L(Begin + Start, size_t(End - (Begin + Start)));
            if (!L.empty() && L.back() == '\r')
                L.remove_suffix(1);
            const std::string_view Include = IncludeNameOf(L);
            if (!Include.empty())
            {
                // The lines before the include must be written before the nested call appends its
                // own, or text and map would be out of order.
                AppendBlock(Out.Text, View.substr(BlockStart, Start - BlockStart));
                Out.Lines.AddRun(DisplayName, RunFirst, Line - RunFirst);
                if (!AddFile(FString::FromUtf8(Include), Depth + 1, DisplayName, Line))
                    return false;
                RunFirst = Line + 1;
                BlockStart = Next;
            }
        }
        AppendBlock(Out.Text, View.substr(BlockStart));
        Out.Lines.AddRun(DisplayName, RunFirst, Line - RunFirst);
        return true;
    }
    // Keeps the first text seen for a name, matching case exactly.
    void Remember(const FString& File, const FFileText& Text)
    {
        for (const FReadFile& R : Read)
            if (R.File.Equals(File, ESearchCase::CaseSensitive))
                return;
        Read.push_back({File, Text});
    }
    bool Fail(const FString& From, int32 Line, const TCHAR* Why)
    {
        Error = FString::Printf(TEXT("%s(%d): %s"), *From, Line, Why);
        return false;
    }
};

// Assembled stages by their inputs, and the assembled files under their
// defines (the stages of one material and vertex factory share them). An
// entry holds if every file it read still has the text it had.
struct FStageCache
{
    struct FEntry
    {
        // The files whose text the entry was built from; a change in one of them makes the entry
        // invalid.
        TArray<FReadFile> Read;
        std::string Text;
        FShaderSourceLines Lines;
        std::optional<FShaderParameterMap> Parameters; // made when first asked for
        uint64 HeldInScope = 0; // the read-once scope that last found it holding
    };
    // Bounds the keys and texts of both maps together, at 64 MiB. Line maps, parameters and the
    // texts in LastText are not counted.
    static constexpr size_t MaxBytes = size_t(64) << 20;

    // The methods below do not lock; their callers hold this throughout, including while they use
    // a returned entry.
    std::mutex Mutex;
    std::unordered_map<std::string, FEntry> Entries;
    std::unordered_map<std::string, FEntry> Bodies;
    std::unordered_map<std::u16string, FFileText> LastText; // by file name
    size_t Bytes = 0;

    // Ends the life of all entries, so pointers from FindHolding or Add are invalid afterwards.
    void Clear()
    {
        Entries.clear();
        Bodies.clear();
        LastText.clear();
        Bytes = 0;
    }
    // The entry of Key in Map if it still holds (one that does not is dropped).
    FEntry* FindHolding(std::unordered_map<std::string, FEntry>& Map, const std::string& Key)
    {
        const auto It = Map.find(Key);
        if (It == Map.end())
            return nullptr;
        // A scope reads each file once, so what held in it still does.
        if (GReadMemo && It->second.HeldInScope == GReadMemo->Id)
            return &It->second;
        if (StillHolds(It->second))
        {
            It->second.HeldInScope = GReadMemo ? GReadMemo->Id : 0;
            return &It->second;
        }
        // Takes off just what Add put on, before the entry is erased; the two sums must stay the
        // same.
        Bytes -= Key.size() + It->second.Text.size();
        Map.erase(It);
        return nullptr;
    }
    FEntry& Add(std::unordered_map<std::string, FEntry>& Map, std::string Key, FEntry Entry)
    {
        // Measured before Key and Entry are moved from.
        const size_t EntryBytes = Key.size() + Entry.Text.size();
        // Everything goes at once when the limit would be passed, entries of the other map
        // included. An entry larger than the limit is still stored, alone.
        if (Bytes + EntryBytes > MaxBytes)
            Clear();
        Bytes += EntryBytes;
        return Map[std::move(Key)] = std::move(Entry);
    }
    // Gives back the copy from an earlier read if the text is unchanged, so entries built from the
    // same file share one string instead of each keeping its own. Text must not be null.
    FFileText Share(const FString& File, const FFileText& Text)
    {
        FFileText& Last = LastText[File.Str()];
        if (!Last || *Last != *Text)
            Last = Text;
        return Last;
    }
    static bool StillHolds(const FEntry& E)
    {
        for (const FReadFile& R : E.Read)
            if (!StillReads(R.File, R.Text))
                return false;
        return true;
    }
};

FStageCache& StageCache()
{
    static FStageCache Cache;
    return Cache;
}

// Everything an assembly depends on besides the files' text (DefineLines:
// the environment's).
std::string StageKeyOf(const FShaderType* Type, const FShaderStageInputs& Inputs, const std::string& DefineLines)
{
    // An input that affects the assembled text has to be in this key, and in BodyKeyOf as well if
    // FAssembler uses it; otherwise a stage could be given text made for other inputs.
    std::string Key;
    AppendShaderKeyField(Key, ShaderDirectory().ToUtf8());
    AppendShaderKeyField(Key, Type->GetShaderFilename().ToUtf8());
    AppendShaderKeyField(Key, Type->GetFunctionName().ToUtf8());
    AppendShaderKeyField(Key, Inputs.VertexFactoryFilename.ToUtf8());
    AppendShaderKeyField(Key, DefineLines);
    AppendShaderKeyField(Key, Inputs.MaterialCode);
    return Key;
}

// What the assembled files depend on: the stage's inputs but the defines
// and the entry point.
std::string BodyKeyOf(const FShaderType* Type, const FShaderStageInputs& Inputs)
{
    std::string Key;
    AppendShaderKeyField(Key, ShaderDirectory().ToUtf8());
    AppendShaderKeyField(Key, Type->GetShaderFilename().ToUtf8());
    AppendShaderKeyField(Key, Inputs.VertexFactoryFilename.ToUtf8());
    AppendShaderKeyField(Key, Inputs.MaterialCode);
    return Key;
}
} // namespace

void ForEachTextLine(std::string_view Text, const std::function<void(std::string_view Line)>& Visit)
{
    ForEachLine(Text, Visit);
}

void SetShaderSourceDirectory(const FString& GamePath)
{
    // The directory is part of the cache keys and of the memo's paths, so results from the former
    // directory are not found under the new one.
    ShaderDirectory() = GamePath;
}
const FString& GetShaderSourceDirectory()
{
    return ShaderDirectory();
}

// Gives the caller its own copy of the file's text, and leaves OutText as it was on failure.
// Inside a read scope it sees the same text as the assembly does.
bool LoadShaderSourceFile(const FString& Filename, std::string& OutText, FString& OutError)
{
    FFileText Text;
    if (!ReadShaderFile(Filename, Text, OutError))
        return false;
    OutText = *Text;
    return true;
}

// Only the outermost scope on a thread makes the memo; one opened inside it shares that memo.
// While it lasts, changes on disk to a file already read go unseen on this thread.
FShaderFileReadScope::FShaderFileReadScope()
{
    if (!GReadMemo)
    {
        Memo = new FShaderFileReadMemo;
        GReadMemo = Memo;
    }
}

// Has to run on the thread that opened the scope, since GReadMemo is that thread's own variable.
FShaderFileReadScope::~FShaderFileReadScope()
{
    if (Memo)
    {
        GReadMemo = nullptr;
        delete Memo;
    }
}

// The first text added for a name stays; a later one under the same name is ignored.
void FShaderFileVersions::Add(const FString& File, std::shared_ptr<const std::string> Text)
{
    for (const auto& F : Files)
        if (F.first.Equals(File, ESearchCase::CaseSensitive))
            return;
    Files.emplace_back(File, std::move(Text));
}

// Reads each file again, or takes it from the open read scope. With no files added it is true.
bool FShaderFileVersions::StillHold() const
{
    for (const auto& [File, Text] : Files)
        if (!StillReads(File, Text))
            return false;
    return true;
}

// Looks for the finished stage first, then for the shared body of files, and assembles only what
// neither has. On success OutFiles gets the files read and OutParameters the uniforms, whether or
// not the stage came from the cache. On failure Out holds the partial text, OutFiles is untouched
// and nothing is cached.
bool AssembleShaderStage(const FShaderType* Type, const FShaderStageInputs& Inputs, FShaderStageSource& Out,
                         FString& OutError, FShaderParameterMap* OutParameters, FShaderFileVersions* OutFiles)
{
    const auto AddFiles = [OutFiles](const TArray<FReadFile>& Read)
    {
        if (OutFiles)
            for (const FReadFile& R : Read)
                OutFiles->Add(R.File, R.Text);
    };
    Out.Text.clear();
    Out.Lines.clear();
    if (Out.Name.IsEmpty())
        Out.Name = Type->GetName();

    FStageCache& Cache = StageCache();
    // Held to the end, because Hit, Body and Entry point into the cache and another thread could
    // drop them.
    std::lock_guard<std::mutex> Lock(Cache.Mutex);
    const std::string DefineLines = Inputs.Environment.GetDefineLines();
    std::string Key = StageKeyOf(Type, Inputs, DefineLines);
    if (FStageCache::FEntry* Hit = Cache.FindHolding(Cache.Entries, Key))
    {
        Out.Text = Hit->Text;
        Out.Lines = Hit->Lines;
        AddFiles(Hit->Read);
        if (OutParameters)
        {
            // The entry may have been stored by a call that did not ask for parameters. They are
            // made now, from the text already copied to Out, and kept for the next call.
            if (!Hit->Parameters)
                Hit->Parameters = MakeStageParameterMap(Out);
            *OutParameters = *Hit->Parameters;
        }
        return true;
    }

    // GLSL wants #version ahead of everything but comments and blanks, so it comes before the
    // defines.
    AppendLines(Out, "#version 330 core", TEXT("<defines>"));
    AppendLines(Out, DefineLines, TEXT("<defines>"));
    std::string BodyKey = BodyKeyOf(Type, Inputs);
    FStageCache::FEntry* Body = Cache.FindHolding(Cache.Bodies, BodyKey);
    if (!Body)
    {
        FStageCache::FEntry Made;
        // The body is assembled apart from the header, so that stages with other defines can reuse
        // it.
        FShaderStageSource Part;
        const std::function<FFileText(const FString&, const FFileText&)> Share =
            [&](const FString& File, const FFileText& Text) { return Cache.Share(File, Text); };
        FAssembler A{Inputs, Part, OutError, Made.Read, Share};
        if (!A.AddFile(Type->GetShaderFilename(), 0, FString(), 0))
        {
            // The partial text is still handed over with its map, so that its lines can be traced
            // to their files.
            Out.Text += Part.Text;
            Out.Lines.Append(Part.Lines);
            return false;
        }
        Made.Text = std::move(Part.Text);
        Made.Lines = std::move(Part.Lines);
        Body = &Cache.Add(Cache.Bodies, std::move(BodyKey), std::move(Made));
    }
    const size_t HeaderSize = Out.Text.size();
    Out.Text += Body->Text;
    Out.Lines.Append(Body->Lines);
    // A copy, because the body stays in the cache with its own list while the stage's entry takes
    // this one.
    TArray<FReadFile> Read = Body->Read;
    AddFiles(Read);
    // Comes last, since GLSL needs the entry function declared before it is called.
    AppendLines(Out, "void main() { " + Type->GetFunctionName().ToUtf8() + "(); }", TEXT("<main>"));
    // The parameters are the files' when nothing around them reads as a
    // uniform and none of theirs is left open at their end.
    const std::string_view Text = Out.Text;
    const std::string_view Files = Text.substr(HeaderSize, Body->Text.size());
    const size_t LastUniform = Files.rfind("uniform");
    // The search is for plain text, so "uniform" inside a comment or a longer word of the defines
    // also counts; that costs no more than parsing the whole stage. An unfinished declaration at
    // the end of the files could run on into main, hence the test for a ';'.
    const bool bFilesParameters = Text.substr(0, HeaderSize).find("uniform") == std::string_view::npos &&
                                  Text.substr(HeaderSize + Files.size()).find("uniform") == std::string_view::npos &&
                                  (LastUniform == std::string_view::npos ||
                                   Files.find(';', LastUniform) != std::string_view::npos);
    std::optional<FShaderParameterMap> Parameters;
    if (OutParameters && bFilesParameters)
    {
        if (!Body->Parameters)
        {
            FShaderStageSource FilesOnly;
            // Text alone is enough, as MakeStageParameterMap reads nothing else.
            FilesOnly.Text = Body->Text;
            Body->Parameters = MakeStageParameterMap(FilesOnly);
        }
        Parameters = Body->Parameters;
    }
    else if (OutParameters)
        Parameters = MakeStageParameterMap(Out);

    // Add may clear both maps to make room, so Body must not be used from here on; what is needed
    // of it has been copied.
    FStageCache::FEntry& Entry =
        Cache.Add(Cache.Entries, std::move(Key), {std::move(Read), Out.Text, Out.Lines, std::move(Parameters)});
    // Parameters was filled on one of the two branches above whenever OutParameters is set, so
    // there is a value to read.
    if (OutParameters)
        *OutParameters = *Entry.Parameters;
    return true;
}

void ClearShaderStageCache()
{
    FStageCache& Cache = StageCache();
    {
        // The inner block ends the lock before the material shader maps are cleared, so that call
        // does not run under this mutex.
        std::lock_guard<std::mutex> Lock(Cache.Mutex);
        Cache.Clear();
    }
    ClearMaterialShaderMapCache();
}

int32 GetShaderStageCacheNum()
{
    FStageCache& Cache = StageCache();
    std::lock_guard<std::mutex> Lock(Cache.Mutex);
    return int32(Cache.Entries.size());
}

FString FShaderStageSource::MapErrors(const FString& CompilerLog) const
{
    // "Name(12): msg" (our backend's form) or "ERROR: 0:12: msg" (glslang).
    static const std::regex Backend(R"(^(.*?)\((\d+)\): ?(.*)$)");
    static const std::regex Glslang(R"(^(?:ERROR|WARNING): \d+:(\d+): ?(.*)$)");
    const std::string Log = CompilerLog.ToUtf8();
    std::string Out;
    ForEachTextLine(Log,
                    [&](std::string_view View)
                    {
                        const std::string Line(View);
                        if (Line.empty())
                            return;
                        std::smatch M;
                        int64 N = -1;
                        std::string Message = Line;
                        // Tried first, because the looser Backend pattern could also match such a
                        // line when its message contains something like "f(3): ".
                        if (std::regex_match(Line, M, Glslang))
                        {
                            N = std::stoll(M[1].str());
                            Message = M[2].str();
                        }
                        else if (std::regex_match(Line, M, Backend))
                        {
                            N = std::stoll(M[2].str());
                            Message = M[3].str();
                        }
                        if (!Out.empty())
                            Out += '\n';
                        // Compilers count from 1 and the map from 0. N stays -1 when neither form
                        // matched.
                        if (N >= 1 && N <= int64(Lines.size()))
                        {
                            const FShaderSourceLine& L = Lines[size_t(N - 1)];
                            Out += L.File.ToUtf8() + "(" + std::to_string(L.Line) + "): " + Message;
                        }
                        else
                            Out += Name.ToUtf8() + ": " + Message;
                    });
    return FString::FromUtf8(Out);
}

// ---------------------------------------------------------------------------
// Parameters.

bool FShaderParameter::Bind(const FShaderParameterMap& ParameterMap, const TCHAR* ParameterName,
                            bool bIsOptional)
{
    Name = ParameterName;
    // The cached index belongs to the former name, so the next GetLocation must search again.
    CachedState = nullptr;
    // Exact case, as GetLocation finds it.
    const FShaderParameterInfo* Info = nullptr;
    for (const FShaderParameterInfo& P : ParameterMap.GetParameters())
        if (P.Name.Str() == Name.Str())
        {
            Info = &P;
            break;
        }
    bBound = Info != nullptr;
    NumBytes = Info ? Info->NumBytes : 0;
    // A missing parameter is only logged; it stays unbound and the setters below skip it.
    if (!bBound && !bIsOptional)
        GLog->Logf(NAME_Error, TEXT("Shader parameter %s is not declared by the shader"), ParameterName);
    return bBound;
}

// Gives the parameter's location in a bound state, or -1 if there is none. The last state and
// index are kept, so repeated calls with one state avoid the search; the method is const but does
// write these two fields.
int32 FShaderParameter::GetLocation(FRHIBoundShaderState* State) const
{
    if (!bBound || !State)
        return -1;
    const TArray<FShaderParameterInfo>& Params = State->ParameterMap.GetParameters();
    // The name is compared even for the same state, so an index that no longer fits leads to a new
    // search. After a failed search the index equals the size, and the next call searches again.
    if (CachedState != State || CachedIndex >= Params.size() ||
        !Params[CachedIndex].Name.Equals(Name, ESearchCase::CaseSensitive))
    {
        CachedState = State;
        CachedIndex = 0;
        while (CachedIndex < Params.size() &&
               !Params[CachedIndex].Name.Equals(Name, ESearchCase::CaseSensitive))
            ++CachedIndex;
        if (CachedIndex == Params.size())
            return -1;
    }
    return Params[CachedIndex].Location;
}

FArchive& operator<<(FArchive& Ar, FShaderParameter& P)
{
    uint8 Bound = P.bBound ? 1 : 0;
    // Loading and saving share this line, so the order and widths here are the stored format.
    Ar << P.Name << Bound << P.NumBytes;
    if (Ar.IsLoading())
    {
        // After a read error the flag may be meaningless, so the parameter is left unbound.
        P.bBound = Bound != 0 && !Ar.IsError();
        P.CachedState = nullptr;
    }
    return Ar;
}

void SetShaderValueBytes(FRHIBoundShaderState* State, const FShaderParameter& Parameter, const void* Data,
                         uint32 NumBytes)
{
    const int32 Location = Parameter.GetLocation(State);
    // Location 0 is valid; only a negative one means that this state lacks the parameter, and the
    // value is then dropped quietly.
    if (Location >= 0)
        RHISetShaderParameter(Location, Data, NumBytes);
}

void SetTextureParameter(FRHIBoundShaderState* State, const FShaderResourceParameter& Parameter,
                         FTextureRHIParamRef Texture, FSamplerStateRHIParamRef Sampler)
{
    const int32 Location = Parameter.GetLocation(State);
    if (Location >= 0)
        RHISetShaderTexture(Location, Texture, Sampler);
}

// ---------------------------------------------------------------------------
// Shaders.

FShader::FShader(const FShaderCompiledInitializer& Initializer)
    : Type(Initializer.Type), Source(Initializer.Source), ParameterMap(Initializer.ParameterMap)
{
}

FShader::~FShader()
{
    // Done here while the whole shader still exists, since the resource refers back to it through
    // Owner.
    if (RHIResource.IsInitialized())
        RHIResource.ReleaseResource();
}

bool FShader::Serialize(FArchive&)
{
    return false;
}

void FShader::FShaderRHIResource::InitRHI()
{
    FString Error;
    // Every type but a pixel one, and a missing type too, is compiled as a vertex shader, so at
    // most one of the two references gets set.
    if (Owner.Type && Owner.Type->GetFrequency() == SF_Pixel)
        PixelShader = RHICreatePixelShader(Owner.Source.Name, Owner.Source.Text, Error);
    else
        VertexShader = RHICreateVertexShader(Owner.Source.Name, Owner.Source.Text, Error);
    if (!VertexShader && !PixelShader)
    {
        // The compiler's line numbers refer to the assembled text, so they are mapped before being
        // kept and logged. An empty error gets a message of its own, so CompileError does not stay
        // blank.
        Owner.CompileError =
            Owner.Source.MapErrors(Error.IsEmpty() ? FString(TEXT("does not compile")) : Error);
        GLog->Logf(NAME_Error, TEXT("Shader %s does not compile:\n%s"), *Owner.Source.Name,
                   *Owner.CompileError);
    }
}

void FShader::FShaderRHIResource::ReleaseRHI()
{
    // Shaders dropped on the game thread (a shader map let go) release their
    // GL objects where the context is.
    if (GIsThreadedRendering && !IsInRenderingThread() && (VertexShader || PixelShader))
    {
        // The references are moved into the command, which does not touch this object, so the
        // shader may be gone by the time it runs. The members are given up at once.
        ENQUEUE_UNIQUE_RENDER_COMMAND(ReleaseShaderRHICommand,
                                      [VS = std::move(VertexShader), PS = std::move(PixelShader)]() mutable
                                      {
                                          VS.SafeRelease();
                                          PS.SafeRelease();
                                      });
        return;
    }
    VertexShader.SafeRelease();
    PixelShader.SafeRelease();
}

// A stage that failed stays failed (logged once) until it is released.
void FShader::CompileRHI() const
{
    if (!RHIResource.IsInitialized())
        RHIResource.InitResource();
}

// The first call compiles the stage, so it can take long. The result is null for a pixel shader
// type and for a stage that failed.
FVertexShaderRHIParamRef FShader::GetVertexShader() const
{
    CompileRHI();
    return RHIResource.VertexShader;
}

FPixelShaderRHIParamRef FShader::GetPixelShader() const
{
    CompileRHI();
    return RHIResource.PixelShader;
}

// Clearing the error along with the resource gives a failed stage a fresh start: the next getter
// compiles the same source again.
void FShader::ReleaseRHI() const
{
    if (RHIResource.IsInitialized())
        RHIResource.ReleaseResource();
    CompileError = FString();
}

// ---------------------------------------------------------------------------
// Types.

namespace
{
TArray<FShaderType*>& TypeList()
{
    // Made on first use, so a type that is a global in another source file can register whatever
    // the order of initialisation. It is also finished before that type's constructor is, and is
    // therefore destroyed after it.
    static TArray<FShaderType*> List;
    return List;
}
} // namespace

FShaderType::FShaderType(EShaderTypeKind InKind, const TCHAR* InName, const TCHAR* InSourceFilename,
                         const TCHAR* InFunctionName, EShaderFrequency InFrequency, int32 InMinPackageVersion,
                         int32 InMinLicenseePackageVersion, ConstructSerializedType InConstructSerializedRef,
                         ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef, int32 InVFXKind)
    : Kind(InKind), Name(InName), SourceFilename(InSourceFilename), FunctionName(InFunctionName),
      Frequency(InFrequency), MinPackageVersion(InMinPackageVersion),
      MinLicenseePackageVersion(InMinLicenseePackageVersion),
      ConstructSerializedRef(InConstructSerializedRef),
      ModifyCompilationEnvironmentRef(InModifyCompilationEnvironmentRef), VFXKind(InVFXKind)
{
    TypeList().push_back(this);
}

FShaderType::~FShaderType()
{
    TArray<FShaderType*>& List = TypeList();
    // Without this the list would keep a pointer to a destroyed type, which the lookups by name
    // would follow.
    List.erase(std::remove(List.begin(), List.end(), this), List.end());
}

// Null when the type was registered without a construct function; otherwise the function makes a
// new shader.
FShader* FShaderType::ConstructForDeserialization() const
{
    return ConstructSerializedRef ? ConstructSerializedRef() : nullptr;
}

void FShaderType::ModifyCompilationEnvironment(EShaderPlatform Platform,
                                               FShaderCompilerEnvironment& Env) const
{
    // Set before the type's own function runs, so that function works on an environment that
    // already names the stage.
    Env.SetDefine(Frequency == SF_Pixel ? "PIXELSHADER" : "VERTEXSHADER", 1);
    if (ModifyCompilationEnvironmentRef)
        ModifyCompilationEnvironmentRef(Platform, Env);
}

const TArray<FShaderType*>& FShaderType::GetTypeList()
{
    return TypeList();
}

// Searches in order of registration and matches case exactly; of two types with the same name the
// first is found.
FShaderType* FShaderType::GetShaderTypeByName(const FString& Name)
{
    for (FShaderType* T : TypeList())
        if (T->GetName().Equals(Name, ESearchCase::CaseSensitive))
            return T;
    return nullptr;
}

FGlobalShaderType* FShaderType::GetGlobalShaderType()
{
    // Kind takes the place of a run-time type check. The cast is valid only if the object really
    // is of that class, so a constructor must not pass the kind of another.
    return Kind == EShaderTypeKind::Global ? static_cast<FGlobalShaderType*>(this) : nullptr;
}

FMeshMaterialShaderType* FShaderType::GetMeshMaterialShaderType()
{
    return Kind == EShaderTypeKind::MeshMaterial ? static_cast<FMeshMaterialShaderType*>(this) : nullptr;
}

// ---------------------------------------------------------------------------
// Maps.

FShader* FShaderMapBase::GetShader(const FShaderType* Type) const
{
    auto It = Shaders.find(Type);
    // The map keeps ownership; the pointer is good until the entry is replaced or the map
    // destroyed.
    return It == Shaders.end() ? nullptr : It->second.get();
}

FShader* FShaderMapBase::GetShaderByName(const FString& TypeName) const
{
    for (const auto& [Type, Shader] : Shaders)
        if (Type->GetName().Equals(TypeName, ESearchCase::CaseSensitive))
            return Shader.get();
    return nullptr;
}

void FShaderMapBase::GetShaderList(TArray<FShader*>& OutShaders) const
{
    // Goes through the type list rather than the map, so the order is that of registration and not
    // of the map. Shaders are appended to what OutShaders already holds.
    for (FShaderType* Type : TypeList())
        if (FShader* S = GetShader(Type))
            OutShaders.push_back(S);
}

void FShaderMapBase::AddShader(const FShaderType* Type, std::unique_ptr<FShader> Shader)
{
    // A shader already stored for the type is destroyed here, which leaves pointers to it
    // dangling.
    Shaders[Type] = std::move(Shader);
}

// The uniforms a stage declares, as the parameter map its shader binds against.
FShaderParameterMap MakeStageParameterMap(const FShaderStageSource& Source)
{
    FShaderParameterMap Map;
    for (const FShaderParameterInfo& Info : ParseGlslUniforms(Source.Text))
        Map.AddParameter(Info);
    return Map;
}

void AppendShaderKeyField(std::string& Key, std::string_view Field)
{
    // The length in front keeps neighbouring fields apart: "ab" and "c" give "2:ab1:c", while "a"
    // and "bc" give "1:a2:bc". Simply joined, both would read "abc" and share a cache entry.
    Key += std::to_string(Field.size());
    Key += ':';
    Key.append(Field);
}

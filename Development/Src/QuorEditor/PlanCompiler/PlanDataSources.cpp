/*
 * Builds source text from sheet layouts and row labels and writes it only where the file on disk
 * differs. PlanData_WriteSheetStruct parses one sheet's layout and sends the struct either to the
 * native header or to a script include that the script file then names. The label registry adds
 * its numbers as defines. All text gathers in FPlanOutputFile and reaches the disk at Close, so a
 * file that is not closed leaves nothing behind.
 */
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataSources.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanLabelRegistry.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorMessage.h"

#include <cstdarg>

namespace
{
constexpr const TCHAR* DefaultGeneratedSourceDir = TEXT("..\\Development\\Src");
FString GGeneratedSourceDirOverride;

bool _IsBit(uint8 Type)
{
    return PlanData_IsGroupBit(Type);
}

bool _HasStorage(uint8 Type)
{
    return PlanData_GetTypeInfo(Type).Alignment != 0;
}

// The declared size of a member in the generated struct: one element unless
// the count is above 1.
int32 _DeclaredBytes(const FPlanSheetMember& M)
{
    // Only type and count are copied; a count of 0 is sized as one element.
    FPlanSheetMember Declared;
    Declared.Type = M.Type;
    Declared.Count = M.Count > 1 ? M.Count : 1;
    return PlanData_GetMemberStorage(Declared);
}

FString _MemberLine(const FPlanSheetMember& M, bool bUnrealScript)
{
    FString Line = bUnrealScript ? FString(TEXT("\tvar ")) : FString(TEXT("\t"));
    Line += PlanData_GetTypeName(M.Type, bUnrealScript);
    Line += TEXT("\t");
    Line += M.Name;
    // A bit array is declared in bytes, rounded up: 12 bits give "[2]". A count of 1 or less gets
    // no brackets.
    if (M.Count > 1)
        Line += FString::Printf(TEXT("[%d]"), M.Type == QPMT_BitArray ? (M.Count + 7) / 8 : M.Count);
    // The native struct packs single bits as bit fields; the script text has no such suffix.
    if (!bUnrealScript && _IsBit(M.Type))
        Line += TEXT(":1");
    Line += TEXT(";\t//");
    Line += M.Comment;
    Line += TEXT("\n");
    return Line;
}
} // namespace

void FPlanOutputFile::Printf(const TCHAR* Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    Contents += FString::VPrintf(Fmt, Args);
    va_end(Args);
}

bool FPlanOutputFile::Close()
{
    const std::string Utf8 = Contents.ToUtf8();
    TArray<uint8> Bytes(Utf8.begin(), Utf8.end());
    TArray<uint8> Existing;
    // The size is compared first, so a file of another length is not loaded. Matching contents
    // count as success but leave bWritten false.
    if (GFileManager->FileSize(Path) == int64(Bytes.size()) &&
        GFileManager->LoadFileToArray(Existing, Path) && Existing == Bytes)
        return true;
    if (!GFileManager->SaveArrayToFile(Bytes, Path))
    {
        appEditorMessage(FString::Printf(TEXT("cannot open %s\n"), *Path));
        return false;
    }
    bWritten = true;
    return true;
}

FString PlanData_GetGeneratedSourceDir()
{
    // The override wins over the ini value, and an empty setting at either level falls through to
    // the next.
    if (!GGeneratedSourceDirOverride.IsEmpty())
        return GGeneratedSourceDirOverride;
    FString Value;
    if (!GEditorIni.IsEmpty() &&
        GConfig->GetString(TEXT("QuorEditor.PlanData"), TEXT("GeneratedSourceDir"), Value, GEditorIni) &&
        !Value.IsEmpty())
        return Value;
    return FString(DefaultGeneratedSourceDir);
}

void PlanData_SetGeneratedSourceDir(const FString& Dir)
{
    // An empty directory takes the override away again.
    GGeneratedSourceDirOverride = Dir;
}

std::unique_ptr<FPlanOutputFile> PlanData_OpenOutputFile(const FString& Path)
{
    return std::make_unique<FPlanOutputFile>(Path);
}

const TCHAR* PlanData_GetTypeName(uint8 Type, bool bUnrealScript)
{
    const FQuorPlanTypeInfo& Info = PlanData_GetTypeInfo(Type);
    return bUnrealScript ? Info.ScriptText : Info.NativeText;
}

FString PlanData_MakeNativeStruct(const FPlanSheetBuild& Build, const FString& SheetName)
{
    const FString StructName = FString(TEXT("FQuorPlanData")) + SheetName.ToLower() + TEXT("St");
    FString Text = FString(TEXT("\nstruct ")) + StructName + TEXT("\n{\n");

    // Where the C layout stands, in bits. Filler bytes are put in wherever the
    // C layout would place a member before its row offset, and at the end up
    // to the row size, so that the struct and the row agree byte for byte.
    int32 CurrentBits = 0;
    int32 Filler = 0;
    auto FillTo = [&](int32 Byte)
    {
        // Starts at the first byte not yet begun: at bit 9 with target byte 4, bytes 2 and 3 get
        // fillers and the position becomes 32. When the layout is already at or past the target,
        // nothing is added. The running number keeps the filler names unique within the struct.
        for (int32 At = (CurrentBits + 7) / 8; At < Byte; ++At)
            Text += FString::Printf(TEXT("\ts_char\tcdummy%d;\n"), Filler++);
        if (CurrentBits < Byte * 8)
            CurrentBits = Byte * 8;
    };
    for (const FPlanSheetMember& M : Build.Members)
    {
        // Members without storage take no row bytes, so a field for them would shift the rest.
        if (!_HasStorage(M.Type))
            continue;
        if (_IsBit(M.Type))
        {
            // Only the first bit of a group may bring fillers; between later bits they would break
            // up the packed word.
            if (M.Bit == 0)
                FillTo(M.Offset);
            Text += _MemberLine(M, false);
            // Stands just behind this bit, so a group that ends early is filled up. With offset 4
            // and bit 2 this is 35, and a next member at byte 8 gets fillers for bytes 5 to 7.
            CurrentBits = M.Offset * 8 + M.Bit + 1;
        }
        else
        {
            FillTo(M.Offset);
            Text += _MemberLine(M, false);
            CurrentBits = (M.Offset + _DeclaredBytes(M)) * 8;
        }
    }
    FillTo(Build.RowSize);
    Text += TEXT("};\n");
    // Stops the build of the generated header when the compiler's layout differs in size from the
    // row.
    Text += FString::Printf(TEXT("static_assert(sizeof(%s) == %d, \"%s row size\");\n\n"), *StructName,
                            Build.RowSize, *StructName);
    return Text;
}

FString PlanData_MakeUnrealScriptStruct(const FPlanSheetBuild& Build, const FString& SheetName)
{
    FString Text = FString(TEXT("\nstruct native QuorPlanData")) + SheetName.ToLower() + TEXT("St\n{\n");
    bool bByteOnly = true;
    for (const FPlanSheetMember& M : Build.Members)
    {
        if (!_HasStorage(M.Type))
            continue;
        Text += _MemberLine(M, true);
        // One member with storage of another type is enough to leave out the byte padding below.
        if (M.Type != QPMT_UChar && M.Type != QPMT_SChar)
            bByteOnly = false;
    }
    if (bByteOnly && !Build.Members.empty())
    {
        // Pads to a multiple of four after the last member: offset 5 gives 3 - 1 = 2 fillers, for
        // bytes 6 and 7.
        const int32 Fillers = 3 - Build.Members.back().Offset % 4;
        for (int32 I = 0; I < Fillers; ++I)
            Text += FString::Printf(TEXT("\tvar byte\tcdummy%d;\n"), I);
    }
    Text += TEXT("};\n\n");
    return Text;
}

bool PlanData_WriteSheetStruct(FPlanOutputFile& Head, FPlanOutputFile& Uc, const FString& ClassesDir,
                               const FString& SheetName, std::u16string_view Text)
{
    const std::u16string Copy(Text);
    PlanData_ReportRefusedLines(Copy, SheetName);
    FPlanSheetBuild Build;
    {
        // The prescan reported this text's structure messages already.
        FPlanReportMute Mute;
        // A text without a layout leaves here, before either output has been touched.
        if (!PlanData_ParseStructure(Copy, SheetName, Build))
            return false;
    }
    if (Build.Flags & QPSF_ExportUci)
    {
        const FString IncludeName = FString(TEXT("QuorPlanData")) + SheetName + TEXT(".uci");
        std::unique_ptr<FPlanOutputFile> Include =
            PlanData_OpenOutputFile(PlanData_JoinPath(ClassesDir, IncludeName));
        Include->Write(PlanData_MakeUnrealScriptStruct(Build, SheetName));
        // The include is named only after it closed successfully, so the script file does not
        // point to one that could not be written.
        if (Include->Close())
            Uc.Write(FString(TEXT("`include(")) + IncludeName + TEXT(")\n"));
    }
    else
        Head.Write(PlanData_MakeNativeStruct(Build, SheetName));
    return true;
}

void PlanLabelRegistry::WriteLabelHeader(FPlanOutputFile& File) const
{
    // The list of prefixes stands inside "#if 0", so a compiler passes over it while it stays
    // readable as text.
    File.Write(TEXT("#if 0\n"));
    for (const FPlanLabelTable& T : Tables)
        File.Write(T.SPrefix.ToLower() + TEXT("\n"));
    File.Write(TEXT("#endif\n"));
    File.Write(TEXT("#ifndef QUOR_PLAN_LABEL_DEFINE_H_\n#define QUOR_PLAN_LABEL_DEFINE_H_\n\n"));
    for (const FPlanLabelTable& T : Tables)
    {
        const FString Prefix = T.SPrefix.ToLower();
        File.Printf(
            TEXT(
                "\n///////////////////////////////////////////////////////////////////////\n//  Prefix=%s\n"),
            *Prefix);
        // A label's number is its index. An "@" entry gets no define but still uses up its number:
        // "A", "@", "B" give 0 and 2.
        for (size_t I = 0; I < T.SLabels.size(); ++I)
            if (T.SLabels[I] != TEXT("@"))
                File.Printf(TEXT("#define %s_%s\t\t%d\n"), *Prefix, *T.SLabels[I].ToLower(), int32(I));
    }
    File.Write(TEXT("\n\n#endif\n\n"));
}

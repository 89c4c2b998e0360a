// Shared test helpers: a captured debug text output, a small sheet set over
// the catalogue, hand-assembled script programs and a scratch game tree; the
// log capture comes with the common test support.
#pragma once

#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Script/JxScriptVM.h"
#include "Development/Src/QuorGame/Script/ScriptDebugOutput.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

// Every text written to the debug output while alive.
class FDebugCapture
{
public:
    // The lambda keeps this object's address, so the capture has to stay where it was built for as
    // long as it is installed. The sink handed back by the call is held for the destructor.
    FDebugCapture()
    {
        Previous = ScriptDebug_SetSink([this](const FString& Text) { Texts.push_back(Text.ToUtf8()); });
    }
    // Puts the earlier sink back, so captures that overlap have to end in the reverse order of
    // their start, as nested scopes do.
    ~FDebugCapture() { ScriptDebug_SetSink(std::move(Previous)); }
    std::string All() const
    {
        std::string Out;
        for (const std::string& T : Texts)
            Out += T;
        return Out;
    }
    // Searches the joined text, not single writes, so a part may span two of them: "ab" then "cd"
    // contains "bc".
    bool Contains(const std::string& Part) const { return All().find(Part) != std::string::npos; }

    TArray<std::string> Texts;

private:
    FScriptDebugSink Previous;
};

// The 320 catalogue sheets, empty, installed as the loaded sheet set.
class FScriptSheetTest : public FSheetSetTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up leaves that function alone, not this one; without the
        // check below, the catalogue would be added to a set that may not be there.
        FSheetSetTest::SetUp();
        if (HasFatalFailure())
            return;
        Build().AddCatalogue();
        Builtin_ResetSettings();
    }

    // Sizes the sheet and then overwrites its flags as a whole: QPSF_Work with bWork, 0 without.
    // The reference points into Set, so later changes through it reach the loaded sheet.
    FQuorPlanSheet& Rows(int32 Sheet, int32 RowSize, int32 RowCount, bool bWork = true)
    {
        Build().SetRows(Sheet, RowSize, RowCount);
        FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        S.SheetFlags = bWork ? uint32(QPSF_Work) : 0u;
        return S;
    }
    // Appends a member and answers its index, 0 for the first. MemberCount is brought level with
    // Members on every call, and the default limits admit every int32.
    int32 Member(int32 Sheet, const TCHAR* Name, uint8 Type, int32 Offset, int32 Extent = 1,
                 int32 Min = INT32_MIN, int32 Max = INT32_MAX)
    {
        FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
        FQuorPlanMember M;
        M.Offset = Offset;
        M.Extent = Extent;
        M.Min = Min;
        M.Max = Max;
        M.Type = Type;
        M.MemberName = Name;
        S.Members.push_back(M);
        S.MemberCount = int32(S.Members.size());
        return S.MemberCount - 1;
    }
    void Cast(int32 Sheet, int32 Count, int32 Base, int32 Stride)
    {
        Build().SetCast(Sheet, Count, Base, Stride);
    }
    // T is deduced from Value when the caller names none; a plain literal then counts as int, so
    // narrower fields need the type spelled out, as in Poke<uint16>.
    template <class T> void Poke(int32 Sheet, int32 Row, int32 Offset, T Value)
    {
        Build().Poke(Sheet, Row, Offset, Value);
    }
    template <class T> T Peek(int32 Sheet, int32 Row, int32 Offset) const
    {
        return FPlanDataBuilder(Set).Peek<T>(Sheet, Row, Offset);
    }
};

// A hand-assembled program and a machine attached to it.
struct FTestProgram
{
    TArray<JxInstruction> Code;
    TArray<uint8> Blob;
    TArray<int32> Constants;
    TArray<FString> Files{FString(TEXT("test.jx"))};
    TArray<JxFunctionRecord> Functions;
    std::unique_ptr<FJxScriptVM> Vm = std::make_unique<FJxScriptVM>();

    // Appends an instruction (on line = its index + 1) and answers its index.
    int32 Add(uint8 Opcode, int32 Operand = 0)
    {
        Code.push_back(JxInstruction{Opcode, 0, uint16(Code.size() + 1), Operand});
        return int32(Code.size()) - 1;
    }
    int32 Here() const { return int32(Code.size()); }
    // Starts a function: its record and its enter instruction.
    int32 Function(const TCHAR* Name, int32 Locals, int32 Args)
    {
        // The record is made before the enter instruction is added, so its position is that of the
        // enter itself.
        Functions.push_back(JxFunctionRecord{Here(), FString(Name)});
        return Add(JXOP_Enter, Halves(Locals, Args));
    }
    // Packs the locals into bits 0 to 15, the arguments into bits 16 to 23 and the value flag into
    // bit 24: Return(2, 1, true) gives 0x01010002.
    int32 Return(int32 Locals, int32 Args, bool bValue)
    {
        return Add(JXOP_Return,
                   int32((uint32(uint16(Locals))) | (uint32(Args & 0xFF) << 16) | (bValue ? 1u << 24 : 0u)));
    }
    // Answers the byte offset of the text in Blob. The zero is stored too: on an empty blob "ab"
    // lands at 0 and the next text at 3.
    int32 Text(const char* Narrow)
    {
        const int32 Offset = int32(Blob.size());
        Blob.insert(Blob.end(), Narrow, Narrow + std::strlen(Narrow) + 1);
        return Offset;
    }
    // Low goes to the lower 16 bits, High to the upper: Halves(2, 1) is 0x00010002. Each is cut to
    // 16 bits first, so a negative Low cannot spill into High.
    static int32 Halves(int32 Low, int32 High)
    {
        return int32(uint32(uint16(Low)) | (uint32(uint16(High)) << 16));
    }

    FJxScriptVM& Machine()
    {
        // The view holds raw pointers and the counts of this moment. Finish the program first:
        // what is added later lies outside the counts and may move the storage.
        FJxProgramView View;
        View.Instructions = Code.data();
        View.InstructionCount = int32(Code.size());
        View.Blob = Blob.data();
        View.BlobSize = int32(Blob.size());
        View.IntConstants = Constants.data();
        View.IntCount = int32(Constants.size());
        View.Strings = Files.data();
        View.StringCount = int32(Files.size());
        View.Functions = Functions.data();
        View.FunctionCount = int32(Functions.size());
        Vm->Init();
        Vm->AttachProgram(View);
        return *Vm;
    }
};

// A scratch game tree with Binaries/ as the base directory, removed afterwards.
class FScratchTree
{
public:
    FScratchTree()
    {
        std::filesystem::create_directories(Root / "Binaries");
        std::filesystem::create_directories(Root / "QuorGame" / "Config");
        std::filesystem::create_directories(Root / "QuorGame" / "CookedPC");
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        GConfig->Reset();
    }
    ~FScratchTree()
    {
        // The body runs before the members are destroyed, so config and base directory are changed
        // while the scratch directory still exists. Both are global, so one tree at a time.
        GConfig->Reset();
        GFileManager->SetBaseDir(FString());
    }
    // Must stay declared before Root, which is initialised from its path; members are built in the
    // order of their declaration.
    FTestScratchDir Scratch;
    const std::filesystem::path& Root = Scratch.Path;
};

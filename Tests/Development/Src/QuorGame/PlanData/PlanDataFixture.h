// A small in-memory sheet set for tests, built sheet by sheet, with a report
// recorder and a scratch game tree for package files.
#pragma once

#include "Development/Src/QuorGame/PlanData/PlanDataReport.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// Fills a sheet set; every sheet gets zeroed rows and "None" labels.
class FPlanDataBuilder
{
public:
    // The set is borrowed, not owned. It may be null at first, as long as it is assigned before a
    // method is called.
    explicit FPlanDataBuilder(UQuorPlanDataBase* InSet) : Set(InSet) {}

    // Appends a sheet and returns its position, which is its id. The default flags make a work
    // sheet; 0 makes a design sheet, whose writes are reported. An alias of -1 means the sheet
    // uses its own rows.
    int32 AddSheet(const TCHAR* Name, int32 RowSize, int32 RowCount, uint32 Flags = QPSF_Work,
                   int32 Alias = -1)
    {
        FQuorPlanSheet S;
        S.Name = FName(Name);
        S.RowSize = RowSize;
        S.RowCount = RowCount;
        S.AliasSheet = Alias;
        S.SheetFlags = Flags;
        S.Rows.assign(size_t(RowSize) * size_t(RowCount), 0);
        S.Labels.assign(size_t(RowCount), FName());
        Set->Sheets.push_back(std::move(S));
        return int32(Set->Sheets.size()) - 1;
    }

    // The 320 catalogue sheets, empty, in id order.
    void AddCatalogue()
    {
        for (int32 I = 0; I < QUOR_PLAN_SHEET_COUNT; ++I)
            AddSheet(GQuorPlanSheetNames[I], 0, 0, 0);
    }

    // Gives an existing sheet rows (zeroed) and "None" labels.
    void SetRows(int32 Sheet, int32 RowSize, int32 RowCount)
    {
        // This reference lasts only until the next AddSheet, whose push_back may move the sheets.
        FQuorPlanSheet& S = Set->Sheets[Sheet];
        S.RowSize = RowSize;
        S.RowCount = RowCount;
        // Old contents are dropped, so labels and poked values have to be set after this call.
        S.Rows.assign(size_t(RowSize) * size_t(RowCount), 0);
        S.Labels.assign(size_t(RowCount), FName());
    }

    int32 AddMember(int32 Sheet, const TCHAR* Name, uint8 Type, int32 Offset, int32 Min, int32 Max,
                    int32 Extent = 1, uint8 Bit = 0)
    {
        FQuorPlanSheet& S = Set->Sheets[Sheet];
        FQuorPlanMember M;
        // Columns count from 1 while the returned member index counts from 0.
        M.Column = int32(S.Members.size()) + 1;
        M.Offset = Offset;
        M.Extent = Extent;
        M.Min = Min;
        M.Max = Max;
        M.BitIndex = Bit;
        M.Type = Type;
        M.MemberName = Name;
        S.Members.push_back(M);
        S.MemberCount = int32(S.Members.size());
        return S.MemberCount - 1;
    }

    // Labels fill rows from row 0, and rows beyond the list keep theirs. A list longer than the
    // row count fails in at() instead of writing past the end.
    void SetLabels(int32 Sheet, std::initializer_list<const TCHAR*> Labels)
    {
        FQuorPlanSheet& S = Set->Sheets[Sheet];
        int32 I = 0;
        for (const TCHAR* L : Labels)
            S.Labels.at(size_t(I++)) = FName(L);
    }

    // Record N of a row starts at Base + N * Stride: base 8 and stride 8 put record 2 at byte 24.
    void SetCast(int32 Sheet, int32 Count, int32 Base, int32 Stride)
    {
        FQuorPlanSheet& S = Set->Sheets[Sheet];
        S.CastCount = Count;
        S.CastBase = Base;
        S.CastStride = Stride;
    }

    int32 AddString(std::string_view Bytes)
    {
        Set->StringTable.emplace_back(Bytes.begin(), Bytes.end());
        return int32(Set->StringTable.size()) - 1;
    }

    // Writes straight into the sheet's own rows, with no alias, range check or report, so the
    // caller keeps Offset + sizeof(T) inside the row. memcpy allows unaligned offsets.
    template <class T> void Poke(int32 Sheet, int32 Row, int32 Offset, T Value)
    {
        std::memcpy(Set->Sheets[Sheet].GetRow(Row) + Offset, &Value, sizeof(T));
    }
    template <class T> T Peek(int32 Sheet, int32 Row, int32 Offset) const
    {
        T Value;
        std::memcpy(&Value, Set->Sheets[Sheet].GetRow(Row) + Offset, sizeof(T));
        return Value;
    }

    UQuorPlanDataBase* Set;
};

// Collects every report while alive.
class FReportRecorder
{
public:
    FReportRecorder() : Previous(PlanData_SetReportSink(&Record)) { Reports().clear(); }
    ~FReportRecorder() { PlanData_SetReportSink(Previous); }

    // The sink is a plain function without an object, so the list is static and shared by all
    // recorders.
    static TArray<std::string>& Reports()
    {
        static TArray<std::string> R;
        return R;
    }
    // Swapping empties the list, so the next call returns only later reports.
    static TArray<std::string> Take()
    {
        TArray<std::string> Out;
        Out.swap(Reports());
        return Out;
    }

private:
    static void Record(FJxScriptVM*, int32 Level, const FString& Text)
    {
        EXPECT_EQ(Level, 1);
        Reports().push_back(Text.ToUtf8());
    }
    FPlanDataReportSink Previous;
};

// A fresh sheet set installed as the loaded one while the test runs.
class FSheetSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Set = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        ASSERT_NE(Set, nullptr);
        // Rooting keeps the object from being garbage collected while only the fixture points to
        // it.
        Set->AddToRoot();
        PlanData_SetSheetSet(Set);
    }
    void TearDown() override
    {
        // The set is uninstalled before it is unrooted and the object system exits, so the loaded
        // pointer does not outlive it.
        PlanData_SetSheetSet(nullptr);
        Set->RemoveFromRoot();
        UObject::StaticExit();
    }

    UQuorPlanDataBase* Set = nullptr;
    // Has no set until Build() is called, so a test must go through Build() before using B
    // directly.
    FPlanDataBuilder B{nullptr};

    FPlanDataBuilder& Build()
    {
        B.Set = Set;
        return B;
    }
};

// A fresh sheet set installed as the loaded one, reports recorded.
class FPlanDataTest : public FSheetSetTest
{
protected:
    // Constructed before SetUp and destroyed after TearDown, so reports from both are captured
    // too.
    FReportRecorder Recorder;
};

// A scratch game tree (Binaries/ is the base directory, so packages go to
// ..\QuorGame\CookedPC), removed afterwards.
class FScratchGameTree
{
public:
    FScratchGameTree()
    {
        std::filesystem::create_directories(Root / "Binaries");
        std::filesystem::create_directories(Root / "QuorGame" / "CookedPC");
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
        ResetPackageSearchPaths();
    }
    // Runs before Scratch is destroyed, so the base directory is reset while the tree still
    // exists.
    ~FScratchGameTree() { GFileManager->SetBaseDir(FString()); }
    FTestScratchDir Scratch;
    // Refers into Scratch, which must therefore stay declared first.
    const std::filesystem::path& Root = Scratch.Path;
};

// Registry lists: what a program has registered, compared with a checked-in
// list of Tests/Fixtures/Registry, one name per line in order.
//
//   EXPECT_TRUE(MatchesRegistryList("ShaderTypes", CollectShaderTypeNames()));
//
// VENDRAKE_UPDATE_FIXTURES=1 writes the list instead (look at the change
// before committing it). A name registered twice is listed twice, so a second
// registration shows as an extra name.
#pragma once

#include "Tests/Support/TestSupport.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Render/ShaderCore.h"
#include "Platform/Render/VertexFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// How a list is ordered: by text, or by the value of its decimal numbers.
enum class ERegistryOrder
{
    ByName,
    ByNumber,
};

inline void SortRegistryList(std::vector<std::string>& Names, ERegistryOrder Order)
{
    if (Order == ERegistryOrder::ByName)
    {
        std::sort(Names.begin(), Names.end());
        return;
    }
    const auto Value = [](const std::string& S)
    {
        long long V = 0;
        std::from_chars(S.data(), S.data() + S.size(), V);
        return V;
    };
    std::stable_sort(Names.begin(), Names.end(),
                     [&](const std::string& A, const std::string& B) { return Value(A) < Value(B); });
}

struct FRegistryListDiff
{
    std::vector<std::string> Missing; // in the list, not registered (in the list's order)
    std::vector<std::string> Extra;   // registered, not in the list (in the registry's order)
};

// Each name counts as often as it occurs on its side.
inline FRegistryListDiff DiffRegistryLists(const std::vector<std::string>& Listed,
                                           const std::vector<std::string>& Registered)
{
    const auto Unmatched = [](const std::vector<std::string>& From, const std::vector<std::string>& Against)
    {
        std::map<std::string, int> Left;
        for (const std::string& N : Against)
            ++Left[N];
        std::vector<std::string> Out;
        for (const std::string& N : From)
            if (Left[N]-- <= 0)
                Out.push_back(N);
        return Out;
    };
    return {Unmatched(Listed, Registered), Unmatched(Registered, Listed)};
}

// The lines of a list file without line ends, empty lines skipped; false when
// the file cannot be read.
inline bool ReadRegistryList(const std::filesystem::path& Path, std::vector<std::string>& Out)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return false;
    Out.clear();
    for (std::string Line; std::getline(In, Line);)
    {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        if (!Line.empty())
            Out.push_back(Line);
    }
    return true;
}

inline bool WriteRegistryList(const std::filesystem::path& Path, const std::vector<std::string>& Names)
{
    std::error_code Ignored;
    std::filesystem::create_directories(Path.parent_path(), Ignored);
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    for (const std::string& N : Names)
        Out << N << '\n';
    return bool(Out.flush());
}

// Whether a name registered but not listed fails the check.
enum class EExtraNames
{
    Fail,
    Allowed,
};

// A shared library holds all its objects, also those that the static program
// leaves out as unreferenced: a shared build may register more than the list.
#ifdef VDK_SHARED_MODULES
inline constexpr EExtraNames GBuildExtraNames = EExtraNames::Allowed;
#else
inline constexpr EExtraNames GBuildExtraNames = EExtraNames::Fail;
#endif

// Names (put in Order) against the list file at Path.
inline ::testing::AssertionResult CompareRegistryList(const std::filesystem::path& Path,
                                                      std::vector<std::string> Names,
                                                      ERegistryOrder Order = ERegistryOrder::ByName,
                                                      EExtraNames Extras = EExtraNames::Fail)
{
    SortRegistryList(Names, Order);
    std::vector<std::string> Listed;
    if (!ReadRegistryList(Path, Listed))
        return ::testing::AssertionFailure()
               << "cannot read " << Path.string() << " (VENDRAKE_UPDATE_FIXTURES=1 writes it; "
               << Names.size() << " names registered)";
    FRegistryListDiff Diff = DiffRegistryLists(Listed, Names);
    if (Extras == EExtraNames::Allowed)
        Diff.Extra.clear();
    if (Diff.Missing.empty() && Diff.Extra.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult Result = ::testing::AssertionFailure();
    Result << Path.string() << ": " << Diff.Missing.size() << " missing, " << Diff.Extra.size()
           << " extra (VENDRAKE_UPDATE_FIXTURES=1 rewrites the list)";
    for (const std::string& N : Diff.Missing)
        Result << "\n  missing: " << N;
    for (const std::string& N : Diff.Extra)
        Result << "\n  extra: " << N;
    return Result;
}

// Names against Tests/Fixtures/Registry/<ListName>.txt, or with
// VENDRAKE_UPDATE_FIXTURES=1 written there.
inline ::testing::AssertionResult MatchesRegistryList(const std::string& ListName,
                                                      std::vector<std::string> Names,
                                                      ERegistryOrder Order = ERegistryOrder::ByName)
{
    const std::filesystem::path Path =
        std::filesystem::path(VDK_FIXTURE_DIR) / "Registry" / (ListName + ".txt");
    if (ShouldUpdateFixtures())
    {
        SortRegistryList(Names, Order);
        if (!WriteRegistryList(Path, Names))
            return ::testing::AssertionFailure() << "cannot write " << Path.string();
        return ::testing::AssertionSuccess();
    }
    return CompareRegistryList(Path, std::move(Names), Order, GBuildExtraNames);
}

// ---- The platform's registries ----

// Every class object, as "Package.Class".
inline std::vector<std::string> CollectClassNames()
{
    std::vector<std::string> Names;
    for (const UClass* C : GetRegisteredClasses())
        Names.push_back(C->GetPathName().ToUtf8());
    return Names;
}

// Every class's own native functions, as "Class.Function".
inline std::vector<std::string> CollectNativeFunctionNames()
{
    std::vector<std::string> Names;
    for (const UClass* C : GetRegisteredClasses())
        for (const FNativeFunction& F : C->GetNativeFunctions())
            Names.push_back(C->GetName().ToUtf8() + "." + F.Name.ToString().ToUtf8());
    return Names;
}

inline std::vector<std::string> CollectShaderTypeNames()
{
    std::vector<std::string> Names;
    for (const FShaderType* T : FShaderType::GetTypeList())
        Names.push_back(T->GetName().ToUtf8());
    return Names;
}

inline std::vector<std::string> CollectVertexFactoryTypeNames()
{
    std::vector<std::string> Names;
    for (const FVertexFactoryType* T : FVertexFactoryType::GetTypeList())
        Names.push_back(FString(T->GetName()).ToUtf8());
    return Names;
}

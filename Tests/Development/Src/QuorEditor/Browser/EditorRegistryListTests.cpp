// What the editor program has registered when it looks up its commandlet,
// against the lists of Tests/Fixtures/Registry (VENDRAKE_UPDATE_FIXTURES=1
// rewrites them). This program links the editor program's libraries.
#include "Tests/Support/RegistryList.h"
#include "Launch/Editor/EditorStartup.h"

#include "Platform/Editor/Commandlet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// The name each commandlet runs by ("VendrakeEd <Name>"): its class name
// without "Commandlet", for those that the lookup by that name finds.
std::vector<std::string> CollectCommandletNames()
{
    const FString Suffix = TEXT("Commandlet");
    std::vector<std::string> Names;
    for (UClass* C : GetRegisteredClasses())
    {
        if (!C->IsChildOf(UCommandlet::StaticClass()) || C->HasAnyClassFlags(CLASS_Abstract))
            continue;
        FString Name = C->GetName();
        if (Name.Len() > Suffix.Len() && Name.EndsWith(Suffix))
            Name = Name.Left(Name.Len() - Suffix.Len());
        if (FindCommandletClass(Name) == C)
            Names.push_back(Name.ToUtf8());
    }
    return Names;
}

struct FRegistryListCase
{
    const char* List; // the file's name in Tests/Fixtures/Registry, without ".txt"
    std::vector<std::string> (*Collect)();
};
void PrintTo(const FRegistryListCase& C, std::ostream* Os)
{
    *Os << C.List;
}

// The registration of the editor program's main before it runs a commandlet.
class EditorRegistryListTest : public ::testing::TestWithParam<FRegistryListCase>
{
protected:
    static void SetUpTestSuite()
    {
        SavedEditor = GIsEditor;
        SavedGame = GIsGame;
        SavedUnattended = GIsUnattended;
        GIsEditor = true;
        GIsGame = false;
        GIsUnattended = true;
        VendrakeEd_RegisterClasses();
    }
    static void TearDownTestSuite()
    {
        UMaterial::SetPostLoadHook(nullptr);
        GIsEditor = SavedEditor;
        GIsGame = SavedGame;
        GIsUnattended = SavedUnattended;
    }

private:
    static inline bool SavedEditor = false;
    static inline bool SavedGame = false;
    static inline bool SavedUnattended = false;
};
} // namespace

TEST_P(EditorRegistryListTest, RegisteredNamesMatchTheList)
{
    const FRegistryListCase& C = GetParam();
    EXPECT_TRUE(MatchesRegistryList(C.List, C.Collect()));
}

INSTANTIATE_TEST_SUITE_P(
    Registries, EditorRegistryListTest,
    ::testing::Values(FRegistryListCase{"EditorCommandlets", &CollectCommandletNames},
                      FRegistryListCase{"EditorClasses", &CollectClassNames},
                      FRegistryListCase{"EditorNativeFunctions", &CollectNativeFunctionNames},
                      FRegistryListCase{"EditorShaderTypes", &CollectShaderTypeNames},
                      FRegistryListCase{"EditorVertexFactoryTypes", &CollectVertexFactoryTypeNames}),
    [](const auto& Info) { return std::string(Info.param.List); });

#include "Tests/Fuzz/Support/FuzzSupport.h"

#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Environment.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

__attribute__((weak)) std::vector<FFuzzInput> FuzzGeneratedInputs()
{
    return {};
}

void Fuzz_QuietLog()
{
    if (appGetEnvNonEmpty("VDK_FUZZ_VERBOSE"))
        return;
    GLog->SetEcho(false);
    for (FName Category : {FName(NAME_Warning), FName(NAME_Error), FName(NAME_Critical)})
        GLog->Suppress(Category);
}

namespace
{
struct FScratchTree
{
    std::filesystem::path Root;
    FScratchTree()
        : Root(std::filesystem::temp_directory_path() / ("vendrake-fuzz-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(Root);
        for (const char* Dir :
             {"Binaries", "QuorGame/Config", "QuorGame/CookedPC", "QuorGame/Localization/INT"})
            std::filesystem::create_directories(Root / Dir);
        GFileManager->SetBaseDir(FString::FromUtf8((Root / "Binaries").string()));
    }
    ~FScratchTree()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Root, Ignored);
    }
};
} // namespace

const std::filesystem::path& Fuzz_ScratchTree()
{
    static FScratchTree Tree;
    return Tree.Root;
}

void Fuzz_WriteScratchFile(const std::string& Rel, const uint8_t* Data, size_t Size)
{
    const std::filesystem::path File = Fuzz_ScratchTree() / Rel;
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
    if (!Out.good())
        Fuzz_Fail("cannot write a scratch file");
}

void Fuzz_Fail(const char* What)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", What);
    std::abort();
}

FFuzzBytes& FFuzzBytes::U8(uint8_t V)
{
    Bytes.push_back(V);
    return *this;
}
FFuzzBytes& FFuzzBytes::U16(uint16_t V)
{
    uint8 B[2];
    appStoreLittle16(B, V);
    Bytes.insert(Bytes.end(), B, B + 2);
    return *this;
}
FFuzzBytes& FFuzzBytes::U32(uint32_t V)
{
    uint8 B[4];
    appStoreLittle32(B, V);
    Bytes.insert(Bytes.end(), B, B + 4);
    return *this;
}
FFuzzBytes& FFuzzBytes::U64(uint64_t V)
{
    uint8 B[8];
    appStoreLittle64(B, V);
    Bytes.insert(Bytes.end(), B, B + 8);
    return *this;
}
FFuzzBytes& FFuzzBytes::Raw(std::string_view Text)
{
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
    return *this;
}
FFuzzBytes& FFuzzBytes::Raw(const std::vector<uint8_t>& More)
{
    Bytes.insert(Bytes.end(), More.begin(), More.end());
    return *this;
}

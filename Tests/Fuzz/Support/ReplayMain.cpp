// Runs a fuzz target over stored inputs, as the test suite does:
//   <target>Replay [--generated] <file or folder>...
// Folders are read without their subfolders, files in name order. With
// --generated the target's replay-time inputs run too. Each input must end
// within a few seconds; a hang is reported with the input's name.
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace
{
constexpr unsigned InputSeconds = 10;
char CurrentInput[512] = "";

void OnAlarm(int)
{
    const char Head[] = "replay: input took too long: ";
    (void)!write(STDERR_FILENO, Head, sizeof(Head) - 1);
    (void)!write(STDERR_FILENO, CurrentInput, std::strlen(CurrentInput));
    (void)!write(STDERR_FILENO, "\n", 1);
    _exit(3);
}

void Run(const std::string& Name, const std::vector<uint8_t>& Bytes)
{
    std::snprintf(CurrentInput, sizeof(CurrentInput), "%s", Name.c_str());
    std::printf("replay: %s (%zu bytes)\n", Name.c_str(), Bytes.size());
    std::fflush(stdout);
    alarm(InputSeconds);
    // A copy of exactly the input's size, so a read past the end is caught.
    std::unique_ptr<uint8_t[]> Copy(new uint8_t[Bytes.size() ? Bytes.size() : 1]);
    std::copy(Bytes.begin(), Bytes.end(), Copy.get());
    LLVMFuzzerTestOneInput(Copy.get(), Bytes.size());
    alarm(0);
}
} // namespace

int main(int Argc, char** Argv)
{
    std::signal(SIGALRM, OnAlarm);
    bool Generated = false;
    std::vector<std::filesystem::path> Files;
    for (int I = 1; I < Argc; ++I)
    {
        const std::string Arg = Argv[I];
        if (Arg == "--generated")
        {
            Generated = true;
            continue;
        }
        std::error_code Error;
        if (std::filesystem::is_directory(Arg, Error))
        {
            std::vector<std::filesystem::path> InDir;
            for (const auto& Entry : std::filesystem::directory_iterator(Arg))
                if (Entry.is_regular_file())
                    InDir.push_back(Entry.path());
            std::sort(InDir.begin(), InDir.end());
            Files.insert(Files.end(), InDir.begin(), InDir.end());
        }
        else if (std::filesystem::is_regular_file(Arg, Error))
            Files.emplace_back(Arg);
        else
        {
            std::fprintf(stderr, "replay: no such input: %s\n", Arg.c_str());
            return 2;
        }
    }

    size_t Count = 0;
    for (const std::filesystem::path& File : Files)
    {
        std::ifstream In(File, std::ios::binary);
        const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), {}};
        Run(File.filename().string(), Bytes);
        ++Count;
    }
    if (Generated)
        for (const FFuzzInput& Input : FuzzGeneratedInputs())
        {
            Run(Input.Name, Input.Bytes);
            ++Count;
        }
    if (Count == 0)
    {
        std::fprintf(stderr, "replay: no inputs\n");
        return 2;
    }
    std::printf("replay: %zu inputs passed\n", Count);
    return 0;
}

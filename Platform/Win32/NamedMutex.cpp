/*
 * Keeps one lock file per name and uses it both to detect another running copy and to tell that
 * copy's pid and window. Creating a lock opens the file, takes flock on it and writes the pid;
 * registering a window rewrites the files already held and is remembered for locks made later, so
 * the two calls may come in either order. The lookup reads such a file from the other side and
 * believes it only while somebody holds the lock. One mutex guards the state shared by these
 * calls.
 */
#include "Platform/Win32/NamedMutex.h"

#include "Platform/Core/Environment.h"
#include "Platform/Core/Log.h"
#include "Platform/Win32/Window.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
struct FHeldLock
{
    FString Name;
    int Fd = -1;
};

struct FMutexState
{
    std::mutex Lock;
    std::vector<FHeldLock> Held; // descriptors stay open until the process ends
    TArray<FString> Requested;
    std::string WindowLine; // "window\t<Class>\t<Title>\n" once registered
};

FMutexState& State()
{
    static FMutexState* S = new FMutexState; // outlives every static destructor
    return *S;
}

// lstat does not follow a symbolic link, so a link planted under this name fails the directory
// test. Ownership is checked before the mode is tightened; a folder of ours with mode 0755 has
// 0755 & 077 = 055 left over and is changed to 0700.
bool IsPrivateDirectory(const std::string& Dir)
{
    struct stat St;
    if (lstat(Dir.c_str(), &St) != 0 || !S_ISDIR(St.st_mode) || St.st_uid != getuid())
        return false;
    if ((St.st_mode & 077) != 0 && chmod(Dir.c_str(), 0700) != 0)
        return false;
    return true;
}

// The name becomes part of a path: a separator would lead into another folder, and a zero
// character would cut the path short at c_str().
bool IsValidName(const FString& Name)
{
    if (Name.IsEmpty() || Name.Len() > 200 || Name == TEXT(".") || Name == TEXT(".."))
        return false;
    for (TCHAR C : Name.Str())
        if (C == u'/' || C == u'\\' || C == 0)
            return false;
    return true;
}

std::string LockPath(const FString& Name)
{
    const std::string Dir = FNamedMutex::GetLockDirectory();
    if (Dir.empty())
        return std::string();
    return Dir + "/" + Name.ToUtf8() + ".lock";
}

// pwrite is given its offset because ftruncate does not move the descriptor's position; a second
// call thus starts at byte 0 again. The loop continues after short writes and interrupted calls.
bool WriteAll(int Fd, const std::string& Text)
{
    if (ftruncate(Fd, 0) != 0)
        return false;
    size_t Done = 0;
    while (Done < Text.size())
    {
        const ssize_t N = pwrite(Fd, Text.data() + Done, Text.size() - Done, off_t(Done));
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            return false;
        Done += size_t(N);
    }
    return true;
}

// With pid 4242 and no window this is "4242\n"; a registered window adds its line after that.
std::string LockContents(const std::string& WindowLine)
{
    return std::to_string(getpid()) + "\n" + WindowLine;
}

// Reads from the descriptor's current position to the end of the file. More than 65536 bytes
// counts as a failure, which bounds the memory a damaged file can take.
bool ReadSmallFile(int Fd, std::string& Out)
{
    char Buffer[4096];
    Out.clear();
    for (;;)
    {
        const ssize_t N = read(Fd, Buffer, sizeof(Buffer));
        if (N < 0 && errno == EINTR)
            continue;
        if (N < 0)
            return false;
        if (N == 0)
            return true;
        Out.append(Buffer, size_t(N));
        if (Out.size() > 65536)
            return false;
    }
}

bool SameText(const std::string& A, const TCHAR* B)
{
    return FString::FromUtf8(A).Compare(FString(B)) == 0;
}
} // namespace

// A relative XDG_RUNTIME_DIR is ignored. For the fallback an existing folder is no error in mkdir,
// so the privacy check after it decides in both cases.
std::string FNamedMutex::GetLockDirectory()
{
    if (const char* Runtime = appGetEnv("XDG_RUNTIME_DIR"); Runtime && Runtime[0] == '/')
    {
        struct stat St;
        if (stat(Runtime, &St) == 0 && S_ISDIR(St.st_mode))
            return Runtime;
    }
    const std::string Dir = "/tmp/vendrake-" + std::to_string(getuid());
    if (mkdir(Dir.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return IsPrivateDirectory(Dir) ? Dir : std::string();
}

EMutexResult FNamedMutex::Create(const TCHAR* InName)
{
    const FString Name(InName);
    FMutexState& S = State();
    std::lock_guard<std::mutex> Guard(S.Lock);
    // Recorded before any check, so refused and repeated names are listed too; FindWindow goes
    // through this list to look for the other copy.
    S.Requested.push_back(Name);
    if (!IsValidName(Name))
    {
        GLog->Logf(NAME_Warning, TEXT("Named mutex '%s': invalid name"), *Name);
        return EMutexResult::Failed;
    }
    const std::string Path = LockPath(Name);
    if (Path.empty())
    {
        GLog->Logf(NAME_Warning, TEXT("Named mutex '%s': no usable lock directory"), *Name);
        return EMutexResult::Failed;
    }
    // O_CLOEXEC matters beyond tidiness: a flock lock belongs to the open file, so a child that
    // inherited the descriptor would keep the lock after this process ended.
    const int Fd = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (Fd < 0)
    {
        GLog->Logf(NAME_Warning, TEXT("Named mutex '%s': cannot open %hs: %hs"), *Name, Path.c_str(),
                   std::strerror(errno));
        return EMutexResult::Failed;
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting. A second Create of the same name
    // in this process opens the file anew and so gets AlreadyExists as well.
    if (flock(Fd, LOCK_EX | LOCK_NB) != 0)
    {
        // close may change errno, so it is saved first.
        const int Error = errno;
        close(Fd);
        if (Error == EWOULDBLOCK)
            return EMutexResult::AlreadyExists;
        GLog->Logf(NAME_Warning, TEXT("Named mutex '%s': cannot lock %hs: %hs"), *Name, Path.c_str(),
                   std::strerror(Error));
        return EMutexResult::Failed;
    }
    // The handler is in place before the pid can be read by another copy.
    appInstallShowWindowHandler();
    // A failed write costs only the pid record; the lock is held all the same and the result stays
    // Created.
    if (!WriteAll(Fd, LockContents(S.WindowLine)))
        GLog->Logf(NAME_Warning, TEXT("Named mutex '%s': cannot write the holder's pid"), *Name);
    // Fd must stay open from here on, since closing it would drop the lock.
    S.Held.push_back(FHeldLock{Name, Fd});
    return EMutexResult::Created;
}

void FNamedMutex::RegisterWindow(const TCHAR* ClassName, const TCHAR* Title)
{
    FMutexState& S = State();
    std::lock_guard<std::mutex> Guard(S.Lock);
    S.WindowLine = "window\t" + FString(ClassName).ToUtf8() + "\t" + FString(Title).ToUtf8() + "\n";
    for (const FHeldLock& L : S.Held)
        WriteAll(L.Fd, LockContents(S.WindowLine));
}

int32 FNamedMutex::FindWindowHolder(const TCHAR* InName, const TCHAR* ClassName, const TCHAR* Title)
{
    const FString Name(InName);
    if (!IsValidName(Name))
        return 0;
    const std::string Path = LockPath(Name);
    if (Path.empty())
        return 0;
    const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (Fd < 0)
        return 0;
    // A lock nobody holds is a stale file: no running copy.
    if (flock(Fd, LOCK_SH | LOCK_NB) == 0)
    {
        close(Fd);
        return 0;
    }
    std::string Text;
    const bool bRead = ReadSmallFile(Fd, Text);
    // Closing early is fine, as the rest works on the copy in Text.
    close(Fd);
    if (!bRead)
        return 0;

    const size_t LineEnd = Text.find('\n');
    if (LineEnd == std::string::npos)
        return 0;
    char* End = nullptr;
    const long Pid = std::strtol(Text.c_str(), &End, 10);
    // The number must end exactly at the line break, so "12x" is refused. Zero and negative values
    // must not reach kill, where they address process groups.
    if (End != Text.c_str() + LineEnd || Pid <= 0 || Pid > 0x7FFFFFFF)
        return 0;
    // Signal 0 delivers nothing; it only tests that the process exists and may be signalled by us.
    if (kill(pid_t(Pid), 0) != 0)
        return 0;

    size_t Pos = LineEnd + 1;
    while (Pos < Text.size())
    {
        size_t Next = Text.find('\n', Pos);
        if (Next == std::string::npos)
            Next = Text.size();
        const std::string Line = Text.substr(Pos, Next - Pos);
        Pos = Next + 1;
        if (Line.rfind("window\t", 0) != 0)
            continue;
        // 7 is the length of "window\t". In "window\tGame\tMain" the second tab is at 11, so the
        // class is the 4 characters from 7 and the title starts at 12.
        const size_t Tab = Line.find('\t', 7);
        if (Tab == std::string::npos)
            continue;
        const std::string Class = Line.substr(7, Tab - 7);
        const std::string WindowTitle = Line.substr(Tab + 1);
        const bool bClassMatches = !ClassName || !ClassName[0] || SameText(Class, ClassName);
        // Unlike the class, a null title matches nothing.
        if (bClassMatches && Title && SameText(WindowTitle, Title))
            return int32(Pid);
    }
    return 0;
}

// Returns a copy made under the lock, so the caller can loop over it while calling back into this
// class.
TArray<FString> FNamedMutex::GetRequestedNames()
{
    FMutexState& S = State();
    std::lock_guard<std::mutex> Guard(S.Lock);
    return S.Requested;
}

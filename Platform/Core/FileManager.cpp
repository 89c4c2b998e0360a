/*
 * Maps game paths onto the Linux file system and does the file work on top of that mapping.
 * Methods that take a game path resolve it through ToNativePath before they touch the disk.
 * Reading and writing go through two archive classes; the whole-file loaders and savers are thin
 * layers over them, and Move falls back on those between file systems. A write sweeps old
 * temporaries, fills a new locked one and takes effect only when Close renames it. The functions
 * at the end detect, decode and append text encodings without using the manager.
 */
#include "Platform/Core/FileManager.h"

#include "Platform/Core/NoDestroy.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An empty A adds no separator, so relative paths stay relative: "" and "x" give "x", "/" and "x"
// give "/x", "a" and "x" give "a/x".
std::string JoinPath(const std::string& A, const std::string& B)
{
    if (A.empty())
        return B;
    if (A.back() == '/')
        return A + B;
    return A + "/" + B;
}

bool StatPath(const std::string& P, struct stat& St)
{
    // An empty path means the current directory here, matching what ParentOf returns for a bare
    // name; stat itself fails on "". Symbolic links are followed, so a link to a file counts as a
    // file.
    return ::stat(P.empty() ? "." : P.c_str(), &St) == 0;
}

bool IsRegularFile(const std::string& P)
{
    struct stat St;
    return StatPath(P, St) && S_ISREG(St.st_mode);
}

bool IsDirectory(const std::string& P)
{
    struct stat St;
    return StatPath(P, St) && S_ISDIR(St.st_mode);
}

std::string ErrnoText()
{
    return std::strerror(errno);
}

// Entries of a directory, sorted, without "." and "..".
TArray<std::string> ListDirectory(const std::string& Dir)
{
    TArray<std::string> Names;
    DIR* D = ::opendir(Dir.empty() ? "." : Dir.c_str());
    if (!D)
        return Names;
    while (dirent* E = ::readdir(D))
    {
        if (std::strcmp(E->d_name, ".") != 0 && std::strcmp(E->d_name, "..") != 0)
            Names.emplace_back(E->d_name);
    }
    ::closedir(D);
    // readdir promises no order. Sorting makes the entry FindNoCase picks and the order of
    // FindFiles results repeatable.
    std::sort(Names.begin(), Names.end());
    return Names;
}

// Finds a directory entry spelt like Name without regard to case.
bool FindNoCase(const std::string& Dir, const std::string& Name, std::string& Found)
{
    const FString Wanted = FString::FromUtf8(Name);
    for (const std::string& Entry : ListDirectory(Dir))
    {
        // When several entries differ only in case, the first in byte order wins, so "X.ini" is
        // taken before "x.ini".
        if (appStricmp(FString::FromUtf8(Entry).Str(), Wanted.Str()) == 0)
        {
            Found = Entry;
            return true;
        }
    }
    return false;
}

// Succeeds when the directory is already there. With Tree it recurses to create the parents first;
// without it a missing parent makes mkdir fail.
bool MakeNativeDirectory(const std::string& Path, bool Tree)
{
    if (Path.empty() || IsDirectory(Path))
        return true;
    if (Tree)
    {
        // The search starts before the last character so that a trailing slash is not taken for
        // the separator: "a/b/" is searched back from index 2, finds the slash at 1 and makes "a"
        // first.
        const size_t Slash = Path.find_last_of('/', Path.size() > 1 ? Path.size() - 2 : 0);
        if (Slash != std::string::npos && Slash > 0 && !MakeNativeDirectory(Path.substr(0, Slash), true))
            return false;
    }
    // Another process may create the directory between the check above and this call, so EEXIST is
    // a success if what exists is a directory.
    return ::mkdir(Path.c_str(), 0777) == 0 || (errno == EEXIST && IsDirectory(Path));
}

// Gives "a" for "a/b", "/" for "/x" and an empty string for a bare name, which the other helpers
// read as the current directory.
std::string ParentOf(const std::string& Path)
{
    const size_t Slash = Path.rfind('/');
    if (Slash == std::string::npos)
        return std::string();
    if (Slash == 0)
        return "/";
    return Path.substr(0, Slash);
}

// Windows wildcard match without case: '*' any run, '?' one unit.
bool WildcardMatch(std::u16string_view Pattern, std::u16string_view Name)
{
    // StarP is the last '*' passed and StarN the place in Name where the text after that star is
    // currently being tried.
    size_t P = 0, N = 0, StarP = std::u16string_view::npos, StarN = 0;
    while (N < Name.size())
    {
        if (P < Pattern.size() && (Pattern[P] == u'?' || appToUpper(Pattern[P]) == appToUpper(Name[N])))
        {
            ++P;
            ++N;
        }
        else if (P < Pattern.size() && Pattern[P] == u'*')
        {
            StarP = P++;
            StarN = N;
        }
        else if (StarP != std::u16string_view::npos)
        {
            // On a mismatch the last star swallows one more unit and the rest of the pattern is
            // tried again. With "*.log" and "a.log.log" the first ".log" matches but leaves text
            // over, so the star grows until it covers "a.log".
            P = StarP + 1;
            N = ++StarN;
        }
        else
        {
            return false;
        }
    }
    // The name is used up, so only stars, which may match nothing, can be left in the pattern.
    while (P < Pattern.size() && Pattern[P] == u'*')
        ++P;
    return P == Pattern.size();
}

// Reads a file whose size was taken when it was opened; bytes added later are not served. It owns
// File and closes it once, in Close or in the destructor.
class FFileReaderArchive : public FArchive
{
public:
    FFileReaderArchive(std::FILE* InFile, int64 InSize, std::string InName)
        : File(InFile), Size(InSize), Name(std::move(InName))
    {
        ArIsLoading = true;
    }
    ~FFileReaderArchive() override
    {
        if (File)
            std::fclose(File);
    }

    void Serialize(void* Data, int64 Length) override
    {
        if (Length <= 0)
            return;
        // Comparing with what is left, instead of adding Length to Pos, cannot overflow. A request
        // that does not fit reads nothing: the whole buffer is zeroed and Pos stays, so with 4
        // bytes left a read of 8 yields 8 zeros.
        if (!File || Length > Size - Pos)
        {
            SetError(FString::FromUtf8("read past the end of " + Name));
            std::memset(Data, 0, size_t(Length));
            return;
        }
        const size_t Got = std::fread(Data, 1, size_t(Length), File);
        Pos += int64(Got);
        // The file can turn out shorter than its recorded size. Pos counts what did arrive and the
        // rest of the buffer is zeroed, so the caller never sees uninitialised bytes.
        if (Got != size_t(Length))
        {
            SetError(FString::FromUtf8("read failed on " + Name));
            std::memset(static_cast<uint8*>(Data) + Got, 0, size_t(Length) - Got);
        }
    }
    int64 Tell() override { return Pos; }
    int64 TotalSize() override { return Size; }
    void Seek(int64 InPos) override
    {
        // Seeking to Size itself is allowed and leaves the archive at the end. A refused seek
        // keeps Pos as it was.
        if (!File || InPos < 0 || InPos > Size || ::fseeko(File, off_t(InPos), SEEK_SET) != 0)
        {
            SetError(FString::FromUtf8("seek outside " + Name));
            return;
        }
        Pos = InPos;
    }
    bool Close() override
    {
        if (File)
            std::fclose(File);
        // Cleared so that the destructor does not close the file a second time.
        File = nullptr;
        return !ArIsError;
    }

private:
    std::FILE* File;
    int64 Size;
    int64 Pos = 0;
    std::string Name;
};

// Writes to a temporary file beside the target; Close renames it into place.
class FFileWriterArchive : public FArchive
{
public:
    // InPos is the number of old bytes already copied into the temporary for an append, or 0.
    // Position and size therefore count from the start of the final file.
    FFileWriterArchive(std::FILE* InFile, std::string InTarget, std::string InTemp, int64 InPos)
        : File(InFile), Target(std::move(InTarget)), Temp(std::move(InTemp)), Pos(InPos), Size(InPos)
    {
        ArIsSaving = true;
    }
    ~FFileWriterArchive() override
    {
        // File is still set only if Close was never called. The temporary is dropped and the
        // target is never touched; unlinking comes before fclose because closing gives up the
        // lock.
        if (File)
        {
            ::unlink(Temp.c_str());
            std::fclose(File);
        }
    }

    void Serialize(void* Data, int64 Length) override
    {
        if (Length <= 0)
            return;
        if (!File)
        {
            SetError(FString::FromUtf8("write to closed file " + Target));
            return;
        }
        if (std::fwrite(Data, 1, size_t(Length), File) != size_t(Length))
        {
            SetError(FString::FromUtf8("write failed on " + Target + ": " + ErrnoText()));
            return;
        }
        Pos += Length;
        // After a seek back, writing overwrites earlier bytes, so the size grows only when Pos
        // passes the old end: with 100 bytes written, 4 more at position 10 leave it at 100.
        Size = std::max(Size, Pos);
    }
    int64 Tell() override { return Pos; }
    int64 TotalSize() override { return Size; }
    void Seek(int64 InPos) override
    {
        if (!File || InPos < 0 || ::fseeko(File, off_t(InPos), SEEK_SET) != 0)
        {
            SetError(FString::FromUtf8("seek failed on " + Target));
            return;
        }
        Pos = InPos;
    }
    bool Close() override
    {
        // A repeated Close does no work and reports the outcome of the first.
        if (!File)
            return !ArIsError && Committed;
        // An error from an earlier Serialize or Seek blocks the rename, so a partly written file
        // does not replace the target.
        bool Ok = !ArIsError;
        // The bytes must reach the disk before the rename; otherwise a crash could leave the
        // target's name on a file whose contents were never stored. fflush empties the stdio
        // buffer first, since fsync sees only what the kernel has.
        if (std::fflush(File) != 0 || ::fsync(::fileno(File)) != 0)
        {
            SetError(FString::FromUtf8("write failed on " + Target + ": " + ErrnoText()));
            Ok = false;
        }
        // Renamed while still open: the lock keeps a sweep off the temporary until then.
        if (Ok && ::rename(Temp.c_str(), Target.c_str()) != 0)
        {
            SetError(FString::FromUtf8("cannot replace " + Target + ": " + ErrnoText()));
            Ok = false;
        }
        if (!Ok)
            ::unlink(Temp.c_str());
        std::fclose(File);
        File = nullptr;
        Committed = Ok;
        return Ok;
    }

private:
    std::FILE* File;
    std::string Target;
    std::string Temp;
    int64 Pos;
    int64 Size;
    bool Committed = false;
};

// Atomic so that threads of one process get different temporary names; the process id in the name
// separates processes.
std::atomic<uint32> GTempCounter{0};

// Temporary files of atomic writes are "<target>.<pid>.<counter>.tmp". A
// writer holds an exclusive flock on its temporary file while it is open, so
// one whose lock can be taken was left behind by a writer that died.
bool IsTempNameOf(std::string_view Entry, std::string_view Base)
{
    constexpr std::string_view Suffix = ".tmp";
    // The length check comes first because it keeps the index at Base.size() and the substr below
    // within the entry.
    if (Entry.size() <= Base.size() + 1 + Suffix.size() || !Entry.starts_with(Base) ||
        Entry[Base.size()] != '.' || !Entry.ends_with(Suffix))
        return false;
    const std::string_view Middle =
        Entry.substr(Base.size() + 1, Entry.size() - Base.size() - 1 - Suffix.size());
    const size_t Dot = Middle.find('.');
    if (Dot == std::string_view::npos || Dot == 0 || Dot + 1 == Middle.size())
        return false;
    // Only digits around a single dot pass, as a second dot is not a digit. For "x.ini",
    // "x.ini.123.4.tmp" is accepted, while "x.ini.bak.tmp" is left alone as possibly the user's
    // own file.
    for (size_t I = 0; I < Middle.size(); ++I)
        if (I != Dot && (Middle[I] < '0' || Middle[I] > '9'))
            return false;
    return true;
}

bool SameFile(const struct stat& A, const struct stat& B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

// Removes the temporary file at Path unless a live writer holds it.
void RemoveIfStale(const std::string& Path)
{
    // O_NOFOLLOW refuses a symbolic link under that name, and O_NONBLOCK keeps the open from
    // hanging on a pipe.
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0)
        return;
    struct stat Opened, Named;
    // The order matters: the lock is taken first, then the name is looked up again. If the name
    // has meanwhile gone to another file, the inode differs and that file is not removed.
    if (::fstat(Fd, &Opened) == 0 && S_ISREG(Opened.st_mode) && ::flock(Fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(Path.c_str(), &Named) == 0 && SameFile(Opened, Named))
        ::unlink(Path.c_str());
    ::close(Fd);
}

void RemoveStaleTemps(const std::string& Target)
{
    const std::string Dir = ParentOf(Target);
    const std::string Base = Target.substr(Target.rfind('/') + 1); // npos + 1 == 0
    for (const std::string& Entry : ListDirectory(Dir))
        if (IsTempNameOf(Entry, Base))
            RemoveIfStale(JoinPath(Dir, Entry));
}

// Makes, opens and locks a fresh temporary file beside Target. Names already
// taken are passed over. -1 when none can be made.
int CreateTempFile(const std::string& Target, mode_t Mode, std::string& OutTemp)
{
    const std::string Prefix = Target + "." + std::to_string(::getpid()) + ".";
    // Only a name already in use or a lost race with a sweep leads to another try under a new
    // number; other open errors, such as a missing permission, end at once.
    for (int Attempt = 0; Attempt < 64; ++Attempt)
    {
        std::string Temp = Prefix + std::to_string(++GTempCounter) + ".tmp";
        const int Fd = ::open(Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
        if (Fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Only EWOULDBLOCK means that someone else holds the lock. If locking fails for another
        // reason, the file is still used, without a lock.
        if (::flock(Fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        {
            ::close(Fd); // a sweep took it before the lock: it removes it
            continue;
        }
        // A sweep may have removed it between the open and the lock.
        struct stat Opened, Named;
        if (::fstat(Fd, &Opened) != 0 || ::lstat(Temp.c_str(), &Named) != 0 || !SameFile(Opened, Named))
        {
            ::close(Fd);
            continue;
        }
        OutTemp = std::move(Temp);
        return Fd;
    }
    return -1;
}

std::u16string DecodeText(const TArray<uint8>& Bytes, EUnmarkedText Unmarked)
{
    const ETextEncoding Encoding = appTextEncodingOf(Bytes.data(), Bytes.size());
    // Each byte becomes the character of the same value, so 0xE9 gives U+00E9. This applies only
    // without a mark; a marked file is decoded by its mark whatever Unmarked says.
    if (Encoding == ETextEncoding::Utf8 && Unmarked == EUnmarkedText::Bytewise)
        return std::u16string(Bytes.begin(), Bytes.end());
    const size_t Skip = appTextMark(Encoding).size();
    return appDecodeText(Bytes.data() + Skip, Bytes.size() - Skip, Encoding);
}
} // namespace

void FFileManager::SetBaseDir(const FString& Dir)
{
    BaseDir = Dir.Replace(u"\\", u"/");
}

FString FFileManager::GetBaseDir() const
{
    if (!BaseDir.IsEmpty())
        return BaseDir;
    char Buffer[4096];
    // getcwd fails when the path does not fit the buffer or the directory is gone; "." still names
    // the same place.
    if (::getcwd(Buffer, sizeof(Buffer)))
        return FString::FromUtf8(Buffer);
    return FString(u".");
}

std::string FFileManager::ToNativePath(const FString& GamePath) const
{
    std::string Path = GamePath.ToUtf8();
    std::replace(Path.begin(), Path.end(), '\\', '/');
    std::string Out;
    // An absolute path ignores BaseDir. With neither a leading slash nor a BaseDir, Out stays
    // empty and the result is relative to the process's directory.
    if (!Path.empty() && Path[0] == '/')
        Out = "/";
    else if (!BaseDir.IsEmpty())
        Out = BaseDir.ToUtf8();

    bool Missing = false;
    size_t Start = 0;
    // The bound includes Path.size() so that the last part, which has no slash after it, is
    // handled too. Empty parts from doubled or trailing slashes are skipped.
    while (Start <= Path.size())
    {
        size_t End = Path.find('/', Start);
        if (End == std::string::npos)
            End = Path.size();
        const std::string Part = Path.substr(Start, End - Start);
        Start = End + 1;
        if (Part.empty() || Part == ".")
            continue;
        std::string Candidate = JoinPath(Out, Part);
        // Below a missing part nothing can exist, so the remaining parts are appended as written.
        // ".." is kept in the path for the kernel to resolve, not cancelled against the part
        // before it.
        if (!Missing && Part != "..")
        {
            struct stat St;
            // The exact spelling is tried first, which costs one stat; the directory is listed
            // only when that fails. An exact match therefore wins over one that differs in case.
            if (!StatPath(Candidate, St))
            {
                std::string Found;
                if (FindNoCase(Out, Part, Found))
                    Candidate = JoinPath(Out, Found);
                else
                    Missing = true;
            }
        }
        Out = std::move(Candidate);
    }
    return Out.empty() ? std::string(".") : Out;
}

std::unique_ptr<FArchive> FFileManager::CreateFileReader(const FString& Path)
{
    const std::string Native = ToNativePath(Path);
    struct stat St;
    // Checked before opening because fopen in read mode also succeeds on a directory.
    if (!StatPath(Native, St) || !S_ISREG(St.st_mode))
        return nullptr;
    std::FILE* F = std::fopen(Native.c_str(), "rb");
    if (!F)
        return nullptr;
    return std::make_unique<FFileReaderArchive>(F, int64(St.st_size), Native);
}

std::unique_ptr<FArchive> FFileManager::CreateFileWriter(const FString& Path, bool Append)
{
    const std::string Target = ToNativePath(Path);
    // A directory at the target is refused now, since otherwise the rename would fail only in
    // Close, after all the writing.
    if (IsDirectory(Target) || !MakeNativeDirectory(ParentOf(Target), true))
        return nullptr;
    RemoveStaleTemps(Target);
    struct stat Old;
    const bool HadOld = StatPath(Target, Old) && S_ISREG(Old.st_mode);
    std::string Temp;
    // The new file takes over the permission bits of the one it replaces: 0100644 & 07777 gives
    // 0644. The process's umask still applies when the file is created.
    const int Fd = CreateTempFile(Target, HadOld ? (Old.st_mode & 07777) : 0666, Temp);
    if (Fd < 0)
        return nullptr;
    std::FILE* F = ::fdopen(Fd, "wb");
    if (!F)
    {
        ::close(Fd);
        ::unlink(Temp.c_str());
        return nullptr;
    }
    int64 Pos = 0;
    if (Append && HadOld)
    {
        // The old bytes come first, so an unclosed writer still loses nothing.
        std::FILE* In = std::fopen(Target.c_str(), "rb");
        // If the old file cannot be opened, the copy loop is skipped and the writer is refused;
        // carrying on would replace the old contents with the appended part alone.
        bool Ok = In != nullptr;
        char Buffer[65536];
        while (Ok)
        {
            const size_t Got = std::fread(Buffer, 1, sizeof(Buffer), In);
            if (Got == 0)
            {
                // fread returns 0 both at the end and on an error, and only ferror tells them
                // apart.
                Ok = !std::ferror(In);
                break;
            }
            Ok = std::fwrite(Buffer, 1, Got, F) == Got;
            Pos += int64(Got);
        }
        if (In)
            std::fclose(In);
        if (!Ok)
        {
            std::fclose(F);
            ::unlink(Temp.c_str());
            return nullptr;
        }
    }
    return std::make_unique<FFileWriterArchive>(F, Target, Temp, Pos);
}

bool FFileManager::LoadFileToArray(TArray<uint8>& Out, const FString& Path)
{
    std::unique_ptr<FArchive> Reader = CreateFileReader(Path);
    if (!Reader)
        return false;
    // An empty file gives an empty array; Serialize returns at once for length 0 and the load
    // succeeds.
    TArray<uint8> Bytes(size_t(Reader->TotalSize()));
    Reader->Serialize(Bytes.data(), int64(Bytes.size()));
    if (!Reader->Close())
        return false;
    // Out is assigned only after the whole read succeeded, so on failure the caller's array is
    // unchanged.
    Out = std::move(Bytes);
    return true;
}

bool FFileManager::SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Path)
{
    std::unique_ptr<FArchive> Writer = CreateFileWriter(Path);
    if (!Writer)
        return false;
    // Serialize takes a plain pointer because the same call also loads; the writer only reads from
    // it. Its result shows up in Close, whose return value must not be ignored.
    Writer->Serialize(const_cast<uint8*>(Bytes.data()), int64(Bytes.size()));
    return Writer->Close();
}

bool FFileManager::LoadFileToString(FString& Out, const FString& Path, EUnmarkedText Unmarked)
{
    TArray<uint8> Bytes;
    if (!LoadFileToArray(Bytes, Path))
        return false;
    Out = FString(DecodeText(Bytes, Unmarked));
    return true;
}

bool FFileManager::SaveStringToFile(const FString& Text, const FString& Path)
{
    const std::string Utf8 = Text.ToUtf8();
    // No mark is written, so the file has to be loaded with EUnmarkedText::Utf8 to get non-ASCII
    // text back.
    return SaveArrayToFile(TArray<uint8>(Utf8.begin(), Utf8.end()), Path);
}

int64 FFileManager::FileSize(const FString& Path)
{
    struct stat St;
    // A directory or other special file also gives -1, while an empty file gives 0.
    if (!StatPath(ToNativePath(Path), St) || !S_ISREG(St.st_mode))
        return -1;
    return int64(St.st_size);
}

bool FFileManager::FileExists(const FString& Path)
{
    return IsRegularFile(ToNativePath(Path));
}

bool FFileManager::IsReadOnly(const FString& Path)
{
    struct stat Info;
    if (::stat(ToNativePath(Path).c_str(), &Info) != 0 || !S_ISREG(Info.st_mode))
        return false;
    // Looks at the mode bits, not at access(), which would tell root that it may write. 0444 has
    // none of the three write bits and is read-only; 0644 keeps the owner's and is not.
    return (Info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FFileManager::DirectoryExists(const FString& Path)
{
    return IsDirectory(ToNativePath(Path));
}

bool FFileManager::Delete(const FString& Path)
{
    const std::string Native = ToNativePath(Path);
    struct stat St;
    if (!StatPath(Native, St))
        return true; // nothing to delete
    if (S_ISDIR(St.st_mode))
        return false;
    return ::unlink(Native.c_str()) == 0;
}

// The destination comes first. An existing file there is replaced, and the destination's missing
// directories are created.
bool FFileManager::Move(const FString& Dest, const FString& Src)
{
    const std::string From = ToNativePath(Src);
    if (!IsRegularFile(From))
        return false;
    const std::string To = ToNativePath(Dest);
    if (!MakeNativeDirectory(ParentOf(To), true))
        return false;
    if (::rename(From.c_str(), To.c_str()) == 0)
        return true;
    // rename cannot cross file systems and reports EXDEV. Then the file is loaded whole into
    // memory and saved at the destination; other errors are final.
    if (errno != EXDEV)
        return false;
    TArray<uint8> Bytes;
    if (!LoadFileToArray(Bytes, Src) || !SaveArrayToFile(Bytes, Dest))
        return false;
    // The source goes only once the destination is complete. If this unlink fails, the result is
    // false and both files exist.
    return ::unlink(From.c_str()) == 0;
}

bool FFileManager::MakeDirectory(const FString& Path, bool Tree)
{
    return MakeNativeDirectory(ToNativePath(Path), Tree);
}

TArray<FString> FFileManager::FindFiles(const FString& Wildcard, bool Files, bool Directories)
{
    const FString Normal = Wildcard.Replace(u"\\", u"/");
    const int32 Slash = Normal.InStr(u"/", true);
    const FString DirPart = Slash == INDEX_NONE ? FString() : Normal.Left(Slash + 1);
    FString Pattern = Slash == INDEX_NONE ? Normal : Normal.Mid(Slash + 1);
    if (Pattern.IsEmpty() || Pattern == u"*.*")
        Pattern = u"*"; // Windows reads "*.*" as every name
    const std::string Dir = DirPart.IsEmpty() ? ToNativePath(u".") : ToNativePath(DirPart);
    TArray<FString> Result;
    for (const std::string& Entry : ListDirectory(Dir))
    {
        const FString Name = FString::FromUtf8(Entry);
        if (!WildcardMatch(Pattern.Str(), Name.Str()))
            continue;
        // Entry is used instead of Name because it holds the exact bytes of the name on disk.
        const bool IsDir = IsDirectory(JoinPath(Dir, Entry));
        if ((IsDir && Directories) || (!IsDir && Files))
            Result.push_back(Name);
    }
    return Result;
}

double FFileManager::GetFileTimestamp(const FString& Path)
{
    struct stat St;
    // Unlike FileSize, this has no check on the kind of file, so directories have a timestamp too.
    if (!StatPath(ToNativePath(Path), St))
        return -1.0;
    return double(St.st_mtim.tv_sec) + double(St.st_mtim.tv_nsec) * 1e-9;
}

FFileManager& GetFileManager()
{
    // Built on the first call, which the language makes safe between threads, so it can also be
    // used while other files' static objects are being set up.
    static TNoDestroy<FFileManager> M;
    return M.Get();
}

ETextEncoding appTextEncodingOf(const uint8* Bytes, size_t Size)
{
    // The three marks begin with different bytes, so at most one can match and the order does not
    // matter. Input shorter than a mark is not compared with it.
    for (ETextEncoding E : {ETextEncoding::Utf8Bom, ETextEncoding::Utf16Le, ETextEncoding::Utf16Be})
    {
        const std::string_view Mark = appTextMark(E);
        if (Size >= Mark.size() && std::memcmp(Bytes, Mark.data(), Mark.size()) == 0)
            return E;
    }
    return ETextEncoding::Utf8;
}

std::string_view appTextMark(ETextEncoding Encoding)
{
    switch (Encoding)
    {
        case ETextEncoding::Utf8Bom:
            // The view's length is counted up to the terminating NUL, which works because none of
            // the marks holds a zero byte.
            return "\xEF\xBB\xBF";
        case ETextEncoding::Utf16Le:
            return "\xFF\xFE";
        case ETextEncoding::Utf16Be:
            return "\xFE\xFF";
        case ETextEncoding::Utf8:
            break;
    }
    return {};
}

std::u16string appDecodeText(const uint8* Bytes, size_t Size, ETextEncoding Encoding)
{
    if (Encoding == ETextEncoding::Utf8 || Encoding == ETextEncoding::Utf8Bom)
        return FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Bytes), Size)).Str();
    const bool Little = Encoding == ETextEncoding::Utf16Le;
    std::u16string Out;
    Out.reserve(Size / 2);
    // The bytes 0x41 0x00 in little-endian order and 0x00 0x41 in big-endian order both give
    // U+0041. Surrogates are passed through as separate units.
    for (size_t I = 0; I + 1 < Size; I += 2)
        Out += Little ? TCHAR(Bytes[I] | (Bytes[I + 1] << 8)) : TCHAR((Bytes[I] << 8) | Bytes[I + 1]);
    return Out;
}

void appAppendEncodedText(TArray<uint8>& Out, std::u16string_view Text, ETextEncoding Encoding)
{
    if (Encoding == ETextEncoding::Utf8 || Encoding == ETextEncoding::Utf8Bom)
    {
        const std::string Utf8 = FString(Text).ToUtf8();
        Out.insert(Out.end(), Utf8.begin(), Utf8.end());
        return;
    }
    const bool Little = Encoding == ETextEncoding::Utf16Le;
    for (const TCHAR C : Text)
    {
        // The cast keeps the low eight bits: U+20AC is written as 0xAC 0x20 in little-endian order
        // and 0x20 0xAC in big-endian order.
        Out.push_back(uint8(Little ? C : C >> 8));
        Out.push_back(uint8(Little ? C >> 8 : C));
    }
}

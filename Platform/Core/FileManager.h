// Files, named in the game's Windows form ("..\QuorGame\Config\x.ini").
// "\" and "/" both separate; every part of a path is found without regard
// to case, so "..\QUORGAME\config\X.INI" opens ../QuorGame/Config/x.ini.
#pragma once

#include "Platform/Core/Archive.h"

#include <memory>
#include <string>
#include <string_view>

// How a text file without a byte-order mark is read.
enum class EUnmarkedText : uint8
{
    Utf8,     // as UTF-8
    Bytewise, // one character per byte, without code-page conversion
};

class FFileManager
{
public:
    // The directory relative paths start from (the process's current
    // directory unless set; tests point it at a scratch tree).
    void SetBaseDir(const FString& Dir);
    FString GetBaseDir() const;

    // The Linux path for a game path: separators mapped, existing parts
    // matched without case, missing parts kept as written.
    std::string ToNativePath(const FString& GamePath) const;

    // nullptr when the file cannot be opened.
    std::unique_ptr<FArchive> CreateFileReader(const FString& Path);
    // Writes go to a temporary file beside the target that Close() renames
    // into place; a writer destroyed without a successful Close leaves the
    // old file untouched. Temporaries that a dead writer left beside the
    // target are removed first and never block the write. Missing
    // directories are made. nullptr on failure.
    std::unique_ptr<FArchive> CreateFileWriter(const FString& Path, bool Append = false);

    bool LoadFileToArray(TArray<uint8>& Out, const FString& Path);
    bool SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Path); // atomic
    // Text files: UTF-16 LE or BE after their byte-order marks, UTF-8 after
    // its mark; a file without a mark is read as Unmarked says.
    bool LoadFileToString(FString& Out, const FString& Path, EUnmarkedText Unmarked = EUnmarkedText::Utf8);
    bool SaveStringToFile(const FString& Text, const FString& Path); // UTF-8, atomic

    int64 FileSize(const FString& Path); // -1 when missing
    bool FileExists(const FString& Path);
    // A regular file whose permission bits grant nobody writing (whoever
    // the caller is: a tool keeps such a file as it is).
    bool IsReadOnly(const FString& Path);
    bool DirectoryExists(const FString& Path);
    bool Delete(const FString& Path);
    bool Move(const FString& Dest, const FString& Src);
    bool MakeDirectory(const FString& Path, bool Tree = true);
    // Names (not paths) of the files matching a wildcard such as "..\Logs\*.log".
    TArray<FString> FindFiles(const FString& Wildcard, bool Files = true, bool Directories = false);
    // Seconds since the epoch of the last change, -1 when missing.
    double GetFileTimestamp(const FString& Path);

private:
    FString BaseDir;
};

// How a text file's bytes are laid out, told by its byte-order mark; a file
// without a mark is UTF-8.
enum class ETextEncoding : uint8
{
    Utf8,
    Utf8Bom,
    Utf16Le,
    Utf16Be,
};
ETextEncoding appTextEncodingOf(const uint8* Bytes, size_t Size);
// The mark that starts a file of this encoding (empty for plain UTF-8).
std::string_view appTextMark(ETextEncoding Encoding);
// Decodes text that follows the mark; a trailing odd byte of UTF-16 is dropped.
std::u16string appDecodeText(const uint8* Bytes, size_t Size, ETextEncoding Encoding);
// Appends Text in Encoding, without a mark.
void appAppendEncodedText(TArray<uint8>& Out, std::u16string_view Text, ETextEncoding Encoding);

FFileManager& GetFileManager();
#define GFileManager (&GetFileManager())

// The make-hash commandlet: SHA-1 digests of the files that
// "..\QuorGame\Build\Hashes.src" lists, written to a file in the same folder.
#pragma once

#include "Platform/Editor/Commandlet.h"

// The paths of a list file's text: carriage returns removed, cut at line
// feeds, empty lines dropped, lines kept as they are (spaces included).
TArray<FString> MakeHash_ParseList(const FString& Text);

// One record: the path in the system code page, a zero byte, then the
// 20-byte SHA-1 digest of Content. False (Out unchanged) when the converted
// path is longer than the 258 bytes a record's name may hold.
bool MakeHash_AppendRecord(const FString& Path, const TArray<uint8>& Content, TArray<uint8>& Out);

// The content a listed path is hashed over: the file's bytes, or, when
// "<Path>.uncompressed_size" reads, the file decompressed to that size.
// Answers false with no content for a file that is missing, unreadable or
// empty (passed over silently), and false with OutError for a compressed
// file that does not decompress to its stated size.
bool MakeHash_ReadContent(const FString& Path, TArray<uint8>& OutContent, FString& OutError);

// "QvMakeHash <output>": the records of every listed file with content, in
// list order, written to "..\QuorGame\Build\<output>" at once (through a
// temporary file). -1 unless there is exactly one token, or when the output
// name leaves the Build folder; 1 when the output cannot be written; errors
// on single entries (a name too long, a compressed file of another size) are
// logged, the entry is left out, and the run answers 1 through the error count.
class UQvMakeHashCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQvMakeHashCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

// Whether a file name from a command line or list stays inside its folder:
// not empty, not absolute, no drive, no ".." part.
bool IsPathInsideFolder(const FString& Name);

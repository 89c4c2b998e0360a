// The move-script commandlet: after script classes moved to other script
// packages (or were renamed), every content package whose stored tables
// still name a moved class is loaded through the move fix-up and saved again.
#pragma once

#include "Development/Src/QuorEditor/PackageTools/FixupImportMapHelper.h"
#include "Platform/Editor/Commandlet.h"

// The move table of a move file's text. Lines end at CR, LF or a "|"
// outside double quotes; "//" outside double quotes starts a comment. A line
// of exactly two words "SrcPackage.SrcClass DstPackage.DstClass" (split at
// the first ".", all four parts non-empty, packages or classes differing
// without case) gives one entry, in file order; every other line is passed
// over.
TArray<FQvScriptMoveEntry> QvMoveScript_ReadMoveTable(const FString& Text);

// Reads a move file (8-bit text, or UTF-16 after a byte-order mark) into its
// move table; false when the file does not read.
bool QvMoveScript_LoadMoveTable(const FString& File, TArray<FQvScriptMoveEntry>& OutTable);

// Whether the stored tables of a package name a moved class: a class object
// row ("Core"."Class" inside a "Core"."Package" row) of an entry's source
// class and package, or an import or export row of an object whose class is
// an entry's source class.
bool QvMoveScript_RefersToMovedClass(const FPackageTables& Tables, const TArray<FQvScriptMoveEntry>& MoveTable);

// "QvMoveScript <move file> [package ...]": 0 on success or when the move
// file holds no move; -1 for no move file, an unreadable move file or an
// unreadable package file.
class UQvMoveScriptCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQvMoveScriptCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

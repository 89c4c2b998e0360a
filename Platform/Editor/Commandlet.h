// Commandlets: editor tools run by name from the editor program as
// "VendrakeEd <Name> <params>", Name being the class name without its "U"
// prefix and without the ending "Commandlet".
#pragma once

#include "Platform/Core/Object/Class.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// The bits of UCommandlet::CommandletFlags.
enum ECommandletFlags : uint32
{
    CMDLET_Server = 1u << 0,       // run as a server (GIsServer)
    CMDLET_Client = 1u << 1,       // run as a client (GIsClient)
    CMDLET_Editor = 1u << 2,       // run as the editor (GIsEditor)
    CMDLET_LogToConsole = 1u << 3, // the log's lines keep going to the terminal
    CMDLET_CountErrors = 1u << 4,  // errors logged during Main turn a result of 0 into 1
    CMDLET_Default = CMDLET_Server | CMDLET_Client | CMDLET_Editor | CMDLET_CountErrors, // 0x17
};

// The run modes a commandlet sets before its Main (see CMDLET_Server/Client).
extern bool GIsServer;
extern bool GIsClient;

class UCommandlet : public UObject
{
    DECLARE_CLASS(UCommandlet, UObject, CLASS_Abstract, Core)

public:
    // How RunCommandlet runs the commandlet (ECommandletFlags); subclasses
    // change it in their constructor, so the class default object holds it.
    uint32 CommandletFlags = CMDLET_Default;

    // The commandlet's work on its parameter string (the command line after
    // the commandlet's name): 0 on success, another value on failure.
    virtual int32 Main(const FString& Params);

    // The engine's command-line splitter: whitespace-separated tokens (quotes
    // group white space and are removed); a token beginning with "-" or "/"
    // is a switch and is kept without that first character.
    static void ParseCommandLine(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches);
    // The values of every "<Key>=<value>" switch (Key as "out"), in order.
    static TArray<FString> SwitchValues(const TArray<FString>& Switches, const char* Key);
    // The last such value, or Default when there is none.
    static FString SwitchValue(const TArray<FString>& Switches, const char* Key,
                               const FString& Default = FString());
};

// The regular files of Dir (and of its sub-folders when bRecursive) whose
// extension is one of Extensions (".png", compared exactly), sorted. Every
// other file is named in a warning of the importer Importer, as not taken.
// False when the folder does not read (nothing is warned then).
bool FindImportSources(const FString& Dir, std::initializer_list<std::string_view> Extensions,
                       bool bRecursive, const TCHAR* Importer, TArray<std::filesystem::path>& OutFiles);

// The loop of an importer that makes one package a source file: reads
// -source=<dir> and -out=<dir> (default ..\QuorGame\CookedPC) from Params, and
// compiles every file of Extension in the folder, sorted, into
// <out>\<file's stem>.upk with Compile (source path, package path, error).
// Stops at the first failure; 0 when every file compiled, else 1 (reported,
// naming the importer and what it looked for, Kind).
int32 RunPackagePerFileImport(const FString& Params, const TCHAR* Importer, std::string_view Extension,
                              const TCHAR* Kind,
                              bool (*Compile)(const FString& SourceFile, const FString& OutPath, FString& OutError));

// The start of making a package from one source file: the package's name (the
// file's stem) and the file's bytes. False, with OutError "<file>: …", when a
// package of that name is in memory already or the file does not read.
bool ReadPackageSource(const FString& SourceFile, FString& OutPackageName, std::string& OutText,
                       FString& OutError);

// The commandlet class named Name: "<Name>Commandlet" first, then Name itself
// (without case, "Package.Name" allowed); it must derive from UCommandlet and
// not be abstract. nullptr when none.
UClass* FindCommandletClass(const FString& Name);

// Runs "<Name> <params>": makes the commandlet in the transient package and
// answers what its Main answers. Before Main the run modes take bits 0-2 of
// its CommandletFlags and, without CMDLET_LogToConsole, the log's terminal
// echo is off (all three and the echo are put back after Main). With
// CMDLET_CountErrors a result of 0 becomes 1 when lines of the categories
// Error or Critical were logged during Main. An empty command line or an
// unknown name is reported and answers 1.
int32 RunCommandlet(const FString& CommandLine);

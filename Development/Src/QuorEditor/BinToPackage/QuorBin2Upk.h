// The binary-to-package commandlet: imports files into packages through the
// editor's import factories, one file and package from the command line or
// many from a ".lst" list file, and saves each package after each import.
#pragma once

#include "Development/Src/QuorEditor/BinToPackage/BinListFile.h"
#include "Platform/Editor/Commandlet.h"

// QuorBin2Upk AddBinFile TargetUpkFile [-group=name] [-resource=name] [-autocheckout] [-noautoexit]
// QuorBin2Upk WorkListFile.lst [-autocheckout] [-noautoexit]
//
// Each entry picks the import factory by its own source extension, imports
// the file as the object ResourceName of the target package (loaded, or
// made when its file does not exist) and saves the package to its file.
// With a group the object goes inside the object GroupName names in the
// package ("A.B": B inside A): packages hold no packages, so a group is an
// object the package holds already. A target named "..._xx" (xx a language
// code) imports with that language, which is put back after the entry.
// List entries are read from the list's folder, direct ones from the
// working folder; a target may not leave that folder. A failed entry is
// reported (as an error) and ends only itself.
//
// Main: -1 for wrong arguments and a list file that does not open; else 0
// once every entry was gone through (the runner makes it 1 when an entry
// reported an error). The process ends after the run either way, so
// -noautoexit changes nothing here. Source control is not part of this
// editor: with -autocheckout a read-only target stays read-only and its
// entry fails.
class UQuorBin2UpkCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQuorBin2UpkCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

// The usage text, lines ended by LF.
FString QuorBin2Upk_GetUsage();

// "VorlImport -source=<dir> [-out=<dir>]": compiles every timeline text
// (*.t3d) of the source folder into a package of its name in the out
// folder (the game tree's CookedPC by default).
#pragma once

#include "Platform/Editor/Commandlet.h"

class UVorlImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UVorlImportCommandlet, UCommandlet, CLASS_None, QuorEditor)
public:
    int32 Main(const FString& Params) override;
};

// The language replace commandlet: retargets one package to another
// language by rewriting the language suffix of the names its imports use.
#pragma once

#include "Platform/Editor/Commandlet.h"

// When Name ends in "_" and a language code (the code without case, the
// first of the table that fits), Out is Name with that suffix replaced by
// "_" and Key; false otherwise.
bool QuorLangReplace_ReplaceSuffix(const FString& Name, const FString& Key, FString& Out);

// "QuorLangReplace <package file> <language key> [-autocheckout] [-noautoexit]":
// rewrites the suffixes of the class packages and object names of the
// package's imports to the key's language, loads the package through the
// rewritten imports and saves it. The language is the key's during the run
// and the one before it afterwards. -1 on every error (nothing is saved
// then), 0 after a complete run.
class UQuorLangReplaceCommandlet : public UCommandlet
{
    DECLARE_CLASS(UQuorLangReplaceCommandlet, UCommandlet, CLASS_None, Editor)

public:
    int32 Main(const FString& Params) override;
};

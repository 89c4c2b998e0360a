// The battle effect and sound resave: in every sound cue of the selected
// packages the first flag of each wave node is cleared, and every package
// whose waves changed is written back.
#pragma once

#include "Platform/Editor/Commandlet.h"

class USoundNode;
class USoundNodeWave;

// The content folders (and files) whose packages the resave takes, tested in
// order against the package file's path, without case. An entry with a "*"
// takes the files directly inside its folder whose names match it.
inline constexpr const TCHAR* VorlResaveSelectedPaths[] = {
    TEXT("QuorGame\\Content\\EFFECT\\BATTLE"),
    TEXT("QuorGame\\Content\\SOUND\\VOICE\\JA\\Battle"),
    TEXT("QuorGame\\Content\\SOUND\\VOICE\\US\\Battle"),
    TEXT("QuorGame\\Content\\SOUND\\SE\\FOOT"),
    TEXT("QuorGame\\Content\\SOUND\\SE\\WEAPON"),
    TEXT("QuorGame\\Content\\SOUND\\SE\\EFFECT"),
    TEXT("QuorGame\\Content\\SOUND\\SE\\WEAPON\\SE_WEAPON_00.upk"),
    TEXT("QuorGame\\Content\\SOUND\\SE\\EFFECT\\SE_QJ_EF_001.upk"),
    TEXT("QuorGame\\Content\\SOUND\\VOICE\\COMMON\\BATTLE\\*.upk"),
};

// Whether Entry (one of VorlResaveSelectedPaths) takes the package file Path
// ("/" counts as "\").
bool VorlResave_PathMatchesEntry(const FString& Path, const FString& Entry);
// Whether one of VorlResaveSelectedPaths takes Path.
bool VorlResave_IsSelectedPath(const FString& Path);

// The most children a node's kind plays: 0 for a wave, no limit (-1) for
// the random and mixer nodes, 1 for the others.
int32 SoundNode_GetMaxChildNodes(const USoundNode* Node);

// Clears the first flag (bForceRealTimeDecompression) of every wave below
// Node, Node included, visiting no child slot beyond a node's limit and no
// node that leads back to itself. The waves whose flag was set are appended
// to OutCleared (each once).
void ClearWaveNodeFlag(USoundNode* Node, TArray<USoundNodeWave*>* OutCleared = nullptr);

class UOrvoVorlResaveCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoVorlResaveCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    // "[tokens] [-UpkFile] [-SkipMaps] [-AutoCheckOutPackages]" (the resave
    // switches -OnlySaveDirtyPackages, -VERIFY, -SKIPFAILS and -RESAVECLASS=
    // are taken and change nothing). Every package whose waves changed is
    // saved to its file; a read-only one stays as it is and is reported.
    // 0 when every selected package loaded and every change was written, 1
    // otherwise, -1 for an unknown switch.
    int32 Main(const FString& Params) override;
};

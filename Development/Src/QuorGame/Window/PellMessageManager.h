// The message manager, as far as the game global and the game info use it:
// its game run, the message sets it loaded, the fonts of its texts.
#pragma once

#include "Platform/Core/FString.h"

class UFont;

struct FPellMessageSet
{
    FString Name;
    FString Kind;
};

class PellMessageManager
{
public:
    // The one message manager; exists for the whole run.
    static PellMessageManager& Get();

    void BeginGame() { bGameRunning = true; }
    void EndGame() { bGameRunning = false; }
    bool IsGameRunning() const { return bGameRunning; }

    void LoadMessageSet(const FString& Name, const FString& Kind);
    const TArray<FPellMessageSet>& GetLoadedMessageSets() const { return MessageSets; }

    // After a language change: every text drawn with OldFonts[i] is drawn
    // with NewFonts[i] from now on.
    void ChangeFonts(const TArray<UFont*>& OldFonts, const TArray<UFont*>& NewFonts);
    // Lets go of every text.
    void ReleaseTexts() { TextFonts.clear(); }

    // The fonts of the texts on screen, one entry a text.
    TArray<const UFont*> TextFonts;

    // Back to the state at start (tests).
    void Reset();

private:
    bool bGameRunning = false;
    TArray<FPellMessageSet> MessageSets;
};

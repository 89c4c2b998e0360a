#include "Development/Src/QuorGame/Window/PellMessageManager.h"

#include "Platform/Core/NoDestroy.h"

#include <algorithm>

PellMessageManager& PellMessageManager::Get()
{
    static TNoDestroy<PellMessageManager> Manager;
    return Manager.Get();
}

void PellMessageManager::LoadMessageSet(const FString& Name, const FString& Kind)
{
    MessageSets.push_back({Name, Kind});
}

void PellMessageManager::ChangeFonts(const TArray<UFont*>& OldFonts, const TArray<UFont*>& NewFonts)
{
    const size_t Count = std::min(OldFonts.size(), NewFonts.size());
    for (const UFont*& Font : TextFonts)
        for (size_t I = 0; I < Count; ++I)
            if (Font && Font == OldFonts[I])
            {
                Font = NewFonts[I];
                break;
            }
}

void PellMessageManager::Reset()
{
    bGameRunning = false;
    MessageSets.clear();
    TextFonts.clear();
}

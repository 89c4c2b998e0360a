/*
 * Applies reference reporting, hiding and release alike to a help page's up and down arrow
 * effects.
 */
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageCommon.h"

#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Platform/Engine/ParticleSystemComponent.h"

void FPellHelpArrows::AddArrowReferences(TArray<UObject*>& Out) const
{
    // Walks both arrays by pointer, without copying them; null entries are left out of the
    // collector's list.
    for (const TArray<UParticleSystemComponent*>* Arrows : {&m_UpArrows, &m_DownArrows})
        for (UParticleSystemComponent* Arrow : *Arrows)
            if (Arrow)
                Out.push_back(Arrow);
}

void FPellHelpArrows::HideArrows()
{
    for (const TArray<UParticleSystemComponent*>* Arrows : {&m_UpArrows, &m_DownArrows})
        for (UParticleSystemComponent* Arrow : *Arrows)
            PellHelp_SetEffectShown(Arrow, false);
}

void FPellHelpArrows::ReleaseArrows()
{
    // Unlike HideArrows, this hands over the whole arrays, not single components.
    PellHelp_ReleasePageEffects(m_UpArrows);
    PellHelp_ReleasePageEffects(m_DownArrows);
}

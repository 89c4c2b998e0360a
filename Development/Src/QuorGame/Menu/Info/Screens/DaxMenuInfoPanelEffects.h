// Screen effects of the info menu's panels: the effect entries of a general
// window (OwnedEffects), each a particle component on the UI effect actor
// made from a UI effect widget of the window's scene. The window's teardown
// detaches and releases them, so an opening leaves the actor as it was.
#pragma once

#include "Platform/Core/CoreTypes.h"

class UParticleSystemComponent;
class UPellGeneralWindow;

// Effect entry Index made for the UI effect widget Id (a UPellUIVFX): a new
// component of the widget's template on the UI effect actor (spawned when
// missing), switched off and placed at the widget with depth 0; a component
// the entry held before is detached and released first. False (the entry
// left empty) without such a widget or an effect actor.
bool DaxMenuInfo_MakeWidgetEffect(UPellGeneralWindow& Window, int32 Index, int32 Id);
// The component of entry Index; null when none.
UParticleSystemComponent* DaxMenuInfo_GetWidgetEffect(const UPellGeneralWindow& Window, int32 Index);
// Entry Index's component placed at the window's position plus the offset
// plus the centre of widget Id (its position below AnchorId and half its
// size; nothing of it when the scene has no such widget), keeping its depth,
// then switched on. False without a component.
bool DaxMenuInfo_ShowWidgetEffect(UPellGeneralWindow& Window, int32 Index, int32 Id, int32 AnchorId,
                                  float OffsetX = 0.0f, float OffsetY = 0.0f);
// Every entry's component switched off.
void DaxMenuInfo_HideWidgetEffects(UPellGeneralWindow& Window);
// Whether entry Index's component is switched on.
bool DaxMenuInfo_IsWidgetEffectShown(const UPellGeneralWindow& Window, int32 Index);

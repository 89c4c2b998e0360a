// What the map base's source files share: packages, effect names, sounds,
// keys and the small effect-component helpers.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Platform/Engine/ParticleSystemComponent.h"

class UPellMenuManager;
class UPellWindowManager;
class IDaxMenuField;

namespace PellMapBase
{
inline constexpr const TCHAR* EffectPackage = u"MENU_1010_00_INTER";
inline constexpr const TCHAR* IconPackage = u"MENU_9100_10_INTER";
inline constexpr const TCHAR* ScenePackage = u"MENU_0010_00";
inline constexpr const TCHAR* DataPackage = u"WM_CM_DATA_0";
inline constexpr const TCHAR* FuncPackage = u"RES_FUNC_DAT";

// The common effects, in their index order.
inline constexpr int32 EFFECT_BirthMarker0 = 0;
inline constexpr int32 EFFECT_BirthMarker = 1;
inline constexpr int32 EFFECT_BirthCity = 2;
inline constexpr int32 EFFECT_NewWorld = 3;
inline constexpr int32 EFFECT_NewCity = 4;
inline constexpr const TCHAR* CommonEffects[5] = {u"ui_birth_vfx_001", u"ui_birth_vfx_011", u"ui_birth_vfx_101",
                                                  u"ui_wmp_new_001", u"ui_cmp_new_001"};

// The window effect mark of a particle component's VFX flag word: the one
// the windows' screen effects carry, so the effect draws in the canvas scene.
inline constexpr uint32 PSCFLAG_UIEffect = PSCFLAG_TreatAsCanvasEffect;

// Menu sounds.
inline constexpr int32 SOUND_InputStart = 45;
inline constexpr int32 SOUND_Move = 46;
inline constexpr int32 SOUND_Leave = 49;
inline constexpr int32 SOUND_AreaOpen = 226;
inline constexpr int32 SOUND_PartyMenu = 278;
inline constexpr int32 SOUND_Decide = 285;

// Virtual keys.
inline constexpr uint8 KEY_Up = 28;
inline constexpr uint8 KEY_Down = 29;
inline constexpr uint8 KEY_Left = 30;
inline constexpr uint8 KEY_Right = 31;
inline constexpr uint8 KEY_Decide = 32;
inline constexpr uint8 KEY_Cancel = 33;
inline constexpr uint8 KEY_Extra = 37;
inline constexpr uint8 KEY_PartyMenu = 62;
inline constexpr uint8 KEY_Leave = 64;

// Work ids.
inline constexpr int32 WORK_Progress = 0;
inline constexpr int32 WORK_PartyMenuAllowed = 107196;
inline constexpr int32 WORK_OpeningTalkAllowed = 108109;

// Menu enable entries.
inline constexpr int32 ENABLE_MapUp = 1;
inline constexpr int32 ENABLE_MapOpened = 8;

// The menu manager's world-map tutorial-seen bit.
inline constexpr uint32 TUTORIAL_WorldMapSeen = 1u << 4;

// Field message lines.
inline constexpr int32 LINE_True = 0;
inline constexpr int32 LINE_False = 1;

// Info-panel slot of the location text.
inline constexpr int32 INFO_SLOT = 4;

inline constexpr float CURSOR_RATE = 0.6f;
inline constexpr float WORLD_CAMERA_HEIGHT = 3600.0f;
inline constexpr float CITY_CAMERA_HEIGHT = 14400.0f;
inline constexpr float CAMERA_FOV = 10.0f;

// Effect switches of the particle components the map holds.
inline void SetShown(UParticleSystemComponent* C, bool bShown)
{
    if (C)
        C->SetDisp2(bShown, C->bHiddenPause);
}
inline void SetShownAndPause(UParticleSystemComponent* C, bool bShown, bool bPause)
{
    if (C)
        C->SetDisp2(bShown, bPause);
}
inline void SetTint(UParticleSystemComponent* C, float R, float G, float B, float A)
{
    if (C)
        C->SetVFXColor(R, G, B, A);
}
// Starts the effect again from its beginning.
inline void RequestRestart(UParticleSystemComponent* C)
{
    if (!C)
        return;
    C->ResetParticles();
    C->ActivateSystem();
}

UPellMenuManager* Menus();
UPellWindowManager* Windows();
IDaxMenuField* MenuField();
void PlaySound(int32 N);
// The party menu is up.
bool IsPartyMenuOpen();
// The plain text of an encoded text, for the info panel.
FString PlainText(const FPellCodes& Codes);
// The map-work table through the game info.
int32 GetVisibleWork(const FString& Name);
int32 GetAccessWork(const FString& Name);
void SetAccessWork(const FString& Name, int32 Value);
} // namespace PellMapBase

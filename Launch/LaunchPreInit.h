// The game's changes to engine pre-initialisation: start-map flags, the
// desktop-size floor, the first-start language keys, the resolution scale,
// the compatibility level and the game's packages and registrants.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Engine/EngineHooks.h"

// Start map: "VDK_0000_MP0" sets the main-game flag, "BEN_0000_MP0" the
// benchmark flag (any case, with or without ".umap"); any other map ends the
// loading screen. A note an earlier start left on the benchmark log is dropped.
void Launch_SetStartMapFlags(const FString& MapName);

// The smallest desktop the game runs on.
inline constexpr int32 MinDesktopWidth = 640;
inline constexpr int32 MinDesktopHeight = 480;
bool Launch_IsDesktopLargeEnough(int32 Width, int32 Height);
// Below the floor: shows "Error_ResolutionTooLow" in an OK message box and
// requests an orderly exit. Answers whether the desktop is large enough.
bool Launch_CheckDesktopSize(int32 Width, int32 Height);

// First-start defaults of an install language type.
struct FLanguageDefaults
{
    int32 LanguageType;
    const TCHAR* TextLanguage;
    const TCHAR* VoiceLanguage;
    int32 KeyboardType;
};
FLanguageDefaults Launch_GetLanguageDefaults(int32 LanguageType);
// This edition always installs language type 0.
int32 Launch_GetInstallLanguageType();

// While "bExSettingFirstStartupAfterInstall" reads true: writes the language
// keys of the install language, makes its languages current and clears the key.
void Launch_ApplyFirstStartSettings();
// Resolution scale from "StartupResolutionX"/"StartupResolutionY" (1280 x 720 when absent).
void Launch_ReadResolutionScale();
// Probes the hardware outside remote sessions; applies and stores a level
// only when the engine command line carries "CompatScale=".
void Launch_ApplyCompatibilityLevel();

// The game's script packages in load order. The tools' list spells the plan
// data package "PLAN", the native script package list "Plan".
void Launch_GetEditPackages(TArray<FString>& Out, bool bEditorOnly);
void Launch_GetNativeScriptPackages(TArray<FString>& Out, bool bEditorOnly);

// The game's class and name registrants, in the order the engine runs them
// after its own.
TArray<FEngineRegistrant> Launch_GetClassRegistrants();
TArray<FEngineRegistrant> Launch_GetNameRegistrants();

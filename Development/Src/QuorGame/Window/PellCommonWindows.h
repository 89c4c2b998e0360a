// What the common windows (pause menu, sub-menu mask, confirm dialog,
// game-over screen, debug windows) share: their reach into the player side,
// the battle music and the event-skip action through links the game fills,
// and the drawing of a scene widget at a window's place.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/Math.h"

#include <functional>

class FCanvas;
class UObject;
class UUIObject;
class UUIScene;
class UPellUIText;

// An empty slot gives the plain answer: no repeat, no update, the controller
// may pause, no reset, no block, nothing faded or written.
struct FPellCommonWindowLinks
{
    // The input's virtual key went down or repeats in this frame.
    std::function<bool(UObject* Input, uint8 VKey)> IsVKeyRpt;
    // The input's virtual key is held.
    std::function<bool(UObject* Input, uint8 VKey)> IsVKeyPrs;
    // One update of the input's key states (the pause menu's, while the game
    // is paused and the controller does not tick).
    std::function<void(UObject* Input, float DeltaSeconds)> UpdateInput;
    // Whether the controller takes the pause event (not flagged as unable to pause).
    std::function<bool(UObject* Controller)> CanPause;
    // The controller's reset request (back to the title) is raised.
    std::function<bool(UObject* Controller)> IsResetRequested;
    // A soft reset (return to the title) is under way.
    std::function<bool()> IsSoftResetting;
    // The field manager exists and a machine that pause must wait for runs.
    std::function<bool()> IsPauseBlocked;
    // The battle music fades out over 30 frames.
    std::function<void()> FadeOutBattleMusic;
    // A modal dialog went: the game's modal-menu flag is cleared and, when
    // asked, the pause state recomputed.
    std::function<void(bool bRecomputePause)> EndModalMenu;
    // The event-skip action's active flag, and where the pause menu's answer goes.
    std::function<bool(UObject* Action)> IsEventSkipActive;
    std::function<void(UObject* Action, int32 Result)> SetEventSkipResult;
};
FPellCommonWindowLinks& PellCommonWindow_GetLinks();

// Virtual key codes the common windows read.
inline constexpr uint8 PELLKEY_UP = 28;
inline constexpr uint8 PELLKEY_DOWN = 29;
inline constexpr uint8 PELLKEY_DECIDE = 32;
inline constexpr uint8 PELLKEY_CANCEL = 33;
inline constexpr uint8 PELLKEY_PAUSE = 71;
inline constexpr uint8 PELLKEY_SKIP = 72;

// The player's input object (the message links' finder), null when none.
UObject* PellWindow_FindInput();
bool PellWindow_IsVKeyTrg(UObject* Input, uint8 VKey);
bool PellWindow_IsVKeyRpt(UObject* Input, uint8 VKey);
bool PellWindow_IsVKeyPrs(UObject* Input, uint8 VKey);
// The controller that owns the input, null when none.
UObject* PellWindow_GetController(UObject* Input);
// System sound N of the menu manager, one-shot; nothing without a manager.
void PellWindow_PlaySound(int32 N);
// Closes the scene through the engine's scene client and clears the reference.
void PellWindow_CloseScene(UUIScene*& Scene);

// The encoded text a row of a plan-data sheet names by its label (the row's
// first field is the index of its string); false when the sheet or the row
// is missing.
bool PellWindow_FindSheetText(int32 Sheet, const FString& Label, FPellCodes& Out);

// Where a widget stands in its scene: the position values of it and its parents.
FVector2D PellWindow_ScenePosition(const UUIObject* Widget);
// An image widget at (X, Y) plus its scene position with its size and
// texture rectangle, its colour times Color; a material surface gets its
// "Color" parameter set to that colour. Nothing for a widget that is not an
// image or has no surface.
void PellWindow_DrawImageWidget(FCanvas* Canvas, UUIObject* Widget, float X, float Y,
                                const FLinearColor& Color);
// The same with the alpha given outright (the colour's RGB kept).
void PellWindow_DrawImageWidgetAlpha(FCanvas* Canvas, UUIObject* Widget, float X, float Y,
                                     const FLinearColor& Color, float Alpha);
// A text widget's label (resolved on first draw) at (X, Y) plus its scene
// position in its box, with its font, scale, spacing and alignments.
void PellWindow_DrawTextWidget(FCanvas* Canvas, UPellUIText* Widget, float X, float Y,
                               const FLinearColor& Color);

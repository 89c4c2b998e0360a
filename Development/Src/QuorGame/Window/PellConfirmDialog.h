// The yes/no question box: a message of the sheet msg_system_dialog, the
// answers "confirm_yes" and "confirm_no", a marker that glides to the answer
// under the cursor, optionally a check box row and a number. The owner opens
// it through the window manager, polls GetResult each frame until it is not
// -1 and closes it.
#pragma once

#include "Development/Src/QuorGame/Window/PellWindow.h"

class UTexture2D;

inline constexpr int32 PELLCONFIRM_SCENE = 5;

// Option bits.
inline constexpr uint32 PELLCONFIRM_CHECK_BOX = 0x01;
inline constexpr uint32 PELLCONFIRM_CHECKED = 0x02;
inline constexpr uint32 PELLCONFIRM_EXPLAINED = 0x04;     // the check box's explanation was shown
inline constexpr uint32 PELLCONFIRM_NO_BACKGROUND = 0x08; // and the arrow marker
inline constexpr uint32 PELLCONFIRM_NUMBER = 0x10;

// Answers (item indices).
inline constexpr int32 PELLCONFIRM_YES = 0;
inline constexpr int32 PELLCONFIRM_NO = 1;
inline constexpr int32 PELLCONFIRM_CHECK_ROW = 2;

// Sound effects.
inline constexpr int32 PELLCONFIRM_SOUND_OPEN = 35;
inline constexpr int32 PELLCONFIRM_SOUND_CURSOR = 36;
inline constexpr int32 PELLCONFIRM_SOUND_NO = 37; // also the default yes sound
inline constexpr int32 PELLCONFIRM_SOUND_CANCEL = 38;
inline constexpr int32 PELLCONFIRM_SOUND_CHECK = 39;
inline constexpr int32 PELLCONFIRM_SOUND_UNCHECK = 40;

class UPellConfirmDialogWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UPellConfirmDialogWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    UPellConfirmDialogWindow();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // A background still held (no OnRemove ran) is let go.
    void FinishDestroy() override;

    virtual int32 GetResult() const { return Result; }
    // Sound 36 (not while the window ticks when paused), the cursor on, past
    // the last item back to 0.
    virtual void CursorNext();
    // Sound 36 likewise, the cursor back, below 0 to the last item.
    virtual void CursorPrev();
    // 1 when the check box is shown and checked.
    virtual int32 IsChecked() const;
    virtual void SetHideBackground(bool bHide);
    virtual void SetNumber(bool bShown, float Value, float SecondValue);
    // Opens with the message of the label (sheet msg_system_dialog); a label
    // the sheet lacks shows an empty message and warns once, naming it. Yes
    // sound -1 is sound 37. Answers 1.
    virtual int32 OpenConfirm(const FString& MessageLabel, int32 InYesSound, bool bCheckBox,
                              bool bRemoveWhenClosed);

    // Once: skin, the plate texture, UI scene 5 and the arrow texture.
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // Ends the modal menu, destroys the background and closes the scene.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // The other names of the same operations.
    int32 Open(const FString& Label, int32 Sound, bool bCheck, bool bRemove)
    {
        return OpenConfirm(Label, Sound, bCheck, bRemove);
    }
    int32 OpenLabel(const FString& Label, int32 Sound, bool bCheck, bool bRemove)
    {
        return OpenConfirm(Label, Sound, bCheck, bRemove);
    }
    int32 IsDontAskAgain() const { return IsChecked(); }

    // Fields, in their order.
    int32 Result = -1;
    float TextOffsetX = 0.0f;
    float TextOffsetY = 0.0f;
    float MarkerX = 0.0f;
    float MarkerY = 0.0f;
    float MarkerTargetX = 0.0f;
    float MarkerTargetY = 0.0f;
    float MarkerTimer = 0.0f;
    UMaterialInstanceConstant* Background = nullptr;
    uint32 Options = 0;
    int32 ExplanationWindow = -1;
    int32 YesSound = PELLCONFIRM_SOUND_NO;
    int32 MessageText = -1;
    int32 YesText = -1;
    int32 NoText = -1;
    UTexture2D* ArrowTexture = nullptr;
    float NumberValue = 0.0f;
    float SecondNumberValue = 0.0f;

    UTexture2D* PlateTexture = nullptr;
    // The width the message did not need (the check box row moves left by it).
    float WidthTaken = 0.0f;

private:
    void StepInput();
    void StepMarker();
    void StepTexts(float DeltaSeconds);
    void ReleaseTexts();
};

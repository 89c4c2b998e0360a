// The system message window: the centred message box of the game. One text
// of the message resources, an optional darkened background and, while it
// waits for a button, a pulsing key plate. It shrinks to its text and stays
// centred on the screen; it is removed once closed.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class UMaterialInstanceConstant;

// Mode bits.
inline constexpr uint32 PELLSYSMSG_WAIT = 0x1;            // closed by a button
inline constexpr uint32 PELLSYSMSG_CLOSE_WHEN_DONE = 0x2; // closed once the text is out
inline constexpr uint32 PELLSYSMSG_BACKGROUND = 0x4;      // the darkened background

// Its UI scene and widgets.
inline constexpr int32 PELLSYSMSG_SCENE = 4;
inline constexpr int32 PELLSYSMSG_FRAME_WIDGET = 1;
inline constexpr int32 PELLSYSMSG_START_WIDGET = 7;
inline constexpr int32 PELLSYSMSG_END_WIDGET = 0;
inline constexpr int32 PELLSYSMSG_TEXT_WIDGET = 6;
inline constexpr int32 PELLSYSMSG_PLATE_WIDGET = 10;
inline constexpr int32 PELLSYSMSG_BACKGROUND_WIDGET = 16;

// The player input's buttons that close a waiting box.
inline constexpr uint8 PELLSYSMSG_CONFIRM_BUTTON = 32;
inline constexpr uint8 PELLSYSMSG_CANCEL_BUTTON = 33;

// The menu sound of a message kind (0..5), 0 for a kind without one; the
// sound of a waiting box's close.
int32 PellSystemMessage_KindSound(int32 Kind);
inline constexpr int32 PELLSYSMSG_CLOSE_SOUND = 34;

class UPellSystemMessageWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellSystemMessageWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    UPellSystemMessageWindow();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: drawn after the fades and over movies, its skin, UI scene 4,
    // the player's input and the three layers.
    void Init() override;

    // Shows the encoded text: 1, or 0 when the box is open (nothing changes).
    // Wait: closed by the confirm or cancel button, else by itself once the
    // text is out. Kind picks the sound.
    int32 ShowMessage(const FPellCodes& Text, int32 bWait, int32 Kind);
    // The text of message number Number of the loaded message resources.
    int32 ShowMessageById(int32 Number, int32 bWait, int32 Kind);
    // The text of the message labelled Label.
    int32 ShowMessageByLabel(const FString& Label, int32 bWait, int32 Kind);

    bool IsBackgroundShown() const { return (Mode & PELLSYSMSG_BACKGROUND) != 0; }
    void SetBackgroundShown(bool bOn)
    {
        Mode = bOn ? (Mode | PELLSYSMSG_BACKGROUND) : (Mode & ~PELLSYSMSG_BACKGROUND);
    }

    // Closes; a waiting box plays its close sound.
    void Close() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    // The text, the background material and the UI scene go.
    void OnRemove() override;

    // The plate colours at blink 0 and 1 (times the window colour).
    static const FLinearColor PlateColor0;
    static const FLinearColor PlateColor1;

    // Fields, in their order.
    int32 TextHandle = -1;
    uint32 Mode = 0;
    float TextOffsetX = 0.0f;
    float TextOffsetY = 0.0f;
    float PlateOffsetX = 0.0f;
    float PlateOffsetY = 0.0f;
    float PlateBlink = 0.0f; // 0..1, one pulse every 1.5 s
    UMaterialInstanceConstant* m_BG_MatIns = nullptr;
    UObject* Input = nullptr; // the player's input

private:
    // Widget Id's offset from the frame widget.
    FVector2D OffsetInFrame(int32 Id);
};

// The field message panel: two lines of scenario text, each in a frame that
// slides in from the left edge and out again. The field menu manager writes
// the requests and texts of the line records; the tick turns them into
// slides and text entries.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <array>

// Bits of a line's State.
inline constexpr int32 DAXMSG_SHOWN = 0x1;
inline constexpr int32 DAXMSG_VISIBLE = 0x2;
// Bits of a line's Request.
inline constexpr int32 DAXMSG_AUTO_CLOSE = 0x1;
inline constexpr int32 DAXMSG_TUCKED = 0x2;
inline constexpr int32 DAXMSG_PENDING = 0x4;
inline constexpr int32 DAXMSG_AUTO_CLOSE_REQUEST = 0x8;

inline constexpr int32 DAXMSG_LINES = 2;
// Slide of a line fully in; the frame is drawn shifted left by the rest.
inline constexpr float DAXMSG_SLIDE_IN = 640.0f;
// The lower line sits this far below the upper text, and glides at this rate.
inline constexpr float DAXMSG_LINE_GAP = 48.0f;
inline constexpr float DAXMSG_GLIDE_SPEED = 512.0f;

// The menu scene of the panel ("ui_message_01") and its widgets.
inline constexpr int32 DAXMSG_SCENE = 52;
inline constexpr int32 DAXMSG_TEXT_WIDGET = 24;
inline constexpr int32 DAXMSG_FRAME_TOP_WIDGET = 23;
inline constexpr int32 DAXMSG_FRAME_MIDDLE_WIDGET = 22;
inline constexpr int32 DAXMSG_FRAME_BOTTOM_WIDGET = 21;
inline constexpr int32 DAXMSG_SLIDE_IN_WIDGET = 19;
inline constexpr int32 DAXMSG_SLIDE_OUT_WIDGET = 20;

struct FieldMessageLine
{
    int32 State = 0;
    float Slide = 0.0f;
    float OffsetY = 0.0f;
    int32 Request = 0;
    FPellCodes Text;

    bool IsShown() const { return (State & DAXMSG_SHOWN) != 0; }
    bool IsVisible() const { return (State & DAXMSG_VISIBLE) != 0; }
    bool HasRequest(int32 Bit) const { return (Request & Bit) != 0; }
    void SetState(int32 Bit, bool bOn) { State = bOn ? (State | Bit) : (State & ~Bit); }
    void SetRequest(int32 Bit, bool bOn) { Request = bOn ? (Request | Bit) : (Request & ~Bit); }
};

class UDaxMenuFieldPanelMessage : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuFieldPanelMessage, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: kept through close-all, the lines emptied, scene 52, one
    // placeholder text entry per line on widget 24, the slide speeds.
    void Init() override;
    // Opening, white, every layer bound to "message01_Panel".
    FString GetPanelName() const override { return TEXT("message01"); }
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void BindPanelAnimations() { BindAnimations(); }
    // Plays the close animation.
    void Close() override;
    // The general window's tick, then the lines.
    void Tick(float DeltaSeconds) override;
    // The frames and texts of the visible lines.
    void DrawWidgets(FCanvas* Canvas) override;
    void OnRemove() override;

    // Both lines off at once; the text entries stay.
    void ResetMessages();
    // The requests the manager writes.
    void SetLineText(int32 Line, const FPellCodes& Text, bool bAutoClose);
    void ClearLine(int32 Line);
    void SetLineTucked(int32 Line, bool bTucked);
    bool IsLineShown(int32 Line) const { return IsLine(Line) && Lines[size_t(Line)].IsShown(); }
    bool IsLineVisible(int32 Line) const { return IsLine(Line) && Lines[size_t(Line)].IsVisible(); }
    // The height of a line's text entry, 0 without one.
    float GetLineTextHeight(int32 Line) const;

    static bool IsLine(int32 Line) { return Line >= 0 && Line < DAXMSG_LINES; }

    // Fields, in their order. OwnedTexts holds the text entries 0 and 1.
    std::array<FieldMessageLine, DAXMSG_LINES> Lines;
    float SlideInSpeed = 1.0f;
    float SlideOutSpeed = 1.0f;

private:
    void TickLine(int32 Line, float DeltaSeconds);
    // A fresh text entry for the line with Text, typing out.
    void ReplaceLineEntry(int32 Line, const FPellCodes& Text);
    int32 MakeLineEntry(const FPellCodes& Text);
};

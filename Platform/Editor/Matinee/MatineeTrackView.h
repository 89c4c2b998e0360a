// The Matinee editor's track view: the group and track list down the left,
// the time line to its right with a ruler, each track's strip drawn by its
// kind's drawing (InterpTrackDraw.h) with its hit proxies, the end marker and
// the play position. Clicks select keys, tracks and groups or set the
// position; a drag moves the selected keys; right clicks open the menus.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Editor/Matinee/MatineeEditor.h"

struct HInterpEdGroupTitle : HHitProxy
{
    explicit HInterpEdGroupTitle(UInterpGroup* InGroup) : Group(InGroup) {}
    UInterpGroup* Group;
};

struct HInterpEdTrackTitle : HHitProxy
{
    HInterpEdTrackTitle(UInterpGroup* InGroup, int32 InTrackIndex) : Group(InGroup), TrackIndex(InTrackIndex) {}
    UInterpGroup* Group;
    int32 TrackIndex;
};

// The time line's empty strip of a track (or below the tracks: no group).
struct HInterpEdTrackBkg : HHitProxy
{
};

// The ruler: a click sets the play position.
struct HInterpEdTimelineBkg : HHitProxy
{
};

// What a menu request from the view wants shown.
enum class EMatineeViewMenu : uint8
{
    Keys,
    EmptyArea,
};

class FMatineeTrackViewClient : public FEditorLevelViewportClient
{
public:
    static constexpr int32 LabelWidth = 160;
    static constexpr int32 RulerHeight = 20;
    static constexpr int32 GroupHeight = 24;
    static constexpr int32 TrackHeight = 24;

    explicit FMatineeTrackViewClient(FMatineeEditor* InEditor);

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;

    // The time of a pixel column of the view, and back.
    float PixelToTime(int32 X) const { return ViewStartTime + float(X - LabelWidth) / PixelsPerSec; }
    int32 TimeToPixel(float Time) const { return LabelWidth + int32((Time - ViewStartTime) * PixelsPerSec); }

    // A press (or release) of the left or right button at (X, Y) of the last
    // frame; bCtrl adds a key to the selection (or takes it out).
    void Press(int32 X, int32 Y, bool bRightButton, bool bCtrl);
    void Release();
    void Drag(int32 X, int32 Y);

    // Whether Ctrl is held in the view, and the left button.
    bool IsCtrlDown() const { return bCtrlDown; }
    bool IsLeftDown() const { return bPressed; }

    // Shows the menu the view asks for (the window's).
    std::function<void(EMatineeViewMenu)> ShowMenu;

    FMatineeEditor* Editor = nullptr;
    float ViewStartTime = 0.0f;
    float PixelsPerSec = 100.0f;

private:
    bool bPressed = false;
    bool bCtrlDown = false;
    bool bDragging = false;
    bool bScrubbing = false;
    int32 PressX = 0;
};

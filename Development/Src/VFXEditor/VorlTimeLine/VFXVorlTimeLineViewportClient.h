// The viewport client of the Vorl time-line pane: draws the open timeline's
// track tree (timelines, director, tracks and nested timelines, one 18-pixel
// row each) beside the tracks' bars, and turns clicks and keys into edits.
// Selecting shows the object in the property window and its curves in the
// curve pane. The window parts it reaches through the time-line editor are
// virtual, so the client also works without windows.
#pragma once

#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineView.h"
#include "Platform/Editor/EditorViewportClient.h"

#include <memory>
#include <unordered_set>
#include <vector>

class FCurveEditor;
class UVFXTrack;
class UVFXVorl;
class UVFXVorlComponent;
class WxVFXVorlTimeLineEditor;

// The colour of a track's bar by its kind (the first listed kind it is or
// derives from); opaque.
FColor GetVorlTrackColour(const UVFXTrack* Track);

class FVFXVorlTimeLineViewportClient : public FEditorLevelViewportClient, public CVFXTimeLineInterface
{
public:
    // Editor may be null (then the window parts below do nothing); Vorl is
    // the open timeline (the editor's when null).
    explicit FVFXVorlTimeLineViewportClient(WxVFXVorlTimeLineEditor* InTimeLineEditor, UVFXVorl* InVorl = nullptr);
    ~FVFXVorlTimeLineViewportClient() override;

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // Always handled.
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;
    void Tick(float DeltaSeconds) override;

    // CVFXTimeLineInterface
    void OnHitProxyClicked(HHitProxy* Proxy) override;
    void OnViewRangeChanged() override;
    void MoveTrackBar(UObject* Object, int32 Part, float Delta) override;
    void SelectObject(UVFXVorl* Owner, UObject* Object) override;
    void OnCurrentTimeChanged(float Time, int32 Flag) override;
    void OnTick(float /*DeltaSeconds*/) override {}

    void DrawTrackBars(FCanvas* Canvas, UVFXVorl* Vorl, float TimeOffset, int32& RowY);
    void DrawTrackTree(FCanvas* Canvas, UVFXVorl* Vorl, int32& X, int32& RowY);
    // The selected object's curves into the curve pane's set-up.
    void ShowObjectCurves(UObject* Object);

    // The editor's expanded state of a timeline or track (the open timeline
    // starts expanded).
    bool IsExpanded(const UObject* Object) const;
    void SetExpanded(const UObject* Object, bool bExpanded);
    // The nested timeline an expanded nested-timeline track shows (null: none).
    UVFXVorl* GetShownNestedVorl(const UVFXTrack* Track) const;
    // The length of a track's secondary bar for the preview component.
    float GetSecondaryLength(UVFXTrack* Track) const;

    // The window parts, through the time-line editor.
    virtual UVFXVorl* GetVorl() const;
    // The curve pane (null: none).
    virtual FCurveEditor* GetCurveEditor() const;
    // The curve pane's time offset (seconds added to its times).
    virtual void SetCurveTimeOffset(float Offset);
    // The pane's vertical row offset (never positive).
    virtual int32 GetScrollOffset() const;
    virtual void SetScrollOffset(int32 Offset);
    virtual void ShowInPropertyWindow(UObject* Object);
    // The track menu at the mouse; ContextTrack (null on a timeline row) and
    // ContextVorl are stored in the editor first.
    virtual void ShowTrackMenu(UVFXTrack* ContextTrack, UVFXVorl* ContextVorl);
    virtual UVFXVorlComponent* GetPreviewComponent() const;
    virtual void RestartPreview();
    virtual void SeekPreview(float Time, int32 Flag);
    virtual void EndPreviewLoop();
    virtual void EndPreviewVorl();
    // The Vorl editor frame is alive (its bAlive).
    virtual bool IsEditorAlive() const;

    WxVFXVorlTimeLineEditor* TimeLineEditor;
    std::unique_ptr<FVFXTimeLineView> View;
    UObject* SelectedObject = nullptr;
    UVFXVorl* SelectedOwner = nullptr;

private:
    void DrawTreeRow(FCanvas* Canvas, UVFXVorl* Owner, UObject* Target, bool bExpanded, int32 X, int32 Y,
                     const FString& Name);
    void DeleteSelectedTrack();
    // A nested timeline is drawn unless it is already on the path being
    // drawn (a timeline that holds itself) or the nesting is too deep.
    bool CanDrawNested(const UVFXVorl* Vorl) const;
    UVFXVorl* OpenVorl;
    std::vector<const UVFXVorl*> DrawPath;
    std::unordered_set<const UObject*> Expanded;
};

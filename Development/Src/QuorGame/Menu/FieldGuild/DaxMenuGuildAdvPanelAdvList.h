// The adventure screen's list: per row a number, a caption, the title, the
// state mark, the new mark, the cursor bar on the cursor's row and a looping
// effect on every fully visible achieved row. It keeps the controller's
// cursor on the list, scrolls smoothly to keep the cursor row on the page,
// fades rows in the bands at the top and bottom, and tells the controller
// where the cursor row is. It also plays the decide effect of a report.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UParticleSystemComponent;
class UTexture2D;
class UDaxMenuGuildAdvCtrl;
class UDaxMenuGuildAdvPanelAdvList;

// ---- The drawing blocks of the adventure screen's panels ----

// The text of a word sheet's row by label; the blank text when the row is
// missing or its text empty.
FPellCodes DaxGuildAdv_SheetText(int32 Sheet, const TCHAR* Label);
// The text itself, or the blank text for an empty one.
FPellCodes DaxGuildAdv_TextOrBlank(const FPellCodes& Text);
// Text record Index of the window made (once) from widget WidgetId: with
// Text, else the widget's caption; scaled to the widget's box when bScale.
// Records below Index that do not exist yet hold the handle -1. The handle;
// -1 without such a widget.
int32 DaxGuildAdv_MakeTextRecord(UPellGeneralWindow& Window, int32 Index, int32 WidgetId,
                                 const FPellCodes* Text, bool bScale);
// A new string for text record Index; nothing for a record not made.
void DaxGuildAdv_SetRecordText(UPellGeneralWindow& Window, int32 Index, const FPellCodes& Text);
// The image block: widget Id placed below the root, moved down by DY, its
// colour (Replace when given) times the window's, the alpha times the fade
// of the band when Band is given; Surface, when given, replaces a texture's.
// The final alpha (0 when nothing was drawn).
float DaxGuildAdv_DrawImage(UPellMenuScreenPanel& Panel, FCanvas* Canvas, int32 Id, int32 RootId,
                            float DY = 0.0f, const UDaxMenuGuildAdvPanelAdvList* Band = nullptr,
                            UObject* Surface = nullptr, const FLinearColor* Replace = nullptr);
// The text block: record Index at its widget below the root, moved down by
// DY, red, green and blue times Brightness, the alpha times the band's fade
// when Band is given. False when nothing was drawn.
bool DaxGuildAdv_DrawText(UPellGeneralWindow& Window, FCanvas* Canvas, int32 Index, int32 RootId,
                          float DY = 0.0f, float Brightness = 1.0f,
                          const UDaxMenuGuildAdvPanelAdvList* Band = nullptr);
// A screen effect of the template of the effect widget WidgetId, on the UI
// effect actor, placed at the widget and switched off; null without one.
UParticleSystemComponent* DaxGuildAdv_MakeWidgetEffect(UPellGeneralWindow& Window, int32 WidgetId);
// The effect at the centre of widget WidgetId (below the root), switched on.
void DaxGuildAdv_ShowEffectAtWidget(UPellGeneralWindow& Window, UParticleSystemComponent* Effect,
                                    int32 WidgetId, int32 RootId);
// No effect, or all its emitters have completed.
bool DaxGuildAdv_IsEffectDone(const UParticleSystemComponent* Effect);

// Row effects: no more than this many achieved rows show theirs.
inline constexpr int32 DAXGUILDADV_ROW_EFFECTS = 10;

// The scroll step of one frame from Offset toward Target: the larger of 10
// and the distance, times DeltaSeconds times 15, never past the target.
float DaxGuildAdvList_StepScroll(float Offset, float Target, float DeltaSeconds);
// The first visible row for cursor Cursor (already on the list) of Count
// rows, RowsPerPage to a page, from the current first row First.
int32 DaxGuildAdvList_FirstVisibleRow(int32 Cursor, int32 Count, int32 RowsPerPage, int32 First);

class UDaxMenuGuildAdvPanelAdvList : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuGuildAdvPanelAdvList, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;
    void OnRemove() override;

    // Once: the scene from the controller, the empty-list text, the guild
    // emblems, the ten row effects and the fade band.
    void Init() override;
    // The scene when Init found none.
    void AttachScene(UUIScene* InScene) override;
    FString GetPanelName() const override { return TEXT("adv_list"); }
    void BindPanelAnimations() { BindAnimations(); }
    // The frame's tick, then the scroll animation (state 4: the scene closed).
    void Tick(float DeltaSeconds) override;
    // Row effects off, then (active, with a controller) the whole list.
    void Draw(FCanvas* Canvas) override;

    // The decide effect at the cursor row, started afresh.
    void StartDecideEffect();
    // No decide effect, or all its emitters have completed.
    bool IsDecideEffectDone() const;
    // The list is still moving toward its target (a decide waits).
    bool IsScrolling() const;

    // The alpha factor of an element from Y to Y + H (screen units) by the
    // fade band below the window's top.
    float GetFadeFactor(float Y, float H) const;

    // Fields, in their order.
    int32 ListGenerationSeen = -1;
    int32 TabSeen = -1;
    int32 FirstVisibleRow = 0;
    float ScrollOffset = 0.0f;
    float ScrollTarget = 0.0f;
    float FadeTop = 0.0f;
    float FadeInEnd = 15.0f;
    float FadeOutStart = 0.0f;
    float FadeBottom = 0.0f;
    TArray<float> RowReportable;

    // Emblems: plain, bit 1, bit 2 of the guild kind.
    TArray<UTexture2D*> Emblems;
    // Record 0 the decide effect, 1 to 10 the row effects.
    TArray<UParticleSystemComponent*> Effects;

private:
    void SetUpFromScene();
    void RebuildRows(UDaxMenuGuildAdvCtrl& Ctrl);
    void PlaceRows(UDaxMenuGuildAdvCtrl& Ctrl, int32 Count);
    void DrawRows(FCanvas* Canvas, UDaxMenuGuildAdvCtrl& Ctrl);
    void DrawCursorHand(UDaxMenuGuildAdvCtrl& Ctrl, int32 Count);
    // The shift of widget Id in visible row Row from row 0 of list 30.
    FVector2D GetRowShift(int32 Id, int32 Row);
    float GetRowPitch();
    int32 GetRowsPerPage();
    bool bSetUp = false;
};

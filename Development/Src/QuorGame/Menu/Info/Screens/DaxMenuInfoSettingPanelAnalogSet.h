// The settings screen's analog-stick dialog: the instruction of the current
// stick step (up, down, left, right, then the final check), the stick
// picture with its four direction marks and, in the final check, the yes
// and no rows with their selection marks. The body stretches to the content
// and the whole dialog is centred on the screen's height. A pure view: the
// settings controller owns the step, the choice and the stick.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UDaxMenuInfoSettingCtrl;

// The dialog's own scene ("ui_conf_03").
inline constexpr int32 DAXANALOGSET_SCENE = 5;
// The final-check step; steps 0..3 are up, down, left and right.
inline constexpr int32 DAXANALOGSET_STEP_CHECK = 4;
// Body height when the scene has no body image.
inline constexpr float DAXANALOGSET_DEFAULT_BODY = 240.0f;
// Text entries: the instructions by direction (right before left), the check
// and the two choices.
enum : int32
{
    DAXANALOGSET_TEXT_UP = 0,
    DAXANALOGSET_TEXT_DOWN = 1,
    DAXANALOGSET_TEXT_RIGHT = 2,
    DAXANALOGSET_TEXT_LEFT = 3,
    DAXANALOGSET_TEXT_CHECK = 4,
    DAXANALOGSET_TEXT_YES = 5,
    DAXANALOGSET_TEXT_NO = 6,
};
// Widgets of the dialog.
enum : int32
{
    DAXANALOGSET_W_ROOT = 1,
    DAXANALOGSET_W_BODY = 2,
    DAXANALOGSET_W_TOP = 3,
    DAXANALOGSET_W_BOTTOM = 4,
    DAXANALOGSET_W_DECORATION = 5,
    DAXANALOGSET_W_ROWS = 8,
    DAXANALOGSET_W_ROW_MARK = 11,
    DAXANALOGSET_W_ROW_TEXT = 13,
    DAXANALOGSET_W_ROW_FRAME = 14,
    DAXANALOGSET_W_ROW_MARK_AFTER = 18,
    DAXANALOGSET_W_INSTRUCTION = 20,
    DAXANALOGSET_W_MARK_DOWN = 26,
    DAXANALOGSET_W_MARK_RIGHT = 27,
    DAXANALOGSET_W_MARK_LEFT = 28,
    DAXANALOGSET_W_MARK_UP = 29,
};

// The dialog's geometry for a content height: the body's authored height,
// its stretch factor, how far the bottom moves and the dialog's top offset.
struct FDaxAnalogSetLayout
{
    float ContentHeight = 0.0f;
    float BodyHeight = DAXANALOGSET_DEFAULT_BODY;
    float Stretch = 1.0f;
    float BottomShift = 0.0f;
    float Top = 0.0f;
};

// The layout of content height H over a body of authored height B: factor
// H / B (1 for a body of no height), shift H - B, top 360 - H / 2.
FDaxAnalogSetLayout DaxAnalogSet_Layout(float ContentHeight, float BodyHeight);

class UDaxMenuInfoSettingPanelAnalogSet : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSettingPanelAnalogSet, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // Once: layer 9, no skin, no frame, its own scene and its seven texts.
    void Init() override;
    // The dialog keeps its own scene, not the settings screen's.
    void AttachScene(UUIScene* InScene) override { (void)InScene; }
    uint8 GetPanelLayer() const override { return 9; }
    // "confirmation_window_start", "confirmation_window", "confirmation_window_end".
    UPellUIAnimPanel* FindAnimation(int32 Type) const override;
    void BindPanelAnimations() { BindAnimations(); }
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    // Its texts released with the window.
    void OnRemove() override;
    // While active: the members taken from the controller, then the dialog.
    void DrawWidgets(FCanvas* Canvas) override;

    // The step, the choice and the stick from the settings controller;
    // without one the members keep their values.
    void RefreshFromCtrl();
    // The content height of the current step: the instruction's top to the
    // place of a third choice row in the check; the check text's height
    // otherwise. Body is the authored body height, taken where a piece the
    // measure needs is missing.
    float GetContentHeight(float Body);
    // The authored height of the body image, DAXANALOGSET_DEFAULT_BODY
    // without one.
    float GetBodyHeight();
    // The text entry of the step's instruction, -1 outside 0..4.
    static int32 InstructionEntry(int32 Step);
    // Whether direction mark Id is lit at this step and stick.
    bool IsMarkLit(int32 Id) const;

    // What the stick step shows (the controller's, refreshed each draw).
    int32 AssignStep = 0;
    uint32 bYesSelected = 0;
    float StickX = 0.0f;
    float StickY = 0.0f;

private:
    void CreateTexts();
    // Text entry Index from the widget Id's font and box with the label's
    // text of Sheet (the empty text for a missing row).
    void CreateText(int32 Index, int32 Id, int32 Sheet, const TCHAR* Label);
    // Image Id placed below the root plus (DX, DY); the body's height
    // scaled; a material of a slot 0 or above draws through its copy.
    void DrawPiece(FCanvas* Canvas, int32 Id, float DX, float DY, float HeightScale = 1.0f, int32 Slot = -1);
    void DrawChoiceRows(FCanvas* Canvas, float Top);
};

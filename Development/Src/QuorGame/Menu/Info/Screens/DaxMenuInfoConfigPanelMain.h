// The configuration screen's face: the controller's nineteen rows as a
// scrolling list of sliders and switches in four groups over scene 43, the
// selected row tinted with its arrow effects, the scroll bar, and the shared
// menu cursor on the selected row. It keeps no option of its own: every draw
// copies the controller's working record and cursor row.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

class UParticleSystemComponent;

inline constexpr int32 DAXCONFIGPANEL_TEXT_COUNT = 95;
inline constexpr int32 DAXCONFIGPANEL_EFFECT_COUNT = 14;
// The knob's run: 480 units, centred on its authored place.
inline constexpr float DAXCONFIGPANEL_KNOB_RUN = 480.0f;

// Widgets of scene 43 the panel reads beside its row table.
enum : int32
{
    DAXCONFIGPANEL_W_LIST_TOP = 509,
    DAXCONFIGPANEL_W_LIST_BOTTOM = 579,
    DAXCONFIGPANEL_W_FADE_TOP = 624,
    DAXCONFIGPANEL_W_FADE_BOTTOM = 625,
    DAXCONFIGPANEL_W_VIEW = 626,
};

// The widget numbers of the text entries and of the effect entries, by index.
extern const int32 GDaxConfigPanelTextWidgets[DAXCONFIGPANEL_TEXT_COUNT];
extern const int32 GDaxConfigPanelEffectWidgets[DAXCONFIGPANEL_EFFECT_COUNT];

class UDaxMenuInfoConfigPanelMain : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoConfigPanelMain, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // A text of the table: the index of its owned text (-1 without its
    // widget), the visible bit, the widget's alpha.
    struct FTextEntry
    {
        int32 Owned = -1;
        int32 Flags = 0;
        float Alpha = 1.0f;
    };
    // An effect of the table on the UI effect actor.
    struct FEffectEntry
    {
        UParticleSystemComponent* Component = nullptr;
        int32 Flags = 0;
        float Alpha = 1.0f;
    };

    uint8 GetPanelLayer() const override { return 8; }
    // Layers "config_Panel_start", "config_Panel", "config_Panel_end".
    FString GetPanelName() const override { return TEXT("config"); }
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the kit's set-up (layer 8), the controller's scene, the text and
    // effect entries and the visible band.
    void Init() override;
    // The scene the controller hands on; entries made now when Init found
    // no controller.
    void AttachScene(UUIScene* InScene) override;
    // Window state 3.
    void Close() override;
    // Once closed the scene is let go; else the snap or the scroll step.
    void Tick(float DeltaSeconds) override;
    // The frame: fixed images, the list, the scroll bar, cursor and scroll target.
    void DrawWidgets(FCanvas* Canvas) override;
    // The effects come off the UI effect actor and are released.
    void OnRemove() override;

    // The controller's change notification; counted.
    void OnValueChanged() { ++ChangeCount; }

    // The row drawers. Texts are entry indexes, images widget numbers;
    // Counter is the material-copy counter of the frame.
    void DrawSliderRow(FCanvas* Canvas, int32 TextA, int32 TextB, const int32 Frame[5], int32 RightEffect,
                       int32 LeftEffect, int32 Knob, float Value, bool bSelected, int32& Counter,
                       const FPellMenuRowPlace& Row);
    void DrawSwitchRow(FCanvas* Canvas, int32 OnText, int32 OnImage, int32 OffText, int32 OffImage, bool bOn,
                       int32& Counter, const FPellMenuRowPlace& Row);

    // The fade band's factor for an element at Y of height H.
    float BandFade(float Y, float H) const { return PellMenuScreen_FadeFactor(Band, Y, H); }
    // The sum of the spacer heights of the unavailable rows 13..16 (0 or more).
    float HiddenRowsHeight();
    UParticleSystemComponent* GetEffect(int32 Index) const;

    UUIScene* Scene = nullptr;
    TArray<FTextEntry> TextEntries;
    TArray<FEffectEntry> EffectEntries;
    // The knob and switch images' material copies are the kit's
    // MaterialCopies, counted from 0 in every draw.
    float Scroll = 0.0f;
    float ScrollTarget = 0.0f;
    // While above 0 the tick puts Scroll on ScrollTarget and counts down.
    int32 SnapCounter = 0;
    // Top limit, fade-in end, fade-out start, bottom limit.
    float Band[4] = {0.0f, 0.0f, 720.0f, 720.0f};
    // Display copies of the controller's record.
    float Brightness = 0.0f;
    float Volumes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float Sensitivity = 0.0f;
    uint32 SwitchBits = 0;
    // The selected row's cursor target and group widget (-1: none).
    int32 SelectedTarget = -1;
    int32 SelectedGroup = -1;
    int32 ChangeCount = 0;

private:
    void MakeEntries();
    void ReleaseEffects();
    void CopyRecord();
    void DrawListText(FCanvas* Canvas, int32 Text, const FPellMenuRowPlace& Row);
    void DrawListImage(FCanvas* Canvas, int32 Id, const FPellMenuRowPlace& Row);
    void DrawScrollBar(FCanvas* Canvas, float HiddenShift);
    void PlaceCursor(int32 Row, const FPellMenuRowPlace& Place);
    void UpdateScrollTarget(int32 Row, float HiddenShift);

    bool bEntriesMade = false;
};

// The settings screen's main panel: the frame, the category tab strip over
// five pages (system, graphics, keyboard, pad, mouse), the value texts the
// pages show, and the rows of the current page in a list that scrolls and
// fades out at its top and bottom edge. Everything it shows comes from the
// settings controller; the panel never writes a setting.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <array>

class UDaxMenuInfoSettingCtrl;
class UParticleSystemComponent;
class UTexture2D;

inline constexpr int32 DAXSETTINGMAIN_PAGES = 5;
// Texts and effect slots the first initialisation makes.
inline constexpr int32 DAXSETTINGMAIN_TEXTS = 625;
inline constexpr int32 DAXSETTINGMAIN_EFFECTS = 10;
// Widget positions sum up to (not including) this ancestor.
inline constexpr int32 DAXSETTINGMAIN_ROOT = 31;
// Panel flags.
inline constexpr int32 DAXSETTINGMAIN_FLAG_ON_OK = 0x1;
inline constexpr int32 DAXSETTINGMAIN_FLAG_BUSY = 0x2;
// Bit 0 of an effect entry's flags: placed at its widget.
inline constexpr int32 DAXSETTINGMAIN_EFFECT_PLACED = 0x1;
// The page scroll: twice the distance a second, at least this speed.
inline constexpr float DAXSETTINGMAIN_SCROLL_MIN_SPEED = 400.0f;

// Colours of an unassigned key's name.
inline constexpr uint8 DAXSETTINGMAIN_KEY_RED[4] = {255, 64, 64, 255};
inline constexpr uint8 DAXSETTINGMAIN_KEY_GREY[4] = {64, 64, 64, 255};

// The name layout of an unassigned key for an engine language code (case
// ignored): "JA" 0, "US" 1, "FR" 2, "IT" 3, "DE" 4, "ES" 5, else 1.
int32 DaxSettingMain_KeyLayoutForLanguage(const FString& Code);
// A key name's text: a bound key as the key-name tag with Layout; "None"
// in Colour, tagged with NoneLayout; the closing pair after either.
FPellCodes DaxSettingMain_KeyText(FName Key, int32 Layout, int32 NoneLayout, const uint8 (&Colour)[4]);
// The text of a word_menu_command label; "unknown" comes from
// word_menu_misc. The empty text for a label without a row.
FPellCodes DaxSettingMain_LabelText(const TCHAR* Label);
// A plain string as a text, character by character, closed.
FPellCodes DaxSettingMain_StringText(const FString& Text);
// The labels the value texts take (null: leave the text as it is).
const TCHAR* DaxSettingMain_LanguageLabel(int32 Language);
const TCHAR* DaxSettingMain_QualityLabel(int32 Entry, int32 Value);
const TCHAR* DaxSettingMain_DeviceTypeLabel(int32 Type);
const TCHAR* DaxSettingMain_PadPresetLabel(int32 Preset);
FString DaxSettingMain_CameraTypeLabel(int32 Type);
// Context 0 menu, 1 field, 2 battle.
FString DaxSettingMain_MouseActionLabel(int32 Context, int32 Value);
// Text entries of keyboard action 0..44 (first key; the second follows)
// and of pad binding 0..44; -1 outside.
int32 DaxSettingMain_KeyTextEntry(int32 Action);
int32 DaxSettingMain_PadTextEntry(int32 Binding);

// One assignment box of a key row: its key text and three frame pieces.
struct FDaxSettingKeyBox
{
    int32 KeyText = -1;
    int32 Piece1 = -1;
    int32 Piece2 = -1;
    int32 Piece3 = -1;
};

class UDaxMenuInfoSettingPanelMain : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UDaxMenuInfoSettingPanelMain, UPellMenuScreenPanel, CLASS_Transient, QuorGame)

public:
    // An effect slot: its component, whether it was placed, its widget.
    struct FEffectEntry
    {
        UParticleSystemComponent* Component = nullptr;
        int32 Flags = 0;
        int32 WidgetId = 0;
    };

    UDaxMenuInfoSettingPanelMain();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The effects detached and released, then the general window's own.
    void OnRemove() override;
    void FinishDestroy() override;

    // Once: layer 8, no skin, no frame, kept through close-all; the
    // controller's scene; the tab icons, the 625 texts, the ten effects and
    // the fade band.
    void Init() override;
    // The scene given later (a panel made before its controller had one)
    // builds the texts, effects and band then, once.
    void AttachScene(UUIScene* InScene) override;
    // The kit's binding: opening, white, "system_Panel_start",
    // "system_Panel", "system_Panel_end".
    void BindPanelAnimations() { BindAnimations(); }
    uint8 GetPanelLayer() const override { return 8; }
    FString GetPanelName() const override { return TEXT("system"); }
    // The closing animation, then closed.
    void Close() override;
    // The general window's tick; closed: the scene closed once and let go;
    // otherwise each page's scroll moved toward its target.
    void Tick(float DeltaSeconds) override;
    // The frame: mirrored values, rebuilt texts, frame widgets, tab strip,
    // extras, title, the current page, closing widgets and the cursor.
    void Draw(FCanvas* Canvas) override;

    // ---- Pages (0 system .. 4 mouse), called by the draw ----
    // The slot counter starts at (page + 1) x 1000; a selected row writes
    // the cursor offset and widget (which stays -1 otherwise).
    virtual void DrawSystemPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                FVector2D& CursorOffset, int32& CursorWidget);
    virtual void DrawGraphicsPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                  const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                  FVector2D& CursorOffset, int32& CursorWidget);
    virtual void DrawKeyboardPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                  const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                  FVector2D& CursorOffset, int32& CursorWidget);
    virtual void DrawPadPage(FCanvas* Canvas, int32 Active, int32& SlotCounter, const FVector2D& PageOffset,
                             const FVector2D& ExtraOffset, FVector2D& CursorOffset, int32& CursorWidget);
    virtual void DrawMousePage(FCanvas* Canvas, int32 Active, int32& SlotCounter, const FVector2D& PageOffset,
                               const FVector2D& ExtraOffset, FVector2D& CursorOffset, int32& CursorWidget);

    // The end of every page (DaxMenuInfoSettingPanelMainSystem.cpp): the
    // scroll bar of the current page measured from its content top and
    // bottom widgets, and the auto-scroll that brings the selected row's
    // group (ScrollWidget, -1 for none) into the visible area.
    void DrawPageScrollBar(FCanvas* Canvas, int32 ContentTop, int32 ContentBottom, const FVector2D& ExtraOffset);
    void AutoScrollPage(int32 ContentTop, int32 ScrollWidget);

    // The next draw takes the page as changed: cursor copies reset, title
    // and value texts rebuilt.
    void ResetPage();
    // The controller's refresh: ResetPage, counted, with the category and
    // the cursor of its page taken.
    void Refresh();

    // ---- Row drawers (DaxMenuInfoSettingPanelMainRows.cpp) ----
    // Ids are widgets of the scene, texts entries of the text table.
    void DrawSliderRow(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget, int32 Label,
                       int32 Anchor, int32 SelectionText, int32 Knob, int32 EffectSlotB, int32 EffectSlotA,
                       int32 Gauge5, int32 Gauge4, int32 Gauge3, int32 Gauge2, int32 Gauge1, int32 CaptionB,
                       int32 CaptionA, float Fraction, int32& SlotCounter, int32& CursorId,
                       int32& ScrollWidgetOut, FVector2D& CursorOffset, const FVector2D& PageOffset,
                       const FVector2D& ExtraOffset);
    void DrawSliderValue(FCanvas* Canvas, int32 CaptionA, int32 CaptionB, int32 Gauge1, int32 Gauge2,
                         int32 Gauge3, int32 Gauge4, int32 Gauge5, int32 EffectSlotA, int32 EffectSlotB,
                         int32 Knob, float Fraction, int32 Selected, int32& SlotCounter,
                         const FVector2D& PageOffset, const FVector2D& ExtraOffset);
    void DrawSwitchRow(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget, int32 Label,
                       int32 Anchor, int32 SelectionText, int32 LampB, int32 CaptionB, int32 LampA,
                       int32 CaptionA, int32 Value, int32& SlotCounter, int32& CursorId,
                       int32& ScrollWidgetOut, FVector2D& CursorOffset, const FVector2D& PageOffset,
                       const FVector2D& ExtraOffset);
    void DrawSwitchValue(FCanvas* Canvas, int32 CaptionA, int32 LampA, int32 CaptionB, int32 LampB,
                         int32 Value, int32& SlotCounter, const FVector2D& PageOffset,
                         const FVector2D& ExtraOffset);
    void DrawPulldownRow(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget, int32 Label,
                         int32 Anchor, int32 SelectionText, int32 ValueText, int32 Box1, int32 Box2,
                         int32 Box3, int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                         FVector2D& CursorOffset, const FVector2D& PageOffset, const FVector2D& ExtraOffset);
    void DrawPulldownValue(FCanvas* Canvas, int32 ValueText, int32 Box1, int32 Box2, int32 Box3,
                           int32 Selected, int32& SlotCounter, const FVector2D& PageOffset,
                           const FVector2D& ExtraOffset);
    void DrawAssignRowSingle(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget, int32 Label,
                             int32 Anchor, int32 NoteText, const FDaxSettingKeyBox& Box, int32 SelectionText,
                             int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                             FVector2D& CursorOffset, const FVector2D& PageOffset,
                             const FVector2D& ExtraOffset);
    void DrawAssignRowDouble(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget, int32 Label,
                             int32 Anchor, int32 NoteText, const FDaxSettingKeyBox& Box0,
                             const FDaxSettingKeyBox& Box1, int32 SelectionText0, int32 SelectionText1,
                             int32 Column, int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                             FVector2D& CursorOffset, const FVector2D& PageOffset,
                             const FVector2D& ExtraOffset);
    void DrawAssignRowQuad(FCanvas* Canvas, int32 Active, int32 Selected, int32 ScrollWidget, int32 Label,
                           int32 Anchor, int32 NoteText, const FDaxSettingKeyBox& Box0,
                           const FDaxSettingKeyBox& Box1, const FDaxSettingKeyBox& Box2,
                           const FDaxSettingKeyBox& Box3, int32 SelectionText, int32 Column,
                           int32& SlotCounter, int32& CursorId, int32& ScrollWidgetOut,
                           FVector2D& CursorOffset, const FVector2D& PageOffset,
                           const FVector2D& ExtraOffset);

    // ---- The child-widget draw step over this panel ----
    // Plain form: the widget at its place, "Color" on its own material. A
    // text without its widget draws nothing, in both forms.
    bool DrawImage(FCanvas* Canvas, int32 Id,
                   const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    bool DrawText(FCanvas* Canvas, int32 Text);
    // Row form: both offsets added, the fade band applied; with a slot
    // counter the image draws through the copy at *SlotCounter, which then
    // advances by 1 whether or not anything was drawn.
    bool DrawRowImage(FCanvas* Canvas, int32 Id, int32* SlotCounter, const FVector2D& PageOffset,
                      const FVector2D& ExtraOffset,
                      const FLinearColor& Factor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
    bool DrawRowText(FCanvas* Canvas, int32 Text, const FVector2D& PageOffset, const FVector2D& ExtraOffset);
    // The kit's row place of this panel: the offsets and m_FadeBand.
    FPellMenuRowPlace GetRowPlace(const FVector2D& PageOffset, const FVector2D& ExtraOffset) const;

    // ---- Effect slots ----
    UParticleSystemComponent* GetEffect(int32 Slot) const;
    // On or off through the component's active flag; nothing for an empty
    // or missing slot.
    void SetEffectOn(int32 Slot, bool bOn);
    // The component of Slot moved to the window position plus the offset,
    // plus (placed) its widget's centre, its depth kept. False (nothing
    // moved) for an empty or missing slot, or a placed one whose widget is
    // gone.
    bool PlaceEffect(int32 Slot, float OffsetX, float OffsetY);

    // The controller, null when the settings screen is not open.
    UDaxMenuInfoSettingCtrl* FindCtrl() const;
    // Whether the text table has entry N with a live handle.
    bool HasText(int32 N) const;
    // Whether entry N is live and its widget there: the text steps draw
    // nothing else.
    bool HasTextWidget(int32 N);
    // The handle of entry N, -1 for none.
    int32 GetTextHandle(int32 N) const;

    // Own fields, in their order.
    float m_PageScroll[DAXSETTINGMAIN_PAGES] = {};
    float m_PageScrollTarget[DAXSETTINGMAIN_PAGES] = {};
    float m_SelectedRowOffset[DAXSETTINGMAIN_PAGES] = {};
    // Top limit, fade-in end, fade-out start, bottom limit.
    float m_FadeBand[4] = {};
    int32 m_PanelFlags = 0;
    int32 m_Page = 0;
    int32 m_SystemRow = 0;
    int32 m_GraphicsRow = 0;
    int32 m_KeyboardRow = 0;
    int32 m_KeyboardColumn = 0;
    int32 m_PadRow = 0;
    int32 m_PadColumn = 0;
    int32 m_MouseRow = 0;
    int32 m_SystemSwitches = 0;
    int32 m_ShadowTextureStep = 0;
    int32 m_GraphicsSwitches = 0;
    int32 m_FieldLodStep = 0;
    int32 m_FieldClipStep = 0;
    int32 m_FieldLightSwitch = 0;
    int32 m_KeyboardType = 0;
    int32 m_InputDeviceType = 0;
    int32 m_MouseCameraType = 0;
    int32 m_MouseSensitivity = 0;

    // The five tab icons (an entry stays null when its texture is missing).
    TArray<UTexture2D*> TabIcons;
    // The effect table, slot n at index n.
    TArray<FEffectEntry> Effects;

    // The controller's refreshes, and what the last one took.
    int32 RefreshCount = 0;
    int32 CachedRow = -1;
    int32 ShownCategory = 0;
    int32 ShownCursor = 0;

private:
    // Texts, effects and band from the scene; once.
    void BuildFromScene();
    void ReleaseEffects();
    // Entry N's string, when the entry has a live handle.
    void SetText(int32 N, const FPellCodes& Text);
    void SetLabel(int32 N, const TCHAR* Label);
    // The value texts of each page (the draw's rebuild).
    void RebuildSystemTexts(const UDaxMenuInfoSettingCtrl& Ctrl);
    void RebuildGraphicsTexts(const UDaxMenuInfoSettingCtrl& Ctrl);
    void RebuildKeyboardTexts(const UDaxMenuInfoSettingCtrl& Ctrl);
    void RebuildPadTexts(const UDaxMenuInfoSettingCtrl& Ctrl);
    void RebuildMouseTexts(const UDaxMenuInfoSettingCtrl& Ctrl);
    void DrawTabStrip(FCanvas* Canvas, bool bTabFocus);

    bool bSceneBuilt = false;
};

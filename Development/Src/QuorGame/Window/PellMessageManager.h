// The message manager: every text on screen is an entry here, addressed by
// an int32 handle (its slot index from 1, -1 for none). Owners advance their
// texts once a frame (typewriter, pages, choices, pauses, ticker), draw them
// on the canvas in the 1280 x 720 layout, and release them. The manager also
// draws one-off texts, measures texts and keeps the loaded message resources.
#pragma once

#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Platform/Core/Math.h"

#include <functional>
#include <mutex>

class FCanvas;
class UFont;
class UObject;
class AActor;
class UParticleSystem;
class UParticleSystemComponent;
struct FQuorKeyBind;

// What the message manager asks of the field and the effect runtime, which
// build on the window system: the game installs them at start.
struct FPellMessageLinks
{
    // The player's input object (the player controller's), null when none.
    std::function<UObject*()> FindInput;
    // Whether the input's virtual key went down in this frame.
    std::function<bool(UObject* Input, uint8 VKey)> IsVKeyTrg;
    // The input's binding lists: keyboard, pad, then the three further ones.
    std::function<TArray<const TArray<FQuorKeyBind>*>(UObject* Input)> GetBindingLists;
    // A work value of the field by numeric id.
    std::function<int32(int32 Id)> GetWorkById;
    // A new screen effect component of the template, rooted and attached to
    // the actor; null when it cannot be made.
    std::function<UParticleSystemComponent*(UParticleSystem* Template, AActor* Holder)> CreateEffect;
    // Places an effect component at a point of the 1280 x 720 layout.
    std::function<void(UParticleSystemComponent& Component, float X, float Y)> PlaceEffect;
};
FPellMessageLinks& PellMessage_GetLinks();

// The display state of a text.
enum EPellTextMode : int32
{
    PTM_Showing = 0,
    PTM_PageWait = 1,
    PTM_ChoiceShown = 2,
    PTM_ChoiceDecided = 3,
    PTM_Ended = 4,
    PTM_EndedFlag0 = 5,
    PTM_EndedFlag1 = 6,
    PTM_EndedFlag2 = 7,
};

// The layout routines an entry runs: horizontal ones at the start of the
// pass and at every line (once installed as the line routine), vertical ones
// at the start of the pass.
enum class EPellTextRoutine : uint8
{
    None,
    Left,
    CentreLine,
    RightLine,
    CentreBlock,
    RightBlock,
    Justify,
    Top,
    Middle,
    Bottom,
};

// The parsed choice list of a text.
struct FPellTextChoices
{
    TArray<int32> ItemValues;
    TArray<FPellCodes> ItemTexts; // each closed by message end, stream end
    int32 CancelIndex = -1;
    int32 DefaultIndex = 0;
    FString Name;
};

inline constexpr float PELL_NO_SAVED_SPACING = -10000.0f;

struct FPellTextEntry
{
    FPellTextEntry();

    FPellCodes Codes;
    int32 Handle = -1;
    int32 Typewriter = 0;
    int32 Boxed = 0;
    int32 PageStart = 0;
    int32 PageStartCount = 0;
    float OriginX = 0.0f;
    float OriginY = 0.0f;
    float LineHeight = 0.0f;
    const UFont* Font = nullptr; // null draws with font 2
    float Spacing = 0.0f;
    float SavedSpacing = PELL_NO_SAVED_SPACING;
    float LineSpacing = 0.0f;
    int32 Embedded = 0;
    int32 SkipRequested = 0;
    int32 Skippable = 0;
    int32 LineStart = 0;
    int32 LineStartCount = 0;
    int32 PageNumber = 0;
    FLinearColor Colour{1.0f, 1.0f, 1.0f, 1.0f};
    TArray<FLinearColor> ColourStack;
    float GlyphScaleX = 1.0f;
    float GlyphScaleY = 1.0f;
    int32 Mode = PTM_Showing;
    EPellTextRoutine HorizontalRoutine = EPellTextRoutine::None;
    EPellTextRoutine LineRoutine = EPellTextRoutine::None;
    EPellTextRoutine VerticalRoutine = EPellTextRoutine::None;
    EPellTextRoutine VerticalApplied = EPellTextRoutine::None;
    float PauseAmount = 0.0f;
    int32 PauseActive = 0;
    float CharacterDelay = 0.0f; // frames of 1/30 s
    TArray<float> DelayStack;
    float RevealTimer = 0.0f;
    int32 VisibleCount = 0;
    int32 ReadLimit = 0;
    int32 Ticker = 0;
    float TickerDelay = 0.0f;
    float TickerSpeed = 0.0f;
    float TickerGap = 0.0f;
    float TickerOffset = 0.0f;
    float TickerLoopLength = 0.0f;
    FPellTextChoices Choices;
    int32 ChoicesParsed = 0;
    int32 ChoiceDecided = 0;
    int32 BoxWidth = 0;
    int32 BoxHeight = 0;
    TArray<float> GlyphAlpha;
    TArray<float> GlyphTimer;
    TArray<UParticleSystemComponent*> Effects; // icon effects of the page
    int32 NextEffect = 0;
    int32 Temporary = 1;

    // Release: every scalar back to its start, the arrays keep their storage.
    void Reset();
    // Reuse and purge: also a lone stream end for codes, empty stacks and
    // glyph arrays, and the icon effects destroyed.
    void FullReset();
};

// Width and height of a measured line or page.
struct FPellTextSize
{
    float Width = 0.0f;
    float Height = 0.0f;
    bool operator==(const FPellTextSize&) const = default;
};

// The caption of a key as the key codes draw it: key type 0 a keyboard key
// (of one keyboard type, -1 any), 1 to 10 pad buttons, 11 to 26 buttons of
// the second pad layout; frame sizes for frame kind 1 and for the others.
struct FPellKeyCaptionRecord
{
    FString KeyName;
    int32 KeyType = 0;
    FString Caption;
    int32 Kind1Width = 0;
    int32 Kind1Height = 0;
    int32 OtherWidth = 0;
    int32 OtherHeight = 0;
    int32 KeyboardType = -1;
};

// Where one draw pass stands; handlers move it.
struct FPellDrawState
{
    FCanvas* Canvas = nullptr;
    float X = 0.0f;
    float Y = 0.0f;
    int32 Pos = 0;
    int32 Count = 0;
};

class PellMessageManager
{
public:
    PellMessageManager();
    virtual ~PellMessageManager();
    PellMessageManager(const PellMessageManager&) = delete;
    PellMessageManager& operator=(const PellMessageManager&) = delete;

    // The one message manager; exists for the whole run.
    static PellMessageManager& Get();

    // Empties the texts and the resource list, forgets the input object and
    // the purge timer (the start of a game runs it again).
    void Init();

    // ---- Texts ----
    int32 CreateText(const FPellCodes& Codes, float X, float Y, const UFont* Font, float R, float G, float B,
                     float A, float ScaleX, float ScaleY, float Spacing, float LineSpacing,
                     int32 HorizontalAlign, int32 VerticalAlign, float BoxWidth, float BoxHeight);
    int32 AddText(const FPellTextEntry& Entry);
    void UpdateText(float Seconds, int32 Handle);
    void DrawText(FCanvas* Canvas, int32 Handle);
    void DrawTextImmediate(FCanvas* Canvas, float X, float Y, const FPellCodes& Codes, const UFont* Font,
                           float R, float G, float B, float A, float ScaleX, float ScaleY, float Spacing,
                           float LineSpacing, float BoxWidth, float BoxHeight, int32 HorizontalAlign,
                           int32 VerticalAlign);
    // Frees the text and writes -1 into Handle; an unknown handle is left.
    void ReleaseText(int32& Handle);

    void SetTextString(int32 Handle, const FPellCodes& Codes);
    void SetTextPosition(int32 Handle, float X, float Y);
    void SetTextColor(int32 Handle, float R, float G, float B, float A);
    void SetTextBox(int32 Handle, float Width, float Height);
    void SetTextGlyphScale(int32 Handle, float X, float Y);
    void SetTextFont(int32 Handle, int32 FontNumber);
    void SetTextFontObject(int32 Handle, const UFont* Font);
    void SetTextSpacing(int32 Handle, float Spacing);
    void SetTextLineSpacing(int32 Handle, float LineSpacing);
    void SetTextLayout(int32 Handle, float X, float Y, float R, float G, float B, float A, const UFont* Font,
                       float ScaleX, float ScaleY, float Spacing, float LineSpacing);
    // Horizontal 0 none, 1 left, 2 centre line, 3 right line, 4 centre block,
    // 5 right block, 6 justify; vertical 0 none, 1 top, 2 middle, 3 bottom. An
    // unknown value leaves that routine.
    void SetTextAlignment(int32 Handle, int32 HorizontalAlign, int32 VerticalAlign);
    void SetTextTicker(int32 Handle, int32 bOn, float Delay, float Speed, float Gap);
    void SetTextSkip(int32 Handle, int32 bSkip);
    void SetTextTemporary(int32 Handle, int32 bTemporary);
    void SetChoiceDecided(int32 Handle);
    int32 GetTextMode(int32 Handle) const;
    bool HasText(int32 Handle) const;
    FPellTextChoices GetChoices(int32 Handle) const;
    FPellTextSize GetTextSize(int32 Handle, int32 Page) const;
    // Frees every text still marked temporary (the field's map teardown).
    void ReleaseTemporaryTexts();
    // Every text drawn with OldFonts[j] draws with NewFonts[j] (null when
    // NewFonts is shorter).
    void ReplaceFonts(const TArray<UFont*>& OldFonts, const TArray<UFont*>& NewFonts);
    // Adds the frame time; from 60 s on, while a movie plays, frees the
    // storage of every free slot and starts counting again.
    void PurgeFreeTexts(float Seconds);

    // ---- Measuring ----
    FPellTextSize MeasureText(const FPellTextEntry& Entry, int32 Page) const;
    FPellTextSize MeasureLine(const FPellTextEntry& Entry, int32 Pos) const;
    int32 CountLineGlyphs(const FPellTextEntry& Entry, int32 Pos) const;
    // The characters of the first page, control codes and 0 left out.
    static FString ToPlainText(const FPellCodes& Codes);

    // ---- Inline objects ----
    // Whether a key caption record of that key name exists for the keyboard
    // type (or for any, -1).
    int32 IsKeyCaptionDefined(const FString& KeyName, int32 KeyboardType) const;

    // ---- Message resources (kept by FPellMessageResources) ----
    void LoadMessageResource(const FString& Name, const FString& Category);
    void UnloadMessageResource(const FString& Name);
    FPellCodes GetMessageText(const FString& Label) const;
    const TArray<FPellMessageResourceRecord>& GetMessageResources() const { return Resources.GetRecords(); }
    // The speaker / tag string taken out of a stored text; empty for an
    // unknown handle.
    FPellCodes TakeActorName(int32 Handle);
    FString TakeTagString(int32 Handle);

    // What the tests and the slot store read.
    int32 GetSlotCount() const { return int32(Texts.size()); }
    const FPellTextEntry& GetSlot(int32 Index) const { return Texts[size_t(Index)]; }
    const FPellTextEntry* FindText(int32 Handle) const;
    FPellTextEntry* FindText(int32 Handle);
    UObject* GetInput() const { return Input; }
    // The key captions the key codes look up (the menu resources' resident
    // load fills them from "key_caption").
    TArray<FPellKeyCaptionRecord> KeyCaptions;
    // The caption record of a key for a device class (and keyboard type).
    const FPellKeyCaptionRecord* FindKeyCaption(const FString& KeyName, int32 DeviceClass,
                                                int32 KeyboardType) const;
    void SetInput(UObject* InInput) { Input = InInput; }

private:
    using FHandler = bool (PellMessageManager::*)(FPellDrawState&, FPellTextEntry&, uint16);
    struct FHandlerRecord
    {
        uint16 Code;
        FHandler Handler;
    };

    int32 FindSlot(int32 Handle) const;
    int32 StoreText(FPellTextEntry&& Entry, bool bCreated, int32 HorizontalAlign, int32 VerticalAlign);
    void LookUpInput();
    static void ApplyAlignment(FPellTextEntry& Entry, int32 HorizontalAlign, int32 VerticalAlign);
    bool IsDecideOrCancelPressed() const;

    // Draw pass (text layout).
    void DrawPass(FCanvas* Canvas, FPellTextEntry& Entry);
    void DrawFrom(FPellDrawState& State, FPellTextEntry& Entry, bool bUntilMessageEnd);
    bool Dispatch(FPellDrawState& State, FPellTextEntry& Entry, uint16 Code);
    FHandler FindHandler(uint16 Code) const;
    // Places one glyph; false when the ticker neither drew nor counted it.
    bool PlaceGlyph(FPellDrawState& State, FPellTextEntry& Entry, TCHAR Char, bool bMeasureOnly = false);
    void BreakLine(FPellDrawState& State, FPellTextEntry& Entry);
    void RunRoutine(EPellTextRoutine Routine, FPellDrawState& State, FPellTextEntry& Entry);
    // Width of a control code with a measured width (inline objects).
    float MeasureControlCode(const FPellTextEntry& Entry, uint16 Code, const FPellCodes& Codes,
                             int32& Pos) const;
    void MeasureGlyphInto(const FPellTextEntry& Entry, TCHAR Char, float& Width, float& Height) const;

    // Handlers: layout and colour.
    bool OnLineBreak(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnAlignment(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnAlignmentEnd(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnJustifyEnd(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPushColour(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPopColour(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnSoftBreak(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnSkipParameters(FPellDrawState&, FPellTextEntry&, uint16);
    // Handlers: progress.
    bool OnMessageEnd(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnEndFlags(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPageEnd(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPageEndFlags(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnChoiceList(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPushDelay(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPopDelay(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnPause(FPellDrawState&, FPellTextEntry&, uint16);
    void EndAt(FPellDrawState& State, FPellTextEntry& Entry);
    void AdvancePage(FPellDrawState& State, FPellTextEntry& Entry);
    // Handlers: inline objects.
    bool OnNumber(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnInlineName(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnIcon(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnActionKey(FPellDrawState&, FPellTextEntry&, uint16);
    bool OnNamedKey(FPellDrawState&, FPellTextEntry&, uint16);
    void DrawInserted(FPellDrawState& State, const FPellTextEntry& Entry, const FPellCodes& Codes,
                      const UFont* Font, float ScaleX, float ScaleY, float Spacing);
    // Draws a key's frame and caption at the pen (the pen is kept).
    void DrawKeyFrame(FPellDrawState& State, const FPellTextEntry& Entry, const FPellKeyCaptionRecord& Record,
                      int32 FrameKind, int32 Variant, int32 DeviceClass, float X, float Y, float Width,
                      float Height);
    // The bound key's caption record of an action key code whose key id is
    // given, for the current device class; null when it has none.
    const FPellKeyCaptionRecord* FindActionKeyCaption(int32 KeyId, int32& DeviceClass) const;

    TArray<FPellTextEntry> Texts;
    TArray<FHandlerRecord> Handlers;
    FPellMessageResources Resources;
    UObject* Input = nullptr; // the player's input object
    float PurgeTimer = 0.0f;
    // Inserted strings nest; a name that names itself stops here.
    int32 InsertDepth = 0;
    // Taken by create, add, update, draw and release (try, then block).
    mutable std::mutex Lock;
};

// Destroys the icon effects of a page: each is detached from the UI effect
// actor and released.
void PellMessage_DestroyEffects(TArray<UParticleSystemComponent*>& Effects);

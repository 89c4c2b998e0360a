// The talk-select windows: a column of two or three short choices beside a
// talk, with a highlight and a pointer. The shop's yes/no questions use
// UPellShopTalkSelectWindow (a new window per question); the shared talk
// window keeps one UPellTalkSelectWindow for the choices of its texts. Both
// draw from the talk scene (7) and wrap their cursor on every step.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class FCanvas;
class UAudioComponent;
class UFont;
class UPellCursor2D;

inline constexpr int32 PELLTALKSELECT_SCENE = 7;
// Sounds.
inline constexpr int32 PELLTALKSELECT_SOUND_OPEN = 21;
inline constexpr int32 PELLTALKSELECT_SOUND_MOVE = 22;
inline constexpr int32 PELLTALKSELECT_SOUND_DECIDE = 23;
inline constexpr int32 PELLTALKSELECT_SOUND_CANCEL_MOVE = 24;
inline constexpr int32 PELLTALKSELECT_SOUND_CONFIRM = 289; // the customise shop's confirmation
// Rows of "define_menu": the customise confirmation delay, the talk choice delay.
inline constexpr int32 PELLTALKSELECT_CONFIRM_DELAY_ROW = 12;
inline constexpr int32 PELLTALKSELECT_CHOICE_DELAY_ROW = 15;

// What both windows keep beside the select window's cursor, count and
// values, and the steps they share.
class FPellTalkSelectParts
{
public:
    // The choice that the cancel key leads to; -1 none.
    int32 CancelIndex = -1;
    // The choice texts (encoded, each closed).
    TArray<FPellCodes> ChoiceTexts;
    // The font of the choice text box, and the largest text measured with it.
    const UFont* Font = nullptr;
    float MaxTextWidth = 0.0f;
    float MaxTextHeight = 0.0f;
    UObject* PlayerInput = nullptr;
    UPellCursor2D* m_Cursor = nullptr;

protected:
    // Init's shared part: the skin, the talk scene and the hidden pointer.
    void InitParts(UPellSelectWindow& Window, const TCHAR* Skin);
    // Opening steps 1-5: sound, opening, font, choices copied, texts
    // measured, layers bound.
    void CopyChoices(UPellSelectWindow& Window, const TArray<int32>& Values, const TArray<FPellCodes>& Texts,
                     int32 InCancelIndex, int32 Cursor);
    // The height of the pointer anchor (widget 18).
    float GetAnchorHeight(UPellSelectWindow& Window) const;
    // Moves x (and y when asked) back inside the 1280 x 720 layout.
    static void ClampToScreen(UPellSelectWindow& Window, bool bVertical);
    // The choices of an open window (highlight and texts, pointer gliding
    // to the cursor row) and, while active, the frame image 25.
    void DrawChoices(UPellSelectWindow& Window, FCanvas* Canvas);
    // The texts freed, the pointer released, the scene closed.
    void ReleaseParts(UPellSelectWindow& Window);
    void AddPartReferences(TArray<UObject*>& Out) const;
    // Rpt 28 / 29: sound 22 and the cursor one up or down (wrapping); true
    // when a key acted.
    bool StepCursor(UPellSelectWindow& Window);
};

class UPellShopTalkSelectWindow : public UPellSelectWindow, public FPellTalkSelectParts
{
    DECLARE_CLASS(UPellShopTalkSelectWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: layer 10, skin, scene 7, the hidden pointer, colour (1, 1, 1, 0).
    void Init() override;
    // The goods list's pointer takes this pointer's place, this pointer is
    // hidden, the values emptied, state 3.
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // -1 until decided, then the value under the cursor; while the customise
    // shop's confirmation flashes, -1 until its delay has passed (the flash
    // stops at that call).
    int32 GetDecidedValue() const override;
    void Tick(float DeltaSeconds) override;

    // Copies the choices and opens the window with the pointer shown.
    virtual void OpenChoices(const TArray<int32>& Values, const TArray<FPellCodes>& Texts, int32 InCancelIndex,
                             int32 Cursor);

    // Fields, in their order. The sound is only compared, never used: the
    // one-shot component goes by itself.
    mutable UAudioComponent* m_ConfirmSound = nullptr;
    float m_Timer = 0.0f;
};

class UPellTalkSelectWindow : public UPellSelectWindow, public FPellTalkSelectParts
{
    DECLARE_CLASS(UPellTalkSelectWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: skin, frame style 3, scene 7, the hidden pointer.
    void Init() override;
    // State 5 / 6 with the pointer shown / hidden.
    void Show() override;
    void Hide() override;
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    virtual void CursorNext();
    virtual void CursorPrev();
    // Copies the choices and opens the window; the pointer shows once the
    // choice delay has passed.
    virtual void SetChoices(const TArray<int32>& Values, const TArray<FPellCodes>& Texts, int32 InCancelIndex,
                            int32 Cursor);

    // The talk choice delay in seconds (row 15 of "define_menu").
    static float GetChoiceDelay();

    float m_Timer = 0.0f;
};

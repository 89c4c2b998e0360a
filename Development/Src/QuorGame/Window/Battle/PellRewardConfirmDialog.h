// The small question box of the reward flow: one piece of equipment (icon
// and name), a message and either two choices or a single acknowledgement.
// It asks whether to drop a reward that does not fit into the party's full
// store (the overflow question) or whether to throw an owned piece away (the
// discard question). The opener creates it through the window manager, calls
// OpenDialog, polls GetResult every frame until it is not -1 and closes it.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Platform/Core/Math.h"

class FCanvas;
class UPellUITextBox;
class UTexture2D;

// Dialog flag bits.
inline constexpr uint32 PELLREWARDCONFIRM_SINGLE_CHOICE = 0x1;

// Answers.
inline constexpr int32 PELLREWARDCONFIRM_UNANSWERED = -1;
inline constexpr int32 PELLREWARDCONFIRM_FIRST = 0;  // overflow: drop the reward; discard: delete the piece
inline constexpr int32 PELLREWARDCONFIRM_SECOND = 1; // overflow: make room; discard: back to the list

// Seconds between two pokes of the idle cursor hand, and how far it pokes.
inline constexpr float PELLREWARDCONFIRM_NUDGE_SECONDS = 1.5f;
inline constexpr float PELLREWARDCONFIRM_NUDGE_PIXELS = 20.0f;

// A text of the message manager in the font, colour, scale and spacing of a
// text box (white in font 0 without one), unboxed: a line taller than the
// box still shows. Its handle.
int32 PellReward_CreateBoxText(const FPellCodes& Codes, const UPellUITextBox* Box);

class UPellRewardConfirmDialog : public UPellSelectWindow
{
    DECLARE_CLASS(UPellRewardConfirmDialog, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    // A closed dialog is removed: openers forget its id once they close it.
    UPellRewardConfirmDialog();
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Texts still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: skin, frame style 2, its own UI scene opened.
    void Init() override;
    // Closing, and the equipment help hides.
    void Close() override;
    // Lets go of the player input and closes the UI scene.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // Keys, the cursor hand, the texts' typing.
    void Tick(float DeltaSeconds) override;

    // Sound 36 and the next choice (wrapping); nothing in single-choice mode.
    virtual void CursorNext();
    // Sound 36 and the previous choice (wrapping); nothing in single-choice mode.
    virtual void CursorPrev();
    // -1 unanswered, 0 the first choice, 1 the second (or the acknowledgement).
    virtual int32 GetResult() const { return m_Result; }
    // bDiscard 1 asks the discard question, 0 the overflow question. Name is
    // the item's encoded name, Icon its icon (may be null). HelpKind (1
    // weapon, 2 shield, 3 accessory), HelpTarget and HelpSubValue point the
    // equipment help at the item; HelpKind also picks the weapon or accessory
    // wording. Bit 0 of SingleChoice: only the acknowledgement is offered
    // (the reward may not be dropped). Answers 1.
    virtual int32 OpenDialog(int32 bDiscard, const FPellCodes& Name, UTexture2D* Icon, int32 HelpKind,
                             int32 HelpTarget, int32 HelpSubValue, int32 SingleChoice);

    bool IsSingleChoice() const { return (m_DialogFlags & PELLREWARDCONFIRM_SINGLE_CHOICE) != 0; }

    UObject* m_PlayerInput = nullptr;
    int32 m_Result = PELLREWARDCONFIRM_UNANSWERED;
    FVector2D m_ChoiceOffset{0.0f, 0.0f}; // added to the choice rows and the hand
    FVector2D m_CursorPos{0.0f, 0.0f};    // eased screen position of the hand
    FVector2D m_CursorTarget{0.0f, 0.0f};
    float m_NudgeTimer = 0.0f;
    UTexture2D* m_IconTexture = nullptr;
    uint32 m_DialogFlags = 0; // PELLREWARDCONFIRM_*
    int32 m_NameText = -1;    // message-manager texts, -1 none
    int32 m_MessageText = -1;
    int32 m_YesText = -1;
    int32 m_NoText = -1;

private:
    void StepInput();
    void StepHand(float DeltaSeconds);
    void ReleaseTexts();
};

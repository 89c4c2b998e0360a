// The party talk screen: plays the lines of the current party talk one
// after the other, each with the speaker's face and name, a typed text and
// up to three choices with their own answer lines. A map screen creates it,
// starts it and polls GetTalkState until no line is left.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

// Party talk flags.
inline constexpr uint32 PELLPARTYTALK_PAGE_ICON = 0x1;
inline constexpr uint32 PELLPARTYTALK_END_ICON = 0x2;
inline constexpr uint32 PELLPARTYTALK_CHOICES = 0x4; // choices pending
inline constexpr uint32 PELLPARTYTALK_ANSWER = 0x8;  // an answer to show

// Talk states.
inline constexpr int32 PELLPARTYTALK_RUNNING = -2;
inline constexpr int32 PELLPARTYTALK_NONE_LEFT = -1;
inline constexpr int32 PELLPARTYTALK_CLOSED = 0;

class UPellPartyTalkMain : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellPartyTalkMain, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: the plate skin, the talk layout, its layers, icons off.
    void Init() override;
    void Show() override { UPellWindow::Show(); }
    // Also the name and face windows.
    void Hide() override;
    // The select, name and face windows closed; closing.
    void Close() override;
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // The lines made and the first loaded; opening when there is one.
    virtual void Start();
    virtual void Prepare();
    // The next line of "t_party_talk_msg"; talk state -2 when one was loaded.
    virtual void LoadLine();
    int32 GetTalkState() const { return m_TalkState; }
    bool HasTalkFlag(uint32 Bit) const { return (m_TalkFlags & Bit) != 0; }

    // Fields, in their order.
    int32 m_FaceWindowId = -1;
    int32 m_NameWindowId = -1;
    int32 m_SelectWindowId = -1;
    uint32 m_TalkFlags = 0;
    int32 m_LineIndex = 0;
    int32 m_TalkState = PELLPARTYTALK_NONE_LEFT;
    int32 m_TextHandle = -1;
    int32 m_ChosenAnswer = -1;
    int32 m_DefaultChoice = 0;
    std::array<FPellCodes, 3> m_ChoiceTexts;
    std::array<FPellCodes, 3> m_AnswerTexts;
    UObject* PlayerInput = nullptr;

private:
    void EndStep();
    void ReleaseText();
};

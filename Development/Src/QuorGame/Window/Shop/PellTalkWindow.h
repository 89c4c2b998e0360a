// The shared talk window: a speaker's lines typed page by page in the talk
// layout (scene 7), with a page icon while a page waits, an end icon once
// the text has ended, the speaker's name and face in two small windows and,
// at a choice, the talk select window and the price list. Callers start a
// talk through the window manager and poll the result.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"

// The talk layout's scene number.
inline constexpr int32 PELLTALK_UI_SCENE = 7;

// Talk flag bits.
inline constexpr uint32 PELLTALK_PAGE_ICON = 0x01;
inline constexpr uint32 PELLTALK_END_ICON = 0x02;
inline constexpr uint32 PELLTALK_PARTY = 0x04;
inline constexpr uint32 PELLTALK_NO_NAME = 0x08;
inline constexpr uint32 PELLTALK_CHOICE_OPEN = 0x10;

// The result while a talk runs.
inline constexpr int32 PELLTALK_RUNNING = -2;

class UPellGeneralWindow;

// The talk text entry, the one way every typewriter text of the talk and
// shop windows is set up: Text typed out at the render top-left of the talk
// layout's text box 7 of Window, 30 characters a second, skippable by key,
// with the box's font, colour, spacings and size; the handle
// (the text box missing: at the origin with font 0).
int32 PellTalk_AddTextEntry(UPellGeneralWindow& Window, const FPellCodes& Text);

class UPellTalkWindow : public UPellMessageWindow, public IPellTalkWindow
{
    DECLARE_CLASS(UPellTalkWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    void FinishDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the plate skin, scene 7, icons off.
    void Init() override;
    // Closing; the name and face windows hidden; party and no-name marks off.
    void Close() override;
    // Closes the scene and, in the game, destroys the four child windows.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Icons off, then the message window's finish (result -1 unless set, text released).
    void Finish() override;
    // Icons off, the text kept on screen (the message window's kept bit),
    // result -1 unless set.
    virtual void FinishKeepText();
    bool IsTextKept() const { return IsCancelled(); }

    virtual void SetPageIcon(int32 bOn);
    virtual void SetEndIcon(int32 bOn);

    // A talk of the message label (row -1) or of a "battle_talk_table" row;
    // answers 1.
    int32 StartTalk(const FString& Group, const FString& Label, int32 BattleTalkRow) override;
    int32 StartPartyTalk(const FString& Group, const FString& Label) override;
    int32 StartNoNameTalk(const FString& Group, const FString& Label) override;
    void ClearTalkMarks() override { TalkFlags &= ~(PELLTALK_PARTY | PELLTALK_NO_NAME); }

    bool HasTalkFlag(uint32 Bit) const { return (TalkFlags & Bit) != 0; }

    // Fields, in their order.
    FString Label;
    int32 SelectWindowId = -1;
    int32 NameWindowId = -1;
    int32 FaceWindowId = -1;
    int32 SupportListId = -1;
    uint32 TalkFlags = 0;
    int32 FontNumber = 0;
    UObject* PlayerInput = nullptr;

private:
    void ChoiceStep();
    bool IsEndKeyPressed() const;
    void DrawIcon(FCanvas* Canvas, int32 Id);
};

// The speaker's name above the talk window.
class UPellTalkCharaNameWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellTalkCharaNameWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void Close() override { SetState(PELLWINDOW_CLOSING); }
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    virtual void SetName(const FPellCodes& InName) { Name = InName; }
    // Opening, with the layers of panels 34, 29 and 28.
    virtual void Open();

    FPellCodes Name;
};

// The speaker's face beside the talk window (its skin is the face).
class UPellTalkCharaFaceWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellTalkCharaFaceWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void Init() override;
    void OnRemove() override;
    // Only while a face is set.
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    FPellCodes GetName() const { return Name; }
    // The "unit_characters" row's name and face; opening at alpha 0.
    virtual void SetFaceByRow(int32 Row);
    virtual void SetFaceByName(const FString& CharacterLabel);

    FPellCodes Name;
};

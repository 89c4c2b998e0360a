// The talk shown while the battle rewards are handed out: a typewriter line
// of a character that ends after the menu's talk wait time or on a confirm
// key, with a name plate of the speaker's face and name. Before the first
// talk can end the party-share tutorial shows its two pages once.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLTALK_SCENE = 72;
inline constexpr int32 PELLTALK_OPEN_SOUND = 90;
// The menu manager's tutorial bit of the party-share tutorial.
inline constexpr uint32 PELLTUTORIAL_PARTY_SHARE = 0x200;
// The "define_menu" value of the talk wait time (seconds).
inline constexpr int32 PELLTALK_WAIT_DEFINE = 14;

// The name plate: the speaker's face and name.
class UPellNegotiationsCharaName : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellNegotiationsCharaName, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the plate skin, UI scene 72, the three layers.
    void Init() override;
    // The name and face forgotten, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Takes the name and the face (none allowed) and opens.
    virtual void SetName(const FPellCodes& Name, UTexture2D* Face);

    // Fields, in their order.
    FPellCodes m_CharaName;
    UTexture2D* m_FaceTexture = nullptr; // not owned
};

class UPellNegotiationsTalk : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellNegotiationsTalk, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    // A text still held (no OnRemove ran) is released.
    void FinishDestroy() override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: the plate skin, UI scene 72, the three layers, the name plate.
    void Init() override;
    // Hides the talk and its name plate.
    void Hide() override;
    // The name plate destroyed, the text released, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opens a talk of Text spoken by Name (face none allowed); an earlier
    // talk's text is released.
    virtual void StartTalk(const FPellCodes& Text, const FPellCodes& Name, UTexture2D* Face);
    // -1 while a talk runs, 0 once it has ended (and before any).
    int32 GetTalkState() const { return m_TalkState; }
    UPellNegotiationsCharaName* GetNamePlate() const;
    // 1 while the party-share tutorial needs the player, 0 when there is
    // nothing (more) to show.
    int32 RunShareTutorial();

    // Fields, in their order.
    int32 m_NamePlate = -1;
    FPellCodes m_TalkText;
    int32 m_TextHandle = -1;
    int32 m_TalkState = 0;
    float m_TalkTime = 0.0f; // seconds open since StartTalk
    int32 m_TutorialWindow = -1;
    int32 m_TutorialPage = 0;
    UObject* m_PlayerInput = nullptr;

private:
    // Where the text box stands: the window plus the box summed up to the main panel.
    FVector2D TextPosition();
    bool IsTextDone() const;
    bool IsEndKeyPressed() const;
};

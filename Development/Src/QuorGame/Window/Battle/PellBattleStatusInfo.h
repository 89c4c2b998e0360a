// The battle status info window: a small framed panel of the battle HUD that
// cycles the status messages the battle logic queued for the acting union
// ("t_battle_status_info"), three seconds each, with the face and the name of
// the union or unit concerned. A one-shot message's row is cleared once it
// has been shown.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <vector>

class UUIObject;

inline constexpr int32 PELLSTATUSINFO_SCENE = 61;
inline constexpr int32 PELLSTATUSINFO_SKIN = 1;
inline constexpr uint8 PELLSTATUSINFO_FRAME_STYLE = 2;
// Seconds a message stays fully open.
inline constexpr float PELLSTATUSINFO_SECONDS = 3.0f;

// Message flag bits.
inline constexpr uint32 PELLSTATUSINFO_ONE_SHOT = 0x1;
// The name line in union form (the message concerns the whole union).
inline constexpr uint32 PELLSTATUSINFO_UNION_FORM = 0x2;

// One message of the window.
struct FStatusInfoMessage
{
    FPellCodes m_Name;   // union form: the union's name; unit form: the character's name
    FPellCodes m_Text;   // from "msg_battle_status"
    UTexture2D* m_Face = nullptr;
    int32 m_Order = 0;   // the row's Odr: the list stays in ascending order of it
    uint32 m_Flags = 0;  // PELLSTATUSINFO_* bits
    FLinearColor m_Color{1.0f, 1.0f, 1.0f, 1.0f}; // the type-plate colour of the union's type
    int32 m_Row = -1;    // the row of "t_battle_status_info"
    int32 m_SortId = 0;  // shown as sort id + 1
    FPellCodes m_Suffix; // union form: the union's name suffix

    bool IsOneShot() const { return (m_Flags & PELLSTATUSINFO_ONE_SHOT) != 0; }
    bool IsUnionForm() const { return (m_Flags & PELLSTATUSINFO_UNION_FORM) != 0; }
};

class UPellBattleStatusInfo : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleStatusInfo, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: frame style 2 with window skin 1, UI scene 61, the three layers.
    void Init() override;
    // The messages freed, the UI scene closed.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // While open and the battle menu takes commands: rebuild, then cycle.
    void Tick(float DeltaSeconds) override;

    // Empties, rebuilds and opens; hides at once when no message was found.
    virtual void StartMessages();
    // Empties the messages and forgets the union; the next tick rebuilds.
    virtual void ClearMessages();
    // The acting union's messages, when it changed and the window allows it.
    virtual void RebuildMessages();
    // Counts the time of the message on show and moves to the next.
    virtual void CycleMessages(float DeltaSeconds);

    // The battle menu's names of the same operations.
    void OpenInfo() { StartMessages(); }
    void Reset() { ClearMessages(); }

    // The message on show, null when none.
    const FStatusInfoMessage* GetCurrentMessage() const;

    // Fields, in their order.
    std::vector<FStatusInfoMessage> m_Messages;
    int32 m_CurrentPos = 1; // 1-based
    float m_DisplayTime = 0.0f;
    int32 m_Union = -1;
    int32 m_MessageCount = 0;

private:
    void FreeMessages();
    // The message of a row of "t_battle_status_info" for the held union.
    FStatusInfoMessage MakeMessage(int32 Row, const uint8* Data, const uint8* UnionRow) const;
};

// A text box's text at (X, Y) at once, with the box's font, scale and
// spacing, in the box colour times Tint; nothing for no box or no text.
void PellBattle_DrawTextBox(FCanvas* Canvas, UUIObject* Box, float X, float Y, const FPellCodes& Text,
                            const FLinearColor& Tint);

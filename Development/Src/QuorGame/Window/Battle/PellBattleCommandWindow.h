// The battle command window: for the union under the union status list's
// cursor it lists up to five commands against the union under the switch
// target list's cursor, read from the battle's command list. Deciding one
// marks it on the union list and moves on to the next union; when every
// union has its command (or an apply-to-all command was picked) the
// decisions go to the battle logic, after the command confirm dialog where
// one is needed. It also runs the two first-battle tutorials, the lock-up
// warning, the speed switch and the trip to the config screen.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>

class UMaterialInstanceConstant;
class UParticleSystemComponent;
class UPellCursor2D;
class UTexture2D;
struct FPellUnionInfo;

inline constexpr int32 PELLCMDWIN_SCENE = 60;
// Rows a target block holds; the frame is authored for that many.
inline constexpr int32 PELLCMDWIN_MAX_ROWS = 5;
// Target blocks of a command list row.
inline constexpr int32 PELLCMDWIN_BLOCKS = 8;
// Decisions whose cursors are kept for a step back.
inline constexpr int32 PELLCMDWIN_SAVED_CURSORS = 8;
// The cursor row slides this far (left).
inline constexpr float PELLCMDWIN_CURSOR_SLIDE = -24.0f;

// m_CommandFlags bits.
inline constexpr uint32 PELLCMDWIN_CONFIRMING = 0x1;     // the command confirm dialog is up
inline constexpr uint32 PELLCMDWIN_WARNING = 0x2;        // a lock-up break waits for the warning's answer
inline constexpr uint32 PELLCMDWIN_APPLY_ALL = 0x4;      // an apply-to-all command was picked
inline constexpr uint32 PELLCMDWIN_UNION_VIEW = 0x8;     // the union list shows, else the player unit list
inline constexpr uint32 PELLCMDWIN_CONFIG_OPENED = 0x10; // the config screen was opened from here

// Row flags.
inline constexpr uint32 PELLCMDROW_BREAKS_LOCKUP = 0x1;
inline constexpr uint32 PELLCMDROW_APPLIES_TO_ALL = 0x2;
inline constexpr uint32 PELLCMDROW_UNAVAILABLE = 0x4;
// Decision flags.
inline constexpr uint32 PELLCMDDECISION_BREAK = 0x1; // the lock-up break was confirmed

// Virtual keys besides the common ones.
inline constexpr uint8 PELLCMDWIN_KEY_VIEW = 37;
inline constexpr uint8 PELLCMDWIN_KEY_CONFIG = 62;
inline constexpr uint8 PELLCMDWIN_KEY_SPEED = 70;

// Menu sounds.
inline constexpr int32 PELLCMDWIN_SOUND_FAST = 39;
inline constexpr int32 PELLCMDWIN_SOUND_NORMAL = 40;
inline constexpr int32 PELLCMDWIN_SOUND_CURSOR = 59;
inline constexpr int32 PELLCMDWIN_SOUND_DECIDED = 61;
inline constexpr int32 PELLCMDWIN_SOUND_UNDO = 62;
inline constexpr int32 PELLCMDWIN_SOUND_NOTHING_TO_UNDO = 63;
inline constexpr int32 PELLCMDWIN_SOUND_VIEW = 67;
inline constexpr int32 PELLCMDWIN_SOUND_SHOWN = 68;
inline constexpr int32 PELLCMDWIN_SOUND_CONFIRMED = 71;
inline constexpr int32 PELLCMDWIN_SOUND_UNAVAILABLE = 279;

// The menu manager's tutorial bits this window reads and sets.
inline constexpr uint32 PELLTUTORIAL_BATTLE_COMMAND = 1u << 5;
inline constexpr uint32 PELLTUTORIAL_LOCKUP = 1u << 6;

// One command of the list.
struct FPellBattleCommandRow
{
    FPellCodes Name;
    FPellCodes Help;
    UTexture2D* Icon = nullptr; // none when no icon kind matches
    int32 IconKind = 0;         // also the image of its mark on the union list
    int32 Value = -1;           // the number shown, -1 for none
    float SlideX = 0.0f;
    float SlideY = 0.0f;
    int32 ListRow = -1; // the command list row it came from
    int32 Command = -1; // a battle_command row
    uint32 Flags = 0;   // PELLCMDROW_* bits
    // The union list number + 1 of the union the command concerns when that
    // is not the block's target, else -1.
    int32 UnionNumber = -1;
    FLinearColor UnionColor{1.0f, 1.0f, 1.0f, 1.0f};
    UMaterialInstanceConstant* UnionMark = nullptr;   // owned
    UMaterialInstanceConstant* LockOverlay = nullptr; // owned
};

struct FPellBattleCommandDecision
{
    int32 ListRow = -1;
    int32 Command = -1;
    int32 Target = -1; // union id
    uint32 Flags = 0;  // PELLCMDDECISION_* bits
};

struct FPellBattleCommandIcon
{
    int32 Kind = 0;
    UTexture2D* Texture = nullptr;
};

class UPellBattleCommandWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UPellBattleCommandWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Rows and the cursor still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: no frame, UI scene 60, the command icons, the 2-D cursor (hidden).
    void Init() override;
    // Sound 68, showing, both 2-D cursors on.
    void Show() override;
    // Hiding, both 2-D cursors off.
    void Hide() override;
    void Close() override;
    // The cursor, rows, icons and scene let go (once initialised).
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    // With fewer than two rows nothing; else by Step with wrap, sound 59.
    void CursorDown(int32 Step) override;
    void CursorUp(int32 Step) override;
    // Opening, the three layers, the player's input, the input started.
    void CreatePanels() override;
    void Tick(float DeltaSeconds) override;

    // ---- The battle menu's calls ----
    // A new command input: no decisions, every union on its default target.
    virtual void StartCommandInput();
    // The command confirm dialog for the decisions made (none when nothing
    // could be commanded).
    virtual void OpenConfirm();
    // The windows of the input hidden and the signal told the input is over.
    void EndInput();

    // ---- The steps of the input ----
    // Follows the two lists' cursors: a new pair rebuilds the command list.
    void SyncSelection();
    // The rows of union item U against target item T.
    void BuildCommandList(int32 U, int32 T);
    // The cursor row decided for the current union (bBreak: the lock-up
    // break was confirmed).
    void DecideCommand(bool bBreak);
    // The last decision taken back; from the confirm dialog the union list
    // stays where it is.
    void UndoDecision(bool bFromConfirm);
    // 1 while a tutorial message holds the input (it shows the steps), else 0.
    int32 UpdateTutorial();

    // ---- What the union lists read ----
    bool IsConfirmPending() const { return (m_CommandFlags & PELLCMDWIN_CONFIRMING) != 0; }
    int32 GetDecidedCount() const { return int32(m_Decisions.size()); }
    // Of decision I (from 0); -1 out of range.
    int32 GetDecidedTarget(int32 I) const;
    int32 GetDecidedCommand(int32 I) const;
    // Whether UpdateTutorial holds the input in this frame.
    bool IsTutorialPending() const;

    // Fields, in their order.
    int32 m_UnionIndex = -1;  // item of the union status list; -1 forces a rebuild
    int32 m_TargetIndex = -1; // item of the switch target list; -1 forces a rebuild
    TArray<FPellBattleCommandIcon> m_Icons;
    TArray<FPellBattleCommandRow> m_Rows;
    TArray<FPellBattleCommandDecision> m_Decisions;
    int32 m_ConfirmDialog = -1; // window id of the command confirm dialog
    uint32 m_CommandFlags = 0;  // PELLCMDWIN_* bits
    // The command and target cursors at decision n + 1.
    std::array<int32, PELLCMDWIN_SAVED_CURSORS> m_SavedCursor{};
    std::array<int32, PELLCMDWIN_SAVED_CURSORS> m_SavedTargetCursor{};
    int32 m_TutorialStep = 0;
    int32 m_TutorialWindow = -1;       // window id of the tutorial's system message window
    UPellCursor2D* m_Cursor = nullptr; // owned, rooted

private:
    void ReleaseRows();
    void StartInput();
    void StartConfirm();
    void ApplyUnionView();
    void TakeWarningAnswer();
    void ReturnFromConfig();
    bool MayTakeInput() const;
    void HandleInput();
    void SlideRows();
    void TakeConfirmAnswer();
    void ApplyToAll(bool bBreak);
    void WriteDecisions();
    bool TutorialRuns() const;
    void SaveCursors(int32 N);
    FPellUnionInfo* UnionItem(int32 I) const;
    FPellUnionInfo* TargetItem(int32 I) const;
};

class UPellBattleCommandConfirmDialog : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleCommandConfirmDialog, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // The effect still held (no OnRemove ran) is let go.
    void FinishDestroy() override;

    // Once: no frame, UI scene 60.
    void Init() override;
    // Closing; the effect stops emitting.
    void Close() override;
    // The effect and the scene let go.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opening, the three layers, the player's input, no answer, the effect.
    virtual void Start();
    // -1 until answered, then 0 confirm or 1 cancel.
    virtual int32 GetResult() const { return m_Result; }

    // Fields, in their order.
    int32 m_Result = -1;
    uint32 m_Decided = 0;                      // bit 0: answered
    UParticleSystemComponent* m_PSC = nullptr; // owned, rooted
};

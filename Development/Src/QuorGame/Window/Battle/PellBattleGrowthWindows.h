// What the units gained in a won battle: the controller reads the battle's
// growth log, groups it into one list per unit and opens one growth window
// per list, one after the other, stacked down the screen. A window shows the
// unit's face and name and adds its lines one at a time; special lines come
// with an effect, a sound and a voice, and a special line of character 0
// waits for the magic-chance choice.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

inline constexpr int32 PELLGROWTH_SCENE = 70;
inline constexpr int32 PELLGROWTH_ROWS = 12; // rows a window shows at most
inline constexpr int32 PELLGROWTH_SOUND_OPEN = 78;
inline constexpr int32 PELLGROWTH_SOUND_SPECIAL = 79;
inline constexpr int32 PELLGROWTH_VOICE_OPEN = 5;    // "menu_voice_growth"
inline constexpr int32 PELLGROWTH_VOICE_SPECIAL = 6; // "menu_voice_mchance"
inline constexpr float PELLGROWTH_SPECIAL_SECONDS = 1.0f;
// The line time and the end wait: "define_menu" rows, held in seconds.
inline constexpr int32 PELLGROWTH_DEFINE_LINE_TIME = 16;
inline constexpr int32 PELLGROWTH_DEFINE_END_WAIT = 17;

// Entry flag bits.
inline constexpr uint32 PELLGROWTH_ENTRY_SPECIAL = 0x1; // effect, voice, magic chance; message not drawn
inline constexpr uint32 PELLGROWTH_ROW_DRAWN = 0x1;

// Growth window flag bits.
inline constexpr uint32 PELLGROWTH_ADVANCE = 0x1;
inline constexpr uint32 PELLGROWTH_AT_END = 0x2;
inline constexpr uint32 PELLGROWTH_DONE = 0x4;
inline constexpr uint32 PELLGROWTH_LAST = 0x8;

// Controller flag bits.
inline constexpr uint32 PELLGROWTH_CONTROLLER_DONE = 0x1;

class UParticleSystem;
class UParticleSystemComponent;
class UTexture2D;

// One growth line.
struct FPellGrowthEntry
{
    int32 m_LogRow = -1;
    int32 m_Character = 0; // 0: a line of no character
    UTexture2D* m_Face = nullptr;
    FPellCodes m_Name;
    FPellCodes m_Argument; // the name of what was gained; empty when none
    FPellCodes m_Message;
    uint32 m_Flags = 0; // PELLGROWTH_ENTRY_*
    float m_Shown = 0.0f;
    float m_Duration = 0.0f;
    uint32 m_RowFlags = 0; // PELLGROWTH_ROW_*
    // Special lines only; the window that shows the line owns it.
    UParticleSystemComponent* m_Effect = nullptr;
    // The unit's "unit_battle_pc" row: whose voices play.
    int32 m_BattleCharacter = -1;
};
using FPellGrowthList = TArray<FPellGrowthEntry>;

class UPellBattleGrowth : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleGrowth, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Effects still held (no OnRemove ran) are let go.
    void FinishDestroy() override;

    // Once: layer 4, the plate skin, frame style 2, the scene, the layers,
    // the effect template of the row's effect widget.
    void Init() override;
    // The lines and their effects let go, the scene closed.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // Takes the list and shrinks the window to one row; an empty list is
    // done at once.
    virtual void SetEntries(const FPellGrowthList& List);
    // SetEntries, then opens with its sound and the unit's voice.
    virtual void Start(const FPellGrowthList& List, bool bLast);
    // Drops the oldest line (with the lines scrolled out above the rows);
    // 0 when fewer than two rows show.
    virtual int32 DropOldestEntry();
    // 0 running, 1 done with lines, 2 done with an empty list.
    virtual int32 GetProgress() const;

    // Rows shown now: from the first row to the current line.
    int32 GetShownRows() const;
    // The height of one row (the list widget's), 0 without it.
    float GetRowHeight();

    // Fields, in their order.
    TArray<UParticleSystem*> m_EffectTemplates;
    FPellGrowthList m_Entries;
    int32 m_Current = 0;
    int32 m_Character = -1;
    int32 m_FirstRow = 0;
    uint32 m_Flags = 0; // PELLGROWTH_ADVANCE ...
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    float m_EndTime = 0.0f;
    UObject* m_PlayerInput = nullptr;

private:
    void MoveBottomEdges(float Amount);
    // Lines [0, Count) removed, their effects released.
    void RemoveLines(int32 Count);
    void StepCurrentLine(float DeltaSeconds);
    void StepMagicChance(FPellGrowthEntry& Line);
    void NextLine();
};

class UPellBattleGrowthController : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleGrowthController, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;

    // Once: no frame, the scene, the layers.
    void Init() override;
    // The growth windows destroyed, the lists emptied, the scene closed.
    void OnRemove() override;
    void Tick(float DeltaSeconds) override;

    // Builds the lists and opens; a log with no line is done at once.
    virtual void Start();
    virtual void BuildLists();
    // 0 while running; once done 1 when there were lists, else 2.
    virtual int32 GetResult() const;
    // The battle menu's name of the same question.
    int32 GetProgress() const { return GetResult(); }
    // The message and the gained name of a growth-log row into Entry.
    static void FillEntryTexts(int32 LogRow, FPellGrowthEntry& Entry);

    UPellBattleGrowth* GetWindow(int32 Index) const;

    // Fields, in their order.
    TArray<FPellGrowthList> m_Lists;
    TArray<int32> m_Windows; // growth window ids, oldest first
    int32 m_Current = 0;
    uint32 m_Flags = 0; // PELLGROWTH_CONTROLLER_DONE

private:
    void LayOut();
    // Effects of the lists no window has taken.
    void ReleaseListEffects();
};

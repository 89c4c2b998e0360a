// The union board's union card: the chosen union's plate tinted by its type,
// its name and menu number, its seven values counting toward their new
// values (tinted and marked while an existing union is edited against the
// values saved when the editing began), and between plate and values the
// command drawer, which opens while the command menu is active. The card
// rises while the formation or the members are chosen. Everything but the
// "union_name" tag value is read, never written.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

class UDaxMenuPartyUnionBoardCtrl;

// Scene keys of the card.
inline constexpr int32 DAXBOARDINFO_KEY_ROOT = 250;
inline constexpr int32 DAXBOARDINFO_KEY_PLATE = 251;
inline constexpr int32 DAXBOARDINFO_KEY_LIST_BACK = 290;
inline constexpr int32 DAXBOARDINFO_KEY_VALUE_BACK = 279;
inline constexpr int32 DAXBOARDINFO_KEY_UNDER_LIST = 291;
inline constexpr int32 DAXBOARDINFO_KEY_TYPE_PLATE = 272;
inline constexpr int32 DAXBOARDINFO_KEY_NUMBER_PLATE = 277;
inline constexpr int32 DAXBOARDINFO_KEY_NUMBER = 278;
inline constexpr int32 DAXBOARDINFO_KEY_NAME = 275;
inline constexpr int32 DAXBOARDINFO_KEY_SLOT_LABEL = 294;
// The command drawer.
inline constexpr int32 DAXBOARDINFO_KEY_COMMAND_LIST = 280;
inline constexpr int32 DAXBOARDINFO_KEY_CURSOR_POINT = 281;
inline constexpr int32 DAXBOARDINFO_KEY_HIGHLIGHT = 283;
inline constexpr int32 DAXBOARDINFO_KEY_COMMAND_TEXT = 285;

// The seven values: number widget and effect widget of each, in the order
// of DaxPartyBoard_UnionValues (hp, ap charge, ap, physical attack and
// defence, magical attack and defence).
inline constexpr int32 DAXBOARDINFO_VALUE_KEYS[7] = {273, 270, 268, 22, 21, 20, 19};
inline constexpr int32 DAXBOARDINFO_EFFECT_KEYS[7] = {266, 265, 264, 256, 255, 254, 253};

// Text entries: 0 to 3 the commands, 4 never made, 5 the name, 6 the
// "creating_union" text, 7 to 14 the labels of these widgets.
inline constexpr int32 DAXBOARDINFO_COMMAND_TEXTS = 4;
inline constexpr int32 DAXBOARDINFO_TEXT_NAME = 5;
inline constexpr int32 DAXBOARDINFO_TEXT_CREATING = 6;
inline constexpr int32 DAXBOARDINFO_TEXT_SLOT_LABEL = 7;
inline constexpr int32 DAXBOARDINFO_LABEL_KEYS[8] = {294, 274, 271, 269, 262, 261, 260, 259};

// Open and closed height of the drawer; the card's rise.
inline constexpr float DAXBOARDINFO_DEFAULT_LIST_HEIGHT = 128.0f;
inline constexpr float DAXBOARDINFO_LIFT = 48.0f;
// The drawer, the rise: fraction per second.
inline constexpr float DAXBOARDINFO_OPEN_RATE = 8.0f;

// Plate tints (red, green, blue) of a guest union and of any other.
inline constexpr float DAXBOARDINFO_GUEST_TINT[3] = {0.25f, 1.25f, 0.5f};
inline constexpr float DAXBOARDINFO_NORMAL_TINT[3] = {0.3f, 0.5f, 1.5f};

// What the card shows for a union row.
enum class EDaxBoardCard : uint8
{
    Formed,
    NoMembers,
    EmptySlot,
};
EDaxBoardCard DaxPartyBoardInfo_CardOf(int32 UnionRow);

// The "word_menu_command" label of a command id; null for an unknown id.
const TCHAR* DaxPartyBoardInfo_CommandLabel(int32 Command);
// The highlight flags of a command list: make union needs a formation and a
// reserve unit, change formation a second formation, the rest nothing.
TArray<int32> DaxPartyBoardInfo_HighlightFlags(const TArray<uint8>& Commands, int32 Formations, int32 Reserve);
// One tick of a counting value: toward the target by eight times the
// distance a second (at least 20), landing on it.
void DaxPartyBoardInfo_StepValue(float& Shown, float Target, float DeltaSeconds);

class UDaxMenuPartyUnionBoardPanelUnionInfo : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyUnionBoardPanelUnionInfo, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening; texts, effects and the drawer height once the
    // scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    // The base tick, then the values, the drawer and the rise.
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // The union row to show; Force 1 rebuilds its name and commands at the
    // next draw even for the same row.
    void SetUnion(int32 Union, int32 Force);

    int32 m_Union = -1;
    // The row the name and commands were built for; -1 and -2 force a rebuild.
    int32 m_ShownUnion = -1;
    std::array<float, 7> m_TargetValues{};
    std::array<float, 7> m_ShownValues{};
    // How far the command list is open, 0 to 1.
    float m_CommandOpen = 0.0f;
    float m_CommandListHeight = DAXBOARDINFO_DEFAULT_LIST_HEIGHT;
    int32 m_CommandCount = 0;
    // Highlight flags of the commands as of the last rebuild.
    TArray<int32> m_CommandEnabled;
    // The card is drawn DAXBOARDINFO_LIFT x m_Lift pixels higher.
    float m_Lift = 0.0f;

private:
    void MakeContent();
    void MakeDownArrow(int32 Index);
    void Rebuild(UDaxMenuPartyUnionBoardCtrl& Ctrl);
    void SetCommandTexts(const UDaxMenuPartyUnionBoardCtrl& Ctrl);
    bool HasText(int32 Index) const;
    void SetText(int32 Index, const FPellCodes& Codes);

    // Drawing (the command drawer in DaxMenuPartyUnionBoardPanelUnionInfoCommands.cpp).
    bool DrawImage(FCanvas* Canvas, int32 Key, int32 Slot, const FLinearColor& Factor, float ShiftY,
                   float HeightScale = 1.0f, float Saido = -1.0f);
    void DrawCommandRows(FCanvas* Canvas, const UDaxMenuPartyUnionBoardCtrl& Ctrl, float Lift);
    void DrawMenuCursor(const UDaxMenuPartyUnionBoardCtrl& Ctrl, float Lift);
    void DrawMarkers(float Shift, float Lift, const UDaxMenuPartyUnionBoardCtrl& Ctrl);

    bool bContentMade = false;
    // Union-type colours 1 and 3 of type rows 0, 1 and 7.
    std::array<FLinearColor, 3> TypeColours1;
    std::array<FLinearColor, 3> TypeColours3;
};

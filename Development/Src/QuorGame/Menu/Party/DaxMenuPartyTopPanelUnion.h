// The top screen's union list: one row per union of the party, normal
// unions first, then guest unions, each group by ascending sort id, the rows
// bottom-aligned in the scene's list. A row shows a plate tinted by the
// union's kind, a band and a mark in its union type's colours, the leader's
// face, the union's name, its AP, AP charge and HP values with captions, its
// place in the list and, for a guest, the guest label. Which unions show and
// their names are worked out once, at the first active frame after Init;
// the values and colours are read every frame.
#pragma once

#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyPanel.h"

#include <array>

class UPellMenuData;

// The panel's scene keys.
inline constexpr int32 DAXTOPUNION_KEY_ROOT = 13;
inline constexpr int32 DAXTOPUNION_KEY_LIST = 27;
inline constexpr int32 DAXTOPUNION_KEY_PLATE = 29;
inline constexpr int32 DAXTOPUNION_KEY_FRAME = 30;
inline constexpr int32 DAXTOPUNION_KEY_BAND = 31;
inline constexpr int32 DAXTOPUNION_KEY_FACE = 32;
inline constexpr int32 DAXTOPUNION_KEY_NAME = 33;
inline constexpr int32 DAXTOPUNION_KEY_AP = 34;
inline constexpr int32 DAXTOPUNION_KEY_AP_CAPTION = 35;
inline constexpr int32 DAXTOPUNION_KEY_AP_CHARGE = 36;
inline constexpr int32 DAXTOPUNION_KEY_AP_CHARGE_CAPTION = 37;
inline constexpr int32 DAXTOPUNION_KEY_HP = 38;
inline constexpr int32 DAXTOPUNION_KEY_HP_CAPTION = 39;
inline constexpr int32 DAXTOPUNION_KEY_GUEST = 89;
inline constexpr int32 DAXTOPUNION_KEY_MARK = 111;
inline constexpr int32 DAXTOPUNION_KEY_NUMBER = 112;
// Text rows made by Init, five entries each (5 r + j): the captions of
// widgets 39, 37 and 35, the name box 33 and the guest box 89.
inline constexpr int32 DAXTOPUNION_TEXT_ROWS = 11;
inline constexpr int32 DAXTOPUNION_TEXTS_PER_ROW = 5;
// The last text entry a row draws.
inline constexpr int32 DAXTOPUNION_LAST_DRAWN_TEXT = 50;
inline constexpr uint32 DAXTOPUNION_REFRESH = 0x1;
// Plate tints (red, green, blue) of a guest union and of any other.
inline constexpr float DAXTOPUNION_GUEST_TINT[3] = {0.25f, 1.25f, 0.5f};
inline constexpr float DAXTOPUNION_NORMAL_TINT[3] = {0.3f, 0.5f, 1.5f};

// One listed union: its "t_union_param" row, 1 for a guest union, and its
// leader's "unit_battle_pc" row (the face), -1 without a leader row.
struct FDaxTopUnionRecord
{
    int32 UnionRow = -1;
    int32 Guest = 0;
    int32 FaceId = -1;
    bool operator==(const FDaxTopUnionRecord&) const = default;
};

// The "t_union_param" rows to list, in display order: rows in use with a
// leader, union type 0 first, then type 1, each group by ascending
// menu_sort_id (equal ids in row order); other types are left out.
TArray<int32> DaxPartyTopUnion_Order();
// The leader's name of a union row through t_unit_param, unit_battle_pc,
// unit_characters and word_character; the blank text when a link is
// missing or negative.
FPellCodes DaxPartyTopUnion_LeaderName(int32 UnionRow);
// The union's name: its "word_union_suffix" pattern with the union name tag
// taken from the menu manager's tag text, or the tag text itself without a
// pattern. The tag text is set to the leader's name first.
FPellCodes DaxPartyTopUnion_Name(int32 UnionRow);
// The row of the union-type colour table for a union row: 0 for a union in
// use with a leader of type 0, 1 for type 1, 7 otherwise (or without a row).
int32 DaxPartyTopUnion_TypeRow(int32 UnionRow);
// The first (Which 0) or third (Which 2) colour of a row of the menu data
// "union_type": alpha then red, green and blue, 0 to 255 each, from column
// 3 (first) or 12 (third). White without the table or the row.
FLinearColor DaxPartyTopUnion_TypeColour(const UPellMenuData* Table, int32 Row, int32 Which);

class UDaxMenuPartyTopPanelUnion : public UDaxMenuPartyPanel
{
    DECLARE_CLASS(UDaxMenuPartyTopPanelUnion, UDaxMenuPartyPanel, CLASS_Transient, QuorGame)

public:
    // The frame's opening, the refresh request, the union-type colours, then
    // the 55 texts once the scene is there.
    void Init() override;
    void AttachScene(UUIScene* InScene) override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // While active: a pending refresh builds the list and the names; then
    // each record in its list row (the last rows of the list; records that
    // find no row are not drawn).
    void Draw(FCanvas* Canvas) override;

    uint32 UnionFlags = 0;
    TArray<FDaxTopUnionRecord> Unions;
    // The leaders' faces by record, looked up once with the list (null: the
    // widget's own texture).
    TArray<UTexture2D*> Faces;
    // The band (first) and mark (third) colours of type rows 0, 1 and 7.
    std::array<FLinearColor, 3> BandColours;
    std::array<FLinearColor, 3> MarkColours;

private:
    void MakeTexts();
    void Rebuild();
    void DrawRecord(FCanvas* Canvas, int32 K, int32 ListRow, class UPellUIList* List);
    bool bTextsMade = false;
};

// The settings screen's keyboard page: the keyboard type, the 45 key rows of
// two boxes in four groups, the row of the four extra keys and the reset
// row, then the page's scroll bar and auto-scroll.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

#include <array>

namespace
{
// Rows of the page, numbered as the controller numbers its cursor rows.
constexpr int32 TypeRow = 21;
constexpr int32 ExtraKeysRow = 67;
constexpr int32 ResetRow = 68;

// The page's measuring widgets: the content top (also row 21's scroll
// widget) and bottom (also the reset row's).
constexpr int32 ContentTop = 978;
constexpr int32 ContentBottom = 1820;
constexpr int32 ResetAnchor = 1833;
constexpr int32 ResetText = 374;

// One key row as the page lists it: its scroll widget C, its label, its
// first key text E (the second is E + 1) and the image that closes it.
struct FKeyRowEntry
{
    int32 Row;
    int32 Scroll;
    int32 Label;
    int32 Key;
    int32 Closing;
};

constexpr std::array<FKeyRowEntry, 45> KeyRowEntries = {{
    {22, 949, 94, 96, 1031},     {23, 2675, 100, 102, 2693},  {24, 2695, 106, 108, 2694},
    {25, 2714, 112, 114, 2713},  {26, 2733, 118, 120, 2732},  {27, 2752, 124, 126, 2751},
    {28, 2771, 130, 132, 2770},  {29, 2790, 136, 138, 2789},  {30, 2941, 142, 144, 2959},
    {31, 2923, 148, 150, 2922},  {32, 2903, 154, 156, 2921},  {33, 2884, 160, 162, 2902},
    {34, 2865, 166, 168, 2883},  {35, 2846, 172, 174, 2864},  {36, 2827, 178, 180, 2845},
    {37, 2808, 184, 186, 2826},  {38, 2960, 191, 193, 2978},  {39, 2979, 197, 199, 2997},
    {40, 2998, 203, 205, 3016},  {41, 3017, 209, 211, 3035},  {42, 3036, 215, 217, 3054},
    {43, 3055, 221, 223, 3073},  {44, 3074, 227, 229, 3092},  {45, 3093, 233, 235, 3111},
    {46, 3112, 239, 241, 3130},  {47, 3131, 245, 247, 3149},  {48, 3150, 251, 253, 3168},
    {49, 3169, 257, 259, 3187},  {50, 3188, 263, 265, 3206},  {51, 3207, 269, 271, 3225},
    {52, 3226, 275, 277, 3244},  {53, 3245, 281, 283, 3263},  {54, 3341, 287, 289, 3340},
    {55, 3322, 293, 295, 3321},  {56, 3303, 299, 301, 3302},  {57, 3284, 305, 307, 3283},
    {58, 3265, 311, 313, 3264},  {59, 3359, 318, 320, 3377},  {60, 3379, 324, 326, 3378},
    {61, 3417, 330, 332, 3416},  {62, 3397, 336, 338, 3415},  {63, 3435, 342, 344, 3453},
    {64, 3455, 348, 350, 3454},  {65, 3512, 355, 357, 3511},  {66, 3493, 361, 363, 3492},
}};

// The arguments of one row drawer call.
enum class EKeyRowKind : uint8
{
    Pulldown,
    Double,
    Quad
};

struct FKeyRowArgs
{
    EKeyRowKind Kind = EKeyRowKind::Double;
    int32 Row = -1;
    int32 Scroll = -1;
    int32 Label = -1;
    int32 Anchor = -1;
    int32 Note = -1;
    // The pull-down row's value text and pieces stand in box 0.
    std::array<FDaxSettingKeyBox, 4> Boxes{};
    // Per box of a double row; the pull-down and quad rows use the first.
    std::array<int32, 2> Selection{-1, -1};
    // The page's own image drawn right after the row, -1 for none.
    int32 Closing = -1;
};

// A key row's arguments from its scroll widget C and first key text E: the
// label E - 2, anchor C + 16, note E - 1, the boxes' pieces below C, and
// the second box's selection text E + 3. Row 22 names its own widgets;
// row 28 has no note and lets its first key be cleared too (E + 2).
constexpr FKeyRowArgs AssignRowArgs(const FKeyRowEntry& E)
{
    FKeyRowArgs A;
    A.Kind = EKeyRowKind::Double;
    A.Row = E.Row;
    A.Scroll = E.Scroll;
    A.Label = E.Label;
    A.Closing = E.Closing;
    if (E.Row == 22)
    {
        A.Anchor = 957;
        A.Note = 95;
        A.Boxes[0] = {96, 952, 951, 950};
        A.Boxes[1] = {97, 1074, 1073, 1072};
        A.Selection = {-1, 99};
        return A;
    }
    const int32 C = E.Scroll;
    A.Anchor = C + 16;
    A.Note = E.Row == 28 ? -1 : E.Key - 1;
    A.Boxes[0] = {E.Key, C + 11, C + 10, C + 9};
    A.Boxes[1] = {E.Key + 1, C + 6, C + 5, C + 4};
    A.Selection = {E.Row == 28 ? E.Key + 2 : -1, E.Key + 3};
    return A;
}

constexpr FKeyRowArgs TypeRowArgs()
{
    FKeyRowArgs A;
    A.Kind = EKeyRowKind::Pulldown;
    A.Row = TypeRow;
    A.Scroll = ContentTop;
    A.Label = 88;
    A.Anchor = 1027;
    A.Boxes[0] = {90, 1022, 1021, 1020};
    A.Selection = {89, -1};
    return A;
}

constexpr FKeyRowArgs ExtraKeysRowArgs()
{
    FKeyRowArgs A;
    A.Kind = EKeyRowKind::Quad;
    A.Row = ExtraKeysRow;
    A.Scroll = 3473;
    A.Label = 367;
    A.Anchor = 3489;
    A.Boxes = {{{369, 3484, 3483, 3482}, {370, 3479, 3478, 3477}, {371, 3533, 3532, 3531},
                {372, 3538, 3537, 3536}}};
    A.Selection = {373, -1};
    return A;
}

// Rows 21 to 67 in page order.
constexpr std::array<FKeyRowArgs, 47> MakeRowTable()
{
    std::array<FKeyRowArgs, 47> Rows{};
    Rows[0] = TypeRowArgs();
    for (size_t I = 0; I < KeyRowEntries.size(); ++I)
        Rows[I + 1] = AssignRowArgs(KeyRowEntries[I]);
    Rows[46] = ExtraKeysRowArgs();
    return Rows;
}
constexpr std::array<FKeyRowArgs, 47> RowTable = MakeRowTable();
static_assert(RowTable[7].Row == 28 && RowTable[7].Note == -1 && RowTable[7].Selection[0] == 134);
static_assert(RowTable[45].Row == 66 && RowTable[45].Boxes[1].Piece3 == 3493 + 4);

const FKeyRowArgs& RowArgs(int32 Row)
{
    return RowTable[size_t(Row - TypeRow)];
}

// The groups of key rows, each under its heading text.
constexpr struct
{
    int32 Heading;
    int32 First;
    int32 Last;
} KeyGroups[] = {{93, 22, 37}, {190, 38, 58}, {317, 59, 64}, {354, 65, 66}};
} // namespace

void UDaxMenuInfoSettingPanelMain::DrawKeyboardPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                                  const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                                  FVector2D& CursorOffset, int32& CursorWidget)
{
    int32 ScrollWidgetOut = -1;
    // The page's own images draw through their own instances: no copy, no slot.
    const auto OwnImage = [&](int32 Id) { DrawRowImage(Canvas, Id, nullptr, PageOffset, ExtraOffset); };
    const auto OwnText = [&](int32 Text) { DrawRowText(Canvas, Text, PageOffset, ExtraOffset); };
    const auto Row = [&](int32 N)
    {
        const FKeyRowArgs& A = RowArgs(N);
        const int32 Selected = m_KeyboardRow == N ? 1 : 0;
        switch (A.Kind)
        {
            case EKeyRowKind::Pulldown:
                DrawPulldownRow(Canvas, Active, Selected, A.Scroll, A.Label, A.Anchor, A.Selection[0],
                                A.Boxes[0].KeyText, A.Boxes[0].Piece1, A.Boxes[0].Piece2, A.Boxes[0].Piece3,
                                SlotCounter, CursorWidget, ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
                break;
            case EKeyRowKind::Double:
                DrawAssignRowDouble(Canvas, Active, Selected, A.Scroll, A.Label, A.Anchor, A.Note, A.Boxes[0],
                                    A.Boxes[1], A.Selection[0], A.Selection[1], m_KeyboardColumn, SlotCounter,
                                    CursorWidget, ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
                break;
            case EKeyRowKind::Quad:
                DrawAssignRowQuad(Canvas, Active, Selected, A.Scroll, A.Label, A.Anchor, A.Note, A.Boxes[0],
                                  A.Boxes[1], A.Boxes[2], A.Boxes[3], A.Selection[0], m_KeyboardColumn,
                                  SlotCounter, CursorWidget, ScrollWidgetOut, CursorOffset, PageOffset,
                                  ExtraOffset);
                break;
        }
        if (A.Closing != -1)
            OwnImage(A.Closing);
    };

    OwnText(87);
    OwnImage(1029);
    Row(TypeRow);
    OwnImage(977);
    OwnText(91);
    OwnText(92);
    OwnImage(974);
    for (const auto& Group : KeyGroups)
    {
        OwnText(Group.Heading);
        for (int32 N = Group.First; N <= Group.Last; ++N)
            Row(N);
    }
    Row(ExtraKeysRow);
    OwnImage(559);

    // The reset row: its anchor shows even while a sub-window is open (the
    // main draw hides the cursor then); its slot is taken in any case.
    if (Active && m_KeyboardRow == ResetRow)
    {
        CursorWidget = ResetAnchor;
        CursorOffset = FVector2D(PageOffset.X + ExtraOffset.X, PageOffset.Y + ExtraOffset.Y);
        if (m_Page >= 0 && m_Page < DAXSETTINGMAIN_PAGES)
            m_SelectedRowOffset[m_Page] = ExtraOffset.Y;
        ScrollWidgetOut = ContentBottom;
        DrawRowImage(Canvas, ResetAnchor, &SlotCounter, PageOffset, ExtraOffset);
    }
    else
        ++SlotCounter;
    OwnText(ResetText);

    DrawPageScrollBar(Canvas, ContentTop, ContentBottom, ExtraOffset);
    AutoScrollPage(ContentTop, ScrollWidgetOut);
}

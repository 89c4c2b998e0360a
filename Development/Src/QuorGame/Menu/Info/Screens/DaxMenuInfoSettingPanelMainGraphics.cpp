// The settings screen's graphics page (rows 8 to 20).
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRows.h"

namespace
{
using FPanel = UDaxMenuInfoSettingPanelMain;
using EKind = EDaxSettingRowKind;

// Member pointers rather than values: the constant table below names which panel field a row
// shows, and the value is found through the panel passed in at draw time.
constexpr int32 FPanel::*Shadow = &FPanel::m_ShadowTextureStep;
// Rows 15 to 17 share this one field and differ by the number after it, 0 to 2.
constexpr int32 FPanel::*Battle = &FPanel::m_GraphicsSwitches;
constexpr int32 FPanel::*FieldLod = &FPanel::m_FieldLodStep;
constexpr int32 FPanel::*FieldClip = &FPanel::m_FieldClipStep;
constexpr int32 FPanel::*FieldLight = &FPanel::m_FieldLightSwitch;

// Each entry follows its row drawer's argument order: row 8 has scroll widget 719, label 38,
// anchor 739, selection text 39, then value text 40 and box pieces 734, 733, 732. Rows of one
// group repeat the same scroll widget.
constexpr FDaxSettingPageRow GraphicsRows[] = {
    {8, EKind::Pulldown, 719, 38, 739, 39, {40, 734, 733, 732}},
    {9, EKind::Pulldown, 719, 41, 751, 42, {43, 746, 745, 744}},
    {10, EKind::Slider, 719, 44, 761, 45, {885, 4, 5, 893, 892, 891, 890, 889, 46, 47}, Shadow, 0, 6},
    {11, EKind::Pulldown, 719, 48, 771, 49, {50, 766, 765, 764}},
    {12, EKind::Pulldown, 693, 52, 702, 53, {54, 5194, 5193, 5192}},
    {13, EKind::Pulldown, 775, 56, 817, 57, {58, 812, 811, 810}},
    {14, EKind::Pulldown, 775, 59, 806, 60, {61, 801, 800, 799}},
    {15, EKind::Switch, 775, 62, 5256, 63, {5248, 64, 5246, 65}, Battle, 0},
    {16, EKind::Switch, 775, 66, 5267, 67, {5264, 68, 5262, 69}, Battle, 1},
    {17, EKind::Switch, 775, 70, 5438, 71, {5435, 72, 5433, 73}, Battle, 2},
    {18, EKind::Slider, 823, 75, 843, 76, {858, 6, 7, 855, 854, 853, 852, 851, 77, 78}, FieldLod, 0, 9},
    {19, EKind::Slider, 823, 79, 832, 80, {864, 8, 9, 872, 871, 870, 869, 868, 81, 82}, FieldClip, 0, 9},
    {20, EKind::Switch, 823, 83, 5618, 84, {5615, 85, 5613, 86}, FieldLight, 0},
};

using namespace DaxSettingSteps;

// Steps run in drawing order. R takes an index into GraphicsRows, not a row number: R(4) is row
// 12, so inserting a row shifts every later index.
constexpr FDaxSettingPageStep GraphicsSteps[] = {
    T(37),
    I(741), R(0),
    I(527), R(1),
    I(773), R(2),
    I(774), R(3),
    I(718), T(51), I(715), R(4),
    I(821), T(55), I(819), R(5),
    I(808), R(6),
    I(5258), R(7),
    I(5259), R(8),
    I(5430), R(9),
    I(557), T(74), I(845), R(10),
    I(834), R(11),
    I(5610), R(12),
};

// The cursor field holds page row numbers, 8 to 20. Widgets 719 and 823 bound the scrolled content
// and also serve as the first and last groups' scroll widgets.
const FDaxSettingPage GraphicsPage{GraphicsSteps, GraphicsRows, &FPanel::m_GraphicsRow, 719, 823};
} // namespace

void UDaxMenuInfoSettingPanelMain::DrawGraphicsPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                                    const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                                    FVector2D& CursorOffset, int32& CursorWidget)
{
    DaxSettingPage_Draw(*this, GraphicsPage, Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset,
                        CursorWidget);
}

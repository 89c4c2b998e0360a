/*
 * Holds the particle editor's tool bar as one constant table and gives it out as a read-only span.
 * A row's place in the table is its place on the bar, and its kind tells which of the other fields
 * carry meaning. Nothing here builds a control or handles a command; the rows only pair ids with
 * pictures, text keys and starting states.
 */
#include "Platform/Editor/Cascade/CascadeToolBarItems.h"

namespace
{
using K = ECascadeToolKind;
using S = ECascadeToolState;

// Fields a row leaves out take the defaults of FCascadeToolItem, so {K::Separator} has Id -1, null
// strings and state None. Radio rows that don't start selected are None, not Off: Pause is None,
// while Wireframe, a check, is Off. Each run of radio rows between separators has one On row, Play
// in the first and 100 in the second.
constexpr FCascadeToolItem EngineTools[] = {
    {K::Tool, IDM_CASCADE_RESET_SYSTEM, TEXT("CASC_ResetSystem"), TEXT("RestartSim")},
    {K::Tool, IDM_CASCADE_RESET_IN_LEVEL, TEXT("CASC_ResetInLevel"), TEXT("RestartInLevel")},
    {K::Separator},
    {K::Check, IDM_CASCADE_ORBIT_MODE, TEXT("CASC_OrbitMode"), TEXT("ToggleOrbitMode"), S::On},
    {K::Check, IDM_CASCADE_WIREFRAME, TEXT("CASC_Wireframe"), TEXT("ToggleWireframe"), S::Off},
    {K::Check, IDM_CASCADE_BOUNDS, TEXT("CASC_Bounds"), TEXT("ToggleBounds"), S::Off},
    {K::Check, IDM_CASCADE_TOGGLE_GRID, TEXT("CASC_ToggleGrid"), TEXT("Casc_ToggleGrid"), S::On},
    {K::Separator},
    {K::Radio, IDM_CASCADE_PLAY, TEXT("CASC_Speed_Play"), TEXT("Play"), S::On},
    {K::Radio, IDM_CASCADE_PAUSE, TEXT("CASC_Speed_Pause"), TEXT("Pause")},
    {K::Separator},
    {K::Radio, IDM_CASCADE_SPEED_100, TEXT("CASC_Speed_100"), TEXT("FullSpeed"), S::On},
    {K::Radio, IDM_CASCADE_SPEED_50, TEXT("CASC_Speed_50"), TEXT("50Speed")},
    {K::Radio, IDM_CASCADE_SPEED_25, TEXT("CASC_Speed_25"), TEXT("25Speed")},
    {K::Radio, IDM_CASCADE_SPEED_10, TEXT("CASC_Speed_10"), TEXT("10Speed")},
    {K::Radio, IDM_CASCADE_SPEED_1, TEXT("CASC_Speed_1"), TEXT("1Speed")},
    {K::Separator},
    {K::Check, IDM_CASCADE_LOOP_SYSTEM, TEXT("CASC_LoopSystem"), TEXT("ToggleLoopSystem"), S::On},
    {K::Check, IDM_CASCADE_REALTIME, TEXT("CASC_Realtime"), TEXT("ToggleRealtime"), S::On},
    {K::Separator},
    {K::Tool, IDM_CASCADE_UNDO, TEXT("CASC_Undo"), TEXT("Undo")},
    {K::Tool, IDM_CASCADE_REDO, TEXT("CASC_Redo"), TEXT("Redo")},
    {K::Separator},
    {K::StaticText, -1, nullptr, TEXT("CascadeLODLabel")},
    {K::Slider, IDM_CASCADE_LOD_SLIDER},
    {K::TextField, IDM_CASCADE_LOD_TEXT},
    {K::Separator},
    {K::Tool, IDM_CASCADE_LOD_HIGH, TEXT("CASC_LODHigh"), TEXT("CascadeLODHigh")},
    {K::Tool, IDM_CASCADE_LOD_HIGHER, TEXT("CASC_LODHigher"), TEXT("CascadeLODHigher")},
    {K::Tool, IDM_CASCADE_LOD_LOWER, TEXT("CASC_LODLower"), TEXT("CascadeLODLower")},
    {K::Tool, IDM_CASCADE_LOD_LOW, TEXT("CASC_LODLow"), TEXT("CascadeLODLow")},
    {K::Separator},
    {K::ComboBox, IDM_CASCADE_LOD_COMBO},
};
} // namespace

std::span<const FCascadeToolItem> GetCascadeToolItems()
{
    // The array has static storage, so the span stays valid after the call, and its length follows
    // the table when rows are added.
    return EngineTools;
}

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/Matinee/MatineeEventRows.h"
#include "EngineHooks/Editor/Matinee/MatineeMenuCommands.h"

#include "Platform/Editor/Wx/Matinee/WxMatinee.h"

namespace
{
// The row stores no id of its own: the handler takes it from the event and lets
// QuorMatinee_RunCommand choose the action, so an id without a case there has no effect from this
// table.
void AddCommandRow(FWxGameEventTable& Table, int32 Id)
{
    Table.Add(wxEVT_MENU, Id, [](wxWindow& Window, wxEvent& Event) {
        QuorMatinee_RunCommand(static_cast<WxMatinee&>(Window), Event.GetId());
    });
}

void AddCheckRow(FWxGameEventTable& Table, int32 Id, bool (*GetCheck)(const FMatineeEditor&, bool&))
{
    // wx sends this event when it refreshes a menu item, so the check mark is worked out from the
    // window's current state and not stored. When GetCheck returns false the item's check is left
    // as it is.
    Table.Add(wxEVT_UPDATE_UI, Id, [GetCheck](wxWindow& Window, wxEvent& Event) {
        auto& UpdateEvent = static_cast<wxUpdateUIEvent&>(Event);
        bool bChecked = false;
        if (GetCheck(static_cast<WxMatinee&>(Window), bChecked))
            UpdateEvent.Check(bChecked);
    });
}
} // namespace

void QuorEditor_InstallMatineeEventRows()
{
    // Matinee actions open from the browser.
    UGenericBrowserType_Matinee::StaticClass();
    QuorEditor_InstallMatineeMenuHooks();
    QuorEditor_InstallMatineeTrackDrawers();
    FWxGameEventTable& Table = WxMatinee::GameEventRows();
    // Emptied before filling, so installing again does not double the rows.
    Table.Clear();
    for (int32 Id : {IDM_QUOR_INTERP_SET_END_TIME, IDM_QUOR_INTERP_CALC_TIME_BY_SPEED, IDM_QUOR_INTERP_DELETE_KEY,
                     IDM_QUOR_INTERP_SET_TIME_LEN, IDM_QUOR_INTERP_SET_BLEND_TIME, IDM_QUOR_INTERP_INFOTEXT_MOVEMENT,
                     IDM_QUOR_INTERP_INFOTEXT_FLOAT, IDM_QUOR_INTERP_MODE_OFFSET_MOTION,
                     IDM_QUOR_INTERP_FACEFX_LOOPING, IDM_QUOR_INTERP_FACEFX_NO_LOOPING,
                     IDM_QUOR_INTERP_FACEFX_START_OFFSET, IDM_QUOR_INTERP_FACEFX_END_OFFSET,
                     IDM_QUOR_INTERP_FACEFX_PLAY_RATE, IDM_QUOR_INTERP_FACEFX_REVERSE, IDM_QUOR_INTERP_IMPORT_TRACK})
        AddCommandRow(Table, Id);
    // These two ids also have a command row above. The event types differ, so one row runs the
    // command and the other keeps its check mark up to date.
    AddCheckRow(Table, IDM_QUOR_INTERP_MODE_OFFSET_MOTION, &QuorMatinee_GetOffsetMotionCheck);
    AddCheckRow(Table, IDM_QUOR_INTERP_FACEFX_REVERSE, &QuorMatinee_GetFaceFxReverseCheck);
}

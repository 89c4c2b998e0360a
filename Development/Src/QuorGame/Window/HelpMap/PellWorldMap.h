// The map of the whole world: cities, fields, dungeons and battle sites the
// player travels to, a whole-map view, a return to the home location and a
// decision that jumps to a destination or leads into a city's map.
#pragma once

#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"

// The height of the whole-map view.
inline constexpr float PELLWORLDMAP_WHOLE_VIEW_HEIGHT = 14400.0f;

class UPellWorldMap : public UPellMapBase
{
    DECLARE_CLASS(UPellWorldMap, UPellMapBase, CLASS_Transient, QuorGame)

public:
    // The base tick, then the fades: mode 0 goes on to 1 and 5 once the
    // fade-in has ended, mode 2 to 3 once the fade-out has.
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    // Chooses the jump of the current location; a city takes the record
    // of its map-select work among its records.
    void Decide() override;
    // Leaves the whole-map view, else goes back to the home location.
    void Cancel() override;
    // Toggles the whole-map view.
    void Extra() override;

protected:
    // The camera back over the current location at the resting height; the
    // resting point follows it.
    void MoveCameraBack();
};

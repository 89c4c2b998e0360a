// The LOD import tests' sample files (the crate of the editor's samples and
// the figure the build writes) and a check of a LOD's vertex colours.
#pragma once

#include "Platform/Engine/StaticMesh.h"

#include <string>

inline const std::string GSampleCrateFile = VDK_SOURCE_DIR "/Content/Editor/Samples/Crate.ase";
inline const std::string GSampleFigureFile = VDK_FIGURE_DIR "/CC0010_SK_00.gltf";

// Every vertex of the LOD white: its file's colours were discarded.
inline bool AllWhite(const FStaticMeshLODModel& LOD)
{
    for (const FStaticMeshVertex& V : LOD.Vertices)
        if (V.Color != FColor(255, 255, 255, 255))
            return false;
    return true;
}

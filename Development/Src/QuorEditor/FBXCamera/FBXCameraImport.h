// The FBX camera import: a scene read with Assimp (FBX pivots collapsed into
// their nodes, node scale kept) becomes the camera data the FBX camera track
// plays.
//
// - Models are the scene's nodes below its root, depth first; each keeps its
//   name, its parent and, as static channels, its transform decomposed
//   (scale, rotation in degrees, translation). The rotation channels hold
//   the angles the engine's rotator takes, so that the asset's local matrix
//   is the node's (X and Y turn the other way from the file's XYZ angles).
// - The first animation's keys become linear curves, one per channel that
//   moves, keyed at every key time of the node (rotations taken to degrees
//   closest to the previous key's, so that a turn does not jump by 360).
// - Cameras are the scene's cameras on their nodes: static field of view
//   (degrees), roll 0, looking at the model "<camera>_Target" when there is one.
// - Clips come from the clip list, "camera start end" a line (seconds; blank
//   lines and lines starting with '#' skipped); without one, one clip of the
//   first camera over the animation. The asset's start and end times are the
//   earliest and latest clip times.
#pragma once

#include "Platform/Editor/Commandlet.h"

#include <optional>

class UQvFBXCameraData;

// Fills Data from the FBX file and, when it exists, the clip list beside it
// ("<file without extension>.clips"). False with OutError naming the file and
// the fault; Data is then left as it was.
bool ImportFBXCameraFile(const FString& File, UQvFBXCameraData* Data, FString& OutError);
// The same from memory; ClipList is the clip list's text, none for no list.
bool ImportFBXCameraMemory(const void* Bytes, size_t Size, const std::optional<FString>& ClipList,
                           UQvFBXCameraData* Data, FString& OutError);

// "FBXCameraImport -package=<Name> -fbx=<file>... [-out=<dir>]": each file
// becomes camera data named after the file (without folder and extension),
// a line logged for each; the package is saved as <out>\<Name>.upk (out: the
// game tree's CookedPC). A file that does not import fails the run with the
// file and the cause named, and nothing is written.
class UFBXCameraImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UFBXCameraImportCommandlet, UCommandlet, CLASS_None, QuorEditor)

public:
    int32 Main(const FString& Params) override;
};

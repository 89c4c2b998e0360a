// Scratch shader folders: every registered shader type and vertex factory
// is made for each material, so a folder that materials compile from needs
// the shipped shader files beside the test's own.
#pragma once

#include <filesystem>

// Copies the source tree's shader files into Dir, keeping files already there.
inline void CopyEngineShaders(const std::filesystem::path& Dir)
{
    std::filesystem::create_directories(Dir);
    for (const auto& E : std::filesystem::directory_iterator(VDK_SOURCE_DIR "/Content/Shaders"))
        if (E.is_regular_file())
            std::filesystem::copy_file(E.path(), Dir / E.path().filename(),
                                       std::filesystem::copy_options::skip_existing);
}

// What the particle editor's window tests share: the scratch tree's editor
// texts and shaders, and the sample systems of Content/Particles.
#pragma once

#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Platform/Engine/EngineTestTree.h"

#include <filesystem>
#include <fstream>
#include <sstream>

// The particle editor's localisation file and the engine's shaders in the tree at Root.
inline void PrepareCascadeTree(const std::filesystem::path& Root)
{
    namespace fs = std::filesystem;
    fs::create_directories(Root / "QuorGame/Localization/INT");
    fs::copy_file(fs::path(VDK_SOURCE_DIR) / "Content/Localization/INT/Cascade.int",
                  Root / "QuorGame/Localization/INT/Cascade.int");
    CopyEngineShaders(Root / "Engine/Shaders");
}

// The sample system of Content/Particles/<File> (inside Outer when given),
// rooted; nullptr (with a failure) when it does not import.
inline UParticleSystem* LoadParticleSample(const char* File, UObject* Outer = nullptr)
{
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Particles/" + File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    TArray<UObject*> Objects;
    FString Error;
    EXPECT_TRUE(ImportObjectsText(FString::FromUtf8(S.str()), Outer, Objects, Error)) << Error.ToUtf8();
    auto* Loaded = Objects.empty() ? nullptr : Cast<UParticleSystem>(Objects[0]);
    if (Loaded)
        Loaded->AddToRoot();
    return Loaded;
}

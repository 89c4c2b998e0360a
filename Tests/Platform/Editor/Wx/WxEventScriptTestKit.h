// Window tests driven by event scripts: a script played to its end with its
// shots written to a scratch folder, and a shot compared with its fixture.
#pragma once

#include "Platform/Render/ImageFile.h"

#include "Platform/Editor/Wx/WxEventScript.h"
#include "Tests/Platform/Editor/Wx/Support/WxTestSupport.h"

#include <filesystem>
#include <string>

// Plays the script Text to its end within TimeoutMs; a failure carries the
// script's error after Label (when given).
inline ::testing::AssertionResult PlayEventScript(const std::string& Text,
                                                  const std::filesystem::path& ShotDir, int32 TimeoutMs,
                                                  const std::string& Label = std::string())
{
    FEditorEventScript Script;
    Script.SetShotDirectory(FString::FromUtf8(ShotDir.string()));
    FString Error;
    if (!Script.Load(FString::FromUtf8(Text), Error))
        return ::testing::AssertionFailure() << Error.ToUtf8();
    if (!Script.RunToEnd(TimeoutMs))
        return ::testing::AssertionFailure()
               << (Label.empty() ? "" : Label + ": ") << Script.GetError().ToUtf8();
    return ::testing::AssertionSuccess();
}

// Plays Tests/Fixtures/EditorScripts/<Name>.txt to its end within TimeoutMs.
inline ::testing::AssertionResult
PlayEventScriptFixture(const char* Name, const std::filesystem::path& ShotDir, int32 TimeoutMs)
{
    FEditorEventScript Script;
    Script.SetShotDirectory(FString::FromUtf8(ShotDir.string()));
    FString Error;
    const std::string Path = std::string(VDK_FIXTURE_DIR) + "/EditorScripts/" + Name + ".txt";
    if (!Script.LoadFile(FString::FromUtf8(Path), Error))
        return ::testing::AssertionFailure() << Error.ToUtf8();
    if (!Script.RunToEnd(TimeoutMs))
        return ::testing::AssertionFailure() << Name << ": " << Script.GetError().ToUtf8();
    return ::testing::AssertionSuccess();
}

// The shot <Name>.png a script wrote into ShotDir, compared with the
// fixture of that name.
inline ::testing::AssertionResult ScriptShotMatches(const std::filesystem::path& ShotDir,
                                                    const std::string& Name)
{
    FImage Shot;
    FString Error;
    if (!appLoadPng(FString::FromUtf8((ShotDir / (Name + ".png")).string()), Shot, Error))
        return ::testing::AssertionFailure() << Error.ToUtf8();
    return MatchesImageFixture(Shot, Name + ".png", GWindowOutlierFraction);
}

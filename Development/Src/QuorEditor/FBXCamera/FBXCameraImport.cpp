#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"

#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Editor/AssimpScene.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

IMPLEMENT_CLASS(UFBXCameraImportCommandlet)

namespace
{
const std::string GTargetSuffix = "_Target";
constexpr double GMaxKeyTimes = 1024.0 * 1024.0; // key times of one model

std::string Text(const aiString& S)
{
    return std::string(S.C_Str(), S.length);
}

bool Fail(FString& OutError, const FString& Why)
{
    OutError = Why;
    return false;
}

// A channel's transform at Tick: its keys' scale, rotation and position
// (linear, the rotation spherical), the node's own where it has no keys of a kind.
aiMatrix4x4 SampleChannel(const aiNodeAnim* Ch, double Tick, const aiMatrix4x4& Rest)
{
    aiVector3D Scale, Position;
    aiQuaternion Rotation;
    Rest.Decompose(Scale, Rotation, Position);
    const auto Between = [Tick](const auto* Keys, unsigned Num, auto& OutA, auto& OutB) -> float
    {
        const auto* After =
            std::upper_bound(Keys, Keys + Num, Tick, [](double T, const auto& K) { return T < K.mTime; });
        OutA = After == Keys ? Keys : After - 1;
        OutB = After == Keys + Num ? OutA : After;
        const double Span = OutB->mTime - OutA->mTime;
        return Span > 0.0 ? float(std::clamp((Tick - OutA->mTime) / Span, 0.0, 1.0)) : 0.0f;
    };
    if (Ch->mNumScalingKeys)
    {
        const aiVectorKey *A, *B;
        const float Alpha = Between(Ch->mScalingKeys, Ch->mNumScalingKeys, A, B);
        Scale = A->mValue + (B->mValue - A->mValue) * Alpha;
    }
    if (Ch->mNumRotationKeys)
    {
        const aiQuatKey *A, *B;
        const float Alpha = Between(Ch->mRotationKeys, Ch->mNumRotationKeys, A, B);
        aiQuaternion::Interpolate(Rotation, A->mValue, B->mValue, Alpha);
        Rotation.Normalize();
    }
    if (Ch->mNumPositionKeys)
    {
        const aiVectorKey *A, *B;
        const float Alpha = Between(Ch->mPositionKeys, Ch->mNumPositionKeys, A, B);
        Position = A->mValue + (B->mValue - A->mValue) * Alpha;
    }
    return aiMatrix4x4(Scale, Rotation, Position);
}

// The nine channel values of a local matrix: rotation angles closest to
// Reference (the file's XYZ angles, updated), stored as the rotator takes them.
void ChannelValues(const FMatrix& Local, FVector& Reference, float (&Out)[QVCH_Count])
{
    FVector Translation, Scale;
    QvMatrixToEuler(Local, QvEulerOrderXYZ, Translation, Scale, Reference);
    const float Values[QVCH_Count] = {Scale.X,       Scale.Y,       Scale.Z,       -Reference.X, -Reference.Y,
                                      Reference.Z,   Translation.X, Translation.Y, Translation.Z};
    std::copy(std::begin(Values), std::end(Values), Out);
}

bool Same(float A, float B)
{
    return std::fabs(A - B) <= 1e-4f * (1.0f + std::fabs(A));
}

class FCameraSceneReader
{
public:
    FCameraSceneReader(const aiScene& InScene) : Scene(InScene) {}

    bool Read(const std::optional<FString>& ClipList, UQvFBXCameraData& Out, FString& OutError)
    {
        if (Scene.mNumCameras == 0)
            return Fail(OutError, TEXT("the file holds no cameras"));
        if (Scene.mNumAnimations > 0)
        {
            const aiAnimation* Anim = Scene.mAnimations[0];
            TicksPerSecond = Anim->mTicksPerSecond > 0.0 ? Anim->mTicksPerSecond : 25.0;
            for (unsigned C = 0; C < Anim->mNumChannels; ++C)
                Channels.emplace(Text(Anim->mChannels[C]->mNodeName), Anim->mChannels[C]); // the first wins
            AnimLength = Anim->mDuration / TicksPerSecond;
            if (!std::isfinite(AnimLength) || AnimLength < 0.0 || AnimLength > 1e6)
                return Fail(OutError, FString::Printf(TEXT("the animation lasts %g s"), AnimLength));
        }
        for (unsigned C = 0; C < Scene.mRootNode->mNumChildren; ++C)
            if (!AddModels(Scene.mRootNode->mChildren[C], -1, {}, Out, OutError))
                return false;
        return ReadCameras(Out, OutError) && ReadClips(ClipList, Out, OutError);
    }

private:
    // Adds Node (unless it is a pivot helper, folded into Chain) and below.
    bool AddModels(const aiNode* Node, int32 Parent, TArray<const aiNode*> Chain, UQvFBXCameraData& Out,
                   FString& OutError)
    {
        Chain.push_back(Node);
        if (!IsAssimpPivotNode(Node))
        {
            FQvFBXModel Model;
            Model.Name = FName(FString::FromUtf8(Text(Node->mName)));
            Model.Parent = Parent;
            if (!FillChannels(Chain, Model, Out, OutError))
                return false;
            Parent = int32(Out.Models.size());
            Out.Models.push_back(Model);
            Chain.clear();
        }
        for (unsigned C = 0; C < Node->mNumChildren; ++C)
            if (!AddModels(Node->mChildren[C], Parent, Chain, Out, OutError))
                return false;
        return true;
    }

    // The chain's product at Tick (its nodes' rest transforms where they have no keys).
    FMatrix ChainMatrix(const TArray<const aiNode*>& Chain, const TArray<const aiNodeAnim*>& Anims,
                        const double* Tick) const
    {
        aiMatrix4x4 M;
        for (size_t I = 0; I < Chain.size(); ++I)
            M = M * (Tick && Anims[I] ? SampleChannel(Anims[I], *Tick, Chain[I]->mTransformation)
                                      : Chain[I]->mTransformation);
        return AssimpToMatrix(M);
    }

    bool FillChannels(const TArray<const aiNode*>& Chain, FQvFBXModel& Model, UQvFBXCameraData& Out,
                      FString& OutError)
    {
        const FString Name = Model.Name.ToString();
        TArray<const aiNodeAnim*> Anims;
        std::set<double> Ticks;
        double NumKeys = 0.0;
        for (const aiNode* Node : Chain)
        {
            const auto Found = Channels.find(Text(Node->mName));
            const aiNodeAnim* Ch = Found == Channels.end() ? nullptr : Found->second;
            Anims.push_back(Ch);
            if (!Ch)
                continue;
            NumKeys += double(Ch->mNumPositionKeys) + Ch->mNumRotationKeys + Ch->mNumScalingKeys;
            if (NumKeys > GMaxKeyTimes)
                return Fail(OutError, FString::Printf(TEXT("node %s has more than %d keys"), *Name,
                                                      int32(GMaxKeyTimes)));
            for (unsigned K = 0; K < Ch->mNumPositionKeys; ++K)
                Ticks.insert(Ch->mPositionKeys[K].mTime);
            for (unsigned K = 0; K < Ch->mNumRotationKeys; ++K)
                Ticks.insert(Ch->mRotationKeys[K].mTime);
            for (unsigned K = 0; K < Ch->mNumScalingKeys; ++K)
                Ticks.insert(Ch->mScalingKeys[K].mTime);
        }
        FVector Reference(0, 0, 0);
        ChannelValues(ChainMatrix(Chain, Anims, nullptr), Reference, Model.Channels);
        const auto Finite = [](const float (&V)[QVCH_Count])
        { return std::all_of(std::begin(V), std::end(V), [](float F) { return std::isfinite(F); }); };
        if (!Finite(Model.Channels))
            return Fail(OutError, FString::Printf(TEXT("node %s has a transform that is not a number"), *Name));
        if (Ticks.empty())
            return true;

        TArray<float> Times;
        TArray<std::array<float, QVCH_Count>> Samples;
        for (const double Tick : Ticks)
        {
            float V[QVCH_Count];
            ChannelValues(ChainMatrix(Chain, Anims, &Tick), Reference, V);
            const float Time = float(Tick / TicksPerSecond);
            if (!Finite(V) || !std::isfinite(Time))
                return Fail(OutError,
                            FString::Printf(TEXT("node %s has a key that is not a number at tick %g"), *Name, Tick));
            Times.push_back(Time);
            Samples.push_back({});
            std::copy(std::begin(V), std::end(V), Samples.back().begin());
        }
        for (int32 C = 0; C < QVCH_Count; ++C)
        {
            const bool bMoves = std::any_of(Samples.begin(), Samples.end(),
                                            [&](const auto& S) { return !Same(Model.Channels[C], S[size_t(C)]); });
            if (!bMoves)
                continue;
            FQvFBXCurve Curve;
            for (size_t K = 0; K < Samples.size(); ++K)
            {
                FQvFBXCurveKey Key;
                Key.Interpolation = QvInterpLinear;
                Key.Time = Times[K];
                Key.Value = Samples[K][size_t(C)];
                Curve.Keys.push_back(Key);
            }
            Model.ChannelCurves[C] = int32(Out.Curves.size());
            Out.Curves.push_back(std::move(Curve));
        }
        return true;
    }

    bool ReadCameras(UQvFBXCameraData& Out, FString& OutError)
    {
        for (unsigned I = 0; I < Scene.mNumCameras; ++I)
        {
            const aiCamera* Source = Scene.mCameras[I];
            const std::string Name = Text(Source->mName);
            FQvFBXCamera Camera;
            Camera.Model = Out.FindModel(FName(FString::FromUtf8(Name)));
            if (Camera.Model < 0)
                return Fail(OutError, FString::Printf(TEXT("camera %s has no node"), *FString::FromUtf8(Name)));
            Camera.Interest = Out.FindModel(FName(FString::FromUtf8(Name + GTargetSuffix)));
            // The FBX reader gives the whole horizontal angle.
            Camera.FieldOfView = Source->mHorizontalFOV * 57.295776f;
            if (!std::isfinite(Camera.FieldOfView))
                return Fail(OutError,
                            FString::Printf(TEXT("camera %s has a field of view that is not a number"),
                                            *FString::FromUtf8(Name)));
            Out.Cameras.push_back(Camera);
        }
        return true;
    }

    bool ReadClips(const std::optional<FString>& ClipList, UQvFBXCameraData& Out, FString& OutError)
    {
        if (!ClipList)
            Out.Clips.push_back({0, 0.0f, float(AnimLength)});
        else
        {
            std::istringstream Lines(ClipList->ToUtf8());
            std::string Line;
            for (int32 Number = 1; std::getline(Lines, Line); ++Number)
            {
                if (!Line.empty() && Line.back() == '\r')
                    Line.pop_back();
                std::istringstream Words(Line);
                std::string Camera, Start, End, Extra;
                if (!(Words >> Camera) || Camera[0] == '#')
                    continue;
                const auto Where = [&](const TCHAR* Why)
                { return Fail(OutError, FString::Printf(TEXT("clip list line %d: %s"), Number, Why)); };
                float Times[2];
                if (!(Words >> Start >> End) || (Words >> Extra))
                    return Where(TEXT("must be \"camera start end\""));
                for (int32 T = 0; T < 2; ++T)
                {
                    const std::string& Word = T == 0 ? Start : End;
                    char* Stop = nullptr;
                    Times[T] = std::strtof(Word.c_str(), &Stop);
                    if (Stop != Word.c_str() + Word.size() || !std::isfinite(Times[T]))
                        return Where(T == 0 ? TEXT("the start is not a number of seconds")
                                            : TEXT("the end is not a number of seconds"));
                }
                if (Times[1] < Times[0])
                    return Where(TEXT("the clip ends before it starts"));
                const int32 Index = Out.FindCamera(Out.FindModel(FName(FString::FromUtf8(Camera))));
                if (Index < 0)
                    return Fail(OutError, FString::Printf(TEXT("clip list line %d: %s is not a camera of the file"),
                                                          Number, *FString::FromUtf8(Camera)));
                Out.Clips.push_back({Index, Times[0], Times[1]});
            }
            if (Out.Clips.empty())
                return Fail(OutError, TEXT("the clip list holds no clips"));
        }
        Out.StartTime = Out.Clips[0].Start;
        Out.EndTime = Out.Clips[0].Stop;
        for (const FQvFBXClip& Clip : Out.Clips)
        {
            Out.StartTime = std::min({Out.StartTime, Clip.Start, Clip.Stop});
            Out.EndTime = std::max({Out.EndTime, Clip.Start, Clip.Stop});
        }
        return true;
    }

    const aiScene& Scene;
    std::map<std::string, const aiNodeAnim*> Channels;
    double TicksPerSecond = 25.0;
    double AnimLength = 0.0;
};

bool ImportScene(Assimp::Importer& Importer, const aiScene* Scene, const std::optional<FString>& ClipList,
                 UQvFBXCameraData* Data, FString& OutError)
{
    // A scene of cameras has no meshes, which the reader marks incomplete.
    if (!Scene || !Scene->mRootNode)
        return Fail(OutError, AssimpReadError(Importer));
    // Built aside, so that a refused file leaves the asset as it was.
    UQvFBXCameraData* Made = ConstructObject<UQvFBXCameraData>(GetTransientPackage());
    const bool bOk = FCameraSceneReader(*Scene).Read(ClipList, *Made, OutError) && Made->Validate(OutError);
    if (bOk)
        Data->TakeContentsOf(*Made);
    UObject::StaticDestroyObject(Made);
    return bOk;
}
} // namespace

bool ImportFBXCameraMemory(const void* Bytes, size_t Size, const std::optional<FString>& ClipList,
                           UQvFBXCameraData* Data, FString& OutError)
{
    Assimp::Importer Importer;
    SetUpAssimpImporter(Importer);
    const aiScene* Scene = Size ? Importer.ReadFileFromMemory(Bytes, Size, 0, "fbx") : nullptr;
    return ImportScene(Importer, Scene, ClipList, Data, OutError);
}

bool ImportFBXCameraFile(const FString& File, UQvFBXCameraData* Data, FString& OutError)
{
    TArray<uint8> Bytes;
    if (!GFileManager->LoadFileToArray(Bytes, File))
        return Fail(OutError, File + TEXT(": does not read"));
    std::optional<FString> ClipList;
    FString ClipFile = File;
    const int32 Slash = Max(File.InStr(TEXT("/"), true), File.InStr(TEXT("\\"), true));
    if (const int32 Dot = File.InStr(TEXT("."), true); Dot > Slash)
        ClipFile = File.Left(Dot);
    ClipFile += TEXT(".clips");
    if (GFileManager->FileExists(ClipFile))
    {
        FString Text;
        if (!GFileManager->LoadFileToString(Text, ClipFile))
            return Fail(OutError, ClipFile + TEXT(": does not read"));
        ClipList = Text;
    }
    Assimp::Importer Importer;
    SetUpAssimpImporter(Importer);
    const aiScene* Scene = Bytes.empty() ? nullptr : Importer.ReadFileFromMemory(Bytes.data(), Bytes.size(), 0, "fbx");
    if (ImportScene(Importer, Scene, ClipList, Data, OutError))
        return true;
    OutError = File + TEXT(": ") + OutError;
    return false;
}

int32 UFBXCameraImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const FString PackageName = SwitchValue(Switches, "package");
    const FString OutDir = SwitchValue(Switches, "out", TEXT("..\\QuorGame\\CookedPC"));
    const TArray<FString> Files = SwitchValues(Switches, "fbx");
    if (PackageName.IsEmpty() || Files.empty())
    {
        GLog->Logf(NAME_Error, TEXT("FBXCameraImport: -package=<Name> and -fbx=<file> are needed"));
        return 1;
    }
    if (FindObject<UPackage>(nullptr, PackageName))
    {
        GLog->Logf(NAME_Error, TEXT("FBXCameraImport: the package %s is in memory already"), *PackageName);
        return 1;
    }
    UPackage* Package = CreatePackage(PackageName);
    auto Abandon = [&](const FString& Why)
    {
        GLog->Logf(NAME_Error, TEXT("FBXCameraImport: %s; %s is not written"), *Why, *PackageName);
        UObject::StaticDestroyObject(Package);
        return 1;
    };
    TArray<FString> Made; // a line per asset, told once saved
    for (const FString& File : Files)
    {
        FString Stem = File;
        Stem = Stem.Mid(Max(Stem.InStr(TEXT("/"), true), Stem.InStr(TEXT("\\"), true)) + 1);
        if (const int32 Dot = Stem.InStr(TEXT("."), true); Dot > 0)
            Stem = Stem.Left(Dot);
        if (Stem.IsEmpty() || StaticFindObject(nullptr, Package, Stem))
            return Abandon(File + TEXT(": the name ") + Stem + TEXT(" is empty or taken"));
        UQvFBXCameraData* Data = ConstructObject<UQvFBXCameraData>(Package, FName(Stem));
        Data->SetFlags(RF_Public | RF_Standalone);
        FString Error;
        if (!ImportFBXCameraFile(File, Data, Error))
            return Abandon(Error);
        Made.push_back(FString::Printf(TEXT("camera data %s: %s, %d models, %d cameras, %d curves, %d clips"),
                                       *Data->GetPathName(), *Data->GetDesc(), int32(Data->Models.size()),
                                       int32(Data->Cameras.size()), int32(Data->Curves.size()),
                                       int32(Data->Clips.size())));
    }
    const FString Path = OutDir + TEXT("\\") + PackageName + TEXT(".upk");
    FString Error;
    if (!SavePackage(Package, Path, SAVE_None, &Error))
        return Abandon(Path + TEXT(": ") + Error);
    for (const FString& Line : Made)
        GLog->Logf(TEXT("FBXCameraImport: %s"), *Line);
    UObject::StaticDestroyObject(Package);
    return 0;
}

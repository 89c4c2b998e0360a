#include "Platform/Editor/MeshImport.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/StaticMesh.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <map>
#include <set>

IMPLEMENT_CLASS(UMeshImportCommandlet)

namespace
{
constexpr unsigned GImportFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                  aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure |
                                  aiProcess_SortByPType;
constexpr size_t GMaxBones = 65535;
constexpr double GMaxAnimKeys = 16.0 * 1024 * 1024; // sampled keys of one sequence, all bones
const std::string GSocketPrefix = "socket_";

FString Text(const aiString& S)
{
    return FString::FromUtf8(std::string(S.C_Str(), S.length));
}

// Assimp's matrices take column vectors; ours take row vectors.
FMatrix ToMatrix(const aiMatrix4x4& M)
{
    FMatrix Out;
    const float* Src = &M.a1;
    for (int32 R = 0; R < 4; ++R)
        for (int32 C = 0; C < 4; ++C)
            Out.M[C][R] = Src[R * 4 + C];
    return Out;
}

FQuat ToQuat(const aiQuaternion& Q)
{
    FQuat Out(Q.x, Q.y, Q.z, Q.w);
    Out.Normalize();
    return Out;
}

void Decompose(const aiMatrix4x4& M, FQuat& OutRotation, FVector& OutPosition)
{
    aiVector3D Scale, Position;
    aiQuaternion Rotation;
    M.Decompose(Scale, Rotation, Position);
    OutRotation = ToQuat(Rotation);
    OutPosition = FVector(Position.x, Position.y, Position.z);
}

aiMatrix4x4 GlobalTransform(const aiNode* Node)
{
    aiMatrix4x4 M;
    for (; Node; Node = Node->mParent)
        M = Node->mTransformation * M;
    return M;
}

bool IsFinite(const aiVector3D& V)
{
    return appIsFinite(V.x) && appIsFinite(V.y) && appIsFinite(V.z);
}

// Objects made so far; destroyed unless the import succeeds.
struct FMadeObjects
{
    TArray<UObject*> Objects;
    bool bKeep = false;
    ~FMadeObjects()
    {
        if (bKeep)
            return;
        for (auto It = Objects.rbegin(); It != Objects.rend(); ++It)
            UObject::StaticDestroyObject(*It);
    }
    // Destroys one object now, with its inner objects.
    void Drop(UObject* Obj)
    {
        std::erase_if(Objects, [Obj](UObject* O) { return O == Obj || O->IsIn(Obj); });
        UObject::StaticDestroyObject(Obj);
    }
    template <class T> T* Make(UObject* Outer, const FString& Name)
    {
        T* Obj = ConstructObject<T>(Outer, Name.IsEmpty() ? FName() : FName(Name));
        if (Obj)
            Objects.push_back(Obj);
        return Obj;
    }
};

class FSceneImporter
{
public:
    FSceneImporter(const aiScene& InScene, UObject* InOuter, const FMeshImportOptions& InOptions,
                   FMadeObjects& InMade)
        : Scene(InScene), Outer(InOuter), Options(InOptions), Made(InMade)
    {
    }

    bool Import(FMeshImportResult& Out, FString& OutError)
    {
        if (Scene.mNumMeshes == 0)
            return Fail(OutError, TEXT("the file holds no meshes"));
        for (unsigned I = 0; I < Scene.mNumMeshes; ++I)
        {
            const aiMesh* Mesh = Scene.mMeshes[I];
            if (!Mesh->HasPositions() || !(Mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
                continue;
            for (unsigned V = 0; V < Mesh->mNumVertices; ++V)
                if (!IsFinite(Mesh->mVertices[V]))
                    return Fail(OutError,
                                FString::Printf(TEXT("mesh %d has a vertex that is not a number"), I));
            bSkinned = bSkinned || Mesh->HasBones();
        }
        if (!bSkinned && !Options.AnimSetName.IsEmpty())
            return Fail(OutError, TEXT("animations need a skinned mesh"));
        return bSkinned ? ImportSkeletal(Out, OutError) : ImportStatic(Out, OutError);
    }

private:
    bool Fail(FString& OutError, const FString& Why)
    {
        OutError = Why;
        return false;
    }

    // ---- static meshes ----

    void CollectStatic(const aiNode* Node, FStaticMeshLODModel& LOD, TArray<FName>& Materials)
    {
        const FMatrix ToWorld = ToMatrix(GlobalTransform(Node));
        for (unsigned I = 0; I < Node->mNumMeshes; ++I)
        {
            if (Node->mMeshes[I] >= Scene.mNumMeshes)
                continue;
            const aiMesh* Mesh = Scene.mMeshes[Node->mMeshes[I]];
            if (!(Mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
                continue;
            const uint32 Base = uint32(LOD.Vertices.size());
            for (unsigned V = 0; V < Mesh->mNumVertices; ++V)
            {
                FStaticMeshVertex Vert;
                const aiVector3D& P = Mesh->mVertices[V];
                Vert.Position = ToWorld.TransformFVector(FVector(P.x, P.y, P.z));
                if (Mesh->HasNormals())
                    Vert.TangentZ = ToWorld
                                        .TransformNormal(FVector(Mesh->mNormals[V].x, Mesh->mNormals[V].y,
                                                                 Mesh->mNormals[V].z))
                                        .SafeNormal();
                if (Mesh->HasTextureCoords(0))
                {
                    Vert.U = Mesh->mTextureCoords[0][V].x;
                    Vert.V = Mesh->mTextureCoords[0][V].y;
                }
                LOD.Vertices.push_back(Vert);
            }
            FStaticMeshSection Section;
            Section.FirstIndex = uint32(LOD.Indices.size());
            Section.MaterialIndex = uint16(Min<unsigned>(Mesh->mMaterialIndex, 65535));
            for (unsigned F = 0; F < Mesh->mNumFaces; ++F)
                if (Mesh->mFaces[F].mNumIndices == 3)
                {
                    for (int32 K = 0; K < 3; ++K)
                        LOD.Indices.push_back(Base + Mesh->mFaces[F].mIndices[K]);
                    ++Section.NumTriangles;
                }
            LOD.Sections.push_back(Section);
        }
        for (unsigned C = 0; C < Node->mNumChildren; ++C)
            CollectStatic(Node->mChildren[C], LOD, Materials);
    }

    TArray<FName> MaterialNames() const
    {
        TArray<FName> Names;
        for (unsigned M = 0; M < Scene.mNumMaterials; ++M)
        {
            aiString MatName;
            Scene.mMaterials[M]->Get(AI_MATKEY_NAME, MatName);
            Names.push_back(MatName.length ? FName(Text(MatName))
                                           : FName(*FString::Printf(TEXT("Material%d"), M)));
        }
        return Names;
    }

    bool ImportStatic(FMeshImportResult& Out, FString& OutError)
    {
        if (Options.MeshName.IsEmpty())
            return Fail(OutError, TEXT("no mesh name given"));
        UStaticMesh* Mesh = Made.Make<UStaticMesh>(Outer, Options.MeshName);
        if (!Mesh)
            return Fail(OutError, FString::Printf(TEXT("the name %s is taken"), *Options.MeshName));
        FStaticMeshLODModel LOD;
        CollectStatic(Scene.mRootNode, LOD, Mesh->MaterialNames);
        if (LOD.Indices.empty())
            return Fail(OutError, TEXT("the file holds no triangles"));
        Mesh->MaterialNames = MaterialNames();
        float Radius = 0.0f;
        for (const FStaticMeshVertex& V : LOD.Vertices)
            Radius = Max(Radius, V.Position.Size());
        Mesh->BoundsRadius = Radius;
        Mesh->LODModels = {std::move(LOD)};
        if (!Mesh->Validate(OutError))
            return false;
        Out.StaticMesh = Mesh;
        return true;
    }

    // ---- skeletal meshes ----

    bool BuildSkeleton(USkeletalMesh* Mesh, FString& OutError)
    {
        std::set<const aiNode*> Needed;
        for (unsigned I = 0; I < Scene.mNumMeshes; ++I)
            for (unsigned B = 0; B < Scene.mMeshes[I]->mNumBones; ++B)
            {
                const aiBone* Bone = Scene.mMeshes[I]->mBones[B];
                const aiNode* Node = Scene.mRootNode->FindNode(Bone->mName);
                if (!Node)
                    return Fail(OutError, FString::Printf(TEXT("bone %s has no node"), *Text(Bone->mName)));
                for (; Node && Node != Scene.mRootNode; Node = Node->mParent)
                    Needed.insert(Node);
            }
        // Parents before children: the nodes in depth-first order.
        TArray<const aiNode*> Stack{Scene.mRootNode};
        while (!Stack.empty())
        {
            const aiNode* Node = Stack.back();
            Stack.pop_back();
            if (Needed.count(Node))
            {
                FMeshBone Bone;
                Bone.Name = FName(Text(Node->mName));
                if (!BoneNames.insert(Bone.Name).second)
                    return Fail(OutError,
                                FString::Printf(TEXT("two bones are named %s"), *Text(Node->mName)));
                const aiNode* Parent = Node->mParent;
                while (Parent && !Needed.count(Parent))
                    Parent = Parent->mParent;
                if (!Parent && !Mesh->RefSkeleton.empty())
                    return Fail(OutError,
                                FString::Printf(TEXT("bone %s is a second root"), *Text(Node->mName)));
                Bone.ParentIndex = Parent ? NodeToBone.at(Parent) : 0;
                // The root carries everything above it.
                Decompose(Parent ? Node->mTransformation : GlobalTransform(Node), Bone.Orientation,
                          Bone.Position);
                NodeToBone[Node] = int32(Mesh->RefSkeleton.size());
                Mesh->RefSkeleton.push_back(Bone);
                if (Mesh->RefSkeleton.size() > GMaxBones)
                    return Fail(OutError, TEXT("more than 65535 bones"));
            }
            for (unsigned C = Node->mNumChildren; C-- > 0;)
                Stack.push_back(Node->mChildren[C]);
        }
        Mesh->CalculateInvRefMatrices();
        return true;
    }

    bool BuildSockets(USkeletalMesh* Mesh, const aiNode* Node, FString& OutError)
    {
        const std::string NodeName(Node->mName.C_Str(), Node->mName.length);
        if (NodeName.rfind(GSocketPrefix, 0) == 0 && NodeName.size() > GSocketPrefix.size())
        {
            const auto Parent = NodeToBone.find(Node->mParent);
            if (Parent == NodeToBone.end())
                return Fail(OutError,
                            FString::Printf(TEXT("socket node %s is not below a bone"), *Text(Node->mName)));
            const FString SocketName = FString::FromUtf8(NodeName.substr(GSocketPrefix.size()));
            USkeletalMeshSocket* Socket = Made.Make<USkeletalMeshSocket>(Mesh, SocketName);
            if (!Socket)
                return Fail(OutError, FString::Printf(TEXT("two sockets are named %s"), *SocketName));
            Socket->SocketName = FName(SocketName);
            Socket->BoneName = Mesh->RefSkeleton[size_t(Parent->second)].Name;
            FQuat Rotation;
            Decompose(Node->mTransformation, Rotation, Socket->RelativeLocation);
            Socket->RelativeRotation = Rotation.Rotator();
            Mesh->Sockets.push_back(Socket);
        }
        for (unsigned C = 0; C < Node->mNumChildren; ++C)
            if (!BuildSockets(Mesh, Node->mChildren[C], OutError))
                return false;
        return true;
    }

    struct FInfluence
    {
        int32 Bone;
        float Weight;
    };

    // One aiMesh into sections of at most MaxBonesPerSection bones.
    void AddSkinnedMesh(const aiMesh* Src, USkeletalMesh* Mesh, FStaticLODModel& LOD)
    {
        TArray<TArray<FInfluence>> Influences(Src->mNumVertices);
        for (unsigned B = 0; B < Src->mNumBones; ++B)
        {
            const aiBone* Bone = Src->mBones[B];
            const int32 Index = Mesh->MatchRefBone(FName(Text(Bone->mName)));
            for (unsigned W = 0; W < Bone->mNumWeights; ++W)
                if (Bone->mWeights[W].mVertexId < Src->mNumVertices && Bone->mWeights[W].mWeight > 0.0f &&
                    Index != INDEX_NONE)
                    Influences[Bone->mWeights[W].mVertexId].push_back({Index, Bone->mWeights[W].mWeight});
        }
        for (TArray<FInfluence>& Inf : Influences)
        {
            std::sort(Inf.begin(), Inf.end(),
                      [](const FInfluence& A, const FInfluence& B) { return A.Weight > B.Weight; });
            if (Inf.size() > 4)
                Inf.resize(4);
            if (Inf.empty())
                Inf.push_back({0, 1.0f});
        }
        FSkelMeshSection* Section = nullptr;
        std::map<int32, uint8> SectionBone;     // skeleton bone -> section bone
        std::map<unsigned, uint32> SectionVert; // source vertex -> LOD vertex
        auto StartSection = [&]
        {
            LOD.Sections.emplace_back();
            Section = &LOD.Sections.back();
            Section->BaseVertexIndex = uint32(LOD.Vertices.size());
            Section->BaseIndex = uint32(LOD.Indices.size());
            Section->MaterialIndex = uint16(Min<unsigned>(Src->mMaterialIndex, 65535));
            SectionBone.clear();
            SectionVert.clear();
        };
        StartSection();
        for (unsigned F = 0; F < Src->mNumFaces; ++F)
        {
            const aiFace& Face = Src->mFaces[F];
            if (Face.mNumIndices != 3)
                continue;
            std::set<int32> New;
            for (int32 K = 0; K < 3; ++K)
                for (const FInfluence& I : Influences[Face.mIndices[K]])
                    if (!SectionBone.count(I.Bone))
                        New.insert(I.Bone);
            if (SectionBone.size() + New.size() > size_t(USkeletalMesh::MaxBonesPerSection))
                StartSection();
            for (int32 K = 0; K < 3; ++K)
            {
                const unsigned V = Face.mIndices[K];
                auto Found = SectionVert.find(V);
                if (Found == SectionVert.end())
                {
                    FSoftSkinVertex Vert;
                    Vert.Position = FVector(Src->mVertices[V].x, Src->mVertices[V].y, Src->mVertices[V].z);
                    if (Src->HasNormals())
                        Vert.TangentZ =
                            FVector(Src->mNormals[V].x, Src->mNormals[V].y, Src->mNormals[V].z).SafeNormal();
                    if (Src->HasTextureCoords(0))
                    {
                        Vert.U = Src->mTextureCoords[0][V].x;
                        Vert.V = Src->mTextureCoords[0][V].y;
                    }
                    float Total = 0.0f;
                    for (const FInfluence& I : Influences[V])
                        Total += I.Weight;
                    int32 Sum = 0;
                    for (size_t I = 0; I < 4; ++I)
                    {
                        Vert.InfluenceWeights[I] = 0;
                        Vert.InfluenceBones[I] = 0;
                        if (I >= Influences[V].size())
                            continue;
                        const int32 Bone = Influences[V][I].Bone;
                        if (!SectionBone.count(Bone))
                        {
                            SectionBone[Bone] = uint8(Section->BoneMap.size());
                            Section->BoneMap.push_back(uint16(Bone));
                        }
                        Vert.InfluenceBones[I] = SectionBone[Bone];
                        Vert.InfluenceWeights[I] =
                            uint8(Clamp(int32(Influences[V][I].Weight / Total * 255.0f + 0.5f), 0, 255));
                        Sum += Vert.InfluenceWeights[I];
                    }
                    Vert.InfluenceWeights[0] = uint8(Clamp(Vert.InfluenceWeights[0] + 255 - Sum, 0, 255));
                    Found = SectionVert.emplace(V, uint32(LOD.Vertices.size())).first;
                    LOD.Vertices.push_back(Vert);
                    ++Section->NumVertices;
                }
                LOD.Indices.push_back(Found->second);
            }
            ++Section->NumTriangles;
        }
        if (Section->NumTriangles == 0)
            LOD.Sections.pop_back();
    }

    // The keys around Tick (times ascending) and the blend between them.
    template <class TKey>
    static void FindKeys(const TKey* Keys, unsigned NumKeys, double Tick, const TKey*& OutA,
                         const TKey*& OutB, float& OutAlpha)
    {
        const TKey* After =
            std::upper_bound(Keys, Keys + NumKeys, Tick, [](double T, const TKey& K) { return T < K.mTime; });
        OutA = After == Keys ? Keys : After - 1;
        OutB = After == Keys + NumKeys ? OutA : After;
        const double Span = OutB->mTime - OutA->mTime;
        OutAlpha = Span > 0.0 ? float(Clamp((Tick - OutA->mTime) / Span, 0.0, 1.0)) : 0.0f;
    }

    static FVector SamplePosition(const aiNodeAnim* Ch, double Tick)
    {
        const aiVectorKey *A, *B;
        float Alpha;
        FindKeys(Ch->mPositionKeys, Ch->mNumPositionKeys, Tick, A, B, Alpha);
        const aiVector3D V = A->mValue + (B->mValue - A->mValue) * Alpha;
        return FVector(V.x, V.y, V.z);
    }

    static FQuat SampleRotation(const aiNodeAnim* Ch, double Tick)
    {
        const aiQuatKey *A, *B;
        float Alpha;
        FindKeys(Ch->mRotationKeys, Ch->mNumRotationKeys, Tick, A, B, Alpha);
        return SlerpQuat(ToQuat(A->mValue), ToQuat(B->mValue), Alpha);
    }

    bool ImportAnimations(USkeletalMesh* Mesh, FMeshImportResult& Out, FString& OutError)
    {
        if (Options.AnimSetName.IsEmpty())
            return true;
        if (Scene.mNumAnimations == 0)
            return Fail(OutError, TEXT("the file holds no animations"));
        UAnimSet* Set = Made.Make<UAnimSet>(Outer, Options.AnimSetName);
        if (!Set)
            return Fail(OutError, FString::Printf(TEXT("the name %s is taken"), *Options.AnimSetName));
        for (const FMeshBone& Bone : Mesh->RefSkeleton)
            Set->TrackBoneNames.push_back(Bone.Name);
        for (unsigned A = 0; A < Scene.mNumAnimations; ++A)
        {
            const aiAnimation* Anim = Scene.mAnimations[A];
            const FString SeqName =
                Anim->mName.length ? Text(Anim->mName) : FString::Printf(TEXT("Anim%d"), A);
            const double TicksPerSecond = Anim->mTicksPerSecond > 0.0 ? Anim->mTicksPerSecond : 25.0;
            const double Length = Anim->mDuration / TicksPerSecond;
            if (!(Length >= 0.0) ||
                Length * GMeshImportFrameRate * double(Mesh->RefSkeleton.size()) > GMaxAnimKeys)
                return Fail(OutError, FString::Printf(TEXT("animation %s lasts %g s, too long for %d bones"),
                                                      *SeqName, Length, int32(Mesh->RefSkeleton.size())));
            if (Set->FindSequenceByName(FName(SeqName)))
                return Fail(OutError, FString::Printf(TEXT("two animations are named %s"), *SeqName));
            UAnimSequence* Seq = Made.Make<UAnimSequence>(Set, FString::Printf(TEXT("Seq%d"), A));
            Seq->SequenceName = FName(SeqName);
            Seq->SequenceLength = float(Length);
            Seq->NumFrames = int32(Length * GMeshImportFrameRate + 0.5) + 1;
            Seq->RawAnimData.resize(Mesh->RefSkeleton.size());
            for (size_t B = 0; B < Mesh->RefSkeleton.size(); ++B)
                Seq->RawAnimData[B] = {{Mesh->RefSkeleton[B].Position}, {Mesh->RefSkeleton[B].Orientation}};
            for (unsigned C = 0; C < Anim->mNumChannels; ++C)
            {
                const aiNodeAnim* Ch = Anim->mChannels[C];
                const int32 Bone = Mesh->MatchRefBone(FName(Text(Ch->mNodeName)));
                if (Bone == INDEX_NONE || Bone == 0)
                    continue; // the root keeps what is above it; others are not bones
                FRawAnimSequenceTrack& Track = Seq->RawAnimData[size_t(Bone)];
                Track.PosKeys.clear();
                Track.RotKeys.clear();
                for (int32 F = 0; F < Seq->NumFrames; ++F)
                {
                    const double Time = Seq->NumFrames > 1 ? Length * F / (Seq->NumFrames - 1) : 0.0;
                    const double Tick = Time * TicksPerSecond;
                    Track.PosKeys.push_back(Ch->mNumPositionKeys ? SamplePosition(Ch, Tick)
                                                                 : Mesh->RefSkeleton[size_t(Bone)].Position);
                    Track.RotKeys.push_back(Ch->mNumRotationKeys
                                                ? SampleRotation(Ch, Tick)
                                                : Mesh->RefSkeleton[size_t(Bone)].Orientation);
                }
            }
            Set->Sequences.push_back(Seq);
        }
        Out.AnimSet = Set;
        return true;
    }

    bool ImportSkeletal(FMeshImportResult& Out, FString& OutError)
    {
        // Without a mesh name the mesh only carries the skeleton for the clips.
        const bool bKeepMesh = !Options.MeshName.IsEmpty();
        USkeletalMesh* Mesh = bKeepMesh ? Made.Make<USkeletalMesh>(Outer, Options.MeshName)
                                        : Made.Make<USkeletalMesh>(GetTransientPackage(), FString());
        if (!Mesh)
            return Fail(OutError, FString::Printf(TEXT("the name %s is taken"), *Options.MeshName));
        if (!BuildSkeleton(Mesh, OutError) || !BuildSockets(Mesh, Scene.mRootNode, OutError))
            return false;
        FStaticLODModel LOD;
        for (unsigned I = 0; I < Scene.mNumMeshes; ++I)
            if (Scene.mMeshes[I]->HasBones() &&
                (Scene.mMeshes[I]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
                AddSkinnedMesh(Scene.mMeshes[I], Mesh, LOD);
        if (LOD.Indices.empty())
            return Fail(OutError, TEXT("the skinned meshes hold no triangles"));
        float Radius = 0.0f;
        for (const FSoftSkinVertex& V : LOD.Vertices)
            Radius = Max(Radius, V.Position.Size());
        Mesh->BoundsRadius = Radius;
        Mesh->LODModels = {std::move(LOD)};
        Mesh->LODInfo = {FSkeletalMeshLODInfo()};
        if (!Mesh->Validate(OutError) || !ImportAnimations(Mesh, Out, OutError))
            return false;
        if (bKeepMesh)
        {
            Out.SkeletalMesh = Mesh;
            Out.MaterialNames = MaterialNames();
        }
        else
            Made.Drop(Mesh);
        return true;
    }

    const aiScene& Scene;
    UObject* Outer;
    const FMeshImportOptions& Options;
    FMadeObjects& Made;
    bool bSkinned = false;
    std::map<const aiNode*, int32> NodeToBone;
    std::set<FName> BoneNames;
};

bool ImportScene(const aiScene* Scene, const Assimp::Importer& Importer, UObject* Outer,
                 const FMeshImportOptions& Options, FMeshImportResult& Out, FString& OutError)
{
    Out = FMeshImportResult();
    if (!Scene || !Scene->mRootNode || (Scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
    {
        const char* Why = Importer.GetErrorString();
        OutError = Why && *Why ? FString::FromUtf8(Why) : FString(TEXT("the data does not read as a scene"));
        return false;
    }
    FMadeObjects Made;
    FMeshImportResult Result;
    if (!FSceneImporter(*Scene, Outer, Options, Made).Import(Result, OutError))
        return false;
    Made.bKeep = true;
    Out = Result;
    return true;
}
} // namespace

bool ImportMeshFile(const FString& File, UObject* Outer, const FMeshImportOptions& Options,
                    FMeshImportResult& Out, FString& OutError)
{
    Assimp::Importer Importer;
    const std::string Path = GFileManager->ToNativePath(File);
    const aiScene* Scene = Importer.ReadFile(Path, GImportFlags);
    if (ImportScene(Scene, Importer, Outer, Options, Out, OutError))
        return true;
    OutError = File + TEXT(": ") + OutError;
    return false;
}

bool ImportMeshMemory(const void* Data, size_t Size, const char* Hint, UObject* Outer,
                      const FMeshImportOptions& Options, FMeshImportResult& Out, FString& OutError)
{
    Assimp::Importer Importer;
    const aiScene* Scene = Size ? Importer.ReadFileFromMemory(Data, Size, GImportFlags, Hint) : nullptr;
    return ImportScene(Scene, Importer, Outer, Options, Out, OutError);
}

int32 UMeshImportCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens, Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    const FString PackageName = SwitchValue(Switches, "package");
    const FString OutDir = SwitchValue(Switches, "out", TEXT("..\\QuorGame\\CookedPC"));
    const TArray<FString> Texts = SwitchValues(Switches, "text");
    TArray<std::pair<FString, bool>> Sources; // file, as anim set; meshes first
    for (const FString& Mesh : SwitchValues(Switches, "mesh"))
        Sources.push_back({Mesh, false});
    for (const FString& Anims : SwitchValues(Switches, "anims"))
        Sources.push_back({Anims, true});
    if (PackageName.IsEmpty() || (Sources.empty() && Texts.empty()))
    {
        GLog->Logf(NAME_Error,
                   TEXT("MeshImport: -package=<Name> and -mesh=, -anims= or -text=<file> are needed"));
        return 1;
    }
    UPackage* Package = CreatePackage(PackageName);
    auto Abandon = [&](const FString& Why)
    {
        GLog->Logf(NAME_Error, TEXT("MeshImport: %s; %s is not written"), *Why, *PackageName);
        UObject::StaticDestroyObject(Package);
        return 1;
    };
    TArray<std::pair<USkeletalMesh*, TArray<FName>>> Skinned; // meshes and their material names
    for (const auto& [Source, bAnims] : Sources)
    {
        FString Stem = Source;
        const int32 Slash = Max(Stem.InStr(TEXT("/"), true), Stem.InStr(TEXT("\\"), true));
        Stem = Stem.Mid(Slash + 1);
        if (const int32 Dot = Stem.InStr(TEXT("."), true); Dot > 0)
            Stem = Stem.Left(Dot);
        FMeshImportOptions Options;
        (bAnims ? Options.AnimSetName : Options.MeshName) = Stem;
        FMeshImportResult Result;
        FString Error;
        if (!ImportMeshFile(Source, Package, Options, Result, Error))
            return Abandon(Error);
        if (Result.SkeletalMesh)
            Skinned.push_back({Result.SkeletalMesh, std::move(Result.MaterialNames)});
    }
    for (const FString& TextFile : Texts)
    {
        FString Text, Error;
        TArray<UObject*> Objects;
        if (!GFileManager->LoadFileToString(Text, TextFile))
            return Abandon(TextFile + TEXT(": does not read"));
        if (!ImportObjectsText(Text, Package, Objects, Error))
            return Abandon(TextFile + TEXT(": ") + Error);
    }
    for (const auto& [Mesh, Names] : Skinned)
        for (size_t Slot = 0; Slot < Names.size(); ++Slot)
            if (auto* Material = Cast<UMaterialInterface>(
                    StaticFindObject(UMaterialInterface::StaticClass(), Package, Names[Slot].ToString())))
            {
                if (Mesh->Materials.size() < Names.size())
                    Mesh->Materials.resize(Names.size(), nullptr);
                Mesh->Materials[Slot] = Material;
            }
    const FString Path = OutDir + TEXT("\\") + PackageName + TEXT(".upk");
    FString Error;
    if (!SavePackage(Package, Path, SAVE_None, &Error))
        return Abandon(Path + TEXT(": ") + Error);
    UObject::StaticDestroyObject(Package);
    return 0;
}

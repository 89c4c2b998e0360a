/*
 * Turns model files read by Assimp into the engine's static meshes, skeletal meshes with sockets,
 * and anim sets, and offers this as a commandlet that saves a package. Both entry points check the
 * bytes with CheckGltfForImport, let Assimp parse them and hand the scene to ImportScene, where
 * FSceneImporter takes the static or the skinned path. On the skinned path BuildSkeleton comes
 * first, because sockets, vertices and animations all read the node chain and rest transforms it
 * leaves behind. Objects made on the way are recorded in FMadeObjects, which destroys them unless
 * the import succeeds.
 */
#include "Platform/Editor/MeshImport.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Editor/GltfCheck.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Editor/AssimpScene.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/StaticMesh.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/MemoryIOWrapper.h>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

IMPLEMENT_CLASS(UMeshImportCommandlet)

namespace
{
// Assimp gives counter-clockwise front faces (glTF's and FBX's); the
// engine's front faces wind counter-clockwise on screen in its left-handed
// space, which the file's coordinates are taken into unchanged, so the
// winding is reversed.
constexpr unsigned GImportFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                  aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure |
                                  aiProcess_SortByPType | aiProcess_FlipWindingOrder;
// Sections store skeleton bone numbers as uint16, so the skeleton is held to what that type can
// number.
constexpr size_t GMaxBones = 65535;
constexpr double GMaxAnimKeys = 16.0 * 1024 * 1024; // sampled keys of one sequence, all bones
// A node called socket_Hand becomes a socket named Hand on the bone that is its parent.
const std::string GSocketPrefix = "socket_";

FString Text(const aiString& S)
{
    return FString::FromUtf8(std::string(S.C_Str(), S.length));
}

FQuat ToQuat(const aiQuaternion& Q)
{
    FQuat Out(Q.x, Q.y, Q.z, Q.w);
    Out.Normalize();
    return Out;
}

bool IsFinite(const aiVector3D& V)
{
    return appIsFinite(V.x) && appIsFinite(V.y) && appIsFinite(V.z);
}

bool IsFinite(const aiMatrix4x4& M)
{
    // Reads the matrix as 16 floats in a row, which is how aiMatrix4x4 lays out a1 to d4.
    const float* F = &M.a1;
    return std::all_of(F, F + 16, [](float X) { return appIsFinite(X); });
}

// The rotation and position of M, its scale left out; false when M is not
// finite.
bool RigidPart(const aiMatrix4x4& M, aiMatrix4x4& Out)
{
    if (!IsFinite(M))
        return false;
    aiVector3D Scale, Position;
    aiQuaternion Rotation;
    M.Decompose(Scale, Rotation, Position);
    Rotation.Normalize();
    // Checked again after the decomposition, since large but finite entries can overflow when
    // their lengths are taken.
    if (!appIsFinite(Rotation.x) || !appIsFinite(Rotation.y) || !appIsFinite(Rotation.z) ||
        !appIsFinite(Rotation.w) || !IsFinite(Position))
        return false;
    // Rebuilt with scale 1. The position is not divided by the scale: a matrix of scale 2 at (10,
    // 0, 0) stays at (10, 0, 0).
    Out = aiMatrix4x4(aiVector3D(1, 1, 1), Rotation, Position);
    return true;
}

// A rigid M as the engine's rotation and position.
void Decompose(const aiMatrix4x4& M, FQuat& OutRotation, FVector& OutPosition)
{
    aiVector3D Scale, Position;
    aiQuaternion Rotation;
    M.Decompose(Scale, Rotation, Position);
    OutRotation = ToQuat(Rotation);
    OutPosition = FVector(Position.x, Position.y, Position.z);
}

// The node's transform in the scene: each parent's matrix is multiplied on the left while
// climbing, giving root * ... * node. A null node gives the identity.
aiMatrix4x4 GlobalTransform(const aiNode* Node)
{
    aiMatrix4x4 M;
    for (; Node; Node = Node->mParent)
        M = Node->mTransformation * M;
    return M;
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
        // Newest first, because later objects can lie inside earlier ones: sequences in their anim
        // set, sockets in their mesh.
        for (auto It = Objects.rbegin(); It != Objects.rend(); ++It)
            UObject::StaticDestroyObject(*It);
    }
    // Destroys one object now, with its inner objects.
    void Drop(UObject* Obj)
    {
        // The list is cleaned before the destroy, as IsIn has to read objects that are gone
        // afterwards. Leaving inner objects listed would let the destructor destroy them again.
        std::erase_if(Objects, [Obj](UObject* O) { return O == Obj || O->IsIn(Obj); });
        UObject::StaticDestroyObject(Obj);
    }
    template <class T> T* Make(UObject* Outer, const FString& Name)
    {
        T* Obj = ConstructObject<T>(Outer, Name.IsEmpty() ? FName() : FName(Name));
        // A null result is handed on unrecorded; callers report it as a name already taken.
        if (Obj)
            Objects.push_back(Obj);
        return Obj;
    }
};

// One import of one scene. It keeps references to the scene, options and made objects, so these
// must outlive it, and its chain and bone tables are filled once and not reset, so an instance
// serves a single Import call.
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
        // Runs before any object is made. One triangle mesh with bones makes the whole import
        // skeletal, and ImportSkeletal then leaves meshes without bones out.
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
        // Clips are sampled for the bones of a skeleton, which the static path does not build.
        if (!bSkinned && !Options.AnimSetName.IsEmpty())
            return Fail(OutError, TEXT("animations need a skinned mesh"));
        return bSkinned ? ImportSkeletal(Out, OutError) : ImportStatic(Out, OutError);
    }

private:
    static bool Fail(FString& OutError, const FString& Why)
    {
        OutError = Why;
        return false;
    }

    // ---- static meshes ----

    void CollectStatic(const aiNode* Node, FStaticMeshLODModel& LOD, TArray<FName>& Materials)
    {
        // Walks the node tree and bakes each node's scene transform into the vertices, so a mesh
        // used by two nodes is added twice, once at each place, with a section of its own each
        // time.
        const FMatrix ToWorld = AssimpToMatrix(GlobalTransform(Node));
        for (unsigned I = 0; I < Node->mNumMeshes; ++I)
        {
            if (Node->mMeshes[I] >= Scene.mNumMeshes)
                continue;
            const aiMesh* Mesh = Scene.mMeshes[Node->mMeshes[I]];
            if (!(Mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
                continue;
            // Face indices count from 0 within their mesh, while all meshes share one vertex list.
            // After a first mesh of 24 vertices, index 3 of the second becomes 27.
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
            // Held at 65535 so that a larger index does not wrap round to a low slot: 65536 would
            // otherwise become 0.
            Section.MaterialIndex = uint16(Min<unsigned>(Mesh->mMaterialIndex, 65535));
            // Triangles are counted as their indices are pushed, so the section's range is exactly
            // 3 * NumTriangles indices from FirstIndex.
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

    // One name per scene material, in scene order, so that a section's MaterialIndex finds its
    // name here. A nameless material still takes its place, as Material2 for index 2, or the later
    // names would shift.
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
        // The radius is measured from the mesh's origin, not its middle: a single far vertex at
        // (3, 4, 0) gives 5.
        for (const FStaticMeshVertex& V : LOD.Vertices)
            Radius = Max(Radius, V.Position.Size());
        Mesh->BoundsRadius = Radius;
        Mesh->LODModels = {std::move(LOD)};
        // A mesh that does not validate is not put in Out; its record in Made lets the failed
        // import destroy it.
        if (!Mesh->Validate(OutError))
            return false;
        Out.StaticMesh = Mesh;
        return true;
    }

    // ---- skeletal meshes ----

    // The nodes from the bones up to the scene's root, parents first: every
    // transform on the way (FBX pivots and scale included) counts in a pose.
    void BuildChain(const std::set<const aiNode*>& BoneNodes)
    {
        std::set<const aiNode*> InChain;
        // Climbing stops at the first node already in the set, because its parents were added when
        // it was. Bones with common ancestors therefore walk the shared part only once.
        for (const aiNode* Node : BoneNodes)
            for (; Node && InChain.insert(Node).second; Node = Node->mParent)
            {
            }
        // Numbers the chain depth first. Children are pushed last to first so that the first is
        // popped first. A node outside the set can be skipped with everything below it, as the set
        // holds all ancestors of each bone.
        TArray<const aiNode*> Stack{Scene.mRootNode};
        while (!Stack.empty())
        {
            const aiNode* Node = Stack.back();
            Stack.pop_back();
            if (!InChain.count(Node))
                continue;
            // The scene root's parent is null and so not found, which gives -1. For other nodes
            // the parent was numbered earlier, so a parent's index is lower than its child's, and
            // ChainGlobals depends on that.
            const auto Parent = ChainIndex.find(Node->mParent);
            ChainIndex[Node] = int32(Chain.size());
            Chain.push_back({Node, Parent == ChainIndex.end() ? -1 : Parent->second});
            for (unsigned C = Node->mNumChildren; C-- > 0;)
                Stack.push_back(Node->mChildren[C]);
        }
    }

    // The scene transform of every chain node, each node's own transform
    // given by Local (its index, its rest transform).
    template <class TLocal> void ChainGlobals(TArray<aiMatrix4x4>& Out, TLocal&& Local) const
    {
        Out.resize(Chain.size());
        // One forward pass is enough, because a node's parent comes before it in Chain and its
        // transform is already in Out.
        for (size_t I = 0; I < Chain.size(); ++I)
        {
            const aiMatrix4x4 Own = Local(I, Chain[I].Node->mTransformation);
            Out[I] = Chain[I].Parent < 0 ? Own : Out[size_t(Chain[I].Parent)] * Own;
        }
    }

    // The bones' poses from the chain's scene transforms: each bone keeps its
    // place and turn in the scene, the scale above it carried in the places
    // (the root bone's is its scene transform).
    bool BonePoses(const TArray<aiMatrix4x4>& Globals, TArray<FQuat>& OutRotations, TArray<FVector>& OutPositions,
                   const USkeletalMesh* Mesh, FString& OutError) const
    {
        // Needs RefSkeleton filled with names and parent indices, and BoneChain of the same
        // length. It serves both the rest pose and each animation frame, so the two treat scale
        // alike.
        const size_t NumBones = BoneChain.size();
        OutRotations.resize(NumBones);
        OutPositions.resize(NumBones);
        TArray<aiMatrix4x4> Rigid(NumBones);
        for (size_t B = 0; B < NumBones; ++B)
        {
            // Taking the scale out of the scene transform, not of the local one, keeps it in the
            // distances: a bone 1 unit from its parent under a node scaled by 100 ends up 100
            // units away with no scale of its own.
            if (!RigidPart(Globals[size_t(BoneChain[B])], Rigid[B]))
                return Fail(OutError, FString::Printf(TEXT("bone %s has a transform that is not a number"),
                                                      *Mesh->RefSkeleton[B].Name.ToString()));
            aiMatrix4x4 Local = Rigid[B];
            // Parent^-1 * own gives the pose relative to the parent, whose rigid transform was
            // computed earlier in this loop. The parent's matrix is copied because Inverse()
            // changes the matrix it is called on, and other children still need it.
            if (B > 0)
                Local = aiMatrix4x4(Rigid[size_t(Mesh->RefSkeleton[B].ParentIndex)]).Inverse() * Rigid[B];
            Decompose(Local, OutRotations[B], OutPositions[B]);
        }
        return true;
    }

    bool BuildSkeleton(USkeletalMesh* Mesh, FString& OutError)
    {
        // BoneNodes are the nodes the meshes name as bones. Needed adds the nodes between them and
        // the scene root, without the root itself and without pivot nodes; these become the
        // engine's bones. Pivots still count in poses, through the chain.
        std::set<const aiNode*> BoneNodes, Needed;
        for (unsigned I = 0; I < Scene.mNumMeshes; ++I)
            for (unsigned B = 0; B < Scene.mMeshes[I]->mNumBones; ++B)
            {
                const aiBone* Bone = Scene.mMeshes[I]->mBones[B];
                const aiNode* Node = Scene.mRootNode->FindNode(Bone->mName);
                if (!Node)
                    return Fail(OutError, FString::Printf(TEXT("bone %s has no node"), *Text(Bone->mName)));
                BoneNodes.insert(Node);
                for (; Node && Node != Scene.mRootNode; Node = Node->mParent)
                    if (!IsAssimpPivotNode(Node))
                        Needed.insert(Node);
            }
        // Comes before the bones are made, since each one looks up its place with ChainIndex.at,
        // which throws for a node that is not in the chain.
        BuildChain(BoneNodes);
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
                // Weights, sockets and animation tracks refer to bones by name, so a repeated name
                // would make them ambiguous.
                if (!BoneNames.insert(Bone.Name).second)
                    return Fail(OutError,
                                FString::Printf(TEXT("two bones are named %s"), *Text(Node->mName)));
                const aiNode* Parent = Node->mParent;
                // Climbs past nodes that are no bones, such as pivots: for bone A, a pivot, then
                // bone B, the parent of B is A.
                while (Parent && !Needed.count(Parent))
                    Parent = Parent->mParent;
                // Only the first bone may lack a parent. Two bone branches that meet only at the
                // scene root are refused here, because the root is not a bone.
                if (!Parent && !Mesh->RefSkeleton.empty())
                    return Fail(OutError,
                                FString::Printf(TEXT("bone %s is a second root"), *Text(Node->mName)));
                // The parent has its number already, as the walk visits parents first. The root
                // bone names itself, index 0, as its parent.
                Bone.ParentIndex = Parent ? NodeToBone.at(Parent) : 0;
                NodeToBone[Node] = int32(Mesh->RefSkeleton.size());
                BoneChain.push_back(ChainIndex.at(Node));
                Mesh->RefSkeleton.push_back(Bone);
                if (Mesh->RefSkeleton.size() > GMaxBones)
                    return Fail(OutError, TEXT("more than 65535 bones"));
            }
            for (unsigned C = Node->mNumChildren; C-- > 0;)
                Stack.push_back(Node->mChildren[C]);
        }
        // Kept in RestGlobals beyond this method: BuildSockets and AddSkinnedMesh place their
        // sockets and vertices with it.
        ChainGlobals(RestGlobals, [](size_t, const aiMatrix4x4& Rest) { return Rest; });
        TArray<FQuat> Rotations;
        TArray<FVector> Positions;
        if (!BonePoses(RestGlobals, Rotations, Positions, Mesh, OutError))
            return false;
        for (size_t B = 0; B < Mesh->RefSkeleton.size(); ++B)
        {
            Mesh->RefSkeleton[B].Orientation = Rotations[B];
            Mesh->RefSkeleton[B].Position = Positions[B];
        }
        // Comes after the loop above, once the bones hold their rest poses.
        Mesh->CalculateInvRefMatrices();
        return true;
    }

    bool BuildSockets(USkeletalMesh* Mesh, const aiNode* Node, FString& OutError)
    {
        const std::string NodeName(Node->mName.C_Str(), Node->mName.length);
        // True for names that start with the prefix and have something after it; a node named just
        // socket_ is treated as an ordinary node.
        if (NodeName.rfind(GSocketPrefix, 0) == 0 && NodeName.size() > GSocketPrefix.size())
        {
            // The direct parent has to be a bone; no search is made further up the tree.
            const auto Parent = NodeToBone.find(Node->mParent);
            if (Parent == NodeToBone.end())
                return Fail(OutError,
                            FString::Printf(TEXT("socket node %s is not below a bone"), *Text(Node->mName)));
            const FString SocketName = FString::FromUtf8(NodeName.substr(GSocketPrefix.size()));
            // The socket is made inside the mesh, so its name needs to be free only there, and
            // dropping the mesh takes the socket along.
            USkeletalMeshSocket* Socket = Made.Make<USkeletalMeshSocket>(Mesh, SocketName);
            if (!Socket)
                return Fail(OutError, FString::Printf(TEXT("two sockets are named %s"), *SocketName));
            Socket->SocketName = FName(SocketName);
            Socket->BoneName = Mesh->RefSkeleton[size_t(Parent->second)].Name;
            // Placed on its bone as the bone is placed: the scale above it in the place.
            aiMatrix4x4 Bone, Own;
            const aiMatrix4x4& BoneGlobal = RestGlobals[size_t(BoneChain[size_t(Parent->second)])];
            // The socket's scene transform is built with the bone's scale still in it, and only
            // then are both made rigid. Under a bone scaled by 100, a socket at 0.1 units is
            // placed 10 units from the bone.
            if (!RigidPart(BoneGlobal, Bone) || !RigidPart(BoneGlobal * Node->mTransformation, Own))
                return Fail(OutError, FString::Printf(TEXT("socket node %s has a transform that is not a number"),
                                                      *Text(Node->mName)));
            FQuat Rotation;
            Decompose(Bone.Inverse() * Own, Rotation, Socket->RelativeLocation);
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
        // The bone's index in the skeleton; the number within a section is given only when a
        // vertex is written.
        int32 Bone;
        float Weight;
    };

    // One aiMesh into sections of at most MaxBonesPerSection bones. Vertices
    // are placed as their bones hold them in the rest pose (the bones' scene
    // transforms after their offsets from the mesh).
    bool AddSkinnedMesh(unsigned MeshIndex, USkeletalMesh* Mesh, FStaticLODModel& LOD, FString& OutError)
    {
        // Works in two passes. The first gathers each vertex's bones, weights and blended bind
        // matrix from the mesh's bones; the second walks the triangles, opens a new section when
        // the bone limit would be passed, and writes a vertex the first time a section uses it.
        const aiMesh* Src = Scene.mMeshes[MeshIndex];
        auto VertexName = [&](unsigned V)
        { return FString::Printf(TEXT("mesh %d vertex %d"), int32(MeshIndex), int32(V)); };
        TArray<TArray<FInfluence>> Influences(Src->mNumVertices);
        // Starts from all zeros, not the identity, since weighted matrices are summed into it.
        TArray<aiMatrix4x4> BindTransforms(Src->mNumVertices, aiMatrix4x4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        TArray<float> Totals(Src->mNumVertices, 0.0f);
        for (unsigned B = 0; B < Src->mNumBones; ++B)
        {
            const aiBone* Bone = Src->mBones[B];
            const int32 Index = Mesh->MatchRefBone(FName(Text(Bone->mName)));
            if (Index == INDEX_NONE)
                continue;
            // The offset matrix takes mesh space into the bone's space, and the bone's rest
            // transform takes that into the scene. The full chain transform is used here, scale
            // included, not the rigid one.
            const aiMatrix4x4 Bind = RestGlobals[size_t(BoneChain[size_t(Index)])] * Bone->mOffsetMatrix;
            for (unsigned W = 0; W < Bone->mNumWeights; ++W)
            {
                const aiVertexWeight& Weight = Bone->mWeights[W];
                if (Weight.mVertexId >= Src->mNumVertices)
                    continue;
                if (!appIsFinite(Weight.mWeight) || Weight.mWeight < 0.0f)
                    return Fail(OutError, FString::Printf(TEXT("%s: its weight %g for bone %s is not a finite, non-negative number"),
                                                          *VertexName(Weight.mVertexId), double(Weight.mWeight),
                                                          *Text(Bone->mName)));
                // Zero weights are dropped so that they do not use up one of a vertex's four bones
                // or a place in a section.
                if (Weight.mWeight == 0.0f)
                    continue;
                Influences[Weight.mVertexId].push_back({Index, Weight.mWeight});
                // Totals covers all weights of the vertex, to match the matrix summed below, which
                // also includes influences that the cut to four removes later.
                Totals[Weight.mVertexId] += Weight.mWeight;
                aiMatrix4x4& M = BindTransforms[Weight.mVertexId];
                for (int32 K = 0; K < 16; ++K)
                    (&M.a1)[K] += (&Bind.a1)[K] * Weight.mWeight;
            }
        }
        for (TArray<FInfluence>& Inf : Influences)
        {
            // Strongest first, so the cut to four drops the weakest and slot 0 holds the
            // strongest, which takes the rounding difference later.
            std::sort(Inf.begin(), Inf.end(),
                      [](const FInfluence& A, const FInfluence& B) { return A.Weight > B.Weight; });
            if (Inf.size() > 4)
                Inf.resize(4);
        }
        FSkelMeshSection* Section = nullptr;
        std::map<int32, uint8> SectionBone;     // skeleton bone -> section bone
        std::map<unsigned, uint32> SectionVert; // source vertex -> LOD vertex
        auto StartSection = [&]
        {
            // Adding to Sections can move its elements, so the Section pointer is taken anew each
            // time. The maps are emptied because bone numbers belong to one section: a vertex used
            // in two sections is stored twice, each copy with that section's numbers.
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
            // The bones this triangle would add, in a set so that one shared by its corners counts
            // once. A triangle is not split over sections: with room for 3 more bones and 4 new
            // ones, it goes whole into a new section.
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
                    // Total adds only the influences kept, at most four, and scales the weight
                    // bytes. Totals[V] adds all of them and scales the bind matrix. Swapping the
                    // two would shift the vertex or leave the bytes short of 255.
                    float Total = 0.0f;
                    for (const FInfluence& I : Influences[V])
                        Total += I.Weight;
                    // Finite weights can still add up to infinity. That would pass the test for
                    // zero below and turn the divided weights into 0, so it is caught first.
                    if (!appIsFinite(Totals[V]) || !appIsFinite(Total))
                        return Fail(OutError, FString::Printf(TEXT("%s: its weights total more than a float holds"),
                                                              *VertexName(V)));
                    // Also met by a vertex without any bones. It guards the divisions by both
                    // totals, as Totals[V] is at least as large as Total. Vertices that no
                    // triangle uses are not looked at.
                    if (!(Total > 0.0f))
                        return Fail(OutError, FString::Printf(TEXT("%s: its weights are all zero"), *VertexName(V)));
                    aiMatrix4x4 Bind = BindTransforms[V];
                    // Makes the sum a weighted average, so weights that add up to 2 place the
                    // vertex where the same weights halved would.
                    for (int32 E = 0; E < 16; ++E)
                        (&Bind.a1)[E] /= Totals[V];
                    const aiVector3D P = Bind * Src->mVertices[V];
                    if (!IsFinite(P))
                        return Fail(OutError, FString::Printf(TEXT("%s is not a number when its bones place it"),
                                                              *VertexName(V)));
                    FSoftSkinVertex Vert;
                    Vert.Position = FVector(P.x, P.y, P.z);
                    if (Src->HasNormals())
                    {
                        aiMatrix3x3 Turn(Bind);
                        aiVector3D N = Src->mNormals[V];
                        // Normals go through the inverse transpose, so that uneven scale does not
                        // tilt them off the surface: with X stretched by 2, (1, 1, 0) becomes
                        // (0.5, 1, 0) before its length is set to 1. A matrix that is almost flat
                        // has no usable inverse, and the normal is then left as it was.
                        if (const float Det = Turn.Determinant(); appIsFinite(Det) && std::fabs(Det) > 1e-12f)
                            N = Turn.Inverse().Transpose() * N;
                        // A normal that is not finite is replaced by straight up, so it alone does
                        // not fail the import.
                        Vert.TangentZ = IsFinite(N) ? FVector(N.x, N.y, N.z).SafeNormal() : FVector(0, 0, 1);
                    }
                    if (Src->HasTextureCoords(0))
                    {
                        Vert.U = Src->mTextureCoords[0][V].x;
                        Vert.V = Src->mTextureCoords[0][V].y;
                    }
                    int32 Sum = 0;
                    for (size_t I = 0; I < 4; ++I)
                    {
                        Vert.InfluenceWeights[I] = 0;
                        Vert.InfluenceBones[I] = 0;
                        // Slots beyond the vertex's influences keep the weight 0 and bone 0 set
                        // just above.
                        if (I >= Influences[V].size())
                            continue;
                        const int32 Bone = Influences[V][I].Bone;
                        if (!SectionBone.count(Bone))
                        {
                            // Bones are numbered within the section in order of first use, and
                            // BoneMap leads back to the skeleton: if bone 40 is the third one met,
                            // it gets number 2 and BoneMap[2] is 40.
                            SectionBone[Bone] = uint8(Section->BoneMap.size());
                            Section->BoneMap.push_back(uint16(Bone));
                        }
                        Vert.InfluenceBones[I] = SectionBone[Bone];
                        // Finite, positive and at most the total: 0 to 255.
                        Vert.InfluenceWeights[I] =
                            uint8(Clamp(int32(Influences[V][I].Weight / Total * 255.0f + 0.5f), 0, 255));
                        Sum += Vert.InfluenceWeights[I];
                    }
                    // Rounding can leave the sum beside 255. Four equal weights give 63.75 each,
                    // rounded to 64, so 256 in all, and the first becomes 63. Taking the
                    // difference on the strongest weight changes the blend least.
                    Vert.InfluenceWeights[0] = uint8(Clamp(Vert.InfluenceWeights[0] + 255 - Sum, 0, 255));
                    Found = SectionVert.emplace(V, uint32(LOD.Vertices.size())).first;
                    LOD.Vertices.push_back(Vert);
                    ++Section->NumVertices;
                }
                // The index counts over the whole LOD, not from the section's BaseVertexIndex.
                LOD.Indices.push_back(Found->second);
            }
            ++Section->NumTriangles;
        }
        // A mesh without triangle faces leaves the section opened before the loop empty, and it is
        // taken away again.
        if (Section->NumTriangles == 0)
            LOD.Sections.pop_back();
        return true;
    }

    // The keys around Tick (times ascending) and the blend between them.
    template <class TKey>
    static void FindKeys(const TKey* Keys, unsigned NumKeys, double Tick, const TKey*& OutA,
                         const TKey*& OutB, float& OutAlpha)
    {
        // Finds the first key later than Tick. With keys at 0, 10 and 20, tick 15 gives keys 10
        // and 20 with blend 0.5, and tick 10 gives the same pair with blend 0. Before the first
        // key or after the last, both results are that end key. At least one key is needed.
        const TKey* After =
            std::upper_bound(Keys, Keys + NumKeys, Tick, [](double T, const TKey& K) { return T < K.mTime; });
        OutA = After == Keys ? Keys : After - 1;
        OutB = After == Keys + NumKeys ? OutA : After;
        const double Span = OutB->mTime - OutA->mTime;
        // Two keys at the same time, or the same key twice, have no span to divide by, so the
        // blend is 0.
        OutAlpha = Span > 0.0 ? float(Clamp((Tick - OutA->mTime) / Span, 0.0, 1.0)) : 0.0f;
    }

    static aiVector3D SampleVector(const aiVectorKey* Keys, unsigned NumKeys, double Tick)
    {
        const aiVectorKey *A, *B;
        float Alpha;
        FindKeys(Keys, NumKeys, Tick, A, B, Alpha);
        return A->mValue + (B->mValue - A->mValue) * Alpha;
    }

    static aiQuaternion SampleRotation(const aiNodeAnim* Ch, double Tick)
    {
        const aiQuatKey *A, *B;
        float Alpha;
        FindKeys(Ch->mRotationKeys, Ch->mNumRotationKeys, Tick, A, B, Alpha);
        aiQuaternion Out;
        // A spherical blend, which keeps the turning speed even between two keys where a plain
        // blend of the components would not.
        aiQuaternion::Interpolate(Out, A->mValue, B->mValue, Alpha);
        return Out.Normalize();
    }

    // A channel's transform at Tick: its keys' scale, rotation and position,
    // the node's own where it has no keys of a kind.
    static aiMatrix4x4 SampleChannel(const aiNodeAnim* Ch, double Tick, const aiMatrix4x4& Rest)
    {
        aiVector3D Scale, Position;
        aiQuaternion Rotation;
        // The rest transform is taken apart first, so that a channel with only rotation keys keeps
        // the node's own scale and position.
        Rest.Decompose(Scale, Rotation, Position);
        if (Ch->mNumScalingKeys)
            Scale = SampleVector(Ch->mScalingKeys, Ch->mNumScalingKeys, Tick);
        if (Ch->mNumRotationKeys)
            Rotation = SampleRotation(Ch, Tick);
        if (Ch->mNumPositionKeys)
            Position = SampleVector(Ch->mPositionKeys, Ch->mNumPositionKeys, Tick);
        return aiMatrix4x4(Scale, Rotation, Position);
    }

    // One key for a track whose keys all match its first.
    static void CompactTrack(FRawAnimSequenceTrack& Track)
    {
        // The tolerance grows with the distance: 0.0001 at the origin, 0.01 for a position of
        // length 99.
        const auto Same = [](const FVector& A, const FVector& B)
        { return (A - B).Size() <= 1e-4f * (1.0f + A.Size()); };
        // The absolute value is used because a quaternion and its negative are the same turn.
        const auto SameTurn = [](const FQuat& A, const FQuat& B)
        { return std::fabs(A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W) >= 1.0f - 1e-7f; };
        // Positions and rotations are reduced separately, so a track can end up with one position
        // key and a rotation key per frame. All keys are compared with the first, not with their
        // neighbour, so a slow drift is not lost.
        if (std::all_of(Track.PosKeys.begin(), Track.PosKeys.end(),
                        [&](const FVector& P) { return Same(Track.PosKeys[0], P); }))
            Track.PosKeys.resize(1);
        if (std::all_of(Track.RotKeys.begin(), Track.RotKeys.end(),
                        [&](const FQuat& Q) { return SameTurn(Track.RotKeys[0], Q); }))
            Track.RotKeys.resize(1);
    }

    bool ImportAnimations(USkeletalMesh* Mesh, FMeshImportResult& Out, FString& OutError)
    {
        // Without a set name no animations are wanted, and that counts as success.
        if (Options.AnimSetName.IsEmpty())
            return true;
        if (Scene.mNumAnimations == 0)
            return Fail(OutError, TEXT("the file holds no animations"));
        UAnimSet* Set = Made.Make<UAnimSet>(Outer, Options.AnimSetName);
        if (!Set)
            return Fail(OutError, FString::Printf(TEXT("the name %s is taken"), *Options.AnimSetName));
        // Tracks are matched to bones by position: RawAnimData[B] of each sequence belongs to the
        // name at B here.
        for (const FMeshBone& Bone : Mesh->RefSkeleton)
            Set->TrackBoneNames.push_back(Bone.Name);
        std::map<std::string, size_t> ChainByName;
        for (size_t I = Chain.size(); I-- > 0;) // the first node of a name wins
            ChainByName[std::string(Chain[I].Node->mName.C_Str(), Chain[I].Node->mName.length)] = I;
        for (unsigned A = 0; A < Scene.mNumAnimations; ++A)
        {
            const aiAnimation* Anim = Scene.mAnimations[A];
            const FString SeqName =
                Anim->mName.length ? Text(Anim->mName) : FString::Printf(TEXT("Anim%d"), A);
            // Files may leave the tick rate at 0, and 25 is then assumed: 50 ticks last 2 seconds.
            const double TicksPerSecond = Anim->mTicksPerSecond > 0.0 ? Anim->mTicksPerSecond : 25.0;
            const double Length = Anim->mDuration / TicksPerSecond;
            // Written as a negation so that a length that is not a number is refused too. The
            // limit counts chain nodes times frames, which is the sampling work, and is applied
            // before any frames are sampled or the frame count is converted to int32.
            if (!(Length >= 0.0) ||
                Length * GMeshImportFrameRate * double(Chain.size()) > GMaxAnimKeys)
                return Fail(OutError, FString::Printf(TEXT("animation %s lasts %g s, too long for %d bones"),
                                                      *SeqName, Length, int32(Mesh->RefSkeleton.size())));
            if (Set->FindSequenceByName(FName(SeqName)))
                return Fail(OutError, FString::Printf(TEXT("two animations are named %s"), *SeqName));
            // The object is named by its index, which is unique in the set; the clip's name from
            // the file goes into SequenceName, where FindSequenceByName finds it.
            UAnimSequence* Seq = Made.Make<UAnimSequence>(Set, FString::Printf(TEXT("Seq%d"), A));
            Seq->SequenceName = FName(SeqName);
            Seq->SequenceLength = float(Length);
            // Rounded to whole frames, plus one so that both the start and the end have a key. At
            // a rate of 30, 2 seconds would give 61 frames; a clip of no length gives 1.
            Seq->NumFrames = int32(Length * GMeshImportFrameRate + 0.5) + 1;
            Seq->RawAnimData.resize(Mesh->RefSkeleton.size());
            // The channels of the chain's nodes; others move nothing of the skeleton.
            TArray<const aiNodeAnim*> Channels(Chain.size(), nullptr);
            for (unsigned C = 0; C < Anim->mNumChannels; ++C)
            {
                const aiNodeAnim* Ch = Anim->mChannels[C];
                const auto Found = ChainByName.find(std::string(Ch->mNodeName.C_Str(), Ch->mNodeName.length));
                // If several channels name the same node, the first one counts. Channels of pivots
                // and other nodes above the bones are taken as well, since they move the bones
                // below them.
                if (Found != ChainByName.end() && !Channels[Found->second])
                    Channels[Found->second] = Ch;
            }
            TArray<aiMatrix4x4> Globals;
            TArray<FQuat> Rotations;
            TArray<FVector> Positions;
            for (int32 F = 0; F < Seq->NumFrames; ++F)
            {
                // Frames are spread evenly over the length, so the last one falls on its end even
                // when the length is not a whole number of frame steps. A single frame sits at 0,
                // which avoids dividing by zero.
                const double Time = Seq->NumFrames > 1 ? Length * F / (Seq->NumFrames - 1) : 0.0;
                const double Tick = Time * TicksPerSecond;
                // All chain nodes are posed again in each frame, with the rest transform for those
                // without a channel, before the bones are read from the result.
                ChainGlobals(Globals, [&](size_t I, const aiMatrix4x4& Rest)
                             { return Channels[I] ? SampleChannel(Channels[I], Tick, Rest) : Rest; });
                if (!BonePoses(Globals, Rotations, Positions, Mesh, OutError))
                {
                    OutError = FString::Printf(TEXT("animation %s: "), *SeqName) + OutError;
                    return false;
                }
                for (size_t B = 0; B < Mesh->RefSkeleton.size(); ++B)
                {
                    Seq->RawAnimData[B].PosKeys.push_back(Positions[B]);
                    Seq->RawAnimData[B].RotKeys.push_back(Rotations[B]);
                }
            }
            for (FRawAnimSequenceTrack& Track : Seq->RawAnimData)
                CompactTrack(Track);
            Set->Sequences.push_back(Seq);
        }
        Out.AnimSet = Set;
        return true;
    }

    bool ImportSkeletal(FMeshImportResult& Out, FString& OutError)
    {
        // Without a mesh name the mesh only carries the skeleton for the clips.
        const bool bKeepMesh = !Options.MeshName.IsEmpty();
        // In that case it is made in the transient package, so the caller's package does not
        // receive it, and it is dropped at the end.
        USkeletalMesh* Mesh = bKeepMesh ? Made.Make<USkeletalMesh>(Outer, Options.MeshName)
                                        : Made.Make<USkeletalMesh>(GetTransientPackage(), FString());
        if (!Mesh)
            return Fail(OutError, FString::Printf(TEXT("the name %s is taken"), *Options.MeshName));
        // The order matters: sockets look up their bones in NodeToBone and RestGlobals, which
        // BuildSkeleton fills.
        if (!BuildSkeleton(Mesh, OutError) || !BuildSockets(Mesh, Scene.mRootNode, OutError))
            return false;
        FStaticLODModel LOD;
        for (unsigned I = 0; I < Scene.mNumMeshes; ++I)
            if (Scene.mMeshes[I]->HasBones() &&
                (Scene.mMeshes[I]->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) &&
                !AddSkinnedMesh(I, Mesh, LOD, OutError))
                return false;
        if (LOD.Indices.empty())
            return Fail(OutError, TEXT("the skinned meshes hold no triangles"));
        float Radius = 0.0f;
        for (const FSoftSkinVertex& V : LOD.Vertices)
            Radius = Max(Radius, V.Position.Size());
        Mesh->BoundsRadius = Radius;
        Mesh->LODModels = {std::move(LOD)};
        Mesh->LODInfo = {FSkeletalMeshLODInfo()};
        // Animations come last, as they need the finished skeleton. The mesh has to validate even
        // when only the clips are wanted.
        if (!Mesh->Validate(OutError) || !ImportAnimations(Mesh, Out, OutError))
            return false;
        // The material names go to the caller, who can link materials by them. When the mesh is
        // dropped the anim set remains: it was made in Outer and refers to bones by name.
        if (bKeepMesh)
        {
            Out.SkeletalMesh = Mesh;
            Out.MaterialNames = MaterialNames();
        }
        else
            Made.Drop(Mesh);
        return true;
    }

    struct FChainNode
    {
        const aiNode* Node;
        int32 Parent; // in Chain; -1 for the scene's root
    };

    const aiScene& Scene;
    UObject* Outer;
    const FMeshImportOptions& Options;
    FMadeObjects& Made;
    bool bSkinned = false;
    // Holds bones only, while ChainIndex also knows the pivots and the scene's root.
    std::map<const aiNode*, int32> NodeToBone;
    std::set<FName> BoneNames;
    TArray<FChainNode> Chain;
    std::map<const aiNode*, int32> ChainIndex;
    TArray<int32> BoneChain;          // per bone, its node in Chain
    TArray<aiMatrix4x4> RestGlobals;  // per chain node, in the rest pose
};

// Serves the checked bytes of the file being read; the files it names
// (buffers, textures) come from the disk.
class FCheckedFileIO final : public Assimp::DefaultIOSystem
{
public:
    // The bytes are held by reference and have to outlive this object.
    FCheckedFileIO(std::string InPath, const std::string& InBytes) : Path(std::move(InPath)), Bytes(InBytes) {}
    bool Exists(const char* File) const override { return IsMain(File) || DefaultIOSystem::Exists(File); }
    Assimp::IOStream* Open(const char* File, const char* Mode = "rb") override
    {
        // Assimp thus parses exactly the bytes that were checked, even if the file on disk changes
        // in between. The stream only reads the buffer and does not own it.
        if (IsMain(File))
            return new Assimp::MemoryIOStream(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
        return DefaultIOSystem::Open(File, Mode);
    }

private:
    bool IsMain(const char* File) const
    {
        // The plain comparison comes first; ComparePaths then also recognises the file under
        // another spelling of its path.
        return Path == File || DefaultIOSystem::ComparePaths(File, Path.c_str());
    }
    std::string Path;
    const std::string& Bytes;
};

bool ImportScene(const aiScene* Scene, const Assimp::Importer& Importer, UObject* Outer,
                 const FMeshImportOptions& Options, FMeshImportResult& Out, FString& OutError)
{
    Out = FMeshImportResult();
    // Assimp returns null when it cannot read a file, and marks a scene it could only partly fill
    // as incomplete; both are reported as read errors.
    if (!Scene || !Scene->mRootNode || (Scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
    {
        OutError = AssimpReadError(Importer);
        return false;
    }
    FMadeObjects Made;
    // Filled in place of Out, so that after a failure Out stays empty and does not point at
    // objects that Made destroys on return.
    FMeshImportResult Result;
    if (!FSceneImporter(*Scene, Outer, Options, Made).Import(Result, OutError))
        return false;
    // Set only after the whole import has succeeded; from here on the objects belong to their
    // outers.
    Made.bKeep = true;
    Out = Result;
    return true;
}
} // namespace

bool ImportMeshFile(const FString& File, UObject* Outer, const FMeshImportOptions& Options,
                    FMeshImportResult& Out, FString& OutError)
{
    Out = FMeshImportResult();
    TArray<uint8> Data;
    if (!GFileManager->LoadFileToArray(Data, File))
    {
        OutError = File + TEXT(": does not read");
        return false;
    }
    std::string Bytes(Data.begin(), Data.end());
    if (CheckGltfForImport(Bytes, OutError) == EGltfCheck::Refused)
    {
        OutError = File + TEXT(": ") + OutError;
        return false;
    }
    const std::string Path = GFileManager->ToNativePath(File);
    // Declared after Bytes and so destroyed before it, because the handler set below refers to the
    // bytes. The importer takes ownership of the handler and also owns the scene, so ImportScene
    // has to run while it lives.
    Assimp::Importer Importer;
    SetUpAssimpImporter(Importer);
    Importer.SetIOHandler(new FCheckedFileIO(Path, Bytes));
    const aiScene* Scene = Importer.ReadFile(Path, GImportFlags);
    if (ImportScene(Scene, Importer, Outer, Options, Out, OutError))
        return true;
    OutError = File + TEXT(": ") + OutError;
    return false;
}

bool ImportMeshMemory(const void* Data, size_t Size, const char* Hint, UObject* Outer,
                      const FMeshImportOptions& Options, FMeshImportResult& Out, FString& OutError)
{
    Out = FMeshImportResult();
    std::string Bytes(static_cast<const char*>(Data), Size);
    if (CheckGltfForImport(Bytes, OutError) == EGltfCheck::Refused)
        return false;
    Assimp::Importer Importer;
    SetUpAssimpImporter(Importer);
    // Empty input is not given to Assimp; the null scene makes ImportScene report a read error.
    // Hint is the file extension by which Assimp picks a format.
    const aiScene* Scene =
        Size ? Importer.ReadFileFromMemory(Bytes.data(), Bytes.size(), GImportFlags, Hint) : nullptr;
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
    // Ends the run on an error: the package goes with all that was imported into it, so it is
    // saved whole or not at all. The returned 1 becomes the exit code.
    auto Abandon = [&](const FString& Why)
    {
        GLog->Logf(NAME_Error, TEXT("MeshImport: %s; %s is not written"), *Why, *PackageName);
        UObject::StaticDestroyObject(Package);
        return 1;
    };
    TArray<std::pair<USkeletalMesh*, TArray<FName>>> Skinned; // meshes and their material names
    TArray<FString> Made;                                     // a line per object, told once saved
    for (const auto& [Source, bAnims] : Sources)
    {
        FString Stem = Source;
        // The later of the two kinds of slash ends the folder part; with neither, the whole text
        // is the name. Models/Crate.fbx gives Crate, and a name that begins with its only dot is
        // kept whole.
        const int32 Slash = Max(Stem.InStr(TEXT("/"), true), Stem.InStr(TEXT("\\"), true));
        Stem = Stem.Mid(Slash + 1);
        if (const int32 Dot = Stem.InStr(TEXT("."), true); Dot > 0)
            Stem = Stem.Left(Dot);
        // Only one of the two names is set per source. A -mesh file therefore brings in no clips,
        // and an -anims file leaves no mesh in the package.
        FMeshImportOptions Options;
        (bAnims ? Options.AnimSetName : Options.MeshName) = Stem;
        FMeshImportResult Result;
        FString Error;
        if (!ImportMeshFile(Source, Package, Options, Result, Error))
            return Abandon(Error);
        if (const USkeletalMesh* Mesh = Result.SkeletalMesh)
            Made.push_back(FString::Printf(TEXT("skeletal mesh %s: %d bones, %d vertices, %d sockets"),
                                           *Mesh->GetPathName(), int32(Mesh->RefSkeleton.size()),
                                           int32(Mesh->LODModels[0].Vertices.size()), int32(Mesh->Sockets.size())));
        if (const UStaticMesh* Mesh = Result.StaticMesh)
            Made.push_back(FString::Printf(TEXT("static mesh %s: %d vertices, %d triangles"), *Mesh->GetPathName(),
                                           int32(Mesh->LODModels[0].Vertices.size()),
                                           int32(Mesh->LODModels[0].Indices.size() / 3)));
        if (const UAnimSet* Set = Result.AnimSet)
            Made.push_back(FString::Printf(TEXT("anim set %s: %d clips, %d bones"), *Set->GetPathName(),
                                           int32(Set->Sequences.size()), int32(Set->TrackBoneNames.size())));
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
        for (const UObject* Obj : Objects)
            Made.push_back(FString::Printf(TEXT("%s %s from %s"), *Obj->GetClass()->GetName(), *Obj->GetPathName(),
                                           *TextFile));
    }
    // Runs after the text files, since the materials may have come from them. A slot is linked
    // when the package holds a material of the same name as the one in the model file; other slots
    // stay as they are.
    for (const auto& [Mesh, Names] : Skinned)
        for (size_t Slot = 0; Slot < Names.size(); ++Slot)
            if (auto* Material = Cast<UMaterialInterface>(
                    StaticFindObject(UMaterialInterface::StaticClass(), Package, Names[Slot].ToString())))
            {
                // Grown only once a material is found, and to the full number of names, so that
                // Slot is within the list and the slots not found are null.
                if (Mesh->Materials.size() < Names.size())
                    Mesh->Materials.resize(Names.size(), nullptr);
                Mesh->Materials[Slot] = Material;
            }
    const FString Path = OutDir + TEXT("\\") + PackageName + TEXT(".upk");
    FString Error;
    if (!SavePackage(Package, Path, SAVE_None, &Error))
        return Abandon(Path + TEXT(": ") + Error);
    // Reported only now, since an earlier error would have thrown these objects away. The lines
    // are finished texts and do not refer to the objects.
    for (const FString& Line : Made)
        GLog->Logf(TEXT("MeshImport: %s"), *Line);
    UObject::StaticDestroyObject(Package);
    return 0;
}

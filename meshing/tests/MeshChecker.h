#pragma once
// The mesh builders' shared check: every element's Jacobian at its
// integration points, nodes that coincide or that no element uses, faces
// shared by more than two elements, a boundary surface that is not closed,
// and writers of the mesh for the peers, Gmsh (MSH 2.2) and CalculiX.
#include <filesystem>
#include <string>
#include <vector>

#include "Vector3D.h"

class CGridModel;

struct TMeshReport {
    int nodes = 0;
    int elements = 0;
    double minJacobian = 0.0;  // the smallest determinant over every point
    int coincident = 0;        // node pairs nearer than 1e-6 of the model's size
    int unused = 0;            // nodes of no element
    int overShared = 0;        // faces of more than two elements
    int boundaryFaces = 0;
    int openEdges = 0;         // boundary edges not on exactly two boundary faces
    double size = 0.0;         // the model's diagonal
    // Shells: edges of more than two elements, and the boundary edges (of
    // one element) as node pairs.
    int overSharedEdges = 0;
    std::vector<std::pair<int, int>> shellBoundary;
};

TMeshReport CheckMesh(const CGridModel& model);

// Node numbers (1-based) whose coordinates satisfy the test.
template <class F>
std::vector<int> NodesWhere(const CGridModel& model, F&& test);

// The MSH 2.2 text: 16-node solids go out as 20-node ones with their
// missing mid-edge nodes added at the edges' midpoints, 8- and 6-node shells
// as types 16 and 9 at their nodes' mean points, beams as lines (type 1).
std::string WriteGmsh(const CGridModel& model);
// The model's mesh as C3D20 and C3D15, S8 and S6 (each node's thickness the
// distance of its two points, else the given one) and B32R with the beams'
// middles added (the first beam's circular section, tube or solid, for
// all; CalculiX takes a tube only on B32R), of one isotropic material, the
// node records and the nodes' held values; the loads and the step are the
// caller's (appended after the returned text). EALL holds every element.
std::string WriteCalculixMesh(const CGridModel& model, double E, double nu, float shellThickness = 0.0f);
// The number CalculiX gives element e (1-based) and the face of ours that
// maps to its face code (S1..S6).
int CalculixFace(const CGridModel& model, int element, int face);

// Runs gmsh -check on the text and its quality plugin; true when it reads
// the mesh without an error, with the smallest scaled Jacobian it reports.
bool GmshAccepts(const std::filesystem::path& dir, const std::string& msh, double& minJacobian, std::string& log);

#include "MeshCheckerNodes.h"

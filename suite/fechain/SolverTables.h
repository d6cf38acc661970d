#pragma once
// Reads the solver table file of one model ("%s.dat": tables 1 to 5 as the
// FE document writes them) into a model the chain computes: materials with
// their shell thickness or bar section, node groups and coordinates, element
// groups, weight, face pressures and temperatures per load variant, and the
// constraints, forces, springs and masses of table 4. What the chain does
// not compute (matrix superelements, elastic links, initial stresses) is
// refused with its reason. A file of several superelements and their
// assemblies becomes one model: each piece (a superelement, or a member of
// an assembly) takes the node, element and material slots after the pieces
// before it, and the nodes that members share in an assembly are tied DOF
// by DOF.
#include <string>
#include <vector>

class CGridModel;

// The share of the model one of `parts` processes keeps: the nodes go to
// the parts in node-serial slabs (NodeSlabs), and a part keeps only the
// elements with a node in its slab; loads on the others are passed over.
struct TModelPart {
    int part = 0;
    int parts = 1;
};

// The slots one piece took in the model, and its superelement's number.
struct TModelPiece {
    int superelement = 1;
    int firstNode = 1, lastNode = 0;
    int firstElement = 1, lastElement = 0;
    std::vector<int> external; // table 2.11's node slots
};

// On success the model holds the tables (all of them, or the elements of
// the part), linked and numbered; on failure `error` says why (with the
// line) and the model is left empty. A part keeps all elements where a node
// type has other than 3 or 6 DOFs.
// The pieces, in the order their result files are numbered, go to
// `pieces`. A model of several pieces is kept whole by every part. Table
// 1's SHIFT goes to `shift`.
bool ReadSolverTables(const std::string& path, CGridModel& model, std::string& error, TModelPart part = {},
                      std::vector<TModelPiece>* pieces = nullptr, double* shift = nullptr);

// The first node serial of each of `parts` slabs of about equal DOF counts,
// and the node count at the end (parts + 1 entries).
std::vector<int> NodeSlabs(const std::vector<int>& dofCounts, int parts);

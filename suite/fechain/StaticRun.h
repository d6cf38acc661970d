#pragma once
// The steps of a static run that Gorrick, Juniver and Zarmont share: the
// PETSc session, the solve of every load variant by the method key, the
// work file of node values between Gorrick and Juniver, and the result
// files the FE document reads: "%s_DISPL.001" (a block of node-serial
// 28-byte records per variant), "%s_STRESS.001" (per variant, every element
// in table order with its type's result-point count of 36-byte records) and
// the load-step index "%s_res.001" (one set of one step per variant).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FeSystem.h"
#include "RunProtocol.h"
#include "SolverTables.h"

// PetscInitialize with the options file when it exists; PetscFinalize at
// the end of the scope.
class TPetscSession {
public:
    TPetscSession(int& argc, char**& argv, const std::string& optionsFile);
    ~TPetscSession();
    TPetscSession(const TPetscSession&) = delete;
    TPetscSession& operator=(const TPetscSession&) = delete;
    bool Started() const { return started; }
    bool UsedOptionsFile() const { return withFile; }

private:
    bool started = false;
    bool withFile = false;
};

using TNodeValues = std::vector<std::vector<double>>; // per variant: all node DOFs

// The load variants of the model (at least one).
int VariantCount(const CGridModel& model);

// Solves K u = F for every variant; the method key as on Gorrick's command
// line ("veltor", "mumps", "pardiso", or an iterative KSP type such as
// "cg"). Answers kRunDone or the failure's code (logged). Given the model
// again as spent, an iterative solve clears it once it has formed the
// stiffness and the loads; the caller then has only the map.
unsigned SolveStatic(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const std::string& method,
                     TNodeValues& solution, CGridModel* spent = nullptr);

bool WriteNodeValuesWork(const std::string& path, const TDofMap& map, const TNodeValues& solution);
bool ReadNodeValuesWork(const std::string& path, const TDofMap& map, TNodeValues& solution, std::string& error);

// Writes the result files (rank 0): a displacement and a stress file
// numbered 1, 2, ... for each piece (the whole model as 1 without pieces)
// and the step index; kRunDone or the failure's code. Block n's stresses
// take load variant n's temperatures, unless the blocks are no variants
// (the frames of a dynamic response: their motion is that of the loads
// alone).
// An element's records of block n computed otherwise than from the
// block's node values (a combination of the modes' own stresses).
using TElementRecords =
    std::function<bool(const CBaseFE& element, std::size_t block, int points, std::vector<float>& records, std::string& error)>;
unsigned WriteResultFiles(TRunProtocol& protocol, const CGridModel& model, const TDofMap& map, const std::string& stem,
                          const TNodeValues& solution, int feature, const std::vector<TModelPiece>& pieces = {},
                          bool variantTemperatures = true, const TElementRecords* recordsOf = nullptr);

// One block of node-serial 28-byte records (the node's DOF count and its
// values, six floats) of all node DOF values, or of the nodes of the
// listed serials.
bool WriteNodalBlock(std::FILE* file, const TDofMap& map, const std::vector<double>& values,
                     const std::vector<int>* serials = nullptr);
// The load-step index: `sets` sets of one step each (number 1 at t = 1).
bool WriteStepIndex(const std::string& path, int sets, int feature);

// The name the document gives the numbered result files of a superelement.
std::string ResultFileName(const std::string& stem, const char* kind, int number = 1);

#pragma once
// The FE document as far as the solver runs need it: the path stem every
// solver file is named from, the models, the calculation, modal and CMS
// options, the fitting the document was built for, and the files the runs
// hand to the solver programs. Result reading and the clean-up of solver
// files are virtual, so the document kinds (and tests) give their own.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CalcOptions.h"
#include "SolverMethods.h"

class CGridModel;
class TOrvElement;

class TGridDoc {
public:
    TGridDoc() = default;
    TGridDoc(const TGridDoc&) = delete;
    TGridDoc& operator=(const TGridDoc&) = delete;
    virtual ~TGridDoc();

    // The model list; the document owns what is added.
    void AddModel(CGridModel* model);
    CGridModel* GetFirstModel() const { return Models.empty() ? nullptr : Models.front(); }
    const std::vector<CGridModel*>& GetModels() const { return Models; }

    void SetChangeWord(std::int32_t word) { ChangeWord = word; }
    std::int32_t GetChangeWord() const { return ChangeWord; }

    // The solvers' data file of one model (header and records); false when
    // the file cannot be created or written.
    bool WriteModelDatFile(const std::string& path, const CGridModel* model) const;
    // The data file of every model into an open stream; false on a write error.
    bool WriteDatFile(std::FILE* stream) const;
    // The first model's text model file; false without a model or a file.
    bool WriteFirstModelText(const std::string& path) const;
    // The equation solver's PETSc options; nothing when the file cannot be made.
    void WritePetscOptions(const std::string& path) const;
    // The one-line method file of the static programs.
    void WriteMethodFile(const std::string& path) const;
    // The method tables of the eigenproblem.
    void WriteModalMethodFile(const std::string& path) const;
    // The eigenproblem and CMS programs take no options file of ours.
    void WriteModalPetscOptions(const std::string&) const {}
    void WriteCmsPetscOptions(const std::string&) const {}

    // Reads "%s_res.001" of the stem (of a fitting document: of the first
    // variant suffix that has one); false when it cannot be opened or read.
    virtual bool ReadResults();
    // A fitting document: the 35 work files of each variant suffix; an FE
    // model document: its result files.
    virtual void DeleteSolverFiles();
    // A fitting document: the work and result files of every variant suffix.
    virtual void ClearResults(std::int32_t kinds);

    // The full path of the document without its extension.
    std::string PathStem;
    TOrvElement* Fitting = nullptr; // not owned
    CCalcOptions CalcOptions;
    CFormOptions FormOptions;
    // The plastic run of a fitting: 1 first autofrettage phase, 3 second.
    std::int32_t AutofrettageStage = 0;
    std::int32_t ChangeWord = 0;

protected:
    std::vector<CGridModel*> Models; // owned
};

// The result suffixes a run of the FE programs leaves after a prefix.
extern const char* const GridResultSuffixes[6];

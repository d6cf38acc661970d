#pragma once
// The result files a run is about to write over, moved aside while it runs:
// a run that fails or is stopped takes away what it wrote and puts the
// previous files back whole, so that they never mix with a part of the new
// ones; a run that ends drops those it replaced. The programs name their
// files in either case and number them by superelement, so the folder is
// listed and every result file of a prefix is taken, whatever its case or
// number. Paths are 8-bit (CP1251).
#include <string>
#include <vector>

class TPreviousResults {
public:
    // Moves aside every result file of each prefix (a path stem) that exists.
    explicit TPreviousResults(std::vector<std::string> prefixes);
    TPreviousResults(const TPreviousResults&) = delete;
    TPreviousResults& operator=(const TPreviousResults&) = delete;
    // Neither kept nor restored: restored.
    ~TPreviousResults();

    // The run ended: each kind of result it wrote under a prefix (static
    // results, modes, matrix, step index) replaces the previous files of
    // that kind there; the others come back, so that a modal run leaves the
    // static results as they were. The report goes with static results.
    void Keep();
    // The run clears every earlier result (the plastic runs do so first):
    // when it ends, all the previous files go.
    void Cleared() { m_Cleared = true; }
    // The run did not end: the result files of the prefixes now on disk go
    // and the previous ones come back; answers whether results came back
    // (a step index or a report alone is none).
    bool Restore();
    bool HadAny() const { return !m_Moved.empty(); }

    // Whether a file name, taken after its prefix, names a result file (any
    // case): "_DISPL.003", ".F13", "_MSE.txt", ".report" ...
    static bool IsResultTail(const std::string& tail);

private:
    struct TFile {
        std::string Path;
        std::size_t Prefix; // index into m_Prefixes
        int Family;         // the kind of result
    };
    // The result files of the prefixes on disk now.
    std::vector<TFile> ResultFilesOnDisk() const;

    std::vector<std::string> m_Prefixes;
    std::vector<TFile> m_Moved; // the files whose previous one is aside
    bool m_Done = false;
    bool m_Cleared = false;
};

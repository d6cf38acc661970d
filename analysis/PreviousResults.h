#pragma once
// The result files a run is about to write over, moved aside while it runs:
// a run that fails or is stopped takes away what it wrote and puts the
// previous files back whole, so that they never mix with a part of the new
// ones; a run that ends drops them. The programs name their files in either
// case and number them by superelement, so the folder is listed and every
// result file of a prefix is taken, whatever its case or number. Paths are
// 8-bit (CP1251).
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

    // The run ended: the files moved aside go.
    void Keep();
    // The run ended: the files it wrote again go, the others come back (a
    // modal run leaves the static results as they were).
    void KeepUnwritten();
    // The run did not end: the result files of the prefixes now on disk go
    // and the previous ones come back; answers whether results came back
    // (a step index or a report alone is none).
    bool Restore();
    bool HadAny() const { return !m_Moved.empty(); }

    // Whether a file name, taken after its prefix, names a result file (any
    // case): "_DISPL.003", ".F13", "_MSE.txt", ".report" ...
    static bool IsResultTail(const std::string& tail);

private:
    // The result files of the prefixes on disk now.
    std::vector<std::string> ResultFilesOnDisk() const;

    std::vector<std::string> m_Prefixes;
    std::vector<std::string> m_Moved; // the paths whose previous file is aside
    bool m_Done = false;
};

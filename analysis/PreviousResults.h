#pragma once
// The result files a run is about to write over, moved aside while it runs:
// a run that fails or is stopped takes away what it wrote and puts the
// previous files back whole, so that they never mix with a part of the new
// ones; a run that ends drops them. Paths are 8-bit (CP1251).
#include <string>
#include <vector>

class TPreviousResults {
public:
    // Moves aside every file of the list that exists.
    explicit TPreviousResults(std::vector<std::string> paths);
    TPreviousResults(const TPreviousResults&) = delete;
    TPreviousResults& operator=(const TPreviousResults&) = delete;
    // Not kept: restored.
    ~TPreviousResults();

    // The run ended: the files moved aside go.
    void Keep();
    // The run did not end: its files of the list go and the previous ones
    // come back; answers whether any previous file came back.
    bool Restore();
    bool HadAny() const { return !m_Moved.empty(); }
    // Whether a previous file of a name that ends so was set aside.
    bool Brought(const std::string& suffix) const;

    // The result files of one prefix of a run.
    static void AddResultFiles(std::vector<std::string>& paths, const std::string& prefix);

private:
    std::vector<std::string> m_Paths;
    std::vector<std::string> m_Moved; // the paths whose previous file is aside
    bool m_Done = false;
};

/*
 * Protects earlier result files during a run by renaming them with a suffix and later deciding the
 * fate of each. The constructor moves them aside; then Keep drops the replaced families and brings
 * back the rest, or Restore deletes the new files and brings back all it can. Either sets m_Done,
 * without which the destructor restores. All of them find files through ResultFilesOnDisk, which
 * matches names by prefix and tail.
 */
#include "PreviousResults.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "CaseTables.h"
#include "Cp1251.h"
#include "PosixFileSystem.h"

namespace {
// The kinds of result a run writes together: a run that writes one file of
// a kind under a prefix replaces that kind there whole.
enum TFamily { Static, Modes, Matrix, StepIndex, Report };

struct TTail {
    const char* Text;
    bool Numbered; // three digits follow, by superelement or member
    TFamily Family;
};
const TTail Tails[] = {
    {"_displ.", true, Static},         {"_stress.", true, Static},        {"_strain.", true, Static},
    {"_pstrain.", true, Static},       {"_pstress.", true, Static},       {"_react.001", false, Static},
    {"_initstrain.001", false, Static}, {"_limitload.txt", false, Static}, {"_eigform.", true, Modes},
    {".f13", false, Modes},            {"_mse.txt", false, Matrix},       {"_res.001", false, StepIndex},
    // The assessment of the static results.
    {".report", false, Report},
};

std::string Lower(std::string text)
{
    StrToLower(text.data());
    return text;
}

// The family of a name's tail after its prefix; -1 for no result file.
int FamilyOf(const std::string& tail)
{
    const std::string lower = Lower(tail);
    for (const TTail& t : Tails) {
        const std::size_t size = std::strlen(t.Text);
        if (!t.Numbered && lower == t.Text)
            return t.Family;
        // "_DISPL.003" is lowered, its first 7 characters match "_displ." and the 3 left are
        // digits, so it is Static. "_displ.12" is one character short and gives -1.
        if (t.Numbered && lower.size() == size + 3 && lower.compare(0, size, t.Text) == 0 &&
            std::all_of(lower.begin() + static_cast<std::ptrdiff_t>(size), lower.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            return t.Family;
    }
    return -1;
}

// The suffix keeps a moved file out of later listings, since no tail in the table ends with it.
std::string Aside(const std::string& path)
{
    return path + ".previous";
}

bool Rename(const std::string& from, const std::string& to)
{
    return std::rename(Cp1251ToUtf8(from).c_str(), Cp1251ToUtf8(to).c_str()) == 0;
}

void Remove(const std::string& path)
{
    std::remove(Cp1251ToUtf8(path).c_str());
}
} // namespace

bool TPreviousResults::IsResultTail(const std::string& tail)
{
    return FamilyOf(tail) >= 0;
}

std::vector<TPreviousResults::TFile> TPreviousResults::ResultFilesOnDisk() const
{
    std::vector<TFile> files;
    for (std::size_t p = 0; p < m_Prefixes.size(); ++p) {
        const std::string& prefix = m_Prefixes[p];
        // The prefix "run/Pipe1" gives the folder "run/" and the stem "pipe1". "PIPE1_Displ.003"
        // then has the tail "_Displ.003" and is taken, while "Pipe12_displ.003" leaves
        // "2_displ.003", which is no result.
        const std::size_t slash = prefix.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
        const std::string stem = Lower(prefix.substr(folder.size()));
        std::vector<std::string> names;
        PosixListFolder(folder.empty() ? "." : Cp1251ToUtf8(folder).c_str(), names);
        for (const std::string& utf8 : names) {
            const std::string name = Utf8ToCp1251(utf8);
            if (name.size() <= stem.size() || Lower(name.substr(0, stem.size())) != stem)
                continue;
            const int family = FamilyOf(name.substr(stem.size()));
            if (family >= 0)
                files.push_back({folder + name, p, family});
        }
    }
    return files;
}

TPreviousResults::TPreviousResults(std::vector<std::string> prefixes) : m_Prefixes(std::move(prefixes))
{
    for (const TFile& file : ResultFilesOnDisk()) {
        // Prefixes given twice list a file twice.
        if (std::any_of(m_Moved.begin(), m_Moved.end(), [&](const TFile& f) { return f.Path == file.Path; }))
            continue;
        // A copy left aside under this name would stand in the way of the rename.
        Remove(Aside(file.Path));
        // A file that could not be renamed is not recorded, so Keep and Restore do not look for
        // its copy.
        if (Rename(file.Path, Aside(file.Path)))
            m_Moved.push_back(file);
    }
}

TPreviousResults::~TPreviousResults()
{
    if (!m_Done)
        Restore();
}

void TPreviousResults::Keep()
{
    m_Done = true;
    // The moved files carry the suffix, so this listing shows what lies under the plain names
    // after the run.
    const std::vector<TFile> written = ResultFilesOnDisk();
    // An index of -1 stands for any prefix.
    const auto wrote = [&](std::size_t prefix, int family) {
        return std::any_of(written.begin(), written.end(), [&](const TFile& f) {
            return (f.Prefix == prefix || prefix == std::size_t(-1)) && f.Family == family;
        });
    };
    // If a run wrote just "_eigform.001", the earlier ".f13" of that prefix is dropped with the
    // other modes, while its "_displ.001" comes back.
    for (const TFile& file : m_Moved) {
        // The report goes with the static results it assessed, whichever
        // prefix they lie under.
        const bool replaced = m_Cleared || (file.Family == Report ? wrote(std::size_t(-1), Static)
                                                                  : wrote(file.Prefix, file.Family));
        if (replaced)
            Remove(Aside(file.Path));
        else
            Rename(Aside(file.Path), file.Path);
    }
}

bool TPreviousResults::Restore()
{
    m_Done = true;
    // New files go first, including those with no predecessor, which no rename would overwrite.
    for (const TFile& file : ResultFilesOnDisk())
        Remove(file.Path);
    bool any = false;
    // The rename stands first in the condition, so step indexes and reports are put back too,
    // though they do not count in the answer.
    for (const TFile& file : m_Moved)
        if (Rename(Aside(file.Path), file.Path) && file.Family != StepIndex && file.Family != Report)
            any = true;
    return any;
}

// The interpreter of the command language: the table of names, the split of
// a line into fields, the shared after-effects of the handlers and the
// command file runner.
#include "CmdLine.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "CaseTables.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "RecordIO.h"
#include "SolverWorkFiles.h"
#include "TextTools.h"

// Its document, view and shell start as null and are set from outside. The handlers and helpers
// test for null, so a line may arrive before they are connected.
TCmdLine CommandInterpreter;

// Execute searches from the top with an exact comparison against an upper-cased line, so a name
// with a lower-case letter would never match. The size is stated here and in the class: with fewer
// entries than 86 the rest would hold null names and break the comparison. Names may share a
// handler, which can tell them apart by field 0. Nothing makes a listed name answer false like an
// unknown one; Accept answers true without doing any work.
const TCmdLine::TEntry TCmdLine::CommandTable[86] = {
    {"ACEL", &TCmdLine::Acel},           {"?", &TCmdLine::Help},
    {"H", &TCmdLine::Help},              {"HELP", &TCmdLine::Help},
    {"ADDLOAD", &TCmdLine::Nothing},     {"FILNAME", &TCmdLine::Nothing},
    {"RESUME", &TCmdLine::Resume},       {"ESEL", &TCmdLine::Esel},
    {"ESLN", &TCmdLine::Esln},           {"NRENUM", &TCmdLine::NRenum},
    {"STIFF", &TCmdLine::Nothing},       {"MASS", &TCmdLine::Nothing},
    {"DAMP", &TCmdLine::Nothing},        {"EDEL", &TCmdLine::EDel},
    {"NDEL", &TCmdLine::NDel},           {"EMODIF", &TCmdLine::EModif},
    {"ADDLINK", &TCmdLine::AddLink},     {"N", &TCmdLine::Node},
    {"E", &TCmdLine::Element},           {"MOVE", &TCmdLine::Move},
    {"CMSEL", &TCmdLine::CmSel},         {"NSEL", &TCmdLine::Nsel},
    {"NUMCMP", &TCmdLine::NumCmp},       {"CMSOPT", &TCmdLine::Nothing},
    {"FORMOPT", &TCmdLine::FormOpt},     {"DYNOPT", &TCmdLine::DynOpt},
    {"SEISMOPT", &TCmdLine::SeismOpt},   {"VIBROPT", &TCmdLine::VibrOpt},
    {"SOLVE", &TCmdLine::Accept},        {"NSLE", &TCmdLine::Nsle},
    {"ALLSEL", &TCmdLine::AllSel},       {"M", &TCmdLine::Master},
    {"CM", &TCmdLine::Cm},               {"CMDEL", &TCmdLine::CmDel},
    {"SAVE", &TCmdLine::Save},           {"W", &TCmdLine::Winkler},
    {"WDEL", &TCmdLine::WDel},           {"DELINN", &TCmdLine::DelInn},
    {"D", &TCmdLine::Constrain},         {"DDEL", &TCmdLine::FreeDofs},
    {"SEADD", &TCmdLine::SeAdd},         {"SE", &TCmdLine::Nothing},
    {"SEACTIV", &TCmdLine::Nothing},     {"SEDEL", &TCmdLine::SeDel},
    {"ETADD", &TCmdLine::EtAdd},         {"ET", &TCmdLine::Et},
    {"ETACTIV", &TCmdLine::Accept},      {"ETDEL", &TCmdLine::EtDel},
    {"MATADD", &TCmdLine::MatAdd},       {"MAT", &TCmdLine::Nothing},
    {"MATACTIV", &TCmdLine::Nothing},    {"MATDEL", &TCmdLine::Nothing},
    {"SECADD", &TCmdLine::SecAdd},       {"SEC", &TCmdLine::Nothing},
    {"SECACTIV", &TCmdLine::Nothing},    {"SECDEL", &TCmdLine::Nothing},
    {"LOADVADD", &TCmdLine::Nothing},    {"LOADV", &TCmdLine::Nothing},
    {"LOADVACTIV", &TCmdLine::Nothing},  {"LOADVDEL", &TCmdLine::Nothing},
    {"KWT", &TCmdLine::Accept},          {"DLIST", &TCmdLine::Accept},
    {"ELIST", &TCmdLine::List},          {"NLIST", &TCmdLine::List},
    {"ETLIST", &TCmdLine::List},         {"F", &TCmdLine::Force},
    {"FDEL", &TCmdLine::FreeDofs},       {"PRESS", &TCmdLine::Press},
    {"P", &TCmdLine::Press},             {"T", &TCmdLine::Temperature},
    {"PDEL", &TCmdLine::PDel},           {"SDEL", &TCmdLine::SDel},
    {"CE", &TCmdLine::Ce},               {"CERIG", &TCmdLine::CeRig},
    {"CEDEL", &TCmdLine::CeDel},         {"NUMOFF", &TCmdLine::NumOff},
    {"FSUM", &TCmdLine::Accept},         {"LOADSCALE", &TCmdLine::LoadScale},
    {"VIBR", &TCmdLine::Vibr},           {"POLYGARMONIC", &TCmdLine::Vibr},
    {"SHOWGRAPH", &TCmdLine::Graph},     {"GRAPH", &TCmdLine::Graph},
    {"TURNOUT", &TCmdLine::TurnOut},     {"POEL", &TCmdLine::Poel},
    {"DELPOEL", &TCmdLine::FreeDofs},    {"OPT", &TCmdLine::Opt},
};

void ShowCommandHelp(TCmdShell* shell, const char* helpFile, int topic)
{
    if (shell == nullptr)
        return;
    std::string path = shell->ProgramFolder();
    // The separator is added only where the folder lacks one, and an empty folder leaves the bare
    // file name, not one at the root.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    shell->ShowHelpContext(path + helpFile, topic);
}

std::int32_t TCmdFields::Int(int k) const
{
    return Has(k) ? TextToInt(fields[k]) : 0;
}

double TCmdFields::Double(int k) const
{
    return Has(k) ? TextToDouble(fields[k]) : 0.0;
}

std::int32_t TCmdFields::Truncated(int k) const
{
    // The range is tested before the cast, because converting a double outside the integer range
    // is undefined in C++. -2.7 gives -2, while 3000000000 and a NaN, which fails both
    // comparisons, give 0.
    const double value = Double(k);
    // A value no integer holds counts as no number.
    return value > -2147483648.0 && value < 2147483648.0 ? static_cast<std::int32_t>(value) : 0;
}

bool TCmdFields::Is(int k, const char* word) const
{
    return Has(k) && CompareNoCase(fields[k], word) == 0;
}

bool TCmdLine::GraphCommand(const TCmdFields&)
{
    return true;
}

bool TCmdLine::AuxCommand(const TCmdFields&)
{
    return true;
}

bool TCmdLine::Execute(char* line)
{
    // A reason left by an earlier line must not be taken for this one's, as many handlers answer
    // false without giving any.
    Refusal.clear();
    StrToUpper(line);
    std::vector<std::string> texts;
    const char* start = line;
    // Each comma ends a field, and empty fields keep their place: "N,,5" gives "N", "" and "5",
    // where field 1 is present but empty and reads as number 0. An empty line still gives one
    // empty field, so fields[0] below exists.
    for (;;) {
        const char* comma = std::strchr(start, ',');
        std::string field = comma != nullptr ? std::string(start, comma) : std::string(start);
        std::vector<char> trimmed(field.size() + 1);
        TrimCopy(field.c_str(), trimmed.data(), trimmed.size());
        texts.emplace_back(trimmed.data());
        if (comma == nullptr)
            break;
        start = comma + 1;
    }
    // The pointers are taken only when texts is complete, since growing the vector moves the
    // strings and would leave earlier pointers dangling. They live no longer than this call, so a
    // handler must copy any text it keeps.
    std::vector<char*> fields;
    for (std::string& text : texts)
        fields.push_back(text.data());
    for (const TEntry& entry : CommandTable)
        if (std::strcmp(entry.Name, fields[0]) == 0)
            return (this->*entry.Handler)(TCmdFields(static_cast<int>(fields.size()), fields.data()));
    return false;
}

bool TCmdLine::Execute(std::string& line)
{
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    // The caller gets the upper-cased line back just as with the char overload. Doing it in a
    // destructor covers the case where a handler throws; buffer is declared earlier and so is
    // still alive then.
    struct TCopyBack {
        std::string& line;
        std::vector<char>& buffer;
        ~TCopyBack() { line = buffer.data(); }
    } copyBack{line, buffer};
    return Execute(buffer.data());
}

bool TCmdLine::RunCommandFile(const std::string& path)
{
    // The pointer closes the file on every way out, including a text thrown by a command.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenSolverFile(path, "r"), &std::fclose);
    if (file == nullptr)
        return false;
    // Whole lines, however long: a long line's tail is no command of its own.
    std::string line;
    // The end of the file may close a last line that has no newline. Such a line is still run,
    // while a file ending in a newline gives no extra empty one.
    bool more = true;
    while (more) {
        line.clear();
        // An int, so that EOF stays distinct from a byte of value 255.
        int c = 0;
        while ((c = std::fgetc(file.get())) != EOF && c != '\n')
            line += static_cast<char>(c);
        more = c != EOF;
        if (!more && line.empty())
            break;
        // Only a "!" in the very first column marks a comment; with a blank before it the line
        // goes to Execute and matches no name.
        if (!line.empty() && line[0] == '!')
            continue;
        // The answer is dropped, so an unknown or refused command does not stop the file. A thrown
        // text does end the run, with the earlier lines already carried out. Afterwards Refusal
        // speaks only of the last line executed.
        Execute(line);
    }
    return true;
}

// The constant false lets a handler store its reason and leave in one return statement.
bool TCmdLine::Refuse(std::string reason)
{
    Refusal = std::move(reason);
    return false;
}

CGridModel* TCmdLine::Model() const
{
    // Null without a document, so the handlers that use the model test this result alone.
    return Document != nullptr ? Document->GetActiveModel() : nullptr;
}

void TCmdLine::Help(int topic)
{
    ShowCommandHelp(Shell, CommandHelpFile, topic);
}

void TCmdLine::Redraw()
{
    if (View != nullptr)
        View->RebuildScene();
}

void TCmdLine::MarkModified()
{
    if (Document != nullptr)
        Document->Modified = true;
}

void TCmdLine::Notify(std::int32_t hint)
{
    // The notice goes through the document's own shell, which is a different object from the Shell
    // port of this class.
    if (Document != nullptr && Document->Shell != nullptr)
        Document->Shell->UpdateAllViews(hint, nullptr);
}

bool TCmdLine::Relink(CGridModel& model)
{
    return model.LinkAndNumber();
}

bool TCmdLine::Help(const TCmdFields&)
{
    Help(100810);
    return true;
}

bool TCmdLine::Nothing(const TCmdFields&)
{
    return false;
}

bool TCmdLine::Accept(const TCmdFields&)
{
    return true;
}

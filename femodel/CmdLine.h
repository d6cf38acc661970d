#pragma once
// The command language of the FE model: a line is a command name and
// comma-separated fields; each name of the table has a handler that works on
// the active model of the FE document. What the interpreter needs of the
// shell (help, listings, edition and drawing switches) and of the FE view
// (its rebuild and redraw) it asks through two small ports.
#include <cstdint>
#include <string>

class CGridModel;
class TGridDoc;

// The FE view the command panel hands over with each line.
class TCmdView {
public:
    virtual ~TCmdView() = default;
    // Rebuilds the view's presentation and scene from the document, redraws.
    virtual void RebuildScene() = 0;
    virtual void Redraw() = 0;
};

// The shell's side of the commands.
class TCmdShell {
public:
    virtual ~TCmdShell() = default;
    // The folder of the program's executable.
    virtual std::string ProgramFolder() = 0;
    // Shows the topic of that help file through the application's help
    // context call, keeping and restoring the application's own help file.
    virtual void ShowHelpContext(const std::string& helpFile, int topic) = 0;
    // The global edition mode, told to the document base and the main window.
    virtual void SetEditionMode(int mode) = 0;
    // The two drawing switches of the view layer.
    enum TDrawFlag { GLExtFlag, NewDrawFlag };
    virtual void SetDrawFlag(TDrawFlag flag, bool value) = 0;
};

// The help file of the commands, looked for in the program's folder.
constexpr const char* CommandHelpFile = "veltor.chm";
// Shows the topic; nothing without a shell.
void ShowCommandHelp(TCmdShell* shell, const char* helpFile, int topic);

// The fields of one line: field 0 is the command name. A field past the
// count is absent: no text, number 0.
class TCmdFields {
public:
    TCmdFields(int count, char** fields) : count(count), fields(fields) {}
    int Count() const { return count; }
    bool Has(int k) const { return k >= 0 && k < count; }
    // Null when absent.
    const char* Text(int k) const { return Has(k) ? fields[k] : nullptr; }
    // The standard conversions: leading blanks, a sign, the longest number;
    // anything else ends it, no digits give 0. The "C" decimal point always.
    std::int32_t Int(int k) const;
    double Double(int k) const;
    float Real(int k) const { return static_cast<float>(Double(k)); }
    // A real cut to an integer, as some commands read their numbers.
    std::int32_t Truncated(int k) const;
    // 1-based position of the field among the words ignoring case, 0 when
    // absent or none.
    template <typename... Words> int Word(int k, Words... words) const;
    bool Is(int k, const char* word) const;

private:
    int count;
    char** fields;
};

class TCmdLine {
public:
    TCmdLine() = default;
    TCmdLine(const TCmdLine&) = delete;
    TCmdLine& operator=(const TCmdLine&) = delete;
    virtual ~TCmdLine() = default;

    // SHOWGRAPH and GRAPH; the base does nothing.
    virtual bool GraphCommand(const TCmdFields& fields);
    virtual bool AuxCommand(const TCmdFields& fields);

    void SetDocument(TGridDoc* document) { Document = document; }
    // Upper-cases the line in place, splits it and runs the handler of its
    // name; false for an unknown name. The texts the model operations throw
    // pass out.
    bool Execute(char* line);
    bool Execute(std::string& line);
    // Every line that is no comment ("!" first) goes through Execute; false
    // when the file cannot be opened.
    bool RunCommandFile(const std::string& path);
    bool RunMacro(const std::string&) { return true; }

    // Why the last line was refused, where its command says; empty otherwise.
    std::string Refusal;

    TGridDoc* Document = nullptr; // not owned
    TCmdView* View = nullptr;     // not owned
    TCmdShell* Shell = nullptr;   // not owned

    using THandler = bool (TCmdLine::*)(const TCmdFields& fields);
    struct TEntry {
        const char* Name;
        THandler Handler;
    };
    static const TEntry CommandTable[86];

private:
    CGridModel* Model() const;
    // Notes the reason and answers false.
    bool Refuse(std::string reason);
    void Help(int topic);
    void Redraw();
    void MarkModified();
    void Notify(std::int32_t hint);
    bool Relink(CGridModel& model);

    bool Help(const TCmdFields& f);
    bool Nothing(const TCmdFields& f);
    bool Accept(const TCmdFields& f);
    bool Graph(const TCmdFields& f) { return GraphCommand(f); }
    // Document, help and options (CmdDocumentCommands.cpp).
    bool Resume(const TCmdFields& f);
    bool Save(const TCmdFields& f);
    bool SeAdd(const TCmdFields& f);
    bool SeDel(const TCmdFields& f);
    bool List(const TCmdFields& f);
    bool FormOpt(const TCmdFields& f);
    bool DynOpt(const TCmdFields& f);
    bool SeismOpt(const TCmdFields& f);
    bool VibrOpt(const TCmdFields& f);
    bool Opt(const TCmdFields& f);
    bool Et(const TCmdFields& f);
    bool EtAdd(const TCmdFields& f);
    bool EtDel(const TCmdFields& f);
    bool MatAdd(const TCmdFields& f);
    bool SecAdd(const TCmdFields& f);
    // Selection, nodes, elements and numbering (CmdModelCommands.cpp).
    bool Esel(const TCmdFields& f);
    bool Nsel(const TCmdFields& f);
    bool Nsle(const TCmdFields& f);
    bool Esln(const TCmdFields& f);
    bool AllSel(const TCmdFields& f);
    bool Cm(const TCmdFields& f);
    bool CmSel(const TCmdFields& f);
    bool CmDel(const TCmdFields& f);
    bool Node(const TCmdFields& f);
    bool Element(const TCmdFields& f);
    bool EDel(const TCmdFields& f);
    bool NDel(const TCmdFields& f);
    bool Move(const TCmdFields& f);
    bool EModif(const TCmdFields& f);
    bool NRenum(const TCmdFields& f);
    bool NumOff(const TCmdFields& f);
    bool NumCmp(const TCmdFields& f);
    bool TurnOut(const TCmdFields& f);
    // Loads, constraints and links (CmdLoadCommands.cpp).
    bool Constrain(const TCmdFields& f);
    bool Force(const TCmdFields& f);
    bool FreeDofs(const TCmdFields& f);
    bool DelInn(const TCmdFields& f);
    bool Acel(const TCmdFields& f);
    bool Press(const TCmdFields& f);
    bool PDel(const TCmdFields& f);
    bool Temperature(const TCmdFields& f);
    bool SDel(const TCmdFields& f);
    bool LoadScale(const TCmdFields& f);
    bool Vibr(const TCmdFields& f);
    bool Winkler(const TCmdFields& f);
    bool WDel(const TCmdFields& f);
    bool Master(const TCmdFields& f);
    bool Ce(const TCmdFields& f);
    bool CeRig(const TCmdFields& f);
    bool CeDel(const TCmdFields& f);
    bool AddLink(const TCmdFields& f);
    bool Poel(const TCmdFields& f);
};

#include "CodeTables.h"

template <typename... Words> int TCmdFields::Word(int k, Words... words) const
{
    return MatchTextNoCase(Text(k), words...);
}

// The interpreter of the command line of the messages panel.
extern TCmdLine CommandInterpreter;

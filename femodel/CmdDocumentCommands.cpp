// The commands on the document, its option records and the application:
// RESUME, SAVE, the superelements, listings, option keys, OPT, and the
// element types, materials and sections of the active model.
#include <string>

#include "CmdLine.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "PathNames.h"
#include "TextError.h"

namespace {
// How many rows or coefficients an option key may ask for: each costs memory.
constexpr std::int32_t kMaxOptionRows = 1000000;

// The limit is checked before a table is resized, so a refused count leaves the table as it was:
// 1000000 passes, 1000001 and -1 throw. The throw leaves the handler and Execute both, so the
// caller sees an exception here and not the false that a bad row number gives.
std::int32_t CheckedCount(std::int32_t n)
{
    if (n < 0 || n > kMaxOptionRows)
        ThrowText("Нарушение дипазона");
    return n;
}

// The document's folder in front of the name; the working folder (no
// prefix) while the document has no file.
std::string CommandFilePath(const TGridDoc& document, const TCmdFields& f)
{
    // "SAVE,beam,txt" gives the folder followed by "BEAM.TXT", since Execute has upper-cased the
    // line by then. Has guards both fields because Text answers null for an absent one, and a null
    // must not reach the string addition. The dot is put in even without an extension.
    const std::string& path = document.GetPathName();
    return FolderOfPath(path) + (f.Has(1) ? f.Text(1) : "") + "." + (f.Has(2) ? f.Text(2) : "");
}
} // namespace

namespace {
// A fitting's models are built from its parameters and shared with it: the
// commands that would free them refuse.
constexpr char FittingModels[] = "модели детали строятся по её параметрам";
} // namespace

bool TCmdLine::Resume(const TCmdFields& f)
{
    if (Document == nullptr)
        return false;
    if (Document->Fitting != nullptr)
        return Refuse(std::string("Модель не заменена: ") + FittingModels);
    // The file is read beside the models there are; only when it read do
    // they go, so that a bad file leaves the document as it was.
    const int before = Document->GetModelCount();
    // The path is built before loading because it serves twice: to open the file and to complete
    // the message. It is put in front of the error only where the error does not name it already.
    const std::string path = CommandFilePath(*Document, f);
    std::string error;
    if (!Document->LoadModelFile(path, &error))
        return Refuse(error.find(path) != std::string::npos ? error : path + ": " + error);
    // The old models stand in front of the ones just read, so deleting index 0 as many times as
    // there were models before removes exactly those. With 2 old models and 1 new, two deletions
    // leave the new one at index 0.
    for (int i = 0; i < before; ++i)
        Document->DeleteModel(0);
    Document->DeleteAssemblies();
    Redraw();
    return true;
}

bool TCmdLine::Save(const TCmdFields& f)
{
    if (Document == nullptr)
        return false;
    std::string error;
    // Refuse runs only when the save fails; it stores the error text and supplies the false.
    return Document->SaveModelFile(CommandFilePath(*Document, f), &error) || Refuse(error);
}

bool TCmdLine::SeAdd(const TCmdFields&)
{
    if (Document == nullptr)
        return false;
    // The new model becomes the active one, so the commands that follow reach it through Model().
    Document->SetActiveModel(Document->AddModel());
    return true;
}

bool TCmdLine::SeDel(const TCmdFields& f)
{
    if (Document != nullptr && Document->Fitting != nullptr)
        return Refuse(std::string("Суперэлемент не удалён: ") + FittingModels);
    // The command counts superelements from 1 and the document from 0: "SEDEL,2" deletes index 1.
    // Without a number the index passed is -1, and DeleteModel's answer decides the result. The
    // modified mark and the view notice follow only a deletion that succeeded.
    if (Document == nullptr || !Document->DeleteModel(f.Int(1) - 1))
        return false;
    MarkModified();
    Notify(36864);
    return true;
}

bool TCmdLine::List(const TCmdFields& f)
{
    if (Document == nullptr)
        return false;
    // Three names of the command table share this handler, so field 0, the command name itself,
    // selects the listing. ETLIST takes the default branch.
    switch (f.Word(0, "ELIST", "NLIST", "ETLIST")) {
    case 1:
        Document->ListElements();
        break;
    case 2:
        Document->ListNodes();
        break;
    default:
        Document->ListElementTypes();
    }
    return true;
}

bool TCmdLine::FormOpt(const TCmdFields& f)
{
    if (Document == nullptr)
        return false;
    CFormOptions& o = Document->FormOptions;
    // Indexed by key - 1, so the order must follow the key words of the call below.
    // "FORMOPT,MaxIt,500" matches word 5 and writes 500 through words[4]. The null slot holds the
    // place of EpsIt, a float that case 6 handles; without that case the default branch would
    // write through null.
    std::int32_t* const words[] = {&o.Solver, &o.cProVec, &o.Solver,  &o.PCType,   &o.MaxIt,
                                   nullptr,   &o.uAddm,   &o.cFreIter, &o.cFreOut, &o.cFreMax};
    const int key = f.Word(1, "Method", "cProVec", "Solver", "PCType", "MaxIt", "EpsIt", "uAddm", "cFreIter",
                           "cFreOut", "cFreMax", "EpsFre", "RangeFre", "TypNorm", "H", "?");
    switch (key) {
    case 0:
        return false;
    case 6:
        o.EpsIt = f.Real(2);
        break;
    case 11:
        o.EpsFre = f.Real(2);
        break;
    case 12:
        o.RangeFre[0] = f.Real(2);
        o.RangeFre[1] = f.Real(3);
        break;
    case 13:
        o.TypNorm = f.Int(2);
        break;
    case 14:
    // Help changes no option, so it returns before the modified mark.
    case 15:
        Help(100930);
        return true;
    default:
        *words[key - 1] = f.Int(2);
        break;
    }
    MarkModified();
    return true;
}

bool TCmdLine::DynOpt(const TCmdFields& f)
{
    if (Document == nullptr)
        return false;
    CDynOptions& o = Document->DynOptions;
    std::int32_t* const words[] = {&o.MET,      &o.TypStep, &o.TypAcel, &o.TypForce, &o.DynAsSta,
                                   &o.TypNeli,  &o.OutRes,  &o.NStep,   &o.NCheck};
    float* const reals[] = {&o.DispInc, &o.DispDec, &o.mInc, &o.mDec};
    // The position in this list chooses the target: 1 to 9 index the integer words, 10 to 13 the
    // single reals, 14 and 15 the pairs, and the rest have branches of their own. "DYNOPT,MINC,2"
    // is key 12 and sets reals[2]. A word inserted in the middle shifts every range after it.
    const int key = f.Word(1, "MET", "TYPSTEP", "TYPACEL", "TYPFORCE", "DYNASSTA", "TYPNELI", "OUTRES", "NSTEP",
                           "NCHECK", "DISPINC", "DISPDEC", "MINC", "MDEC", "PARAM", "DAMP", "TIME", "DT", "CSTEP",
                           "STEP", "H", "?");
    if (key == 0)
        return false;
    if (key <= 9) {
        *words[key - 1] = f.Int(2);
    } else if (key <= 13) {
        *reals[key - 10] = f.Real(2);
    } else if (key == 14 || key == 15) {
        float* pair = key == 14 ? o.Param : o.Damp;
        // Both members are written each time. An absent second number reads as 0 and replaces the
        // old value, so "DYNOPT,DAMP,0.1" leaves the pair as 0.1 and 0.
        pair[0] = f.Real(2);
        pair[1] = f.Real(3);
    } else if (key == 16) {
        o.Time = f.Real(2);
    } else if (key == 17) {
        o.dt = f.Real(2);
    } else if (key == 18) {
        o.steps.SetRowCount(CheckedCount(f.Int(2)));
    } else if (key == 19) {
        const std::int32_t row = f.Int(2);
        // Rows are numbered from 1 in the command. STEP fills a row that exists and never adds
        // one; CSTEP sets their number, so it has to come first when more rows are needed.
        if (row < 1 || row > o.steps.GetRowCount())
            return false;
        CDoubleArray& values = o.steps[row - 1];
        // A row may hold fewer than two values, and the two assignments below need both places.
        if (values.GetCount() < 2)
            values.SetCount(2);
        values[0] = f.Double(3);
        values[1] = f.Double(4);
    } else {
        Help(100920);
        return true;
    }
    MarkModified();
    return true;
}

bool TCmdLine::SeismOpt(const TCmdFields& f)
{
    if (Document == nullptr)
        return false;
    CSeismOptions& o = Document->SeismOptions;
    std::int32_t* const words[] = {&o.TypSpe, &o.cDir, &o.OutRes, &o.uSta, &o.uOtbrFre};
    // CFORM stands first but is no plain word, so the integer words begin at key 2 and are indexed
    // by key - 2: "SEISMOPT,CDIR,3" is key 3 and writes words[1].
    const int key = f.Word(1, "CFORM", "TYPSPE", "CDIR", "OUTRES", "USTA", "UOTBRFRE", "RANGEFRE", "KCORR", "TIME",
                           "H", "?", "TYPCOR", "UYASH");
    // Keys 12 and 13 stand behind the help words and must be turned away here; otherwise they
    // would fall into the last branch, which is meant for keys 10 and 11, and open the help.
    if (key == 0 || key >= 12)
        return false;
    if (key == 1) {
        // A count that differs from the present one replaces the coefficients with zeros, so CFORM
        // has to precede the KCORR lines that fill them.
        o.SetFormCount(CheckedCount(f.Int(2)));
    } else if (key <= 6) {
        *words[key - 2] = f.Int(2);
    } else if (key == 7) {
        o.RangeFre[0] = f.Real(2);
        o.RangeFre[1] = f.Real(3);
    } else if (key == 8) {
        const std::int32_t k = f.Int(2);
        // The coefficient number runs from 1 to the form count; the check keeps the index k - 1
        // inside KCorr.
        if (k < 1 || k > o.GetFormCount())
            return false;
        o.KCorr[static_cast<std::size_t>(k - 1)] = f.Real(3);
    } else if (key == 9) {
        o.Time = f.Real(2);
    } else {
        Help(100940);
        return true;
    }
    MarkModified();
    return true;
}

bool TCmdLine::VibrOpt(const TCmdFields& f)
{
    f.Word(1, "H", "?");
    return false;
}

bool TCmdLine::Opt(const TCmdFields& f)
{
    static const TNameCodeEntry keys[] = {{"KESTRUNE", 1}, {"ORVIASTD", 2}, {"VELTOR", 3}, {"GLEXT", 4},
                                          {"NEWDRAW", 5},  {"H", 6},        {"?", 6},      {nullptr, 0}};
    const std::int32_t key = FindCodeByName(f.Text(1), keys);
    if (key == 0)
        return false;
    // Codes 1 to 3 become edition modes 0 to 2, so ORVIASTD selects mode 1. Without a shell the
    // line is still accepted, only without effect on the mode.
    if (key <= 3) {
        if (Shell != nullptr)
            Shell->SetEditionMode(key - 1);
    } else if (key <= 5) {
        if (Shell != nullptr)
            Shell->SetDrawFlag(key == 4 ? TCmdShell::GLExtFlag : TCmdShell::NewDrawFlag, f.Int(2) != 0);
    } else {
        Help(101280);
    }
    Redraw();
    return true;
}

bool TCmdLine::Et(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const std::int32_t number = f.Int(1);
    // The number is the caller's choice, so it is bounded before SetAt is given the place, and a
    // number already in use is refused and not overwritten. The type is created only after these
    // checks, which leaves nothing to free on a refusal. "ET,5,..." is stored at index 4 with
    // typeNumber 5.
    if (number < 1 || number > kMaxGrownTableSize || model->GetElementType(number) != nullptr)
        return false;
    auto* type = new CElementType(f.Int(2), model);
    type->typeNumber = number;
    model->elementTypes.SetAt(number - 1, type);
    return true;
}

bool TCmdLine::EtAdd(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    // Unlike ET, no number is given here: field 1 goes to the constructor, and the model places
    // the type.
    model->AddElementType(new CElementType(f.Int(1), model));
    return true;
}

bool TCmdLine::EtDel(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int size = model->elementTypes.GetCount();
    // ALL is tested first because as a number it would read as 0. Otherwise the fields are first,
    // last and step, held within the table: with 10 types "ETDEL,0,50" becomes 1, 10, 1. Without
    // any field nothing is deleted and the command still succeeds.
    if (f.Is(1, "ALL"))
        model->DeleteElementTypes(1, size, 1);
    else if (f.Has(1))
        model->DeleteElementTypes(std::max(f.Int(1), 1), std::min(f.Int(2), size), std::max(f.Int(3), 1));
    return true;
}

bool TCmdLine::MatAdd(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    const int kind = f.Word(1, "ISO", "ORTHO");
    if (kind == 0)
        return false;
    // The cast gives both branches of the conditional one pointer type; the two classes have no
    // conversion to each other.
    CMaterial* material = kind == 1 ? static_cast<CMaterial*>(new CMaterialIso) : new CMaterialOrtho;
    model->SetCurrentMaterial(model->AddMaterial(material));
    return true;
}

bool TCmdLine::SecAdd(const TCmdFields& f)
{
    CGridModel* model = Model();
    if (model == nullptr)
        return false;
    CGridSection* section = CGridSection::CreateByKindName(f.Text(1));
    // An unknown kind name yields no section, and the current one stays selected.
    if (section == nullptr)
        return false;
    model->SetCurrentSection(model->AddSection(section));
    return true;
}

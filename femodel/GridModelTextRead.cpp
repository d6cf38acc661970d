// The reader of the text model file: the mesh records rebuild the model, the
// load, option and matrix records are passed over, and every fault goes to
// the solver listing. The file is read into a model of its own, so a reading
// that stops leaves this model as it was.
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CaseTables.h"
#include "ElementAttachList.h"
#include "FEElementFactory.h"
#include "GridModel.h"
#include "ProgressCallback.h"
#include "ReadCancel.h"
#include "RecordIO.h"
#include "SolverWorkFiles.h"
#include "TextError.h"
#include "TextFields.h"
#include "TextTools.h"

namespace {
// Turns a line-by-line text file into model tables. ReadTextFile opens the listing and the input,
// fills a temporary CGridModel through TTextModelReader and hands the contents over with
// TakeContents once Run has returned. Run upper-cases each record, splits it at commas and picks a
// handler by the first word; the handlers share the current record through text and fields. Order
// in the file matters: element types, sections and materials must come before the EBLOCK lines
// that name them, and nodes before their dof records. Error and Warning count a fault and let the
// reading go on, while ThrowText ends it.
const char* const kRangeViolation = "Нарушение дипазона";

// Comma fields keep their places (an empty field stays one); blank-separated
// fields do not.
std::vector<std::string> SplitCommas(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Each pass pushes a field before it can return, so even an empty line gives one empty field
    // and Run may use fields[0] unchecked. "D,5,,1" gives "D", "5", "" and "1".
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(TrimmedText(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

std::vector<std::string> SplitBlanks(const std::string& line)
{
    std::vector<std::string> fields;
    for (std::string_view word : BlankSeparatedWords(line))
        fields.emplace_back(word);
    return fields;
}

// Answers 1 to 6, or 0 for an unknown word: ROTX at index 3 gives 4. The comparison is exact, so
// it relies on Run having upper-cased the record.
int DofIndex(const std::string& word)
{
    static const char* const kNames[6] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
    for (int d = 0; d < 6; ++d)
        if (word == kNames[d])
            return d + 1;
    return 0;
}

// Puts the object in its slot, deleting what was there.
template <typename T> void Replace(CIndexedPtrArray<T>& table, int slot, T* object)
{
    // The slot must be emptied first, because SetAt throws on an occupied one. Detach answers null
    // for an empty slot or one not stored yet, and deleting null does nothing.
    delete table.Detach(slot);
    table.SetAt(slot, object);
}

class TTextModelReader {
public:
    // The slot limit is the file's size in bytes, but at least 65536: a 300-byte file may still
    // use number 5000, and a file of 1000000 bytes may number up to 1000000. Both file handles are
    // borrowed; ReadTextFile closes them.
    TTextModelReader(CGridModel& model, std::FILE* input, std::FILE* listing, long fileBytes)
        : model(model), input(input), listing(listing),
          slotLimit(std::max<long>(fileBytes, 1L << 16))
    {
    }

    void Run();
    // Counts every line taken from the file, with blank lines, comments and block data, so it
    // names the right place when a reading stops.
    int line = 0;
    int errors = 0;
    int warnings = 0;

private:
    bool NextLine(std::string& text);
    // A field missing at the end of a record reads as empty, so handlers can ask for optional
    // fields without checking the length.
    std::string Field(std::size_t i) const { return i < fields.size() ? fields[i] : std::string(); }
    int IntField(std::size_t i) const { return TextToInt(Field(i).c_str()); }
    float RealField(std::size_t i) const { return static_cast<float>(TextToDouble(Field(i).c_str())); }
    // A number that names a slot of a table grown by the file itself.
    int SlotNumber(std::size_t i) const;
    void Error(const std::string& text)
    {
        // The text goes in as an argument and not as the format, since it can hold words from the
        // file and a percent sign there must stay plain text.
        FilePrintf(listing, "%s", text.c_str());
        ++errors;
    }
    void Warning(const std::string& text)
    {
        FilePrintf(listing, "%s", text.c_str());
        ++warnings;
    }
    void ReadSectionRecord();
    void ReadElementTypeRecord();
    void ReadSectionData();
    void ReadDofRecord(int code);
    void ReadLinkRecord();
    // Sizes the table from the header and answers the number of data lines.
    int BlockHeader(int tableSize, const char* what);
    template <typename Store> void ReadBlock(int count, Store store);
    void StoreNode(const std::vector<std::string>& data);
    void StoreElement(const std::vector<std::string>& data);

    CGridModel& model;
    std::FILE* input;
    std::FILE* listing;
    long slotLimit;
    // The current record, upper-cased but unsplit, for handlers that pass the rest of the line on.
    // ReadBlock reads its data lines into a string of its own, so text and fields still hold the
    // header during a block.
    std::string text;
    std::vector<std::string> fields;
};

// Answers false only when no byte is left. A last line without a newline still counts as a line,
// and the following call answers false.
bool TTextModelReader::NextLine(std::string& out)
{
    out.clear();
    // Kept as an int so that EOF stays distinct from every byte value; it is narrowed to char only
    // after the test.
    int c = std::fgetc(input);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n') {
        out.push_back(static_cast<char>(c));
        c = std::fgetc(input);
    }
    ++line;
    out = TrimmedText(out);
    return true;
}

// For records that lengthen the table themselves. The limit stops one short record with a huge
// number from asking for a huge table; the answer lies in 1..slotLimit.
int TTextModelReader::SlotNumber(std::size_t i) const
{
    const int n = IntField(i);
    if (n < 1 || n > slotLimit)
        ThrowText(kRangeViolation);
    return n;
}

void TTextModelReader::Run()
{
    while (NextLine(text)) {
        if (text.empty() || text[0] == '*')
            continue;
        StringToUpper(text);
        fields = SplitCommas(text);
        const std::string& word = fields[0];
        if (word == "NUMOFF") {
            const std::string what = Field(1);
            // A number out of range is pulled in without a message: -3 becomes 0, and 100000 in a
            // small file becomes 65536. The cap of 2^30 makes the cast to int fit. SetCount also
            // shortens, so a smaller number deletes the objects past it.
            const int n = std::clamp(IntField(2), 0, static_cast<int>(std::min<long>(slotLimit, 1L << 30)));
            if (what == "MAT")
                model.materials.SetCount(n);
            else if (what == "SECT")
                model.sections.SetCount(n);
            else if (what == "ET")
                model.elementTypes.SetCount(n);
        } else if (word == "MAT") {
            model.ReadMaterialRecord(text.c_str());
        } else if (word == "SECTYPE") {
            ReadSectionRecord();
        } else if (word == "SECDATA") {
            ReadSectionData();
        } else if (word == "ET") {
            ReadElementTypeRecord();
        } else if (word == "NBLOCK") {
            // After a refused header the count is 0 and the data lines come back to Run. A
            // blank-separated line is one single comma field there, matches no record word and is
            // passed over.
            const int count = BlockHeader(0, "NBLOCK");
            ReadBlock(count, [this](const std::vector<std::string>& data) { StoreNode(data); });
        } else if (word == "EBLOCK") {
            const int count = BlockHeader(1, "EBLOCK");
            ReadBlock(count, [this](const std::vector<std::string>& data) { StoreElement(data); });
        } else if (word == "D") {
            ReadDofRecord(0);
        } else if (word == "STIFF") {
            ReadDofRecord(1);
        } else if (word == "F") {
            ReadDofRecord(2);
        } else if (word == "MASS") {
            ReadDofRecord(3);
        } else if (word == "POEL") {
            ReadLinkRecord();
        }
    }
}

void TTextModelReader::ReadSectionRecord()
{
    const int n = SlotNumber(1);
    if (model.sections.GetCount() < n)
        model.sections.SetCount(n);
    const std::string kind = Field(2);
    // Stays -1 for an unknown kind or shape. The slot then keeps the section it had, if any,
    // although the table may already have grown to n.
    int code = -1;
    if (kind == "SHELL") {
        code = CGridSection::kShell;
    } else if (kind == "BEAM") {
        // The index in this list is the code handed to CGridSection, so the order must not change:
        // RECT gives 1.
        static const char* const kShapes[4] = {"ASEC", "RECT", "CTUBE", "CSOLID"};
        for (int i = 0; i < 4; ++i)
            if (Field(3) == kShapes[i])
                code = i;
        if (code < 0)
            Error("[Ошибка] Не найден идентификатор сечения " + Field(3) + "\n");
    } else {
        Error("[Ошибка] Не найден идентификатор типа сечения " + kind + "\n");
    }
    // A repeated SECTYPE puts a new section in the slot, and the data parsed into the former one
    // goes with it.
    if (code >= 0)
        Replace(model.sections, n - 1, new CGridSection(code));
    if (CGridSection* section = model.GetSection(n))
        section->SetPosition(n);
}

void TTextModelReader::ReadSectionData()
{
    const int n = IntField(1);
    // This record does not grow the table, so the section has to be announced earlier. With three
    // slots, number 4 stops the reading, while an empty slot 2 is passed over.
    if (n < 1 || n > model.sections.GetCount())
        ThrowText(kRangeViolation);
    if (CGridSection* section = model.GetSection(n))
        section->ParseSecData(text.c_str());
}

void TTextModelReader::ReadElementTypeRecord()
{
    const int n = SlotNumber(1);
    if (model.elementTypes.GetCount() < n)
        model.elementTypes.SetCount(n);
    CElementType* type = model.GetElementType(n);
    // A type already in the slot is updated in place; only an empty slot gets a new object, as
    // SetAt refuses an occupied one.
    if (type == nullptr) {
        type = new CElementType(0, &model);
        model.elementTypes.SetAt(n - 1, type);
    }
    type->typeNumber = n;
    type->code = IntField(2);
    type->KEYOPT = IntField(5);
    // The point count follows the options, as for a type made in the program.
    type->SetOptions(IntField(3), IntField(4), 0);
}

// The code picks the set of values: 0 constraints, 1 stiffnesses, 2 forces, 3 masses.
// "D,12,UY,0.5" sets value 2 of node 12's constraints to 0.5. A number outside the node table
// stops the reading; an empty slot within it is skipped.
void TTextModelReader::ReadDofRecord(int code)
{
    const int n = IntField(1);
    if (n < 1 || n > model.nodes.GetCount())
        ThrowText(kRangeViolation);
    CGridNode* node = model.GetNode(n);
    if (node == nullptr)
        return;
    CNodeDofValues* values = code == 0   ? node->GetOrAddConstraints()
                             : code == 1 ? node->GetOrAddStiffnesses()
                             : code == 3 ? node->GetOrAddMasses()
                                         : node->GetOrAddForces();
    const int dof = DofIndex(Field(2));
    if (dof != 0)
        values->SetValue(dof, RealField(3));
    else if (code == 0)
        Error("[Ошибка] Не найден идентификатор " + Field(2) + " для D," + std::to_string(n) + "\n");
}

void TTextModelReader::ReadLinkRecord()
{
    CBaseFE* element = model.GetElement(IntField(1));
    if (element == nullptr)
        return;
    // The list is made at the element's first POEL record and the element is appended to
    // linkedElements in the same step, so further records for it add links without entering it
    // twice.
    if (element->linkList == nullptr) {
        element->linkList = new CElementAttachList(element);
        model.linkedElements.Append(element);
    }
    // Finds the second comma and passes on what follows: "POEL,7,1,2" gives "1,2", and "POEL,7"
    // gives an empty text.
    std::size_t start = text.find(',');
    start = start == std::string::npos ? text.size() : text.find(',', start + 1);
    element->linkList->ParseLinkLine(start == std::string::npos ? "" : text.c_str() + start + 1);
}

int TTextModelReader::BlockHeader(int table, const char* what)
{
    const int size = IntField(1);
    const int count = IntField(2);
    // A size of 0 means that the count also sets the table length: "NBLOCK,0,50" makes 50 slots,
    // while "NBLOCK,100,20" makes 100 slots and expects 20 data lines.
    const int slots = size != 0 ? size : count;
    // Every data line takes at least two bytes; the table cannot be larger
    // than the file could number.
    struct stat info {};
    long remaining = 0;
    // The header line is already consumed, so this is what is left for the data. If the size
    // cannot be had, remaining stays 0 and a count above 1 is refused.
    if (::fstat(::fileno(input), &info) == 0)
        remaining = static_cast<long>(info.st_size) - std::ftell(input);
    // The extra 1 admits a last line without a newline: with 1 byte left one line is still
    // possible, with 10 bytes up to 6 are accepted.
    if (count < 0 || slots < 0 || count > remaining / 2 + 1 || slots > slotLimit) {
        FilePrintf(listing, "[Ошибка] %s,%d,%d: таблица больше файла\n", what, size, count);
        ++errors;
        return 0;
    }
    // The table is resized and not cleared. A second block keeps the objects within its new length
    // until its own lines replace them, and drops those beyond.
    if (table == 0)
        model.nodes.SetCount(slots);
    else
        model.elements.SetCount(slots);
    return count;
}

template <typename Store> void TTextModelReader::ReadBlock(int count, Store store)
{
    std::string data;
    for (int i = 0; i < count; ++i) {
        // Progress runs up to 32767: with four lines the first reports 8191 and the last 32767.
        // The product is formed in long long because it leaves the int range after 65538 lines. An
        // answer of 0 from the callback cancels by an exception that passes out through Run.
        if (ProgressCallback != nullptr &&
            ProgressCallback(nullptr, nullptr, 0,
                             static_cast<std::int32_t>((static_cast<long long>(i) + 1) * 32767 / count)) == 0)
            throw CReadCancelled();
        // Blank and comment lines inside a block do not use up the count; only data lines do.
        do {
            if (!NextLine(data)) {
                // A short block is a counted error and not a stop: the lines stored so far stay,
                // and Run ends at its next attempt to read.
                Error("[Ошибка] Файл кончился: прочитано строк блока " + std::to_string(i) + " из " +
                      std::to_string(count) + "\n");
                return;
            }
        } while (data.empty() || data[0] == '*');
        store(SplitBlanks(data));
    }
}

// The fields are number, x, y, z and, optionally, three alternative coordinates. The table length
// fixed by the header is the upper bound: a number above it is reported and its line skipped,
// whereas one below 1 stops the reading.
void TTextModelReader::StoreNode(const std::vector<std::string>& data)
{
    const auto field = [&](std::size_t i) { return i < data.size() ? data[i].c_str() : ""; };
    const int n = TextToInt(field(0));
    const int size = model.nodes.GetCount();
    if (n > size) {
        Error("[Ошибка] Номер узла " + std::to_string(n) + " превышает максимально возможный " +
              std::to_string(size) + "\n");
        return;
    }
    if (n < 1)
        ThrowText(kRangeViolation);
    auto* node = new CGridNode(&model);
    node->SetPosition(n);
    node->SetCoords(static_cast<float>(TextToDouble(field(1))), static_cast<float>(TextToDouble(field(2))),
                    static_cast<float>(TextToDouble(field(3))));
    if (data.size() > 4)
        node->SetAltCoords(static_cast<float>(TextToDouble(field(4))), static_cast<float>(TextToDouble(field(5))),
                           static_cast<float>(TextToDouble(field(6))));
    // The number counts from 1 and the slot from 0. When a number occurs twice, the later line
    // wins.
    Replace(model.nodes, n - 1, node);
}

// The fields are number, material, section, type, text column, then the node numbers. A fault
// skips only this line, and a warning leaves the element out just as an error does; the slot keeps
// what it had.
void TTextModelReader::StoreElement(const std::vector<std::string>& data)
{
    const auto field = [&](std::size_t i) { return TextToInt(i < data.size() ? data[i].c_str() : ""); };
    const int n = field(0);
    const int material = field(1);
    const int section = field(2);
    const int typeNumber = field(3);
    const std::string label = "КЭ №" + std::to_string(n);
    if (n < 1)
        return Error("[Ошибка] " + label + " номер <= 0\n");
    if (n > model.elements.GetCount())
        return Error("[Ошибка] " + label + " номер больше максимального " + std::to_string(model.elements.GetCount()) +
                     "\n");
    const CElementType* type = model.GetElementType(typeNumber);
    if (type == nullptr)
        return Error("[Ошибка] " + label + " тип элемента " + std::to_string(typeNumber) + " не найден\n");
    // Number 0 is what the writer gives an element without one: it is kept.
    if (section != 0 && model.GetSection(section) == nullptr)
        return Warning("[Предупреждение] " + label + " сечение " + std::to_string(section) + " не найдено\n");
    if (material != 0 && model.GetMaterial(material) == nullptr)
        return Warning("[Предупреждение] " + label + " материал " + std::to_string(material) + " не найден\n");
    // The element is created only after all the lookups have passed, so the earlier returns have
    // nothing to delete.
    CBaseFE* element = CreateElementByCode(type->code);
    if (element == nullptr)
        return Error("[Ошибка] Неизвестный код элемента " + std::to_string(type->code) + "\n");
    element->model = &model;
    element->SetPosition(n);
    element->materialNumber = material;
    element->sectionNumber = section;
    element->typeNumber = typeNumber;
    // Kept as the element's text column only: a read element is selected
    // like every new one.
    element->textColumn = field(4);
    // The created element decides how many node numbers are taken: one with 4 nodes uses fields 5
    // to 8, and further fields are ignored. The numbers are stored without looking up the nodes,
    // so an EBLOCK may stand before its NBLOCK.
    element->nodeNumbers.assign(static_cast<std::size_t>(element->GetNodeCount()), 0);
    for (std::size_t i = 0; i < element->nodeNumbers.size(); ++i)
        element->nodeNumbers[i] = field(5 + i);
    Replace(model.elements, n - 1, element);
}
} // namespace

// Splits the line itself, as it gets only the text. The words are compared in upper case, which
// Run provides; another caller has to do the same.
bool CGridModel::ReadMaterialRecord(const char* line)
{
    const std::vector<std::string> fields = SplitCommas(line != nullptr ? line : "");
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const int n = TextToInt(field(1).c_str());
    // The file size is not known here, so the bound is 65536 or the present table length,
    // whichever is larger.
    if (n < 1 || n > std::max(materials.GetCount(), 1 << 16))
        ThrowText(kRangeViolation);
    if (materials.GetCount() < n)
        materials.SetCount(n);
    const std::string word = field(2);
    if (word == "TYPE") {
        // A TYPE record for a number already taken keeps the existing material and its properties,
        // even if it names another type.
        if (GetMaterial(n) == nullptr) {
            // The heat problem's records are those of the isotropic material.
            if (field(3) == "ISO" || field(3) == "HEAT")
                materials.SetAt(n - 1, new CMaterialIso);
            else if (field(3) == "ORTHO")
                materials.SetAt(n - 1, new CMaterialOrtho);
        }
        if (CMaterial* material = GetMaterial(n))
            material->SetPosition(n);
        // Also reached for an unknown type word: the slot then stays empty, and later property
        // records for that number answer false.
        return true;
    }
    CMaterial* material = GetMaterial(n);
    return material != nullptr &&
           material->SetProperty(word.c_str(), static_cast<float>(TextToDouble(field(3).c_str())),
                                 static_cast<float>(TextToDouble(field(4).c_str())),
                                 static_cast<float>(TextToDouble(field(5).c_str())));
}

// Answers false only when one of the two files cannot be opened, with the model untouched. A
// reading that stops leaves by exception, and true means that the end was reached, even with
// errors counted in the listing.
bool CGridModel::ReadTextFile(const std::string& path, const std::string& listingPath)
{
    // The paths are the program's own texts: the file system takes them converted.
    std::FILE* listing = OpenSolverFile(listingPath, "a");
    if (listing == nullptr)
        return false;
    // Binary mode keeps the position from ftell in the same bytes as the file size, which
    // BlockHeader subtracts from each other.
    std::FILE* input = OpenSolverFile(path, "rb");
    if (input == nullptr) {
        std::fclose(listing);
        return false;
    }
    FilePrintf(listing, "------------------------------ ЧТЕНИЕ ФАЙЛА -------------------------\n%s\n", path.c_str());
    struct stat info {};
    // If the size cannot be had it is 0, and the reader falls back on its smallest slot limit.
    const long bytes = ::fstat(::fileno(input), &info) == 0 ? static_cast<long>(info.st_size) : 0;
    CGridModel read(document);
    TTextModelReader reader(read, input, listing, bytes);
    // The file and line of a stop go to the listing; the caller gets the
    // reader's own text, and a cancel keeps its type.
    try {
        reader.Run();
    } catch (const CTextError& error) {
        const std::string where = path + ", строка " + std::to_string(reader.line) + ": " + error.Text();
        FilePrintf(listing, "%s\n", where.c_str());
        // Both files are closed here because the rethrow skips the closing calls below.
        std::fclose(input);
        std::fclose(listing);
        throw;
    }
    FilePrintf(listing, "\n--------------------  Ошибки %d, Предупреждения %d --------------------\n\n", reader.errors,
               reader.warnings);
    std::fclose(input);
    std::fclose(listing);
    // Reached only after Run has returned normally, so the old contents survive until a whole
    // reading is there to replace them.
    TakeContents(read);
    AssignMaterialColours();
    return true;
}

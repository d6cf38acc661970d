/*
 * Turns a text file of numbered tables into a linked CGridModel. ReadSolverTables loads the text
 * into a TTableReader, a cursor that all the readers share, and ReadAll finds the superelement and
 * assembly blocks and reads each needed superelement through ReadBlock. Within a block materials
 * and nodes come first, then elements, then the tables that name them, because the later readers
 * look the earlier objects up. Several blocks share one model by having their numbers shifted, and
 * JoinNodes ties them with equations. Bad input throws TParseError from any depth, which ends as
 * an error text and a cleared model.
 */
#include "SolverTables.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "ElementAttachList.h"
#include "FEElementFactory.h"
#include "GridModel.h"
#include "TextLines.h"

namespace {
// A first number at or above this value marks the header of a node or element group; what remains
// after subtracting it is the type code. Lines below it belong to the group opened last.
constexpr int kSolverCodeOffset = 9900000;

// Thrown to leave the nested readers at once; ReadSolverTables catches it, puts the file's path
// before the text and clears the model.
struct TParseError {
    std::string text;
};

// A 1-based number of a block moved past the slots the blocks before took;
// a number below 1 stays as bad as it was.
long Based(long number, int base)
{
    // With base 50 a plain sum would turn a 0 into node 50 of an earlier block; left as 0 it still
    // fails the callers' checks for numbers below 1.
    return number < 1 ? number : number + base;
}

// The words of a line, as views into it; the vector is reused, so a table
// of a million lines allocates nothing for its words.
void Split(std::string_view line, std::vector<std::string_view>& tokens)
{
    // The views point into the caller's line, so they hold only while that text lives and until
    // the next Split on the same vector.
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
}

// A cursor over the lines of numbers: `at` is the index of the current line, -1 before the first,
// and `tokens` holds its words. Next moves on and replaces the words, so a value needed later must
// be copied before another Need. Back moves the index alone: the words, the table name and the
// material number stay, and a table remark passed on the way remains in force when the line is
// read again.
class TTableReader {
public:
    // The lines are views into the text, which the reader keeps.
    TTableReader(std::string whole, long limit) : text(std::move(whole)), lines(TextLineViews(text)), limit(limit) {}
    // The lines are views into the reader's own text, so a copy's views would still point into the
    // text of its source.
    TTableReader(const TTableReader&) = delete;
    TTableReader& operator=(const TTableReader&) = delete;

    // The next line of numbers; the remarks on the way set the table and
    // the material number. False at the end of the file.
    bool Next()
    {
        // Only a star in the first column makes a remark; lines of blanks give no words and are
        // passed over.
        while (++at < static_cast<long>(lines.size())) {
            const std::string_view line = lines[static_cast<std::size_t>(at)];
            if (line.empty() || line[0] == '*') {
                Remark(line);
                continue;
            }
            Split(line, tokens);
            if (tokens.empty())
                continue;
            return true;
        }
        return false;
    }
    // The line just read is read again by the next Next.
    void Back() { --at; }
    void Need()
    {
        if (!Next())
            Fail("файл кончился раньше времени");
    }
    [[noreturn]] void Fail(const std::string& why) const
    {
        // The index counts from 0 and the message from 1, so the number matches what an editor
        // shows.
        throw TParseError{"строка " + std::to_string(at + 1) + ": " + why};
    }
    std::size_t Count() const { return tokens.size(); }
    std::string_view Token(std::size_t i) const
    {
        // Asking for a missing column fails with the line number, so the readers can take columns
        // without comparing Count first.
        if (i >= tokens.size())
            Fail("не хватает чисел");
        return tokens[i];
    }
    long Int(std::size_t i) const
    {
        return IntOf(Token(i));
    }
    long IntOf(std::string_view t) const
    {
        long v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole word must be used up: "12.5" and "12a" are refused rather than read as 12. A
        // leading plus is refused too, since from_chars does not take one.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size())
            Fail("не целое число \"" + std::string(t) + "\"");
        return v;
    }
    double Real(std::size_t i) const { return RealOf(Token(i)); }
    double RealOf(std::string_view t) const
    {
        double v = 0.0;
        const char* begin = t.data();
        const char* end = t.data() + t.size();
        // The E-format writer may leave out the leading zero and the plus.
        std::string fixed;
        // from_chars takes no leading plus, so words that begin with a sign or dot of this kind
        // are rewritten in a copy: "+.5E+01" becomes "0.5E+01" and "-.5" becomes "-0.5". Other
        // words are parsed in place without a copy.
        if (begin != end && (*begin == '+' || *begin == '.' || (*begin == '-' && t.size() > 1 && t[1] == '.'))) {
            fixed = std::string(t);
            if (fixed[0] == '+')
                fixed.erase(0, 1);
            const std::size_t dot = fixed.find('.');
            if (dot == 0 || (dot == 1 && fixed[0] == '-'))
                fixed.insert(dot, "0");
            begin = fixed.data();
            end = fixed.data() + fixed.size();
        }
        const auto r = std::from_chars(begin, end, v);
        // A value out of double's range sets ec, while the words "inf" and "nan" parse without
        // error and need the finite check.
        if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
            Fail("не число \"" + std::string(t) + "\"");
        return v;
    }
    // A 1-based number that may index a table.
    int Number(std::size_t i, const char* what) const
    {
        // The limit is the smaller of the file's size in bytes and kMaxGrownTableSize. Checking
        // the long first keeps the narrowing to int within range and stops a wild number from
        // growing a table to match.
        const long v = Int(i);
        if (v < 1 || v > limit)
            Fail(std::string("неверный номер ") + what + " " + std::to_string(v));
        return static_cast<int>(v);
    }

    // The check applies to the number as written in the block and the base is added afterwards:
    // node 7 with nodeBase 100 becomes 107. Messages that quote the file must therefore use the
    // token or subtract the base.
    int NodeNumber(std::size_t i) const { return Number(i, "узла") + nodeBase; }
    int ElementNumber(std::size_t i) const { return Number(i, "элемента") + elementBase; }
    // The next Next reads the line with this index.
    void Seek(long line) { at = line - 1; }
    long At() const { return at; }
    const std::vector<std::string_view>& Lines() const { return lines; }

    // Where the block being read puts its numbers in the one model: the
    // table slots the blocks before it took.
    int nodeBase = 0, elementBase = 0, materialBase = 0;
    // True when the file holds more than one superelement; a block may then stop short of the last
    // load variant instead of being refused.
    bool severalBlocks = false;
    std::string table;  // the last "ТАБЛИЦА n" seen, as "n"
    int materialNumber = 0;
    // Of a part: per node number, whether the node is in the part's slab
    // (empty: every element is kept); per element number, whether the
    // element was left out.
    std::vector<char> ownNode;
    // Lets the later tables tell an element skipped for this part, whose records are passed over,
    // from one that does not exist, which is an error.
    std::vector<char> leftOut;
    // The vector grows only as far as the highest number left out, so a number past its end counts
    // as kept.
    bool LeftOut(int number) const
    {
        return static_cast<std::size_t>(number) < leftOut.size() && leftOut[static_cast<std::size_t>(number)] != 0;
    }

private:
    // One remark may carry both phrases. The table name is the run of digits and dots after the
    // word, so "ТАБЛИЦА 2.4" gives "2.4"; a remark with neither phrase leaves both values as they
    // were.
    void Remark(std::string_view line)
    {
        static constexpr std::string_view kTable = "ТАБЛИЦА ";
        static constexpr std::string_view kMaterial = "Материал №";
        if (const std::size_t t = line.find(kTable); t != std::string::npos) {
            std::size_t e = t + kTable.size();
            while (e < line.size() && (std::isdigit(static_cast<unsigned char>(line[e])) || line[e] == '.'))
                ++e;
            table = std::string(line.substr(t + kTable.size(), e - t - kTable.size()));
        }
        if (const std::size_t m = line.find(kMaterial); m != std::string::npos)
            materialNumber = LeadingInt(line.substr(m + kMaterial.size()));
    }

    // As atoi reads it: blanks, a sign, digits; 0 where none stand.
    static int LeadingInt(std::string_view t)
    {
        // from_chars handles a minus by itself but neither blanks nor a plus, so these are passed
        // first; without digits it leaves v at 0.
        std::size_t i = 0;
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i])))
            ++i;
        if (i < t.size() && t[i] == '+')
            ++i;
        int v = 0;
        std::from_chars(t.data() + i, t.data() + t.size(), v);
        return v;
    }

    std::string text;
    std::vector<std::string_view> lines;
    long limit;
    long at = -1;
    std::vector<std::string_view> tokens;
};

// Each material takes one line, and kind 2 a second line with its bar section. The first character
// of either line is the kind digit, and the first value may be written right against it.
void ReadMaterials(TTableReader& in, CGridModel& model, int count)
{
    for (int k = 0; k < count; ++k) {
        in.Need();
        const std::string_view first = in.Token(0);
        const int kind = first[0] - '0';
        if (kind != 1 && kind != 2)
            in.Fail("материал не для статики (вид " + std::to_string(kind) + ")");
        std::vector<double> v;
        // The word "1.21E+06" is kind 1 followed by ".21E+06", that is 210000; a lone "1" means
        // that the first value is the next word.
        if (first.size() > 1)
            v.push_back(in.RealOf(first.substr(1)));
        for (std::size_t i = 1; i < in.Count(); ++i)
            v.push_back(in.Real(i));
        if (v.size() < 4)
            in.Fail("не хватает свойств материала");
        auto* material = new CMaterialIso;
        material->properties[CMaterialIso::E] = static_cast<float>(v[0]);
        material->properties[CMaterialIso::NU] = static_cast<float>(v[1]);
        material->properties[CMaterialIso::ALPHA] = static_cast<float>(v[2]);
        material->properties[CMaterialIso::RHO] = static_cast<float>(v[3]);
        // The number from the last material remark counts if there is one, otherwise the place in
        // the list. The bound below limits how many empty slots a wild number can add, and a taken
        // number is refused.
        const int number = (in.materialNumber > 0 ? in.materialNumber : k + 1) + in.materialBase;
        if (number > model.materials.GetCount() + 1 + count || model.GetMaterial(number) != nullptr) {
            // The model has not taken the material yet, so it is freed here before Fail throws.
            delete material;
            in.Fail("неверный номер материала " + std::to_string(number));
        }
        // Fills the gap with null entries up to number - 1: with 3 materials present and number 6,
        // two are added.
        while (model.materials.GetCount() < number - 1)
            model.materials.Append(nullptr);
        model.AddMaterial(material);
        if (kind == 1) {
            // The seventh value is optional, and a shell section is attached only when it is
            // positive.
            if (v.size() >= 7 && v[6] > 0.0)
                material->AttachShellSection(static_cast<float>(v[6]));
            continue;
        }
        in.Need();
        const std::string_view head = in.Token(0);
        auto* section = new CGridSection(head[0] - '0');
        material->SetOwnSection(section);
        std::vector<double> d;
        if (head.size() > 1)
            d.push_back(in.RealOf(head.substr(1)));
        for (std::size_t i = 1; i < in.Count(); ++i)
            d.push_back(in.Real(i));
        using S = CGridSection;
        // For each section kind, the data slots in the order the file writes their values. The
        // length of a row is also the least count of values the line must have: seven for kind 0,
        // one for kind 3. Extra values are ignored.
        static const std::vector<int> kWords[4] = {
            {S::F, S::JX, S::JY, S::JP, S::KX, S::KY, S::ANGLE}, {S::A, S::B, S::ANGLE}, {S::R, S::S}, {S::R}};
        // Checked before the kind is used as an index into kWords, since it comes straight from a
        // character of the file.
        if (section->kind < 0 || section->kind > 3)
            in.Fail("неизвестное сечение стержня");
        const std::vector<int>& words = kWords[section->kind];
        if (d.size() < words.size())
            in.Fail("не хватает характеристик сечения");
        for (std::size_t i = 0; i < words.size(); ++i)
            section->data[words[i]] = static_cast<float>(d[i]);
    }
}

// Reads groups of a type line followed by node lines until a line holding a single 0. The end of a
// group shows only in the line after it, which the inner loop reads and the outer one must see
// again.
void ReadNodeGroups(TTableReader& in, CGridModel& model)
{
    for (;;) {
        in.Need();
        const long code = in.Int(0);
        if (code == 0 && in.Count() == 1)
            return;
        if (code == 10020)
            in.Fail("суперэлементы, заданные матрицами, не рассчитываются");
        if (code < kSolverCodeOffset || code >= kSolverCodeOffset + 100000)
            in.Fail("неверный код группы узлов " + std::to_string(code));
        auto* type = new CNodeType(&model);
        long digits = code - kSolverCodeOffset;
        // Splits the code from its last digit, so code 9912345 gives digits 1, 2, 3, 4, 5 in slots
        // 0 to 4.
        for (int i = 4; i >= 0; --i) {
            type->digits[i] = static_cast<std::int32_t>(digits % 10);
            digits /= 10;
        }
        model.AddNodeType(type);
        // A nonzero last digit means that the nodes have a frame of their own: six values follow
        // the code on its line and six more stand on the next, filling the frame's twelve.
        if (type->digits[4] != 0) {
            if (in.Count() != 7)
                in.Fail("нет локальной системы узлов");
            for (int i = 0; i < 6; ++i)
                type->frame[i] = static_cast<float>(in.Real(static_cast<std::size_t>(1 + i)));
            in.Need();
            if (in.Count() != 6)
                in.Fail("нет второй строки локальной системы узлов");
            for (int i = 0; i < 6; ++i)
                type->frame[6 + i] = static_cast<float>(in.Real(static_cast<std::size_t>(i)));
        }
        // Node lines until the next group code or the closing 0.
        for (;;) {
            in.Need();
            const long first = in.Int(0);
            // A node line has at least a number and three coordinates; anything shorter, or a
            // first number in the code range, ends the group.
            if (in.Count() < 4 || first >= kSolverCodeOffset) {
                // Hand the line back to the group loop.
                break;
            }
            const int number = in.NodeNumber(0);
            if (model.GetNode(number) != nullptr)
                in.Fail("узел " + std::to_string(number) + " задан дважды");
            CGridNode* node = model.GetOrCreateNode(number);
            node->SetCoords(static_cast<float>(in.Real(1)), static_cast<float>(in.Real(2)),
                            static_cast<float>(in.Real(3)));
            // The second set of three coordinates is taken only when the line has all of it;
            // otherwise the node keeps the main ones alone.
            if (in.Count() >= 7)
                node->SetAltCoords(static_cast<float>(in.Real(4)), static_cast<float>(in.Real(5)),
                                   static_cast<float>(in.Real(6)));
            node->SetNodeType(type);
        }
        // The line read is the next group's code or the end.
        const long next = in.Int(0);
        if (next == 0 && in.Count() == 1)
            return;
        // Gives the next group's code back, so that the Need at the top of the outer loop reads
        // it.
        in.Back();
    }
}

// Every number an element names must stand for an object before the model
// links them.
void CheckElementLinks(const CBaseFE& element, int number, const CGridModel& model)
{
    // Throws directly instead of through the reader, because it also runs after the whole file is
    // read, when the reader's line would say nothing about the element.
    for (int i = 0; i < element.GetNodeCount(); ++i)
        if (model.GetNode(element.nodeNumbers[static_cast<std::size_t>(i)]) == nullptr)
            throw TParseError{"элемент " + std::to_string(number) + ": нет узла " +
                              std::to_string(element.nodeNumbers[static_cast<std::size_t>(i)])};
    if (model.GetMaterial(element.materialNumber) == nullptr)
        throw TParseError{"элемент " + std::to_string(number) + ": нет материала"};
}

// The node numbers of the part's slab, when every node type has 3 or 6 DOFs
// (as the DOF map will count them).
void MarkOwnNodes(TTableReader& in, const CGridModel& model, TModelPart part)
{
    // An empty ownNode means that every element is kept, so a single part, a part number out of
    // range and the early return below all lead to the whole model being read.
    if (part.parts <= 1 || part.part < 0 || part.part >= part.parts)
        return;
    std::vector<int> counts;
    std::vector<int> numbers;
    for (const CGridNode* node : model.nodes) {
        if (node == nullptr)
            continue;
        const int count = node->GetNodeType() != nullptr ? node->GetNodeType()->GetDofCount() : 0;
        if (count != 3 && count != 6)
            return;
        counts.push_back(count);
        numbers.push_back(node->GetPosition());
    }
    // The slabs count positions in the list of present nodes, not node numbers, and `numbers`
    // leads back. With nodes 1, 2 and 5, a slab over positions 1 and 2 marks nodes 2 and 5.
    const std::vector<int> slabs = NodeSlabs(counts, part.parts);
    // One slot more than the nodes, because the numbers that index it start at 1.
    in.ownNode.assign(static_cast<std::size_t>(model.nodes.GetCount()) + 1, 0);
    for (int s = slabs[static_cast<std::size_t>(part.part)]; s < slabs[static_cast<std::size_t>(part.part) + 1]; ++s)
        in.ownNode[static_cast<std::size_t>(numbers[static_cast<std::size_t>(s)])] = 1;
}

// Type lines and element lines are mixed; each element belongs to the type line read last, and a
// line holding a single 0 ends the table. MarkOwnNodes must have run before, since ownNode decides
// which elements are kept.
void ReadElementGroups(TTableReader& in, CGridModel& model)
{
    CElementType* type = nullptr;
    for (;;) {
        in.Need();
        const long first = in.Int(0);
        if (first == 0 && in.Count() == 1)
            return;
        if (first >= kSolverCodeOffset) {
            if (in.Count() < 5)
                in.Fail("неверная строка типа элементов");
            // All four words are parsed before the type is created, so a bad one throws while
            // nothing is allocated.
            const long words[4] = {in.Int(1), in.Int(2), in.Int(3), in.Int(4)};
            type = new CElementType(static_cast<std::int32_t>(first - kSolverCodeOffset), &model);
            model.AddElementType(type);
            type->KMAT = static_cast<std::int32_t>(words[0]);
            type->SetOptions(static_cast<std::int32_t>(words[1]), static_cast<std::int32_t>(words[2]),
                             static_cast<std::int32_t>(words[3]));
            // The element is made only to learn whether the factory knows the code, so an unknown
            // type is refused at its own line even if no element follows.
            if (CBaseFE* probe = CreateElementByCode(type->code))
                delete probe;
            else
                in.Fail("тип элемента " + std::to_string(type->code) + " не рассчитывается");
            continue;
        }
        if (type == nullptr)
            in.Fail("элемент до типа элементов");
        // Held here until the model takes it: any field may still be bad.
        std::unique_ptr<CBaseFE> element(CreateElementByCode(type->code));
        const int nodes = element->GetNodeCount();
        // A shell keeps slots for its image's nodes and writes them all,
        // unless it came from a former that keeps only its own nodes.
        const int words = static_cast<int>(in.Count()) - 2;
        // The words between the element's number and its material must match its own nodes or its
        // full slots. An element with 4 nodes and 8 slots takes lines of 6 or 10 words, and any
        // other length fails.
        const int slots = words == nodes ? nodes : static_cast<int>(element->nodeNumbers.size());
        if (words != slots)
            in.Fail("у элемента не " + std::to_string(nodes) + " узлов");
        const int number = in.ElementNumber(0);
        // An element left out of this part is not in the model, so its mark is what catches a
        // second definition of it.
        if (model.GetElement(number) != nullptr || in.LeftOut(number))
            in.Fail("элемент " + std::to_string(number) + " задан дважды");
        // Only the element's own nodes are checked and moved by the block's base; the words in the
        // further slots are stored as written.
        for (int i = 0; i < slots; ++i)
            element->nodeNumbers[static_cast<std::size_t>(i)] =
                i < nodes ? in.NodeNumber(static_cast<std::size_t>(1 + i))
                          : static_cast<std::int32_t>(in.Int(static_cast<std::size_t>(1 + i)));
        element->materialNumber = static_cast<std::int32_t>(in.Int(static_cast<std::size_t>(slots + 1)));
        // A number of 0 or below is left unmoved, so it cannot turn into a material of an earlier
        // block.
        if (element->materialNumber > 0)
            element->materialNumber += in.materialBase;
        // One node in the slab is enough to keep the element, so an element across a border
        // between slabs is kept by each part it touches.
        if (!in.ownNode.empty()) {
            bool own = false;
            for (int i = 0; i < nodes; ++i) {
                const auto n = static_cast<std::size_t>(element->nodeNumbers[static_cast<std::size_t>(i)]);
                own = own || (n < in.ownNode.size() && in.ownNode[n] != 0);
            }
            if (!own) {
                // Checked as a kept element is, so that every part refuses
                // the same file.
                CheckElementLinks(*element, number, model);
                if (in.leftOut.size() <= static_cast<std::size_t>(number))
                    in.leftOut.resize(static_cast<std::size_t>(number) + 1, 0);
                in.leftOut[static_cast<std::size_t>(number)] = 1;
                continue;
            }
        }
        element->SetElementType(type);
        // Numbers absent from the file or left out of this part become null entries, so elements
        // keep their numbers in every part.
        while (model.elements.GetCount() < number - 1)
            model.elements.Append(nullptr);
        model.AddElement(element.release());
    }
}

// A load block of table 3: its header, then the records of one variant.
// Answers the record count.
int BlockHeader(TTableReader& in)
{
    // The header is a 0 and the count; the count is checked while still a long, before it is
    // narrowed to int.
    in.Need();
    if (in.Count() != 2 || in.Int(0) != 0)
        in.Fail("неверный заголовок блока нагрузок");
    const long count = in.Int(1);
    if (count < 0 || count > 100000000)
        in.Fail("неверное число записей");
    return static_cast<int>(count);
}

// A superelement of a file of several writes its own variants, which may
// be fewer than the file's: its per-variant blocks end where its table
// does, and the variants after them carry nothing of it.
bool VariantFollows(TTableReader& in)
{
    // Looks one line ahead: the next variant follows if that line still belongs to the same table.
    // Back returns the line but not the table name, so after a false answer in.table already names
    // the next table, and the reader called next checks that name.
    if (!in.severalBlocks)
        return true;
    const std::string table = in.table;
    const bool more = in.Next();
    in.Back();
    return more && in.table == table;
}

void ReadWeight(TTableReader& in, CGridModel& model, int kwg)
{
    in.Need();
    // The line holds one value per variant. In a file of several superelements a shorter line
    // covers the first variants and leaves the others without weight from this block.
    const int variants = std::min(model.loadVariants.GetCount(), static_cast<int>(in.Count()));
    if (variants < model.loadVariants.GetCount() && !in.severalBlocks)
        in.Fail("не хватает весовых нагрузок");
    // Copied out first, because reading a direction line replaces the words of this one.
    std::vector<double> g;
    for (int v = 0; v < variants; ++v)
        g.push_back(in.Real(static_cast<std::size_t>(v)));
    for (int v = 0; v < variants; ++v) {
        CVector3D unit(0.0f, 0.0f, -1.0f);
        // From 2 on each variant has a line with its direction, read even if its value is 0 so
        // that the following lines stay in step. Below 2 the weight acts along minus Z.
        if (kwg >= 2) {
            in.Need();
            unit = CVector3D(static_cast<float>(in.Real(0)), static_cast<float>(in.Real(1)),
                             static_cast<float>(in.Real(2)));
        }
        CGridLoadVariant* variant = model.GetLoadVariant(v + 1);
        if (g[static_cast<std::size_t>(v)] != 0.0) {
            variant->weightKind = 2;
            variant->acceleration = unit * static_cast<float>(g[static_cast<std::size_t>(v)]);
        }
    }
}

// Each record takes two lines, the pressure with its direction and then the element. Both are read
// before a left-out element is skipped, otherwise the next record would start in the middle of
// this one.
void ReadPressures(TTableReader& in, CGridModel& model)
{
    for (int v = 1; v <= model.loadVariants.GetCount() && (v == 1 || VariantFollows(in)); ++v) {
        const int count = BlockHeader(in);
        for (int k = 0; k < count; ++k) {
            in.Need();
            const double p = in.Real(1);
            const double direction = in.Real(2);
            in.Need();
            const int number = in.ElementNumber(0);
            if (in.LeftOut(number))
                continue;
            CBaseFE* element = model.GetElement(number);
            if (element == nullptr)
                in.Fail("нет элемента " + std::string(in.Token(0)));
            // Faces 1 and 2 go signed, the others as their numbers.
            const int face = direction == -1.0 ? 1 : (direction == 1.0 ? 2 : static_cast<int>(direction));
            // The face comes from a real number, where -1 means face 1, 1 means face 2, and 3 or
            // more is the face itself; a direction of 0 or 2.5 ends as face 0 or 2.
            if (face < 1 || face > element->GetFaceCount())
                in.Fail("нет грани " + std::to_string(face));
            // Several records for one face of a variant add up instead of replacing each other.
            element->GetOrAddFacePressure(v, face)->value += static_cast<float>(p);
        }
    }
}

// Node tractions: the three values, the signed code (negative: the
// end-frame form) and a word, then the node.
void ReadNodeStresses(TTableReader& in, CGridModel& model)
{
    for (int v = 1; v <= model.loadVariants.GetCount() && (v == 1 || VariantFollows(in)); ++v) {
        const int count = BlockHeader(in);
        for (int k = 0; k < count; ++k) {
            in.Need();
            if (in.Count() < 5)
                in.Fail("неверная запись нагрузки по поверхности");
            // Taken before the next Need, which replaces the words with the node's line.
            const double t[3] = {in.Real(1), in.Real(2), in.Real(3)};
            const long code = in.Int(4);
            in.Need();
            CGridNode* node = model.GetNode(in.NodeNumber(0));
            if (node == nullptr)
                in.Fail("нет узла " + std::string(in.Token(0)));
            // A negative code: the values in the frame of the face set.
            if (const CNodeInitialStress* old = node->FindStressLoad(v);
                old != nullptr && (old->signFlag != 0) != (code < 0))
                in.Fail("нагрузка STRESS узла " + std::string(in.Token(0)) + " в разных осях");
            CNodeInitialStress* s = node->GetOrAddStressLoad(v);
            // Tractions of several records add up component by component, which is why records in
            // different axes are refused above. The code is not summed: each record sets it again.
            for (int c = 0; c < 3; ++c)
                s->values[c] += t[c];
            s->SetCode(static_cast<std::int32_t>(code));
        }
    }
}

void ReadTemperatures(TTableReader& in, CGridModel& model)
{
    for (int v = 1; v <= model.loadVariants.GetCount() && (v == 1 || VariantFollows(in)); ++v) {
        const int count = BlockHeader(in);
        for (int k = 0; k < count; ++k) {
            in.Need();
            // The length of the first line tells the kind of record: three or more words carry two
            // values for an element, two words one value for a node. It is settled here because
            // the next Need replaces the words.
            const bool perElement = in.Count() >= 3;
            const double a = in.Real(1);
            const double b = perElement ? in.Real(2) : 0.0;
            in.Need();
            if (perElement) {
                const int number = in.ElementNumber(0);
                if (in.LeftOut(number))
                    continue;
                CBaseFE* element = model.GetElement(number);
                if (element == nullptr)
                    in.Fail("нет элемента " + std::string(in.Token(0)));
                float* pair = element->GetOrAddTemperature(v);
                // The values go in swapped: the first one written fills slot 1 and the second slot
                // 0. A later record for the same element and variant overwrites them.
                pair[1] = static_cast<float>(a);
                pair[0] = static_cast<float>(b);
            } else {
                CGridNode* node = model.GetNode(in.NodeNumber(0));
                if (node == nullptr)
                    in.Fail("нет узла " + std::string(in.Token(0)));
                node->GetOrAddTemperature(v)->value = a;
            }
        }
    }
}

void ReadLoadTables(TTableReader& in, CGridModel& model)
{
    in.Need();
    if (in.table != "3" || in.Count() != 5)
        in.Fail("нет таблицы 3");
    // The flags are copied before any block is read, as each reader moves the cursor on. The
    // blocks must be read in this order, which is theirs in the file.
    const int kwg = static_cast<int>(in.Int(0));
    const int words[4] = {static_cast<int>(in.Int(1)), static_cast<int>(in.Int(2)), static_cast<int>(in.Int(3)),
                          static_cast<int>(in.Int(4))};
    if (kwg != 0)
        ReadWeight(in, model, kwg);
    if (words[0] != 0)
        ReadPressures(in, model);
    if (words[1] != 0)
        ReadNodeStresses(in, model);
    if (words[3] != 0)
        ReadTemperatures(in, model);
}

// Picks the node's values for tables 4.2 to 4.5; the caller handles 4.1 itself, so the default
// stands for table 5 alone.
CNodeDofValues* NodeDatum(CGridNode& node, int table)
{
    switch (table) {
    case 2:
        return node.GetOrAddForces();
    case 3:
        return node.GetOrAddStiffnesses();
    case 4:
        return node.GetOrAddMasses();
    default:
        return node.GetOrAddDampers();
    }
}

void ReadBoundaryTables(TTableReader& in, CGridModel& model)
{
    in.Need();
    if (in.table != "4" || in.Count() != 5)
        in.Fail("нет таблицы 4");
    // The five flags say which of tables 4.1 to 4.5 follow; a table whose flag is 0 has no header
    // line, so nothing may be read for it.
    bool present[5];
    for (int i = 0; i < 5; ++i)
        present[i] = in.Int(static_cast<std::size_t>(i)) != 0;
    for (int t = 1; t <= 5; ++t) {
        if (!present[t - 1])
            continue;
        in.Need();
        const long ncom = in.Int(0);
        const long nb = in.Int(1);
        if (ncom < 1 || ncom > 6 || nb < 0 || nb > 100000000)
            in.Fail("неверный заголовок таблицы 4." + std::to_string(t));
        for (long k = 0; k < nb; ++k) {
            in.Need();
            CGridNode* node = model.GetNode(in.NodeNumber(0));
            if (node == nullptr)
                in.Fail("нет узла " + std::string(in.Token(0)));
            if (t == 1) {
                // The mask is six characters with its last ncom in use. With ncom 3 and mask
                // "000101", characters 3 to 5 are looked at and DOFs 0 and 2 are constrained. The
                // line carries ncom values whatever the mask, and those of unmarked DOFs are
                // passed over.
                const std::string_view mask = in.Token(1);
                if (mask.size() != 6 || static_cast<long>(in.Count()) != 2 + ncom)
                    in.Fail("неверная строка граничных условий");
                CNodeDofValues* c = node->GetOrAddConstraints();
                for (int d = 0; d < ncom; ++d)
                    if (mask[static_cast<std::size_t>(6 - ncom + d)] == '1')
                        c->values[d] = static_cast<float>(in.Real(static_cast<std::size_t>(2 + d)));
                continue;
            }
            if (static_cast<long>(in.Count()) != 1 + ncom)
                in.Fail("неверная строка таблицы 4." + std::to_string(t));
            // Values are assigned, so a node listed twice in one table keeps its last line.
            CNodeDofValues* values = NodeDatum(*node, t);
            for (int d = 0; d < ncom; ++d)
                values->values[d] = static_cast<float>(in.Real(static_cast<std::size_t>(1 + d)));
        }
    }
}

// The numbers of one table as one stream across its lines.
class TTableStream {
public:
    // Starts with the line the reader already holds, the one by which ReadBlock recognised the
    // table, and remembers that table's name.
    explicit TTableStream(TTableReader& in) : in(in), table(in.table) {}
    std::string_view Token()
    {
        // Moves to the next line once the words run out. A changed table name means that the
        // counts promised more than the table holds, and stopping here keeps the next table's
        // numbers from being taken as this one's.
        while (at >= in.Count()) {
            in.Need();
            if (in.table != table)
                in.Fail("таблица " + table + " кончилась раньше времени");
            at = 0;
        }
        return in.Token(at++);
    }
    long Int() { return in.IntOf(Token()); }
    double Real() { return in.RealOf(Token()); }
    // The line read last must hold nothing more.
    void End()
    {
        // Looks at what is left of the current line; whole lines that remain are met by the
        // block's next Need.
        if (at < in.Count())
            in.Fail("лишние числа в таблице " + table);
    }
    TTableReader& in;

private:
    std::string table;
    std::size_t at = 0;
};

// Tables 2.6 (faces 1 and 2: three values and the side, -1 for face 1,
// then the element) and 2.7 (end faces: three values, the element and the
// end face, face 3 on). A negative third value marks the face's local-axes
// word (written so).
void ReadWinklerTable(TTableReader& in, CGridModel& model, bool sides)
{
    TTableStream numbers(in);
    const long total = numbers.Int();
    if (total < 1 || total > 100000000)
        numbers.in.Fail("неверное число граней основания Винклера");
    // Side faces: a count per element until they add up; end faces: a 1
    // per face.
    for (long counted = 0; counted < total;) {
        const long count = numbers.Int();
        if (count < 1 || count > total - counted)
            numbers.in.Fail("неверное число граней основания Винклера");
        counted += sides ? count : 1;
    }
    for (long k = 0; k < total; ++k) {
        double v[3];
        for (double& value : v)
            value = numbers.Real();
        // Faces share one numbering of keys: the sides are 1 and 2, and end faces 1 to 4 become
        // keys 3 to 6.
        int key = 0;
        if (sides) {
            const double side = numbers.Real();
            key = side < 0.0 ? 1 : 2;
        }
        const long number = Based(numbers.Int(), numbers.in.elementBase);
        if (!sides) {
            const long end = numbers.Int();
            if (end < 1 || end > 4)
                numbers.in.Fail("неверная торцевая грань " + std::to_string(end));
            key = static_cast<int>(end) + 2;
        }
        // Checked while still a long, since the number is narrowed to int for each lookup below.
        if (number < 1 || number > kMaxGrownTableSize)
            numbers.in.Fail("неверный номер элемента " + std::to_string(number));
        if (numbers.in.LeftOut(static_cast<int>(number)))
            continue;
        CBaseFE* element = model.GetElement(static_cast<int>(number));
        if (element == nullptr)
            numbers.in.Fail("основание Винклера: нет элемента " + std::to_string(number));
        if (element->winklerList == nullptr)
            element->winklerList = new CElementAttachList(element);
        CWinklerFace* face = element->winklerList->GetOrAddWinklerFace(key);
        // The sign of the third value is moved into the flag and its size is stored, so the stored
        // value is not negative.
        face->flag = v[2] < 0.0 ? 1 : 0;
        for (int i = 0; i < 3; ++i)
            face->values[i] = static_cast<float>(i == 2 ? std::fabs(v[i]) : v[i]);
    }
    numbers.End();
}

// Table 2.4: its link count and a -1 per link, then per link its element,
// the line 1, code, local node, the offsets line (but for elastic-only
// links) and the mask and stiffnesses line (elastic links). Code 100 is a
// rigid link; the element matrices say which links they compute.
void ReadLinkTable(TTableReader& in, CGridModel& model)
{
    // The table is read as a stream because the length of a link's record depends on its code.
    // Each record is read to its end before the link is stored or skipped, which keeps the stream
    // in step.
    TTableStream numbers(in);
    const long total = numbers.Int();
    if (total < 1 || total > 100000000)
        in.Fail("неверное число связей узлов");
    for (long k = 0; k < total; ++k)
        if (numbers.Int() != -1)
            in.Fail("неверный заголовок таблицы 2.4");
    for (long k = 0; k < total; ++k) {
        const long number = Based(numbers.Int(), numbers.in.elementBase);
        if (numbers.Int() != 1)
            in.Fail("неверная строка связи узла");
        std::uint8_t flags = 0;
        const long code = numbers.Int();
        if (code < 0 || code > 100000)
            in.Fail("неверный код связи " + std::to_string(code));
        CElementLink::DecodeCode(flags, static_cast<std::int32_t>(code));
        // The last four digits decide which lines follow. 100 has offsets alone, 1100 has offsets
        // and stiffnesses, and 2100 has stiffnesses alone. Higher digits go to DecodeCode with the
        // whole code.
        const int reduced = static_cast<int>(code % 10000);
        const long key = numbers.Int();
        float offsets[8] = {};
        if (reduced < 2000 || reduced > 2999) {
            if (numbers.Int() != 123456)
                in.Fail("неверная строка смещений связи");
            for (float& v : offsets)
                v = static_cast<float>(numbers.Real());
        }
        std::int32_t mask = 0;
        // A link without a stiffness line keeps FLT_MAX in all six places and an empty mask.
        float stiffnesses[6] = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
        if (reduced >= 1000) {
            mask = static_cast<std::int32_t>(numbers.Int());
            for (float& v : stiffnesses)
                v = static_cast<float>(numbers.Real());
        }
        if (number < 1 || number > kMaxGrownTableSize || in.LeftOut(static_cast<int>(number)))
            continue;
        CBaseFE* element = model.GetElement(static_cast<int>(number));
        if (element == nullptr)
            in.Fail("связь узла: нет элемента " + std::to_string(number));
        // The key is a place among the element's own nodes, counted from 1, and not a node number
        // of the model.
        if (key < 1 || key > element->GetNodeCount())
            in.Fail("связь узла: у элемента " + std::to_string(number) + " нет узла " + std::to_string(key));
        if (element->linkList == nullptr)
            element->linkList = new CElementAttachList(element);
        CElementLink* link = element->linkList->GetOrAddLink(static_cast<std::int32_t>(key));
        link->SetFlags(flags);
        // Tens and units of the code are kept apart: 2135 gives 3 and 5.
        link->tensDigit = static_cast<std::int32_t>(reduced % 100 / 10);
        link->unitsDigit = static_cast<std::int32_t>(reduced % 10);
        link->firstOffset = CVector3D(offsets[0], offsets[1], offsets[2]);
        link->secondOffset = CVector3D(offsets[3], offsets[4], offsets[5]);
        link->further[0] = offsets[6];
        link->further[1] = offsets[7];
        link->dofMask = mask;
        std::copy(stiffnesses, stiffnesses + 6, link->stiffnesses);
    }
    numbers.End();
}

// Table 2.11: the count, then the external nodes' numbers.
std::vector<int> ReadExternalNodes(TTableReader& in, const CGridModel& model)
{
    // The order of the answer matters: ReadAll pairs these nodes by position with the connections
    // of an assembly member. Numbers come back moved by the block's base, while messages subtract
    // it to quote the file.
    TTableStream numbers(in);
    const long count = numbers.Int();
    if (count < 0 || count > model.nodes.GetCount())
        in.Fail("неверное число узлов стыковки");
    std::vector<int> external;
    for (long k = 0; k < count; ++k) {
        const long number = Based(numbers.Int(), in.nodeBase);
        if (number < 1 || number > model.nodes.GetCount() || model.GetNode(static_cast<int>(number)) == nullptr)
            in.Fail("узел стыковки " + std::to_string(number - in.nodeBase) + " не задан");
        external.push_back(static_cast<int>(number));
    }
    numbers.End();
    return external;
}

void JoinNodes(TTableReader& in, CGridModel& model, int master, int slave, const std::string& name);

// Table 2.13: the constraint equations, each its term count and constant,
// then node, DOF and coefficient per term. Whether an equation can hold is
// the DOF map's to say; a term on no node is refused here by number.
void ReadEquationTable(TTableReader& in, CGridModel& model)
{
    TTableStream numbers(in);
    const long count = numbers.Int();
    // The line count of the file bounds the counts, so a damaged number fails here instead of
    // starting a huge loop.
    if (count < 0 || count > static_cast<long>(in.Lines().size()))
        in.Fail("неверное число кинематических уравнений");
    for (long k = 0; k < count; ++k) {
        const std::string name = "кинематическое уравнение " + std::to_string(k + 1);
        const long terms = numbers.Int();
        if (terms < 1 || terms > static_cast<long>(in.Lines().size()))
            in.Fail(name + ": неверное число членов");
        CConstraintEq* equation = model.AddConstraintEquation(static_cast<float>(numbers.Real()));
        for (long t = 0; t < terms; ++t) {
            const long number = Based(numbers.Int(), in.nodeBase);
            const long dof = numbers.Int();
            const double coefficient = numbers.Real();
            // The range is tested on the long before the cast, and a number outside it is treated
            // like a missing node.
            CGridNode* node = number >= 1 && number <= model.nodes.GetCount()
                                  ? model.GetNode(static_cast<int>(number))
                                  : nullptr;
            if (node == nullptr)
                in.Fail(name + ": узел " + std::to_string(number - in.nodeBase) + " не задан");
            if (dof < 1 || dof > 6)
                in.Fail(name + ": неверная степень свободы " + std::to_string(dof));
            // Every term written is kept: none is dropped as small here.
            equation->AddTerm(node, static_cast<std::int32_t>(dof), static_cast<float>(coefficient), -1.0f);
        }
    }
    numbers.End();
}

// Table 2.12: the node groups, each member taking its master's DOFs (a
// pad's layer on the wall under it). The renumbering of every node (the
// one line "0 1 1 1 2 1") ties nothing. Nodes that constraint equations
// tie already keep those alone.
void ReadNodeGroupTable(TTableReader& in, CGridModel& model)
{
    if (in.Count() == 6 && in.Int(0) == 0)
        return;
    TTableStream numbers(in);
    const long count = numbers.Int();
    if (count < 0 || count > model.nodes.GetCount())
        in.Fail("неверное число групп узлов");
    // All sizes stand before the groups. A count of 2 with sizes 3 and 1 is followed by a master
    // and three members, then a master and one member, six numbers in all.
    std::vector<long> sizes;
    for (long k = 0; k < count; ++k) {
        const long size = numbers.Int();
        if (size < 0 || size > model.nodes.GetCount())
            in.Fail("неверное число узлов группы " + std::to_string(k + 1));
        sizes.push_back(size);
    }
    auto node = [&](long k) {
        const long number = Based(numbers.Int(), in.nodeBase);
        if (number < 1 || number > model.nodes.GetCount() || model.GetNode(static_cast<int>(number)) == nullptr)
            in.Fail("группа узлов " + std::to_string(k + 1) + ": узел " + std::to_string(number - in.nodeBase) +
                    " не задан");
        return static_cast<int>(number);
    };
    // The pairs are only collected here, so no equation is added before the whole table has been
    // read and End has found nothing left over.
    std::vector<std::pair<int, int>> pairs;
    for (long k = 0; k < count; ++k) {
        const int master = node(k);
        for (long m = 0; m < sizes[static_cast<std::size_t>(k)]; ++m)
            pairs.emplace_back(master, node(k));
    }
    numbers.End();
    // Gathered before any joining, because JoinNodes adds equations itself: collected later, the
    // set would hold the master after its first member and shut out the rest of the group. It
    // covers the equations read so far.
    std::set<int> tied;
    for (const CConstraintEq* equation : model.constraintEquations)
        for (const CConstraintTerm* term : equation->terms)
            if (term != nullptr)
                tied.insert(term->nodeNumber);
    // A group that names its master among the members would tie a node to itself, so that pair is
    // passed over.
    for (const auto& [master, member] : pairs)
        if (master != member && tied.count(master) == 0 && tied.count(member) == 0)
            JoinNodes(in, model, master, member, "группа узлов с узлом " + std::to_string(master - in.nodeBase));
}

// One superelement's block after its "S 0" line, its numbers moved past
// the blocks read before; answers its external nodes.
std::vector<int> ReadBlock(TTableReader& in, CGridModel& model, TModelPart part, bool firstBlock, long variants)
{
    // Runs in the order of the file, which is also the order of need: MarkOwnNodes counts the
    // nodes' DOFs, and elements are checked against ownNode. The optional tables may come in any
    // order up to table 3.
    in.Need();
    if (in.Count() != 16)
        in.Fail("нет таблицы 2");
    const long nmat = in.Int(0);
    if (nmat < 0 || nmat > 1000000)
        in.Fail("неверное число материалов");
    // Remembers that the header promised links; table 2.4 clears it, and if it is still set at
    // table 3 the block is refused.
    bool links = in.Int(3) != 0;
    if (in.Int(9) != 0)
        in.Fail("суперэлементы, заданные матрицами, не рассчитываются");
    // The variants belong to the whole model, so the first block alone creates them; a count of 0
    // still makes one.
    if (firstBlock)
        for (long v = 0; v < std::max(variants, 1L); ++v)
            model.loadVariants.Append(new CGridLoadVariant);
    ReadMaterials(in, model, static_cast<int>(nmat));
    ReadNodeGroups(in, model);
    MarkOwnNodes(in, model, part);
    ReadElementGroups(in, model);
    std::vector<int> external;
    for (;;) {
        in.Need();
        if (in.table == "3")
            break;
        if (in.table == "2.4") {
            ReadLinkTable(in, model);
            links = false;
        } else if (in.table == "2.6" || in.table == "2.7") {
            ReadWinklerTable(in, model, in.table == "2.6");
        } else if (in.table == "2.11") {
            external = ReadExternalNodes(in, model);
        } else if (in.table == "2.13") {
            ReadEquationTable(in, model);
        } else if (in.table == "2.12") {
            ReadNodeGroupTable(in, model);
        } else {
            in.Fail("таблица " + in.table + " не рассчитывается");
        }
    }
    if (links)
        in.Fail("нет таблицы 2.4 связей узлов");
    // The line that ended the loop is the head of table 3, and ReadLoadTables reads it itself.
    in.Back();
    ReadLoadTables(in, model);
    ReadBoundaryTables(in, model);
    return external;
}

// One use of a superelement in an assembly: its block's number from 1, and the assembly's node
// numbers in the order of the superelement's external nodes. The same superelement may appear in
// several members.
struct TAssemblyMember {
    int superelement = 0;
    std::vector<long> connections;
};

// An assembly's block after its "S 1" line: the counts, the members, and
// tables 3 to 5, which must carry nothing (the writer gives them no rows).
std::vector<TAssemblyMember> ReadAssembly(TTableReader& in, int number, int superelements)
{
    const std::string name = "сборка " + std::to_string(number);
    // The name left by an earlier block could be "3" and would end the loop below before it read a
    // member.
    in.table.clear();
    in.Need();
    if (in.Count() != 5)
        in.Fail(name + ": нет строки NNP NEL NDIP");
    // The members' numbers are gathered into one list first, because a member's connections may
    // run over several lines.
    std::vector<long> values;
    for (;;) {
        in.Need();
        if (in.table == "3")
            break;
        for (std::size_t i = 0; i < in.Count(); ++i)
            values.push_back(in.Int(i));
    }
    for (std::size_t i = 0; i < in.Count(); ++i)
        if (in.Int(i) != 0)
            in.Fail(name + ": нагрузки сборки не рассчитываются");
    in.Need();
    if (in.table != "4" || in.Count() != 5)
        in.Fail(name + ": нет таблицы 4");
    for (std::size_t i = 1; i < 5; ++i)
        if (in.Int(i) != 0)
            in.Fail(name + ": сосредоточенные факторы сборки не рассчитываются");
    std::vector<TAssemblyMember> members;
    for (std::size_t at = 0; at < values.size();) {
        // Each member is its superelement, a count and that many connections: 2 3 10 11 12 is
        // superelement 2 joined at nodes 10, 11 and 12. The first test comes first because the
        // others read the count itself.
        if (at + 2 > values.size() || values[at + 1] < 0 ||
            static_cast<std::size_t>(values[at + 1]) > values.size() - at - 2)
            in.Fail(name + ": неверная строка суперэлемента");
        TAssemblyMember member;
        if (values[at] < 1 || values[at] > superelements)
            in.Fail(name + ": нет суперэлемента " + std::to_string(values[at]));
        member.superelement = static_cast<int>(values[at]);
        member.connections.assign(values.begin() + static_cast<long>(at) + 2,
                                  values.begin() + static_cast<long>(at) + 2 + values[at + 1]);
        at += 2 + static_cast<std::size_t>(values[at + 1]);
        members.push_back(std::move(member));
    }
    if (members.empty())
        in.Fail(name + ": нет суперэлементов");
    return members;
}

// Ties every DOF of `slave` to the same DOF of `master`.
void JoinNodes(TTableReader& in, CGridModel& model, int master, int slave, const std::string& name)
{
    // Both nodes must exist, as the callers have checked. Each DOF gives one equation, slave minus
    // master equal to zero, so a pair with 6 DOFs adds six.
    CGridNode* a = model.GetNode(master);
    CGridNode* b = model.GetNode(slave);
    const CNodeType* ta = a->GetNodeType();
    const CNodeType* tb = b->GetNodeType();
    if (ta == nullptr || tb == nullptr || ta->GetDofCount() != tb->GetDofCount())
        in.Fail(name + ": у стыкуемых узлов разное число степеней свободы");
    // The same DOF number would mean different directions in nodes with frames of their own, so
    // such pairs are refused.
    if (ta->digits[4] != 0 || tb->digits[4] != 0)
        in.Fail(name + ": узлы стыковки в локальных системах не рассчитываются");
    for (int d = 1; d <= ta->GetDofCount(); ++d) {
        CConstraintEq* equation = model.AddConstraintEquation(0.0f);
        equation->AddTerm(b, d, 1.0f, 0.0f);
        equation->AddTerm(a, d, -1.0f, 0.0f);
    }
}

void ReadAll(TTableReader& in, CGridModel& model, TModelPart part, std::vector<TModelPiece>* pieces, double* shift)
{
    in.Need();
    if (in.Count() != 12)
        in.Fail("нет таблицы 1");
    if (shift != nullptr)
        *shift = in.Real(11);
    const long variants = in.Int(5);
    if (variants < 0 || variants > 10000)
        in.Fail("неверное число вариантов нагрузки");
    in.Need(); // the banner
    // The blocks: superelements ("S 0"), then assemblies ("S 1").
    std::vector<long> superelements, assemblies;
    std::vector<std::string_view> tokens;
    // The scan over all lines finds where the blocks start before any is read, since assemblies
    // stand last but decide which superelements are used and how often.
    const long start = in.At() + 1;
    for (long i = start; i < static_cast<long>(in.Lines().size()); ++i) {
        const std::string_view line = in.Lines()[static_cast<std::size_t>(i)];
        if (line.empty() || line[0] == '*')
            continue;
        Split(line, tokens);
        if (tokens.empty() || tokens[0] != "S")
            continue;
        // The line is read again through the reader so that a fault in it is reported with its
        // number.
        in.Seek(i);
        in.Need();
        if (in.Count() != 2 || (in.Int(1) != 0 && in.Int(1) != 1))
            in.Fail("неверная строка суперэлемента");
        if (in.Int(1) == 0 && !assemblies.empty())
            in.Fail("суперэлемент после сборки");
        (in.Int(1) == 0 ? superelements : assemblies).push_back(i);
    }
    in.Seek(start);
    in.Need();
    // The first line of numbers after the banner must open the first superelement; anything in
    // between is refused.
    if (superelements.empty() || in.At() != superelements[0])
        in.Fail("нет суперэлемента");
    const int count = static_cast<int>(superelements.size());
    in.severalBlocks = count > 1;
    // Without assemblies each superelement is one piece of the model; with
    // them each member is (a superelement may stand in several members).
    std::vector<std::vector<TAssemblyMember>> members;
    for (std::size_t j = 0; j < assemblies.size(); ++j) {
        in.Seek(assemblies[j] + 1);
        members.push_back(ReadAssembly(in, static_cast<int>(j) + 1, count));
    }
    std::vector<int> instances;
    if (members.empty()) {
        for (int i = 1; i <= count; ++i)
            instances.push_back(i);
    } else {
        // With assemblies present, a superelement outside all of them would be loose from the
        // rest, so the file is refused.
        std::vector<char> used(static_cast<std::size_t>(count) + 1, 0);
        for (const auto& assembly : members)
            for (const TAssemblyMember& member : assembly) {
                instances.push_back(member.superelement);
                used[static_cast<std::size_t>(member.superelement)] = 1;
            }
        for (int i = 1; i <= count; ++i)
            if (used[static_cast<std::size_t>(i)] == 0)
                throw TParseError{"суперэлемент " + std::to_string(i) + " не входит ни в одну сборку"};
    }
    // A model of several pieces is read whole by every process.
    if (instances.size() > 1)
        part = {};
    std::vector<std::vector<int>> external;
    std::vector<TModelPiece> read;
    // Each instance is read anew from the text, so a superelement used twice gets two separate
    // sets of nodes and elements.
    for (std::size_t k = 0; k < instances.size(); ++k) {
        in.Seek(superelements[static_cast<std::size_t>(instances[k] - 1)] + 1);
        // The table name and material number left from the previous block must not be taken for
        // this one's.
        in.table.clear();
        in.materialNumber = 0;
        // The bases are the table sizes, null entries included: if the model has 120 node slots,
        // node 1 of the next block becomes 121. They must be taken before ReadBlock, which grows
        // the tables.
        in.nodeBase = model.nodes.GetCount();
        in.elementBase = model.elements.GetCount();
        in.materialBase = model.materials.GetCount();
        external.push_back(ReadBlock(in, model, part, k == 0, variants));
        read.push_back(TModelPiece{instances[k], in.nodeBase + 1, model.nodes.GetCount(), in.elementBase + 1,
                                   model.elements.GetCount(), external.back()});
    }
    // Members joined at the same assembly node share its DOFs: each later
    // one's node is tied to the first's.
    std::size_t piece = 0;
    // `piece` runs through the instances in the order they were listed, assembly by assembly and
    // member by member, which matches `external`.
    for (std::size_t j = 0; j < members.size(); ++j) {
        // The map is made anew for each assembly, so equal node numbers in two assemblies are not
        // joined.
        std::map<long, int> joined;
        for (std::size_t m = 0; m < members[j].size(); ++m, ++piece) {
            const std::string name = "сборка " + std::to_string(j + 1) + ", суперэлемент " +
                                     std::to_string(members[j][m].superelement);
            // Puts the reader on the assembly's own line, so that faults found in the joining name
            // that line.
            in.Seek(assemblies[j]);
            in.Need();
            const std::vector<long>& connections = members[j][m].connections;
            const std::vector<int>& nodes = external[piece];
            if (connections.size() != nodes.size())
                in.Fail(name + ": узлов стыковки " + std::to_string(connections.size()) + ", внешних узлов " +
                        std::to_string(nodes.size()));
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (connections[i] < 1)
                    in.Fail(name + ": неверный узел сборки " + std::to_string(connections[i]));
                // emplace keeps an entry that is already there: if assembly node 4 first came with
                // node 17, a later member's node 140 there is tied to 17.
                const auto [at, first] = joined.emplace(connections[i], nodes[i]);
                if (!first)
                    JoinNodes(in, model, at->second, nodes[i], name);
            }
        }
    }
    if (pieces != nullptr)
        *pieces = std::move(read);
}

bool ReadText(const std::string& path, std::string& text)
{
    // Opened as binary so that the bytes and the line ends reach the reader unchanged.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}
} // namespace

// Cuts the nodes into runs with nearly equal DOF sums and answers parts + 1 bounds, where slab p
// covers positions from bound p up to bound p + 1. Counts 3, 3, 6, 6 in two parts have 18 DOFs in
// all; 12 stand before position 3, the first sum to reach 9, so the bounds are 0, 3, 4.
std::vector<int> NodeSlabs(const std::vector<int>& dofCounts, int parts)
{
    parts = std::max(parts, 1);
    long long total = 0;
    for (int count : dofCounts)
        total += count;
    // Bounds start at the node count, so those the loop does not reach leave empty slabs at the
    // end.
    std::vector<int> slabs(static_cast<std::size_t>(parts) + 1, static_cast<int>(dofCounts.size()));
    slabs[0] = 0;
    long long before = 0;
    int next = 1;
    for (std::size_t s = 0; s < dofCounts.size(); ++s) {
        // The products compare shares without division, hence without rounding. It is a loop
        // because one node's DOFs may pass several bounds, and the slabs between them stay empty.
        while (next < parts && before * parts >= total * next)
            slabs[static_cast<std::size_t>(next++)] = static_cast<int>(s);
        before += dofCounts[s];
    }
    return slabs;
}

// Use `pieces` and `shift` only after a true answer: a later fault may come when they are already
// filled. A file that cannot be opened leaves the model as it was, while the faults caught below
// clear it.
bool ReadSolverTables(const std::string& path, CGridModel& model, std::string& error, TModelPart part,
                      std::vector<TModelPiece>* pieces, double* shift)
{
    std::string text;
    if (!ReadText(path, text)) {
        error = "нет файла данных \"" + path + "\"";
        return false;
    }
    // A number may not run past the file: each object takes some bytes.
    const long size = static_cast<long>(text.size());
    // The size was taken beforehand because the text is moved into the reader here.
    TTableReader in(std::move(text), std::min<long>(size, kMaxGrownTableSize));
    try {
        ReadAll(in, model, part, pieces, shift);
        // Runs after all tables are in and before LinkAndNumber, so that the linking meets no
        // element with a missing node or material.
        for (const CBaseFE* element : model.elements)
            if (element != nullptr)
                CheckElementLinks(*element, element->GetPosition(), model);
        if (!model.LinkAndNumber())
            throw TParseError{"прервано"};
        for (const CGridNode* node : model.nodes)
            if (node != nullptr && node->GetNodeType() == nullptr)
                throw TParseError{"узел " + std::to_string(node->GetPosition()) + " без группы"};
    } catch (const TParseError& e) {
        error = "\"" + path + "\", " + e.text;
        model.Clear();
        return false;
    } catch (const std::exception& e) {
        // Catches what the library throws, such as a failed allocation, so that it too ends as an
        // error text and an empty model.
        error = "\"" + path + "\": " + e.what();
        model.Clear();
        return false;
    }
    return true;
}

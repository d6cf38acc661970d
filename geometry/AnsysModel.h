#pragma once
// The in-memory image of one ANSYS CDB command file. It keeps the ANSYS view
// of the data (type numbers, key options, property labels, real sets,
// section subtypes, equations and load blocks), numbered as in the file.
// Short-lived: made for one import or one export and dropped afterwards.
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GridComponent.h"

class CAnsysModel;
class CBaseFE;
class CGridModel;
struct CAnsysElementType;
struct CAnsysMaterial;
struct CAnsysSection;
struct CAnsysRealSet;

// Nodes, elements and types live in arrays indexed by number; a number from
// a file above this is refused, which keeps the arrays bounded and every
// number narrower than the eight columns it is written in.
constexpr std::int32_t kCdbNumberLimit = 9999999;
// The marker of a D value that was not given.
constexpr float kCdbFree = FLT_MAX;
// SURF154: the element the export writes a Winkler face as.
constexpr std::int32_t kWinklerSurfaceType = 154;

struct CAnsysNode {
    std::int32_t number = 0;
    float x = 0, y = 0, z = 0;
    std::int32_t hasTemperature = 0;
    float temperature = 0;
    std::int32_t packedNumber = 0; // the number before PackNodeNumbers
};

struct CAnsysElement {
    CAnsysModel* model = nullptr;
    std::int32_t number = 0;
    std::int32_t kind = 0;
    std::int32_t ansysType = 0;
    std::int32_t feCode = 0;
    std::int32_t nodeCount = 0;
    std::int32_t nodes[20] = {}; // I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, A, B
    std::int32_t type = 0;
    CAnsysElementType* elementType = nullptr; // not owned
    std::int32_t material = 0;
    CAnsysMaterial* materialRecord = nullptr; // not owned
    std::int32_t section = 0;
    CAnsysSection* sectionRecord = nullptr; // not owned
    std::int32_t real = 0;
    CAnsysRealSet* realSet = nullptr; // not owned
    std::int32_t esys = 0;

    // Slots I..B from the FE element's node numbers in its own order, by its
    // class; answers the node count (0 for a class with no ANSYS order).
    std::int32_t SetNodesFromFiniteElement(const CBaseFE& element, const std::vector<std::int32_t>& numbers);
    // The FE element of this record by its type's row, or null; keeps the
    // row's kind, ANSYS type and the FE code chosen.
    CBaseFE* CreateFiniteElement();
};

struct CAnsysElementType {
    std::int32_t number = 0;
    std::int32_t ansysType = 0;
    std::int32_t keyopt[12] = {}; // KEYOPT(1) .. KEYOPT(12)
};

struct CAnsysLayer {
    std::int32_t layerCount = 1;
    float thickness = 0;
    std::int32_t material = 0;
    float angle = 0;
    std::int32_t integrationPoints = 3;
};

// Subtype codes of SECTYPE, as the keyword table gives them.
enum : std::int32_t {
    kSecRect = 333, kSecQuad, kSecCsol, kSecCtub, kSecChan, kSecI, kSecZ, kSecL, kSecT,
    kSecHats, kSecHrec, kSecAsec, kSecMesh, kSecShell
};

struct CAnsysSection {
    std::int32_t number = 0;
    std::int32_t kind = 0; // 1 BEAM, 2 SHELL, 0 other
    std::int32_t subtype = 0;
    std::vector<float> data; // ten SECDATA values, or empty
    std::unique_ptr<CAnsysLayer> layer;
};

// Property slots of a material, in the order of their labels.
enum EAnsysProperty : int {
    kEX, kEY, kEZ, kNUXY, kNUYZ, kNUXZ, kALPX, kALPY, kALPZ, kPRXY, kPRYZ, kPRXZ, kGXY, kGYZ, kGXZ, kDENS,
    kAnsysPropertyCount
};
extern const char* const AnsysPropertyLabels[kAnsysPropertyCount];

struct CAnsysMaterial {
    std::int32_t number = 0;
    float property[kAnsysPropertyCount] = {};
    float C1 = 0, C2 = 0;
    struct Point {
        float x = 0, y = 0;
    };
    std::vector<Point> points; // point count = size
    // 1 linear, 2 BISO, 3 BKIN, 4 MISO, 5 MKIN or KINH
    std::int32_t diagramKind = 1;
};

struct CAnsysRealSet {
    std::int32_t number = 0;
    std::vector<float> values;
};

// UX, UY, UZ, ROTX, ROTY, ROTZ (D) or FX .. MZ (F).
struct CAnsysDofValues {
    std::int32_t node = 0;
    float values[6] = {};
};

struct CAnsysConstraintEq {
    std::int32_t number = 0;
    float constant = 0;
    // Term arrays of one length (the term count).
    std::vector<std::int32_t> nodes;
    std::vector<std::int32_t> dofs; // 1 UX .. 6 ROTZ, 0 unknown
    std::vector<float> coefficients;
};

struct CAnsysCoupling {
    std::int32_t setNumber = 0;
    std::int32_t dof = 0;
    std::vector<std::int32_t> nodes;
};

struct CAnsysLocalCs {
    std::int32_t number = 0;
    std::int32_t kind = 0;
    float x = 0, y = 0, z = 0;
    float angles[3] = {};
    float parameters[2] = {1.0f, 1.0f};
};

struct CAnsysSfControl {
    std::int32_t coordinateKind = 0;
    std::int32_t component = 0;
    double values[3] = {};
    std::int32_t integers[4] = {};
};

struct CAnsysSfeBlock {
    struct Entry {
        std::int32_t element = 0;
        std::int32_t face = 0;
        std::string label = "PRES";
        std::int32_t key = 0;
        double values[4] = {};
    };
    std::int32_t fieldCount = 4;
    std::string label = "PRES";
    std::string format = "(i9,i4,i4,6(pg16.9))";
    CAnsysSfControl* control = nullptr; // owned by the model's list
    std::vector<Entry> entries;
};

struct CAnsysBfeBlock {
    struct Entry {
        std::int32_t element = 0;
        std::string label = "TEMP";
        std::int32_t firstLocation = 1;
        float values[4] = {};
    };
    std::int32_t fieldCount = 3;
    std::string label = "TEMP";
    std::string format = "(2i9,1(pg16.9))";
    std::vector<Entry> entries;
};

struct CAnsysBfBlock {
    struct Entry {
        std::int32_t node = 0;
        std::string label = "TEMP";
        float value = 0;
    };
    std::int32_t fieldCount = 2;
    std::string label = "TEMP";
    std::string format = "(i9,6(pg16.9))";
    std::vector<Entry> entries;
};

class CAnsysModel {
public:
    CAnsysModel() = default;
    CAnsysModel(const CAnsysModel&) = delete;
    CAnsysModel& operator=(const CAnsysModel&) = delete;
    ~CAnsysModel() = default;

    // Drops every record; the header fields keep their values.
    void Clear();

    // Store by number into slot number - 1: "Отрицательный индекс" for a
    // negative slot, "Место занято" for an occupied one; the array grows to
    // slot + 1 entries when the slot lies beyond its end.
    CAnsysNode& StoreNode(std::unique_ptr<CAnsysNode> node);
    CAnsysElement& StoreElement(std::unique_ptr<CAnsysElement> element);
    CAnsysElementType& StoreElementType(std::unique_ptr<CAnsysElementType> type);
    // Drops the records of an array and leaves n empty slots.
    void ResetNodes(std::int32_t n);
    void ResetElements(std::int32_t n);
    void ResetElementTypes(std::int32_t n);

    // The first record of that number, or null.
    CAnsysMaterial* FindMaterial(std::int32_t number) const;
    CAnsysSection* FindSection(std::int32_t number) const;
    CAnsysRealSet* FindRealSet(std::int32_t number) const;
    CAnsysDofValues* FindConstraint(std::int32_t node) const;
    CAnsysDofValues* FindForce(std::int32_t node) const;
    // Found or appended: a new material is linear with no properties, a new
    // D record has every value free, a new F record zeros.
    CAnsysMaterial& MaterialFor(std::int32_t number);
    CAnsysDofValues& ConstraintFor(std::int32_t node);
    CAnsysDofValues& ForceFor(std::int32_t node);
    CAnsysSection& AddSection(std::int32_t number);
    CAnsysRealSet& AddRealSet(std::int32_t number, std::size_t valueCount);

    // Reads a CDB file (its CR before each line feed dropped, numbers read
    // without regard to the locale). False only when the progress callback
    // cancels. A count or number the file cannot hold throws a CTextError;
    // the model then holds what was read before and is to be discarded.
    bool ReadCdb(std::FILE* stream);
    // Prints the model in blocked form, lines ending in a line feed. False
    // when a write failed.
    bool WriteCdb(std::FILE* stream) const;

    // Opens, reads and converts a CDB file into the FE model; false when it
    // cannot be opened or the user cancels (the caller discards the grid),
    // with the file and the reason in `error`. A refused file throws a
    // CTextError.
    bool ImportCdb(const std::string& path, CGridModel& grid, std::string* error = nullptr);
    // The FE model of this one: materials, sections, nodes, elements by the
    // element table, masses, springs, dampers, components, equations,
    // boundary conditions and the acceleration. False when cancelled.
    bool ConvertToGrid(CGridModel& grid);
    // Links of every element to its type, material, section and real set.
    bool LinkElements();
    // Renumbers the nodes that elements name 1, 2, ... in the order of their
    // numbers and drops the others; elements, D, F, couplings and equations
    // follow. Answers the count of numbers up to the highest that no element
    // names, or 0 when cancelled.
    std::int32_t PackNodeNumbers();

    // Fills this (cleared) model from the FE model for one load variant;
    // false when the progress callback cancels. "Нарушение дипазона" when
    // the FE model has no load variant.
    bool BuildFromGrid(CGridModel& grid, int variant);
    // Six equations tying the slave to the master at the offset.
    void AddRigidOffset(std::int32_t master, std::int32_t slave, float dx, float dy, float dz);
    // One "%s_%d.cdb" a load variant: the number is the variant, or with a
    // counter the counter incremented first. False at the first file that
    // cannot be written or a cancelled build, that file removed and named
    // with the reason in `error`.
    bool WriteCdbFiles(const std::string& prefix, CGridModel& grid, int* counter = nullptr, std::string* error = nullptr);

    // Header.
    std::int32_t nodeCount = 0;
    std::int32_t elementCount = 0;
    std::int32_t materialCount = 0;
    std::int32_t realCount = 0;
    std::int32_t sectionCount = 0;
    // In the program's sense; the file's ACEL holds the reverse.
    float accelX = 0, accelY = 0, accelZ = 0;
    char cnvtolLabel[80] = "F";
    float cnvtolValue = 0;
    float cnvtolToler = 0.001f;
    float cnvtolMinref = 0;
    std::int32_t cnvtolNorm = 2;

    std::vector<std::unique_ptr<CAnsysElementType>> elementTypes;
    std::vector<std::unique_ptr<CAnsysElement>> elements;
    std::vector<std::unique_ptr<CAnsysNode>> nodes;
    std::vector<std::unique_ptr<CAnsysSection>> sections;
    std::vector<std::unique_ptr<CAnsysLocalCs>> localSystems;
    std::vector<std::unique_ptr<CAnsysMaterial>> materials;
    std::vector<std::unique_ptr<CAnsysRealSet>> realSets;
    std::vector<std::unique_ptr<CAnsysDofValues>> constraints;
    std::vector<std::unique_ptr<CAnsysDofValues>> forces;
    std::vector<std::unique_ptr<CAnsysConstraintEq>> equations;
    std::vector<std::unique_ptr<CAnsysCoupling>> couplings;
    std::vector<std::unique_ptr<CGridComponent>> components;
    std::vector<std::unique_ptr<CAnsysSfControl>> sfControls;
    std::vector<std::unique_ptr<CAnsysSfeBlock>> sfeBlocks;
    std::vector<std::unique_ptr<CAnsysBfeBlock>> bfeBlocks;
    std::vector<std::unique_ptr<CAnsysBfBlock>> bfBlocks;
    // What the build left out, one text an item.
    std::vector<std::string> warnings;

private:
    // Indexes of the lists looked up by number (first record of a number).
    std::unordered_map<std::int32_t, CAnsysMaterial*> m_MaterialIndex;
    std::unordered_map<std::int32_t, CAnsysSection*> m_SectionIndex;
    std::unordered_map<std::int32_t, CAnsysRealSet*> m_RealSetIndex;
    std::unordered_map<std::int32_t, CAnsysDofValues*> m_ConstraintIndex;
    std::unordered_map<std::int32_t, CAnsysDofValues*> m_ForceIndex;
};

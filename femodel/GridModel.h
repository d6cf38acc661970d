#pragma once
// The FE model of one superelement: a plain owner of tables and lists that
// builders and readers fill directly. Every object's number is its slot + 1.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BaseFE.h"
#include "ConstraintEq.h"
#include "GridComponent.h"
#include "ElementType.h"
#include "GridNode.h"
#include "GridSection.h"
#include "IndexedPtrArray.h"
#include "FEMaterial.h"
#include "NodeType.h"
#include "NumberGroup.h"
#include "PolyharmonicLoad.h"
#include "ResultOutputMode.h"
#include "RingList.h"
#include "SuperElementRef.h"
#include "Vector3D.h"

class TGridDoc;

class CGridLoadVariant {
public:
    // Kinds and load words, then from 201003 on the acceleration as its
    // magnitude and unit vector; records up to 201505 carry a tail that is
    // read and dropped. False on a short read.
    void Write(std::FILE* stream, int version) const;
    bool Read(std::FILE* stream, int version);

    std::int32_t weightKind = 0; // 0 none, 2 the acceleration applies
    std::int32_t loadKinds[4] = {0, 0, 0, 0};
    CVector3D acceleration;
};

class CExternalNode {
public:
    // The node number and, from 201307 on, the six words; the FREE flag is
    // not stored. A short read throws.
    void Write(std::FILE* stream, int version) const;
    bool Read(std::FILE* stream, int version);

    std::int32_t nodeNumber = 0;
    std::int32_t freeFlag = 0; // 0 FIX, 1 FREE
    std::int32_t words[6] = {0, 0, 0, 0, 0, 0};
};

// The slot of a 1-based number; -1 (no slot) for numbers below 1, whatever
// a file put there.
inline int SlotOf(int number)
{
    return number > 0 ? number - 1 : -1;
}

// How far a typed number may grow a numbered table: a slot costs memory as
// soon as an object fills it.
constexpr int kMaxGrownTableSize = 1 << 24;

class CGridModel {
public:
    explicit CGridModel(TGridDoc* document = nullptr);
    CGridModel(const CGridModel&) = delete;
    CGridModel& operator=(const CGridModel&) = delete;
    ~CGridModel();

    // Deletes every object and record; keeps the number, the document, the
    // counters, the output mode, origin and axis scale.
    void Clear();
    void SetTitle(const char* text);
    const char* GetTitle() const { return title; }

    int AddMaterial(CMaterial* material);
    // A null section takes an empty slot, answers 0 and changes nothing else.
    int AddSection(CGridSection* section);
    int AddNodeType(CNodeType* type);
    int AddElementType(CElementType* type);
    int AddNode(CGridNode* node);
    int AddElement(CBaseFE* element);
    // The tables take n slots, the new ones empty, for a builder that fills
    // reserved slots; existing entries keep their places and a table is
    // never shortened. More than kMaxGrownTableSize throws.
    void GrowNodeArray(int n);
    void GrowElementArray(int n);

    CGridNode* GetOrCreateNode(int number);
    CGridNode* GetNode(int number) const { return nodes.GetAt(SlotOf(number)); }
    CMaterial* GetMaterial(int number) const { return materials.GetAt(SlotOf(number)); }
    CGridSection* GetSection(int number) const { return sections.GetAt(SlotOf(number)); }
    CElementType* GetElementType(int number) const { return elementTypes.GetAt(SlotOf(number)); }
    CNodeType* GetNodeType(int number) const { return nodeTypes.GetAt(SlotOf(number)); }
    CBaseFE* GetElement(int number) const { return elements.GetAt(SlotOf(number)); }
    CGridLoadVariant* GetLoadVariant(int number) const { return loadVariants.GetAt(SlotOf(number)); }
    CBaseFE* GetElementChecked(int number) const;
    CGridNode* FindNodeById(std::int32_t id) const;
    CBaseFE* FindElementById(std::int32_t id) const;
    CBaseFE* FindLinkedElement(int number) const;
    int MaxNodeNumber() const;
    void RenumberElements();

    // Turns stored numbers into pointers, numbers the DOFs, rebuilds node
    // adjacency and resolves components; false when the user cancels.
    bool LinkAndNumber();
    // The compactions of NUMCMP; each answers how many numbers it freed.
    int CompactNodes();
    int CompactElements();
    int CompactMaterials();
    int CompactElementTypes();
    // Deals the node numbers out at random; externals and renumbering groups
    // follow their nodes.
    using TMessageCallback = void (*)(const char* text);
    void ShuffleNodeNumbers(TMessageCallback message = nullptr);
    // The shuffle's engine is seeded once from the platform; a test fixes it.
    static void SeedShuffle(std::uint32_t seed);

    // The tagged body of the model file; nothing below 201307. Before it is
    // written each material carries the section of its slot, so that the
    // reader's rebuild of the section table finds it; a section whose slot
    // has no isotropic material (the one record with room for a section)
    // cannot be stored: its number goes to the message and the answer is the
    // count of such sections.
    int WriteBinary(std::FILE* stream, int version, TMessageCallback message = nullptr);
    // Reads one body (tagged from 201307 on, else the untagged layout) and,
    // on success, replaces this model's contents with it. On any failure or a
    // cancel the answer is false, the reason goes to `error` and this model
    // is left as it was.
    bool ReadBinary(std::FILE* stream, int version, std::string* error = nullptr);
    bool ReadLegacyBinary(std::FILE* stream, int version, std::string* error = nullptr);
    // Takes every table, list and current item of the other model, whose
    // objects then belong to this one; the other is left empty.
    void TakeContents(CGridModel& other);

    void AssignMaterialColours();
    void TurnElements(int first, int last);
    void EmptyHook(int) {}

    // The files of the solver programs (GridModelSolverFiles.cpp): the text
    // model file, its records from the model and the document's options;
    // table 5 of the output mode. The writers answer false when the file
    // cannot be created or written.
    bool WriteTextModel(const std::string& path) const;
    bool WriteTable5(const std::string& path, int flag) const;
    // Rebuilds the mesh a text model file describes and takes it in place of
    // this model's contents; faults go to the listing file (appended to),
    // line by line, and the reading goes on. False when either file cannot be
    // opened. A range violation or a cancel throws its text with the file and
    // line, and this model is left as it was.
    bool ReadTextFile(const std::string& path, const std::string& listingPath);
    // One MAT line: true when a material was made or numbered or the property
    // was set. A number below 1 throws.
    bool ReadMaterialRecord(const char* line);
    // The superelement block of the solvers' table file (kind: the analysis
    // kind); stores NNP, NEL, the table 3 words and renumbering mode 10 of a
    // node table with gaps. Throws when the section and material tables
    // differ in length.
    void WriteSolverTables(std::FILE* stream, int kind);
    // The load blocks of table 3 for the 0-based variant v; nothing for v < 0.
    void WriteFacePressureBlock(std::FILE* stream, int v) const;
    void WriteNodeStressBlock(std::FILE* stream, int v) const;
    void WriteTemperatureBlock(std::FILE* stream, int v) const;

    // The queries, selections and edits of the command language and the list
    // dialog. Ranges are 1-based (first, last): last 0 means first alone;
    // first 0 means every object for selections and every selected object
    // for deletions and loads. A number past a table throws
    // "Нарушение дипазона" when it is reached.
    bool HasWinklerFaces() const;
    bool HasShellElements() const;
    bool HasSolidElements() const;
    bool HasBeamElements() const;
    bool HasFluidElements() const;
    // Ignoring case; null for a null name or when none has it.
    CGridComponent* FindComponent(const char* name) const;
    void SetCurrentMaterial(int number);
    CGridSection* SetCurrentSection(int number);
    void SetCurrentLoadVariant(int number);
    CElementType* GetCurrentElementType() const { return currentElementType; }
    CMaterial* GetCurrentMaterial() const { return currentMaterial; }
    CGridSection* GetCurrentSection() const { return currentSection; }
    CGridLoadVariant* GetCurrentLoadVariant() const { return currentLoadVariant; }

    // The selection flag of nodes and elements is their visibility flag. The
    // answers tell whether any flag changed, unless said otherwise.
    bool SelectAllElements();
    bool UnselectAllElements();
    // True when the model has an element.
    bool InvertElementSelection();
    bool SelectElementsByNumber(bool flag, int first, int last);
    // By the stored number; first 0 takes every number of 1 or more.
    void SelectElementsByType(bool flag, int first, int last);
    void SelectElementsBySection(bool flag, int first, int last);
    void SelectElementsByMaterial(bool flag, int first, int last);
    // Always true.
    bool SelectElementsOfSelectedNodes(bool flag);
    bool SelectNodesByNumber(bool flag, int first, int last);
    bool SelectNodesOfSelectedElements(bool flag);
    // The nodes of the equations numbered first..last; first 0: every one.
    bool SelectNodesOfConstraintEquations(bool flag, int first, int last);
    bool InvertNodeSelection();

    // Deletes the nodes of the range that no element, constraint equation or
    // external record names; numbers are not closed up. True.
    bool DeleteNodes(int first, int last);
    // Moves the nodes of the range (first 0: every node), then links the
    // model and answers that.
    bool MoveNodes(int first, int last, float dx, float dy, float dz);
    // Positions first, first + step, ... up to last; answers how many unused
    // types went.
    int DeleteElementTypes(int first, int last, int step);
    // Deletes the range (first 0: the selected elements), then closes the
    // table up, also when a number past the table stops it. True.
    bool DeleteElements(int first, int last);
    // Exchanges the slots of each pair in order, the table growing as
    // needed, and maps every stored node number alike. Every pair is checked
    // first: a number below 1 or past kMaxGrownTableSize throws and nothing
    // moves. True.
    bool SwapNodeNumbers(const int* firsts, const int* seconds, int count);
    // Moves the node of slot s to number map[s] (a permutation of 1..size;
    // the table grows to its size) and maps every stored node number.
    void RenumberNodesBy(const std::vector<int>& map);
    // An element of the current type, material and section on the numbers;
    // null without a type, for a code no class has, or when a number names
    // no node (the model is then as it was).
    CBaseFE* AddElementByNodes(const int* numbers, int count);
    // The link of the local node key; the word "R" makes it rigid, "E"
    // elastic, "RE" and "ER" both. A number outside the table throws.
    void AddElementLink(int number, int key, const char* kind);
    void AddWinklerFaces(int key, const float coefficients[3], int first, int last);
    void DeleteWinklerFaces(int key, int first, int last);
    // Nothing for a variant that does not exist.
    void SetElementPressures(int variant, int face, float value, int first, int last);
    void DeleteElementPressures(int variant, int face, int first, int last);
    void DeleteNodeStresses(int variant, int key, int first, int last);
    void SetNodeTemperatures(int variant, double value, int first, int last);
    // Kind 5 the selected nodes, 6 the selected elements; null for another
    // kind. The caller names and keeps it.
    CGridComponent* CreateComponent(int kind);
    CConstraintEq* AddConstraintEquation(float constant);
    void DeleteConstraintEquations();
    // Six equations tying the slave's DOFs to the master's; false for an
    // empty slot, a number outside the table throws.
    bool AddRigidLink(int master, int slave);
    // The node temperatures of "%s_therm_displ.001" (document stem) less the
    // reference, into load variant 2; false, no node changed, when the file
    // cannot be opened or is short for the nodes present.
    bool ReadThermalDisplacements(float reference);

    TGridDoc* document;
    char* title = nullptr; // owned
    CNodeType* currentNodeType = nullptr;
    CElementType* currentElementType = nullptr;
    CMaterial* currentMaterial = nullptr;
    CGridSection* currentSection = nullptr;
    CGridLoadVariant* currentLoadVariant = nullptr;
    std::int32_t number = 1;
    std::int32_t NNP = 0;
    std::int32_t NEL = 0;
    std::int32_t KWG = 0, KPR = 0, KDS = 0, KFV = 0, KTM = 0;
    std::int32_t renumberingMode = 0;
    CRingList<CRenumberGroup> renumberGroups; // owned
    CResultOutputMode outputMode;
    CIndexedPtrArray<CMaterial> materials;
    CIndexedPtrArray<CGridSection> sections;
    CIndexedPtrArray<CNodeType> nodeTypes;
    CIndexedPtrArray<CElementType> elementTypes;
    CIndexedPtrArray<CGridNode> nodes;
    CIndexedPtrArray<CBaseFE> elements;
    CRingList<CSuperElementRef> superElementRefs; // owned
    CIndexedPtrArray<CGridLoadVariant> loadVariants;
    CRingList<CExternalNode> externalNodes; // owned
    CRingList<CPolyharmonicLoad> polyharmonicLoads; // owned
    CRingList<CGridNode> constrainedNodes;
    CRingList<CGridNode> loadedNodes;
    CRingList<CGridNode> polyharmonicNodes;
    CRingList<CGridNode> springNodes;
    CRingList<CGridNode> massNodes;
    CRingList<CGridNode> damperNodes;
    CRingList<CGridNode> supportedNodes;
    CRingList<CConstraintEq> constraintEquations; // owned
    CRingList<CBaseFE> linkedElements;
    CRingList<CGridComponent> components; // owned
    CVector3D origin;
    CVector3D axisScale{1.0f, 1.0f, 1.0f};
    // The file of initial plastic strains the text model file names.
    std::string InitialStrainFile;

private:
    // Takes the element out of the linked list, its nodes and components.
    void UnlinkElement(CBaseFE* element);
    void WriteAttachTables(std::FILE* stream, int sideTotal, int endTotal) const;
    void WriteReferenceTables(std::FILE* stream, int nodeCount) const;
    void WriteLoadTables(std::FILE* stream, int kind);
    void WriteBoundaryTables(std::FILE* stream) const;
    static void WriteSectionTitle(std::FILE* file, const char* title);
    static void WriteNodeRecords(std::FILE* file, const CGridNode& node, int n);
    void WriteNodeBlock(std::FILE* file) const;
    void WriteElementBlock(std::FILE* file) const;
    void WriteMatrixElements(std::FILE* file) const;
    void WriteWinklerFaces(std::FILE* file) const;
};

// The largest DOF count of the node types of a list's nodes; 0 when empty.
int MaxNodeDofCount(const CRingList<CGridNode>& list);

float PointDistance(const CVector3D& a, const CVector3D& b);

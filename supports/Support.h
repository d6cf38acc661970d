#pragma once
// The support class tree: what every support shares (where it may stand, its
// axes, the local-system and soil queries, the frame of the result-load
// check), and the conversion to and from the general-support image in which
// the project file keeps the rigid supports of a run.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Element.h"
#include "SupportResultRecord.h"
#include "VariantArray.h"
#include "Vector3D.h"

class TCommonOpor;
class TResAsStac;
class TSuperElement;

// Named quantity of the own displacements of a support.
inline constexpr std::uint32_t OporDispQuantity = 1616;

// Base of all supports; holds no data.
class TSupport : public TElement {
public:
    using TElement::CheckModel;

    // The rigid supports' entry of the colour tables (3-D when bodies is set);
    // the kinds with an entry of their own override it.
    CVector3D GetDisplayColor(bool bodies) const override;

    // X, Y, Z, RX, RY, RZ: the directions in which the support acts. The
    // concrete classes say; the base acts in none.
    virtual void GetActiveDirections(bool directions[6]) const;
    virtual bool IsSupportElement() const { return true; }
    virtual bool HasFriction() const { return false; }
    virtual bool IsOneSided() const { return false; }
    // Writes this support's values into a general support.
    virtual void FillCommonOpor(TCommonOpor* target) const;
    // The global axes unless the class turns them.
    virtual void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const;
    virtual bool UsesLocalAxes() const { return false; }
    // Given in the run's own frame: only guides are; the support-load
    // tables turn the loads of the others into their axes.
    virtual bool IsInLocalSystem() const { return false; }
    virtual bool HasTurnedAxes() const { return false; }
    // Checks the loads of one load case against the class's limits.
    virtual void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing);
    // Whether the support works in the local system of its place, and its
    // turning angle in degrees; IsSupportInLocalSystem asks it.
    virtual bool GetLocalSystemAngle(float& angle) const;

    // The place rules shared by every support: not at either end of a run,
    // one support per section or node. False when an error line was written.
    bool CheckModel(std::FILE* listing);

    // The support's record in a result object; null when none. A support
    // that stands nowhere throws "Что-то пошло не так".
    TSupportResultRecord* FindResultRecord(TResAsStac* result) const;
    // Global axes at a node; the run's frame at the section otherwise.
    void GetPlaceAxes(CVector3D& x, CVector3D& y, CVector3D& z) const;
    // Empties the list and puts in the segments that carry the place.
    int CollectPlaceSegments(std::vector<TSegment*>& list) const;
    // Axes of a support under the pipe: z the global vertical, x the
    // horizontal direction of the first segment at the place (at an elbow's
    // middle its middle and end increments), y across; a vertical pipe or a
    // place without a segment keeps the global axes.
    void GetPipeAxes(CVector3D& x, CVector3D& y, CVector3D& z) const;

    // The frame of a result-load check: the two records, the load and
    // place texts, and which permissible value of a pair applies.
    struct TResultCheck {
        TSupportResultRecord* Record = nullptr;
        TSupportResultRecord* Mark = nullptr;
        int PairIndex = 0; // 0 static, 1 seismic
        int LoadCase = 0;
        std::string LoadName;
        std::string Place;
        std::string Tag;
    };
    // Fills the frame and clears the mark; false when there is no record.
    bool BeginResultCheck(int loadCase, TResAsStac* result, TResAsStac* marking, TResultCheck& check) const;
    // One finding: "[tag] place. <finding> load (LOAD n)" to the listing,
    // counted in the result's line counter, and the mark word set.
    static void ReportResultFinding(const TResultCheck& check, TResAsStac* result, std::FILE* listing,
                                    const char* finding, std::uint32_t mark);

    // Display text of two triples of values of a load variant, each divided
    // by the current factor of its unit group and written in the group's
    // list format, joined by CR LF; only the first when second is null.
    // Lives in one shared buffer until the next call.
    static const char* FormatValueTriples(const float* first, int firstGroup, const float* second, int secondGroup);

protected:
    // The load-variant count of the owner pipeline; 0 without one.
    int VariantCountOfOwner() const;
};

class TOpor : public TSupport {
public:
    using TSupport::CheckModel;

    // Takes this support's values from a general support.
    virtual void AssignFromCommonOpor(const TCommonOpor* source);

    // The shared place rules, and at a node: no friction, not one-sided, and
    // a warning for a local system.
    bool CheckModel(std::FILE* listing);
};

// Whether the support (or element) works in a local system; the angle, when
// asked for, in degrees (0 when not local).
bool IsSupportInLocalSystem(const TElement* element, float* angle = nullptr);
// Whether a segment at the support's place carries soil.
bool IsSupportInSoil(const TSupport* support);

// --- general-support image of the project file ----------------------------
// Type codes of the run record: 0 general, 1 fixed, 2 sliding, 3 guide,
// 4 anchor.
enum TCommonOporType : std::int32_t {
    CommonOporTypeGeneral = 0,
    CommonOporTypeFixed = 1,
    CommonOporTypeSliding = 2,
    CommonOporTypeGuide = 3,
    CommonOporTypeAnchor = 4,
};
// The type code of a support stored in the image; -1 for a class stored
// otherwise.
std::int32_t GetCommonOporTypeCode(const TSupport* support);
// A new default support of the code's class; null for an unknown code.
TOpor* CreateOporForTypeCode(std::int32_t code);

// The run record's list of anchor, fixed, sliding, guide and general
// supports: int32 count, the int32 section indices, then per entry the
// type code (from release 200510 on) and a general-support record.
void WriteCommonOporList(const TSuperElement& run, std::FILE* file, int version);
// Reads that list into the run, finding or creating the support of each
// entry's class at its section. False on any failure: a short read, a count
// the file cannot hold, an unknown type code or an index that names no
// section of the run.
bool ReadCommonOporList(TSuperElement& run, std::FILE* file, int version);
// Node records up to release 201002: an int32 flag, then the type code and
// the general-support record of the node's support.
void WriteNodeCommonOpor(const TSupport* support, std::FILE* file, int version);
// Answers the node's support (null when the flag is 0) through created;
// false on any failure.
bool ReadNodeCommonOpor(std::FILE* file, int version, TOpor*& created);

// The steps the rigid supports share, the anchor and the link support live
// in their own files; older includers of this header still find them here.
#include "LinksOpor.h"
#include "RigidOpor.h"

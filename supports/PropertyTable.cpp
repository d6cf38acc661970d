// The property table: one row per editable value of an element kind, in the
// display order of the property trees.
#include "PropertyTable.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "PropertyBlocks.h"
#include "QuantityCatalogue.h"

namespace {

using namespace PropertyBlocks;

// Where a row's value lies: the owner kind, the block, the offset inside
// the block, the bytes copied, and the size of one per-variant record (0:
// held once).
struct TPlace {
    // Element kind that owns the value, for example 101 in the pipe rows or 207 in the spring
    // hanger rows. It plays no part in finding the bytes. Row copies it into OwnerKind, and
    // BindPropertyTemplates later passes it to the template getters, so a wrong number here
    // attaches another kind's templates to the row while the value itself still resolves.
    int Kind;
    // Points to one of the constant descriptors from PropertyBlocks and is not owned. The
    // descriptor must have static lifetime, because its address is baked into PropertyTable during
    // constant evaluation.
    const TValueBlock* Block;
    // Counted from the start of what Block describes, not from the start of the owner object. The
    // same field therefore keeps its offset when another owner is named: Dh has one offset in
    // TPipeAttrib, whether the row belongs to a pipe or to an elbow.
    std::int32_t Offset;
    // The helpers below set 4, the width of the std::int32_t and float values that most rows show.
    // A field of another width has to go through Sized, since nothing here compares this number
    // with the real type of the field.
    std::int32_t Size;
    // For a per-variant value this is the full size of the record, not of the field. A
    // displacement component copies 4 bytes, but its stride is sizeof(TSixValues) or
    // sizeof(TTripleValues), so that a step leads to the same component of the next record.
    std::int32_t Stride;
};

// One source row. The owner kind stands beside the TQuantityInfo because that structure has no
// place for it: BuildTable copies only Info into the public table, and the kind stays reachable
// through GetPropertyOwnerKind. Both arrays use the same index for the same row, and the functions
// at the end of the file rely on that.
struct TPropertyRow {
    TQuantityInfo Info;
    int OwnerKind;
};

// Braced initialization rejects a std::size_t function parameter for a std::int32_t field as a
// narrowing conversion, so the helpers need this explicit cast to compile. There is no range
// check: a value above 2147483647 would wrap to a negative one. The arguments here are offsets and
// sizes of small structures, far below that.
constexpr std::int32_t I32(std::size_t n)
{
    return static_cast<std::int32_t>(n);
}

// Place of a field in a value block that Owner contains as a whole. The template arguments choose
// the descriptor, one for each Owner and Block pair, and the caller supplies the offset within
// Block. Since only a number arrives here, the compiler cannot notice an offset taken from a
// different structure; the macros below prevent that by naming the block type twice in one line.
// The stride 0 marks the value as common to the variants.
template <class Owner, class Block>
constexpr TPlace InBase(int kind, std::size_t offset)
{
    return {kind, &BaseValueBlock<Owner, Block>, I32(offset), 4, 0};
}

// Place of a value that is a data member of Owner itself. Member is a template argument, so its
// declared type must equal Field exactly or the row does not compile. The offset stays 0 for a
// plain int or float. It is used when the member is an array: with Field float[2] in TPodvesk,
// offset 0 selects the static load and sizeof(float) the seismic one.
template <class Owner, class Field, Field Owner::*Member>
constexpr TPlace InMember(int kind, std::size_t offset = 0)
{
    return {kind, &MemberValueBlock<Owner, Field, Member>, I32(offset), 4, 0};
}

// Place of a value kept in a dynamic array of records, one record per variant. The descriptor
// finds the array through the member pointer, the offset picks the field inside a record, and
// sizeof(Record) is the step between records. How many records exist is known only at run time, so
// nothing about the count is stored in the row.
template <class Owner, class Record, CDynArray<Record> Owner::*Array>
constexpr TPlace InRecord(int kind, std::size_t offset)
{
    return {kind, &ArrayRecord<Owner, Record, Array>, I32(offset), 4, I32(sizeof(Record))};
}

// Not a template, because the loads lie in the same segment records whatever element shows them.
// Only the kind differs: PipeQ1 is reached with kind 101 for pipes, 102 for elbows and 106 for
// reducers, with the same block, offset and stride in all three. The kind thus decides the
// templates of the row, not where the load is stored.
constexpr TPlace InLoad(int kind, std::size_t offset)
{
    return {kind, &SegmentLoad, I32(offset), 4, I32(sizeof(TSegmentLoad))};
}

// Place of a value of one link of a support. The link index K and the member are both part of the
// descriptor type, which is why the offset is 0. K counts from 0, while the row keys count from 1:
// K = 0 serves the Link1 rows and K = 5 the Link6 rows. The value is held once, not per variant.
template <class Owner, int K, class Field, Field TSupportLink::*Member>
constexpr TPlace InLink(int kind)
{
    return {kind, &LinkValue<Owner, K, Field, Member>, 0, 4, 0};
}

// Place of a stiffness or damping value of link K. Unlike the other link values these vary by
// variant, so the stride is sizeof(TLinkPair) and the offset chooses between the fields of the
// pair. That is why a link's type and its stiffness come from two different helpers.
template <class Owner, int K>
constexpr TPlace InLinkPair(int kind, std::size_t offset)
{
    return {kind, &LinkPair<Owner, K>, I32(offset), 4, I32(sizeof(TLinkPair))};
}

// The owner class serves the value through its own value access (names,
// the run number): the row gives no address of its own.
constexpr TPlace Nowhere(int kind)
{
    // The size remains 4 unless the row wraps the call in Sized. The run number row keeps the 4,
    // while the marker name and the component name set it to 0. NoValue stands in for a real
    // descriptor, so the Block pointer is not null even for these rows.
    return {kind, &NoValue, 0, 4, 0};
}

// Changes only the number of bytes copied; block, offset, stride and kind stay as the inner helper
// set them. The place is taken by value, so the change is made to a copy and the result can be
// nested in a Row call. MatName needs it, because a character array copied with the usual size of
// 4 would be cut after four bytes.
constexpr TPlace Sized(TPlace place, std::size_t size)
{
    place.Size = I32(size);
    return place;
}

// Byte offset of component i in a record of six floats. Components 0 to 2 are along X, Y and Z and
// 3 to 5 about X, Y and Z, an order the rows follow in their captions and units. Six(4), the one
// about Y, lies 4 * 4 = 16 bytes after the start of Values. The index is not checked, so 6 would
// yield an offset behind the last component.
constexpr std::size_t Six(int i)
{
    return offsetof(TSixValues, Values) + static_cast<std::size_t>(i) * sizeof(float);
}
// The same for a record of three floats, used by supports that have displacements but no
// rotations. The index runs from 0 to 2, so Triple(2), the Z component, lies 8 bytes after the
// start of Values.
constexpr std::size_t Triple(int i)
{
    return offsetof(TTripleValues, Values) + static_cast<std::size_t>(i) * sizeof(float);
}
// Permissible load of direction d, 0 static or 1 seismic, in a [d][2] array.
constexpr std::size_t Pair(int d, int j)
{
    // Row-major position: two floats per direction, static first. Pair(3, 1), the seismic moment
    // about X, gives (2 * 3 + 1) * 4 = 28. For a [6][2] array the last valid call is Pair(5, 1) =
    // 44, for a [3][2] array it is Pair(2, 1) = 20; nothing stops a caller from going beyond that.
    return static_cast<std::size_t>(2 * d + j) * sizeof(float);
}

// These shortcuts have to be macros, since offsetof needs the field name as a token and a function
// cannot receive one. Each ties together an owner class, a block type and a kind number, so that a
// row names only the field. Kind 0 marks the values of the segment itself. The field's type is not
// checked here; the type argument of Row must agree with it by hand.
#define MAT(f) InBase<TSegment, TMaterialValues>(0, offsetof(TMaterialValues, f))
// Segment values that do not vary by variant, such as the test pressure PGIDR. They share kind 0
// and often the same display group with the per-variant LOAD values, so two neighbouring rows of
// one group may be stored in quite different ways.
#define ATTR(f) InBase<TSegment, TSegmentAttribValues>(0, offsetof(TSegmentAttribValues, f))
// Takes the kind as an argument because six element kinds and the segment itself show load values.
// The offset is measured in TSegmentLoadValues, while InLoad steps by sizeof(TSegmentLoad). The
// two types and the SegmentLoad descriptor belong together, and a change to the layout of one has
// to be weighed against the others.
#define LOAD(kind, f) InLoad(kind, offsetof(TSegmentLoadValues, f))
#define PIPE(f) InBase<TPipe, TPipeAttrib>(101, offsetof(TPipeAttrib, f))
// A second block of the same TPipe. It shares kind 101 with PIPE, so the mining rows get the
// templates of the pipe, but offsets into TGorVyra mean nothing in TPipeAttrib and the two macros
// cannot be exchanged.
#define MINE(f) InBase<TPipe, TGorVyra>(101, offsetof(TGorVyra, f))
// The stiffening rings are a separate owner with its own kind 223, although their rows appear
// under the pipe in the tree. One ring value, the weld factor fil, is stored in the loads and is
// therefore reached with LOAD(101, fil).
#define RING(f) InBase<TRigidRing, TRigidRingValues>(223, offsetof(TRigidRingValues, f))
// An elbow has the pipe block too, so diameter, wall, allowances and weights use the same field
// names and offsets as PIPE. The owner argument differs, which selects another descriptor, and the
// kind is 102. What only an elbow has, such as the radius, comes from the ELBOW macro.
#define ELBOW_PIPE(f) InBase<TElbow, TPipeAttrib>(102, offsetof(TPipeAttrib, f))
#define ELBOW(f) InBase<TElbow, TElbowAttrib>(102, offsetof(TElbowAttrib, f))
#define REDUCER(f) InBase<TReducer, TReducerAttrib>(106, offsetof(TReducerAttrib, f))
// The argument may also be an array element: VALVE(AllowedLoads[2]) and VALVE(AllowedLoads[5])
// pass through offsetof with the subscript. These two rows show the allowed force and the allowed
// moment, and the other elements of the array have no row.
#define VALVE(f) InBase<TArmature, TArmatureAttrib>(104, offsetof(TArmatureAttrib, f))
#define JOINT(f) InBase<TCompense, TCompenseAttrib>(103, offsetof(TCompenseAttrib, f))
// The stiffnesses of an expansion joint vary by variant, unlike its other own values, which JOINT
// reaches. They have a dedicated descriptor, so the place is written out in full with the record
// size as stride instead of going through InBase. Using JOINT for them would give a stride of 0
// and the wrong block.
#define JOINT_STIFF(f) \
    TPlace{103, &CompenseStiffness, I32(offsetof(TCompenseStiffness, f)), 4, I32(sizeof(TCompenseStiffness))}
#define NKOLC(f) InBase<TNkolc, TNkolcAttrib>(105, offsetof(TNkolcAttrib, f))
// Kind 4, not one of the numbers from 100 upward. Tee, nozzle and cap use 4, 5 and 6, so code that
// handles kinds must not assume that element numbers start at 101.
#define TEE(f) InBase<TTroinik, TTroinikValues>(4, offsetof(TTroinikValues, f))
#define SLIDE(f) InBase<TSlideOpor, TSlideOporData>(204, offsetof(TSlideOporData, f))
#define NAPR(f) InBase<TNaprOpor, TNaprOporData>(205, offsetof(TNaprOporData, f))
// Covers the values of the general support that are held once. Its stiffnesses and displacements
// are per-variant records and use COMMON_STIFF and COMMON_DISP, while its permissible loads and
// displacements lie in this same block and are reached by COMMON_PDOP and COMMON_LDOP.
#define COMMON(f) InBase<TCommonOpor, TCommonOporData>(206, offsetof(TCommonOporData, f))
#define AMORT(f) InBase<TAmort, TAmortData>(209, offsetof(TAmortData, f))
#define DAMPER(f) InBase<TDamper, TDamperData>(225, offsetof(TDamperData, f))
#define FLANC(f) InBase<TFlanc, TFlancValues>(212, offsetof(TFlancValues, f))
#define RASTAG(f) InBase<TRastag, TRastagValues>(213, offsetof(TRastagValues, f))
#define ADDSTRESS(f) InBase<TAddStress, TAddStressValues>(211, offsetof(TAddStressValues, f))
#define MASS(f) InBase<TMass, TMassValues>(215, offsetof(TMassValues, f))
// T must be the exact declared type of the field, std::int32_t or float. A mismatch is a compile
// error, because the member pointer is a template argument and is not converted. The offset is
// left at its default of 0, as the descriptor already points at the one member.
#define GROUND(T, f) InMember<TGround, T, &TGround::f>(108)

// Own displacements of the anchor, one record per variant. Index 4 gives the rotation about Y, 16
// bytes into the six values, and its row carries the unit group Angle, whereas indices 0 to 2
// carry Geometry. The macro does not know this split, so the unit has to be chosen in the row.
#define MERTV_DISP(i) InRecord<TMertvOpor, TSixValues, &TMertvOpor::Displacements>(202, Six(i))
// The whole array is the member, hence the field type float[6][2], and Pair supplies the position
// inside it. MERTV_PDOP(4, 1) is the seismic moment about Y at byte (2 * 4 + 1) * 4 = 36.
// Permissible loads are held once, while the displacements of the same support vary by variant.
#define MERTV_PDOP(d, j) InMember<TMertvOpor, float[6][2], &TMertvOpor::Pdop>(202, Pair(d, j))
#define NEPODV_DISP(i) InRecord<TNepodvOpor, TTripleValues, &TNepodvOpor::Displacements>(203, Triple(i))
// Three directions only, so d runs from 0 to 2 here: a fixed support has rows for forces but none
// for moments. The extent in float[3][2] is part of the member's type and has to follow the
// declaration in TNepodvOpor.
#define NEPODV_PDOP(d, j) InMember<TNepodvOpor, float[3][2], &TNepodvOpor::Pdop>(203, Pair(d, j))
#define SLIDE_DISP(i) InRecord<TSlideOpor, TTripleValues, &TSlideOpor::Displacements>(204, Triple(i))
#define NAPR_DISP(i) InRecord<TNaprOpor, TTripleValues, &TNaprOpor::Displacements>(205, Triple(i))
// Stiffness and displacement of the general support are two separate arrays with the same record
// type. Both macros use the same offsets and stride, so mixing them up compiles and shows
// plausible but wrong numbers. Only the member pointer tells them apart.
#define COMMON_STIFF(i) InRecord<TCommonOpor, TSixValues, &TCommonOpor::Stiffness>(206, Six(i))
#define COMMON_DISP(i) InRecord<TCommonOpor, TSixValues, &TCommonOpor::Displacements>(206, Six(i))
// Here the array is a field of the base block and not a member of the owner, so two offsets add
// up: that of Pdop within TCommonOporData, then that of the element within Pdop. COMMON_PDOP(2,
// 1), the seismic force along Z, lies 20 bytes behind the start of Pdop.
#define COMMON_PDOP(d, j) InBase<TCommonOpor, TCommonOporData>(206, offsetof(TCommonOporData, Pdop) + Pair(d, j))
#define COMMON_LDOP(i) \
    InBase<TCommonOpor, TCommonOporData>(206, offsetof(TCommonOporData, Ldop) + (i) * sizeof(float))
// The index is multiplied by sizeof(float), so AM has to remain an array of float. The rows use 0,
// 1 and 2 for X, Y and Z; the last one lies 8 bytes after the start of AM.
#define AMORT_AM(i) InBase<TAmort, TAmortData>(209, offsetof(TAmortData, AM) + (i) * sizeof(float))
// Displacements of the support as a whole, in one record of six per variant. They are not part of
// the individual links, whose values go through LINK and LINK_STIFF.
#define LINKS_DISP(i) InRecord<TLinksOpor, TSixValues, &TLinksOpor::Displacements>(221, Six(i))
#define VESSEL_STIFF(i) InRecord<TVessel, TSixValues, &TVessel::Stiffnesses>(5, Six(i))
#define POWER(i) InRecord<TPower, TSixValues, &TPower::Values>(210, Six(i))
// k is the link index from 0 to 5 and becomes a template argument, so it must be a constant. T has
// to match the declared type of the TSupportLink field, as with GROUND. TDamper uses the same link
// structure through DAMPER_LINK, with its own owner and kind 225.
#define LINK(k, T, f) InLink<TLinksOpor, k, T, &TSupportLink::f>(221)
// Fixed to the Stiff field, because the link support shows no damping. The damper's counterpart
// DAMPER_PAIR takes the field as an argument, since it has rows for both Stiff and Damp.
#define LINK_STIFF(k) InLinkPair<TLinksOpor, k>(221, offsetof(TLinkPair, Stiff))
#define DAMPER_LINK(k, T, f) InLink<TDamper, k, T, &TSupportLink::f>(225)
#define DAMPER_PAIR(k, f) InLinkPair<TDamper, k>(225, offsetof(TLinkPair, f))
// The values both spring kinds hold in their common base.
#define SPRING(kind, Owner, T, f) \
    TPlace{kind, &InheritedValue<Owner, TBasePrug, T, &TBasePrug::f>, 0, 4, 0}
// OwnDisplacements is declared in TBasePrug, and a pointer to a base member is not accepted as a
// template argument of type pointer to member of the derived class. InRecord therefore cannot take
// it, and this descriptor names the owner and the base separately. The spring support shows
// components 0 to 2, the spring hanger only 2, which is along Z.
#define SPRING_DISP(kind, Owner, i) \
    TPlace{kind, &InheritedArrayRecord<Owner, TBasePrug, TTripleValues, &TBasePrug::OwnDisplacements>, \
           I32(Triple(i)), 4, I32(sizeof(TTripleValues))}
// Belongs to TPrug alone, so the spring support has no such rows. The cold and working values of
// the spring material are fields of one per-variant record, but the temperature at testing is a
// plain member of TPrug held once, and its row uses InMember instead.
#define SPRING_MATERIAL(f) \
    InRecord<TPrug, TSpringMaterialValues, &TPrug::SpringMaterials>(207, offsetof(TSpringMaterialValues, f))

// Short names for the value types of the catalogue. The type has to agree with the four stored
// bytes: an integer field declared as Real would be shown as a meaningless number, because the
// bytes are copied and not converted by anything in this table. None is used only by the component
// row, which has no value of its own type.
constexpr std::uint32_t None = QuantityNone;
constexpr std::uint32_t Int = QuantityInteger;
constexpr std::uint32_t Real = QuantityReal;
// Used by two rows, the material name and the marker name. The first is copied from its block with
// the full size of the array, the second has size 0 because its owner serves it.
constexpr std::uint32_t Text = QuantityText;

// Unit groups of the pipeline data.
constexpr std::int32_t NoUnit = -1;
// Because 0 is a real unit group, a value without units has to be marked with -1. Geometry is used
// for displacements and for lengths such as the effective length. The numbers leave gaps at 7, 13,
// 15 and 17 and are written out one by one; renumbering them would silently change the units of
// the rows.
constexpr std::int32_t Geometry = 0;
// Covers not only diameters: wall thickness, allowances, insulation thickness, trench width,
// backfill height and the rod length of the hangers use it as well. The elbow radius is in this
// group too, while the elastic bending radius of a pipe is in Geometry, so look at the rows of the
// same kind before choosing between the two.
constexpr std::int32_t Diameter = 1;
constexpr std::int32_t Area = 2;
constexpr std::int32_t Inertia = 3;
constexpr std::int32_t Angle = 4;
constexpr std::int32_t LineLoad = 5;
// Also the group for pressures and elastic moduli, which have the same dimension as a stress. The
// row for pressure P and the row for the modulus Er both carry it.
constexpr std::int32_t Stress = 6;
constexpr std::int32_t Weight = 8;
// Also serves total weights, such as the material weight of a valve, and the distributed moment
// PipeM3. A moment per unit of length has the dimension of a force, so that row is neither Moment
// nor LineLoad.
constexpr std::int32_t Force = 9;
constexpr std::int32_t Moment = 10;
// Stiffness along an axis, as opposed to AngStiff for stiffness about one. In rows built on six
// values the change comes after index 2: VESSEL_STIFF(2) has LinStiff and VESSEL_STIFF(3) has
// AngStiff. The same split separates Force from Moment, Geometry from Angle and LinDamp from
// AngDamp.
constexpr std::int32_t LinStiff = 11;
constexpr std::int32_t AngStiff = 12;
constexpr std::int32_t Temperature = 14;
// For ratios such as relative elongation, reduction of area and ovality. Plain coefficients use
// NoUnit instead, and so do the strain rows Ebt and Eb20, so a dimensionless value does not
// automatically belong here.
constexpr std::int32_t Fraction = 16;
constexpr std::int32_t LinDamp = 18;
constexpr std::int32_t AngDamp = 19;
constexpr std::int32_t AlfaUnit = 20;
constexpr std::int32_t BetaUnit = 21;
constexpr std::int32_t MassUnit = 22;
constexpr std::int32_t MassInertia = 23;

// Default mask of a row. Rows limited to some norms pass a literal instead, and several literals
// are chosen so that exactly one of two rows matches a given bit. PipeC1 has 0x13D7 and PipeC11
// has 0x0C28: they share no bit, and together they give 0x1FFF. When you add a bit to one row of
// such a pair, check the other.
constexpr std::uint32_t All = QuantityAllNorms;
// An extra bit in the same mask, joined to All with a bitwise or. It is set on four rows: the
// material from the database, the pressure, the cold temperature and the design temperature. Since
// the mask argument replaces the default, a row must write All | Button and not Button alone to
// keep its norm bits.
constexpr std::uint32_t Button = QuantityToolbarBit;

// Packs one line of the table into the catalogue structure. The place is taken apart here: offset,
// size, stride and block go into TQuantityInfo, the kind goes beside it. key and group may be
// null, as in the elbow rows and the run number row. The texts are stored as pointers, so they
// have to be literals or the static arrays below.
constexpr TPropertyRow Row(std::uint32_t id, const char* key, const char* caption, const char* group,
                           std::uint32_t type, TPlace place, std::int32_t unit = NoUnit, std::uint32_t mask = All)
{
    // Initialized by position, so the order must follow the declaration of TQuantityInfo. A new
    // field in the middle of that structure would shift the integers behind it, possibly without a
    // compile error. The null pointers and fixed numbers are the fields a property row does not
    // supply; BuildTable writes the closing row in the same order and has to be changed together
    // with this.
    TQuantityInfo info{id,          nullptr,     key,         caption, group,      type,  -1,   nullptr,
                       nullptr,     place.Offset, place.Size, 0,       place.Stride, unit, mask, place.Block};
    return {info, place.Kind};
}

// Group captions are named once so that rows of one group refer to the same text. A plain caption
// names a group; the form with angle brackets adds a subgroup. The pipe shows both: PipeDh stands
// under the sizes subgroup and PipeC1 directly under the pipe. A misspelt copy in a row would be a
// different group text.
constexpr char Material[] = "Материал";
constexpr char Loads[] = "Нагрузка";
constexpr char Cycles[] = "Циклика";
constexpr char Factors[] = "Коэффициенты";
// Used by two rows, STEX and TRANSP, which stand among the coefficient rows: the damping
// coefficients after them return to the Factors group. Rows of one group are therefore not always
// adjacent, and code must not treat a change of group text as the final end of the previous group.
constexpr char Conditions[] = "Условия работы";
constexpr char Insulation[] = "Изоляция";
// Shows that a group does not determine an owner. Its rows belong to kind 108 and read members of
// TGround, except the working condition factor Nm, which is a segment load with kind 0 and varies
// by variant.
constexpr char Soil[] = "Бесканальная прокладка в грунте";
constexpr char Pipe[] = "Труба";
// Diameter and wall only. The remaining pipe rows follow under the plain pipe caption, are
// interrupted by the bending and mining subgroups, and then continue, so the position of a row in
// the array and its group caption are two separate decisions.
constexpr char PipeSizes[] = "Труба<Сортамент>";
constexpr char PipeBending[] = "Труба<Упругий изгиб>";
constexpr char PipeMining[] = "Труба<Горные выработки>";
// The rows of this subgroup have kind 223, with one exception: the weld factor fil comes from the
// loads under kind 101. All seven carry the mask 0x0008 and appear or disappear together.
constexpr char PipeRings[] = "Труба<Кольца жёсткости>";
constexpr char Elbow[] = "Отвод";
// Built from two blocks of one owner: diameter and wall come from the pipe block of the elbow, the
// radius from its own block. All three have kind 102.
constexpr char ElbowSizes[] = "Отвод<Сортамент>";
constexpr char Reducer[] = "Переход";
constexpr char ReducerSizes[] = "Переход<Сортамент>";
constexpr char Valve[] = "Арматура";
constexpr char Joint[] = "Компенсатор";
constexpr char Nkolc[] = "Некольцевое сечение";
constexpr char Rigid[] = "Жёсткий элемент";
constexpr char Tee[] = "Тройник";
constexpr char TeeSizes[] = "Тройник<Сортамент>";
constexpr char Vessel[] = "Штуцер оборудования";
// Six stiffnesses per variant, three along the axes and three about them. The compliance flag of
// the same nozzle stands under the plain caption and is held once.
constexpr char VesselStiffness[] = "Штуцер оборудования<Жёсткость>";
constexpr char Cap[] = "Днище / Крышка";

constexpr char MertvLinear[] = "Мёртвая опора<Собственные линейные перемещения>";
constexpr char MertvAngular[] = "Мёртвая опора<Собственные угловые перемещения>";
// The four permissible load groups of the anchor are one [6][2] array. The first index chooses
// force (0 to 2) or moment (3 to 5), the second static (0) or seismic (1). Rows are ordered by
// group for display, so consecutive rows here step through memory two floats at a time: bytes 0, 8
// and 16 for the static forces.
constexpr char MertvForcesSta[] = "Мёртвая опора<Допускаемые силы (СТАЦ)>";
constexpr char MertvMomentsSta[] = "Мёртвая опора<Допускаемые моменты (СТАЦ)>";
constexpr char MertvForcesSei[] = "Мёртвая опора<Допускаемые силы (СЕЙСМ)>";
constexpr char MertvMomentsSei[] = "Мёртвая опора<Допускаемые моменты (СЕЙСМ)>";
constexpr char NepodvLinear[] = "Неподвижная опора<Собственные линейные перемещения>";
constexpr char NepodvForcesSta[] = "Неподвижная опора<Допускаемые силы (СТАЦ)>";
constexpr char NepodvForcesSei[] = "Неподвижная опора<Допускаемые силы (СЕЙСМ)>";
constexpr char Slide[] = "Скользящая опора";
constexpr char SlideDisp[] = "Скользящая опора<Собственные перемещения>";
constexpr char SlideFriction[] = "Скользящая опора<Коэффициенты трения>";
constexpr char SlideLdop[] = "Скользящая опора<Допускаемые перемещения>";
constexpr char Napr[] = "Направляющая опора";
constexpr char NaprDisp[] = "Направляющая опора<Собственные перемещения>";
constexpr char NaprForcesSta[] = "Направляющая опора<Допускаемые силы (СТАЦ)>";
constexpr char NaprForcesSei[] = "Направляющая опора<Допускаемые силы (СЕЙСМ)>";
// The rigid hanger shows a single displacement, Triple(2), although its record holds three
// components. Its two permissible loads are a float[2], so the row offsets are 0 and sizeof(float)
// without the Pair helper.
constexpr char Podvesk[] = "Жёсткая подвеска";
constexpr char Prug[] = "Пружинная подвеска";
// Shares the spring values of TBasePrug with the spring hanger, so a change of a common field
// affects the rows of both kinds, 207 and 220. Captions can differ for the same field: RodCount is
// labelled as the number of rods for the hanger and the number of chains for the support. Friction
// belongs to the support alone.
constexpr char UpOpor[] = "Пружинная опора";
constexpr char UpOporFriction[] = "Пружинная опора<Коэффициенты трения>";
constexpr char UpOporDisp[] = "Пружинная опора<Собственные перемещения>";
constexpr char Common[] = "Опора общего вида";
constexpr char CommonLinStiff[] = "Опора общего вида<Линейные жёсткости>";
constexpr char CommonAngStiff[] = "Опора общего вида<Угловые жёсткости>";
constexpr char CommonLinear[] = "Опора общего вида<Собственные линейные перемещения>";
constexpr char CommonAngular[] = "Опора общего вида<Собственные угловые перемещения>";
constexpr char CommonFriction[] = "Опора общего вида<Коэффициенты трения>";
constexpr char CommonForcesSta[] = "Опора общего вида<Допускаемые силы (СТАЦ)>";
constexpr char CommonMomentsSta[] = "Опора общего вида<Допускаемые моменты (СТАЦ)>";
constexpr char CommonForcesSei[] = "Опора общего вида<Допускаемые силы (СЕЙСМ)>";
constexpr char CommonMomentsSei[] = "Опора общего вида<Допускаемые моменты (СЕЙСМ)>";
constexpr char CommonLdop[] = "Опора общего вида<Допускаемые перемещения>";
constexpr char Amort[] = "Амортизатор";
constexpr char AmortStiff[] = "Амортизатор<Линейные жёсткости>";
constexpr char Links[] = "Нестандартная опора";
constexpr char LinksDisp[] = "Нестандартная опора<Собственные перемещения>";
// In this link group Ktr1 is the friction along Y and Ktr2 along Z. The meaning moves with the
// link: for the link along Y they are X and Z, for the link along Z they are X and Y. The two
// fields always name the remaining axes in order, which is why the captions cannot be derived from
// the field name alone.
constexpr char Link1[] = "Нестандартная опора<Cвязь по X>";
constexpr char Link2[] = "Нестандартная опора<Cвязь по Y>";
constexpr char Link3[] = "Нестандартная опора<Cвязь по Z>";
// The rotational links, this one and the two after it, have no friction rows. They use the same
// TSupportLink fields as the linear ones, but their gaps are in Angle, their permissible values in
// Moment and their stiffness in AngStiff. The field type does not reveal the difference; only the
// link index and the unit in the row do.
constexpr char Link4[] = "Нестандартная опора<Cвязь вокруг X>";
constexpr char Link5[] = "Нестандартная опора<Cвязь вокруг Y>";
constexpr char Link6[] = "Нестандартная опора<Cвязь вокруг Z>";
constexpr char Damper[] = "Демпфер";
// A damper link shows four values: type, stiffness, damping and one permissible load, taken from
// Dop2. It has no rows for the one-way flag, friction, gaps or Dop1, although the shared link
// structure contains those fields.
constexpr char DamperLink1[] = "Демпфер<Cвязь по X>";
constexpr char DamperLink2[] = "Демпфер<Cвязь по Y>";
constexpr char DamperLink3[] = "Демпфер<Cвязь по Z>";
constexpr char DamperLink4[] = "Демпфер<Cвязь вокруг X>";
constexpr char DamperLink5[] = "Демпфер<Cвязь вокруг Y>";
constexpr char DamperLink6[] = "Демпфер<Cвязь вокруг Z>";
constexpr char PowerForces[] = "Сосредоточенная нагрузка<Силы>";
constexpr char PowerMoments[] = "Сосредоточенная нагрузка<Моменты>";
constexpr char Flanc[] = "Фланец";
constexpr char FlancRtm[] = "Фланец<Расчёт по РТМ 38.001-94>";
constexpr char RastagLinear[] = "Монтажный натяг<Линейные перемещения>";
constexpr char RastagAngular[] = "Монтажный натяг<Угловые перемещения>";
constexpr char AddStress[] = "Дополнилельные напряжения";
constexpr char Mass[] = "Сосредоточенная масса";
// The suffix keeps the name apart from MassInertia, the unit group declared above in the same
// namespace. The three inertia rows use both, this one as the group and the other as the unit.
constexpr char MassInertiaGroup[] = "Сосредоточенная масса<Моменты инерции>";
constexpr char Marker[] = "Маркер";

// The axis captions are shared by displacements, stiffnesses, forces and moments. The caption
// alone does not identify a row: "По X" of the anchor appears as a displacement, a static force
// and a seismic force, told apart by the group caption and the id.
constexpr char AlongX[] = "По X";
constexpr char AlongY[] = "По Y";
constexpr char AlongZ[] = "По Z";
constexpr char AboutX[] = "Вокруг X";
constexpr char AboutY[] = "Вокруг Y";
constexpr char AboutZ[] = "Вокруг Z";
// Used together with AcrossAxis where values refer to the axis of the pipe, mainly friction and,
// for the sliding support, permissible displacements. The displacement rows of the same support
// refer to X, Y and Z, so the two systems of directions occur side by side in one support.
constexpr char AlongAxis[] = "Вдоль оси";
constexpr char AcrossAxis[] = "Поперёк оси";
constexpr char LinkType[] = "Тип";
constexpr char LinkOneway[] = "Односторонняя";
constexpr char LinkStiffness[] = "Жёсткость";
constexpr char GapAgainst[] = "Зазор против направления";
constexpr char GapAlong[] = "Зазор по направлению";
constexpr char FrictionX[] = "Коэффициент трения по X";
constexpr char FrictionY[] = "Коэффициент трения по Y";
constexpr char FrictionZ[] = "Коэффициент трения по Z";
constexpr char ForceSta[] = "Допускаемая сила (СТАЦ)";
constexpr char ForceSei[] = "Допускаемая сила (СЕЙСМ)";
constexpr char MomentSta[] = "Допускаемый момент (СТАЦ)";
constexpr char MomentSei[] = "Допускаемый момент (СЕЙСМ)";
constexpr char System[] = "Система координат";
constexpr char SystemAngle[] = "Угол поворота ЛСК";
constexpr char Damping[] = "Демпфирование";

// Captions common to several element kinds. This one serves the pipe, the elbow and the expansion
// joint, so a change of wording appears in all three trees.
constexpr char Dh[] = "Наружный диаметр";
constexpr char Wall[] = "Толщина стенки";
// The wall allowance is shown in two ways, for pipes, elbows and reducers alike: either as this
// single value with mask 0x13D7, or as separate tolerance, technology and corrosion allowances
// with 0x0C28. The masks have no bit in common, so one norm never shows both.
constexpr char Thinning[] = "Допуск на утонение стенки";
constexpr char MinusTolerance[] = "Минусовый допуск на толщину стенки";
constexpr char TechAllowance[] = "Технологическая прибавка";
constexpr char Corrosion[] = "Прибавка на коррозию";
constexpr char ExtraAllowance[] = "Прибавка дополнительная";
// The field V1 has two rows with different captions: inner corrosion rate under mask 0x0020 and
// plain corrosion rate under 0x0008. Both edit the same bytes. The split is repeated for pipe,
// elbow and reducer, and a change to one mask has to be carried over to the others.
constexpr char InnerCorrosionRate[] = "Скорость внутренней коррозии";
constexpr char CorrosionRate[] = "Скорость коррозии";
constexpr char OuterCorrosionRate[] = "Скорость наружной коррозии";
constexpr char InsulationThickness[] = "Толщина изоляции";
// The distributed loads QX, QY and QZ are shown by pipe, elbow, joint, valve, non-circular section
// and reducer, kinds 101 to 106. In each case they are the fields PipeQ1 to PipeQ3 of the segment
// load, in spite of the pipe in their names.
constexpr char QX[] = "Распределенная нагрузка по оси X";
constexpr char QY[] = "Распределенная нагрузка по оси Y";
constexpr char QZ[] = "Распределенная нагрузка по оси Z";
constexpr char MaterialWeight[] = "Вес материала";
// The field PipeQpro behind this caption has two meanings. Pipe and elbow label it as a weight per
// unit of length with LineLoad, while reducer, valve and joint use this caption for the weight of
// the whole part with Force. Code that reads the field has to know the element kind to interpret
// the number.
constexpr char ProductWeight[] = "Вес продукта";
constexpr char InsulationWeight[] = "Вес изоляции";
// Shown for pipe, elbow and reducer from the same load field PipeNy, with mask 0x0028. The pipe
// has a further factor for tests and seismic loads, Ny1, which is stored in the pipe block and
// held once.
constexpr char LocalStability[] = "Коэффициент запаса местной устойчивости";

// The order is the display order, and the position is also the index taken by
// GetPropertyOwnerKind. Ids do not follow it: 1006 comes right after 1002, so never compute an
// index from an id. Inserting a row shifts the later indices and requires a new PropertyRowCount.
// Two rows may point at one field with different masks: R1x is shown by 1023 under 0x07E0 and by
// 1024 under 0x0008, which share no bit.
constexpr TPropertyRow Rows[] = {
    // Material block of the segments.
    Row(1000, "MatDB", "Материал из БД", Material, Int, MAT(MatDB), NoUnit, All | Button),
    Row(1001, "MatName", "Название материала", Material, Text,
        Sized(MAT(MatName), sizeof(TMaterialValues::MatName))),
    Row(1002, "MatType", "Класс материала", Material, Int, MAT(MatType)),
    Row(1006, "Beta", "Коэффициент линейного расширения", Material, Real, MAT(Beta)),
    Row(1059, "Puass", "Коэффициент Пуассона", Material, Real, MAT(Puass)),
    Row(1004, "Ex", "Модуль упругости в холодном состоянии", Material, Real, MAT(Ex), Stress),
    Row(1003, "Er", "Модуль упругости при расчётной температуре", Material, Real, MAT(Er), Stress),
    Row(1005, "Ep", "Модуль ползучести при растяжении", Material, Real, MAT(Ep), Stress, 0x0008),
    Row(1008, "Xi", "Коэффициент усреднения", Material, Real, MAT(Xi), NoUnit, 0x080F),
    Row(1007, "Delm", "Коэффициент релаксации", Material, Real, MAT(Delm), NoUnit, 0x080F),
    Row(1010, "Rmt", "Минимальное значение временного сопротивления при расчётной температуре", Material, Real,
        MAT(Rmt), Stress, 0x0017),
    Row(1009, "Rpt", "Минимальное значение предела текучести при расчётной температуре", Material, Real, MAT(Rpt),
        Stress, 0x0001),
    Row(1011, "Rmtt", "Минимальное значение предела длительной прочности при расчётной температуре", Material, Real,
        MAT(Rmtt), Stress, 0x0001),
    Row(1013, "Rmtg", "Минимальное значение временного сопротивления при температуре испытаний", Material, Real,
        MAT(Rmtg), Stress, 0x0001),
    Row(1012, "Rptg", "Минимальное значение предела текучести при температуре испытаний", Material, Real,
        MAT(Rptg), Stress, 0x0001),
    Row(1016, "Sigx", "Допускаемое напряжение в холодном состоянии", Material, Real, MAT(Sigx), Stress, 0x0012),
    Row(1015, "SigD", "Допускаемое напряжение в рабочем состоянии", Material, Real, MAT(SigD), Stress, 0x0012),
    Row(1014, "GG", "Допускаемое напряжение при испытаниях", Material, Real, MAT(GG), Stress, 0x0012),
    Row(1017, "Slim", "Допускаемое напряжение при 20 °C", Material, Real, MAT(Slim), Stress, 0x0004),
    Row(1018, "AT", "Температурный коэффициент", Material, Real, MAT(AT), NoUnit, 0x0004),
    Row(1023, "R1x", "Мин. зн. временного сопротивления при холодной температуре", Material, Real, MAT(R1x), Stress,
        0x07E0),
    Row(1024, "R1x_OI2", "Мин. зн. временного сопротивления при растяжении при холодной температуре", Material,
        Real, MAT(R1x), Stress, 0x0008),
    Row(1025, "R2x", "Мин. зн. предела текучести при холодной температуре", Material, Real, MAT(R2x), Stress,
        0x07E8),
    Row(1026, "R1n", "Мин. зн. временного сопротивления при расчётной температуре", Material, Real, MAT(R1n),
        Stress, 0x0FE0),
    Row(1027, "R1n_OI2", "Мин. зн. временного сопротивления при растяжении при расчётной температуре", Material,
        Real, MAT(R1n), Stress, 0x0008),
    Row(1028, "R2n", "Мин. зн. предела текучести при расчётной температуре", Material, Real, MAT(R2n), Stress,
        0x0FE8),
    Row(1029, "R1i", "Мин. зн. временного сопротивления при температуре испытаний", Material, Real, MAT(R1i),
        Stress, 0x03C0),
    Row(1030, "R1i_OI2", "Мин. зн. временного сопротивления при растяжении при температуре испытаний", Material,
        Real, MAT(R1i), Stress, 0x0008),
    Row(1031, "R2i", "Мин. зн. предела текучести при температуре испытаний", Material, Real, MAT(R2i), Stress,
        0x0FE8),
    Row(1019, "Zx", "Относительное сужение в холодном состоянии", Material, Real, MAT(Zx), Fraction, 0x0400),
    Row(1020, "Zr", "Относительное сужение при расчётной температуре", Material, Real, MAT(Zr), Fraction, 0x0400),
    Row(1021, "Ax", "Относительное удлинение в холодном состоянии", Material, Real, MAT(Ax), Fraction, 0x0400),
    Row(1022, "Ar", "Относительное удлинение при расчётной температуре", Material, Real, MAT(Ar), Fraction, 0x0400),
    Row(1032, "R1d", "Среднее значение условного предела длительной прочности", Material, Real, MAT(R1d), Stress,
        0x0800),
    Row(1033, "R1p", "Среднее значение условного предела ползучести", Material, Real, MAT(R1p), Stress, 0x0800),
    Row(1058, "Sigm1", "Предел выносливости при симметричном цикле", Material, Real, MAT(Sigm1), Stress),
    Row(1034, "R21", "Мин. зн. условного предела текучести 1 % при расчётной температуре", Material, Real,
        MAT(R21), Stress, 0x0008),
    Row(1035, "R202", "Мин. зн. условного предела текучести 0,2 % при расчётной температуре", Material, Real,
        MAT(R202), Stress, 0x0008),
    Row(1036, "R21x", "Мин. зн. условного предела текучести 1 % при холодной температуре", Material, Real,
        MAT(R21x), Stress, 0x0008),
    Row(1037, "R202x", "Мин. зн. условного предела текучести 0,2 % при холодной температуре", Material, Real,
        MAT(R202x), Stress, 0x0008),
    Row(1038, "Rmtt_OI2", "Мин. зн. предела длительной прочности при расчётной температуре", Material, Real,
        MAT(Rmtt), Stress, 0x0008),
    Row(1039, "Rp", "Условный предел ползучести при растяжении (1 %) за 2·10^5 ч", Material, Real, MAT(Rp), Stress,
        0x0008),
    Row(1040, "Ebt", "Относительная пластическая деформация при потере устойчивости при расчётной температуре",
        Material, Real, MAT(Ebt), NoUnit, 0x0008),
    Row(1041, "Eb20", "Относительная пластическая деформация при потере устойчивости в холодном состоянии",
        Material, Real, MAT(Eb20), NoUnit, 0x0008),
    Row(1042, "R1c", "Мин. зн. предела прочности при сжатии при расчётной температуре", Material, Real, MAT(R1c),
        Stress, 0x0008),
    Row(1043, "R2c", "Условный предел текучести при сжатии", Material, Real, MAT(R2c), Stress, 0x0008),
    Row(1045, "Tau2", "Предел текучести при сдвиге", Material, Real, MAT(Tau2), Stress, 0x0008),
    Row(1044, "Tau1", "Предел прочности при сдвиге", Material, Real, MAT(Tau1), Stress, 0x0008),
    Row(1046, "A1", "Коэффициент A1", Material, Real, MAT(A1), NoUnit, 0x0008),
    Row(1048, "B1", "Коэффициент B1", Material, Real, MAT(B1), NoUnit, 0x0008),
    Row(1050, "G1", "Коэффициент G1", Material, Real, MAT(G1), NoUnit, 0x0008),
    Row(1052, "J1", "Коэффициент J1", Material, Real, MAT(J1), NoUnit, 0x0008),
    Row(1047, "A2", "Коэффициент A2", Material, Real, MAT(A2), NoUnit, 0x0008),
    Row(1049, "B2", "Коэффициент B2", Material, Real, MAT(B2), NoUnit, 0x0008),
    Row(1051, "G2", "Коэффициент G2", Material, Real, MAT(G2), NoUnit, 0x0008),
    Row(1053, "J2", "Коэффициент J2", Material, Real, MAT(J2), NoUnit, 0x0008),
    Row(1054, "K1", "Коэффициент запаса при рабочей температуре ниже 20 °C", Material, Real, MAT(K1), NoUnit,
        0x0008),
    Row(1055, "K2", "Коэффициент запаса при рабочей температуре 20 °C и выше", Material, Real, MAT(K2), NoUnit,
        0x0008),
    Row(1056, "K3", "Коэффициент запаса для максимальной температуры", Material, Real, MAT(K3), NoUnit, 0x0008),
    Row(1057, "K4", "Коэффициент запаса для аварийной температуры", Material, Real, MAT(K4), NoUnit, 0x0008),

    // Loads, test and additional modes.
    Row(1067, "P", "Давление", Loads, Real, LOAD(0, P), Stress, All | Button),
    Row(1069, "Tx", "Температура холодного состояния", Loads, Real, LOAD(0, Tx), Temperature, All | Button),
    Row(1070, "Tr", "Расчётная температура", Loads, Real, LOAD(0, Tr), Temperature, All | Button),
    Row(1071, "Te", "Температура наружной стенки", Loads, Real, LOAD(0, Te), Temperature, 0x0C00),
    Row(1072, "Resource", "Расчётный ресурс", Loads, Real, LOAD(0, Resource), NoUnit, 0x0012),
    Row(1093, "PGIDR", "Давление при испытаниях", Loads, Real, ATTR(PGIDR), Stress),
    Row(1092, "DGIDR", "Разность удельных весов сред при испытаниях", Loads, Real, ATTR(DGIDR), Weight),
    Row(1094, "TGIDR", "Температура при испытаниях", Loads, Real, ATTR(TGIDR), Temperature),
    Row(1095, "PD1", "Давление дополнительного режима 1", Loads, Real, ATTR(PD1), Stress),
    Row(1096, "PD2", "Давление дополнительного режима 2", Loads, Real, ATTR(PD2), Stress),
    Row(1097, "PD3", "Давление дополнительного режима 3", Loads, Real, ATTR(PD3), Stress),
    Row(1098, "TD1", "Температура дополнительного режима 1", Loads, Real, ATTR(TD1), Temperature),
    Row(1099, "TD2", "Температура дополнительного режима 2", Loads, Real, ATTR(TD2), Temperature),
    Row(1100, "TD3", "Температура дополнительного режима 3", Loads, Real, ATTR(TD3), Temperature),

    // Cyclic loading.
    Row(1086, "GAP", "Допускаемая амплитуда напряжений", Cycles, Real, LOAD(0, GAP), Stress, 0x1003),
    Row(1087, "NC", "Число циклов нагружения", Cycles, Int, LOAD(0, NC), NoUnit, 0x0C04),
    Row(1101, "TH", "Температурная история", Cycles, Int, ATTR(TH), NoUnit, 0x03F8),
    Row(1088, "Rcy", "Коэффициент асимметрии цикла", Cycles, Real, LOAD(0, Rcy), NoUnit, 0x0400),
    Row(1102, "Acy", "Параметр цикла A", Cycles, Real, ATTR(Acy), Stress, 0x0008),
    Row(1103, "Bcy", "Параметр цикла B", Cycles, Real, LOAD(0, Bcy), Stress, 0x0008),
    Row(1104, "At2", "Коэффициент At2", Cycles, Real, LOAD(0, At2), NoUnit, 0x0008),

    // Coefficients of the norms.
    Row(1073, "Kmat", "Коэффициент надёжности по весу материала", Factors, Real, LOAD(0, Kmat)),
    Row(1075, "Kiso", "Коэффициент надёжности по весу изоляции", Factors, Real, LOAD(0, Kiso)),
    Row(1074, "Kpro", "Коэффициент надёжности по весу продукта", Factors, Real, LOAD(0, Kpro)),
    Row(1076, "FIU", "Коэффициент прочности поперечного сварного шва", Factors, Real, LOAD(0, FIU), NoUnit, 0xFBFF),
    Row(1077, "FI", "Коэффициент прочности продольного сварного шва", Factors, Real, LOAD(0, FI), NoUnit, 0xFBFF),
    Row(1078, "FIBW", "Коэффициент прочности сварного шва отвода", Factors, Real, LOAD(0, FIBW), NoUnit, 0x0028),
    Row(1079, "Knmag", "Коэффициент надёжности по назначению", Factors, Real, LOAD(0, Knmag), NoUnit, 0x0040),
    Row(1080, "Knma2", "Коэффициент надёжности по ответственности", Factors, Real, LOAD(0, Knmag), NoUnit, 0x0380),
    Row(1081, "Nmag", "Коэффициент надёжности по нагрузке от давления", Factors, Real, LOAD(0, Nmag), NoUnit,
        0x03C0),
    Row(1082, "Ky", "Коэффициент Ky", Factors, Real, LOAD(0, Ky), NoUnit, 0x0008),
    Row(1083, "Ke", "Коэффициент Ke", Factors, Real, LOAD(0, Ke), NoUnit, 0x0008),
    Row(1108, "Mmag", "Коэффициент условий работы", Factors, Real, ATTR(Mmag), NoUnit, 0x00C0),
    Row(1109, "Mmag3", "Коэффициент условий работы", Factors, Real, ATTR(Mmag), NoUnit, 0x0100),
    Row(1110, "Mmag4", "Коэффициент условий работы", Factors, Real, ATTR(Mmag), NoUnit, 0x0200),
    Row(1111, "K1mag", "Коэффициент надёжности по материалу", Factors, Real, ATTR(K1mag), NoUnit, 0x00C0),
    Row(1112, "K1ma3", "Коэффициент надёжности по материалу", Factors, Real, ATTR(K1mag), NoUnit, 0x0300),
    Row(1113, "K2mag", "Коэффициент надёжности по материалу k2", Factors, Real, ATTR(K2mag), NoUnit, 0x00C0),
    Row(1114, "K2ma3", "Коэффициент надёжности по материалу k2", Factors, Real, ATTR(K2mag), NoUnit, 0x0300),
    Row(1125, "KU", "Коэффициент KU", Factors, Real, ATTR(KU), NoUnit, 0x0800),
    Row(1126, "AlfaSig", "Коэффициент AlfaSig", Factors, Real, ATTR(AlfaSig), NoUnit, 0x0800),
    Row(1127, "kZa", "Коэффициент kZa", Factors, Real, ATTR(kZa), NoUnit, 0x0800),
    Row(1105, "Nsig", "Коэффициент запаса прочности по напряжениям", Factors, Real, ATTR(Nsig), NoUnit, 0x0C08),
    Row(1106, "Nn", "Коэффициент запаса прочности по числу циклов", Factors, Real, ATTR(Nn), NoUnit, 0x0C08),
    Row(1107, "Ksig", "Коэффициент Ksig", Factors, Real, ATTR(Ksig), NoUnit, 0x0C00),
    Row(1115, "Nv", "Коэффициент запаса по временному сопротивлению", Factors, Real, ATTR(Nv), NoUnit, 0x0008),
    Row(1116, "Nt", "Коэффициент запаса по пределу текучести", Factors, Real, ATTR(Nt), NoUnit, 0x0008),
    Row(1117, "Ndp", "Коэффициент запаса по длительной прочности", Factors, Real, ATTR(Ndp), NoUnit, 0x0008),
    Row(1118, "Np", "Коэффициент запаса по пределу ползучести", Factors, Real, ATTR(Np), NoUnit, 0x0008),
    Row(1119, "Nvi", "Коэффициент запаса по временному сопротивлению при испытаниях", Factors, Real, ATTR(Nvi),
        NoUnit, 0x0008),
    Row(1120, "Nti", "Коэффициент запаса по пределу текучести при испытаниях", Factors, Real, ATTR(Nti), NoUnit,
        0x0008),
    Row(1121, "Eta1", "Коэффициент Eta1", Factors, Real, ATTR(Eta1), NoUnit, 0x0808),
    Row(1122, "Kc", "Коэффициент Kc", Factors, Real, ATTR(Kc), NoUnit, 0x0008),
    Row(1123, "Kx", "Коэффициент Kx", Factors, Real, LOAD(0, Kx), NoUnit, 0x0008),
    Row(1124, "Kp", "Коэффициент Kp", Factors, Real, ATTR(Kp), NoUnit, 0x0008),
    Row(1084, "STEX", "Стадия работы", Conditions, Int, LOAD(0, STEX), NoUnit, 0x0300),
    Row(1085, "TRANSP", "Транспортируемый продукт", Conditions, Int, LOAD(0, TRANSP), NoUnit, 0x0300),
    Row(1128, "ALFAD", "Коэффициент демпфирования Alfa", Factors, Real, ATTR(ALFAD), AlfaUnit),
    Row(1129, "BETAD", "Коэффициент демпфирования Beta", Factors, Real, ATTR(BETAD), BetaUnit),

    // Insulation.
    Row(1060, "TypeIso", "Тип изоляции", Insulation, Int, ATTR(TypeIso), NoUnit, 0x0030),
    Row(1061, "WinkIso", "Коэффициент постели изоляции", Insulation, Real, ATTR(WinkIso), Weight, 0x0028),
    Row(1062, "E_ppu", "Модуль упругости пенополиуретана", Insulation, Real, LOAD(0, E_ppu), Stress, 0x0030),
    Row(1063, "SDop_ppu", "Допускаемое напряжение пенополиуретана", Insulation, Real, LOAD(0, SDop_ppu), Stress,
        0x0030),
    Row(1064, "TDop_ppu", "Допускаемое касательное напряжение пенополиуретана", Insulation, Real,
        LOAD(0, TDop_ppu), Stress, 0x0030),
    Row(1065, "EDop_pe", "Модуль упругости полиэтиленовой оболочки", Insulation, Real, LOAD(0, EDop_pe), Stress,
        0x0030),
    Row(1066, "SDop_pe", "Допускаемое напряжение полиэтиленовой оболочки", Insulation, Real, LOAD(0, SDop_pe),
        Stress, 0x0030),

    // Laying in soil without a channel.
    Row(1297, "GrnExist", "Модель грунта", Soil, Int, GROUND(std::int32_t, GrnExist)),
    Row(1298, "GrnO", "Грунт основания", Soil, Int, GROUND(std::int32_t, GrnO)),
    Row(1299, "GrnB", "Грунт боковой засыпки", Soil, Int, GROUND(std::int32_t, GrnB)),
    Row(1300, "GrnZ", "Грунт засыпки", Soil, Int, GROUND(std::int32_t, GrnZ)),
    Row(1301, "KP", "Подушка", Soil, Int, GROUND(std::int32_t, KP)),
    Row(1302, "KPH", "Толщина подушки", Soil, Real, GROUND(float, KPH), Diameter),
    Row(1303, "H1", "Высота засыпки в начале", Soil, Real, GROUND(float, H1), Diameter),
    Row(1304, "H2", "Высота засыпки в конце", Soil, Real, GROUND(float, H2), Diameter),
    Row(1305, "B", "Ширина траншеи", Soil, Real, GROUND(float, B), Diameter),
    Row(1308, "Nm", "Коэффициент условий работы грунта", Soil, Real, LOAD(0, Nm)),
    Row(1306, "GostAlfaO", "Угол между дном траншеи и откосом", Soil, Real, GROUND(float, GostAlfaO), NoUnit,
        0x0300),
    Row(1307, "GostKbf", "Коэффициент плотности засыпки", Soil, Real, GROUND(float, GostKbf), NoUnit, 0x0300),

    // Pipe.
    Row(1131, "PipeDh", Dh, PipeSizes, Real, PIPE(Dh), Diameter),
    Row(1132, "PipeS", Wall, PipeSizes, Real, PIPE(S), Diameter),
    Row(1133, "PipeC1", Thinning, Pipe, Real, PIPE(C1), Diameter, 0x13D7),
    Row(1134, "PipeC11", MinusTolerance, Pipe, Real, PIPE(C11), Diameter, 0x0C28),
    Row(1135, "PipeC12", TechAllowance, Pipe, Real, PIPE(C12), Diameter, 0x0C28),
    Row(1136, "PipeC2", Corrosion, Pipe, Real, PIPE(C2), Diameter, 0x0C28),
    Row(1137, "PipeC3", ExtraAllowance, Pipe, Real, PIPE(C3), Diameter, 0x0C00),
    Row(1138, "PipeV1Net", InnerCorrosionRate, Pipe, Real, PIPE(V1), Diameter, 0x0020),
    Row(1139, "PipeV1Oil", CorrosionRate, Pipe, Real, PIPE(V1), Diameter, 0x0008),
    Row(1140, "PipeV2", OuterCorrosionRate, Pipe, Real, PIPE(V2), Diameter, 0x0020),
    Row(1141, "PipeDelta1", "Минусовый допуск на толщину стенки по сортаменту", Pipe, Real, PIPE(Delta1), Diameter,
        0x0800),
    Row(1142, "PipeDelta1", "Плюсовый допуск на диаметр по сортаменту", Pipe, Real, PIPE(Delta2), Diameter, 0x0800),
    Row(1143, "PipeSiso", InsulationThickness, Pipe, Real, PIPE(Siso), Diameter),
    Row(1144, "PipeQmat", "Погонный вес материала", Pipe, Real, PIPE(Qmat), LineLoad),
    Row(1163, "PipeQpro", "Погонный вес продукта", Pipe, Real, LOAD(101, PipeQpro), LineLoad),
    Row(1145, "PipeQiso", "Погонный вес изоляции", Pipe, Real, PIPE(Qiso), LineLoad),
    Row(1164, "PipeQ1", QX, Pipe, Real, LOAD(101, PipeQ1), LineLoad),
    Row(1165, "PipeQ2", QY, Pipe, Real, LOAD(101, PipeQ2), LineLoad),
    Row(1166, "PipeQ3", QZ, Pipe, Real, LOAD(101, PipeQ3), LineLoad),
    Row(1167, "PipeM3", "Погонный момент по Z от неравномерного прогрева", Pipe, Real, LOAD(101, PipeM3), Force),
    Row(1146, "PipeAfre", "Автофретирование", Pipe, Int, PIPE(Afre), NoUnit, 0x0400),
    Row(1147, "PipePa", "Давление автофретирования", Pipe, Real, PIPE(Pa), Stress, 0x0400),
    Row(1148, "PipeEpsb", "Предельная допускаемая деформация изгиба", Pipe, Real, PIPE(Epsb), NoUnit, 0x0300),
    Row(1149, "PipeTeta0", "Начальная овальность", Pipe, Real, PIPE(Teta0), Fraction, 0x0300),
    Row(1150, "PipeKub", "Коэффициент запаса общей устойчивости", Pipe, Real, PIPE(Kub), NoUnit, 0x0300),
    Row(1151, "PipeKhs", "Коэффициент высоты засыпки", Pipe, Real, PIPE(Khs), NoUnit, 0x0300),
    Row(1152, "PipeRo", "Радиус упругого изгиба", PipeBending, Real, PIPE(Ro), Geometry, 0x03C0),
    Row(1153, "PipeGorvyra", "Горные выработки", PipeMining, Int, MINE(GorVyra), NoUnit, 0x03C0),
    Row(1154, "PipeLOd", "Зона однозначных деформаций грунта в полумульде", PipeMining, Real, MINE(LOd), Geometry,
        0x03C0),
    Row(1155, "PipeKsi0", "Максимальное смещение грунта в полумульде", PipeMining, Real, MINE(Ksi0), Geometry,
        0x03C0),
    Row(1156, "PipeUmax", "Перемещение предельного значения", PipeMining, Real, MINE(Umax), Geometry, 0x03C0),
    Row(1157, "PipeLm", "Длина деформируемого участка", PipeMining, Real, MINE(Lm), Geometry, 0x03C0),
    Row(1158, "PipeTetaVtu", "Овальность, допустимая для внутритрубного снаряда", Pipe, Real, PIPE(TetaVtu),
        Fraction, 0x0300),
    Row(1159, "PipeLef", "Эффективная длина", Pipe, Real, PIPE(Lef), Geometry, 0x0028),
    Row(1160, "PipeNyn", "Коэффициент запаса продольной устойчивости", Pipe, Real, PIPE(Kub), NoUnit, 0x0028),
    Row(1162, "PipeNy", LocalStability, Pipe, Real, LOAD(101, PipeNy), NoUnit, 0x0028),
    Row(1161, "PipeNy1", "Коэффициент запаса местной устойчивости при испытаниях и сейсмике", Pipe, Real,
        PIPE(Ny1), NoUnit, 0x0028),
    Row(1290, nullptr, "Наличие колец жёсткости", PipeRings, Int, RING(Exist), NoUnit, 0x0008),
    Row(1291, nullptr, "Расстояние между осями колец жёсткости", PipeRings, Real, RING(LC), Geometry, 0x0008),
    Row(1292, nullptr, "Ширина поперечного сечения в месте его приварки к трубе", PipeRings, Real, RING(LK),
        Geometry, 0x0008),
    Row(1293, nullptr, "Площадь поперечного сечения кольца жёсткости", PipeRings, Real, RING(AK), Area, 0x0008),
    Row(1294, nullptr,
        "Момент инерции поперечного сечения  кольца жёсткости относительно оси, проходящей через центр тяжести",
        PipeRings, Real, RING(IK), Inertia, 0x0008),
    Row(1295, nullptr,
        "Расстояние между центром тяжести поперечного сечения кольца жёсткости и срединной поверхностью сечения "
        "трубы",
        PipeRings, Real, RING(ECC), Geometry, 0x0008),
    Row(1296, nullptr, "Коэффициент прочности сварных швов колец жёсткости", PipeRings, Real, LOAD(101, fil), NoUnit,
        0x0008),

    // Elbow.
    Row(1169, nullptr, Dh, ElbowSizes, Real, ELBOW_PIPE(Dh), Diameter),
    Row(1170, nullptr, Wall, ElbowSizes, Real, ELBOW_PIPE(S), Diameter),
    Row(1184, nullptr, "Радиус", ElbowSizes, Real, ELBOW(R), Diameter),
    Row(1185, nullptr, "Тип отвода", Elbow, Int, ELBOW(ElbowType), NoUnit, 0x0738),
    Row(1186, nullptr, "Начальная эллиптичность", Elbow, Real, ELBOW(Ovality), Fraction, 0x000F),
    Row(1187, nullptr, "Тип стыковки", Elbow, Int, ELBOW(JointType), NoUnit, 0x0028),
    Row(1188, nullptr, "Угол скоса секторного отвода", Elbow, Real, ELBOW(BevelAngle), Angle, 0x0028),
    Row(1171, nullptr, Thinning, Elbow, Real, ELBOW_PIPE(C1), Diameter, 0x13D7),
    Row(1172, nullptr, MinusTolerance, Elbow, Real, ELBOW_PIPE(C11), Diameter, 0x0C28),
    Row(1173, nullptr, TechAllowance, Elbow, Real, ELBOW_PIPE(C12), Diameter, 0x0C28),
    Row(1174, nullptr, Corrosion, Elbow, Real, ELBOW_PIPE(C2), Diameter, 0x0C28),
    Row(1175, nullptr, ExtraAllowance, Elbow, Real, ELBOW_PIPE(C3), Diameter, 0x0C00),
    Row(1176, nullptr, InnerCorrosionRate, Elbow, Real, ELBOW_PIPE(V1), Diameter, 0x0020),
    Row(1177, nullptr, CorrosionRate, Elbow, Real, ELBOW_PIPE(V1), Diameter, 0x0008),
    Row(1178, nullptr, OuterCorrosionRate, Elbow, Real, ELBOW_PIPE(V2), Diameter, 0x0020),
    Row(1181, nullptr, InsulationThickness, Elbow, Real, ELBOW_PIPE(Siso), Diameter),
    Row(1179, nullptr, "Погонный вес материала", Elbow, Real, ELBOW_PIPE(Qmat), LineLoad),
    Row(1190, nullptr, "Погонный вес продукта", Elbow, Real, LOAD(102, PipeQpro), LineLoad),
    Row(1180, nullptr, "Погонный вес изоляции", Elbow, Real, ELBOW_PIPE(Qiso), LineLoad),
    Row(1191, nullptr, QX, Elbow, Real, LOAD(102, PipeQ1), LineLoad),
    Row(1192, nullptr, QY, Elbow, Real, LOAD(102, PipeQ2), LineLoad),
    Row(1193, nullptr, QZ, Elbow, Real, LOAD(102, PipeQ3), LineLoad),
    Row(1194, nullptr, "Погонный момент по Z от неравномерного прогрева", Elbow, Real, LOAD(102, PipeM3), Force),
    Row(1182, nullptr, "Автофретирование", Elbow, Int, ELBOW_PIPE(Afre), NoUnit, 0x0400),
    Row(1183, nullptr, "Давление автофретирования", Elbow, Real, ELBOW_PIPE(Pa), Stress, 0x0400),
    Row(1189, "ElbowNy", LocalStability, Elbow, Real, LOAD(102, PipeNy), NoUnit, 0x0028),

    // Reducer.
    Row(1211, nullptr, "Диаметр начальный", ReducerSizes, Real, REDUCER(Dh1), Diameter),
    Row(1212, nullptr, "Толщина стенки начальная", ReducerSizes, Real, REDUCER(S1), Diameter),
    Row(1213, nullptr, "Диаметр конечный", ReducerSizes, Real, REDUCER(Dh2), Diameter),
    Row(1214, nullptr, "Толщина стенки конечная", ReducerSizes, Real, REDUCER(S2), Diameter),
    Row(1215, nullptr, "Тип", Reducer, Int, REDUCER(Type)),
    Row(1217, nullptr, Thinning, Reducer, Real, REDUCER(C1), Diameter, 0x13D7),
    Row(1218, nullptr, MinusTolerance, Reducer, Real, REDUCER(C11), Diameter, 0x0C28),
    Row(1219, nullptr, TechAllowance, Reducer, Real, REDUCER(C12), Diameter, 0x0C28),
    Row(1220, nullptr, Corrosion, Reducer, Real, REDUCER(C2), Diameter, 0x0C28),
    Row(1221, nullptr, ExtraAllowance, Reducer, Real, REDUCER(C3), Diameter, 0x0C00),
    Row(1222, nullptr, InnerCorrosionRate, Reducer, Real, REDUCER(V1), Diameter, 0x0020),
    Row(1223, nullptr, CorrosionRate, Reducer, Real, REDUCER(V1), Diameter, 0x0008),
    Row(1224, nullptr, OuterCorrosionRate, Reducer, Real, REDUCER(V2), Diameter, 0x0020),
    Row(1225, nullptr, MaterialWeight, Reducer, Real, REDUCER(Wmat), Force),
    Row(1229, nullptr, ProductWeight, Reducer, Real, LOAD(106, PipeQpro), Force),
    Row(1226, nullptr, InsulationWeight, Reducer, Real, REDUCER(Wiso), Force),
    Row(1230, nullptr, QX, Reducer, Real, LOAD(106, PipeQ1), LineLoad),
    Row(1231, nullptr, QY, Reducer, Real, LOAD(106, PipeQ2), LineLoad),
    Row(1232, nullptr, QZ, Reducer, Real, LOAD(106, PipeQ3), LineLoad),
    Row(1227, nullptr, InsulationThickness, Reducer, Real, REDUCER(Siso), Diameter),
    Row(1228, "ReducerNy", LocalStability, Reducer, Real, LOAD(106, PipeNy), NoUnit, 0x0028),

    // Valve.
    Row(1233, nullptr, MaterialWeight, Valve, Real, VALVE(Wmat), Force),
    Row(1243, nullptr, ProductWeight, Valve, Real, LOAD(104, PipeQpro), Force),
    Row(1234, nullptr, InsulationWeight, Valve, Real, VALVE(Wiso), Force),
    Row(1241, nullptr, "Диаметр кожуха изоляции", Valve, Real, VALVE(Diso), Diameter),
    Row(1244, nullptr, QX, Valve, Real, LOAD(104, PipeQ1), LineLoad),
    Row(1245, nullptr, QY, Valve, Real, LOAD(104, PipeQ2), LineLoad),
    Row(1246, nullptr, QZ, Valve, Real, LOAD(104, PipeQ3), LineLoad),
    Row(1237, nullptr, "Допускаемая сила", Valve, Real, VALVE(AllowedLoads[2]), Force),
    Row(1240, nullptr, "Допускаемый момент", Valve, Real, VALVE(AllowedLoads[5]), Moment),

    // Expansion joint.
    Row(1278, nullptr, "Тип", Joint, Int, JOINT(Type)),
    Row(1259, nullptr, "Жёсткость на изгиб вокруг X'", Joint, Real, JOINT_STIFF(BendX), AngStiff),
    Row(1260, nullptr, "Жёсткость на изгиб вокруг Y'", Joint, Real, JOINT_STIFF(BendY), AngStiff),
    Row(1261, nullptr, "Жёсткость на кручение", Joint, Real, JOINT_STIFF(Torsion), AngStiff),
    Row(1262, nullptr, "Жёсткость на растяжение", Joint, Real, JOINT_STIFF(Tension), LinStiff),
    Row(1263, nullptr, "Жёсткость на сдвиг по оси X'", Joint, Real, JOINT_STIFF(ShearX), LinStiff),
    Row(1264, nullptr, "Жёсткость на сдвиг по оси Y'", Joint, Real, JOINT_STIFF(ShearY), LinStiff),
    Row(1265, nullptr, "Угол поворота локальных осей вокруг Z' (град)", Joint, Real, JOINT(Angle)),
    Row(1266, nullptr, "Расчёт напряжений по РД 10-400-01", Joint, Int, JOINT(CalcStress)),
    Row(1267, nullptr, Dh, Joint, Real, JOINT(DAcom), Diameter),
    Row(1268, nullptr, "Внутренний диаметр", Joint, Real, JOINT(Dcom), Diameter),
    Row(1269, nullptr, Wall, Joint, Real, JOINT(Scom), Diameter),
    Row(1270, nullptr, "Ширина гофра", Joint, Real, JOINT(Hcom), Diameter),
    Row(1271, nullptr, "Количество гофров", Joint, Int, JOINT(Ncom)),
    Row(1272, nullptr, "Допускаемый осевой ход", Joint, Real, JOINT(AllowStroke), Geometry),
    Row(1274, nullptr, "Допускаемый сдвиг", Joint, Real, JOINT(AllowShift), Geometry),
    Row(1273, nullptr, "Допускаемый угол", Joint, Real, JOINT(AllowAngle), Angle),
    Row(1280, nullptr, MaterialWeight, Joint, Real, JOINT(Wmat), Force),
    Row(1285, nullptr, ProductWeight, Joint, Real, LOAD(103, PipeQpro), Force),
    Row(1284, nullptr, InsulationWeight, Joint, Real, JOINT(Wiso), Force),
    Row(1286, nullptr, QX, Joint, Real, LOAD(103, PipeQ1), LineLoad),
    Row(1287, nullptr, QY, Joint, Real, LOAD(103, PipeQ2), LineLoad),
    Row(1288, nullptr, QZ, Joint, Real, LOAD(103, PipeQ3), LineLoad),
    Row(1281, nullptr, "Эффективная площадь", Joint, Real, JOINT(Acom), Area),
    Row(1282, nullptr, "Предварительный натяг", Joint, Real, JOINT(Natag), Area),
    Row(1283, nullptr, "Диаметр кожуха изоляции (для б/к прокладки)", Joint, Real, JOINT(Diso), Diameter),

    // Non-circular section.
    Row(1247, nullptr, "Площадь сечения", Nkolc, Real, NKOLC(Area), Area),
    Row(1248, nullptr, "Погонный вес", Nkolc, Real, NKOLC(Qmat), LineLoad),
    Row(1249, nullptr, "Момент инерции вокруг оси X'", Nkolc, Real, NKOLC(Ix), Inertia),
    Row(1250, nullptr, "Момент инерции вокруг оси Y'", Nkolc, Real, NKOLC(Iy), Inertia),
    Row(1251, nullptr, "Момент инерции на кручение", Nkolc, Real, NKOLC(Ik), Inertia),
    Row(1252, nullptr, "Коэффициент сдвига по оси X'", Nkolc, Real, NKOLC(ShearX)),
    Row(1253, nullptr, "Коэффициент сдвига по оси Y'", Nkolc, Real, NKOLC(ShearY)),
    Row(1254, nullptr, "Угол поворота локальных осей вокруг Z' (град)", Nkolc, Real, NKOLC(Angle)),
    Row(1256, nullptr, QX, Nkolc, Real, LOAD(105, PipeQ1), LineLoad),
    Row(1257, nullptr, QY, Nkolc, Real, LOAD(105, PipeQ2), LineLoad),
    Row(1258, nullptr, QZ, Nkolc, Real, LOAD(105, PipeQ3), LineLoad),

    Row(1289, nullptr, "Диаметр кожуха (для б/к прокладки)", Rigid, Real, (InMember<TRigid, float, &TRigid::Diso>(107)),
        Diameter),

    // Tee and nozzle.
    Row(1195, "TeeType", "Тип тройника", Tee, Int, TEE(Type)),
    Row(1196, "TeePodatl", "Учёт повышенной податливости", Tee, Int, TEE(Podatl)),
    Row(1198, "TeeDmag", "Наружный диаметр магистрали", TeeSizes, Real, TEE(Dmag), Diameter),
    Row(1199, "TeeSmag", "Толщина стенки магистрали", TeeSizes, Real, TEE(Smag), Diameter),
    Row(1200, "TeeDst", "Наружный диаметр штуцера", TeeSizes, Real, TEE(Dst), Diameter),
    Row(1201, "TeeSst", "Толщина стенки штуцера", TeeSizes, Real, TEE(Sst), Diameter),
    Row(1203, "VesselStiffX", AlongX, VesselStiffness, Real, VESSEL_STIFF(0), LinStiff),
    Row(1204, "VesselStiffY", AlongY, VesselStiffness, Real, VESSEL_STIFF(1), LinStiff),
    Row(1205, "VesselStiffZ", AlongZ, VesselStiffness, Real, VESSEL_STIFF(2), LinStiff),
    Row(1206, "VesselStiffA", AboutX, VesselStiffness, Real, VESSEL_STIFF(3), AngStiff),
    Row(1207, "VesselStiffB", AboutY, VesselStiffness, Real, VESSEL_STIFF(4), AngStiff),
    Row(1208, "VesselStiffC", AboutZ, VesselStiffness, Real, VESSEL_STIFF(5), AngStiff),
    Row(1202, "VesselPodatl", "Учёт повышенной податливости оболочки", Vessel, Int,
        (InMember<TVessel, std::int32_t, &TVessel::Podatl>(5))),
    Row(1209, "CapExist", "Наличие днища", Cap, Int, (InMember<TCap, std::int32_t, &TCap::CapExist>(6))),

    // Anchor.
    Row(1309, "MertvOporUS1", AlongX, MertvLinear, Real, MERTV_DISP(0), Geometry),
    Row(1310, "MertvOporUS2", AlongY, MertvLinear, Real, MERTV_DISP(1), Geometry),
    Row(1311, "MertvOporUS3", AlongZ, MertvLinear, Real, MERTV_DISP(2), Geometry),
    Row(1312, "MertvOporAD1", AboutX, MertvAngular, Real, MERTV_DISP(3), Angle),
    Row(1313, "MertvOporAD2", AboutY, MertvAngular, Real, MERTV_DISP(4), Angle),
    Row(1314, "MertvOporAD3", AboutZ, MertvAngular, Real, MERTV_DISP(5), Angle),
    Row(1315, "MertvOporPdop10", AlongX, MertvForcesSta, Real, MERTV_PDOP(0, 0), Force),
    Row(1316, "MertvOporPdop20", AlongY, MertvForcesSta, Real, MERTV_PDOP(1, 0), Force),
    Row(1317, "MertvOporPdop30", AlongZ, MertvForcesSta, Real, MERTV_PDOP(2, 0), Force),
    Row(1321, "MertvOporPdop10", AboutX, MertvMomentsSta, Real, MERTV_PDOP(3, 0), Moment),
    Row(1322, "MertvOporPdop20", AboutY, MertvMomentsSta, Real, MERTV_PDOP(4, 0), Moment),
    Row(1323, "MertvOporPdop30", AboutZ, MertvMomentsSta, Real, MERTV_PDOP(5, 0), Moment),
    Row(1318, "MertvOporPdop11", AlongX, MertvForcesSei, Real, MERTV_PDOP(0, 1), Force),
    Row(1319, "MertvOporPdop21", AlongY, MertvForcesSei, Real, MERTV_PDOP(1, 1), Force),
    Row(1320, "MertvOporPdop31", AlongZ, MertvForcesSei, Real, MERTV_PDOP(2, 1), Force),
    Row(1324, "MertvOporPdop11", AboutX, MertvMomentsSei, Real, MERTV_PDOP(3, 1), Moment),
    Row(1325, "MertvOporPdop21", AboutY, MertvMomentsSei, Real, MERTV_PDOP(4, 1), Moment),
    Row(1326, "MertvOporPdop31", AboutZ, MertvMomentsSei, Real, MERTV_PDOP(5, 1), Moment),

    // Fixed support.
    Row(1327, "NepodvOporUS1", AlongX, NepodvLinear, Real, NEPODV_DISP(0), Geometry),
    Row(1328, "NepodvOporUS2", AlongY, NepodvLinear, Real, NEPODV_DISP(1), Geometry),
    Row(1329, "NepodvOporUS3", AlongZ, NepodvLinear, Real, NEPODV_DISP(2), Geometry),
    Row(1330, "NepodOporPdop10", AlongX, NepodvForcesSta, Real, NEPODV_PDOP(0, 0), Force),
    Row(1331, "NepodOporPdop20", AlongY, NepodvForcesSta, Real, NEPODV_PDOP(1, 0), Force),
    Row(1332, "NepodOporPdop30", AlongZ, NepodvForcesSta, Real, NEPODV_PDOP(2, 0), Force),
    Row(1333, "NepodOporPdop11", AlongX, NepodvForcesSei, Real, NEPODV_PDOP(0, 1), Force),
    Row(1334, "NepodOporPdop21", AlongY, NepodvForcesSei, Real, NEPODV_PDOP(1, 1), Force),
    Row(1335, "NepodOporPdop31", AlongZ, NepodvForcesSei, Real, NEPODV_PDOP(2, 1), Force),

    // Sliding support.
    Row(1336, "SlideOporUS1", AlongX, SlideDisp, Real, SLIDE_DISP(0), Geometry),
    Row(1337, "SlideOporUS2", AlongY, SlideDisp, Real, SLIDE_DISP(1), Geometry),
    Row(1338, "SlideOporUS3", AlongZ, SlideDisp, Real, SLIDE_DISP(2), Geometry),
    Row(1339, "SlideOporKtr1", AlongAxis, SlideFriction, Real, SLIDE(Ktr1)),
    Row(1340, "SlideOporKtr2", AcrossAxis, SlideFriction, Real, SLIDE(Ktr2)),
    Row(1341, "SlideOporOneway", "Односторонняя", Slide, Int, SLIDE(Oneway)),
    Row(1342, "SlideOporPdopSta", "Допускаемая вертикальная нагрузка (СТАЦ)", Slide, Real, SLIDE(PdopSta), Force),
    Row(1343, "SlideOporPdopSei", "Допускаемая вертикальная нагрузка (СЕЙСМ)", Slide, Real, SLIDE(PdopSei), Force),
    Row(1344, "SlideOporLdop1", AlongAxis, SlideLdop, Real, SLIDE(Ldop1), Geometry),
    Row(1345, "SlideOporLdop2", AcrossAxis, SlideLdop, Real, SLIDE(Ldop2), Geometry),

    // Guide support.
    Row(1346, "NaprOporUS1", AlongX, NaprDisp, Real, NAPR_DISP(0), Geometry),
    Row(1347, "NaprOporUS2", AlongY, NaprDisp, Real, NAPR_DISP(1), Geometry),
    Row(1348, "NaprOporUS3", AlongZ, NaprDisp, Real, NAPR_DISP(2), Geometry),
    Row(1349, "NaprOporKtr", "Коэффициент трения", Napr, Real, NAPR(Ktr)),
    Row(1350, "NaprOporOneway", "Односторонняя", Napr, Int, NAPR(Oneway)),
    Row(1351, "NaprOporPdop10", "Вертикальные", NaprForcesSta, Real, NAPR(PdopVertSta), Force),
    Row(1352, "NaprOporPdop20", "Боковые", NaprForcesSta, Real, NAPR(PdopLatSta), Force),
    Row(1353, "NaprOporPdop11", "Вертикальные", NaprForcesSei, Real, NAPR(PdopVertSei), Force),
    Row(1354, "NaprOporPdop21", "Боковые", NaprForcesSei, Real, NAPR(PdopLatSei), Force),
    Row(1355, "NaprOporLdop", "Допускаемое перемещение вдоль оси", Napr, Real, NAPR(Ldop), Geometry),

    // Rigid hanger.
    Row(1422, "PodveskL", "Длина тяги", Podvesk, Real, (InMember<TPodvesk, float, &TPodvesk::L>(208)), Diameter),
    Row(1423, "PodveskDX3", "Собственное перемещение по Z", Podvesk, Real,
        (InRecord<TPodvesk, TTripleValues, &TPodvesk::Disp>(208, Triple(2))), Geometry),
    Row(1424, "PodveskPdopSta", "Допускаемая нагрузка (СТАЦ)", Podvesk, Real,
        (InMember<TPodvesk, float[2], &TPodvesk::Pdop>(208, 0)), Force),
    Row(1425, "PodveskPdopSei", "Допускаемая нагрузка (СЕЙСМ)", Podvesk, Real,
        (InMember<TPodvesk, float[2], &TPodvesk::Pdop>(208, sizeof(float))), Force),

    // Spring hanger.
    Row(1393, "PrugSort", "Тип пружин", Prug, Int, SPRING(207, TPrug, std::int32_t, SpringType)),
    Row(1388, "PrugUK", "Жёсткость цепи", Prug, Real, SPRING(207, TPrug, float, ChainStiffness), LinStiff),
    Row(1389, "PrugPU", "Рабочая нагрузка", Prug, Real, SPRING(207, TPrug, float, WorkingLoad), Force),
    Row(1390, "PrugUN", "Количество тяг", Prug, Int, SPRING(207, TPrug, std::int32_t, RodCount)),
    Row(1391, "PrugUL", "Длина тяги", Prug, Real, SPRING(207, TPrug, float, RodLength), Diameter),
    Row(1392, "PrugUL", "Собственное перемещение по Z", Prug, Real, SPRING_DISP(207, TPrug, 2), Geometry),
    Row(1394, "PrugKNAGR", "Коэффициент запаса по нагрузке", Prug, Real,
        SPRING(207, TPrug, float, LoadSafetyFactor)),
    Row(1395, "PrugDNAGR", "Изменение нагрузки", Prug, Real, SPRING(207, TPrug, float, LoadChange)),
    Row(1396, "PrugCasting", "Подбор", Prug, Int, SPRING(207, TPrug, std::int32_t, SelectionFlag)),
    Row(1405, "PrugUOG", "Состояние при испытаниях", Prug, Int, SPRING(207, TPrug, std::int32_t, TestState)),
    Row(1400, "PrugTX", "Температура пружины в холодном состоянии", Prug, Real, SPRING_MATERIAL(ColdTemperature),
        Temperature),
    Row(1401, "PrugTLT", "Температура пружины в рабочем состоянии", Prug, Real, SPRING_MATERIAL(WorkTemperature),
        Temperature),
    Row(1402, "PrugTLG", "Температура пружины при испытаниях", Prug, Real,
        (InMember<TPrug, float, &TPrug::TestTemperature>(207)), Temperature),
    Row(1398, "PrugBETAL", "Коэффициент линейного расширения в рабочем состоянии", Prug, Real,
        SPRING_MATERIAL(WorkExpansion)),
    Row(1399, "PrugBETAX", "Коэффициент линейного расширения в холодном состоянии", Prug, Real,
        SPRING_MATERIAL(ColdExpansion)),
    Row(1403, "PrugGUOP", "Модуль сдвига в рабочем состоянии", Prug, Real, SPRING_MATERIAL(WorkShearModulus),
        Stress),
    Row(1404, "PrugGUOP", "Модуль сдвига в холодном состоянии", Prug, Real, SPRING_MATERIAL(ColdShearModulus),
        Stress),

    // Spring support.
    Row(1416, "UpOporSort", "Тип пружин", UpOpor, Int, SPRING(220, TUpOpor, std::int32_t, SpringType)),
    Row(1411, "UpOporUK", "Жёсткость цепи", UpOpor, Real, SPRING(220, TUpOpor, float, ChainStiffness), LinStiff),
    Row(1412, "UpOporPU", "Рабочая нагрузка", UpOpor, Real, SPRING(220, TUpOpor, float, WorkingLoad), Force),
    Row(1413, "UpOporUN", "Количество цепей", UpOpor, Int, SPRING(220, TUpOpor, std::int32_t, RodCount)),
    Row(1417, "UpOporKNAGR", "Коэффициент запаса по нагрузке", UpOpor, Real,
        SPRING(220, TUpOpor, float, LoadSafetyFactor)),
    Row(1418, "UpOporDNAGR", "Изменение нагрузки", UpOpor, Real, SPRING(220, TUpOpor, float, LoadChange)),
    Row(1419, "UpOporCasting", "Подбор", UpOpor, Int, SPRING(220, TUpOpor, std::int32_t, SelectionFlag)),
    Row(1421, "UpOporUOG", "Состояние при испытаниях", UpOpor, Int, SPRING(220, TUpOpor, std::int32_t, TestState)),
    Row(1409, "UpOporKtr1", AlongAxis, UpOporFriction, Real,
        (InMember<TUpOpor, float, &TUpOpor::AxialFriction>(220))),
    Row(1410, "UpOporKtr2", AcrossAxis, UpOporFriction, Real,
        (InMember<TUpOpor, float, &TUpOpor::LateralFriction>(220))),
    Row(1406, "UpOporUP1", AlongX, UpOporDisp, Real, SPRING_DISP(220, TUpOpor, 0), Geometry),
    Row(1407, "UpOporUP2", AlongY, UpOporDisp, Real, SPRING_DISP(220, TUpOpor, 1), Geometry),
    Row(1408, "UpOporUP3", AlongZ, UpOporDisp, Real, SPRING_DISP(220, TUpOpor, 2), Geometry),

    // General support.
    Row(1356, "CommonOporXS1", AlongX, CommonLinStiff, Real, COMMON_STIFF(0), LinStiff),
    Row(1357, "CommonOporXS2", AlongY, CommonLinStiff, Real, COMMON_STIFF(1), LinStiff),
    Row(1358, "CommonOporXS3", AlongZ, CommonLinStiff, Real, COMMON_STIFF(2), LinStiff),
    Row(1359, "CommonOporAS1", AboutX, CommonAngStiff, Real, COMMON_STIFF(3), AngStiff),
    Row(1360, "CommonOporAS2", AboutY, CommonAngStiff, Real, COMMON_STIFF(4), AngStiff),
    Row(1361, "CommonOporAS3", AboutZ, CommonAngStiff, Real, COMMON_STIFF(5), AngStiff),
    Row(1362, "CommonOporUS1", AlongX, CommonLinear, Real, COMMON_DISP(0), Geometry),
    Row(1363, "CommonOporUS2", AlongY, CommonLinear, Real, COMMON_DISP(1), Geometry),
    Row(1364, "CommonOporUS3", AlongZ, CommonLinear, Real, COMMON_DISP(2), Geometry),
    Row(1365, "CommonOporAD1", AboutX, CommonAngular, Real, COMMON_DISP(3), Angle),
    Row(1366, "CommonOporAD2", AboutY, CommonAngular, Real, COMMON_DISP(4), Angle),
    Row(1367, "CommonOporAD3", AboutZ, CommonAngular, Real, COMMON_DISP(5), Angle),
    Row(1368, "CommonOporKtr1", AlongAxis, CommonFriction, Real, COMMON(Ktr1)),
    Row(1369, "CommonOporKtr2", AcrossAxis, CommonFriction, Real, COMMON(Ktr2)),
    Row(1370, "CommonOporOneway", "Односторонняя", Common, Int, COMMON(Oneway)),
    Row(1371, "CommonOporLCS", "Локальная система координат", Common, Int, COMMON(LCS)),
    Row(1372, "CommonOporAngle", SystemAngle, Common, Real, COMMON(Angle)),
    Row(1373, "CommonOporPdop10", AlongX, CommonForcesSta, Real, COMMON_PDOP(0, 0), Force),
    Row(1374, "CommonOporPdop20", AlongY, CommonForcesSta, Real, COMMON_PDOP(1, 0), Force),
    Row(1375, "CommonOporPdop30", AlongZ, CommonForcesSta, Real, COMMON_PDOP(2, 0), Force),
    Row(1379, "CommonOporPdop10", AboutX, CommonMomentsSta, Real, COMMON_PDOP(3, 0), Moment),
    Row(1380, "CommonOporPdop20", AboutY, CommonMomentsSta, Real, COMMON_PDOP(4, 0), Moment),
    Row(1381, "CommonOporPdop30", AboutZ, CommonMomentsSta, Real, COMMON_PDOP(5, 0), Moment),
    Row(1376, "CommonOporPdop11", AlongX, CommonForcesSei, Real, COMMON_PDOP(0, 1), Force),
    Row(1377, "CommonOporPdop21", AlongY, CommonForcesSei, Real, COMMON_PDOP(1, 1), Force),
    Row(1378, "CommonOporPdop31", AlongZ, CommonForcesSei, Real, COMMON_PDOP(2, 1), Force),
    Row(1382, "CommonOporPdop11", AboutX, CommonMomentsSei, Real, COMMON_PDOP(3, 1), Moment),
    Row(1383, "CommonOporPdop21", AboutY, CommonMomentsSei, Real, COMMON_PDOP(4, 1), Moment),
    Row(1384, "CommonOporPdop31", AboutZ, CommonMomentsSei, Real, COMMON_PDOP(5, 1), Moment),
    Row(1385, "CommonOporLdop1", AlongX, CommonLdop, Real, COMMON_LDOP(0), Geometry),
    Row(1386, "CommonOporLdop2", AlongY, CommonLdop, Real, COMMON_LDOP(1), Geometry),
    Row(1387, "CommonOporLdop3", AlongZ, CommonLdop, Real, COMMON_LDOP(2), Geometry),

    // Shock absorber.
    Row(1426, "AmortAM1", AlongX, AmortStiff, Real, AMORT_AM(0), LinStiff),
    Row(1427, "AmortAM2", AlongY, AmortStiff, Real, AMORT_AM(1), LinStiff),
    Row(1428, "AmortAM3", AlongZ, AmortStiff, Real, AMORT_AM(2), LinStiff),
    Row(1429, "AmortPAM", "Максимальная несущая способность", Amort, Real, AMORT(PAM), Force),
    Row(1430, "AmortLCS", "Локальная система координат", Amort, Int, AMORT(LCS)),
    Row(1431, "AmortAngle", SystemAngle, Amort, Real, AMORT(Angle)),

    // Link support.
    Row(1500, "LinksOporD1", AlongX, LinksDisp, Real, LINKS_DISP(0), Geometry),
    Row(1501, "LinksOporD2", AlongY, LinksDisp, Real, LINKS_DISP(1), Geometry),
    Row(1502, "LinksOporD3", AlongZ, LinksDisp, Real, LINKS_DISP(2), Geometry),
    Row(1503, "LinksOporD4", AboutX, LinksDisp, Real, LINKS_DISP(3), Angle),
    Row(1504, "LinksOporD5", AboutY, LinksDisp, Real, LINKS_DISP(4), Angle),
    Row(1505, "LinksOporD6", AboutZ, LinksDisp, Real, LINKS_DISP(5), Angle),
    Row(1506, "LinksOporTypeCS", System, Links, Int,
        (InMember<TLinksOpor, std::int32_t, &TLinksOpor::TypeCS>(221))),
    Row(1507, "LinksOporAngle", SystemAngle, Links, Real, (InMember<TLinksOpor, float, &TLinksOpor::Angle>(221)),
        Angle),
    Row(1508, "Link1Type", LinkType, Link1, Int, LINK(0, std::int32_t, Type)),
    Row(1509, "Link1Oneway", LinkOneway, Link1, Int, LINK(0, std::int32_t, Oneway)),
    Row(1510, "Link1Stiff", LinkStiffness, Link1, Real, LINK_STIFF(0), LinStiff),
    Row(1511, "Link1Ktr1", FrictionY, Link1, Real, LINK(0, float, Ktr1)),
    Row(1512, "Link1Ktr2", FrictionZ, Link1, Real, LINK(0, float, Ktr2)),
    Row(1513, "Link1Gap1", GapAgainst, Link1, Real, LINK(0, float, Gap1), Geometry),
    Row(1514, "Link1Gap2", GapAlong, Link1, Real, LINK(0, float, Gap2), Geometry),
    Row(1515, "Link1Dop1", ForceSta, Link1, Real, LINK(0, float, Dop1), Force),
    Row(1516, "Link1Dop2", ForceSei, Link1, Real, LINK(0, float, Dop2), Force),
    Row(1517, "Link2Type", LinkType, Link2, Int, LINK(1, std::int32_t, Type)),
    Row(1518, "Link2Oneway", LinkOneway, Link2, Int, LINK(1, std::int32_t, Oneway)),
    Row(1519, "Link2Stiff", LinkStiffness, Link2, Real, LINK_STIFF(1), LinStiff),
    Row(1520, "Link2Ktr1", FrictionX, Link2, Real, LINK(1, float, Ktr1)),
    Row(1521, "Link2Ktr2", FrictionZ, Link2, Real, LINK(1, float, Ktr2)),
    Row(1522, "Link2Gap1", GapAgainst, Link2, Real, LINK(1, float, Gap1), Geometry),
    Row(1523, "Link2Gap2", GapAlong, Link2, Real, LINK(1, float, Gap2), Geometry),
    Row(1524, "Link2Dop1", ForceSta, Link2, Real, LINK(1, float, Dop1), Force),
    Row(1525, "Link2Dop2", ForceSei, Link2, Real, LINK(1, float, Dop2), Force),
    Row(1526, "Link3Type", LinkType, Link3, Int, LINK(2, std::int32_t, Type)),
    Row(1527, "Link3Oneway", LinkOneway, Link3, Int, LINK(2, std::int32_t, Oneway)),
    Row(1528, "Link3Stiff", LinkStiffness, Link3, Real, LINK_STIFF(2), LinStiff),
    Row(1529, "Link3Ktr1", FrictionX, Link3, Real, LINK(2, float, Ktr1)),
    Row(1530, "Link3Ktr2", FrictionY, Link3, Real, LINK(2, float, Ktr2)),
    Row(1531, "Link3Gap1", GapAgainst, Link3, Real, LINK(2, float, Gap1), Geometry),
    Row(1532, "Link3Gap2", GapAlong, Link3, Real, LINK(2, float, Gap2), Geometry),
    Row(1533, "Link3Dop1", ForceSta, Link3, Real, LINK(2, float, Dop1), Force),
    Row(1534, "Link3Dop2", ForceSei, Link3, Real, LINK(2, float, Dop2), Force),
    Row(1535, "Link4Type", LinkType, Link4, Int, LINK(3, std::int32_t, Type)),
    Row(1536, "Link4Oneway", LinkOneway, Link4, Int, LINK(3, std::int32_t, Oneway)),
    Row(1537, "Link4Stiff", LinkStiffness, Link4, Real, LINK_STIFF(3), AngStiff),
    Row(1540, "Link4Gap1", GapAgainst, Link4, Real, LINK(3, float, Gap1), Angle),
    Row(1541, "Link4Gap2", GapAlong, Link4, Real, LINK(3, float, Gap2), Angle),
    Row(1542, "Link4Dop1", MomentSta, Link4, Real, LINK(3, float, Dop1), Moment),
    Row(1543, "Link4Dop2", MomentSei, Link4, Real, LINK(3, float, Dop2), Moment),
    Row(1544, "Link5Type", LinkType, Link5, Int, LINK(4, std::int32_t, Type)),
    Row(1545, "Link5Oneway", LinkOneway, Link5, Int, LINK(4, std::int32_t, Oneway)),
    Row(1546, "Link5Stiff", LinkStiffness, Link5, Real, LINK_STIFF(4), AngStiff),
    Row(1549, "Link5Gap1", GapAgainst, Link5, Real, LINK(4, float, Gap1), Angle),
    Row(1550, "Link5Gap2", GapAlong, Link5, Real, LINK(4, float, Gap2), Angle),
    Row(1551, "Link5Dop1", MomentSta, Link5, Real, LINK(4, float, Dop1), Moment),
    Row(1552, "Link5Dop2", MomentSei, Link5, Real, LINK(4, float, Dop2), Moment),
    Row(1553, "Link6TZpe", LinkType, Link6, Int, LINK(5, std::int32_t, Type)),
    Row(1554, "Link6OnewaZ", LinkOneway, Link6, Int, LINK(5, std::int32_t, Oneway)),
    Row(1555, "Link6Stiff", LinkStiffness, Link6, Real, LINK_STIFF(5), AngStiff),
    Row(1558, "Link6Gap1", GapAgainst, Link6, Real, LINK(5, float, Gap1), Angle),
    Row(1559, "Link6Gap2", GapAlong, Link6, Real, LINK(5, float, Gap2), Angle),
    Row(1560, "Link6Dop1", "Допускаемый момент СТАЦ (против/по направлению)", Link6, Real, LINK(5, float, Dop1),
        Moment),
    Row(1561, "Link6Dop2", "Допускаемый момент СЕЙСМ (против/по направлению)", Link6, Real, LINK(5, float, Dop2),
        Moment),

    // Damper.
    Row(1438, "DamperTypeCS", System, Damper, Int, DAMPER(TypeCS)),
    Row(1439, "DamperAngle", SystemAngle, Damper, Real, DAMPER(Angle), Angle),
    Row(1440, "DamperLink1Type", LinkType, DamperLink1, Int, DAMPER_LINK(0, std::int32_t, Type)),
    Row(1442, "DamperLink1Stiff", LinkStiffness, DamperLink1, Real, DAMPER_PAIR(0, Stiff), LinStiff),
    Row(1443, "DamperLink1Damp", Damping, DamperLink1, Real, DAMPER_PAIR(0, Damp), LinDamp),
    Row(1449, "DamperLink1Dop2", "Допускаемая сила", DamperLink1, Real, DAMPER_LINK(0, float, Dop2), Force),
    Row(1450, "DamperLink2Type", LinkType, DamperLink2, Int, DAMPER_LINK(1, std::int32_t, Type)),
    Row(1452, "DamperLink2Stiff", LinkStiffness, DamperLink2, Real, DAMPER_PAIR(1, Stiff), LinStiff),
    Row(1453, "DamperLink2Damp", Damping, DamperLink2, Real, DAMPER_PAIR(1, Damp), LinDamp),
    Row(1459, "DamperLink2Dop2", "Допускаемая сила", DamperLink2, Real, DAMPER_LINK(1, float, Dop2), Force),
    Row(1460, "DamperLink3Type", LinkType, DamperLink3, Int, DAMPER_LINK(2, std::int32_t, Type)),
    Row(1462, "DamperLink3Stiff", LinkStiffness, DamperLink3, Real, DAMPER_PAIR(2, Stiff), LinStiff),
    Row(1463, "DamperLink3Damp", Damping, DamperLink3, Real, DAMPER_PAIR(2, Damp), LinDamp),
    Row(1469, "DamperLink3Dop2", "Допускаемая сила", DamperLink3, Real, DAMPER_LINK(2, float, Dop2), Force),
    Row(1470, "DamperLink4Type", LinkType, DamperLink4, Int, DAMPER_LINK(3, std::int32_t, Type)),
    Row(1472, "DamperLink4Stiff", LinkStiffness, DamperLink4, Real, DAMPER_PAIR(3, Stiff), AngStiff),
    Row(1473, "DamperLink4Damp", Damping, DamperLink4, Real, DAMPER_PAIR(3, Damp), AngDamp),
    Row(1479, "DamperLink4Dop4", "Допускаемый момент)", DamperLink4, Real, DAMPER_LINK(3, float, Dop2), Moment),
    Row(1480, "DamperLink5Type", LinkType, DamperLink5, Int, DAMPER_LINK(4, std::int32_t, Type)),
    Row(1482, "DamperLink5Stiff", LinkStiffness, DamperLink5, Real, DAMPER_PAIR(4, Stiff), AngStiff),
    Row(1483, "DamperLink5Damp", Damping, DamperLink5, Real, DAMPER_PAIR(4, Damp), AngDamp),
    Row(1489, "DamperLink5Dop2", "Допускаемый момент", DamperLink5, Real, DAMPER_LINK(4, float, Dop2), Moment),
    Row(1490, "DamperLink6TZpe", LinkType, DamperLink6, Int, DAMPER_LINK(5, std::int32_t, Type)),
    Row(1492, "DamperLink6Stiff", LinkStiffness, DamperLink6, Real, DAMPER_PAIR(5, Stiff), AngStiff),
    Row(1493, "DamperLink6Damp", Damping, DamperLink6, Real, DAMPER_PAIR(5, Damp), AngDamp),
    Row(1499, "DamperLink6Dop2", "Допускаемый момент", DamperLink6, Real, DAMPER_LINK(5, float, Dop2), Moment),

    // Point loads and the other point elements.
    Row(1562, "PowerP1", AlongX, PowerForces, Real, POWER(0), Force),
    Row(1563, "PowerP2", AlongY, PowerForces, Real, POWER(1), Force),
    Row(1564, "PowerP3", AlongZ, PowerForces, Real, POWER(2), Force),
    Row(1565, "PowerM1", AboutX, PowerMoments, Real, POWER(3), Moment),
    Row(1566, "PowerM2", AboutY, PowerMoments, Real, POWER(4), Moment),
    Row(1567, "PowerM3", AboutZ, PowerMoments, Real, POWER(5), Moment),
    Row(1568, "FlancWeightFcel", "Вес цельного фланца", Flanc, Real, FLANC(FlancWeightFcel), Force),
    Row(1569, "FlancWeightFsvo", "Вес свободного фланца", Flanc, Real, FLANC(FlancWeightFsvo), Force),
    Row(1570, "FlancWeightP", "Вес прокладки", Flanc, Real, FLANC(FlancWeightP), Force),
    Row(1571, "FlancWeightB", "Вес болта (шпильки)", Flanc, Real, FLANC(FlancWeightB), Force),
    Row(1572, "FlancKP", "Коэффициент перегрузки", Flanc, Real, FLANC(FlancKP)),
    Row(1573, "FlancDHG", "Наружный диаметр прокладки", FlancRtm, Real, FLANC(FlancDHG), Diameter),
    Row(1574, "FlancDBG", "Внутренний диаметр прокладки", FlancRtm, Real, FLANC(FlancDBG), Diameter),
    Row(1575, "FlancPF", "Допускаемое давление", FlancRtm, Real, FLANC(FlancPF), Stress),
    Row(1576, "RastagRM1", AlongX, RastagLinear, Real, RASTAG(RastagRM1), Geometry),
    Row(1577, "RastagRM2", AlongY, RastagLinear, Real, RASTAG(RastagRM2), Geometry),
    Row(1578, "RastagRM3", AlongZ, RastagLinear, Real, RASTAG(RastagRM3), Geometry),
    Row(1579, "RastagA", AboutX, RastagAngular, Real, RASTAG(RastagA), Angle),
    Row(1580, "RastagB", AboutY, RastagAngular, Real, RASTAG(RastagB), Angle),
    Row(1581, "RastagC", AboutZ, RastagAngular, Real, RASTAG(RastagC), Angle),
    Row(1582, "AddStressSig2", "Дополнительные напряжения группы 2", AddStress, Real, ADDSTRESS(AddStressSig2),
        Stress),
    Row(1583, "AddStressSigRk", "Дополнительные напряжения группы 3", AddStress, Real, ADDSTRESS(AddStressSigRk),
        Stress),
    Row(1584, "AddStressSigAf", "Дополнительные напряжения группы 4", AddStress, Real, ADDSTRESS(AddStressSigAf),
        Stress),
    Row(1585, "MassM", "Масса", Mass, Real, MASS(MassM), MassUnit),
    Row(1586, "MassI1", AboutX, MassInertiaGroup, Real, MASS(MassI1), MassInertia),
    Row(1587, "MassI2", AboutY, MassInertiaGroup, Real, MASS(MassI2), MassInertia),
    Row(1588, "MassI3", AboutZ, MassInertiaGroup, Real, MASS(MassI3), MassInertia),

    // Names: the marker's own value access serves its name; the run number
    // and the part's name are served by their classes' formatting.
    Row(1592, "Marker", "Название", Marker, Text, Sized(Nowhere(201), 0)),
    Row(1589, nullptr, "Участки", nullptr, Int, Nowhere(1)),
    Row(1593, nullptr, "Компоненты", nullptr, None, Sized(Nowhere(16), 0)),
};

// Catches the case the compiler would otherwise miss. With too few rows, BuildTable would read
// past the end and fail in constant evaluation anyway; with too many, its loop would simply stop
// early and the last rows would vanish from the table without a message.
static_assert(std::size(Rows) == PropertyRowCount, "every row of the trees stands in the table");

// Runs at compile time and copies the Info part of the rows, in their order, into an array with
// one more element. The extra element closes the table.
constexpr std::array<TQuantityInfo, PropertyRowCount + 1> BuildTable()
{
    std::array<TQuantityInfo, PropertyRowCount + 1> table{};
    // The bound is PropertyRowCount and not the size of the array, which leaves the last element
    // free for the closing row. Equal indices in Rows and PropertyTable are established here.
    for (int i = 0; i < PropertyRowCount; ++i)
        table[static_cast<std::size_t>(i)] = Rows[i].Info;
    // Closing row: id 0, no texts, mask 0 and no block, since the last initializer is left out.
    // Real ids start at 1000, so a loop that runs until id 0 ends here and cannot stop early. The
    // unit is -1, as 0 would name a unit group.
    table[PropertyRowCount] = TQuantityInfo{0,       nullptr, nullptr, nullptr, nullptr, Int, -1, nullptr,
                                            nullptr, 0,       0,       0,       0,       -1,  0};
    return table;
}

} // namespace

// constinit guarantees that the table is complete before dynamic initialization starts, so static
// objects in other sources can read it whatever the order of their constructors. It does not make
// the table const, and it must not: BindPropertyTemplates writes to it. Until that call the rows
// carry no templates obtained for their owner kind.
constinit std::array<TQuantityInfo, PropertyRowCount + 1> PropertyTable = BuildTable();

// Gives the element kind for a row index of PropertyTable, as the public table does not hold it.
// The argument is a position, not an id: passing 1131 for the pipe diameter would not find that
// row.
int GetPropertyOwnerKind(int row)
{
    // The lower test rejects negative indices such as a failed search result. The upper one also
    // excludes the closing row, which exists in PropertyTable but not in Rows, so index
    // PropertyRowCount gives -1 instead of a read past the end. The failure value cannot be 0,
    // because 0 is the kind of the segment rows.
    return row >= 0 && row < PropertyRowCount ? Rows[row].OwnerKind : -1;
}

// Completes the table at run time with what constant evaluation cannot supply, the results of the
// template getters. It has to run before anything uses the two template fields. A second call just
// asks again and overwrites them. It modifies the shared table without a lock, so it should not
// overlap with readers in other threads.
void BindPropertyTemplates()
{
    // Stops before the closing row, which has no owner kind and keeps its template fields as
    // BuildTable left them.
    for (int i = 0; i < PropertyRowCount; ++i) {
        // A reference is required; with a copy the two assignments would be lost at the end of the
        // pass.
        TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        // The kind is read from Rows at the same index, so PropertyTable must still be in its
        // original order. If it were sorted or rows were moved before this call, they would get
        // the templates of other kinds. Rows of one kind ask with the same number: the diameter
        // and wall of a pipe both pass 101.
        row.filterTemplate = GetFilterSetTemplate(Rows[i].OwnerKind);
        row.patternTemplate = GetPatternSetTemplate(Rows[i].OwnerKind);
    }
}

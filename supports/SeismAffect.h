#pragma once
// A seismic action of the pipeline: a response spectrum or an accelerogram,
// by projections (three components) or by modulus (one). The pipeline owns
// its actions in one list; an action's number is its 1-based position there.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TPipeline;
struct TBrantelSettings;

// Kinds of an action.
inline constexpr std::int32_t SeismSpectrumProjections = 11;
inline constexpr std::int32_t SeismSpectrumModulus = 12;
inline constexpr std::int32_t SeismAccelerogramProjections = 21;
inline constexpr std::int32_t SeismAccelerogramModulus = 22;

// Acceleration unit codes: cm/s², m/s², fractions of g.
inline constexpr std::int32_t SeismUnitCmPerS2 = 1;
inline constexpr std::int32_t SeismUnitMPerS2 = 100;
inline constexpr std::int32_t SeismUnitG = 981;
// Frequency unit codes of a spectrum's abscissa.
inline constexpr std::int32_t SeismFrequencyRadPerS = 0;
inline constexpr std::int32_t SeismFrequencyHz = 1;

// One point: frequency of a spectrum (in the action's frequency unit) or time
// of an accelerogram (s), then the accelerations in the action's unit.
struct TSeismPoint {
    float X = 0.0f;
    float Ax = 0.0f;
    float Ay = 0.0f;
    float Az = 0.0f;
};

class TSeismAffect {
public:
    TSeismAffect() { Init(0); }
    explicit TSeismAffect(std::int32_t kind) { Init(kind); }

    // The kind and the defaults: m/s², Hz, CF1 1.4, CF2 1.8, scales 1.0, no
    // points, no description.
    void Init(std::int32_t kind);
    void Clear() { Points.clear(); }
    // A null text leaves no description.
    void SetName(const char* text);
    const std::string& GetName() const { return Description; }
    std::unique_ptr<TSeismAffect> Clone() const;

    bool IsSpectrum() const { return Kind == SeismSpectrumProjections || Kind == SeismSpectrumModulus; }
    bool IsAccelerogram() const
    {
        return Kind == SeismAccelerogramProjections || Kind == SeismAccelerogramModulus;
    }
    bool IsByProjections() const
    {
        return Kind == SeismSpectrumProjections || Kind == SeismAccelerogramProjections;
    }
    bool IsByModulus() const { return Kind == SeismSpectrumModulus || Kind == SeismAccelerogramModulus; }

    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(Points.size()); }
    void AppendPoint(float x, float ax, float ay = 0.0f, float az = 0.0f) { Points.push_back({x, ax, ay, az}); }

    // The project-file record at a release; CF1 and CF2 from release 202011.
    // Reading an older release takes them from the current pipeline's two
    // global coefficients. A failed or malformed read throws
    // "Ошибка при чтении файла!" and leaves the action as it was.
    void WriteToStream(std::FILE* file, int release) const;
    bool ReadFromStream(std::FILE* file, int release);

    // The action's data-file block numbered k, in m/s² and Hz with the
    // action's scales applied; nothing without points or for another kind.
    void WriteDat(std::FILE* file, std::int32_t k) const;
    // The kind of a "SPECTR" or "ACS" header: components 1 is by modulus.
    static std::int32_t KindFromDatHeader(bool accelerogram, std::int32_t components);
    // The point lines of a "SPECTR" or "ACS" block and its "END": true when
    // the line after count points is "END". A value that is not a finite
    // number throws "Ошибка в дат-файле"; the points are then unchanged.
    bool ReadDatPoints(std::FILE* file, std::int32_t count);

    // A new spectrum action computed from this accelerogram by the converter
    // program; none for a spectrum, when the converter cannot be run or
    // fails. The result's accelerations are in this action's unit, and so is
    // the unit it is labelled with; this action's scales are applied to the
    // input. The settings name the converter's folder (empty: the program's
    // own), where the private work folder is made and how long it may run.
    std::unique_ptr<TSeismAffect> ConvertToSpectrum(const float* frequencies, std::int32_t m, float damping,
                                                    float broadening) const;
    std::unique_ptr<TSeismAffect> ConvertToSpectrum(const float* frequencies, std::int32_t m, float damping,
                                                    float broadening, const TBrantelSettings& settings) const;

    std::int32_t Kind = 0;
    std::vector<TSeismPoint> Points;
    std::string Description; // lines separated by CR LF; empty: none
    std::int32_t AccelerationUnit = SeismUnitMPerS2;
    std::int32_t FrequencyUnit = SeismFrequencyHz;
    float CF1 = 1.4f;
    float CF2 = 1.8f;
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float ScaleZ = 1.0f;
    // Set once the design actions of an old project have taken these scales
    // (they carry them to the solver from then on); not stored. The scales
    // themselves stay as read, so that the old release is written back whole.
    // Cleared by reading a record; copied with the action.
    bool ScalesInDesignActions = false;

    struct TScales {
        float X, Y, Z;
    };
    // The scales applied to the points where they are used: 1.0 each while the
    // design actions carry them.
    TScales GetAppliedScales() const;
};

// "Спектр ответов (проекции)" and so on; null for another kind.
const char* GetSeismAffectKindName(std::int32_t kind);
// The editor's unit items 0, 1, 2 and the unit codes 1, 100, 981; -1 / 0
// for anything else.
std::int32_t SeismUnitFromItem(int item);
int SeismItemFromUnit(std::int32_t unit);
// Factor from the unit to m/s²: 9.81 for g, 1 for m/s², 0.01 otherwise.
double SeismAccelerationToMPerS2(std::int32_t unit);

// The pipeline's seismic records of the data file: every action's block
// (k counting every action), then a "USE_SEISM" block per design action that
// names an existing action.
void WriteSeismAffects(const TPipeline& pipeline, std::FILE* file);
// Deletes the n-th action: the first design action naming n goes, those
// naming a higher number are renumbered down, then the action is deleted.
void DeleteSeismAffect(TPipeline& pipeline, std::int32_t n);
// The n-th action (1-based); null outside the list.
TSeismAffect* GetSeismAffect(const TPipeline& pipeline, std::int32_t n);

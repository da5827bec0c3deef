/*
 * Defines the one instance of each shared chart variable and builds the large tables on the heap.
 * The tables are created through function-local statics the first time the global references are
 * initialised. RingRecords keeps a composite's 1000 member records in a single heap block that is
 * made only when it is needed. resetChartState puts every variable back to its start value.
 * PointUnread and HasSecondChart answer the drawing's questions about unread or missing rings.
 */
#include "chartstate.h"

#include <algorithm>
#include <memory>

#include "chart3/settings/settingset.h"
#include "ringtime.h"

namespace chart3 {

namespace {

// The large tables live on the heap.
ChartTabArray& newTabs(int which) {
    // Index 0 backs ChartTab and index 1 backs ChartTabCopy, and both are allocated together on
    // the first call.
    static const std::unique_ptr<ChartTabArray> tabs[2] = {std::make_unique<ChartTabArray>(),
                                                           std::make_unique<ChartTabArray>()};
    return *tabs[which];
}

ChartPointTable& newPoints() {
    static const std::unique_ptr<ChartPointTable> points = std::make_unique<ChartPointTable>();
    return *points;
}

CompositeTable& newComposite(int which) {
    static const std::unique_ptr<CompositeTable> tables[2] = {std::make_unique<CompositeTable>(),
                                                              std::make_unique<CompositeTable>()};
    return *tables[which];
}

}  // namespace

// The copy is deep: a new member block is made only when the source holds one, so the two tabs
// never share members.
RingRecords::RingRecords(const RingRecords& other)
    : first_(other.first_), members_(other.members_ ? std::make_unique<Members>(*other.members_) : nullptr) {}

RingRecords& RingRecords::operator=(const RingRecords& other) {
    if (this == &other) return *this;
    first_ = other.first_;
    // The target holds members exactly when the source does, and an existing block is reused
    // rather than allocated again.
    if (!other.members_)
        members_.reset();
    else if (members_)
        *members_ = *other.members_;
    else
        members_ = std::make_unique<Members>(*other.members_);
    return *this;
}

RingRecords& RingRecords::operator=(const dialogs::NatalDataRecordSet1000& records) {
    first_ = records[0];
    const auto member = records.begin() + 1;
    // A member counts as filled when any one field differs from its default.
    const bool anyMember = std::any_of(member, records.end(), [](const dialogs::NatalDataRecord& r) {
        return r.Dymd != 0 || r.Dhms != 0 || r.Dlon != 0 || r.Dlat != 0 || !r.Dnam.empty() || !r.Dnat.empty() ||
               !r.Dnay.empty() || r.Dsex != 0 || r.Dcan;
    });
    // When all 1000 members are empty, the block is freed, so assigning an ordinary set keeps the
    // tab at its small size.
    if (!anyMember) {
        members_.reset();
        return *this;
    }
    // members() allocates the block if it is missing, and then records 1 to 1000 are copied over.
    std::copy(member, records.end(), members().begin());
    return *this;
}

// The non-const operator[] calls this for any index above 0, so even reading a member through a
// non-const ring allocates the block. The const overload does not.
RingRecords::Members& RingRecords::members() {
    if (!members_) members_ = std::make_unique<Members>();
    return *members_;
}

const dialogs::NatalDataRecord& RingRecords::emptyRecord() {
    // A single shared empty record answers const reads of members before any block exists.
    static const dialogs::NatalDataRecord empty;
    return empty;
}

ChartTabArray& ChartTab = newTabs(0);
ChartTabArray& ChartTabCopy = newTabs(1);
std::int32_t CurrentTab = 0;
std::int32_t TabCount = 1;

std::int32_t CoordSystem = 0;
std::int32_t AspectLineMode = 0;
std::int32_t DreamspellFlag = 0;
std::int32_t AspectCompareMode = 0;
std::int32_t AspectFilter = -1;

std::int32_t AnimationRing = 0;
std::int32_t AnimationPlaceMode = 0;
double AnimationStepDays = 1.0;
double AnimationStepTime = 0.0;
std::int64_t AnimationPlaceStep = 0;
std::int32_t AnimationRate = 5;
double AnimationStopOrb = 0.0;
std::int32_t AnimationStopAspect = 0;
std::int32_t AnimationStopPoint1 = 0;
std::int32_t AnimationStopPoint2 = 1;
std::int32_t AnimationStopRing1 = 2;
std::int32_t AnimationStopRing2 = 2;
std::array<double, 10> AnimationStopOrbs{};

std::array<std::uint8_t, 9> DialPairOff{0, 0, 0, 1, 1, 1, 1, 1, 1};
double DialOrb = 1.0;
double DialTightOrb = 0.5;

// These references are bound at constant initialisation to fields of WorkingSettingSet. A write
// through them changes the working settings themselves.
constinit std::uint8_t& NodeKind = WorkingSettingSet.NodeKind;
constinit std::uint8_t& TopocentricFlag = WorkingSettingSet.ParallaxMode;
constinit astro::EphmerisTime& EquinoxEpoch = WorkingSettingSet.FixedEquinoxTime;
double WorkDate = 0.0;
double WorkTime = 0.0;

ChartPointTable& ChartPoints = newPoints();
CuspRows CuspTable{};

astro::EphmerisTime NatalMoment = 0;
astro::EphmerisTime Natal2Moment = 0;
astro::EphmerisTime ProgressedMoment = 0;
astro::EphmerisTime Progressed2Moment = 0;
astro::EphmerisTime TransitMoment = 0;
double SiderealTime = 0.0;
double ObliquitySin = 0.0;
double ObliquityCos = 0.0;

astro::PlanetPoints RingPointsRead{};
astro::PlanetPoints RingPointsAux{};
CompositeTable& CompositeLongitudes = newComposite(0);
CompositeTable& CompositeDeclinations = newComposite(1);
double DayNumber = 0.0;

void resetChartState() {
    for (ChartVal& tab : ChartTab) tab = ChartVal{};
    for (ChartVal& tab : ChartTabCopy) tab = ChartVal{};
    CurrentTab = 0;
    TabCount = 1;

    CoordSystem = 0;
    AspectLineMode = 0;
    DreamspellFlag = 0;
    AspectCompareMode = 0;
    AspectFilter = -1;

    AnimationRing = 0;
    AnimationPlaceMode = 0;
    AnimationStepDays = 1.0;
    AnimationStepTime = 0.0;
    AnimationPlaceStep = 0;
    AnimationRate = 5;
    AnimationStopOrb = 0.0;
    AnimationStopAspect = 0;
    AnimationStopPoint1 = 0;
    AnimationStopPoint2 = 1;
    AnimationStopRing1 = 2;
    AnimationStopRing2 = 2;
    AnimationStopOrbs = {};

    DialPairOff = {0, 0, 0, 1, 1, 1, 1, 1, 1};
    DialOrb = 1.0;
    DialTightOrb = 0.5;

    // Resetting these clears the working settings' node kind, parallax mode and fixed equinox.
    NodeKind = 0;  // these three are fields of the working settings
    TopocentricFlag = 0;
    EquinoxEpoch = 0;
    WorkDate = 0.0;
    WorkTime = 0.0;

    // Every pane of every ring of all 48 points is cleared.
    for (auto& point : ChartPoints)
        for (auto& ring : point)
            for (auto& pane : ring) pane = astro::PlanetPointData{};
    CuspTable = {};
    NatalMoment = Natal2Moment = ProgressedMoment = Progressed2Moment = TransitMoment = 0;
    SiderealTime = ObliquitySin = ObliquityCos = 0.0;
    RingPointsRead = {};
    RingPointsAux = {};
    for (auto& row : CompositeLongitudes) row.fill(0.0);
    for (auto& row : CompositeDeclinations) row.fill(0.0);
    DayNumber = 0.0;
    // The unread flags and the failure count are cleared as well, so the next redraw starts with
    // no pending message.
    RingUnread = {};
    RingUnread2 = {};
    EphemerisReadFailures = 0;
    EphemerisFailuresCollected = false;
}

std::array<PaneFlags, kRingKindCount> RingUnread{};
std::array<PaneFlags, kRingKindCount> RingUnread2{};
std::int64_t EphemerisReadFailures = 0;
bool EphemerisFailuresCollected = false;

bool PointUnread(std::int32_t point, std::int32_t kind, std::int32_t pane) {
    // Out-of-range kinds or panes answer false instead of indexing. For example, point 30 with
    // kind 2 reads RingUnread[2], and point 30 with kind 0 reads RingUnread2[0].
    if (kind < 0 || kind >= kRingKindCount || pane < kPaneFirst || pane > kPaneLast) return false;
    const std::size_t k = static_cast<std::size_t>(kind), q = static_cast<std::size_t>(pane);
    return point >= 24 && kind != 2 ? RingUnread2[k][q] : RingUnread[k][q];
}

// Only record 0 of the second ring is checked, so the members do not matter here.
bool HasSecondChart(const ChartVal& tab) { return !hasNoDate(tab.NData2[0]); }

}  // namespace chart3

/*
 * Works out one Nine Star Ki reading from four pillar stars. Board lays the stars round a centre
 * star by fixed offsets, wrapped into 1..9 by rising, and NatalPalace finds the natal star's
 * position on it. OverlayStar shifts the natal star by the difference of two centres, RelationOf
 * compares elements, and SupportingStar and WarningMark consult rule tables. WorkOutReading chains
 * these for one ReadingPlan; nothing is kept between calls.
 */
#include "boards.h"

namespace sangen {

namespace {

// Wraps any int, negatives included, into 1..9: rising(-1) = 9, rising(9) = 1, rising(12) = 4.
int rising(int n) { return ((n % 9) + 9) % 9 + 1; }

// Offsets k of the positions 0..8.
constexpr std::array<int, 9> kOffsets = {8, 4, 6, 7, 9, 2, 3, 5, 1};

// Water generates wood, wood fire, fire earth, earth metal, metal water.
Element generated(Element e) {
    switch (e) {
        case Element::Water:
            return Element::Wood;
        case Element::Wood:
            return Element::Fire;
        case Element::Fire:
            return Element::Earth;
        case Element::Earth:
            return Element::Metal;
        case Element::Metal:
            return Element::Water;
    }
    // Reached only by a value outside the five enumerators, which comes back unchanged.
    return e;
}

bool isEarth(int s) { return elementOf(s) == Element::Earth; }
bool isMetal(int s) { return elementOf(s) == Element::Metal; }
bool isWood(int s) { return elementOf(s) == Element::Wood; }

// Whether candidate h supports natal n against overlay e.
bool supports(int n, int e, int h) {
    // A natal star outside 1..9 falls through to false.
    switch (n) {
        case 1:
            if (isEarth(e)) return isMetal(h);
            if (e == 9) return isWood(h);
            return false;
        case 2:
        case 5:
        case 8:
            if (isWood(e)) return h == 9;
            if (e == 1) return isMetal(h);
            return false;
        case 3:
        case 4:
            if (isEarth(e)) return h == 9;
            if (isMetal(e)) return h == 1;
            return false;
        case 6:
        case 7:
            if (isWood(e)) return h == 1;
            if (e == 9) return isEarth(h);
            return false;
        case 9:
            if (e == 1) return isWood(h);
            if (isMetal(e)) return isEarth(h);
            return false;
    }
    return false;
}

struct MarkRow {
    int natal, palace, e1, e2, mark;
};
// The first matching row of the natal star's block wins.
constexpr MarkRow kMarkRows[] = {
    {1, 6, 4, 5, 3}, {1, 8, 5, 9, 2}, {1, 2, 5, 7, 1}, {2, 7, 5, 5, 3}, {2, 2, 5, 5, 2},
    {2, 6, 5, 5, 1}, {3, 3, 4, 5, 3}, {3, 8, 5, 7, 1}, {4, 0, 4, 5, 3}, {4, 6, 5, 7, 1},
    {5, 4, 5, 9, 3}, {5, 7, 5, 7, 1}, {6, 5, 5, 9, 3}, {6, 3, 5, 7, 2}, {7, 2, 4, 5, 3},
    {8, 0, 4, 5, 3}, {8, 5, 5, 7, 1}, {9, 8, 4, 5, 3}, {9, 1, 5, 7, 1},
};

}  // namespace

Element elementOf(int star) {
    switch (star) {
        case 1:
            return Element::Water;
        case 3:
        case 4:
            return Element::Wood;
        case 6:
        case 7:
            return Element::Metal;
        case 9:
            return Element::Fire;
        default:
            return Element::Earth;  // 2, 5, 8
    }
}

std::array<int, 9> Board(int centre) {
    std::array<int, 9> b{};
    // Centre 5, position 0 (k 8): rising(12) = 4; position 4 has k 9, so rising(centre + 8) puts
    // the centre star itself in the middle.
    for (std::size_t i = 0; i < 9; ++i) b[i] = rising(centre + kOffsets[i] - 1);
    return b;
}

int NatalPalace(int natal, int centre) {
    const std::array<int, 9> b = Board(centre);
    int found = 0;
    for (int i = 0; i < 9; ++i)
        if (b[static_cast<std::size_t>(i)] == natal) found = i;
    // The nine offsets differ mod 9, so a star 1..9 matches once; a natal star outside 1..9 gives
    // 0, the same as the first palace.
    return found;
}

// Natal 1, base 1, overlay 5: rising(1 + 5 - 1 - 1) = rising(4) = 5.
int OverlayStar(int natal, int baseCentre, int overlayCentre) { return rising(natal + overlayCentre - baseCentre - 1); }

Relation RelationOf(int natal, int star) {
    const Element n = elementOf(natal), s = elementOf(star);
    if (n == s) return relationMiddle;
    if (generated(n) == s || generated(s) == n) return relationGreat;
    return relationBad;
}

int SupportingStar(int natal, int overlay, int f, int g) {
    // Only a 大凶 overlay can have a supporting star.
    if (RelationOf(natal, overlay) != relationBad) return 0;
    int h = 0;
    if (supports(natal, overlay, f)) h = f;
    // Tried after f, so g wins when both qualify.
    if (supports(natal, overlay, g)) h = g;
    return h;
}

int WarningMark(int natal, int palace, int overlay) {
    // Rows are scanned in order and the first match returns; no match gives 0.
    for (const MarkRow& r : kMarkRows)
        if (r.natal == natal && r.palace == palace && (overlay == r.e1 || overlay == r.e2)) return r.mark;
    return 0;
}

Reading WorkOutReading(int natal, const std::array<int, 4>& stars, const ReadingPlan& plan) {
    Reading r;
    // The base pillar's star is the centre of the board every other star is laid over; the plan's
    // indexes must lie in 0..3.
    const int b = stars[static_cast<std::size_t>(plan.base)];
    r.palace = NatalPalace(natal, b);
    r.overlay = OverlayStar(natal, b, stars[static_cast<std::size_t>(plan.overlay)]);
    r.relation = RelationOf(natal, r.overlay);
    r.mark = WarningMark(natal, r.palace, r.overlay);
    // The candidates are the stars that pillars f and g put on the natal palace of the base board.
    r.support = SupportingStar(natal, r.overlay, OverlayStar(natal, b, stars[static_cast<std::size_t>(plan.f)]),
                               OverlayStar(natal, b, stars[static_cast<std::size_t>(plan.g)]));
    return r;
}

}  // namespace sangen

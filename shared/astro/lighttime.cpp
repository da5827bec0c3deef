// Light time of a chart point.
//
// References:
//  - Bretagnon P., Francou G., 1988, "Planetary theories in rectangular and
//    spherical variables: VSOP87 solutions", Astron. Astrophys. 202, 309.
//    Version D (heliocentric spherical variables, mean ecliptic and equinox
//    of date), as abridged in Meeus J., Astronomical Algorithms, 2nd ed.
//    (1998), Appendix III, and truncated further here (see below).
//  - Standish E.M., "Keplerian Elements for Approximate Positions of the
//    Major Planets", JPL Solar System Dynamics, Table 1 (1800-2050), for
//    Pluto.
//  - Lieske J.H. et al., 1977, Astron. Astrophys. 58, 1: general precession
//    in longitude, for Pluto's elements of J2000.
#include "lighttime.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <vector>

#include "batchtrig.h"
#include "coords.h"

namespace astro {

namespace {

// ---------------------------------------------------------------------------
// The Sun: geocentric longitude L (radians) and distance R (AU) of date.

// One periodic term: amplitude x cos(rate x T + phase), T Julian centuries.
struct SolarTerm {
    double amplitude;  // radians (longitude) or AU (distance)
    bool timesT;       // amplitude multiplied by T
    double rate;       // radians per Julian century
    double phase;      // radians
};

constexpr SolarTerm solarLongitudeTerms[] = {
    // 1-8
    {0.033417819188, false, 628.302, 4.66911},
    {0.0003490658504, false, 1256.6, 4.62687},
    {-0.000083775804096, true, 628.301, 4.67748},
    {0.00003490658504, false, 575.33, 2.75762},
    {0.000031415926536, false, 0.331613, 2.77507},
    {0.0000314159265359, false, 7771.38, 3.63029},
    {0.00002617993878, false, 786.061, 4.43314},
    {0.000022689280276, false, 393.031, 6.14356},
    // 9-16
    {0.000012217304764, false, 1150.68, 0.785398},
    {0.000012217304764, false, 52.9707, 1.91986},
    {0.000012217304764, false, 157.743, 1.11701},
    {0.000010471975512, false, 588.49, 5.51524},
    {0.00000872664626, false, 2.70526, 2.05949},
    {0.00000872664626, false, 39.811, 3.85718},
    {0.00000698131700798, false, 522.377, 0.837758},
    {0.00000698131700798, false, 550.774, 2.80998},
};

constexpr SolarTerm solarDistanceTerms[] = {
    {0.016706, false, 628.302, 3.09848}, {0.000139, false, 1256.6, 3.05433}, {-0.000042, true, 628.301, 3.10669},
    {0.000031, false, 7771.38, 5.20108}, {0.000016, false, 575.33, 1.18682}, {0.000016, false, 786.061, 2.86234},
    {0.000005, false, 393.031, 4.06662}, {0.000005, false, 588.49, 3.94444},
};

double solarSum(std::span<const SolarTerm> terms, double T) {
    constexpr std::size_t most = 16;  // the longer of the two series
    double c[most];
    const std::size_t n = terms.size();  // at most `most` (checked below)
    for (std::size_t i = 0; i < n; ++i) c[i] = terms[i].rate * T + terms[i].phase;
    batchCos(c, c, n);
    double sum = 0.0;
    for (std::size_t i = n; i-- > 0;) {  // smallest first
        const double a = terms[i].timesT ? terms[i].amplitude * T : terms[i].amplitude;
        sum += a * c[i];
    }
    return sum;
}
static_assert(std::size(solarLongitudeTerms) <= 16 && std::size(solarDistanceTerms) <= 16);

// ---------------------------------------------------------------------------
// Mercury to Neptune: VSOP87 version D, abridged.
//
// Each series is sum A cos(B + C tau), tau Julian millennia from J2000; a
// variable is (S0 + S1 tau) / 1e8 (radians for longitude and latitude, AU for
// the radius). Terms kept: A >= 1000 for Mercury, Venus and Mars,
// A >= 10000 for Jupiter and Saturn, and A >= 10000 (latitude, longitude) or
// 30000 (radius) for Uranus and Neptune; series of tau^2 and higher are left
// out. Against a numerically integrated ephemeris the geocentric distance
// so formed is good to 2 parts in 10000 over 1800-2200 (Pluto: 2 in 10000
// over 1800-2100, 9 in 10000 by 2200), inside the one part in 1000 the light
// time needs.

struct VsopTerm {
    double A;  // amplitude (1e-8 radian or 1e-8 AU)
    double B;  // phase (radians)
    double C;  // frequency (radians per Julian millennium)
};

struct VsopPlanet {
    std::span<const VsopTerm> L0, L1, B0, B1, R0, R1;
};

// Mercury.
constexpr VsopTerm mercuryL0[] = {
    {440250710, 0, 0},
    {40989415, 1.48302034, 26087.90314157},
    {5046294, 4.47785449, 52175.8062831},
    {855347, 1.165203, 78263.709425},
    {165590, 4.119692, 104351.612566},
    {34562, 0.77931, 130439.51571},
    {7583, 3.7135, 156527.4188},
    {3560, 1.5120, 1109.3786},
    {1803, 4.1033, 5661.3320},
    {1726, 0.3583, 182615.3220},
    // 11-14
    {1590, 2.9951, 25028.5212},
    {1365, 4.5992, 27197.2817},
    {1017, 0.8803, 31749.2352},
};
constexpr VsopTerm mercuryL1[] = {
    {2608814706223.0, 0, 0},       {1126008, 6.2170397, 26087.9031416}, {303471, 3.055655, 52175.806283},
    {80538, 6.10455, 78263.70942}, {21245, 2.83532, 104351.61257},      {5592, 5.8268, 130439.5157},
    {1472, 2.5185, 156527.4188},
};
constexpr VsopTerm mercuryB0[] = {
    {11737529, 1.98357499, 26087.90314157},
    {2388077, 5.0373896, 52175.8062831},
    {1222840, 3.1415927, 0},
    {543252, 1.796444, 78263.709425},
    {129779, 4.832325, 104351.612566},
    {31867, 1.58088, 130439.51571},
    {7963, 4.6097, 156527.4188},
    {2014, 1.3532, 182615.3220},
};
constexpr VsopTerm mercuryB1[] = {
    {429151, 3.501698, 26087.903142}, {146234, 3.141593, 0},       {22675, 0.01515, 52175.80628},
    {10895, 0.48540, 78263.70942},    {6353, 3.4294, 104351.6126}, {2496, 0.1605, 130439.5157},
};
constexpr VsopTerm mercuryR0[] = {
    {39528272, 0, 0},
    {7834132, 6.1923372, 26087.9031416},
    {795526, 2.959897, 52175.806283},
    {121282, 6.010642, 78263.709425},
    {21922, 2.77820, 104351.61257},
    {4354, 5.8289, 130439.5157},
};
constexpr VsopTerm mercuryR1[] = {
    {217348, 4.656172, 26087.903142},
    {44142, 1.42386, 52175.80628},
    {10094, 4.47466, 78263.70942},
    {2433, 1.2423, 104351.6126},
    {1624, 0, 0},
};

// Venus.
constexpr VsopTerm venusL0[] = {
    {317614667, 0, 0},          {1353968, 5.5931332, 10213.2855462}, {89892, 5.30650, 20426.57109},
    {5477, 4.4163, 7860.4194},  {3456, 2.6996, 11790.6291},          {2372, 2.9938, 3930.2097},
    {1664, 4.2502, 1577.3435},  {1438, 4.1575, 9683.5946},           {1317, 5.1867, 26.2983},
    {1201, 6.1536, 30639.8566},
};
constexpr VsopTerm venusL1[] = {
    {1021352943053.0, 0, 0},
    {95708, 2.46424, 10213.28555},
    {14445, 0.51625, 20426.57109},
};
constexpr VsopTerm venusB0[] = {
    {5923638, 0.2670278, 10213.2855462},
    {40108, 1.14737, 20426.57109},
    {32815, 3.14737, 0},
    {1011, 1.0895, 30639.8566},
};
constexpr VsopTerm venusB1[] = {
    {513348, 1.803643, 10213.285546},
    {4380, 3.3862, 20426.5711},
};
constexpr VsopTerm venusR0[] = {
    {72334821, 0, 0},          {489824, 4.021518, 10213.285546}, {1658, 4.9021, 20426.5711},
    {1632, 2.8455, 7860.4194}, {1378, 1.1285, 11790.6291},
};
constexpr VsopTerm venusR1[] = {
    {34551, 0.89199, 10213.28555},
};

// Mars.
constexpr VsopTerm marsL0[] = {
    {620347712, 0, 0},
    {18656368, 5.05037100, 3340.61242670},
    {1108217, 5.4009984, 6681.2248534},
    {91798, 5.75479, 10021.83728},
    {27745, 5.97050, 3.52312},
    {12316, 0.84956, 2810.92146},
    {10610, 2.93959, 2281.23050},
    {8927, 4.1570, 0.0173},
    {8716, 6.1101, 13362.4497},
    {7775, 3.3397, 5621.8429},
    // 11-20
    {6798, 0.3646, 398.1490},
    {4161, 0.2281, 2942.4634},
    {3575, 1.6619, 2544.3144},
    {3075, 0.8570, 191.4483},
    {2938, 6.0789, 0.0673},
    {2628, 0.6481, 3337.0893},
    {2580, 0.0300, 3344.1355},
    {2389, 5.0390, 796.2980},
    {1799, 0.6563, 529.6910},
    {1546, 2.9158, 1751.5395},
    // 21-24
    {1528, 1.1498, 6151.5339},
    {1286, 3.0680, 2146.1654},
    {1264, 3.6228, 5092.1520},
    {1025, 3.6933, 8962.4553},
};
constexpr VsopTerm marsL1[] = {
    {334085627474.0, 0, 0},          {1458227, 3.6042605, 3340.6124267},
    {164901, 3.926313, 6681.224853}, {19963, 4.26594, 10021.83728},
    {3452, 4.7321, 3.5231},          {2485, 4.6128, 13362.4497},
};
constexpr VsopTerm marsB0[] = {
    {3197135, 3.7683204, 3340.6124267}, {298033, 4.106170, 6681.224853}, {289105, 0, 0},
    {31366, 4.44651, 10021.83728},      {3484, 4.7881, 13362.4497},
};
constexpr VsopTerm marsB1[] = {
    {350069, 5.368478, 3340.612427},
    {14116, 3.14159, 0},
    {9671, 5.4788, 6681.2249},
    {1472, 3.2021, 10021.8373},
};
constexpr VsopTerm marsR0[] = {
    {153033488, 0, 0},
    {14184953, 3.47971284, 3340.61242670},
    {660776, 3.817834, 6681.224853},
    {46179, 4.15595, 10021.83728},
    {8110, 5.5596, 2810.9215},
    {7485, 1.7724, 5621.8429},
    {5523, 1.3644, 2281.2305},
    {3825, 4.4941, 13362.4497},
    {2484, 4.9255, 2942.4634},
    {2307, 0.0908, 2544.3144},
    // 11-14
    {1999, 5.3606, 3337.0893},
    {1960, 4.7425, 3344.1355},
    {1167, 2.1126, 5092.1520},
    {1103, 5.0091, 398.1490},
};
constexpr VsopTerm marsR1[] = {
    {1107433, 2.0325052, 3340.6124267}, {103176, 2.370718, 6681.224853}, {12877, 0, 0},
    {10816, 2.70888, 10021.83728},      {1195, 3.0470, 13362.4497},
};

// Jupiter.
constexpr VsopTerm jupiterL0[] = {
    {59954691, 0, 0},
    {9695899, 5.0619179, 529.6909651},
    {573610, 1.444062, 7.113547},
    {306389, 5.417347, 1059.381930},
    {97178, 4.14265, 632.78374},
    {72903, 3.64043, 522.57742},
    {64264, 3.41145, 103.09277},
    {39806, 2.29377, 419.48464},
    {38858, 1.27232, 316.39187},
    {27965, 1.78455, 536.80451},
    // 11
    {13590, 5.77481, 1589.07290},
};
constexpr VsopTerm jupiterL1[] = {
    {52993480757.0, 0, 0},        {489741, 4.220667, 529.690965}, {228919, 6.026475, 7.113547},
    {27655, 4.57266, 1059.38193}, {20721, 5.45939, 522.57742},    {12106, 0.16986, 536.80451},
};
constexpr VsopTerm jupiterB0[] = {
    {2268616, 3.5585261, 529.6909651},
    {110090, 0, 0},
    {109972, 3.908093, 1059.381930},
};
constexpr VsopTerm jupiterB1[] = {
    {177352, 5.701665, 529.690965},
};
constexpr VsopTerm jupiterR0[] = {
    {520887429, 0, 0},
    {25209327, 3.49108640, 529.69096509},
    {610600, 3.841154, 1059.381930},
    {282029, 2.574199, 632.783739},
    {187647, 2.075904, 522.577418},
    {86793, 0.71001, 419.48464},
    {72063, 0.21466, 536.80451},
    {65517, 5.97996, 316.39187},
    {30135, 2.16132, 949.17561},
    {29135, 1.67759, 103.09277},
    // 11-15
    {23947, 0.27458, 7.11355},
    {23453, 3.54023, 735.87651},
    {22284, 4.19363, 1589.07290},
    {13033, 2.96043, 1162.47470},
    {12749, 2.71550, 1052.26838},
};
constexpr VsopTerm jupiterR1[] = {
    {1271802, 2.6493751, 529.6909651}, {61662, 3.00076, 1059.38193}, {53444, 3.89718, 522.57742}, {41390, 0, 0},
    {31185, 4.88277, 536.80451},       {11847, 2.41330, 419.48464},
};

// Saturn.
constexpr VsopTerm saturnL0[] = {
    {87401354, 0, 0},
    {11107660, 3.96205090, 213.29909544},
    {1414151, 4.5858152, 7.1135470},
    {398379, 0.521120, 206.185548},
    {350769, 3.303299, 426.598191},
    {206816, 0.246584, 103.092774},
    {79271, 3.84007, 220.41264},
    {23990, 4.66977, 110.20632},
    {16574, 0.43719, 419.48464},
    {15820, 0.93809, 632.78374},
    // 11-16
    {15054, 2.71670, 639.89729},
    {14907, 5.76903, 316.39187},
    {14610, 1.56519, 3.93215},
    {13160, 4.44891, 14.22709},
    {13005, 5.98119, 11.04570},
    {10725, 3.12940, 202.25340},
};
constexpr VsopTerm saturnL1[] = {
    {21354295596.0, 0, 0},          {1296855, 1.8282054, 213.2990954}, {564348, 2.885001, 7.113547},
    {107679, 2.277699, 206.185548}, {98323, 1.08070, 426.59819},       {40255, 2.04128, 220.41264},
    {19942, 1.27955, 103.09277},    {10512, 2.74880, 14.22709},
};
constexpr VsopTerm saturnB0[] = {
    {4330678, 3.6028443, 213.2990954}, {240348, 2.852385, 426.598191}, {84746, 0, 0},
    {34116, 0.57297, 206.18555},       {30863, 3.48442, 220.41264},    {14734, 2.11847, 639.89729},
};
constexpr VsopTerm saturnB1[] = {
    {397555, 5.332900, 213.299095},
    {49479, 3.14159, 0},
    {18572, 6.09919, 426.59819},
    {14801, 2.30586, 206.18555},
};
constexpr VsopTerm saturnR0[] = {
    {955758136, 0, 0},
    {52921382, 2.39226220, 213.29909544},
    {1873680, 5.2354961, 206.1855484},
    {1464664, 1.6476305, 426.5981909},
    {821891, 5.935200, 316.391870},
    {547507, 5.015326, 103.092774},
    {371684, 2.271148, 220.412642},
    {361778, 3.139043, 7.113547},
    {140618, 5.704067, 632.783739},
    {108975, 3.293136, 110.206321},
    // 11-20
    {69007, 5.94100, 419.48464},
    {61053, 0.94038, 639.89729},
    {48913, 1.55733, 202.25340},
    {34144, 0.19519, 277.03499},
    {32402, 5.47085, 949.17561},
    {20937, 0.46349, 735.87651},
    {20839, 1.52103, 433.71174},
    {20747, 5.33256, 199.07200},
    {15298, 3.05944, 529.69097},
    {14296, 2.60434, 323.50542},
    // 21-23
    {12884, 1.64892, 138.51750},
    {11993, 5.98051, 846.08283},
    {11380, 1.73106, 522.57742},
};
constexpr VsopTerm saturnR1[] = {
    {6182981, 0.2584352, 213.2990954},
    {506578, 0.711147, 206.185548},
    {341394, 5.796358, 426.598191},
    {188491, 0.472157, 220.412642},
    {186262, 3.141593, 0},
    {143891, 1.407449, 7.113547},
    {49621, 6.01744, 103.09277},
    {20928, 5.09246, 639.89729},
    {19953, 1.17560, 419.48464},
    {18840, 1.60820, 110.20632},
    // 11-12
    {13877, 0.75886, 199.07200},
    {12893, 5.94330, 433.71174},
};

// Uranus.
constexpr VsopTerm uranusL0[] = {
    {548129294, 0, 0},
    {9260408, 0.8910642, 74.7815986},
    {1504248, 3.6271926, 1.4844727},
    {365982, 1.899622, 73.297126},
    {272328, 3.358237, 149.563197},
    {70328, 5.39254, 63.73590},
    {68893, 6.09292, 76.26607},
    {61999, 2.26952, 2.96895},
    {61951, 2.85099, 11.04570},
    {26469, 3.14152, 71.81265},
    // 11-16
    {25711, 6.11380, 454.90937},
    {21079, 4.36059, 148.07872},
    {17819, 1.74437, 36.64856},
    {14613, 4.73732, 3.93215},
    {11163, 5.82682, 224.34480},
    {10998, 0.48865, 138.51750},
};
constexpr VsopTerm uranusL1[] = {
    {7502543122.0, 0, 0},
    {154458, 5.242017, 74.781599},
    {24456, 1.71256, 1.48447},
};
constexpr VsopTerm uranusB0[] = {
    {1346278, 2.6187781, 74.7815986},
    {62341, 5.08111, 149.56320},
    {61601, 3.14159, 0},
};
constexpr VsopTerm uranusB1[] = {
    {206366, 4.123943, 74.781599},
};
constexpr VsopTerm uranusR0[] = {
    {1921264848, 0, 0},
    {88784984, 5.60377527, 74.78159857},
    {3440836, 0.3283610, 73.2971259},
    {2055653, 1.7829517, 149.5631971},
    {649322, 4.522473, 76.266071},
    {602248, 3.860038, 63.735898},
    {496404, 1.401399, 454.909367},
    {338526, 1.580027, 138.517497},
    {243508, 1.570866, 71.812653},
    {190522, 1.998094, 1.484473},
    // 11-20
    {161858, 2.791379, 148.078724},
    {143706, 1.383686, 11.045700},
    {93192, 0.17437, 36.64856},
    {89806, 3.66105, 109.94569},
    {71424, 4.24509, 224.34480},
    {46677, 1.39977, 35.16409},
    {39026, 3.36235, 277.03499},
    {39010, 1.66971, 70.84945},
    {36755, 3.88649, 146.59425},
    {30349, 0.70100, 151.04767},
};
constexpr VsopTerm uranusR1[] = {
    {1479896, 3.6720571, 74.7815986}, {71212, 6.22601, 63.73590}, {68627, 6.13411, 149.56320}, {24060, 3.14159, 0},
    {21468, 2.60177, 76.26607},       {20857, 5.24625, 11.04570}, {11405, 0.01848, 70.84945},
};

// Neptune.
constexpr VsopTerm neptuneL0[] = {
    {531188633, 0, 0},
    {1798476, 2.9010127, 38.1330356},
    {1019728, 0.4858092, 1.4844727},
    {124532, 4.830081, 36.648563},
    {42064, 5.41055, 2.96895},
    {37715, 6.09222, 35.16409},
    {33785, 1.24489, 76.26607},
    {16483, 0.00008, 491.55793},
};
constexpr VsopTerm neptuneL1[] = {
    {3837687717.0, 0, 0},
    {16604, 4.86319, 1.48447},
    {15807, 2.27923, 38.13304},
};
constexpr VsopTerm neptuneB0[] = {
    {3088623, 1.4410437, 38.1330356}, {27789, 5.91272, 76.26607}, {27624, 0, 0},
    {15448, 3.50877, 39.61751},       {15355, 2.52124, 36.64856},
};
constexpr VsopTerm neptuneB1[] = {
    {227279, 3.807931, 38.133036},
};
constexpr VsopTerm neptuneR0[] = {
    {3007013206.0, 0, 0},
    {27062259, 1.32999459, 38.13303564},
    {1691764, 3.2518614, 36.6485629},
    {807831, 5.185928, 1.484473},
    {537761, 4.521139, 35.164090},
    {495726, 1.571057, 491.557929},
    {274572, 1.845523, 175.166060},
    {135134, 3.372206, 39.617508},
    {121802, 5.797544, 76.266071},
    {100895, 0.377027, 73.297126},
    // 11-12
    {69792, 3.79617, 2.96895},
    {46688, 5.74938, 33.67962},
};
constexpr VsopTerm neptuneR1[] = {
    {236339, 0.704980, 38.133036},
    {13220, 3.32015, 1.48447},
};

// Indexed by point number - 2 (Mercury to Neptune).
constexpr VsopPlanet vsopPlanets[] = {
    {mercuryL0, mercuryL1, mercuryB0, mercuryB1, mercuryR0, mercuryR1},
    {venusL0, venusL1, venusB0, venusB1, venusR0, venusR1},
    {marsL0, marsL1, marsB0, marsB1, marsR0, marsR1},
    {jupiterL0, jupiterL1, jupiterB0, jupiterB1, jupiterR0, jupiterR1},
    {saturnL0, saturnL1, saturnB0, saturnB1, saturnR0, saturnR1},
    {uranusL0, uranusL1, uranusB0, uranusB1, uranusR0, uranusR1},
    {neptuneL0, neptuneL1, neptuneB0, neptuneB1, neptuneR0, neptuneR1},
};

// Heliocentric ecliptic position of date, rectangular (AU).
struct Vector {
    double x, y, z;
};

Vector fromSpherical(double l, double b, double r) {
    const double cb = std::cos(b);
    return Vector{r * cb * std::cos(l), r * cb * std::sin(l), r * std::sin(b)};
}

// All terms of a planet's six series, which the cosines are taken for in
// one batch.
constexpr std::size_t vsopTermsOf(const VsopPlanet& p) {
    return p.L0.size() + p.L1.size() + p.B0.size() + p.B1.size() + p.R0.size() + p.R1.size();
}
constexpr std::size_t vsopMostTerms = 72;
static_assert([] {
    for (const VsopPlanet& p : vsopPlanets)
        if (vsopTermsOf(p) > vsopMostTerms) return false;
    return true;
}());

// A planet's six series expanded about one moment tau0 (Julian millennia):
// for each series its sum and its first three derivatives in tau, the
// second and third divided by 2 and 6, so that a series at tau0 + d is
// s0 + d (s1 + d (s2 + d s3)).
struct SeriesExpansion {
    double tau0 = 0;
    double s[6][4] = {};
};

// One term of a series with the factors of its derivatives:
// A cos(B + C tau) gives -A C sin, -A C^2 cos / 2 and A C^3 sin / 6.
struct ExpansionTerm {
    double B, C;
    double a0, a1, a2, a3;
};

// A planet's terms series after series, each series smallest term first,
// and where each series ends.
struct ExpansionTable {
    std::vector<ExpansionTerm> terms;
    std::size_t end[6];
};

const ExpansionTable& expansionTable(std::size_t planet) {
    static const std::vector<ExpansionTable> tables = [] {
        std::vector<ExpansionTable> out;
        for (const VsopPlanet& p : vsopPlanets) {
            ExpansionTable table;
            const std::span<const VsopTerm> series[6] = {p.L0, p.L1, p.B0, p.B1, p.R0, p.R1};
            for (int k = 0; k < 6; ++k) {
                for (auto it = series[k].rbegin(); it != series[k].rend(); ++it) {
                    const double A = it->A, C = it->C;
                    table.terms.push_back({it->B, C, A, -A * C, -A * C * C / 2.0, A * C * C * C / 6.0});
                }
                table.end[k] = table.terms.size();
            }
            out.push_back(std::move(table));
        }
        return out;
    }();
    return tables[planet];
}

SeriesExpansion expandSeries(std::size_t planet, double tau0) {
    const ExpansionTable& table = expansionTable(planet);
    const std::size_t n = table.terms.size();
    double c[vsopMostTerms], sn[vsopMostTerms];
    for (std::size_t i = 0; i < n; ++i) c[i] = table.terms[i].B + table.terms[i].C * tau0;
    batchSin(c, sn, n);
    batchCos(c, c, n);
    SeriesExpansion e;
    e.tau0 = tau0;
    std::size_t i = 0;
    for (int k = 0; k < 6; ++k) {
        double v = 0.0, d1 = 0.0, d2 = 0.0, d3 = 0.0;
        for (; i < table.end[k]; ++i) {
            const ExpansionTerm& t = table.terms[i];
            v += t.a0 * c[i];
            d1 += t.a1 * sn[i];
            d2 += t.a2 * c[i];
            d3 += t.a3 * sn[i];
        }
        e.s[k][0] = v;
        e.s[k][1] = d1;
        e.s[k][2] = d2;
        e.s[k][3] = d3;
    }
    return e;
}

// The expansions of the seven planets about the whole day of universal time
// nearest to the last moment this thread asked for, each made when first
// needed. Within half a day of its day the expansion to the third power
// gives each series to better than 2e-7 radian or AU (Mercury's longitude,
// whose fourth derivative is the largest), 1e-7 AU in the distance: a light
// time 1e-9 day off.
struct DayExpansions {
    std::int64_t day = 0;
    bool made[std::size(vsopPlanets)] = {};
    SeriesExpansion planet[std::size(vsopPlanets)];
};
thread_local DayExpansions dayExpansions;

// Heliocentric position of planet i (0 Mercury to 6 Neptune) at T Julian
// centuries of universal time from J2000. The value depends on T alone (the
// day's expansion is the same whenever it is made), never on what was asked
// before.
Vector vsopPosition(std::size_t i, double T) {
    const std::int64_t day = std::llround(T * daysPerJulianCentury);
    DayExpansions& days = dayExpansions;
    if (days.day != day) {
        days.day = day;
        std::fill(std::begin(days.made), std::end(days.made), false);
    }
    if (!days.made[i]) {
        days.planet[i] = expandSeries(i, static_cast<double>(day) / daysPerJulianCentury / 10.0);
        days.made[i] = true;
    }
    const SeriesExpansion& e = days.planet[i];
    const double tau = T / 10.0;
    const double d = tau - e.tau0;
    double sums[6];
    for (int k = 0; k < 6; ++k) sums[k] = e.s[k][0] + d * (e.s[k][1] + d * (e.s[k][2] + d * e.s[k][3]));
    // A variable is (S0 + S1 tau) / 1e8.
    auto variable = [&](int k) { return (sums[k] + sums[k + 1] * tau) * 1e-8; };
    return fromSpherical(variable(0), variable(2), variable(4));
}

// ---------------------------------------------------------------------------
// Pluto: mean Keplerian elements of the J2000 ecliptic and equinox (degrees,
// AU; rates per Julian century), then the general precession in longitude to
// the equinox of date.

struct Element {
    double at2000;
    double rate;
};
constexpr Element plutoA{39.48211675, -0.00031596};      // semi-major axis
constexpr Element plutoE{0.24882730, 0.00005170};        // eccentricity
constexpr Element plutoI{17.14001206, 0.00004818};       // inclination
constexpr Element plutoL{238.92903833, 145.20780515};    // mean longitude
constexpr Element plutoPeri{224.06891629, -0.04062942};  // longitude of perihelion
constexpr Element plutoNode{110.30393684, -0.01183482};  // longitude of the node

double at(const Element& e, double T) { return e.at2000 + e.rate * T; }

Vector plutoPosition(double T) {
    const double a = at(plutoA, T);
    const double e = at(plutoE, T);
    const double inc = at(plutoI, T) / rad;
    const double node = at(plutoNode, T) / rad;
    const double peri = at(plutoPeri, T) / rad;
    const double M = std::remainder(at(plutoL, T) / rad - peri, 2.0 * pi);
    // Kepler's equation by Newton's method; converges in a few steps for
    // e = 0.25, a fixed count keeps it allocation- and branch-bounded.
    double E = M + e * std::sin(M);
    for (int i = 0; i < 6; ++i) {
        E -= (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
    }
    const double xp = a * (std::cos(E) - e);
    const double yp = a * std::sqrt(1.0 - e * e) * std::sin(E);
    const double w = peri - node;  // argument of perihelion
    const double cw = std::cos(w), sw = std::sin(w);
    const double cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(inc), si = std::sin(inc);
    const double x = (cw * cn - sw * sn * ci) * xp + (-sw * cn - cw * sn * ci) * yp;
    const double y = (cw * sn + sw * cn * ci) * xp + (-sw * sn + cw * cn * ci) * yp;
    const double z = (sw * si) * xp + (cw * si) * yp;
    // General precession in longitude from J2000 (Lieske et al. 1977).
    const double p = (5029.0966 * T + 1.11113 * T * T) / arcsecondsPerRadian;
    const double cp = std::cos(p), sp = std::sin(p);
    return Vector{x * cp - y * sp, x * sp + y * cp, z};
}

// ---------------------------------------------------------------------------
// Fixed distances (AU).

// The Moon's mean distance, 384400 km.
constexpr double moonDistance = 384400.0 / 149597870.0;

// Points 17 to 23.
constexpr double furtherBodyDistances[] = {2.776, 2.773, 2.667, 2.362, 13.621, 43.933, 50.0};

constexpr std::int32_t pointSunNumber = 0;
constexpr std::int32_t pointMoonNumber = 1;
constexpr std::int32_t pointMercuryNumber = 2;
constexpr std::int32_t pointNeptuneNumber = 8;
constexpr std::int32_t pointPlutoNumber = 9;
constexpr std::int32_t pointFurtherFirstNumber = 17;
constexpr std::int32_t pointFurtherLastNumber = 23;

bool usesTheSun(std::int32_t point) {
    return point == pointSunNumber || (point >= pointMercuryNumber && point <= pointPlutoNumber);
}

}  // namespace

LightTimeInstant lightTimeInstant(EphmerisTime moment) {
    moment = clampMoment(moment);
    const EphmerisTime deltaT = EphmerisTimeToEphmerisTimeDeltaTime(moment);
    const double T = (static_cast<double>(moment - deltaT) / secondsPerDay - mjdJ2000) / daysPerJulianCentury;
    const double L = 4.89505339457 + 628.331961027 * T + solarSum(solarLongitudeTerms, T);
    const double R = 1.00014 + solarSum(solarDistanceTerms, T);
    return LightTimeInstant{T, L, R, R * std::cos(L), R * std::sin(L)};
}

double pointDistanceAU(const LightTimeInstant& at, std::int32_t point) {
    if (point == pointSunNumber) {
        return at.R;
    }
    if (point == pointMoonNumber) {
        return moonDistance;
    }
    if (point >= pointMercuryNumber && point <= pointPlutoNumber) {
        const Vector h = point <= pointNeptuneNumber
                             ? vsopPosition(static_cast<std::size_t>(point - pointMercuryNumber), at.T)
                             : plutoPosition(at.T);
        const double x = h.x + at.X;
        const double y = h.y + at.Y;
        return std::sqrt(x * x + y * y + h.z * h.z);
    }
    if (point >= pointFurtherFirstNumber && point <= pointFurtherLastNumber) {
        return furtherBodyDistances[point - pointFurtherFirstNumber];
    }
    return 0.0;
}

double DistanceP(EphmerisTime moment, std::int32_t point) {
    if (!usesTheSun(point)) {
        // The fixed distances need no moment.
        return pointDistanceAU(LightTimeInstant{0.0, 0.0, 0.0, 0.0, 0.0}, point) * lightDaysPerAU;
    }
    return pointDistanceAU(lightTimeInstant(moment), point) * lightDaysPerAU;
}

}  // namespace astro

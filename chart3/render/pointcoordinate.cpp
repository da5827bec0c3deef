/*
 * Maps a selector number to one field of a chart point, so a view's coordinate system, or that
 * number plus one for its companion, can be passed straight through; any unknown selector yields
 * 0.
 */
#include "pointcoordinate.h"

namespace chart3 {

double PointCoordinate(const astro::PlanetPointData& p, std::int32_t selector) {
    switch (selector) {
        case 0:
            return p.LP;
        case 1:
            return p.DC;
        case 2:
            return p.RA;
        case 3:
            return p.BP;
        case 4:
            return p.HX;
        case 5:
            return p.HZ;
        case 6:
            return p.VX;
        case 7:
            return p.VY;
        case 8:
            return p.TH;
        case 9:
            return p.DX;
        default:
            return 0.0;
    }
}

}  // namespace chart3

// The main window's working date and time from a moment: kept apart from
// the ring-time conversions so that they link without the chart state.
#include "chartstate.h"
#include "ringtime.h"

namespace chart3 {

void RingWriteWork(astro::EphmerisTime moment, double zone) {
    const CivilMoment c = RingCivil(moment, zone);
    WorkDate = c.date;
    WorkTime = c.time;
}

}  // namespace chart3

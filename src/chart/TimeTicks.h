#pragma once

// Spacing of the time-axis labels. The label choice asks for a step (one second, one
// minute, one hour or one day); when that many labels would not fit side by side, the
// step is widened to the next round time span that fits.

namespace dravik {

// `requestedStep` when it leaves at most `maxLabels` labels on a visible span of `span`
// days; otherwise the smallest round step (1, 2, 5, 10, 15, 30 seconds or minutes; 1,
// 2, 3, 6, 12 hours; 1, 2, 5, 7, 14 days; about 1, 2, 3, 6 months; whole years) that
// does. All in days. A requested step that is not positive counts as one second.
double widenedTimeStep(double requestedStep, double span, int maxLabels);

}  // namespace dravik

#pragma once

// Where the graphs' displayed curves are drawn. The graph registry puts a graph's curve
// on it when the graph joins and takes the curve off when the graph leaves, so the data
// layer never needs to know the chart.

namespace dravik {

class LineSeries;

class CurveHost {
public:
    // Puts a curve on the chart; the host gives it a colour.
    virtual void addSeries(LineSeries *series) = 0;
    virtual void removeSeries(LineSeries *series) = 0;

protected:
    ~CurveHost() = default;
};

}  // namespace dravik

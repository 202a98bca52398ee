#pragma once

// The picture at the top of the chart window's left panel: a small chart on a dark
// blue ground.

#include <QWidget>

namespace dravik {

class ChartPicture final : public QWidget {
public:
    explicit ChartPicture(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace dravik

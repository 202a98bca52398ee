#pragma once

// The print window PrintForm. It is never shown: it only keeps the report template
// that printing fills with the chart picture and the table of graphs.

#include <QWidget>

namespace dravik {

class TPrintForm final : public QWidget {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget *parent = nullptr);

    // The one landscape A4 page of the report (297 x 210 mm at 96 dots per inch);
    // printing lays the picture and the table out on it.
    QWidget *Report = nullptr;
};

}  // namespace dravik

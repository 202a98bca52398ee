#pragma once

// The grids of the windows as models: cell texts plus the look of single cells. Fills
// write a grid; a table view shows it through an adapter; tests read it directly.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace dravik {

// How one cell looks where it differs from the grid's default. Unset fields keep the
// default.
struct CellStyle {
    std::optional<int> textColor;  // red + 256 * green + 65536 * blue
    std::optional<QString> fontName;
    std::optional<int> fontPixelSize;
    std::optional<bool> bold;
    bool operator==(const CellStyle &) const = default;
};

// What a table view needs to show a grid; a grid too large to keep as texts can
// compute them on demand behind this interface.
class GridSource : public QObject {
    Q_OBJECT
public:
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString text(int row, int column) const = 0;
    virtual CellStyle style(int row, int column) const;
    virtual int columnWidth(int column) const;
    virtual int fixedRows() const { return 1; }

    // Computes the look of a cell when the view asks for it (the "get cell colour"
    // hooks), so that colours follow the graphs without refilling.
    std::function<CellStyle(int row, int column)> styleHook;

signals:
    // The texts or the shape changed; views re-read everything.
    void reset();
    // Only the look may have changed (a repaint).
    void repaintRequested();
};

class TextGrid final : public GridSource {
    Q_OBJECT
public:
    TextGrid(int rows, int columns);

    int rowCount() const override { return rows_; }
    int columnCount() const override { return columns_; }
    QString text(int row, int column) const override;
    int columnWidth(int column) const override;
    int fixedRows() const override { return fixedRows_; }

    void setText(int row, int column, const QString &text);  // outside the grid: ignored
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void setColumnWidth(int column, int width);
    void setFixedRows(int rows) { fixedRows_ = rows; }
    void clear();  // every text empty, the shape stays

    // Tells the views that a fill is complete.
    void notifyReset() { emit reset(); }
    void repaint() { emit repaintRequested(); }

private:
    int rows_;
    int columns_;
    int fixedRows_ = 1;
    std::vector<QString> texts_;  // row-major, rows_ * columns_
    std::vector<int> widths_;
};

}  // namespace dravik

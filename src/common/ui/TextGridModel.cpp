/*
 * Adapts a GridSource to Qt's table model so that a QTableView can show it. Each cell's text,
 * colour and font come from the source. Rows below fixedRows also get the header font, a grey
 * background and centred text. The source's reset signal becomes a model reset, and its repaint
 * request becomes one dataChanged over every cell. showGrid builds the model, hides the view's own
 * headers, and reapplies column widths and header row heights after every reset. Typed edits go
 * back into the grid only when the model is editable and the source is a TextGrid.
 */
#include "common/ui/TextGridModel.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>

namespace dravik {

namespace {

// The int is read as 0xBBGGRR: the low byte is red, the next byte green and the third blue. For
// example, 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor colorOf(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The handwriting face of the value cells ships with Windows only; elsewhere a slanted
// face of the same size stands in, so that the values keep their look and stay readable.
const QString scriptFamily = QStringLiteral("Segoe Script");

// The font database is queried once, on the first call. A style asking for the script face on a
// system without it gets the two sans families and italics instead.
void setFamily(QFont &font, const QString &family) {
    static const bool scriptInstalled = QFontDatabase::families().contains(scriptFamily);
    if (family == scriptFamily && !scriptInstalled) {
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
        font.setItalic(true);
        return;
    }
    font.setFamily(family);
}

// Windows' button face: the header rows look like the header of a classic grid.
const QColor headerBackground(0xD4, 0xD0, 0xC8);

}  // namespace

TextGridModel::TextGridModel(GridSource &source, QObject *parent)
    : QAbstractTableModel(parent), source_(&source) {
    headerFont_.setBold(true);
    // An empty begin/end pair is enough, because the model keeps no copy of the cells: the view
    // re-reads the counts and every cell from the source.
    connect(source_, &GridSource::reset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(source_, &GridSource::repaintRequested, this, [this] {
        // An empty grid has no valid corner indexes, so nothing is signalled for it.
        const int rows = rowCount();
        const int columns = columnCount();
        if (rows > 0 && columns > 0)
            emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    });
}

int TextGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : source_->rowCount();
}

int TextGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : source_->columnCount();
}

QFont TextGridModel::fontOf(int row, const CellStyle &style) const {
    // Header rows start from the header font and other rows from the base font. Each style field
    // that is set overrides only its own attribute, so an unset bold keeps the header's bold.
    QFont font = isHeaderRow(row) ? headerFont_ : baseFont_;
    if (style.fontName)
        setFamily(font, *style.fontName);
    if (style.fontPixelSize)
        font.setPixelSize(*style.fontPixelSize);
    if (style.bold)
        font.setBold(*style.bold);
    return font;
}

QVariant TextGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return source_->text(row, column);
        case Qt::ForegroundRole: {
            const CellStyle style = source_->style(row, column);
            if (style.textColor)
                return QBrush(colorOf(*style.textColor));
            return {};
        }
        case Qt::FontRole:
            return fontOf(row, source_->style(row, column));
        case Qt::BackgroundRole:
            if (isHeaderRow(row))
                return QBrush(headerBackground);
            return {};
        case Qt::TextAlignmentRole:
            if (isHeaderRow(row))
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

bool TextGridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // Writing needs a TextGrid, because a plain GridSource offers no setter. Writes in other
    // roles, writes to invalid indexes and writes while not editable are all refused.
    auto *grid = qobject_cast<TextGrid *>(source_);
    if (!editable_ || !grid || role != Qt::EditRole || !index.isValid())
        return false;
    grid->setText(index.row(), index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TextGridModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Header rows stay selectable but are never editable, even in an editable model.
    if (editable_ && !isHeaderRow(index.row()))
        result |= Qt::ItemIsEditable;
    return result;
}

TextGridModel *showGrid(QTableView &view, GridSource &source, GridRowHeights heights) {
    auto *model = new TextGridModel(source, &view);
    model->setBaseFont(view.font());
    QFont header = view.font();
    header.setBold(true);
    model->setHeaderFont(header);
    view.setModel(model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setMinimumSectionSize(8);
    view.verticalHeader()->setDefaultSectionSize(heights.data);
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideNone);

    // The view is the connection's context, so the lambda is dropped along with the view. The
    // source is held by reference, though, and must live as long as the view does.
    const auto apply = [&view, &source, heights] {
        for (int c = 0; c < source.columnCount(); ++c)
            view.setColumnWidth(c, source.columnWidth(c));
        // The min stops a grid with fewer rows than fixedRows from sizing rows it lacks. For
        // example, 3 fixed rows in a 2-row grid size only rows 0 and 1.
        const int headerRows = std::min(source.fixedRows(), source.rowCount());
        for (int r = 0; r < headerRows; ++r)
            view.setRowHeight(r, heights.header);
    };
    apply();
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, apply);
    return model;
}

}  // namespace dravik

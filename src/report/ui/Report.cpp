/*
 * Builds the print window: a top-level widget that does not end the application when closed,
 * holding one fixed-size report page.
 */
#include "report/ui/Report.h"

namespace dravik {

TPrintForm::TPrintForm(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Печать"));
    setAttribute(Qt::WA_QuitOnClose, false);
    Report = new QWidget(this);
    Report->setObjectName(QStringLiteral("Report"));
    Report->setFixedSize(1123, 794);
}

}  // namespace dravik

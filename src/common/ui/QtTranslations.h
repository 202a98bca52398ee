#pragma once

// Qt's own texts (the buttons of message boxes, the file dialogs, the print preview) in
// Russian, as the rest of the program is.

class QCoreApplication;

namespace dravik {

// Loads Qt's Russian translations from Qt's translations folder into `app`. Returns
// false when they are not installed (the texts then stay English).
bool installQtRussian(QCoreApplication &app);

}  // namespace dravik

#include "app/ui/Windows.h"

#include <QLabel>

#include "app/Workspace.h"
#include "app/ui/DelInfo.h"
#include "app/ui/Printing.h"
#include "chart/ui/GraphicForm.h"
#include "configurator/ui/RadioForm.h"
#include "mainwin/ui/MainForm.h"
#include "report/ui/Report.h"

namespace dravik {

Windows::Windows() = default;
Windows::Windows(Windows &&) noexcept = default;
Windows &Windows::operator=(Windows &&) noexcept = default;

Windows::~Windows() {
    RFForm.reset();
    InfoForm.reset();
    PrintForm.reset();
    GForm.reset();
    MainForm.reset();
}

Windows createWindows(Workspace &workspace) {
    Windows windows;
    windows.MainForm = std::make_unique<TMainForm>(workspace);
    // The main window owns the others, so the program has one taskbar entry; they are
    // destroyed before it (see ~Windows), which takes them off its children.
    windows.GForm = std::make_unique<TGForm>(workspace, windows.MainForm.get());
    windows.PrintForm = std::make_unique<TPrintForm>();
    windows.InfoForm = std::make_unique<TInfoForm>(workspace.progress);
    windows.RFForm = std::make_unique<TRFForm>(workspace.configurator, windows.MainForm.get());

    windows.MainForm->setWindows(windows.GForm.get(), windows.RFForm.get(),
                                 windows.GForm->TimePanel);
    windows.InfoForm->setCentreOn(windows.MainForm.get());
    TMainForm *main = windows.MainForm.get();
    TGForm *chart = windows.GForm.get();
    main->printRequested = [&workspace, chart, main] { printReport(workspace, *chart, main); };
    return windows;
}

}  // namespace dravik

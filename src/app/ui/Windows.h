#pragma once

// The five windows, created once at start-up in their fixed order and kept until the
// program ends.

#include <memory>

namespace dravik {

struct Workspace;
class TMainForm;
class TGForm;
class TPrintForm;
class TInfoForm;
class TRFForm;

struct Windows {
    Windows();
    Windows(Windows &&) noexcept;
    Windows &operator=(Windows &&) noexcept;
    ~Windows();  // in the reverse order of creation

    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TGForm> GForm;
    std::unique_ptr<TPrintForm> PrintForm;
    std::unique_ptr<TInfoForm> InfoForm;
    std::unique_ptr<TRFForm> RFForm;
};

// Creates MainForm, GForm, PrintForm, InfoForm and RFForm, in this order; MainForm,
// created first, is the application's main window. None is shown yet.
Windows createWindows(Workspace &workspace);

}  // namespace dravik

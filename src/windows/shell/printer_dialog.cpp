/*
 * Shows the Printer Setup dialog and brings the program's printer metrics and fonts up to date
 * afterwards. The dialog works on its own copies of the printer, the destination and the file
 * name. OK and Setup both write these to the shared settings through MakeChoiceCurrent, and only
 * OK also writes the printer to the ini file. PrnSetupCommand then decides whether anything may
 * have changed.
 */
#include "windows/shell/printer_dialog.h"

#include "windows/gdi/printer.h"
#include "windows/gdi/system_fonts.h"
#include "windows/shell/dialog.h"
#include "windows/shell/print_ids.h"

namespace qv {
namespace {

class PrinterDialog : public Dialog {
public:
    PrinterDialog() : Dialog(IDD_CHOOSE_PRINTER, IDH_CHOOSE_PRINTER) {
        std::vector<std::pair<std::string, std::optional<PrnPrinter>>> choices;
        for (const PrnPrinter& printer : PrnListPrinters()) {
            choices.emplace_back(PrnDescribe(printer), printer);
            // If the current printer is no longer in the list, printer_ stays empty, and OK and
            // Setup do nothing until one is selected.
            if (IsCurrent(printer)) printer_ = printer;
        }
        BindChoice(IDC_PRINTER_LIST, printer_, std::move(choices));
        BindRadio(toPort_, {{IDC_PRINTER_TO_PORT, true}, {IDC_PRINTER_TO_FILE, false}});
        // The field reads blank while output goes to the port. The limit of MAX_PATH - 1
        // characters leaves room for the terminating null.
        BindText(
            IDC_PRINTER_FILE, [this] { return toPort_ ? std::string() : file_; },
            [this](std::string typed) { file_ = std::move(typed); }, MAX_PATH - 1);
        EnableWhen({IDC_PRINTER_FILE_LABEL, IDC_PRINTER_FILE}, [this] { return !toPort_; });
        OnClick(IDC_PRINTER_TO_FILE, [this] {
            // Refresh has to enable the file name field first, as a disabled window cannot take
            // the keyboard focus.
            Refresh();
            Item(IDC_PRINTER_FILE).Focus();
        });
        OnClick(IDC_PRINTER_SETUP, [this] { SetUp(); });
        OnNotify(IDC_PRINTER_LIST, LBN_DBLCLK, [this] { SetUp(); });
    }

    bool SetupDone() const { return setupDone_; }

private:
    static bool IsCurrent(const PrnPrinter& printer) {
        const std::optional<PrnPrinter>& current = PrnGetSettings().printer;
        return current && current->device == printer.device && current->port == printer.port;
    }

    bool OnOk() override {
        if (!MakeChoiceCurrent()) return false;
        PrnWriteIniPrinter();
        return true;
    }

    void SetUp() {
        // The driver's setup is handed only the window, so the choice must be in the settings
        // before it runs.
        if (MakeChoiceCurrent() && PrnRunDriverSetup(Window())) setupDone_ = true;
    }

    bool MakeChoiceCurrent() {
        // A file name is demanded only for output to a file.
        if (!printer_ || (!toPort_ && !Item(IDC_PRINTER_FILE).RequireText())) return false;
        PrnSettings& settings = PrnGetSettings();
        settings.printer = printer_;
        settings.toPort = toPort_;
        // With output to the port, the file name in the settings is kept for another time.
        if (!toPort_) settings.outputFile = file_;
        return true;
    }

    std::optional<PrnPrinter> printer_;
    bool toPort_ = PrnGetSettings().toPort;
    std::string file_ = PrnGetSettings().outputFile;
    bool setupDone_ = false;
};

}  // namespace

// Setup makes the selected printer current at once, even when it and the dialog are then cancelled.
bool PrnSetupCommand(HWND owner) {
    const std::optional<PrnPrinter> before = PrnGetSettings().printer;
    PrinterDialog dialog;
    const bool confirmed = dialog.Run(owner);
    // After Cancel the page can still differ: Setup may have been confirmed, or it may have
    // switched printers before being cancelled in the driver's own dialog. Only when neither
    // happened is the measuring skipped.
    if (!confirmed && !dialog.SetupDone() && PrnGetSettings().printer == before) return false;
    static_cast<void>(PrnRefreshMetrics());  // A printer out of reach is reported when something is printed on it.
    FntReloadPrinterFaces();
    return true;
}

}  // namespace qv

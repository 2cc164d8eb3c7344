/*
 * Finds the current printer, measures it and turns it into device contexts. The printer stands in
 * the shared print settings, and measuring, context creation and the copy count read it from
 * there. Each context is created from a DEVMODE, which is the one confirmed in the driver's dialog
 * during this run, or else the driver's own. On an output context the copy count comes first, then
 * the document, then its pages, because the driver takes no new count once the document has begun.
 */
#include "windows/gdi/printer.h"

#include <winspool.h>

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kSpoolerDriver = "winspool";

using OwnedPrinter = Owned<HANDLE, ClosePrinter>;

// A driver's settings: a DEVMODE and the driver's own bytes behind it. Empty when the driver has none.
class DriverMode {
public:
    DriverMode() = default;
    // A driver that reports less than a whole DEVMODEA still gets one, so the fields that
    // ModeForCopies writes lie inside the buffer.
    explicit DriverMode(std::size_t size) : bytes_(std::max(size, sizeof(DEVMODEA))) {}

    DEVMODEA* Get() { return bytes_.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(bytes_.data()); }

private:
    Bytes bytes_;
};

// What the user has set up in this run, by device.
std::map<std::string, DriverMode> chosenModes;

// The name is taken by value because OpenPrinterA wants a writable string. A printer that cannot
// be opened gives an empty owner.
OwnedPrinter OpenDevice(std::string device) {
    HANDLE printer = nullptr;
    return OwnedPrinter(OpenPrinterA(device.data(), &printer, nullptr) ? printer : nullptr);
}

// Hands out a copy of what the user confirmed, so ModeForCopies can change the copies in it and
// leave the stored settings as they are.
DriverMode ModeOf(std::string device) {
    if (const auto chosen = chosenModes.find(device); chosen != chosenModes.end()) return chosen->second;
    const OwnedPrinter printer = OpenDevice(device);
    // Without a buffer the call returns the size needed, the driver's private bytes included. Only
    // the second call, with DM_OUT_BUFFER, fills it.
    const LONG size = printer ? DocumentPropertiesA(nullptr, printer.Get(), device.data(), nullptr, nullptr, 0) : 0;
    if (size <= 0) return {};
    DriverMode mode(size);
    const LONG answer = DocumentPropertiesA(nullptr, printer.Get(), device.data(), mode.Get(), nullptr, DM_OUT_BUFFER);
    return answer == IDOK ? mode : DriverMode();
}

// The program decides on copies and their order, whatever the driver's own dialog says.
DriverMode ModeForCopies(const PrnPrinter& printer, int32_t copies) {
    DriverMode mode = ModeOf(printer.device);
    if (DEVMODEA* fields = mode.Get()) {
        // dmFields tells the driver which members count. Without these flags it may pass over the
        // two values set below.
        fields->dmFields |= DM_COPIES | DM_COLLATE;
        fields->dmCopies = static_cast<short>(copies);
        fields->dmCollate = DMCOLLATE_FALSE;
    }
    return mode;
}

// Without a buffer this asks for a count or a single number. A failure comes back as -1, which
// callers have to expect.
int32_t Capability(const PrnPrinter& printer, WORD what, void* answer = nullptr) {
    return DeviceCapabilitiesA(printer.device.c_str(), printer.port.c_str(), what, static_cast<char*>(answer), nullptr);
}

// Asks twice, first for the count and then for the items. The driver writes into the array without
// knowing its type, so Item must have exactly the layout that belongs to `what`, such as a POINT
// for DC_PAPERSIZE.
template <typename Item>
std::vector<Item> CapabilityList(const PrnPrinter& printer, WORD what) {
    std::vector<Item> items(std::max(Capability(printer, what), 0));
    if (!items.empty() && Capability(printer, what, items.data()) <= 0) items.clear();
    return items;
}

std::string DefaultDevice() {
    DWORD size = 0;
    // This call only fetches the length, which counts the final zero. Going through c_str() below
    // drops that zero; with it, the name would equal no device in the list.
    GetDefaultPrinterA(nullptr, &size);
    std::string name(size, '\0');
    return GetDefaultPrinterA(name.data(), &size) ? name.c_str() : "";
}

std::optional<PrnPrinter> SystemPrinter() {
    const std::vector<PrnPrinter> printers = PrnListPrinters();
    if (printers.empty()) return std::nullopt;
    // Only device names are compared, so a printer listed for several ports is taken with the
    // first of them.
    const auto preferred = std::ranges::find(printers, DefaultDevice(), &PrnPrinter::device);
    return preferred == printers.end() ? printers.front() : *preferred;
}

bool TakePrinter(std::optional<PrnPrinter> printer) {
    // The printer must be in the settings before it is measured, since PrnRefreshMetrics reads it
    // there. When no context can be had, it is taken out again and there is no current printer.
    PrnGetSettings().printer = std::move(printer);
    if (PrnRefreshMetrics()) return true;
    PrnGetSettings().printer.reset();
    return false;
}

}  // namespace

void PrnInitSettings() {
    PrnGetSettings() = {};
    if (const std::optional<PrnPrinter> stored = PrnReadIniPrinter()) {
        if (TakePrinter(stored)) return;
        // Runs while the settings hold no printer: TakePrinter has just removed the stored one,
        // and the system's is set only below.
        PrnWriteIniPrinter();
    }
    TakePrinter(SystemPrinter());
}

// False only when no context can be made. A page that cannot be measured or an empty list of
// papers leaves the former values in place and still counts as success.
bool PrnRefreshMetrics() {
    const std::unique_ptr<PrnContext> context = PrnCreateDC(PrnUse::Measuring);
    if (!context) return false;
    const auto ask = [&context](int capability) { return GetDeviceCaps(context->Dc(), capability); };
    PrnSettings& settings = PrnGetSettings();
    settings.page =
        PrnMeasurePage({ask(PHYSICALWIDTH), ask(PHYSICALHEIGHT)}, {ask(PHYSICALOFFSETX), ask(PHYSICALOFFSETY)},
                       {ask(LOGPIXELSX), ask(LOGPIXELSY)}, ask(SCALINGFACTORX))
            .value_or(settings.page);
    if (std::vector<PrnPaper> papers = PrnReadPaperSizes(*settings.printer); !papers.empty()) {
        settings.papers = std::move(papers);
    }
    return true;
}

// This level of detail comes from the registry, so a print server that is down delays nothing.
std::vector<PrnPrinter> PrnListPrinters() {
    constexpr DWORD kKinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    constexpr DWORD kLevel = 5;
    DWORD size = 0;
    DWORD count = 0;
    // Meant only to learn the size in bytes. Should the list grow before the second call, that one
    // fails and the result is empty.
    EnumPrintersA(kKinds, nullptr, kLevel, nullptr, 0, &size, &count);
    Bytes buffer(size);
    if (!EnumPrintersA(kKinds, nullptr, kLevel, buffer.data(), size, &size, &count)) return {};

    std::vector<PrnPrinter> printers;
    for (const PRINTER_INFO_5A& info : std::span(reinterpret_cast<const PRINTER_INFO_5A*>(buffer.data()), count)) {
        std::vector<std::string_view> ports = StrSplit(info.pPortName ? info.pPortName : "", ",");
        // A printer without a port still gets one entry. With the ports "LPT1:,LPT2:" it gets two,
        // which differ only in the port.
        if (ports.empty()) ports.emplace_back();
        for (const std::string_view port : ports) {
            printers.push_back({info.pPrinterName, std::string(kSpoolerDriver), std::string(StrTrim(port))});
        }
    }
    return printers;
}

std::vector<PrnPaper> PrnReadPaperSizes(const PrnPrinter& printer) {
    using PaperName = std::array<char, 64>;  // Without a final zero when it is full.
    const auto ids = CapabilityList<int16_t>(printer, DC_PAPERS);
    const auto names = CapabilityList<PaperName>(printer, DC_PAPERNAMES);
    const auto sizes = CapabilityList<POINT>(printer, DC_PAPERSIZE);
    std::vector<PrnPaper> papers;
    // The three lists come from separate calls and may differ in length, so the shortest sets the
    // count.
    for (std::size_t i = 0; i < std::min({ids.size(), names.size(), sizes.size()}); ++i) {
        papers.push_back({ids[i], {names[i].begin(), std::ranges::find(names[i], '\0')}, {sizes[i].x, sizes[i].y}});
    }
    return papers;
}

bool PrnRunDriverSetup(HWND owner) {
    if (PrnIsMissing()) return false;
    std::string device = PrnGetSettings().printer->device;
    const OwnedPrinter printer = OpenDevice(device);
    DriverMode mode = ModeOf(device);
    // One buffer serves as input and output: the dialog opens with the present settings, and what
    // the user confirms replaces them. After a cancel neither the user's default nor chosenModes
    // changes.
    constexpr DWORD kPrompt = DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER;
    if (!mode.Get() ||
        DocumentPropertiesA(owner, printer.Get(), device.data(), mode.Get(), mode.Get(), kPrompt) != IDOK) {
        return false;
    }
    constexpr DWORD kUserDefaultsLevel = 9;
    PRINTER_INFO_9A defaults{mode.Get()};
    SetPrinterA(printer.Get(), kUserDefaultsLevel, reinterpret_cast<BYTE*>(&defaults), 0);
    // Contexts created from now on take these settings through ModeOf. One that exists already
    // gets them only if SetCopyCount resets it.
    chosenModes[device] = std::move(mode);
    return true;
}

// The attachment is declared after the owned context, so it is built when that is in place and
// destroyed before it is deleted.
PrnContext::PrnContext(OwnedDC dc)
    : GdiContext(nullptr, GdcOutput::Printer), ownedDc_(std::move(dc)), attachment_(*this, ownedDc_.Get()) {}

bool PrnContext::BeginDocument(std::string_view name) {
    const PrnSettings& settings = PrnGetSettings();
    // A string_view need not end in a zero, and DOCINFOA needs one.
    const std::string title(name);
    const DOCINFOA document{sizeof(DOCINFOA), title.c_str(), settings.toPort ? nullptr : settings.outputFile.c_str()};
    documentBegun_ = StartDocA(Dc(), &document) > 0;
    return documentBegun_;
}

// Some drivers forget what is selected between pages.
bool PrnContext::BeginPage() {
    Deselect();
    return StartPage(Dc()) > 0;
}

bool PrnContext::EndPage() {
    // Without the leading colons the name would find this method and not the GDI function.
    return ::EndPage(Dc()) > 0;
}

bool PrnContext::EndDocument() {
    return EndDoc(Dc()) > 0;
}

void PrnContext::AbortDocument() {
    AbortDoc(Dc());
}

int32_t PrnContext::SetCopyCount(int32_t copies) {
    // The PostScript driver, for one, writes the copies into the document's set-up and takes no change after it,
    // although ResetDC succeeds: once the document has begun, the driver makes what it was asked for before.
    if (documentBegun_) return copies_;
    constexpr int32_t kMaxDriverCopies = 99;
    const PrnPrinter& printer = *PrnGetSettings().printer;
    // With 150 copies wanted and a driver that makes 20, the result is 20. A failed query gives
    // -1, which the next line raises to 1.
    if (copies > 1) copies = std::min({copies, kMaxDriverCopies, Capability(printer, DC_COPIES)});
    copies = std::max(copies, 1);
    if (copies == copies_) return copies_;
    Deselect();
    DriverMode mode = ModeForCopies(printer, copies);
    // The count changes only after a successful reset, so the caller learns what the driver was
    // really told.
    if (mode.Get() && ResetDCA(Dc(), mode.Get())) copies_ = copies;
    return copies_;
}

std::unique_ptr<PrnContext> PrnCreateDC(PrnUse use) {
    if (PrnIsMissing()) return nullptr;
    const PrnPrinter& printer = *PrnGetSettings().printer;
    DriverMode mode = ModeForCopies(printer, 1);
    // An information context answers questions about the device but cannot be drawn on, which is
    // enough for measuring.
    const auto create = use == PrnUse::Output ? CreateDCA : CreateICA;
    OwnedDC dc(create(nullptr, printer.device.c_str(), nullptr, mode.Get()));
    return dc ? std::make_unique<PrnContext>(std::move(dc)) : nullptr;
}

}  // namespace qv

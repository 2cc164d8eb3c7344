/*
 * Keeps the one installed set of hosts and the character tables that go with its locale.
 * Installing hosts replaces both, with plain ASCII tables where there is no locale host;
 * installing a log replaces only the log.
 */
#include "engine/core/host.h"

namespace qv {
namespace {

constexpr CodePage AsciiCodePage() {
    CodePage page;
    for (std::size_t code = 0; code < page.toOem.size(); ++code) {
        const char character = static_cast<char>(code);
        // Bytes that are not ASCII letters, 128 and above included, map to themselves in all four
        // tables.
        page.toOem[code] = page.toAnsi[code] = page.upper[code] = page.lower[code] = character;
        if (character >= 'a' && character <= 'z') page.upper[code] = static_cast<char>(character - 'a' + 'A');
        if (character >= 'A' && character <= 'Z') page.lower[code] = static_cast<char>(character - 'A' + 'a');
    }
    return page;
}

constinit Host installedHost;
constinit CodePage installedCodePage = AsciiCodePage();

}  // namespace

const Host& SysHost() {
    return installedHost;
}

Host SysInstallHost(const Host& host) {
    installedCodePage = host.locale ? host.locale->GetCodePage() : AsciiCodePage();
    return std::exchange(installedHost, host);
}

LogHost* SysInstallLog(LogHost* log) {
    return std::exchange(installedHost.log, log);
}

const CodePage& SysCodePage() {
    return installedCodePage;
}

}  // namespace qv

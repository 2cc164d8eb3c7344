// A stand-in for the interface program, for the journeys. It shows a main window of the program's class until it is
// closed, and logs its command line and the model copy it was given (DUDID.LOG beside it, the copy kept as
// DUDID.PDM). For a reverse engineering it writes an attribute file at the "-c" path that gives every column of the
// copy the value that the settings file's [Stand-in] section names (Attribute, Value), each column named by its key
// in the copy, as the program's reader expects; the column whose code OddColumn names gets another value.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/devtool/texts.h"

namespace {

using qv::text::kXlkIniFile;
using qv::text::kXlkWindowClass;

constexpr char kEndMark = '\x1A';

std::string OwnFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.rfind('\\') + 1);
}

// The words of the command line after the program's own path, quotes taken off.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const bool quoted = line[at] == '"';
        const std::size_t start = at + (quoted ? 1 : 0);
        std::size_t end = line.find(quoted ? '"' : ' ', start);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end + 1;
    }
    if (!words.empty()) words.erase(words.begin());
    return words;
}

// "-m KFR -f C:\copy ..." as switch and value.
std::map<std::string, std::string> Switches(const std::vector<std::string>& words) {
    std::map<std::string, std::string> values;
    for (std::size_t at = 0; at + 1 < words.size(); ++at) {
        if (words[at].size() == 2 && words[at][0] == '-') {
            values[words[at]] = words[at + 1];
            ++at;
        }
    }
    return values;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// One section of a structured file: its column lines, then a line per value. Values of the kinds other than text (A)
// and number (N) go on over the next line while a line ends with a backslash.
struct Section {
    std::vector<std::string> columnLines;
    std::vector<std::string> types;
    std::map<std::string, std::size_t> columns;  // By name.
    std::vector<std::vector<std::string>> rows;

    std::optional<std::size_t> Column(const std::string& name) const {
        const auto found = columns.find(name);
        return found == columns.end() ? std::nullopt : std::optional(found->second);
    }
};

std::optional<Section> ReadSection(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && WithoutLineEnd(line) != "/BEGIN_TABLE " + name) {
    }
    if (!in) return std::nullopt;
    Section section;
    while (std::getline(in, line) && (line = WithoutLineEnd(line)) != "/BEGIN_DATA " + name) {
        std::istringstream words(line);
        std::string column, type;
        if (!(words >> column >> type)) return std::nullopt;
        section.columns[column] = section.types.size();
        section.columnLines.push_back(line);
        section.types.push_back(type);
    }
    for (;;) {
        std::vector<std::string> row;
        for (const std::string& type : section.types) {
            if (!std::getline(in, line) || (line = WithoutLineEnd(line)) == "/END_TABLE " + name) return section;
            const bool wraps = type[0] != 'A' && type[0] != 'N';
            std::string value = line;
            while (wraps && !line.empty() && line.back() == '\\' && std::getline(in, line)) {
                line = WithoutLineEnd(line);
                value += "\r\n" + line;
            }
            row.push_back(value);
        }
        section.rows.push_back(std::move(row));
    }
}

std::string StandInSetting(const std::string& key) {
    const char* folder = std::getenv("QVMOD_SETTINGS_DIR");
    const std::string file =
        folder ? std::string(folder) + "\\" + std::string(kXlkIniFile.wording) : std::string(kXlkIniFile.wording);
    std::string value(256, '\0');
    for (;;) {
        const DWORD length = GetPrivateProfileStringA("Stand-in", key.c_str(), "", value.data(),
                                                      static_cast<DWORD>(value.size()), file.c_str());
        if (length + 1 < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(value.size() * 2);
    }
}

void WriteSection(std::ostream& out, const std::string& name, const std::vector<std::string>& columnLines,
                  const std::vector<std::vector<std::string>>& rows) {
    out << "/BEGIN_TABLE " << name << "\r\n";
    for (const std::string& line : columnLines) out << line << "\r\n";
    out << "/BEGIN_DATA " << name << "\r\n";
    for (const auto& row : rows) {
        for (const std::string& value : row) out << value << "\r\n";
    }
    out << "/END_TABLE " << name << "\r\n\r\n";
}

// The copy's definition of the attribute for columns, and a value of it for each column of the copy. The reader of
// the program accepts an attribute file only with its constants, so an empty constant section comes first.
std::string WriteAttributeFile(const std::string& model, const std::string& path) {
    const std::string attribute = StandInSetting("Attribute");
    const std::string value = StandInSetting("Value");
    const std::string oddColumn = StandInSetting("OddColumn");
    const std::optional<Section> definitions = ReadSection(model, "VXTEXAT");
    const std::optional<Section> columns = ReadSection(model, "VXTCOLN");
    const auto name = definitions ? definitions->Column("NAME") : std::nullopt;
    const auto objectType = definitions ? definitions->Column("TOBJ") : std::nullopt;
    const auto definitionId = definitions ? definitions->Column("EXAT") : std::nullopt;
    const auto key = columns ? columns->Column("COLN") : std::nullopt;
    const auto code = columns ? columns->Column("CODE") : std::nullopt;
    if (!name || !objectType || !definitionId || !key || !code) return "the copy lacks its definitions or its columns";
    constexpr std::string_view kColumnType = "35";
    const std::vector<std::string>* definition = nullptr;
    for (const auto& row : definitions->rows) {
        if (row[*name] == attribute && row[*objectType] == kColumnType) definition = &row;
    }
    if (!definition) return "the copy has no attribute " + attribute;

    std::vector<std::vector<std::string>> values;
    for (const auto& column : columns->rows) {
        const std::string number = std::to_string(values.size() + 1);
        const std::string text = column[*code] == oddColumn ? value + " once" : value;
        values.push_back({"1", number, "0", (*definition)[*definitionId], text, column[*key]});
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    WriteSection(out, "VXTCNST", {"@ N5", "CNST N8", "MODL N8", "NAME A30", "TYPE A20", "VALE A80", "RSRV N1"}, {});
    WriteSection(out, "VXTEXAT", definitions->columnLines, {*definition});
    WriteSection(out, "VXTEXAV", {"@ N5", "EXAV N8", "MODL N8", "EXAT N8", "VALE A80", "OBJT N8"}, values);
    out << kEndMark;
    out.close();
    if (!out) return "the attribute file cannot be written";
    return std::to_string(values.size()) + " values of " + attribute;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::string line = GetCommandLineA();
    const std::vector<std::string> words = Words(line);
    std::map<std::string, std::string> switches = Switches(words);
    std::ofstream log(OwnFolder() + "DUDID.LOG", std::ios::binary | std::ios::app);
    log << "command line: " << line << "\r\n";
    for (const std::string& word : words) log << "word: " << word << "\r\n";
    const std::string model = ReadFile(switches["-f"]);
    log << "model copy: " << model.size() << " bytes\r\n";
    std::ofstream(OwnFolder() + "DUDID.PDM", std::ios::binary) << model;
    if (switches["-m"] == "KFR" || switches["-m"] == "SWR") {
        log << "attribute file: " << WriteAttributeFile(model, switches["-c"]) << "\r\n";
    }
    log.flush();

    const std::string className(kXlkWindowClass.wording);
    const WNDCLASSA windowClass{.lpfnWndProc = Procedure,
                                .hInstance = instance,
                                .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                .lpszClassName = className.c_str()};
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA(className.c_str(), "Interface program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                      360, 160, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

/*
 * Keeps the program's start-at-login setting as one Desktop Entry file in an autostart folder,
 * behind the AutoStart interface. ReadKey accepts only the program's own value path, reads the
 * entry line by line and returns the unquoted program path from its Exec line. register_program
 * builds the file text with exec_value, creates the folder if needed and writes through
 * write_file_atomically; unregister_program deletes the file. exec_value is undone by
 * unescape_value followed by first_argument, so a path written by register_program reads back
 * unchanged. default_autostart_folder derives the folder from the environment.
 */
#include "settings/linux/xdg_auto_start.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_write.h"

namespace presslane {
namespace {

// Characters that make the Desktop Entry format require a quoted Exec argument.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters a backslash escapes inside a quoted Exec argument.
constexpr std::string_view kQuotedEscapes = "\"`$\\";

// Converts only ASCII letters and ignores the locale, so key comparison gives the same result
// everywhere.
std::string ascii_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// True when `path` names the program's own Run value. Registry paths ignore case, and the
// scripting shell accepts the hive's full name as well as its abbreviation.
bool is_own_value(const std::string& path) {
    // The value name follows the last backslash; a path without a backslash is never the own
    // value.
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return false;
    std::string key = ascii_upper(std::string_view(path).substr(0, slash));
    constexpr std::string_view kLongHive = "HKEY_LOCAL_MACHINE\\";
    if (key.starts_with(kLongHive)) key = "HKLM\\" + key.substr(kLongHive.size());
    // Only the key part is case-folded; the value name must match kValueName exactly.
    return key == ascii_upper(AutoStart::kRunKey) &&
           path.substr(slash + 1) == AutoStart::kValueName;
}

// The program path as the one argument of an Exec value: "%" doubled, quoted when it holds a
// reserved character, then escaped as a string value of the file.
std::string exec_value(const std::string& program_path) {
    std::string arg;
    for (char c : program_path) {
        // Example: "/opt/my app/run%1" becomes "/opt/my app/run%%1". Because a space is reserved,
        // that text is then wrapped in double quotes.
        if (c == '%') arg += '%';
        arg += c;
    }
    if (arg.find_first_of(kReserved) != std::string::npos) {
        std::string quoted = "\"";
        for (char c : arg) {
            // A path a"b becomes "a\"b" here and "a\\"b" after the value escapes below;
            // unescape_value and then first_argument undo the two steps in reverse order.
            if (kQuotedEscapes.find(c) != std::string_view::npos) quoted += '\\';
            quoted += c;
        }
        arg = quoted + '"';
    }
    std::string value;
    for (char c : arg) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

// The string-value escapes of the file undone; an unknown escape stays as written.
std::string unescape_value(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
            // \s is read back as a space, though exec_value never writes it.
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\';
                out += next;
        }
    }
    return out;
}

// The first argument of an unescaped Exec value, unquoted and with "%%" read as "%"; nothing for
// an empty value or an unterminated quote.
std::optional<std::string> first_argument(std::string_view exec) {
    // Leading spaces and tabs are skipped. Only the first argument is read; the rest of the line
    // is ignored.
    std::size_t i = exec.find_first_not_of(" \t");
    if (i == std::string_view::npos) return std::nullopt;
    std::string arg;
    if (exec[i] == '"') {
        for (++i;; ++i) {
            if (i == exec.size()) return std::nullopt;
            const char c = exec[i];
            if (c == '"') break;
            // A backslash before any character outside the four quoted escapes is kept literally,
            // matching what exec_value writes.
            if (c == '\\' && i + 1 < exec.size() &&
                kQuotedEscapes.find(exec[i + 1]) != std::string_view::npos) {
                arg += exec[++i];
            } else {
                arg += c;
            }
        }
    } else {
        // An unquoted argument runs to the next space or tab, or to the end.
        const std::size_t end = exec.find_first_of(" \t", i);
        arg = exec.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    }
    std::string out;
    for (std::size_t k = 0; k < arg.size(); ++k) {
        out += arg[k];
        // "%%" yields one '%'; a lone '%', as in "%u", stays as written.
        if (arg[k] == '%' && k + 1 < arg.size() && arg[k + 1] == '%') ++k;
    }
    return out;
}

std::string_view trim(std::string_view s) {
    const std::size_t start = s.find_first_not_of(" \t");
    // All-blank input returns here, before find_last_not_of could give npos.
    if (start == std::string_view::npos) return {};
    const std::size_t end = s.find_last_not_of(" \t");
    return s.substr(start, end - start + 1);
}

// Creates the folder and any missing parent with owner-only rights, as the base-directory rules
// ask for configuration folders.
bool make_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An existing folder is left as it is, with its own rights.
    if (std::filesystem::is_directory(folder, ec)) return true;
    const std::filesystem::path parent = folder.parent_path();
    // The root's parent is the root itself, which ends the recursion. A parent that cannot be made
    // fails the whole call.
    if (!parent.empty() && parent != folder && !make_folder(parent)) return false;
    // EEXIST counts as success, so a folder made between the check and mkdir does not fail the
    // call.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

XdgAutoStart::XdgAutoStart(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string XdgAutoStart::ReadKey(const std::string& path) {
    // Both checks come first, so an empty folder or another path never touches the file system.
    if (folder_.empty() || !is_own_value(path)) return {};
    std::ifstream in(entry_path(), std::ios::binary);
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    bool in_entry_group = false;
    std::optional<std::string> exec;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        // Lines ending in CRLF are read the same as LF lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Keys count only inside [Desktop Entry]; any later group header stops reading them.
            in_entry_group = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!in_entry_group || equals == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        // Returns at once even after an Exec line, so a switched-off entry reads as no path.
        if (key == "Hidden" && value == "true") return {};
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return {};
        // A later Exec line replaces an earlier one; an Exec whose argument cannot be read yields
        // "".
        if (key == "Exec") exec = first_argument(unescape_value(value)).value_or("");
    }
    return exec.value_or("");
}

void XdgAutoStart::register_program(const std::string& name, const std::string& program_path) {
    // Any other name, or an empty path, is ignored without writing.
    if (folder_.empty() || name != kValueName || program_path.empty()) return;
    // Nothing is written when the folder cannot be made, and no error is reported.
    if (!make_folder(folder_)) return;
    const std::string entry = std::string("[Desktop Entry]\n") +
                              "Type=Application\n"
                              "Name=" +
                              name + "\n" + "Exec=" + exec_value(program_path) + "\n" +
                              "Terminal=false\n"
                              "X-GNOME-Autostart-enabled=true\n";

    write_file_atomically(entry_path(), entry);
}

void XdgAutoStart::unregister_program(const std::string& name) {
    // The unlink result is ignored, so removing an absent entry does nothing and reports nothing.
    if (folder_.empty() || name != kValueName) return;
    ::unlink(entry_path().c_str());
}

std::filesystem::path default_autostart_folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the base-directory rules require.
    if (config && std::filesystem::path(config).is_absolute()) {
        return std::filesystem::path(config) / "autostart";
    }
    std::filesystem::path home;
    // An empty HOME counts as unset, and the password database is asked instead.
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    // Also covers the case where no home was found, since an empty path is not absolute.
    if (!home.is_absolute()) return {};
    return home / ".config" / "autostart";
}

}  // namespace presslane

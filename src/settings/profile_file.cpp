#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace carousel {
namespace {

// Windows reads a profile file as code page 936: a byte from 0x81 to 0xFE followed by a byte
// that can end a GBK character (0x40 to 0x7E, 0x80 to 0xFE) is one character, every other
// byte is a character of its own. The line structure characters (CR, LF, blanks, "=", ";",
// quotes) can never be second bytes, but "[", "]" and the ASCII letters can.
bool is_first_of_pair(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}

bool is_second_of_pair(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

std::size_t character_length(std::string_view s, std::size_t i)
{
    const bool pair = i + 1 < s.size() && is_first_of_pair(static_cast<unsigned char>(s[i])) &&
                      is_second_of_pair(static_cast<unsigned char>(s[i + 1]));
    return pair ? 2 : 1;
}

bool is_line_break(char c)
{
    return c == '\r' || c == '\n';
}

// The blanks that the file's names and values are trimmed of.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view trim_profile_blanks(std::string_view s)
{
    while (!s.empty() && is_blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Names passed in by the caller lose their edge spaces only; an edge tab stays, and the name
// then finds nothing, as in Windows.
std::string_view trim_spaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares a name of the file with a name asked for, folding the case of one-byte ASCII
// letters only: the second byte of a two-byte character is never folded, or two different
// Chinese names could match.
bool names_match(std::string_view in_file, std::string_view wanted)
{
    if (in_file.size() != wanted.size()) {
        return false;
    }
    for (std::size_t i = 0; i < in_file.size();) {
        const std::size_t length = character_length(in_file, i);
        if (length == 1) {
            if (ascii_lower(in_file[i]) != ascii_lower(wanted[i])) {
                return false;
            }
        } else if (in_file.substr(i, 2) != wanted.substr(i, 2)) {
            return false;
        }
        i += length;
    }
    return true;
}

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // where the line's break starts
    std::size_t next = 0; // where the next line starts
};

// The line that starts at `at`; it ends at CR LF, a lone CR or a lone LF.
Line line_at(std::string_view content, std::size_t at)
{
    Line line{at, at, at};
    while (line.end < content.size() && !is_line_break(content[line.end])) {
        ++line.end;
    }
    line.next = line.end;
    if (line.next < content.size() && content[line.next] == '\r') {
        ++line.next;
    }
    if (line.next < content.size() && content[line.next] == '\n') {
        ++line.next;
    }
    return line;
}

enum class LineKind { other, section, key };

struct ParsedLine {
    LineKind kind = LineKind::other;
    std::string_view name; // the section's or the key's name, trimmed
    std::string_view value;
};

ParsedLine parse_line(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == ';') {
        return {};
    }
    if (text.front() == '[') {
        // The name ends at the first "]" that is a character of its own; the rest of the line
        // is ignored, and a missing "]" lets the name run to the end of the line.
        std::size_t i = 1;
        while (i < text.size() && text[i] != ']') {
            i += character_length(text, i);
        }
        return {LineKind::section, trim_profile_blanks(text.substr(1, i - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    return {LineKind::key, trim_profile_blanks(text.substr(0, equals)), text.substr(equals + 1)};
}

struct KeyLine {
    Line line;
    std::string_view key;
    std::string_view value;
};

// Where a key stands in the file, or would go.
struct SectionScan {
    std::optional<Line> header;
    std::optional<KeyLine> key;
    std::optional<Line> last_key_line;
};

// Looks for `key` in the first section named `section`. Key lines before the first section
// belong to no section, and later sections of the same name are never searched.
SectionScan scan_section(std::string_view content, std::string_view section, std::string_view key)
{
    SectionScan scan;
    for (std::size_t at = 0; at < content.size();) {
        const Line line = line_at(content, at);
        at = line.next;
        const ParsedLine parsed = parse_line(content.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::section) {
            if (scan.header) {
                break;
            }
            if (names_match(parsed.name, section)) {
                scan.header = line;
            }
        } else if (parsed.kind == LineKind::key && scan.header) {
            if (names_match(parsed.name, key)) {
                scan.key = KeyLine{line, parsed.name, parsed.value};
                break;
            }
            scan.last_key_line = line;
        }
    }
    return scan;
}

// The value as a read of it gives it: blanks and one pair of enclosing quotes removed, cut at
// the first byte 0 (a Text never holds one) and to the read limit, never inside a character.
Text read_value(std::string_view raw)
{
    std::string_view value = trim_profile_blanks(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    value = value.substr(0, value.find('\0'));
    const auto limit = static_cast<std::size_t>(kProfileValueLimit);
    if (value.size() > limit) {
        std::size_t cut = 0;
        while (cut < limit && cut + character_length(value, cut) <= limit) {
            cut += character_length(value, cut);
        }
        value = value.substr(0, cut);
    }
    return Text(value);
}

// A value always stays on its one line, so that no value can add keys or sections.
std::string key_line(std::string_view key, std::string_view value)
{
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    line.append(key);
    line.push_back('=');
    for (const char c : value) {
        line.push_back(is_line_break(c) ? ' ' : c);
    }
    line.append("\r\n");
    return line;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes the file and reports whether its last writes went through.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

struct CurrentFile {
    bool exists = false;
    mode_t mode = 0;
    std::string content;
};

// Reads the whole file; a missing file is an empty one. Nothing when the file exists but
// cannot be read, since a save must not replace what it could not keep.
std::optional<CurrentFile> read_current_file(const std::filesystem::path& path)
{
    CurrentFile file;
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return file;
        }
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return std::nullopt;
    }
    file.exists = true;
    file.mode = status.st_mode & 07777;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0) {
            return file;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        file.content.append(buffer, static_cast<std::size_t>(got));
    }
}

// Windows refuses to write a read-only file. Without a write permission bit the file counts
// as read-only even for root, whom the kernel would let through.
bool is_read_only(const std::filesystem::path& path, mode_t mode)
{
    return (mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::filesystem::path folder_of(const std::filesystem::path& file)
{
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The file a save replaces: `path` itself, or the file its chain of symbolic links ends at,
// so that a linked settings file stays a link and the file it points to gets the new values.
// Nothing for a chain that loops.
std::optional<std::filesystem::path> file_behind_links(std::filesystem::path path)
{
    constexpr int kMostLinks = 40; // as many as the kernel follows before it gives up (ELOOP)
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::nullopt;
        }
        // A relative target is relative to the link's folder; an absolute one stands alone.
        path = folder_of(path) / target;
    }
    return std::nullopt;
}

struct TemporaryFile {
    std::filesystem::path path;
    int fd = -1;
};

// Creates a new, unused file beside `target` for its replacement. A replacement of an existing
// file gets that file's permissions; a new file gets the usual ones less the umask.
std::optional<TemporaryFile> create_temporary(const std::filesystem::path& target,
                                              std::optional<mode_t> keep_mode)
{
    static std::atomic<unsigned> counter = 0;
    const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        TemporaryFile temporary{folder_of(target) /
                                (stem + "-" + std::to_string(counter++) + ".tmp")};
        temporary.fd = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              keep_mode ? S_IRUSR | S_IWUSR : 0666);
        if (temporary.fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return std::nullopt;
        }
        if (keep_mode && ::fchmod(temporary.fd, *keep_mode) != 0) {
            ::close(temporary.fd);
            ::unlink(temporary.path.c_str());
            return std::nullopt;
        }
        return temporary;
    }
    return std::nullopt;
}

// Makes the rename itself durable; the file is already replaced when this fails.
void sync_folder(const std::filesystem::path& file)
{
    const FileDescriptor fd(::open(folder_of(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

// Replaces the file at `path` by `content`: a temporary file in the same folder, written and
// flushed to the disk, then renamed over it, so that the file is always either whole-old or
// whole-new.
bool replace_file(const std::filesystem::path& path, std::string_view content,
                  std::optional<mode_t> keep_mode)
{
    const std::optional<TemporaryFile> temporary = create_temporary(path, keep_mode);
    if (!temporary) {
        return false;
    }
    FileDescriptor fd(temporary->fd);
    const bool written = write_all(fd.get(), content) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temporary->path.c_str(), path.c_str()) != 0) {
        ::unlink(temporary->path.c_str());
        return false;
    }
    sync_folder(path);
    return true;
}

} // namespace

Text profile_value(std::string_view content, std::string_view section, std::string_view key)
{
    const SectionScan scan = scan_section(content, trim_spaces(section), trim_spaces(key));
    return scan.key ? read_value(scan.key->value) : Text();
}

std::string profile_with_value(std::string_view content, std::string_view section,
                               std::string_view key, std::string_view value)
{
    section = trim_spaces(section);
    key = trim_spaces(key);
    const SectionScan scan = scan_section(content, section, key);
    std::string result(content);
    if (scan.key) {
        // The line keeps the file's spelling of the key and loses its blanks around "=".
        const Line& line = scan.key->line;
        result.replace(line.begin, line.next - line.begin, key_line(scan.key->key, value));
        return result;
    }
    if (!scan.header) {
        if (!result.empty() && !is_line_break(result.back())) {
            result.append("\r\n");
        }
        result.append("[").append(section).append("]\r\n").append(key_line(key, value));
        return result;
    }
    // A new key follows the section's last key line, so that the comments and blank lines
    // after it stay where they were; a section without keys gets it right under its header.
    const Line after = scan.last_key_line ? *scan.last_key_line : *scan.header;
    std::string inserted = key_line(key, value);
    if (after.next == after.end) {
        inserted.insert(0, "\r\n");
    }
    result.insert(after.next, inserted);
    return result;
}

Text read_profile_string(const std::filesystem::path& path, std::string_view section,
                         std::string_view key)
{
    const std::optional<CurrentFile> file = read_current_file(path);
    return file ? profile_value(file->content, section, key) : Text();
}

bool write_profile_strings(const std::filesystem::path& path, std::string_view section,
                           const std::vector<std::pair<Text, Text>>& entries)
{
    const std::optional<std::filesystem::path> target = file_behind_links(path);
    if (!target) {
        return false;
    }
    std::optional<CurrentFile> file = read_current_file(*target);
    if (!file || (file->exists && is_read_only(*target, file->mode))) {
        return false;
    }
    std::string content = std::move(file->content);
    for (const auto& [key, value] : entries) {
        content = profile_with_value(content, section, key, value);
    }
    return replace_file(*target, content, file->exists ? std::optional(file->mode) : std::nullopt);
}

} // namespace carousel

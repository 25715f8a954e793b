/*
 * Wraps POSIX file calls in the program's numeric I/O codes. It covers whole-file reads,
 * replacement through a temporary file renamed over its target, buffered fixed-size record files,
 * line readers and writers, directory listing and path handling. Most system calls pass through
 * fault(), usually via checked(). fault() consults the global FILE_FAULTS, which can make a chosen
 * call fail with a given errno or make a write come up short. Errno values become codes through
 * io_code_from_errno, with code_for telling a missing file from a missing directory. Text writers
 * keep a temporary file beside the target until commit renames it; temporaries still open at exit
 * are unlinked by an atexit handler.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zorvat {

// Process-wide fault settings and counters read and updated by every routed call;
// reset_file_faults restores the defaults.
FileFaults FILE_FAULTS;

void reset_file_faults() {
    FILE_FAULTS = FileFaults{};
}

// Errno values outside the listed groups fall back on the direction: IO_WRITE_FAULT when writing,
// IO_READ_ERROR otherwise. EEXIST counts as access denied here, while rename_file_no_replace maps
// it to IO_FILE_EXISTS before reaching this function.
int io_code_from_errno(int err, bool writing) {
    switch (err) {
        case 0:
            return IO_OK;
        case ENOENT:
            return IO_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return IO_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST:
            return IO_ACCESS_DENIED;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return IO_DISK_FULL;
        default:
            return writing ? IO_WRITE_FAULT : IO_READ_ERROR;
    }
}

namespace {

// Negative so it can never equal an errno. checked() fails only on positive values, so this marker
// lets the call go ahead.
constexpr int SHORT_WRITE = -1;

// The one point every system call passes: the errno the call must fail with, 0 to go
// ahead, or SHORT_WRITE.
int fault(FileCall kind) {
    FileFaults& ff = FILE_FAULTS;
    // Set after a shortened write, this flag makes the very next write of any count fail with
    // ENOSPC.
    if (kind == FileCall::Write && ff.fail_next_write) {
        ff.fail_next_write = false;
        return ENOSPC;
    }
    if (ff.fail_call <= 0) return 0;
    if (ff.call != FileCall::Any && ff.call != kind) return 0;
    // The counter advances only for calls of the chosen kind (or of every kind with Any), and
    // fail_call is 1-based. With fail_call 3, the third matching call fails.
    if (++ff.calls != ff.fail_call) return 0;
    if (ff.short_write) {
        // In short-write mode, a matching call that is not a write is counted but passes.
        if (kind != FileCall::Write) return 0;
        ff.hit = true;
        ff.fail_next_write = true;
        return SHORT_WRITE;
    }
    ff.hit = true;
    return ff.call_error;
}

// Runs a call that sets errno, unless the fault point fails it first; -1 and errno set
// on failure.
template <typename Call>
auto checked(FileCall kind, Call call) -> decltype(call()) {
    // Only a positive fault skips the real call. Zero or SHORT_WRITE runs it, and the call then
    // sets errno itself.
    const int f = fault(kind);
    if (f > 0) {
        errno = f;
        return -1;
    }
    return call();
}

int sys_open(const char* path, int flags, mode_t mode = 0) {
    return checked(FileCall::Open, [&] { return ::open(path, flags | O_CLOEXEC, mode); });
}

int sys_close(int fd) {
    // The fault is taken first but the real close still runs, so the descriptor is released even
    // when an injected error is reported.
    const int f = fault(FileCall::Close);
    const int rc = ::close(fd);  // the descriptor is given back even when the call "fails"
    if (f > 0) {
        errno = f;
        return -1;
    }
    return rc;
}

// Closes the descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Hands the descriptor to the caller, leaving nothing for the destructor to close.
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Writes everything at `offset` (-1: at the descriptor's position), honouring the injected
// faults; returns an errno value or 0.
int write_all(int fd, std::string_view data, long long offset) {
    while (!data.empty()) {
        std::size_t chunk = data.size();
        // fail_after_bytes is a byte budget counted in `written` across all writes since the last
        // reset. Example: budget 10, written 6, a 100-byte chunk: only 4 bytes are written, and
        // the next pass finds no room and returns the configured error.
        if (FILE_FAULTS.fail_after_bytes >= 0) {
            const long long room = FILE_FAULTS.fail_after_bytes - FILE_FAULTS.written;
            if (room <= 0) return FILE_FAULTS.error;
            if (static_cast<long long>(chunk) > room) chunk = static_cast<std::size_t>(room);
        }
        const int f = fault(FileCall::Write);
        if (f > 0) return f;
        // A short write halves the chunk; 100 bytes become 50. The loop then tries again, and
        // fail_next_write makes that write fail with ENOSPC.
        if (f == SHORT_WRITE && chunk > 1) chunk /= 2;
        const ssize_t n = offset < 0 ? ::write(fd, data.data(), chunk)
                                     : ::pwrite(fd, data.data(), chunk, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that moves no bytes is taken as a full disk rather than retried forever.
        if (n == 0) return ENOSPC;
        FILE_FAULTS.written += n;
        // pwrite leaves the file position alone, so the offset is advanced here by hand.
        if (offset >= 0) offset += n;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int sys_fsync(int fd) {
    return checked(FileCall::Sync, [&] {
        const int rc = ::fsync(fd);
        // Files on which syncing means nothing (pipes, some special file systems) are fine.
        if (rc != 0 && (errno == EINVAL || errno == EROFS)) return 0;
        return rc;
    });
}

int sys_fstat(int fd, struct stat& st) {
    return checked(FileCall::Status, [&] { return ::fstat(fd, &st); });
}

// If the conversion fails, a default LocalTime is returned. tm counts months from 0 and years from
// 1900, hence the adjustments.
LocalTime local_time(time_t t) {
    struct tm tm {};
    LocalTime lt;
    if (::localtime_r(&t, &tm) == nullptr) return lt;
    lt.day = tm.tm_mday;
    lt.month = tm.tm_mon + 1;
    lt.year = tm.tm_year + 1900;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    return lt;
}

// The code of ENOENT for a path: 3 when its directory is missing, 2 when only the file is.
int not_found_code(const std::string& path) {
    const auto slash = path.rfind('/');
    // A bare name or one directly under the root has a directory that is taken to exist, so ENOENT
    // means the file is missing.
    if (slash == std::string::npos || slash == 0) return IO_FILE_NOT_FOUND;
    struct stat st {};
    const std::string dir = path.substr(0, slash);
    // For "a/b/c.txt", "a/b" is examined: a directory there gives IO_FILE_NOT_FOUND; anything
    // else, or nothing, gives IO_PATH_NOT_FOUND.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? IO_FILE_NOT_FOUND
                                                                : IO_PATH_NOT_FOUND;
}

int code_for(int err, const std::string& path, bool writing) {
    return err == ENOENT ? not_found_code(path) : io_code_from_errno(err, writing);
}

// Opens a regular file without ever waiting on it (a pipe or a device would block).
int open_regular(const std::string& path, int flags, int& fd_out) {
    // O_NONBLOCK lets opening a FIFO return at once instead of waiting for a writer. The type
    // check below then refuses it.
    Fd f(sys_open(path.c_str(), flags | O_NONBLOCK));
    if (f.fd < 0) return code_for(errno, path, (flags & O_ACCMODE) != O_RDONLY);
    struct stat st {};
    if (sys_fstat(f.fd, st) != 0) return io_code_from_errno(errno, false);
    if (!S_ISREG(st.st_mode)) return IO_ACCESS_DENIED;
    const int fl = ::fcntl(f.fd, F_GETFL);
    // The non-blocking flag is cleared again so later reads and writes wait normally.
    if (fl >= 0) ::fcntl(f.fd, F_SETFL, fl & ~O_NONBLOCK);
    fd_out = f.release();
    return IO_OK;
}

// A record file's read-ahead buffer holds this many records.
constexpr std::size_t READ_BUFFER_RECORDS = 256;

}  // namespace

// On a read failure the error code is returned and `content` keeps what was read before it.
int read_whole_file(const std::string& path, std::string& content) {
    content.clear();
    int fd = -1;
    if (const int rc = open_regular(path, O_RDONLY, fd); rc != IO_OK) return rc;
    Fd f(fd);
    char buf[65536];
    for (;;) {
        const ssize_t n = checked(FileCall::Read, [&] { return ::read(f.fd, buf, sizeof buf); });
        if (n < 0) {
            if (errno == EINTR) continue;
            return io_code_from_errno(errno, false);
        }
        if (n == 0) break;
        content.append(buf, static_cast<std::size_t>(n));
    }
    // The descriptor is released from the guard so it is closed once, and a failing close is still
    // reported.
    if (sys_close(f.release()) != 0) return io_code_from_errno(errno, false);
    return IO_OK;
}

std::string temporary_name_beside(const std::string& path, int attempt) {
    // The result is hidden and in the target's own directory. For "/d/report.txt", process 1234
    // and attempt 0, it gives "/d/.report.txt.new-1234-0".
    const PathParts p = split_path(path);
    return p.dir + "." + p.name + p.ext + ".new-" + std::to_string(::getpid()) + "-" +
           std::to_string(attempt);
}

namespace {

int write_beside_and_rename(const std::string& named, std::string_view content, bool replace) {
    // A replaced file is the target of a link, so the link stays; it keeps its permissions,
    // and one its owner may not write, or that is no regular file, is left alone.
    const std::string path = replace ? follow_links(named) : named;
    struct stat old {};
    // Without replace, `exists` stays false. An existing target is then caught by the no-replace
    // rename.
    const bool exists = replace && ::stat(path.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0)) return IO_ACCESS_DENIED;
    std::string temp;
    int fd = -1;
    // On EEXIST the next attempt number is tried, up to attempt 101. Any other error, or running
    // out of attempts, returns at once.
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = temporary_name_beside(path, attempt);
        fd = sys_open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 100)) return code_for(errno, temp, true);
    }
    int err = 0;
    {
        Fd f(fd);
        // Permissions are copied to the temporary before the rename, so the new file keeps them.
        if (exists) ::fchmod(f.fd, old.st_mode & 07777);
        err = write_all(f.fd, content, -1);
        // The sync runs only after a complete write. The close always runs, and the first error
        // seen is the one kept.
        if (err == 0 && sys_fsync(f.fd) != 0) err = errno;
        if (sys_close(f.release()) != 0 && err == 0) err = errno;
    }
    int code = io_code_from_errno(err, true);
    // The rename happens only when writing, syncing and closing all succeeded. The no-replace form
    // returns IO_FILE_EXISTS when the target appeared meanwhile.
    if (code == IO_OK)
        code = replace ? rename_file(temp, path) : rename_file_no_replace(temp, path);
    // On any failure the temporary is unlinked and the target is left as it was.
    if (code != IO_OK) {
        ::unlink(temp.c_str());
        return code;
    }
    // The directory is synced so the rename itself reaches the disk; its result does not change
    // the returned code.
    sync_directory(split_path(path).dir);
    return IO_OK;
}

}  // namespace

int replace_file(const std::string& path, std::string_view content) {
    return write_beside_and_rename(path, content, true);
}

int write_new_file(const std::string& path, std::string_view content) {
    return write_beside_and_rename(path, content, false);
}

std::string follow_links(const std::string& path) {
    std::string at = path;
    // At most 40 links are followed. A path that is not a link, or whose link cannot be read, is
    // returned as it stands.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(at.c_str(), buf.data(), buf.size() - 1);
        if (n <= 0) return at;
        const std::string target(buf.data(), static_cast<std::size_t>(n));
        // A relative target is joined to the link's directory without normalising. Link "/a/b/l"
        // pointing at "../c" gives "/a/b/../c".
        at = target.front() == '/' ? target : split_path(at).dir + target;
    }
    return at;
}

std::string current_directory() {
    std::vector<char> buf(PATH_MAX + 1);
    // "/" is returned when the working directory cannot be read.
    if (::getcwd(buf.data(), buf.size()) == nullptr) return "/";
    return std::string(buf.data());
}

std::string expand_path(std::string_view name) {
    std::string full;
    // "~" and "~/..." are the home directory, as in a shell.
    std::string from_home;
    const char* home = std::getenv("HOME");
    // HOME is used only when it is absolute. Forms such as "~user" are left as typed.
    if (home != nullptr && *home == '/' &&
        (name == "~" || (name.size() >= 2 && name[0] == '~' && name[1] == '/'))) {
        from_home = std::string(home) + std::string(name.substr(1));
        name = from_home;
    }
    if (!name.empty() && name.front() == '/') {
        full = std::string(name);
    } else {
        full = current_directory();
        if (!name.empty()) {
            if (full.back() != '/') full.push_back('/');
            full.append(name);
        }
    }
    // Take "." and ".." away lexically; keep everything else as typed.
    std::vector<std::string> parts;
    std::size_t i = 0;
    // `<=` lets a final empty segment after a trailing slash be examined, and then skipped.
    while (i <= full.size()) {
        const std::size_t j = full.find('/', i);
        const std::size_t end = j == std::string::npos ? full.size() : j;
        std::string part = full.substr(i, end - i);
        // ".." above the root is dropped, so "/.." stays "/". Example: working directory "/home/u"
        // and name "../x/./y/" give parts home, x, y.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        if (j == std::string::npos) break;
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parts)
        out += "/" + p;
    if (out.empty()) out = "/";
    // A trailing slash that was typed is kept, except on the root. The example above ends as
    // "/home/x/y/".
    if (full.size() > 1 && full.back() == '/' && out != "/") out.push_back('/');
    return out;
}

// dir keeps its trailing slash and ext keeps its dot; only the last dot splits. "/a/b.tar.gz"
// gives "/a/", "b.tar", ".gz". ".profile" gives an empty name and ext ".profile".
PathParts split_path(std::string_view path) {
    PathParts p;
    const auto slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    p.dir = std::string(path.substr(0, start));
    const std::string_view rest = path.substr(start);
    const auto dot = rest.rfind('.');
    if (dot == std::string_view::npos) {
        p.name = std::string(rest);
    } else {
        p.name = std::string(rest.substr(0, dot));
        p.ext = std::string(rest.substr(dot));
    }
    return p;
}

// --- Record files ----------------------------------------------------------------------

RecordFile::~RecordFile() {
    if (fd >= 0) ::close(fd);
}

bool is_open(const RecordFile& f) {
    return f.fd >= 0;
}

namespace {

// A new file starts at byte 0 with an empty read-ahead buffer sized for READ_BUFFER_RECORDS
// records; a record size of 0 gives an empty buffer.
void start_record_file(RecordFile& f, int fd, std::size_t record_size) {
    f.fd = fd;
    f.record_size = record_size;
    f.position = 0;
    f.buffer_start = 0;
    f.buffer_length = 0;
    f.buffer.resize(record_size * READ_BUFFER_RECORDS);
}

}  // namespace

int open_record_file(RecordFile& f, const std::string& path, std::size_t record_size,
                     FileMode mode) {
    // A file already open is closed first, and any error from that close is dropped.
    if (is_open(f)) close_record_file(f);
    int fd = -1;
    const int rc = open_regular(path, mode == FileMode::ReadOnly ? O_RDONLY : O_RDWR, fd);
    if (rc != IO_OK) return rc;
    start_record_file(f, fd, record_size);
    return IO_OK;
}

int create_record_file(RecordFile& f, const std::string& path, std::size_t record_size) {
    if (is_open(f)) close_record_file(f);
    // O_EXCL makes creation fail on an existing name, which code_for reports as access denied.
    const int fd = sys_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return code_for(errno, path, true);
    start_record_file(f, fd, record_size);
    return IO_OK;
}

int read_record(RecordFile& f, std::span<std::uint8_t> record) {
    if (!is_open(f)) return 103;  // file not open
    const auto size = static_cast<long long>(record.size());
    // The span's own size is used, so a record may differ from record_size.
    const long long end = f.buffer_start + static_cast<long long>(f.buffer_length);
    // The buffer serves the read while [position, position+size) lies inside it. Otherwise one
    // pread refills up to 256 records' worth starting at the position, and pread leaves the
    // descriptor's offset untouched.
    if (f.position < f.buffer_start || f.position + size > end) {
        // Refill from the position: many records in one call.
        f.buffer_start = f.position;
        f.buffer_length = 0;
        for (;;) {
            const ssize_t n = checked(FileCall::Read, [&] {
                return ::pread(f.fd, f.buffer.data(), f.buffer.size(),
                               static_cast<off_t>(f.position));
            });
            if (n < 0) {
                if (errno == EINTR) continue;
                return io_code_from_errno(errno, false);
            }
            f.buffer_length = static_cast<std::size_t>(n);
            break;
        }
        // Fewer bytes than a record, as at the end of the file, is a read error; the position does
        // not move.
        if (static_cast<long long>(f.buffer_length) < size) return IO_READ_ERROR;
    }
    const auto from = static_cast<std::size_t>(f.position - f.buffer_start);
    std::memcpy(record.data(), f.buffer.data() + from, record.size());
    f.position += size;
    return IO_OK;
}

int write_records(RecordFile& f, std::string_view bytes) {
    if (!is_open(f)) return 103;
    f.buffer_length = 0;  // what was read ahead may be overwritten
    // Writes go straight to the file at the current byte position; nothing is buffered on this
    // side.
    const int err = write_all(f.fd, bytes, f.position);
    if (err != 0) return io_code_from_errno(err, true);
    // The position advances only after a complete write.
    f.position += static_cast<long long>(bytes.size());
    return IO_OK;
}

// A record index times the record size; it is not checked against the file's length.
void seek_record(RecordFile& f, long long n) {
    f.position = n * static_cast<long long>(f.record_size);
}

long long record_position(const RecordFile& f) {
    // Partial records round down; a record size of 0 gives 0.
    return f.record_size == 0 ? 0 : f.position / static_cast<long long>(f.record_size);
}

int file_length(RecordFile& f, long long& bytes) {
    bytes = 0;
    if (!is_open(f)) return 103;
    struct stat st {};
    // fstat reports the size including writes just made with pwrite.
    if (sys_fstat(f.fd, st) != 0) return io_code_from_errno(errno, false);
    bytes = static_cast<long long>(st.st_size);
    return IO_OK;
}

int truncate_file(RecordFile& f, long long bytes) {
    if (!is_open(f)) return 103;
    // The read-ahead is dropped because it may hold bytes cut away; the position stays where it
    // was.
    f.buffer_length = 0;
    if (checked(FileCall::Truncate, [&] { return ::ftruncate(f.fd, static_cast<off_t>(bytes)); }) !=
        0)
        return io_code_from_errno(errno, true);
    return IO_OK;
}

int sync_file(RecordFile& f) {
    if (!is_open(f)) return 103;
    if (sys_fsync(f.fd) != 0) return io_code_from_errno(errno, true);
    return IO_OK;
}

int close_record_file(RecordFile& f) {
    if (!is_open(f)) return 103;
    const int fd = f.fd;
    // The file is marked closed before the call, so even a failing close leaves it closed.
    f.fd = -1;
    f.buffer_length = 0;
    if (sys_close(fd) != 0) return io_code_from_errno(errno, true);
    return IO_OK;
}

// --- Directories and names -------------------------------------------------------------

int file_status(const std::string& path, FileStatus& status) {
    // stat follows links, so the status is that of the final target; mode keeps the permission and
    // special bits only.
    status = FileStatus{};
    struct stat st {};
    if (checked(FileCall::Status, [&] { return ::stat(path.c_str(), &st); }) != 0)
        return code_for(errno, path, false);
    status.directory = S_ISDIR(st.st_mode);
    status.regular = S_ISREG(st.st_mode);
    status.size = static_cast<long long>(st.st_size);
    status.mode = static_cast<unsigned>(st.st_mode & 07777);
    status.modified = local_time(st.st_mtime);
    return IO_OK;
}

namespace {

char fold(char c) {
    // Lower-case ASCII letters become upper case; every other byte is unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

}  // namespace

// Case-insensitive for ASCII. '?' takes one character and '*' any run. After a mismatch, matching
// restarts just past the latest '*', which swallows one more character of the name. "*.TXT"
// matches "a.txt"; an empty pattern matches only an empty name.
bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Iterative matching with one back-tracking point: linear enough for file names.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

int search_directory(const std::string& dir, std::string_view pattern,
                     std::vector<DirEntry>& entries) {
    entries.clear();
    const std::string path = dir.empty() ? "." : dir;
    int dfd = sys_open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0) return io_code_from_errno(errno, false);
    // Once fdopendir succeeds the stream owns dfd, so closedir closes both. Only the failure path
    // closes dfd by hand.
    DIR* d = ::fdopendir(dfd);
    if (d == nullptr) {
        const int err = errno;
        ::close(dfd);
        return io_code_from_errno(err, false);
    }
    int result = IO_OK;
    for (;;) {
        // An injected fault is checked before each readdir, so fail_call n fails the nth step of
        // the listing.
        if (const int f = fault(FileCall::ListDir); f > 0) {
            result = io_code_from_errno(f, false);
            break;
        }
        // readdir returns null both at the end and on error; clearing errno first tells them
        // apart.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (e == nullptr) {
            if (errno != 0) result = io_code_from_errno(errno, false);
            break;
        }
        const std::string_view name(e->d_name);
        if (name == "." || name == ".." || !wildcard_match(pattern, name)) continue;
        DirEntry entry;
        entry.name = std::string(name);
        entry.hidden = name.front() == '.';
        struct stat lst {};
        // An entry removed between listing and stat is skipped.
        if (::fstatat(dfd, e->d_name, &lst, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone
        // `directory` comes from the link itself, so a link to a directory is not marked a
        // directory. Type, size, permissions and time come from its target, and a dangling link is
        // skipped.
        entry.directory = S_ISDIR(lst.st_mode);
        struct stat st = lst;
        if (S_ISLNK(lst.st_mode) && ::fstatat(dfd, e->d_name, &st, 0) != 0) continue;
        entry.regular = S_ISREG(st.st_mode);
        entry.size = static_cast<long long>(st.st_size);
        // Read-only means no write bit for anyone.
        entry.read_only = (st.st_mode & 0222) == 0;
        entry.modified = local_time(st.st_mtime);
        entries.push_back(std::move(entry));
    }
    ::closedir(d);
    return result;
}

int directory_names(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    // Here the fault is checked once, before opening. Names are not filtered beyond dropping "."
    // and "..".
    if (const int f = fault(FileCall::ListDir); f > 0) return io_code_from_errno(f, false);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return io_code_from_errno(errno, false);
    int result = IO_OK;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (e == nullptr) {
            if (errno != 0) result = io_code_from_errno(errno, false);
            break;
        }
        const std::string_view name(e->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    return result;
}

int test_directory(const std::string& dir) {
    const int fd = sys_open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    // A missing directory reports IO_PATH_NOT_FOUND, not IO_FILE_NOT_FOUND.
    if (fd < 0) return errno == ENOENT ? IO_PATH_NOT_FOUND : io_code_from_errno(errno, false);
    ::close(fd);
    return IO_OK;
}

int change_directory(const std::string& dir) {
    if (checked(FileCall::ChangeDir, [&] { return ::chdir(dir.c_str()); }) != 0)
        return errno == ENOENT ? IO_PATH_NOT_FOUND : io_code_from_errno(errno, false);
    return IO_OK;
}

int test_writable(const std::string& path) {
    // The permission bits speak even for a user the system lets write anything.
    struct stat st {};
    // When stat fails the open below reports the error. Opening without O_CREAT or O_TRUNC neither
    // creates nor empties the file.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) return IO_ACCESS_DENIED;
    int fd = -1;
    if (const int rc = open_regular(path, O_WRONLY, fd); rc != IO_OK) return rc;
    if (sys_close(fd) != 0) return io_code_from_errno(errno, true);
    return IO_OK;
}

int rename_file(const std::string& from, const std::string& to) {
    // Errors are coded against the destination path.
    if (checked(FileCall::Rename, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
        return code_for(errno, to, true);
    return IO_OK;
}

int rename_file_no_replace(const std::string& from, const std::string& to) {
    const int rc = checked(FileCall::Rename, [&] {
        // RENAME_NOREPLACE makes the existence check and the rename a single step.
        int r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the flag: look first, then rename.
            struct stat st {};
            if (::lstat(to.c_str(), &st) == 0) {
                errno = EEXIST;
                return -1;
            }
            r = ::rename(from.c_str(), to.c_str());
        }
        return r;
    });
    // An existing destination gives IO_FILE_EXISTS.
    if (rc != 0) return errno == EEXIST ? IO_FILE_EXISTS : code_for(errno, to, true);
    return IO_OK;
}

int erase_file(const std::string& path) {
    struct stat st {};
    // lstat is used, so a link to a directory is unlinked itself while a real directory is
    // refused.
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return IO_ACCESS_DENIED;
    if (checked(FileCall::Erase, [&] { return ::unlink(path.c_str()); }) != 0)
        return io_code_from_errno(errno, true);
    return IO_OK;
}

int set_permissions(RecordFile& f, unsigned mode) {
    if (!is_open(f)) return 103;
    if (checked(FileCall::Chmod, [&] { return ::fchmod(f.fd, static_cast<mode_t>(mode)); }) != 0)
        return io_code_from_errno(errno, true);
    return IO_OK;
}

int sync_directory(const std::string& dir) {
    // This call bypasses fault injection. EINVAL, from file systems that cannot sync a directory,
    // counts as success.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return io_code_from_errno(errno, false);
    Fd f(fd);
    if (::fsync(fd) != 0 && errno != EINVAL) return io_code_from_errno(errno, true);
    return IO_OK;
}

// --- Line-oriented text files ----------------------------------------------------------

namespace {
// The reader's first buffer size and the size at which a writer's buffer is written out.
constexpr std::size_t TEXT_BUFFER_SIZE = 65536;
}

TextReader::~TextReader() {
    if (fd >= 0) ::close(fd);
}

int open_text_reader(TextReader& r, const std::string& path) {
    // A reader already open is closed first; its close error is dropped.
    if (r.fd >= 0) close_text_reader(r);
    int fd = -1;
    if (const int rc = open_regular(path, O_RDONLY, fd); rc != IO_OK) return rc;
    r.fd = fd;
    r.buffer.resize(TEXT_BUFFER_SIZE);
    r.start = 0;
    r.length = 0;
    r.at_end = false;
    return IO_OK;
}

namespace {

// Refills the buffer after what is left in it; false at the end or on failure (rc set).
bool fill_text_buffer(TextReader& r, int& rc) {
    if (r.at_end) return false;
    // Unread bytes move to the front so the read can fill the rest of the buffer.
    if (r.start > 0) {
        std::memmove(r.buffer.data(), r.buffer.data() + r.start, r.length);
        r.start = 0;
    }
    // The buffer doubles only when it is full of unread bytes with no line feed. A line longer
    // than 64 KiB grows it to 128 KiB.
    if (r.length == r.buffer.size()) r.buffer.resize(r.buffer.size() * 2);  // a very long line
    for (;;) {
        const ssize_t n = checked(FileCall::Read, [&] {
            return ::read(r.fd, r.buffer.data() + r.length, r.buffer.size() - r.length);
        });
        if (n < 0) {
            if (errno == EINTR) continue;
            rc = io_code_from_errno(errno, false);
            return false;
        }
        if (n == 0) {
            // at_end stays set, so later calls return without reading.
            r.at_end = true;
            return false;
        }
        r.length += static_cast<std::size_t>(n);
        return true;
    }
}

}  // namespace

int read_text_line(TextReader& r, std::string& line, bool& got) {
    got = false;
    line.clear();
    if (r.fd < 0) return IO_READ_ERROR;
    // `searched` holds how many unread bytes were already scanned, so after a refill only the new
    // bytes are searched. It stays valid across the memmove because it counts from `start`.
    std::size_t searched = 0;
    for (;;) {
        const char* begin = r.buffer.data() + r.start;
        const void* lf = std::memchr(begin + searched, '\n', r.length - searched);
        if (lf != nullptr) {
            const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
            line.assign(begin, n);
            r.start += n + 1;
            r.length -= n + 1;
            break;
        }
        searched = r.length;
        int rc = IO_OK;
        if (!fill_text_buffer(r, rc)) {
            if (rc != IO_OK) return rc;
            // At the end with nothing left, IO_OK comes back with `got` false; a blank line gives
            // `got` true and an empty string.
            if (r.length == 0) return IO_OK;                   // the end
            line.assign(r.buffer.data() + r.start, r.length);  // a last line without LF
            r.start += r.length;
            r.length = 0;
            break;
        }
    }
    // One trailing CR is removed, so CRLF lines read like LF lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    got = true;
    return IO_OK;
}

int close_text_reader(TextReader& r) {
    // Closing a reader that is not open is not an error here, unlike record files.
    if (r.fd < 0) return IO_OK;
    const int fd = r.fd;
    r.fd = -1;
    return sys_close(fd) != 0 ? io_code_from_errno(errno, false) : IO_OK;
}

TextWriter::~TextWriter() {
    // An uncommitted writer's temporary file is removed when the writer is destroyed.
    discard_text_writer(*this);
}

bool is_open(const TextWriter& w) {
    return w.fd >= 0;
}

namespace {

// The temporary files of the writers still open, removed when the program ends without
// committing them (a hang-up, the end of the input), so that none stays beside its file.
std::vector<std::string>& live_temporaries() {
    // Built on first use by create_text_writer.
    static std::vector<std::string> names;
    return names;
}

// Commit and discard take their names off the list, so at exit only uncommitted temporaries are
// unlinked.
void remove_live_temporaries() {
    for (const std::string& name : live_temporaries())
        ::unlink(name.c_str());
}

// Only the first matching name is removed.
void forget_temporary(const std::string& name) {
    auto& names = live_temporaries();
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (*it == name) {
            names.erase(it);
            return;
        }
    }
}

}  // namespace

int create_text_writer(TextWriter& w, const std::string& named) {
    // Output of an earlier, uncommitted use of this writer is thrown away.
    discard_text_writer(w);
    // As every replaced file: the target of a link is replaced, so the link stays; it keeps
    // its permissions; one its owner may not write, or that is no regular file, is refused.
    const std::string path = follow_links(named);
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0)) return IO_ACCESS_DENIED;
    // Same retry rule as write_beside_and_rename: new attempt numbers while the name exists, up to
    // attempt 101.
    for (int attempt = 0; w.fd < 0; ++attempt) {
        w.temp = temporary_name_beside(path, attempt);
        w.fd = sys_open(w.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (w.fd < 0 && (errno != EEXIST || attempt > 100)) {
            const int code = code_for(errno, w.temp, true);
            // `temp` is cleared so a later discard cannot unlink a file this writer did not
            // create.
            w.temp.clear();
            return code;
        }
    }
    if (exists) ::fchmod(w.fd, old.st_mode & 07777);
    // The list is made before the handler is registered, so that it outlives the handler.
    auto& live = live_temporaries();
    // The static makes registration happen once, on the first writer created.
    static const bool registered = std::atexit(remove_live_temporaries) == 0;
    (void)registered;
    live.push_back(w.temp);
    w.path = path;
    w.buffer.clear();
    w.buffer.reserve(TEXT_BUFFER_SIZE);
    w.error = 0;
    return IO_OK;
}

namespace {

void flush_text_writer(TextWriter& w) {
    // After an error the buffered text is dropped unwritten; the buffer is emptied either way.
    if (w.error == 0 && !w.buffer.empty()) {
        const int err = write_all(w.fd, w.buffer, -1);
        if (err != 0) w.error = io_code_from_errno(err, true);
    }
    w.buffer.clear();
}

}  // namespace

int write_text_line(TextWriter& w, std::string_view line) {
    // A writer that is not open returns its stored error when there is one.
    if (w.fd < 0) return w.error != 0 ? w.error : IO_WRITE_FAULT;
    // Errors are sticky: once a write fails, every later line returns the same code.
    if (w.error != 0) return w.error;
    w.buffer.append(line);
    w.buffer.push_back('\n');
    // Flushing at the threshold keeps the buffer within one line past 64 KiB.
    if (w.buffer.size() >= TEXT_BUFFER_SIZE) flush_text_writer(w);
    return w.error;
}

int commit_text_writer(TextWriter& w) {
    if (w.fd < 0) return IO_WRITE_FAULT;
    flush_text_writer(w);
    int code = w.error;
    const int fd = w.fd;
    // fd is cleared before closing, so a later discard does not close it again.
    w.fd = -1;
    // A close error counts only when nothing failed before it.
    if (sys_close(fd) != 0 && code == IO_OK) code = io_code_from_errno(errno, true);
    // Not flushed to the disk: an almanac is made again from its tables in a moment, and a
    // flush of a long one costs more than computing it.
    if (code == IO_OK) code = rename_file(w.temp, w.path);
    // On failure the temporary is removed and the target keeps its old content.
    if (code != IO_OK) ::unlink(w.temp.c_str());
    // The name leaves the exit list whether or not the commit succeeded.
    forget_temporary(w.temp);
    w.temp.clear();
    return code;
}

void discard_text_writer(TextWriter& w) {
    // Calling this again, or after a commit, only clears the buffer.
    if (w.fd >= 0) {
        ::close(w.fd);
        w.fd = -1;
    }
    if (!w.temp.empty()) {
        ::unlink(w.temp.c_str());
        forget_temporary(w.temp);
        w.temp.clear();
    }
    w.buffer.clear();
}

}  // namespace zorvat
